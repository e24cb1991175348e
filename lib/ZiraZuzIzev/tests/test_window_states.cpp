// The recorder/player window's controls as the run state leaves them
// (stopped without and with a loaded recording, recording, playing), the
// order and values of updateUI's signals, and the recording status.
#include <QLabel>

#include "window_rig.h"

namespace {

using windowtest::WindowRig;

// Follows the window's controls, signals and status labels while the recorder is driven through
// its buttons, actions and models. The first test walks one window through a chain of run states
// and compares a row of controls after each step. The second sets up a known state, then records
// what a single updateUI call emits. The third feeds events and timer steps in by hand, so that
// the elapsed time and size shown can be worked out beforehand. All of them depend on the order of
// their steps, since each step starts from what the one before left behind.
class WindowStateTest : public WindowRig {
protected:
    // "E" enabled, "D" disabled, "E+" enabled and on, "D+" disabled and on.
    std::string stateOf(const char* name) const {
        // Looks for an action of that name first and for a button second. An unknown name yields
        // "missing" instead of a crash, which then shows up in the compared row.
        bool enabled = false, on = false;
        if (QAction* a = window->findChild<QAction*>(QLatin1String(name))) {
            enabled = a->isEnabled();
            on = a->isChecked();
        } else if (QAbstractButton* b = window->findChild<QAbstractButton*>(QLatin1String(name))) {
            enabled = b->isEnabled();
            on = b->isChecked();
        } else {
            return "missing";
        }
        // An enabled, checked control gives "E+" and a disabled, unchecked one "D". A control that
        // is not checkable never gets the plus, because isChecked is false for it.
        return std::string(enabled ? "E" : "D") + (on ? "+" : "");
    }
};

TEST_F(WindowStateTest, TheControlsFollowTheRunState) {
    build();
    const char* controls[] = {"actionSetting", "actionAddContents", "pushButtonMarkUp", "pushButtonMarkDown",
                              "actionRemoveContents", "actionClearContentsList", "buttonRecord", "buttonPlay",
                              "buttonStop", "buttonPrevious", "buttonNext", "buttonRepeat"};
    // The rows build on one another and cannot be reordered or run alone. Removing the selected
    // file of three, for instance, leaves two in the list with none loaded, which is why clearing
    // is enabled there while removing is not.
    const struct {
        const char* state;
        std::function<void()> enter;
        // Read each row against the controls array. After the recording, the entry at index 10,
        // buttonNext, is "D" while buttonPrevious is "E": the new recording is selected at the end
        // of the list.
        std::vector<std::string> expected;  // in the order of controls
    } rows[] = {
        {"stopped, no file, empty list", [] {}, {"E", "E", "E", "E", "D", "D", "E", "D", "D", "D", "D", "D"}},
        {"stopped, file, middle of three",
         [this] {
             addTwoLevels("a");
             addTwoLevels("b");
             addTwoLevels("c");
             // Row 1 of three has a neighbour on both sides, so the previous and next buttons are
             // both enabled.
             contentsView()->selectRow(1);
         },
         {"E", "E", "E", "E", "E", "E", "E", "E", "E", "E", "E", "E"}},
        {"stopped, file, first of three", [this] { click(button("buttonPrevious")); },
         {"E", "E", "E", "E", "E", "E", "E", "E", "E", "D", "E", "E"}},
        {"stopped, no file, list not empty", [this] { action("actionRemoveContents")->trigger(); },
         {"E", "E", "E", "E", "D", "E", "E", "D", "D", "D", "D", "D"}},
        {"recording", [this] { click(button("buttonRecord")); },
         {"D", "D", "D", "D", "D", "D", "E+", "D", "E", "D", "D", "D"}},
        {"stopped after the recording", [this] { click(button("buttonStop")); },
         {"E", "E", "E", "E", "E", "E", "E", "E", "E", "E", "D", "E"}},
        {"playing",
         [this] {
             // Time pacing on a held clock: the run waits before its second event.
             click(child("radioButtonTime"));
             contentsView()->selectRow(0);
             // The clock has to be held before play is clicked; otherwise the run could pass its
             // second event and end before the controls are read.
             clock.held = true;
             click(button("buttonPlay"));
             // Level 11 shows that the first event has been played. The second one, which sets 22,
             // is still waiting on the clock.
             ASSERT_TRUE(rig::pumpUntil([this] { return level(0) == 11; }, 10000));
         },
         {"D", "D", "D", "D", "D", "D", "D", "E+", "E", "D", "D", "E"}},
    };
    for (const auto& r : rows) {
        r.enter();
        rig::pumpPosted();
        std::vector<std::string> seen;
        // The states are collected first and compared as one vector, so a failure prints the whole
        // row and not just the first control that differs.
        for (const char* c : controls) seen.push_back(stateOf(c));
        EXPECT_EQ(seen, r.expected) << r.state;
        // Never disabled, whatever runs.
        for (const char* c : {"radioButtonStep", "radioButtonSequence", "radioButtonTime", "checkBoxStopAtMark",
                              "actionTimeFormatDateTime", "actionTimeFormatBeginning", "actionTimeFormatPreEvent",
                              "actionQuit", "actionAbout"})
            EXPECT_EQ(stateOf(c).substr(0, 1), "E") << r.state << ": " << c;
    }
    // The last row leaves its playback running, and the picture is taken in that state.
    EXPECT_TRUE(recorder()->getIsPlaying());
    grab(*window, "recorder_window_playing");
    // Releasing the clock lets the second event through. This must come before waitStopped,
    // because the run cannot end while it waits on a held clock.
    clock.held = false;
    ASSERT_TRUE(waitStopped());
    EXPECT_EQ(level(0), 22);
    // "E" without the plus: the end of the run has also switched the play button off.
    EXPECT_EQ(stateOf("buttonPlay"), "E");
}

TEST_F(WindowStateTest, UpdateUIEmitsItsSignalsInOrder) {
    build(false);
    addTwoLevels("a");
    addTwoLevels("b");
    contentsView()->selectRow(0);
    // These settings are made before the signals are connected, so whatever they emit is not
    // collected. The values differ from one another on purpose of the comparison: with row 0 of
    // two selected, previous must report 0 and next 1.
    ASSERT_EQ(recorder()->setTimeFormatType(UI::TIME_FORMAT_BEGINNING), 0);
    ASSERT_EQ(recorder()->setPlayMode(UI::PLAY_MODE_STEP), 0);
    ASSERT_EQ(recorder()->setIsOnStopAtMark(true), 0);
    ASSERT_EQ(recorder()->setIsOnRepeat(true), 0);

    using Signal = void (UI::ZiraZuzIzev::*)(bool);
    // The order of this table has no bearing on the result, since it only says what to connect.
    // The order of emission is given by the expected list below, which places changedIsRecording
    // after the two mark signals.
    const struct {
        const char* name;
        Signal signal;
    } table[] = {
        {"changedCanModifySetting", &UI::ZiraZuzIzev::changedCanModifySetting},
        {"changedIsTimeFormatDateTime", &UI::ZiraZuzIzev::changedIsTimeFormatDateTime},
        {"changedIsTimeFormatBeginning", &UI::ZiraZuzIzev::changedIsTimeFormatBeginning},
        {"changedIsTimeFormatPreEvent", &UI::ZiraZuzIzev::changedIsTimeFormatPreEvent},
        {"changedCanAddContents", &UI::ZiraZuzIzev::changedCanAddContents},
        {"changedCanRemoveContents", &UI::ZiraZuzIzev::changedCanRemoveContents},
        {"changedCanClearContentsList", &UI::ZiraZuzIzev::changedCanClearContentsList},
        {"changedCanRecord", &UI::ZiraZuzIzev::changedCanRecord},
        {"changedCanPlay", &UI::ZiraZuzIzev::changedCanPlay},
        {"changedCanStop", &UI::ZiraZuzIzev::changedCanStop},
        {"changedIsRecording", &UI::ZiraZuzIzev::changedIsRecording},
        {"changedIsPlaying", &UI::ZiraZuzIzev::changedIsPlaying},
        {"changedCanMoveSelectPrevious", &UI::ZiraZuzIzev::changedCanMoveSelectPrevious},
        {"changedCanMoveSelectNext", &UI::ZiraZuzIzev::changedCanMoveSelectNext},
        {"changedCanSwitchRepeat", &UI::ZiraZuzIzev::changedCanSwitchRepeat},
        {"changedIsOnRepeat", &UI::ZiraZuzIzev::changedIsOnRepeat},
        {"changedIsPlayModeStep", &UI::ZiraZuzIzev::changedIsPlayModeStep},
        {"changedIsPlayModeSequence", &UI::ZiraZuzIzev::changedIsPlayModeSequence},
        {"changedIsPlayModeTime", &UI::ZiraZuzIzev::changedIsPlayModeTime},
        {"changedIsOnStopAtMark", &UI::ZiraZuzIzev::changedIsOnStopAtMark},
        {"changedCanMoveMarkDown", &UI::ZiraZuzIzev::changedCanMoveMarkDown},
        {"changedCanMoveMarkUp", &UI::ZiraZuzIzev::changedCanMoveMarkUp},
    };
    QStringList seen;
    QObject listening;  // goes before seen, and its connections with it
    for (const auto& s : table) {
        const QString name = QLatin1String(s.name);
        // The name is captured by value because it ends with each loop pass, while seen outlives
        // the connections. Sender and receiver live in the same thread, so the lambdas run inside
        // updateUI and the list is complete when it returns.
        QObject::connect(window.get(), s.signal, &listening, [&seen, name](bool value) {
            seen << name + (value ? "=1" : "=0");
        });
    }
    window->updateUI();
    // Comparing the whole list checks order and values, and also that each of the connected
    // signals came exactly once.
    EXPECT_EQ(seen, QStringList({"changedCanModifySetting=1",      "changedIsTimeFormatDateTime=0",
                                 "changedIsTimeFormatBeginning=1", "changedIsTimeFormatPreEvent=0",
                                 "changedCanAddContents=1",        "changedCanRemoveContents=1",
                                 "changedCanClearContentsList=1",  "changedCanRecord=1",
                                 "changedCanPlay=1",               "changedCanStop=1",
                                 "changedCanMoveSelectPrevious=0", "changedCanMoveSelectNext=1",
                                 "changedCanSwitchRepeat=1",       "changedCanMoveMarkDown=1",
                                 "changedCanMoveMarkUp=1",         "changedIsRecording=0",
                                 "changedIsPlaying=0",             "changedIsOnRepeat=1",
                                 "changedIsPlayModeStep=1",        "changedIsPlayModeSequence=0",
                                 "changedIsPlayModeTime=0",        "changedIsOnStopAtMark=1"}));
}

TEST_F(WindowStateTest, TheRecordingStatusShowsTheElapsedTimeAndTheSize) {
    build(false);
    QLabel* time = child<QLabel>("labelRecordingTime");
    QLabel* size = child<QLabel>("labelRecordingSize");
    EXPECT_EQ(time->text(), QStringLiteral("--:--:--.---"));
    EXPECT_EQ(size->text(), QStringLiteral("       ---"));
    EXPECT_EQ(child<QLabel>("label_unit")->text(), QStringLiteral("Byte"));

    click(button("buttonRecord"));
    ASSERT_TRUE(recorder()->getIsRecording());
    EXPECT_EQ(time->text(), QStringLiteral("00:00:00.000"));
    // Padded to ten characters like the dashes before it: nine spaces and one digit.
    EXPECT_EQ(size->text(), QStringLiteral("         0"));
    // Two events of 615 characters (two more for each line end), and 1 min
    // 2.5 s of the recording timer's 100 ms steps.
    UI::MMSEvent event;
    event.time = QDateTime::currentMSecsSinceEpoch();
    event.address = QStringLiteral("/Test/Text:0");
    kerr_t status = 0;
    // The length passed counts the terminating zero, so 1 stands for an empty text. The line
    // length measured with it is what time, address and separators take up by themselves.
    event.value = KVariant("", 1);
    const int bare = UI::MMSEvent::csvLineLength(event, status);
    ASSERT_EQ(status, 0);
    // Filling up from the measured length keeps the line at 615 whatever the other fields need.
    // The assertion below confirms that each x adds exactly one character.
    const QByteArray text(615 - bare, 'x');
    event.value = KVariant(text.constData(), (unsigned int)text.size() + 1);
    ASSERT_EQ(UI::MMSEvent::csvLineLength(event, status), 615);
    ASSERT_EQ(events()->addMMSEvent(event), 0);
    ASSERT_EQ(events()->addMMSEvent(event), 0);
    // Calls the timer's slot directly instead of waiting: 625 steps of 100 ms are 62,500 ms, shown
    // as 00:01:02.500. The size follows from the two events above, 2 * (615 + 2) = 1234.
    for (int i = 0; i < 625; ++i) events()->timerTimeout();
    EXPECT_EQ(time->text(), QStringLiteral("00:01:02.500"));
    EXPECT_EQ(size->text(), QStringLiteral("      1234"));

    // Stopped, the figures of the recording stay until a contents file loads.
    click(button("buttonStop"));
    EXPECT_FALSE(recorder()->getIsRecording());
    EXPECT_EQ(time->text(), QStringLiteral("00:01:02.500"));
    // Removing the recording leaves no file loaded, and both labels go back to their dashes.
    action("actionRemoveContents")->trigger();
    EXPECT_EQ(time->text(), QStringLiteral("--:--:--.---"));
    EXPECT_EQ(size->text(), QStringLiteral("       ---"));
}

}  // namespace
