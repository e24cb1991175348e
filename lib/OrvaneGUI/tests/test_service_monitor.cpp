// The cue/monitor/oscillator page: its panels and replaced labels, the
// oscillator's send grid and what the page does while open.
#include <gtest/gtest.h>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"
#include "service_pages_fixture.h"

namespace {

using namespace servicepages;

// Holds the page's current tab, 0 for cue and monitor and 1 for the oscillator. The page follows
// writes to it.
const char kMonitorTab[] = "/ConsoleStatus/GUI:0/View_ServiceMonitor:0/Tab:0/Page:0";
const char kMonitorServicesTab[] = "/ConsoleStatus/GUI:0/View_ToolBar:0/Tab:0/Services:0";
const char kMonitorScale[] = "/ConsoleSetup/Preference:0/Delay:0/Scale:0";
const char kMonitorOscMode[] = "/Setup/Oscillator:0/Mode:0";

// Packs a text into a variant with a length limit of 64, for parameters such as the oscillator
// mode that are stored as text.
KVariant monitorText(const char* text) {
    KVariant v;
    (void)v.setString(text, 64);
    return v;
}

class MonitorPageTest : public ServicePagesTest {
protected:
    // Opens the page through the "_TabPage" option and waits until the tab has changed, which
    // takes a run of the event loop. A value other than 0 ends on tab 1, so openOnTab(5) waits for
    // 1. A null page is handed back for the caller to assert.
    View_ServiceMonitor* openOnTab(unsigned int tab) {
        UIWidgets::ViewOptions options;
        options.insert(QStringLiteral("_TabPage"), tab);
        View_ServiceMonitor* page = openMonitor(options);
        if (page != nullptr) EXPECT_TRUE(rig::pumpUntil([&] { return page->currentTab() == (tab != 0 ? 1u : 0u); }, 3000));
        return page;
    }
    // Keys are looked up below their own panel, so the cue and oscillator keys need separate
    // helpers.
    PAButton* cueKey(unsigned int tag) const { return tagged<PAButton>(monitor()->cueMonitorBase(), tag); }
    PAButton* oscKey(unsigned int tag) const { return tagged<PAButton>(monitor()->oscillatorBase(), tag); }
};

TEST_F(MonitorPageTest, PanelsRowsAndReplacedLabels) {
    View_ServiceMonitor* page = openOnTab(0);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->cueMonitorBase(), nullptr);
    ASSERT_NE(page->oscillatorBase(), nullptr);
    // Opening the page also records it as services page 5 in the toolbar's parameter.
    EXPECT_EQ(read(kMonitorServicesTab).toUInt32(), 5u);

