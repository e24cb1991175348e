// The console's recorder and playback patch pages inside the console GUI
// root, registered by the test as the console does: the subject from the
// opening options and the step buttons, the grids, the side plates with
// Clear All, the confirmation and right, and the hand-over to a selected
// channel's patch page.
#include <set>

#include "OrvaneCore/OrvanePortInfo.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Common/Widget_PatchPlate.h"
#include "OrvaneGUI/Common/Widget_PortPlate.h"
#include "OrvaneGUI/OrvaneContextMenu.h"
#include "OrvaneGUI/Setting/View_SettingPatchPlayBack.h"
#include "OrvaneGUI/Setting/Widget_SettingPatchScrollArea.h"
#include "OrvaneGUI/Setting/View_SettingPatchRecorder.h"
#include "setting_fixture.h"

namespace {

using ORVANE::OrvaneChInfo;
using ORVANE::OrvanePortInfo;
using ORVANE::PatchInfo;
using ORVANE::PatchValue;
using ORVANE::View_SettingPatchPlayBack;
using ORVANE::View_SettingPatchRecorder;
using ORVANE::Widget_PatchPlate;

// SetUp writes 0 here, and tests that expect a question before a source is replaced write 1. Clear
// All asks even while it is 0.
const char kRecTestConfirm[] = "/ConsoleSetup/Preference:0/Confirmation:0/Patch:0";

// The channel is zero-based and the other fields stay 0, so PATCH_CAT_INPUT with channel 2 is
// input 3. A raw value of 0 means no source.
unsigned recTestPatch(unsigned category, unsigned channel) { return PatchValue(0, category, 0, 0, channel).toData(); }
std::string recTestChannelSource(int id) {
    return OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, id, false).toString(0) + "/Patch:0/Source:0";
}

// Rights that permit whatever is not listed in refused. The second argument is ignored, so a
// refusal holds for a function as a whole.
struct RecTestRights : ORVANE::IGeneralRights {
    bool isPermitted(ORVANE::GeneralUserLevel function, unsigned int) const override {
        return refused.count((unsigned int)function) == 0;
    }
    std::set<unsigned int> refused;
};

