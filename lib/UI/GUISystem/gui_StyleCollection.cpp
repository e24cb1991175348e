/*
 * Resolves the fonts, images and named paint states of the widgets and paints their backgrounds
 * and bars. A PaintStateInfo holds only an image path; its draw methods fetch the picture from
 * StyleCollection at each paint and fall back to a placeholder when it is missing or empty.
 * StyleCollection looks among registered images first, then among decoded embedded ones, and
 * decodes last. Its generation count tells holders of finished drawings that fonts or images have
 * changed, and forgetEmbeddedImages has to follow a change of resources, or the old pictures and
 * slices stay in use.
 */
#include "UI/GUISystem/gui_StyleCollection.h"

#include <QImageReader>
#include <QSet>
#include <QStringList>
#include <QVector>

#include "UI/GUISystem/gui_DrawHelper.h"
#include "klib/klib_cfg.h"

namespace UIWidgets {

namespace {

QString pathText(const char* path) { return path != nullptr ? QString::fromUtf8(path) : QString(); }

// The image of a path; null (and nothing loaded) for a null path.
const QPixmap* imageOf(QPixmap& scratch, const char* path) {
    if (path == nullptr || *path == '\0') return nullptr;
    return StyleCollection::getInstance().getImage(scratch, pathText(path));
}

bool loaded(const QPixmap* pm) { return pm != nullptr && !pm->isNull(); }

// One line per path that finds no image, the first time only: a missing
// picture shows as a placeholder on screen, the log says which one it is.
void warnMissing(const QString& path) {
    // Lives as long as the process and is not emptied by forgetEmbeddedImages, so a path still
    // missing afterwards is not logged again.
    static QSet<QString> reported;
    if (path.isEmpty() || reported.contains(path)) return;
    reported.insert(path);
    K_LOG("[W] StyleCollection::getImage - no image %s\n", path.toUtf8().constData());
}

// Pen and brush of the placeholder of a missing image; the rectangle keeps
// inside rect.
void drawPlaceholder(QPainter& painter, const QRect& rect, Qt::GlobalColor fill) {
    painter.setPen(QPen(QColor(Qt::darkYellow), 1));
    painter.setBrush(QBrush(QColor(fill), Qt::SolidPattern));
    // Qt's 1-pixel outline reaches one pixel beyond the given width and height, hence the
    // subtraction.
    DrawHelper::drawRect(painter, rect.left(), rect.top(), rect.width() - 1, rect.height() - 1);
}

// The missing-bar picture: the placeholder and a 10-pixel black bar inset by
// margin along the bar.
void drawBarPlaceholder(QPainter& painter, const QRect& rect, int margin, bool horizontal) {
    drawPlaceholder(painter, rect, Qt::gray);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QBrush(Qt::black, Qt::SolidPattern));
    if (horizontal) {
        // Both corners of the QRect below are inclusive, so top to top + 9 makes 10 rows. With a
        // height of 30 the offset is (30 - 10) / 2 = 10: rows 10 to 19, with 10 free on either
        // side.
        const int top = rect.top() + (rect.height() - 1 - 9) / 2;
        DrawHelper::drawRect(painter, QRect(QPoint(rect.left() + margin, top), QPoint(rect.right() - margin, top + 9)));
    } else {
        const int left = rect.left() + (rect.width() - 1 - 9) / 2;
        DrawHelper::drawRect(painter,
                             QRect(QPoint(left, rect.top() + margin), QPoint(left + 9, rect.bottom() - margin)));
    }
}

}  // namespace

// The painter's pen and brush are not restored; a caller that draws on must set its own.
void PaintStateInfo::drawImage(QPainter& painter, const QRect& rect, bool frame) const {
    const QRect inside(rect.left(), rect.top(), rect.width() - 1, rect.height() - 1);
    if (imageType == IMAGE_TYPE_COLOR) {
        const QColor colour(pathText(background));
        painter.setPen(QPen(colour, 1));
        painter.setBrush(QBrush(colour, Qt::SolidPattern));
        DrawHelper::drawRect(painter, inside);
    } else if (imageType != IMAGE_TYPE_NONE) {
        // Must live as long as pm, which may point to it.
        QPixmap scratch;
        const QPixmap* pm = imageOf(scratch, background);
        if (!loaded(pm))
            drawPlaceholder(painter, rect, Qt::lightGray);
        else if (imageType == IMAGE_TYPE_PIXMAP)
            DrawHelper::drawPixmap(painter, rect, *pm);
    }
    if (frame) {
        painter.setPen(QPen(QColor("red"), 5));
        DrawHelper::drawRect(painter, inside);
    }
}

