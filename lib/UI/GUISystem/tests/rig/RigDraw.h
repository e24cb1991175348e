// Looking at what widgets draw: a paint device that records every primitive
// with the painter state it was drawn in, pixel probes on grabbed widgets,
// and placeholder images for the rows of the image table
// (resources/Image/images.txt): files below a folder, or Qt resources
// (":/...") registered in the program.
#ifndef UI_GUISYSTEM_TESTS_RIG_RIGDRAW_H
#define UI_GUISYSTEM_TESTS_RIG_RIGDRAW_H

#include <memory>
#include <utility>
#include <vector>

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QRegion>
#include <QWidget>

#include "UI/GUISystem/art/gui_ImageTable.h"

namespace rig {

struct DrawCall {
    enum Kind { Rects, Lines, Points, Path, Polygon, Ellipse, Text, Pixmap, TiledPixmap, Image };
    Kind kind;
    std::vector<QRectF> rects;  // rectangles, ellipse bounds, pixmap targets
    std::vector<QLineF> lines;
    std::vector<QPointF> points;
    QPainterPath path;
    QPolygonF polygon;
    QString text;
    QPen pen;
    QBrush brush;
    QFont font;
    double opacity = 1.0;
    bool clipping = false;
    QRegion clip;
};

class DrawRecorder : public QPaintDevice {
public:
    explicit DrawRecorder(QSize size = QSize(800, 480));
    ~DrawRecorder() override;
    QPaintEngine* paintEngine() const override;
    std::vector<DrawCall> calls;
    QSize size;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    std::unique_ptr<QPaintEngine> m_Engine;
};

// The widget as drawn now (QWidget::grab), kept as <dir>/<name>.png.
QImage grabWidget(QWidget& widget, const QString& dir, const QString& name);
// Whether every pixel of rect (inclusive) has colour (alpha included).
bool allPixels(const QImage& image, const QRect& rect, const QColor& colour);

// The list file is the image table (UI/GUISystem/art/gui_ImageTable.h). A
// placeholder has the row's size and one colour that follows from the path,
// so the same path always looks the same; a row marked "alpha" gets an alpha
// rising from 0 in the left column to 255 in the right one (a shape for
// recolouring), the others are opaque. Paths beginning ":/" are resources,
// the others files.

// The program's image table (RV8_IMAGE_TABLE), read once; a table that
// cannot be read is empty (and said on the warning channel).
const UIWidgets::ImageTable& imageTable();

// Writes one PNG per file line below outDir. The number written, or -1 when
// the list cannot be read, a line is malformed or a file cannot be written.
int writePlaceholderImages(const QString& listFile, const QString& outDir);
// Registers the resource lines' images (PNG data without a file name
// extension needed) as Qt resources for the rest of the program; a list
// registered already is not registered again. The number of resource lines,
// or -1 as above.
int registerPlaceholderResources(const QString& listFile);
QColor placeholderColour(const QString& path);
QImage placeholderImage(const QString& path, QSize size, bool ramp);
// Registers images as Qt resources under their paths (":/a/b" or "/a/b"),
// kept for the rest of the program; an image for a path the table's
// placeholders hold takes the placeholder's place. False for a path that is
// not absolute or data Qt refuses.
bool registerResourceImages(const std::vector<std::pair<QString, QImage>>& images);
// One resource tree of images, registered as it is (no placeholder shadowed,
// nothing kept by the style collection dropped); its data for
// QResource::unregisterResource, or null.
const uchar* registerImageTree(const std::vector<std::pair<QString, QImage>>& images);

}  // namespace rig

#endif
