#include "MMSExplorer/ItemDelegate.h"

#include <QLineEdit>
#include <QPointer>

namespace UI {

QWidget* ItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    QWidget* editor = QItemDelegate::createEditor(parent, option, index);
    if (QLineEdit* line = qobject_cast<QLineEdit*>(editor)) {
        ItemDelegate* self = const_cast<ItemDelegate*>(this);
        QPointer<QLineEdit> alive(line);
        connect(line, &QLineEdit::editingFinished, self, [self, alive] {
            if (alive) emit self->commitData(alive);
            emit self->editingFinished();
        });
    }
    return editor;
}

}  // namespace UI
