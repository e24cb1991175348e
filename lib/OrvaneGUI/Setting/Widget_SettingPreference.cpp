/*
 * Builds one page of console preferences, chosen by the group passed to the constructor, and keeps
 * it in step with the parameter model. Static row tables describe the child widgets; the factory
 * creates them, after which the constructor looks up by name the ones it drives itself and binds
 * their addresses to slots of the page. Model changes come in through modelValueChanged and go to
 * the update method of that slot, while a button release opens a pull-down or writes the model.
 * The USB driver mode takes a longer path: a choice is held as pending, and Apply opens a
 * confirmation view that is given it. Children must exist before they are wired, and wired before
 * the first update.
 */
#include "OrvaneGUI/Setting/Widget_SettingPreference.h"

#include <string.h>

#include <new>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_View.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory PrefFactory;
using UIWidgets::PAButton;
using UIWidgets::PaintStateInfo;

// Indexed by the preference group, so the order has to match that of kPrefTables at the end of
// this namespace; a mismatch would put a title over the wrong page.
const char* const kPreferenceTitles[Widget_SettingPreference::PREFERENCE_COUNT] = {
    "Auto CH Select", "Confirmation", "Language", "Key Function", "USB", "Others"};

// One choice of a pull-down: the number kept in the model and the text shown for it. The position
// in the table is the row of the popup and is independent of the number.
struct PrefTableRow {
    unsigned int value;
    const char* text;
};
// Listed in display order, not by value: row 0 "sample" is stored as 4, while the stored value 0
// is "meter" in row 2. Rows can be moved freely, but the numbers are what the model holds.
const PrefTableRow kPrefDelayScale[] = {{4, "sample"}, {3, "frame"}, {0, "meter"}, {1, "feet"}, {2, "ms"}};
// Here too row and value differ: row 0 "60" is stored as 6 and row 1 "30" as 0.
const PrefTableRow kPrefDelayFrame[] = {{6, "60"}, {0, "30"},     {1, "30D"}, {2, "29.97"},
                                        {3, "29.97D"}, {4, "25"}, {5, "24"}};
const PrefTableRow kPrefDAWMode[] = {{1, "Brontal"}, {0, "Others"}};
// Expands to two arguments, the table and its row count. It needs the array itself, since sizeof
// on a pointer would give a wrong count, and it stays defined until the end of the file because
// the getters below use it.
#define PREF_TABLE(t) t, (int)(sizeof(t) / sizeof(t[0]))

QStringList prefTableTexts(const PrefTableRow* rows, int count) {
    QStringList out;
    for (int i = 0; i < count; ++i) out << QLatin1String(rows[i].text);
    return out;
}
// Maps a stored value to its row, or -1 when the table lacks it. The comparison is made as int, so
// a caller can pass -1 for "no value" and is sure to find no row in these tables.
int prefTableRow(const PrefTableRow* rows, int count, int value) {
    for (int i = 0; i < count; ++i)
        if ((int)rows[i].value == value) return i;
    return -1;
}
// An unknown value gives a null string, so a button shows a blank title rather than a wrong
// choice.
QString prefTableText(const PrefTableRow* rows, int count, int value) {
    const int row = prefTableRow(rows, count, value);
    return row < 0 ? QString() : QLatin1String(rows[row].text);
}
// A row outside the table gives 0, which is also a valid stored value in all three tables
// ("meter", "30", "Others"). The result therefore can't tell a bad row from a good one, and the
// select slots check the range before they call this.
unsigned int prefTableValue(const PrefTableRow* rows, int count, int row) {
    return row >= 0 && row < count ? rows[row].value : 0u;
}

// These six addresses are bound by the constructor to slots of the page itself, because their
// values need translating before a button can show them. Addresses written in the row tables below
// belong to the single button of that row instead.
const char kPrefLanguage[] = "/StaticSetup/Preference:0/Help:0/Language:0";
const char kPrefDelayScaleAddress[] = "/ConsoleSetup/Preference:0/Delay:0/Scale:0";
const char kPrefDelayFrameAddress[] = "/ConsoleSetup/Preference:0/Delay:0/Frame:0";
const char kPrefHomeKey[] = "/StaticSetup/Preference:0/HomeKey:0/Mode:0";
const char kPrefDAWModeAddress[] = "/ConsoleSetup/DAWRemote:0/DAWMode:0";
const char kPrefUsbDriver[] = "/ConsoleSetup/Preference:0/USB:0/DriverMode:0";
const unsigned kPrefLeft = Qt::AlignLeft | Qt::AlignVCenter;

// A null background selects IMAGE_TYPE_NONE, so the label paints no fill; a colour string selects
// IMAGE_TYPE_COLOR. The rows of the two labels that have a colour are also the label rows marked
// opaque.
#define PREF_LABEL_DATA(name, title, background, fontId, align)                                                     \
    const UIWidgets::PALabelData name = {false, fontId, "#bebebe", align, title,                                    \
                                         {KVariant(0), background ? PaintStateInfo::IMAGE_TYPE_COLOR              \
                                                                  : PaintStateInfo::IMAGE_TYPE_NONE,             \
                                          background}}
