// The table of the program's own images (resources/Image/images.txt): one
// row per image with its path, size, kind and the slices a paint state cuts
// it into. The build draws every row (the image generator), the GUI tests
// draw placeholders for the same rows, and the artwork tests check that
// every path the code names has a row.
//
// A row: "path WxH kind slices [alpha] [\"WORDS\"] [@symbol] [=colour]", "#"
// starts a comment line.
// - path: ":/..." an embedded resource, "/Image/..." a file below the system
//   data folder's "Resources".
// - kind: key, tab, icon, background, frame, plate, knob, fadercap, meter,
//   scale, cell, splash, help, testpattern.
// - slices: "-" drawn whole; "9:N" nine parts with N-pixel borders;
//   "h3:L:R" / "v3:T:B" three parts with those ends; "h4" / "v4" a bar in
//   four equal parts (caps, filled and empty pieces).
// - alpha: a shape on a transparent ground (icons, masks, highlights).
// - "WORDS": what the image says, in double quotes; "|" breaks the line.
//   Only where no widget draws a title over the image.
// - @symbol: a drawing of the painter's vocabulary (an arrow, play, a
//   folder, an effect type, ...), for icons and keys that show one;
//   "@a:X,b:X" places several, each centred X pixels from the left edge.
// - =colour: the colour it is lit in, a colour name of the painter or
//   "#rrggbb", where the path does not name it.
#ifndef UI_GUISYSTEM_ART_GUI_IMAGETABLE_H
#define UI_GUISYSTEM_ART_GUI_IMAGETABLE_H

#include <QSize>
#include <QString>
#include <QVector>

namespace UIWidgets {

struct ImageRow {
    enum Slicing { SLICE_NONE, SLICE_9, SLICE_H3, SLICE_V3, SLICE_H4, SLICE_V4 };

    QString path;
    QSize size;
    QString kind;
    Slicing slicing = SLICE_NONE;
    int first = 0;   // 9: every border; h3: left; v3: top
    int second = 0;  // h3: right; v3: bottom
    bool alpha = false;
    QString text;    // the words it shows, lines split at "|"; empty: none
    QString symbol;  // a drawing of the painter's vocabulary; empty: none
    QString colour;  // the colour it is lit in; empty: the one its path names, if any
    int line = 0;    // in the table file

    bool isResource() const { return path.startsWith(QLatin1String(":/")); }
};

class ImageTable {
public:
    // The kinds a row may name.
    static const QVector<QString>& kinds();

    // Reads the table; false with a message naming the file and line for a
    // file that cannot be read, a malformed row or a path given twice.
    bool read(const QString& file, QString* error = nullptr);
    // The same for text already in memory (name only labels the messages).
    bool parse(const QByteArray& text, const QString& name, QString* error = nullptr);

    const QVector<ImageRow>& rows() const { return m_Rows; }
    // The row of a path, or null.
    const ImageRow* find(const QString& path) const;

private:
    QVector<ImageRow> m_Rows;
};

}  // namespace UIWidgets

#endif
