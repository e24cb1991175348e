// The network page inside the console GUI root with "Sync" and "Bex" taking
// the network settings: the tabs per product, the mode buttons following the
// network, the confirmation and the address keyboard with their options, the
// lock after a release, the PIN mask, the refused right, and no PIN or
// password hash in the log.
#include <QApplication>
#include <QElapsedTimer>
#include <QStyle>

#include "OrvaneCore/OrvaneNetworkSettings.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Setting/SettingViews.h"
#include "OrvaneGUI/Setting/View_SettingLogin.h"
#include "OrvaneGUI/Setting/View_SettingNetwork.h"
#include "OrvaneGUI/Setting/Widget_UserAccountButton.h"
#include "RigLog.h"
#include "setting_fixture.h"

namespace {

using ORVANE::OrvaneNetworkSettings;
using ORVANE::View_SettingNetwork;

// Reads 0 when the page shows DHCP and 1 when it shows a static address.
const char kNetTestMode[] = "/ConsoleStatus/GUI:0/View_SettingNetwork:0/Mode:0";
const char kNetTestPIN[] = "/Setup/CommSession:0/Corblet:0/Password:0";
const char kNetTestName[] = "/StaticSetup/Network:0/DeviceName:0";

// Counts the terminating zero in the size, so "4711" is stored with 5 bytes and an empty text with
// 1.
KVariant netTestText(const char* text) { return KVariant(text, (unsigned)strlen(text) + 1); }

// Refuses function 13 alone, and only while the flag is set. The tests can therefore open the page
// with the right in place and withdraw it afterwards.
struct NetTestRights : ORVANE::IGeneralRights {
    bool isPermitted(ORVANE::GeneralUserLevel function, unsigned int) const override {
        return !(refuseNetwork && (unsigned int)function == 13);
    }
    bool refuseNetwork = false;
};

class SettingNetworkTest : public settingtest::SettingTest {
protected:
    std::vector<const char*> probeNames() const override { return {"Bex"}; }
    void SetUp() override {
        SettingTest::SetUp();
        // A fatal failure in the base SetUp does not stop this function by itself, and the code
        // below needs a working console and root.
        if (HasFatalFailure()) return;
        previousRights = ORVANE::setGeneralRights(&rights);
        // The fixture owns this holder while root only gets a reference to it, so it has to stay
        // alive as long as root may use it.
        netHolder.reset(ORVANE::createSettingHolder(nullptr, "LayerService", "View_SettingNetwork", true));
        ASSERT_NE(netHolder, nullptr);
        ASSERT_EQ(root->addViewHolder(*netHolder), 0);
        // The four views the page can open are registered up front. Their holders give access to
        // the opened view, whose lastOptions shows what the page passed.
        confirm = &console->addView("View_ConfirmNetwork", "LayerConfirmation", false);
        keyboard = &console->addView("View_KeyboardNetwork", "LayerIncoming", false);
        unitName = &console->addView("View_KeyboardUnitname", "LayerIncoming", false);
        pin = &console->addView("View_KeyboardPIN", "LayerIncoming", false);
        // The network settings are reached through getInstance and so can carry over from one test
        // to the next. Putting both networks on DHCP gives every test the same start.
        setDhcp(0);
        setDhcp(1);
        write(kNetTestPIN, netTestText(""));
        write(kNetTestName, netTestText("RV8-FOH"));
        settle();
        (void)warnings.take();
    }
    // The order matters: the upper layers are closed and posted events run while root still
    // exists, then the base fixture goes down, and only after that are the holders freed that root
    // refers to. The rights go back last, because this fixture's object must answer until the
    // pages are gone.
    void TearDown() override {
        for (const char* layer : {"LayerIncoming", "LayerConfirmation"})
            (void)root->closeView(QLatin1String(layer), QString());
        rig::pumpPosted();
        SettingTest::TearDown();
        netHolder.reset();
        loginHolder.reset();
        (void)ORVANE::setGeneralRights(previousRights);
    }
    // Network 1 is Dante and any other number the console network. The numbers match the page's
    // tab indexes and the _NetworkId option.
    static OrvaneNetworkSettings& net(int n) {
        return OrvaneNetworkSettings::getInstance(n == 1 ? OrvaneNetworkSettings::NETWORK_DANTE
                                                         : OrvaneNetworkSettings::NETWORK_CONSOLE);
    }
    static std::string ifName(int n) {
        std::string name;
        (void)net(n).GetIfName(name);
        return name;
    }
    // Puts the network on DHCP and then reports the change as completed. If the setting is
    // rejected, the ASSERT leaves this helper before that second step, but the calling test goes
    // on. The interface name is a temporary that lives until the call is over, so passing its
    // c_str() is fine.
    void setDhcp(int n) {
        ASSERT_GE(net(n).SetDHCPConfig(ifName(n).c_str()), 0);
        (void)net(n).completedSettings();
    }
    // The counterpart of setDhcp, with the same completion step after an accepted change.
    void setStatic(int n, const char* address, const char* mask, const char* gateway) {
        ASSERT_GE(net(n).SetStaticIPConfig(ifName(n).c_str(), OrvaneNetworkSettings::IPv4Address(address),
                                           OrvaneNetworkSettings::IPv4Address(mask),
                                           OrvaneNetworkSettings::IPv4Address(gateway)),
                  0);
        (void)net(n).completedSettings();
    }
    // Drops the requests made by opening the page itself, so a later takeOpens lists only what the
    // test's own taps caused.
    View_SettingNetwork* openNetwork(const UIWidgets::ViewOptions& options = UIWidgets::ViewOptions()) {
        View_SettingNetwork* p = open<View_SettingNetwork>("View_SettingNetwork", options);
        (void)takeRequests();
        return p;
    }
    // Consumes the whole request list but returns just the openings, so other requests made up to
    // then are lost to the caller.
    QStringList takeOpens() {
        QStringList out;
        for (const QString& r : takeRequests())
            if (r.startsWith(QLatin1String("open:"))) out << r;
        return out;
    }
    void tap(QWidget* w) {
        click(w, QPoint(20, 20));
        settle();
    }
    // Every release locks the controls for a second of the Qt clock.
    static void waitUnlocked(View_SettingNetwork* p) {
        // The unit name button serves as the sign because it becomes clickable under DHCP too,
        // where the address fields stay at rest even without a lock. The limit of five seconds
        // leaves ample room for a lock of one.
        ASSERT_TRUE(rig::pumpUntil([&] { return buttonOf(p, View_SettingNetwork::TAG_UNIT_NAME)->clickable(); }, 5000));
    }
    QStringList keyboardTexts() const {
        QStringList out;
        if (keyboard->view() == nullptr) return out;
        const UIWidgets::ViewOptions& o = keyboard->view()->lastOptions;
        for (const char* key : {"_IPAddress", "_SubnetMask", "_GatewayAddress", "_OtherIPAddress"})
            out << o.value(QLatin1String(key), QStringLiteral("-")).toString();
        return out;
    }
    // Settles after closing, so the next tap meets the page without a keyboard or confirmation
    // above it.
    void closeLayers() {
        for (const char* layer : {"LayerIncoming", "LayerConfirmation"})
            (void)root->closeView(QLatin1String(layer), QString());
        settle();
    }

