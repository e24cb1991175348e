// The Dante Domain Manager login page inside the console GUI root: it
// closes for a domain kind it does not serve, greys the boxes while logged
// in or with a request pending, shows the address, the elided name and one
// mask character per password character (never the password), and places
// the login and logout requests.
#include <string.h>

#include <QTemporaryDir>

#include "OrvaneGUI/Confirm/ConfirmationViews.h"
#include "OrvaneGUI/Confirm/View_AbstractConfirmation.h"
#include "OrvaneGUI/Setting/OrvaneDDMPasswordEncryptor.h"
#include "OrvaneGUI/Setting/SettingViews.h"
#include "OrvaneGUI/Setting/View_SettingDanteDomainManager.h"
#include "RigDraw.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "setting_fixture.h"

namespace {

using ORVANE::View_SettingDanteDomainManager;
using DDMPage = View_SettingDanteDomainManager;

// The first two addresses end in a slash because put and get append an item name and ":0" to them;
// the third is already a complete item address and goes straight to read and write.
const char kDDMPageStatic[] = "/StaticSetup/Dante:0/DDM:0/DomainInfo:0/";
const char kDDMPageStatus[] = "/Status/Dante:0/DDM:0/DomainInfo:0/";
const char kDDMPageRequest[] = "/ConsoleStatus/Dante:0/DDM:0/DomainInfo:0/LoginActionState:0";

// The length is one more than the UTF-8 byte count, so the closing zero that QByteArray keeps
// behind its data is stored too. An empty string therefore still gives one byte, not a value of
// length zero.
KVariant ddmPageText(const QString& s) {
    const QByteArray b = s.toUtf8();
    return KVariant(b.constData(), (unsigned)b.size() + 1);
}

// Every test starts from an idle page with a stored login: SetUp places the values, openDDM opens
// the page over them, and put, get and closed then drive and observe it. The password key path is
// static state outside the fixture, so SetUp and TearDown have to set and replace it in pairs.
class DanteDDMPageTest : public settingtest::SettingTest {
protected:
    void SetUp() override {
        SettingTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the lines below would use a root that may not exist.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(keys.isValid());
        // The path must be set before the password is encrypted further down, because the page can
        // only decrypt that text with the same key file.
        ORVANE::OrvaneDDMPasswordEncryptor::setKeyFilePath(keys.filePath(QStringLiteral("ddm.key")));
        holder.reset(ORVANE::createSettingHolder(nullptr, "LayerService", "View_SettingDanteDomainManager", true));
        ASSERT_NE(holder, nullptr);
        ASSERT_EQ(root->addViewHolder(*holder), 0);
        // Kind 1 keeps the page open, while a change to kind 0 closes it, so this has to be in
        // place before any test opens the page.
        put(kDDMPageStatus, "Kind", KVariant(1u));
        put(kDDMPageStatus, "LoginState", KVariant(0u));
        write(kDDMPageRequest, KVariant(0u));
        put(kDDMPageStatic, "IPv4Address", KVariant(0xC0A80001u));
        put(kDDMPageStatic, "ServerName", ddmPageText(QStringLiteral("ddm.local")));
        put(kDDMPageStatic, "LoginName", ddmPageText(QStringLiteral("admin")));
        put(kDDMPageStatic, "Password", ddmPageText(ORVANE::encryptDDMPassword(QStringLiteral("s3cr3t!"))));
        put(kDDMPageStatic, "KeepMeLoggedIn", KVariant(1u));
    }
    void TearDown() override {
        // The holders were added to the root by reference, so the base teardown runs while both
        // still exist, and they are released only afterwards.
        SettingTest::TearDown();
        holder.reset();
        question.reset();
        // Replaces the static path so that no later test keeps pointing into this fixture's
        // temporary directory, which is deleted with the fixture.
        ORVANE::OrvaneDDMPasswordEncryptor::setKeyFilePath(QString());
    }
    void put(const char* node, const char* item, const KVariant& v) {
        // For example, the static node with "Password" becomes
        // "/StaticSetup/Dante:0/DDM:0/DomainInfo:0/Password:0". The temporary byte array lives
        // until the end of the statement, so the pointer stays valid for the whole write.
        write((QLatin1String(node) + QLatin1String(item) + QLatin1String(":0")).toLatin1().constData(), v);
    }
    KVariant get(const char* node, const char* item) {
        return read((QLatin1String(node) + QLatin1String(item) + QLatin1String(":0")).toLatin1().constData());
    }
    // Requests and warnings raised by the opening itself are thrown away, so later checks see only
    // what the test caused.
    DDMPage* openDDM() {
        DDMPage* page = open<DDMPage>("View_SettingDanteDomainManager");
        (void)takeRequests();
        (void)warnings.take();
        return page;
    }
    // The page has asked to go back: its return button was released.
    bool closed() {
        // Taking the requests empties the list, so each call answers for the time since the last
        // take. An "open:" entry counts as well as "close:", so a test that opens another view
        // must take that request before it asks here.
        const QStringList r = takeRequests();
        for (const QString& s : r)
            if (s.startsWith(QLatin1String("close:")) || s.startsWith(QLatin1String("open:"))) return true;
        return false;
    }
    void tap(QWidget* w) {
        ASSERT_NE(w, nullptr);
        rig::advanceMs(1000);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        rig::pumpPosted();
    }
    QTemporaryDir keys;
    std::unique_ptr<UIWidgets::ViewHolder> holder;
    std::unique_ptr<UIWidgets::ViewHolder> question;  // the real logout question, where a test adds it
};

TEST_F(DanteDDMPageTest, ShowsTheStoredLoginWithTheLayoutAndNeverThePassword) {
    DDMPage* page = openDDM();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->size(), QSize(800, 434));
    const struct {
        unsigned int tag;
        QRect at;
        const char* title;
    } kParts[] = {{3, QRect(62, 100, 180, 48), "IP Address"},         {4, QRect(62, 148, 180, 48), "User Name"},
                  {5, QRect(62, 196, 180, 48), "Password"},           {6, QRect(259, 100, 295, 48), ""},
                  {7, QRect(259, 148, 295, 48), ""},                  {8, QRect(259, 196, 295, 48), ""},
                  {9, QRect(580, 196, 180, 48), "Keep me logged in"}, {10, QRect(260, 320, 120, 48), "Log Out"},
                  {11, QRect(420, 320, 120, 48), "Log In"}};
    // Tags 6 to 8 are the input boxes, whose own title stays empty because their contents come
    // from the text methods checked below. A part that is neither label nor button is compared by
    // position only.
    for (const auto& p : kParts) {
        UIWidgets::PAWidget* w = page->findChildByTag(p.tag, 0xFFFFFFFF);
        ASSERT_NE(w, nullptr) << p.tag;
        EXPECT_EQ(w->geometry(), p.at) << p.tag;
        if (auto* l = qobject_cast<UIWidgets::PALabel*>(w)) EXPECT_EQ(l->title(), QLatin1String(p.title)) << p.tag;
        if (auto* b = qobject_cast<UIWidgets::PAButton*>(w)) EXPECT_EQ(b->title(), QLatin1String(p.title)) << p.tag;
    }
    EXPECT_EQ(page->serverText(), QStringLiteral("192.168.0.1"));
    EXPECT_EQ(page->loginNameText(), QStringLiteral("admin"));
    // The password "s3cr3t!" has seven characters, so a mask of seven shows that the page counts
    // the decrypted password and not the much longer stored text.
    const QString masked = page->passwordText();
    EXPECT_EQ(masked.size(), 7);
    EXPECT_FALSE(masked.contains(QStringLiteral("s3cr3t")));
    // Here the stored text itself is empty, not an encrypted empty password, and the open page
    // must show no mask for it.
    put(kDDMPageStatic, "Password", ddmPageText(QString()));
    EXPECT_EQ(page->passwordText(), QString()) << "an empty password";
    // The real password goes back in, so that the drawing and the log check at the end still have
    // something that could leak.
    put(kDDMPageStatic, "Password", ddmPageText(ORVANE::encryptDDMPassword(QStringLiteral("s3cr3t!"))));
    // Thirty wide letters cannot fit the name box, so the text must be cut and end in two dots.
    // The limit of 255 is 40 less than the box's width of 295.
    const QString longName(30, QLatin1Char('W'));
    put(kDDMPageStatic, "LoginName", ddmPageText(longName));
    EXPECT_TRUE(page->loginNameText().endsWith(QLatin1String(".."))) << page->loginNameText().toStdString();
    EXPECT_TRUE(UIWidgets::DrawHelper::isInWidth(page->loginNameText(), 13, 255));
    (void)rig::grabWidget(*page, rig::outputDir(), "dante_ddm_login");
    // Comes last so that it covers opening, the value changes and the drawing, each of which
    // handles the password.
    EXPECT_EQ(log.count("s3cr3t"), 0) << "the password never reaches the log";
}

