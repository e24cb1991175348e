// The older family's DCA thumbnails over its own fields: the member list's
// rows and overflow mark, what makes it repaint, and an AUX send's level bar
// with the DCAs its channel is assigned to.
#include "OrvaneCore/FaderBank/DCAChList.h"
#include "OrvaneCore/OrvaneChStripCollection.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbAUX.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbMember.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "strip_fixture.h"

using namespace striptest;

namespace {

// Builds the chain from the console's "Mixing" field through a model core and a collection to a
// host widget, and binds the process-wide DCA list to that collection.
class OlderDca : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        (void)rig::app();
        ASSERT_GT(rig::registerPlaceholderResources(RV8_IMAGE_TABLE), 0);
        (void)OrvaneProductInfo::getInstance()->initialize();
    }
    void SetUp() override {
        // The DCA list sizes itself by the product when it is made, once per
        // process: this case stands for a program of the older family.
        useProduct(PRODUCT_ZO5);
        // Must follow the change of product, since the list takes its size from it. TearDown
        // repeats the pair to put the list back.
        FaderBank::DCAChList::getInstance()->test_SizeForProduct();
        MMS::IField* f = console.field("Mixing");
        ASSERT_NE(f, nullptr);
        // The subscription and the model core below are given the same id.
        ASSERT_GE(f->subscribe(6, kDcaGui, 1, false), 0);
        core.reset(new ModelFramework::ModelCore(*f, true, nullptr, kDcaGui));
        ASSERT_GE(collection.addModelName("/Mixing"), 0);
        ASSERT_GE(collection.installModel(*core, "/Mixing"), 0);
        // Static, so the one table serves the expressions of each test and outlives them.
        static const Expression::ExpressionKindTable kinds;
        ASSERT_GE(kinds.registerKinds(expressions), 0);
        root.reset(new OrvaneGUISystem);
        root->test_SetChStripCollection(new OrvaneChStripCollection);
        FaderBank::DCAChList* list = FaderBank::DCAChList::getInstance();
        // Confirms that the resizing above took effect before the list is bound to the models.
        ASSERT_EQ(list->getDCANum(), 8u);
        (void)list->initialize();
        ASSERT_EQ(list->setModelDataCollection(&collection), 0);
        host.reset(new UIWidgets::PAWidget);
        (void)host->setCollections(&collection, &expressions);
        host->resize(200, 600);
        host->show();
    }
    // Undoes SetUp from the outside in: the host with its widgets goes before the list and the
    // models they read. It also runs after a SetUp that stopped early, hence the check of core.
    void TearDown() override {
        host.reset();
        (void)FaderBank::DCAChList::getInstance()->finalize();
        root.reset();
        if (core) (void)collection.uninstallModel(*core);
        useProduct(PRODUCT_NONE);
        FaderBank::DCAChList::getInstance()->test_SizeForProduct();
    }
    static void useProduct(ProductType type) {
        OrvaneProductInfo::getInstance()->test_SetProductType(type);
        // OrvaneChInfo has a product type of its own, which must be reset whenever the product
        // changes.
        OrvaneChInfo::test_ResetProductType();
    }
    // Sets a value by address and returns once the widgets have been told: notify() reports the
    // change and the pump delivers what was posted. An address that doesn't resolve or gives
    // invalid data returns 0x80000000, negative as a kerr_t, so callers check for >= 0.
    kerr_t write(const QString& address, const KVariant& v) {
        ModelFramework::TempModelData d;
        kerr_t rc = host->modelData(d, address);
        rc = rc >= 0 && d.isValid() ? d.setValue(v, 0) : (kerr_t)0x80000000;
        (void)core->notify();
        rig::pumpPosted();
        return rc;
    }
    // Assigns inputs [0, count) to DCA 3 (id 2) and lets the list recompute.
    void assignInputs(int count) {
        // Assignments are only added: going from 29 to 30 sets one more, but a smaller count after
        // a larger one would leave the rest assigned.
        for (int i = 0; i < count; ++i)
            ASSERT_GE(write(QStringLiteral("/Mixing/InputChannel:%1/DCAGroup:2/Assign:0").arg(i), KVariant(1u)), 0);
        (void)FaderBank::DCAChList::getInstance()->update();
        rig::pumpPosted();
    }
    // Makes the thumbnail for the DCA that assignInputs() fills, id 2. The host owns it. The check
    // is an EXPECT because an ASSERT can't be used in a function that returns a value.
    CountingBody<Widget_ModuleThumbMemberList>* memberList() {
        auto* t = new CountingBody<Widget_ModuleThumbMemberList>(host.get());
        EXPECT_EQ(t->setChInfo(OrvaneChInfo(OrvaneChInfo::CH_CAT_DCA, 2, false)), 0);
        t->show();
        return t;
    }

    static constexpr unsigned kDcaGui = 0x40000000u;
    // Declared before core, which is built on one of its fields, so that it is destroyed after it.
    mmsfunctest::Console console{RV8_TEST_DATA_DIR "/fixtures/older", {"Mixing"}};
    std::unique_ptr<ModelFramework::ModelCore> core;
    ModelFramework::ModelCoreCollection collection;
    Expression::ExpressionCollection expressions;
    std::unique_ptr<OrvaneGUISystem> root;
    std::unique_ptr<UIWidgets::PAWidget> host;
};

