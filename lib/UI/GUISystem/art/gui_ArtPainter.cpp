// The console's look, one for every screen:
// - Panels are dark slate (kPanel), flat, with a 1-pixel lighter line on top
//   and a darker one at the bottom; graphs add a faint grid.
// - Keys and tabs are flat with a fine lighter border and rounded corners
//   (tabs round only their outer corners). "_off" is dark (kKeyOff), "_on"
//   is lit: filled with the colour the name or the table says, else amber
//   (kLit); a key whose name gives a colour ("bt_red", "chcolor_bt_blue") is
//   lit in it unless it is the "_off" form. "_handled" is the same key
//   pressed: every colour darker.
// - "_focus"/"_focused" adds a 2-pixel yellow frame (kFocus), "_selected" a
//   blue highlight (kSelected), "_disable" dims the whole image to 40 %.
//   "_round" frames are rounded.
// - Meter bars run green, yellow, red from the quiet end; "_bg", "_off" and
//   "_base" are the unlit bar (the same segments, dark), "_over" and
//   "_sigma" red, "_fg" the lit form.
// - Knobs are dark discs with a light pointer line; fader caps a grey cap
//   with a white line across its middle.
// - Icons are light line drawings (1/16 of their size, at least 1.5 pixels)
//   on a transparent ground: the symbol the table gives (gui_ArtSymbols.h).
// - Words are the table's, in the console's bold face, centred, as large as
//   a third of the key's height allows (capitals at most 11 pixels), inside
//   a margin of an eighth of the shorter side: light on dark keys, dark on
//   light ones. Only images that no widget titles carry words, so no word
//   shows twice. A key with a symbol draws it in the words' colour.
// - "testpattern" rows are the LCD test's patterns, drawn exactly by their
//   pixel rules (drawTestPattern).
// Sliced images keep everything that is not uniform inside their corners
// and ends, so that the styled drawing can stretch their middles.
#include "UI/GUISystem/art/gui_ArtPainter.h"
#include "UI/GUISystem/art/gui_ArtSymbols.h"
#include "UI/GUISystem/art/gui_ArtWords.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QVector>
#include <QtMath>

namespace UIWidgets {
namespace Art {

namespace {

const QColor kPanel(0x1c, 0x1f, 0x24);
const QColor kPanelLine(0x2b, 0x30, 0x37);
const QColor kPanelDark(0x12, 0x14, 0x17);
const QColor kGrid(0x2e, 0x34, 0x3c);
const QColor kKeyOff(0x2e, 0x33, 0x3b);
const QColor kKeyBorder(0x5c, 0x64, 0x6f);
const QColor kLit(0xe0, 0x9a, 0x2e);
const QColor kFocus(0xf2, 0xc9, 0x2f);
const QColor kSelected(0x3d, 0x8b, 0xe6);
const QColor kLine(0xd8, 0xdd, 0xe3);
const QColor kLineOff(0x80, 0x88, 0x92);
const QColor kMeterGreen(0x3c, 0xc8, 0x4a);
const QColor kMeterYellow(0xe8, 0xd0, 0x30);
const QColor kMeterRed(0xe0, 0x3a, 0x30);
const QColor kInk(0x15, 0x17, 0x1b);
const double kDisabledOpacity = 0.4;
// Capital heights of words, in pixels: keys, tabs, plates and panels; icons.
const double kMaxCap = 11;
const double kIconMaxCap = 14;
const int kHandledDarker = 145;  // QColor::darker factor

struct NamedColour {
    const char* name;
    QColor colour;
};
// Matched against whole words of a name.
const NamedColour kNamedColours[] = {
    {"skyblue", QColor(0x5e, 0xc8, 0xf0)}, {"purple", QColor(0x9b, 0x5f, 0xd6)},
    {"orange", QColor(0xe8, 0x8a, 0x2b)},  {"yellow", QColor(0xe8, 0xcf, 0x3a)},
    {"green", QColor(0x3f, 0xb9, 0x50)},   {"white", QColor(0xe8, 0xe8, 0xe8)},
    {"black", QColor(0x10, 0x10, 0x10)},   {"gray", QColor(0x8a, 0x90, 0x99)},
    {"grey", QColor(0x8a, 0x90, 0x99)},    {"pink", QColor(0xe8, 0x6f, 0xae)},
    {"blue", QColor(0x3b, 0x7f, 0xe0)},    {"red", QColor(0xd9, 0x45, 0x3c)},
    {"lightgreen", QColor(0x8c, 0xd8, 0x5a)}, {"cyan", QColor(0x3c, 0xc8, 0xd2)},
    {"sky", QColor(0x5e, 0xc8, 0xf0)},     {"orange2", QColor(0xc8, 0x6a, 0x1e)},
    {"wht", QColor(0xe8, 0xe8, 0xe8)},
};

QString baseName(const QString& path) {
    QString n = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (n.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) n.chop(4);
    return n;
}

// The name's words, split at "_", lower case.
QStringList wordsOf(const QString& path) { return baseName(path).toLower().split(QLatin1Char('_')); }

bool has(const QStringList& words, const char* w) { return words.contains(QLatin1String(w)); }

QColor handled(const QColor& c, const NameState& s) { return s.handled ? c.darker(kHandledDarker) : c; }

// What a lit element glows in: the named colour, else amber.
QColor lit(const NameState& s) { return s.colour.isValid() ? s.colour : kLit; }

QPainterPath roundedRect(const QRectF& r, double radius, bool tl, bool tr, bool br, bool bl) {
    QPainterPath p;
    const double d = radius * 2;
    p.moveTo(r.left() + (tl ? radius : 0), r.top());
    p.lineTo(r.right() - (tr ? radius : 0), r.top());
    if (tr) p.arcTo(QRectF(r.right() - d, r.top(), d, d), 90, -90);
    p.lineTo(r.right(), r.bottom() - (br ? radius : 0));
    if (br) p.arcTo(QRectF(r.right() - d, r.bottom() - d, d, d), 0, -90);
    p.lineTo(r.left() + (bl ? radius : 0), r.bottom());
    if (bl) p.arcTo(QRectF(r.left(), r.bottom() - d, d, d), 270, -90);
    p.lineTo(r.left(), r.top() + (tl ? radius : 0));
    if (tl) p.arcTo(QRectF(r.left(), r.top(), d, d), 180, -90);
    p.closeSubpath();
    return p;
}

// Corner radius that stays inside the corners a slicing keeps.
double radiusFor(const ImageRow& row, double wanted) {
    double r = qMin(wanted, qMin(row.size.width(), row.size.height()) / 4.0);
    if (row.slicing == ImageRow::SLICE_9) r = qMin(r, (double)row.first);
    if (row.slicing == ImageRow::SLICE_H3) r = qMin(r, (double)qMin(row.first, row.second));
    if (row.slicing == ImageRow::SLICE_V3) r = qMin(r, (double)qMin(row.first, row.second));
    return qMax(r, 0.0);
}

void focusFrame(QPainter& p, const QRectF& r, double radius) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kFocus, 2));
    p.drawPath(roundedRect(r.adjusted(1, 1, -1, -1), qMax(0.0, radius - 1), true, true, true, true));
}

