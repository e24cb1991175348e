// The multi-bit button, the recall safe row and the recall safe page over
// the recall-safe parameters of the store.
#include <QSignalSpy>

#include "OrvaneCore/OrvaneChInfoMetaType.h"
#include "OrvaneGUI/Common/Widget_GEQ.h"
#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "recallsafe_fixture.h"

namespace {

using ORVANE::OrvaneChInfo;
using ORVANE::View_SettingRecallSafe;
using ORVANE::WidgetButtonForMultiBits;
using ORVANE::Widget_RecallSafeCell;
typedef Widget_RecallSafeCell RSCell;

// This is the error result the tests expect when changeState gets a state other than 0 to 2, and
// when setDefaultFocus is called on a closed page. Only the top bit is set, so it cannot be
// mistaken for the 0 that successful calls return here.
const kerr_t kSafeTestFail = (kerr_t)0x80000000;

class MultiBitsTest : public recallsafetest::RecallSafeTest {};

// The cases fix three states: 1 when every bound slot has all its masked bits set, 0 when none is
// set, and 2 for a mixture. A press turns 1 into 0, and both 0 and 2 into 1. With no pairs the
// state is 2 and a press leaves it there. Mask 0 is special: it counts as on only while the whole
// value is 0, and pressing it writes 0.
TEST_F(MultiBitsTest, StatesAndPressesOverOneOrSeveralParameters) {
    settingtest::PlainSettingPage* page = openPlain();
    ASSERT_NE(page, nullptr);
    // Each case binds (slot, mask) pairs over input channels' targets,
    // slot n on channel n.
    struct Pair {
        // The slot doubles as the number of the input channel whose target is bound to it, so slot
        // 1 reads and writes the target of channel 1.
        unsigned slot, mask;
    };
    // Entry i of before and afterPress belongs to the target of input channel i, not to pair i:
    // two pairs on slot 0 share a single entry.
    struct Case {
        const char* name;
        std::vector<Pair> pairs;
        std::vector<unsigned> before;
        int state;
        std::vector<unsigned> afterPress;
        int stateAfter;
    };
    // In the 0x102 case masks 2 and 4 join to 6. 0x102 & 6 is 2, so only part of the mask is set
    // and the state is 2. The press then gives 0x102 | 6 = 0x106, and bit 0x100, which lies
    // outside the mask, survives.
    const std::vector<Case> cases = {
        {"no pairs", {}, {}, 2, {}, 2},
        {"mask 1 on two slots", {{0, 1}, {1, 1}}, {1, 0}, 2, {1, 1}, 1},
        {"mask 1 on, pressed off", {{0, 1}, {1, 1}}, {1, 1}, 1, {0, 0}, 0},
        {"mask 3 over 1", {{0, 3}}, {1}, 2, {3}, 1},
        {"masks 2 and 4 over 6", {{0, 2}, {0, 4}}, {6}, 1, {0}, 0},
        {"masks 2 and 4 over 2, other bits kept", {{0, 2}, {0, 4}}, {0x102}, 2, {0x106}, 1},
        {"masks 2 and 4 over 0", {{0, 2}, {0, 4}}, {0}, 0, {6}, 1},
        {"mask 0 over 5", {{0, 0}}, {5}, 0, {0}, 1},
        {"mask 0 over 0 stays on", {{0, 0}}, {0}, 1, {0}, 1},
    };
    for (const Case& c : cases) {
        // The starting values are written before the button exists, so the first state check
        // covers what the button picks up while it is being bound.
        for (size_t i = 0; i < c.before.size(); ++i) write(targetOf((unsigned)i).c_str(), KVariant(c.before[i]));
        // A new button for each case keeps slots and masks from leaking into the next one. It
        // lives on the stack and is destroyed before its parent page, and Qt then takes it out of
        // the page's children.
        WidgetButtonForMultiBits b(page, WidgetButtonForMultiBits::TYPE_RECALLSAFE_RND, 0);
        for (const Pair& p : c.pairs) {
            // The first pair of a slot binds the address together with its mask. A further pair on
            // the same slot finds the name already set and only adds its mask, which is how masks
            // 2 and 4 come to share slot 0.
            if (b.parameterName(p.slot).isEmpty())
                ASSERT_EQ(b.setParameterNameWithBitPotision(QString::fromStdString(targetOf(p.slot)), p.mask, p.slot,
                                                            true),
                          0);
            else
                ASSERT_EQ(b.setBitPosition(p.slot, p.mask), 0);
        }
        EXPECT_EQ(b.currentState(), c.state) << c.name;
        EXPECT_EQ(b.isOnState(), c.state == 1) << c.name;
        // The spy is attached after the binding, so it counts the press alone. One signal is
        // expected even where the press changes no value, as with no pairs or with mask 0 over 0.
        QSignalSpy changed(&b, SIGNAL(stateChanged(UIWidgets::PAButton*)));
        tap(&b);
        EXPECT_EQ(changed.count(), 1) << c.name;
        for (size_t i = 0; i < c.afterPress.size(); ++i)
            EXPECT_EQ(read(targetOf((unsigned)i).c_str()).toUInt32(), c.afterPress[i]) << c.name << " slot " << i;
        EXPECT_EQ(b.currentState(), c.stateAfter) << c.name;
    }

    // Masks of one slot add up; partial writes as on; out of range refused.
    write(targetOf(0).c_str(), KVariant(0x10u));
    write(targetOf(1).c_str(), KVariant(0x10u));
    // Both targets start at 0x10, a bit in neither slot's mask, so the checks below show that bits
    // outside the masks outlive both switching on and switching off.
    WidgetButtonForMultiBits b(page, WidgetButtonForMultiBits::TYPE_COMMON, 0);
    ASSERT_EQ(b.setParameterNameWithBitPotision(QString::fromStdString(targetOf(0)), 2, 0, true), 0);
    ASSERT_EQ(b.setBitPosition(0, 4), 0);
    ASSERT_EQ(b.setParameterNameWithBitPotision(QString::fromStdString(targetOf(1)), 2, 1, true), 0);
    // Despite its name, bitPosition gives a mask: binding with 2 and then adding 4 gives 2 | 4 =
    // 6. A slot that was never bound, such as 7, answers 0.
    EXPECT_EQ(b.bitPosition(0), 6u);
    EXPECT_EQ(b.bitPosition(1), 2u);
    EXPECT_EQ(b.bitPosition(7), 0u);
    // Each slot gets its own mask: 0x10 | 6 = 0x16 in slot 0 and 0x10 | 2 = 0x12 in slot 1.
    EXPECT_EQ(b.changeState(2, true), 0);
    settle();
    EXPECT_EQ(read(targetOf(0).c_str()).toUInt32(), 0x16u);
    EXPECT_EQ(read(targetOf(1).c_str()).toUInt32(), 0x12u);
    // The spy starts after the accepted change to state 2, so a count of 0 shows that refused
    // states send no signal.
    QSignalSpy changed(&b, SIGNAL(stateChanged(UIWidgets::PAButton*)));
    for (int bad : {3, -1}) EXPECT_EQ(b.changeState(bad, true), kSafeTestFail) << bad;
    EXPECT_EQ(changed.count(), 0);
    // State 0 clears just the masked bits: 0x16 without 6 leaves 0x10.
    EXPECT_EQ(b.changeState(0, true), 0);
    settle();
    EXPECT_EQ(read(targetOf(0).c_str()).toUInt32(), 0x10u);
}

// Only paint states 0 and 2 are compared. Type 3 is the one tried here with an image of its own
// for partial; the other two show their off image for it.
TEST_F(MultiBitsTest, LooksByTypeAndAnUnknownTypeLooksLikeTheSafeButton) {
    settingtest::PlainSettingPage* page = openPlain();
    ASSERT_NE(page, nullptr);
    struct Case {
        unsigned type;
        const char* off;
        const char* partial;
    };
    // The types are given as numbers so that 9, which stands for an unknown type, can go through
    // the same loop by way of the cast.
    for (const Case& c : {Case{0, ":/Common/Button/bt_off", ":/Common/Button/bt_off"},
                          Case{3, ":/Setting/RecallSafe/bt_arw_off", ":/Setting/RecallSafe/bt_arw_partial"},
                          Case{9, ":/Setting/RecallSafe/bt_sf_off", ":/Setting/RecallSafe/bt_sf_off"}}) {
        WidgetButtonForMultiBits b(page, (WidgetButtonForMultiBits::Type)c.type, 300);
        EXPECT_EQ(b.scrollWaitTime(), 300u);
        ASSERT_EQ(b.stateCount(), 3u);
        // The image paths are C strings, so they are compared by their text and not by pointer.
        EXPECT_STREQ(b.paintState(0)->background, c.off) << c.type;
        EXPECT_STREQ(b.paintState(2)->background, c.partial) << c.type;
        // The image for the handled look has the path of the normal one with "_handled" added, so
        // a new button look needs both images under matching names.
        EXPECT_EQ(QString::fromLatin1(b.paintState(0)->handledBackground), QString::fromLatin1(c.off) + "_handled");
        EXPECT_EQ(b.paintState(0)->fontId, 12u);
    }
}

// Rows.

const uint32_t kCellTestChBits[] = {RSCell::BitPositionExclusive, RSCell::BitPositionINPUT,  RSCell::BitPositionHA,
                                    RSCell::BitPositionPROCESSING, RSCell::BitPositionSEND,  RSCell::BitPositionFADER,
                                    RSCell::BitPositionON,         RSCell::BitPositionNAME};
// The order of the entries is the order of the columns. BLANK holds a column's place without a
// button, here column 0, so that the columns after it line up with those of other categories.
const uint32_t kCellTestStereoBits[] = {RSCell::BitPositionBLANK,      RSCell::BitPositionExclusive,
                                        RSCell::BitPositionFXGEQ,      RSCell::BitPositionPROCESSING,
                                        RSCell::BitPositionFADER,      RSCell::BitPositionON,
                                        RSCell::BitPositionNAME};
// WITHSEND in column 0 does not act on the target like the other groups but on a parameter of its
// own. BLANK in column 2 is where stereo has its graphic EQ.
const uint32_t kCellTestMatrixBits[] = {RSCell::BitPositionWITHSEND,   RSCell::BitPositionExclusive,
                                        RSCell::BitPositionBLANK,      RSCell::BitPositionPROCESSING,
                                        RSCell::BitPositionFADER,      RSCell::BitPositionON,
                                        RSCell::BitPositionNAME};

// The group button of a column (null for a blank one) and the safe-on button.
WidgetButtonForMultiBits* groupButton(const Widget_RecallSafeCell& cell, int column) {
    int k = 0;
    // The column number is the count of widgets with tag 3 met so far, in the order findChildren
    // gives them. A blank column is counted too, but has no button inside and gives null; a column
    // past the last one also gives null.
    for (UIWidgets::PABase* slot : cell.findChildren<UIWidgets::PABase*>()) {
        if (slot->tag() != 3) continue;
        if (k++ == column) return slot->findChild<WidgetButtonForMultiBits*>();
    }
    return nullptr;
}
WidgetButtonForMultiBits* safeOnButton(const Widget_RecallSafeCell& cell) {
    // Tag 2 marks the place of the safe-on button, which keeps it out of the column count that
    // groupButton makes over tag 3.
    for (UIWidgets::PABase* slot : cell.findChildren<UIWidgets::PABase*>())
        if (slot->tag() == 2) return slot->findChild<WidgetButtonForMultiBits*>();
    return nullptr;
}

class RecallSafeCellTest : public recallsafetest::RecallSafeTest {};

TEST_F(RecallSafeCellTest, BlankColumnsKeepTheOthersInPlaceAndAddressesFollowTheChannel) {
    settingtest::PlainSettingPage* page = openPlain();
    ASSERT_NE(page, nullptr);
    // The last member is the number of entries in the bit table. It has to match the array, since
    // the pointer carries no length: 7 for stereo and matrix, 8 for the channel table.
    const RSCell::CategoryChInfo stereo = {RSCell::Stereo, 0, kCellTestStereoBits, 7};
    const RSCell::CategoryChInfo matrix = {RSCell::Matrix, 1, kCellTestMatrixBits, 7};
    const RSCell::CategoryChInfo fxRtn = {RSCell::FxRtnChannel, 2, kCellTestChBits, 8};
    Widget_RecallSafeCell st(page, 0, stereo), mx(page, 1, matrix), fx(page, 2, fxRtn);
    EXPECT_EQ(st.size(), QSize(713, 49));
    EXPECT_EQ(groupButton(st, 0), nullptr) << "stereo has no with-send";
    ASSERT_NE(groupButton(st, 1), nullptr);
    EXPECT_EQ(groupButton(st, 1)->parentWidget()->x(), 229) << "later columns keep their places";
    EXPECT_EQ(groupButton(st, 1)->geometry(), QRect(1, 3, 60, 42));
    EXPECT_EQ(groupButton(mx, 2), nullptr) << "matrix has no graphic EQ";
    ASSERT_NE(groupButton(mx, 3), nullptr);
    // The blank column 2 does not pull the next ones forward: PROCESSING is the fourth entry of
    // the matrix table and its button is found in column 3.
    EXPECT_EQ(groupButton(mx, 3)->bitPosition(0), RSCell::BitPositionPROCESSING);
    // The channel table fills columns 0 to 7, so column 8 is the first without a button.
    EXPECT_EQ(groupButton(fx, 8), nullptr) << "no tenth slot is filled";

    ASSERT_NE(fx.chID(), nullptr);
    EXPECT_EQ(fx.chID()->makeChIDText(RSCell::FxRtnChannel, 2), QStringLiteral("FXRTN2"));
    // The address carries the channel's id unchanged, while the text beside it follows its own
    // numbering for each category.
    EXPECT_EQ(groupButton(fx, 0)->parameterName(0), QStringLiteral("/Setup/RecallSafe:0/KR:0/FxRtnChannel:2/Target:0"));
    ASSERT_NE(safeOnButton(fx), nullptr);
    EXPECT_EQ(safeOnButton(fx)->parameterName(0), QStringLiteral("/Setup/RecallSafe:0/KR:0/FxRtnChannel:2/SafeOn:0"));
    EXPECT_EQ(safeOnButton(fx)->geometry(), QRect(15, 0, 38, 49));

    struct Text {
        RSCell::ChCategory category;
        unsigned id;
        const char* text;
    };
    // Most numbered texts here count from id + 1, so input 0 is CH1 and mix 5 is MIX6. FX returns
    // differ: ids 1 and 2 give FXRTN1 and FXRTN2. Stereo, mono and the stereo input show no
    // number, and category 10, which is none of the named ones, gives an empty text.
    for (const Text& t : {Text{RSCell::InputChannel, 0, "CH1"}, Text{RSCell::StInChannel, 1, "STIN"},
                          Text{RSCell::FxRtnChannel, 1, "FXRTN1"}, Text{RSCell::FxBus, 1, "FXBUS2"},
                          Text{RSCell::Mix, 5, "MIX6"}, Text{RSCell::StMix, 0, "MIX7/8"}, Text{RSCell::Matrix, 0, "MTRX1"},
                          Text{RSCell::Stereo, 0, "ST"}, Text{RSCell::Mono, 0, "SUB"}, Text{RSCell::DCA, 2, "DCA3"},
                          Text{(RSCell::ChCategory)10, 0, ""}})
        EXPECT_EQ(fx.chID()->makeChIDText(t.category, t.id), QString::fromLatin1(t.text)) << t.category;
    EXPECT_EQ(RSCell::makeChCategoryAddress((RSCell::ChCategory)10, 3), QString());
    // With an unknown category the channel part is empty, yet the rest of the address is still
    // built. A caller therefore cannot detect a bad category from an empty result here, as it can
    // with makeChCategoryAddress.
    EXPECT_EQ(RSCell::makeRecallSafeAddress((RSCell::ChCategory)10, 3, false),
              QStringLiteral("/Setup/RecallSafe:0/KR:0/Target:0"));
    // The last argument chooses the parameter at the end of the address: WithSend when true,
    // Target when false.
    EXPECT_EQ(RSCell::makeRecallSafeAddress(RSCell::Mix, 4, true),
              QStringLiteral("/Setup/RecallSafe:0/KR:0/Mix:4/WithSend:0"));
}

TEST_F(RecallSafeCellTest, ButtonsWriteTheirBitsAndTheAllParametersButtonFollowsTheTarget) {
    settingtest::PlainSettingPage* page = openPlain();
    ASSERT_NE(page, nullptr);
    const RSCell::CategoryChInfo input = {RSCell::InputChannel, 3, kCellTestChBits, 8};
    const RSCell::CategoryChInfo matrix = {RSCell::Matrix, 0, kCellTestMatrixBits, 7};
    Widget_RecallSafeCell in(page, 3, input), mx(page, 0, matrix);
    // The spy listens to the row and not to a button, so it shows which of the row's buttons are
    // passed on through pressedCell.
    QSignalSpy pressed(&in, SIGNAL(pressedCell(UIWidgets::PAButton*)));
    const std::string target = targetOf(3);
    write(target.c_str(), KVariant(0u));
    // The button in column 0 stands for a target of 0, meaning no single group is chosen. It is
    // lit exactly when the seven group buttons beside it are off.
    EXPECT_TRUE(groupButton(in, 0)->isOnState()) << "all parameters";
    for (int k = 1; k < 8; ++k) EXPECT_EQ(groupButton(in, k)->currentState(), 0) << k;
    // The value 2 is the head amp group's bit, so column 2 lights and column 0 goes out. Pressing
    // column 2 again returns the target to 0, and column 0 lights once more.
    write(target.c_str(), KVariant(2u));
    EXPECT_FALSE(groupButton(in, 0)->isOnState());
    EXPECT_TRUE(groupButton(in, 2)->isOnState()) << "head amp";
    tap(groupButton(in, 2));
    EXPECT_EQ(read(target.c_str()).toUInt32(), 0u);
    EXPECT_TRUE(groupButton(in, 0)->isOnState());
    EXPECT_EQ(pressed.count(), 1);
    // Pressing a group from 0 writes just its bit. The BitPosition constants are thus masks that
    // can be compared with the parameter directly, not shift counts.
    tap(groupButton(in, 5));
    EXPECT_EQ(read(target.c_str()).toUInt32(), RSCell::BitPositionFADER);
    tap(groupButton(in, 0));
    EXPECT_EQ(read(target.c_str()).toUInt32(), 0u) << "all parameters clears the groups";

    tap(safeOnButton(in));
    EXPECT_EQ(read(safeOnOf(3).c_str()).toUInt32(), 1u);
    // The three signals come from the presses of columns 2, 5 and 0.
    EXPECT_EQ(pressed.count(), 3) << "the safe-on button is not a group button";

    // With send: bit 0 of its own parameter, the target untouched.
    const char* withSend = "/Setup/RecallSafe:0/KR:0/Matrix:0/WithSend:0";
    const char* mxTarget = "/Setup/RecallSafe:0/KR:0/Matrix:0/Target:0";
    // The target gets a value other than 0 first. Had the with-send button wrongly treated the
    // target as its own, the 16 would change in one of the two presses.
    write(mxTarget, KVariant(16u));
    tap(groupButton(mx, 0));
    EXPECT_EQ(read(withSend).toUInt32(), 1u);
    EXPECT_EQ(read(mxTarget).toUInt32(), 16u);
    tap(groupButton(mx, 0));
    EXPECT_EQ(read(withSend).toUInt32(), 0u);
    EXPECT_EQ(read(mxTarget).toUInt32(), 16u);
}

TEST_F(RecallSafeCellTest, TheIdentityBlockDrawsTheNameFromUtf8) {
    settingtest::PlainSettingPage* page = openPlain();
    ASSERT_NE(page, nullptr);
    const RSCell::CategoryChInfo input = {RSCell::InputChannel, 3, kCellTestChBits, 8};
    Widget_RecallSafeCell cell(page, 3, input);
    ASSERT_NE(cell.chID(), nullptr);
    cell.show();
    // The name is set before the first picture is taken, so that the two pictures differ in
    // nothing but the name.
    write("/Mixing/InputChannel:3/Label:0/Name:0", KVariant("", 1));
    const QImage before = rig::grabWidget(cell, rig::outputDir(), "recallsafe_cell_before");
    // Drawing the row clears the dirty mark of its identity block, so after a grab the mark is
    // down until something asks for a new drawing.
    EXPECT_FALSE(cell.chID()->isDirty());
    // These are four characters in eight UTF-8 bytes. The length handed to the parameter must
    // therefore come from the encoded bytes; the length of the QString would cut the name short.
    const QString name = QString::fromUtf8("B\xC3\xA4\xC3\x9F\xE2\x82\xAC");
    const QByteArray utf8 = name.toUtf8();
    write("/Mixing/InputChannel:3/Label:0/Name:0", KVariant(utf8.constData(), (unsigned)utf8.size()));
    EXPECT_EQ(cell.chID()->size(), QSize(100, 48));
    EXPECT_EQ(QString::fromUtf8(cell.chID()->getName().toString()), name);
    EXPECT_EQ(cell.chID()->makeChIDText(RSCell::InputChannel, 3), QStringLiteral("CH4"));
    const QImage shot = rig::grabWidget(cell, rig::outputDir(), "recallsafe_cell");
    EXPECT_EQ(shot.size(), QSize(713, 49));
    // The two bands split the identity block: y 23 to 47 holds the name and must change, y 3 to 20
    // holds the ID text and must stay the same to the pixel.
    EXPECT_NE(shot.copy(2, 23, 98, 25), before.copy(2, 23, 98, 25)) << "the name is drawn anew";
    EXPECT_EQ(shot.copy(2, 3, 98, 18), before.copy(2, 3, 98, 18)) << "the ID text stays";
    EXPECT_EQ(shot.pixel(400, 1), rig::placeholderColour(":/Setting/RecallSafe/rcs_bg_cell1").rgba());
}

// The page.

class RecallSafePageTest : public recallsafetest::RecallSafeTest {
protected:
    static UIWidgets::ViewOptions chInfoOption(const OrvaneChInfo& channel) {
        UIWidgets::ViewOptions o;
        o.insert(QStringLiteral("_ChInfo"), QVariant::fromValue(channel));
        return o;
    }
    UIWidgets::PAButton* tab(View_SettingRecallSafe* page, const char* name) {
        return page->findChild<UIWidgets::PAButton*>(QString::fromLatin1(name));
    }
    // The header buttons of the shown tab, in column order (safe-on first).
    static std::vector<WidgetButtonForMultiBits*> headers(View_SettingRecallSafe* page) {
        // The order of the result is the order in which findChildren meets the labels, and labels
        // without a button are skipped. The buttons belong to the contents of the shown tab, so
        // the list has to be fetched again after a change of tab.
        std::vector<WidgetButtonForMultiBits*> out;
        if (page->contentsBase() == nullptr) return out;
        for (UIWidgets::PALabel* l : page->contentsBase()->findChildren<UIWidgets::PALabel*>())
            if (WidgetButtonForMultiBits* b = l->findChild<WidgetButtonForMultiBits*>()) out.push_back(b);
        return out;
    }
    // Null comes back when the tab has no table, as on OTHER, and when the cell at that index is
    // missing or of another type.
    static Widget_RecallSafeCell* row(View_SettingRecallSafe* page, unsigned index) {
        return page->table() != nullptr ? qobject_cast<Widget_RecallSafeCell*>(page->table()->tableCell(index))
                                        : nullptr;
    }
    // This parameter holds the shown tab and works both ways: the tests write it to choose or
    // change the tab, and read it to see that the page stored its own choice.
    static constexpr const char* kTab = "/ConsoleStatus/GUI:0/View_SettingRecallSafe:0/Tab:0/Page:0";
};

TEST_F(RecallSafePageTest, TabsHeadersAndRowsOfTheChannelTab) {
    write(kTab, KVariant(0u));
    View_SettingRecallSafe* page = openSafe();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->currentTab(), 0u);
    const char* names[] = {"ButtonCategoryCH",     "ButtonCategorySTIN",   "ButtonCategoryFXRTN",
                           "ButtonCategoryFxBUS", "ButtonCategoryOutput", "ButtonCategoryOther"};
    for (int i = 0; i < 6; ++i) {
        UIWidgets::PAButton* b = tab(page, names[i]);
        ASSERT_NE(b, nullptr) << names[i];
        // Six tabs of 104 pixels stand side by side from x 88, so the last one starts at 608.
        EXPECT_EQ(b->geometry(), QRect(88 + 104 * i, 63, 104, 42)) << names[i];
        EXPECT_EQ(b->isOnState(), i == 0) << names[i];
    }
    EXPECT_EQ(tab(page, "ButtonCategoryCH")->title(), QStringLiteral("CH1-16"));
    EXPECT_EQ(tab(page, "ButtonCategoryOther")->title(), QStringLiteral("OTHER"));

