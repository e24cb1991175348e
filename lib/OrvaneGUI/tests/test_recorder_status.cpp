// The recorder status publisher, read back from the installed Status field:
// the song table and its bound, name slots, the check mark of one entry,
// the current song and the sort state.
#include <gtest/gtest.h>

#include "recorder_list_fixture.h"

using namespace recorderlist;
using ORVANE::RecorderStatusManager;

namespace {

// Checks what the recorder list publishes about itself, by reading the Status field and not the
// publisher's own state. A case attaches a listing or plays a song through the fixture, and the
// published values are then compared with the list or with literals. The two overrides shape every
// case: one gives the list its publisher, the other lifts the song limit so that a listing can be
// longer than the published table.
class RecorderStatusTest : public RecorderListTest {
protected:
    bool withPublisher() const override { return true; }
    unsigned songLimit() const override { return RecPlay::RecPlayData::NO_SONG_LIMIT; }
    const RecorderStatusManager& publisher() { return *list->statusManager(); }
};

TEST_F(RecorderStatusTest, SongTableHoldsTheFirstHundredAndFiftyEntries) {
    ASSERT_NE(list->statusManager(), nullptr);
    std::vector<Entry> songs;
    // Each song has its own play time, 1000 to 1199, so a sort by time has one possible order.
    for (int i = 0; i < 200; ++i) songs.push_back(wav("song" + std::to_string(1000 + i) + ".wav", 1000u + i, "x"));
    attach(songs);
    ASSERT_EQ(list->size(), 200u);
    EXPECT_EQ(status("Recorder/PlayList/TotalSongs").toUInt32(), 200u);
    EXPECT_EQ(status("Recorder/PlayList/DeviceKind").toUInt32(), 1u);
    EXPECT_EQ(statusText("Recorder/PlayList/DirPath"), "/");
    // Samples both ends of the table and two slots between them. 149 is the last slot, because the
    // table holds indexes 0 to 149.
    for (unsigned i : {0u, 1u, 77u, 149u}) {
        EXPECT_EQ(statusText("Recorder/PlayList/Song/FileName", i), list->getItemCache(i).fileInfo.name) << i;
        EXPECT_EQ(status("Recorder/PlayList/Song/PlayTime", i).toUInt32(), list->getItemCache(i).fileInfo.playTime)
            << i;
        EXPECT_EQ(status("Recorder/PlayList/Song/CheckMark", i).toUInt32(), 1u) << i;
        EXPECT_EQ(statusText("Recorder/PlayList/Song/ArtistName", i), "x") << i;
    }
    EXPECT_EQ(status("Recorder/PlayList/Current/SongNo").toUInt32(), 0xFFFFFFFFu) << "no current song";
    RecorderStatusManager& p = const_cast<RecorderStatusManager&>(publisher());
    // With no current song there is nothing to publish, and the call reports failure instead of
    // success.
    EXPECT_EQ(p.updateCurrentSong(*list), (kerr_t)0x80000000);
    // Index 150 is a valid entry among the 200 listed but the first one without a slot, so the
    // refusal comes from the table's bound and not from the list's size.
    EXPECT_EQ(p.updateSongCheckMark(*list, 150), (kerr_t)0x80000000) << "past the table, though listed";

    // One mark changes one element.
    ASSERT_EQ(list->togglePlayListMark(149), 0);
    // The mark goes from 1 to 0 in the last slot, while its neighbour 148 must keep its 1.
    EXPECT_EQ(status("Recorder/PlayList/Song/CheckMark", 149).toUInt32(), 0u);
    EXPECT_EQ(status("Recorder/PlayList/Song/CheckMark", 148).toUInt32(), 1u);

    ASSERT_EQ(list->execSort(RecorderItemCacheList::SORT_KEY_TIME, true), 0);
    EXPECT_EQ(status("Recorder/PlayList/Sort/Mode").toUInt32(), 4u);
    EXPECT_EQ(status("Recorder/PlayList/Sort/Direction").toUInt32(), 1u);
    // song1199.wav was entry 199 before the sort and had no slot. Finding it in slot 0 shows that
    // sorting publishes the table again from the new order.
    EXPECT_EQ(statusText("Recorder/PlayList/Song/FileName", 0), "song1199.wav") << "longest first";
}

TEST_F(RecorderStatusTest, EmptyFolderPublishesNoSongsAndLeavesTheTable) {
    // The folder's listing has to exist before enter() asks for it. An empty one stands for a
    // folder without files.
    dirs["/Empty"] = {};
    attach({dir("Empty"), wav("a.wav")});
    ASSERT_EQ(statusText("Recorder/PlayList/Song/FileName", 0), "Empty");
    enter("Empty");
    EXPECT_TRUE(list->empty());
    EXPECT_EQ(status("Recorder/PlayList/TotalSongs").toUInt32(), 0u);
    // The old names stay in slots 0 and 1, so a reader must go by TotalSongs, now 0, to know how
    // many slots count.
    EXPECT_EQ(statusText("Recorder/PlayList/Song/FileName", 0), "Empty");
    EXPECT_EQ(statusText("Recorder/PlayList/Song/FileName", 1), "a.wav");
    EXPECT_EQ(statusText("Recorder/PlayList/DirPath"), "/Empty");
}

TEST_F(RecorderStatusTest, NameSlotsCutLongNamesAtACharacter) {
    const std::string exact(60, 'e'), long70(66, 'l'), longDir(70, 'd');
    // A three-byte character across byte 64: the slot ends before it.
    const std::string straddling = std::string(62, 's') + "\xE6\x9B\xB2" + ".wav";
    attach({wav(exact + ".wav"), wav(long70 + ".wav"), dir(longDir), wav(straddling)});
    // A slot holds 64 bytes. 60 + 4 fits exactly and keeps attribute 0; 66 + 4 = 70 is cut to 64.
    // In the last name the three-byte character fills bytes 62 to 64, so the cut falls back to 62.
    // Across these rows the attribute adds 2 for a cut name and 1 for a folder, which makes 3 for
    // the long folder.
    const struct {
        std::string name;
        std::string published;
        unsigned attribute;
    } kSlots[] = {
        {exact + ".wav", exact + ".wav", 0},
        {long70 + ".wav", (long70 + ".wav").substr(0, 64), 2},
        {longDir, longDir.substr(0, 64), 3},
        {straddling, straddling.substr(0, 62), 2},
    };
    for (const auto& s : kSlots) {
        // Slots follow the list's order and not the order of attaching, so each row looks up its
        // index by name.
        const int i = list->getFileIndex(QString::fromStdString(s.name));
        ASSERT_GE(i, 0) << s.name;
        EXPECT_EQ(statusText("Recorder/PlayList/Song/FileName", (unsigned)i), s.published) << s.name;
        EXPECT_EQ(status("Recorder/PlayList/Song/Attribute", (unsigned)i).toUInt32(), s.attribute) << s.name;
    }
    EXPECT_EQ(RecorderStatusManager::slotLength(straddling), 62u);
    // A name of exactly 64 bytes is kept whole: the bound is inclusive.
    EXPECT_EQ(RecorderStatusManager::slotLength(std::string(64, 'x')), 64u);
}

TEST_F(RecorderStatusTest, CurrentSongAndTransportFollowPlayback) {
    attach({wav("a.wav", 10), wav("b.wav", 20)});
    // In single mode nothing follows the song, so the stop reported below leaves the transport at
    // rest.
    setParam(mmsfunctest::kSetup, "Recorder/Playback/Mode", RecorderItemCacheList::PLAY_MODE_SINGLE);
    ASSERT_EQ(list->execTransportCommand(RecorderItemCacheList::TC_PLAY, "b.wav"), 0);
    (void)port.take();
    answer(0x30);
    EXPECT_EQ(status("Recorder/PlayList/Current/SongNo").toUInt32(), (uint32_t)list->getFileIndex("b.wav"));
    EXPECT_EQ(statusText("Recorder/PlayList/Current/FileName"), "b.wav");
    EXPECT_EQ(status("Recorder/PlayList/Current/PlayTime").toUInt32(), 20u);
    EXPECT_EQ(status("Recorder/Transport/State").toUInt32(), 1u);
    EXPECT_EQ(status("Recorder/Transport/PlayContinue").toUInt32(), 1u);
    // 0xB0 is the board's own report that playback has stopped; no stop was requested here.
    board(recplaytest::notifyFrame(0xB0, {}));
    EXPECT_EQ(status("Recorder/Transport/State").toUInt32(), 0u);
    EXPECT_EQ(status("Recorder/Transport/PlayContinue").toUInt32(), 0u);
}

}  // namespace
