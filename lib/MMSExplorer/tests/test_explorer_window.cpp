// The explorer window on a real window server: its form, menus, tool bar
// and shortcuts with the pictures of the window and its dialogs; the drag
// of a model node and what the monitoring list makes of it; the store, the
// rows and the slider following each other.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include "MMSExplorer/DecideAddressDialog.h"
#include "MMSExplorer/SearchParameterWindow.h"
#include "MMSExplorer/SnapshotList.h"
#include "UI/GUISystem/gui_EmbeddedImages.h"
#include "explorer_rig.h"

namespace {

using UI::MonitoringParameterListItem;

// Drives a live explorer window with synthetic mouse, key and drag events and compares what comes
// back through three routes: the widgets' state, the requests the fixture's dialogs object
// records, and values read from the Test model. Dialog answers such as accepted ranges are set
// before the action that asks for them, because the action runs to its end inside the call that
// sends it. A value travels from the store to the monitored row and the slider, and from the
// slider back to the store. Rows are found by name or slash-separated path, pictures by grabbing
// the shown window.
class ExplorerWindowTest : public explorertest::ExplorerRig {
protected:
    // Static, so it hides the base version instead of overriding it; without the explicit base
    // call the shared set-up of the rig would not run. It runs once before the first test of this
    // suite, so the images are registered before a window is built here.
    static void SetUpTestSuite() {
        ExplorerRig::SetUpTestSuite();
        // The program's own images, as the editor shows them.
        UIWidgets::registerEmbeddedImages();
    }
    // Gives null when no child has that object name, so a renamed action shows up as a failed null
    // check in the table test.
    QAction* action(const char* name) const { return window->findChild<QAction*>(QLatin1String(name)); }
    QToolBar* toolBar() const { return window->findChild<QToolBar*>(QStringLiteral("toolBar")); }
    // A real press on a row of the model tree.
    void pressRow(QTreeWidgetItem* row) {
        // A fatal assertion leaves this helper, not the test that called it; the test goes on and
        // fails at its next expectation.
        ASSERT_NE(row, nullptr);
        // Scrolling comes first because the rectangle below is in viewport coordinates: a row
        // outside the view would give a point the viewport does not show.
        tree()->scrollToItem(row);
        QTest::mousePress(tree()->viewport(), Qt::LeftButton, Qt::NoModifier, tree()->visualItemRect(row).center());
        QTest::mouseRelease(tree()->viewport(), Qt::LeftButton, Qt::NoModifier, tree()->visualItemRect(row).center());
    }
    // The spaces just group the expected bytes for reading and are dropped before decoding.
    static QByteArray hex(const char* text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }
};

TEST_F(ExplorerWindowTest, TheFormHasItsMenusToolBarAndShortcuts) {
    build(true);
    EXPECT_EQ(window->objectName(), QStringLiteral("MMSExplorerDesign"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("VUV Aridaruv"));
    EXPECT_EQ(window->parent(), nullptr);
    EXPECT_EQ(window->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    EXPECT_EQ(window->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    EXPECT_NE(window->findChild<QStatusBar*>(QStringLiteral("statusbar")), nullptr);

    const struct {
        const char* name;
        const char* text;
        const char* shortcut;
        const char* tip;  // null: the text, as Qt gives it
        bool icon, checkable, enabled;
    } actions[] = {
        {"action_monitoring_open", "&Open", "Ctrl+O", nullptr, true, false, true},
        {"action_monitoring_save", "&Save", "Ctrl+S", nullptr, true, false, true},
        {"action_monitoring_save_as", "Save &As", "Ctrl+Shift+S", nullptr, true, false, true},
        {"action_prm_load", "&Load", "", "Load data", true, false, true},
        {"action_prm_save", "&Store", "", "Store data", true, false, true},
        {"action_Normal", "&Normal", "", nullptr, false, false, true},
        {"action_preview", "&Preview", "", nullptr, false, true, true},
        {"actionDD", "DD", "", nullptr, false, false, true},
        {"action_snapshot_store", "Store", "", nullptr, true, false, false},
        {"action_snapshot_recall", "Recall", "", nullptr, true, false, false},
        {"action_snapshot", "Snapshot list", "", "Snapshot", true, false, false},
        {"action_refresh", "Refresh", "", "Refresh", true, false, true},
        {"action_toHex", "Hex", "", "toHex", true, true, true},
        {"action_resetColor", "ResetColor", "", "ResetColor", true, false, true},
        {"action_sortAscend", "Ascend", "", "Ascend", true, false, true},
        {"action_sortDescend", "Descend", "", "Descend", true, false, true},
        {"action_search_open", "&Search", "Ctrl+F", nullptr, false, false, true},
    };
    // A row of the table with an empty shortcut expects an empty key sequence, that is, no
    // shortcut at all. The trace names the action, so a failure in the loop can be told from the
    // others.
    for (const auto& a : actions) {
        SCOPED_TRACE(a.name);
        QAction* x = action(a.name);
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(x->text(), QLatin1String(a.text));
        EXPECT_EQ(x->shortcut(), QKeySequence(QLatin1String(a.shortcut)));
        // A null tip leaves the tooltip unchecked, since Qt then derives it from the text.
        if (a.tip != nullptr) EXPECT_EQ(x->toolTip(), QLatin1String(a.tip));
        EXPECT_EQ(!x->icon().isNull(), a.icon);
        EXPECT_EQ(x->isCheckable(), a.checkable);
        EXPECT_EQ(x->isEnabled(), a.enabled);
    }
    // Qt drops the mnemonic ampersand when it derives the icon text, so "&Store" and an explicit
    // "Store" both pass.
    EXPECT_EQ(action("action_prm_save")->iconText(), QStringLiteral("Store"));

    // Menus in order, with their entries.
    QMenuBar* bar = window->menuBar();
    EXPECT_EQ(bar->objectName(), QStringLiteral("menubar"));
    // A submenu is listed by the name of its menu, because the action that opens it belongs to the
    // QMenu and has no name of its own here.
    const auto entries = [](const QList<QAction*>& list) {
        QStringList out;
        for (QAction* a : list) out << (a->menu() ? a->menu()->objectName() : a->objectName());
        return out;
    };
    EXPECT_EQ(entries(bar->actions()), (QStringList{"menuFile", "menuEdit", "menu_Model", "menu_Snapshot"}));
    QStringList titles;
    for (QAction* a : bar->actions()) titles << a->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&Model", "&Snapshot"}));
    const auto menu = [this](const char* name) { return window->findChild<QMenu*>(QLatin1String(name)); };
    EXPECT_EQ(entries(menu("menuFile")->actions()),
              (QStringList{"action_monitoring_open", "action_monitoring_save", "action_monitoring_save_as"}));
    EXPECT_EQ(entries(menu("menuEdit")->actions()), QStringList{"action_search_open"});
    EXPECT_EQ(entries(menu("menu_Model")->actions()), (QStringList{"action_prm_load", "action_prm_save", "menu_mode"}));
    EXPECT_EQ(menu("menu_mode")->title(), QStringLiteral("&Mode"));
    // Disabling the submenu does not disable the action inside it: action_preview is expected
    // enabled in the table above, which is why triggering it directly further down still has an
    // effect to test.
    EXPECT_FALSE(menu("menu_mode")->isEnabled());
    EXPECT_FALSE(menu("menu_mode")->isTearOffEnabled());
    EXPECT_EQ(entries(menu("menu_mode")->actions()), QStringList{"action_preview"});
    EXPECT_EQ(entries(menu("menu_Snapshot")->actions()),
              (QStringList{"action_snapshot_store", "action_snapshot_recall", "action_snapshot"}));

    // The tool bar from left to right; widgets by their kind.
    QToolBar* tools = toolBar();
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->windowTitle(), QStringLiteral("toolBar"));
    EXPECT_EQ(tools->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(window->toolBarArea(tools), Qt::TopToolBarArea);
    QStringList order;
    for (QAction* a : tools->actions()) {
        // A tool bar makes a QToolButton for a plain action, so a widget of another kind must have
        // been put there itself and is listed by class name. Those widgets' actions could not be
        // told apart by object name.
        if (a->isSeparator()) order << "|";
        else if (QWidget* w = tools->widgetForAction(a); w && !qobject_cast<QToolButton*>(w))
            order << QString::fromLatin1(w->metaObject()->className());
        else order << a->objectName();
    }
    EXPECT_EQ(order, (QStringList{"action_monitoring_open", "action_monitoring_save", "|", "action_prm_save",
                                  "action_prm_load", "|", "action_snapshot", "QLabel", "QGroupBox",
                                  "action_snapshot_store", "action_snapshot_recall", "|", "action_refresh",
                                  "action_toHex", "action_resetColor", "|", "action_sortAscend",
                                  "action_sortDescend", "QSlider"}));
    QLabel* label = window->snapshotLabel();
    EXPECT_EQ(label->text(), QStringLiteral("------------------"));
    EXPECT_EQ(label->minimumWidth(), 150);
    EXPECT_EQ(label->maximumHeight(), 30);
    EXPECT_EQ(label->frameShape(), QFrame::Box);
    EXPECT_EQ(label->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(label->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    QGroupBox* steps = tools->findChild<QGroupBox*>();
    ASSERT_NE(steps, nullptr);
    // Two buttons of at most 20 pixels stacked take 40, which leaves 5 of the 45 for the group's
    // own edges.
    EXPECT_EQ(steps->maximumSize(), QSize(20, 45));
    const QList<QPushButton*> buttons = steps->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 2);
    for (QPushButton* b : buttons) {
        EXPECT_EQ(b->maximumSize(), QSize(20, 20));
        EXPECT_FALSE(b->icon().isNull());
    }
    // findChildren gives the order in the object tree, not on the screen, so the layout is checked
    // by comparing the y positions.
    EXPECT_LT(buttons[0]->geometry().y(), buttons[1]->geometry().y()) << "previous on top";
    EXPECT_EQ(slider()->size(), QSize(200, 30));
    EXPECT_EQ(slider()->orientation(), Qt::Horizontal);

    // The splitter: the model tree, then the monitoring list, which takes the width.
    QSplitter* splitter = qobject_cast<QSplitter*>(window->centralWidget());
    ASSERT_NE(splitter, nullptr);
    EXPECT_EQ(splitter->widget(0), tree());
    EXPECT_EQ(splitter->widget(1), list());
    // Stretch 0 against 1 sends extra width to the list when the window grows, and the tree keeps
    // its own.
    EXPECT_EQ(tree()->sizePolicy().horizontalStretch(), 0);
    EXPECT_EQ(list()->sizePolicy().horizontalStretch(), 1);

    EXPECT_EQ(window->size(), QSize(838, 653));
    // With a model row current (its file selector shown) and a row monitored.
    tree()->setCurrentItem(modelRow("Test"));
    tree()->expandItem(modelRow("Test"));
    // The value is written before the row is made and changed after it, so the picture shows a row
    // that has already followed one write.
    writeTest("S16:0", KVariant(-2));
    UI::MonitoringParameterListItem* r = monitor(QStringLiteral("S16:0"));
    writeTest("S16:0", KVariant(-3));
    ASSERT_TRUE(r != nullptr && slider()->isEnabled());
    rig::pumpPosted();
    EXPECT_EQ(grab(*window, "explorer_window").size(), QSize(838, 653));

    // Shortcuts reach the monitoring list and the search.
    dialogs.asked.clear();
    // Save As goes before Save on purpose of the check below: a path kept from the cancelled Save
    // As would make the last Ctrl+S write without asking.
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    QStringList asked;
    for (const auto& q : dialogs.asked) asked << q.kind + ":" + q.title;
    EXPECT_EQ(asked, (QStringList{"open:Open File", "save:Save File", "save:Save File"}))
        << "nothing chosen: Save asks again";
    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
    // Windows opened are recorded by class name in a list of their own, apart from the file
    // questions compared above.
    EXPECT_EQ(dialogs.dialogs, QStringList{"UI::SearchParameterWindow"});
    // "&Preview" changes nothing.
    action("action_preview")->trigger();
    // The row monitored before the picture is still the one row listed, with its address
    // unchanged.
    EXPECT_EQ(addresses(), QStringList{"/Test/S16:0"});
}

// The dialogs as this desktop draws them.
TEST_F(ExplorerWindowTest, TheDialogsKeepTheirSizes) {
    // One maximum and one start for each part of the path: DCA has 3 and 1, Fader has 1 and 0. The
    // count 2 passed below must match both arrays.
    const unsigned int maxima[] = {3, 1}, starts[] = {1, 0};
    // Starts at 1 so that the 0 expected after construction can only have been written by the
    // constructor.
    unsigned int error = 1;
    UI::DecideAddressDialog decide(1, QStringLiteral("DCA/Fader"), maxima, starts, 2, nullptr, &error);
    ASSERT_EQ(error, 0u);
    decide.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&decide, 5000));
    // Both upper ends stay within the maxima given above, 2 against 3 and 1 against 1, so the
    // picture shows values the boxes accept.
    spinBox(decide, "m_toNumberlayout", 0)->setValue(2);
    spinBox(decide, "m_toNumberlayout", 1)->setValue(1);
    EXPECT_EQ(grab(decide, "decide_address_dialog").size(), QSize(491, 137));

    build();
    UI::SearchParameterWindow search;
    // The search reads its rows from this tree, so the tree has to be handed over before the
    // button is pressed.
    search.setModelParameterList(tree());
    search.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&search, 5000));
    search.findChild<QLineEdit*>(QStringLiteral("TextBar"))->setText(QStringLiteral("level"));
    // Emitting the signal runs the connected slot directly, without a mouse press, so the result
    // list is filled before the next line.
    emit search.findChild<QPushButton*>(QStringLiteral("SearchButton"))->pressed();
    // "Keyword" at 12 points is wider here than its 71 pixels: the label
    // grows to its text and keeps its place.
    QWidget* label = search.findChild<QWidget*>(QStringLiteral("label"));
    EXPECT_EQ(label->geometry(), QRect(70, 20, std::max(71, label->sizeHint().width()), 31));
    // right() is left + width - 1, so a label starting at 70 may grow to 110 pixels (right edge
    // 179) before it reaches the field at 180.
    EXPECT_LT(label->geometry().right(), 180) << "clear of the keyword field";
    QWidget* box = search.findChild<QWidget*>(QStringLiteral("CaseSensitivity"));
    EXPECT_EQ(box->geometry(), QRect(180, 60, std::max(111, box->sizeHint().width()), 16));
    EXPECT_EQ(grab(search, "search_window").size(), QSize(708, 326));

    // Declared before the dialog that uses it, so it is destroyed after the dialog. Slots 0 and 3
    // are filled, which puts used and empty rows side by side in the picture.
    explorertest::TestSnapshotController controller(12);
    controller.put(0, "ID0", "Opening");
    controller.put(3, "ID3", "Kick");
    UI::SnapshotList snapshots(controller, nullptr);
    snapshots.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&snapshots, 5000));
    EXPECT_EQ(grab(snapshots, "snapshot_list").size(), QSize(500, 485));
}

