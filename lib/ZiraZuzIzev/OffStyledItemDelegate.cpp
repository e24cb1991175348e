#include "ZiraZuzIzev/OffStyledItemDelegate.h"

#include <QPainter>

namespace UI {

OffStyledItemDelegate::OffStyledItemDelegate(QFlags<QStyle::StateFlag> offFlags, QObject* parent)
    : QStyledItemDelegate(parent), m_OffFlags(offFlags) {}

void OffStyledItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (option != nullptr) option->state &= ~m_OffFlags;
}

void OffStyledItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    // Styles that show the selection across the whole row fill the row's
    // panel before the item is painted: an unselected row's ground goes
    // over it first.
    if (painter != nullptr && (option.state & m_OffFlags & QStyle::State_Selected)) {
        QPalette::ColorGroup group = QPalette::Disabled;
        if (option.state & QStyle::State_Enabled)
            group = (option.state & QStyle::State_Active) ? QPalette::Normal : QPalette::Inactive;
        const QPalette::ColorRole ground =
            (option.features & QStyleOptionViewItem::Alternate) ? QPalette::AlternateBase : QPalette::Base;
        painter->fillRect(option.rect, option.palette.brush(group, ground));
    }
    QStyledItemDelegate::paint(painter, option, index);
}

}  // namespace UI
