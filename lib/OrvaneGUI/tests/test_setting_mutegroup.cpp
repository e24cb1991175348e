// The mute group assignment page inside the console GUI root, over the
// installed descriptors (product type 6): its layout and plates, the plates'
// addresses by group, stepping through the groups, Clear All and its right,
// and the pencil and group plate opening the group name entry.
#include <string>

#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/Common/Widget_MuteGroupButton.h"
#include "OrvaneGUI/Setting/View_SettingMuteGroupAssign.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "setting_link_fixture.h"

namespace {

using ORVANE::View_SettingMuteGroupAssign;
using ORVANE::Widget_ChNamePlate;
using UIWidgets::PAButton;
typedef View_SettingMuteGroupAssign Mga;

// Selects the group the page shows. The tests write it as an int32 and read it back as one to see
// what a step button stored. They use ids from 0 to 6.
const char kMgaTestGroup[] = "/ConsoleStatus/GUI:0/View_SettingMuteGroup:0/CurrentGroupID:0";

// A slot the widget lacks yields an empty string, so a missing address shows up as a failed
// comparison instead of an out-of-range read.
QString mgaResolved(const UIWidgets::PAWidget& w, unsigned int slot) {
    return slot < w.slotCount() ? w.addressCache(slot).evaluatedAddress : QString();
}

// Refuses just the function numbers in the refused set and ignores the second argument, so an
// empty set permits everything. Tests change the set while the page is open, and the next press
// already meets the new answer.
struct MgaRights : ORVANE::IGeneralRights {
    bool isPermitted(ORVANE::GeneralUserLevel function, unsigned int) const override {
        return refused.count((unsigned int)function) == 0;
    }
    std::set<unsigned int> refused;
};

class MuteGroupPageTest : public linktest::SettingLinkTest {
protected:
    void SetUp() override {
        SettingLinkTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the code below would go on with a console that may not have been built.
        if (HasFatalFailure()) return;
        // The page can only open a view that is registered, so the name entry is added before a
        // test taps the pencil or the group plate.
        nameEntry = &console->addView("View_KeyboardMuteGroupName", "LayerIncoming", true);
        // The rights object is a member of this fixture and dies with it, so TearDown has to put
        // the previous one back.
        previousRights = ORVANE::setGeneralRights(&rights);
    }
    void TearDown() override {
        (void)ORVANE::setGeneralRights(previousRights);
        (void)root->closeView(QStringLiteral("LayerIncoming"), QString());
        // Runs last because the closeView call above still needs root.
        SettingLinkTest::TearDown();
    }
    // Writes the group before opening, so the page comes up on it already. The result can be null,
    // which callers check first.
    Mga* openMuteGroup(unsigned int group) {
        write(kMgaTestGroup, KVariant((int32_t)group));
        Mga* page = openPage<Mga>("View_SettingMuteGroupAssign");
        settle();
        return page;
    }
    static PAButton* tagged(Mga* page, unsigned int tag) {
        for (PAButton* b : page->findChildren<PAButton*>())
            if (b->tag() == tag) return b;
        return nullptr;
    }
    // Finds a plate by its tag, which packs category and id into one number. Returns null when the
    // page has no such plate.
    static Widget_ChNamePlate* plateOf(Mga* page, int category, int id) {
        for (Widget_ChNamePlate* p : page->plates())
            if (p->tag() == packed(category, id)) return p;
        return nullptr;
    }
    // Settles after the click, so callers can assert at once on what the press wrote or opened.
    void tap(QWidget* w) {
        click(w, QPoint(20, 20));
        settle();
    }
    // Invokes the menu item's signal directly instead of clicking through a menu. The item is
    // expected to be enabled even when the right is refused, since the refusal comes as a warning
    // on invoking. A failed ASSERT leaves only this helper, and the calling test runs on.
    void clearAll(Mga* page) {
        ORVANE::OrvaneContextMenuItem* item = page->getContextMenu().getItem(2);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text, QString("Clear All"));
        EXPECT_TRUE(item->enabled);
        emit item->invoke();
        settle();
    }
    // The holder may have no view yet, and an existing view may be hidden, so both are tested.
    bool nameEntryShown() const { return nameEntry->view() != nullptr && nameEntry->view()->isVisible(); }

