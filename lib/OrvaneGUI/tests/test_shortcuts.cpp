// The keyboard and mouse standing in for the panel, the touch-and-turn
// encoder and the key LEDs; the debug console window, dialogs and popped-up
// menus keep their keys.
#include <algorithm>

#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>
#include <QTextCodec>
#include <QTextEdit>

#include "OrvaneGUI/Common/Widget_Picker.h"
#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/OrvaneDebugConsoleWindow.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"
#include "panel_keys_fixture.h"

using namespace panelkeys;
using Strings = std::vector<std::string>;

namespace {

// Counts what reaches it past the application's filter.
class Target : public QWidget {
public:
    // The size is fixed here because the target sits in its parent without a layout; the hand-made
    // mouse and wheel events at (5, 5) fall inside its 40 by 40 pixels.
    explicit Target(QWidget* parent) : QWidget(parent) {
        setFocusPolicy(Qt::StrongFocus);
        resize(40, 40);
    }
    // Entries in order of arrival: "key:" with the decimal Qt key code, or the button of a double
    // click. Escape, 0x01000000, reads "key:16777216". Key releases and wheel turns leave no
    // entry.
    Strings seen;

protected:
    // The base handler would ignore the key and Qt would offer it to the parent; without that call
    // it ends here.
    void keyPressEvent(QKeyEvent* e) override { seen.push_back("key:" + std::to_string(e->key())); }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        seen.push_back(e->button() == Qt::RightButton ? "dbl:right" : "dbl:left");
    }
};

// Puts a focused Target inside the overview, so each test can tell a key turned into panel input
// (root->panel) from one that got through to the widget (target->seen).
class ShortcutTest : public PanelKeysTest {
protected:
    void SetUp() override {
        PanelKeysTest::SetUp();
        // A failed ASSERT in the base's SetUp returns from that function alone; without this check
        // the lines below would go on over a half-built fixture.
        if (HasFatalFailure()) return;
        open("View_Overview");
        target = new Target(view(overview));
        target->show();
        focus(target);
        // Cleared last, so that the tests can compare the whole list with their own input.
        root->panel.clear();
    }
    void focus(QWidget* w) {
        w->setFocus(Qt::OtherFocusReason);
        // An ASSERT in a helper leaves the helper, not the test. It stops here when the window
        // isn't active, as the widget then doesn't become the application's focus widget.
        ASSERT_EQ(QApplication::focusWidget(), w);
    }
    // Owned by the overview's view through its Qt parent, so nothing here deletes it.
    Target* target = nullptr;
};

}  // namespace

TEST_F(ShortcutTest, EscapeIsTheHomeKeyControlEscapePasses) {
    QTest::keyClick(target, Qt::Key_Escape);
    EXPECT_EQ(root->panel, (Strings{"press:40000", "release:40000"}));
    EXPECT_TRUE(target->seen.empty());
    root->panel.clear();
    QTest::keyClick(target, Qt::Key_Escape, Qt::ControlModifier);
    EXPECT_TRUE(root->panel.empty());
    // The last entry is compared, as keyClick first sends a press for the Control key itself.
    EXPECT_EQ(target->seen.back(), "key:" + std::to_string(Qt::Key_Escape));
}

