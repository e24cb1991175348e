/*
 * Shows slot 0, or colours set by the owner, on a single LED or on a row. Both entities keep what
 * they show in members, refresh them on a reload or a change report, and send them in update(), so
 * elementsMoved() can repaint a newly assigned element. HUILed sends one packed colour, or three
 * separate brightness values once a listener has taken over the computation. The force calls write
 * straight to the LED and store nothing, so a later update() can overwrite them.
 */
#include "UI/HUIEntity/HUILed.h"

#include <algorithm>

#include "UI/HUISystem/System/ParameterAccessor.h"

namespace HUISYSTEM {

namespace {
// Same order as LedColorInfo::value, because update() uses one index for both.
const ILEDElement::LED_ELEMENT_INDIV_COLOR kLedPrimaries[3] = {ILEDElement::COLOR_RED, ILEDElement::COLOR_GREEN,
                                                               ILEDElement::COLOR_BLUE};
}  // namespace

HUILed::HUILed(HUIView* view) : HUIEntity(view) {}

HUILed::~HUILed() { (void)unregist(); }

// With a parameter in slot 0 and no listener, the colour set here lasts until the next reload or
// change report replaces it.
kerr_t HUILed::setColor(Expression::ColorFormat colour) {
    if (colour == m_Colour) return RES_NONE;
    m_Colour = colour;
    return update(false, false, 0);
}

kerr_t HUILed::setKindOfLED(unsigned char kind) {
    if (m_Led) (void)m_Led->setLedCtrlGoup(kind);
    return RES_NONE;
}

// Unlike setKindOfLED() and the force calls, the fade calls report a missing LED to the caller.
kerr_t HUILed::enableFadeOut() {
    if (!m_Led) return ERR_NOT_FOUND;
    return m_Led->setFadeInOutSetting(100, 1);
}

kerr_t HUILed::disableFadeOut() {
    if (!m_Led) return ERR_NOT_FOUND;
    return m_Led->setFadeInOutSetting(100, 0);
}

kerr_t HUILed::forceLEDOnOff(bool on) {
    if (m_Led) (void)m_Led->setColor(on ? 0xFFFFFFFFu : 0u);
    return RES_NONE;
}

kerr_t HUILed::forceLEDBlink(bool on, ILEDElement::LedBlinkType type, bool oneShot) {
    if (m_Led) (void)m_Led->setLedBlink(on ? type : 0, on ? oneShot : false);
    return RES_NONE;
}

kerr_t HUILed::update(bool reload, bool, UpdateFactor) {
    // With no model in slot 0 only the listener's values are cleared; m_Colour stays, so a colour
    // from setColor() survives reloads on an LED without a parameter.
    if (reload) {
        ModelFramework::IModelData* d = modelData(0);
        if (!d)
            m_Info = LedColorInfo();
        else if (m_Listener)
            (void)m_Listener->fillColorInfo(m_Info, *d, true);
        else
            m_Colour = ParameterAccessor::indicator(d, expression(0), nullptr);
    }
    if (!m_Led) return RES_NONE;
    if (!m_Listener) {
        (void)m_Led->setColor(m_Enabled ? m_Colour : 0u);
        return RES_NONE;
    }
    // With a listener, each primary gets its own brightness and is then switched on; m_Colour is
    // not used on this path.
    for (int i = 0; i < 3; ++i) {
        (void)m_Led->setLedBrightness(m_Info.value[i], kLedPrimaries[i]);
        (void)m_Led->setLedOnOff(true, kLedPrimaries[i]);
    }
    return RES_NONE;
}

kerr_t HUILed::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    if (slot != 0) return RES_NONE;
    // Computes from the reported data and then updates without a reload, so the parameter is not
    // read a second time. The false tells the listener that this is a change, not a reload.
    if (m_Listener)
        (void)m_Listener->fillColorInfo(m_Info, data, false);
    else
        m_Colour = ParameterAccessor::indicator(&data, expression(0), nullptr);
    return update(false, false, 0);
}

