// The parameter explorer as the GUI root makes it (no parent, every fixture
// core handed over) over the fields "Test", "N", "Empty" (a root without
// nodes) and "ConsoleSetup", in a scratch folder that is the current
// directory (model files) and HOME, with every question the explorer asks
// answered by the test (TestDialogs), and a snapshot controller of the
// test's own (the editor has none).
#ifndef MMSEXPLORER_TESTS_EXPLORER_RIG_H
#define MMSEXPLORER_TESTS_EXPLORER_RIG_H

#include <string.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QDialog>
#include <QDrag>
#include <QFile>
#include <QLayout>
#include <QMimeData>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>
#include <QTreeWidget>

#include "MMSExplorer/ExplorerDialogs.h"
#include "MMSExplorer/IExplorerSnapshotController.h"
#include "MMSExplorer/MMSExplorer.h"
#include "MMSExplorer/ModelParameterList.h"
#include "MMSExplorer/MonitoringParameterList.h"
#include "MMSExplorer/MonitoringParameterListItem.h"
#include "MMSExplorer/ParameterSlider.h"
#include "MMSExplorer/tests/explorer_fixture.h"
#include "MMSExplorer/tests/scratch_folder.h"
#include "MMSFunc/tests/mmsfunc_test_util.h"
#include "RigApp.h"
#include "RigDraw.h"

// Texts in failure messages as texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace explorertest {

// Answers every question of the explorer and notes it.
class TestDialogs : public UI::IExplorerDialogs {
public:
    // Which member holds what depends on kind. "open" and "save" fill title, folder and filter;
    // "text" puts the label into text and the proposed input into folder; "question",
    // "information" and "warning" use title and text alone.
    struct Question {
        QString kind, title, text, folder, filter;
    };
    // Copies taken while drag() runs, so a test can still look at them once the QDrag and its mime
    // data are gone.
    struct Drag {
        QStringList formats;
        QByteArray payload;  // the model node's bytes
        Qt::DropActions actions;
    };

    // Until a test sets openAnswer, the null QString goes back, the same result QFileDialog gives
    // when the user cancels.
    QString getOpenFileName(QWidget*, const QString& caption, const QString& folder, const QString& filter) override {
        asked.push_back({"open", caption, QString(), folder, filter});
        return openAnswer;
    }
    QString getSaveFileName(QWidget*, const QString& caption, const QString& folder, const QString& filter) override {
        asked.push_back({"save", caption, QString(), folder, filter});
        return saveAnswer;
    }
    // ok is written without a check, so the caller has to pass a pointer. textAnswer goes back
    // even when textConfirmed is false, and only ok then tells the caller that the input was
    // cancelled.
    QString getText(QWidget*, const QString& title, const QString& label, const QString& text, bool* ok) override {
        asked.push_back({"text", title, label, text, QString()});
        *ok = textConfirmed;
        return textAnswer;
    }
    bool question(QWidget*, const QString& title, const QString& text) override {
        asked.push_back({"question", title, text, QString(), QString()});
        return questionAnswer;
    }
    void information(QWidget*, const QString& title, const QString& text) override {
        asked.push_back({"information", title, text, QString(), QString()});
    }
    void warning(QWidget*, const QString& title, const QString& text) override {
        asked.push_back({"warning", title, text, QString(), QString()});
    }
    // No event loop runs here: onExec fills in the dialog and returns its result code at once.
    // Without onExec the dialog counts as cancelled, so an unexpected one cannot block the test.
    int exec(QDialog& dialog) override {
        dialogs << QString::fromLatin1(dialog.metaObject()->className());
        return onExec ? onExec(dialog) : int(QDialog::Rejected);
    }
    void runModeless(QDialog& dialog) override {
        dialogs << QString::fromLatin1(dialog.metaObject()->className());
        // modal grows only here while dialogs also grows in exec(), so the two lists share their
        // indices only in a test that runs no dialog through exec().
        modal.push_back(dialog.isModal());
        if (onModeless) onModeless(dialog);
    }
    // Nothing is handed to the window system, where QDrag::exec() would wait for the mouse button.
    // The caller gets IgnoreAction, as after a drop that no target took.
    Qt::DropAction drag(QDrag& drag, Qt::DropActions actions) override {
        const QMimeData* m = drag.mimeData();
        drags.push_back({m ? m->formats() : QStringList(),
                         m ? m->data(QLatin1String(UI::MonitoringParameterList::MODEL_NODE_FORMAT)) : QByteArray(),
                         actions});
        return Qt::IgnoreAction;
    }