PREF_LABEL_DATA(kPrefLabelInput, "INPUT", nullptr, 12, kPrefLeft);
PREF_LABEL_DATA(kPrefLabelOutput, "OUTPUT", nullptr, 12, kPrefLeft);
PREF_LABEL_DATA(kPrefLabelCueSel, "[CUE] > [SEL] Link", nullptr, 12, kPrefLeft);
PREF_LABEL_DATA(kPrefLabelMemHi, "Memorize[SEL]Position for", nullptr, 12, kPrefLeft);
PREF_LABEL_DATA(kPrefLabelMemLo, "Each FADER BANK", nullptr, 12, kPrefLeft);
PREF_LABEL_DATA(kPrefLabelSelCue, "[SEND SEL] > [CUE] Link", nullptr, 12, kPrefLeft);
PREF_LABEL_DATA(kPrefLabelStore, "Store", nullptr, 12, kPrefLeft);
PREF_LABEL_DATA(kPrefLabelRecall, "Recall", nullptr, 12, kPrefLeft);
PREF_LABEL_DATA(kPrefLabelPatch, "INPUT Patch / OUTPUT Patch", nullptr, 12, kPrefLeft);
PREF_LABEL_DATA(kPrefLabelLanguage, "Ch Name Language", "#242424", 12, kPrefLeft);
PREF_LABEL_DATA(kPrefLabelInstruction,
                "To enter any special or non-Roman characters,\n please use the keyboard in Mirelo OR Editor.",
                "#242424", 10, kCentred);
PREF_LABEL_DATA(kPrefLabelTapBlink, "[TAP] Key Blink", nullptr, 12, kPrefLeft);
PREF_LABEL_DATA(kPrefLabelHomeKey, "[Home] Key", nullptr, 12, kPrefLeft);
PREF_LABEL_DATA(kPrefLabelDriverMode, "Driver Mode", nullptr, 12, kPrefLeft);
PREF_LABEL_DATA(kPrefLabelDelayScale, "Display Delay Scale", nullptr, 12, kPrefLeft);
PREF_LABEL_DATA(kPrefLabelFrameRate, "Frame Rate", nullptr, 12, kPrefLeft);
PREF_LABEL_DATA(kPrefLabelAssistance, "Panel Assistance", nullptr, 12, kPrefLeft);
PREF_LABEL_DATA(kPrefLabelDAWMode, "DAW Remote Mode", nullptr, 12, kPrefLeft);
#undef PREF_LABEL_DATA

// Describes a two-state button, off as state 0 and on as state 1. The parameter bound is true for
// the buttons whose row carries a model address and false for the home key buttons, which
// releaseHomeKeyButton handles. offPressed varies so that a button can show either the on or the
// off look while it is held in the off state.
#define PREF_ON_DATA(name, type, bound, title, offPressed)                                                        \
    const UIWidgets::PAButtonData name = {                                                                        \
        PAButton::type, bound, title, kCentred, 2,                                                                \
        {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Common/Button/bt_off", \
          offPressed},                                                                                            \
         {KVariant(1), 13, "#181818", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Common/Button/bt_on",  \
          ":/Common/Button/bt_on_handled"}},                                                                      \
        0}
PREF_ON_DATA(kPrefOn, ToggleOnRelease, true, "ON", ":/Common/Button/bt_on_handled");
PREF_ON_DATA(kPrefAssistance, ToggleOnRelease, true, "On", ":/Common/Button/bt_off_handled");
PREF_ON_DATA(kPrefHomeSelected, ToggleOnRelease, false, "Selected Channel", ":/Common/Button/bt_on_handled");
PREF_ON_DATA(kPrefHomeChStrip, ToggleOnRelease, false, "CH Strip", ":/Common/Button/bt_on_handled");
PREF_ON_DATA(kPrefHomeFader, ToggleOnRelease, false, "Fader", ":/Common/Button/bt_on_handled");
#undef PREF_ON_DATA
// side must be a string literal, as it is joined into the image paths at compile time: "l" gives
// ":/Common/Button/bt_l_off". The left and right pictures make the two mode buttons look like one
// split control.
#define PREF_MODE_DATA(name, title, side)                                                                         \
    const UIWidgets::PAButtonData name = {                                                                        \
        PAButton::ToggleOnRelease, false, title, kCentred, 2,                                                     \
        {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS,                       \
          ":/Common/Button/bt_" side "_off", ":/Common/Button/bt_" side "_off_handled"},                          \
         {KVariant(1), 13, "#181818", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS,                       \
          ":/Common/Button/bt_" side "_on", ":/Common/Button/bt_" side "_on_handled"}},                           \
        0}
PREF_MODE_DATA(kPrefMode1, "Mode 1", "l");
PREF_MODE_DATA(kPrefMode2, "Mode 2", "r");
#undef PREF_MODE_DATA
// One state is declared, so the second entry stays empty. Apply never shows an on state; whether
// it can be used is governed by setEnabled alone.
const UIWidgets::PAButtonData kPrefApply = {
    PAButton::Push, false, "Apply", kCentred, 1,
    {{KVariant(0), 13, "#dadada", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Common/Button/bt_off",
      ":/Common/Button/bt_off_handled"},
     {}},
    0};
const UIWidgets::PAButtonData kPrefLanguagePullDown = {
    PAButton::Push, false, "", kPrefLeft, 1,
    {{KVariant(0), 13, "#FFFFFF", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS,
      ":/Common/PullDown/pulldown_bt", ":/Common/PullDown/pulldown_bt_handled"},
     {}},
    0};
const UIWidgets::PAButtonData kPrefPullDown = {
    PAButton::Push, false, "", kCentred, 2,
    {{KVariant(0), 13, "#FFFFFF", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS,
      ":/Common/PullDown/pulldown_bt", ":/Common/PullDown/pulldown_bt_handled"},
     {KVariant(1), 13, "#FFFFFF", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Common/Button/bt_on",
      ":/Common/Button/bt_on_handled"}},
    0};
