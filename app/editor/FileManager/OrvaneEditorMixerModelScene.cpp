#include "FileManager/OrvaneEditorMixerModelScene.h"

#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "FileCache/FileAccessor.h"
#include "FileManager/OrvaneEditorFileInfoCache_p.h"
#include "FileManager/OrvaneEditorFileManagerMimeData.h"
#include "MMSFunc/mmsf_SceneList.h"
#include "OrvaneEditorDragDrop.h"
#include "fsw/file_uuid.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

constexpr kerr_t kMixerSceneFail = (kerr_t)0x80000000;
constexpr unsigned int kSceneListField = 10;

enum SceneBankColumn : int {
    SCN_COLUMN_CHECK = 0,
    SCN_COLUMN_NUMBER = 1,
    SCN_COLUMN_TITLE = 2,
    SCN_COLUMN_PROTECT = 3,
    SCN_COLUMN_COMMENT = 4,
    SCN_COLUMN_DATE = 5,
};

QString sceneText(const KVariant& value) {
    const char* text = value.toString();
    return QString::fromUtf8(text != nullptr ? text : "");
}

const char* sceneUtf8(const KVariant& value) {
    const char* text = value.toString();
    return text != nullptr ? text : "";
}

QString sceneFilePath(MMSFUNC::ISceneList& list, const MMSFUNC::ListItemHandle& handle) {
    const QString folder = QString::fromStdString(list.currentDir());
    const QString name = handle.isValid() ? QString::fromStdString(list.fileName(handle)) : QString();
    return name.isEmpty() ? folder : QDir(folder).filePath(name);
}

bool sameSceneFile(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
    if (!ca.isEmpty() && !cb.isEmpty()) return ca == cb;
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

}  // namespace

SceneItemCacheListForManager::SceneItemCacheListForManager(unsigned int count)
    : SceneItemCacheList(count, DATE_MMDDYYYY, TIME_24HOUR),
      m_FileNameAddress(&m_Fields, kSceneListField, nullptr, "Bank/Info/FileName") {}

SceneItemCacheListForManager::~SceneItemCacheListForManager() = default;

kerr_t SceneItemCacheListForManager::reload(Bank bank) {
    setBank(bank);
    MMSFUNC::ListItemHandle added;
    (void)SceneItemCacheList::reload(added, nullptr);
    for (SceneItemCache& row : *this) row.selected = false;
    return 0;
}

SceneItemCache SceneItemCacheListForManager::searchSceneItemByNumber(const QString& letter, unsigned int n) const {
    const QString number = QStringLiteral("%1%2").arg(letter).arg(n, 2, 10, QLatin1Char('0'));
    for (const SceneItemCache& row : *this)
        if (sceneText(row.number) == number) return row;
    return SceneItemCache(nullptr);
}

bool SceneItemCacheListForManager::isSameFileNameExistWithExt(const QString& name) const {
    MMSFUNC::ISceneList* list = sceneList(bank());
    if (name.isEmpty() || list == nullptr) return false;
    const std::string wanted = name.toStdString();
    for (const SceneItemCache& row : *this)
        if (row.handle.isValid() && list->fileName(row.handle) == wanted) return true;
    return false;
}

kerr_t SceneItemCacheListForManager::correctFileNameSub(QString& base) {
    if (base.isEmpty()) return kMixerSceneFail;
    if (base.size() > 1 && base.endsWith(QLatin1Char(')'))) {
        const int open = base.lastIndexOf(QStringLiteral(" ("), base.size() - 2);
        if (open >= 0) {
            const QString digits = base.mid(open + 2, base.size() - open - 3);
            bool allDigits = true;
            for (const QChar c : digits) allDigits = allDigits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
            bool ok = digits.isEmpty();
            const qulonglong number = digits.isEmpty() ? 0 : digits.toULongLong(&ok);
            // A number too large to count on gets a counter of its own.
            if (allDigits && ok && number < 0xFFFFFFFFull) {
                base = base.left(open + 2) + QString::number(number + 1) + QLatin1Char(')');
                return 0;
            }
        }
    }
    base += QStringLiteral(" (2)");
    return 0;
}

