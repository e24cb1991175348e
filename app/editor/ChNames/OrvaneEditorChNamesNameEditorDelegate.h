// The name column of the channel-names tables: a plain line edit; Tab stores
// the name and asks the table to go on to the next row's name, Shift+Tab does
// nothing.
#ifndef APP_EDITOR_CHNAMES_ORVANEEDITORCHNAMESNAMEEDITORDELEGATE_H
#define APP_EDITOR_CHNAMES_ORVANEEDITORCHNAMESNAMEEDITORDELEGATE_H

#include <QStyledItemDelegate>

namespace ORVANE {

class OrvaneEditorChNamesNameEditorDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit OrvaneEditorChNamesNameEditorDelegate(QObject* parent = nullptr);

    bool eventFilter(QObject* object, QEvent* event) override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

signals:
    void closeEditorBy(Qt::Key trigger, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
};

}  // namespace ORVANE

#endif
