/*
 * Shows recall safe switches, with one tab for each group of channels and a last tab of single
 * switches. Static tables describe rows, columns and widgets; reConstructContent() throws away the
 * old tab's widgets and builds the new ones from these tables. The current tab lives in the model
 * under kTabAddress: the tab keys are bound to it, modelValueChanged() reacts to it, and
 * eventOpen() or a newly selected channel writes it through updateTableContents(). m_CurrentTab,
 * m_ChannelList and m_ChannelCount must be set before a table is made, because createCell() and
 * the column buttons read them.
 */
#include "OrvaneGUI/Setting/View_SettingRecallSafe.h"

#include <new>

#include <QMouseEvent>
#include <QPainter>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneChInfoMetaType.h"
#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Setting/SettingScrollBar_p.h"
#include "OrvaneGUI/Setting/SettingTabKey.h"
#include "OrvaneGUI/Setting/WidgetButtonForMultiBits.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory RecallSafeFactory;
typedef Widget_RecallSafeCell RSC;
using UIWidgets::PaintStateInfo;

// Entry k of a bit list belongs to column k of the tab's header list, so both must keep the same
// order and length. Here entry 2, BitPositionHA, sits under the third header, rcs_bg_ha.
const uint32_t kRecallSafeChBits[] = {RSC::BitPositionExclusive, RSC::BitPositionINPUT,  RSC::BitPositionHA,
                                      RSC::BitPositionPROCESSING, RSC::BitPositionSEND,  RSC::BitPositionFADER,
                                      RSC::BitPositionON,         RSC::BitPositionNAME};
const uint32_t kRecallSafeFxBusBits[] = {RSC::BitPositionWITHSEND, RSC::BitPositionExclusive, RSC::BitPositionFXGEQ,
                                         RSC::BitPositionFADER,    RSC::BitPositionON,        RSC::BitPositionNAME};
const uint32_t kRecallSafeMixBits[] = {RSC::BitPositionWITHSEND,   RSC::BitPositionExclusive, RSC::BitPositionFXGEQ,
                                       RSC::BitPositionPROCESSING, RSC::BitPositionFADER,     RSC::BitPositionON,
                                       RSC::BitPositionNAME};
// Mix, stereo and matrix rows share one set of headers. BitPositionBLANK holds the place of a
// column the row doesn't have, here the with-send one, so that the later entries stay under their
// own headers.
const uint32_t kRecallSafeStereoBits[] = {RSC::BitPositionBLANK,      RSC::BitPositionExclusive, RSC::BitPositionFXGEQ,
                                          RSC::BitPositionPROCESSING, RSC::BitPositionFADER,     RSC::BitPositionON,
                                          RSC::BitPositionNAME};
const uint32_t kRecallSafeMatrixBits[] = {RSC::BitPositionWITHSEND,   RSC::BitPositionExclusive, RSC::BitPositionBLANK,
                                          RSC::BitPositionPROCESSING, RSC::BitPositionFADER,     RSC::BitPositionON,
                                          RSC::BitPositionNAME};

// The length is taken from the array itself, so bits must be the name of an array and not a
// pointer: kRecallSafeChBits has 32 bytes / 4 = 8 entries.
#define RECALLSAFE_ROW(category, index, bits) {RSC::category, index, bits, sizeof(bits) / sizeof(bits[0])}
// The longest list that the channel tab can show; channelList() shortens it when there are fewer
// inputs.
const RSC::CategoryChInfo kRecallSafeChRows[] = {
    RECALLSAFE_ROW(InputChannel, 0, kRecallSafeChBits),  RECALLSAFE_ROW(InputChannel, 1, kRecallSafeChBits),
    RECALLSAFE_ROW(InputChannel, 2, kRecallSafeChBits),  RECALLSAFE_ROW(InputChannel, 3, kRecallSafeChBits),
    RECALLSAFE_ROW(InputChannel, 4, kRecallSafeChBits),  RECALLSAFE_ROW(InputChannel, 5, kRecallSafeChBits),
    RECALLSAFE_ROW(InputChannel, 6, kRecallSafeChBits),  RECALLSAFE_ROW(InputChannel, 7, kRecallSafeChBits),
    RECALLSAFE_ROW(InputChannel, 8, kRecallSafeChBits),  RECALLSAFE_ROW(InputChannel, 9, kRecallSafeChBits),
    RECALLSAFE_ROW(InputChannel, 10, kRecallSafeChBits), RECALLSAFE_ROW(InputChannel, 11, kRecallSafeChBits),
    RECALLSAFE_ROW(InputChannel, 12, kRecallSafeChBits), RECALLSAFE_ROW(InputChannel, 13, kRecallSafeChBits),
    RECALLSAFE_ROW(InputChannel, 14, kRecallSafeChBits), RECALLSAFE_ROW(InputChannel, 15, kRecallSafeChBits),
};
const RSC::CategoryChInfo kRecallSafeStInRows[] = {RECALLSAFE_ROW(StInChannel, 0, kRecallSafeChBits)};
// The second value is the index that goes into the parameter address, not the row number: row 1
// has index 2 here.
const RSC::CategoryChInfo kRecallSafeFxRtnRows[] = {RECALLSAFE_ROW(FxRtnChannel, 0, kRecallSafeChBits),
                                                    RECALLSAFE_ROW(FxRtnChannel, 2, kRecallSafeChBits)};
const RSC::CategoryChInfo kRecallSafeFxBusRows[] = {RECALLSAFE_ROW(FxBus, 0, kRecallSafeFxBusBits),
                                                    RECALLSAFE_ROW(FxBus, 1, kRecallSafeFxBusBits)};
