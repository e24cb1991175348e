// The confirmation dialog base in the console GUI root: its picture and
// layout, the slide in and out and its reversal, the button guard, the level
// icons, the selected-channel variant's close rules and the disconnect
// warning that answers the view that asked.
#include <QElapsedTimer>

#include "OrvaneGUI/Confirm/View_ConfirmDisconnectNetwork.h"
#include "confirm_fixture.h"

using confirmtest::ConfirmTest;
using ORVANE::View_AbstractConfirmation;
using ORVANE::View_AbstractConfirmationSelCh;

namespace {

// A question that records its hooks; its OK keeps it open unless told.
class ProbeConfirmation : public View_AbstractConfirmationSelCh {
public:
    ProbeConfirmation(UIWidgets::ViewInfo& info, QWidget* parent) : View_AbstractConfirmationSelCh(info, parent) {}
    // Counts the call and then hands on to the class under test, so counting leaves the real
    // opening behaviour in place.
    kerr_t eventOpened() override {
        ++opened;
        return View_AbstractConfirmationSelCh::eventOpened();
    }
    // While closeOnDone is false this answers 0 without calling the inherited onDone, which is
    // what would close the dialog. One open probe can therefore count several presses.
    kerr_t onDone() override {
        ++dones;
        return closeOnDone ? View_AbstractConfirmationSelCh::onDone() : 0;
    }
    int opened = 0;
    int dones = 0;
    bool closeOnDone = false;
};

class ConfirmBaseTest : public ConfirmTest {
protected:
    // An ASSERT that fails in the inherited SetUp returns from that function alone, so the check
    // for a fatal failure is needed to keep this one from using a root that was not set up.
    void SetUp() override {
        ConfirmTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(root->addViewHolder(probeHolder), 0);
    }
    // Uses EXPECT because ASSERT returns no value and cannot stand in a function that returns one.
    // A failed opening may therefore give null, and the tests check the pointer before using it.
    ProbeConfirmation* openProbe(const UIWidgets::ViewOptions& options = {}) {
        EXPECT_EQ(root->openView(QStringLiteral("View_Probe"), options), 0);
        return static_cast<ProbeConfirmation*>(probeHolder.instance());
    }
    // Its instance() turns null once the dialog has slid out and been deleted; the tests wait for
    // that to know that a closing is complete.
    UIWidgets::DefaultViewHolder<ProbeConfirmation> probeHolder{nullptr, "LayerConfirmation", "View_Probe", false};
};

}  // namespace

