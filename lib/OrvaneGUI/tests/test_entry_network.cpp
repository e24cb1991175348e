// The network address page inside the console GUI root with "Sync" and
// "Bex" probes: the setting the network settings hand over, the refusals
// and their warnings, the clash with the other network, Enter's ring of
// fields and the refresh of the opening page before "Done".
#include <QTest>

#include "OrvaneCore/OrvaneNetworkSettings.h"
#include "OrvaneCore/OrvaneServiceHooks.h"
#include "OrvaneGUI/Keyboard/KeyboardViews.h"
#include "OrvaneGUI/Keyboard/View_KeyboardNetwork.h"
#include "OrvaneGUI/Keyboard/Widget_LineEditIPAddress.h"
#include "OrvaneGUI/Keyboard/Widget_SoftKeyboard.h"
#include "UI/GUIWidget/gui_PALineEdit.h"
#include "WMSG/WarningManager.h"
#include "gui_root_fixture.h"

namespace {

using ORVANE::View_KeyboardNetwork;
using ORVANE::Widget_LineEditIPAddress;

// Warnings in the hook log, so their order against the views' hooks shows.
struct LoggedWarnings : WMSG::IWarningMessageCallback {
    // The callback only keeps a reference, so the log has to outlive it. It is the same list the
    // views' hooks write to, which is what lets a test compare positions of a warning and a hook.
    explicit LoggedWarnings(rig::HookLog& log) : m_Log(log) {}
    // The message id alone is kept, prefixed: WMID_GENERIC_DONE becomes "warn:WMID_GENERIC_DONE".
    // warnings() strips exactly this prefix again, so the two must change together.
    void onSetMessage(const char* id, unsigned int, unsigned int, const char*) override {
        m_Log << QStringLiteral("warn:%1").arg(QLatin1String(id));
    }
    void onTimeout(const char*, unsigned int, unsigned int, const char*) override {}
    rig::HookLog& m_Log;
};

// Fixture with one page holder reused by every opening in a test. The view that opens the page is
// registered and opened first, because the page's options name it and a confirmed setting
// refreshes it.
class NetworkEntryTest : public guiroot::GUIRootTest {
protected:
    std::vector<const char*> probeNames() const override { return {"Bex"}; }
    void SetUp() override {
        GUIRootTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the lines below would go on to use a root and console that may not have been built.
        if (HasFatalFailure()) return;
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        // The lambda reads permit at each call, so a test can withdraw the permission while the
        // page is already open. It also captures this, which is why TearDown replaces it before
        // the fixture goes away.
        ORVANE::setServicePermissionCheck([this](unsigned int) { return permit; });
        holder.reset(ORVANE::createKeyboardHolder(nullptr, "LayerIncoming", "View_KeyboardNetwork", true));
        ASSERT_NE(holder, nullptr);
        ASSERT_EQ(root->addViewHolder(*holder), 0);
        caller = &console->addView("View_SettingNetwork", "LayerService", true);
        logged.reset(new LoggedWarnings(console->log));
        ASSERT_EQ(WMSG::WarningManager::getInstance()->registCallback(*logged), 0);
        console->window().show();
        ASSERT_GE(root->openView(QStringLiteral("View_SettingNetwork"), UIWidgets::ViewOptions()), 0);
        rig::pumpPosted();
    }
    // The order matters: the callback is unregistered while it still exists, the permission lambda
    // is dropped, both layers are closed, and only then is the holder destroyed. The warning
    // manager, the network settings and the product type are reached through getInstance and
    // outlive the test, so their state is put back here as well.
    void TearDown() override {
        (void)WMSG::WarningManager::getInstance()->unregistCallback(*logged);
        // Each call takes away one pending message, and a negative result means that there is none
        // left. Otherwise a warning raised here could still be pending in the next test.
        while (WMSG::WarningManager::getInstance()->cancelPriorMessage() >= 0) {
        }
        ORVANE::setServicePermissionCheck(nullptr);
        for (auto id : {ORVANE::OrvaneNetworkSettings::NETWORK_CONSOLE, ORVANE::OrvaneNetworkSettings::NETWORK_DANTE})
            (void)ORVANE::OrvaneNetworkSettings::getInstance(id).completedSettings();
        (void)root->closeView("LayerIncoming", QString());
        (void)root->closeView("LayerService", QString());
        // Lets events posted by the two closings run while the page still exists, before the
        // holder is released.
        rig::pumpPosted();
        holder.reset();
        GUIRootTest::TearDown();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_NONE);
    }
    View_KeyboardNetwork* page() const { return qobject_cast<View_KeyboardNetwork*>(holder->instance()); }
    static UIWidgets::ViewOptions options(unsigned int network, const char* address = "192.168.0.10",
                                          const char* mask = "255.255.255.0", const char* other = nullptr) {
        UIWidgets::ViewOptions o;
        o[QStringLiteral("_ViewName")] = QStringLiteral("View_SettingNetwork");
        o[QStringLiteral("_NetworkId")] = network;
        o[QStringLiteral("_IPAddress")] = QString::fromLatin1(address);
        o[QStringLiteral("_SubnetMask")] = QString::fromLatin1(mask);
        o[QStringLiteral("_GatewayAddress")] = QStringLiteral("192.168.0.1");
        // The key is left out altogether when there is no other address, so the page sees a
        // missing option and not an empty text.
        if (other != nullptr) o[QStringLiteral("_OtherIPAddress")] = QString::fromLatin1(other);
        return o;
    }
    View_KeyboardNetwork* openPage(const UIWidgets::ViewOptions& o) {
        if (root->openView(QStringLiteral("View_KeyboardNetwork"), o) < 0) return nullptr;
        View_KeyboardNetwork* v = page();
        EXPECT_NE(v, nullptr);
        if (v == nullptr) return nullptr;
        // Both conditions are needed, since an animation that has not started yet is also in the
        // Stopped state. At y = 46 the 434 pixel high page ends at 480.
        EXPECT_TRUE(rig::pumpUntil(
            [&] { return v->slideAnimation().state() == QAbstractAnimation::Stopped && v->pos() == QPoint(0, 46); },
            5000));
        rig::pumpPosted();
        return v;
    }
    bool pageOpen() {
        const UIWidgets::ViewHolder* h = root->viewOnLayer("LayerIncoming");
        return h != nullptr && h->viewInfo().viewName() == QLatin1String("View_KeyboardNetwork");
    }
    // Leaving the layer and sliding out of sight are separate steps, so both are awaited. The same
    // holder serves the next opening, which should not begin while the page is still moving.
    bool pageClosed() {
        return rig::pumpUntil([&] { return !pageOpen() && (page() == nullptr || !page()->isVisible()); }, 5000);
    }
    // The warnings raised since the last call.
    QStringList warnings() {
        // The whole log is emptied, the hook entries included. A test that compares warnings with
        // hooks therefore has to read console->log itself before calling this.
        QStringList out;
        for (const QString& e : console->log)
            if (e.startsWith(QLatin1String("warn:"))) out << e.mid(5);
        console->log.clear();
        return out;
    }
    std::vector<TMS::AbstractMessage> configs(tmstest::RecordingThread& thread) {
        std::vector<TMS::AbstractMessage> out;
        for (const TMS::AbstractMessage& m : thread.messages()) {
            const char* c = m.data("CommandName").toString();
            // The null check comes first because a std::string must not be built from a null
            // pointer; a message without a command name is simply passed over.
            if (c != nullptr && std::string(c) == "ConfigNetwork") out.push_back(m);
        }
        return out;
    }
    static std::string item(const TMS::AbstractMessage& m, const char* key) {
        const char* t = m.data(key).toString();
        // A missing item turns into an empty text, so a comparison fails with a readable message
        // where a null pointer would crash.
        return t != nullptr ? t : "";
    }