kerr_t SceneItemCacheListForManager::correctFileName(QString& name) {
    if (name.isEmpty()) return kMixerSceneFail;
    while (isSameFileNameExistWithExt(name)) {
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        QString base = dot > 0 ? name.left(dot) : name;
        const QString extension = dot > 0 ? name.mid(dot) : QString();
        if (KLIB_FAILED(correctFileNameSub(base))) return kMixerSceneFail;
        name = base + extension;
    }
    return 0;
}

kerr_t SceneItemCacheListForManager::makeSceneFileName(QString& name) {
    static const char digits[] = "0123456789ABCDEF";
    name.clear();
    unsigned char id[16] = {0};
    if (KLIB_FAILED(file_getUuid(id, (int)sizeof id))) return kMixerSceneFail;
    std::string text;
    for (unsigned char b : id) {
        text += digits[b >> 4];
        text += digits[b & 0x0f];
    }
    text += ".rv8s";
    if (!FILECACHE::FileAccessor::isFileNameValid(text.c_str())) return kMixerSceneFail;
    name = QString::fromStdString(text);
    return correctFileName(name);
}

kerr_t SceneItemCacheListForManager::copyFromFile(unsigned int n, const QString& path) {
    const QString letter = bank() == BANK_A ? QStringLiteral("A") : QStringLiteral("B");
    const SceneItemCache position = searchSceneItemByNumber(letter, n);
    MMSFUNC::ISceneList* list = sceneList(bank());
    if (list == nullptr || position.state == SceneItemCache::SCENE_PROTECTED) return kMixerSceneFail;
    const bool held = position.state == SceneItemCache::SCENE_STORED && position.handle.isValid();
    const QString oldPath = held ? sceneFilePath(*list, position.handle) : QString();
    if (held && sameSceneFile(oldPath, path)) return kMixerSceneFail;
    QString name;
    if (KLIB_FAILED(makeSceneFileName(name))) return kMixerSceneFail;
    const QString target = QDir(QString::fromStdString(list->currentDir())).filePath(name);
    if (!QFile::copy(path, target)) {
        K_LOG("[W] SceneItemCacheListForManager::copyFromFile - cannot copy %s\n", qUtf8Printable(path));
        return kMixerSceneFail;
    }
    // The old scene goes only once the bank names the new file: a refused
    // name write would otherwise lose it.
    const QByteArray utf8 = name.toUtf8();
    kerr_t written = m_FileNameAddress.setCh(0, (unsigned int)bank());
    if (KLIB_SUCCEEDED(written)) written = m_FileNameAddress.setCh(1, n);
    if (KLIB_SUCCEEDED(written)) written = m_FileNameAddress.setValue(KVariant(utf8.constData(), 1023), 0, 1, 0, 0, 0);
    if (KLIB_FAILED(written)) {
        K_LOG("[W] SceneItemCacheListForManager::copyFromFile - scene %u not renamed (%08x)\n", n, (unsigned)written);
        (void)QFile::remove(target);
        return kMixerSceneFail;
    }
    // Only the old file: removing the scene through the list would clear the
    // name entry, which now names the new file.
    if (held && !QFile::remove(oldPath))
        K_LOG("[W] SceneItemCacheListForManager::copyFromFile - cannot remove %s\n", qUtf8Printable(oldPath));
    return 0;
}

OrvaneEditorMixerModelScene::OrvaneEditorMixerModelScene(SceneItemCacheList::Bank bank, QObject* parent)
    : OrvaneEditorAbstractMixerModel(bank, parent) {
    m_HeaderLabels = QStringList({QString(), QStringLiteral("No."), QStringLiteral("Title"), QString(),
                                  QStringLiteral("Comment"), QStringLiteral("Date")});
    m_LockColumn = SCN_COLUMN_PROTECT;
    m_KeyColumn = SCN_COLUMN_TITLE;
    (void)reload();
}

OrvaneEditorMixerModelScene::~OrvaneEditorMixerModelScene() = default;

unsigned int OrvaneEditorMixerModelScene::cnvBankToCategory(SceneItemCacheList::Bank bank) {
    return bank == SceneItemCacheList::BANK_A ? 0u : 1u;
}

