// The editor on a real X server: what the server shows after the user's
// operations, read back from its pixels. Skipped without one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <string>

#include "MMSFunc/mmsf_SceneList.h"
#include "OrvaneClientGUI.h"
#include "OrvaneClientWindow.h"
#include "OrvaneCore/OrvaneCopyBuffer.h"
#include "OrvaneCore/OrvaneSceneList.h"
#include "View_EditorChStrip.h"
#include "widget_EditorChStrip.h"
#include "widget_EditorChStripUnit.h"
#include "editor_surface_fixture.h"

namespace {

using ORVANE::OrvaneChInfo;
typedef OrvaneChInfo C;
using editortest::SurfaceTest;

const char kBank[] = "/ConsoleSetup/FaderBank:0/SelectedBank:0";

OrvaneChInfo ch(int category, int id) { return OrvaneChInfo(category, id, false); }

// Real key and pointer events of the X server this program draws on.
bool xdotool(const std::string& arguments) {
    return std::system(("xdotool " + arguments + " >/dev/null 2>&1").c_str()) == 0;
}
bool haveXdotool() { return std::system("command -v xdotool >/dev/null 2>&1") == 0; }

// A paste, a reset to defaults and a scene recall write a channel by
// imports, which tell no widget of their own: the strip must still show the
// new level on the X server's screen.
class SurfaceOnScreenTest : public SurfaceTest {
protected:
    // The strip's rectangle in the main window, through the zoomed view.
    QRect onWindow(QWidget* strip) const {
        QWidget* main = gui->window();
        QGraphicsView* view = qobject_cast<QGraphicsView*>(static_cast<QMainWindow*>(main)->centralWidget());
        if (view == nullptr) return QRect();
        const QPoint inSurface = strip->mapTo(strip->window(), QPoint(0, 0));
        const QPoint topLeft = view->mapTo(main, view->mapFromScene(QPointF(inSurface)));
        return QRect(topLeft, strip->size());
    }
    // What the server shows of a strip's level: its value box and the
    // fader's column left of the name (the knob, the meter, the track),
    // inside the selection frame.
    QImage levelOnScreen(ORVANE::Widget_EditorChStrip* strip) {
        QWidget* main = gui->window();
        QScreen* screen = main->windowHandle() != nullptr ? main->windowHandle()->screen() : nullptr;
        if (screen == nullptr) return QImage();
        const QRect r = onWindow(strip);
        const QImage all = screen->grabWindow(main->winId(), r.x(), r.y(), r.width(), r.height()).toImage();
        QImage out(24 + 42, 160, QImage::Format_RGB32);
        out.fill(Qt::black);
        QPainter p(&out);
        p.drawImage(QPoint(0, 0), all, QRect(4, 58, 24, 156));
        p.drawImage(QPoint(24, 0), all, QRect(4, 29, 42, 23));
        return out;
    }
};

TEST_F(SurfaceOnScreenTest, BulkWritesShowOnTheStripAtOnce) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs a real X server (scripts/tests/own-display)";
    const char kLevel1[] = "/Mixing/InputChannel:0/Fader:0/Level:0";
    const char kLevel4[] = "/Mixing/InputChannel:3/Fader:0/Level:0";
    const char kSelected[] = "/ConsoleSetup/Common:0/SelectedCH:0";
    QWidget* main = gui->window();
    ASSERT_NE(main, nullptr);
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main, 10000));
    write(kBank, 0);
    const QVector<ORVANE::Widget_EditorChStrip*>& strips = strip()->mainUnit().strips();
    ORVANE::Widget_EditorChStrip *two = strips[1], *three = strips[2], *four = strips[3];
    ASSERT_EQ(four->chInfo(), ch(C::CH_CAT_INPUT, 3));
    // Channel 1 at 0 dB and copied; channel 3 at 0 dB and channel 2 at its
    // default show what channel 4 must look like. The selected strip's
    // frame lies over its strip: channel 8 keeps it.
    write(kSelected, (int)ch(C::CH_CAT_INPUT, 7).toData());
    write(kLevel1, 0);
    write("/Mixing/InputChannel:2/Fader:0/Level:0", 0);
    ASSERT_EQ(ORVANE::OrvaneCopyBuffer::copyCH(ORVANE::OrvaneCopyBuffer::COPYTYPE_CH, ch(C::CH_CAT_INPUT, 0)), 0);
    ASSERT_TRUE(rig::pumpUntil([&] { return levelOnScreen(three) != levelOnScreen(two); }, 10000));
    // Each step starts from a level set by plain writes, which tell the
    // strip, and drawn.
    const int silent = read("/Mixing/InputChannel:1/Fader:0/Level:0");
    auto from = [&](int level, ORVANE::Widget_EditorChStrip* looksLike) {
        write(kLevel4, -1000);
        write(kLevel4, level);
        return rig::pumpUntil([&] { return levelOnScreen(four) == levelOnScreen(looksLike); }, 10000);
    };

    ASSERT_TRUE(from(silent, two));
    ASSERT_GE(ORVANE::OrvaneCopyBuffer::pasteCH(ch(C::CH_CAT_INPUT, 3)), 0);
    ASSERT_EQ(read(kLevel4), 0);
    EXPECT_TRUE(rig::pumpUntil([&] { return levelOnScreen(four) == levelOnScreen(three); }, 10000)) << "paste";

    ASSERT_TRUE(from(0, three));
    ASSERT_GE(ORVANE::OrvaneCopyBuffer::recallCHDefault(ORVANE::OrvaneCopyBuffer::COPYTYPE_CH, ch(C::CH_CAT_INPUT, 3)),
              0);
    ASSERT_EQ(read(kLevel4), silent);
    EXPECT_TRUE(rig::pumpUntil([&] { return levelOnScreen(four) == levelOnScreen(two); }, 10000)) << "default";

    // Stored at 0 dB, recalled at the default level.
    ASSERT_TRUE(from(0, three));
    MMSFUNC::ISceneList* bankA = ORVANE::OrvaneSceneListFacade().sceneList(0);
    ASSERT_NE(bankA, nullptr);
    ASSERT_GE(bankA->store("A01", "Intro", "", "", 0, 0, nullptr, nullptr), 0);
    ASSERT_TRUE(rig::pumpUntil([&] { return bankA->find("A01").isValid(); }, 10000));
    ASSERT_TRUE(from(silent, two));
    ASSERT_TRUE(rig::pumpUntil([&] { return bankA->recall(bankA->find("A01"), 0, nullptr, nullptr) >= 0; }, 10000));
    ASSERT_TRUE(rig::pumpUntil([&] { return read(kLevel4) == 0; }, 10000));
    EXPECT_TRUE(rig::pumpUntil([&] { return levelOnScreen(four) == levelOnScreen(three); }, 10000)) << "recall";
}

