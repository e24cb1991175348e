/*
 * Supplies what the tables of a console bank share: columns and headers taken from m_HeaderLabels,
 * a row height from one common font, and a file path read through the model's own data. Rows,
 * cells and removal come from the derived model, which also sets the labels and columns.
 */
#include "FileManager/OrvaneEditorAbstractMixerModel.h"

#include <QApplication>
#include <QFont>
#include <QPixmap>

namespace ORVANE {

OrvaneEditorAbstractMixerModel::OrvaneEditorAbstractMixerModel(int bank, QObject* parent)
    : QAbstractTableModel(parent), m_Bank(bank) {}

OrvaneEditorAbstractMixerModel::~OrvaneEditorAbstractMixerModel() = default;

int OrvaneEditorAbstractMixerModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_HeaderLabels.size();
}

QVariant OrvaneEditorAbstractMixerModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_HeaderLabels.size()) return QVariant();
    if (role == Qt::DisplayRole) return m_HeaderLabels.at(section);
    // m_LockColumn is -1 until a derived model sets it, which no valid section equals.
    if (role == Qt::BackgroundRole && section == m_LockColumn) return QPixmap(QStringLiteral(":/Service/Scene/scn_title_lock"));
    return QVariant();
}

QString OrvaneEditorAbstractMixerModel::getFilePath(const QModelIndex& index) const {
    // Goes through the derived model's data(), so that must answer this role; an invalid index
    // gives an empty text.
    return index.data(ROLE_MIXER_FILE_PATH).toString();
}

bool OrvaneEditorAbstractMixerModel::isProtected(const QModelIndex& index) const {
    (void)index;
    return false;
}

const QFontMetrics& OrvaneEditorAbstractMixerModel::defaultFontMetrics() {
    // Made on the first call and then kept, so a QApplication must exist by then.
    static const QFont font = [] {
        QFont f = QApplication::font();
        f.setPointSize(10);
        return f;
    }();
    static const QFontMetrics metrics(font);
    return metrics;
}

int OrvaneEditorAbstractMixerModel::rowHeight() const { return defaultFontMetrics().height(); }

}  // namespace ORVANE