// The inside of an image that its words and symbol keep to: the border
// and a margin of an eighth of the shorter side off every edge.
QRectF contentBox(const QSize& size) {
    const double margin = 1 + qMax(2.0, qRound(qMin(size.width(), size.height()) * 0.12) * 1.0);
    return QRectF(0, 0, size.width(), size.height()).adjusted(margin, margin, -margin, -margin);
}

// Capital height of the words of keys, tabs, plates and panels: a third of
// the image's height, at most kMaxCap.
double capFor(const QSize& size, double share) { return qMin(kMaxCap, size.height() * share); }

// Light words on dark grounds, dark ones on light grounds.
QColor inkOn(const QColor& ground) {
    const double luma = 0.299 * ground.red() + 0.587 * ground.green() + 0.114 * ground.blue();
    return luma > 150 ? kInk : QColor(Qt::white);
}

// The row's symbol and words in box, in colour: the symbol alone centred,
// the words alone centred, or the symbol in a square at the left and the
// words in the rest.
// The symbols of a row: a name, or names each with the x of its centre.
struct PlacedSymbol {
    QString name;
    int x = -1;  // -1: in the middle of the box
};
QVector<PlacedSymbol> symbolsOf(const ImageRow& row) {
    QVector<PlacedSymbol> out;
    if (row.symbol.isEmpty()) return out;
    for (const QString& item : row.symbol.split(QLatin1Char(','))) {
        const QStringList parts = item.split(QLatin1Char(':'));
        out.append({parts[0], parts.size() > 1 ? parts[1].toInt() : -1});
    }
    return out;
}

void drawContent(QPainter& p, const ImageRow& row, const QRectF& box, const QColor& colour, double lineWidth,
                 double maxCap) {
    const QVector<PlacedSymbol> placed = symbolsOf(row);
    if (placed.size() > 1 || (placed.size() == 1 && placed[0].x >= 0)) {
        // Marks along a strip (the toolbar's tabs), each in a square of the
        // box's height around its place.
        const double side = qMin(box.height(), 24.0);
        for (const PlacedSymbol& ps : placed)
            (void)drawSymbol(p, ps.name, QRectF(ps.x - side / 2, box.center().y() - side / 2, side, side), colour,
                             lineWidth);
        return;
    }
    const QStringList lines = wordLines(row.text);
    if (!row.symbol.isEmpty() && lines.isEmpty()) {
        (void)drawSymbol(p, row.symbol, box, colour, lineWidth);
        return;
    }
    QRectF words = box;
    if (!row.symbol.isEmpty()) {
        const double side = qMin(box.height(), box.width() / 3);
        (void)drawSymbol(p, row.symbol, QRectF(box.left(), box.center().y() - side / 2, side, side), colour,
                         lineWidth);
        words.setLeft(box.left() + side + qMax(2.0, side / 5));
    }
    (void)drawWords(p, words, lines, colour, maxCap);
}

void drawPanel(QPainter& p, const ImageRow& row, const NameState& s) {
    const QRectF r(0, 0, row.size.width(), row.size.height());
    QColor fill = s.selected ? kSelected.darker(260) : kPanel;
    if (s.on) fill = kPanel.lighter(125);
    p.fillRect(r, handled(fill, s));
    p.fillRect(QRectF(0, 0, r.width(), 1), handled(kPanelLine, s));
    p.fillRect(QRectF(0, r.height() - 1, r.width(), 1), kPanelDark);
}

