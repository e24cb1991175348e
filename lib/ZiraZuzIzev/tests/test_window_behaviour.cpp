// The recorder/player window in use: a change recorded and played back, the
// time-format shortcuts, Record and Play clicked during their own runs,
// "AddContents", the lists during a run, "&Quit", the mode controls and the
// file-error box.
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTimer>

#include "window_rig.h"

namespace {

using windowtest::WindowRig;

// These tests work on the real window: they click its buttons and press its keys, then read the
// result from the models, the views and the files. Changes are delivered through the event loop,
// so checks on new rows, focus or the end of a run wait for the condition instead of testing it at
// once.
class WindowBehaviourTest : public WindowRig {};

TEST_F(WindowBehaviourTest, ARecordedChangeIsListedAndPlayedBack) {
    build();
    click(button("buttonRecord"));
    ASSERT_TRUE(recorder()->getIsRecording());
    // Level 2 is written before level 1, so the rows show that events are listed in the order of
    // the changes and not by address.
    writeLevel(2, -250);
    writeLevel(1, 40);
    QTableView* list = eventView();
    // A change becomes a row only once the event loop has run, hence the wait with a limit of five
    // seconds.
    ASSERT_TRUE(rig::pumpUntil([&] { return list->model()->rowCount() == 2; }, 5000));
    EXPECT_EQ(cell(list, 1, 2), QStringLiteral("/Test/DCA:1/Fader:0/Level:0"));
    EXPECT_EQ(cell(list, 1, 3), QStringLiteral("40"));
    EXPECT_EQ(cell(list, 0, 2), QStringLiteral("/Test/DCA:2/Fader:0/Level:0"));
    grab(*window, "recorder_window_recording");
    click(button("buttonStop"));
    EXPECT_FALSE(recorder()->getIsRecording());

    // The store moves on; the recording puts its values back.
    writeLevel(2, 0);
    writeLevel(1, 0);
    click(child("radioButtonSequence"));
    ASSERT_EQ(recorder()->getPlayMode(), UI::PLAY_MODE_SEQUENCE);
    click(button("buttonPlay"));
    ASSERT_TRUE(waitStopped());
    EXPECT_EQ(level(2), -250);
    EXPECT_EQ(level(1), 40);
    EXPECT_FALSE(button("buttonPlay")->isChecked());
}

TEST_F(WindowBehaviourTest, TheTimeFormatShortcutsChooseTheFormatAndFocusTheEvents) {
    build();
    addTwoLevels("a");
    // The two events lie 1000 ms apart, shown as "1000" after the previous event and as
    // "0:00:01.000" from the beginning. The date format depends on the local time zone and has no
    // fixed text; it is last so that it is still in force for the check after the loop.
    const struct {
        Qt::Key key;
        UI::TimeFormat format;
        const char* checked;
        const char* secondTime;
    } cases[] = {
        {Qt::Key_3, UI::TIME_FORMAT_PRE_EVENT, "actionTimeFormatPreEvent", "1000"},
        {Qt::Key_2, UI::TIME_FORMAT_BEGINNING, "actionTimeFormatBeginning", "0:00:01.000"},
        {Qt::Key_1, UI::TIME_FORMAT_DATE_TIME, "actionTimeFormatDateTime", nullptr},
    };
    for (const auto& c : cases) {
        // The focus is put elsewhere before each key, so that finding it on the event list proves
        // that the shortcut moved it.
        child("buttonStop")->setFocus();
        QTest::keyClick(window.get(), c.key, Qt::ControlModifier | Qt::AltModifier);
        EXPECT_EQ(recorder()->getTimeFormatType(), c.format) << c.checked;
        EXPECT_TRUE(action(c.checked)->isChecked()) << c.checked;
        EXPECT_TRUE(rig::pumpUntil([&] { return eventView()->hasFocus(); }, 5000)) << c.checked;
        if (c.secondTime) EXPECT_EQ(cell(eventView(), 1, 1), QLatin1String(c.secondTime)) << c.checked;
    }
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(recordertest::TestClock::kStart + 1000);
    EXPECT_EQ(cell(eventView(), 1, 1), t.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss.zzz")));
}

TEST_F(WindowBehaviourTest, RecordAndPlayStayOnWhileTheirRunsGoOn) {
    build();
    click(button("buttonRecord"));
    ASSERT_TRUE(recorder()->getIsRecording());
    // The count already includes the running recording. If the second click started another one,
    // the list would grow.
    const int listed = contents()->getNumContents();
    click(button("buttonRecord"));
    EXPECT_TRUE(recorder()->getIsRecording()) << "a click during the recording changes nothing";
    EXPECT_TRUE(button("buttonRecord")->isChecked());
    EXPECT_EQ(contents()->getNumContents(), listed);
    click(button("buttonStop"));
    EXPECT_FALSE(button("buttonRecord")->isChecked());

    addTwoLevels("a");
    // With the clock held, the run waits after its first event, which leaves time to click Play
    // while it is still going on.
    clock.held = true;
    click(button("buttonPlay"));
    ASSERT_TRUE(rig::pumpUntil([this] { return level(0) == 11; }, 10000));
    ASSERT_TRUE(button("buttonPlay")->isChecked());
    // Asks the run to stop; the button stays on until the run has ended.
    click(button("buttonPlay"));
    // The stop is only requested by the click, so directly after it the run is still reported as
    // playing. The button has to agree with that state, not with the click.
    EXPECT_TRUE(recorder()->getIsPlaying());
    EXPECT_TRUE(button("buttonPlay")->isChecked());
    ASSERT_TRUE(waitStopped());
    // The end of the run reaches the button through a posted event, which must be delivered before
    // the button is checked.
    rig::pumpPosted();
    EXPECT_FALSE(button("buttonPlay")->isChecked());
    EXPECT_EQ(level(0), 11) << "the run ended before its second event";
}

TEST_F(WindowBehaviourTest, AddContentsListsContentsFilesOnly) {
    build();
    // Three files with equal text that differ only in their suffix, so the suffix alone decides.
    // The first two need a file system that tells upper case from lower case.
    writeFile(path("take.cnt"), "take.rv8s\ntake.csv\n");
    writeFile(path("take.CNT"), "take.rv8s\ntake.csv\n");
    writeFile(path("take.txt"), "take.rv8s\ntake.csv\n");
    // The empty answer stands for a cancelled dialog. The last case adds a file that is already
    // listed, so the count stays at 1.
    const struct {
        const char* answer;
        int listed;
    } cases[] = {{"", 0}, {"take.CNT", 0}, {"take.txt", 0}, {"take.cnt", 1}, {"take.cnt", 1}};
    for (const auto& c : cases) {
        dialogs.fileAnswer = c.answer[0] ? path(QLatin1String(c.answer)) : QString();
        action("actionAddContents")->trigger();
        EXPECT_EQ(contents()->getNumContents(), c.listed) << c.answer;
    }
    // Files with another suffix are ignored without a message box.
    EXPECT_TRUE(dialogs.boxes.empty());
    ASSERT_EQ(dialogs.files.size(), 5u);
    EXPECT_EQ(dialogs.files[0].parent, window.get());
    EXPECT_EQ(dialogs.files[0].caption, QStringLiteral("Add Contents"));
    EXPECT_EQ(dialogs.files[0].folder, recorder()->getOutputDirectory().path());
    EXPECT_EQ(dialogs.files[0].filter, QStringLiteral("Contents file (*.cnt)"));
    EXPECT_EQ(cell(contentsView(), 0, 1), QStringLiteral("take"));
    EXPECT_TRUE(events()->getIsValidMMSEventListFileInfo());
}

TEST_F(WindowBehaviourTest, DuringARunTheListsIgnoreTheMouseButNotTheKeys) {
    build();
    addTwoLevels("a");
    addTwoLevels("b");
    // The window is the event filter of the lists. Calling eventFilter() directly shows its
    // decision: true means that the event is kept from the list.
    QObject* filter = window.get();
    // A table view gets its mouse events through its viewport, so those are the widgets to be
    // filtered.
    QWidget* viewports[] = {contentsView()->viewport(), eventView()->viewport()};
    const QEvent::Type mouse[] = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                  QEvent::MouseMove};
    auto swallowed = [&](QWidget* target, QEvent::Type type) {
        if (type == QEvent::KeyPress) {
            QKeyEvent key(type, Qt::Key_Down, Qt::NoModifier);
            return filter->eventFilter(target, &key);
        }
        QMouseEvent e(type, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        return filter->eventFilter(target, &e);
    };
    // The same events must pass while nothing runs; otherwise the checks during the run would
    // prove nothing.
    for (QWidget* v : viewports)
        for (QEvent::Type t : mouse) EXPECT_FALSE(swallowed(v, t)) << "stopped: " << t;

    click(button("buttonRecord"));
    ASSERT_TRUE(recorder()->getIsRecording());
    for (QWidget* v : viewports) {
        for (QEvent::Type t : mouse) EXPECT_TRUE(swallowed(v, t)) << "recording: " << t;
        EXPECT_FALSE(swallowed(v, QEvent::KeyPress));
    }
    // Stop has to stay clickable during a run, or the mouse could not end it.
    EXPECT_FALSE(swallowed(child("buttonStop"), QEvent::MouseButtonPress)) << "only the lists' viewports";
    // A real click on another entry selects nothing.
    const int recording = contents()->getNumContents() - 1;
    QTest::mouseClick(contentsView()->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(contentsView(), 0));
    QTest::mouseDClick(contentsView()->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(contentsView(), 0));
    EXPECT_EQ(contentsView()->currentIndex().row(), recording);
    EXPECT_TRUE(recorder()->getIsRecording());

    // The keyboard moves the selection, which ends the run and loads the entry.
    contentsView()->setFocus();
    // Up goes from row 2 to row 1, which is "b". Changing the selection stops the recording before
    // the other event list is loaded.
    QTest::keyClick(contentsView(), Qt::Key_Up);
    EXPECT_FALSE(recorder()->getIsRecording());
    EXPECT_EQ(contentsView()->currentIndex().row(), recording - 1);
    EXPECT_EQ(events()->getMMSEventListFileInfo().fileName(), QStringLiteral("b.csv"));

    // The same while playing.
    clock.held = true;
    click(button("buttonPlay"));
    ASSERT_TRUE(recorder()->getIsPlaying());
    for (QWidget* v : viewports)
        for (QEvent::Type t : mouse) EXPECT_TRUE(swallowed(v, t)) << "playing: " << t;
    QTest::keyClick(contentsView(), Qt::Key_Up);
    // Playback does not end within the key press, so the loaded file is checked only after the run
    // has stopped. The selection went from row 1 to row 0, hence "a.csv".
    ASSERT_TRUE(waitStopped());
    EXPECT_EQ(events()->getMMSEventListFileInfo().fileName(), QStringLiteral("a.csv"));
}

TEST_F(WindowBehaviourTest, QuitHidesTheWindowAndTheRecordingGoesOn) {
    build();
    click(button("buttonRecord"));
    ASSERT_TRUE(recorder()->getIsRecording());
    QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(recorder()->getIsRecording());
    // A change made while the window is hidden must still arrive as a row, which shows that hiding
    // did not just leave the flag set.
    writeLevel(3, 17);
    EXPECT_TRUE(rig::pumpUntil([this] { return eventView()->model()->rowCount() == 1; }, 5000));

    // The close box hides it too.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), 5000));
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(recorder()->getIsRecording());

    // A developer window never keeps the program alive: once the main
    // window closes, the application's last window has closed although this
    // one was still shown, and it goes with the application.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), 5000));
    QWidget main;
    // Marks this widget as one whose closing counts for the end of the application.
    main.setAttribute(Qt::WA_QuitOnClose, true);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main, 5000));
    // The application says so only while its loop runs.
    QSignalSpy last(qApp, &QGuiApplication::lastWindowClosed);
    // A timer of zero runs once the loop has started, so the main window closes inside exec(),
    // where the signal can be emitted.
    QTimer::singleShot(0, &main, [&main] { (void)main.close(); });
    QTimer bound;  // ends the loop if closing the main window does not
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, qApp, &QCoreApplication::quit);
    bound.start(5000);
    (void)qApp->exec();
    // If the five-second limit had ended the loop instead, the count would be 0 and the test would
    // fail without hanging.
    EXPECT_EQ(last.count(), 1);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(WindowBehaviourTest, ARecordingRunningWhenTheWindowGoesIsWritten) {
    build(false);
    click(button("buttonRecord"));
    ASSERT_TRUE(recorder()->getIsRecording());
    writeLevel(1, 33);
    // The path has to be kept now, because the models are not to be asked once the window is gone.
    const QString csv = events()->getMMSEventListFileInfo().absoluteFilePath();
    // The list is still empty on disk during the recording, so the line found at the end was
    // written while the window was being destroyed.
    EXPECT_EQ(readFile(csv), "");
    // As when the last window of the program closes.
    window.reset();
    EXPECT_NE(readFile(csv).find(",/Test/DCA:1/Fader:0/Level:0,0,33\n"), std::string::npos) << readFile(csv);
}

