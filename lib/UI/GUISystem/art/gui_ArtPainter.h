// Draws the program's own images from their table rows (gui_ImageTable.h):
// the kind gives the shape, the name gives the state ("_on", "_handled",
// "_focus", ...) and the colour, the slices keep corners and ends where the
// styled drawing cuts them. The look is described at the top of
// gui_ArtPainter.cpp. Pure function of the row: the same row always gives
// the same pixels.
#ifndef UI_GUISYSTEM_ART_GUI_ARTPAINTER_H
#define UI_GUISYSTEM_ART_GUI_ARTPAINTER_H

#include <QByteArray>
#include <QColor>
#include <QImage>

#include "UI/GUISystem/art/gui_ImageTable.h"

namespace UIWidgets {
namespace Art {

// The state words a name carries, read from its last path part.
struct NameState {
    bool on = false;
    bool off = false;
    bool handled = false;
    bool focused = false;
    bool selected = false;
    bool disabled = false;
    bool round = false;
    bool fg = false;
    bool bg = false;
    bool over = false;
    bool partial = false;  // some of what the key stands for is on
    QColor colour;  // invalid: the name names none
};
NameState stateOf(const QString& path);

// A colour of the painter by name ("red", "skyblue", ...) or "#rrggbb";
// invalid for any other text.
QColor colourNamed(const QString& name);

// Empty when the painter can draw the row as the table gives it, else why
// not: a symbol or colour it does not know, words on a kind that shows none,
// words or a symbol on an image that a stretch would cut.
QString checkRow(const ImageRow& row);

// The look's fixed colours, for the tests that probe them.
QColor focusColour();
QColor selectedColour();
QColor litColour();

// The picture of a row (ARGB32, the row's size).
QImage paint(const ImageRow& row);
// The slices a row's image carries in its PNG ("Slices" text), the way the
// styled drawing reads them; empty for a whole image.
QString slicesText(const ImageRow& row);
// PNG bytes of an image; the same pixels give the same bytes.
QByteArray encodePng(const QImage& image);

}  // namespace Art
}  // namespace UIWidgets

#endif
