/*
 * Keeps one folder of the computer as the state of a table: m_CurrentPath names it, m_Watcher
 * reports changes in it and m_Files holds the rows, which derived models fill. A change of path or
 * content only emits tableDataChanged and leaves m_Files as it is, so whoever listens has to
 * reload. Drops are judged by dropTarget, which both canDropMimeData and dropMimeData call, so the
 * answer during a drag and the action at its end follow the same rules.
 */
#include "FileManager/OrvaneEditorAbstractFileModel.h"

#include "MMSFunc/mmsf_LibraryList.h"
#include "MMSFunc/mmsf_SceneList.h"
#include "OrvaneGUI/Common/LibraryItemCacheList.h"
#include "OrvaneGUI/Common/SceneItemCacheList.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QFileSystemWatcher>
#include <QFont>
#include <QPixmap>
#include <QStandardPaths>

#include "FileManager/OrvaneEditorFileManagerAbstractPage.h"
#include "FileManager/OrvaneEditorFileManagerMimeData.h"
#include "FileManager/OrvaneEditorVolumes.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "fsw/fsw.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

// One value for the whole process, shared by all models. It is returned by reference so that
// setMixerDataRoot can write it.
QString& fileModelDataRootOverride() {
    static QString root;
    return root;
}

QString fileModelDocumentsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

}  // namespace

// The model starts in the documents folder but without a watch or rows: setCurrentPath or
// startFileSystemWatch has to be called before outside changes are noticed.
OrvaneEditorAbstractFileModel::OrvaneEditorAbstractFileModel(QObject* parent)
    : QAbstractTableModel(parent),
      m_CurrentPath(fileModelDocumentsFolder()),
      m_IconProvider(new QFileIconProvider) {}

// The icon provider is no QObject and so has no parent to delete it. A live watcher is a child of
// the model and goes with it.
OrvaneEditorAbstractFileModel::~OrvaneEditorAbstractFileModel() { delete m_IconProvider; }

void OrvaneEditorAbstractFileModel::setMixerDataRoot(const QString& root) { fileModelDataRootOverride() = root; }

// A refused path leaves the current folder and its watch untouched. An accepted one restarts the
// watch and emits tableDataChanged, even when the path is the same as before.
bool OrvaneEditorAbstractFileModel::setCurrentPath(const QString& path) {
    // The empty path is the volume level, not a folder to look for.
    if (!m_CurrentPath.isEmpty() && !path.isEmpty() && !QFileInfo(path).isDir()) return false;
    // The empty path passes this test, because a path without a canonical form counts as outside
    // the data folder.
    if (isMixerDataPath(path)) return false;
    m_CurrentPath = path;
    startFileSystemWatch(true);
    return true;
}

bool OrvaneEditorAbstractFileModel::directoryUp() {
    if (m_CurrentPath.isEmpty()) return false;
    QDir dir(m_CurrentPath);
    // A root folder has no parent, so its rows are only read again. Going from there to the volume
    // level is not done here.
    if (dir.isRoot()) return reload();
    (void)setCurrentPath(QFileInfo(dir.absolutePath()).absolutePath());
    return true;
}

// Cuts components off the end until a usable folder is left. If only "/a" exists, "/a/b/c" becomes
// "/a" and the result is true; a path that is usable at once gives false, as does an empty one.
bool OrvaneEditorAbstractFileModel::searchUpValidDir(QString& path) {
    if (path.isEmpty()) return false;
    const QChar separator = QDir::separator();
    QStringList parts = QDir::toNativeSeparators(path).split(separator, Qt::KeepEmptyParts);
    bool dropped = false;
    while (!parts.isEmpty()) {
        QString candidate = parts.join(separator);
        // A single component needs its separator back: the "" left of "/a" becomes "/", and "C:"
        // becomes "C:\", the root of the drive rather than its working folder.
        if (parts.size() == 1) candidate += separator;
        if (QFileInfo(candidate).isDir() && !isMixerDataPath(candidate)) {
            path = candidate;
            return dropped;
        }
        parts.removeLast();
        dropped = true;
    }
    // Not even the root was usable, so the search ends in the documents folder, which is taken
    // without the same test.
    path = fileModelDocumentsFolder();
    return true;
}

