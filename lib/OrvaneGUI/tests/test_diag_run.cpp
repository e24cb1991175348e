// The self-diagnosis run: targets and skips, the pauses between
// categories, automatic commands with their timeouts, pause and resume,
// judgments, results per category and run, the measurement settings and
// the memory initialisation.
#include <QPlainTextEdit>
#include <QSignalSpy>

#include "diag_fixture.h"

using diagtest::DiagViewTest;
using ORVANE::View_Diag;

namespace {

// Plays diagnosis runs step by step: tick() moves the view's state machine and advance() moves the
// test's clock, so pauses and timeouts are checked to the millisecond. A run starts from the
// targets in the data tree, which selectOnly() or clicks on the main screen set before play().
// Each selected command then waits for an automatic result or a judgment, and finish() or a popup
// button supplies the answer. Results go back into the tree, and refreshView() turns them into the
// labels that the tests read. Further tests cover the judgment texts, the measurement popup, the
// memory initialisation and the log box.
class DiagRunTest : public DiagViewTest {
protected:
    // On the main screen of TOTAL with only the given commands selected
    // (their categories on, every other off).
    void selectOnly(const std::vector<int>& commands) {
        View_Diag* v = open();
        ASSERT_NE(v, nullptr);
        enterMain();
        // The writes below only switch targets on, so everything else has to be off first.
        click(button(View_Diag::VIEW_MODE_MAIN, 3));  // CLEAR
        for (int id : commands) {
            DiagData::DiagCategory c;
            unsigned int row;
            // Gives the category that a command belongs to, for example 7 in category 0, 33 in 5
            // and 46 in 10. Both targets are needed: a run passes over a category that is off,
            // whatever its commands say. The row is not used here.
            ASSERT_EQ(DiagData::getDiagCommandIdToCategorySubCommandId(id, c, row), 0) << id;
            set(QStringLiteral("/Diagnostics/Control:0/TargetCategory:%1").arg((int)c), 2);
            set(QStringLiteral("/Diagnostics/Command:%1/Target:0").arg(id), 1);
        }
    }
    void play() {
        // The transport button has tag 6 on the main screen and tag 1 on the sub screen. During a
        // run the same button pauses, so a second play() is a PAUSE and a third goes on.
        click(button(view()->viewMode(), view()->viewMode() == View_Diag::VIEW_MODE_MAIN ? 6u : 1u));
        flush();
    }
    // Ticks until the state is reached (at most n ticks).
    bool tickUntil(View_Diag::State s, int n = 40) {
        // The state is tested before each tick, so the call returns at once, without ticking, when
        // the state is already there. To wait for the same state a second time, the run must first
        // have left it.
        for (int i = 0; i < n && view()->getDiagState() != s; ++i) tick();
        return view()->getDiagState() == s;
    }
};

}  // namespace

