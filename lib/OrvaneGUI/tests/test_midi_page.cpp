// The MIDI setup page, its list rows and its two assignment editors inside
// the console GUI root over the "Setup" field: layout against the screen's
// tables, the port and channel settings, the lists with their per-tab
// memory and block moves, and what the editors preset and write.
#include <QCoreApplication>

#include "OrvaneGUI/Common/Widget_Picker.h"
#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "OrvaneGUI/Setting/ChangeEventItemCacheList.h"
#include "OrvaneGUI/Setting/SettingViews.h"
#include "OrvaneGUI/Setting/View_SettingMIDI.h"
#include "OrvaneGUI/Setting/View_SettingMIDIChangeEditors.h"
#include "OrvaneGUI/Setting/Widget_ChangeEventListCell.h"
#include "UI/GUISystem/gui_Events.h"
#include "list_cell_gesture.h"
#include "setting_fixture.h"

namespace {

using ORVANE::ChangeEventItemCache;
using ORVANE::ChangeEventItemCacheList;
using ORVANE::View_SettingMIDI;
using ORVANE::View_SettingMIDIControlChange;
using ORVANE::View_SettingMIDIProgramChange;
using ORVANE::Widget_ChangeEventListCell;
using ORVANE::Widget_Picker;
using ORVANE::Widget_PopupMenu;
using UIWidgets::PAButton;
using UIWidgets::PALabel;
using MidiGestureRow = celltest::GestureCell<Widget_ChangeEventListCell>;

// Bank and program in these addresses count from 0, while the page shows them from 1: Bank:2,
// ProgramNumber:44 appears as 3 and 45.
const char kMidiProgramType[] = "/Setup/MIDI:0/ProgramChange:0/Bank:%1/ProgramNumber:%2/AssignedType:0";
const char kMidiProgramNumber[] = "/Setup/MIDI:0/ProgramChange:0/Bank:%1/ProgramNumber:%2/AssignedNumber:0";
// Each controller has three texts, Param 0 to 2, matching the three pickers of its editor from
// left to right.
const char kMidiEventParam[] = "/Setup/MIDI:0/ControlChange:0/Event:%1/Param:%2";
const char kMidiModeType[] = "/Setup/MIDI:0/ProgramChange:0/Mode:0/Type:0";
const char kMidiModeBank[] = "/Setup/MIDI:0/ProgramChange:0/Mode:0/Bank:0";

// Each arg call replaces the lowest marker still left, so a goes to %1 and b to %2. With 2 and 44,
// kMidiProgramType ends in Bank:2/ProgramNumber:44/AssignedType:0. The pattern needs both markers;
// the mode addresses have none and are used directly.
std::string midiAddress(const char* pattern, unsigned int a, unsigned int b = 0) {
    return QString::fromLatin1(pattern).arg(a).arg(b).toStdString();
}
// The length includes the closing NUL, so an empty text is stored as one byte rather than as
// nothing.
KVariant midiText(const char* text) { return KVariant(text, (unsigned int)strlen(text) + 1); }

// Stands in for the MIDI question: what it was opened with.
class MidiConfirmRecorder : public ORVANE::View_AbstractSetting {
public:
    MidiConfirmRecorder(UIWidgets::ViewInfo& info, QWidget* parent) : View_AbstractSetting(info, parent) {
        setObjectName(QStringLiteral("View_ConfirmMIDI"));
    }
    // The options are copied before the base class opens the view, so they are recorded whatever
    // the base call returns.
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override {
        opened = options;
        return View_AbstractSetting::eventOpen(rect, options);
    }
    // Static because the holder creates the view and the tests keep no pointer to it. SetUp clears
    // it, so one test cannot read the options of another.
    static UIWidgets::ViewOptions opened;
};
UIWidgets::ViewOptions MidiConfirmRecorder::opened;

class MidiPageTest : public settingtest::SettingTest {
protected:
    void SetUp() override {
        SettingTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function; without this check
        // the lines below would go on to use a root that may not be set up.
        if (HasFatalFailure()) return;
        // The page and its editors sit on different layers, so an editor opens while the page
        // stays up, and the tests can close LayerIncoming alone.
        const struct {
            const char* layer;
            const char* name;
        } pages[] = {{"LayerService", "View_SettingMIDI"},
                     {"LayerIncoming", "View_SettingMIDIProgramChange"},
                     {"LayerIncoming", "View_SettingMIDIControlChange"}};
        for (const auto& p : pages) {
            holders.emplace_back(ORVANE::createSettingHolder(nullptr, p.layer, p.name, true));
            ASSERT_NE(holders.back(), nullptr) << p.name;
            ASSERT_EQ(root->addViewHolder(*holders.back()), 0) << p.name;
        }
        // The recorder is registered under the name of the question view, so the page's own way of
        // opening the question leads to it.
        holders.emplace_back(new settingtest::SettingHolder<MidiConfirmRecorder>(nullptr, "LayerConfirmation",
                                                                                 "View_ConfirmMIDI", false));
        ASSERT_EQ(root->addViewHolder(*holders.back()), 0);
        MidiConfirmRecorder::opened.clear();
    }
    void TearDown() override {
        (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
        (void)root->closeView(QStringLiteral("LayerIncoming"), QString());
        // Events posted by the closing views are delivered while the root and the holders still
        // exist.
        rig::pumpPosted();
        SettingTest::TearDown();
        // The root was given references to these holders, so they are destroyed only after the
        // base teardown.
        holders.clear();
        // The scene lists are reached through a static function and outlive a test; titles put in
        // by one test would show up in the next.
        ChangeEventItemCacheList::sceneItemCacheList(0).clear();
        ChangeEventItemCacheList::sceneItemCacheList(1).clear();
    }

    // Without options the page starts on the Setup tab. Tests that need a list pass the bookmark
    // reason with a _SelectTab of 1 or 2.
    View_SettingMIDI* openMidi(const UIWidgets::ViewOptions& options = UIWidgets::ViewOptions()) {
        return open<View_SettingMIDI>("View_SettingMIDI", options);
    }
    void tap(PAButton* b) {
        // A failed assertion here leaves only tap; the test that called it goes on.
        ASSERT_NE(b, nullptr);
        // The rig's clock moves on by a second first, so that two taps in a row lie well apart in
        // time.
        rig::advanceMs(1000);
        (void)b->press();
        (void)b->release();
        settle();
    }
    static UIWidgets::PAWidget* panel(const View_SettingMIDI* page, unsigned int tag) {
        return page->findChildByTag(tag, 0xFFFFFFFF);
    }
    // Waits up to 5000 ms for the named view to exist and be visible. The holder is looked up
    // again after settling instead of keeping the earlier pointer. The result is null on a timeout
    // or when the view is not a V, so callers assert it.
    template <class V>
    V* incoming(const char* name) {
        const bool up = rig::pumpUntil(
            [&] {
                UIWidgets::ViewHolder* h = root->viewHolder(QString::fromLatin1(name));
                return h != nullptr && h->instance() != nullptr && h->instance()->isVisible();
            },
            5000);
        settle();
        UIWidgets::ViewHolder* h = root->viewHolder(QString::fromLatin1(name));
        return up && h != nullptr ? dynamic_cast<V*>(h->instance()) : nullptr;
    }
    void pressDone(ORVANE::View_AbstractIncoming* page) {
        ASSERT_NE(page, nullptr);
        tap(page->okButton());
    }
    std::string readText(const std::string& address) {
        const KVariant v = read(address.c_str());
        return v.toString() != nullptr ? v.toString() : "<none>";
    }
    // Row index of the page's list, released as a quick tap.
    void releaseRow(View_SettingMIDI* page, unsigned int row) {
        ASSERT_NE(page->table(), nullptr);
        // The list is scrolled to the row first, because the lines below need a live cell widget
        // for it, and the row may be far down the list.
        page->table()->setOffsetValue((int)row * View_SettingMIDI::kCellPitch);
        settle();
        auto* cell = qobject_cast<Widget_ChangeEventListCell*>(page->table()->tableCell(row));
        ASSERT_NE(cell, nullptr) << row;
        // The signals are sent straight from the cell, so the press delay checked in the row tests
        // plays no part. Both are sent, in the order a quick tap gives.
        emit cell->pressed(cell, row);
        emit cell->released(cell, row);
        settle();
    }

    // Owns the holders; the root only gets references to them.
    std::vector<std::unique_ptr<UIWidgets::ViewHolder>> holders;
};

// ------------------------------------------------------------------ the row

class MidiRowTest : public ::testing::Test {
protected:
    // Mode 0 is a program change row. Its values are read by position: bank, program, type, text,
    // with bank and program counted from 0.
    static ChangeEventItemCache programRow(uint32_t bank, uint32_t program, uint32_t type, const char* text) {
        ChangeEventItemCache row;
        row.mode = 0;
        row.values = {KVariant(bank), KVariant(program), KVariant(type), midiText(text)};
        return row;
    }
    // Mode 1 is a control change row with only two values, controller and text. An assignable of
    // false stands for a reserved controller.
    static ChangeEventItemCache controlRow(uint32_t controller, const char* text, bool assignable) {
        ChangeEventItemCache row;
        row.mode = 1;
        row.values = {KVariant(controller), midiText(text)};
        row.assignable = assignable;
        return row;
    }
    void SetUp() override {
        (void)rig::app();
        holder.reset(new QWidget);
    }
    // Parent of the rows under test. Each row is a local of its test and leaves this parent when
    // it goes, before the holder is deleted, so Qt does not delete it a second time.
    std::unique_ptr<QWidget> holder;
};

TEST_F(MidiRowTest, LayoutAndWhatTheColumnsShow) {
    ChangeEventItemCache reserved = controlRow(0, "(Bank Select MSB)", false);
    Widget_ChangeEventListCell row(holder.get(), 0, &reserved);
    EXPECT_EQ(row.size(), QSize(548, 46));
    EXPECT_EQ(row.objectName(), QStringLiteral("widget_ChangeEventListCell"));
    // The three columns have a one-pixel gap between them: 0 to 90, 92 to 154, 156 to 546. The
    // jump button, tag 103, lies on top of the event column.
    const struct {
        unsigned int tag;
        QRect rect;
    } children[] = {{100, {0, 0, 91, 46}}, {101, {92, 0, 63, 46}}, {102, {156, 0, 391, 46}}, {103, {505, 10, 26, 29}}};
    for (const auto& c : children) {
        UIWidgets::PAWidget* w = row.findChildByTag(c.tag, 0xFFFFFFFF);
        ASSERT_NE(w, nullptr) << c.tag;
        EXPECT_EQ(w->geometry(), c.rect) << c.tag;
    }
    EXPECT_EQ(row.scrollWaitTime(), 300u);

    // Bank and program are shown one higher than stored, 15 and 0 as "16" and "1". A controller
    // number is shown as it is, so 7 stays "7" and its channel column is empty.
    ChangeEventItemCache last = programRow(15, 0, 0, "");
    ChangeEventItemCache assigned = programRow(2, 44, 1, "B07 Opening");
    ChangeEventItemCache fader = controlRow(7, "Fader H Input CH 1", true);
    const struct Case {
        const char* name;
        ChangeEventItemCache* item;
        bool selected;
        const char* ch;
        const char* no;
        const char* event;
        qreal opacity;
        bool enabled;
        bool jump;
    } cases[] = {
        {"reserved controller", &reserved, true, "", "0", "(Bank Select MSB)", 0.3, false, false},
        {"channel 16 program 1, unassigned", &last, false, "16", "1", "", 1.0, true, false},
        {"assigned scene, selected", &assigned, true, "3", "45", "B07 Opening", 1.0, true, true},
        {"controller 7", &fader, false, "", "7", "Fader H Input CH 1", 1.0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The selection is a field of the item, not of the row, so it is set before the item is
        // attached and read.
        c.item->selected = c.selected;
        ASSERT_EQ(row.attachChangeEventItemCache(3, c.item), 0);
        EXPECT_EQ(row.chText(), QLatin1String(c.ch));
        EXPECT_EQ(row.noText(), QLatin1String(c.no));
        EXPECT_EQ(row.eventText(), QLatin1String(c.event));
        EXPECT_DOUBLE_EQ(row.textOpacity(), c.opacity);
        EXPECT_EQ(row.isEnabled(), c.enabled);
        // In this table the jump button shows for one row only, the program change of type 1.
        // Controller 7 is assignable and has a text, yet gets no button.
        EXPECT_EQ(row.showsJumpButton(), c.jump);
        // The text colour depends on the selection alone: the reserved row is selected, so it is
        // white even though it is disabled and faded to 0.3.
        EXPECT_EQ(row.textColor(), QColor(QLatin1String(c.selected ? "#FFFFFF" : "#808080")));
    }
    // Type 0 with a stored number: the number stays hidden.
    ChangeEventItemCache stale = programRow(0, 3, 0, "A05 Five");
    (void)row.attachChangeEventItemCache(3, &stale);
    EXPECT_EQ(row.eventText(), QString());
    (void)row.attachChangeEventItemCache(3, nullptr);
    // Attaching null empties and disables the row, so a reused cell does not keep showing its
    // former item.
    EXPECT_FALSE(row.isEnabled());
    EXPECT_EQ(row.noText(), QString());
    (void)row.attachChangeEventItemCache(3, &assigned);
    row.move(0, 0);
    (void)rig::grabWidget(row, rig::outputDir(), "midi_row_selected");
}

TEST_F(MidiRowTest, PressDelayTapMoveAndHold) {
    ChangeEventItemCache item = programRow(2, 44, 1, "B07 Opening");
    MidiGestureRow row(holder.get(), 300, &item);
    // Both signals go into one list, so the comparisons check their order and number as well as
    // the index.
    std::vector<std::string> seen;
    QObject::connect(&row, &Widget_ChangeEventListCell::pressed, [&](UIWidgets::PAWidget*, ksize32_t i) {
        seen.push_back("pressed " + std::to_string(i));
    });
    QObject::connect(&row, &Widget_ChangeEventListCell::released, [&](UIWidgets::PAWidget*, ksize32_t i) {
        seen.push_back("released " + std::to_string(i));
    });

    row.press(QPoint(20, 20));
    EXPECT_TRUE(row.isJumpHandled());
    EXPECT_TRUE(seen.empty()) << "a press waits";
    row.release(QPoint(20, 20));
    // The release comes before the delay has run out. The row then sends the held-back press first
    // and the release right after it, so a listener still gets a full pair.
    EXPECT_EQ(seen, (std::vector<std::string>{"pressed 300", "released 300"}));
    EXPECT_FALSE(row.isJumpHandled());

    seen.clear();
    row.press(QPoint(20, 20));
    row.move(QPoint(35, 35));  // 30 pixels: still the row's
    EXPECT_EQ(row.gestureState(), ORVANE::ListCellGesture::GESTURE_WAITING);
    // The distance is the sum of both axes: (35, 35) is 15 + 15 = 30 from the press and still
    // waits, (36, 35) makes 31 and turns the gesture into a scroll. A straight-line distance would
    // be only about 22.
    row.move(QPoint(36, 35));
    EXPECT_EQ(row.gestureState(), ORVANE::ListCellGesture::GESTURE_SCROLLING);
    row.release(QPoint(36, 35));
    EXPECT_TRUE(seen.empty()) << "a scroll is nobody's press";

    seen.clear();
    row.press(QPoint(20, 20));
    // Nothing moves or releases here; the pressed signal comes from the row's own timer, and 3000
    // ms is just the upper limit of the wait.
    EXPECT_TRUE(rig::pumpUntil([&] { return !seen.empty(); }, 3000));
    EXPECT_EQ(seen, (std::vector<std::string>{"pressed 300"})) << "the hold is a press at the timer";
    row.release(QPoint(20, 20));
    // The press already went out at the timer, so the release adds only its own signal and no
    // second press.
    EXPECT_EQ(seen, (std::vector<std::string>{"pressed 300", "released 300"}));

    // The jump button releases the row when it is assignable.
    seen.clear();
    ASSERT_NE(row.jumpButton(), nullptr);
    // The jump button skips the press and sends the release alone, which is enough to act on the
    // row.
    row.releaseButton(row.jumpButton());
    EXPECT_EQ(seen, (std::vector<std::string>{"released 300"}));
    // The item is changed in place without attaching it again, so the row must look at the flag
    // when the button is released.
    item.assignable = false;
    seen.clear();
    row.releaseButton(row.jumpButton());
    EXPECT_TRUE(seen.empty());
}

// ----------------------------------------------------------------- the page

TEST_F(MidiPageTest, TabsAndPanelsLayout) {
    View_SettingMIDI* page = openMidi();
    ASSERT_NE(page, nullptr);
    // Tags start at 1 while selectedTab counts from 0, so the button with tag 2 selects tab 1. The
    // tabs adjoin: 115 + 190 = 305 and 305 + 190 = 495.
    const struct {
        unsigned int tag;
        int x;
        const char* title;
    } tabs[] = {{1, 115, "Setup"}, {2, 305, "Program Change"}, {3, 495, "Control Change"}};
    for (const auto& t : tabs) {
        PAButton* b = buttonOf(page, t.tag);
        ASSERT_NE(b, nullptr) << t.tag;
        EXPECT_EQ(b->geometry(), QRect(t.x, 58, 190, 42)) << t.tag;
        EXPECT_EQ(b->title(), QLatin1String(t.title));
    }
    UIWidgets::PAWidget* setup = panel(page, 4);
    UIWidgets::PAWidget* events = panel(page, 13);
    ASSERT_NE(setup, nullptr);
    ASSERT_NE(events, nullptr);
    // Both panels take the same rectangle and only their visibility tells them apart. One event
    // panel serves both list tabs.
    EXPECT_EQ(setup->geometry(), QRect(0, 100, 800, 334));
    EXPECT_EQ(events->geometry(), QRect(0, 100, 800, 334));
    EXPECT_TRUE(setup->isVisible());
    EXPECT_FALSE(events->isVisible());
    EXPECT_EQ(page->selectedTab(), 0u);

    // The setup panel: pull-downs 5 to 8, toggles 9 to 12 at x 264 and 407.
    const int rows[] = {55, 110, 165, 225};
    for (unsigned int tag = 5; tag <= 12; ++tag) {
        PAButton* b = buttonOf(setup, tag);
        ASSERT_NE(b, nullptr) << tag;
        // Odd and even k choose the column, k / 2 the row. Tag 8 gives k = 3, so x 407 and y 110;
        // tag 11 gives k = 6, so x 264 and y 225.
        const unsigned int k = tag - 5;
        EXPECT_EQ(b->geometry(), QRect(k % 2 == 0 ? 264 : 407, rows[k / 2], 127, 42)) << tag;
    }
    // The label is found by its title, and the flag makes the test fail when the loop meets no
    // such label and so checks nothing.
    bool port = false;
    for (PALabel* l : setup->findChildren<PALabel*>())
        if (l->title() == QLatin1String("Port")) {
            port = true;
            EXPECT_EQ(l->geometry(), QRect(80, 55, 150, 42));
        }
    EXPECT_TRUE(port);
    EXPECT_EQ(buttonOf(setup, 9)->parameterName(0), QStringLiteral("/Setup/MIDI:0/ProgramChange:0/Tx:0"));
    (void)rig::grabWidget(*page, rig::outputDir(), "midi_page_setup");

    // The event panel.
    tap(buttonOf(page, 2));
    EXPECT_EQ(page->selectedTab(), 1u);
    EXPECT_FALSE(setup->isVisible());
    EXPECT_TRUE(events->isVisible());
    // Positions are relative to the event panel, which itself starts at y 100 on the page. The
    // table, tag 18, is checked further down through page->table().
    const struct {
        unsigned int tag;
        QRect rect;
    } parts[] = {{14, {112, 4, 91, 41}},   {15, {204, 4, 64, 41}},   {16, {269, 4, 390, 41}},
                 {17, {112, 45, 548, 184}}, {19, {665, 45, 23, 184}}, {20, {29, 93, 66, 42}},
                 {21, {29, 139, 66, 42}},  {23, {266, 265, 125, 42}}, {24, {407, 265, 125, 42}},
                 {25, {567, 238, 203, 84}}};
    for (const auto& p : parts) {
        UIWidgets::PAWidget* w = events->findChildByTag(p.tag, 0xFFFFFFFF);
        ASSERT_NE(w, nullptr) << p.tag;
        EXPECT_EQ(w->geometry(), p.rect) << p.tag;
    }
    UIWidgets::PAWidget* box = events->findChildByTag(25, 0xFFFFFFFF);
    // The mode buttons are looked up inside their box, tag 25, in the order of these titles: tag
    // 26 is Single, tag 29 is Bank.
    const char* modes[] = {"Single", "Multi", "Omni", "Bank"};
    for (unsigned int tag = 26; tag <= 29; ++tag) {
        ASSERT_NE(buttonOf(box, tag), nullptr) << tag;
        EXPECT_EQ(buttonOf(box, tag)->title(), QLatin1String(modes[tag - 26]));
    }
    ASSERT_NE(page->table(), nullptr);
    EXPECT_EQ(page->table()->cellSize(), 46);
    EXPECT_EQ(page->table()->tag(), 18u);
    // One row for each of 128 programs in 16 banks: 16 * 128 = 2048. A row index is therefore bank
    // * 128 + program.
    EXPECT_EQ(page->itemList().size(), 2048u);
    EXPECT_TRUE(box->isVisible());
    // Buttons 23 and 24 are shared by the two list tabs and are bound again on a change of tab: to
    // ProgramChange here, to ControlChange after the next tap.
    EXPECT_EQ(buttonOf(events, 23)->parameterName(0), QStringLiteral("/Setup/MIDI:0/ProgramChange:0/Tx:0"));
    EXPECT_EQ(page->headerEventText(), QStringLiteral("Program Change Event"));
    (void)rig::grabWidget(*page, rig::outputDir(), "midi_page_program_change");

    tap(buttonOf(page, 3));
    EXPECT_EQ(page->selectedTab(), 2u);
    EXPECT_EQ(page->itemList().size(), 120u);
    // The receive modes and the block buttons belong to program changes only, so they disappear on
    // this tab although the panel stays visible.
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(events->findChildByTag(20, 0xFFFFFFFF)->isVisible());
    EXPECT_EQ(buttonOf(events, 24)->parameterName(0), QStringLiteral("/Setup/MIDI:0/ControlChange:0/Rx:0"));
    EXPECT_EQ(page->headerChText(), QString());
    EXPECT_EQ(page->headerEventText(), QStringLiteral("Control Change Event"));
    (void)rig::grabWidget(*page, rig::outputDir(), "midi_page_control_change");
}

TEST_F(MidiPageTest, PortsChannelsAndToggles) {
    // Written before the page opens, so the titles below come from its first reading and not from
    // a change notice.
    write("/Setup/MIDI:0/Port:0/Tx:0", midiText(""));
    write("/Setup/MIDI:0/Port:0/Rx:0", midiText("Off"));
    write("/Setup/MIDI:0/Channel:0/Rx:0", KVariant((uint8_t)12));
    View_SettingMIDI* page = openMidi();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->popupButton(0)->title(), QStringLiteral("USB")) << "neither Off nor USB";
    EXPECT_EQ(page->popupButton(1)->title(), QStringLiteral("Off"));
    EXPECT_EQ(page->popupButton(2)->title(), QStringLiteral("Ch 1"));
    // The channel is stored as it is shown, counted from 1: 12 gives "Ch 12".
    EXPECT_EQ(page->popupButton(3)->title(), QStringLiteral("Ch 12"));

    // Popups: 160 wide; the send side left of its button, the receive side
    // from its right edge, each centred on its button.
    for (unsigned int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Widget_PopupMenu* menu = page->popupMenu(i);
        ASSERT_NE(menu, nullptr);
        // The button's geometry is relative to the setup panel, so 100 is added to compare it with
        // the menu frame in page coordinates.
        const QRect b = page->popupButton(i)->geometry().translated(0, 100);
        const QRect f = menu->frameRect();
        EXPECT_EQ(f.width(), 160);
        // Even indices are the send side, odd ones the receive side. QRect::right() is the last
        // column inside, so the left menu ends right beside its button, while the right menu
        // starts on the button's last column. The nozzle is on the side that faces the button.
        if (i % 2 == 0) {
            EXPECT_EQ(f.right(), b.left() - 1);
            EXPECT_EQ(menu->nozzleType(), Widget_PopupMenu::NOZZLE_RIGHT);
        } else {
            EXPECT_EQ(f.x(), b.right());
            EXPECT_EQ(menu->nozzleType(), Widget_PopupMenu::NOZZLE_LEFT);
        }
        EXPECT_EQ(f.y(), (b.top() + b.bottom()) / 2 - f.height() / 2);
        EXPECT_EQ(menu->nozzleOffset(), f.height() / 2 - 10);
        EXPECT_FALSE(menu->isVisible());
    }
    EXPECT_EQ(page->popupMenu(0)->frameRect().height(), Widget_PopupMenu::getHeight(2));
    // The port menu is as high as its two entries. The channel menu is limited by the page height,
    // at 40 pixels an entry less one entry, instead of growing to 16.
    EXPECT_EQ(page->popupMenu(2)->frameRect().height(), Widget_PopupMenu::getHeight(page->height() / 40 - 1))
        << "16 channels do not fit the page";

    tap(page->popupButton(0));
    EXPECT_TRUE(page->popupMenu(0)->isVisible());
    (void)rig::grabWidget(*page, rig::outputDir(), "midi_page_port_popup");
    // Entry 0 of the port menu is "Off". The cell is driven directly, and both the stored text and
    // the button title have to follow.
    page->popupMenu(0)->cellPressed(0);
    page->popupMenu(0)->cellReleased(0);
    settle();
    EXPECT_EQ(readText("/Setup/MIDI:0/Port:0/Tx:0"), "Off");
    EXPECT_EQ(page->popupButton(0)->title(), QStringLiteral("Off"));
    page->selectPopupMenuChTx(4);
    settle();
    // A menu index counts from 0 and a channel from 1, so index 4 stores 5.
    EXPECT_EQ(read("/Setup/MIDI:0/Channel:0/Tx:0").toUInt32(), 5u);
    EXPECT_EQ(page->popupButton(2)->title(), QStringLiteral("Ch 5"));
    page->selectPopupMenuChTx(16);  // past the list: ignored
    // -1 is the other end of the range check: it must leave the receive port at "Off", just as
    // index 16 leaves the channel at 5.
    page->selectPopupMenuPortRx(-1);
    settle();
    EXPECT_EQ(read("/Setup/MIDI:0/Channel:0/Tx:0").toUInt32(), 5u);
    EXPECT_EQ(readText("/Setup/MIDI:0/Port:0/Rx:0"), "Off");

    // A value written elsewhere shows on the buttons.
    write("/Setup/MIDI:0/Port:0/Rx:0", midiText("USB"));
    write("/Setup/MIDI:0/Channel:0/Rx:0", KVariant((uint8_t)16));
    EXPECT_EQ(page->popupButton(1)->title(), QStringLiteral("USB"));
    EXPECT_EQ(page->popupButton(3)->title(), QStringLiteral("Ch 16"));

    PAButton* programTx = buttonOf(panel(page, 4), 9);
    ASSERT_NE(programTx, nullptr);
    EXPECT_EQ(programTx->currentState(), 0);
    // The toggle is tested both ways: a tap writes the parameter here, and below a write from
    // outside turns button 12 on.
    tap(programTx);
    EXPECT_EQ(read("/Setup/MIDI:0/ProgramChange:0/Tx:0").toUInt32(), 1u);
    write("/Setup/MIDI:0/ControlChange:0/Rx:0", KVariant((uint8_t)1));
    EXPECT_EQ(buttonOf(panel(page, 4), 12)->currentState(), 1);
}

TEST_F(MidiPageTest, ChannelHeaderFollowsTheReceiveMode) {
    View_SettingMIDI* page = openMidi({{"_Reason", "Bookmark"}, {"_SelectTab", 1u}});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->selectedTab(), 1u) << "the bookmark's tab";
    // The header reads "Bank" only when the type is 0 and the bank flag is 1. The other two rows
    // change one of them each, so neither is enough alone.
    const struct {
        uint8_t type;
        uint8_t bank;
        const char* header;
    } cases[] = {{0, 1, "Bank"}, {1, 1, "Ch"}, {0, 0, "Ch"}};
    for (const auto& c : cases) {
        write(kMidiModeType, KVariant(c.type));
        write(kMidiModeBank, KVariant(c.bank));
        EXPECT_EQ(page->headerChText(), QLatin1String(c.header)) << int(c.type) << int(c.bank);
    }
    // The loop ends with the bank flag at 0. Both values are set back so that Single is lit and
    // the tap on Multi is a real change.
    write(kMidiModeType, KVariant((uint8_t)0));
    write(kMidiModeBank, KVariant((uint8_t)1));
    UIWidgets::PAWidget* box = panel(page, 13)->findChildByTag(25, 0xFFFFFFFF);
    ASSERT_NE(box, nullptr);
    PAButton* single = buttonOf(box, 26);
    PAButton* multi = buttonOf(box, 27);
    ASSERT_NE(single, nullptr);
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(single->currentState(), 1);
    EXPECT_EQ(multi->currentState(), 0);
    tap(multi);
    EXPECT_EQ(read(kMidiModeType).toUInt32(), 1u);
    // The bank flag is still 1 here; the change of type alone brings the header back to "Ch".
    EXPECT_EQ(page->headerChText(), QStringLiteral("Ch"));
    QMap<QString, QVariant> bookmark;
    ASSERT_EQ(page->getBookmarkOptions(bookmark), 0);
    // This is the key the page was opened with, so a stored bookmark leads back to the same tab.
    EXPECT_EQ(bookmark.value("_SelectTab").toUInt(), 1u);
    QString title;
    (void)page->getBookmarkTitle(title);
    EXPECT_EQ(title, QStringLiteral("MIDI SETUP"));
}

TEST_F(MidiPageTest, ListMemoryBlockMovesAndTheMenu) {
    View_SettingMIDI* page = openMidi();
    ASSERT_NE(page, nullptr);
    ORVANE::OrvaneContextMenu& menu = page->getContextMenu();
    EXPECT_FALSE(menu.getItem(0)->enabled) << "Clear All on the Setup tab";
    EXPECT_FALSE(menu.getItem(2)->enabled) << "Default All on the Setup tab";
    tap(buttonOf(page, 2));
    EXPECT_TRUE(menu.getItem(0)->enabled);
    ASSERT_EQ(page->itemList().size(), 2048u);
    uint32_t selected = 0;
    (void)page->itemList().getSelected(selected);
    EXPECT_EQ(selected, 0u) << "row 0 at first";

    // The release selects the row and also opens the editor, which is why LayerIncoming is closed
    // again before the page is used further.
    releaseRow(page, 300);
    (void)page->itemList().getSelected(selected);
    EXPECT_EQ(selected, 300u);
    auto* cell = qobject_cast<Widget_ChangeEventListCell*>(page->table()->tableCell(300));
    ASSERT_NE(cell, nullptr);
    // Row 300 is 2 * 128 + 44, so bank index 2 and program index 44, shown as 3 and 45.
    EXPECT_EQ(cell->chText(), QStringLiteral("3"));
    EXPECT_EQ(cell->noText(), QStringLiteral("45"));
    (void)root->closeView(QStringLiteral("LayerIncoming"), QString());
    settle();

    PAButton* up = buttonOf(panel(page, 13), 20);
    PAButton* down = buttonOf(panel(page, 13), 21);
    // The first step goes to the start of the current block: 300 / 128 is 2, and 2 * 128 = 256. At
    // 46 pixels a row the offset is 256 * 46 = 11776.
    tap(up);
    (void)page->itemList().getSelected(selected);
    EXPECT_EQ(selected, 256u) << "to the top of its own block";
    EXPECT_EQ(page->table()->offsetValue(), 11776);
    // Already at the top of its block, the selection now moves a whole block up, to 128, and the
    // offset to 128 * 46 = 5888.
    tap(up);
    (void)page->itemList().getSelected(selected);
    EXPECT_EQ(selected, 128u);
    EXPECT_EQ(page->table()->offsetValue(), 5888);
    // From block 1 it takes 14 taps to reach block 15, whose first row is 15 * 128 = 1920. The two
    // extra taps must change nothing.
    for (int i = 0; i < 16; ++i) tap(down);
    (void)page->itemList().getSelected(selected);
    EXPECT_EQ(selected, 1920u) << "the last block stays";

    // Each list tab keeps its row and offset.
    releaseRow(page, 300);
    (void)root->closeView(QStringLiteral("LayerIncoming"), QString());
    settle();
    // The offset is noted before the tab changes, because the same table then shows the other list
    // and starts at 0 for it.
    const int offset = page->table()->offsetValue();
    tap(buttonOf(page, 3));
    EXPECT_EQ(page->itemList().size(), 120u);
    (void)page->itemList().getSelected(selected);
    EXPECT_EQ(selected, 0u);
    EXPECT_EQ(page->table()->offsetValue(), 0);
    tap(buttonOf(page, 2));
    (void)page->itemList().getSelected(selected);
    EXPECT_EQ(selected, 300u);
    EXPECT_EQ(page->table()->offsetValue(), offset);

    // The command only opens the question. What it would clear is handed over in the options:
    // _clearType 0 for clear, 1 for default, and _eventType 0 for program changes, 1 for control
    // changes.
    page->clearAll();
    settle();
    EXPECT_EQ(MidiConfirmRecorder::opened.value("_clearType").toInt(), 0);
    EXPECT_EQ(MidiConfirmRecorder::opened.value("_eventType").toUInt(), 0u);
    // A missing key would also read as 0, so the zero above proves something only together with
    // this check.
    ASSERT_TRUE(MidiConfirmRecorder::opened.contains("_eventType"));
    (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
    settle();
    tap(buttonOf(page, 3));
    page->defaultAll();
    settle();
    EXPECT_EQ(MidiConfirmRecorder::opened.value("_clearType").toInt(), 1);
    EXPECT_EQ(MidiConfirmRecorder::opened.value("_eventType").toUInt(), 1u);

    // A release for a row the list does not have opens nothing.
    (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
    settle();
    // The control change list has rows 0 to 119, so 120 is the first index past its end.
    page->releasedSelectCell(nullptr, 120);
    settle();
    EXPECT_EQ(root->viewOnLayer(QStringLiteral("LayerIncoming")), nullptr);
}

// -------------------------------------------------------------- the editors

TEST_F(MidiPageTest, ProgramChangeEditorPresetsAndWrites) {
    // The type starts at 0, so the editor opens with nothing assigned, and the 1 read after Done
    // must come from the editor.
    write(midiAddress(kMidiProgramType, 2, 44).c_str(), KVariant((uint8_t)0));
    // Bank B's titles as the scene page leaves them (no scene list here).
    ORVANE::SceneItemCacheList& bankB = ChangeEventItemCacheList::sceneItemCacheList(1);
    // Each entry is built with a pointer to the list that holds it. Index 7 belongs to scene B07,
    // so list index and scene number are the same.
    bankB.assign(100, ORVANE::SceneItemCache(&bankB));
    bankB[7].title = KVariant("Opening", 32);
    View_SettingMIDI* page = openMidi({{"_Reason", "Bookmark"}, {"_SelectTab", 1u}});
    ASSERT_NE(page, nullptr);
    releaseRow(page, 300);
    auto* editor = incoming<View_SettingMIDIProgramChange>("View_SettingMIDIProgramChange");
    ASSERT_NE(editor, nullptr);
    // The editor works out both indices from row 300 and keeps them from 0; only its label adds
    // one to each.
    EXPECT_EQ(editor->bankIndex(), 2u);
    EXPECT_EQ(editor->programIndex(), 44u);
    ASSERT_NE(editor->infoLabel(), nullptr);
    EXPECT_EQ(editor->infoLabel()->title(), QStringLiteral("Ch 3 No. 45"));
    EXPECT_EQ(editor->infoLabel()->geometry(), QRect(304, 52, 191, 44));
    EXPECT_EQ(labelOf(editor, 1)->title(), QStringLiteral(":/Setting/Background/stt_ttl_midi_program_change"));
    const int xs[] = {46, 303, 560};
    Widget_Picker* pickers[] = {editor->pickerFunc(), editor->pickerParam1(), editor->pickerParam2()};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(pickers[i], nullptr) << i;
        EXPECT_EQ(pickers[i]->geometry(), QRect(xs[i], 130, 200, 280)) << i;
    }
    EXPECT_EQ(editor->pickerFunc()->titles(), (QStringList{"No Assign", "Scene"}));
    // The cached address has its markers filled in with 2 and 44, so Done writes to the row that
    // was tapped.
    EXPECT_EQ(editor->addressCache(0).evaluatedAddress.toStdString(), midiAddress(kMidiProgramType, 2, 44));
    (void)rig::grabWidget(*editor, rig::outputDir(), "midi_editor_program_change");

    // The pickers have to be set from left to right: the function fills the list of the second
    // picker, and the bank fills the list of the third.
    editor->selectedPickerFunc(1);
    EXPECT_EQ(editor->pickerParam1()->titles(), (QStringList{"Bank A", "Bank B"}));
    editor->selectedPickerParam1(1);
    // At least eight titles are needed before index 7 may be read.
    ASSERT_GE(editor->pickerParam2()->titles().size(), 8);
    EXPECT_TRUE(editor->pickerParam2()->titles()[7].startsWith("B07"));
    editor->selectedPickerParam2(7);
    pressDone(editor);
    EXPECT_EQ(read(midiAddress(kMidiProgramType, 2, 44).c_str()).toUInt32(), 1u);
    // Only the short number is stored. The title is joined to it for display from the scene list,
    // which gives "B07 Opening" in the row.
    EXPECT_EQ(readText(midiAddress(kMidiProgramNumber, 2, 44)), "B07");
    auto* row = qobject_cast<Widget_ChangeEventListCell*>(page->table()->tableCell(300));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->eventText(), QStringLiteral("B07 Opening")) << "the page refreshed";

    // Reopened: the stored B07 presets all three pickers; Single with Bank on
    // names the bank.
    write(kMidiModeType, KVariant((uint8_t)0));
    write(kMidiModeBank, KVariant((uint8_t)1));
    releaseRow(page, 300);
    // The pointer is fetched again because the view was closed in between and may be a new
    // instance.
    editor = incoming<View_SettingMIDIProgramChange>("View_SettingMIDIProgramChange");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->infoLabel()->title(), QStringLiteral("Bank 3 No. 45"));
    // Type 1 gives function 1, the letter B gives bank index 1, and 07 gives scene index 7.
    EXPECT_EQ(editor->functionIndex(), 1);
    EXPECT_EQ(editor->param1Index(), 1);
    EXPECT_EQ(editor->param2Index(), 7);
    // Cancel writes nothing.
    editor->selectedPickerFunc(0);
    tap(editor->cancelButton());
    EXPECT_EQ(read(midiAddress(kMidiProgramType, 2, 44).c_str()).toUInt32(), 1u);

