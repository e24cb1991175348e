// The DCA assignment page inside the console GUI root, over a Mixing field
// with DCA assignments: its grid and strip, the chosen DCA deciding what the
// channel buttons show and write, the menu entry, and the installed
// descriptors, which have no DCA nodes.
#include <string>

#include "OrvaneGUI/Setting/View_SettingDCA.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"
#include "setting_link_fixture.h"

namespace {

using ORVANE::View_SettingDCA;
using UIWidgets::PAButton;

// Holds the index of the chosen DCA counted from 0, or -1 when none is chosen.
const char kDCATestSelected[] = "/ConsoleStatus/GUI:0/View_SettingDCA:0/SelectedDCA:0";

// Builds the path of one assignment switch, with all indexes counted from 0: ("InputChannel", 2,
// 4) gives /Mixing/InputChannel:2/DCAGroup:4/Assign:0, which is CH3 in DCA5.
std::string dcaTestAssign(const char* channel, int index, int dca) {
    return std::string("/Mixing/") + channel + ":" + std::to_string(index) + "/DCAGroup:" + std::to_string(dca) +
           "/Assign:0";
}

// Buttons are found by tag instead of by name: channel buttons count from 100 and DCA buttons from
// 200. With 18 channels and 8 DCAs the two ranges cannot meet.
class DCAPageTest : public linktest::SettingLinkTest {
protected:
    // Asks the base fixture for a Mixing field with DCA assignments; the derived fixture below
    // turns this off again and keeps the helpers.
    bool withDCANodes() const override { return true; }
    View_SettingDCA* openDCA() { return openPage<View_SettingDCA>("View_SettingDCA"); }
    // Buttons sit in the scroll areas' contents.
    static PAButton* taggedButton(View_SettingDCA* page, unsigned int tag) {
        // The search goes through all levels below the page, because the buttons are not its
        // direct children. The result is null when no button has the tag.
        for (PAButton* b : page->findChildren<PAButton*>())
            if (b->tag() == tag) return b;
        return nullptr;
    }
    static PAButton* channelButton(View_SettingDCA* page, int k) { return taggedButton(page, 100 + (unsigned)k); }
    static PAButton* dcaButton(View_SettingDCA* page, int d) { return taggedButton(page, 200 + (unsigned)d); }
    // Reads the first menu entry, or gives an empty string when the menu has none.
    static QString menuText(View_SettingDCA* page) {
        ORVANE::OrvaneContextMenuItem* item = page->getContextMenu().getItem(0);
        return item != nullptr ? item->text : QString();
    }
    void tap(PAButton* b) {
        // The point is the middle of a button of 80 by 80.
        click(b, QPoint(40, 40));
        settle();
    }
    void invokeMenu(View_SettingDCA* page) {
        // The signal is emitted directly and does not ask whether the entry is enabled, so a case
        // can also reach the handler while the entry is greyed out. The function returns void
        // because a fatal assertion needs that.
        ORVANE::OrvaneContextMenuItem* item = page->getContextMenu().getItem(0);
        ASSERT_NE(item, nullptr);
        emit item->invoke();
        settle();
    }
};

// The installed descriptors: every channel button binds nothing.
class DCAInstalledTest : public DCAPageTest {
protected:
    bool withDCANodes() const override { return false; }
};

TEST_F(DCAPageTest, ChannelGridAndDCAStripFollowTheProduct) {
    // The choice is stored before the page opens, so the strip has to show DCA1 lit from the
    // start.
    write(kDCATestSelected, KVariant(0));
    View_SettingDCA* page = openDCA();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->hasContextMenu());
    for (int k = 0; k < 18; ++k) {
        PAButton* b = channelButton(page, k);
        ASSERT_NE(b, nullptr) << k;
        // The last two buttons are the FX returns: k = 16 gives "FX RTN1" and k = 17 gives "FX
        // RTN2".
        const QString title = k < 16 ? QStringLiteral("CH%1").arg(k + 1) : QStringLiteral("FX RTN%1").arg(k - 15);
        EXPECT_EQ(b->title(), title);
        // Eight columns with a step of 85 both ways. Button 17 is column 1 of row 2 and stands at
        // x 95, y 180.
        EXPECT_EQ(b->geometry(), QRect(10 + 85 * (k % 8), 10 + 85 * (k / 8), 80, 80)) << k;
        EXPECT_EQ(b->buttonType(), PAButton::ToggleOnRelease);
        EXPECT_NE(b->modelData(0), nullptr) << k;
    }
    // The tag after the last channel must be unused, which proves that there are no more than 18
    // buttons.
    EXPECT_EQ(channelButton(page, 18), nullptr);
    for (int d = 0; d < 8; ++d) {
        PAButton* b = dcaButton(page, d);
        ASSERT_NE(b, nullptr) << d;
        EXPECT_EQ(b->title(), QStringLiteral("DCA%1").arg(d + 1));
        EXPECT_EQ(b->geometry(), QRect(10 + 85 * d, 5, 80, 80)) << d;
        EXPECT_EQ(b->currentState(), d == 0 ? 1 : 0) << d;
    }
    ASSERT_NE(page->channelArea(), nullptr);
    ASSERT_NE(page->dcaStrip(), nullptr);
    EXPECT_EQ(page->channelArea()->geometry(), QRect(0, 50, 800, 294));
    EXPECT_EQ(page->dcaStrip()->geometry(), QRect(0, 343, 800, 91));
    (void)rig::grabWidget(*page, rig::outputDir(), "setting_dca");
}

