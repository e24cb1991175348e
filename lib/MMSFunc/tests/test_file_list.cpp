// The project file list over a storage folder, guarded as the console
// builds it, with "DeviceControl" counting the storage flushes. A program
// of its own: the thread system owns the OS wrapper here.
#include <gtest/gtest.h>

#include "FileCache/WatchTrigger.h"
#include "MMSFunc/RecursiveMutex.h"
#include "MMSFunc/mmsf_FileList.h"
#include "TMS/tests/tms_test_util.h"
#include "list_test_support.h"
#include "project_test_support.h"

namespace mmsfunctest {
namespace {

using MMSFUNC::IFileList;
using MMSFUNC::ListItemHandle;

// Runs each test against a real scratch folder, with the list wrapped in its exclusive guard and a
// recording thread standing in as "DeviceControl". The thread has to be running before the list
// changes anything, because flush requests go to it and the tests count them. Saves, copies and
// removals go through list(), and are then checked three ways: by the returned handle, by the
// files on disk and by the number of flushes. The recorder collects the actions the list reports.
class FileListTest : public tmstest::TmsTest {
protected:
    void SetUp() override {
        tmstest::TmsTest::SetUp();
        fillDataDirs();
        control.reset(new tmstest::RecordingThread());
        ASSERT_EQ(control->initializeAs("DeviceControl"), 0);
        ASSERT_EQ(control->start(TMS::AbstractMessage::getNullDataMap()), 0);
        mutex.reset(new MMSFUNC::RecursiveMutex("FileList"));
        guarded.reset(new MMSFUNC::ExclusiveFileList(new FW::ManualTrigger()));
        // 500 is the most entries the list takes, and "." and ".." count towards it. The mutex and
        // the recorder are only lent to the list, so both have to outlive it.
        ASSERT_EQ(list().initialize("FileList", *mutex, fields, storage.path().c_str(), 500, false, &recorder), 0);
    }
    void TearDown() override {
        // The list goes before the mutex it was initialized with, and the thread is released
        // before the base class shuts down. The test on control covers a SetUp that stopped before
        // the thread was created, since TearDown runs even then.
        guarded.reset();
        mutex.reset();
        if (control) EXPECT_EQ(control->release(), 0);
        control.reset();
        tmstest::TmsTest::TearDown();
    }

    MMSFUNC::ExclusiveFileList& list() { return *guarded; }
    const MMSFUNC::ExclusiveFileList& list() const { return *guarded; }
    // Flush requests handled so far.
    size_t flushes() const { return control->messageCount(); }
    // Flushes are handled on another thread, so a plain comparison right after a save could come
    // too early. The wait ends at n or more and the second comparison then asks for exactly n, so
    // a surplus flush that has already arrived fails too.
    bool flushesReach(size_t n) const {
        return tmstest::waitFor([&] { return flushes() >= n; }) && flushes() == n;
    }
    // Saves under a name, or over the entry in replace when one is given. It uses EXPECT because
    // ASSERT cannot be used in a function that returns a value; after a failed save the caller
    // gets the handle as the call left it.
    ListItemHandle save(const char* name, const ListItemHandle* replace = nullptr) {
        ListItemHandle handle;
        EXPECT_EQ(list().saveProject(&handle, replace, name, "", "", nullptr, nullptr, 0, 0), 0) << name;
        return handle;
    }
    // Sorted, so that a comparison does not depend on the order in which the list keeps its
    // entries. The result includes "." and "..".
    std::vector<std::string> names() const {
        std::vector<std::string> n;
        for (unsigned int i = 0; i < list().size(); ++i)
            if (list().item(i).isValid()) n.push_back(list().item(i).fileName());
        std::sort(n.begin(), n.end());
        return n;
    }

