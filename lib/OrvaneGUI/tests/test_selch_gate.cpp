// The gate and ducking page of the selected channel: its layout and on key,
// the type pull-down moving every control to the other parameter set, the
// threshold mark, the meters by link state and key-in kind, the key-in kind
// and source pull-downs and the source key's text, the key-in cue following
// the selection, and the menu.
#include "OrvaneCore/OrvaneCopyBuffer.h"
#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Common/Widget_GateCurve.h"
#include "OrvaneGUI/Common/Widget_Meter.h"
#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/Main/View_SelChGate.h"
#include "OrvaneMMS/OrvaneMMSLinkConstants.h"
#include "RigDraw.h"
#include "UI/GUIWidget/gui_PASlider2.h"
#include "page_paint_check.h"
#include "selch_pages_fixture.h"

namespace selchpagestest {
namespace {

using ORVANE::PatchValue;
using ORVANE::View_SelChGate;
using ORVANE::Widget_Meter;
using ORVANE::Widget_PopupMenu;
// Drives a live gate page through the shared fixture and checks it from both ends: values written
// to the store must show in bindings, titles, positions and meters, and taps or menu choices must
// show in the store. The tests open the page on a channel with openGate, and let settle run the
// page's reaction after a write before they read anything. The gate and cue helpers spell the
// addresses, so a write and its expectation cannot drift apart. Link state also lives in the
// store, so a test that pairs inputs 2 and 3 undoes the pair before steps that need single
// channels.
typedef View_SelChGate G;
OrvaneChInfo gateInput(int id) { return OrvaneChInfo(C::CH_CAT_INPUT, id, false); }
OrvaneChInfo gateStIn(int id) { return OrvaneChInfo(C::CH_CAT_STIN, id, false); }

class SelChGateTest : public SelChPagesTest {
protected:
    void SetUp() override {
        SelChPagesTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so the failure has to be
        // asked for here; without the return the page would be added to a half-built fixture.
        if (HasFatalFailure()) return;
        addPage<View_SelChGate>("View_SelChGate");
    }
    G* openGate(const OrvaneChInfo& channel) { return openPage<G>("View_SelChGate", channel); }
    // The cast gives null when the tag finds no widget or one that is not a PAButton. Callers use
    // the result at once, so pass tags of buttons.
    UIWidgets::PAButton* key(G* p, unsigned tag) { return qobject_cast<UIWidgets::PAButton*>(p->byTag(tag)); }
    // The slash before rest is already there, so rest starts with a node name and carries its own
    // indices: gate(3, "On:0") gives /Mixing/InputChannel:3/Gate:0/On:0. Stereo inputs live under
    // another node and cannot be reached through it.
    static std::string gate(int input, const char* rest) {
        return "/Mixing/InputChannel:" + std::to_string(input) + "/Gate:0/" + rest;
    }
    // Inputs and stereo inputs keep their cue under different nodes, so the node is passed in:
    // cue("StInChannel", 0) gives /Volatile/Cue:0/StInChannel:0/Gate:0/KeyIn:0/On:0.
    static std::string cue(const char* node, int id) {
        return std::string("/Volatile/Cue:0/") + node + ":" + std::to_string(id) + "/Gate:0/KeyIn:0/On:0";
    }
    // A pair is described by both channels: the lower one is marked first and the upper one
    // second, and both go back to none when it ends. With left 2 that is channels 2 and 3. The
    // settle comes after both writes, so no expectation runs on half a pair.
    void linkInputs(int left, bool on) {
        using ORVANE::OrvaneMMSLinkConstants;
        const KVariant& first = OrvaneMMSLinkConstants::get(on ? ORVANE::LINK_RELATION_FIRST : ORVANE::LINK_RELATION_NONE);
        const KVariant& second =
            OrvaneMMSLinkConstants::get(on ? ORVANE::LINK_RELATION_SECOND : ORVANE::LINK_RELATION_NONE);
        write(("/Mixing/InputChannel:" + std::to_string(left) + "/Signal:0/Relation:0").c_str(), first);
        write(("/Mixing/InputChannel:" + std::to_string(left + 1) + "/Signal:0/Relation:0").c_str(), second);
        settle();
    }
    // Constructing a std::string from a null pointer is undefined, so a value without text becomes
    // an empty string and the comparison fails in the ordinary way.
    static std::string text(const KVariant& v) { return v.toString() != nullptr ? v.toString() : ""; }
    // Where a meter reads from, as plain numbers that compare directly with the tables in the
    // meter test.
    struct MeterUse {
        bool shown;
        unsigned kind, point, index;
    };
    // A missing meter comes back as hidden with 99 in the other fields. A row that wants the meter
    // shown then fails, while a row that wants it hidden accepts a null meter as well.
    static MeterUse use(Widget_Meter* m) {
        if (m == nullptr) return {false, 99, 99, 99};
        return {m->isVisible(), (unsigned)m->meterAccessor().kind(), (unsigned)m->meterAccessor().point(),
                m->meterAccessor().index()};
    }
};

TEST_F(SelChGateTest, LaysOutThePageAndTheOnKeyLightsTheGainReductionMeter) {
    useFirmware();
    G* p = openGate(gateInput(3));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getModuleType(), 6u);
    // The rectangles are x, y, width and height. The three key-in keys touch: 363 + 137 = 500 and
    // 500 + 116 = 616, so changing the width of one means moving those to its right.
    const struct {
        unsigned tag;
        QRect geometry;
    } keys[] = {{G::TAG_ON, QRect(6, 8, 126, 52)},          {G::TAG_TYPE_BUTTON, QRect(181, 14, 120, 42)},
                {G::TAG_KEYIN_SELECT, QRect(363, 14, 137, 42)}, {G::TAG_KEYIN_SOURCE, QRect(500, 14, 116, 42)},
                {G::TAG_KEYIN_CUE, QRect(616, 14, 69, 42)},     {G::TAG_THRESHOLD_SLIDER, QRect(108, 140, 44, 240)}};
    for (const auto& k : keys) {
        // Fatal, because the next two expectations dereference the widget.
        ASSERT_NE(p->byTag(k.tag), nullptr) << k.tag;
        EXPECT_EQ(p->byTag(k.tag)->geometry(), k.geometry) << k.tag;
        EXPECT_TRUE(p->byTag(k.tag)->isVisible()) << k.tag;
    }
    EXPECT_EQ(p->byTag(G::TAG_THRESHOLD_SLIDER)->objectName(), "Gate_SliderThreshold");
    ASSERT_NE(p->curve(), nullptr);
    EXPECT_EQ(p->curve()->geometry(), QRect(157, 157, 188, 182));
    EXPECT_EQ(p->curve()->viewType(), ORVANE::Widget_AbstractCurve::VIEWTYPE_PAGE);
    EXPECT_EQ(bound(p->byTag(G::TAG_KEYIN_CUE)), QString::fromStdString(cue("InputChannel", 3)));
    EXPECT_EQ(key(p, G::TAG_TYPE_BUTTON)->title(), "GATE");
    QString title;
    EXPECT_EQ(p->getBookmarkTitle(title), 0);
    EXPECT_EQ(title, "DYN 1");
    (void)rig::grabWidget(*p, rig::outputDir(), QStringLiteral("selch_gate_input3"));

