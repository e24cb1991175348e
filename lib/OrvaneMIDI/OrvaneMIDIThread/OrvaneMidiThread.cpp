/*
 * Runs the MIDI and DAW controllers and the serial protocol handler on one application thread.
 * Most thread notifications go to the base class and then to both controllers. Changes in the
 * parameter store become local events or direct passes over the changed field, with timers spacing
 * out the repeated ones. Serial events drive the handler: a sent event pumps the transmit queues,
 * and a received event reads and parses, which comes back through onRecvCallback and goes to a
 * controller by port. The handler must be finalised before the controllers that its commands are
 * passed to.
 */
#include "OrvaneMIDI/OrvaneMIDIThread/OrvaneMidiThread.h"

#include "MMS/WriteHold.h"
#include "TMS/ObjectTimer.h"
#include "WMSG/WarningManager.h"
#include "devctrl/IFacade.h"

namespace ORVANE {

OrvaneMidiThread::OrvaneMidiThread() : OrvaneAppThread(MIDI_THREAD_QUEUE_DEPTH) {}

OrvaneMidiThread::~OrvaneMidiThread() {
    // The thread stops before its members go: the serial port's reader
    // posts to it.
    (void)release();
}

// Null if the facades are of another type; the methods here that use the result check for that.
OrvaneFacadeCollection* OrvaneMidiThread::collection() { return dynamic_cast<OrvaneFacadeCollection*>(&facades()); }

// Returns the base class's result alone: failures of the handler or the controllers are ignored,
// so the thread also runs without a serial port.
kerr_t OrvaneMidiThread::onInitialize(const TMS::MessageDataMap& arguments) {
    const kerr_t result = OrvaneAppThread::onInitialize(arguments);
    // Control changes are the user's edits: held while a client's memories
    // are put back.
    MMS::WriteHold::takePart(true);
    // A pass reads one change area while writers mark the other.
    if (OrvaneFacadeCollection* c = collection()) c->setChangeAreas(2);
    // Only the tick timer starts here. The two transmit timers are started by onReceiveLocalEvent
    // after a pass that calls for it.
    TMS::ThreadTimerManager& timers = getTimerManager();
    if (timers.addTimer(MIDI_TIMER_TICK, MIDI_TICK_MS, false, *this) == 0)
        (void)timers.getTimer(MIDI_TIMER_TICK).start();
    (void)timers.addTimer(MIDI_TIMER_CC_TX, MIDI_CC_TX_MS, true, *this);
    (void)timers.addTimer(MIDI_TIMER_FADER_TX, MIDI_FADER_TX_MS, true, *this);
    (void)m_Handler.entryCallback(*this);
    (void)m_Handler.onInitialize();
    (void)m_MidiController.onInitialize(collection(), &m_Handler);
    (void)m_DawController.onInitialize(collection(), &m_Handler);
    return result;
}

kerr_t OrvaneMidiThread::onChangeStatus(TMS::ThreadStatus status, const TMS::MessageDataMap& arguments) {
    const kerr_t result = OrvaneAppThread::onChangeStatus(status, arguments);
    (void)m_MidiController.onChangeStatus();
    (void)m_DawController.onChangeStatus();
    return result;
}

kerr_t OrvaneMidiThread::onChangeSystemInfo() {
    const kerr_t result = OrvaneAppThread::onChangeSystemInfo();
    KVariant mode;
    // If the parameter can't be read, the last run mode stays in force and the controllers are not
    // told.
    if (getSysParam(mode, "RunMode", 0) >= 0) {
        m_RunMode = mode.toUInt32();
        (void)m_MidiController.onChangeSystemInfo(m_RunMode);
        (void)m_DawController.onChangeSystemInfo(m_RunMode);
    }
    return result;
}

kerr_t OrvaneMidiThread::onReceiveMessage(const TMS::AbstractMessage& message) {
    const kerr_t result = OrvaneAppThread::onReceiveMessage(message);
    (void)m_MidiController.onReceiveMessage(message);
    (void)m_DawController.onReceiveMessage(message);
    return result;
}

kerr_t OrvaneMidiThread::onTimer(unsigned int timerId, unsigned int count) {
    const kerr_t result = OrvaneAppThread::onTimer(timerId, count);
    // Both transmit timers lead back to onReceiveLocalEvent. The CC timer must be stopped by the
    // time its event is handled, because that case returns at once while the timer runs.
    if (timerId == MIDI_TIMER_FADER_TX) {
        (void)sendEvent(DAW_EVENT_FADER_TX);
    } else if (timerId == MIDI_TIMER_CC_TX) {
        (void)sendEvent(MIDI_EVENT_CC_TX);
        (void)getTimerManager().getTimer(MIDI_TIMER_CC_TX).stop();
    }
    (void)m_MidiController.onTimer(timerId, count);
    (void)m_DawController.onTimer(timerId, count);
    return result;
}

kerr_t OrvaneMidiThread::onChangeMMSStatus(MMSSTAT state) {
    (void)OrvaneAppThread::onChangeMMSStatus(state);
    (void)m_MidiController.onChangeMMSStatus();
    (void)m_DawController.onChangeMMSStatus();
    return 0;
}

// A missing facade or a failed query counts as no change, so no pass is started for it.
bool OrvaneMidiThread::fieldChanged(unsigned int field) {
    OrvaneFacadeCollection* c = collection();
    DeviceControl::IFacade* facade = c != nullptr ? c->getFacade(field) : nullptr;
    unsigned char changed = 0;
    return facade != nullptr && facade->isChangedFast(&changed, nullptr, nullptr, nullptr, 0, 0) >= 0 && changed != 0;
}

// Each field has one pass that reads its changes: it runs with the writers
// marking the facade's other change area, and what it did not take (the
// parameters outside its rows) is cleared after it. Otherwise one change of
// such a parameter would keep its field "changed" and start the pass at
// every later change event; a change made during the pass waits for the
// next one.
template <typename Pass>
kerr_t OrvaneMidiThread::passOverField(unsigned int field, Pass pass) {
    OrvaneFacadeCollection* c = collection();
    DeviceControl::IFacade* facade = c != nullptr ? c->getFacade(field) : nullptr;
    // Without a facade there are no change areas to switch, but the pass still runs.
    if (facade == nullptr) return pass();
    (void)facade->exchangeSettingDirtyArea();
    // Suppose writers and readers both use area 0. The first exchange moves writers to area 1, the
    // pass reads area 0, the call after it clears what is left there, and the last exchange moves
    // readers to area 1, where changes made meanwhile are waiting. Clearing after the readers had
    // moved would lose those changes.
    const kerr_t result = pass();
    (void)c->isFacadeChanged(field, true);
    (void)facade->exchangeGettingDirtyArea();
    return result;
}

// The mixing and console status fields only post an event, since their passes are spaced by timers
// and repeat; the two setup fields are passed over right here.
kerr_t OrvaneMidiThread::onChangeMMSParam() {
    if (fieldChanged(MIDI_FIELD_MIXING)) (void)sendEvent(MIDI_EVENT_CC_TX);
    if (fieldChanged(MIDI_FIELD_SETUP))
        (void)passOverField(MIDI_FIELD_SETUP, [this] { return m_MidiController.onChangeMMSParam(); });
    if (fieldChanged(DAW_FIELD_CONSOLE_STATUS)) (void)sendEvent(DAW_EVENT_FADER_TX);
    if (fieldChanged(DAW_FIELD_CONSOLE_SETUP))
        (void)passOverField(DAW_FIELD_CONSOLE_SETUP, [this] { return m_DawController.onChangeMMSParam(); });
    return 0;
}

kerr_t OrvaneMidiThread::onRecalled() {
    // Controllers hear of recalls only in run mode 0; the list and project handlers below have the
    // same condition.
    if (m_RunMode != 0) return 0;
    (void)m_MidiController.onRecalled();
    (void)m_DawController.onRecalled();
    return 0;
}

kerr_t OrvaneMidiThread::onSceneListChanged() {
    if (m_RunMode != 0) return 0;
    (void)m_MidiController.onSceneListChanged();
    (void)m_DawController.onSceneListChanged();
    return 0;
}

kerr_t OrvaneMidiThread::onLibraryListChanged() {
    if (m_RunMode != 0) return 0;
    (void)m_MidiController.onLibraryListChanged();
    (void)m_DawController.onLibraryListChanged();
    return 0;
}

kerr_t OrvaneMidiThread::onFileListChanged() {
    if (m_RunMode != 0) return 0;
    (void)m_MidiController.onFileListChanged();
    (void)m_DawController.onFileListChanged();
    return 0;
}

kerr_t OrvaneMidiThread::onProjectChanged() {
    if (m_RunMode != 0) return 0;
    (void)m_MidiController.onProjectChanged();
    (void)m_DawController.onProjectChanged();
    return 0;
}

// Sends at most one packet per port and relies on the next sent event to be called again, so a
// long queue on one port can't hold back the other. With two packets in each queue and port 0
// selected, the first call sends one for port 0, announces port 1 and sends one there; the second
// begins by announcing port 0.
void OrvaneMidiThread::pumpTransmit() {
    // The bridge learns the port before the bytes of a packet; one packet
    // per port, port 0 first.
    for (unsigned int port = 0; port < 2; ++port) {
        if (m_Handler.getMidiTxRequestSize(port) == 0) continue;
        if (m_Handler.txPort() != (int)port) {
            // The MIDI controller makes the announcement for both ports. If it fails, the recorded
            // port stays unchanged and the next call announces it again.
            if (KLIB_FAILED(m_MidiController.onPortChangeRequest(port))) return;
            (void)m_Handler.changeMidiTxPortNo(port);
        }
        if (KLIB_FAILED(m_Handler.execMidiTxPackets())) return;
    }
}

kerr_t OrvaneMidiThread::onReceiveLocalEvent(unsigned int event) {
    switch (event) {
    case MIDI_EVENT_CC_TX: {
        TMS::IObjectTimer& timer = getTimerManager().getTimer(MIDI_TIMER_CC_TX);
        // Limits passes over the mixing field to one per 50 ms. A change 10 ms after a pass
        // returns here with its mark still set, and the pass started when the timer runs out picks
        // it up.
        if (timer.isRunning()) return 0;
        const kerr_t r = passOverField(MIDI_FIELD_MIXING,
                                       [this] { return m_MidiController.onReceiveLocalEvent(MIDI_EVENT_CC_TX); });
        // After a failed pass the timer stays stopped, so the next change is handled at once.
        if (KLIB_SUCCEEDED(r)) (void)timer.start();
        return 0;
    }
    // Comes after a write by the port, and also from setMidiTxPacketData when it fills an empty
    // queue.
    case MIDI_EVENT_SENT: pumpTransmit(); return 0;
    case MIDI_EVENT_RECEIVED: (void)m_Handler.execMidiRxPackets(); return 0;
    case MIDI_EVENT_TRIGGERED: return 0;
    // Only a result of exactly 1 starts the timer, which posts this event again after 10 ms. Any
    // other result ends the repetition until the field changes again.
    case DAW_EVENT_FADER_TX:
        if (passOverField(DAW_FIELD_CONSOLE_STATUS,
                          [this] { return m_DawController.onReceiveLocalEvent(DAW_EVENT_FADER_TX); }) == 1)
            (void)getTimerManager().getTimer(MIDI_TIMER_FADER_TX).start();
        return 0;
    // The same warning is shown for each serial error, since onCommPortError does not pass its
    // code on.
    case MIDI_EVENT_ERROR: (void)WMSG::requestWarningMessage("WMID_USB_TOHOST_RX_FULL"); return 0;
    default:
        (void)m_MidiController.onReceiveLocalEvent(event);
        (void)m_DawController.onReceiveLocalEvent(event);
        return 0;
    }
}

// The receive callback is removed first, so the handler can't pass a command to a controller that
// is already finalised.
kerr_t OrvaneMidiThread::onFinalize() {
    const kerr_t result = OrvaneAppThread::onFinalize();
    (void)m_Handler.clearCallback(*this);
    (void)m_Handler.onFinalize();
    (void)m_MidiController.onFinalize();
    (void)m_DawController.onFinalize();
    return result;
}

// Called from the handler's deliver, whose result this becomes. The port is the one selected for
// receiving when the message was completed; a command for any other port is ignored with 0.
kerr_t OrvaneMidiThread::onRecvCallback(const OrvaneMidiCtrlCommand& command) {
    if (command.port == OrvaneMidiCtrlCommand::PORT_DAW) return m_DawController.onRecvStatus(command);
    if (command.port == OrvaneMidiCtrlCommand::PORT_MIDI) return m_MidiController.onRecvStatus(command);
    return 0;
}

}  // namespace ORVANE
