// The firmware update screen in the rig's 800 x 480 login layer, over the
// process's update accessors with a recording "Dante": the conditions from
// the statuses and the Dante reasons, each condition's widgets, the bar and
// the waiting text, the final and the Dante dialogs, Cancel and Retry.
#include "OrvaneCore/OrvaneUpdateAccessor.h"
#include "OrvaneGUI/Setting/SettingViews.h"
#include "OrvaneGUI/Setting/View_UpdateFirmwares.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PASlider2.h"
#include "setting_fixture.h"

namespace {

using ORVANE::OrvaneUpdateAccessor;
using ORVANE::UpdateStatus;
using ORVANE::UpdateTarget;
using ORVANE::View_UpdateFirmwares;

// Status changes the accessors accept that lead from "Invalid" to each status.
const std::vector<UpdateStatus> kFwTestPaths[9] = {
    {},
    {ORVANE::UPDATE_STATUS_NONE},
    {ORVANE::UPDATE_STATUS_WAIT_READY},
    {ORVANE::UPDATE_STATUS_READY},
    {ORVANE::UPDATE_STATUS_READY, ORVANE::UPDATE_STATUS_UPDATING},
    {ORVANE::UPDATE_STATUS_END_SUCCESS},
    {ORVANE::UPDATE_STATUS_READY, ORVANE::UPDATE_STATUS_UPDATING, ORVANE::UPDATE_STATUS_END_FAIL},
    {ORVANE::UPDATE_STATUS_READY, ORVANE::UPDATE_STATUS_UPDATING, ORVANE::UPDATE_STATUS_END_DEAD},
    {ORVANE::UPDATE_STATUS_READY, ORVANE::UPDATE_STATUS_UPDATING, ORVANE::UPDATE_STATUS_END_ABORT},
};

// Runs the real page over the process-wide update accessors. Tests put the accessors in a state
// with setStatus() or setAll(), open the page, and tell it of later changes through notice().
// Dialog requests and messages to "Dante" are recorded and read with dialogOpens() and
// danteRequests().
class SettingFirmwareTest : public settingtest::SettingTest {
protected:
    // Names the message receiver to record, which danteRequests() looks up under the same name.
    std::vector<const char*> probeNames() const override { return {"Dante"}; }
    void SetUp() override {
        SettingTest::SetUp();
        if (HasFatalFailure()) return;
        // The accessors are process-wide, so each test starts by putting its targets back to
        // "Invalid", where the status paths begin.
        ASSERT_EQ(ORVANE::initializeOrvaneUpdate(), 0);
        fwHolder.reset(ORVANE::createSettingHolder(nullptr, "LayerLogin", "View_UpdateFirmwares", true));
        ASSERT_NE(fwHolder, nullptr);
        ASSERT_EQ(root->addViewHolder(*fwHolder), 0);
        dialog = &console->addView("View_ConfirmUpdateFirmware", "LayerConfirmation", false);
    }
    // Closes the dialog before the page under it, and lets posted events run while root still
    // exists. The holder goes after the base teardown because root was given a reference to it.
    void TearDown() override {
        for (const char* layer : {"LayerConfirmation", "LayerLogin"}) (void)root->closeView(QLatin1String(layer), QString());
        rig::pumpPosted();
        SettingTest::TearDown();
        fwHolder.reset();
        (void)ORVANE::finalizeOrvaneUpdate();
    }
    // Every target back to "Invalid", then target to status.
    static void reset() { ASSERT_EQ(ORVANE::initializeOrvaneUpdate(), 0); }
    // Walks a target from "Invalid" to the status through changes the accessor accepts: status 6
    // is reached by READY, UPDATING, END_FAIL. Call it once for a target after SetUp() or reset(),
    // since a path does not start from any other status.
    static void setStatus(unsigned int target, int status) {
        OrvaneUpdateAccessor* a = OrvaneUpdateAccessor::get((UpdateTarget)target);
        // The path of status 0 is empty, so the target just stays "Invalid". The index has to be 0
        // to 8.
        for (UpdateStatus s : kFwTestPaths[status]) ASSERT_EQ(a->setStatus(s), 0) << target << " " << s;
    }
    static void setAll(int status) {
        for (unsigned int t = 0; t < 5; ++t) setStatus(t, status);
    }
    // Returns the page once its slide animation has ended, because positions and visibility are
    // checked right afterwards. Returns null if the view did not open or is of another type; an
    // animation still running after 5 seconds is a non-fatal failure.
    View_UpdateFirmwares* openPage() {
        if (root->openView(QStringLiteral("View_UpdateFirmwares"), UIWidgets::ViewOptions()) < 0) return nullptr;
        View_UpdateFirmwares* p = qobject_cast<View_UpdateFirmwares*>(fwHolder->instance());
        if (p == nullptr) return nullptr;
        EXPECT_TRUE(rig::pumpUntil([&] { return p->slideAnimation().state() == QAbstractAnimation::Stopped; }, 5000));
        settle();
        return p;
    }
    // Lets a test open the page anew for its next case, so that the page takes its conditions from
    // the statuses set by then.
    void closeAll() {
        for (const char* layer : {"LayerConfirmation", "LayerLogin"}) (void)root->closeView(QLatin1String(layer), QString());
        settle();
    }
    // Taking the requests empties the record, so a call reports the dialogs asked for since the
    // call before it. Requests of other kinds are dropped on the way.
    QStringList dialogOpens() {
        QStringList out;
        for (const QString& r : takeRequests())
            if (r == QLatin1String("open:View_ConfirmUpdateFirmware")) out << r;
        return out;
    }
    // Builds the options of a change notice and passes them straight to the page. A negative kind
    // leaves out _TargetKind, for testing an incomplete notice.
    kerr_t notice(View_UpdateFirmwares* p, unsigned int type, int kind) {
        UIWidgets::ViewOptions o;
        o.insert(QStringLiteral("_NoticeType"), type);
        if (kind >= 0) o.insert(QStringLiteral("_TargetKind"), kind);
        return p->eventNotification(o);
    }
    // What "Dante" got: every request sent so far, since a message sent now
    // comes in behind them.
    std::vector<std::string> danteRequests(size_t count) {
        for (unsigned int t = 0; t < 5; ++t) (void)OrvaneUpdateAccessor::get((UpdateTarget)t)->sendPendingMessage();
        std::vector<std::string> out;
        // The empty job makes the probe's thread take its turn before the messages are read here.
        probes.at("Dante")->runInThread([] {});
        // The count is a minimum. The recorded list is not cleared, so a second call in a test
        // returns the earlier messages again, in front.
        EXPECT_GE(probes.at("Dante")->messages().size(), count);
        for (const TMS::AbstractMessage& m : probes.at("Dante")->messages()) {
            const char* target = m.data("Target").toString();
            const char* type = m.data("Type").toString();
            // A message may lack a key, and a std::string must not be built from a null pointer,
            // so that part becomes empty.
            out.push_back(std::string(target ? target : "") + ":" + (type ? type : ""));
        }
        return out;
    }

