#include "FileManager/OrvaneEditorFileManagerAbstractPage.h"

#include <stdint.h>

#include <filesystem>
#include <system_error>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "FileManager/OrvaneEditorAbstractFileModel.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

OrvaneEditorFileManagerAbstractPage::OrvaneEditorFileManagerAbstractPage(QWidget* parent) : QWidget(parent) {}
OrvaneEditorFileManagerAbstractPage::~OrvaneEditorFileManagerAbstractPage() = default;

bool OrvaneEditorFileManagerAbstractPage::correctFileName(const QString& folder, QString& name) {
    const QDir dir(folder);
    QFileInfo looked(dir.absoluteFilePath(name));
    const QString base = name.section('.', 0, 0);
    for (uint32_t counter = 2; counter != 4294967295u; ++counter) {
        // A dangling link exists as an entry too.
        if (!looked.exists() && !looked.isSymLink()) {
            name = looked.fileName();
            return true;
        }
        QString candidate;
        if (looked.isDir()) {
            candidate = QString("%1 (%2)").arg(name).arg(counter);
        } else {
            // A file without a suffix gets no trailing dot.
            const QString suffix = looked.suffix();
            candidate = suffix.isEmpty() ? QString("%1 (%2)").arg(base).arg(counter)
                                         : QString("%1 (%2).%3").arg(base).arg(counter).arg(suffix);
        }
        looked = QFileInfo(dir.absoluteFilePath(candidate));
    }
    return false;
}

bool OrvaneEditorFileManagerAbstractPage::copyRecursively(const QString& source, const QString& destination) {
    const QFileInfo sourceInfo(source);
    const QFileInfo destinationInfo(destination);
    if (sourceInfo.isSymLink()) {
        // A link stays a link: following it would copy whatever it points at,
        // and a link to an ancestor would recurse without end.
        if ((destinationInfo.exists() || destinationInfo.isSymLink()) &&
            !OrvaneEditorAbstractFileModel::deleteFile(destination, false))
            return false;
        std::error_code error;
        std::filesystem::copy_symlink(QFile::encodeName(source).toStdString(),
                                      QFile::encodeName(destination).toStdString(), error);
        if (error) {
            K_LOG("[E] copyRecursively - Cannot copy the link \"%s\": %s\n", qPrintable(source),
                  error.message().c_str());
            return false;
        }
        return true;
    }
    if (!sourceInfo.isDir()) {
        if ((destinationInfo.exists() || destinationInfo.isSymLink()) &&
            !OrvaneEditorAbstractFileModel::deleteFile(destination, false))
            return false;
        return QFile::copy(source, destination);
    }
    if (!destinationInfo.isDir() || destinationInfo.isSymLink()) {
        if (!QDir(destinationInfo.absolutePath()).mkdir(destinationInfo.fileName())) return false;
    }
    const QStringList entries =
        QDir(source).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (!copyRecursively(source + "/" + entry, destination + "/" + entry)) return false;
    }
    return true;
}

}  // namespace ORVANE
