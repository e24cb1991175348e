// The Dante thread in a thread tree with the console's system information
// and the update service: its start offers no Dante update; every control
// hook answers 0 and does nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "OrvaneCore/OrvaneUpdateAccessor.h"
#include "OrvaneDIO/dante/OrvaneDanteThread.h"
#include "TMS/tests/tms_test_util.h"

using namespace ORVANE;
using tmstest::waitFor;

namespace {

// The thread under test, with its protected hooks in reach.
class ReachableDante : public OrvaneDanteThread {
public:
    // Releases while this class is still whole; the base destructor checks the task id again
    // before it releases a second time.
    ~ReachableDante() override { (void)release(); }

    using OrvaneDanteThread::onChangeMMSParam;
    using OrvaneDanteThread::onChangeMMSStatus;
    using OrvaneDanteThread::onChangeRunMode;
    using OrvaneDanteThread::onIPAddressChanged;
    using OrvaneDanteThread::onProjectChanged;
    using OrvaneDanteThread::onRecalled;
    using OrvaneDanteThread::onReceiveLocalEvent;
};

// The root of the thread tree, with the Dante thread and a recording worker as its children. It
// holds both by reference, so they must outlive it.
class DanteRoot : public TMS::SystemThread {
public:
    DanteRoot(ReachableDante& dante, tmstest::RecordingThread& worker)
        : SystemThread(8), m_Dante(dante), m_Worker(worker) {}
    // Ends the root's task before the references and the onInitialize override below go away.
    ~DanteRoot() override { (void)release(); }

protected:
    // Uses EXPECT rather than ASSERT because a fatal assertion returns without a value, which a
    // function returning kerr_t cannot do. The base class's result is passed on, while a failed
    // step here shows up as a test failure only.
    kerr_t onInitialize(const TMS::MessageDataMap& a) override {
        const kerr_t r = SystemThread::onInitialize(a);
        // Registered before the children are added, so the system parameters exist by the time the
        // Dante thread or the worker can use them.
        EXPECT_EQ(registSystemInfo(*this), 0);
        // Each child is initialised first and added afterwards.
        EXPECT_EQ(m_Dante.initialize("Dante", 0, 1, 20000, 20000, 100, 100, tmstest::none()), 0);
        EXPECT_EQ(addThread(m_Dante), 0);
        EXPECT_EQ(m_Worker.initializeAs("Worker", 1), 0);
        EXPECT_EQ(addThread(m_Worker), 0);
        return r;
    }

private:
    ReachableDante& m_Dante;
    tmstest::RecordingThread& m_Worker;
};

// Owns the three threads and brackets each test with the update service. The tree is not started
// by SetUp, so a test can change the service first or do without a tree.
class DanteThreadTest : public tmstest::TmsTest {
protected:
    void SetUp() override {
        tmstest::TmsTest::SetUp();
        // The service comes up before any thread, because the Dante thread asks for its accessor
        // while starting.
        ASSERT_EQ(initializeOrvaneUpdate(), 0);
    }
    // Undoes the set-up in reverse: the root goes before the children it refers to, and the
    // service goes only when no thread is left that could call it. The result of finalizing is
    // ignored, since one test has already finalized the service itself.
    void TearDown() override {
        m_Root.reset();
        m_Worker.reset();
        m_Dante.reset();
        (void)finalizeOrvaneUpdate();
        tmstest::TmsTest::TearDown();
    }
    // Builds the children first, as the root's constructor takes references to them. A failed
    // ASSERT in here ends only this helper, not the test that called it.
    void startTree() {
        m_Dante.reset(new ReachableDante());
        m_Worker.reset(new tmstest::RecordingThread(16));
        m_Root.reset(new DanteRoot(*m_Dante, *m_Worker));
        ASSERT_EQ(m_Root->initialize("System", 0, 0, 20000, 20000, 100, 100, tmstest::none()), 0);
        // The root is started only after its children report that they are up; the wait is needed
        // because they come up on their own tasks.
        ASSERT_TRUE(waitFor([&] { return m_Root->getChildState() == TMS::SystemThread::CHILDREN_STARTED; }));
        ASSERT_EQ(m_Root->start(tmstest::none()), 0);
    }
    // Reads a system parameter from inside the worker thread. The preset 0xFFFFFFFF stays when the
    // read fails, so a failure cannot pass for the valid values 0 and 1. The lambda writes to a
    // local by reference, which relies on runInThread returning only after it has run.
    unsigned int workerSys(const char* name) {
        unsigned int v = 0xFFFFFFFFu;
        m_Worker->runInThread([&] {
            KVariant value;
            if (m_Worker->getSysParam(value, name, 0) == 0) v = value.toUInt32();
        });
        return v;
    }
    // Dereferences the accessor unchecked, so it is meant for tests in which the update service is
    // initialised.
    static UpdateStatus danteStatus() { return OrvaneUpdateAccessor::get(UPDATE_DANTE)->getStatus(); }

