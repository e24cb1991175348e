/*
 * Configures the shared picker page for three kinds of control. Each constructor hands the core a
 * vocabulary, a label table, an item count and title images, then binds the store addresses of the
 * assignment. Those addresses carry a macro where the bank and item belong, and
 * evaluateParameterAddress expands it, so the same names serve whichever bank and item are
 * current. The vocabularies and titles are globals because the core keeps only a reference and a
 * pointer to them. The foot switch page also changes how the panel knob moves the focus.
 */
#include "OrvaneGUI/Setting/View_SettingUserDefinedControls.h"

#include "OrvaneGUI/Common/Widget_Picker.h"
#include "OrvaneGUI/Setting/Util_userDefinedFootSwitch.h"
#include "OrvaneGUI/Setting/Util_userDefinedKey.h"
#include "OrvaneGUI/Setting/Util_userDefinedKnob.h"
#include "UI/GUISystem/gui_Events.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory UdPageFactory;
using UIWidgets::PaintStateInfo;

// The vocabularies live as long as the program.
Util_userDefinedKey g_udPageKeyVocabulary;
Util_userDefinedKnob g_udPageKnobVocabulary;
Util_userDefinedFootSwitch g_udPageFootVocabulary;

// Read at the core's item index, so it needs at least as many entries as the item count passed
// with it: 6 here, 4 for the knobs, 1 for the foot switch. With a larger count eventRefresh would
// read past the end.
const char* g_udPageKeyTitles[6] = {
    ":/Setting/UserDefined/ud_keys_title_1", ":/Setting/UserDefined/ud_keys_title_2",
    ":/Setting/UserDefined/ud_keys_title_3", ":/Setting/UserDefined/ud_keys_title_4",
    ":/Setting/UserDefined/ud_keys_title_5", ":/Setting/UserDefined/ud_keys_title_6"};
const char* g_udPageKnobTitles[4] = {
    ":/Setting/UserDefined/ud_picker_title_knob_a", ":/Setting/UserDefined/ud_picker_title_knob_b",
    ":/Setting/UserDefined/ud_picker_title_knob_c", ":/Setting/UserDefined/ud_picker_title_knob_d"};
const char* g_udPageFootTitles[1] = {":/Setting/UserDefined/ud_picker_title_foot"};

// The bound addresses hold the macro; the node replaces it, with %1 the bank and %2 the item. With
// bank 1 and key 4, "#SEL_USERDEFINED_BANK_KEY/Function:0" becomes
// "/ConsoleSetup/UserDefinedKeys:0/Bank:1/Key:4/Function:0".
const char kUdPageKeyMacro[] = "#SEL_USERDEFINED_BANK_KEY";
const char kUdPageKeyNode[] = "/ConsoleSetup/UserDefinedKeys:0/Bank:%1/Key:%2";
const char kUdPageKnobMacro[] = "#SEL_USERDEFINED_BANK_KNOB";
const char kUdPageKnobNode[] = "/ConsoleSetup/UserDefinedKnobs:0/Bank:%1/Knob:%2";
const char kUdPageFootMacro[] = "#SEL_USERDEFINED_BANK_FOOTSWITCH";
const char kUdPageFootNode[] = "/ConsoleSetup/FootSwitch:0/Bank:%1/Port:%2";