void drawGrid(QPainter& p, const QSize& size, int columns, int rows, const QColor& colour) {
    p.setPen(QPen(colour, 1));
    for (int i = 1; i < columns; ++i) {
        const int x = size.width() * i / columns;
        p.drawLine(QPointF(x + 0.5, 0), QPointF(x + 0.5, size.height()));
    }
    for (int i = 1; i < rows; ++i) {
        const int y = size.height() * i / rows;
        p.drawLine(QPointF(0, y + 0.5), QPointF(size.width(), y + 0.5));
    }
}

void drawBackground(QPainter& p, const ImageRow& row, const NameState& s, const QStringList& w) {
    const QString name = baseName(row.path).toLower();
    if (name.contains(QLatin1String("mask"))) {
        // Covers the ends of a scrolling graph: opaque at the outer side,
        // fading towards the graph.
        const bool left = has(w, "left");
        QLinearGradient g(0, 0, row.size.width(), 0);
        QColor clear = kPanel;
        clear.setAlpha(0);
        g.setColorAt(0, left ? kPanel : clear);
        g.setColorAt(1, left ? clear : kPanel);
        p.fillRect(QRectF(QPointF(0, 0), QSizeF(row.size)), g);
        return;
    }
    if (name.contains(QLatin1String("shade"))) {
        // A shadow over the edge of a list: dark at the edge the name says,
        // clear towards the list.
        const bool bottom = has(w, "btm") || has(w, "bottom");
        QLinearGradient g(0, 0, 0, row.size.height());
        QColor dark = kPanelDark;
        dark.setAlpha(170);
        QColor clear = kPanelDark;
        clear.setAlpha(0);
        g.setColorAt(0, bottom ? clear : dark);
        g.setColorAt(1, bottom ? dark : clear);
        p.fillRect(QRectF(QPointF(0, 0), QSizeF(row.size)), g);
        return;
    }
    if (name.startsWith(QLatin1String("aux_bg_base"))) {
        // The ground of the sends thumbnail, which lies over a channel bar's
        // column: clear, so that the column and its frame show through.
        return;
    }
    drawPanel(p, row, s);
    if (name.contains(QLatin1String("graph"))) {
        p.fillRect(QRectF(2, 2, row.size.width() - 4, row.size.height() - 4), kPanelDark);
        const bool rta = has(w, "rta");
        drawGrid(p, row.size, qMax(2, row.size.width() / 36), qMax(2, row.size.height() / 30),
                 rta ? kGrid.lighter(130) : kGrid);
        if (name.contains(QLatin1String("gatecomp")) && !has(w, "bg")) {
            // The unity line of a dynamics graph; lit when the processor is on.
            const QColor c = s.off ? kLineOff : lit(s);
            p.setPen(QPen(c, qMax(1.5, qMin(row.size.width(), row.size.height()) / 90.0)));
            p.setRenderHint(QPainter::Antialiasing, true);
            p.drawLine(QPointF(2, row.size.height() - 2), QPointF(row.size.width() - 2, 2));
        }
    } else if (name.contains(QLatin1String("toolbar"))) {
        p.fillRect(QRectF(0, row.size.height() - 2, row.size.width(), 1), kKeyBorder);
    }
    const QRectF box = contentBox(row.size);
    drawContent(p, row, box, handled(s.on ? QColor(Qt::white) : kLine, s),
                qMax(1.5, qMin(box.width(), box.height()) / 12), capFor(row.size, 0.45));
}