    // Those of one kind, in order.
    std::vector<Question> of(const char* kind) const {
        std::vector<Question> out;
        for (const Question& q : asked)
            if (q.kind == QLatin1String(kind)) out.push_back(q);
        return out;
    }

    QString openAnswer, saveAnswer, textAnswer;
    bool textConfirmed = false;
    bool questionAnswer = false;
    std::function<int(QDialog&)> onExec;
    std::function<void(QDialog&)> onModeless;
    std::vector<Question> asked;
    QStringList dialogs;
    std::vector<bool> modal;
    std::vector<Drag> drags;
};

// Slots of snapshots kept in memory; every call is noted as
// "name(arguments)".
class TestSnapshotController : public UI::IExplorerSnapshotController {
public:
    // The position in the vector is the slot index. A slot with stored false is skipped by every
    // lookup by id, whatever its id holds.
    struct Snapshot {
        std::string id, name;
        bool stored = false;
    };
    // idSize is only what snapshotIdSize() reports; it neither limits nor pads the ids that put()
    // and createSnapshot() store.
    explicit TestSnapshotController(unsigned int count, size_t idSize = 16) : snapshots(count), idBytes(idSize) {}

    unsigned int snapshotCount(unsigned int*) override { return (unsigned int)snapshots.size(); }
    // Misses are noted as well. The unsigned int pointer is left unwritten here and in the other
    // queries, so 0xFFFFFFFF is the only sign of an unknown id.
    unsigned int indexOfSnapshot(const char* id, unsigned int*) override {
        calls.push_back("indexOfSnapshot(" + std::string(id) + ")");
        for (size_t i = 0; i < snapshots.size(); ++i)
            if (snapshots[i].stored && snapshots[i].id == id) return (unsigned int)i;
        return 0xFFFFFFFFu;
    }
    // An index past the last slot counts as not stored. This query adds nothing to calls, so
    // asking it repeatedly does not change the list a test compares.
    bool isSnapshotStored(unsigned int index, unsigned int*) override {
        return index < snapshots.size() && snapshots[index].stored;
    }
    size_t snapshotIdSize(unsigned int*) override { return idBytes; }
    kerr_t snapshotId(unsigned int index, char* buffer, size_t size) override {
        // Size 0 has to be refused before the copy, because size - 1 would wrap round to the
        // largest size_t.
        if (index >= snapshots.size() || size == 0) return KERR_FAIL;
        strncpy(buffer, snapshots[index].id.c_str(), size - 1);
        return 0;
    }
    // An unknown id is noted and answered with 0 too; only the names of stored slots change.
    kerr_t setSnapshotName(const char* id, const char* name) override {
        calls.push_back("setSnapshotName(" + std::string(id) + "," + name + ")");
        for (Snapshot& s : snapshots)
            if (s.stored && s.id == id) s.name = name;
        return 0;
    }
    // The length without a terminator. snapshotName() copies at most size - 1 characters, so the
    // name "Live" reports 4 and needs a buffer of 5 whose last byte the caller has zeroed.
    size_t snapshotNameSize(const char* id, unsigned int*) override {
        for (const Snapshot& s : snapshots)
            if (s.stored && s.id == id) return s.name.size();
        return 0;
    }
    kerr_t snapshotName(const char* id, char* buffer, size_t size) override {
        for (const Snapshot& s : snapshots)
            if (s.stored && s.id == id && size > 0) strncpy(buffer, s.name.c_str(), size - 1);
        return 0;
    }
    kerr_t createSnapshot(unsigned int index) override {
        calls.push_back("createSnapshot(" + std::to_string(index) + ")");
        if (index >= snapshots.size()) return KERR_FAIL;
        // The id follows from the slot, so slot 3 becomes "ID3". An occupied slot is replaced as a
        // whole and loses its name.
        snapshots[index] = {"ID" + std::to_string(index), std::string(), true};
        return 0;
    }
    kerr_t recallSnapshot(const char* id) override {
        calls.push_back("recallSnapshot(" + std::string(id) + ")");
        return 0;
    }
    kerr_t storeSnapshot(const char* id) override {
        calls.push_back("storeSnapshot(" + std::string(id) + ")");
        return 0;
    }
    // Only the call is noted. The slot stays stored, so a test that wants it empty afterwards
    // changes snapshots itself.
    kerr_t removeSnapshot(const char* id) override {
        calls.push_back("removeSnapshot(" + std::string(id) + ")");
        return 0;
    }

