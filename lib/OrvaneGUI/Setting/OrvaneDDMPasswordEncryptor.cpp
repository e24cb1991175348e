/*
 * Seals a short password into printable text and opens it again with a key held in a file. Both
 * directions fetch the key through ddmKey, which loads or creates it once and caches it for the
 * current path, then derive separate stream and tag keys from it. Encryption tags the nonce and
 * cipher text together; decryption checks that tag before it produces any plain text. The path and
 * the cached key are shared by the whole process under one mutex, and the free functions at the
 * end adapt all this to QString.
 */
#include "OrvaneGUI/Setting/OrvaneDDMPasswordEncryptor.h"

#include <mutex>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

constexpr kerr_t kDdmCipherFail = (kerr_t)0x80000000;
constexpr int kDdmKeyBytes = 32;
constexpr int kDdmNonceBytes = 12;
constexpr int kDdmTagBytes = 16;

// Guards the three variables below. It is not recursive, so ddmDefaultKeyPath, which is called
// with it held, must not lock it.
std::mutex g_DdmKeyGuard;
QString g_DdmKeyPath;    // set by setKeyFilePath; empty: the user data folder
QString g_DdmKeyLoaded;  // the path the cached key came from
QByteArray g_DdmKey;

QString ddmDefaultKeyPath() {
    QString folder = QString::fromStdString(OrvaneProductInfo::getInstance()->dataPath(DATA_DIR_ROOT, false));
    if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return QDir(folder).filePath(QStringLiteral("ddm_password.key"));
}

// The key of the file, made on first use. Empty when it cannot be read or
// made; a file of the wrong size is left as it is (it may be another
// build's) and refused.
QByteArray ddmKey() {
    // Held through reading and creating the file, so two threads cannot each make a key on first
    // use.
    std::lock_guard<std::mutex> lock(g_DdmKeyGuard);
    const QString path = g_DdmKeyPath.isEmpty() ? ddmDefaultKeyPath() : g_DdmKeyPath;
    // The size test matters as well as the path: after a failure g_DdmKeyLoaded already names this
    // path but the key is empty, so the next call tries the file again.
    if (path == g_DdmKeyLoaded && g_DdmKey.size() == kDdmKeyBytes) return g_DdmKey;
    g_DdmKey.clear();
    g_DdmKeyLoaded = path;
    QFile file(path);
    if (file.exists()) {
        // One byte more than a key is asked for, so that a longer file is noticed: a 40-byte file
        // yields 33 bytes and is refused instead of being cut to 32.
        if (file.open(QIODevice::ReadOnly)) g_DdmKey = file.read(kDdmKeyBytes + 1);
        if (g_DdmKey.size() != kDdmKeyBytes) {
            K_LOG("[E] OrvaneDDMPasswordEncryptor - the key file is unreadable or damaged\n");
            g_DdmKey.clear();
        }
        return g_DdmKey;
    }
    QByteArray key(kDdmKeyBytes, '\0');
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(key.data()),
                                         reinterpret_cast<quint32*>(key.data() + kDdmKeyBytes));
    (void)QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
    // leaves no partial key at the path. The permissions are narrowed before the key bytes are
    // written.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) ||
        !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        out.write(key) != kDdmKeyBytes || !out.commit()) {
        K_LOG("[E] OrvaneDDMPasswordEncryptor - cannot make the key file\n");
        return g_DdmKey;
    }
    // Cached only after the commit succeeded; otherwise passwords could be sealed with a key that
    // is lost when the program ends.
    g_DdmKey = key;
    return g_DdmKey;
}

QByteArray ddmMac(const QByteArray& key, const QByteArray& message) {
    return QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256);
}

// Separate keys for the stream and the tag, both from the file's key.
QByteArray ddmStreamKey(const QByteArray& key) { return ddmMac(key, QByteArrayLiteral("DDM password stream")); }
QByteArray ddmTagKey(const QByteArray& key) { return ddmMac(key, QByteArrayLiteral("DDM password tag")); }

// XOR is its own inverse, so the same call encrypts and decrypts. Each 32-byte block of the stream
// is the MAC of the nonce and a big-endian block counter: byte 40 uses block 1 at offset 8, and a
// 68-byte password needs blocks 0 to 2.
QByteArray ddmXorStream(const QByteArray& key, const QByteArray& nonce, const QByteArray& in) {
    const QByteArray streamKey = ddmStreamKey(key);
    QByteArray out(in);
    QByteArray block;
    for (int i = 0; i < out.size(); ++i) {
        const int n = i / 32;
        if (i % 32 == 0) {
            QByteArray counter(4, '\0');
            counter[0] = (char)((n >> 24) & 0xFF);
            counter[1] = (char)((n >> 16) & 0xFF);
            counter[2] = (char)((n >> 8) & 0xFF);
            counter[3] = (char)(n & 0xFF);
            block = ddmMac(streamKey, nonce + counter);
        }
        out[i] = (char)(out[i] ^ block[i % 32]);
    }
    return out;
}

QByteArray ddmTag(const QByteArray& key, const QByteArray& nonceAndCipher) {
    return ddmMac(ddmTagKey(key), nonceAndCipher).left(kDdmTagBytes);
}

