// The monitoring list: nodes dropped and narrowed to elements, copy, delete
// and paste, the slider link, editing in place, and list files.
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>

#include "MMSExplorer/ItemDelegate.h"
#include "explorer_rig.h"

namespace {

using UI::MMSExplorer;
using UI::MonitoringParameterListItem;

class MonitoringListTest : public explorertest::ExplorerRig {
protected:
    void SetUp() override {
        ExplorerRig::SetUp();
        build(true);
    }
    // A drop of the model tree's bytes in the middle of the list.
    void drop(const QByteArray& payload, const QString& format = QLatin1String(UI::MonitoringParameterList::MODEL_NODE_FORMAT)) {
        QMimeData mime;
        mime.setData(format, payload);
        // A drop reaches the widget that accepted the drag's entry.
        const QPoint at = list()->viewport()->rect().center();
        QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list()->viewport(), &enter);
        QDropEvent event(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list()->viewport(), &event);
    }
    void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(list(), (Qt::Key)k, modifiers); }
    bool sliderFollows(MonitoringParameterListItem* r) const { return slider()->modelData() == r->modelData(); }
};

TEST_F(MonitoringListTest, DroppedNodesAreNarrowedToElements) {
    EXPECT_EQ(list()->headerItem()->text(0), QStringLiteral("Address"));
    EXPECT_EQ(list()->columnCount(), 7);
    EXPECT_EQ(list()->headerItem()->text(6), QStringLiteral("Type"));

    // A level count that does not match its path opens no dialog.
    drop(MMSExplorer::dragData(QStringLiteral("Test"), QStringLiteral("DCA/Fader/Level"), 2));
    drop(MMSExplorer::dragData(QStringLiteral("Nope"), QStringLiteral("DCA"), 1));
    drop(QByteArray("\x00\x00\x00\x08\x00T", 6));
    EXPECT_TRUE(dialogs.dialogs.isEmpty());
    EXPECT_EQ(list()->topLevelItemCount(), 0);

    // Rejected: nothing.
    drop(MMSExplorer::dragData(QStringLiteral("Test"), QStringLiteral("DCA/Fader/Level"), 3));
    EXPECT_EQ(dialogs.dialogs, QStringList{"UI::DecideAddressDialog"});
    EXPECT_EQ(list()->topLevelItemCount(), 0);

    // The dialog sees the levels' maxima; three indices of the first level.
    QStringList ranges;
    dialogs.onExec = [&](QDialog& d) {
        for (QLabel* l : d.findChildren<QLabel*>()) ranges << l->text();
        spinBox(d, "m_toNumberlayout", 0)->setValue(2);
        return int(QDialog::Accepted);
    };
    drop(MMSExplorer::dragData(QStringLiteral("Test"), QStringLiteral("DCA/Fader/Level"), 3));
    EXPECT_TRUE(ranges.contains(QStringLiteral("( 0 - 3 )")));
    EXPECT_TRUE(ranges.contains(QStringLiteral("( 0 - 1 )")));
    EXPECT_EQ(addresses(), (QStringList{"/Test/DCA:0/Fader:0/Level:0", "/Test/DCA:1/Fader:0/Level:0",
                                        "/Test/DCA:2/Fader:0/Level:0"}));
    EXPECT_EQ(list()->currentItem(), list()->topLevelItem(2));
    EXPECT_TRUE(list()->topLevelItem(2)->isSelected());

    // A re-pick starts the dialog at the row's own elements and adds rows.
    std::vector<int> starts;
    dialogs.onExec = [&](QDialog& d) {
        for (int k = 0; k < 3; ++k) starts.push_back(spinBox(d, "m_fromNumberlayout", k)->value());
        return int(QDialog::Accepted);
    };
    EXPECT_EQ(list()->changeModelData(list()->topLevelItem(2)), 0);
    EXPECT_EQ(starts, (std::vector<int>{2, 0, 0}));
    EXPECT_EQ(list()->topLevelItemCount(), 4);
    EXPECT_EQ(list()->topLevelItem(3)->text(0), QStringLiteral("/Test/DCA:2/Fader:0/Level:0"));
}