    ProjectIdentity identity;
    std::unique_ptr<tmstest::RecordingThread> control;
    ScratchFolder storage;
    NoFields fields;
    std::unique_ptr<MMSFUNC::RecursiveMutex> mutex;
    ListRecorder recorder;
    // Declared after the mutex and the recorder, so it is also destroyed before them if TearDown
    // has not reset it.
    std::unique_ptr<MMSFUNC::ExclusiveFileList> guarded;
};

TEST_F(FileListTest, SavesTakeCorrectedNamesAndReplaceOnlyAfterTheSave) {
    const ListItemHandle first = save("Show");
    EXPECT_EQ(first.fileName(), "Show.rv8f");
    // A taken name gets a number before the extension, counting from 2: the second save gives
    // "Show (2)", the third "Show (3)".
    EXPECT_EQ(save("Show").fileName(), "Show (2).rv8f");
    EXPECT_EQ(save("Show").fileName(), "Show (3).rv8f");
    EXPECT_TRUE(flushesReach(3));
    EXPECT_EQ(list().itemType(first), IFileList::ITEM_PROJECT);
    EXPECT_EQ(list().lastFileItem(), list().item("Show (3).rv8f"));

    // Naming the entry to replace makes its name free again, so this save gets "Show.rv8f" and not
    // "Show (4).rv8f".
    const ListItemHandle again = save("Show", &first);
    EXPECT_EQ(again.fileName(), "Show.rv8f");
    // A blank sorts before a dot, which puts "Show (2).rv8f" ahead of "Show.rv8f". There are still
    // three projects: the replaced one left no second file.
    EXPECT_EQ(names(), (std::vector<std::string>{".", "..", "Show (2).rv8f", "Show (3).rv8f", "Show.rv8f"}));
    // A replacing save that fails keeps the project it would replace.
    pfs::create_directories(dataDirs()[0] + "/nested");
    ListItemHandle none;
    // The subfolder just made in the first data folder makes this save fail. The old project must
    // survive on disk and in the list, and nothing may be left under the new name.
    EXPECT_EQ(list().saveProject(&none, &again, "Other", "", "", nullptr, nullptr, 0, 0), (kerr_t)0x80000000);
    EXPECT_TRUE(pfs::exists(storage.path("Show.rv8f")));
    EXPECT_TRUE(list().isValid(again));
    EXPECT_FALSE(pfs::exists(storage.path("Other.rv8f")));
    // Typed names stay in the folder.
    EXPECT_EQ(list().saveProject(&none, nullptr, "../Out", "", "", nullptr, nullptr, 0, 0), (kerr_t)0x80000000);
    // A separator is refused even where the path would stay below the list's folder.
    EXPECT_EQ(list().saveProject(&none, nullptr, "a/b", "", "", nullptr, nullptr, 0, 0), (kerr_t)0x80000000);

    // A save into another folder reports with a handle that names no entry.
    pfs::remove_all(dataDirs()[0] + "/nested");
    ScratchFolder other;
    // Drops the actions of the earlier saves, so that index 1 below is the end of this one.
    recorder.seen.clear();
    EXPECT_EQ(list().saveProject(other.path().c_str(), "Elsewhere", "", "", nullptr, nullptr, 0, 7), 0);
    // ASSERT, because the next lines read seen[1], which exists only if both actions were
    // reported.
    ASSERT_EQ(recorder.actions(), (std::vector<MMSFUNC::LIBRARY_ACTION>{MMSFUNC::ACTION_STORE_BEGIN,
                                                                          MMSFUNC::ACTION_STORE_END}));
    EXPECT_EQ(recorder.seen[1].index, 0u);
    // The cast turns the guard's address into that of its IFileList base, the type the recorder
    // holds, so the two pointers can be compared.
    EXPECT_EQ(recorder.seen[1].list, static_cast<IFileList*>(&list()));
    EXPECT_TRUE(pfs::exists(other.path("Elsewhere.rv8f")));
}

TEST_F(FileListTest, EntriesByKind) {
    // The kind follows the extension, whatever its case. The content is not looked at: plain text
    // under "SHOW.RV8F" still counts as a project.
    writeText(storage.path("SHOW.RV8F"), "not really a project");
    writeText(storage.path("notes.txt"), "notes");
    pfs::create_directories(storage.path("folder"));
    // The files were written past the list, so it knows them only after a refresh.
    ASSERT_EQ(list().refresh(), 0);
    const std::map<std::string, IFileList::ItemType> expected = {{"SHOW.RV8F", IFileList::ITEM_PROJECT},
                                                                 {"notes.txt", IFileList::ITEM_OTHER},
                                                                 {"folder", IFileList::ITEM_FOLDER},
                                                                 {".", IFileList::ITEM_FOLDER},
                                                                 {"..", IFileList::ITEM_FOLDER}};
    for (const auto& e : expected) EXPECT_EQ(list().itemType(list().item(e.first.c_str())), e.second) << e.first;
    EXPECT_TRUE(list().isValid(list().item("folder")));
    // An entry of kind ITEM_OTHER is listed and has a kind, yet isValid is false for it, while a
    // folder passes. Do not use isValid to ask whether an entry exists.
    EXPECT_FALSE(list().isValid(list().item("notes.txt")));

    // The dot entries are never removed, renamed or copied.
    ListItemHandle out;
    EXPECT_EQ(list().remove(list().item("..")), (kerr_t)0x80000000);
    EXPECT_EQ(list().rename(list().item("."), "x", out), (kerr_t)0x80000000);
    EXPECT_EQ(list().copy(nullptr, "..", out, false), (kerr_t)0x80000000);
    EXPECT_TRUE(pfs::exists(storage.path("notes.txt")));

    // Both start as true, so the checks below prove that the failing call itself cleared them.
    bool readOnly = true, hidden = true;
    EXPECT_EQ(list().getAttribute(ListItemHandle(), readOnly, hidden), (kerr_t)0x80000000);
    EXPECT_FALSE(readOnly);
    EXPECT_FALSE(hidden);

    // Removals and new folders flush the storage.
    const size_t before = flushes();
    EXPECT_EQ(list().makeDir("made"), 0);
    EXPECT_TRUE(pfs::is_directory(storage.path("made")));
    EXPECT_EQ(list().remove(list().item("folder")), 0);
    EXPECT_FALSE(pfs::exists(storage.path("folder")));
    EXPECT_EQ(list().remove(list().item("notes.txt")), 0);
    EXPECT_EQ(list().removeDir("made", true), 0);
    // One flush for each of the four changes: the new folder, the removed folder, the removed file
    // and the removed new folder.
    EXPECT_TRUE(flushesReach(before + 4));
    EXPECT_EQ(list().makeDir("../up"), (kerr_t)0x80000000);
}

TEST_F(FileListTest, FullListRefusesNewEntries) {
    // 498 files plus "." and ".." make exactly 500, the limit given in SetUp.
    for (int i = 0; i < 498; ++i) writeText(storage.path("f" + std::to_string(i)), "x");
    ASSERT_EQ(list().refresh(), 0);
    ASSERT_EQ(list().list()->itemNum(), 500u);
    ScratchFolder other;
    writeText(other.path("in.txt"), "in");
    ListItemHandle out;
    // A full list answers 0x80000001, which callers can tell from the 0x80000000 of a refused
    // name.
    EXPECT_EQ(list().makeDir("more"), (kerr_t)0x80000001);
    EXPECT_EQ(list().saveProject(&out, nullptr, "Show", "", "", nullptr, nullptr, 0, 0), (kerr_t)0x80000001);
    EXPECT_EQ(list().copy(other.path().c_str(), "in.txt", out, false), (kerr_t)0x80000001);
    // The refusal must leave nothing on disk either, or the folder would hold entries the list has
    // no room for.
    EXPECT_FALSE(pfs::exists(storage.path("more")));
    EXPECT_FALSE(pfs::exists(storage.path("Show.rv8f")));
    EXPECT_FALSE(pfs::exists(storage.path("in.txt")));
}

TEST_F(FileListTest, CopiesAndMoves) {
    writeText(storage.path("a.txt"), "mine");
    ASSERT_EQ(list().refresh(), 0);
    ListItemHandle copied;
    // A null folder means the list's own. Copying there must not overwrite the source, so the copy
    // gets a number.
    EXPECT_EQ(list().copy(nullptr, "a.txt", copied, false), 0);
    EXPECT_EQ(copied.fileName(), "a (2).txt");
    // The same folder spelled with "/." at its end is still recognised as the list's own. Taken
    // for a foreign one, the file would be copied over itself instead of becoming "a (3).txt".
    EXPECT_EQ(list().copy((storage.path() + "/.").c_str(), "a.txt", copied, false), 0);
    EXPECT_EQ(copied.fileName(), "a (3).txt");
    // Moving an entry within its own folder is refused.
    EXPECT_EQ(list().copy(storage.path().c_str(), "a.txt", copied, true), (kerr_t)0x80000000);

    ScratchFolder other;
    writeText(other.path("a.txt"), "theirs");
    writeText(other.path("b.txt"), "moved");
    // From another folder the rule is the opposite: an entry of the same name is replaced, not
    // numbered, so "mine" becomes "theirs".
    EXPECT_EQ(list().copy(other.path().c_str(), "a.txt", copied, false), 0);
    EXPECT_EQ(copied.fileName(), "a.txt");
    EXPECT_EQ(readBytes(storage.path("a.txt")), "theirs");
    // A text file is of kind ITEM_OTHER, for which isValid is false, so the second half is what
    // holds here.
    EXPECT_TRUE(list().isValid(copied) || list().itemType(copied) == IFileList::ITEM_OTHER);
    // With true as the last argument the source is removed once it has been copied.
    EXPECT_EQ(list().copy(other.path().c_str(), "b.txt", copied, true), 0);
    EXPECT_TRUE(pfs::exists(storage.path("b.txt")));
    EXPECT_FALSE(pfs::exists(other.path("b.txt")));
    // A copy that fails keeps the entry it would replace.
    EXPECT_EQ(list().copy(other.path().c_str(), "missing.txt", copied, false), (kerr_t)0x80000000);
    EXPECT_EQ(list().copy(other.path().c_str(), "../a.txt", copied, false), (kerr_t)0x80000000);

    ListItemHandle renamed;
    // Unlike a copy, a rename does not replace an existing entry. Both files stay as they were,
    // and the next rename can still use "b.txt".
    EXPECT_EQ(list().rename(list().item("b.txt"), "a.txt", renamed), (kerr_t)0x80000000);
    EXPECT_EQ(readBytes(storage.path("a.txt")), "theirs");
    EXPECT_EQ(list().rename(list().item("b.txt"), "c.txt", renamed), 0);
    EXPECT_EQ(renamed.fileName(), "c.txt");
    EXPECT_TRUE(pfs::exists(storage.path("c.txt")));
}

TEST_F(FileListTest, InfoEditHoldsTheMutexOnlyForAProject) {
    const ListItemHandle project = save("Show");
    // The save's own flush is handled by another thread: count the edit's from after it.
    ASSERT_TRUE(flushesReach(1));
    // The entry is looked up again by name after the refresh, so the edit works on a handle from
    // the current list.
    ASSERT_EQ(list().refresh(), 0);
    const ListItemHandle folder = list().item(".");
    EXPECT_EQ(list().beginEditPrm(folder), (kerr_t)0x80000000);
    // Not held: giving it back is refused.
    EXPECT_EQ(list().endMutex(), (kerr_t)0x80000008);

    const ListItemHandle listed = list().item("Show.rv8f");
    ASSERT_TRUE(listed.isValid());
    // A successful begin leaves the mutex held until endEditPrm. The refused begin on the folder
    // above did not take it, which the failing endMutex showed.
    ASSERT_EQ(list().beginEditPrm(listed), 0);
    EXPECT_EQ(list().setInfoStringPrm(listed, "Info/Comment", nullptr, 0, "edited", 0), 0);
    // The change is only in memory so far: the entry counts as dirty until the edit ends.
    EXPECT_TRUE(list().isDirty(listed, 0, false));
    const size_t before = flushes();
    EXPECT_EQ(list().endEditPrm(listed, nullptr), 0);
    EXPECT_TRUE(flushesReach(before + 1));
    // endEditPrm has already given the mutex back, so giving it back once more is refused with the
    // code for "not held".
    EXPECT_EQ(list().endMutex(), (kerr_t)0x80000008);
    KVariant comment;
    EXPECT_EQ(list().getInfoPrm(listed, "Info/Comment", nullptr, 0, comment, 0), 0);
    EXPECT_STREQ(comment.toString(), "edited");
    (void)project;
}

}  // namespace
}  // namespace mmsfunctest
