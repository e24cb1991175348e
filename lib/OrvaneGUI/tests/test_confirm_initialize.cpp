// The memory initialisation question: its modes, the request it hands on,
// the waiting text and its time-out, the answers that end the wait; and
// the format notice.
#include "OrvaneGUI/Confirm/View_ConfirmInitializeMemory.h"
#include "confirm_fixture.h"

using confirmtest::ConfirmTest;
using ORVANE::View_AbstractConfirmation;
using ORVANE::View_ConfirmInitializeMemory;

namespace {

const char kInit[] = "View_ConfirmInitializeMemory";
const char kFailure[] = "Failed to finish the process!\nPlease restart the Console and try again.";

class ConfirmInitializeTest : public ConfirmTest {
protected:
    View_ConfirmInitializeMemory* openInit(const char* type) {
        return open<View_ConfirmInitializeMemory>(kInit, {{"_InitMemoryType", QLatin1String(type)}});
    }
    // The icon is kept as the title of the "TitleLabel" child, so the resource path can be
    // compared as text.
    static QString icon(View_AbstractConfirmation& d) {
        return d.findChild<UIWidgets::PALabel*>(QStringLiteral("TitleLabel"))->title();
    }
    // Lists the visible buttons in the fixed order OK, Cancel, Close, each followed by a space. A
    // waiting dialog gives "OKButton(disabled) CancelButton(disabled) ", so one comparison covers
    // visibility and enabling, and the trailing space belongs to it.
    static std::string buttons(View_AbstractConfirmation& d) {
        std::string out;
        for (UIWidgets::PAButton* b : {d.okButton(), d.cancelButton(), d.closeButton()})
            if (b->isVisible()) out += b->objectName().toStdString() + (b->isEnabled() ? "" : "(disabled)") + " ";
        return out;
    }
    // The device-control thread's answer, through the GUI root.
    void answer(const char* target, const KVariant* result = nullptr) {
        TMS::AbstractMessage m;
        ASSERT_EQ(m.initialize(TMS::MSG_TYPE_USER, 0), 0);
        (void)m.addData("CommandName", "Re:Initialize");
        (void)m.addData("Target", target);
        // "Result" is left out altogether when no pointer is given, which is a different case from
        // a result of 0.
        if (result != nullptr) (void)m.addData("Result", result->toUInt32());
        root->onReceiveMessage(m);
        // Posted notifications only: a wait tick must not come in between.
        QCoreApplication::sendPostedEvents();
    }
    // Waits until the probe has received the command.
    bool received(const tmstest::RecordingThread& probe, const std::string& command) {
        // The command arrives on the probe's own thread, so its list is polled until the command
        // turns up or the wait runs out. Its place in the list does not matter.
        return tmstest::waitFor([&] {
            for (const std::string& c : commands(probe))
                if (c == command) return true;
            return false;
        });
    }
};

}  // namespace

// The type is matched exactly: "Dante" asks its question, while "dante" gives a dialog with no
// request behind it.
TEST_F(ConfirmInitializeTest, EachModeAsksItsQuestionAndCancelSendsNothing) {
    struct Case {
        const char* type;
        const char* question;
    } cases[] = {
        {"AllMemory", "Initialize All Memories?"},
        {"CurrentMemory", "Initialize Current Memories?"},
        {"Dante", "Initialize Dante Module?\nIt may take up to 1 minute."},
    };
    for (const Case& c : cases) {
        View_ConfirmInitializeMemory* d = openInit(c.type);
        ASSERT_NE(d, nullptr) << c.type;
        EXPECT_EQ(message(*d), QString::fromLatin1(c.question));
        EXPECT_EQ(icon(*d), QStringLiteral(":/Common/Confirmation/cfm_icon_warn"));
        EXPECT_EQ(buttons(*d), "OKButton CancelButton ") << c.type;
        if (c.type[0] == 'D') (void)rig::grabWidget(*d, rig::outputDir(), "confirm_initialize_dante");
        click(d->cancelButton());
        // Each dialog must be gone before the next opening, because all cases use the same view.
        ASSERT_TRUE(gone(kInit)) << c.type;
    }
    // Another spelling is no request: Close only, and it closes.
    View_ConfirmInitializeMemory* d = openInit("dante");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->initMemoryType(), View_ConfirmInitializeMemory::INIT_NONE);
    EXPECT_EQ(buttons(*d), "CloseButton ");
    click(d->closeButton());
    ASSERT_TRUE(gone(kInit));
    // Two stages: posted GUI events first, as they might still send something, then both receiving
    // threads. Only after that does an empty record prove anything.
    rig::pumpPosted();
    // Anything the dialogs sent is in before a message sent now.
    dante().runInThread([] {});
    deviceControl->runInThread([] {});
    EXPECT_TRUE(commands(dante()).empty());
    // rfind with position 0 matches at the very start only, so this reads "does not begin with
    // Initialize". Other commands to device control are allowed.
    for (const std::string& c : commands(*deviceControl)) EXPECT_NE(c.rfind("Initialize", 0), 0u) << c;
}