    // Switched off first so that the tap has a known state to flip: 0 becomes 1, and the
    // background of the gain reduction meter changes with it.
    write(gate(3, "On:0").c_str(), KVariant(0u));
    settle();
    EXPECT_STREQ(p->meter(G::METER_GR)->stateBar().background, G::kGrOffImage);
    tap(p->byTag(G::TAG_ON));
    EXPECT_EQ(read(gate(3, "On:0").c_str()).toUInt32(), 1u);
    EXPECT_STREQ(p->meter(G::METER_GR)->stateBar().background, G::kGrOnImage);
}

TEST_F(SelChGateTest, TypeMenuMovesEveryControlToTheDuckingSet) {
    G* p = openGate(gateInput(3));
    ASSERT_NE(p, nullptr);
    tap(p->byTag(G::TAG_TYPE_BUTTON));
    Widget_PopupMenu* menu = p->typeMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->titles(), QStringList({"GATE", "DUCKING"}));
    // The menu hangs centred under its key. The key covers x 181 to 300, whose middle is 240 in
    // whole numbers, so a menu 144 wide starts at 240 - 72 = 168. Its top, 55, is the key's last
    // row, 14 + 42 - 1.
    const QRect frame = menu->frameRect();
    EXPECT_EQ(frame.width(), 144);
    EXPECT_EQ(frame.left(), (181 + 300) / 2 - 72);
    EXPECT_EQ(frame.top(), 55);
    EXPECT_EQ(frame.height(), Widget_PopupMenu::getHeight(2));
    EXPECT_EQ(menu->nozzleType(), Widget_PopupMenu::NOZZLE_TOP);
    EXPECT_EQ(menu->nozzleOffset(), 63);

