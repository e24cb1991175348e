// Library lists over test item cores: handles, file names, capacity,
// refresh, store/recall/copy/remove with their reports, changes made to the
// folder by others, conversion, and the guarded list's mutex.
#include <atomic>
#include <chrono>
#include <regex>
#include <thread>

#include "FileCache/WatchTrigger.h"
#include "MMSFunc/RecursiveMutex.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "MMSFunc/mmsf_ListFileName.h"
#include "list_test_support.h"

using namespace MMSFUNC;
using namespace mmsfunctest;

namespace {

// The info calls take an index array with its length; this single 0 is passed with length 1.
const unsigned int kOne = 0;

std::string titleOf(const ILibraryList& list, const ListItemHandle& h) {
    KVariant v;
    if (list.getInfoPrm(h, "Info/Title", &kOne, 1, v, 0) != 0 || v.toString() == nullptr) return "<none>";
    return v.toString();
}

// The lists are locals of the tests, so they are destroyed before the folder, the cores and the
// log they work with.
class LibraryLists : public ::testing::Test {
protected:
    // First: the members make their semaphores in the case's own OS wrapper.
    OsWrapper m_OsWrapper;
    void SetUp() override {
        // Only the path is set here. Tests that put files in the folder before a list is
        // initialized create it themselves.
        bank = folder.path() + "/BankA";
    }
    // A plain list over bank, watched through a trigger the test fires.
    void make(unsigned int capacity, LibraryList& list, ILibraryListObserver* observer = nullptr) {
        // A failing ASSERT leaves this helper but not the calling test, which then goes on with an
        // uninitialized list.
        ASSERT_EQ(list.initialize("BankA", fields, bank.c_str(), capacity, observer), 0);
    }
    // The final 7 is the tag that comes back in the reports; ReportsOfStoreRecallAndTheirFailures
    // checks it. After a failed store the returned handle is still invalid.
    ListItemHandle store(ILibraryList& list, const char* title, const char* chType = "CH") {
        ListItemHandle h;
        EXPECT_EQ(list.store(&h, nullptr, chType, 0, title, "", "", "", 0, 7), 0) << title;
        return h;
    }
    // A file written by another program.
    void writeForeign(const std::string& name, const char* type = "Preset", const char* title = nullptr) {
        // The type written here decides which core reads the file later: "PresetDante" leads to a
        // Dante core. A title, when given, goes into a single "#TEST" block without its
        // terminating null.
        FILECACHE::MBDF file;
        const unsigned char uuid[16] = {2};
        ASSERT_EQ(file.initialize(type, "RV8", 0, uuid, 16), 0);
        if (title != nullptr) {
            FILECACHE::MBDFAbstractBlock block;
            block.setBlockTag("#TEST");
            block.setData(title, (unsigned int)strlen(title));
            ASSERT_EQ(file.insertBlock(FILECACHE::MBDF::BLOCKINDEX_TAIL, block), 0);
        }
        ASSERT_EQ(file.writeAll((bank + "/" + name).c_str(), nullptr, nullptr), 0);
    }

    TestCores cores;
    ScratchFolder folder;
    std::string bank;
    FieldCollectionForKR fields;
    LogCapture log;
};

// A handle is an index together with a file name, and two handles are equal only if both parts
// agree.
TEST(ListItemHandles, EqualityAndValidity) {
    ListItemHandle a, b;
    // Two unset handles do not compare equal, so an empty handle cannot be mistaken for an item.
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a != b);
    EXPECT_FALSE(a.isValid());
    // Both parts are required. A refused set leaves the handle as it was, which the index check
    // below confirms.
    EXPECT_EQ(a.set(ListItemHandle::INDEX_NONE, "x.rv8p"), (kerr_t)0x80000000);
    EXPECT_EQ(a.set(3, ""), (kerr_t)0x80000000);
    EXPECT_EQ(a.index(), ListItemHandle::INDEX_NONE);
    ASSERT_EQ(a.set(3, "x.rv8p"), 0);
    ASSERT_EQ(b.set(3, "x.rv8p"), 0);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    // File names are compared with their case, so x.rv8p and X.rv8p are different items.
    ASSERT_EQ(b.set(3, "X.rv8p"), 0);
    EXPECT_TRUE(a != b);
    EXPECT_EQ(a.clear(), 0);
    EXPECT_FALSE(a.isValid());
}

