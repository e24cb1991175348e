// The memory initialisation question over the real road: the device-control
// thread as the editor starts it initialises the current memories and its
// answer comes back through the real "GUIBridge" and the GUI root.
#include <QTest>

#include "OrvaneCore/tests/device_control_fixture.h"
#include "OrvaneGUI/Confirm/ConfirmationViews.h"
#include "OrvaneGUI/Confirm/View_ConfirmInitializeMemory.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "gui_root_fixture.h"

using ORVANE::View_ConfirmInitializeMemory;

namespace {

const char kInitDialog[] = "View_ConfirmInitializeMemory";

// Joins the device-control thread of the base fixture to a GUI root through a real bridge thread.
// The dialog's request and its answer therefore cross threads, and the test has to pump events to
// see the result.
class ConfirmInitDeviceTest : public dctest::DeviceControlTest {
protected:
    static void SetUpTestSuite() {
        (void)rig::app();
        ASSERT_GT(rig::registerPlaceholderResources(RV8_IMAGE_TABLE), 0);
    }
    // The order matters. The console needs the root, the holder has to be known to the root before
    // the dialog can be opened, and the bridge must exist before start(), because guiBridge()
    // returns null until then.
    void SetUp() override {
        dctest::DeviceControlTest::SetUp();
        root.reset(new guiroot::TestRoot);
        console.reset(new rig::RigConsole(*root));
        holder.reset(ORVANE::createConfirmationHolder(nullptr, "LayerDiagUpper", kInitDialog, false));
        ASSERT_NE(holder, nullptr);
        ASSERT_EQ(root->addViewHolder(*holder), 0);
        bridge.reset(new ORVANE::OrvaneGUIBridgeThread);
        console->window().show();
        start();
    }
    // Closing and finalising each get their posted events delivered while everything still exists.
    // The thread is stopped before the bridge it answers through is destroyed, and the rest goes
    // in reverse order of creation.
    void TearDown() override {
        (void)root->closeView("LayerDiagUpper", QString());
        rig::pumpPosted();
        (void)root->finalize();
        rig::pumpPosted();
        stop();
        bridge.reset();
        holder.reset();
        console.reset();
        root.reset();
        dctest::DeviceControlTest::TearDown();
    }
    TMS::AbstractThread* guiBridge() override { return bridge.get(); }
    // Null while the holder has no instance, since qobject_cast passes a null pointer through.
    View_ConfirmInitializeMemory* dialog() const { return qobject_cast<View_ConfirmInitializeMemory*>(holder->instance()); }

    std::unique_ptr<guiroot::TestRoot> root;
    std::unique_ptr<rig::RigConsole> console;
    std::unique_ptr<UIWidgets::ViewHolder> holder;
    std::unique_ptr<ORVANE::OrvaneGUIBridgeThread> bridge;
};

void press(UIWidgets::PAButton* b) {
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(b->width() / 2, b->height() / 2));
}

}  // namespace

TEST_F(ConfirmInitDeviceTest, DeviceControlsAnswerReachesTheDialogThroughTheBridge) {
    ASSERT_EQ(root->openView(QString::fromLatin1(kInitDialog), {{"_InitMemoryType", QStringLiteral("CurrentMemory")}}), 0);
    View_ConfirmInitializeMemory* d = dialog();
    ASSERT_NE(d, nullptr);
    // The press waits until the opening animation has stopped.
    ASSERT_TRUE(rig::pumpUntil([&] { return d->animation().state() == QAbstractAnimation::Stopped; }, 5000));
    EXPECT_EQ(d->messageLabel()->title(), QStringLiteral("Initialize Current Memories?"));
    press(d->okButton());
    // A real initialisation runs behind this, hence the long limit of 60 seconds. On a time-out
    // the text shown last is printed, which tells a failure message from an endless wait.
    ASSERT_TRUE(rig::pumpUntil([&] { return d->messageLabel()->title() == QLatin1String("Initializing Done."); }, 60000))
        << d->messageLabel()->title().toStdString();
    // Exactly one answer came through the root. The same count is taken again at the end, to show
    // that Close asked for nothing more.
    EXPECT_EQ(std::count(root->handled.begin(), root->handled.end(), "message:Re:Initialize@gui"), 1);
    EXPECT_TRUE(d->closeButton()->isVisible());
    EXPECT_TRUE(d->closeButton()->isEnabled());
    EXPECT_FALSE(d->okButton()->isVisible());
    EXPECT_FALSE(d->waitTimer().isActive());
    (void)rig::grabWidget(*d, rig::outputDir(), "confirm_initialize_done");
    press(d->closeButton());
    // Both are needed: the holder has let go of its instance and the layer is empty.
    ASSERT_TRUE(rig::pumpUntil([&] { return holder->instance() == nullptr && root->viewOnLayer("LayerDiagUpper") == nullptr; },
                               5000));
    // Device control answers in order: a request from the Close would have
    // been answered before this one.
    m_Sync->sendCommand("Backup", {{"Target", "Current"}, {"Reason", "probe"}});
    // The backup answer serves as a marker. Once it has been handled, any earlier answer has been
    // too, so the count below is final.
    ASSERT_TRUE(rig::pumpUntil(
        [&] { return std::count(root->handled.begin(), root->handled.end(), "message:Re:Backup@gui") > 0; }, 30000));
    EXPECT_EQ(std::count(root->handled.begin(), root->handled.end(), "message:Re:Initialize@gui"), 1);
}
