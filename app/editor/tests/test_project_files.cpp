// Project files from the main window: what is sent to "DeviceControl", the
// save question and what runs after the save, the load question, file-open
// events, and a save and load through the real "DeviceControl".
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "main_window_fixture.h"

namespace {

using editortest::commandsOf;
using editortest::text;
using ORVANE::OrvaneClientWindow;

// The GUI root that also records the views it is asked to open.
class RecordingGUI : public ORVANE::OrvaneClientGUI {
public:
    // Each record joins the view name and the "_Message" option with a colon, such as
    // "View_ConfirmProgressBarSaveLoad:Loading...". The call then goes on to the base class, so
    // recording leaves the normal handling in place.
    kerr_t sendOpenViewEvent(const QString& viewName, const UIWidgets::ViewOptions& options, bool post) override {
        opened << viewName + QLatin1Char(':') + options.value(QStringLiteral("_Message")).toString();
        return ORVANE::OrvaneClientGUI::sendOpenViewEvent(viewName, options, post);
    }
    QStringList opened;
};

// The cases play the part of "DeviceControl" themselves. They trigger a window action, wait until
// its command reaches the recorder, then call finish() to report the result, and only then check
// the window. Recorders keep their messages for the whole case, so expected counts are running
// totals.
class ProjectTest : public editortest::RecordingWindowTest {
protected:
    void SetUp() override {
        editortest::RecordingWindowTest::SetUp();
        // The base SetUp has already made a GUI root. It is destroyed before the recording one is
        // constructed, so the two never exist side by side; a single reset(new ...) would build
        // the second first.
        gui.reset();
        recording = new RecordingGUI();
        gui.reset(recording);
        // Read again from the new root, because the window the base class stored belonged to the
        // root just destroyed.
        window = gui->window();
        ASSERT_TRUE(dir.isValid());
    }
    // Creates an empty file, or empties an existing one, and returns its absolute path with the
    // letter case of the name kept.
    QString touch(const QString& name) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return QFileInfo(f).absoluteFilePath();
    }
    // The operation reported finished, as "DeviceControl" reports it.
    void finish(unsigned int type, const QString& path, unsigned int result) {
        (void)gui->notifySaveLoadStatus(type, 1, 1, path.toUtf8().constData(), "", true, result);
        // Pumping here lets checks placed right after finish() see the window's reaction. The
        // cases pass type 0 for a load and 1 for a save, and a result of 0 means success.
        rig::pumpPosted();
    }
    // Returns a copy taken at the time of the call, so a later command needs a new call. Wait with
    // received() before indexing: device()[1] is valid only once two messages have arrived.
    std::vector<TMS::AbstractMessage> device() const { return recorders->device.messages(); }

    // Owned by gui; this plain pointer only gives access to the recorded views and must not be
    // deleted here.
    RecordingGUI* recording = nullptr;
    QTemporaryDir dir;
};

