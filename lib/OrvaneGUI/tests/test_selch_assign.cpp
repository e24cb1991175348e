// The assign page of the selected channel with its recall-safe controls and
// mute-group plates: layout and bindings, which channels it shows and the
// pan's balance look, the recall-safe looks, toggle and jump, the plates'
// texts and colours, the default focus, and the older family's table.
#include <QTest>

#include "OrvaneCore/OrvaneChInfoMetaType.h"
#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/Common/Widget_MuteGroupButton.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "OrvaneGUI/Main/SelChRecallSafe.h"
#include "OrvaneGUI/Main/view_SelChAssign.h"
#include "RigDraw.h"
#include "selch_pages_fixture.h"

namespace selchpagestest {
namespace {

using ORVANE::SelChRecallSafe;
using ORVANE::View_SelChAssign;
using ORVANE::Widget_MuteGroupButton;
typedef View_SelChAssign A;
// The id goes unchanged into the parameter paths: assignInput(3) is the channel whose bindings
// read "InputChannel:3".
OrvaneChInfo assignInput(int id) { return OrvaneChInfo(C::CH_CAT_INPUT, id, false); }

// Adds the assign page to what the base fixture sets up. Tests that need a live page go through
// openAssign and assert the pointer before using it; the macro test calls static functions and the
// older-family test builds its own page, so neither opens one.
class SelChAssignTest : public SelChPagesTest {
protected:
    void SetUp() override {
        SelChPagesTest::SetUp();
        // A fatal assertion inside the base's SetUp returns from that function alone. Without this
        // check the page would be added to a half-built fixture.
        if (HasFatalFailure()) return;
        addPage<View_SelChAssign>("View_SelChAssign");
    }
    A* openAssign(const OrvaneChInfo& channel) { return openPage<A>("View_SelChAssign", channel); }
    // Null when the widget with that tag is some other class, so a successful cast also proves the
    // control is a button.
    UIWidgets::PAButton* key(A* p, unsigned tag) { return qobject_cast<UIWidgets::PAButton*>(p->byTag(tag)); }
    ORVANE::Widget_Slider* pan(A* p) { return p->findChild<ORVANE::Widget_Slider*>(QStringLiteral("Pan")); }
    // Builds a recall-safe path, for example safe(3, "Target:0") gives
    // "/Setup/RecallSafe:0/KR:0/InputChannel:3/Target:0". The string is returned by value, so a
    // c_str() taken from it is good for that one statement.
    static std::string safe(int input, const char* leaf) {
        return "/Setup/RecallSafe:0/KR:0/InputChannel:" + std::to_string(input) + "/" + leaf;
    }
};

// Compares the page for input 3 with fixed geometry, then follows its bindings down to one
// mute-group key that is tapped for real.
TEST_F(SelChAssignTest, LaysOutAndBindsAnInput) {
    A* p = openAssign(assignInput(3));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getModuleType(), 16u);
    const struct {
        const char* name;
        QRect geometry;
    } rows[] = {{"assign_title", QRect(4, 12, 122, 52)},
                {"assign_button_stereo", QRect(531, 77, 80, 42)},
                {"Pan", QRect(532, 133, 78, 30)},
                {"assign_mute_label", QRect(28, 301, 60, 26)},
                {SelChRecallSafe::kToggleName, QRect(47, 76, 158, 42)},
                {SelChRecallSafe::kJumpName, QRect(201, 73, 52, 51)}};
    for (const auto& r : rows) {
        UIWidgets::PAWidget* w = child(p, r.name);
        ASSERT_NE(w, nullptr) << r.name;
        EXPECT_EQ(w->geometry(), r.geometry) << r.name;
        EXPECT_TRUE(w->isVisible()) << r.name;
    }
    EXPECT_EQ(key(p, A::TAG_STEREO)->title(), "ST");
    // The toggle carries two bindings: index 0 is the on/off value and index 1 the target. Its
    // look depends on both, as the recall-safe test below shows.
    EXPECT_EQ(bound(p->byTag(A::TAG_RECALL_SAFE)), QString::fromStdString(safe(3, "SafeOn:0")));
    EXPECT_EQ(bound(p->byTag(A::TAG_RECALL_SAFE), 1), QString::fromStdString(safe(3, "Target:0")));
    EXPECT_EQ(bound(p->byTag(A::TAG_MUTE_SAFE)), "/Setup/MuteSafe:0/InputChannel:3/On:0");
    EXPECT_EQ(bound(pan(p)), "/Mixing/InputChannel:3/ToStereo:0/Pan:0");

