// The CH LINK page inside the console GUI root: its layout, the buttons
// following the selected channel's group, Set All and Clear All, channels
// outside the link groups and the way to the link-set page.
#include <string>
#include <vector>

#include "OrvaneGUI/Common/Widget_ChLinkIndicator.h"
#include "OrvaneGUI/Setting/View_SettingChLink.h"
#include "setting_link_fixture.h"

namespace {

using ORVANE::View_SettingChLink;
using ORVANE::Widget_ChLinkIndicator;
using ORVANE::Widget_ChLinkParamButton;
using ORVANE::Widget_ChLinkSendButton;
using ORVANE::OrvaneChInfo;
// Shortens the category constants, as in C::CH_CAT_INPUT. It is an alias, so a value of either
// name is the same type.
typedef ORVANE::OrvaneChInfo C;

// The 18 parameter flags and the 10 send flags of a group.
std::vector<std::string> chLinkTestFlags(unsigned int group) {
    // The part of each address after the group, without the final ":0" that the loop appends:
    // "HeadAmp:0/Gain" in group 2 becomes "/Mixing/ChannelLink:0/Input:2/HeadAmp:0/Gain:0".
    static const char* const kTargets[] = {"HeadAmp:0/Gain", "Filters",   "EQ",         "Gate",      "Comp",
                                           "FXSend",         "MixSend",   "MatrixSend", "Fader",     "ChannelOn",
                                           "PanRouting",     "ChannelGain", "Insert",   "FXOn",      "MixOn",
                                           "MatrixOn",       "MuteAssignment", "Delay"};
    const std::string g = "/Mixing/ChannelLink:0/Input:" + std::to_string(group) + "/";
    std::vector<std::string> out;
    for (const char* t : kTargets) out.push_back(g + t + ":0");
    // The sends count from 0 and have one flag per real bus: 2 FX, 6 MIX and 2 matrix make 10, and
    // with the 18 above 28 in all.
    for (int c = 0; c < 2; ++c) out.push_back(g + "ToFX:" + std::to_string(c) + "/On:0");
    for (int c = 0; c < 6; ++c) out.push_back(g + "ToMix:" + std::to_string(c) + "/On:0");
    for (int c = 0; c < 2; ++c) out.push_back(g + "ToMatrix:" + std::to_string(c) + "/On:0");
    return out;
}

class ChLinkPageTest : public linktest::SettingLinkTest {
protected:
    void SetUp() override {
        SettingLinkTest::SetUp();
        if (HasFatalFailure()) return;
        // Registered before any test opens the CH LINK page, which asks for this page by its name.
        linkSet = &console->addView("View_SettingChLinkSet", "LayerService", true);
        ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
    }
    View_SettingChLink* openLink(const UIWidgets::ViewOptions& options = UIWidgets::ViewOptions()) {
        return openPage<View_SettingChLink>("View_SettingChLink", options);
    }
    // A missing item also reads as disabled. That suits a check for enabled items; a check for
    // disabled ones has to look up the item itself, as expectChLinkButtonsDisabled does.
    static bool menuEnabled(View_SettingChLink* page, unsigned int item) {
        ORVANE::OrvaneContextMenuItem* i = page->getContextMenu().getItem(item);
        return i != nullptr && i->enabled;
    }
    // The group box as drawn: the rounded rectangle, the fader icon and the
    // letter (empty when none is drawn).
    struct GroupBox {
        bool box = false;
        QColor fill;
        bool icon = false;
        QString letter;
        QColor letterColour;
    };
    // Reads the box back from the recorded draw calls and tells its parts by position, so moving
    // the box on the page means changing the numbers here.
    static GroupBox groupBoxOf(View_SettingChLink& page) {
        GroupBox out;
        for (const rig::DrawCall& c : drawnBy(page)) {
            // The box is the path whose bounds are exactly this rectangle; its brush gives the
            // fill.
            if (c.kind == rig::DrawCall::Path && c.path.boundingRect() == QRectF(668, 332, 76, 75)) {
                out.box = true;
                out.fill = c.brush.color();
            }
            // The icon may be drawn as a pixmap or as an image; its target's top left corner
            // identifies it. A call without rectangles is passed over.
            if ((c.kind == rig::DrawCall::Pixmap || c.kind == rig::DrawCall::Image) && !c.rects.empty() &&
                c.rects[0].topLeft() == QPointF(680, 350))
                out.icon = true;
            // Text counts when its first point lies inside the box. Pieces are joined in drawing
            // order, so a second letter drawn by mistake would show in the comparison.
            if (c.kind == rig::DrawCall::Text && !c.points.empty() && QRectF(668, 332, 76, 75).contains(c.points[0])) {
                out.letter += c.text;
                out.letterColour = c.pen.color();
            }
        }
        return out;
    }

