/*
 * Turns the reports of a knob's hardware elements into parameter steps and listener events.
 * elementsMoved binds the elements by their place in the list, and updateElement then compares the
 * reporting element with these pointers and passes it to the handler for turning, pushing or
 * touching. The handlers share the pressed state, which the switch handler sets and the rotation
 * handler reads to choose the step size. The input lock is a cached copy of its parameter, checked
 * before any handler runs.
 */
#include "UI/HUIEntity/HUIEncoder.h"

#include <string.h>

#include "OrvaneCore/OrvaneV2iAccessor.h"
#include "UI/HUISystem/System/ParameterAccessor.h"

namespace HUISYSTEM {

namespace {
// Status words are unsigned but carry a kerr_t: a failure has the top bit set, so it turns
// negative in the signed cast.
bool encoderStatusFailed(unsigned int status) { return (kerr_t)status < 0; }
}  // namespace

HUIEncoder::HUIEncoder(HUIView* view) : HUIEntity(view) {}

HUIEncoder::~HUIEncoder() { (void)unregist(); }

kerr_t HUIEncoder::setInputLockFlagAddress(HUIString& address) {
    (void)setParameterName(address, SLOT_INPUT_LOCK, false);
    (void)refreshAddress(false, 0);
    // Read at once, so that the lock holds without waiting for the flag to change. If the address
    // gives no model data, the cached lock stays as it was.
    if (ModelFramework::IModelData* d = modelData(SLOT_INPUT_LOCK))
        m_InputLock = ParameterAccessor::value(d, nullptr).toInt32() != 0;
    return RES_NONE;
}

kerr_t HUIEncoder::setDefault() { return ParameterAccessor::setDefault(modelData(SLOT_VALUE)); }

void HUIEncoder::tell(IHUIEncoderEventListener::EncoderReason reason) {
    if (m_Listener) (void)m_Listener->entityChanged(*this, reason);
}

// Changes of the value parameter need no action here: the knob sends relative clicks and has no
// position to bring in line.
kerr_t HUIEncoder::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    if (slot == SLOT_INPUT_LOCK) m_InputLock = ParameterAccessor::value(&data, nullptr).toInt32() != 0;
    return RES_NONE;
}

// Drops the listener too, so setEventListener has to be called again afterwards. The bound
// elements and the input lock are kept.
kerr_t HUIEncoder::reset() {
    m_Round = m_LastTicks = 0;
    m_LastSpeed = 0;
    m_Pressed = m_Touched = false;
    m_TimeStamp = 0;
    m_Listener = nullptr;
    return RES_NONE;
}

kerr_t HUIEncoder::elementsMoved(const std::vector<IUnknownElement*>& elements) {
    // Cleared first, so that a shorter list or an element of another kind leaves no pointer to an
    // old element behind.
    m_Key = nullptr;
    m_Encoder = nullptr;
    m_Touch = nullptr;
    if (elements.empty()) return RES_NONE;
    IHUIElement* found = nullptr;
    if (elements[0] && elements[0]->queryInterface("IEncoderElement", found) == RES_NONE)
        m_Encoder = static_cast<IEncoderElement*>(found);
    found = nullptr;
    if (elements.size() > 1 && elements[1] && elements[1]->queryInterface("ISwitchElement", found) == RES_NONE)
        m_Key = static_cast<ISwitchElement*>(found);
    found = nullptr;
    if (elements.size() > 2 && elements[2] && elements[2]->queryInterface("ITouchElement", found) == RES_NONE)
        m_Touch = static_cast<ITouchElement*>(found);
    if (ModelFramework::IModelData* d = modelData(SLOT_INPUT_LOCK))
        m_InputLock = ParameterAccessor::value(d, nullptr).toInt32() != 0;
    return RES_NONE;
}