// The order is tied to convertChInfoToTabCategory(), which computes a row from the channel counts.
// With 6 AUX, 2 stereo and no extension or SUB channels, matrix 1 gives 1 + 6 + 0 + 1 + 0 = 8, the
// last row here.
const RSC::CategoryChInfo kRecallSafeOutputRows[] = {
    RECALLSAFE_ROW(Mix, 0, kRecallSafeMixBits),       RECALLSAFE_ROW(Mix, 1, kRecallSafeMixBits),
    RECALLSAFE_ROW(Mix, 2, kRecallSafeMixBits),       RECALLSAFE_ROW(Mix, 3, kRecallSafeMixBits),
    RECALLSAFE_ROW(Mix, 4, kRecallSafeMixBits),       RECALLSAFE_ROW(Mix, 5, kRecallSafeMixBits),
    RECALLSAFE_ROW(Stereo, 0, kRecallSafeStereoBits), RECALLSAFE_ROW(Matrix, 0, kRecallSafeMatrixBits),
    RECALLSAFE_ROW(Matrix, 1, kRecallSafeMatrixBits),
};
#undef RECALLSAFE_ROW

struct RecallSafeTabList {
    const RSC::CategoryChInfo* rows;
    unsigned int count;
};
// Indexed by the tab's number. The counts are written by hand and must follow the arrays above,
// since createCell() trusts them as its bound. The OTHER tab has no entry; channelList() turns it
// away before it indexes.
const RecallSafeTabList kRecallSafeTabLists[5] = {
    {kRecallSafeChRows, 16}, {kRecallSafeStInRows, 1}, {kRecallSafeFxRtnRows, 2},
    {kRecallSafeFxBusRows, 2}, {kRecallSafeOutputRows, 9},
};

// Column header captions below ":/Setting/RecallSafe/", per list tab.
const char* const kRecallSafeChHeaders[] = {":/Setting/RecallSafe/rcs_bg_all",        ":/Setting/RecallSafe/rcs_bg_inputselect",
                                            ":/Setting/RecallSafe/rcs_bg_ha",         ":/Setting/RecallSafe/rcs_bg_processing",
                                            ":/Setting/RecallSafe/rcs_bg_sendto",     ":/Setting/RecallSafe/rcs_bg_fader_on",
                                            ":/Setting/RecallSafe/rcs_bg_on",         ":/Setting/RecallSafe/rcs_bg_name",
                                            nullptr};
// The closing null ends the loop that makes the header labels, so a list without it would be read
// past its end.
const char* const kRecallSafeFxBusHeaders[] = {":/Setting/RecallSafe/rcs_bg_withsend", ":/Setting/RecallSafe/rcs_bg_all",
                                               ":/Setting/RecallSafe/rcs_bg_fx",       ":/Setting/RecallSafe/rcs_bg_fader_on",
                                               ":/Setting/RecallSafe/rcs_bg_on",       ":/Setting/RecallSafe/rcs_bg_name",
                                               nullptr};
const char* const kRecallSafeOutputHeaders[] = {":/Setting/RecallSafe/rcs_bg_withsend",   ":/Setting/RecallSafe/rcs_bg_all",
                                                ":/Setting/RecallSafe/rcs_bg_geq",        ":/Setting/RecallSafe/rcs_bg_processing",
                                                ":/Setting/RecallSafe/rcs_bg_fader_on",   ":/Setting/RecallSafe/rcs_bg_on",
                                                ":/Setting/RecallSafe/rcs_bg_name",       nullptr};
// Indexed by the tab's number like kRecallSafeTabLists. The first three tabs share a header list
// because their rows share kRecallSafeChBits.
const char* const* const kRecallSafeHeaders[5] = {kRecallSafeChHeaders, kRecallSafeChHeaders, kRecallSafeChHeaders,
                                                  kRecallSafeFxBusHeaders, kRecallSafeOutputHeaders};

// Names without their folder, which the constructor puts in front. The size equals the number of
// names; taking one out without lowering it would leave a null entry that the preload loop still
// visits.
const char* const kRecallSafePreload[28] = {
    "rcs_bg_all",     "rcs_bg_fader_on",     "rcs_bg_fx",         "rcs_bg_gain_phi",    "rcs_bg_geq",
    "rcs_bg_ha",      "rcs_bg_inputselect",  "rcs_bg_name",       "rcs_bg_processing",  "rcs_bg_sendto",
    "rcs_bg_withsend", "bt_arw_off",         "bt_arw_off_handled", "bt_arw_on",         "bt_arw_on_handled",
    "bt_sf_off",      "bt_sf_off_handled",   "bt_sf_on",          "bt_sf_on_handled",   "rcs_bg_cell1",
    "rcs_bg_cell2",   "rcs_bg_textbase",     "rcs_list_shade_top", "rcs_list_shade_bottom", "bt_rnd_off",
    "bt_rnd_off_handled", "bt_rnd_on",       "bt_rnd_on_handled"};

const char kRecallSafeTitle[] = ":/Setting/Background/stt_ttl_recallsafe";
const unsigned kRecallSafeCentre = Qt::AlignHCenter | Qt::AlignVCenter;

