// The input and output patch page inside the console GUI root: both
// products' grids and strips, patching with and without the confirmation,
// the right it needs, un-patching, the selected channel and opening
// options, the indicator tick and the context menu.
#include <set>

#include <QTimerEvent>

#include "OrvaneCore/OrvanePortInfo.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Common/Widget_PatchPlate.h"
#include "OrvaneGUI/OrvaneContextMenu.h"
#include "OrvaneGUI/Setting/SettingViews.h"
#include "OrvaneGUI/Setting/View_SettingPatch.h"
#include "OrvaneGUI/Setting/Widget_SettingPatchScrollArea.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"
#include "setting_fixture.h"

namespace {

using ORVANE::OrvaneChInfo;
using ORVANE::OrvanePortInfo;
using ORVANE::PatchInfo;
using ORVANE::PatchValue;
using ORVANE::View_SettingPatch;
using ORVANE::Widget_PatchPlate;

// The page keeps its state in the model: this address holds the tab, 0 for input and 1 for output,
// and the next two hold the selected cell of each tab's target strip. Tests steer the page by
// writing them and read them to see what it chose.
const char kPageTestTab[] = "/ConsoleStatus/GUI:0/View_SettingPatch:0/Tab:0/Page:0";
const char kPageTestInput[] = "/ConsoleStatus/GUI:0/View_SettingPatch:0/Input:0/SelectedChannel:0";
const char kPageTestOutput[] = "/ConsoleStatus/GUI:0/View_SettingPatch:0/Output:0/SelectedPort:0";
// Writing another user index makes the open page ask for its rights again, which the menu test
// relies on.
const char kPageTestUser[] = "/StaticSetup/UserAccount:0/CurrentUserIndex:0";
const char kPageTestConfirm[] = "/ConsoleSetup/Preference:0/Confirmation:0/Patch:0";
// Channels count from zero in addresses, so this is the source of channel 4, the one that cell 3
// of the input strip selects.
const char kPageTestCh4[] = "/Mixing/InputChannel:3/Patch:0/Source:0";

// Packed form of a source given by category and zero-based channel, with the other parts left at
// 0.
unsigned pageTestPatch(unsigned category, unsigned channel) { return PatchValue(0, category, 0, 0, channel).toData(); }

// Refuses the listed general rights.
struct PatchPageRights : ORVANE::IGeneralRights {
    // An empty set permits everything. The second argument is ignored, so a refusal applies
    // whatever is passed there.
    bool isPermitted(ORVANE::GeneralUserLevel function, unsigned int) const override {
        return refused.count((unsigned int)function) == 0;
    }
    std::set<unsigned int> refused;
};

// Fixture for the patch page of either product. It swaps in its own rights, keeps the page's
// holder across several openings, and lets a test retire that holder when it needs the page built
// for another product.
class PatchPageTest : public settingtest::SettingTest {
protected:
    void SetUp() override {
        SettingTest::SetUp();
        if (HasFatalFailure()) return;
        // The global rights now point at a member of this fixture. The former ones are kept and
        // put back in TearDown, since the pointer would dangle once the fixture is destroyed.
        previousRights = ORVANE::setGeneralRights(&rights);
        confirm = &console->addView("View_ConfirmChangePatchSelect", "LayerConfirmation", true);
        // Starts from the input tab with cell 0 selected on both strips and confirmations off.
        for (const char* a : {kPageTestTab, kPageTestInput, kPageTestOutput, kPageTestUser, kPageTestConfirm})
            write(a, KVariant(0u));
        write(kPageTestCh4, KVariant(0u));
        (void)takeRequests();
    }
    void TearDown() override {
        (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
        // The base teardown runs while the holders still exist, then the holders go, and the
        // former rights return last, when no page is left to ask for them.
        SettingTest::TearDown();
        pageHolder.reset();
        retired.clear();
        (void)ORVANE::setGeneralRights(previousRights);
    }
    // The page of the given product, built for it.
    View_SettingPatch* openPage(ORVANE::ProductType type = ORVANE::PRODUCT_RV8,
                                const UIWidgets::ViewOptions& options = UIWidgets::ViewOptions()) {
        // The product only counts when the holder is built. With a holder already in place the
        // type argument has no effect, so a test must close the page and call retire() before it
        // asks for another product.
        if (!pageHolder) {
            // The product type is set before the holder is created, because the page's grids and
            // strips are laid out for it.
            ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(type);
            ORVANE::OrvaneChInfo::test_ResetProductType();
            pageHolder.reset(ORVANE::createSettingHolder(nullptr, "LayerService", "View_SettingPatch", true));
            if (!pageHolder || root->addViewHolder(*pageHolder) != 0) return nullptr;
        }
        View_SettingPatch* page = open<View_SettingPatch>("View_SettingPatch", options);
        (void)warnings.take();
        // May be null when the open fails, so each test checks it before going on. Warnings raised
        // while opening have been dropped by now.
        return page;
    }
    // The next openPage builds the page again (for another product); the
    // root keeps the old holder's name until the new one replaces it.
    void retire() { retired.push_back(std::move(pageHolder)); }
    // A source plate of a tab's grid by its grid cell.
    static Widget_PatchPlate* sourceAt(View_SettingPatch* page, unsigned tab, unsigned cell) {
        // Turns a cell into a position with eight columns of 81 pixels and rows of 56: cell 20 is
        // column 4 of row 2, at (324, 112). An empty cell gives null. The type check matters
        // because the list also holds the target plates, whose positions count from another
        // parent.
        for (Widget_PatchPlate* p : page->plateList(tab))
            if (p->plateType() == Widget_PatchPlate::TYPE_0 &&
                p->pos() == QPoint((int)(cell % 8) * 81, (int)(cell / 8) * 56))
                return p;
        return nullptr;
    }
    static Widget_PatchPlate* sourceOf(View_SettingPatch* page, unsigned tab, unsigned patch) {
        // Looks a source up by what it stands for and not by its place, so a test using it doesn't
        // depend on a product's grid layout.
        for (Widget_PatchPlate* p : page->plateList(tab))
            if (p->plateType() == Widget_PatchPlate::TYPE_0 && p->patch().toData() == patch) return p;
        return nullptr;
    }
    void tap(UIWidgets::PAButton* b) {
        // Fails the test on a null plate, for instance when a source isn't in the grid, but
        // returns only from this helper.
        ASSERT_NE(b, nullptr);
        (void)b->press();
        (void)b->release();
        settle();
    }
    bool confirmShown() const { return confirm->view() != nullptr && confirm->view()->isVisible(); }
    void closeConfirm() {
        (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
        settle();
    }
    // Collects the enabled state of the menu items in order, so that a test can compare the whole
    // menu at once. A missing item counts as disabled.
    std::vector<bool> menuFlags(View_SettingPatch* page) {
        std::vector<bool> out;
        for (unsigned i = 0; i < View_SettingPatch::kMenuItems; ++i) {
            ORVANE::OrvaneContextMenuItem* item = page->getContextMenu().getItem(i);
            out.push_back(item != nullptr && item->enabled);
        }
        return out;
    }

    // Null means that the next openPage builds a new page.
    std::unique_ptr<UIWidgets::ViewHolder> pageHolder;
    // Holders of earlier products, kept alive until the base teardown is done.
    std::vector<std::unique_ptr<UIWidgets::ViewHolder>> retired;
    rig::HookHolder* confirm = nullptr;
    PatchPageRights rights;
    ORVANE::IGeneralRights* previousRights = nullptr;
};

TEST_F(PatchPageTest, GridsAndStripsFollowTheProduct) {
    // What differs between the products. The Dante inputs start at cell 16 on the RV8 and at 48 on
    // the RV8S, where they are disabled; their place on the output strip moves likewise.
    struct Case {
        ORVANE::ProductType type;
        unsigned danteSource;      // first grid cell of the Dante inputs
        bool danteEnabled;
        unsigned danteOutCell;     // first output strip cell of DANTE OUT
        const char* shot;
    };
    for (const Case& c : {Case{ORVANE::PRODUCT_RV8, 16, true, 8, "setting_patch_page_rv8"},
                          Case{ORVANE::PRODUCT_RV8S, 48, false, 32, "setting_patch_page_rv8s"}}) {
        SCOPED_TRACE(c.shot);
        View_SettingPatch* page = openPage(c.type);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->objectName(), QStringLiteral("View_SettingPatch"));
        // The cell counts include gaps. Tab 0 has 64 cells but its tags run from 214 to 270, which
        // is 57 plates; tab 1 has 112 cells and tags 520 to 617, which is 98 plates.
        const struct {
            unsigned tab, cells, firstTag, lastTag, targetTag, labelTag, targets;
        } tabs[] = {{0, 64, 214, 270, 12, 113, 24}, {1, 112, 520, 617, 318, 419, 48}};
        for (const auto& t : tabs) {
            SCOPED_TRACE(t.tab);
            ORVANE::Widget_SettingPatchScrollAreaPatchPlate* grid = page->sourceGrid(t.tab);
            ASSERT_NE(grid, nullptr);
            EXPECT_EQ(grid->pos(), QPoint(74, 11));
            // 64 cells make 8 rows, 448 pixels high, and 112 cells make 14 rows, 784 high. Both
            // exceed the 181 pixels of the scroll area, so the grid has to scroll.
            EXPECT_EQ(grid->contentWidget()->height(), (int)t.cells / 8 * 56);
            EXPECT_EQ(grid->scrollArea()->height(), 181);
            const QList<ORVANE::Widget_AbstractPlate*>& plates = grid->plates();
            ASSERT_FALSE(plates.isEmpty());
            EXPECT_EQ(plates.first()->tag(), t.firstTag);
            EXPECT_EQ(plates.last()->tag(), t.lastTag);
            // The last plate fills the last cell of the last row. Plates are 78 by 53 in cells of
            // 81 by 56, which leaves a gap of 3 pixels.
            EXPECT_EQ(plates.last()->geometry(), QRect(7 * 81, ((int)t.cells / 8 - 1) * 56, 78, 53));
            // Dante inputs: the second group on the RV8, the last row pair, disabled, on the RV8S.
            const unsigned danteCell = (t.tab == 1 ? 48 : 0) + c.danteSource;
            Widget_PatchPlate* dante = sourceAt(page, t.tab, danteCell);
            ASSERT_NE(dante, nullptr);
            EXPECT_EQ(dante->patch().toData(), pageTestPatch(ORVANE::PATCH_CAT_DANTE, 0));
            EXPECT_EQ(dante->isEnabled(), c.danteEnabled);
            // Cell 15 after the first is the end of the two rows, so the enabled state is checked
            // at both ends of the group.
            EXPECT_EQ(sourceAt(page, t.tab, danteCell + 15)->isEnabled(), c.danteEnabled);

            ASSERT_NE(page->targetArea(t.tab), nullptr);
            EXPECT_EQ(page->targetArea(t.tab)->geometry(), QRect(12, 194, 776, 120));
            unsigned made = 0;
            for (unsigned i = 0; i < t.targets; ++i) {
                Widget_PatchPlate* target = page->targetPlate(t.tab, i);
                // Some strip cells have no plate. They still use up an index, so tag and position
                // follow the cell number and not the count of plates made.
                if (target == nullptr) continue;
                ++made;
                EXPECT_EQ(target->tag(), t.targetTag + i);
                // Cells are 92 pixels apart from an offset of 22: cell 3 starts at 298.
                EXPECT_EQ(target->geometry(), QRect(22 + 92 * (int)i, 0, 88, 100));
                UIWidgets::PALabel* label = labelOf(target->parentPAWidget(), t.labelTag + i);
                ASSERT_NE(label, nullptr) << i;
                EXPECT_EQ(label->geometry(), QRect(22 + 92 * (int)i, 99, 88, 20));
            }
            // 22 plates in 24 input cells and 42 in 48 output cells, the same on both products.
            EXPECT_EQ(made, t.tab == 0 ? 22u : 42u) << "empty cells keep their tags";
        }
        // The first stereo input follows the cells of the input channels, at cell 16.
        EXPECT_EQ(labelOf(page->targetPlate(0, 16)->parentPAWidget(), 113 + 16)->title().toStdString(),
                  OrvaneChInfo(OrvaneChInfo::CH_CAT_STIN, 0, false).toString(5));
        EXPECT_EQ(page->targetPlate(1, c.danteOutCell)->isEnabled(), c.danteEnabled);
        // Also checks the kind of port, because the enabled state alone would fit another plate on
        // the RV8.
        EXPECT_EQ(page->targetPlate(1, c.danteOutCell)->portKind, (int)OrvanePortInfo::PORT_DANTE_OUT);

        (void)rig::grabWidget(*page, rig::outputDir(), (std::string(c.shot) + "_input").c_str());
        // Turns the open page to the output tab through the model for the second picture; the tab
        // is put back below so that the next product opens on the input tab.
        write(kPageTestTab, KVariant(1u));
        (void)rig::grabWidget(*page, rig::outputDir(), (std::string(c.shot) + "_output").c_str());
        write(kPageTestTab, KVariant(0u));
        closePage();
        // Without this the next openPage would reuse the page built for the first product and
        // ignore the new type.
        retire();
    }
}

TEST_F(PatchPageTest, SourcePlatesPatchTheSelectedTargetAskingBeforeReplacingOne) {
    View_SettingPatch* page = openPage();
    ASSERT_NE(page, nullptr);
    write(kPageTestInput, KVariant(3u));
    // The path of the selected target, which the source plates take into their address. The loop
    // below proves that every source of the tab was bound again to channel 4.
    EXPECT_EQ(page->inputReplaceText(), QStringLiteral("/Mixing/InputChannel:3"));
    for (Widget_PatchPlate* p : page->plateList(0)) {
        if (p->plateType() != Widget_PatchPlate::TYPE_0) continue;
        ASSERT_NE(p->modelData(0), nullptr);
        EXPECT_STREQ(p->modelData(0)->address(), kPageTestCh4);
    }
    const unsigned usb1 = pageTestPatch(ORVANE::PATCH_CAT_USB, 0), in4 = pageTestPatch(ORVANE::PATCH_CAT_INPUT, 3);
    // Literals pin the packed values, so a change in the packing shows here and not as a puzzling
    // mismatch further down.
    ASSERT_EQ(usb1, 0x01600000u);
    ASSERT_EQ(in4, 0x01400003u);
    const char* const kOmni2 = "/Processing/Omni:0/OutputPort:1/Patch:0/Source:0";
    const unsigned mix1 = pageTestPatch(ORVANE::PATCH_CAT_MIX, 0);
    // Cell 1 of the output strip is omni out 2, the target of the output case in the table.
    write(kPageTestOutput, KVariant(1u));

    // The page asks only when the target already has a source and the preference is 1. The first
    // case lacks the source and the third lacks the preference; both are written at once. The last
    // case is refused before any of this matters.
    struct Case {
        const char* what;
        unsigned tab;
        const char* target;
        unsigned before, preference, press;
        bool refused;
        const char* title;  // null: written at once
        const char* message;
    };
    const Case cases[] = {
        {"unpatched", 0, kPageTestCh4, 0, 1, usb1, false, nullptr, nullptr},
        {"asks", 0, kPageTestCh4, in4, 1, usb1, false, "Change Input Patch", "Change Input Patch?\n%0 -> %1"},
        {"preference off", 0, kPageTestCh4, in4, 0, usb1, false, nullptr, nullptr},
        {"output asks", 1, kOmni2, in4, 1, mix1, false, "Change Output Patch", "Change Output Patch\n%0 -> %1?"},
        {"no right", 0, kPageTestCh4, 0, 0, usb1, true, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(kPageTestTab, KVariant(c.tab));
        write(kPageTestConfirm, KVariant(c.preference));
        write(c.target, KVariant(c.before));
        // Rights, preference and target value are set anew for every case, since the page stays
        // open and the model keeps what the case before left.
        rights.refused.clear();
        // Right number 14 is the one that patching needs; the menu test refuses the same one.
        if (c.refused) rights.refused.insert(14);
        (void)warnings.take();
        // Earlier warnings have just been dropped, so whatever is raised next belongs to this
        // press.
        tap(sourceOf(page, c.tab, c.press));
        const std::vector<std::string> raised = warnings.take();
        if (c.refused) {
            ASSERT_EQ(raised.size(), 1u);
            // A recorded warning holds its id before the first bar. Only that part is compared,
            // which leaves the text after it free to change.
            EXPECT_EQ(raised[0].substr(0, raised[0].find('|')), "WMID_PERMISSION_DENIED");
            EXPECT_EQ(read(c.target).toUInt32(), c.before);
            EXPECT_FALSE(confirmShown());
            continue;
        }
        EXPECT_TRUE(raised.empty());
        if (c.title == nullptr) {
            EXPECT_FALSE(confirmShown());
            EXPECT_EQ(read(c.target).toUInt32(), c.press);
            continue;
        }
        ASSERT_TRUE(confirmShown());
        const UIWidgets::ViewOptions& o = confirm->view()->lastOptions;
        // In this mode the dialog is given one address and one value, enough to make the write
        // itself when the user agrees.
        EXPECT_EQ(o.value("_ConfirmMode").toString(), QStringLiteral("ChangeAddr"));
        EXPECT_EQ(o.value("_MMSAddress").toString(), QLatin1String(c.target));
        EXPECT_EQ(o.value("_SetValue").toUInt(), c.press);
        EXPECT_EQ(o.value("_Title").toString(), QLatin1String(c.title));
        // In the expected text %0 stands for the source being replaced and %1 for the new one,
        // both in the form of toString(4).
        EXPECT_EQ(o.value("_Message").toString(),
                  QString::fromLatin1(c.message)
                      .replace(QLatin1String("%0"), QString::fromStdString(PatchInfo(c.before).toString(4)))
                      .replace(QLatin1String("%1"), QString::fromStdString(PatchInfo(c.press).toString(4))));
        EXPECT_EQ(read(c.target).toUInt32(), c.before) << "the dialog writes on OK";
        // The pressed plate must not light early, because the target still has its old source
        // until the dialog is answered.
        EXPECT_FALSE(sourceOf(page, c.tab, c.press)->isOnState());
        // A dialog left open would make the next case, which expects none, fail.
        closeConfirm();
    }
}

TEST_F(PatchPageTest, UnpatchingWritesNoSourceAndLightsNone) {
    View_SettingPatch* page = openPage();
    ASSERT_NE(page, nullptr);
    write(kPageTestInput, KVariant(3u));
    // Confirmations are on for the whole test, to show that un-patching doesn't ask even when it
    // removes a source.
    write(kPageTestConfirm, KVariant(1u));
    const unsigned in4 = pageTestPatch(ORVANE::PATCH_CAT_INPUT, 3);
    write(kPageTestCh4, KVariant(in4));
    Widget_PatchPlate* lit = sourceOf(page, 0, in4);
    ASSERT_NE(lit, nullptr);
    // The plate lights because the selected target's value equals its own patch value. NONE is its
    // counterpart and has state 0 while any source feeds the target.
    ASSERT_TRUE(lit->isOnState());
    ASSERT_NE(page->noneButton(), nullptr);
    EXPECT_EQ(page->noneButton()->currentState(), 0);
    tap(lit);
    EXPECT_FALSE(confirmShown());
    EXPECT_EQ(read(kPageTestCh4).toUInt32(), 0u) << "not the plate's unlit value with every bit set";
    EXPECT_FALSE(lit->isOnState());
    // With the source gone the page marks NONE instead, so the two never claim the target
    // together.
    EXPECT_EQ(page->noneButton()->currentState(), 1);
    // A target that some other writer left at every bit set reads as
    // unpatched: patched at once.
    write(kPageTestCh4, KVariant(0xFFFFFFFFu));
    // The preference is 1 and the old value isn't 0, so a plain test against 0 would have opened
    // the dialog here.
    tap(sourceOf(page, 0, in4));
    EXPECT_FALSE(confirmShown());
    EXPECT_EQ(read(kPageTestCh4).toUInt32(), in4);
    // NONE un-patches too, and a press on the lit NONE keeps it so.
    tap(page->noneButton());
    EXPECT_EQ(read(kPageTestCh4).toUInt32(), 0u);
    // The second press finds NONE already lit. It must leave 0 and not switch to an unlit value.
    tap(page->noneButton());
    EXPECT_EQ(read(kPageTestCh4).toUInt32(), 0u);
}

TEST_F(PatchPageTest, TargetPlatesSelectAndShowTheirSource) {
    View_SettingPatch* page = openPage();
    ASSERT_NE(page, nullptr);
    Widget_PatchPlate* ch4 = page->targetPlate(0, 3);
    ASSERT_NE(ch4, nullptr);
    const unsigned usb2 = pageTestPatch(ORVANE::PATCH_CAT_USB, 1);
    // Written to the model and not through the page: the target plate has to follow changes made
    // elsewhere while the page is open.
    write(kPageTestCh4, KVariant(usb2));
    EXPECT_EQ(ch4->patch().toData(), usb2) << "a source written elsewhere shows";
    tap(ch4);
    // A tap on a target writes its cell number to the selection, which in turn binds the sources
    // and NONE to that channel.
    EXPECT_EQ(read(kPageTestInput).toUInt32(), 3u);
    EXPECT_TRUE(ch4->isOnState());
    EXPECT_EQ(page->noneButton()->currentState(), 0) << "USB 2 feeds it";
    tap(ch4);
    EXPECT_EQ(read(kPageTestInput).toUInt32(), 3u) << "a lit radio stays";
    // The source plate of USB 2 lights although nobody pressed it, because the newly selected
    // target is fed from it.
    EXPECT_TRUE(sourceOf(page, 0, usb2)->isOnState());

    // The output strip's third page: the strip scrolls there.
    write(kPageTestTab, KVariant(1u));
    write(kPageTestOutput, KVariant(20u));
    page->eventRefresh();
    // A strip page holds 8 cells of 92 pixels. Cell 20 lies on page 20 / 8 = 2, counted from zero,
    // so the offset is 2 * 8 * 92 = 1472.
    EXPECT_EQ(page->targetArea(1)->offsetValue(), 1472);
    // Dante outputs start at cell 8 on the RV8, so cell 20 is port index 12.
    EXPECT_EQ(page->outputReplaceText(), QStringLiteral("/Processing/Dante:0/OutputPort:12"));
    // NONE must follow the selection as the sources do, or it would clear the port chosen before.
    EXPECT_STREQ(page->noneButton()->modelData(0)->address(), "/Processing/Dante:0/OutputPort:12/Patch:0/Source:0");
    // An empty cell leaves the sources unbound.
    write(kPageTestOutput, KVariant(44u));
    // The plates end at cell 41, so cell 44 has no port and there is no address to patch.
    EXPECT_TRUE(page->outputReplaceText().isEmpty());
}

TEST_F(PatchPageTest, SelectedChannelAndOpeningOptionsChooseTabAndTarget) {
    View_SettingPatch* page = openPage();
    ASSERT_NE(page, nullptr);
    // Strip cells run on across the channel kinds: stereo inputs start at 16, so index 1 is cell
    // 17, and effect returns start at 18, so index 3 is cell 21. A DCA has no cell and falls back
    // to 0.
    struct Case {
        OrvaneChInfo channel;
        unsigned cell;
    };
    for (const Case& c : {Case{OrvaneChInfo(OrvaneChInfo::CH_CAT_STIN, 1, false), 17},
                          Case{OrvaneChInfo(OrvaneChInfo::CH_CAT_FX_RTN, 3, false), 21},
                          Case{OrvaneChInfo(OrvaneChInfo::CH_CAT_DCA, 2, false), 0}}) {
        SCOPED_TRACE(c.channel.toString(0));
        // Tab 1 and cell 5 differ from every expected result, so the checks below can't pass on
        // values left over from the case before.
        write(kPageTestTab, KVariant(1u));
        write(kPageTestInput, KVariant(5u));
        select(c.channel);
        settle();
        EXPECT_EQ(read(kPageTestTab).toUInt32(), 0u);
        EXPECT_EQ(read(kPageTestInput).toUInt32(), c.cell);
        EXPECT_TRUE(page->sourceGrid(0)->isVisibleTo(page));
    }
    // An output channel is not the page's business.
    write(kPageTestTab, KVariant(1u));
    select(OrvaneChInfo(OrvaneChInfo::CH_CAT_AUX, 0, false));
    settle();
    EXPECT_EQ(read(kPageTestTab).toUInt32(), 1u);
    closePage();

    // The model says input tab, so finding the output tab after opening proves that the option
    // took effect.
    write(kPageTestTab, KVariant(0u));
    page = openPage(ORVANE::PRODUCT_RV8, {{QStringLiteral("_SelectTab"), 1u}});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->currentTab(), 1u);
    EXPECT_FALSE(page->sourceGrid(0)->isVisibleTo(page));
    EXPECT_TRUE(page->sourceGrid(1)->isVisibleTo(page));
    QMap<QString, QVariant> bookmark;
    // The bookmark uses the same key as the opening option, so what is saved here can be passed
    // back to reopen the page on this tab.
    EXPECT_EQ(page->getBookmarkOptions(bookmark), 0);
    EXPECT_EQ(bookmark.value(QStringLiteral("_SelectTab")).toUInt(), 1u);
    closePage();
    page = openPage(ORVANE::PRODUCT_RV8, {{QStringLiteral("_SelectTab"), 2u}});
    // Only tabs 0 and 1 exist. A number beyond them is ignored, and the tab of the opening before
    // stays in the model.
    EXPECT_EQ(page->currentTab(), 1u) << "tab 2 changes nothing";
    EXPECT_EQ(read(kPageTestTab).toUInt32(), 1u);
    closePage();

    page = openPage(ORVANE::PRODUCT_RV8, {{QStringLiteral("_SelectCategory"), (unsigned)OrvanePortInfo::PORT_USB_HOST_OUT},
                                          {QStringLiteral("_SelectPortNo"), 17u}});
    // USB ports start at cell 24 of the RV8's output strip, so port index 17 is cell 24 + 17 = 41,
    // the last plate.
    EXPECT_EQ(read(kPageTestOutput).toUInt32(), 41u);
    closePage();
    // The same category key carries a port category together with _SelectPortNo and a channel
    // category together with _SelectChannelNo. Here stereo input index 1 leads to input cell 17.
    page = openPage(ORVANE::PRODUCT_RV8, {{QStringLiteral("_SelectCategory"), (unsigned)OrvaneChInfo::CH_CAT_STIN},
                                          {QStringLiteral("_SelectChannelNo"), 1u}});
    EXPECT_EQ(read(kPageTestInput).toUInt32(), 17u);
}

TEST_F(PatchPageTest, TheIndicatorTimerRunsWhileOpenAndTicksThePlates) {
    View_SettingPatch* page = openPage();
    ASSERT_NE(page, nullptr);
    // An id of 0 means that no timer runs; it is also what the page must report again after
    // closing.
    ASSERT_NE(page->indicatorTimerId(), 0);
    // The lists hold every plate of their tab, sources first, gathered once.
    for (unsigned tab : {0u, 1u}) {
        const QList<Widget_PatchPlate*>& plates = page->plateList(tab);
        // Sources plus targets: 79 plates on the input tab and 140 on the output tab of the RV8.
        ASSERT_EQ(plates.size(), tab == 0 ? 57 + 22 : 98 + 42);
        EXPECT_EQ(plates.first()->plateType(), Widget_PatchPlate::TYPE_0);
        EXPECT_EQ(plates.last()->plateType(), Widget_PatchPlate::TYPE_3);
    }
    // A tab number out of range gives an empty list, not one of the two real ones.
    EXPECT_TRUE(page->plateList(2).isEmpty());
    // Delivers one tick directly with the page's own timer id, so the test needn't wait for the
    // real timer. It only has to run through both lists without failing.
    QTimerEvent tick(page->indicatorTimerId());
    QCoreApplication::sendEvent(page, &tick);
    closePage();
    EXPECT_EQ(page->indicatorTimerId(), 0);
}

TEST_F(PatchPageTest, MenuFlagsFollowTabProductAndRight) {
    struct Case {
        ORVANE::ProductType type;
        unsigned tab;
        bool right;
        std::vector<bool> flags;
    };
    // The first three commands act on inputs and are off on the output tab. The last two, clear
    // and reset, stay on there even without the right, which only the input tab's menu needs. On
    // the RV8S the third item, All DANTE, is off as well.
    const Case cases[] = {
        {ORVANE::PRODUCT_RV8S, 0, true, {true, true, false, true, true}},
        {ORVANE::PRODUCT_RV8, 0, true, {true, true, true, true, true}},
        {ORVANE::PRODUCT_RV8, 0, false, {false, false, false, false, false}},
        {ORVANE::PRODUCT_RV8, 1, false, {false, false, false, true, true}},
        {ORVANE::PRODUCT_RV8S, 1, true, {false, false, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " tab " << c.tab << " right " << c.right);
        // The page is rebuilt only when the product changes; cases in a row for the same product
        // share one holder.
        if (pageHolder && c.type != ORVANE::OrvaneProductInfo::getInstance()->productType()) {
            closePage();
            retire();
        }
        // The page opens with every right granted, so a refused case tests the change on an open
        // page.
        rights.refused.clear();
        write(kPageTestTab, KVariant(c.tab));
        View_SettingPatch* page = openPage(c.type);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->hasContextMenu());
        const bool rv8 = c.type == ORVANE::PRODUCT_RV8;
        // The second and third commands trade places between the products, so a flag's index alone
        // doesn't tell which command it belongs to.
        EXPECT_EQ(page->getContextMenu().getItem(1)->text, rv8 ? QStringLiteral("All DANTE") : QStringLiteral("All USB"));
        EXPECT_EQ(page->getContextMenu().getItem(2)->text, rv8 ? QStringLiteral("All USB") : QStringLiteral("All DANTE"));
        if (!c.right) {
            // Changing the set tells the page nothing. The flags are asked for again only because
            // of the write to the user index that follows.
            rights.refused.insert(14);
            // A change of user asks again.
            write(kPageTestUser, KVariant(1u));
        }
        EXPECT_EQ(menuFlags(page), c.flags);
        // Back to user 0, so that writing 1 in the next refused case is a real change again.
        write(kPageTestUser, KVariant(0u));
    }
}

TEST_F(PatchPageTest, MenuOperationsOpenTheirConfirmations) {
    View_SettingPatch* page = openPage();
    ASSERT_NE(page, nullptr);
    // "All DANTE" sits second on the RV8; without the dialog the user hears of it.
    emit page->getContextMenu().getItem(1)->invoke();
    settle();
    std::vector<std::string> raised = warnings.take();
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].substr(0, raised[0].find('|')), "WMID_OPERATION_FAILED");
    // Now a view of that name exists, and the same command must open it instead of warning.
    rig::HookHolder* drav = &console->addView("View_ConfirmInputDrav", "LayerConfirmation", true);
    emit page->getContextMenu().getItem(1)->invoke();
    settle();
    ASSERT_NE(drav->view(), nullptr);
    // The dialog is told the range to patch: 16 channels from channel index 0, the input channels
    // that fill the strip ahead of the stereo inputs.
    EXPECT_EQ(drav->view()->lastOptions.value("_StartCh").toUInt(), 0u);
    EXPECT_EQ(drav->view()->lastOptions.value("_ChNumber").toUInt(), 16u);
    EXPECT_EQ(drav->view()->lastOptions.value("_Select").toUInt(), 2u);
    EXPECT_TRUE(warnings.take().empty());
    // This dialog was registered on the same confirmation layer as the fixture's own, so the
    // shared helper closes it too.
    closeConfirm();

