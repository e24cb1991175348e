#include "UI/GUISystem/art/gui_ImageTable.h"

#include <QFile>
#include <QHash>
#include <QList>

namespace UIWidgets {

namespace {

// Large enough for the biggest screen; a bigger size is a typing error.
const int kMaxSide = 4096;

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

bool parseSlices(const QString& text, ImageRow& row) {
    if (text == QLatin1String("-")) return true;
    if (text == QLatin1String("h4") || text == QLatin1String("v4")) {
        row.slicing = text[0] == QLatin1Char('h') ? ImageRow::SLICE_H4 : ImageRow::SLICE_V4;
        const int along = row.slicing == ImageRow::SLICE_H4 ? row.size.width() : row.size.height();
        return along >= 4;
    }
    const QStringList parts = text.split(QLatin1Char(':'));
    QVector<int> n;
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
        return row.first + row.second < along;
    }
    return false;
}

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
        const QString line = QString::fromUtf8(lines[i]).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const QStringList f = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ImageRow row;
        row.line = i + 1;
        QString why;
        if (f.size() < 4 || f.size() > 5)
            why = QStringLiteral("want \"path WxH kind slices [alpha]\"");
        else if (!validPath(f[0]))
            why = QStringLiteral("path must start \":/\" or \"/Image/\" and stay inside it");
        else if (!parseSize(f[1], row.size))
            why = QStringLiteral("bad size \"%1\"").arg(f[1]);
        else if (!kinds().contains(f[2]))
            why = QStringLiteral("unknown kind \"%1\"").arg(f[2]);
        else if (f.size() == 5 && f[4] != QLatin1String("alpha"))
            why = QStringLiteral("unknown flag \"%1\"").arg(f[4]);
        else if (seen.contains(f[0]))
            why = QStringLiteral("path given before on line %1").arg(seen.value(f[0]));
        row.path = f.value(0);
        row.kind = f.value(2);
        if (why.isEmpty() && !parseSlices(f[3], row)) why = QStringLiteral("bad slices \"%1\"").arg(f[3]);
        if (!why.isEmpty()) {
            if (error) *error = QStringLiteral("%1:%2: %3").arg(name).arg(i + 1).arg(why);
            m_Rows.clear();
            return false;
        }
        row.alpha = f.size() == 5;
        seen.insert(row.path, row.line);
        m_Rows.append(row);
    }
    return true;
}

const ImageRow* ImageTable::find(const QString& path) const {
    for (const ImageRow& r : m_Rows)
        if (r.path == path) return &r;
    return nullptr;
}

}  // namespace UIWidgets
