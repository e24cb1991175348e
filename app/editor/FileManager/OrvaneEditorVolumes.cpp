/*
 * Answers with the path of one folder whose entries stand for the mounted volumes. A folder set as
 * override wins; without one, macOS gives a fixed path and other platforms fill a folder with
 * symbolic links to the ready volumes. The path of a finished build is kept for the process, so
 * later calls go back to the disk when they ask to relink.
 */
#include "FileManager/OrvaneEditorVolumes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

QString& volumesRootOverride() {
    static QString folder;
    return folder;
}

#ifndef Q_OS_MACOS
// A name for the volume's link that stays inside the folder.
QString volumeLinkName(const QStorageInfo& volume) {
    QString name = volume.rootPath() == QLatin1String("/") ? QStringLiteral("Root") : volume.displayName();
    // displayName falls back to the root path for a volume without a label, so "/mnt/usb" becomes
    // "_mnt_usb" below.
    if (name.isEmpty()) name = QFileInfo(volume.rootPath()).fileName();
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) name = QStringLiteral("Volume");
    return name;
}

// The user's own runtime folder: a shared temporary folder would let another
// user plant links there.
QString linkedVolumesFolder(bool relink) {
    static QString made;
    if (!made.isEmpty() && !relink) return made;
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty()) base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // Returning before made is set lets the next call try again.
    if (base.isEmpty()) return QString();
    QDir dir(base);
    if (!dir.mkpath(QStringLiteral("rv8-volumes"))) return QString();
    const QString folder = dir.absoluteFilePath(QStringLiteral("rv8-volumes"));
    QDir links(folder);
    // QDir::System also lists links whose target is gone, such as those of unmounted volumes. Real
    // files and folders stay.
    for (const QFileInfo& old : links.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (old.isSymLink()) (void)QFile::remove(old.absoluteFilePath());
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady()) continue;
        QString name = volumeLinkName(volume);
        // Two volumes called "Data" become "Data" and "Data (2)"; each try starts from the plain
        // name again.
        for (int n = 2; QFileInfo(links.absoluteFilePath(name)).isSymLink(); ++n)
            name = QStringLiteral("%1 (%2)").arg(volumeLinkName(volume)).arg(n);
        if (!QFile::link(volume.rootPath(), links.absoluteFilePath(name)))
            K_LOG("[W] OrvaneEditorVolumes - cannot link %s\n", qUtf8Printable(volume.rootPath()));
    }
    made = folder;
    return folder;
}
#endif

}  // namespace

QString OrvaneEditorVolumes::volumesRoot(bool relink) {
    if (!volumesRootOverride().isEmpty()) return volumesRootOverride();
#ifdef Q_OS_MACOS
    (void)relink;
    return QStringLiteral("/Volumes");
#else
    return linkedVolumesFolder(relink);
#endif
}

void OrvaneEditorVolumes::setVolumesRoot(const QString& folder) { volumesRootOverride() = folder; }

}  // namespace ORVANE
