// The Dante Domain Manager login page inside the console GUI root over the
// installed descriptors' fields: the address form it shows, what a store
// keeps and replaces, the password stored only encrypted (never as typed), the domain kind that withdraws it, Enter's ring and the reveal key.
#include <QTemporaryDir>
#include <QTest>
#include <QValidator>

#include "OrvaneGUI/Keyboard/View_KeyboardDanteDomainManager.h"
#include "OrvaneGUI/Keyboard/Widget_LineEditIPAddress.h"
#include "OrvaneGUI/Setting/OrvaneDDMPasswordEncryptor.h"
#include "entry_pages_fixture.h"

namespace {

using ORVANE::View_KeyboardDanteDomainManager;

// Opens the login page over a seeded store, fills its fields and then compares what the store
// holds, which warnings came and whether the page is still open. Unlike a page that is already in
// the root, this one is added by the fixture from its own holder. Encryption uses a key file in a
// temporary folder, set before the page opens and taken back afterwards. Each test gets a new
// fixture object and with it a new folder, so no key passes from one test to another.
const char kDdmInfo[] = "/StaticSetup/Dante:0/DDM:0/DomainInfo:0/";

// Puts the item between the common path and its index, so "Password" gives
// "/StaticSetup/Dante:0/DDM:0/DomainInfo:0/Password:0".
QString ddmAddress(const char* item) { return QLatin1String(kDdmInfo) + QLatin1String(item) + QLatin1String(":0"); }

class DomainLoginTest : public entrytest::EntryPagesTest {
protected:
    void SetUp() override {
        EntryPagesTest::SetUp();
        if (HasFatalFailure()) return;
        // The key file's path is built from this folder, so the test stops here if the folder
        // could not be made.
        ASSERT_TRUE(keys.isValid());
        ORVANE::OrvaneDDMPasswordEncryptor::setKeyFilePath(keys.filePath(QStringLiteral("ddm.key")));
        // The root is handed a reference to the holder, so "holders" must keep it for as long as
        // the root uses it.
        holders.emplace_back(
            ORVANE::createKeyboardHolder(nullptr, "LayerIncoming", "View_KeyboardDanteDomainManager", true));
        ASSERT_NE(holders.back(), nullptr);
        ASSERT_EQ(root->addViewHolder(*holders.back()), 0);
        setText(ddmAddress("ServerName"), "ddm.local");
        set(ddmAddress("IPv4Address"), KVariant(0xC0A80A05u));  // 192.168.10.5
        setText(ddmAddress("LoginName"), "admin");
        // A plain text that the encryptor did not make. The page opens with an empty password
        // field because of it, and a test can tell whether the value was kept, cleared or
        // replaced.
        setText(ddmAddress("Password"), "kept");
        set(ddmAddress("KeepMeLoggedIn"), KVariant(1u));
        set(QStringLiteral("/Status/Dante:0/DDM:0/DomainInfo:0/Kind:0"), KVariant(1u));
    }
    // The path is a static setting that outlives the fixture, so it is reset before "keys" is
    // destroyed and the folder goes with it.
    void TearDown() override {
        ORVANE::OrvaneDDMPasswordEncryptor::setKeyFilePath(QString());
        EntryPagesTest::TearDown();
    }
    QTemporaryDir keys;
    View_KeyboardDanteDomainManager* openLogin() {
        return open<View_KeyboardDanteDomainManager>("View_KeyboardDanteDomainManager", UIWidgets::ViewOptions());
    }
    // Fills the fields and runs the page's own finish step. Old warnings are dropped just before
    // it, so the caller's next take() returns only what this store caused. The server name is left
    // alone, since the address form does not show it.
    void store(View_KeyboardDanteDomainManager& v, const char* address, const char* user, const char* password) {
        ASSERT_EQ(v.addressEdit()->setText(QLatin1String(address)), 0);
        ASSERT_EQ(v.userNameEdit()->setText(QLatin1String(user)), 0);
        ASSERT_EQ(v.passwordEdit()->setText(QLatin1String(password)), 0);
        (void)warnings.take();
        (void)v.onDone();
        rig::pumpPosted();
    }
};

TEST_F(DomainLoginTest, ShowsTheAddressFormFilledFromTheStore) {
    View_KeyboardDanteDomainManager* v = openLogin();
    ASSERT_NE(v, nullptr);
    UIWidgets::PALabel* caption = qobject_cast<UIWidgets::PALabel*>(v->findChildByTag(100, 0xFFFFFFFFu));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->title(), QStringLiteral("IP Address"));
    EXPECT_TRUE(v->addressEdit()->isVisible());
    EXPECT_FALSE(v->serverNameEdit()->isVisible());
    EXPECT_TRUE(v->numericKeyboard()->isVisible());
    EXPECT_FALSE(v->fullKeyboard()->isVisible());
    EXPECT_EQ(v->addressEdit()->text(), QStringLiteral("192.168.10.5"));
    EXPECT_EQ(v->userNameEdit()->text(), QStringLiteral("admin"));
    // Filled although hidden, so the name is there without being on view.
    EXPECT_EQ(v->serverNameEdit()->text(), QStringLiteral("ddm.local"));
    // A stored text that this console's key did not make opens empty.
    EXPECT_TRUE(v->passwordEdit()->text().isEmpty());
    EXPECT_EQ(v->addressEdit()->geometry(), QRect(180, 72, 220, 48));
    EXPECT_EQ(v->userNameEdit()->geometry(), QRect(180, 120, 220, 48));
    EXPECT_EQ(v->passwordEdit()->geometry(), QRect(525, 120, 220, 48));
    EXPECT_EQ(rig::grabWidget(*v, rig::outputDir(), "ddm_login").size(), QSize(800, 434));

