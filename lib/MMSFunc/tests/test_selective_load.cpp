// The selective project load through the project file: a whole-project load,
// protected scenes kept, the library limits refused up front, a stopped
// pre-check, and user accounts only with their selector. Its own program:
// the family's loader is the process's registered one here.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FileCache/MBDF.h"
#include "MMSFunc/BackupFile.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/LoadItemSelectorForKR.h"
#include "MMSFunc/config/SelectedItemLoaderForKR.h"
#include "MMSFunc/config/mmsf_LibraryItemImplForKR.h"
#include "MMSFunc/mmsf_ProjectFile.h"
#include "console_fixture.h"
#include "project_test_support.h"

using MMSFUNC::LoadItemSelectorForKR;
using MMSFUNC::MMSAddress;
using mmsfunctest::Console;
using mmsfunctest::Descriptors;
using namespace mmsfunctest;

namespace {

namespace sfs = std::filesystem;

// Library files whose type and protection stand in one test block.
class Core : public MMSFUNC::ILibraryItemImpl {
public:
    kerr_t initialize(MMSFUNC::FieldCollection&, const char* directory) override {
        // The directory is kept because importFromFile() gets a bare file name and joins the two
        // into the full path.
        m_Directory = directory;
        return 0;
    }
    kerr_t store(const char*, unsigned int, const char*, const char*, const char*, const char*, const char*,
                 unsigned int, unsigned int) override {
        return (kerr_t)0x80000000;
    }
    kerr_t recall(const char*, unsigned int, const char*, const MMSFUNC::RecallSafe*, unsigned int) override {
        return (kerr_t)0x80000000;
    }
    kerr_t importFromFile(const char* fileName, bool) override {
        FILECACHE::MBDF file;
        // A container that cannot be read returns here, before m_FileName is set, so a fresh Core
        // stays invalid.
        if (file.readAll(FILECACHE::MBDF::makeFullPath(m_Directory.c_str(), fileName).c_str(), true, nullptr,
                         nullptr) != 0)
            return (kerr_t)0x80000000;
        // The walk does not stop at a match, so the last "#TEST" block wins. A container without
        // one still imports, but m_Info stays as it was, and on a fresh Core getInfoPrm() then
        // fails.
        for (auto it = file.begin(); it != file.end(); ++it)
            if (file.block(it)->blockTag() == "#TEST")
                m_Info = std::string((const char*)file.block(it)->data(), file.block(it)->dataSize(false));
        // Set last: isValid() is only a test of this name, so it turns true once the container has
        // been read.
        m_FileName = fileName;
        return 0;
    }
    kerr_t importFromFileForConvert(const char* fileName, bool& converted, const char*, bool keep) override {
        converted = false;
        return importFromFile(fileName, keep);
    }
    std::string fileName() const override { return m_FileName; }
    kerr_t dateTime(FILECACHE::FileAccessor::DateTime& t, bool) const override {
        t = FILECACHE::FileAccessor::DateTime{2024, 1, 2, 3, 4, 5};
        return 0;
    }
    kerr_t getInfoPrm(const char* address, const unsigned int*, unsigned int, KVariant& value,
                      unsigned int) const override {
        // The block text is the type, a bar and the protection digit. "DNTP|1" has its bar at 4,
        // so the type is "DNTP" and the protection 1; "CH|0" gives "CH" and 0. Text without a bar
        // answers no parameter at all.
        const size_t bar = m_Info.find('|');
        if (bar == std::string::npos) return (kerr_t)0x80000000;
        if (std::string(address) == "Info/ChType") return value.setString(m_Info.substr(0, bar).c_str(), 16);
        if (std::string(address) == "Info/Protect") return value.setUInt32(m_Info.substr(bar + 1) == "1" ? 1 : 0);
        return (kerr_t)0x80000000;
    }
    kerr_t setInfoPrm(const char*, const unsigned int*, unsigned int, const KVariant&, unsigned int) override {
        return (kerr_t)0x80000000;
    }
    kerr_t setInfoStringPrm(const char*, const unsigned int*, unsigned int, const char*, unsigned int) override {
        return (kerr_t)0x80000000;
    }
    kerr_t flushToFile(unsigned int) override { return 0; }
    kerr_t flushToFileForConvert(unsigned int) override { return 0; }
    kerr_t removeFile() override { return (kerr_t)0x80000000; }
    bool isDirty(unsigned int, bool) override { return false; }
    bool isValid() const override { return !m_FileName.empty(); }
    bool isCurrentDataCached() const override { return false; }
    kerr_t cacheCurrentData() override { return 0; }
    kerr_t uncacheCurrentData() override { return 0; }

private:
    std::string m_Directory, m_FileName, m_Info;
};

// The kind is ignored, so every request gets a new Core. The caller receives a raw pointer that
// nothing here deletes.
MMSFUNC::ILibraryItemImpl* makeCore(MMSFUNC::LibraryItemImplForKR::CoreKind) { return new Core(); }

// Collects each refusal notice, so a test can tell a load that notified once from one that did not
// notify.
class Receiver : public MMSFUNC::ILoadPreCheckReceiver {
public:
    void notifyLoadPreCheckResult(const MMSFUNC::LoadPreCheckResult& r) override { results.push_back(r); }
    std::vector<MMSFUNC::LoadPreCheckResult> results;
};

// Raises the stop flag once the load reports the named step.
class StopAtStep : public ProgressRecorder {
public:
    explicit StopAtStep(const char* step) : m_Step(step) {}
    void onMBDFProgressChanged(ProgressType type, unsigned position, unsigned total, const char* name,
                               const char* text, bool finished) override {
        // The base class records the step first, so the step that raises the flag is itself in the
        // list the tests look at.
        ProgressRecorder::onMBDFProgressChanged(type, position, total, name, text, finished);
        // The text may be null, hence the check before the comparison. The match is on the whole
        // text, and nothing lowers the flag again, so one instance serves one load.
        if (text != nullptr && m_Step == text) stop = true;
    }
    // Public and volatile because the tests hand its address to readProjectFile() as the stop
    // flag, while the same object is also the progress receiver.
    volatile bool stop = false;

private:
    std::string m_Step;
};

// Each test runs a full round: fill the fields and folders, pack them into "Show.rv8f", change the
// console, load with a selector, then compare. Three process-wide hooks, the core factory, the
// pre-check receiver and the temporary directory, are replaced for the length of a test.
class SelectiveLoad : public ::testing::Test {
protected:
    SelectiveLoad() {
        identity.productType = 6;
        emptyDataDirs();
        sfs::create_directories(storage());
        sfs::create_directories(temporary());
        // Each setter returns what was registered before, which the destructor needs to put back.
        m_PreviousCores = MMSFUNC::LibraryItemImplForKR::setCoreFactory(makeCore);
        m_PreviousReceiver = MMSFUNC::SelectedItemLoaderForKR::setPreCheckReceiver(&receiver);
        m_PreviousTemporary = MMSFUNC::SelectedItemLoaderForKR::setTemporaryDirectoryForTest(temporary());
        EXPECT_EQ(project.initialize(noFields, storage().c_str()), 0);
    }
    // The receiver is a member of this fixture, so it has to be unregistered here, before the
    // members are destroyed; otherwise the loader would keep a dangling pointer.
    ~SelectiveLoad() override {
        (void)MMSFUNC::LibraryItemImplForKR::setCoreFactory(m_PreviousCores);
        (void)MMSFUNC::SelectedItemLoaderForKR::setPreCheckReceiver(m_PreviousReceiver);
        (void)MMSFUNC::SelectedItemLoaderForKR::setTemporaryDirectoryForTest(m_PreviousTemporary);
        // The overload with an error code does not throw when a folder cannot be removed, which
        // matters inside a destructor.
        std::error_code ec;
        sfs::remove_all(storage(), ec);
        sfs::remove_all(temporary(), ec);
    }
    // The suffix extends the root's own name: "/x/data" gives "/x/data-storage", a sibling and not
    // a child. The packed project is therefore still there after emptyDataDirs().
    static std::string storage() { return userDataRoot() + "-storage"; }
    static std::string temporary() { return userDataRoot() + "-tmp"; }
    static std::string scenes(unsigned int bank) { return userDataRoot() + (bank ? "/SceneList/BankB" : "/SceneList/BankA"); }
    static std::string libraries(const char* bank) { return userDataRoot() + "/Library/" + bank; }