    std::unique_ptr<UIWidgets::ViewHolder> fwHolder;
    rig::HookHolder* dialog = nullptr;
};

TEST_F(SettingFirmwareTest, StatusesGiveTheirConditionsAndEachConditionItsWidgets) {
    // The condition of rows 0 to 3, indexed by status. The three unsuccessful ends, 6 to 8, share
    // condition 15.
    const int kinds[9] = {0, 0, 1, 2, 3, 4, 15, 15, 15};
    // The Dante row tells those ends apart: a failure gives 6, which offers Retry, a dead end
    // gives 15, and an abort without an error gives 5.
    const int dante[9] = {0, 0, 1, 2, 3, 4, 6, 15, 5};
    // Per condition: icon, text, bar, Cancel, Retry visible; the row enabled.
    const struct {
        // Indexed by condition, not by status. Status 4 gives condition 3, and entry 3 shows the
        // text and the bar without buttons.
        bool icon, text, bar, cancel, retry, enabled;
    } shown[16] = {
        {0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0}, {0, 0, 1, 0, 0, 0}, {0, 1, 1, 0, 0, 1}, {0, 1, 1, 0, 0, 1},
        {1, 1, 1, 0, 0, 1}, {1, 1, 0, 1, 1, 1}, {1, 1, 0, 1, 0, 1}, {1, 1, 0, 1, 0, 1}, {1, 1, 0, 1, 0, 1},
        {1, 1, 0, 1, 0, 1}, {1, 1, 0, 0, 0, 1}, {1, 1, 0, 0, 0, 1}, {1, 1, 0, 0, 0, 1}, {1, 1, 0, 0, 0, 1},
        {1, 1, 1, 0, 0, 1},
    };
    for (int status = 0; status <= 8; ++status) {
        SCOPED_TRACE(status);
        // The paths start from "Invalid", so the statuses of the previous round must go first.
        reset();
        setAll(status);
        View_UpdateFirmwares* p = openPage();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->size(), QSize(800, 480));
        EXPECT_EQ(p->base()->pos(), QPoint(0, 0));
        for (unsigned int kind = 0; kind < 5; ++kind) {
            const int c = kind == 4 ? dante[status] : kinds[status];
            EXPECT_EQ(p->row(kind).condition, c) << kind;
            // Statuses 0 and 1 mean that there is nothing to update for the target.
            EXPECT_EQ(p->row(kind).updatable, status >= 2) << kind;
            // Row 0 is checked for its condition and updatable flag alone; the widget checks start
            // at row 1.
            if (kind == 0) continue;
            const View_UpdateFirmwares::FirmwareRow& r = p->row(kind);
            EXPECT_EQ(r.icon->isVisible(), shown[c].icon) << kind;
            EXPECT_EQ(r.status->isVisible(), shown[c].text) << kind;
            EXPECT_EQ(r.progress->isVisible(), shown[c].bar) << kind;
            EXPECT_EQ(r.cancel->isVisible(), shown[c].cancel) << kind;
            EXPECT_EQ(r.retry->isVisible(), shown[c].retry) << kind;
            EXPECT_EQ(r.status->isEnabled(), shown[c].enabled) << kind;
            // The title is enabled one condition earlier than the status text: at condition 2 the
            // row is active but has no text yet.
            EXPECT_EQ(r.title->isEnabled(), c >= 2) << kind;
            // Whatever the table says, a row does not show its bar together with a button.
            EXPECT_FALSE(r.progress->isVisible() && (r.cancel->isVisible() || r.retry->isVisible()));
        }
        if (status == 6) (void)rig::grabWidget(*p, rig::outputDir(), "setting_firmware_fail");
        closeAll();
    }
}