    ASSERT_NE(page->contentsBase(), nullptr);
    EXPECT_EQ(page->contentsBase()->geometry(), QRect(0, 118, 800, 316));
    const std::vector<WidgetButtonForMultiBits*> h = headers(page);
    // Nine headers are the safe-on one plus eight groups, so the header of group column n is h[n +
    // 1].
    ASSERT_EQ(h.size(), 9u);
    EXPECT_EQ(h[0]->parentWidget()->geometry(), QRect(140, 0, 68, 50));
    EXPECT_EQ(h[0]->type(), WidgetButtonForMultiBits::TYPE_USERLEVEL_ARROW);
    for (int k = 1; k < 9; ++k) {
        // The group headers begin one pixel after the safe-on header, which ends at 208, and
        // follow every 60 pixels: the eighth starts at 209 + 7 * 60 = 629.
        EXPECT_EQ(h[(size_t)k]->parentWidget()->geometry(), QRect(209 + 60 * (k - 1), 0, 60, 50)) << k;
        EXPECT_EQ(h[(size_t)k]->type(), WidgetButtonForMultiBits::TYPE_RECALLSAFE_ARROW);
        EXPECT_EQ(h[(size_t)k]->size(), QSize(60, 50));
    }
    // The header's picture is held as the title of the label around the button, so the title to
    // compare is an image path and not a text.
    EXPECT_EQ(static_cast<UIWidgets::PALabel*>(h[1]->parentWidget())->title(),
              QStringLiteral(":/Setting/RecallSafe/rcs_bg_all"));
    ASSERT_NE(page->table(), nullptr);
    EXPECT_EQ(page->table()->rowCount(), 16u);
    ASSERT_NE(page->scrollBar(), nullptr);
    // The height of 245 is five rows of 49, and the bar starts right below the headers, which are
    // 50 high.
    EXPECT_EQ(page->scrollBar()->geometry(), QRect(753, 50, 36, 245));
    ASSERT_NE(row(page, 0), nullptr);
    EXPECT_EQ(row(page, 0)->objectName(), QStringLiteral("RecallSafeCell"));
    EXPECT_EQ(row(page, 15)->row().index, 15u);