    // A null address or title means that the row leaves it unchecked. Key 116 for the pair is 146
    // wide and covers the place of key 113, so the pair key and the single keys cannot be shown
    // together. The pair is bound to its first mix, Mix:4 for "MIX 5/6", as the addresses count
    // from 0.
    const struct {
        bool oscillator;
        unsigned int tag;
        QRect rect;
        const char* address;
        const char* title;
    } kRows[] = {
        {false, 100, QRect(111, 48, 136, 42), "/Setup/Cue:0/Mode:0", "Mix CUE"},
        {false, 101, QRect(247, 48, 136, 42), "/Setup/Cue:0/Mode:0", "Last CUE"},
        {false, 105, QRect(28, 233, 146, 42), "/Setup/Monitor:0/Source:0/Stereo:0/On:0", "STEREO"},
        {false, 113, QRect(393, 273, 73, 42), "/Setup/Monitor:0/Source:0/Mix:5/On:0", "MIX 6"},
        {false, 116, QRect(320, 273, 146, 42), "/Setup/Monitor:0/Source:0/Mix:4/On:0", "MIX 5/6"},
        {false, 119, QRect(28, 313, 146, 42), "/Setup/Monitor:0/Source:0/Matrix:0/On:0", "MTRX 1/2"},
        {false, 120, QRect(500, 26, 130, 42), "/Setup/Monitor:0/Cue:0/Interruption:0", "CUE Interruption"},
        {false, 131, QRect(678, 25, 63, 42), "/Setup/Monitor:0/Out:0/On:0", "ON"},
        {false, 136, QRect(661, 321, 110, 42), nullptr, "Clear CUE"},
        {true, 201, QRect(703, 51, 63, 42), "/Volatile/Oscillator:0/On:0", "ON"},
        {true, 200, QRect(96, 73, 167, 42), "/Setup/Oscillator:0/Mode:0", nullptr},
    };
    for (const auto& r : kRows) {
        PAButton* b = r.oscillator ? oscKey(r.tag) : cueKey(r.tag);
        ASSERT_NE(b, nullptr) << r.tag;
        EXPECT_EQ(b->geometry(), r.rect) << r.tag;
        if (r.address != nullptr) EXPECT_EQ(b->parameterName(0), QString(r.address)) << r.tag;
        if (r.title != nullptr) EXPECT_EQ(b->title(), QString(r.title)) << r.tag;
    }
    // Labels 123 and 124 share one address: they show the same delay time in two units.
    const struct {
        unsigned int tag;
        QRect rect;
        const char* name;
        const char* address;
    } kLabels[] = {
        {123, QRect(496, 267, 95, 48), "monitor_label_delay_feet", "/Setup/Monitor:0/Delay:0/Time:0"},
        {124, QRect(496, 315, 95, 48), "monitor_label_delay_msec", "/Setup/Monitor:0/Delay:0/Time:0"},
        {125, QRect(322, 90, 70, 48), "pfl_trim_input", "/Setup/Cue:0/Input:0/Trim:0"},
        {126, QRect(322, 135, 70, 48), "pfl_trim_output", "/Setup/Cue:0/Output:0/Trim:0"},
    };
    // The replacement keeps the tag of the label it replaces. Counting the labels with that tag
    // shows that the old one was removed; were it still there, two would be found.
    for (const auto& l : kLabels) {
        int found = 0;
        for (UIWidgets::PALabel* w : page->cueMonitorBase()->findChildren<UIWidgets::PALabel*>())
            if (w->tag() == l.tag) ++found;
        EXPECT_EQ(found, 1) << "the factory label is gone: " << l.tag;
        Widget_FocusableLabel* f = tagged<Widget_FocusableLabel>(page->cueMonitorBase(), l.tag);
        ASSERT_NE(f, nullptr) << l.tag;
        EXPECT_EQ(f->geometry(), l.rect);
        EXPECT_EQ(f->objectName(), QString(l.name));
        EXPECT_EQ(f->parameterName(0), QString(l.address));
    }
    // The menus stand hidden below their keys.
    const struct {
        ORVANE::Widget_PopupMenu* menu;
        // These rectangles are given by their corner points, both inside the frame: 70 to 269 is
        // 200 columns, and 184 to 315 is 132 rows.
        QRect frame;
    } kMenus[] = {{page->cueInputPointMenu(), QRect(QPoint(70, 184), QPoint(269, 315))},
                  {page->cueOutputPointMenu(), QRect(QPoint(70, 229), QPoint(269, 360))},
                  {page->oscModeMenu(), QRect(QPoint(79, 164), QPoint(278, 335))}};
    for (const auto& m : kMenus) {
        ASSERT_NE(m.menu, nullptr);
        EXPECT_FALSE(m.menu->isVisible());
        EXPECT_EQ(m.menu->frameRect(), m.frame);
        EXPECT_EQ(m.menu->nozzleType(), ORVANE::Widget_PopupMenu::NOZZLE_TOP);
    }

    // The output key follows its parameter and a release turns it off.
    write("/Setup/Monitor:0/Out:0/On:0", KVariant(1u));
    // State 1 is the lit key. It is checked before the tap so that the later 0 is known to come
    // from the release.
    EXPECT_EQ(cueKey(131)->currentState(), 1);
    tapWidget(*cueKey(131));
    settle();
    EXPECT_EQ(read("/Setup/Monitor:0/Out:0/On:0").toUInt32(), 0u);

    EXPECT_EQ(shot(*page, "monitor_cue"), QSize(800, 434));
    // The tab is switched by writing the parameter, not by a tap, which shows that the page
    // follows the store.
    write(kMonitorTab, KVariant(1u));
    ASSERT_TRUE(rig::pumpUntil([&] { return page->currentTab() == 1u; }, 3000));
    EXPECT_TRUE(page->oscillatorBase()->isVisible());
    EXPECT_FALSE(page->cueMonitorBase()->isVisible());
    EXPECT_EQ(shot(*page, "monitor_oscillator"), QSize(800, 434));
}