// Each key gets two states: -1 in grey and its own tab number in white. The keys share one
// address, so this number is what tells them apart, and it must match the tab's place in the
// tables above.
UIWidgets::PAButtonData recallSafeTab(const char* title, TabPart part, int value) {
    return settingTabKey(title, part, true, kRecallSafeCentre, {KVariant(-1), 13, "#dadada"},
                         {KVariant(value), 13, "#FFFFFF"});
}
// The constructor replaces this caption with one made from the real number of inputs.
const UIWidgets::PAButtonData kRecallSafeTabCH = recallSafeTab("CH1-40", TabPart::LEFT, 0);
const UIWidgets::PAButtonData kRecallSafeTabSTIN = recallSafeTab("ST IN", TabPart::CENTRE, 1);
const UIWidgets::PAButtonData kRecallSafeTabFXRTN = recallSafeTab("FX RTN", TabPart::CENTRE, 2);
const UIWidgets::PAButtonData kRecallSafeTabFxBUS = recallSafeTab("FX", TabPart::CENTRE, 3);
const UIWidgets::PAButtonData kRecallSafeTabOutput = recallSafeTab("OUTPUT", TabPart::CENTRE, 4);
const UIWidgets::PAButtonData kRecallSafeTabOther = recallSafeTab("OTHER", TabPart::RIGHT, 5);

const UIWidgets::PABaseData kRecallSafeTextBase = {
    {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Setting/RecallSafe/rcs_bg_textbase"}};
const UIWidgets::PABaseData kRecallSafePlainBase = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PABaseData kRecallSafeBlackBase = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "#000000"}};

// Keys are 104 wide and placed without a gap from x = 88 on: key 5 starts at 88 + 520 = 608. Just
// the address of the record is stored, so the record must have static lifetime.
#define RECALLSAFE_TAB_ROW(name, i, record)                                                                        \
    {RecallSafeFactory::WT_BUTTON, name, 0, 88 + 104 * (i), 63, 104, 42, View_SettingRecallSafe::kTabAddress,      \
     nullptr, nullptr, true, false, false, nullptr, nullptr, &record, nullptr}
// These widgets live as long as the view. The constructor finds the CH key by its name and
// reConstructContent() finds BaseBGText, so a renamed row needs the same change there.
const RecallSafeFactory::WidgetData kRecallSafeFixedRows[] = {
    RECALLSAFE_TAB_ROW("ButtonCategoryCH", 0, kRecallSafeTabCH),
    RECALLSAFE_TAB_ROW("ButtonCategorySTIN", 1, kRecallSafeTabSTIN),
    RECALLSAFE_TAB_ROW("ButtonCategoryFXRTN", 2, kRecallSafeTabFXRTN),
    RECALLSAFE_TAB_ROW("ButtonCategoryFxBUS", 3, kRecallSafeTabFxBUS),
    RECALLSAFE_TAB_ROW("ButtonCategoryOutput", 4, kRecallSafeTabOutput),
    RECALLSAFE_TAB_ROW("ButtonCategoryOther", 5, kRecallSafeTabOther),
    {RecallSafeFactory::WT_BASE, "BaseBGText", 0, 0, 118, 800, 50, nullptr, nullptr, nullptr, false, false, false,
     nullptr, nullptr, &kRecallSafeTextBase, nullptr},
    {}};
#undef RECALLSAFE_TAB_ROW

// Kept apart from the fixed rows because this base, with everything in it, is deleted and made
// again on a change of tab.
const RecallSafeFactory::WidgetData kRecallSafeContentsRow[] = {
    {RecallSafeFactory::WT_BASE, "ContentsBase", 0, 0, 118, 800, 316, nullptr, nullptr, nullptr, false, false, false,
     nullptr, nullptr, &kRecallSafePlainBase, nullptr},
    {}};

// The top 50 are left to the column headers. The scroll bar starts at 40 + 713 = 753, right at the
// edge of the list, and has the list's height. constructContentOnOff() finds both by name.
const RecallSafeFactory::WidgetData kRecallSafeOnOffRows[] = {
    {RecallSafeFactory::WT_BASE, "OnOffContentsBase", 0, 40, 50, 713, 245, nullptr, nullptr, nullptr, true, false,
     true, nullptr, nullptr, &kRecallSafeBlackBase, nullptr},
    {RecallSafeFactory::WT_SCROLL_BAR, "ScrollBarVertical", 0, 753, 50, 36, 245, nullptr, nullptr, nullptr, true,
     false, false, nullptr, nullptr, &kSettingScrollBar, nullptr},
    {}};

#define RECALLSAFE_LABEL(name, title)                                                                              \
    const UIWidgets::PALabelData name = {false, 13, "#bebebe", Qt::AlignRight | Qt::AlignVCenter, title,           \
                                         {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}}
RECALLSAFE_LABEL(kRecallSafePatchLabel, "Patch");
RECALLSAFE_LABEL(kRecallSafeLinkLabel, "Channel Link");
RECALLSAFE_LABEL(kRecallSafeBusLabel, "Bus Setup");
#undef RECALLSAFE_LABEL
// The two states, 0 with the off image and 1 with the on image, are the values the button shows
// for the SafeOn parameter it is bound to.
#define RECALLSAFE_BUTTON(name, title)                                                                             \
    const UIWidgets::PAButtonData name = {                                                                         \
        UIWidgets::PAButton::ToggleOnRelease,                                                                      \
        true,                                                                                                      \
        title,                                                                                                     \
        kRecallSafeCentre,                                                                                         \
        2,                                                                                                         \
        {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Common/Button/bt_off", \
          ":/Common/Button/bt_off_handled"},                                                                       \
         {KVariant(1), 13, "#181818", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Common/Button/bt_on",  \
          ":/Common/Button/bt_on_handled"}},                                                                       \
        0}
