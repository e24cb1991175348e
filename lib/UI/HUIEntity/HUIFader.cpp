/*
 * Keeps a motor fader and a parameter in step, in both directions. A parameter change arrives in
 * modelValueChanged, becomes m_Position and reaches the motor through update; a hand movement
 * arrives in updateElement and goes through faderMoved into the parameter. m_Position is the
 * shared state, held in internal units, which the position library converts to and from fader
 * data. The origin marks this fader's own writes and the echo count marks motor moves, so that
 * neither direction answers the other. A refused movement starts a timer that drives the knob back
 * to m_Position. Travel of hand and motor is added up separately as odometers.
 */
#include "UI/HUIEntity/HUIFader.h"

#include <stdio.h>
#include <string.h>

#include "OrvaneCore/OrvaneV2iAccessor.h"
#include "UI/HUISystem/System/ParameterAccessor.h"
#include "klib/klib_cfg.h"

namespace HUISYSTEM {

namespace {

const char kFaderOdometer[] = "/StaticSetup/V2iStatus:0/Fader:%u/Odometer:0";
const char kMotorOdometer[] = "/StaticSetup/V2iStatus:0/Motor:%u/Odometer:0";
const unsigned int kFaderTimerBase = 0x10000000u;

// "PNFD/Fader1" to "PNFD/Fader8" are 0 to 7, "PNFD/FaderMaster" 8; -1 other.
int odometerIndexOf(const char* name) {
    if (!name) return -1;
    if (strncmp(name, "PNFD/FaderMaster", 32) == 0) return 8;
    for (int i = 1; i <= 8; ++i) {
        char key[16];
        (void)snprintf(key, sizeof key, "PNFD/Fader%d", i);
        // The end of the string lies within the compared range, so "PNFD/Fader10" is not taken for
        // "PNFD/Fader1".
        if (strncmp(name, key, 32) == 0) return i - 1;
    }
    return -1;
}

}  // namespace

HUIFader::HUIFader(HUIView* view) : HUIEntity(view) {}

HUIFader::~HUIFader() {
    (void)unregist();
    // The timer names this entity as its observer, armed or not.
    (void)deleteTimer(m_TimerId, false);
}

// The library counts the master as 0 and the channel strips from 1, so strip 0 becomes 1. For -1
// there is no fader to address, and callers have to test for it before they convert a position.
int HUIFader::libraryIndex() const {
    if (m_Strip < MASTER_STRIP) return (int)m_Strip + 1;
    if (m_Strip == MASTER_STRIP) return 0;
    return -1;
}

unsigned int HUIFader::toFader(unsigned int position) const {
    return m_Library ? m_Library->internalDataToFader(0, libraryIndex(), (unsigned short)position) : position;
}

// Works on a local copy of the cached attributes, with the nominal value filled in from the cache,
// so the cached entry stays unchanged. If nothing is cached for the data, default attributes are
// used.
unsigned int HUIFader::positionOf(const KVariant& value, ModelFramework::IModelData* data,
                                  const Expression::IExpression* expression) const {
    Expression::PrmAttribute a;
    if (const Expression::PrmAttribute* cached = m_Attributes.get(data)) {
        a = *cached;
        a.nominal = m_Attributes.nominal();
    }
    return ParameterAccessor::valueToPosition(value, a, expression, m_Resolution);
}

kerr_t HUIFader::setFaderPositionLib(IFaderPositionLib* library) {
    m_Library = library;
    return 1;
}

kerr_t HUIFader::setChStripNo(unsigned int strip, unsigned char origin) {
    m_Strip = strip;
    m_Origin = origin;
    // The origin sits in the low byte below the base: with an id of zero before, origin 3 gives
    // 0x10000003.
    m_TimerId |= origin | kFaderTimerBase;
    return RES_NONE;
}

kerr_t HUIFader::setInputLockFlagAddress(HUIString& address) {
    (void)setParameterName(address, SLOT_INPUT_LOCK, false);
    (void)refreshAddress(false, 0);
    if (ModelFramework::IModelData* d = modelData(SLOT_INPUT_LOCK))
        m_InputLock = ParameterAccessor::value(d, nullptr).toInt32() != 0;
    return RES_NONE;
}

// Example: with 2.5 units in the parameter, a stored 3 raises it to 3 units, while a stored 2
// changes nothing and the half unit survives. The stored count starts at 0, so a read that leaves
// it untouched restores nothing.
void HUIFader::restoreOdometer(unsigned int slot, unsigned int id) {
    ModelFramework::IModelData* d = modelData(slot);
    if (!d) return;
    const unsigned int kept = ParameterAccessor::value(d, nullptr).toUInt32();
    int32_t stored = 0;
    (void)V2I::getV2iDataAccessor().getV2iParameter(V2I_SOURCE_PANEL, id, m_OdometerIndex, 0, stored);
    // The store keeps whole units: it restores an odometer the parameters lost.
    if (stored > 0 && kept / ODOMETER_UNIT < (unsigned int)stored)
        (void)ParameterAccessor::setValue(d, KVariant((unsigned int)stored * ODOMETER_UNIT), 0);
}

// Names other than the nine known faders are accepted without effect. Otherwise both addresses
// must be set and refreshed before the restore, which looks up the model data of their slots.
kerr_t HUIFader::setFaderOdometerAddress(const char* name) {
    const int index = odometerIndexOf(name);
    if (index < 0) return RES_NONE;
    m_OdometerIndex = (unsigned int)index;
    char address[64];
    (void)snprintf(address, sizeof address, kFaderOdometer, m_OdometerIndex);
    (void)setParameterName(HUIString(address), SLOT_FADER_ODOMETER, false);
    (void)snprintf(address, sizeof address, kMotorOdometer, m_OdometerIndex);
    (void)setParameterName(HUIString(address), SLOT_MOTOR_ODOMETER, false);
    (void)refreshAddress(false, 0);
    restoreOdometer(SLOT_FADER_ODOMETER, V2I_FADER_TRAVEL);
    restoreOdometer(SLOT_MOTOR_ODOMETER, V2I_MOTOR_TRAVEL);
    return RES_NONE;
}

// Pins the fader: until clearDefaultPosition, update replaces m_Position by this value and
// faderMoved sends a moved knob back to it. Without a library the call has no effect.
kerr_t HUIFader::setDefaultPosition(unsigned int position) {
    if (!m_Library) return RES_NONE;
    m_Position = m_DefaultPosition = position;
    m_DefaultSet = true;
    (void)update(false, false, 0);
    return RES_NONE;
}

// Same as setDefaultPosition, but from a parameter value. The conversion uses m_Resolution, so the
// fader element must be bound first for the position to fit its scale.
kerr_t HUIFader::setDefaultMMSPosition(const KVariant& value) {
    if (!m_Library || !expression(SLOT_VALUE)) return RES_NONE;
    m_Position = m_DefaultPosition = positionOf(value, modelData(SLOT_VALUE), expression(SLOT_VALUE));
    m_DefaultSet = true;
    (void)update(false, false, 0);
    return RES_NONE;
}

// Releases the pin without moving the knob; the next update with reload takes the position from
// the parameter again.
kerr_t HUIFader::clearDefaultPosition() {
    m_DefaultPosition = 0;
    m_DefaultSet = false;
    return RES_NONE;
}

// With reload the position comes from the parameter, without it from m_Position as the caller left
// it. Either way the motor is addressed last, after the checks that can hold it back.
kerr_t HUIFader::update(bool reload, bool, UpdateFactor factor) {
    if (reload) {
        ModelFramework::IModelData* d = modelData(SLOT_VALUE);
        if (d) {
            // Without an expression the accessor's linear scale applies.
            unsigned char origin = 0;
            const unsigned int p =
                ParameterAccessor::position(d, expression(SLOT_VALUE), m_Resolution, nullptr, &origin);
            // With factor 1, a value that this fader wrote itself is not driven back to it. Other
            // factors move the knob whatever the origin.
            if (factor == 1 && origin == m_Origin) return RES_NONE;
            m_Position = p;
        } else {
            m_Position = m_DefaultPosition;
        }
    }
    // Comes after the reload, so m_Position follows the parameter even while the fader is hidden
    // or has no element.
    if (!isVisible() || libraryIndex() < 0 || !m_Fader) return RES_NONE;
    if (m_DefaultSet) m_Position = m_DefaultPosition;
    const unsigned int target = toFader(m_Position);
    // While the guard is engaged the target is not sent, so the motor stays where faderMoved
    // stopped it.
    if (m_GuardEngaged) return RES_NONE;
    return m_Fader->setPosition((int)target, MOVE_MODE, false, reload);
}

kerr_t HUIFader::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    if (slot == SLOT_INPUT_LOCK) {
        const int v = ParameterAccessor::value(&data, nullptr).toInt32();
        m_InputLock = v != 0;
        // Movements made under the lock were ignored, so the knob may stand elsewhere; unlocking
        // brings it back to the parameter.
        if (v == 0) (void)update(true, false, 0);
        return RES_NONE;
    }
    // The odometers are written by this class itself and say nothing about where the knob should
    // be.
    if (slot == SLOT_FADER_ODOMETER || slot == SLOT_MOTOR_ODOMETER) return RES_NONE;
    unsigned char origin = 0;
    const unsigned int p = ParameterAccessor::position(&data, expression(slot), m_Resolution, nullptr, &origin);
    // The parameter reports back what faderMoved or setPosition wrote. Without this test the motor
    // would work against the hand that is moving the knob.
    if (origin == m_Origin) return RES_NONE;
    if (p == m_Position) return RES_NONE;
    m_Position = p;
    // A return still pending from a refused movement is obsolete, as the knob now gets a new
    // target.
    stopReturnTimer();
    const kerr_t r = update(false, false, 0);
    // Tells faderMoved that the next movement report may come from the motor. Several changes in a
    // row may add up, but one report clears them all.
    ++m_EchoCount;
    return r < 0 ? ERR_FATAL : RES_NONE;
}

