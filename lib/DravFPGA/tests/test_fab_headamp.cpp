// The head amps over scripted facades: the timed phantom switch-on with
// 100 ms ticks, gains held during it, the master switch, the converter
// boards and the calibration trims.
#include <map>

#include "DravFPGA/fabHeadAmp.h"
#include "TMS/tests/tms_test_util.h"
#include "WMSG/WarningManager.h"
#include "fpga_test_util.h"
#include "scripted_facade.h"

using fpgatest::FpgaTest;
using fpgatest::ScriptedFacade;
using ORVANE::fabHeadAmp;

namespace {

typedef std::vector<std::string> Writes;
const char kPhantom[] = "BuiltIn/InputPort/HeadAmp/48V";
const char kGain[] = "BuiltIn/InputPort/HeadAmp/Gain";

// Head amps with the master switch on and 16 inputs at phantom off and gain 0. Tests change a
// scripted parameter, call the handler as the store would, and compare bus writes against ticks of
// 100 ms.
class FabHeadAmpTest : public FpgaTest {
protected:
    void SetUp() override {
        FpgaTest::SetUp();
        amp.reset(new fabHeadAmp());
        ASSERT_EQ(amp->initialize(), 0);
        // Must be there before the connect on the next line, which takes over the state of the
        // master switch.
        setup.set("PhantomMaster/On", {0, 0}, KVariant(1u));
        ASSERT_EQ(amp->doConnectSetupMMS(&setup), 0);
        // A recall reads the values of all 16 inputs, so each needs one.
        for (unsigned int i = 0; i < 16; ++i) {
            processing.set(kPhantom, {0, i, 0, 0}, KVariant(0u));
            processing.set(kGain, {0, i, 0, 0}, KVariant(0));
        }
        (void)bus.take();
    }
    void TearDown() override {
        // amp is declared before the facades and would otherwise be destroyed after them;
        // resetting it here ends it while they still exist.
        amp.reset();
        FpgaTest::TearDown();
    }
    // A changed parameter of an input, then its handler.
    void phantom(unsigned int input, bool on) {
        // The value is stored before the change is flagged, since the handler reads it when it
        // runs.
        processing.set(kPhantom, {0, input, 0, 0}, KVariant(on ? 1u : 0u));
        processing.change(kPhantom, {{0, input, 0, 0}});
        ASSERT_EQ(amp->doChangedPhantom(&processing, "Current"), 0);
    }
    void gain(unsigned int input, int value) {
        // Gains are in hundredths of a dB, and the hardware code is the whole dB: 2000 becomes
        // code 20, 0x0014.
        processing.set(kGain, {0, input, 0, 0}, KVariant(value));
        processing.change(kGain, {{0, input, 0, 0}});
        ASSERT_EQ(amp->doChangedGain(&processing, "Current"), 0);
    }
    // Ticks of 100 ms; the writes of each tick that wrote.
    std::map<int, Writes> tick(int count) {
        std::map<int, Writes> out;
        for (int t = 1; t <= count; ++t) {
            // Runs on over several calls, so the keys of the map count from the start of the test,
            // not of this call.
            ++m_Ticks;
            EXPECT_EQ(amp->onTimer(0, 100), 0);
            Writes w = bus.take();
            // Quiet ticks get no entry, so comparing the map also proves that nothing was written
            // in between.
            if (!w.empty()) out[m_Ticks] = w;
        }
        return out;
    }