kerr_t OrvaneEditorMixerModelScene::reload() {
    beginResetModel();
    (void)m_List.reload(listBank());
    endResetModel();
    return 0;
}

int OrvaneEditorMixerModelScene::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : (int)SceneItemCacheList::SceneMaxCount;
}

QVariant OrvaneEditorMixerModelScene::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= (int)m_List.size()) return QVariant();
    const SceneItemCache& row = m_List[(size_t)index.row()];
    if (role == Qt::BackgroundRole)
        return row.state == SceneItemCache::SCENE_PROTECTED ? QVariant(QColor(QStringLiteral("#CCCCCC"))) : QVariant();
    if (role == ROLE_MIXER_FILE_PATH) {
        MMSFUNC::ISceneList* list = SceneItemCacheList::sceneList(listBank());
        return list != nullptr ? QVariant(sceneFilePath(*list, row.handle)) : QVariant();
    }
    const bool shown = role == Qt::DisplayRole || role == Qt::EditRole || role == ROLE_SORT;
    const bool stored = row.state != SceneItemCache::SCENE_EMPTY;
    switch (index.column()) {
        case SCN_COLUMN_CHECK:
            return role == Qt::EditRole || role == Qt::CheckStateRole ? QVariant(row.selected) : QVariant();
        case SCN_COLUMN_NUMBER:
            if (role == Qt::TextAlignmentRole) return (int)Qt::AlignCenter;
            return shown ? QVariant(sceneText(row.number)) : QVariant();
        case SCN_COLUMN_TITLE:
            return shown ? QVariant(sceneText(row.title)) : QVariant();
        case SCN_COLUMN_PROTECT:
            return role == Qt::DisplayRole || role == ROLE_SORT ? QVariant((unsigned int)row.state) : QVariant();
        case SCN_COLUMN_COMMENT:
            return shown ? QVariant(sceneText(row.comment)) : QVariant();
        case SCN_COLUMN_DATE: {
            const QString text = stored ? FileInfoText::dateText(row.dateTime) : QString();
            if (role == ROLE_SORT) return FileInfoText::dateSortValue(text);
            return (role == Qt::DisplayRole || role == Qt::EditRole) && stored ? QVariant(text) : QVariant();
        }
        default:
            return QVariant();
    }
}

