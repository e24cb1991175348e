// The DANTE SETUP page inside the console GUI root: its frame and Setup tab
// as the store fills them, what an edit writes and what waits for Apply, the
// latency menu with and without a domain, the restart wait, the device lock
// and read-only refusals, the domain-manager display, the status press and
// the page's bookmark.
#include <string.h>

#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/OrvaneTable.h"
#include "OrvaneGUI/Setting/SettingViews.h"
#include "OrvaneGUI/Setting/View_SettingDanteSetup.h"
#include "OrvaneGUI/Setting/Widget_DanteStatusButton.h"
#include "OrvaneGUI/Setting/Widget_FocusableLabelUnitId.h"
#include "RigDraw.h"
#include "UI/GUISystem/gui_Events.h"
#include "setting_fixture.h"

namespace {

using ORVANE::View_SettingDanteSetup;
using ORVANE::Widget_PopupMenu;
using UIWidgets::PAButton;
using UIWidgets::PALabel;

// The paths fall into three groups that the page treats differently. The two under /StaticSetup
// wait for Apply, the ones under /Setup are written as soon as a widget changes, and those under
// /Status are reports, which the tests write in place of the Dante control.
const char kSetupTestDeviceId[] = "/StaticSetup/Dante:0/Config:0/DeviceID:0";
const char kSetupTestMode[] = "/StaticSetup/Dante:0/Config:0/SoundNetworkMode:0";
const char kSetupTestLatency[] = "/Setup/Dante:0/Config:0/ReceiveLatency:0";
const char kSetupTestBit[] = "/Setup/Dante:0/Config:0/BitDepth:0";
const char kSetupTestLeader[] = "/Setup/Dante:0/Config:0/PreferredMaster:0";
const char kSetupTestSystem[] = "/Status/Dante:0/DanteInformation:0/System:0";
const char kSetupTestSync[] = "/Status/Dante:0/DanteInformation:0/Sync:0";
const char kSetupTestLock[] = "/Status/Dante:0/Config:0/DeviceLockStatus:0";
const char kSetupTestConnection[] = "/Status/Dante:0/DDM:0/ConnectionState:0";
const char kSetupTestKind[] = "/Status/Dante:0/DDM:0/DomainInfo:0/Kind:0";
const char kSetupTestLogin[] = "/Status/Dante:0/DDM:0/DomainInfo:0/LoginState:0";
const char kSetupTestLoginName[] = "/Status/Dante:0/DDM:0/DomainInfo:0/LoginName:0";
const char kSetupTestLocal[] = "/Status/Dante:0/DDM:0/ControlPolicy:0/ControlLocal:0";
const char kSetupTestReady[] = "/Status/Dante:0/Config:0/Ready:0";
const char kSetupTestError[] = "/Status/Dante:0/Error:0";

// The length passed on counts the terminating null, so "Daisy Chain" goes to the store as 12
// bytes, not 11.
KVariant setupTestText(const char* text) { return KVariant(text, (unsigned)strlen(text) + 1); }

// Fixture for both tabs. SetUp puts the store into a known state: latency 100, 24 bit, Ready at 1
// and zero for the lock, the policy, the errors and the domain values. A test therefore writes
// just the values it is about.
class DanteSetupPageTest : public settingtest::SettingTest {
protected:
    void SetUp() override {
        // The base class has to run first, because root and console are used right below.
        SettingTest::SetUp();
        // A failed ASSERT inside the base SetUp returns from that function alone, so without this
        // check the code below would go on with a half-built fixture.
        if (HasFatalFailure()) return;
        holder.reset(ORVANE::createSettingHolder(nullptr, "LayerService", "View_SettingDanteSetup", true));
        // A fatal assert, because the next line dereferences the holder.
        ASSERT_NE(holder, nullptr);
        ASSERT_EQ(root->addViewHolder(*holder), 0);
        (void)console->addView("View_ConfirmDanteSetup", "LayerConfirmation", false);
        write(kSetupTestMode, setupTestText(""));
        write(kSetupTestLatency, KVariant(100u));
        write(kSetupTestBit, KVariant(24u));
        // Ready at 1 keeps the page out of its restart wait; with 0 the controls would come up
        // disabled and the other tests could not press them.
        write(kSetupTestReady, KVariant(1u));
        for (const char* a : {kSetupTestDeviceId, kSetupTestSystem, kSetupTestSync, kSetupTestLock,
                              kSetupTestConnection, kSetupTestKind, kSetupTestLogin, kSetupTestLocal, kSetupTestError,
                              kSetupTestLeader})
            write(a, KVariant(0u));
    }
    void TearDown() override {
        (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
        // The confirmation layer is closed and the posted work run while root and console still
        // exist. The holder goes last, after the base teardown, because root was handed a
        // reference to it in SetUp.
        rig::pumpPosted();
        SettingTest::TearDown();
        holder.reset();
    }
    // Opens the page and then throws away the requests and warnings that came up on the way, so a
    // test sees only what its own steps raise. The result can be null, which each caller checks
    // before using it.
    View_SettingDanteSetup* openSetup(const UIWidgets::ViewOptions& options = UIWidgets::ViewOptions()) {
        View_SettingDanteSetup* page = open<View_SettingDanteSetup>("View_SettingDanteSetup", options);
        (void)takeRequests();
        (void)warnings.take();
        return page;
    }
    // Finds a button of the Setup tab by its tag. The cast gives null when there is no such widget
    // or when it is not a PAButton.
    static PAButton* key(View_SettingDanteSetup* page, unsigned int tag) {
        return qobject_cast<PAButton*>(page->setupWidget(tag));
    }
    // A complete tap, button down and up, at a point 10 pixels inside the widget. The clock moves
    // on by a second first, so that taps in a row are a second apart. A null widget fails the test
    // but returns from this helper only; the calling test goes on.
    void press(QWidget* w) {
        ASSERT_NE(w, nullptr);
        rig::advanceMs(1000);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        settle();
    }
    // Reduces each recorded warning to the part before its first '|'; one without a '|' is kept
    // whole. Taking the warnings also empties the record, so each call reports what was raised
    // since the one before.
    std::vector<std::string> warningIds() {
        std::vector<std::string> ids;
        for (const std::string& w : warnings.take()) ids.push_back(w.substr(0, w.find('|')));
        return ids;
    }
    // The text the message label draws, with its pen colour.
    static std::pair<QString, QString> messageDrawn(PALabel* label) {
        rig::DrawRecorder device(label->size());
        // The flags leave out DrawChildren, so the recorder receives the label's own drawing and
        // not that of any child widget.
        label->render(&device, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        // The first text drawn is the answer. With no text at all the result is a pair of empty
        // strings, which makes the comparisons in the tests fail instead of crashing.
        for (const rig::DrawCall& c : device.calls)
            if (c.kind == rig::DrawCall::Text) return {c.text, c.pen.color().name()};
        return {};
    }
    // The fixture owns the holder although root has it registered, so it must not be reset before
    // root is done with it.
    std::unique_ptr<UIWidgets::ViewHolder> holder;
};

TEST_F(DanteSetupPageTest, ShowsTheFrameAndTheSetupTabFromTheStore) {
    View_SettingDanteSetup* page = openSetup();
    ASSERT_NE(page, nullptr);
    PAButton* setupTab = buttonOf(page, View_SettingDanteSetup::TAG_SETUP_TAB);
    PAButton* ioTab = buttonOf(page, View_SettingDanteSetup::TAG_IO_DEVICE_TAB);
    ASSERT_NE(setupTab, nullptr);
    ASSERT_NE(ioTab, nullptr);
    EXPECT_EQ(setupTab->title(), QStringLiteral("Setup"));
    EXPECT_EQ(setupTab->geometry().topLeft(), QPoint(249, 57));
    EXPECT_EQ(ioTab->title(), QStringLiteral("I/O Device"));
    EXPECT_EQ(ioTab->geometry().topLeft(), QPoint(399, 57));
    // State 1 is the selected tab. The bookmark test reads the same value to see which tab a page
    // came up on.
    EXPECT_EQ(setupTab->currentState(), 1);
    UIWidgets::PAWidget* container = page->findChildByTag(View_SettingDanteSetup::TAG_SETUP, 0xFFFFFFFF);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->y(), 116);
    ASSERT_NE(page->unitIdLabel(), nullptr);
    EXPECT_EQ(page->unitIdLabel()->geometry(), QRect(237, 4, 165, 48));
    EXPECT_EQ(page->unitIdLabel()->title(), QStringLiteral("K000"));
    EXPECT_EQ(key(page, View_SettingDanteSetup::TAG_APPLY)->geometry().topLeft(), QPoint(613, 56));
    EXPECT_EQ(key(page, View_SettingDanteSetup::TAG_LATENCY)->geometry().topLeft(), QPoint(241, 144));
    EXPECT_EQ(key(page, View_SettingDanteSetup::TAG_LATENCY)->title(), QStringLiteral("1.0"));
    EXPECT_EQ(key(page, View_SettingDanteSetup::TAG_SECONDARY_PORT)->title(), QStringLiteral("Redundant"));
    EXPECT_EQ(page->statusButton()->geometry(), QRect(614, 53, 103, 53));
    EXPECT_FALSE(key(page, View_SettingDanteSetup::TAG_APPLY)->isEnabled()) << "nothing pending";
    EXPECT_EQ(rig::grabWidget(*page, rig::outputDir(), "dante_setup").size(), QSize(800, 434));

    // The store to the widgets.
    write(kSetupTestDeviceId, KVariant(10u));
    // The unit ID is shown as K and three hexadecimal digits: 10 becomes K00A, just as 0 gave K000
    // above.
    EXPECT_EQ(page->unitIdLabel()->title(), QStringLiteral("K00A"));
    write(kSetupTestLatency, KVariant(50u));
    // The store holds the latency in hundredths of a millisecond, so 50 reads "0.5" and the 100
    // from SetUp reads "1.0".
    EXPECT_EQ(key(page, View_SettingDanteSetup::TAG_LATENCY)->title(), QStringLiteral("0.5"));
    write(kSetupTestMode, setupTestText("Daisy Chain"));
    EXPECT_EQ(key(page, View_SettingDanteSetup::TAG_SECONDARY_PORT)->title(), QStringLiteral("Daisy Chain"));

    // The widgets to the store, at once.
    ASSERT_NE(page->latencyMenu(), nullptr);
    // Emitting the menu's signal stands for picking a row without opening the popup. Rows count
    // from 0, so row 4 is the last of the five choices, 5 ms, stored as 500.
    emit page->latencyMenu()->selected(4);
    settle();
    EXPECT_EQ(read(kSetupTestLatency).toUInt32(), 500u);
    press(key(page, View_SettingDanteSetup::TAG_BIT_32));
    EXPECT_EQ(read(kSetupTestBit).toUInt32(), 32u);
    press(key(page, View_SettingDanteSetup::TAG_PREFERRED_LEADER));
    EXPECT_EQ(read(kSetupTestLeader).toUInt32(), 1u);
    // The page has to be closed before the same view name is tried for another product; the
    // pointer must not be used after this.
    closePage();

    // Only on the RV8.
    EXPECT_EQ(openAs<View_SettingDanteSetup>("View_SettingDanteSetupRV8S", ORVANE::PRODUCT_RV8S), nullptr);
}

// Unit ID and secondary port are kept in the page as pending values. Apply, Cancel and the message
// are enabled while a pending value differs from the store, and Apply itself asks for the
// confirmation view.
TEST_F(DanteSetupPageTest, UnitIdAndPortWaitForApplyWhichAsksTheConfirmation) {
    View_SettingDanteSetup* page = openSetup();
    ASSERT_NE(page, nullptr);
    PAButton* apply = key(page, View_SettingDanteSetup::TAG_APPLY);
    PAButton* cancel = key(page, View_SettingDanteSetup::TAG_CANCEL);
    QWidget* message = page->setupWidget(View_SettingDanteSetup::TAG_MESSAGE);
    emit page->unitIdLabel()->changeValue(5);
    EXPECT_TRUE(apply->isEnabled());
    EXPECT_TRUE(cancel->isEnabled());
    EXPECT_TRUE(message->isEnabled());
    EXPECT_EQ(read(kSetupTestDeviceId).toUInt32(), 0u) << "nothing written before Apply";
    // Going back to 0, the value in the store, disables the buttons again. The page compares the
    // pending value with the store; it does not just remember that something was touched.
    emit page->unitIdLabel()->changeValue(0);
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_FALSE(cancel->isEnabled());
    EXPECT_FALSE(message->isEnabled());

    // The store's mode corresponds to port 1, as the check after Cancel shows, so choosing 0
    // counts as a change even though the unit ID is back at its stored value.
    emit page->secondaryPortMenu()->selected(0);
    EXPECT_TRUE(apply->isEnabled());
    emit page->unitIdLabel()->changeValue(7);
    press(apply);
    EXPECT_TRUE(takeRequests().contains(QStringLiteral("open:View_ConfirmDanteSetup")));
    // Cancel goes back to the store's values.
    press(cancel);
    // Both pending values return together: the unit ID from 7 to 0 and the port from 0 to 1. With
    // no difference left, Apply goes off again.
    EXPECT_EQ(page->pendingUnitId(), 0);
    EXPECT_EQ(page->pendingSecondaryPort(), 1u);
    EXPECT_FALSE(apply->isEnabled());
}

TEST_F(DanteSetupPageTest, TheLatencyMenuOffersEightChoicesInADomainOnly) {
    View_SettingDanteSetup* page = openSetup();
    ASSERT_NE(page, nullptr);
    struct Menu {
        unsigned int connection, kind;
        int rows;
        QRect rect;
        int nozzle;
    };
    // Eight rows need both connection 3 and kind 1; the third case shows that connection 3 alone
    // gives five. Each extra row adds 40 to the height, 252 + 3 * 40 = 372, and the frame moves up
    // to make room. The nozzle offset makes up for that move: 154 + 116 and 62 + 208 both give
    // 270, so the nozzle keeps pointing at the same height.
    for (const Menu m : {Menu{0, 0, 5, QRect(400, 154, 160, 252), 116}, Menu{3, 1, 8, QRect(400, 62, 160, 372), 208},
                         Menu{3, 0, 5, QRect(400, 154, 160, 252), 116}}) {
        write(kSetupTestConnection, KVariant(m.connection));
        write(kSetupTestKind, KVariant(m.kind));
        // The menu is fetched again on each pass, so the checks look at the one the page has after
        // the two writes.
        Widget_PopupMenu* menu = page->latencyMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->titles().size(), m.rows) << m.connection << m.kind;
        EXPECT_EQ(menu->frameRect(), m.rect) << m.connection << m.kind;
        EXPECT_EQ(menu->nozzleType(), Widget_PopupMenu::NOZZLE_LEFT);
        EXPECT_EQ(menu->nozzleOffset(), m.nozzle);
        if (m.rows == 8) {
            EXPECT_EQ(menu->titles().last(), QStringLiteral("40.0"));
            // Row 5 exists only in the long menu. It stores 1000, that is 10 ms, and the last part
            // of the test relies on that value still being there when the menu is short again.
            emit menu->selected(5);
            settle();
            EXPECT_EQ(read(kSetupTestLatency).toUInt32(), 1000u);
        }
    }
    // Back to 5 choices: 10 ms is not one of them.
    EXPECT_EQ(key(page, View_SettingDanteSetup::TAG_LATENCY)->title(), QStringLiteral("1.0"));
    // Losing the matching choice changes what the key shows but not the setting: the key falls
    // back to "1.0" while the store keeps 1000.
    EXPECT_EQ(read(kSetupTestLatency).toUInt32(), 1000u);
    // With five rows the last index is 4, so 6 has no latency behind it and the page must drop it
    // without writing.
    emit page->latencyMenu()->selected(6);
    settle();
    EXPECT_EQ(read(kSetupTestLatency).toUInt32(), 1000u) << "beyond the choices";
}

TEST_F(DanteSetupPageTest, TheRestartWaitCountsToFortySecondsThenGivesTheControlsBack) {
    View_SettingDanteSetup* page = openSetup();
    ASSERT_NE(page, nullptr);
    PALabel* message = qobject_cast<PALabel*>(page->setupWidget(View_SettingDanteSetup::TAG_MESSAGE));
    ASSERT_NE(message, nullptr);
    // Ready going to 0 starts the wait, which disables the unit ID, the Setup controls and the
    // other tab.
    write(kSetupTestReady, KVariant(0u));
    EXPECT_TRUE(page->isWaiting());
    EXPECT_FALSE(page->unitIdLabel()->isEnabled());
    EXPECT_FALSE(key(page, View_SettingDanteSetup::TAG_LATENCY)->isEnabled());
    EXPECT_FALSE(buttonOf(page, View_SettingDanteSetup::TAG_IO_DEVICE_TAB)->isEnabled());
    // With nothing pending the message is disabled, so the test enables it by hand before looking
    // at what it draws.
    message->setEnabled(true);
    // The title carries no counter. The seconds are added when the label is drawn, which is why
    // the checks below read the drawing and not the title.
    const QString own = message->title();
    // The page's own half-second ticks can come while a busy machine settles
    // the write; from here on the test gives them.
    const std::pair<QString, QString> first = messageDrawn(message);
    EXPECT_TRUE(first.first == own + QStringLiteral(" (00sec)") || first.first == own + QStringLiteral(" (01sec)"))
        << first.first.toStdString();
    EXPECT_EQ(first.second, QStringLiteral("#ff6619"));
    unsigned int given = 0;
    // The limit of 80 ends the loop even if the counter never reaches 40; the checks after it then
    // fail instead of the test hanging.
    for (; given < 80 && messageDrawn(message).first != own + QStringLiteral(" (40sec)"); ++given)
        (void)page->waitingDanteReboot();
    // Forty seconds are 80 ticks of half a second. The first drawing may already show 01sec, which
    // covers ticks 2 and 3, so the page may have used up to three itself. That leaves 80 - 3 = 77
    // as the fewest the loop has to give.
    EXPECT_GE(given, 77u) << "80 ticks of half a second";
    EXPECT_TRUE(page->isWaiting());
    EXPECT_EQ(messageDrawn(message).first, own + QStringLiteral(" (40sec)"));
    (void)page->waitingDanteReboot();
    EXPECT_FALSE(page->isWaiting()) << "the 81st tick ends it";
    EXPECT_TRUE(page->unitIdLabel()->isEnabled());
    EXPECT_EQ(messageDrawn(message).first, own);

    // The wait ran out while Ready was still 0. Ready goes to 1 first so that the next 0 is a
    // change again and starts a second wait.
    write(kSetupTestReady, KVariant(1u));
    write(kSetupTestReady, KVariant(0u));
    EXPECT_TRUE(page->isWaiting());
    // This time Ready returns long before the 40 seconds are over, and that alone ends the wait
    // and gives the controls back.
    write(kSetupTestReady, KVariant(1u));
    EXPECT_FALSE(page->isWaiting());
    EXPECT_TRUE(key(page, View_SettingDanteSetup::TAG_LATENCY)->isEnabled());
}

TEST_F(DanteSetupPageTest, ALockedDeviceAndAReadOnlyPolicyRefuseChanges) {
    View_SettingDanteSetup* page = openSetup();
    ASSERT_NE(page, nullptr);
    // A pending unit ID keeps Apply enabled. Without it the button would be disabled, and the tap
    // would not reach the refusal that is being tested.
    emit page->unitIdLabel()->changeValue(3);
    write(kSetupTestLock, KVariant(1u));
    for (unsigned int tag : {(unsigned int)View_SettingDanteSetup::TAG_APPLY, (unsigned int)View_SettingDanteSetup::TAG_LATENCY,
                             (unsigned int)View_SettingDanteSetup::TAG_BIT_32,
                             (unsigned int)View_SettingDanteSetup::TAG_PREFERRED_LEADER}) {
        press(key(page, tag));
        // The refusal is exactly one warning for each key, and since reading the warnings empties
        // them, each tag is judged by itself.
        EXPECT_EQ(warningIds(), std::vector<std::string>({"WMID_DANTE_DEVICE_LOCKED"})) << tag;
        EXPECT_FALSE(takeRequests().contains(QStringLiteral("open:View_ConfirmDanteSetup"))) << tag;
    }
    EXPECT_EQ(read(kSetupTestBit).toUInt32(), 24u);
    EXPECT_EQ(read(kSetupTestLeader).toUInt32(), 0u);
    // The lock is taken off before the policy is set, so the warnings that follow can come from
    // the policy alone.
    write(kSetupTestLock, KVariant(0u));

    // Policy 2 is the one the page names "Read Only". The latency key is not in the loop below;
    // the refusal for latency is checked further down, on the menu's selection.
    write(kSetupTestLocal, KVariant(2u));
    for (unsigned int tag : {(unsigned int)View_SettingDanteSetup::TAG_APPLY, (unsigned int)View_SettingDanteSetup::TAG_BIT_32,
                             (unsigned int)View_SettingDanteSetup::TAG_PREFERRED_LEADER}) {
        press(key(page, tag));
        EXPECT_EQ(warningIds(), std::vector<std::string>({"WMID_DANTE_DDM_LOCAL_READONLY"})) << tag;
        EXPECT_FALSE(takeRequests().contains(QStringLiteral("open:View_ConfirmDanteSetup"))) << tag;
    }
    EXPECT_EQ(read(kSetupTestBit).toUInt32(), 24u);
    const int before = page->unitIdLabel()->value();
    UIWidgets::HUIEncoderEvent turn(UIWidgets::PanelId(0), 1, 1, false);
    // sendEvent delivers the encoder turn before it returns, so the value can be compared at once
    // without settling.
    QCoreApplication::sendEvent(page->unitIdLabel(), &turn);
    EXPECT_EQ(page->unitIdLabel()->value(), before);
    EXPECT_EQ(warningIds(), std::vector<std::string>({"WMID_DANTE_DDM_LOCAL_READONLY"}));
    // The signal goes past the latency key, so the refusal has to happen where the selection is
    // received. The stored 100 must survive it.
    emit page->latencyMenu()->selected(0);
    settle();
    EXPECT_EQ(read(kSetupTestLatency).toUInt32(), 100u);
    EXPECT_EQ(warningIds(), std::vector<std::string>({"WMID_DANTE_DDM_LOCAL_READONLY"}));
    EXPECT_EQ(page->ddmLocalText(), QStringLiteral("Read Only"));
}

TEST_F(DanteSetupPageTest, TheDomainManagerStateAndTheStatusPressExplainThemselves) {
    View_SettingDanteSetup* page = openSetup();
    ASSERT_NE(page, nullptr);
    PAButton* ddm = key(page, View_SettingDanteSetup::TAG_DDM);
    ASSERT_NE(ddm, nullptr);
    struct Ddm {
        unsigned int connection, kind;
        const char* text;
        bool shown;
    };
    // With connection 3 the kind decides between "Domain" and "Unmanaged"; with the 0 and 2 used
    // here the text is "Disconnected" for either kind. The key stays visible when disconnected
    // with kind 1 and is hidden in the last case, which has neither connection 3 nor kind 1.
    for (const Ddm d : {Ddm{3, 1, "Domain", true}, Ddm{3, 0, "Unmanaged", true}, Ddm{0, 1, "Disconnected", true},
                        Ddm{2, 0, "Disconnected", false}}) {
        write(kSetupTestConnection, KVariant(d.connection));
        write(kSetupTestKind, KVariant(d.kind));
        EXPECT_EQ(page->ddmStateText(), QLatin1String(d.text)) << d.connection << d.kind;
        EXPECT_EQ(ddm->isVisible(), d.shown) << d.connection << d.kind;
    }
    // The loop ends on the case that hides the key, so kind 1 is written back before the login
    // texts are read.
    write(kSetupTestKind, KVariant(1u));
    PALabel* user = labelOf(ddm, View_SettingDanteSetup::TAG_DDM_USER);
    ASSERT_NE(user, nullptr);
    write(kSetupTestLogin, KVariant(255u));
    EXPECT_EQ(user->title(), QStringLiteral("Logging in..."));
    // The name is stored before login state 2, the state that shows it. It is too long for the
    // label, so the text has to end in two dots.
    write(kSetupTestLoginName, setupTestText("a-very-long-domain-user-name"));
    write(kSetupTestLogin, KVariant(2u));
    EXPECT_TRUE(user->title().endsWith(QStringLiteral(".."))) << user->title().toStdString();
    // State 1 means logged out. It stays in the store and is what makes the patch page refuse
    // further down.
    write(kSetupTestLogin, KVariant(1u));
    EXPECT_EQ(user->title(), QStringLiteral("Logout"));

    struct Press {
        unsigned int system, sync;
        std::vector<std::string> raised;
    };
    // A tap raises one warning at most, and the system state comes first. With system 7 or 0 its
    // own warning appears whatever sync holds in these cases. With system 2 the sync state
    // decides: 2 raises a warning and 1 raises none.
    for (const Press& p : {Press{7, 6, {"WMID_DANTE_SYS_UNITID_DUPLICATE"}}, Press{2, 2, {"WMID_DANTE_SYNC_SYNC"}},
                           Press{2, 1, {}}, Press{0, 9, {"WMID_DANTE_SYS_NOT_FOUND"}}}) {
        write(kSetupTestSystem, KVariant(p.system));
        write(kSetupTestSync, KVariant(p.sync));
        press(page->statusButton());
        EXPECT_EQ(warningIds(), p.raised) << p.system << " " << p.sync;
    }

    // The patch page: the address error first, then a domain without login.
    PAButton* patch = key(page, View_SettingDanteSetup::TAG_DANTE_PATCH);
    // The login state is still 1 here, so both reasons to refuse hold at once. Only the error is
    // reported, which proves the order; clearing it brings the login warning out.
    write(kSetupTestError, KVariant(1u));
    press(patch);
    EXPECT_EQ(warningIds(), std::vector<std::string>({"WMID_DANTE_STATUS_ERROR"}));
    write(kSetupTestError, KVariant(0u));
    press(patch);
    EXPECT_EQ(warningIds(), std::vector<std::string>({"WMID_DANTE_DDM_DOMAIN_LOGOUT"}));
    write(kSetupTestLogin, KVariant(2u));
    press(patch);
    EXPECT_TRUE(warningIds().empty());
    // Requests were last emptied when the page opened, so this count covers all three taps on the
    // key. Exactly one means that the two refused taps did not open the patch page as well.
    EXPECT_TRUE(takeRequests().filter(QStringLiteral("open:View_SettingDantePatch")).size() == 1);
}

TEST_F(DanteSetupPageTest, TheBookmarkKeepsTheTab) {
    View_SettingDanteSetup* page = openSetup();
    ASSERT_NE(page, nullptr);
    QString title;
    (void)page->getBookmarkTitle(title);
    EXPECT_EQ(title, QStringLiteral("DANTE SETUP"));
    QMap<QString, QVariant> options;
    (void)page->getBookmarkOptions(options);
    EXPECT_EQ(options.value(QStringLiteral("_SelectTab")).toInt(), 0);
    press(buttonOf(page, View_SettingDanteSetup::TAG_IO_DEVICE_TAB));
    EXPECT_FALSE(page->findChildByTag(View_SettingDanteSetup::TAG_SETUP, 0xFFFFFFFF)->isVisible());
    EXPECT_FALSE(page->statusButton()->isVisible());
    (void)page->getBookmarkOptions(options);
    // The same map is passed in again, so the page has to replace the 0 from before with 1.
    EXPECT_EQ(options.value(QStringLiteral("_SelectTab")).toInt(), 1);
    closePage();

    UIWidgets::ViewOptions bookmark;
    // The saved tab is honoured only together with this reason. The end of the test removes it,
    // keeps _SelectTab at 1, and the page comes up on the Setup tab.
    bookmark.insert(QStringLiteral("_Reason"), QStringLiteral("Bookmark"));
    bookmark.insert(QStringLiteral("_SelectTab"), 1);
    page = openSetup(bookmark);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(buttonOf(page, View_SettingDanteSetup::TAG_IO_DEVICE_TAB)->currentState(), 1);
    EXPECT_TRUE(page->findChildByTag(View_SettingDanteSetup::TAG_IO_DEVICE, 0xFFFFFFFF)->isVisible());
    closePage();
    bookmark.remove(QStringLiteral("_Reason"));
    page = openSetup(bookmark);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(buttonOf(page, View_SettingDanteSetup::TAG_SETUP_TAB)->currentState(), 1);
}

// ---- the I/O Device tab ----------------------------------------------------

struct SetupTestDevice {
    // The slot fills both the InputPort and the RemoteDevice number in the paths, so one index
    // ties a patch to its device's data.
    unsigned int slot;
    // With 0 the slot gives no row, 1 is a device in normal use, and 2 gives a row whose details
    // are dimmed and which cannot be identified.
    unsigned int status;
    const char* label;
    unsigned int unitId;
    const char* model;
};

class DanteIoDeviceTabTest : public DanteSetupPageTest {
protected:
    // Puts the slot in place of %1, so slot 3 turns the status path into
    // "/Status/Dante:0/InputPort:3/Patch:0/Status:0". The temporary byte array lives until the
    // write has returned, so the pointer stays valid for the call.
    void put(const char* path, unsigned int slot, const KVariant& v) {
        write(QString::fromLatin1(path).arg(slot).toLatin1().constData(), v);
    }
    // As the Dante control reports a device patched to an input port.
    void device(const SetupTestDevice& d, unsigned int headAmp = 1) {
        // The values go in one by one with the status first, so an open I/O Device tab can meet a
        // device whose label and model are not there yet. Tests should look at the list after the
        // whole call.
        put("/Status/Dante:0/InputPort:%1/Patch:0/Status:0", d.slot, KVariant(d.status));
        put("/Status/Dante:0/InputPort:%1/Patch:0/DeviceLabel:0", d.slot, setupTestText(d.label));
        put("/Status/Dante:0/InputPort:%1/Patch:0/UnitID:0", d.slot, KVariant(d.unitId));
        put("/Status/Dante:0/InputPort:%1/Patch:0/ModelName:0", d.slot, setupTestText(d.model));
        put("/Status/Dante:0/RemoteDevice:%1/HeadAmp:0/Enable:0", d.slot, KVariant(headAmp));
    }
    void clearDevices() {
        // Covers slots 0 to 15. Labels, unit IDs and models are left as they are, since a status
        // of 0 is enough to keep a slot off the list.
        for (unsigned int slot = 0; slot < 16; ++slot) {
            put("/Status/Dante:0/InputPort:%1/Patch:0/Status:0", slot, KVariant(0u));
            put("/Status/Dante:0/RemoteDevice:%1/HeadAmp:0/Enable:0", slot, KVariant(0u));
        }
    }
    View_SettingDanteSetup* openIoTab() {
        View_SettingDanteSetup* page = openSetup();
        if (page == nullptr) return nullptr;
        press(buttonOf(page, View_SettingDanteSetup::TAG_IO_DEVICE_TAB));
        return page;
    }
    // Reads the value the page sets to 1 while the identify key is held for that slot and to 0
    // when the hold ends.
    unsigned int identify(unsigned int slot) {
        return read(QStringLiteral("/Volatile/Dante:0/RemoteDevice:%1/Identify:0").arg(slot).toLatin1().constData())
            .toUInt32();
    }
};

TEST_F(DanteIoDeviceTabTest, ListsOneRowPerDeviceAndKeepsTheSelectionAcrossRebuilds) {
    clearDevices();
    device({0, 1, "Stage-A", 1, "BEX24-N"});
    device({3, 1, "Stage-B", 2, "BEX56-N"});
    // Slot 5 repeats the label, unit ID and model of slot 3, so the two share one row: three
    // patched slots give two rows, and 5 appears in the other slots of the second.
    device({5, 1, "Stage-B", 2, "BEX56-N"});
    View_SettingDanteSetup* page = openIoTab();
    ASSERT_NE(page, nullptr);
    UIWidgets::PAWidget* container = page->findChildByTag(View_SettingDanteSetup::TAG_IO_DEVICE, 0xFFFFFFFF);
    ASSERT_NE(container, nullptr);
    EXPECT_TRUE(container->isVisible());
    EXPECT_EQ(container->y(), 116);
    const struct {
        unsigned int tag;
        QRect at;
    } kParts[] = {{24, QRect(42, 0, 377, 41)},    {25, QRect(420, 0, 119, 41)},  {26, QRect(42, 41, 478, 247)},
                  {28, QRect(533, 41, 6, 247)},   {29, QRect(610, 49, 103, 53)}, {30, QRect(620, 107, 80, 17)},
                  {31, QRect(582, 141, 156, 14)}, {38, QRect(615, 241, 99, 41)}};
    for (const auto& p : kParts) {
        UIWidgets::PAWidget* w = page->ioDeviceWidget(p.tag);
        ASSERT_NE(w, nullptr) << p.tag;
        EXPECT_EQ(w->geometry(), p.at) << p.tag;
    }
    ASSERT_NE(qobject_cast<PAButton*>(page->ioDeviceWidget(24)), nullptr);
    EXPECT_EQ(qobject_cast<PAButton*>(page->ioDeviceWidget(24))->title(), QStringLiteral("Patched Device"));
    EXPECT_EQ(qobject_cast<PAButton*>(page->ioDeviceWidget(25))->title(), QStringLiteral("with Recall"));
    ASSERT_EQ(page->deviceList().size(), 2u);
    EXPECT_EQ(page->deviceList()[1].otherSlots, QList<uint32_t>{5});
    ASSERT_NE(page->deviceTable(), nullptr);
    EXPECT_EQ(page->deviceTable()->cellCount(), 2u);
    EXPECT_EQ(page->deviceTable()->tag(), (unsigned int)View_SettingDanteSetup::TAG_DEVICE_TABLE);
    EXPECT_EQ(page->getCellSize(page->deviceTable(), 0), 46);
    EXPECT_EQ(page->selectedRow(), 0);
    EXPECT_EQ(page->deviceInformationText(31), QStringLiteral("BEX24-N"));
    EXPECT_EQ(page->deviceInformationText(35), QStringLiteral("-----")) << "an empty version";
    // With two rows the valid indexes are 0 and 1. Index 2 has to be turned down by all three
    // table callbacks: no cell, an error code and not selected.
    EXPECT_EQ(page->createCell(page->deviceTable(), 2, page->deviceTable()), nullptr);
    EXPECT_EQ(page->setSelected(page->deviceTable(), 2, true), (kerr_t)0x80000000);
    EXPECT_FALSE(page->getSelected(page->deviceTable(), 2));

    page->selectedCell(nullptr, 1);
    EXPECT_EQ(page->selectedRow(), 1);
    EXPECT_EQ(page->deviceInformationText(31), QStringLiteral("BEX56-N"));
    // A change of a device's data rebuilds the list; device 3 stays selected.
    device({7, 1, "Stage-C", 0, "BX8-N"});
    ASSERT_EQ(page->deviceList().size(), 3u);
    // A selection of -1 would index outside the list on the next line, so this check is fatal.
    ASSERT_GE(page->selectedRow(), 0);
    // The selection is compared by slot and not by row number, because a rebuild may move the
    // device to another row.
    EXPECT_EQ(page->deviceList()[page->selectedRow()].slot, 3u);
    (void)rig::grabWidget(*page, rig::outputDir(), "dante_setup_io_device");
    // Device 3 and its twin go: the first row is selected.
    put("/Status/Dante:0/InputPort:%1/Patch:0/Status:0", 3, KVariant(0u));
    put("/Status/Dante:0/InputPort:%1/Patch:0/Status:0", 5, KVariant(0u));
    // Slots 3 and 5 formed one row, so the three rows become two, Stage-A and Stage-C.
    ASSERT_EQ(page->deviceList().size(), 2u);
    EXPECT_EQ(page->selectedRow(), 0);

    // On the Setup tab changes leave the list as it was.
    press(buttonOf(page, View_SettingDanteSetup::TAG_SETUP_TAB));
    device({9, 1, "Stage-D", 4, "BEX24-N3"});
    EXPECT_EQ(page->deviceList().size(), 2u);
}

TEST_F(DanteIoDeviceTabTest, DetailsDimAndIdentifyRefusesWithoutAUsableDevice) {
    clearDevices();
    View_SettingDanteSetup* page = openIoTab();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->deviceList().size(), 0u);
    double opacity = 1.0;
    for (unsigned int tag : {31u, 33u, 35u, 36u, 37u}) {
        EXPECT_EQ(page->deviceInformationText(tag, &opacity), QStringLiteral("-----")) << tag;
        EXPECT_EQ(opacity, 0.3) << tag;
    }
    EXPECT_FALSE(page->identifyUsable());
    ASSERT_NE(page->remoteStatusButton(), nullptr);
    EXPECT_FALSE(page->remoteStatusButton()->backgroundEnabled());
    // Pattern 4 is the dark indicator; it changes to 0 further down, once the selected device
    // reports system state 7.
    EXPECT_EQ(page->remoteStatusButton()->systemIndicator()->pattern(), 4u) << "lamps off";
    (void)rig::grabWidget(*page, rig::outputDir(), "dante_setup_io_device_empty");
    EXPECT_FALSE(qobject_cast<PAButton*>(page->ioDeviceWidget(View_SettingDanteSetup::TAG_IDENTIFY))->isEnabled());
    press(page->remoteStatusButton());
    EXPECT_EQ(warningIds(), std::vector<std::string>()) << "no row, nothing raised";

