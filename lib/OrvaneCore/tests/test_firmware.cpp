// The firmware image check (byte sum and product trailer) and the update
// state per target: allowed status changes, notices to a "GUIBridge" probe
// in update mode, the Dante requests and the pending queue.
#include <gtest/gtest.h>

#include <string>

#include "OrvaneCore/OrvaneFirmwareHolder.h"
#include "OrvaneCore/OrvaneFirmwareTrailer.h"
#include "OrvaneCore/OrvaneUpdateAccessor.h"
#include "core_test_util.h"
#include "services_fixture.h"

using namespace ORVANE;

namespace {

typedef std::basic_string<unsigned char> Bytes;

Bytes sealed(const std::string& body) {
    Bytes b(body.begin(), body.end());
    sealFirmwareImage(b);
    return b;
}

// A holder over an image file in a scratch folder.
struct LoadedHolder {
    coretest::ScratchDir dir;
    OrvaneFirmwareHolder holder;
    explicit LoadedHolder(const Bytes& image) {
        coretest::writeFile(dir / "P_V130a.bin", std::string(image.begin(), image.end()));
        EXPECT_EQ(holder.load(dir.path().c_str(), "P_", "bin"), 0);
    }
};

TEST(FirmwareImage, SumAndTrailerDecideAndSetTheirBits) {
    Bytes good = sealed("console firmware body");
    Bytes wrongTrailer = good;
    wrongTrailer.back() += 1;  // the sum stays 0, the trailer breaks
    wrongTrailer[0] -= 1;
    Bytes wrongSum = good;
    wrongSum[0] ^= 0x10;
    struct Case {
        const char* what;
        Bytes image;
        bool valid;
        uint32_t error;
    };
    const Case cases[] = {
        {"sealed", good, true, 0},
        {"zero sum, wrong trailer", wrongTrailer, false, 0x80000002u},
        {"wrong sum", wrongSum, false, 0x80000001u},
        {"too short", Bytes(4, 0), false, 0x80000002u},
    };
    for (const Case& c : cases) {
        LoadedHolder h(c.image);
        kerr_t error = 0x1234;
        EXPECT_EQ(h.holder.isValid(&error), c.valid) << c.what;
        EXPECT_EQ((uint32_t)error, c.error) << c.what;
        EXPECT_EQ(h.holder.isValid(nullptr), c.valid) << c.what;
    }
    OrvaneFirmwareHolder empty;
    kerr_t error = 0x00000010;
    EXPECT_FALSE(empty.isValid(&error));
    EXPECT_EQ((uint32_t)error, 0x80000014u);  // OR-ed into what the word held

    EXPECT_TRUE(empty.isCheckSumOK(good.data(), 0));
    EXPECT_TRUE(empty.isCheckSumOK(good.data(), (uint32_t)good.size()));
    EXPECT_FALSE(empty.isCheckSumOK(wrongSum.data(), (uint32_t)wrongSum.size()));
    EXPECT_TRUE(empty.isSignatureOK(kFirmwareTrailer, FIRMWARE_TRAILER_SIZE));
    EXPECT_FALSE(empty.isSignatureOK(kFirmwareTrailer, FIRMWARE_TRAILER_SIZE - 1));
}

TEST(UpdateStatusTable, AllowedChanges) {
    const int allowed[9][9] = {
        // to: Inv None Wait Ready Upd Succ Fail Dead Abort
        {0, 1, 1, 1, 0, 1, 0, 0, 0},  // Invalid
        {0, 0, 0, 0, 0, 0, 0, 0, 0},  // None
        {0, 0, 0, 1, 0, 0, 0, 0, 1},  // WaitReady
        {0, 0, 0, 0, 1, 0, 0, 0, 1},  // Ready
        {0, 0, 0, 0, 0, 1, 1, 1, 1},  // Updating
        {0, 0, 0, 0, 0, 0, 0, 0, 0},  // EndSuccess
        {0, 0, 1, 1, 0, 0, 0, 0, 0},  // EndFail
        {0, 0, 0, 0, 0, 0, 0, 0, 0},  // EndDead
        {0, 0, 0, 0, 0, 0, 0, 0, 0},  // EndAbort
    };
    for (int f = 0; f < 9; ++f)
        for (int t = 0; t < 9; ++t)
            EXPECT_EQ(OrvaneUpdateAccessor::canChangeStatus((UpdateStatus)f, (UpdateStatus)t), allowed[f][t] == 1)
                << f << "->" << t;
}

class UpdateAccessorTest : public servicestest::ServicesTest {
protected:
    void SetUp() override {
        servicestest::ServicesTest::SetUp();
        ASSERT_EQ(initializeOrvaneUpdate(), 0);
        startTree({"Worker", "GUIBridge", "Dante"});
    }
    void TearDown() override {
        servicestest::ServicesTest::TearDown();
        (void)finalizeOrvaneUpdate();
    }
    tmstest::RecordingThread& worker() { return probe("Worker"); }
};

TEST_F(UpdateAccessorTest, LookupAndRefusedChangesOutsideUpdateMode) {
    EXPECT_EQ(OrvaneUpdateAccessor::get("DANTE-2")->getTargetType(), UPDATE_DANTE);
    EXPECT_EQ(OrvaneUpdateAccessor::get("Dan")->getTargetType(), UPDATE_DEFAULT);
    EXPECT_FALSE(OrvaneUpdateAccessor::get((const char*)nullptr)->isValid());
    OrvaneUpdateAccessor& a = *OrvaneUpdateAccessor::get(UPDATE_FPGA);
    EXPECT_EQ(a.setStatus(UPDATE_STATUS_NONE), 0);
    for (int to = 0; to <= 8; ++to) EXPECT_EQ(a.setStatus((UpdateStatus)to), (kerr_t)0x80000000);
    OrvaneUpdateAccessor& b = *OrvaneUpdateAccessor::get(UPDATE_DSP);
    EXPECT_EQ(b.setStatus(UPDATE_STATUS_READY), 0);
    EXPECT_EQ(b.setStatus(UPDATE_STATUS_UPDATING), 0);
    EXPECT_EQ(b.setStatus(UPDATE_STATUS_READY), (kerr_t)0x80000000);
    EXPECT_EQ(b.setStatus(UPDATE_STATUS_END_FAIL), 0);
    EXPECT_EQ(b.setStatus(UPDATE_STATUS_READY), 0);
    EXPECT_EQ(b.setStatus((UpdateStatus)9), (kerr_t)0x80000000);
    EXPECT_EQ(b.setError(KVariant()), (kerr_t)0x80000000);
    EXPECT_EQ(b.requestStart(false), (kerr_t)0x80000000);  // not in update mode
    EXPECT_EQ(probe("GUIBridge").messageCount(), 0u);      // nothing announced outside update mode
}

TEST_F(UpdateAccessorTest, UpdateModeAnnouncesOnceAndDanteAbortEndsIt) {
    setSys(worker(), "RunMode", 3);
    OrvaneUpdateAccessor& dante = *OrvaneUpdateAccessor::get(UPDATE_DANTE);
    worker().runInThread([&] {
        EXPECT_TRUE(OrvaneUpdateAccessor::isUpdateMode());
        for (UpdateTarget t : {UPDATE_MAIN, UPDATE_FPGA, UPDATE_DSP, UPDATE_PNFDC})
            EXPECT_EQ(OrvaneUpdateAccessor::get(t)->setStatus(UPDATE_STATUS_NONE), 0);
        EXPECT_EQ(dante.setProgress(10, 100), 0);
        EXPECT_EQ(dante.setProgress(10, 100), 0);
        EXPECT_EQ(dante.setAbortEnable(true), 0);
        EXPECT_EQ(dante.setError(KVariant(7)), 0);
        EXPECT_EQ(dante.requestStart(false), 0);
        EXPECT_EQ(dante.setStatus(UPDATE_STATUS_READY), 0);
        EXPECT_EQ(dante.setStatus(UPDATE_STATUS_END_ABORT), 0);
    });
    tmstest::RecordingThread& gui = probe("GUIBridge");
    ASSERT_TRUE(tmstest::waitFor([&] { return named(gui, "Status").size() == 6; }));
    EXPECT_EQ(named(gui, "Progress").size(), 1u);
    EXPECT_EQ(named(gui, "Progress")[0].data("Numerator").toUInt32(), 10u);
    EXPECT_STREQ(named(gui, "Enable")[0].data("Value").toString(), "Enable");
    EXPECT_EQ(named(gui, "Error")[0].data("Reason").toInt32(), 7);
    const TMS::AbstractMessage last = named(gui, "Status").back();
    EXPECT_STREQ(last.data("Target").toString(), "DANTE");
    EXPECT_STREQ(last.data("Prev").toString(), "Ready");
    EXPECT_STREQ(last.data("Current").toString(), "EndAbort");
    ASSERT_TRUE(tmstest::waitFor([&] { return named(probe("Dante"), "Request").size() == 1; }));
    EXPECT_STREQ(named(probe("Dante"), "Request")[0].data("Type").toString(), "Start");
    ASSERT_TRUE(tmstest::waitFor([&] { return sys(worker(), "RunMode") == 0; }));
}

TEST_F(UpdateAccessorTest, DanteAbortKeepsRunModeWhileAnotherUpdateIsPending) {
    setSys(worker(), "RunMode", 3);
    worker().runInThread([&] {
        for (UpdateTarget t : {UPDATE_MAIN, UPDATE_DSP, UPDATE_PNFDC})
            EXPECT_EQ(OrvaneUpdateAccessor::get(t)->setStatus(UPDATE_STATUS_NONE), 0);
        EXPECT_EQ(OrvaneUpdateAccessor::get(UPDATE_FPGA)->setStatus(UPDATE_STATUS_WAIT_READY), 0);
        OrvaneUpdateAccessor& dante = *OrvaneUpdateAccessor::get(UPDATE_DANTE);
        EXPECT_EQ(dante.setStatus(UPDATE_STATUS_WAIT_READY), 0);
        EXPECT_EQ(dante.setStatus(UPDATE_STATUS_END_ABORT), 0);
    });
    ASSERT_TRUE(tmstest::waitFor([&] { return named(probe("GUIBridge"), "Status").size() == 6; }));
    EXPECT_EQ(sys(worker(), "RunMode"), 3u);
}

TEST_F(UpdateAccessorTest, QueuedRequestsAreDeliveredOrDropped) {
    OrvaneUpdateAccessor& dante = *OrvaneUpdateAccessor::get(UPDATE_DANTE);
    OrvaneUpdateAccessor& main = *OrvaneUpdateAccessor::get(UPDATE_MAIN);
    EXPECT_EQ(dante.requestAbort(true), 1);
    EXPECT_EQ(dante.pendingCount(), 1u);
    EXPECT_EQ(cyclicProcessOrvaneUpdate(), 0);
    EXPECT_EQ(dante.pendingCount(), 0u);
    ASSERT_TRUE(tmstest::waitFor([&] { return named(probe("Dante"), "Request").size() == 1; }));
    EXPECT_STREQ(named(probe("Dante"), "Request")[0].data("Type").toString(), "Abort");
    EXPECT_STREQ(named(probe("Dante"), "Request")[0].data("Target").toString(), "DANTE");
    (void)main;
}

class UpdateWithoutDante : public UpdateAccessorTest {
protected:
    void SetUp() override {
        servicestest::ServicesTest::SetUp();
        ASSERT_EQ(initializeOrvaneUpdate(), 0);
        startTree({"Worker", "GUIBridge"});
    }
};

TEST_F(UpdateWithoutDante, AMessageToAThreadThatDoesNotRunIsDropped) {
    OrvaneUpdateAccessor& main = *OrvaneUpdateAccessor::get(UPDATE_MAIN);
    EXPECT_EQ(main.requestStart(true), 1);
    EXPECT_EQ(main.requestAbort(true), 1);
    EXPECT_EQ(main.sendPendingMessage(), 0);
    EXPECT_EQ(main.pendingCount(), 1u);
    EXPECT_EQ(cyclicProcessOrvaneUpdate(), 0);
    EXPECT_EQ(main.pendingCount(), 0u);
}

TEST_F(UpdateAccessorTest, RegistrationMarksTheTargetOnce) {
    OrvaneUpdateAccessor& fpga = *OrvaneUpdateAccessor::get(UPDATE_FPGA);
    EXPECT_EQ(fpga.registerUpdateInfo(true, {{"Denominator", KVariant(5u)}}), (kerr_t)0x80000000);  // no thread
    worker().runInThread([&] {
        EXPECT_EQ(fpga.registerUpdateInfo(true, {{"Denominator", KVariant(40u)}, {"File", KVariant("f.bin", 16)}}),
                  0);
    });
    ASSERT_TRUE(tmstest::waitFor([&] { return sys(worker(), "UpdateState/FPGA") == 2; }));
    EXPECT_EQ(fpga.getDenominator(), 40u);
    EXPECT_STREQ(fpga.getUpdateInfo("File").toString(), "f.bin");
    EXPECT_FALSE(fpga.getUpdateInfo("Nope").isValid());
    worker().runInThread([&] { EXPECT_EQ(fpga.registerUpdateInfo(false, {}), (kerr_t)0x80000000); });
    OrvaneUpdateAccessor& dsp = *OrvaneUpdateAccessor::get(UPDATE_DSP);
    worker().runInThread([&] { EXPECT_EQ(dsp.registerUpdateInfo(true, {}), (kerr_t)0x80000000); });
}

}  // namespace
