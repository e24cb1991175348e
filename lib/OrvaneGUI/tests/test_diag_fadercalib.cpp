// The fader-calibration screen of the self-diagnosis view: progress values
// and their screens, the requests of its buttons, the selection labels and
// the backup's answer.
#include "diag_fixture.h"

using diagtest::DiagViewTest;
using ORVANE::View_Diag;

namespace {

// Steers the calibration screen through a single progress parameter that works both ways: a test
// writes the value a running calibration would report, and a click on the screen writes its
// request to the same path. The first test checks what each reported value shows, the second what
// each button writes back, and the third how the selected faders enable START and colour the
// labels. The fixture opens the view before each test, and enterFaderCalib() must run before the
// helpers that read this mode's buttons and labels.
const char kDiagProgress[] = "/Volatile/FaderCalib:0/Progress:0";

class DiagFaderCalibTest : public DiagViewTest {
protected:
    void SetUp() override {
        DiagViewTest::SetUp();
        // A fatal assertion in the base SetUp() returns only from that function, so it has to be
        // tested for here before the view is opened.
        if (HasFatalFailure()) return;
        ASSERT_NE(open(), nullptr);
    }
    void enterFaderCalib() {
        click(button(View_Diag::VIEW_MODE_START, 6));
        flush();
        ASSERT_EQ(view()->viewMode(), View_Diag::VIEW_MODE_FADER_CALIB);
    }
    void progress(uint32_t p) { set(QLatin1String(kDiagProgress), p); }
    uint32_t progress() { return value(QLatin1String(kDiagProgress)); }
    void selectFader(unsigned int f, bool on) {
        set(QStringLiteral("/Calibration/FaderCalib:0/Fader:%1/Selected:0").arg(f), on ? 1 : 0);
    }
    UIWidgets::PAButton* fcButton(unsigned int tag) { return button(View_Diag::VIEW_MODE_FADER_CALIB, tag); }
    QString fcText(unsigned int tag) { return label(View_Diag::VIEW_MODE_FADER_CALIB, tag)->title(); }
    // Packs buttons 1 to 3 and labels 13 and 14 into one string, so that one comparison covers
    // them all. Hidden buttons are left out and disabled ones get "(off)"; an empty label 13
    // leaves two spaces between the bars, as in "RESTART |  | Motor Calibration :".
    std::string widgets() {
        std::string out;
        for (unsigned int tag = 1; tag <= 3; ++tag) {
            UIWidgets::PAButton* b = fcButton(tag);
            if (b->isHidden()) continue;
            out += b->title().toStdString() + (b->isEnabled() ? "" : "(off)") + " ";
        }
        return out + "| " + fcText(13).toStdString() + " | " + fcText(14).toStdString();
    }
};

}  // namespace

TEST_F(DiagFaderCalibTest, ProgressValuesSelectTheirScreens) {
    selectFader(1, true);
    enterFaderCalib();
    EXPECT_EQ(progress(), 1u) << "entering asks for the start";
    EXPECT_EQ(view()->getFaderCalibState(), 1);
    EXPECT_EQ(titleText(1), QStringLiteral("FADER CALIBRATION"));
    struct Case {
        uint32_t p;
        int state;
        const char* percent;
        const char* shown;
    } cases[] = {
        {20, 4, "20%", "NEXT | Move All Selected Faders to  [ -oo ]  and Press 'NEXT' Button. | A/D Calibration :"},
        {41, 7, "40%", "NEXT(off) | Move All Selected Faders to  [ -20 ]  dB and Press 'NEXT' Button. | A/D Calibration :"},
        {90, 12, "100%", "OK | [Motor Calibration] Are you sure? | A/D Calibration :"},
        {150, 14, "50%", "START(off) | Don't touch Fader. | Motor Calibration :"},
        {200, 15, "100%", "APPLY CANCEL | Is calibration data applied? | Motor Calibration :"},
        {201, 16, "100%", "APPLY(off) CANCEL(off) | Is calibration data applied? | Motor Calibration :"},
        {205, 18, "100%", "RESTART |  | Motor Calibration :"},
    };
    // The percentage starts again with the second phase: 90 ends the A/D part at 100%, while 150
    // is 50% of the motor part. A value between two steps keeps the lower one, so 41 still shows
    // 40%.
    for (const Case& c : cases) {
        progress(c.p);
        EXPECT_EQ(view()->getFaderCalibState(), c.state) << c.p;
        EXPECT_EQ(fcText(15), QLatin1String(c.percent)) << c.p;
        EXPECT_EQ(widgets(), c.shown) << c.p;
        // CLOSE waits while a step is in progress.
        EXPECT_EQ(title(4)->isEnabled(), c.state < 3 || c.state > 16) << c.p;
    }
    // The loop ended in state 18; going back to 150 gives state 14, which the rejected values
    // below must leave as it is.
    progress(150);
    (void)rig::grabWidget(*view(), rig::outputDir(), "diag_fadercalib_motor");
    // A value outside the map: the label moves, the screen stays, a notice.
    progress(95);
    EXPECT_EQ(fcText(15), QStringLiteral("0%"));
    EXPECT_EQ(view()->getFaderCalibState(), 14);
    ASSERT_FALSE(view()->noticePopup()->isHidden());
    // Hidden by hand so that the next rejected value has to open the notice again.
    view()->noticePopup()->hide();
    progress(45);
    EXPECT_EQ(fcText(15), QStringLiteral("40%"));
    EXPECT_EQ(view()->noticePopup()->findChild<UIWidgets::PALabel*>("Message")->title(),
              QStringLiteral("Invalid progress value!"));
    EXPECT_FALSE(view()->noticePopup()->isHidden());
    EXPECT_EQ(view()->getFaderCalibState(), 14);
}