// Follows one project through load, save and save as. The upper-case extension in "a.RV8F" must
// survive in the file name that is sent, while the title shows only "a".
TEST_F(ProjectTest, LoadSendsTheWholeProjectAndTheFinishNamesTheWindow) {
    const QString path = touch("a.RV8F");
    prompts.files = {path};
    window->onMenuFileLoad();
    ASSERT_TRUE(received(recorders->device, 1));
    const TMS::AbstractMessage m = device()[0];
    EXPECT_EQ(text(m, "CommandName"), "LoadProject");
    EXPECT_EQ(text(m, "FileName"), "a.RV8F");
    EXPECT_EQ(text(m, "Path"), QDir(dir.path()).absolutePath().toStdString());
    EXPECT_EQ(m.data("overrides").toInt32(), 1);
    const KVariant selectors = m.data("selectors");
    ASSERT_EQ(selectors.getBinaryLength(), 11u);
    // Bytes 0 to 9 must be zero and byte 10 must not be. Only zero or non-zero is compared, so the
    // exact value of byte 10 is left open.
    for (unsigned int i = 0; i < 11; ++i) EXPECT_EQ(selectors.toBinary()[i] != 0, i == 10) << i;
    EXPECT_EQ(recording->opened, QStringList({"View_ConfirmProgressBarSaveLoad:Loading..."}));
    EXPECT_EQ(prompts.fileDialogs, QStringList({"Open RV8F File | RV8F (*.rv8f);;KRF(*.krf)"}));

    // Another file's finish changes nothing; a failed one neither.
    finish(0, touch("other.rv8f"), 0);
    // The right path with a non-zero result. The title stays "Untitled", yet the load is not
    // forgotten: the next report for the same path with result 0 is still accepted.
    finish(0, path, 1);
    EXPECT_EQ(window->windowTitle(), QString("Untitled - RV8 - RV8 Editor"));
    finish(0, path, 0);
    EXPECT_EQ(window->windowTitle(), QString("a - RV8 - RV8 Editor"));
    EXPECT_EQ(ORVANE::OrvaneEditorSetting::getInstance()->m_OpenProjectPathName, QDir(dir.path()).absolutePath());

    // "&Save" saves over it; "&Save As" to a new file names no old one.
    window->onMenuFileSave();
    ASSERT_TRUE(received(recorders->device, 2));
    const TMS::AbstractMessage save = device()[1];
    EXPECT_EQ(text(save, "CommandName"), "SaveProject");
    EXPECT_EQ(text(save, "FileNameWithoutExtension"), "a");
    EXPECT_EQ(text(save, "Comment"), "");
    EXPECT_EQ(text(save, "OldFileName"), "a.RV8F");
    prompts.files = {dir.filePath("b.v2.rv8f")};
    window->onMenuFileSaveAs();
    ASSERT_TRUE(received(recorders->device, 3));
    const TMS::AbstractMessage saveAs = device()[2];
    EXPECT_EQ(text(saveAs, "FileNameWithoutExtension"), "b.v2");
    EXPECT_EQ(text(saveAs, "OldFileName"), "<none>");
    EXPECT_EQ(recording->opened.back(), QString("View_ConfirmProgressBarSaveLoad:Saving..."));
}

// Each file is created first, so a refusal comes from its name and not from a missing file.
// "old.KRF" shows that the extension is accepted in upper case too.
TEST_F(ProjectTest, OnlyProjectFilesAreLoaded) {
    struct Case {
        const char* name;
        kerr_t result;
        bool sent;
    };
    const Case cases[] = {{"x.txt", KERR_FAIL, false}, {"noext", KERR_FAIL, false}, {"old.KRF", 0, true}};
    // The expected total over all rows. It grows only for accepted files and ends at 1, so a
    // command sent for a refused file would also break the final count.
    size_t sent = 0;
    for (const Case& c : cases) {
        prompts.asked.clear();
        EXPECT_EQ(window->loadProjectFile(touch(c.name)), c.result) << c.name;
        if (c.sent) {
            ASSERT_TRUE(received(recorders->device, ++sent));
            EXPECT_TRUE(prompts.asked.empty());
        } else {
            ASSERT_EQ(prompts.asked.size(), 1u);
            EXPECT_EQ(prompts.asked[0].text, QString("Unsupported File!"));
        }
    }
    // The condition is never true, so this pumps for the full 200 ms and gives a stray command
    // time to arrive before the count is checked.
    rig::pumpUntil([] { return false; }, 200);
    EXPECT_EQ(recorders->device.messageCount(), sent);
}

