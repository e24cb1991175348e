/*
 * Draws named symbols as vector strokes and fills at whatever size is asked for. A table built on
 * first use pairs each name with a drawing function and a flag that says whether the drawing
 * covers the whole area or its centred square. drawSymbol looks the name up, readies the painter,
 * fits the grid to the chosen box and hands both to the function as a Pen; the other lookups read
 * the same table. Drawing functions combine the Pen's primitives with a few shared shapes and
 * start with a solid pen and no brush. One that changes either midway puts it back before strokes
 * that need the usual one.
 */
#include "UI/GUISystem/art/gui_ArtSymbols.h"

#include <QMap>
#include <QPainterPath>
#include <QtMath>

#include <functional>

namespace UIWidgets {
namespace Art {

namespace {

// A 16 x 16 grid over a square (or, for the whole-area symbols, over the
// area itself: x and y then scale apart).
struct Pen {
    // Borrowed from the caller of drawSymbol, so a Pen must not outlive the draw call it was made
    // for.
    QPainter& p;
    // The area the grid lies over, in painter coordinates. The spinner and rating drawings replace
    // it together with ux and uy; the three must change together or at() and rect() would place
    // points wrongly.
    QRectF box;
    // Painter units per grid unit: a box 40 wide and 20 high gives ux 2.5 and uy 1.25. y grows
    // downward, so a smaller y is higher up.
    double ux, uy;
    QColor colour;
    // Stroke width in painter units, not grid units: a larger area gives a larger symbol with
    // lines of the same thickness.
    double width;

