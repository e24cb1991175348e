// The channel-names window over the installed "Mixing" descriptor: selection
// by mouse, keys and title labels, copy, paste and default through the
// clipboard, the reset question, the window's layout, restore and pages.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include "ChNames/OrvaneEditorChNamesInputModel.h"
#include "ChNames/OrvaneEditorChNamesInputTableView.h"
#include "ChNames/OrvaneEditorChNamesOutputModel.h"
#include "ChNames/OrvaneEditorChNamesPage.h"
#include "ChNames/OrvaneEditorChNamesStLinkIcon.h"
#include "ChNames/OrvaneEditorChNamesTableLabel.h"
#include "ChNames/OrvaneEditorChNamesWnd.h"
#include "OrvaneEditorScreens.h"
#include "OrvaneMMS/OrvaneMMSLinkConstants.h"
#include "OrvaneEditorSetting.h"
#include "chnames_fixture.h"

namespace {

using namespace chnamestest;
using namespace ORVANE;
using View = OrvaneEditorChNamesTableView;

// Answers the reset question with the button named, and records it.
class AnsweringPrompts : public IEditorPrompts {
public:
    // The box is not shown, so no event loop waits for a user. QMessageBox::button gives null if
    // the box has no button of the kind set in answer.
    QAbstractButton* ask(QMessageBox& box) override {
        asked << box.text();
        defaults << (box.defaultButton() == box.button(QMessageBox::Ok));
        return box.button(answer);
    }
    // 0 is QDialog::Rejected, and the empty file names below are what a cancelled file dialog
    // gives, so these three act like a user who backs out.
    int exec(QDialog&) override { return 0; }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return QString(); }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return QString(); }
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    QStringList asked;
    QList<bool> defaults;
};

// Screens made up from a list of rectangles. A test changes areas and current to plug or unplug a
// screen, and the window's real position has no influence on the screen number reported.
class Screens : public IEditorScreens {
public:
    int screenNumber(const QWidget*) const override { return current; }
    QRect availableGeometry(int screen) const override { return areas.value(screen); }
    int screenCount() const override { return areas.size(); }
    // The union of the screens: two of 1920 by 1080 side by side give 3840 by 1080.
    QRect desktopGeometry() const override {
        QRect all;
        for (const QRect& r : areas) all |= r;
        return all;
    }
    QList<QRect> areas{QRect(0, 0, 1920, 1080)};
    int current = 0;
};

// Opens a fresh window for each test, with the fake prompts and screens in place of the real ones.
class WindowTest : public ChNamesTest {
protected:
    void SetUp() override {
        ChNamesTest::SetUp();
        // The fakes go in before the window is built, so that anything it asks from its
        // constructor on reaches them.
        setEditorPrompts(&prompts);
        setEditorScreens(&screens);
        OrvaneEditorSetting* settings = OrvaneEditorSetting::getInstance();
        // The settings object is shared by the tests, and closing a window stores its place there.
        // Clearing it keeps one test's geometry out of the next and gives RestoreOnFakeScreens its
        // "nothing stored" start.
        settings->m_ChNamesGeometry.clear();
        settings->m_ChNamesScreenCount = settings->m_ChNamesScreenNum = 0;
        window.reset(new OrvaneEditorChNamesWnd(nullptr));
        window->setGeometry(100, 100, 810, 700);
        window->show();
        rig::pumpPosted();
    }
    void TearDown() override {
        // The window goes first, while the fakes it may still call are installed. The fakes are
        // members of this fixture, so the global pointers to them have to be cleared before it is
        // destroyed.
        window.reset();
        setEditorPrompts(nullptr);
        setEditorScreens(nullptr);
        ChNamesTest::TearDown();
    }

