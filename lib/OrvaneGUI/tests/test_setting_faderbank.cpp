// The custom fader bank page inside the console GUI root, over the
// installed descriptors (product type 6): its tabs and buttons, the source
// a channel button writes for the picked fader of each tab, sources shown
// as they change, the menu's confirmation and its right, and the bookmark.
#include <set>
#include <string>

#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/Setting/View_SettingFaderBank.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "setting_link_fixture.h"

namespace {

using ORVANE::OrvaneChInfo;
using ORVANE::View_SettingFaderBank;
using ORVANE::Widget_ChNamePlate;
typedef View_SettingFaderBank Fbk;

// Holds the number of the open tab. openTab() writes it before the page opens, and a test that
// writes it later switches the tab of the open page.
const char kFbkTestTab[] = "/ConsoleStatus/GUI:0/View_SettingFaderBank:0/Tab:0/Page:0";

// Each tab keeps its own picked fader, so the address goes by the tab number: tab 2 is Bank:2.
std::string fbkPicked(unsigned int tab) {
    return "/ConsoleStatus/GUI:0/View_SettingFaderBank:0/Bank:" + std::to_string(tab) + "/SelectedFader:0";
}
// The bank counts from 0 while the custom tabs are 1 and 2, so fader 3 of tab 2 is fbkStrip(1, 3).
std::string fbkStrip(unsigned int bank, unsigned int strip) {
    return "/ConsoleSetup/FaderBank:0/CustomBank:" + std::to_string(bank) + "/ChStrip:" + std::to_string(strip) +
           "/Source:0";
}
// Unlike the custom banks, master strips go by the tab number itself: tab 1 has MasterStrip:1, tab
// 3 has MasterStrip:3.
std::string fbkMaster(unsigned int tab) {
    return "/ConsoleSetup/FaderBank:0/MasterStrip:" + std::to_string(tab) + "/Source:0";
}

// Permits whatever is not in the refused set, so a test starts with full rights and takes single
// ones away.
struct FbkRights : ORVANE::IGeneralRights {
    bool isPermitted(ORVANE::GeneralUserLevel function, unsigned int) const override {
        return refused.count((unsigned int)function) == 0;
    }
    std::set<unsigned int> refused;
};

class FaderBankPageTest : public linktest::SettingLinkTest {
protected:
    void SetUp() override {
        SettingLinkTest::SetUp();
        // A fatal failure in the base SetUp() returns from that function alone; without this check
        // console would be used half set up.
        if (HasFatalFailure()) return;
        // Gives the page's confirmation request a view to open, whose received options the menu
        // test then reads.
        confirm = &console->addView("View_ConfirmCustomFaderBank", "LayerConfirmation", false);
        previousRights = ORVANE::setGeneralRights(&rights);
    }
    // Puts the previous rights back while this fixture still exists, since the installed pointer
    // leads to its member. The confirmation layer closes before the base takes root down.
    void TearDown() override {
        (void)ORVANE::setGeneralRights(previousRights);
        (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
        SettingLinkTest::TearDown();
    }
    // Opens the page on a tab, with the model written first so that the page finds the tab and the
    // picked fader when it opens. A picked of -1 leaves the stored fader alone. Returns null if
    // the page did not open, so callers assert on it.
    Fbk* openTab(unsigned int tab, int picked = -1,
                 const UIWidgets::ViewOptions& options = UIWidgets::ViewOptions()) {
        write(kFbkTestTab, KVariant((uint8_t)tab));
        if (picked >= 0) write(fbkPicked(tab).c_str(), KVariant((uint8_t)picked));
        Fbk* page = openPage<Fbk>("View_SettingFaderBank", options);
        settle();
        if (page != nullptr) page->resize(800, 434);
        return page;
    }
    // The point (20, 20) lies inside the smallest button used here, 78 x 53. Settling afterwards
    // lets the effects of the click arrive before the caller reads the model.
    void tap(QWidget* w) {
        click(w, QPoint(20, 20));
        settle();
    }
    // Returns null when the menu has no such index. A wrong text is a non-fatal failure, and the
    // item still comes back for the caller's own checks.
    ORVANE::OrvaneContextMenuItem* item(Fbk* page, unsigned int index, const char* text) {
        ORVANE::OrvaneContextMenuItem* i = page->getContextMenu().getItem(index);
        if (i != nullptr) EXPECT_EQ(i->text, QString(text));
        return i;
    }

    rig::HookHolder* confirm = nullptr;
    // Installed by pointer in SetUp(), so a change made here in mid-test counts at the next rights
    // query.
    FbkRights rights;

private:
    ORVANE::IGeneralRights* previousRights = nullptr;
};

TEST_F(FaderBankPageTest, ButtonsOfEveryTab) {
    const struct {
        unsigned int tab;
        bool custom;
        const char* png;
    } kTabs[] = {{1, true, "setting_fader_bank_custom1"},
                 {2, true, "setting_fader_bank_custom2"},
                 {0, false, "setting_fader_bank_mixer_main"},
                 {3, false, "setting_fader_bank_remote_main"}};
    // The grid's five rows: (category, id) at (column, row).
    const struct {
        // A sample of 16 of the 33 buttons, mostly ends of runs. Ids 7 and 8 of category 3 show
        // the wrap after eight columns: (7, 0) is followed by (0, 1).
        int category, id, column, row;
    } kChannels[] = {{3, 0, 0, 0},  {3, 7, 7, 0},  {3, 8, 0, 1}, {5, 0, 0, 2},  {6, 0, 1, 2},  {6, 2, 2, 2},
                     {9, 0, 0, 3},  {9, 5, 5, 3},  {13, 0, 6, 3}, {1, -1, 7, 3}, {14, 0, 0, 4}, {14, 1, 1, 4},
                     {15, 0, 2, 4}, {15, 1, 3, 4}, {11, 0, 4, 4}, {0, -1, 7, 4}};
    for (const auto& t : kTabs) {
        SCOPED_TRACE(t.png);
        Fbk* page = openTab(t.tab);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->currentTab(), t.tab);
        EXPECT_EQ(page->channelButtons().size(), 33);
        for (const auto& c : kChannels) {
            Widget_ChNamePlate* b = page->channelButton(OrvaneChInfo(c.category, c.id, false));
            ASSERT_NE(b, nullptr) << c.category << " " << c.id;
            // Buttons of 78 x 53 at steps of 82 and 57 leave gaps of 4. Category 9, id 5 at (5, 3)
            // thus starts at x 410, y 171.
            EXPECT_EQ(b->geometry(), QRect(82 * c.column, 57 * c.row, 78, 53)) << c.category << " " << c.id;
        }
        // Asked relative to the page, so the answer depends on the tab's choice and not on whether
        // the page's ancestors are shown.
        EXPECT_EQ(page->faderContent()->isVisibleTo(page), t.custom);
        EXPECT_EQ(page->masterContent()->isVisibleTo(page), !t.custom);
        // Eight strips and MAIN at index 8. They are checked on the mixer and remote tabs too,
        // where their content is hidden but must still exist.
        for (int i = 0; i <= 8; ++i) {
            Widget_ChNamePlate* f = page->faderButton(i);
            ASSERT_NE(f, nullptr) << i;
            EXPECT_EQ(f->geometry(), QRect(92 * i + 22, 4, 88, 100)) << i;
            EXPECT_EQ(f->tag(), 201u + (unsigned)i);
            auto* label = settingtest::SettingTest::labelOf(page->faderContent(), 300u + (unsigned)i);
            ASSERT_NE(label, nullptr) << i;
            EXPECT_EQ(label->title(), i == 8 ? QString("MAIN") : QString::number(i + 1));
        }
        ASSERT_NE(page->masterButton(), nullptr);
        EXPECT_EQ(page->masterButton()->size(), QSize(88, 100));
        // The same tag as fader 0, which sits in the other content widget, so a tag alone does not
        // tell the two apart.
        EXPECT_EQ(page->masterButton()->tag(), 201u);
        (void)rig::grabWidget(*page, rig::outputDir(), t.png);
        closePage();
    }
}

TEST_F(FaderBankPageTest, ChannelButtonsWriteThePickedStripsSource) {
    const unsigned int input4 = packed(3, 4), input2 = packed(3, 2);
    // Pins the packed form to a number; otherwise a changed encoding would alter both sides of the
    // later comparisons alike and go unnoticed.
    ASSERT_EQ(input4, 205723337u);
    Fbk* page = openTab(2, 3);
    ASSERT_NE(page, nullptr);
    Widget_ChNamePlate* ch5 = page->channelButton(OrvaneChInfo(3, 4, false));
    ASSERT_NE(ch5, nullptr);
    // The button's address already follows the picked fader before a tap: tab 2 with fader 3 gives
    // bank 1, strip 3.
    EXPECT_EQ(ch5->addressCache(0).evaluatedAddress, QString::fromStdString(fbkStrip(1, 3)));
    tap(ch5);
    EXPECT_EQ(read(fbkStrip(1, 3).c_str()).toUInt32(), input4);
    // The button is lit by now, and an ordinary toggle would clear the source here.
    tap(ch5);
    EXPECT_EQ(read(fbkStrip(1, 3).c_str()).toUInt32(), input4) << "a tap on the strip's own source keeps it";
    EXPECT_EQ(page->faderButton(3)->channel().toData(), input4);

    // Picking a fader is a tap on it; a second tap keeps it picked.
    for (int twice = 0; twice < 2; ++twice) tap(page->faderButton(5));
    EXPECT_EQ(read(fbkPicked(2).c_str()).toUInt32(), 5u);

    // A main fader on a custom tab: the master strip, with the category-1 identity offered.
    write(kFbkTestTab, KVariant((uint8_t)1));
    // Index 8 is MAIN, which sends the channel buttons to the tab's master strip in place of a
    // bank strip.
    write(fbkPicked(1).c_str(), KVariant((uint8_t)8));
    settle();
    Widget_ChNamePlate* undefinedButton = page->channelButton(OrvaneChInfo(1, -1, false));
    ASSERT_NE(undefinedButton, nullptr);
    EXPECT_FALSE(undefinedButton->isHidden());
    tap(page->channelButton(OrvaneChInfo(3, 2, false)));
    EXPECT_EQ(read(fbkMaster(1).c_str()).toUInt32(), input2);
    // Strip 0 of the same bank stays at 0, so the source went to the master strip alone.
    EXPECT_EQ(read(fbkStrip(0, 0).c_str()).toUInt32(), 0u);
    EXPECT_EQ(page->faderButton(8)->channel().toData(), input2);
    write(fbkPicked(1).c_str(), KVariant((uint8_t)0));
    settle();
    EXPECT_TRUE(undefinedButton->isHidden()) << "fader 0 is no master strip";

    // REMOTE MAIN: its one MAIN button and its master strip.
    write(kFbkTestTab, KVariant((uint8_t)3));
    settle();
    // No fader is picked for this tab. The page stays open across the switch, so ch5 is the same
    // button as before and its address must move from bank 1, strip 3 to master strip 3.
    EXPECT_FALSE(page->faderContent()->isVisibleTo(page));
    EXPECT_TRUE(page->masterButton()->isVisibleTo(page));
    tap(ch5);
    EXPECT_EQ(read(fbkMaster(3).c_str()).toUInt32(), input4);
    EXPECT_EQ(page->masterButton()->channel().toData(), input4);
}

TEST_F(FaderBankPageTest, SourcesWrittenElsewhereShow) {
    Fbk* page = openTab(1);
    ASSERT_NE(page, nullptr);
    const struct {
        std::string address;
        // The plate that must show the source, or -1 when the address is not on the open tab: bank
        // 1 belongs to tab 2, while tab 1 is open.
        int fader;
        unsigned int source;
    } kWrites[] = {{fbkStrip(0, 0), 0, packed(3, 9)}, {fbkStrip(0, 7), 7, packed(9, 1)},
                   {fbkMaster(1), 8, packed(13, 0)}, {fbkStrip(1, 2), -1, packed(3, 1)}};
    for (const auto& w : kWrites) {
        write(w.address.c_str(), KVariant(w.source));
        settle();
        if (w.fader >= 0) EXPECT_EQ(page->faderButton(w.fader)->channel().toData(), w.source) << w.address;
    }
    write(kFbkTestTab, KVariant((uint8_t)2));
    settle();
    EXPECT_EQ(page->faderButton(2)->channel().toData(), packed(3, 1)) << "the other bank's strip after the tab";
}

TEST_F(FaderBankPageTest, MenuOpensTheConfirmationUnderItsRight) {
    Fbk* page = openTab(0);
    ASSERT_NE(page, nullptr);
    const struct {
        unsigned int index;
        const char* text;
        // The value the confirmation view receives as _ConfirmMode, which is how it tells the two
        // commands apart.
        unsigned int mode;
    } kItems[] = {{0, "Clear All", 2}, {2, "Default", 3}};
    for (const auto& i : kItems) {
        ORVANE::OrvaneContextMenuItem* it = item(page, i.index, i.text);
        ASSERT_NE(it, nullptr);
        EXPECT_TRUE(it->enabled);
        // Emits the item's signal directly, which runs the page's handler without the menu having
        // to be shown.
        emit it->invoke();
        settle();
        ASSERT_NE(confirm->view(), nullptr) << i.text;
        EXPECT_EQ(confirm->view()->lastOptions.value("_ConfirmMode").toUInt(), i.mode);
        EXPECT_EQ(confirm->view()->lastOptions.value("_BankNo").toUInt(), 0u);
        (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
        // The first confirmation has to be gone before the next item is invoked, so that the
        // options read then come from its own request.
        settle();
    }
    // The refusal goes in before the user index is written. Changing the set notifies nobody; the
    // new user index is what makes the page ask for its rights again.
    rights.refused = {Fbk::kRightCustomFaderBank};
    write("/StaticSetup/UserAccount/CurrentUserIndex", KVariant((uint8_t)1));
    settle();
    for (const auto& i : kItems) EXPECT_FALSE(item(page, i.index, i.text)->enabled) << i.text;
}

TEST_F(FaderBankPageTest, BookmarkKeepsTheTab) {
    // The model says tab 1 and the bookmark options say tab 2, so the checks below show which of
    // them wins.
    Fbk* page = openTab(1, -1, UIWidgets::ViewOptions{{"_Reason", QStringLiteral("Bookmark")}, {"_SelectTab", 2u}});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->currentTab(), 2u);
    // The bookmarked tab is also written back, leaving the model and the page in agreement.
    EXPECT_EQ(read(kFbkTestTab).toUInt32(), 2u);
    UIWidgets::PAButton* tab = nullptr;
    for (UIWidgets::PAButton* b : page->findChildren<UIWidgets::PAButton*>())
        if (b->tag() == Fbk::TAG_TAB_CUSTOM2) tab = b;
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->title(), QString("CUSTOM2"));
    EXPECT_TRUE(tab->isOnState());
    QString title;
    QMap<QString, QVariant> options;
    EXPECT_EQ(page->getBookmarkTitle(title), 0);
    EXPECT_EQ(page->getBookmarkOptions(options), 0);
    EXPECT_EQ(title, QString("CUSTOM FADER BANK"));
    // The tab is saved under the key that the opening options used, so the result can be passed
    // back to reopen the page.
    EXPECT_EQ(options.value("_SelectTab").toUInt(), 2u);
}

}  // namespace
