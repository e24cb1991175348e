// Whether a page paints every pixel of a part of itself: painted from
// nothing over two fill colours, a pixel no widget paints keeps the fill, so
// the two differ there. On screen such a pixel keeps whatever was drawn
// before (the previous page).
#ifndef ORVANEGUI_TESTS_PAGE_PAINT_CHECK_H
#define ORVANEGUI_TESTS_PAGE_PAINT_CHECK_H

#include <string>

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace pagepaint {

inline QImage renderOver(QWidget& page, const QColor& fill) {
    QPixmap picture(page.size());
    picture.fill(fill);
    page.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture.toImage().convertToFormat(QImage::Format_RGB32);
}

// Empty when every pixel of `part` (page coordinates) is painted; otherwise
// the bounds of the unpainted ones and the widget at the first of them.
inline std::string unpainted(QWidget& page, const QRect& part) {
    const QImage a = renderOver(page, Qt::magenta), b = renderOver(page, Qt::cyan);
    const QRect within = part & a.rect();
    QRect at;
    QPoint first;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                if (at.isNull()) first = QPoint(x, y);
                at |= QRect(x, y, 1, 1);
            }
    if (at.isNull()) return std::string();
    const QWidget* owner = page.childAt(first);
    if (owner == nullptr) owner = &page;
    return QStringLiteral("%1,%2 %3x%4 (first at %5,%6 in %7)")
        .arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height()).arg(first.x()).arg(first.y())
        .arg(QString::fromLatin1(owner->metaObject()->className()))
        .toStdString();
}

}  // namespace pagepaint

#endif
