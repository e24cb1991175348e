/*
 * Drives the RecPlayData model directly, without a host or a port, and reads back what it stored.
 * The first tests cover transport state, flags, the message queue, the format table and the lock;
 * the rest cover the directory cache, where a path leads to a listing of records that can be
 * counted, renamed, removed and evicted. Most models are built with a null lock because one thread
 * uses them. Calls return 0 on success and 0x80000000 on refusal. The cache orders directories by
 * the millisecond clock, so the eviction tests move that clock between additions.
 */
#include <gtest/gtest.h>

#include <QString>
#include <thread>

#include "RecPlay/Core/RecPlayData.h"
#include "RecPlay/Core/tests/recplay_test_support.h"
#include "oswrap/tests/held_clock.h"

using namespace RecPlay;

namespace {

// Only name and kind are set. Later checks rely on the other fields keeping their defaults, such
// as a playTime and a userFlag of 0.
FileInfo record(const std::string& name, uint8_t kind) {
    FileInfo f;
    f.name = name;
    f.kind = kind;
    return f;
}

// The wrapper is a fixture member so that it exists before a test body builds its model and is
// destroyed only after that model has gone.
class RecPlayDataTest : public ::testing::Test {
protected:
    recplaytest::OsWrapper m_OsWrapper;
};

}  // namespace

TEST_F(RecPlayDataTest, FreshModel) {
    RecPlayData d(nullptr, RecPlayData::NO_SONG_LIMIT);
    EXPECT_EQ(d.getState(), RECPLAY_HOST_STATE_NORMAL);
    EXPECT_EQ(d.getMode(), RECPLAY_MODE_BOARD0);
    EXPECT_TRUE(d.getVBUSState());
    EXPECT_EQ(d.getCurrentDirectory(), "/");
    // The starting values differ from the expected 0xFF and 0, so a getter that returned 0 without
    // writing its outputs would fail here.
    unsigned char channel = 0, count = 9;
    unsigned values[4];
    ASSERT_EQ(d.getMeasureResult(&channel, &count, values), 0u);
    EXPECT_EQ(channel, 0xFF);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(d.getFileInfoNum("/"), 0u);
    EXPECT_FALSE(d.isSearchEnd("/"));
    EXPECT_EQ(d.setSearchEnd("/"), 0u);  // the root's entry exists from the start
}

TEST_F(RecPlayDataTest, TransportKeepsRecordingThroughPause) {
    RecPlayData d(nullptr, RecPlayData::NO_SONG_LIMIT);
    d.setTransport(TRANSPORT_REC, false);
    // Pausing must not end a recording: isRec() stays true after REC then PAUSE, and only the move
    // to PLAY turns it off. The true passed with PLAY is what getTransportFactor() reports as 1.
    d.setTransport(TRANSPORT_PAUSE, false);
    EXPECT_TRUE(d.isRec());
    d.setTransport(TRANSPORT_PLAY, true);
    EXPECT_FALSE(d.isRec());
    EXPECT_EQ(d.getTransportFactor(), 1u);
    d.setSongPosition(5);
    d.setRecName("x.wav");
    d.clearTransport();
    // Starting from 1 and "?" shows that clearTransport() really reset the position and the
    // recording name, and that the getters wrote the cleared values out.
    unsigned position = 1, maximum = 1;
    d.getSongPosition(position, maximum);
    EXPECT_EQ(position, 0u);
    EXPECT_EQ(d.getTransport(), TRANSPORT_STOP);
    std::string name = "?";
    d.getRecName(name);
    EXPECT_EQ(name, "");
}