TEST_F(DiagRunTest, OnlyCategoriesZeroAndFivePauseBetweenAndEndOnMain) {
    selectOnly({7, 33});
    // MAC_ADDRESS gets its automatic answer 500 ms after the request, by the test's clock.
    autoDelay["MAC_ADDRESS"] = 500;
    View_Diag* v = view();
    play();
    ASSERT_EQ(v->viewMode(), View_Diag::VIEW_MODE_SUB);
    ASSERT_EQ(v->getDiagState(), View_Diag::STATE_START_COMMAND);
    EXPECT_FALSE(title(4)->isEnabled()) << "CLOSE is off during a run";
    // An unselected command is passed in the same tick.
    log.clear();
    tick();
    EXPECT_EQ(log.count("[i] Skip command:VER_PLATFORM"), 1);
    EXPECT_EQ(v->getDiagState(), View_Diag::STATE_START_COMMAND);
    // The skip moved the command counter from 0 to 1 without leaving the start state, so the next
    // tick goes straight on with command 1.
    EXPECT_EQ(currentCommand(), 1u);
    ASSERT_TRUE(tickUntil(View_Diag::STATE_WAIT_AUTOMATIC));
    EXPECT_TRUE(received("request MAC_ADDRESS"));
    EXPECT_EQ(log.count("[i] Command:MAC_ADDRESS"), 1);
    EXPECT_EQ(value("/Diagnostics/Control:0/CurrentCommand:0"), 7u);
    // The answer itself ends the command; no tick is needed between this and the check.
    advance(500);
    EXPECT_EQ(v->getDiagState(), View_Diag::STATE_COMMAND_END);
    ASSERT_TRUE(tickUntil(View_Diag::STATE_CATEGORY_PAUSE));
    // During the pause the counter already names the category that comes next.
    EXPECT_EQ(currentCategory(), 1u);
    // Result labels on the sub screen start at tag 81 and follow the command's row, here 7.
    EXPECT_EQ(label(View_Diag::VIEW_MODE_SUB, 81 + 7)->title(), QStringLiteral("PASS"));
    advance(1500);
    tick(3);
    EXPECT_EQ(v->getDiagState(), View_Diag::STATE_CATEGORY_PAUSE) << "1500 ms is not enough";
    // The pause ends only when more than 1500 ms have gone by, so this last millisecond decides
    // it.
    advance(1);
    tick();
    ASSERT_EQ(v->getDiagState(), View_Diag::STATE_START_COMMAND);
    // Categories 1 to 4 are passed; the next pause is before LCD.
    tick();
    EXPECT_EQ(v->getDiagState(), View_Diag::STATE_CATEGORY_PAUSE);
    EXPECT_EQ(currentCategory(), 5u);
    EXPECT_EQ(v->categoryCounter(), 5u);
    advance(1501);
    ASSERT_TRUE(tickUntil(View_Diag::STATE_JUDGMENT));
    ORVANE::Widget_DiagPopupJudgment* j = v->judgmentPopup();
    ASSERT_FALSE(j->isHidden());
    EXPECT_EQ(j->commandId(), 33u);
    EXPECT_EQ(j->findChild<UIWidgets::PALabel*>("Message")->title(), QStringLiteral("LCD Backlight diag result."));
    (void)rig::grabWidget(*v, rig::outputDir(), "diag_run_judgment");
    click(j->findChild<UIWidgets::PAButton*>("Pass"));
    // The last number of the reply is the verdict, 1 for Pass. It only answers the framework; the
    // command ends when finish() reports it.
    EXPECT_TRUE(received("reply BACKLIGHT -1 1"));
    finish(33);
    EXPECT_EQ(v->getDiagState(), View_Diag::STATE_COMMAND_END);
    // Category 5 ran a command, so a pause follows it as well; the unselected categories after it
    // then pass without one.
    ASSERT_TRUE(tickUntil(View_Diag::STATE_CATEGORY_PAUSE));
    advance(1501);
    ASSERT_TRUE(tickUntil(View_Diag::STATE_END));
    // Reaching the end state does not yet leave the run; this further tick resets the counters and
    // the transport and returns to the main screen.
    tick();
    EXPECT_FALSE(v->isAutomaticRun());
    EXPECT_EQ(v->viewMode(), View_Diag::VIEW_MODE_MAIN);
    EXPECT_EQ(transport(), 0u);
    EXPECT_EQ(currentCategory(), 0u);
    EXPECT_EQ(currentCommand(), 0u);
    EXPECT_TRUE(title(4)->isEnabled());
    for (const std::string& m : diagMessages()) EXPECT_NE(m, "request FAN_ON") << "not selected";
    (void)v->refreshView();
    // Title 3 holds the overall result, and label 81 + 5 that of category 5. Both are brought up
    // to date by the refresh above.
    EXPECT_EQ(titleText(3), QStringLiteral("PASS"));
    EXPECT_EQ(label(View_Diag::VIEW_MODE_MAIN, 81 + 5)->title(), QStringLiteral("PASS"));
}

TEST_F(DiagRunTest, PauseDuringACommandWaitsForItThenPlayGoesOn) {
    // Both commands belong to category 0, so no category pause comes between them and the only
    // stop is the one asked for.
    selectOnly({7, 8});
    View_Diag* v = view();
    play();
    ASSERT_TRUE(tickUntil(View_Diag::STATE_WAIT_AUTOMATIC));
    play();  // PAUSE
    EXPECT_EQ(transport(), 2u);
    tick();
    advance(30000);
    tick();
    EXPECT_EQ(v->getDiagState(), View_Diag::STATE_WAIT_AUTOMATIC) << "a pause does not count against the timeout";
    finish(7);
    // With the pause requested, the finished command leads to the pause state instead of the next
    // command.
    tick();
    EXPECT_EQ(v->getDiagState(), View_Diag::STATE_PAUSE);
    tick();
    // One tick in the pause state uses up the request, so the next press counts as PLAY.
    EXPECT_EQ(v->transportRequest(), 0u);
    play();  // PLAY again
    EXPECT_EQ(transport(), 1u);
    tick(2);
    EXPECT_EQ(currentCommand(), 8u);
    // Command 8 is the product-type question, which goes straight to its judgment without an
    // automatic wait.
    EXPECT_EQ(v->getDiagState(), View_Diag::STATE_JUDGMENT) << "the next command started";
    EXPECT_EQ(v->judgmentPopup()->findChild<UIWidgets::PALabel*>("ProductType")->title(), QStringLiteral("---"));
}