TEST_F(DCAPageTest, TheChosenDCADecidesWhatChannelButtonsShowAndWrite) {
    write(kDCATestSelected, KVariant(0));
    View_SettingDCA* page = openDCA();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(menuText(page), QString("Clear DCA1"));
    const std::string ch3dca1 = dcaTestAssign("InputChannel", 2, 0);
    ASSERT_EQ(read(ch3dca1.c_str()).toUInt32(), 0u);
    // Two taps on CH3: the first assigns it to DCA1 and the second takes it out, with the button's
    // state following the store.
    for (unsigned int expected : {1u, 0u}) {
        tap(channelButton(page, 2));
        EXPECT_EQ(read(ch3dca1.c_str()).toUInt32(), expected);
        EXPECT_EQ(channelButton(page, 2)->currentState(), (int)expected);
    }

    // Button 4 is DCA5, so the stored choice is 4 while the menu text counts from 1.
    tap(dcaButton(page, 4));
    EXPECT_EQ(read(kDCATestSelected).toInt32(), 4);
    EXPECT_EQ(menuText(page), QString("Clear DCA5"));
    // The bound name keeps #SEL_DCA in place of the group index, so one button serves every DCA.
    // The next tap shows it standing for group 4, with DCA1's switch left at 0.
    EXPECT_EQ(channelButton(page, 2)->parameterName(0), QString("/Mixing/InputChannel:2/#SEL_DCA/Assign:0"));
    tap(channelButton(page, 2));
    EXPECT_EQ(read(dcaTestAssign("InputChannel", 2, 4).c_str()).toUInt32(), 1u);
    EXPECT_EQ(read(ch3dca1.c_str()).toUInt32(), 0u);
    for (int d = 0; d < 8; ++d) EXPECT_EQ(dcaButton(page, d)->currentState(), d == 4 ? 1 : 0) << d;

    // The lit DCA again: none chosen, the channel buttons bind nothing.
    tap(dcaButton(page, 4));
    EXPECT_EQ(read(kDCATestSelected).toInt32(), -1);
    // The menu text is the chosen index plus one, so -1 reads as DCA0; the entry is disabled at
    // the same time.
    EXPECT_EQ(menuText(page), QString("Clear DCA0"));
    EXPECT_FALSE(page->getContextMenu().getItem(0)->enabled);
    for (int d = 0; d < 8; ++d) EXPECT_EQ(dcaButton(page, d)->currentState(), 0) << d;
    for (int k = 0; k < 18; ++k) EXPECT_EQ(channelButton(page, k)->modelData(0), nullptr) << k;
    // A button that binds nothing must write nothing: afterwards only the assignment to DCA5 made
    // earlier is still set.
    tap(channelButton(page, 2));
    for (int d = 0; d < 8; ++d)
        EXPECT_EQ(read(dcaTestAssign("InputChannel", 2, d).c_str()).toUInt32(), d == 4 ? 1u : 0u) << d;
}