void drawKey(QPainter& p, const ImageRow& row, const NameState& s, bool tab, const QStringList& w) {
    QRectF r = QRectF(0, 0, row.size.width(), row.size.height()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QVector<PlacedSymbol> placed = symbolsOf(row);
    const bool aroundMark = row.alpha && placed.size() == 1 && placed[0].x >= 0;
    // A key laid over a caption (a table's column header) lets it show.
    const bool overlay = row.alpha && !aroundMark;
    if (aroundMark) {
        // A tab drawn over a strip wider than itself (the toolbar's lit
        // tabs): lit around its mark only, so the strip's other marks show.
        const double half = qMin((double)placed[0].x, row.size.width() - (double)placed[0].x);
        r = QRectF(placed[0].x - half, 0, 2 * half, row.size.height()).adjusted(0.5, 0.5, -0.5, -0.5);
    }
    const double radius = radiusFor(row, tab ? 5 : 6);
    bool tl = true, tr = true, br = true, bl = true;
    if (tab) {
        // A tab row: the left tab rounds its left corners, the right one its
        // right corners, the middle ones none.
        const bool l = has(w, "l"), rr = has(w, "r");
        tl = bl = l;
        tr = br = rr;
    }
    QPainterPath shape = roundedRect(r, radius, tl, tr, br, bl);
    if (has(w, "circle")) {
        // A round key in the middle of its touch area.
        const double d = qMin(r.width(), r.height());
        shape = QPainterPath();
        shape.addEllipse(QRectF(r.center().x() - d / 2, r.center().y() - d / 2, d, d));
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    // A key whose name gives a colour is lit in it unless it is the "_off" form.
    const bool lights = s.on || s.partial || (s.colour.isValid() && !s.off);
    const QColor fill = lights ? lit(s).darker(s.partial ? 170 : 115) : kKeyOff;
    const QColor border = lights ? lit(s).lighter(135) : kKeyBorder;
    p.setPen(QPen(handled(border, s), 1));
    if (overlay) {
        // A frame and a light tint when lit, so that the caption shows through.
        QColor tint = handled(fill, s);
        tint.setAlpha(lights ? (s.partial ? 60 : 110) : 0);
        p.setBrush(tint);
    } else {
        p.setBrush(handled(fill, s));
    }
    p.drawPath(shape);
    if (lights && !s.handled && !overlay) {
        // A lit key glows a little more along its top.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 40));
        double glow = r.height() / 3;
        // Inside the top border of a key that stretches up and down.
        if (row.slicing == ImageRow::SLICE_9 || row.slicing == ImageRow::SLICE_V3) glow = qMin(glow, row.first - 1.0);
        p.drawPath(roundedRect(QRectF(r.left() + 1, r.top() + 1, r.width() - 2, qMax(1.0, glow)),
                               qMax(0.0, radius - 1), tl, tr, false, false)
                       .intersected(shape));
    }
    if (s.selected) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kSelected, 2));
        p.drawPath(roundedRect(r.adjusted(1, 1, -1, -1), qMax(0.0, radius - 1), tl, tr, br, bl));
    }
    const QRectF box = contentBox(row.size);
    drawContent(p, row, box, handled(lights ? inkOn(fill) : kLine, s), qMax(1.5, qMin(box.width(), box.height()) / 12),
                capFor(row.size, 0.34));
    if (s.focused) focusFrame(p, r, radius);
}

void drawFrame(QPainter& p, const ImageRow& row, const NameState& s, const QStringList& w) {
    const QRectF r = QRectF(0, 0, row.size.width(), row.size.height());
    p.setRenderHint(QPainter::Antialiasing, true);
    const double radius = s.round ? radiusFor(row, 6) : 0;
    if (has(w, "static") || has(w, "black")) {
        p.setPen(QPen(kKeyBorder, 1));
        p.setBrush(QColor(0x08, 0x09, 0x0b));
        p.drawPath(roundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radiusFor(row, 4), true, true, true, true));
        return;
    }
    if (baseName(row.path).toLower().contains(QLatin1String("highlight"))) {
        QColor fill = kSelected;
        fill.setAlpha(70);
        p.setPen(QPen(kSelected.lighter(120), 1));
        p.setBrush(fill);
        p.drawPath(roundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radiusFor(row, 5), true, true, true, true));
        return;
    }
    QColor c = kKeyBorder;
    if (s.selected) c = kSelected;
    if (has(w, "selch") || s.on) c = lit(s);
    if (s.focused) c = kFocus;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(handled(c, s), 2));
    p.drawPath(roundedRect(r.adjusted(1, 1, -1, -1), radius, true, true, true, true));
}

void drawPlate(QPainter& p, const ImageRow& row, const NameState& s, const QStringList& w) {
    const QRectF r = QRectF(0, 0, row.size.width(), row.size.height());
    p.setRenderHint(QPainter::Antialiasing, true);
    if (has(w, "omni")) {
        // A port mark over a destination plate: a small OMNI mark in the
        // strip above the plate's words, the rest clear for them.
        const double d = 13;
        const QPointF centre(4 + d / 2, 1 + d / 2);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(handled(kLine, s), 1.5));
        p.drawEllipse(centre, d / 2, d / 2);
        p.drawEllipse(centre, d / 5, d / 5);
        return;
    }
    if (has(w, "color") || s.colour.isValid()) {
        // A colour bar: the channel colour, flat.
        p.fillRect(r, handled(s.colour.isValid() ? s.colour : lit(s), s));
        return;
    }
    // The last recalled scene's bar and a scene's fade badge.
    if (has(w, "lastscene") || has(w, "fade")) {
        const QColor badge = handled(has(w, "fade") ? kMeterYellow : kMeterGreen, s);
        p.fillRect(r, badge);
        const QRectF box = contentBox(row.size);
        drawContent(p, row, box, inkOn(badge), qMax(1.5, qMin(box.width(), box.height()) / 12),
                    capFor(row.size, 0.5));
        return;
    }
    // A caption ("rcs_bg_fader_on") is named after its column, not a state.
    const bool caption = has(w, "bg");
    const bool on = s.on && !caption;
    QColor face = has(w, "popup") ? QColor(0x33, 0x39, 0x44) : QColor(0x2a, 0x2f, 0x37);
    if (on) face = face.lighter(150);
    p.setPen(QPen(handled(kKeyBorder, s), 1));
    p.setBrush(handled(face, s));
    p.drawPath(roundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radiusFor(row, 4), true, true, true, true));
    if (on) p.fillRect(QRectF(2, 1, r.width() - 4, 2), lit(s));
    if (s.selected) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kSelected, 2));
        p.drawPath(roundedRect(r.adjusted(1, 1, -1, -1), radiusFor(row, 3), true, true, true, true));
    }
    QRectF box = contentBox(row.size);
    // A caption under a column's key leaves the key's arrow its bottom quarter.
    if (caption && row.alpha) box.setBottom(box.bottom() - row.size.height() / 6.0);
    drawContent(p, row, box, handled(on ? QColor(Qt::white) : s.off && !caption ? kLineOff : kLine, s),
                qMax(1.5, qMin(box.width(), box.height()) / 12), capFor(row.size, caption ? 0.3 : 0.45));
    if (s.focused) focusFrame(p, r, radiusFor(row, 4));
}

