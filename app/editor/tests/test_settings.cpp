// "RV8Editor.ini": what a file loads, what store writes back.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneEditorSetting.h"

namespace {

// Checks how the editor's settings object reads an ini file and writes it back. Each case prepares
// a file in a temporary folder, or leaves it missing, opens a new settings object on it, and
// compares the fields with the text in the file. The storage and documents folders exist, so they
// can serve as fallbacks. The product type is shared by the whole process, so it is saved before
// each case and restored after it.
class EditorSettingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_Dir.isValid());
        ASSERT_TRUE(QDir(m_Dir.path()).mkdir("storage"));
        ASSERT_TRUE(QDir(m_Dir.path()).mkdir("docs"));
        m_Type = ORVANE::OrvaneProductInfo::getInstance()->productType();
    }
    void TearDown() override { (void)ORVANE::OrvaneProductInfo::getInstance()->setProductType(m_Type, false); }

    // Qt caches a settings file per path and may miss a rewrite of the same
    // size within a second: each case gets its own file.
    QString file() const { return m_Dir.filePath(m_Name); }
    QString storage() const { return m_Dir.filePath("storage"); }
    QString docs() const { return m_Dir.filePath("docs"); }
    // The file is closed when f goes out of scope, so the bytes are on disk before a following
    // open() reads them.
    void write(const QByteArray& bytes) {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Each call builds a new object that reads the file afresh. The storage folder is a parameter
    // so that a case can pass one that does not exist.
    std::unique_ptr<ORVANE::OrvaneEditorSetting> open(const QString& storageFolder) {
        return std::unique_ptr<ORVANE::OrvaneEditorSetting>(
            new ORVANE::OrvaneEditorSetting(file(), storageFolder, docs()));
    }

    QTemporaryDir m_Dir;
    QString m_Name = "RV8Editor.ini";
    ORVANE::ProductType m_Type = ORVANE::PRODUCT_NONE;
};

TEST_F(EditorSettingTest, ConsoleTypeTextsAreExact) {
    struct Case {
        const char* text;
        int type;
    };
    // Only the two exact texts give a type. Lower case, a trailing space, the empty text and the
    // number itself all give 0. The space is quoted because QSettings trims it from an unquoted
    // value.
    const Case cases[] = {{"RV8S", 5}, {"RV8", 6}, {"rv8", 0}, {"\"RV8S \"", 0}, {"", 0}, {"5", 0}};
    for (const Case& c : cases) {
        // The row's index in the table goes into the name, giving "RV8Editor-0.ini" to
        // "RV8Editor-5.ini", one file per row.
        m_Name = QString("RV8Editor-%1.ini").arg(&c - cases);
        write(QByteArray("[MixerType]\ntype=") + c.text + "\n");
        EXPECT_EQ(open(storage())->m_MixerType, c.type) << c.text;
    }
}

TEST_F(EditorSettingTest, MissingFileGivesTheDefaults) {
    auto s = open(storage());
    EXPECT_EQ(s->m_MixerType, 0);
    EXPECT_FALSE(s->m_Maximized);
    EXPECT_EQ(s->m_Scale, 0u);
    EXPECT_EQ(s->m_Size, QSize(0, 0));
    EXPECT_EQ(s->m_Pos, QPoint(0, 0));
    EXPECT_EQ(s->m_LastDirectIPAddress, QString("0.0.0.0"));
    EXPECT_EQ(s->m_OpenProjectPathName, storage());
    EXPECT_EQ(s->m_OpenLogPathName, storage());
    EXPECT_EQ(s->m_ManagerLibraryPathName, docs());
    EXPECT_EQ(s->m_ManagerScenePathName, docs());
    EXPECT_TRUE(s->m_ChNamesGeometry.isEmpty());
    // Without a documents folder the file manager opens at the home folder,
    // not at the level of the volumes (the empty path).
    m_Name = "RV8Editor-nodocs.ini";
    // Built directly because open() always passes the existing documents folder.
    const ORVANE::OrvaneEditorSetting noDocs(file(), storage(), m_Dir.filePath("no-docs"));
    EXPECT_EQ(noDocs.m_ManagerLibraryPathName, QDir::homePath());
    EXPECT_EQ(noDocs.m_ManagerScenePathName, QDir::homePath());
}

