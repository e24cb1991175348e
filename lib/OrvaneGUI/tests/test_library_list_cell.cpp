// One library row on its own: the lock and rating columns under a release,
// the editor's drag after the drag delay, and what the row paints for its
// rating and lock.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Service/Widget_LibraryListCell.h"
#include "RigApp.h"
#include "RigDraw.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "list_cell_gesture.h"

using ORVANE::LibraryItemCache;
using ORVANE::Widget_LibraryListCell;

namespace {

using LibraryGestureCell = celltest::GestureCell<Widget_LibraryListCell>;

// Indexed by rating value, 0 to 3. These colours differ from each other and from the row and lock
// images, so one pixel tells which image was painted.
const QColor kRatingColours[4] = {QColor("#ff0000"), QColor("#00ff00"), QColor("#0000ff"), QColor("#ffff00")};

class LibraryListCellTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        (void)rig::app();
        (void)qRegisterMetaType<ksize32_t>("ksize32_t");
        ASSERT_GT(rig::registerPlaceholderResources(RV8_IMAGE_TABLE), 0);
        // Both row images get the same grey, so a pixel of #101010 means nothing was painted over
        // the row, whether the cell is selected or not.
        QImage row(485, 46, QImage::Format_ARGB32);
        row.fill(QColor("#101010"));
        const char* const kRatings[4] = {":/Service/Library/lib_rate_none", ":/Service/Library/lib_rate_low",
                                         ":/Service/Library/lib_rate_mid", ":/Service/Library/lib_rate_high"};
        std::vector<std::pair<QString, QImage>> images = {{":/Service/Library/lib_cell", row},
                                                          {":/Service/Library/lib_cell_selected", row}};
        for (int i = 0; i < 4; ++i) {
            QImage stars(60, 46, QImage::Format_ARGB32);
            stars.fill(kRatingColours[i]);
            images.push_back({QString::fromLatin1(kRatings[i]), stars});
        }
        QImage lock(54, 46, QImage::Format_ARGB32);
        lock.fill(QColor("#ff00ff"));
        images.push_back({":/Service/Scene/scn_lock", lock});
        ASSERT_TRUE(rig::registerResourceImages(images));
    }
    // The cell works from the address of `row`, so a test can change the row and see the change in
    // the next grab. The 4 is the index the cell sends with its signals, as in "lock 4".
    void SetUp() override {
        row.title = KVariant("Kick", 16);
        row.dateTimeText = KVariant("03/07/2021\n21:05:07", 32);
        row.chType = LibraryItemCache::CHTYPE_CH;
        cell.reset(new LibraryGestureCell(nullptr, 4, &row));
        cell->setScrollWaitTime(0);
        cell->show();
    }
    // The application type belongs to a shared instance. Putting it back here also covers a test
    // that a failed ASSERT ended early.
    void TearDown() override {
        ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_NONE);
    }
    // Grabs the cell anew on each call, so it shows changes made to `row` since the last one.
    QColor at(QPoint p) { return QColor(rig::grabWidget(*cell, QString(), QString()).pixel(p)); }

    // Declared before the cell and so destroyed after it, because the cell was given a pointer to
    // this row.
    LibraryItemCache row;
    std::unique_ptr<LibraryGestureCell> cell;
};

}  // namespace

TEST_F(LibraryListCellTest, AReleaseOverAColumnTogglesItBeforeTheRowIsReleased) {
    // All three signals write to one list, so the test checks their order and not just their
    // number.
    std::vector<std::string> order;
    QObject::connect(cell.get(), &Widget_LibraryListCell::toggledLock, [&](UIWidgets::PAButton&, ksize32_t i) {
        order.push_back("lock " + std::to_string(i));
    });
    QObject::connect(cell.get(), &Widget_LibraryListCell::toggledRating,
                     [&](UIWidgets::PAButton&, ksize32_t) { order.push_back("rating"); });
    QObject::connect(cell.get(), &Widget_LibraryListCell::released,
                     [&](UIWidgets::PAWidget*, ksize32_t) { order.push_back("released"); });
    // The lock column takes 253 and 300 but not 307. 253 + 54, the width of the lock image, is
    // 307, so these values probe its first pixel and the first one past it.
    const struct {
        int x;
        std::vector<std::string> expected;
    } kReleases[] = {{300, {"lock 4", "released"}}, {307, {"released"}}, {253, {"lock 4", "released"}},
                     {420, {"rating", "released"}}, {100, {"released"}}};
    for (const auto& r : kReleases) {
        order.clear();
        cell->press(QPoint(r.x, 20));
        cell->release(QPoint(r.x, 20));
        EXPECT_EQ(order, r.expected) << r.x;
    }
}

TEST_F(LibraryListCellTest, OnlyTheEditorDragsAndOnlyAfterTheDragDelay) {
    QApplication::setStartDragTime(200);
    ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
    QSignalSpy drags(cell.get(), &Widget_LibraryListCell::startDrag);
    QSignalSpy presses(cell.get(), &Widget_LibraryListCell::pressed);
    cell->press(QPoint(100, 20));
    ASSERT_EQ(presses.count(), 1);
    cell->move(QPoint(120, 20));
    EXPECT_EQ(drags.count(), 0) << "before the drag delay";

    // The console's cell, pressed meanwhile, starts no drag timer.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_FIRMWARE);
    // The second cell is pressed as firmware and moved as editor. That it still starts no drag
    // shows that the press decides, not the type at the time of the move.
    LibraryItemCache other;
    LibraryGestureCell console(nullptr, 0, &other);
    console.setScrollWaitTime(0);
    QSignalSpy consoleDrags(&console, &Widget_LibraryListCell::startDrag);
    console.press(QPoint(100, 20));
    ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_EDITOR);

    ASSERT_TRUE(rig::pumpUntil([&] { return cell->dragReady(); }, 5000));
    cell->move(QPoint(140, 20));
    cell->move(QPoint(160, 20));
    EXPECT_EQ(drags.count(), 2) << "every move after the delay";
    console.move(QPoint(140, 20));
    EXPECT_FALSE(console.dragReady());
    EXPECT_EQ(consoleDrags.count(), 0);
    cell->release(QPoint(160, 20));
    // The release ends the readiness, so it does not carry over to the next press.
    EXPECT_FALSE(cell->dragReady());
}

TEST_F(LibraryListCellTest, PaintsTheRatingByValueAndTheLockWhenLocked) {
    // Ratings outside 0 to 3 paint the image for no rating: 7 and -1 both end at index 0.
    const struct {
        int rating;
        int image;
    } kRatings[] = {{0, 0}, {1, 1}, {3, 3}, {7, 0}, {-1, 0}};
    for (const auto& r : kRatings) {
        row.rating = (LibraryItemCache::RatingEnum)r.rating;
        EXPECT_EQ(at(QPoint(430, 20)), kRatingColours[r.image]) << r.rating;
    }
    EXPECT_NE(at(QPoint(280, 20)), QColor("#ff00ff"));
    row.lock = 1;
    EXPECT_EQ(at(QPoint(280, 20)), QColor("#ff00ff"));
    (void)cell->attachLibraryItemCache(4, nullptr);
    // Without a row the cell paints its plain background even though `row` still holds a rating
    // and a lock.
    EXPECT_EQ(at(QPoint(430, 20)), QColor("#101010")) << "nothing without a row";
    EXPECT_STREQ(cell->chId()->categoryText.toLatin1().constData(), "----");
}
