// The parameter lock of the store: shared reads and an exclusive write that
// its owner may take again and read under, all in one atomic word, so that
// an uncontended write takes it with one compare-exchange and gives it back
// with one store (every value write does both).
//
// The word holds the owner's task key (high 32 bits; 0 for none), the write
// depth (16 bits) and the read holds (16 bits). Task keys are the kernel's
// thread ids, which fit in 32 bits; a key that does not is refused. The
// owner's key is in the word exactly while the write is held, so a task
// finding its own key there holds it.
//
// Waiting polls once per millisecond: a held lock costs a waiter at least
// 1 ms. A task that holds a read must not ask for the write (it would wait
// for its own read); the store's mutex refuses that before it gets here.
#ifndef MMS_STORELOCK_H
#define MMS_STORELOCK_H

#include <stdint.h>

#include <atomic>

#include "klib/klib_status.h"

namespace DeviceControl {

class StoreLock {
public:
    StoreLock() : m_Word(0) {}
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    // 0, or KERR_FAIL for a key that does not fit or a count that would
    // overflow.
    kerr_t readLock(unsigned long long task);
    // KERR_FAIL when no read is held.
    kerr_t readUnlock();
    __attribute__((always_inline)) kerr_t writeLock(unsigned long long task) {
        if (writeLockFree(task)) return 0;
        return writeLockHeld(task);
    }
    // writeLock when the word is free and the key fits: one compare-exchange;
    // false, with nothing changed, otherwise.
    __attribute__((always_inline)) bool writeLockFree(unsigned long long task) {
        uint64_t free = 0;
        return __builtin_expect(task <= kMaxKey, 1) &&
               m_Word.compare_exchange_strong(free, (task << kOwnerShift) | kOneWrite, std::memory_order_acquire,
                                              std::memory_order_relaxed);
    }
    // KERR_FAIL (and a debug break when another task holds it) unless this
    // task holds the write.
    __attribute__((always_inline)) kerr_t writeUnlock(unsigned long long task) {
        // Held once without reads: nobody else can change the word meanwhile
        // (every other change is a compare-exchange from a state that lets
        // it), so a store gives it back.
        if (__builtin_expect(m_Word.load(std::memory_order_relaxed) == ((task << kOwnerShift) | kOneWrite), 1) &&
            task <= kMaxKey) {
            m_Word.store(0, std::memory_order_release);
            return 0;
        }
        return writeUnlockHeld(task);
    }
    // writeUnlock for a task that took the write with writeLock: its key fits.
    __attribute__((always_inline)) kerr_t writeUnlockTaken(unsigned long long task) {
        if (__builtin_expect(m_Word.load(std::memory_order_relaxed) == ((task << kOwnerShift) | kOneWrite), 1)) {
            m_Word.store(0, std::memory_order_release);
            return 0;
        }
        return writeUnlockHeld(task);
    }
    // Whether the task with this key holds the write (0 is nobody).
    bool isWriter(unsigned long long task) const {
        return task != 0 && task <= kMaxKey && (m_Word.load(std::memory_order_relaxed) >> kOwnerShift) == task;
    }

private:
    static constexpr unsigned int kOwnerShift = 32;
    static constexpr unsigned long long kMaxKey = 0xFFFFFFFFull;
    static constexpr uint64_t kOneWrite = 1ull << 16;
    static constexpr uint64_t kWriteMask = 0xFFFFull << 16;
    static constexpr uint64_t kReadMask = 0xFFFFull;

    // The write when the word was not free: again by its owner, or wait.
    kerr_t writeLockHeld(unsigned long long task);
    kerr_t writeUnlockHeld(unsigned long long task);

    std::atomic<uint64_t> m_Word;
};

}  // namespace DeviceControl

#endif