    // Calls the slot directly with a row number, counted from 0 in the order of the titles, so 1
    // is DUCKING.
    p->onSelectTypePopupMenu(1);
    settle();
    EXPECT_EQ(text(read(gate(3, "Bank:0/Type:0").c_str())), "DUCKING");
    EXPECT_EQ(key(p, G::TAG_TYPE_BUTTON)->title(), "DUCKING");
    EXPECT_EQ(p->curve()->type(), ORVANE::Widget_GateCurve::type_ducking);
    // One type change has to rebind all five named controls; one left behind would go on editing
    // the gate set.
    for (const char* name : {"Gate_SliderThreshold", "SliderRange", "SliderAttack", "SliderHold", "SliderDecay"}) {
        const QString a = bound(child(p, name));
        EXPECT_TRUE(a.startsWith("/Mixing/InputChannel:3/Gate:0/Bank:0/Ducking:0/")) << name << " " << a.toStdString();
    }
    // The prefix test above would still pass if two controls had swapped parameters, so two
    // bindings are compared in full.
    EXPECT_EQ(bound(p->byTag(14)), "/Mixing/InputChannel:3/Gate:0/Bank:0/Ducking:0/Threshold:0");
    EXPECT_EQ(bound(p->curve(), ORVANE::Widget_GateCurve::SLOT_RANGE),
              "/Mixing/InputChannel:3/Gate:0/Bank:0/Ducking:0/Range:0");

    tap(p->byTag(G::TAG_TYPE_BUTTON));
    EXPECT_EQ(p->typeMenu(), menu) << "the second open reuses the menu";
    // With two titles the valid rows are 0 and 1, which makes 2 the first index past the end.
    p->onSelectTypePopupMenu(2);
    settle();
    EXPECT_EQ(text(read(gate(3, "Bank:0/Type:0").c_str())), "DUCKING") << "an index past the types writes nothing";

    // A store write renames the key; any other text is the gate.
    write(gate(3, "Bank:0/Type:0").c_str(), KVariant("gate", 5));
    settle();
    EXPECT_EQ(key(p, G::TAG_TYPE_BUTTON)->title(), "GATE");
    // Gate:0 appears twice in this address: the first is the processor, the second its gate
    // parameter set, beside Ducking:0 under the same bank.
    EXPECT_EQ(bound(child(p, "SliderRange")), "/Mixing/InputChannel:3/Gate:0/Bank:0/Gate:0/Range:0");

    // Closing does not destroy the page object: p is still asked for its menu afterwards.
    ASSERT_GE(root->closeView(QStringLiteral("LayerMain"), QString()), 0);
    settle();
    EXPECT_EQ(p->typeMenu(), nullptr) << "closing deletes the menus";
}

