// The Dante Domain Manager login writer over the installed descriptors'
// fields: the static setup's login, the console status's login and logout
// requests with their pending guard, a console without the status field,
// and the password cipher with its key file (round trips, a changed text,
// a damaged key file, nothing of a password in the log).
#include <QFile>
#include <QTemporaryDir>

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneGUI/Setting/OrvaneDDMMMSWriter.h"
#include "OrvaneGUI/Setting/OrvaneDDMPasswordEncryptor.h"
#include "RigLog.h"
#include "entry_pages_fixture.h"

namespace {

using ORVANE::OrvaneDDMLoginData;
using ORVANE::OrvaneDDMMMSWriter;
using ORVANE::OrvaneDDMPasswordEncryptor;

// Both nodes carry the same six login items, so expectLogin can check either one; the tests read
// LoginActionState under the console status only.
const char kDdmWriterStatic[] = "/StaticSetup/Dante:0/DDM:0/DomainInfo:0/";
const char kDdmWriterStatus[] = "/ConsoleStatus/Dante:0/DDM:0/DomainInfo:0/";

QString ddmWriterAt(const char* node, const char* item) {
    return QLatin1String(node) + QLatin1String(item) + QLatin1String(":0");
}

// The collection with one field missing.
class DdmFieldsWithout : public MMSFUNC::FieldCollection {
public:
    // Only field() hides the chosen index. fieldInfo and fieldNum still describe the full set, so
    // a writer meets a field that is described but comes back null, and has to notice that before
    // writing.
    explicit DdmFieldsWithout(unsigned int missing) : m_Missing(missing) {}
    MMS::IField* field(unsigned int index) override { return index == m_Missing ? nullptr : m_All.field(index); }
    const MMSFUNC::FieldInfo* fieldInfo(unsigned int index) const override { return m_All.fieldInfo(index); }
    unsigned int fieldNum() const override { return m_All.fieldNum(); }
    // Not passed on to m_All, whose fields stay usable.
    kerr_t releaseAll() override { return 0; }

private:
    MMSFUNC::FieldCollectionForKR m_All;
    unsigned int m_Missing;
};

// The tests combine two kinds of check: image takes a node's whole contents as bytes, to show that
// nothing in it changed, and expectLogin reads the items one by one, to show what was written.
class DdmWriterTest : public entrytest::EntryPagesTest {
protected:
    void SetUp() override {
        EntryPagesTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(keys.isValid());
        // The file does not exist yet; the first encryption creates it. The path is static, so
        // TearDown has to replace it again.
        OrvaneDDMPasswordEncryptor::setKeyFilePath(keys.filePath(QStringLiteral("ddm.key")));
    }
    void TearDown() override {
        OrvaneDDMPasswordEncryptor::setKeyFilePath(QString());
        EntryPagesTest::TearDown();
    }
    // Comparing two images of the same node catches a change to any exported item, including ones
    // a test does not name. A failed export is reported here and does not stop the caller.
    std::vector<unsigned char> image(OrvaneDDMMMSWriter::MMS_DDM_FieldId id) {
        OrvaneDDMMMSWriter w;
        std::vector<unsigned char> bytes;
        EXPECT_EQ(w.exportDataFromMMS(bytes, w.mmsNodeAddress(id)), 0);
        return bytes;
    }
    // The password is compared as stored text, because the writer places whatever it is given and
    // does no encryption of its own.
    void expectLogin(const char* node, const OrvaneDDMLoginData& d) {
        EXPECT_EQ(number(ddmWriterAt(node, "AddressType")), d.addressType);
        EXPECT_EQ(text(ddmWriterAt(node, "ServerName")), d.serverName);
        EXPECT_EQ(number(ddmWriterAt(node, "IPv4Address")), d.ipv4Address);
        EXPECT_EQ(text(ddmWriterAt(node, "LoginName")), d.loginName);
        EXPECT_EQ(text(ddmWriterAt(node, "Password")), d.password);
        EXPECT_EQ(number(ddmWriterAt(node, "KeepMeLoggedIn")), d.keepMeLoggedIn);
    }
    QTemporaryDir keys;
    // The arguments are address type, server name, IPv4 address, login name, password text and the
    // keep flag. The address 0xC0A80001 is 192.168.0.1.
    const OrvaneDDMLoginData login1{1, "ddm.local", 0xC0A80001u, "admin", "c2VjcmV0", 1};
};

TEST_F(DdmWriterTest, LoginDataGivesEachValueByIdAndNothingBeyond) {
    const OrvaneDDMLoginData empty(0, "", 7, "", "", 0);
    EXPECT_EQ(login1.data(OrvaneDDMLoginData::AddressType).toUInt32(), 1u);
    EXPECT_EQ(login1.data(OrvaneDDMLoginData::IPv4Address).toUInt32(), 0xC0A80001u);
    EXPECT_STREQ(login1.data(OrvaneDDMLoginData::LoginName).toString(), "admin");
    EXPECT_STREQ(empty.data(OrvaneDDMLoginData::Password).toString(), "");
    // Id 6 lies beyond the six login values and must give an invalid variant, not the value of a
    // neighbour.
    EXPECT_FALSE(login1.data((OrvaneDDMLoginData::DDMParamId)6).isValid());
    OrvaneDDMMMSWriter w;
    EXPECT_EQ(w.mmsFieldId(OrvaneDDMMMSWriter::MMS_DDM_STATIC_SETUP), 4);
    EXPECT_EQ(w.mmsFieldId(OrvaneDDMMMSWriter::MMS_DDM_CONSOLE_STATUS), 17);
    // An id outside the two known ones still gets a number, 18, but a null address and a null map,
    // so callers must check for null before they use either.
    EXPECT_EQ(w.mmsFieldId((OrvaneDDMMMSWriter::MMS_DDM_FieldId)2), 18);
    EXPECT_EQ(w.mmsNodeAddress((OrvaneDDMMMSWriter::MMS_DDM_FieldId)2), nullptr);
    EXPECT_EQ(w.fastAddrMap((OrvaneDDMMMSWriter::MMS_DDM_FieldId)2), nullptr);
    EXPECT_EQ(w.fastAddrMap(OrvaneDDMMMSWriter::MMS_DDM_CONSOLE_STATUS)->size(), 6);
}

TEST_F(DdmWriterTest, StaticSetupAndLoginEachWriteTheirOwnFieldOnly) {
    // Taken before the static setup is written, so the later comparison shows that the console
    // status was not touched by it.
    const std::vector<unsigned char> status = image(OrvaneDDMMMSWriter::MMS_DDM_CONSOLE_STATUS);
    EXPECT_EQ(OrvaneDDMMMSWriter().setStaticSetup(login1), 0);
    expectLogin(kDdmWriterStatic, login1);
    EXPECT_EQ(image(OrvaneDDMMMSWriter::MMS_DDM_CONSOLE_STATUS), status);

    const std::vector<unsigned char> stored = image(OrvaneDDMMMSWriter::MMS_DDM_STATIC_SETUP);
    // Every value differs from login1, so a login written to the wrong node could not go
    // unnoticed.
    const OrvaneDDMLoginData login2(0, "ddm2", 0x0A000001u, "ops", "", 0);
    EXPECT_EQ(OrvaneDDMMMSWriter().login(login2), 0);
    expectLogin(kDdmWriterStatus, login2);
    // A login also sets the request word to 1, and a later request is refused while that word
    // stands.
    EXPECT_EQ(number(ddmWriterAt(kDdmWriterStatus, "LoginActionState")), 1u);
    EXPECT_EQ(image(OrvaneDDMMMSWriter::MMS_DDM_STATIC_SETUP), stored);
}

TEST_F(DdmWriterTest, APendingRequestRefusesTheNextOneWithNothingWritten) {
    struct Case {
        unsigned int pending;
        bool logout;
    };
    // Each pending word, 1 and 2, is tried against both a login and a logout, since either kind of
    // pending request blocks either kind of new one.
    for (const Case c : {Case{1, false}, Case{2, false}, Case{1, true}, Case{2, true}}) {
        set(ddmWriterAt(kDdmWriterStatus, "LoginActionState"), KVariant(c.pending));
        const std::vector<unsigned char> before = image(OrvaneDDMMMSWriter::MMS_DDM_CONSOLE_STATUS);
        OrvaneDDMMMSWriter w;
        EXPECT_EQ(c.logout ? w.logout() : w.login(login1), (kerr_t)0x80000000) << c.pending;
        // The image includes the request word itself, so a refused logout must not turn a pending
        // 1 into a 2.
        EXPECT_EQ(image(OrvaneDDMMMSWriter::MMS_DDM_CONSOLE_STATUS), before) << c.pending;
    }
    // Logout with none pending: the word alone.
    set(ddmWriterAt(kDdmWriterStatus, "LoginActionState"), KVariant(0u));
    const OrvaneDDMLoginData kept(1, "kept", 0x01020304u, "crew", "", 1);
    // Saving with LOGIN_ACTION_NONE fills in the login values without leaving a request pending,
    // so the logout that follows is accepted.
    ASSERT_EQ(OrvaneDDMMMSWriter().saveToMMS(kept, OrvaneDDMMMSWriter::LOGIN_ACTION_NONE,
                                             OrvaneDDMMMSWriter::MMS_DDM_CONSOLE_STATUS),
              0);
    EXPECT_EQ(OrvaneDDMMMSWriter().logout(), 0);
    EXPECT_EQ(number(ddmWriterAt(kDdmWriterStatus, "LoginActionState")), 2u);
    // The logout changed the request word to 2 and left all six login values as they were.
    expectLogin(kDdmWriterStatus, kept);
}

TEST_F(DdmWriterTest, AnUnknownFieldIdOrAMissingFieldWritesNothing) {
    const std::vector<unsigned char> stored = image(OrvaneDDMMMSWriter::MMS_DDM_STATIC_SETUP);
    const std::vector<unsigned char> status = image(OrvaneDDMMMSWriter::MMS_DDM_CONSOLE_STATUS);
    OrvaneDDMMMSWriter w;
    // Both forms of saveToMMS are tried, the one with login data and the one that writes the
    // request word alone.
    EXPECT_EQ(w.saveToMMS(login1, OrvaneDDMMMSWriter::LOGIN_ACTION_LOGIN, (OrvaneDDMMMSWriter::MMS_DDM_FieldId)2),
              (kerr_t)0x80000000);
    EXPECT_EQ(w.saveToMMS(OrvaneDDMMMSWriter::LOGIN_ACTION_LOGOUT, (OrvaneDDMMMSWriter::MMS_DDM_FieldId)2),
              (kerr_t)0x80000000);
    EXPECT_EQ(image(OrvaneDDMMMSWriter::MMS_DDM_STATIC_SETUP), stored);
    EXPECT_EQ(image(OrvaneDDMMMSWriter::MMS_DDM_CONSOLE_STATUS), status);

    // Field 17 is the console status, so login and logout must fail while the static setup, field
    // 4, can still be written. The collection is declared before the writer that holds its
    // address, so it outlives it.
    DdmFieldsWithout without17(17);
    OrvaneDDMMMSWriter partial(&without17);
    EXPECT_EQ(partial.login(login1), (kerr_t)0x80000000);
    EXPECT_EQ(partial.logout(), (kerr_t)0x80000000);
    EXPECT_EQ(image(OrvaneDDMMMSWriter::MMS_DDM_CONSOLE_STATUS), status);
    // The same writer succeeds here after two failures, so a missing field affects only the
    // requests that need it.
    EXPECT_EQ(partial.setStaticSetup(login1), 0);
    expectLogin(kDdmWriterStatic, login1);
}

TEST_F(DdmWriterTest, PasswordsRoundTripAsPrintableAsciiAndAChangedTextIsRefused) {
    // The cases are an empty password, a single character, 60 characters, and a text with a space,
    // quotes and a backslash.
    for (const QString& p : {QString(), QStringLiteral("x"), QString(60, QLatin1Char('~')),
                             QStringLiteral("P@ss w0rd!\"#$%&'()*+,-./:;<=>?[\\]^_`{|}")}) {
        const QString stored = ORVANE::encryptDDMPassword(p);
        // A null string is the sign of failure, so even an empty password must come back as
        // something other than null.
        ASSERT_FALSE(stored.isNull()) << p.toStdString();
        EXPECT_LE(stored.size(), 128);
        // The range 0x21 to 0x7E leaves out the space and all control characters.
        for (QChar c : stored) EXPECT_TRUE(c.unicode() >= 0x21 && c.unicode() < 0x7F) << stored.toStdString();
        EXPECT_EQ(ORVANE::decryptDDMPassword(stored), p.isNull() ? QString(QLatin1String("")) : p);
        if (p.isEmpty()) continue;
        EXPECT_NE(stored, ORVANE::encryptDDMPassword(p)) << "a fresh nonce each time";
        // Changes the first, the middle and the third character from the end. Base64 padding is at
        // most two characters long, so the last position is never a padding sign.
        for (int at : {0, (int)stored.size() / 2, (int)stored.size() - 3}) {
            QString changed = stored;
            // An 'A' becomes 'B' and anything else becomes 'A', so the character really does
            // change in every case.
            changed[at] = QChar(changed[at] == QLatin1Char('A') ? 'B' : 'A');
            EXPECT_TRUE(ORVANE::decryptDDMPassword(changed).isNull()) << at;
        }
        // Four characters are one whole Base64 group, so the shortened text still has a valid
        // length and has to be refused by the cipher's own check.
        EXPECT_TRUE(ORVANE::decryptDDMPassword(stored.left(stored.size() - 4)).isNull());
    }
    // Too long for the stored text; not Base64; the plain password itself.
    EXPECT_TRUE(ORVANE::encryptDDMPassword(QString(69, QLatin1Char('a'))).isNull());
    EXPECT_TRUE(ORVANE::decryptDDMPassword(QStringLiteral("secret")).isNull());
    EXPECT_TRUE(ORVANE::decryptDDMPassword(QStringLiteral("not base64 at all!")).isNull());
}

TEST_F(DdmWriterTest, TheKeyFileIsMadeOnceForTheOwnerAndAnotherKeyOpensNothing) {
    const QString path = OrvaneDDMPasswordEncryptor::keyFilePath();
    // Setting the path creates nothing; the file appears with the first encryption below.
    EXPECT_FALSE(QFile::exists(path));
    const QString stored = ORVANE::encryptDDMPassword(QStringLiteral("secret"));
    ASSERT_TRUE(QFile::exists(path));
    // The file holds exactly 32 bytes, a key of 256 bits.
    EXPECT_EQ(QFile(path).size(), 32);
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup), 0);
    // A reload of the same file opens it; another console's key does not.
    OrvaneDDMPasswordEncryptor::setKeyFilePath(path);
    EXPECT_EQ(ORVANE::decryptDDMPassword(stored), QStringLiteral("secret"));
    OrvaneDDMPasswordEncryptor::setKeyFilePath(keys.filePath(QStringLiteral("other.key")));
    EXPECT_TRUE(ORVANE::decryptDDMPassword(stored).isNull());
    // A damaged key file is refused, and left as it is.
    QFile damaged(keys.filePath(QStringLiteral("damaged.key")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // Five bytes instead of 32. Replacing the file with a new key would make every password stored
    // under the old one unreadable, so encryption must fail and the size must still be 5
    // afterwards.
    damaged.write("short");
    damaged.close();
    OrvaneDDMPasswordEncryptor::setKeyFilePath(damaged.fileName());
    EXPECT_TRUE(ORVANE::encryptDDMPassword(QStringLiteral("secret")).isNull());
    EXPECT_EQ(QFile(damaged.fileName()).size(), 5);
}

TEST_F(DdmWriterTest, NoPasswordReachesTheLog) {
    // Starts before the first encryption so that every call below is captured.
    rig::LogCapture log;
    const QString stored = ORVANE::encryptDDMPassword(QStringLiteral("hunter2pw"));
    (void)ORVANE::decryptDDMPassword(stored);
    (void)ORVANE::decryptDDMPassword(QStringLiteral("hunter2pw"));
    // The directory "none" is never made, so this path names no usable key file and the encryption
    // takes its failing path, which must not log the password either.
    OrvaneDDMPasswordEncryptor::setKeyFilePath(keys.filePath(QStringLiteral("none/..")));
    (void)ORVANE::encryptDDMPassword(QStringLiteral("hunter2pw"));
    // The first login leaves request word 1 pending and so the second is refused, which covers the
    // log lines of both outcomes.
    const OrvaneDDMLoginData d(1, "s", 1, "u", stored.toStdString(), 0);
    (void)OrvaneDDMMMSWriter().login(d);
    (void)OrvaneDDMMMSWriter().login(d);
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("hunter2pw"), std::string::npos) << line;
        // The encrypted text must stay out of the log as well as the plain one.
        EXPECT_EQ(line.find(stored.toStdString()), std::string::npos) << line;
    }
}

}  // namespace