    rig::HookHolder* nameEntry = nullptr;
    MgaRights rights;

private:
    ORVANE::IGeneralRights* previousRights = nullptr;
};

TEST_F(MuteGroupPageTest, LayoutAndNineteenPlatesThatDoNotScroll) {
    Mga* page = openMuteGroup(2);
    ASSERT_NE(page, nullptr);
    // Fixes the page size before any geometry is compared.
    page->resize(800, 434);
    ASSERT_NE(page->groupPlate(), nullptr);
    EXPECT_EQ(page->groupPlate()->pos(), QPoint(43, 70));
    EXPECT_EQ(page->groupPlate()->groupId(), 2u);
    for (const auto& b : {std::make_pair("ChDec", QRect(13, 118, 60, 60)), std::make_pair("ChInc", QRect(101, 118, 60, 60)),
                          std::make_pair("MuteGroupMasterButton", QRect(300, 109, 210, 42))}) {
        QWidget* w = page->findChild<QWidget*>(QString::fromLatin1(b.first));
        ASSERT_NE(w, nullptr) << b.first;
        EXPECT_EQ(w->geometry(), b.second) << b.first;
    }
    ASSERT_NE(page->pencil(), nullptr);
    EXPECT_EQ(page->pencil()->geometry(), QRect(107, 49, 38, 42));
    EXPECT_EQ(qobject_cast<PAButton*>(page->masterButton())->title(), QString("Mute Group Control"));
    // The master button's address carries the group the page was opened with, here 2.
    EXPECT_EQ(mgaResolved(*page->masterButton(), 0), QString("/Setup/MuteMaster:2/On:0"));

    const struct {
        int category, id;
        unsigned int position;
    } kPlates[] = {{3, 0, 0}, {3, 7, 7}, {3, 15, 15}, {5, 0, 16}, {6, 0, 17}, {6, 2, 18}};
    // Sixteen plates of category 3 fill two rows of eight, and one of category 5 and two of
    // category 6 start the third.
    ASSERT_EQ(page->plates().size(), 19);
    for (const auto& p : kPlates) {
        Widget_ChNamePlate* plate = plateOf(page, p.category, p.id);
        ASSERT_NE(plate, nullptr) << p.category << " " << p.id;
        // Eight plates to a row, 81 apart across and 56 down, from a margin of 10. Position 18 is
        // column 2 of row 2, so it sits at (172, 122) and ends at 175, within the height of 184.
        EXPECT_EQ(plate->geometry(), QRect(81 * (int)(p.position % 8) + 10, 56 * (int)(p.position / 8) + 10, 78, 53))
            << p.position;
    }
    EXPECT_EQ(page->plateArea()->height(), 184);
    EXPECT_EQ(page->content()->height(), 184) << "no more than the area: nothing to scroll";
    (void)rig::grabWidget(*page, rig::outputDir(), "setting_mute_group");
}

TEST_F(MuteGroupPageTest, PlatesFollowTheGroupAndTheMuteSafeList) {
    Mga* page = openMuteGroup(2);
    ASSERT_NE(page, nullptr);
    Widget_ChNamePlate* ch4 = plateOf(page, 3, 3);
    ASSERT_NE(ch4, nullptr);
    // The same plate changes to another branch of the tree: groups like 2 have an Assign value per
    // channel, while id 6 stands for the mute safe list.
    const struct {
        unsigned int group;
        const char* address;
    } kGroups[] = {{2, "/Mixing/InputChannel:3/MuteGroup:2/Assign:0"}, {6, "/Setup/MuteSafe:0/InputChannel:3/On:0"}};
    // The page stays open across both rows, so this also covers a plate that has to move to a new
    // address.
    for (const auto& g : kGroups) {
        SCOPED_TRACE(g.group);
        write(kMgaTestGroup, KVariant((int32_t)g.group));
        settle();
        EXPECT_EQ(mgaResolved(*ch4, 0), QString(g.address));
        // Two taps switch the value on and then off again, which leaves it at 0 for the outside
        // write below.
        for (unsigned int expected : {1u, 0u}) {
            tap(ch4);
            EXPECT_EQ(read(g.address).toUInt32(), expected);
        }
        write(g.address, KVariant((uint8_t)1));
        settle();
        EXPECT_EQ(ch4->currentState(), 1) << "written elsewhere";
        write(g.address, KVariant((uint8_t)0));
        settle();
        // The mute safe list has neither an editable name nor a master button.
        EXPECT_EQ(page->pencil()->isEnabled(), g.group != 6);
        EXPECT_EQ(page->masterButton()->isVisible(), g.group != 6);
    }
}

