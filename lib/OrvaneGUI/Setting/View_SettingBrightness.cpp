/*
 * Builds the brightness page from a static widget table and keeps the power-saving pull-down in
 * step with the model. The bank, slider, value and appearance rows carry a parameter address, and
 * the selected bank is put into each address that holds the macro. The pull-down has no address in
 * the table: its title is worked out from the stored seconds. A choice in the popup is only
 * written to the model, and the change notice then brings the new title. The time map has to be
 * filled before a title is looked up.
 */
#include "OrvaneGUI/Setting/View_SettingBrightness.h"

#include <new>

#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUIWidget/gui_PASlider2.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory BrightF;
using UIWidgets::PaintStateInfo;

// One choice of the pull-down. The text is both what the user sees and the key for the way back to
// seconds, so texts must be unique. Seconds fit 16 bits, and 65535 is the value of kNever.
struct PowerSavingTimeRow {
    const char* text;
    uint16_t seconds;
};
// The order here is the order of the popup rows. A stored time that is not listed is shown as
// "Never", so that row has to stay.
const PowerSavingTimeRow kPowerSavingTimes[] = {
    {"30 Seconds", 30}, {"2 Minutes", 120}, {"5 Minutes", 300}, {"10 Minutes", 600}, {"15 Minutes", 900},
    {"30 Minutes", 1800}, {"1 Hour", 3600}, {"2 Hours", 7200}, {"4 Hours", 14400}, {"Never", 65535},
};

// The bank choice itself lies outside the banks, so this address holds no macro and can be read to
// resolve the others.
const char kBrightBankSelect[] = "/StaticSetup/Brightness:0/Select:0";
const char kBrightPowerSaving[] = "#SEL_BANK/PowerSavingSecond:0";
// Stands for the path of the selected bank and must match the start of the addresses around it
// letter for letter, as it is replaced as plain text.
const char kBrightBankMacro[] = "#SEL_BANK";
const char kBrightScreen[] = "#SEL_BANK/ScreenBrightness:0";
const char kBrightPanel[] = "#SEL_BANK/PanelBrightness:0";
const char kBrightAppearance[] = "#SEL_BANK/ScreenAppearance:0";
const char kBrightTextOff[] = "#a6a6a6";
const char kBrightTextOn[] = "#181818";
const char kBrightCaption[] = "#bebebe";
const unsigned kBrightButtonFont = 13;
const unsigned kBrightCaptionFont = 12;

// One half of a two-way choice. Both halves use the same address and differ in the value of their
// second state; the first state holds -1, which is neither of the values 0 and 1 used below. The
// side picks the left or right image.
#define BRIGHT_RADIO(title, onValue, side)                                                                      \
    {UIWidgets::PAButton::Select,                                                                               \
     true,                                                                                                      \
     title,                                                                                                     \
     kCentred,                                                                                                  \
     2,                                                                                                         \
     {{KVariant(-1), kBrightButtonFont, kBrightTextOff, nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP,    \
       ":/Common/Button/bt_" side "_off", ":/Common/Button/bt_" side "_off_handled"},                          \
      {KVariant(onValue), kBrightButtonFont, kBrightTextOn, nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP, \
       ":/Common/Button/bt_" side "_on", ":/Common/Button/bt_" side "_on_handled"}},                           \
     0}

const UIWidgets::PAButtonData kBrightBankA = BRIGHT_RADIO("BANK A", 0, "l");
const UIWidgets::PAButtonData kBrightBankB = BRIGHT_RADIO("BANK B ", 1, "r");
// The left button stands for 1 and the right one for 0, the reverse of the bank pair above.
const UIWidgets::PAButtonData kBrightLight = BRIGHT_RADIO("Light ", 1, "l");
const UIWidgets::PAButtonData kBrightDark = BRIGHT_RADIO("Dark ", 0, "r");
// A plain push button with a single state, so the second entry stays empty. Its title is blank
// here because updatePowerSavingTimeButton sets it.
const UIWidgets::PAButtonData kBrightPullDown = {
    UIWidgets::PAButton::Push,
    false,
    "",
    kCentred,
    1,
    {{KVariant(0), kBrightButtonFont, "#FFFFFF", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP,
      ":/Common/PullDown/pulldown_bt", ":/Common/PullDown/pulldown_bt_handled"},
     {}},
    0};