// make() gives a fresh name of 32 upper-case hex digits; correct() changes a given name until the
// predicate no longer calls it taken.
TEST(ListFileNames, NewNamesAndTheClashRule) {
    std::string name;
    ASSERT_EQ(ListFileName::make(name, "rv8p"), 0);
    EXPECT_TRUE(std::regex_match(name, std::regex("[0-9A-F]{32}\\.rv8p"))) << name;
    std::string other;
    ASSERT_EQ(ListFileName::make(other, "rv8p"), 0);
    EXPECT_NE(name, other);

    // A number in parentheses after a space is counted up, and empty parentheses count as 0,
    // giving 1. Without the space, with letters inside, or with a number beyond 32 bits, the text
    // is kept and " (2)" is added. The suffix goes before the last dot, but a leading dot opens no
    // extension.
    const std::pair<const char*, const char*> table[] = {
        {"A.rv8p", "A (2).rv8p"},   {"A (2).rv8p", "A (3).rv8p"}, {"A (9).rv8p", "A (10).rv8p"},
        {"A (a).rv8p", "A (a) (2).rv8p"}, {"A(3).rv8p", "A(3) (2).rv8p"}, {"A ().rv8p", "A (1).rv8p"},
        {"A", "A (2)"},             {".rv8p", ".rv8p (2)"},      {"A.b.rv8p", "A.b (2).rv8p"},
        {"A (99999999999).rv8p", "A (99999999999) (2).rv8p"},
    };
    for (const auto& row : table) {
        std::string n = row.first;
        const std::string first = row.first;
        // Only the original name counts as taken, so each row shows exactly one correction.
        ASSERT_EQ(ListFileName::correct(n, [&](const std::string& s) { return s == first; }), 0);
        EXPECT_EQ(n, row.second) << row.first;
    }
    // A correction goes on while the corrected name is taken too.
    std::string n = "A.rv8p";
    // A.rv8p is taken and becomes A (2).rv8p, which is taken too, so the count goes on to 3.
    ASSERT_EQ(ListFileName::correct(n, [](const std::string& s) { return s == "A.rv8p" || s == "A (2).rv8p"; }), 0);
    EXPECT_EQ(n, "A (3).rv8p");
    n.clear();
    // An empty name is refused even though the predicate calls nothing taken.
    EXPECT_EQ(ListFileName::correct(n, [](const std::string&) { return false; }), (kerr_t)0x80000000);
}

// The limit of 20 is tried along three ways in: a store, a copy within the list, and a file that
// appears in the folder.
TEST_F(LibraryLists, CapacityIsKeptByStoreCopyAndTheWatcher) {
    // The test keeps the pointer just to fire the trigger and does not delete it; it fires while
    // the list is still alive.
    FW::ManualTrigger* trigger = new FW::ManualTrigger();
    LibraryList list(trigger);
    make(20, list);
    std::vector<ListItemHandle> handles;
    for (int i = 0; i < 20; ++i) handles.push_back(store(list, ("t" + std::to_string(i)).c_str()));
    ASSERT_EQ(list.itemNum(), 20u);
    EXPECT_EQ(handles[5].index(), 5u);
    EXPECT_TRUE(std::regex_match(handles[5].fileName(), std::regex("[0-9A-F]{32}\\.rv8p")));
    ListItemHandle h;
    // Both calls are refused with the list at 20 of 20, and the file count below shows that
    // neither left a file behind.
    EXPECT_EQ(list.store(&h, nullptr, "CH", 0, "over", "", "", "", 0, 0), LIST_E_REFUSED);
    EXPECT_EQ(list.copy(list, handles[0], h, false), LIST_E_REFUSED);
    EXPECT_EQ(filesIn(bank).size(), 20u);

    (void)list.cyclicCheck(0);    // the list's own files
    // The folder now holds 21 matching files. The check succeeds, but the foreign one gets no
    // slot.
    writeForeign("00FOREIGN.rv8p");
    trigger->fire();
    EXPECT_EQ(list.cyclicCheck(0), 0);
    EXPECT_EQ(list.itemNum(), 20u);

    // Removing an item frees its slot without moving the others. The next store gets index 4
    // again, and the number of slots stays at 20.
    ASSERT_EQ(list.remove(handles[4]), 0);
    const ListItemHandle again = store(list, "again");
    EXPECT_EQ(again.index(), 4u);
    EXPECT_EQ(list.size(), 20u);
}