TEST_F(MuteGroupPageTest, StepButtonsWrapAroundTheGroupIds) {
    Mga* page = openMuteGroup(0);
    ASSERT_NE(page, nullptr);
    // The seven ids form a ring, so stepping down from 0 gives 6 and stepping up from 6 gives 0.
    // The other two rows are plain steps.
    const struct {
        int from;
        const char* button;
        int to;
    } kSteps[] = {{0, "ChDec", 6}, {6, "ChInc", 0}, {2, "ChInc", 3}, {3, "ChDec", 2}};
    for (const auto& s : kSteps) {
        write(kMgaTestGroup, KVariant((int32_t)s.from));
        settle();
        tap(page->findChild<PAButton*>(QString::fromLatin1(s.button)));
        EXPECT_EQ(read(kMgaTestGroup).toInt32(), s.to) << s.button << " from " << s.from;
    }
}

TEST_F(MuteGroupPageTest, ClearAllAndItsRight) {
    Mga* page = openMuteGroup(0);
    ASSERT_NE(page, nullptr);
    // Takes the first and last input channel and a StInChannel, so a clear that stops early or
    // skips a category is noticed.
    const char* const kMembers[] = {"/Mixing/InputChannel:0/MuteGroup:0/Assign:0",
                                    "/Mixing/InputChannel:15/MuteGroup:0/Assign:0",
                                    "/Mixing/StInChannel:0/MuteGroup:0/Assign:0"};
    for (const char* a : kMembers) write(a, KVariant((uint8_t)1));
    settle();
    (void)warnings.take();
    // The warnings raised so far were just discarded, so the comparison below sees only those from
    // Clear All.
    clearAll(page);
    for (const char* a : kMembers) EXPECT_EQ(read(a).toUInt32(), 0u) << a;
    EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_MENU_GENERIC_CLEAR|Cleared"});

    // Function 12 is the right that Clear All needs, whereas the name entry test refuses 7.
    rights.refused = {12};
    // With group 6 selected a clear would act on the mute safe list, so a value is set there to
    // show that the refusal left it alone.
    write(kMgaTestGroup, KVariant((int32_t)6));
    write("/Setup/MuteSafe:0/InputChannel:3/On:0", KVariant((uint8_t)1));
    settle();
    clearAll(page);
    EXPECT_EQ(read("/Setup/MuteSafe:0/InputChannel:3/On:0").toUInt32(), 1u) << "nothing written";
    EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_PERMISSION_DENIED|Permission Denied!"});
}

TEST_F(MuteGroupPageTest, PencilAndGroupPlateOpenTheNameEntry) {
    Mga* page = openMuteGroup(1);
    ASSERT_NE(page, nullptr);
    QString title;
    EXPECT_EQ(page->getBookmarkTitle(title), 0);
    EXPECT_EQ(title, QString("MUTE GROUP"));
    for (bool plate : {false, true}) {
        SCOPED_TRACE(plate ? "group plate" : "pencil");
        // The cast gives both branches of the conditional the common type QWidget*.
        QWidget* target = plate ? static_cast<QWidget*>(page->groupPlate()) : page->pencil();
        // The refused press comes first, while the name entry is still closed, so an entry that
        // opened in spite of the refusal would be seen.
        rights.refused = {7};
        (void)warnings.take();
        tap(target);
        EXPECT_FALSE(nameEntryShown());
        EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_PERMISSION_DENIED|Permission Denied!"});
        rights.refused.clear();
        tap(target);
        EXPECT_TRUE(nameEntryShown());
        (void)root->closeView(QStringLiteral("LayerIncoming"), QString());
        // The entry must be gone before the second round, which again expects it not to be shown
        // after the refused press.
        settle();
    }
}

}  // namespace