const UIWidgets::PALabelData kUdPageItemTitle = {false, 12, "#dadada", Qt::AlignCenter, "",
                                                 {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
#define UD_PAGE_COLUMN(name, text, colour)                                                                         \
    const UIWidgets::PALabelData name = {false, 12, colour, Qt::AlignCenter, text,                                 \
                                         {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}}
UD_PAGE_COLUMN(kUdPageKeyFunc, "\nFunction", "#dadada");
UD_PAGE_COLUMN(kUdPageKeyParam1, "\nParameter 1", "#dadada");
UD_PAGE_COLUMN(kUdPageKeyParam2, "\nParameter 2", "#dadada");
UD_PAGE_COLUMN(kUdPageOtherFunc, "\nFunction", "#dfdfdf");
UD_PAGE_COLUMN(kUdPageOtherParam1, "\nParameter 1", "#dfdfdf");
UD_PAGE_COLUMN(kUdPageOtherParam2, "\nParameter 2", "#dfdfdf");
#undef UD_PAGE_COLUMN

// Tag 1 marks the item title that eventRefresh looks up, tag 2 the headings whose mouse events the
// core's constructor connects. A row stores the address of its label record, so the record must
// live as long as the table.
#define UD_PAGE_ROW(name, tag, x, y, w, h, clickable, record)                                                      \
    {UdPageFactory::WT_LABEL, name, tag, x, y, w, h, nullptr, nullptr, nullptr, clickable, false, false, nullptr,  \
     nullptr, &record, nullptr}
// The heading names must equal kUdCoreTitleNames in the core, or mouseTitle finds no picker for a
// tap. The item title spans y 17 to 65 and ends where the headings begin. The empty row ends the
// table, as the factory is given no row count.
const UdPageFactory::WidgetData kUdPageKeyRows[] = {
    UD_PAGE_ROW(nullptr, 1, 363, 17, 64, 48, false, kUdPageItemTitle),
    UD_PAGE_ROW("TitleFunc", 2, 46, 65, 196, 61, true, kUdPageKeyFunc),
    UD_PAGE_ROW("TitleParam1", 2, 301, 65, 196, 61, true, kUdPageKeyParam1),
    UD_PAGE_ROW("TitleParam2", 2, 559, 65, 196, 61, true, kUdPageKeyParam2),
    {}};
const UdPageFactory::WidgetData kUdPageKnobRows[] = {
    UD_PAGE_ROW(nullptr, 1, 364, 12, 72, 67, true, kUdPageItemTitle),
    UD_PAGE_ROW("TitleFunc", 2, 46, 65, 196, 61, true, kUdPageOtherFunc),
    UD_PAGE_ROW("TitleParam1", 2, 301, 65, 196, 61, true, kUdPageOtherParam1),
    UD_PAGE_ROW("TitleParam2", 2, 559, 65, 196, 61, true, kUdPageOtherParam2),
    {}};
const UdPageFactory::WidgetData kUdPageFootRows[] = {
    UD_PAGE_ROW(nullptr, 1, 364, 17, 72, 67, true, kUdPageItemTitle),
    UD_PAGE_ROW("TitleFunc", 2, 46, 65, 196, 61, true, kUdPageOtherFunc),
    UD_PAGE_ROW("TitleParam1", 2, 301, 65, 196, 61, true, kUdPageOtherParam1),
    UD_PAGE_ROW("TitleParam2", 2, 559, 65, 196, 61, true, kUdPageOtherParam2),
    {}};
#undef UD_PAGE_ROW

}  // namespace

View_SettingUserDefinedKey::View_SettingUserDefinedKey(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_SettingUserDefinedCore(info, parent, g_udPageKeyVocabulary, kUdPageKeyRows,
                                  Util_userDefinedKey::FUNCTION_COUNT, 6, g_udPageKeyTitles) {
    setObjectName(QStringLiteral("View_SettingUserDefinedKey"));
    // In this constructor's body a virtual call already reaches this class's
    // evaluateParameterAddress; from the core's constructor it would not, and the macro would stay
    // unexpanded. The bank address holds no macro, because expanding the others needs the bank's
    // value.
    bindSlots("/ConsoleSetup/UserDefinedKeys:0/BankSelect:0", "#SEL_USERDEFINED_BANK_KEY/Function:0",
              "#SEL_USERDEFINED_BANK_KEY/Parameter1:0", "#SEL_USERDEFINED_BANK_KEY/Parameter2:0",
              "#SEL_USERDEFINED_BANK_KEY/Option:0");
}

bool View_SettingUserDefinedKey::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    const bool result = View_SettingUserDefinedCore::evaluateParameterAddress(widget, address);
    // expandMacro stands left of the || so that it runs even when the core has answered true; the
    // other way round the macro could stay in the address.
    return expandMacro(address, kUdPageKeyMacro, kUdPageKeyNode) || result;
}

View_SettingUserDefinedKnob::View_SettingUserDefinedKnob(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_SettingUserDefinedCore(info, parent, g_udPageKnobVocabulary, kUdPageKnobRows,
                                  Util_userDefinedKnob::FUNCTION_COUNT, 4, g_udPageKnobTitles) {
    setObjectName(QStringLiteral("View_SettingUserDefinedKnob"));
    // A knob has no Option: Done leaves whatever is stored there.
    bindSlots("/ConsoleSetup/UserDefinedKnobs:0/BankSelect:0", "#SEL_USERDEFINED_BANK_KNOB/Function:0",
              "#SEL_USERDEFINED_BANK_KNOB/Parameter1:0", "#SEL_USERDEFINED_BANK_KNOB/Parameter2:0", nullptr);
}

bool View_SettingUserDefinedKnob::evaluateParameterAddress(const UIWidgets::PAWidget& widget,
                                                           QString& address) const {
    const bool result = View_SettingUserDefinedCore::evaluateParameterAddress(widget, address);
    return expandMacro(address, kUdPageKnobMacro, kUdPageKnobNode) || result;
}

View_SettingUserDefinedFootSwitch::View_SettingUserDefinedFootSwitch(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_SettingUserDefinedCore(info, parent, g_udPageFootVocabulary, kUdPageFootRows,
                                  Util_userDefinedFootSwitch::FUNCTION_COUNT, 1, g_udPageFootTitles) {
    setObjectName(QStringLiteral("View_SettingUserDefinedFootSwitch"));
    // With an item count of 1, eventOpen brings any index down to 0, so the expanded node ends in
    // Port:0.
    bindSlots("/ConsoleSetup/FootSwitch:0/BankSelect:0", "#SEL_USERDEFINED_BANK_FOOTSWITCH/Function:0",
              "#SEL_USERDEFINED_BANK_FOOTSWITCH/Parameter1:0", "#SEL_USERDEFINED_BANK_FOOTSWITCH/Parameter2:0",
              "#SEL_USERDEFINED_BANK_FOOTSWITCH/Option:0");
}

bool View_SettingUserDefinedFootSwitch::evaluateParameterAddress(const UIWidgets::PAWidget& widget,
                                                                 QString& address) const {
    const bool result = View_SettingUserDefinedCore::evaluateParameterAddress(widget, address);
    return expandMacro(address, kUdPageFootMacro, kUdPageFootNode) || result;
}

// Reached through the connection made in the core's constructor, because the slot is virtual. The
// 8 is the group the core names kUdCoreTouchAndTurnGroup, and both must change together.
void View_SettingUserDefinedFootSwitch::pickerPanelButton(UIWidgets::PAWidget* widget,
                                                          UIWidgets::HUIButtonEvent& event, bool&) {
    if (event.type() != UIWidgets::HUIButtonEvent::ButtonRelease || event.panelId().function() != 8) return;
    Widget_Picker* from = qobject_cast<Widget_Picker*>(widget);
    if (from == nullptr || !from->hasFocus()) return;
    // Only the direct successor is tried: if its list is empty the focus stays, and the picker
    // after it is not considered.
    Widget_Picker* to = nextPicker(from);
    if (to != nullptr && !to->titles().isEmpty()) (void)setFocusedPicker(to);
}

}  // namespace ORVANE