bool OrvaneEditorAbstractFileModel::isPathInsideFolder(const QString& path, const QString& root) {
    // An empty root would hold every path.
    if (root.isEmpty()) return false;
    // The canonical form resolves links and "..", so a link that leads into the root is recognised
    // as inside. It is empty for a path that does not exist, which therefore counts as outside.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty()) return false;
    QString base = QFileInfo(root).canonicalFilePath();
    // A root that does not exist has no canonical form and is compared by its cleaned text
    // instead.
    if (base.isEmpty()) base = QDir::cleanPath(root);
    const QString inside = QDir::toNativeSeparators(canonical);
    base = QDir::toNativeSeparators(base);
    if (inside.compare(base, Qt::CaseInsensitive) == 0) return true;
    // A root such as "/" already ends in a separator; with a second one no path would match it.
    if (!base.endsWith(QDir::separator())) base += QDir::separator();
    return inside.startsWith(base, Qt::CaseInsensitive);
}

bool OrvaneEditorAbstractFileModel::isMixerDataPath(const QString& path) {
    // Looked up on each call, so a new override takes effect at once and an empty one returns to
    // the product's folder.
    QString root = fileModelDataRootOverride();
    if (root.isEmpty())
        root = QString::fromStdString(OrvaneProductInfo::getInstance()->dataPath(DATA_DIR_ROOT, false));
    return isPathInsideFolder(path, root);
}

bool OrvaneEditorAbstractFileModel::deleteFile(const QString& path, bool flag) {
    (void)flag;
    const QFileInfo info(path);
    // A listed link to a folder goes itself; its target stays whole.
    if (info.isDir() && !info.isSymLink()) return QDir(path).removeRecursively();
    return QFile::remove(path);
}

// Replaces any earlier watch, so it may be called repeatedly. The volume level has no folder to
// watch and gets no watcher, but listeners are still told if notify is set. The signal comes last,
// when the new watch already stands.
bool OrvaneEditorAbstractFileModel::startFileSystemWatch(bool notify) {
    stopFileSystemWatch();
    if (!m_CurrentPath.isEmpty()) {
        m_Watcher = new QFileSystemWatcher(this);
        m_Watcher->addPath(m_CurrentPath);
        connect(m_Watcher, &QFileSystemWatcher::directoryChanged, this,
                &OrvaneEditorAbstractFileModel::onDirectoryUpdated);
    }
    if (notify) emit tableDataChanged();
    return true;
}

bool OrvaneEditorAbstractFileModel::stopFileSystemWatch() {
    if (m_Watcher) {
        disconnect(m_Watcher, nullptr, this, nullptr);
        delete m_Watcher;
        // Cleared so that a second stop, or a start after a stop, does not touch the deleted
        // watcher.
        m_Watcher = nullptr;
    }
    return true;
}

void OrvaneEditorAbstractFileModel::onDirectoryUpdated(const QString& path) {
    (void)path;
    emit tableDataChanged();
}

