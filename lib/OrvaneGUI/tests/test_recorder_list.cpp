// The recorder file list: without recorder data (the editor), the process-
// wide instance, sort order, name search, and over a scripted board the
// listing, selection, directory changes and entry operations.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "OrvaneCore/OrvaneEventExecutor.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "klib/OSSupportTime.h"
#include "recorder_list_fixture.h"

using namespace recorderlist;
using ORVANE::RecorderItemCache;

namespace {

// Rows made by hand, for what needs no board.
void addRow(RecorderItemCacheList& list, uint8_t kind, const char* name, uint32_t playTime, bool marked) {
    RecPlay::FileInfo info;
    info.kind = kind;
    info.name = name;
    info.playTime = playTime;
    info.userFlag = marked ? (uint32_t)RecorderItemCacheList::USER_FLAG_CHECK_MARK : 0u;
    // The row is built in place from the list that holds it and the file info. It goes to the end,
    // so the order of the calls is the order before sorting.
    list.emplace_back(&list, info);
}

// Copies the names in the list's present order, so comparing the result checks both the order and
// the set of rows.
std::vector<std::string> rowNames(const RecorderItemCacheList& list) {
    std::vector<std::string> out;
    for (const RecorderItemCache& item : list) out.push_back(item.fileInfo.name);
    return out;
}

}  // namespace

// First in the program: the lazily built list is the editor's.
TEST(RecorderListEditor, WithoutRecorderDataEverythingIsNeutral) {
    (void)rig::app();
    (void)ORVANE::finalizeRecPlay();
    // The recorder data is finalized before this first call, so the list is built with none behind
    // it. It is the instance the next test calls lazy.
    RecorderItemCacheList& list = RecorderItemCacheList::getInstance();
    EXPECT_EQ(&list, RecorderItemCacheList::getInstancePtr());
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.statusManager(), nullptr);
    EXPECT_EQ(list.getCurrentDirPath(), QString());
    // Starts at 0 so that the 0xFFFFFFFF below shows getSelected writing the index even when it
    // returns an invalid row.
    uint32_t index = 0;
    EXPECT_FALSE(list.getSelected(index).isValid());
    EXPECT_EQ(index, 0xFFFFFFFFu);
    EXPECT_EQ(list.reload(QString()), (kerr_t)0x80000000);
    // Choosing a row succeeds on an empty list, unlike the operations around it, which need the
    // recorder and fail with 0x80000000.
    EXPECT_EQ(list.setSelected(5), 0);
    EXPECT_EQ(list.togglePlayListMark(0), (kerr_t)0x80000000);
    EXPECT_EQ(list.deleteFile("a"), (kerr_t)0x80000000);
    EXPECT_EQ(list.makeDir("a"), (kerr_t)0x80000000);
    for (int command = 1; command <= 15; ++command)
        EXPECT_EQ(list.execTransportCommand(command, "a"), (kerr_t)0x80000000) << command;
    EXPECT_EQ(list.transportProc(RecorderItemCacheList::RC_PLAY, "a"), (kerr_t)0x80000000);
    // The plain getters have no error result to give, so without a recorder they answer fixed
    // values, and the recorder counts as stopping.
    EXPECT_EQ(list.getTransport(), 4u);
    EXPECT_EQ(list.getTransportFactor(), 2u);
    EXPECT_TRUE(list.isRecorderStopping());
    EXPECT_EQ(list.nextSearchPlayMode(), RecorderItemCacheList::PLAY_MODE_ALL);
    uint32_t position = 0, length = 0;
    EXPECT_EQ(list.getPlayPosition(position, length), (kerr_t)0x80000000);
}

