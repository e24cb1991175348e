// The recorder's one lock, reentrant per task: the task that holds it may take
// it again and must give it back as often; only the last end() frees it. A
// task that does not hold it cannot free it.
#ifndef RECPLAY_CORE_RECPLAYMUTEX_H
#define RECPLAY_CORE_RECPLAYMUTEX_H

#include <stdint.h>

#include <atomic>

#include "RecPlay/Core/RecPlayTypes.h"

namespace RecPlay {

class RecPlayMutex {
public:
    RecPlayMutex();
    ~RecPlayMutex();
    RecPlayMutex(const RecPlayMutex&) = delete;
    RecPlayMutex& operator=(const RecPlayMutex&) = delete;

    uint32_t begin() const;
    uint32_t end() const;
    bool isValid() const { return m_SemId >= 0; }
    uint32_t release();

    // The owning task's id, -1 while free; the extra holds beyond the first.
    int32_t owner() const { return m_Owner.load(std::memory_order_acquire); }
    int32_t depth() const { return m_Depth; }

private:
    int32_t m_SemId;
    // Read by every task that asks whether it already holds the lock, written
    // by the holder.
    mutable std::atomic<int32_t> m_Owner;
    mutable int32_t m_Depth;  // touched only by the holder
};

// Holds the lock for a scope; a null lock is skipped.
class RecPlayLocker {
public:
    explicit RecPlayLocker(const RecPlayMutex* mutex) : m_Mutex(mutex) {
        if (m_Mutex && RECPLAY_FAILED(m_Mutex->begin())) m_Mutex = nullptr;
    }
    ~RecPlayLocker() {
        if (m_Mutex) (void)m_Mutex->end();
    }
    RecPlayLocker(const RecPlayLocker&) = delete;
    RecPlayLocker& operator=(const RecPlayLocker&) = delete;

private:
    const RecPlayMutex* m_Mutex;
};

}  // namespace RecPlay

#endif
