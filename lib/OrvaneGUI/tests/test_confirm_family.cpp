// The simple confirmation dialogs: each opened as its opener opens it and
// confirmed with a double press, against what it writes, sends, raises and
// opens; the start-up help box and its text; a refusing user level.
#include <functional>

#include "OrvaneGUI/Confirm/View_ConfirmStartupHelp.h"
#include "OrvaneGUI/Confirm/View_ConfirmVBusOnOff.h"
#include "confirm_family_fixture.h"

using familytest::FamilyTest;
using ORVANE::View_AbstractConfirmation;

namespace {

// Addresses in the console's value model. A row writes its start value through one of these and
// reads the result back through the same one, so a mistyped path would spoil both ends of the
// check.
const char kPhantomOn[] = "/Setup/PhantomMaster:0/On:0";
const char kWordClockSource[] = "/Setup/WordClock:0/Source:0";
const char kHelpAtStartup[] = "/StaticSetup/Preference:0/Help:0/ShowAtStartup:0";
const char kDriverMode[] = "/ConsoleSetup/Preference:0/USB:0/DriverMode:0";
const char kGuestIndex[] = "/StaticSetup/UserAccount:0/CurrentUserIndex:0";
const char kIconInfo[] = ":/Common/Confirmation/cfm_icon_info";
const char kIconWarn[] = ":/Common/Confirmation/cfm_icon_warn";
const char kIconError[] = ":/Common/Confirmation/cfm_icon_error";
const char kOverCurrent[] = "Over Current Error! This USB Device is Not Supported. Please Disconnect.";

// One row is one full life of a dialog: start values, opening, looks, an optional extra step, a
// double press, then what came of it. An empty list in posted, raised or driverWrites is itself a
// check, as the lists are compared whole: nothing may have been posted, raised or written.
struct FamilyRow {
    const char* name;
    const char* view;
    UIWidgets::ViewOptions options;
    const char* icon;
    // True expects OK and Cancel with Close hidden, false expects Close alone. It also picks the
    // button that gets the double press.
    bool okCancel;
    const char* message;
    // Written to the model before the dialog opens, while the list after it is read back as text
    // once both presses are done. That is why a start value is a typed KVariant and an expected
    // one a string such as "1".
    std::vector<std::pair<const char*, KVariant>> before;
    std::vector<std::pair<const char*, std::string>> after;
    QStringList posted;
    std::vector<std::string> raised;
    std::vector<unsigned int> driverWrites;
    // The same dialog object must still be shown after the presses. Such a row needs somebody to
    // close the dialog before the next row opens its own; the loop does that in its USB driver
    // mode branch only.
    bool staysOpen;
    const char* png;  // the dialog's picture, when one is kept
    // Runs after the looks are checked and before the first press, so it may change what the
    // confirmation will do, as ticking the help box does, or only check more of the layout.
    std::function<void(FamilyTest&, View_AbstractConfirmation&)> act;
};

// Ticks the start-up help box.
void tickHelpBox(FamilyTest&, View_AbstractConfirmation& d) {
    // The cast gives null for any other dialog class. A failed ASSERT leaves only this helper, and
    // the row then goes on to its presses.
    auto* help = qobject_cast<ORVANE::View_ConfirmStartupHelp*>(&d);
    ASSERT_NE(help, nullptr);
    ASSERT_NE(help->checkBox(), nullptr);
    // The box is 40 by 40, so (20, 20) in its own coordinates is its middle.
    QTest::mouseClick(help->checkBox(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_EQ(help->checkBox()->currentState(), 1);
}

// The notice's longer text gets a wider label and its one button reads OK.
void checkQuickConfigLayout(FamilyTest&, View_AbstractConfirmation& d) {
    EXPECT_EQ(d.messageLabel()->geometry(), QRect(34, 69, 364, 54));
    EXPECT_EQ(d.closeButton()->title(), QStringLiteral("OK"));
}

// Swaps the test's recorder for the built-in host, which makes the same connector end in
// WMID_OPERATION_FAILED. The loop puts the test's recorder back at the start of the next row, so a
// row using this must not rely on recorder.asked.
void useUninitialisedRecorder(FamilyTest&, View_AbstractConfirmation&) {
    (void)ORVANE::OrvaneRecPlayFacade::setHost(&ORVANE::OrvaneRecPlayFacade::builtInHost());
}

// Handed over as "_Message" to dialogs that show a fixed text of their own. Their rows expect that
// fixed text, which proves that the opener's message is ignored; the word clock and driver mode
// rows pass a real text instead and expect to see it.
const QString kGiven = QStringLiteral("Given by the opener");

void phantomTitle(FamilyTest&, View_AbstractConfirmation& d) {
    confirmtest::expectTitleBesideIcon(d, QStringLiteral("+48V Active"));
}

}  // namespace

// The double press is what tests "once". The phantom switch toggles, so with a start of 0 one
// press gives 1, and a second one that was also taken would bring it back to 0 and fail the row.
TEST_F(FamilyTest, EachDialogDoesItsOperationOnceAndClosesOrStays) {
    // The values worth knowing: a phantom value of 5 counts as on and goes to 0. The help box
    // writes the reverse of its tick, so ticked gives 0 and unticked gives 1. Without options, the
    // word clock writes an empty source and the driver mode writes 0, and both show
    // "Message.....". Of the connectors, "_SaveLoad" reaches the driver, "_RecPlay" asks the
    // recorder, and "_Other" touches neither.
    const FamilyRow rows[] = {
        {"phantom off to on", "View_ConfirmPhantomMaster", {{"_Message", kGiven}}, kIconWarn, true,
         "Are you sure you want to change +48V Phantom Active?", {{kPhantomOn, KVariant(0u)}}, {{kPhantomOn, "1"}},
         {}, {}, {}, false, "confirm_family_phantom", &phantomTitle},
        {"phantom on to off", "View_ConfirmPhantomMaster", {}, kIconWarn, true,
         "Are you sure you want to change +48V Phantom Active?", {{kPhantomOn, KVariant(1u)}}, {{kPhantomOn, "0"}},
         {}, {}, {}, false, nullptr, nullptr},
        {"phantom 5 to off", "View_ConfirmPhantomMaster", {}, kIconWarn, true,
         "Are you sure you want to change +48V Phantom Active?", {{kPhantomOn, KVariant(5u)}}, {{kPhantomOn, "0"}},
         {}, {}, {}, false, nullptr, nullptr},
        {"word clock source", "View_ConfirmWordClock",
         {{"_Message", QStringLiteral("Change WORD CLOCK Source?")}, {"_WordClock", QStringLiteral("SLOT1 1/2")}},
         kIconWarn, true, "Change WORD CLOCK Source?", {{kWordClockSource, KVariant("INT", 4)}},
         {{kWordClockSource, "SLOT1 1/2"}}, {}, {}, {}, false, nullptr, nullptr},
        {"word clock without a source", "View_ConfirmWordClock", {}, kIconWarn, true, "Message.....",
         {{kWordClockSource, KVariant("INT", 4)}}, {{kWordClockSource, ""}}, {}, {}, {}, false, nullptr, nullptr},
        {"start-up help ticked", "View_ConfrimStartupHelp", {{"_Message", kGiven}}, kIconInfo, false,
         "Don't Show the Help at Startup.", {{kHelpAtStartup, KVariant(1u)}}, {{kHelpAtStartup, "0"}},
         {"close:LayerHelp/"}, {}, {}, false, "confirm_family_startup_help", &tickHelpBox},
        {"start-up help unticked", "View_ConfrimStartupHelp", {}, kIconInfo, false,
         "Don't Show the Help at Startup.", {{kHelpAtStartup, KVariant(0u)}}, {{kHelpAtStartup, "1"}},
         {"close:LayerHelp/"}, {}, {}, false, nullptr, nullptr},
        {"guest", "View_ConfirmSwitchToGuest",
         {{"_MMSAddress", QLatin1String(kGuestIndex)}, {"_Value", 2u}, {"_Message", kGiven}}, kIconWarn, true,
         "Switch to Guest?", {{kGuestIndex, KVariant(0u)}}, {{kGuestIndex, "2"}},
         {"close:LayerService/", "open:View_Lock"}, {}, {}, false, nullptr, nullptr},
        {"USB driver mode", "View_ConfirmUSBDriverMode",
         {{"_Message", QStringLiteral("Changing the USB Driver Mode requires\nthe console to be restarted")},
          {"_DriverMode", 1u}},
         kIconWarn, true, "Changing the USB Driver Mode requires\nthe console to be restarted",
         {{kDriverMode, KVariant(0u)}}, {{kDriverMode, "1"}}, {}, {}, {}, true, nullptr, nullptr},
        {"USB driver mode without a mode", "View_ConfirmUSBDriverMode", {}, kIconWarn, true, "Message.....",
         {{kDriverMode, KVariant(1u)}}, {{kDriverMode, "0"}}, {}, {}, {}, true, nullptr, nullptr},
        {"storage bus power", "View_ConfirmVBusOnOff",
         {{"_USBConnectorName", QStringLiteral("_SaveLoad")}, {"_Message", kGiven}}, kIconError, false, kOverCurrent,
         {}, {}, {}, {"WMID_OPERATION_FAILED"}, {2}, false, "confirm_family_bus_power", nullptr},
        {"recorder bus power", "View_ConfirmVBusOnOff", {{"_USBConnectorName", QStringLiteral("_RecPlay")}},
         kIconError, false, kOverCurrent, {}, {}, {}, {}, {}, false, nullptr, nullptr},
        {"recorder bus power, recorder not initialised", "View_ConfirmVBusOnOff",
         {{"_USBConnectorName", QStringLiteral("_RecPlay")}}, kIconError, false, kOverCurrent, {}, {}, {},
         {"WMID_OPERATION_FAILED"}, {}, false, nullptr, &useUninitialisedRecorder},
        {"another connector", "View_ConfirmVBusOnOff", {{"_USBConnectorName", QStringLiteral("_Other")}},
         kIconError, false, kOverCurrent, {}, {}, {}, {}, {}, false, nullptr, nullptr},
        {"quick config", "View_ConfirmQuickConfig", {{"_Message", kGiven}}, kIconWarn, false,
         "Kem OUTPUT is in Use by Another KR. \"with OUTPUT\" in Quick Config is Turn off.", {}, {},
         {"open:View_SettingSlotSetup"}, {}, {}, false, "confirm_family_quick_config", &checkQuickConfigLayout},
    };
    // The rows share one fixture and their order counts. The checks after the loop look at what
    // the guest and quick config rows left behind, and the guest row posts a close of
    // LayerService, so quick config has to come after it.
    for (const FamilyRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Start values go in before the records are emptied below, so nothing that this
        // preparation raises or posts can be taken for the dialog's own doing.
        for (const auto& b : row.before) writeModel(b.first, b.second);
        (void)ORVANE::OrvaneRecPlayFacade::setHost(&recorder);
        // The recorder, the posted list, the warnings and the driver writes all outlive a row.
        // Each is emptied here, or one row's leftovers would fail the next.
        recorder.asked.clear();
        (void)takePosted();
        (void)warnings.take();
        (void)driver.take();
        // The message record is not emptied between rows, so later checks compare with this count
        // and not with zero.
        const size_t sentBefore = deviceControl->messageCount();

        View_AbstractConfirmation* d = open(row.view, row.options);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(message(*d), QString::fromUtf8(row.message));
        EXPECT_EQ(icon(*d), QLatin1String(row.icon));
        EXPECT_EQ(d->okButton()->isVisible(), row.okCancel);
        EXPECT_EQ(d->cancelButton()->isVisible(), row.okCancel);
        EXPECT_EQ(d->closeButton()->isVisible(), !row.okCancel);
        // Only rows that name a picture are grabbed. Just the size is compared here, not what the
        // picture shows.
        if (row.png != nullptr) {
            const QImage picture = rig::grabWidget(*d, rig::outputDir(), QLatin1String(row.png));
            EXPECT_EQ(picture.size(), QSize(800, 480));
        }
        if (row.act) row.act(*this, *d);
        // The button is looked up once and pressed twice, so it has to survive the first press
        // even when that press closes the dialog.
        UIWidgets::PAButton* confirm = row.okCancel ? d->okButton() : d->closeButton();
        click(confirm);
        click(confirm);

        // Posted events are delivered before looking, because a close that was merely posted would
        // otherwise go unnoticed and the dialog would seem to have stayed.
        if (row.staysOpen) {
            rig::pumpPosted();
            EXPECT_EQ(dialog(row.view), d);
            EXPECT_TRUE(d->isVisible());
        } else {
            EXPECT_TRUE(gone(row.view));
        }
        for (const auto& a : row.after) EXPECT_EQ(valueText(a.first), a.second) << a.first;
        EXPECT_EQ(takePosted(), row.posted);
        EXPECT_EQ(warnings.take(), row.raised);
        EXPECT_EQ(driver.take(), row.driverWrites);
        // The names are compared as std::string, since == on two char pointers would compare
        // addresses. This dialog is the one in the table that sends a command, and the command
        // arrives on another thread, hence the wait instead of a plain comparison.
        if (row.view == std::string("View_ConfirmUSBDriverMode")) {
            ASSERT_TRUE(tmstest::waitFor([&] { return deviceControl->messageCount() == sentBefore + 1; }));
            const TMS::AbstractMessage sent = deviceControl->messages().back();
            EXPECT_STREQ(sent.data("CommandName").toString(), "Backup");
            EXPECT_STREQ(sent.data("Target").toString(), "All");
            EXPECT_STREQ(sent.data("Reason").toString(), "Reboot");
            // The dialog stays after its command, so the test closes it by layer. Left open, it
            // would still be there when the next row opens another dialog.
            ASSERT_EQ(root->closeView(QStringLiteral("LayerConfirmation"), QString()), 0);
            EXPECT_TRUE(gone(row.view));
        } else {
            // Anything the dialog sent is in before a message sent now.
            deviceControl->runInThread([] {});
            EXPECT_EQ(deviceControl->messageCount(), sentBefore) << "no command";
        }
        // A single true for two presses: the recorder was asked once. The row for the
        // uninitialised recorder is left out, because there the built-in host is asked instead.
        if (row.name == std::string("recorder bus power")) EXPECT_EQ(recorder.asked, std::vector<bool>{true});
    }
    // Left by the guest row: its posted "open:View_Lock" was really carried out, with the lock
    // mode handed on as an option.
    ASSERT_NE(lockView->view(), nullptr);
    EXPECT_EQ(lockView->view()->lastOptions.value("_LockMode").toString(), QStringLiteral("ScreenLock"));
    ASSERT_NE(slotSetup->view(), nullptr);
    EXPECT_EQ(slotSetup->view()->lastOptions.value("_RightButton").toString(), QStringLiteral("View_SystemSettingMenu"));
    // The last row's view is the one now on the service layer.
    EXPECT_EQ(root->viewOnLayer(QStringLiteral("LayerService"))->viewInfo().viewName(),
              QStringLiteral("View_SettingSlotSetup"));
}

// Follows the lock on the buttons through a full cycle: the first OK sends, further presses are
// dropped while the buttons are off, and once they are back OK sends again and Cancel closes.
TEST_F(FamilyTest, TheDriverModeQuestionAnswersAgainOnlyAfterASecond) {
    View_AbstractConfirmation* d = open("View_ConfirmUSBDriverMode", {{"_DriverMode", 1u}});
    ASSERT_NE(d, nullptr);
    const size_t before = deviceControl->messageCount();
    QElapsedTimer since;
    // Started before the first press, so the measured time includes the whole lock. A lock of one
    // second can then never measure as less than 1000 ms.
    since.start();
    click(d->okButton());
    click(d->okButton());
    // Cancel is pressed within the lock as well. Were it taken, the dialog would close and the
    // steps below would have nothing to work on.
    click(d->cancelButton());
    ASSERT_TRUE(tmstest::waitFor([&] { return deviceControl->messageCount() == before + 1; }));
    ASSERT_TRUE(buttonsBack(*d));
    EXPECT_GE(since.elapsed(), 1000);
    // Anything the presses sent is in before a message sent now.
    deviceControl->runInThread([] {});
    EXPECT_EQ(deviceControl->messageCount(), before + 1) << "the second press was not taken";
    // The same dialog asks a second time: the count goes from before + 1 to before + 2, without
    // reopening.
    click(d->okButton());
    EXPECT_TRUE(tmstest::waitFor([&] { return deviceControl->messageCount() == before + 2; }));
    EXPECT_EQ(dialog("View_ConfirmUSBDriverMode"), d);
    // Cancel closes it and asks nothing.
    ASSERT_TRUE(buttonsBack(*d));
    // The second OK locked the buttons again, so this press counts only because the wait above saw
    // them come back.
    click(d->cancelButton());
    EXPECT_TRUE(gone("View_ConfirmUSBDriverMode"));
    deviceControl->runInThread([] {});
    EXPECT_EQ(deviceControl->messageCount(), before + 2);
}

// Leaving out either option, or both, makes the opening itself fail, so the question can never be
// asked without knowing where to write or what.
TEST_F(FamilyTest, TheGuestQuestionNeedsItsAddressAndValue) {
    const UIWidgets::ViewOptions incomplete[] = {
        {{"_Value", 2u}},
        {{"_MMSAddress", QLatin1String(kGuestIndex)}},
        {},
    };
    for (const UIWidgets::ViewOptions& options : incomplete) {
        // The root is called directly because the returned code is the point: it must be negative.
        // Posted events are then delivered, so that a dialog opened late would be found on the
        // layer.
        EXPECT_LT(root->openView(QStringLiteral("View_ConfirmSwitchToGuest"), options), 0);
        rig::pumpPosted();
        EXPECT_EQ(root->viewOnLayer(QStringLiteral("LayerConfirmation")), nullptr);
    }
}

TEST_F(FamilyTest, TheStartupHelpBoxSitsBesideItsTextAndTheTextWorksIt) {
    auto* d = open<ORVANE::View_ConfirmStartupHelp>("View_ConfrimStartupHelp", {});
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->checkBox(), nullptr);
    EXPECT_EQ(d->checkBox()->parentWidget(), d->base());
    // The box spans x 56 to 96 and the text starts at 106, which leaves a gap of 10 between them.
    EXPECT_EQ(d->checkBox()->geometry(), QRect(56, 69, 40, 40));
    EXPECT_EQ(d->messageLabel()->pos(), QPoint(106, 76));
    EXPECT_EQ(d->checkBox()->currentState(), 0);
    // In the label's own coordinates, so the click lands on the text and not on the box beside it.
    const QPoint onText(40, 20);
    QTest::mouseClick(d->messageLabel(), Qt::LeftButton, Qt::NoModifier, onText);
    EXPECT_EQ(d->checkBox()->currentState(), 1);
    QTest::mouseClick(d->messageLabel(), Qt::LeftButton, Qt::NoModifier, onText);
    EXPECT_EQ(d->checkBox()->currentState(), 0);
    // Two quick touches, as Qt delivers them: the second press comes as a
    // double click, and it counts.
    QTest::mouseClick(d->messageLabel(), Qt::LeftButton, Qt::NoModifier, onText);
    EXPECT_EQ(d->checkBox()->currentState(), 1);
    // The box stands at 1 here. If the label handled plain presses only, the double click would be
    // lost and the box would stay at 1 instead of going back to 0.
    QTest::mouseDClick(d->messageLabel(), Qt::LeftButton, Qt::NoModifier, onText);
    QTest::mouseRelease(d->messageLabel(), Qt::LeftButton, Qt::NoModifier, onText);
    EXPECT_EQ(d->checkBox()->currentState(), 0);
}

// The refusal is met on the write and not on opening, so each dialog still opens and takes its
// press. Only the value and the warning tell that nothing was changed.
TEST_F(FamilyTest, ARefusedUserLevelWarnsWhereTheValueWouldChangeAndTheDialogClosesAllTheSame) {
    struct Case {
        const char* view;
        UIWidgets::ViewOptions options;
        const char* address;
        unsigned int value;  // before, and after the refused write
        bool okCancel;
        // False where the dialog writes the value already held: with no change to make, the
        // refusal is not reported.
        bool warns;
        bool staysOpen;
    } cases[] = {
        {"View_ConfirmPhantomMaster", {}, kPhantomOn, 0, true, true, false},
        {"View_ConfirmSwitchToGuest", {{"_MMSAddress", QLatin1String(kGuestIndex)}, {"_Value", 2u}}, kGuestIndex, 0,
         true, true, false},
        // Unticked writes 1, which it holds already.
        {"View_ConfrimStartupHelp", {}, kHelpAtStartup, 1, false, false, false},
        {"View_ConfirmUSBDriverMode", {{"_DriverMode", 1u}}, kDriverMode, 0, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        // The refusal from the previous case is lifted first, so that the start value can be
        // written, and set again before the dialog opens. Warnings up to that point are dropped.
        levels.refuse = false;
        writeModel(c.address, KVariant(c.value));
        levels.refuse = true;
        (void)warnings.take();
        View_AbstractConfirmation* d = open(c.view, c.options);
        ASSERT_NE(d, nullptr);
        click(c.okCancel ? d->okButton() : d->closeButton());
        // The driver mode dialog stays even when its write is refused. It is closed here, so the
        // check below holds for both kinds.
        if (c.staysOpen) {
            rig::pumpPosted();
            EXPECT_EQ(dialog(c.view), d);
            ASSERT_EQ(root->closeView(QStringLiteral("LayerConfirmation"), QString()), 0);
        }
        EXPECT_TRUE(gone(c.view));
        // The start value has to be there still: for the guest case 0, although the dialog was
        // told to write 2.
        EXPECT_EQ(valueText(c.address), std::to_string(c.value));
        const std::vector<std::string> raised = warnings.take();
        EXPECT_EQ(raised, c.warns ? std::vector<std::string>{"WMID_PERMISSION_DENIED"} : std::vector<std::string>{});
    }
    levels.refuse = false;
}