    // The position in the list is the address level: {0, 5} sets level 0 to 0 and level 1 to 5. A
    // bad index is only an EXPECT failure, since ASSERT cannot be used in a function that returns
    // a value.
    MMSAddress at(const char* field, const char* path, std::vector<unsigned int> indices) {
        MMSAddress a(console.field(field), nullptr, path);
        for (unsigned int l = 0; l < indices.size(); ++l) EXPECT_EQ(a.setCh(l, indices[l]), 0) << path;
        return a;
    }
    void put(const char* field, const char* path, std::vector<unsigned int> indices, const KVariant& v) {
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_EQ(at(field, path, indices).setValue(v, 0, 1, 0, 0, 0), 0) << path;
    }
    std::string text(const char* field, const char* path, std::vector<unsigned int> indices) {
        // The variant stays in a local while its characters are copied into the returned string. A
        // null string reads as "", so a cleared entry and a missing text compare alike.
        const KVariant v = at(field, path, indices).getValue();
        const char* s = v.toString();
        return s != nullptr ? s : "";
    }
    unsigned int number(const char* field, const char* path, std::vector<unsigned int> indices) {
        return at(field, path, indices).getValue().toUInt32();
    }
    // Sets the list entry and the protection and writes a matching file. An empty name clears the
    // entry but deletes nothing from disk, so a test that wants the file gone must remove it
    // itself.
    void setScene(unsigned int bank, unsigned int slot, const std::string& file, unsigned int protect) {
        put("SceneList", "Bank/Info/FileName", {bank, slot}, KVariant(file.c_str(), 64));
        put("SceneStatus", "Bank/Info/Protect", {bank, slot, 0}, KVariant(protect));
        if (!file.empty()) writeBytes(scenes(bank) + "/" + file, "scene " + file);
    }
    static void writeLibrary(const std::string& dir, const std::string& name, const char* type, bool protect) {
        // The type is wrapped in a std::string because == on two char pointers would compare
        // addresses. The last argument is the text Core takes apart again, such as "CH|0".
        writeContainer(dir + "/" + name, std::string(type) == "DNTP" ? "PresetDante" : "Preset",
                       std::string(type) + (protect ? "|1" : "|0"));
    }
    // The fields live in memory, so both backups must be exported before pack() for the project to
    // hold their values. Whatever a test puts after this call is not in "Show.rv8f".
    void saveBackupsAndPack() {
        MMSFUNC::BackupFile current, list;
        ASSERT_EQ(current.initialize(MMSFUNC::BACKUP_MODE_CURRENT, console.collection,
                                     (userDataRoot() + "/Current").c_str()),
                  0);
        ASSERT_EQ(current.exportToFile("CurrentBackupFile.bup"), 0);
        ASSERT_EQ(list.initialize(MMSFUNC::BACKUP_MODE_CURRENT_LIST, console.collection,
                                  (userDataRoot() + "/CurrentList").c_str()),
                  0);
        ASSERT_EQ(list.exportToFile("CurrentListBackupFile.bup"), 0);
        ASSERT_EQ(project.pack("Show.rv8f", "", "", nullptr, nullptr, 0, 0), 0);
    }
    kerr_t load(const LoadItemSelectorForKR& selector, volatile bool* stop = nullptr) {
        return project.readProjectFile("Show.rv8f", true, stop, &progress, &selector, 0);
    }