    // Not owned here: it points to the holder the console returned in SetUp.
    rig::HookHolder* linkSet = nullptr;
};

TEST_F(ChLinkPageTest, LayoutPlacesIndicatorsParameterAndSendButtons) {
    // An input channel is selected first, since INSERT is clickable for inputs and the loop below
    // expects every place but the blank ones to be so.
    selectChannel(C::CH_CAT_INPUT, 0);
    View_SettingChLink* page = openLink();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->geometry(), QRect(0, 46, 800, 434));
    QString title;
    EXPECT_EQ(page->getBookmarkTitle(title), 0);
    EXPECT_EQ(title, QString("CH LINK"));
    UIWidgets::PAButton* input = page->findChild<UIWidgets::PAButton*>(QStringLiteral("Input Ch Button"));
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->geometry(), QRect(241, 51, 318, 99));

    // 16 inputs, one stereo input pair and two FX return pairs.
    ASSERT_EQ(page->indicators().size(), 19);
    const int kPairX[3] = {242, 254, 266};
    for (int i = 0; i < 19; ++i) {
        const Widget_ChLinkIndicator* ind = page->indicators()[i];
        // A step of 12, with 8 more after the first eight: indicator 7 stands at 118 and indicator
        // 8 at 34 + 96 + 8 = 138. The three pairs have places of their own.
        const int x = i < 16 ? 34 + 12 * i + 8 * (i / 8) : kPairX[i - 16];
        const int category = i < 16 ? C::CH_CAT_INPUT : i == 16 ? C::CH_CAT_STIN : C::CH_CAT_FX_RTN;
        // A pair has one indicator, which carries its first channel: 17 stands for FX return 0 and
        // 18 for FX return 2.
        const int id = i < 16 ? i : i == 16 ? 0 : 2 * (i - 17);
        EXPECT_EQ(ind->parentWidget(), input) << i;
        EXPECT_EQ(ind->geometry(), QRect(x, 27, 14, 59)) << i;
        EXPECT_EQ(ind->channel(), OrvaneChInfo(category, id, false)) << i;
    }

    // Type, title and target of each of the 22 places, reading order.
    const struct {
        Widget_ChLinkParamButton::ParamType type;
        const char* title;
        const char* shapeImage;  // the off image of its shape
    } kPlaces[22] = {
        {Widget_ChLinkParamButton::PARAM_HA, "HA", "lt"},          {Widget_ChLinkParamButton::PARAM_HPF, "HPF", "c"},
        {Widget_ChLinkParamButton::PARAM_EQ, "EQ", "c"},           {Widget_ChLinkParamButton::PARAM_DYN1, "DYN 1", "c"},
        {Widget_ChLinkParamButton::PARAM_DYN2, "DYN 2", "c"},      {Widget_ChLinkParamButton::PARAM_FX_SEND, "FX\nSEND", "c"},
        {Widget_ChLinkParamButton::PARAM_MIX_SEND, "MIX\nSEND", "c"},
        {Widget_ChLinkParamButton::PARAM_MATRIX_SEND, "MTRX\nSEND", "c"},
        {Widget_ChLinkParamButton::PARAM_FADER, "FADER", "c"},     {Widget_ChLinkParamButton::PARAM_CH_ON, "CH ON", "c"},
        {Widget_ChLinkParamButton::PARAM_TO_ST, "TO ST", "rt"},    {Widget_ChLinkParamButton::PARAM_BLANK, "", "lb"},
        {Widget_ChLinkParamButton::PARAM_D_GAIN, "D.GAIN", "c"},   {Widget_ChLinkParamButton::PARAM_BLANK, "", "c"},
        {Widget_ChLinkParamButton::PARAM_INSERT, "INSERT", "c"},   {Widget_ChLinkParamButton::PARAM_BLANK, "", "c"},
        {Widget_ChLinkParamButton::PARAM_FX_ON, "FX\nON", "c"},    {Widget_ChLinkParamButton::PARAM_MIX_ON, "MIX\nON", "c"},
        {Widget_ChLinkParamButton::PARAM_MATRIX_ON, "MTRX\nON", "c"}, {Widget_ChLinkParamButton::PARAM_BLANK, "", "c"},
        {Widget_ChLinkParamButton::PARAM_MUTE_GROUP, "MUTE\nGROUP", "c"},
        {Widget_ChLinkParamButton::PARAM_DELAY, "DELAY", "rb"},
    };
    ASSERT_EQ(page->parameterButtons().size(), 22);
    // Place 14 is the fourth of the second line, as the lines hold 11 places each.
    EXPECT_EQ(page->insertButton(), page->parameterButtons()[14]);
    for (int i = 0; i < 22; ++i) {
        const Widget_ChLinkParamButton* b = page->parameterButtons()[i];
        // Steps of 63 and 42 with a size of 60 by 39 leave gaps of 3 pixels. Place 21, the last,
        // lies at x = 55 + 630 = 685 and y = 189 + 42 = 231.
        EXPECT_EQ(b->geometry(), QRect(55 + 63 * (i % 11), 189 + 42 * (i / 11), 60, 39)) << i;
        EXPECT_EQ(b->paramType(), kPlaces[i].type) << i;
        EXPECT_EQ(b->getTitle(), QString(kPlaces[i].title)) << i;
        EXPECT_EQ(QString(b->paintState(0)->background),
                  QString(":/Setting/ChLink/bt_linkparam_%1_off").arg(kPlaces[i].shapeImage))
            << i;
        EXPECT_EQ(b->clickable(), kPlaces[i].type != Widget_ChLinkParamButton::PARAM_BLANK) << i;
    }

    // Sends: FX buses 1-2 then placeholders, MIX 1-6, MATRIX 1-2 then placeholders.
    const struct {
        // One entry per row of six; buses says how many places from the left are real, and the
        // rest are blank. The images are listed for all six, because the blank places have one
        // too.
        int y;
        Widget_ChLinkSendButton::ParamType type;
        int category;
        int buses;
        const char* shapes[6];
    } kRows[3] = {
        {282, Widget_ChLinkSendButton::PARAM_TO_FX, C::CH_CAT_FX_BUS, 2, {"lt", "c", "c", "c", "c", "rt"}},
        {325, Widget_ChLinkSendButton::PARAM_TO_MIX, C::CH_CAT_AUX, 6, {"c", "c", "c", "c", "c", "c"}},
        {368, Widget_ChLinkSendButton::PARAM_TO_MATRIX, C::CH_CAT_MATRIX, 2, {"lb", "c", "c", "c", "c", "rb"}},
    };
    ASSERT_EQ(page->sendButtons().size(), 18);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 6; ++c) {
            // The buttons are stored row by row, so MIX 6, in row 1 and column 5, is number 11.
            const Widget_ChLinkSendButton* b = page->sendButtons()[6 * r + c];
            const bool real = c < kRows[r].buses;
            EXPECT_EQ(b->geometry(), QRect(155 + 82 * c, kRows[r].y, 79, 39)) << r << " " << c;
            EXPECT_EQ(b->paramType(), real ? kRows[r].type : Widget_ChLinkSendButton::PARAM_BLANK) << r << " " << c;
            // A destination and a send index are checked for real buses alone; the blank places
            // have no bus to compare.
            if (real) {
                EXPECT_EQ(b->sendIndex(), (unsigned)c);
                EXPECT_EQ(b->destination(), OrvaneChInfo(kRows[r].category, c, false));
            }
            EXPECT_EQ(QString(b->paintState(0)->background),
                      QString(":/Setting/ChLink/bt_sendparam_%1_off").arg(kRows[r].shapes[c]));
        }
    }
    (void)rig::grabWidget(*page, rig::outputDir(), "setting_chlink");
}

