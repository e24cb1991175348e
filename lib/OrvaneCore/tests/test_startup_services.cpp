// Memory backups with their ".old" copies in a scratch data folder, the
// time-zone table and the firmware's start-up options.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MMSFunc/FieldCollection.h"
#include "OrvaneCore/OrvaneBackupFunc.h"
#include "OrvaneCore/OrvaneStartupOption.h"
#include "OrvaneCore/OrvaneTimeZone.h"
#include "TMS/tests/tms_test_util.h"
#include "core_test_util.h"

using namespace ORVANE;

namespace {

class NoFields : public MMSFUNC::FieldCollection {
public:
    MMS::IField* field(unsigned int) override { return nullptr; }
    const MMSFUNC::FieldInfo* fieldInfo(unsigned int) const override { return &m_NullInfo; }
    unsigned int fieldNum() const override { return 0; }
    kerr_t releaseAll() override { return 0; }
};

// The memories are one text; a backup file holds it between a head and a
// tail, so a damaged or cut file is told apart from a good one.
std::string image(const std::string& memories) { return "BKUP\n" + memories + "\nEND\n"; }

class FakeBackupFile : public IBackupFile {
public:
    FakeBackupFile(std::string& memories, bool& failExport) : m_Memories(memories), m_FailExport(failExport) {}
    kerr_t initialize(BackupMode mode, MMSFUNC::FieldCollection&, const char* folder) override {
        m_Folder = folder;
        return mode == BACKUP_MODE_CURRENT ? 0 : (kerr_t)0x80000000;
    }
    kerr_t exportToFile(const char* name) override {
        if (m_FailExport) {
            coretest::writeFile(m_Folder + "/" + name, "BKUP\ncut sh");  // a write that broke off
            return (kerr_t)0x80000004;
        }
        coretest::writeFile(m_Folder + "/" + name, image(m_Memories));
        return 0;
    }
    kerr_t importFromFile(const char* name) override {
        const std::string path = m_Folder + "/" + name;
        if (!coretest::exists(path)) return (kerr_t)0x80000004;
        const std::string text = coretest::readFile(path);
        if (text.size() < 10 || text.compare(0, 5, "BKUP\n") != 0 || text.compare(text.size() - 5, 5, "\nEND\n") != 0)
            return (kerr_t)0x80000003;
        m_Memories = text.substr(5, text.size() - 10);
        return 0;
    }

private:
    std::string& m_Memories;
    bool& m_FailExport;
    std::string m_Folder;
};

class FakeBackupFactory : public IBackupFileFactory {
public:
    IBackupFile* createBackupFile() override { return new FakeBackupFile(memories, failExport); }
    std::string memories = "defaults";
    bool failExport = false;
};

class BackupTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Previous = setBackupFileFactory(&m_Factory);
        ASSERT_EQ(m_Backup.initialize(BACKUP_MODE_CURRENT, m_Fields, m_Dir.path().c_str(), "CurrentBackupFile.bup"), 0);
    }
    void TearDown() override { setBackupFileFactory(m_Previous); }
    std::string current() const { return m_Dir / "CurrentBackupFile.bup"; }
    std::string old() const { return m_Dir / "CurrentBackupFile.bup.old"; }

    tmstest::LogCapture m_Log;
    coretest::ScratchDir m_Dir;
    NoFields m_Fields;
    FakeBackupFactory m_Factory;
    IBackupFileFactory* m_Previous = nullptr;
    OrvaneBackupFunc m_Backup;
};

TEST_F(BackupTest, GoodCurrentFileIsRestoredAndRotated) {
    coretest::writeFile(current(), image("scene 7"));
    EXPECT_EQ(m_Backup.restoreMMS(), 0);
    EXPECT_EQ(m_Factory.memories, "scene 7");
    EXPECT_EQ(m_Log.count("[i] OrvaneBackupFunc::restoreMMS - Memories were restored from backup file.\n"), 1);
    EXPECT_EQ(coretest::readFile(current()), image("scene 7"));
    EXPECT_EQ(coretest::readFile(old()), image("scene 7"));
}