TEST(RecorderListEditor, OnlyTheFirmwareBuildsTheRegisteredListOnce) {
    (void)rig::app();
    ORVANE::OrvaneProductInfo& product = *ORVANE::OrvaneProductInfo::getInstance();
    // The application type belongs to the shared product object, so it is kept here and put back
    // at the end for the tests that follow.
    const ORVANE::ApplicationType before = product.applicationType();
    RecorderItemCacheList* lazy = &RecorderItemCacheList::getInstance();

    product.test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
    // In the editor initialize reports success but registers nothing: the instance pointer is
    // still the lazy list.
    EXPECT_EQ(RecorderItemCacheList::initialize(), 0);
    EXPECT_EQ(RecorderItemCacheList::getInstancePtr(), lazy);

    product.test_SetApplicationType(ORVANE::APPLICATION_FIRMWARE);
    // In the firmware a second list is built and takes the lazy one's place behind getInstancePtr.
    // The lazy list lives on and comes back after finalize.
    ASSERT_EQ(RecorderItemCacheList::initialize(), 0);
    RecorderItemCacheList* registered = RecorderItemCacheList::getInstancePtr();
    EXPECT_NE(registered, lazy);
    EXPECT_NE(registered->statusManager(), nullptr);
    EXPECT_EQ(registered->sortMode(), (uint32_t)RecorderItemCacheList::SORT_KEY_FILE_TYPE);
    EXPECT_TRUE(registered->isReverse());
    EXPECT_EQ(ORVANE::getRecorderItemCacheList(), registered) << "the console link's list";
    EXPECT_EQ(ORVANE::getRecPlayStorageObserver(), registered) << "the glue's storage sink";
    // A second initialize while a list is registered fails instead of replacing it, so pointers
    // handed out earlier stay the current ones.
    EXPECT_EQ(RecorderItemCacheList::initialize(), (kerr_t)0x80000000);

    // finalize has to withdraw both registrations as well as the list, or the console link and the
    // storage glue would still hold it.
    EXPECT_EQ(RecorderItemCacheList::finalize(), 0);
    EXPECT_EQ(RecorderItemCacheList::getInstancePtr(), lazy);
    EXPECT_EQ(ORVANE::getRecorderItemCacheList(), nullptr);
    EXPECT_EQ(ORVANE::getRecPlayStorageObserver(), nullptr);
    product.test_SetApplicationType(before);
}

TEST(RecorderListSort, HistoryDecidesNewestFirst) {
    (void)rig::app();
    // A list of its own, apart from the process-wide one, so its sort history starts empty.
    RecorderItemCacheList list(false, 0, RecorderItemCacheList::DATE_MMDDYYYY, RecorderItemCacheList::TIME_24HOUR);
    addRow(list, KIND_WAV, "c.wav", 30, true);
    addRow(list, KIND_DIR, "b", 0, false);
    addRow(list, KIND_WAV, "a.wav", 10, false);
    addRow(list, KIND_DIR, "a", 0, false);
    addRow(list, KIND_WAV, "b.wav", 10, true);

    // An empty history: unmarked entries first.
    ASSERT_EQ(list.sort(), 0);
    // Three of the five rows are unmarked (b, a.wav and a), so they must fill rows 0 to 2. Their
    // order among themselves is left open.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(list[i].fileInfo.userFlag & RecorderItemCacheList::USER_FLAG_CHECK_MARK) << i;

    // Names ascending, then type reversed: directories first, each group by name.
    ASSERT_EQ(list.pushSortKey(RecorderItemCacheList::SORT_KEY_FILE_NAME, false), 0);
    // The key pushed last is the primary one, and the earlier name key orders rows of equal type.
    // Reversing the type key is what puts directories before songs.
    ASSERT_EQ(list.pushSortKey(RecorderItemCacheList::SORT_KEY_FILE_TYPE, true), 0);
    ASSERT_EQ(list.sort(), 0);
    EXPECT_EQ(rowNames(list), (std::vector<std::string>{"a", "b", "a.wav", "b.wav", "c.wav"}));

    // Play time becomes primary; the older keys break its ties.
    ASSERT_EQ(list.execSort(RecorderItemCacheList::SORT_KEY_TIME, false), 0);
    // The times are 0 for a and b, 10 for a.wav and b.wav, and 30 for c.wav. Ascending time
    // therefore gives the same order as before, with the ties settled by type and name.
    EXPECT_EQ(rowNames(list), (std::vector<std::string>{"a", "b", "a.wav", "b.wav", "c.wav"}));
    ASSERT_EQ(list.execSort(RecorderItemCacheList::SORT_KEY_TIME, true), 0);
    // Reversing the time gives 30, 10, 10, 0, 0. The direction belongs to the key, so names within
    // a tie still ascend: a.wav before b.wav, a before b.
    EXPECT_EQ(rowNames(list), (std::vector<std::string>{"c.wav", "a.wav", "b.wav", "a", "b"}));

    // Six keys in a row: the first leaves the history.
    for (uint32_t key : {0u, 1u, 2u, 3u, 4u, 5u}) ASSERT_EQ(list.pushSortKey(key, false), 0);
    std::vector<uint32_t> keys;
    for (const auto& k : list.sortHistory()) keys.push_back(k.sortMode);
    // The history holds five keys, oldest first. Pushing 0 to 5 drops 0, and key 5, pushed last,
    // stands at the end.
    EXPECT_EQ(keys, (std::vector<uint32_t>{1, 2, 3, 4, 5}));
    (void)list.pushSortKey(9, false);
    EXPECT_EQ(list.getSortModeEnum(), (uint32_t)RecorderItemCacheList::SORT_KEY_FILE_TYPE);

    // A queued sort answers at once and sorts once the loop runs.
    EXPECT_EQ(list.postSort(RecorderItemCacheList::SORT_KEY_FILE_NAME, true), 0);
    // The new key must not show yet: the work waits in the event queue until processEvents
    // delivers it.
    EXPECT_NE(list.sortMode(), (uint32_t)RecorderItemCacheList::SORT_KEY_FILE_NAME);
    QCoreApplication::processEvents();
    // Name is now the primary key, so directories and songs mix. Descending, "b.wav" stands before
    // "b" because the longer name sorts after its own prefix.
    EXPECT_EQ(rowNames(list), (std::vector<std::string>{"c.wav", "b.wav", "b", "a.wav", "a"}));
}

