// Display-only entities of LEDs: HUILed shows a parameter (slot 0), or a
// colour its owner sets, on one LED; HUIIndicator shows a parameter as a
// colour pattern on an LED row (a level ring or a meter). Disabled, they
// show everything off.
//
// Threads: the panel thread only.
#ifndef UI_HUIENTITY_HUILED_H
#define UI_HUIENTITY_HUILED_H

#include <vector>

#include "UI/HUISystem/HUIElement.h"
#include "UI/HUISystem/System/HUIEntity.h"

namespace HUISYSTEM {

// Brightness of red, green and blue.
struct LedColorInfo {
    unsigned short value[3] = {0, 0, 0};
};

// An owner that sets one takes over the LED's colour computation.
class IHUILedColorInfoEventListener {
public:
    virtual kerr_t fillColorInfo(LedColorInfo& info, const ModelFramework::IModelData& data, bool reload) = 0;
    virtual ~IHUILedColorInfoEventListener() {}
};

class HUILed : public HUIEntity {
public:
    explicit HUILed(HUIView* view);
    ~HUILed() override;

    kerr_t update(bool reload, bool whole, UpdateFactor factor) override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t reset() override;
    kerr_t elementsMoved(const std::vector<IUnknownElement*>& elements) override;

    void setEventListener(IHUILedColorInfoEventListener* listener) { m_Listener = listener; }
    kerr_t setColor(Expression::ColorFormat colour);
    Expression::ColorFormat color() const { return m_Colour; }
    // Shown at the next update.
    void setEnabled(bool enabled) { m_Enabled = enabled; }
    bool isEnabled() const { return m_Enabled; }
    kerr_t setKindOfLED(unsigned char kind);
    kerr_t enableFadeOut();
    kerr_t disableFadeOut();
    kerr_t forceLEDOnOff(bool on);
    kerr_t forceLEDBlink(bool on, ILEDElement::LedBlinkType type, bool oneShot);

private:
    ILEDElement* m_Led = nullptr;
    Expression::ColorFormat m_Colour = 0;
    bool m_Enabled = false;
    IHUILedColorInfoEventListener* m_Listener = nullptr;
    LedColorInfo m_Info;
};

class HUIIndicator : public HUIEntity {
public:
    explicit HUIIndicator(HUIView* view);
    ~HUIIndicator() override;

    kerr_t update(bool reload, bool whole, UpdateFactor factor) override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t reset() override;
    kerr_t elementsMoved(const std::vector<IUnknownElement*>& elements) override;

    // Keeps the row's length: entries beyond v are switched off.
    kerr_t setPattern(const std::vector<Expression::ColorFormat>& v);
    const std::vector<Expression::ColorFormat>& pattern() const { return m_Pattern; }
    kerr_t setKindOfLED(unsigned char kind);
    kerr_t setEnabled(bool enabled);
    bool isEnabled() const { return m_Enabled; }

private:
    ILEDsElement* m_Row = nullptr;
    std::vector<Expression::ColorFormat> m_Pattern;
    bool m_Enabled = false;
};

}  // namespace HUISYSTEM

#endif
