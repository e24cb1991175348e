// The store's lock interface and the scoped lock over it.
//
// The "get" pair is the shared read lock, the "set" pair the exclusive write
// lock (the holder may take it again and may read under it), the "ctrl" pair
// the control lock of structure reads and changes.
#ifndef MMS_MUTEXLOCK_H
#define MMS_MUTEXLOCK_H

#include "MMS/WriteHold.h"
#include "klib/klib_status.h"

namespace MMS {

class IMutex {
public:
    virtual kerr_t getPrmLock() = 0;
    virtual kerr_t getPrmUnlock() = 0;
    virtual kerr_t getPrmTryLock() = 0;
    virtual kerr_t setPrmLock() = 0;
    virtual kerr_t setPrmUnlock() = 0;
    virtual kerr_t setPrmTryLock() = 0;
    virtual kerr_t ctrlLock() = 0;
    virtual kerr_t ctrlUnlock() = 0;
    virtual kerr_t ctrlTryLock() = 0;
    // Before the locks of a write are taken: waits while a put-back holds
    // the calling thread's writes (MMS::WriteHold). Nothing by default.
    virtual void awaitWriteHold() {}
    virtual ~IMutex() {}
};

class MutexLock {
public:
    enum : unsigned char {
        MODE_CTRL = 0x01,
        MODE_GET = 0x02,
        MODE_SET = 0x04,
    };

    // Takes control, then write, then read lock, as the mode asks; a lock
    // that cannot be taken does not keep the others from being taken.
    // Inline: every field call makes one.
    MutexLock(IMutex* mutex, unsigned char mode) : m_Mutex(mutex), m_Held(0), m_Status(0) {
        if (!m_Mutex) return;
        // Before the control lock, which the put-back needs as well.
        if ((mode & MODE_SET) && __builtin_expect(WriteHold::mayHold(), 0)) m_Mutex->awaitWriteHold();
        if (mode & MODE_CTRL) take(MODE_CTRL, m_Mutex->ctrlLock());
        if (mode & MODE_SET) take(MODE_SET, m_Mutex->setPrmLock());
        if (mode & MODE_GET) take(MODE_GET, m_Mutex->getPrmLock());
    }
    // Releases the locks it took, in the opposite order.
    ~MutexLock() {
        if (!m_Held) return;  // no mutex, or none taken
        if (m_Held & MODE_GET) m_Mutex->getPrmUnlock();
        if (m_Held & MODE_SET) m_Mutex->setPrmUnlock();
        if (m_Held & MODE_CTRL) m_Mutex->ctrlUnlock();
    }

    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;

    // 0, or the status of the first lock that could not be taken.
    kerr_t status() const { return m_Status; }

private:
    void take(unsigned char mode, kerr_t rc) {
        if (rc >= 0)
            m_Held |= mode;
        else if (m_Status >= 0)
            m_Status = rc;
    }

    IMutex* m_Mutex;
    unsigned char m_Held;  // the modes taken
    kerr_t m_Status;
};

}  // namespace MMS

#endif
