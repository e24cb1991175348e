// The panel thread "HUI" under a root with recording neighbours: what it
// publishes as system information, how it spaces out sub-CPU reports, and
// the diagnostic answer it sends itself.
#include <stdio.h>

#include <filesystem>
#include <string>

#include "OrvaneCore/OrvaneFirmwareHolder.h"
#include "OrvaneHUI/OrvaneHUIThread.h"
#include "TMS/SystemThread.h"
#include "panel_fixture.h"

using namespace huitest;

namespace {

class PanelRoot : public TMS::SystemThread {
public:
    PanelRoot() : SystemThread(8) {
        for (const char* name : {"Diag", "DebugConsole", "MIDI", "DeviceControl"}) {
            m_Names.push_back(name);
            probes.emplace_back(new tmstest::RecordingThread(16));
        }
    }
    ~PanelRoot() override { (void)release(); }
    tmstest::RecordingThread& probe(const std::string& name) {
        for (size_t i = 0; i < m_Names.size(); ++i)
            if (m_Names[i] == name) return *probes[i];
        return *probes[0];
    }
    std::vector<std::unique_ptr<tmstest::RecordingThread>> probes;
    ORVANE::OrvaneHUIThread hui;

protected:
    kerr_t onInitialize(const TMS::MessageDataMap& a) override {
        const kerr_t r = SystemThread::onInitialize(a);
        EXPECT_EQ(ORVANE::registSystemInfo(*this), 0);
        for (size_t i = 0; i < probes.size(); ++i) {
            EXPECT_EQ(probes[i]->initializeAs(m_Names[i].c_str(), 1), 0);
            EXPECT_EQ(addThread(*probes[i]), 0);
        }
        EXPECT_EQ(hui.initialize("HUI", 0, 2, 20000, 20000, 100, 10, TMS::AbstractMessage::getNullDataMap()), 0);
        EXPECT_EQ(addThread(hui), 0);
        return r;
    }

private:
    std::vector<std::string> m_Names;
};

class PanelThreadTest : public PanelTest {
protected:
    void SetUp() override {
        // The thread system first: it starts the OS wrapper itself.
        m_System = new TMS::TMSystem();
        TMS::test_SetSendRetryPeriodMs(100);
        PanelTest::SetUp();
        // The threads start on the running clock; the test then moves it on.
        oswrap_test_Freeze1ms(0);
    }
    void TearDown() override {
        m_Root.reset();
        delete m_System;
        PanelTest::TearDown();
    }
    void startTree() {
        m_Root.reset(new PanelRoot());
        ASSERT_EQ(m_Root->initialize("System", 0, 0, 20000, 20000, 100, 10, TMS::AbstractMessage::getNullDataMap()),
                  0);
        ASSERT_TRUE(tmstest::waitFor([&] { return m_Root->getChildState() == TMS::SystemThread::CHILDREN_STARTED; }));
        ASSERT_EQ(m_Root->start(TMS::AbstractMessage::getNullDataMap()), 0);
        // From here only the test moves the clock.
        oswrap_test_Freeze1ms(1);
    }
    // The probe's copy of a system parameter, 0xFFFFFFFF while unset.
    unsigned int sys(const char* name) {
        tmstest::RecordingThread& p = m_Root->probe("MIDI");
        unsigned int v = 0xFFFFFFFF;
        p.runInThread([&] {
            KVariant value;
            if (p.getSysParam(value, name, 0) == 0 && value.isValid()) v = value.toUInt32();
        });
        return v;
    }
    ORVANE::OrvaneHUISubCPU& board() { return m_Root->hui.panelSystem().subCpu(); }
    // The held clock moved on, then the panel tick it made due, run by the
    // thread.
    bool advanceAndTick(unsigned int ms) {
        const unsigned int before = m_Root->hui.panelTickCount();
        oswrap_test_Advance1ms(ms);
        return tmstest::waitFor([&] { return m_Root->hui.panelTickCount() != before; }, 5000);
    }
    // Start-up steps of the held clock, each taken by the thread, until
    // "HUIState" reads 1. An answering board's answers come on the port's
    // reader thread: they are in before the first step, as on a console
    // whose board answers within it.
    bool runUntilReady(int steps, bool answers = true) {
        if (answers && !tmstest::waitFor([&] { return board().isConnected() && board().isApplicationStarted(); }, 15000))
            return false;
        for (int i = 0; i < steps && sys("HUIState") != 1; ++i)
            if (!advanceAndTick(ORVANE::OrvaneHUISystem::STARTUP_PERIOD_MS)) return false;
        // Published by the thread on the step's event, read by another.
        return tmstest::waitFor([&] { return sys("HUIState") == 1; }, 5000);
    }

    std::unique_ptr<PanelRoot> m_Root;

private:
    TMS::TMSystem* m_System = nullptr;
};

}  // namespace