const UIWidgets::PABaseData kBrightGround = {
    {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Setting/Background/stt_bg_brightness"}};

#define BRIGHT_CAPTION(text, align) \
    {false, kBrightCaptionFont, kBrightCaption, align, text, {KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "transparent"}}
const UIWidgets::PALabelData kBrightPowerCaption = BRIGHT_CAPTION("Power Saving Mode", kCentred);
const UIWidgets::PALabelData kBrightScreenCaption = BRIGHT_CAPTION("Screen", Qt::AlignLeft | Qt::AlignVCenter);
const UIWidgets::PALabelData kBrightAppearanceCaption = BRIGHT_CAPTION("Appearance", Qt::AlignLeft | Qt::AlignVCenter);
const UIWidgets::PALabelData kBrightPanelCaption = BRIGHT_CAPTION("Panel", Qt::AlignLeft | Qt::AlignVCenter);
// Has no fixed text: the two rows that use it are bound to the screen and panel brightness
// addresses.
const UIWidgets::PALabelData kBrightValue = {
    true, kBrightButtonFont, "#FFFFFF", Qt::AlignRight | Qt::AlignVCenter, nullptr,
    {KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "transparent"}};

// Shared by the screen and panel sliders, which differ only in the name, tag, address and position
// in their layout rows.
const BrightF::SliderData kBrightSlider = {
    {Qt::Horizontal, {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Slider/sld_bar_h_fg"},
     {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Slider/sld_bar_h_bg"}, 44, 46, 0, true, 1.0f,
     {KVariant(0), 0, "white", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Slider/sld_knob_dot",
      ":/Common/Slider/sld_knob_dot_handled"},
     true, "", kCentred, true, 0},
    Widget_Slider::focus_knob, false};

const unsigned int kBrightNoTag = 0xFFFFFFFF;

// The empty last row ends the table. The four numbers after the tag are x, y, width and height in
// the view: bank A starts at 118 and is 115 wide, so bank B starts at 233. The object names are
// looked up later by findChild, so a renamed row loses its focus or its popup.
const BrightF::WidgetData kBrightLayout[] = {
    {BrightF::WT_BASE, nullptr, 0, 80, 65, 758, 322, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kBrightGround, nullptr},
    {BrightF::WT_BUTTON, nullptr, 2, 118, 55, 115, 42, kBrightBankSelect, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kBrightBankA, nullptr},
    {BrightF::WT_BUTTON, nullptr, 3, 233, 55, 115, 42, kBrightBankSelect, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kBrightBankB, nullptr},
    {BrightF::WT_BUTTON, "PopupmenuPowerSaving", 0, 477, 79, 196, 42, nullptr, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kBrightPullDown, nullptr},
    {BrightF::WT_LABEL, nullptr, 10, 477, 55, 196, 24, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kBrightPowerCaption, nullptr},
    {BrightF::WT_SLIDER, "brightness_slider_screen", 4, 456, 158, 238, 46, kBrightScreen, nullptr, nullptr, true,
     true, false, nullptr, nullptr, &kBrightSlider, nullptr},
    {BrightF::WT_LABEL, nullptr, 6, 470, 141, 100, 20, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kBrightScreenCaption, nullptr},
    {BrightF::WT_LABEL, nullptr, kBrightNoTag, 616, 141, 60, 20, kBrightScreen, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kBrightValue, nullptr},
    {BrightF::WT_LABEL, nullptr, kBrightNoTag, 470, 213, 100, 25, nullptr, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kBrightAppearanceCaption, nullptr},
    {BrightF::WT_BUTTON, nullptr, 2, 456, 243, 115, 42, kBrightAppearance, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kBrightLight, nullptr},
    {BrightF::WT_BUTTON, nullptr, 2, 571, 243, 115, 42, kBrightAppearance, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kBrightDark, nullptr},
    {BrightF::WT_SLIDER, "brightness_slider_panel", 5, 456, 317, 238, 46, kBrightPanel, nullptr, nullptr, true, true,
     false, nullptr, nullptr, &kBrightSlider, nullptr},
    {BrightF::WT_LABEL, nullptr, 7, 470, 300, 100, 20, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kBrightPanelCaption, nullptr},
    {BrightF::WT_LABEL, nullptr, kBrightNoTag, 616, 300, 60, 20, kBrightPanel, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kBrightValue, nullptr},
    {}};

}  // namespace

View_SettingBrightness::View_SettingBrightness(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractUserSetting(info, parent) {
    m_tabIndex = kSettingTab;
    setObjectName(QStringLiteral("View_SettingBrightness"));
    // Comes before the first updatePowerSavingTimeButton, which would find no text in an empty
    // map.
    makePowerSavingMap();
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kBrightLayout);
    // The captions and values reach 3 pixels into the sliders: the screen caption ends at 141 + 20
    // = 161 while its slider starts at 158. Raising the sliders keeps that strip of them on top.
    for (UIWidgets::PASlider2* slider : findChildren<UIWidgets::PASlider2*>()) slider->raise();
    // Only possible once the factory has made the children. The pointer stays null if the row is
    // absent, and the methods that use it test for that.
    m_PowerSavingButton = findChild<UIWidgets::PAButton*>(QStringLiteral("PopupmenuPowerSaving"));
    if (m_PowerSavingButton != nullptr)
        (void)connect(m_PowerSavingButton, &UIWidgets::PAButton::released, this,
                      &View_SettingBrightness::releasePowerSavingTimeButton);
    setParameterName(QLatin1String(kBrightPowerSaving), SLOT_POWER_SAVING, true);
    (void)updatePowerSavingTimeButton();
    setParameterName(QLatin1String(kBrightBankSelect), SLOT_BANK, true);
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_brightness"));
}

View_SettingBrightness::~View_SettingBrightness() = default;

// Fills two views of the same table. The map is sorted by its text keys, so "10 Minutes" comes
// before "2 Minutes"; the list keeps the table order and is what the popup shows and indexes.
void View_SettingBrightness::makePowerSavingMap() {
    m_PowerSavingMap.clear();
    m_PowerSavingList.clear();
    for (const PowerSavingTimeRow& r : kPowerSavingTimes) {
        m_PowerSavingMap.insert(QLatin1String(r.text), (unsigned int)r.seconds);
        m_PowerSavingList.append(QLatin1String(r.text));
    }
}

// Lets the base class form the address first, then swaps the macro for the bank path. With bank 1,
// "#SEL_BANK/PanelBrightness:0" becomes "/StaticSetup/Brightness:0/Bank:1/PanelBrightness:0".
// While the bank has no valid value, bank 0 is used. The base result is returned whether or not a
// macro was found.
bool View_SettingBrightness::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    const bool r = View_AbstractUserSetting::evaluateParameterAddress(widget, address);
    if (address.contains(QLatin1String(kBrightBankMacro))) {
        const KVariant bank = modelValue(SLOT_BANK);
        address.replace(QLatin1String(kBrightBankMacro),
                        QStringLiteral("/StaticSetup/Brightness:0/Bank:%1").arg(bank.isValid() ? bank.toUInt32() : 0u));
    }
    return r;
}

// A new time touches only the pull-down title. A new bank changes what every macro address points
// to, so the whole view is refreshed.
kerr_t View_SettingBrightness::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t r = View_AbstractUserSetting::modelValueChanged(index, data);
    if (index == SLOT_POWER_SAVING)
        (void)updatePowerSavingTimeButton();
    else if (index == SLOT_BANK)
        (void)refreshView();
    return r;
}

kerr_t View_SettingBrightness::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractUserSetting::eventOpen(rect, options);
    setGeometry(rect);
    return r;
}