    const QImage shot = rig::grabWidget(*page, rig::outputDir(), "recallsafe_page_ch");
    EXPECT_EQ(shot.size(), QSize(800, 434));
    // In page coordinates the contents start at 118 and the rows 50 below that, at 168. So y 200
    // is 32 pixels into the first row, and x 700 lies to the right of the last column.
    EXPECT_EQ(shot.pixel(700, 200), rig::placeholderColour(":/Setting/RecallSafe/rcs_bg_cell1").rgba()) << "row 0";
}

TEST_F(RecallSafePageTest, OtherTabButtonsAndLines) {
    UIWidgets::ViewOptions o;
    o.insert(QStringLiteral("_Category"), 5);
    View_SettingRecallSafe* page = openSafe(o);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->currentTab(), 5u);
    // A tab chosen by an option is also written back to the tab parameter.
    EXPECT_EQ(read(kTab).toUInt32(), 5u);
    EXPECT_EQ(page->table(), nullptr);
    EXPECT_FALSE(page->topShade()->isVisible());
    EXPECT_FALSE(page->findChild<UIWidgets::PAWidget*>(QStringLiteral("BaseBGText"))->isVisible());
    struct Case {
        unsigned tag;
        QRect rect;
        const char* title;
        const char* address;
    };
    const Case cases[] = {
        {4, QRect(306, 29, 167, 42), "Input", "/Setup/RecallSafe:0/KR:0/InputPatch:0/SafeOn:0"},
        {5, QRect(496, 29, 167, 42), "Output / Insert", "/Setup/RecallSafe:0/KR:0/OutputPatch:0/SafeOn:0"},
        {7, QRect(306, 99, 167, 42), "Channel Link", "/Setup/RecallSafe:0/KR:0/ChannelLink:0/SafeOn:0"},
        {9, QRect(306, 169, 117, 42), "Mix 1/2", "/Setup/RecallSafe:0/KR:0/MixSetup:0/SafeOn:0"},
        {10, QRect(426, 169, 117, 42), "Mix 3/4", "/Setup/RecallSafe:0/KR:0/MixSetup:1/SafeOn:0"},
        {11, QRect(546, 169, 117, 42), "Mix 5/6", "/Setup/RecallSafe:0/KR:0/MixSetup:2/SafeOn:0"},
        {12, QRect(306, 219, 117, 42), "Mtrx 1/2", "/Setup/RecallSafe:0/KR:0/MatrixSetup:0/SafeOn:0"},
    };
    for (const Case& c : cases) {
        UIWidgets::PAButton* b = settingtest::SettingTest::buttonOf(page->contentsBase(), c.tag);
        ASSERT_NE(b, nullptr) << c.tag;
        EXPECT_EQ(b->geometry(), c.rect) << c.tag;
        EXPECT_EQ(b->title(), QString::fromLatin1(c.title));
        // Each parameter is cleared first, so that the two presses must take it from 0 to 1 and
        // back to 0 whatever the store held before.
        write(c.address, KVariant(0u));
        tap(b);
        EXPECT_EQ(read(c.address).toUInt32(), 1u) << c.title;
        tap(b);
        EXPECT_EQ(read(c.address).toUInt32(), 0u) << c.title;
    }
    for (unsigned tag : {3u, 6u, 8u}) {
        UIWidgets::PALabel* l = settingtest::SettingTest::labelOf(page->contentsBase(), tag);
        ASSERT_NE(l, nullptr) << tag;
        // Tags 3, 6 and 8 are the labels at the left of the three lines. Their tops at 29, 99 and
        // 169 match those of the first buttons in the same line.
        EXPECT_EQ(l->geometry(), QRect(123, tag == 3 ? 29 : tag == 6 ? 99 : 169, 128, 42));
    }
    const QImage shot = rig::grabWidget(*page, rig::outputDir(), "recallsafe_page_other");
    // The positions count from the top of the contents, hence the 118 added below. The rules lie
    // 70 pixels apart, but the last comes 120 after the third because that block holds two rows of
    // buttons.
    for (int y : {14, 84, 154, 274}) {
        EXPECT_EQ(QColor(shot.pixel(123, 118 + y)), QColor(QStringLiteral("#666666"))) << y;
        EXPECT_EQ(QColor(shot.pixel(665, 118 + y)), QColor(QStringLiteral("#666666"))) << y;
        EXPECT_EQ(QColor(shot.pixel(290, 118 + y)), QColor(QStringLiteral("#666666"))) << y;
    }
}