// Files are chosen by exact extension, sorted by name, and cut off at the capacity.
TEST_F(LibraryLists, RefreshTakesExactlyTheirFilesSortedUpToTheCapacity) {
    ASSERT_TRUE(fs::create_directories(bank));
    // A, B and C with the extension rv8p qualify; RV8P, krp and rv8pp do not. B.RV8P and B.rv8p
    // are two files only where the file system tells case apart.
    for (const char* name : {"C.rv8p", "A.rv8p", "B.RV8P", "D.krp", "B.rv8p", "E.rv8pp"}) writeForeign(name);
    // A directory is passed over even if its name has the right extension.
    ASSERT_TRUE(fs::create_directories(bank + "/F.rv8p"));
    LibraryList list;
    make(2, list);
    // Three files qualify but the capacity is 2, so the last in order, C.rv8p, is left out.
    ASSERT_EQ(list.itemNum(), 2u);
    EXPECT_EQ(list.item(0).fileName(), "A.rv8p");
    EXPECT_EQ(list.item(1).fileName(), "B.rv8p");
    // An index past the end gives an invalid handle, so a caller can ask without checking the
    // range first.
    EXPECT_FALSE(list.item(2).isValid());

    LibraryList all;
    ASSERT_EQ(all.initialize("BankA", fields, bank.c_str(), 100, nullptr), 0);
    EXPECT_EQ(all.itemNum(), 3u);
    EXPECT_EQ(all.item(2).fileName(), "C.rv8p");
}

// The list read again (a synchronisation's end, a folder reloaded) while a
// page still holds the handles of the items it shows: each still names its
// item, and a file new to the folder takes a free slot.
TEST_F(LibraryLists, HandlesTakenBeforeTheListIsReadAgainStillNameTheirItems) {
    // Slots must survive a refresh, because a handle is matched by index and file name together.
    FW::ManualTrigger* trigger = new FW::ManualTrigger();
    LibraryList list(trigger);
    make(10, list);
    // Found one by one against the order of their names, so that their slots
    // are too.
    for (const char* name : {"B.rv8p", "A.rv8p"}) {
        writeForeign(name);
        trigger->fire();
        ASSERT_EQ(list.cyclicCheck(0), 0);
    }
    // B sits in slot 0 and A in slot 1, the reverse of the name order. A refresh that sorted the
    // slots anew would swap them and both handles would go stale.
    const ListItemHandle b = list.item(0), a = list.item(1);
    ASSERT_EQ(b.fileName(), "B.rv8p");
    ASSERT_EQ(a.fileName(), "A.rv8p");
    writeForeign("0.rv8p");

    ASSERT_EQ(list.refresh(), 0);
    EXPECT_EQ(list.fileName(a), "A.rv8p");
    EXPECT_EQ(list.fileName(b), "B.rv8p");
    EXPECT_EQ(list.itemNum(), 3u);
    // 0.rv8p sorts before the other two, yet it gets the next free slot, 2, because the known
    // items keep theirs.
    EXPECT_EQ(list.item(2).fileName(), "0.rv8p");
}