// Checks the name, renames on disk with the watch paused, then updates the row in place. Each
// refusal happens before the watch is stopped, so an early return leaves it running.
bool OrvaneEditorAbstractFileModel::rename(int row, const QString& newName, const QStringList& suffixes) {
    if (row < 0 || row >= m_Files.size()) return false;
    // The typed name stays in the row's folder: no separators, no "..", and
    // the join goes through the shared guard.
    if (newName.contains('/') || newName.contains('\\') || newName == "." || newName == "..") {
        K_LOG("[E] OrvaneEditorAbstractFileModel::rename - Refused name \"%s\".\n", qPrintable(newName));
        return false;
    }
    const QFileInfo oldInfo = m_Files.at(row).info;
    const QString folder = oldInfo.absolutePath();
    char joined[4096];
    if (fsw_joinPath(joined, sizeof(joined), QFile::encodeName(folder).constData(),
                     QFile::encodeName(newName).constData()) != 0)
        return false;
    const QString target = QFile::decodeName(joined);
    // exists() follows links and is false for a link whose target is gone, so the link itself is
    // tested too. Otherwise such a name would look free.
    if (isMixerDataPath(target) || QFileInfo(target).exists() || QFileInfo(target).isSymLink()) return false;
    // Without the pause, the model's own rename would come back through onDirectoryUpdated as an
    // outside change. The watch is started again below whether or not the rename worked.
    stopFileSystemWatch();
    const bool renamed = QDir(folder).rename(oldInfo.fileName(), newName);
    bool notify = false;
    if (renamed) {
        m_Files[row].info = QFileInfo(target);
        const QFileInfo& info = m_Files.at(row).info;
        // A file renamed from "x.abc" to "x.txt" with only "abc" in suffixes no longer belongs in
        // the list, so listeners are told. The suffix is lowered before the comparison, so the
        // entries of suffixes must be in lower case. A renamed folder does not notify.
        if (info.isFile() && !suffixes.contains(info.suffix().toLower())) notify = true;
    }
    startFileSystemWatch(notify);
    return renamed;
}

int OrvaneEditorAbstractFileModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_Files.size();
}

int OrvaneEditorAbstractFileModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_ColumnTitles.size();
}

QVariant OrvaneEditorAbstractFileModel::data(const QModelIndex& index, int role) const {
    (void)index;
    (void)role;
    return QVariant();
}

bool OrvaneEditorAbstractFileModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    return QAbstractItemModel::setData(index, value, role);
}

QVariant OrvaneEditorAbstractFileModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_ColumnTitles.size()) return QVariant();
    if (role == Qt::DisplayRole) return m_ColumnTitles.at(section);
    // m_ProtectColumn is -1 until a derived model sets it, and no valid section equals that, so no
    // header shows the lock by default.
    if (role == Qt::BackgroundRole && section == m_ProtectColumn)
        return QPixmap(":/Service/Scene/scn_title_lock");
    return QVariant();
}

Qt::ItemFlags OrvaneEditorAbstractFileModel::flags(const QModelIndex& index) const {
    return QAbstractTableModel::flags(index);
}

QMimeData* OrvaneEditorAbstractFileModel::mimeData(const QModelIndexList& indexes) const {
    QList<OrvaneEditorFileManagerMimeData::DRAG_FILEINFO> entries;
    for (const QModelIndex& index : indexes) {
        // A selected row can arrive as one index per column. Counting only the drag column enters
        // each row once, and with the default of -1 nothing can be dragged.
        if (!index.isValid() || index.column() != m_DragColumn) continue;
        OrvaneEditorFileManagerMimeData::DRAG_FILEINFO entry;
        entry.filePath = index.data(ROLE_FILE_PATH).toString();
        entry.fileName = QFileInfo(entry.filePath).fileName();
        entry.isProtected = false;
        entries.append(entry);
    }
    // Without entries there is no drag. Otherwise the caller takes over the new object.
    if (entries.isEmpty()) return nullptr;
    auto* mime = new OrvaneEditorFileManagerMimeData;
    mime->addFileList(OrvaneEditorFileManagerMimeData::DRAG_FILE_PC, entries);
    return mime;
}