TEST_F(RecallSafePageTest, OpeningOptionsChooseTabAndRow) {
    write(kTab, KVariant(2u));
    struct Case {
        const char* name;
        UIWidgets::ViewOptions options;
        unsigned tab;
        int rowOffset;  // -1: none
    };
    UIWidgets::ViewOptions category9, categoryX, both;
    category9.insert(QStringLiteral("_Category"), 9);
    categoryX.insert(QStringLiteral("_Category"), QStringLiteral("x"));
    both = chInfoOption(OrvaneChInfo(OrvaneChInfo::CH_CAT_STEREO, 0, false));
    both.insert(QStringLiteral("_Category"), 1);
    // The order of the cases matters, because each leaves its tab in the store for the next. The
    // invalid channel expects tab 4 only because the matrix case before it stored 4. The row
    // offsets are row number times 49: input 12 is row 12, at 588, and on the output tab stereo is
    // row 6 and the second matrix row 8.
    const std::vector<Case> cases = {
        {"input 12", chInfoOption(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 12, false)), 0, 588},
        {"stereo", chInfoOption(OrvaneChInfo(OrvaneChInfo::CH_CAT_STEREO, 0, false)), 4, 294},
        {"category 9", category9, 0, -1},
        {"category x keeps the stored tab", categoryX, 0, -1},
        {"_ChInfo beats _Category", both, 4, 294},
        {"matrix 2", chInfoOption(OrvaneChInfo(OrvaneChInfo::CH_CAT_MATRIX, 1, false)), 4, 392},
        {"an invalid channel keeps the stored tab", chInfoOption(OrvaneChInfo()), 4, -1},
    };
    for (const Case& c : cases) {
        View_SettingRecallSafe* page = openSafe(c.options);
        ASSERT_NE(page, nullptr) << c.name;
        EXPECT_EQ(page->currentTab(), c.tab) << c.name;
        EXPECT_EQ(read(kTab).toUInt32(), c.tab) << c.name;
        if (c.rowOffset >= 0) {
            ASSERT_NE(page->table(), nullptr);
            const int offset = page->table()->offsetValue();
            // The exact scroll position is left open; the row only has to lie wholly inside the
            // table. For input 12 and a table 245 high, any offset from 392 to 588 passes.
            EXPECT_LE(offset, c.rowOffset) << c.name;
            EXPECT_LE(c.rowOffset + 49, offset + page->table()->height()) << c.name << " row in view";
        }
        // Closing here makes the next case open the page afresh, with its own options.
        closePage();
    }
    View_SettingRecallSafe* page = openSafe();
    int offset = 0;
    EXPECT_EQ(page->convertChInfoToTabCategory(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 12, false), offset), 0u);
    EXPECT_EQ(offset, 588);
    // A channel without a row on the tabs, such as a DCA, gives tab 0 and offset -1. Tab 0 is also
    // the true answer for inputs, so a caller has to look at the offset to tell the two apart.
    EXPECT_EQ(page->convertChInfoToTabCategory(OrvaneChInfo(OrvaneChInfo::CH_CAT_DCA, 1, false), offset), 0u);
    EXPECT_EQ(offset, -1);
    EXPECT_EQ(page->decodeCategoryEnum(-1), 0u);
    EXPECT_EQ(page->decodeCategoryEnum(5), 5u);
}