RECALLSAFE_BUTTON(kRecallSafeInputButton, "Input");
RECALLSAFE_BUTTON(kRecallSafeOutputButton, "Output / Insert");
RECALLSAFE_BUTTON(kRecallSafeLinkButton, "Channel Link");
RECALLSAFE_BUTTON(kRecallSafeMix12Button, "Mix 1/2");
RECALLSAFE_BUTTON(kRecallSafeMix34Button, "Mix 3/4");
RECALLSAFE_BUTTON(kRecallSafeMix56Button, "Mix 5/6");
RECALLSAFE_BUTTON(kRecallSafeMtrx12Button, "Mtrx 1/2");
#undef RECALLSAFE_BUTTON
// The rows carry no name, just a tag. The height is fixed at 42, and an address of nullptr leaves
// a label without a parameter.
#define RECALLSAFE_OTHER(type, tag, x, y, w, address, record)                                                       \
    {RecallSafeFactory::type, nullptr, tag, x, y, w, 42, address, nullptr, nullptr, true, false, false, nullptr,     \
     nullptr, &record, nullptr}
// Tags run from 3 to 12 and so keep clear of 1 and 2, which constructContentOnOff() uses for
// header labels. A MixSetup index counts pairs: Mix 5/6 is (5 - 1) / 2 = 2.
const RecallSafeFactory::WidgetData kRecallSafeOtherRows[] = {
    RECALLSAFE_OTHER(WT_LABEL, 3, 123, 29, 128, nullptr, kRecallSafePatchLabel),
    RECALLSAFE_OTHER(WT_BUTTON, 4, 306, 29, 167, "/Setup/RecallSafe:0/KR:0/InputPatch:0/SafeOn:0",
                     kRecallSafeInputButton),
    RECALLSAFE_OTHER(WT_BUTTON, 5, 496, 29, 167, "/Setup/RecallSafe:0/KR:0/OutputPatch:0/SafeOn:0",
                     kRecallSafeOutputButton),
    RECALLSAFE_OTHER(WT_LABEL, 6, 123, 99, 128, nullptr, kRecallSafeLinkLabel),
    RECALLSAFE_OTHER(WT_BUTTON, 7, 306, 99, 167, "/Setup/RecallSafe:0/KR:0/ChannelLink:0/SafeOn:0",
                     kRecallSafeLinkButton),
    RECALLSAFE_OTHER(WT_LABEL, 8, 123, 169, 128, nullptr, kRecallSafeBusLabel),
    RECALLSAFE_OTHER(WT_BUTTON, 9, 306, 169, 117, "/Setup/RecallSafe:0/KR:0/MixSetup:0/SafeOn:0",
                     kRecallSafeMix12Button),
    RECALLSAFE_OTHER(WT_BUTTON, 10, 426, 169, 117, "/Setup/RecallSafe:0/KR:0/MixSetup:1/SafeOn:0",
                     kRecallSafeMix34Button),
    RECALLSAFE_OTHER(WT_BUTTON, 11, 546, 169, 117, "/Setup/RecallSafe:0/KR:0/MixSetup:2/SafeOn:0",
                     kRecallSafeMix56Button),
    RECALLSAFE_OTHER(WT_BUTTON, 12, 306, 219, 117, "/Setup/RecallSafe:0/KR:0/MatrixSetup:0/SafeOn:0",
                     kRecallSafeMtrx12Button),
    {}};
#undef RECALLSAFE_OTHER

// A shade over the list: drawn, never touched.
UIWidgets::PABase* makeRecallSafeShade(QWidget* parent, const QRect& geometry, const char* image) {
    // The parent owns the shade. The result is null when memory runs out, so whoever keeps the
    // pointer has to check it.
    UIWidgets::PABase* shade = new (std::nothrow) UIWidgets::PABase(parent);
    if (shade == nullptr) return nullptr;
    shade->setGeometry(geometry);
    (void)shade->addState(KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, image);
    shade->setClickable(false);
    shade->setDebuggable(false);
    (void)shade->setOpaquePaint(false);
    // The shade lies on top of the list; without this it would take the presses meant for the rows
    // in its strip.
    shade->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    return shade;
}

}  // namespace

// The six tab keys and SLOT_TAB share this address, so a tab change made by a key comes back to
// the view as modelValueChanged(SLOT_TAB).
const char View_SettingRecallSafe::kTabAddress[] = "/ConsoleStatus/GUI:0/View_SettingRecallSafe:0/Tab:0/Page:0";