TEST_F(DanteDDMPageTest, LoggedInOrPendingLeavesOnlyLogOutAndAForeignKindCloses) {
    DDMPage* page = openDDM();
    ASSERT_NE(page, nullptr);
    // The boxes are editable only when the login state is not 2 and no request is pending. State 1
    // alone does not lock them, as the last case shows, while a request of 1 or 2 locks them in
    // any state listed.
    const struct {
        unsigned int loginState, request;
        bool editable;
    } kCases[] = {{0, 0, true}, {2, 0, false}, {1, 1, false}, {0, 2, false}, {2, 2, false}, {1, 0, true}};
    for (const auto& c : kCases) {
        // The page is not reopened between cases, so its widgets must follow the written values
        // while it is showing.
        put(kDDMPageStatus, "LoginState", KVariant(c.loginState));
        write(kDDMPageRequest, KVariant(c.request));
        for (unsigned int tag : {6u, 7u, 8u, 11u})
            EXPECT_EQ(page->findChildByTag(tag, 0xFFFFFFFF)->isEnabled(), c.editable) << c.loginState << c.request;
        // Log Out is the exact opposite of the other four, so it is also enabled with login state
        // 0 while a request is pending.
        EXPECT_EQ(page->findChildByTag(10, 0xFFFFFFFF)->isEnabled(), !c.editable) << c.loginState << c.request;
    }
    (void)rig::grabWidget(*page, rig::outputDir(), "dante_ddm_login_locked");
    put(kDDMPageStatus, "LoginState", KVariant(0u));
    write(kDDMPageRequest, KVariant(0u));
    (void)takeRequests();
    // Kind 255 is written first and must leave the page alone; only the change to 0 asks to close.
    // The requests were taken just before, so nothing from the cases above can count as closing.
    put(kDDMPageStatus, "Kind", KVariant(255u));
    EXPECT_FALSE(closed());
    put(kDDMPageStatus, "Kind", KVariant(0u));
    EXPECT_TRUE(closed()) << "kind 0 on change";
}