bool OrvaneEditorMixerModelScene::setData(const QModelIndex& index, const QVariant& value, int role) {
    (void)role;
    if (index.row() < 0 || index.row() >= (int)m_List.size()) return false;
    SceneItemCache& row = m_List[(size_t)index.row()];
    kerr_t written = 0;
    switch (index.column()) {
        case SCN_COLUMN_CHECK:
            if (row.selected == value.toBool()) return false;
            row.selected = value.toBool();
            emit changeMarking(index);
            emit dataChanged(index, index);
            return true;
        case SCN_COLUMN_TITLE: {
            if (sceneText(row.title) == value.toString()) return false;
            const QByteArray title = value.toString().toUtf8();
            written = SceneItemCacheList::changeTitleComment(listBank(), row.handle, title.constData(),
                                                             sceneUtf8(row.comment));
            if (KLIB_SUCCEEDED(written)) row.title = KVariant(title.constData(), 1023);
            break;
        }
        case SCN_COLUMN_PROTECT:
            if (value.toBool() == isProtected(index)) return false;
            written = m_List.changeProtect((uint32_t)index.row(), value.toBool());
            break;
        case SCN_COLUMN_COMMENT: {
            if (sceneText(row.comment) == value.toString()) return false;
            const QByteArray comment = value.toString().toUtf8();
            written = SceneItemCacheList::changeTitleComment(listBank(), row.handle, sceneUtf8(row.title),
                                                             comment.constData());
            if (KLIB_SUCCEEDED(written)) row.comment = KVariant(comment.constData(), 1023);
            break;
        }
        default:
            break;
    }
    if (KLIB_FAILED(written)) return false;
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags OrvaneEditorMixerModelScene::flags(const QModelIndex& index) const {
    Qt::ItemFlags result = QAbstractTableModel::flags(index) | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled |
                           Qt::ItemIsDropEnabled | Qt::ItemIsEnabled;
    if (index.column() == SCN_COLUMN_CHECK) result |= Qt::ItemIsUserCheckable;
    if ((index.column() == SCN_COLUMN_TITLE || index.column() == SCN_COLUMN_COMMENT) &&
        data(this->index(index.row(), SCN_COLUMN_PROTECT), Qt::DisplayRole).toUInt() == SceneItemCache::SCENE_STORED)
        result |= Qt::ItemIsEditable;
    return result;
}

bool OrvaneEditorMixerModelScene::isProtected(const QModelIndex& index) const {
    return data(this->index(index.row(), SCN_COLUMN_PROTECT), Qt::DisplayRole).toUInt() > 1;
}

kerr_t OrvaneEditorMixerModelScene::toggleProtected(const QModelIndex& index) {
    if (index.row() < 0 || index.row() >= (int)m_List.size()) return kMixerSceneFail;
    const bool lock = m_List[(size_t)index.row()].state == SceneItemCache::SCENE_STORED;
    (void)setData(index, lock, Qt::DisplayRole);
    return 0;
}

kerr_t OrvaneEditorMixerModelScene::removeFile(int row) {
    if (row < 0 || row >= (int)m_List.size()) return kMixerSceneFail;
    const SceneItemCache& position = m_List[(size_t)row];
    if (position.state == SceneItemCache::SCENE_EMPTY) return 0;
    MMSFUNC::ISceneList* list = SceneItemCacheList::sceneList(listBank());
    if (list == nullptr) return kMixerSceneFail;
    return KLIB_FAILED(list->remove(position.handle)) ? kMixerSceneFail : 0;
}

kerr_t OrvaneEditorMixerModelScene::copyFile(int row, const QString& path) {
    static const QRegularExpression number(QStringLiteral("^([A-Z])(\\d{2})$"));
    const QRegularExpressionMatch match = number.match(index(row, SCN_COLUMN_NUMBER).data(Qt::DisplayRole).toString());
    if (!match.hasMatch()) return kMixerSceneFail;
    return m_List.copyFromFile(match.captured(2).toUInt(), path);
}

QString OrvaneEditorMixerModelScene::currentPath() const {
    MMSFUNC::ISceneList* list = SceneItemCacheList::sceneList(listBank());
    return list != nullptr ? QString::fromStdString(list->currentDir()) : QString();
}

kerr_t OrvaneEditorMixerModelScene::refreshList() {
    if (MMSFUNC::ISceneList* list = SceneItemCacheList::sceneList(listBank())) (void)list->refresh();
    return 0;
}

QMimeData* OrvaneEditorMixerModelScene::mimeData(const QModelIndexList& indexes) const {
    QList<OrvaneEditorFileManagerMimeData::DRAG_FILEINFO> entries;
    for (const QModelIndex& index : indexes) {
        if (index.row() < 0 || index.column() != m_KeyColumn || index.model() == nullptr) continue;
        OrvaneEditorFileManagerMimeData::DRAG_FILEINFO entry;
        const QFileInfo file(getFilePath(index));
        // An empty position keeps its place with an empty entry.
        if (file.isFile()) {
            entry.filePath = file.filePath();
            entry.fileName = OrvaneEditorDragDrop::dragFileName(index.data(Qt::DisplayRole).toString(),
                                                                file.completeBaseName(), QStringLiteral("rv8s"));
            entry.isProtected = isProtected(index);
        }
        entries.append(entry);
    }
    if (entries.isEmpty()) return nullptr;
    auto* mime = new OrvaneEditorFileManagerMimeData;
    mime->addFileList(OrvaneEditorFileManagerMimeData::DRAG_FILE_SCENE, entries);
    return mime;
}

int OrvaneEditorMixerModelScene::columnWidth(int column) {
    static const char* const kSamples[] = {nullptr, "WWNUMBERWW", "WWTITLEWW", nullptr, "WWCOMMENTWW", "WWWW/WW/WW"};
    if (column == SCN_COLUMN_CHECK) return 45;
    if (column == SCN_COLUMN_PROTECT) return 60;
    if (column < 0 || column > SCN_COLUMN_DATE) return 0;
    return defaultFontMetrics().horizontalAdvance(QString::fromLatin1(kSamples[column]));
}

}  // namespace ORVANE