    // At most the parameter's 128 characters, no blank.
    QLineEdit* field = v->passwordEdit()->lineEdit()->lineEdit();
    EXPECT_EQ(field->maxLength(), 128);
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);
    const QValidator* validator = field->validator();
    ASSERT_NE(validator, nullptr);
    // validate() takes the text and the position by reference, so both have to be variables.
    int at = 0;
    QString text(128, QLatin1Char('x'));
    EXPECT_EQ(validator->validate(text, at), QValidator::Acceptable);
    text = QStringLiteral("pass word");
    // Invalid rather than Intermediate, which makes a QLineEdit refuse the key at once instead of
    // letting the blank stand.
    EXPECT_EQ(validator->validate(text, at), QValidator::Invalid);

    // The user name's field brings the full keyboard, the address the pad.
    focusField(v->userNameEdit());
    EXPECT_TRUE(v->fullKeyboard()->isVisible());
    EXPECT_FALSE(v->numericKeyboard()->isVisible());
}

TEST_F(DomainLoginTest, StoringKeepsServerAndKeepLoggedInAndNeverStoresAPasswordAsTyped) {
    View_KeyboardDanteDomainManager* v = openLogin();
    ASSERT_NE(v, nullptr);
    store(*v, "10.0.0.9", "ops", "");
    EXPECT_TRUE(warnings.take().empty());
    ASSERT_TRUE(closed());
    EXPECT_EQ(number(ddmAddress("IPv4Address")), 0x0A000009u);
    EXPECT_EQ(text(ddmAddress("LoginName")), "ops");
    // An empty field replaces the stored "kept" with an empty text; it does not mean that the old
    // password stays.
    EXPECT_EQ(text(ddmAddress("Password")), "");
    EXPECT_EQ(text(ddmAddress("ServerName")), "ddm.local");
    EXPECT_EQ(number(ddmAddress("KeepMeLoggedIn")), 1u);

    // A typed password is stored encrypted, and opens decrypted.
    setText(ddmAddress("Password"), "kept");
    // The store above emptied the password, so "kept" was put back to have something for the typed
    // one to replace.
    v = openLogin();
    ASSERT_NE(v, nullptr);
    store(*v, "10.0.0.10", "crew", "secret");
    EXPECT_TRUE(warnings.take().empty());
    ASSERT_TRUE(closed());
    const std::string stored = text(ddmAddress("Password"));
    EXPECT_EQ(stored.find("secret"), std::string::npos);
    // Decrypting needs the same key file that encrypted the text, which is why the path stays set
    // for the whole test.
    EXPECT_EQ(ORVANE::decryptDDMPassword(QString::fromStdString(stored)), QStringLiteral("secret"));
    v = openLogin();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->passwordEdit()->text(), QStringLiteral("secret"));

    // One too long for the stored text gets none: the rest is stored, the
    // stored password stays, and the page says so and stays.
    store(*v, "10.0.0.11", "crew2", std::string(69, 'p').c_str());
    // The 69 characters are well within the field's 128, so the field takes them; it is their
    // encrypted form that does not fit.
    EXPECT_EQ(warnings.take(), std::vector<std::string>({"WMID_OPERATION_FAILED|Operation Failed!"}));
    EXPECT_TRUE(isOpen("View_KeyboardDanteDomainManager"));
    EXPECT_EQ(text(ddmAddress("Password")), stored);
    EXPECT_EQ(number(ddmAddress("IPv4Address")), 0x0A00000Bu);
    EXPECT_EQ(text(ddmAddress("LoginName")), "crew2");
}

