// Project files: save, full load into the data folders, info rewrite, the
// refusals, and the hook of the selective loader.
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <functional>

#include "FileCache/MBDFFileBlock.h"
#include "MMSFunc/MBDFMMSFieldBlock.h"
#include "MMSFunc/ProductIdentity.h"
#include "MMSFunc/SelectedItemLoader.h"
#include "MMSFunc/config/LoadItemSelectorForKR.h"
#include "MMSFunc/mmsf_ProjectFile.h"
#include "TMS/AbstractMessage.h"
#include "project_test_support.h"

namespace mmsfunctest {
namespace {

using MMSFUNC::ProjectFile;

// A constant time makes the stamp of a saved project predictable; the save and load case reads its
// year and second back through dateTime().
int32_t fixedClock(unsigned int* y, unsigned int* mo, unsigned int* d, unsigned int* w, unsigned int* h,
                   unsigned int* mi, unsigned int* s) {
    *y = 2025, *mo = 6, *d = 7, *w = 6, *h = 8, *mi = 9, *s = 10;
    return 0;
}

// Records what the project file asks of a selective loader; registered
// once per process, answering as the test says. get() gives it back as a
// case finds it in a process of its own.
class LoaderDouble : public MMSFUNC::SelectedItemLoader {
public:
    // Both statics are set up on the first call only, so one loader lives for the whole process
    // and is registered once; a second registration would be refused. Later calls clear what was
    // recorded, so a case should keep the reference and not call get() again before it has looked
    // at the counters.
    static LoaderDouble& get() {
        static LoaderDouble loader;
        static const kerr_t registered = registerModelDependentInstance(&loader);
        (void)registered;
        loader.executable = true;
        loader.loadResult = 0;
        loader.checks = loader.loads = 0;
        loader.accessorOpen = false;
        loader.loadedPath.clear();
        loader.patterns.clear();
        return loader;
    }
    bool checkForExecutable(FILECACHE::MBDF&, FILECACHE::IMBDFObserver*, const MMSFUNC::LoadItemSelector&,
                            volatile bool*) override {
        ++checks;
        // The pattern map is copied at the moment of the check, so the case sees the folders the
        // loader would have worked with and not what the shared table holds later.
        patterns = m_UnpackPatternMap;
        return executable;
    }
    kerr_t loadProject(const std::string& path, FILECACHE::FileAccessor* accessor, FILECACHE::MBDF&, volatile bool*,
                       FILECACHE::IMBDFObserver*, const MMSFUNC::LoadItemSelector&, unsigned int) override {
        ++loads;
        loadedPath = path;
        // Whether the accessor is open is noted during the call, since the pointer is only known
        // to be usable while the caller is waiting.
        accessorOpen = accessor != nullptr && accessor->isOpened();
        return loadResult;
    }
    // What an earlier case asked and recorded goes: the double outlives it.
    void reset() {
        executable = true;
        loadResult = 0;
        checks = loads = 0;
        accessorOpen = false;
        loadedPath.clear();
        patterns.clear();
    }
    bool executable = true;
    // Handed back by loadProject(); a case sets it to an error to see what the project file makes
    // of it.
    kerr_t loadResult = 0;
    int checks = 0, loads = 0;
    bool accessorOpen = false;
    std::string loadedPath;
    // Sub tag to target folder, as found by the last checkForExecutable().
    UnpackPatternMap patterns;
};

// Registered before any project file is made: the family's loader, which
// every project file's constructor offers, is then refused.
const bool kLoaderDoubleFirst = (LoaderDouble::get(), true);

// Each case gets freshly filled data folders, a fixed clock and an initialized project that has no
// file yet. SetUp() and TearDown() must undo what reaches beyond one case: the loader double, the
// clock and the storage folder.
class ProjectFileTest : public ::testing::Test {
protected:
    // First: the members make their semaphores in the case's own OS wrapper.
    OsWrapper m_OsWrapper;
    void SetUp() override {
        LoaderDouble::get().reset();
        // The clock is global to the process; the one before is kept so that TearDown() can put it
        // back.
        m_Clock = MMSFUNC::setUtcClock(fixedClock);
        fillDataDirs();
        pfs::create_directories(folder());
        // If this fails the body of the case is skipped, but TearDown() still runs and cleans up.
        ASSERT_EQ(project.initialize(fields, folder().c_str()), 0);
    }
    void TearDown() override {
        (void)MMSFUNC::setUtcClock(m_Clock);
        // With an error code the removal does not throw, so a folder that cannot be removed does
        // not end the case with an exception.
        std::error_code ec;
        pfs::remove_all(folder(), ec);
    }
    // Lies beside the user data root and not below it, so saved projects are never among the files
    // being packed.
    static std::string folder() { return userDataRoot() + "-storage"; }
    static std::string path(const std::string& name) { return folder() + "/" + name; }

