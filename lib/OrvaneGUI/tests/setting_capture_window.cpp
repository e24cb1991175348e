// The about page's capture run on a real window server (run on an X server
// of its own): with the USB memory in, the first screen of the list (the page
// itself) is stored as "Capture/000_View_SettingAbout.png", the run closes
// it and opens the next.
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include "setting_fixture.h"

namespace {

using namespace settingtest;

TEST_F(SettingTest, TheRunStoresTheFocusedScreenAndOpensTheNext) {
    QTemporaryDir storage;
    ASSERT_TRUE(storage.isValid());
    ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
    const std::string previous = info->storagePath();
    info->test_SetStoragePath(storage.path().toStdString());
    console->window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&console->window(), 5000));
    console->window().windowHandle()->requestActivate();
    ASSERT_TRUE(rig::pumpUntil([&] { return QGuiApplication::focusWindow() == console->window().windowHandle(); }, 5000));

    write("/Status/USBStorage:0/ConnectStatus:0", KVariant(2u));
    ASSERT_EQ(setBridgeDebugState(1), 0);
    View_SettingAbout* page = openAbout();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitForDebugState(1));
    PAButton* capture = page->findChild<PAButton*>(QStringLiteral("CaptureButton"));
    ASSERT_NE(capture, nullptr);
    ASSERT_TRUE(capture->isVisible());
    (void)takeRequests();
    click(capture);
    EXPECT_TRUE(page->isCaptureRunning());
    const QString file = storage.filePath(QStringLiteral("Capture/000_View_SettingAbout.png"));
    // On a busy machine one pass of the event loop can take the run past
    // entry 1 already (the screens it cannot open are skipped at once).
    ASSERT_TRUE(rig::pumpUntil([&] { return QFileInfo::exists(file) && page->captureIndex() >= 1; }, 25000))
        << "step " << page->captureIndex() << (page->isCaptureRunning() ? ", running" : ", stopped")
        << (QGuiApplication::focusWindow() != nullptr ? ", a window has the focus" : ", no window has the focus")
        << (QFileInfo::exists(file) ? ", the picture is stored" : ", no picture");
    const QImage shot(file, "PNG");
    EXPECT_FALSE(shot.isNull());
    EXPECT_GE(shot.width(), 800);
    settle();
    const QStringList requests = takeRequests();
    EXPECT_TRUE(requests.contains(QStringLiteral("open:View_SettingAbout"))) << "entry 0: the page itself";
    EXPECT_TRUE(requests.contains(QStringLiteral("close:LayerService/View_SettingAbout")))
        << requests.join(' ').toStdString();
    EXPECT_TRUE(requests.contains(QStringLiteral("open:View_Overview"))) << "entry 1";
    EXPECT_TRUE(page->isCaptureRunning()) << "closing the page does not end the run";
    page->findChild<QTimer*>()->stop();
    info->test_SetStoragePath(previous);
}

}  // namespace
