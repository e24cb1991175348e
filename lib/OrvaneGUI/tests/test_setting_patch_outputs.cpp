// The output-side patch selection pages of one channel inside the console
// GUI root: the output patch page (its channels, hand-overs, steps, side
// plates and confirmation) and the insert-out page (one port per send).
#include <set>

#include "OrvaneCore/OrvanePortInfo.h"
#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Common/Widget_PortPlate.h"
#include "OrvaneGUI/Setting/SettingViews.h"
#include "OrvaneGUI/Setting/View_SettingPatchInsertOut.h"
#include "OrvaneGUI/Setting/View_SettingPatchOutput.h"
#include "setting_fixture.h"

namespace {

using ORVANE::OrvaneChInfo;
using ORVANE::OrvanePortInfo;
using ORVANE::PatchInfo;
using ORVANE::PatchValue;
using ORVANE::View_SettingAbstractPatchOutput;
using ORVANE::View_SettingPatchInsertOut;
using ORVANE::View_SettingPatchOutput;
using ORVANE::Widget_PortPlate;

// Preference that decides whether replacing a patch asks first: 0 writes at once, 1 opens the
// confirmation when the port already has another source. SetUp leaves it at 0, so a test that
// expects the dialog has to write 1 itself.
const char kOutputsTestConfirm[] = "/ConsoleSetup/Preference:0/Confirmation:0/Patch:0";

// Ids count from zero: (CH_CAT_AUX, 1) is the channel whose patch value a test below names mix2.
OrvaneChInfo outputsTestCh(int category, int id) { return OrvaneChInfo(category, id, false); }
// Joins the port's own path, from toString(0), to the parameter that holds its source. Ports count
// from zero as well, so port 2 of PORT_OMNI_OUT is the omni3 of the tests.
std::string outputsTestSource(OrvanePortInfo::PortCategory category, unsigned port) {
    return OrvanePortInfo(category, 0, port).toString(0) + "/Patch:0/Source:0";
}

// Fixture that opens an output-side page in the console root next to two hook views. The hooks
// replace the confirmation dialog and the input patch page and keep the options they were opened
// with, so a test can check a hand-over without running the real target page.
class PatchOutputsTest : public settingtest::SettingTest {
protected:
    void SetUp() override {
        SettingTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function. Without this check
        // the lines below would go on to use a console and a root that may not have been set up.
        if (HasFatalFailure()) return;
        confirm = &console->addView("View_ConfirmChangePatchSelect", "LayerConfirmation", true);
        input = &console->addView("View_SettingPatchInput", "LayerService", true);
        // Confirmations are off and every output port a test writes or taps starts with source 0,
        // meaning unpatched, so a lit port or a filled side plate can only come from the test's
        // own writes.
        write(kOutputsTestConfirm, KVariant(0u));
        for (unsigned n = 0; n < 8; ++n)
            write(outputsTestSource(OrvanePortInfo::PORT_OMNI_OUT, n).c_str(), KVariant(0u));
        for (unsigned n = 0; n < 18; ++n)
            write(outputsTestSource(OrvanePortInfo::PORT_USB_HOST_OUT, n).c_str(), KVariant(0u));
        // Selects the second mix bus as the starting channel. The requests are then drained so
        // that a test sees only those it causes itself.
        select(outputsTestCh(OrvaneChInfo::CH_CAT_AUX, 1));
        (void)takeRequests();
    }
    void TearDown() override {
        (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
        // The root was given the holders by reference while this fixture owns them, so they are
        // destroyed only after the base teardown has run.
        SettingTest::TearDown();
        holders.clear();
    }
    // Opens a page by name and creates its holder on first use. Later calls for the same name
    // reuse the registered holder, which lets a test close and reopen a page in a loop. Returns
    // null when the holder can't be created or registered, so callers check the result before
    // using it.
    template <class V>
    V* openOut(const char* name, const UIWidgets::ViewOptions& options = UIWidgets::ViewOptions()) {
        if (made.count(name) == 0) {
            holders.emplace_back(ORVANE::createSettingHolder(nullptr, "LayerService", name, true));
            if (!holders.back() || root->addViewHolder(*holders.back()) != 0) return nullptr;
            // The name is recorded only after the root has accepted the holder; a failed attempt
            // is therefore not mistaken for a registered page.
            made.insert(name);
        }
        V* page = open<V>(name, options);
        // Settles first, so that requests raised while the page finishes opening are drained too
        // and don't turn up in a later check.
        settle();
        (void)takeRequests();
        return page;
    }
    // Finds a port's plate among the plates of the page's grid. Side plates are not searched, and
    // a port that the grid lacks gives null, which tap() then reports as a failure.
    static Widget_PortPlate* portOf(const View_SettingAbstractPatchOutput* page, OrvanePortInfo::PortCategory c,
                                    unsigned port) {
        for (ORVANE::Widget_AbstractPlate* p : page->grid()->plates())
            if (auto* plate = qobject_cast<Widget_PortPlate*>(p))
                if (plate->port() == OrvanePortInfo(c, 0, port)) return plate;
        return nullptr;
    }
    void tap(UIWidgets::PAButton* b) {
        // A fatal assertion leaves only this helper: the test is marked failed but carries on
        // after the tap.
        ASSERT_NE(b, nullptr);
        (void)b->press();
        (void)b->release();
        settle();
    }
    // Reads the selection back from the model rather than from the page, so it shows what the page
    // really wrote.
    OrvaneChInfo selected() { return OrvaneChInfo(read(kSelected).toUInt32()); }
    // The holder may have no view, and a view it does have may be hidden, so both are checked.
    bool confirmShown() const { return confirm->view() != nullptr && confirm->view()->isVisible(); }
    // Closes the layer from outside without answering the dialog. Nothing is confirmed, so the
    // values under test stay as they were.
    void closeConfirm() {
        (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
        settle();
    }

    std::vector<std::unique_ptr<UIWidgets::ViewHolder>> holders;
    // Names of the pages already registered with the root; openOut consults it to avoid adding a
    // holder twice.
    std::set<std::string> made;
    rig::HookHolder* confirm = nullptr;
    rig::HookHolder* input = nullptr;
};

TEST_F(PatchOutputsTest, OutputPageKeepsToChannelsWithADirectOutput) {
    // An input channel: the first output channel after it.
    View_SettingPatchOutput* page = openOut<View_SettingPatchOutput>(
        "View_SettingPatchOutput",
        {{QStringLiteral("_SelectedChannel"), outputsTestCh(OrvaneChInfo::CH_CAT_INPUT, 3).toData()}});
    ASSERT_NE(page, nullptr);
    // The option asked for input channel 4, which has no direct output, so the page moves the
    // selection itself to the first mix bus.
    EXPECT_EQ(selected(), outputsTestCh(OrvaneChInfo::CH_CAT_AUX, 0));
    EXPECT_EQ(page->tabIndex(), 3);
    // Eight cells to a row make 48 cells six rows of 56 pixels, 336 in all.
    EXPECT_EQ(page->grid()->contentWidget()->height(), 6 * 56) << "48 cells";
    EXPECT_EQ(page->patchValue().toData(), PatchValue(0, ORVANE::PATCH_CAT_MIX, 0, 0, 0).toData());

    // The last matrix steps on past the effect buses to mix bus 1.
    select(outputsTestCh(OrvaneChInfo::CH_CAT_MATRIX, 1));
    tap(page->findChild<UIWidgets::PAButton*>(QStringLiteral("ChInc")));
    EXPECT_EQ(selected(), outputsTestCh(OrvaneChInfo::CH_CAT_AUX, 0));
    // Stepping back must undo the wrap and land on the same matrix, not on an effect bus.
    tap(page->findChild<UIWidgets::PAButton*>(QStringLiteral("ChDec")));
    EXPECT_EQ(selected(), outputsTestCh(OrvaneChInfo::CH_CAT_MATRIX, 1));

    // A monitor has no direct output to patch (every free port would light
    // and a press clear it): the next channel that has one.
    select(outputsTestCh(OrvaneChInfo::CH_CAT_MONITOR, 0));
    settle();
    EXPECT_EQ(selected(), outputsTestCh(OrvaneChInfo::CH_CAT_STEREO, 0));
    // The page must also have taken on the new channel's patch value; with no assignment it would
    // match every free port.
    EXPECT_FALSE(page->patchValue().isNoAssign());

    // An input channel: the input patch page, leading back to the
    // selected-channel input page.
    const OrvaneChInfo in5 = outputsTestCh(OrvaneChInfo::CH_CAT_INPUT, 4);
    select(in5);
    settle();
    ASSERT_NE(input->view(), nullptr);
    // The hand-over passes the channel in its packed form, so it is compared with toData() and not
    // with an index.
    EXPECT_EQ(input->view()->lastOptions.value("_SelectedChannel").toUInt(), in5.toData());
    EXPECT_EQ(input->view()->lastOptions.value("_RightButton").toString(), QStringLiteral("View_SelChInput"));
}

TEST_F(PatchOutputsTest, OutputPageSidePlatesConfirmationAndUnpatching) {
    // The patch value of the channel selected in SetUp: mix index 1, the same bus as CH_CAT_AUX 1.
    // Writing it to five USB ports makes all of them belong to this page.
    const unsigned mix2 = PatchValue(0, ORVANE::PATCH_CAT_MIX, 0, 0, 1).toData();
    for (unsigned n = 0; n < 5; ++n) write(outputsTestSource(OrvanePortInfo::PORT_USB_HOST_OUT, n).c_str(), KVariant(mix2));
    View_SettingPatchOutput* page = openOut<View_SettingPatchOutput>("View_SettingPatchOutput");
    ASSERT_NE(page, nullptr);
    // Three side plates show the first three ports in port order; the two that remain of the five
    // are only hinted at by the mark checked after the loop.
    for (int n = 0; n < 3; ++n) {
        ASSERT_NE(page->sidePlate(n), nullptr);
        // isVisibleTo asks whether the plate would show if the page did, so the result doesn't
        // depend on the page's window being on screen.
        EXPECT_TRUE(page->sidePlate(n)->isVisibleTo(page)) << n;
        EXPECT_EQ(page->sidePlate(n)->port(), OrvanePortInfo(OrvanePortInfo::PORT_USB_HOST_OUT, 0, (unsigned)n));
    }
    EXPECT_TRUE(page->moreMark()->isVisibleTo(page));
    (void)rig::grabWidget(*page, rig::outputDir(), "setting_patch_output_page");

    // A port fed from another source, with confirmations on.
    const unsigned st = PatchValue(0, ORVANE::PATCH_CAT_STEREO, 0, 0, 0).toData();
    const std::string omni3 = outputsTestSource(OrvanePortInfo::PORT_OMNI_OUT, 2);
    write(omni3.c_str(), KVariant(st));
    write(kOutputsTestConfirm, KVariant(1u));
    // The port holds the stereo source and the page stands for mix 2, so with the preference at 1
    // this press must ask. The message names the present source first and then the port.
    tap(portOf(page, OrvanePortInfo::PORT_OMNI_OUT, 2));
    ASSERT_TRUE(confirmShown());
    EXPECT_EQ(confirm->view()->lastOptions.value("_Message").toString().toStdString(),
              "Change Output Patch?\n[" + PatchInfo(st).toString(4) + "] Already Patched to [" +
                  OrvanePortInfo(OrvanePortInfo::PORT_OMNI_OUT, 0, 2).toString(4) + "].");
    // Opening the dialog must not write: the port keeps its old source until the user agrees.
    EXPECT_EQ(read(omni3.c_str()).toUInt32(), st);
    closeConfirm();

    // Un-patching a lit port writes no source; the last ones leave one
    // empty side plate.
    for (unsigned n = 0; n < 5; ++n) tap(portOf(page, OrvanePortInfo::PORT_USB_HOST_OUT, n));
    for (unsigned n = 0; n < 5; ++n)
        EXPECT_EQ(read(outputsTestSource(OrvanePortInfo::PORT_USB_HOST_OUT, n).c_str()).toUInt32(), 0u) << n;
    EXPECT_TRUE(page->sidePlate(0)->isVisibleTo(page));
    EXPECT_EQ(page->sidePlate(0)->port().getCategory(), (int)OrvanePortInfo::PORT_NONE);
    EXPECT_FALSE(page->sidePlate(1)->isVisibleTo(page));
    EXPECT_FALSE(page->moreMark()->isVisibleTo(page));
}

// An insert send may feed only one port, so patching it to a new port also clears the old one,
// either at once or through the dialog.
TEST_F(PatchOutputsTest, InsertOutSendFeedsOnePort) {
    const OrvaneChInfo in1 = outputsTestCh(OrvaneChInfo::CH_CAT_INPUT, 0);
    select(in1);
    const unsigned send = 0x13C00000u;
    // Pins the packed value to a literal, so a change in the packing fails here with a clear
    // cause.
    ASSERT_EQ(PatchValue(0, ORVANE::PATCH_CAT_INS_CH, 0, 0, 0).toData(), send);
    const std::string omni2 = outputsTestSource(OrvanePortInfo::PORT_OMNI_OUT, 1);
    const std::string usb3 = outputsTestSource(OrvanePortInfo::PORT_USB_HOST_OUT, 2);
    const unsigned other = PatchValue(0, ORVANE::PATCH_CAT_MIX, 0, 0, 0).toData();
    // The dialog is expected only when the preference is 1 and USB out 3 already has another
    // source. The first case lacks the preference, the second has a free port, the third meets
    // both conditions.
    struct Case {
        const char* what;
        unsigned preference, usb3Before;
        bool asks;
    };
    for (const Case& c : {Case{"confirmations off", 0, other, false}, Case{"USB out 3 free", 1, 0, false},
                          Case{"asks", 1, other, true}}) {
        SCOPED_TRACE(c.what);
        write(kOutputsTestConfirm, KVariant(c.preference));
        // Each case puts the send back on omni out 2, since the cases without a dialog move it
        // away from there.
        write(omni2.c_str(), KVariant(send));
        write(usb3.c_str(), KVariant(c.usb3Before));
        View_SettingPatchInsertOut* page = openOut<View_SettingPatchInsertOut>("View_SettingPatchInsertOut");
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->patchValue().toData(), send);
        // The send on omni out 2 (not in the grid) shows on a side plate.
        EXPECT_EQ(page->sidePlate(0)->port(), OrvanePortInfo(OrvanePortInfo::PORT_OMNI_OUT, 0, 1));
        tap(portOf(page, OrvanePortInfo::PORT_USB_HOST_OUT, 2));
        if (!c.asks) {
            EXPECT_FALSE(confirmShown());
            // Both halves of the move are checked: the old port is cleared and the new one holds
            // the send.
            EXPECT_EQ(read(omni2.c_str()).toUInt32(), 0u);
            EXPECT_EQ(read(usb3.c_str()).toUInt32(), send);
        } else {
            ASSERT_TRUE(confirmShown());
            const UIWidgets::ViewOptions& o = confirm->view()->lastOptions;
            EXPECT_EQ(o.value("_ConfirmMode").toString(), QStringLiteral("ChangeInsOutPatch"));
            EXPECT_EQ(o.value("_MMSAddress").toString().toStdString(), usb3);
            // The dialog gets the port to set and a list of ports to clear, so that one OK can
            // carry out the whole move.
            ASSERT_EQ(o.value("_ClearMMSAddress").toList().size(), 1);
            EXPECT_EQ(o.value("_ClearMMSAddress").toList().at(0).toString().toStdString(), omni2);
            EXPECT_EQ(o.value("_SetValue").toUInt(), send);
            EXPECT_EQ(o.value("_Title").toString(), QStringLiteral("Change Insert Out Patch"));
            EXPECT_EQ(read(omni2.c_str()).toUInt32(), send) << "nothing before OK";
            EXPECT_EQ(read(usb3.c_str()).toUInt32(), other);
            // The first dialog must be gone before the menu command runs; otherwise the next
            // confirmShown() could be true because of it.
            closeConfirm();
            page->menuDefault();
            settle();
            ASSERT_TRUE(confirmShown());
            EXPECT_EQ(confirm->view()->lastOptions.value("_ConfirmMode").toString(), QStringLiteral("DefaultInsOutPatch"));
            EXPECT_EQ(confirm->view()->lastOptions.value("_Message").toString().toStdString(),
                      "Reset " + PatchInfo(send).toString(4) + " Out Patch to Default?");
            (void)rig::grabWidget(*page, rig::outputDir(), "setting_patch_insert_out_page");
            closeConfirm();
        }
        // The next case writes its starting values with the page closed and then reopens it on the
        // holder already registered.
        closePage();
    }

    // A stereo input has no insert: the page closes.
    View_SettingPatchInsertOut* page = openOut<View_SettingPatchInsertOut>("View_SettingPatchInsertOut");
    ASSERT_NE(page, nullptr);
    select(outputsTestCh(OrvaneChInfo::CH_CAT_STIN, 0));
    settle();
    // openOut drained the requests of the opening, so a close request found here was caused by
    // selecting the stereo input.
    const QStringList requests = takeRequests();
    EXPECT_FALSE(requests.filter(QStringLiteral("close:LayerService")).isEmpty()) << requests.join(' ').toStdString();
}

}  // namespace