void drawKnob(QPainter& p, const ImageRow& row, const NameState& s) {
    const QRectF r(0, 0, row.size.width(), row.size.height());
    p.setRenderHint(QPainter::Antialiasing, true);
    // A handle on a graph is a small disc in the middle of its touch area.
    const double side = qMin(r.width(), r.height());
    const double d = baseName(row.path).toLower().contains(QLatin1String("handle")) ? qRound(side * 0.4) : side - 2;
    const QRectF disc(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
    p.setPen(QPen(handled(s.selected ? kSelected : kKeyBorder, s), 1));
    p.setBrush(handled(QColor(0x3a, 0x40, 0x49), s));
    p.drawEllipse(disc);
    const QColor pointer = s.on ? lit(s) : (s.off ? kLineOff : kLine);
    if (!row.text.isEmpty() || !row.symbol.isEmpty()) {
        // A handle with a name (a filter band's letters) instead of a pointer.
        const double inner = d / qSqrt(2.0);
        const QRectF box(disc.center().x() - inner / 2, disc.center().y() - inner / 2, inner, inner);
        drawContent(p, row, box.adjusted(1, 1, -1, -1), handled(pointer, s), qMax(1.5, d / 12),
                    qMin(kIconMaxCap, inner * 0.45));
    } else {
        // The pointer at twelve o'clock, from near the centre to the rim.
        p.setPen(QPen(handled(pointer, s), qMax(1.5, d / 12), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(disc.center().x(), disc.center().y() - d * 0.12),
                   QPointF(disc.center().x(), disc.top() + d * 0.1));
    }
    if (s.focused) focusFrame(p, r, d / 2);
}

void drawFaderCap(QPainter& p, const ImageRow& row, const NameState& s, const QStringList& w) {
    // A fader cap seen from above: a rectangular grip, lighter at the front
    // edge, with ridges across and the pointer line in the middle. The cap
    // of a horizontal slider ("_h") is turned a quarter: its line runs down.
    const QSizeF size(row.size);
    const bool across = has(w, "h") || row.size.height() > row.size.width() * 3 / 2;
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF r = QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(0, 0, across ? size.width() : 0, across ? 0 : size.height());
    const QColor top = s.selected ? kSelected.lighter(110) : QColor(0xa8, 0xae, 0xb6);
    const QColor bottom = s.selected ? kSelected.darker(160) : QColor(0x4a, 0x50, 0x58);
    g.setColorAt(0, handled(top, s));
    g.setColorAt(0.45, handled(top.darker(130), s));
    g.setColorAt(0.55, handled(bottom.lighter(125), s));
    g.setColorAt(1, handled(bottom, s));
    p.setPen(QPen(handled(QColor(0x16, 0x18, 0x1c), s), 1));
    p.setBrush(g);
    p.drawPath(roundedRect(r, qMin(2.5, qMin(size.width(), size.height()) / 6), true, true, true, true));
    // Ridges: fine dark lines across the grip on both sides of the pointer.
    const double along = across ? size.width() : size.height();
    const double wide = across ? size.height() : size.width();
    const double step = qMax(2.0, along / 9);
    p.setPen(QPen(handled(QColor(0x20, 0x23, 0x28, 150), s), 1));
    for (double t = step; t < along - step / 2; t += step) {
        if (qAbs(t - along / 2) < step * 0.75) continue;
        if (across)
            p.drawLine(QPointF(t, wide * 0.18), QPointF(t, wide * 0.82));
        else
            p.drawLine(QPointF(wide * 0.18, t), QPointF(wide * 0.82, t));
    }
    // The pointer, in the channel colour the name gives, else white.
    const QColor line = handled(s.colour.isValid() ? s.colour : QColor(Qt::white), s);
    p.setPen(QPen(line, qMax(1.5, along / 12)));
    if (across)
        p.drawLine(QPointF(size.width() / 2, 2), QPointF(size.width() / 2, size.height() - 2));
    else
        p.drawLine(QPointF(2, size.height() / 2), QPointF(size.width() - 2, size.height() / 2));
    if (s.focused) focusFrame(p, r, 3);
}

// The meter colour at t (0 quiet end, 1 loud end).
QColor meterColour(double t) {
    if (t < 0.7) return kMeterGreen;
    if (t < 0.9) return kMeterYellow;
    return kMeterRed;
}

void drawMeterStrip(QPainter& p, const QRectF& r, bool vertical, bool unlit, bool over, const NameState& s) {
    const double length = vertical ? r.height() : r.width();
    const int segment = qMax(3, (int)(vertical ? r.width() : r.height()) / 2);
    for (int i = 0; i < (int)length; i += segment) {
        const double t = (i + segment / 2.0) / length;
        QColor c = over ? kMeterRed : meterColour(t);
        if (unlit) c = c.darker(330);
        const double len = qMin((double)segment - 1, length - i);
        const QRectF seg = vertical ? QRectF(r.left(), r.bottom() - i - len, r.width(), len)
                                    : QRectF(r.left() + i, r.top(), len, r.height());
        p.fillRect(seg, handled(c, s));
    }
}

void drawMeter(QPainter& p, const ImageRow& row, const NameState& s, const QStringList& w) {
    const QSize size = row.size;
    const bool vertical = size.height() > size.width();
    const QString name = baseName(row.path).toLower();
    if (!row.text.isEmpty() || name.contains(QLatin1String("text"))) {
        // A meter's caption ("OVER" over the lamps): the words alone, as
        // light as the scale's figures.
        p.setRenderHint(QPainter::Antialiasing, true);
        (void)drawWords(p, QRectF(0, 0, size.width(), size.height()).adjusted(1.5, 1.5, -1.5, -1.5),
                        wordLines(row.text), handled(kLine, s), size.height() * 0.75);
        return;
    }
    if (row.slicing == ImageRow::SLICE_H4 || row.slicing == ImageRow::SLICE_V4) {
        // Four equal parts along the bar: cap, filled piece, empty piece, cap.
        const bool h = row.slicing == ImageRow::SLICE_H4;
        const double q = (h ? size.width() : size.height()) / 4.0;
        auto part = [&](int i) {
            return h ? QRectF(i * q, 0, q, size.height()) : QRectF(0, i * q, size.width(), q);
        };
        p.fillRect(part(0), kKeyBorder);
        p.fillRect(part(3), kKeyBorder);
        p.fillRect(part(1), handled(s.bg ? kKeyOff : (s.over ? kMeterRed : kMeterGreen), s));
        p.fillRect(part(2), kPanelDark);
        return;
    }
    if (name.contains(QLatin1String("sld"))) {
        // A slider's track ("_bg") or its filled travel ("_fg", grey when
        // off), along the bar: across a horizontal bar, up a vertical one.
        // A sliced bar keeps its ends within the slices and is the same all
        // along its middle, so that a longer slider repeats it seamlessly;
        // only a whole fader image carries a scale.
        const bool horizontal = row.slicing == ImageRow::SLICE_H3 || (row.slicing != ImageRow::SLICE_V3 && !vertical);
        const QRectF r(0, 0, size.width(), size.height());
        const double thick = horizontal ? size.height() : size.width();
        const double slot = qMax(4.0, thick / 8.0);
        const double inset = row.slicing == ImageRow::SLICE_NONE ? 4 : qMin(4.0, qMin(row.first, row.second) / 2.0);
        const QRectF track = horizontal ? QRectF(inset, r.center().y() - slot / 2, size.width() - 2 * inset, slot)
                                        : QRectF(r.center().x() - slot / 2, inset, slot, size.height() - 2 * inset);
        p.setRenderHint(QPainter::Antialiasing, true);
        if (s.bg) {
            if (s.selected) p.fillRect(r, kSelected.darker(300));
            if (row.slicing == ImageRow::SLICE_NONE && !horizontal) {
                p.setPen(QPen(kGrid.lighter(140), 1));
                for (int i = 0; i <= 10; ++i) {
                    const double y = track.top() + track.height() * i / 10.0;
                    const double half = i == 5 ? slot * 2.5 : slot * 1.5;
                    p.drawLine(QPointF(r.center().x() - half, y), QPointF(r.center().x() + half, y));
                }
            }
            p.setPen(QPen(kKeyBorder.darker(140), 1));
            p.setBrush(kPanelDark);
            p.drawRoundedRect(track, slot / 2, slot / 2);
        } else {
            QColor c = s.off || has(w, "off") ? kLineOff : kSelected.lighter(130);
            if (s.selected) c = c.lighter(125);
            p.setPen(Qt::NoPen);
            p.setBrush(handled(c, s));
            p.drawRoundedRect(track, slot / 2, slot / 2);
        }
        return;
    }
    const QRectF r(0, 0, size.width(), size.height());
    const bool gainReduction = has(w, "gr");
    if (gainReduction && !s.bg) {
        p.fillRect(r, handled(kLit, s));
        return;
    }
    // "_off" and "_base" are the unlit form as well ("_bg" the track); a
    // "_sigma" clip lamp is red like an over lamp.
    drawMeterStrip(p, r, vertical, s.bg || s.off || has(w, "base"), s.over || has(w, "sigma"), s);
}

void drawScale(QPainter& p, const ImageRow& row, const NameState& s, const QStringList& w) {
    const QSize size = row.size;
    const bool vertical = size.height() > size.width();
    if (has(w, "pan")) {
        // The pan track ("_bg") and its lit travel ("_fg").
        const QRectF r(0, 0, size.width(), size.height());
        const QRectF track(2, r.center().y() - 2, r.width() - 4, 4);
        if (s.fg) {
            p.fillRect(track, handled(lit(s), s));
        } else {
            p.fillRect(track, kPanelDark);
            p.fillRect(QRectF(r.center().x() - 0.5, 2, 1, r.height() - 4), handled(kLine, s));
        }
        return;
    }
    p.setPen(QPen(handled(s.off ? kLineOff : kLine, s), 1));
    const int steps = qMax(2, (vertical ? size.height() : size.width()) / 12);
    for (int i = 0; i <= steps; ++i) {
        const double along = (vertical ? size.height() - 1 : size.width() - 1) * (double)i / steps + 0.5;
        const double reach = (i % 2 == 0 ? 1.0 : 0.5) * (vertical ? size.width() : size.height());
        if (vertical)
            p.drawLine(QPointF(size.width() - reach, along), QPointF(size.width(), along));
        else
            p.drawLine(QPointF(along, 0), QPointF(along, reach));
    }
}

void drawCell(QPainter& p, const ImageRow& row, const NameState& s) {
    const QRectF r = QRectF(0, 0, row.size.width(), row.size.height());
    p.setRenderHint(QPainter::Antialiasing, true);
    QColor fill = s.selected ? kSelected.darker(140) : QColor(0x14, 0x16, 0x1a);
    if (s.on) fill = lit(s).darker(200);
    p.setPen(QPen(handled(kKeyBorder, s), 1));
    p.setBrush(handled(fill, s));
    p.drawPath(roundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radiusFor(row, 4), true, true, true, true));
    const QRectF box = contentBox(row.size);
    drawContent(p, row, box, handled(kLine, s), qMax(1.5, qMin(box.width(), box.height()) / 12),
                capFor(row.size, 0.4));
    if (s.focused) focusFrame(p, r, radiusFor(row, 4));
}

void drawSplash(QPainter& p, const ImageRow& row) {
    const QSizeF size(row.size);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, kPanel.lighter(130));
    g.setColorAt(1, kPanelDark);
    p.fillRect(QRectF(QPointF(0, 0), size), g);
    // An emblem of eight fader tracks with their caps at different heights.
    p.setRenderHint(QPainter::Antialiasing, true);
    const double h = size.height() * 0.6, top = size.height() * 0.2;
    const double step = size.width() * 0.05, left = size.width() * 0.3;
    for (int i = 0; i < 8; ++i) {
        const double x = left + i * step;
        p.fillRect(QRectF(x - 1, top, 2, h), kGrid.lighter(150));
        const double capY = top + h * (0.2 + 0.6 * ((i * 37) % 8) / 8.0);
        p.fillRect(QRectF(x - step * 0.3, capY - 3, step * 0.6, 6), i == 3 ? kLit : kLine);
    }
}