kerr_t HUIEncoder::updateElement(IHUIElement& element) {
    // Both sides are compared as IHUIElement pointers, because the same object can have another
    // address when seen through a derived interface.
    const bool isEncoder = m_Encoder && static_cast<IHUIElement*>(m_Encoder) == &element;
    if (m_InputLock) {
        if (!isEncoder) return RES_NONE;
        // Clicks turned while locked are dropped, not replayed later.
        unsigned int status = 0;
        (void)m_Encoder->lastticks(&status);
        return encoderStatusFailed(status) ? ERR_FATAL : RES_NONE;
    }
    if (isEncoder) return encoderRotate(*m_Encoder);
    if (m_Key && static_cast<IHUIElement*>(m_Key) == &element) return switchTurned(*m_Key);
    if (m_Touch && static_cast<IHUIElement*>(m_Touch) == &element) return touchSensed(*m_Touch);
    return RES_NONE;
}

kerr_t HUIEncoder::encoderRotate(IEncoderElement& encoder) {
    unsigned int status = 0;
    m_Round = encoder.round(&status);
    if (encoderStatusFailed(status)) return ERR_FATAL;
    m_LastTicks = encoder.lastticks(&status);
    if (encoderStatusFailed(status)) return ERR_FATAL;
    // No clicks means no step and no event, even if the round count was read anew.
    if (m_LastTicks == 0) return RES_NONE;
    m_LastSpeed = encoder.lastspeed(&status);
    if (encoderStatusFailed(status)) return ERR_FATAL;
    // The parameter is stepped before the listener is told, so the listener finds the new value. A
    // failed step sends no event; a knob without a parameter still sends one.
    if (ModelFramework::IModelData* d = modelData(SLOT_VALUE)) {
        const Expression::FinenessOption fineness = m_Pressed ? Expression::FINENESS_FINE : Expression::FINENESS_NORMAL;
        if (ParameterAccessor::incDec(d, expression(SLOT_VALUE), m_LastTicks, m_LastSpeed, fineness) < 0)
            return ERR_FATAL;
    }
    tell(IHUIEncoderEventListener::REASON_TURNED);
    return RES_NONE;
}

kerr_t HUIEncoder::switchTurned(ISwitchElement& key) {
    unsigned int status = 0;
    const bool down = key.isConducted(&status);
    if (encoderStatusFailed(status)) return ERR_FATAL;
    // Reports that repeat the known state end here, so the listener hears each push and each
    // release once.
    if (down == m_Pressed) return RES_NONE;
    m_Pressed = down;
    // Stored before the event goes out, so that a listener can ask for the time of this very push
    // or release.
    m_TimeStamp = key.timestamp(nullptr);
    tell(down ? IHUIEncoderEventListener::REASON_PUSHED : IHUIEncoderEventListener::REASON_RELEASED);
    return RES_NONE;
}

kerr_t HUIEncoder::touchSensed(ITouchElement& touch) {
    unsigned int status = 0;
    const bool touched = touch.isTouched(&status);
    if (encoderStatusFailed(status)) return ERR_FATAL;
    if (touched == m_Touched) return RES_NONE;
    m_Touched = touched;
    tell(IHUIEncoderEventListener::REASON_TOUCH);
    return RES_NONE;
}

// The limit of 32 exceeds the 15 characters of the name, so the end of the string is compared too
// and a longer key with the same beginning does not match.
bool HUIEncoder::isTouchAndTurn() const { return strncmp(elementKey().c_str(), "PNFD/Touch&Turn", 32) == 0; }

kerr_t HUIEncoder::requestLogging(IHUIElement& element) {
    if (!isTouchAndTurn()) return RES_NONE;
    if (m_Encoder && static_cast<IHUIElement*>(m_Encoder) == &element) {
        unsigned int n = 0;
        (void)m_Encoder->getLoggingInfo(n);
        // The encoder hands over a number of clicks, and zero is not worth a write. The key branch
        // below passes a fixed 1 for each request.
        if (n != 0)
            (void)V2I::getV2iDataAccessor().setV2iParameter(V2I_SOURCE_PANEL, V2I_ENCODER_CLICKS, 0, 0, (int32_t)n);
    } else if (m_Key && static_cast<IHUIElement*>(m_Key) == &element) {
        (void)V2I::getV2iDataAccessor().setV2iParameter(V2I_SOURCE_PANEL, V2I_KEY_PRESSES, 0, 0, 1);
    }
    return RES_NONE;
}

}  // namespace HUISYSTEM