    // A stored snapshot in a slot.
    void put(unsigned int index, const std::string& id, const std::string& name) { snapshots[index] = {id, name, true}; }

    std::vector<Snapshot> snapshots;
    size_t idBytes;
    std::vector<std::string> calls;
};

// SetUp() prepares the folder, the fields and the dialogs but no window; a test calls build()
// before it uses tree(), list() or slider(), which dereference window unchecked.
class ExplorerRig : public ::testing::Test {
protected:
    // Runs once per suite, before the first SetUp(), since the application object has to exist
    // before any widget is made.
    static void SetUpTestSuite() {
        rig::app();
        QStandardPaths::setTestModeEnabled(true);
        ASSERT_GE(rig::registerPlaceholderResources(QStringLiteral(RV8_IMAGE_TABLE)), 0);
    }

    void SetUp() override {
        // Comes first so that everything made afterwards already sees the scratch folder. If it
        // fails, GoogleTest skips the test body but still runs TearDown(), where leave() then has
        // nothing to undo and returns true.
        ASSERT_TRUE(m_Dir.enter());
        fields.reset(new ModelFields({"ConsoleSetup"}, {"Test", "N", "Empty"}));
        // The setting outlives the fixture, whereas dialogs is a member of it, so the previous
        // object is kept for TearDown() to put back.
        m_PreviousDialogs = UI::setExplorerDialogs(&dialogs);
        // Static state shared by all rows; it is reset before and after each test so that no test
        // inherits the hex display of another.
        UI::MonitoringParameterListItem::setDisplayHex(false);
    }

    void TearDown() override {
        // The window was given cores that fields supplies, so it goes first, while TestDialogs can
        // still answer whatever it may ask on closing.
        window.reset();
        fields.reset();
        (void)UI::setExplorerDialogs(m_PreviousDialogs);
        UI::MonitoringParameterListItem::setDisplayHex(false);
        ASSERT_TRUE(m_Dir.leave());
    }

    // The window with every fixture core in name order, as the root builds
    // it; shown and active when asked.
    void build(bool shown = false) {
        // Starts as a failure code, so the assertion holds only if the constructor really writes
        // 0.
        unsigned int error = 0x80000000u;
        window.reset(new UI::MMSExplorer(&error));
        ASSERT_EQ(error, 0u);
        for (const std::string& name : fields->names()) ASSERT_EQ(window->addModel(fields->core(name)), 0) << name;
        if (!shown) return;
        window->show();
        window->activateWindow();
        // Keyboard focus works only in an active window, and activation arrives asynchronously. A
        // failed assertion leaves build() alone, not the calling test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 5000));
    }

    UI::ModelParameterList* tree() const { return window->modelList(); }
    UI::MonitoringParameterList* list() const { return window->monitoringList(); }
    UI::ParameterSlider* slider() const { return window->slider(); }

