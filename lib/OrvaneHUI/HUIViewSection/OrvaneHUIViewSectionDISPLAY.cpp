/*
 * Connects the Home key, the Touch & Turn knob and the main LCD of the panel to the model and to
 * the view layer. initialize binds each element to its addresses and makes this section the
 * listener of the key and the knob. Their events then come back through the entityChanged
 * overloads, which pass them on through m_Sender under fixed panel ids. The LCD takes its
 * brightness from one of two banks, and followBrightnessBank rebinds it on each change of the
 * selection and on each update.
 */
#include "OrvaneHUI/HUIViewSection/OrvaneHUIViewSectionDISPLAY.h"

#include "OrvaneCore/OrvaneProductInfo.h"
#include "UI/HUISystem/System/ParameterAccessor.h"
#include "klib/klib_printf.h"

namespace ORVANE {

namespace {

const char kDisplayCpu[] = "PNFD";
const char kHomeLedState[] = "/ConsoleStatus/PanelLEDState:0/Home:0";
const char kDisplayConsoleLock[] = "/Volatile/ConsoleLock:0/Lock:0";
const char kDisplayCurrentUser[] = "/StaticSetup/UserAccount:0/CurrentUserIndex:0";
const char kBrightnessSelect[] = "/StaticSetup/Brightness:0/Select:0";
const char kScreenBrightnessBank0[] = "/StaticSetup/Brightness:0/Bank:0/ScreenBrightness:0";
const char kScreenBrightnessBank1[] = "/StaticSetup/Brightness:0/Bank:1/ScreenBrightness:0";
// Refuses the key whenever the current user is not the administrator.
const HUISYSTEM::HUISwitch::SwFunction kHomeAccountFunction = 5;

// The path is cut to fit 64 bytes including the terminator, so element names must stay short;
// "Home" gives "PNFD/Home".
HUISYSTEM::HUIString displayElement(const char* name) {
    char path[64];
    (void)klib_snprintf(path, sizeof path, nullptr, "%s/%s", kDisplayCpu, name);
    return HUISYSTEM::HUIString(path);
}

bool isPanelProduct() {
    const int type = (int)OrvaneProductInfo::getInstance()->productType();
    return type == 5 || type == 6;
}

}  // namespace

OrvaneHUIViewSectionDISPLAY::OrvaneHUIViewSectionDISPLAY(HUISYSTEM::HUIObject* parent)
    : IHUIViewSection(parent), m_Home(nullptr), m_TouchAndTurn(nullptr), m_Lcd(nullptr) {}

// The product test comes first, so on other products nothing is bound and the caller gets an
// error.
kerr_t OrvaneHUIViewSectionDISPLAY::initialize() {
    if (!isPanelProduct()) return HUISYSTEM::ERR;

    (void)m_Home.initialize(displayElement("Home").c_str(), 0);
    (void)m_Home.setParent(this);
    (void)m_Home.setEventListener(this);
    (void)m_Home.setButtonType(1);
    (void)m_Home.clearStates();
    // 0 dark, 1 lit, 2 to 11 lit with blink types 1 to 10.
    for (int value = 0; value < 12; ++value) {
        HUISYSTEM::LEDStateInfo led;
        led.colour = value == 0 ? 0u : 0xFFFFFFFFu;
        // Each of the twelve values has its own entry, so a value must select its own blink type
        // and not a neighbour's.
        led.exactMatch = true;
        // Value 2 gives blink type 1 and value 11 gives type 10; 0 and 1 do not blink.
        led.blinkType = value < 2 ? 0 : value - 1;
        (void)m_Home.addState(KVariant(value), led);
    }
    (void)m_Home.setParameterName(HUISYSTEM::HUIString(kHomeLedState), 0, true);
    (void)m_Home.setEnabled(true);
    (void)m_Home.setKindOfLED(1);
    HUISYSTEM::HUIString lock(kDisplayConsoleLock);
    (void)m_Home.setInputLockFlagAddress(lock, 0);
    HUISYSTEM::HUIString user(kDisplayCurrentUser);
    HUISYSTEM::HUIString noAccess;
    (void)m_Home.setUserAccountAddress(kHomeAccountFunction, user, noAccess);

    (void)m_TouchAndTurn.initialize(displayElement("Touch&Turn").c_str(), 0);
    (void)m_TouchAndTurn.setParent(this);
    (void)m_TouchAndTurn.setEventListener(this);
    // The knob follows the same console lock flag as the Home key.
    HUISYSTEM::HUIString knobLock(kDisplayConsoleLock);
    (void)m_TouchAndTurn.setInputLockFlagAddress(knobLock);

    (void)m_Lcd.initialize(displayElement("MainLCD").c_str(), 0);
    (void)m_Lcd.setParent(this);
    (void)m_Lcd.setParameterName(HUISYSTEM::HUIString(kScreenBrightnessBank0), 0, true);
    m_Lcd.setEnabled(true);

    (void)setParameterName(HUISYSTEM::HUIString(kBrightnessSelect), 0, true);
    return 0;
}

// Only the low byte of the selection counts, and any value but 0 in it means bank 1: 2 picks bank
// 1, 256 picks bank 0. Slot 0 must be registered before this runs, which initialize does.
void OrvaneHUIViewSectionDISPLAY::followBrightnessBank() {
    const unsigned int bank = HUISYSTEM::ParameterAccessor::value(modelData(0), nullptr).toUInt32() & 0xFFu;
    (void)m_Lcd.setParameterName(HUISYSTEM::HUIString(bank != 0 ? kScreenBrightnessBank1 : kScreenBrightnessBank0), 0,
                                 true);
}

kerr_t OrvaneHUIViewSectionDISPLAY::modelValueChanged(unsigned int, const ModelFramework::IModelData&) {
    // The arguments can be ignored because this section registers a single parameter and reads its
    // value again from the slot.
    followBrightnessBank();
    return 0;
}

kerr_t OrvaneHUIViewSectionDISPLAY::update(bool, bool, UpdateFactor) {
    // Rebinds whatever the flags say, so an update also picks up a selection whose change was not
    // reported.
    followBrightnessBank();
    return 0;
}

kerr_t OrvaneHUIViewSectionDISPLAY::entityChanged(const HUISYSTEM::HUISwitch& entity, SwitchReason reason) {
    // Compared by address, so an event from any switch other than this section's own member is
    // ignored.
    if (&entity != &m_Home) return 0;
    // Press and release are sent separately, so the receiver can tell how long the key is held;
    // other reasons send nothing.
    if (reason == HUISYSTEM::IHUISwitchEventListener::REASON_PRESSED)
        (void)m_Sender.sendButtonEvent(UIWidgets::PanelId(HOME_PANEL_ID), UIWidgets::HUIEventSenderCore::Press, false);
    else if (reason == HUISYSTEM::IHUISwitchEventListener::REASON_RELEASED)
        (void)m_Sender.sendButtonEvent(UIWidgets::PanelId(HOME_PANEL_ID), UIWidgets::HUIEventSenderCore::Release,
                                       false);
    return 0;
}

kerr_t OrvaneHUIViewSectionDISPLAY::entityChanged(const HUISYSTEM::HUIEncoder& entity, EncoderReason reason) {
    if (&entity != &m_TouchAndTurn) return 0;
    const UIWidgets::PanelId id(TOUCH_AND_TURN_PANEL_ID);
    switch (reason) {
    case HUISYSTEM::IHUIEncoderEventListener::REASON_PUSHED:
        (void)m_Sender.sendButtonEvent(id, UIWidgets::HUIEventSenderCore::Press, false);
        break;
    case HUISYSTEM::IHUIEncoderEventListener::REASON_RELEASED:
        (void)m_Sender.sendButtonEvent(id, UIWidgets::HUIEventSenderCore::Release, false);
        break;
    // Carries the pressed state along with ticks and speed, so that turning a pushed knob can be
    // told from plain turning.
    case HUISYSTEM::IHUIEncoderEventListener::REASON_TURNED:
        (void)m_Sender.sendEncoderEvent(id, entity.lastTicks(), entity.lastSpeed(), entity.isPressed(), false);
        break;
    default:
        break;
    }
    return 0;
}

// Power save reaches the LCD alone; the Home key's light keeps following its own parameter.
kerr_t OrvaneHUIViewSectionDISPLAY::setPowerSave(unsigned int mode) {
    (void)m_Lcd.setPowerSave(mode);
    return 0;
}

}  // namespace ORVANE
