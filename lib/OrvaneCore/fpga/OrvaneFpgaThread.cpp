/*
 * Translates the events of one console thread into calls on the routing, head-amp, self-test and
 * update objects that onInitialize takes from the current fabFactory. The six local facades link
 * both sides: onChangeMMSStatus takes them and gives them back, onChangeMMSParam looks through
 * them for change marks, and the doChangedParam methods pick the handlers that get them. The run
 * mode decides which field drives the head amps and what is programmed on the way back to mode 0.
 * Pointers to the hardware objects may be null and are checked before use. The lifecycle hooks run
 * the base class first and return its result, so a failing hardware object does not show there.
 */
#include "OrvaneCore/fpga/OrvaneFpgaThread.h"

#include "DiagFramework/DiagFramework.h"
#include "DravFPGA/fabFactory.h"
#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneDIO/OrvaneDeviceResetControlDriver.h"
#include "OrvaneDIO/OrvaneGPIOCollection.h"
#include "TMS/ThreadRepository.h"
#include "devctrl/IFacade.h"
#include "devctrl/MMSInstanceBroker.h"
#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"

namespace ORVANE {

namespace {

// Has the sign bit set, so callers that test a result with < 0 see it as a failure.
const kerr_t kFpgaFail = (kerr_t)0x80000000;
// Task ids are 16 bits wide, so adding 0x10000 puts the subscriber id above each of them: task 5
// subscribes as 0x10005.
const unsigned int kFpgaSubscriberOffset = 0x10000;

// Indexed by LocalFacade, so the order must match that enum; the same name is used to take a
// facade and to give it back.
const char* const kFpgaLocalFacadeNames[OrvaneFpgaThread::LOCAL_FACADE_NUM] = {
    "Mixing", "Processing", "Setup", "Diagnostics", "Calibration", "ConsoleStatus",
};

// Takes the pointer by reference so that the member itself becomes null. A second call then does
// nothing, which lets onFinalize and the destructor both delete the same members.
template <typename T>
void fpgaDelete(T*& object) {
    delete object;
    object = nullptr;
}

}  // namespace

// The facade slots start as null and the task id as 0, which keeps wakeup from posting before
// onInitialize has run. The controller gets a null collection if facades() is of another type.
OrvaneFpgaThread::OrvaneFpgaThread()
    : OrvaneAppThread(1),
      m_RunMode(0),
      m_TaskId(0),
      m_LocalFacade(),
      m_Patch(nullptr),
      m_HeadAmp(nullptr),
      m_Diag(nullptr),
      m_Update(nullptr),
      m_Dio(dynamic_cast<OrvaneFacadeCollection*>(&facades())) {}

OrvaneFpgaThread::~OrvaneFpgaThread() {
    // The thread's task may still run the hooks until it is gone.
    if (getTaskId() != 0xFFFF) (void)release();
    fpgaDelete(m_Patch);
    fpgaDelete(m_HeadAmp);
    fpgaDelete(m_Diag);
    fpgaDelete(m_Update);
}

// Prepares the thread in an order that matters at the end: the reset observer is added last, when
// the task id that wakeup needs is already stored. A missing hardware object does not fail the
// start.
kerr_t OrvaneFpgaThread::onInitialize(const TMS::MessageDataMap& arguments) {
    const kerr_t result = OrvaneAppThread::onInitialize(arguments);
    uint16_t task = 0;
    // Falls back to the id the thread object holds if the system call cannot name the running
    // task.
    if (oswrap_GetTskId(&task) < 0) task = getTaskId();
    m_TaskId.store(task, std::memory_order_release);
    TMS::ThreadTimerManager& timers = getTimerManager();
    (void)timers.addTimer(0, TIMER_PERIOD_MS, false, *this);
    (void)timers.getTimer(0).start();
    fabFactory& factory = fabFactory::current();
    m_Patch = factory.createPatch();
    m_HeadAmp = factory.createHeadAmp();
    m_Diag = factory.createDiag();
    m_Update = factory.createUpdate();
    // The routing is set up on the first change to normal operation.
    if (m_HeadAmp != nullptr) (void)m_HeadAmp->initialize();
    if (m_Diag != nullptr) (void)m_Diag->initialize();
    if (m_Update != nullptr) (void)m_Update->initialize();
    (void)m_Dio.onInitialize();
    (void)OrvaneGPIOCollection::getInstance()->addInputObserver(RESET_PORT, this);
    return result;
}

kerr_t OrvaneFpgaThread::onChangeStatus(TMS::ThreadStatus status, const TMS::MessageDataMap& arguments) {
    const kerr_t result = OrvaneAppThread::onChangeStatus(status, arguments);
    // The stored status is still the old one here.
    if (getStatus() == TMS::STOP && status == TMS::RUN) {
        // The update check belongs to the step from STOP to RUN only; other status changes go to
        // the base class alone.
        if (m_Update != nullptr) (void)m_Update->checkUpdate();
        (void)m_Dio.onChangeStatus();
    }
    return result;
}

kerr_t OrvaneFpgaThread::onChangeSystemInfo() {
    const kerr_t result = OrvaneAppThread::onChangeSystemInfo();
    // A published DSPState of 2 reaches the controller as onChangeDspState(2). If the value cannot
    // be read, that call is left out rather than made with an empty value.
    if (isSysParamChanged("DSPState", 0, true)) {
        KVariant state;
        if (getSysParam(state, "DSPState", 0) == 0) (void)m_Dio.onChangeDspState(state.toUInt32());
    }
    (void)m_Dio.onChangeSystemInfo();
    return result;
}

// Serves self-test requests and results here and then gives the message to the controller whatever
// its type, since the controller follows messages of its own, such as those of a project load.
kerr_t OrvaneFpgaThread::onReceiveMessage(const TMS::AbstractMessage& message) {
    const kerr_t result = OrvaneAppThread::onReceiveMessage(message);
    if (message.messageType() == TMS::MSG_TYPE_USER) {
        if (message.messageId() == DiagFramework::DIAG_MSG_REQUEST) {
            const int32_t command = DiagFramework::DiagAccessor::getCommandId(message.data("CommandName").toString());
            const unsigned int sequence = message.data("SequenceNo").toUInt32();
            // Without the self-test object the request fails at once, so the
            // requester does not wait.
            if (m_Diag != nullptr)
                (void)m_Diag->diagExec(command, sequence);
            else
                (void)DiagFramework::DiagAccessor::replyDiagResult(command, sequence, DiagFramework::DIAG_RESULT_FAIL,
                                                                   nullptr);
        } else if (message.messageId() == DiagFramework::DIAG_MSG_RESULT && m_Diag != nullptr) {
            (void)m_Diag->diagResult(DiagFramework::DiagAccessor::getCommandId(message.data("CommandName").toString()));
        }
    }
    (void)m_Dio.onReceiveMessage(message);
    return result;
}

// One pass of the periodic work. The self-test's cyclic process runs in every mode, the head-amp
// timer in mode 0 only, and the self-test's own timer in mode 2 only.
kerr_t OrvaneFpgaThread::onTimer(unsigned int timerId, unsigned int count) {
    const kerr_t result = OrvaneAppThread::onTimer(timerId, count);
    unsigned int elapsed = 0;
    // Read once, so that all decisions of this pass rest on the same mode.
    const RUNMODE mode = runMode();
    if (timerId == 0) {
        if (m_Diag != nullptr) (void)m_Diag->onCyclicProcess();
        // Only timer 0 has its elapsed time read; for another timer the controller is given 0.
        elapsed = getTimerManager().getTimer(0).getElapsedTime();
        if (mode == 0 && m_HeadAmp != nullptr) (void)m_HeadAmp->onTimer(0, elapsed);
        if (mode == 2 && m_Diag != nullptr) (void)m_Diag->onTimer();
    }
    // Diagnosis owns the hardware: the clock sequence waits.
    if (mode != 2) (void)m_Dio.onTimer(timerId, elapsed);
    return result;
}

kerr_t OrvaneFpgaThread::onReceiveLocalEvent(unsigned int event) {
    if (event == EVENT_RESET_REQUEST) (void)OrvaneDeviceResetControlDriver::getInstance().rebootSystem();
    return 0;
}

// Reboots directly on the calling thread, without the event that wakeup uses.
kerr_t OrvaneFpgaThread::execPowerOffSequence() { return OrvaneDeviceResetControlDriver::getInstance().rebootSystem(); }

// Called from outside the thread, so it touches only the two atomics and posts an event instead of
// rebooting here. Port 23 going low in mode 0 posts event 16; the same edge in mode 3 is dropped,
// so that an update is not cut short.
kerr_t OrvaneFpgaThread::wakeup(GPIOPortId port, bool level) {
    if (port != RESET_PORT || level) return 0;
    const RUNMODE mode = runMode();
    if (mode == 2 || mode == 3) return 0;
    const uint16_t task = m_TaskId.load(std::memory_order_acquire);
    if (task != 0) (void)TMS::getThreadByTaskId(task)->sendEvent(EVENT_RESET_REQUEST);
    return 0;
}

// State 2 gives back the collection's facades and the local ones, state 1 takes both. The
// controller and the self-test are told afterwards, in any state, when the facades have already
// changed.
kerr_t OrvaneFpgaThread::onChangeMMSStatus(MMSSTAT state) {
    if (state == 2) {
        (void)facades().releaseFacade();
        (void)releaseLocalFacade();
    } else if (state == 1) {
        (void)facades().buildFacade(true, 6, 0, false);
        (void)buildLocalFacade();
    }
    (void)m_Dio.onChangeMMSStatus();
    if (m_Diag != nullptr) (void)m_Diag->onChangeMMSStatus(state);
    return 0;
}

// Takes the six facades, giving back those still held first, so it can be called again. One
// failure does not stop the loop: that slot stays null, the others are still filled, and the
// result is kFpgaFail.
kerr_t OrvaneFpgaThread::buildLocalFacade() {
    DeviceControl::MMSInstanceBroker* broker = getMMSInstanceBroker();
    const uint16_t task = m_TaskId.load(std::memory_order_acquire);
    if (broker == nullptr || task == 0) return kFpgaFail;
    (void)releaseLocalFacade();
    kerr_t result = 0;
    for (unsigned int i = 0; i < LOCAL_FACADE_NUM; ++i) {
        // One that could not be given back is kept, not overwritten.
        if (m_LocalFacade[i] != nullptr) {
            result = kFpgaFail;
            continue;
        }
        // An id of its own keeps these change marks apart from the
        // collection's.
        DeviceControl::IFacade* facade = nullptr;
        // Two change areas: a change pass reads one while writers mark the
        // other (see onChangeMMSParam).
        if (broker->getFacade(&facade, kFpgaLocalFacadeNames[i], true, 0, 2, task + kFpgaSubscriberOffset) < 0 ||
            facade == nullptr)
            result = kFpgaFail;
        else
            m_LocalFacade[i] = facade;
    }
    // Has to follow the loop, because releaseLocalFacade above made the self-test drop its earlier
    // facade.
    if (m_Diag != nullptr && m_LocalFacade[LOCAL_DIAGNOSTICS] != nullptr)
        (void)m_Diag->setFacade(m_LocalFacade[LOCAL_DIAGNOSTICS]);
    return result;
}

// Gives back each held facade. One the broker refuses stays in its slot, so a later call can try
// again; empty slots are skipped.
kerr_t OrvaneFpgaThread::releaseLocalFacade() {
    DeviceControl::MMSInstanceBroker* broker = getMMSInstanceBroker();
    if (broker == nullptr) return kFpgaFail;
    // The self-test must let go of its pointer before the facade behind it is given back.
    if (m_Diag != nullptr) m_Diag->clearFacade();
    kerr_t result = 0;
    for (unsigned int i = 0; i < LOCAL_FACADE_NUM; ++i) {
        if (m_LocalFacade[i] == nullptr) continue;
        if (broker->releaseFacade(&m_LocalFacade[i], kFpgaLocalFacadeNames[i]) < 0)
            result = kFpgaFail;
        else
            m_LocalFacade[i] = nullptr;
    }
    return result;
}

// The reset observer is removed before anything is deleted. As fpgaDelete leaves m_Diag null, the
// release of the facades below skips the self-test.
kerr_t OrvaneFpgaThread::onFinalize() {
    const kerr_t result = OrvaneAppThread::onFinalize();
    (void)OrvaneGPIOCollection::getInstance()->delInputObserver(RESET_PORT, this);
    fpgaDelete(m_Patch);
    fpgaDelete(m_HeadAmp);
    fpgaDelete(m_Diag);
    fpgaDelete(m_Update);
    (void)releaseLocalFacade();
    (void)m_Dio.onFinalize();
    return result;
}

kerr_t OrvaneFpgaThread::onChangeMMSParam() {
    for (unsigned int i = 0; i < LOCAL_FACADE_NUM; ++i) {
        DeviceControl::IFacade* facade = m_LocalFacade[i];
        // A slot is null before the store is up and after a failed build; the remaining facades
        // are still looked at.
        if (facade == nullptr) continue;
        unsigned int roots = 0;
        if (facade->getRootNum(&roots) < 0 || roots == 0) continue;
        bool taken = false;
        for (unsigned int r = 0; r < roots; ++r) {
            char root[24] = {};
            if (facade->getRootIdentifier(root, r) < 0) continue;
            unsigned char changed = 0;
            // The last argument is 0 here, which only asks for the marks; the call after the
            // handlers passes 1 to clear them.
            if (facade->isChangedFast(&changed, root, nullptr, nullptr, 0, 0) < 0 || changed == 0) continue;
            // The handlers read and clear the marks of what they program;
            // the rest of the root's marks are cleared after them, or a
            // parameter no handler follows would start this dispatch at every
            // change event. Writers mark the other area meanwhile, so that a
            // change made during the pass waits for the next one.
            if (!taken) (void)facade->exchangeSettingDirtyArea();
            taken = true;
            (void)doChangedParamPatch(i, root);
            (void)doChangedParamHeadAmp(i, root);
            (void)facade->isChangedFast(&changed, root, nullptr, nullptr, 0, 1);
            break;
        }
        // Moves the reading side on only if the writing side was moved above, so that the two
        // areas stay in step.
        if (taken) (void)facade->exchangeGettingDirtyArea();
    }
    return 0;
}

// Routes a change to the patch handlers of its field. Diagnostics, Calibration and ConsoleStatus
// carry no routing and give 0.
kerr_t OrvaneFpgaThread::doChangedParamPatch(unsigned int index, const char* root) {
    if (m_Patch == nullptr) return kFpgaFail;
    DeviceControl::IFacade* f = index < LOCAL_FACADE_NUM ? m_LocalFacade[index] : nullptr;
    fabPatch& p = *m_Patch;
    switch (index) {
    case LOCAL_MIXING:
        // The bitwise or calls all the handlers even if one fails, and a single negative result
        // makes the whole result negative. The order of the calls is not fixed, so no handler may
        // rely on another having run.
        return p.doChangedPatchInput(f, root) | p.doChangedPatchStIn(f, root) | p.doChangedPatchFxRtn(f, root) |
               p.doChangedPatchInsInInput(f, root) | p.doChangedPatchInsInMix(f, root) |
               p.doChangedPatchInsInMatrix(f, root) | p.doChangedPatchInsInStereo(f, root);
    case LOCAL_PROCESSING:
        return p.doChangedPatchOmniOut(f, root) | p.doChangedPatchUSBOut(f, root) | p.doChangedPatchDanteOut(f, root);
    case LOCAL_SETUP: return p.doChangedPatchRecOut(f, root);
    default: return 0;
    }
}

// Chooses by run mode and field together. In mode 2 a change in Processing gives 0 and programs
// nothing; onChangeRunMode makes up for it with onRecalled when the console returns from 2 to 0.
kerr_t OrvaneFpgaThread::doChangedParamHeadAmp(unsigned int index, const char* root) {
    if (m_HeadAmp == nullptr) return kFpgaFail;
    const RUNMODE mode = runMode();
    fabHeadAmp& h = *m_HeadAmp;
    DeviceControl::IFacade* processing = m_LocalFacade[LOCAL_PROCESSING];
    // In diagnosis the head amps follow the self-test's field.
    if (mode == 0 && index == LOCAL_PROCESSING)
        return h.doChangedPhantom(processing, root) | h.doChangedGain(processing, root);
    // The master switch lies in Setup, but its handler gets the Processing facade as well.
    if (mode == 0 && index == LOCAL_SETUP) return h.doChangedPhantomMaster(m_LocalFacade[LOCAL_SETUP], root, processing);
    if (mode == 2 && index == LOCAL_DIAGNOSTICS) {
        DeviceControl::IFacade* diagnostics = m_LocalFacade[LOCAL_DIAGNOSTICS];
        return h.doChangedPhantom(diagnostics, root) | h.doChangedGain(diagnostics, root);
    }
    return 0;
}

// Programs routing and head amps from the stored values without looking at change marks. If either
// object is missing, nothing at all is programmed.
kerr_t OrvaneFpgaThread::onRecalled() {
    if (m_Patch == nullptr || m_HeadAmp == nullptr) return kFpgaFail;
    fabPatch& p = *m_Patch;
    DeviceControl::IFacade* mixing = m_LocalFacade[LOCAL_MIXING];
    kerr_t result = p.doRecalledPatchInput(mixing) | p.doRecalledPatchStIn(mixing) | p.doRecalledPatchFxRtn(mixing) |
                    p.doRecalledPatchInsInInput(mixing) | p.doRecalledPatchInsInMix(mixing) |
                    p.doRecalledPatchInsInMatrix(mixing) | p.doRecalledPatchInsInStereo(mixing);
    DeviceControl::IFacade* processing = m_LocalFacade[LOCAL_PROCESSING];
    if (processing != nullptr)
        result |= p.doRecalledPatchOmniOut(processing) | p.doRecalledPatchDanteOut(processing) |
                  p.doRecalledPatchUSBOut(processing) | m_HeadAmp->doRecalledPhantom(processing) |
                  m_HeadAmp->doRecalledGain(processing);
    return result;
}

// Runs an update on entering mode 3 and reprograms the hardware on entering mode 0, with the old
// mode deciding how much.
kerr_t OrvaneFpgaThread::onChangeRunMode(RUNMODE mode) {
    const RUNMODE old = runMode();
    // Stored before any work below, so that wakeup already ignores the reset input while
    // execUpdate runs and the head-amp handlers see the new mode.
    m_RunMode.store(mode, std::memory_order_release);
    K_LOG("[i] OrvaneFpgaThread::onChangeRunMode(%d->%d)\n", (int)old, (int)mode);
    DeviceControl::IFacade* setup = m_LocalFacade[LOCAL_SETUP];
    DeviceControl::IFacade* calibration = m_LocalFacade[LOCAL_CALIBRATION];
    DeviceControl::IFacade* consoleStatus = m_LocalFacade[LOCAL_CONSOLE_STATUS];
    if (mode == 3 && m_Update != nullptr) {
        (void)m_Dio.onFinalize();
        (void)m_Update->execUpdate();
        (void)m_Dio.onInitialize();
    }
    if (mode != 0) return 0;
    switch (old) {
    // The stored mode starts as 0, so the first change at start-up arrives as 0 to 0 and is
    // programmed here.
    case 0:
    case 3:
        // Start-up or the end of an update: everything programmed afresh.
        if (m_Patch != nullptr) {
            (void)m_Patch->initialize();
            (void)m_Patch->doRecalledPatchRecOut(setup);
        }
        if (m_HeadAmp != nullptr) (void)m_HeadAmp->doConnectSetupMMS(setup);
        (void)onRecalled();
        if (m_HeadAmp != nullptr) (void)m_HeadAmp->doConnectMMS(calibration, consoleStatus);
        break;
    // After diagnosis the values are programmed again, but the routing is not initialized a second
    // time.
    case 2:
        (void)onRecalled();
        if (m_HeadAmp != nullptr) (void)m_HeadAmp->doConnectMMS(calibration, consoleStatus);
        break;
    // From mode 1 the routing is left as it is, and only the head amps are connected to their
    // fields again.
    case 1:
        if (m_HeadAmp != nullptr) (void)m_HeadAmp->doConnectMMS(calibration, consoleStatus);
        break;
    default: break;
    }
    return 0;
}

}  // namespace ORVANE