TEST_F(ChLinkPageTest, ButtonsFollowTheSelectedChannelsGroup) {
    // Two inputs in the same group: channel 1 will be moved out of it later, and channel 4 keeps
    // group 2 in use for the last step.
    link(C::CH_CAT_INPUT, 1, 2);
    link(C::CH_CAT_INPUT, 4, 2);
    selectChannel(C::CH_CAT_INPUT, 1);
    View_SettingChLink* page = openLink();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->currentGroupId(), 2u);
    EXPECT_TRUE(page->indicators()[1]->isSelected());
    Widget_ChLinkParamButton* ha = page->parameterButtons()[0];
    Widget_ChLinkParamButton* eq = page->parameterButtons()[2];
    // Slot 1 holds the flag of the current group, with the group number as the Input element of
    // the address.
    EXPECT_EQ(ha->parameterName(1), QString("/Mixing/ChannelLink:0/Input:2/HeadAmp:0/Gain:0"));
    EXPECT_EQ(eq->parameterName(1), QString("/Mixing/ChannelLink:0/Input:2/EQ:0"));
    EXPECT_TRUE(ha->isEnabled());
    EXPECT_TRUE(menuEnabled(page, 1));
    EXPECT_TRUE(menuEnabled(page, 2));

    // A tap flips the flag in the store, and the button shows the store's.
    const char kEq[] = "/Mixing/ChannelLink:0/Input:2/EQ:0";
    // The flag's starting value is read, not assumed: the XOR with 1 expects 1 after a 0 and 0
    // after a 1.
    const unsigned int before = read(kEq).toUInt32();
    click(eq, QPoint(30, 20));
    settle();
    EXPECT_EQ(read(kEq).toUInt32(), before ^ 1u);
    EXPECT_EQ(eq->currentState(), (int)(before ^ 1u));

    const GroupBox box = groupBoxOf(*page);
    EXPECT_TRUE(box.box);
    EXPECT_EQ(box.fill, QColor("#000000"));
    EXPECT_TRUE(box.icon);
    // Group 1 is A, so group 2 shows B and, after the regrouping below, group 3 shows C.
    EXPECT_EQ(box.letter, QString("B"));
    EXPECT_EQ(box.letterColour, QColor("#dfdfdf"));

    // Regrouped elsewhere: every button follows.
    link(C::CH_CAT_INPUT, 1, 3);
    EXPECT_EQ(page->currentGroupId(), 3u);
    EXPECT_EQ(ha->parameterName(1), QString("/Mixing/ChannelLink:0/Input:3/HeadAmp:0/Gain:0"));
    // The store's sends are ToMix[6]/On: MIX 6 is ToMix:5.
    EXPECT_EQ(page->sendButtons()[6 + 5]->parameterName(1), QString("/Mixing/ChannelLink:0/Input:3/ToMix:5/On:0"));
    // The name alone would also look right for an element the store does not have, so the binding
    // itself is checked as well.
    EXPECT_NE(page->sendButtons()[6 + 5]->modelData(1), nullptr);
    EXPECT_EQ(groupBoxOf(*page).letter, QString("C"));

    // Another channel of another group.
    selectChannel(C::CH_CAT_INPUT, 4);
    EXPECT_EQ(page->currentGroupId(), 2u);
    EXPECT_EQ(eq->parameterName(1), QString(kEq));
}

