/*
 * Presents one of two console scene models, held in m_Banks, through a sort and filter proxy, and
 * writes dropped or pasted scene files into consecutive rows of the shown one. The shown bank is
 * not stored apart: bankModel() reads it back from sourceModel(), so changeBank() redirects the
 * calls that act on files at once. Rows arrive as proxy rows and are mapped to source rows before
 * the model sees them. For a drop, dropMimeData() filters the entries, copyFiles() writes them and
 * droppedScene carries the rows written.
 */
#include "FileManager/OrvaneEditorSortFilterModelMixerScene.h"

#include <new>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "FileManager/OrvaneEditorAbstractFileModel.h"
#include "FileManager/OrvaneEditorFileManagerMimeData.h"
#include "FileManager/OrvaneEditorMixerModelScene.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

constexpr kerr_t kSceneProxyFail = (kerr_t)0x80000000;
constexpr int kSceneProtectColumn = 3;

// The path must name an existing file, so a folder called x.rv8s fails; the suffix is compared in
// lower case, so show.RV8S passes.
bool isSceneFilePath(const QString& path) {
    const QFileInfo file(path);
    return file.isFile() && file.suffix().toLower() == QLatin1String("rv8s");
}

}  // namespace

OrvaneEditorSortFilterModelMixerScene::OrvaneEditorSortFilterModelMixerScene(QObject* parent)
    : OrvaneEditorSortFilterModel(parent) {
    // The dropped rows travel to the page, queued as well.
    (void)qRegisterMetaType<QList<uint32_t>>("QList<uint32_t>");
    const SceneItemCacheList::Bank banks[2] = {SceneItemCacheList::BANK_A, SceneItemCacheList::BANK_B};
    for (int i = 0; i < 2; ++i) {
        // The banks become children of parent, not of this proxy, so without a parent the
        // destructor has to delete them. A failed allocation leaves a null slot, which
        // changeBank() refuses.
        m_Banks[i] = new (std::nothrow) OrvaneEditorMixerModelScene(banks[i], parent);
        if (m_Banks[i] == nullptr) continue;
        // Both banks stay connected, so the hidden one reaches the base slots too and changeBank()
        // has nothing to reconnect.
        connect(m_Banks[i], &OrvaneEditorAbstractMixerModel::changeMarking, this,
                &OrvaneEditorSortFilterModel::onChangeMarking);
        connect(m_Banks[i], &OrvaneEditorAbstractMixerModel::tableDataChanged, this,
                &OrvaneEditorSortFilterModel::onTableDataChanged);
    }
    if (m_Banks[0] != nullptr) setSourceModel(m_Banks[0]);
    setFilterKeyColumns({2, 4});
}

OrvaneEditorSortFilterModelMixerScene::~OrvaneEditorSortFilterModelMixerScene() {
    for (OrvaneEditorMixerModelScene* bank : m_Banks)
        if (bank != nullptr && bank->parent() == nullptr) delete bank;
}

OrvaneEditorMixerModelScene* OrvaneEditorSortFilterModelMixerScene::bankModel() const {
    return qobject_cast<OrvaneEditorMixerModelScene*>(sourceModel());
}

// An unknown bank or a null slot leaves the shown bank as it is. The result of the reload is
// dropped, so 0 means that the bank was switched, not that its list was read.
kerr_t OrvaneEditorSortFilterModelMixerScene::changeBank(SceneItemCacheList::Bank bank) {
    if (bank != SceneItemCacheList::BANK_A && bank != SceneItemCacheList::BANK_B) return kSceneProxyFail;
    OrvaneEditorMixerModelScene* model = m_Banks[bank == SceneItemCacheList::BANK_A ? 0 : 1];
    if (model == nullptr) return kSceneProxyFail;
    setSourceModel(model);
    (void)model->reload();
    return 0;
}

kerr_t OrvaneEditorSortFilterModelMixerScene::toggleProtected(const QModelIndex& index) {
    OrvaneEditorMixerModelScene* model = bankModel();
    return model != nullptr ? model->toggleProtected(mapToSource(index)) : kSceneProxyFail;
}

kerr_t OrvaneEditorSortFilterModelMixerScene::removeFile(const QModelIndex& index) {
    OrvaneEditorMixerModelScene* model = bankModel();
    if (model == nullptr) return kSceneProxyFail;
    return model->removeFile(mapToSource(index).row()) != 0 ? kSceneProxyFail : 0;
}

// One free position is enough, as copyFiles() passes over protected ones. The range is cut at the
// last row: with 120 rows, row 118 and n 5, only rows 118 and 119 are looked at. A row past the
// end looks at none and gives false.
bool OrvaneEditorSortFilterModelMixerScene::isEanbleInsertFiles(int row, int n) const {
    OrvaneEditorMixerModelScene* model = bankModel();
    if (model == nullptr || row < 0 || n < 1) return false;
    const int end = qMin(row + n, rowCount());
    for (int r = row; r < end; ++r)
        if (!model->isProtected(mapToSource(index(r, kSceneProtectColumn)))) return true;
    return false;
}

QString OrvaneEditorSortFilterModelMixerScene::currentPath() const {
    OrvaneEditorMixerModelScene* model = bankModel();
    return model != nullptr ? model->currentPath() : QString();
}

kerr_t OrvaneEditorSortFilterModelMixerScene::reload() {
    OrvaneEditorMixerModelScene* model = bankModel();
    if (model == nullptr) return kSceneProxyFail;
    (void)model->reload();
    return 0;
}

