// The sub-CPU firmware update: the file beside the console firmware, the
// announcement after detection, the transfer on run mode 3 with its
// progress, the restart and the return to normal operation.
#include <stdio.h>

#include <string>
#include <utility>

#include "OrvaneCore/OrvaneFirmwareHolder.h"
#include <filesystem>
#include "panel_fixture.h"

using namespace huitest;
using ORVANE::OrvaneHUISystem;

namespace {

typedef std::basic_string<unsigned char> Image;

// 99 bytes that pass the console's check.
Image validImage() {
    Image image;
    for (int i = 0; i < 81; ++i) image.push_back((unsigned char)(i * 7 + 3));
    ORVANE::sealFirmwareImage(image);
    return image;
}

ORVANE::OrvaneUpdateAccessor* panelAccessor() { return ORVANE::OrvaneUpdateAccessor::get(ORVANE::UPDATE_PNFDC); }

class PanelUpdateTest : public PanelTest {
protected:
    void writeFirmware(const std::string& name, const Image& image) {
        const std::string folder = firmwareDir() + "/Panel";
        std::filesystem::create_directories(folder);
        FILE* f = fopen((folder + "/" + name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        if (!image.empty()) ASSERT_EQ(fwrite(image.data(), 1, image.size(), f), image.size());
        fclose(f);
    }
    void removeFirmware() {
        const std::string folder = firmwareDir() + "/Panel";
        for (const char* name : {"RV8PN_V120a.bin", "RV8PN_V113a.bin"}) (void)remove((folder + "/" + name).c_str());
    }
    void TearDown() override {
        PanelTest::TearDown();
        removeFirmware();
    }
    Bytes sentImage() const {
        Bytes all;
        for (const plioemu::UpdateBlock& b : emulator.updateBlocks()) all.insert(all.end(), b.data.begin(), b.data.end());
        return all;
    }
};

}  // namespace

TEST_F(PanelUpdateTest, ADifferingFileIsAnnouncedSentWithProgressAndTheBoardRestarted) {
    const Image image = validImage();
    ASSERT_EQ(image.size(), 99u);
    ASSERT_NO_FATAL_FAILURE(writeFirmware("RV8PN_V120a.bin", image));
    emulator.setProfile(0x93, 0);
    ASSERT_NO_FATAL_FAILURE(startRunning());
    ASSERT_EQ(system->updateLength(), 100u);
    EXPECT_EQ(system->updateState(), (unsigned int)OrvaneHUISystem::UPDATE_PENDING);
    ORVANE::OrvaneUpdateAccessor* accessor = panelAccessor();
    EXPECT_EQ(accessor->getStatus(), ORVANE::UPDATE_STATUS_READY);
    // (The accessor keeps the registered denominator only for a caller on a
    // thread of the system; the thread tests cover the registration.)
    EXPECT_EQ(logCount("[i] OrvaneHUISystem::notifySubCPUUpdateInfo() - m_NumOfUpdateCPUs = 1, denominator = 125\n"), 1);
    EXPECT_FALSE(system->isConnectionProper()) << "the recorded pattern is cleared for the update";

    ASSERT_EQ(system->onChangeRunMode(3), 0);
    EXPECT_EQ(accessor->getStatus(), ORVANE::UPDATE_STATUS_UPDATING);
    EXPECT_EQ(system->operationMode(), (unsigned int)OrvaneHUISystem::OPERATION_SUBCPU_UPDATE);
    EXPECT_EQ(system->startupState(), (unsigned int)OrvaneHUISystem::STARTUP_UPDATING);
    std::vector<std::pair<unsigned int, unsigned int>> progress;
    const auto noteProgress = [&] {
        unsigned int n = 0, d = 0;
        (void)accessor->getProgress(n, d);
        if (d != 0 && (progress.empty() || progress.back() != std::make_pair(n, d))) progress.push_back({n, d});
    };
    // Block by block on the board's answers, which the serial reader brings:
    // the clock held, so that no reply wait runs out meanwhile. The restart
    // wait after the end is the clock's.
    ASSERT_TRUE(waitReal(
        [&] {
            tick(0);
            noteProgress();
            for (const Bytes& b : controlFrames(0x07))
                if (b == Bytes{0x07, 0x03}) return true;
            return false;
        },
        20000));
    ASSERT_TRUE(waitReal(
        [&] {
            tick();
            noteProgress();
            return accessor->getStatus() == ORVANE::UPDATE_STATUS_END_SUCCESS;
        },
        20000));
    const std::vector<std::pair<unsigned int, unsigned int>> expected = {{100, 125}, {125, 125}};
    EXPECT_EQ(progress, expected);
    const Bytes sent = sentImage();
    ASSERT_EQ(sent.size(), 100u);
    EXPECT_EQ(Bytes(sent.begin(), sent.begin() + 99), Bytes(image.begin(), image.end()));
    EXPECT_EQ(sent.back(), 0x00) << "the balancing byte of a valid image";
    EXPECT_EQ(system->updateState(), (unsigned int)OrvaneHUISystem::UPDATE_FINISHED);
    EXPECT_EQ(system->startupState(), (unsigned int)OrvaneHUISystem::STARTUP_RUNNING);
    EXPECT_EQ(system->operationMode(), (unsigned int)OrvaneHUISystem::OPERATION_NORMAL);
    EXPECT_EQ(system->updateImage(), nullptr);
    EXPECT_EQ(system->subCpu().getFirmwareUpdateCount(), 1);
    // The restart asks the board again.
    ASSERT_TRUE(waitReal([&] {
        tick();
        return system->subCpu().isConnected();
    }));
    (void)info()->setVersion(ORVANE::VERSION_PNFD, 0u);
    ASSERT_EQ(system->onChangeRunMode(0), 0);
    EXPECT_NE(info()->version(ORVANE::VERSION_PNFD), 0u);
    EXPECT_EQ(system->startupState(), (unsigned int)OrvaneHUISystem::STARTUP_RETURNED_TO_NORMAL);
}

// A file of the board's own version, with the mode byte the board reports.
class PanelOwnVersionTest : public PanelUpdateTest, public ::testing::WithParamInterface<int> {};

TEST_P(PanelOwnVersionTest, NeedsNoUpdateUnlessTheModeByteAsks) {
    const unsigned char mode = (unsigned char)GetParam();
    ASSERT_NO_FATAL_FAILURE(writeFirmware("RV8PN_V113a.bin", validImage()));
    emulator.setProfile(0x93, mode);
    ASSERT_NO_FATAL_FAILURE(startRunning());
    EXPECT_EQ(panelAccessor()->getStatus(), mode == 1 ? ORVANE::UPDATE_STATUS_READY : ORVANE::UPDATE_STATUS_NONE);
}

INSTANTIATE_TEST_SUITE_P(ModeByte, PanelOwnVersionTest, ::testing::Values(0, 1, 0x34));

// An empty file, one whose byte sum is off, one without the product trailer.
class PanelBrokenFileTest : public PanelUpdateTest, public ::testing::WithParamInterface<int> {
protected:
    static Image image(int kind) {
        Image out;
        if (kind == 1) {
            out = validImage();
            out[3] = (unsigned char)(out[3] + 1);
        } else if (kind == 2) {
            for (int i = 0; i < 98; ++i) out.push_back(1);
            out.push_back((unsigned char)(0x100 - 98));
        }
        return out;
    }
};

TEST_P(PanelBrokenFileTest, UpdatesNothing) {
    emulator.setProfile(0x93, 0);
    ASSERT_NO_FATAL_FAILURE(writeFirmware("RV8PN_V120a.bin", image(GetParam())));
    ASSERT_NO_FATAL_FAILURE(startRunning());
    EXPECT_EQ(system->updateImage(), nullptr);
    EXPECT_EQ(panelAccessor()->getStatus(), ORVANE::UPDATE_STATUS_NONE);
    EXPECT_EQ(logCount("[i] Invalid Update Data."), GetParam() == 0 ? 0 : 1);
    emulator.clear();
    ASSERT_EQ(system->onChangeRunMode(3), 0);
    for (int i = 0; i < 20; ++i) tick();
    EXPECT_TRUE(controlFrames(0x07).empty());
    EXPECT_EQ(system->operationMode(), (unsigned int)OrvaneHUISystem::OPERATION_NORMAL);
}

INSTANTIATE_TEST_SUITE_P(Files, PanelBrokenFileTest, ::testing::Values(0, 1, 2));

TEST_F(PanelUpdateTest, ARefusedStartEndsAsAFailureAndReturnsToNormal) {
    ASSERT_NO_FATAL_FAILURE(writeFirmware("RV8PN_V120a.bin", validImage()));
    emulator.setProfile(0x93, 0);
    ASSERT_NO_FATAL_FAILURE(startRunning());
    ASSERT_EQ(panelAccessor()->getStatus(), ORVANE::UPDATE_STATUS_READY);
    // Without its control application the sub-CPU refuses the transfer
    // (the port closed first: its reader uses the applications).
    ASSERT_EQ(system->wrapper()->close(), 0);
    ASSERT_EQ(system->subCpu().finalize(), 0);
    ASSERT_EQ(system->onChangeRunMode(3), 0);
    EXPECT_EQ(logCount("[E] OrvaneHUISystem::onChangeRunMode() - fail to start updating SubCPUs\n"), 1);
    EXPECT_EQ(panelAccessor()->getStatus(), ORVANE::UPDATE_STATUS_END_FAIL);
    EXPECT_EQ(system->startupState(), (unsigned int)OrvaneHUISystem::STARTUP_RUNNING);
    EXPECT_EQ(system->operationMode(), (unsigned int)OrvaneHUISystem::OPERATION_NORMAL);
}
