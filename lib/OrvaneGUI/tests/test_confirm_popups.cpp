// The warning popup as the GUI root's poll shows the pending popups one
// after the other in one kept dialog, and the channel default question:
// what it asks, resets, reports and refreshes, the opens it refuses and
// the changes that withdraw it.
#include "OrvaneCore/OrvaneConsoleIdentity.h"
#include "OrvaneCore/OrvaneDefaultData.h"
#include "OrvaneGUI/Confirm/View_ConfirmReturnDefaultChSetting.h"
#include "OrvaneGUI/Confirm/View_ConfirmWarning.h"
#include "confirm_family_fixture.h"

using familytest::FamilyTest;
using ORVANE::OrvaneChInfo;
using ORVANE::View_AbstractConfirmation;

namespace {

// The icon checks compare these resource paths. Levels 0 and 2 select info and error, and the
// tested levels 1 and 7 select warn.
const char kPopupInfo[] = ":/Common/Confirmation/cfm_icon_info";
const char kPopupWarn[] = ":/Common/Confirmation/cfm_icon_warn";
const char kPopupError[] = ":/Common/Confirmation/cfm_icon_error";
// One parameter stands for the whole reset: input channel 0 has its threshold moved away from the
// default, and the tests then look at whether it came back.
const char kInput0GateThreshold[] = "/Mixing/InputChannel:0/Gate:0/Bank:0/Gate:0/Threshold:0";

}  // namespace

// The popup's dialog is hidden and reused, not destroyed, so these tests judge open and closed by
// the confirmation layer and the visibility and not by whether the instance exists.
class WarningPopupTest : public FamilyTest {
protected:
    // One poll of the root and what it posted.
    ORVANE::View_ConfirmWarning* poll() {
        // The poll only posts the open; the popup appears when the queue is pumped.
        EXPECT_EQ(root->updateWarningMessage(), 0);
        rig::pumpPosted();
        auto* d = dialog<ORVANE::View_ConfirmWarning>("View_ConfirmWarning");
        // The dialog can still be found after it was closed, so it counts as shown only while the
        // layer holds a view. Otherwise null tells the caller that nothing was pending.
        if (d != nullptr && root->viewOnLayer(QStringLiteral("LayerConfirmation")) != nullptr) {
            EXPECT_TRUE(settled(*d));
            return d;
        }
        return nullptr;
    }
    // Waits for both signs, the empty layer and the hidden widget, so that the next poll does not
    // meet a popup that is still closing.
    bool closedKept(ORVANE::View_ConfirmWarning* d) {
        return rig::pumpUntil(
            [&] { return root->viewOnLayer(QStringLiteral("LayerConfirmation")) == nullptr && !d->isVisible(); },
            5000);
    }
};

TEST_F(WarningPopupTest, ThePollShowsOnePopupAtATimeAndEachCloseLetsTheNextCome) {
    ASSERT_EQ(WMSG::requestWarningMessage("WMID_FILE_FORMAT_ERROR"), 0);
    ASSERT_EQ(WMSG::requestWarningMessage("WMID_LOW_BATTERY"), 0);
    ORVANE::View_ConfirmWarning* first = poll();
    ASSERT_NE(first, nullptr);
    // The battery popup was requested second but comes first, so the order shown is not simply the
    // order of the requests. It carries the error icon and the file format popup the warning icon.
    EXPECT_EQ(message(*first), QStringLiteral("Low Battery!"));
    EXPECT_EQ(icon(*first), QLatin1String(kPopupError));
    // A popup only informs, so the close button is its single answer.
    EXPECT_TRUE(first->closeButton()->isVisible());
    EXPECT_FALSE(first->okButton()->isVisible());
    EXPECT_FALSE(first->cancelButton()->isVisible());
    EXPECT_EQ(rig::grabWidget(*first, rig::outputDir(), "confirm_warning_popup").size(), QSize(800, 480));

    click(first->closeButton());
    ASSERT_TRUE(closedKept(first));
    ORVANE::View_ConfirmWarning* second = poll();
    ASSERT_NE(second, nullptr);
    // Comparing the pointers proves the reuse; text and icon therefore have to be set anew for
    // each popup.
    EXPECT_EQ(second, first) << "one instance for every popup";
    EXPECT_EQ(message(*second), QStringLiteral("Unsupported File Format!"));
    EXPECT_EQ(icon(*second), QLatin1String(kPopupWarn));
    // A close of the layer by others cancels the popup as well.
    ASSERT_EQ(root->closeView(QStringLiteral("LayerConfirmation"), QString()), 0);
    ASSERT_TRUE(closedKept(second));
    // The popup closed through its layer counts as shown and does not come back at the next poll.
    EXPECT_EQ(poll(), nullptr) << "nothing left";

    // A request made after the queue has run empty is picked up by the same kept dialog.
    ASSERT_EQ(WMSG::requestWarningMessage("WMID_RECORDER_UPDATE_FINISH"), 0);
    ORVANE::View_ConfirmWarning* third = poll();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(message(*third), QStringLiteral("KRREC UPDATE FINISH"));
    EXPECT_EQ(icon(*third), QLatin1String(kPopupInfo));
    click(third->closeButton());
    ASSERT_TRUE(closedKept(third));

    // A message, not a popup, never opens it.
    ASSERT_EQ(WMSG::requestWarningMessage("WMID_OPERATION_FAILED"), 0);
    EXPECT_EQ(poll(), nullptr);
}

