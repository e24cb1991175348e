// The bookmark text, and the image lists of the help pages, the opening
// splash and the lock screen.
#include <QDir>
#include <QFileInfo>
#include <QRegExp>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "fsw/fsw.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

// The "*.png" files of the folder in name order that the expression is
// found in, as folder "/" name; false for an unreadable folder.
bool listImages(QStringList& files, const QString& folder, const QString& pattern) {
    QDir dir(folder);
    if (!dir.exists() || !dir.isReadable()) return false;
    // The wildcard ignores case (no QDir::CaseSensitive); the expression does not.
    const QStringList names = dir.entryList(QStringList{QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    const QRegExp expression(pattern, Qt::CaseSensitive, QRegExp::RegExp);
    for (const QString& name : names) {
        if (expression.indexIn(name) >= 0) files << folder + QLatin1Char('/') + name;
    }
    // A folder without a matching picture is still a success and adds nothing.
    return true;
}

}  // namespace

// The options follow in key order, since a QMap iterates sorted. Title "Home", view "View_A" and
// the options b=x and a=1 give "Home:View_A&a=1&b=x". An empty map leaves just "Home:View_A".
kerr_t OrvaneGUIHelper::encodeBookmarkInfo(QString& text, const QString& title, const QString& viewName,
                                           const QMap<QString, QVariant>& options) {
    QString out = title + QLatin1Char(':') + viewName;
    for (auto it = options.constBegin(); it != options.constEnd(); ++it)
        out += QLatin1Char('&') + it.key() + QLatin1Char('=') + it.value().toString();
    text = out;
    return 0;
}

// Takes apart what encodeBookmarkInfo joins. The text must hold exactly one ':' and something
// other than '&' after it, or the call fails. Options are added to the map the caller passes:
// entries already there stay unless the text has the same key.
kerr_t OrvaneGUIHelper::decodeBookmarkInfo(QString& title, QString& viewName, QMap<QString, QVariant>& options,
                                           const QString& text) {
    const QStringList parts = text.split(QLatin1Char(':'), Qt::KeepEmptyParts);
    if (parts.size() != 2) return KERR_FAIL;
    // Written before the view is checked, so a call that fails below may already have changed the
    // title.
    title = parts[0];
    QStringList pieces = parts[1].split(QLatin1Char('&'), Qt::SkipEmptyParts);
    if (pieces.isEmpty()) return KERR_FAIL;
    viewName = pieces.takeFirst();
    for (const QString& piece : pieces) {
        const QStringList pair = piece.split(QLatin1Char('='), Qt::KeepEmptyParts);
        // "a" and "a=b=c" are passed over without failing the call, while "a=" has two parts and
        // stores an empty text.
        if (pair.size() != 2) continue;
        bool isInt = false;
        // The text carries no types, so they are chosen here: "12" returns as the int 12 and "007"
        // as 7, while "3.5" and "3000000000", which does not fit an int, stay texts.
        const int number = pair[1].toInt(&isInt, 10);
        options.insert(pair[0], isInt ? QVariant(number) : QVariant(pair[1]));
    }
    return 0;
}

// The list is emptied first, so it holds no older pictures when the call fails.
kerr_t OrvaneGUIHelper::getHelpContents(QStringList& files, const QString& language) {
    files.clear();
    // The language travels in projects: it must name one folder below the
    // help folder.
    const std::string base = OrvaneProductInfo::getInstance()->helpContentsPath();
    const QByteArray name = language.toUtf8();
    char path[1024];
    // C functions stop at the first null character, so a name with one inside would be joined as a
    // shorter, different name.
    if (name.contains('\0') || KLIB_FAILED(fsw_joinPath(path, sizeof path, base.c_str(), name.constData()))) {
        K_LOG("[E] OrvaneGUIHelper::getHelpContents - refused language \"%s\"\n", name.constData());
        return KERR_FAIL;
    }
    const bool rack = OrvaneProductInfo::getInstance()->productType() == PRODUCT_DA_VAVE;
    // On the rack "001.png" and "001_KRRack.png" match but "001_KR.png" does not; elsewhere it is
    // the other way round for the two suffixed names.
    const QString pattern = QStringLiteral("^\\d{3}(_%1)?.png").arg(QLatin1String(rack ? "KRRack" : "KR"));
    return listImages(files, QString::fromUtf8(path), pattern) ? 0 : KERR_FAIL;
}

// Appends to the list, where getHelpContents starts it afresh.
kerr_t OrvaneGUIHelper::getOpeningSplashContents(QStringList& files) {
    const OrvaneProductInfo* info = OrvaneProductInfo::getInstance();
    const int type = (int)info->productType();
    QString suffix;
    // The rack needs its suffix, as in "01_KRRACK.png". Other products take "01.png" as well as
    // the name with their own suffix, and with PRODUCT_NONE only the plain form fits.
    if (type == PRODUCT_DA_VAVE)
        suffix = QStringLiteral("_KRRACK");
    else if (type != PRODUCT_NONE)
        suffix = QStringLiteral("(_%1)?").arg(QString::fromStdString(info->productName()));
    const QString pattern = QStringLiteral("^\\d{2}%1.png").arg(suffix);
    QStringList found;
    if (!listImages(found, QString::fromStdString(info->openingContentsPath()), pattern)) return KERR_FAIL;
    files << found;
    return 0;
}

// An empty result means that there is no readable picture file at the path.
QString OrvaneGUIHelper::getUserLockScreen() {
    const QString path =
        QString::fromStdString(OrvaneProductInfo::getInstance()->userLockScreenPath()) + "/LockScreen.png";
    const QFileInfo file(path);
    return file.isFile() && file.isReadable() ? path : QString();
}

}  // namespace ORVANE
