// The monitoring list's delegate: the standard editor, whose line edit's end
// of editing it reports as editingFinished(). The typed text is handed to
// the row first, so a listener reads what the developer committed (the
// view's own hand-over comes later, after the line edit's report).
#ifndef MMSEXPLORER_ITEMDELEGATE_H
#define MMSEXPLORER_ITEMDELEGATE_H

#include <QItemDelegate>

namespace UI {

class ItemDelegate : public QItemDelegate {
    Q_OBJECT
public:
    explicit ItemDelegate(QObject* parent = nullptr) : QItemDelegate(parent) {}
    ~ItemDelegate() override {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

signals:
    void editingFinished();
};

}  // namespace UI

#endif