kerr_t HUILed::reset() {
    m_Colour = 0;
    m_Enabled = false;
    return update(true, false, 0);
}

kerr_t HUILed::elementsMoved(const std::vector<IUnknownElement*>& elements) {
    m_Led = nullptr;
    if (elements.empty() || !elements[0]) return RES_NONE;
    IHUIElement* found = nullptr;
    if (elements[0]->queryInterface("ILEDElement", found) != RES_NONE) return RES_NONE;
    m_Led = static_cast<ILEDElement*>(found);
    return update(true, false, 0);
}

HUIIndicator::HUIIndicator(HUIView* view) : HUIEntity(view) {}

HUIIndicator::~HUIIndicator() { (void)unregist(); }

kerr_t HUIIndicator::update(bool reload, bool, UpdateFactor) {
    if (reload && !m_Pattern.empty()) {
        if (ModelFramework::IModelData* d = modelData(0))
            (void)ParameterAccessor::indicators(d, expression(0), m_Pattern.data(), (unsigned int)m_Pattern.size(),
                                                nullptr);
    }
    // The pattern has no length until a row with a size has been assigned, so there is nothing to
    // send before that.
    if (!m_Row || m_Pattern.empty()) return RES_NONE;
    if (m_Enabled) {
        (void)m_Row->setColors(m_Pattern.data(), m_Pattern.size());
    } else {
        // Disabled, the row gets zeros of the same length while m_Pattern keeps its colours.
        const std::vector<Expression::ColorFormat> off(m_Pattern.size(), 0u);
        (void)m_Row->setColors(off.data(), off.size());
    }
    return RES_NONE;
}

kerr_t HUIIndicator::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    if (slot != 0) return RES_NONE;
    if (!m_Pattern.empty())
        (void)ParameterAccessor::indicators(&data, expression(0), m_Pattern.data(), (unsigned int)m_Pattern.size(),
                                            nullptr);
    return update(false, false, 0);
}

kerr_t HUIIndicator::setPattern(const std::vector<Expression::ColorFormat>& v) {
    if (v == m_Pattern) return RES_NONE;
    // On a row of 5, a v of 3 sets the first three entries and zeroes the last two; a v of 8 is
    // cut to its first five.
    const size_t n = std::min(m_Pattern.size(), v.size());
    std::copy(v.begin(), v.begin() + n, m_Pattern.begin());
    std::fill(m_Pattern.begin() + n, m_Pattern.end(), 0u);
    return update(false, false, 0);
}

kerr_t HUIIndicator::setKindOfLED(unsigned char kind) {
    if (m_Row) (void)m_Row->setLedsCtrlGoup(kind);
    return RES_NONE;
}

kerr_t HUIIndicator::setEnabled(bool enabled) {
    if (enabled == m_Enabled) return RES_NONE;
    m_Enabled = enabled;
    return update(true, false, 0);
}

// Leaves the row enabled, where HUILed::reset() leaves its LED disabled; the reload then fills the
// pattern from slot 0 if it has a model.
kerr_t HUIIndicator::reset() {
    m_Enabled = true;
    std::fill(m_Pattern.begin(), m_Pattern.end(), 0u);
    return update(true, false, 0);
}

kerr_t HUIIndicator::elementsMoved(const std::vector<IUnknownElement*>& elements) {
    m_Row = nullptr;
    if (elements.empty() || !elements[0]) return RES_NONE;
    IHUIElement* found = nullptr;
    if (elements[0]->queryInterface("ILEDsElement", found) != RES_NONE) return RES_NONE;
    m_Row = static_cast<ILEDsElement*>(found);
    if (m_Row->staticSize() == 0) return RES_NONE;
    // Gives the pattern the row's length before the reload fills it. Entries already there are
    // kept and added ones start at 0.
    m_Pattern.resize(m_Row->staticSize(), 0u);
    return update(true, false, 0);
}

}  // namespace HUISYSTEM
