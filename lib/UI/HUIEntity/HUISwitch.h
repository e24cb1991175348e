// The entity of a panel key with its LED. A table of states (value, LED
// look) binds the key to its parameter (slot 0); presses change the state
// by the button type (0 toggles: on at a press, off at the release after a
// press that found it on; 1 leaves it to the listeners; 2 only turns on;
// 3 steps through the states), the LED follows the parameter, an input
// lock (slot 36) and a user-account rule (slots 34 and 35) can ignore the
// key, and each press of a known key is counted in the device-health
// store.
//
// Threads: the panel thread only.
#ifndef UI_HUIENTITY_HUISWITCH_H
#define UI_HUIENTITY_HUISWITCH_H

#include <vector>

#include "UI/HUISystem/HUIElement.h"
#include "UI/HUISystem/System/HUIEntity.h"
#include "UI/HUISystem/System/HUIListeners.h"
#include "klib/KVariant.h"

namespace HUISYSTEM {

struct LEDStateInfo {
    Expression::ColorFormat colour = 0;
    bool exactMatch = false;
    ILEDElement::LedBlinkType blinkType = 0;
};

class HUISwitch : public HUIEntity {
public:
    typedef int ButtonType;
    typedef int SwFunction;
    typedef IHUISwitchEventListener::SwitchReason SwitchReason;
    enum : unsigned int { SLOT_VALUE = 0, SLOT_ACCOUNT_A = 34, SLOT_ACCOUNT_B = 35, SLOT_INPUT_LOCK = 36 };
    enum : unsigned int { MAX_LISTENERS = 255 };
    // The health parameter that counts key presses.
    enum : unsigned int { V2I_KEY_PRESSES = 151, V2I_SOURCE_PANEL = 255 };

    struct State {
        KVariant value;
        Expression::ColorFormat colour = 0;
        bool exactMatch = false;
        ILEDElement::LedBlinkType blinkType = 0;
    };

    explicit HUISwitch(HUIView* view);
    ~HUISwitch() override;

    kerr_t update(bool reload, bool whole, UpdateFactor factor) override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t onTimer(unsigned int id, unsigned int count) override;
    kerr_t reset() override;
    kerr_t elementsMoved(const std::vector<IUnknownElement*>& elements) override;
    kerr_t updateElement(IHUIElement& element) override;
    kerr_t requestLogging(IHUIElement& element) override;

    kerr_t setButtonType(ButtonType type);
    ButtonType buttonType() const { return m_ButtonType; }
    kerr_t setKindOfLED(unsigned char kind);
    kerr_t addState(const KVariant& value, Expression::ColorFormat colour, bool exactMatch);
    kerr_t addState(const KVariant& value, const LEDStateInfo& info);
    unsigned int getStateNum() const { return (unsigned int)m_States.size(); }
    kerr_t clearStates();
    // The 256th listener is refused (0x80000000): listeners count in 8 bits.
    kerr_t setEventListener(IHUISwitchEventListener* listener);
    kerr_t unsetEventListener(IHUISwitchEventListener* listener);
    kerr_t setEnabled(bool enabled);
    bool isEnabled() const { return m_Enabled; }
    kerr_t setInputLockFlagAddress(HUIString& address, unsigned int unused);
    kerr_t setUserAccountAddress(SwFunction function, HUIString& first, HUIString& second);
    kerr_t registTimerEventObserver(IHUISwitchTimerObserver* observer, unsigned int interval, unsigned int timerId,
                                    bool oneShot, SwitchReason startReason, SwitchReason stopReason);
    kerr_t unregistTimerEventObserver();
    kerr_t registerModelChangedObserver(IHUISwitchModelValueChangedObserver* observer);
    kerr_t unregisterModelChangedObserver();

    bool isPressed() const { return m_Pressed; }
    bool isPressedPhisicaly() const { return m_PressedPhysically; }
    unsigned int timeStamp() const { return m_TimeStamp; }
    int getCurrentState() const;
    bool isOnState() const;
    bool isUserAccountLock() const;
    bool isInputLocked() const { return m_InputLock; }

    kerr_t press();
    kerr_t release();
    kerr_t pressedEvent();
    kerr_t releasedEvent();
    kerr_t changeState(int state);
    kerr_t timerEvent(SwitchReason reason);
    kerr_t forceLEDOnOff(bool on);
    kerr_t forceLEDBlink(bool on, ILEDElement::LedBlinkType type, bool oneShot);
    kerr_t forceLEDProperty(unsigned int period, unsigned char fadeSwitch);

    // The row of an element key in the key-press table; -1 for none.
    static int keyLogRow(const char* key);

private:
    void rereadGuards();
    void tellListeners(SwitchReason reason);
    void showState(const State& s);

    ISwitchElement* m_Key = nullptr;
    ILEDElement* m_Led = nullptr;
    std::vector<State> m_States;
    ButtonType m_ButtonType = 0;
    bool m_Pressed = false;
    bool m_PressedPhysically = false;
    bool m_ChangedDuringPress = false;
    unsigned int m_TimeStamp = 0;
    bool m_Enabled = false;
    KVariant m_Current{0};
    std::vector<IHUISwitchEventListener*> m_Listeners;
    IHUISwitchTimerObserver* m_TimerObserver = nullptr;
    unsigned int m_TimerInterval = 0;
    unsigned int m_TimerId = 0;
    bool m_TimerOneShot = true;
    SwitchReason m_StartReason = IHUISwitchEventListener::REASON_PRESSED;
    SwitchReason m_StopReason = IHUISwitchEventListener::REASON_RELEASED;
    bool m_InputLock = false;
    SwFunction m_Function = 6;
    unsigned char m_AccountA = 0;
    unsigned char m_AccountB = 0;
    IHUISwitchModelValueChangedObserver* m_ModelObserver = nullptr;
};

}  // namespace HUISYSTEM

#endif
