// One scene row on its own: the press that waits so that a moving finger
// scrolls instead, the lock column, and what the cell paints for a row.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QSignalSpy>

#include "OrvaneGUI/Common/Widget_Label.h"
#include "OrvaneGUI/Service/Widget_SceneListCell.h"
#include "RigApp.h"
#include "RigDraw.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "list_cell_gesture.h"

using ORVANE::SceneItemCache;
using ORVANE::Widget_SceneListCell;

namespace {

using GestureCell = celltest::GestureCell<Widget_SceneListCell>;

class SceneListCellTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        (void)rig::app();
        ASSERT_GT(rig::registerPlaceholderResources(RV8_IMAGE_TABLE), 0);
        // Dark rows, so that the texts' colours can be read off the grab.
        QImage row(576, 46, QImage::Format_ARGB32);
        row.fill(QColor("#101010"));
        ASSERT_TRUE(rig::registerResourceImages(
            {{":/Service/Scene/scn_cell", row}, {":/Service/Scene/scn_cell_selected", row}}));
    }
    void SetUp() override {
        scene.number = KVariant("A07", 8);
        scene.title = KVariant("Opening", 16);
        scene.fadeTimeText = KVariant("2.5s", 8);
        scene.fadeTime = 2500;
        scene.dateTimeText = KVariant("03/07/2021\n21:05:07", 32);
        scene.state = SceneItem::SCENE_STORED;
        cell.reset(new GestureCell(nullptr, 7, &scene));
        cell->show();
    }
    using SceneItem = SceneItemCache;

    // The brightest pixel of a rectangle of the cell.
    int brightest(const QRect& r) {
        const QImage image = rig::grabWidget(*cell, QString(), QString());
        int best = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) best = qMax(best, qGray(image.pixel(x, y)));
        return best;
    }
    QImage grab(const QRect& r) { return rig::grabWidget(*cell, QString(), QString()).copy(r); }

    SceneItemCache scene;
    std::unique_ptr<GestureCell> cell;
};

const QRect kFadeText(364, 4, 50, 20);
const QRect kFadeBadge(356, 25, 59, 17);
const QRect kLockColumn(416, 0, 54, 46);

}  // namespace

TEST_F(SceneListCellTest, BuildsItsColumnsAndBindsTheTitle) {
    EXPECT_EQ(cell->size(), QSize(770, 46));
    ASSERT_NE(cell->titleLabel(), nullptr);
    ASSERT_NE(cell->lockButton(), nullptr);
    EXPECT_EQ(cell->titleLabel()->geometry(), QRect(95, 0, 260, 46));
    EXPECT_EQ(cell->lockButton()->geometry(), kLockColumn);
    EXPECT_EQ(cell->titleLabel()->title(), QStringLiteral("Opening"));
    EXPECT_EQ(cell->scrollWaitTime(), 300u);
    // Another row rebinds the title; no row empties it.
    SceneItemCache other;
    other.title = KVariant("Second", 16);
    (void)cell->attachSceneItemCache(3, &other);
    EXPECT_EQ(cell->titleLabel()->title(), QStringLiteral("Second"));
    (void)cell->attachSceneItemCache(3, nullptr);
    EXPECT_EQ(cell->titleLabel()->title(), QString());
    EXPECT_FALSE(cell->isSelected());
}