TEST_F(RecPlayDataTest, FlagsQueueAndLimits) {
    RecPlayData d(nullptr, RecPlayData::NO_SONG_LIMIT);
    // Of 0x41, which is 0x40 plus 0x01, only the low bit reads back. Clearing 0x01 then leaves
    // nothing set.
    d.setFailureFlag(0x41);
    EXPECT_EQ(d.getFailureFlag(), 0x01u);
    d.clearFailureFlag(0x01);
    EXPECT_EQ(d.getFailureFlag(), 0u);

    const unsigned char msg[3] = {1, 2, 3};
    // The queue holds 101 messages: i runs from 0 to 100 and each add succeeds, then the next one
    // is refused.
    for (int i = 0; i < 101; ++i) ASSERT_EQ(d.addiOsData(msg, 3), 0u) << i;
    EXPECT_EQ(d.addiOsData(msg, 3), 0x80000000u);
    unsigned char out[3];
    unsigned length = 0;
    EXPECT_EQ(d.getiOsData(out, 2, length), 0x80000000u);  // one byte short: stays queued
    EXPECT_EQ(d.getiOsDataSize(), 3u);
    // Taking one message out frees one place, which is why the add that follows succeeds again. A
    // message of length 0 is refused even so.
    ASSERT_EQ(d.getiOsData(out, 3, length), 0u);
    EXPECT_EQ(length, 3u);
    EXPECT_EQ(d.addiOsData(msg, 3), 0u);
    EXPECT_EQ(d.addiOsData(msg, 0), 0x80000000u);

    d.setVolumeName("ABCDEFGH");
    // The size passed to getVolumeName() includes the terminator, so 4 yields "ABC" and a zero
    // byte. The z filling would show up in the comparison if the terminator were not written. A
    // size of 0 leaves no room even for that and is refused.
    char name[8] = "zzzzzzz";
    ASSERT_EQ(d.getVolumeName(name, 4), 0u);
    EXPECT_STREQ(name, "ABC");
    EXPECT_EQ(d.getVolumeName(name, 0), 0x80000000u);
    EXPECT_EQ(d.setVolumeName(nullptr), 0x80000000u);

    // Four values are the most a result can carry. The attempt with 5 must fail without touching
    // the stored result, so channel 2, count 3 and the third value are still there afterwards.
    const unsigned three[4] = {1, 2, 3, 4};
    ASSERT_EQ(d.setMeasureResult(2, 3, three), 0u);
    EXPECT_EQ(d.setMeasureResult(1, 5, three), 0x80000000u);
    unsigned char channel = 0, count = 0;
    unsigned values[4] = {};
    d.getMeasureResult(&channel, &count, values);
    EXPECT_EQ(channel, 2);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(values[2], 3u);
}

TEST_F(RecPlayDataTest, FormatTable) {
    RecPlayData d(nullptr, RecPlayData::NO_SONG_LIMIT);
    // The text must match a row exactly, including case: "mp3 48kHz/128kbps" misses where "MP3
    // 48kHz/128kbps" gives 0. A miss yields 4, which is also the index of "WAV 96kHz/24bit", so a
    // caller cannot tell the two apart by the index.
    struct Case {
        const char* text;
        unsigned index;
    } cases[] = {
        {"MP3 48kHz/128kbps", 0}, {"MP3 48kHz/256kbps", 1}, {"MP3 48kHz/320kbps", 2}, {"WAV 48kHz/24bit", 3},
        {"WAV 96kHz/24bit", 4},   {"MP3", 4},               {"", 4},                  {"mp3 48kHz/128kbps", 4},
    };
    for (const Case& c : cases) EXPECT_EQ(d.getRecorderFormatIndex(QString(c.text)), c.index) << c.text;
    EXPECT_EQ(d.getRecorderFormatNum(), 5u);
    // An index past the table is handled differently by the two getters: the name falls back to
    // the last row, while the sampling frequency becomes 0.
    EXPECT_STREQ(d.getRecorderFormatName(9), "WAV 96kHz/24bit");
    EXPECT_EQ(d.getRecorderFormatFs(9), 0u);
    EXPECT_EQ(d.getRecorderFormatFs(4), 96000u);
    FORMATTABLE row = {};
    d.getRecorderFormat(QString("MP3 48kHz/320kbps"), row);
    EXPECT_EQ(row.quality, 14);
    EXPECT_EQ(row.kind, RECPLAY_FILE_MP3);
}