TEST_F(SettingFirmwareTest, TheLastDanteErrorRefinesReadyAndAbort) {
    const struct {
        int status;
        // The same error gives a different condition by status: 128 gives 7 while ready (3) and 13
        // after an abort (8). Error 0 after an abort falls back to 5, and the unlisted 7 while
        // ready leaves the plain condition 2.
        unsigned int error;
        int condition;
        const char* text;
    } rows[] = {
        {3, 128, 7, "Primary Unlinked!"}, {3, 256, 8, "Network Mismatch!"}, {3, 8, 9, "Locked!"},
        {3, 16, 10, "DDM Enrolled!"},     {8, 128, 13, "Primary Unlinked!"}, {8, 256, 14, "Network Mismatch!"},
        {8, 8, 11, "Locked!"},            {8, 16, 12, "DDM Enrolled!"},      {8, 0, 5, "Error!"},
        {3, 7, 2, nullptr},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.condition);
        reset();
        setStatus(4, r.status);
        // Set before the page opens, so the condition must come from the stored error without any
        // notice.
        ASSERT_EQ(OrvaneUpdateAccessor::get(ORVANE::UPDATE_DANTE)->setError(KVariant(r.error)), 0);
        View_UpdateFirmwares* p = openPage();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->row(4).condition, r.condition);
        // Condition 2 hides its text, so its row has none to compare.
        if (r.text != nullptr) EXPECT_EQ(p->row(4).status->title(), QLatin1String(r.text));
        closeAll();
    }
}

TEST_F(SettingFirmwareTest, TheBarAndTheWaitingTextFollowTheProgress) {
    setStatus(1, 4);
    View_UpdateFirmwares* p = openPage();
    ASSERT_NE(p, nullptr);
    const struct {
        unsigned int done, total;
        // A total of 0 gives 0 without a division, and 150 of 100 is held at 100. The 99.5 percent
        // of 995 in 1000 counts as 100, where the text turns from "Updating" to "Writing".
        unsigned int position;  // of the bar's resolution, in percent
        const char* text;
    } rows[] = {{37, 0, 0, "Updating      0%"}, {150, 100, 100, "Writing    "}, {995, 1000, 100, "Writing    "},
                {50, 100, 50, "Updating     50%"}};
    OrvaneUpdateAccessor* a = OrvaneUpdateAccessor::get(ORVANE::UPDATE_PNFDC);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.done);
        // Accepts results above 0 as well; a negative one is the failure.
        ASSERT_GE(a->setProgress(r.done, r.total), 0);
        (void)notice(p, View_UpdateFirmwares::NOTICE_PROGRESS, 1);
        const UIWidgets::PASlider2* bar = p->row(1).progress;
        // The bar's own scale may round its last step.
        EXPECT_NEAR((double)bar->position(), bar->resolution() * r.position / 100.0, 1.0);
        while (p->waitingStep() != 0) p->valueChangeTimeLine();
        // At step 0 the places of the three dots are blanks, and the number is right-aligned in
        // four more. So 50 follows five spaces and 0 follows six, and the text keeps its width as
        // both change.
        EXPECT_EQ(p->waitingText(1), QLatin1String(r.text));
    }
    // The dots in turn, one step a tick of the 500 ms timer.
    const char* const dots[4] = {"Updating     50%", "Updating.    50%", "Updating..   50%", "Updating...  50%"};
    // Starts at step 0, where the loop above left it, and moves by calling the timer's slot by
    // hand. The fourth call brings the step back to 0.
    for (const char* d : dots) {
        EXPECT_EQ(p->waitingText(1), QLatin1String(d));
        p->valueChangeTimeLine();
    }
    const int step = p->waitingStep();
    // Here nobody calls the slot, so a new step proves that the timer itself runs. Two seconds
    // leave room for several ticks.
    EXPECT_TRUE(rig::pumpUntil([&] { return p->waitingStep() != step; }, 2000));
    (void)rig::grabWidget(*p, rig::outputDir(), "setting_firmware_updating");
}

