// The file manager's tables over small models, offscreen: action codes from
// the modifier keys, drop targets, the drag band, the check column's header
// and double clicks on folders and project files.
#include <gtest/gtest.h>

#include <QDragMoveEvent>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include "FileManager/OrvaneEditorAbstractFileModel.h"
#include "FileManager/OrvaneEditorFileManagerMimeData.h"
#include "FileManager/OrvaneEditorTableView.h"
#include "RigApp.h"

namespace {

using ORVANE::OrvaneEditorFileManagerMimeData;
using ORVANE::OrvaneEditorTableView;
using ORVANE::OrvaneEditorTableViewMixer;

constexpr int kRolePath = ORVANE::OrvaneEditorAbstractFileModel::ROLE_FILE_PATH;

// The keys the table believes are held. A test assigns to the returned reference, and the table
// reads the same variable through readHeldKeys, so no real keyboard is involved.
Qt::KeyboardModifiers& heldKeys() {
    static Qt::KeyboardModifiers keys;
    return keys;
}
Qt::KeyboardModifiers readHeldKeys() { return heldKeys(); }

// The drag handlers called straight: the toolkit hands drag events only to
// the target of a drag it runs itself.
template <class Table>
class OpenTable : public Table {
public:
    using Table::dragEnterEvent;
    using Table::dragLeaveEvent;
    using Table::dragMoveEvent;
    using Table::dropEvent;
};
using ComputerTable = OpenTable<OrvaneEditorTableView>;
using ConsoleTable = OpenTable<OrvaneEditorTableViewMixer>;

// Rows of names with their paths; drops are recorded and taken.
class DropRecorder : public QStandardItemModel {
public:
    // Agrees to every drop, so a missing band or action is the table's own decision. The method is
    // const, which is why the fields it records into are mutable.
    bool canDropMimeData(const QMimeData*, Qt::DropAction action, int row, int, const QModelIndex&) const override {
        lastAction = action;
        lastRow = row;
        return true;
    }
    // Writes each drop as "action@row": a move below the last row becomes "2@-1".
    bool dropMimeData(const QMimeData*, Qt::DropAction action, int row, int, const QModelIndex&) override {
        dropped << QString("%1@%2").arg(action).arg(row);
        return true;
    }
    mutable int lastAction = -1;
    // Starts at -2 because -1 is a real answer, the row passed for a drop below the last one.
    mutable int lastRow = -2;
    QStringList dropped;
};

// Shares one model of three rows between the tests: row 0 is a folder, row 1 a project file and
// row 2 a library file. All three exist on disk in a temporary folder.
class FileManagerTables : public ::testing::Test {
protected:
    void SetUp() override {
        (void)rig::app();
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkdir("Sub"));
        for (const char* name : {"X.RV8F", "Kick.rv8p"}) {
            QFile f(folder.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        for (const char* name : {"Sub", "X.RV8F", "Kick.rv8p"}) {
            QList<QStandardItem*> row;
            row << new QStandardItem << new QStandardItem(QString(name));
            // Both cells of a row carry the path, so it can be read from whichever column is
            // asked.
            for (QStandardItem* item : row) item->setData(folder.filePath(name), kRolePath);
            model.appendRow(row);
        }
        // The modifier source belongs to the class, not to one table, so it applies to each table
        // a test makes. TearDown takes it away again, or it would carry over into other tests.
        OrvaneEditorTableView::setModifierSource(&readHeldKeys);
        heldKeys() = Qt::NoModifier;
    }
    void TearDown() override { OrvaneEditorTableView::setModifierSource(nullptr); }
    void showTable(OrvaneEditorTableView& view) {
        view.setModel(&model);
        view.resize(400, 300);
        view.show();
        // Row rectangles and grabbed images are needed later, so the window has to be on screen
        // first. A failure here returns from this helper only, not from the test.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    QPoint centreOfRow(OrvaneEditorTableView& view, int row) { return view.visualRect(model.index(row, 1)).center(); }
    template <class Table>
    void dragOver(Table& view, const QPoint& at) {
        // An enter comes before the move, as in a real drag. Both events say that no modifier is
        // pressed, so the action has to come from heldKeys.
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        view.dragEnterEvent(&enter);
        QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        view.dragMoveEvent(&move);
    }

    QTemporaryDir folder;
    DropRecorder model;
    OrvaneEditorFileManagerMimeData mime;
};

TEST_F(FileManagerTables, ActionCodesTable) {
    struct Case {
        Qt::KeyboardModifiers keys;
        int code;
    };
    // The codes are the values of Qt::DropAction: copy is 1, move is 2 and link is 4. Control
    // alone moves and Alt alone copies, while the other combinations here, like no key at all,
    // give link.
    const Case cases[] = {
        {Qt::NoModifier, 4},
        {Qt::ControlModifier, 2},
        {Qt::AltModifier, 1},
        {Qt::ControlModifier | Qt::AltModifier, 4},
        {Qt::ShiftModifier | Qt::ControlModifier, 4},
        {Qt::ShiftModifier | Qt::AltModifier, 4},
        {Qt::ShiftModifier, 4},
    };
    for (const Case& c : cases) EXPECT_EQ((int)OrvaneEditorTableView::actionCode(c.keys), c.code) << (int)c.keys;
}

TEST_F(FileManagerTables, DropsGoToTheModelWithTheHeldKeysAndTheRowBelow) {
    ComputerTable view;
    showTable(view);
    heldKeys() = Qt::ControlModifier;
    // The three rows do not fill a table 300 pixels high, so a point near the bottom edge lies
    // below them.
    const QPoint below(50, view.viewport()->height() - 5);
    QDropEvent drop(below, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    view.dropEvent(&drop);
    EXPECT_EQ(model.dropped, QStringList({"2@-1"})) << "below the last row";
    heldKeys() = Qt::AltModifier;
    // The event itself names no modifier, yet the model receives 1, the code for Alt, and the row
    // under the pointer.
    QDropEvent onRow(centreOfRow(view, 1), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    view.dropEvent(&onRow);
    ASSERT_EQ(model.dropped.size(), 2);
    EXPECT_EQ(model.dropped.last(), "1@1");
}

TEST_F(FileManagerTables, TheDragBandFollowsWhatThePageAsks) {
    ComputerTable computer;
    computer.highlightDrops = true;
    showTable(computer);
    dragOver(computer, centreOfRow(computer, 0));
    const QRect folderRow = computer.visualRect(model.index(0, 1));
    // The band covers the height of the row and the full width of the table, not just the cell
    // under the pointer.
    EXPECT_EQ(computer.dropHighlight(), QRect(QPoint(0, folderRow.top()), QPoint(computer.width() - 1, folderRow.bottom())));
    // With no key held the model is asked about link, although the event offers only copy and
    // move.
    EXPECT_EQ(model.lastAction, 4);
    // The band is the palette's highlight at alpha 80 over the row.
    const QImage tinted = computer.viewport()->grab().toImage();
    QColor expected = computer.palette().color(QPalette::Active, QPalette::Highlight);
    // The background is sampled four pixels below the folder row, where the band does not reach.
    const QColor base = tinted.pixelColor(folderRow.center().x(), folderRow.bottom() + 4);
    const QColor got = tinted.pixelColor(folderRow.center().x() + 100, folderRow.center().y() - 3);
    // Ordinary blending with alpha 80 of 255, which leaves 175 parts of the background. A
    // background of 255 under a highlight of 0 gives 175. The comparison allows 3 for rounding.
    const auto mix = [](int b, int h) { return (b * 175 + h * 80) / 255; };
    EXPECT_NEAR(got.red(), mix(base.red(), expected.red()), 3);
    EXPECT_NEAR(got.blue(), mix(base.blue(), expected.blue()), 3);
    dragOver(computer, centreOfRow(computer, 2));
    EXPECT_FALSE(computer.dropHighlight().isValid()) << "a file row has no band";
    QDragLeaveEvent leave;
    computer.dragLeaveEvent(&leave);
    EXPECT_FALSE(computer.isDragOver());

    ConsoleTable library;  // the library page's console table
    showTable(library);
    // The folder row would get a band in the computer table above. Here highlightDrops was never
    // set, so there is none.
    dragOver(library, centreOfRow(library, 0));
    EXPECT_FALSE(library.dropHighlight().isValid());
    ConsoleTable scenes;
    scenes.highlightDrops = true;
    showTable(scenes);
    // Row 2 is the library file, which has no band in the computer table. The console table marks
    // it because there a drop can go to any position.
    dragOver(scenes, centreOfRow(scenes, 2));
    EXPECT_EQ(scenes.dropHighlight().top(), scenes.visualRect(model.index(2, 1)).top()) << "any row";
}

TEST_F(FileManagerTables, TheCheckHeaderSelectsAllOrNothingAndNeverSorts) {
    OrvaneEditorTableView view;
    showTable(view);
    EXPECT_FALSE(view.isSelectedAll());
    // The header acts on the current selection: with nothing or only some rows selected it selects
    // all, and with all selected it clears.
    view.onSectionClicked(0);
    EXPECT_TRUE(view.isSelectedAll());
    (void)view.grab().save(rig::outputDir() + "/table_all_selected.png");
    view.onSectionClicked(0);
    EXPECT_EQ(view.selectionModel()->selectedRows().size(), 0);
    view.selectRow(1);
    view.onSectionClicked(0);
    EXPECT_TRUE(view.isSelectedAll()) << "some selected: all";
    const QStringList before = {model.index(0, 1).data().toString(), model.index(1, 1).data().toString()};
    // Column 0 is the check column, so a change of its sort indicator must leave the rows where
    // they are.
    view.onSortIndicatorChanged(0, Qt::DescendingOrder);
    EXPECT_EQ(QStringList({model.index(0, 1).data().toString(), model.index(1, 1).data().toString()}), before);
    QStandardItemModel empty;
    OrvaneEditorTableView none;
    none.setModel(&empty);
    // With no rows the number selected equals the number of rows, so comparing the counts alone
    // would wrongly say that all are selected.
    none.selectAll();
    EXPECT_FALSE(none.isSelectedAll()) << "an empty table is never all selected";

    EXPECT_EQ(view.verticalHeader()->defaultSectionSize(), OrvaneEditorTableView::rowHeightOfDefaultFont());
    EXPECT_EQ(view.horizontalHeader()->sizeHint().height(), OrvaneEditorTableView::rowHeightOfDefaultFont());
}

TEST_F(FileManagerTables, DoubleClicksOnFoldersAndProjectsGoToThePage) {
    OrvaneEditorTableView view;
    showTable(view);
    QSignalSpy entered(&view, &OrvaneEditorTableView::doubleClickedItem);
    // Row 0 is the folder and row 1 the project file, whose extension is in capitals and still
    // counts.
    for (int row : {0, 1}) {
        // The row is selected first, so that the empty selection at the end shows a real clearing.
        view.selectRow(row);
        // The double click ends with the button's release.
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, centreOfRow(view, row));
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, centreOfRow(view, row));
        EXPECT_TRUE(view.selectionModel()->selectedRows().isEmpty()) << "the release after it clears, row " << row;
    }
    EXPECT_EQ(entered.count(), 2);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, centreOfRow(view, 2));
    EXPECT_EQ(entered.count(), 2) << "a library file gets the standard handling";
}

}  // namespace