// The LCD test patterns, by the digit that ends the path, in the white of a
// 5-6-5 panel (248, 252, 248): 0 a one-pixel frame on black; 1 stripes, four
// white and four black columns in rows 0 to 5 and 8 to 13 of every 16,
// twelve white and four black in rows 6 and 7, black in 14 and 15; 2 ramps
// of 133 columns, red, green and blue in turn, red and blue rising 8 every
// 4 columns, green 4 every 2 (mod 256).
void drawTestPattern(QImage& image, const ImageRow& row) {
    const QRgb white = qRgb(248, 252, 248);
    const QRgb black = qRgb(0, 0, 0);
    const int w = image.width(), h = image.height();
    const QChar last = row.path.isEmpty() ? QChar() : row.path.back();
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            QRgb c = black;
            if (last == QLatin1Char('0')) {
                c = (y == 0 || y == h - 1 || x == 0 || x == w - 1) ? white : black;
            } else if (last == QLatin1Char('1')) {
                const int r = y % 16;
                if (r <= 5 || (r >= 8 && r <= 13)) c = (x / 4) % 2 == 0 ? white : black;
                else if (r == 6 || r == 7) c = x % 16 < 12 ? white : black;
            } else if (last == QLatin1Char('2')) {
                const int k = x / 133, t = x % 133;
                const int rb = (8 * (t / 4)) % 256, g = (4 * (t / 2)) % 256;
                c = k % 3 == 0 ? qRgb(rb, 0, 0) : k % 3 == 1 ? qRgb(0, g, 0) : qRgb(0, 0, rb);
            }
            line[x] = c;
        }
    }
}