TEST_F(SettingFirmwareTest, TheFinalDialogNeedsAnUpdateAndOpensOnce) {
    // Nothing to update: no dialog.
    View_UpdateFirmwares* p = openPage();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(dialogOpens(), QStringList());
    closeAll();

    // Target 1 is updating and the others are still "Invalid", so the dialog waits for this one
    // alone.
    setStatus(1, 4);
    p = openPage();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(dialogOpens(), QStringList());
    ASSERT_EQ(OrvaneUpdateAccessor::get(ORVANE::UPDATE_PNFDC)->setStatus(ORVANE::UPDATE_STATUS_END_SUCCESS), 0);
    // The accessor has its new status already; the notice makes the page look at it and find that
    // no update is left running.
    EXPECT_EQ(notice(p, View_UpdateFirmwares::NOTICE_STATUS, 1), 0);
    settle();
    EXPECT_EQ(dialogOpens(), QStringList{QStringLiteral("open:View_ConfirmUpdateFirmware")});
    ASSERT_NE(dialog->view(), nullptr);
    const UIWidgets::ViewOptions& o = dialog->view()->lastOptions;
    EXPECT_EQ(o.value(QStringLiteral("_Message")).toString(),
              QStringLiteral("Update Finished.\nPlease Remove USB.\nThe Mixer will Start Automatically."));
    EXPECT_EQ(o.value(QStringLiteral("_Size")).toString(), QStringLiteral("Wide"));
    EXPECT_EQ(o.value(QStringLiteral("_Type")).toString(), QStringLiteral("ButtonNone"));
    EXPECT_EQ(o.value(QStringLiteral("_Level")).toString(), QStringLiteral("Info"));
    // The main target was not part of this update, so the dialog is told so.
    EXPECT_FALSE(o.value(QStringLiteral("_MainUpdate")).toBool());
    (void)notice(p, View_UpdateFirmwares::NOTICE_STATUS, 1);
    (void)p->eventRefresh();
    settle();
    EXPECT_EQ(dialogOpens(), QStringList()) << "asked for once";
    closeAll();

    // An FPGA failure gives the general error text; a main update unfinished
    // holds the dialog back.
    reset();
    // Target 2 has already failed while target 0 is still updating. The failure must not bring the
    // dialog up early.
    setStatus(2, 6);
    setStatus(0, 4);
    p = openPage();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(dialogOpens(), QStringList());
    ASSERT_EQ(OrvaneUpdateAccessor::get(ORVANE::UPDATE_MAIN)->setStatus(ORVANE::UPDATE_STATUS_END_SUCCESS), 0);
    (void)notice(p, View_UpdateFirmwares::NOTICE_STATUS, 0);
    settle();
    EXPECT_EQ(dialogOpens(), QStringList{QStringLiteral("open:View_ConfirmUpdateFirmware")});
    // The last target to end was a success, yet the earlier failure decides the text and the
    // level.
    EXPECT_EQ(dialog->view()->lastOptions.value(QStringLiteral("_Message")).toString(),
              QStringLiteral("Error Occurred During Firmware Update.\nPlease Restart the Mixer and Execute the "
                             "Update\nOnce Again.\n"));
    EXPECT_EQ(dialog->view()->lastOptions.value(QStringLiteral("_Level")).toString(), QStringLiteral("Error"));
    // True this time because target 0 took part in the update.
    EXPECT_TRUE(dialog->view()->lastOptions.value(QStringLiteral("_MainUpdate")).toBool());
}