    // Group keys take the tags from 9 upward, so tag 12 is group 9 + 3.
    auto* group3 = qobject_cast<Widget_MuteGroupButton*>(p->byTag(12));
    ASSERT_NE(group3, nullptr);
    EXPECT_EQ(group3->groupId(), 3u);
    EXPECT_EQ(group3->pos(), QPoint(96, 356));
    // Group 3 opens the lower row of the three-by-two block, which is why its rounded corner is
    // the bottom left one.
    EXPECT_EQ(group3->roundedCorner(), (unsigned)Widget_MuteGroupButton::CORNER_BOTTOM_LEFT);
    EXPECT_EQ(bound(group3), "/Mixing/InputChannel:3/MuteGroup:3/Assign:0");
    EXPECT_EQ(bound(group3, 1), "/Setup/MuteMaster:3/Name:0");
    // Row by row, 81 pixels apart across and 56 down: group 4 has tag 13 and stands at (177, 356).
    const QPoint cells[] = {{96, 300}, {177, 300}, {258, 300}, {96, 356}, {177, 356}, {258, 356}};
    for (unsigned g = 0; g < 6; ++g) EXPECT_EQ(p->byTag(9 + g)->pos(), cells[g]) << g;

    // The group's key follows its parameter.
    tap(group3);
    // Reading the parameter instead of the key shows that the tap reached the model.
    EXPECT_EQ(read("/Mixing/InputChannel:3/MuteGroup:3/Assign:0").toUInt32(), 1u);
    (void)rig::grabWidget(*p, rig::outputDir(), QStringLiteral("selch_assign_input3"));
}

// Walks one open page through input-side and output-side channels. Mono inputs and stereo sources
// alternate, so the balance flag has to change in both directions and cannot merely stay where it
// was first set.
TEST_F(SelChAssignTest, ShowsInputSidesOnlyWithTheirPanOrBalance) {
    A* p = openAssign(assignInput(3));
    ASSERT_NE(p, nullptr);
    const struct {
        OrvaneChInfo channel;
        bool shown;
        bool balance;
    } steps[] = {{assignInput(3), true, false},
                 {OrvaneChInfo(C::CH_CAT_STIN, 0, false), true, true},
                 {assignInput(1), true, false},
                 {OrvaneChInfo(C::CH_CAT_STIN, 1, false), true, true},
                 {OrvaneChInfo(C::CH_CAT_FX_RTN, 0, false), true, true},
                 {OrvaneChInfo(C::CH_CAT_AUX, 2, false), false, true},
                 {OrvaneChInfo(C::CH_CAT_STEREO, 0, false), false, true},
                 {OrvaneChInfo(C::CH_CAT_MATRIX, 1, false), false, true}};
    // For the output rows the loop continues before the balance check, so their balance value is
    // not compared.
    for (const auto& s : steps) {
        select(s.channel);
        settle();
        // Looked up again after each selection, because an output channel may have taken the page
        // away or hidden it.
        A* now = page<A>("View_SelChAssign");
        if (!s.shown) {
            // The base gives way to the empty page; what stays is hidden.
            if (now != nullptr && now->isVisible()) EXPECT_FALSE(pan(now)->isVisible()) << s.channel.getCategory();
            continue;
        }
        // An input-side channel must come back to the same page object, bound anew, and p stays
        // usable for the checks that follow.
        ASSERT_EQ(now, p);
        EXPECT_TRUE(pan(p)->isVisible()) << s.channel.getCategory();
        EXPECT_TRUE(p->byTag(12)->isVisible()) << s.channel.getCategory();
        EXPECT_EQ(pan(p)->balance, s.balance) << s.channel.getCategory();
        // Just the tail is compared, since the part of the path that names the channel differs
        // between the categories.
        EXPECT_EQ(bound(pan(p)).endsWith("/ToStereo:0/Pan:0"), true);
    }
}

// Covers the toggle's look, then the moment it acts, then the jump key. Press and release are sent
// separately, with a settle between them, so that an action on the press would have time to show.
TEST_F(SelChAssignTest, RecallSafeLooksToggleOnReleaseAndJump) {
    A* p = openAssign(assignInput(3));
    ASSERT_NE(p, nullptr);
    auto* toggle = key(p, A::TAG_RECALL_SAFE);
    ASSERT_NE(toggle, nullptr);
    // The target counts only while safe is on: 0/5 still looks off, 1/0 is light green and 1/7 is
    // cyan.
    const struct {
        unsigned safeOn, target;
        SelChRecallSafe::Look look;
    } looks[] = {{0, 0, SelChRecallSafe::LOOK_OFF},
                 {0, 5, SelChRecallSafe::LOOK_OFF},
                 {1, 0, SelChRecallSafe::LOOK_LIGHT_GREEN},
                 {1, 7, SelChRecallSafe::LOOK_CYAN}};
    for (const auto& l : looks) {
        // Both parameters are written before the look is read, so a mixture of the old and new row
        // is not what gets compared.
        write(safe(3, "SafeOn:0").c_str(), KVariant(l.safeOn));
        write(safe(3, "Target:0").c_str(), KVariant(l.target));
        settle();
        EXPECT_EQ(SelChRecallSafe::lookOf(*toggle), l.look) << l.safeOn << "/" << l.target;
    }
    // Off text by page; the light-green and cyan keys are white everywhere.
    using P = SelChRecallSafe;
    EXPECT_EQ(P::look(P::PAGE_ASSIGN, P::LOOK_OFF).textColor, QColor("#a6a6a6"));
    EXPECT_EQ(P::look(P::PAGE_OUTPUT, P::LOOK_OFF).textColor, QColor("#a6a6a6"));
    EXPECT_EQ(P::look(P::PAGE_MEMBER, P::LOOK_OFF).textColor, QColor("white"));
    EXPECT_STREQ(P::look(P::PAGE_ASSIGN, P::LOOK_LIGHT_GREEN).background, ":/Common/Button/bt_lightgreen");
    // The cyan key held down has its own image on the assign page, while the output page keeps the
    // plain cyan one.
    EXPECT_STREQ(P::look(P::PAGE_ASSIGN, P::LOOK_CYAN).handledBackground, ":/Common/Button/bt_cyan_handled");
    EXPECT_STREQ(P::look(P::PAGE_OUTPUT, P::LOOK_CYAN).handledBackground, ":/Common/Button/bt_cyan");

    // The last row of the table left safe on. Starting again from 0 makes the 1 after the release
    // a result of this click.
    write(safe(3, "SafeOn:0").c_str(), KVariant(0u));
    settle();
    const QPoint centre = toggle->rect().center();
    QTest::mousePress(toggle, Qt::LeftButton, Qt::NoModifier, centre);
    settle();
    EXPECT_EQ(read(safe(3, "SafeOn:0").c_str()).toUInt32(), 0u) << "nothing changes on the press";
    QTest::mouseRelease(toggle, Qt::LeftButton, Qt::NoModifier, centre);
    settle();
    EXPECT_EQ(read(safe(3, "SafeOn:0").c_str()).toUInt32(), 1u);

    UIWidgets::PAWidget* jump = p->byTag(A::TAG_RECALL_SAFE_JUMP);
    // The recorder's count is compared with its value beforehand, so the test does not depend on
    // what was opened earlier.
    const int before = opens->count("View_SettingRecallSafe");
    QTest::mousePress(jump, Qt::LeftButton, Qt::NoModifier, jump->rect().center());
    settle();
    EXPECT_EQ(opens->count("View_SettingRecallSafe"), before) << "a press alone opens nothing";
    QTest::mouseRelease(jump, Qt::LeftButton, Qt::NoModifier, jump->rect().center());
    settle();
    // Fatal on purpose, as the next step reads the options of the last opening.
    ASSERT_EQ(opens->count("View_SettingRecallSafe"), before + 1);
    const UIWidgets::ViewOptions o = opens->last("View_SettingRecallSafe");
    // The type name is checked as well as the value, so that the option has to hold the channel
    // identity itself and not a packed number.
    EXPECT_STREQ(o.value("_ChInfo").typeName(), "ORVANE::OrvaneChInfo");
    EXPECT_EQ(o.value("_ChInfo").value<OrvaneChInfo>(), assignInput(3));

    // Mute safe beside it.
    tap(p->byTag(A::TAG_MUTE_SAFE));
    EXPECT_EQ(read("/Setup/MuteSafe:0/InputChannel:3/On:0").toUInt32(), 1u);
}

// Exercises the macro expansion alone, without a page. The same input 3 is expanded for the assign
// page and refused for the member page, where the DCA is accepted.
TEST_F(SelChAssignTest, RecallSafeMacroOnTheDCAPageNamesOnlyADCA) {
    const struct {
        OrvaneChInfo channel;
        SelChRecallSafe::PageKind page;
        const char* want;  // null: left unexpanded
    } cases[] = {{assignInput(3), SelChRecallSafe::PAGE_ASSIGN, "/Setup/RecallSafe:0/KR:0/InputChannel:3/SafeOn:0"},
                 {OrvaneChInfo(C::CH_CAT_AUX, 2, false), SelChRecallSafe::PAGE_OUTPUT,
                  "/Setup/RecallSafe:0/KR:0/Mix:2/SafeOn:0"},
                 {OrvaneChInfo(C::CH_CAT_DCA, 4, false), SelChRecallSafe::PAGE_MEMBER,
                  "/Setup/RecallSafe:0/KR:0/DCA:4/SafeOn:0"},
                 {assignInput(3), SelChRecallSafe::PAGE_MEMBER, nullptr}};
    for (const auto& c : cases) {
        // A fresh string for each case, because the expansion rewrites its argument in place.
        QString a = QStringLiteral("#SEL_RECALL_SAFE/SafeOn:0");
        const bool done = SelChRecallSafe::expandRecallSafe(a, c.channel, c.page);
        EXPECT_EQ(done, c.want != nullptr);
        // A refusal must leave the text untouched as well as return false.
        EXPECT_EQ(a, c.want != nullptr ? QString::fromLatin1(c.want) : QStringLiteral("#SEL_RECALL_SAFE/SafeOn:0"));
    }
    // With both macros in one string the mute-safe expansion declines.
    QString both = QStringLiteral("#SEL_RECALL_SAFE/#SEL_MUTE_SAFE");
    EXPECT_FALSE(SelChRecallSafe::expandMuteSafe(both, assignInput(1))) << "only without the recall-safe macro";
}

// Checks a key on the page beside a free-standing plate, then how the key draws a new name and how
// it behaves while held.
TEST_F(SelChAssignTest, MuteGroupKeysTextsAndColours) {
    A* p = openAssign(assignInput(3));
    ASSERT_NE(p, nullptr);
    auto* group0 = qobject_cast<Widget_MuteGroupButton*>(p->byTag(9));
    ASSERT_NE(group0, nullptr);
    EXPECT_EQ(group0->size(), QSize(78, 53));
    // The page's groups are 0 to 5; number 6 gives the mute safe, which explains the category text
    // and the empty name below. A plate has a single state, and the popup background turns
    // "cnp_normal" into "cnp_normal_popup_on".
    Widget_MuteGroupButton plate(nullptr, 6, Widget_MuteGroupButton::TYPE_PLATE, 0,
                                 Widget_MuteGroupButton::BACKGROUND_POPUP, ":/Common/ChNamePlate/cnp_normal", 0);
    EXPECT_EQ(plate.size(), QSize(88, 76));
    EXPECT_EQ(plate.stateCount(), 1u);
    EXPECT_STREQ(plate.paintState(0)->background, ":/Common/ChNamePlate/cnp_normal_popup_on");
    EXPECT_EQ(plate.categoryText(), "Mute Safe");
    EXPECT_EQ(plate.getName(), QString()) << "the mute safe has no master";
    EXPECT_EQ(plate.getTextColor(), QColor("#1c1c1c"));

    const struct {
        const char* name;
        bool cut;
    } names[] = {{"Drums", false}, {"Everything on the left riser", true}};
    for (const auto& n : names) {
        const QImage before = group0->grab().toImage();
        // The length includes the terminating null: "Drums" is passed as 6 bytes.
        write("/Setup/MuteMaster:0/Name:0", KVariant(n.name, (unsigned)qstrlen(n.name) + 1));
        settle();
        EXPECT_NE(group0->grab().toImage(), before) << "a new name renders the cache again";
        // The grab just above has painted the key, so its cache must be up to date by now.
        EXPECT_FALSE(group0->isCacheStale());
        unsigned alignment = 0;
        // Returns the text as drawn and fills in the alignment: a name that fits is centred, one
        // that is cut ends in ".." and starts at the left.
        const QString shown = group0->shownName(&alignment);
        EXPECT_EQ(shown.endsWith(".."), n.cut) << n.name;
        EXPECT_EQ(alignment, n.cut ? (unsigned)Qt::AlignLeft : (unsigned)Qt::AlignCenter) << n.name;
        if (!n.cut) EXPECT_EQ(shown, QString::fromLatin1(n.name));
    }

    // A key in state 1 is light while held and off after the release.
    write("/Mixing/InputChannel:3/MuteGroup:0/Assign:0", KVariant(1u));
    settle();
    EXPECT_EQ(group0->currentState(), 1);
    EXPECT_EQ(group0->getTextColor(), QColor("#1c1c1c"));
    QTest::mousePress(group0, Qt::LeftButton, Qt::NoModifier, group0->rect().center());
    // Read with no settle after the press, so the colour has to come from the key being held and
    // not from a parameter change.
    EXPECT_EQ(group0->getTextColor(), QColor("#dfdfdf"));
    QTest::mouseRelease(group0, Qt::LeftButton, Qt::NoModifier, group0->rect().center());
    settle();
    EXPECT_EQ(group0->currentState(), 0);
    EXPECT_EQ(read("/Mixing/InputChannel:3/MuteGroup:0/Assign:0").toUInt32(), 0u);
}

// Both outcomes are legal, depending on whether the page is the focused view at this moment; the
// return value must agree with it, 0 meaning that the focus was set.
TEST_F(SelChAssignTest, PanTakesTheFocusOnlyOnTheFocusedPage) {
    A* p = openAssign(assignInput(3));
    ASSERT_NE(p, nullptr);
    const bool focused = p->isCurrentFocusedView();
    EXPECT_EQ(p->setDefaultFocus() == 0, focused);
    if (focused) EXPECT_TRUE(pan(p)->hasFocus());
}

// Builds the page for the other product type and looks at its widget table directly, without
// selecting a channel.
TEST_F(SelChAssignTest, OlderFamilyCarriesDCAGroupsAndNoPan) {
    // The product type is held in a singleton, so it must be switched before the page is
    // constructed, and the channel identity's own product state is reset along with it.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_ZA1);
    ORVANE::OrvaneChInfo::test_ResetProductType();
    UIWidgets::ViewInfo info("LayerMain", "View_SelChAssign");
    A older(info, nullptr);
    EXPECT_EQ(older.findChild<ORVANE::Widget_Slider*>(QStringLiteral("Pan")), nullptr);
    auto* dca5 = older.findChild<ORVANE::Widget_ChNamePlate*>(QStringLiteral("assign_dca_button_5"));
    ASSERT_NE(dca5, nullptr);
    EXPECT_EQ(dca5->tag(), 5u);
    EXPECT_EQ(dca5->geometry(), QRect(96, 210, 78, 53));
    // The plate's name and tag count from 1 but its group counts from 0, so button 5 is
    // DCAGroup:4. The macro is still unexpanded here, as this page was built outside the fixture's
    // open call.
    EXPECT_EQ(dca5->parameterName(0), "#SEL_CH/DCAGroup:4/Assign:0");
    EXPECT_EQ(dca5->channel(), OrvaneChInfo(C::CH_CAT_DCA, 4, false));
    EXPECT_NE(older.byTag(A::TAG_SUB), nullptr);
    EXPECT_EQ(older.findChildren<Widget_MuteGroupButton*>().size(), 6);
    EXPECT_EQ(older.setDefaultFocus(), (kerr_t)0x80000000) << "no pan to focus";
    // The singleton outlives this test, so RV8 is put in force again for the tests that run after
    // it in the same process.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
    ORVANE::OrvaneChInfo::test_ResetProductType();
}

}  // namespace
}  // namespace selchpagestest