    QPointF at(double x, double y) const { return QPointF(box.left() + x * ux, box.top() + y * uy); }
    QRectF rect(double x, double y, double w, double h) const { return QRectF(at(x, y), QSizeF(w * ux, h * uy)); }
    void line(double x1, double y1, double x2, double y2) { p.drawLine(at(x1, y1), at(x2, y2)); }
    // Reads the list as x, y pairs. A trailing x without its y is dropped, and an empty list gives
    // an empty polygon.
    QPolygonF points(std::initializer_list<double> xy) const {
        QPolygonF pts;
        for (auto it = xy.begin(); it != xy.end() && it + 1 != xy.end(); it += 2) pts << at(*it, *(it + 1));
        return pts;
    }
    void polyline(std::initializer_list<double> xy) { p.drawPolyline(points(xy)); }
    void polygon(std::initializer_list<double> xy) { p.drawPolygon(points(xy)); }
    // The current pen strokes the outline as well, so the shape grows by half a line width on
    // every side and its corners follow the pen's join. The old brush comes back afterwards,
    // otherwise the next ellipse or box of the same symbol would be filled too.
    void filled(std::initializer_list<double> xy) {
        const QBrush old = p.brush();
        p.setBrush(colour);
        p.drawPolygon(points(xy));
        p.setBrush(old);
    }
    void box_(double x, double y, double w, double h) { p.drawRect(rect(x, y, w, h)); }
    // The corner radius is scaled per axis like everything else, so on a stretched area the
    // corners become elliptical.
    void round(double x, double y, double w, double h, double r) { p.drawRoundedRect(rect(x, y, w, h), r * ux, r * uy); }
    // Fills without any outline: the block has exactly the size given, and a dashed or thin pen
    // set before it has no effect. Disc and filled differ in both respects.
    void fillBox(double x, double y, double w, double h) { p.fillRect(rect(x, y, w, h), colour); }
    void ellipse(double x, double y, double w, double h) { p.drawEllipse(rect(x, y, w, h)); }
    void disc(double x, double y, double w, double h) {
        const QBrush old = p.brush();
        p.setBrush(colour);
        p.drawEllipse(rect(x, y, w, h));
        p.setBrush(old);
    }
    // Degrees as QPainter counts them: 0 at three o'clock, counter-clockwise.
    void arc(double x, double y, double w, double h, double start, double span) {
        p.drawArc(rect(x, y, w, h), (int)(start * 16), (int)(span * 16));
    }
    // Takes the centre, unlike disc, which takes the top left corner of its rectangle. The pen's
    // outline comes on top of the 1.6 units.
    void dot(double x, double y) { disc(x - 0.8, y - 0.8, 1.6, 1.6); }
    // For secondary detail, at 0.6 of the usual width but not below 1: a width of 2 gives 1.2,
    // while 1.5 would give 0.9 and is raised to 1. It stays in force until normal() is called.
    void thin() { p.setPen(QPen(colour, qMax(1.0, width * 0.6), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)); }
    // Sets the same solid, round-capped pen that drawSymbol starts with, so it undoes thin() as
    // well as a dashed or recoloured pen.
    void normal() { p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)); }
};

typedef std::function<void(Pen&)> Draw;

// ---- shapes used by several symbols -------------------------------------

void arrowHead(Pen& i, double x, double y, double dx, double dy, double size) {
    // A filled head at (x, y) pointing along (dx, dy).
    const double len = qSqrt(dx * dx + dy * dy);
    // A zero direction has no unit vector; leaving here avoids the division by zero and draws
    // nothing.
    if (len <= 0) return;
    const double ux = dx / len, uy = dy / len;
    // The base lies size units behind the tip and reaches 0.6 of size to either side, at right
    // angles to the direction. With tip (14.5, 8), direction (1, 0) and size 5 the base centre is
    // (9.5, 8) and the corners are (9.5, 11) and (9.5, 5).
    const double bx = x - ux * size, by = y - uy * size;
    i.filled({x, y, bx - uy * size * 0.6, by + ux * size * 0.6, bx + uy * size * 0.6, by - ux * size * 0.6});
}
void person(Pen& i, double cx, double scale) {
    i.ellipse(cx - 2.5 * scale, 8 - 6 * scale, 5 * scale, 5 * scale);
    i.arc(cx - 5 * scale, 8 + 0 * scale, 10 * scale, 12 * scale, 0, 180);
}
void folderShape(Pen& i) { i.polygon({1, 4, 6, 4, 7.5, 6, 15, 6, 15, 14, 1, 14}); }
void fileShape(Pen& i) {
    i.polygon({3, 1, 10, 1, 13, 4, 13, 15, 3, 15});
    i.polyline({10, 1, 10, 4, 13, 4});
}
// Ends at x = 8, which leaves the right half of the grid free for the waves, bars or cross that
// the callers add.
void speakerShape(Pen& i) { i.polygon({1, 6, 4, 6, 8, 2, 8, 14, 4, 10, 1, 10}); }
void driveShape(Pen& i) {
    i.round(1, 4, 14, 8, 1.5);
    i.line(3, 9, 9, 9);
    i.dot(12.5, 9);
}
void gear(Pen& i, double cx, double cy, double r) {
    QPainterPath path;
    const int teeth = 8;
    for (int k = 0; k < teeth * 2; ++k) {
        // Sixteen corners, 22.5 degrees apart, alternate between the full radius and 0.72 of it,
        // which gives eight pointed teeth. The loop count must stay even or two corners of the
        // same kind would meet where the path closes.
        const double a = k * M_PI / teeth;
        const double rr = k % 2 == 0 ? r : r * 0.72;
        const QPointF pt = i.at(cx + rr * qCos(a), cy + rr * qSin(a));
        if (k == 0) path.moveTo(pt);
        else path.lineTo(pt);
    }
    path.closeSubpath();
    i.p.drawPath(path);
    i.ellipse(cx - r * 0.3, cy - r * 0.3, r * 0.6, r * 0.6);
}
// The hands are fractions of the diameter, so the face reads three o'clock at any size: with d =
// 14 the upright hand is 4.48 long and the one to the right 3.5.
void clockFace(Pen& i, double x, double y, double d) {
    i.ellipse(x, y, d, d);
    const double cx = x + d / 2, cy = y + d / 2;
    i.line(cx, cy, cx, cy - d * 0.32);
    i.line(cx, cy, cx + d * 0.25, cy);
}
// capY is the middle of the cap, and a smaller value means a higher fader: 5 puts the cap between
// y 4 and 6 on a track that runs from 1 to 15.
void fader(Pen& i, double x, double capY) {
    i.line(x, 1, x, 15);
    i.fillBox(x - 1.8, capY - 1, 3.6, 2);
}
void sine(Pen& i, double y, double amplitude, double cycles, double phase, double from = 1, double to = 15) {
    QPainterPath path;
    const int steps = 48;
    for (int k = 0; k <= steps; ++k) {
        const double x = from + (to - from) * k / steps;
        // The swing is subtracted because y grows downward, so with phase 0 the curve starts on
        // the centre line and rises first. The phase is in radians. The 48 straight steps are
        // shared by all cycles: two cycles get 24 each, so many more cycles would look angular.
        const double v = y - amplitude * qSin(phase + cycles * 2 * M_PI * (x - from) / (to - from));
        if (k == 0) path.moveTo(i.at(x, v));
        else path.lineTo(i.at(x, v));
    }
    i.p.drawPath(path);
}
// Vertical pulses along the base line at the given x positions and heights.
void pulses(Pen& i, double base, std::initializer_list<double> xh) {
    // Each pair is a position and a height above the base, not an end point: with base 15 the pair
    // 2, 13 draws from (2, 15) up to (2, 2).
    for (auto it = xh.begin(); it != xh.end() && it + 1 != xh.end(); it += 2) i.line(*it, base, *it, base - *(it + 1));
}
// A small "3" for triplets, its top-left at (x, y), 3 units high.
void three(Pen& i, double x, double y) {
    // Thin strokes keep the small figure legible. The pen is set back to normal at the end, so a
    // caller that had another pen in use loses it here.
    i.thin();
    i.polyline({x, y, x + 2, y, x + 1, y + 1.4, x + 2, y + 2.2, x + 1, y + 3, x, y + 3});
    i.normal();
}
// A note: head at (x, 12), filled or hollow, with a stem and flags.
void note(Pen& i, double x, bool hollow, bool stem, int flags, bool dotted) {
    if (hollow)
        i.ellipse(x - 2.2, 10.6, 4.2, 3);
    else
        i.disc(x - 2.2, 10.6, 4.2, 3);
    // x + 1.9 is just inside the right edge of the head, which ends at x + 2, so stem and head
    // join without a gap.
    if (stem) i.line(x + 1.9, 12, x + 1.9, 2);
    // Flags hang from the top of the stem, each 2.2 units below the last: the third one starts at
    // y 6.4 and ends at 8.9, still clear of the head at 10.6. They don't depend on the stem
    // argument, so flags only make sense together with a stem.
    for (int f = 0; f < flags; ++f) i.polyline({x + 1.9, 2 + f * 2.2, x + 4.5, 4.5 + f * 2.2});
    if (dotted) i.dot(x + 4.2, 12.5);
}
void star(Pen& i, double cx, double cy, double r, bool filled) {
    QPolygonF pts;
    for (int k = 0; k < 10; ++k) {
        // Ten corners, 36 degrees apart, alternate between the tips and the inner corners at 0.43
        // of the radius. Starting at 90 degrees and subtracting the sine puts the first tip
        // straight up.
        const double a = M_PI / 2 + k * M_PI / 5;
        const double rr = k % 2 == 0 ? r : r * 0.43;
        pts << i.at(cx + rr * qCos(a), cy - rr * qSin(a));
    }
    const QBrush old = i.p.brush();
    // When not filled, the brush in force is left alone; that gives a hollow star because drawings
    // start without a brush.
    if (filled) i.p.setBrush(i.colour);
    i.p.drawPolygon(pts);
    i.p.setBrush(old);
}
// A curve through the points of a filter response, in the whole area.
void response(Pen& i, std::initializer_list<double> xy) {
    QPainterPath path;
    QPolygonF pts = i.points(xy);
    path.moveTo(pts[0]);
    // After the start point the list alternates between control points and end points, and the
    // curve passes only through the latter. {1, 12, 5, 12, 8, 3, 11, 12, 15, 12} goes from (1, 12)
    // to the peak (8, 3), pulled by (5, 12), then to (15, 12), pulled by (11, 12). The list
    // therefore needs an odd number of points; a control point left over at the end is ignored.
    for (int k = 1; k + 1 < pts.size(); k += 2) path.quadTo(pts[k], pts[k + 1]);
    i.p.drawPath(path);
}
void spinner(Pen& i, int frame) {
    // Twelve spokes, the one of the frame brightest, the ones behind it fading.
    for (int k = 0; k < 12; ++k) {
        // Spoke 0 points straight up and the following ones go round clockwise.
        const double a = M_PI / 2 - k * M_PI / 6;
        // How many steps ago the bright spot was on this spoke. Frames count from 1; the added 12
        // keeps the remainder from going negative for frames 1 to 12. In frame 4, spoke 3 has age
        // 0, spoke 2 age 1, and spoke 4, the next in turn, age 11.
        const int age = (frame - 1 - k + 12) % 12;
        QColor c = i.colour;
        // Multiplies the colour's own alpha, so a translucent colour stays translucent. Age 1
        // gives 0.875, age 4 gives 0.5, and from age 7 on the floor of 0.15 keeps the spoke
        // faintly visible.
        c.setAlphaF(c.alphaF() * qMax(0.15, 1.0 - age / 8.0));
        i.p.setPen(QPen(c, i.width * 1.2, Qt::SolidLine, Qt::RoundCap));
        i.line(8 + 3.5 * qCos(a), 8 - 3.5 * qSin(a), 8 + 7 * qCos(a), 8 - 7 * qSin(a));
    }
    // Otherwise the pen would keep the faded colour of the last spoke.
    i.normal();
}
void rating(Pen& i, int stars) {
    // Centres at x 3, 8 and 13 with radius 2.6 fill the grid's width and leave a sliver between
    // the stars. With stars = 2 the first two are filled and the third is an outline; 0 leaves all
    // three hollow.
    for (int k = 0; k < 3; ++k) star(i, 3 + k * 5, 8, 2.6, k < stars);
}

struct Entry {
    Draw draw;
    bool whole;  // drawn over the whole area instead of its centred square
};

// Builds the table from name to drawing. The name is the key, so adding one that is already there
// would silently replace the earlier drawing.
QMap<QString, Entry> makeVocabulary() {
    QMap<QString, Entry> v;
    // For drawings whose proportions matter: on a wide or tall area they keep their shape and
    // leave the rest empty.
    auto sq = [&v](const char* name, Draw d) { v.insert(QLatin1String(name), Entry{d, false}); };
    // For drawings that may stretch with the area, or that work out their own proportions from the
    // box.
    auto whole = [&v](const char* name, Draw d) { v.insert(QLatin1String(name), Entry{d, true}); };

    // Transport.
    sq("play", [](Pen& i) { i.filled({4, 2, 14, 8, 4, 14}); });
    sq("pause", [](Pen& i) {
        i.fillBox(3.5, 3, 3, 10);
        i.fillBox(9.5, 3, 3, 10);
    });
    sq("stop", [](Pen& i) { i.fillBox(3, 3, 10, 10); });
    sq("record", [](Pen& i) { i.disc(3, 3, 10, 10); });
    sq("rewind", [](Pen& i) {
        i.filled({8, 3, 1, 8, 8, 13});
        i.filled({15, 3, 8, 8, 15, 13});
    });
    sq("forward", [](Pen& i) {
        i.filled({1, 3, 8, 8, 1, 13});
        i.filled({8, 3, 15, 8, 8, 13});
    });
    sq("skip_back", [](Pen& i) {
        i.fillBox(2.5, 3, 2.5, 10);
        i.filled({13.5, 3, 6, 8, 13.5, 13});
    });
    sq("skip_ahead", [](Pen& i) {
        i.filled({2.5, 3, 10, 8, 2.5, 13});
        i.fillBox(11, 3, 2.5, 10);
    });
    sq("loop", [](Pen& i) {
        // Starts at 110 degrees and runs 300 degrees counter-clockwise to 50 degrees, which leaves
        // a gap at the top. The arrow head sits at the start of the arc and points left, so moving
        // either angle means moving the head too.
        i.arc(2, 3, 12, 10, 110, 300);
        arrowHead(i, 5.6, 3.6, -1, 0.2, 2.6);
    });
    sq("transport", [](Pen& i) {
        i.filled({1, 4, 6, 8, 1, 12});
        i.fillBox(9, 4, 6, 8);
    });
    sq("speaker", [](Pen& i) {
        speakerShape(i);
        i.arc(6, 4, 7, 8, -60, 120);
        i.arc(6, 1.5, 9, 13, -55, 110);
    });
    sq("speaker_pause", [](Pen& i) {
        speakerShape(i);
        i.fillBox(10.5, 4, 1.6, 8);
        i.fillBox(13.4, 4, 1.6, 8);
    });
    sq("record_pause", [](Pen& i) {
        i.disc(1, 4, 8, 8);
        i.fillBox(10.5, 4, 1.6, 8);
        i.fillBox(13.4, 4, 1.6, 8);
    });

    // Arrows.
    sq("arrow_left", [](Pen& i) { i.polygon({2, 8, 8, 2, 8, 5, 14, 5, 14, 11, 8, 11, 8, 14}); });
    sq("arrow_right", [](Pen& i) { i.polygon({14, 8, 8, 2, 8, 5, 2, 5, 2, 11, 8, 11, 8, 14}); });
    sq("arrow_up", [](Pen& i) { i.polygon({8, 2, 14, 8, 11, 8, 11, 14, 5, 14, 5, 8, 2, 8}); });
    sq("arrow_down", [](Pen& i) { i.polygon({8, 14, 14, 8, 11, 8, 11, 2, 5, 2, 5, 8, 2, 8}); });
    sq("chevron_left", [](Pen& i) { i.polyline({10.5, 2, 4.5, 8, 10.5, 14}); });
    sq("chevron_right", [](Pen& i) { i.polyline({5.5, 2, 11.5, 8, 5.5, 14}); });
    sq("chevron_up", [](Pen& i) { i.polyline({2, 10.5, 8, 4.5, 14, 10.5}); });
    sq("chevron_down", [](Pen& i) { i.polyline({2, 5.5, 8, 11.5, 14, 5.5}); });
    sq("back", [](Pen& i) {
        i.line(3, 8, 14, 8);
        arrowHead(i, 1.5, 8, -1, 0, 5);
    });
    sq("ahead", [](Pen& i) {
        i.line(2, 8, 13, 8);
        arrowHead(i, 14.5, 8, 1, 0, 5);
    });
    sq("sort_up", [](Pen& i) { i.filled({2, 12, 8, 4, 14, 12}); });
    sq("sort_down", [](Pen& i) { i.filled({2, 4, 8, 12, 14, 4}); });
    whole("nozzle_up", [](Pen& i) { i.filled({0, 16, 8, 0, 16, 16}); });
    whole("nozzle_down", [](Pen& i) { i.filled({0, 0, 8, 16, 16, 0}); });
    whole("pointer_left", [](Pen& i) { i.filled({16, 0, 0, 8, 16, 16}); });
    whole("pointer_right", [](Pen& i) { i.filled({0, 0, 16, 8, 0, 16}); });

    // Files and edits.
    sq("folder", folderShape);
    sq("folder_new", [](Pen& i) {
        folderShape(i);
        i.line(8, 8, 8, 12.5);
        i.line(5.75, 10.25, 10.25, 10.25);
    });
    sq("folder_up", [](Pen& i) {
        folderShape(i);
        i.line(8, 13, 8, 9);
        i.polyline({5.8, 10.8, 8, 8.4, 10.2, 10.8});
    });
    sq("file", fileShape);
    sq("file_add", [](Pen& i) {
        fileShape(i);
        i.line(8, 7, 8, 12.5);
        i.line(5.25, 9.75, 10.75, 9.75);
    });
    sq("file_remove", [](Pen& i) {
        fileShape(i);
        i.line(5.25, 9.75, 10.75, 9.75);
    });
    sq("file_project", [](Pen& i) {
        fileShape(i);
        i.thin();
        i.line(5, 7, 11, 7);
        i.line(5, 9.5, 11, 9.5);
        i.line(5, 12, 9, 12);
        i.normal();
    });
    sq("drive", driveShape);
    sq("format", [](Pen& i) {
        driveShape(i);
        i.arc(9, 0, 6, 6, 0, 270);
    });
    sq("copy", [](Pen& i) {
        i.box_(1, 1, 9, 10);
        i.box_(6, 5, 9, 10);
    });
    sq("paste", [](Pen& i) {
        i.box_(2, 3, 12, 12);
        i.box_(5, 1, 6, 3);
        i.line(5, 8, 11, 8);
        i.line(5, 11, 11, 11);
    });
    sq("cut", [](Pen& i) {
        i.ellipse(2, 10, 4, 4);
        i.ellipse(10, 10, 4, 4);
        i.line(5, 10.5, 12, 2);
        i.line(11, 10.5, 4, 2);
    });
    sq("clear", [](Pen& i) {
        i.line(3, 3, 13, 13);
        i.line(13, 3, 3, 13);
    });
    sq("clear_all", [](Pen& i) {
        i.box_(1.5, 1.5, 13, 13);
        i.line(5, 5, 11, 11);
        i.line(11, 5, 5, 11);
    });
    sq("set_all", [](Pen& i) {
        i.box_(1.5, 1.5, 13, 13);
        i.polyline({4.5, 8, 7, 10.5, 11.5, 5});
    });
    sq("select_all", [](Pen& i) {
        // Flat caps keep the dashes apart: round caps would lengthen each dash by half a line
        // width at both ends and eat into the gaps.
        i.p.setPen(QPen(i.colour, i.width, Qt::DashLine, Qt::FlatCap));
        i.box_(1.5, 1.5, 13, 13);
        i.normal();
        i.fillBox(5, 5, 6, 6);
    });
    sq("delete", [](Pen& i) {
        i.line(2, 4, 14, 4);
        i.polyline({6, 4, 6, 2, 10, 2, 10, 4});
        i.polygon({3.5, 4, 12.5, 4, 11.5, 15, 4.5, 15});
        i.line(6.7, 7, 6.9, 12.5);
        i.line(9.3, 7, 9.1, 12.5);
    });
    sq("unzip", [](Pen& i) {
        i.polygon({2, 7, 14, 7, 14, 15, 2, 15});
        i.line(8, 12, 8, 2);
        i.polyline({5, 4.5, 8, 1.5, 11, 4.5});
    });
    sq("reset", [](Pen& i) {
        // Runs from the top through the left and the bottom to three o'clock, leaving the upper
        // right quarter open. The head sits at the upper end and points into that gap.
        i.arc(2, 2, 12, 12, 90, 270);
        i.filled({8, 0, 8, 4.4, 11, 2.2});
    });
    // Shares its tray and shaft with the "recall" drawing below; only the arrow head differs, at
    // the lower end here and at the upper end there. Change the common strokes in both.
    sq("store", [](Pen& i) {
        i.polyline({2, 10, 2, 14, 14, 14, 14, 10});
        i.line(8, 2, 8, 10);
        i.polyline({5, 7, 8, 10, 11, 7});
    });
    sq("recall", [](Pen& i) {
        i.polyline({2, 10, 2, 14, 14, 14, 14, 10});
        i.line(8, 2, 8, 10);
        i.polyline({5, 5, 8, 2, 11, 5});
    });
    sq("pencil", [](Pen& i) {
        i.polygon({3, 13, 4, 10, 11, 3, 13, 5, 6, 12});
        i.line(10, 4, 12, 6);
    });
    sq("flat", [](Pen& i) {
        i.line(1, 8, 15, 8);
        for (double x : {3.0, 6.3, 9.7, 13.0}) i.disc(x - 1.1, 6.9, 2.2, 2.2);
    });
    sq("nominal", [](Pen& i) {
        i.line(8, 1, 8, 15);
        i.line(3, 6, 13, 6);
        i.fillBox(5, 5, 6, 2.2);
    });
    sq("copy_level", [](Pen& i) {
        fader(i, 3.5, 5);
        fader(i, 12.5, 11);
        i.line(6, 8, 10, 8);
        arrowHead(i, 10.5, 8, 1, 0, 2);
    });
    sq("compare", [](Pen& i) {
        i.box_(1, 4, 5, 8);
        i.box_(10, 4, 5, 8);
        i.line(7, 6.5, 9, 6.5);
        arrowHead(i, 9.5, 6.5, 1, 0, 1.6);
        i.line(7, 9.5, 9, 9.5);
        arrowHead(i, 6.5, 9.5, -1, 0, 1.6);
    });

    // States, marks and messages.
    sq("info", [](Pen& i) {
        i.ellipse(1, 1, 14, 14);
        i.line(8, 7, 8, 12);
        i.dot(8, 4.5);
    });
    sq("warn", [](Pen& i) {
        i.polygon({8, 1, 15, 14, 1, 14});
        i.line(8, 6, 8, 10);
        i.dot(8, 12);
    });
    sq("error", [](Pen& i) {
        i.ellipse(1, 1, 14, 14);
        i.line(5, 5, 11, 11);
        i.line(11, 5, 5, 11);
    });
    sq("exclamation", [](Pen& i) {
        i.line(8, 2, 8, 10);
        i.dot(8, 13.5);
    });
    sq("question", [](Pen& i) {
        // The arc ends where the stem begins: its lowest point is at x 4.5 + 3.5 = 8 and y 1.5 +
        // 6.5 = 8, the first point of the short line below.
        i.arc(4.5, 1.5, 7, 6.5, -90, 270);
        i.polyline({8, 8, 8, 10});
        i.dot(8, 13.5);
    });
    sq("check", [](Pen& i) { i.polyline({2.5, 8.5, 6.5, 12.5, 13.5, 3.5}); });
    sq("forbidden", [](Pen& i) {
        i.ellipse(1.5, 1.5, 13, 13);
        // The slash spans the ring: its ends lie 4.5 units from the centre on both axes, a
        // distance of 6.36 against the ring's radius of 6.5.
        i.line(3.5, 12.5, 12.5, 3.5);
    });
    sq("dot", [](Pen& i) { i.ellipse(4, 4, 8, 8); });
    sq("radio_on", [](Pen& i) {
        i.ellipse(1.5, 1.5, 13, 13);
        i.disc(5, 5, 6, 6);
    });
    sq("radio_off", [](Pen& i) { i.ellipse(1.5, 1.5, 13, 13); });
    whole("lamp", [](Pen& i) { i.disc(0.5, 0.5, 15, 15); });
    whole("bar", [](Pen& i) { i.fillBox(0, 0, 16, 16); });
    whole("swatch", [](Pen& i) {
        // Set directly because round() fills with whatever brush is in force; the outline is still
        // drawn on top.
        i.p.setBrush(i.colour);
        i.round(1.5, 1.5, 13, 13, 2);
        i.p.setBrush(Qt::NoBrush);
    });
    sq("message", [](Pen& i) {
        i.round(1, 2, 14, 9, 2);
        i.polyline({4, 11, 4, 14.5, 8, 11});
    });
    sq("comment", [](Pen& i) {
        i.round(1, 2, 14, 9, 2);
        i.polyline({4, 11, 4, 14.5, 8, 11});
        i.thin();
        i.line(4, 5.5, 12, 5.5);
        i.line(4, 8, 10, 8);
        i.normal();
    });
    sq("phase", [](Pen& i) {
        i.ellipse(3, 3, 10, 10);
        i.line(3, 14, 13, 2);
    });
    sq("knob", [](Pen& i) {
        i.ellipse(2, 2, 12, 12);
        i.line(8, 8, 8, 3);
    });
    sq("home", [](Pen& i) {
        i.polyline({1, 8, 8, 1.5, 15, 8});
        i.polyline({3, 6.5, 3, 14.5, 13, 14.5, 13, 6.5});
        i.box_(6.5, 10, 3, 4.5);
    });
    sq("library", [](Pen& i) {
        i.box_(1.5, 2, 3, 12);
        i.box_(5.5, 2, 3, 12);
        i.polygon({9.5, 3, 12, 2.2, 15, 13.2, 12.5, 14});
    });
    sq("name_tag", [](Pen& i) {
        i.polygon({1, 4, 11, 4, 15, 8, 11, 12, 1, 12});
        i.ellipse(10, 7, 2, 2);
    });
    sq("key", [](Pen& i) {
        i.ellipse(1, 5, 6, 6);
        i.polyline({7, 8, 15, 8, 15, 10.5});
        i.line(12, 8, 12, 10.5);
    });
    sq("eye", [](Pen& i) {
        i.arc(1, 3, 14, 12, 25, 130);
        i.arc(1, 1, 14, 12, 205, 130);
        i.disc(6, 5, 4, 4);
    });
    sq("eye_off", [](Pen& i) {
        i.arc(1, 3, 14, 12, 25, 130);
        i.arc(1, 1, 14, 12, 205, 130);
        i.disc(6, 5, 4, 4);
        i.line(2, 14, 14, 2);
    });
    // Adds "spinner_1" to "spinner_12". The text behind qPrintable lives only until the call ends,
    // which is enough because the helper makes its own string of it. n is captured by value since
    // the drawing runs long after the loop is over.
    for (int n = 1; n <= 12; ++n)
        whole(qPrintable(QStringLiteral("spinner_%1").arg(n)), [n](Pen& i) {
            // Square all the same: the spokes must not stretch.
            const double side = qMin(i.box.width(), i.box.height());
            // Changes the Pen itself, which is made anew for each drawSymbol call, so the next
            // symbol isn't affected.
            i.box = QRectF(i.box.center().x() - side / 2, i.box.center().y() - side / 2, side, side);
            i.ux = i.uy = side / 16;
            spinner(i, n);
        });
    for (int n = 0; n <= 3; ++n)
        whole(qPrintable(QStringLiteral("rating_%1").arg(n)), [n](Pen& i) {
            // Three stars in a row, as wide as the area allows.
            const double unit = qMin(i.box.width() / 16, i.box.height() / 5.5);
            // A full 16-unit square about the centre, which may be taller than the area. That does
            // no harm, as the stars stay in the middle band around y = 8.
            i.box = QRectF(i.box.center().x() - 8 * unit, i.box.center().y() - 8 * unit, 16 * unit, 16 * unit);
            i.ux = i.uy = unit;
            rating(i, n);
        });

    sq("box", [](Pen& i) { i.round(2, 2, 12, 12, 1.5); });
    sq("box_checked", [](Pen& i) {
        i.round(2, 2, 12, 12, 1.5);
        i.polyline({4.5, 8.5, 7, 11, 12, 4.5});
    });
    sq("dash", [](Pen& i) { i.line(4, 8, 12, 8); });
    sq("virtual", [](Pen& i) {
        i.p.setPen(QPen(i.colour, i.width, Qt::DashLine, Qt::FlatCap));
        i.round(1.5, 1.5, 13, 13, 2);
        i.normal();
        i.polyline({4.5, 4.5, 8, 11.5, 11.5, 4.5});
    });
    // Marks along an edge of a key that covers a caption: the caption stays free.
    whole("foot_arrow", [](Pen& i) {
        // 10 x 6 pixels, whatever the area.
        const double w = 5 / i.ux, h = 6 / i.uy;
        i.filled({8 - w, 16 - h, 8 + w, 16 - h, 8, 16});
    });
    whole("side_arrow", [](Pen& i) {
        // The same conversion turned sideways, 6 wide and 10 high, with the tip in the middle of
        // the right edge.
        const double w = 6 / i.ux, h = 5 / i.uy;
        i.filled({16 - w, 8 - h, 16 - w, 8 + h, 16, 8});
    });
    sq("follow", [](Pen& i) {
        i.line(2, 8, 10, 8);
        arrowHead(i, 12, 8, 1, 0, 3.5);
        i.line(14, 3, 14, 13);
    });
    sq("play_all", [](Pen& i) {
        i.filled({1, 3, 7, 6.5, 1, 10});
        i.line(9, 4, 15, 4);
        i.line(9, 8, 15, 8);
        i.line(1, 12.5, 15, 12.5);
    });
    sq("play_one", [](Pen& i) {
        i.filled({2, 3, 10, 8, 2, 13});
        i.polyline({12, 5, 13.5, 3.5, 13.5, 13});
    });
    sq("repeat_all", [](Pen& i) {
        i.arc(1.5, 3, 13, 10, 110, 300);
        arrowHead(i, 5.2, 3.5, -1, 0.2, 2.8);
    });
    sq("repeat_one", [](Pen& i) {
        i.arc(1.5, 3, 13, 10, 110, 300);
        arrowHead(i, 5.2, 3.5, -1, 0.2, 2.8);
        i.thin();
        i.polyline({7, 6.8, 8.4, 5.5, 8.4, 10.5});
        i.normal();
    });
    sq("automixer", [](Pen& i) {
        // Caps at y 11, 8 and 5, rising to the right; the "faders" drawing uses 5, 8 and 11 and
        // falls.
        for (int k = 0; k < 3; ++k) fader(i, 3 + k * 5, 11 - k * 3);
        i.arc(1, 0.5, 14, 8, 20, 140);
    });
    sq("send_from", [](Pen& i) {
        i.box_(10, 4, 5, 8);
        i.line(1, 3, 8, 7);
        i.line(1, 8, 8, 8);
        i.line(1, 13, 8, 9);
        arrowHead(i, 9.5, 8, 1, 0, 2.2);
    });
    sq("member", [](Pen& i) {
        i.round(1, 1, 14, 14, 2);
        person(i, 8, 0.7);
    });

    // Locks and people.
    sq("lock", [](Pen& i) {
        i.box_(3, 7, 10, 8);
        // The shackle's arc ends at y 6.5, half way down its rectangle; the two short lines carry
        // it on to the body at y 7.
        i.arc(5, 2, 6, 9, 0, 180);
        i.line(5, 6.5, 5, 7);
        i.line(11, 6.5, 11, 7);
    });
    sq("unlock", [](Pen& i) {
        i.box_(3, 7, 10, 8);
        // The same shackle moved 3 units right and 1 up, so it stands off to the side of the body.
        i.arc(8, 1, 6, 9, 0, 180);
        i.line(14, 5.5, 14, 6);
    });
    sq("safe", [](Pen& i) {
        i.polygon({8, 1, 14, 3, 14, 8, 8, 15, 2, 8, 2, 3});
        i.line(5, 8, 7, 10);
        i.line(7, 10, 11, 6);
    });
    sq("mute_safe", [](Pen& i) {
        i.polygon({8, 1, 14, 3, 14, 8, 8, 15, 2, 8, 2, 3});
        i.line(5.5, 5.5, 10.5, 10.5);
        i.line(10.5, 5.5, 5.5, 10.5);
    });
    sq("person", [](Pen& i) { person(i, 8, 1); });
    sq("people", [](Pen& i) {
        person(i, 3.5, 0.7);
        person(i, 12.5, 0.7);
        person(i, 8, 0.85);
    });
    sq("admin", [](Pen& i) {
        person(i, 6.5, 0.9);
        star(i, 13, 4, 2.6, true);
    });
    sq("guest", [](Pen& i) {
        i.p.setPen(QPen(i.colour, i.width, Qt::DashLine, Qt::RoundCap));
        person(i, 8, 1);
        i.normal();
    });
    sq("switch_user", [](Pen& i) {
        person(i, 4.5, 0.6);
        person(i, 11.5, 0.6);
        i.arc(4, 0, 8, 6, 20, 140);
        arrowHead(i, 11.8, 1.9, 0.5, 1, 2);
    });
    sq("accounts", [](Pen& i) {
        person(i, 5.5, 0.8);
        gear(i, 12.5, 11.5, 3.2);
    });

    // The functions of the setup menu.
    sq("save_load", [](Pen& i) {
        i.polygon({2, 2, 12, 2, 14, 4, 14, 14, 2, 14});
        i.box_(5, 2, 6, 4);
        i.box_(4.5, 9, 7, 5);
    });
    sq("preference", [](Pen& i) { gear(i, 8, 8, 6.5); });
    sq("user_keys", [](Pen& i) {
        i.round(1.5, 1.5, 5.5, 5.5, 1);
        i.round(9, 1.5, 5.5, 5.5, 1);
        i.round(1.5, 9, 5.5, 5.5, 1);
        i.round(9, 9, 5.5, 5.5, 1);
    });
    sq("user_defined", [](Pen& i) {
        i.ellipse(1, 1, 7, 7);
        i.line(4.5, 4.5, 4.5, 2);
        i.round(9.5, 1.5, 5, 5, 1);
        i.round(1.5, 9.5, 5, 5, 1);
        i.round(9.5, 9.5, 5, 5, 1);
    });
    sq("fader_bank", [](Pen& i) {
        fader(i, 3, 10);
        fader(i, 8, 5);
        fader(i, 13, 8);
    });
    sq("word_clock", [](Pen& i) {
        clockFace(i, 3, 0.5, 10);
        i.polyline({1, 15, 1, 12.5, 4.5, 12.5, 4.5, 15, 8, 15, 8, 12.5, 11.5, 12.5, 11.5, 15, 15, 15});
    });
    sq("bus", [](Pen& i) {
        i.line(1, 3, 9, 3);
        i.line(1, 8, 9, 8);
        i.line(1, 13, 9, 13);
        i.polyline({9, 3, 12, 8, 9, 13});
        i.line(9, 8, 15, 8);
    });
    sq("omni_out", [](Pen& i) {
        i.ellipse(1, 4, 8, 8);
        i.ellipse(3.5, 6.5, 3, 3);
        i.line(9, 8, 14, 8);
        arrowHead(i, 15.5, 8, 1, 0, 2.5);
    });
    sq("patch", [](Pen& i) {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) i.ellipse(1.5 + c * 5, 1.5 + r * 5, 3, 3);
        i.line(3, 3, 13, 8);
        i.line(8, 13, 3, 8);
    });
    // The two rounded links overlap between x 7 and 9 and lie between the fader caps, which end at
    // 4.3 and begin again at 11.7.
    sq("ch_link", [](Pen& i) {
        fader(i, 2.5, 6);
        fader(i, 13.5, 6);
        i.round(4.5, 9.5, 4.5, 3, 1.5);
        i.round(7, 9.5, 4.5, 3, 1.5);
    });
    sq("midi", [](Pen& i) {
        i.ellipse(1, 1, 14, 14);
        for (int k = 0; k < 5; ++k) {
            // From 180 to 360 degrees in steps of 45. With the sine subtracted these angles fall
            // in the lower half, so the five dots run from the left by way of the bottom to the
            // right.
            const double a = M_PI + k * M_PI / 4;
            i.dot(8 + 4.3 * qCos(a), 8 - 4.3 * qSin(a));
        }
        i.line(6.5, 14.5, 9.5, 14.5);
    });
    sq("slot", [](Pen& i) {
        i.box_(2, 2, 12, 9);
        for (int k = 0; k < 5; ++k) i.line(3.5 + k * 2.25, 11, 3.5 + k * 2.25, 14.5);
        i.box_(4, 4, 5, 4);
    });
    sq("mute_group", [](Pen& i) {
        speakerShape(i);
        i.line(10, 5, 14, 11);
        i.line(14, 5, 10, 11);
        i.polyline({10, 13.5, 10, 15, 15, 15, 15, 13.5});
    });
    sq("dante", [](Pen& i) {
        i.ellipse(6, 1, 4, 4);
        i.ellipse(1, 11, 4, 4);
        i.ellipse(11, 11, 4, 4);
        i.line(7, 4.8, 3.8, 11.2);
        i.line(9, 4.8, 12.2, 11.2);
        i.line(5, 13, 11, 13);
    });
    sq("network", [](Pen& i) {
        i.box_(5.5, 1, 5, 4);
        i.box_(1, 11, 5, 4);
        i.box_(10, 11, 5, 4);
        i.line(8, 5, 8, 8);
        i.line(3.5, 8, 12.5, 8);
        i.line(3.5, 8, 3.5, 11);
        i.line(12.5, 8, 12.5, 11);
    });
    sq("brightness", [](Pen& i) {
        i.ellipse(5, 5, 6, 6);
        for (int k = 0; k < 8; ++k) {
            const double a = k * M_PI / 4;
            // Rays start at 4.9 from the centre, clear of the inner circle with its radius of 3,
            // and stop at 7.
            i.line(8 + 4.9 * qCos(a), 8 + 4.9 * qSin(a), 8 + 7 * qCos(a), 8 + 7 * qSin(a));
        }
    });
    sq("time", [](Pen& i) { clockFace(i, 1, 1, 14); });
    sq("log", [](Pen& i) {
        for (int k = 0; k < 4; ++k) {
            i.dot(2.5, 2.5 + k * 3.7);
            i.line(5.5, 2.5 + k * 3.7, 14.5, 2.5 + k * 3.7);
        }
    });