TEST_F(SelChGateTest, ThresholdMarkSitsAtTheMeterHeightOfTheThreshold) {
    G* p = openGate(gateInput(3));
    ASSERT_NE(p, nullptr);
    const Widget_Meter::TableInfo& table = Widget_Meter::getTableInfo(Widget_Meter::KIND_SELCH_STANDARD);
    ASSERT_EQ(table.tableSize, 127u);
    // The top and height of the meter bar, and the height of the mark. Half of markH is subtracted
    // below so that the middle of the mark, not its top, lies at the level.
    const int meterY = 147, meterH = 215, markH = 10;
    // The stored value is in hundredths of a table step, and entry 126 stands for 0. Division
    // drops the fraction toward zero: -4550 gives -45 and entry 81. From -12600 downward the entry
    // is held at 0, since -13800 would give -12 and index outside the table.
    const struct {
        int value;
        unsigned entry;
    } cases[] = {{0, 126}, {-4550, 81}, {-12600, 0}, {-13800, 0}, {-32768, 0}};
    for (const auto& c : cases) {
        write(gate(3, "Bank:0/Gate:0/Threshold:0").c_str(), KVariant(c.value));
        settle();
        // The expected entry follows what the store holds, not what was written. If a value comes
        // back changed, the entry is worked out again by the same rule with the same lower limit.
        const int stored = read(gate(3, "Bank:0/Gate:0/Threshold:0").c_str()).toInt32();
        const unsigned entry = stored == c.value ? c.entry : (unsigned)(126 + std::max(stored / 100, -126));
        EXPECT_EQ(p->thresholdMark()->pos(), QPoint(10, meterY + meterH - (int)table.table[entry] - markH / 2))
            << c.value << " stored as " << stored;
    }
    write(gate(3, "Bank:0/Gate:0/Threshold:0").c_str(), KVariant(0));
    settle();
    // With the mark at 142 the last table entry must equal the full bar height: 147 + 215 - 215 -
    // 5.
    EXPECT_EQ(p->thresholdMark()->pos(), QPoint(10, 142));
    // The pair is made while the page is open, so the mark has to move without a new open: x goes
    // from 10 to 4 and y stays.
    linkInputs(2, true);
    EXPECT_EQ(p->thresholdMark()->pos(), QPoint(4, 142)) << "beside the left key-in meter";
    linkInputs(2, false);
}

TEST_F(SelChGateTest, MetersFollowTheLinkAndTheKeyInKind) {
    // Paired before the page opens, so the first layout is already the stereo one.
    linkInputs(2, true);
    G* p = openGate(gateInput(3));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->stereoLinked());
    // The numbers are kind, point and index. Channel 3 is selected and paired with 2, so left
    // meters read index 2 and right ones index 3, while the single gain reduction meter reads the
    // selected channel. Zeros in hidden rows are filler and are not compared.
    const struct {
        unsigned meter;
        MeterUse want;
    } linked[] = {{G::METER_KEYIN_MONO, {false, 0, 0, 0}}, {G::METER_KEYIN_ST_L, {true, 0, 11, 2}},
                  {G::METER_KEYIN_ST_R, {true, 0, 11, 3}},  {G::METER_IN_ST_L, {true, 0, 6, 2}},
                  {G::METER_IN_ST_R, {true, 0, 6, 3}},      {G::METER_GR, {true, 0, 12, 3}},
                  {G::METER_OUT_MONO, {false, 0, 0, 0}},    {G::METER_OUT_ST_L, {true, 0, 13, 2}},
                  {G::METER_OUT_ST_R, {true, 0, 13, 3}}};
    for (const auto& c : linked) {
        const MeterUse u = use(p->meter(c.meter));
        EXPECT_EQ(u.shown, c.want.shown) << c.meter;
        if (c.want.shown) {
            EXPECT_EQ(u.kind, c.want.kind) << c.meter;
            EXPECT_EQ(u.point, c.want.point) << c.meter;
            EXPECT_EQ(u.index, c.want.index) << c.meter;
        }
    }
    // The input pair is undone before the stereo input is selected, so that being linked further
    // down can come only from the stereo input itself.
    linkInputs(2, false);

    select(gateStIn(1));
    settle();
    // The length counts the terminating zero: 13 characters and 1.
    write("/Mixing/StInChannel:1/Gate:0/KeyIn:0/SourceSelect:0", KVariant("OTHER POST EQ", 14));
    settle();
    ASSERT_TRUE(p->stereoLinked()) << "a stereo input is a pair";
    // With the key taken from another channel, the left key-in meter gives way to the mono one,
    // which reads the selected side, index 1. Input and output keep both sides, 0 and 1. Kind is 1
    // for stereo inputs where it was 0 for inputs.
    const struct {
        unsigned meter;
        MeterUse want;
    } stin[] = {{G::METER_KEYIN_MONO, {true, 1, 11, 1}}, {G::METER_KEYIN_ST_L, {false, 0, 0, 0}},
                {G::METER_IN_ST_L, {true, 1, 6, 0}},     {G::METER_IN_ST_R, {true, 1, 6, 1}},
                {G::METER_OUT_ST_L, {true, 1, 13, 0}},   {G::METER_OUT_ST_R, {true, 1, 13, 1}}};
    for (const auto& c : stin) {
        const MeterUse u = use(p->meter(c.meter));
        EXPECT_EQ(u.shown, c.want.shown) << c.meter;
        if (c.want.shown) {
            EXPECT_EQ(u.kind, c.want.kind) << c.meter;
            EXPECT_EQ(u.point, c.want.point) << c.meter;
            EXPECT_EQ(u.index, c.want.index) << c.meter;
        }
    }
}