// Each row goes through the same steps: ask, answer "Save", see the save command, check that the
// action is still waiting, report the save finished, then check that the action ran once.
TEST_F(ProjectTest, TheSaveQuestionAndWhatRunsAfterTheSave) {
    struct Case {
        const char* name;
        std::function<void()> ask;
        const char* text;
        // After the save: the command sent to "DeviceControl" ("" none) and
        // whether "Dante" hears of it.
        const char* then;
        bool dante;
        bool closes;
    };
    const Case cases[] = {
        {"all", [this] { window->onMenuInitAllMemory(); }, "Save to a File before Initializing All Memories ?",
         "Initialize:All", true, false},
        {"current", [this] { window->onMenuInitCurrentMemory(); },
         "Save to a File before Initializing Current Memories ?", "Initialize:Current", false, false},
        {"exit", [this] { (void)window->close(); }, "Save to a File before Exiting RV8 Editor ?", "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window->show();
        // The recorders are not cleared between rows, so each row measures from the counts it
        // starts with: sent + 1 is its save, sent + 2 the command that follows.
        const size_t sent = recorders->device.messageCount();
        const size_t toDante = recorders->dante.messageCount();
        prompts.asked.clear();
        prompts.answers = {"Save"};
        const QString path = dir.filePath(QString::fromLatin1(c.name) + ".rv8f");
        prompts.files = {path};
        c.ask();
        ASSERT_EQ(prompts.asked.size(), 1u);
        const editortest::Asked& a = prompts.asked[0];
        EXPECT_EQ(a.text, QString(c.text));
        EXPECT_EQ(a.buttons, QStringList({"Don't Save", "Cancel", "Save"}));
        EXPECT_EQ(a.defaultButton, QString("Save"));
        EXPECT_EQ(a.escapeButton, QString("Cancel"));
        ASSERT_TRUE(received(recorders->device, sent + 1));
        EXPECT_EQ(text(recorders->device.messages().back(), "CommandName"), "SaveProject");
        EXPECT_TRUE(window->isVisible()) << "nothing runs before the save has finished";
        finish(1, QFileInfo(path).absoluteFilePath(), 0);
        EXPECT_EQ(window->isVisible(), !c.closes);
        // Exiting after the save must not bring the question up a second time, so the one from
        // before the save remains the only one.
        EXPECT_EQ(prompts.asked.size(), 1u) << "asked again";
        if (c.then[0] != '\0') {
            ASSERT_TRUE(received(recorders->device, sent + 2));
            const TMS::AbstractMessage m = recorders->device.messages().back();
            EXPECT_EQ(text(m, "CommandName") + ":" + text(m, "Target"), c.then);
        }
        // The wait is needed even for the row that expects a message to "Dante", since it would
        // also reveal a second one. The other two rows must leave the count as it was.
        rig::pumpUntil([] { return false; }, 200);
        EXPECT_EQ(recorders->dante.messageCount(), toDante + (c.dante ? 1 : 0));
    }
}

TEST_F(ProjectTest, AFailedOrCancelledSaveRunsNothingAfterwards) {
    // The dialog cancelled: "Save" counts as "Cancel".
    prompts.answers = {"Save"};
    // No file has been set for the dialog, so it returns none. The close is refused and no command
    // goes out, which is why the first save below is message 1.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    // The save fails: the window stays, and a later good save closes nothing.
    const QString path = dir.filePath("s.rv8f");
    prompts.answers = {"Save"};
    prompts.files = {path};
    EXPECT_FALSE(window->close());
    ASSERT_TRUE(received(recorders->device, 1));
    // The failure must also drop the pending close. Otherwise the successful save further down
    // would close the window.
    finish(1, path, 0x80000000u);
    EXPECT_TRUE(window->isVisible());
    // A save that stops short (aborted) reports no code of its own: no
    // success either, so the window stays.
    prompts.answers = {"Save"};
    prompts.files = {path};
    EXPECT_FALSE(window->close());
    ASSERT_TRUE(received(recorders->device, 2));
    (void)gui->notifySaveLoadStatus(1, 5, 12, path.toUtf8().constData(), "Aborted.", true, 0);
    // This report bypasses finish(), which always passes 1, 1 and an empty text, so the posted
    // events have to be pumped here as well.
    rig::pumpPosted();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QString("Untitled - RV8 - RV8 Editor"));
    prompts.files = {path};
    window->onMenuFileSaveAs();
    ASSERT_TRUE(received(recorders->device, 3));
    finish(1, path, 0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QString("Untitled - RV8 - RV8 Editor")) << "nothing was written";
    // "Cancel" and a closed box keep the window too.
    for (const char* answer : {"Cancel", ""}) {
        prompts.answers = {answer};
        EXPECT_FALSE(window->close()) << answer;
    }
    rig::pumpUntil([] { return false; }, 200);
    // Two saves asked for by close() and one by "Save As" make three. The cancelled dialog,
    // "Cancel" and the closed box add nothing.
    EXPECT_EQ(recorders->device.messageCount(), 3u);
    EXPECT_TRUE(commandsOf(recorders->sync).empty());
    prompts.answers = {"Don't Save"};
    // Without a save to wait for, close() succeeds at once, and only now is "Disconnect" sent to
    // "Sync".
    EXPECT_TRUE(window->close());
    ASSERT_TRUE(received(recorders->sync, 1));
    EXPECT_EQ(commandsOf(recorders->sync), std::vector<std::string>{"Disconnect"});
}

