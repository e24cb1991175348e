// An item delegate that paints rows as if some style states were not set:
// the recorder's lists clear the selected state, since their rows show the
// current entry and the mark themselves.
#ifndef ZIRAZUZIZEV_OFFSTYLEDITEMDELEGATE_H
#define ZIRAZUZIZEV_OFFSTYLEDITEMDELEGATE_H

#include <QStyle>
#include <QStyledItemDelegate>

namespace UI {

class OffStyledItemDelegate : public QStyledItemDelegate {
public:
    OffStyledItemDelegate(QFlags<QStyle::StateFlag> offFlags, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    QFlags<QStyle::StateFlag> m_OffFlags;
};

}  // namespace UI

#endif