    // The raw bytes of every "#FILE" block of a project file, in order.
    static std::vector<std::string> fileBlocksOf(const std::string& file) {
        FILECACHE::MBDF m;
        EXPECT_EQ(m.readAll(file.c_str(), false, nullptr, nullptr), 0);
        // Blocks are cut out of the raw file by offset and size. Comparing them shows whether they
        // were copied byte for byte, and a block that only moved within the file still compares
        // equal.
        const std::string bytes = readBytes(file);
        std::vector<std::string> blocks;
        for (auto it = m.begin(); it != m.end(); ++it)
            if (m.fileBlockPtr(it) != nullptr) blocks.push_back(bytes.substr(m.offset(it), m.block(it)->size()));
        return blocks;
    }

    // Reads a saved project whole, lets edit change it, writes it as name.
    template <typename Edit>
    void rewrite(const std::string& from, const std::string& name, Edit edit) {
        // Read with true, unlike the readers that only look at the block list, because the
        // contents have to be there to be written out again.
        FILECACHE::MBDF m;
        ASSERT_EQ(m.readAll(path(from).c_str(), true, nullptr, nullptr), 0);
        // An ASSERT that fails inside edit leaves only the lambda; the file is still written, so
        // look at the first failure reported and not at those that follow from it.
        edit(m);
        ASSERT_EQ(m.writeAll(path(name).c_str(), nullptr, nullptr), 0);
    }

    // The order of these members matters: a project file takes its data folders from the console
    // identity when it is constructed, so identity has to come before project. Members are
    // destroyed in reverse, so fields also outlives the project that was initialized with it.
    ProjectIdentity identity;
    LogCapture log;
    NoFields fields;
    ProjectFile project;

private:
    MMSFUNC::UtcClock m_Clock = nullptr;
};

TEST_F(ProjectFileTest, SaveAndFullLoadBringEveryFileBackInBlockOrder) {
    // Taken before the save, so that the comparison after the load also covers changes the save
    // itself might make to the data folders.
    const auto saved = snapshot();
    ASSERT_EQ(project.pack("Show.rv8f", "comment", "owner", nullptr, nullptr, 1, 2), 0);
    EXPECT_EQ(project.fileName(), "Show.rv8f");
    EXPECT_FALSE(project.isDirty(0, false));

    FILECACHE::MBDF m;
    ASSERT_EQ(m.readAll(path("Show.rv8f").c_str(), false, nullptr, nullptr), 0);
    EXPECT_EQ(m.fileType(), "ProjectFile");
    EXPECT_EQ(m.productName(), "RV8");
    EXPECT_EQ(m.productVersion(), identity.version);
    std::vector<std::string> order;
    auto it = m.begin();
    // Afterwards the iterator stands on the info block, sub tag "Project"; the loop below starts
    // behind it and expects nothing but file blocks up to the end.
    ASSERT_NE(MMSFUNC::findMMSFieldBlock(m, it), nullptr);
    EXPECT_EQ(m.block(it)->blockSubTag(), "Project");
    for (++it; it != m.end(); ++it) {
        ASSERT_NE(m.fileBlockPtr(it), nullptr);
        // Runs of the same sub tag become one entry, so 15 file blocks shrink to seven names. A
        // tag that came back after another one would be listed twice and fail the comparison.
        if (order.empty() || order.back() != m.block(it)->blockSubTag()) order.push_back(m.block(it)->blockSubTag());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Current", "Library:A", "Library:B", "Library:DNT", "Scene:A",
                                               "Scene:B", "SceneList"}));

    // Folders emptied, one of them with a stray file and folder the load must take away.
    emptyDataDirs();
    writeBytes(dataDirs()[5] + "/stray.rv8s", "x");
    pfs::create_directories(dataDirs()[5] + "/sub/deeper");
    ProgressRecorder progress;
    // A second project file does the loading, so nothing can come from what the saving one still
    // holds in memory.
    ProjectFile loader;
    ASSERT_EQ(loader.initialize(fields, folder().c_str()), 0);
    ASSERT_EQ(loader.unpack("Show.rv8f", nullptr, &progress, nullptr, 3), 0);
    // Equality also means that the stray file and folder are gone: a load replaces the contents of
    // the data folders and does not merge into them.
    EXPECT_EQ(snapshot(), saved);
    ASSERT_FALSE(progress.steps.empty());
    // One step for each of the 15 file blocks; the info block is not extracted, yet it counts in
    // the total that the last step reaches.
    EXPECT_EQ(progress.count("Extracting files..."), 15);
    EXPECT_EQ(progress.steps.back().text, "Finshed.");
    EXPECT_TRUE(progress.steps.back().finished);
    EXPECT_EQ(progress.steps.back().position, m.blockNum());
    EXPECT_EQ(progress.steps.back().total, m.blockNum());

    KVariant comment, month;
    EXPECT_EQ(loader.getInfoPrm(ProjectFile::ADDR_COMMENT, nullptr, 0, comment, 0), 0);
    EXPECT_STREQ(comment.toString(), "comment");
    FILECACHE::FileAccessor::DateTime stamp;
    EXPECT_EQ(loader.dateTime(stamp, false), 0);
    EXPECT_EQ(stamp.year, 2025);
    EXPECT_EQ(stamp.second, 10);
}