TEST(RecorderListSearch, ExactNameFirstThenThePrefixOfTheGivenRow) {
    (void)rig::app();
    RecorderItemCacheList list(false, 0, RecorderItemCacheList::DATE_MMDDYYYY, RecorderItemCacheList::TIME_24HOUR);
    EXPECT_EQ(list.searchFileIndex("Song", 0), -1) << "empty list";
    for (const char* name : {"Intro", "Songbird", "Son", "Song of x", "Outro"}) addRow(list, KIND_WAV, name, 0, false);
    // No row is called "Song". Row 3, "Song of x", starts with it and is found, while row 2,
    // "Son", is too short and 9 is past the end. Songbird in row 1 also starts with it but is not
    // the given row. "Son" finds its exact row 2 although row 3 would match as a prefix, and
    // "song" fails on case.
    const struct {
        const char* name;
        uint32_t index;
        int found;
    } kSearches[] = {
        {"Song", 3, 3}, {"Song", 2, -1}, {"Song", 9, -1}, {"", 3, -1},    {"Son", 3, 2},
        {"Outro", 0, 4}, {"song", 3, -1}, {"/etc", 0, -1}, {"../x", 0, -1},
    };
    for (const auto& s : kSearches) EXPECT_EQ(list.searchFileIndex(s.name, s.index), s.found) << s.name << s.index;
    // The parent entry is no row of the list, so ".." is accepted just when the last argument
    // allows it.
    EXPECT_STREQ(list.searchFileName("..", 0, true), "..");
    EXPECT_EQ(list.searchFileName("..", 0, false), nullptr);
    // The result is the full name of the row found, not the text searched for.
    EXPECT_STREQ(list.searchFileName("Song", 3, false), "Song of x");
}