// The pull-down row has no address, so its title has to be renewed here by hand.
kerr_t View_SettingBrightness::eventRefresh() {
    const kerr_t r = View_AbstractUserSetting::eventRefresh();
    (void)updatePowerSavingTimeButton();
    return r;
}

kerr_t View_SettingBrightness::eventClose() { return View_AbstractUserSetting::eventClose(); }

kerr_t View_SettingBrightness::setDefaultFocus() {
    if (QWidget* slider = findChild<QWidget*>(QStringLiteral("brightness_slider_screen"))) slider->setFocus();
    return 0;
}

// Searches by value, so it walks the whole map: 300 gives "5 Minutes". A time that is not in the
// map, such as 45, falls through to the second loop and gives the text of kNever. The result is
// empty only if the map lacks that entry too.
QString View_SettingBrightness::getPowerSavingTimeStr(uint16_t seconds) const {
    for (auto it = m_PowerSavingMap.constBegin(); it != m_PowerSavingMap.constEnd(); ++it)
        if (it.value().toUInt() == seconds && !it.key().isEmpty()) return it.key();
    for (auto it = m_PowerSavingMap.constBegin(); it != m_PowerSavingMap.constEnd(); ++it)
        if (it.value().toUInt() == kNever) return it.key();
    return QString();
}