TEST_F(ExplorerWindowTest, DraggedNodesCarryTheirPath) {
    build(true);
    // A model without nodes: its name, a null path, depth 0.
    pressRow(modelRow("Empty"));
    ASSERT_EQ(dialogs.drags.size(), 1u);
    // QDataStream puts the byte length before each string: 0000000a is 10 bytes for the five
    // UTF-16 characters of "Empty". A null string is ffffffff with no bytes after it, and the
    // depth travels as the text "0", not as a number.
    EXPECT_EQ(dialogs.drags[0].payload, hex("0000000a 0045006d007000740079 ffffffff 00000002 0030"));
    EXPECT_EQ(dialogs.drags[0].formats, QStringList{"tal5000/modelnode"});
    EXPECT_EQ(dialogs.drags[0].actions, Qt::MoveAction);
    // A row with children: no drag.
    pressRow(modelRow("Test"));
    // The rows are expanded from the top down, since a row below a collapsed parent has no
    // rectangle to press.
    tree()->expandItem(modelRow("Test"));
    tree()->expandItem(treeRow("Test/DCA"));
    tree()->expandItem(treeRow("Test/DCA/Fader"));
    pressRow(treeRow("Test/DCA"));
    // Still the one drag of "Empty": neither the press on "Test" nor the one on "DCA" added
    // another.
    EXPECT_EQ(dialogs.drags.size(), 1u);
    // A parameter three levels below its model.
    pressRow(treeRow("Test/DCA/Fader/Level"));
    ASSERT_EQ(dialogs.drags.size(), 2u);
    // The depth equals the number of path parts below the model: DCA, Fader and Level make 3.
    EXPECT_EQ(dialogs.drags[1].payload, UI::MMSExplorer::dragData(QStringLiteral("Test"),
                                                                  QStringLiteral("DCA/Fader/Level"), 3));

    // The drop of those bytes asks for the elements.
    acceptRanges({{3, 3}, {0, 1}, {0, 0}});
    QMimeData mime;
    mime.setData(QStringLiteral("tal5000/modelnode"), dialogs.drags[1].payload);
    const QPoint at = list()->viewport()->rect().center();
    // The enter event precedes the drop as in a real drag, and both go to the viewport, where a
    // scroll area receives them. sendEvent returns after handling, so the mime data on the stack
    // lives long enough.
    QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list()->viewport(), &enter);
    QDropEvent drop(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list()->viewport(), &drop);
    // The ranges hold one pair for each path part, first to last: DCA 3 to 3, Fader 0 to 1, Level
    // 0 to 0. That is 1 x 2 x 1 = 2 rows, with the Fader index counting up.
    EXPECT_EQ(addresses(), (QStringList{"/Test/DCA:3/Fader:0/Level:0", "/Test/DCA:3/Fader:1/Level:0"}));

    // Return and the double click register a row; a model without nodes
    // has no element to ask for.
    tree()->setCurrentItem(treeRow("Test/S8"));
    tree()->setFocus();
    acceptRanges({{0, 0}});
    QTest::keyClick(tree(), Qt::Key_Return);
    EXPECT_EQ(addresses().last(), QStringLiteral("/Test/S8:0"));
    // As the window server sends a double click: press, release, press,
    // double click, release.
    const QPoint u8 = tree()->visualItemRect(treeRow("Test/U8")).center();
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, Qt::NoModifier, u8);
    QTest::mouseDClick(tree()->viewport(), Qt::LeftButton, Qt::NoModifier, u8);
    QTest::mouseRelease(tree()->viewport(), Qt::LeftButton, Qt::NoModifier, u8);
    // No new ranges were set since the Return key, so the pair 0 to 0 answers for U8 as well.
    EXPECT_EQ(addresses().last(), QStringLiteral("/Test/U8:0"));
    const int asked = dialogs.dialogs.size();
    // Nothing to register counts as success and opens no dialog, while a missing row or a row with
    // children is an error.
    EXPECT_EQ(window->registerMonitorModel(modelRow("Empty")), 0);
    EXPECT_EQ(dialogs.dialogs.size(), asked);
    EXPECT_EQ(window->registerMonitorModel(nullptr), KERR_FAIL);
    EXPECT_EQ(window->registerMonitorModel(modelRow("N")), KERR_FAIL) << "a row with children";
}

