// The main window's geometry on screens the test sets: zoom, the limits
// that follow it, the size and position kept between runs.
#include <gtest/gtest.h>

#include <QAction>

#include <cmath>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include "OrvaneEditorWindow.h"
#include "RigDraw.h"
#include "main_window_fixture.h"

namespace {

using ORVANE::OrvaneClientWindow;

// Starts each case at 100 % with neutral settings on screens of its own, and puts the shared
// settings and screens back afterwards. Cases change the window through its menu or its methods
// and call settle() before measuring, because the resize is delayed.
class GeometryTest : public editortest::EditorGUITest {
protected:
    void SetUp() override {
        ORVANE::OrvaneEditorSetting* setting = ORVANE::OrvaneEditorSetting::getInstance();
        // Taken before the fields are reset below; TearDown writes these values back.
        saved = *setting;
        setting->m_Scale = 0;
        setting->m_Maximized = false;
        setting->m_Size = QSize(0, 0);
        // Installed before the base SetUp, so the window it provides meets the test's screens from
        // the start.
        ORVANE::setEditorScreens(&screens);
        editortest::EditorGUITest::SetUp();
        window = gui->window();
        window->setGeometry(40, 30, 1280, 782 + bar());
        settle();
    }
    void TearDown() override {
        // The base goes first, while the case's screens are still installed. They are a member of
        // this fixture, so the pointer must move to the program-wide screens before the fixture is
        // destroyed.
        editortest::EditorGUITest::TearDown();
        ORVANE::setEditorScreens(&editortest::kUnattendedPrompts->screens);
        ORVANE::OrvaneEditorSetting* setting = ORVANE::OrvaneEditorSetting::getInstance();
        setting->m_Scale = saved.m_Scale;
        setting->m_Maximized = saved.m_Maximized;
        setting->m_Size = saved.m_Size;
        setting->m_Pos = saved.m_Pos;
    }
    // The menu bar adds to the window's height but is not zoomed, so expected heights are this
    // plus the zoomed surface.
    int bar() const { return window->menuWidget()->height(); }
    // The delayed resize (and a maximize after it) has run, and what it
    // posted is delivered.
    void settle() {
        EXPECT_TRUE(rig::pumpUntil([&] { return !window->isResizePending(); }, 10000));
        rig::pumpPosted();
    }
    // Looks for the submenu of the window menu, which must exist; with several, the last would be
    // taken. The index is also the scale value: 0 is 100 %, 1 is 150 %, 2 is 200 %.
    QAction* zoom(int index) {
        QMenu* menu = nullptr;
        for (QAction* a : window->windowMenu()->actions())
            if (a->menu() != nullptr) menu = a->menu();
        return menu->actions().at(index);
    }

    // Holds just the four fields the cases change, so restoring them leaves the rest of the shared
    // settings alone.
    struct Saved {
        unsigned int m_Scale;
        bool m_Maximized;
        QSize m_Size;
        QPoint m_Pos;
        Saved& operator=(const ORVANE::OrvaneEditorSetting& s) {
            m_Scale = s.m_Scale;
            m_Maximized = s.m_Maximized;
            m_Size = s.m_Size;
            m_Pos = s.m_Pos;
            return *this;
        }
    } saved{};
    editortest::FakeScreens screens;
    OrvaneClientWindow* window = nullptr;
};

TEST_F(GeometryTest, ZoomSetsLimitsThatFollowTheScreen) {
    struct Case {
        int zoom;
        QSize screen;
        QSize minimum;
        QSize maximum;  // empty: fixed at its size
        QSize size;
    };
    // At 150 % the minimum is 1280 x 1.5 = 1920 by 782 x 1.5 = 1173, and the maximum height is 850
    // x 1.5 = 1275, each height plus the unzoomed bar. The maximum width is the screen's 2560 in
    // the rows that have one.
    const int b = bar();
    // A zoom larger than the screen holds the window to the screen.
    const Case cases[] = {
        {1, QSize(2560, 2000), QSize(1920, b + 1173), QSize(2560, b + 1275), QSize(1920, b + 1173)},
        {2, QSize(2560, 2000), QSize(2560, b + 1564), QSize(2560, b + 1700), QSize(2560, b + 1564)},
        {0, QSize(2560, 2000), QSize(1280, b + 782), QSize(2560, b + 850), QSize(1280, b + 782)},
        {1, QSize(1680, 2000), QSize(), QSize(), QSize(1680, b + 1173)},
        {2, QSize(1920, 1200), QSize(), QSize(), QSize(1920, 1200)},
    };
    // The frame the platform puts round the window, which must stay on the
    // screen too.
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    // The order of the rows matters: choosing the zoom already in force does nothing, so the first
    // row is not 0 and no row repeats the zoom before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.zoom) + " on " + std::to_string(c.screen.width()) + "x" +
                     std::to_string(c.screen.height()));
        screens.areas = {QRect(QPoint(0, 0), c.screen)};
        // Lifts the limits of the previous row, so that what is measured below comes from this
        // row's zoom alone.
        window->setMinimumSize(0, 0);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        zoom(c.zoom)->trigger();
        settle();
        EXPECT_EQ(window->zoomFactor(), OrvaneClientWindow::scaleFactor(c.zoom));
        EXPECT_EQ(ORVANE::OrvaneEditorSetting::getInstance()->m_Scale, (unsigned)c.zoom);
        // A fixed window also has to leave room for its frame: with a frame 4 pixels wide in all,
        // 1680 becomes 1676.
        EXPECT_EQ(window->size(), c.maximum.isEmpty() ? c.size.boundedTo(c.screen - frame) : c.size);
        if (c.maximum.isEmpty()) {
            EXPECT_EQ(window->minimumSize(), window->size());
            EXPECT_EQ(window->maximumSize(), window->size());
            EXPECT_TRUE(QRect(QPoint(0, 0), c.screen).contains(window->frameGeometry())) << "on its screen";
        } else {
            EXPECT_EQ(window->minimumSize(), c.minimum);
            EXPECT_EQ(window->maximumSize(), c.maximum);
            EXPECT_TRUE(window->maximizeAction()->isEnabled());
        }
        // The surface keeps its design size, drawn larger.
        EXPECT_EQ(window->editorWindow()->size(), QSize(1280, 782));
    }
    // Judged on the last row, 200 % on 1920 x 1200, where the window was fixed.
    EXPECT_FALSE(window->maximizeAction()->isEnabled()) << "the window does not fit that screen";
}