TEST_F(WarningPopupTest, TheLevelOptionChoosesTheIconAndItsAbsenceKeepsTheLastOne) {
    // The order of the rows matters. Level 7 is outside the three icons and gives the warning one.
    // Row d has no level and comes right after level 0, so it must still show info; a fallback to
    // the warning icon would be caught there.
    const struct {
        UIWidgets::ViewOptions options;
        const char* icon;
    } opens[] = {
        {{{"_Message", QStringLiteral("a")}, {"_Level", 2}}, kPopupError},
        {{{"_Message", QStringLiteral("b")}, {"_Level", 7}}, kPopupWarn},
        {{{"_Message", QStringLiteral("c")}, {"_Level", 0}}, kPopupInfo},
        {{{"_Message", QStringLiteral("d")}}, kPopupInfo},
        {{{"_Message", QStringLiteral("e")}, {"_Level", 1}}, kPopupWarn},
    };
    for (const auto& o : opens) {
        View_AbstractConfirmation* d = open("View_ConfirmWarning", o.options);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(message(*d), o.options.value("_Message").toString());
        EXPECT_EQ(icon(*d), QLatin1String(o.icon)) << qPrintable(message(*d));
        ASSERT_EQ(root->closeView(QStringLiteral("LayerConfirmation"), QString()), 0);
        // Waits for the dialog to hide and not to disappear, since the instance is kept for the
        // next row.
        ASSERT_TRUE(rig::pumpUntil([&] { return !d->isVisible(); }, 5000));
    }
}

// The fixture opens a view that plays the opener. The question gets that view's name, resets a
// channel or one of its modules after OK, and has the opener refreshed; takePosted collects those
// refreshes.
class ChannelDefaultTest : public FamilyTest {
protected:
    // The smallest complete request: who asks, which channel, and what to reset. The default
    // channel is category 3, id 0, which is named CH 1 and whose threshold the tests move.
    static UIWidgets::ViewOptions asked(unsigned int copyType, const OrvaneChInfo& ch = OrvaneChInfo(3, 0, false)) {
        return {{"_ViewName", QStringLiteral("View_Opener")}, {"_ChInfoData", ch.toData()}, {"_CopyType", copyType}};
    }
    // A whole channel's defaults come through the channel library of the
    // console's identity, installed before the fields are built.
    void SetUp() override {
        // The product type is set before the resets and the install, so that the channel names and
        // the default data are set up for this product.
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        ORVANE::OrvaneChInfo::test_ResetProductType();
        ORVANE::OrvaneDefaultData::test_ResetMap();
        ORVANE::OrvaneConsoleIdentity::install();
        FamilyTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so it has to be asked
        // about here before root is used.
        if (HasFatalFailure()) return;
        // The opener has to exist before a question names it. What its own opening posted is then
        // thrown away, so the tests see only the refreshes caused by the dialog.
        ASSERT_EQ(root->openView(QStringLiteral("View_Opener"), {}), 0);
        (void)takePosted();
    }
    void TearDown() override {
        // The base goes first, while the identity it was built with is still installed. After that
        // the identity is withdrawn and the default data reset, because this state outlives the
        // fixture.
        FamilyTest::TearDown();
        ORVANE::OrvaneConsoleIdentity::install(false);
        ORVANE::OrvaneDefaultData::test_ResetMap();
    }
    // Reads the value back at once, so a write that did not arrive is not mistaken for a reset
    // later.
    void moveThreshold() {
        writeModel(kInput0GateThreshold, KVariant(-100));
        ASSERT_EQ(valueText(kInput0GateThreshold), "-100");
    }
    // Asks the model for the default instead of repeating a number here. An unknown address gives
    // "-", which no threshold can equal, so a broken lookup makes the comparison fail.
    std::string defaultThreshold() const {
        ModelFramework::TempModelData d;
        ModelFramework::IModelData* raw = nullptr;
        const char* a = kInput0GateThreshold;
        // The length includes the terminating zero, hence the added one; a negative result means
        // that raw was not filled.
        if (root->modelDataCollection()->getModelData(raw, a, (unsigned long)strlen(a) + 1) < 0) return "-";
        (void)d.initialize(raw);
        return std::to_string(d.defaultValue().toInt32());
    }
};