    bool permit = true;
    std::unique_ptr<UIWidgets::ViewHolder> holder;
    rig::HookHolder* caller = nullptr;
    std::unique_ptr<LoggedWarnings> logged;
};

TEST_F(NetworkEntryTest, OkHandsTheSettingOverRefreshesTheCallerThenSaysDone) {
    const struct {
        unsigned int network;
        const char* thread;
        ORVANE::EtherPortId port;
    } rows[] = {{0, "Sync", ORVANE::ETHER_PORT_CONSOLE}, {1, "Bex", ORVANE::ETHER_PORT_DANTE}};
    // Each network has its own receiving thread, so the count of one message holds for both rows
    // and does not add up across them.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.thread);
        View_KeyboardNetwork* v = openPage(options(r.network));
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->addressEdit()->geometry(), QRect(160, 71, 250, 48));
        EXPECT_EQ(v->maskEdit()->geometry(), QRect(160, 121, 250, 48));
        EXPECT_EQ(v->gatewayEdit()->geometry(), QRect(510, 71, 250, 48));
        EXPECT_EQ(v->addressEdit()->text(), QStringLiteral("192.168.0.10"));
        if (r.network == 0) {
            EXPECT_EQ(rig::grabWidget(*v, rig::outputDir(), "network_entry").size(), QSize(800, 434));
            // Of the character keys only the digits are on (the arrows move).
            unsigned int on = 0;
            for (UIWidgets::PAButton* key : v->keyboard()->findChildren<UIWidgets::PAButton*>()) {
                const QString t = key->title();
                // Keys with longer titles are not character keys and are skipped, and so is the
                // arrow block U+2190 to U+21FF, whose keys have one-character titles without being
                // digits.
                if (t.size() != 1 || (t[0].unicode() >= 0x2190 && t[0].unicode() <= 0x21FF)) continue;
                EXPECT_EQ(key->isEnabled(), t[0].isDigit()) << t.toStdString();
                if (t[0].isDigit() && key->isEnabled()) ++on;
            }
            // The loop would also pass on a keyboard without any digit keys; the count rules that
            // out.
            EXPECT_EQ(on, 10u);
        }
        // The opening and the row before have left entries of their own. With them gone, indexOf
        // finds what onDone caused.
        console->log.clear();
        ASSERT_EQ(v->maskEdit()->setText(QStringLiteral("255.255.0.0")), 0);
        EXPECT_EQ(v->onDone(), 0);
        ASSERT_TRUE(pageClosed());
        const int refreshed = console->log.indexOf(QStringLiteral("eventRefresh:View_SettingNetwork"));
        const int done = console->log.indexOf(QStringLiteral("warn:WMID_GENERIC_DONE"));
        // indexOf gives -1 for a missing entry, and the order check alone would then pass without
        // any refresh, so its presence is required first.
        EXPECT_GE(refreshed, 0) << console->log.join(' ').toStdString();
        EXPECT_GT(done, refreshed);
        tmstest::RecordingThread& handler = r.network == 0 ? *sync : *probes.at(r.thread);
        // The message is handled on another thread, so its arrival has to be awaited; reading the
        // list straight after onDone could find it empty.
        ASSERT_TRUE(tmstest::waitFor([&] { return configs(handler).size() == 1; }));
        const TMS::AbstractMessage m = configs(handler)[0];
        EXPECT_EQ(item(m, "Interface"), ORVANE::OrvaneProductInfo::getInstance()->etherPort(r.port));
        EXPECT_EQ(m.data("isDHCP").toUInt32(), 0u);
        EXPECT_EQ(item(m, "IPAddress"), "192.168.0.10");
        EXPECT_EQ(item(m, "Netmask"), "255.255.0.0");
        EXPECT_EQ(item(m, "Gateway"), "192.168.0.1");
    }
}