    // The model row of a model, or null.
    QTreeWidgetItem* modelRow(const QString& name) const {
        for (int i = 0; i < tree()->topLevelItemCount(); ++i)
            if (tree()->topLevelItem(i)->text(0) == name) return tree()->topLevelItem(i);
        return nullptr;
    }
    // A row of the model tree by its names from the model down ("Test/DCA/Fader/Level").
    QTreeWidgetItem* treeRow(const QString& path) const {
        // "Test/DCA/Fader/Level" finds the model row "Test", then descends for k = 1 to 3 through
        // "DCA", "Fader" and "Level". A name without a match makes row null, which ends the loop
        // and is returned.
        const QStringList names = path.split(QLatin1Char('/'));
        QTreeWidgetItem* row = modelRow(names.first());
        for (int k = 1; row != nullptr && k < names.size(); ++k) {
            QTreeWidgetItem* next = nullptr;
            for (int i = 0; i < row->childCount(); ++i)
                if (row->child(i)->text(0) == names[k]) next = row->child(i);
            row = next;
        }
        return row;
    }
    UI::MonitoringParameterListItem* row(int i) const {
        // Null for an index outside the list and for an item of another class.
        return dynamic_cast<UI::MonitoringParameterListItem*>(list()->topLevelItem(i));
    }
    QStringList addresses() const {
        QStringList out;
        for (int i = 0; i < list()->topLevelItemCount(); ++i) out << list()->topLevelItem(i)->text(0);
        return out;
    }
    // A parameter of "Test" as a monitored row, added as a pasted address is.
    UI::MonitoringParameterListItem* monitor(const QString& address) {
        // EXPECT rather than ASSERT, because a function with a return value cannot use the latter.
        // The last row is taken as the new one, so after a failed add an older row, or null, comes
        // back.
        EXPECT_EQ(list()->addMonitorItem(QStringLiteral("Test"), address), 0) << address.toStdString();
        return row(list()->topLevelItemCount() - 1);
    }

    // A value written into the store by another task and found by the GUI
    // root's dispatch.
    void writeTest(const std::string& address, const KVariant& value) {
        ASSERT_GE(fields->write("Test", address, value), 0) << address;
        fields->notifyAll();
    }
    KVariant readTest(const std::string& address) { return fields->read("Test", address); }

    // The spin box of a level in one of the decision dialog's rows
    // ("m_fromNumberlayout", "m_toNumberlayout", "m_numberlayout").
    static QSpinBox* spinBox(QDialog& dialog, const char* layout, int level) {
        QLayout* l = dialog.findChild<QLayout*>(QLatin1String(layout));
        if (l == nullptr || level >= l->count()) return nullptr;
        return qobject_cast<QSpinBox*>(l->itemAt(level)->widget());
    }
    // The decision dialog is accepted with these FROM .. TO ranges, one per
    // level (set by the program: no box has the focus).
    void acceptRanges(const std::vector<std::pair<int, int>>& ranges) {
        // ranges is captured by value because the dialog runs only later, when the caller's vector
        // may be gone. With {{1, 2}, {0, 1}} level 0 spans 1 to 2 and level 1 spans 0 to 1, which
        // makes four addresses.
        dialogs.onExec = [ranges](QDialog& d) {
            for (size_t k = 0; k < ranges.size(); ++k) {
                QSpinBox* from = spinBox(d, "m_fromNumberlayout", (int)k);
                QSpinBox* to = spinBox(d, "m_toNumberlayout", (int)k);
                // A level without boxes cancels the dialog instead of dereferencing null.
                if (from == nullptr || to == nullptr) return int(QDialog::Rejected);
                from->setValue(ranges[k].first);
                to->setValue(ranges[k].second);
            }
            return int(QDialog::Accepted);
        };
    }

    QString path(const QString& name) const { return m_Dir.filePath(name); }
    static QByteArray readBytes(const QString& file) {
        QFile f(file);
        // The marker keeps a file that cannot be opened apart from an empty one in comparisons.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static void writeBytes(const QString& file, const QByteArray& bytes) {
        // The destructor closes and flushes the file, so the bytes can be read back once this
        // function has returned.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.toStdString();
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QImage grab(QWidget& widget, const char* name) const {
        return rig::grabWidget(widget, rig::outputDir(), QLatin1String(name));
    }

    // Declared before window, so it is destroyed after it even when TearDown() has not reset the
    // window.
    TestDialogs dialogs;
    mmsfunctest::LogCapture log;
    std::unique_ptr<ModelFields> fields;
    std::unique_ptr<UI::MMSExplorer> window;

private:
    ScratchFolder m_Dir;
    UI::IExplorerDialogs* m_PreviousDialogs = nullptr;
};

}  // namespace explorertest

#endif