// An observer cannot count on an END after each BEGIN: a failed store sends only the BEGIN, while
// a failed recall sends both.
TEST_F(LibraryLists, ReportsOfStoreRecallAndTheirFailures) {
    ListRecorder rec;
    LibraryList list;
    make(10, list, &rec);
    const ListItemHandle h = store(list, "first");
    ASSERT_EQ(rec.actions(), (std::vector<LIBRARY_ACTION>{ACTION_STORE_BEGIN, ACTION_STORE_END}));
    EXPECT_EQ(rec.seen[0].index, ListItemHandle::INDEX_NONE);    // not in the list yet
    EXPECT_EQ(rec.seen[1].name, h.fileName());
    EXPECT_EQ(rec.seen[1].index, h.index());
    EXPECT_EQ(rec.seen[1].tag, 7u);
    // The cast gives the address of the ILibraryList part, which is what the report carries.
    EXPECT_EQ(rec.seen[1].list, static_cast<ILibraryList*>(&list));
    EXPECT_TRUE(list.lastLibraryItem() == h);
    rec.seen.clear();

    // The failure must leave nothing behind: no END report, no valid handle, and still the single
    // file of the first store.
    coreScript().failStore = true;
    ListItemHandle none;
    EXPECT_EQ(list.store(&none, nullptr, "CH", 0, "fails", "", "", "", 0, 0), (kerr_t)0x80000000);
    EXPECT_EQ(rec.actions(), std::vector<LIBRARY_ACTION>{ACTION_STORE_BEGIN});
    EXPECT_FALSE(none.isValid());
    EXPECT_EQ(filesIn(bank).size(), 1u);
    // The script is shared by all test cores, so the failure has to be switched off before the
    // next store.
    coreScript().failStore = false;
    rec.seen.clear();

    // Storing another item makes it the last one used. Without that, the last item would be h
    // already and the later successful recall could not be seen to move it.
    const ListItemHandle second = store(list, "second");
    rec.seen.clear();
    coreScript().failRecall = true;
    EXPECT_EQ(list.recall(h, "CH", 1, "ALL", 3), (kerr_t)0x80000000);
    EXPECT_EQ(rec.actions(), (std::vector<LIBRARY_ACTION>{ACTION_RECALL_BEGIN, ACTION_RECALL_END}));
    EXPECT_TRUE(list.lastLibraryItem() == second);    // only a success moves it
    coreScript().failRecall = false;
    EXPECT_EQ(list.recall(h, "CH", 1, "ALL", 3), 0);
    EXPECT_TRUE(list.lastLibraryItem() == h);

    rec.seen.clear();
    // An invalid handle is refused before the BEGIN, so observers hear nothing of the attempt.
    ListItemHandle missing;
    EXPECT_EQ(list.recall(missing, "CH", 1, "ALL", 3), (kerr_t)0x80000000);
    EXPECT_TRUE(rec.seen.empty());
    // A null channel type and a null title each refuse the store.
    EXPECT_EQ(list.store(nullptr, nullptr, nullptr, 0, "t", "", "", "", 0, 0), (kerr_t)0x80000000);
    EXPECT_EQ(list.store(nullptr, nullptr, "CH", 0, nullptr, "", "", "", 0, 0), (kerr_t)0x80000000);
}

// Each operation that takes a handle is tried with one whose item was removed and whose slot now
// holds another.
TEST_F(LibraryLists, AHandleToAReusedSlotIsRefusedEverywhere) {
    ListRecorder rec;
    LibraryList list;
    make(10, list, &rec);
    const ListItemHandle old = store(list, "old");
    ASSERT_EQ(list.remove(old), 0);
    const ListItemHandle fresh = store(list, "fresh");
    // Both handles carry the same index, so the file name alone tells the old item from the new
    // one.
    ASSERT_EQ(fresh.index(), old.index());
    rec.seen.clear();

    KVariant v("x", 2);
    FILECACHE::FileAccessor::DateTime t;
    ListItemHandle copied;
    EXPECT_EQ(list.recall(old, "CH", 0, "ALL", 0), (kerr_t)0x80000000);
    EXPECT_EQ(list.setInfoPrm(old, "Info/Title", &kOne, 1, v, 0), (kerr_t)0x80000000);
    EXPECT_EQ(list.setInfoStringPrm(old, "Info/Title", &kOne, 1, "x", 0), (kerr_t)0x80000000);
    EXPECT_EQ(list.getInfoPrm(old, "Info/Title", &kOne, 1, v, 0), (kerr_t)0x80000000);
    EXPECT_EQ(list.beginEditPrm(old), (kerr_t)0x80000000);
    EXPECT_EQ(list.endEditPrm(old), (kerr_t)0x80000000);
    EXPECT_EQ(list.remove(old), (kerr_t)0x80000000);
    EXPECT_EQ(list.copy(list, old, copied, false), (kerr_t)0x80000000);
    EXPECT_EQ(list.dateTime(old, t, false), (kerr_t)0x80000000);
    EXPECT_EQ(list.fileName(old), "");
    EXPECT_FALSE(list.isValid(old));
    EXPECT_FALSE(list.isDirty(old, 0, false));
    ListItemHandle replaced;
    // Storing over a stale handle must be refused before the store begins; otherwise a BEGIN would
    // show up in the recorder.
    EXPECT_EQ(list.store(&replaced, &old, "CH", 0, "r", "", "", "", 0, 0), (kerr_t)0x80000000);
    EXPECT_TRUE(rec.seen.empty());
    EXPECT_EQ(list.itemNum(), 1u);
    // None of the refused calls may reach the new item in the slot: its title is still the stored
    // one.
    EXPECT_EQ(titleOf(list, fresh), "fresh");
    EXPECT_FALSE(copied.isValid());
}