TEST_F(DanteDDMPageTest, BoxesOpenTheKeyboardAndLogInPlacesTheEncryptedRequest) {
    DDMPage* page = openDDM();
    ASSERT_NE(page, nullptr);
    // Read before the login because every encryption gives a different text. Equality afterwards
    // shows that the stored text was copied as it stands and not decrypted and encrypted again.
    const QString stored = QString::fromUtf8(get(kDDMPageStatic, "Password").toString());
    for (unsigned int tag : {6u, 7u, 8u}) {
        // The requests are taken once per tag, so each box has to open the keyboard itself.
        page->pressedButton(qobject_cast<UIWidgets::PAButton*>(page->findChildByTag(tag, 0xFFFFFFFF)));
        EXPECT_TRUE(takeRequests().contains(QStringLiteral("open:View_KeyboardDanteDomainManager"))) << tag;
    }
    // A pending request refuses the login: a warning and the page stays.
    write(kDDMPageRequest, KVariant(2u));
    // The slot is called directly because Log In is disabled while a request is pending, and a
    // disabled widget gets no mouse clicks.
    page->releasedButton(qobject_cast<UIWidgets::PAButton*>(page->findChildByTag(11, 0xFFFFFFFF)));
    rig::pumpPosted();
    EXPECT_EQ(warnings.take().size(), 1u);
    EXPECT_FALSE(closed());
    write(kDDMPageRequest, KVariant(0u));
    page->releasedButton(qobject_cast<UIWidgets::PAButton*>(page->findChildByTag(11, 0xFFFFFFFF)));
    rig::pumpPosted();
    EXPECT_TRUE(closed());
    const char* statusNode = "/ConsoleStatus/Dante:0/DDM:0/DomainInfo:0/";
    // The request word is 1 for a login and 2 for a logout.
    EXPECT_EQ(read(kDDMPageRequest).toUInt32(), 1u);
    EXPECT_EQ(get(statusNode, "AddressType").toUInt32(), 1u);
    EXPECT_EQ(get(statusNode, "IPv4Address").toUInt32(), 0xC0A80001u);
    EXPECT_EQ(QString::fromUtf8(get(statusNode, "Password").toString()), stored) << "still encrypted";
    EXPECT_EQ(QString::fromUtf8(get(statusNode, "LoginName").toString()), QStringLiteral("admin"));
}

