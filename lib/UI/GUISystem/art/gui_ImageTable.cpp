/*
 * Turns the text of an image table into checked rows and looks them up by path. ImageTable::read
 * loads a file and hands its bytes to parse, which cuts each line into fields, validates them in a
 * fixed order and appends one ImageRow per good line. The helpers return false or a reason text,
 * and parse adds the table's name and the line number to it. The first bad line ends the parse and
 * drops the rows gathered so far, so a failed parse leaves an empty table.
 */
#include "UI/GUISystem/art/gui_ImageTable.h"

#include <QFile>
#include <QHash>
#include <QList>

namespace UIWidgets {

namespace {

// Large enough for the biggest screen; a bigger size is a typing error.
const int kMaxSide = 4096;

// Takes "128x64" with a lower-case x; each side must lie in 1 to kMaxSide. The output is written
// only on success.
bool parseSize(const QString& text, QSize& out) {
    const QStringList wh = text.split(QLatin1Char('x'));
    if (wh.size() != 2) return false;
    bool okW = false, okH = false;
    const int w = wh[0].toInt(&okW);
    const int h = wh[1].toInt(&okH);
    if (!okW || !okH || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return false;
    out = QSize(w, h);
    return true;
}

// Needs row.size to be set already, because the h and v forms are checked against the width or the
// height.
bool parseSlices(const QString& text, ImageRow& row) {
    if (text == QLatin1String("-")) return true;
    if (text == QLatin1String("h4") || text == QLatin1String("v4")) {
        row.slicing = text[0] == QLatin1Char('h') ? ImageRow::SLICE_H4 : ImageRow::SLICE_V4;
        const int along = row.slicing == ImageRow::SLICE_H4 ? row.size.width() : row.size.height();
        // Four parts need at least one pixel each, so "h4" on an image 3 pixels wide is refused.
        return along >= 4;
    }
    const QStringList parts = text.split(QLatin1Char(':'));
    QVector<int> n;
    // Part 0 is the form's name and the numbers start at 1: "h3:10:12" gives n = {10, 12}.
    for (int i = 1; i < parts.size(); ++i) {
        bool ok = false;
        n.append(parts[i].toInt(&ok));
        if (!ok || n.back() < 0) return false;
    }
    if (parts[0] == QLatin1String("9") && n.size() == 1) {
        row.slicing = ImageRow::SLICE_9;
        row.first = n[0];
        return true;
    }
    if ((parts[0] == QLatin1String("h3") || parts[0] == QLatin1String("v3")) && n.size() == 2) {
        row.slicing = parts[0] == QLatin1String("h3") ? ImageRow::SLICE_H3 : ImageRow::SLICE_V3;
        row.first = n[0];
        row.second = n[1];
        const int along = row.slicing == ImageRow::SLICE_H3 ? row.size.width() : row.size.height();
        // The strict comparison leaves at least one pixel for the middle: "h3:10:10" fails at
        // width 20 and passes at 21.
        return row.first + row.second < along;
    }
    return false;
}

// A row's fields: split at blanks, a double-quoted field kept whole (its
// quotes included, so that the words can be told from the other fields).
// False for a quote left open.
bool splitFields(const QString& line, QStringList& out) {
    out.clear();
    int i = 0;
    const int n = line.size();
    while (i < n) {
        while (i < n && line[i].isSpace()) ++i;
        if (i >= n) break;
        const int start = i;
        if (line[i] == QLatin1Char('"')) {
            const int close = line.indexOf(QLatin1Char('"'), i + 1);
            if (close < 0) return false;
            i = close + 1;
            // A closing quote must end the field, so "PLAY"x is refused just as an open quote is.
            if (i < n && !line[i].isSpace()) return false;
        } else {
            while (i < n && !line[i].isSpace()) ++i;
        }
        out << line.mid(start, i - start);
    }
    return true;
}

// Declared ahead because validSymbol calls it before its definition.
bool validSymbolName(const QString& name);

bool validSymbol(const QString& field) {
    // One symbol, or several placed along the image: "name:x,name:x".
    for (const QString& item : field.split(QLatin1Char(','))) {
        const QStringList parts = item.split(QLatin1Char(':'));
        if (parts.size() > 2) return false;
        if (parts.size() == 2) {
            bool ok = false;
            // toInt runs first and sets ok; text that is no number yields 0, which only the second
            // test catches.
            if (parts[1].toInt(&ok) < 0 || !ok) return false;
        }
        if (!validSymbolName(parts[0])) return false;
    }
    return true;
}

// Accepts lower-case ASCII letters, digits and underscores, starting with a letter. An empty name
// fails, which also refuses a stray comma in a symbol list.
bool validSymbolName(const QString& name) {
    if (name.isEmpty()) return false;
    for (const QChar c : name) {
        const ushort u = c.unicode();
        if (!((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_')) return false;
    }
    return name[0].unicode() >= 'a' && name[0].unicode() <= 'z';
}

// The optional fields after the slices; the reason for one that is not.
QString parseShows(const QStringList& f, ImageRow& row) {
    // Fields 0 to 3 are path, size, kind and slices; the rest may come in any order, each sort at
    // most once. Empty values are refused, so a non-empty member means that the field was already
    // given.
    for (int i = 4; i < f.size(); ++i) {
        const QString& field = f[i];
        if (field == QLatin1String("alpha")) {
            if (row.alpha) return QStringLiteral("\"alpha\" given twice");
            row.alpha = true;
        } else if (field.startsWith(QLatin1Char('"'))) {
            if (!row.text.isEmpty()) return QStringLiteral("words given twice");
            row.text = field.mid(1, field.size() - 2);
            // A doubled or outer bar, as in "A||B", makes an empty line and is refused.
            if (row.text.trimmed().isEmpty() || row.text.split(QLatin1Char('|')).contains(QString()))
                return QStringLiteral("empty words");
        } else if (field.startsWith(QLatin1Char('@'))) {
            if (!row.symbol.isEmpty()) return QStringLiteral("symbol given twice");
            row.symbol = field.mid(1);
            if (!validSymbol(row.symbol)) return QStringLiteral("bad symbol \"%1\"").arg(field);
        } else if (field.startsWith(QLatin1Char('='))) {
            if (!row.colour.isEmpty()) return QStringLiteral("colour given twice");
            row.colour = field.mid(1);
            if (row.colour.isEmpty()) return QStringLiteral("empty colour");
        } else {
            return QStringLiteral("unknown flag \"%1\"").arg(field);
        }
    }
    return QString();
}

// The part after the first slash is checked piece by piece: ":/a/b" gives "a" and "b", while ":/"
// alone gives one empty piece and fails.
bool validPath(const QString& path) {
    if (!path.startsWith(QLatin1String(":/")) && !path.startsWith(QLatin1String("/Image/"))) return false;
    // Paths become file names below the output folder: no way out of it.
    for (const QString& part : path.mid(path.indexOf(QLatin1Char('/')) + 1).split(QLatin1Char('/')))
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")) return false;
    return true;
}

}  // namespace

const QVector<QString>& ImageTable::kinds() {
    static const QVector<QString> k{"key",   "tab",   "icon",  "background", "frame", "plate", "knob",
                                    "fadercap", "meter", "scale", "cell",       "splash", "help", "testpattern"};
    return k;
}

bool ImageTable::read(const QString& file, QString* error) {
    QFile f(file);
    // Returning before parse leaves the rows of an earlier load in place.
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = file + QStringLiteral(": cannot be read");
        return false;
    }
    return parse(f.readAll(), file, error);
}

bool ImageTable::parse(const QByteArray& text, const QString& name, QString* error) {
    m_Rows.clear();
    QHash<QString, int> seen;
    const QList<QByteArray> lines = text.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        // Trimming also removes the carriage return of a CRLF line end.
        const QString line = QString::fromUtf8(lines[i]).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        QStringList f;
        ImageRow row;
        row.line = i + 1;
        QString why;
        // The order matters: the field count is checked before f[1] and f[2] are indexed.
        if (!splitFields(line, f))
            why = QStringLiteral("words not closed by a double quote");
        else if (f.size() < 4)
            why = QStringLiteral("want \"path WxH kind slices [alpha] [\"WORDS\"] [@symbol] [=colour]\"");
        else if (!validPath(f[0]))
            why = QStringLiteral("path must start \":/\" or \"/Image/\" and stay inside it");
        else if (!parseSize(f[1], row.size))
            why = QStringLiteral("bad size \"%1\"").arg(f[1]);
        else if (!kinds().contains(f[2]))
            why = QStringLiteral("unknown kind \"%1\"").arg(f[2]);
        else if (seen.contains(f[0]))
            why = QStringLiteral("path given before on line %1").arg(seen.value(f[0]));
        // value() gives an empty string for a missing field, since a line already refused can have
        // fewer than three.
        row.path = f.value(0);
        row.kind = f.value(2);
        // Runs only when the checks above passed, so row.size is valid here.
        if (why.isEmpty() && !parseSlices(f[3], row)) why = QStringLiteral("bad slices \"%1\"").arg(f[3]);
        if (why.isEmpty()) why = parseShows(f, row);
        if (!why.isEmpty()) {
            if (error) *error = QStringLiteral("%1:%2: %3").arg(name).arg(i + 1).arg(why);
            m_Rows.clear();
            return false;
        }
        seen.insert(row.path, row.line);
        m_Rows.append(row);
    }
    return true;
}

// A linear search; the pointer refers into m_Rows and must not be kept across another parse. Null
// when no row has the path.
const ImageRow* ImageTable::find(const QString& path) const {
    for (const ImageRow& r : m_Rows)
        if (r.path == path) return &r;
    return nullptr;
}

}  // namespace UIWidgets