TEST_F(SettingFirmwareTest, DanteWaitsWithCancelAndFailsWithRetry) {
    // Ready with error 128 is the waiting condition 7, in which the row offers Cancel but no
    // Retry.
    setStatus(4, 3);
    ASSERT_EQ(OrvaneUpdateAccessor::get(ORVANE::UPDATE_DANTE)->setError(KVariant(128u)), 0);
    View_UpdateFirmwares* p = openPage();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->row(4).condition, 7);
    // Opening the page is enough to raise the warning; no notice has been sent.
    EXPECT_EQ(dialogOpens(), QStringList{QStringLiteral("open:View_ConfirmUpdateFirmware")});
    const UIWidgets::ViewOptions& o = dialog->view()->lastOptions;
    EXPECT_EQ(o.value(QStringLiteral("_Message")).toString(),
              QStringLiteral("Dante Update Error.\nDante Primary Port has no network link.\n"));
    EXPECT_EQ(o.value(QStringLiteral("_Type")).toString(), QStringLiteral("ButtonClose"));
    EXPECT_EQ(o.value(QStringLiteral("_Level")).toString(), QStringLiteral("Warning"));
    // A refresh (a late change notice) does not raise the same warning again.
    EXPECT_EQ(p->eventRefresh(), 0);
    settle();
    EXPECT_EQ(dialogOpens(), QStringList());
    (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
    settle();
    ASSERT_TRUE(p->row(4).cancel->isVisible());
    EXPECT_EQ(p->row(4).cancel->tag(), 23u);
    click(p->row(4).cancel, QPoint(20, 20));
    settle();
    // Cancel turns the row to the aborted form of the same error: 7 and 13 both belong to error
    // 128.
    EXPECT_EQ(p->row(4).condition, 13);
    EXPECT_EQ(danteRequests(1), std::vector<std::string>{"DANTE:Abort"});
    closeAll();

    reset();
    setStatus(4, 6);
    p = openPage();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->row(4).condition, 6);
    EXPECT_EQ(p->row(4).status->title(), QStringLiteral("Error!"));
    EXPECT_EQ(p->row(4).retry->tag(), 24u);
    click(p->row(4).retry, QPoint(20, 20));
    settle();
    // Retry takes the row straight to the updating condition, whose text and bar replace the
    // buttons.
    EXPECT_EQ(p->row(4).condition, 3);
    EXPECT_TRUE(p->row(4).status->isVisible());
    // The Abort of the first half is still in the probe's list, so the new Start comes second.
    EXPECT_EQ(danteRequests(2), (std::vector<std::string>{"DANTE:Abort", "DANTE:Start"}));
}

TEST_F(SettingFirmwareTest, NoticesWithoutTheirKeysFailAndAnEnableLeavesDanteAlone) {
    setStatus(4, 3);
    setStatus(1, 4);
    View_UpdateFirmwares* p = openPage();
    ASSERT_NE(p, nullptr);
    EXPECT_LT(p->eventNotification(UIWidgets::ViewOptions()), 0);
    // A status notice has to name its target; without _TargetKind the result is negative.
    EXPECT_LT(notice(p, View_UpdateFirmwares::NOTICE_STATUS, -1), 0);
    // Target 1 is named here, but an error notice for it is refused; the one for target 4 below is
    // accepted.
    EXPECT_LT(notice(p, View_UpdateFirmwares::NOTICE_ERROR, 1), 0);
    // A target number beyond the five rows is no failure for a status notice and returns 0.
    EXPECT_EQ(notice(p, View_UpdateFirmwares::NOTICE_STATUS, 9), 0);
    // An error notice reads the last error again.
    ASSERT_EQ(OrvaneUpdateAccessor::get(ORVANE::UPDATE_DANTE)->setError(KVariant(8u)), 0);
    // Error 8 is stored by now, but an enable notice does not read it: the row stays at 2 until
    // the error notice turns it to 9.
    EXPECT_EQ(notice(p, View_UpdateFirmwares::NOTICE_ENABLE, 4), 0);
    EXPECT_EQ(p->row(4).condition, 2);
    EXPECT_EQ(notice(p, View_UpdateFirmwares::NOTICE_ERROR, 4), 0);
    EXPECT_EQ(p->row(4).condition, 9);
    EXPECT_FALSE(p->isBookmarkable());
    EXPECT_FALSE(p->isClosable());
}

}  // namespace
