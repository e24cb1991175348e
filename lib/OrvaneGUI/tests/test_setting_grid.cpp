// The patch grids on a page that only hosts them: geometry, corner marks,
// scrolling the lit plate into view, the channel macro and the touches.
#include <QSignalSpy>

#include "OrvaneCore/OrvanePortInfo.h"
#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Common/Widget_PatchPlate.h"
#include "OrvaneGUI/Common/Widget_PortPlate.h"
#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"
#include "recallsafe_fixture.h"

namespace {

using ORVANE::OrvanePortInfo;
using ORVANE::PatchValue;
using ORVANE::Widget_AbstractPlate;
using ORVANE::Widget_SettingPatchScrollAreaPatchPlate;
using ORVANE::Widget_SettingPatchScrollAreaPortPlate;
using ORVANE::_PlateGroupInfo;
using ORVANE::_PlateWidgetInfo;

// A macro address. Its first part gives way to the address passed to refresh(), so with
// InputChannel:3 it becomes kGridTestChannelSource.
const char kGridTestSource[] = "#SEL_SELECT/Patch:0/Source:0";
const char kGridTestChannel[] = "/Mixing/InputChannel:3";
const char kGridTestChannelSource[] = "/Mixing/InputChannel:3/Patch:0/Source:0";

// The packed patch value of a category and channel with the other fields at 0, as the model stores
// it and the plates compare it.
unsigned gridWord(unsigned category, unsigned channel) { return PatchValue(0, category, 0, 0, channel).toData(); }

// A grid of count input plates, after an optional gap group.
struct GridTestInfo {
    // The description points into this array, so the object has to outlive the grid's use of it,
    // and a copy would still point at the original's groups.
    _PlateGroupInfo groups[2];
    _PlateWidgetInfo info;
    // With a gap of 0 the first group stays in the list but takes no columns, so the plates begin
    // at column 0.
    GridTestInfo(unsigned count, unsigned gap = 0) {
        // A group of category 255 makes no plates; it moves the following ones on by its count.
        groups[0] = {0, 255, 0, 0, 0, gap, true};
        groups[1] = {0, ORVANE::PATCH_CAT_INPUT, 0, 0, 0, count, true};
        // The 176 is the greatest visible height and 100 the tag of the first plate; the 2 is the
        // number of groups.
        info = {1, kGridTestSource, 176, 100, ORVANE::PATCH_CAT_NONE, groups, 2, {}};
    }
};

// Hosts one grid at a time and acts as its delegate, counting the calls that come in. A test can
// set refuse to stop a touch from writing.
class GridHostPage : public ORVANE::View_AbstractSetting {
    Q_OBJECT
public:
    GridHostPage(UIWidgets::ViewInfo& info, QWidget* parent) : View_AbstractSetting(info, parent) {
        setObjectName(info.viewName());
    }
    // A grid at the patch pages' place, linked to this page.
    template <class G>
    G* build(const ORVANE::_PlateWidgetInfo& info) {
        // The page can outlive several grids. Deleting the old one makes earlier pointers to it
        // and its plates invalid, so tests fetch them anew after a build.
        delete grid;
        G* made = new G(this, &info);
        grid = made;
        made->move(74, 192);
        (void)made->setDelegate(this);
        // A child widget added to a page that is already visible stays hidden until it is shown.
        made->show();
        return made;
    }