void PaintStateInfo::drawImageHorizontalBar(QPainter& painter, const QRect& rect, float ratio, int margin,
                                            bool) const {
    QPixmap scratch;
    const QPixmap* pm = imageType == IMAGE_TYPE_PIXMAP ? imageOf(scratch, background) : nullptr;
    // Written as a negated range so that a NaN ratio, which fails both comparisons, also gets the
    // placeholder.
    if (!loaded(pm) || !(ratio >= 0.0f && ratio <= 1.0f)) {
        drawBarPlaceholder(painter, rect, margin, true);
        return;
    }
    // The image holds four pieces of equal width: left cap, filled, empty, right cap. The caps
    // keep their size and the middle pieces are stretched. A 40-pixel image in a rect 120 wide at
    // ratio 0.5 gives q = 10, inner = 100 and filled = 50: cap 0 to 9, filled 10 to 59, empty 60
    // to 109, cap 110 to 119.
    const int q = pm->width() / 4;
    const int h = pm->height();
    const int top = rect.top() + (rect.height() - h) / 2;
    const int inner = rect.width() - 2 * q;
    const int filled = (int)((double)((float)inner * ratio) + 0.5);
    const int x = rect.left();
    DrawHelper::drawPixmap(painter, QPoint(x, top), *pm, QRect(0, 0, q, h));
    DrawHelper::drawPixmap(painter, QRect(x + q, top, filled, h), *pm, QRect(q, 0, q, h));
    // Takes what the rounded filled part leaves, so the two always add up to inner without a gap.
    DrawHelper::drawPixmap(painter, QRect(x + q + filled, top, inner - filled, h), *pm, QRect(2 * q, 0, q, h));
    DrawHelper::drawPixmap(painter, QPoint(rect.right() + 1 - q, top), *pm, QRect(3 * q, 0, q, h));
}

void PaintStateInfo::drawImageVerticalBar(QPainter& painter, const QRect& rect, float ratio, int margin,
                                          bool) const {
    QPixmap scratch;
    const QPixmap* pm = imageType == IMAGE_TYPE_PIXMAP ? imageOf(scratch, background) : nullptr;
    if (!loaded(pm) || !(ratio >= 0.0f && ratio <= 1.0f)) {
        drawBarPlaceholder(painter, rect, margin, false);
        return;
    }
    // From the top the quarters are cap, empty, filled, cap: the empty piece comes second here, as
    // the bar fills from the bottom.
    const int q = pm->height() / 4;
    const int w = pm->width();
    const int left = rect.left() + (rect.width() - w) / 2;
    const int inner = rect.height() - 2 * q;
    // The empty part is the one rounded, so a half goes to it: inner 99 at ratio 0.5 gives 50
    // empty and 49 filled, while the horizontal bar gives 50 filled.
    const int empty = (int)((1.0 - (double)ratio) * (double)inner + 0.5);
    const int y = rect.top();
    DrawHelper::drawPixmap(painter, QPoint(left, y), *pm, QRect(0, 0, w, q));
    DrawHelper::drawPixmap(painter, QRect(left, y + q, w, empty), *pm, QRect(0, q, w, q));
    DrawHelper::drawPixmap(painter, QRect(left, y + q + empty, w, inner - empty), *pm, QRect(0, 2 * q, w, q));
    DrawHelper::drawPixmap(painter, QPoint(left, rect.bottom() + 1 - q), *pm, QRect(0, 3 * q, w, q));
}

StyleCollection& StyleCollection::getInstance() {
    static StyleCollection instance;
    return instance;
}

kerr_t StyleCollection::addFont(unsigned int id, const QFont& font) {
    ++m_Generation;
    m_Fonts.insert(id, font);
    return RES_NONE;
}

QFont StyleCollection::getFont(unsigned int id) const { return m_Fonts.value(id, QFont()); }

kerr_t StyleCollection::addImage(const QString& path, bool load) {
    // Refused before the generation is raised, so a repeated registration does not invalidate
    // finished drawings.
    if (m_Images.contains(path)) return ERR;
    ++m_Generation;
    // The lookup creates the empty entry, so the path counts as registered even if loading fails.
    // The failure is not answered here; getImage logs it on first use.
    QPixmap& pm = m_Images[path];
    if (load) (void)pm.load(path);
    return RES_NONE;
}

