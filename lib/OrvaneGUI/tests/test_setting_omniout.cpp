// The older family's OMNI OUT patch page inside the console GUI root, over
// a "Processing" field that has the 16 OMNI OUT ports of that family: the
// grid and strip, the selected port, patching with its confirmation and
// right, un-patching and Clear All.
#include <set>

#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/OrvaneContextMenu.h"
#include "OrvaneGUI/Setting/SettingViews.h"
#include "OrvaneGUI/Setting/View_SettingOmniOut.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"
#include "setting_fixture.h"

namespace {

using ORVANE::OrvaneChInfo;
using ORVANE::View_SettingOmniOut;
using ORVANE::Widget_ChNamePlate;

// The page follows this index when it is written and writes it itself when a port plate is tapped,
// so the tests use it in both directions.
const char kOmniTestSelected[] = "/ConsoleStatus/GUI:0/View_SettingOmniOut:0/SelectedOmniOut:0";
const char kOmniTestConfirm[] = "/ConsoleSetup/Preference:0/Confirmation:0/Patch:0";
const char kOmniTestUser[] = "/StaticSetup/UserAccount:0/CurrentUserIndex:0";

// Ports count from 0 here while the page's labels count from 1: omniTestSource(5) addresses
// OutputPort:5, whose plate is titled OMNI 6.
std::string omniTestSource(unsigned port) {
    return "/Processing/BuiltIn:0/OutputPort:" + std::to_string(port) + "/Patch:0/Source:0";
}

// Permits every function except those listed in `refused` and ignores the second argument. The set
// notifies nobody, so a page that has already read a right must be prompted to read it again.
struct OmniTestRights : ORVANE::IGeneralRights {
    bool isPermitted(ORVANE::GeneralUserLevel function, unsigned int) const override {
        return refused.count((unsigned int)function) == 0;
    }
    std::set<unsigned int> refused;
};

class OmniOutTest : public settingtest::SettingTest {
protected:
    std::string descriptorDir(const std::string& field) const override {
        if (field == "Processing") return RV8_TEST_DATA_DIR "/data/omni_out";
        return SettingTest::descriptorDir(field);
    }
    void SetUp() override {
        SettingTest::SetUp();
        // A fatal assertion in the base SetUp() returns from that function alone, so this check
        // keeps the rest from using a console or root that was not built.
        if (HasFatalFailure()) return;
        // The call hands back the object installed before; TearDown() reinstalls it because
        // `rights` dies with the fixture.
        previousRights = ORVANE::setGeneralRights(&rights);
        confirm = &console->addView("View_ConfirmChangePatchSelect", "LayerConfirmation", true);
        // Known start for the tests: port 0 selected, confirmation preference off, no port
        // patched.
        write(kOmniTestSelected, KVariant(0u));
        write(kOmniTestConfirm, KVariant(0u));
        for (unsigned n = 0; n < 16; ++n) write(omniTestSource(n).c_str(), KVariant(0u));
        // The older family's page.
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType((ORVANE::ProductType)1);
        // Type and channel info are settled before the holder and the page are created, so both
        // are made for this family.
        ORVANE::OrvaneChInfo::test_ResetProductType();
        holder.reset(ORVANE::createSettingHolder(nullptr, "LayerService", "View_SettingOmniOut", true));
        ASSERT_NE(holder, nullptr);
        ASSERT_EQ(root->addViewHolder(*holder), 0);
        page = open<View_SettingOmniOut>("View_SettingOmniOut");
        ASSERT_NE(page, nullptr);
        (void)takeRequests();
        (void)warnings.take();
    }
    void TearDown() override {
        (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
        // The root was given a reference to the holder, so the holder is released only after the
        // base teardown. The earlier rights come back last, so a live rights object stays
        // installed while views close.
        SettingTest::TearDown();
        holder.reset();
        (void)ORVANE::setGeneralRights(previousRights);
    }
    // Skips the no-source plate so that its channel cannot pass for a match. Returns nullptr when
    // no plate carries the channel, which tap() reports as a failure.
    Widget_ChNamePlate* sourceOf(const OrvaneChInfo& channel) const {
        for (Widget_ChNamePlate* p : page->sourcePlates())
            if (p != page->nonePlate() && p->channel() == channel) return p;
        return nullptr;
    }
    void tap(UIWidgets::PAButton* b) {
        ASSERT_NE(b, nullptr);
        (void)b->press();
        (void)b->release();
        settle();
    }
    // The null test covers a dialog that was not opened yet, the visibility test one that was
    // closed again.
    bool confirmShown() const { return confirm->view() != nullptr && confirm->view()->isVisible(); }

    std::unique_ptr<UIWidgets::ViewHolder> holder;
    View_SettingOmniOut* page = nullptr;
    rig::HookHolder* confirm = nullptr;
    OmniTestRights rights;
    ORVANE::IGeneralRights* previousRights = nullptr;
};

TEST_F(OmniOutTest, GridAndStripAreWhereTheTableSays) {
    const QList<Widget_ChNamePlate*>& sources = page->sourcePlates();
    // Tags 133 to 162 make 162 - 133 + 1 = 30 plates. Eight columns by four rows would hold 32, so
    // two cells stay empty.
    ASSERT_EQ(sources.size(), 30);
    EXPECT_EQ(sources.first()->tag(), 133u);
    EXPECT_EQ(sources.last()->tag(), 162u);
    std::set<std::pair<int, int>> cells;
    for (Widget_ChNamePlate* p : sources) {
        EXPECT_EQ(p->size(), QSize(78, 53));
        // Plates of 78 by 53 sit on a pitch of 81 by 56, so integer division gives the cell: a
        // plate at (567, 168) is in row 3, column 7.
        cells.insert({p->y() / 56, p->x() / 81});
    }
    EXPECT_EQ(cells.count({2, 7}), 0u);
    EXPECT_EQ(cells.count({3, 6}), 0u);
    EXPECT_EQ(sources.last(), page->nonePlate());
    EXPECT_EQ(page->nonePlate()->pos(), QPoint(7 * 81, 3 * 56));
    // The area ends flush with the last plate: 7 * 81 + 78 = 645 wide, 3 * 56 + 53 = 221 high.
    EXPECT_EQ(page->sourceArea()->geometry(), QRect(74, 69, 645, 221));
    for (unsigned j = 0; j < 16; ++j) {
        Widget_ChNamePlate* port = page->portPlate(j);
        ASSERT_NE(port, nullptr);
        EXPECT_EQ(port->tag(), 100 + j);
        // Port 15 starts at x = 22 + 92 * 15 = 1402, far beyond the 775 pixel width expected of
        // portArea() below.
        EXPECT_EQ(port->geometry(), QRect(22 + 92 * (int)j, 1, 88, 100));
        UIWidgets::PALabel* label = labelOf(port->parentPAWidget(), 116 + j);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->title(), QStringLiteral("OMNI %1").arg(j + 1));
    }
    EXPECT_EQ(page->portArea()->geometry(), QRect(12, 304, 775, 120));
    (void)rig::grabWidget(*page, rig::outputDir(), "setting_omniout_page");
}

TEST_F(OmniOutTest, TheSelectedPortBindsEverySourcePlate) {
    write(kOmniTestSelected, KVariant(5u));
    // The page is already open when the selection changes, so this shows that the plates are
    // rebound, the no-source plate included.
    for (Widget_ChNamePlate* p : page->sourcePlates()) {
        ASSERT_NE(p->modelData(0), nullptr);
        EXPECT_EQ(std::string(p->modelData(0)->address()), omniTestSource(5));
    }
    // A source written elsewhere shows on its port plate.
    const OrvaneChInfo matrix2(OrvaneChInfo::CH_CAT_MATRIX, 1, false);
    write(omniTestSource(5).c_str(), KVariant(matrix2.toData()));
    EXPECT_EQ(page->portPlate(5)->channel(), matrix2);
    // The source plate lights because it is bound to port 5's address, the one just written.
    EXPECT_TRUE(sourceOf(matrix2)->isOnState());
    // A press on the port plate selects it; the lit one stays.
    tap(page->portPlate(2));
    EXPECT_EQ(read(kOmniTestSelected).toUInt32(), 2u);
    tap(page->portPlate(2));
    EXPECT_EQ(read(kOmniTestSelected).toUInt32(), 2u);
}

TEST_F(OmniOutTest, PatchingAsksOnlyOverAnotherBus) {
    write(kOmniTestSelected, KVariant(5u));
    const OrvaneChInfo aux1(OrvaneChInfo::CH_CAT_AUX, 0, false), aux3(OrvaneChInfo::CH_CAT_AUX, 2, false);
    const std::string port = omniTestSource(5);
    // `before` is the source already in the port, `refused` withholds the patch right, and `asks`
    // is the expected outcome.
    struct Case {
        const char* what;
        unsigned before, preference;
        bool refused, asks;
    };
    for (const Case& c : {Case{"free port", 0, 1, false, false}, Case{"asks", aux1.toData(), 1, false, true},
                          Case{"preference off", aux1.toData(), 0, false, false},
                          Case{"no right", aux1.toData(), 0, true, false}}) {
        SCOPED_TRACE(c.what);
        write(port.c_str(), KVariant(c.before));
        write(kOmniTestConfirm, KVariant(c.preference));
        // The set carries over from one case to the next, so it is emptied first.
        rights.refused.clear();
        if (c.refused) rights.refused.insert(14);
        tap(sourceOf(aux3));
        // Taking the warnings also empties the list, so a case sees only what its own tap raised.
        // The text before the first '|' is the message id.
        const std::vector<std::string> raised = warnings.take();
        if (c.refused) {
            ASSERT_EQ(raised.size(), 1u);
            EXPECT_EQ(raised[0].substr(0, raised[0].find('|')), "WMID_PERMISSION_DENIED");
            EXPECT_EQ(read(port.c_str()).toUInt32(), c.before);
            continue;
        }
        if (!c.asks) {
            EXPECT_FALSE(confirmShown());
            EXPECT_EQ(read(port.c_str()).toUInt32(), aux3.toData());
            continue;
        }
        ASSERT_TRUE(confirmShown());
        const UIWidgets::ViewOptions& o = confirm->view()->lastOptions;
        EXPECT_EQ(o.value("_ConfirmMode").toString(), QStringLiteral("ChangeOutputPatch"));
        EXPECT_EQ(o.value("_MMSAddress").toString().toStdString(), port);
        EXPECT_EQ(o.value("_SetValue").toUInt(), aux3.toData());
        EXPECT_EQ(o.value("_Message").toString().toStdString(), aux1.toString(5) + " -> " + aux3.toString(5));
        EXPECT_EQ(read(port.c_str()).toUInt32(), aux1.toData()) << "the dialog writes";
        (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
        // Lets the closing finish, so that the next case starts with no dialog showing.
        settle();
    }

    // Un-patching the lit bus writes no source, not every bit set.
    rights.refused.clear();
    // The preference is still 0 from the last case, so the tap writes without asking.
    write(port.c_str(), KVariant(aux3.toData()));
    tap(sourceOf(aux3));
    EXPECT_EQ(read(port.c_str()).toUInt32(), 0u);
}

TEST_F(OmniOutTest, ClearAllListsEveryPortAndFollowsTheRight) {
    ORVANE::OrvaneContextMenuItem* clear = page->getContextMenu().getItem(2);
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->text, QStringLiteral("Clear All"));
    EXPECT_TRUE(clear->enabled);
    rights.refused.insert(14);
    // Changing `refused` tells the page nothing; the change of user is what makes it read the
    // right again and update the item.
    write(kOmniTestUser, KVariant(1u));
    EXPECT_FALSE(clear->enabled);
    rights.refused.clear();
    write(kOmniTestUser, KVariant(0u));
    EXPECT_TRUE(clear->enabled);

    emit clear->invoke();
    settle();
    // The preference is 0 and all ports are already free, yet Clear All still asks and lists all
    // sixteen.
    ASSERT_TRUE(confirmShown());
    const UIWidgets::ViewOptions& o = confirm->view()->lastOptions;
    EXPECT_EQ(o.value("_ConfirmMode").toString(), QStringLiteral("ChangeAddrList"));
    const QList<QVariant> list = o.value("_MMSAddress").toList();
    ASSERT_EQ(list.size(), 16);
    EXPECT_EQ(list.first().toString().toStdString(), omniTestSource(0));
    EXPECT_EQ(list.last().toString().toStdString(), omniTestSource(15));
    EXPECT_EQ(o.value("_SetValue").toUInt(), 0u);
    EXPECT_FALSE(o.value("_Title").toString().isEmpty());
    EXPECT_FALSE(o.value("_Message").toString().isEmpty());
}

}  // namespace
