/*
 * Draws a list or table cell as a vertical colour bar at the left edge with the cell's text beside
 * it, taking text, colour and font from the model's roles and the selection colours from the
 * parent widget's palette.
 */
#include "ChNames/OrvaneEditorChNamesChIdIndicator.h"

#include <QPainter>
#include <QWidget>

namespace ORVANE {

OrvaneEditorChNamesChIdIndicator::OrvaneEditorChNamesChIdIndicator(QObject* parent) : QStyledItemDelegate(parent) {}

void OrvaneEditorChNamesChIdIndicator::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const {
    // The palette and window state come from the parent, so a delegate whose parent is no widget
    // paints nothing. Returning before save() keeps save and restore paired.
    QWidget* widget = qobject_cast<QWidget*>(parent());
    if (widget == nullptr || painter == nullptr) return;
    painter->save();
    QPen textPen(Qt::black);
    if (option.state & QStyle::State_Selected) {
        // A disabled widget takes Disabled even in the active window; an enabled one in a
        // background window takes Inactive.
        const QPalette::ColorGroup group = widget->isEnabled() ? (widget->isActiveWindow() ? QPalette::Active
                                                                                            : QPalette::Inactive)
                                                               : QPalette::Disabled;
        painter->setPen(Qt::NoPen);
        painter->fillRect(option.rect, widget->palette().brush(group, QPalette::Highlight));
        textPen = QPen(widget->palette().brush(group, QPalette::HighlightedText), 1);
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    const QColor colour(index.data(Qt::UserRole).toString());
    const QVariant font = index.data(Qt::FontRole);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(colour, Qt::SolidPattern));
    // Drawn after the highlight, so the bar keeps its own colour on a selected row.
    painter->drawRect(QRect(option.rect.left(), option.rect.top(), kBarWidth, option.rect.height()));
    painter->setPen(textPen);
    if (font.isValid()) painter->setFont(font.value<QFont>());
    QRect textRect = option.rect;
    // setLeft moves only the left edge; the right edge stays, so the text area narrows.
    textRect.setLeft(option.rect.left() + kTextIndent);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
    painter->restore();
}

}  // namespace ORVANE