TEST_F(ExplorerWindowTest, TheStoreRowsAndSliderFollowEachOther) {
    build(true);
    writeTest("DCA:1/Fader:0/Level:0", KVariant(-200));
    MonitoringParameterListItem* level = monitor(QStringLiteral("DCA:1/Fader:0/Level:0"));
    ASSERT_TRUE(slider()->isEnabled());
    // The limits come with the monitored parameter, so the slider can take them over before it
    // shows the value -200.
    EXPECT_EQ(slider()->minimum(), -32768);
    EXPECT_EQ(slider()->maximum(), 1000);
    EXPECT_EQ(slider()->value(), -200);

    // Written through its core: the row and the slider show it.
    writeTest("DCA:1/Fader:0/Level:0", KVariant(500));
    EXPECT_EQ(level->text(1), QStringLiteral("500"));
    EXPECT_EQ(slider()->value(), 500);

    // The slider moved by the developer writes it.
    slider()->setFocus();
    // End jumps to the maximum of 1000 and Left takes one step of 1 off, giving 999. Both must be
    // in the store straight away, before a notification is sent.
    QTest::keyClick(slider(), Qt::Key_End);
    EXPECT_EQ(readTest("DCA:1/Fader:0/Level:0").toInt32(), 1000);
    QTest::keyClick(slider(), Qt::Key_Left);
    EXPECT_EQ(readTest("DCA:1/Fader:0/Level:0").toInt32(), 999);
    // The row's text is read after the notification, which brings a value written by the slider
    // back to the list.
    fields->notifyAll();
    EXPECT_EQ(level->text(1), QStringLiteral("999"));

    // Hexadecimal from the tool bar, for rows present and rows to come.
    action("action_toHex")->trigger();
    // 999 is 3 x 256 + 231, so 03E7. The leading zero is kept: Level shows four digits, U8 below
    // shows two.
    EXPECT_EQ(level->text(1), QStringLiteral("0x03E7"));
    MonitoringParameterListItem* u8 = monitor(QStringLiteral("U8:0"));
    EXPECT_EQ(u8->text(1), QStringLiteral("0xC8"));
    // Toggling back must also convert the row that was added while the hexadecimal display was on.
    action("action_toHex")->trigger();
    EXPECT_EQ(u8->text(1), QStringLiteral("200"));

    // Sorting by address, both ways.
    monitor(QStringLiteral("S8:0"));
    action("action_sortAscend")->trigger();
    // S8 was monitored last but sorts between the other two, so insertion order cannot pass for a
    // sort.
    EXPECT_EQ(addresses(), (QStringList{"/Test/DCA:1/Fader:0/Level:0", "/Test/S8:0", "/Test/U8:0"}));
    action("action_sortDescend")->trigger();
    EXPECT_EQ(addresses().first(), QStringLiteral("/Test/U8:0"));

    // Nothing assigned: nothing saved.
    action("action_prm_save")->trigger();
    // A save with no file chosen still reports, so the developer is told that nothing was written.
    ASSERT_FALSE(dialogs.of("information").empty());
    EXPECT_EQ(dialogs.of("information").back().title, QStringLiteral("Store data to files"));
    EXPECT_EQ(dialogs.of("information").back().text, QStringLiteral("No files were saved!"));
}

}  // namespace