// Escape belongs to a menu or a dialog while one is open, as in any Qt
// program; only the editor's own window takes it for the HOME key.
class MenusAndDialogsTest : public SurfaceTest {
protected:
    void SetUp() override {
        SurfaceTest::SetUp();
        if (HasFatalFailure()) return;
        if (QGuiApplication::platformName() != QLatin1String("xcb") || !haveXdotool())
            GTEST_SKIP() << "needs a real X server (scripts/tests/own-display) and xdotool";
        window = gui->window();
        ASSERT_NE(window, nullptr);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window, 10000));
        ASSERT_TRUE(rig::pumpUntil([&] { return QGuiApplication::focusWindow() == window->windowHandle(); }, 10000));
        // The desktop's own dialogs, not the program's unattended answers.
        ORVANE::setEditorPrompts(nullptr);
    }
    void TearDown() override {
        ORVANE::setEditorPrompts(&editortest::kUnattendedPrompts->prompts);
        SurfaceTest::TearDown();
    }
    // A press and release of the pointer on a menu's title in the bar.
    bool clickTitle(QMenu* menu) {
        QMenuBar* bar = window->menuBar();
        const QPoint at = bar->mapToGlobal(bar->actionGeometry(menu->menuAction()).center());
        return xdotool("mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " click 1");
    }
    bool popupIs(QMenu* menu) {
        return rig::pumpUntil([&] { return QApplication::activePopupWidget() == menu; }, 5000);
    }
    ORVANE::OrvaneClientWindow* window = nullptr;
};

TEST_F(MenusAndDialogsTest, EscapeClosesAMenuAndTheNextClickOpensAnother) {
    QMenu* file = window->fileMenu();
    QMenu* setup = window->setupMenu();
    ASSERT_TRUE(file != nullptr && setup != nullptr);
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(clickTitle(file));
        ASSERT_TRUE(popupIs(file)) << round;
        ASSERT_TRUE(xdotool("key Escape"));
        EXPECT_TRUE(popupIs(nullptr)) << "Escape left the menu open, round " << round;
        ASSERT_TRUE(clickTitle(setup));
        EXPECT_TRUE(popupIs(setup)) << "the click after Escape was lost, round " << round;
        ASSERT_TRUE(xdotool("key Escape"));
        ASSERT_TRUE(popupIs(nullptr));
    }
}

TEST_F(MenusAndDialogsTest, EscapeClosesTheFileDialogs) {
    // The dialog runs its own loop inside the menu's handler: Escape is
    // pressed from within it, and a dialog that stays is closed after a
    // while so that the case ends.
    QAction* saveAs = nullptr;
    for (QAction* a : window->fileMenu()->actions())
        if (a->text() == QLatin1String("&Save As")) saveAs = a;
    ASSERT_NE(saveAs, nullptr);
    QElapsedTimer clock;
    bool pressed = false, leftOpen = false, returned = false;
    QString title;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QFileDialog* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) return;
        if (!pressed && QGuiApplication::focusWindow() == dialog->windowHandle()) {
            title = dialog->windowTitle();
            pressed = xdotool("key Escape");
            clock.start();
        } else if (pressed && clock.elapsed() > 5000) {
            leftOpen = true;
            dialog->reject();
        }
    });
    poll.start();
    QTimer::singleShot(0, [&] {
        saveAs->trigger();
        returned = true;
    });
    ASSERT_TRUE(rig::pumpUntil([&] { return returned; }, 20000));
    EXPECT_EQ(title, QStringLiteral("Save RV8F File"));
    EXPECT_TRUE(pressed);
    EXPECT_FALSE(leftOpen) << "Escape left the dialog open";
}

}  // namespace
