// Taps and drags on the overview's row of bars and on the navigation strip,
// sent as the window system sends them: the press reaches the thumbnail under
// the pointer and what it leaves passes up to the bar, the row and the view.
// A tap opens the page of the thumbnail drawn under the pointer, also with a
// few pixels of movement before the release; a drag beyond the drag distance
// scrolls and taps nothing.
#include <functional>

#include <QApplication>

#include "OrvaneGUI/Common/Widget_AbstractModuleThumb.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbGateDuck.h"
#include "UI/GUIWidget/gui_DragGesture.h"
#include "overview_fixture.h"
#include "tap_wobble.h"

namespace overviewtest {
namespace {

using ORVANE::Widget_AbstractModuleThumb;

enum Motion { STILL, JITTER };
const char* motionName(Motion m) { return m == STILL ? "still" : "jitter"; }

// The page a tap on the thumbnail asks for: the gate/ducking block's is its
// child's.
QString pageOf(const Widget_AbstractModuleThumb& thumb) {
    if (const auto* block = qobject_cast<const ORVANE::Widget_ModuleThumbGateDuck*>(&thumb)) {
        for (const Widget_AbstractModuleThumb* child : block->findChildren<Widget_AbstractModuleThumb*>())
            if (!child->isHidden()) return child->viewName();
    }
    return thumb.viewName();
}

class StripTaps : public OverviewTest {
protected:
    QWindow* window() { return console->window().windowHandle(); }
    QPoint inWindow(const QWidget& w, QPoint at) { return w.mapTo(&console->window(), at); }

