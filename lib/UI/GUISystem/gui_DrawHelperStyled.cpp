// The composite drawings of DrawHelper: styled text, elision, nine-part and
// three-part images, backgrounds and buttons.
#include <QFontMetrics>
#include <QStringList>

#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"

namespace UIWidgets {

namespace {

const int kVerticalAlignment = Qt::AlignTop | Qt::AlignBottom | Qt::AlignVCenter | Qt::AlignBaseline;
const int kBackgroundBorder = 25;
const int kIconLeft = 15;
const int kIconTextGap = 25;

const QPixmap* drawableImage(QPixmap& scratch, const QString& path) {
    if (path.isEmpty()) return nullptr;
    const QPixmap* pm = StyleCollection::getInstance().getImage(scratch, path);
    return pm != nullptr && !pm->isNull() ? pm : nullptr;
}

// One piece of the image tiled over target from its top-left corner: whole
// tiles, then the partial ones cut from the piece's start.
void tile(QPainter& p, const QRect& target, const QPixmap& pm, const QRect& piece) {
    if (target.width() <= 0 || target.height() <= 0 || piece.width() <= 0 || piece.height() <= 0) return;
    if (target.size() == piece.size()) {
        p.drawPixmap(target.topLeft(), pm, piece);
        return;
    }
    p.drawTiledPixmap(target, pm.copy(piece));
}

// A whole image in a rectangle of another size, by the slices it carries:
// its corners and ends kept, its middle repeated. False when it carries
// none (or fits as it is): it is then drawn at its own size.
bool drawStretched(QPainter& p, const QRect& rect, const QPixmap& pm, const QString& path) {
    if (rect.size() == pm.size()) return false;
    const ImageSlices s = StyleCollection::getInstance().imageSlices(path);
    switch (s.form) {
    case ImageSlices::NINE: return DrawHelper::drawImage9Parts(p, rect, pm, s.first, s.first, s.first, s.first) == 0;
    case ImageSlices::HORIZONTAL_3: return DrawHelper::drawImageHorizontal3Parts(p, rect, pm, s.first, s.second) == 0;
    case ImageSlices::VERTICAL_3: return DrawHelper::drawImageVertical3Parts(p, rect, pm, s.first, s.second) == 0;
    default: return false;
    }
}

}  // namespace

kerr_t DrawHelper::drawText(QPainter& p, const QRect& rect, const QString& text, unsigned int fontId,
                            const QColor& color, unsigned int flags, int linePitch, QRect* bounds, bool strikeOut) {
    p.setPen(QPen(adjustColor(color), 1));
    QFont font = StyleCollection::getInstance().getFont(fontId);
    font.setStrikeOut(strikeOut);
    p.setFont(font);
    if (linePitch < 0) {
        const QFontMetrics fm(font);
        const int lines = text.count(QLatin1Char('\n')) + 1;
        if (lines == 1 || lines * fm.lineSpacing() <= rect.height()) {
            p.drawText(rect, (int)flags, text, bounds);
            return RES_NONE;
        }
        // Lines that the font would space beyond the rectangle share it out
        // instead, the ink of each (capitals' top to descenders' bottom)
        // centred in its band: all stay inside, where Qt's layout would cut
        // the first at the top and the last at the bottom.
        const int lineFlags = ((int)flags & ~kVerticalAlignment) | Qt::AlignTop | Qt::TextDontClip;
        const int ink = (int)fm.capHeight() + fm.descent();
        if (bounds != nullptr) *bounds = QRect();
        const QStringList parts = text.split(QLatin1Char('\n'));
        for (int i = 0; i < parts.size(); ++i) {
            const int centre = rect.top() + (2 * i + 1) * rect.height() / (2 * lines);
            const int baseline = centre - ink / 2 + (int)fm.capHeight();
            const QRect band(rect.left(), baseline - fm.ascent(), rect.width(), fm.height());
            QRect drawn;
            p.drawText(band, lineFlags, parts[i], &drawn);
            if (bounds != nullptr) *bounds = bounds->united(drawn);
        }
        return RES_NONE;
    }
    const int lineFlags = ((int)flags & ~kVerticalAlignment) | Qt::AlignTop;
    if (bounds != nullptr) *bounds = QRect();
    // A block of lines that would end below the rectangle moves up by as much
    // as the room above the capitals of its first line (the font's ascent
    // above the cap height) allows; and a line keeps the font's height where
    // the rectangle ends within it: what cuts its descenders is the widget's
    // edge, not the rectangle.
    const QFontMetrics fm(font);
    const int lineHeight = fm.height();
    const int lines = text.count(QLatin1Char('\n')) + 1;
    const int overflow = linePitch * (lines - 1) + lineHeight - rect.height();
    const int lift = overflow > 0 ? qMin(overflow, qMax(0, fm.ascent() - fm.capHeight())) : 0;
    QRect line = rect;
    line.setTop(rect.top() - lift);
    for (const QString& part : text.split(QLatin1Char('\n'))) {
        QRect drawn;
        QRect target = line;
        if (target.height() < lineHeight) target.setHeight(lineHeight);
        p.drawText(target, lineFlags, part, &drawn);
        if (bounds != nullptr) *bounds = bounds->united(drawn);
        line.setTop(line.top() + linePitch);
    }
    return RES_NONE;
}

bool DrawHelper::isInWidth(const QString& text, unsigned int fontId, int width) {
    return QFontMetrics(StyleCollection::getInstance().getFont(fontId)).horizontalAdvance(text) <= width;
}

QString DrawHelper::elidedText(const QString& text, unsigned int fontId, int width, const QString& suffix) {
    const QFontMetrics fm(StyleCollection::getInstance().getFont(fontId));
    if (fm.horizontalAdvance(text) <= width) return text;
    // The first n whose n leading characters and the suffix pass width keeps
    // n - 1; none up to length - 2 keeps length - 2. Prefix widths never
    // shrink as characters are added, so the first such n is found by
    // halving instead of measuring every prefix.
    const int last = text.length() >= 2 ? text.length() - 2 : 0;
    const int suffixWidth = fm.horizontalAdvance(suffix);
    auto exceeds = [&](int n) { return fm.horizontalAdvance(text.left(n)) + suffixWidth > width; };
    int lo = 0;
    int hi = last + 1;  // the first exceeding n lies in [lo, hi]; hi means none
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (exceeds(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    const int keep = lo > last ? last : (lo > 0 ? lo - 1 : 0);
    return text.left(keep) + suffix;
}

void DrawHelper::drawImage(QPainter& p, const QPoint& pt, const QString& path) {
    QPixmap scratch;
    if (const QPixmap* pm = drawableImage(scratch, path)) p.drawPixmap(pt, *pm);
}

QSize DrawHelper::imageSize(const QString& path) {
    QPixmap scratch;
    const QPixmap* pm = drawableImage(scratch, path);
    return pm != nullptr ? pm->size() : QSize(0, 0);
}

kerr_t DrawHelper::drawImage9Parts(QPainter& p, const QRect& rect, const QPixmap& pm, int left, int right, int top,
                                   int bottom) {
    if (left < 0 || right < 0 || top < 0 || bottom < 0) return ERR;
    const int w = rect.width();
    const int h = rect.height();
    if (w < left + right) {
        left = w / 2;
        right = w - left;
    }
    if (h < top + bottom) {
        top = h / 2;
        bottom = h - top;
    }
    const int iw = pm.width();
    const int ih = pm.height();
    const int mw = iw - left - right;
    const int mh = ih - top - bottom;
    const int x0 = rect.left();
    const int y0 = rect.top();
    const int xr = rect.right() + 1 - right;
    const int yb = rect.bottom() + 1 - bottom;
    const int innerW = w - left - right;
    const int innerH = h - top - bottom;

    p.drawPixmap(QPoint(x0, y0), pm, QRect(0, 0, left, top));
    p.drawPixmap(QPoint(xr, y0), pm, QRect(iw - right, 0, right, top));
    p.drawPixmap(QPoint(x0, yb), pm, QRect(0, ih - bottom, left, bottom));
    p.drawPixmap(QPoint(xr, yb), pm, QRect(iw - right, ih - bottom, right, bottom));
    if (mw > 0) {
        tile(p, QRect(x0 + left, y0, innerW, top), pm, QRect(left, 0, mw, top));
        tile(p, QRect(x0 + left, yb, innerW, bottom), pm, QRect(left, ih - bottom, mw, bottom));
    }
    if (mh > 0) {
        tile(p, QRect(x0, y0 + top, left, innerH), pm, QRect(0, top, left, mh));
        tile(p, QRect(xr, y0 + top, right, innerH), pm, QRect(iw - right, top, right, mh));
    }
    if (mw > 0 && mh > 0) tile(p, QRect(x0 + left, y0 + top, innerW, innerH), pm, QRect(left, top, mw, mh));
    return RES_NONE;
}

kerr_t DrawHelper::drawImage9Parts(QPainter& p, const QRect& rect, const QString& path, int left, int right,
                                   int top, int bottom) {
    if (left < 0 || right < 0 || top < 0 || bottom < 0) return ERR;
    QPixmap scratch;
    const QPixmap* pm = drawableImage(scratch, path);
    if (pm == nullptr) return RES_NONE;
    return drawImage9Parts(p, rect, *pm, left, right, top, bottom);
}

kerr_t DrawHelper::drawImageHorizontal3Parts(QPainter& p, const QRect& rect, const QPixmap& pm, int left,
                                             int right) {
    const int top = pm.height() / 2;
    return drawImage9Parts(p, rect, pm, left, right, top, pm.height() - top);
}

kerr_t DrawHelper::drawImageHorizontal3Parts(QPainter& p, const QRect& rect, const QString& path, int left,
                                             int right) {
    QPixmap scratch;
    const QPixmap* pm = drawableImage(scratch, path);
    if (pm == nullptr) return left < 0 || right < 0 ? ERR : RES_NONE;
    return drawImageHorizontal3Parts(p, rect, *pm, left, right);
}

kerr_t DrawHelper::drawImageVertical3Parts(QPainter& p, const QRect& rect, const QPixmap& pm, int top, int bottom) {
    const int left = pm.width() / 2;
    return drawImage9Parts(p, rect, pm, left, pm.width() - left, top, bottom);
}

kerr_t DrawHelper::drawImageVertical3Parts(QPainter& p, const QRect& rect, const QString& path, int top,
                                           int bottom) {
    QPixmap scratch;
    const QPixmap* pm = drawableImage(scratch, path);
    if (pm == nullptr) return top < 0 || bottom < 0 ? ERR : RES_NONE;
    return drawImageVertical3Parts(p, rect, *pm, top, bottom);
}

void DrawHelper::drawBackground(QPainter& p, const QRect& rect, PaintStateInfo::ImageType type,
                                const char* background) {
    if (type == PaintStateInfo::IMAGE_TYPE_NONE) return;
    const QRect inside(rect.left(), rect.top(), rect.width() - 1, rect.height() - 1);
    const QString name = background != nullptr ? QString::fromUtf8(background) : QString();
    if (type == PaintStateInfo::IMAGE_TYPE_COLOR) {
        const QColor colour = adjustColor(QColor(name));
        p.setPen(QPen(colour, 1));
        p.setBrush(QBrush(colour, Qt::SolidPattern));
        p.drawRect(inside);
        return;
    }
    // No image named is no image to miss: nothing is drawn (a label whose
    // page gives it no picture, such as the recall-safe page's first header).
    if (name.isEmpty()) return;
    QPixmap scratch;
    const QPixmap* pm = drawableImage(scratch, name);
    if (pm == nullptr) {
        p.setPen(QPen(adjustColor(QColor(Qt::darkYellow)), 1));
        p.setBrush(QBrush(adjustColor(QColor(Qt::lightGray)), Qt::SolidPattern));
        p.drawRect(inside);
        return;
    }
    if (type == PaintStateInfo::IMAGE_TYPE_9PARTS)
        (void)drawImage9Parts(p, rect, *pm, kBackgroundBorder, kBackgroundBorder, kBackgroundBorder,
                              kBackgroundBorder);
    else if (type == PaintStateInfo::IMAGE_TYPE_PIXMAP && !drawStretched(p, rect, *pm, name))
        p.drawPixmap(rect.topLeft(), *pm);
}

kerr_t DrawHelper::drawButton(QPainter& p, const QRect& rect, unsigned int flags, const QString& title,
                              const PaintStateInfo& state, bool handled, bool strikeOut, int linePitch) {
    const char* background = state.background;
    const char* icon = state.icon;
    if (handled) {
        if (state.handledBackground != nullptr) background = state.handledBackground;
        if (state.handledIcon != nullptr) icon = state.handledIcon;
    }
    drawBackground(p, rect, state.imageType, background);

    QString iconPath = icon != nullptr ? QString::fromUtf8(icon) : QString();
    QString text = title;
    if (title.startsWith(QLatin1String(":/"))) {
        iconPath = title;
        text.clear();
    }
    QPixmap scratch;
    const QPixmap* pm = drawableImage(scratch, iconPath);
    if (pm != nullptr && !text.isEmpty()) {
        p.drawPixmap(QPoint(kIconLeft, rect.top() + (rect.height() - pm->height()) / 2), *pm);
        QRect textRect = rect;
        textRect.setLeft(pm->width() + kIconTextGap);
        (void)drawText(p, textRect, text, state.fontId, state.textColor, Qt::AlignLeft | Qt::AlignVCenter, -1, nullptr,
                       strikeOut);
    } else if (!text.isEmpty()) {
        (void)drawText(p, rect, text, state.fontId, state.textColor, flags, linePitch, nullptr, strikeOut);
    } else if (pm != nullptr) {
        p.drawPixmap(QPoint(rect.left() + (rect.width() - pm->width()) / 2,
                            rect.top() + (rect.height() - pm->height()) / 2),
                     *pm);
    }
    return RES_NONE;
}

void DrawHelper::drawDummyRect(QPainter& p, const QRect& rect) {
    p.setPen(QPen(adjustColor(QColor(Qt::black)), 1));
    p.setBrush(QBrush(adjustColor(QColor(Qt::darkGray)), Qt::SolidPattern));
    p.drawRect(rect);
}

}  // namespace UIWidgets