TEST_F(MonitorPageTest, SendGridPlatesMasksAndClearAll) {
    View_ServiceMonitor* page = openOnTab(1);
    ASSERT_NE(page, nullptr);
    // Tags 217 to 250 inclusive make 34 plates, the range that the loop below walks.
    ASSERT_EQ(page->chNamePlates().size(), 34u);
    QWidget* content = page->chContent();
    ASSERT_NE(content, nullptr);
    // Slots taken in the grid, counted row by row with eight to a row. As a set it also reveals
    // overlaps: two plates in one slot would leave fewer than 34 entries.
    std::set<int> filled;
    for (unsigned int tag = 217; tag <= 250; ++tag) {
        Widget_ChNamePlate* plate = tagged<Widget_ChNamePlate>(content, tag);
        ASSERT_NE(plate, nullptr) << tag;
        const QPoint at = plate->pos();
        EXPECT_EQ(at.x() % 81, 0) << tag;
        EXPECT_EQ(at.y() % 56, 0) << tag;
        EXPECT_EQ(plate->size(), QSize(78, 53)) << tag;
        // A plate at x 162, y 56 is in row 1, column 2, and so in slot 1 * 8 + 2 = 10. The two
        // remainder checks above make these divisions exact.
        filled.insert(at.y() / 56 * 8 + at.x() / 81);
    }
    // Five rows of eight give 40 slots. These six stay free, which leaves the 34 for the plates.
    for (int empty : {22, 23, 36, 37, 38, 39}) EXPECT_EQ(filled.count(empty), 0u) << empty;
    EXPECT_EQ(filled.size(), 34u);

    // The corner values are separate bits, with 0 for a plate that has no rounded corner. Ids and
    // address indices both count from 0.
    const struct {
        unsigned int tag;
        int category, id;
        unsigned int corners;
        const char* address;
    } kPlates[] = {
        {217, C::CH_CAT_INPUT, 0, 1, "/Setup/Oscillator:0/SendAssign:0/InputChannel:0"},
        {224, C::CH_CAT_INPUT, 7, 2, "/Setup/Oscillator:0/SendAssign:0/InputChannel:7"},
        {233, C::CH_CAT_STIN, 0, 0, "/Setup/Oscillator:0/SendAssign:0/StInChannel:0"},
        {247, C::CH_CAT_MATRIX, 0, 4, "/Setup/Oscillator:0/SendAssign:0/Matrix:0"},
        {250, C::CH_CAT_FX_BUS, 1, 8, "/Setup/Oscillator:0/SendAssign:0/FxBus:1"},
    };
    for (const auto& p : kPlates) {
        Widget_ChNamePlate* plate = tagged<Widget_ChNamePlate>(content, p.tag);
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->channel(), OrvaneChInfo(p.category, p.id, false)) << p.tag;
        EXPECT_EQ(plate->roundedCorner(), p.corners) << p.tag;
        EXPECT_EQ(plate->parameterName(0), QString(p.address)) << p.tag;
    }
    // Plates are 78 by 53 on a pitch of 81 by 56, with no gap after the last one: 8 * 81 - 3 = 645
    // and 5 * 56 - 3 = 277.
    EXPECT_EQ(content->size(), QSize(645, 277));
    ASSERT_NE(page->chScrollArea(), nullptr);
    EXPECT_EQ(page->chScrollArea()->geometry(), QRect(29, 180, 645, 170));
    // The scroll grid equals the row pitch of 56, so that the area rests on whole rows. Its 170
    // rows show about three of the five at a time.
    EXPECT_EQ(page->chScrollArea()->gridSize(), 56u);
    EXPECT_EQ(page->chScrollBar()->height(), 170);

    // A short press switches the assignment.
    Widget_ChNamePlate* first = tagged<Widget_ChNamePlate>(content, 217);
    // Starts from a known 0, because the tap toggles the value and the expected 1 depends on what
    // was there before.
    write("/Setup/Oscillator:0/SendAssign:0/InputChannel:0", KVariant(0u));
    tapWidget(*first);
    settle();
    EXPECT_EQ(read("/Setup/Oscillator:0/SendAssign:0/InputChannel:0").toUInt32(), 1u);

    // Clear All switches every assignment off, with one warning.
    write("/Setup/Oscillator:0/SendAssign:0/FxBus:1", KVariant(1u));
    (void)warnings.take();
    // Two assignments are on by now, one from the tap and one written above. Warnings raised
    // earlier were taken out first, so the count below belongs to this call.
    page->menuClearAll();
    settle();
    for (const char* a : {"/Setup/Oscillator:0/SendAssign:0/InputChannel:0", "/Setup/Oscillator:0/SendAssign:0/FxBus:1"})
        EXPECT_EQ(read(a).toUInt32(), 0u) << a;
    int cleared = 0;
    // The recorded text begins with the warning's id, and rfind with position 0 tests just that
    // prefix. One warning is expected for the whole grid, not one per cleared channel.
    for (const std::string& w : warnings.take())
        if (w.rfind("WMID_MENU_GENERIC_CLEAR", 0) == 0) ++cleared;
    EXPECT_EQ(cleared, 1);
}