    std::unique_ptr<fabHeadAmp> amp;
    ScriptedFacade setup, processing, calibration, status;
    tmstest::LogCapture log;
    int m_Ticks = 0;
};

// Switching on runs as a timed sequence per input: trim and gain to 0 at once, then the supply,
// the gain 1000 ms after it and the level 3500 ms after it. Input 9 gets its supply three ticks
// after input 1 and keeps that distance: 1, 11, 36 against 4, 14, 39.
TEST_F(FabHeadAmpTest, PhantomOnMutesFirstAndBringsGainAndLevelBackLater) {
    gain(1, 2000);
    gain(9, 3000);
    EXPECT_EQ(bus.take(), (Writes{"0x0102=0x0014", "0x0112=0x001e"}));
    phantom(1, true);
    phantom(9, true);
    EXPECT_EQ(bus.take(), (Writes{"0x0242=0x0000", "0x0102=0x0000", "0x0252=0x0000", "0x0112=0x0000"}))
        << "trim muted and gain code 0 at once";
    // The supplies share one register, so tick 4 must keep input 1 on: 0x0202 is bits 1 and 9.
    const std::map<int, Writes> expected = {
        {1, {"0x0140=0x0002"}},   // input 1: the first tick
        {4, {"0x0140=0x0202"}},   // input 9: the fourth
        {11, {"0x0102=0x0014"}},  // gains 1000 ms after the supply
        {14, {"0x0112=0x001e"}},
        {36, {"0x0242=0x4000"}},  // levels 3500 ms after the supply
        {39, {"0x0252=0x4000"}},
    };
    // Six ticks beyond the last step, to show that the sequences really end.
    EXPECT_EQ(tick(45), expected);
    EXPECT_EQ(amp->test_Timer(1), fabHeadAmp::kTimerIdle);
    EXPECT_EQ(amp->test_Timer(9), fabHeadAmp::kTimerIdle);
    EXPECT_EQ(amp->onTimer(1, 100), 0);
    EXPECT_TRUE(bus.take().empty()) << "only timer 0";
}

// Until the gain step has passed, a new gain is only stored and the step picks up the latest
// value. After that step a change goes straight to the hardware, even though the level is still
// muted.
TEST_F(FabHeadAmpTest, AGainChangeInTheFirstSecondWaitsForItsStep) {
    phantom(1, true);
    (void)bus.take();
    EXPECT_EQ(tick(5).size(), 1u);
    gain(1, 4550);
    EXPECT_TRUE(bus.take().empty()) << "held";
    // 4550 is cut to 45, 0x002d; the fraction is dropped, not rounded.
    EXPECT_EQ(tick(6), (std::map<int, Writes>{{11, {"0x0102=0x002d"}}})) << "code 45 at the 1000 ms step";
    gain(1, 2099);
    EXPECT_EQ(bus.take(), Writes{"0x0102=0x0014"}) << "after the step at once, truncated";
    gain(1, -300);
    EXPECT_TRUE(bus.take().empty()) << "a negative code is refused";
    gain(16, 1000);
    EXPECT_TRUE(bus.take().empty());
    processing.set(kGain, {0, 1, 0, 0}, KVariant(2000));
    processing.set(kGain, {0, 3, 0, 0}, KVariant(6400));
    EXPECT_EQ(amp->doRecalledGain(&processing), 0);
    const Writes recalled = bus.take();
    // Input 1 is past its gain step by now, so the recall writes it too. Entry 3 is input 3 with
    // 6400, code 64.
    EXPECT_EQ(recalled.size(), 16u) << "every input's gain, input 1 included";
    EXPECT_EQ(recalled.at(3), "0x0106=0x0040");
}

// With the master off a phantom change is dropped without starting anything. When the master comes
// on, the inputs are read anew and those switched on start their sequences.
TEST_F(FabHeadAmpTest, TheMasterSwitchGatesEveryInput) {
    setup.set("PhantomMaster/On", {0, 0}, KVariant(0u));
    ASSERT_EQ(amp->doConnectSetupMMS(&setup), 0);
    phantom(3, true);
    phantom(12, true);
    EXPECT_TRUE(bus.take().empty()) << "master off: ignored";
    EXPECT_TRUE(tick(10).empty());

    setup.set("PhantomMaster/On", {0, 0}, KVariant(1u));
    EXPECT_EQ(amp->doChangedPhantomMaster(&setup, "Current", &processing), 0);
    EXPECT_TRUE(bus.take().empty()) << "not reported changed: nothing read";
    setup.changedFlags.insert("PhantomMaster/On");
    EXPECT_EQ(amp->doChangedPhantomMaster(&setup, "Current", &processing), 0);
    EXPECT_EQ(setup.reads.back(), "PhantomMaster/On|0|0@Current");
    EXPECT_EQ(bus.take(), (Writes{"0x0246=0x0000", "0x0106=0x0000", "0x0258=0x0000", "0x0118=0x0000"}));
    EXPECT_EQ(amp->test_Timer(3), 0);
    // Input 3 starts at 0 and input 12 below zero; the negative part is its wait before the
    // supply.
    EXPECT_EQ(amp->test_Timer(12), -200);
    // A recall while the sequences run starts none again.
    EXPECT_EQ(amp->doRecalledPhantom(&processing), 0);
    EXPECT_TRUE(bus.take().empty());
    // Ten ticks ran earlier in this test, so the fourth tick from here has key 14. 0x1008 is bit 3
    // and bit 12.
    EXPECT_EQ(tick(4).at(14), Writes{"0x0140=0x1008"}) << "the fourth tick after the master";
}

TEST_F(FabHeadAmpTest, SwitchingOffBeforeTheSupplyEndsTheSequence) {
    gain(0, 1000);
    gain(9, 2500);
    (void)bus.take();
    phantom(0, true);
    phantom(9, true);
    (void)bus.take();
    phantom(0, false);  // before the first tick
    // Switching off undoes the start at once and in this order: supply off, gain back (1000 is
    // code 10), level back to unity.
    EXPECT_EQ(bus.take(), (Writes{"0x0140=0x0000", "0x0100=0x000a", "0x0240=0x4000"}));
    EXPECT_TRUE(tick(2).empty());
    phantom(9, false);  // still waiting
    EXPECT_EQ(bus.take(), (Writes{"0x0140=0x0000", "0x0112=0x0019", "0x0252=0x4000"}));
    // Longer than a full sequence, so a supply switched on by a forgotten timer would be caught.
    EXPECT_TRUE(tick(40).empty()) << "no supply comes on later";
    EXPECT_EQ(amp->test_Timer(0), fabHeadAmp::kTimerIdle);
    EXPECT_EQ(amp->test_Timer(9), fabHeadAmp::kTimerIdle);
    // Off once the gain is back: only the level is put back.
    phantom(2, true);
    (void)tick(12);
    (void)bus.take();
    phantom(2, false);
    // The gain returned before the switch-off, so no write to 0x0104 is expected; the level was
    // still muted and is released now.
    EXPECT_EQ(bus.take(), (Writes{"0x0140=0x0000", "0x0244=0x4000"}));
}

// Adds what doConnectMMS() needs: a warning manager with one message, and calibration values of
// which output 3 and input 0 differ from neutral.
class HeadAmpConnectTest : public FabHeadAmpTest {
protected:
    void SetUp() override {
        FabHeadAmpTest::SetUp();
        // Created before the manager is initialised and destroyed after it is finalised in
        // TearDown.
        m_System.reset(new TMS::TMSystem());  // the manager's semaphore
        ASSERT_EQ(m_Table.initialize("en", m_Rows, 1), 0);
        ASSERT_EQ(WMSG::WarningManager::getInstance()->initialize(&m_Table), 0);
        for (unsigned int i = 0; i < 8; ++i) {
            calibration.set("PortTrim/OmniOut/Phase", {0, i, 0}, KVariant(i == 2 ? 1u : 0u));
            calibration.set("PortTrim/OmniOut/Trim", {0, i, 0}, KVariant(i == 2 ? -100 : 0));
        }
        // The other 15 inputs have no stored trim, which the connect test relies on.
        calibration.set("PortTrim/InputPort/Trim", {0, 0, 0}, KVariant(100));
    }
    void TearDown() override {
        (void)WMSG::WarningManager::getInstance()->finalize();
        m_System.reset();
        FabHeadAmpTest::TearDown();
    }
    bool warned() {
        unsigned int level = 0, time = 0;
        char text[128];
        // A return of 0 means that the message was found, that is, the warning is active.
        return WMSG::WarningManager::getInstance()->getMessage(level, time, text, sizeof text,
                                                               "WMID_AIO_TYPE_ERROR") == 0;
    }

