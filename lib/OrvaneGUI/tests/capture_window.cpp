// The capture sequence's grab of the focused window, on a real window
// server (run on an X server of its own): the numbered file in "/Capture/" holds the
// window's pixels.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "RigApp.h"

namespace {

// Paints two flat colours so that one pixel is enough to tell each area: (400, 300) lies in the
// large fill and (50, 50) in the 100 by 100 corner.
class Filled : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(200, 60, 20));
        // Has to come second: the first fill covers this corner too, and the later one wins.
        p.fillRect(QRect(0, 0, 100, 100), QColor(20, 200, 60));
    }
};

}  // namespace

TEST(CaptureWindow, TheFocusedWindowIsSavedUnderItsStepAndViewName) {
    (void)rig::app();
    QTemporaryDir storage;
    ASSERT_TRUE(storage.isValid());
    ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
    // The product info is one shared instance, so its path is kept here for the last line to put
    // back.
    const std::string previous = info->storagePath();
    info->test_SetStoragePath(storage.path().toStdString());

    Filled window;
    window.resize(800, 480);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 5000));
    // Being exposed does not mean having the focus, and the capture takes the focused window, so
    // the test waits until that is this one.
    window.windowHandle()->requestActivate();
    ASSERT_TRUE(rig::pumpUntil([&] { return QGuiApplication::focusWindow() == window.windowHandle(); }, 5000));
    // The server shows what was painted in its own time.
    ASSERT_TRUE(rig::pumpUntil([&] {
        const QImage shot = window.screen()->grabWindow(window.winId()).toImage();
        // The size is tested first, so that neither pixel is looked up outside a smaller picture.
        return shot.width() >= 800 && shot.height() >= 480 && shot.pixelColor(400, 300) == QColor(200, 60, 20) &&
               shot.pixelColor(50, 50) == QColor(20, 200, 60);
    }, 10000));

    struct Case {
        unsigned int index;
        const char* view;
        const char* file;
    } cases[] = {{5, "View_SelChEQ", "005_View_SelChEQ.png"},
                 {123, "View_SettingAbout", "123_View_SettingAbout.png"},
                 {1000, "View_Overview", "1000_View_Overview.png"}};
    // The index is padded to at least three digits and never cut: 5 gives "005", 123 stays, 1000
    // keeps all four.
    for (const Case& c : cases) {
        ASSERT_EQ(ORVANE::captureCurrentScreenToTestFolder(c.index, QLatin1String(c.view), true), 0) << c.file;
        const QImage saved(storage.filePath(QStringLiteral("Capture/") + QLatin1String(c.file)), "PNG");
        ASSERT_EQ(saved.size(), QSize(800, 480)) << c.file;
        EXPECT_EQ(saved.pixelColor(400, 300), QColor(200, 60, 20)) << c.file;
        EXPECT_EQ(saved.pixelColor(50, 50), QColor(20, 200, 60)) << c.file;
    }
    // Again under the same name: replaced, still one picture.
    const QString again = storage.filePath(QStringLiteral("Capture/005_View_SelChEQ.png"));
    const qint64 size = QFileInfo(again).size();
    ASSERT_EQ(ORVANE::captureCurrentScreenToTestFolder(5, QStringLiteral("View_SelChEQ"), true), 0);
    EXPECT_EQ(QFileInfo(again).size(), size);
    // Three cases left three files, so the repeated step 5 added none.
    EXPECT_EQ(QDir(storage.filePath("Capture")).entryList(QDir::Files).size(), 3);
    info->test_SetStoragePath(previous);
}