TEST_F(SelChGateTest, KeyInKindAndSourcePullDowns) {
    G* p = openGate(gateInput(3));
    ASSERT_NE(p, nullptr);
    // Two separate parameters: the kind is a text, the source a packed number. The steps below
    // write them independently to bring about combinations the menus would not leave behind.
    const std::string kind = gate(3, "KeyIn:0/SourceSelect:0"), source = gate(3, "KeyIn:0/Source:0");
    tap(p->byTag(G::TAG_KEYIN_SELECT));
    ASSERT_NE(p->keyInSelectMenu(), nullptr);
    EXPECT_EQ(p->keyInSelectMenu()->titles(), QStringList({"Self Pre EQ", "Self Post EQ", "Other Ch", "Mix"}));
    EXPECT_EQ(p->keyInSelectMenu()->nozzleOffset(), 71);
    EXPECT_EQ(p->keyInSelectMenu()->frameRect().width(), 160);

    p->onSelectKeyInSrcSelectPopupMenu(2);
    settle();
    EXPECT_EQ(text(read(kind.c_str())), "OTHER POST EQ");
    // Choosing another channel as the kind also writes a source: category 30, slot 3, channel 0,
    // the first input.
    const PatchValue first(read(source.c_str()).toUInt32());
    EXPECT_EQ(first.getCategory(), 30u);
    EXPECT_EQ(first.getSlotNo(), 3u);
    EXPECT_EQ(first.getChannelNo(), 0u);
    EXPECT_EQ(key(p, G::TAG_KEYIN_SELECT)->title(), "Other Ch");
    // Both start at 0, so the 16 and 1.0 expected below must have been filled in by the call. The
    // text counts channels from 1, so stored channel 0 reads Ch 1.
    int pitch = 0;
    double opacity = 0;
    EXPECT_EQ(p->keyInSourceText(&pitch, &opacity), "Ch 1\nPost EQ");
    EXPECT_EQ(pitch, 16);
    EXPECT_EQ(opacity, 1.0);

    tap(p->byTag(G::TAG_KEYIN_SOURCE));
    Widget_PopupMenu* list = p->keyInChannelMenu();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->titles().size(), 16);
    EXPECT_EQ(list->titles()[15], "Ch 16 Post EQ");
    EXPECT_EQ(list->frameRect().height(), 372);
    p->onSelectKeyInSourcePopupMenu(4);
    settle();
    EXPECT_EQ(PatchValue(read(source.c_str()).toUInt32()).getChannelNo(), 4u);
    EXPECT_EQ(p->keyInSourceText(), "Ch 5\nPost EQ");
    // Sixteen rows end at index 15, so 16 must leave the channel at 4.
    p->onSelectKeyInSourcePopupMenu(16);
    settle();
    EXPECT_EQ(PatchValue(read(source.c_str()).toUInt32()).getChannelNo(), 4u) << "a row past the inputs";

    // A source past the product's inputs shows and selects the first.
    write(source.c_str(), KVariant(PatchValue(0, 30, 3, 0, 40).toData()));
    settle();
    // Channel 40 has no row in the list of 16, so the text falls back to the first input and does
    // not read Ch 41.
    EXPECT_EQ(p->keyInSourceText(), "Ch 1\nPost EQ");

    // The current kind writes nothing.
    write(source.c_str(), KVariant(PatchValue(0, 30, 3, 0, 7).toData()));
    settle();
    // The kind is already this one. Treated as a new choice it would have put the source back to
    // channel 0, so the 7 that stays shows that nothing was written.
    p->onSelectKeyInSrcSelectPopupMenu(2);
    settle();
    EXPECT_EQ(PatchValue(read(source.c_str()).toUInt32()).getChannelNo(), 7u);

    // Mix while the source is still an input: the list takes no choice.
    write(kind.c_str(), KVariant("MIX OUT", 8));
    settle();
    // The stored source still has category 30, an input, which does not fit the mix kind, so there
    // is no name to show.
    EXPECT_EQ(p->keyInSourceText(), QString());
    tap(p->byTag(G::TAG_KEYIN_SOURCE));
    ASSERT_NE(p->keyInMixMenu(), nullptr);
    EXPECT_EQ(p->keyInMixMenu()->titles().first(), "Mix Out 1");
    // Emitting the menu's own signal goes through its connection, as a real choice would, where
    // the steps above call the slot directly.
    emit p->keyInMixMenu()->selected(2);
    settle();
    EXPECT_EQ(PatchValue(read(source.c_str()).toUInt32()).getCategory(), 30u) << "no row of the mix list counts";

    p->onSelectKeyInSrcSelectPopupMenu(0);
    settle();
    EXPECT_EQ(text(read(kind.c_str())), "SELF PRE EQ");
    EXPECT_EQ(p->keyInSourceText(&pitch, &opacity), QString());
    EXPECT_DOUBLE_EQ(opacity, 0.3);
    (void)p->byTag(G::TAG_KEYIN_SOURCE)->grab();
    // Read after the grab, which makes the key paint at once, so the state is the one left by its
    // drawing code.
    EXPECT_FALSE(p->byTag(G::TAG_KEYIN_SOURCE)->isEnabled());
}

