// Ids of the OS wrapper kept by holders that outlive it: a module's lock made
// on first use, held in a static. The wrapper may end and start again within
// the process (a new thread system); its slots are then handed out afresh, so
// an id of the earlier life names nothing or another object's lock. These
// holders keep the life beside the id and answer only the present life's id.
#ifndef OSWRAP_OSWRAP_LIFE_H
#define OSWRAP_OSWRAP_LIFE_H

#include <stdint.h>

#include <atomic>
#include <mutex>

#include "oswrap/oswrap.h"

namespace OSWRAP {

// One id with the life it was given in. Read from any thread.
class LifeId {
public:
    constexpr LifeId() = default;
    LifeId(const LifeId&) = delete;
    LifeId& operator=(const LifeId&) = delete;

    // The id when it was given in the present life, else 0.
    uint16_t get() const {
        const uint64_t word = m_Word.load(std::memory_order_acquire);
        const uint32_t life = (uint32_t)(word >> 16);
        return life != 0 && life == oswrap_GetLife() ? (uint16_t)word : 0;
    }
    // Keeps an id just given by the wrapper (0 forgets).
    void keep(uint16_t id) {
        m_Word.store(id == 0 ? 0 : ((uint64_t)oswrap_GetLife() << 16) | id, std::memory_order_release);
    }
    // Forgets the id; answers it when it was the present life's, else 0 (an
    // earlier life's id is no longer the holder's to delete).
    uint16_t take() {
        const uint64_t word = m_Word.exchange(0, std::memory_order_acq_rel);
        const uint32_t life = (uint32_t)(word >> 16);
        return life != 0 && life == oswrap_GetLife() ? (uint16_t)word : 0;
    }

private:
    std::atomic<uint64_t> m_Word{0};
};

// A semaphore (count 1, used as a lock) made under its name on first use in
// each life of the wrapper.
class LifeSemaphore {
public:
    explicit constexpr LifeSemaphore(const char* name) : m_Name(name) {}
    LifeSemaphore(const LifeSemaphore&) = delete;
    LifeSemaphore& operator=(const LifeSemaphore&) = delete;

    // The present life's semaphore, made now when there is none yet; 0 when
    // it cannot be made (no module, no free id).
    uint16_t ensure();
    // The present life's semaphore, 0 when none was made in it.
    uint16_t get() const { return m_Id.get(); }

private:
    const char* m_Name;
    std::mutex m_Making;
    LifeId m_Id;
};

}  // namespace OSWRAP

#endif