TEST_F(DiagFaderCalibTest, ButtonsWriteTheirRequests) {
    // Without a selected fader START would stay disabled and the clicks on tag 1 at 0, 2 and 204
    // would write nothing.
    selectFader(0, true);
    enterFaderCalib();
    struct Case {
        uint32_t reported;
        unsigned int tag;
        uint32_t request;
    } cases[] = {
        {0, 1, 1},    {2, 1, 3},    {20, 1, 21},  {40, 1, 41},  {60, 1, 61}, {80, 1, 81},
        {90, 2, 91},  {200, 2, 201}, {200, 3, 2}, {204, 1, 3},
    };
    // Most requests are the reported value plus one, as 20 gives 21. The exceptions are CANCEL at
    // 200, which goes back to 2, and RESTART at 204, which asks for 3 just as START does at 2.
    for (const Case& c : cases) {
        progress(c.reported);
        click(fcButton(c.tag));
        flush();
        EXPECT_EQ(progress(), c.request) << c.reported << " tag " << c.tag;
    }
    // State 1: START is enabled again by a selected fader but asks nothing.
    progress(1);
    EXPECT_TRUE(fcButton(1)->isEnabled());
    click(fcButton(1));
    EXPECT_EQ(progress(), 1u);
    // The backup's answer is the applied data, in this mode only.
    UIWidgets::ViewOptions o;
    o[QStringLiteral("_View_Event")] = QStringLiteral("BackupFaderCalib");
    // 201 is what APPLY wrote, so the screen is waiting for the backup when the notification
    // arrives.
    progress(201);
    (void)root->sendNotificationEvent(o, QStringLiteral("LayerDiag"), QStringLiteral("View_Diag"), false);
    flush();
    EXPECT_EQ(progress(), 204u);
    EXPECT_EQ(fcText(13), QStringLiteral("Calibration data applied."));
    // CLOSE leaves with 205.
    click(title(4));
    flush();
    EXPECT_EQ(progress(), 205u);
    EXPECT_EQ(view()->viewMode(), View_Diag::VIEW_MODE_START);
    // Puts the waiting value back by hand; if the start screen handled the event too, this would
    // turn into 204.
    progress(201);
    (void)root->sendNotificationEvent(o, QStringLiteral("LayerDiag"), QStringLiteral("View_Diag"), false);
    flush();
    EXPECT_EQ(progress(), 201u) << "not in the start screen";
}

TEST_F(DiagFaderCalibTest, StartNeedsASelectedFaderAndTheLabelsShowTheSelection) {
    // Clears all nine flags, 0 to 8, because a single selected one is enough to enable START.
    for (unsigned int f = 0; f <= 8; ++f) selectFader(f, false);
    enterFaderCalib();
    for (uint32_t p : {0u, 2u, 204u, 205u}) {
        progress(p);
        EXPECT_FALSE(fcButton(1)->isHidden()) << p;
        EXPECT_FALSE(fcButton(1)->isEnabled()) << p;
    }
    // Progress still stands at 205 here: the selection alone enables the button, without a new
    // progress value.
    selectFader(3, true);
    EXPECT_TRUE(fcButton(1)->isEnabled());
    // Fader 0 is the one labelled "ST".
    selectFader(0, true);
    const QImage shot = rig::grabWidget(*view(), rig::outputDir(), "diag_fadercalib_select");
    // Label "3" (x 391) and "ST" (x 695) are white, "1" (x 291) dark gray.
    EXPECT_TRUE(rig::allPixels(shot, QRect(391 + 2, 44 + 71 + 2, 4, 4), Qt::white));
    EXPECT_TRUE(rig::allPixels(shot, QRect(695 + 2, 44 + 71 + 2, 4, 4), Qt::white));
    EXPECT_TRUE(rig::allPixels(shot, QRect(291 + 2, 44 + 71 + 2, 4, 4), Qt::darkGray));
}