TEST_F(RecPlayDataTest, LockedAccessorsFromTwoTasks) {
    RecPlayMutex lock;
    RecPlayData d(&lock, 150);
    // The lock has to be re-entrant, because the setters called below take it again on the thread
    // that already holds it. With a plain lock the test would hang at the first setSongPosition().
    ASSERT_EQ(lock.begin(), 0u);
    d.setSongPosition(7);  // the holder calls in again
    bool done = false;
    // The reader can get the position only once the holder has let go, so it must see 8 and not
    // the intermediate 7. A plain bool is enough for done, since join() comes before it is read.
    std::thread reader([&] {
        unsigned p = 0, m = 0;
        d.getSongPosition(p, m);
        done = p == 8;
    });
    d.setSongPosition(8);
    ASSERT_EQ(lock.end(), 0u);
    reader.join();
    EXPECT_TRUE(done);
}

// ---- directory cache

TEST_F(RecPlayDataTest, SongLimitStates) {
    // With a limit of 2, the state compares the song count after the addition: 1 is UNDER, 2 is
    // FULL, 3 is OVER. The directory counts towards the limit just as the WAV and MP3 records do.
    RecPlayData d(nullptr, 2);
    const uint8_t kinds[] = {RECPLAY_FILE_WAV, RECPLAY_FILE_DIR, RECPLAY_FILE_MP3};
    const LOADEDSONG_FILE_STATE expected[] = {LOADEDSONG_FILE_UNDER, LOADEDSONG_FILE_FULL, LOADEDSONG_FILE_OVER};
    for (int i = 0; i < 3; ++i) {
        LOADEDSONG_FILE_STATE state = LOADEDSONG_FILE_OVER;
        ASSERT_EQ(d.addFileInfo(record("s" + std::to_string(i), kinds[i]), "/", &state), 0u);
        EXPECT_EQ(state, expected[i]);
    }
    // After this fourth attempt the listing still has three records, so one record beyond the
    // limit is kept but not two. The state starts as UNDER to prove that OVER was written by the
    // call.
    LOADEDSONG_FILE_STATE state = LOADEDSONG_FILE_UNDER;
    d.addFileInfo(record("s3", RECPLAY_FILE_KIND1), "/", &state);
    EXPECT_EQ(state, LOADEDSONG_FILE_OVER);
    EXPECT_EQ(d.getFileInfoNum("/"), 3u);
    d.addFileInfo(record("other", RECPLAY_FILE_OTHER), "/", &state);  // uncounted kinds still join
    EXPECT_EQ(d.getFileInfoNum("/"), 4u);
    EXPECT_EQ(d.getSongFileNum("/"), 3u);
    // Removal reports the state as well: the song count drops from 3 to 2, which equals the limit,
    // although the uncounted record is still listed.
    EXPECT_EQ(d.removeFileInfo("s0", "/", &state), 0u);
    EXPECT_EQ(state, LOADEDSONG_FILE_FULL);

    RecPlayData unlimited(nullptr, RecPlayData::NO_SONG_LIMIT);
    for (int i = 0; i < 200; ++i) {
        unlimited.addFileInfo(record(std::to_string(i), RECPLAY_FILE_MP3), nullptr, &state);
        ASSERT_EQ(state, LOADEDSONG_FILE_UNDER);
    }
}

// The first addition to an unknown path also creates its entry, and the song count has to include
// that record. "/new" would read 1 instead of 2 if creation skipped the counting.
TEST_F(RecPlayDataTest, FirstRecordOfANewDirectoryIsCounted) {
    RecPlayData d(nullptr, RecPlayData::NO_SONG_LIMIT);
    d.addFileInfo(record("a.wav", RECPLAY_FILE_WAV), "/new", nullptr);
    d.addFileInfo(record("b.wav", RECPLAY_FILE_WAV), "/new", nullptr);
    d.addFileInfo(record("c.txt", RECPLAY_FILE_OTHER), "/other", nullptr);
    EXPECT_EQ(d.getSongFileNum("/new"), 2u);
    EXPECT_EQ(d.getSongFileNum("/other"), 0u);
}

