// Whether widgets paint every pixel they claim: painted from nothing over two
// fill colours, a pixel no widget paints keeps the fill, so the two differ
// there. On screen such a pixel keeps whatever was drawn before (the previous
// page or panel).
#ifndef ORVANEGUI_TESTS_PAGE_PAINT_CHECK_H
#define ORVANEGUI_TESTS_PAGE_PAINT_CHECK_H

#include <string>
#include <utility>
#include <vector>

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace pagepaint {

// `part` of `widget` painted from nothing into a picture filled with `fill`.
inline QImage renderOver(QWidget& widget, const QRect& part, const QColor& fill,
                         QWidget::RenderFlags flags = QWidget::DrawWindowBackground | QWidget::DrawChildren) {
    QPixmap picture(part.size());
    picture.fill(fill);
    widget.render(&picture, QPoint(), QRegion(part), flags);
    return picture.toImage().convertToFormat(QImage::Format_RGB32);
}

// Where two pictures of `root`'s part at `origin` differ, bounded in root
// coordinates, with the widget at the first such pixel; empty when alike.
inline std::string difference(const QImage& a, const QImage& b, const QWidget& root, const QPoint& origin = QPoint()) {
    if (a.size() != b.size()) return "sizes differ";
    QRect at;
    QPoint first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                if (at.isNull()) first = QPoint(x, y);
                at |= QRect(x, y, 1, 1);
            }
    if (at.isNull()) return std::string();
    at.translate(origin);
    first += origin;
    const QWidget* owner = root.childAt(first);
    if (owner == nullptr) owner = &root;
    QString name = QString::fromLatin1(owner->metaObject()->className());
    if (!owner->objectName().isEmpty()) name += QLatin1Char(' ') + owner->objectName();
    return QStringLiteral("%1,%2 %3x%4 (first at %5,%6 in %7)")
        .arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height()).arg(first.x()).arg(first.y()).arg(name)
        .toStdString();
}

// Empty when every pixel of `part` (page coordinates) is painted; otherwise
// the bounds of the unpainted ones and the widget at the first of them.
inline std::string unpainted(QWidget& page, const QRect& part) {
    const QRect within = part & page.rect();
    const QImage a = renderOver(page, page.rect(), Qt::magenta, QWidget::DrawChildren).copy(within);
    const QImage b = renderOver(page, page.rect(), Qt::cyan, QWidget::DrawChildren).copy(within);
    return difference(a, b, page, within.topLeft());
}

// For each part of type Part shown on the page, its name and what
// `unpainted` answers over its rectangle.
template <typename Part>
std::vector<std::pair<std::string, std::string>> unpaintedShown(QWidget& page) {
    std::vector<std::pair<std::string, std::string>> found;
    for (Part* w : page.findChildren<Part*>()) {
        if (!w->isVisibleTo(&page)) continue;
        found.emplace_back(w->objectName().toStdString(), unpainted(page, QRect(w->mapTo(&page, QPoint(0, 0)), w->size())));
    }
    return found;
}

}  // namespace pagepaint

#endif