TEST_F(BackupTest, CorruptCurrentFileFallsBackToTheOldCopy) {
    coretest::writeFile(current(), "BKUP\nhalf writ");
    coretest::writeFile(old(), image("last good"));
    EXPECT_EQ(m_Backup.restoreMMS(), 0);
    EXPECT_EQ(m_Factory.memories, "last good");
    EXPECT_EQ(m_Log.count("Memories were restored from old backup file.\n"), 1);
    EXPECT_EQ(coretest::readFile(current()), image("last good"));
    EXPECT_EQ(coretest::readFile(old()), image("last good"));
}

TEST_F(BackupTest, FirstStartCreatesBothFiles) {
    EXPECT_EQ(m_Backup.restoreMMS(), 0);
    EXPECT_EQ(m_Log.count("[E] OrvaneBackupFunc::restoreMMS - Cannot restore memories from backup "
                          "file(CurrentBackupFile.bup)(err:0x80000004).\n"),
              1);
    EXPECT_EQ(coretest::readFile(current()), image("defaults"));
    EXPECT_EQ(coretest::readFile(old()), image("defaults"));
    EXPECT_FALSE(coretest::exists(current() + ".unreadable"));
}

TEST_F(BackupTest, UnreadableFilesAreKeptAsideBeforeDefaultsAreWritten) {
    for (unsigned int round = 0; round < 2; ++round) {
        coretest::writeFile(current(), "junk current " + std::to_string(round));
        coretest::writeFile(old(), "junk old " + std::to_string(round));
        EXPECT_EQ(m_Backup.restoreMMS(), 0);
        const std::string suffix = round == 0 ? ".unreadable" : ".unreadable1";
        EXPECT_EQ(coretest::readFile(current() + suffix), "junk current " + std::to_string(round));
        EXPECT_EQ(coretest::readFile(old() + suffix), "junk old " + std::to_string(round));
        EXPECT_EQ(coretest::readFile(current()), image("defaults"));
        EXPECT_EQ(coretest::readFile(old()), image("defaults"));
    }
}