// A failing store keeps the item it was to replace; a full list can still
// store over one of its items.
TEST_F(LibraryLists, StoreOverAnItemRemovesItOnlyAfterTheStore) {
    // The order matters: the new item is stored first and the old one removed afterwards, so a
    // failure at either step leaves item a in place.
    ListRecorder rec;
    LibraryList list;
    make(2, list, &rec);
    const ListItemHandle a = store(list, "a");
    const ListItemHandle b = store(list, "b");
    coreScript().failStore = true;
    ListItemHandle h;
    EXPECT_EQ(list.store(&h, &a, "CH", 0, "new", "", "", "", 0, 0), (kerr_t)0x80000000);
    EXPECT_EQ(titleOf(list, a), "a");
    EXPECT_EQ(filesIn(bank).size(), 2u);
    coreScript().failStore = false;

    // Here the store itself works but the old file cannot be removed. The new file must be taken
    // back, which the count of two files shows.
    coreScript().failRemoveOf = a.fileName();
    EXPECT_EQ(list.store(&h, &a, "CH", 0, "new", "", "", "", 0, 0), (kerr_t)0x80000000);
    EXPECT_EQ(titleOf(list, a), "a");
    EXPECT_EQ(filesIn(bank).size(), 2u);
    coreScript().failRemoveOf.clear();

    rec.seen.clear();
    // The list is full at 2 of 2, yet the store is allowed, because the new item takes over the
    // slot of a and the count does not grow.
    ASSERT_EQ(list.store(&h, &a, "CH", 0, "new", "", "", "", 0, 0), 0);
    // The exchange in the slot is reported between the two store reports, and END comes last.
    EXPECT_EQ(rec.actions(), (std::vector<LIBRARY_ACTION>{ACTION_STORE_BEGIN, ACTION_LIST_CHANGED, ACTION_STORE_END}));
    EXPECT_EQ(h.index(), a.index());
    EXPECT_EQ(list.itemNum(), 2u);
    EXPECT_EQ(titleOf(list, h), "new");
    EXPECT_EQ(titleOf(list, b), "b");
    // The old handle has the right index but the old file name, so it no longer names an item.
    EXPECT_EQ(list.fileName(a), "");
    EXPECT_EQ(filesIn(bank).size(), 2u);
}

// Copy is called on the target list with the source list as argument; the last argument turns it
// into a move.
TEST_F(LibraryLists, CopyAndMove) {
    LibraryList a, b;
    make(5, a);
    const std::string bankB = folder.path() + "/BankB";
    // A capacity of 1 lets the second move go past the limit and the copy after it run into the
    // limit.
    ASSERT_EQ(b.initialize("BankB", fields, bankB.c_str(), 1, nullptr), 0);
    const ListItemHandle one = store(a, "one");
    ListItemHandle copy;
    // Even within one list the copy gets a file name of its own, while its title stays that of the
    // source.
    ASSERT_EQ(a.copy(a, one, copy, false), 0);
    EXPECT_NE(copy.fileName(), one.fileName());
    EXPECT_EQ(a.itemNum(), 2u);
    EXPECT_EQ(titleOf(a, copy), "one");

    ListItemHandle moved;
    // A move takes the file out of the source folder, ends the old handle, and gives the item a
    // new name in the target.
    ASSERT_EQ(b.copy(a, one, moved, true), 0);
    EXPECT_EQ(a.fileName(one), "");
    EXPECT_EQ(filesIn(bank), std::vector<std::string>{copy.fileName()});
    EXPECT_EQ(filesIn(bankB), std::vector<std::string>{moved.fileName()});
    EXPECT_NE(moved.fileName(), one.fileName());
    EXPECT_EQ(titleOf(b, moved), "one");
    // A move is not held to the capacity; a copy is.
    ASSERT_EQ(b.copy(a, copy, moved, true), 0);
    // Two items are now in a list made for one.
    EXPECT_EQ(b.itemNum(), 2u);
    const ListItemHandle two = store(a, "two");
    EXPECT_EQ(b.copy(a, two, moved, false), LIST_E_REFUSED);
}

