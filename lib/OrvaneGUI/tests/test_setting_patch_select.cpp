// The input-side patch selection pages of one channel inside the console
// GUI root: the input patch page (its grid, patching, hand-overs, steps
// and menu) and the insert-in page (its channels with an insert).
#include <set>

#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/Common/Widget_PatchPlate.h"
#include "OrvaneGUI/OrvaneContextMenu.h"
#include "OrvaneGUI/Setting/SettingViews.h"
#include "OrvaneGUI/Setting/View_SettingPatchInput.h"
#include "OrvaneGUI/Setting/View_SettingPatchInsertIn.h"
#include "setting_fixture.h"

namespace {

using ORVANE::OrvaneChInfo;
using ORVANE::PatchInfo;
using ORVANE::PatchValue;
using ORVANE::View_SettingAbstractPatchInput;
using ORVANE::View_SettingPatchInput;
using ORVANE::View_SettingPatchInsertIn;
using ORVANE::Widget_PatchPlate;

// With 1 stored, replacing one source by another asks first. SetUp stores 0, so tests about other
// behaviour are not stopped by the dialog.
const char kSelectTestConfirm[] = "/ConsoleSetup/Preference:0/Confirmation:0/Patch:0";
const char kSelectTestBank[] = "/ConsoleSetup/FaderBank:0/SelectedBank:0";

// Packs a category and a zero-based channel with the other fields 0: PATCH_CAT_USB with channel 4
// is USB 5.
unsigned selectTestPatch(unsigned category, unsigned channel) {
    return PatchValue(0, category, 0, 0, channel).toData();
}
// Ids are zero-based, so id 2 of the input category is input channel 3.
OrvaneChInfo selectTestCh(int category, int id) { return OrvaneChInfo(category, id, false); }

class PatchSelectTest : public settingtest::SettingTest {
protected:
    // The hooks are registered before the first selection, and requests raised by the setup are
    // dropped at the end.
    void SetUp() override {
        SettingTest::SetUp();
        if (HasFatalFailure()) return;
        confirm = &console->addView("View_ConfirmChangePatchSelect", "LayerConfirmation", true);
        output = &console->addView("View_SettingPatchOutput", "LayerService", true);
        write(kSelectTestConfirm, KVariant(0u));
        write(kSelectTestBank, KVariant(0u));
        // Pages opened without a _SelectedChannel option begin on this channel, which the patching
        // test relies on when it builds its source address.
        select(selectTestCh(OrvaneChInfo::CH_CAT_INPUT, 2));
        (void)takeRequests();
    }
    void TearDown() override {
        (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
        // The dialog is closed before the base goes down. The holders follow afterwards because
        // root was given references to them.
        SettingTest::TearDown();
        holders.clear();
    }
    // A page by its registry name, built for the product.
    template <class V>
    V* openSelect(const char* name, ORVANE::ProductType type = ORVANE::PRODUCT_RV8,
                  const UIWidgets::ViewOptions& options = UIWidgets::ViewOptions()) {
        // A holder is made for a name not yet built and again whenever the requested product
        // differs from the current one. A page laid out for one product is thus not reused for
        // another.
        if (ORVANE::OrvaneProductInfo::getInstance()->productType() != type || built.count(name) == 0) {
            // The product and the channel information derived from it are set before the holder is
            // created, so the page is built for the requested product.
            ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(type);
            ORVANE::OrvaneChInfo::test_ResetProductType();
            holders.emplace_back(ORVANE::createSettingHolder(nullptr, "LayerService", name, true));
            // Both an unknown page name and a refused registration end in null, which the tests
            // assert on.
            if (!holders.back() || root->addViewHolder(*holders.back()) != 0) return nullptr;
            built.insert(name);
        }
        V* page = open<V>(name, options);
        settle();
        (void)takeRequests();
        return page;
    }
    // Takes the common base of the input and insert-in pages. Plates of other types are skipped,
    // and null means that no plate carries the patch.
    static Widget_PatchPlate* plateOf(const View_SettingAbstractPatchInput* page, unsigned patch) {
        for (ORVANE::Widget_AbstractPlate* p : page->grid()->plates())
            if (auto* plate = qobject_cast<Widget_PatchPlate*>(p))
                if (plate->patch().toData() == patch) return plate;
        return nullptr;
    }
    // A null button fails the test but returns from tap alone. Settling afterwards lets writes,
    // dialogs and page changes take effect before the next check.
    void tap(UIWidgets::PAButton* b) {
        ASSERT_NE(b, nullptr);
        (void)b->press();
        (void)b->release();
        settle();
    }
    // Reads the console's own parameter, not the page, so tests can check that the two agree.
    OrvaneChInfo selected() { return OrvaneChInfo(read(kSelected).toUInt32()); }
    // Reports menu positions 0 to 4 in order. An absent item gives false just as a disabled one
    // does.
    std::vector<bool> flagsOf(ORVANE::OrvaneView* page) {
        std::vector<bool> out;
        for (unsigned i = 0; i < 5; ++i) {
            ORVANE::OrvaneContextMenuItem* item = page->getContextMenu().getItem(i);
            out.push_back(item != nullptr && item->enabled);
        }
        return out;
    }
    bool confirmShown() const { return confirm->view() != nullptr && confirm->view()->isVisible(); }

    // A holder made for an earlier product stays here beside its successor until TearDown, so
    // nothing root was given goes away during a test.
    std::vector<std::unique_ptr<UIWidgets::ViewHolder>> holders;
    std::set<std::string> built;
    rig::HookHolder* confirm = nullptr;
    rig::HookHolder* output = nullptr;
};

TEST_F(PatchSelectTest, InputPageOpensOnAChannelWithAnInputPatchAndLaysOutItsGrid) {
    // A mix bus has none: the first input channel after it, wrapping.
    View_SettingPatchInput* page = openSelect<View_SettingPatchInput>(
        "View_SettingPatchInput", ORVANE::PRODUCT_RV8,
        {{QStringLiteral("_SelectedChannel"), selectTestCh(OrvaneChInfo::CH_CAT_AUX, 0).toData()}});
    ASSERT_NE(page, nullptr);
    // SetUp selected input index 2 and the option named a mix bus. Index 0 can therefore come just
    // from the page's own search, which also writes the console's selection.
    EXPECT_EQ(selected(), selectTestCh(OrvaneChInfo::CH_CAT_INPUT, 0));
    EXPECT_EQ(page->channel(), selectTestCh(OrvaneChInfo::CH_CAT_INPUT, 0));
    EXPECT_EQ(page->tabIndex(), 3);
    EXPECT_EQ(page->grid()->pos(), QPoint(74, 192));
    // Eight cells to a row: 64 / 8 = 8 rows of 56 pixels.
    EXPECT_EQ(page->grid()->contentWidget()->height(), 8 * 56) << "64 cells";
    // The 57 plates and the 7 empty cells listed below fill the 64 cells. Empty cells have no
    // plate, so plate indices and cell numbers part after the first gap.
    ASSERT_EQ(page->grid()->plates().size(), 57);
    // Built-in 1-16, Dante 1-16, USB 1-16 and 17-18, six empty cells,
    // playback, effect outputs, one empty cell, no assignment.
    EXPECT_EQ(page->grid()->plates().at(16)->pos(), QPoint(0, 2 * 56));
    EXPECT_EQ(qobject_cast<Widget_PatchPlate*>(page->grid()->plates().at(16))->patch().toData(),
              selectTestPatch(ORVANE::PATCH_CAT_DANTE, 0));
    // Plates 0 to 49 fill cells 0 to 49. The six empty cells are 50 to 55, so plate 50 sits in
    // cell 56, the first of the eighth row.
    EXPECT_EQ(page->grid()->plates().at(50)->pos(), QPoint(0, 7 * 56));
    // The last plate takes cell 63: column 7 of row 7, with columns 81 pixels apart, gives x = 567
    // and y = 392.
    EXPECT_EQ(page->grid()->plates().last()->pos(), QPoint(7 * 81, 7 * 56));
    // The no-assignment plate carries 0, the same value a channel without a source stores.
    EXPECT_EQ(qobject_cast<Widget_PatchPlate*>(page->grid()->plates().last())->patch().toData(), 0u);
    (void)rig::grabWidget(*page, rig::outputDir(), "setting_patch_input_page");
    closePage();

    // Without the option: the console's selected channel.
    select(selectTestCh(OrvaneChInfo::CH_CAT_STIN, 1));
    // The product is unchanged and the name already built, so this reopens the page through the
    // holder used above.
    page = openSelect<View_SettingPatchInput>("View_SettingPatchInput");
    EXPECT_EQ(page->channel(), selectTestCh(OrvaneChInfo::CH_CAT_STIN, 1));
    EXPECT_EQ(selected(), selectTestCh(OrvaneChInfo::CH_CAT_STIN, 1));
}

TEST_F(PatchSelectTest, InputPagePatchesTheCentreChannelAndAsksBeforeReplacing) {
    View_SettingPatchInput* page = openSelect<View_SettingPatchInput>("View_SettingPatchInput");
    ASSERT_NE(page, nullptr);
    // The channel here is the one SetUp selected, since the page was opened without an option.
    const std::string source = selectTestCh(OrvaneChInfo::CH_CAT_INPUT, 2).toString(0) + "/Patch:0/Source:0";
    const unsigned usb5 = selectTestPatch(ORVANE::PATCH_CAT_USB, 4), in2 = selectTestPatch(ORVANE::PATCH_CAT_INPUT, 1);
    write(source.c_str(), KVariant(0u));
    write(kSelectTestConfirm, KVariant(1u));
    tap(plateOf(page, usb5));
    EXPECT_FALSE(confirmShown()) << "no source yet: patched at once";
    EXPECT_EQ(read(source.c_str()).toUInt32(), usb5);
    EXPECT_EQ(page->sidePlate()->patch().toData(), usb5);

    // Writing past the page puts another source in place, which turns the next tap on the USB
    // plate into a replacement.
    write(source.c_str(), KVariant(in2));
    EXPECT_EQ(page->sidePlate()->patch().toData(), in2) << "a source written elsewhere";
    tap(plateOf(page, usb5));
    ASSERT_TRUE(confirmShown());
    const UIWidgets::ViewOptions& o = confirm->view()->lastOptions;
    // The dialog receives the target address and the new value and is left to do the write. The
    // page itself changes nothing at this point.
    EXPECT_EQ(o.value("_MMSAddress").toString().toStdString(), source);
    EXPECT_EQ(o.value("_SetValue").toUInt(), usb5);
    EXPECT_EQ(o.value("_Message").toString().toStdString(),
              "Change Input Patch?\n" + PatchInfo(in2).toString(4) + " -> " + PatchInfo(usb5).toString(4));
    EXPECT_EQ(read(source.c_str()).toUInt32(), in2) << "nothing written until OK";
    (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
    settle();

    // Un-patching the lit source writes no source, not every bit set.
    tap(plateOf(page, in2));
    // Asking is still switched on, yet the source is gone without a dialog being answered: just
    // replacing a source asks.
    EXPECT_EQ(read(source.c_str()).toUInt32(), 0u);
}

TEST_F(PatchSelectTest, InputPageHandsOtherChannelsOver) {
    View_SettingPatchInput* page = openSelect<View_SettingPatchInput>(
        "View_SettingPatchInput", ORVANE::PRODUCT_RV8, {{QStringLiteral("_RightButton"), QStringLiteral("View_TestMain")}});
    ASSERT_NE(page, nullptr);
    // An output channel: the output patch page, leading back to the
    // selected-channel output page.
    const OrvaneChInfo matrix1 = selectTestCh(OrvaneChInfo::CH_CAT_MATRIX, 0);
    // The page was opened to return to View_TestMain. The output page must nevertheless get
    // View_SelChOutput, so the return target is replaced and not passed on.
    select(matrix1);
    settle();
    EXPECT_TRUE(takeRequests().contains(QStringLiteral("open:View_SettingPatchOutput")));
    ASSERT_NE(output->view(), nullptr);
    EXPECT_EQ(output->view()->lastOptions.value("_SelectedChannel").toUInt(), matrix1.toData());
    EXPECT_EQ(output->view()->lastOptions.value("_RightButton").toString(), QStringLiteral("View_SelChOutput"));

    // A DCA has no input patch: the next channel that has one (the order
    // wraps to input channel 1).
    page = openSelect<View_SettingPatchInput>("View_SettingPatchInput", ORVANE::PRODUCT_RV8,
                                              {{QStringLiteral("_RightButton"), QStringLiteral("View_TestMain")}});
    // Here the page stays open and writes a corrected selection back, so the console's channel and
    // the page's channel both have to end on input index 0.
    select(selectTestCh(OrvaneChInfo::CH_CAT_DCA, 2));
    settle();
    EXPECT_EQ(selected(), selectTestCh(OrvaneChInfo::CH_CAT_INPUT, 0));
    EXPECT_EQ(page->channel(), selectTestCh(OrvaneChInfo::CH_CAT_INPUT, 0));

    // An effect bus: back where the page came from.
    select(selectTestCh(OrvaneChInfo::CH_CAT_FX_BUS, 0));
    settle();
    EXPECT_TRUE(takeRequests().contains(QStringLiteral("open:View_TestMain")));
}

TEST_F(PatchSelectTest, InputPageStepsAndMenu) {
    // Flags are in the order flagsOf reports them, menu positions 0 to 4.
    struct Case {
        ORVANE::ProductType type;
        OrvaneChInfo channel;
        std::vector<bool> flags;
    };
    // The third item depends on the product, and the first three are off for stereo inputs and
    // effect returns. Going from RV8S to RV8 also makes openSelect build the page anew.
    const Case cases[] = {
        {ORVANE::PRODUCT_RV8S, selectTestCh(OrvaneChInfo::CH_CAT_INPUT, 0), {true, true, false, true, true}},
        {ORVANE::PRODUCT_RV8, selectTestCh(OrvaneChInfo::CH_CAT_INPUT, 0), {true, true, true, true, true}},
        {ORVANE::PRODUCT_RV8, selectTestCh(OrvaneChInfo::CH_CAT_STIN, 0), {false, false, false, true, true}},
        {ORVANE::PRODUCT_RV8, selectTestCh(OrvaneChInfo::CH_CAT_FX_RTN, 3), {false, false, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel.toString(4));
        // Selected before opening, because the page is opened without an option and takes the
        // console's channel.
        select(c.channel);
        View_SettingPatchInput* page = openSelect<View_SettingPatchInput>("View_SettingPatchInput", c.type);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(flagsOf(page), c.flags);
        closePage();
    }

    // The last case left effect return index 3 selected, so the page opens at the end of the
    // channel order and the next step has to wrap.
    View_SettingPatchInput* page = openSelect<View_SettingPatchInput>("View_SettingPatchInput");
    // The last effect return steps on to input channel 1, and back.
    tap(page->findChild<UIWidgets::PAButton*>(QStringLiteral("ChInc")));
    EXPECT_EQ(selected(), selectTestCh(OrvaneChInfo::CH_CAT_INPUT, 0));
    tap(page->findChild<UIWidgets::PAButton*>(QStringLiteral("ChDec")));
    EXPECT_EQ(selected(), selectTestCh(OrvaneChInfo::CH_CAT_FX_RTN, 3));

    // The confirmation preference is 0 from SetUp, but clearing still asks.
    page->menuClearAll();
    settle();
    ASSERT_TRUE(confirmShown());
    const UIWidgets::ViewOptions& o = confirm->view()->lastOptions;
    EXPECT_EQ(o.value("_ConfirmMode").toString(), QStringLiteral("ChangeAddrList"));
    const QList<QVariant> list = o.value("_MMSAddress").toList();
    // 22 addresses: indices 0 to 15 are the input channels, 16 and 17 the stereo inputs and 18 to
    // 21 the effect returns. The three entries checked below lie in different blocks.
    ASSERT_EQ(list.size(), 16 + 2 + 4);
    EXPECT_EQ(list.at(0).toString(), QStringLiteral("/Mixing/InputChannel:0/Patch:0/Source:0"));
    EXPECT_EQ(list.at(16).toString(), QStringLiteral("/Mixing/StInChannel:0/Patch:0/Source:0"));
    EXPECT_EQ(list.at(21).toString(), QStringLiteral("/Mixing/FxRtnChannel:3/Patch:0/Source:0"));
    // The one value 0, no source, applies to the whole address list.
    EXPECT_EQ(o.value("_SetValue").toUInt(), 0u);
    EXPECT_EQ(o.value("_Title").toString(), QStringLiteral("Clear Input Patch?"));
    EXPECT_EQ(o.value("_Message").toString(), QStringLiteral("Clear Input Patch?"));
}

TEST_F(PatchSelectTest, InsertInPageKeepsToChannelsWithAnInsert) {
    // A matrix has an insert, so unlike the input patch page this one keeps it and neither
    // searches on nor hands over.
    select(selectTestCh(OrvaneChInfo::CH_CAT_MATRIX, 1));
    View_SettingPatchInsertIn* page = openSelect<View_SettingPatchInsertIn>("View_SettingPatchInsertIn");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->channel(), selectTestCh(OrvaneChInfo::CH_CAT_MATRIX, 1));
    // Asserted first because the address is read through this pointer in the next check.
    ASSERT_NE(page->sidePlate()->modelData(0), nullptr);
    EXPECT_EQ(std::string(page->sidePlate()->modelData(0)->address()),
              selectTestCh(OrvaneChInfo::CH_CAT_MATRIX, 1).toString(0) + "/Insert:0/Module:0/Patch:0/Source:0");
    EXPECT_EQ(flagsOf(page), (std::vector<bool>{false, false, false, false, true}));
    // USB 1-16 and 17-18, six empty cells, Dante 1-16, seven empty, no assignment.
    EXPECT_EQ(page->grid()->contentWidget()->height(), 6 * 56);
    EXPECT_EQ(page->grid()->plates().last()->pos(), QPoint(7 * 81, 5 * 56));
    (void)rig::grabWidget(*page, rig::outputDir(), "setting_patch_insert_in_page");

    tap(page->findChild<UIWidgets::PAButton*>(QStringLiteral("ChInc")));
    // Matrix index 1 ends the order for this page.
    EXPECT_EQ(selected(), selectTestCh(OrvaneChInfo::CH_CAT_INPUT, 0)) << "the last matrix wraps to input 1";

    // Restoring the default passes the channel and a mode of its own instead of addresses and a
    // value. The channel is the one reached by the step above, not the one the page opened on.
    page->menuDefault();
    settle();
    ASSERT_TRUE(confirmShown());
    EXPECT_EQ(confirm->view()->lastOptions.value("_ConfirmMode").toString(), QStringLiteral("DefaultInsInPatch"));
    EXPECT_EQ(confirm->view()->lastOptions.value("_ChInfo").toUInt(),
              selectTestCh(OrvaneChInfo::CH_CAT_INPUT, 0).toData());
    (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
    // The dialog's requests are settled and dropped here, so a close request found below comes
    // from the new selection.
    settle();
    (void)takeRequests();

    // A stereo input has no insert: the page closes.
    select(selectTestCh(OrvaneChInfo::CH_CAT_STIN, 0));
    settle();
    const QStringList requests = takeRequests();
    // filter matches part of a string, so the request is accepted whatever follows the layer name.
    EXPECT_FALSE(requests.filter(QStringLiteral("close:LayerService")).isEmpty()) << requests.join(' ').toStdString();
}

}  // namespace
