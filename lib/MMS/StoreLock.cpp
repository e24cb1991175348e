#include "MMS/StoreLock.h"

#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"

namespace DeviceControl {

kerr_t StoreLock::readLock(unsigned long long task) {
    uint64_t word = m_Word.load(std::memory_order_relaxed);
    for (;;) {
        // Another task's write holds every reader off; the owner reads on.
        if ((word & kWriteMask) != 0 && (task > kMaxKey || (word >> kOwnerShift) != task)) {
            (void)oswrap_WaiTsk(1);
            word = m_Word.load(std::memory_order_relaxed);
            continue;
        }
        if ((word & kReadMask) == kReadMask) {
            K_LOG("[E] StoreLock::readLock - too many read holds\n");
            return KERR_FAIL;
        }
        if (m_Word.compare_exchange_weak(word, word + 1, std::memory_order_acquire, std::memory_order_relaxed))
            return 0;
    }
}

kerr_t StoreLock::readUnlock() {
    uint64_t word = m_Word.load(std::memory_order_relaxed);
    for (;;) {
        if ((word & kReadMask) == 0) return KERR_FAIL;
        if (m_Word.compare_exchange_weak(word, word - 1, std::memory_order_release, std::memory_order_relaxed))
            return 0;
    }
}

kerr_t StoreLock::writeLockHeld(unsigned long long task) {
    if (task > kMaxKey) {
        K_LOG("[E] StoreLock::writeLock - task key %s does not fit\n", KLIB::LogNumber(task).c_str());
        return KERR_FAIL;
    }
    uint64_t word = m_Word.load(std::memory_order_relaxed);
    for (;;) {
        uint64_t next;
        if ((word & kWriteMask) != 0 && (word >> kOwnerShift) == task) {
            if ((word & kWriteMask) == kWriteMask) {
                K_LOG("[E] StoreLock::writeLock - write taken again too often\n");
                return KERR_FAIL;
            }
            next = word + kOneWrite;
        } else if (word == 0) {
            next = (task << kOwnerShift) | kOneWrite;
        } else {
            (void)oswrap_WaiTsk(1);
            word = m_Word.load(std::memory_order_relaxed);
            continue;
        }
        if (m_Word.compare_exchange_weak(word, next, std::memory_order_acquire, std::memory_order_relaxed)) return 0;
    }
}

kerr_t StoreLock::writeUnlockHeld(unsigned long long task) {
    uint64_t word = m_Word.load(std::memory_order_relaxed);
    for (;;) {
        if (task > kMaxKey || (word & kWriteMask) == 0 || (word >> kOwnerShift) != task) {
            K_DBGBRK();  // another task's write, or none
            return KERR_FAIL;
        }
        // The last level gives the owner's key back with it; the owner's
        // reads stay.
        const uint64_t next = (word & kWriteMask) == kOneWrite ? (word & kReadMask) : word - kOneWrite;
        if (m_Word.compare_exchange_weak(word, next, std::memory_order_release, std::memory_order_relaxed)) return 0;
    }
}

}  // namespace DeviceControl
