// The model tree with its model files, the search window and the snapshot
// list.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>

#include "MMSExplorer/SearchParameterWindow.h"
#include "MMSExplorer/SnapshotList.h"
#include "explorer_rig.h"

namespace {

using UI::MonitoringParameterListItem;

// Works through the tree, the search window and the snapshot list by setting widget state and
// emitting their signals, then checks the rows, the files in the current folder and the calls
// recorded by a test controller. Model files go round in a circle: a name chosen in a row's
// selector becomes "Model - name.kmp", storing writes the model's values there and loading brings
// them back. The fixture's dialogs object answers each question from fields set beforehand, and
// its callbacks inspect a dialog while the call that opened it is still running. Selector entries
// 0 to 2 are fixed, and file names follow.
class ModelTreeTest : public explorertest::ExplorerRig {
protected:
    // The row is dereferenced at once, so the name must be one of the models in the tree.
    QComboBox* selector(const char* model) { return tree()->fileSelector(*modelRow(QLatin1String(model))); }
    static QStringList entries(QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
    // Chooses "new..." on a model row, as the developer does.
    void chooseNew(const char* model) {
        tree()->setCurrentItem(modelRow(QLatin1String(model)));
        // Index 1 is "new...". A combo box reports a change only when the index differs, so a row
        // already at 1 has to be set back to 0 before this can ask again.
        selector(model)->setCurrentIndex(1);
    }
    // Counts the row itself and everything below it, collapsed or not: a leaf gives 1, a row with
    // one leaf child gives 2.
    static int count(QTreeWidgetItem* row) {
        int n = 1;
        for (int i = 0; i < row->childCount(); ++i) n += count(row->child(i));
        return n;
    }
};

TEST_F(ModelTreeTest, TheTreeListsEveryModelWithItsFiles) {
    // The files exist before build(), and b is made before a, so the sorted entries expected below
    // do not come from the order of creation.
    writeBytes(path("Test - b.kmp"), "x");
    writeBytes(path("Test - a.kmp"), "x");
    writeBytes(path("N - other.kmp"), "x");
    writeBytes(path("Test - a.txt"), "x");
    ASSERT_TRUE(QDir(path(QString())).mkdir(QStringLiteral("Test - folder.kmp")));
    build();
    EXPECT_EQ(tree()->headerItem()->text(0), QStringLiteral("Parameter"));
    EXPECT_EQ(tree()->headerItem()->text(1), QStringLiteral("Filename"));
    EXPECT_EQ(tree()->columnWidth(0), 200);
    EXPECT_EQ(tree()->maximumWidth(), 350);
    // Fatal, because the loop below reads four rows by index.
    ASSERT_EQ(tree()->topLevelItemCount(), 4);
    QStringList models;
    for (int i = 0; i < 4; ++i) {
        QTreeWidgetItem* r = tree()->topLevelItem(i);
        models << r->text(0);
        EXPECT_EQ(r->checkState(0), Qt::Checked);
        EXPECT_FALSE(r->icon(0).isNull());
    }
    EXPECT_EQ(models, (QStringList{"ConsoleSetup", "Empty", "N", "Test"}));
    EXPECT_EQ(modelRow("Empty")->childCount(), 0);
    QTreeWidgetItem* test = modelRow("Test");
    QStringList children;
    for (int i = 0; i < test->childCount(); ++i) children << test->child(i)->text(0);
    EXPECT_TRUE(children.contains("DCA") && children.contains("Void") && children.contains("Real"));
    ASSERT_NE(treeRow("Test/DCA/Fader/Level"), nullptr);
    EXPECT_EQ(treeRow("Test/DCA/Fader/Level")->childCount(), 0);
    EXPECT_EQ(treeRow("Test/Void")->childCount(), 0);
    // Also the answer for a row that has no check box at all: the tick belongs to the model rows.
    EXPECT_EQ(treeRow("Test/DCA")->checkState(0), Qt::Unchecked);
    EXPECT_EQ(tree()->itemWidget(treeRow("Test/DCA"), 1), nullptr);

    // "Test - a.txt" has the wrong ending and "Test - folder.kmp" is a directory, so neither is
    // offered. "N - other.kmp" goes to the model named before the dash.
    EXPECT_EQ(entries(selector("Test")), (QStringList{"", "new...", "", "a", "b"}));
    EXPECT_EQ(entries(selector("N")), (QStringList{"", "new...", "", "other"}));
    EXPECT_EQ(entries(selector("Empty")), (QStringList{"", "new...", ""}));

    // Only the current model row shows its selector.
    window->show();
    // A child widget counts as visible only once its window is shown, so the checks below would
    // fail for the current row as well without this.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), 5000));
    tree()->setCurrentItem(modelRow("N"));
    // repaint() paints before it returns, where update() would wait for the event loop; the
    // selectors are checked after that paint.
    tree()->viewport()->repaint();
    EXPECT_TRUE(selector("N")->isVisible());
    EXPECT_FALSE(selector("Test")->isVisible());
    tree()->setCurrentItem(test);
    tree()->viewport()->repaint();
    EXPECT_TRUE(selector("Test")->isVisible() && selector("Test")->isEnabled());
    EXPECT_FALSE(selector("N")->isVisible() || selector("N")->isEnabled());
}

TEST_F(ModelTreeTest, ModelFilesAreMadeStoredAndLoaded) {
    build();
    QTreeWidgetItem* test = modelRow("Test");
    // Cancelled: stays on "new...", nothing written.
    chooseNew("Test");
    // The dialogs object has not been told to confirm yet, so this first question is answered with
    // a cancel.
    ASSERT_EQ(dialogs.of("text").size(), 1u);
    EXPECT_EQ(dialogs.of("text")[0].title, QStringLiteral("New file name"));
    // The prompt shows the fixed part of the path, folder and model name; the answer supplies what
    // follows the dash.
    EXPECT_EQ(dialogs.of("text")[0].text, QDir::currentPath() + QStringLiteral("/Test - "));
    EXPECT_EQ(selector("Test")->currentIndex(), 1);
    EXPECT_EQ(test->text(1), QStringLiteral("new..."));
    EXPECT_EQ(QDir::current().entryList(QDir::Files), QStringList());

    // Confirmed: listed, chosen and written at once.
    writeTest("U8:0", KVariant(33u));
    dialogs.textConfirmed = true;
    dialogs.textAnswer = QStringLiteral("c");
    // The cancelled attempt left the selector on "new...", so it goes back to 0 to make the next
    // choice a change.
    selector("Test")->setCurrentIndex(0);
    chooseNew("Test");
    // The new name is appended after the three fixed entries, which makes four, the count the
    // refusals below must leave alone.
    EXPECT_EQ(entries(selector("Test")), (QStringList{"", "new...", "", "c"}));
    EXPECT_EQ(selector("Test")->currentText(), QStringLiteral("c"));
    EXPECT_EQ(test->text(1), QStringLiteral("c"));
    EXPECT_TRUE(readBytes(path("Test - c.kmp")).startsWith("MMS"));
    EXPECT_EQ(tree()->assignedFilePath(*test), path("Test - c.kmp"));

    // Names that would leave the folder are refused and told.
    for (const char* bad : {"../c", "sub/c", ".."}) {
        SCOPED_TRACE(bad);
        // Warnings pile up over the loop, so each pass compares with the count it started from.
        const size_t warned = dialogs.of("warning").size();
        dialogs.textAnswer = QLatin1String(bad);
        selector("Test")->setCurrentIndex(0);
        chooseNew("Test");
        EXPECT_EQ(dialogs.of("warning").size(), warned + 1);
        // A refusal ends like a cancel: the selector stays on "new..." and no entry is added.
        EXPECT_EQ(selector("Test")->currentIndex(), 1);
        EXPECT_EQ(selector("Test")->count(), 4);
    }
    // Looks one folder up, where "../c" would have landed if the name had been taken as a path.
    EXPECT_EQ(QDir(path("..")).entryList(QStringList{"* - c.kmp"}), QStringList());

    // Writing over a file is asked first; no second entry of the name.
    const QByteArray before = readBytes(path("Test - c.kmp"));
    // A value other than the 33 already in the file, so that an overwrite changes the bytes and a
    // refused one can be told from it.
    writeTest("U8:0", KVariant(44u));
    dialogs.textAnswer = QStringLiteral("c");
    selector("Test")->setCurrentIndex(0);
    chooseNew("Test");
    // The question is answered with no until questionAnswer is set, so the first try must leave
    // both file and selector as they were.
    ASSERT_EQ(dialogs.of("question").size(), 1u);
    EXPECT_EQ(readBytes(path("Test - c.kmp")), before) << "refused: the file stays";
    EXPECT_EQ(selector("Test")->currentIndex(), 1);
    dialogs.questionAnswer = true;
    selector("Test")->setCurrentIndex(0);
    chooseNew("Test");
    EXPECT_EQ(selector("Test")->count(), 4);
    EXPECT_EQ(selector("Test")->currentText(), QStringLiteral("c"));
    EXPECT_NE(readBytes(path("Test - c.kmp")), before);

    // Store and load every ticked row: the file names of the rows with one.
    dialogs.asked.clear();
    testing::internal::CaptureStdout();
    window->saveData();
    const std::string printed = testing::internal::GetCapturedStdout();
    // The four ticked rows print in tree order: ConsoleSetup, Empty and N have no file and give an
    // empty line, then Test gives "c".
    EXPECT_EQ(printed, "\n\n\nc\n") << "each ticked row's entry";
    ASSERT_EQ(dialogs.of("information").size(), 1u);
    EXPECT_EQ(dialogs.of("information")[0].title, QStringLiteral("Store data to files"));
    EXPECT_EQ(dialogs.of("information")[0].text, QStringLiteral("Test - c.kmp\n"));
    // 99 replaces the stored 44 in the model, so reading 44 after the load proves that it came
    // from the file.
    writeTest("U8:0", KVariant(99u));
    window->loadData();
    EXPECT_EQ(readTest("U8:0").toUInt32(), 44u) << "the stored value came back";
    // The record was cleared before the save, so entry 0 is the save's report and entry 1 the
    // load's.
    EXPECT_EQ(dialogs.of("information")[1].title, QStringLiteral("Load data from files"));
    EXPECT_EQ(dialogs.of("information")[1].text, QStringLiteral("Test - c.kmp\n"));

    // A failed export replaces nothing.
    const QByteArray kept = readBytes(path("Test - c.kmp"));
    // With a build started on the model, its export fails and store() returns an empty name. The
    // model stays in that state until finishBuild() below.
    ASSERT_EQ(fields->field("Test").startBuild(), 0);
    EXPECT_EQ(tree()->store(*test), QString());
    EXPECT_EQ(readBytes(path("Test - c.kmp")), kept);
    // Hidden files are listed too, so a partly written or temporary file left behind by the failed
    // export would show.
    EXPECT_EQ(QDir::current().entryList(QDir::Files | QDir::Hidden), QStringList{"Test - c.kmp"});
    ASSERT_GE(fields->field("Test").finishBuild(0), 0);  // ready again

    // Nothing ticked: nothing to report.
    for (int i = 0; i < tree()->topLevelItemCount(); ++i) tree()->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    // Without a row, store() and recall() go through the ticked rows; with none ticked both lists
    // are empty, and the window turns that into its "No files" messages.
    EXPECT_EQ(tree()->store(), QStringList());
    EXPECT_EQ(tree()->recall(), QStringList());
    window->saveData();
    EXPECT_EQ(dialogs.of("information").back().text, QStringLiteral("No files were saved!"));
    window->loadData();
    EXPECT_EQ(dialogs.of("information").back().text, QStringLiteral("No files were loaded!"));
}

TEST_F(ModelTreeTest, SearchListsMatchingRowsAndAddsParameters) {
    build();
    // A keyword is compared with a row's own name, not its path: "Test" finds the model alone and
    // not the rows below it. Rows without children are marked PRM, which includes the model
    // "Empty"; rows with children are COL.
    const std::vector<std::pair<QString, QStringList>> searches = {
        {"level", {"[PRM] /Test/DCA/Fader/Level"}},
        {"Empty", {"[PRM] /Empty"}},
        {"Test", {"[COL] /Test"}},
        {"inputch", {"[COL] /N/InputCh"}},
    };
    std::vector<QStringList> found, foundTicked;
    QStringList addedAfterDoubleClick;
    int everything = 0;
    // Runs inside searchParameter(), while the window exists. Results needed later are copied into
    // the locals above, which outlive the call.
    dialogs.onModeless = [&](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("SearchParameterWindowDesign"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("SearchParameterWindow"));
        EXPECT_EQ(d.size(), QSize(708, 326));
        EXPECT_EQ(d.focusPolicy(), Qt::NoFocus);
        const struct {
            const char* name;
            QRect geometry;
            const char* text;
        } form[] = {
            {"SearchButton", QRect(530, 20, 81, 31), "Search"},
            {"label", QRect(70, 20, 71, 31), "Keyword"},
            {"TextBar", QRect(180, 20, 341, 31), ""},
            {"ResultView", QRect(20, 90, 671, 221), nullptr},
            {"CaseSensitivity", QRect(180, 60, 111, 16), "大小文字の区別"},
        };
        for (const auto& f : form) {
            QWidget* w = d.findChild<QWidget*>(QLatin1String(f.name));
            // Leaves this callback only; the checks after searchParameter() still run.
            ASSERT_NE(w, nullptr) << f.name;
            // Texts wider in this desktop's font widen their widget alone.
            const QRect g = w->geometry();
            EXPECT_EQ(g.topLeft(), f.geometry.topLeft()) << f.name;
            EXPECT_EQ(g.height(), f.geometry.height()) << f.name;
            // A widget with a text may be wider than the form says, never narrower. A null or
            // empty text contributes 0, so the form's width then has to match exactly.
            EXPECT_EQ(g.width(), std::max(f.geometry.width(), f.text && *f.text ? w->sizeHint().width() : 0)) << f.name;
            if (auto* b = qobject_cast<QAbstractButton*>(w)) EXPECT_EQ(b->text(), QString::fromUtf8(f.text));
            if (auto* l = qobject_cast<QLabel*>(w)) EXPECT_EQ(l->text(), QString::fromUtf8(f.text));
        }
        EXPECT_EQ(d.findChild<QLabel*>("label")->font().pointSize(), 12);
        EXPECT_EQ(d.findChild<QLabel*>("label")->indent(), 5);
        EXPECT_EQ(d.findChild<QLineEdit*>("TextBar")->font().pointSize(), 11);
        QCheckBox* ticked = d.findChild<QCheckBox*>("CaseSensitivity");
        EXPECT_FALSE(ticked->isChecked());
        QLineEdit* keyword = d.findChild<QLineEdit*>("TextBar");
        QListWidget* results = d.findChild<QListWidget*>("ResultView");
        QPushButton* search = d.findChild<QPushButton*>("SearchButton");
        const auto lines = [&] {
            QStringList out;
            for (int i = 0; i < results->count(); ++i) out << results->item(i)->text();
            return out;
        };
        // The pass without case runs first and both passes follow the order of the searches, so
        // entry i of either result belongs to search i.
        for (bool caseSensitive : {false, true}) {
            ticked->setChecked(caseSensitive);
            for (const auto& s : searches) {
                keyword->setText(s.first);
                emit search->pressed();
                (caseSensitive ? foundTicked : found).push_back(lines());
            }
        }
        ticked->setChecked(false);
        keyword->clear();
        emit search->pressed();
        everything = results->count();


        // A collection line changes nothing; a parameter line asks for its elements.
        keyword->setText(QStringLiteral("DCA"));
        emit search->pressed();
        EXPECT_EQ(lines(), QStringList{"[COL] /Test/DCA"});
        // Emitted on a collection line before ranges are accepted: it must add no row.
        emit results->itemDoubleClicked(results->item(0));
        EXPECT_EQ(list()->topLevelItemCount(), 0);
        // One pair for each part of DCA/Fader/Level. 1 x 2 x 1 gives the two addresses compared at
        // the end.
        acceptRanges({{1, 1}, {0, 1}, {0, 0}});
        keyword->setText(QStringLiteral("level"));
        emit search->pressed();
        emit results->itemDoubleClicked(results->item(0));
        addedAfterDoubleClick = addresses();
    };
    testing::internal::CaptureStdout();
    window->searchParameter();
    const std::string printed = testing::internal::GetCapturedStdout();
    // The second dialog was opened from within the first, by the double click on the parameter
    // line.
    EXPECT_EQ(dialogs.dialogs, (QStringList{"UI::SearchParameterWindow", "UI::DecideAddressDialog"}));
    EXPECT_EQ(dialogs.modal, std::vector<bool>{false});
    for (size_t i = 0; i < searches.size(); ++i) {
        SCOPED_TRACE(searches[i].first.toStdString());
        EXPECT_EQ(found[i], searches[i].second);
    }
    // The same keyword found Level in the first pass, so the empty list shows that the check box
    // is read at each search.
    EXPECT_EQ(foundTicked[0], QStringList()) << "\"level\" is \"Level\" only without case";
    EXPECT_EQ(foundTicked[2], searches[2].second);
    int rows = 0;
    for (int i = 0; i < tree()->topLevelItemCount(); ++i) rows += count(tree()->topLevelItem(i));
    // Both sides count model rows as well as the rows below them, so a row left out of the search
    // at any depth shows as a difference.
    EXPECT_EQ(everything, rows) << "an empty keyword lists every row";
    EXPECT_EQ(addedAfterDoubleClick,
              (QStringList{"/Test/DCA:1/Fader:0/Level:0", "/Test/DCA:1/Fader:1/Level:0"}));
    // The names from the model down to the parameter, one on each line; other output may stand
    // around them.
    EXPECT_NE(printed.find("Test\nDCA\nFader\nLevel\n"), std::string::npos) << printed;
}

class SnapshotTest : public explorertest::ExplorerRig {
protected:
    static QPushButton* button(QDialog& d, const char* name) { return d.findChild<QPushButton*>(QLatin1String(name)); }
    // Emits the view's signal for column 0 of the row, so the dialog reacts as to a click without
    // being shown.
    static void click(QDialog& d, int row) {
        QTreeView* view = d.findChild<QTreeView*>(QStringLiteral("mp_snapshotList"));
        emit view->clicked(view->model()->index(row, 0));
    }
};

TEST_F(SnapshotTest, TheListStoresRecallsAndNamesSlots) {
    explorertest::TestSnapshotController controller(12);
    controller.put(3, "ID3", "Kick");
    UI::SnapshotList dialog(controller, nullptr);
    EXPECT_EQ(dialog.objectName(), QStringLiteral("SnapshotListDesign"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Snapshot"));
    EXPECT_EQ(dialog.size(), QSize(500, 485));
    QStandardItemModel* t = dialog.table();
    ASSERT_EQ(t->rowCount(), 12);
    // Slot numbers are padded to three digits, from 000 to 011 for twelve slots.
    EXPECT_EQ(t->item(0, 0)->text(), QStringLiteral("000"));
    EXPECT_EQ(t->item(11, 0)->text(), QStringLiteral("011"));
    EXPECT_EQ(t->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
    EXPECT_EQ(t->item(3, 1)->text(), QStringLiteral("Kick"));
    EXPECT_EQ(t->item(3, 2)->text(), QStringLiteral("ID3"));
    EXPECT_TRUE(t->item(3, 1)->isEditable());
    // An empty slot has no snapshot to name, so its name cell stays locked until a store fills it.
    EXPECT_FALSE(t->item(4, 1)->isEditable());
    EXPECT_FALSE(t->item(3, 0)->isEditable() || t->item(3, 2)->isEditable());
    EXPECT_FALSE(dialog.findChild<QTreeView*>(QStringLiteral("mp_snapshotList"))->rootIsDecorated());
    QPushButton* store = button(dialog, "mp_storebutton");
    QPushButton* recall = button(dialog, "mp_recallbutton");
    EXPECT_EQ(store->text(), QStringLiteral("store"));
    EXPECT_EQ(button(dialog, "m_closebutton")->text(), QStringLiteral("close"));
    EXPECT_FALSE(store->isEnabled() || recall->isEnabled());

    // Slot 5 is empty: it can be stored to, but there is nothing to recall.
    click(dialog, 5);
    EXPECT_TRUE(store->isEnabled());
    EXPECT_FALSE(recall->isEnabled());
    controller.calls.clear();
    emit store->pressed();
    EXPECT_EQ(t->item(5, 2)->text(), QStringLiteral("ID5"));
    EXPECT_EQ(t->item(5, 1)->text(), QString());
    EXPECT_TRUE(t->item(5, 1)->isEditable());
    // At least three calls are needed before the first and the last two can be read. Other calls
    // may lie between them, so those positions are left open.
    ASSERT_GE(controller.calls.size(), 3u);
    // An empty slot is created first, which gives the ID that the store and the name then use.
    EXPECT_EQ(controller.calls.front(), "createSnapshot(5)");
    EXPECT_EQ(controller.calls[controller.calls.size() - 2], "storeSnapshot(ID5)");
    EXPECT_EQ(controller.calls.back(), "setSnapshotName(ID5,)");
    EXPECT_EQ(controller.snapshots[5].name, "");
    EXPECT_FALSE(recall->isEnabled()) << "until the row is clicked again";
    click(dialog, 5);
    EXPECT_TRUE(recall->isEnabled());

    // A used slot: only its store; then recall and a new name.
    click(dialog, 3);
    controller.calls.clear();
    emit store->pressed();
    emit recall->pressed();
    t->item(3, 1)->setText(QStringLiteral("Snare"));
    // Slot 3 has its ID already, so no createSnapshot comes first. Changing the text of the name
    // cell passes the new name on at once.
    EXPECT_EQ(controller.calls,
              (std::vector<std::string>{"storeSnapshot(ID3)", "recallSnapshot(ID3)", "setSnapshotName(ID3,Snare)"}));
    EXPECT_EQ(controller.snapshots[3].name, "Snare");

    explorertest::TestSnapshotController none(12, 0);
    UI::SnapshotList empty(none, nullptr);
    EXPECT_EQ(empty.table()->rowCount(), 0) << "no ID size: no rows";
}

TEST_F(SnapshotTest, TheWindowStepsThroughStoredSnapshots) {
    build();
    QAction* list = window->findChild<QAction*>(QStringLiteral("action_snapshot"));
    QAction* store = window->findChild<QAction*>(QStringLiteral("action_snapshot_store"));
    QAction* recall = window->findChild<QAction*>(QStringLiteral("action_snapshot_recall"));
    ASSERT_TRUE(list && store && recall);
    window->incbuttonPressed();  // no controller: nothing
    EXPECT_EQ(window->snapshotLabel()->text(), QStringLiteral("------------------"));
    EXPECT_FALSE(list->isEnabled() || store->isEnabled() || recall->isEnabled());

    explorertest::TestSnapshotController controller(12);
    controller.put(2, "B", "Verse");
    controller.put(9, "J", "Chorus");
    EXPECT_EQ(window->setSnapshotController(nullptr), KERR_FAIL);
    // The first controller is accepted, while null before it and a second call after it are
    // refused.
    EXPECT_EQ(window->setSnapshotController(&controller), 0);
    EXPECT_EQ(window->setSnapshotController(&controller), KERR_FAIL);
    EXPECT_TRUE(list->isEnabled());
    // The list needs a controller alone, but store and recall also need a current snapshot, which
    // none of the calls so far has chosen.
    EXPECT_FALSE(store->isEnabled());
    window->decbuttonPressed();
    EXPECT_EQ(window->currentSnapshotId(), QString()) << "no current snapshot: no previous one";
    store->trigger();
    // Triggering a disabled action does nothing, so the controller is not called.
    EXPECT_TRUE(controller.calls.empty());

    window->incbuttonPressed();
    // With no current snapshot the step starts before slot 0 and stops at the first filled slot,
    // 2.
    EXPECT_EQ(window->snapshotLabel()->text(), QStringLiteral("002: Verse"));
    EXPECT_TRUE(store->isEnabled() && recall->isEnabled());
    // A wheel turn down over the label steps on, up steps back (0 too).
    const auto wheel = [&](QWidget* over, int delta) {
        QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(over, &e);
    };
    wheel(window->snapshotLabel(), -120);
    // The step from 2 goes straight to 9, past the empty slots 3 to 8.
    EXPECT_EQ(window->snapshotLabel()->text(), QStringLiteral("009: Chorus"));
    window->incbuttonPressed();
    EXPECT_EQ(window->currentSnapshotId(), QStringLiteral("J")) << "none after the last";
    wheel(window->snapshotLabel(), 0);
    EXPECT_EQ(window->currentSnapshotId(), QStringLiteral("B"));
    window->decbuttonPressed();
    // Slot 2 is the first filled one, so a further step back keeps it, as the step on kept slot 9.
    EXPECT_EQ(window->snapshotLabel()->text(), QStringLiteral("002: Verse"));

    controller.calls.clear();
    store->trigger();
    recall->trigger();
    EXPECT_EQ(controller.calls, (std::vector<std::string>{"storeSnapshot(B)", "recallSnapshot(B)"}));
    // Answers in place of a user, so the dialog opened by the action returns at once as rejected.
    dialogs.onExec = [&](QDialog& d) {
        EXPECT_EQ(d.parentWidget(), window.get());
        return int(QDialog::Rejected);
    };
    list->trigger();
    EXPECT_EQ(dialogs.dialogs, QStringList{"UI::SnapshotList"});
}

}  // namespace