// Changes in the folder are picked up when the trigger has fired and cyclicCheck runs. Each kind
// of change has its own report.
TEST_F(LibraryLists, ChangesMadeByOthers) {
    FW::ManualTrigger* trigger = new FW::ManualTrigger();
    ListRecorder rec;
    LibraryList list(trigger);
    make(10, list, &rec);
    const ListItemHandle mine = store(list, "mine");
    // The list's own store also touched the folder. This first round takes that in, so that the
    // reports recorded later come from foreign changes alone.
    trigger->fire();
    (void)list.cyclicCheck(0);
    rec.seen.clear();

    // Of the three files added, only X.rv8p qualifies, which gives one report and one new item.
    writeForeign("X.rv8p");
    writeForeign("Y.RV8P");
    writeText(bank + "/notes.txt", "n");
    trigger->fire();
    ASSERT_EQ(list.cyclicCheck(0), 0);
    ASSERT_EQ(rec.actions(), std::vector<LIBRARY_ACTION>{ACTION_LIST_CHANGED});
    // The report concerns the list as a whole and therefore names no slot.
    EXPECT_EQ(rec.seen[0].index, ListItemHandle::INDEX_NONE);
    EXPECT_EQ(list.itemNum(), 2u);
    EXPECT_EQ(list.item(1).fileName(), "X.rv8p");
    rec.seen.clear();

    // The rewrite is later than the first write: two writes within one tick
    // of the file system's clock carry the same time, so the rewrite's is
    // set a second past the first's, as a later write would have it.
    const fs::path rewritten = bank + "/X.rv8p";
    const fs::file_time_type firstWrite = fs::last_write_time(rewritten);
    writeForeign("X.rv8p", "PresetDante");
    fs::last_write_time(rewritten, firstWrite + std::chrono::seconds(1));
    trigger->fire();
    ASSERT_EQ(list.cyclicCheck(0), 0);
    // A rewritten file keeps its slot and is reported as modified, this time with the slot's
    // index.
    ASSERT_EQ(rec.actions(), std::vector<LIBRARY_ACTION>{ACTION_MODIFIED});
    EXPECT_EQ(rec.seen[0].index, 1u);
    KVariant type;
    ASSERT_EQ(list.getInfoPrm(list.item(1), "Info/ChType", &kOne, 1, type, 0), 0);
    EXPECT_STREQ(type.toString(), "DNTP");    // read again, by a Dante core now
    rec.seen.clear();

    // The file disappears without the list being asked: the handle goes stale and the item in slot
    // 1 stays.
    fs::remove(bank + "/" + mine.fileName());
    trigger->fire();
    ASSERT_EQ(list.cyclicCheck(0), 0);
    EXPECT_EQ(rec.actions(), std::vector<LIBRARY_ACTION>{ACTION_LIST_CHANGED});
    EXPECT_EQ(list.fileName(mine), "");
    EXPECT_EQ(list.itemNum(), 1u);
    rec.seen.clear();

    const unsigned int breaks = log.breaks();
    // The callback is called directly to reach its reasons. An unhandled one gives a debug break
    // and no report, even with a file name from the list.
    list.onDirStatusChanged(FILECACHE::IVDirTreeCallback::REASON_OTHER, "X.rv8p");
    EXPECT_EQ(log.breaks(), breaks + 1);
    EXPECT_TRUE(rec.seen.empty());
    // A changed directory needs no file name: the list is read again and reported as reloaded.
    list.onDirStatusChanged(FILECACHE::IVDirTreeCallback::REASON_DIR_CHANGED, nullptr);
    EXPECT_EQ(rec.actions(), std::vector<LIBRARY_ACTION>{ACTION_LIST_RELOADED});
    EXPECT_EQ(list.itemNum(), 1u);
}