void drawHelp(QPainter& p, const ImageRow& row) {
    // The ground of the help screens only, a panel: their titles, texts and
    // pictures are the help files' and the screens' own, drawn over it in
    // light words.
    const QSizeF size(row.size);
    p.fillRect(QRectF(QPointF(0, 0), size), kPanel);
    p.fillRect(QRectF(0, 0, size.width(), 1), kPanelLine);
    p.fillRect(QRectF(0, size.height() - 1, size.width(), 1), kPanelDark);
}

// ---- icons ----------------------------------------------------------------

void drawIcon(QPainter& p, const ImageRow& row, const NameState& s) {
    QColor c = kLine;
    if (s.off) c = kLineOff;
    if (s.on || (s.colour.isValid() && !s.off)) c = lit(s);
    if (row.symbol == QLatin1String("error")) c = kMeterRed;
    if (row.symbol == QLatin1String("warn")) c = kMeterYellow;
    if (row.symbol == QLatin1String("info")) c = kSelected.lighter(130);
    if (s.selected) c = kSelected.lighter(140);
    c = handled(c, s);
    const double side = qMin(row.size.width(), row.size.height());
    const double inset = qMax(1.0, side / 10);
    const QRectF box = QRectF(0, 0, row.size.width(), row.size.height()).adjusted(inset, inset, -inset, -inset);
    drawContent(p, row, box, c, qMax(1.5, side / 16), qMin(kIconMaxCap, box.height() * 0.75));
    if (s.focused) focusFrame(p, QRectF(0, 0, row.size.width(), row.size.height()), 3);
}

}  // namespace