TEST_F(ProjectTest, ConnectedALoadAsksFirst) {
    (void)window->connectStatusChanged(true);
    const QString path = touch("a.rv8f");
    // One answer for each of the two load calls below, used in order: the first is declined, the
    // second goes ahead.
    prompts.answers = {"Cancel", "Yes"};
    // Declining is not an error: the call returns 0 just as for an accepted load, so only the
    // message count tells the two apart.
    EXPECT_EQ(window->loadProjectFile(path), 0);
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, QString("Editor will be disconnected from the console during loading.\nContinue?"));
    QStringList buttons = prompts.asked[0].buttons;
    // Sorted before comparing, so this case does not fix the order of the buttons, unlike the save
    // question.
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({"Cancel", "Yes"}));
    EXPECT_EQ(prompts.asked[0].defaultButton, QString());
    rig::pumpUntil([] { return false; }, 200);
    EXPECT_EQ(recorders->device.messageCount(), 0u);
    EXPECT_EQ(window->loadProjectFile(path), 0);
    ASSERT_TRUE(received(recorders->device, 1));
}

TEST_F(ProjectTest, AFileOpenWhileTheSurfaceIsHeldRunsOnceItIsFree) {
    const QString path = touch("open.rv8f");
    // While the surface is held, the event is kept: no question appears and nothing is sent.
    ASSERT_EQ(gui->setOrvaneEnable(false, false), 0);
    window->onFileOpenEvent(path);
    rig::pumpPosted();
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_EQ(recorders->device.messageCount(), 0u);
    // Set before the surface is released, because the release itself lets the waiting event run
    // and ask its question.
    prompts.answers = {"Don't Save"};
    ASSERT_EQ(gui->setOrvaneEnable(true, false), 0);
    rig::pumpPosted();
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, QString("Save to a File before Loading RV8F File ?"));
    ASSERT_TRUE(received(recorders->device, 1));
    EXPECT_EQ(text(recorders->device.messages()[0], "FileName"), "open.rv8f");
    EXPECT_EQ(window->fileOpenPath(), path);
    // Once only.
    ASSERT_EQ(gui->setOrvaneEnable(true, false), 0);
    // A second release must not replay the event, so the total stays at 1 after the wait.
    rig::pumpUntil([] { return false; }, 200);
    EXPECT_EQ(recorders->device.messageCount(), 1u);

    // Saving first: the event's file loads after the save.
    prompts.asked.clear();
    prompts.answers = {"Save"};
    const QString saved = dir.filePath("first.rv8f");
    prompts.files = {saved};
    window->onFileOpenEvent(path);
    // The surface is free now, so the question comes without a release. Message 2 is the save, and
    // message 3, the load, may follow only after finish() reports that save.
    ASSERT_TRUE(received(recorders->device, 2));
    EXPECT_EQ(text(recorders->device.messages()[1], "CommandName"), "SaveProject");
    finish(1, saved, 0);
    ASSERT_TRUE(received(recorders->device, 3));
    EXPECT_EQ(text(recorders->device.messages()[2], "CommandName"), "LoadProject");
}

const char kName[] = "/Mixing/InputChannel:0/Label:0/Name:0";
const char kDirection[] = "/StaticSetup/Editor:0/Synchronize:0/Direction:0";

// Here the real "DeviceControl" does the work and files are really written below m_Dir. Each case
// calls start() first, and waitFinished() wraps the actions whose result it needs.
class RunningProjectTest : public editortest::RunningWindowTest {
protected:
    std::string name() {
        const KVariant v = gui->getModelValue(kName);
        // A null text is turned into an empty one, since building a std::string from a null
        // pointer is undefined.
        return v.toString() != nullptr ? v.toString() : "";
    }
    // Waits for the next finish report; its result.
    unsigned int waitFinished(const std::function<void()>& run) {
        // Starts as a value that is not 0, so a timeout cannot pass for success.
        unsigned int result = 0xFFFFFFFFu;
        bool done = false;
        // Connected before run() is called, so a report that arrives during the action is not
        // missed.
        QMetaObject::Connection c = QObject::connect(gui.get(), &ORVANE::OrvaneClientGUI::notifySaveLoadFinished,
                                                     [&](uint32_t, QString, uint32_t r) {
                                                         result = r;
                                                         done = true;
                                                     });
        run();
        EXPECT_TRUE(rig::pumpUntil([&] { return done; }, 60000));
        // The handler holds references to locals of this function, so it must be gone before the
        // return; a later report would write to dead stack memory.
        QObject::disconnect(c);
        rig::pumpPosted();
        return result;
    }
};