TEST_F(ChLinkPageTest, SetAllAndClearAllWriteEveryRealFlagOfTheGroup) {
    // A stereo input selected: INSERT is not valid, but its flag is written.
    link(C::CH_CAT_INPUT, 0, 1);
    // The link is made on the left channel of the stereo input and the right one is selected
    // below; both show the pair's group.
    link(C::CH_CAT_STIN, 0, 1);
    selectChannel(C::CH_CAT_STIN, 1);
    View_SettingChLink* page = openLink();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->currentGroupId(), 1u);
    const std::vector<std::string> flags = chLinkTestFlags(1);
    ASSERT_EQ(flags.size(), 28u);
    const std::vector<std::string> otherGroup = chLinkTestFlags(2);
    // The values of the neighbouring group are kept, to show at the end that the menu wrote to
    // group 1 and not beyond it.
    std::vector<unsigned int> untouched;
    for (const std::string& f : otherGroup) untouched.push_back(read(f.c_str()).toUInt32());
    // Set, clear and set again: whatever the flags start with, each one must go from 1 to 0 and
    // back. The last pass leaves them at 1 for the button check below.
    for (unsigned int item : {1u, 2u, 1u}) {
        ORVANE::OrvaneContextMenuItem* i = page->getContextMenu().getItem(item);
        ASSERT_NE(i, nullptr);
        // Emits the item's signal directly, so the menu need not be opened.
        emit i->invoke();
        settle();
        const unsigned int expected = item == 1 ? 1u : 0u;
        for (const std::string& f : flags) EXPECT_EQ(read(f.c_str()).toUInt32(), expected) << f << " item " << item;
    }
    for (size_t k = 0; k < otherGroup.size(); ++k)
        EXPECT_EQ(read(otherGroup[k].c_str()).toUInt32(), untouched[k]) << otherGroup[k];
    // Blank places and the INSERT button, which is not clickable for a stereo input, are left out:
    // their flag may be set without the button showing it.
    for (Widget_ChLinkParamButton* b : page->parameterButtons())
        if (b->paramType() != Widget_ChLinkParamButton::PARAM_BLANK && b->clickable())
            EXPECT_EQ(b->currentState(), 1) << b->paramType();
}