QString slicesText(const ImageRow& row) {
    switch (row.slicing) {
    case ImageRow::SLICE_9: return QStringLiteral("9:%1").arg(row.first);
    case ImageRow::SLICE_H3: return QStringLiteral("h3:%1:%2").arg(row.first).arg(row.second);
    case ImageRow::SLICE_V3: return QStringLiteral("v3:%1:%2").arg(row.first).arg(row.second);
    default: return QString();
    }
}

NameState stateOf(const QString& path) {
    const QStringList w = wordsOf(path);
    NameState s;
    s.on = has(w, "on");
    s.off = has(w, "off");
    s.handled = has(w, "handled");
    s.focused = has(w, "focus") || has(w, "focused");
    s.selected = has(w, "selected");
    s.disabled = has(w, "disable") || has(w, "disabled");
    s.round = has(w, "round");
    s.fg = has(w, "fg");
    s.bg = has(w, "bg");
    s.over = has(w, "over");
    s.partial = has(w, "partial");
    for (const QString& word : w) {
        for (const NamedColour& nc : kNamedColours) {
            if (word == QLatin1String(nc.name)) {
                s.colour = nc.colour;
                return s;
            }
        }
    }
    return s;
}

QColor colourNamed(const QString& name) {
    if (name.startsWith(QLatin1Char('#')) && name.size() == 7) {
        const QColor c(name);
        return c.isValid() ? c : QColor();
    }
    for (const NamedColour& nc : kNamedColours)
        if (name == QLatin1String(nc.name)) return nc.colour;
    return QColor();
}

QString checkRow(const ImageRow& row) {
    for (const PlacedSymbol& ps : symbolsOf(row)) {
        if (!hasSymbol(ps.name)) return QStringLiteral("no symbol \"%1\" in the vocabulary").arg(ps.name);
        if (ps.x >= row.size.width()) return QStringLiteral("symbol \"%1\" placed beyond the image").arg(ps.name);
    }
    if (!row.colour.isEmpty() && !colourNamed(row.colour).isValid())
        return QStringLiteral("no colour \"%1\"").arg(row.colour);
    const bool shows = !row.text.isEmpty() || !row.symbol.isEmpty();
    static const QStringList kShowing{"key", "tab", "plate", "icon", "background", "cell", "knob", "meter"};
    if (shows && !kShowing.contains(row.kind))
        return QStringLiteral("a %1 shows no words or symbols").arg(row.kind);
    // A stretch repeats the middle: words and symbols there would come apart.
    if (shows && row.slicing != ImageRow::SLICE_NONE)
        return QStringLiteral("words and symbols need a whole image (slices \"-\")");
    return QString();
}

QColor focusColour() { return kFocus; }
QColor selectedColour() { return kSelected; }
QColor litColour() { return kLit; }

QImage paint(const ImageRow& row) {
    if (row.kind == QLatin1String("testpattern")) {
        // Exact levels, pixel by pixel: no painter in between.
        QImage pattern(row.size, QImage::Format_ARGB32);
        drawTestPattern(pattern, row);
        return pattern;
    }
    QImage image(row.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    NameState s = stateOf(row.path);
    if (!row.colour.isEmpty()) s.colour = colourNamed(row.colour);
    const QStringList w = wordsOf(row.path);
    {
        QPainter p(&image);
        if (s.disabled) p.setOpacity(kDisabledOpacity);
        const QString& k = row.kind;
        if (k == QLatin1String("key")) drawKey(p, row, s, false, w);
        else if (k == QLatin1String("tab")) drawKey(p, row, s, true, w);
        else if (k == QLatin1String("icon")) drawIcon(p, row, s);
        else if (k == QLatin1String("background")) drawBackground(p, row, s, w);
        else if (k == QLatin1String("frame")) drawFrame(p, row, s, w);
        else if (k == QLatin1String("plate")) drawPlate(p, row, s, w);
        else if (k == QLatin1String("knob")) drawKnob(p, row, s);
        else if (k == QLatin1String("fadercap")) drawFaderCap(p, row, s, w);
        else if (k == QLatin1String("meter")) drawMeter(p, row, s, w);
        else if (k == QLatin1String("scale")) drawScale(p, row, s, w);
        else if (k == QLatin1String("cell")) drawCell(p, row, s);
        else if (k == QLatin1String("splash")) drawSplash(p, row);
        else if (k == QLatin1String("help")) drawHelp(p, row);
    }
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    // The styled drawing stretches an image by the slices it carries.
    const QString slices = slicesText(row);
    if (!slices.isEmpty()) out.setText(QStringLiteral("Slices"), slices);
    return out;
}

QByteArray encodePng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return QByteArray();
    QImageWriter writer(&buffer, "png");
    // Fixed settings, nothing from the clock or the machine in the file.
    writer.setQuality(0);
    if (!writer.write(image)) return QByteArray();
    return bytes;
}

}  // namespace Art
}  // namespace UIWidgets
