// The board as a device: start-up and version check against a sealed image
// file, the offered update block by block, and the diagnosis commands with
// their answers to a "Diag" probe thread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DiagFramework/DiagFramework.h"
#include "FileCache/FirmwareHolder.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneDIO/tests/driver_call_recorder.h"
#include "RecPlay/Core/RecPlayCommand.h"
#include "RecPlay/Core/tests/recplay_port.h"
#include "TMS/ThreadRepository.h"
#include "TMS/tests/tms_test_util.h"

using namespace RecPlay;
using namespace recplaytest;

namespace {

// Drives the command manager as a board would: frames go straight into onReceive through the rig,
// and the test reads back what the manager sent, its state, its notices and its answers. The
// update cases build the firmware folder first, then point the product at it, then make the rig,
// because the manager already holds the image once it is built. Most steps follow the link's order
// of request, ack and reply. The diagnosis cases add a probe thread named "Diag" whose messages
// are counted across the whole case.
typedef RecPlayCommandManager Mng;

// Gives the expected frame for whole-frame comparisons. It is framed with the same escaping as the
// board's frames, so image bytes such as 0xC0 need no special care in the expected payload.
Bytes boardRequest(uint8_t id, const Bytes& payload = {}) { return boardFrame(RPP_KIND_REQUEST, id, payload); }

// A name that does not parse fails the case here but does not stop it. The cases only compare the
// code or take one off it, so they do not depend on how it is built.
unsigned imageVersion(const char* name) {
    unsigned code = 0;
    EXPECT_TRUE(FILECACHE::FirmwareHolder::versionFromName(name, "KRREC_", &code));
    return code;
}

// The product's firmware folder and detected type, restored afterwards.
struct ProductAsConsole {
    // The product info is a singleton, so this change is visible to everything in the process
    // until the destructor runs. Make it before the rig.
    explicit ProductAsConsole(const std::string& firmwareDir) {
        info->test_SetFirmwarePath(firmwareDir);
        info->test_SetDetectedProductType(ORVANE::PRODUCT_RV8);
    }
    // Puts back fixed values, not the ones found on entry, so two of these must not be nested: the
    // inner one would undo the outer one's settings.
    ~ProductAsConsole() {
        info->test_SetFirmwarePath("./Firmware");
        info->test_SetDetectedProductType(ORVANE::PRODUCT_NONE);
    }
    ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
};

// Start-up to the version reply: notification, the request it sends, ack, reply.
void bootWithVersion(ManagerRig& rig, uint8_t mode, unsigned version) {
    // A failed ASSERT leaves only this helper, and the calling case goes on. Mode 1 stands for the
    // normal firmware and mode 0 for the updater.
    ASSERT_EQ(rig.receive(notifyFrame(0x80, {mode})), RECPLAY_OK);
    // This expects exactly one frame since the last take, so a caller must drain the port before
    // booting the board.
    EXPECT_EQ(rig.port.takeIds(), std::vector<int>{0x40});
    ASSERT_EQ(rig.receive(ackFrame(0x40)), RECPLAY_OK);
    ASSERT_EQ(rig.receive(versionReply(version)), RECPLAY_OK);
}

TEST(RecPlayBoard, StartUpWithTheImagesVersionReturnsToNormal) {
    FirmwareFolder folder("V130a", 600);
    ProductAsConsole product(folder.dir());
    ManagerRig rig;
    const unsigned version = imageVersion("KRREC_V130a.bin");
    bootWithVersion(rig, 1, version);
    EXPECT_EQ(rig.manager.state(), Mng::MNG_MAIN);
    EXPECT_EQ(rig.data.getState(), RECPLAY_HOST_STATE_NORMAL);
    EXPECT_EQ(rig.notices.take(), std::vector<std::string>{"checked 0 0"});
    EXPECT_EQ(product.info->version(ORVANE::VERSION_RECPLAY), version);
    EXPECT_EQ(rig.manager.firmware().pointer(), nullptr) << "the image is dropped";
    std::vector<int> sent;
    // Each turn acknowledges the request just sent, and no reply follows; the next request must
    // still go out on the next timer call.
    for (int i = 0; i < 3; ++i) {
        (void)rig.timer();
        for (int id : rig.port.takeIds()) sent.push_back(id);
        (void)rig.receive(ackFrame((uint8_t)sent.back()));
    }
    // The ids are decimal here: 86 is 0x56, the mode query, after 0x05 and 0x06 for the storage
    // and iOS connections.
    EXPECT_EQ(sent, (std::vector<int>{5, 6, 86}));
}

// The size of 1025 is two full blocks of 512 and one byte, so the run covers full blocks and the
// shortest possible last one.
TEST(RecPlayBoard, OfferedUpdateSendsTheImageInBlocks) {
    FirmwareFolder folder("V131a", 1025);
    ProductAsConsole product(folder.dir());
    ManagerRig rig;
    const unsigned version = imageVersion("KRREC_V131a.bin");
    ASSERT_TRUE(rig.manager.firmware().isValid(nullptr));
    EXPECT_EQ(rig.manager.onRunModeChange(3), RECPLAY_OK) << "nothing offered yet";
    EXPECT_TRUE(rig.port.take().empty());

    // One below the image's code makes the versions differ, which is enough for an offer.
    bootWithVersion(rig, 1, version - 1);
    EXPECT_EQ(rig.manager.state(), Mng::MNG_UPDATE_READY);
    EXPECT_EQ(rig.data.getState(), RECPLAY_HOST_STATE_UPDATE_OFFERED);
    EXPECT_EQ(rig.notices.take(), std::vector<std::string>{"checked 1 1025"});
    EXPECT_EQ(rig.manager.backgroundCount(), 0u);
    // Run mode 2 must leave the offer standing without sending anything; the change to 3 below
    // starts the update.
    EXPECT_EQ(rig.manager.onRunModeChange(2), RECPLAY_OK);
    EXPECT_TRUE(rig.port.take().empty());

    ASSERT_EQ(rig.manager.onRunModeChange(3), RECPLAY_OK);
    // After the leading 1 comes the image size as a big-endian 32-bit value: 0x00000401 is 1025.
    EXPECT_EQ(rig.port.take(), (std::vector<Bytes>{boardRequest(0x41, {1, 0, 0, 0x04, 0x01})}));
    EXPECT_EQ(rig.manager.state(), Mng::MNG_WAIT_SUB) << "the board restarts into its updater";
    (void)rig.receive(ackFrame(0x41));
    (void)rig.receive(replyFrame(0x41, {0}));
    // The updater starts; the first block goes on the version reply.
    ASSERT_EQ(rig.receive(notifyFrame(0x80, {0})), RECPLAY_OK);
    EXPECT_EQ(rig.manager.state(), Mng::MNG_FIRM_UPDATE);
    EXPECT_EQ(rig.port.takeIds(), std::vector<int>{0x40});
    const Bytes& image = folder.bytes();
    const struct Block {
        uint16_t number, size;
        unsigned at;
    } blocks[] = {{1, 512, 0}, {2, 512, 512}, {3, 1, 1024}};
    // Each turn feeds the answer that releases the next block: the version reply releases block 1,
    // and the good reply to block 1 releases block 2.
    for (const Block& b : blocks) {
        (void)rig.receive(ackFrame(0x42));
        (void)rig.receive(b.number == 1 ? versionReply(0) : replyFrame(0x42, {0}));
        // The payload is the block count, block number and block size, each 16 bits big-endian,
        // then the data. Block 3 is 0 3, 0 3, 0 1 and the single byte at offset 1024.
        Bytes payload = {0, 3, 0, (uint8_t)b.number, (uint8_t)(b.size >> 8), (uint8_t)b.size};
        payload.insert(payload.end(), image.begin() + b.at, image.begin() + b.at + b.size);
        EXPECT_EQ(rig.port.take(), std::vector<Bytes>{boardRequest(0x42, payload)}) << b.number;
    }
    // Progress counts bytes sent, not bytes confirmed: 1025/1025 is already there before the last
    // block has its reply.
    EXPECT_EQ(rig.notices.take(), (std::vector<std::string>{"start", "progress 512/1025", "progress 1024/1025",
                                                            "progress 1025/1025"}));
    (void)rig.receive(ackFrame(0x42));
    (void)rig.receive(replyFrame(0x42, {0}));
    EXPECT_EQ(rig.manager.state(), Mng::MNG_WAIT_SUB);
    EXPECT_TRUE(rig.port.take().empty());
    // Success is told only now, when the board comes back with the image's version, and no new
    // "checked" line appears.
    bootWithVersion(rig, 1, version);
    EXPECT_EQ(rig.manager.state(), Mng::MNG_MAIN);
    EXPECT_EQ(rig.notices.take(), std::vector<std::string>{"finished 1"});
}

// 2000 bytes make four blocks (three of 512 and one of 464), so a refusal of the first leaves
// three that must not be sent.
TEST(RecPlayBoard, RejectedBlockEndsTheUpdateOnce) {
    FirmwareFolder folder("V131a", 2000);
    ProductAsConsole product(folder.dir());
    ManagerRig rig;
    bootWithVersion(rig, 0, 0);  // the updater runs: offered whatever the version
    ASSERT_EQ(rig.manager.state(), Mng::MNG_UPDATE_READY);
    ASSERT_EQ(rig.manager.onRunModeChange(3), RECPLAY_OK);
    EXPECT_EQ(rig.manager.state(), Mng::MNG_FIRM_UPDATE) << "no restart without normal firmware";
    rig.port.take();
    (void)rig.receive(ackFrame(0x41));
    (void)rig.receive(replyFrame(0x41, {0}));
    // With the updater already running, the first block follows the reply to 0x41 directly,
    // without another start-up notification.
    EXPECT_EQ(rig.port.takeIds(), std::vector<int>{0x42});
    (void)rig.receive(ackFrame(0x42));
    (void)rig.receive(replyFrame(0x42, {0x81}));
    EXPECT_TRUE(rig.port.take().empty()) << "no block after a rejected one";
    EXPECT_EQ(rig.manager.state(), Mng::MNG_WAIT_SUB);
    // Drops the notices of the failed run, so that the empty check at the end covers only the
    // restart.
    rig.notices.take();
    bootWithVersion(rig, 1, 1);
    EXPECT_EQ(rig.manager.state(), Mng::MNG_MAIN) << "no second offer";
    EXPECT_TRUE(rig.notices.take().empty()) << "the failure was told already";
}

// The board starts exactly as in the rejected-block case, where an offer is made; here the file
// has no seal and the offer must not come.
TEST(RecPlayBoard, InvalidImageIsNotOffered) {
    FirmwareFolder folder("V131a", 700, false);
    ProductAsConsole product(folder.dir());
    ManagerRig rig;
    bootWithVersion(rig, 0, 0);
    EXPECT_EQ(rig.manager.state(), Mng::MNG_MAIN);
    EXPECT_EQ(rig.notices.take(), std::vector<std::string>{"checked 0 0"});
}

// A thread system of the case's own, for the probe standing in for "Diag".
class RecPlayDiag : public ::testing::Test {
protected:
    // The order matters: the thread system must exist before the probe, and the probe must be up
    // before the rig can send it answers.
    void SetUp() override {
        ASSERT_EQ(oswrap_GetLife(), 0u) << "the OS wrapper runs before the case's thread system";
        m_System.reset(new TMS::TMSystem());
        m_Diag.reset(new tmstest::RecordingThread());
        ASSERT_EQ(m_Diag->initializeAs("Diag"), 0);
        ASSERT_TRUE(tmstest::waitFor([this] { return m_Diag->getStatus() >= TMS::STOP; }));
        m_Rig.reset(new ManagerRig());
    }
    // Takes things down in reverse, so the manager is gone before the thread it answers to, and
    // that thread before its system.
    void TearDown() override {
        m_Rig.reset();
        m_Diag.reset();
        m_System.reset();
    }
    // The answers "Diag" got, as "name seq result", waiting for `n` of them.
    std::vector<std::string> answers(size_t n) {
        // Answers arrive on another thread, hence the wait. The probe keeps its messages, so the
        // target is the total: with 3 seen and n of 1 it waits for 4.
        EXPECT_TRUE(tmstest::waitFor([&] { return m_Diag->messageCount() >= m_Seen + n; }));
        std::vector<std::string> out;
        const std::vector<TMS::AbstractMessage> all = m_Diag->messages();
        for (size_t i = m_Seen; i < all.size(); ++i)
            out.push_back(std::string(all[i].data("CommandName").toString()) + " " +
                          std::to_string(all[i].data("SequenceNo").toUInt32()) + " " +
                          std::to_string(all[i].data("Result").toInt32()));
        // Everything new was returned, even beyond n, so a surplus answer breaks the caller's
        // comparison. A count equal to this mark means nothing new has come.
        m_Seen = all.size();
        return out;
    }
    uint32_t diag(int id, unsigned seq) { return m_Rig->manager.requestDiag(id, seq, m_Rig->data, m_Rig->callbacks); }