TEST_F(MonitoringListTest, CopyDeletePasteAndTheSlider) {
    monitor(QStringLiteral("U8:0"));
    monitor(QStringLiteral("S16:0"));
    monitor(QStringLiteral("Real:0"));
    ASSERT_EQ(list()->topLevelItemCount(), 3);
    list()->setFocus();

    // Control+V before any Control+C adds nothing.
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(list()->topLevelItemCount(), 3);

    list()->setCurrentItem(row(0));
    EXPECT_TRUE(sliderFollows(row(0)));
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(list()->copiedAddress(), QStringLiteral("/Test/U8:0"));
    list()->clearSelection();
    row(0)->setSelected(true);
    key(Qt::Key_Delete);
    EXPECT_EQ(addresses(), (QStringList{"/Test/S16:0", "/Test/Real:0"}));
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(addresses(), (QStringList{"/Test/S16:0", "/Test/Real:0", "/Test/U8:0"}));
    EXPECT_EQ(list()->currentItem(), row(2));

    // A float row current detaches the slider; a single integer row pressed
    // attaches it; two selected rows detach it.
    list()->setCurrentItem(row(1));
    EXPECT_EQ(slider()->modelData(), nullptr);
    EXPECT_FALSE(slider()->isEnabled());
    const auto press = [this](int i, Qt::KeyboardModifiers m) {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, m, list()->visualItemRect(row(i)).center());
    };
    press(0, Qt::NoModifier);
    EXPECT_TRUE(sliderFollows(row(0)));
    EXPECT_TRUE(slider()->isEnabled());
    press(2, Qt::ControlModifier);
    EXPECT_EQ(list()->selectedItems().size(), 2);
    EXPECT_EQ(slider()->modelData(), nullptr);

    // Plus and minus step the current row and go no further.
    writeTest("U8:0", KVariant(9u));
    list()->setCurrentItem(row(2));
    key(Qt::Key_Plus);
    EXPECT_EQ(readTest("U8:0").toUInt32(), 10u);
    key(Qt::Key_Minus);
    key(Qt::Key_Minus);
    EXPECT_EQ(readTest("U8:0").toUInt32(), 8u);

    // Rows of a model whose core goes are dropped; the slider lets go.
    list()->setCurrentItem(row(2));
    ASSERT_TRUE(sliderFollows(row(2)));
    EXPECT_EQ(window->releaseModels(), 0);
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    EXPECT_EQ(slider()->modelData(), nullptr);
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
    EXPECT_EQ(window->collectionCount(), 0);
    fields->destroyCore("Test");
    fields->rebuildCore("Test");
    ASSERT_EQ(window->addModel(fields->core("Test")), 0);
    ASSERT_EQ(tree()->topLevelItemCount(), 1);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(addresses(), QStringList{"/Test/U8:0"}) << "the new core serves the copied address";

    // A second core of a name already held replaces the first whole: one
    // model row, no row left on the first core's collection.
    const int nodes = tree()->topLevelItem(0)->childCount();
    ModelFramework::ModelCore second(fields->field("Test"), true, nullptr, explorertest::kGui);
    ASSERT_EQ(window->addModel(&second), 0);
    EXPECT_EQ(tree()->topLevelItemCount(), 1);
    EXPECT_EQ(tree()->topLevelItem(0)->childCount(), nodes);
    EXPECT_EQ(window->collectionCount(), 1);
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(addresses(), QStringList{"/Test/U8:0"}) << "served by the second core";
    EXPECT_EQ(window->releaseModels(), 0) << "before the second core goes";
}

