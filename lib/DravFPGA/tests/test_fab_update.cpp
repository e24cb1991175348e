// The FPGA update against image files in a temporary firmware folder, with
// the configuration lines as test ports, the waits recorded and the update
// machinery of a small thread tree.
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "DravFPGA/fabUpdate.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneUpdateAccessor.h"
#include "OrvaneCore/tests/services_fixture.h"
#include "OrvaneDIO/OrvaneGPIOCollection.h"
#include "fpga_diag_util.h"

using namespace ORVANE;

namespace {

// A configuration line: a level, a log of the levels written, and a done
// line that rises at a given read.
class UpdateLine : public IGPIOPort {
public:
    // The port is polled through a const method, so the counter is mutable. With riseAtRead = 3
    // the first two reads give low and the third and later ones give high.
    kerr_t getValue(bool& level) const override {
        ++reads;
        level = riseAtRead != 0 && reads >= riseAtRead;
        return 0;
    }
    kerr_t setValue(bool level) override {
        written.push_back(level);
        return 0;
    }
    kerr_t getDirection(bool& direction) const override {
        direction = true;
        return 0;
    }
    kerr_t setDirection(bool) override { return 0; }
    mutable unsigned reads = 0;
    // 0 keeps the line low for good, which is what the timeout test relies on.
    unsigned riseAtRead = 0;
    // Holds the levels in the order written, so a test can check the shape of a pulse and not just
    // the final level.
    std::vector<bool> written;
};

// Gives each test its own firmware folder, fake configuration lines and a running thread tree. The
// lines are members registered by address, so TearDown() has to take them out of the collection
// before the fixture is destroyed.
class FabUpdateTest : public servicestest::ServicesTest {
protected:
    void SetUp() override {
        servicestest::ServicesTest::SetUp();
        FAB_BUS::resetReadAnswers();
        fabCtrl::test_Reset();
        (void)OrvaneProductInfo::getInstance()->initialize();
        // mkdtemp() replaces the X characters in place, so the pattern must be a writable array
        // and not a string literal.
        char pattern[] = "/tmp/fabupdate-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Root = pattern;
        std::filesystem::create_directories(m_Root + "/FPGA");
        OrvaneProductInfo::getInstance()->test_SetFirmwarePath(m_Root);
        ASSERT_EQ(OrvaneGPIOCollection::getInstance()->addGPIOPort(fabUpdate::kConfigStartPort, &start), 0);
        ASSERT_EQ(OrvaneGPIOCollection::getInstance()->addGPIOPort(fabUpdate::kConfigDonePort, &done), 0);
        ASSERT_EQ(initializeOrvaneUpdate(), 0);
        startTree({"Worker", "GUIBridge"});
    }
    void TearDown() override {
        servicestest::ServicesTest::TearDown();
        (void)finalizeOrvaneUpdate();
        (void)OrvaneGPIOCollection::getInstance()->delGPIOPort(fabUpdate::kConfigStartPort);
        (void)OrvaneGPIOCollection::getInstance()->delGPIOPort(fabUpdate::kConfigDonePort);
        // With an error code remove_all() reports a failure instead of throwing out of the
        // teardown.
        std::error_code ec;
        std::filesystem::remove_all(m_Root, ec);
        OrvaneProductInfo::getInstance()->test_SetFirmwarePath("");
        FAB_BUS::resetReadAnswers();
        fabCtrl::test_Reset();
    }
    // Only the name and the size differ between the tests; the content is one repeated byte.
    void image(const char* name, size_t size) {
        std::ofstream(m_Root + "/FPGA/" + name, std::ios::binary) << std::string(size, '\x5a');
    }
    tmstest::RecordingThread& worker() { return probe("Worker"); }
    OrvaneUpdateAccessor& fpga() { return *OrvaneUpdateAccessor::get(UPDATE_FPGA); }