    const struct {
        unsigned int status;
        const char* model;
        bool usable;
        double opacity;
    } kCases[] = {{1, "BEX24-N", true, 1.0}, {2, "BEX24-N", false, 0.3}, {1, "rv8", false, 1.0},
                  {1, "Rv8", false, 1.0},    {1, "RV8", false, 1.0}};
    // Every case writes to slot 2 again, so the list stays at one row and each device replaces the
    // one before. Status 2 both dims the details and blocks identify. A model of RV8, in any of
    // the three spellings, blocks identify but keeps full opacity.
    for (const auto& c : kCases) {
        device({2, c.status, "Stage", 3, c.model});
        ASSERT_EQ(page->deviceList().size(), 1u) << c.model;
        EXPECT_EQ(page->identifyUsable(), c.usable) << c.status << " " << c.model;
        EXPECT_EQ(page->deviceInformationText(31, &opacity), QLatin1String(c.model));
        EXPECT_EQ(opacity, c.opacity) << c.status;
    }
    device({2, 1, "Stage", 3, "BEX24-N"});
    EXPECT_EQ(page->master48VImage(&opacity), QStringLiteral(":/Setting/Dante/48v_master_off"));
    put("/Status/Dante:0/RemoteDevice:%1/48VMaster:0", 2, KVariant(1u));
    EXPECT_EQ(page->master48VImage(&opacity), QStringLiteral(":/Setting/Dante/48v_master_on"));
    EXPECT_EQ(opacity, 1.0);
    put("/Status/Dante:0/RemoteDevice:%1/FirmwareVersion:0", 2, setupTestText("V4.1.0"));
    EXPECT_EQ(page->deviceInformationText(35), QStringLiteral("V4.1.0"));
    // The remote status button follows the selected device.
    put("/Status/Dante:0/RemoteDevice:%1/System:0", 2, KVariant(7u));
    EXPECT_EQ(page->remoteStatusButton()->systemIndicator()->pattern(), 0u);
    press(page->remoteStatusButton());
    // The same state 7 gives the same warning as on the page's own status button, but here it is
    // read from the selected device's slot.
    EXPECT_EQ(warningIds(), std::vector<std::string>{"WMID_DANTE_SYS_UNITID_DUPLICATE"});
    (void)rig::grabWidget(*page, rig::outputDir(), "dante_setup_io_device_one");
}