void HUIFader::stopReturnTimer() {
    // The flag is set after addTimer has run, so getTimer is not asked here for a timer that was
    // never added.
    if (!m_TimerArmed) return;
    (void)getTimer(m_TimerId)->stop();
    m_TimerArmed = false;
}

// Each refused report starts the full delay anew, so the knob does not pull back while the hand
// keeps moving it.
void HUIFader::restartReturnTimer() {
    if (m_TimerArmed) (void)getTimer(m_TimerId)->stop();
    (void)addTimer(m_TimerId, RETURN_DELAY_MS, true);
    (void)getTimer(m_TimerId)->start();
    m_TimerArmed = true;
}

kerr_t HUIFader::onTimer(unsigned int id, unsigned int) {
    // Ticks of other timers are ignored, and so is a late tick of this one after it was stopped.
    if (id != m_TimerId || !m_TimerArmed) return RES_NONE;
    m_TimerArmed = false;
    if (m_TimeOutCancel) {
        m_TimeOutCancel = false;
        return RES_NONE;
    }
    if (!m_Fader || libraryIndex() < 0) return RES_NONE;
    // Converted when the delay is over, so a position that changed in the meantime is the one the
    // knob returns to.
    const unsigned int target = toFader(m_Position);
    if (!m_GuardEngaged) (void)m_Fader->setPosition((int)target, MOVE_MODE, false, false);
    return RES_NONE;
}