    // Members are built in this order, so the identity exists before the console and outlives it.
    // Its product type is set only in the constructor body, when the console is already there.
    ProjectIdentity identity;
    Console console{Descriptors::Installed, Console::familyFieldNames()};
    NoFields noFields;
    MMSFUNC::ProjectFile project;
    Receiver receiver;
    ProgressRecorder progress;

private:
    MMSFUNC::LibraryItemImplForKR::CoreFactory m_PreviousCores = nullptr;
    MMSFUNC::ILoadPreCheckReceiver* m_PreviousReceiver = nullptr;
    std::string m_PreviousTemporary;
};

TEST_F(SelectiveLoad, WholeProjectLoadsBanksAndSettingsButTheExcludedParts) {
    // The saved value of each element differs from the one put after packing, so every check below
    // shows which side won.
    put("Mixing", "InputChannel/Fader/Level", {0, 0, 0}, KVariant(-100));
    put("Setup", "RecallSafe/KR/InputChannel/SafeOn", {0, 0, 4, 0}, KVariant(1u));
    put("Security", "UserAccount/RV8/Account/UserName", {0, 0, 1, 0}, KVariant("Ann", 16));
    setScene(0, 0, "A1.rv8s", 0);
    setScene(1, 3, "B1.rv8s", 0);
    writeLibrary(libraries("BankA"), "L1.rv8p", "CH", false);
    writeLibrary(libraries("Dante"), "D1.rv8p", "DNTP", false);
    saveBackupsAndPack();

    // The console moves on after the save.
    put("Mixing", "InputChannel/Fader/Level", {0, 0, 0}, KVariant(-200));
    put("Setup", "RecallSafe/KR/InputChannel/SafeOn", {0, 0, 4, 0}, KVariant(0u));
    // Lies in the same field as SafeOn above, yet the load must leave it alone: the choice is made
    // per element, not per field.
    put("Setup", "RecallSafe/DataFormat", {0, 0}, KVariant("XX", 4));
    put("ConsoleSetup", "Common/SelectedCH", {0, 0}, KVariant(9u));
    put("Security", "UserAccount/RV8/Account/UserName", {0, 0, 1, 0}, KVariant("Bob", 16));
    emptyDataDirs();
    // Clearing both entries makes sure that the names found after the load came from the project.
    setScene(0, 0, "", 0);
    setScene(1, 3, "", 0);
    writeLibrary(libraries("BankA"), "X.rv8p", "CH", false);
    writeLibrary(libraries("BankA"), "G.rv8p", "GRP", false);

    // Joining the two paths puts the data root's whole path below the temporary directory, where a
    // load that unpacked straight into that directory would overwrite this file.
    const std::string planted = temporary() + userDataRoot() + "/Current/CurrentBackupFile.bup";
    sfs::create_directories(sfs::path(planted).parent_path());
    writeBytes(planted, "not the load's");

    LoadItemSelectorForKR selector;
    ASSERT_EQ(selector.setSelector(LoadItemSelectorForKR::WHOLE_PROJECT, true), 0);
    ASSERT_EQ(load(selector), 0);

    EXPECT_EQ(at("Mixing", "InputChannel/Fader/Level", {0, 0, 0}).getValue().toInt32(), -100);
    EXPECT_EQ(number("Setup", "RecallSafe/KR/InputChannel/SafeOn", {0, 0, 4, 0}), 1u);
    EXPECT_EQ(text("Setup", "RecallSafe/DataFormat", {0, 0}), "XX");
    EXPECT_EQ(number("ConsoleSetup", "Common/SelectedCH", {0, 0}), 9u);
    // WHOLE_PROJECT alone does not bring the accounts back: the name put after the save stays.
    EXPECT_EQ(text("Security", "UserAccount/RV8/Account/UserName", {0, 0, 1, 0}), "Bob");
    EXPECT_EQ(text("SceneList", "Bank/Info/FileName", {0, 0}), "A1.rv8s");
    EXPECT_EQ(text("SceneList", "Bank/Info/FileName", {1, 3}), "B1.rv8s");
    EXPECT_EQ(readBytes(scenes(0) + "/A1.rv8s"), "scene A1.rv8s");
    EXPECT_EQ(readBytes(scenes(1) + "/B1.rv8s"), "scene B1.rv8s");
    EXPECT_TRUE(sfs::exists(libraries("BankA") + "/L1.rv8p"));
    EXPECT_TRUE(sfs::exists(libraries("Dante") + "/D1.rv8p"));
    EXPECT_FALSE(sfs::exists(libraries("BankA") + "/X.rv8p"));  // a chosen group is replaced
    EXPECT_TRUE(sfs::exists(libraries("BankA") + "/G.rv8p"));   // a group library never goes
    ASSERT_FALSE(progress.steps.empty());
    const ProgressRecorder::Step& last = progress.steps.back();
    EXPECT_EQ(last.position, 550u);
    EXPECT_EQ(last.total, 550u);
    EXPECT_EQ(last.text, "Finshed.");
    EXPECT_TRUE(last.finished);
    // The receiver hears only of exceeded limits, so a load that succeeds leaves it empty.
    EXPECT_TRUE(receiver.results.empty());
    // The load worked in a private folder of its own, now gone: what lies at
    // the data root's path below the temporary directory is not the load's.
    EXPECT_EQ(readBytes(planted), "not the load's");
    std::vector<std::string> left;
    // Only files are collected, because planting one also made the directories above it.
    for (const auto& e : sfs::recursive_directory_iterator(temporary()))
        if (!e.is_directory()) left.push_back(e.path().string());
    EXPECT_EQ(left, std::vector<std::string>{planted});

    // User accounts come with their own selector.
    ASSERT_EQ(selector.setSelector(LoadItemSelectorForKR::USER_ACCOUNT, true), 0);
    // WHOLE_PROJECT is still set, so this load repeats the first one with the accounts added, and
    // "Bob" turns back into the saved "Ann".
    ASSERT_EQ(load(selector), 0);
    EXPECT_EQ(text("Security", "UserAccount/RV8/Account/UserName", {0, 0, 1, 0}), "Ann");
}

// Slot 0 is free at load time and takes the project's scene; slot 1 holds a protected scene and
// must keep its entry, its protection and its file.
TEST_F(SelectiveLoad, AProtectedSceneStaysWhenOverwritingIsOff) {
    setScene(0, 0, "A0.rv8s", 0);
    setScene(0, 1, "Q.rv8s", 0);
    saveBackupsAndPack();
    setScene(0, 0, "", 0);
    // setScene() with an empty name leaves the file, so both packed scenes are removed by hand. A0
    // can then only come back through the load.
    sfs::remove(scenes(0) + "/A0.rv8s");
    sfs::remove(scenes(0) + "/Q.rv8s");
    setScene(0, 1, "P.rv8s", 1);

    LoadItemSelectorForKR selector;
    ASSERT_EQ(selector.setOverwriteProtectedItems(false), 0);
    ASSERT_EQ(selector.setSelector(LoadItemSelectorForKR::SCENE_BANK_A, true), 0);
    ASSERT_EQ(load(selector), 0);
    EXPECT_EQ(text("SceneList", "Bank/Info/FileName", {0, 0}), "A0.rv8s");
    EXPECT_TRUE(sfs::exists(scenes(0) + "/A0.rv8s"));
    EXPECT_EQ(text("SceneList", "Bank/Info/FileName", {0, 1}), "P.rv8s");
    EXPECT_EQ(number("SceneStatus", "Bank/Info/Protect", {0, 1, 0}), 1u);
    EXPECT_EQ(readBytes(scenes(0) + "/P.rv8s"), "scene P.rv8s");
    // The project's scene for slot 1 lost its place to P, so its file must not arrive either, or
    // it would lie in the folder without an entry.
    EXPECT_FALSE(sfs::exists(scenes(0) + "/Q.rv8s"));
}

TEST_F(SelectiveLoad, BanksBeyondTheirLimitsAreRefusedBeforeAnyChange) {
    struct Case {
        const char* bank;
        unsigned int selector;
        unsigned int protectedNow;
        const char* type;
        MMSFUNC::LoadPreCheckResult expected;
    };
    // The expected count is the protected libraries that stay plus the one that would come: 20 + 1
    // = 21 for Dante and 1000 + 1 = 1001 for bank A. The other two counts are 0, as their groups
    // are not chosen.
    const Case cases[] = {
        {"Dante", LoadItemSelectorForKR::DANTE_PATCH, 20, "DNTP", {0, 0, 21}},
        {"BankA", LoadItemSelectorForKR::LIBRARY_BANK_A, 1000, "CH", {1001, 0, 0}},
    };
    for (const Case& c : cases) {
        emptyDataDirs();
        // Both cases share one fixture, so the first case's notice has to go before the second is
        // counted.
        receiver.results.clear();
        writeLibrary(libraries(c.bank), "New.rv8p", c.type, false);
        saveBackupsAndPack();
        // The new library is now in the project only, so it counts as one to be added to the
        // protected ones written next.
        sfs::remove(libraries(c.bank) + "/New.rv8p");
        for (unsigned int i = 0; i < c.protectedNow; ++i)
            writeLibrary(libraries(c.bank), "P" + std::to_string(i) + ".rv8p", c.type, true);
        // Taken after the last change of the set-up, so any difference later is the load's doing.
        const auto before = snapshot();
        LoadItemSelectorForKR selector;
        ASSERT_EQ(selector.setOverwriteProtectedItems(false), 0);
        ASSERT_EQ(selector.setSelector(c.selector, true), 0);
        EXPECT_EQ(load(selector), (kerr_t)0x80000004) << c.bank;
        EXPECT_EQ(snapshot(), before) << c.bank;
        ASSERT_EQ(receiver.results.size(), 1u) << c.bank;
        EXPECT_EQ(receiver.results[0].bankA, c.expected.bankA);
        EXPECT_EQ(receiver.results[0].bankB, c.expected.bankB);
        EXPECT_EQ(receiver.results[0].dante, c.expected.dante);
    }
}

TEST_F(SelectiveLoad, AStopInThePreCheckRefusesWithoutNotification) {
    writeLibrary(libraries("BankA"), "L1.rv8p", "CH", false);
    saveBackupsAndPack();
    // The library is still in its folder here, so a load that went on to clean or replace it could
    // show up against this snapshot.
    const auto before = snapshot();
    LoadItemSelectorForKR selector;
    ASSERT_EQ(selector.setSelector(LoadItemSelectorForKR::WHOLE_PROJECT, true), 0);
    // The user stops once the pre-check has begun.
    StopAtStep stopper("pre checking");
    // The same code as for exceeded limits; only the empty receiver below tells a stop from a
    // refusal over counts.
    EXPECT_EQ(project.readProjectFile("Show.rv8f", true, &stopper.stop, &stopper, &selector, 0), (kerr_t)0x80000004);
    EXPECT_TRUE(receiver.results.empty());
    EXPECT_EQ(snapshot(), before);
    ASSERT_FALSE(stopper.steps.empty());
    EXPECT_EQ(stopper.steps.back().text, "Aborted");
    EXPECT_TRUE(stopper.steps.back().finished);
}

TEST_F(SelectiveLoad, AStopAfterTheCleaningPutsBackWhatItRemoved) {
    setScene(0, 0, "A1.rv8s", 0);
    writeLibrary(libraries("BankA"), "L1.rv8p", "CH", false);
    saveBackupsAndPack();
    // The project holds A1 and L1, while the console now gets S and X instead. A load that is
    // undone must bring back S and X and leave no trace of the other two.
    emptyDataDirs();
    setScene(0, 0, "S.rv8s", 0);
    writeLibrary(libraries("BankA"), "X.rv8p", "CH", false);
    const auto before = snapshot();
    LoadItemSelectorForKR selector;
    ASSERT_EQ(selector.setSelector(LoadItemSelectorForKR::WHOLE_PROJECT, true), 0);
    // The flag goes up at the cleaning step, past the pre-check, so the load has to restore
    // instead of merely refusing.
    StopAtStep stopper("clean libraries ...");
    // A stop at this stage returns 0x80000000, not the 0x80000004 of a stop in the pre-check.
    EXPECT_EQ(project.readProjectFile("Show.rv8f", true, &stopper.stop, &stopper, &selector, 0), (kerr_t)0x80000000);
    EXPECT_EQ(snapshot(), before);
    // The entry in the scene list is checked beside the snapshot, since the files and the list
    // have to agree again.
    EXPECT_EQ(text("SceneList", "Bank/Info/FileName", {0, 0}), "S.rv8s");
    ASSERT_FALSE(stopper.steps.empty());
    EXPECT_EQ(stopper.steps.back().text, "Aborted");
}

}  // namespace