TEST_F(SelChGateTest, KeyInCueFollowsTheSelectionAndEndsWithThePage) {
    G* p = openGate(gateInput(0));
    ASSERT_NE(p, nullptr);
    // The cue is switched on in the store directly, without a tap on the key.
    write(cue("InputChannel", 0).c_str(), KVariant(1u));
    settle();
    select(gateInput(1));
    settle();
    auto on = [&](const char* node, int id) { return read(cue(node, id).c_str()).toUInt32(); };
    // The cue moves and is not copied: it must be on at the new channel and off at the old one.
    EXPECT_EQ(on("InputChannel", 1), 1u);
    EXPECT_EQ(on("InputChannel", 0), 0u);
    EXPECT_EQ(p->keyInCueChannel(), gateInput(1));

    select(OrvaneChInfo(C::CH_CAT_AUX, 0, false));
    settle();
    EXPECT_EQ(on("InputChannel", 1), 0u) << "a channel without the processor ends the cue";
    // The remembered channel stays at input 1 although its cue has ended, so this value alone does
    // not tell whether a cue is running.
    EXPECT_EQ(p->keyInCueChannel(), gateInput(1));

    p = openGate(gateStIn(0));
    ASSERT_NE(p, nullptr);
    write(cue("StInChannel", 0).c_str(), KVariant(1u));
    settle();
    select(gateStIn(1));
    settle();
    EXPECT_EQ(on("StInChannel", 0), 1u) << "the partner of a stereo pair is the same channel";
    // The cue stays on channel 0, where it was set; moving it to the partner would switch the same
    // pair off and on.
    EXPECT_EQ(on("StInChannel", 1), 0u);

    ASSERT_GE(root->closeView(QStringLiteral("LayerMain"), QString()), 0);
    settle();
    // The cue lives in the store and would outlast the page if closing did not clear it.
    EXPECT_EQ(on("StInChannel", 0), 0u);
}