// Sets up what stays the same for each tab. No tab content is made here: m_Table stays null until
// eventOpen() or a model change builds one.
View_SettingRecallSafe::View_SettingRecallSafe(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractSetting(info, parent) {
    // The view filters its own events as well, so that eventFilter() also sees presses on the bare
    // page.
    installEventFilter(this);
    setObjectName(QStringLiteral("View_SettingRecallSafe"));
    RecallSafeFactory factory;
    (void)factory.create(this, kRecallSafeFixedRows);
    (void)setTitle(QLatin1String(kRecallSafeTitle));
    // Lies at 118 + 50 = 168, on the upper edge of the list. It is a child of the view and not of
    // the contents base, so it outlives a change of tab but has to be raised again after it.
    m_TopShade = makeRecallSafeShade(this, QRect(15, 168, 770, 12), ":/Setting/RecallSafe/rcs_list_shade_top");
    setParameterName(QLatin1String(kSelectedCh), SLOT_SELECTED_CH, true);
    setParameterName(QLatin1String(kTabAddress), SLOT_TAB, true);
    UIWidgets::StyleCollection& styles = UIWidgets::StyleCollection::getInstance();
    // Registers the images up front under the full path that the widgets use.
    for (const char* image : kRecallSafePreload)
        (void)styles.addImage(QStringLiteral(":/Setting/RecallSafe/") + QLatin1String(image), true);
    UIWidgets::PAButton* chTab = findChild<UIWidgets::PAButton*>(QStringLiteral("ButtonCategoryCH"));
    // With 16 inputs the key reads CH1-16.
    if (chTab != nullptr)
        chTab->setTitle(QStringLiteral("CH1-%0").replace(QLatin1String("%0"),
                                                          QString::number(OrvaneChInfo::getInputAllChNum(false))));
}

View_SettingRecallSafe::~View_SettingRecallSafe() = default;

// The cast to unsigned covers negative numbers with one comparison: -1 becomes a huge value and,
// like a number above RecallSafeTabOther, falls back to the CH tab.
RecallSafeTabPageType View_SettingRecallSafe::decodeCategoryEnum(int value) const {
    return (unsigned)value <= RecallSafeTabOther ? (RecallSafeTabPageType)value : RecallSafeTabCH;
}

// Inverse of decodeCategoryEnum() for valid tabs; anything else becomes 0.
int View_SettingRecallSafe::encodeCategoryEnum(RecallSafeTabPageType tab) const {
    return (unsigned)tab <= RecallSafeTabOther ? (int)tab : 0;
}

// Reads the tab from the model, not from m_CurrentTab, so it can already name a tab whose widgets
// aren't built yet. Without model data it is the CH tab.
RecallSafeTabPageType View_SettingRecallSafe::getCurrentCategory() const {
    if (modelData(SLOT_TAB) == nullptr) return RecallSafeTabCH;
    return decodeCategoryEnum((int)modelValueUInt(SLOT_TAB));
}

// Returns a pointer into the static tables, which the caller must not free, and the number of rows
// in count. For OTHER and beyond the result is null with a count of 0.
const Widget_RecallSafeCell::CategoryChInfo* View_SettingRecallSafe::channelList(uint32_t tab, unsigned int& count) {
    count = 0;
    if (tab >= RecallSafeTabOther) return nullptr;
    count = kRecallSafeTabLists[tab].count;
    if (tab == RecallSafeTabCH) {
        const int inputs = OrvaneChInfo::getInputAllChNum(false);
        // The table sets the upper limit: 12 inputs give 12 rows, 40 still give 16. A negative
        // number leaves the count as it is.
        if (inputs >= 0 && (unsigned)inputs < count) count = (unsigned)inputs;
    }
    return kRecallSafeTabLists[tab].rows;
}

// Finds the tab that lists a channel and the row's distance from the top of the list in pixels,
// the unit of the table's scroll offset. An unlisted category gives the CH tab and -1, which
// callers take as no scrolling.
RecallSafeTabPageType View_SettingRecallSafe::convertChInfoToTabCategory(const OrvaneChInfo& channel,
                                                                         int& rowOffset) const {
    const int id = channel.getId();
    const int aux = OrvaneChInfo::getAUXChNum(false), auxExt = OrvaneChInfo::getAUXExtChNum(false);
    const int stereo = OrvaneChInfo::getStereoChNum(false), sub = OrvaneChInfo::getSUBChNum(false);
    RecallSafeTabPageType tab = RecallSafeTabCH;
    int row = -1;
    switch (channel.getCategory()) {
        case OrvaneChInfo::CH_CAT_INPUT: row = id; break;
        case OrvaneChInfo::CH_CAT_INPUT_EXT: row = id + OrvaneChInfo::getInputChNum(false); break;
        case OrvaneChInfo::CH_CAT_STIN: tab = RecallSafeTabSTIN, row = 0; break;
        case OrvaneChInfo::CH_CAT_FX_RTN: tab = RecallSafeTabFXRTN, row = 0; break;
        case OrvaneChInfo::CH_CAT_AUX: tab = RecallSafeTabOutput, row = id; break;
        // Two neighbouring ids share a row: 0 and 1 both land on the first row after the AUX ones,
        // 2 and 3 on the next. Stereo channels are halved in the same way.
        case OrvaneChInfo::CH_CAT_AUX_EXT: tab = RecallSafeTabOutput, row = id / 2 + aux; break;
        case OrvaneChInfo::CH_CAT_STEREO: tab = RecallSafeTabOutput, row = id / 2 + aux + auxExt / 2; break;
        case OrvaneChInfo::CH_CAT_SUB: tab = RecallSafeTabOutput, row = id + aux + auxExt / 2 + stereo / 2; break;
        case OrvaneChInfo::CH_CAT_MATRIX:
            // The sum counts the rows of the groups that come before the matrix rows, with the
            // paired groups halved.
            tab = RecallSafeTabOutput, row = id + aux + auxExt / 2 + stereo / 2 + sub;
            break;
        case OrvaneChInfo::CH_CAT_FX_BUS: tab = RecallSafeTabFxBUS, row = 0; break;
        default: break;
    }
    rowOffset = row < 0 ? -1 : row * (int)Widget_RecallSafeCell::CellSize;
    return tab;
}

// Switches to a tab and brings a row into view; a negative rowOffset leaves the scroll position
// alone.
kerr_t View_SettingRecallSafe::updateTableContents(RecallSafeTabPageType tab, int rowOffset) {
    // The write may already lead to reConstructContent() through modelValueChanged(). The call
    // below then finds the tab current and returns at once; without model data that call does the
    // work.
    if (modelData(SLOT_TAB) != nullptr) (void)setModelValue(KVariant((unsigned)tab), SLOT_TAB);
    const kerr_t built = reConstructContent(tab);
    if (rowOffset >= 0 && m_Table != nullptr) {
        const int offset = m_Table->offsetValue();
        // Scrolls only when the row's top edge is outside the window. With an offset of 100 and a
        // height of 245, 300 stays where it is, while 345 or 99 moves the list.
        if (rowOffset < offset || rowOffset >= offset + m_Table->height()) m_Table->setOffsetValue(rowOffset);
    }
    return built < 0 ? UIWidgets::ERR_CORRUPTED_DATA : UIWidgets::RES_NONE;
}

// Replaces the widgets of the old tab with those of the new one. The table, the scroll bar and the
// headers are children of m_ContentsBase and go with it.
kerr_t View_SettingRecallSafe::reConstructContent(RecallSafeTabPageType tab) {
    // The same tab keeps its widgets and its scroll position. This also ends the round trip when
    // the view's own write to SLOT_TAB comes back.
    if (tab == m_CurrentTab) return 0;
    if (m_ContentsBase != nullptr) {
        // The filters come off first so that eventFilter() isn't called for widgets that are being
        // destroyed.
        if (m_ScrollBar != nullptr) m_ScrollBar->removeEventFilter(this);
        if (m_Table != nullptr) m_Table->removeEventFilter(this);
        delete m_ContentsBase;
        // These pointers must be cleared with the base: eventFilter(), eventRefresh() and
        // setDefaultFocus() take a non-null m_Table as a live one, and the OTHER tab doesn't set
        // it again.
        m_ContentsBase = nullptr;
        m_OnOffContentsBase = nullptr;
        m_Table = nullptr;
        m_ScrollBar = nullptr;
    }
    // Set before building, because constructContentOnOff() picks its headers by the current tab,
    // and the table asks createCell() for rows from this list.
    m_CurrentTab = tab;
    m_ChannelList = channelList(tab, m_ChannelCount);
    RecallSafeFactory factory;
    UIWidgets::PAWidget* made = nullptr;
    (void)factory.create(this, kRecallSafeContentsRow, &made);
    m_ContentsBase = made;
    if (m_ContentsBase == nullptr) return kFail;
    UIWidgets::PAWidget* textBase = findChild<UIWidgets::PAWidget*>(QStringLiteral("BaseBGText"));
    kerr_t result = 0;
    // The OTHER tab has no columns and no scrolling list, so the header strip and the top shade
    // are hidden for it and come back with the next list tab.
    if (tab == RecallSafeTabOther) {
        (void)constructContentOther(m_ContentsBase);
        if (textBase != nullptr) textBase->hide();
        if (m_TopShade != nullptr) m_TopShade->hide();
    } else {
        result = constructContentOnOff(m_ContentsBase);
        if (textBase != nullptr) textBase->show();
        if (m_TopShade != nullptr) {
            m_TopShade->show();
            // The contents base was made after the shade and is stacked above it, so the shade has
            // to come to the front again.
            m_TopShade->raise();
        }
    }
    // Needed when the page is already visible: Qt keeps a child added later hidden until it is
    // shown.
    m_ContentsBase->show();
    return result;
}

// Builds a list tab in three steps: a header label for each column, a button in each header that
// is bound to that column in the listed rows, and the table with its scroll bar.
kerr_t View_SettingRecallSafe::constructContentOnOff(UIWidgets::PAWidget* contentsBase) {
    if (contentsBase == nullptr) return kFail;
    RecallSafeFactory factory;
    (void)factory.create(contentsBase, kRecallSafeOnOffRows);
    kerr_t result = 0;
    if (m_CurrentTab < RecallSafeTabOther) {
        const char* const* headers = kRecallSafeHeaders[m_CurrentTab];
        UIWidgets::PALabel* safeOn = new (std::nothrow) UIWidgets::PALabel(contentsBase);
        if (safeOn != nullptr) {
            // Tag 1 marks the header of the SafeOn column, tag 2 those of the bit columns. This
            // label must be made before the others, since the loop below goes by their order.
            safeOn->setTag(1);
            safeOn->setGeometry(140, 0, 68, 50);
        }
        for (int k = 0; headers[k] != nullptr; ++k) {
            UIWidgets::PALabel* label = new (std::nothrow) UIWidgets::PALabel(contentsBase);
            if (label == nullptr) continue;
            label->setTag(2);
            // Columns are 60 wide: column 0 starts at 209, column 7 at 209 + 420 = 629.
            label->setGeometry(209 + 60 * k, 0, 60, 50);
            label->setTitle(QLatin1String(headers[k]));
        }
    }
    if (m_ChannelList != nullptr && m_ChannelCount != 0) {
        int i = 0;
        // findChildren() gives the labels in the order they were made, so number 0 is the SafeOn
        // header and number k + 1 is header k. A PALabel made earlier in this base would shift the
        // columns. The list is fixed before the loop starts, so the buttons added inside it aren't
        // visited.
        for (UIWidgets::PALabel* label : contentsBase->findChildren<UIWidgets::PALabel*>()) {
            const int number = i++;
            if (label->tag() != 1 && label->tag() != 2) {
                label->setEditable(false);
                continue;
            }
            WidgetButtonForMultiBits* b = new (std::nothrow) WidgetButtonForMultiBits(
                label,
                label->tag() == 1 ? WidgetButtonForMultiBits::TYPE_USERLEVEL_ARROW
                                  : WidgetButtonForMultiBits::TYPE_RECALLSAFE_ARROW,
                0);
            if (b == nullptr) {
                // Notes the failure but carries on, so that the other columns still get their
                // buttons.
                result |= kFail;
                continue;
            }
            b->setGeometry(0, 0, label->width(), label->height());
            // Registers the rows under their row number j, so a single header button covers its
            // column in the whole list. The row count is the shortened one from channelList(), not
            // the table's length.
            for (unsigned j = 0; j < m_ChannelCount; ++j) {
                const Widget_RecallSafeCell::CategoryChInfo& row = m_ChannelList[j];
                // The SafeOn column doesn't come from the bit list: it has its own parameter below
                // the channel's address and uses the value 1.
                if (number == 0) {
                    (void)b->setParameterNameWithBitPotision(
                        Widget_RecallSafeCell::makeRecallSafePreAddress(row.category, row.index) +
                            QStringLiteral("SafeOn:0"),
                        1, j, true);
                    continue;
                }
                // Number 0 was handled above, so the subtraction can't wrap. A row with fewer
                // entries than there are headers is left out of the extra columns.
                if ((unsigned)number - 1 >= row.bitCount) continue;
                const uint32_t entry = row.bitList[number - 1];
                // Nothing is registered for a blank, so the column's button leaves that row out.
                // For a matrix row number 3 reads bitList[2], a blank under the GEQ header.
                if (entry == Widget_RecallSafeCell::BitPositionBLANK) continue;
                // With-send has an address of its own and uses 1 there; the other entries share
                // one address and are told apart by their bit. In a mix row number 1 takes the
                // first way and number 2 the second.
                const bool withSend = entry == Widget_RecallSafeCell::BitPositionWITHSEND;
                (void)b->setParameterNameWithBitPotision(
                    Widget_RecallSafeCell::makeRecallSafeAddress(row.category, row.index, withSend),
                    withSend ? 1u : entry, j, true);
            }
            b->setClickable(true);
        }
    }
    m_OnOffContentsBase = contentsBase->findChild<UIWidgets::PAWidget*>(QStringLiteral("OnOffContentsBase"));
    m_ScrollBar = contentsBase->findChild<Widget_ScrollBar*>(QStringLiteral("ScrollBarVertical"));
    // The other list tabs have at most two rows and need no scrolling. The hidden bar still
    // belongs to the contents base; clearing the pointer keeps it from being tied to the table
    // below.
    if (m_ScrollBar != nullptr && m_CurrentTab != RecallSafeTabCH && m_CurrentTab != RecallSafeTabOutput) {
        m_ScrollBar->hide();
        m_ScrollBar = nullptr;
    }
    if (m_OnOffContentsBase != nullptr) {
        // The view is the table's callback, so the rows come from createCell() and are bounded by
        // the same m_ChannelCount.
        m_Table = new (std::nothrow) RecallSafeTable(m_OnOffContentsBase, m_ChannelCount, *this);
        if (m_Table != nullptr) {
            m_Table->setGeometry(0, 0, m_OnOffContentsBase->width(), m_OnOffContentsBase->height());
            (void)m_Table->setGridSize(Widget_RecallSafeCell::CellSize);
            m_Table->setFocusPolicy(Qt::ClickFocus);
            m_Table->setFocus(Qt::OtherFocusReason);
            m_Table->installEventFilter(this);
            if (m_ScrollBar != nullptr) {
                (void)m_ScrollBar->setBuddy(m_Table);
                // Lets a press on the scroll bar give the focus back to the table, see
                // eventFilter().
                m_ScrollBar->installEventFilter(this);
            }
            (void)connect(m_Table, &UIWidgets::PAWidget::delegatePaintEvent, this,
                          &View_SettingRecallSafe::paintContentsArea);
            (void)makeRecallSafeShade(m_Table, QRect(40, 236, 713, 9), ":/Setting/RecallSafe/rcs_list_shade_bottom");
            m_Table->show();
        }
    }
    return result;
}

// Makes single switches, each bound to its own address, and no table. m_Table and m_ScrollBar
// therefore stay null on this tab.
kerr_t View_SettingRecallSafe::constructContentOther(UIWidgets::PAWidget* contentsBase) {
    if (contentsBase == nullptr) return kFail;
    RecallSafeFactory factory;
    (void)factory.create(contentsBase, kRecallSafeOtherRows);
    (void)connect(contentsBase, &UIWidgets::PAWidget::delegatePaintEvent, this,
                  &View_SettingRecallSafe::paintBaseContents);
    return 0;
}

// Makes the row for a channel of the current list. A null list, as on the OTHER tab, or an index
// past the shortened count gives null. The row description handed to the cell lies in static
// storage and stays valid after a change of tab.
UIWidgets::PATableCell* View_SettingRecallSafe::createCell(UIWidgets::PATable*, unsigned int index,
                                                           UIWidgets::PAWidget* parent) {
    if (m_CurrentTab > RecallSafeTabOther || m_ChannelList == nullptr || index >= m_ChannelCount) return nullptr;
    Widget_RecallSafeCell* cell = new (std::nothrow) Widget_RecallSafeCell(parent, index, m_ChannelList[index]);
    if (cell == nullptr) return nullptr;
    cell->resize((int)Widget_RecallSafeCell::CellWidth, (int)Widget_RecallSafeCell::CellSize);
    cell->setObjectName(QStringLiteral("RecallSafeCell"));
    cell->setClickable(false);
    return cell;
}

UIWidgets::PATableCell* View_SettingRecallSafe::modifyCell(UIWidgets::PATable*, unsigned int,
                                                           UIWidgets::PATableCell* cell) {
    // A row never changes its channel.
    return cell;
}

// Ends the life of a cell made with new in createCell().
kerr_t View_SettingRecallSafe::disposeCell(UIWidgets::PATable*, unsigned int, UIWidgets::PATableCell* cell) {
    delete cell;
    return 0;
}

int View_SettingRecallSafe::getCellSize(const UIWidgets::PATable*, unsigned int) const {
    return (int)Widget_RecallSafeCell::CellSize;
}

// Chooses the tab from the options: _ChInfo goes before _SelectedChannel, and that before
// _Category. Just the first one present counts; if its value is invalid, the model's current tab
// is used and the others aren't tried. The result is that of the base class.
kerr_t View_SettingRecallSafe::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t result = View_AbstractSetting::eventOpen(rect, options);
    setGeometry(rect);
    RecallSafeTabPageType tab = getCurrentCategory();
    int row = -1;
    if (options.contains(QStringLiteral("_ChInfo"))) {
        const OrvaneChInfo channel = qvariant_cast<OrvaneChInfo>(options.value(QStringLiteral("_ChInfo")));
        // The cast gives a default OrvaneChInfo when the option holds another type, so validity is
        // checked before the channel is used. Unlike _SelectedChannel, this option leaves the
        // selected channel in the model alone.
        if (channel.isValid()) tab = convertChInfoToTabCategory(channel, row);
    } else if (options.contains(QStringLiteral("_SelectedChannel"))) {
        const OrvaneChInfo channel(options.value(QStringLiteral("_SelectedChannel")).toUInt());
        if (channel.isValid()) {
            (void)setModelValue(KVariant((unsigned)channel.toData()), SLOT_SELECTED_CH);
            tab = convertChInfoToTabCategory(channel, row);
        }
    } else if (options.contains(QStringLiteral("_Category"))) {
        bool ok = false;
        const int value = options.value(QStringLiteral("_Category")).toInt(&ok);
        // Text that is no number keeps the current tab, while a number out of range, such as 9,
        // leads to the CH tab.
        if (ok) tab = decodeCategoryEnum(value);
    }
    (void)updateTableContents(tab, row);
    return result;
}