// Every link button disabled and off, both menu items disabled.
void expectChLinkButtonsDisabled(View_SettingChLink* page) {
    for (Widget_ChLinkParamButton* b : page->parameterButtons()) {
        EXPECT_FALSE(b->isEnabled()) << b->paramType();
        EXPECT_EQ(b->currentState(), 0) << b->paramType();
        // Being disabled is not enough: a button still bound to the old group would go on
        // following its flag.
        EXPECT_EQ(b->modelData(1), nullptr) << b->paramType();
    }
    for (Widget_ChLinkSendButton* b : page->sendButtons()) {
        EXPECT_FALSE(b->isEnabled()) << b->paramType();
        EXPECT_EQ(b->currentState(), 0) << b->paramType();
    }
    for (unsigned int item : {1u, 2u}) {
        ORVANE::OrvaneContextMenuItem* i = page->getContextMenu().getItem(item);
        // This ASSERT ends the helper and not the test that called it; the caller goes on after a
        // failure here.
        ASSERT_NE(i, nullptr);
        EXPECT_FALSE(i->enabled) << item;
    }
}

TEST_F(ChLinkPageTest, ABusSelectedDisablesEveryButtonAndShowsGroupZero) {
    link(C::CH_CAT_INPUT, 0, 1);
    selectChannel(C::CH_CAT_INPUT, 0);
    View_SettingChLink* page = openLink();
    ASSERT_NE(page, nullptr);
    // The page must really stand on group 1 first; otherwise the buttons could have been disabled
    // from the start.
    ASSERT_EQ(page->currentGroupId(), 1u);
    selectChannel(C::CH_CAT_AUX, 3);
    EXPECT_EQ(page->currentGroupId(), 0u);
    // A bus has no indicator on the input button, so none may stay selected from the input before.
    for (const Widget_ChLinkIndicator* i : page->indicators()) EXPECT_FALSE(i->isSelected());
    expectChLinkButtonsDisabled(page);
    const GroupBox box = groupBoxOf(*page);
    // Group 0 keeps the box and the icon and loses just the letter, unlike a group above nine,
    // which draws nothing.
    EXPECT_TRUE(box.box);
    EXPECT_TRUE(box.icon) << "the icon of group 0";
    EXPECT_EQ(box.letter, QString());
}

// A store that keeps group ids above 9.
class ChLinkWideGroupTest : public ChLinkPageTest {
protected:
    // Raises the store's limit for this fixture, so that a 12 can be kept.
    unsigned int groupIdMaximum() const override { return 15; }
};

