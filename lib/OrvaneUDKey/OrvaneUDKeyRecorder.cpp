/*
 * Turns the key's Parameter2 text into a command number and sends the matching transport command
 * to the recorder item list. initialize() has to run first: it finds the command, registers the
 * key with the recorder host and fetches the data pointer that isReady(), the LED and the winding
 * code read. press() sends a single command at once, while the winding keys start a timer whose
 * ticks send the steps until release() stops it. Host callbacks come back through the Qt event
 * queue as onHostNews(), which refreshes or darkens the LED.
 */
#include "OrvaneUDKey/OrvaneUDKeyRecorder.h"

#include <QTimer>

#include "OrvaneGUI/Service/RecorderItemCacheList.h"
#include "RecPlay/Core/RecPlayHost.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

namespace {

const kerr_t kUdRecFail = (kerr_t)0x80000000;

// initialize() takes the row index as the command and press() reads the row by it, so the order
// must follow the Command enum: "FF" sits at index 2, which is CMD_FF.
struct UdRecRow {
    const char* parameter2;
    int transport;  // -1: repeated while held
};
// By command.
const UdRecRow kUdRecRows[9] = {
    {"Play/Pause", RecorderItemCacheList::TC_PLAY_OR_PAUSE},
    {"Stop", RecorderItemCacheList::TC_STOP},
    {"FF", -1},
    {"Next", RecorderItemCacheList::TC_NEXT},
    {"Rew", -1},
    {"Previous", RecorderItemCacheList::TC_PREV},
    {"Rec", RecorderItemCacheList::TC_REC},
    {"Auto Rec", RecorderItemCacheList::TC_AUTO_REC},
    {"Rec & Start", RecorderItemCacheList::TC_REC_AND_START},
};

bool udRecLitWhileHeld(int command) {
    return command == OrvaneUDKeyRecorder::CMD_STOP || command == OrvaneUDKeyRecorder::CMD_NEXT ||
           command == OrvaneUDKeyRecorder::CMD_PREVIOUS;
}

bool udRecWinding(int command) {
    return command == OrvaneUDKeyRecorder::CMD_FF || command == OrvaneUDKeyRecorder::CMD_REW;
}

// Drops the top bit and compares the rest: 0x80000001 gives the auto-record warning, while
// 0x80000000 leaves 0 and gives the general one.
void udRecFailed(kerr_t status) {
    (void)WMSG::requestWarningMessage(((uint32_t)status & 0x7FFFFFFFu) == 1 ? "WMID_RECORDER_AUTOREC_FAILED"
                                                                            : "WMID_OPERATION_FAILED");
}

}  // namespace

OrvaneUDKeyRecorder::OrvaneUDKeyRecorder(const UIWidgets::PanelId& id, unsigned int subId)
    : QObject(nullptr), OrvaneUDKey(id, subId), m_RepeatTimer(new QTimer(this)) {
    // A coarse timer may fire each step up to 5% early, and the steps add up.
    m_RepeatTimer->setTimerType(Qt::PreciseTimer);
    m_RepeatTimer->setInterval(kRepeatMs);
    connect(m_RepeatTimer, &QTimer::timeout, this, &OrvaneUDKeyRecorder::onFfRewindTimerOut);
}

OrvaneUDKeyRecorder::~OrvaneUDKeyRecorder() {
    // Unregistering comes before the rest of the teardown, so the host keeps no reference to a
    // dead key.
    if (m_Registered)
        if (RecPlay::ExclusiveRecPlayHost* host = m_Facade.getHost()) (void)host->unregistCallback(*this);
    delete m_RepeatTimer;
    m_RepeatTimer = nullptr;
}

bool OrvaneUDKeyRecorder::isRepeating() const { return m_RepeatTimer != nullptr && m_RepeatTimer->isActive(); }

// Asked anew by each press, timer tick and LED update, because the storage can go away at any
// time, even during a hold.
bool OrvaneUDKeyRecorder::isReady() const {
    return m_Data != nullptr && m_Data->getState() == RecPlay::RECPLAY_HOST_STATE_NORMAL &&
           m_Data->getMode() == RecPlay::RECPLAY_MODE_USB_STORAGE && m_Data->getUsbStorageConnectState() != 0;
}

kerr_t OrvaneUDKeyRecorder::initialize() {
    m_Command = CMD_NONE;
    const QString parameter2 = parameter2Text();
    // The text must match exactly, case included. An empty or unknown one leaves CMD_NONE, for
    // which press() sends nothing.
    for (int c = 0; c < 9 && !parameter2.isEmpty(); ++c) {
        if (parameter2 == QLatin1String(kUdRecRows[c].parameter2)) {
            m_Command = c;
            break;
        }
    }
    // A repeated initialize() does not register twice, but one that found no host before tries
    // again.
    if (!m_Registered)
        if (RecPlay::ExclusiveRecPlayHost* host = m_Facade.getHost()) m_Registered = host->registCallback(*this) == 0;
    m_Data = m_Facade.getData();
    return updateLED();
}