TEST_F(ChannelDefaultTest, DuckingResetsTheGateModuleReportsAndRefreshesTheOpener) {
    moveThreshold();
    // If -100 were the default itself, the comparison after the reset would pass without any
    // reset.
    ASSERT_NE(defaultThreshold(), "-100");
    auto* d = open<ORVANE::View_ConfirmReturnDefaultChSetting>("View_ConfirmReturnDefaultChSetting", asked(9));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(message(*d), QStringLiteral("Reset Ducking to Default?"));
    EXPECT_EQ(icon(*d), QLatin1String(kPopupWarn));
    EXPECT_TRUE(d->okButton()->isVisible());
    EXPECT_TRUE(d->cancelButton()->isVisible());
    // Type 9 is asked for but held as 6, the type of the gate. The texts still say Ducking, so the
    // name is taken from the request and not from the mapped type.
    EXPECT_EQ(d->copyType(), 6u) << "the ducker is the gate module";
    (void)texts.take();
    click(d->okButton());
    EXPECT_TRUE(gone("View_ConfirmReturnDefaultChSetting"));
    EXPECT_EQ(valueText(kInput0GateThreshold), defaultThreshold());
    // Each entry holds the message id and the finished text, joined by a bar.
    EXPECT_EQ(texts.take(), std::vector<std::string>{"WMID_MENU_DEFAULT|Ducking Parameters Reset"});
    // Every view reads the reset channel again, then the opener is refreshed.
    EXPECT_EQ(takePosted(), (QStringList{"refresh:<null>", "refresh:View_Opener"}));
}

TEST_F(ChannelDefaultTest, TheWholeChannelIsNamedByItsOwnNameAndEachModuleByItsName) {
    const OrvaneChInfo input1(3, 0, false);
    // The expected name is computed and then pinned as CH 1, so the question and the message are
    // both checked against a known text.
    const QString name = QString::fromStdString(input1.toString(5));
    ASSERT_EQ(name, QStringLiteral("CH 1"));
    auto* whole = open<ORVANE::View_ConfirmReturnDefaultChSetting>("View_ConfirmReturnDefaultChSetting", asked(1));
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(message(*whole), QStringLiteral("Reset %1 to Default?").arg(name));
    // Moved while the question is already open: the write does not withdraw it, and the reset
    // works on the values present at OK.
    moveThreshold();
    (void)texts.take();
    click(whole->okButton());
    EXPECT_TRUE(gone("View_ConfirmReturnDefaultChSetting"));
    EXPECT_EQ(valueText(kInput0GateThreshold), defaultThreshold());
    EXPECT_EQ(texts.take(), std::vector<std::string>{"WMID_MENU_DEFAULT|" + name.toStdString() + " Parameters Reset"});
    EXPECT_EQ(takePosted(), (QStringList{"refresh:<null>", "refresh:View_Opener"}));

    // Type 6 reads Gate here, although the same module is called Ducking when it is asked for as
    // type 9.
    const struct {
        unsigned int copyType;
        const char* name;
    } modules[] = {{5, "EQ"}, {6, "Gate"}, {7, "Comp"}, {10, "FX"}, {11, "GEQ"}, {17, "DELAY"}};
    for (const auto& m : modules) {
        View_AbstractConfirmation* d = open("View_ConfirmReturnDefaultChSetting", asked(m.copyType));
        ASSERT_NE(d, nullptr) << m.name;
        EXPECT_EQ(message(*d), QStringLiteral("Reset %1 to Default?").arg(QLatin1String(m.name)));
        click(d->cancelButton());
        EXPECT_TRUE(gone("View_ConfirmReturnDefaultChSetting")) << m.name;
    }
    // Checked once for all six modules, as nothing has emptied the list since the reset above.
    EXPECT_TRUE(takePosted().isEmpty()) << "Cancel refreshes nothing";
}