    NetTestRights rights;
    ORVANE::IGeneralRights* previousRights = nullptr;
    // Owned here and released explicitly in TearDown, after the base fixture. The login holder is
    // set by just one test and otherwise stays null.
    std::unique_ptr<UIWidgets::ViewHolder> netHolder, loginHolder;
    rig::HookHolder* confirm = nullptr;
    rig::HookHolder* keyboard = nullptr;
    rig::HookHolder* unitName = nullptr;
    rig::HookHolder* pin = nullptr;
};

TEST_F(SettingNetworkTest, UnderDHCPTheFieldsRestAndStaticIPStartsFromTheDefaultsWithTheOtherAddress) {
    // Only network 1 gets an address. The first tab stays on DHCP, yet has another address to hand
    // to the keyboard.
    setStatic(1, "10.1.0.5", "255.255.0.0", "10.1.0.1");
    View_SettingNetwork* p = openNetwork();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->size(), QSize(800, 434));
    EXPECT_TRUE(p->showsDHCP());
    PAButton* dhcp = buttonOf(p, View_SettingNetwork::TAG_DHCP);
    PAButton* staticIP = buttonOf(p, View_SettingNetwork::TAG_STATIC_IP);
    ASSERT_NE(dhcp, nullptr);
    ASSERT_NE(staticIP, nullptr);
    EXPECT_EQ(dhcp->geometry(), QRect(253, 105, 146, 36));
    EXPECT_EQ(staticIP->geometry(), QRect(401, 105, 146, 36));
    EXPECT_TRUE(dhcp->isOnState());
    EXPECT_FALSE(staticIP->isOnState());
    EXPECT_EQ(read(kNetTestMode).toUInt32(), 0u);
    // These three are the address fields, which cannot be pressed while DHCP supplies the values.
    for (unsigned int tag = 0x8002; tag <= 0x8004; ++tag) EXPECT_FALSE(buttonOf(p, tag)->clickable()) << tag;
    EXPECT_EQ(labelOf(p, 0x800B)->title(), QStringLiteral("PIN for Pendrel"));
    (void)rig::grabWidget(*p, rig::outputDir(), "setting_network");

