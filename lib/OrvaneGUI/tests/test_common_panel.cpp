// The module panel base inside a selected-channel screen: "#SEL_CH" of its
// children, following the current module with the remembered focus, the
// SHIFT lamp, and the open button with its wrapper.
#include <QApplication>
#include <QtTest/QTest>

#include "MMSFunc/tests/console_fixture.h"
#include "OrvaneGUI/Common/AddressMacro.h"
#include "OrvaneCore/OrvaneHUI/OrvaneHUILEDAccessor.h"
#include "OrvaneGUI/Common/SelChModule/Widget_SelChModuleAbstract.h"
#include "OrvaneGUI/OrvaneView.h"
#include "RigConsole.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "common_widgets_fixture.h"

using ORVANE::OrvaneChInfo;
using ORVANE::Widget_SelChModuleAbstract;

namespace {

// The parameter that holds the number of the current module. The panel binds it as its parameter
// 0, and the tests write it directly to stand for a switch to another module; 3 is the EQ panel's
// own number.
const char kPanelModule[] = "/ConsoleStatus/GUI:0/Module:0";

// Until the selected-channel screen exists: a console screen that expands
// "#SEL_CH" to input channel 9 and says whether it holds the focus.
class SelChScreen : public ORVANE::OrvaneView {
public:
    SelChScreen(UIWidgets::ViewInfo& info, QWidget* parent) : OrvaneView(info, parent) { resize(800, 434); }
    bool isCurrentFocusedView() const override { return focusView; }
    // Replaces every "#SEL_CH" in place and returns true even when there was none. Channel 9 is
    // used by no test row, so an address with "InputChannel:9" can only come from this screen and
    // not from the panel's own channel.
    bool evaluateParameterAddress(const UIWidgets::PAWidget&, QString& address) const override {
        address.replace(QStringLiteral("#SEL_CH"), QStringLiteral("/Mixing/InputChannel:9"));
        return true;
    }
    // Public and writable, so that a test can take the focus view away in the middle of a run.
    bool focusView = true;
};

// An EQ panel: two focusable keys, a value bound through "#SEL_CH", the
// jump button of the EQ panel.
class EqPanel : public Widget_SelChModuleAbstract {
public:
    // The keys, the label and the open button are made first and connectFocusEventChildren() comes
    // last, when all of them exist as children. Failures are reported with EXPECT, since a
    // constructor cannot hold the return inside an ASSERT.
    explicit EqPanel(QWidget* parent) : Widget_SelChModuleAbstract(parent) {
        m_ModuleType = 3;
        m_ViewName = QStringLiteral("View_SelChEQ");
        setObjectName(QStringLiteral("Widget_SelChModuleEQ"));
        resize(480, 300);
        for (const char* name : {"KeyA", "KeyB"}) {
            auto* key = new UIWidgets::PAButton(this, UIWidgets::PAButton::Push, QString(), 0);
            key->setObjectName(QLatin1String(name));
            // ClickFocus leaves the keys out of the Tab chain; the tests move the focus with
            // setFocus() or through the module parameter.
            key->setFocusPolicy(Qt::ClickFocus);
            // name[3] is the letter that tells the keys apart: KeyA starts at x = 10 and KeyB at x
            // = 120. With a width of 100 they stay 10 pixels apart.
            key->setGeometry(name[3] == 'A' ? 10 : 120, 100, 100, 40);
        }
        value = new UIWidgets::PALabel(this);
        value->setObjectName(QStringLiteral("EqOn"));
        value->setParameterName(QStringLiteral("#SEL_CH/PEQ:0/On:0"), 0, false);
        // The first rectangle is the button, the second the wrapper. The wrapper encloses the
        // button and leaves room to the right and below, which the open button test presses.
        EXPECT_EQ(createOpenButton(QRect(412, 6, 26, 29), QRect(412, 0, 60, 52)), 0);
        connectFocusEventChildren();
    }
    // Searches by object name and gives null for an unknown name, so a caller has to pass "KeyA"
    // or "KeyB".
    UIWidgets::PAButton* key(const char* name) const { return findChild<UIWidgets::PAButton*>(QLatin1String(name)); }
    UIWidgets::PALabel* value = nullptr;
};

// Builds the chain host, screen, panel, in which each is the Qt child of the one before. The host
// therefore deletes the other two, and the raw pointers here are only for access. The panel must
// sit under the screen, because the screen answers whether it is the focused view.
class Panel : public commonwidgets::CommonWidgets {
protected:
    void SetUp() override {
        commonwidgets::CommonWidgets::SetUp();
        // An ASSERT that fails in the base SetUp() returns only from that function. Without this
        // check the lines below would go on with a host that may not have been made.
        if (HasFatalFailure()) return;
        screen = new SelChScreen(info, host.get());
        panel = new EqPanel(screen);
        host->show();
        // Qt gives keyboard focus only to widgets of the active window. Without the wait
        // hasFocus() could stay false in the tests, whatever the panel does.
        QApplication::setActiveWindow(host.get());
        ASSERT_TRUE(rig::pumpUntil([&] { return QApplication::activeWindow() == host.get(); }, 5000));
    }
    // Only waits for the focus, at most 5 seconds, and does not set it. The result is false when
    // the time runs out.
    bool focusOn(QWidget* w) {
        return rig::pumpUntil([&] { return w->hasFocus(); }, 5000);
    }
    unsigned shiftLed() {
        // Starts from 9, which is neither off (0) nor on (1), so a read that fails cannot pass for
        // a real lamp state.
        ORVANE::panelLEDStatus state = 9;
        (void)ORVANE::OrvaneHUILEDAccessor::getLEDStatus("Shift", state, 0);
        return state;
    }
    UIWidgets::ViewInfo info{"LayerMain", "View_SelChView"};
    SelChScreen* screen = nullptr;
    EqPanel* panel = nullptr;
};

// The macro search panels and thumbnails expand their addresses with finds
// and replaces what QString's own search does.
TEST(AddressMacro, FindsAndReplacesAsAStringSearchDoes) {
    // The table holds no expected results; they are worked out below by QString itself. For
    // example "#SEL_CHANNEL" still contains "#SEL_CH" and becomes "Mix:2ANNEL", and "#A-#A"
    // becomes "#A#A-#A#A" without a second pass over the inserted text.
    const struct {
        const char* address;
        const char* macro;
        const char* with;
    } kCases[] = {
        {"/Mixing/#SEL_CH/PEQ:0", "#SEL_CH", "InputChannel:3"},
        {"#SEL_CH/#SEL_CH", "#SEL_CH", "Mix:2"},            // every one
        {"/Mixing/#SEL_C", "#SEL_CH", "Mix:2"},             // cut short at the end
        {"#SEL_CHANNEL", "#SEL_CH", "Mix:2"},               // a longer name starting alike
        {"##SEL_CH", "#SEL_CH", "Mix:2"},                   // after another "#"
        {"#A-#A", "#A", "#A#A"},                            // what is put in is not searched
        {"/Mixing/InputChannel:3", "#SEL_CH", "Mix:2"},     // none
        {"", "#SEL_CH", "Mix:2"},
    };
    for (const auto& c : kCases) {
        const QString address = QString::fromLatin1(c.address);
        const QLatin1String macro(c.macro);
        EXPECT_EQ(ORVANE::addressmacro::has(address, macro), address.contains(macro)) << c.address;
        EXPECT_EQ(ORVANE::addressmacro::find(address, macro), address.indexOf(macro)) << c.address;
        QString replaced = address;
        ORVANE::addressmacro::replace(replaced, macro, QString::fromLatin1(c.with));
        // QString::replace() changes the string it is called on, so the expected text is made on a
        // temporary copy.
        EXPECT_EQ(replaced, QString(address).replace(QString(macro), QString::fromLatin1(c.with))) << c.address;
    }
}

TEST_F(Panel, ExpandsTheSelectedChannelForItsChildren) {
    EXPECT_EQ(panel->objectName(), QString("Widget_SelChModuleEQ"));
    EXPECT_EQ(panel->parameterName(0), QString(kPanelModule));
    // Without a channel the address stays unbound: no ancestor expands it.
    EXPECT_EQ(panel->value->modelData(0), nullptr);
    // The screen above could expand the macro to channel 9; this shows that the panel without a
    // channel does not let that through.
    EXPECT_EQ(panel->value->addressCache(0).evaluatedAddress.contains("InputChannel:9"), false);
    const struct {
        OrvaneChInfo channel;
        const char* bound;  // null: unbound
    } kCases[] = {
        {OrvaneChInfo(3, 3, false), "/Mixing/InputChannel:3/PEQ:0/On:0"},
        {OrvaneChInfo(9, 2, false), "/Mixing/Mix:2/PEQ:0/On:0"},
        {OrvaneChInfo(-1, -1, false), nullptr},
    };
    // The rows run on one panel in order, so each also tests the change from the row before. The
    // last one must drop the binding to Mix 2, not merely fail to make a new one.
    for (const auto& row : kCases) {
        ASSERT_EQ(panel->setChInfo(row.channel), 0);
        if (row.bound != nullptr) {
            EXPECT_NE(panel->value->modelData(0), nullptr) << row.bound;
            EXPECT_EQ(panel->value->addressCache(0).evaluatedAddress, QString(row.bound));
        } else {
            EXPECT_EQ(panel->value->modelData(0), nullptr) << "invalid channel";
        }
    }
}

TEST_F(Panel, FollowsTheCurrentModuleWithTheRememberedFocus) {
    mmsfunctest::Console lamps(mmsfunctest::Descriptors::Installed, {"ConsoleStatus"});
    ASSERT_EQ(panel->setChInfo(OrvaneChInfo(3, 3, false)), 0);
    // 7 is not the panel's type 3, so the panel starts as not current and the later change to 3
    // can be seen.
    ASSERT_GE(write(kPanelModule, KVariant(7u)), 0);
    EXPECT_FALSE(panel->isCurrentModuleType());
    EXPECT_EQ(panel->setDefaultFocus(), (kerr_t)0x80000000) << "no control remembered";

    // A control's focus makes the EQ current.
    UIWidgets::PAButton* b = panel->key("KeyB");
    b->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(focusOn(b));
    // The parameter already holds 3 here, before notifyAll(): the focus itself wrote it.
    // isCurrentModuleType() is checked only after the notification.
    EXPECT_EQ(read(kPanelModule).toUInt32(), 3u);
    EXPECT_EQ(panel->lastFocusedChild(), QString("KeyB"));
    notifyAll();
    EXPECT_TRUE(panel->isCurrentModuleType());
    EXPECT_TRUE(b->hasFocus()) << "a focused control stays focused";

    // Another module: the focus goes, the name stays.
    ASSERT_EQ(ORVANE::OrvaneHUILEDAccessor::setLEDStatus("Shift", 1, 0), 0);
    ASSERT_GE(write(kPanelModule, KVariant(6u)), 0);
    EXPECT_FALSE(b->hasFocus());
    EXPECT_EQ(panel->getFocusedVisibleChildWidget(), nullptr);
    EXPECT_EQ(panel->lastFocusedChild(), QString("KeyB"));
    EXPECT_EQ(shiftLed(), 1u) << "only the panel's own module switches the lamp";

    // Back to the EQ: the same control again, the SHIFT lamp off.
    ASSERT_GE(write(kPanelModule, KVariant(3u)), 0);
    // The focus may arrive through the event loop, so this waits, while the loss of focus above is
    // checked directly after the write.
    ASSERT_TRUE(focusOn(b));
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QString("KeyB"));
    EXPECT_EQ(shiftLed(), 0u);