// What one painting of the list shows: its dots, its names, and whether the overflow mark stands
// in the last row.
struct MemberRows {
    int dots = 0, names = 0;
    bool more = false;
};

MemberRows drawnRows(Widget_ModuleThumbMemberList& t) {
    MemberRows r;
    for (const rig::DrawCall& c : bodyCalls(t)) {
        if (c.kind == rig::DrawCall::Ellipse) ++r.dots;
        // Counts only names of the form the test writes, "In 1" to "In 30".
        if (c.kind == rig::DrawCall::Text && c.text.startsWith(QLatin1String("In "))) ++r.names;
        // The position is part of the test: dots at the end of a shortened name higher up don't
        // count as the overflow mark, which has to start at x 20 or 21 and y 509 to 526.
        if (c.kind == rig::DrawCall::Text && c.text == QLatin1String("...") && !c.points.empty() &&
            c.points[0].x() >= 20 && c.points[0].x() < 22 && c.points[0].y() >= 509 && c.points[0].y() <= 526)
            r.more = true;
    }
    return r;
}

TEST_F(OlderDca, MemberListShowsTwentyNineRowsThenTheOverflowMark) {
    for (int i = 0; i < 30; ++i)
        ASSERT_GE(write(QStringLiteral("/Mixing/InputChannel:%1/Label:0/Name:0").arg(i),
                        KVariant(QStringLiteral("In %1").arg(i + 1).toStdString().c_str(), 32)),
                  0);
    // Made before the assignments, so the list has to follow them by notification.
    auto* t = memberList();
    assignInputs(29);
    ASSERT_EQ(t->members().size(), 29u);
    MemberRows rows = drawnRows(*t);
    EXPECT_EQ(rows.dots, 29);
    EXPECT_EQ(rows.names, 29);
    EXPECT_FALSE(rows.more);

    // One member too many costs two names: the list has 29 rows, the mark takes the last, and 28
    // members remain in view.
    assignInputs(30);
    ASSERT_EQ(t->members().size(), 30u);
    rows = drawnRows(*t);
    EXPECT_EQ(rows.dots, 28);
    EXPECT_EQ(rows.names, 28);
    EXPECT_TRUE(rows.more) << "\"...\" in the last row";
    (void)rig::grabWidget(*t, rig::outputDir() + "/strip_thumbs", "dca_members_30");
}