// The ticks are called by hand, so a wait of two minutes (240 ticks of 500 ms) is run through at
// once.
TEST_F(ConfirmInitializeTest, WaitingCyclesItsDotsAndTimesOutOnTheLastTick) {
    View_ConfirmInitializeMemory* d = openInit("AllMemory");
    ASSERT_NE(d, nullptr);
    click(d->okButton());
    // Initialising all memories is sent to both threads, device control and Dante.
    EXPECT_TRUE(received(*deviceControl, "Initialize All"));
    EXPECT_TRUE(received(dante(), "Initialize All"));
    EXPECT_EQ(message(*d), QStringLiteral("Initializing."));
    EXPECT_EQ(buttons(*d), "OKButton(disabled) CancelButton(disabled) ");
    EXPECT_TRUE(d->waitTimer().isActive());
    EXPECT_EQ(d->waitTimer().interval(), 500);
    // The press already shows one dot, so the cycle starts with two. Tick 1 takes entry 0, tick 3
    // is back at one dot, and tick 240 takes entry 239 % 3 = 2, again one dot.
    const char* const dots[] = {"Initializing..", "Initializing...", "Initializing."};
    for (unsigned int tick = 1; tick <= 240; ++tick) {
        (void)d->waitingInitialize();
        ASSERT_EQ(message(*d), QLatin1String(dots[(tick - 1) % 3])) << "tick " << tick;
    }
    // Another mode's answer leaves the wait running.
    answer("Current");
    // Still the text of tick 240: the answer for "Current" does not belong to a dialog that asked
    // for all memories.
    EXPECT_EQ(message(*d), QStringLiteral("Initializing."));
    EXPECT_FALSE(d->isFinished());

    (void)d->waitingInitialize();
    // This is tick 241. The 240 before it all counted as waiting, so a change to the limit has to
    // be made in the loop above too.
    EXPECT_EQ(message(*d), QLatin1String(kFailure));
    EXPECT_EQ(icon(*d), QStringLiteral(":/Common/Confirmation/cfm_icon_error"));
    EXPECT_FALSE(d->waitTimer().isActive());
    // The user can leave the failure.
    EXPECT_EQ(buttons(*d), "CloseButton ");
    (void)rig::grabWidget(*d, rig::outputDir(), "confirm_initialize_timed_out");

    // A late answer still ends in done; Close then closes, asking nothing.
    answer("All");
    // The time-out does not shut the dialog off from its answer: a success arriving afterwards
    // replaces the failure text.
    EXPECT_EQ(message(*d), QStringLiteral("Initializing Done."));
    EXPECT_EQ(buttons(*d), "CloseButton ");
    // Both threads are counted together, so a request sent to either by the Close would change the
    // sum.
    const size_t sent = deviceControl->messageCount() + dante().messageCount();
    click(d->closeButton());
    ASSERT_TRUE(gone(kInit));
    rig::pumpPosted();
    // Anything the Close sent is in before a message sent now.
    dante().runInThread([] {});
    deviceControl->runInThread([] {});
    EXPECT_EQ(deviceControl->messageCount() + dante().messageCount(), sent);
}

