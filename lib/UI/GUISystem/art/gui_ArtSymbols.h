// The symbols the program's images show (the "@name" of an image table row):
// transport marks, arrows, files and folders, the tools of the file
// manager and the context menu, the setup functions, the effect types, the
// filter shapes, note values and the channel-icon families. Each is a
// light line drawing on a 16 x 16 grid, centred in the square that fits the
// area (a few, such as bars, lamps and filter curves, fill the whole area).
#ifndef UI_GUISYSTEM_ART_GUI_ARTSYMBOLS_H
#define UI_GUISYSTEM_ART_GUI_ARTSYMBOLS_H

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QStringList>

namespace UIWidgets {
namespace Art {

// Every symbol name, sorted.
const QStringList& symbolNames();
bool hasSymbol(const QString& name);
// True for the symbols that fill the whole area (lamps, bars, swatches,
// filter curves, effect pictures) instead of a square in its middle.
bool symbolFillsArea(const QString& name);

// Draws the symbol into area in colour with lines of the given width;
// false (nothing drawn) for a name that is not in the vocabulary.
bool drawSymbol(QPainter& p, const QString& name, const QRectF& area, const QColor& colour, double lineWidth);

}  // namespace Art
}  // namespace UIWidgets

#endif