// For a store the channel type chooses the core; for a file found in the folder the type in the
// file does.
TEST_F(LibraryLists, TheCoreFollowsTheChannelTypeAndTheFileType) {
    LibraryList list;
    make(10, list);
    const ListItemHandle dante = store(list, "patch", "DNTP");
    const ListItemHandle channel = store(list, "ch", "STIN");
    // The two stores made two cores, one for each item.
    EXPECT_EQ(coreScript().cores, 2);
    FILECACHE::MBDF file;
    ASSERT_EQ(file.readAll((bank + "/" + dante.fileName()).c_str(), false, nullptr, nullptr), 0);
    EXPECT_TRUE(file.isSameFileType("PresetDante"));

    LibraryList again;
    ASSERT_EQ(again.initialize("BankA", fields, bank.c_str(), 10, nullptr), 0);
    KVariant type;
    // A fresh list is sorted by file name, and generated names do not follow the order of the
    // stores, so the slot of the Dante item is found by comparing the names.
    const ListItemHandle d = again.item(dante.fileName() < channel.fileName() ? 0 : 1);
    ASSERT_EQ(again.getInfoPrm(d, "Info/ChType", &kOne, 1, type, 0), 0);
    EXPECT_STREQ(type.toString(), "DNTP");

    // A file that is no container still takes a slot, without a name.
    writeText(bank + "/0BROKEN.rv8p", "not a container");
    LibraryList third;
    ASSERT_EQ(third.initialize("BankA", fields, bank.c_str(), 10, nullptr), 0);
    // The broken file counts in both numbers, so valid handles may be fewer than itemNum().
    EXPECT_EQ(third.size(), 3u);
    EXPECT_EQ(third.itemNum(), 3u);
    // Counting the invalid handles keeps the check free of which slot the broken file received.
    int unnamed = 0;
    for (unsigned int i = 0; i < third.size(); ++i) unnamed += third.item(i).isValid() ? 0 : 1;
    EXPECT_EQ(unnamed, 1);

    // Without cores a store cannot be done.
    (void)LibraryItemImplForKR::setCoreFactory(nullptr);
    LibraryItemImplForKR impl;
    ASSERT_EQ(impl.initialize(fields, bank.c_str()), 0);
    // An item can be initialized once; a repeat is refused even with the same folder.
    EXPECT_EQ(impl.initialize(fields, bank.c_str()), LIST_E_REFUSED);
    // The error tells the cases apart: a store finds no core to be had, while a read below reports
    // that the item has none.
    EXPECT_EQ(impl.store("CH", 0, "x.rv8p", "t", "", "", "", 0, 0), LIST_E_NO_MEMORY);
    KVariant v;
    EXPECT_EQ(impl.getInfoPrm("Info/Title", &kOne, 1, v, 0), LIST_E_NO_CORE);
    // Removing when there is no file counts as success.
    EXPECT_EQ(impl.removeFile(), 0);
    EXPECT_EQ(impl.fileName(), "");
    (void)LibraryItemImplForKR::setCoreFactory(makeTestCore);
    // With the factory back, a core is made but its own initialize fails. That gives
    // LIST_E_NO_OBJECT, unlike LIST_E_NO_MEMORY when no core could be made.
    coreScript().failInitialize = true;
    EXPECT_EQ(impl.store("CH", 0, "x.rv8p", "t", "", "", "", 0, 0), LIST_E_NO_OBJECT);
}

// Edits between begin and end are each reported at once but written to the file together.
TEST_F(LibraryLists, InfoEditsAreWrittenOnceAtTheEnd) {
    ListRecorder rec;
    LibraryList list;
    make(10, list, &rec);
    const ListItemHandle h = store(list, "t");
    rec.seen.clear();
    // The store may have flushed already, so the count is compared with its value before the edit.
    const int flushes = coreScript().flushes;
    ASSERT_EQ(list.beginEditPrm(h), 0);
    ASSERT_EQ(list.setInfoStringPrm(h, "Info/Title", &kOne, 1, "renamed", 0), 0);
    // A null string is accepted as a value. A null path, in the next call, is refused.
    ASSERT_EQ(list.setInfoStringPrm(h, "Info/Comment", &kOne, 1, nullptr, 0), 0);
    EXPECT_EQ(list.setInfoPrm(h, nullptr, &kOne, 1, KVariant(1), 0), (kerr_t)0x80000000);
    ASSERT_EQ(list.endEditPrm(h), 0);
    // Two accepted edits lead to a single flush at the end.
    EXPECT_EQ(coreScript().flushes, flushes + 1);
    // The refused call adds no report, so two remain.
    EXPECT_EQ(rec.actions(), (std::vector<LIBRARY_ACTION>{ACTION_MODIFIED, ACTION_MODIFIED}));
    // A second list reads the folder afresh, which shows that the new title reached the file and
    // not just memory.
    LibraryList again;
    ASSERT_EQ(again.initialize("BankA", fields, bank.c_str(), 10, nullptr), 0);
    EXPECT_EQ(titleOf(again, again.item(0)), "renamed");
}

// Counts the progress calls of a conversion and answers each with 0.
class Progress : public ILibraryProgress {
public:
    kerr_t doProgress(const char*, const char*, bool) override {
        ++steps;
        return 0;
    }
    int steps = 0;
};

