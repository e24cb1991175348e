// The Dante questions: the device setup it writes, the answers to the
// asking page, and the Domain Manager logout with its caller's method.
#include "OrvaneGUI/Confirm/View_ConfirmDante.h"
#include "confirm_fixture.h"

using confirmtest::ConfirmTest;
using ORVANE::View_AbstractConfirmation;

namespace {

constexpr unsigned int kStaticSetup = 4;
// These keys and the page name are given as plain strings, so a typo would not show at build time.
// It would show as a failed read or a view that does not open.
const char kDeviceId[] = "Dante/Config/DeviceID";
const char kNetworkMode[] = "Dante/Config/SoundNetworkMode";
const char kDDMPage[] = "View_SettingDanteDomainManager";

// The Domain Manager page: counts its logouts and whether the dialog was
// already leaving at each.
class DDMPage : public ORVANE::OrvaneView {
    Q_OBJECT
public:
    DDMPage(UIWidgets::ViewInfo& info, QWidget* parent) : OrvaneView(info, parent) {}
    // Q_INVOKABLE makes the method callable by its name through the meta-object. The tests need
    // that, since openLogout hands the dialog only the string "onLogout" and no pointer or signal.
    Q_INVOKABLE void onLogout() {
        ++logouts;
        // The dialog is looked up at the moment of the call, because its state then is what
        // matters. A missing holder or instance, or another type, leaves dialog null and
        // closingAtLogout false, so the check in the test fails instead of crashing.
        UIWidgets::ViewHolder* h = getGUISystem().viewHolder(QStringLiteral("View_ConfirmDDMLogout"));
        auto* dialog = h ? qobject_cast<View_AbstractConfirmation*>(h->instance()) : nullptr;
        // An animation running backward is taken as the dialog leaving. The flag is overwritten at
        // each logout, so it tells of the latest one only.
        closingAtLogout = dialog != nullptr && dialog->animation().direction() == QAbstractAnimation::Backward;
    }
    int logouts = 0;
    bool closingAtLogout = false;
};

class ConfirmDanteTest : public ConfirmTest {
protected:
    void SetUp() override {
        ConfirmTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function. Without this check
        // the next line would go on with a root that may not be there.
        if (HasFatalFailure()) return;
        // The holder has to be registered before openPage can open the page by its name.
        ASSERT_EQ(root->addViewHolder(ddmHolder), 0);
    }
    // Both values differ from what the cases expect (ids 12, 0 and 3, never 7), so a written 0 or
    // empty string can be told from no write at all.
    static void reset() {
        write(kStaticSetup, kDeviceId, KVariant(7u));
        write(kStaticSetup, kNetworkMode, KVariant("Other", 5));
    }
    static std::string networkMode() {
        const KVariant v = at(kStaticSetup, kNetworkMode).getValue();
        return v.toString() ? v.toString() : "<none>";
    }
    // Gives null if the open reports anything but 0 or the instance is not a DDMPage, so callers
    // assert on the result before using it.
    DDMPage* openPage() {
        if (root->openView(QString::fromLatin1(kDDMPage), {}) != 0) return nullptr;
        return qobject_cast<DDMPage*>(ddmHolder.instance());
    }
    View_AbstractConfirmation* openLogout(const char* caller, const char* method) {
        return open("View_ConfirmDDMLogout",
                    {{"_CallerViewName", QLatin1String(caller)}, {"_CloseMethod", QLatin1String(method)}});
    }

    // Googletest builds a new fixture for each test, so each test registers a holder of its own.
    UIWidgets::DefaultViewHolder<DDMPage> ddmHolder{nullptr, "LayerService", kDDMPage, true};
};

}  // namespace

