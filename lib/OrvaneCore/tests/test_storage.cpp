// Storage: the operator runs small sh scripts placed in a scratch folder
// (the working directory of each test), the mount checker's one record and
// the block statistics parser.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QtCore/QCoreApplication>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <mutex>
#include <string>
#include <vector>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneStorage.h"
#include "klib/klib_cfg.h"
#include "klib/klib_printf.h"
#include "core_test_util.h"

using namespace ORVANE;

namespace {

// Keeps the device-log lines.
class LogCapture : public KLIB::ILogBackend {
public:
    LogCapture() { m_Previous = KLIB::SetLogBackend(this); }
    ~LogCapture() override { KLIB::SetLogBackend(m_Previous); }
    void deviceLogHead(const char*, int) override {}
    void deviceLogMsg(const char* format, va_list args) override KLIB_PRINTF_LIKE(2, 0) {
        char text[1024];
        klib_vsnprintf(text, sizeof text, nullptr, format, args);
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Lines.push_back(text);
    }
    void hardErrorHead(const char*, int) override {}
    void hardErrorMsg(const char*, va_list) override {}
    void debugBreak(const char*, int) override {}
    int count(const std::string& line) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        int n = 0;
        for (const std::string& l : m_Lines) n += l == line ? 1 : 0;
        return n;
    }

private:
    KLIB::ILogBackend* m_Previous;
    std::mutex m_Mutex;
    std::vector<std::string> m_Lines;
};

class StorageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (QCoreApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "core_storage_tests";
            static char* argv[] = {name, nullptr};
            static QCoreApplication app(argc, argv);
        }
        qRegisterMetaType<QProcess::ExitStatus>("QProcess::ExitStatus");
    }
    void SetUp() override {
        ASSERT_NE(getcwd(m_Cwd, sizeof m_Cwd), nullptr);
        ASSERT_EQ(chdir(m_Dir.path().c_str()), 0);
        coretest::makeDir(m_Dir / "media");
        info.mountPath = m_Dir / "media";
        info.mediaPath = "/dev/sdz1";
        info.fileSystem = "vfat";
    }
    void TearDown() override { ASSERT_EQ(chdir(m_Cwd), 0); }
    void script(const std::string& name, const std::string& body) {
        coretest::writeFile(m_Dir / name, "#!/bin/sh\n" + body + "\n");
        ASSERT_EQ(chmod((m_Dir / name).c_str(), 0755), 0);
    }
    // Waits for `count` results in all.
    static void waitResults(QSignalSpy& spy, int count) {
        for (int i = 0; i < 200 && spy.count() < count; ++i) spy.wait(50);
        ASSERT_EQ(spy.count(), count);
    }
    static std::vector<int> ids(const QSignalSpy& spy) {
        std::vector<int> out;
        for (const QList<QVariant>& args : spy) out.push_back(args.at(0).toInt());
        return out;
    }

    LogCapture m_Log;
    coretest::ScratchDir m_Dir;
    char m_Cwd[4096];
    StorageInfo info;
    OrvaneStorageOperator op;
};

TEST_F(StorageTest, SizeScriptOutputs) {
    struct Case {
        const char* body;
        bool valid;
        uint64_t total, free;
        int code;
    };
    const Case cases[] = {
        {"printf ' 1000 , 250 '", true, 1000u * 1024u, 250u * 1024u, 0},
        {"printf '1000'", false, 0, 0, 0},
        {"printf 'x,7\\n'", true, 0, 7u * 1024u, 0},
        {"printf '1,2'; exit 4", false, 0, 0, 4},
    };
    QSignalSpy spy(&op, &OrvaneStorageOperator::onFinished);
    int n = 0;
    for (const Case& c : cases) {
        script("diskinfo.bat", c.body);
        ASSERT_EQ(op.requestSize(info), 0) << c.body;
        waitResults(spy, ++n);
        EXPECT_EQ(spy.last().at(0).toInt(), 1);
        EXPECT_EQ(spy.last().at(1).toInt(), c.code) << c.body;
        EXPECT_EQ(op.sizeValid(), c.valid) << c.body;
        EXPECT_EQ(op.totalSize(), c.total) << c.body;
        EXPECT_EQ(op.freeSize(), c.free) << c.body;
    }
    StorageInfo missing = info;
    missing.mountPath = m_Dir / "nowhere";
    EXPECT_EQ(op.requestSize(missing), (kerr_t)0x80000000);
}

