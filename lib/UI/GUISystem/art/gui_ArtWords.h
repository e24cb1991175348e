// The words of the program's images: the console's bold face, laid out as
// outlines (the same pixels on every machine that has the same font file),
// centred and as large as the box and the image's size allow, never beyond
// the box. Needs a QGuiApplication (the font engine).
#ifndef UI_GUISYSTEM_ART_GUI_ARTWORDS_H
#define UI_GUISYSTEM_ART_GUI_ARTWORDS_H

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace UIWidgets {
namespace Art {

// The face the words are drawn in: a font file (the console's bold face by
// default, from the build). False when the file cannot be used; the words
// are then drawn in Qt's default face.
bool setWordFont(const QString& file);
// The file in use; empty for Qt's default face.
QString wordFontFile();

// The lines of a table's words ("|" breaks a line).
QStringList wordLines(const QString& words);

// Draws the lines centred in box, in colour, the capitals at most maxCap
// pixels high; a single line that would come out smaller than a readable
// size is broken in two at a blank where one helps. Nothing is drawn
// outside box. Returns the rectangle the ink covers.
QRectF drawWords(QPainter& p, const QRectF& box, const QStringList& lines, const QColor& colour, double maxCap);

}  // namespace Art
}  // namespace UIWidgets

#endif
