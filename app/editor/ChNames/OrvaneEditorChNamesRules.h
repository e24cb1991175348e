// The decisions of the channel-names tables that need no widget: how a
// selection is classified, which of Copy, Paste and Default it allows, how
// pasted text is cut into lines and spread over rows, the reset question's
// channel list and where a reopened window goes. The tables and the window
// feed them what they read from Qt; tests call them directly.
#ifndef APP_EDITOR_CHNAMES_ORVANEEDITORCHNAMESRULES_H
#define APP_EDITOR_CHNAMES_ORVANEEDITORCHNAMESRULES_H

#include <stdint.h>

#include <functional>
#include <vector>

#include <QAction>
#include <QList>
#include <QMetaType>
#include <QRect>
#include <QString>
#include <QStringList>

namespace ORVANE {
namespace ChNames {

// Copy, Paste, Default, "Select channel", link above, link below.
struct Actions {
    QAction* copy = nullptr;
    QAction* paste = nullptr;
    QAction* dataDefault = nullptr;
    QAction* selectCh = nullptr;
    QAction* linkAbove = nullptr;
    QAction* linkBelow = nullptr;
    bool complete() const { return copy && paste && dataDefault && selectCh && linkAbove && linkBelow; }
    bool any() const { return copy || paste || dataDefault || selectCh || linkAbove || linkBelow; }
};

struct ToolBarActionState {
    uint8_t copy = 0;
    uint8_t paste = 0;
    uint8_t dataDefault = 0;
    // Copy in the lowest byte, paste in the second, default in the third.
    int packed() const { return copy | (paste << 8) | (dataDefault << 16); }
    static ToolBarActionState fromPacked(int value) {
        ToolBarActionState s;
        s.copy = value & 0xff;
        s.paste = (value >> 8) & 0xff;
        s.dataDefault = (value >> 16) & 0xff;
        return s;
    }
    bool operator==(const ToolBarActionState& o) const { return packed() == o.packed(); }
};

enum SelectTarget : int { TARGET_NONE = 0, TARGET_ALL = 1, TARGET_COLUMNS = 2, TARGET_ROWS = 3, TARGET_CELLS = 4 };

struct SelectionInformation {
    int target = TARGET_NONE;
    int extent = 0;      // 1 everything, 2 exactly one, 3 several
    QList<int> params;   // distinct column types, in order of first appearance
};

struct Cell {
    int row;
    int column;
};

// cells in selection order; a row (column) is full when all columnCount
// (rowCount) of its cells are among them.
SelectionInformation classifySelection(const std::vector<Cell>& cells, int rowCount, int columnCount,
                                       const std::function<int(int column)>& columnType);

// Cells may be copied or pasted as cells: one cell of a typed column, or any
// number of icon cells or of name cells.
bool checkCopyPasteEnable(const QList<int>& cellColumnTypes);

struct ClipboardFormats {
    bool channels = false;  // this table's channel-record format
    bool icon = false;      // "CH_ICON"
    bool name = false;      // "CH_NAME"
    bool text = false;      // "text/plain"
};

// allMonitor: every selected cell belongs to a MONITOR channel.
ToolBarActionState availability(const SelectionInformation& info, const ClipboardFormats& formats, bool allMonitor);

// Text from another program: CR and LF together lose the CRs and split at
// LF; CR alone or LF alone splits at it; empty lines stay.
QStringList splitExternalLines(const QString& text);

// Which line goes to which row: pairs (line, row) to write, from firstRow on,
// stopping past the last row. The right channel of a fixed pair takes its
// line but is not written (except line 0). skipEmptyLast drops an empty last
// line (text ending with a line break).
struct LineTarget {
    int line;
    int row;
};
std::vector<LineTarget> distributeLines(const QStringList& lines, int firstRow, int rowCount, bool skipEmptyLast,
                                        const std::function<bool(int row)>& isFixedPairRight);

// "CH 1", "CH 1 and CH 2", "CH 1, CH 2 and CH 3".
QString channelListText(const QStringList& names);

// Where a reopened window goes: restored is the geometry the stored bytes
// gave; the stored and current screen counts and numbers, and the desktop
// (all screens) decide whether it moves to (80, 50) and whether it shrinks.
QRect restoredWindowGeometry(const QRect& restored, int storedCount, int storedNum, int currentCount, int currentNum,
                             const QRect& desktop);

}  // namespace ChNames
}  // namespace ORVANE

Q_DECLARE_METATYPE(ORVANE::ChNames::ToolBarActionState)

#endif