TEST_F(RecPlayDataTest, UserFlagsSurviveRelistingButNotClearing) {
    RecPlayData d(nullptr, RecPlayData::NO_SONG_LIMIT);
    d.addFileInfo(record("a.wav", RECPLAY_FILE_WAV), nullptr, nullptr);
    ASSERT_EQ(d.setUserFlag("a.wav", 7, nullptr), 0u);
    // Listed again: the same name only takes its remembered flag.
    FileInfo again = record("a.wav", RECPLAY_FILE_WAV);
    // The changed playTime tells a replaced record from a kept one. The later check for 0 shows
    // that the first record stayed in place.
    again.playTime = 99;
    d.addFileInfo(again, nullptr, nullptr);
    FileInfo got;
    ASSERT_EQ(d.getFileInfo(got, "a.wav"), 0u);
    EXPECT_EQ(got.userFlag, 7u);
    EXPECT_EQ(got.playTime, 0u);
    EXPECT_EQ(d.getFileInfoNum(), 1u);
    d.removeFileInfo("a.wav", nullptr, nullptr);
    d.addFileInfo(record("a.wav", RECPLAY_FILE_WAV), nullptr, nullptr);
    // The flag is set again after the removal, so the check that follows clearing does not depend
    // on whether removing the record kept the flag.
    d.setUserFlag("a.wav", 7, nullptr);
    ASSERT_EQ(d.clearFileList(nullptr), 0u);
    d.addFileInfo(record("a.wav", RECPLAY_FILE_WAV), nullptr, nullptr);
    d.getFileInfo(got, 0u);
    EXPECT_EQ(got.userFlag, 0u);
    EXPECT_EQ(d.setUserFlag("missing", 1, nullptr), 0x80000000u);
    EXPECT_EQ(d.clearFileList("/nowhere"), 0x80000000u);
}

// The steps run in order, each from the directory the previous one left. A relative name must be a
// directory record in the current listing: "f.wav" is listed but is a file, and "zz" is not
// listed, so both fail and the path stays. An absolute path is taken as given, without a listing
// and with its trailing slash. Going up cuts at the last slash, so "/x/y/" becomes "/x/y", and at
// the root it succeeds without moving.
TEST_F(RecPlayDataTest, CurrentDirectoryMoves) {
    RecPlayData d(nullptr, RecPlayData::NO_SONG_LIMIT);
    d.addFileInfo(record("a", RECPLAY_FILE_DIR), "/", nullptr);
    d.addFileInfo(record("f.wav", RECPLAY_FILE_WAV), "/", nullptr);
    d.addFileInfo(record("b", RECPLAY_FILE_DIR), "/a", nullptr);
    struct Step {
        const char* path;
        uint32_t result;
        const char* after;
    } steps[] = {
        {"..", 0, "/"},           {"", 0x80000000u, "/"},   {"f.wav", 0x80000000u, "/"},
        {"zz", 0x80000000u, "/"}, {"a", 0, "/a"},           {"b", 0, "/a/b"},
        {"..", 0, "/a"},          {"..", 0, "/"},           {"/x/y/", 0, "/x/y/"},
        {"..", 0, "/x/y"},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(d.setCurrentDirectory(s.path), s.result) << s.path;
        EXPECT_EQ(d.getCurrentDirectory(), s.after) << s.path;
    }
}

