// The command manager on a scripted port: the gates of Play and recording,
// the background queue, the link time-out, the follow-up requests of replies
// and notifications, the board's warnings and the recording-format check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MMSFunc/tests/console_fixture.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "RecPlay/Core/RecPlayCommand.h"
#include "RecPlay/Core/RecPlayCommandManager.h"
#include "RecPlay/Core/RecPlayData.h"
#include "RecPlay/Core/tests/recplay_port.h"
#include "oswrap/tests/held_clock.h"

using namespace RecPlay;
using namespace recplaytest;

namespace {

// The complete frame the manager is expected to put on the port, so that tests compare whole
// frames and not just payloads.
Bytes requestFrame(uint8_t id, const Bytes& payload = {}) { return boardFrame(RPP_KIND_REQUEST, id, payload); }

// Play needs a DSP state that has been known for more than 2000 ms and a word clock that is not 0.
// The test opens one gate at a time.
TEST(RecPlayManager, PlayWaitsForSettledDspAndLockedClock) {
    ManagerRig rig;
    const unsigned char name = 0, play = 1;
    // An element of size 0 stands for an empty name, so the payload is its length 0 followed by
    // the play flag 1.
    const std::vector<DataElem> args = {DataElem{&name, 0}, DataElem{&play, 1}};
    EXPECT_EQ(rig.request(RECPLAY_CMD_PLAY, args), RECPLAY_NG);  // DSP never reported
    (void)rig.manager.onDspStateChange(2);
    (void)rig.manager.onLockFsChange(48000);
    rig.advance(2000);
    (void)rig.timer();
    EXPECT_EQ(rig.request(RECPLAY_CMD_PLAY, args), RECPLAY_NG) << "2000 ms is not yet settled";
    // One more millisecond makes 2001 and settles the DSP. The clock is then taken away, so that
    // the next refusal can only come from the clock.
    rig.advance(1);
    (void)rig.timer();
    (void)rig.manager.onLockFsChange(0);
    EXPECT_EQ(rig.request(RECPLAY_CMD_PLAY, args), RECPLAY_NG) << "no word clock";
    (void)rig.manager.onLockFsChange(48000);
    // The returning clock needs no waiting time of its own.
    EXPECT_EQ(rig.request(RECPLAY_CMD_PLAY, args), RECPLAY_OK);
    EXPECT_EQ(rig.port.take(), (std::vector<Bytes>{requestFrame(0x30, {0, 1})}));
    EXPECT_EQ(rig.manager.linkState(), RecPlayCommandManager::LINK_SENT);
    // The same state reported again does not restart the settling time.
    (void)rig.receive(ackFrame(0x30));
    (void)rig.manager.onDspStateChange(2);
    // This passes only because the acknowledgement above freed the link; an unanswered Play would
    // still hold it.
    EXPECT_EQ(rig.request(RECPLAY_CMD_PLAY, args), RECPLAY_OK);
}

// While a request is unanswered, a recording request is queued and others are refused. The queue
// must own its data, since the caller's variables are gone before it is sent.
TEST(RecPlayManager, BusyLinkQueuesOnlyRecordingWithACopy) {
    ManagerRig rig;
    (void)rig.manager.onDspStateChange(2);
    (void)rig.manager.onLockFsChange(48000);
    // Gets the settling time of the DSP out of the way, so that only the busy link can hold
    // requests back.
    rig.advance(2001);
    (void)rig.timer();
    // This request stays unanswered for now and keeps the link busy.
    ASSERT_EQ(rig.request(RECPLAY_CMD_GET_FILE_LIST), RECPLAY_OK);
    rig.port.take();
    {
        // These variables live in their own block, so they no longer exist when the timer sends
        // the request.
        std::string name = "take.mp3";
        Mp3MetaData mp3 = {};
        mp3.samplingFrequency = 48000;
        mp3.bitRateIndex = 9;
        PcmOptMetaData texts = {};
        TimeInfo time = {2025, 1, 2, 3, 4, 5, 0};
        EXPECT_EQ(rig.request(RECPLAY_CMD_REC_MP3, {textElem(name), elem(&mp3, 16), elem(&texts, 48), elem(&time, 8)}),
                  RECPLAY_OK);
        name.assign(name.size(), 'X');  // the caller's bytes are gone by the time it is sent
        mp3.bitRateIndex = 99;
    }
    // The refusal must come at once, and the count of 1 is the recording alone.
    EXPECT_EQ(rig.request(RECPLAY_CMD_PAUSE), RECPLAY_NG);
    EXPECT_EQ(rig.manager.backgroundCount(), 1u) << "Pause is not queued";
    (void)rig.timer();
    EXPECT_TRUE(rig.port.take().empty()) << "the link is still busy";
    (void)rig.receive(ackFrame(0x10));
    (void)rig.timer();
    const std::vector<Bytes> sent = rig.port.take();
    ASSERT_EQ(sent.size(), 1u);
    // A separate command encodes the original values to get the expected bytes. A queue that kept
    // pointers would send the X's and the index 99 instead.
    RecPlayCommandRecMp3 expected;
    Mp3MetaData mp3 = {};
    mp3.samplingFrequency = 48000;
    mp3.bitRateIndex = 9;
    PcmOptMetaData texts = {};
    TimeInfo time = {2025, 1, 2, 3, 4, 5, 0};
    const std::string name = "take.mp3";
    unsigned char area[2040];
    unsigned written = 0;
    ASSERT_EQ(expected.encode(area, sizeof area, written,
                              {textElem(name), elem(&mp3, 16), elem(&texts, 48), elem(&time, 8)}),
              RECPLAY_OK);
    EXPECT_EQ(sent[0], requestFrame(0x35, Bytes(area, area + written)));
    // An entry leaves the queue when it is sent, without waiting for its answer.
    EXPECT_EQ(rig.manager.backgroundCount(), 0u);
}

// A request still unanswered 10000 ms after it went holds the link; past that
// (`past` ms more) the link is freed, the failure told, and the next taken.
static void expectUnansweredRequestTimesOut(ManagerRig &rig, uint32_t past) {
    // Expects an idle link. The log is emptied next, so that only the report of the time-out is
    // compared.
    ASSERT_EQ(rig.request(RECPLAY_CMD_GET_FILE_LIST), RECPLAY_OK);
    rig.log.take();
    // At exactly 10000 ms the request still counts as waiting, so a second one is refused.
    rig.advance(10000);
    (void)rig.timer();
    EXPECT_EQ(rig.manager.linkState(), RecPlayCommandManager::LINK_SENT);
    EXPECT_EQ(rig.request(RECPLAY_CMD_GET_FILE_LIST), RECPLAY_NG);
    rig.advance(past);
    (void)rig.timer();
    EXPECT_EQ(rig.manager.linkState(), RecPlayCommandManager::LINK_IDLE);
    EXPECT_EQ(rig.log.take(), (std::vector<RECPLAY_CALLBACK_TYPE>{RECPLAY_CALLBACK_COMMAND_FAILED}));
    // This request is left unanswered on the link when the function returns, and the caller may go
    // on from there.
    EXPECT_EQ(rig.request(RECPLAY_CMD_GET_FILE_LIST), RECPLAY_OK) << "the next command is taken";
}

TEST(RecPlayManager, UnansweredRequestFreesTheLinkAfter10000msAndIsReported) {
    ManagerRig rig;
    expectUnansweredRequestTimesOut(rig, 1);
    // A refused request frees the link at once; its late time-out tells nobody.
    (void)rig.receive(nakFrame(0x10));
    // The time-out of the refused request would fall due now; nothing may be logged, as the link
    // is already idle.
    rig.advance(10001);
    (void)rig.timer();
    EXPECT_TRUE(rig.log.take().empty());
}

// Sent in the millisecond the counter reads 0, or with the wait across the
// wrap or the signed half, an unanswered request frees the link all the same.
TEST(RecPlayManager, UnansweredRequestTimesOutWhereverTheCounterStands) {
    // From 0xFFFFFFFF - 5000 the counter reaches 0 after 5001 ms, about halfway through the wait;
    // from 0x7FFFFFFF - 5000 it passes the signed limit at the same point.
    for (const uint32_t start : {0u, 0xFFFFFFFFu - 5000u, 0x7FFFFFFFu - 5000u}) {
        SCOPED_TRACE(start);
        // The clock is held before the rig is built, so the manager sees the chosen start value
        // from its construction on.
        const oswraptest::HeldClock clock(start);
        ManagerRig rig;
        expectUnansweredRequestTimesOut(rig, 2);  // a stamp taken at 0 counts from 1
    }
}

// The end of a recording leads to two follow-up requests, one for the new file's data and one for
// the storage sizes. The notification is sent twice to show that they are queued once.
TEST(RecPlayManager, RecordingStopQueuesTheFileInfoOnce) {
    ManagerRig rig;
    (void)rig.data.setRecName("song.wav");
    (void)rig.data.setTransport(TRANSPORT_REC, false);
    ASSERT_EQ(rig.receive(notifyFrame(0xB0, {})), RECPLAY_OK);
    ASSERT_EQ(rig.receive(notifyFrame(0xB0, {})), RECPLAY_OK);
    // The recording name ends in .wav, so the PCM query is the one chosen.
    EXPECT_TRUE(rig.manager.isBackground(RECPLAY_CMD_GET_PCM_INFO));
    EXPECT_EQ(rig.manager.backgroundCount(), 2u);  // the file's info and the storage info
    EXPECT_TRUE(rig.data.isWaitStorageInfo());
    std::string left;
    (void)rig.data.getRecName(left);
    // The name is cleared once it has been used.
    EXPECT_EQ(left, "");
    (void)rig.timer();
    // One timer call sends one request, and the file's info goes before the storage info. The 8 is
    // the length of "song.wav".
    EXPECT_EQ(rig.port.take(), (std::vector<Bytes>{requestFrame(0x20, {8, 's', 'o', 'n', 'g', '.', 'w', 'a', 'v'})}));
}

TEST(RecPlayManager, ReplyFollowUps) {
    ManagerRig rig;
    // A failed file-info reply over a complete listing: listed again.
    FileInfo song;
    song.kind = RECPLAY_FILE_WAV;
    song.name = "a.wav";
    (void)rig.data.addFileInfo(song, nullptr, nullptr);
    (void)rig.data.setSearchEnd(nullptr);
    // The failed query empties the complete listing and queues a new one, besides reporting the
    // failure.
    ASSERT_EQ(rig.receive(replyFrame(0x20, {0x81})), RECPLAY_OK);
    EXPECT_EQ(rig.data.getFileInfoNum(nullptr), 0u);
    EXPECT_TRUE(rig.manager.isBackground(RECPLAY_CMD_GET_FILE_LIST));
    EXPECT_EQ(rig.log.take(), (std::vector<RECPLAY_CALLBACK_TYPE>{RECPLAY_CALLBACK_COMMAND_FAILED}));
    // A listing reply of the result byte alone completes the listing.
    EXPECT_FALSE(rig.data.isSearchEnd(nullptr));
    // With the result byte taken off, the payload is empty, which marks the end of the listing.
    ASSERT_EQ(rig.receive(replyFrame(0x10, {0})), RECPLAY_OK);
    EXPECT_TRUE(rig.data.isSearchEnd(nullptr));
    EXPECT_EQ(rig.log.take(), (std::vector<RECPLAY_CALLBACK_TYPE>{RECPLAY_CALLBACK_DIR_UPDATED}));
    // Failed queries of 2, 4, 5, 6 and 16 report nothing.
    for (uint8_t id : {0x02, 0x04, 0x05, 0x06, 0x10}) (void)rig.receive(replyFrame(id, {0x81}));
    EXPECT_TRUE(rig.log.take().empty());
}

// Some board codes raise a warning on the console, others do not. Taking the warnings after each
// notification keeps the cases apart.
TEST(RecPlayManager, BoardWarnings) {
    RecPlayWarnings warnings;
    ASSERT_TRUE(warnings.ready);
    ManagerRig rig;
    ASSERT_EQ(rig.receive(notifyFrame(0x81, {0xFF})), RECPLAY_OK);
    EXPECT_EQ(rig.log.take(), (std::vector<RECPLAY_CALLBACK_TYPE>{RECPLAY_CALLBACK_STORAGE_CONNECT}));
    EXPECT_EQ(warnings.take(), (std::vector<std::string>{"WMID_RECORDER_UNSUPORTED_DEVICE"}));
    // A null warning means that the code must raise none.
    struct Case {
        uint8_t code;
        const char* warning;
    } cases[] = {{0, nullptr},
                 {1, "WMID_RECORDER_USBMEM_FULL_RECSTOP"},
                 {2, "WMID_RECORDER_USBBUSY_RECORDER_STOP"},
                 {4, "WMID_RECORDER_USBMEM_UNMOUNT"},
                 {9, nullptr}};
    for (const Case& c : cases) {
        // In any state: also while waiting for the board's version.
        (void)rig.receive(notifyFrame(0x80, {1}));
        (void)rig.receive(notifyFrame(0xF0, {c.code}));
        EXPECT_EQ(warnings.take(), c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{})
            << (int)c.code;
    }
}

// The length announced in the frame is compared with the bytes that are there: too many are
// tolerated, too few are not.
TEST(RecPlayManager, MalformedFramesAreDropped) {
    ManagerRig rig;
    Bytes longer = notifyFrame(0xB1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    // Byte 8 of the frame holds the low part of the payload length. Two extra bytes do not make
    // the frame fail.
    longer[8] = 10;  // announces 10 of the 12 bytes
    EXPECT_EQ(rig.receive(longer), RECPLAY_OK);
    Bytes shorter = notifyFrame(0xB1, {0, 1, 2, 3, 4, 5, 6, 7});
    // Here 10 bytes are announced and only 8 are present, so the frame is refused.
    shorter[8] = 10;
    EXPECT_EQ(rig.receive(shorter), RECPLAY_NG);
    EXPECT_EQ(rig.receive(Bytes{0xC0, 'X', 'Y', 0xC1}), RECPLAY_NG);
    EXPECT_EQ(rig.manager.onReceive(rig.data, rig.callbacks, nullptr, 4), RECPLAY_NG);
}

// An empty or unknown clock source is first replaced by the product's default, then the recording
// format is matched to the rate of that source.
TEST(RecPlayManager, RecordingFormatFollowsTheWordClock) {
    mmsfunctest::Console console(RV8_RECPLAY_DESCRIPTOR_DIR, {"Setup"});
    ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
    // The product info is a single shared object, so its type is kept here and put back at the end
    // for the tests that follow.
    const ORVANE::ProductType product = info->productType();
    MMS::IField* setup = console.field("Setup");
    ASSERT_NE(setup, nullptr);
    MMSFUNC::MMSAddress source(setup, nullptr, "WordClock/Source"), format(setup, nullptr, "Recorder/Record/Format");
    // The RV8 falls back to DANTE96000 and the RV8S to INT96000. A WAV format or an empty one
    // becomes WAV at the clock's rate, so "WAV 96kHz/24bit" on INT48000 turns into 48kHz. An MP3
    // format stays 48kHz even with a 96000 clock.
    struct Case {
        ORVANE::ProductType product;
        const char* source;
        const char* format;
        std::string sourceAfter, formatAfter;
    } cases[] = {
        {ORVANE::PRODUCT_RV8S, "INT48000", "", "INT48000", "WAV 48kHz/24bit"},
        {ORVANE::PRODUCT_RV8, "SOMEWHERE", "MP3 48kHz/128kbps", "DANTE96000", "MP3 48kHz/128kbps"},
        {ORVANE::PRODUCT_RV8S, "", "MP3 48kHz/320kbps", "INT96000", "MP3 48kHz/320kbps"},
        {ORVANE::PRODUCT_RV8S, "INT48000", "WAV 96kHz/24bit", "INT48000", "WAV 48kHz/24bit"},
        {ORVANE::PRODUCT_RV8S, "DANTE96000", "WAV 96kHz/24bit", "DANTE96000", "WAV 96kHz/24bit"},
        {ORVANE::PRODUCT_RV8S, "DANTE96000", "", "DANTE96000", "WAV 96kHz/24bit"},
    };
    RecPlayCommandManager manager;
    RecPlayData data(nullptr, RecPlayData::NO_SONG_LIMIT);
    for (const Case& c : cases) {
        info->test_SetProductType(c.product);
        // Both fields are written anew in each round, because the check itself may have changed
        // them.
        ASSERT_EQ(source.setValueStr(c.source, 0, 1, 0, 0, 0), 0);
        ASSERT_EQ(format.setValueStr(c.format, 0, 1, 0, 0, 0), 0);
        EXPECT_EQ(manager.checkRecFormatToLockFs(&data), RECPLAY_OK);
        EXPECT_EQ(std::string(source.getValue().toString()), c.sourceAfter) << c.source;
        EXPECT_EQ(std::string(format.getValue().toString()), c.formatAfter) << c.source << " " << c.format;
    }
    EXPECT_EQ(manager.checkRecFormatToLockFs(nullptr), RECPLAY_NG);
    info->test_SetProductType(product);
}

// The holder hands out a command for the ids it has a class for and null for the others, including
// 0 and numbers between known ids.
TEST(RecPlayManager, HolderKnowsEveryClassAndRefusesTheRest) {
    RecPlayCommandHolder holder;
    for (int id : {23, 24, 25, 26, 33, 35, 208, 0x80, 0}) EXPECT_EQ(holder.get((uint8_t)id), nullptr) << id;
    for (int id : {1, 16, 48, 66, 86, 96, 127, 129, 176, 177, 213, 240}) EXPECT_NE(holder.get((uint8_t)id), nullptr) << id;
    EXPECT_EQ(holder.registCommand(23), RECPLAY_NG);
    // Id 16 is already held, as the loop above showed, and registering it again still succeeds.
    EXPECT_EQ(holder.registCommand(16), RECPLAY_OK);
    EXPECT_EQ(holder.unregistCommandAll(), RECPLAY_OK);
    EXPECT_EQ(holder.get(16), nullptr);
}

}  // namespace