    // Declared so that the implicit destruction, which runs in reverse, also takes the root first
    // and the Dante thread last.
    std::unique_ptr<ReachableDante> m_Dante;
    std::unique_ptr<tmstest::RecordingThread> m_Worker;
    std::unique_ptr<DanteRoot> m_Root;
};

// Follows the thread through start, stop, start, pause and start. Before the second and third
// start the update state is made fresh, so UPDATE_STATUS_NONE can only come from the start under
// test.
TEST_F(DanteThreadTest, StartingOffersNoDanteUpdate) {
    startTree();
    // Polled, because the start hook runs on another task. The status and the system parameter are
    // awaited separately, so neither is assumed to appear first.
    ASSERT_TRUE(waitFor([&] { return danteStatus() == UPDATE_STATUS_NONE; }));
    ASSERT_TRUE(waitFor([&] { return workerSys("UpdateState/DANTE") == 1u; }));
    EXPECT_TRUE(OrvaneUpdateAccessor::get(UPDATE_DANTE)->getUpdateInfoMap().empty());
    // The other targets show that only the Dante entry was touched: they still have
    // UPDATE_STATUS_INVALID and their items read 0, where the Dante item reads 1.
    for (UpdateTarget other : {UPDATE_MAIN, UPDATE_PNFDC, UPDATE_FPGA, UPDATE_DSP}) {
        EXPECT_EQ(OrvaneUpdateAccessor::get(other)->getStatus(), UPDATE_STATUS_INVALID) << other;
        EXPECT_EQ(workerSys((std::string("UpdateState/") + updateTargetText(other)).c_str()), 0u) << other;
    }

    // Stopping does nothing: fresh update state stays as it is.
    ASSERT_EQ(m_Dante->stop(tmstest::none()), 0);
    // Puts the status back to UPDATE_STATUS_INVALID; a write made by the stop would have come
    // before this, one made later would show in the next check.
    ASSERT_EQ(initializeOrvaneUpdate(), 0);
    EXPECT_EQ(danteStatus(), UPDATE_STATUS_INVALID);

    // Started again from STOP: offered none again (the information stays
    // registered: the update service takes it only while its item is 0).
    ASSERT_EQ(m_Dante->start(tmstest::none()), 0);
    // Read at once, without waitFor: the hook must have finished by the time start returns.
    EXPECT_EQ(danteStatus(), UPDATE_STATUS_NONE) << "done before the thread reports RUN";
    EXPECT_EQ(workerSys("UpdateState/DANTE"), 1u);
    // After a pause the stored status is not STOP, so the hook's condition fails and the fresh
    // UPDATE_STATUS_INVALID remains.
    ASSERT_EQ(m_Dante->pause(tmstest::none()), 0);
    ASSERT_EQ(initializeOrvaneUpdate(), 0);
    ASSERT_EQ(m_Dante->start(tmstest::none()), 0);
    EXPECT_EQ(danteStatus(), UPDATE_STATUS_INVALID) << "only a start from STOP";
}

// Finalizes the service before the tree exists, so the start hook has no valid accessor to use.
// The thread must reach RUN regardless, and the item reads 0 rather than 0xFFFFFFFF: it exists but
// was not written.
TEST_F(DanteThreadTest, WithoutTheUpdateServiceTheStartDoesNothing) {
    (void)finalizeOrvaneUpdate();
    startTree();
    ASSERT_EQ(m_Dante->getStatus(), TMS::RUN);
    EXPECT_EQ(workerSys("UpdateState/DANTE"), 0u);
}

// Calls the hooks directly on an object that was never initialised, so no task runs and no tree is
// needed. Each entry pairs a name with a call, which lets a failure say which hook it was.
TEST_F(DanteThreadTest, ControlHooksAnswerZeroAndDoNothing) {
    ReachableDante dante;
    EXPECT_EQ(dante.threadState(), OrvaneDanteThread::THREAD_STATE_INITIAL);
    const std::vector<std::pair<const char*, std::function<kerr_t()>>> hooks = {
        {"onChangeRunMode", [&] { return dante.onChangeRunMode(2); }},
        {"onChangeMMSStatus", [&] { return dante.onChangeMMSStatus(1); }},
        {"onChangeMMSParam", [&] { return dante.onChangeMMSParam(); }},
        {"onRecalled", [&] { return dante.onRecalled(); }},
        {"onProjectChanged", [&] { return dante.onProjectChanged(); }},
        {"onIPAddressChanged", [&] { return dante.onIPAddressChanged(); }},
        {"onReceiveLocalEvent", [&] { return dante.onReceiveLocalEvent(20); }},
        {"onBhipStateChanged", [&] { return dante.onBhipStateChanged(BhipCtrlState()); }},
        {"onBhipParamChanged", [&] { return dante.onBhipParamChanged(T_BHIP_HOST_PRM_RX_INFO()); }},
        {"onDiagEvent", [&] { return dante.onDiagEvent(DiagEvent(), 3, 4u); }},
        {"onActiveStateChanged", [&] { return dante.onActiveStateChanged(DanteHeartBeatLine(), DanteAliveState()); }},
        {"onGpioChanged", [&] { return dante.onGpioChanged(23, true); }},
        {"onBhipMessageReceived", [&] { return dante.onBhipMessageReceived(); }},
        {"onDapiMessageReceived", [&] { return dante.onDapiMessageReceived(); }},
        {"onDanteNetworkChanged", [&] { return dante.onDanteNetworkChanged(T_BHIP_HOST_PRM_NETWORK_BASIC()); }},
        {"preChangeProcToInitState", [&] { return dante.preChangeProcToInitState(); }},
        {"initializeApis", [&] { return dante.initializeApis(); }},
        {"negateGpioResetPin", [&] { return dante.negateGpioResetPin(); }},
        {"checkAliveWhileBooting", [&] { return dante.checkAliveWhileBooting(); }},
        {"checkAliveWhileAbnormalBoot", [&] { return dante.checkAliveWhileAbnormalBoot(); }},
        {"postChangeProcFromInitState", [&] { return dante.postChangeProcFromInitState(); }},
        {"postChangeProcFromWaitReboot", [&] { return dante.postChangeProcFromWaitReboot(); }},
        {"preChangeProcToNormal", [&] { return dante.preChangeProcToNormal(); }},
        {"checkAliveWhileNormal", [&] { return dante.checkAliveWhileNormal(); }},
        {"checkAliveWhileWaitForReboot", [&] { return dante.checkAliveWhileWaitForReboot(); }},
        {"checkFirmwareUpdate", [&] { return dante.checkFirmwareUpdate(); }},
        {"preChangeProcToSafeMode", [&] { return dante.preChangeProcToSafeMode(); }},
        {"checkDanteAPIService", [&] { return dante.checkDanteAPIService(); }},
        {"setReady", [&] { return dante.setReady(); }},
        {"setError", [&] { return dante.setError(); }},
        {"rebootDante", [&] { return dante.rebootDante(OrvaneDanteThread::RebootMethod()); }},
        {"onFactoryInitPinChanged", [&] { return dante.onFactoryInitPinChanged(true); }},
        {"checkMessageQueue", [&] { return dante.checkMessageQueue(); }},
        {"handleThreadMessage", [&] { return dante.handleThreadMessage(TMS::AbstractMessage()); }},
        {"sendReInitializeMessage", [&] { return dante.sendReInitializeMessage(); }},
        {"setV2iParameter", [&] { return dante.setV2iParameter(); }},
        {"checkAddressMatching", [&] { return dante.checkAddressMatching(); }},
        {"checkConflictAddress", [&] { return dante.checkConflictAddress(); }},
    };
    for (const auto& h : hooks) EXPECT_EQ(h.second(), 0) << h.first;
    // The two hooks with an output argument are checked apart from the table: the presets must
    // survive although the answer is 0.
    char name[8] = "keep";
    EXPECT_EQ(dante.getConMonUniqueName(name, sizeof name), 0);
    EXPECT_STREQ(name, "keep");
    unsigned int address = 0x0A000001u;
    EXPECT_EQ(dante.getNetworkAddress(address), 0);
    EXPECT_EQ(address, 0x0A000001u);
    EXPECT_FALSE(dante.isDanteAliveDead());
    EXPECT_EQ(dante.threadState(), OrvaneDanteThread::THREAD_STATE_INITIAL) << "no hook moves the state";
    // The value 4 has no enumerator; it shows that the state is stored unchecked.
    EXPECT_EQ(dante.changeThreadState((OrvaneDanteThread::ThreadState)4), 0);
    EXPECT_EQ((unsigned int)dante.threadState(), 4u);
    // Still the value from SetUp, so none of the direct calls reached the update service.
    EXPECT_EQ(danteStatus(), UPDATE_STATUS_INVALID);
}

}  // namespace
