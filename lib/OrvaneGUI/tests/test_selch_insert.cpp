// The insert page of the selected channel: its layout, the insert point
// choices and pull-down, the send and return keys' titles and looks, the
// meters, the patch pages the keys open for a linked pair, and the on key's
// blink.
#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Common/Widget_Meter.h"
#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/Main/View_SelChInsert.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneInsertActiveOnBlinkTimer.h"
#include "OrvaneMMS/OrvaneMMSLinkConstants.h"
#include "RigDraw.h"
#include "selch_pages_fixture.h"

namespace selchpagestest {
namespace {

using ORVANE::PatchValue;
using ORVANE::View_SelChInsert;
typedef View_SelChInsert V;
OrvaneChInfo input(int id) { return OrvaneChInfo(C::CH_CAT_INPUT, id, false); }
OrvaneChInfo auxBus(int id) { return OrvaneChInfo(C::CH_CAT_AUX, id, false); }

// Fixture for the insert page tests. Tests drive the page from outside: they write link relations,
// port patches and insert values to parameter addresses, call settle, then read the widgets back
// by tag or slot.
class SelChInsertTest : public SelChPagesTest {
protected:
    // A failed ASSERT in the base SetUp only returns from that function, so the fatal failure
    // check is what stops this one from registering a page on a half-built fixture.
    void SetUp() override {
        SelChPagesTest::SetUp();
        if (HasFatalFailure()) return;
        // The name must match the one openInsert passes to openPage.
        addPage<View_SelChInsert>("View_SelChInsert");
    }
    V* openInsert(const OrvaneChInfo& channel) { return openPage<V>("View_SelChInsert", channel); }
    // Gives null for a tag with no widget and also for a widget that is not a PAButton, so a test
    // that fails to find its key should assert before using it.
    UIWidgets::PAButton* key(V* p, unsigned tag) { return qobject_cast<UIWidgets::PAButton*>(p->byTag(tag)); }
    // A pair is two relations, FIRST on the left bus and SECOND on the next one: linkAux(2, true)
    // marks Mix 2 and Mix 3. Unlinking writes NONE to both, and the page settles only once both
    // sides are written.
    void linkAux(int left, bool on) {
        using ORVANE::OrvaneMMSLinkConstants;
        const KVariant& first = OrvaneMMSLinkConstants::get(on ? ORVANE::LINK_RELATION_FIRST : ORVANE::LINK_RELATION_NONE);
        const KVariant& second =
            OrvaneMMSLinkConstants::get(on ? ORVANE::LINK_RELATION_SECOND : ORVANE::LINK_RELATION_NONE);
        write(("/Mixing/Mix:" + std::to_string(left) + "/Signal:0/Relation:0").c_str(), first);
        write(("/Mixing/Mix:" + std::to_string(left + 1) + "/Signal:0/Relation:0").c_str(), second);
        settle();
    }
    // An output port's patch source: its array index at level 1.
    void patchOut(const char* kind, unsigned port, unsigned value) {
        // kind is the port family as spelled in the address, so "Omni" with port 2 writes
        // /Processing/Omni:0/OutputPort:2/Patch:0/Source:0. The tests pass 0 as the value to take
        // the patch away.
        const std::string a = std::string("/Processing/") + kind + ":0/OutputPort:" + std::to_string(port) +
                              "/Patch:0/Source:0";
        write(a.c_str(), KVariant(value));
        settle();
    }
    // The patch value of the channel's insert send in raw form, ready for patchOut, so that a port
    // can be fed from that send without the test spelling out the encoding.
    unsigned insertOut(const OrvaneChInfo& channel) {
        PatchValue v;
        (void)ORVANE::OrvaneGUIHelper::getInsOutPatchValue(channel, 0, v);
        return v.toData();
    }
};

TEST_F(SelChInsertTest, LaysOutTheMonoSetForAnInput) {
    V* p = openInsert(input(3));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getModuleType(), 22u);
    EXPECT_EQ(p->byTag(V::TAG_INSERT_ON)->geometry(), QRect(7, 21, 126, 50));
    EXPECT_EQ(bound(p->byTag(V::TAG_INSERT_ON)), "/Mixing/InputChannel:3/Insert:0/On:0");
    EXPECT_EQ(p->byTag(V::TAG_POINT_BASE)->geometry(), QRect(215, 360, 270, 42));
    // Geometry is relative to the parent. The pull-down test relies on these numbers: base left
    // 215 plus key left 120 puts the key at 335 on the page.
    EXPECT_EQ(p->byTag(V::TAG_POINT_KEY)->geometry(), QRect(120, 0, 150, 42));
    EXPECT_TRUE(p->byTag(V::TAG_BASE_MONO)->isVisible());
    EXPECT_FALSE(p->byTag(V::TAG_BASE_STEREO)->isVisible());
    EXPECT_EQ(bound(p, V::SLOT_INSERT_IN_1), "/Mixing/InputChannel:3/Insert:0/Module:0/Patch:0/Source:0");
    EXPECT_EQ(key(p, V::TAG_OUT)->title(), "---");
    (void)rig::grabWidget(*p, rig::outputDir(), QStringLiteral("selch_insert_input3"));
    // The sampled pixel lies outside the on key, which starts at (7, 21), so it shows the page's
    // background.
    const QImage image = p->grab().toImage();
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::black));
}