TEST_F(WindowBehaviourTest, TheModeControlsReachTheModels) {
    build();
    const struct {
        const char* radio;
        UI::PlayMode mode;
        const char* setting;
    } modes[] = {{"radioButtonStep", UI::PLAY_MODE_STEP, "Mode = Step"},
                 {"radioButtonSequence", UI::PLAY_MODE_SEQUENCE, "Mode = Sequence"},
                 {"radioButtonTime", UI::PLAY_MODE_TIME, "Mode = Time"}};
    for (const auto& m : modes) {
        click(child(m.radio));
        EXPECT_EQ(recorder()->getPlayMode(), m.mode) << m.radio;
        EXPECT_TRUE(child<QAbstractButton>(m.radio)->isChecked());
        // The setting is looked for while the window is still open, so it must be saved with the
        // click and not only at exit.
        EXPECT_NE(readFile(path("ZiraZuzIzev.ini")).find(m.setting), std::string::npos)
            << m.radio;
    }
    click(child("checkBoxStopAtMark"));
    EXPECT_TRUE(recorder()->getIsOnStopAtMark());
    click(child("checkBoxStopAtMark"));
    EXPECT_FALSE(recorder()->getIsOnStopAtMark());

    // Repeat, and the mark moved between error-log rows.
    const qint64 t = recordertest::TestClock::kStart;
    // Rows 1 and 3 are error-log rows between the level changes on rows 0, 2 and 4. From row 0 the
    // mark goes down to 1 and to 3, then up to 1, skipping the level rows.
    addRecording(QStringLiteral("m"), recordertest::line(t, "/Test/DCA:0/Fader:0/Level:0", 0, "1") +
                                          recordertest::line(t + 1, "/ZiraZuzIzev/Error:0", 0, "0") +
                                          recordertest::line(t + 2, "/Test/DCA:0/Fader:0/Level:0", 0, "2") +
                                          recordertest::line(t + 3, "/ZiraZuzIzev/Error:0", 0, "0") +
                                          recordertest::line(t + 4, "/Test/DCA:0/Fader:0/Level:0", 0, "3"));
    click(button("buttonRepeat"));
    EXPECT_TRUE(recorder()->getIsOnRepeat());
    click(button("buttonRepeat"));
    EXPECT_FALSE(recorder()->getIsOnRepeat());
    auto mark = [this] {
        const QModelIndexList rows = eventView()->selectionModel()->selectedRows();
        // -1 stands for no selected row, which cannot be confused with row 0.
        return rows.isEmpty() ? -1 : rows.first().row();
    };
    ASSERT_EQ(mark(), 0);
    click(child("pushButtonMarkDown"));
    EXPECT_EQ(mark(), 1);
    click(child("pushButtonMarkDown"));
    EXPECT_EQ(mark(), 3);
    click(child("pushButtonMarkUp"));
    EXPECT_EQ(mark(), 1);
}