// Works in two passes: the first sets aside the entries that come from the shown bank, the second
// writes. In a single pass, dropping scenes 0 and 1 of the bank onto row 1 would overwrite scene 1
// before it could be read for row 2. Entries past the last row are ignored, and a position that is
// skipped or fails is just missing from rows while the call still returns 0.
kerr_t OrvaneEditorSortFilterModelMixerScene::copyFiles(int row,
                                                        const QList<OrvaneEditorFileClipboard::CLIP_FILEINFO>& entries,
                                                        bool move, QList<unsigned int>& rows) {
    OrvaneEditorMixerModelScene* model = bankModel();
    if (model == nullptr || row < 0) return kSceneProxyFail;
    const int end = qMin(row + entries.size(), rowCount());
    // A private folder per drop, one name per entry: a shared fixed folder
    // would hand a stale or planted file to the bank, and two scenes of one
    // name would both write the first.
    QTemporaryDir temp(QDir::temp().filePath(QStringLiteral("rv8-scene-drop-XXXXXX")));
    if (!temp.isValid()) {
        K_LOG("[E] OrvaneEditorSortFilterModelMixerScene::copyFiles - no temporary folder\n");
        return kSceneProxyFail;
    }
    struct Copy {
        QString path;  // empty: the entry clears its position
        bool failed;
    };
    QList<Copy> copies;
    // Canonical, like each source folder below, so that a path through a link or with dot segments
    // still matches the bank.
    const QString bankFolder = QFileInfo(model->currentPath()).canonicalFilePath();
    for (int i = 0; row + i < end; ++i) {
        const QString source = entries.at(i).filePath;
        Copy copy{source, false};
        // Only a file of the bank itself may go before it is written (a
        // position written earlier in this drop replaces it): the others are
        // written from where they are.
        const bool inBank = !source.isEmpty() && QFileInfo(QFileInfo(source).absolutePath()).canonicalFilePath() == bankFolder;
        if (inBank) {
            copy.path = temp.filePath(QStringLiteral("%1.rv8s").arg(i));
            // A copy that fails leaves its position alone.
            copy.failed = !QFile::copy(source, copy.path);
            if (copy.failed)
                K_LOG("[W] OrvaneEditorSortFilterModelMixerScene::copyFiles - cannot copy %s\n", qUtf8Printable(source));
        }
        copies.append(copy);
    }
    for (int i = 0; row + i < end; ++i) {
        const int position = row + i;
        const QModelIndex shown = mapToSource(index(position, kSceneProtectColumn));
        // A skipped position uses up its entry, since entry i belongs to row + i: with row 5 and
        // position 6 protected, the second entry is not written and the third still goes to 7.
        if (!shown.isValid() || model->isProtected(shown) || copies.at(i).failed) continue;
        if (copies.at(i).path.isEmpty()) {
            if (model->removeFile(shown.row()) == 0) rows.append((unsigned int)position);
            continue;
        }
        if (model->copyFile(shown.row(), copies.at(i).path) != 0) continue;
        // The source goes only after its copy has reached the bank. copies.at(i).path may be the
        // temporary file, so the entry's own path is deleted.
        if (move) (void)OrvaneEditorAbstractFileModel::deleteFile(entries.at(i).filePath, false);
        rows.append((unsigned int)position);
    }
    (void)model->refreshList();
    return 0;
}

bool OrvaneEditorSortFilterModelMixerScene::canDropMimeData(const QMimeData* data, Qt::DropAction action, int row,
                                                            int column, const QModelIndex& parent) const {
    (void)column;
    (void)parent;
    const auto* mime = qobject_cast<const OrvaneEditorFileManagerMimeData*>(data);
    if (mime == nullptr) return false;
    if (mime->fileKind != OrvaneEditorFileManagerMimeData::DRAG_FILE_PC &&
        mime->fileKind != OrvaneEditorFileManagerMimeData::DRAG_FILE_SCENE)
        return false;
    if (mime->fileList.isEmpty() || !isEanbleInsertFiles(row, mime->fileList.size())) return false;
    for (const auto& entry : mime->fileList) {
        if (entry.filePath.isEmpty()) continue;
        if (!isSceneFilePath(entry.filePath)) return false;
        // A move deletes its sources, so one protected entry refuses the whole drop; the same
        // entries may still be copied.
        if (action == Qt::MoveAction && entry.isProtected) return false;
    }
    return true;
}

bool OrvaneEditorSortFilterModelMixerScene::dropMimeData(const QMimeData* data, Qt::DropAction action, int row,
                                                         int column, const QModelIndex& parent) {
    (void)column;
    (void)parent;
    const auto* mime = qobject_cast<const OrvaneEditorFileManagerMimeData*>(data);
    if (mime == nullptr || bankModel() == nullptr) return false;
    QList<OrvaneEditorFileClipboard::CLIP_FILEINFO> list;
    for (const auto& entry : mime->fileList) {
        // An empty path is kept because it clears a position. An entry that is no scene file is
        // left out, and the later ones move up by one row.
        if (entry.filePath.isEmpty())
            list.append({QString(), QString()});
        else if (isSceneFilePath(entry.filePath))
            list.append({entry.filePath, QString()});
    }
    QList<unsigned int> rows;
    (void)copyFiles(row, list, action == Qt::MoveAction, rows);
    QList<uint32_t> dropped;
    for (unsigned int r : rows) dropped.append(r);
    // Sent even when nothing was written; the list is then empty.
    emit droppedScene(dropped);
    return true;
}

}  // namespace ORVANE
