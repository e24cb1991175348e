#include "RecPlay/App/OrvaneRecPlayThread.h"

#include "DiagFramework/DiagFramework.h"
#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "RecPlay/App/OrvaneRecPlayFacade.h"
#include "RecPlay/Core/RecPlayData.h"
#include "TMS/AbstractMessage.h"
#include "WMSG/WarningManager.h"
#include "dbgc/dbgc_output.h"
#include "devctrl/IFacade.h"

namespace ORVANE {

namespace {

const unsigned int kRecPlaySetupField = 3;
const unsigned int kRecPlayStatusField = 7;
const unsigned int kRecPlayAddressLevels = 5;
const unsigned int kRecPlayRootNameSize = 64;
// Changes taken from one root in one walk, so that a root that keeps
// changing cannot hold the thread.
const unsigned int kRecPlayChangesPerRoot = 1u << 16;

struct RecPlayWatchedParam {
    unsigned int field;
    const char* path;
};
const RecPlayWatchedParam kRecPlayWatched[] = {
    {kRecPlaySetupField, "WordClock/Source"},
    {kRecPlaySetupField, "Recorder/Record/Format"},
    {kRecPlayStatusField, "WordClock/LockFs"},
    {kRecPlayStatusField, "USBStorage/ConnectStatus"},
};

}  // namespace

OrvaneRecPlayThread::OrvaneRecPlayThread() : OrvaneAppThread(1) {}

OrvaneRecPlayThread::~OrvaneRecPlayThread() { releasePort(); }

void OrvaneRecPlayThread::releasePort() {
    delete m_pCommPort;
    m_pCommPort = nullptr;
}

kerr_t OrvaneRecPlayThread::onInitialize(const TMS::MessageDataMap& arguments) {
    return OrvaneAppThread::onInitialize(arguments);
}

kerr_t OrvaneRecPlayThread::onChangeStatus(TMS::ThreadStatus status, const TMS::MessageDataMap& arguments) {
    const TMS::ThreadStatus previous = getStatus();
    const kerr_t result = OrvaneAppThread::onChangeStatus(status, arguments);
    if (status == TMS::RUN && previous == TMS::STOP) (void)initializeRecPlayThread();
    return result;
}

kerr_t OrvaneRecPlayThread::initializeRecPlayThread() {
    if (m_IsInitialized) return 0;
    RecPlayCommPortMaker maker = getRecPlayCommPortMaker();
    m_pCommPort = maker ? maker(RECPLAY_PORT) : nullptr;
    if (!m_pCommPort) return KERR_FAIL;
    if (m_pCommPort->setObserver(*this) < 0) {
        releasePort();
        return KERR_FAIL;
    }
    if (m_pCommPort->open(RECPLAY_PORT, RECPLAY_BAUD_RATE) < 0) {
        (void)dbgPrintf("[RecPlayThread] m_pCommPort->open failed\n");
        releasePort();
        return KERR_FAIL;
    }
    if (RecPlay::RECPLAY_FAILED(initializeRecPlay(*m_pCommPort, OrvaneProductInfo::getInstance()->songFileMax()))) {
        releasePort();
        return KERR_FAIL;
    }
    if (getTimerManager().addTimer(RECPLAY_TIMER_ID, RECPLAY_TIMER_MS, false, *this) == 0)
        (void)getTimerManager().getTimer(RECPLAY_TIMER_ID).start();
    m_IsInitialized = true;
    if (m_IsDiagPending) {
        const unsigned int sequence = m_DiagSeqNo;
        m_IsDiagPending = false;
        m_DiagSeqNo = 0;
        (void)requestDiagRecPlay(DiagFramework::DIAG_CMD_START, sequence);
    }
    return 0;
}

kerr_t OrvaneRecPlayThread::onChangeSystemInfo() {
    const kerr_t result = OrvaneAppThread::onChangeSystemInfo();
    if (result < 0) return result;
    if (isSysParamChanged("DSPState", 0, true)) {
        KVariant value;
        if (getSysParam(value, "DSPState", 0) >= 0) (void)onDspStateChangeRecPlay(value.toUInt32());
    }
    return result;
}

// The base reads (and clears) the changed "RunMode" item and calls here.
kerr_t OrvaneRecPlayThread::onChangeRunMode(RUNMODE mode) {
    (void)onRunModeChangeRecPlay(mode);
    return 0;
}

kerr_t OrvaneRecPlayThread::onReceiveMessage(const TMS::AbstractMessage& message) {
    switch (message.messageId()) {
    case MSG_REC_FORMAT_CHANGE:
        (void)onRecFormatStateChangeRecPlay(message.data("RecPlayChangeReuest").toUInt32());
        break;
    case DiagFramework::DIAG_MSG_REQUEST: {
        const int32_t id = DiagFramework::DiagAccessor::getCommandId(message.data("CommandName").toString());
        const unsigned int sequence = message.data("SequenceNo").toUInt32();
        if (m_IsInitialized) {
            (void)requestDiagRecPlay(id, sequence);
        } else if (id == DiagFramework::DIAG_CMD_START) {
            m_IsDiagPending = true;
            m_DiagSeqNo = sequence;
        } else if (id == DiagFramework::DIAG_CMD_END) {
            m_IsDiagPending = false;
            m_DiagSeqNo = 0;
        }
        break;
    }
    case DiagFramework::DIAG_MSG_RESULT: {
        if (!m_IsInitialized) break;
        const int32_t id = DiagFramework::DiagAccessor::getCommandId(message.data("CommandName").toString());
        (void)replyDiagRecPlay(id, message.data("SequenceNo").toUInt32(), (int32_t)message.data("Result").toUInt32());
        break;
    }
    default: break;
    }
    return 0;
}

kerr_t OrvaneRecPlayThread::onTimer(unsigned int timerId, unsigned int count) {
    const kerr_t result = OrvaneAppThread::onTimer(timerId, count);
    if (timerId == RECPLAY_TIMER_ID) (void)onTimerRecPlay();
    return result;
}

kerr_t OrvaneRecPlayThread::onFinalize() {
    const kerr_t result = OrvaneAppThread::onFinalize();
    (void)finalizeRecPlay();
    releasePort();
    m_IsInitialized = false;
    return result;
}

kerr_t OrvaneRecPlayThread::onChangeMMSStatus(MMSSTAT state) {
    if (state == 1) {
        (void)OrvaneAppThread::onChangeMMSStatus(state);
        for (unsigned int w = 0; w < W_NUM; ++w)
            (void)m_Watched[w].setAddress(&m_Collection, kRecPlayWatched[w].field, nullptr, kRecPlayWatched[w].path);
        m_IsStorageConnected = m_Watched[W_STORAGE_CONNECT].getValue().toUInt32() != 0;
        return checkRecFormat();
    }
    if (state == 2) {
        (void)OrvaneAppThread::onChangeMMSStatus(state);
        for (MMSFUNC::MMSAddress& a : m_Watched) a.clear();
    }
    return 0;
}

bool OrvaneRecPlayThread::matches(Watched watched, unsigned int field, const unsigned int* fast,
                                  unsigned int levels) const {
    return kRecPlayWatched[watched].field == field && m_Watched[watched].matchesFast(fast, levels);
}

kerr_t OrvaneRecPlayThread::checkRecFormat() {
    RecPlay::ExclusiveRecPlayHost* host = OrvaneRecPlayFacade().getHost();
    return host && !RecPlay::RECPLAY_FAILED(host->checkRecFormatToLockFs()) ? 0 : KERR_FAIL;
}

kerr_t OrvaneRecPlayThread::onWordClockLockChanged(unsigned int lockFs) {
    OrvaneRecPlayFacade facade;
    RecPlay::ExclusiveRecPlayHost* host = facade.getHost();
    if (RecPlay::IRecPlayData* data = facade.getData()) {
        // A clock change under a running transport breaks the audio: stop it.
        if (data->getTransport() != RecPlay::TRANSPORT_STOP)
            (void)WMSG::requestWarningMessage("WMID_RECORDER_WORD_CLOCK_ERROR");
        (void)host->requestStop(true);
    }
    (void)onLockFsChangeRecPlay(lockFs);
    return 0;
}

kerr_t OrvaneRecPlayThread::onStorageConnectChanged(unsigned int status) {
    const bool connected = status != 0;
    if (connected == m_IsStorageConnected) return 0;
    m_IsStorageConnected = connected;
    if (RecPlay::IRecPlayCallback* observer = getRecPlayStorageObserver())
        (void)observer->notifyRecPlayHost(RecPlay::RECPLAY_CALLBACK_STORAGE_CONNECT);
    return 0;
}

kerr_t OrvaneRecPlayThread::onChangedParam(unsigned int field, const unsigned int* fast, unsigned int levels) {
    if (matches(W_LOCK_FS, field, fast, levels))
        return onWordClockLockChanged(m_Watched[W_LOCK_FS].getValue().toUInt32());
    if (matches(W_STORAGE_CONNECT, field, fast, levels))
        return onStorageConnectChanged(m_Watched[W_STORAGE_CONNECT].getValue().toUInt32());
    if (matches(W_WORDCLOCK_SOURCE, field, fast, levels) || matches(W_RECORD_FORMAT, field, fast, levels))
        return checkRecFormat();
    return 0;
}

kerr_t OrvaneRecPlayThread::onChangeMMSParam() {
    OrvaneFacadeCollection* collection = dynamic_cast<OrvaneFacadeCollection*>(&facades());
    if (!collection) return 0;
    for (unsigned int index = 0; index < OrvaneFacadeCollection::FACADE_NUM; ++index) {
        DeviceControl::IFacade* facade = collection->getFacade(index);
        unsigned int roots = 0;
        if (!facade || facade->getRootNum(&roots) < 0) continue;
        for (unsigned int r = 0; r < roots; ++r) {
            char root[kRecPlayRootNameSize] = {};
            if (facade->getRootIdentifier(root, r) < 0) continue;
            const unsigned int start[kRecPlayAddressLevels] = {}, startCh[kRecPlayAddressLevels] = {};
            for (unsigned int n = 0; n < kRecPlayChangesPerRoot; ++n) {
                unsigned int fast[kRecPlayAddressLevels] = {}, ch[kRecPlayAddressLevels] = {}, levels = 0;
                if (facade->getChangedPrmAddrFast(fast, ch, &levels, kRecPlayAddressLevels, root, start, startCh, 0, 1) < 0 ||
                    levels == 0)
                    break;
                if (onChangedParam(index, fast, levels) < 0) return KERR_FAIL;
            }
        }
    }
    return 0;
}

kerr_t OrvaneRecPlayThread::onRecalled() { return 0; }
kerr_t OrvaneRecPlayThread::onSceneListChanged() { return 0; }
kerr_t OrvaneRecPlayThread::onLibraryListChanged() { return 0; }

kerr_t OrvaneRecPlayThread::onReceiveLocalEvent(unsigned int event) {
    if (event == EVENT_RECPLAY_RECEIVED) (void)onReceiveRecPlay();
    return 0;
}

kerr_t OrvaneRecPlayThread::onCommPortSent(unsigned int) { return 0; }

kerr_t OrvaneRecPlayThread::onCommPortReceived(unsigned int) {
    (void)sendEvent(EVENT_RECPLAY_RECEIVED);
    return 0;
}

kerr_t OrvaneRecPlayThread::onCommPortTriggered(unsigned int, unsigned int) { return 0; }
kerr_t OrvaneRecPlayThread::onCommPortError(unsigned int, COMM::ICommPortObserver::ErrorCode) { return 0; }

}  // namespace ORVANE