// Files with the older extension are converted into new ones, and files that cannot be converted
// must not stop the rest.
TEST_F(LibraryLists, ConversionOfAnOlderFolder) {
    ASSERT_TRUE(fs::create_directories(bank));
    writeForeign("a.krp", "Preset", "older a");
    writeText(bank + "/b.krp", "no container");
    writeForeign("c.krp", "Preset", "older c");
    writeForeign("d.rv8p");
    writeText(bank + "/e.txt", "skip");
    LibraryList list;
    Progress progress;
    ASSERT_EQ(list.convert("BankA", fields, bank.c_str(), 10, nullptr, &progress), 0);
    EXPECT_EQ(progress.steps, 4);
    // b.krp is no container and is left out of the conversion, yet convert() still succeeds as a
    // whole.
    EXPECT_EQ(coreScript().converted, (std::vector<std::string>{"a.krp", "c.krp"}));
    ASSERT_EQ(list.itemNum(), 3u);
    // The five are two new files for a and c, d.rv8p, b.krp and e.txt, so a.krp and c.krp are
    // gone.
    EXPECT_EQ(filesIn(bank).size(), 5u);    // b.krp and e.txt stay
    EXPECT_NE(list.item(0).fileName(), list.item(1).fileName());
    // The converted items come first, in the order of their old names; d.rv8p follows in slot 2.
    EXPECT_EQ(titleOf(list, list.item(1)), "older c");
    EXPECT_EQ(list.item(2).fileName(), "d.rv8p");
}

TEST_F(LibraryLists, ClearingEverything) {
    LibraryList list;
    make(10, list);
    store(list, "a");
    store(list, "b");
    writeText(bank + "/other.txt", "x");
    // Clearing empties the folder, including files the list never held, such as other.txt.
    ASSERT_EQ(list.clearAllItems(), 0);
    EXPECT_EQ(list.itemNum(), 0u);
    EXPECT_TRUE(filesIn(bank).empty());
}

TEST_F(LibraryLists, TheGuardedListHoldsItsMutexOnlyAsLongAsItShould) {
    // The mutex is handed over by reference and declared before the list, so it outlives it.
    RecursiveMutex mutex("LibraryList");
    ListRecorder rec;
    ExclusiveLibraryList list;
    ASSERT_EQ(list.initialize("BankA", mutex, fields, bank.c_str(), 10, &rec), 0);
    // A second initialize is refused, here with LIST_E_NO_OBJECT.
    EXPECT_EQ(list.initialize("BankA", mutex, fields, bank.c_str(), 10, &rec), LIST_E_NO_OBJECT);
    const ListItemHandle h = store(list, "t");
    ASSERT_EQ(rec.seen.size(), 2u);
    // Reports carry the guarded list itself, so an observer that calls back through this pointer
    // reaches the guarded calls.
    EXPECT_EQ(rec.seen[1].list, static_cast<ILibraryList*>(&list));
    // The trial has to come from another thread, because a recursive mutex lets its owner lock
    // again and would hide a hold left behind.
    EXPECT_TRUE(otherThreadCanLock(mutex));

    // An edit is a begin and end pair; once the end has returned, no hold may remain.
    ASSERT_EQ(list.beginEditPrm(h), 0);
    ASSERT_EQ(list.setInfoStringPrm(h, "Info/Title", &kOne, 1, "x", 0), 0);
    ASSERT_EQ(list.endEditPrm(h), 0);
    EXPECT_TRUE(otherThreadCanLock(mutex));

    ListItemHandle stale;
    // After a refused begin the caller has no edit to end, so the failed call must leave the mutex
    // free itself.
    EXPECT_EQ(list.beginEditPrm(stale), (kerr_t)0x80000000);
    EXPECT_TRUE(otherThreadCanLock(mutex));

    // A caller's own hold through beginMutex stays its own.
    ASSERT_EQ(list.beginMutex(), 0);
    // The call works inside the caller's hold, and the single endMutex below is enough to free the
    // mutex, so the inner call gave back what it took.
    EXPECT_EQ(list.itemNum(), 1u);
    ASSERT_EQ(list.endMutex(), 0);
    EXPECT_TRUE(otherThreadCanLock(mutex));

    // Before initialize there is no mutex to take. Calls must answer with an error or an empty
    // value.
    ExclusiveLibraryList unbound;
    EXPECT_EQ(unbound.store(nullptr, nullptr, "CH", 0, "t", "", "", "", 0, 0), LIST_E_NO_OBJECT);
    EXPECT_EQ(unbound.endEditPrm(h), LIST_E_NO_OBJECT);
    EXPECT_EQ(unbound.itemNum(), 0u);
    EXPECT_FALSE(unbound.item(0).isValid());
    EXPECT_EQ(unbound.currentDir(), "");
    EXPECT_EQ(unbound.beginMutex(), (kerr_t)0x80000000);
}

}  // namespace
