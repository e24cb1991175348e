#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "UI/PLIO/PLIOPacket.h"
#include "UI/PLIO/tests/emulator/PLIOPanelRig.h"
#include "UI/PLIO/tests/plio_test_apps.h"
#include "UI/PLIO/tests/plio_test_util.h"

using plioemu::Bytes;
using pliotest::RecordingApp;
using pliotest::UpdateResults;

namespace {

const std::vector<Bytes> kStartUpCommands = {{0x01, 0x00}, {0x08, 0xFF}, {0x04, 0x00}};

// A sub-CPU with LED, switch and fader applications, started.
class AppControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(emulator.ok());
        emulator.setApplicationVersion(0x41, 3);
        ASSERT_EQ(rig.start({&control, &led, &sw, &fader}), 0);
        ASSERT_TRUE(waitForControl(6));
    }

    std::vector<Bytes> controlFrames() const { return emulator.payloadsOf(0x01); }
    bool waitForControl(size_t count) const {
        return emulator.waitFor([&] { return controlFrames().size() >= count; });
    }
    bool sent(const Bytes& command) const {
        for (const Bytes& b : controlFrames())
            if (b == command) return true;
        return false;
    }
    std::vector<unsigned char> image(size_t size) const {
        std::vector<unsigned char> bytes(size);
        for (size_t i = 0; i < size; ++i) bytes[i] = (unsigned char)(i * 7 + 1);
        return bytes;
    }

    // The port closes before the applications go, the rig's timers after.
    void TearDown() override { rig.closePort(); }

    plioemu::SubCpuEmulator emulator;
    plioemu::PanelRig rig{emulator};
    PLIO::AppControl control;
    RecordingApp led{0x40}, sw{0x41}, fader{0xC7};
};

}  // namespace

TEST_F(AppControlTest, StartsTheSubCpuAndAsksEveryApplicationForItsVersionOnePerFrame) {
    const std::vector<Bytes> expected = {{0x01, 0x00}, {0x08, 0xFF}, {0x04, 0x00},
                                         {0x06, 0x40}, {0x06, 0x41}, {0x06, 0xC7}};
    EXPECT_EQ(controlFrames(), expected);
    // The status is whole at the first version answer; the last one comes after.
    ASSERT_TRUE(emulator.waitFor([&] { return control.status() == 0x0F && control.applicationVersion(0xC7) != 0; }));
    unsigned char second = 0;
    EXPECT_EQ(control.subcpuVersion(&second), 0x12);
    EXPECT_EQ(second, 0x34);
    EXPECT_EQ(control.applicationVersion(0x41), 3);
    EXPECT_EQ(control.applicationVersion(0xC7), 1);
    EXPECT_TRUE(control.isFirmwareUpdateComplete());
    // 30 ms show that no further request follows (a span, not a wait for
    // something).
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(controlFrames().size(), 6u) << "nothing more once every version is known";
}

TEST_F(AppControlTest, StopAndStartNameTheirTarget) {
    control.stopApplication(0x41);
    ASSERT_TRUE(waitForControl(7));
    control.startApplication(0x41);
    ASSERT_TRUE(waitForControl(8));
    EXPECT_EQ(controlFrames()[6], Bytes({0x09, 0x41}));
    EXPECT_EQ(controlFrames()[7], Bytes({0x08, 0xFF}));
}

TEST_F(AppControlTest, FirmwareGoesOutInNumberedBlocksAndTheObserverHearsAfterTheRestartWait) {
    for (size_t size : {size_t(500), size_t(492)}) {
        ASSERT_TRUE(emulator.waitFor([&] { return control.status() == 0x0F && sent({0x06, 0xC7}); }));
        emulator.clear();
        const std::vector<unsigned char> firmware = image(size);
        UpdateResults observer;
        testing::internal::CaptureStdout();
        ASSERT_TRUE(control.firmwareUpdate(firmware.data(), firmware.size(), &observer));
        const bool ended = waitForControl(1) && emulator.waitFor([&] { return sent({0x07, 0x03}); });
        const std::string printed = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(ended) << size;
        EXPECT_NE(printed.find("AppControl::eventUpdating. UpdateBinarySize is 0\n"), std::string::npos);
        EXPECT_EQ(controlFrames().front(), Bytes({0x07, 0x01}));
        const std::vector<plioemu::UpdateBlock> blocks = emulator.updateBlocks();
        std::vector<std::pair<unsigned, unsigned>> shape;
        Bytes carried;
        for (const plioemu::UpdateBlock& b : blocks) {
            shape.emplace_back(b.number, b.length);
            EXPECT_EQ(b.guard, PLIO_UPDATE_BLOCK_GUARD);
            carried.insert(carried.end(), b.data.begin(), b.data.end());
        }
        using Shape = std::vector<std::pair<unsigned, unsigned>>;
        if (size == 500) {
            EXPECT_EQ(shape, Shape({{0, 246}, {1, 246}, {0xFFFF, 8}}));
        } else {
            EXPECT_EQ(shape, Shape({{0, 246}, {1, 246}}));
        }
        EXPECT_EQ(carried, Bytes(firmware.begin(), firmware.end()));
        EXPECT_EQ(control.firmwareUpdateRemainSize(), 0u);
        const size_t before = controlFrames().size();
        rig.tick(15);
        EXPECT_TRUE(observer.results().empty()) << "told only after the restart wait";
        ASSERT_TRUE(rig.tickUntil([&] { return !observer.results().empty(); }, 20));
        EXPECT_EQ(observer.results(), std::vector<unsigned int>({0u}));
        // Auto restart: the start-up commands go out again.
        ASSERT_TRUE(waitForControl(before + 3));
        const std::vector<Bytes> frames = controlFrames();
        EXPECT_EQ(std::vector<Bytes>(frames.begin() + (long)before, frames.begin() + (long)before + 3),
                  kStartUpCommands);
    }
}