TEST_F(DCAPageTest, FxReturnButtonsWriteTheirPairsFirstChannel) {
    // Two different DCAs, so a button that wrote to one fixed group would fail in one of the
    // turns.
    for (int dca : {0, 6}) {
        SCOPED_TRACE(dca);
        write(kDCATestSelected, KVariant(dca));
        View_SettingDCA* page = openDCA();
        ASSERT_NE(page, nullptr);
        // Button 17 is the second FX return, whose pair starts at channel (17 - 16) * 2 = 2.
        const std::string rtn2 = dcaTestAssign("FxRtnChannel", 2, dca);
        tap(channelButton(page, 17));
        EXPECT_EQ(read(rtn2.c_str()).toUInt32(), 1u);
        // Channel 0 belongs to the other FX return button and must stay untouched.
        EXPECT_EQ(read(dcaTestAssign("FxRtnChannel", 0, dca).c_str()).toUInt32(), 0u);
        tap(channelButton(page, 17));
        EXPECT_EQ(read(rtn2.c_str()).toUInt32(), 0u);
        closePage();
    }
}

TEST_F(DCAPageTest, ClearDCAClearsOnlyTheChosenDCA) {
    // The same input channel in the neighbouring DCA, to show that clearing goes by DCA and not by
    // channel.
    const std::string kept = dcaTestAssign("InputChannel", 0, 1);
    for (const std::string& a : {dcaTestAssign("InputChannel", 0, 0), dcaTestAssign("InputChannel", 15, 0),
                                 dcaTestAssign("FxRtnChannel", 2, 0), kept})
        write(a.c_str(), KVariant((unsigned char)1));
    // Starts with no DCA chosen although assignments exist, so the menu entry has something it
    // could wrongly clear.
    write(kDCATestSelected, KVariant(-1));
    View_SettingDCA* page = openDCA();
    ASSERT_NE(page, nullptr);
    invokeMenu(page);
    EXPECT_EQ(read(dcaTestAssign("InputChannel", 0, 0).c_str()).toUInt32(), 1u) << "no DCA chosen: nothing cleared";

    // The choice changes in the store while the page is open, and the menu entry has to become
    // enabled without a reopening.
    write(kDCATestSelected, KVariant(0));
    EXPECT_TRUE(page->getContextMenu().getItem(0)->enabled);
    invokeMenu(page);
    for (const std::string& a : {dcaTestAssign("InputChannel", 0, 0), dcaTestAssign("InputChannel", 15, 0),
                                 dcaTestAssign("FxRtnChannel", 2, 0)})
        EXPECT_EQ(read(a.c_str()).toUInt32(), 0u) << a;
    EXPECT_EQ(read(kept.c_str()).toUInt32(), 1u);
    // The button has to follow the cleared assignment as well, not only the store.
    EXPECT_EQ(channelButton(page, 0)->currentState(), 0);
}

TEST_F(DCAInstalledTest, WithoutDCANodesEveryChannelButtonBindsNothing) {
    write(kDCATestSelected, KVariant(0));
    View_SettingDCA* page = openDCA();
    ASSERT_NE(page, nullptr);
    for (int k = 0; k < 18; ++k) EXPECT_EQ(channelButton(page, k)->modelData(0), nullptr) << k;
    // The strip does not depend on the DCA nodes: the chosen DCA is still lit although no channel
    // can be assigned to it.
    EXPECT_EQ(dcaButton(page, 0)->currentState(), 1);
}

}  // namespace