TEST_F(SelChInsertTest, InsertPointChoicesByCategory) {
    V* p = openInsert(input(3));
    ASSERT_NE(p, nullptr);
    const struct {
        OrvaneChInfo channel;
        int count;
    } cases[] = {{input(0), 3},
                 {auxBus(2), 3},
                 {OrvaneChInfo(C::CH_CAT_STEREO, 0, false), 2},
                 {OrvaneChInfo(C::CH_CAT_MATRIX, 1, false), 2}};
    // The page stays open and only the selection changes, so this also checks that the table
    // follows the selected channel.
    for (const auto& c : cases) {
        select(c.channel);
        settle();
        const QStringList choices = p->getInsertPointTable();
        EXPECT_EQ(choices.size(), c.count) << c.channel.getCategory();
        // The first two choices are common to these categories; the count above tells whether
        // there is a third.
        EXPECT_EQ(choices.mid(0, 2), QStringList({"Pre EQ", "Pre Fader"}));
    }
    // These two checks depend on the loop ending on a matrix. Its list has two entries, so index 2
    // gives an empty string and "Post ON" is not found, whereas an input offers both.
    EXPECT_EQ(p->getInsertPointString(2), QString());
    EXPECT_EQ(p->getInsertPointIndex("Post ON"), -1);
    EXPECT_EQ(V::cnvTagIdToBaseCh(V::TAG_IN_R), (unsigned)V::SIDE_RIGHT);
    EXPECT_EQ(V::cnvTagIdToBaseCh(V::TAG_INSERT_ON), (unsigned)V::SIDE_NONE);
}

TEST_F(SelChInsertTest, PullDownWritesTheInsertPointAndFollowsIt) {
    V* p = openInsert(input(3));
    ASSERT_NE(p, nullptr);
    // The stored value is not the list index: 50 is shown as "Pre EQ", which is entry 0 of the
    // menu.
    write("/Mixing/InputChannel:3/Insert:0/Point:0", KVariant(50u));
    settle();
    EXPECT_EQ(key(p, V::TAG_POINT_KEY)->title(), "Pre EQ");
    tap(p->byTag(V::TAG_POINT_KEY));
    ORVANE::Widget_PopupMenu* menu = p->insertPointPopup();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->titles(), QStringList({"Pre EQ", "Pre Fader", "Post ON"}));
    EXPECT_EQ(menu->nozzleType(), ORVANE::Widget_PopupMenu::NOZZLE_BOTTOM);
    EXPECT_EQ(menu->nozzleOffset(), 117);
    const QRect frame = menu->frameRect();
    EXPECT_EQ(frame.width(), 254);
    // The key spans 335 to 484, being 150 wide, so its middle is 409 in integer division. Less
    // half the frame width of 254, the left edge falls at 282.
    EXPECT_EQ(frame.left(), (335 + 484) / 2 - 127) << "centred on the key";
    // The base starts at y 360, and QRect::bottom() is the last row inside the rectangle, hence
    // 359.
    EXPECT_EQ(frame.bottom(), 359) << "one pixel above the insert point base";
    EXPECT_EQ(frame.height(), ORVANE::Widget_PopupMenu::getHeight(3));

    // The handler is called directly with a menu index instead of tapping an entry. Index 1 is
    // "Pre Fader", while 7 below lies past the three entries and must leave the title alone.
    p->onPopupSelectChanged(1);
    settle();
    EXPECT_EQ(key(p, V::TAG_POINT_KEY)->title(), "Pre Fader");
    p->onPopupSelectChanged(7);
    settle();
    EXPECT_EQ(key(p, V::TAG_POINT_KEY)->title(), "Pre Fader") << "an index outside the list writes nothing";
}

