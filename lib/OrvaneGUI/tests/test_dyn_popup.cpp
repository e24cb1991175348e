// The pull-down menu: rows and frame from its rectangle, the scroll bar of
// a longer list, the nozzle, tap, drag and hold on a cell, and image titles
// that follow the selection.
#include <vector>

#include <QSignalSpy>

#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "dynamics_fixture.h"

using ORVANE::Widget_PopupMenu;
using ORVANE::Widget_PopupMenuCell;

namespace {

// 252 high is just what five rows need: 5 x 40 for the rows plus 26 above and 26 below. The last
// pixels inside are x 299 and y 301.
const QRect kMenuRect(100, 50, 200, 252);

class Popup : public dynamicstest::Dynamics {
protected:
    // Uses EXPECT_EQ since the ASSERT macros of GoogleTest only work in functions returning void;
    // a failed show() is reported, but the menu is still returned.
    Widget_PopupMenu* menu(const QStringList& titles, int select = -1) {
        auto* m = new Widget_PopupMenu(*screen, kMenuRect, titles, select, 13);
        EXPECT_EQ(m->show(false), 0);
        return m;
    }
    // Gives null when the table's cell is of another class; the tests use the result unchecked, so
    // the index has to be that of an existing row.
    static Widget_PopupMenuCell* cell(Widget_PopupMenu& m, unsigned i) {
        return qobject_cast<Widget_PopupMenuCell*>(m.table()->tableCell(i));
    }
    // The rows a menu reported.
    static std::vector<int>* chosenOf(Widget_PopupMenu* m) {
        // Lives on the heap because the connection outlasts this call. The menu's destruction
        // frees it, so a reference to it is good only as long as the menu exists.
        auto* out = new std::vector<int>;
        QObject::connect(m, &Widget_PopupMenu::selected, m, [out](int32_t i) { out->push_back(i); });
        QObject::connect(m, &QObject::destroyed, [out] { delete out; });
        return out;
    }
    static QStringList rows(int n) {
        QStringList out;
        for (int i = 0; i < n; ++i) out << QStringLiteral("Row %1").arg(i);
        return out;
    }
};

TEST_F(Popup, FiveRowsFillTheFrameASixthAddsTheScrollBar) {
    EXPECT_EQ(Widget_PopupMenu::getHeight(5), 252);
    Widget_PopupMenu* five = menu(rows(5));
    ASSERT_NE(five->table(), nullptr);
    // The rows lie 13 in from the left and right and 26 from the top and bottom: 100 + 13 = 113,
    // 50 + 26 = 76, 200 - 26 = 174 and 252 - 52 = 200.
    EXPECT_EQ(five->table()->geometry(), QRect(113, 76, 174, 200));
    EXPECT_EQ(five->frameRect(), kMenuRect);
    ASSERT_EQ(five->table()->cellCount(), 5u);
    for (unsigned i = 0; i < 5; ++i) {
        // Relative to the table: row 4 starts at y 160 and ends with the table's 200 pixels, which
        // is why a sixth row needs scrolling.
        EXPECT_EQ(five->table()->tableCell(i)->geometry(), QRect(0, 40 * (int)i, 174, 40)) << i;
        EXPECT_EQ(cell(*five, i)->title(), QStringLiteral("Row %1").arg(i));
        EXPECT_EQ(cell(*five, i)->titleLabel()->objectName(), QStringLiteral("Menu %1").arg(i));
    }
    EXPECT_EQ(five->scrollBar(), nullptr);
    five->hide();

    Widget_PopupMenu* six = menu(rows(6));
    ORVANE::Widget_ScrollBar* bar = six->scrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->objectName(), QString("ScrollBar"));
    // 286 is the table's last column, 113 + 174 - 1. A QRect made from two points includes both,
    // so the bar is 5 wide (x 276 to 280) and 200 high (y 76 to 275).
    EXPECT_EQ(bar->geometry(), QRect(QPoint(286 - 10, 76), QPoint(286 - 6, 275)));
    EXPECT_EQ(bar->buddy(), six->table());
    const QImage image = rig::grabWidget(*six, dir(), "popup_six_rows");
    int knob = 0;
    // Goes down the bar and compares its middle column with one 3 pixels to its left, outside the
    // bar; rows where they differ count as knob.
    for (int y = bar->y(); y <= bar->geometry().bottom(); ++y)
        knob += image.pixel(bar->x() + 2, y) != image.pixel(bar->x() - 3, y) ? 1 : 0;
    EXPECT_GE(knob, 30) << "the knob over the rows, at least 30 long";
}