TEST_F(RecallSafePageTest, TheSelectedChannelMovesTabAndRowAndTheTabParameterRebuilds) {
    write(kTab, KVariant(0u));
    View_SettingRecallSafe* page = openSafe();
    ASSERT_NE(page, nullptr);
    select(OrvaneChInfo(OrvaneChInfo::CH_CAT_AUX, 5, false));
    EXPECT_EQ(page->currentTab(), 4u);
    EXPECT_EQ(read(kTab).toUInt32(), 4u);
    ASSERT_NE(page->table(), nullptr);
    EXPECT_NE(page->scrollBar(), nullptr);
    select(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 14, false));
    EXPECT_EQ(page->currentTab(), 0u);
    // The bound is the smallest offset that shows row 14 whole in five rows' height: its bottom
    // edge at 735 less 245 is 490.
    EXPECT_GE(page->table()->offsetValue(), 14 * 49 - 245 + 49);

    // Tabs 1 to 3 show no scroll bar; the lit tab pressed rebuilds nothing.
    for (unsigned t : {1u, 2u, 3u}) {
        write(kTab, KVariant(t));
        EXPECT_EQ(page->currentTab(), t);
        EXPECT_EQ(page->scrollBar(), nullptr) << t;
        ASSERT_NE(page->table(), nullptr);
    }
    // The loop ends on tab 3, which is the FX bus tab, so the press below hits the lit tab. The
    // unchanged pointer shows that the contents were not built again.
    UIWidgets::PAWidget* content = page->contentsBase();
    tap(tab(page, "ButtonCategoryFxBUS"));
    EXPECT_EQ(page->contentsBase(), content);
    tap(tab(page, "ButtonCategoryOutput"));
    EXPECT_EQ(page->currentTab(), 4u);
    EXPECT_EQ(page->table()->rowCount(), 9u);

    QString title;
    QMap<QString, QVariant> options;
    EXPECT_EQ(page->getBookmarkTitle(title), 0);
    EXPECT_EQ(title, QStringLiteral("RECALL SAFE"));
    EXPECT_EQ(page->getBookmarkOptions(options), 0);
    // The bookmark stores the tab under the same key that the page reads when it opens, so its
    // options can be handed straight back to reopen that tab.
    EXPECT_EQ(options.value(QStringLiteral("_Category")).toInt(), 4);
}