    // Channel sources: the channel-icon families and the source pages.
    sq("drum", [](Pen& i) {
        i.ellipse(2, 3, 12, 4);
        i.line(2, 5, 2, 12);
        i.line(14, 5, 14, 12);
        i.arc(2, 10, 12, 4, 180, 180);
    });
    sq("cymbal", [](Pen& i) {
        i.ellipse(1, 5, 14, 3);
        i.line(8, 6.5, 8, 15);
    });
    sq("guitar", [](Pen& i) {
        i.ellipse(1, 8, 7, 7);
        i.line(6, 10, 14, 2);
        i.line(13, 1, 15, 3);
    });
    sq("horn", [](Pen& i) {
        i.line(1, 8, 9, 8);
        i.polygon({9, 8, 15, 3, 15, 13});
    });
    sq("keyboard", [](Pen& i) {
        i.box_(1, 4, 14, 9);
        // Four dividers 2.8 units apart cut the 14 units of the box into five equal keys.
        for (int k = 1; k < 5; ++k) i.line(1 + k * 2.8, 4, 1 + k * 2.8, 13);
    });
    sq("singer", [](Pen& i) { person(i, 8, 1); });
    sq("mic", [](Pen& i) {
        i.round(6, 1, 4, 8, 2);
        i.arc(3, 4, 10, 8, 180, 180);
        i.line(8, 12, 8, 15);
        i.line(5, 15, 11, 15);
    });
    sq("monitor", [](Pen& i) {
        i.box_(3, 1, 10, 14);
        i.ellipse(5, 7, 6, 6);
        i.ellipse(7, 3, 2, 2);
    });
    sq("rack", [](Pen& i) {
        i.box_(3, 1, 10, 14);
        i.line(5, 5, 11, 5);
        i.line(5, 8, 11, 8);
        i.line(5, 11, 11, 11);
    });
    sq("faders", [](Pen& i) {
        for (int k = 0; k < 3; ++k) fader(i, 3 + k * 5, 5 + k * 3);
    });
    sq("screen", [](Pen& i) {
        i.box_(1, 2, 14, 9);
        i.line(5, 14, 11, 14);
        i.line(8, 11, 8, 14);
    });
    sq("tablet", [](Pen& i) {
        i.round(3, 1, 10, 14, 1.5);
        i.dot(8, 13);
    });
    sq("input", [](Pen& i) {
        i.ellipse(7, 4, 8, 8);
        i.ellipse(9.5, 6.5, 3, 3);
        i.line(1, 8, 6, 8);
        arrowHead(i, 7.5, 8, 1, 0, 2.5);
    });
    sq("analyser", [](Pen& i) {
        // One height per bar, measured up from y 15; the loop below counts to 8 by itself, so the
        // list and the loop must be changed together.
        const double h[] = {4, 7, 10, 12, 9, 11, 6, 3};
        for (int k = 0; k < 8; ++k) i.fillBox(1 + k * 1.8, 15 - h[k], 1.2, h[k]);
    });
    sq("disc", [](Pen& i) {
        i.ellipse(1, 1, 14, 14);
        i.ellipse(6, 6, 4, 4);
    });
    sq("smile", [](Pen& i) {
        i.ellipse(1, 1, 14, 14);
        i.dot(5.5, 6);
        i.dot(10.5, 6);
        i.arc(4, 5, 8, 7, 200, 140);
    });
    sq("coin", [](Pen& i) {
        i.ellipse(1, 1, 14, 14);
        i.ellipse(4, 4, 8, 8);
    });
    sq("star", [](Pen& i) { star(i, 8, 8.5, 7, false); });
    sq("star_filled", [](Pen& i) { star(i, 8, 8.5, 7, true); });
    sq("headphones", [](Pen& i) {
        i.arc(2, 2, 12, 12, 0, 180);
        i.box_(2, 8, 3, 5);
        i.box_(11, 8, 3, 5);
    });
    sq("mute", [](Pen& i) {
        speakerShape(i);
        i.line(10, 5, 15, 11);
        i.line(15, 5, 10, 11);
    });
    // Works on the box itself instead of the grid: the corner radii must be equal on both axes for
    // round ends, and grid units would stretch them. The half-unit insets keep a line of width 1
    // inside the area. At a height of 100 the upper link runs from 0.5 to 56.5 and the lower from
    // 44 to 99.5, so the two overlap in the middle.
    whole("link_tall", [](Pen& i) {
        // Two chain links one above the other, as wide as the area.
        i.p.drawRoundedRect(QRectF(i.box.left() + 0.5, i.box.top() + 0.5, i.box.width() - 1, i.box.height() * 0.56),
                            i.box.width() / 2, i.box.width() / 2);
        i.p.drawRoundedRect(QRectF(i.box.left() + 0.5, i.box.top() + i.box.height() * 0.44, i.box.width() - 1,
                                   i.box.height() * 0.56 - 0.5),
                            i.box.width() / 2, i.box.width() / 2);
    });
    sq("link", [](Pen& i) {
        i.round(1, 5, 8, 6, 3);
        i.round(7, 5, 8, 6, 3);
    });

