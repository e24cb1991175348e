// The FPGA thread: its start, the parameter-change and recall dispatch by
// field and run mode, the run-mode changes, the timer's work by run mode,
// diagnosis requests and the reset input.
#include <gtest/gtest.h>

#include "DiagFramework/DiagFramework.h"
#include "MMS/MMSMutex.h"
#include "devctrl/MMSInstanceBroker.h"
#include "OrvaneDIO/OrvaneGPIOCollection.h"
#include "OrvaneDIO/tests/driver_call_recorder.h"
#include "fpga_thread_fixture.h"
#include "oswrap/oswrap.h"

namespace {

using namespace fpgatest;
using Calls = std::vector<std::string>;

// Field numbers that stand beside dctest::kMixing and dctest::kSetup as the first argument of
// write() and as keys of the table below.
const unsigned int kProcessing = 1, kDiagnostics = 16;
// Turns a field number into the name the recorded calls carry in their brackets. It is read with
// at(), which throws for a missing key, so a field added to the rows of a test needs an entry
// here.
const std::map<unsigned int, const char*> kFieldNames = {
    {dctest::kMixing, "Mixing"}, {kProcessing, "Processing"}, {dctest::kSetup, "Setup"}, {kDiagnostics, "Diagnostics"}};

// What the thread asks on the first change to normal operation, and again
// after an update.
const Calls kRecall = {
    "doRecalledPatchInput(Mixing)",        "doRecalledPatchStIn(Mixing)",
    "doRecalledPatchFxRtn(Mixing)",        "doRecalledPatchInsInInput(Mixing)",
    "doRecalledPatchInsInMix(Mixing)",     "doRecalledPatchInsInMatrix(Mixing)",
    "doRecalledPatchInsInStereo(Mixing)",  "doRecalledPatchOmniOut(Processing)",
    "doRecalledPatchDanteOut(Processing)", "doRecalledPatchUSBOut(Processing)",
    "doRecalledPhantom(Processing)",       "doRecalledGain(Processing)",
};

// Appends the parts in the order given. The expected lists are compared element by element, so the
// order of the parts is part of what a test demands.
Calls join(std::vector<Calls> parts) {
    Calls all;
    for (const Calls& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The full programming: 3 calls, the 12 of kRecall and 1 more, 16 in all. It is expected on the
// first change to normal operation and again on the way back from mode 3.
const Calls kStartUp = join({{"patch.initialize()", "doRecalledPatchRecOut(Setup)", "doConnectSetupMMS(Setup)"},
                             kRecall,
                             {"doConnectMMS(Calibration,ConsoleStatus)"}});

class FpgaThreadHooks : public FpgaThreadTest {
protected:
    // Undoes the Freeze1ms(1) of the timer check even when a failed assertion ended that test
    // early, and does so before the base class takes its threads down.
    void TearDown() override {
        oswrap_test_Freeze1ms(0);
        FpgaThreadTest::TearDown();
    }
    // The calls once the thread has done what was queued before.
    Calls settled() {
        // The empty job is a barrier: it runs behind the work queued earlier, so the record is
        // complete for that work when it is read.
        m_Fpga->runInThread([] {});
        // Taking also empties the record, so the next call returns just what was recorded since
        // this one.
        return calls().take();
    }
};

// Checks the start in two halves, before and after "ProductState" is published, then lets the
// timer run against a frozen clock.
TEST_F(FpgaThreadHooks, StartsItsObjectsAndTimerAndProgramsTheConsoleOnceTheProductIsSet) {
    startFpga(false);
    // A fatal assertion inside startFpga() leaves just that helper, so the test has to stop
    // itself.
    ASSERT_FALSE(HasFatalFailure());
    const Calls start = calls().take();
    // Guards start.begin() + 3 below, which would run past the end of a shorter list.
    ASSERT_GE(start.size(), 3u);
    // The routing waits for normal operation.
    EXPECT_EQ(Calls({"headAmp.initialize()", "diag.initialize()", "update.initialize()"}),
              Calls(start.begin(), start.begin() + 3));
    // Counted and not compared by place, which leaves their order among the other start calls
    // open.
    for (const char* call : {"checkUpdate()", "diag.setFacade(Diagnostics)", "diag.onChangeMMSStatus(1)"})
        EXPECT_EQ(1, std::count(start.begin(), start.end(), call)) << call;
    EXPECT_EQ(0, std::count(start.begin(), start.end(), "patch.initialize()"));
    // Running: the health rows say the clock is in sync until a tick says more.
    EXPECT_EQ(4, m_Spy.last(kRowMonDioSync));
    EXPECT_EQ(0, m_Spy.last(kRowFaultMaster));
    EXPECT_EQ(0, m_Spy.last(kRowFaultDio));
    // Its own facades, apart from the collection's.
    for (unsigned int i = 0; i < ORVANE::OrvaneFpgaThread::LOCAL_FACADE_NUM; ++i) EXPECT_NE(nullptr, m_Fpga->local(i));

    publish("ProductState", 1);
    // Waits for the last call of kStartUp. count() leaves the record as it is, so settled() can
    // still compare the whole sequence.
    ASSERT_TRUE(waitFor([&] { return calls().count("doConnectMMS(Calibration,ConsoleStatus)") == 1; }));
    EXPECT_EQ(kStartUp, settled());
    // The number stays 0, yet the change to normal operation passes through onChangeRunMode.
    EXPECT_EQ(1, m_log.count("[i] OrvaneFpgaThread::onChangeRunMode(0->0)\n"));

    // Timer 0 every 100 ms, its elapsed time to the head amps.
    oswrap_test_Freeze1ms(1);
    // Read before the pacing is lifted, so a tick that comes at once still counts as a new one.
    const int ticks = fabtest::RecordingHeadAmp::ticks;
    m_Fpga->paced = false;
    oswrap_test_Advance1ms(100);
    ASSERT_TRUE(waitFor([&] { return fabtest::RecordingHeadAmp::ticks > ticks; }));
    m_Fpga->paced = true;
    EXPECT_EQ(0u, fabtest::RecordingHeadAmp::lastTimer.load());
    // At least the period since the expiry before.
    EXPECT_GE(fabtest::RecordingHeadAmp::lastElapsed.load(), 100u);
}

// Walks one thread through the modes in a fixed order. What a return to mode 0 costs depends on
// the mode before it.
TEST_F(FpgaThreadHooks, RunModeChangesReprogramWhatTheLastModeLeftBehind) {
    startFpga();
    ASSERT_FALSE(HasFatalFailure());
    (void)calls().take();
    // The clock change under way is dropped by the update.
    m_Fpga->tick(6);
    // Six ticks are enough: the records are read on the fifth and the change is seen on the sixth.
    // The 1 here gives the check for 0 at the end its meaning.
    ASSERT_EQ(1, m_Fpga->lockState());
    (void)calls().take();
    // Each step starts from the mode the one before it left, so the rows can't be reordered alone.
    // Going back to 0 takes 1 call from mode 1, 13 from mode 2 (12 of kRecall and 1) and 16 from
    // mode 3.
    const struct {
        unsigned int mode;
        Calls calls;
    } steps[] = {
        {1, {}},
        {0, {"doConnectMMS(Calibration,ConsoleStatus)"}},
        {2, {}},
        {0, join({kRecall, {"doConnectMMS(Calibration,ConsoleStatus)"}})},
        {3, {"execUpdate()"}},
        {0, kStartUp},
    };
    unsigned int previous = 0;
    for (const auto& step : steps) {
        runMode(step.mode);
        EXPECT_EQ(step.calls, settled()) << previous << " -> " << step.mode;
        previous = step.mode;
    }
    EXPECT_EQ(0, m_Fpga->lockState());
    EXPECT_EQ(1, m_log.count("[i] OrvaneFpgaThread::onChangeRunMode(2->0)\n"));
}

// Each row writes one parameter in a given mode, runs the dispatch by hand and compares the calls
// that carry the written field.
TEST_F(FpgaThreadHooks, ParameterChangesReachThePatchAndTheHeadAmpsByFieldAndRunMode) {
    startFpga();
    ASSERT_FALSE(HasFatalFailure());
    const Calls inputs = {
        "doChangedPatchInput(Mixing,Mixing)",       "doChangedPatchStIn(Mixing,Mixing)",
        "doChangedPatchFxRtn(Mixing,Mixing)",       "doChangedPatchInsInInput(Mixing,Mixing)",
        "doChangedPatchInsInMix(Mixing,Mixing)",    "doChangedPatchInsInMatrix(Mixing,Mixing)",
        "doChangedPatchInsInStereo(Mixing,Mixing)",
    };
    // USB comes before Dante here, while kRecall has them the other way round. The comparison is
    // by place, so the two lists must not be brought into line.
    const Calls ports = {"doChangedPatchOmniOut(Processing,Processing)", "doChangedPatchUSBOut(Processing,Processing)",
                         "doChangedPatchDanteOut(Processing,Processing)"};
    const Calls processingAmps = {"doChangedPhantom(Processing,Processing)", "doChangedGain(Processing,Processing)"};
    const Calls diagnosisAmps = {"doChangedPhantom(Diagnostics,Diagnostics)",
                                 "doChangedGain(Diagnostics,Diagnostics)"};
    // The same gain path gives 5 calls in mode 0 (ports and head amps) and 3 in mode 2 (ports
    // alone), while the "Diagnostics" category gives none in mode 0 and 2 in mode 2. The second
    // write of a path carries another value than the first, so it is a change too.
    const struct {
        unsigned int mode, field;
        const char* path;
        std::vector<unsigned int> indices;
        KVariant value;
        Calls calls;
    } rows[] = {
        {0, dctest::kMixing, "InputChannel/Patch/Source", {2}, KVariant(5u), inputs},
        {0, kProcessing, "BuiltIn/InputPort/HeadAmp/Gain", {0, 3}, KVariant(1200), join({ports, processingAmps})},
        {0, dctest::kSetup, "PhantomMaster/On", {}, KVariant(1u),
         {"doChangedPatchRecOut(Setup,Setup)", "doChangedPhantomMaster(Setup,Setup,Processing)"}},
        {0, kDiagnostics, "Control/CurrentCategory", {}, KVariant(1u), {}},
        {2, kProcessing, "BuiltIn/InputPort/HeadAmp/Gain", {0, 3}, KVariant(1800), ports},
        {2, kDiagnostics, "Control/CurrentCategory", {}, KVariant(2u), diagnosisAmps},
    };
    for (const auto& row : rows) {
        if (row.mode != m_Fpga->runMode()) runMode(row.mode);
        // Comes after the mode change and before the write, so the row's own write is what the
        // dispatch finds marked.
        m_Fpga->clearMarks();
        (void)calls().take();
        write(row.field, row.path, row.value, row.indices);
        // The thread's own facades keep their marks apart.
        m_Fpga->clearCollectionMarks();
        m_Fpga->paramChanged();
        // A change of the mix also marks the scene edited in "Setup".
        const std::string own = std::string("(") + kFieldNames.at(row.field);
        // Keeps the calls whose first argument is the row's field. The opening bracket matters:
        // "(Processing" doesn't match "(Setup,Setup,Processing)", where the name comes third.
        Calls seen;
        for (const std::string& call : calls().take())
            if (call.find(own) != std::string::npos) seen.push_back(call);
        EXPECT_EQ(row.calls, seen) << "mode " << row.mode << " " << row.path;
    }
    // A recall in diagnosis recalls the patch and the mix's head amps.
    m_Fpga->recalled();
    // Relies on the last row having left the thread in mode 2. The result is the 12 calls of
    // kRecall without the connect call that a mode change adds.
    EXPECT_EQ(kRecall, calls().take());
}

// Three passes: a write that dispatches, a pass without a write that must stay silent, and another
// write that dispatches again.
TEST_F(FpgaThreadHooks, AChangeIsDispatchedOnceEvenWhenNoHandlerTakesItsMark) {
    startFpga();
    ASSERT_FALSE(HasFatalFailure());
    m_Fpga->clearMarks();
    // Device control marks the scene edited in "Setup" on its own thread, at
    // a time of its own: only the calls for the mix are this test's.
    const auto mixing = [&] {
        Calls seen;
        for (const std::string& call : calls().take())
            if (call.find("(Mixing") != std::string::npos) seen.push_back(call);
        return seen;
    };
    // The recording handlers read no marks, as no real handler reads those
    // of a parameter it does not program.
    write(dctest::kMixing, "InputChannel/Patch/Source", KVariant(7u), {3});
    m_Fpga->clearCollectionMarks();
    m_Fpga->paramChanged();
    EXPECT_FALSE(mixing().empty());
    // No write lies between this pass and the last, so a call here would mean that the first pass
    // left its mark standing.
    m_Fpga->paramChanged();
    EXPECT_EQ(Calls{}, mixing()) << "a change event with nothing new dispatches nothing";
    // Writes 8 where 7 stands, so the value really changes.
    write(dctest::kMixing, "InputChannel/Patch/Source", KVariant(8u), {3});
    m_Fpga->clearCollectionMarks();
    m_Fpga->paramChanged();
    EXPECT_FALSE(mixing().empty()) << "the next change is seen again";
}

// Swaps the process-wide broker for one that lacks a field, builds the thread's facades from it,
// and puts everything back in reverse order.
TEST_F(FpgaThreadHooks, AFieldItCannotWatchFailsTheBuildAndTheOthersAreStillWatched) {
    startFpga();
    ASSERT_FALSE(HasFatalFailure());
    DeviceControl::MMSInstanceBroker* store = ORVANE::getMMSInstanceBroker();
    ASSERT_NE(nullptr, store);
    // The other threads take their facades on the store's start, each in its
    // own time: one still to do so would take them from the broker below.
    std::vector<dctest::Probe*> others = {m_Gui.get(), m_Sync.get()};
    for (auto& extra : m_Extra) others.push_back(extra.get());
    for (dctest::Probe* other : others)
        if (other != nullptr) ASSERT_TRUE(gotFacades(*other));
    // A broker without "Calibration".
    DeviceControl::MMSMutex mutex;
    DeviceControl::MMSInstanceBroker partial;
    ASSERT_EQ(0, partial.initialize(mutex, nullptr));
    const char* const names[] = {"Mixing", "Processing", "Setup", "Diagnostics", "ConsoleStatus"};
    // Each getField() here is matched by a releaseField() in the loop near the end, so a name must
    // stay in the one list both loops use.
    for (const char* name : names) {
        MMS::IField* field = nullptr;
        ASSERT_EQ(0, store->getField(&field, name)) << name;
        ASSERT_EQ(0, partial.registerMmsInstance(field, name, DeviceControl::MMSInstanceBroker::PERMISSION_ALL, 0));
    }
    // The facades in hand came from the real store and are given back while it is still installed.
    ASSERT_EQ(0, m_Fpga->releaseLocal());
    (void)ORVANE::setMMSInstanceBroker(&partial);
    EXPECT_EQ((kerr_t)0x80000000, m_Fpga->buildLocal());
    // The failure is not allowed to cut the build short: every slot but LOCAL_CALIBRATION must
    // hold a facade although the build as a whole reported an error.
    for (unsigned int i = 0; i < ORVANE::OrvaneFpgaThread::LOCAL_FACADE_NUM; ++i)
        EXPECT_EQ(i != ORVANE::OrvaneFpgaThread::LOCAL_CALIBRATION, m_Fpga->local(i) != nullptr) << i;
    // The facades taken from the partial broker go back before it is replaced, since it is a local
    // object that ends with this test.
    EXPECT_EQ(0, m_Fpga->releaseLocal());
    (void)ORVANE::setMMSInstanceBroker(store);
    for (const char* name : names) {
        MMS::IField* field = nullptr;
        EXPECT_EQ(0, partial.unregisterMmsInstance(&field, name)) << name;
        EXPECT_EQ(0, store->releaseField(&field, name)) << name;
    }
    // With the store back, the same call succeeds and leaves the thread with its full set for the
    // teardown.
    EXPECT_EQ(0, m_Fpga->buildLocal());
    EXPECT_NE(nullptr, m_Fpga->local(ORVANE::OrvaneFpgaThread::LOCAL_CALIBRATION));
}

TEST_F(FpgaThreadHooks, TheTimerTicksTheHeadAmpsOrTheSelfTestAndPausesTheClockInDiagnosis) {
    startFpga();
    ASSERT_FALSE(HasFatalFailure());
    runMode(2);
    // The counters are static and carry over from earlier tests, so the checks below compare
    // against these starting values.
    const int amps = fabtest::RecordingHeadAmp::ticks, tests = fabtest::RecordingDiag::ticks,
              cycles = fabtest::RecordingDiag::cycles;
    // Ten ticks are more than the six that bring the lock state to 1 in normal operation, so a
    // state of 0 shows that the clock work stood still.
    m_Fpga->tick(10);
    EXPECT_EQ(amps, fabtest::RecordingHeadAmp::ticks.load());
    EXPECT_EQ(tests + 10, fabtest::RecordingDiag::ticks.load());
    EXPECT_EQ(cycles + 10, fabtest::RecordingDiag::cycles.load());
    EXPECT_EQ(0, m_Fpga->lockState()) << "the clock change waits";

    runMode(0);
    m_Fpga->tick(6);
    EXPECT_EQ(amps + 6, fabtest::RecordingHeadAmp::ticks.load());
    EXPECT_EQ(tests + 10, fabtest::RecordingDiag::ticks.load());
    // 10 ticks in diagnosis and 6 in normal operation: the cycle count grows in both modes, the
    // self-test ticks in the first alone.
    EXPECT_EQ(cycles + 16, fabtest::RecordingDiag::cycles.load());
    EXPECT_EQ(1, m_Fpga->lockState()) << "the records read on the fifth tick, the change seen on the sixth";
}

// --------------------------------------------------------------- diagnosis

void sendDiag(dctest::Probe& from, unsigned int id, const char* command, unsigned int sequence) {
    // Builds and sends the message on the sender's own thread. The lambda captures by reference,
    // so runInThread() must not come back before it has run.
    from.runInThread([&] {
        TMS::AbstractMessage m;
        // A failed assertion leaves the lambda and not the test, which then goes on to its own
        // checks.
        ASSERT_EQ(0, m.initialize(TMS::MSG_TYPE_USER, id));
        (void)m.addData("CommandName", command);
        (void)m.addData("SequenceNo", sequence);
        ASSERT_EQ(0, m.sendWithWaiting("FPGA"));
    });
}

TEST_F(FpgaThreadHooks, DiagnosisRequestsGoToTheSelfTest) {
    startFpga();
    ASSERT_FALSE(HasFatalFailure());
    (void)calls().take();
    sendDiag(probe("RecPlay"), DiagFramework::DIAG_MSG_REQUEST, "FPGA_COMM", 3);
    sendDiag(probe("RecPlay"), DiagFramework::DIAG_MSG_RESULT, "FPGA_COMM", 3);
    // The name "FPGA_COMM" reaches the self-test as number 19. The request passes its sequence
    // number 3 along, the result call has none.
    EXPECT_EQ(Calls({"diagExec(19,3)", "diagResult(19)"}), settled());
}

TEST_F(FpgaThreadHooks, ADiagnosisRequestWithoutTheSelfTestIsAnsweredFail) {
    // Set before the start, because the thread's objects are made there.
    m_Factory->without = {"diag"};
    startFpga();
    ASSERT_FALSE(HasFatalFailure());
    sendDiag(probe("RecPlay"), DiagFramework::DIAG_MSG_REQUEST, "FPGA_COMM", 7);
    TMS::AbstractMessage reply;
    // The answer is awaited at "Diag", although "RecPlay" sent the request.
    ASSERT_TRUE(probe("Diag").waitMessage("FPGA_COMM", &reply));
    EXPECT_EQ((unsigned int)DiagFramework::DIAG_MSG_RESULT, reply.messageId());
    EXPECT_EQ(DiagFramework::DIAG_RESULT_FAIL, reply.data("Result").toInt32());
    // The sequence number comes back unchanged, which ties the answer to its request.
    EXPECT_EQ(7u, reply.data("SequenceNo").toUInt32());
}

// ------------------------------------------------------------- reset input

TEST_F(FpgaThreadHooks, ALowResetInputRebootsOutsideDiagnosisAndUpdate) {
    ORVANE::OrvaneGPIOPort port(23);
    ORVANE::OrvaneGPIOCollection* gpio = ORVANE::OrvaneGPIOCollection::getInstance();
    // The port joins the collection before the thread starts, so the thread finds it when it signs
    // on as observer.
    ASSERT_EQ(0, gpio->addGPIOPort(23, &port));
    diotest::DriverCallRecorder drivers;
    startFpga();
    ASSERT_FALSE(HasFatalFailure());
    auto rebooted = [&](int ms) {
        return waitFor(
            [&] {
                // take() empties the record on each poll, so a reboot is reported once and can't
                // count for the next row.
                for (const std::string& call : drivers.take())
                    if (call == "rebootSystem 0") return true;
                return false;
            },
            ms);
    };
    // Each of the first four rows breaks one condition: level, port, mode 2, mode 3. The last
    // meets them all and leaves mode 0 for the check after the loop.
    const struct {
        unsigned int mode, port;
        bool level, reboots;
    } rows[] = {
        {0, 23, true, false}, {0, 22, false, false}, {2, 23, false, false}, {3, 23, false, false}, {0, 23, false, true},
    };
    for (const auto& row : rows) {
        runMode(row.mode);
        EXPECT_EQ(0, m_Fpga->wakeup(row.port, row.level));
        // A row without a reboot has to sit out its whole wait, hence 300 ms. The 10000 ms are a
        // ceiling, as the wait ends once the reboot is seen.
        EXPECT_EQ(row.reboots, rebooted(row.reboots ? 10000 : 300))
            << "mode " << row.mode << " port " << row.port << " level " << row.level;
    }
    // The port itself tells the thread.
    ASSERT_EQ(0, port.onChanged());
    EXPECT_TRUE(rebooted(10000));

    m_Fpga->giveBack();
    stop();
    EXPECT_EQ((kerr_t)0x80000000, gpio->delInputObserver(23, m_Fpga.get())) << "the thread is no observer any more";
    // The collection was given the address of a local port, so the port must leave it before the
    // test returns.
    EXPECT_EQ(0, gpio->delGPIOPort(23));
}

}  // namespace
