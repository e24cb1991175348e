// The CH LINK SET page inside the console GUI root: its grid, the command
// buttons following the selection, the regrouping commands over the stored
// group ids, and the SEL-key mode of both link pages.
#include <map>
#include <string>
#include <vector>

#include "OrvaneGUI/Setting/View_SettingChLink.h"
#include "OrvaneGUI/Setting/View_SettingChLinkSet.h"
#include "setting_link_fixture.h"

namespace {

using ORVANE::View_SettingChLinkSet;
using ORVANE::Widget_ChLinkSetButton;
using ORVANE::OrvaneChInfo;
// Short alias for the channel type, used below to reach its category constants.
typedef ORVANE::OrvaneChInfo C;

// The channel of grid place p: inputs, ST IN 1, FX RTN 1 and 2.
OrvaneChInfo linkSetTestChannel(int p) {
    // Places 0 to 15 are the inputs, so the place is also the channel id.
    if (p < 16) return OrvaneChInfo(C::CH_CAT_INPUT, p, false);
    if (p == 16) return OrvaneChInfo(C::CH_CAT_STIN, 0, false);
    // An FX return is a stereo pair named by its first channel, so ids go up in twos: place 17
    // gives id 0 and place 18 gives id 2. Places above 18 have no meaning here.
    return OrvaneChInfo(C::CH_CAT_FX_RTN, 2 * (p - 17), false);
}

// Cases speak of grid places 0 to 18 instead of category and id; linkSetTestChannel() turns one
// into the other for both writing and reading the stored groups.
class ChLinkSetPageTest : public linktest::SettingLinkTest {
protected:
    View_SettingChLinkSet* openSet() { return openPage<View_SettingChLinkSet>("View_SettingChLinkSet"); }
    // Finds a command button by object name among the page's direct children only. The result is
    // null when there is none, so a mistyped name shows up as a null button.
    static UIWidgets::PAButton* command(View_SettingChLinkSet* page, const char* name) {
        return page->findChild<UIWidgets::PAButton*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    }
    // Group 0 takes the place out of its group. Callers that write several places pass wait as
    // false and settle once after the last write.
    void linkPlace(int p, unsigned int group, bool wait = true) {
        const OrvaneChInfo c = linkSetTestChannel(p);
        link(c.getCategory(), c.getId(), group, wait);
    }
    // The stored group of every place that has one.
    std::map<int, unsigned int> storedGroups() {
        // Places with group 0 are left out, so comparing this map with an expected one also proves
        // that no other place gained a group.
        std::map<int, unsigned int> out;
        for (int p = 0; p < 19; ++p) {
            const OrvaneChInfo c = linkSetTestChannel(p);
            const unsigned int g = groupOf(c.getCategory(), c.getId());
            if (g != 0) out[p] = g;
        }
        return out;
    }
    // Which of "Link", "Unlink" and "Unselect All" are enabled.
    static std::vector<bool> commandsEnabled(View_SettingChLinkSet* page) {
        // The flags keep the order Link, Unlink, Unselect All. "Select All" is not among them, so
        // a case has to check that button by itself.
        std::vector<bool> out;
        for (const char* name : {"Link", "Unlink", "Unselect All"}) out.push_back(command(page, name)->isEnabled());
        return out;
    }
};

TEST_F(ChLinkSetPageTest, ButtonsSitInAGridOfEight) {
    View_SettingChLinkSet* page = openSet();
    ASSERT_NE(page, nullptr);
    QString title;
    EXPECT_EQ(page->getBookmarkTitle(title), 0);
    EXPECT_EQ(title, QString("CH LINK SET"));
    EXPECT_FALSE(page->hasContextMenu());
    ASSERT_EQ(page->buttons().size(), 19);
    for (int p = 0; p < 19; ++p) {
        const Widget_ChLinkSetButton* b = page->buttons()[p];
        // Eight columns, 82 apart, with rows 70 apart. Place 17, for example, is column 1 of row 2
        // and so stands at x 77 + 82 = 159 and y 149 + 140 = 289.
        EXPECT_EQ(b->geometry(), QRect(77 + 82 * (p % 8), 149 + 70 * (p / 8), 78, 49)) << p;
        EXPECT_EQ(b->channel(), linkSetTestChannel(p)) << p;
        // Ends of the rows: inputs in columns 0 and 7, ST IN 1 left, FX RTN 2 right.
        const char* end = (p < 16 && p % 8 == 0) || p == 16 ? "l" : (p < 16 && p % 8 == 7) || p == 18 ? "r" : "c";
        EXPECT_EQ(QString(b->paintState(0)->background), QString(":/Setting/ChLink/linkset_bt_%1_off").arg(end)) << p;
    }
    const struct {
        const char* name;
        QRect at;
    } kCommands[] = {{"Link", QRect(295, 366, 104, 42)},
                     {"Unlink", QRect(405, 366, 104, 42)},
                     {"Unselect All", QRect(595, 366, 145, 42)},
                     {"Select All", QRect(65, 366, 145, 42)}};
    for (const auto& c : kCommands) {
        UIWidgets::PAButton* b = command(page, c.name);
        ASSERT_NE(b, nullptr) << c.name;
        EXPECT_EQ(b->geometry(), c.at) << c.name;
        EXPECT_EQ(b->title(), QString(c.name));
    }
    (void)rig::grabWidget(*page, rig::outputDir(), "setting_chlinkset");
}

TEST_F(ChLinkSetPageTest, CommandButtonsFollowTheSelection) {
    // Places 3 and 4 are grouped before the page opens, so the last tap below can bring in a
    // linked pair while places 0 and 1 stay free.
    linkPlace(3, 1);
    linkPlace(4, 1);
    View_SettingChLinkSet* page = openSet();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(commandsEnabled(page), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(command(page, "Select All")->isEnabled());
    // One free channel can be unselected, but there is nothing to link it with and no group to
    // dissolve.
    click(page->buttons()[0]);
    EXPECT_EQ(commandsEnabled(page), (std::vector<bool>{false, false, true}));
    // A second channel is what makes Link possible; Unlink stays off because neither channel has a
    // group.
    click(page->buttons()[1]);
    EXPECT_EQ(commandsEnabled(page), (std::vector<bool>{true, false, true}));
    // Place 3 has a stored group, so this tap turns Unlink on and selects place 4 with it.
    click(page->buttons()[3]);
    EXPECT_TRUE(page->buttons()[4]->isSelected()) << "the whole group comes along";
    EXPECT_EQ(commandsEnabled(page), (std::vector<bool>{true, true, true}));
}

TEST_F(ChLinkSetPageTest, CommandsRegroupTheSelectedChannels) {
    // One row of the table: the groups stored before opening, the taps, the command buttons
    // pressed by name, and then the whole store and the selection count expected at the end.
    struct Case {
        const char* name;
        std::map<int, unsigned int> before;  // place -> group
        std::vector<int> clicks;             // places tapped, in order
        std::vector<const char*> commands;
        std::map<int, unsigned int> after;
        unsigned int selectedAfter;
        bool reopen;
    };
    // Nine places each hold one of the groups 1 to 9, which leaves no group number for places 10
    // and 11 when Link is pressed.
    const std::map<int, unsigned int> nine = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}};
    const Case kCases[] = {
        {"two free channels make group A", {}, {0, 1}, {"Link"}, {{0, 1}, {1, 1}}, 0, false},
        {"with nine groups in use only the selection clears", nine, {10, 11}, {"Link"}, nine, 0, false},
        {"a member of B brings B, and CH 5 joins it",
         {{2, 2}, {3, 2}},
         {2, 4},
         {"Link"},
         {{2, 2}, {3, 2}, {4, 2}},
         0,
         false},
        {"B and C selected: C moves into B",
         {{0, 2}, {1, 2}, {2, 3}, {3, 3}},
         {0, 2},
         {"Link"},
         {{0, 2}, {1, 2}, {2, 2}, {3, 2}},
         0,
         false},
        {"deselecting one of two dissolves the group", {{5, 1}, {6, 1}}, {5, 5}, {}, {}, 0, false},
        {"one of three brings three, Unlink frees all",
         {{16, 4}, {17, 4}, {18, 4}},
         {17},
         {"Unlink"},
         {},
         0,
         false},
        {"Select All with all selected deselects", {}, {}, {"Select All", "Select All"}, {}, 0, false},
        {"reopening shows no selection", {{0, 1}, {1, 1}}, {0, 9}, {}, {{0, 1}, {1, 1}}, 0, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each row starts from an empty store. storedGroups() returns a copy, so clearing places
        // inside the loop does not disturb the map being walked.
        for (const auto& g : storedGroups()) linkPlace(g.first, 0, false);
        for (const auto& g : c.before) linkPlace(g.first, g.second, false);
        // The writes above did not wait, so they have to arrive before the page opens and reads
        // them.
        settle();
        View_SettingChLinkSet* page = openSet();
        ASSERT_NE(page, nullptr);
        for (int p : c.clicks) click(page->buttons()[p]);
        settle();
        // The names are compared as pointers, which works because c refers to the table's own
        // element. The index ties the check to a row's position: a row inserted earlier in the
        // table needs these indexes moved too.
        if (c.name == kCases[1].name) EXPECT_EQ(page->countSelected(), 2u);
        // A single tap on place 17 selects places 16, 17 and 18, since all three are stored in
        // group 4.
        if (c.name == kCases[5].name) EXPECT_EQ(page->countSelected(), 3u);
        for (size_t k = 0; k < c.commands.size(); ++k) {
            click(command(page, c.commands[k]));
            settle();
            // The first press must select all 19 places; only then does the second press show that
            // the same button deselects.
            if (c.name == kCases[6].name && k == 0) EXPECT_EQ(page->countSelected(), 19u);
        }
        if (c.reopen) {
            // Two taps give three selected places: place 0 brings place 1 of its group, and place
            // 9 is free.
            EXPECT_EQ(page->countSelected(), 3u);
            closePage();
            page = openSet();
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(commandsEnabled(page), (std::vector<bool>{false, false, false}));
        }
        // Compared after every row, also those without a command: in the row that taps place 5
        // twice, the second tap alone must empty the store.
        EXPECT_EQ(storedGroups(), c.after);
        EXPECT_EQ(page->countSelected(), c.selectedAfter);
        closePage();
    }
}

// Both link pages are run as both applications. Firmware sets the mode to 1 on opening and back to
// 0 on closing, while the editor must write at neither moment.
TEST_F(ChLinkSetPageTest, SelKeyModeIsSwitchedOnTheConsoleOnly) {
    const struct {
        const char* page;
        ORVANE::ApplicationType application;
        unsigned int whileOpen;
        unsigned int afterClose;
    } kCases[] = {
        {"View_SettingChLink", ORVANE::APPLICATION_FIRMWARE, 1, 0},
        {"View_SettingChLink", ORVANE::APPLICATION_EDITOR, 0, 1},
        {"View_SettingChLinkSet", ORVANE::APPLICATION_FIRMWARE, 1, 0},
        {"View_SettingChLinkSet", ORVANE::APPLICATION_EDITOR, 0, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.page) + " " + std::to_string(c.application));
        ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(c.application);
        // Starting from 0 makes a write on opening visible. The 1 stored before closing does the
        // same for the close: firmware turns it to 0, and in the editor it stays 1.
        write(kSelKeyMode, KVariant((unsigned char)0));
        // The table holds pages of two classes, so the page is asked for by their common base
        // type.
        ASSERT_NE(openPage<ORVANE::View_AbstractSetting>(c.page), nullptr);
        EXPECT_EQ(read(kSelKeyMode).toUInt32(), c.whileOpen);
        // The editor leaves what the panel wrote alone.
        write(kSelKeyMode, KVariant((unsigned char)1));
        closePage();
        EXPECT_EQ(read(kSelKeyMode).toUInt32(), c.afterClose);
    }
}

}  // namespace
