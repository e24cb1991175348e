#include "FileManager/OrvaneEditorSceneFileModel.h"

#include <QColor>
#include <QFileIconProvider>

#include "MMSFunc/SceneItem.h"
#include "FileManager/OrvaneEditorItemFile_p.h"
#include "MMSFunc/config/SceneItemImplForKR.h"
#include "klib/klib_status.h"

namespace ORVANE {

namespace {

using SceneKR = MMSFUNC::SceneItemImplForKR;

const char* sceneKindAddress(int kind) {
    switch (kind) {
        case OrvaneEditorSceneFileModel::COLUMN_TITLE: return SceneKR::ADDR_TITLE;
        case OrvaneEditorSceneFileModel::COLUMN_PROTECT: return SceneKR::ADDR_PROTECT;
        case OrvaneEditorSceneFileModel::COLUMN_COMMENT: return SceneKR::ADDR_COMMENT;
        default: return nullptr;
    }
}

bool isSceneFileInfo(const QFileInfo& info) { return info.isFile() && info.suffix().toLower() == QLatin1String("rv8s"); }

// The item keeps the folder text it was bound to: it lives beside it.
OpenedItemFile<MMSFUNC::SceneItem> openSceneFile(const QFileInfo& info, bool keep) {
    return openItemFile<MMSFUNC::SceneItem>(
        info, [keep](MMSFUNC::SceneItem& item, const char* name) { return item.importFromFile(nullptr, name, keep); });
}

}  // namespace

OrvaneEditorSceneFileModel::OrvaneEditorSceneFileModel(QObject* parent) : OrvaneEditorItemFileModel(parent) {
    m_NameFilters = QStringList({QStringLiteral("*.rv8s"), QStringLiteral("*.rv8f")});
    m_ColumnTitles = QStringList({QString(), QStringLiteral("FileName"), QStringLiteral("Title"), QString(),
                                  QStringLiteral("Comment"), QStringLiteral("Date")});
}

bool OrvaneEditorSceneFileModel::isItemFile(const QFileInfo& info) const { return isSceneFileInfo(info); }

int OrvaneEditorSceneFileModel::lastKind() const { return COLUMN_DATE; }

const char* OrvaneEditorSceneFileModel::kindAddress(int kind) const { return sceneKindAddress(kind); }

void OrvaneEditorSceneFileModel::readFileValues(const QFileInfo& info, bool all,
                                                OrvaneEditorFileInfoCache::Values& values) const {
    OpenedItemFile<MMSFUNC::SceneItem> item = openSceneFile(info, false);
    if (item) {
        values[COLUMN_PROTECT] = KVariant(1u + (item->isProtected() ? 1u : 0u));
        for (int column : {COLUMN_TITLE, COLUMN_COMMENT}) {
            KVariant value;
            if (all && KLIB_SUCCEEDED(item->getInfoPrm(sceneKindAddress(column), nullptr, 0, value, 0)))
                values[column] = value;
        }
        FILECACHE::FileAccessor::DateTime when = {2000, 1, 1, 0, 0, 0};
        if (all && KLIB_SUCCEEDED(item->dateTime(when, true))) {
            const QByteArray text = FileInfoText::dateText(when).toUtf8();
            values[COLUMN_DATE] = KVariant(text.constData(), 1023);
        }
    }
}

bool OrvaneEditorSceneFileModel::writeFileValue(const QFileInfo& info, const char* address, const KVariant& value) {
    OpenedItemFile<MMSFUNC::SceneItem> item = openSceneFile(info, true);
    return writeItemFileInfo(item, address, value);
}

QVariant OrvaneEditorSceneFileModel::data(const QModelIndex& index, int role) const {
    QVariant common;
    if (commonData(index, role, common)) return common;
    const FILE_ITEM& row = m_Files.at(index.row());
    const bool shown = role == Qt::DisplayRole || role == Qt::EditRole || role == ROLE_SORT;
    switch (index.column()) {
        case COLUMN_TITLE:
        case COLUMN_COMMENT: {
            if (!shown) return QVariant();
            const QVariant text = FileInfoText::toQVariant(getFilePrm(row.info, index.column()));
            return text.isValid() ? text.toString() : QString();
        }
        default:
            return QVariant();
    }
}

bool OrvaneEditorSceneFileModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    (void)role;
    bool result = false;
    if (setCommonData(index, value, QStringList({QStringLiteral("rv8s"), QStringLiteral("rv8f")}), result))
        return result;
    const int column = index.column();
    if (column != COLUMN_TITLE && column != COLUMN_PROTECT && column != COLUMN_COMMENT) return false;
    return writeCell(index, column, value);
}

Qt::ItemFlags OrvaneEditorSceneFileModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags;
    QFileInfo info;
    if (commonFlags(index, flags, info)) return flags;
    switch (index.column()) {
        case COLUMN_TITLE:
        case COLUMN_COMMENT:
            return isSceneFileInfo(info) && !isProtected(index) ? flags | Qt::ItemIsEditable : flags;
        default:
            return flags;
    }
}

bool OrvaneEditorSceneFileModel::isProtectValue(uint32_t protect) const { return protect > 1; }

int OrvaneEditorSceneFileModel::columnWidth(int column) {
    static const char* const kSamples[] = {nullptr, "WWFILENAMEWW", "WWTITLEWW", nullptr, "WWCOMMENTWW",
                                           "WWWW/WW/WWWW"};
    return sampleColumnWidth(kSamples, COLUMN_DATE, column);
}

}  // namespace ORVANE
