// The editor on a real X server: what the server shows after the user's
// operations, read back from its pixels. Skipped without one.
#include <gtest/gtest.h>

#include <QGraphicsView>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWindow>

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
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs a real X server (xvfb-run)";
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

}  // namespace