TEST_F(DanteIoDeviceTabTest, IdentifyHoldsThePressedDeviceUntilReleaseTabChangeOrClose) {
    clearDevices();
    device({1, 1, "Stage-A", 1, "BEX24-N"});
    device({3, 1, "Stage-B", 2, "BEX56-N"});
    // clearDevices does not touch the identify values, so they are set to 0 here for the later
    // comparisons to mean something.
    for (unsigned int slot : {1u, 3u}) put("/Volatile/Dante:0/RemoteDevice:%1/Identify:0", slot, KVariant(0u));
    View_SettingDanteSetup* page = openIoTab();
    ASSERT_NE(page, nullptr);
    PAButton* identifyKey = qobject_cast<PAButton*>(page->ioDeviceWidget(View_SettingDanteSetup::TAG_IDENTIFY));
    ASSERT_NE(identifyKey, nullptr);
    ASSERT_EQ(page->deviceList().size(), 2u);
    // The slots are read from the list, so the test does not depend on the order in which the page
    // sorts the two devices.
    const unsigned int first = page->deviceList()[0].slot;
    const unsigned int second = page->deviceList()[1].slot;
    page->selectedCell(nullptr, 1);
    // The press and release handlers are called directly because press() does both in one go and
    // could not leave the key held.
    page->pressButtonIdentify(identifyKey);
    settle();
    EXPECT_EQ(identify(second), 1u);
    page->releaseButtonIdentify(identifyKey);
    settle();
    EXPECT_EQ(identify(second), 0u);

    // The selection moves while held: the pressed device is the one released.
    page->pressButtonIdentify(identifyKey);
    // The page has to remember which device it switched on. If the release looked at the selected
    // row instead, it would clear the first device and leave the second one identifying.
    page->selectedCell(nullptr, 0);
    page->releaseButtonIdentify(identifyKey);
    settle();
    EXPECT_EQ(identify(second), 0u);
    EXPECT_EQ(identify(first), 0u);
    // A tab change and a close end it too.
    page->pressButtonIdentify(identifyKey);
    settle();
    EXPECT_EQ(identify(first), 1u);
    // No release is sent in this part: leaving the tab must itself write the 0 and forget the held
    // device.
    press(buttonOf(page, View_SettingDanteSetup::TAG_SETUP_TAB));
    EXPECT_EQ(identify(first), 0u);
    EXPECT_EQ(page->identifyingDevice(), View_SettingDanteSetup::kNoDevice);
    press(buttonOf(page, View_SettingDanteSetup::TAG_IO_DEVICE_TAB));
    page->selectedCell(nullptr, 1);
    page->pressButtonIdentify(identifyKey);
    settle();
    EXPECT_EQ(identify(second), 1u);
    closePage();
    // Closing with the key held has to clear the value too; otherwise the device would go on
    // identifying with no page left to stop it.
    EXPECT_EQ(identify(second), 0u);
    // A tap through the touch path leaves it off.
    page = openIoTab();
    ASSERT_NE(page, nullptr);
    // The key is looked up again because identifyKey belonged to the page that was closed.
    press(qobject_cast<PAButton*>(page->ioDeviceWidget(View_SettingDanteSetup::TAG_IDENTIFY)));
    EXPECT_EQ(identify(page->deviceList()[0].slot), 0u);
}

}  // namespace