TEST_F(PanelThreadTest, AnAnsweringBoardIsPublishedConnectedProperAndReady) {
    ASSERT_NO_FATAL_FAILURE(startTree());
    ASSERT_TRUE(runUntilReady(30));
    EXPECT_EQ(sys("PanelState/PNFD"), 2u);
    EXPECT_EQ(sys("PanelState/IsProper"), 1u);
}

TEST_F(PanelThreadTest, ASilentBoardIsPublishedMissingAndStillReady) {
    emulator.setSilent(true);
    ASSERT_NO_FATAL_FAILURE(startTree());
    ASSERT_TRUE(runUntilReady(40, false));
    EXPECT_EQ(sys("PanelState/PNFD"), 1u);
    EXPECT_EQ(sys("PanelState/IsProper"), 0u);
}

TEST_F(PanelThreadTest, APanelSystemThatCannotStartIsPublishedMissingAndReadyAtOnce) {
    (void)COMM::setCommPortDevice(0, "/nonexistent/panel");
    ASSERT_NO_FATAL_FAILURE(startTree());
    // The first panel tick publishes it. The tick's timer runs on the held
    // clock, which may have stopped less than one period after the timer
    // started: one period on, then the thread's real time to take it.
    oswrap_test_Advance1ms(ORVANE::OrvaneHUIThread::PANEL_PERIOD_MS);
    EXPECT_TRUE(tmstest::waitFor([&] { return sys("HUIState") == 1; }, 5000));
    EXPECT_EQ(sys("PanelState/PNFD"), 1u);
    EXPECT_EQ(sys("PanelState/IsProper"), 0u);
}

TEST_F(PanelThreadTest, TheProductTypeRequestIsAnsweredPassAtTheDiagnosticsThread) {
    ASSERT_NO_FATAL_FAILURE(startTree());
    TMS::AbstractMessage request;
    (void)request.initialize(TMS::MSG_TYPE_USER, 0x10000000);
    (void)request.addData("CommandName", "PRODUCT_TYPE");
    (void)request.addData("SequenceNo", 9u);
    ASSERT_EQ(m_Root->hui.sendMessage(request), 0);
    tmstest::RecordingThread& diag = m_Root->probe("Diag");
    ASSERT_TRUE(tmstest::waitFor([&] { return diag.messageCount() > 0; }, 5000));
    const TMS::AbstractMessage reply = diag.messages().front();
    EXPECT_EQ(reply.messageId(), 0x10000002u);
    EXPECT_STREQ(reply.data("CommandName").toString(), "PRODUCT_TYPE");
    EXPECT_EQ(reply.data("SequenceNo").toUInt32(), 9u);
    EXPECT_EQ(reply.data("Result").toUInt32(), 1u);
}

TEST_F(PanelThreadTest, SubCpuReportsAreTakenInAtMostEverySecondTick) {
    ASSERT_NO_FATAL_FAILURE(startTree());
    ASSERT_TRUE(runUntilReady(30));
    // Reports before every tick, three at a time: they count once per tick,
    // and a take-in is followed by a tick without one.
    const unsigned int before = m_Root->hui.takeInCount();
    // The thread takes its events before its timers, so the reports of a
    // step are in by the tick that follows them.
    for (int i = 0; i < 10; ++i) {
        for (int k = 0; k < 3; ++k) m_Root->hui.onReceivedSubCPUEvent();
        ASSERT_TRUE(advanceAndTick(ORVANE::OrvaneHUIThread::PANEL_PERIOD_MS)) << i;
    }
    EXPECT_EQ(m_Root->hui.takeInCount(), before + 5);
}

TEST_F(PanelThreadTest, AFirmwareUpdateIsRegisteredWithItsDenominator) {
    std::basic_string<unsigned char> image;
    for (int i = 0; i < 81; ++i) image.push_back((unsigned char)(i + 1));
    ORVANE::sealFirmwareImage(image);
    ASSERT_EQ(image.size(), 99u);
    const std::string folder = firmwareDir() + "/Panel";
    std::filesystem::create_directories(folder);
    const std::string file = folder + "/RV8PN_V120a.bin";
    FILE* f = fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(fwrite(image.data(), 1, image.size(), f), image.size());
    fclose(f);
    emulator.setProfile(0x93, 0);
    ASSERT_NO_FATAL_FAILURE(startTree());
    ASSERT_TRUE(runUntilReady(30));
    ORVANE::OrvaneUpdateAccessor* accessor = ORVANE::OrvaneUpdateAccessor::get(ORVANE::UPDATE_PNFDC);
    EXPECT_EQ(accessor->getUpdateInfo("Denominator").toUInt32(), 125u);
    EXPECT_EQ(accessor->getStatus(), ORVANE::UPDATE_STATUS_READY);
    EXPECT_EQ(sys("UpdateState/PNFDC"), 2u);
    (void)remove(file.c_str());
}