TEST_F(AppControlTest, UpdateDoneStatusEndsTheTransferEarly) {
    emulator.clear();
    emulator.queueUpdateStatus({0x07, 0x05, 0x00, 0x00, 0x00});
    const std::vector<unsigned char> firmware = image(1000);
    UpdateResults observer;
    ASSERT_TRUE(control.firmwareUpdate(firmware.data(), firmware.size(), &observer));
    ASSERT_TRUE(emulator.waitFor([&] { return sent({0x07, 0x03}); }));
    // A reply slower than the reply wait (a loaded machine) has the transfer
    // ask for the status again meanwhile ({0x07} alone): those asides apart,
    // the begin and the end, then the start-up commands.
    const auto withoutStatusQueries = [&] {
        std::vector<Bytes> frames = controlFrames();
        frames.erase(std::remove(frames.begin(), frames.end(), Bytes{0x07}), frames.end());
        return frames;
    };
    EXPECT_EQ(withoutStatusQueries(), std::vector<Bytes>({{0x07, 0x01}, {0x07, 0x03}}));
    EXPECT_TRUE(emulator.updateBlocks().empty());
    // The end is out, so its restart wait has been asked for: ticks alone
    // run it.
    ASSERT_TRUE(rig.tickUntil([&] { return !observer.results().empty(); }, 1500));
    EXPECT_EQ(observer.results(), std::vector<unsigned int>({0u}));
    ASSERT_TRUE(emulator.waitFor([&] { return withoutStatusQueries().size() >= 5; }));
    EXPECT_EQ(withoutStatusQueries()[2], kStartUpCommands[0]);
}

TEST_F(AppControlTest, AnErrorFromTheSubCpuEndsTheUpdateAsAFailure) {
    emulator.clear();
    emulator.queueUpdateStatus({0x07, 0x02, 0x00, 0x00, 0x00});
    emulator.queueUpdateStatus({0x07, 0x02, 0x09, 0x00, 0x00});
    const std::vector<unsigned char> firmware = image(1000);
    UpdateResults observer;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(control.firmwareUpdate(firmware.data(), firmware.size(), &observer));
    const bool ended = emulator.waitFor([&] { return sent({0x07, 0x03}); });
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ended);
    EXPECT_NE(printed.find("AppControl::eventUpdating. UpdateError(from subcpu)"), std::string::npos);
    EXPECT_EQ(emulator.updateBlocks().size(), 1u) << "no block after the error";
    // The end is out, so its restart wait has been asked for: ticks alone
    // run it.
    ASSERT_TRUE(rig.tickUntil([&] { return !observer.results().empty(); }, 1500));
    EXPECT_EQ(observer.results(), std::vector<unsigned int>({0x80000000u}));
}

TEST_F(AppControlTest, ASilentSubCpuEndsTheUpdateAsAFailureInsteadOfWaitingForever) {
    pliotest::PlioLogCapture log;
    emulator.clear();
    emulator.setSilent(true);
    const std::vector<unsigned char> firmware = image(600);
    UpdateResults observer;
    ASSERT_TRUE(control.firmwareUpdate(firmware.data(), firmware.size(), &observer));
    ASSERT_TRUE(waitForControl(1));
    // 20 waits of 150 ms without a reply, counted on the ticks; the reader
    // thread then sends the end in its own time, the clock held.
    const auto waits = [&] { return log.count("[i] AppControl - Remain size(600 byte).\n"); };
    ASSERT_TRUE(rig.tickUntil([&] { return waits() == (int)PLIO::AppControl::UPDATE_SILENCE_LIMIT; }, 20 * 15 + 20));
    ASSERT_TRUE(emulator.waitFor([&] { return sent({0x07, 0x03}); }));
    EXPECT_EQ(waits(), (int)PLIO::AppControl::UPDATE_SILENCE_LIMIT) << "no wait after the last";
    ASSERT_TRUE(rig.tickUntil([&] { return !observer.results().empty(); }, 1500));
    EXPECT_EQ(observer.results(), std::vector<unsigned int>({0x80000000u}));
}

TEST_F(AppControlTest, RefusedOrTimerlessUpdatesTellTheObserverAtOnce) {
    UpdateResults observer;
    const unsigned char byte = 1;
    EXPECT_FALSE(control.firmwareUpdate(nullptr, 1, &observer));
    EXPECT_FALSE(control.firmwareUpdate(&byte, 0, &observer));
    EXPECT_FALSE(control.firmwareUpdate(&byte, 1, nullptr));
    control.initialize(&rig, nullptr);
    emulator.clear();
    ASSERT_TRUE(control.firmwareUpdate(&byte, 1, &observer));
    ASSERT_TRUE(rig.pumpUntil([&] { return !observer.results().empty(); }));
    EXPECT_EQ(observer.results(), std::vector<unsigned int>({0x80000000u}));
    EXPECT_FALSE(sent({0x07, 0x01}));
}