TEST_F(DomainLoginTest, EnterMovesOnWithoutStoringAndTheKindWithdrawsThePage) {
    View_KeyboardDanteDomainManager* v = openLogin();
    ASSERT_NE(v, nullptr);
    // A change that is never confirmed. "admin" in the store at the end shows that neither Enter
    // nor the closing wrote it.
    ASSERT_EQ(v->userNameEdit()->setText(QStringLiteral("changed")), 0);
    focusField(v->userNameEdit());
    pressKey(v->userNameEdit(), Qt::Key_Return);
    EXPECT_TRUE(focused(v->passwordEdit()));
    pressKey(v->passwordEdit(), Qt::Key_Return);
    // Asks for the focus among the children, because the address field is made up of inner widgets
    // and one of those holds it.
    EXPECT_TRUE(rig::pumpUntil([&] { return v->addressEdit()->hasFocusChildren(); }, 2000));
    EXPECT_TRUE(v->numericKeyboard()->isVisible());
    // Sent to whichever inner widget has the focus. It closes the ring: user name, password,
    // address and back to the user name.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    EXPECT_TRUE(focused(v->userNameEdit()));
    EXPECT_TRUE(isOpen("View_KeyboardDanteDomainManager"));
    EXPECT_EQ(text(ddmAddress("LoginName")), "admin") << "Enter never stores";

    // The reveal key, allowed with the field empty, toggles plain text.
    ASSERT_TRUE(v->isRevealAllowed());
    QLineEdit* field = v->passwordEdit()->lineEdit()->lineEdit();
    ASSERT_EQ(v->passwordEdit()->setText(QStringLiteral("abc")), 0);
    // The first touch shows the text, the second hides it again.
    for (QLineEdit::EchoMode mode : {QLineEdit::Normal, QLineEdit::Password}) {
        keyboardtest::touch(v->passwordViewButton());
        rig::pumpPosted();
        EXPECT_EQ(field->echoMode(), mode);
    }

    set(QStringLiteral("/Status/Dante:0/DDM:0/DomainInfo:0/Kind:0"), KVariant(1u));
    // Writing the same kind again must not close the page; only the change to 0 below does.
    EXPECT_TRUE(isOpen("View_KeyboardDanteDomainManager"));
    set(QStringLiteral("/Status/Dante:0/DDM:0/DomainInfo:0/Kind:0"), KVariant(0u));
    EXPECT_TRUE(closed());
    EXPECT_EQ(text(ddmAddress("LoginName")), "admin");
}

}  // namespace