TEST_F(RecPlayDataTest, RemovingAndRenamingDirectoriesTakeTheirListings) {
    RecPlayData d(nullptr, RecPlayData::NO_SONG_LIMIT);
    d.addFileInfo(record("d", RECPLAY_FILE_DIR), "/", nullptr);
    d.addFileInfo(record("e", RECPLAY_FILE_DIR), "/", nullptr);
    d.addFileInfo(record("x.wav", RECPLAY_FILE_WAV), "/d", nullptr);
    // "/d/sub" gets a listing although "/d" has no record for "sub". Renaming therefore has to
    // find nested listings by their path prefix and not by following directory records.
    d.addFileInfo(record("y.wav", RECPLAY_FILE_WAV), "/d/sub", nullptr);
    d.addFileInfo(record("z.wav", RECPLAY_FILE_WAV), "/e", nullptr);

    // A duplicate name is refused, and nothing changes.
    EXPECT_EQ(d.renameFile("d", "e", "", "/"), 0x80000000u);
    EXPECT_EQ(d.getFileInfoNum("/d"), 1u);
    // The rename changes the record in "/" and also the paths below it: "/d" becomes "/n" and
    // "/d/sub" becomes "/n/sub", each with its contents.
    ASSERT_EQ(d.renameFile("d", "n", "", "/"), 0u);
    EXPECT_EQ(d.getFileInfoNum("/d"), 0u);
    EXPECT_EQ(d.getFileInfoNum("/n"), 1u);
    EXPECT_EQ(d.getFileInfoNum("/n/sub"), 1u);
    FileInfo got;
    EXPECT_EQ(d.getFileInfo(got, "n", "/"), 0u);
    EXPECT_EQ(d.renameFile("missing", "q", "", "/"), 0x80000000u);

    ASSERT_EQ(d.removeFileInfo("e", "/", nullptr), 0u);
    EXPECT_EQ(d.getFileInfoNum("/e"), 0u);
    EXPECT_EQ(d.addFileInfo(record("w.wav", RECPLAY_FILE_WAV), "/e", nullptr), 0u);  // created again from scratch
    EXPECT_EQ(d.getFileInfoNum("/e"), 1u);
    EXPECT_EQ(d.removeFileInfo("e", "/", nullptr), 0x80000000u);  // already gone from the listing
    // Only the directory record "n" is left in the root, and directories count as songs, hence 1.
    EXPECT_EQ(d.getSongFileNum("/"), 1u);
}

// A flag stored under the old name must not reappear under the new one once the list has been
// cleared: "b.wav" is listed afresh and reads 0.
TEST_F(RecPlayDataTest, RenameMovesTheRememberedFlag) {
    RecPlayData d(nullptr, RecPlayData::NO_SONG_LIMIT);
    d.addFileInfo(record("a.wav", RECPLAY_FILE_WAV), nullptr, nullptr);
    d.setUserFlag("a.wav", 5, nullptr);
    ASSERT_EQ(d.renameFile("a.wav", "b.wav", "", nullptr), 0u);
    d.clearFileList(nullptr);
    d.addFileInfo(record("b.wav", RECPLAY_FILE_WAV), nullptr, nullptr);  // flags went with clearing
    FileInfo got;
    d.getFileInfo(got, "b.wav");
    EXPECT_EQ(got.userFlag, 0u);
}

