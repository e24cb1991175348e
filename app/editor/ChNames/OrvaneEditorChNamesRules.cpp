/*
 * Turns plain data about a selection, the clipboard, pasted text and saved window geometry into
 * decisions, without touching a widget. classifySelection reduces the cells to target, extent and
 * column types, and availability reads that result together with the clipboard formats to enable
 * the tool bar actions. For a paste, splitExternalLines cuts the text and distributeLines pairs
 * lines with rows. The functions keep no state between calls.
 */
#include "ChNames/OrvaneEditorChNamesRules.h"

#include <set>
#include <utility>

namespace ORVANE {
namespace ChNames {

namespace {
constexpr int kNone = 0, kChId = 1, kIcon = 2, kName = 3, kColor = 4;
}

// Counts distinct cells per row and column and compares the counts with the table's size. In a
// table of 3 rows and 5 columns, the three cells of column 3 give TARGET_COLUMNS with extent 2;
// one more cell in column 4 makes the selection mixed and gives TARGET_NONE.
SelectionInformation classifySelection(const std::vector<Cell>& cells, int rowCount, int columnCount,
                                       const std::function<int(int)>& columnType) {
    SelectionInformation info;
    if (cells.empty() || rowCount <= 0 || columnCount <= 0) {
        info.params << kNone;
        return info;
    }
    std::set<std::pair<int, int>> distinct;
    std::vector<int> perRow(rowCount, 0), perColumn(columnCount, 0);
    for (const Cell& c : cells) {
        if (c.row < 0 || c.row >= rowCount || c.column < 0 || c.column >= columnCount) continue;
        // A cell listed twice must count once, or a row could seem full when it is not.
        if (!distinct.insert({c.row, c.column}).second) continue;
        ++perRow[c.row];
        ++perColumn[c.column];
    }
    auto fillParams = [&] {
        for (const Cell& c : cells) {
            const int type = columnType(c.column);
            if (!info.params.contains(type)) info.params << type;
        }
    };
    auto none = [&] {
        info.target = TARGET_NONE;
        info.extent = 0;
        info.params = {kNone};
        return info;
    };
    // Comes before the full-row test, so one cell stays a cell even in a table with a single row
    // or column.
    if (distinct.size() == 1) {
        info.target = TARGET_CELLS;
        info.extent = 2;
        fillParams();
        return info;
    }
    int fullRows = 0, fullColumns = 0;
    for (int n : perRow) fullRows += n == columnCount;
    for (int n : perColumn) fullColumns += n == rowCount;
    if (fullRows >= 2 && fullColumns >= 2) {
        info.target = TARGET_ALL;
        info.extent = 1;
    } else if (fullRows >= 1 && fullColumns >= 1) {
        return none();
    } else if (fullRows == 0 && fullColumns == 0) {
        info.target = TARGET_CELLS;
        info.extent = 3;
    } else if (fullColumns > 0) {
        for (const auto& c : distinct)
            if (perColumn[c.second] != rowCount) return none();
        info.target = TARGET_COLUMNS;
        info.extent = fullColumns == 1 ? 2 : 3;
    } else {
        for (const auto& c : distinct)
            if (perRow[c.first] != columnCount) return none();
        info.target = TARGET_ROWS;
        info.extent = fullRows == 1 ? 2 : 3;
    }
    fillParams();
    return info;
}

bool checkCopyPasteEnable(const QList<int>& types) {
    if (types.isEmpty()) return false;
    if (types.size() == 1) return types[0] != kNone;
    const int first = types[0];
    if (first != kIcon && first != kName) return false;
    for (int t : types)
        if (t != first) return false;
    return true;
}

ToolBarActionState availability(const SelectionInformation& info, const ClipboardFormats& f, bool allMonitor) {
    ToolBarActionState s;
    const bool on = true;
    switch (info.target) {
        case TARGET_ALL:
        case TARGET_ROWS:
            s.copy = on;
            s.paste = f.channels;
            s.dataDefault = on;
            break;
        case TARGET_COLUMNS:
        case TARGET_CELLS:
            if (info.params.size() != 1) break;
            if (info.params[0] == kIcon) {
                s.copy = on;
                s.paste = f.icon;
                s.dataDefault = on;
            } else if (info.params[0] == kName) {
                s.copy = on;
                // Icon data on the clipboard blocks pasting into names even when text is there
                // too.
                s.paste = (f.name || f.text) && !f.icon;
                s.dataDefault = on;
            } else if (info.params[0] == kChId || info.params[0] == kColor) {
                s.dataDefault = on;
            }
            break;
        default: break;
    }
    // A selection of monitor cells alone loses its actions; TARGET_ALL is not in this list and
    // keeps them.
    if (allMonitor && (info.target == TARGET_COLUMNS || info.target == TARGET_ROWS || info.target == TARGET_CELLS))
        s = ToolBarActionState();
    return s;
}

QStringList splitExternalLines(const QString& text) {
    const bool cr = text.contains(QLatin1Char('\r')), lf = text.contains(QLatin1Char('\n'));
    if (cr && lf) {
        QString t = text;
        t.remove(QLatin1Char('\r'));
        return t.split(QLatin1Char('\n'));
    }
    if (cr) return text.split(QLatin1Char('\r'));
    if (lf) return text.split(QLatin1Char('\n'));
    return QStringList{text};
}

std::vector<LineTarget> distributeLines(const QStringList& lines, int firstRow, int rowCount, bool skipEmptyLast,
                                        const std::function<bool(int)>& isFixedPairRight) {
    std::vector<LineTarget> out;
    for (int i = 0; i < lines.size(); ++i) {
        if (skipEmptyLast && i == lines.size() - 1 && lines[i].isEmpty()) continue;
        const int row = firstRow + i;
        if (row < 0 || row >= rowCount) break;
        if (i != 0 && isFixedPairRight(row)) continue;
        out.push_back({i, row});
    }
    return out;
}

QString channelListText(const QStringList& names) {
    // value(0) gives an empty string for an empty list, where names[0] would be out of range.
    if (names.size() <= 1) return names.value(0);
    QString text;
    for (int i = 0; i < names.size(); ++i) {
        if (i > 0) text += i == names.size() - 1 ? QStringLiteral(" and ") : QStringLiteral(", ");
        text += names[i];
    }
    return text;
}

QRect restoredWindowGeometry(const QRect& restored, int storedCount, int storedNum, int currentCount, int currentNum,
                             const QRect& desktop) {
    QRect r = restored;
    // With an unchanged screen count the window moves if its screen number differs; with a changed
    // count it moves if there were several screens before. Going from 2 screens to 1 moves it,
    // from 1 to 2 does not.
    const bool move = storedCount == currentCount ? (storedNum != currentNum && storedCount != 1) : storedCount != 1;
    if (move) r.moveTopLeft(QPoint(80, 50));
    // 80 and 50 match the moved window's offset: on a 1920 x 1080 desktop at the origin, 1840 x
    // 1030 placed at (80, 50) ends exactly at the edge.
    if (desktop.isValid() && (r.width() > desktop.width() || r.height() > desktop.height()))
        r.setSize(QSize(desktop.width() - 80, desktop.height() - 50));
    return r;
}

}  // namespace ChNames
}  // namespace ORVANE