TEST_F(WindowBehaviourTest, AFileErrorShowsItsBoxAndRecordStaysOff) {
    // The name belongs to the whole process and serves as the title of the error box, so it is
    // kept here and put back at the end.
    const QString application = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(QStringLiteral("RV8 Editor"));
    build();
    // The output folder below a regular file cannot be made, even by root.
    writeFile(path("plain"), "x");
    ASSERT_EQ(recorder()->setOutputDirectory(QDir(path("plain/out"))), 0);
    click(button("buttonRecord"));
    EXPECT_FALSE(recorder()->getIsRecording());
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].title, QStringLiteral("RV8 Editor"));
    const QString text = dialogs.boxes[0].text;
    // The text is HTML: the file's path stands between the opening sentence and the advice, and
    // the angle brackets around Output Folder are escaped so that they are not read as a tag.
    EXPECT_TRUE(text.startsWith(QStringLiteral("<p align='left'>A file error has occurred. <br>") + path("plain/out/")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(".cnt.<br>Please check &lt;Output Folder&gt;.<br></p>")))
        << text.toStdString();
    // What the user reads.
    QTextDocument shown;
    // Rendering the text turns each break into a new line and the escapes back into angle
    // brackets.
    shown.setHtml(text);
    EXPECT_TRUE(shown.toPlainText().endsWith(QStringLiteral(".cnt.\nPlease check <Output Folder>.\n")))
        << shown.toPlainText().toStdString();
    EXPECT_TRUE(button("buttonRecord")->isEnabled());
    // The click alone would leave a checkable button on. After a failed start it must be off
    // again, and enabled for another try.
    EXPECT_FALSE(button("buttonRecord")->isChecked());
    EXPECT_EQ(contents()->getNumContents(), 0);

    // An event list that cannot be written when the recording stops.
    ASSERT_EQ(recorder()->setOutputDirectory(QDir(folder())), 0);
    click(button("buttonRecord"));
    ASSERT_TRUE(recorder()->getIsRecording());
    writeLevel(0, 5);
    const QString csv = events()->getMMSEventListFileInfo().absoluteFilePath();
    ASSERT_TRUE(QFile::remove(csv));
    // Puts a folder with something in it at the event list's path, so that the file can neither be
    // opened nor replace an empty folder.
    ASSERT_TRUE(QDir().mkpath(csv + "/blocked"));
    click(button("buttonStop"));
    ASSERT_EQ(dialogs.boxes.size(), 2u);
    EXPECT_EQ(dialogs.boxes[1].text, QStringLiteral("<p align='left'>A file error has occurred. <br>") +
                                         csv.toHtmlEscaped() +
                                         QStringLiteral(".<br>Please check &lt;Output Folder&gt;.<br></p>"));
    // The recording has ended although its list could not be written, so the button goes off and
    // another recording can be started.
    EXPECT_FALSE(button("buttonRecord")->isChecked());
    EXPECT_TRUE(button("buttonRecord")->isEnabled());
    QCoreApplication::setApplicationName(application);
}

}  // namespace