    OrvaneEditorChNamesPage* input() const { return window->inputPage(); }
    OrvaneEditorChNamesPage* output() const { return window->outputPage(); }
    // Columns 0 to 2 are clicked in the fixed table laid over them.
    View* tableFor(OrvaneEditorChNamesPage* page, int column) const {
        return column <= 2 ? page->fixedTable() : page->scrollTable();
    }
    void click(OrvaneEditorChNamesPage* page, int row, int column, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        View* t = tableFor(page, column);
        // A cell outside the view has a rectangle outside the viewport, and the click would miss
        // it; hence the scrolling before visualRect is read.
        t->scrollTo(t->model()->index(row, column));
        const QRect r = t->visualRect(t->model()->index(row, column));
        // A failed ASSERT leaves only this helper. The calling test carries on without the click,
        // so the first failure reported is the one to look at.
        ASSERT_TRUE(r.isValid()) << row << "," << column;
        QTest::mouseClick(t->viewport(), Qt::LeftButton, mods, r.center());
    }
    void key(View* t, int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // The key goes straight to the given table, whichever widget has the focus. Tests that
        // care about focus set and check it themselves.
        QTest::keyClick(t, static_cast<Qt::Key>(k), mods);
    }
    void clickLabel(OrvaneEditorChNamesPage* page, int type) {
        OrvaneEditorChNamesTableLabel* label = page->fixedTable()->titleLabel(type);
        // The colour title is taken from the scrolling table because the colour columns are hidden
        // in the fixed one.
        if (type == COLUMN_COLOR) label = page->scrollTable()->titleLabel(type);
        ASSERT_NE(label, nullptr);
        QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    }
    // Rows of which every cell is selected, and the selected cells.
    static QList<int> fullRows(OrvaneEditorChNamesPage* page) {
        QList<int> out;
        // selectedRows(0) gives only rows selected across all their columns, so a single selected
        // name does not count. Both tables share one selection model, so reading it from the
        // scrolling table also covers clicks made in the fixed one.
        for (const QModelIndex& i : page->scrollTable()->selectionModel()->selectedRows(0)) out << i.row();
        std::sort(out.begin(), out.end());
        return out;
    }
    static QList<QPair<int, int>> cells(OrvaneEditorChNamesPage* page) {
        QList<QPair<int, int>> out;
        for (const QModelIndex& i : page->scrollTable()->selectionModel()->selectedIndexes())
            out << qMakePair(i.row(), i.column());
        // The selection model promises no order, so the pairs are sorted by row and then column to
        // compare with a written list.
        std::sort(out.begin(), out.end());
        return out;
    }
    static void setClipboard(const QMap<QString, QByteArray>& formats) {
        QMimeData* data = new QMimeData();
        for (auto it = formats.begin(); it != formats.end(); ++it) data->setData(it.key(), it.value());
        // The clipboard takes ownership of data, so it is not deleted here. The new object
        // replaces the old contents whole: formats not in the map are gone.
        QGuiApplication::clipboard()->setMimeData(data);
    }
    static QByteArray clip(const char* format) {
        const QMimeData* d = QGuiApplication::clipboard()->mimeData();
        // An absent format and an empty one both give an empty array, so a check for emptiness
        // cannot tell them apart.
        return d != nullptr ? d->data(format) : QByteArray();
    }
    OrvaneEditorChNamesModel* inModel() const { return input()->model(); }
    OrvaneEditorChNamesModel* outModel() const { return output()->model(); }
    void names(OrvaneEditorChNamesModel* m, int first, const QStringList& list) {
        // setChName returns 0 when the name is stored. As in click, a failure ends only this
        // helper.
        for (int i = 0; i < list.size(); ++i) ASSERT_EQ(m->setChName(first + i, list[i]), 0);
    }
    bool enabled(QAction* a) const { return a->isEnabled(); }
    // An open name editor: a shown line edit in the table.
    static bool editing(View* t) {
        // Opening and closing an editor may leave posted events behind. They are handled first,
        // and then visibility decides, since a closed line edit can still be a child of the table.
        rig::pumpPosted();
        for (QLineEdit* e : t->findChildren<QLineEdit*>())
            if (e->isVisible()) return true;
        return false;
    }

    // The fakes are declared before the window, so they outlive it even if the fixture is
    // destroyed without TearDown having reset it.
    AnsweringPrompts prompts;
    Screens screens;
    std::unique_ptr<OrvaneEditorChNamesWnd> window;
};