// The end of editing reports before the view hands the text to the row;
// what is written is what was typed.
TEST_F(MonitoringListTest, EditedValuesAreWrittenAsTyped) {
    writeTest("U16:0", KVariant(5u));
    MonitoringParameterListItem* r = monitor(QStringLiteral("U16:0"));
    const auto edit = [&](const char* text) -> QLineEdit* {
        EXPECT_EQ(list()->editCurrentData(r), 0);
        QLineEdit* editor = qobject_cast<QLineEdit*>(list()->indexWidget(list()->model()->index(list()->indexOfTopLevelItem(r), 1)));
        if (editor == nullptr) return nullptr;
        editor->selectAll();
        QTest::keyClicks(editor, QLatin1String(text));
        QTest::keyClick(editor, Qt::Key_Return);
        rig::pumpPosted();
        return editor;
    };
    EXPECT_FALSE(r->flags() & Qt::ItemIsEditable) << "the view's own triggers never edit";
    ASSERT_NE(edit("1234"), nullptr);
    EXPECT_EQ(readTest("U16:0").toUInt32(), 1234u);
    fields->notifyAll();
    EXPECT_EQ(r->text(1), QStringLiteral("1234"));
    // A refused text shows the value again, also after the view's hand-over.
    edit("70000");
    EXPECT_EQ(readTest("U16:0").toUInt32(), 1234u);
    EXPECT_EQ(r->text(1), QStringLiteral("1234"));
    // Deleting the row being edited: a later end of editing writes nothing.
    EXPECT_EQ(list()->editCurrentData(r), 0);
    list()->clearSelection();
    r->setSelected(true);
    key(Qt::Key_Delete);
    emit list()->itemDelegate()->editingFinished();
    EXPECT_EQ(list()->topLevelItemCount(), 0);
}

TEST_F(MonitoringListTest, ListFilesKeepTheAddresses) {
    acceptRanges({{0, 1}, {1, 1}});
    ASSERT_EQ(list()->addMonitoringParameter(QStringLiteral("Test"), QStringLiteral("DCA/Fader"), 2), 0);
    monitor(QStringLiteral("Text:0"));
    ASSERT_EQ(list()->addMonitorItem(QStringLiteral("N"), QStringLiteral("InputCh:1/Fader:0")), 0);
    const QStringList saved = addresses();
    ASSERT_EQ(saved.size(), 4);

    // Save without an Open asks for a file; once named, Save writes it.
    dialogs.saveAnswer = path(QStringLiteral("monitor.alf"));
    list()->save();
    ASSERT_EQ(dialogs.of("save").size(), 1u);
    EXPECT_EQ(dialogs.of("save")[0].title, QStringLiteral("Save File"));
    EXPECT_EQ(dialogs.of("save")[0].folder, QStringLiteral("./"));
    EXPECT_EQ(dialogs.of("save")[0].filter, QStringLiteral("list file (*.alf)"));
    EXPECT_EQ(readBytes(path("monitor.alf")), (saved.join('\n') + '\n').toUtf8());
    EXPECT_EQ(list()->fileName(), path("monitor.alf"));
    monitor(QStringLiteral("S8:0"));
    list()->save();
    EXPECT_EQ(dialogs.of("save").size(), 1u) << "Save writes the file chosen by Save As";
    EXPECT_TRUE(readBytes(path("monitor.alf")).endsWith("/Test/S8:0\n"));

    // Read back, line ends of either kind, a line of an unknown model and an
    // empty line skipped, the rows after those already listed.
    writeBytes(path("crlf.alf"), "/Test/DCA:1/Fader:1\r\n/Gone/X:0\r\n\r\n/N/InputCh:1/Fader:0\n/Test/Text:0\r\n");
    dialogs.openAnswer = path(QStringLiteral("crlf.alf"));
    list()->open();
    EXPECT_EQ(dialogs.of("open")[0].title, QStringLiteral("Open File"));
    EXPECT_EQ(addresses().mid(5), (QStringList{"/Test/DCA:1/Fader:1", "/N/InputCh:1/Fader:0", "/Test/Text:0"}));
    EXPECT_EQ(list()->fileName(), path("crlf.alf"));

    // A file opened twice lists every address twice; a last line of
    // nothing but "/" ends the reading and keeps the file name.
    list()->clear();
    dialogs.openAnswer = path(QStringLiteral("monitor.alf"));
    list()->open();
    list()->open();
    EXPECT_EQ(addresses().mid(0, 5), addresses().mid(5));
    writeBytes(path("cut.alf"), "/Test/U8:0\n//");
    dialogs.openAnswer = path(QStringLiteral("cut.alf"));
    list()->open();
    EXPECT_EQ(addresses().last(), QStringLiteral("/Test/U8:0"));
    EXPECT_EQ(list()->fileName(), path("monitor.alf"));

    // A file that cannot be written is told, and the old one stays.
    dialogs.saveAnswer = path(QStringLiteral("no/such/folder.alf"));
    list()->saveAs();
    ASSERT_EQ(dialogs.of("warning").size(), 1u);
    EXPECT_EQ(list()->fileName(), path("monitor.alf"));
}

}  // namespace