TEST_F(GeometryTest, TheZoomInForceChangesAndStoresNothing) {
    // Written past the window, which stays at 100 %. Had choosing 100 % stored anything, this 2
    // would have become 0.
    ORVANE::OrvaneEditorSetting::getInstance()->m_Scale = 2;
    const QSize minimum = window->minimumSize();
    zoom(0)->trigger();
    settle();
    EXPECT_EQ(ORVANE::OrvaneEditorSetting::getInstance()->m_Scale, 2u);
    EXPECT_EQ(window->minimumSize(), minimum);
    // The refusal goes by the window's own zoom, not by the setting: 100 % is refused and 200 %
    // accepted although the setting already says 2.
    EXPECT_EQ(window->changeWindowScale(ORVANE::WINDOW_SCALE_100), (kerr_t)0x80000000);
    EXPECT_EQ(window->changeWindowScale(ORVANE::WINDOW_SCALE_200), 0);
    EXPECT_EQ(window->zoomFactor(), 2.0f);
}

TEST_F(GeometryTest, StoredScaleAndSizeComeBackAndAnUnknownScaleIsIgnored) {
    ORVANE::OrvaneEditorSetting* setting = ORVANE::OrvaneEditorSetting::getInstance();
    struct Case {
        unsigned int scale;
        float zoom;
    };
    // The unknown 3 comes first, while the window is still at 100 %, so 1.0 afterwards means the
    // zoom was left as it was.
    for (const Case& c : {Case{3, 1.0f}, Case{2, 2.0f}, Case{0, 1.0f}, Case{1, 1.5f}}) {
        setting->m_Scale = c.scale;
        setting->m_Size = QSize(1300, 800);
        ASSERT_EQ(window->restorePreGeometory(), 0);
        EXPECT_EQ(window->zoomFactor(), c.zoom) << c.scale;
    }
}

TEST_F(GeometryTest, StoringKeepsTheNormalSizeUnzoomedAndRounded) {
    zoom(1)->trigger();
    settle();
    // The limits of the 150 % zoom are lifted so that the odd size below is taken exactly.
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window->setGeometry(60, 70, 1921, bar() + 1174);
    // A settings file of the case's own: it loads what is there first.
    const QTemporaryDir own;
    ASSERT_TRUE(own.isValid());
    ORVANE::OrvaneEditorSetting setting(own.filePath("geometry.ini"), own.path(), own.path());
    ASSERT_EQ(window->storeGeometory(setting), 0);
    // 1921 / 1.5 = 1280.67.
    EXPECT_EQ(setting.m_Size, QSize(1281, static_cast<int>(std::lround((bar() + 1174) / 1.5))));
    EXPECT_EQ(setting.m_Pos, window->pos());

    // Taken before maximizing, because the stored size and position must still be those of the
    // normal window.
    const QRect normal = window->geometry();
    window->showMaximized();
    ASSERT_TRUE(rig::pumpUntil([&] { return window->isMaximized(); }, 5000));
    // The window itself notes this in the shared settings; the store into the case's own object
    // comes only afterwards.
    EXPECT_TRUE(ORVANE::OrvaneEditorSetting::getInstance()->m_Maximized);
    ASSERT_EQ(window->storeGeometory(setting), 0);
    EXPECT_EQ(setting.m_Size, QSize(1281, static_cast<int>(std::lround((bar() + 1174) / 1.5))));
    // The stored position is that of the frame, while geometry() starts inside it. Side and bottom
    // borders are taken as equal, so the top part is the height difference less one border: with
    // border 4 and difference 30 it is 26, and y 70 becomes 44.
    const int border = (window->frameGeometry().width() - window->width()) / 2;
    EXPECT_EQ(setting.m_Pos, QPoint(normal.x() - border, normal.y() + border - (window->frameGeometry().height() -
                                                                                 window->height())));
    window->showNormal();
}

TEST_F(GeometryTest, PicturesAtEachZoom) {
    for (int z : {0, 1}) {
        zoom(z)->trigger();
        settle();
        const QImage picture = rig::grabWidget(*window, rig::outputDir(), z == 0 ? "main_window_100" : "main_window_150");
        const float f = OrvaneClientWindow::scaleFactor(z);
        // 1280 x 850 does not come into it: the picture holds the surface at its zoomed design
        // size, 1920 by 1173 at 150 %, plus the bar.
        EXPECT_EQ(picture.size(), QSize((int)(1280 * f), bar() + (int)(782 * f)));
        // The console screen at 122 of the surface, under the menu bar.
        EXPECT_EQ(window->getConsoleWidget()->geometry(), QRect(122, 0, 800, 480));
    }
}

}  // namespace