// Each step builds on the selection and range start left by the one before, so the order of clicks
// matters. A plain click sets the start, and Shift extends from it only within the same column; a
// Control click or a title leaves no start to extend from.
TEST_F(WindowTest, ClicksSelectRowsRangesAndSets) {
    click(input(), 2, 0);
    EXPECT_EQ(fullRows(input()), QList<int>({2}));
    click(input(), 5, 0, Qt::ShiftModifier);
    EXPECT_EQ(fullRows(input()), QList<int>({2, 3, 4, 5}));
    click(input(), 2, 0);
    click(input(), 5, 0, Qt::ControlModifier);
    click(input(), 8, 0, Qt::ControlModifier);
    EXPECT_EQ(fullRows(input()), QList<int>({2, 5, 8})) << "Control adds";
    click(input(), 10, 0, Qt::ShiftModifier);
    EXPECT_EQ(fullRows(input()), QList<int>({10})) << "Shift after Control is plain";
    click(input(), 12, 2, Qt::ShiftModifier);
    EXPECT_EQ(cells(input()), (QList<QPair<int, int>>{{12, 2}})) << "Shift in another column is plain";
    // The Shift click on row 12 acted as a plain one and so became the new start; rows 12, 13 and
    // 14 make three cells.
    click(input(), 14, 2, Qt::ShiftModifier);
    EXPECT_EQ(cells(input()).size(), 3) << "names 12 to 14";

    clickLabel(input(), COLUMN_CH_ID);
    EXPECT_EQ(cells(input()).size(), inModel()->rowCount() * 12) << "CH selects everything";
    click(input(), 3, 2, Qt::ShiftModifier);
    EXPECT_EQ(cells(input()).size(), 1) << "after a title, plain";
    clickLabel(input(), COLUMN_COLOR);
    // Nine colour columns, 3 to 11, in each row; the loop below checks that no ID, icon or name
    // cell came along.
    EXPECT_EQ(cells(input()).size(), inModel()->rowCount() * 9);
    for (const auto& c : cells(input())) EXPECT_GE(c.second, 3);
    click(input(), 4, 5, Qt::ShiftModifier);
    EXPECT_EQ(cells(input()), (QList<QPair<int, int>>{{4, 5}}));

    // The output table is shorter than its page: a click below keeps all.
    window->tabWidget()->setCurrentIndex(1);
    rig::pumpPosted();
    click(output(), 1, 0);
    View* t = output()->fixedTable();
    // The top of the last row plus one row height is the table's lower edge, and 10 more pixels
    // land in the empty area. Row 0's height stands for the last row's, which assumes equal rows;
    // the ASSERT makes sure the point is still inside the viewport.
    const int below = t->rowViewportPosition(outModel()->rowCount() - 1) + t->rowHeight(0) + 10;
    ASSERT_LT(below, t->viewport()->height());
    QTest::mouseClick(t->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, below));
    EXPECT_EQ(fullRows(output()), QList<int>({1}));
}