TEST_F(SelChGateTest, MenuNamesTheTypeAndDefaultsByIt) {
    G* p = openGate(gateInput(3));
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(menuEnabled(*p, G::MENU_PASTE));
    // The buffer is filled without going through the page, so eventRefresh has to follow before
    // the paste item can be judged.
    ASSERT_GE(ORVANE::OrvaneCopyBuffer::copyCH(ORVANE::OrvaneCopyBuffer::COPYTYPE_EQ, gateInput(3)), 0);
    (void)p->eventRefresh();
    EXPECT_FALSE(menuEnabled(*p, G::MENU_PASTE)) << "an EQ in the buffer";
    (void)warnings.take();
    (void)p->eventNotification(menuCommand("_Cut"));
    // The list was emptied just before the command, so an empty result means that _Cut reports
    // nothing.
    EXPECT_TRUE(warnings.take().empty());

    (void)p->eventNotification(menuCommand("_Copy"));
    EXPECT_EQ((unsigned)ORVANE::OrvaneCopyBuffer::bufferedType(nullptr), 6u);
    EXPECT_EQ(warnings.take(), std::vector<std::string>({"WMID_MENU_COPY|Gate Parameters Copied"}));
    EXPECT_TRUE(menuEnabled(*p, G::MENU_PASTE));
    EXPECT_TRUE(menuEnabled(*p, G::MENU_COMPARE));

    write(gate(3, "Bank:0/Type:0").c_str(), KVariant("DUCKING", 8));
    settle();
    (void)p->eventNotification(menuCommand("_Copy"));
    EXPECT_EQ((unsigned)ORVANE::OrvaneCopyBuffer::bufferedType(nullptr), 6u) << "both sets under one copy type";
    EXPECT_EQ(warnings.take(), std::vector<std::string>({"WMID_MENU_COPY|Ducking Parameters Copied"}));
    (void)p->eventNotification(menuCommand("_Paste"));
    EXPECT_EQ(warnings.take(), std::vector<std::string>({"WMID_MENU_PASTE|Ducking Parameters Pasted"}));
    EXPECT_GE(p->menuCompare(), 0);
    // Copy and paste name the current type, but the message for a swap says Gate even with DUCKING
    // set.
    EXPECT_EQ(warnings.take(), std::vector<std::string>({"WMID_MENU_COMPARE|Gate Parameters Swapped with Copy Buffer"}));

    // The confirmation is told the sets apart, 9 for ducking and 6 for the gate, whereas the copy
    // buffer reported 6 for both.
    const struct {
        const char* type;
        int copyType;
    } defaults[] = {{"DUCKING", 9}, {"GATE", 6}};
    for (const auto& d : defaults) {
        write(gate(3, "Bank:0/Type:0").c_str(), KVariant(d.type, (unsigned)qstrlen(d.type) + 1));
        settle();
        // Choosing the default only opens a confirmation. The view name, packed channel and copy
        // type handed to it are what is checked.
        EXPECT_GE(p->menuDefault(), 0);
        settle();
        ASSERT_NE(confirmDefault->view(), nullptr);
        // A reference into the view, so it is read before the confirmation closes at the end of
        // the round.
        const UIWidgets::ViewOptions& o = confirmDefault->view()->lastOptions;
        EXPECT_EQ(o.value("_ViewName"), QVariant("View_SelChGate"));
        EXPECT_EQ(o.value("_ChInfoData").toUInt(), gateInput(3).toData());
        EXPECT_EQ(o.value("_CopyType").toInt(), d.copyType) << d.type;
        (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
        settle();
    }
    // The page takes up changed rights on a refresh. The value -1 matches no category and so lifts
    // the ban.
    rights.forbiddenCategory = C::CH_CAT_INPUT;
    (void)p->eventRefresh();
    EXPECT_FALSE(menuEnabled(*p, G::MENU_DEFAULT));
    rights.forbiddenCategory = -1;
    (void)p->eventRefresh();
    EXPECT_TRUE(menuEnabled(*p, G::MENU_DEFAULT));
}

// The curve is larger than its background image: the page shows through
// its margins instead of what was drawn there before.
TEST_F(SelChGateTest, TheCurvesMarginsShowThePageUnderIt) {
    G* p = openGate(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->curve(), nullptr);
    // An empty text means no unpainted spot was found; otherwise the failure prints what was
    // returned.
    EXPECT_EQ(pagepaint::unpainted(*p, p->curve()->geometry()), "");
}

// The meters with an over indicator grow upward past their bars: the rows
// the indicator leaves must be painted too.
TEST_F(SelChGateTest, TheMetersPaintTheirWholeRectangle) {
    G* p = openGate(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    const auto meters = pagepaint::unpaintedShown<ORVANE::Widget_Meter>(*p);
    // Without a minimum the loop below would pass on an empty list.
    EXPECT_GE(meters.size(), 3u);
    for (const auto& m : meters) EXPECT_EQ(m.second, "") << m.first;
}

}  // namespace
}  // namespace selchpagestest