    // Filter shapes, over the whole area.
    whole("eq_bell", [](Pen& i) { response(i, {1, 12, 5, 12, 8, 3, 11, 12, 15, 12}); });
    // The two halves of the curve meet at (7, 8) without a kink because that point lies on the
    // straight line between the control points (4, 4) and (10, 12). The high shelf does the same
    // around (9, 8); keep the three in line when changing them.
    whole("eq_shelf_low", [](Pen& i) { response(i, {1, 4, 4, 4, 7, 8, 10, 12, 15, 12}); });
    whole("eq_shelf_high", [](Pen& i) { response(i, {1, 12, 6, 12, 9, 8, 12, 4, 15, 4}); });
    whole("eq_hpf", [](Pen& i) { response(i, {2, 15, 4, 6, 8, 5, 12, 5, 15, 5}); });
    whole("eq_lpf", [](Pen& i) { response(i, {1, 5, 4, 5, 8, 5, 12, 6, 14, 15}); });

    // Note values.
    sq("note_whole", [](Pen& i) { note(i, 8, true, false, 0, false); });
    sq("note_half", [](Pen& i) { note(i, 7, true, true, 0, false); });
    sq("note_half_dotted", [](Pen& i) { note(i, 6, true, true, 0, true); });
    sq("note_quarter", [](Pen& i) { note(i, 7, false, true, 0, false); });
    sq("note_quarter_dotted", [](Pen& i) { note(i, 6, false, true, 0, true); });
    // The head is placed further left than in the plain note to make room for the figure at the
    // right; the flagged triplets move both another half unit apart, as their flags reach x 9.
    sq("note_quarter_triplet", [](Pen& i) {
        note(i, 5, false, true, 0, false);
        three(i, 11, 2);
    });
    sq("note_8th", [](Pen& i) { note(i, 6, false, true, 1, false); });
    sq("note_8th_dotted", [](Pen& i) { note(i, 5, false, true, 1, true); });
    sq("note_8th_triplet", [](Pen& i) {
        note(i, 4.5, false, true, 1, false);
        three(i, 11.5, 2);
    });
    sq("note_16th", [](Pen& i) { note(i, 6, false, true, 2, false); });
    sq("note_16th_dotted", [](Pen& i) { note(i, 5, false, true, 2, true); });
    sq("note_16th_triplet", [](Pen& i) {
        note(i, 4.5, false, true, 2, false);
        three(i, 11.5, 2);
    });
    sq("note_32nd_triplet", [](Pen& i) {
        note(i, 4.5, false, true, 3, false);
        three(i, 11.5, 2);
    });
    sq("note_tie", [](Pen& i) { i.arc(1, 4, 14, 9, 200, 140); });
    sq("note_dashes", [](Pen& i) {
        i.p.setPen(QPen(i.colour, i.width, Qt::DashLine, Qt::FlatCap));
        i.line(1, 8, 15, 8);
        i.normal();
    });