// Each mode is ended by the answer carrying its own target, with the result deciding which text
// and icon appear.
TEST_F(ConfirmInitializeTest, TheAnswerOfItsModeEndsTheWaitAndAFailureIsShown) {
    struct Case {
        const char* type;
        const char* request;  // the command its probe receives
        // Picks the probe to look at. "AllMemory" goes to both, and this test looks for it at
        // device control only.
        bool toDante;
        const char* target;   // of the answer
        bool failed;
        const char* shown;
    } cases[] = {
        {"CurrentMemory", "Initialize Current", false, "Current", false, "Initializing Done."},
        {"CurrentMemory", "Initialize Current", false, "Current", true, kFailure},
        {"Dante", "Initialize Dante", true, "Dante", false, "Initializing Done."},
        {"AllMemory", "Initialize All", false, "All", true, kFailure},
    };
    for (const Case& c : cases) {
        View_ConfirmInitializeMemory* d = openInit(c.type);
        ASSERT_NE(d, nullptr) << c.type;
        click(d->okButton());
        EXPECT_TRUE(received(c.toDante ? dante() : *deviceControl, c.request)) << c.type;
        // 0 stands for success and 0x80000000 for a failure. On success the warning icon of the
        // question is kept, and only a failure changes it to the error icon.
        const KVariant result(c.failed ? 0x80000000u : 0u);
        answer(c.target, &result);
        EXPECT_EQ(message(*d), QLatin1String(c.shown)) << c.type;
        EXPECT_EQ(icon(*d), c.failed ? QStringLiteral(":/Common/Confirmation/cfm_icon_error")
                                     : QStringLiteral(":/Common/Confirmation/cfm_icon_warn"));
        EXPECT_EQ(buttons(*d), "CloseButton ") << c.type;
        EXPECT_FALSE(d->waitTimer().isActive());
        click(d->closeButton());
        ASSERT_TRUE(gone(kInit)) << c.type;
    }

    // An answer while still asking ends it too; without "Result" it is done.
    View_ConfirmInitializeMemory* d = openInit("AllMemory");
    ASSERT_NE(d, nullptr);
    answer("All");
    EXPECT_EQ(message(*d), QStringLiteral("Initializing Done."));
    EXPECT_EQ(buttons(*d), "CloseButton ");
    // With the wait over, an event that would ask for an initialisation is turned away instead of
    // starting a new one.
    EXPECT_EQ(d->eventNotification({{"_View_Event", QStringLiteral("InitializeDante")}}), UIWidgets::RES_IGNORED);
    click(d->closeButton());
    ASSERT_TRUE(gone(kInit));
}

TEST_F(ConfirmInitializeTest, ARequestThatCannotBeHandedOverClosesAtOnce) {
    // The sender retries a full queue before giving up. A period of 1 ms keeps that short, and the
    // value is set back below because it holds for the whole process.
    TMS::test_SetSendRetryPeriodMs(1);
    View_ConfirmInitializeMemory* d = openInit("Dante");
    ASSERT_NE(d, nullptr);
    {
        // The jam lasts until the end of this block. The dialog has to close while it is still in
        // place, and it must be lifted before runInThread below can get through.
        confirmtest::QueueJam jam(dante(), "Dante");
        click(d->okButton());
        ASSERT_TRUE(gone(kInit));
    }
    TMS::test_SetSendRetryPeriodMs(100);
    // Anything queued behind the jam is in before a message sent now.
    dante().runInThread([] {});
    for (const std::string& c : commands(dante())) EXPECT_NE(c, "Initialize Dante");
    // The log is the one trace of the lost request, as the dialog closes without showing a
    // failure.
    EXPECT_GT(log.count("[E] View_ConfirmInitializeMemory::onDone - request 3 not handed over (0x80000003)\n"), 0);
}

// A plain notice: Close is its only button, and no options are needed to open it.
TEST_F(ConfirmInitializeTest, TheFormatNoticeOnlyCloses) {
    View_AbstractConfirmation* d = open("View_ConfirmFormatComplete", {});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(message(*d), QStringLiteral("Format Completed.\nPlease remove and reconnect the USB Storage manually."));
    EXPECT_EQ(icon(*d), QStringLiteral(":/Common/Confirmation/cfm_icon_info"));
    EXPECT_EQ(buttons(*d), "CloseButton ");
    (void)rig::grabWidget(*d, rig::outputDir(), "confirm_format_complete");
    click(d->closeButton());
    ASSERT_TRUE(gone("View_ConfirmFormatComplete"));
}