TEST_F(DiagRunTest, FaderTotalTimesOutAfterItsOwnTimeout) {
    selectOnly({46});
    View_Diag* v = view();
    // The log box shows the log as plain text.
    (void)DiagFramework::DiagLogger::getInstance().add("<b>FD_TOTAL</b> started\n");
    play();
    // Categories 0 to 9 are passed in one tick; FADER follows a pause.
    ASSERT_TRUE(tickUntil(View_Diag::STATE_CATEGORY_PAUSE));
    EXPECT_EQ(currentCategory(), 10u);
    advance(1501);
    ASSERT_TRUE(tickUntil(View_Diag::STATE_WAIT_AUTOMATIC));
    EXPECT_TRUE(received("request FD_TOTAL"));
    EXPECT_TRUE(v->logBox()->toPlainText().endsWith(QStringLiteral("<b>FD_TOTAL</b> started\n")))
        << v->logBox()->toPlainText().toStdString();
    // The limit is 150 s and must be exceeded: at exactly 150000 ms the command still waits, and
    // one more millisecond ends it.
    advance(150000);
    tick();
    EXPECT_EQ(v->getDiagState(), View_Diag::STATE_WAIT_AUTOMATIC);
    advance(1);
    tick();
    // A timeout does three things: it asks the framework to abort, shows the notice and stops the
    // transport. The run itself ends over the ticks that follow.
    EXPECT_TRUE(received("request ABORT"));
    EXPECT_FALSE(v->noticePopup()->isHidden());
    EXPECT_EQ(v->noticePopup()->findChild<UIWidgets::PALabel*>("Message")->title(),
              QStringLiteral("Replay Time Out! (150sec)"));
    EXPECT_EQ(transport(), 0u);
    tick(2);
    EXPECT_FALSE(v->isAutomaticRun());
    (void)rig::grabWidget(*v, rig::outputDir(), "diag_run_timeout");
}

// A category ticked alone on the main screen runs its commands, after CLEAR
// as within ALL; one whose own screen chose a command keeps that choice.
TEST_F(DiagRunTest, ACategoryTickedAloneRunsItsCommands) {
    View_Diag* v = open();
    ASSERT_NE(v, nullptr);
    enterMain(3);  // PN
    click(button(View_Diag::VIEW_MODE_MAIN, 3));  // CLEAR
    // The target must be 0 after CLEAR, or the 1 found below would not prove that ticking the
    // category set it.
    ASSERT_EQ(value(QStringLiteral("/Diagnostics/Command:46/Target:0")), 0u);
    click(button(View_Diag::VIEW_MODE_MAIN, 51 + DiagData::CATEGORY_FADER));
    EXPECT_EQ(value(QStringLiteral("/Diagnostics/Control:0/TargetCategory:10")), 2u);
    EXPECT_EQ(value(QStringLiteral("/Diagnostics/Command:46/Target:0")), 1u);
    // SWITCH with only SW_PNC chosen on its own screen keeps that choice.
    set(QStringLiteral("/Diagnostics/Command:36/Target:0"), 1);
    click(button(View_Diag::VIEW_MODE_MAIN, 51 + DiagData::CATEGORY_SWITCH));
    // Ticking a category fills in its commands only when none of them is chosen. Command 36 was,
    // so 35 stays off.
    EXPECT_EQ(value(QStringLiteral("/Diagnostics/Command:35/Target:0")), 0u);
    // Leaves FADER as the only category of the run, so the first pause must be the one before it.
    click(button(View_Diag::VIEW_MODE_MAIN, 51 + DiagData::CATEGORY_SWITCH));  // off again
    log.clear();
    play();
    ASSERT_TRUE(tickUntil(View_Diag::STATE_CATEGORY_PAUSE));
    EXPECT_EQ(currentCategory(), (unsigned int)DiagData::CATEGORY_FADER);
    advance(1501);
    ASSERT_TRUE(tickUntil(View_Diag::STATE_WAIT_AUTOMATIC));
    EXPECT_TRUE(received("request FD_TOTAL"));
    EXPECT_EQ(log.count("[i] Skip command:FD_TOTAL"), 0);
    // Ends the command with result 2, a failure, which the category label shows below.
    finish(46, 2);
    ASSERT_TRUE(tickUntil(View_Diag::STATE_CATEGORY_PAUSE));
    advance(1501);
    ASSERT_TRUE(tickUntil(View_Diag::STATE_END));
    (void)v->refreshView();
    EXPECT_EQ(label(View_Diag::VIEW_MODE_MAIN, 81 + DiagData::CATEGORY_FADER)->title(), QStringLiteral("FAIL"));
}