TEST_F(ConfirmBaseTest, SlidesInOverTheVeilWithCloseAloneUntilATypeIsSet) {
    // Drops the requests recorded during set-up, so that the check at the end of the test sees
    // just those that the opening caused.
    console->recorder().requests.clear();
    ProbeConfirmation* probe = openProbe();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->geometry(), QRect(0, 0, 800, 480));
    // The panel is centred across the screen, (800 - 432) / 2 = 184, and its top edge at 480
    // equals the screen height, so none of it shows yet.
    EXPECT_EQ(probe->base()->geometry(), QRect(184, 480, 432, 211)) << "starts below the screen";
    EXPECT_EQ(probe->opened, 0);
    ASSERT_TRUE(settled(*probe));
    EXPECT_EQ(probe->opened, 1) << "once the slide ends";

    // Positions are relative to the parent widget. Cancel and OK leave 81 pixels on either side of
    // the 432 wide panel, and Close is centred at (432 - 120) / 2 = 156. Close spans 156 to 276
    // and so overlaps both of the others, which is why it must be hidden when they show.
    struct Child {
        const char* name;
        QRect rect;
    } children[] = {{"CancelButton", {81, 137, 120, 50}}, {"OKButton", {231, 137, 120, 50}},
                    {"CloseButton", {156, 137, 120, 50}}, {"MessageLabel", {56, 69, 320, 68}},
                    {"TitleLabel", {195, 23, 39, 39}}};
    for (const Child& c : children) {
        QWidget* w = probe->base()->findChild<QWidget*>(QLatin1String(c.name));
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(w->geometry(), c.rect) << c.name;
    }
    // Without a "_Message" option the label keeps this text.
    EXPECT_EQ(message(*probe), QStringLiteral("Message....."));
    EXPECT_FALSE(probe->cancelButton()->isVisible());
    EXPECT_FALSE(probe->okButton()->isVisible());
    EXPECT_TRUE(probe->closeButton()->isVisible());
    EXPECT_EQ(probe->closeButton()->title(), QStringLiteral("Close"));

    (void)rig::grabWidget(*probe, rig::outputDir(), "confirm_base_close");
    // Over nothing, so that the veil's own alpha shows.
    QImage picture(probe->size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    // DrawChildren alone leaves out DrawWindowBackground, which is on by default and would paint
    // behind the veil and spoil its alpha.
    probe->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    // Back to plain, not premultiplied, alpha for the comparison with QColor. The 153 expected
    // below is 60 percent of 255.
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    (void)rig::savePng(picture, rig::outputDir(), "confirm_base_veil");
    EXPECT_EQ(picture.size(), QSize(800, 480));
    EXPECT_TRUE(rig::allPixels(picture, QRect(0, 0, 800, 100), QColor(0, 0, 0, 153))) << "the veil";
    // The strip left of the panel, over the panel's height: it ends at x 182, just short of the
    // panel's left edge at 184.
    EXPECT_TRUE(rig::allPixels(picture, QRect(0, 134, 183, 211), QColor(0, 0, 0, 153)));
    EXPECT_FALSE(rig::allPixels(picture, QRect(190, 140, 10, 10), QColor(0, 0, 0, 153))) << "the panel";

    ASSERT_EQ(probe->setType(View_AbstractConfirmation::TYPE_OK_CANCEL), 0);
    EXPECT_TRUE(probe->cancelButton()->isVisible());
    EXPECT_TRUE(probe->okButton()->isVisible());
    EXPECT_FALSE(probe->closeButton()->isVisible());
    (void)rig::grabWidget(*probe, rig::outputDir(), "confirm_base_ok_cancel");
    // The same type again changes nothing.
    probe->closeButton()->show();
    // The Close button shown by hand is the marker here: had setType arranged the buttons again,
    // it would be hidden as it was after the first call.
    ASSERT_EQ(probe->setType(View_AbstractConfirmation::TYPE_OK_CANCEL), 0);
    EXPECT_TRUE(probe->closeButton()->isVisible());

    // Runs the events still queued, since a request to close the context menu that was merely
    // posted would otherwise slip past the check.
    rig::pumpPosted();
    EXPECT_TRUE(console->recorder().requests.filter("close:LayerContextMenu").isEmpty())
        << "a question leaves the context menu alone";
}