// Drawn beside the three home key buttons: with y 83 and height 109 it runs to 192, roughly from
// the middle of the first button (63 + 21 = 84) to the middle of the last (169 + 21 = 190). Move
// it together with them.
const UIWidgets::PABaseData kPrefHomeKeyPicture = {
    {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Setting/Preference/prf_bg_home_key"}};
// Just the starting picture; updateUsbDriverMode exchanges it for the one of the pending mode.
const UIWidgets::PABaseData kPrefUsbPicture = {
    {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Setting/Preference/USBDriverMode_Mode1"}};

// Fills one factory row and fixes the fields that no page here varies. The name is the object name
// by which the constructor finds the widget, so renaming a wired row means changing the wireButton
// or findChild call as well.
#define PREF_ROW(type, name, x, y, w, h, address, click, opaque, data)                                            \
    {PrefFactory::type, name, 0, x, y, w, h, address, nullptr, nullptr, click, false, opaque, nullptr, nullptr, data, \
     nullptr}
// Takes the label data by name and adds the address operator itself. Labels made this way have no
// model address, take no clicks and are not opaque.
#define PREF_LABEL(name, x, y, w, h, data) PREF_ROW(WT_LABEL, name, x, y, w, h, nullptr, false, false, &data)
// The ON buttons share one size and one data record, so a row needs only name, place and address.
// The address does the work: no slot of this class is connected to these buttons.
#define PREF_ON(name, x, y, address) PREF_ROW(WT_BUTTON, name, x, y, 60, 42, address, true, false, &kPrefOn)
// Lines are 53 apart (10, 63, 116, 169, 222): 42 for the button and 11 of gap. The last caption is
// too long for one line and is split into two labels of 21, at 222 and 243, which together match
// the height of its button. The empty last row ends the table; the factory gets no count, so new
// rows must go before it.
const PrefFactory::WidgetData kPrefAutoChSelect[] = {
    PREF_LABEL("LabelAutoChSelectInput", 0, 10, 260, 42, kPrefLabelInput),
    PREF_LABEL("LabelAutoChSelectOutput", 0, 63, 260, 42, kPrefLabelOutput),
    PREF_LABEL("LabelAutoChSelectCueSelLink", 0, 116, 260, 42, kPrefLabelCueSel),
    PREF_LABEL("LabelAutoChSelectMemSelPosForFaderbankHi", 0, 222, 260, 21, kPrefLabelMemHi),
    PREF_LABEL("LabelAutoChSelectMemSelPosForFaderbankLo", 0, 243, 260, 21, kPrefLabelMemLo),
    PREF_ON("BtnAutoChSelectInput", 305, 10, "/ConsoleSetup/Preference:0/AutoSelect:0/Input:0"),
    PREF_ON("BtnAutoChSelectOutput", 305, 63, "/ConsoleSetup/Preference:0/AutoSelect:0/Output:0"),
    PREF_ON("BtnAutoChSelectCueSelLink", 305, 116, "/ConsoleSetup/Preference:0/AutoSelect:0/Cue:0"),
    // A name of its own: a look-up by name finds the [CUE] > [SEL] button.
    PREF_ON("BtnAutoChSelectMemSelPosForFaderbank", 305, 222, "/ConsoleSetup/Preference:0/FaderBank:0/MemorizeSel:0"),
    PREF_LABEL("LabelAutoChSelectSelCueLink", 0, 169, 260, 42, kPrefLabelSelCue),
    PREF_ON("BtnAutoChSelectSelCueLink", 305, 169, "/ConsoleSetup/Preference:0/AutoSelect:0/SelCueLink:0"),
    {}};
const PrefFactory::WidgetData kPrefConfirmation[] = {
    PREF_LABEL("LabelStore", 0, 10, 260, 42, kPrefLabelStore),
    PREF_LABEL("LabelRecall", 0, 63, 260, 42, kPrefLabelRecall),
    PREF_LABEL("LabelInputSelectOutputPatch", 0, 116, 260, 42, kPrefLabelPatch),
    PREF_ON("BtnStore", 305, 10, "/ConsoleSetup/Preference:0/Confirmation:0/Store:0"),
    PREF_ON("BtnRecall", 305, 63, "/ConsoleSetup/Preference:0/Confirmation:0/Recall:0"),
    PREF_ON("BtnInputSelectOutputPatch", 305, 116, "/ConsoleSetup/Preference:0/Confirmation:0/Patch:0"),
    {}};
const PrefFactory::WidgetData kPrefLanguageRows[] = {
    PREF_ROW(WT_LABEL, "LabelLanguage", 0, 10, 175, 42, nullptr, false, true, &kPrefLabelLanguage),
    PREF_ROW(WT_BUTTON, "PopupmenuLanguage", 167, 10, 218, 42, nullptr, true, false, &kPrefLanguagePullDown),
    PREF_ROW(WT_LABEL, "Instruction", 0, 140, 396, 50, nullptr, false, true, &kPrefLabelInstruction),
    {}};
// The three home key buttons carry no address because together they show one model value, the set
// of chosen screens. The tap blink button is independent and is bound directly.
const PrefFactory::WidgetData kPrefKeyFunction[] = {
    PREF_LABEL("LabelTapBlink", 0, 10, 170, 42, kPrefLabelTapBlink),
    PREF_LABEL("LabelHomeKey", 0, 63, 170, 42, kPrefLabelHomeKey),
    PREF_ROW(WT_BUTTON, "BtnHomeKeySelectedCh", 180, 63, 185, 42, nullptr, true, false, &kPrefHomeSelected),
    PREF_ROW(WT_BUTTON, "BtnHomeKeyCHStrip", 180, 116, 185, 42, nullptr, true, false, &kPrefHomeChStrip),
    PREF_ROW(WT_BUTTON, "BtnHomeKeyFader", 180, 169, 185, 42, nullptr, true, false, &kPrefHomeFader),
    PREF_ON("BtnTapBlink", 305, 10, "/ConsoleSetup/Preference:0/TapBlink:0/On:0"),
    PREF_ROW(WT_BASE, nullptr, 122, 83, 36, 109, nullptr, false, false, &kPrefHomeKeyPicture),
    {}};
// The mode buttons touch without a gap (135 + 115 = 250), as their left and right pictures
// require. They have no address: a release changes just the pending mode, and the model keeps its
// value until the choice has been confirmed.
const PrefFactory::WidgetData kPrefUsb[] = {
    PREF_LABEL(nullptr, 0, 10, 170, 42, kPrefLabelDriverMode),
    PREF_ROW(WT_BUTTON, "btnDriverMode1", 135, 10, 115, 42, nullptr, true, false, &kPrefMode1),
    PREF_ROW(WT_BUTTON, "btnDriverMode2", 250, 10, 115, 42, nullptr, true, false, &kPrefMode2),
    PREF_ROW(WT_BASE, "baseImage", 0, 100, 389, 135, nullptr, true, false, &kPrefUsbPicture),
    PREF_ROW(WT_BUTTON, "btnApply", 250, 280, 115, 42, nullptr, true, false, &kPrefApply),
    {}};
// The three pull-downs have no address, since their titles are texts looked up from a stored
// number. Panel Assistance is a plain toggle and is bound in its row.
const PrefFactory::WidgetData kPrefOthers[] = {
    PREF_LABEL(nullptr, 0, 10, 170, 42, kPrefLabelDelayScale),
    PREF_ROW(WT_BUTTON, "PopupmenuDelayScale", 250, 10, 115, 42, nullptr, true, false, &kPrefPullDown),
    PREF_LABEL(nullptr, 0, 63, 170, 42, kPrefLabelFrameRate),
    PREF_ROW(WT_BUTTON, "PopupmenuDelayFrame", 250, 63, 115, 42, nullptr, true, false, &kPrefPullDown),
    PREF_LABEL(nullptr, 0, 116, 170, 42, kPrefLabelAssistance),
    PREF_ROW(WT_BUTTON, "PanelAssistance", 250, 116, 115, 42, "/ConsoleSetup/Preference:0/PanelAssistance:0/On:0",
             true, false, &kPrefAssistance),
    PREF_LABEL(nullptr, 0, 169, 170, 42, kPrefLabelDAWMode),
    PREF_ROW(WT_BUTTON, "DAW Remote Mode", 170, 169, 195, 42, nullptr, true, false, &kPrefPullDown),
    {}};
#undef PREF_ON
#undef PREF_LABEL
#undef PREF_ROW
// Indexed by the preference group in the same order as kPreferenceTitles. The constructor checks
// the group against PREFERENCE_COUNT before it reads from here.
const PrefFactory::WidgetData* const kPrefTables[Widget_SettingPreference::PREFERENCE_COUNT] = {
    kPrefAutoChSelect, kPrefConfirmation, kPrefLanguageRows, kPrefKeyFunction, kPrefUsb, kPrefOthers};

}  // namespace

// Creates the children of one group and wires that group alone. The members for other groups get
// no widget here, which is why the update methods test their buttons for null before using them.
Widget_SettingPreference::Widget_SettingPreference(UIWidgets::PAWidget* parent, PreferenceType group)
    : PABase(parent), m_Group(group) {
    setObjectName(QStringLiteral("Widget_SettingPreference"));
    (void)setOpaquePaint(false);
    (void)addState(KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr);
    // An unknown group would read past the end of kPrefTables. The page then stays without
    // children and bindings, and getPreferenceTitle likewise gives it no title.
    if (group >= PREFERENCE_COUNT) {
        K_DBGBRK();
        return;
    }
    // Has to run before the switch, because wireButton and setConditionAutoChSelect search the
    // children created here.
    PrefFactory factory;
    (void)factory.create(this, kPrefTables[group]);
    // The confirmation group falls to the default: its ON buttons are bound by their rows and need
    // nothing more.
    switch (group) {
        case PREFERENCE_AUTO_CH_SELECT: (void)setConditionAutoChSelect(); break;
        // The languages are fetched first, since updateLangButton enables the pull-down according
        // to their number.
        case PREFERENCE_LANGUAGE:
            (void)OrvaneGUIHelper::getLanguages(m_Languages);
            m_LangButton = wireButton("PopupmenuLanguage", &Widget_SettingPreference::showPopup);
            setParameterName(QLatin1String(kPrefLanguage), SLOT_LANGUAGE, true);
            (void)updateLangButton();
            break;
        case PREFERENCE_KEY_FUNCTION:
            m_HomeChStrip = wireButton("BtnHomeKeyCHStrip", &Widget_SettingPreference::releaseHomeKeyButton);
            m_HomeFader = wireButton("BtnHomeKeyFader", &Widget_SettingPreference::releaseHomeKeyButton);
            m_HomeSelectedCh = wireButton("BtnHomeKeySelectedCh", &Widget_SettingPreference::releaseHomeKeyButton);
            setParameterName(QLatin1String(kPrefHomeKey), SLOT_HOME_KEY, true);
            (void)updateHomeKeyButtons();
            break;
        // The order matters: the four widgets are found first, then the change signal is
        // connected, and the stored mode is set last. setUSBDriverMode reports a change by that
        // signal alone, so setting the mode before the connection would leave buttons, picture and
        // Apply as the tables made them.
        case PREFERENCE_USB: {
            m_DriverMode1 = wireButton("btnDriverMode1", &Widget_SettingPreference::releaseDriverModeButton);
            m_DriverMode2 = wireButton("btnDriverMode2", &Widget_SettingPreference::releaseDriverModeButton);
            m_UsbPicture = findChild<UIWidgets::PABase*>(QStringLiteral("baseImage"));
            m_UsbApply = wireButton("btnApply", &Widget_SettingPreference::releaseUsbApplyButton);
            // Nothing is pending yet. updateUsbDriverMode enables it once the pending mode differs
            // from the stored one.
            if (m_UsbApply != nullptr) m_UsbApply->setEnabled(false);
            setParameterName(QLatin1String(kPrefUsbDriver), SLOT_USB_DRIVER, true);
            (void)connect(this, &Widget_SettingPreference::usbDriverModeChanged, this,
                          &Widget_SettingPreference::onUSBDriverModeChanged);
            const KVariant stored = modelValue(SLOT_USB_DRIVER);
            // Without model data, or with a stored value above 1, no mode is taken up and neither
            // button is lit from here.
            if (modelData(SLOT_USB_DRIVER) != nullptr && stored.toUInt32() <= 1) (void)setUSBDriverMode(stored.toUInt32());
            break;
        }
        case PREFERENCE_OTHERS:
            m_DelayScaleButton = wireButton("PopupmenuDelayScale", &Widget_SettingPreference::showPopup);
            setParameterName(QLatin1String(kPrefDelayScaleAddress), SLOT_DELAY_SCALE, true);
            (void)updateDelayScaleButton();
            m_DelayFrameButton = wireButton("PopupmenuDelayFrame", &Widget_SettingPreference::showPopup);
            setParameterName(QLatin1String(kPrefDelayFrameAddress), SLOT_DELAY_FRAME, true);
            (void)updateDelayFrameButton();
            m_DAWModeButton = wireButton("DAW Remote Mode", &Widget_SettingPreference::showPopup);
            setParameterName(QLatin1String(kPrefDAWModeAddress), SLOT_DAW_MODE, true);
            (void)updateDAWRemoteModeButton();
            break;
        default: break;
    }
}

// The menu is constructed on the view, not on this page, so the page has to delete it itself;
// otherwise an open menu could outlive the page whose slots it calls.
Widget_SettingPreference::~Widget_SettingPreference() { closePopup(); }

QString Widget_SettingPreference::getPreferenceTitle(PreferenceType group) {
    return group < PREFERENCE_COUNT ? QLatin1String(kPreferenceTitles[group]) : QString();
}

// Finds a child by its table name and connects its release to the slot. A name that isn't found
// gives null without any message, and the methods that use the button then do nothing, so check
// the spelling in the table when a button seems dead.
PAButton* Widget_SettingPreference::wireButton(const char* name,
                                               void (Widget_SettingPreference::*slot)(UIWidgets::PAButton*)) {
    PAButton* b = findChild<PAButton*>(QLatin1String(name));
    if (b != nullptr) (void)connect(b, &PAButton::released, this, slot);
    return b;
}

// Changes and repaints the button only when its state really differs, so callers may pass the
// wanted state as often as they like. A null button is ignored.
void Widget_SettingPreference::showState(PAButton* button, bool on) {
    if (button == nullptr || button->isOnState() == on) return;
    (void)button->changeState(on ? 1 : 0, false);
    button->update();
}

// On one product type the input and output selection isn't offered: both captions and both buttons
// are greyed out. On other products the page stays as the table built it.
kerr_t Widget_SettingPreference::setConditionAutoChSelect() {
    if (OrvaneProductInfo::getInstance()->productType() != PRODUCT_DA_VAVE) return 0;
    for (const char* name : {"LabelAutoChSelectInput", "LabelAutoChSelectOutput"})
        if (QWidget* l = findChild<QWidget*>(QLatin1String(name))) l->setEnabled(false);
    for (const char* name : {"BtnAutoChSelectInput", "BtnAutoChSelectOutput"}) {
        PAButton* b = findChild<PAButton*>(QLatin1String(name));
        if (b == nullptr) continue;
        // The name in slot 0 is replaced first, so that the address from the row table no longer
        // drives the button when it is then disabled and put in the off state.
        b->setParameterName(QStringLiteral(""), 0, true);
        b->setEnabled(false);
        (void)b->changeState(0, false);
    }
    return 0;
}

// ------------------------------------------------------------ value tables

QStringList Widget_SettingPreference::getDelayScaleList() const { return prefTableTexts(PREF_TABLE(kPrefDelayScale)); }
QStringList Widget_SettingPreference::getDelayFrameList() const { return prefTableTexts(PREF_TABLE(kPrefDelayFrame)); }
QStringList Widget_SettingPreference::getDAWRemoteModeList() const { return prefTableTexts(PREF_TABLE(kPrefDAWMode)); }
QString Widget_SettingPreference::getDelayScaleDisplayName(int value) const {
    return prefTableText(PREF_TABLE(kPrefDelayScale), value);
}
QString Widget_SettingPreference::getDelayFrameDisplayName(int value) const {
    return prefTableText(PREF_TABLE(kPrefDelayFrame), value);
}
QString Widget_SettingPreference::getDAWRemoteModeName(int value) const {
    return prefTableText(PREF_TABLE(kPrefDAWMode), value);
}
// Translates a popup row into the number to store, for example row 4 "ms" into 2.
// findDelayScaleTableIndex is the way back: 2 gives row 4.
unsigned int Widget_SettingPreference::getDelayScaleMMSValue(int row) const {
    return prefTableValue(PREF_TABLE(kPrefDelayScale), row);
}
unsigned int Widget_SettingPreference::getDelayFrameMMSValue(int row) const {
    return prefTableValue(PREF_TABLE(kPrefDelayFrame), row);
}
unsigned int Widget_SettingPreference::getDAWRemoteModeMMSValue(int row) const {
    return prefTableValue(PREF_TABLE(kPrefDAWMode), row);
}
int Widget_SettingPreference::findDelayScaleTableIndex(int value) const {
    return prefTableRow(PREF_TABLE(kPrefDelayScale), value);
}
int Widget_SettingPreference::findDelayFrameTableIndex(int value) const {
    return prefTableRow(PREF_TABLE(kPrefDelayFrame), value);
}
int Widget_SettingPreference::findDAWRemoteModeTableIndex(int value) const {
    return prefTableRow(PREF_TABLE(kPrefDAWMode), value);
}

// The stored number is the set of chosen screens minus 1, so 0 to 6 cover the seven non-empty sets
// of three screens. Anything above 6 is read as 5, which is the set 6: Fader and Selected Channel.
// Negative values pass through for updateHomeKeyButtons to handle.
int Widget_SettingPreference::getCurrentHomeKeyMMSValue() const {
    const int mode = modelValueInt(SLOT_HOME_KEY);
    return mode > 6 ? 5 : mode;
}

// ------------------------------------------------------------ refreshes

kerr_t Widget_SettingPreference::refresh() {
    (void)updateLangButton();
    (void)updateDelayScaleButton();
    (void)updateDelayFrameButton();
    (void)updateHomeKeyButtons();
    // Takes the stored mode as the pending one again, so a choice not yet applied is dropped: with
    // 0 stored and 1 pending, Mode 1 lights up again and Apply is disabled. Stored values above 1
    // are ignored.
    if (modelData(SLOT_USB_DRIVER) != nullptr) {
        const unsigned int stored = modelValueUInt(SLOT_USB_DRIVER);
        if (stored <= 1) (void)setUSBDriverMode(stored);
    }
    return 0;
}

// The index is the slot number given to setParameterName in the constructor. The USB slot isn't
// among the cases: its stored value is taken up by the constructor and by refresh, so a model
// change doesn't replace a choice the user is still making.
kerr_t Widget_SettingPreference::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    (void)PABase::modelValueChanged(index, data);
    switch (index) {
        case SLOT_LANGUAGE: return updateLangButton();
        case SLOT_DELAY_SCALE: return updateDelayScaleButton();
        case SLOT_DELAY_FRAME: return updateDelayFrameButton();
        case SLOT_HOME_KEY: return updateHomeKeyButtons();
        case SLOT_DAW_MODE: return updateDAWRemoteModeButton();
        default: return 0;
    }
}

kerr_t Widget_SettingPreference::updateLangButton() {
    if (m_LangButton == nullptr) return 0;
    // The leading spaces indent the text, because this pull-down is left aligned while the others
    // are centred.
    m_LangButton->setTitle(QStringLiteral("    ") + modelValueText(SLOT_LANGUAGE));
    // With a single language there is nothing to choose; createPopup refuses a list of fewer than
    // two rows for the same reason.
    m_LangButton->setEnabled(m_Languages.size() > 1);
    m_LangButton->update();
    return 0;
}

// The button is updated at once because its enabled state depends on the length of the list. A
// menu already open keeps the rows it was built with.
kerr_t Widget_SettingPreference::setLanguages(const QStringList& languages) {
    m_Languages = languages;
    return updateLangButton();
}

kerr_t Widget_SettingPreference::updateDelayScaleButton() {
    if (m_DelayScaleButton == nullptr) return 0;
    // Without model data the value is set to -1, which no table row has, so the title stays blank.
    // Passing 0 instead would show "meter" as if it had been chosen.
    const int value = modelData(SLOT_DELAY_SCALE) != nullptr ? modelValueInt(SLOT_DELAY_SCALE) : -1;
    m_DelayScaleButton->setTitle(getDelayScaleDisplayName(value));
    m_DelayScaleButton->update();
    return 0;
}

kerr_t Widget_SettingPreference::updateDelayFrameButton() {
    if (m_DelayFrameButton == nullptr) return 0;
    const int value = modelData(SLOT_DELAY_FRAME) != nullptr ? modelValueInt(SLOT_DELAY_FRAME) : -1;
    m_DelayFrameButton->setTitle(getDelayFrameDisplayName(value));
    m_DelayFrameButton->update();
    return 0;
}

kerr_t Widget_SettingPreference::updateDAWRemoteModeButton() {
    if (m_DAWModeButton == nullptr) return 0;
    const int value = modelData(SLOT_DAW_MODE) != nullptr ? modelValueInt(SLOT_DAW_MODE) : -1;
    m_DAWModeButton->setTitle(getDAWRemoteModeName(value));
    m_DAWModeButton->update();
    return 0;
}

// Splits the stored mode into its screens: bit 1 is CH Strip, bit 2 Fader and bit 4 Selected
// Channel. Mode 4, for example, is set 5 and lights CH Strip and Selected Channel. All three
// buttons are needed, so the method does nothing on other pages.
kerr_t Widget_SettingPreference::updateHomeKeyButtons() {
    if (m_HomeChStrip == nullptr || m_HomeFader == nullptr || m_HomeSelectedCh == nullptr) return 0;
    const int mode = getCurrentHomeKeyMMSValue();
    // The mode is the set of screens minus 1; a negative mode offers none.
    const unsigned int set = mode < 0 ? 0u : (unsigned int)mode + 1u;
    showState(m_HomeChStrip, (set & 1u) != 0);
    showState(m_HomeFader, (set & 2u) != 0);
    showState(m_HomeSelectedCh, (set & 4u) != 0);
    return 0;
}

// ------------------------------------------------------------ pull-downs

void Widget_SettingPreference::closePopup() {
    delete m_Popup;
    m_Popup = nullptr;
}

// Builds the menu to the left of its button and returns null when it can't: the direct parent must
// be a View, as the menu is placed in the view's coordinates, and there must be at least two rows.
// The caller connects, shows and owns the result.
Widget_PopupMenu* Widget_SettingPreference::createPopup(PAButton* button, const QStringList& rows, int selected) {
    UIWidgets::View* view = qobject_cast<UIWidgets::View*>(parentWidget());
    if (view == nullptr || button == nullptr || rows.size() < 2) return nullptr;
    // The height is computed for nine rows at most, though all rows are handed to the menu. Twelve
    // languages therefore get the height of nine, while the seven frame rates get their full
    // height.
    const int count = rows.size() < 9 ? rows.size() : 9;
    const int h = Widget_PopupMenu::getHeight((unsigned int)count);
    const int w = button->width() + 20;
    const QRect b(button->mapTo(view, QPoint(0, 0)), button->size());
    const int centre = b.top() + b.height() / 2;
    // The menu is centred on the button first, and moved only if it would leave the view.
    int top = centre - h / 2;
    // The nozzle is the pointer toward the button. It stays -1 while the menu is centred; once the
    // menu has been moved, the offset has to be given so that the pointer still meets the button.
    int nozzle = -1;
    // Both corrections set the nozzle to centre - 10 - top. Here top is 10, hence centre - 20: a
    // button centred at 31 gets 11. At the lower edge, a view of 480 with a menu of 200 and a
    // centre of 400 moves the top from 300 to 280 and gives 110.
    if (top < 0) {
        top = 10;
        nozzle = centre - 20;
    } else if (top + h > view->height()) {
        top = view->height() - h;
        nozzle = centre - 10 - top;
    }
    // Its right edge one pixel left of the button.
    Widget_PopupMenu* menu = new (std::nothrow) Widget_PopupMenu(*view, QRect(b.left() - w, top, w, h), rows, selected, 13);
    if (menu == nullptr) return nullptr;
    (void)menu->setNozzle(Widget_PopupMenu::NOZZLE_RIGHT, nozzle);
    (void)menu->setSelectIndex(selected);
    return menu;
}

// Serves all pull-downs of the page. The button decides three things: the rows, the row marked as
// current and the slot that receives the choice. A menu still open is closed first, so m_Popup
// holds one menu at most.
void Widget_SettingPreference::showPopup(PAButton* button) {
    closePopup();
    if (button == nullptr) return;
    QStringList rows;
    int selected = -1;
    void (Widget_SettingPreference::*select)(int32_t) = nullptr;
    if (button == m_LangButton) {
        rows = m_Languages;
        // indexOf gives -1 when the stored text isn't in the list, and the menu then opens without
        // a current row, as it does for a number missing from the other tables.
        selected = rows.indexOf(modelValueText(SLOT_LANGUAGE));
        select = &Widget_SettingPreference::selectLangPopup;
    } else if (button == m_DelayScaleButton) {
        rows = getDelayScaleList();
        selected = modelData(SLOT_DELAY_SCALE) != nullptr ? findDelayScaleTableIndex(modelValueInt(SLOT_DELAY_SCALE)) : -1;
        select = &Widget_SettingPreference::selectDelayScalePopup;
    } else if (button == m_DelayFrameButton) {
        rows = getDelayFrameList();
        selected = modelData(SLOT_DELAY_FRAME) != nullptr ? findDelayFrameTableIndex(modelValueInt(SLOT_DELAY_FRAME)) : -1;
        select = &Widget_SettingPreference::selectDelayFramePopup;
    } else if (button == m_DAWModeButton) {
        rows = getDAWRemoteModeList();
        selected = modelData(SLOT_DAW_MODE) != nullptr ? findDAWRemoteModeTableIndex(modelValueInt(SLOT_DAW_MODE)) : -1;
        select = &Widget_SettingPreference::selectDAWRemoteModePopup;
    } else {
        return;
    }
    m_Popup = createPopup(button, rows, selected);
    if (m_Popup == nullptr) return;
    (void)connect(m_Popup, &Widget_PopupMenu::selected, this, select);
    (void)m_Popup->show(true);
}

// The language is stored as text, unlike the other choices. The length passed is one more than the
// text so that the closing null byte goes with it: seven letters are stored as eight bytes.
void Widget_SettingPreference::selectLangPopup(int32_t row) {
    if (row < 0 || row >= m_Languages.size()) return;
    const QByteArray text = m_Languages.at(row).toLatin1();
    (void)setModelValue(KVariant(text.constData(), (unsigned int)text.size() + 1), SLOT_LANGUAGE);
    (void)OrvaneGUIHelper::setMultiLanguageFont();
}

// Like the other two number slots, it checks the row and then writes the model. The title isn't
// touched here; it follows through modelValueChanged.
void Widget_SettingPreference::selectDelayScalePopup(int32_t row) {
    if (row < 0 || row >= getDelayScaleList().size()) return;
    (void)setModelValue(KVariant(getDelayScaleMMSValue(row)), SLOT_DELAY_SCALE);
}

void Widget_SettingPreference::selectDelayFramePopup(int32_t row) {
    if (row < 0 || row >= getDelayFrameList().size()) return;
    (void)setModelValue(KVariant(getDelayFrameMMSValue(row)), SLOT_DELAY_FRAME);
}

void Widget_SettingPreference::selectDAWRemoteModePopup(int32_t row) {
    if (row < 0 || row >= getDAWRemoteModeList().size()) return;
    (void)setModelValue(KVariant(getDAWRemoteModeMMSValue(row)), SLOT_DAW_MODE);
}

// ------------------------------------------------------------ home key

void Widget_SettingPreference::releaseHomeKeyButton(PAButton* button) {
    if (m_HomeChStrip == nullptr || m_HomeFader == nullptr || m_HomeSelectedCh == nullptr || button == nullptr) return;
    // Uses the same bits as updateHomeKeyButtons: CH Strip and Selected Channel on give 1 + 4 = 5,
    // stored as 4.
    const unsigned int set = (m_HomeChStrip->isOnState() ? 1u : 0u) + (m_HomeFader->isOnState() ? 2u : 0u) +
                             (m_HomeSelectedCh->isOnState() ? 4u : 0u);
    // The user switched off the last lit button. It is lit again and nothing is written; an empty
    // set has no stored form, since 0 - 1 would wrap to a huge unsigned number.
    if (set == 0) {
        // At least one screen stays chosen.
        showState(button, true);
        return;
    }
    (void)setModelValue(KVariant(set - 1u), SLOT_HOME_KEY);
    (void)updateHomeKeyButtons();
}

// ------------------------------------------------------------ USB driver mode

kerr_t Widget_SettingPreference::setUSBDriverMode(unsigned int mode) {
    // Modes are 0 and 1, shown as Mode 1 and Mode 2. Another value is refused and leaves the
    // pending mode as it was.
    if (mode > 1) return kFail;
    // The signal goes out just for a real change, so setting the same mode again repaints nothing.
    // releaseDriverModeButton has to allow for that.
    if (mode != m_PendingDriverMode) {
        m_PendingDriverMode = mode;
        emit usbDriverModeChanged();
    }
    return 0;
}

void Widget_SettingPreference::onUSBDriverModeChanged() { (void)updateUsbDriverMode(); }

// Brings buttons, picture and Apply in line with the pending mode. It fails when one of the four
// widgets is missing, so the display isn't changed in part.
kerr_t Widget_SettingPreference::updateUsbDriverMode() {
    if (m_DriverMode1 == nullptr || m_DriverMode2 == nullptr || m_UsbApply == nullptr || m_UsbPicture == nullptr)
        return kFail;
    // A value above 1 means that no mode has been taken up yet, and the display is left alone.
    if (m_PendingDriverMode > 1) return 0;
    showState(m_DriverMode1, m_PendingDriverMode == 0);
    showState(m_DriverMode2, m_PendingDriverMode == 1);
    (void)m_UsbPicture->addState(KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                 m_PendingDriverMode == 0 ? ":/Setting/Preference/USBDriverMode_Mode1"
                                                          : ":/Setting/Preference/USBDriverMode_Mode2");
    m_UsbPicture->update();
    // Apply is offered only while the pending mode differs from the stored one: choosing Mode 2
    // with 0 stored enables it, and going back to Mode 1 disables it again.
    m_UsbApply->setEnabled(m_PendingDriverMode != modelValueUInt(SLOT_USB_DRIVER));
    m_UsbApply->update();
    return 0;
}

// Releasing the button that is already lit toggles it off, but the pending mode stays the same and
// no signal comes. The states are therefore set again at the end, which keeps exactly one of the
// two lit.
void Widget_SettingPreference::releaseDriverModeButton(PAButton* button) {
    if (button == nullptr) return;
    if (button == m_DriverMode1)
        (void)setUSBDriverMode(0);
    else if (button == m_DriverMode2)
        (void)setUSBDriverMode(1);
    // The released button stays on: the buttons always show the pending mode.
    if (m_PendingDriverMode <= 1) {
        showState(m_DriverMode1, m_PendingDriverMode == 0);
        showState(m_DriverMode2, m_PendingDriverMode == 1);
    }
}

// Writes nothing to the model itself. It asks the GUI system to open the confirmation view and
// hands it the message and the pending mode.
void Widget_SettingPreference::releaseUsbApplyButton(PAButton*) {
    UIWidgets::View* view = nullptr;
    // Climbs to the nearest View above the page, since that gives access to the GUI system. Unlike
    // createPopup, it also works when other widgets lie between the page and the view.
    for (QWidget* w = parentWidget(); w != nullptr && view == nullptr; w = w->parentWidget())
        view = qobject_cast<UIWidgets::View*>(w);
    // Without a view there is no one to send the request through, and without a valid pending mode
    // there is nothing to confirm.
    if (view == nullptr || m_PendingDriverMode > 1) return;
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_Message"),
                   QStringLiteral("Changing the USB Driver Mode requires\nthe console to be restarted"));
    options.insert(QStringLiteral("_DriverMode"), m_PendingDriverMode);
    (void)view->getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmUSBDriverMode"), options, true);
}

}  // namespace ORVANE

#undef PREF_TABLE