TEST_F(RecPlayDataTest, EvictionEmptiesTheOldestDirectoriesFirst) {
    RecPlayData d(nullptr, RecPlayData::NO_SONG_LIMIT);
    int serial = 0;
    // The running serial gives each record its own name. A repeated name within a directory would
    // add nothing and upset the totals.
    auto fill = [&d, &serial](const char* dir, int n) {
        for (int i = 0; i < n; ++i) d.addFileInfo(record(std::to_string(serial++), RECPLAY_FILE_OTHER), dir, nullptr);
        oswrap_test_Advance1ms(10);  // the next directory is added to later
    };
    fill("/old", 3000);
    fill("/new", 3000);
    fill("/mid", 3000);
    // Age follows the last addition and not the creation of a directory. The total here is 3000 +
    // 3000 + 3000 + 999, and the next record brings it to 10000 without evicting anything.
    fill("/new", 999);
    d.addFileInfo(record("last", RECPLAY_FILE_OTHER), "/mid", nullptr);
    EXPECT_EQ(d.getFileInfoNum("/old"), 3000u);
    // 10000 records: the next addition to /new empties /old and nothing else.
    d.addFileInfo(record("more", RECPLAY_FILE_OTHER), "/new", nullptr);
    EXPECT_EQ(d.getFileInfoNum("/old"), 0u);
    EXPECT_EQ(d.getFileInfoNum("/mid"), 3001u);
    EXPECT_EQ(d.getFileInfoNum("/new"), 4000u);
    // /mid becomes the most recent; filling /old up again empties /new alone.
    oswrap_test_Advance1ms(10);
    d.addFileInfo(record("last2", RECPLAY_FILE_OTHER), "/mid", nullptr);
    oswrap_test_Advance1ms(10);
    // The eviction left 7001 records and "last2" made 7002, so 2998 more bring the total back to
    // exactly 10000 with "/new" still whole.
    for (int i = 0; i < 2998; ++i) d.addFileInfo(record(std::to_string(serial++), RECPLAY_FILE_OTHER), "/old", nullptr);
    EXPECT_EQ(d.getFileInfoNum("/new"), 4000u);
    d.addFileInfo(record("over", RECPLAY_FILE_OTHER), "/old", nullptr);
    EXPECT_EQ(d.getFileInfoNum("/new"), 0u);
    EXPECT_EQ(d.getFileInfoNum("/mid"), 3002u);
    EXPECT_EQ(d.getFileInfoNum("/old"), 2999u);

    // The target alone may pass the threshold; it is never emptied.
    RecPlayData one(nullptr, RecPlayData::NO_SONG_LIMIT);
    for (int i = 0; i < 10005; ++i) one.addFileInfo(record(std::to_string(i), RECPLAY_FILE_OTHER), nullptr, nullptr);
    EXPECT_EQ(one.getFileInfoNum(), 10005u);
}

// The model's total has to stay right when listings move or vanish, because it decides when
// eviction starts. 4000 + 3000 + 2998 and the two directory records make 10000. Removing "b" takes
// its record and its 3000 files, leaving 6999, so 3001 additions reach 10000 again.
TEST_F(RecPlayDataTest, EvictionFollowsEntriesMovedOrDroppedWithTheirDirectory) {
    RecPlayData d(nullptr, RecPlayData::NO_SONG_LIMIT);
    int serial = 0;
    auto fill = [&d, &serial](const char* dir, int n) {
        for (int i = 0; i < n; ++i) d.addFileInfo(record(std::to_string(serial++), RECPLAY_FILE_OTHER), dir, nullptr);
        oswrap_test_Advance1ms(10);
    };
    fill("/a", 4000);
    fill("/b", 3000);
    fill("/c", 2998);
    d.addFileInfo(record("a", RECPLAY_FILE_DIR), "/", nullptr);
    d.addFileInfo(record("b", RECPLAY_FILE_DIR), "/", nullptr);
    // "/a" moves under its new name with its age; "/b" goes with its record.
    ASSERT_EQ(d.renameFile("a", "moved", "", "/"), 0u);
    ASSERT_EQ(d.removeFileInfo("b", "/", nullptr), 0u);
    EXPECT_EQ(d.getFileInfoNum("/moved"), 4000u);
    oswrap_test_Advance1ms(10);
    fill("/d", 3001);  // 10000 records again
    d.addFileInfo(record("next", RECPLAY_FILE_OTHER), "/d", nullptr);
    EXPECT_EQ(d.getFileInfoNum("/moved"), 0u) << "the oldest, under its new path";
    EXPECT_EQ(d.getFileInfoNum("/c"), 2998u);
    EXPECT_EQ(d.getFileInfoNum("/"), 1u);
    EXPECT_EQ(d.getFileInfoNum("/d"), 3002u);
    // Emptied and cleared entries are out of the running: the next pass
    // reaches "/c" and then "/" without touching them again.
    ASSERT_EQ(d.clearFileList("/d"), 0u);
    // Clearing "/d" took 3002 of the 6001 records, leaving 2999, and 7001 more make 10000.
    // Emptying "/c" is then enough, so the single record in "/" survives.
    fill("/e", 7001);
    d.addFileInfo(record("last", RECPLAY_FILE_OTHER), "/e", nullptr);
    EXPECT_EQ(d.getFileInfoNum("/c"), 0u);
    EXPECT_EQ(d.getFileInfoNum("/"), 1u);
    EXPECT_EQ(d.getFileInfoNum("/e"), 7002u);
}