TEST_F(RecallSafePageTest, HeaderButtonsActOnTheWholeColumn) {
    write(kTab, KVariant(0u));
    // The values are mixed on purpose: two of sixteen channels are safe, and every third target is
    // 0 while the others hold 0x12. Both headers used below therefore start without a uniform
    // column.
    for (unsigned ch = 0; ch < 16; ++ch) {
        write(safeOnOf(ch).c_str(), KVariant(ch < 2 ? 1u : 0u));
        write(targetOf(ch).c_str(), KVariant(ch % 3 == 0 ? 0u : 0x12u));
    }
    View_SettingRecallSafe* page = openSafe();
    ASSERT_NE(page, nullptr);
    std::vector<WidgetButtonForMultiBits*> h = headers(page);
    ASSERT_EQ(h.size(), 9u);
    EXPECT_EQ(h[0]->currentState(), 2) << "inputs 1 and 2 safe";
    // A press from the partial state switches the whole column on; it does not invert each
    // channel. All sixteen are checked, though only five rows fit in view.
    tap(h[0]);
    for (unsigned ch = 0; ch < 16; ++ch) EXPECT_EQ(read(safeOnOf(ch).c_str()).toUInt32(), 1u) << ch;
    EXPECT_EQ(h[0]->currentState(), 1);
    // The first group header stands for all parameters, so switching it on means writing 0 to each
    // target.
    tap(h[1]);
    for (unsigned ch = 0; ch < 16; ++ch) EXPECT_EQ(read(targetOf(ch).c_str()).toUInt32(), 0u) << ch;

    // A target written through the model shows on its row after a dispatch.
    write(targetOf(3).c_str(), KVariant(RSCell::BitPositionHA));
    ASSERT_NE(row(page, 3), nullptr);
    EXPECT_TRUE(groupButton(*row(page, 3), 2)->isOnState());
    EXPECT_FALSE(groupButton(*row(page, 3), 0)->isOnState());
    // The head amp is group column 2 and so header 3. One row of sixteen has it set, which makes
    // the header partial.
    EXPECT_EQ(h[3]->currentState(), 2);

    // OUTPUT's graphic-EQ column leaves the matrices alone.
    const char* matrix = "/Setup/RecallSafe:0/KR:0/Matrix:0/Target:0";
    const char* stereo = "/Setup/RecallSafe:0/KR:0/Stereo:0/Target:0";
    const char* mix = "/Setup/RecallSafe:0/KR:0/Mix:2/Target:0";
    for (const char* a : {matrix, stereo, mix}) write(a, KVariant(0u));
    write(kTab, KVariant(4u));
    // The change of tab brings new contents, so the old pointers must not be used any more. Eight
    // headers are safe-on and seven groups, and h[3] is group column 2, the graphic EQ.
    h = headers(page);
    ASSERT_EQ(h.size(), 8u);
    tap(h[3]);
    EXPECT_EQ(read(mix).toUInt32(), RSCell::BitPositionFXGEQ);
    EXPECT_EQ(read(stereo).toUInt32(), RSCell::BitPositionFXGEQ);
    EXPECT_EQ(read(matrix).toUInt32(), 0u);
}