kerr_t OrvaneUDKeyRecorder::press() {
    RecorderItemCacheList* list = RecorderItemCacheList::getInstancePtr();
    if (list == nullptr || list->getConnectDeviceKind() == RecorderItemCacheList::CONNECT_DEVICE_NONE) return 0;
    m_Held = true;
    if (m_Command < CMD_PLAY_PAUSE || m_Command > CMD_REC_AND_START) return 0;
    // The winding keys must leave here: their table rows hold -1, which is not a transport
    // command.
    if (udRecWinding(m_Command)) {
        (void)setLED(LED_ON);
        (void)execFfRewindPress();
        return 0;
    }
    if (udRecLitWhileHeld(m_Command)) (void)setLED(LED_PATTERN4);
    if (!isReady()) return 0;
    const kerr_t r = list->execTransportCommand(kUdRecRows[m_Command].transport, QString());
    // The user learns of a failure through the warning; the press itself still returns 0.
    if (r < 0) udRecFailed(r);
    return 0;
}

kerr_t OrvaneUDKeyRecorder::release() {
    m_Held = false;
    if (udRecLitWhileHeld(m_Command)) {
        (void)setLED(LED_OFF);
    } else if (udRecWinding(m_Command)) {
        (void)setLED(LED_OFF);
        (void)execFfRewindRelease();
    }
    return 0;
}

kerr_t OrvaneUDKeyRecorder::execFfRewindPress() {
    RecorderItemCacheList* list = RecorderItemCacheList::getInstancePtr();
    if (m_Data != nullptr) {
        // Read before the pause is posted, so that the release can tell whether playback was
        // running.
        m_TransportAtPress = (int)m_Data->getTransport();
        if (m_TransportAtPress == RecPlay::TRANSPORT_PLAY && list != nullptr)
            (void)list->postTransportCommand(RecorderItemCacheList::TC_PAUSE, std::string(), 0);
    }
    if (m_RepeatTimer == nullptr) return kUdRecFail;
    // The first step comes one full interval after the press: a key held for 600 ms steps at 250
    // and 500 ms, one let go after 100 ms does not step.
    m_RepeatTimer->start();
    return 0;
}

void OrvaneUDKeyRecorder::onFfRewindTimerOut() {
    RecorderItemCacheList* list = RecorderItemCacheList::getInstancePtr();
    // A tick that finds the recorder not ready sends nothing but leaves the timer running, so
    // stepping goes on if the storage returns during the hold.
    if (!isReady() || list == nullptr) return;
    const int command = m_Command == CMD_FF ? RecorderItemCacheList::TC_FF : RecorderItemCacheList::TC_REWIND;
    if (list->execTransportCommand(command, QString()) < 0) (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
}

kerr_t OrvaneUDKeyRecorder::execFfRewindRelease() {
    if (m_RepeatTimer == nullptr) return kUdRecFail;
    // Stopped before playback is resumed, so that no further step follows the resume request.
    m_RepeatTimer->stop();
    RecorderItemCacheList* list = RecorderItemCacheList::getInstancePtr();
    // Playback the press paused goes on.
    if (m_TransportAtPress == RecPlay::TRANSPORT_PLAY && m_Data != nullptr &&
        m_Data->getTransport() == RecPlay::TRANSPORT_PAUSE && list != nullptr)
        (void)list->postTransportCommand(RecorderItemCacheList::TC_PLAY_OR_PAUSE, std::string(), 0);
    return 0;
}

kerr_t OrvaneUDKeyRecorder::setLEDCondition() {
    RecorderItemCacheList* list = RecorderItemCacheList::getInstancePtr();
    if (m_Data == nullptr || list == nullptr) {
        (void)setLED(LED_OFF);
        return kUdRecFail;
    }
    if (!isReady()) return setLED(LED_OFF);
    const uint32_t transport = m_Data->getTransport();
    const LedPattern byTransport = transport == 1 || transport == 2 ? LED_ON : transport == 3 ? LED_PATTERN2 : LED_OFF;
    // The recording state decides which keys show the transport. With transport 3 and an idle
    // recorder, Play/Pause shows pattern 2 and the three record keys stay dark; when it is not
    // idle they change places.
    const bool idle = list->getRecState() == RecorderItemCacheList::REC_STATE_IDLE;
    switch (m_Command) {
    case CMD_PLAY_PAUSE: return setLED(idle ? byTransport : LED_OFF);
    case CMD_REC:
    case CMD_AUTO_REC:
    case CMD_REC_AND_START: return setLED(idle ? LED_OFF : byTransport);
    case CMD_FF:
    case CMD_REW: return setLED(m_Held ? LED_ON : LED_OFF);
    default: return setLED(LED_OFF);
    }
}

// Qt looks the method up by name and argument type at run time, so renaming onHostNews() or
// changing its parameter still compiles but loses the calls.
kerr_t OrvaneUDKeyRecorder::notifyRecPlayHost(RecPlay::RECPLAY_CALLBACK_TYPE type) {
    (void)QMetaObject::invokeMethod(this, "onHostNews", Qt::QueuedConnection, Q_ARG(unsigned int, (unsigned int)type));
    return 0;
}

void OrvaneUDKeyRecorder::onHostNews(unsigned int type) {
    switch (type) {
    case RecPlay::RECPLAY_CALLBACK_HOST_STATE:
    case RecPlay::RECPLAY_CALLBACK_MODE:
    case RecPlay::RECPLAY_CALLBACK_STORAGE_CONNECT:
    case RecPlay::RECPLAY_CALLBACK_IOS_CONNECT:
        if (!isReady()) (void)setLED(LED_OFF);
        break;
    case RecPlay::RECPLAY_CALLBACK_TRANSPORT: (void)updateLED(); break;
    default: break;
    }
}

}  // namespace ORVANE
