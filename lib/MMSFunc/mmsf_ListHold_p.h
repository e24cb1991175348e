// The hold the guarded lists take on their mutex for one operation.
#ifndef MMSFUNC_MMSF_LISTHOLD_P_H
#define MMSFUNC_MMSF_LISTHOLD_P_H

#include "MMSFunc/RecursiveMutex.h"

namespace MMSFUNC {

// Takes the mutex if there is one; without a mutex nothing is held.
class ListHold {
public:
    explicit ListHold(RecursiveMutex* mutex) : m_Mutex(mutex), m_Held(mutex != nullptr && mutex->begin() == 0) {}
    ~ListHold() { release(); }
    ListHold(const ListHold&) = delete;
    ListHold& operator=(const ListHold&) = delete;
    bool held() const { return m_Held; }
    // Only a mutex that could not be taken fails: a list without one runs unguarded.
    bool failed() const { return m_Mutex != nullptr && !m_Held; }
    // The hold is the caller's now.
    void keep() { m_Held = false; }
    void release() {
        if (m_Held) (void)m_Mutex->end();
        m_Held = false;
    }

private:
    RecursiveMutex* m_Mutex;
    bool m_Held;
};

}  // namespace MMSFUNC

#endif