TEST_F(RecallSafePageTest, FocusAndRefreshOfTheRows) {
    write(kTab, KVariant(1u));
    View_SettingRecallSafe* page = openSafe();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(row(page, 0), nullptr);
    ASSERT_NE(row(page, 0)->chID(), nullptr);
    (void)rig::grabWidget(*page, rig::outputDir(), "recallsafe_page_stin");
    // The picture just taken has drawn the row and cleared its mark, so the dirty mark found below
    // can only come from eventRefresh.
    EXPECT_FALSE(row(page, 0)->chID()->isDirty());
    EXPECT_EQ(page->eventRefresh(), 0);
    EXPECT_TRUE(row(page, 0)->chID()->isDirty());
    // Taking the focus is only expected to succeed while the page is the focused view, so it is
    // not checked otherwise.
    if (page->isCurrentFocusedView()) EXPECT_EQ(page->setDefaultFocus(), 0);
    closePage();
    // The pointer is used after the page was closed, so this check relies on the instance
    // outliving the close.
    EXPECT_EQ(page->setDefaultFocus(), kSafeTestFail);
}

// The graphic EQ widget takes a callback object in its constructor, and this one answers with a
// fixed offset of 0.
class RecallSafeGeqOffset : public ORVANE::Widget_GEQ::ICallBack {
public:
    unsigned getRTAOffset() const override { return 0; }
};

