// The output page of the selected channel: the bases each kind of channel
// shows and the channel each addresses, the SUB section's pan or balance,
// the port name and icon by the output patch, and the jump to the output
// patch page from anywhere on the port area.
#include <QTest>

#include "OrvaneCore/OrvaneChInfoMetaType.h"
#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "OrvaneGUI/Main/SelChRecallSafe.h"
#include "OrvaneGUI/Main/view_SelChOutput.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "RigDraw.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "selch_pages_fixture.h"

namespace selchpagestest {
namespace {

using ORVANE::View_SelChOutput;
typedef View_SelChOutput O;
OrvaneChInfo outAux(int id) { return OrvaneChInfo(C::CH_CAT_AUX, id, false); }
OrvaneChInfo outMatrix(int id) { return OrvaneChInfo(C::CH_CAT_MATRIX, id, false); }
OrvaneChInfo outStereo(int id) { return OrvaneChInfo(C::CH_CAT_STEREO, id, false); }
// toString(0) gives the channel's address form, whereas the tests use toString(5) for its display
// name. The leaf must bring its own leading slash.
QString outAddress(const OrvaneChInfo& c, const char* leaf) {
    return QString::fromStdString(c.toString(0)) + QString::fromLatin1(leaf);
}

class SelChOutputTest : public SelChPagesTest {
protected:
    void SetUp() override {
        SelChPagesTest::SetUp();
        // A fatal failure in the base SetUp() returns only from that function, so it is checked
        // here before the console is used.
        if (HasFatalFailure()) return;
        // Registers a view under the patch page's name, so the jump from the port area has
        // something to open and can be counted.
        patchPage = &console->addView("View_SettingPatchOutput", "LayerService", true);
        addPage<View_SelChOutput>("View_SelChOutput");
    }
    // Ports 2 and 5 are those the port name test patches. Writing 0 unpatches them even when a
    // test stopped early at an assertion, and it comes before the base TearDown() because the
    // writes go through the fixture.
    void TearDown() override {
        for (const char* kind : {"Omni", "Dante"})
            for (unsigned port : {2u, 5u}) patchOut(kind, port, 0);
        SelChPagesTest::TearDown();
    }
    O* openOutput(const OrvaneChInfo& channel) { return openPage<O>("View_SelChOutput", channel); }
    // The mono and right-hand bases reuse the same child tags, so a widget is identified by its
    // base and tag together.
    static UIWidgets::PAWidget* at(O* p, O::Base b, unsigned tag) { return O::childOf(p->base(b), tag); }
    // A base keeps the channel it addresses packed in its widget tag, and the channel is rebuilt
    // from that number.
    static OrvaneChInfo shown(O* p, O::Base b) { return OrvaneChInfo(p->base(b)->tag()); }
    void patchOut(const char* kind, unsigned port, unsigned value) {
        const std::string a = std::string("/Processing/") + kind + ":0/OutputPort:" + std::to_string(port) +
                              "/Patch:0/Source:0";
        write(a.c_str(), KVariant(value));
        settle();
    }
    // Returns the channel's first output in the number form that a port's source stores, ready to
    // be passed to patchOut().
    static unsigned outputOf(const OrvaneChInfo& channel) {
        ORVANE::PatchValue v;
        (void)ORVANE::OrvaneGUIHelper::getOutputPatchValue(channel, 0, v);
        return v.toData();
    }
    // repaint() does nothing on a hidden widget, so the base has to be visible, or the title read
    // afterwards is the previous one. The result is null if the tag does not lead to a label.
    UIWidgets::PALabel* portLabel(O* p, O::Base b) {
        auto* label = qobject_cast<UIWidgets::PALabel*>(at(p, b, O::TAG_PORT_LABEL));
        if (label != nullptr) {
            label->repaint();  // the label names its port as it paints
            settle();
        }
        return label;
    }
    rig::HookHolder* patchPage = nullptr;
};

TEST_F(SelChOutputTest, EachKindShowsItsBasesOnItsOwnChannels) {
    O* p = openOutput(outMatrix(2));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getModuleType(), 15u);
    ASSERT_NE(p->base(O::BASE_MONO), nullptr);
    ASSERT_NE(p->base(O::BASE_ST_R), nullptr);
    ASSERT_NE(p->base(O::BASE_SUB), nullptr);
    // The last two rows select either side of the stereo channel and expect the same picture, left
    // 0 and right 1. The first base sits at x 163 when alone and moves to 34 when the right one
    // joins it at 294.
    const struct {
        OrvaneChInfo channel;
        QPoint mono;
        OrvaneChInfo left, right;  // right invalid: hidden
        bool sub;
    } cases[] = {{outMatrix(2), {163, 30}, outMatrix(2), OrvaneChInfo(), false},
                 {outAux(5), {163, 30}, outAux(5), OrvaneChInfo(), true},
                 {outStereo(0), {34, 30}, outStereo(0), outStereo(1), false},
                 {outStereo(1), {34, 30}, outStereo(0), outStereo(1), false}};
    for (const auto& c : cases) {
        select(c.channel);
        settle();
        // The selection must reuse the open page. A new one would leave p and the checks that
        // follow on the wrong object.
        ASSERT_EQ(page<O>("View_SelChOutput"), p);
        const std::string what = c.channel.toString(5);
        EXPECT_TRUE(p->base(O::BASE_MONO)->isVisible()) << what;
        EXPECT_EQ(p->base(O::BASE_MONO)->pos(), c.mono) << what;
        EXPECT_EQ(shown(p, O::BASE_MONO), c.left) << what;
        EXPECT_EQ(p->base(O::BASE_ST_R)->isVisible(), c.right.isValid()) << what;
        if (c.right.isValid()) {
            EXPECT_EQ(p->base(O::BASE_ST_R)->pos(), QPoint(294, 30)) << what;
            EXPECT_EQ(shown(p, O::BASE_ST_R), c.right) << what;
        }
        EXPECT_EQ(p->base(O::BASE_SUB)->isVisible(), c.sub) << what;
        if (c.sub) {
            EXPECT_EQ(bound(at(p, O::BASE_SUB, O::TAG_STEREO)), outAddress(c.channel, "/ToStereo:0/Assign:0"));
            EXPECT_TRUE(at(p, O::BASE_SUB, O::TAG_PAN)->isVisible());
        }
        auto* name = qobject_cast<UIWidgets::PALabel*>(at(p, O::BASE_MONO, O::TAG_CH_LABEL));
        // The channel name is set while the label paints, so it is painted before the title is
        // read.
        name->repaint();
        EXPECT_EQ(name->title(), QString::fromStdString(c.left.toString(5))) << what;
    }
    (void)rig::grabWidget(*p, rig::outputDir(), QStringLiteral("selch_output_stereo"));