TEST_F(MonitorPageTest, OlderFamilyGridIsThreeRows) {
    // The product type is global and is changed just while the view is built. It is restored
    // before the first assertion, as a failing ASSERT leaves the test at once and would otherwise
    // pass the type on to later tests.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType((ORVANE::ProductType)2);
    UIWidgets::DefaultViewHolder<View_ServiceMonitor> holder(nullptr, "LayerService", "View_ServiceMonitor2", true);
    // Created without a parent, so the unique_ptr has to own the view and delete it when the test
    // ends.
    std::unique_ptr<UIWidgets::View> made(holder.createInstance(nullptr));
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
    auto* page = qobject_cast<View_ServiceMonitor*>(made.get());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->chNamePlates().size(), 23u);
    ASSERT_NE(page->chScrollArea(), nullptr);
    // Three rows without a gap after the last: 3 * 56 - 3 = 165.
    EXPECT_EQ(page->chScrollArea()->height(), 165);
    EXPECT_EQ(page->chScrollBar()->height(), 165);
    // With 23 plates the tags run from 217 to 239, so this is the last one.
    EXPECT_EQ(tagged<Widget_ChNamePlate>(page->chContent(), 239)->roundedCorner(), 8u);
}

TEST_F(MonitorPageTest, TabsCuePointsAndClearCue) {
    // Stores tab 0 first, so the 1 read after opening can only come from the option. The
    // out-of-range 5 must be stored as 1, not as 5.
    write(kMonitorTab, KVariant(0u));
    View_ServiceMonitor* page = openOnTab(5);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(read(kMonitorTab).toUInt32(), 1u);
    EXPECT_TRUE(page->oscillatorBase()->isVisible());
    QString title;
    EXPECT_EQ(page->getBookmarkTitle(title), 0);
    EXPECT_EQ(title, QString("OSCILLATOR"));
    QMap<QString, QVariant> bookmark;
    (void)page->getBookmarkOptions(bookmark);
    // The bookmark uses the same "_TabPage" key that opening reads, so a stored bookmark can be
    // given back as opening options.
    EXPECT_EQ(bookmark.value("_TabPage").toUInt(), 1u);
    (void)root->closeView(QStringLiteral("LayerService"), QString());
    settle();
    // Without "_TabPage" the stored tab stays.
    page = openMonitor();
    ASSERT_NE(page, nullptr);
    // Tab 1 is left in the store by the first opening. The page is opened here without options and
    // must take it from there.
    EXPECT_EQ(page->currentTab(), 1u);
    write(kMonitorTab, KVariant(0u));
    ASSERT_TRUE(rig::pumpUntil([&] { return page->currentTab() == 0u; }, 3000));

    // The same value means different things for the two points: 1 is "AFL" for the output but
    // "POST PAN" for the input, whose 0 is "PFL".
    write("/Setup/Cue:0/Output:0/Point:0", KVariant(1u));
    write("/Setup/Cue:0/Input:0/Point:0", KVariant(1u));
    EXPECT_EQ(cueKey(102)->title(), QString("AFL"));
    EXPECT_EQ(cueKey(103)->title(), QString("POST PAN"));
    write("/Setup/Cue:0/Input:0/Point:0", KVariant(0u));
    EXPECT_EQ(cueKey(103)->title(), QString("PFL"));
    // The signal is emitted directly, in place of a tap on the menu entry. The parameter was set
    // to 0 just before, so the 1 read below comes from the selection.
    emit page->cueInputPointMenu()->selected(1);
    settle();
    EXPECT_EQ(read("/Setup/Cue:0/Input:0/Point:0").toUInt32(), 1u);

    // Pressing the pull-down shows its menu.
    tapWidget(*cueKey(102));
    EXPECT_TRUE(page->cueOutputPointMenu()->isVisible());
    page->cueOutputPointMenu()->hide();

    // A non-zero category stands for an active cue. Clear CUE must bring it back to 0.
    write("/Volatile/Cue:0/ActiveCategory:0", KVariant(3));
    tapWidget(*cueKey(136));
    settle();
    EXPECT_EQ(read("/Volatile/Cue:0/ActiveCategory:0").toInt32(), 0);
}

