// The entity of a rotary encoder with its push switch and touch sensor:
// turning steps the parameter of slot 0 by the reported clicks at the
// reported speed, finer while the knob is pushed; pushes, releases and
// touches go to a listener. An input lock (slot 2) freezes the encoder and
// drops the clicks turned meanwhile. "PNFD/Touch&Turn" also counts its
// clicks and pushes in the device-health store.
//
// Threads: the panel thread only.
#ifndef UI_HUIENTITY_HUIENCODER_H
#define UI_HUIENTITY_HUIENCODER_H

#include "UI/HUISystem/HUIElement.h"
#include "UI/HUISystem/System/HUIEntity.h"
#include "UI/HUISystem/System/HUIListeners.h"

namespace HUISYSTEM {

class HUIEncoder : public HUIEntity {
public:
    enum : unsigned int { SLOT_VALUE = 0, SLOT_INPUT_LOCK = 2 };
    enum : unsigned int { V2I_ENCODER_CLICKS = 150, V2I_KEY_PRESSES = 151, V2I_SOURCE_PANEL = 255 };

    explicit HUIEncoder(HUIView* view);
    ~HUIEncoder() override;

    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t reset() override;
    kerr_t elementsMoved(const std::vector<IUnknownElement*>& elements) override;
    kerr_t updateElement(IHUIElement& element) override;
    kerr_t requestLogging(IHUIElement& element) override;

    kerr_t setEventListener(IHUIEncoderEventListener* listener) {
        m_Listener = listener;
        return RES_NONE;
    }
    kerr_t setInputLockFlagAddress(HUIString& address);
    kerr_t setDefault();

    int round() const { return m_Round; }
    int lastTicks() const { return m_LastTicks; }
    unsigned int lastSpeed() const { return m_LastSpeed; }
    bool isPressed() const { return m_Pressed; }
    unsigned int timeStamp() const { return m_TimeStamp; }
    bool isTouched() const { return m_Touched; }
    bool isInputLocked() const { return m_InputLock; }

    kerr_t encoderRotate(IEncoderElement& encoder);
    kerr_t switchTurned(ISwitchElement& key);
    kerr_t touchSensed(ITouchElement& touch);

private:
    void tell(IHUIEncoderEventListener::EncoderReason reason);
    bool isTouchAndTurn() const;

    ISwitchElement* m_Key = nullptr;
    IEncoderElement* m_Encoder = nullptr;
    ITouchElement* m_Touch = nullptr;
    int m_Round = 0;
    int m_LastTicks = 0;
    unsigned int m_LastSpeed = 0;
    bool m_Pressed = false;
    unsigned int m_TimeStamp = 0;
    bool m_Touched = false;
    IHUIEncoderEventListener* m_Listener = nullptr;
    bool m_InputLock = false;
};

}  // namespace HUISYSTEM

#endif