TEST_F(DanteDDMPageTest, LogOutAsksFirstAndOnLogoutSwitchesKeepOffAndRequestsTheLogout) {
    DDMPage* page = openDDM();
    ASSERT_NE(page, nullptr);
    put(kDDMPageStatus, "LoginState", KVariant(2u));
    page->releasedButton(qobject_cast<UIWidgets::PAButton*>(page->findChildByTag(10, 0xFFFFFFFF)));
    EXPECT_TRUE(takeRequests().contains(QStringLiteral("open:View_ConfirmDDMLogout")));
    // Cancel never calls back: nothing changed.
    EXPECT_EQ(get(kDDMPageStatic, "KeepMeLoggedIn").toUInt32(), 1u);
    // Releasing Log Out only opens the question; the request word stays 0 until onLogout runs.
    EXPECT_EQ(read(kDDMPageRequest).toUInt32(), 0u);
    // OK calls onLogout by name.
    ASSERT_TRUE(QMetaObject::invokeMethod(page, "onLogout", Qt::DirectConnection));
    settle();
    EXPECT_EQ(get(kDDMPageStatic, "KeepMeLoggedIn").toUInt32(), 0u);
    EXPECT_EQ(read(kDDMPageRequest).toUInt32(), 2u);
    EXPECT_TRUE(closed());
    // A refused logout (one pending) says so and closes all the same.
    page = openDDM();
    ASSERT_NE(page, nullptr);
    // The request word is still 2 from the first logout, and that is the pending request that
    // refuses this one. Unlike a refused login, which keeps the page open, a refused logout closes
    // it.
    ASSERT_TRUE(QMetaObject::invokeMethod(page, "onLogout", Qt::DirectConnection));
    settle();
    EXPECT_EQ(warnings.take().size(), 1u);
    EXPECT_TRUE(closed());
}

// Through the real logout question and a keyboard that keeps its options:
// what the page passes on, Cancel, then OK.
TEST_F(DanteDDMPageTest, TheKeyboardKnowsItsReturnAndTheRealQuestionCancelsOrLogsOut) {
    rig::HookHolder& keyboard = console->addView("View_KeyboardDanteDomainManager", "LayerIncoming", false);
    question.reset(ORVANE::createConfirmationHolder(nullptr, "LayerConfirmation", "View_ConfirmDDMLogout", true));
    ASSERT_NE(question, nullptr);
    ASSERT_EQ(root->addViewHolder(*question), 0);
    DDMPage* page = openDDM();
    ASSERT_NE(page, nullptr);
    page->pressedButton(qobject_cast<UIWidgets::PAButton*>(page->findChildByTag(7, 0xFFFFFFFF)));
    settle();
    ASSERT_NE(keyboard.view(), nullptr);
    // The keyboard is given the page's own name, so it knows which view to return to.
    EXPECT_EQ(keyboard.view()->lastOptions.value(QStringLiteral("_RightButton")).toString(),
              QStringLiteral("View_SettingDanteDomainManager"));
    (void)root->closeView(QStringLiteral("LayerIncoming"), QString());
    settle();

    put(kDDMPageStatus, "LoginState", KVariant(2u));
    // The assertions inside return from the lambda only, so the test body carries on after a
    // failed answer.
    const auto askAndAnswer = [&](bool ok) {
        page->releasedButton(qobject_cast<UIWidgets::PAButton*>(page->findChildByTag(10, 0xFFFFFFFF)));
        settle();
        auto* dialog = qobject_cast<ORVANE::View_AbstractConfirmation*>(question->instance());
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isVisible());
        (void)takeRequests();
        click(ok ? dialog->okButton() : dialog->cancelButton());
        // Closing may take some time, so this waits up to five seconds for it; settle then lets
        // the answer reach the page before the caller checks values.
        EXPECT_TRUE(rig::pumpUntil([&] { return !dialog->isVisible(); }, 5000)) << "the question closes";
        settle();
    };
    // Cancel has to come first, since OK leaves a request pending and closes the page.
    askAndAnswer(false);
    EXPECT_EQ(get(kDDMPageStatic, "KeepMeLoggedIn").toUInt32(), 1u);
    EXPECT_EQ(read(kDDMPageRequest).toUInt32(), 0u);
    EXPECT_TRUE(page->isVisible()) << "Cancel leaves the page";
    askAndAnswer(true);
    EXPECT_EQ(get(kDDMPageStatic, "KeepMeLoggedIn").toUInt32(), 0u);
    EXPECT_EQ(read(kDDMPageRequest).toUInt32(), 2u);
    EXPECT_TRUE(rig::pumpUntil([&] { return !page->isVisible(); }, 5000)) << "OK logs out and closes the page";
}

}  // namespace
