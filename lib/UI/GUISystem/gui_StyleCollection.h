// The look of console widgets, kept out of the widgets: a paint state (font
// id, text colour, icon and background, each with a variant for the handled
// state) names fonts by number and images by path, and two process-wide
// registries resolve them: StyleCollection (fonts by id, decoded images by
// path) and PaintStateCollection (paint states by name).
//
// Images that cannot be loaded never fail a call: a dark-yellow outlined
// placeholder is drawn so that they show on screen. GUI thread only; the
// registries have no locks and live until the process ends.
#ifndef UI_GUISYSTEM_GUI_STYLECOLLECTION_H
#define UI_GUISYSTEM_GUI_STYLECOLLECTION_H

#include <stdint.h>

#include <QColor>
#include <QFont>
#include <QMap>
#include <QSet>
#include <QPainter>
#include <QPixmap>
#include <QString>

#include "UI/GUISystem/gui_Result.h"

namespace UIWidgets {

// A plain value. The strings are not copied: they point into the program's
// static tables and must outlive the state.
struct PaintStateInfo {
    enum ImageType : int {
        IMAGE_TYPE_NONE = 0,    // no background
        IMAGE_TYPE_COLOR = 1,   // background names a colour ("#000000", "red")
        IMAGE_TYPE_PIXMAP = 2,  // background is an image path (bars: a four-part image)
        IMAGE_TYPE_9PARTS = 3,  // background is an image path, drawn with 25-pixel borders
    };

    uint32_t fontId = 0;
    QColor textColor;
    const char* icon = nullptr;
    const char* handledIcon = nullptr;  // null: icon
    ImageType imageType = IMAGE_TYPE_PIXMAP;
    const char* background = nullptr;
    const char* handledBackground = nullptr;  // null: background

    // The background into rect: a colour rectangle inside rect (type 1), the
    // image scaled to rect (type 2), nothing else for types 0 and 3 and
    // above; with frame a 5-pixel red outline over it.
    void drawImage(QPainter& painter, const QRect& rect, bool frame) const;
    // A four-part image (caps, filled and empty pieces) filled to ratio from
    // the left, resp. from the bottom. Another type, a missing image or a
    // ratio outside 0 to 1 draws the placeholder with a 10-pixel black bar
    // inset by margin. The last argument is reserved.
    void drawImageHorizontalBar(QPainter& painter, const QRect& rect, float ratio, int margin, bool) const;
    void drawImageVerticalBar(QPainter& painter, const QRect& rect, float ratio, int margin, bool) const;
};

// How an image may be stretched, as the program's own images carry it (a
// "Slices" text of the PNG: "9:N", "h3:L:R" or "v3:T:B", the image table's
// slices): its corners and ends stay, its middle is repeated.
struct ImageSlices {
    enum Form { NONE, NINE, HORIZONTAL_3, VERTICAL_3 };
    Form form = NONE;
    int first = 0;   // nine: every border; three: the left or top end
    int second = 0;  // three: the right or bottom end
    static ImageSlices parse(const QString& text);
};

class StyleCollection {
public:
    static StyleCollection& getInstance();

    // Registers or replaces; 0.
    kerr_t addFont(unsigned int id, const QFont& font);
    // The application's default font for an id never registered.
    QFont getFont(unsigned int id) const;
    // Registers path with an empty image and, with load, decodes the file
    // into it (an entry whose file failed to load stays empty); 0. A path
    // registered already: 0x80000000, the first entry kept.
    kerr_t addImage(const QString& path, bool load);
    // The cached image of a registered path, even an empty one. An embedded
    // image (a resource path) is decoded on its first use and kept from then on, since
    // it never changes; any other path is decoded into scratch, which the
    // caller keeps while it uses the result (a file may change on disk).
    // A path that gives no image logs one "[W]" line, the first time only.
    const QPixmap* getImage(QPixmap& scratch, const QString& path) const;
    // Drops the decoded embedded images, for when resources are registered
    // over them (another colour tone): they are decoded again on next use.
    // Pictures handed out before stay valid only until then.
    void forgetEmbeddedImages();
    // The same as a value, for code that keeps the picture (icons, drags).
    QPixmap pixmap(const QString& path) const;
    // The slices an embedded image carries (form NONE for any other image),
    // read once per path.
    ImageSlices imageSlices(const QString& path) const;
    // Raised by every font or image registered and every forgetting of the
    // embedded images: a picture drawn at another count may hold other looks.
    uint64_t generation() const { return m_Generation; }

private:
    StyleCollection() {}
    uint64_t m_Generation = 0;
    QMap<unsigned int, QFont> m_Fonts;
    QMap<QString, QPixmap> m_Images;
    // Grows from getImage as embedded images are first painted.
    mutable QMap<QString, QPixmap> m_Embedded;
    mutable QMap<QString, ImageSlices> m_Slices;
    // Embedded paths that found no image: not decoded again on every paint
    // until resources are registered again (forgetEmbeddedImages).
    mutable QSet<QString> m_Missing;
};

class PaintStateCollection {
public:
    static PaintStateCollection& getInstance();

    // Stores (or replaces) a state without icons or handled background;
    // an empty name: 0x80000000.
    kerr_t addState(const QString& name, unsigned int fontId, const char* textColor, PaintStateInfo::ImageType type,
                    const char* background);
    // The named state, or the default state (all fields at their defaults).
    const PaintStateInfo& getState(const QString& name) const;

private:
    PaintStateCollection() {}
    QMap<QString, PaintStateInfo> m_States;
    PaintStateInfo m_Default;
};

}  // namespace UIWidgets

#endif