TEST_F(MonitorPageTest, DelayUnitsKeyboardsAndRights) {
    View_ServiceMonitor* page = openOnTab(0);
    ASSERT_NE(page, nullptr);
    Widget_FocusableLabel* upper = tagged<Widget_FocusableLabel>(page->cueMonitorBase(), 123);
    Widget_FocusableLabel* lower = tagged<Widget_FocusableLabel>(page->cueMonitorBase(), 124);
    UIWidgets::PALabel* unit = tagged<UIWidgets::PALabel>(page->cueMonitorBase(), 127);
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(unit, nullptr);

    // Scale 2 hides the upper field together with its unit label. The lower field, which is opened
    // with "ms" below, is not affected.
    write(kMonitorScale, KVariant(2u));
    EXPECT_FALSE(upper->isVisible());
    EXPECT_FALSE(unit->isVisible());
    write(kMonitorScale, KVariant(1u));
    EXPECT_TRUE(upper->isVisible());
    EXPECT_TRUE(unit->isVisible());
    EXPECT_EQ(unit->title(), QString("feet"));
    // The stored scale is the index into delayScaleTable, so scale 1 has to use entry 1.
    EXPECT_EQ(upper->expression(0), View_ServiceMonitor::delayScaleTable[1].expression);
    // The store keeps the scale within 0 to 4: a stray 7 still leaves the
    // labels alone.
    write(kMonitorScale, KVariant(7u));
    // Checks the bound alone and leaves open which value within 0 to 4 the store keeps.
    EXPECT_LE(read(kMonitorScale).toUInt32(), 4u);

    // The keyboard gets the delay and the unit of the label.
    const struct {
        unsigned int scale;
        Widget_FocusableLabel* label;
        const char* unit;
    } kOpens[] = {{3, lower, "ms"}, {3, upper, "frame"}, {0, upper, "meter"}};
    for (const auto& o : kOpens) {
        write(kMonitorScale, KVariant(o.scale));
        page->openKeyboardDelayTime(o.label);
        settle();
        // A fatal check, because the next lines read the options that the keyboard view received.
        // The keyboard is closed again at the end of the pass, so the next one opens afresh.
        ASSERT_NE(delayKeyboard->view(), nullptr);
        EXPECT_EQ(delayKeyboard->view()->lastOptions.value("_Unit").toString(), QString(o.unit)) << o.scale;
        EXPECT_EQ(delayKeyboard->view()->lastOptions.value("_MMSAddress").toString(),
                  QString("/Setup/Monitor:0/Delay:0/Time:0"));
        (void)root->closeView(QStringLiteral("LayerIncoming"), QString());
        settle();
    }

    // Without the delay right both delay labels refuse; the trims still open.
    rights.refused = {View_ServiceMonitor::kDelayRight};
    (void)warnings.take();
    // The number of keyboards built so far. If it is unchanged after the two refused calls, the
    // keyboard was not created at all, rather than created and hidden.
    const int created = delayKeyboard->created;
    for (Widget_FocusableLabel* l : {upper, lower}) page->openKeyboardDelayTime(l);
    settle();
    EXPECT_EQ(delayKeyboard->created, created);
    EXPECT_TRUE(root->viewLayer(QStringLiteral("LayerIncoming")).viewName().isEmpty());
    int denied = 0;
    for (const std::string& w : warnings.take())
        if (w.rfind("WMID_PERMISSION_DENIED", 0) == 0) ++denied;
    // One warning for each of the two refused labels.
    EXPECT_EQ(denied, 2);
    // The refused right covers the delay alone, so the trim field must still open its own
    // keyboard, with the address of the output trim as label 126 is the output's.
    page->openKeyboardPLF(tagged<Widget_FocusableLabel>(page->cueMonitorBase(), 126));
    settle();
    ASSERT_NE(trimKeyboard->view(), nullptr);
    EXPECT_EQ(root->viewLayer(QStringLiteral("LayerIncoming")).viewName(), QString("View_KeyboardPFLTrim"));
    EXPECT_EQ(trimKeyboard->view()->lastOptions.value("_MMSAddress").toString(),
              QString("/Setup/Cue:0/Output:0/Trim:0"));
}