    // The effect types, each a picture of what it does to a click.
    whole("fx_hall", [](Pen& i) {
        pulses(i, 15, {1.5, 13});
        // An exponential tail of twelve pulses, from 9 units down to about 1. The room drawing
        // below has seven pulses with a faster decay, so its tail ends near x 12 instead of 14.5.
        for (int k = 0; k < 12; ++k) pulses(i, 15, {3.5 + k, 9.0 * qExp(-k / 5.0)});
    });
    whole("fx_room", [](Pen& i) {
        pulses(i, 15, {1.5, 13});
        for (int k = 0; k < 7; ++k) pulses(i, 15, {3.5 + k * 1.4, 9.0 * qExp(-k / 2.2)});
    });
    whole("fx_plate", [](Pen& i) {
        pulses(i, 15, {1.5, 13});
        // A straight-line decay, unlike the hall's: heights fall from 7.5 to 1.45. With more than
        // 14 pulses the height would turn negative and the line would hang below the base.
        for (int k = 0; k < 12; ++k) pulses(i, 15, {3.5 + k, 7.5 - k * 0.55});
        i.line(3, 6.5, 15, 6.5);
    });
    whole("fx_reflection", [](Pen& i) {
        pulses(i, 15, {1.5, 13, 4, 6, 5.5, 9, 8, 4, 9.5, 7, 12, 5, 14, 3});
    });
    whole("fx_gate_reverb", [](Pen& i) {
        pulses(i, 15, {1.5, 13});
        for (int k = 0; k < 8; ++k) pulses(i, 15, {3.5 + k * 1.1, 8});
        // Traces the flat tops of the pulses, 8 units above the base, then drops straight down
        // just after the last one at x 11.2 to show the sudden cut.
        i.polyline({3, 7, 11.5, 7, 11.5, 15});
    });
    whole("fx_delay_mono", [](Pen& i) { pulses(i, 15, {2, 13, 6, 10, 10, 7, 14, 4}); });
    whole("fx_delay_stereo", [](Pen& i) {
        // Two rows, one per base line. A height of 6.5 on bases 7.5 and 15 leaves a unit between
        // the rows; the three-row drawing below uses bases 5 units apart and heights up to 4.5 for
        // the same reason.
        pulses(i, 7.5, {2, 6.5, 7, 5, 12, 3.5});
        pulses(i, 15, {2, 6.5, 9.5, 4.5, 14.5, 3});
    });
    whole("fx_delay_lcr", [](Pen& i) {
        pulses(i, 5, {2, 4.5, 8, 3.5, 14, 2.5});
        pulses(i, 10, {2, 4.5, 10, 3.5});
        pulses(i, 15, {2, 4.5, 6, 3.5, 12, 2.5});
    });
    whole("fx_echo", [](Pen& i) {
        pulses(i, 15, {2, 13, 6, 10, 10, 7, 14, 4});
        i.thin();
        // A second, thinner and lower train, one unit behind each repeat of the first.
        pulses(i, 15, {7, 6, 11, 4, 15, 2.5});
        i.normal();
    });
    whole("fx_ping_pong", [](Pen& i) {
        i.thin();
        i.line(1, 8, 15, 8);
        i.normal();
        i.line(2, 8, 2, 1);
        i.line(6, 8, 6, 14);
        i.line(10, 8, 10, 3.5);
        i.line(14, 8, 14, 12);
    });
    whole("fx_chorus", [](Pen& i) {
        sine(i, 8, 4.5, 2, 0);
        i.thin();
        sine(i, 8, 4.5, 2, 0.7);
        i.normal();
    });
    whole("fx_flanger", [](Pen& i) {
        QPainterPath path;
        for (int k = 0; k <= 64; ++k) {
            const double x = 1 + 14.0 * k / 64;
            const double t = (x - 1) / 14;
            // The squared term makes the wave quicken: the rate grows from 1.5 to 6.5 cycles per
            // width, four cycles in all. Even at the fast end 64 steps leave nearly ten points per
            // cycle. sine() can't draw this, as its rate is constant.
            const double y = 8 - 5.5 * qSin(2 * M_PI * (1.5 * t + 2.5 * t * t));
            if (k == 0) path.moveTo(i.at(x, y));
            else path.lineTo(i.at(x, y));
        }
        i.p.drawPath(path);
    });
    whole("fx_symphonic", [](Pen& i) {
        sine(i, 8, 5, 1.5, 0);
        i.thin();
        sine(i, 8, 5, 1.5, 0.9);
        sine(i, 8, 5, 1.5, 1.8);
        i.normal();
    });
    whole("fx_phaser", [](Pen& i) {
        sine(i, 8, 5, 1.5, 0);
        i.thin();
        sine(i, 8, 5, 1.5, M_PI / 2);
        i.normal();
    });
    whole("fx_dual_pitch", [](Pen& i) {
        i.line(4, 14, 4, 4);
        // Direction (0, -1) points up, because y grows downward.
        arrowHead(i, 4, 1.5, 0, -1, 3);
        i.line(12, 2, 12, 12);
        arrowHead(i, 12, 14.5, 0, 1, 3);
        i.thin();
        i.line(1, 8, 15, 8);
        i.normal();
    });
    return v;
}

