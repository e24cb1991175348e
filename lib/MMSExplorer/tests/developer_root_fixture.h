// The console GUI root with the editor's developer-window factory installed
// and a fixture "SystemSetting.ini" whose [Setting] lines the test gives
// (the switches "UseMMSExplorer" and "UseZiraZuzIzev"), in a scratch folder
// that is the current directory and HOME; the root initialised, the store's
// status set through device control.
#ifndef MMSEXPLORER_TESTS_DEVELOPER_ROOT_FIXTURE_H
#define MMSEXPLORER_TESTS_DEVELOPER_ROOT_FIXTURE_H

#include <string>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "MMSExplorer/tests/scratch_folder.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneDeveloperWindows.h"
#include "gui_root_fixture.h"

namespace explorertest {

class DeveloperRootTest : public guiroot::GUIRootTest {
protected:
    // The [Setting] lines of "SystemSetting.ini".
    virtual std::string settingLines() const = 0;
    // Runs once the product information is read, before the root exists.
    virtual void beforeRoot() {}
    virtual void afterRoot() {}
    bool withSystemInfo() const override { return true; }

    void SetUp() override {
        ASSERT_TRUE(m_Dir.enter());
        QStandardPaths::setTestModeEnabled(true);
        // The product information reads "Resources/SystemSetting.ini" beside
        // the program's folder.
        ASSERT_TRUE(QDir().mkpath(m_Dir.filePath("bin")));
        ASSERT_TRUE(QDir().mkpath(m_Dir.filePath("Resources")));
        QFile ini(m_Dir.filePath("Resources/SystemSetting.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        const std::string text = "[ProductInfo]\nApplicationType = editor\n[Setting]\n" + settingLines();
        ASSERT_EQ(ini.write(text.data(), (qint64)text.size()), (qint64)text.size());
        ini.close();
        ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
        (void)info->finalize();
        ORVANE::OrvaneProductInfo::test_SetExecutableDir(m_Dir.filePath("bin").toUtf8().constData());
        ASSERT_EQ(info->initialize(), 0);
        ORVANE::OrvaneDeveloperWindowFactory::install();
        beforeRoot();

        GUIRootTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(system->start(TMS::AbstractMessage::getNullDataMap()), 0);
        ASSERT_EQ(root->initialize(*system, nullptr), 0);
    }

    void TearDown() override {
        GUIRootTest::TearDown();
        afterRoot();
        ORVANE::OrvaneDeveloperWindowFactory::install(false);
        ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
        (void)info->finalize();
        ORVANE::OrvaneProductInfo::test_SetExecutableDir(nullptr);
        (void)info->initialize();
        ASSERT_TRUE(m_Dir.leave());
    }

    // The store's status through device control, and the root's answer.
    void storeStatus(unsigned int state) {
        const int before = root->systemInfoChanges.load();
        deviceControl->runInThread([&] {
            EXPECT_EQ(deviceControl->setSysParam("MMSState", 0, KVariant(state)), 0);
            EXPECT_EQ(deviceControl->flushSysParam(), 0);
        });
        // A change of other system information may come first: the root
        // has answered once it holds this state.
        ASSERT_TRUE(rig::pumpUntil(
            [&] { return root->systemInfoChanges.load() > before && root->mmsState() == state; }, 10000));
        rig::pumpPosted();
    }

private:
    ScratchFolder m_Dir;
};

}  // namespace explorertest

#endif