TEST_F(RunningProjectTest, ASavedProjectLoadsBack) {
    start();
    const QString path = QString::fromStdString(m_Dir / "projects/a.rv8f");
    // The length counts the terminating zero: 5 for "Kick", 6 for "Snare".
    ASSERT_FALSE(KLIB_FAILED(gui->setModelValue(kName, KVariant("Kick", 5))));
    // Two results are checked: the inner 0 says the save was accepted, the outer 0 that it
    // finished successfully.
    EXPECT_EQ(waitFinished([&] { EXPECT_EQ(window->saveProjectFile(path, QString()), 0); }), 0u);
    ASSERT_TRUE(QFileInfo(path).isFile());
    EXPECT_EQ(window->windowTitle(), QString("a - RV8 - RV8 Editor"));
    ASSERT_FALSE(KLIB_FAILED(gui->setModelValue(kName, KVariant("Snare", 6))));
    // Both values are changed after the save, so finding "Kick" and direction 1 below can only
    // come from the load.
    ASSERT_FALSE(KLIB_FAILED(gui->setModelValue(kDirection, KVariant(0))));
    EXPECT_EQ(waitFinished([&] { EXPECT_EQ(window->loadProjectFile(path), 0); }), 0u);
    // The console model hears of the loaded values with the next dispatch.
    EXPECT_TRUE(rig::pumpUntil([&] { return name() == "Kick"; }, 20000)) << name();
    EXPECT_EQ(gui->getModelValue(kDirection).toUInt32(), 1u);
    EXPECT_EQ(window->windowTitle(), QString("a - RV8 - RV8 Editor"));
    // The load ended the link first.
    bool disconnected = false;
    for (const std::string& c : syncCommands()) disconnected = disconnected || c == "Disconnect";
    EXPECT_TRUE(disconnected);
}

// Save As to a name typed without its extension, then Ctrl+S: the second
// save writes the same file without asking, and the title names it. In one
// process with the case before, it saves the data folders of its own case.
TEST_F(RunningProjectTest, SaveAsThenCtrlSWritesTheNamedFileWithoutAsking) {
    start();
    window->show();
    QApplication::setActiveWindow(window);
    // The Ctrl+S shortcut needs an active window, so the case goes on only once activation has
    // taken effect.
    ASSERT_TRUE(rig::pumpUntil([&] { return QApplication::activeWindow() == window; }, 5000));
    const QString written = QString::fromStdString(m_Dir / "projects/show.rv8f");
    prompts.files = {QString::fromStdString(m_Dir / "projects/show")};
    EXPECT_EQ(waitFinished([&] { window->onMenuFileSaveAs(); }), 0u);
    ASSERT_TRUE(QFileInfo(written).isFile());
    EXPECT_EQ(prompts.fileDialogs.size(), 1);
    EXPECT_EQ(window->windowTitle(), QString("show - RV8 - RV8 Editor"));

    ASSERT_FALSE(KLIB_FAILED(gui->setModelValue(kName, KVariant("Snare", 6))));
    EXPECT_EQ(waitFinished([&] { QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier); }), 0u);
    EXPECT_EQ(prompts.fileDialogs.size(), 1) << "no dialog the second time";
    EXPECT_EQ(window->windowTitle(), QString("show - RV8 - RV8 Editor"));
    // The second save wrote the file again: what it held then loads back.
    ASSERT_FALSE(KLIB_FAILED(gui->setModelValue(kName, KVariant("Kick", 5))));
    // The model holds "Kick" just before this load, so "Snare" afterwards proves that Ctrl+S
    // rewrote the file.
    EXPECT_EQ(waitFinished([&] { EXPECT_EQ(window->loadProjectFile(written), 0); }), 0u);
    EXPECT_TRUE(rig::pumpUntil([&] { return name() == "Snare"; }, 20000)) << name();

    // Save in the question before exiting opens in the project's folder,
    // and the window closes once that save has finished.
    prompts.answers = {"Save"};
    prompts.files = {written};
    bool finished = false;
    QMetaObject::Connection c = QObject::connect(gui.get(), &ORVANE::OrvaneClientGUI::notifySaveLoadFinished,
                                                 [&](uint32_t, QString, uint32_t) { finished = true; });
    EXPECT_FALSE(window->close()) << "not before the save";
    EXPECT_EQ(prompts.fileDialogStarts.last(), written);
    // Both conditions are needed: the report alone does not show that the window closed, and a
    // hidden window alone does not show that the save finished.
    EXPECT_TRUE(rig::pumpUntil([&] { return finished && !window->isVisible(); }, 60000));
    QObject::disconnect(c);
}

}  // namespace
