// The health tasks' up-time seconds: a count of whole seconds on the
// millisecond counter, the remainder carried from one reading to the next.
// The health server thread binds its section at start and unbinds it at its
// end; each binding counts from 0, since the collect task of that thread
// takes the stored total as the base it adds this count to.
#ifndef ORVANEV2I_GET1SECCOUNTER_H
#define ORVANEV2I_GET1SECCOUNTER_H

#include <stdint.h>

#include "V2IServer/utility/V2iCriticalSection.h"

class Get1SecCounter {
public:
    static Get1SecCounter& getInstance();

    // Binds the section when none is bound and the counter is not valid;
    // the seconds count from 0 from here on.
    kerr_t initialize(V2I::V2iCriticalSection& section);
    kerr_t finalize();
    bool isValid() const { return m_valid == 1; }
    // The seconds counted; before initialize or after finalize a warning and
    // the last count of the binding before (0 before the first).
    uint32_t getCount();

private:
    Get1SecCounter() = default;

    V2I::V2iCriticalSection* m_section = nullptr;
    uint8_t m_valid = 0;
    uint8_t m_started = 0;
    uint32_t m_seconds = 0;
    uint32_t m_residueMs = 0;
    uint32_t m_lastMs = 0;
};

namespace V2I {
// The count of the health tasks' counter.
inline uint32_t get1SecCount() { return Get1SecCounter::getInstance().getCount(); }
}  // namespace V2I

#endif