TEST_F(ShortcutTest, KeysAndModifiersMapToTheirActions) {
    // One key with its modifiers, the exact panel input and posted requests it must cause, and
    // whether the target still sees it. Modifiers count: F2 opens a view while Shift+F2 passes,
    // and Shift+Up is a turn with the encoder held down.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        Strings panel;
        QStringList posted;
        bool passes;
    } cases[] = {
        {Qt::Key_L, Qt::ControlModifier, {"press:50000", "release:50000"}, {"close:LayerService/"}, false},
        {Qt::Key_5, Qt::ControlModifier, {}, {"open:View_ServiceScene"}, false},
        {Qt::Key_6, Qt::ControlModifier, {}, {"open:View_ServiceMeter"}, false},
        {Qt::Key_F2, Qt::NoModifier, {}, {"open:View_KeyboardChAttribute"}, false},
        {Qt::Key_F2, Qt::ShiftModifier, {}, {}, true},
        {Qt::Key_Up, Qt::ShiftModifier, {"tick:1:pressed"}, {}, false},
        {Qt::Key_Down, Qt::NoModifier, {"tick:-1"}, {}, false},
        {Qt::Key_Escape, Qt::ShiftModifier, {"press:40000", "release:40000"}, {}, false},
        // Shift+Control+C with the overview shown (its layer is notified).
        {Qt::Key_C, Qt::ShiftModifier | Qt::ControlModifier, {}, {}, false},
        {Qt::Key_Q, Qt::ShiftModifier | Qt::ControlModifier, {}, {}, true},
        {Qt::Key_Q, Qt::ControlModifier, {}, {}, true},
        {Qt::Key_A, Qt::NoModifier, {}, {}, true},
    };
    for (const Case& c : cases) {
        // Names the failing case by numbers: Control+5 reads "53 mods 67108864".
        const std::string label = std::to_string(c.key) + " mods " + std::to_string((int)c.mods);
        root->panel.clear();
        target->seen.clear();
        const Requests r = requests([&] { QTest::keyClick(target, c.key, c.mods); });
        EXPECT_EQ(root->panel, c.panel) << label;
        EXPECT_EQ(r.posted, c.posted) << label;
        // Searched rather than compared as a whole, because keyClick also sends presses for Shift
        // and Control, which may reach the target too.
        const bool passed =
            std::find(target->seen.begin(), target->seen.end(), "key:" + std::to_string(c.key)) != target->seen.end();
        EXPECT_EQ(passed, c.passes) << label;
        // A case may have opened or closed a view or moved the focus, so each one starts again
        // from the overview with the target focused. The target outlives closeAll, since the
        // overview's instance is kept.
        closeAll();
        open("View_Overview");
        focus(target);
    }
    // The table's own Shift+Control+C has already left a command, so the list is emptied before
    // the exact comparison.
    view(overview)->commands.clear();
    QTest::keyClick(target, Qt::Key_C, Qt::ShiftModifier | Qt::ControlModifier);
    // Posted events are run first, so that a command still in the queue has arrived before the
    // check.
    rig::pumpPosted();
    EXPECT_EQ(view(overview)->commands, (Strings{"_Copy"}));
    // With no view open the same kind of shortcut must add nothing. The list isn't cleared in
    // between, so the single "_Copy" from before has to stand unchanged.
    closeAll();
    QTest::keyClick(target, Qt::Key_V, Qt::ShiftModifier | Qt::ControlModifier);
    rig::pumpPosted();
    EXPECT_EQ(view(overview)->commands, (Strings{"_Copy"})) << "no screen: consumed, nothing sent";
}

TEST_F(ShortcutTest, DialogsAndPopupsKeepTheirKeysAndWheel) {
    // A dialog's widget, and the screen's own widget while a menu is
    // popped up (keys reach the window under a popup first).
    QDialog dialog(target->window());
    // Owned by the dialog on the stack and deleted with it.
    Target* inDialog = new Target(&dialog);
    dialog.show();
    QMenu menu;
    (void)menu.addAction(QStringLiteral("entry"));
    struct Case {
        const char* label;
        Target* to;
        bool popup;
    } cases[] = {{"dialog", inDialog, false}, {"popup", target, true}};
    // The dialog stays open through both rounds; it is hidden after the loop.
    for (const Case& c : cases) {
        if (c.popup) {
            menu.popup(QPoint(0, 0));
            // The popup round means something only once Qt reports the menu as the active popup,
            // so the test waits for it, up to 5 seconds, and stops otherwise.
            ASSERT_TRUE(rig::pumpUntil([&] { return QApplication::activePopupWidget() == &menu; }, 5000));
        }
        root->panel.clear();
        c.to->seen.clear();
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Up}) {
            // Sent to the widget itself rather than through a window, so the application's filter
            // sees c.to as the receiver. Only the press is sent, which gives one entry per key.
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            (void)QApplication::sendEvent(c.to, &press);
        }
        // An angle of 120 is one notch. Had the filter taken it, the panel would hold "tick:1".
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        (void)QApplication::sendEvent(c.to, &wheel);
        EXPECT_TRUE(root->panel.empty()) << c.label;
        EXPECT_EQ(c.to->seen, (Strings{"key:" + std::to_string(Qt::Key_Escape), "key:" + std::to_string(Qt::Key_Up)}))
            << c.label;
        // In the dialog round the menu was never popped up and this changes nothing.
        menu.hide();
    }
    // Without them the screen's Escape is HOME again.
    dialog.hide();
    root->panel.clear();
    QTest::keyClick(target, Qt::Key_Escape);
    EXPECT_EQ(root->panel, (Strings{"press:40000", "release:40000"}));
}