TEST_F(DiagRunTest, JudgmentTextsOfTheVersionCategory) {
    // The judgment texts are built from this shared object, so it gets its values before the texts
    // are asked for.
    ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
    ASSERT_EQ(info->setVersion(ORVANE::VERSION_FAB, "V2.05"), 0);
    ASSERT_EQ(info->setProductTypeSuggestion(ORVANE::PRODUCT_RV8S), 0);
    View_Diag* v = open();
    ASSERT_NE(v, nullptr);
    // The second argument is the row within the category, not the command id. Row 8 means the
    // product type under VERSION but the fan question under CPU_PORT.
    EXPECT_EQ(v->getPopupJudgmentMessage(DiagData::CATEGORY_VERSION, 4), QStringLiteral("FPGA Program is V2.05 ?"));
    EXPECT_EQ(v->getPopupJudgmentMessage(DiagData::CATEGORY_VERSION, 8), QStringLiteral("RV8S"));
    EXPECT_EQ(v->getPopupJudgmentMessage(DiagData::CATEGORY_CPU_PORT, 8), QStringLiteral("Is FAN rotating?"));
    EXPECT_EQ(v->getPopupJudgmentMessage(DiagData::CATEGORY_CPU_PORT, 10), QString());
    log.clear();
    EXPECT_EQ(v->getPopupJudgmentMessage((DiagData::DiagCategory)13, 0), QStringLiteral("???"));
    EXPECT_EQ(log.breaks().size(), 1u);
}

TEST_F(DiagRunTest, OverallResultWaitsForEverySelectedCategory) {
    selectOnly({9, 31});
    View_Diag* v = view();
    set(QStringLiteral("/Diagnostics/Command:31/Result:0"), 2);
    (void)v->refreshView();
    // Label 85 is 81 + 4, the category of command 31.
    EXPECT_EQ(label(View_Diag::VIEW_MODE_MAIN, 85)->title(), QStringLiteral("FAIL"));
    EXPECT_EQ(titleText(3), QStringLiteral("---")) << "CPU PORT has no result yet";
    set(QStringLiteral("/Diagnostics/Command:9/Result:0"), 1);
    (void)v->refreshView();
    // Once every selected category has a result, a single failure outweighs the passes.
    EXPECT_EQ(titleText(3), QStringLiteral("FAIL"));
    set(QStringLiteral("/Diagnostics/Command:31/Result:0"), 1);
    (void)v->refreshView();
    EXPECT_EQ(titleText(3), QStringLiteral("PASS"));
    // A category out of range counts as failed, with the same value 2 that a failed command
    // stores.
    EXPECT_EQ(v->getCategoryResult((DiagData::DiagCategory)13), 2u);
}

TEST_F(DiagRunTest, MeasurementSettingBreakReportsAPass) {
    View_Diag* v = open();
    ASSERT_NE(v, nullptr);
    click(button(View_Diag::VIEW_MODE_START, 7));
    click(button(View_Diag::VIEW_MODE_MEASURE, 1));
    EXPECT_TRUE(received("request HAAD1_MAX"));
    ORVANE::Widget_DiagPopupMessage* m = v->measurePopup();
    ASSERT_FALSE(m->isHidden());
    EXPECT_EQ(m->findChild<UIWidgets::PALabel*>("Message")->title(),
              QStringLiteral("[HAAD1_MAX]\nINPUT 1-4 max gain setting (+64dB) -> OMNI 1-4\n"
                             "INPUT 9-12 max gain setting (+64dB) -> OMNI 5-8"));
    EXPECT_EQ(m->findChild<UIWidgets::PAButton*>("Button1")->title(), QStringLiteral("BREAK"));
    // CLOSE is off for as long as the measurement popup is open.
    EXPECT_FALSE(title(4)->isEnabled());
    (void)rig::grabWidget(*v, rig::outputDir(), "diag_measure_popup");
    click(m->findChild<UIWidgets::PAButton*>("Button1"));
    // BREAK is the normal way to end a measurement setting, so it answers with 1 like a Pass.
    EXPECT_TRUE(received("reply HAAD1_MAX -1 1"));
    EXPECT_TRUE(m->isHidden());
    EXPECT_TRUE(title(4)->isEnabled());
}