    // DHCP lit already: a press does nothing; a field under DHCP opens nothing.
    tap(dhcp);
    tap(buttonOf(p, View_SettingNetwork::TAG_IP_ADDRESS));
    EXPECT_EQ(takeOpens(), QStringList());

    const struct {
        int tab;
        QStringList texts;
    } rows[] = {
        {0, {"192.168.1.2", "255.255.255.0", "192.168.1.1", "10.1.0.5"}},
        {1, {"192.168.0.2", "255.255.255.0", "192.168.0.1", "0.0.0.0"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.tab);
        tap(buttonOf(p, r.tab == 0 ? View_SettingNetwork::TAG_MIXER_TAB : View_SettingNetwork::TAG_DEVICE_TAB));
        EXPECT_EQ(p->selectedTab(), r.tab);
        EXPECT_EQ(buttonOf(p, 0x8006)->isVisible(), r.tab == 0);
        // Network 1 was made static at the start, so it has to return to DHCP before the static
        // button can offer the defaults. The refresh that follows makes the page take up the
        // change.
        if (r.tab == 1) setDhcp(1);
        (void)p->eventRefresh();
        (void)takeRequests();
        // The tap on the tab was a release as well, so the static button would still be locked
        // without this wait.
        waitUnlocked(p);
        tap(staticIP);
        EXPECT_EQ(takeOpens(), QStringList{QStringLiteral("open:View_KeyboardNetwork")});
        ASSERT_NE(keyboard->view(), nullptr);
        EXPECT_EQ(keyboardTexts(), r.texts);
        EXPECT_EQ(keyboard->view()->lastOptions.value(QStringLiteral("_NetworkId")).toUInt(), (unsigned)r.tab);
        // Index 0 means the keyboard starts at the address, while the mask button passes 1 in the
        // next test.
        EXPECT_EQ(keyboard->view()->lastOptions.value(QStringLiteral("_ParameterIndex")).toUInt(), 0u);
        EXPECT_FALSE(staticIP->isOnState()) << "the button follows the network, not the touch";
        closeLayers();
    }
    // The loop ended on the second tab, so the bookmark has to carry 1.
    UIWidgets::ViewOptions bookmark;
    EXPECT_EQ(p->getBookmarkOptions(bookmark), 0);
    EXPECT_EQ(bookmark.value(QStringLiteral("_SelectTab")).toInt(), 1);
}

TEST_F(SettingNetworkTest, UnderAStaticAddressDHCPAsksAndTheFieldsPassTheCurrentValuesThenLock) {
    // Both networks are static here, so the keyboard gets real values for all four texts.
    setStatic(0, "192.168.5.20", "255.255.255.0", "192.168.5.1");
    setStatic(1, "10.1.0.5", "255.255.0.0", "10.1.0.1");
    View_SettingNetwork* p = openNetwork();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->showsDHCP());
    PAButton* dhcp = buttonOf(p, View_SettingNetwork::TAG_DHCP);
    PAButton* staticIP = buttonOf(p, View_SettingNetwork::TAG_STATIC_IP);
    EXPECT_TRUE(staticIP->isOnState());
    EXPECT_EQ(read(kNetTestMode).toUInt32(), 1u);
    tap(dhcp);
    EXPECT_EQ(takeOpens(), QStringList{QStringLiteral("open:View_ConfirmNetwork")});
    ASSERT_NE(confirm->view(), nullptr);
    // This refers to the options inside the open view, so it is read before closeLayers.
    const UIWidgets::ViewOptions& c = confirm->view()->lastOptions;
    EXPECT_EQ(c.value(QStringLiteral("_ConfirmMode")).toString(), QStringLiteral("ChangeDHCP"));
    EXPECT_EQ(c.value(QStringLiteral("_ViewName")).toString(), QStringLiteral("View_SettingNetwork"));
    EXPECT_EQ(c.value(QStringLiteral("_NetwokId")).toInt(), 0);
    // Nothing has been confirmed yet, so the static button stays lit and the DHCP button dark.
    EXPECT_TRUE(staticIP->isOnState());
    EXPECT_FALSE(dhcp->isOnState());
    closeLayers();