// Up is "tick:1" by default, but "tick:-1" when a picker or a vertically scrolling area has the
// focus. A horizontal area keeps the default, so the direction is decided by scroll type as well
// as by class.
TEST_F(ShortcutTest, UpAndDownTurnVerticalListsAndPickersTheOtherWay) {
    UIWidgets::PAScrollArea* area = new UIWidgets::PAScrollArea(view(overview));
    area->setFocusPolicy(Qt::StrongFocus);
    area->show();
    ORVANE::Widget_Picker* picker = new ORVANE::Widget_Picker(view(overview));
    picker->setFocusPolicy(Qt::StrongFocus);
    picker->show();
    // The scroll type is set on the area in every round, whichever widget has the focus. The last
    // row shows that a vertical area elsewhere on the screen doesn't turn the target's keys round.
    struct Case {
        QWidget* focused;
        Qt::Orientation scroll;
        Strings up;
    } cases[] = {
        {area, Qt::Vertical, {"tick:-1"}},
        {area, Qt::Horizontal, {"tick:1"}},
        {picker, Qt::Vertical, {"tick:-1"}},
        {target, Qt::Vertical, {"tick:1"}},
    };
    for (const Case& c : cases) {
        (void)area->setScrollType(c.scroll);
        focus(c.focused);
        root->panel.clear();
        QTest::keyClick(c.focused, Qt::Key_Up);
        EXPECT_EQ(root->panel, c.up) << c.focused->metaObject()->className() << " " << c.scroll;
    }
    // Null is what Qt gives as focus widget when nothing has the focus; it must answer false
    // rather than be dereferenced.
    EXPECT_FALSE(root->isVerticalListWidget(nullptr));
}

TEST_F(ShortcutTest, EveryWheelEventIsOneTurnAndARightDoubleClickIsSwallowed) {
    // Only the sign of the angle counts: -240, two notches, is still one "tick:-1", and 0 counts
    // as a turn upwards. Shift adds ":pressed", as it does for the arrow keys.
    struct Case {
        int delta;
        Qt::KeyboardModifiers mods;
        std::string tick;
    } cases[] = {{0, Qt::NoModifier, "tick:1"}, {120, Qt::NoModifier, "tick:1"}, {-240, Qt::ShiftModifier, "tick:-1:pressed"}};
    for (const Case& c : cases) {
        root->panel.clear();
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, c.delta), Qt::NoButton, c.mods,
                          Qt::NoScrollPhase, false);
        (void)QApplication::sendEvent(target, &wheel);
        EXPECT_EQ(root->panel, Strings{c.tick}) << c.delta;
    }
    // The right button goes first. As wheel turns leave no entry in seen, a lone "dbl:left" at the
    // end shows that the right double click was stopped and the left one passed.
    for (Qt::MouseButton b : {Qt::RightButton, Qt::LeftButton}) {
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), b, b, Qt::NoModifier);
        (void)QApplication::sendEvent(target, &dbl);
    }
    EXPECT_EQ(target->seen, Strings{"dbl:left"});
}

TEST_F(ShortcutTest, TouchAndTurnGoesToTheHomeScreensUnlessAPullDownIsOpen) {
    using UIWidgets::HUIEncoderEvent;
    // Sends one step straight to the root and returns whether it was taken. Delivery is
    // synchronous, so the caller can check the views at once.
    auto turn = [&] {
        HUIEncoderEvent step(UIWidgets::PanelId(0x20080000), 1, 1, false);
        return QCoreApplication::sendEvent(root.get(), &step);
    };
    // The overview has the focus, and a pull-down of its own.
    ASSERT_EQ(root->currentFocusView(), view(overview));
    ORVANE::Widget_PopupMenu* popup = new ORVANE::Widget_PopupMenu(*view(overview));
    popup->hide();
    // The view now answers that it didn't take the event, yet the root must still report the step
    // as taken.
    view(overview)->answer = false;
    EXPECT_TRUE(turn()) << "whatever the view answers";
    // The view records the panel id in hexadecimal, without a prefix.
    EXPECT_EQ(view(overview)->received, Strings{"tick:1:20080000"});
    popup->show();
    EXPECT_FALSE(turn()) << "dropped";
    // Still the one step from before: the second never got to the view.
    EXPECT_EQ(view(overview)->received.size(), 1u);

    // The selected-channel screen takes it too; another screen does not.
    for (const char* name : {"View_SelChView", "View_SelChInput"}) {
        open(name);
        // The root's focus view has to follow the newly opened screen before a turn is sent.
        ASSERT_EQ(root->updateFocus(), 0) << name;
        Recording* screen = recording(name);
        // Gives the screen a widget of its own to hold the focus, so the turn comes while the
        // focus is inside that screen.
        Target* inside = new Target(static_cast<QWidget*>(root->viewHolder(QLatin1String(name))->instance()));
        inside->show();
        focus(inside);
        (void)turn();
        EXPECT_EQ(screen->received.size(), std::string(name) == "View_SelChView" ? 1u : 0u) << name;
    }
}