    ORVANE::Widget_SettingPatchScrollAreaCore* grid = nullptr;
    bool refuse = false;
    // Running totals that nothing here sets back, so tests count from the opening of the page.
    int confirms = 0, modelChanges = 0;

public slots:
    // Counts the change and leaves isConsumed as it came, so the plate's own handling goes on.
    void delegateModelValueChanged(UIWidgets::PAWidget*, unsigned int, const ModelFramework::IModelData&,
                                   bool& isConsumed) {
        ++modelChanges;
        (void)isConsumed;
    }
    // Called before a touched plate writes. The flag is cleared only on refusal, and refused
    // touches are counted too.
    void confirmStateChangeEvent(UIWidgets::PAButton*, bool& flag) {
        ++confirms;
        if (refuse) flag = false;
    }
};

class PatchGridAreaTest : public recallsafetest::RecallSafeTest {
protected:
    void SetUp() override {
        RecallSafeTest::SetUp();
        if (HasFatalFailure()) return;
        hostHolder.reset(
            new settingtest::SettingHolder<GridHostPage>(nullptr, "LayerService", "View_TestGridHost", true));
        ASSERT_EQ(root->addViewHolder(*hostHolder), 0);
    }
    // The base teardown goes first because root was given a reference to the holder; freeing the
    // holder earlier would leave root with a dead one.
    void TearDown() override {
        RecallSafeTest::TearDown();
        hostHolder.reset();
    }
    GridHostPage* openHost() { return open<GridHostPage>("View_TestGridHost"); }
    // Opens the host page, keeps it in page for the test, and builds the grid there. Returns null
    // if the page did not open. The info has to stay alive while the grid is used.
    Widget_SettingPatchScrollAreaPatchPlate* grid(const _PlateWidgetInfo& info) {
        page = openHost();
        if (page == nullptr) return nullptr;
        return page->build<Widget_SettingPatchScrollAreaPatchPlate>(info);
    }
    GridHostPage* page = nullptr;
    std::unique_ptr<UIWidgets::ViewHolder> hostHolder;
};

TEST_F(PatchGridAreaTest, ContentAndVisibleHeightsAndScrollWaitsFollowThePlateCount) {
    struct Case {
        unsigned plates;
        int content, visible;
        unsigned wait;
    };
    // Eight plates fill a row of 56. Twenty need 3 rows, 168, which fits in 176. Forty need 5
    // rows, 280, so the view stops at 176 and the plates get a wait of 300, as there is something
    // to scroll.
    for (const Case& c : {Case{20, 168, 168, 0}, Case{40, 280, 176, 300}, Case{8, 56, 56, 0}}) {
        GridTestInfo t(c.plates);
        Widget_SettingPatchScrollAreaPatchPlate* g = grid(t.info);
        ASSERT_NE(g, nullptr);
        ASSERT_NE(g->scrollArea(), nullptr);
        ASSERT_NE(g->scrollBar(), nullptr);
        ASSERT_NE(g->contentWidget(), nullptr);
        EXPECT_EQ(g->size(), QSize(672, 176)) << c.plates;
        // The width is eight columns without the last gap: 7 x 81 + 78 = 645. The bar follows
        // after 4 more, at 649, and its 23 end at the grid's 672.
        EXPECT_EQ(g->contentWidget()->size(), QSize(645, c.content)) << c.plates;
        EXPECT_EQ(g->scrollArea()->geometry(), QRect(0, 0, 645, c.visible)) << c.plates;
        EXPECT_EQ(g->scrollBar()->geometry(), QRect(649, 0, 23, c.visible)) << c.plates;
        EXPECT_EQ(g->scrollArea()->gridSize(), 56u);
        ASSERT_EQ(g->plates().size(), (int)c.plates);
        for (int n = 0; n < g->plates().size(); ++n) {
            Widget_AbstractPlate* p = g->plates().at(n);
            // Plates run along the rows: plate 9 is column 1 of row 1, at (81, 56).
            ASSERT_EQ(p->geometry(), QRect(81 * (n % 8), 56 * (n / 8), 78, 53)) << c.plates << " plate " << n;
            ASSERT_EQ(p->scrollWaitTime(), c.wait) << c.plates << " plate " << n;
            ASSERT_EQ(p->tag(), 100u + (unsigned)n);
            ASSERT_EQ(p->objectName(), QStringLiteral("CHINFO_BUTTON"));
        }
    }
}

TEST_F(PatchGridAreaTest, CornerMarksFollowRowsAndGaps) {
    struct Case {
        unsigned gap, plates;
        // Only the plates listed are checked; those between them are not.
        std::vector<std::pair<int, unsigned>> marks;  // plate index, mark
    };
    const std::vector<Case> cases = {
        // A gap of three first: the row has no first plate; its last plate
        // ends a full row with 8 in place of 2.
        {3, 5, {{0, 0u}, {4, 8u}}},
        {3, 4, {{0, 0u}, {3, 0u}}},
        // One full row: its first plate ends with 4, its eighth with 8.
        {0, 8, {{0, 4u}, {7, 8u}}},
        // Several rows: 1 and 2 stay on row 0; the last row's first gets 4.
        {0, 20, {{0, 1u}, {7, 2u}, {8, 0u}, {16, 4u}, {19, 0u}}},
        {0, 16, {{0, 1u}, {7, 2u}, {8, 4u}, {15, 8u}}},
    };
    for (const Case& c : cases) {
        GridTestInfo t(c.plates, c.gap);
        Widget_SettingPatchScrollAreaPatchPlate* g = grid(t.info);
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->plates().size(), (int)c.plates);
        for (const auto& m : c.marks)
            EXPECT_EQ(g->plates().at(m.first)->roundedCorner(), m.second) << c.gap << "/" << c.plates << " plate "
                                                                         << m.first;
        if (c.gap == 3) {
            // Three empty columns of 81 each put the first plate at x 243.
            EXPECT_EQ(g->plates().at(0)->pos(), QPoint(243, 0)) << "column 3";
            EXPECT_EQ(g->plates().at(0)->tag(), 100u) << "a gap uses no tag";
        }
    }
}