TEST_F(ConfirmBaseTest, TheMessageOptionAndTheLevelIcons) {
    ProbeConfirmation* probe = openProbe({{"_Message", QStringLiteral("Sure?")}});
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(message(*probe), QStringLiteral("Sure?"));
    UIWidgets::PALabel* icon = probe->base()->findChild<UIWidgets::PALabel*>(QStringLiteral("TitleLabel"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->title(), QStringLiteral(":/Common/Confirmation/cfm_icon_warn")) << "warning when built";
    // The warning level comes last because its icon is already showing when the dialog is built;
    // in this order each step has to change the picture.
    const struct {
        int level;
        const char* icon;
    } levels[] = {{0, ":/Common/Confirmation/cfm_icon_info"}, {2, ":/Common/Confirmation/cfm_icon_error"},
                  {1, ":/Common/Confirmation/cfm_icon_warn"}};
    for (const auto& l : levels) {
        ASSERT_EQ(probe->setConfirmationLevel(View_AbstractConfirmation::ConfirmationLevel(l.level)), 0);
        EXPECT_EQ(icon->title(), QLatin1String(l.icon)) << l.level;
        EXPECT_TRUE(icon->isVisible()) << l.level;
    }
    // Level 3 is accepted with 0 like the others, but it hides the icon instead of changing it.
    ASSERT_EQ(probe->setConfirmationLevel(View_AbstractConfirmation::ConfirmationLevel(3)), 0);
    EXPECT_FALSE(icon->isVisible());
    ASSERT_EQ(probe->setTitle(QStringLiteral("Shown nowhere")), 0);
    // The title is accepted yet gets no label of its own: the search, which goes through the whole
    // tree, still finds two.
    EXPECT_TRUE(probe->findChildren<UIWidgets::PALabel*>().size() == 2);
}

TEST_F(ConfirmBaseTest, TwoPressesWithinASecondAnswerOnceAndTheButtonsComeBackAfterIt) {
    ProbeConfirmation* probe = openProbe();
    ASSERT_NE(probe, nullptr);
    ASSERT_TRUE(settled(*probe));
    ASSERT_EQ(probe->setType(View_AbstractConfirmation::TYPE_OK_CANCEL), 0);
    // Started before the first press, so the time it shows can only be longer than the time the
    // buttons were disabled, never shorter.
    QElapsedTimer since;
    since.start();
    click(probe->okButton());
    // The first press has disabled the buttons, so this press and the one on Cancel have no effect
    // and the count stays at one.
    click(probe->okButton());
    click(probe->cancelButton());
    EXPECT_EQ(probe->dones, 1);
    EXPECT_FALSE(probe->okButton()->isEnabled());
    EXPECT_FALSE(probe->closeButton()->isEnabled());
    ASSERT_TRUE(rig::pumpUntil([&] { return probe->okButton()->isEnabled(); }, 5000));
    EXPECT_GE(since.elapsed(), 1000);
    EXPECT_TRUE(probe->cancelButton()->isEnabled());
    click(probe->okButton());
    EXPECT_EQ(probe->dones, 2);

    // The base's answer closes the dialog: it slides out and is deleted.
    probe->closeOnDone = true;
    // The second counted press disabled the buttons again; without this wait the next click would
    // be lost and the dialog would stay open.
    ASSERT_TRUE(rig::pumpUntil([&] { return probe->okButton()->isEnabled(); }, 5000));
    click(probe->okButton());
    EXPECT_EQ(probe->animation().direction(), QAbstractAnimation::Backward);
    ASSERT_TRUE(rig::pumpUntil([&] { return probeHolder.instance() == nullptr; }, 5000));
}

TEST_F(ConfirmBaseTest, AClosingInMidSlideReversesItAndTheDialogNeverOpens) {
    ProbeConfirmation* probe = openProbe();
    ASSERT_NE(probe, nullptr);
    // The panel starts at 480 and rises, so a top edge above 400 shows that the slide is under
    // way.
    ASSERT_TRUE(rig::pumpUntil([&] { return probe->base()->y() < 400; }, 5000));
    const int at = probe->base()->y();
    ASSERT_EQ(root->closeView(QStringLiteral("LayerConfirmation"), QString()), 0);
    EXPECT_EQ(probe->animation().direction(), QAbstractAnimation::Backward);
    EXPECT_EQ(probe->animation().state(), QAbstractAnimation::Running);
    // With the panel caught at 390 the limit is 330, so a closing that first jumped to the resting
    // place near the middle of the screen would fail. The 60 pixels are leeway for movement
    // between the two readings.
    EXPECT_GE(probe->base()->y(), at - 60) << "from where it is, not from the top";
    // A QPointer turns null when its object is deleted, whereas the plain pointer would be left
    // dangling.
    QPointer<ProbeConfirmation> watched(probe);
    ASSERT_TRUE(rig::pumpUntil([&] { return watched.isNull(); }, 5000));
    EXPECT_EQ(probeHolder.instance(), nullptr);
}

TEST_F(ConfirmBaseTest, AQuestionOnTheSelectedChannelClosesWhenItsSituationChanges) {
    struct Case {
        const char* type;
        const char* layer;
        bool closes;
    } cases[] = {
        {"_PageChanged", "LayerMain", true},        {"_PageChanged", "LayerService", true},
        {"_PageChanged", "LayerLibrarySub", true},  {"_PageChanged", "LayerToolBar", false},
        {"_PageChanged", "LayerConfirmation", false}, {"_Recalled", "", true},
        {"_ProjectChanged", "", true},              {"_Other", "LayerMain", false},
    };
    for (const Case& c : cases) {
        ProbeConfirmation* probe = openProbe();
        ASSERT_NE(probe, nullptr) << c.type;
        ASSERT_TRUE(settled(*probe));
        UIWidgets::ViewOptions note{{"_NotificationType", QLatin1String(c.type)},
                                    {"_LayerName", QLatin1String(c.layer)},
                                    {"_OpenClose", QStringLiteral("_Open")}};
        // The answer is RES_NONE whether or not the dialog closes, so the return value does not
        // tell the cases apart; the direction of the slide does.
        EXPECT_EQ(probe->eventNotification(note), UIWidgets::RES_NONE);
        rig::pumpPosted();
        EXPECT_EQ(probe->animation().direction() == QAbstractAnimation::Backward, c.closes) << c.type << c.layer;
        // A dialog that rightly stayed open is closed by hand, so that the next round starts with
        // no instance left over.
        if (!c.closes) ASSERT_EQ(root->closeView(QStringLiteral("LayerConfirmation"), QString()), 0);
        ASSERT_TRUE(rig::pumpUntil([&] { return probeHolder.instance() == nullptr; }, 5000)) << c.type;
    }
    // Hidden, it ignores everything.
    ProbeConfirmation* probe = openProbe();
    ASSERT_NE(probe, nullptr);
    probe->hide();
    EXPECT_EQ(probe->eventNotification({{"_NotificationType", QStringLiteral("_Recalled")}}), UIWidgets::RES_IGNORED);
    // A hidden dialog ignores notifications, "_Recalled" included, so it is made visible again
    // before the next step.
    probe->show();

    // Another selected channel, written elsewhere, withdraws the question.
    ASSERT_TRUE(settled(*probe));
    writeFromDeviceControl("ConsoleSetup", "Common/SelectedCH", KVariant(0x0C100000u));
    ASSERT_TRUE(rig::pumpUntil([&] { return probeHolder.instance() == nullptr; }, 10000));
}

TEST_F(ConfirmBaseTest, TheDisconnectWarningAnswersTheViewThatAsked) {
    ASSERT_EQ(root->openView(QStringLiteral("View_Asking"), {}), 0);
    struct Case {
        const char* type;
        const char* message;
        bool ok;
    } cases[] = {
        {"_Load", "Editor and Mirelo will be disconnected\nduring loading.\nContinue?", true},
        {"_Load", "Editor and Mirelo will be disconnected\nduring loading.\nContinue?", false},
        {"_SaveLog", "Editor and Mirelo will be disconnected\nduring saving log.\nContinue?", true},
        {"_Reboot", "", false},
    };
    for (const Case& c : cases) {
        // Forgets the answer of the round before, which could otherwise pass for this one.
        returnView->view()->lastNotification.clear();
        View_AbstractConfirmation* d =
            open("View_ConfirmDisconnectNetwork", {{"_ConfirmType", QLatin1String(c.type)},
                                                   {"_ReturnLayerName", QStringLiteral("LayerService")},
                                                   {"_ReturnViewName", QStringLiteral("View_Asking")}});
        ASSERT_NE(d, nullptr) << c.type;
        EXPECT_EQ(message(*d), QString::fromUtf8(c.message)) << c.type;
        EXPECT_TRUE(d->okButton()->isVisible());
        EXPECT_TRUE(d->cancelButton()->isVisible());
        // Made a std::string because == between two character pointers would compare addresses,
        // not text.
        if (c.type == std::string("_Load") && c.ok) (void)rig::grabWidget(*d, rig::outputDir(), "confirm_disconnect");
        click(c.ok ? d->okButton() : d->cancelButton());
        EXPECT_EQ(d->animation().direction(), QAbstractAnimation::Backward) << "closing already";
        rig::pumpPosted();
        const UIWidgets::ViewOptions& got = returnView->view()->lastNotification;
        EXPECT_EQ(got.value("_NotificationType").toString(), QStringLiteral("_ConfirmResult")) << c.type;
        // Checked before the value is read: a missing "_Result" would read as false and pass for a
        // Cancel.
        ASSERT_TRUE(got.contains("_Result"));
        EXPECT_EQ(got.value("_Result").toBool(), c.ok) << c.type;
        // The next round opens the same view, so this one has to be gone first.
        ASSERT_TRUE(gone("View_ConfirmDisconnectNetwork"));
    }
}