TEST_F(SelChInsertTest, SendKeyNamesItsPortsAndFollowsEveryOutputPatch) {
    V* p = openInsert(input(3));
    ASSERT_NE(p, nullptr);
    UIWidgets::PAButton* out = key(p, V::TAG_OUT);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->title(), "---");
    patchOut("Omni", 2, insertOut(input(3)));
    const QString one = out->title();
    EXPECT_NE(one, "---");
    patchOut("Omni", 5, insertOut(input(3)));
    EXPECT_EQ(out->title(), one + "+") << "the first port with a + for a second";
    // Both Omni ports are cleared before the next family is tried, as a leftover patch would keep
    // the title off "---" and let the later checks pass by themselves.
    patchOut("Omni", 2, 0);
    patchOut("Omni", 5, 0);
    EXPECT_EQ(out->title(), "---");
    patchOut("USBToHost", 1, insertOut(input(3)));
    EXPECT_NE(out->title(), "---");
    patchOut("USBToHost", 1, 0);
    patchOut("Dante", 4, insertOut(input(3)));
    EXPECT_NE(out->title(), "---");
    patchOut("Dante", 4, 0);
}

TEST_F(SelChInsertTest, ReturnKeyLookByItsSourceAndProduct) {
    // The look depends on product and source category together: category 12 is plain on RV8 but
    // grey and struck out on RV8S. The meter kind follows the category alone, 22 in both rows.
    const struct {
        ORVANE::ProductType product;
        unsigned category;
        const char* colour;
        bool struck;
        unsigned kind, port;
    } cases[] = {{ORVANE::PRODUCT_RV8, 10, "#dadada", false, 20, 5},
                 {ORVANE::PRODUCT_RV8, 11, "#dadada", false, 21, 6},
                 {ORVANE::PRODUCT_RV8, 12, "#dadada", false, 22, 7},
                 {ORVANE::PRODUCT_RV8S, 12, "gray", true, 22, 8}};
    V* p = openInsert(input(3));
    ASSERT_NE(p, nullptr);
    for (const auto& c : cases) {
        // The product is set before the patch is written, so the page already sees it when it
        // reacts to the new source.
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(c.product);
        write("/Mixing/InputChannel:3/Insert:0/Module:0/Patch:0/Source:0",
              KVariant(PatchValue(0, c.category, 0, 0, c.port).toData()));
        settle();
        UIWidgets::PAButton* in = key(p, V::TAG_IN);
        ASSERT_NE(in, nullptr);
        EXPECT_EQ(in->strikeOut(), c.struck) << c.category;
        ASSERT_GE(in->stateCount(), 1u);
        EXPECT_EQ(in->paintState(0)->textColor, QColor(QString::fromLatin1(c.colour))) << c.category;
        auto* m = qobject_cast<ORVANE::Widget_Meter*>(p->byTag(V::TAG_METER_IN));
        ASSERT_NE(m, nullptr);
        EXPECT_EQ((unsigned)m->meterAccessor().kind(), c.kind);
        EXPECT_EQ((unsigned)m->meterAccessor().point(), 23u);
        EXPECT_EQ(m->meterAccessor().index(), c.port);
    }
    // The product type lives in a shared instance and outlasts this test, so RV8 is set again for
    // the tests that follow.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
}

TEST_F(SelChInsertTest, SendMetersByCategory) {
    const struct {
        OrvaneChInfo channel;
        unsigned kind;
    } cases[] = {{input(3), 0},
                 {auxBus(1), 3},
                 {OrvaneChInfo(C::CH_CAT_STEREO, 0, false), 6},
                 {OrvaneChInfo(C::CH_CAT_MATRIX, 1, false), 4},
                 {OrvaneChInfo(C::CH_CAT_DCA, 2, false), 26}};
    V* p = openInsert(input(3));
    ASSERT_NE(p, nullptr);
    auto* m = qobject_cast<ORVANE::Widget_Meter*>(p->byTag(V::TAG_METER_OUT));
    ASSERT_NE(m, nullptr);
    // Opening the page has already pointed the meter at input 3, before the direct calls below.
    EXPECT_EQ((unsigned)m->meterAccessor().kind(), 0u);
    EXPECT_EQ(m->meterAccessor().index(), 3u);
    for (const auto& c : cases) {
        // The channel is an argument here, so the meter can be aimed at other categories while the
        // selection stays on input 3.
        ASSERT_EQ(p->setInsOutMeterAccessor(m, c.channel), 0);
        EXPECT_EQ((unsigned)m->meterAccessor().kind(), c.kind) << c.channel.getCategory();
        EXPECT_EQ((unsigned)m->meterAccessor().point(), 21u);
        EXPECT_EQ(m->meterAccessor().index(), (unsigned)c.channel.getId());
    }
    // An invalid channel and a null meter are both refused with the same error code.
    EXPECT_EQ(p->setInsOutMeterAccessor(m, OrvaneChInfo(-1, -1, false)), (kerr_t)0x80000000);
    EXPECT_EQ(p->setInsOutMeterAccessor(nullptr, input(3)), (kerr_t)0x80000000);
}