class RecorderPatchTest : public settingtest::SettingTest {
protected:
    // The base builds the console and root first. The hooks are registered next, the patch sources
    // are then zeroed, and the requests and warnings this causes are dropped last, so a test sees
    // just its own.
    void SetUp() override {
        SettingTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so it has to be
        // checked here before console is used.
        if (HasFatalFailure()) return;
        // The rights object is a member of this fixture. The one it replaces is kept so that
        // TearDown can put it back before this one is destroyed.
        previousRights = ORVANE::setGeneralRights(&rights);
        confirm = &console->addView("View_ConfirmChangePatchSelect", "LayerConfirmation", true);
        input = &console->addView("View_SettingPatchInput", "LayerService", true);
        output = &console->addView("View_SettingPatchOutput", "LayerService", true);
        write(kRecTestConfirm, KVariant(0u));
        // The sixteen input channels start without a source, so the channels a playback source
        // feeds are exactly those a test writes.
        for (int id = 0; id < 16; ++id) write(recTestChannelSource(id).c_str(), KVariant(0u));
        for (unsigned n = 0; n < 2; ++n)
            write((OrvanePortInfo(OrvanePortInfo::PORT_REC_IN, 0, n).toString(0) + "/Patch:0/Source:0").c_str(),
                  KVariant(0u));
        (void)takeRequests();
        (void)warnings.take();
    }
    // The holders are cleared after the base TearDown because root was given references to them.
    // The former rights return last, so pages being torn down still meet the test's rights.
    void TearDown() override {
        (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
        SettingTest::TearDown();
        holders.clear();
        (void)ORVANE::setGeneralRights(previousRights);
    }
    // The console registers these pages; the editor does not.
    template <class V>
    V* openRec(const char* name, const UIWidgets::ViewOptions& options = UIWidgets::ViewOptions()) {
        // A name is registered with root once per test. A second openRec with the same name
        // reopens the page through the same holder, which is how a test can see what the page
        // remembers.
        if (made.count(name) == 0) {
            holders.emplace_back(new settingtest::SettingHolder<V>(nullptr, "LayerService", name, true));
            if (root->addViewHolder(*holders.back()) != 0) return nullptr;
            made.insert(name);
        }
        // Requests raised by the opening itself are thrown away, so a later takeRequests reports
        // just what followed it.
        V* page = open<V>(name, options);
        settle();
        (void)takeRequests();
        return page;
    }
    // Compares raw patch values and skips plates of other types. It gives the first match or null,
    // and tap turns that null into a failure.
    template <class V>
    static Widget_PatchPlate* plateOf(const V* page, unsigned patch) {
        for (ORVANE::Widget_AbstractPlate* p : page->grid()->plates())
            if (auto* plate = qobject_cast<Widget_PatchPlate*>(p))
                if (plate->patch().toData() == patch) return plate;
        return nullptr;
    }
    // The assertion leaves tap but not the calling test, so after a null button the test goes on
    // with unchanged state. The final settle lets the effects of the release arrive before the
    // caller checks them.
    void tap(UIWidgets::PAButton* b) {
        ASSERT_NE(b, nullptr);
        (void)b->press();
        (void)b->release();
        settle();
    }
    // Both parts are needed: the hook may have no view, or have one that is hidden.
    bool confirmShown() const { return confirm->view() != nullptr && confirm->view()->isVisible(); }

    // Owns the holders that root refers to, so entries stay until TearDown has finished with root.
    std::vector<std::unique_ptr<UIWidgets::ViewHolder>> holders;
    std::set<std::string> made;
    // The three hooks belong to console. Their views keep the options they were last opened with,
    // which the tests read as lastOptions.
    rig::HookHolder* confirm = nullptr;
    rig::HookHolder* input = nullptr;
    rig::HookHolder* output = nullptr;
    RecTestRights rights;
    ORVANE::IGeneralRights* previousRights = nullptr;
};

TEST_F(RecorderPatchTest, RecorderPageChoosesItsInputAndPatchesIt) {
    // The last argument is zero-based: 1 is the second recorder input, matching _SelectPortNo
    // below.
    const OrvanePortInfo rec2(OrvanePortInfo::PORT_REC_IN, 0, 1);
    View_SettingPatchRecorder* page = openRec<View_SettingPatchRecorder>(
        "View_SettingPatchRecorder", {{QStringLiteral("_SelectCategory"), 5u}, {QStringLiteral("_SelectPortNo"), 1u}});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->port(), rec2);
    EXPECT_EQ(page->centerPlate()->port(), rec2);
    EXPECT_EQ(page->tabIndex(), 4);
    // The indicator timer runs while the page is open and must be stopped by closing. The check
    // after closePage reads the same pointer, so it relies on the page object outliving its
    // closing.
    EXPECT_NE(page->indicatorTimerId(), 0);
    const std::string source = rec2.toString(0) + "/Patch:0/Source:0";
    EXPECT_EQ(std::string(page->sidePlate()->modelData(0)->address()), source);
    // Eight cells to a row: 72 / 8 = 9 rows of 56 pixels.
    EXPECT_EQ(page->grid()->contentWidget()->height(), 9 * 56) << "72 cells";
    // The sum is 62 plates for 72 cells, so ten cells hold no plate.
    EXPECT_EQ(page->grid()->plates().size(), 6 + 2 + 2 + 1 + 16 + 16 + 18 + 1);
    (void)rig::grabWidget(*page, rig::outputDir(), "setting_patch_recorder_page");
    closePage();
    EXPECT_EQ(page->indicatorTimerId(), 0);
    page = openRec<View_SettingPatchRecorder>("View_SettingPatchRecorder");
    EXPECT_EQ(page->port(), rec2) << "the last input without options";

    // Both step buttons go to the other input.
    for (const char* step : {"ChDec", "ChInc"}) {
        // Starting at the second input, ChDec leads to the first and ChInc back to the second,
        // which is why the port equals rec2 again after the loop.
        const OrvanePortInfo before = page->port();
        tap(page->findChild<UIWidgets::PAButton*>(QLatin1String(step)));
        EXPECT_NE(page->port(), before) << step;
    }
    EXPECT_EQ(page->port(), rec2);