TEST_F(WindowTest, KeysOpenToggleMoveAndTab) {
    View* fixed = input()->fixedTable();
    View* scroll = input()->scrollTable();
    click(input(), 1, 2);
    key(fixed, Qt::Key_A);
    EXPECT_FALSE(editing(fixed)) << "typing never edits";
    EXPECT_EQ(cells(input()), (QList<QPair<int, int>>{{1, 2}}));
    key(fixed, Qt::Key_Return);
    EXPECT_TRUE(editing(fixed));
    QLineEdit* editor = fixed->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText("AB");
    // Sent to the editor, not the table, because the open editor is what receives Tab from a user.
    // The cursor then goes down the name column, from (1, 2) to (2, 2), not on to the next column.
    QTest::keyClick(editor, Qt::Key_Tab);
    rig::pumpPosted();
    EXPECT_EQ(inModel()->chName(1), QString("AB")) << "Tab stores the name";
    EXPECT_EQ(fixed->currentIndex(), inModel()->index(2, 2));
    EXPECT_TRUE(editing(fixed)) << "and opens the next one";
    // Closes the editor that Tab opened, so that it does not take part in the key steps that
    // follow.
    if (QLineEdit* next = fixed->findChild<QLineEdit*>()) QTest::keyClick(next, Qt::Key_Escape);
    rig::pumpPosted();

    // A colour cell is selected and toggled by one click; Space toggles.
    const int colour = inModel()->colorStatus(3, 0) == 2 ? 1 : 0;
    click(input(), 3, 3 + colour);
    EXPECT_EQ(inModel()->colorStatus(3, colour), 2);
    key(scroll, Qt::Key_Right);
    EXPECT_EQ(inModel()->colorStatus(3, colour + 1), 0) << "moving never toggles";
    // The cursor now stands on the next colour. Space turns that one on and the clicked one goes
    // back to 0, since a channel has one colour at a time.
    key(scroll, Qt::Key_Space);
    EXPECT_EQ(inModel()->colorStatus(3, colour + 1), 2);
    EXPECT_EQ(inModel()->colorStatus(3, colour), 0);

    // Right from the name into the hidden colours lands in the scrolling table.
    window->activateWindow();
    click(input(), 5, 2);
    QSignalSpy hidden(fixed, &View::cursorWillMoveToHiddenIndex);
    fixed->setFocus();
    // Column 3 is hidden in the fixed table, so the move is announced by the signal with the
    // target index. Selection and focus are then both expected on the other side.
    key(fixed, Qt::Key_Right);
    ASSERT_EQ(hidden.size(), 1);
    EXPECT_EQ(hidden[0][0].toModelIndex(), inModel()->index(5, 3));
    EXPECT_EQ(cells(input()), (QList<QPair<int, int>>{{5, 3}}));
    EXPECT_EQ(QApplication::focusWidget(), scroll);

    // Shift with Tab extends one row without an editor; Backtab nothing.
    click(input(), 7, 2);
    QTest::keyClick(fixed, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(cells(input()), (QList<QPair<int, int>>{{7, 2}, {8, 2}}));
    EXPECT_FALSE(editing(fixed));
    QTest::keyClick(fixed, Qt::Key_Backtab);
    EXPECT_EQ(cells(input()), (QList<QPair<int, int>>{{7, 2}, {8, 2}}));
}

// The steps share one window and one set of names: later ones rely on the "All" that the title
// paste writes into the whole name column.
TEST_F(WindowTest, CopyAndPasteThroughTheClipboard) {
    names(inModel(), 0, {"n1", "n2", "n3"});
    click(input(), 0, 2);
    click(input(), 2, 2, Qt::ShiftModifier);
    window->setCopyAction();
    // Lines are joined by LF with none after the last. The same bytes go out as plain text for
    // other programs and as CH_NAME for this window.
    EXPECT_EQ(clip("text/plain"), QByteArray("n1\nn2\nn3"));
    EXPECT_EQ(clip("CH_NAME"), QByteArray("n1\nn2\nn3"));
    EXPECT_TRUE(enabled(window->actions().paste)) << "Paste at once after a copy";

    // From a spreadsheet: CR LF lines, the empty last one ignored.
    names(inModel(), 5, {"keep"});
    setClipboard({{"text/plain", "A\r\nB\r\n"}});
    click(input(), 3, 2);
    window->setPasteAction();
    EXPECT_EQ(inModel()->chName(3), QString("A"));
    EXPECT_EQ(inModel()->chName(4), QString("B"));
    EXPECT_EQ(inModel()->chName(5), QString("keep"));

    // One line onto the column selected by its title fills the column.
    setClipboard({{"text/plain", "All"}});
    clickLabel(input(), COLUMN_NAME);
    window->setPasteAction();
    for (int r = 0; r < inModel()->rowCount(); ++r) EXPECT_EQ(inModel()->chName(r), QString("All")) << r;

    // Icons onto names, plain text onto icons: nothing.
    const QString icon = inModel()->chIcon(0);
    // Plain text alone would be accepted by a name cell; it is the CH_ICON format beside it that
    // makes the paste refuse.
    setClipboard({{"text/plain", "Kick"}, {"CH_ICON", "Kick"}});
    click(input(), 0, 2);
    window->setPasteAction();
    EXPECT_EQ(inModel()->chName(0), QString("All"));
    // The reverse case: an icon cell takes only CH_ICON, so the same word as plain text leaves the
    // icon as it was.
    setClipboard({{"text/plain", "Kick"}});
    click(input(), 0, 1);
    window->setPasteAction();
    EXPECT_EQ(inModel()->chIcon(0), icon);

    // From ST IN L down: ST IN R is skipped but takes its line.
    const int stIn = OrvaneChInfo::getInputAllChNum(false);
    setClipboard({{"text/plain", "X\nY\nZ"}, {"CH_NAME", "X\nY\nZ"}});
    click(input(), stIn, 2);
    window->setPasteAction();
    EXPECT_EQ(inModel()->chName(stIn), QString("X"));
    EXPECT_EQ(inModel()->chName(stIn + 1), QString("All"));
    EXPECT_EQ(inModel()->chName(stIn + 2), QString("Z"));

    // Every cell: every channel record.
    clickLabel(input(), COLUMN_CH_ID);
    window->setCopyAction();
    const QList<QByteArray> records = clip("CH_INPUT_ID").split('\n');
    // One record for each row, split at LF. The count would be wrong if a record held a line feed
    // itself, so records have to stay free of them.
    ASSERT_EQ(records.size(), inModel()->rowCount());
    EXPECT_EQ(records[3], input()->scrollTable()->chData(3));
    EXPECT_TRUE(clip("text/plain").isEmpty()) << "records stay private";

    // Input records onto the output page: nothing.
    click(input(), 0, 0);
    window->setCopyAction();
    window->tabWidget()->setCurrentIndex(1);
    const QByteArray before = output()->scrollTable()->chData(0);
    click(output(), 0, 0);
    EXPECT_FALSE(enabled(window->actions().paste));
    // Called directly although the button is off: the slot has to refuse by itself as well, and
    // not count on the disabled action.
    window->setPasteAction();
    EXPECT_EQ(output()->scrollTable()->chData(0), before);
}

TEST_F(WindowTest, DefaultAsksAndCancelKeepsEverything) {
    // One colour cell: no question.
    click(input(), 0, 6);
    ASSERT_EQ(inModel()->colorStatus(0, 3), 2);
    window->setDefaultAction();
    EXPECT_TRUE(prompts.asked.isEmpty());
    EXPECT_EQ(inModel()->colorStatus(0, 3), 0) << "back to the default colour";

    struct Case {
        std::function<void()> select;
        QString question;
    } cases[] = {
        {[&] { click(input(), 0, 0); click(input(), 1, 0, Qt::ShiftModifier); },
         "Reset CH 1 and CH 2 to Default ?"},
        {[&] { click(input(), 0, 0); click(input(), 2, 0, Qt::ShiftModifier); },
         "Reset CH 1, CH 2 and CH 3 to Default ?"},
        {[&] { clickLabel(input(), COLUMN_NAME); }, "Set Parameters to Default ?"},
        {[&] { clickLabel(input(), COLUMN_CH_ID); }, "Set All Parameters to Default ?"},
    };
    for (const Case& c : cases) {
        // Written anew for each case because the OK half of the previous one has reset them.
        names(inModel(), 0, {"a", "b", "c"});
        prompts.asked.clear();
        prompts.answer = QMessageBox::Cancel;
        c.select();
        window->setDefaultAction();
        // Has to be an ASSERT: without a question recorded, defaults.last() below would read from
        // an empty list.
        ASSERT_EQ(prompts.asked, QStringList{c.question});
        EXPECT_TRUE(prompts.defaults.last()) << "OK is the default";
        EXPECT_EQ(inModel()->chName(0), QString("a")) << "Cancel: " << c.question.toStdString();
        EXPECT_EQ(inModel()->chName(2), QString("c"));
        prompts.answer = QMessageBox::Ok;
        // Runs on the selection that Cancel left alone, and asks again. The list was cleared
        // before the Cancel run, so each pass ends with two questions in it.
        window->setDefaultAction();
        // Only a difference from the old name is checked, so the test does not depend on what the
        // default names are.
        EXPECT_NE(inModel()->chName(0), QString("a")) << "OK: " << c.question.toStdString();
        EXPECT_NE(inModel()->chName(1), QString("b"));
    }

    // MONITOR rows alone, or a whole row with a whole column: all off.
    window->tabWidget()->setCurrentIndex(1);
    // The two MONITOR rows are the last ones of the output page. The name cell clicked first
    // switches the buttons on, so that the checks after it see them really go off.
    const int monitor = outModel()->rowCount() - 2;
    click(output(), 1, 2);
    EXPECT_TRUE(enabled(window->actions().copy));
    click(output(), monitor, 0);
    click(output(), monitor + 1, 0, Qt::ShiftModifier);
    EXPECT_FALSE(enabled(window->actions().copy));
    EXPECT_FALSE(enabled(window->actions().paste));
    EXPECT_FALSE(enabled(window->actions().dataDefault));
    click(output(), 1, 0);
    EXPECT_TRUE(enabled(window->actions().dataDefault));
    QItemSelectionModel* sel = output()->scrollTable()->selectionModel();
    // Adds column 2 to the selected row 1, which is the "whole row and a whole column" class with
    // target 0. The selection is made in code, so the tool bar state is then asked for by hand.
    sel->select(outModel()->index(0, 2), QItemSelectionModel::Select | QItemSelectionModel::Columns);
    (void)output()->scrollTable()->emitToolBarIconStateChanged();
    EXPECT_FALSE(enabled(window->actions().copy));
    EXPECT_FALSE(enabled(window->actions().dataDefault));
    // A marker: had the copy slot done anything in spite of its disabled button, this text would
    // be gone.
    setClipboard({{"text/plain", "untouched"}});
    window->setCopyAction();
    window->setDefaultAction();
    EXPECT_EQ(clip("text/plain"), QByteArray("untouched"));
    // The two are the Cancel and OK questions of the last case above, so the Default call just
    // made has added none.
    EXPECT_TRUE(prompts.asked.size() == 2) << "no further question";
}

TEST_F(WindowTest, LayoutToolBarAndTabs) {
    EXPECT_EQ(window->windowTitle(), QString("Ch Names"));
    EXPECT_EQ(window->minimumSize(), QSize(512, 400));
    window->resize(700, 500);
    rig::pumpPosted();
    EXPECT_EQ(window->toolBar()->geometry(), QRect(0, 0, 700, 36));
    // Twenty pixels are left free on each side below the 36 pixel tool bar: y is 36 + 20 = 56, the
    // width 700 - 40 = 660 and the height 500 - 56 - 20 = 424.
    EXPECT_EQ(window->tabWidget()->geometry(), QRect(20, 56, 660, 424));
    EXPECT_EQ(window->tabWidget()->tabText(0), QString("Input"));
    EXPECT_EQ(window->tabWidget()->tabText(1), QString("Output"));
    EXPECT_EQ(window->actions().dataDefault->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
    EXPECT_FALSE(enabled(window->actions().copy)) << "all three start off";

    // The fixed table covers columns 0 to 2 of the scrolling one.
    const QImage picture = rig::grabWidget(*window, rig::outputDir(), "chnames_window");
    ASSERT_EQ(picture.size(), QSize(700, 500));
    // The placeholder colour stands for the button image, and the loop counts its pixels in the
    // first 120 columns of the tool bar. The mask drops the alpha byte, so only red, green and
    // blue are compared.
    const QColor copyButton = rig::placeholderColour(":/Editor/ChNames/btn_copy_disable");
    int found = 0;
    for (int x = 0; x < 120; ++x)
        for (int y = 0; y < 36; ++y) found += (picture.pixel(x, y) & 0xffffff) == (copyButton.rgb() & 0xffffff);
    EXPECT_GT(found, 50) << "the disabled Copy image on the tool bar";
    View* fixed = input()->fixedTable();
    EXPECT_TRUE(fixed->isColumnHidden(3));
    EXPECT_FALSE(input()->scrollTable()->isColumnHidden(3));
    // Sharing the selection model is what lets a click in one table show up in the other, and the
    // helpers above rely on it.
    EXPECT_EQ(fixed->selectionModel(), input()->scrollTable()->selectionModel());

    // Control+0 runs Default; a tab switch sets the buttons at once.
    click(input(), 0, 2);
    names(inModel(), 0, {"zz"});
    EXPECT_TRUE(enabled(window->actions().copy));
    window->activateWindow();
    // A window shortcut fires only in the active window, so the key has to wait for activation.
    // The fake prompt still answers OK, so a question would not stop the reset either.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_NE(inModel()->chName(0), QString("zz"));
    // Nothing is selected on the Output page yet, so Copy goes off. The Input page keeps its
    // selected name, which brings it back on return.
    window->tabWidget()->setCurrentIndex(1);
    EXPECT_FALSE(enabled(window->actions().copy));
    window->tabWidget()->setCurrentIndex(0);
    EXPECT_TRUE(enabled(window->actions().copy));

    // A scene recall refreshes the Input tab.
    QSignalSpy refreshed(inModel(), &QAbstractItemModel::dataChanged);
    window->updateView();
    // Exactly one signal: the refresh has to announce its cells as one range, not one by one.
    EXPECT_EQ(refreshed.size(), 1);
}

TEST_F(WindowTest, RestoreOnFakeScreens) {
    OrvaneEditorSetting* settings = OrvaneEditorSetting::getInstance();
    const QRect opener = window->geometry();
    EXPECT_NE(window->restoreWindowSetting(), 0) << "nothing stored";
    EXPECT_EQ(window->geometry(), opener);

    screens.areas = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080)};
    window->setGeometry(150, 120, 600, 450);
    // The position set above lies on the first screen, but the number stored on closing comes from
    // the fake, so 1 is expected.
    screens.current = 1;
    EXPECT_TRUE(window->close());
    EXPECT_EQ(settings->m_ChNamesScreenCount, 2);
    EXPECT_EQ(settings->m_ChNamesScreenNum, 1);
    EXPECT_FALSE(settings->m_ChNamesGeometry.isEmpty());
    window->show();
    // Moves the window away first; otherwise a restore that did nothing would pass the next check.
    window->setGeometry(300, 300, 700, 500);
    EXPECT_EQ(window->restoreWindowSetting(), 0);
    EXPECT_EQ(window->geometry(), QRect(150, 120, 600, 450)) << "same screens: the stored place";
    // Stored with two screens and now one: the count no longer matches, so the window goes to the
    // fixed offset instead of the stored (150, 120).
    screens.areas = {QRect(0, 0, 1920, 1080)};
    screens.current = 0;
    EXPECT_EQ(window->restoreWindowSetting(), 0);
    EXPECT_EQ(window->pos(), QPoint(80, 50)) << "two screens then one";
}