    // Outside the focus view nothing moves.
    screen->focusView = false;
    // Leaving the EQ still takes the focus from KeyB. What the missing focus view holds back is
    // giving it: setDefaultFocus() returns 0 without moving anything, and the return to 3 leaves
    // KeyB without focus.
    ASSERT_GE(write(kPanelModule, KVariant(6u)), 0);
    ASSERT_FALSE(b->hasFocus());
    EXPECT_EQ(panel->setDefaultFocus(), 0);
    ASSERT_GE(write(kPanelModule, KVariant(3u)), 0);
    EXPECT_FALSE(b->hasFocus());
    EXPECT_FALSE(panel->isMyParentCurrentFocusedView());
    // A remembered control that is hidden cannot take it.
    screen->focusView = true;
    b->hide();
    EXPECT_EQ(panel->setDefaultFocus(), (kerr_t)0x80000000);
}

TEST_F(Panel, OpenButtonAndItsWrapper) {
    rig::RigConsole console(&models->collection());
    rig::HookHolder& overview = console.addView("View_Overview", "LayerMain", true);
    rig::HookHolder& page = console.addView("View_SelChEQ", "LayerMain", true);
    // This value is stored with the overview, not with the EQ page. The end of the test expects it
    // in the EQ page's options as "_ScrollVertical", so opening carries the scroll position
    // across.
    overview.viewInfo().setViewMemory(QStringLiteral("_ChBarScroll"), 120);
    ASSERT_GE(write(kPanelModule, KVariant(7u)), 0);
    UIWidgets::PABase* wrapper = panel->openButtonWrapper();
    UIWidgets::PAButton* button = panel->openButton();
    ASSERT_NE(wrapper, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(wrapper->objectName(), QString("OpenBtnWrapper"));
    EXPECT_EQ(button->objectName(), QString("OpenBtn"));
    EXPECT_EQ(button->geometry(), QRect(412, 6, 26, 29));
    EXPECT_EQ(wrapper->geometry(), QRect(412, 0, 60, 52));

    const QRgb panelColour = QColor("#2b2b2b").rgba();
    const QRgb jump = rig::placeholderColour(":/Common/Button/bt_jump_off").rgba();
    const QRgb jumpHandled = rig::placeholderColour(":/Common/Button/bt_jump_off_handled").rgba();
    QImage image = rig::grabWidget(*panel, outputDir(), "panel_open_button");
    // (440, 45) lies in the wrapper, which reaches down to y = 51, but below the button, which
    // ends at y = 34. The same point is pressed further down.
    EXPECT_EQ(image.pixel(440, 45), panelColour) << "the wrapper";
    EXPECT_EQ(image.pixel(412, 6), jump);
    EXPECT_EQ(image.pixel(435, 29), jump) << "24 x 24 from (412, 6)";
    // The button is 26 pixels wide and ends at x = 437, while its image ends at x = 435, so this
    // point is button without image.
    EXPECT_EQ(image.pixel(437, 20), panelColour) << "the button's own ground";

    // Pressing the wrapper outside the button presses the button.
    const QPoint at = wrapper->mapFrom(panel, QPoint(440, 45));
    QTest::mousePress(wrapper, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(button->isHandled());
    image = rig::grabWidget(*panel, outputDir(), "panel_open_button_pressed");
    EXPECT_EQ(image.pixel(412, 6), jumpHandled);
    // Emptied between press and release, so the list compared below holds only what the release
    // asked for.
    console.recorder().requests.clear();
    QTest::mouseRelease(wrapper, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_FALSE(button->isHandled());
    EXPECT_EQ(read(kPanelModule).toUInt32(), 3u) << "the release makes the EQ current";
    // The module is checked before this call and the request to open after it, once posted events
    // have run.
    rig::pumpPosted();
    EXPECT_EQ(console.recorder().requests, QStringList{"open:View_SelChEQ"});
    ASSERT_NE(page.view(), nullptr);
    EXPECT_EQ(page.view()->lastOptions.value("_ScrollVertical"), QVariant(120));
}

}  // namespace