TEST_F(Popup, NozzleSitsOnItsSideAtTheOffset) {
    Widget_PopupMenu* m = menu(rows(3));
    const QRect f = m->frameRect();
    ASSERT_EQ(m->setNozzle(Widget_PopupMenu::NOZZLE_LEFT, 30), 0);
    EXPECT_EQ(m->nozzlePosition(), QPoint(f.left() + 1, f.top() + 30));
    const QImage image = rig::grabWidget(*m, dir(), "popup_nozzle_left");
    // One pixel in from the nozzle's corner in both directions, so the sample falls on the nozzle
    // image.
    EXPECT_EQ(image.pixel(f.left() + 2, f.top() + 31), colour(":/Common/PullDown/pulldown_bg_nozzle_l"));

    // Centred along its side without an offset: 26 x 14 on the top edge.
    ASSERT_EQ(m->setNozzle(Widget_PopupMenu::NOZZLE_TOP, -1), 0);
    // QRect::right() is the last column inside, hence the + 1 for the width. In a frame 200 wide
    // the nozzle starts (200 - 26) / 2 = 87 from the left.
    EXPECT_EQ(m->nozzlePosition(), QPoint(f.left() + (f.right() - 26 - f.left() + 1) / 2, f.top() + 1));
    // A type outside the enum is refused with an error and leaves the nozzle set before in place.
    EXPECT_EQ(m->setNozzle((Widget_PopupMenu::NozzleType)5, 0), (kerr_t)0x80000000);
    EXPECT_EQ(m->nozzleType(), Widget_PopupMenu::NOZZLE_TOP);
    m->setCellEnabled(0, false);
    EXPECT_TRUE(m->table()->tableCell(0)->isEnabled()) << "the first cell stays";
    m->setCellEnabled(2, false);
    EXPECT_FALSE(m->table()->tableCell(2)->isEnabled());
}

TEST_F(Popup, TapSelectsAndHidesLater) {
    Widget_PopupMenu* m = menu(rows(5));
    const std::vector<int>& chosen = *chosenOf(m);
    Widget_PopupMenuCell* c = cell(*m, 2);
    QSignalSpy pressed(c, &Widget_PopupMenuCell::pressed), released(c, &Widget_PopupMenuCell::released);
    mouse(c, QEvent::MouseButtonPress, QPoint(80, 20));
    // Moving 2 pixels across and 1 down between press and release still counts as a tap.
    mouse(c, QEvent::MouseButtonRelease, QPoint(82, 21));
    ASSERT_EQ(pressed.count(), 1);
    ASSERT_EQ(released.count(), 1);
    // The row is reported with the release, while the menu is still up; hiding follows later, so a
    // receiver of the signal can't take the menu as closed.
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_TRUE(c->isSelected());
    EXPECT_TRUE(m->isVisible()) << "the selected look shows first";
    EXPECT_TRUE(rig::pumpUntil([&] { return !m->isVisible(); }, 2000));
}

TEST_F(Popup, DragScrollsAndHoldShowsTheCellFirst) {
    Widget_PopupMenu* m = menu(rows(8));
    const std::vector<int>& chosen = *chosenOf(m);
    Widget_PopupMenuCell* c = cell(*m, 1);
    mouse(c, QEvent::MouseButtonPress, QPoint(80, 20));
    rig::advanceMs(40);
    // 31 pixels down from the press at y 20 turns the touch into scrolling, and the release then
    // no longer chooses the row.
    mouse(c, QEvent::MouseMove, QPoint(80, 51));
    EXPECT_EQ(c->touchState(), Widget_PopupMenuCell::TOUCH_SCROLLING);
    mouse(c, QEvent::MouseButtonRelease, QPoint(80, 51));
    EXPECT_TRUE(chosen.empty()) << "a 31-pixel drag selects nothing";
    EXPECT_FALSE(c->isSelected());

    Widget_PopupMenuCell* held = cell(*m, 3);
    mouse(held, QEvent::MouseButtonPress, QPoint(80, 20));
    // Holding still selects the cell by time alone, so events have to be pumped. The row is
    // reported only on the release, which is why the list is still empty after this.
    ASSERT_TRUE(rig::pumpUntil([&] { return held->isSelected(); }, 2000)) << "selected before the release";
    EXPECT_TRUE(chosen.empty());
    mouse(held, QEvent::MouseButtonRelease, QPoint(80, 20));
    EXPECT_EQ(chosen, std::vector<int>{3});
}

TEST_F(Popup, ImageTitleFollowsTheSelection) {
    const QString icon = QStringLiteral(":/Test/Popup/icon");
    QImage plain(40, 20, QImage::Format_ARGB32), selected(40, 20, QImage::Format_ARGB32);
    plain.fill(QColor("#123456"));
    selected.fill(QColor("#654321"));
    // Registered before the menu is built from these names. The cell shows the plain path or the
    // one ending in "_selected", so both have to exist.
    ASSERT_TRUE(rig::registerResourceImages({{icon, plain}, {icon + "_selected", selected}}));
    Widget_PopupMenu* m = menu({icon, QStringLiteral("Text")}, 0);
    Widget_PopupMenuCell* c = cell(*m, 0);
    ASSERT_TRUE(c->isSelected());
    QImage image = rig::grabWidget(*c, dir(), "popup_image_selected");
    // The centre of a 174 x 40 cell, well inside a centred 40 x 20 image.
    EXPECT_EQ(image.pixel(87, 20), QColor("#654321").rgba());
    EXPECT_EQ(c->title(), icon + "_selected");
    // Selecting row 1 deselects row 0, whose title goes back to the plain path.
    ASSERT_EQ(m->setSelectIndex(1), 0);
    image = rig::grabWidget(*c, dir(), "popup_image_plain");
    EXPECT_EQ(image.pixel(87, 20), QColor("#123456").rgba());
    EXPECT_EQ(c->title(), icon);
}

}  // namespace
