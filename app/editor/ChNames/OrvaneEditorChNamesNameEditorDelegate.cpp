/*
 * Edits a cell's text in a line edit, which is filled from the model's edit role and written back
 * through setData. The event filter takes over Tab, so moving on is left to whoever listens to
 * closeEditorBy.
 */
#include "ChNames/OrvaneEditorChNamesNameEditorDelegate.h"

#include <QAbstractItemModel>
#include <QKeyEvent>
#include <QLineEdit>

namespace ORVANE {

OrvaneEditorChNamesNameEditorDelegate::OrvaneEditorChNamesNameEditorDelegate(QObject* parent)
    : QStyledItemDelegate(parent) {}

QWidget* OrvaneEditorChNamesNameEditorDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                             const QModelIndex&) const {
    // No length limit here: the model keeps what fits.
    return new QLineEdit(parent);
}

void OrvaneEditorChNamesNameEditorDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    QLineEdit* edit = qobject_cast<QLineEdit*>(editor);
    if (edit == nullptr || index.row() < 0 || index.column() < 0 || index.model() == nullptr) return;
    edit->setText(index.data(Qt::EditRole).toString());
}

void OrvaneEditorChNamesNameEditorDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                                         const QModelIndex& index) const {
    QLineEdit* edit = qobject_cast<QLineEdit*>(editor);
    if (edit == nullptr || model == nullptr || !index.isValid()) return;
    (void)model->setData(index, edit->text(), Qt::EditRole);
}

bool OrvaneEditorChNamesNameEditorDelegate::eventFilter(QObject* object, QEvent* event) {
    QLineEdit* edit = qobject_cast<QLineEdit*>(object);
    if (edit != nullptr && event != nullptr && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true ends the event here, so the base class never sees Shift+Tab and cannot
        // move to the previous cell.
        if (key == Qt::Key_Backtab) return true;
        if (key == Qt::Key_Tab) {
            // The text must be committed while the editor still exists, so closing comes second.
            // NoHint keeps the view from opening another editor itself, and closeEditorBy goes
            // last, when the old one has been told to close.
            emit commitData(edit);
            emit closeEditor(edit, QAbstractItemDelegate::NoHint);
            emit closeEditorBy(Qt::Key_Tab, Qt::NoModifier);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace ORVANE