kerr_t View_SettingRecallSafe::eventRefresh() {
    const kerr_t result = View_AbstractSetting::eventRefresh();
    if (m_Table != nullptr) {
        // The rows' channel names are refreshed one by one through their chID(). The cast gives
        // null for a missing cell, which is skipped.
        for (unsigned i = 0; i < m_Table->cellCount(); ++i) {
            Widget_RecallSafeCell* cell = qobject_cast<Widget_RecallSafeCell*>(m_Table->tableCell(i));
            if (cell != nullptr && cell->chID() != nullptr) (void)cell->chID()->refreshCache();
        }
    }
    return result;
}

kerr_t View_SettingRecallSafe::eventClose() { return View_AbstractSetting::eventClose(); }

// Fails on the OTHER tab, which has no table to take the focus, and while another view has it.
kerr_t View_SettingRecallSafe::setDefaultFocus() {
    if (m_Table == nullptr || !isCurrentFocusedView()) return kFail;
    m_Table->setFocus(Qt::OtherFocusReason);
    return 0;
}

kerr_t View_SettingRecallSafe::getBookmarkTitle(QString& out) const {
    out = QStringLiteral("RECALL SAFE");
    return 0;
}

// Stores the tab under the key that eventOpen() reads, so a bookmark leads back to it: OUTPUT is
// saved as 4 and decoded to OUTPUT again. The scroll position isn't kept.
kerr_t View_SettingRecallSafe::getBookmarkOptions(QMap<QString, QVariant>& out) const {
    out.insert(QStringLiteral("_Category"), encodeCategoryEnum(getCurrentCategory()));
    return 0;
}