// Decides what a drop does and where it goes: into the folder of the row it hits, otherwise into
// the current folder. Files from the computer may be copied anywhere, but move and link actions
// move them only onto a folder row. From a console bank a move action moves and a link action
// copies. Data of another type is refused before folder is set.
OrvaneEditorAbstractFileModel::DropOperation OrvaneEditorAbstractFileModel::dropTarget(const QMimeData* data,
                                                                                       Qt::DropAction action,
                                                                                       int row,
                                                                                       QString& folder) const {
    const auto* mime = qobject_cast<const OrvaneEditorFileManagerMimeData*>(data);
    if (!mime) return DROP_REFUSED;
    folder = m_CurrentPath;
    bool onFolder = false;
    if (row >= 0 && row < m_Files.size() && m_Files.at(row).info.isDir()) {
        folder = m_Files.at(row).info.absoluteFilePath();
        onFolder = true;
    }
    const bool fromComputer = mime->fileKind == OrvaneEditorFileManagerMimeData::DRAG_FILE_PC;
    switch (action) {
    case Qt::CopyAction:
        return DROP_COPY;
    case Qt::MoveAction:
        if (!fromComputer) return DROP_MOVE;
        return onFolder ? DROP_MOVE : DROP_REFUSED;
    case Qt::LinkAction:
        if (!fromComputer) return DROP_COPY;
        return onFolder ? DROP_MOVE : DROP_REFUSED;
    default:
        return DROP_REFUSED;
    }
}

bool OrvaneEditorAbstractFileModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int row,
                                                    int column, const QModelIndex& parent) const {
    (void)column;
    (void)parent;
    QString folder;
    const DropOperation operation = dropTarget(data, action, row, folder);
    if (operation == DROP_REFUSED) return false;
    // The static cast holds because dropTarget refuses data of any other type.
    const auto* mime = static_cast<const OrvaneEditorFileManagerMimeData*>(data);
    const QString folderPath = QFileInfo(folder).absoluteFilePath();
    bool anyExists = false;
    for (const auto& entry : mime->fileList) {
        // One protected entry refuses the whole move; a copy leaves its source alone and is not
        // held back.
        if (operation == DROP_MOVE && entry.isProtected) return false;
        if (entry.filePath.isEmpty()) continue;
        const QFileInfo info(entry.filePath);
        const bool exists = info.exists();
        anyExists = anyExists || exists;
        // A folder from the computer cannot be dropped onto itself. One such entry refuses the
        // whole drag.
        if (mime->fileKind == OrvaneEditorFileManagerMimeData::DRAG_FILE_PC && exists &&
            info.absoluteFilePath() == folderPath)
            return false;
    }
    // One existing source is enough; entries that are gone do not block the others.
    return anyExists;
}

// Copies each entry and, for a move, deletes its source afterwards. An entry that fails to copy is
// skipped and the rest go on, so true means that the drop was handled, not that every file
// arrived. The paths that did arrive go out with droppedFile.
bool OrvaneEditorAbstractFileModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row,
                                                 int column, const QModelIndex& parent) {
    (void)column;
    (void)parent;
    QString folder;
    const DropOperation operation = dropTarget(data, action, row, folder);
    if (operation == DROP_REFUSED) return false;
    const auto* mime = static_cast<const OrvaneEditorFileManagerMimeData*>(data);
    const QDir target(folder);
    QStringList dropped;
    for (const auto& entry : mime->fileList) {
        if (entry.filePath.isEmpty()) continue;
        const QFileInfo source(entry.filePath);
        const QString sourcePath = source.absoluteFilePath();
        QString name;
        bool copied = false;
        if (source.isDir() && !source.isSymLink()) {
            // A folder that would be moved to where it already lies ends the drop here, before its
            // copy and delete.
            if (operation == DROP_MOVE && target.absoluteFilePath(entry.fileName) == sourcePath) return false;
            name = source.fileName();
            OrvaneEditorFileManagerAbstractPage::correctFileName(folder, name);
            copied = OrvaneEditorFileManagerAbstractPage::copyRecursively(sourcePath, target.absoluteFilePath(name));
        } else {
            name = entry.fileName;
            OrvaneEditorFileManagerAbstractPage::correctFileName(folder, name);
            // A link arrives as a link, never as a copy of its target.
            copied = source.isSymLink()
                         ? OrvaneEditorFileManagerAbstractPage::copyRecursively(sourcePath, target.absoluteFilePath(name))
                         : QFile::copy(sourcePath, target.absoluteFilePath(name));
        }
        if (!copied) continue;
        // Reached only after a successful copy, so a failed move keeps its source.
        if (operation == DROP_MOVE) deleteFile(sourcePath, false);
        dropped.append(target.absoluteFilePath(name));
    }
    // A move out of a console bank took files from under the bank's list: the
    // list is refreshed, as a cut and paste does.
    if (operation == DROP_MOVE) refreshBankLists(mime->fileKind);
    emit droppedFile(dropped);
    return true;
}