    struct Case {
        unsigned tab;
        int addresses;
        const char* first;
        const char* last;
        const char* clear;
        const char* mode;
        const char* reset;
    };
    // The clear command lists one address for each target plate of the tab, 22 for inputs and 42
    // for outputs. The first and last addresses pin both ends of the strip order.
    for (const Case& c :
         {Case{0, 22, "/Mixing/InputChannel:0/Patch:0/Source:0", "/Mixing/FxRtnChannel:3/Patch:0/Source:0",
               "Clear Input Patch?", "DefaultInputPatch", "Reset Input Patch to Default?"},
          Case{1, 42, "/Processing/Omni:0/OutputPort:0/Patch:0/Source:0",
               "/Processing/USBToHost:0/OutputPort:17/Patch:0/Source:0", "Clear Output Patch?", "DefaultOutputPatch",
               "Reset Output Patch to Default?"}}) {
        SCOPED_TRACE(c.tab);
        write(kPageTestTab, KVariant(c.tab));
        emit page->getContextMenu().getItem(3)->invoke();
        settle();
        ASSERT_TRUE(confirmShown());
        // A copy and not a reference, because the variable is filled again from the second dialog
        // below.
        UIWidgets::ViewOptions o = confirm->view()->lastOptions;
        EXPECT_EQ(o.value("_ConfirmMode").toString(), QStringLiteral("ChangeAddrList"));
        const QList<QVariant> list = o.value("_MMSAddress").toList();
        ASSERT_EQ(list.size(), c.addresses);
        EXPECT_EQ(list.first().toString(), QLatin1String(c.first));
        EXPECT_EQ(list.last().toString(), QLatin1String(c.last));
        // One value goes to every address of the list, and 0 is the value for no source.
        EXPECT_EQ(o.value("_SetValue"), QVariant(0));
        EXPECT_EQ(o.value("_Title").toString(), QLatin1String(c.clear));
        EXPECT_EQ(o.value("_Message").toString(), QLatin1String(c.clear));
        // Closed before the reset command, so that the next visible dialog can only be the one
        // that command opens.
        closeConfirm();

        emit page->getContextMenu().getItem(4)->invoke();
        settle();
        ASSERT_TRUE(confirmShown());
        o = confirm->view()->lastOptions;
        EXPECT_EQ(o.value("_ConfirmMode").toString(), QLatin1String(c.mode));
        // The key must be present even though its text is empty: a reset names no single address
        // and is told apart by its mode.
        EXPECT_TRUE(o.contains("_MMSAddress"));
        EXPECT_TRUE(o.value("_MMSAddress").toString().isEmpty());
        EXPECT_EQ(o.value("_Title").toString(), QLatin1String(c.reset));
        EXPECT_EQ(o.value("_Message").toString(), QLatin1String(c.reset));
        closeConfirm();
    }
}

}  // namespace

