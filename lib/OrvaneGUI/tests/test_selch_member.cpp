// The DCA membership page: its plates by product type (count, rows,
// channels, rounded corners, addresses), no grid for a channel that is not a
// DCA, and "Clear All" with the DCA or single channels refused.
#include <algorithm>

#include <QTest>

#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/Main/SelChRecallSafe.h"
#include "OrvaneGUI/Main/view_SelChMember.h"
#include "RigDraw.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "selch_pages_fixture.h"

namespace selchpagestest {
namespace {

using ORVANE::View_SelChMember;
using ORVANE::Widget_ChNamePlate;
typedef View_SelChMember M;

class SelChMemberTest : public SelChPagesTest {
protected:
    // A fatal assertion in the base SetUp returns from that function alone and would let this one
    // run on, so the failure is checked before a page is added to a fixture that may be half
    // built.
    void SetUp() override {
        SelChPagesTest::SetUp();
        if (HasFatalFailure()) return;
        addPage<View_SelChMember>("View_SelChMember");
    }
    // The product type lives in a singleton and would outlast the test, so it is put back before
    // the base class tears down.
    void TearDown() override {
        setProduct(ORVANE::PRODUCT_RV8);
        SelChPagesTest::TearDown();
    }
    // Channel information keeps its own product state. It has to be reset after the product
    // changes, otherwise channel counts would still belong to the previous product.
    static void setProduct(ORVANE::ProductType type) {
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(type);
        ORVANE::OrvaneChInfo::test_ResetProductType();
    }
    // Plates come in the order of the base's child list, which is the order they were created in.
    // The tests rely on this when they take an index as the place in the grid.
    static std::vector<Widget_ChNamePlate*> plates(M& p) {
        std::vector<Widget_ChNamePlate*> out;
        for (QObject* o : p.memberBase()->children())
            if (auto* plate = qobject_cast<Widget_ChNamePlate*>(o)) out.push_back(plate);
        return out;
    }
    // Taking the messages empties the recorder, so a second call cannot find a warning from the
    // same action again. The match is on the start of the message, which leaves the text after the
    // id free.
    bool warned(const char* id) {
        const std::vector<std::string> all = warnings.take();
        return std::any_of(all.begin(), all.end(), [&](const std::string& w) { return w.rfind(id, 0) == 0; });
    }
};

TEST_F(SelChMemberTest, OlderFamilyGridByProductType) {
    const struct {
        ORVANE::ProductType product;
        int plates;
    } cases[] = {{ORVANE::PRODUCT_ZO5, 44}, {ORVANE::PRODUCT_ZA1, 36}};
    for (const auto& c : cases) {
        setProduct(c.product);
        // The page is built directly, after the product is set, because its plate count depends on
        // the product. Being local to the loop body, it is destroyed before the next product is
        // set.
        UIWidgets::ViewInfo info("LayerMain", "View_SelChMember");
        M p(info, nullptr);
        ASSERT_NE(p.memberBase(), nullptr);
        EXPECT_EQ(p.memberBase()->geometry(), QRect(8, 75, 650, 370));
        const std::vector<Widget_ChNamePlate*> all = plates(p);
        ASSERT_EQ((int)all.size(), c.plates) << c.product;
        // Plates 0 and 7 are the two ends of the top row of eight, and each rounds a different
        // corner.
        EXPECT_EQ(all[0]->roundedCorner(), 1u);
        EXPECT_EQ(all[7]->roundedCorner(), 2u);
        // Rows are 56 pixels high with eight plates in each. For 44 plates the last one is in row
        // 43 / 8 = 5, at y 280; for 36 it is in row 35 / 8 = 4, at y 224.
        EXPECT_EQ(all.back()->y(), ((c.plates - 1) / 8) * 56);
        if (c.plates > 40) {
            EXPECT_EQ(all[40]->roundedCorner(), 4u);
            EXPECT_EQ(all[40]->pos(), QPoint(2, 5 * 56)) << "six rows";
        }
        // Index 13 is column 5 of row 1, so with a column step of 81 and a margin of 2 it stands
        // at (407, 56).
        EXPECT_EQ(all[13]->pos(), QPoint(5 * 81 + 2, 56));
        EXPECT_EQ(all[4]->channel(), OrvaneChInfo(C::CH_CAT_INPUT, 4, false)) << "input 5's plate";
        EXPECT_EQ(all[4]->parameterName(0), "#ASSIGN_MEMBER");
        EXPECT_TRUE(all[4]->lrBundleMode());
        // Grid order is inputs, then any extension inputs, then stereo inputs. A product without
        // extensions has equal counts, and the first check is then skipped.
        const int inputs = OrvaneChInfo::getInputChNum(), every = OrvaneChInfo::getInputAllChNum();
        if (every > inputs) EXPECT_EQ(M::getChInfo(inputs).getCategory(), C::CH_CAT_INPUT_EXT);
        EXPECT_EQ(M::getChInfo(every), OrvaneChInfo(C::CH_CAT_STIN, 0, false));
        EXPECT_EQ(M::getChInfo(every + 1), OrvaneChInfo(C::CH_CAT_STIN, 2, false)) << "the left of each pair";
        // The index just past the last plate must give an invalid channel, which ties the
        // mapping's length to the number of plates.
        EXPECT_FALSE(M::getChInfo(c.plates).isValid());
        if (c.product == ORVANE::PRODUCT_ZO5) {
            // Extensions continue the input array.
            EXPECT_EQ(M::assignAddress(M::getChInfo(inputs), 1), "/Mixing/InputChannel:32/DCAGroup:1/Assign:0");
            p.resize(696, 434);
            // Showing the base explicitly puts the grid into the picture whichever channel is
            // selected.
            p.memberBase()->show();
            (void)rig::grabWidget(p, rig::outputDir(), QStringLiteral("selch_member_type1"));
        }
    }
    // The second argument becomes the DCAGroup index, and the plate's channel id goes into the
    // address unchanged: stereo input 2 gives StInChannel:2, although it is the second stereo
    // plate.
    const struct {
        OrvaneChInfo plate;
        const char* address;
    } addresses[] = {{OrvaneChInfo(C::CH_CAT_INPUT, 4, false), "/Mixing/InputChannel:4/DCAGroup:1/Assign:0"},
                     {OrvaneChInfo(C::CH_CAT_STIN, 2, false), "/Mixing/StInChannel:2/DCAGroup:1/Assign:0"},
                     {OrvaneChInfo(C::CH_CAT_FX_RTN, 0, false), "/Mixing/FxRtnChannel:0/DCAGroup:1/Assign:0"},
                     {OrvaneChInfo(C::CH_CAT_AUX, 0, false), ""}};
    for (const auto& a : addresses) EXPECT_EQ(M::assignAddress(a.plate, 1), a.address) << a.plate.getCategory();
}

TEST_F(SelChMemberTest, NoGridWithoutADCAAndClearAllRespectsRights) {
    select(OrvaneChInfo(C::CH_CAT_INPUT, 3, false));
    (void)root->openView(QStringLiteral("View_SelChMember"), UIWidgets::ViewOptions());
    settle();
    M* p = page<M>("View_SelChMember");
    ASSERT_NE(p, nullptr);
    // isVisibleTo asks whether the grid would show if the page did, so the result does not depend
    // on the state of the windows above it.
    EXPECT_FALSE(p->memberBase()->isVisibleTo(p)) << "an input is no DCA";
    EXPECT_EQ(p->getContextMenu().getItem(M::MENU_CLEAR_ALL) != nullptr, true);
    auto* toggle = child<UIWidgets::PAButton>(p, ORVANE::SelChRecallSafe::kToggleName);
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(ORVANE::SelChRecallSafe::lookOf(*toggle), ORVANE::SelChRecallSafe::LOOK_OFF);

    // This product has no DCA nodes: three plates stand on parameters that
    // exist, to show what Clear All writes.
    const std::vector<Widget_ChNamePlate*> all = plates(*p);
    ASSERT_GE(all.size(), 3u);
    auto node = [](int id) { return "/Mixing/InputChannel:" + std::to_string(id) + "/MuteGroup:0/Assign:0"; };
    // Every round starts from here, because Clear All changes the values and leaves warnings
    // behind. The plates are bound, all three parameters are set to 1, and what was reported
    // meanwhile is thrown away, so later checks see the effect of one Clear All.
    auto arm = [&] {
        for (int id = 0; id < 3; ++id) {
            all[id]->setParameterName(QString::fromStdString(node(id)), 0, true);
            write(node(id).c_str(), KVariant(1u));
        }
        settle();
        (void)warnings.take();
    };
    arm();
    // Without a model behind the plate the rounds below would say nothing about Clear All, so the
    // binding is proved first.
    ASSERT_NE(all[0]->modelData(0), nullptr);
    // The refused channel is the middle one on purpose: channel 2 must still be cleared, so a
    // refusal skips its plate and does not end the loop.
    rights.forbidden.insert(1);
    p->menuClearAll();
    settle();
    EXPECT_EQ(read(node(0).c_str()).toUInt32(), 0u);
    EXPECT_EQ(read(node(1).c_str()).toUInt32(), 1u) << "the refused channel keeps its value";
    EXPECT_EQ(read(node(2).c_str()).toUInt32(), 0u);
    EXPECT_TRUE(warned("WMID_PERMISSION_DENIED"));

    // The assignment replaces the earlier set, so channel 1 is allowed again. Channel 3 is the
    // selected one and has no plate among the three, so the values can stay at 1 only if the
    // page's own channel is checked before any plate is written.
    rights.forbidden = {3};  // the page's own channel
    arm();
    p->menuClearAll();
    settle();
    for (int id = 0; id < 3; ++id) EXPECT_EQ(read(node(id).c_str()).toUInt32(), 1u) << "nothing written";
    EXPECT_TRUE(warned("WMID_PERMISSION_DENIED"));

    // With nothing refused all three parameters go to 0, and the message reports the clearing in
    // place of a denial.
    rights.forbidden.clear();
    arm();
    p->menuClearAll();
    settle();
    for (int id = 0; id < 3; ++id) EXPECT_EQ(read(node(id).c_str()).toUInt32(), 0u);
    EXPECT_TRUE(warned("WMID_MENU_GENERIC_CLEAR"));
    for (int id = 0; id < 3; ++id) write(node(id).c_str(), KVariant(0u));
}

}  // namespace
}  // namespace selchpagestest