TEST_F(RecPlayDataTest, EvictionKeepsTheOrderOfUseAcrossTheCountersWrap) {
    // Browsed just before the counter turns round, then just after it: the
    // earlier folder is the older one.
    oswraptest::HeldClock clock(0xFFFFFFFFu - 5);
    RecPlayData d(nullptr, RecPlayData::NO_SONG_LIMIT);
    for (int i = 0; i < 5000; ++i) d.addFileInfo(record("b" + std::to_string(i), RECPLAY_FILE_OTHER), "/before", nullptr);
    // The clock goes from 0xFFFFFFFA to 4. Compared as plain numbers, "/after" would look older
    // than "/before"; the unsigned difference, 4 - 0xFFFFFFFA = 10, gives the true order.
    clock.advance(10);
    for (int i = 0; i < 4999; ++i) d.addFileInfo(record("a" + std::to_string(i), RECPLAY_FILE_OTHER), "/after", nullptr);
    d.addFileInfo(record("one", RECPLAY_FILE_OTHER), "/now", nullptr);  // 10000 records
    d.addFileInfo(record("two", RECPLAY_FILE_OTHER), "/now", nullptr);
    EXPECT_EQ(d.getFileInfoNum("/before"), 0u);
    EXPECT_EQ(d.getFileInfoNum("/after"), 4999u) << "browsed last but one";
    EXPECT_EQ(d.getFileInfoNum("/now"), 2u);
}

TEST_F(RecPlayDataTest, MediaInfoAndPlayTime) {
    RecPlayData d(nullptr, RecPlayData::NO_SONG_LIMIT);
    d.addFileInfo(record("a.wav", RECPLAY_FILE_WAV), nullptr, nullptr);
    ASSERT_EQ(d.setPcmInfo("a.wav", 2, 48000, 24, 300, "artist", "title", nullptr), 0u);
    unsigned t = 1;
    ASSERT_EQ(d.getPlayTime(t, "a.wav", nullptr), 0u);
    EXPECT_EQ(t, 300u);
    EXPECT_EQ(d.getPlayTime(t, "none", nullptr), 0x80000000u);
    EXPECT_EQ(t, 0u);
    // setMp3Info() takes no channel count, so the 2 stored by setPcmInfo() stays while the
    // frequency and title are replaced. It also accepts a record whose kind is WAV.
    ASSERT_EQ(d.setMp3Info("a.wav", 44100, 16, 12, "b", "c", nullptr), 0u);
    FileInfo got;
    d.getFileInfo(got, "a.wav");
    EXPECT_EQ(got.channels, 2);
    EXPECT_EQ(got.samplingFrequency, 44100u);
    EXPECT_EQ(got.title, "c");
    EXPECT_EQ(d.setMp3Info("none", 1, 1, 1, "", "", nullptr), 0x80000000u);
}

TEST_F(RecPlayDataTest, SampleListing) {
    RecPlayData d(nullptr, RecPlayData::NO_SONG_LIMIT);
    d.createDummyList();
    EXPECT_EQ(d.getFileInfoNum("/"), 11u);
    EXPECT_EQ(d.getSongFileNum("/"), 11u);  // directories count like songs
    EXPECT_EQ(d.getFileInfoNum("/sample_dir1"), 3u);
    EXPECT_EQ(d.getSongFileNum("/sample_dir1"), 3u);
    FileInfo got;
    ASSERT_EQ(d.getFileInfo(got, 0u, "/"), 0u);
    EXPECT_EQ(got.name, "日本語のファイル.wav");
    EXPECT_EQ(got.time.year, 2014);
    // Clearing the whole map must leave an entry for the root, as in a new model. Otherwise the
    // setSearchEnd("/") below would be refused.
    EXPECT_EQ(d.clearEntryMap(), 0u);
    EXPECT_EQ(d.getFileInfoNum("/"), 0u);
    EXPECT_EQ(d.setSearchEnd("/"), 0u);
}