// A start restores without writing; the backups the restore owes are the
// same ones an immediate restore writes, and a backup written meanwhile
// pays one of them.
TEST_F(BackupTest, ARestoreThatWaitsOwesTheBackupsItWouldHaveWritten) {
    const struct {
        const char* name;
        const char* current;  // null: no file
        const char* old;
        unsigned int owed;
        const char* restored;
    } cases[] = {
        {"good current file", "scene 7", nullptr, 1, "scene 7"},
        {"old copy only", nullptr, "last good", 2, "last good"},
        {"no file", nullptr, nullptr, 2, "defaults"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        (void)remove(current().c_str());
        (void)remove(old().c_str());
        if (c.current != nullptr) coretest::writeFile(current(), image(c.current));
        if (c.old != nullptr) coretest::writeFile(old(), image(c.old));
        m_Factory.memories = "defaults";
        ASSERT_EQ(m_Backup.restoreMMS(false), 0);
        EXPECT_EQ(m_Factory.memories, c.restored);
        EXPECT_EQ(m_Backup.owedBackups(), c.owed);
        // Nothing written yet.
        EXPECT_EQ(coretest::exists(current()), c.current != nullptr);
        EXPECT_EQ(coretest::exists(old()), c.old != nullptr);
        EXPECT_EQ(m_Backup.writeOwedBackups(), 0);
        EXPECT_EQ(m_Backup.owedBackups(), 0u);
        EXPECT_EQ(coretest::readFile(current()), image(c.restored));
        EXPECT_EQ(coretest::readFile(old()), image(c.restored));
    }
    coretest::writeFile(current(), image("scene 8"));
    ASSERT_EQ(m_Backup.restoreMMS(false), 0);
    m_Factory.memories = "edited";
    EXPECT_EQ(m_Backup.backupMMS(), 0);
    EXPECT_EQ(m_Backup.owedBackups(), 0u);
    EXPECT_EQ(m_Backup.writeOwedBackups(), 0);
    EXPECT_EQ(coretest::readFile(current()), image("edited"));
    EXPECT_EQ(coretest::readFile(old()), image("scene 8"));
}

TEST_F(BackupTest, FailedExportKeepsTheOldCopy) {
    coretest::writeFile(current(), image("v1"));
    m_Factory.memories = "v2";
    m_Factory.failExport = true;
    m_Backup.setBackupNeeded(true);
    EXPECT_EQ(m_Backup.backupMMS(), (kerr_t)0x80000000);
    EXPECT_EQ(m_Log.count("[E] OrvaneBackupFunc::backupMMS - Cannot backup memories!\n"), 1);
    EXPECT_TRUE(m_Backup.isBackupNeeded());
    EXPECT_EQ(coretest::readFile(old()), image("v1"));
    // The next start falls back to it.
    m_Factory.failExport = false;
    EXPECT_EQ(m_Backup.restoreMMS(), 0);
    EXPECT_EQ(m_Factory.memories, "v1");
    EXPECT_EQ(coretest::readFile(current()), image("v1"));
    EXPECT_EQ(m_Backup.backupMMS(), 0);
    EXPECT_FALSE(m_Backup.isBackupNeeded());
}

TEST_F(BackupTest, ForcedBackupWritesTwoCopies) {
    coretest::writeFile(current(), image("older"));
    m_Factory.memories = "now";
    EXPECT_EQ(m_Backup.backupMMSForcely(), 0);
    EXPECT_EQ(coretest::readFile(current()), image("now"));
    EXPECT_EQ(coretest::readFile(old()), image("now"));
}

TEST(BackupUnbound, EveryOperationIsRefusedAndNoFileTouched) {
    tmstest::LogCapture log;
    coretest::ScratchDir dir;
    NoFields fields;
    OrvaneBackupFunc backup;
    EXPECT_EQ(backup.restoreMMS(), (kerr_t)0x80000000);
    EXPECT_EQ(backup.backupMMS(), (kerr_t)0x80000000);
    EXPECT_EQ(backup.backupMMSForcely(), (kerr_t)0x80000000);
    EXPECT_EQ(backup.initialize(BACKUP_MODE_CURRENT, fields, dir.path().c_str(), nullptr), (kerr_t)0x80000000);
    IBackupFileFactory* previous = setBackupFileFactory(nullptr);
    EXPECT_EQ(backup.initialize(BACKUP_MODE_CURRENT, fields, dir.path().c_str(), "a.bup"), (kerr_t)0x80000000);
    FakeBackupFactory factory;
    setBackupFileFactory(&factory);
    EXPECT_EQ(backup.initialize(BACKUP_MODE_SYSTEM, fields, dir.path().c_str(), "a.bup"), (kerr_t)0x80000000);
    EXPECT_EQ(backup.restoreMMS(), (kerr_t)0x80000000);
    setBackupFileFactory(previous);
    EXPECT_FALSE(coretest::exists(dir / "a.bup"));
    EXPECT_FALSE(coretest::exists(dir / "a.bup.old"));
}

TEST(BackupContainer, TheFactoryMakesBackupContainerFiles) {
    tmstest::LogCapture log;
    coretest::ScratchDir dir;
    NoFields fields;
    IBackupFileFactory* previous = setBackupFileFactory(&BackupFileFactory::getInstance());
    OrvaneBackupFunc backup;
    ASSERT_EQ(backup.initialize(BACKUP_MODE_SYSTEM, fields, dir.path().c_str(), "SystemBackupFile.bup"), 0);
    EXPECT_EQ(backup.backupMMS(), 0);
    EXPECT_EQ(coretest::readFile(dir / "SystemBackupFile.bup").compare(0, 12, "#VELMOR MBDF"), 0);
    EXPECT_EQ(backup.restoreMMS(), 0);
    setBackupFileFactory(previous);
}

std::vector<int32_t> g_ZoneCalls;
int32_t recordZone(int32_t minutes) {
    g_ZoneCalls.push_back(minutes);
    return 0;
}

TEST(TimeZone, CityTable) {
    EXPECT_EQ(OrvaneTimeZone::getCityNameNum(), 154u);
    EXPECT_EQ(OrvaneTimeZone::getTimeZoneIndex("Tokyo"), 139u);
    EXPECT_EQ(OrvaneTimeZone::getTimeZoneIndex("tokyo"), 0xFFFFFFFFu);
    EXPECT_EQ(OrvaneTimeZone::getTimeZoneIndex(nullptr), 0xFFFFFFFFu);
    EXPECT_EQ(OrvaneTimeZone::getTimeZoneIndex("Abu Dhabi"), 0u);
    EXPECT_EQ(OrvaneTimeZone::getTimeZoneIndex("Zagreb"), 153u);
    EXPECT_STREQ(OrvaneTimeZone::getCityName(101), "Newfoundland");
    EXPECT_EQ(OrvaneTimeZone::getTimeDifference(101), -240);
    EXPECT_EQ(OrvaneTimeZone::getTimeDifference(1), 540);  // Adelaide: the whole hour below
    EXPECT_EQ(OrvaneTimeZone::getCityName(154), nullptr);
    EXPECT_EQ(OrvaneTimeZone::getTimeDifference(200), 0);
    // Every name is found at its own row.
    for (unsigned int i = 0; i < 154; ++i) EXPECT_EQ(OrvaneTimeZone::getTimeZoneIndex(OrvaneTimeZone::getCityName(i)), i);
}

TEST(TimeZone, SettingHandsTheOffsetToTheSystem) {
    g_ZoneCalls.clear();
    OrvaneTimeZone::test_SetTimeZoneFunction(recordZone);
    EXPECT_EQ(OrvaneTimeZone::setTimeZone("Adelaide", true), 0);
    EXPECT_EQ(OrvaneTimeZone::setTimeZone("London", false), 0);
    EXPECT_EQ(OrvaneTimeZone::setTimeZone("Atlantis", false), (kerr_t)0x80000000);
    EXPECT_EQ(OrvaneTimeZone::setTimeZone(nullptr, true), (kerr_t)0x80000000);
    EXPECT_EQ(g_ZoneCalls, (std::vector<int32_t>{600, 0}));
    OrvaneTimeZone::test_SetTimeZoneFunction(nullptr);
    EXPECT_EQ(OrvaneTimeZone::setTimeZone("Tokyo", false), 0);  // the system call does nothing here
}

TEST(StartupOption, ArgumentsAsTheFirmwareTakesThem) {
    struct Case {
        std::vector<const char*> args;
        int c;
        unsigned int updated;
        int errorLines;
    } const cases[] = {
        {{"rv8", "-c", "12"}, 12, 0, 0},
        {{"rv8", "-c", "x"}, 0, 0, 0},
        {{"rv8", "-c", "-7"}, -7, 0, 0},
        {{"rv8", "-c", "12345678901"}, 0, 0, 0},  // does not fit 32 bits
        {{"rv8", "-c"}, 0, 0, 1},
        {{"rv8", "--updated"}, 0, 1, 0},
        {{"rv8", "-c", "--updated"}, 0, 1, 0},  // the value is looked at as an option too
        {{"rv8", "-c", "3", "-c", "4", nullptr, "--updated"}, 4, 1, 0},
        {{"rv8", "--updated=1", "-C", "5"}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        tmstest::LogCapture log;
        OrvaneStartupOption options;
        std::vector<const char*> args = c.args;
        EXPECT_EQ(options.set((int)args.size(), args.data()), 0);
        EXPECT_EQ(options.get(OPTION_C_VALUE).toInt32(), c.c) << args.size();
        EXPECT_EQ(options.get(OPTION_UPDATED).toUInt32(), c.updated) << args.size();
        EXPECT_EQ(options.get((OPTTION_TYPE)2).toInt32(), 0);
        EXPECT_EQ(log.count("[E] Invalid \"-c\" Option value\n"), c.errorLines);
    }
    OrvaneStartupOption options;
    EXPECT_EQ(options.set(2, nullptr), (kerr_t)0x80000000);
    EXPECT_EQ(options.set(1, nullptr), 0);
    EXPECT_EQ(OrvaneStartupOption::getInstance(), OrvaneStartupOption::getInstance());
}

}  // namespace
