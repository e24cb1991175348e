// The picker: rows and spacers, selection by the owner, tap, drag, hold and
// encoder, `selected` only at the end of a scroll, and its look.
#include <vector>

#include <QSignalSpy>

#include "OrvaneGUI/Common/Widget_Picker.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "common_widgets_fixture.h"

using ORVANE::Widget_Picker;
using ORVANE::Widget_PickerCell;

namespace {

// 200 pixels of height over rows of 40 show five rows at once. The middle one starts at 80, the
// number that rowTop() is compared with throughout.
const QRect kPickerRect(10, 20, 70, 200);
const QSize kPickerCell(70, 40);

// Collects each index that `selected` reports in `chosen`, so the tests can check how often and
// when the picker reports, not only where it ends. Mouse input goes straight to a cell, and
// settled() then waits for the scroll.
class Picker : public commonwidgets::CommonWidgets {
protected:
    // QSignalSpy can store a signal's argument only if its type is registered under the name the
    // signal uses. This runs once, before the first test of the suite.
    static void SetUpTestSuite() { qRegisterMetaType<uint32_t>("uint32_t"); }
    Widget_Picker* picker(int selected) {
        auto* p = new Widget_Picker(host.get());
        EXPECT_EQ(p->initialize(kPickerRect, kPickerCell, months(), selected), 0);
        // Cleared and connected only after initialize(), so the first selection is not counted as
        // a report. The picker is also the context object, which ends the connection when it is
        // destroyed.
        chosen.clear();
        QObject::connect(p, &Widget_Picker::selected, p, [this](int32_t i) { chosen.push_back(i); });
        return p;
    }
    static QStringList months() { return {"Jan", "Feb", "Mar", "Apr", "May"}; }
    static void mouse(QWidget* w, QEvent::Type type, const QPoint& at) {
        // As in real Qt events, a move names no button of its own but lists the left one as held,
        // and a release names the left button and lists none as held.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        // Sent straight to the widget with no hit test, so a cell still gets moves that lie
        // outside it, as it would while it grabs the mouse.
        QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
        (void)QApplication::sendEvent(w, &e);
    }
    // Waits for both the report and the end of the animation, since either alone may come first.
    // `emissions` counts everything in `chosen` since it was last cleared, and more reports than
    // asked for also pass, so callers compare the contents as well.
    bool settled(Widget_Picker& p, size_t emissions) {
        return rig::pumpUntil([&] { return chosen.size() >= emissions && !p.isAnimating(); }, 3000);
    }
    // Where a row sits in the picker's window now.
    static int rowTop(Widget_Picker& p, unsigned row) { return p.cell(row)->y() - p.table()->offsetValue(); }
    static bool chosenLook(Widget_PickerCell& c) {
        return c.titleLabel()->titleFontId() == 13 && c.titleLabel()->titleColor() == QColor("white");
    }
    static bool normalLook(Widget_PickerCell& c) {
        return c.titleLabel()->titleFontId() == 12 && c.titleLabel()->titleColor() == QColor("#cccccc");
    }