// Never answers null: a missing image is an empty pixmap, so callers test isNull. The result
// points either into a map of this object or to scratch.
const QPixmap* StyleCollection::getImage(QPixmap& scratch, const QString& path) const {
    const auto it = m_Images.constFind(path);
    // A registered entry wins even when empty; an embedded image of the same path is then not
    // tried.
    if (it != m_Images.constEnd()) {
        if (it.value().isNull()) warnMissing(path);
        return &it.value();
    }
    const auto cached = m_Embedded.constFind(path);
    if (cached != m_Embedded.constEnd()) return &cached.value();
    const bool embedded = path.startsWith(QLatin1Char(':'));
    if (embedded && m_Missing.contains(path)) {
        // Emptied because the caller may pass a scratch that still holds an earlier picture.
        scratch = QPixmap();
        return &scratch;
    }
    // An embedded image is decoded past QPixmap's own cache, which would
    // answer a path registered over with the earlier picture; it is kept here.
    scratch = embedded ? QPixmap::fromImage(QImage(path)) : QPixmap(path);
    if (scratch.isNull()) {
        // Not kept as an image: a resource registered later may still bring
        // it, and registering forgets the misses.
        warnMissing(path);
        if (embedded) m_Missing.insert(path);
        return &scratch;
    }
    // Answers the kept copy, so the result does not depend on the caller's scratch.
    if (embedded) return &m_Embedded.insert(path, scratch).value();
    return &scratch;
}

void StyleCollection::forgetEmbeddedImages() {
    ++m_Generation;
    m_Embedded.clear();
    m_Missing.clear();
    // Slices are read from the same resources, so they go too. Images registered through addImage
    // stay.
    m_Slices.clear();
}

// "9:25" gives NINE with first 25, "h3:10:12" gives HORIZONTAL_3 with 10 and 12. A wrong count, an
// unknown form, or a number that is negative or unreadable gives NONE as a whole, never a
// half-filled result.
ImageSlices ImageSlices::parse(const QString& text) {
    ImageSlices s;
    const QStringList parts = text.split(QLatin1Char(':'));
    QVector<int> n;
    for (int i = 1; i < parts.size(); ++i) {
        bool ok = false;
        n.append(parts[i].toInt(&ok));
        if (!ok || n.back() < 0) return ImageSlices();
    }
    // split yields at least one part even for an empty text, so parts[0] exists.
    if (parts[0] == QLatin1String("9") && n.size() == 1) {
        s.form = NINE;
        s.first = n[0];
    } else if ((parts[0] == QLatin1String("h3") || parts[0] == QLatin1String("v3")) && n.size() == 2) {
        s.form = parts[0] == QLatin1String("h3") ? HORIZONTAL_3 : VERTICAL_3;
        s.first = n[0];
        s.second = n[1];
    }
    return s;
}

ImageSlices StyleCollection::imageSlices(const QString& path) const {
    const auto it = m_Slices.constFind(path);
    if (it != m_Slices.constEnd()) return it.value();
    ImageSlices s;
    if (path.startsWith(QLatin1Char(':'))) {
        // PNG named: no probing of the image plugins.
        QImageReader reader(path, "png");
        s = ImageSlices::parse(reader.text(QStringLiteral("Slices")));
    }
    // NONE is stored as well, so an image without slices is not opened again until
    // forgetEmbeddedImages.
    m_Slices.insert(path, s);
    return s;
}

QPixmap StyleCollection::pixmap(const QString& path) const {
    QPixmap scratch;
    // The copy shares its data with the cached picture and keeps it alive after scratch is gone or
    // the cache is emptied.
    return *getImage(scratch, path);
}

PaintStateCollection& PaintStateCollection::getInstance() {
    static PaintStateCollection instance;
    return instance;
}

// Replaces the whole state, not single fields. A null textColor gives an invalid QColor.
// StyleCollection's generation is not raised by this.
kerr_t PaintStateCollection::addState(const QString& name, unsigned int fontId, const char* textColor,
                                      PaintStateInfo::ImageType type, const char* background) {
    if (name.isEmpty()) return ERR;
    PaintStateInfo state;
    state.fontId = fontId;
    state.textColor = textColor != nullptr ? QColor(QString::fromUtf8(textColor)) : QColor();
    state.imageType = type;
    state.background = background;
    m_States.insert(name, state);
    return RES_NONE;
}

const PaintStateInfo& PaintStateCollection::getState(const QString& name) const {
    const auto it = m_States.constFind(name);
    // The default state is of type IMAGE_TYPE_PIXMAP with a null background, so drawing an unknown
    // name shows the placeholder.
    return it != m_States.constEnd() ? it.value() : m_Default;
}

}  // namespace UIWidgets