TEST_F(PatchGridAreaTest, TheLitPlateIsScrolledIntoView) {
    // Eight rows give 448 of content in a view of 176, so offsets up to 272 are possible and the
    // ones expected below are not cut off.
    GridTestInfo t(64);
    Widget_SettingPatchScrollAreaPatchPlate* g = grid(t.info);
    ASSERT_NE(g, nullptr);
    UIWidgets::PAScrollArea* area = g->scrollArea();
    struct Case {
        int plate, before, after;
    };
    // y 224 lies beyond 0 + 3 x 53; y 112 is in view; y 0 under 56 goes to 0.
    for (const Case& c : {Case{32, 0, 171}, Case{16, 0, 0}, Case{0, 56, 0}, Case{8, 56, 56}}) {
        area->setOffsetValue(c.before);
        // Makes sure the starting offset was taken; a clipped one would make the result below
        // meaningless.
        ASSERT_EQ(area->offsetValue(), c.before);
        EXPECT_EQ(g->setSelectedWidgetOffset(g->plates().at(c.plate)), 0);
        EXPECT_EQ(area->offsetValue(), c.after) << "plate " << c.plate << " from " << c.before;
    }
    // No plate is a valid argument: it succeeds and keeps the offset the last case left.
    EXPECT_EQ(g->setSelectedWidgetOffset(nullptr), 0);
    EXPECT_EQ(area->offsetValue(), 56);

    // Refreshing for a channel whose source is far down brings it up.
    write(kGridTestChannelSource, KVariant(gridWord(ORVANE::PATCH_CAT_INPUT, 40)));
    area->setOffsetValue(0);
    EXPECT_EQ(g->refresh(kGridTestChannel), 0);
    // The plates start at channel 0, so channel 40 is plate 40, in row 5 at y 280.
    EXPECT_EQ(area->offsetValue(), 280 - 53);
}

TEST_F(PatchGridAreaTest, TheChannelMacroWaitsForTheFirstAddressAndLightsThatChannelsSource) {
    // A plate for no assignment comes first, so input n is plate n + 1 in this grid.
    const _PlateGroupInfo groups[] = {{0, ORVANE::PATCH_CAT_NONE, 0, 0, 0, 1, true},
                                      {0, ORVANE::PATCH_CAT_INPUT, 0, 0, 0, 8, true}};
    const _PlateWidgetInfo info = {1, kGridTestSource, 176, 100, ORVANE::PATCH_CAT_NONE, groups, 2, {}};
    Widget_SettingPatchScrollAreaPatchPlate* g = grid(info);
    ASSERT_NE(g, nullptr);
    QString address = QLatin1String(kGridTestSource);
    // The result is false both before and after the first refresh, so it is the address that shows
    // whether the macro was replaced.
    EXPECT_FALSE(g->evaluateParameterAddress(*g->plates().at(1), address));
    EXPECT_EQ(address, QLatin1String(kGridTestSource)) << "left to the ancestors";

    write(kGridTestChannelSource, KVariant(gridWord(ORVANE::PATCH_CAT_INPUT, 5)));
    EXPECT_EQ(g->refresh(kGridTestChannel), 0);
    EXPECT_FALSE(g->evaluateParameterAddress(*g->plates().at(1), address));
    EXPECT_EQ(address, QLatin1String(kGridTestChannelSource));
    // Refreshing also evaluates the plates' own addresses again; without that they would go on
    // without a channel to read from or write to.
    EXPECT_EQ(g->plates().at(1)->addressCache(0).evaluatedAddress, QLatin1String(kGridTestChannelSource));
    EXPECT_TRUE(g->plates().at(6)->isOnState()) << "input 5";
    EXPECT_FALSE(g->plates().at(0)->isOnState());

    // 0 lights the no-assignment plate, which stays out of the scrolling.
    write(kGridTestChannelSource, KVariant(0u));
    // There was no refresh after this write: the plates follow the model by themselves once their
    // address is known.
    EXPECT_TRUE(g->plates().at(0)->isOnState());
    EXPECT_FALSE(g->plates().at(6)->isOnState());
}

