/*
 * Connects an application thread to the SCP client controller, which does its work only on the
 * matching product type. Lifecycle, message and timer hooks run the base class first and then the
 * controller; recall and list changes go straight to the controller, and only while the thread is
 * running. Parameter changes take a longer way: they are posted as a local event and gathered into
 * change passes with the help of a timer. Most controller results are dropped, so its errors
 * rarely reach the caller.
 */
#include "OrvaneBex/OrvaneBexThread.h"

#include "MMS/WriteHold.h"
#include "OrvaneCore/OrvaneProductInfo.h"

namespace ORVANE {

OrvaneBexThread::OrvaneBexThread() : OrvaneAppThread(1), m_controller(&facades()) {}

// The release has to happen here: once this destructor ends, m_controller and the overrides are
// gone, and the base destructor would be too late.
OrvaneBexThread::~OrvaneBexThread() {
    // The loop may still call the hooks until the task is gone.
    if (getTaskId() != 0xFFFF) (void)release();
}

// Without a product info instance the answer is false, so the hooks leave the controller alone.
bool OrvaneBexThread::isProduct() const {
    const OrvaneProductInfo* info = OrvaneProductInfo::getInstance();
    return info && (unsigned int)info->productType() == (unsigned int)PRODUCT_TYPE;
}

kerr_t OrvaneBexThread::onInitialize(const TMS::MessageDataMap& arguments) {
    const kerr_t result = OrvaneAppThread::onInitialize(arguments);
    // What the external devices report is written as the user's edits:
    // held while a client's memories are put back.
    MMS::WriteHold::takePart(true);
    if (!isProduct()) return result;
    // Only the cycle timer starts here. The two follow-up timers are merely added, and all three
    // are set up before the controller initializes.
    TMS::ThreadTimerManager& timers = getTimerManager();
    if (timers.addTimer(ScpClientController::TIMER_CYCLE, CYCLE_MS, false, *this) == 0)
        (void)timers.getTimer(ScpClientController::TIMER_CYCLE).start();
    (void)timers.addTimer(ScpClientController::TIMER_CHANGES, FOLLOW_UP_MS, true, *this);
    (void)timers.addTimer(ScpClientController::TIMER_DEVICE_VALUES, FOLLOW_UP_MS, true, *this);
    (void)m_controller.onInitialize();
    return result;
}

kerr_t OrvaneBexThread::onChangeStatus(TMS::ThreadStatus status, const TMS::MessageDataMap& arguments) {
    const kerr_t result = OrvaneAppThread::onChangeStatus(status, arguments);
    if (isProduct()) (void)m_controller.onChangeStatus();
    return result;
}

kerr_t OrvaneBexThread::onChangeSystemInfo() {
    const kerr_t result = OrvaneAppThread::onChangeSystemInfo();
    if (!isProduct()) return result;
    KVariant runMode, productState;
    (void)getSysParam(runMode, "RunMode", 0);
    (void)getSysParam(productState, "ProductState", 0);
    m_runMode = runMode.toUInt32();
    (void)m_controller.onChangeSystemInfo(runMode.toUInt32(), productState.toUInt32());
    return result;
}

kerr_t OrvaneBexThread::onReceiveMessage(const TMS::AbstractMessage& message) {
    const kerr_t result = OrvaneAppThread::onReceiveMessage(message);
    if (isProduct()) (void)m_controller.onReceiveMessage(message);
    return result;
}

kerr_t OrvaneBexThread::onTimer(unsigned int timerId, unsigned int count) {
    kerr_t result = OrvaneAppThread::onTimer(timerId, count);
    if (!isProduct() || !isRunning()) return result;
    // The pass runs before the controller sees the same timer, and its result replaces that of the
    // base class.
    if (timerId == ScpClientController::TIMER_CHANGES) result = runChangePass();
    (void)m_controller.onTimer(timerId, count);
    return result;
}

kerr_t OrvaneBexThread::onChangeMMSStatus(MMSSTAT state) {
    (void)OrvaneAppThread::onChangeMMSStatus(state);
    if (!isProduct()) return 0;
    (void)m_controller.onChangeMMSStatus(state);
    return 0;
}

kerr_t OrvaneBexThread::onChangeMMSParam() {
    // Only posts the event; whether the thread is running is checked when the event is received.
    if (isProduct()) (void)sendEvent(ScpClientController::EVENT_MMS_CHANGED);
    return 0;
}

kerr_t OrvaneBexThread::onRecalled() {
    if (isProduct() && isRunning()) (void)m_controller.onRecalled();
    return 0;
}

kerr_t OrvaneBexThread::onSceneListChanged() {
    if (isProduct() && isRunning()) (void)m_controller.onSceneListChanged();
    return 0;
}

kerr_t OrvaneBexThread::onLibraryListChanged() {
    if (isProduct() && isRunning()) (void)m_controller.onLibraryListChanged();
    return 0;
}

kerr_t OrvaneBexThread::onFileListChanged() {
    if (isProduct() && isRunning()) (void)m_controller.onFileListChanged();
    return 0;
}

kerr_t OrvaneBexThread::onProjectChanged() {
    if (isProduct() && isRunning()) (void)m_controller.onProjectChanged();
    return 0;
}

kerr_t OrvaneBexThread::onReceiveLocalEvent(unsigned int event) {
    if (!isProduct() || !isRunning()) return 0;
    if (event == ScpClientController::EVENT_MMS_CHANGED) {
        // Coalesced: one pass now, one when the follow-up timer ends.
        TMS::IObjectTimer& timer = getTimerManager().getTimer(ScpClientController::TIMER_CHANGES);
        // The first event runs a pass at once and starts the timer. Events arriving while it runs
        // are absorbed, and the pass in onTimer picks up their changes when it ends. If the first
        // pass fails, the timer stays off and the next event tries again immediately.
        if (timer.isRunning()) return 0;
        if (runChangePass() >= 0) (void)timer.start();
        return 0;
    }
    (void)m_controller.onReceiveLocalEvent(event);
    return 0;
}

kerr_t OrvaneBexThread::onChangeIPAddress(const char* name, unsigned int flags) {
    // A null name is refused on every product, before the product check. Unlike in the other
    // hooks, the controller's own result is returned.
    if (!name) return (kerr_t)0x80000000;
    if (!isProduct()) return 0;
    return m_controller.changeIPAddress(name, flags);
}

kerr_t OrvaneBexThread::onFinalize() {
    const kerr_t result = OrvaneAppThread::onFinalize();
    if (isProduct()) (void)m_controller.onFinalize();
    return result;
}

}  // namespace ORVANE