    // A number of no bank falls back to "No Assign".
    write(midiAddress(kMidiProgramNumber, 2, 44).c_str(), midiText("C05"));
    releaseRow(page, 300);
    editor = incoming<View_SettingMIDIProgramChange>("View_SettingMIDIProgramChange");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->functionIndex(), 0);
    EXPECT_EQ(editor->param1Index(), 0);
    EXPECT_EQ(editor->param2Index(), 0);
    EXPECT_EQ(editor->pickerFunc()->getSelected(), 0);
    EXPECT_EQ(editor->pickerParam1()->getSelected(), 0);
}

TEST_F(MidiPageTest, ControlChangeEditorAndTheFocusCycle) {
    // The three texts are stored before the page opens and together make up one assignment:
    // function, then group, then channel.
    write(midiAddress(kMidiEventParam, 7, 0).c_str(), midiText("Fader H"));
    write(midiAddress(kMidiEventParam, 7, 1).c_str(), midiText("Input"));
    write(midiAddress(kMidiEventParam, 7, 2).c_str(), midiText("CH 2"));
    View_SettingMIDI* page = openMidi({{"_Reason", "Bookmark"}, {"_SelectTab", 2u}});
    ASSERT_NE(page, nullptr);
    releaseRow(page, 7);
    auto* editor = incoming<View_SettingMIDIControlChange>("View_SettingMIDIControlChange");
    ASSERT_NE(editor, nullptr);
    // In the control change list the row index is the controller number itself, and the label
    // shows it without adding one.
    EXPECT_EQ(editor->controller(), 7u);
    EXPECT_EQ(editor->infoLabel()->title(), QStringLiteral("No. 7"));
    EXPECT_EQ(editor->addressCache(1).evaluatedAddress.toStdString(), midiAddress(kMidiEventParam, 7, 1));
    // The stored texts are turned back into picker positions: "Fader H" is entry 1 of its list,
    // "Input" entry 0 and "CH 2" entry 1.
    EXPECT_EQ(editor->functionIndex(), 1);
    EXPECT_EQ(editor->param1Index(), 0);
    EXPECT_EQ(editor->param2Index(), 1);
    (void)rig::grabWidget(*editor, rig::outputDir(), "midi_editor_control_change");

    // The knob's push moves the focus bar along the pickers.
    ASSERT_EQ(editor->setFocusedPicker(editor->pickerFunc()), 0);
    // Starting from the first picker, three pushes go once round and end where they began, so the
    // wrap from the last picker to the first is covered.
    Widget_Picker* expected[] = {editor->pickerParam1(), editor->pickerParam2(), editor->pickerFunc()};
    for (Widget_Picker* next : expected) {
        Widget_Picker* from = editor->currentPicker();
        ASSERT_NE(from, nullptr);
        from->setFocus(Qt::OtherFocusReason);
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack and the result can be checked on the next line.
        UIWidgets::HUIButtonEvent e(UIWidgets::PanelId(0x20080000), UIWidgets::HUIButtonEvent::ButtonRelease);
        (void)QCoreApplication::sendEvent(from, &e);
        EXPECT_EQ(editor->currentPicker(), next);
        // The focus bar frames the picker with a margin of 3 pixels on every side.
        EXPECT_EQ(editor->focusBar()->geometry(), next->geometry().adjusted(-3, -3, 3, 3));
    }

    editor->selectedPickerFunc(0);
    pressDone(editor);
    for (unsigned int p = 0; p < 3; ++p) EXPECT_EQ(readText(midiAddress(kMidiEventParam, 7, p)), "") << p;
}

}  // namespace