TEST_F(SelChInsertTest, LinkedPairShowsBothAndTheRightKeyOpensTheRightChannel) {
    // Linked before the page opens, so the stereo set must be there from the start; the unlink at
    // the end checks the change on an open page.
    linkAux(2, true);
    V* p = openInsert(auxBus(2));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->byTag(V::TAG_BASE_STEREO)->isVisible());
    EXPECT_FALSE(p->byTag(V::TAG_BASE_MONO)->isVisible());
    EXPECT_EQ(bound(p, V::SLOT_INSERT_IN_2), "/Mixing/Mix:3/Insert:0/Module:0/Patch:0/Source:0");
    EXPECT_EQ(qobject_cast<ORVANE::Widget_Meter*>(p->byTag(V::TAG_METER_OUT_R))->meterAccessor().index(), 3u);
    (void)rig::grabWidget(*p, rig::outputDir(), QStringLiteral("selch_insert_aux2_linked"));
    tap(p->byTag(V::TAG_IN_R));
    ASSERT_EQ(opens->count("View_SettingPatchInsertIn"), 1);
    const UIWidgets::ViewOptions o = opens->last("View_SettingPatchInsertIn");
    EXPECT_EQ(o.value("_RightButton").toString(), "View_SelChInsert");
    // Aux 2 is still the selected channel, yet the right return key must hand over aux 3. The left
    // send key below hands over aux 2.
    EXPECT_EQ(o.value("_SelectedChannel").toUInt(), auxBus(3).toData());
    tap(p->byTag(V::TAG_OUT_L));
    EXPECT_EQ(opens->last("View_SettingPatchInsertOut").value("_SelectedChannel").toUInt(), auxBus(2).toData());
    linkAux(2, false);
    EXPECT_TRUE(p->byTag(V::TAG_BASE_MONO)->isVisible());
}

TEST_F(SelChInsertTest, OnKeyBlinksBetweenItsImagesWhileInsertBlinkRuns) {
    ORVANE::OrvaneInsertActiveOnBlinkTimer* timer = ORVANE::OrvaneInsertActiveOnBlinkTimer::getInstance();
    V* p = openInsert(input(3));
    ASSERT_NE(p, nullptr);
    QWidget* on = p->byTag(V::TAG_INSERT_ON);
    ASSERT_NE(on, nullptr);
    const QColor offColour = QImage(":/SelChView/Insert/INSERT_bt_INSERT_off").pixelColor(60, 5);
    const QColor onColour = QImage(":/SelChView/Insert/INSERT_bt_INSERT_on").pixelColor(60, 5);
    // The sampled pixel has to differ between the two images, or the colour checks below could not
    // tell them apart.
    ASSERT_NE(offColour, onColour);
    auto shown = [&] { return on->grab().toImage().pixelColor(60, 5); };
    write("/Mixing/InputChannel:3/Insert:0/On:0", KVariant(1u));
    settle();
    ASSERT_EQ(timer->start(), 0);
    // The starting phase is read, not assumed, and the expectations are built from it: phase 0
    // shows the off image. Two steps bring the first look back, so the blink has two phases.
    const int phase = timer->blinkPhase();
    EXPECT_EQ(shown(), phase == 0 ? offColour : onColour);
    // Stepping by hand moves the blink on without waiting for real time.
    ASSERT_EQ(timer->test_StepPhase(), 0);
    EXPECT_EQ(shown(), phase == 0 ? onColour : offColour);
    ASSERT_EQ(timer->test_StepPhase(), 0);
    EXPECT_EQ(shown(), phase == 0 ? offColour : onColour);
    // Off: the key's own look at once, whatever the phase.
    write("/Mixing/InputChannel:3/Insert:0/On:0", KVariant(0u));
    settle();
    (void)timer->test_StepPhase();
    // One sample is taken after each of two steps, so both phases are compared and a key that
    // still blinked would differ.
    const QColor a = shown();
    (void)timer->test_StepPhase();
    EXPECT_EQ(shown(), a);
    (void)timer->stop();
    // A stopped timer refuses to step. It is a shared instance, so stopping it also keeps the
    // blink from running on into other tests.
    EXPECT_EQ(timer->test_StepPhase(), KERR_FAIL);
}

}  // namespace
}  // namespace selchpagestest