    const WMSG::WarningMessage m_Rows[1] = {
        {"WMID_AIO_TYPE_ERROR", 4, 0, 30, 0, 0, nullptr, "Local I/O Error! -  Audio is muted."}};
    WMSG::WarningMessageTableStatic m_Table;
    std::unique_ptr<TMS::TMSystem> m_System;
};

TEST_F(HeadAmpConnectTest, AFailedIdentificationWarnsAndWritesNoTrim) {
    // A failed end with type 1 on top and 2 at the bottom. The types are still published and
    // logged, but the connect stops before the trims, and the analogue mute stays on.
    FAB_BUS::readAnswers().addaType = 0x2000 | (1u << 3) | (2u << 6);
    EXPECT_EQ(amp->doConnectMMS(&calibration, &status), (kerr_t)0x80000000);
    EXPECT_TRUE(warned());
    EXPECT_TRUE(bus.take().empty());
    EXPECT_EQ(status.writes, (Writes{"AIO/Sheet/Type|0|0|0=1", "AIO/Sheet/Type|0|1|0=2"}));
    EXPECT_EQ(log.texts(), std::vector<std::string>{"[i] AIO Sheet Top:Cirrus Bottom:TI\n"});
}

TEST_F(HeadAmpConnectTest, TheCalibrationTrimsAreWritten) {
    FAB_BUS::readAnswers().addaType = 0x4000 | (3u << 3);  // an unknown top sheet counts as AKM
    EXPECT_EQ(amp->doConnectMMS(&calibration, &status), 0);
    EXPECT_FALSE(warned());
    EXPECT_EQ(status.writes, (Writes{"AIO/Sheet/Type|0|0|0=0", "AIO/Sheet/Type|0|1|0=0"}));
    EXPECT_EQ(log.texts(), std::vector<std::string>{"[i] AIO Sheet Top:AKM Bottom:AKM\n"});
    // Index 0 is +1 dB, 0x47cf. The order of the list matters: input and Dante trims are written
    // before the analogue mute is released, the omni and phones levels after it.
    Writes expected = {"0x0240=0x47cf"};  // only input 0 has a stored trim
    for (unsigned int i = 0; i < 16; ++i) {
        char w[32];
        snprintf(w, sizeof w, "0x%04x=0x4000", 0x0200 + 2 * i);
        expected.push_back(w);
    }
    expected.push_back("0x0004=0x0000");  // analogue mute off
    for (unsigned int i = 0; i < 8; ++i) {
        char w[32];
        // -1 dB is 0x390a, and the phase inversion negates it: 0x10000 - 0x390a = 0xc6f6.
        snprintf(w, sizeof w, "0x%04x=0x%04x", 0x0220 + 2 * i, i == 2 ? 0xc6f6 : 0x4000);  // output 3 -1 dB inverted
        expected.push_back(w);
    }
    expected.push_back("0x0230=0x4000");
    expected.push_back("0x0232=0x4000");
    EXPECT_EQ(bus.take(), expected);

    // The trim is held while a switch-on runs and applied at its end.
    phantom(0, true);
    (void)bus.take();
    calibration.set("PortTrim/InputPort/Trim", {0, 0, 0}, KVariant(-100));
    (void)amp->doConnectMMS(&calibration, &status);
    // On a connect without a running sequence the trim of input 0 comes first, as above; a Dante
    // trim at the front shows that it was left out.
    EXPECT_EQ(bus.take().front(), "0x0200=0x4000") << "no input trim written during the sequence";
    // Tick 36 is the level step of the sequence, which uses the new -1 dB instead of the value
    // from before the switch-on.
    EXPECT_EQ(tick(40).at(36), Writes{"0x0240=0x390a"});

    EXPECT_EQ(amp->doConnectMMS(nullptr, &status), (kerr_t)0x80000000);
    EXPECT_EQ(amp->checkAIOSheet(nullptr), (kerr_t)0x80000000);
}

}  // namespace
