#include "FileManager/OrvaneEditorSortFilterModelMixerLib.h"

#include <new>

#include <QDir>
#include <QFileInfo>

#include "FileCache/FileAccessor.h"
#include "FileManager/OrvaneEditorAbstractFileModel.h"
#include "FileManager/OrvaneEditorFileManagerAbstractPage.h"
#include "FileManager/OrvaneEditorFileManagerMimeData.h"
#include "FileManager/OrvaneEditorMixerModelLibrary.h"
#include "fsw/file_uuid.h"

namespace ORVANE {

namespace {

constexpr kerr_t kLibProxyFail = (kerr_t)0x80000000;

bool isLibraryFilePath(const QString& path) {
    const QFileInfo file(path);
    return file.isFile() && file.suffix().toLower() == QLatin1String("rv8p");
}

// 32 upper-case hexadecimal digits of a new identifier and ".rv8p"; empty
// when no valid name comes of it.
QString newLibraryFileName() {
    static const char digits[] = "0123456789ABCDEF";
    unsigned char id[16] = {0};
    if (KLIB_FAILED(file_getUuid(id, (int)sizeof id))) return QString();
    std::string name;
    for (unsigned char b : id) {
        name += digits[b >> 4];
        name += digits[b & 0x0f];
    }
    name += ".rv8p";
    return FILECACHE::FileAccessor::isFileNameValid(name.c_str()) ? QString::fromStdString(name) : QString();
}

}  // namespace

OrvaneEditorSortFilterModelMixerLib::OrvaneEditorSortFilterModelMixerLib(QObject* parent)
    : OrvaneEditorSortFilterModel(parent) {
    const LibraryItemCacheList::Bank banks[2] = {LibraryItemCacheList::BANK_A, LibraryItemCacheList::BANK_B};
    for (int i = 0; i < 2; ++i) {
        m_Banks[i] = new (std::nothrow) OrvaneEditorMixerModelLibrary(banks[i], parent);
        if (m_Banks[i] == nullptr) continue;
        connect(m_Banks[i], &OrvaneEditorAbstractMixerModel::changeMarking, this,
                &OrvaneEditorSortFilterModel::onChangeMarking);
        connect(m_Banks[i], &OrvaneEditorAbstractMixerModel::tableDataChanged, this,
                &OrvaneEditorSortFilterModel::onTableDataChanged);
    }
    if (m_Banks[0] != nullptr) setSourceModel(m_Banks[0]);
    setFilterKeyColumns({1, 7, 3});
}

OrvaneEditorSortFilterModelMixerLib::~OrvaneEditorSortFilterModelMixerLib() {
    // Without a parent the bank models are the proxy's own.
    for (OrvaneEditorMixerModelLibrary* bank : m_Banks)
        if (bank != nullptr && bank->parent() == nullptr) delete bank;
}

OrvaneEditorMixerModelLibrary* OrvaneEditorSortFilterModelMixerLib::bankModel() const {
    return qobject_cast<OrvaneEditorMixerModelLibrary*>(sourceModel());
}

kerr_t OrvaneEditorSortFilterModelMixerLib::changeBank(LibraryItemCacheList::Bank bank) {
    if (bank != LibraryItemCacheList::BANK_A && bank != LibraryItemCacheList::BANK_B) return kLibProxyFail;
    OrvaneEditorMixerModelLibrary* model = m_Banks[bank == LibraryItemCacheList::BANK_A ? 0 : 1];
    if (model == nullptr) return kLibProxyFail;
    setSourceModel(model);
    (void)model->refreshList();
    (void)model->reload();
    return 0;
}

kerr_t OrvaneEditorSortFilterModelMixerLib::toggleProtected(const QModelIndex& index) {
    OrvaneEditorMixerModelLibrary* model = bankModel();
    return model != nullptr ? model->toggleProtected(mapToSource(index)) : kLibProxyFail;
}

kerr_t OrvaneEditorSortFilterModelMixerLib::removeFile(const QModelIndex& index) {
    OrvaneEditorMixerModelLibrary* model = bankModel();
    if (model == nullptr) return kLibProxyFail;
    (void)model->removeFile(mapToSource(index).row());
    return 0;
}

bool OrvaneEditorSortFilterModelMixerLib::isEanbleAddFiles(int n) const {
    OrvaneEditorMixerModelLibrary* model = bankModel();
    return model != nullptr && model->isEanbleAddFiles(n);
}

QString OrvaneEditorSortFilterModelMixerLib::currentPath() const {
    OrvaneEditorMixerModelLibrary* model = bankModel();
    return model != nullptr ? model->currentPath() : QString();
}

kerr_t OrvaneEditorSortFilterModelMixerLib::reload() {
    OrvaneEditorMixerModelLibrary* model = bankModel();
    if (model == nullptr) return kLibProxyFail;
    const int before = model->rowCount();
    (void)model->reload();
    if (model->rowCount() != before) invalidate();
    return 0;
}

kerr_t OrvaneEditorSortFilterModelMixerLib::copyFiles(const QList<OrvaneEditorFileClipboard::CLIP_FILEINFO>& entries,
                                                      OrvaneEditorFileClipboard::CLIP_MODE mode, QStringList& names) {
    OrvaneEditorMixerModelLibrary* model = bankModel();
    if (model == nullptr) return kLibProxyFail;
    const QString bankFolder = QFileInfo(model->currentPath()).absoluteFilePath();
    const bool cut = mode == OrvaneEditorFileClipboard::CLIP_CUT;
    for (const auto& entry : entries) {
        if (!isLibraryFilePath(entry.filePath)) return kLibProxyFail;
        const QFileInfo source(entry.filePath);
        if (cut && source.absolutePath() == bankFolder) continue;
        QString name = newLibraryFileName();
        // An empty name would make a hidden file of the bank.
        if (name.isEmpty()) continue;
        (void)OrvaneEditorFileManagerAbstractPage::correctFileName(bankFolder, name);
        const QString target = QDir(bankFolder).absoluteFilePath(name);
        if (model->copyFile(source.absoluteFilePath(), target) != 0) continue;
        names.append(target);
        if (cut) (void)OrvaneEditorAbstractFileModel::deleteFile(source.absoluteFilePath(), false);
    }
    (void)model->refreshList();
    return 0;
}

bool OrvaneEditorSortFilterModelMixerLib::canDropMimeData(const QMimeData* data, Qt::DropAction action, int row,
                                                          int column, const QModelIndex& parent) const {
    (void)row;
    (void)column;
    (void)parent;
    const auto* mime = qobject_cast<const OrvaneEditorFileManagerMimeData*>(data);
    if (mime == nullptr || mime->fileList.isEmpty()) return false;
    bool move = false;
    if (mime->fileKind == OrvaneEditorFileManagerMimeData::DRAG_FILE_LIBRARY) {
        if (action != Qt::CopyAction) return false;
    } else if (mime->fileKind == OrvaneEditorFileManagerMimeData::DRAG_FILE_PC) {
        if (action != Qt::CopyAction && action != Qt::MoveAction && action != Qt::LinkAction) return false;
        move = action == Qt::MoveAction;
    } else {
        return false;
    }
    for (const auto& entry : mime->fileList) {
        if (!isLibraryFilePath(entry.filePath)) return false;
        if (move && entry.isProtected) return false;
    }
    return isEanbleAddFiles(mime->fileList.size());
}

bool OrvaneEditorSortFilterModelMixerLib::dropMimeData(const QMimeData* data, Qt::DropAction action, int row,
                                                       int column, const QModelIndex& parent) {
    (void)row;
    (void)column;
    (void)parent;
    const auto* mime = qobject_cast<const OrvaneEditorFileManagerMimeData*>(data);
    OrvaneEditorMixerModelLibrary* model = bankModel();
    if (mime == nullptr || model == nullptr) return false;
    QStringList names;
    if (model->copyFiles(mime->fileList, action == Qt::MoveAction, names) != 0) return false;
    emit droppedFile(names);
    return true;
}

}  // namespace ORVANE