TEST_F(DiagRunTest, InitializingAllMemoriesWaitsForItsAnswer) {
    View_Diag* v = open();
    ASSERT_NE(v, nullptr);
    click(button(View_Diag::VIEW_MODE_START, 1));
    ORVANE::Widget_DiagPopupConfirm* c = v->confirmPopup();
    ASSERT_FALSE(c->isHidden());
    EXPECT_EQ(c->findChild<UIWidgets::PALabel*>("Message")->title(), QStringLiteral("Initializing all memories?"));
    // The confirmation waits here instead of closing; only the event sent below ends it.
    click(c->findChild<UIWidgets::PAButton*>("Ok"));
    EXPECT_EQ(c->findChild<UIWidgets::PALabel*>("Message")->title(), QStringLiteral("Processing..."));
    EXPECT_FALSE(c->isHidden());
    // The request is delivered outside this call, so its arrival is polled for.
    EXPECT_TRUE(tmstest::waitFor([&] { return probes.at("Dante")->messageCount() == 1; }));
    UIWidgets::ViewOptions o;
    // This event is the answer to the request: it closes the confirmation and opens the notice.
    o[QStringLiteral("_View_Event")] = QStringLiteral("InitializeAllMemories");
    (void)root->sendNotificationEvent(o, QStringLiteral("LayerDiag"), QStringLiteral("View_Diag"), false);
    EXPECT_TRUE(c->isHidden());
    ASSERT_FALSE(v->noticePopup()->isHidden());
    EXPECT_EQ(v->noticePopup()->findChild<UIWidgets::PALabel*>("Message")->title(),
              QStringLiteral("Initializing was completed."));
}

TEST_F(DiagRunTest, LogBoxFollowsTheLogAsItGrowsSlidesAndIsCleared) {
    View_Diag* v = open();
    ASSERT_NE(v, nullptr);
    // The logger is shared by the whole process, so text left by earlier tests has to be cleared
    // before lengths are compared.
    DiagFramework::DiagLogger& logger = DiagFramework::DiagLogger::getInstance();
    (void)logger.clear();
    v->test_SetWaitingRun();
    // Adds text, asks for a refresh, runs one tick and compares the box with the complete log. It
    // returns the number of characters shown, so that the callers can check it against a fixed
    // length.
    auto shownAfter = [&](const std::string& added) {
        (void)logger.add(added.c_str());
        v->test_RequestLogRefresh();
        (void)v->runSequenceTick();
        // Large enough for a full log of 4095 characters and the terminating zero.
        char all[4096];
        (void)logger.getAll(all, sizeof all);
        EXPECT_EQ(v->logBox()->toPlainText().toStdString(), std::string(all)) << "after " << added.size();
        return v->logBox()->toPlainText().size();
    };
    // "first <line>" has 12 characters and a line end, which makes 13; the next line adds 12 more,
    // which makes 25. Angle brackets read as markup would change the count.
    EXPECT_EQ(shownAfter("first <line>\n"), 13);
    EXPECT_EQ(shownAfter("second line\n"), 25);
    // Past the ring's size the oldest characters go.
    std::string burst;
    // Builds at least 5000 characters, more than the log can hold, so one add pushes out all
    // earlier text and the start of the burst itself.
    for (int i = 0; burst.size() < 5000; ++i) burst += "[i] Command:FAN_ON " + std::to_string(i) + "\n";
    EXPECT_EQ(shownAfter(burst), 4095);
    // Nine characters come in and nine go out, so the length stays at 4095 although the text has
    // changed. A box that compared only lengths would miss this.
    EXPECT_EQ(shownAfter("one more\n"), 4095);
    (void)logger.clear();
    // The log is now far shorter than what the box shows, so the box has to drop its old text
    // rather than append.
    EXPECT_EQ(shownAfter("after a clear\n"), 14);
}
