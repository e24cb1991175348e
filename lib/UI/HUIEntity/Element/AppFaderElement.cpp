/*
 * Stands between the users of one motor fader and the fader application. Moves, parameters and
 * calibration go down with the fader's id; reports come up through notify, are stored and then
 * passed to the observers. The reading methods answer from those stored values, and the stored
 * target decides whether a new move is sent at all.
 */
#include "UI/HUIEntity/Element/AppFaderElement.h"

#include <string.h>

namespace HUISYSTEM {

namespace {
// A negative result becomes 0 and anything else 1: -1 gives 0, while 0 and 5 both give 1.
kerr_t asOneOrZero(kerr_t r) { return r < 0 ? 0 : 1; }
}  // namespace

kerr_t AppFaderElement::queryInterface(const char* name, IHUIElement*& out) {
    return answerInterface(name, "IFaderElement", static_cast<IFaderElement*>(this), out);
}

kerr_t AppFaderElement::unregisterObserver(IHUIElementObserver& o) {
    // An observer that is not the one held changes nothing and moves nothing.
    if (m_Obs.first != &o) return ERR_FATAL;
    // Cleared before the application is checked, so the observer is gone even when the answer is
    // ERR_FATAL.
    m_Obs.first = nullptr;
    if (!m_App) return ERR_FATAL;
    (void)m_App->setPosition(m_Id, (unsigned int)m_Target, true);
    return RES_NONE;
}

unsigned int AppFaderElement::answer(unsigned int value, unsigned int* status) const {
    if (!m_App) {
        if (status) *status = (unsigned int)ERR_FATAL;
        return 0;
    }
    if (status) *status = 0;
    return value;
}

unsigned int AppFaderElement::resolution(unsigned int* status) const {
    // The application is tested here as well because the argument is worked out before answer()
    // runs its own test.
    return answer(m_App ? m_App->resolution() : 0, status);
}

kerr_t AppFaderElement::setPosition(int position, unsigned char moveMode, bool awaitArrival, bool force) {
    if (!m_App) return ERR_FATAL;
    // Comes before the comparison: with a target of 0, a request for -5 counts as unchanged and is
    // not sent.
    if (position < 0) position = 0;
    if (!force && position == m_Target) return RES_NONE;
    // Kept even if the application then refuses the move, so reset() sends this target.
    m_Target = position;
    m_MoveMode = moveMode;
    return asOneOrZero(m_App->setPosition(m_Id, (unsigned int)position, moveMode, awaitArrival));
}

kerr_t AppFaderElement::setIndivParameter(unsigned char* params, unsigned char count) {
    if (!m_App) return ERR_FATAL;
    if (!params) return ERR_FATAL;
    // A shorter block than ours must not be read past its end.
    const unsigned int limit = INDIV_PARAMETER_SIZE;
    memcpy(m_Params, params, count < limit ? count : limit);
    return asOneOrZero(m_App->setIndivParam(m_Id, m_Params, count));
}

unsigned int AppFaderElement::position(unsigned int* status) const { return answer((unsigned int)m_Target, status); }
unsigned int AppFaderElement::currentPosition(unsigned int* status) const { return answer(m_Current, status); }
unsigned int AppFaderElement::status(unsigned int* status) const { return answer(m_StatusBits, status); }
unsigned int AppFaderElement::moveTime(unsigned int* status) const { return answer(m_MoveTime, status); }

unsigned long AppFaderElement::calibrateSamplingCount() const { return m_App ? m_App->calibrateSamplingCount() : 0; }

kerr_t AppFaderElement::setCalibrateSampling(const unsigned short* values, unsigned long count) {
    if (!m_App) return ERR_FATAL;
    return m_App->setCalibrateSampling(m_Id, values, count) < 0 ? ERR_FATAL : RES_NONE;
}

kerr_t AppFaderElement::setCalibratePoints(const float* points, unsigned long count) {
    if (!m_App) return ERR_FATAL;
    return m_App->setCalibratePoints(m_Id, points, count) < 0 ? ERR_FATAL : RES_NONE;
}

kerr_t AppFaderElement::getLoggingInfo(FADER_MOVED_REASON& reason, unsigned int& travel) const {
    reason = m_LogReason;
    travel = m_LogTravel;
    return RES_NONE;
}

void AppFaderElement::notify(unsigned int current, unsigned int moveTime, unsigned short statusBits) {
    m_Current = current;
    m_MoveTime = moveTime;
    m_StatusBits = statusBits;
    // With a target of 100 and a report of 300, the target becomes 300 when only the entity is
    // connected and stays 100 when a second observer is there too. Done before the report, so
    // position() already agrees with it.
    if (!m_Obs.second && m_Obs.first) m_Target = (int)current;
    m_Obs.report(*static_cast<IFaderElement*>(this));
}

kerr_t AppFaderElement::requestLogging(FADER_MOVED_REASON reason, unsigned int travel) {
    m_LogReason = reason;
    m_LogTravel = travel;
    m_Obs.requestLogging(*static_cast<IFaderElement*>(this));
    return RES_NONE;
}

// Goes past the unchanged-target filter of the public setPosition, since the application has to
// hear the same target again.
bool AppFaderElement::reset() {
    if (!m_App) return false;
    (void)m_App->setPosition(m_Id, (unsigned int)m_Target, false);
    return true;
}

}  // namespace HUISYSTEM
