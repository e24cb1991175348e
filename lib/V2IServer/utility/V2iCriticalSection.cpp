/*
 * Locks and unlocks the recursive mutex; each enter needs its own leave.
 */
#include "V2IServer/utility/V2iCriticalSection.h"

namespace V2I {

kerr_t V2iCriticalSection::enter() {
    m_mutex.lock();
    return 0;
}

kerr_t V2iCriticalSection::leave() {
    m_mutex.unlock();
    return 0;
}

}  // namespace V2I
