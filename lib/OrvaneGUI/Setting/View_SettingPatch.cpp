/*
 * Builds a page with an INPUT and an OUTPUT tab, each with a grid of source plates above a strip
 * of target plates. A tab's selected target is stored as a cell number; updateReplaceAddr turns it
 * into an address prefix, and evaluateParameterAddress puts that prefix into the macro address of
 * the grid plates and the NONE button. Selecting a target thus points the same grid at another
 * source parameter, so the prefix must be renewed before the view is refreshed. Presses on sources
 * pass confirmStateChangeEvent, and the menu commands go through the confirmation view.
 */
#include "OrvaneGUI/Setting/View_SettingPatch.h"

#include <new>

#include <QEvent>
#include <QTimerEvent>

#include "OrvaneCore/OrvanePortInfo.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Common/Widget_PatchPlate.h"
#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "OrvaneGUI/OrvaneContextMenu.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Setting/SettingPatch_p.h"
#include "OrvaneGUI/Setting/Widget_SettingPatchScrollArea.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

using namespace settingpatch;

namespace {

typedef OrvaneWidgetFactory PatchPageF;
using UIWidgets::PaintStateInfo;

const char kPatchPageTab[] = "/ConsoleStatus/GUI:0/View_SettingPatch:0/Tab:0/Page:0";
const char kPatchPageInputSelect[] = "/ConsoleStatus/GUI:0/View_SettingPatch:0/Input:0/SelectedChannel:0";
const char kPatchPageOutputSelect[] = "/ConsoleStatus/GUI:0/View_SettingPatch:0/Output:0/SelectedPort:0";
// Source address shared by the input grid and the NONE button. With the third input channel
// selected, the macro becomes /Mixing/InputChannel:2 and the result is
// /Mixing/InputChannel:2/Patch:0/Source:0.
const char kPatchPageInputSource[] = "#SEL_INPUTPORT/Patch:0/Source:0";
const char kPatchPageOutputSource[] = "#SEL_OUTPUTPORT/Patch:0/Source:0";
const char kPatchPageInputMacro[] = "#SEL_INPUTPORT";
const char kPatchPageOutputMacro[] = "#SEL_OUTPUTPORT";
const unsigned int kPatchPageRight = 14;
// Marks empty cells in the source tables. In the output tables the gaps pad the plates to blocks
// of 16: the buses are 6 + 2 + 2 + 2 + 2 + 1 = 15 cells plus a gap of 1.
const unsigned int kPatchPageGap = 255;
const int kPatchPageTargetPitch = 92;
// Eight target plates at the pitch above, 8 * 92 = 736. The strip snaps to it and
// scrollToSelectedTarget rounds with it, so the two constants must change together.
const int kPatchPageTargetPage = 736;
const unsigned int kPatchPageTargetSnap = 200;
const unsigned int kPatchPageTargetWait = 300;

// Source groups: format, category, slot, sub, first channel, count, enabled.
// The output grid: the buses and insert outs, then the input sources.
#define PATCH_PAGE_OUTPUT_HEAD                                                                            \
    {0, PATCH_CAT_MIX, 0, 0, 0, 6, true}, {0, PATCH_CAT_STEREO, 0, 0, 0, 2, true},                       \
        {0, PATCH_CAT_MATRIX, 0, 0, 0, 2, true}, {0, PATCH_CAT_MONITOR, 0, 0, 0, 2, true},               \
        {0, PATCH_CAT_CUE, 0, 0, 0, 2, true}, {0, PATCH_CAT_OSC, 0, 0, 0, 1, true},                      \
        {0, kPatchPageGap, 0, 0, 0, 1, true}, {0, PATCH_CAT_INS_CH, 0, 0, 0, 16, true},                  \
        {0, PATCH_CAT_INS_MIX, 0, 0, 0, 6, true}, {0, PATCH_CAT_INS_STEREO, 0, 0, 0, 2, true},           \
        {0, PATCH_CAT_INS_MATRIX, 0, 0, 0, 2, true}, {0, kPatchPageGap, 0, 0, 0, 6, true}
// This table and the RV8S one must keep the same number of rows, 22 each with the shared head,
// because buildTab takes the count from this one for both products.
const _PlateGroupInfo kPatchOutputSourcesRV8[] = {
    PATCH_PAGE_OUTPUT_HEAD,
    {0, PATCH_CAT_INPUT, 0, 0, 0, 16, true},    {0, PATCH_CAT_DANTE, 0, 0, 0, 16, true},
    {0, PATCH_CAT_USB, 0, 0, 0, 16, true},      {0, PATCH_CAT_USB, 0, 0, 16, 2, true},
    {0, kPatchPageGap, 0, 0, 0, 6, true},       {0, PATCH_CAT_PLAYBACK, 0, 0, 0, 2, true},
    {0, PATCH_CAT_EFFECT, 0, 0, 0, 2, true},    {0, PATCH_CAT_EFFECT, 0, 0, 16, 2, true},
    {0, kPatchPageGap, 0, 0, 0, 1, true},       {0, PATCH_CAT_NONE, 0, 0, 0, 1, true},
};
// Here the DANTE group is disabled and stands last, behind the cell for no source, so the enabled
// groups close up without a hole.
const _PlateGroupInfo kPatchOutputSourcesRV8S[] = {
    PATCH_PAGE_OUTPUT_HEAD,
    {0, PATCH_CAT_INPUT, 0, 0, 0, 16, true},    {0, PATCH_CAT_USB, 0, 0, 0, 16, true},
    {0, PATCH_CAT_USB, 0, 0, 16, 2, true},      {0, kPatchPageGap, 0, 0, 0, 6, true},
    {0, PATCH_CAT_PLAYBACK, 0, 0, 0, 2, true},  {0, PATCH_CAT_EFFECT, 0, 0, 0, 2, true},
    {0, PATCH_CAT_EFFECT, 0, 0, 16, 2, true},   {0, kPatchPageGap, 0, 0, 0, 1, true},
    {0, PATCH_CAT_NONE, 0, 0, 0, 1, true},      {0, PATCH_CAT_DANTE, 0, 0, 0, 16, false},
};
#undef PATCH_PAGE_OUTPUT_HEAD

// Counts the rows at compile time. Taking the array by reference means that a plain pointer, which
// has lost its length, does not compile.
template <unsigned N>
constexpr unsigned patchPageRows(const _PlateGroupInfo (&)[N]) {
    return N;
}

// Rows are category, first number, count, enabled and address format. The groups lie end to end in
// the strip, so a cell number is the sum of the counts before it: 16 + 2 + 4 + 2 = 24 cells, with
// stereo input 0 at cell 16. The last group has no format and only takes up space.
const View_SettingPatch::TargetGroup kPatchInputTargets[] = {
    {OrvaneChInfo::CH_CAT_INPUT, 0, 16, true, "/Mixing/InputChannel:%0"},
    {OrvaneChInfo::CH_CAT_STIN, 0, 2, true, "/Mixing/StInChannel:%0"},
    {OrvaneChInfo::CH_CAT_FX_RTN, 0, 4, true, "/Mixing/FxRtnChannel:%0"},
    {OrvaneChInfo::CH_CAT_NONE, 0, 2, false, nullptr},
};
// The stored selection is a cell number, so the order of the groups gives it its meaning. Cell 8
// is the first DANTE port here but the first USB port in the RV8S table. Both tables add up to 48
// cells.
const View_SettingPatch::TargetGroup kPatchOutputTargetsRV8[] = {
    {OrvanePortInfo::PORT_OMNI_OUT, 0, 8, true, "/Processing/Omni:0/OutputPort:%0"},
    {OrvanePortInfo::PORT_DANTE_OUT, 0, 16, true, "/Processing/Dante:0/OutputPort:%0"},
    {OrvanePortInfo::PORT_USB_HOST_OUT, 0, 16, true, "/Processing/USBToHost:0/OutputPort:%0"},
    {OrvanePortInfo::PORT_USB_HOST_OUT, 16, 2, true, "/Processing/USBToHost:0/OutputPort:%0"},
    {OrvanePortInfo::PORT_NONE, 0, 6, false, nullptr},
};
// The USB ports are split into 16 and 2, as in the table above, so the second group starts at port
// 16 and cell 24.
const View_SettingPatch::TargetGroup kPatchOutputTargetsRV8S[] = {
    {OrvanePortInfo::PORT_OMNI_OUT, 0, 8, true, "/Processing/Omni:0/OutputPort:%0"},
    {OrvanePortInfo::PORT_USB_HOST_OUT, 0, 16, true, "/Processing/USBToHost:0/OutputPort:%0"},
    {OrvanePortInfo::PORT_USB_HOST_OUT, 16, 2, true, "/Processing/USBToHost:0/OutputPort:%0"},
    {OrvanePortInfo::PORT_NONE, 0, 6, false, nullptr},
    {OrvanePortInfo::PORT_DANTE_OUT, 0, 16, false, "/Processing/Dante:0/OutputPort:%0"},
};

template <unsigned N>
constexpr unsigned patchPageRows(const View_SettingPatch::TargetGroup (&)[N]) {
    return N;
}

// Empty cells of the strips: no channel (input), no port (output).
const unsigned int kPatchPageSkip[2] = {OrvaneChInfo::CH_CAT_NONE, OrvanePortInfo::PORT_NONE};

// The source grids fill the tab page's left part under the tab row.
const int kPatchPageGridX = 74;
const int kPatchPageGridY = 11;
// The grid ends at 11 + 181 = 192, where the 2 pixel line above the target strip begins; the strip
// itself starts at 194 on a page 324 high.
const int kPatchPageGridHeight = 181;

const UIWidgets::PABaseData kPatchPageClearBase = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "transparent"}};
const UIWidgets::PABaseData kPatchPageStripBase = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "#242424"}};
const UIWidgets::PABaseData kPatchPageTabShade = {
    {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Setting/CustomFaderBank/stt_shade_btm"}};
const UIWidgets::PABaseData kPatchPageTabUnder = {
    {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Setting/CustomFaderBank/stt_bg_under"}};

// The second state carries the tab's number and the first -1, which is no tab, so a button lights
// when the tab parameter equals its number. The on and off arguments must be string literals,
// because the image paths are joined by literal concatenation.
#define PATCH_PAGE_TAB(label, on, off, onValue)                                                                  \
    {UIWidgets::PAButton::Select,                                                                                 \
     true,                                                                                                        \
     label,                                                                                                       \
     kCentred,                                                                                                    \
     2,                                                                                                           \
     {{KVariant(-1), 13, "#dadada", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Button/" off, \
       ":/Common/Button/" off "_handled"},                                                                        \
      {KVariant(onValue), 13, "#FFFFFF", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP,                    \
       ":/Common/Button/" on, ":/Common/Button/" on "_handled"}},                                                 \
     0}
const UIWidgets::PAButtonData kPatchPageInputTab = PATCH_PAGE_TAB("INPUT", "bt_tab_l_on", "bt_tab_l_off", 0);
const UIWidgets::PAButtonData kPatchPageOutputTab = PATCH_PAGE_TAB("OUTPUT", "bt_tab_r_on", "bt_tab_r_off", 1);
#undef PATCH_PAGE_TAB
// The lit state has the value 0, which stands for no source, so the button lights when the
// selected target has none.
const UIWidgets::PAButtonData kPatchPageNone = {
    UIWidgets::PAButton::Select,
    true,
    "NONE",
    kCentred,
    2,
    {{KVariant(1), 13, "#a6a6a6", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Button/bt_off",
      nullptr},
     {KVariant(0), 13, "#181818", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Button/bt_on",
      nullptr}},
    0};

#define PATCH_PAGE_ROW(type, name, tag, x, y, w, h, address, opaque, data, children)                       \
    {PatchPageF::type, name, tag, x, y, w, h, address, nullptr, nullptr, true, false, opaque, nullptr, nullptr, \
     data, children}

// Both tab buttons share one parameter and act as a pair. The NONE button starts on the input
// address, and updateNoneButton moves it to the address of the tab in use.
const PatchPageF::WidgetData kPatchPageTabRow[] = {
    PATCH_PAGE_ROW(WT_BUTTON, nullptr, 6, 260, 0, 140, 42, kPatchPageTab, false, &kPatchPageInputTab, nullptr),
    PATCH_PAGE_ROW(WT_BUTTON, nullptr, 7, 400, 0, 140, 42, kPatchPageTab, false, &kPatchPageOutputTab, nullptr),
    PATCH_PAGE_ROW(WT_BUTTON, nullptr, 8, 632, 0, 80, 42, kPatchPageInputSource, false, &kPatchPageNone, nullptr),
    PATCH_PAGE_ROW(WT_BASE, nullptr, 0, 11, 44, 778, 10, nullptr, false, &kPatchPageTabShade, nullptr),
    PATCH_PAGE_ROW(WT_BASE, nullptr, 0, 11, 54, 778, 2, nullptr, false, &kPatchPageTabUnder, nullptr),
    {}};
// The strip's content widget. Its width of 224 is only a start; buildTargetStrip widens it once
// the number of cells is known.
const PatchPageF::WidgetData kPatchPageInputRows[] = {
    PATCH_PAGE_ROW(WT_BASE, "", 10, 0, 0, 224, 120, nullptr, true, &kPatchPageStripBase, nullptr), {}};
const PatchPageF::WidgetData kPatchPageOutputRows[] = {
    PATCH_PAGE_ROW(WT_BASE, "", 316, 0, 0, 224, 120, nullptr, true, &kPatchPageStripBase, nullptr), {}};

// The INPUT and OUTPUT pages cover the same rectangle, and setShowHidePage shows one of them at a
// time. Tags 3, 4 and 5 are how the tab row and the pages are found again.
const PatchPageF::WidgetData kPatchPageLayout[] = {
    PATCH_PAGE_ROW(WT_BASE, "Tab", 3, 0, 52, 800, 56, nullptr, false, &kPatchPageClearBase, kPatchPageTabRow),
    PATCH_PAGE_ROW(WT_BASE, "INPUT", 4, 0, 110, 800, 324, nullptr, false, &kPatchPageClearBase, kPatchPageInputRows),
    PATCH_PAGE_ROW(WT_BASE, "OUTPUT", 5, 0, 110, 800, 324, nullptr, false, &kPatchPageClearBase,
                   kPatchPageOutputRows),
    {}};

// A target plate and its label, placed by the strip builder.
const PatchPageF::PatchPlateData kPatchPageTargetPlate = {
    {0, 0, 0, 0, 0}, 3, 0, 1, false, ":/Common/ChNamePlate/cnp_expansion", 0};
const UIWidgets::PALabelData kPatchPageTargetLabel = {
    false, 11, "#bebebe", kCentred, "", {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
// One row for all targets: the tag is set and the geometry set again per cell in buildTargetStrip.
const PatchPageF::WidgetData kPatchPageTargetPlateRow[] = {
    PATCH_PAGE_ROW(WT_PATCH_PLATE, "PLATE_BUTTON", 0, 0, 0, 88, 100, nullptr, false, &kPatchPageTargetPlate, nullptr),
    {}};
const PatchPageF::WidgetData kPatchPageTargetLabelRow[] = {
    PATCH_PAGE_ROW(WT_LABEL, "PLATE_LABEL", 0, 0, 99, 88, 20, nullptr, false, &kPatchPageTargetLabel, nullptr), {}};

#undef PATCH_PAGE_ROW

struct PatchPageShadeRow {
    const char* image;
    int x, y, width, height;  // y from the strip's top
    // False makes the image transparent for the mouse, so presses reach the widget beneath it.
    bool mouse;
};
const PatchPageShadeRow kPatchPageShades[] = {
    {":/Setting/CustomFaderBank/stt_shade_left", 11, -3, 16, 124, true},
    {":/Setting/CustomFaderBank/stt_shade_right", 773, -3, 16, 124, true},
    {":/Setting/CustomFaderBank/stt_shade_btm", 11, -12, 778, 10, false},
    {":/Setting/CustomFaderBank/stt_bg_under", 11, -2, 778, 2, false},
};

// Context menus: RV8S, then RV8 ("All DANTE" and "All USB" change places).
#define PATCH_PAGE_ITEM(text, icon, slot) \
    {OrvaneContextMenuItemData::KIND_ITEM, text, 0, 1, ":/Common/ContextMenu/" icon, slot}
// Items are enabled by their index in updateMenuStatus, so the order matters: All DANTE is number
// 2 here, the one kept disabled on this product. The leading 1 of the slot strings is the code
// that Qt's SLOT macro adds.
const OrvaneContextMenuItemData kPatchPageMenuRV8S[] = {
    PATCH_PAGE_ITEM("All INPUT", "icon_allinput_1-16", "1menuSelectInput()"),
    PATCH_PAGE_ITEM("All USB", "icon_allusb_1-16", "1menuSelectUSB()"),
    PATCH_PAGE_ITEM("All DANTE", "icon_alldante_1-16", "1menuSelectDante()"),
    PATCH_PAGE_ITEM("Clear All", "icon_clearall", "1menuClearAll()"),
    PATCH_PAGE_ITEM("Default All", "icon_default", "1menuDefault()"),
    {OrvaneContextMenuItemData::KIND_END, nullptr, 0, 0, nullptr, nullptr},
};
// The order differs from the table above, but each item names its own slot, so the commands do not
// depend on the position.
const OrvaneContextMenuItemData kPatchPageMenuRV8[] = {
    PATCH_PAGE_ITEM("All INPUT", "icon_allinput_1-16", "1menuSelectInput()"),
    PATCH_PAGE_ITEM("All DANTE", "icon_alldante_1-16", "1menuSelectDante()"),
    PATCH_PAGE_ITEM("All USB", "icon_allusb_1-16", "1menuSelectUSB()"),
    PATCH_PAGE_ITEM("Clear All", "icon_clearall", "1menuClearAll()"),
    PATCH_PAGE_ITEM("Default All", "icon_default", "1menuDefault()"),
    {OrvaneContextMenuItemData::KIND_END, nullptr, 0, 0, nullptr, nullptr},
};
#undef PATCH_PAGE_ITEM

// Any product type other than the RV8 gets the RV8S tables and menu.
bool patchPageOnRV8() { return OrvaneProductInfo::getInstance()->productType() == PRODUCT_RV8; }

// Indexed by tab number, so the input address has to come first.
const char* const kPatchPageSelectAddress[2] = {kPatchPageInputSelect, kPatchPageOutputSelect};

}  // namespace

// The order of the steps matters. The target tables are set before buildTab walks them, the pages
// exist before they are looked up by tag, and the selection slots are bound before
// updateReplaceAddr reads them. The prefixes are ready before refreshAddress, so that the macros
// can be filled in.
View_SettingPatch::View_SettingPatch(UIWidgets::ViewInfo& info, QWidget* parent) : View_AbstractSetting(info, parent) {
    installEventFilter(this);
    setObjectName(QStringLiteral("View_SettingPatch"));
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_patch"));
    const bool rv8 = patchPageOnRV8();
    m_Tabs[TAB_INPUT].targets = kPatchInputTargets;
    m_Tabs[TAB_INPUT].targetCount = patchPageRows(kPatchInputTargets);
    m_Tabs[TAB_INPUT].firstTargetTag = TAG_INPUT_TARGET;
    m_Tabs[TAB_OUTPUT].targets = rv8 ? kPatchOutputTargetsRV8 : kPatchOutputTargetsRV8S;
    m_Tabs[TAB_OUTPUT].targetCount = rv8 ? patchPageRows(kPatchOutputTargetsRV8) : patchPageRows(kPatchOutputTargetsRV8S);
    m_Tabs[TAB_OUTPUT].firstTargetTag = TAG_OUTPUT_TARGET;

    OrvaneWidgetFactory factory;
    (void)factory.create(this, kPatchPageLayout);
    setParameterName(QLatin1String(kSelectedCh), SLOT_SELECTED_CH, false);
    setParameterName(QLatin1String(kPatchPageTab), SLOT_TAB, false);
    setParameterName(QLatin1String(kPatchPageInputSelect), SLOT_INPUT_SELECT, false);
    setParameterName(QLatin1String(kPatchPageOutputSelect), SLOT_OUTPUT_SELECT, false);
    setParameterName(QLatin1String(kPatchCurrentUser), SLOT_CURRENT_USER, true);

    (void)buildTab(TAB_INPUT, TAG_INPUT_PAGE, TAG_INPUT_STRIP_CONTENT);
    (void)buildTab(TAB_OUTPUT, TAG_OUTPUT_PAGE, TAG_OUTPUT_STRIP_CONTENT);
    (void)updateReplaceAddr(TAB_INPUT);
    (void)updateReplaceAddr(TAB_OUTPUT);
    (void)refreshAddress(true);
    (void)getContextMenu().createItems(this, rv8 ? kPatchPageMenuRV8 : kPatchPageMenuRV8S);
}

View_SettingPatch::~View_SettingPatch() {
    // The watched widgets are descendants of this view and are deleted after this body has run, so
    // the filter comes off first. The null tests cover a tab whose building stopped part way.
    for (TabParts& t : m_Tabs) {
        if (t.grid != nullptr) {
            if (t.grid->scrollArea() != nullptr) t.grid->scrollArea()->removeEventFilter(this);
            if (t.grid->scrollBar() != nullptr) t.grid->scrollBar()->removeEventFilter(this);
        }
        if (t.strip != nullptr) t.strip->removeEventFilter(this);
    }
    removeEventFilter(this);
}

// Builds one tab: the source grid, the target strip under it, the shades, then the list of plates.
// On failure it returns at once; the plate list then stays empty, so the loops over it do nothing.
kerr_t View_SettingPatch::buildTab(unsigned int tab, unsigned int pageTag, unsigned int stripTag) {
    TabParts& parts = m_Tabs[tab];
    parts.page = qobject_cast<UIWidgets::PABase*>(findChildByTag(pageTag, 0xFFFFFFFF));
    if (parts.page == nullptr) return kFail;
    const bool rv8 = patchPageOnRV8();
    const _PlateGroupInfo* groups = tab == TAB_INPUT ? (rv8 ? kInputSourcesRV8 : kInputSourcesRV8S)
                                                     : (rv8 ? kPatchOutputSourcesRV8 : kPatchOutputSourcesRV8S);
    // Each tab uses one row count for both products, so the RV8 and RV8S versions of a table must
    // have equally many rows.
    const unsigned int rows = tab == TAB_INPUT ? kInputSourceRows : patchPageRows(kPatchOutputSourcesRV8);
    // The grid plates get the macro address, not that of a fixed target, and tags that start at
    // the tab's own first source tag.
    const _PlateWidgetInfo info = {1,
                                   tab == TAB_INPUT ? kPatchPageInputSource : kPatchPageOutputSource,
                                   (uint32_t)kPatchPageGridHeight,
                                   tab == TAB_INPUT ? (uint32_t)TAG_INPUT_SOURCE : (uint32_t)TAG_OUTPUT_SOURCE,
                                   PATCH_CAT_NONE,
                                   groups,
                                   rows,
                                   {}};
    parts.grid = new (std::nothrow) Widget_SettingPatchScrollAreaPatchPlate(parts.page, &info);
    if (parts.grid == nullptr || parts.grid->scrollArea() == nullptr) return kFail;
    parts.grid->move(kPatchPageGridX, kPatchPageGridY);
    (void)parts.grid->setDelegate(this);
    // The filter sees presses on the grid and its scroll bar, so that eventFilter can give the
    // grid the keyboard focus.
    parts.grid->scrollArea()->installEventFilter(this);
    if (parts.grid->scrollBar() != nullptr) parts.grid->scrollBar()->installEventFilter(this);
    parts.grid->show();
    // Must come before the shades, which take their height from the strip's position and have to
    // lie above it.
    if (buildTargetStrip(parts, tab, stripTag) < 0) return kFail;
    (void)buildShadows(parts.page, parts.strip->y());

    // Sources first, then the targets, as the strip built them.
    for (Widget_AbstractPlate* p : parts.grid->plates())
        if (Widget_PatchPlate* plate = qobject_cast<Widget_PatchPlate*>(p)) parts.plates.append(plate);
    // Visits the cells 0 up to the sum of the group counts, 24 for the input strip. Empty cells
    // have no plate, so targetPlate returns null and they are left out.
    for (unsigned int cell = 0;; ++cell) {
        bool inStrip = false;
        unsigned int before = 0;
        for (unsigned int g = 0; g < parts.targetCount; ++g) {
            before += parts.targets[g].count;
            if (cell < before) inStrip = true;
        }
        if (!inStrip) break;
        if (Widget_PatchPlate* plate = targetPlate(tab, cell)) parts.plates.append(plate);
    }
    return 0;
}

// Makes a plate and a label for each cell that is a real target. Slot 0 of a plate is the tab's
// selection and slot 5 the source of its own target, so one plate shows both whether it is
// selected and what is patched to it.
kerr_t View_SettingPatch::buildTargetStrip(TabParts& parts, unsigned int tab, unsigned int stripTag) {
    parts.stripContent = qobject_cast<UIWidgets::PABase*>(parts.page->findChildByTag(stripTag, 0xFFFFFFFF));
    parts.strip = new (std::nothrow) UIWidgets::PAScrollArea(parts.page);
    if (parts.stripContent == nullptr || parts.strip == nullptr) return kFail;
    const unsigned int firstLabel = tab == TAB_INPUT ? TAG_INPUT_LABEL : TAG_OUTPUT_LABEL;
    const QString selection = QLatin1String(kPatchPageSelectAddress[tab]);
    OrvaneWidgetFactory factory;
    unsigned int cell = 0;
    for (unsigned int g = 0; g < parts.targetCount; ++g) {
        const TargetGroup& group = parts.targets[g];
        // The cell number rises in the loop header, so the continue below still counts an empty
        // cell. It keeps its width in the strip and its number in the stored selection.
        for (unsigned int n = 0; n < group.count; ++n, ++cell) {
            if (group.category == kPatchPageSkip[tab] || group.format == nullptr) continue;
            const unsigned int number = group.first + n;
            QString text;
            if (tab == TAB_INPUT) {
                const OrvaneChInfo channel((int)group.category, (int)number, false);
                text = QString::fromStdString(channel.toString(5));
                // Remembered for cellOf, which selectChannel uses to find a channel's plate. The
                // category goes above bit 16 and the number below: number 1 of the second group is
                // stored with cell 17.
                m_ChannelCells.insert(group.category << 16 | number, (int)cell);
            } else {
                text = QString::fromStdString(
                    OrvanePortInfo((OrvanePortInfo::PortCategory)group.category, 0, number).toString(4));
            }
            UIWidgets::PAWidget* made = nullptr;
            if (factory.create(parts.stripContent, kPatchPageTargetPlateRow, &made) < 0) return kFail;
            Widget_PatchPlate* plate = qobject_cast<Widget_PatchPlate*>(made);
            if (plate == nullptr) return kFail;
            const int x = 22 + kPatchPageTargetPitch * (int)cell;
            plate->setTag(parts.firstTargetTag + cell);
            (void)plate->setUseModel(true);
            // With the two state values set below, -1 and the cell number, the plate lights when
            // the selection equals its cell, and pressing it selects that cell.
            plate->setParameterName(selection, 0, false);
            // The number is the channel or port within its category, not the cell. On the RV8,
            // cell 41 is number 17 of the second USB group and ends its address with
            // OutputPort:17.
            plate->setParameterName(QString::fromLatin1(group.format).replace(QLatin1String("%0"), QString::number(number)) +
                                        QLatin1String(kPatchSourceSuffix),
                                    5, true);
            plate->setEnabled(group.enabled);
            // Input plates keep their default portKind, since their targets are channels and not
            // ports.
            if (tab == TAB_OUTPUT) plate->portKind = (int)group.category;
            (void)plate->setStateValue(0, KVariant(-1));
            (void)plate->setStateValue(1, KVariant(cell));
            // Inside the strip a finger may scroll first.
            (void)plate->setScrollWaitTime(kPatchPageTargetWait);
            plate->setGeometry(x, 0, 88, 100);
            // Rounds the strip in blocks of eight, the same blocks it scrolls by. The test uses
            // the cell number, so empty cells count as well.
            if (cell % 8 == 7)
                (void)plate->setRoundedCorner(Widget_AbstractPlate::CORNER_TOP_RIGHT |
                                              Widget_AbstractPlate::CORNER_BOTTOM_RIGHT);
            else if (cell % 8 == 0)
                (void)plate->setRoundedCorner(Widget_AbstractPlate::CORNER_TOP_LEFT |
                                              Widget_AbstractPlate::CORNER_BOTTOM_LEFT);
            (void)connect(plate, &UIWidgets::PAWidget::delegateModelValueChanged, this,
                          &View_SettingPatch::delegateModelValueChanged);
            (void)connect(plate, &UIWidgets::PAButton::confirmStateChange, this, &View_SettingPatch::confirmTargetChange);

            // Cleared so that the label's cast cannot see the plate made above.
            made = nullptr;
            if (factory.create(parts.stripContent, kPatchPageTargetLabelRow, &made) < 0) return kFail;
            UIWidgets::PALabel* label = qobject_cast<UIWidgets::PALabel*>(made);
            if (label == nullptr) return kFail;
            label->setTag(firstLabel + cell);
            label->setGeometry(x, 99, 88, 20);
            (void)label->setTitle(text);
        }
    }
    // Each cell takes 92, and the 40 covers the left margin of 22 and an equal right one, as the
    // last cell has no gap of 4 after it. The input strip gets 92 * 24 + 40 = 2248.
    parts.stripContent->resize(kPatchPageTargetPitch * (int)cell + 40, parts.stripContent->height());
    const int pageWidth = parts.page->width(), pageHeight = parts.page->height();
    // The strip is never wider than its content. On a page of 800 by 324 with 24 cells it is 776
    // wide and starts at y 194.
    parts.strip->setGeometry(12, pageHeight - 130, qMin(parts.stripContent->width(), pageWidth - 24), 120);
    (void)parts.strip->setScrollType(Qt::Horizontal);
    (void)parts.strip->setGridSize(kPatchPageTargetPage);
    (void)parts.strip->setAdjustDuration(kPatchPageTargetSnap);
    (void)parts.strip->setContentWidget(parts.stripContent);
    parts.strip->installEventFilter(this);
    parts.strip->show();
    return 0;
}

// The rows give y from the top of the strip. With the strip at 194, the lower shade starts at 182
// and the line at 192. The images are raised, so the strip and the grid must be there already.
kerr_t View_SettingPatch::buildShadows(UIWidgets::PABase* page, int stripTop) {
    for (const PatchPageShadeRow& r : kPatchPageShades) {
        UIWidgets::PABase* shade = new (std::nothrow) UIWidgets::PABase(page);
        if (shade == nullptr) return kFail;
        (void)shade->addState(KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, r.image);
        shade->setGeometry(r.x, stripTop + r.y, r.width, r.height);
        shade->setClickable(false);
        shade->setDebuggable(false);
        (void)shade->setOpaquePaint(false);
        if (!r.mouse) shade->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        shade->show();
        shade->raise();
    }
    return 0;
}

// The tab number can come from the model or from a caller, so it is tested before it is used as an
// index.
Widget_SettingPatchScrollAreaPatchPlate* View_SettingPatch::sourceGrid(unsigned int tab) const {
    return tab <= TAB_OUTPUT ? m_Tabs[tab].grid : nullptr;
}

UIWidgets::PAScrollArea* View_SettingPatch::targetArea(unsigned int tab) const {
    return tab <= TAB_OUTPUT ? m_Tabs[tab].strip : nullptr;
}

const QList<Widget_PatchPlate*>& View_SettingPatch::plateList(unsigned int tab) const {
    // A reference is returned, so a tab out of range needs an empty list that outlives the call.
    static const QList<Widget_PatchPlate*> kNone;
    return tab <= TAB_OUTPUT ? m_Tabs[tab].plates : kNone;
}

// Returns null for an empty cell, for a number beyond the strip and before the strip has been
// built. The cast also drops a child with that tag that is no patch plate.
Widget_PatchPlate* View_SettingPatch::targetPlate(unsigned int tab, unsigned int cell) const {
    if (tab > TAB_OUTPUT || m_Tabs[tab].stripContent == nullptr) return nullptr;
    return qobject_cast<Widget_PatchPlate*>(
        m_Tabs[tab].stripContent->findChildByTag(m_Tabs[tab].firstTargetTag + cell, 0xFFFFFFFF));
}

// Searches inside the tab row, not the whole view, and returns null when the row or the button is
// not there.
UIWidgets::PAButton* View_SettingPatch::noneButton() const {
    const UIWidgets::PAWidget* row = findChildByTag(TAG_TAB_ROW, 0xFFFFFFFF);
    return row != nullptr ? qobject_cast<UIWidgets::PAButton*>(row->findChildByTag(TAG_NONE, 0xFFFFFFFF)) : nullptr;
}

// Returns -1 for a channel without a plate. The key must be packed just as in buildTargetStrip.
int View_SettingPatch::cellOf(const OrvaneChInfo& channel) const {
    return m_ChannelCells.value((unsigned)channel.getCategory() << 16 | (unsigned)channel.getId(), -1);
}

// Turns the stored cell number into an address prefix. On the RV8, output cell 27 lies past 8 OMNI
// and 16 DANTE cells, so it is number 27 - 24 = 3 of the USB group:
// /Processing/USBToHost:0/OutputPort:3.
kerr_t View_SettingPatch::updateReplaceAddr(unsigned int tab) {
    QString& text = tab == TAB_INPUT ? m_InputReplace : m_OutputReplace;
    // Cleared first, so an unreadable selection, an empty cell or a number past the last group
    // leaves no prefix, not the one of the former target.
    text.clear();
    const KVariant v = modelValue(tab == TAB_INPUT ? SLOT_INPUT_SELECT : SLOT_OUTPUT_SELECT);
    if (!v.isValid()) return kFail;
    const unsigned int index = v.toUInt32();
    unsigned int before = 0;
    const TabParts& parts = m_Tabs[tab];
    for (unsigned int g = 0; g < parts.targetCount; ++g) {
        const TargetGroup& group = parts.targets[g];
        if (index < before + group.count) {
            // An empty cell is a valid position without an address, so it ends the search with
            // success and an empty prefix.
            if (group.format != nullptr)
                text = QString::fromLatin1(group.format)
                           .replace(QLatin1String("%0"), QString::number(group.first + index - before));
            return 0;
        }
        before += group.count;
    }
    return 0;
}

bool View_SettingPatch::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    const bool r = View_AbstractSetting::evaluateParameterAddress(widget, address);
    // Works on the prefix kept by updateReplaceAddr and does not read the selection itself.
    // Without a prefix the macro stays in the address, so the widget is not pointed at some other
    // target.
    if (address.contains(QLatin1String(kPatchPageOutputMacro))) {
        if (!m_OutputReplace.isEmpty()) address.replace(QLatin1String(kPatchPageOutputMacro), m_OutputReplace);
    } else if (address.contains(QLatin1String(kPatchPageInputMacro))) {
        if (!m_InputReplace.isEmpty()) address.replace(QLatin1String(kPatchPageInputMacro), m_InputReplace);
    }
    return r;
}

// Copies each target's source from slot 5 into its plate. Source plates are skipped, because their
// patch is what they offer and must not change. An invalid value keeps what the plate shows.
kerr_t View_SettingPatch::updateButtonStatus(unsigned int tab) {
    for (Widget_PatchPlate* plate : m_Tabs[tab].plates) {
        if (plate->plateType() != Widget_AbstractPlate::TYPE_3) continue;
        const KVariant v = plate->modelValue(5);
        if (v.isValid() && v.toUInt32() != plate->patch().toData()) (void)plate->setPatchData(v.toUInt32());
    }
    return 0;
}

// Binds NONE to the source address of the active tab. It is also called when the selected target
// changes, because the macro in the name stands for that target.
kerr_t View_SettingPatch::updateNoneButton() {
    UIWidgets::PAButton* none = noneButton();
    const KVariant tab = modelValue(SLOT_TAB);
    if (none == nullptr || !tab.isValid()) return kFail;
    none->setParameterName(
        QLatin1String(tab.toUInt32() == TAB_OUTPUT ? kPatchPageOutputSource : kPatchPageInputSource), 0, true);
    return 0;
}

// Takes the tab from the model and stores it in m_CurrentTab, which the timer, the focus and the
// menu rely on. An unreadable or unknown tab leaves the page that was showing.
kerr_t View_SettingPatch::setShowHidePage() {
    const KVariant v = modelValue(SLOT_TAB);
    if (!v.isValid()) return kFail;
    const unsigned int tab = v.toUInt32();
    if (tab > TAB_OUTPUT) return 0;
    m_CurrentTab = tab;
    if (m_Tabs[TAB_INPUT].page != nullptr) m_Tabs[TAB_INPUT].page->setVisible(tab == TAB_INPUT);
    if (m_Tabs[TAB_OUTPUT].page != nullptr) m_Tabs[TAB_OUTPUT].page->setVisible(tab == TAB_OUTPUT);
    return 0;
}

// Reads the key that getBookmarkOptions writes, so a bookmark opens on the tab it was made on. A
// missing key is no error and keeps the stored tab.
kerr_t View_SettingPatch::setSelectTab(const UIWidgets::ViewOptions& options) {
    const QVariant v = options.value(QStringLiteral("_SelectTab"));
    if (!v.isValid()) return 0;
    // Only the two tabs are written: the parameter would clamp a larger
    // number onto the OUTPUT tab.
    const unsigned int tab = v.toUInt();
    if (tab > TAB_OUTPUT) return 0;
    return setModelValue(KVariant(tab), SLOT_TAB);
}

// The reverse of updateReplaceAddr: category and number give the cell. On the RV8, USB output 17
// misses the group of 0 to 15 and matches the one from 16, so the cell is 40 + 17 - 16 = 41. With
// no match the selection stays as it was.
kerr_t View_SettingPatch::setSelectTarget(const UIWidgets::ViewOptions& options, unsigned int tab,
                                          const char* numberKey) {
    // Both tabs share the category key, so it is the number key that tells which tab is meant; the
    // other tab's call ends here.
    const QVariant category = options.value(QStringLiteral("_SelectCategory"));
    const QVariant number = options.value(QLatin1String(numberKey));
    if (!category.isValid() || !number.isValid()) return 0;
    const unsigned int c = category.toUInt(), n = number.toUInt();
    unsigned int before = 0;
    const TabParts& parts = m_Tabs[tab];
    for (unsigned int g = 0; g < parts.targetCount; ++g) {
        const TargetGroup& group = parts.targets[g];
        if (group.format != nullptr && group.category == c && n >= group.first && n < group.first + group.count)
            return setModelValue(KVariant(before + n - group.first), tab == TAB_INPUT ? SLOT_INPUT_SELECT
                                                                                      : SLOT_OUTPUT_SELECT);
        before += group.count;
    }
    return 0;
}

// Brings the source patched to the selected target into view. The plate for no source is passed
// over, so an unpatched target leaves the grid where it is.
kerr_t View_SettingPatch::scrollToLitSource(unsigned int tab) {
    Widget_SettingPatchScrollAreaPatchPlate* grid = sourceGrid(tab);
    if (grid == nullptr) return kFail;
    for (Widget_PatchPlate* plate : m_Tabs[tab].plates) {
        // The list holds the sources first, so the first plate of another type ends the search.
        if (plate->plateType() != Widget_AbstractPlate::TYPE_0) break;
        if (plate->currentState() == 1 && plate->patch().getPatchValue().getCategory() != PATCH_CAT_NONE)
            return grid->setSelectedWidgetOffset(plate);
    }
    return 0;
}

kerr_t View_SettingPatch::scrollToSelectedTarget(unsigned int tab) {
    const TabParts& parts = m_Tabs[tab];
    if (parts.strip == nullptr) return kFail;
    const KVariant v = modelValue(tab == TAB_INPUT ? SLOT_INPUT_SELECT : SLOT_OUTPUT_SELECT);
    Widget_PatchPlate* plate = v.isValid() ? targetPlate(tab, v.toUInt32()) : nullptr;
    if (plate == nullptr) return 0;
    // Rounds down to the start of a page of eight: cell 17 lies at 22 + 17 * 92 = 1586, and 1586 /
    // 736 is 2, which gives 1472.
    parts.strip->setOffsetValue(plate->x() / kPatchPageTargetPage * kPatchPageTargetPage);
    return 0;
}

kerr_t View_SettingPatch::redrawPlates(unsigned int tab) {
    for (Widget_PatchPlate* plate : m_Tabs[tab].plates) (void)plate->refreshCache();
    return 0;
}

// The options are written to the model before setShowHidePage reads the tab back. That call is
// made in any case, since without a tab option nothing is written and the stored tab still has to
// be shown.
kerr_t View_SettingPatch::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractSetting::eventOpen(rect, options);
    setGeometry(rect);
    (void)setSelectTab(options);
    (void)setSelectTarget(options, TAB_INPUT, "_SelectChannelNo");
    (void)setSelectTarget(options, TAB_OUTPUT, "_SelectPortNo");
    (void)setShowHidePage();
    // Opening again without a close in between would otherwise leave two timers running, the first
    // with its id lost.
    if (m_TimerId != 0) killTimer(m_TimerId);
    m_TimerId = startTimer(kIndicatorInterval, Qt::CoarseTimer);
    return r;
}

// The order matters: the target plates get their sources first, then the grids and strips are
// scrolled, and the plates are redrawn last, so their cached images show the new data.
kerr_t View_SettingPatch::eventRefresh() {
    const kerr_t r = View_AbstractSetting::eventRefresh();
    for (unsigned int tab : {TAB_INPUT, TAB_OUTPUT}) (void)updateButtonStatus(tab);
    for (unsigned int tab : {TAB_INPUT, TAB_OUTPUT}) (void)scrollToLitSource(tab);
    for (unsigned int tab : {TAB_INPUT, TAB_OUTPUT}) (void)scrollToSelectedTarget(tab);
    for (unsigned int tab : {TAB_INPUT, TAB_OUTPUT}) (void)redrawPlates(tab);
    (void)updateMenuStatus();
    return r;
}

kerr_t View_SettingPatch::eventClose() {
    // The id is set back to 0, so the next open does not kill a timer that is gone and timerEvent
    // ignores a late tick.
    if (m_TimerId != 0) killTimer(m_TimerId);
    m_TimerId = 0;
    return View_AbstractSetting::eventClose();
}

// Ticks of other timers go to the base class. On its own tick it updates the signal indicators on
// the visible tab only, as the plates of the other page are hidden.
void View_SettingPatch::timerEvent(QTimerEvent* event) {
    if (event == nullptr || m_TimerId == 0 || event->timerId() != m_TimerId) {
        View_AbstractSetting::timerEvent(event);
        return;
    }
    if (m_CurrentTab > TAB_OUTPUT) return;
    for (Widget_PatchPlate* plate : m_Tabs[m_CurrentTab].plates) (void)plate->updateSignalIndicator();
}

// Follows the channel selected elsewhere on the console. Anything but an input channel is ignored.
// The tab is switched first when needed, then the cell is selected: number 1 of the stereo inputs
// becomes cell 17.
void View_SettingPatch::selectChannel(const OrvaneChInfo& channel) {
    if (!channel.IsInputChannel()) return;
    const KVariant tab = modelValue(SLOT_TAB);
    if (tab.isValid() && tab.toUInt32() != TAB_INPUT) (void)setModelValue(KVariant(0u), SLOT_TAB);
    // A DCA or an extension channel has no cell: the first one.
    const int cell = cellOf(channel);
    (void)setModelValue(KVariant((unsigned)(cell < 0 ? 0 : cell)), SLOT_INPUT_SELECT);
}

// The base class gets each change first and its result is returned in every case; the results of
// the follow-up steps are dropped.
kerr_t View_SettingPatch::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t r = View_AbstractSetting::modelValueChanged(index, data);
    switch (index) {
        case SLOT_SELECTED_CH: {
            const KVariant v = data.value();
            if (v.isValid()) selectChannel(OrvaneChInfo(v.toUInt32()));
            return r;
        }
        // setShowHidePage has to run first, because it sets m_CurrentTab, which picks the grid
        // that gets the focus and the state of the menu.
        case SLOT_TAB: {
            (void)setShowHidePage();
            if (m_CurrentTab <= TAB_OUTPUT && m_Tabs[m_CurrentTab].grid != nullptr &&
                m_Tabs[m_CurrentTab].grid->scrollArea() != nullptr)
                m_Tabs[m_CurrentTab].grid->scrollArea()->setFocus(Qt::OtherFocusReason);
            (void)updateNoneButton();
            (void)updateMenuStatus();
            for (unsigned int tab : {TAB_INPUT, TAB_OUTPUT}) (void)redrawPlates(tab);
            for (unsigned int tab : {TAB_INPUT, TAB_OUTPUT}) (void)updateButtonStatus(tab);
            return r;
        }
        // The prefix is renewed before the refresh, so the grid's addresses expand to the new
        // target. Scrolling comes after it, when the lit plate is the one for the new target's
        // source.
        case SLOT_INPUT_SELECT:
        case SLOT_OUTPUT_SELECT: {
            const unsigned int tab = index == SLOT_INPUT_SELECT ? TAB_INPUT : TAB_OUTPUT;
            (void)updateReplaceAddr(tab);
            // The refresh redraws every plate.
            (void)refreshView();
            (void)scrollToLitSource(tab);
            (void)updateNoneButton();
            return r;
        }
        // Another user may have other rights, so the menu items are worked out again.
        case SLOT_CURRENT_USER: (void)updateMenuStatus(); return r;
        default: return r;
    }
}

// Turns a new source in slot 5 into what the target plate shows; an invalid value shows as 0, no
// source. Other slots are left unconsumed, so slot 0 still lights the selected plate.
void View_SettingPatch::delegateModelValueChanged(UIWidgets::PAWidget* widget, unsigned int modelNo,
                                                  const ModelFramework::IModelData& data, bool& isConsumed) {
    isConsumed = false;
    Widget_PatchPlate* plate = qobject_cast<Widget_PatchPlate*>(widget);
    if (plate == nullptr || modelNo != 5) return;
    const KVariant v = data.value();
    (void)plate->setPatchData(v.isValid() ? v.toUInt32() : 0u);
    isConsumed = true;
}

void View_SettingPatch::confirmTargetChange(UIWidgets::PAButton* pButton, bool& returnConsumed) {
    // Radio buttons: a press on the selected target changes nothing.
    if (pButton != nullptr && pButton->currentState() == 1) returnConsumed = false;
}

// Decides on a press on a source plate. Leaving returnConsumed alone lets the plate write its
// value to the selected target; false stops it. The user right is tested first, so it also covers
// clearing a lit plate.
void View_SettingPatch::confirmStateChangeEvent(UIWidgets::PAButton* pButton, bool& returnConsumed) {
    Widget_PatchPlate* plate = qobject_cast<Widget_PatchPlate*>(pButton);
    if (plate == nullptr) return;
    if (!OrvaneUserLevelFacade().isPermitted((GeneralUserLevel)kPatchPageRight, 0)) {
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
        returnConsumed = false;
        return;
    }
    const unsigned int next = plate->patch().toData();
    // Slot 0 is bound through the macro, so this is the source the selected target has now, the
    // one that would be replaced.
    const unsigned int current = plate->modelValueUInt(0);
    // Un-patching: the plate's unlit value has every bit set, which would
    // reach the store, projects and sync as a source.
    if (clearLitPlate(*plate, returnConsumed)) return;
    // No question is asked when nothing is lost: the press chooses no source, chooses the same one
    // again, or the target had none.
    if (next == 0 || next == current || PatchValue(current).getCategory() == PATCH_CAT_NONE) return;
    if (patchConfirmation() == 0) return;
    const unsigned int tab = modelValueUInt(SLOT_TAB);
    // Both texts use %0 for the old source and %1 for the new one. The renumbering below must
    // change %1 first; starting with %0 would make both markers %2.
    QString title, message;
    if (tab == TAB_INPUT) {
        title = QStringLiteral("Change Input Patch");
        message = QStringLiteral("Change Input Patch?\n%0 -> %1");
    } else if (tab == TAB_OUTPUT) {
        title = QStringLiteral("Change Output Patch");
        message = QStringLiteral("Change Output Patch\n%0 -> %1?");
    } else {
        return;
    }
    // The shared filler names its markers %1 and %2.
    message.replace(QLatin1String("%1"), QLatin1String("%2")).replace(QLatin1String("%0"), QLatin1String("%1"));
    (void)getGUISystem().sendOpenViewEvent(
        QLatin1String(kPatchConfirmView),
        patchChangeOptions(*plate, next, title, message, QString::fromStdString(PatchInfo(current).toString(4)),
                           QString::fromStdString(plate->patch().toString(4))),
        true);
    // Stops the plate's own write, since the change now waits for the answer in the confirmation
    // view.
    returnConsumed = false;
}

// Gives the focus to the visible tab's grid, and refuses when this view is not the focused one or
// the grid was not built.
kerr_t View_SettingPatch::setDefaultFocus() {
    if (!isCurrentFocusedView() || m_CurrentTab > TAB_OUTPUT) return kFail;
    Widget_SettingPatchScrollAreaPatchPlate* grid = m_Tabs[m_CurrentTab].grid;
    if (grid == nullptr || grid->scrollArea() == nullptr) return kFail;
    grid->scrollArea()->setFocus(Qt::OtherFocusReason);
    return 0;
}

// A press on a tab's grid, scroll bar or target strip puts the focus on that tab's grid, even when
// the strip was hit. The event itself is left to the base class.
bool View_SettingPatch::eventFilter(QObject* watched, QEvent* event) {
    if (event != nullptr && event->type() == QEvent::MouseButtonPress) {
        for (const TabParts& t : m_Tabs) {
            if (t.grid == nullptr || t.grid->scrollArea() == nullptr) continue;
            if (watched == t.grid->scrollArea() || watched == t.grid->scrollBar() || watched == t.strip) {
                t.grid->scrollArea()->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }
    return View_AbstractSetting::eventFilter(watched, event);
}

kerr_t View_SettingPatch::getBookmarkTitle(QString& out) const {
    out = QStringLiteral("PATCH");
    return 0;
}

// Stores just the tab; the selected targets are kept in their own parameters and are read from
// there on the next open.
kerr_t View_SettingPatch::getBookmarkOptions(QMap<QString, QVariant>& out) const {
    out.insert(QStringLiteral("_SelectTab"), m_CurrentTab);
    return 0;
}

// The context menu.

kerr_t View_SettingPatch::updateMenuStatus() {
    const bool a = OrvaneUserLevelFacade().isPermitted((GeneralUserLevel)kPatchPageRight, 0);
    const bool rv8 = patchPageOnRV8();
    bool flags[kMenuItems] = {false, false, false, true, true};
    if (m_CurrentTab == TAB_INPUT) {
        // On the input tab each item depends on the user right, since each of them changes input
        // patches.
        for (bool& f : flags) f = a;
        // Index 2 is All DANTE in the RV8S menu, and that product has its DANTE groups disabled.
        if (!rv8) flags[2] = false;
    }
    OrvaneContextMenu& menu = getContextMenu();
    for (unsigned int i = 0; i < kMenuItems; ++i)
        if (OrvaneContextMenuItem* item = menu.getItem(i)) item->enabled = flags[i];
    (void)refreshContextMenu();
    return 0;
}

// The number names the kind of source, 0 input, 1 USB and 2 DANTE, and not the place in the menu,
// which differs between the products.
kerr_t View_SettingPatch::menuSelect(unsigned int select) { return openInputSelectConfirm(getGUISystem(), select); }

void View_SettingPatch::menuSelectInput() { (void)menuSelect(0); }
void View_SettingPatch::menuSelectUSB() { (void)menuSelect(1); }
void View_SettingPatch::menuSelectDante() { (void)menuSelect(2); }

// Opens the confirmation view for a change to many targets. The text serves as both title and
// question, and nothing is written here.
kerr_t View_SettingPatch::openPatchConfirm(const QString& mode, const QVariant& addresses, const QString& text,
                                           bool withValue) {
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_ConfirmMode"), mode);
    options.insert(QStringLiteral("_MMSAddress"), addresses);
    // Left out for the default modes, where the mode alone says what to do and no single value
    // would fit.
    if (withValue) options.insert(QStringLiteral("_SetValue"), 0);
    options.insert(QStringLiteral("_Title"), text);
    options.insert(QStringLiteral("_Message"), text);
    return getGUISystem().sendOpenViewEvent(QLatin1String(kPatchConfirmView), options, true);
}

void View_SettingPatch::menuClearAll() {
    if (m_CurrentTab > TAB_OUTPUT) return;
    const TabParts& parts = m_Tabs[m_CurrentTab];
    if (parts.stripContent == nullptr) return;
    QList<QVariant> addresses;
    // The strip's children include the labels, which the cast drops. Slot 5 gives each target's
    // own source address; slot 0 would give the selection.
    for (QObject* child : parts.stripContent->children()) {
        Widget_PatchPlate* plate = qobject_cast<Widget_PatchPlate*>(child);
        const ModelFramework::IModelData* data = plate != nullptr ? plate->modelData(5) : nullptr;
        if (data != nullptr && data->address() != nullptr) addresses.append(QString::fromLatin1(data->address()));
    }
    (void)openPatchConfirm(QStringLiteral("ChangeAddrList"), addresses,
                           m_CurrentTab == TAB_INPUT ? QStringLiteral("Clear Input Patch?")
                                                     : QStringLiteral("Clear Output Patch?"),
                           true);
}

// Passes an empty address, because the mode covers the whole tab and needs no list of targets.
void View_SettingPatch::menuDefault() {
    if (m_CurrentTab > TAB_OUTPUT) return;
    const bool input = m_CurrentTab == TAB_INPUT;
    (void)openPatchConfirm(input ? QStringLiteral("DefaultInputPatch") : QStringLiteral("DefaultOutputPatch"),
                           QString(),
                           input ? QStringLiteral("Reset Input Patch to Default?")
                                 : QStringLiteral("Reset Output Patch to Default?"),
                           false);
}

}  // namespace ORVANE
