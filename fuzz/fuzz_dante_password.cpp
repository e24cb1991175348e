// Any stored Dante Domain Manager password text (projects and synced
// setups carry it from other consoles and other hands) through the
// decryption: it either refuses (a null text) or gives back exactly what
// was encrypted. The first byte picks the case: stored text as it stands,
// or a password encrypted here whose text is then changed at one place.
#include <stdint.h>
#include <stdlib.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "OrvaneGUI/Setting/OrvaneDDMPasswordEncryptor.h"

namespace {

struct DantePasswordWorld {
    DantePasswordWorld() {
        // A fixed key of the run's own, so that the seeds' texts decrypt.
        QFile key(dir.filePath(QStringLiteral("fuzz.key")));
        if (!key.open(QIODevice::WriteOnly) || key.write(QByteArray(32, '\x5a')) != 32) abort();
        key.close();
        ORVANE::OrvaneDDMPasswordEncryptor::setKeyFilePath(key.fileName());
    }
    QTemporaryDir dir;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static DantePasswordWorld world;
    if (size == 0) return 0;
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), (int)size - 1);
    if ((data[0] & 1) == 0) {
        const QString stored = QString::fromLatin1(rest);
        const QString plain = ORVANE::decryptDDMPassword(stored);
        if (plain.isNull()) return 0;
        // What decrypts encrypts again and comes back the same.
        const QString again = ORVANE::encryptDDMPassword(plain);
        if (!again.isNull() && ORVANE::decryptDDMPassword(again) != plain) abort();
        return 0;
    }
    if (rest.size() < 2) return 0;
    const QString password = QString::fromLatin1(rest.mid(2)).left(60);
    QString stored = ORVANE::encryptDDMPassword(password);
    // Refused only when its UTF-8 bytes pass what the stored text holds.
    if (stored.isNull()) {
        if (password.toUtf8().size() <= (int)ORVANE::OrvaneDDMPasswordEncryptor::kMaxPasswordBytes) abort();
        return 0;
    }
    if (stored.isEmpty()) {
        if (!ORVANE::decryptDDMPassword(stored).isEmpty()) abort();
        return 0;
    }
    const int at = (unsigned char)rest[0] % stored.size();
    stored[at] = QChar((unsigned char)rest[1]);
    const QString back = ORVANE::decryptDDMPassword(stored);
    if (!back.isNull() && back != password) abort();
    return 0;
}