    // The press on DHCP locked the controls, and a tap on the mask during the lock would open
    // nothing.
    waitUnlocked(p);
    PAButton* mask = buttonOf(p, View_SettingNetwork::TAG_SUBNET_MASK);
    QElapsedTimer since;
    // Started before the tap, so the time measured covers the whole lock.
    since.start();
    tap(mask);
    EXPECT_EQ(takeOpens(), QStringList{QStringLiteral("open:View_KeyboardNetwork")});
    EXPECT_EQ(keyboardTexts(), (QStringList{"192.168.5.20", "255.255.255.0", "192.168.5.1", "10.1.0.5"}));
    EXPECT_EQ(keyboard->view()->lastOptions.value(QStringLiteral("_ParameterIndex")).toUInt(), 1u);
    // The lock takes in the mode buttons and fields from 0x8000 to 0x8006 but leaves the tabs
    // usable, as the next check shows.
    for (unsigned int tag = 0x8000; tag <= 0x8006; ++tag) EXPECT_FALSE(buttonOf(p, tag)->clickable()) << tag;
    EXPECT_TRUE(buttonOf(p, View_SettingNetwork::TAG_MIXER_TAB)->clickable());
    closeLayers();
    ASSERT_TRUE(rig::pumpUntil([&] { return mask->clickable(); }, 5000));
    // Asks for 900 ms instead of the full second, so a lock that ends slightly early does not fail
    // the test.
    EXPECT_GE(since.elapsed(), 900);
    // With a static address the three address fields are released along with the rest, unlike
    // under DHCP.
    for (unsigned int tag = 0x8000; tag <= 0x8006; ++tag) EXPECT_TRUE(buttonOf(p, tag)->clickable()) << tag;
}

TEST_F(SettingNetworkTest, ThePINShowsAsFourMaskCharactersAndTheUnitNameAsItIs) {
    // Asks the running style for its password character, since that differs between styles and a
    // fixed one would tie the test to one of them.
    const QString mask(4, QChar(QApplication::style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter)));
    // An empty PIN must show as empty and not as four mask characters, so the user can tell that
    // none is set.
    const struct {
        const char* stored;
        QString shown;
    } rows[] = {{"4711", mask}, {"", QString()}};
    View_SettingNetwork* p = openNetwork();
    ASSERT_NE(p, nullptr);
    for (const auto& r : rows) {
        write(kNetTestPIN, netTestText(r.stored));
        settle();
        EXPECT_EQ(p->getPIN(), r.shown) << r.stored;
    }
    EXPECT_EQ(p->getDeviceName(), QStringLiteral("RV8-FOH"));
    tap(buttonOf(p, View_SettingNetwork::TAG_PIN));
    EXPECT_EQ(takeOpens(), QStringList{QStringLiteral("open:View_KeyboardPIN")});
    closeLayers();
    waitUnlocked(p);
    tap(buttonOf(p, View_SettingNetwork::TAG_UNIT_NAME));
    EXPECT_EQ(takeOpens(), QStringList{QStringLiteral("open:View_KeyboardUnitname")});
}

TEST_F(SettingNetworkTest, WithoutTheNetworkRightOnlyTheWarning) {
    // With a static address the address fields can be pressed, so a press that opens nothing is
    // due to the refusal and not to DHCP.
    setStatic(0, "192.168.5.20", "255.255.255.0", "192.168.5.1");
    View_SettingNetwork* p = openNetwork();
    ASSERT_NE(p, nullptr);
    // Withdrawn only after the page is open, so the refusal is met by the presses and not by the
    // opening.
    rights.refuseNetwork = true;
    for (unsigned int tag : {2u, 0x8001u, 0x8002u, 0x8005u}) {
        SCOPED_TRACE(tag);
        waitUnlocked(p);
        tap(buttonOf(p, tag));
        EXPECT_EQ(takeOpens(), QStringList());
        const std::vector<std::string> raised = warnings.take();
        // The loop below would pass on an empty list without checking anything, so at least one
        // warning is demanded first. The number is left open, but each one must be the denial.
        ASSERT_FALSE(raised.empty());
        for (const std::string& w : raised) EXPECT_EQ(w, "WMID_PERMISSION_DENIED|Permission Denied!");
    }
    // The refused presses must leave both the selected tab and the network mode as they were.
    EXPECT_EQ(p->selectedTab(), 0);
    EXPECT_TRUE(buttonOf(p, View_SettingNetwork::TAG_STATIC_IP)->isOnState());
}