TEST_F(PatchGridAreaTest, ATouchWritesTheOnValueOrClearsAndTheConfirmationMayStopIt) {
    GridTestInfo t(8);
    Widget_SettingPatchScrollAreaPatchPlate* g = grid(t.info);
    ASSERT_NE(g, nullptr);
    // Gives the plates their channel. Before this the address is still a macro, and a touch has no
    // source to write to.
    ASSERT_EQ(g->refresh(kGridTestChannel), 0);
    write(kGridTestChannelSource, KVariant(gridWord(ORVANE::PATCH_CAT_INPUT, 1)));
    tap(g->plates().at(4));
    EXPECT_EQ(read(kGridTestChannelSource).toUInt32(), gridWord(ORVANE::PATCH_CAT_INPUT, 4));
    EXPECT_EQ(page->confirms, 1);
    EXPECT_GT(page->modelChanges, 0) << "the page hears of its plates' changes";
    tap(g->plates().at(4));
    // Clearing writes all bits set, not 0, so code that looks for an empty source has to know both
    // values.
    EXPECT_EQ(read(kGridTestChannelSource).toUInt32(), 0xFFFFFFFFu) << "the lit plate clears";

    page->refuse = true;
    tap(g->plates().at(2));
    EXPECT_EQ(read(kGridTestChannelSource).toUInt32(), 0xFFFFFFFFu) << "a cleared flag writes nothing";
    // Three touches, three questions: the refused one was asked about as well.
    EXPECT_EQ(page->confirms, 3);
}

TEST_F(PatchGridAreaTest, PortGridLightsThePortsFedByTheGivenValue) {
    // Eight and two ports make ten plates. The group of two between them makes none but takes two
    // columns, so plate 8 lands in column 2 of the second row.
    const _PlateGroupInfo groups[] = {{0, OrvanePortInfo::PORT_OMNI_OUT, 0, 0, 0, 8, true},
                                      {0, OrvanePortInfo::PORT_NONE, 0, 0, 0, 2, true},
                                      {0, OrvanePortInfo::PORT_DANTE_OUT, 0, 0, 0, 2, true}};
    // There is no common source address here, since a port plate goes by the address of its own
    // port.
    const _PlateWidgetInfo info = {0, nullptr, 176, 100, OrvanePortInfo::PORT_NONE, groups, 3, {}};
    page = openHost();
    ASSERT_NE(page, nullptr);
    Widget_SettingPatchScrollAreaPortPlate* g = page->build<Widget_SettingPatchScrollAreaPortPlate>(info);
    ASSERT_EQ(g->plates().size(), 10);
    EXPECT_EQ(g->plates().at(8)->pos(), QPoint(81 * 2, 56)) << "after a gap of two";
    EXPECT_EQ(g->plates().at(0)->objectName(), QStringLiteral("PORTINFO_BUTTON"));
    const unsigned mine = gridWord(ORVANE::PATCH_CAT_CH, 2);
    // One source may feed several ports, so more than one plate has to light at the same time.
    for (int i : {1, 6})
        write((OrvanePortInfo(OrvanePortInfo::PORT_OMNI_OUT, 0, i).toString(0) + "/Patch:0/Source:0").c_str(),
              KVariant(mine));
    // A port grid is refreshed with the patch value to look for, where the patch grid takes a
    // channel address.
    EXPECT_EQ(g->refresh(mine), 0);
    EXPECT_EQ(g->plateState(), mine);
    // The two Dante plates at 8 and 9 were given no source and must stay dark like the other unfed
    // ports.
    for (int n = 0; n < 10; ++n) EXPECT_EQ(g->plates().at(n)->isOnState(), n == 1 || n == 6) << n;
}

TEST_F(PatchGridAreaTest, FocusGoesToTheScrollAreaOnlyWhileThePageHasIt) {
    GridTestInfo t(20);
    Widget_SettingPatchScrollAreaPatchPlate* g = grid(t.info);
    ASSERT_NE(g, nullptr);
    // The page may not have the focus at this point, so the successful case is checked only when
    // it does.
    if (page->isCurrentFocusedView()) {
        EXPECT_EQ(g->setDefaultFocus(), 0);
        EXPECT_TRUE(g->scrollArea()->hasFocus() || QApplication::focusWidget() == g->scrollArea());
    }
    // Closing takes the focus from the page for certain, which makes the refusal below testable on
    // every run.
    closePage();
    EXPECT_FALSE(page->isCurrentFocusedView());
    // The exact code is compared, so a different failure would not pass as the refusal.
    EXPECT_EQ(g->setDefaultFocus(), (kerr_t)0x80000000);
}

}  // namespace

#include "test_setting_grid.moc"