// The graphic EQ's jump key, handed on as its page does it (with the
// channel in "_ChInfo"), opens the page on that channel's tab and row.
TEST_F(RecallSafePageTest, TheGraphicEqJumpKeyOpensThePageOnItsChannel) {
    // OTHER is stored first, so finding tab 4 at the end shows that the channel moved the page and
    // not the stored value.
    write(kTab, KVariant(5u));
    settingtest::PlainSettingPage* host = openPlain();
    ASSERT_NE(host, nullptr);
    RecallSafeGeqOffset offset;
    const OrvaneChInfo channel(OrvaneChInfo::CH_CAT_MATRIX, 1, false);
    ORVANE::Widget_GEQ* geq = new ORVANE::Widget_GEQ(host, ORVANE::Widget_GEQ::GEQ_TYPE_DEFAULT, channel, &offset);
    // The lambda holds references to locals of this test, so the widget that sends the signal must
    // be gone before they are.
    QObject::connect(geq, &ORVANE::Widget_GEQ::requestViewOpen, host, [&](QString view) {
        UIWidgets::ViewOptions o;
        if (view == QLatin1String("View_SettingRecallSafe")) o.insert(QStringLiteral("_ChInfo"), QVariant::fromValue(channel));
        (void)root->sendOpenViewEvent(view, o, true);
    });
    // The handler is called directly instead of through a tap, so no button needs to be found in
    // the widget.
    geq->releaseButtonRecallSafe(nullptr);
    settle();
    UIWidgets::ViewHolder* h = root->viewHolder(QStringLiteral("View_SettingRecallSafe"));
    View_SettingRecallSafe* page = h != nullptr ? qobject_cast<View_SettingRecallSafe*>(h->instance()) : nullptr;
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->currentTab(), 4u);
    ASSERT_NE(page->table(), nullptr);
    // The second matrix is row 8, so its top at 392 and its bottom at 441 must both lie within the
    // visible part of the table.
    EXPECT_LE(page->table()->offsetValue(), 8 * 49) << "the second matrix's row";
    EXPECT_LE(9 * 49, page->table()->offsetValue() + page->table()->height());
    // The widget is deleted while the callback object and the captured channel still exist, and Qt
    // removes it from its parent so that the host does not delete it again.
    delete geq;
}

}  // namespace