TEST_F(EditorSettingTest, DeletedFoldersFallBack) {
    const QString kept = m_Dir.filePath("kept");
    ASSERT_TRUE(QDir(m_Dir.path()).mkdir("kept"));
    // "deleted" is never created, so project and ManagerLibrary name a missing folder and fall
    // back, each to its own default, while log names an existing folder and is kept.
    write(("[Path]\nproject=" + m_Dir.filePath("deleted") + "\nlog=" + kept + "\nManagerLibrary=" +
           m_Dir.filePath("deleted") + "\nManagerScene=\n")
              .toUtf8());
    auto s = open(storage());
    EXPECT_EQ(s->m_OpenProjectPathName, storage());
    EXPECT_EQ(s->m_OpenLogPathName, kept);
    EXPECT_EQ(s->m_ManagerLibraryPathName, docs());
    // Empty names the current folder and stays.
    EXPECT_EQ(s->m_ManagerScenePathName, QString());
    // Without a storage folder the fallback is the empty text.
    EXPECT_EQ(open(m_Dir.filePath("no-storage"))->m_OpenProjectPathName, QString());
}

TEST_F(EditorSettingTest, StoreWritesTheTypeInForceAndEveryField) {
    write("[MixerType]\ntype=RV8\n[Network]\nLastDirectIPAddress=10.0.0.9\n");
    // The file says RV8 while RV8S is in force. The load gives 6, from the file, but store()
    // writes "RV8S", so reading back gives 5.
    ASSERT_EQ(ORVANE::OrvaneProductInfo::getInstance()->setProductType(ORVANE::PRODUCT_RV8S, false), 0);
    {
        auto s = open(storage());
        EXPECT_EQ(s->m_MixerType, 6);
        EXPECT_EQ(s->m_LastDirectIPAddress, QString("10.0.0.9"));
        s->m_Maximized = true;
        s->m_Scale = 2;
        s->m_Size = QSize(1280, 782);
        s->m_Pos = QPoint(12, 34);
        // The length is given because the data contains a zero byte; without it the array would
        // end after two bytes.
        s->m_ChNamesGeometry = QByteArray("\x01\x02\x00\x03", 4);
        s->m_ChNamesScreenCount = 2;
        s->m_ChNamesScreenNum = 1;
        // Set only to show that it is not stored: no key may carry its name, and the object opened
        // afterwards reads false.
        s->m_DirectIPMode = true;
        ASSERT_EQ(s->setOpenLogPathName(docs()), 0);
        ASSERT_EQ(s->store(), 0);
    }
    // Reads the file without the settings class, so a mistake made alike in loading and storing
    // cannot hide.
    QSettings raw(file(), QSettings::IniFormat);
    EXPECT_EQ(raw.value("MixerType/type").toString(), QString("RV8S"));
    for (const QString& key : raw.allKeys()) EXPECT_FALSE(key.contains("DirectIPMode", Qt::CaseInsensitive)) << key.toStdString();
    // The full list of groups, so a group added to or dropped from the file fails here.
    EXPECT_EQ(raw.childGroups(), QStringList({"ChNames", "MainWindow", "MixerType", "Network", "Path"}));

    auto again = open(storage());
    EXPECT_EQ(again->m_MixerType, 5);
    EXPECT_TRUE(again->m_Maximized);
    EXPECT_EQ(again->m_Scale, 2u);
    EXPECT_EQ(again->m_Size, QSize(1280, 782));
    EXPECT_EQ(again->m_Pos, QPoint(12, 34));
    EXPECT_EQ(again->m_ChNamesGeometry, QByteArray("\x01\x02\x00\x03", 4));
    EXPECT_EQ(again->m_ChNamesScreenCount, 2);
    EXPECT_EQ(again->m_ChNamesScreenNum, 1);
    EXPECT_EQ(again->m_OpenLogPathName, docs());
    EXPECT_EQ(again->m_LastDirectIPAddress, QString("10.0.0.9"));
    EXPECT_FALSE(again->m_DirectIPMode);
}

TEST_F(EditorSettingTest, NoTypeInForceWritesTheEmptyText) {
    ASSERT_EQ(ORVANE::OrvaneProductInfo::getInstance()->setProductType(ORVANE::PRODUCT_NONE, false), 0);
    open(storage())->store();
    // The default "x" separates a missing key from one stored as empty text: only a key that was
    // really written gives the empty result.
    EXPECT_EQ(QSettings(file(), QSettings::IniFormat).value("MixerType/type", "x").toString(), QString());
}

}  // namespace