    // Patching: at once onto no source, asked over another one.
    const unsigned mix1 = recTestPatch(ORVANE::PATCH_CAT_MIX, 0), in3 = recTestPatch(ORVANE::PATCH_CAT_INPUT, 2);
    // Asking is switched on before the first tap, so that tap shows that a port without a source
    // is patched without a question.
    write(kRecTestConfirm, KVariant(1u));
    tap(plateOf(page, mix1));
    EXPECT_EQ(read(source.c_str()).toUInt32(), mix1);
    EXPECT_EQ(page->sidePlate()->patch().toData(), mix1);
    tap(plateOf(page, in3));
    ASSERT_TRUE(confirmShown());
    EXPECT_EQ(confirm->view()->lastOptions.value("_Title").toString(), QStringLiteral("Change Patch"));
    // The message names the old source before the new one, both in their toString(4) form.
    EXPECT_EQ(confirm->view()->lastOptions.value("_Message").toString().toStdString(),
              "Change Patch?\n" + PatchInfo(mix1).toString(4) + " -> " + PatchInfo(in3).toString(4));
    // The old source is still stored while the dialog is up: the page hands the change over and
    // does not write it itself.
    EXPECT_EQ(read(source.c_str()).toUInt32(), mix1);
    (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
    settle();
    // Un-patching writes no source; without the right nothing changes.
    tap(plateOf(page, mix1));
    // The lit plate was tapped with asking still switched on, and the source went to 0 directly.
    // Removing a source is not treated as replacing one.
    EXPECT_EQ(read(source.c_str()).toUInt32(), 0u);
    // The source is 0 at this point, so a permitted tap would patch at once. An unchanged 0
    // therefore shows the refusal and not a waiting dialog.
    rights.refused.insert(14);
    tap(plateOf(page, in3));
    EXPECT_EQ(read(source.c_str()).toUInt32(), 0u);
    const std::vector<std::string> raised = warnings.take();
    ASSERT_EQ(raised.size(), 1u);
    // The warning's identifier is the text before the first bar. Without a bar, find gives npos
    // and the whole string is compared.
    EXPECT_EQ(raised[0].substr(0, raised[0].find('|')), "WMID_PERMISSION_DENIED");
}

TEST_F(RecorderPatchTest, RecorderGridOfTheSmallerConsoleHasItsDanteDisabled) {
    // The product is set before the page is first opened, because the grid takes its plates' state
    // from the product. The channel information is reset right after it so that both agree.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8S);
    ORVANE::OrvaneChInfo::test_ResetProductType();
    View_SettingPatchRecorder* page = openRec<View_SettingPatchRecorder>("View_SettingPatchRecorder");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->grid()->contentWidget()->height(), 9 * 56);
    Widget_PatchPlate* dante = plateOf(page, recTestPatch(ORVANE::PATCH_CAT_DANTE, 0));
    ASSERT_NE(dante, nullptr);
    EXPECT_FALSE(dante->isEnabled());
    // The disabled plate keeps its cell: the first column of the eighth row, y = 7 * 56 = 392.
    EXPECT_EQ(dante->pos(), QPoint(0, 7 * 56));
    // A Dante source on the side plate is struck out.
    const std::string source = page->port().toString(0) + "/Patch:0/Source:0";
    // Channel 3 is the fourth Dante source. The side plate is checked with no settle in between,
    // so it must follow the written value directly.
    write(source.c_str(), KVariant(recTestPatch(ORVANE::PATCH_CAT_DANTE, 3)));
    EXPECT_TRUE(page->sidePlate()->strikeOut());
    EXPECT_FALSE(page->sidePlate()->isEnabled());
}