// Compares the name on each patched plate, source or target, with the text of its patch value,
// then shows that a label replaces that name on both sides.
TEST_F(PatchPageTest, EveryPlateOfTheInputTabNamesWhatItStandsFor) {
    // Written before the page opens, so at least one target has a source whose name can be
    // checked.
    write(kPageTestCh4, KVariant(pageTestPatch(ORVANE::PATCH_CAT_INPUT, 1)));
    View_SettingPatch* page = openPage();
    ASSERT_NE(page, nullptr);
    settle();
    int sources = 0, targets = 0;
    for (Widget_PatchPlate* p : page->plateList(View_SettingPatch::TAB_INPUT)) {
        // Targets without a source carry no patch and have no name to compare.
        if (p->patch().getPatchValue().getCategory() == ORVANE::PATCH_CAT_NONE) continue;
        SCOPED_TRACE(p->patch().toString(4));
        // An input port's label starts empty: the plate shows the port's name.
        EXPECT_EQ(p->nameText(), QString::fromStdString(p->patch().toString(4)));
        (p->plateType() == Widget_PatchPlate::TYPE_0 ? sources : targets) += 1;
    }
    // Lower bounds only, so that the loop can't pass by having skipped every plate.
    EXPECT_GE(sources, 16);
    EXPECT_GE(targets, 1);
    (void)rig::grabWidget(*page, rig::outputDir() + "/patch", "input_plates");
    // A label given wins over the port's name, on its source and its target.
    write("/Processing/BuiltIn:0/InputPort:1/Label:0/Name:0", KVariant("Kick", 5));
    // Makes the page read its names again before the plates are checked.
    page->eventRefresh();
    EXPECT_EQ(sourceOf(page, 0, pageTestPatch(ORVANE::PATCH_CAT_INPUT, 1))->nameText(), QStringLiteral("Kick"));
    EXPECT_EQ(page->targetPlate(0, 3)->nameText(), QStringLiteral("Kick"));
}