    // A channel without outputs keeps only the title and the recall-safe group.
    select(OrvaneChInfo(C::CH_CAT_INPUT, 3, false));
    settle();
    EXPECT_EQ(p->changeViewLaout(), (kerr_t)0x80000000);
    // isVisibleTo() asks whether the base would show if the page did. It therefore tests the
    // base's own hiding, even if the page itself is not on screen.
    for (O::Base b : {O::BASE_MONO, O::BASE_ST_R, O::BASE_SUB}) EXPECT_FALSE(p->base(b)->isVisibleTo(p)) << b;
    EXPECT_TRUE(child(p, "Title")->isVisibleTo(p));
    EXPECT_TRUE(child(p, ORVANE::SelChRecallSafe::kToggleName)->isVisibleTo(p));
}

TEST_F(SelChOutputTest, StereoAuxTurnsTheKnobIntoItsBalance) {
    O* p = openOutput(outAux(5));
    ASSERT_NE(p, nullptr);
    auto* knob = qobject_cast<ORVANE::Widget_Slider*>(at(p, O::BASE_SUB, O::TAG_PAN));
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(knob->geometry(), QRect(31, 56, 78, 30));
    EXPECT_EQ(knob->focusPolicy(), Qt::ClickFocus);
    // The third step repeats the first, so the way back from balance to pan is tested as well as
    // the way there.
    const struct {
        unsigned relation;
        const char* leaf;
        bool balance;
    } steps[] = {{0, "/ToStereo:0/Pan:0", false}, {1, "/Output:0/Balance:0", true}, {0, "/ToStereo:0/Pan:0", false}};
    for (const auto& s : steps) {
        // The temporary byte array lives until the end of the full statement, so the pointer stays
        // valid during the write.
        write(outAddress(outAux(5), "/Signal:0/Relation:0").toLatin1().constData(), KVariant(s.relation));
        settle();
        EXPECT_EQ(bound(knob), outAddress(outAux(5), s.leaf)) << s.relation;
        // The binding and the balance flag have to change together, or the knob would draw one
        // parameter in the manner of the other.
        EXPECT_EQ(knob->balance, s.balance) << s.relation;
    }
    (void)rig::grabWidget(*p, rig::outputDir(), QStringLiteral("selch_output_aux5"));
}

TEST_F(SelChOutputTest, PortNameAndIconFollowTheOutputPatch) {
    O* p = openOutput(outMatrix(2));
    ASSERT_NE(p, nullptr);
    auto* icon = qobject_cast<UIWidgets::PAButton*>(at(p, O::BASE_MONO, O::TAG_PORT_ICON));
    ASSERT_NE(icon, nullptr);
    UIWidgets::PALabel* label = portLabel(p, O::BASE_MONO);
    ASSERT_NE(label, nullptr);
    // An unpatched output shows dashes, and its icon keeps one paint state without a background
    // image.
    EXPECT_EQ(label->title(), "---");
    ASSERT_EQ(icon->stateCount(), 1u);
    EXPECT_EQ(icon->paintState(0)->background, nullptr);

    patchOut("Omni", 2, outputOf(outMatrix(2)));
    label = portLabel(p, O::BASE_MONO);
    // The name is kept instead of a fixed text, so the later check for a second port compares with
    // exactly this title plus "+".
    const QString one = label->title();
    EXPECT_NE(one, "---");
    EXPECT_FALSE(label->strikeOut());
    EXPECT_EQ(label->titleColor(), QColor("#1b1b1b"));
    ASSERT_EQ(icon->stateCount(), 1u);
    EXPECT_STREQ(icon->paintState(0)->background, ":/Output/output_icon_omni");
    EXPECT_EQ(icon->paintState(0)->textColor, QColor("#a6a6a6"));

    patchOut("Omni", 5, outputOf(outMatrix(2)));
    EXPECT_EQ(portLabel(p, O::BASE_MONO)->title(), one + "+") << "the first port with a + for a second";

    // Both Omni ports are cleared first, so the Dante port is the only one left to decide the icon
    // and the name.
    patchOut("Omni", 2, 0);
    patchOut("Omni", 5, 0);
    patchOut("Dante", 2, outputOf(outMatrix(2)));
    EXPECT_STREQ(icon->paintState(0)->background, ":/Output/output_icon_dante");
    EXPECT_FALSE(portLabel(p, O::BASE_MONO)->strikeOut());
    // A product without the network ports: the same patch names a port it lacks.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8S);
    label = portLabel(p, O::BASE_MONO);
    EXPECT_TRUE(label->strikeOut()) << label->title().toStdString();
    EXPECT_EQ(label->titleColor(), QColor("gray"));
    // The product type lives in a shared singleton, so it is set back before the test ends.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
    (void)rig::grabWidget(*p, rig::outputDir(), QStringLiteral("selch_output_matrix2"));
}

TEST_F(SelChOutputTest, TouchingThePortAreaOpensThePatchPageOnRelease) {
    O* p = openOutput(outStereo(0));
    ASSERT_NE(p, nullptr);
    for (unsigned tag : {O::TAG_PORT_ICON, O::TAG_PORT_LABEL, O::TAG_PORT_AREA}) {
        // The widgets are taken from the right-hand base while stereo index 0 is selected, so the
        // request has to carry the base's channel and not the selected one.
        UIWidgets::PAWidget* w = at(p, O::BASE_ST_R, tag);
        ASSERT_NE(w, nullptr) << tag;
        const int before = opens->count("View_SettingPatchOutput");
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
        settle();
        EXPECT_EQ(opens->count("View_SettingPatchOutput"), before) << tag << ": a press alone opens nothing";
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
        settle();
        // Stops here if the release opened nothing, because the options read next would then be
        // those of an earlier round.
        ASSERT_EQ(opens->count("View_SettingPatchOutput"), before + 1) << tag;
        const UIWidgets::ViewOptions o = opens->last("View_SettingPatchOutput");
        EXPECT_EQ(o.value("_RightButton").toString(), "View_SelChOutput");
        EXPECT_EQ(o.value("_SelectTab").toInt(), 1);
        EXPECT_EQ(o.value("_SelectedChannel").toUInt(), outStereo(1).toData()) << "the right side's channel";
        (void)root->closeView("LayerService", QString());
        // The patch page is closed before the next round, so the following press meets the output
        // page again.
        settle();
    }
}

TEST_F(SelChOutputTest, OlderFamilyCarriesGainPhaseAndTheSubBus) {
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_ZA1);
    // OrvaneChInfo has a product reset of its own, which this test calls after each change of
    // product so that both follow the same type.
    ORVANE::OrvaneChInfo::test_ResetProductType();
    UIWidgets::ViewInfo info("LayerMain", "View_SelChOutput");
    {
        // The page is built directly from its view information, and the inner block destroys it
        // before the product is switched back.
        O older(info, nullptr);
        EXPECT_EQ(O::layoutOf(C::CH_CAT_AUX_EXT), O::OUTPUT_LAYOUT_PAIR_SUB);
        EXPECT_EQ(O::layoutOf(C::CH_CAT_SUB), O::OUTPUT_LAYOUT_MONO);
        EXPECT_EQ(older.base(O::BASE_SUB)->pos(), QPoint(554, 30));
        for (O::Base b : {O::BASE_MONO, O::BASE_ST_R}) {
            UIWidgets::PAWidget* gain = at(&older, b, O::TAG_GAIN);
            ASSERT_NE(gain, nullptr) << b;
            EXPECT_EQ(gain->objectName(), QStringLiteral("oipt_text_gain %1").arg((int)b));
            EXPECT_EQ(gain->geometry(), QRect(4, 83, 94, 48));
            // The parameter names hold the #SEL_CH prefix instead of a fixed channel, so the
            // widgets are tied to the selected channel and not to one index.
            EXPECT_EQ(gain->parameterName(0), "#SEL_CH/Output:0/Gain:0");
            EXPECT_EQ(at(&older, b, O::TAG_PHASE)->parameterName(0), "#SEL_CH/Output:0/Phase:0");
        }
        EXPECT_EQ(at(&older, O::BASE_SUB, O::TAG_SUB)->parameterName(0), "#SEL_CH/ToMono:0/On:0");
        // The older family's SUB section has no pan knob, so the lookup by tag gives null here,
        // while the aux test above finds a slider under the same tag.
        EXPECT_EQ(at(&older, O::BASE_SUB, O::TAG_PAN), nullptr);
    }
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
    ORVANE::OrvaneChInfo::test_ResetProductType();
    // The same category gave a pair with the SUB section under ZA1 and gives no layout here, so
    // layoutOf() depends on the current product as well as on its argument.
    EXPECT_EQ(O::layoutOf(C::CH_CAT_AUX_EXT), O::OUTPUT_LAYOUT_NONE);
    EXPECT_EQ(O::layoutOf(C::CH_CAT_AUX), O::OUTPUT_LAYOUT_MONO_SUB);
}

}  // namespace
}  // namespace selchpagestest