TEST_F(ProjectFileTest, UnknownSubTagIsCountedAndSkipped) {
    ASSERT_EQ(project.pack("Show.rv8f", "", "", nullptr, nullptr, 0, 0), 0);
    // The file lies in the storage folder, so a copy of it in the data folders could only come
    // from the load.
    writeBytes(folder() + "/extra.bin", "extra");
    rewrite("Show.rv8f", "Odd.rv8f", [&](FILECACHE::MBDF& m) {
        FILECACHE::MBDFFileBlock block;
        ASSERT_EQ(block.initialize("Other:X", false, folder().c_str(), "extra.bin", true, 6, 0, nullptr), 0);
        // Index 1 is right behind the info block and ahead of the file blocks, so the load has to
        // carry on past the unknown tag to reach any of them.
        ASSERT_EQ(m.insertBlock(1, block), 0);
    });
    emptyDataDirs();
    ProgressRecorder progress;
    ASSERT_EQ(project.unpack("Odd.rv8f", nullptr, &progress, nullptr, 0), 0);
    FILECACHE::MBDF m;
    ASSERT_EQ(m.readAll(path("Odd.rv8f").c_str(), false, nullptr, nullptr), 0);
    // The inserted block is not extracted, so the count stays at 15, but it does move the position
    // on: the last step still equals the block count, which includes it.
    EXPECT_EQ(progress.count("Extracting files..."), 15);
    EXPECT_EQ(progress.steps.back().position, m.blockNum());
    for (const auto& entry : snapshot()) EXPECT_EQ(entry.first.find("extra"), std::string::npos) << entry.first;
}

TEST_F(ProjectFileTest, OlderFamilyLoadsButIsNoValidProjectAndAFileWithoutInfoIsRefused) {
    ASSERT_EQ(project.pack("Show.rv8f", "", "", nullptr, nullptr, 0, 0), 0);
    rewrite("Show.rv8f", "Old.rv8f", [](FILECACHE::MBDF& m) {
        const unsigned char uuid[16] = {1};
        // Only the top block is written anew, with another product name; the blocks behind it stay
        // as they were saved.
        ASSERT_EQ(m.topBlock().initialize("ProjectFile", "KR", 0x01000000, uuid, 16), 0);
    });
    rewrite("Show.rv8f", "NoInfo.rv8f", [](FILECACHE::MBDF& m) {
        auto first = m.begin();
        // The pointer has to be fetched before the removal, which ends the use of the iterator.
        // removeBlock() only takes the block out of the container, so it must be deleted here.
        FILECACHE::MBDFAbstractBlock* block = *first;
        ASSERT_EQ(m.removeBlock(first), 0);
        delete block;
    });
    const auto saved = snapshot();
    emptyDataDirs();
    EXPECT_EQ(project.unpack("Old.rv8f", nullptr, nullptr, nullptr, 0), 0);
    EXPECT_EQ(snapshot(), saved);
    // The same file that has just been loaded fails the stricter check for the product, and the
    // refusal leaves the container empty.
    EXPECT_EQ(project.validateProjectFile(path("Old.rv8f"), nullptr, nullptr), (kerr_t)0x80000009);
    EXPECT_EQ(project.container().blockNum(), 0u);
    EXPECT_EQ(project.validateProjectFile(path("Show.rv8f"), nullptr, nullptr), 0);

    emptyDataDirs();
    ProgressRecorder progress;
    EXPECT_EQ(project.readProjectFile("NoInfo.rv8f", true, nullptr, &progress, nullptr, 0), (kerr_t)0x80000009);
    EXPECT_EQ(project.container().blockNum(), 0u);
    ASSERT_FALSE(progress.errors.empty());
    // The observer gets a different code from the caller: 0x80000003 here against the 0x80000009
    // returned.
    EXPECT_EQ(progress.errors.back().second, 0x80000003u);
    // The refusal comes before anything is extracted, although the file blocks themselves are
    // intact.
    EXPECT_EQ(snapshot().count("Current/CurrentBackupFile0.bup"), 0u);
    // A file that does not exist has a code of its own, which sets it apart from one that was read
    // and refused.
    EXPECT_EQ(project.readProjectFile("missing.rv8f", false, nullptr, nullptr, nullptr, 0), (kerr_t)0x8000000b);
}