TEST_F(RecorderListTest, FreshListingTakesDirectoriesAndSongsAndMarksTheSongs) {
    attach({wav("b.wav"), dir("Folder"), {KIND_MP3, "c.mp3", 50, "Artist"}, wav(".hidden.wav"),
            {KIND_OTHER, "notes.txt", 0, ""}, dir(".trash"), wav("a.wav")});
    // Entries starting with a dot and the text file are left out. The songs keep the board's
    // order, b, c, a, and are not sorted by name.
    EXPECT_EQ(names(), (std::vector<std::string>{"Folder", "b.wav", "c.mp3", "a.wav"}))
        << "directories first, the rest as listed";
    for (const char* song : {"a.wav", "b.wav", "c.mp3"}) {
        EXPECT_TRUE(flagOf(song) & RecorderItemCacheList::USER_FLAG_CHECK_MARK) << song;
        RecPlay::FileInfo stored;
        // Read from the recorder data and not from the row, to show that the mark was written to
        // both places.
        ASSERT_EQ(data().getFileInfo(stored, song, nullptr), RecPlay::RECPLAY_OK);
        EXPECT_EQ(stored.userFlag, flagOf(song)) << "kept in the recorder data: " << song;
    }
    EXPECT_FALSE(flagOf("Folder") & RecorderItemCacheList::USER_FLAG_CHECK_MARK);
    // Folder is row 0 on show, but b.wav came first from the board. The first selection follows
    // the board's order, not the displayed one.
    EXPECT_EQ(selectedName(), "b.wav") << "nothing was selected: the first listed row";
    EXPECT_EQ(list->getCurrentDirPath(), "/");

    // A refresh keeps marks and selection and appends what is new.
    ASSERT_EQ(list->togglePlayListMark(list->getFileIndex("a.wav")), 0);
    ASSERT_EQ(list->setSelected(list->getFileIndex("c.mp3")), 0);
    // The refresh is played by hand: request, acknowledgement, then a reply with new.wav alone.
    // The four older rows must come from what the list already holds.
    ASSERT_EQ(ORVANE::OrvaneRecPlayFacade().getHost()->requestGetFileList(), RecPlay::RECPLAY_OK);
    (void)port.take();
    board(recplaytest::ackFrame(0x10));
    board(listingReply(wav("new.wav")));
    ASSERT_EQ(list->reload(list->getCurrentDirPath()), 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"Folder", "b.wav", "c.mp3", "a.wav", "new.wav"}));
    EXPECT_FALSE(flagOf("a.wav") & RecorderItemCacheList::USER_FLAG_CHECK_MARK);
    EXPECT_TRUE(flagOf("new.wav") & RecorderItemCacheList::USER_FLAG_CHECK_MARK);
    EXPECT_EQ(selectedName(), "c.mp3");
    EXPECT_EQ(list->togglePlayListMark(0), 0) << "a directory takes no mark";
    EXPECT_FALSE(flagOf("Folder") & RecorderItemCacheList::USER_FLAG_CHECK_MARK);
    EXPECT_EQ(list->setPlayListMark(false, "new.wav", 0), 0);
    EXPECT_FALSE(flagOf("new.wav") & RecorderItemCacheList::USER_FLAG_CHECK_MARK);
    // A name that is not listed and a row past the end both fail, unlike the directory above,
    // which is accepted without effect.
    EXPECT_EQ(list->setPlayListMark(true, "none", 0), (kerr_t)0x80000000);
    EXPECT_EQ(list->setUniSelected(99, true), (kerr_t)0x80000000);
}

TEST_F(RecorderListTest, DeletingTheLastEntrySelectsTheNewLast) {
    attach({wav("a.wav"), wav("b.wav"), wav("c.wav")});
    ASSERT_EQ(list->setSelected(2), 0);
    dirEntryUpdates.clear();
    ASSERT_EQ(list->deleteFile("c.wav"), 0);
    const std::vector<Bytes> sent = port.take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sentName(sent[0]), "c.wav");
    // The first delete has no reply yet, so a second request is refused. The row itself goes when
    // the reply comes, not when the request is sent.
    EXPECT_EQ(list->deleteFile("b.wav"), (kerr_t)0x80000000) << "one request at a time";
    answer(0x12);
    EXPECT_EQ(names(), (std::vector<std::string>{"a.wav", "b.wav"}));
    EXPECT_EQ(selectedName(), "b.wav");
    // The update carries the number of rows left: 2 here, and 0 below once the list is empty.
    EXPECT_EQ(dirEntryUpdates, std::vector<int32_t>{2});
    EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_MENU_GENERIC_DELETE"});
    serve();

    // The only entry: nothing is left to select.
    dirs["/"] = {};
    ASSERT_EQ(list->deleteFile("a.wav"), 0);
    (void)port.take();
    answer(0x12);
    serve();
    ASSERT_EQ(list->deleteFile("b.wav"), 0);
    (void)port.take();
    // Cleared after the request and before its reply, so the one value checked below comes from
    // the reply.
    dirEntryUpdates.clear();
    answer(0x12);
    EXPECT_TRUE(list->empty());
    EXPECT_FALSE(list->getSelectedFile().isValid());
    EXPECT_EQ(dirEntryUpdates, std::vector<int32_t>{0});
}