TEST_F(ConfirmDanteTest, SetupWritesTheDeviceIdAndTheSecondaryPort) {
    // Missing options give id 0 and an empty mode, and so does the id for text that is no number,
    // such as "twelve". A long port name is cut to 16 characters: the 20 letters A to T come back
    // as A to P.
    struct Case {
        UIWidgets::ViewOptions options;
        unsigned int id;
        const char* mode;
    } cases[] = {
        {{{"UnitId", 12}, {"SecondaryPort", QStringLiteral("Redundant")}}, 12, "Redundant"},
        {{}, 0, ""},
        {{{"UnitId", QStringLiteral("twelve")}, {"SecondaryPort", QStringLiteral("Daisy Chain")}}, 0, "Daisy Chain"},
        {{{"UnitId", 3u}, {"SecondaryPort", QStringLiteral("ABCDEFGHIJKLMNOPQRST")}}, 3, "ABCDEFGHIJKLMNOP"},
    };
    for (const Case& c : cases) {
        reset();
        View_AbstractConfirmation* d = open("View_ConfirmDanteSetup", c.options);
        ASSERT_NE(d, nullptr) << c.mode;
        EXPECT_EQ(message(*d), QStringLiteral("Change Dante Settings?\r\nAudio will mute for 40 seconds."));
        EXPECT_TRUE(d->okButton()->isVisible());
        if (c.id == 12) (void)rig::grabWidget(*d, rig::outputDir(), "confirm_dante_setup");
        click(d->okButton());
        EXPECT_EQ(read(kStaticSetup, kDeviceId), c.id) << c.mode;
        EXPECT_EQ(networkMode(), c.mode);
        // This has to be fatal, since the next pass opens the same view by name and must not meet
        // the old one still closing.
        ASSERT_TRUE(gone("View_ConfirmDanteSetup"));
    }
    reset();
    // The id 12 differs from the 7 left by reset, so a write on Cancel would show in both values:
    // OK without a port would also empty the mode.
    View_AbstractConfirmation* d = open("View_ConfirmDanteSetup", {{"UnitId", 12}});
    ASSERT_NE(d, nullptr);
    click(d->cancelButton());
    ASSERT_TRUE(gone("View_ConfirmDanteSetup"));
    EXPECT_EQ(read(kStaticSetup, kDeviceId), 7u) << "Cancel writes nothing";
    EXPECT_EQ(networkMode(), "Other");
}

TEST_F(ConfirmDanteTest, RecallAndFsChangeAnswerTheAskingPageOnOKOnly) {
    rig::HookHolder& page = console->addView("View_SettingDanteAutoSetup", "LayerService", true);
    // The page has to be open before the dialogs, as its view is what records the notifications
    // and page.view() is used at the start of the loop.
    ASSERT_EQ(root->openView(QStringLiteral("View_SettingDanteAutoSetup"), {}), 0);
    struct Case {
        const char* dialog;
        const char* question;  // null: no "_Message"
        bool ok;
        const char* answer;    // null: none
    } cases[] = {
        {"View_ConfirmFsChange", "Change Fs to 96kHz?", true, "fsChange"},
        {"View_ConfirmFsChange", "Change Fs to 96kHz?", false, nullptr},
        {"View_ConfirmDantePatchRecall", "Apply Dante Patch ?", true, "recallExec"},
        {"View_ConfirmDantePatchRecall", nullptr, false, nullptr},
    };
    for (const Case& c : cases) {
        // Drops what earlier passes left, so the answers compared below belong to this dialog
        // alone.
        page.view()->notifications.clear();
        UIWidgets::ViewOptions options{{"_ViewName", QStringLiteral("View_SettingDanteAutoSetup")}};
        if (c.question) options[QStringLiteral("_Message")] = QLatin1String(c.question);
        View_AbstractConfirmation* d = open(c.dialog, options);
        ASSERT_NE(d, nullptr) << c.dialog;
        EXPECT_EQ(message(*d), QLatin1String(c.question ? c.question : "")) << c.dialog;
        click(c.ok ? d->okButton() : d->cancelButton());
        ASSERT_TRUE(gone(c.dialog));
        // Answers that arrive as posted events are delivered here. Without it the list could be
        // read too early, and a Cancel that wrongly answers would pass.
        rig::pumpPosted();
        // The page hears of the dialog's coming and going as well.
        QList<UIWidgets::ViewOptions> answers;
        for (const UIWidgets::ViewOptions& n : page.view()->notifications)
            if (n.value("_NotificationType") != QStringLiteral("_PageChanged")) answers.append(n);
        QList<UIWidgets::ViewOptions> want;
        if (c.answer) want.append({{"_NotificationType", QLatin1String(c.answer)}});
        // Whole lists are compared, so a second answer or an extra key in the map fails as well as
        // a missing one.
        EXPECT_EQ(answers, want) << c.dialog << (c.ok ? " OK" : " Cancel");
    }
}

