// The recorder file list's transport over a scripted board: recording names,
// the song limit, arming, automatic restarts, winding, continuation by play
// mode, manual next and previous, one request at a time and the recovery
// from refused or unanswered ones.
#include <gtest/gtest.h>

#include "klib/OSSupportTime.h"
#include "recorder_list_fixture.h"

using namespace recorderlist;

namespace {

// Runs the list's transport commands against a scripted board and checks three things: the
// requests sent, the list's state, and the warnings and blinks raised. A command usually sends a
// request and leaves the list waiting. The case then plays the board's part with answer() for a
// reply or board() for a raw frame, and the list moves on. Reading the port empties it, so each
// look shows only what was sent since the last one, and cases rely on that order.
class RecorderTransportTest : public RecorderListTest {
protected:
    // Plays a listed song and lets the board report playback.
    void play(const char* name) {
        // A fatal assertion in a helper returns from the helper only. The calling case goes on, so
        // a failure here may be followed by further ones.
        ASSERT_EQ(list->execTransportCommand(RecorderItemCacheList::TC_PLAY, name), 0);
        const std::vector<Bytes> sent = port.take();
        ASSERT_EQ(sent.size(), 1u) << name;
        // Byte 5 of a frame is the request id, and 0x30 is play.
        ASSERT_EQ(sent[0][5], 0x30);
        ASSERT_EQ(sentName(sent[0]), name);
        answer(0x30);
        ASSERT_EQ(list->getTransport(), (uint32_t)RecPlay::TRANSPORT_PLAY);
    }
    // The requests sent since the last look, as "id name".
    std::vector<std::string> requests() {
        std::vector<std::string> out;
        for (const Bytes& f : port.take()) {
            char id[8];
            (void)snprintf(id, sizeof id, "%02X", f[5]);
            // Only play (0x30) and record (0x34) requests get a name appended, as in "30 a.wav".
            // Others are the bare id, such as "32" for a stop.
            out.push_back(std::string(id) + (f[5] == 0x30 || f[5] == 0x34 ? " " + sentName(f) : std::string()));
        }
        return out;
    }
    void setMode(RecorderItemCacheList::PLAY_MODE mode) {
        setParam(mmsfunctest::kSetup, "Recorder/Playback/Mode", mode);
    }
    // With the clock at 09:07:02 of 5 March 2024.
    void recordAt(uint32_t command) {
        // The clock is set before the command because the recording's name is made from the local
        // time. The command is a parameter because a recording can start from the automatic record
        // key or from play while armed.
        ASSERT_EQ(OSSUPPORT::SetLocalDateTime(2024, 3, 5, 9, 7, 2), 0);
        ASSERT_EQ(list->execTransportCommand((int)command), 0);
    }
    // The name of the one record request sent: the expected one, or empty
    // (and a failure).
    std::string requestedName(const std::string& expected) {
        const std::vector<std::string> sent = requests();
        if (sent.size() == 1 && sent[0] == "34 " + expected) return expected;
        // ADD_FAILURE does not leave the function, so the empty string is still returned and the
        // caller can end its case on it. Only the first of several requests is named in the
        // message.
        ADD_FAILURE() << "requests: " << (sent.empty() ? std::string("none") : sent[0]) << ", expected " << expected;
        return std::string();
    }
    // The names come from the time: it moves only where a case sets it.
    rig::HeldLocalClock heldClock;
};

TEST_F(RecorderTransportTest, RecordingFilesAreNamedAfterTheLocalTime) {
    const struct {
        std::vector<Entry> listed;
        // A taken name gets a number, starting at (2) and rising until one is free. In the last
        // row only the (2) name is taken, so the plain name is still used.
        const char* requested;
    } kNames[] = {
        {{wav("a.wav")}, "20240305_090702.wav"},
        {{wav("20240305_090702.wav")}, "20240305_090702(2).wav"},
        {{wav("20240305_090702.wav"), wav("20240305_090702(2).wav")}, "20240305_090702(3).wav"},
        {{wav("20240305_090702(2).wav")}, "20240305_090702.wav"},
    };
    bool attached = false;
    for (const auto& c : kNames) {
        // Only the first row goes through a real listing. Later rows replace the entries in place,
        // so the same list and its return to idle are carried from row to row.
        if (!attached) {
            attach(c.listed);
            attached = true;
        } else {
            list->clear();
            for (const Entry& e : c.listed) {
                RecPlay::FileInfo info;
                info.kind = e.kind;
                info.name = e.name;
                list->emplace_back(list.get(), info);
            }
        }
        recordAt(RecorderItemCacheList::TC_AUTO_REC);
        (void)requestedName(c.requested);
        // The request alone does not make a recording: the state stays at starting until the board
        // has answered.
        EXPECT_EQ(list->getRecState(), RecorderItemCacheList::REC_STATE_STARTING);
        // The board refuses: back to idle, the key stops blinking.
        blinks.clear();
        // A first reply byte other than 0 is a refusal. An accepted recording starts its reply
        // with 0.
        answer(0x34, {1});
        EXPECT_EQ(list->getRecState(), RecorderItemCacheList::REC_STATE_IDLE) << c.requested;
        // The vector was cleared just before the answer, so this proves exactly one notice,
        // switching the blinking off.
        EXPECT_EQ(blinks, std::vector<bool>{false});
        EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_OPERATION_FAILED"});
    }
    // Idle again: a touch on a song plays it without a stop first.
    ASSERT_EQ(list->selectFile(0), 0);
    // Exactly one request is expected. A list that still believed it was recording would have to
    // stop first.
    EXPECT_EQ(requests().size(), 1u);
}

TEST_F(RecorderTransportTest, AcceptedRecordingIsListedAndMarkedAsRecording) {
    attach({wav("a.wav")});
    recordAt(RecorderItemCacheList::TC_AUTO_REC);
    const std::string name = requestedName("20240305_090702.wav");
    ASSERT_FALSE(name.empty());
    // An accepting reply is a 0, the length of the name in one byte, and then the name itself.
    Bytes reply = {0, (uint8_t)name.size()};
    reply.insert(reply.end(), name.begin(), name.end());
    answer(0x34, reply);
    EXPECT_EQ(list->getRecState(), RecorderItemCacheList::REC_STATE_RECORDING);
    // Within the transport bits of the flag, 2 stands for recording.
    EXPECT_EQ(flagOf(name) & RecorderItemCacheList::USER_FLAG_TRANSPORT, 2u);
    EXPECT_FALSE(list->isRecorderStopping());
    // Stopping it returns to idle.
    ASSERT_EQ(list->execTransportCommand(RecorderItemCacheList::TC_STOP), 0);
    EXPECT_EQ(requests(), std::vector<std::string>{"32"});
    answer(0x32);
    EXPECT_EQ(list->getRecState(), RecorderItemCacheList::REC_STATE_IDLE);
    // Stopped is reported only after the answer to the stop. The entry stays in the list, but its
    // transport bits are cleared.
    EXPECT_TRUE(list->isRecorderStopping());
    EXPECT_EQ(flagOf(name) & RecorderItemCacheList::USER_FLAG_TRANSPORT, 0u);
}

TEST_F(RecorderTransportTest, AutoRecordingWhileRecordingStartsANewFileAfterTheStop) {
    attach({wav("a.wav")});
    recordAt(RecorderItemCacheList::TC_AUTO_REC);
    const std::string first = requestedName("20240305_090702.wav");
    ASSERT_FALSE(first.empty());
    Bytes reply = {0, (uint8_t)first.size()};
    reply.insert(reply.end(), first.begin(), first.end());
    answer(0x34, reply);
    ASSERT_EQ(list->getRecState(), RecorderItemCacheList::REC_STATE_RECORDING);

    // The clock moves on so that the second file gets a name of its own, 090830 in place of
    // 090702, without a number.
    ASSERT_EQ(OSSUPPORT::SetLocalDateTime(2024, 3, 5, 9, 8, 30), 0);
    ASSERT_EQ(list->execTransportCommand(RecorderItemCacheList::TC_AUTO_REC), 0);
    EXPECT_EQ(requests(), std::vector<std::string>{"32"}) << "the running file is closed first";
    answer(0x32);
    // The new recording is requested only when the stop has been answered, and its name carries
    // the time set before the command.
    EXPECT_EQ(requests(), std::vector<std::string>{"34 20240305_090830.wav"});
    EXPECT_EQ(list->getRecState(), RecorderItemCacheList::REC_STATE_STARTING);
    EXPECT_EQ(flagOf(first) & RecorderItemCacheList::USER_FLAG_TRANSPORT, 0u) << "the closed file is stopped";
}

TEST_F(RecorderTransportTest, SongLimitRefusesRecordingAndThenEverything) {
    std::vector<Entry> songs;
    for (int i = 0; i < 150; ++i) songs.push_back(wav("song" + std::to_string(1000 + i) + ".wav"));
    // Single mode keeps the reported stop below from starting another song, which would add
    // requests of its own.
    setMode(RecorderItemCacheList::PLAY_MODE_SINGLE);
    attach(songs);
    ASSERT_EQ(list->getSongFileNum(), 150u);
    EXPECT_EQ(list->getFileAcquisitionStatus(), (int)RecPlay::LOADEDSONG_FILE_FULL);
    // At exactly 150 songs recording is refused with two different codes: automatic recording ends
    // in 1, the two other commands in 0.
    EXPECT_EQ(list->execTransportCommand(RecorderItemCacheList::TC_AUTO_REC), (kerr_t)0x80000001);
    EXPECT_EQ(list->execTransportCommand(RecorderItemCacheList::TC_REC), (kerr_t)0x80000000);
    EXPECT_EQ(list->execTransportCommand(RecorderItemCacheList::TC_REC_AND_START), (kerr_t)0x80000000);
    EXPECT_TRUE(requests().empty());
    // Either the key never blinked or the last notice switched it off; both mean that the refusal
    // left nothing armed.
    EXPECT_TRUE(blinks.empty() || !blinks.back());
    // A full folder blocks recording only; at 150 songs playback still works.
    play("song1000.wav");
    board(recplaytest::notifyFrame(0xB0, {}));
    (void)port.take();

    // One more song: every command is refused.
    dirs["/"].push_back(wav("song9999.wav"));
    ASSERT_EQ(ORVANE::OrvaneRecPlayFacade().getHost()->requestGetFileList(), RecPlay::RECPLAY_OK);
    (void)port.take();
    board(recplaytest::ackFrame(0x10));
    // The reply carries the new song alone, and the count still goes from 150 to 151: the entry is
    // added to those already listed.
    board(listingReply(wav("song9999.wav")));
    ASSERT_EQ(list->getSongFileNum(), 151u);
    // Each command from 1 to 15 is tried with a listed song's name, so a refusal cannot be blamed
    // on a missing file.
    for (int command = 1; command <= 15; ++command)
        EXPECT_EQ(list->execTransportCommand(command, "song1001.wav"), (kerr_t)0x80000000) << command;
    // The return value is 0 although nothing is played, so a caller cannot tell from it that a
    // song has started.
    EXPECT_EQ(list->selectFile(1), 0) << "a touch is ignored";
    EXPECT_TRUE(requests().empty());
}

TEST_F(RecorderTransportTest, ArmingIsLocalUntilPlayStartsTheRecording) {
    attach({wav("a.wav")});
    ASSERT_EQ(list->execTransportCommand(RecorderItemCacheList::TC_REC), 0);
    EXPECT_EQ(blinks.back(), true);
    EXPECT_EQ(list->getRecState(), RecorderItemCacheList::REC_STATE_STANDBY);
    // Arming changes the state and the blinking inside the list only; the board learns nothing
    // until the recording starts.
    EXPECT_TRUE(requests().empty());
    EXPECT_EQ(list->selectFile(0), 0) << "armed: a touch does nothing";
    EXPECT_TRUE(requests().empty());

    ASSERT_EQ(list->execTransportCommand(RecorderItemCacheList::TC_STOP), 0);
    EXPECT_EQ(blinks.back(), false);
    EXPECT_EQ(list->getRecState(), RecorderItemCacheList::REC_STATE_IDLE);
    EXPECT_TRUE(requests().empty()) << "disarmed without a request";

    ASSERT_EQ(list->execTransportCommand(RecorderItemCacheList::TC_REC), 0);
    // While armed, the play or pause key sends a record request (0x34) and not a play request. The
    // name takes its time from this moment, not from the arming.
    recordAt(RecorderItemCacheList::TC_PLAY_OR_PAUSE);
    EXPECT_FALSE(requestedName("20240305_090702.wav").empty());
    EXPECT_EQ(list->getRecState(), RecorderItemCacheList::REC_STATE_STARTING);
}

TEST_F(RecorderTransportTest, WindingMovesByTwoWithinTheSong) {
    // The numbers are play times: 1 is too short for a step of two, while 10 leaves room to wind
    // both ways.
    attach({wav("short.wav", 1), wav("song.wav", 10)});
    setMode(RecorderItemCacheList::PLAY_MODE_SINGLE);
    play("short.wav");
    ASSERT_EQ(list->execTransportCommand(RecorderItemCacheList::TC_FF), 0);
    EXPECT_TRUE(requests().empty()) << "a song shorter than two steps";
    board(recplaytest::notifyFrame(0xB0, {}));
    EXPECT_TRUE(requests().empty());
    play("song.wav");
    // Winding forward from 8 would reach 10, the song's full length, and is held at 9; from 3 it
    // gives 5. Winding back from 1 is held at 0, and from 5 it gives 3.
    const struct {
        uint32_t command;
        uint16_t at;
        uint16_t requested;
    } kWinds[] = {{RecorderItemCacheList::TC_FF, 8, 9},
                  {RecorderItemCacheList::TC_FF, 3, 5},
                  {RecorderItemCacheList::TC_REWIND, 1, 0},
                  {RecorderItemCacheList::TC_REWIND, 5, 3}};
    for (const auto& w : kWinds) {
        // The board reports the position in two bytes, high byte first. The wind is worked out
        // from this report, so it has to arrive before the command.
        board(recplaytest::notifyFrame(0xB1, {(uint8_t)(w.at >> 8), (uint8_t)w.at}));
        ASSERT_EQ(list->execTransportCommand((int)w.command), 0);
        const std::vector<Bytes> sent = port.take();
        ASSERT_EQ(sent.size(), 1u) << w.at;
        ASSERT_EQ(sent[0][5], 0x33);
        // Bytes 9 and 10 hold the target position, high byte first. The shift binds tighter than
        // the bitwise or, so no parentheses are needed.
        EXPECT_EQ(sent[0][9] << 8 | sent[0][10], w.requested) << w.command << " at " << w.at;
        answer(0x33);
        // The list must be free again before the next row, since a command given while a reply is
        // outstanding sends nothing.
        EXPECT_EQ(list->getWaitingReply(), RecorderItemCacheList::WAIT_REPLY_NONE);
    }
    EXPECT_EQ(list->setPlayPosition(100), (kerr_t)0x80000000) << "only while paused";
    EXPECT_TRUE(requests().empty());
}

TEST_F(RecorderTransportTest, SongEndingByItselfFollowsThePlayMode) {
    // a, b and d marked; c unmarked.
    const struct {
        RecorderItemCacheList::PLAY_MODE mode;
        const char* playing;
        std::vector<std::string> unmark;
        std::vector<std::string> next;  // the request after the song's end
    } kModes[] = {
        {RecorderItemCacheList::PLAY_MODE_ALL, "b.wav", {}, {"30 d.wav"}},
        {RecorderItemCacheList::PLAY_MODE_ALL, "d.wav", {}, {}},
        {RecorderItemCacheList::PLAY_MODE_REPEAT_ALL, "d.wav", {}, {"30 a.wav"}},
        {RecorderItemCacheList::PLAY_MODE_REPEAT_ALL, "d.wav", {"a.wav", "b.wav"}, {"30 d.wav"}},
        {RecorderItemCacheList::PLAY_MODE_REPEAT_SINGLE, "c.wav", {}, {"30 c.wav"}},
        {RecorderItemCacheList::PLAY_MODE_SINGLE, "a.wav", {}, {}},
    };
    attach({wav("a.wav"), wav("b.wav"), wav("c.wav"), wav("d.wav")});
    for (const auto& m : kModes) {
        // Marks outlast a row, so each round sets all four again before taking off its own extra
        // ones.
        for (const char* name : {"a.wav", "b.wav", "d.wav"}) (void)list->setPlayListMark(list->getFileIndex(name), true);
        (void)list->setPlayListMark(list->getFileIndex("c.wav"), false);
        for (const std::string& name : m.unmark) (void)list->setPlayListMark(list->getFileIndex(name.c_str()), false);
        setMode(m.mode);
        play(m.playing);
        EXPECT_TRUE(list->isPlayContinue());
        // This stop was not asked for, and the list takes it as the end of the song. Only such a
        // stop leads to the next one.
        board(recplaytest::notifyFrame(0xB0, {}));
        EXPECT_EQ(requests(), m.next) << m.mode << " " << m.playing;
        // The flag is true only while another song is to follow. It was true during playback and
        // turns false when the mode ends the run.
        EXPECT_EQ(list->isPlayContinue(), !m.next.empty()) << m.mode << " " << m.playing;
        if (!m.next.empty()) {
            answer(0x30);
            // The song that followed is now stopped by command. The same modes must send nothing
            // this time, which separates a requested stop from a song's natural end.
            ASSERT_EQ(list->execTransportCommand(RecorderItemCacheList::TC_STOP), 0);
            EXPECT_EQ(requests(), std::vector<std::string>{"32"});
            answer(0x32);
            EXPECT_TRUE(requests().empty()) << "a stop asked for is not continued";
        }
        ASSERT_EQ(list->getTransport(), (uint32_t)RecPlay::TRANSPORT_STOP);
    }
}

TEST_F(RecorderTransportTest, ManualNextAndPreviousWhilePlaying) {
    // Every song marked; the play mode never limits a manual move.
    const struct {
        RecorderItemCacheList::PLAY_MODE mode;
        const char* playing;
        uint16_t at;
        uint32_t command;
        std::vector<std::string> then;  // the requests after the stop's report
    } kMoves[] = {
        {RecorderItemCacheList::PLAY_MODE_SINGLE, "a.wav", 0, RecorderItemCacheList::TC_NEXT, {"30 b.wav"}},
        {RecorderItemCacheList::PLAY_MODE_REPEAT_SINGLE, "b.wav", 0, RecorderItemCacheList::TC_NEXT, {"30 c.wav"}},
        {RecorderItemCacheList::PLAY_MODE_REPEAT_ALL, "c.wav", 0, RecorderItemCacheList::TC_NEXT, {"30 a.wav"}},
        {RecorderItemCacheList::PLAY_MODE_SINGLE, "b.wav", 0, RecorderItemCacheList::TC_PREV, {"30 a.wav"}},
        {RecorderItemCacheList::PLAY_MODE_SINGLE, "b.wav", 5, RecorderItemCacheList::TC_PREV, {"30 b.wav"}},
    };
    attach({wav("a.wav"), wav("b.wav"), wav("c.wav")});
    for (const auto& m : kMoves) {
        setMode(m.mode);
        play(m.playing);
        board(recplaytest::notifyFrame(0xB1, {(uint8_t)(m.at >> 8), (uint8_t)m.at}));
        ASSERT_EQ(list->execTransportCommand((int)m.command), 0);
        // A move while playing takes two steps. The running song is stopped first, and the next
        // play request waits for the answer to that stop.
        EXPECT_EQ(requests(), std::vector<std::string>{"32"}) << m.playing << " " << m.command;
        answer(0x32);
        EXPECT_EQ(requests(), m.then) << m.playing << " " << m.command << " at " << m.at;
        answer(0x30);
        ASSERT_EQ(list->execTransportCommand(RecorderItemCacheList::TC_STOP), 0);
        (void)port.take();
        answer(0x32);
    }
    // After the last marked song a manual next asks for nothing.
    setMode(RecorderItemCacheList::PLAY_MODE_ALL);
    play("c.wav");
    ASSERT_EQ(list->execTransportCommand(RecorderItemCacheList::TC_NEXT), 0);
    // Not even a stop is sent, so c goes on playing and is still the current song for the pause
    // below.
    EXPECT_TRUE(requests().empty());

    // A pause key on any row pauses the current song, not that row.
    EXPECT_EQ(list->playFile(7), (kerr_t)0x80000000);
    ASSERT_EQ(list->playFile(0), 0);
    EXPECT_EQ(requests(), std::vector<std::string>{"31"});
    answer(0x31);
    EXPECT_EQ(flagOf("c.wav") & RecorderItemCacheList::USER_FLAG_TRANSPORT, 5u) << "playing and paused";
    EXPECT_EQ(flagOf("a.wav") & RecorderItemCacheList::USER_FLAG_TRANSPORT, 0u);

    // The play mode key cycles through the four modes.
    for (uint32_t from : {0u, 1u, 2u, 3u}) {
        setMode((RecorderItemCacheList::PLAY_MODE)from);
        ASSERT_EQ(list->incPlayMode(), 0);
        // The modes wrap: from 3 the key gives (3 + 1) % 4 = 0.
        EXPECT_EQ((uint32_t)list->getPlayMode(), (from + 1) % 4) << from;
    }
}

TEST_F(RecorderTransportTest, ForcedStopNeverContinues) {
    attach({wav("a.wav"), wav("b.wav")});
    // Repeat-all would go on to another song after a natural end, so silence after this stop is
    // due to its being forced.
    setMode(RecorderItemCacheList::PLAY_MODE_REPEAT_ALL);
    play("a.wav");
    // The request goes to the host directly, past the list's own commands, and true asks for a
    // forced stop. The list learns of it only through the answer.
    ASSERT_EQ(ORVANE::OrvaneRecPlayFacade().getHost()->requestStop(true), RecPlay::RECPLAY_OK);
    EXPECT_EQ(requests(), std::vector<std::string>{"32"});
    answer(0x32);
    // The factor is 1 after a forced stop, and no continuation is pending.
    EXPECT_EQ(list->getTransportFactor(), 1u);
    EXPECT_FALSE(list->isPlayContinue());
    EXPECT_TRUE(requests().empty());
    // The board's own stop note afterwards clears the forced flag.
    board(recplaytest::notifyFrame(0xB0, {}));
}

TEST_F(RecorderTransportTest, NextWhileStoppedOnlySelects) {
    attach({wav("a.wav"), wav("b.wav"), wav("c.wav")});
    (void)list->setPlayListMark(1, false);
    ASSERT_EQ(selectedName(), "a.wav");
    std::vector<int32_t> told;
    bool takeOver = false;
    // The signal hands over a flag by reference. A receiver that sets it to true takes over the
    // selection, and the list then leaves its own unchanged.
    QObject::connect(list.get(), &RecorderItemCacheList::changeSelectedFile, [&](int32_t i, bool& isSetSelected) {
        told.push_back(i);
        isSetSelected = takeOver;
    });
    ASSERT_EQ(list->execTransportCommand(RecorderItemCacheList::TC_NEXT), 0);
    // b at index 1 has no mark, so next goes from a at 0 straight to c at 2.
    EXPECT_EQ(told, std::vector<int32_t>{2});
    EXPECT_EQ(selectedName(), "c.wav");
    takeOver = true;
    ASSERT_EQ(list->execTransportCommand(RecorderItemCacheList::TC_PREV), 0);
    EXPECT_EQ(told, (std::vector<int32_t>{2, 0}));
    // Index 0 was announced, but this receiver claims the selection without making one, so the old
    // selection shows that the list kept out.
    EXPECT_EQ(selectedName(), "c.wav") << "the receiver selected it itself";
    EXPECT_TRUE(requests().empty());
}

TEST_F(RecorderTransportTest, OneRequestAtATime) {
    attach({wav("a.wav"), wav("b.wav")});
    ASSERT_EQ(list->execTransportCommand(RecorderItemCacheList::TC_PLAY, "a.wav"), 0);
    EXPECT_EQ(requests(), std::vector<std::string>{"30 a.wav"});
    // While a reply is outstanding the command still returns 0, yet nothing is sent and the
    // command is not queued. The direct call to transportProc reports the refusal instead.
    EXPECT_EQ(list->execTransportCommand(RecorderItemCacheList::TC_PLAY, "b.wav"), 0);
    EXPECT_EQ(list->transportProc(RecorderItemCacheList::RC_PLAY, "b.wav"), (kerr_t)0x80000000);
    EXPECT_TRUE(requests().empty());
    // Changing the folder or deleting a file is also refused while a reply is outstanding, even
    // for b.wav, which is not the song requested.
    EXPECT_EQ(list->changeDirectory("x"), (kerr_t)0x80000000);
    EXPECT_EQ(list->deleteFile("b.wav"), (kerr_t)0x80000000);

    // The board never answers: the host gives up and the list is free again.
    oswrap_test_Advance1ms(10001);
    (void)ORVANE::onTimerRecPlay();
    // Moving the clock by 10001 ms is not enough by itself: the host drops the request when its
    // timer function runs. That clears the waiting state and the play file name and raises the
    // same warning as a refusal.
    EXPECT_EQ(list->getWaitingReply(), RecorderItemCacheList::WAIT_REPLY_NONE);
    EXPECT_EQ(list->getPlayFileName(), QString());
    EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_OPERATION_FAILED"});
    ASSERT_EQ(list->execTransportCommand(RecorderItemCacheList::TC_PLAY, "b.wav"), 0);
    // One request for b.wav is sent, which shows that the earlier commands for it were dropped and
    // not kept for later.
    EXPECT_EQ(requests(), std::vector<std::string>{"30 b.wav"});
}

}  // namespace