// The listener has to be set again afterwards. A default position set earlier survives and still
// takes precedence in update.
kerr_t HUIFader::reset() {
    m_Listener = nullptr;
    m_Touched = false;
    m_Resolution = 0;
    m_Position = 0;
    return update(true, false, 0);
}

kerr_t HUIFader::elementsMoved(const std::vector<IUnknownElement*>& elements) {
    m_Fader = nullptr;
    m_Touch = nullptr;
    if (elements.empty()) return RES_NONE;
    IHUIElement* found = nullptr;
    if (elements[0] && elements[0]->queryInterface("IFaderElement", found) == RES_NONE)
        m_Fader = static_cast<IFaderElement*>(found);
    found = nullptr;
    if (elements.size() > 1 && elements[1] && elements[1]->queryInterface("ITouchElement", found) == RES_NONE)
        m_Touch = static_cast<ITouchElement*>(found);
    // Must come before the update below, which computes the parameter's position in this
    // resolution.
    if (m_Fader) m_Resolution = m_Fader->resolution(nullptr);
    if (ModelFramework::IModelData* d = modelData(SLOT_INPUT_LOCK))
        m_InputLock = ParameterAccessor::value(d, nullptr).toInt32() != 0;
    const kerr_t r = update(true, false, 0);
    return r < 0 ? ERR_FATAL : r;
}

kerr_t HUIFader::updateElement(IHUIElement& element) {
    if (m_InputLock) return RES_NONE;
    if (m_Fader && static_cast<IHUIElement*>(m_Fader) == &element) return faderMoved(*m_Fader);
    if (m_Touch && static_cast<IHUIElement*>(m_Touch) == &element) return touchSensed(*m_Touch);
    return RES_NONE;
}

// Moves nothing itself, but faderMoved needs the touched state to tell a hand from the motor.
kerr_t HUIFader::touchSensed(ITouchElement& touch) {
    unsigned int status = 0;
    const bool touched = touch.isTouched(&status);
    if ((kerr_t)status < 0) return ERR_FATAL;
    if (touched == m_Touched) return RES_NONE;
    m_Touched = touched;
    if (m_Listener) (void)m_Listener->entityChanged(*this, IHUIFaderEventListener::REASON_TOUCH);
    return RES_NONE;
}

