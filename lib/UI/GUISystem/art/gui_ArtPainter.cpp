// The console's look, one for every screen:
// - Panels are dark slate (kPanel), flat, with a 1-pixel lighter line on top
//   and a darker one at the bottom; graphs add a faint grid.
// - Keys and tabs are flat with a fine lighter border and rounded corners
//   (tabs round only their outer corners). "_off" is dark (kKeyOff), "_on"
//   is lit: filled with the colour the name says ("chcolor_bt_blue"), else
//   amber (kLit). "_handled" is the same key pressed: every colour darker.
// - "_focus"/"_focused" adds a 2-pixel yellow frame (kFocus), "_selected" a
//   blue highlight (kSelected), "_disable" dims the whole image to 40 %.
//   "_round" frames are rounded.
// - Meter bars run green, yellow, red from the quiet end; "_bg", "_off" and
//   "_base" are the unlit bar (the same segments, dark), "_over" and
//   "_sigma" red, "_fg" the lit form.
// - Knobs are dark discs with a light pointer line; fader caps a grey cap
//   with a white line across its middle.
// - Icons are light line drawings (1/16 of their size, at least 1.5 pixels)
//   on a transparent ground: link, recall safe, lock, cue, mute, play, stop,
//   record, folder, file, copy, paste, default, message levels and the
//   channel-icon families.
// - No words in the images: texts are the widgets' own.
// - "testpattern" rows are the LCD test's patterns, drawn exactly by their
//   pixel rules (drawTestPattern).
// Sliced images keep everything that is not uniform inside their corners
// and ends, so that the styled drawing can stretch their middles.
#include "UI/GUISystem/art/gui_ArtPainter.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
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
const QColor kPage(0xf2, 0xf2, 0xee);
const double kDisabledOpacity = 0.4;
const int kHandledDarker = 145;  // QColor::darker factor

struct NamedColour {
    const char* name;
    QColor colour;
};
// Longest first: "skyblue" before "blue".
const NamedColour kNamedColours[] = {
    {"skyblue", QColor(0x5e, 0xc8, 0xf0)}, {"purple", QColor(0x9b, 0x5f, 0xd6)},
    {"orange", QColor(0xe8, 0x8a, 0x2b)},  {"yellow", QColor(0xe8, 0xcf, 0x3a)},
    {"green", QColor(0x3f, 0xb9, 0x50)},   {"white", QColor(0xe8, 0xe8, 0xe8)},
    {"black", QColor(0x10, 0x10, 0x10)},   {"gray", QColor(0x8a, 0x90, 0x99)},
    {"grey", QColor(0x8a, 0x90, 0x99)},    {"pink", QColor(0xe8, 0x6f, 0xae)},
    {"blue", QColor(0x3b, 0x7f, 0xe0)},    {"red", QColor(0xd9, 0x45, 0x3c)},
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

int lineWidthFor(const QSize& size) { return qMax(1, qMin(size.width(), size.height()) / 16); }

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
}

void drawKey(QPainter& p, const ImageRow& row, const NameState& s, bool tab, const QStringList& w) {
    const QRectF r = QRectF(0, 0, row.size.width(), row.size.height()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = radiusFor(row, tab ? 5 : 6);
    bool tl = true, tr = true, br = true, bl = true;
    if (tab) {
        // A tab row: the left tab rounds its left corners, the right one its
        // right corners, the middle ones none.
        const bool l = has(w, "l"), rr = has(w, "r");
        tl = bl = l;
        tr = br = rr;
    }
    const QPainterPath shape = roundedRect(r, radius, tl, tr, br, bl);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor fill = s.on ? lit(s).darker(115) : kKeyOff;
    const QColor border = s.on ? lit(s).lighter(135) : kKeyBorder;
    p.setPen(QPen(handled(border, s), 1));
    p.setBrush(handled(fill, s));
    p.drawPath(shape);
    if (s.on && !s.handled) {
        // A lit key glows a little more along its top.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 40));
        p.drawPath(roundedRect(QRectF(r.left() + 1, r.top() + 1, r.width() - 2, qMax(1.0, r.height() / 3)),
                               qMax(0.0, radius - 1), tl, tr, false, false));
    }
    if (s.selected) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kSelected, 2));
        p.drawPath(roundedRect(r.adjusted(1, 1, -1, -1), qMax(0.0, radius - 1), tl, tr, br, bl));
    }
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
    if (has(w, "color") || s.colour.isValid()) {
        // A colour bar: the channel colour, flat.
        p.fillRect(r, handled(s.colour.isValid() ? s.colour : lit(s), s));
        return;
    }
    // The last recalled scene's bar and a scene's fade badge.
    if (has(w, "lastscene") || has(w, "fade")) {
        p.fillRect(r, handled(has(w, "fade") ? kMeterYellow : kMeterGreen, s));
        return;
    }
    QColor face = has(w, "popup") ? QColor(0x33, 0x39, 0x44) : QColor(0x2a, 0x2f, 0x37);
    if (s.on) face = face.lighter(150);
    p.setPen(QPen(handled(kKeyBorder, s), 1));
    p.setBrush(handled(face, s));
    p.drawPath(roundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radiusFor(row, 4), true, true, true, true));
    if (s.on) p.fillRect(QRectF(2, 1, r.width() - 4, 2), lit(s));
    if (has(w, "omni")) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kLine, lineWidthFor(row.size)));
        const double d = qMin(r.width(), r.height()) * 0.4;
        p.drawEllipse(r.center(), d / 2, d / 2);
        p.drawEllipse(r.center(), d / 5, d / 5);
    }
    if (s.selected) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kSelected, 2));
        p.drawPath(roundedRect(r.adjusted(1, 1, -1, -1), radiusFor(row, 3), true, true, true, true));
    }
    if (s.focused) focusFrame(p, r, radiusFor(row, 4));
}

