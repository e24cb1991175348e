// Where a slider draws its knob, its track and its fill, read from a picture
// of it drawn with probe images: a red knob cap smaller than the knob (one
// cap serves knobs of several sizes), a blue track and a green fill, each
// narrower than the slider and of one colour, so that every pixel tells what
// drew it.
#ifndef UI_GUIWIDGET_TESTS_SLIDER_PROBE_H
#define UI_GUIWIDGET_TESTS_SLIDER_PROBE_H

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <string>

#include "UI/GUISystem/gui_StyleCollection.h"

namespace sliderprobe {

const QColor kCap(255, 0, 0), kTrack(0, 0, 255), kFill(0, 255, 0);

// The probe pictures' paths (written to a folder and registered).
struct Probes {
    std::string cap, track, fill;
};

inline std::string writeProbe(const QString& dir, const char* name, QSize size, const QColor& colour) {
    QImage img(size, QImage::Format_ARGB32);
    img.fill(colour);
    const QString path = QDir(dir).filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    EXPECT_TRUE(img.save(path));
    (void)UIWidgets::StyleCollection::getInstance().addImage(path, true);
    return path.toStdString();
}

// A cap of the given size; track and fill `width` pixels across and 120
// along (the slider stretches them along its length).
inline Probes makeProbes(const QString& dir, Qt::Orientation o, QSize cap, int width) {
    const QSize strip = o == Qt::Vertical ? QSize(width, 120) : QSize(120, width);
    const QString prefix = o == Qt::Vertical ? QStringLiteral("v") : QStringLiteral("h");
    return {writeProbe(dir, qPrintable(prefix + "cap"), cap, kCap), writeProbe(dir, qPrintable(prefix + "track"), strip, kTrack),
            writeProbe(dir, qPrintable(prefix + "fill"), strip, kFill)};
}

// What the picture shows, in the slider's coordinates: along is y for a
// vertical slider and x for a horizontal one, across the other.
struct Drawn {
    bool cap = false;
    double capAlong = 0, capAcross = 0;  // the cap's centre
    double trackAcross = 0;              // the track's centre line
    bool fill = false;
    int fillFrom = 0, fillTo = 0;  // the fill's first and last pixel along, where the cap leaves it seen
};

inline Drawn read(const QImage& picture, Qt::Orientation o) {
    const QImage img = picture.convertToFormat(QImage::Format_ARGB32);
    const bool v = o == Qt::Vertical;
    Drawn d;
    int capLo[2] = {1 << 30, 1 << 30}, capHi[2] = {-1, -1};  // along, across
    int trackLo = 1 << 30, trackHi = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            const int along = v ? y : x, across = v ? x : y;
            if (c == kCap) {
                capLo[0] = qMin(capLo[0], along), capHi[0] = qMax(capHi[0], along);
                capLo[1] = qMin(capLo[1], across), capHi[1] = qMax(capHi[1], across);
            } else if (c == kTrack || c == kFill) {
                trackLo = qMin(trackLo, across), trackHi = qMax(trackHi, across);
            }
        }
    d.cap = capHi[0] >= 0;
    d.capAlong = (capLo[0] + capHi[0]) / 2.0;
    d.capAcross = (capLo[1] + capHi[1]) / 2.0;
    d.trackAcross = (trackLo + trackHi) / 2.0;
    // The fill along the track's edge line, which the cap (narrower than
    // the track) does not cover.
    if (trackHi >= 0) {
        const int extent = v ? img.height() : img.width();
        int lo = 1 << 30, hi = -1;
        for (int a = 0; a < extent; ++a) {
            const QColor c = v ? img.pixelColor(trackLo, a) : img.pixelColor(a, trackLo);
            if (c != kFill) continue;
            lo = qMin(lo, a);
            hi = qMax(hi, a);
        }
        d.fill = hi >= 0;
        d.fillFrom = lo;
        d.fillTo = hi;
    }
    return d;
}

// The knob's centre on the track's centre line and at the value's place
// (within a pixel); a fill, where one shows, ends at the knob's centre.
inline void expectKnobOnTrack(const Drawn& d, double valueAlong, bool withFill, const std::string& what) {
    ASSERT_TRUE(d.cap) << what << ": no knob";
    EXPECT_NEAR(d.capAcross, d.trackAcross, 1.0) << what << ": the knob beside its track";
    EXPECT_NEAR(d.capAlong, valueAlong, 1.0) << what << ": the knob away from its value's place";
    if (!withFill || !d.fill) return;
    const double end = qAbs(d.fillFrom - d.capAlong) < qAbs(d.fillTo - d.capAlong) ? d.fillFrom : d.fillTo;
    EXPECT_NEAR(end, d.capAlong, 1.0) << what << ": the fill runs " << d.fillFrom << ".." << d.fillTo
                                      << ", the knob's centre is at " << d.capAlong;
}

}  // namespace sliderprobe

#endif