TEST_F(RecorderPatchTest, PlaybackPageShowsAndClearsTheChannelsItFeeds) {
    const unsigned pb1 = recTestPatch(ORVANE::PATCH_CAT_PLAYBACK, 0);
    // Four channels against three side plates: the fourth, channel index 8, has to be shown by the
    // more mark instead.
    for (int id : {2, 4, 6, 8}) write(recTestChannelSource(id).c_str(), KVariant(pb1));
    View_SettingPatchPlayBack* page = openRec<View_SettingPatchPlayBack>(
        "View_SettingPatchPlayBack", {{QStringLiteral("_SelectCategory"), (unsigned)ORVANE::PATCH_CAT_PLAYBACK},
                                      {QStringLiteral("_SelectChannelNo"), 0u}});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->source().toData(), pb1);
    EXPECT_EQ(page->grid()->plates().size(), 22);
    ASSERT_NE(page->grid()->plates().at(2)->modelData(0), nullptr);
    EXPECT_EQ(std::string(page->grid()->plates().at(2)->modelData(0)->address()), recTestChannelSource(2));
    // Side plates follow channel order: n = 0, 1, 2 gives channel indices 2, 4, 6. They carry the
    // channel fed, not the source.
    for (int n = 0; n < 3; ++n) {
        ASSERT_TRUE(page->sidePlate(n)->isVisibleTo(page)) << n;
        EXPECT_EQ(page->sidePlate(n)->patch().toData(), recTestPatch(ORVANE::PATCH_CAT_CH, 2 + 2 * n));
    }
    EXPECT_TRUE(page->moreMark()->isVisibleTo(page));
    EXPECT_TRUE(page->grid()->plates().at(8)->isOnState());
    (void)rig::grabWidget(*page, rig::outputDir(), "setting_patch_playback_page");

    ORVANE::OrvaneContextMenuItem* clear = page->getContextMenu().getItem(2);
    ASSERT_NE(clear, nullptr);
    EXPECT_TRUE(clear->enabled);
    // The confirmation preference is still 0 here, yet clearing several channels asks.
    emit clear->invoke();
    settle();
    ASSERT_TRUE(confirmShown());
    // This refers to the options held by the dialog's view, so the checks through it come before
    // another dialog is opened.
    const UIWidgets::ViewOptions& o = confirm->view()->lastOptions;
    EXPECT_EQ(o.value("_ConfirmMode").toString(), QStringLiteral("ChangeAddrList"));
    const QList<QVariant> list = o.value("_MMSAddress").toList();
    // One request covers the four fed channels, with the addresses in channel order and the single
    // value 0 for the whole list.
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list.at(3).toString().toStdString(), recTestChannelSource(8));
    EXPECT_EQ(o.value("_SetValue").toUInt(), 0u);
    EXPECT_EQ(o.value("_Message").toString().toStdString(), "Clear " + PatchInfo(pb1).toString(4) + " Patch?");
    (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
    settle();

    // Replacing a channel's other source asks, naming it and the channel.
    const unsigned in4 = recTestPatch(ORVANE::PATCH_CAT_INPUT, 3);
    // Grid plate 3 stands for input channel index 3. With another source stored there, tapping it
    // means replacing that source.
    write(recTestChannelSource(3).c_str(), KVariant(in4));
    write(kRecTestConfirm, KVariant(1u));
    tap(page->grid()->plates().at(3));
    ASSERT_TRUE(confirmShown());
    EXPECT_EQ(confirm->view()->lastOptions.value("_Message").toString().toStdString(),
              "Change Patch?\n[" + PatchInfo(in4).toString(4) + "] Already Patched to [" +
                  PatchInfo(recTestPatch(ORVANE::PATCH_CAT_CH, 3)).toString(4) + "].");
    EXPECT_EQ(read(recTestChannelSource(3).c_str()).toUInt32(), in4);
    (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
    settle();

    // Un-patching a fed channel writes no source and the side plates follow.
    for (int id : {2, 4, 6}) tap(page->grid()->plates().at(id));
    // Asking is still switched on, yet the three taps wrote 0 directly, as on the recorder page.
    EXPECT_EQ(read(recTestChannelSource(2).c_str()).toUInt32(), 0u);
    // Channel index 8 is the one still fed, so it moves up from behind the more mark to the first
    // side plate.
    EXPECT_EQ(page->sidePlate(0)->patch().toData(), recTestPatch(ORVANE::PATCH_CAT_CH, 8));
    EXPECT_FALSE(page->sidePlate(1)->isVisibleTo(page));
    EXPECT_FALSE(page->moreMark()->isVisibleTo(page));

    // Either step button: playback 2.
    tap(page->findChild<UIWidgets::PAButton*>(QStringLiteral("ChDec")));
    EXPECT_EQ(page->source().toData(), recTestPatch(ORVANE::PATCH_CAT_PLAYBACK, 1));
    EXPECT_TRUE(page->sidePlate(0)->isVisibleTo(page));
    // With no channel fed, the first side plate stays visible and holds category 0 while the
    // others may hide.
    EXPECT_EQ(page->sidePlate(0)->patch().getPatchValue().getCategory(), 0u);
}

TEST_F(RecorderPatchTest, TheSelectedChannelHandsOverToItsPatchPage) {
    // One expected hand-over: the hook that must open, the page its right button must lead back
    // to, and whether the page's own return target is requested as well.
    struct Case {
        OrvaneChInfo channel;
        bool toInput;
        const char* back;
        bool returns;
    };
    const Case cases[] = {
        {OrvaneChInfo(OrvaneChInfo::CH_CAT_AUX, 0, false), false, "View_SelChOutput", false},
        {OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 5, false), true, "View_SelChInput", false},
        {OrvaneChInfo(OrvaneChInfo::CH_CAT_FX_BUS, 0, false), false, "View_SelChOutput", true},
    };
    for (const Case& c : cases) {
        for (int playback = 0; playback < 2; ++playback) {
            SCOPED_TRACE(c.channel.toString(4) + (playback ? " playback" : " recorder"));
            // Each round starts from input channel index 0, so selecting the case's channel is a
            // real change of selection.
            select(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false));
            const UIWidgets::ViewOptions back = {{QStringLiteral("_RightButton"), QStringLiteral("View_TestMain")}};
            if (playback)
                ASSERT_NE(openRec<View_SettingPatchPlayBack>("View_SettingPatchPlayBack", back), nullptr);
            else
                ASSERT_NE(openRec<View_SettingPatchRecorder>("View_SettingPatchRecorder", back), nullptr);
            select(c.channel);
            settle();
            const QStringList requests = takeRequests();
            // The effect bus is the one case that also requests View_TestMain, the return target
            // passed in on opening. The output patch page still opens for it.
            EXPECT_EQ(requests.contains(QStringLiteral("open:View_TestMain")), c.returns) << requests.join(' ').toStdString();
            rig::HookHolder* opened = c.toInput ? input : output;
            ASSERT_NE(opened->view(), nullptr);
            EXPECT_EQ(opened->view()->lastOptions.value("_SelectedChannel").toUInt(), c.channel.toData());
            EXPECT_EQ(opened->view()->lastOptions.value("_RightButton").toString(), QLatin1String(c.back));
            closePage();
        }
    }
}

}  // namespace
