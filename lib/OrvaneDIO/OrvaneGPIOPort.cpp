/*
 * Stores a port's direction and level in memory and tells observers about the level. A write to a
 * driven port notifies them itself; for an input the new level is stored with setValue first and
 * then announced with onChanged.
 */
#include "OrvaneDIO/OrvaneGPIOPort.h"

#include <algorithm>

namespace ORVANE {

OrvaneGPIOPort::OrvaneGPIOPort(GPIOPortId id) : m_Id(id), m_Direction(false), m_Level(false) {}

kerr_t OrvaneGPIOPort::getValue(bool& level) const {
    level = m_Level;
    return 0;
}

kerr_t OrvaneGPIOPort::setValue(bool level) {
    if (level == m_Level) return 0;
    m_Level = level;
    // On an input, setValue(true) is silent and the onChanged that follows delivers true once;
    // telling here as well would deliver it twice.
    if (m_Direction) tellObservers();
    return 0;
}

kerr_t OrvaneGPIOPort::getDirection(bool& direction) const {
    direction = m_Direction;
    return 0;
}

kerr_t OrvaneGPIOPort::setDirection(bool direction) {
    m_Direction = direction;
    return 0;
}

kerr_t OrvaneGPIOPort::onChanged() {
    tellObservers();
    return 0;
}

kerr_t OrvaneGPIOPort::addObserver(IGPIOInputObserver* observer) {
    if (observer == nullptr) return KERR_FAIL;
    if (std::find(m_Observers.begin(), m_Observers.end(), observer) != m_Observers.end()) return KERR_FAIL;
    m_Observers.push_back(observer);
    return 0;
}

kerr_t OrvaneGPIOPort::delObserver(IGPIOInputObserver* observer) {
    auto it = std::find(m_Observers.begin(), m_Observers.end(), observer);
    if (it == m_Observers.end()) return KERR_FAIL;
    m_Observers.erase(it);
    return 0;
}

void OrvaneGPIOPort::tellObservers() {
    // A copy: an observer may add or remove observers while it is told.
    const std::vector<IGPIOInputObserver*> observers = m_Observers;
    // An observer removed during this round is still called from the copy, so it must stay alive
    // until the round ends.
    for (IGPIOInputObserver* o : observers) (void)o->wakeup(m_Id, m_Level);
}

OrvaneGPIOPortImpl::OrvaneGPIOPortImpl(GPIOPortId id, unsigned int, unsigned int, bool direction, bool level)
    : OrvaneGPIOPort(id) {
    (void)setDirection(direction);
    (void)setValue(level);  // no observers yet: nobody is told
}

}  // namespace ORVANE
