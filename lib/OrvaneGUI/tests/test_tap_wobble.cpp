// A tap whose finger wanders a little before the lift, on the rows of the
// scene list and on a plain key of its page, through the window system: it
// lands on the row or key it began on and the list holds still; from the
// drag distance on the touch is the list's and taps nothing.
#include "scene_page_fixture.h"
#include "tap_wobble.h"

using namespace scenepage;

namespace {

class SceneListTaps : public ScenePageTest {
protected:
    QWindow* window() { return console->window().windowHandle(); }
    // The middle of the title in a row on screen, in window coordinates.
    QPoint rowPoint(View_ServiceScene& p, unsigned int row) {
        return p.table()->mapTo(&console->window(),
                                QPoint(200, shownAt(p, row) + View_ServiceScene::ROW_HEIGHT / 2));
    }
    QPoint keyPoint(QWidget& key) { return key.mapTo(&console->window(), key.rect().center()); }
};

TEST_F(SceneListTaps, AWanderingTapSelectsTheRowItBeganOnAndTheListHolds) {
    writeNumber(kSelectedScene, "A03");
    View_ServiceScene* p = openPage();
    ASSERT_NE(p, nullptr);
    p->table()->setOffsetValue(92);
    rig::pumpPosted();
    unsigned int row = 4;
    for (const QPoint& by : tapwobble::tapMoves()) {
        SCOPED_TRACE(tapwobble::name(by));
        const QString number = QStringLiteral("A%1").arg(row, 2, 10, QLatin1Char('0'));
        const QPoint at = rowPoint(*p, row);
        tapwobble::pressAndWander(window(), at, by);
        EXPECT_EQ(p->table()->offsetValue(), 92) << "the list holds still under a tap";
        tapwobble::lift(window(), at, by);
        EXPECT_TRUE(rig::pumpUntil([&] { return modelText(kSelectedScene) == number; }, 5000))
            << modelText(kSelectedScene).toStdString();
        EXPECT_TRUE(rig::pumpUntil([&] { return !p->table()->isAnimating(); }, 3000));
        EXPECT_EQ(p->table()->offsetValue(), 92);
        row = row == 4 ? 5 : 4;
    }
}

TEST_F(SceneListTaps, FromTheDragDistanceTheListTakesTheTouch) {
    writeNumber(kSelectedScene, "A03");
    View_ServiceScene* p = openPage();
    ASSERT_NE(p, nullptr);
    for (const QPoint& by : tapwobble::scrollMoves()) {
        SCOPED_TRACE(tapwobble::name(by));
        // A list still moving would carry the offset set here along with it.
        ASSERT_TRUE(rig::pumpUntil([&] { return !p->table()->isAnimating(); }, 3000));
        p->table()->setOffsetValue(92);
        rig::pumpPosted();
        const QPoint at = rowPoint(*p, 4);
        tapwobble::pressAndWander(window(), at, by);
        // The rows follow the finger along the list, from the press on.
        EXPECT_EQ(p->table()->offsetValue(), 92 - by.y());
        tapwobble::lift(window(), at, by);
        rig::pumpUntil([] { return false; }, 400);  // past the rows' scroll wait
        EXPECT_EQ(modelText(kSelectedScene), QStringLiteral("A03")) << "no row was tapped";
        EXPECT_TRUE(rig::pumpUntil([&] { return !p->table()->isAnimating(); }, 3000));
    }
}

TEST_F(SceneListTaps, AWanderingTapOnAPlainKeyPressesIt) {
    View_ServiceScene* p = openPage();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->bank(), SceneItemCacheList::BANK_A);
    for (const QPoint& by : tapwobble::tapMoves()) {
        SCOPED_TRACE(tapwobble::name(by));
        const bool toB = p->bank() == SceneItemCacheList::BANK_A;
        UIWidgets::PAButton* key = toB ? p->bankBButton() : p->bankAButton();
        ASSERT_NE(key, nullptr);
        const QPoint at = keyPoint(*key);
        tapwobble::pressAndWander(window(), at, by);
        tapwobble::lift(window(), at, by);
        EXPECT_TRUE(rig::pumpUntil(
            [&] { return p->bank() == (toB ? SceneItemCacheList::BANK_B : SceneItemCacheList::BANK_A); }, 3000));
    }
}

}  // namespace