TEST_F(ShortcutTest, ABurstOfClosesGivesOneLEDRefreshHalfASecondAfterTheFirst) {
    open("View_ServiceEQ");
    open("View_Help");
    open("View_ServiceFx");
    // Opening the three views may have refreshed the LEDs already, so the count is taken as a
    // baseline.
    const int before = root->ledRefreshes;
    QElapsedTimer clock;
    // Started before the first close, so the measured time can't come out shorter than the real
    // delay.
    clock.start();
    ASSERT_EQ(root->closeView("LayerHelp", QString()), 0);
    ASSERT_EQ(root->closeView("LayerService", QString()), 0);
    ASSERT_TRUE(root->isLEDTimerRunning());
    ASSERT_EQ(root->closeView("LayerMain", QString()), 0);
    // The closes themselves refresh nothing; the timer does it later.
    EXPECT_EQ(root->ledRefreshes, before);
    ASSERT_TRUE(rig::pumpUntil([&] { return root->ledRefreshes > before; }, 5000));
    // Half a second less 50 ms, which leaves room for a timer that fires slightly early.
    EXPECT_GE(clock.elapsed(), 450);
    EXPECT_FALSE(root->isLEDTimerRunning());
    // Past another half second: what is shown is that no second refresh comes.
    (void)rig::pumpUntil([] { return false; }, 700);
    EXPECT_EQ(root->ledRefreshes, before + 1);
}

TEST_F(ShortcutTest, LEDsFollowTheLibraryMenuAndRackPage) {
    UIWidgets::ViewOptions unit2;
    // The effect screen is opened for id 1, counted from zero, which must light "fx2" and not
    // "fx1".
    unit2["_SelectedChannel"] = ORVANE::OrvaneChInfo(15, 1, true).toData();
    open("View_ServiceFx", unit2);
    root->leds.clear();
    ASSERT_EQ(root->updateLED(), 0);
    // One update reports the four LEDs in a fixed order, those that are off included.
    EXPECT_EQ(root->leds, (Strings{"library:1", "menu:1", "fx1:0", "fx2:1"}));
    // The library's permission and the open screens go together, so the second list shows both
    // effects at once.
    library->allowOpen = false;
    closeAll();
    root->leds.clear();
    ASSERT_EQ(root->updateLED(), 0);
    EXPECT_EQ(root->leds, (Strings{"library:0", "menu:0", "fx1:0", "fx2:0"}));
}

class DebugConsoleKeysTest : public ShortcutTest {
protected:
    void SetUp() override {
        // Switched on before the base's SetUp, as the test expects the console window to exist
        // once SetUp is done.
        ORVANE::OrvaneProductInfo::getInstance()->test_SetUseDebugConsole(true);
        ShortcutTest::SetUp();
    }
    void TearDown() override {
        // The product info is shared by the whole process, so the switch goes off again for the
        // tests that follow.
        ORVANE::OrvaneProductInfo::getInstance()->test_SetUseDebugConsole(false);
        ShortcutTest::TearDown();
    }
};

TEST_F(DebugConsoleKeysTest, TheConsoleWindowKeepsItsKeys) {
    auto* window = qobject_cast<ORVANE::OrvaneDebugConsoleWindow*>(root->getDebugConsoleWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->testAttribute(Qt::WA_DeleteOnClose));
    // The window must be active for the command line to become the focus widget, where keys typed
    // at the window arrive.
    QApplication::setActiveWindow(window);
    window->commandLine()->setFocus();
    // What reaches the command line past the application's filter.
    struct Keys : QObject {
        // Returns false, so the command line still handles the key after it has been noted.
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::KeyPress) seen.push_back(static_cast<QKeyEvent*>(e)->key());
            return false;
        }
        std::vector<int> seen;
    } keys;
    window->commandLine()->installEventFilter(&keys);
    // Through the window, as typed, and straight to the line.
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Escape, Qt::Key_Down}) {
        // Each key comes twice, once through the window to its focus widget and once directly,
        // hence the pairs in the expected list.
        QTest::keyClick(window->windowHandle(), key);
        QTest::keyClick(window->commandLine(), key);
    }
    EXPECT_EQ(keys.seen, (std::vector<int>{Qt::Key_Up, Qt::Key_Up, Qt::Key_Escape, Qt::Key_Escape, Qt::Key_Down,
                                          Qt::Key_Down}));
    EXPECT_TRUE(root->panel.empty());
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    (void)QApplication::sendEvent(window->textArea(), &wheel);
    EXPECT_TRUE(root->panel.empty());
    // Closing it deletes it and leaves the root without a window.
    window->close();
    // Delete-on-close only posts the deletion. Sending the deferred deletes carries it out now,
    // after which window must not be used.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(root->getDebugConsoleWindow(), nullptr);
}