// The table is built on the first call and not changed after that, so iterators and references
// into it stay valid. C++ guarantees that a local static is initialised once even if several
// threads arrive together.
const QMap<QString, Entry>& vocabulary() {
    static const QMap<QString, Entry> v = makeVocabulary();
    return v;
}

}  // namespace

const QStringList& symbolNames() {
    // QMap keeps its keys sorted, so the names come in ascending order and not in the order they
    // were added above.
    static const QStringList names = vocabulary().keys();
    return names;
}

bool hasSymbol(const QString& name) { return vocabulary().contains(name); }

// Also false for a name that isn't in the table; hasSymbol tells the two cases apart.
bool symbolFillsArea(const QString& name) {
    const auto it = vocabulary().find(name);
    return it != vocabulary().end() && it->whole;
}

// Returns false for an unknown name before touching the painter. For a known one it draws and
// leaves the painter's pen, brush and render hints as they were.
bool drawSymbol(QPainter& p, const QString& name, const QRectF& area, const QColor& colour, double lineWidth) {
    const auto it = vocabulary().find(name);
    if (it == vocabulary().end()) return false;
    // Paired with the restore below; the drawings change pen and brush freely and rely on it for
    // the final clean-up.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(colour, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QRectF box = area;
    if (!it->whole) {
        const double side = qMin(area.width(), area.height());
        // The largest square that fits, centred: an area of 40 x 20 at the origin gives a square
        // of 20 starting at (10, 0), and both grid units become 1.25. A whole-area symbol there
        // keeps the full box, with units 2.5 and 1.25.
        box = QRectF(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    }
    Pen pen{p, box, box.width() / 16, box.height() / 16, colour, lineWidth};
    it->draw(pen);
    p.restore();
    return true;
}

}  // namespace Art
}  // namespace UIWidgets