    // Moves through the window system, each past the widgets' move throttle.
    void press(QPoint at) {
        rig::advanceMs(40);
        QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, at);
    }
    void move(QPoint at) {
        rig::advanceMs(40);
        QTest::mouseMove(window(), at);
    }
    void release(QPoint at) {
        rig::advanceMs(40);
        QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // A tap at the thumbnail's centre, still or with movement short of the
    // drag distance between press and release; pressed() runs just before
    // the release.
    void tap(const QWidget& thumb, Motion motion, const std::function<void()>& pressed = {}) {
        const QPoint at = inWindow(thumb, thumb.rect().center());
        const int j = std::max(1, (UIWidgets::DragGesture::dragDistance() - 1) / 2);
        press(at);
        if (motion == JITTER) {
            // Leftwards and up first: the way a row at its start can move.
            move(at + QPoint(-j, 0));
            move(at + QPoint(0, -j));
            move(at + QPoint(-j, j / 2));
            if (pressed) pressed();
            release(at + QPoint(-j / 2, -j / 2));
        } else {
            if (pressed) pressed();
            release(at);
        }
    }
    // A drag from the thumbnail's centre along (dx, dy), in steps from one
    // drag distance to the whole way; the pointer stays pressed.
    void dragFrom(const QWidget& thumb, int dx, int dy) {
        const QPoint at = inWindow(thumb, thumb.rect().center());
        const int d = UIWidgets::DragGesture::dragDistance();
        const int whole = std::max(std::abs(dx), std::abs(dy));
        press(at);
        for (int step : {d, 2 * d, whole / 2, whole}) {
            const double f = whole > 0 ? (double)std::min(step, whole) / whole : 0.0;
            move(at + QPoint((int)(dx * f), (int)(dy * f)));
        }
    }
    // The pages asked for since the last call, "," between them (a page's
    // own opening of the navigation strip left out).
    std::string opens() {
        QStringList out;
        for (const QString& r : takeRequests())
            if (r.startsWith(QLatin1String("open:")) && r != QLatin1String("open:View_SelChNavigation")) out << r.mid(5);
        return out.join(QLatin1Char(',')).toStdString();
    }
    // The widget drawn at the centre of the thumbnail is the thumbnail (or
    // its child): its hit area is what it draws.
    bool hitAtCentre(const QWidget& thumb) {
        QWidget* hit = console->window().childAt(inWindow(thumb, thumb.rect().center()));
        for (QWidget* w = hit; w != nullptr; w = w->parentWidget())
            if (w == &thumb) return true;
        return false;
    }
    View_Overview* overviewAtOnce() {
        UIWidgets::ViewOptions bookmark;
        bookmark[QStringLiteral("_Reason")] = QStringLiteral("Bookmark");
        return openOverview(bookmark);
    }
};

TEST_F(StripTaps, EveryOverviewThumbnailTappedOpensItsOwnPage) {
    select(ch(C::CH_CAT_INPUT, 0));
    View_Overview* v = overviewAtOnce();
    ASSERT_NE(v, nullptr);
    ASSERT_GE(v->chBars().size(), 2u);
    Widget_ChBar* bar = v->chBars()[1];
    const QList<Widget_AbstractModuleThumb*> thumbs = bar->thumbnails();
    int tried = 0;
    for (Motion motion : {STILL, JITTER}) {
        for (Widget_AbstractModuleThumb* thumb : thumbs) {
            if (pageOf(*thumb).isEmpty() || thumb->isHidden()) continue;  // spacers and the fader
            SCOPED_TRACE(thumb->objectName().toStdString() + " " + motionName(motion));
            v = overviewAtOnce();
            ASSERT_NE(v, nullptr);
            // The thumbnail into view: the bars scroll together.
            const int limit = bar->getOverviewModuleHeight() - View_Overview::kVisibleBarHeight;
            const int offset = std::max(0, std::min(limit, thumb->y() - 100));
            (void)v->setScrollVerticalValue(offset, false, false, 0);
            rig::pumpPosted();
            ASSERT_TRUE(hitAtCentre(*thumb));
            (void)opens();
            const int rowOffset = v->table()->offsetValue();
            const int barOffset = bar->scrollArea().offsetValue();
            // The first tap selects, the second opens; nothing moves under
            // the pointer meanwhile.
            auto stands = [&] {
                EXPECT_EQ(v->table()->offsetValue(), rowOffset);
                EXPECT_EQ(bar->scrollArea().offsetValue(), barOffset);
            };
            tap(*thumb, motion, stands);
            settle();
            EXPECT_EQ(bar->scrollArea().offsetValue(), barOffset);
            EXPECT_EQ(opens(), "");
            tap(*thumb, motion, stands);
            settle();
            EXPECT_EQ(opens(), pageOf(*thumb).toStdString());
            EXPECT_EQ(v->table()->offsetValue(), rowOffset);
            ++tried;
        }
    }
    // Input, EQ, gate, compressor, delay, both effects and more.
    EXPECT_GE(tried, 2 * 7);
    EXPECT_NE(std::find_if(thumbs.begin(), thumbs.end(),
                           [](Widget_AbstractModuleThumb* t) { return pageOf(*t) == "View_SelChGate"; }),
              thumbs.end());
}

// The shade over the foot of the bars lies on the thumbnail that ends under
// the name plate: a tap on it is a tap on that thumbnail (half its title
// is under it), not a press on the bar behind.
TEST_F(StripTaps, ATapOnTheShadeTapsTheThumbnailBeneath) {
    select(ch(C::CH_CAT_INPUT, 0));
    View_Overview* v = overviewAtOnce();
    ASSERT_NE(v, nullptr);
    Widget_ChBar* bar = v->chBars()[1];
    QWidget* shade = bar->findChild<QWidget*>(QStringLiteral("Shade"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(shade, nullptr);
    ASSERT_EQ(bar->scrollArea().offsetValue(), 0);
    const QPoint at = inWindow(*shade, shade->rect().center());
    Widget_AbstractModuleThumb* beneath = nullptr;
    for (QWidget* w = console->window().childAt(at); w != nullptr && beneath == nullptr; w = w->parentWidget())
        beneath = qobject_cast<Widget_AbstractModuleThumb*>(w);
    ASSERT_NE(beneath, nullptr);
    EXPECT_EQ(beneath->objectName(), QStringLiteral("Delay"));
    (void)opens();
    for (int i = 0; i < 2; ++i) {
        press(at);
        release(at);
        settle();
    }
    EXPECT_EQ(opens(), "View_SelChDelay");
}

TEST_F(StripTaps, AnOverviewDragBeyondTheDistanceScrollsAndTapsNothing) {
    select(ch(C::CH_CAT_INPUT, 0));
    View_Overview* v = overviewAtOnce();
    ASSERT_NE(v, nullptr);
    Widget_ChBar* bar = v->chBars()[1];
    ASSERT_GE(bar->thumbnails().size(), 2);
    Widget_AbstractModuleThumb* thumb = bar->thumbnails()[1];
    tap(*thumb, STILL);  // selected: the next tap would open
    settle();
    (void)opens();

    // Sideways: the row follows the pointer and turns to the next page.
    dragFrom(*thumb, -300, 4);
    EXPECT_GT(v->table()->offsetValue(), 250);
    EXPECT_EQ(bar->scrollArea().offsetValue(), 0);
    release(inWindow(*thumb, thumb->rect().center()));
    settle();
    EXPECT_TRUE(rig::pumpUntil([&] { return !v->table()->isAnimating(); }, 3000));
    EXPECT_EQ(v->table()->offsetValue(), 800);
    EXPECT_EQ(opens(), "");

    // Up and down: the bars of the page scroll, the row stays.
    v->table()->setOffsetValue(0);
    v->updateVisibleChBar();
    rig::pumpPosted();
    dragFrom(*thumb, 3, -60);
    EXPECT_EQ(v->table()->offsetValue(), 0);
    EXPECT_GT(bar->scrollArea().offsetValue(), 30);
    release(inWindow(*thumb, thumb->rect().center()));
    settle();
    EXPECT_EQ(opens(), "");
}

// However the finger wanders below the drag distance, the thumbnail it began
// on is tapped (the first tap selects, the second opens) and nothing moves;
// from the drag distance the row takes the touch.
TEST_F(StripTaps, AWanderingTapTapsTheThumbnailAndFromTheDragDistanceTheRowScrolls) {
    select(ch(C::CH_CAT_INPUT, 0));
    View_Overview* v = nullptr;
    int which = 1;  // two thumbnails in turn: the other one is not selected
    for (const QPoint& by : tapwobble::tapMoves()) {
        SCOPED_TRACE(tapwobble::name(by));
        v = overviewAtOnce();
        ASSERT_NE(v, nullptr);
        Widget_ChBar* bar = v->chBars()[1];
        ASSERT_GE(bar->thumbnails().size(), 3);
        Widget_AbstractModuleThumb* thumb = bar->thumbnails()[which];
        ASSERT_FALSE(pageOf(*thumb).isEmpty());
        ASSERT_TRUE(hitAtCentre(*thumb));
        (void)opens();
        const QPoint at = inWindow(*thumb, thumb->rect().center());
        for (int i = 0; i < 2; ++i) {
            tapwobble::pressAndWander(window(), at, by);
            EXPECT_EQ(v->table()->offsetValue(), 0);
            EXPECT_EQ(bar->scrollArea().offsetValue(), 0);
            tapwobble::lift(window(), at, by);
            settle();
            if (i == 0) EXPECT_EQ(opens(), "") << "the first tap selects";
        }
        EXPECT_EQ(opens(), pageOf(*thumb).toStdString());
        which = which == 1 ? 2 : 1;
    }
    v = overviewAtOnce();
    ASSERT_NE(v, nullptr);
    for (const QPoint& by : tapwobble::scrollMoves()) {
        SCOPED_TRACE(tapwobble::name(by));
        // A row still moving to its page (the overview just opened, the last
        // drag let go) would carry the offset set here along with it.
        ASSERT_TRUE(rig::pumpUntil([&] { return !v->table()->isAnimating(); }, 3000));
        v->table()->setOffsetValue(100);
        v->updateVisibleChBar();
        rig::pumpPosted();
        Widget_ChBar* shown = v->chBars()[2];
        Widget_AbstractModuleThumb* t = shown->thumbnails()[1];
        ASSERT_TRUE(hitAtCentre(*t));
        const QPoint at = inWindow(*t, t->rect().center());
        tapwobble::pressAndWander(window(), at, by);
        EXPECT_EQ(v->table()->offsetValue(), 100 - by.x()) << "the row follows the finger";
        tapwobble::lift(window(), at, by);
        settle();
        EXPECT_TRUE(rig::pumpUntil([&] { return !v->table()->isAnimating(); }, 3000));
        EXPECT_EQ(opens(), "");
    }
}

// The strip beside the pages: a tap opens the thumbnail's page at once, a
// drag scrolls the strip.
class NavigationTaps : public StripTaps {
protected:
    RecordingNavigation* openStrip(const OrvaneChInfo& channel) {
        select(channel);
        write(kModule, KVariant(3u));
        if (root->openView(QStringLiteral("View_SelChEQ"), UIWidgets::ViewOptions()) < 0) return nullptr;
        rig::pumpPosted();
        RecordingNavigation* nav = strip();
        if (nav == nullptr) return nullptr;
        EXPECT_TRUE(
            rig::pumpUntil([&] { return nav->slideAnimation().state() == QAbstractAnimation::Stopped; }, 3000));
        rig::pumpPosted();
        return nav;
    }
};

TEST_F(NavigationTaps, EveryStripThumbnailTappedOpensItsOwnPageAndADragScrolls) {
    RecordingNavigation* nav = openStrip(ch(C::CH_CAT_INPUT, 2));
    ASSERT_NE(nav, nullptr);
    Widget_ChBar* bar = nav->chBar();
    ASSERT_NE(bar, nullptr);
    int tried = 0;
    for (Motion motion : {STILL, JITTER}) {
        for (Widget_AbstractModuleThumb* thumb : bar->thumbnails()) {
            if (pageOf(*thumb).isEmpty() || thumb->isHidden()) continue;
            SCOPED_TRACE(thumb->objectName().toStdString() + " " + motionName(motion));
            // No module of the strip shown: a tap on the one shown leads home.
            write(kModule, KVariant(20u));
            bar->setOffsetValue(std::max(0, thumb->y() - 100), false);
            rig::pumpPosted();
            ASSERT_TRUE(hitAtCentre(*thumb));
            (void)opens();
            const int offset = bar->scrollArea().offsetValue();
            tap(*thumb, motion, [&] { EXPECT_EQ(bar->scrollArea().offsetValue(), offset); });
            settle();
            EXPECT_EQ(opens(), pageOf(*thumb).toStdString());
            EXPECT_EQ(bar->scrollArea().offsetValue(), offset);
            ++tried;
        }
    }
    EXPECT_GE(tried, 2 * 7);

    // A drag from a thumbnail scrolls the strip and opens nothing.
    write(kModule, KVariant(20u));
    bar->setOffsetValue(0, false);
    rig::pumpPosted();
    Widget_AbstractModuleThumb* thumb = bar->thumbnails()[1];
    (void)opens();
    dragFrom(*thumb, 2, -80);
    EXPECT_GT(bar->scrollArea().offsetValue(), 40);
    release(inWindow(*thumb, thumb->rect().center()));
    settle();
    EXPECT_EQ(opens(), "");
}

}  // namespace
}  // namespace overviewtest