// A new tab value rebuilds the content; a new selected channel also changes the tab and scrolls to
// its row. The second way writes SLOT_TAB and may call this again, but the SLOT_TAB branch writes
// nothing, so it ends there.
kerr_t View_SettingRecallSafe::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    if (index == SLOT_TAB) {
        (void)reConstructContent(getCurrentCategory());
    } else if (index == SLOT_SELECTED_CH) {
        const OrvaneChInfo channel(modelValueUInt(SLOT_SELECTED_CH));
        int row = -1;
        // An invalid channel keeps the tab, and -1 keeps the scroll position.
        if (channel.isValid()) {
            const RecallSafeTabPageType tab = convertChInfoToTabCategory(channel, row);
            (void)updateTableContents(tab, row);
        } else {
            (void)updateTableContents(getCurrentCategory(), -1);
        }
    }
    return View_AbstractSetting::modelValueChanged(index, data);
}

bool View_SettingRecallSafe::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    return View_AbstractSetting::evaluateParameterAddress(widget, address);
}

// A press on the page, the table or the scroll bar moves the focus to the table. The event isn't
// consumed here; the base class decides whether it goes on. Without a table, as on the OTHER tab,
// the press has no extra effect.
bool View_SettingRecallSafe::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && m_Table != nullptr &&
        (watched == this || watched == m_Table || watched == m_ScrollBar))
        m_Table->setFocus(Qt::OtherFocusReason);
    return View_AbstractSetting::eventFilter(watched, event);
}

// Fills the whole table area, which shows wherever the rows don't cover it, as can happen in the
// tabs with one or two rows.
void View_SettingRecallSafe::paintContentsArea(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    QPainter painter(widget);
    UIWidgets::DrawHelper::fillRect(painter, QRect(0, 0, widget->width(), widget->height()),
                                    QColor(QStringLiteral("#242424")));
}

void View_SettingRecallSafe::paintBaseContents(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    QPainter painter(widget);
    painter.setPen(QColor(QStringLiteral("#666666")));
    // Each group of switches starts 15 below its line: 14 + 15 = 29, 84 + 15 = 99 and 154 + 15 =
    // 169, the y values in kRecallSafeOtherRows. The line at 274 closes the last group, whose
    // second row ends at 219 + 42 = 261.
    for (int y : {14, 84, 154, 274}) UIWidgets::DrawHelper::drawLine(painter, 123, y, 665, y);
}

}  // namespace ORVANE
