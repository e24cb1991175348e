/*
 * Turns system-parameter changes and numbered events into calls of the thread's own hooks.
 * onChangeSystemInfo compares the parameters with the values last acted on, so a hook runs on a
 * real difference and not on a mere change flag. onReceiveEvent sorts event numbers into the
 * store's event, the shared list events and the thread's local ones. The facade collection follows
 * "MMSState": built at 1, or just ahead of it by buildFacadesBeforeStateOne, and released at 2 and
 * again at finalize.
 */
#include "OrvaneCore/OrvaneAppThread.h"

#include "TMS/ThreadRepository.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

const char kProductState[] = "ProductState";
const char kRunMode[] = "RunMode";
const char kMMSState[] = "MMSState";

// A failed read gives 0, which the callers cannot tell from a stored 0; for "MMSState" and
// "ProductState" that value starts no action.
unsigned int readUnsigned(const TMS::AbstractThread& thread, const char* name) {
    KVariant value;
    if (thread.getSysParam(value, name, 0) != 0) return 0;
    return value.toUInt32();
}

}  // namespace

// The last-seen values start at 0, so a parameter that still reads 0 at the first change notice
// calls no hook.
OrvaneAppThread::OrvaneAppThread(unsigned int queueDepth)
    : AbstractThread(queueDepth),
      m_ProductState(0),
      m_RunMode(0),
      m_MMSState(0),
      m_FacadesAhead(false),
      m_Facades(createFacadeCollection()) {}

OrvaneAppThread::~OrvaneAppThread() {
    // The loop may still call the hooks until the task is gone.
    if (getTaskId() != 0xFFFF) (void)release();
    // Deleted only after the release above, because the initialize, state and finalize hooks all
    // go through this pointer.
    delete m_Facades;
}

kerr_t OrvaneAppThread::onTimer(unsigned int timerId, unsigned int count) { return AbstractThread::onTimer(timerId, count); }

// The facades get the thread's name and logger before the base initializes; only the base's status
// is returned.
kerr_t OrvaneAppThread::onInitialize(const TMS::MessageDataMap& arguments) {
    (void)m_Facades->initialize(getName(), &getLogger());
    return AbstractThread::onInitialize(arguments);
}

kerr_t OrvaneAppThread::onChangeStatus(TMS::ThreadStatus status, const TMS::MessageDataMap& arguments) {
    return AbstractThread::onChangeStatus(status, arguments);
}

// The base handles the change first and its status is what the caller gets; the hooks' own results
// are dropped. "MMSState" is handled before the run mode, so on a pass where both changed the
// facades are dealt with before onChangeRunMode runs.
kerr_t OrvaneAppThread::onChangeSystemInfo() {
    const kerr_t result = AbstractThread::onChangeSystemInfo();
    if (isSysParamChanged(kMMSState, 0, true)) {
        const MMSSTAT state = readUnsigned(*this, kMMSState);
        if (state != m_MMSState) {
            m_MMSState = state;
            (void)onChangeMMSStatus(state);
        }
    }
    // Both flags are cleared, so a change of either is acted on once.
    const bool productChanged = isSysParamChanged(kProductState, 0, true);
    // Asked for in a statement of its own: inside the || below, a product change would skip this
    // call and leave the run-mode flag set.
    const bool runModeChanged = isSysParamChanged(kRunMode, 0, true);
    if (productChanged || runModeChanged) {
        const unsigned int product = readUnsigned(*this, kProductState);
        const RUNMODE mode = readUnsigned(*this, kRunMode);
        // A mode that arrives while the product state is not 1 is only stored. With product 0 and
        // mode 2 stored, a later change of product to 1 differs from the stored 0 and calls
        // onChangeRunMode(2), although the mode itself did not change.
        if (product != m_ProductState || mode != m_RunMode) {
            m_ProductState = product;
            m_RunMode = mode;
            if (product == 1) (void)onChangeRunMode(mode);
        }
    }
    return result;
}

kerr_t OrvaneAppThread::onReceiveEvent(unsigned int event) {
    // The store's event goes straight to its hook; the thread base does not see it.
    if (event == EVENT_MMS_PARAM_CHANGED) {
        (void)onChangeMMSParam();
        return 0;
    }
    // Local numbers leave here, before the range check below, which would otherwise report 16 and
    // above as unknown.
    if (event >= EVENT_LOCAL_FIRST) {
        (void)onReceiveLocalEvent(event);
        return 0;
    }
    // Only 10 to 15 can still get in here, the reserved numbers; they are logged and swallowed
    // with status 0.
    if (event > EVENT_DANTE_LIBRARY_LIST_CHANGED) {
        K_LOG("[E] OrvanaAppThread::onReceiveEvent - unknown event ID = %d\n", (int)event);
        K_DBGBRK();
        return 0;
    }
    (void)AbstractThread::onReceiveEvent(event);
    // Events 1 to 9 have been through the base by now, so a hook runs after the base's own
    // handling.
    switch (event) {
    case EVENT_RECALLED: (void)onRecalled(); break;
    case EVENT_SCENE_LIST_CHANGED: (void)onSceneListChanged(); break;
    case EVENT_LIBRARY_LIST_CHANGED: (void)onLibraryListChanged(); break;
    case EVENT_FILE_LIST_CHANGED: (void)onFileListChanged(); break;
    case EVENT_PROJECT_CHANGED: (void)onProjectChanged(); break;
    case EVENT_MEMORY_INITIALIZED: (void)onMemoryInitialized(); break;
    case EVENT_IP_ADDRESS_CHANGED: (void)onIPAddressChanged(); break;
    case EVENT_USER_LEVEL_CHANGED: (void)onUserLevelChanged(); break;
    case EVENT_DANTE_LIBRARY_LIST_CHANGED: (void)onDanteLibraryListChanged(); break;
    default: break;
    }
    return 0;
}