TEST_F(MonitorPageTest, LinkedMixesShareOneKey) {
    View_ServiceMonitor* page = openOnTab(0);
    ASSERT_NE(page, nullptr);
    // The link is a parameter of the pair's first mix. Its path is built from the channel's own
    // address, so the test need not spell out how that is formed.
    const std::string relation = OrvaneChInfo(C::CH_CAT_AUX, 0, false).toString(0) + "/Signal:0/Relation:0";
    write(relation.c_str(), KVariant(1u));
    // Linking hides the single keys 108 and 109 and shows the pair key 114 in their place. The
    // change arrives through the event loop, hence the wait.
    ASSERT_TRUE(rig::pumpUntil([&] { return cueKey(114)->isVisible(); }, 3000));
    EXPECT_FALSE(cueKey(108)->isVisible());
    EXPECT_FALSE(cueKey(109)->isVisible());
    EXPECT_TRUE(cueKey(110)->isVisible()) << "mixes 3 and 4 stay apart";
    // The same change backwards: the single keys must come back and the pair key must go.
    write(relation.c_str(), KVariant(0u));
    ASSERT_TRUE(rig::pumpUntil([&] { return cueKey(108)->isVisible(); }, 3000));
    EXPECT_TRUE(cueKey(109)->isVisible());
    EXPECT_FALSE(cueKey(114)->isVisible());
}

TEST_F(MonitorPageTest, OscillatorModesMenuAndBurstWidth) {
    View_ServiceMonitor* page = openOnTab(1);
    ASSERT_NE(page, nullptr);
    // "WHITE" is a text the page has no title for: it gives an empty title and shows neither group
    // of controls.
    const struct {
        const char* mode;
        const char* title;
        bool sine, burst;
    } kModes[] = {{"PINK", "PINK NOISE", false, false},
                  {"BURST", "BURST NOISE", false, true},
                  {"SINE 1CH", "SINE WAVE", true, false},
                  {"WHITE", "", false, false}};
    for (const auto& m : kModes) {
        write(kMonitorOscMode, monitorText(m.mode));
        EXPECT_EQ(oscKey(200)->title(), QString(m.title)) << m.mode;
        for (unsigned int tag = 205; tag <= 213; ++tag) {
            // Tags 205 to 207 belong to the sine wave and 208 to 213 to the burst noise. "PINK"
            // shows neither group.
            const bool shown = tag <= 207 ? m.sine : m.burst;
            EXPECT_EQ(tagged(page->oscillatorBase(), tag)->isVisible(), shown) << m.mode << " " << tag;
        }
    }
    // The loop above ended on "WHITE", so reading "PINK" proves that menu entry 1 wrote the mode.
    emit page->oscModeMenu()->selected(1);
    settle();
    EXPECT_EQ(QString(read(kMonitorOscMode).toString()), QString("PINK"));

    // The context menu: only on the oscillator tab, disabled without the right.
    EXPECT_TRUE(page->hasContextMenu());
    // The item pointer is kept and read again after the right is refused, so updateMenuStatus must
    // change this same item.
    ORVANE::OrvaneContextMenuItem* item = page->getContextMenu().getItem(2);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text, QString("Clear All"));
    EXPECT_TRUE(item->enabled);
    rights.refused = {View_ServiceMonitor::kOscillatorRight};
    // Refusing the right does not reach the menu by itself in this test; the status is worked out
    // again by this call, and 0 is its success.
    EXPECT_EQ(page->updateMenuStatus(), 0);
    EXPECT_FALSE(item->enabled);
    write(kMonitorTab, KVariant(0u));
    ASSERT_TRUE(rig::pumpUntil([&] { return page->currentTab() == 0u; }, 3000));
    EXPECT_FALSE(page->hasContextMenu());

    // The width is divided by 1000 and shown with one decimal even when that is zero: 1500 gives
    // "1.5", 20000 gives "20.0".
    const struct {
        unsigned int width;
        const char* text;
    } kWidths[] = {{1500, "1.5"}, {20000, "20.0"}, {0, "0.0"}};
    for (const auto& w : kWidths) EXPECT_EQ(View_ServiceMonitor::burstWidthText(w.width), QString(w.text)) << w.width;
}

}  // namespace
