/*
 * Paints each header section from the model's header data: background first, then frame, then
 * text. The constructor fixes the header's behaviour, so a user cannot drag sections to another
 * size or place, while code can still resize them.
 */
#include "ChNames/OrvaneEditorChNamesTableHeader.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QPainter>

namespace ORVANE {

OrvaneEditorChNamesTableHeader::OrvaneEditorChNamesTableHeader(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent) {
    setSectionResizeMode(QHeaderView::Fixed);
    setHighlightSections(false);
    setSectionsClickable(true);
    setSectionsMovable(false);
    setAutoScroll(false);
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::CustomContextMenu);
}

void OrvaneEditorChNamesTableHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    QAbstractItemModel* m = model();
    if (painter == nullptr || m == nullptr) return;
    // The model answers its columns horizontally, whatever this header's own
    // orientation.
    const QVariant background = m->headerData(logicalIndex, Qt::Horizontal, Qt::BackgroundRole);
    if (background.isValid()) painter->fillRect(rect, background.value<QBrush>());
    const QVariant alignment = m->headerData(logicalIndex, Qt::Horizontal, Qt::TextAlignmentRole);
    const QVariant display = m->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole);
    // The painter belongs to the caller, so pen and brush are put back afterwards.
    painter->save();
    painter->setPen(QPen(Qt::black));
    painter->setBrush(Qt::NoBrush);
    // For a section from x 0 to 49 the left line falls at -1, outside it, and the right line at
    // 49, so neighbours do not draw a double line between them.
    painter->drawRect(QRect(QPoint(rect.left() - 1, rect.top() - 1), QPoint(rect.right() - 1, rect.bottom() - 1)));
    if (display.canConvert<QString>()) {
        if (alignment.isValid())
            painter->drawText(rect, alignment.toInt(), display.toString());
        else
            painter->drawText(QRectF(rect), display.toString(), QTextOption());
    }
    painter->restore();
}

}  // namespace ORVANE
