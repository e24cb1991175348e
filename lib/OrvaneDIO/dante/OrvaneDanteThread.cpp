/*
 * Wraps one piece of work in a thread: when the status goes from STOP to RUN, the Dante entry of
 * the update service is set to UPDATE_STATUS_NONE and an empty information map is registered. The
 * status hook runs the base class first and returns the base's result, so what the update service
 * answers never reaches the caller. The control state is a plain stored value that
 * changeThreadState alone sets after construction. The remaining hooks ignore their arguments and
 * answer 0.
 */
#include "OrvaneDIO/dante/OrvaneDanteThread.h"

#include <map>

#include "OrvaneCore/OrvaneUpdateAccessor.h"

namespace ORVANE {

OrvaneDanteThread::OrvaneDanteThread() : OrvaneAppThread(1), m_ThreadState(THREAD_STATE_INITIAL) {}

// The release has to happen in this destructor: once it ends, the members are gone and virtual
// calls reach only the base class. A subclass that overrides hooks needs a release in its own
// destructor for the same reason.
OrvaneDanteThread::~OrvaneDanteThread() {
    // The thread's task may still run the hooks until it is gone.
    if (getTaskId() != 0xFFFF) (void)release();
    // Deletes from the back, so objects appended as A, B, C go as C, B, A and a later one may
    // still use an earlier one while it is destroyed.
    while (!m_ControlObjects.empty()) {
        delete m_ControlObjects.back();
        m_ControlObjects.pop_back();
    }
}

// The update entry is written even when the base class reports a failure, since its result is kept
// only for the return. Leaving a pause also arrives as RUN, but the stored status is not STOP
// then, so nothing is offered a second time.
kerr_t OrvaneDanteThread::onChangeStatus(TMS::ThreadStatus status, const TMS::MessageDataMap& arguments) {
    const kerr_t result = OrvaneAppThread::onChangeStatus(status, arguments);
    // The stored status is still the old one here. Started: no Dante update
    // is offered, so the update pages show none.
    if (getStatus() == TMS::STOP && status == TMS::RUN) {
        // The service may not be running, and the thread must start all the same; a null or
        // invalid accessor therefore skips both calls.
        OrvaneUpdateAccessor* dante = OrvaneUpdateAccessor::get(UPDATE_DANTE);
        if (dante != nullptr && dante->isValid()) {
            (void)dante->setStatus(UPDATE_STATUS_NONE);
            (void)dante->registerUpdateInfo(false, std::map<std::string, KVariant>());
        }
    }
    return result;
}

// Stores any value without checking the transition and runs none of the entry or exit hooks. The
// enum has a fixed underlying type, so a number without an enumerator, such as 4, is kept as it
// is.
kerr_t OrvaneDanteThread::changeThreadState(ThreadState state) {
    m_ThreadState = state;
    return 0;
}

// Unlike onChangeStatus, these overrides do not call the base class, so nothing it may do on these
// events happens for this thread.
kerr_t OrvaneDanteThread::onChangeRunMode(RUNMODE) { return 0; }
kerr_t OrvaneDanteThread::onChangeMMSStatus(MMSSTAT) { return 0; }
kerr_t OrvaneDanteThread::onChangeMMSParam() { return 0; }
kerr_t OrvaneDanteThread::onRecalled() { return 0; }
kerr_t OrvaneDanteThread::onProjectChanged() { return 0; }
kerr_t OrvaneDanteThread::onIPAddressChanged() { return 0; }
kerr_t OrvaneDanteThread::onReceiveLocalEvent(unsigned int) { return 0; }

kerr_t OrvaneDanteThread::onBhipStateChanged(BhipCtrlState) { return 0; }
kerr_t OrvaneDanteThread::onBhipParamChanged(const T_BHIP_HOST_PRM_RX_INFO&) { return 0; }
kerr_t OrvaneDanteThread::onDiagEvent(DiagEvent, int, unsigned int) { return 0; }
kerr_t OrvaneDanteThread::onActiveStateChanged(DanteHeartBeatLine, DanteAliveState) { return 0; }

kerr_t OrvaneDanteThread::onGpioChanged(GPIOPortId, bool) { return 0; }
kerr_t OrvaneDanteThread::onBhipMessageReceived() { return 0; }
kerr_t OrvaneDanteThread::onDapiMessageReceived() { return 0; }
kerr_t OrvaneDanteThread::onDanteNetworkChanged(const T_BHIP_HOST_PRM_NETWORK_BASIC&) { return 0; }
kerr_t OrvaneDanteThread::preChangeProcToInitState() { return 0; }
kerr_t OrvaneDanteThread::initializeApis() { return 0; }
kerr_t OrvaneDanteThread::negateGpioResetPin() { return 0; }
kerr_t OrvaneDanteThread::checkAliveWhileBooting() { return 0; }
kerr_t OrvaneDanteThread::checkAliveWhileAbnormalBoot() { return 0; }
kerr_t OrvaneDanteThread::postChangeProcFromInitState() { return 0; }
kerr_t OrvaneDanteThread::postChangeProcFromWaitReboot() { return 0; }
kerr_t OrvaneDanteThread::preChangeProcToNormal() { return 0; }
kerr_t OrvaneDanteThread::checkAliveWhileNormal() { return 0; }
kerr_t OrvaneDanteThread::checkAliveWhileWaitForReboot() { return 0; }
kerr_t OrvaneDanteThread::checkFirmwareUpdate() { return 0; }
kerr_t OrvaneDanteThread::preChangeProcToSafeMode() { return 0; }
kerr_t OrvaneDanteThread::checkDanteAPIService() { return 0; }
// The 0 does not mean that a name was written: a caller that reads the buffer afterwards must have
// filled it beforehand.
kerr_t OrvaneDanteThread::getConMonUniqueName(char*, unsigned int) { return 0; }
kerr_t OrvaneDanteThread::setReady() { return 0; }
kerr_t OrvaneDanteThread::setError() { return 0; }
kerr_t OrvaneDanteThread::rebootDante(RebootMethod) { return 0; }
kerr_t OrvaneDanteThread::onFactoryInitPinChanged(bool) { return 0; }
kerr_t OrvaneDanteThread::checkMessageQueue() { return 0; }
kerr_t OrvaneDanteThread::handleThreadMessage(const TMS::AbstractMessage&) { return 0; }
kerr_t OrvaneDanteThread::sendReInitializeMessage() { return 0; }
kerr_t OrvaneDanteThread::setV2iParameter() { return 0; }
kerr_t OrvaneDanteThread::checkAddressMatching() { return 0; }
kerr_t OrvaneDanteThread::checkConflictAddress() { return 0; }
kerr_t OrvaneDanteThread::getNetworkAddress(unsigned int&) { return 0; }
bool OrvaneDanteThread::isDanteAliveDead() const { return false; }

}  // namespace ORVANE