TEST_F(RecorderListTest, GoingUpReselectsTheFolderLeft) {
    dirs["/Live"] = {wav("take1.wav"), dir("Sub")};
    dirs["/Live/Sub"] = {wav("deep.wav")};
    attach({dir("Archive"), dir("Live"), wav("root.wav")});
    enter("Live");
    EXPECT_EQ(list->getCurrentDirPath(), "/Live");
    EXPECT_EQ(names(), (std::vector<std::string>{"Sub", "take1.wav"}));
    enter("Sub");
    EXPECT_EQ(list->getCurrentDirPath(), "/Live/Sub");
    // ".." goes up one level at a time, from /Live/Sub to /Live, and the directory just left
    // becomes the selected row.
    enter("..");
    EXPECT_EQ(list->getCurrentDirPath(), "/Live");
    EXPECT_EQ(selectedName(), "Sub");
    enter("..");
    EXPECT_EQ(list->getCurrentDirPath(), "/");
    // Archive is the first row and the first listed, so a default choice would land there. Live is
    // selected because it was the directory left.
    EXPECT_EQ(selectedName(), "Live");

    // A refused change keeps the directory.
    ASSERT_EQ(list->changeDirectory("Archive"), 0);
    (void)port.take();
    // The payload 1 makes this reply a refusal. The change accepted in the next test is answered
    // without a payload.
    answer(0x16, {1});
    EXPECT_EQ(list->getCurrentDirPath(), "/");
    // The refusal has to end the wait too, since further requests are turned down while one is
    // pending.
    EXPECT_EQ(list->getWaitingReply(), RecorderItemCacheList::WAIT_REPLY_NONE);
    EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_OPERATION_FAILED"});
}

TEST_F(RecorderListTest, ListingDuringADirectoryChangeWaitsForTheChange) {
    dirs["/Live"] = {wav("take1.wav")};
    attach({dir("Live"), wav("root.wav")});
    ASSERT_EQ(list->changeDirectory("Live"), 0);
    (void)port.take();
    const std::vector<std::string> before = names();
    dirEntryUpdates.clear();
    board(recplaytest::replyFrame(0x10, {0}));  // a listing end while the change is on the way
    EXPECT_EQ(names(), before);
    EXPECT_TRUE(dirEntryUpdates.empty());
    answer(0x16);
    serve();
    EXPECT_EQ(names(), std::vector<std::string>{"take1.wav"});
    // One update for the whole change: the early listing end added none, and the new directory's
    // own listing added one.
    EXPECT_EQ(dirEntryUpdates.size(), 1u);
}

TEST_F(RecorderListTest, MadeFolderIsSelectedOnceListed) {
    OSSUPPORT::SetLocalDateTime(2024, 3, 5, 9, 7, 2);
    attach({wav("a.wav")});
    ASSERT_EQ(list->makeDir("New"), 0);
    const std::vector<Bytes> sent = port.take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sentName(sent[0]), "New");
    answer(0x13, {0, 3, 'N', 'e', 'w'});
    // The reply brings the new folder's name, and the row is listed and selected right after it.
    // As a directory it stands before a.wav.
    EXPECT_EQ(selectedName(), "New");
    EXPECT_EQ(names().front(), "New");
    EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_MENU_GENERIC_DONE"});
}

TEST_F(RecorderListTest, PeerDirectoryNamesReachOnlyListedEntries) {
    // Without the leading slash or dots, "/etc" and "../x" would name the listed etc and x. The
    // names must be compared as they come.
    attach({dir("etc"), dir("x"), wav("a.wav")});
    for (const char* name : {"/etc", "../x", "", "/"}) {
        // The 0 says that the call was taken, not that the directory changes. The proof follows
        // once the queue has run: no frame sent and the path still "/".
        EXPECT_EQ(list->postChangeDirectory(name, 0u), 0) << name;
        QCoreApplication::processEvents();
        EXPECT_TRUE(port.take().empty()) << name;
        EXPECT_EQ(list->getCurrentDirPath(), "/") << name;
    }
    // A listed name by the console link's interface goes through.
    ORVANE::IRecorderItemCacheList& link = *list;
    EXPECT_EQ(link.postChangeDirectory("x", 1), 0);
    QCoreApplication::processEvents();
    const std::vector<Bytes> sent = port.take();
    ASSERT_EQ(sent.size(), 1u);
    // The name lies between 11 leading bytes and one closing byte of the frame.
    EXPECT_EQ(std::string(sent[0].begin() + 11, sent[0].end() - 1), "x");
}