    std::vector<int> chosen;
};

TEST_F(Picker, SpacerRowsPutTheChosenTitleInTheMiddle) {
    Widget_Picker* p = picker(1);
    EXPECT_EQ(p->geometry(), kPickerRect);
    // Five rows are visible, so two must stand above the first title for it to reach the middle,
    // and two below the last.
    EXPECT_EQ(p->spacerRows(), 2);
    ASSERT_NE(p->table(), nullptr);
    ASSERT_EQ(p->table()->cellCount(), 9u) << "5 titles and 2 spacers each side";
    EXPECT_EQ(p->table()->geometry(), QRect(0, 0, 70, 200));
    const char* const rows[9] = {"", "", "Jan", "Feb", "Mar", "Apr", "May", "", ""};
    for (unsigned r = 0; r < 9; ++r) {
        EXPECT_EQ(p->cell(r)->title(), QString(rows[r])) << r;
        EXPECT_EQ(p->cell(r)->tag(), r + 0x7F00) << r;
        EXPECT_EQ(p->cell(r)->row(), r);
    }
    EXPECT_EQ(p->getSelected(), 1);
    EXPECT_EQ(rowTop(*p, 3), 80) << "the third of five visible rows";
    EXPECT_TRUE(chosenLook(*p->cell(3)));
    EXPECT_TRUE(normalLook(*p->cell(2)));

    // The owner's choices are clamped and report nothing.
    const struct {
        int index;
        int chosen;
    } kCases[] = {{-3, 0}, {99, 4}, {2, 2}, {2, 2}};
    // Title i sits in row i + 2 because of the spacers. Index -3 ends at 0 and 99 at 4, the last
    // title; 2 is set twice to show that a repeated choice changes nothing.
    for (const auto& c : kCases) {
        ASSERT_EQ(p->setSelected(c.index, false), 0);
        EXPECT_EQ(p->getSelected(), c.chosen) << c.index;
        EXPECT_EQ(rowTop(*p, (unsigned)c.chosen + 2), 80) << c.index;
    }
    // Runs posted events first, so that a report merely queued would be found too.
    rig::pumpPosted();
    EXPECT_TRUE(chosen.empty());

    // Animated, the choice is reported when the scroll ends.
    ASSERT_EQ(p->setSelected(0, true), 0);
    EXPECT_TRUE(chosen.empty());
    ASSERT_TRUE(settled(*p, 1));
    EXPECT_EQ(chosen, std::vector<int>{0});
    EXPECT_TRUE(chosenLook(*p->cell(2)));
}

TEST_F(Picker, RefusalsAndTitlesFromCStrings) {
    // Lives on the stack although it has a parent: it is destroyed at the end of the test, before
    // the host, and takes itself off the host's list of children.
    Widget_Picker empty(host.get());
    EXPECT_EQ(empty.getSelected(), 0);
    EXPECT_EQ(empty.replaceTitles(months(), 0), (kerr_t)0x80000000);
    EXPECT_EQ(empty.installEventFilterToTable(host.get()), (kerr_t)0x80000000);
    // A negative start index is refused here and no table is made, whereas setSelected() clamps
    // it.
    EXPECT_EQ(empty.initialize(kPickerRect, kPickerCell, months(), -1), (kerr_t)0x80000000);
    EXPECT_EQ(empty.table(), nullptr);
    EXPECT_EQ(empty.initialize(kPickerRect, kPickerCell, nullptr, 3, 0), (kerr_t)0x80000000);

    const char* titles[3] = {"One", nullptr, "Thr\xe9"};
    // The refused calls leave the picker usable, so the same object can still be initialized. A
    // null entry keeps its row and gets an empty title; three titles and four spacers make 7 rows.
    ASSERT_EQ(empty.initialize(kPickerRect, kPickerCell, titles, 3, 2), 0);
    ASSERT_EQ(empty.table()->cellCount(), 7u);
    EXPECT_EQ(empty.cell(3)->title(), QString());
    EXPECT_EQ(empty.cell(4)->title(), QString::fromUtf8("Thr\xc3\xa9")) << "Latin-1";
    EXPECT_EQ(empty.getSelected(), 2);
    EXPECT_EQ(empty.installEventFilterToTable(nullptr), (kerr_t)0x80000000);
    EXPECT_EQ(empty.installEventFilterToTable(host.get()), 0);
    EXPECT_EQ(empty.removelEventFilterFromTable(host.get()), 0);

    // The number of titles may change as well: from 3 to 5, so the rows grow from 7 to 9 and
    // "Apr", index 3, moves to row 5.
    ASSERT_EQ(empty.replaceTitles(months(), 3), 0);
    EXPECT_EQ(empty.table()->cellCount(), 9u);
    EXPECT_EQ(empty.cell(5)->title(), QString("Apr"));
    EXPECT_EQ(empty.getSelected(), 3);
    EXPECT_EQ(empty.replaceTitles(nullptr, 2, 0), (kerr_t)0x80000000);
}

TEST_F(Picker, TapBelowTheDragDistanceDragFromIt) {
    Widget_Picker* p = picker(0);
    // A finger that wanders 30 pixels taps the row.
    Widget_PickerCell* apr = p->cell(5);
    QSignalSpy pressed(apr, &Widget_PickerCell::pressed), released(apr, &Widget_PickerCell::released);
    mouse(apr, QEvent::MouseButtonPress, QPoint(30, 20));
    // 20 pixels across and 10 up or down add up to 30, the longest way that still counts as a tap.
    mouse(apr, QEvent::MouseMove, QPoint(50, 30));
    EXPECT_EQ(apr->touchMode(), Widget_PickerCell::MODE_PRESSED);
    mouse(apr, QEvent::MouseButtonRelease, QPoint(50, 30));
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(released.count(), 1);
    EXPECT_TRUE(chosen.empty()) << "not before the scroll ends";
    ASSERT_TRUE(settled(*p, 1));
    EXPECT_EQ(chosen, std::vector<int>{3});
    EXPECT_EQ(rowTop(*p, 5), 80);
    EXPECT_TRUE(chosenLook(*apr));

    // A drag of 31 pixels moves the list; the row that stops in the middle is chosen.
    Widget_PickerCell* may = p->cell(6);
    mouse(may, QEvent::MouseButtonPress, QPoint(30, 20));
    rig::advanceMs(20);
    mouse(may, QEvent::MouseMove, QPoint(30, 10));
    EXPECT_EQ(may->touchMode(), Widget_PickerCell::MODE_PRESSED) << "ten pixels are a tap's wobble";
    rig::advanceMs(40);
    // From y = 20 to -11 makes 31 pixels, one more than the tap above, and the mode changes to
    // dragging.
    mouse(may, QEvent::MouseMove, QPoint(30, -11));
    EXPECT_EQ(may->touchMode(), Widget_PickerCell::MODE_DRAGGING);
    // The first move goes on to -22 and the other three repeat it, so the finger has stood still
    // for 60 ms before it lets go.
    for (int i = 0; i < 4; ++i) {
        rig::advanceMs(20);
        mouse(may, QEvent::MouseMove, QPoint(30, -22));
    }
    mouse(may, QEvent::MouseButtonRelease, QPoint(30, -22));
    // Waits for a second report, as the one from the tap is still in `chosen`. The finger went 42
    // pixels, one row of 40 and 2 more, which takes the choice from 3 to 4.
    ASSERT_TRUE(settled(*p, 2));
    EXPECT_EQ(chosen.back(), 4) << "dragged up by a row and a little";
    EXPECT_EQ(p->getSelected(), 4);
    EXPECT_EQ(rowTop(*p, 6), 80);
}

TEST_F(Picker, HoldPressesBeforeTheReleaseAndTheEncoderSteps) {
    Widget_Picker* p = picker(1);
    host->show();
    Widget_PickerCell* mar = p->cell(4);
    QSignalSpy pressed(mar, &Widget_PickerCell::pressed), released(mar, &Widget_PickerCell::released);
    mouse(mar, QEvent::MouseButtonPress, QPoint(30, 20));
    // No release has been sent yet, so the press can come only from the time held. The release
    // that follows must not press a second time.
    ASSERT_TRUE(rig::pumpUntil([&] { return pressed.count() == 1; }, 3000)) << "after 300 ms held";
    EXPECT_EQ(released.count(), 0);
    EXPECT_EQ(mar->touchMode(), Widget_PickerCell::MODE_LONG_PRESSED);
    mouse(mar, QEvent::MouseButtonRelease, QPoint(30, 20));
    EXPECT_EQ(released.count(), 1);
    EXPECT_EQ(pressed.count(), 1);
    ASSERT_TRUE(settled(*p, 1));
    EXPECT_EQ(chosen.back(), 2);

    const struct {
        int from, ticks, to;
    } kTurns[] = {{1, 2, 3}, {3, 2, 4}, {1, -5, 0}};
    // The target is the start plus the ticks, kept within 0 to 4: 3 + 2 stops at 4 and 1 - 5 at 0.
    // `chosen` is emptied in each round, so one report is waited for and exactly one is allowed.
    for (const auto& t : kTurns) {
        ASSERT_EQ(p->setSelected(t.from, false), 0);
        chosen.clear();
        UIWidgets::HUIEncoderEvent turn(UIWidgets::PanelId(0x00080000), t.ticks, 0, false);
        EXPECT_TRUE(QApplication::sendEvent(p, &turn));
        ASSERT_TRUE(settled(*p, 1)) << t.from << " " << t.ticks;
        EXPECT_EQ(chosen, std::vector<int>{t.to}) << t.from << " " << t.ticks;
    }
}

TEST_F(Picker, LookOfRowsBandAndGround) {
    Widget_Picker* p = picker(2);
    host->show();
    const QImage image = rig::grabWidget(*p, outputDir(), "picker_five_titles");
    // With index 2 chosen the middle row covers y = 80 to 119. y = 50 is therefore in the row
    // above it, and y = 82 in the band.
    EXPECT_EQ(QColor(image.pixel(2, 50)), QColor("#242424")) << "the ground around a row's text";
    EXPECT_EQ(image.pixel(3, 82), rig::placeholderColour(":/Common/Picker/picker_cell_selected").rgba())
        << "the band in the middle";
    EXPECT_EQ(image.pixel(35, 5), rig::placeholderColour(":/Common/Picker/picker_shadow_top").rgba());
    EXPECT_EQ(image.pixel(35, 195), rig::placeholderColour(":/Common/Picker/picker_shadow_btm").rgba());
    EXPECT_TRUE(chosenLook(*p->cell(4)));
    // Rows 2 to 6 hold the titles and 4 is the chosen one; the spacer rows are left out.
    for (unsigned r : {2u, 3u, 5u, 6u}) EXPECT_TRUE(normalLook(*p->cell(r))) << r;
}

}  // namespace