    tmstest::LogCapture m_Log;  // the probe's status lines
    std::unique_ptr<TMS::TMSystem> m_System;
    std::unique_ptr<tmstest::RecordingThread> m_Diag;
    std::unique_ptr<ManagerRig> m_Rig;
    size_t m_Seen = 0;
};

// A refusal is reported twice: as the return value and as a posted answer with result 0. The
// sender's sequence number comes back in it.
TEST_F(RecPlayDiag, EndOutsideDiagnosisIsRefused) {
    EXPECT_EQ(diag(DiagFramework::DIAG_CMD_END, 4), RECPLAY_NG);
    EXPECT_EQ(diag(30, 1), RECPLAY_NG);
    EXPECT_EQ(answers(2), (std::vector<std::string>{"DIAG_END 4 0", "DSP_REC_SDIO 1 0"}));
    EXPECT_EQ(m_Rig->manager.state(), Mng::MNG_MAIN);
}

TEST_F(RecPlayDiag, StartIsAnsweredOnceTheBoardHasTakenSetDiag) {
    ManagerRig& rig = *m_Rig;
    for (Mng::MngState from : {Mng::MNG_MAIN, Mng::MNG_WAIT_SUB}) {
        // The second pass starts diagnosis while the version request caused by this notification
        // is still unanswered.
        if (from == Mng::MNG_WAIT_SUB) (void)rig.receive(notifyFrame(0x80, {1}));
        rig.port.take();
        rig.log.take();
        ASSERT_EQ(diag(DiagFramework::DIAG_CMD_START, 7), RECPLAY_OK);
        EXPECT_EQ(rig.manager.state(), Mng::MNG_DIAG);
        EXPECT_EQ(rig.data.getState(), RECPLAY_HOST_STATE_DIAG);
        EXPECT_EQ(rig.log.take(), std::vector<RECPLAY_CALLBACK_TYPE>{RECPLAY_CALLBACK_HOST_STATE});
        EXPECT_EQ(rig.port.take(), std::vector<Bytes>{boardRequest(0x60, {1})});
        EXPECT_EQ(m_Diag->messageCount(), m_Seen) << "not answered before the board answers";
        (void)rig.receive(ackFrame(0x60));
        (void)rig.receive(replyFrame(0x60, {0}));
        EXPECT_EQ(answers(1), std::vector<std::string>{"DIAG_START 7 1"});
        // Ending needs no frame from the board: the answer comes without an ack or reply being fed
        // in.
        ASSERT_EQ(diag(DiagFramework::DIAG_CMD_END, 8), RECPLAY_OK);
        EXPECT_EQ(answers(1), std::vector<std::string>{"DIAG_END 8 1"});
        EXPECT_EQ(rig.manager.state(), Mng::MNG_MAIN);
    }
    // Refused by the board: one answer, NG.
    ASSERT_EQ(diag(DiagFramework::DIAG_CMD_START, 9), RECPLAY_OK);
    (void)rig.receive(nakFrame(0x60));
    (void)rig.receive(nakFrame(0x60));
    // Two NAKs went in, but only the first may produce an answer; the final count check also
    // covers a late second one.
    EXPECT_EQ(answers(1), std::vector<std::string>{"DIAG_START 9 0"});
    // Never answered: NG when the link is freed.
    rig.port.take();
    (void)rig.timer();  // the queued version request
    (void)rig.receive(ackFrame(0x40));
    (void)rig.receive(versionReply(5));
    ASSERT_EQ(diag(DiagFramework::DIAG_CMD_START, 10), RECPLAY_OK);
    // The millisecond counter is frozen, so this jump passes the time without real waiting, and
    // the timer call then acts on it.
    rig.advance(10001);
    (void)rig.timer();
    EXPECT_EQ(answers(1), std::vector<std::string>{"DIAG_START 10 0"});
    EXPECT_EQ(m_Diag->messageCount(), m_Seen);
}

TEST_F(RecPlayDiag, RecorderAudioPathRestoresTheFrequencies) {
    diotest::DriverCallRecorder calls;
    ASSERT_EQ(diag(DiagFramework::DIAG_CMD_START, 1), RECPLAY_OK);
    (void)m_Rig->receive(ackFrame(0x60));
    (void)m_Rig->receive(replyFrame(0x60, {0}));
    (void)answers(1);
    // For command 30 the sequence number also selects the work: 2 succeeds without touching the
    // driver, while 1 below makes the six calls.
    EXPECT_EQ(diag(30, 2), RECPLAY_OK);
    EXPECT_TRUE(calls.take().empty());
    EXPECT_EQ(diag(30, 1), RECPLAY_OK);
    // Saved into variables preset to 0, which the calls leaves: restored as 0.
    EXPECT_EQ(calls.take(),
              (std::vector<std::string>{"getSystemSamplingFrequency 0", "getPlaybackSamplingFrequency 0",
                                        "setSystemSamplingFrequency 48000", "setPlaybackSamplingFrequency 48000",
                                        "setSystemSamplingFrequency 0", "setPlaybackSamplingFrequency 0"}));
    EXPECT_EQ(answers(2), (std::vector<std::string>{"DSP_REC_SDIO 2 1", "DSP_REC_SDIO 1 1"}));
    EXPECT_EQ(diag(55, 1), RECPLAY_NG);
    // The result is the last character of the answer text. Using at makes a missing answer fail
    // the case by an exception.
    EXPECT_EQ(answers(1).at(0).back(), '0');
    EXPECT_TRUE(calls.take().empty());
}

}  // namespace