// The reverse lookup. Unknown text counts as 0 seconds, and 0 is turned into kNever, so the caller
// never gets a time of zero. The cast loses nothing because the map was filled from 16-bit values.
uint16_t View_SettingBrightness::getPowerSavingTime(const QString& text) const {
    const auto it = m_PowerSavingMap.constFind(text);
    const unsigned int seconds = it == m_PowerSavingMap.constEnd() ? 0u : it.value().toUInt();
    return seconds == 0 ? kNever : (uint16_t)seconds;
}

// Returns only times from the table. An invalid value or an unlisted one, such as 45, becomes
// kNever, so the title and the popup selection agree on the same row.
uint16_t View_SettingBrightness::getCurrentPowerSavingTime() const {
    const KVariant v = modelValue(SLOT_POWER_SAVING);
    if (!v.isValid()) return kNever;
    const uint16_t seconds = (uint16_t)(v.toUInt32() & 0xFFFF);
    for (const PowerSavingTimeRow& r : kPowerSavingTimes)
        if (r.seconds == seconds) return seconds;
    return kNever;
}

kerr_t View_SettingBrightness::updatePowerSavingTimeButton() {
    if (m_PowerSavingButton == nullptr) return kFail;
    m_PowerSavingButton->setTitle(getPowerSavingTimeStr(getCurrentPowerSavingTime()));
    m_PowerSavingButton->update();
    return 0;
}

void View_SettingBrightness::releasePowerSavingTimeButton(UIWidgets::PAButton*) { (void)showPowerSavingTimePopup(); }

kerr_t View_SettingBrightness::showPowerSavingTimePopup() {
    if (m_PowerSavingButton == nullptr) return kFail;
    // The popup is placed in view coordinates, right below the button and 10 pixels wider on both
    // sides: a button at 477, 79 of 196 by 42 gives x 467, y 121 and width 216.
    const QPoint p = m_PowerSavingButton->mapTo(this, QPoint(0, 0));
    const int w = m_PowerSavingButton->width(), h = m_PowerSavingButton->height();
    // The row to mark, counted in the list and not in the sorted map; 900 seconds gives row 4.
    const int selected = m_PowerSavingList.indexOf(getPowerSavingTimeStr(getCurrentPowerSavingTime()));
    // Removes a popup left from an earlier press, so there is at most one. The QPointer is null if
    // that popup is already gone, and deleting null does nothing.
    delete m_Popup.data();
    m_Popup = new (std::nothrow) Widget_PopupMenu(*this, QRect(p.x() - 10, p.y() + h, w + 20,
                                                               Widget_PopupMenu::getHeight(kPopupRows)),
                                                  m_PowerSavingList, selected, kBrightButtonFont);
    if (m_Popup.isNull()) return 0;
    (void)connect(m_Popup.data(), &Widget_PopupMenu::selected, this,
                  &View_SettingBrightness::selectPowerSavingTimePopup);
    (void)m_Popup->setNozzle(Widget_PopupMenu::NOZZLE_TOP, -1);
    (void)m_Popup->show(true);
    return 0;
}

// The index counts rows of the list, so 3 means "10 Minutes" and writes 600. An index outside the
// list is ignored. The title is not set here; it follows from modelValueChanged for this slot.
void View_SettingBrightness::selectPowerSavingTimePopup(int32_t index) {
    if (index < 0 || index >= m_PowerSavingList.size() || index >= m_PowerSavingMap.size()) return;
    (void)setModelValue(KVariant(getPowerSavingTime(m_PowerSavingList.at(index))), SLOT_POWER_SAVING);
}

}  // namespace ORVANE