// Runs over all bytes without an early exit, so the time taken does not tell where two tags of
// equal length first differ.
bool ddmSameBytes(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i) diff |= (unsigned char)(a[i] ^ b[i]);
    return diff == 0;
}

bool ddmIsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
           c == '=';
}

}  // namespace

QString OrvaneDDMPasswordEncryptor::keyFilePath() {
    std::lock_guard<std::mutex> lock(g_DdmKeyGuard);
    return g_DdmKeyPath.isEmpty() ? ddmDefaultKeyPath() : g_DdmKeyPath;
}

void OrvaneDDMPasswordEncryptor::setKeyFilePath(const QString& path) {
    std::lock_guard<std::mutex> lock(g_DdmKeyGuard);
    g_DdmKeyPath = path;
    // Forgetting the cached key makes the next ddmKey call read or create the file at the new
    // path.
    g_DdmKeyLoaded.clear();
    g_DdmKey.clear();
}

kerr_t OrvaneDDMPasswordEncryptor::encrypt(const std::string& text, std::vector<char>* out) const {
    if (out == nullptr || text.size() > kMaxPasswordBytes) return kDdmCipherFail;
    if (text.empty()) {
        out->clear();
        return 0;
    }
    const QByteArray key = ddmKey();
    if (key.size() != kDdmKeyBytes) return kDdmCipherFail;
    QByteArray nonce(kDdmNonceBytes, '\0');
    // A fresh nonce for each call gives equal passwords different texts. Repeating one under the
    // same key would repeat the key stream, and two cipher texts would then reveal the XOR of
    // their passwords.
    for (int i = 0; i < kDdmNonceBytes; ++i) nonce[i] = (char)QRandomGenerator::system()->bounded(256);
    const QByteArray sealed =
        nonce + ddmXorStream(key, nonce, QByteArray(text.data(), (int)text.size()));
    const QByteArray encoded = (sealed + ddmTag(key, sealed)).toBase64();
    // At the limit, 12 + 68 + 16 = 96 bytes encode to exactly 128 characters; 69 password bytes
    // would need 132. Changing any of these sizes means working this out again.
    if ((unsigned int)encoded.size() > kMaxEncryptedChars) return kDdmCipherFail;
    out->assign(encoded.constBegin(), encoded.constEnd());
    return 0;
}

kerr_t OrvaneDDMPasswordEncryptor::decrypt(const std::vector<char>& bytes, std::string* out) const {
    if (out == nullptr || bytes.size() > kMaxEncryptedChars) return kDdmCipherFail;
    if (bytes.empty()) {
        out->clear();
        return 0;
    }
    for (char c : bytes)
        if (!ddmIsBase64Char(c)) return kDdmCipherFail;
    const QByteArray encoded(bytes.data(), (int)bytes.size());
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
    // Only the one encoding encrypt makes: no other spelling of the bytes.
    if (!decoded || decoded.decoded.toBase64() != encoded) return kDdmCipherFail;
    const QByteArray& raw = decoded.decoded;
    // The shortest valid input is 12 + 16 + 1 = 29 bytes, because encrypt turns an empty password
    // into empty text and never seals zero bytes.
    if (raw.size() < kDdmNonceBytes + kDdmTagBytes + 1) return kDdmCipherFail;
    const QByteArray key = ddmKey();
    if (key.size() != kDdmKeyBytes) return kDdmCipherFail;
    const QByteArray sealed = raw.left(raw.size() - kDdmTagBytes);
    // Checked before anything is decrypted, so altered text or text from another key leaves the
    // output untouched.
    if (!ddmSameBytes(ddmTag(key, sealed), raw.right(kDdmTagBytes))) return kDdmCipherFail;
    const QByteArray plain = ddmXorStream(key, sealed.left(kDdmNonceBytes), sealed.mid(kDdmNonceBytes));
    out->assign(plain.constData(), (size_t)plain.size());
    return 0;
}

IOrvaneDDMPasswordEncryptor* OrvaneDDMPasswordEncryptorHolder::getDDMPasswordEncryptor() {
    static OrvaneDDMPasswordEncryptor encryptor;
    return &encryptor;
}

QString encryptDDMPassword(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    std::vector<char> bytes;
    if (OrvaneDDMPasswordEncryptorHolder::getDDMPasswordEncryptor()->encrypt(
            std::string(utf8.constData(), (size_t)utf8.size()), &bytes) < 0)
        return QString();
    // The added zero byte ends the text for fromLatin1. An empty password thus returns an empty
    // but non-null QString, which callers can tell from the null one of a refusal.
    bytes.push_back('\0');
    return QString::fromLatin1(bytes.data());
}

QString decryptDDMPassword(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // Any non-ASCII character becomes UTF-8 bytes outside the Base64 alphabet, so decrypt refuses
    // it.
    const std::vector<char> bytes(utf8.constBegin(), utf8.constEnd());
    std::string out;
    if (OrvaneDDMPasswordEncryptorHolder::getDDMPasswordEncryptor()->decrypt(bytes, &out) < 0) return QString();
    // Up to the first zero byte; the password went in as UTF-8.
    return QString::fromUtf8(out.c_str());
}

}  // namespace ORVANE
