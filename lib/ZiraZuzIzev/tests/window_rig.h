// The recorder/player window itself over the fixture fields, as the GUI root
// makes it (no parent, every core handed over), in a scratch folder that is
// the current directory (the settings file) and HOME (the output folder),
// with the choosers, message boxes and modal dialogs answered by the test
// and the player on the test's clock. Runs on a real window server.
#ifndef ZIRAZUZIZEV_TESTS_WINDOW_RIG_H
#define ZIRAZUZIZEV_TESTS_WINDOW_RIG_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QTableView>
#include <QTest>

#include "recorder_rig.h"
#include "ZiraZuzIzev/RecorderDialogs.h"
#include "ZiraZuzIzev/ZiraZuzIzev.h"

namespace windowtest {

// Answers what the window and its dialogs would ask the user, and notes
// every question.
class TestDialogs : public UI::IRecorderDialogs {
public:
    struct Question {
        QWidget* parent;     // may be gone once answered
        QString parentName;  // its object name when asked
        QString caption, folder, filter;
    };
    struct Box {
        QString title, text;
    };

    QString getOpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                            const QString& filter) override {
        files.push_back({parent, parent ? parent->objectName() : QString(), caption, folder, filter});
        return fileAnswer;
    }
    QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& folder) override {
        folders.push_back({parent, parent ? parent->objectName() : QString(), caption, folder, QString()});
        return folderAnswer;
    }
    void critical(const QString& title, const QString& text) override { boxes.push_back({title, text}); }
    int exec(QDialog& dialog) override {
        dialogs.push_back(QString::fromLatin1(dialog.metaObject()->className()));
        return onExec ? onExec(dialog) : int(QDialog::Rejected);
    }

    QString fileAnswer, folderAnswer;
    // Plays the user inside a modal dialog; its answer is the dialog's result.
    std::function<int(QDialog&)> onExec;
    std::vector<Question> files, folders;
    std::vector<Box> boxes;
    QStringList dialogs;
};

class WindowRig : public ::testing::Test {
protected:
    static void SetUpTestSuite() { recordertest::setUpSuite(); }

    void SetUp() override {
        ASSERT_TRUE(m_Dir.enter());
        fields.reset(new explorertest::ModelFields(explorertest::snapshotFields()));
        (void)UI::MMSEventAsyncPlayer::setClock(&clock);
        m_PreviousDialogs = UI::setRecorderDialogs(&dialogs);
    }

    void TearDown() override {
        window.reset();
        fields.reset();
        (void)UI::setRecorderDialogs(m_PreviousDialogs);
        (void)UI::MMSEventAsyncPlayer::setClock(nullptr);
        ASSERT_TRUE(m_Dir.leave());
    }

    // The window with every fixture core, optionally shown and active.
    void build(bool shown = true) {
        window.reset(new UI::ZiraZuzIzev(nullptr));
        for (const std::string& name : fields->names()) (void)window->addModel(fields->core(name));
        if (!shown) return;
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 5000));
    }

    template <typename T = QWidget>
    T* child(const char* name) const {
        T* found = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QAction* action(const char* name) const { return child<QAction>(name); }
    QAbstractButton* button(const char* name) const { return child<QAbstractButton>(name); }
    QTableView* contentsView() const { return child<QTableView>("ContentsListTableView"); }
    QTableView* eventView() const { return child<QTableView>("MMSEventListTableView"); }
    UI::ZiraZuzIzevModel* recorder() const { return window->recorderModel(); }
    UI::ContentsTableModel* contents() const { return window->contentsModel(); }
    UI::MMSEventTableModel* events() const { return window->eventTable(); }

    // A real click in the middle of the control, as a user makes it.
    static void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    }
    // The centre of a list row, in its viewport.
    static QPoint rowCentre(QTableView* view, int row, int column = 1) {
        return view->visualRect(view->model()->index(row, column)).center();
    }

    static void writeFile(const QString& file, const std::string& text) { recordertest::writeFile(file, text); }
    static std::string readFile(const QString& file) { return recordertest::readFile(file); }
    QString folder() const { return m_Dir.path(); }
    QString path(const QString& name) const { return m_Dir.filePath(name); }
    // A recording of the given event lines in the scratch folder, listed and
    // selected through "AddContents" as the user does it.
    void addRecording(const QString& base, const std::string& csv) {
        writeFile(path(base + ".cnt"), (base + ".rv8s\n" + base + ".csv\n").toStdString());
        writeFile(path(base + ".csv"), csv);
        dialogs.fileAnswer = path(base + ".cnt");
        action("actionAddContents")->trigger();
        dialogs.fileAnswer.clear();
    }
    // Two level events a second apart: a Time run waits between them while
    // the clock is held.
    void addTwoLevels(const QString& base) {
        const qint64 t = recordertest::TestClock::kStart;
        addRecording(base, recordertest::line(t, "/Test/DCA:0/Fader:0/Level:0", 0, "11") +
                               recordertest::line(t + 1000, "/Test/DCA:0/Fader:0/Level:0", 0, "22"));
    }
    bool waitStopped(int limitMs = 10000) {
        return rig::pumpUntil([this] { return !recorder()->getIsPlaying(); }, limitMs);
    }
    // A change written into the store and found by a dispatch of the GUI root.
    void writeLevel(int dca, int value) {
        ASSERT_GE(fields->write("Test", "DCA:" + std::to_string(dca) + "/Fader:0/Level:0", KVariant(value)), 0);
        fields->notifyAll();
        rig::pumpPosted();
    }
    int level(int dca) { return fields->read("Test", "DCA:" + std::to_string(dca) + "/Fader:0/Level:0").toInt32(); }
    QString cell(QTableView* view, int row, int column) const {
        return view->model()->index(row, column).data().toString();
    }
    QImage grab(QWidget& widget, const char* name) const {
        return rig::grabWidget(widget, rig::outputDir(), QLatin1String(name));
    }

    recordertest::TestClock clock;
    TestDialogs dialogs;
    mmsfunctest::LogCapture log;
    std::unique_ptr<explorertest::ModelFields> fields;
    std::unique_ptr<UI::ZiraZuzIzev> window;

private:
    recordertest::ScratchFolder m_Dir;
    UI::IRecorderDialogs* m_PreviousDialogs = nullptr;
};

}  // namespace windowtest

#endif