    fpgatest::RegisterCapture bus;
    fpgatest::WaitRecorder waits;
    UpdateLine start, done;
    std::string m_Root;
};

// The 021d in the file name corresponds to the running V0.21d, so checkUpdate() settles on state 1
// and execUpdate() returns 0 without doing any work.
TEST_F(FabUpdateTest, SameVersionRegistersNoUpdateAndEndsNone) {
    image("fab_V021d.bin", 1000);
    fabUpdate update;
    worker().runInThread([&] { EXPECT_EQ(update.checkUpdate(), 0); });
    EXPECT_STREQ(update.currentVersion(), "V0.21d");
    EXPECT_TRUE(tmstest::waitFor([&] { return sys(worker(), "UpdateState/FPGA") == 1; }))
        << "registered as nothing to do";
    worker().runInThread([&] { EXPECT_EQ(update.execUpdate(), 0); });
    EXPECT_EQ(fpga().getStatus(), UPDATE_STATUS_NONE);
    // No level written and no wait recorded shows that the configuration lines were left alone.
    EXPECT_TRUE(start.written.empty());
    EXPECT_TRUE(waits.waits.empty());
}

// A differing version gives state 2, and the 1000 bytes of the image come back as the denominator
// of the progress.
TEST_F(FabUpdateTest, AnotherVersionIsPendingWithItsSize) {
    image("fab_V030a.bin", 1000);
    fabUpdate update;
    worker().runInThread([&] { EXPECT_EQ(update.checkUpdate(), 0); });
    ASSERT_TRUE(tmstest::waitFor([&] { return sys(worker(), "UpdateState/FPGA") == 2; }));
    EXPECT_EQ(fpga().getUpdateInfo("Denominator").toUInt32(), 1000u);
    EXPECT_EQ(fpga().getUpdateInfo("Denominator").getType(), 1);
}

// Reads one and two find the line low and are each followed by a wait of 1000; the third finds it
// high. That makes three reads but only two waits.
TEST_F(FabUpdateTest, UpdateEndsSuccessOnlyOnceTheDoneLineRose) {
    image("fab_V030a.bin", 1000);
    done.riseAtRead = 3;
    setSys(worker(), "RunMode", 3);  // update mode: the statuses are announced
    fabUpdate update;
    worker().runInThread([&] { EXPECT_EQ(update.execUpdate(), 0); });
    EXPECT_EQ(fpga().getStatus(), UPDATE_STATUS_END_SUCCESS);
    ASSERT_TRUE(tmstest::waitFor([&] { return named(probe("GUIBridge"), "Status").size() >= 4; }));
    std::vector<std::string> statuses;
    // toString() may give null, from which a std::string must not be built, so such a status is
    // stored as an empty text.
    for (const TMS::AbstractMessage& m : named(probe("GUIBridge"), "Status"))
        statuses.push_back(m.data("Current").toString() ? m.data("Current").toString() : "");
    EXPECT_EQ(statuses, (std::vector<std::string>{"WaitReady", "Ready", "Updating", "EndSuccess"}));
    // The start line goes low and then high exactly once.
    EXPECT_EQ(start.written, (std::vector<bool>{false, true}));
    EXPECT_EQ(done.reads, 3u);
    EXPECT_EQ(waits.waits, (std::vector<unsigned>{1000, 1000}));
    EXPECT_EQ(m_log.count("[i] FAB Update Start(V0.21d -> V0.30)\n"), 1);
    EXPECT_EQ(m_log.count("[i] FAB Update FPGA wait config(0)\n"), 2);
    EXPECT_EQ(m_log.count("[i] FAB Update FPGA wait config(1)\n"), 1);
    EXPECT_EQ(m_log.count("[i] FAB Update Finish(err=00000000) NewVer=V0.21d\n"), 1);
    unsigned numerator = 0, denominator = 0;
    EXPECT_EQ(fpga().getProgress(numerator, denominator), 0);
    EXPECT_EQ(numerator, 100u);
    EXPECT_EQ(denominator, 100u);
}

// riseAtRead stays 0, so ten reads with a wait of 1000 after each add up to the 10000 checked
// below.
TEST_F(FabUpdateTest, ADoneLineThatNeverRisesEndsFailAfterTenSeconds) {
    image("fab_V030a.bin", 1000);
    bool blocked = true;
    // Runs inside the update, at the first wait only. The first take() discards what the update
    // itself has written, so the second sees nothing but the writes of the other object.
    waits.onWait = [&](unsigned) {
        if (waits.waits.size() != 1) return;
        // Another user's control object during the update writes nothing.
        (void)bus.take();
        { fabCtrl other; }
        blocked = bus.take().empty();
    };
    fabUpdate update;
    worker().runInThread([&] { EXPECT_EQ(update.execUpdate(), 0); });
    EXPECT_TRUE(blocked);
    EXPECT_EQ(fpga().getStatus(), UPDATE_STATUS_END_FAIL);
    EXPECT_EQ(done.reads, 10u);
    EXPECT_EQ(waits.waits.size(), 10u);
    EXPECT_EQ(waits.total(), 10000u);
    EXPECT_EQ(m_log.count("[i] FAB Update FPGA wait config(0)\n"), 10);
    EXPECT_EQ(m_log.count("[i] FAB Update Finish(err=80000000) NewVer=V0.21d\n"), 1);
    // The hook has already emptied the capture during the first wait, so whatever is found here
    // was written later.
    EXPECT_FALSE(bus.take().empty()) << "updateFinish writes the start-up state";
}

}  // namespace
