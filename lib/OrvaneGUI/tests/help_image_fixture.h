// The firmware update and load-image dialogs and the two help pages inside
// the console GUI root, over a scratch installation: the build's Resources
// linked entry by entry beside a settings file whose user data folder is a
// temporary one, and help pages drawn by the test in Resources/Help. The
// thread root carries the system information, so that a run mode the
// dialog hands back reaches the root.
#ifndef ORVANEGUI_TESTS_HELP_IMAGE_FIXTURE_H
#define ORVANEGUI_TESTS_HELP_IMAGE_FIXTURE_H

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "OrvaneGUI/Confirm/View_ConfirmLoadImage.h"
#include "OrvaneGUI/Confirm/View_ConfirmUpdateFirmware.h"
#include "OrvaneGUI/Help/HelpViews.h"
#include "OrvaneGUI/Help/View_HelpLanguage.h"
#include "OrvaneGUI/Help/View_HelpTutorial.h"
#include "confirm_fixture.h"

namespace helptest {

class HelpImageTest : public confirmtest::ConfirmTest {
protected:
    bool withSystemInfo() const override { return true; }

    void SetUp() override {
        ASSERT_TRUE(m_Scratch.isValid());
        const QString real = QString::fromStdString(ORVANE::OrvaneProductInfo::resourcesRelativePath(""));
        QDir scratch(m_Scratch.path());
        ASSERT_TRUE(scratch.mkpath(QStringLiteral("bin")));
        ASSERT_TRUE(scratch.mkpath(QStringLiteral("Resources/Help")));
        ASSERT_TRUE(scratch.mkpath(QStringLiteral("user")));
        for (const QString& entry : QDir(real).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            if (entry != QLatin1String("SystemSetting.ini") && entry != QLatin1String("Help"))
                ASSERT_TRUE(QFile::link(real + "/" + entry, scratch.filePath("Resources/" + entry))) << qPrintable(entry);
        QFile ini(scratch.filePath(QStringLiteral("Resources/SystemSetting.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(("[ProductInfo]\nApplicationType = EDITOR\n[Setting]\nUserDataPath = " + userData() +
                   "\nStoragePath = " + scratch.filePath(QStringLiteral("storage")) + "\n")
                      .toUtf8());
        ini.close();
        ORVANE::OrvaneProductInfo::test_SetExecutableDir(qPrintable(scratch.filePath(QStringLiteral("bin"))));
        reloadSettings();
        ConfirmTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(system->start(TMS::AbstractMessage::getNullDataMap()), 0);
        struct Registration {
            const char* layer;
            const char* name;
        } rows[] = {{"LayerDiagUpper", "View_ConfirmUpdateFirmware"}, {"LayerConfirmation", "View_ConfirmLoadImage"}};
        for (const Registration& r : rows) {
            holders.emplace_back(ORVANE::createConfirmationHolder(nullptr, r.layer, r.name, keepDialogs()));
            ASSERT_NE(holders.back(), nullptr) << r.name;
            ASSERT_EQ(root->addViewHolder(*holders.back()), 0) << r.name;
        }
        for (const char* name : {"View_HelpTutorial", "View_HelpLanguage"}) {
            holders.emplace_back(ORVANE::createHelpHolder(nullptr, "LayerHelp", name, true));
            ASSERT_NE(holders.back(), nullptr) << name;
            ASSERT_EQ(root->addViewHolder(*holders.back()), 0) << name;
        }
        startupHelp = &console->addView("View_ConfrimStartupHelp", "LayerConfirmation", true);
        rig::pumpPosted();
        console->recorder().requests.clear();
    }

    void TearDown() override {
        (void)root->closeView("LayerHelp", QString());
        ConfirmTest::TearDown();
        ORVANE::OrvaneProductInfo::test_SetExecutableDir(nullptr);
        reloadSettings();
    }

    virtual bool keepDialogs() const { return false; }

    static void reloadSettings() {
        ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
        (void)info->finalize();
        ASSERT_EQ(info->initialize(), 0);
        info->test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
    }

    QString userData() const { return QDir(m_Scratch.path()).filePath(QStringLiteral("user")); }
    QString lockScreen() const { return userData() + QStringLiteral("/LockScreen.png"); }
    QString helpFolder(const char* language) const {
        return QDir(m_Scratch.path()).filePath(QStringLiteral("Resources/Help/") + QLatin1String(language));
    }
    // A page picture of the help window's size in its own colour.
    void addHelpPage(const char* language, const char* name, QColor colour = QColor("#3060a0")) {
        ASSERT_TRUE(QDir().mkpath(helpFolder(language)));
        const QString path = helpFolder(language) + "/" + QLatin1String(name);
        if (!path.endsWith(QLatin1String(".png"))) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("not a page");
            return;
        }
        QImage page(750, 448, QImage::Format_RGB32);
        page.fill(colour);
        ASSERT_TRUE(page.save(path, "PNG"));
    }
    // A picture elsewhere in the scratch folder.
    QString picture(int w, int h, const QColor& colour, const char* name = nullptr) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = QDir(m_Scratch.path())
                                 .filePath(name ? QString::fromLatin1(name) : QStringLiteral("pic_%1x%2.png").arg(w).arg(h));
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    QString scratchPath(const char* name) const { return QDir(m_Scratch.path()).filePath(QLatin1String(name)); }

    void setLanguage(const char* language) {
        ModelFramework::TempModelData d;
        ModelFramework::IModelData* raw = nullptr;
        static const char kAddress[] = "/StaticSetup/Preference:0/Help:0/Language:0";
        ASSERT_GE(root->modelDataCollection()->getModelData(raw, kAddress, sizeof kAddress), 0);
        ASSERT_GE(d.initialize(raw), 0);
        ASSERT_GE(d.setValue(KVariant(language, 24), 0), 0);
    }
    std::string language() {
        ModelFramework::TempModelData d;
        ModelFramework::IModelData* raw = nullptr;
        static const char kAddress[] = "/StaticSetup/Preference:0/Help:0/Language:0";
        if (root->modelDataCollection()->getModelData(raw, kAddress, sizeof kAddress) < 0) return "-";
        (void)d.initialize(raw);
        const KVariant v = d.value();
        return v.toString() ? v.toString() : "";
    }
    // Stages a run mode in device control and waits until the root has it.
    void publishRunMode(unsigned int mode) {
        deviceControl->runInThread([&] {
            EXPECT_EQ(deviceControl->setSysParam("RunMode", 0, KVariant(mode)), 0);
            EXPECT_EQ(deviceControl->flushSysParam(), 0);
        });
        ASSERT_TRUE(rig::pumpUntil([&] { return root->runMode() == mode; }, 10000));
    }
    void setStorage(unsigned int status) {
        writeFromDeviceControl("Status", "USBStorage/ConnectStatus", KVariant(status));
        settle();
    }
    // The posted opens, closes and refreshes since the last take, leaving
    // out the dialogs' own, the root's notices and refreshes of every view,
    // and the context-menu closes of every page.
    QStringList takePosted() {
        rig::pumpPosted();
        QStringList out;
        for (const QString& r : console->recorder().requests)
            if (!r.startsWith(QLatin1String("notify:")) && !r.contains(QLatin1String("View_Confirm")) &&
                r != QLatin1String("refresh:<null>") && r != QLatin1String("close:LayerContextMenu/"))
                out << r;
        console->recorder().requests.clear();
        return out;
    }
    template <class V>
    V* page(const char* name) const {
        UIWidgets::ViewHolder* h = holderOf(name);
        return h ? qobject_cast<V*>(h->instance()) : nullptr;
    }

    // The window's screen area as the console shows it, kept as <name>.png.
    QImage grabScreen(const char* name) {
        const QImage shot = console->window().grab(QRect(0, 0, 800, 480)).toImage();
        (void)QDir().mkpath(rig::outputDir());
        EXPECT_TRUE(shot.save(QDir(rig::outputDir()).filePath(QLatin1String(name) + ".png")));
        return shot;
    }
    // Waits until the dialog's buttons take presses again.
    static bool buttonsBack(ORVANE::View_AbstractConfirmation& d) {
        return rig::pumpUntil(
            [&] {
                for (UIWidgets::PAButton* b : {d.okButton(), d.closeButton(), d.cancelButton()})
                    if (b && !b->isEnabled()) return false;
                return true;
            },
            5000);
    }

    rig::HookHolder* startupHelp = nullptr;

private:
    QTemporaryDir m_Scratch;
};

}  // namespace helptest

#endif