TEST_F(OlderDca, MemberListRepaintsForMembershipAndNamesOnly) {
    auto* t = memberList();
    assignInputs(3);
    // The first painting has to be over before the baseline is taken, or it would be counted as a
    // repaint.
    ASSERT_TRUE(rig::pumpUntil([&] { return t->bodies > 0; }, 5000));
    const int before = t->bodies;
    // The list reports a change, but the members are the same.
    EXPECT_EQ(t->notifyDataChange(), 0);
    // Painting is posted, so the queue is run before the count is compared.
    rig::pumpPosted();
    EXPECT_EQ(t->bodies, before);
    // Any input channel's name, a member's or not, repaints.
    ASSERT_GE(write("/Mixing/InputChannel:20/Label:0/Name:0", KVariant("Other", 32)), 0);
    EXPECT_TRUE(rig::pumpUntil([&] { return t->bodies > before; }, 5000));
}

TEST_F(OlderDca, AuxSendAddsTheAssignedDcas) {
    auto* t = new Widget_ModuleThumbAUX(host.get());
    t->show();
    ASSERT_EQ(t->setChInfo(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false)), 0);
    ASSERT_FALSE(t->meters().empty());
    // DCA 5 gets a level but no assignment yet, so a sum that took in every DCA would show.
    const struct {
        const char* address;
        int level;
    } kLevels[] = {{"/Mixing/InputChannel:0/ToMix:0/Level:0", -1000},
                   {"/Mixing/InputChannel:0/Fader:0/Level:0", -500},
                   {"/Mixing/DCA:3/Fader:0/Level:0", -300},
                   {"/Mixing/DCA:5/Fader:0/Level:0", -2000}};
    for (const auto& l : kLevels) ASSERT_GE(write(l.address, KVariant((int32_t)l.level)), 0) << l.address;
    // With Pre at 0 the channel's fader counts towards the bar.
    ASSERT_GE(write("/Mixing/InputChannel:0/ToMix:0/Pre:0", KVariant(0u)), 0);
    ASSERT_GE(write("/Mixing/InputChannel:0/DCAGroup:3/Assign:0", KVariant(1u)), 0);

    // Has to match the range and scale the thumbnail uses, since both results must agree to the
    // pixel.
    Expression::PrmAttribute a;
    a.minimum = KVariant((int32_t)-32768);
    a.maximum = KVariant((int32_t)1000);
    a.nominal = KVariant((int32_t)0);
    a.defaultValue = KVariant((int32_t)-32768);
    a.step = KVariant((int32_t)1);
    a.scale = 100;
    // Turns a level into a length along the bar by the same expression, 27, so the test states
    // levels rather than pixels.
    auto law = [&](int level) {
        uint32_t ratio = 0;
        EXPECT_GE(expressions.get(27)->toRatio(ratio, Widget_ModuleThumbAUX::kBarLength, KVariant((int32_t)level), a),
                  0);
        return (int)ratio;
    };
    Widget_ModuleThumbAUX::_AuxMeterDrawInfo d;
    ASSERT_EQ(t->getMeterDrawInfo(t->meters()[0], d), 0);
    // Send, fader and the one assigned DCA; the unassigned DCA adds nothing.
    EXPECT_EQ(d.levelLength, law(-1800));
    // The send's mark goes by the send level alone, without fader or DCAs.
    EXPECT_EQ(d.sendPos, law(-1000));
    // -1500 is the sum without the DCA. If both fell on the same pixel, the check of levelLength
    // would prove nothing.
    ASSERT_NE(law(-1800), law(-1500));

    // A second assignment lowers the bar by that DCA's level.
    ASSERT_GE(write("/Mixing/InputChannel:0/DCAGroup:5/Assign:0", KVariant(1u)), 0);
    ASSERT_EQ(t->getMeterDrawInfo(t->meters()[0], d), 0);
    // -1800 and DCA 5's -2000.
    EXPECT_EQ(d.levelLength, law(-3800));
}

}  // namespace
