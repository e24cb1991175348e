#include "UI/GUISystem/art/gui_ArtWords.h"

#include <stdio.h>

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPainterPath>
#include <QRawFont>
#include <QVector>

namespace UIWidgets {
namespace Art {

namespace {

// Outlines are taken at this size and scaled: no hinting, no rounding to
// the pixel grid of a small size, so the shapes do not depend on the
// machine's font settings.
const double kUnit = 100;
// Below this capital height a line is tried in two.
const double kReadableCap = 6.5;
// Baseline to baseline, in capital heights.
const double kLineStep = 1.6;

struct Face {
    QRawFont font;
    QString file;
    bool chosen = false;
};

// Kept to the end of the process: the font engine behind it goes with the
// application object, before static objects would be destroyed.
Face& face() {
    static Face* f = new Face;
    return *f;
}

const QRawFont& wordFont() {
    Face& f = face();
    if (!f.chosen) {
#ifdef RV8_WORD_FONT
        if (!setWordFont(QStringLiteral(RV8_WORD_FONT)))
            fprintf(stderr, "warning: the font %s cannot be used: words in Qt's default face\n", RV8_WORD_FONT);
#else
        (void)setWordFont(QString());
#endif
    }
    return f.font;
}

struct Shaped {
    QPainterPath path;  // baseline at y 0, ink centred on x 0
    QRectF ink;
};

const QChar kArrow(0x2192);

// An arrow to the right in the place of a character, for faces without one:
// a stroke at the height of a hyphen and a head as tall as the capitals.
QPainterPath arrowGlyph(double cap, double& advance) {
    const double len = cap * 1.5, stroke = cap * 0.16, head = cap * 0.55, mid = -cap * 0.48, side = cap * 0.25;
    QPainterPath p;
    p.setFillRule(Qt::WindingFill);
    p.addRect(QRectF(side, mid - stroke / 2, len - head * 0.9, stroke));
    QPolygonF tip;
    tip << QPointF(side + len, mid) << QPointF(side + len - head, mid - head * 0.75)
        << QPointF(side + len - head, mid + head * 0.75);
    p.addPolygon(tip);
    p.closeSubpath();
    advance = len + 2 * side;
    return p;
}

Shaped shape(const QRawFont& font, const QString& text) {
    Shaped s;
    const double cap = font.capHeight() > 0 ? font.capHeight() : kUnit * 0.7;
    double x = 0;
    for (const QChar c : text) {
        if (c == kArrow && !font.supportsCharacter(c)) {
            double advance = 0;
            QPainterPath a = arrowGlyph(cap, advance);
            a.translate(x, 0);
            s.path.addPath(a);
            x += advance;
            continue;
        }
        const QVector<quint32> glyphs = font.glyphIndexesForString(QString(c));
        const QVector<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
        for (int i = 0; i < glyphs.size(); ++i) {
            QPainterPath g = font.pathForGlyph(glyphs[i]);
            g.translate(x, 0);
            s.path.addPath(g);
            x += advances.value(i).x();
        }
    }
    s.ink = s.path.boundingRect();
    s.path.translate(-s.ink.center().x(), 0);
    s.ink.translate(-s.ink.center().x(), 0);
    return s;
}

struct Block {
    QPainterPath path;
    QRectF ink;
    double scale = 0;  // to fit the box
};

Block layOut(const QRawFont& font, const QStringList& lines, const QRectF& box, double maxCap) {
    const double cap = font.capHeight() > 0 ? font.capHeight() : kUnit * 0.7;
    Block b;
    for (int k = 0; k < lines.size(); ++k) {
        Shaped s = shape(font, lines[k]);
        s.path.translate(0, k * cap * kLineStep);
        b.path.addPath(s.path);
    }
    b.ink = b.path.boundingRect();
    if (b.ink.isEmpty()) return b;
    b.scale = qMin(qMin(box.width() / b.ink.width(), box.height() / b.ink.height()), maxCap / cap);
    return b;
}

}  // namespace

bool setWordFont(const QString& file) {
    Face& f = face();
    f.chosen = true;
    // The font engine comes with the GUI application; without one no words.
    if (QGuiApplication::instance() == nullptr) {
        fprintf(stderr, "warning: no GUI application: images drawn without their words\n");
        f.font = QRawFont();
        f.file.clear();
        return false;
    }
    QFile in(file);
    if (!file.isEmpty() && in.open(QIODevice::ReadOnly)) {
        QRawFont font(in.readAll(), kUnit, QFont::PreferNoHinting);
        if (font.isValid()) {
            f.font = font;
            f.file = file;
            return true;
        }
    }
    QFont fallback;
    fallback.setPixelSize((int)kUnit);
    fallback.setBold(true);
    f.font = QRawFont::fromFont(fallback);
    f.file.clear();
    return false;
}

QString wordFontFile() {
    (void)wordFont();
    return face().file;
}

QStringList wordLines(const QString& words) { return words.isEmpty() ? QStringList() : words.split(QLatin1Char('|')); }

QRectF drawWords(QPainter& p, const QRectF& box, const QStringList& lines, const QColor& colour, double maxCap) {
    const QRawFont& font = wordFont();
    if (lines.isEmpty() || box.width() <= 0 || box.height() <= 0 || !font.isValid()) return QRectF();
    Block b = layOut(font, lines, box, maxCap);
    const double cap = font.capHeight() > 0 ? font.capHeight() : kUnit * 0.7;
    if (lines.size() == 1 && b.scale * cap < kReadableCap && lines[0].contains(QLatin1Char(' '))) {
        // The blank that gives the two most even lines.
        const QString& text = lines[0];
        int best = -1;
        double bestWidth = 0;
        for (int i = text.indexOf(QLatin1Char(' ')); i >= 0; i = text.indexOf(QLatin1Char(' '), i + 1)) {
            const double w = qMax(shape(font, text.left(i)).ink.width(), shape(font, text.mid(i + 1)).ink.width());
            if (best < 0 || w < bestWidth) {
                best = i;
                bestWidth = w;
            }
        }
        const Block two = layOut(font, {text.left(best), text.mid(best + 1)}, box, maxCap);
        if (two.scale > b.scale) b = two;
    }
    if (b.scale <= 0) return QRectF();
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(b.scale, b.scale);
    t.translate(-b.ink.center().x(), -b.ink.center().y());
    const QPainterPath placed = t.map(b.path);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(placed);
    p.restore();
    return placed.boundingRect();
}

}  // namespace Art
}  // namespace UIWidgets
