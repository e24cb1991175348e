// The channel-names rules without widgets: selection classes, what they
// allow, line splitting and spreading, the reset question's list and where
// a reopened window goes.
#include <gtest/gtest.h>

#include "ChNames/OrvaneEditorChNamesRules.h"

namespace {

using namespace ORVANE::ChNames;

// Columns 0, 1 and 2 have types 1, 2 and 3, and the columns from 3 up share type 4. That is why
// nine selected colour columns are expected as the single entry 4 in params.
int typeOf(int column) { return column == 0 ? 1 : column == 1 ? 2 : column == 2 ? 3 : 4; }

// Lists the cells row by row. The default of 12 columns has to match the width given to
// classifySelection, or these rows would no longer count as whole ones.
std::vector<Cell> rows(std::initializer_list<int> list, int columns = 12) {
    std::vector<Cell> cells;
    for (int r : list)
        for (int c = 0; c < columns; ++c) cells.push_back({r, c});
    return cells;
}
// The same for whole columns, listed from the top down; the default of 4 rows has to match the row
// count given to classifySelection.
std::vector<Cell> cols(std::initializer_list<int> list, int rowCount = 4) {
    std::vector<Cell> cells;
    for (int c : list)
        for (int r = 0; r < rowCount; ++r) cells.push_back({r, c});
    return cells;
}
// Duplicates stay in: rows({1}) joined with cols({2}) gives 12 + 4 = 16 entries for 15 different
// cells, because {1, 2} comes from both.
std::vector<Cell> join(std::vector<Cell> a, const std::vector<Cell>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Expected targets are 1 for everything, 2 for whole columns, 3 for whole rows, 4 for loose cells
// and 0 when the cells fit no class. Extent is 2 for a single item, 3 for several and 1 for
// everything. The params follow the order in which types first turn up: cells in columns 2, 2 and
// 1 give {3, 2}, not {2, 3}.
TEST(ChNamesRules, SelectionClasses) {
    struct Case {
        const char* what;
        std::vector<Cell> cells;
        int target, extent;
        QList<int> params;
    } cases[] = {
        {"nothing", {}, 0, 0, {0}},
        {"one name", {{1, 2}}, 4, 2, {3}},
        {"names and icons", {{1, 2}, {2, 2}, {2, 1}}, 4, 3, {3, 2}},
        {"one row", rows({1}), 3, 2, {1, 2, 3, 4}},
        {"two rows", rows({0, 3}), 3, 3, {1, 2, 3, 4}},
        {"a row and a stray cell", join(rows({1}), {{3, 2}}), 0, 0, {0}},
        {"the name column", cols({2}), 2, 2, {3}},
        {"the colour columns", cols({3, 4, 5, 6, 7, 8, 9, 10, 11}), 2, 3, {4}},
        {"a column and a stray cell", join(cols({2}), {{0, 5}}), 0, 0, {0}},
        {"a whole row and a whole column", join(rows({1}), cols({2})), 0, 0, {0}},
        {"everything", rows({0, 1, 2, 3}), 1, 1, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        const SelectionInformation info = classifySelection(c.cells, 4, 12, typeOf);
        EXPECT_EQ(info.target, c.target) << c.what;
        EXPECT_EQ(info.extent, c.extent) << c.what;
        EXPECT_EQ(info.params, c.params) << c.what;
    }
}

TEST(ChNamesRules, CopyPasteDefaultAvailability) {
    // Leaves extent at its default, so the cases vary only by target, params, clipboard and the
    // monitor flag.
    auto sel = [](int target, QList<int> params) {
        SelectionInformation s;
        s.target = target;
        s.params = params;
        return s;
    };
    // A copied icon or name also puts plain text on the clipboard, so both flags are set together.
    // Names therefore take text alone or name with text, but refuse as soon as the icon flag is
    // present, even beside the name flag.
    ClipboardFormats none, channels, icon, name, text, nameAndIcon;
    channels.channels = true;
    icon.icon = icon.text = true;
    name.name = name.text = true;
    text.text = true;
    nameAndIcon.name = nameAndIcon.icon = true;
    struct Case {
        const char* what;
        SelectionInformation info;
        ClipboardFormats clip;
        bool monitor;
        int copy, paste, dflt;
    } cases[] = {
        {"nothing", sel(0, {0}), channels, false, 0, 0, 0},
        {"everything, records", sel(1, {1, 2, 3, 4}), channels, false, 1, 1, 1},
        {"rows, names on the clipboard", sel(3, {1, 2, 3, 4}), name, false, 1, 0, 1},
        {"rows of monitors", sel(3, {1, 2, 3, 4}), channels, true, 0, 0, 0},
        {"everything, monitors among them", sel(1, {1, 2, 3, 4}), channels, true, 1, 1, 1},
        {"mixed cells", sel(4, {3, 2}), name, false, 0, 0, 0},
        {"icons, icons copied", sel(4, {2}), icon, false, 1, 1, 1},
        {"icons, names copied", sel(4, {2}), name, false, 1, 0, 1},
        {"names, names copied", sel(2, {3}), name, false, 1, 1, 1},
        {"names, text from elsewhere", sel(4, {3}), text, false, 1, 1, 1},
        {"names, icons copied", sel(4, {3}), icon, false, 1, 0, 1},
        {"names, both private formats", sel(4, {3}), nameAndIcon, false, 1, 0, 1},
        {"names, empty clipboard", sel(4, {3}), none, false, 1, 0, 1},
        {"colours", sel(2, {4}), channels, false, 0, 0, 1},
        {"channel ids", sel(4, {1}), channels, false, 0, 0, 1},
        {"monitor name", sel(4, {3}), name, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const ToolBarActionState s = availability(c.info, c.clip, c.monitor);
        EXPECT_EQ(s.copy, c.copy) << c.what;
        EXPECT_EQ(s.paste, c.paste) << c.what;
        EXPECT_EQ(s.dataDefault, c.dflt) << c.what;
    }
    // One byte for each action: copy lowest, then paste, then dataDefault. Copy and default on
    // give 0x01 + 0x010000 = 0x010001, while 0x010100 unpacks to paste and default.
    ToolBarActionState packed;
    packed.copy = 1;
    packed.dataDefault = 1;
    EXPECT_EQ(packed.packed(), 0x010001);
    EXPECT_EQ(ToolBarActionState::fromPacked(0x010100).paste, 1);
}

// The argument lists the column type of each cell. Several cells pass only if they share one type,
// and colours (4) pass only as a single cell; an empty list or type 0 is refused.
TEST(ChNamesRules, CellsCopiedAsCells) {
    EXPECT_FALSE(checkCopyPasteEnable({}));
    EXPECT_TRUE(checkCopyPasteEnable({4}));
    EXPECT_FALSE(checkCopyPasteEnable({0}));
    EXPECT_TRUE(checkCopyPasteEnable({3, 3, 3}));
    EXPECT_TRUE(checkCopyPasteEnable({2, 2}));
    EXPECT_FALSE(checkCopyPasteEnable({4, 4}));
    EXPECT_FALSE(checkCopyPasteEnable({3, 2}));
}

// A lone CR separates lines only when the text holds no LF. Once there is an LF, CRs are dropped,
// so "A\rB\nC" becomes "AB" and "C". Empty lines are kept, the last one too; dropping that one is
// left to distributeLines.
TEST(ChNamesRules, LinesFromOtherPrograms) {
    struct Case {
        QString text;
        QStringList lines;
    } cases[] = {
        {"", {""}},
        {"one", {"one"}},
        {"A\r\nB\r\n", {"A", "B", ""}},
        {"A\rB", {"A", "B"}},
        {"A\n\nB", {"A", "", "B"}},
        {"A\rB\nC", {"AB", "C"}},
    };
    for (const Case& c : cases) EXPECT_EQ(splitExternalLines(c.text), c.lines) << c.text.toStdString();
}

// The arguments are the lines, the first row, the row count, whether an empty last line is
// dropped, and a test for rows to skip. A skipped row still uses up its line: from row 16, Y falls
// on 17 and is lost, and Z lands on 18. The starting row is written even if the test would skip
// it.
TEST(ChNamesRules, LinesSpreadDownTheRows) {
    auto rowsOf = [](const std::vector<LineTarget>& t) {
        std::vector<std::pair<int, int>> out;
        for (const LineTarget& x : t) out.push_back({x.line, x.row});
        return out;
    };
    const auto noPairs = [](int) { return false; };
    // Rows 17 and 19 are right channels of fixed pairs.
    const auto pairs = [](int row) { return row == 17 || row == 19; };
    using V = std::vector<std::pair<int, int>>;
    EXPECT_EQ(rowsOf(distributeLines({"A", "B", ""}, 3, 22, true, noPairs)), (V{{0, 3}, {1, 4}}));
    EXPECT_EQ(rowsOf(distributeLines({"A", "B", ""}, 3, 22, false, noPairs)), (V{{0, 3}, {1, 4}, {2, 5}}));
    EXPECT_EQ(rowsOf(distributeLines({"X", "Y", "Z"}, 16, 22, true, pairs)), (V{{0, 16}, {2, 18}}));
    EXPECT_EQ(rowsOf(distributeLines({"X", "Y"}, 17, 22, true, pairs)), (V{{0, 17}, {1, 18}})) << "line 0 is written";
    EXPECT_EQ(rowsOf(distributeLines({"a", "b", "c"}, 20, 22, true, noPairs)), (V{{0, 20}, {1, 21}}))
        << "past the last row the rest is dropped";
}

TEST(ChNamesRules, ResetQuestionChannelList) {
    EXPECT_EQ(channelListText({"CH 1"}), QString("CH 1"));
    EXPECT_EQ(channelListText({"CH 1", "CH 2"}), QString("CH 1 and CH 2"));
    EXPECT_EQ(channelListText({"CH 1", "CH 2", "CH 3"}), QString("CH 1, CH 2 and CH 3"));
    EXPECT_EQ(channelListText({"A", "B", "C", "D"}), QString("A, B, C and D"));
}

// A place stored with two screens is kept only while both count and screen number match; otherwise
// the window goes to (80, 50). One stored with a single screen is kept in both cases here. The
// size is limited to the desktop less that offset: 800 - 80 = 720 and 600 - 50 = 550.
TEST(ChNamesRules, ReopenedWindowPlace) {
    const QRect stored(900, 200, 810, 700);
    const QRect one(0, 0, 1920, 1080), two(0, 0, 3840, 1080);
    struct Case {
        const char* what;
        int storedCount, storedNum, count, num;
        QRect desktop, expected;
    } cases[] = {
        {"same screens, same screen", 2, 1, 2, 1, two, stored},
        {"same screens, another screen", 2, 1, 2, 0, two, QRect(80, 50, 810, 700)},
        {"one screen, always the stored place", 1, 0, 1, 0, one, stored},
        {"two screens then one", 2, 1, 1, 0, one, QRect(80, 50, 810, 700)},
        {"one screen then two", 1, 0, 2, 0, two, stored},
        {"larger than the desktop", 1, 0, 1, 0, QRect(0, 0, 800, 600), QRect(900, 200, 720, 550)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(restoredWindowGeometry(stored, c.storedCount, c.storedNum, c.count, c.num, c.desktop), c.expected)
            << c.what;
}

}  // namespace