kerr_t HUIFader::faderMoved(IFaderElement& fader) {
    const unsigned int bits = fader.status(nullptr);
    // In guard mode a real movement releases the guard, while a trigger in a report that is no
    // movement engages it. Such a report ends after this block, so it does not change the
    // parameter.
    if (m_GuardMode) {
        if ((bits & NOT_A_MOVEMENT) == 0) {
            m_GuardEngaged = false;
        } else if (bits & GUARD_TRIGGER) {
            m_GuardEngaged = true;
            unsigned int status = 0;
            const unsigned int here = fader.currentPosition(&status);
            // Stop the motor where it is.
            if ((kerr_t)status >= 0) (void)fader.setPosition((int)here, MOVE_MODE, false, true);
            if (m_Listener) (void)m_Listener->entityChanged(*this, IHUIFaderEventListener::REASON_GUARD);
        }
    }
    if (bits & NOT_A_MOVEMENT) return RES_NONE;
    unsigned int status = 0;
    const unsigned int raw = fader.position(&status);
    if ((kerr_t)status < 0 || libraryIndex() < 0) return ERR_FATAL;
    unsigned int p = m_Library ? m_Library->faderDataToInternal(0, libraryIndex(), (unsigned short)raw) : raw;
    // Clears the lowest bit: 501 becomes 500. A knob wavering between the two then gives the same
    // position and stops at the comparison with m_Position.
    if (m_EvenPosition) p &= ~1u;
    if (m_EchoCount != 0) {
        // The report of a move the parameter started, unless a hand is on
        // the knob: then the fader stands where the hand holds it.
        m_EchoCount = 0;
        if (!m_Touched) return RES_NONE;
    }
    if (p == m_Position) return RES_NONE;
    // A new position has three outcomes: the listener refuses it, a default position overrides it,
    // or it is written to the parameter. In the first two the parameter is left alone and the
    // timer brings the knob back.
    bool veto = false;
    if (m_Listener) (void)m_Listener->faderMoved(*this, veto);
    if (veto) {
        (void)getNominalPosition(m_Position);
        restartReturnTimer();
        m_TimeOutCancel = false;
    } else if (m_DefaultSet) {
        m_Position = m_DefaultPosition;
        restartReturnTimer();
        m_TimeOutCancel = false;
    } else {
        // The origin goes along with the write, so that modelValueChanged recognises the change as
        // this fader's own.
        const kerr_t r =
            ParameterAccessor::setPosition(m_Attributes, modelData(SLOT_VALUE), expression(SLOT_VALUE), p, m_Resolution,
                                           m_Origin);
        if (r >= 0) {
            // Taken over after the write has succeeded and before the event, so the listener sees
            // the new position.
            m_Position = p;
            if (m_Listener) (void)m_Listener->entityChanged(*this, IHUIFaderEventListener::REASON_VALUE);
        } else {
            // After ERR_NULLPOINTER the old m_Position stays and the knob returns to where it was;
            // after other errors it goes to the default position.
            if (r != ERR_NULLPOINTER) m_Position = m_DefaultPosition;
            restartReturnTimer();
            m_TimeOutCancel = false;
        }
    }
    return RES_NONE;
}

kerr_t HUIFader::setPosition(unsigned int position) {
    if (position == m_Position) return RES_NONE;
    m_Position = position;
    (void)ParameterAccessor::setPosition(m_Attributes, modelData(SLOT_VALUE), expression(SLOT_VALUE), position,
                                         m_Resolution, m_Origin);
    // The position is read back from the parameter, so the knob goes where the parameter really
    // stands, should that differ from the request. Factor 0 matters here: with 1, the fader's own
    // origin would stop the move.
    return update(true, false, 0) < 0 ? ERR_FATAL : RES_NONE;
}

// Asks the element where the knob is now, which can differ from m_Position while the motor runs.
// The early error exits leave the output untouched.
kerr_t HUIFader::getCurrentValue(KVariant& out) const {
    if (!m_Fader || !m_Library || libraryIndex() < 0) return ERR;
    unsigned int status = 0;
    const unsigned int here = m_Fader->currentPosition(&status);
    if ((kerr_t)status < 0) return ERR;
    const unsigned int p = m_Library->faderDataToInternal(0, libraryIndex(), (unsigned short)here);
    return ParameterAccessor::positionToValue(out, m_Attributes, modelData(SLOT_VALUE), expression(SLOT_VALUE), p,
                                              m_Resolution);
}