TEST_F(ChannelDefaultTest, ARefusedResetIsReportedAndRefreshesNothing) {
    // With 0 in the forbidden list, the question still opens as usual; the refusal comes only when
    // OK tries to write.
    rights.forbidden = {0};
    moveThreshold();
    View_AbstractConfirmation* d = open("View_ConfirmReturnDefaultChSetting", asked(6));
    ASSERT_NE(d, nullptr);
    (void)texts.take();
    click(d->okButton());
    // The dialog closes after a refused reset as well, and the failure is left to the message.
    EXPECT_TRUE(gone("View_ConfirmReturnDefaultChSetting"));
    EXPECT_EQ(texts.take(), std::vector<std::string>{"WMID_OPERATION_FAILED|Operation Failed!"});
    EXPECT_EQ(valueText(kInput0GateThreshold), "-100");
    EXPECT_TRUE(takePosted().isEmpty());
}

TEST_F(ChannelDefaultTest, AnOpenItCannotAnswerShowsNothing) {
    moveThreshold();
    // Five copy types that the question does not offer, then a channel that was never set, and
    // last a request that is valid except for the missing opener name.
    const UIWidgets::ViewOptions refused[] = {
        asked(0), asked(2), asked(8), asked(12), asked(18),
        asked(1, OrvaneChInfo()),
        {{"_ChInfoData", OrvaneChInfo(3, 0, false).toData()}, {"_CopyType", 6u}},
    };
    for (const UIWidgets::ViewOptions& options : refused) {
        EXPECT_LT(root->openView(QStringLiteral("View_ConfirmReturnDefaultChSetting"), options), 0)
            << options.value("_CopyType").toUInt();
        // Gives a dialog posted in spite of the error a chance to appear before the layer is
        // checked.
        rig::pumpPosted();
        EXPECT_EQ(root->viewOnLayer(QStringLiteral("LayerConfirmation")), nullptr);
    }
    EXPECT_EQ(valueText(kInput0GateThreshold), "-100");
    EXPECT_TRUE(takePosted().isEmpty());
}

TEST_F(ChannelDefaultTest, AnotherChannelARecallOrAMainPageChangeWithdrawsTheQuestion) {
    moveThreshold();
    // An empty notification marks the one row that changes the selected channel through the
    // device; the other two rows send their options as a notification.
    const struct {
        const char* what;
        UIWidgets::ViewOptions notification;  // none: the selected channel changes
    } changes[] = {
        {"selected channel", {}},
        {"recall", {{"_NotificationType", QStringLiteral("_Recalled")}}},
        {"main page", {{"_NotificationType", QStringLiteral("_PageChanged")}, {"_LayerName", QStringLiteral("LayerMain")}}},
    };
    // The value moves on with each use, so every write from here is a real change of the selected
    // channel.
    unsigned int channel = 0x0C100000u;
    for (const auto& c : changes) {
        View_AbstractConfirmation* d = open("View_ConfirmReturnDefaultChSetting", asked(6));
        ASSERT_NE(d, nullptr) << c.what;
        if (c.notification.isEmpty())
            writeFromDeviceControl("ConsoleSetup", "Common/SelectedCH", KVariant(channel++));
        else
            (void)root->sendNotificationEvent(c.notification, QString(), QString(), true);
        EXPECT_TRUE(gone("View_ConfirmReturnDefaultChSetting")) << c.what;
    }
    // One look after all three rounds is enough, because a reset in any of them would have moved
    // the threshold away from -100.
    EXPECT_EQ(valueText(kInput0GateThreshold), "-100") << "nothing reset";
    (void)takePosted();
}