void drawKnob(QPainter& p, const ImageRow& row, const NameState& s) {
    const QRectF r(0, 0, row.size.width(), row.size.height());
    p.setRenderHint(QPainter::Antialiasing, true);
    const double d = qMin(r.width(), r.height()) - 2;
    const QRectF disc(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
    p.setPen(QPen(handled(s.selected ? kSelected : kKeyBorder, s), 1));
    p.setBrush(handled(QColor(0x3a, 0x40, 0x49), s));
    p.drawEllipse(disc);
    // The pointer at twelve o'clock, from near the centre to the rim.
    const QColor pointer = s.on ? lit(s) : (s.off ? kLineOff : kLine);
    p.setPen(QPen(handled(pointer, s), qMax(1.5, d / 12), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(disc.center().x(), disc.center().y() - d * 0.12), QPointF(disc.center().x(), disc.top() + d * 0.1));
    if (s.focused) focusFrame(p, r, d / 2);
}

void drawFaderCap(QPainter& p, const ImageRow& row, const NameState& s) {
    const QRectF r = QRectF(0, 0, row.size.width(), row.size.height()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient g(0, 0, 0, row.size.height());
    const QColor top = s.selected ? kSelected.lighter(110) : QColor(0x9a, 0xa1, 0xab);
    const QColor bottom = s.selected ? kSelected.darker(160) : QColor(0x4d, 0x53, 0x5c);
    g.setColorAt(0, handled(top, s));
    g.setColorAt(0.48, handled(top.darker(115), s));
    g.setColorAt(0.52, handled(bottom.lighter(115), s));
    g.setColorAt(1, handled(bottom, s));
    p.setPen(QPen(handled(QColor(0x20, 0x23, 0x28), s), 1));
    p.setBrush(g);
    p.drawPath(roundedRect(r, radiusFor(row, 3), true, true, true, true));
    // The pointer: a line across the middle.
    const double y = row.size.height() / 2.0;
    p.setPen(QPen(handled(Qt::white, s), qMax(1, row.size.height() / 14)));
    p.drawLine(QPointF(2, y), QPointF(row.size.width() - 2, y));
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
        // A fader's track ("_bg") or its filled travel ("_fg", grey when off).
        const QRectF r(0, 0, size.width(), size.height());
        const double slot = qMax(4.0, size.width() / 10.0);
        const QRectF track(r.center().x() - slot / 2, 4, slot, size.height() - 8);
        if (s.bg) {
            if (s.selected) p.fillRect(r, kSelected.darker(300));
            p.setPen(QPen(kGrid.lighter(140), 1));
            for (int i = 0; i <= 10; ++i) {
                const double y = track.top() + track.height() * i / 10.0;
                const double half = i == 5 ? slot * 2.5 : slot * 1.5;
                p.drawLine(QPointF(r.center().x() - half, y), QPointF(r.center().x() + half, y));
            }
            p.fillRect(track, kPanelDark);
        } else {
            QColor c = s.off || has(w, "off") ? kLineOff : kSelected.lighter(130);
            if (s.selected) c = c.lighter(125);
            p.fillRect(track, handled(c, s));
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
    const QSizeF size(row.size);
    p.fillRect(QRectF(QPointF(0, 0), size), kPage);
    // Lines of a page, as grey bars (the help texts are the files' own).
    const double margin = size.width() * 0.08;
    p.fillRect(QRectF(margin, margin, size.width() * 0.5, 14), QColor(0x50, 0x55, 0x5c));
    for (double y = margin + 40; y < size.height() - margin; y += 18)
        p.fillRect(QRectF(margin, y, size.width() - 2 * margin - ((int)y % 5) * 20, 6), QColor(0xb0, 0xb4, 0xba));
}

// ---- icons ----------------------------------------------------------------

struct IconPen {
    QPainter& p;
    QRectF box;  // the drawing square, inset
    double u;    // one unit: the box is 16 units wide

    QPointF at(double x, double y) const { return QPointF(box.left() + x * u, box.top() + y * u); }
    QRectF rect(double x, double y, double w, double h) const { return QRectF(at(x, y), QSizeF(w * u, h * u)); }
    void line(double x1, double y1, double x2, double y2) { p.drawLine(at(x1, y1), at(x2, y2)); }
    void poly(std::initializer_list<double> xy, bool closed, bool filled = false) {
        QPolygonF pts;
        for (auto it = xy.begin(); it != xy.end(); it += 2) pts << at(*it, *(it + 1));
        if (filled) {
            const QBrush old = p.brush();
            p.setBrush(p.pen().color());
            p.drawPolygon(pts);
            p.setBrush(old);
        } else if (closed) {
            p.drawPolygon(pts);
        } else {
            p.drawPolyline(pts);
        }
    }
};

void iconLink(IconPen& i) {
    i.p.drawRoundedRect(i.rect(1, 5, 8, 6), 3 * i.u, 3 * i.u);
    i.p.drawRoundedRect(i.rect(7, 5, 8, 6), 3 * i.u, 3 * i.u);
}
void iconLinkVertical(IconPen& i, const QSize& size) {
    // A tall narrow mark: two chain links one above the other.
    const double w = size.width() - 2, h = (size.height() - 2) / 2.0;
    i.p.drawRoundedRect(QRectF(1, 1, w, h + 2), w / 2, w / 2);
    i.p.drawRoundedRect(QRectF(1, 1 + h - 2, w, h + 2), w / 2, w / 2);
}
void iconShield(IconPen& i) {
    i.poly({8, 1, 14, 3, 14, 8, 8, 15, 2, 8, 2, 3}, true);
    i.line(5, 8, 7, 10);
    i.line(7, 10, 11, 6);
}
void iconLock(IconPen& i) {
    i.p.drawRect(i.rect(3, 7, 10, 8));
    i.p.drawArc(i.rect(5, 2, 6, 9), 0, 180 * 16);
}
void iconCue(IconPen& i) {
    i.p.drawArc(i.rect(2, 2, 12, 12), 0, 180 * 16);
    i.p.drawRect(i.rect(2, 8, 3, 5));
    i.p.drawRect(i.rect(11, 8, 3, 5));
}
void iconSpeaker(IconPen& i, bool cross) {
    i.poly({2, 6, 5, 6, 9, 2, 9, 14, 5, 10, 2, 10}, true);
    if (cross) {
        i.line(11, 5, 15, 11);
        i.line(15, 5, 11, 11);
    } else {
        i.p.drawArc(i.rect(7, 4, 7, 8), -60 * 16, 120 * 16);
    }
}
void iconFolder(IconPen& i) { i.poly({1, 4, 6, 4, 7, 6, 15, 6, 15, 14, 1, 14}, true); }
void iconFile(IconPen& i) {
    i.poly({3, 1, 10, 1, 13, 4, 13, 15, 3, 15}, true);
    i.poly({10, 1, 10, 4, 13, 4}, false);
}
void iconCopy(IconPen& i) {
    i.p.drawRect(i.rect(1, 1, 9, 10));
    i.p.drawRect(i.rect(6, 5, 9, 10));
}
void iconPaste(IconPen& i) {
    i.p.drawRect(i.rect(2, 3, 12, 12));
    i.p.drawRect(i.rect(5, 1, 6, 3));
    i.line(5, 8, 11, 8);
    i.line(5, 11, 11, 11);
}
void iconDefault(IconPen& i) {
    i.p.drawArc(i.rect(2, 2, 12, 12), 90 * 16, 270 * 16);
    i.poly({8, 0, 8, 4, 11, 2}, true, true);
}
void iconInfo(IconPen& i) {
    i.p.drawEllipse(i.rect(1, 1, 14, 14));
    i.line(8, 7, 8, 12);
    i.p.drawPoint(i.at(8, 4.5));
}
void iconWarn(IconPen& i) {
    i.poly({8, 1, 15, 14, 1, 14}, true);
    i.line(8, 6, 8, 10);
    i.p.drawPoint(i.at(8, 12));
}
void iconError(IconPen& i) {
    i.p.drawEllipse(i.rect(1, 1, 14, 14));
    i.line(5, 5, 11, 11);
    i.line(11, 5, 5, 11);
}
void iconDrum(IconPen& i) {
    i.p.drawEllipse(i.rect(2, 3, 12, 4));
    i.line(2, 5, 2, 12);
    i.line(14, 5, 14, 12);
    i.p.drawArc(i.rect(2, 10, 12, 4), 180 * 16, 180 * 16);
}
void iconCymbal(IconPen& i) {
    i.p.drawEllipse(i.rect(1, 5, 14, 3));
    i.line(8, 6.5, 8, 15);
}
void iconGuitar(IconPen& i) {
    i.p.drawEllipse(i.rect(1, 8, 7, 7));
    i.line(6, 10, 14, 2);
    i.line(13, 1, 15, 3);
}
void iconHorn(IconPen& i) {
    i.line(1, 8, 9, 8);
    i.poly({9, 8, 15, 3, 15, 13}, true);
}
void iconKeys(IconPen& i) {
    i.p.drawRect(i.rect(1, 4, 14, 9));
    for (int k = 1; k < 5; ++k) i.line(1 + k * 2.8, 4, 1 + k * 2.8, 13);
}
void iconPerson(IconPen& i, int count) {
    for (int n = 0; n < count; ++n) {
        const double dx = count == 1 ? 0 : (n - (count - 1) / 2.0) * 5;
        i.p.drawEllipse(i.rect(5.5 + dx, 2, 5, 5));
        i.p.drawArc(i.rect(3 + dx, 8, 10, 12), 0, 180 * 16);
    }
}
void iconMic(IconPen& i) {
    i.p.drawRoundedRect(i.rect(6, 1, 4, 8), 2 * i.u, 2 * i.u);
    i.p.drawArc(i.rect(3, 4, 10, 8), 180 * 16, 180 * 16);
    i.line(8, 12, 8, 15);
    i.line(5, 15, 11, 15);
}
void iconBox(IconPen& i, bool cone) {
    i.p.drawRect(i.rect(3, 1, 10, 14));
    if (cone) {
        i.p.drawEllipse(i.rect(5, 7, 6, 6));
        i.p.drawEllipse(i.rect(7, 3, 2, 2));
    } else {
        i.line(5, 5, 11, 5);
        i.line(5, 8, 11, 8);
        i.line(5, 11, 11, 11);
    }
}
void iconArrow(IconPen& i, bool left) {
    if (left)
        i.poly({2, 8, 8, 2, 8, 5, 14, 5, 14, 11, 8, 11, 8, 14}, true);
    else
        i.poly({14, 8, 8, 2, 8, 5, 2, 5, 2, 11, 8, 11, 8, 14}, true);
}
void iconStar(IconPen& i, bool filled) {
    QPolygonF star;
    for (int k = 0; k < 10; ++k) {
        const double a = M_PI / 2 + k * M_PI / 5;
        const double rr = k % 2 == 0 ? 7 : 3;
        star << i.at(8 + rr * qCos(a), 8.5 - rr * qSin(a));
    }
    if (filled) i.p.setBrush(i.p.pen().color());
    i.p.drawPolygon(star);
    i.p.setBrush(Qt::NoBrush);
}
void iconSmile(IconPen& i) {
    i.p.drawEllipse(i.rect(1, 1, 14, 14));
    i.p.drawPoint(i.at(5.5, 6));
    i.p.drawPoint(i.at(10.5, 6));
    i.p.drawArc(i.rect(4, 5, 8, 7), 200 * 16, 140 * 16);
}
void iconCoin(IconPen& i) {
    i.p.drawEllipse(i.rect(1, 1, 14, 14));
    i.p.drawEllipse(i.rect(4, 4, 8, 8));
}
void iconExclamation(IconPen& i) {
    i.line(8, 2, 8, 10);
    i.p.drawPoint(i.at(8, 13.5));
}
void iconScreen(IconPen& i) {
    i.p.drawRect(i.rect(1, 2, 14, 9));
    i.line(5, 14, 11, 14);
    i.line(8, 11, 8, 14);
}
void iconFaders(IconPen& i) {
    for (int k = 0; k < 3; ++k) {
        const double x = 3 + k * 5;
        i.line(x, 1, x, 15);
        i.p.drawRect(i.rect(x - 1.5, 4 + k * 3, 3, 2));
    }
}
void iconMedia(IconPen& i, int n) {
    i.p.drawEllipse(i.rect(1, 1, 14, 14));
    i.p.drawEllipse(i.rect(6, 6, 4, 4));
    for (int k = 1; k < n; ++k) i.p.drawPoint(i.at(3 + k * 2, 13));
}
void iconPlay(IconPen& i) { i.poly({4, 2, 14, 8, 4, 14}, true, true); }
void iconStop(IconPen& i) { i.p.fillRect(i.rect(3, 3, 10, 10), i.p.pen().color()); }
void iconRecord(IconPen& i) {
    i.p.setBrush(i.p.pen().color());
    i.p.drawEllipse(i.rect(3, 3, 10, 10));
    i.p.setBrush(Qt::NoBrush);
}
void iconDot(IconPen& i) { i.p.drawEllipse(i.rect(4, 4, 8, 8)); }
void iconSortMark(IconPen& i, bool up) {
    if (up)
        i.poly({3, 11, 8, 5, 13, 11}, true, true);
    else
        i.poly({3, 5, 8, 11, 13, 5}, true, true);
}
// A tray with an arrow into it (store) or out of it (recall).
void iconTray(IconPen& i, bool in) {
    i.poly({2, 10, 2, 14, 14, 14, 14, 10}, false);
    i.line(8, 2, 8, 10);
    if (in)
        i.poly({5, 7, 8, 10, 11, 7}, false);
    else
        i.poly({5, 5, 8, 2, 11, 5}, false);
}
void iconPencil(IconPen& i) {
    i.poly({3, 13, 4, 10, 11, 3, 13, 5, 6, 12}, true);
    i.line(10, 4, 12, 6);
}
void iconScissors(IconPen& i) {
    i.p.drawEllipse(i.rect(2, 10, 4, 4));
    i.p.drawEllipse(i.rect(10, 10, 4, 4));
    i.line(5, 10, 12, 2);
    i.line(11, 10, 4, 2);
}
void iconCross(IconPen& i) {
    i.line(3, 3, 13, 13);
    i.line(13, 3, 3, 13);
}

bool nameHas(const QString& name, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (name.contains(QLatin1String(w))) return true;
    return false;
}

void drawIcon(QPainter& p, const ImageRow& row, const NameState& s, const QStringList& w) {
    const QString name = baseName(row.path).toLower();
    if (name.endsWith(QLatin1String("_blank"))) return;  // an empty slot in the icon list
    QColor c = kLine;
    if (s.off) c = kLineOff;
    if (s.on) c = lit(s);
    if (name.contains(QLatin1String("icon_error"))) c = kMeterRed;
    if (name.contains(QLatin1String("icon_warn"))) c = kMeterYellow;
    if (name.contains(QLatin1String("icon_info"))) c = kSelected.lighter(130);
    // The recorder's row marks take the colours of the rows they mark.
    if (name.contains(QLatin1String("mark_error_log"))) c = QColor(Qt::red);
    if (name.contains(QLatin1String("mark_exec_error"))) c = QColor(Qt::magenta);
    if (s.selected) c = kSelected.lighter(140);
    c = handled(c, s);
    const double side = qMin(row.size.width(), row.size.height());
    const double inset = qMax(1.0, side / 10);
    const QRectF box(row.size.width() / 2.0 - side / 2 + inset, row.size.height() / 2.0 - side / 2 + inset,
                     side - 2 * inset, side - 2 * inset);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(c, qMax(1.5, side / 16), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    IconPen i{p, box, box.width() / 16};
    // Channel icons: the last word names the source.
    const QString stem = name.startsWith(QLatin1String("ch_icon_")) ? w.value(w.size() - 1) : QString();
    if (row.size.height() > 2 * row.size.width() && name.contains(QLatin1String("link"))) iconLinkVertical(i, row.size);
    else if (nameHas(name, {"link"})) iconLink(i);
    else if (nameHas(name, {"recallsafe", "safe"})) iconShield(i);
    else if (nameHas(name, {"lock"})) iconLock(i);
    else if (nameHas(name, {"cue"})) iconCue(i);
    else if (nameHas(name, {"mute"})) iconSpeaker(i, true);
    else if (nameHas(name, {"play"})) iconPlay(i);
    else if (nameHas(name, {"stop"})) iconStop(i);
    else if (nameHas(name, {"record", "_rec"})) iconRecord(i);
    else if (nameHas(name, {"folder"})) iconFolder(i);
    else if (nameHas(name, {"file", "drag"})) iconFile(i);
    else if (nameHas(name, {"copy"})) iconCopy(i);
    else if (nameHas(name, {"paste"})) iconPaste(i);
    else if (nameHas(name, {"default"})) iconDefault(i);
    else if (nameHas(name, {"sort_up"})) iconSortMark(i, true);
    else if (nameHas(name, {"sort_down"})) iconSortMark(i, false);
    else if (nameHas(name, {"icon_store"})) iconTray(i, true);
    else if (nameHas(name, {"icon_recall"})) iconTray(i, false);
    else if (nameHas(name, {"icon_edit"})) iconPencil(i);
    else if (nameHas(name, {"icon_cut"})) iconScissors(i);
    else if (nameHas(name, {"icon_clear"})) iconCross(i);
    else if (nameHas(name, {"icon_info"})) iconInfo(i);
    else if (nameHas(name, {"icon_warn"})) iconWarn(i);
    else if (nameHas(name, {"icon_error"})) iconError(i);
    else if (stem == "cymbal" || stem == "hihat") iconCymbal(i);
    else if (nameHas(stem, {"kick", "snare", "tom", "drum", "perc", "mallets"})) iconDrum(i);
    else if (nameHas(stem, {"bass", "guitar", "strings"})) iconGuitar(i);
    else if (nameHas(stem, {"trumpet", "trombone", "saxophone", "flute"})) iconHorn(i);
    else if (nameHas(stem, {"piano", "organ", "keyboard"})) iconKeys(i);
    else if (stem == "choir" || stem == "audience") iconPerson(i, 3);
    else if (nameHas(stem, {"male", "female", "speech"})) iconPerson(i, 1);
    else if (nameHas(stem, {"dynamic", "condenser", "wireless", "headset", "inst", "directbox"})) iconMic(i);
    else if (nameHas(stem, {"speaker", "subwoofer", "wedge", "foh", "monitor", "inear"})) iconBox(i, true);
    else if (nameHas(stem, {"effect", "processor"})) iconBox(i, false);
    else if (stem == "mixer") iconFaders(i);
    else if (stem == "pc" || stem == "video") iconScreen(i);
    else if (stem.startsWith(QLatin1String("media"))) iconMedia(i, stem.right(1).toInt());
    else if (stem == "arrowl") iconArrow(i, true);
    else if (stem == "arrowr") iconArrow(i, false);
    else if (stem == "exclamation") iconExclamation(i);
    else if (stem == "smile") iconSmile(i);
    else if (stem == "money") iconCoin(i);
    else if (stem.startsWith(QLatin1String("star"))) iconStar(i, stem == "star2");
    else iconDot(i);
    if (s.focused) focusFrame(p, QRectF(0, 0, row.size.width(), row.size.height()), 3);
}

}  // namespace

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
    const NameState s = stateOf(row.path);
    const QStringList w = wordsOf(row.path);
    {
        QPainter p(&image);
        if (s.disabled) p.setOpacity(kDisabledOpacity);
        const QString& k = row.kind;
        if (k == QLatin1String("key")) drawKey(p, row, s, false, w);
        else if (k == QLatin1String("tab")) drawKey(p, row, s, true, w);
        else if (k == QLatin1String("icon")) drawIcon(p, row, s, w);
        else if (k == QLatin1String("background")) drawBackground(p, row, s, w);
        else if (k == QLatin1String("frame")) drawFrame(p, row, s, w);
        else if (k == QLatin1String("plate")) drawPlate(p, row, s, w);
        else if (k == QLatin1String("knob")) drawKnob(p, row, s);
        else if (k == QLatin1String("fadercap")) drawFaderCap(p, row, s);
        else if (k == QLatin1String("meter")) drawMeter(p, row, s, w);
        else if (k == QLatin1String("scale")) drawScale(p, row, s, w);
        else if (k == QLatin1String("cell")) drawCell(p, row, s);
        else if (k == QLatin1String("splash")) drawSplash(p, row);
        else if (k == QLatin1String("help")) drawHelp(p, row);
    }
    return image.convertToFormat(QImage::Format_ARGB32);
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