TEST_F(ChLinkWideGroupTest, AGroupAboveNineDisablesEveryButtonAndDrawsNoBox) {
    // Group 12 is written straight to the channel's address, and the next line makes sure the
    // store took it. Had the store limited the value, the page would be tested with an ordinary
    // group.
    write(groupAddress(C::CH_CAT_INPUT, 3).c_str(), KVariant(12u));
    ASSERT_EQ(groupOf(C::CH_CAT_INPUT, 3), 12u);
    // The page opens on a channel of group 1, so the buttons are bound and enabled before the
    // selection moves to group 12.
    link(C::CH_CAT_INPUT, 0, 1);
    selectChannel(C::CH_CAT_INPUT, 0);
    View_SettingChLink* page = openLink();
    ASSERT_NE(page, nullptr);
    selectChannel(C::CH_CAT_INPUT, 3);
    EXPECT_EQ(page->currentGroupId(), 12u);
    expectChLinkButtonsDisabled(page);
    const GroupBox box = groupBoxOf(*page);
    EXPECT_FALSE(box.box);
    EXPECT_FALSE(box.icon);
    // Set All has no group to write to, least of all element 0 (the set a
    // new group starts with).
    emit page->getContextMenu().getItem(1)->invoke();
    settle();
    EXPECT_EQ(read("/Mixing/ChannelLink:0/Input:0/Delay:0").toUInt32(), 0u);
}

// Each case gives a channel, the one indicator it must select and whether INSERT is valid for it.
// FX return 3 belongs to the pair of 2 and 3 and so to indicator 18. The single input stands
// between the pairs, so INSERT has to come on and go off again.
TEST_F(ChLinkPageTest, PairsSelectTheirIndicatorAndInsertFollowsTheChannel) {
    const struct {
        int category;
        int id;
        int indicator;
        bool insert;
    } kCases[] = {
        {C::CH_CAT_STIN, 1, 16, false},
        {C::CH_CAT_FX_RTN, 3, 18, false},
        {C::CH_CAT_INPUT, 5, 5, true},
        {C::CH_CAT_FX_RTN, 0, 17, false},
    };
    link(C::CH_CAT_STIN, 0, 4);
    selectChannel(C::CH_CAT_INPUT, 0);
    View_SettingChLink* page = openLink();
    ASSERT_NE(page, nullptr);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.indicator);
        selectChannel(c.category, c.id);
        // Goes through all the indicators, so one left selected by the case before fails as well.
        for (int i = 0; i < page->indicators().size(); ++i)
            EXPECT_EQ(page->indicators()[i]->isSelected(), i == c.indicator) << i;
        EXPECT_EQ(page->insertButton()->clickable(), c.insert);
        // Where INSERT is not valid, the button loses its title too and looks like a blank place.
        EXPECT_EQ(page->insertButton()->getTitle(), c.insert ? QString("INSERT") : QString());
    }
    // The link was made on channel 0 of the pair, and channel 1 is selected here.
    selectChannel(C::CH_CAT_STIN, 1);
    EXPECT_EQ(page->currentGroupId(), 4u) << "the right channel of a pair shows the pair's group";
}

TEST_F(ChLinkPageTest, AReleaseOnTheInputButtonOpensTheLinkSetPage) {
    UIWidgets::ViewOptions options;
    // The page names the way it was reached in this list; the test follows the list on to the next
    // page.
    options.insert(QStringLiteral("_RightButton"), QStringList{QStringLiteral("View_SettingMenu")});
    View_SettingChLink* page = openLink(options);
    ASSERT_NE(page, nullptr);
    UIWidgets::PAButton* input = page->findChild<UIWidgets::PAButton*>(QStringLiteral("Input Ch Button"));
    ASSERT_NE(input, nullptr);
    rig::advanceMs(1000);
    QTest::mousePress(input, Qt::LeftButton, Qt::NoModifier, QPoint(150, 10));
    rig::pumpPosted();
    // Other requests may be pending, so the list is filtered for openings. Taking it also clears
    // it, and the check after the release sees new requests alone.
    EXPECT_EQ(takeRequests().filter(QStringLiteral("open:")), QStringList()) << "a press opens nothing";
    QTest::mouseRelease(input, Qt::LeftButton, Qt::NoModifier, QPoint(150, 10));
    settle();
    EXPECT_EQ(takeRequests().filter(QStringLiteral("open:")), QStringList{QStringLiteral("open:View_SettingChLinkSet")});
    ASSERT_NE(linkSet->view(), nullptr);
    // The page hands on the list it was opened with and adds its own name at the end, so the
    // link-set page gets both names in the order they were passed.
    EXPECT_EQ(linkSet->view()->lastOptions.value(QStringLiteral("_RightButton")).toStringList(),
              (QStringList{QStringLiteral("View_SettingMenu"), QStringLiteral("View_SettingChLink")}));
}

}  // namespace
