// Scene banks over the installed scene fields: numbers, store over a number
// with its undo file and field entries, copies and moves between banks,
// files others put in the folder, info edits, stale handles, the entries'
// path guard and the guarded list's mutex.
#include <atomic>
#include <chrono>
#include <regex>
#include <thread>

#include "MMSFunc/config/mmsf_SceneListImplForKR.h"
#include "scene_bank_fixture.h"

using namespace MMSFUNC;
using namespace mmsfunctest;

namespace {

// A bank write gives the file a new UUID, so comparing two results shows whether a file was
// rewritten or moved unchanged. An unreadable file gives an empty vector.
std::vector<unsigned char> uuidOf(const std::string& path) {
    FILECACHE::MBDF file;
    if (file.readAll(path.c_str(), false, nullptr, nullptr) != 0) return {};
    return std::vector<unsigned char>(file.uuid(), file.uuid() + 16);
}

TEST(SceneNumbers, NumbersIndicesAndBanks) {
    SceneListImplForKR impl;
    // The result is an index or a negative error in the same type. The first character is skipped
    // unchecked and at most two digits count, so "A123" gives 12. Missing or unreadable digits
    // give 0, the same as a real "A00"; only the empty text is an error.
    const std::pair<const char*, kerr_t> numbers[] = {{"A07", 7}, {"A7", 7}, {"A123", 12}, {"A", 0},
                                                      {"B99", 99}, {"Ax5", 0}, {"", (kerr_t)0x80000000}};
    for (const auto& n : numbers) EXPECT_EQ(impl.cnvNumber2Index(n.first), n.second) << n.first;
    EXPECT_EQ(impl.cnvIndex2Number(5, 1), "B05");
    EXPECT_EQ(impl.cnvIndex2Number(42, 0), "A42");
    // Only the exact name "BankA" is bank 0. Another case or a longer name falls to bank 1 without
    // an error.
    const std::pair<const char*, unsigned int> banks[] = {{"BankA", 0}, {"BankB", 1}, {"bankA", 1}, {"BankA2", 1}};
    for (const auto& bank : banks) {
        // The start value 9 is no bank index, so a call that leaves the output untouched shows up.
        unsigned int index = 9;
        ASSERT_EQ(impl.initializeBank(&index, bank.first), 0);
        EXPECT_EQ(index, bank.second) << bank.first;
    }
    EXPECT_EQ(impl.initializeBank(nullptr, "BankA"), (kerr_t)0x80000000);
}

TEST_F(SceneBanks, StoringOverANumber) {
    setDelay(1000);
    const ListItemHandle first = store(*a, "A05", "first");
    ASSERT_TRUE(first.isValid());
    EXPECT_TRUE(std::regex_match(first.fileName(), std::regex("[0-9A-F]{32}\\.rv8s")));
    // The entry is the link between number and file: bank 0, number 5 holds the file's name. The
    // status rows checked next follow from it, with DataType 1 for a used number and 0 for a free
    // one.
    EXPECT_EQ(entry(0, 5), first.fileName());
    EXPECT_EQ(status("Bank/Info/DataType", 0, 5).toUInt32(), 1u);
    EXPECT_STREQ(status("Bank/Info/Title", 0, 5).toString(), "first");
    EXPECT_EQ(status("Bank/Info/DataType", 0, 4).toUInt32(), 0u);
    EXPECT_EQ(status("Bank/Info/DataType", 1, 5).toUInt32(), 0u);
    // The UUID has to be read now, because the second store takes this file out of the bank.
    const std::vector<unsigned char> firstUuid = uuidOf(filePath(*a, first.fileName()));

    recorder.seen.clear();
    const ListItemHandle second = store(*a, "A05", "second");
    // The list change is reported between begin and end, so a listener that refreshes on it does
    // so while the store is still announced as running.
    EXPECT_EQ(recorder.actions(),
              (std::vector<LIBRARY_ACTION>{ACTION_STORE_BEGIN, ACTION_LIST_CHANGED, ACTION_STORE_END}));
    // The list pointer is compared as the interface type the report carries; a pointer to the
    // derived class need not have the same address.
    EXPECT_EQ(recorder.seen.back().list, static_cast<ISceneList*>(a.get()));
    EXPECT_EQ(recorder.seen.back().tag, 5u);
    EXPECT_NE(second.fileName(), first.fileName());
    // The new scene takes the slot of the one it replaces but gets a new file name, so the index
    // alone cannot tell the two apart.
    EXPECT_EQ(second.index(), first.index());
    EXPECT_EQ(entry(0, 5), second.fileName());
    EXPECT_STREQ(status("Bank/Info/Title", 0, 5).toString(), "second");
    EXPECT_FALSE(fs::exists(filePath(*a, first.fileName())));
    // The replaced file is not deleted but becomes the undo file; the same UUID shows that it was
    // moved as it was and not written anew.
    EXPECT_EQ(uuidOf(undoPath("storeUndo")), firstUuid);
    EXPECT_EQ(a->itemNum(), 1u);
    EXPECT_TRUE(a->lastSceneItem() == second);
    EXPECT_EQ(a->lastOperation(), 2u);
    EXPECT_EQ(a->store(nullptr, "t", "", "", 0, 0, nullptr, nullptr), (kerr_t)0x80000000);
    // A bank that is not operatable refuses even a valid, free number.
    a->operatable = false;
    EXPECT_EQ(a->store("A06", "t", "", "", 0, 0, nullptr, nullptr), LIST_E_REFUSED);
}

// The folder's report of a file the bank wrote itself reads nothing back and
// reports nothing; the same file rewritten from outside is read again.
TEST_F(SceneBanks, TheBanksOwnFilesAreNotReadBackButOutsideRewritesAre) {
    const ListItemHandle other = store(*a, "A02", "other");
    // This check takes in the first file, so the silence expected below concerns the file of the
    // second store alone.
    a->check();
    const ListItemHandle h = store(*a, "A05", "own");
    recorder.seen.clear();
    a->check();
    EXPECT_TRUE(recorder.seen.empty()) << recorder.actions().size();
    EXPECT_EQ(titleOf(*a, "A05"), "own");

    // Another scene's bytes under this scene's name, modified later.
    const std::string path = filePath(*a, h.fileName());
    fs::copy_file(filePath(*a, other.fileName()), path + ".new");
    // The time is moved on by a second so that the change is visible even if both writes fall
    // within one tick of the file system's clock. It is set before the rename, so the bank sees
    // the file appear finished and with its final time.
    fs::last_write_time(path + ".new", fs::last_write_time(path) + std::chrono::seconds(1));
    fs::rename(path + ".new", path);
    a->check();
    EXPECT_EQ(recorder.actions(), std::vector<LIBRARY_ACTION>{ACTION_MODIFIED});
    EXPECT_EQ(titleOf(*a, "A05"), "other");
    EXPECT_STREQ(status("Bank/Info/Title", 0, 5).toString(), "other");
    // Scene A02 supplied the bytes, UUID included, and must not be disturbed by a twin under
    // another name.
    EXPECT_STREQ(status("Bank/Info/Title", 0, 2).toString(), "other");
}

// A store that cannot be written leaves the number with the scene it had.
TEST_F(SceneBanks, AFailingStoreKeepsTheSceneItWouldReplace) {
    const ListItemHandle old = store(*a, "A05", "old");
    fields.hidden = 2;    // "FX" cannot be captured
    recorder.seen.clear();
    EXPECT_EQ(a->store("A05", "new", "", "", 0, 0, nullptr, nullptr), (kerr_t)0x80000000);
    // A failed store reports its begin but no end, so a listener must not wait for the second to
    // match the first.
    EXPECT_EQ(recorder.actions(), std::vector<LIBRARY_ACTION>{ACTION_STORE_BEGIN});
    EXPECT_TRUE(a->find("A05") == old);
    EXPECT_EQ(entry(0, 5), old.fileName());
    EXPECT_EQ(titleOf(*a, "A05"), "old");
    // Neither a partial file nor an undo file is left, so the capture has to succeed before the
    // old scene is moved away.
    EXPECT_EQ(filesIn(bankFolder(*a)), std::vector<std::string>{old.fileName()});
    EXPECT_FALSE(fs::exists(undoPath("storeUndo")));
}

TEST_F(SceneBanks, AFullBankRefusesBeforeGivingUpItsUndo) {
    // The bank is set up again with room for three scenes, so it is full after A02.
    init(a, "BankA", 3);
    store(*a, "A00", "0");
    store(*a, "A01", "1");
    store(*a, "A02", "2");
    // Storing over A02 creates the undo file that the refused calls below must not throw away.
    store(*a, "A02", "2 again");
    ASSERT_TRUE(fs::exists(undoPath("storeUndo")));
    // A04 would be a fourth scene. The room is checked before the undo file is cleared; in the
    // other order a refused store would still cost the user the undo.
    EXPECT_EQ(a->store("A04", "over", "", "", 0, 0, nullptr, nullptr), LIST_E_REFUSED);
    EXPECT_EQ(a->copy(*a, "A01", "A05", false), LIST_E_REFUSED);
    EXPECT_TRUE(fs::exists(undoPath("storeUndo")));
    // A store over one of its scenes still goes: the replaced one counts as free.
    store(*a, "A02", "again");
    EXPECT_EQ(a->itemNum(), 3u);
}

TEST_F(SceneBanks, CopiesAndMoves) {
    const ListItemHandle src = store(*a, "A01", "one");
    // A scene cannot be copied onto its own number, which would otherwise replace the source while
    // it is being read.
    EXPECT_EQ(a->copy(*a, "A01", "A01", false), (kerr_t)0x80000000);
    EXPECT_EQ(a->copy(*a, "A02", "A03", false), (kerr_t)0x80000000);    // no such scene
    ASSERT_EQ(a->copy(*a, "A01", "A02", false), 0);
    EXPECT_EQ(titleOf(*a, "A02"), "one");
    // The copy is a file of its own, so removing or editing one of the two leaves the other alone.
    EXPECT_NE(a->find("A02").fileName(), src.fileName());
    EXPECT_EQ(entry(0, 2), a->find("A02").fileName());

    // Bank B full: 99 scenes and one file found in the folder without number.
    for (unsigned int i = 0; i < 99; ++i) {
        char number[8];
        snprintf(number, sizeof number, "B%02u", i);
        ASSERT_EQ(b->copy(*a, "A01", number, false), 0) << number;
    }
    fs::copy_file(filePath(*a, src.fileName()), filePath(*b, "FOUND.rv8s"));
    // The found file has no number but still takes a place: 99 copies, B00 to B98, and this one
    // fill the bank to 100.
    b->check();
    ASSERT_EQ(b->itemNum(), 100u);
    EXPECT_EQ(b->copy(*a, "A02", "B99", false), LIST_E_REFUSED);
    // The last argument makes it a move, and a move is accepted where the copy was refused, so the
    // count goes to 101. Code that walks the bank must not take 100 as the upper limit.
    ASSERT_EQ(b->copy(*a, "A02", "B99", true), 0);
    EXPECT_EQ(b->itemNum(), 101u);
    // A move gives up the source completely: the scene leaves the list and its entry is emptied,
    // while the target's entry names the new file.
    EXPECT_FALSE(a->find("A02").isValid());
    EXPECT_EQ(entry(0, 2), "");
    EXPECT_EQ(entry(1, 99), b->find("B99").fileName());
    EXPECT_EQ(a->lastFileOperation(), 1u);    // the move removed the source
    EXPECT_EQ(b->lastFileOperation(), 2u);
}

TEST_F(SceneBanks, AFileNoEntryNamesIsGarbage) {
    const ListItemHandle src = store(*a, "A00", "kept");
    fs::copy_file(filePath(*a, src.fileName()), filePath(*a, "STRAY.rv8s"));
    writeText(filePath(*a, "notes.txt"), "n");
    a->check();
    // The file is listed in the next slot and has a name, but without an entry it has no number
    // and its handle is not valid. A listed item is therefore not always a usable scene.
    const ListItemHandle stray = a->item(1);
    ASSERT_EQ(stray.fileName(), "STRAY.rv8s");
    EXPECT_FALSE(a->isValid(stray));
    EXPECT_EQ(a->numberString(stray), "");
    EXPECT_TRUE(a->isValid(src));
    // Not in the status: only A00 shows.
    unsigned int shown = 0;
    // DataType is 1 for a used row, so the sum over all 100 rows counts the scenes shown.
    for (unsigned int i = 0; i < 100; ++i) shown += status("Bank/Info/DataType", 0, i).toUInt32();
    EXPECT_EQ(shown, 1u);

    // Initialising the bank again deletes what no entry names, the text file as well as the stray
    // scene.
    init(a, "BankA");
    EXPECT_EQ(filesIn(bankFolder(*a)), std::vector<std::string>{src.fileName()});
    EXPECT_EQ(a->itemNum(), 1u);
}

// Entries come from a connected console too: one that leads out of the bank
// folder is not followed, and garbage deletion never leaves the folder.
TEST_F(SceneBanks, EntriesThatLeaveTheFolderAreIgnored) {
    const ListItemHandle src = store(*a, "A00", "kept");
    // The file outside is a readable scene, so if it is not listed, the reason is its path and not
    // its content.
    fs::copy_file(filePath(*a, src.fileName()), sceneFolder + "/outside.rv8s");
    // One entry climbs out with a relative path and the next uses an absolute one; both forms have
    // to be caught.
    setEntry(0, 3, "../outside.rv8s");
    setEntry(0, 4, "/etc/passwd");
    // Entries that lead outside are skipped and logged but do not make the refresh fail, so one
    // bad entry cannot keep the bank from loading its other scenes.
    ASSERT_EQ(a->refresh(), 0);
    EXPECT_EQ(a->itemNum(), 1u);
    EXPECT_FALSE(a->find("A03").isValid());
    bool logged = false;
    // Comparing with 0 asks that the line starts with this text, not just that it contains it.
    for (const std::string& line : log.lines()) logged |= line.find("[E] SceneList::refresh") == 0;
    EXPECT_TRUE(logged);
    ASSERT_EQ(a->clearGarbageFiles(), 0);
    EXPECT_TRUE(fs::exists(sceneFolder + "/outside.rv8s"));
    EXPECT_TRUE(fs::exists(filePath(*a, src.fileName())));
}

// A garbage file whose name is a wildcard pattern takes only itself.
TEST_F(SceneBanks, GarbageNamedLikeAPatternTakesOnlyItself) {
    const ListItemHandle src = store(*a, "A00", "kept");
    // If the name were expanded as a pattern when deleting, it would match the kept scene in the
    // same folder as well.
    writeText(filePath(*a, "*"), "x");
    a->check();
    ASSERT_EQ(a->clearGarbageFiles(), 0);
    EXPECT_TRUE(fs::exists(filePath(*a, src.fileName())));
    EXPECT_EQ(a->itemNum(), 1u);
}

TEST_F(SceneBanks, NewNamesNeverExceedWhatTheEntriesKeep) {
    const ListItemHandle h = store(*a, "A00", "t");
    std::string name = h.fileName();
    // The name handed in is already taken by the stored scene, so a new one has to come back.
    ASSERT_EQ(a->correctFileName(name), 0);
    EXPECT_NE(name, h.fileName());
    // 32 hex digits and the five characters of ".rv8s" make 37, which fits into 40.
    EXPECT_LE(name.size(), 40u);
    EXPECT_TRUE(std::regex_match(name, std::regex("[0-9A-F]{32}\\.rv8s")));
    // The entry is already right, so this call must leave it as it is.
    EXPECT_EQ(a->compensateMMS(), 0);
    EXPECT_EQ(entry(0, 0), h.fileName());
}

TEST_F(SceneBanks, AnEditSeriesReportsAndWritesOnce) {
    const ListItemHandle h = store(*a, "A00", "t");
    const std::string path = filePath(*a, h.fileName());
    const std::vector<unsigned char> before = uuidOf(path);
    recorder.seen.clear();
    // Between begin and end the changes are only collected. The file and the listeners see them
    // once, at endEditPrm, however many values were set.
    ASSERT_EQ(a->beginEditPrm(h), 0);
    ASSERT_EQ(a->setInfoStringPrm(h, "Info/Title", nullptr, 0, "renamed", 0), 0);
    // A null text is accepted as a value and does not break the series.
    ASSERT_EQ(a->setInfoStringPrm(h, "Info/Comment", nullptr, 0, nullptr, 0), 0);
    EXPECT_EQ(uuidOf(path), before);    // nothing written yet
    EXPECT_TRUE(recorder.seen.empty());
    ASSERT_EQ(a->endEditPrm(h), 0);
    EXPECT_EQ(recorder.actions(), std::vector<LIBRARY_ACTION>{ACTION_MODIFIED});
    EXPECT_NE(uuidOf(path), before);
    EXPECT_STREQ(status("Bank/Info/Title", 0, 0).toString(), "renamed");
    // Outside a series every write is reported.
    recorder.seen.clear();
    ASSERT_EQ(a->setInfoStringPrm(h, "Info/Title", nullptr, 0, "again", 0), 0);
    EXPECT_EQ(recorder.actions(), std::vector<LIBRARY_ACTION>{ACTION_MODIFIED});
}

TEST_F(SceneBanks, AHandleToAReusedSlotIsRefused) {
    const ListItemHandle old = store(*a, "A01", "old");
    ASSERT_EQ(a->remove(old), 0);
    const ListItemHandle fresh = store(*a, "A02", "fresh");
    // The rest of the test depends on the slot being used again: the old handle now has the index
    // of a living scene and can be told apart only by something other than the index.
    ASSERT_EQ(fresh.index(), old.index());
    recorder.seen.clear();
    // Recall has its own code for a stale handle, while the other calls return the general error.
    // Without the check each of them would act on the scene "fresh".
    EXPECT_EQ(a->recall(old, 0, nullptr, nullptr), (kerr_t)0x8000000A);
    EXPECT_EQ(a->remove(old), (kerr_t)0x80000000);
    EXPECT_EQ(a->changeNumber(old, "A09"), (kerr_t)0x80000000);
    EXPECT_EQ(a->beginEditPrm(old), (kerr_t)0x80000000);
    EXPECT_EQ(a->setInfoStringPrm(old, "Info/Title", nullptr, 0, "x", 0), (kerr_t)0x80000000);
    EXPECT_EQ(a->fileName(old), "");
    EXPECT_EQ(a->numberString(old), "");
    EXPECT_FALSE(a->isValid(old));
    // Not even a begin is reported, so the handle is checked before the listeners hear of the
    // operation.
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_EQ(titleOf(*a, "A02"), "fresh");
}

// The bank is read again (a synchronisation's end, a folder reloaded) while
// a page still holds the handles of the scenes it shows: each still names
// its scene, and a file new to the bank takes a free slot.
TEST_F(SceneBanks, HandlesTakenBeforeTheBankIsReadAgainStillNameTheirScenes) {
    // Stored out of the order of their numbers, so that their slots are too.
    setDelay(600);
    const ListItemHandle six = store(*a, "A06", "six");
    setDelay(500);
    const ListItemHandle five = store(*a, "A05", "five");
    // Slots follow the order of storing: A06 lies before A05. A refresh that filled the slots anew
    // by number would swap the two, and each handle would then name the other scene.
    ASSERT_LT(six.index(), five.index());
    fs::copy_file(filePath(*a, five.fileName()), filePath(*a, "COPY.rv8s"));
    setEntry(0, 7, "COPY.rv8s");

    ASSERT_EQ(a->refresh(), 0);
    EXPECT_EQ(a->numberString(five), "A05");
    EXPECT_EQ(a->numberString(six), "A06");
    const ListItemHandle copy = a->find("A07");
    ASSERT_TRUE(copy.isValid());
    // The new file comes last by number and must take a free slot; taking one of the others would
    // redirect a handle still in use.
    EXPECT_NE(copy.index(), five.index());
    EXPECT_NE(copy.index(), six.index());
    // The delay is cleared so that the 500 below can come only from the recall. It proves that the
    // handle leads to the data of A05, not of A06 with 600, and not just to the right number.
    setDelay(0);
    ASSERT_EQ(a->recall(five, 0, nullptr, nullptr), 0);
    EXPECT_EQ(delay(), 500);
}

TEST_F(SceneBanks, RecallWritesTheSceneAndReportsOutsideTheMutex) {
    setDelay(2000);
    const ListItemHandle h = store(*a, "A00", "t");
    setDelay(10);
    std::vector<bool> free;
    // The lock is tried from another thread, because the reporting thread could not tell by its
    // own attempt whether it already holds the mutex.
    recorder.onReport = [&](const Reported&) { free.push_back(otherThreadCanLock(mutex)); };
    recorder.seen.clear();
    ASSERT_EQ(a->recall(h, 4, nullptr, nullptr), 0);
    // The callback refers to a local vector, so it is taken off before that vector goes out of
    // scope and a later report could reach it.
    recorder.onReport = nullptr;
    EXPECT_EQ(delay(), 2000);
    EXPECT_EQ(recorder.actions(), (std::vector<LIBRARY_ACTION>{ACTION_RECALL_BEGIN, ACTION_RECALL_END}));
    // One true for each of the two reports: a listener may call back into the bank from another
    // thread without waiting for the recall to finish.
    EXPECT_EQ(free, (std::vector<bool>{true, true}));
    EXPECT_EQ(recorder.seen[1].name, h.fileName());
    EXPECT_TRUE(a->lastSceneItem() == h);
}

TEST_F(SceneBanks, ChangesMadeByOthersAndRenumbering) {
    const ListItemHandle h = store(*a, "A00", "t");
    a->check();
    recorder.seen.clear();
    // The entries are written directly, the way a change from elsewhere arrives: the bank's own
    // renumbering is not involved and it has to catch up afterwards.
    setEntry(0, 7, h.fileName());
    setEntry(0, 0, "");
    // Only the new number is passed. The bank finds by the file name that the scene came from row
    // 0 and clears that row as well.
    ASSERT_EQ(a->compensateSceneItem(7), 0);
    EXPECT_EQ(a->numberString(h), "A07");
    EXPECT_EQ(recorder.actions(), std::vector<LIBRARY_ACTION>{ACTION_MODIFIED});
    EXPECT_EQ(status("Bank/Info/DataType", 0, 7).toUInt32(), 1u);
    EXPECT_STREQ(status("Bank/Info/Title", 0, 7).toString(), "t");
    // The row the scene left shows none.
    EXPECT_EQ(status("Bank/Info/DataType", 0, 0).toUInt32(), 0u);
    EXPECT_STREQ(status("Bank/Info/Title", 0, 0).toString(), "");
    // Valid indices run from 0 to 99, so 100 is the first one refused.
    EXPECT_EQ(a->compensateSceneItem(100), (kerr_t)0x80000000);

    recorder.seen.clear();
    fs::remove(filePath(*a, h.fileName()));
    a->check();
    // A file that vanishes changes the list, where a renumbered scene was only reported as
    // modified. The bank drops the item but leaves the entry alone.
    EXPECT_EQ(recorder.actions(), std::vector<LIBRARY_ACTION>{ACTION_LIST_CHANGED});
    EXPECT_EQ(a->itemNum(), 0u);
    EXPECT_EQ(entry(0, 7), h.fileName());    // the entry stays

    recorder.seen.clear();
    const unsigned int breaks = log.breaks();
    // An unexpected reason is noted as a break in the log and otherwise ignored, with no report to
    // the listeners.
    a->onDirStatusChanged(FILECACHE::IVDirTreeCallback::REASON_OTHER, "x");
    EXPECT_EQ(log.breaks(), breaks + 1);
    EXPECT_TRUE(recorder.seen.empty());
}

TEST_F(SceneBanks, ClearingABank) {
    store(*a, "A00", "a");
    store(*a, "A01", "b");
    // With true only the files and items go and the entries still name them. The call with false
    // empties the entries too, even though the bank has no items left by then.
    ASSERT_EQ(a->clearAllItems(true), 0);
    EXPECT_TRUE(filesIn(bankFolder(*a)).empty());
    EXPECT_EQ(a->itemNum(), 0u);
    EXPECT_NE(entry(0, 1), "");    // kept for the synchronisation
    ASSERT_EQ(a->clearAllItems(false), 0);
    EXPECT_EQ(entry(0, 1), "");
}

TEST_F(SceneBanks, TheGuardedBankHoldsItsMutexOnlyAsLongAsItShould) {
    const ListItemHandle h = store(*a, "A00", "t");
    // A series that was begun has to be closed by endEditPrm; afterwards the mutex must be free
    // for other threads.
    ASSERT_EQ(a->beginEditPrm(h), 0);
    ASSERT_EQ(a->setInfoStringPrm(h, "Info/Title", nullptr, 0, "x", 0), 0);
    ASSERT_EQ(a->endEditPrm(h), 0);
    EXPECT_TRUE(otherThreadCanLock(mutex));
    ListItemHandle none;
    // A begin that fails is not followed by an end, so it has to leave the mutex free itself;
    // otherwise the bank would stay locked.
    EXPECT_EQ(a->beginEditPrm(none), (kerr_t)0x80000000);
    EXPECT_TRUE(otherThreadCanLock(mutex));

    // A guarded list that was never initialised has no bank behind it. Operations return
    // LIST_E_NO_OBJECT, both last-operation queries answer 3, and lookups give an invalid handle
    // or a size of 0.
    ExclusiveSceneList unbound;
    EXPECT_EQ(unbound.lastOperation(), 3u);
    EXPECT_EQ(unbound.lastFileOperation(), 3u);
    EXPECT_EQ(unbound.undoForStore(true, 0), LIST_E_NO_OBJECT);
    EXPECT_EQ(unbound.recall(h, 0, nullptr, nullptr), LIST_E_NO_OBJECT);
    EXPECT_FALSE(unbound.find("A00").isValid());
    EXPECT_EQ(unbound.size(), 0u);
    EXPECT_EQ(a->initialize("BankA", mutex, fields, nullptr, nullptr, bankFolder(*a).c_str(), 100, nullptr),
              LIST_E_NO_OBJECT);
}

}  // namespace