TEST_F(WindowTest, PagesIconsAndStereoLinkEntries) {
    // Each icon reports the upper row of its pair, so 16 stands for rows 16 and 17. On the input
    // page all of them are fixed pairs.
    QList<int> rowsIn, rowsOut;
    for (OrvaneEditorChNamesStLinkIcon* i : input()->fixedTable()->stLinkIcons()) {
        rowsIn << i->row();
        EXPECT_EQ(i->IconState(), OrvaneEditorChNamesStLinkIcon::STATE_FIXED);
    }
    for (OrvaneEditorChNamesStLinkIcon* i : output()->fixedTable()->stLinkIcons()) rowsOut << i->row();
    EXPECT_EQ(rowsIn, QList<int>({16, 18, 20}));
    EXPECT_EQ(rowsOut, QList<int>({0, 2, 4, 6, 8, 10, 12}));

    window->tabWidget()->setCurrentIndex(1);
    rig::pumpPosted();
    View* t = output()->fixedTable();
    const ChNames::Actions& a = window->actions();
    const QImage picture = rig::grabWidget(*window, rig::outputDir(), "chnames_output_page");
    const QColor mark = rig::placeholderColour(":/Editor/ChNames/link_on");
    // Entry 4 of the output icons belongs to row 8, as the list above shows. The point inside the
    // icon is mapped to the window because the picture was taken of the whole window.
    OrvaneEditorChNamesStLinkIcon* stereo = t->stLinkIcons().at(4);
    const QPoint at = stereo->mapTo(window.get(), QPoint(4, 15));
    EXPECT_EQ(picture.pixel(at) & 0xffffff, mark.rgb() & 0xffffff) << "the stereo pair's mark between rows 8 and 9";
    auto rightClick = [&](int row, int column) {
        // Emits the signal directly in place of a real right click, then hides the menu so that no
        // open popup takes the next clicks. The actions keep the state they were given, and that
        // is what the checks read.
        emit t->customContextMenuRequested(t->visualRect(t->model()->index(row, column)).center());
        t->contextMenu()->hide();
    };
    // Row 0 is the upper half of its pair, so only the entry linking it with the row below is
    // offered. For row 1 further on it is the other way round, with the same text.
    click(output(), 0, 0);
    rightClick(0, 0);
    EXPECT_FALSE(a.linkAbove->isVisible());
    EXPECT_TRUE(a.linkBelow->isVisible());
    EXPECT_EQ(a.linkBelow->text(), QString("Stereo link MIX1 and MIX2"));
    EXPECT_FALSE(a.linkBelow->isChecked());
    EXPECT_FALSE(a.selectCh->isVisible());

    // Checking it links the pair and the icon shows it.
    a.linkBelow->trigger();
    OrvaneEditorChNamesStLinkIcon* icon = t->stLinkIcons().first();
    // The pair plug-in, not loaded here, mirrors the relation into the partner.
    store("Mix/Signal/Relation", 1, OrvaneMMSLinkConstants::get(LINK_RELATION_SECOND));
    ASSERT_EQ(dispatch("Mix/Signal/Relation", 1), 0);
    EXPECT_TRUE(t->linkControl().isStereoLink(OrvaneChInfo(9, 0, false)));
    EXPECT_EQ(icon->IconState(), OrvaneEditorChNamesStLinkIcon::STATE_LINKED);
    EXPECT_TRUE(a.linkBelow->isChecked());
    rightClick(1, 0);
    EXPECT_TRUE(a.linkAbove->isVisible());
    EXPECT_FALSE(a.linkBelow->isVisible());
    EXPECT_EQ(a.linkAbove->text(), QString("Stereo link MIX1 and MIX2"));
    EXPECT_TRUE(a.linkAbove->isChecked());

    // Two rows: the link actions do nothing.
    click(output(), 2, 0);
    click(output(), 3, 0, Qt::ShiftModifier);
    // trigger() flips a checkable action first. Unchecking it makes the trigger ask for a link,
    // not for an unlink, so the unlinked row 2 below proves that nothing was done.
    a.linkBelow->setChecked(false);
    a.linkBelow->trigger();
    EXPECT_FALSE(t->linkControl().isStereoLink(OrvaneChInfo(9, 2, false)));
    EXPECT_TRUE(t->linkControl().isStereoLink(OrvaneChInfo(9, 0, false)));

    // A stereo row shows no link entry; one cell "Select channel" on, two off.
    rightClick(8, 0);
    EXPECT_FALSE(a.linkAbove->isVisible());
    EXPECT_FALSE(a.linkBelow->isVisible());
    rightClick(5, 2);
    EXPECT_TRUE(a.selectCh->isVisible());
    EXPECT_TRUE(a.selectCh->isEnabled());
    EXPECT_FALSE(a.linkBelow->isVisible());
    // For this to make two cells, the right click on (5, 2) must have selected that cell and made
    // it the range start. The right click on (6, 2) then has to keep both selected.
    click(output(), 6, 2, Qt::ShiftModifier);
    rightClick(6, 2);
    EXPECT_TRUE(a.selectCh->isVisible());
    EXPECT_FALSE(a.selectCh->isEnabled());
    // Back to a single cell, since the action is off for two; triggering it widens the selection
    // to the whole of row 4.
    click(output(), 4, 2);
    a.selectCh->trigger();
    EXPECT_EQ(fullRows(output()), QList<int>({4}));
}

}  // namespace