TEST_F(StorageTest, FormatLabelEjectAndMissingScript) {
    QSignalSpy spy(&op, &OrvaneStorageOperator::onFinished);
    script("format.bat", "echo \"$1|$2|$3\" > format.args; exit 3");
    ASSERT_EQ(op.requestFormat(info, "MY DISK"), 0);
    waitResults(spy, 1);
    EXPECT_EQ(spy.last().at(0).toInt(), 2);
    EXPECT_EQ(spy.last().at(1).toInt(), -3);
    EXPECT_EQ(coretest::readFile(m_Dir / "format.args"), "/dev/sdz1|MY DISK|vfat\n");
    EXPECT_EQ(m_Log.count("[E] StorageInfo::runScript - [format.bat] error occurred [code=-3]!\n"), 1);

    script("getLabel.bat", "sleep 0.3; printf 'LABEL\\n'");
    ASSERT_EQ(op.requestLabel(info), 0);
    EXPECT_EQ(op.requestLabel(info), (kerr_t)0x80000000);  // one script at a time
    EXPECT_EQ(op.requestEject(info), (kerr_t)0x80000000);
    waitResults(spy, 2);
    EXPECT_EQ(spy.last().at(0).toInt(), 3);
    EXPECT_TRUE(op.labelValid());
    EXPECT_EQ(op.label(), QString("LABEL\n"));

    script("eject.bat", "exit 0");
    script("restart-recplay.bat", "exit 2");
    ASSERT_EQ(op.requestEject(info), 0);
    waitResults(spy, 4);
    EXPECT_EQ(ids(spy), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(spy.last().at(1).toInt(), -2);

    ASSERT_EQ(op.runScript("missing.bat", QStringList()), 0);  // any name: nothing is emitted
    // One script at a time: the next request once that one has ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !op.isRunning(); }, 10000));
    EXPECT_EQ(spy.count(), 4);
    ASSERT_EQ(remove((m_Dir / "format.bat").c_str()), 0);
    ASSERT_EQ(op.requestFormat(info, "X"), 0);
    waitResults(spy, 5);
    EXPECT_EQ(spy.last().at(0).toInt(), 2);
    EXPECT_EQ(spy.last().at(1).toInt(), -100);
    EXPECT_EQ(m_Log.count("[E] StorageInfo::runScript - cannot run [format.bat]!\n"), 1);
    EXPECT_EQ(op.runScript("", QStringList()), (kerr_t)0x80000000);
}

TEST_F(StorageTest, ACrashEndsTheScriptOnce) {
    QSignalSpy spy(&op, &OrvaneStorageOperator::onFinished);
    script("format.bat", "kill -9 $$");
    ASSERT_EQ(op.requestFormat(info, "L"), 0);
    waitResults(spy, 1);
    // A second end would follow at once: a moment shows there is none.
    QTest::qWait(100);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.last().at(2).value<QProcess::ExitStatus>(), QProcess::CrashExit);
    EXPECT_EQ(m_Log.count("[E] StorageInfo::runScript - [format.bat] crashed!\n"), 1);
}

TEST(StorageList, OneRecordForTheStorageFolder) {
    std::vector<StorageInfo> list(3);
    ASSERT_EQ(OrvaneStorageMountChecker::getInstance().getStorageList(list), 0);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].device, "/dev/pc");
    EXPECT_EQ(list[0].mountPath, OrvaneProductInfo::getInstance()->storagePath());
    EXPECT_TRUE(list[0].formatable);
    EXPECT_FALSE(list[0].mounted);
    EXPECT_TRUE(list[0].mediaPath.empty());
    int request = 5;
    OrvaneStorageMountChecker& checker = OrvaneStorageMountChecker::getInstance();
    EXPECT_EQ(checker.hookPreOpen(&request, "/x"), 0);
    EXPECT_EQ(request, 0);
    EXPECT_EQ(checker.hookNotifyDelete("/x"), 0);
}

TEST(StorageStatistics, FieldCountsAndComparison) {
    coretest::ScratchDir dir;
    struct Case {
        const char* text;
        uint64_t readIos, readSectors, writeSectors, discardSectors, flushIos;
        uint32_t inFlight;
    };
    const Case cases[] = {
        {"1 2 3 4 5 6 7 8 9 10 11", 1, 3, 7, 0, 0, 9},
        {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15", 1, 3, 7, 14, 0, 9},
        {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17\n", 1, 3, 7, 14, 16, 9},
        {"   4 40 8 80\n", 4, 40, 80, 0, 0, 0},
        {"1 2 3", 0, 0, 0, 0, 0, 0},
        {"", 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        coretest::writeFile(dir / "stat", c.text);
        StorageStatsInfo s;
        ASSERT_EQ(s.read(dir / "stat"), 0);
        EXPECT_EQ(s.readIos, c.readIos) << c.text;
        EXPECT_EQ(s.readSectors, c.readSectors) << c.text;
        EXPECT_EQ(s.writeSectors, c.writeSectors) << c.text;
        EXPECT_EQ(s.discardSectors, c.discardSectors) << c.text;
        EXPECT_EQ(s.flushIos, c.flushIos) << c.text;
        EXPECT_EQ(s.inFlight, c.inFlight) << c.text;
    }
    StorageStatsInfo kept;
    kept.readSectors = 9;
    EXPECT_EQ(kept.read(dir / "none"), -1);
    EXPECT_EQ(kept.readSectors, 9u);

    StorageStatsInfo a, b;
    a.readSectors = b.readSectors = 5;
    EXPECT_TRUE(a == b);
    b.inFlight = 1;
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(b == a);

    EXPECT_EQ(StorageStats("/dev/sdb").statPath(), "/sys/block/sdb/stat");
    StorageStats none("sdb");
    bool changed = true;
    EXPECT_EQ(none.update(changed), -1);
    EXPECT_FALSE(changed);
}

}  // namespace
