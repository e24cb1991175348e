// The delay page of the selected channel: one column or a linked pair's
// two, each bound to its own side; the L/R link key by category and
// relation; the delay-time keyboard on a second touch in the label's unit;
// refusals; Paste only over a buffered delay; a word-clock change repaints
// the sample texts without a new binding.
#include <algorithm>

#include <QTest>

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneChInfoMetaType.h"
#include "OrvaneCore/OrvaneCopyBuffer.h"
#include "OrvaneCore/OrvaneMMSLinkControl.h"
#include "OrvaneGUI/Common/Widget_FocusableLabel.h"
#include "OrvaneGUI/Main/view_SelChDelay.h"
#include "RigDraw.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "selch_pages_fixture.h"

namespace selchpagestest {
namespace {

using ORVANE::View_SelChDelay;
using ORVANE::Widget_FocusableLabel;
typedef View_SelChDelay D;
OrvaneChInfo delayInput(int id) { return OrvaneChInfo(C::CH_CAT_INPUT, id, false); }
// The length counts the terminating zero: "INT48000" has 8 characters, so the variant is built
// over 9 bytes.
KVariant delayTextValue(const char* text) { return KVariant(text, (unsigned)qstrlen(text) + 1); }

// Registers the keyboard as a view beside the page, so a test can count its openings and read the
// options passed to it. The fixture also holds a link control of its own, with which the pair test
// joins inputs 6 and 7. Tests open the page themselves through openDelay(), so they can first
// write the state it must start from.
class SelChDelayTest : public SelChPagesTest {
protected:
    void SetUp() override {
        SelChPagesTest::SetUp();
        // A fatal assertion in the base SetUp() returns from that function alone, so the failure
        // has to be tested here before the console is used.
        if (HasFatalFailure()) return;
        keyboard = &console->addView("View_KeyboardDelayTime", "LayerIncoming", true);
        addPage<View_SelChDelay>("View_SelChDelay");
        ASSERT_EQ(link.initialize(fields), 0);
    }
    void TearDown() override {
        // Runs even when an assertion ended the test early, so it first asks whether the pair
        // exists. The relations are then zeroed by hand, because the tests also write them
        // directly: input 3 gets a bare 1, and input 7 gets back a saved value.
        if (link.isStereoLink(delayInput(6))) (void)link.breakStereoLink(delayInput(6));
        for (int id : {3, 6, 7}) write(("/Mixing/InputChannel:" + std::to_string(id) + "/Signal:0/Relation:0").c_str(),
                                       KVariant(0u));
        (void)root->closeView("LayerIncoming", QString());
        SelChPagesTest::TearDown();
    }
    D* openDelay(const OrvaneChInfo& channel) { return openPage<D>("View_SelChDelay", channel); }
    // Finds a label by object name, built from column and unit: column 1 with "DelayFeet" gives
    // "FLabel1DelayFeet". The result is null if the column is missing or has no such child, so
    // callers assert before they use it.
    static Widget_FocusableLabel* label(D* p, unsigned column, const char* unit) {
        return p->column(column) != nullptr
                   ? p->column(column)->findChild<Widget_FocusableLabel*>(QStringLiteral("FLabel%1%2").arg(column).arg(unit))
                   : nullptr;
    }
    bool warned(const char* id) {
        const std::vector<std::string> all = warnings.take();
        // rfind() with start position 0 can match only at the beginning, so this is a prefix test:
        // the id must open the warning, and whatever text follows it does not matter.
        return std::any_of(all.begin(), all.end(), [&](const std::string& w) { return w.rfind(id, 0) == 0; });
    }
    MMSFUNC::FieldCollectionForKR fields;
    ORVANE::OrvaneMMSLinkControl link;
    rig::HookHolder* keyboard = nullptr;
};

TEST_F(SelChDelayTest, MonoInputShowsOneColumnAndTheLinkKeyOnlyWhenStereo) {
    D* p = openDelay(delayInput(3));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getModuleType(), 18u);
    EXPECT_EQ(p->delayOnKey()->geometry(), QRect(5, 8, 126, 52));
    EXPECT_EQ(bound(p->delayOnKey()), "/Mixing/InputChannel:3/Delay:0/On:0");
    EXPECT_EQ(p->column(0)->geometry(), QRect(228, 93, 240, 300));
    EXPECT_TRUE(p->column(0)->isVisible());
    EXPECT_FALSE(p->column(1)->isVisible());
    // The five labels are five readings of one parameter, so they share one address; what differs
    // is the unit in which each shows it.
    for (const char* unit : {"DelaySample", "DelayFrame", "DelayMeter", "DelayFeet", "DelayMS"}) {
        Widget_FocusableLabel* l = label(p, 0, unit);
        ASSERT_NE(l, nullptr) << unit;
        EXPECT_EQ(bound(l), "/Mixing/InputChannel:3/Delay:0/Time:0") << unit;
        EXPECT_EQ(l->size(), QSize(110, 48)) << unit;
    }
    EXPECT_EQ(p->column(0)->findChildren<UIWidgets::PABase*>(QStringLiteral("BaseDelayMS")).size(), 0)
        << "the placeholders go";
    EXPECT_FALSE(p->linkKey()->isVisible());
    (void)rig::grabWidget(*p, rig::outputDir(), QStringLiteral("selch_delay_input3"));
    // No partner is linked here: the relation value alone must bring up the key, on the page that
    // is already open.
    write("/Mixing/InputChannel:3/Signal:0/Relation:0", KVariant(1u));
    settle();
    EXPECT_TRUE(p->linkKey()->isVisible()) << "a non-zero relation shows the key";
}

TEST_F(SelChDelayTest, LinkKeyByCategoryAndFamily) {
    D* p = openDelay(delayInput(3));
    ASSERT_NE(p, nullptr);
    const struct {
        ORVANE::ProductType product;
        OrvaneChInfo channel;
        bool shown;
    } cases[] = {{ORVANE::PRODUCT_RV8, OrvaneChInfo(C::CH_CAT_STIN, 0, false), true},
                 {ORVANE::PRODUCT_RV8, OrvaneChInfo(C::CH_CAT_STEREO, 0, false), true},
                 {ORVANE::PRODUCT_RV8, OrvaneChInfo(C::CH_CAT_AUX, 2, false), false},
                 {ORVANE::PRODUCT_ZO5, OrvaneChInfo(C::CH_CAT_STIN, 0, false), true},
                 {ORVANE::PRODUCT_ZO5, OrvaneChInfo(C::CH_CAT_STEREO, 0, false), false}};
    for (const auto& c : cases) {
        // The selection settles while the product is still RV8. The type is switched just around
        // updateLRLink(), so the result checked comes from that call and not from the earlier
        // channel change.
        select(c.channel);
        settle();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(c.product);
        // EXPECT rather than ASSERT: a mismatch must not leave the loop before the product type is
        // put back below.
        EXPECT_EQ(p->updateLRLink(), 0);
        EXPECT_EQ(p->linkKey()->isVisibleTo(p), c.shown) << c.product << " " << c.channel.getCategory();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
    }
}

TEST_F(SelChDelayTest, LinkedPairEditsEachSideAndOpensTheKeyboardInItsUnit) {
    // The store has no engine to mark the partner: link from each side and
    // put the second side's mark back.
    ASSERT_EQ(link.makeStereoLink(delayInput(7), delayInput(6)), 0);
    // Saved between the two link calls, since linking from the side of input 6 may overwrite the
    // mark that the first call left on input 7.
    const KVariant second = read("/Mixing/InputChannel:7/Signal:0/Relation:0");
    ASSERT_EQ(link.makeStereoLink(delayInput(6), delayInput(7)), 0);
    write("/Mixing/InputChannel:7/Signal:0/Relation:0", second);
    ASSERT_TRUE(link.isStereoLink(delayInput(7)));
    // The second side is the one selected, yet input 6 must still fill column 0 and input 7 column
    // 1: the columns follow the order of the pair, not the selection.
    D* p = openDelay(delayInput(7));
    ASSERT_NE(p, nullptr);
    // A single column stands at x 228; with a pair, column 0 moves left to 74 to make room for
    // column 1 at 388.
    EXPECT_EQ(p->column(0)->pos(), QPoint(74, 93));
    EXPECT_EQ(p->column(1)->pos(), QPoint(388, 93));
    EXPECT_TRUE(p->column(1)->isVisible());
    EXPECT_EQ(bound(label(p, 0, "DelayFeet")), "/Mixing/InputChannel:6/Delay:0/Time:0");
    Widget_FocusableLabel* feet = label(p, 1, "DelayFeet");
    ASSERT_NE(feet, nullptr);
    EXPECT_EQ(bound(feet), "/Mixing/InputChannel:7/Delay:0/Time:0");
    EXPECT_EQ(bound(p->column(1)->findChild<UIWidgets::PAWidget*>(QStringLiteral("SliderDelay"))),
              "/Mixing/InputChannel:7/Delay:0/Time:0");
    (void)rig::grabWidget(*p, rig::outputDir(), QStringLiteral("selch_delay_pair"));

    tap(feet);
    EXPECT_EQ(opens->count("View_KeyboardDelayTime"), 0) << "the first touch only focuses";
    EXPECT_TRUE(feet->hasFocus());
    tap(feet);
    ASSERT_EQ(opens->count("View_KeyboardDelayTime"), 1);
    const UIWidgets::ViewOptions o = opens->last("View_KeyboardDelayTime");
    EXPECT_EQ(o.value("_Title").toString(), "DelayTime");
    // The unit comes from the label that was touched, and the address from the side it stands on,
    // so an entry goes to input 7 and not to its partner.
    EXPECT_EQ(o.value("_Unit").toString(), "feet");
    EXPECT_EQ(o.value("_MMSAddress").toString(), "/Mixing/InputChannel:7/Delay:0/Time:0");
    EXPECT_EQ(o.value("_ChInfo").value<OrvaneChInfo>(), delayInput(7));
}

TEST_F(SelChDelayTest, RefusedChannelWarnsAndDisablesDefault) {
    // Set before the page opens, so that the menu state worked out on opening already meets the
    // refusal.
    rights.forbidden.insert(3);
    D* p = openDelay(delayInput(3));
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(menuEnabled(*p, D::MENU_DEFAULT));
    EXPECT_TRUE(menuEnabled(*p, D::MENU_COPY));
    Widget_FocusableLabel* ms = label(p, 0, "DelayMS");
    // This tap just gives the label focus. Warnings up to here are thrown away, so the one found
    // below must come from the second tap, the one that would open the keyboard.
    tap(ms);
    (void)warnings.take();
    tap(ms);
    EXPECT_TRUE(warned("WMID_PERMISSION_DENIED"));
    EXPECT_EQ(opens->count("View_KeyboardDelayTime"), 0);
    rights.forbidden.clear();
}

TEST_F(SelChDelayTest, PasteOnlyOverABufferedDelay) {
    D* p = openDelay(delayInput(3));
    ASSERT_NE(p, nullptr);
    // The buffer is filled behind the page's back, so the menu state has to be refreshed by hand.
    // After menuCopy() below no such call is needed.
    ASSERT_GE(ORVANE::OrvaneCopyBuffer::copyCH(ORVANE::OrvaneCopyBuffer::COPYTYPE_EQ, delayInput(3)), 0);
    (void)p->updateMenuStatus();
    EXPECT_FALSE(menuEnabled(*p, D::MENU_PASTE)) << "an EQ in the buffer";
    (void)warnings.take();
    EXPECT_GE(p->menuCopy(), 0);
    EXPECT_TRUE(warned("WMID_MENU_COPY"));
    EXPECT_TRUE(menuEnabled(*p, D::MENU_PASTE));
    select(delayInput(4));
    settle();
    EXPECT_TRUE(menuEnabled(*p, D::MENU_PASTE)) << "onto another input";
    write("/Mixing/InputChannel:3/Delay:0/Time:0", KVariant(0u));
    EXPECT_GE(p->menuPaste(), 0);
    EXPECT_TRUE(warned("WMID_MENU_PASTE"));

    p->menuDefault();
    settle();
    // menuDefault() asks for confirmation through a view. The options must name input 4, the
    // channel now selected, and not input 3, from which the copy was taken.
    ASSERT_EQ(opens->count("View_ConfirmReturnDefaultChSetting"), 1);
    const UIWidgets::ViewOptions o = opens->last("View_ConfirmReturnDefaultChSetting");
    EXPECT_EQ(o.value("_CopyType").toInt(), 17);
    EXPECT_EQ(o.value("_ChInfoData").toUInt(), delayInput(4).toData());
}

TEST_F(SelChDelayTest, WordClockChangeRepaintsWithoutRebinding) {
    write("/Setup/WordClock:0/Source:0", delayTextValue("INT48000"));
    D* p = openDelay(delayInput(3));
    ASSERT_NE(p, nullptr);
    // The time must not be zero: no delay is zero samples at either clock, and the text would then
    // have nothing to change.
    write("/Mixing/InputChannel:3/Delay:0/Time:0", KVariant(10000u));
    settle();
    Widget_FocusableLabel* samples = label(p, 0, "DelaySample");
    ASSERT_NE(samples, nullptr);
    const QString at48 = samples->title();
    // The picture is compared as well as the title, because a new title without a repaint would
    // leave the old text on the screen.
    const QImage before = samples->grab().toImage();
    write("/Setup/WordClock:0/Source:0", delayTextValue("INT96000"));
    settle();
    EXPECT_NE(samples->title(), at48);
    EXPECT_NE(samples->grab().toImage(), before);
    EXPECT_EQ(bound(samples), "/Mixing/InputChannel:3/Delay:0/Time:0");
    write("/Setup/WordClock:0/Source:0", delayTextValue("INT48000"));
    settle();
    EXPECT_EQ(samples->title(), at48);
}

}  // namespace
}  // namespace selchpagestest