// Returns RES_NONE even without a library or parameter and then leaves the output as it is. After
// a veto, faderMoved passes m_Position in, which so keeps its old value.
kerr_t HUIFader::getNominalPosition(unsigned int& out) {
    ModelFramework::IModelData* d = modelData(SLOT_VALUE);
    // Without an expression the accessor's linear scale applies.
    if (m_Library && d) out = positionOf(d->nominalValue(), d, expression(SLOT_VALUE));
    return RES_NONE;
}

// True if the parameter already holds the rounded value of this position, and also if the two
// cannot be compared because data, expression or conversion fails.
bool HUIFader::isUpdateMMSMemory(ModelFramework::IModelData* data, const Expression::IExpression* expression,
                                 unsigned int position) {
    if (!data || !expression) return true;
    KVariant v;
    if (internalValueToMemoryValue(data, expression, position, v) < 0) return true;
    return ParameterAccessor::value(data, nullptr) == v;
}

kerr_t HUIFader::internalValueToMemoryValue(ModelFramework::IModelData* data,
                                            const Expression::IExpression* expression, unsigned int position,
                                            KVariant& out) {
    KVariant v;
    const kerr_t r = ParameterAccessor::positionToValue(v, m_Attributes, data, expression, position, m_Resolution);
    if (r < 0) return r;
    // Rounding belongs to the expression; without one the converted value is passed on as it is.
    if (!expression) {
        out = v;
        return RES_NONE;
    }
    return expression->rounding(out, v, *m_Attributes.get(data), Expression::FINENESS_NORMAL) < 0 ? ERR : RES_NONE;
}

kerr_t HUIFader::memoryValueToInternalValue(ModelFramework::IModelData* data,
                                            const Expression::IExpression* expression, KVariant& value,
                                            unsigned int& out) {
    out = positionOf(value, data, expression);
    return RES_NONE;
}

kerr_t HUIFader::setV2iValue(unsigned int id, unsigned int a, unsigned int b, unsigned int value) {
    // Travel is stored in whole units, and the remainder lives on in the odometer parameter. Other
    // ids are stored as given.
    const unsigned int v = (id == V2I_FADER_TRAVEL || id == V2I_MOTOR_TRAVEL) ? value / ODOMETER_UNIT : value;
    int32_t c = 0;
    (void)V2I::getV2iDataAccessor().getV2iParameter(V2I_SOURCE_PANEL, id, a, b, c);
    // The increase is handed over, not the total: 7 units against a stored 5 pass on 2. A value
    // that is not higher writes nothing. The comparison is 64 bits wide, so that a negative stored
    // number is not read as a huge unsigned one.
    if ((long long)v > (long long)c)
        (void)V2I::getV2iDataAccessor().setV2iParameter(V2I_SOURCE_PANEL, id, a, b, (int32_t)(v - (unsigned int)c));
    return RES_NONE;
}

kerr_t HUIFader::requestLogging(IHUIElement& element) {
    if (!m_Fader || static_cast<IHUIElement*>(m_Fader) != &element) return RES_NONE;
    IFaderElement::FADER_MOVED_REASON reason = IFaderElement::REASON_NONE;
    unsigned int travel = 0;
    (void)m_Fader->getLoggingInfo(reason, travel);
    if (travel == 0) return RES_NONE;
    unsigned int slot = 0, id = 0;
    // The reason decides which odometer the travel counts for, hand or motor. Travel with another
    // reason is not counted.
    if (reason == IFaderElement::REASON_TOUCHED) {
        slot = SLOT_FADER_ODOMETER;
        id = V2I_FADER_TRAVEL;
    } else if (reason == IFaderElement::REASON_MOTOR) {
        slot = SLOT_MOTOR_ODOMETER;
        id = V2I_MOTOR_TRAVEL;
    } else {
        return RES_NONE;
    }
    ModelFramework::IModelData* d = modelData(slot);
    if (!d) return RES_NONE;
    unsigned int total = ParameterAccessor::value(d, nullptr).toUInt32();
    (void)incOdoMeter(total, travel);
    (void)ParameterAccessor::setValue(d, KVariant(total), 0);
    // The whole total is passed on, so the store changes when the total reaches a new full unit:
    // going from 2.9 to 3.1 units adds 1 to a stored 2.
    return setV2iValue(id, m_OdometerIndex, 0, total);
}

}  // namespace HUISYSTEM
