// Backup files of the live fields by backup mode, and the undo file names.
#include <gtest/gtest.h>

#include <stdio.h>

#include <string>
#include <vector>

#include "FileCache/MBDF.h"
#include "MMSFunc/BackupFile.h"
#include "MMSFunc/MBDFMMSFieldBlock.h"
#include "scene_fixture.h"

using MMSFUNC::BackupFile;
using mmsfunctest::kMixing;
using mmsfunctest::kSetup;
using mmsfunctest::SceneConsole;

namespace {

std::vector<std::string> subTags(const std::string& path) {
    FILECACHE::MBDF container;
    EXPECT_EQ(container.readAll(path.c_str(), true, nullptr, nullptr), 0);
    EXPECT_EQ(container.fileType(), "Backup");
    EXPECT_EQ(container.productName(), "RV8");
    std::vector<std::string> tags;
    for (FILECACHE::MBDF::iterator it = container.begin(); it != container.end(); ++it)
        tags.push_back(container.block(it)->blockSubTag());
    return tags;
}

void writeText(const std::string& path, const char* text) {
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fputs(text, f);
    fclose(f);
}

std::string readText(const std::string& path) {
    FILE* f = fopen(path.c_str(), "rb");
    if (f == nullptr) return "(none)";
    char buffer[64] = {0};
    const size_t n = fread(buffer, 1, sizeof buffer - 1, f);
    fclose(f);
    return std::string(buffer, n);
}

TEST(BackupFileTest, CurrentBackupRestoresTheOldValues) {
    SceneConsole c;
    BackupFile backup;
    ASSERT_EQ(backup.initialize(MMSFUNC::BACKUP_MODE_CURRENT, c.console.collection, c.dir.c_str()), 0);
    c.set(kMixing, "InputChannel/Fader/Level", {6}, KVariant(-420));
    c.set(kSetup, "RecallSafe/KR/InputChannel/SafeOn", {0, 0, 2}, KVariant(1u));
    ASSERT_EQ(backup.exportToFile("CurrentBackupFile.bup"), 0);
    EXPECT_EQ(subTags(c.path("CurrentBackupFile.bup")),
              (std::vector<std::string>{"Mixing", "Process", "FX", "Setup", "Security", "Scene", "Preset", "CnsSetup"}));

    c.set(kMixing, "InputChannel/Fader/Level", {6}, KVariant(0));
    c.set(kSetup, "RecallSafe/KR/InputChannel/SafeOn", {0, 0, 2}, KVariant(0u));
    ASSERT_EQ(backup.importFromFile("CurrentBackupFile.bup"), 0);
    EXPECT_EQ(c.get(kMixing, "InputChannel/Fader/Level", {6}), -420);
    EXPECT_EQ(c.get(kSetup, "RecallSafe/KR/InputChannel/SafeOn", {0, 0, 2}), 1);

    ASSERT_EQ(backup.removeFile("CurrentBackupFile.bup"), 0);
    EXPECT_FALSE(c.exists("CurrentBackupFile.bup"));
    EXPECT_LT(backup.importFromFile("CurrentBackupFile.bup"), 0);
}

TEST(BackupFileTest, EachModeHoldsExactlyItsFields) {
    SceneConsole c;
    struct Case {
        MMSFUNC::BackupMode mode;
        std::vector<std::string> tags;
    };
    const std::vector<Case> cases = {
        {MMSFUNC::BACKUP_MODE_CURRENT_LIST, {"SceneList"}},
        {MMSFUNC::BACKUP_MODE_CURRENT_UNLOADABLE, {"Static"}},
        {MMSFUNC::BACKUP_MODE_SYSTEM, {"Calib"}},
    };
    for (const Case& k : cases) {
        BackupFile backup;
        ASSERT_EQ(backup.initialize(k.mode, c.console.collection, c.dir.c_str()), 0);
        ASSERT_EQ(backup.exportToFile("b.bup"), 0);
        EXPECT_EQ(subTags(c.path("b.bup")), k.tags) << k.mode;
    }
    BackupFile none;
    EXPECT_EQ(none.initialize(MMSFUNC::BACKUP_MODE_NONE, c.console.collection, c.dir.c_str()), (kerr_t)0x80000000);
    EXPECT_EQ(none.exportToFile("b.bup"), (kerr_t)0x80000000);
    EXPECT_EQ(none.field(0), nullptr);
}

TEST(BackupFileTest, AnotherProductOrFileTypeChangesNoField) {
    SceneConsole c;
    BackupFile backup;
    ASSERT_EQ(backup.initialize(MMSFUNC::BACKUP_MODE_CURRENT, c.console.collection, c.dir.c_str()), 0);
    c.set(kMixing, "InputChannel/Fader/Level", {1}, KVariant(-100));
    ASSERT_EQ(backup.exportToFile("own.bup"), 0);
    mmsfunctest::rewriteProduct(c.path("own.bup"), c.path("kr.bup"), "KR", 0);
    mmsfunctest::rewriteProduct(c.path("own.bup"), c.path("scene.bup"), "RV8", 0, "Scene");
    c.set(kMixing, "InputChannel/Fader/Level", {1}, KVariant(-200));
    for (const char* name : {"kr.bup", "scene.bup"}) {
        EXPECT_EQ(backup.importFromFile(name), (kerr_t)0x80000009) << name;
        EXPECT_EQ(c.get(kMixing, "InputChannel/Fader/Level", {1}), -200) << name;
    }
    EXPECT_EQ(backup.importFromFile("missing.bup"), (kerr_t)0x8000000b);
}

TEST(BackupFileTest, ABackupThatWouldLackAFieldKeepsTheOldFile) {
    // Processing and FX missing: their capture fails.
    SceneConsole c({"Mixing", "Setup", "SceneInfo"});
    writeText(c.path("CurrentBackupFile.bup"), "previous");
    BackupFile backup;
    ASSERT_EQ(backup.initialize(MMSFUNC::BACKUP_MODE_CURRENT, c.console.collection, c.dir.c_str()), 0);
    EXPECT_EQ(backup.exportToFile("CurrentBackupFile.bup"), (kerr_t)0x80000000);
    EXPECT_EQ(readText(c.path("CurrentBackupFile.bup")), "previous");
    bool logged = false;
    for (const std::string& line : c.log.lines()) logged = logged || line.find("[Process]") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST(BackupFileTest, UndoFileNames) {
    EXPECT_STREQ(MMSFUNC::getBackupFilename(MMSFUNC::CATEGORY_STORE), "../storeUndo");
    EXPECT_STREQ(MMSFUNC::getBackupFilename(MMSFUNC::CATEGORY_REMOVE), "../removeUndo");
    EXPECT_STREQ(MMSFUNC::getBackupFilename(MMSFUNC::CATEGORY_COPY), "../copyUndo");
    EXPECT_STREQ(MMSFUNC::getBackupFilename(MMSFUNC::CATEGORY_OUTSIDE), "");
    EXPECT_STREQ(MMSFUNC::getBackupFilename((MMSFUNC::CATEGORY_OF_FILEOPERATION)0), "");
}

}  // namespace
