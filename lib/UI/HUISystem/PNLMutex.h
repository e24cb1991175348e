// The named recursive mutex of the panel layers: a task mutex whose results
// read as bools, safe to lock and unlock when its creation failed (both then
// answer false).
#ifndef UI_HUISYSTEM_PNLMUTEX_H
#define UI_HUISYSTEM_PNLMUTEX_H

namespace TMS {
class TMSMutex;
}

namespace HUISYSTEM {

class PNLMutex {
public:
    // *ok (when given) tells whether the mutex exists.
    explicit PNLMutex(const char* name, bool* ok = nullptr);
    ~PNLMutex();
    PNLMutex(const PNLMutex&) = delete;
    PNLMutex& operator=(const PNLMutex&) = delete;

    // The holder may lock again; each lock needs its unlock.
    bool lock() const;
    bool unlock() const;

private:
    TMS::TMSMutex* m_Mutex;
};

// Holds a mutex (which may be null) for a scope.
class PNLMutexLocker {
public:
    explicit PNLMutexLocker(const PNLMutex* mutex) : m_Mutex(mutex), m_Locked(mutex && mutex->lock()) {}
    ~PNLMutexLocker() {
        if (m_Locked) (void)m_Mutex->unlock();
    }
    PNLMutexLocker(const PNLMutexLocker&) = delete;
    PNLMutexLocker& operator=(const PNLMutexLocker&) = delete;

private:
    const PNLMutex* m_Mutex;
    bool m_Locked;
};

}  // namespace HUISYSTEM

#endif