// The drag data tells the kind but not the bank, so both banks are refreshed. A bank without a
// list is passed over, and files from the computer match neither kind.
void OrvaneEditorAbstractFileModel::refreshBankLists(uint32_t kind) {
    if (kind == OrvaneEditorFileManagerMimeData::DRAG_FILE_LIBRARY) {
        for (LibraryItemCacheList::Bank bank : {LibraryItemCacheList::BANK_A, LibraryItemCacheList::BANK_B})
            if (MMSFUNC::ILibraryList* list = LibraryItemCacheList::libraryList(bank)) (void)list->refresh();
    } else if (kind == OrvaneEditorFileManagerMimeData::DRAG_FILE_SCENE) {
        for (SceneItemCacheList::Bank bank : {SceneItemCacheList::BANK_A, SceneItemCacheList::BANK_B})
            if (MMSFUNC::ISceneList* list = SceneItemCacheList::sceneList(bank)) (void)list->refresh();
    }
}

bool OrvaneEditorAbstractFileModel::toggleProtected(const QModelIndex& index) {
    (void)index;
    return false;
}

// An empty path stands for the volume level. The reading itself is left to the derived model's
// updateFileInfo; the one here changes nothing.
bool OrvaneEditorAbstractFileModel::reload() { return updateFileInfo(m_CurrentPath.isEmpty()); }

bool OrvaneEditorAbstractFileModel::updateFileInfo(bool volumeLevel) {
    (void)volumeLevel;
    return true;
}

QFileInfoList OrvaneEditorAbstractFileModel::listEntries(bool volumeLevel) const {
    const QString volumes = OrvaneEditorVolumes::volumesRoot(false);
    // The volumes folder counts as the volume level even when it was reached as an ordinary path,
    // so its links are listed there as well.
    if (!volumeLevel && (volumes.isEmpty() || m_CurrentPath != volumes)) {
        QDir dir(m_CurrentPath);
        // AllDirs exempts folders from the name filters; without it only folders matching a file
        // pattern could be entered. The order is left as the file system gives it.
        return dir.entryInfoList(m_NameFilters, QDir::Files | QDir::AllDirs | QDir::NoSymLinks | QDir::NoDotAndDotDot,
                                 QDir::NoSort);
    }
    // The start-up volume is a link there.
    const QString relinked = OrvaneEditorVolumes::volumesRoot(true);
    // An empty path would make QDir list the program's working folder.
    if (relinked.isEmpty()) return QFileInfoList();
    return QDir(relinked).entryInfoList(QDir::Files | QDir::AllDirs | QDir::NoDotAndDotDot, QDir::NoSort);
}

bool OrvaneEditorAbstractFileModel::isProtected(const QModelIndex& index) const {
    (void)index;
    return false;
}

// Built once, on the first call, which needs the QApplication to exist. A later change of the
// application font is not followed.
const QFontMetrics& OrvaneEditorAbstractFileModel::defaultFontMetrics() {
    static const QFont font = [] {
        QFont f = QApplication::font();
        f.setPointSize(10);
        return f;
    }();
    static const QFontMetrics metrics(font);
    return metrics;
}

int OrvaneEditorAbstractFileModel::rowHeight() const { return defaultFontMetrics().height(); }

}  // namespace ORVANE