TEST_F(SettingNetworkTest, OnTheRV8STheDeviceTabIsOffAndABookmarkOfItOpensTheMixerTab) {
    View_SettingNetwork* p = openAs<View_SettingNetwork>("View_SettingNetworkS", ORVANE::PRODUCT_RV8S);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(buttonOf(p, View_SettingNetwork::TAG_DEVICE_TAB)->isEnabled());
    // The page is closed so that it can be opened again with bookmark options. The view object has
    // to survive this, as p is used again below.
    closePage();
    ASSERT_GE(root->openView(QStringLiteral("View_SettingNetworkS"),
                             {{QStringLiteral("_Reason"), QStringLiteral("Bookmark")},
                              {QStringLiteral("_SelectTab"), 1}}),
              0);
    settle();
    // The bookmark asked for tab 1, which is disabled on this product, so the page falls back to
    // tab 0.
    EXPECT_EQ(p->selectedTab(), 0);
    EXPECT_TRUE(buttonOf(p, View_SettingNetwork::TAG_MIXER_TAB)->isOnState());
    EXPECT_TRUE(buttonOf(p, 0x8005)->isVisible());
    // The other network is not passed where there is none.
    setStatic(0, "192.168.5.20", "255.255.255.0", "192.168.5.1");
    (void)p->eventRefresh();
    waitUnlocked(p);
    tap(buttonOf(p, View_SettingNetwork::TAG_IP_ADDRESS));
    ASSERT_NE(keyboard->view(), nullptr);
    EXPECT_EQ(keyboardTexts(), (QStringList{"192.168.5.20", "255.255.255.0", "192.168.5.1", "-"}));
}

// The pages only test the stored PIN and password hash for emptiness: neither
// reaches a log line.
TEST_F(SettingNetworkTest, NoPINOrPasswordHashInTheLog) {
    const char hash[] = "X03MO1qnZdYdgyfeuILPmQ==";
    // Capturing starts before the PIN and the hash are written, so lines logged by the writes
    // themselves are searched too.
    rig::LogCapture logs;
    write(kNetTestPIN, netTestText("4711"));
    write("/Security/UserAccount:0/RV8:0/Account:0/Password:0", netTestText(hash));
    // Makes account 0 the current user, the one whose password hash was just stored.
    write("/StaticSetup/UserAccount:0/CurrentUserIndex:0", KVariant(0u));
    View_SettingNetwork* p = openNetwork();
    ASSERT_NE(p, nullptr);
    (void)rig::grabWidget(*p, rig::outputDir(), "setting_network_pin");
    tap(buttonOf(p, View_SettingNetwork::TAG_PIN));
    closeLayers();
    closePage();
    loginHolder.reset(ORVANE::createSettingHolder(nullptr, "LayerService", "View_SettingLogin", true));
    ASSERT_EQ(root->addViewHolder(*loginHolder), 0);
    // The presses on the login page open these views, so they are registered before it is shown.
    console->addView("View_KeyboardAuthorization", "LayerIncoming", false);
    console->addView("View_ConfirmSwitchToGuest", "LayerConfirmation", false);
    ORVANE::View_SettingLogin* l = open<ORVANE::View_SettingLogin>("View_SettingLogin");
    ASSERT_NE(l, nullptr);
    // Proves that the page really found the stored hash. Otherwise a log without it would mean
    // nothing.
    EXPECT_TRUE(l->hasCurUserPassword());
    // Moves the clock on before each press on this page, since waitUnlocked works on the network
    // page only.
    rig::advanceMs(2000);
    tap(l->findChild<PAButton*>(QStringLiteral("ConsloeLock")));
    closeLayers();
    rig::advanceMs(2000);
    tap(l->accountButton(1));
    closeLayers();
    closePage();
    // Read at the very end, so the search covers the opening, the presses and the closing of both
    // pages.
    for (const std::string& line : logs.lines()) {
        EXPECT_EQ(line.find("4711"), std::string::npos) << line;
        EXPECT_EQ(line.find(hash), std::string::npos) << line;
    }
}

}  // namespace