TEST_F(SceneListCellTest, PressWaitsMovesScrollAndReleasesOverTheLockToggleIt) {
    QSignalSpy pressed(cell.get(), &Widget_SceneListCell::pressed);
    QSignalSpy released(cell.get(), &Widget_SceneListCell::released);
    QStringList order;
    QObject::connect(cell.get(), &Widget_SceneListCell::toggledLock, [&](UIWidgets::PAButton&, ksize32_t i) {
        order << QStringLiteral("lock:%1").arg(i);
    });
    QObject::connect(cell.get(), &Widget_SceneListCell::released, [&](UIWidgets::PAWidget*, ksize32_t i) {
        order << QStringLiteral("released:%1").arg(i);
    });
    // A quick tap: both at the release.
    cell->press(QPoint(100, 20));
    EXPECT_EQ(cell->gestureState(), Widget_SceneListCell::GESTURE_WAITING);
    EXPECT_EQ(pressed.count(), 0);
    cell->release(QPoint(100, 20));
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(released.count(), 1);
    EXPECT_EQ(cell->gestureState(), Widget_SceneListCell::GESTURE_IDLE);

    const struct {
        QPoint to;
        Widget_SceneListCell::GestureState state;
        int presses;
    } kMoves[] = {{QPoint(116, 35), Widget_SceneListCell::GESTURE_SCROLLING, 0},
                  {QPoint(116, 34), Widget_SceneListCell::GESTURE_WAITING, 1}};
    for (const auto& m : kMoves) {
        pressed.clear();
        released.clear();
        cell->press(QPoint(100, 20));
        cell->move(m.to);
        EXPECT_EQ(cell->gestureState(), m.state) << m.to.x() << "," << m.to.y();
        cell->release(m.to);
        EXPECT_EQ(pressed.count(), m.presses);
        EXPECT_EQ(released.count(), m.presses);
    }

    // A press held past its wait is a row press at once.
    pressed.clear();
    cell->press(QPoint(450, 20));
    ASSERT_TRUE(rig::pumpUntil([&] { return pressed.count() == 1; }, 3000));
    EXPECT_EQ(cell->gestureState(), Widget_SceneListCell::GESTURE_PRESSED);
    order.clear();
    cell->release(QPoint(450, 20));
    EXPECT_EQ(order, QStringList({"lock:7", "released:7"}));
    order.clear();
    cell->press(QPoint(470, 20));
    cell->release(QPoint(470, 20));
    EXPECT_EQ(order, QStringList({"released:7"}));
    // Without a wait every press counts at once.
    cell->setScrollWaitTime(0);
    pressed.clear();
    cell->press(QPoint(10, 10));
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(cell->gestureState(), Widget_SceneListCell::GESTURE_PRESSED);
}

TEST_F(SceneListCellTest, PaintsTheLockTheFadeAndTheTextColours) {
    const QImage stored = grab(kLockColumn);
    scene.state = SceneItem::SCENE_PROTECTED;
    EXPECT_NE(grab(kLockColumn), stored) << "a protected scene shows the lock";
    scene.state = SceneItem::SCENE_EMPTY;
    EXPECT_EQ(grab(kLockColumn), stored) << "an empty slot shows none";
    scene.state = SceneItem::SCENE_STORED;

    // Fading on: white when selected, grey when not; the badge shows.
    scene.fadeOn = true;
    const QImage noBadge = [&] {
        scene.fadeOn = false;
        QImage i = grab(kFadeBadge);
        scene.fadeOn = true;
        return i;
    }();
    EXPECT_NE(grab(kFadeBadge), noBadge);
    EXPECT_LE(brightest(kFadeText), 0x80 + 8);
    ASSERT_EQ(cell->setSelected(true), 0);
    EXPECT_TRUE(scene.selected);
    EXPECT_GE(brightest(kFadeText), 0xF0);
    // Fading off reads grey even on the selected row, without the badge.
    scene.fadeOn = false;
    EXPECT_LE(brightest(kFadeText), 0x80 + 8);
    EXPECT_EQ(grab(kFadeBadge), noBadge);
    // The number follows the selection.
    EXPECT_GE(brightest(QRect(38, 0, 44, 46)), 0xF0);
    ASSERT_EQ(cell->setSelected(false), 0);
    EXPECT_LE(brightest(QRect(38, 0, 44, 46)), 0x80 + 8);

    // The last-scene bar stands 3 pixels below the top of its column.
    const QImage unmarked = grab(QRect(0, 0, 38, 46));
    scene.lastSceneMark = true;
    const QImage marked = grab(QRect(0, 0, 38, 46));
    EXPECT_EQ(marked.pixel(10, 2), unmarked.pixel(10, 2));
    EXPECT_NE(marked.pixel(10, 3), unmarked.pixel(10, 3));
}

TEST_F(SceneListCellTest, SelectionScrollsALongTitleAndDeselectionResetsIt) {
    scene.title = KVariant("A title much too long for the two hundred and sixty pixels of its column", 128);
    (void)cell->attachSceneItemCache(7, &scene);
    ORVANE::Widget_Label* label = cell->titleLabel();
    ASSERT_NE(label, nullptr);
    ASSERT_GT(label->period(), label->width());
    (void)cell->setSelected(true);
    EXPECT_TRUE(label->isAnimating());
    cell->setTimeLineValue(0.5);
    EXPECT_NEAR(cell->getTimeLineValue(), 0.5, 0.05);
    (void)cell->setSelected(false);
    EXPECT_FALSE(label->isAnimating());
    EXPECT_EQ(cell->getTimeLineValue(), 0.0);
    // A title that fits never scrolls.
    scene.title = KVariant("Short", 8);
    (void)cell->attachSceneItemCache(7, &scene);
    (void)cell->setSelected(true);
    EXPECT_FALSE(label->isAnimating());
}