TEST_F(ConfirmDanteTest, LogoutAsksTheDanteThreadAndThenCallsTheCaller) {
    DDMPage* caller = openPage();
    ASSERT_NE(caller, nullptr);
    View_AbstractConfirmation* d = openLogout(kDDMPage, "onLogout");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(message(*d), QStringLiteral("Logout Dante Domain Manager?"));
    (void)rig::grabWidget(*d, rig::outputDir(), "confirm_ddm_logout");
    click(d->okButton());
    // Checked straight after the click, with no waiting: the page is called within the OK
    // handling, while the dialog is already on its way out.
    EXPECT_EQ(caller->logouts, 1);
    EXPECT_TRUE(caller->closingAtLogout);
    ASSERT_TRUE(gone("View_ConfirmDDMLogout"));
    // The message is handled on another thread, so the test waits for the first one to arrive
    // before it looks at the commands.
    ASSERT_TRUE(tmstest::waitFor([&] { return dante().messageCount() > 0; }));
    // And every other one the dialog sent: a message sent now comes in behind them.
    dante().runInThread([] {});
    EXPECT_EQ(commands(dante()), std::vector<std::string>{"DDM Logout"});
    // Counted again once the dialog is gone and the thread has caught up, to catch a second call
    // made at the end of the closing.
    EXPECT_EQ(caller->logouts, 1);

    // Cancel, an unknown caller or method: the page is not called.
    d = openLogout(kDDMPage, "onLogout");
    ASSERT_NE(d, nullptr);
    click(d->cancelButton());
    ASSERT_TRUE(gone("View_ConfirmDDMLogout"));
    // In turn: a page that does not exist, a page without that method, and an empty method name.
    // In each case the dialog must still close on OK.
    struct Call {
        const char* caller;
        const char* method;
    } calls[] = {{"View_NoSuchPage", "onLogout"}, {kDDMPage, "onNoSuchMethod"}, {kDDMPage, ""}};
    for (const Call& c : calls) {
        d = openLogout(c.caller, c.method);
        ASSERT_NE(d, nullptr);
        click(d->okButton());
        ASSERT_TRUE(gone("View_ConfirmDDMLogout"));
    }
    // Still 1 from the first logout, after one Cancel and three OKs that found nothing to call.
    EXPECT_EQ(caller->logouts, 1);
}

TEST_F(ConfirmDanteTest, AFullDanteQueueFailsTheLogoutWithoutWaiting) {
    DDMPage* caller = openPage();
    ASSERT_NE(caller, nullptr);
    View_AbstractConfirmation* d = openLogout(kDDMPage, "onLogout");
    ASSERT_NE(d, nullptr);
    {
        // The jam lasts only as long as the inner braces. It has to end before the thread is asked
        // to run something below, which needs room in the same queue.
        confirmtest::QueueJam jam(dante(), "Dante");
        // A waiting send would answer 0x80000003 after its retries.
        EXPECT_EQ(d->onDone(), (kerr_t)0x80000008);
    }
    EXPECT_EQ(caller->logouts, 1) << "the page is still told";
    ASSERT_TRUE(gone("View_ConfirmDDMLogout"));
    // Anything queued behind the jam is in before a message sent now.
    dante().runInThread([] {});
    // Only the logout is ruled out, not every command, so other messages in the queue do not upset
    // the check.
    for (const std::string& c : commands(dante())) EXPECT_NE(c, "DDM Logout");
}

#include "test_confirm_dante.moc"