TEST_F(ProjectFileTest, SubDirectoryFailsTheSaveAndAFailedSaveKeepsWhatWasThere) {
    ASSERT_EQ(project.pack("Show.rv8f", "first", "", nullptr, nullptr, 0, 0), 0);
    const std::string before = readBytes(path("Show.rv8f"));
    // Data folders are packed flat: a folder inside one of them fails the whole save and is not
    // skipped.
    pfs::create_directories(dataDirs()[2] + "/nested");
    EXPECT_EQ(project.pack("Other.rv8f", "", "", nullptr, nullptr, 0, 0), (kerr_t)0x80000000);
    EXPECT_FALSE(pfs::exists(path("Other.rv8f")));
    // This time the target exists. It is compared byte for byte below, so the failure must not
    // have cost the earlier save.
    EXPECT_EQ(project.pack("Show.rv8f", "second", "", nullptr, nullptr, 0, 0), (kerr_t)0x80000000);
    EXPECT_EQ(readBytes(path("Show.rv8f")), before);
    bool logged = false;
    for (const std::string& line : log.lines())
        logged |= line == "[E] ProjectFile::writeProjectFile - cannot add [nested] block!\n";
    EXPECT_TRUE(logged);
    // The failed saves read the current file's info back.
    EXPECT_EQ(project.fileName(), "Show.rv8f");
    KVariant comment;
    EXPECT_EQ(project.getInfoPrm(ProjectFile::ADDR_COMMENT, nullptr, 0, comment, 0), 0);
    // The new comment "second" is not left behind in memory after the failed save; the project
    // again shows what its file holds.
    EXPECT_STREQ(comment.toString(), "first");

    pfs::remove_all(dataDirs()[2] + "/nested");
    ASSERT_EQ(project.pack("Renamed.rv8f", "", "", nullptr, nullptr, 0, 0), 0);
    // A project has one file: a successful save under a new name removes the one saved before.
    EXPECT_FALSE(pfs::exists(path("Show.rv8f")));
    EXPECT_TRUE(pfs::exists(path("Renamed.rv8f")));

    // A stopped save writes nothing and keeps the project's file, whose info
    // is read back whole: the stop was the save's, not the read's.
    volatile bool stop = true;
    ProgressRecorder stopped;
    EXPECT_EQ(project.pack("Stopped.rv8f", "stopped", "", &stop, &stopped, 0, 0), (kerr_t)0x80000000);
    EXPECT_FALSE(pfs::exists(path("Stopped.rv8f")));
    EXPECT_TRUE(pfs::exists(path("Renamed.rv8f")));
    // A stop is no error for the observer, although pack() returns 0x80000000 just as for a real
    // failure.
    EXPECT_TRUE(stopped.errors.empty());
    EXPECT_EQ(project.getInfoPrm(ProjectFile::ADDR_COMMENT, nullptr, 0, comment, 0), 0);
    // Empty is the comment of Renamed.rv8f; "stopped" would mean that the values of the stopped
    // save had stayed.
    EXPECT_STREQ(comment.toString(), "");
    // Names that lead out of the folder are refused.
    EXPECT_LT(project.pack("../out.rv8f", "", "", nullptr, nullptr, 0, 0), 0);
    EXPECT_FALSE(pfs::exists(folder() + "/../out.rv8f"));
}

