// The gate of a meter tick: a walk over meters is due only when the meter
// pool moved (a level or a held peak, a fall or an expired hold included),
// when any meter changed its look or source, or when the walker's own binding
// (which channels, which strips are in view) changed since the last walk.
// GUI thread only.
#ifndef ORVANEGUI_COMMON_METERWALK_H
#define ORVANEGUI_COMMON_METERWALK_H

#include <stdint.h>

#include "OrvaneCore/OrvaneMeterPool.h"
#include "UI/GUIWidget/gui_PAMeter.h"

namespace ORVANE {

class MeterWalk {
public:
    // Whether the walk is due; a due answer takes what it saw as walked.
    bool due(uint64_t binding = 0) {
        const uint32_t pool = OrvaneMeterPool::getInstance().changeSerial();
        const uint32_t look = UIWidgets::PAMeter::lookChanges();
        if (m_Walked && pool == m_Pool && look == m_Look && binding == m_Binding) return false;
        m_Walked = true;
        m_Pool = pool;
        m_Look = look;
        m_Binding = binding;
        return true;
    }
    // The next tick walks whatever it finds.
    void reset() { m_Walked = false; }

private:
    bool m_Walked = false;
    uint32_t m_Pool = 0;
    uint32_t m_Look = 0;
    uint64_t m_Binding = 0;
};

}  // namespace ORVANE

#endif