kerr_t OrvaneAppThread::onReceiveMessage(const TMS::AbstractMessage& message) {
    return AbstractThread::onReceiveMessage(message);
}

kerr_t OrvaneAppThread::onWakeup() { return AbstractThread::onWakeup(); }

kerr_t OrvaneAppThread::onFinalize() {
    // The | evaluates both calls, so the facades are released even if the base fails, and the
    // status combines the two. After a state 2 this is a second releaseFacade.
    const kerr_t result = AbstractThread::onFinalize() | m_Facades->releaseFacade();
    if (KLIB_FAILED(result)) K_DBGBRK();
    return result;
}

kerr_t OrvaneAppThread::onChangeRunMode(RUNMODE) { return 0; }

// A subclass that overrides this must call it, or its facades are neither built nor released with
// the store's state.
kerr_t OrvaneAppThread::onChangeMMSStatus(MMSSTAT state) {
    if (state == 1) {
        // Built before the state went out: building them again would drop
        // what they recorded meanwhile.
        if (!m_FacadesAhead) (void)m_Facades->buildFacade(true, 6, 0, false);
        // The flag excuses one state 1 only; the next one, after a release, builds again.
        m_FacadesAhead = false;
    } else if (state == 2) {
        // Also covers facades built ahead whose state 1 this thread never saw: they are released
        // here, and the next state 1 builds afresh.
        m_FacadesAhead = false;
        (void)m_Facades->releaseFacade();
    }
    return 0;
}

// The flag makes the coming state 1 skip its own build, so the arguments here must stay the same
// as those in onChangeMMSStatus.
kerr_t OrvaneAppThread::buildFacadesBeforeStateOne() {
    m_FacadesAhead = true;
    return m_Facades->buildFacade(true, 6, 0, false);
}

kerr_t OrvaneAppThread::onChangeMMSParam() { return 0; }
kerr_t OrvaneAppThread::onRecalled() { return 0; }
kerr_t OrvaneAppThread::onSceneListChanged() { return 0; }
kerr_t OrvaneAppThread::onLibraryListChanged() { return 0; }
kerr_t OrvaneAppThread::onDanteLibraryListChanged() { return 0; }
kerr_t OrvaneAppThread::onFileListChanged() { return 0; }
kerr_t OrvaneAppThread::onProjectChanged() { return 0; }
kerr_t OrvaneAppThread::onMemoryInitialized() { return 0; }
kerr_t OrvaneAppThread::onIPAddressChanged() { return 0; }
kerr_t OrvaneAppThread::onUserLevelChanged() { return 0; }
// Gets events from 16 up, among them the 18 sent by V2iServerWakeupFunction.
kerr_t OrvaneAppThread::onReceiveLocalEvent(unsigned int) { return 0; }

kerr_t registSystemInfo(TMS::SystemThread& root) {
    // The names "ProductState", "RunMode" and "MMSState" must stay equal to the constants at the
    // top, by which onChangeSystemInfo asks for them.
    static const TMS::SystemInfoNodeStruct kItems[] = {
        {"ProductState", 1, 0, TMS::SYSINFO_TYPE_UINT32, "0", "4", "0"},
        // 3 is the firmware-update mode the update accessors look for.
        {"RunMode", 1, 0, TMS::SYSINFO_TYPE_UINT32, "0", "3", "0"},
        {"DebugState", 1, 0, TMS::SYSINFO_TYPE_UINT32, "0", "2", "0"},
        {"PanelState/PNFD", 1, 0, TMS::SYSINFO_TYPE_UINT32, "0", "3", "0"},
        {"PanelState/IsProper", 1, 0, TMS::SYSINFO_TYPE_UINT32, "0", "1", "0"},
        {"MMSState", 1, 0, TMS::SYSINFO_TYPE_UINT32, "0", "2", "0"},
        {"DSPState", 1, 0, TMS::SYSINFO_TYPE_UINT32, "0", "2", "0"},
        {"HUIState", 1, 0, TMS::SYSINFO_TYPE_UINT32, "0", "1", "0"},
        {"GUIState", 1, 0, TMS::SYSINFO_TYPE_UINT32, "0", "1", "0"},
        {"EditorState", 1, 0, TMS::SYSINFO_TYPE_UINT32, "0", "6", "0"},
        {"UpdateState/MAIN", 1, 0, TMS::SYSINFO_TYPE_UINT32, "0", "2", "0"},
        {"UpdateState/PNFDC", 1, 0, TMS::SYSINFO_TYPE_UINT32, "0", "2", "0"},
        {"UpdateState/FPGA", 1, 0, TMS::SYSINFO_TYPE_UINT32, "0", "2", "0"},
        {"UpdateState/DSP", 1, 0, TMS::SYSINFO_TYPE_UINT32, "0", "2", "0"},
        {"UpdateState/DANTE", 1, 0, TMS::SYSINFO_TYPE_UINT32, "0", "2", "0"},
    };
    return root.addSystemInfo(kItems, sizeof kItems / sizeof kItems[0]);
}

kerr_t V2iServerWakeupFunction(unsigned short taskId, unsigned char, unsigned int, unsigned int, unsigned int) {
    // A task id without a thread is passed over quietly, and the result is 0 all the same.
    if (TMS::AbstractThread* thread = TMS::getThreadByTaskId(taskId)) (void)thread->sendEvent(EVENT_V2I_SERVER_WAKEUP);
    return 0;
}

}  // namespace ORVANE