// A save that fails before its container is written tells its observer,
// which the editor's save dialog and what runs after the save wait on; one
// that is stopped or fails while writing is told once, by the writer.
TEST_F(ProjectFileTest, AFailedSaveTellsItsObserverOnce) {
    const struct {
        const char* what;
        std::function<void()> spoil;
        size_t errors;
    } cases[] = {
        {"a folder in a data folder", [] { pfs::create_directories(dataDirs()[2] + "/nested"); }, 1},
        {"a data folder missing", [] { pfs::remove_all(dataDirs()[4]); }, 1},
        {"nothing", [] {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to undo the previous case, the nested folder and the missing one alike, or the last
        // case, which spoils nothing, could not save.
        fillDataDirs();
        c.spoil();
        ProgressRecorder progress;
        const kerr_t r = project.pack("Other.rv8f", "", "", nullptr, &progress, 0, 0);
        EXPECT_EQ(r, c.errors == 0 ? 0 : (kerr_t)0x80000000);
        // Fatal, because the lines below index the first error.
        ASSERT_EQ(progress.errors.size(), c.errors);
        if (c.errors == 0) continue;
        // The observer is given the full path of the target and not the bare name that was passed
        // to pack().
        EXPECT_EQ(progress.errors[0].first, path("Other.rv8f"));
        EXPECT_EQ(progress.errors[0].second, 0x80000000u);
        EXPECT_FALSE(pfs::exists(path("Other.rv8f")));
    }
    // A project without a file yet, so that nothing is read back.
    ProjectFile fresh;
    ASSERT_EQ(fresh.initialize(fields, folder().c_str()), 0);
    volatile bool stop = true;
    ProgressRecorder stopped;
    EXPECT_EQ(fresh.pack("Stopped.rv8f", "", "", &stop, &stopped, 0, 0), (kerr_t)0x80000000);
    EXPECT_TRUE(stopped.errors.empty());
    ASSERT_FALSE(stopped.steps.empty());
    // A stop reaches the observer as an ordinary last step marked finished, with the error list
    // left empty.
    EXPECT_EQ(stopped.steps.back().text, "Aborted.");
    EXPECT_TRUE(stopped.steps.back().finished);
}

TEST_F(ProjectFileTest, InfoRewriteCopiesEveryFileBlockAsStored) {
    ASSERT_EQ(project.pack("Show.rv8f", "before", "", nullptr, nullptr, 0, 0), 0);
    const std::vector<std::string> blocks = fileBlocksOf(path("Show.rv8f"));
    ASSERT_EQ(blocks.size(), 15u);

    // Changes the info in memory only and marks the project dirty; the file stays as it is until
    // flushToFile().
    ASSERT_EQ(project.setInfoStringPrm(ProjectFile::ADDR_COMMENT, nullptr, 0, "after", 0), 0);
    EXPECT_TRUE(project.isDirty(0, false));
    // Without a name the project's current file is rewritten.
    ASSERT_EQ(project.flushToFile(nullptr, 0), 0);
    EXPECT_FALSE(project.isDirty(0, false));
    EXPECT_EQ(fileBlocksOf(path("Show.rv8f")), blocks);
    // Nothing else may remain in the storage folder, such as a helper file from the rewrite.
    for (const auto& entry : pfs::directory_iterator(folder()))
        EXPECT_EQ(entry.path().filename().string(), "Show.rv8f");
    ProjectFile reader;
    ASSERT_EQ(reader.initialize(fields, folder().c_str()), 0);
    ASSERT_EQ(reader.importFromFile("Show.rv8f"), 0);
    KVariant comment;
    EXPECT_EQ(reader.getInfoPrm(ProjectFile::ADDR_COMMENT, nullptr, 0, comment, 0), 0);
    EXPECT_STREQ(comment.toString(), "after");

    // A longer text can change the size of the info block and so shift the blocks behind it; their
    // bytes must come out the same all the same.
    ASSERT_EQ(project.setInfoStringPrm(ProjectFile::ADDR_OWNERNAME, nullptr, 0, "a much longer owner name", 0), 0);
    // With a name the rewrite also moves the project: the new file is written, the old one goes
    // and fileName() follows.
    ASSERT_EQ(project.flushToFile("Moved.rv8f", 0), 0);
    EXPECT_FALSE(pfs::exists(path("Show.rv8f")));
    EXPECT_EQ(project.fileName(), "Moved.rv8f");
    EXPECT_EQ(fileBlocksOf(path("Moved.rv8f")), blocks);
    // The rewritten file still loads whole.
    const auto saved = snapshot();
    emptyDataDirs();
    ASSERT_EQ(project.unpack("Moved.rv8f", nullptr, nullptr, nullptr, 0), 0);
    EXPECT_EQ(snapshot(), saved);

    // A new name that another file has is refused, and both stay.
    writeBytes(path("Taken.rv8f"), "other");
    EXPECT_EQ(project.flushToFile("Taken.rv8f", 0), (kerr_t)0x80000000);
    EXPECT_EQ(readBytes(path("Taken.rv8f")), "other");
    EXPECT_EQ(fileBlocksOf(path("Moved.rv8f")), blocks);
}

TEST_F(ProjectFileTest, StopAndRefusedNamesLeaveTheDataFoldersAsTheyWere) {
    ASSERT_EQ(project.pack("Show.rv8f", "", "", nullptr, nullptr, 0, 0), 0);
    writeBytes(folder() + "/evil", "evil");
    rewrite("Show.rv8f", "Evil.rv8f", [&](FILECACHE::MBDF& m) {
        FILECACHE::MBDFFileBlock block;
        // The block is made with a plain name that initialize() accepts; the stored name is
        // changed afterwards in its option bytes.
        ASSERT_EQ(block.initialize("Library:A", false, folder().c_str(), "evil", true, 6, 0, nullptr), 0);
        ASSERT_EQ(m.insertBlock(FILECACHE::MBDF::BLOCKINDEX_TAIL, block), 0);
        // The stored name of the new block becomes "../evil".
        auto last = m.end();
        --last;
        FILECACHE::MBDFAbstractBlock* b = m.block(last);
        std::vector<unsigned char> option(b->option(), b->option() + b->optionSize(false));
        const std::string name = "../evil";
        // Byte 1 holds the length of the name and the name starts at byte 8. "../evil" has 7
        // characters, so the old name is cut off at 8 and the option ends up 15 bytes long.
        option[1] = (unsigned char)name.size();
        option.resize(8);
        option.insert(option.end(), name.begin(), name.end());
        ASSERT_EQ(b->setOption(option.data(), (unsigned int)option.size()), 0);
    });
    // One more file than SetUp() made. A full load clears such strays, so finding it afterwards
    // shows that the folders were left or put back as they were.
    writeBytes(dataDirs()[0] + "/kept.bup", "kept");
    const auto before = snapshot();
    ProgressRecorder progress;
    // The refused name is in the last block, yet the good blocks ahead of it must leave no trace
    // either.
    EXPECT_EQ(project.unpack("Evil.rv8f", nullptr, &progress, nullptr, 0), (kerr_t)0x80000000);
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(pfs::exists(userDataRoot() + "/Library/evil"));

    // Stopped after the third block came out.
    class Stopper : public ProgressRecorder {
    public:
        void onMBDFProgressChanged(ProgressType t, unsigned p, unsigned n, const char* name, const char* text,
                                   bool finished) override {
            ProgressRecorder::onMBDFProgressChanged(t, p, n, name, text, finished);
            // The step is recorded first, so the count includes the current one and the flag goes
            // up within the third extraction step.
            if (count("Extracting files...") == 3) stop = true;
        }
        volatile bool stop = false;
    } stopper;
    // A stopped load returns 0, while a stopped save returns 0x80000000; only the last progress
    // step tells that it did not finish.
    EXPECT_EQ(project.unpack("Show.rv8f", &stopper.stop, &stopper, nullptr, 0), 0);
    // Copies just the recorder part of the local class, so the checks below read the steps of the
    // stopped load.
    progress = stopper;
    EXPECT_EQ(snapshot(), before);
    ASSERT_FALSE(progress.steps.empty());
    EXPECT_EQ(progress.steps.back().text, "Aborted.");
    EXPECT_TRUE(progress.steps.back().finished);
}

TEST_F(ProjectFileTest, SelectiveLoaderDecidesOnlyWhenASelectorIsGiven) {
    LoaderDouble& loader = LoaderDouble::get();
    ASSERT_EQ(MMSFUNC::SelectedItemLoader::getInstance(), &loader);
    // Registering is refused once an instance is there, even for the same object, and a null
    // pointer does not unregister it.
    EXPECT_EQ(MMSFUNC::SelectedItemLoader::registerModelDependentInstance(&loader), (kerr_t)0x80000001);
    EXPECT_EQ(MMSFUNC::SelectedItemLoader::registerModelDependentInstance(nullptr), (kerr_t)0x80000001);
    ASSERT_EQ(project.pack("Show.rv8f", "", "", nullptr, nullptr, 0, 0), 0);
    const auto saved = snapshot();
    emptyDataDirs();
    const auto empty = snapshot();
    MMSFUNC::LoadItemSelectorForKR selector;
    (void)selector.setSelector(MMSFUNC::LoadItemSelectorForKR::WHOLE_PROJECT, true);

    loader.executable = false;
    // A "no" from the loader ends the read with its own code 0x80000004 and empties the container;
    // loadProject() is not called.
    EXPECT_EQ(project.readProjectFile("Show.rv8f", true, nullptr, nullptr, &selector, 0), (kerr_t)0x80000004);
    EXPECT_EQ(project.container().blockNum(), 0u);
    EXPECT_EQ(loader.loads, 0);
    // One folder for each of the seven sub tags a saved project has.
    EXPECT_EQ(loader.patterns.size(), 7u);
    EXPECT_EQ(loader.patterns["Library:DNT"], userDataRoot() + "/Library/Dante");

    loader.executable = true;
    EXPECT_EQ(project.unpack("Show.rv8f", nullptr, nullptr, &selector, 0), 0);
    EXPECT_EQ(loader.loads, 1);
    EXPECT_TRUE(loader.accessorOpen);
    EXPECT_EQ(loader.loadedPath, path("Show.rv8f"));
    // With a selector the extraction is left to the loader. The double extracts nothing, so the
    // folders stay empty although unpack() succeeds.
    EXPECT_EQ(snapshot(), empty);
    loader.loadResult = (kerr_t)0x80000123;
    // The loader's own code is not passed on: 0x80000123 reaches the caller as 0x80000000.
    EXPECT_EQ(project.unpack("Show.rv8f", nullptr, nullptr, &selector, 0), (kerr_t)0x80000000);

    // No selector: a full load, the loader not asked.
    const int checks = loader.checks;
    EXPECT_EQ(project.unpack("Show.rv8f", nullptr, nullptr, nullptr, 0), 0);
    EXPECT_EQ(loader.checks, checks);
    EXPECT_EQ(snapshot(), saved);
}

// The data folders a project file saves and loads are those of the console
// identity when the project file was made: the user data path may move
// within one process (another identity, a new data folder), and a save
// must not pack the folders of the one before.
TEST_F(ProjectFileTest, AProjectFileTakesTheDataFoldersOfItsTime) {
    class MovedIdentity : public ProjectIdentity {
    public:
        std::string getDataPath(unsigned int id) override {
            // The part below the usual root is kept and set behind the moved one, so both
            // identities have the same folder layout.
            const std::string below = ProjectIdentity::getDataPath(id).substr(userDataRoot().size());
            return id < 8 ? root + below : std::string();
        }
        std::string root = userDataRoot() + "-moved";
    };
    // The names of the "Current" blocks of a saved file, in name order.
    auto currentNames = [&](const std::string& file) {
        FILECACHE::MBDF m;
        EXPECT_EQ(m.readAll(path(file).c_str(), false, nullptr, nullptr), 0);
        std::vector<std::string> names;
        for (auto it = m.begin(); it != m.end(); ++it)
            if (m.fileBlockPtr(it) != nullptr && m.block(it)->blockSubTag() == "Current")
                names.push_back(m.fileBlockPtr(it)->fileName());
        // Sorted, so the comparison does not depend on the order in which the folder was read.
        std::sort(names.begin(), names.end());
        return names;
    };
    {
        MovedIdentity moved;
        std::error_code ec;
        pfs::remove_all(moved.root, ec);
        for (const std::string& dir : dataDirs()) pfs::create_directories(moved.root + dir.substr(userDataRoot().size()));
        writeBytes(moved.root + "/Current/moved.bup", "m");
        // Has to be made after moved, since the constructor is where the folders are taken over.
        ProjectFile later;
        ASSERT_EQ(later.initialize(fields, folder().c_str()), 0);
        ASSERT_EQ(later.pack("Moved.rv8f", "", "", nullptr, nullptr, 0, 0), 0);
        EXPECT_EQ(currentNames("Moved.rv8f"), std::vector<std::string>{"moved.bup"});
        // The pattern table is static and shared: making this project file has pointed it at the
        // moved root for all of them.
        EXPECT_EQ(ProjectFile::unpackPatterns()["Library:DNT"], moved.root + "/Library/Dante");
        pfs::remove_all(moved.root, ec);
    }
    // The identity before is back: the next project file saves its folders.
    ProjectFile back;
    ASSERT_EQ(back.initialize(fields, folder().c_str()), 0);
    ASSERT_EQ(back.pack("Back.rv8f", "", "", nullptr, nullptr, 0, 0), 0);
    EXPECT_EQ(currentNames("Back.rv8f"),
              (std::vector<std::string>{"0123456789ABCDEF0123456789ABCD10.rv8s", "CurrentBackupFile0.bup"}));
    // No identity, no data folder: nothing is left to pack from.
    {
        // The previous identity is handed back and must be set again before the block ends,
        // because the fixture still relies on it.
        MMSFUNC::IConsoleIdentity* previous = MMSFUNC::setConsoleIdentity(nullptr);
        ProjectFile none;
        EXPECT_TRUE(ProjectFile::unpackPatterns().empty());
        (void)MMSFUNC::setConsoleIdentity(previous);
    }
}

TEST_F(ProjectFileTest, ArgumentsAndStateAreChecked) {
    // Without initialize() there is no folder to work in, so saving and loading are both refused.
    ProjectFile fresh;
    EXPECT_EQ(fresh.pack("x.rv8f", "", "", nullptr, nullptr, 0, 0), (kerr_t)0x80000001);
    EXPECT_EQ(fresh.unpack("x.rv8f", nullptr, nullptr, nullptr, 0), (kerr_t)0x80000001);
    EXPECT_EQ(project.initialize(fields, folder().c_str()), (kerr_t)0x80000001);
    EXPECT_EQ(project.pack(nullptr, "", "", nullptr, nullptr, 0, 0), (kerr_t)0x80000001);
    EXPECT_EQ(project.removeProjectFile(""), (kerr_t)0x80000001);
    EXPECT_EQ(ProjectFile::addUnpackPattern("", "/x"), (kerr_t)0x80000000);
    // A tag that is already known gets the new folder; the call is no error.
    EXPECT_EQ(ProjectFile::addUnpackPattern("Current", "/elsewhere"), 0);
    EXPECT_EQ(ProjectFile::unpackPatterns()["Current"], "/elsewhere");
    { ProjectFile again; }
    // Constructing any project file writes the standard folders back, so a pattern of one's own
    // lasts only until the next one is made.
    EXPECT_EQ(ProjectFile::unpackPatterns()["Current"], userDataRoot() + "/Current");
    EXPECT_EQ(project.renameFile(nullptr), (kerr_t)0x80000000);

    ProjectFile::ItemList items;
    EXPECT_EQ(ProjectFile::addItem("", items), (kerr_t)0x80000000);
    // A path that ends in ".." is passed over with success and adds nothing, while a missing path
    // further down is an error.
    EXPECT_EQ(ProjectFile::addItem(dataDirs()[0] + "/..", items), 0);
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(ProjectFile::addItem(dataDirs()[0], items), 0);
    EXPECT_EQ(items.size(), 2u);
    EXPECT_EQ(ProjectFile::addItem(dataDirs()[0] + "/missing", items), (kerr_t)0x80000000);
}

// ---- the load-item selector ----

TEST(LoadItemSelectorTest, DefaultAndFamilySelectors) {
    MMSFUNC::LoadItemSelector none;
    EXPECT_FALSE(none.isValid());
    // A selector without a count accepts the call but keeps nothing, as the next line shows.
    EXPECT_EQ(none.setSelector(0, true), 0);
    EXPECT_FALSE(none.isSelected(0));
    TMS::AbstractMessage message;
    ASSERT_EQ(message.initialize(TMS::MSG_TYPE_USER, 0), 0);
    EXPECT_EQ(none.toMessage(message), (kerr_t)0x80000000);
    // The failed call must not have left a half-filled message behind.
    EXPECT_FALSE(message.data("selectors").isValid());

    MMSFUNC::LoadItemSelectorForKR kr;
    ASSERT_TRUE(kr.isValid());
    EXPECT_EQ(kr.selectorCount(), 11u);
    EXPECT_TRUE(kr.overwritesProtectedItems());
    for (unsigned int i = 0; i < 11; ++i) EXPECT_FALSE(kr.isSelected(i)) << i;
    // 11 is the first index out of range. With a count the call reports this, while isSelected()
    // just answers false.
    EXPECT_EQ(kr.setSelector(11, true), (kerr_t)0x80000000);
    EXPECT_FALSE(kr.isSelected(11));
    EXPECT_EQ(kr.setAll(true), 0);
    EXPECT_TRUE(kr.isSelected(10));
    EXPECT_TRUE(MMSFUNC::LoadItemSelector(4).isValid());
    EXPECT_FALSE(MMSFUNC::LoadItemSelector(4).isSelected(3));
}

TEST(LoadItemSelectorTest, TravelsInAMessageWholeOrNotAtAll) {
    MMSFUNC::LoadItemSelectorForKR sent;
    (void)sent.setSelector(2, true);
    (void)sent.setSelector(10, true);
    (void)sent.setOverwriteProtectedItems(false);
    TMS::AbstractMessage message;
    ASSERT_EQ(message.initialize(TMS::MSG_TYPE_USER, 0), 0);
    ASSERT_EQ(sent.toMessage(message), 0);
    // The overwrite flag travels as an integer, 0 or 1, beside the selector bytes.
    EXPECT_EQ(message.data("overrides").toInt32(), 0);
    // The receiver has no count of its own and takes it from the length of the data, here 11
    // bytes.
    MMSFUNC::LoadItemSelector received(message);
    ASSERT_TRUE(received.isValid());
    EXPECT_EQ(received.selectorCount(), 11u);
    EXPECT_FALSE(received.overwritesProtectedItems());
    for (unsigned int i = 0; i < 11; ++i) EXPECT_EQ(received.isSelected(i), i == 2 || i == 10) << i;

    // Ten bytes into eleven: refused, nothing changed.
    const unsigned char ten[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    TMS::AbstractMessage shorter;
    ASSERT_EQ(shorter.initialize(TMS::MSG_TYPE_USER, 0), 0);
    // The opposite of what received holds, so the check below would notice an overwrite flag taken
    // over before the length was compared.
    ASSERT_EQ(shorter.addData("overrides", 1), 0);
    ASSERT_EQ(shorter.addData("selectors", ten, 10), 0);
    EXPECT_EQ(received.fromMessage(shorter), (kerr_t)0x80000000);
    EXPECT_FALSE(received.overwritesProtectedItems());
    for (unsigned int i = 0; i < 11; ++i) EXPECT_EQ(received.isSelected(i), i == 2 || i == 10) << i;

    // No selectors, or overrides of the wrong kind: an invalid selector.
    TMS::AbstractMessage onlyOverrides;
    ASSERT_EQ(onlyOverrides.initialize(TMS::MSG_TYPE_USER, 0), 0);
    ASSERT_EQ(onlyOverrides.addData("overrides", 1), 0);
    EXPECT_FALSE(MMSFUNC::LoadItemSelector(onlyOverrides).isValid());
    TMS::AbstractMessage floatOverrides;
    ASSERT_EQ(floatOverrides.initialize(TMS::MSG_TYPE_USER, 0), 0);
    // A float is refused even though its value is 1 and the selectors beside it are complete.
    ASSERT_EQ(floatOverrides.addData("overrides", 1.0f), 0);
    ASSERT_EQ(floatOverrides.addData("selectors", ten, 10), 0);
    EXPECT_FALSE(MMSFUNC::LoadItemSelector(floatOverrides).isValid());
    // The message that an existing selector of 11 refused is fine for a new one, which takes its
    // count of 10.
    EXPECT_EQ(MMSFUNC::LoadItemSelector(shorter).selectorCount(), 10u);
}

TEST(LoadItemSelectorTest, AssignmentTakesTheCountOnlyWhenItHasNone) {
    MMSFUNC::LoadItemSelectorForKR source;
    (void)source.setSelector(5, true);
    (void)source.setOverwriteProtectedItems(false);
    MMSFUNC::LoadItemSelector target;
    target = source;
    EXPECT_EQ(target.selectorCount(), 11u);
    EXPECT_TRUE(target.isSelected(5));
    EXPECT_FALSE(target.overwritesProtectedItems());
    MMSFUNC::LoadItemSelector ten(10);
    MMSFUNC::LoadItemSelectorForKR eleven;
    // The counts differ and the target already has one, so it stays at 11 and does not shrink to
    // 10.
    eleven = ten;
    EXPECT_EQ(eleven.selectorCount(), 11u);
    EXPECT_TRUE(eleven.overwritesProtectedItems());
    MMSFUNC::LoadItemSelector copy(source);
    EXPECT_TRUE(copy.isSelected(5));
    EXPECT_FALSE(copy.overwritesProtectedItems());
}

}  // namespace
}  // namespace mmsfunctest