TEST_F(NetworkEntryTest, RefusedSettingsWarnAndKeepThePageOpen) {
    const struct {
        const char* address;
        const char* mask;
        const char* other;
        ORVANE::ProductType product;
        const char* warning;  // null: passed on
    } rows[] = {
        {"192.168.0.10", "255.255.255.0", "192.168.0.77", ORVANE::PRODUCT_RV8, "WMID_USE_IPADDRES_ERROR"},
        {"192.168.0.10", "255.255.255.0", "192.168.0.77", ORVANE::PRODUCT_RV8S, nullptr},
        {"192.168.0.10", "255.255.255.0", "192.168.1.77", ORVANE::PRODUCT_RV8, nullptr},
        {"192.168.0.10", "255.0.255.0", nullptr, ORVANE::PRODUCT_RV8, "WMID_INVALID_SUBNETMASK_ERROR"},
        {"169.254.1.1", "255.255.0.0", nullptr, ORVANE::PRODUCT_RV8, "WMID_LINKKLOCALADDRESS_ERROR"},
        {"192.168.0.0", "255.255.255.0", nullptr, ORVANE::PRODUCT_RV8, "WMID_INVALID_IPADDRESS_ERROR"},
        {"192.168.0.255", "255.255.255.0", nullptr, ORVANE::PRODUCT_RV8, "WMID_INVALID_IPADDRESS_ERROR"},
    };
    // Counts the rows that were passed on, two in this table, and is compared with the messages on
    // the sync thread, so a refused row that sends anything shows up as a surplus.
    unsigned int sent = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.address) + " " + r.mask + " " + std::to_string((int)r.product));
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(r.product);
        View_KeyboardNetwork* v = openPage(options(0, r.address, r.mask, r.other));
        ASSERT_NE(v, nullptr);
        (void)warnings();
        const kerr_t done = v->onDone();
        rig::pumpPosted();
        if (r.warning != nullptr) {
            EXPECT_LT(done, 0);
            EXPECT_EQ(warnings(), QStringList({QLatin1String(r.warning)}));
            EXPECT_TRUE(pageOpen());
            (void)root->closeView("LayerIncoming", QString());
        } else {
            EXPECT_EQ(done, 0);
            EXPECT_EQ(warnings(), QStringList({QStringLiteral("WMID_GENERIC_DONE")}));
            ++sent;
            (void)ORVANE::OrvaneNetworkSettings::getInstance(ORVANE::OrvaneNetworkSettings::NETWORK_CONSOLE)
                .completedSettings();
        }
        ASSERT_TRUE(pageClosed());
    }
    ASSERT_TRUE(tmstest::waitFor([&] { return configs(*sync).size() == sent; }));

    // A half-typed address reads as zeros in its empty octet: refused, nothing sent.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
    View_KeyboardNetwork* v = openPage(options(0));
    ASSERT_NE(v, nullptr);
    v->addressEdit()->octets()[3]->setText(QString());
    ASSERT_FALSE(v->addressEdit()->isValid());
    (void)warnings();
    EXPECT_LT(v->onDone(), 0);
    EXPECT_EQ(warnings(), QStringList({QStringLiteral("WMID_INVALID_IPADDRESS_ERROR")}));
    EXPECT_TRUE(pageOpen());

    // A user level without network settings: its own warning, then ours.
    ASSERT_EQ(v->addressEdit()->setText(QStringLiteral("192.168.0.10")), 0);
    // The address is valid again at this point, so the permission is the only thing left that can
    // stop the setting.
    permit = false;
    EXPECT_LT(v->onDone(), 0);
    EXPECT_EQ(warnings(), QStringList({QStringLiteral("WMID_PERMISSION_DENIED"), QStringLiteral("WMID_OPERATION_FAILED")}));
    EXPECT_TRUE(pageOpen());
    // There is no event to wait for when nothing should arrive, so an empty job goes through the
    // sync thread before the count is compared.
    sync->runInThread([] {});
    EXPECT_EQ(configs(*sync).size(), sent);
}

TEST_F(NetworkEntryTest, EnterCyclesTheFieldsAndTheOpeningNeedsTheCaller) {
    UIWidgets::ViewOptions o = options(0);
    // Index 1 picks the mask as the first field, so the ring is entered in the middle and the step
    // from the gateway back to the address is covered.
    o[QStringLiteral("_ParameterIndex")] = 1u;
    View_KeyboardNetwork* v = openPage(o);
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->setDefaultFocus(), 0);
    ASSERT_TRUE(rig::pumpUntil([&] { return v->maskEdit()->hasFocusChildren(); }, 2000));
    // Three Enters lead from the mask to the gateway, on to the address and back to the mask,
    // which closes the ring.
    for (Widget_LineEditIPAddress* next : {v->gatewayEdit(), v->addressEdit(), v->maskEdit()}) {
        // The focus is looked up anew for each key, because it sits on a child of the address
        // field and has moved since the last round.
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, Qt::Key_Return);
        EXPECT_TRUE(rig::pumpUntil([&] { return next->hasFocusChildren(); }, 2000));
    }
    rig::pumpPosted();
    EXPECT_TRUE(pageOpen()) << "Enter never applies";
    sync->runInThread([] {});
    EXPECT_TRUE(configs(*sync).empty());
    (void)root->closeView("LayerIncoming", QString());
    ASSERT_TRUE(pageClosed());

    // All other options stay as they were in the opening that succeeded, so the missing caller
    // name is the one reason for the refusal.
    o.remove(QStringLiteral("_ViewName"));
    EXPECT_EQ(openPage(o), nullptr);
    rig::pumpPosted();
    EXPECT_FALSE(pageOpen());
}

}  // namespace
