// The OS wrapper of one test case, started and ended as the program starts
// and ends it for its life.
//
// In the tests the OS wrapper belongs to the case: the first of the case's
// fixtures that needs it starts it, and it ends when the case ends. A thread
// system (TMS::TMSystem) is such an owner, as in the program, and comes first
// in a case that has one: it starts the wrapper itself and refuses one that
// runs already. A fixture without a thread system holds a CaseOsLayer, as
// its first member, so that its other members make their semaphores in the
// case's own life. Nothing starts the wrapper for the whole program: a thread
// system of a later case would find it running and refuse, and a case that
// ended it would leave the next without one. The process-wide holders of its
// ids (a module's lock made on first use) make them again in each life
// (oswrap/oswrap_life.h).
#ifndef OSWRAP_TESTS_OS_LAYER_H
#define OSWRAP_TESTS_OS_LAYER_H

#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "oswrap/oswrap.h"

namespace oswraptest {

class CaseOsLayer {
public:
    // Starts the wrapper, unless an owner of this case (its thread system,
    // an outer fixture) has: that owner then ends it.
    CaseOsLayer() : m_Owner(oswrap_init() == OSWRAP_E_OK) {}
    ~CaseOsLayer() {
        if (m_Owner) (void)oswrap_exit();
    }
    CaseOsLayer(const CaseOsLayer&) = delete;
    CaseOsLayer& operator=(const CaseOsLayer&) = delete;

    // This holder started the wrapper and ends it.
    bool owner() const { return m_Owner; }
    static bool running() { return oswrap_GetLife() != 0; }

private:
    bool m_Owner;
};

// For a case about an id kept across an end and a new start of the wrapper:
// semaphores of the new life that take the slots the old life's ids named,
// each held as another object's lock would be. Automatic ids are handed out
// from the top, so the fillers take every slot still free down to the lowest
// of the ids; the others are the new life's objects' already.
class HeldSlots {
public:
    explicit HeldSlots(const std::vector<uint16_t>& ids) {
        uint16_t lowest = OSWRAP_MAX_SEM;
        for (uint16_t id : ids) lowest = std::min(lowest, id);
        for (;;) {
            T_CSEM c;
            memset(&c, 0, sizeof c);
            c.isemcnt = 1;
            c.name = "held";
            uint16_t id = 0;
            if (oswrap_AcreSem(&id, &c) != OSWRAP_E_OK) break;
            m_Ids.push_back(id);
            (void)oswrap_WaiSem(id);
            if (id <= lowest) break;
        }
        m_Covered = !ids.empty() && !m_Ids.empty() && m_Ids.back() <= lowest;
    }
    ~HeldSlots() {
        release();
        for (uint16_t id : m_Ids) (void)oswrap_DelSem(id);
    }
    HeldSlots(const HeldSlots&) = delete;
    HeldSlots& operator=(const HeldSlots&) = delete;

    // Every id given now names another object's lock, held where a filler
    // took it.
    bool covers() const { return m_Covered; }
    bool holds(uint16_t id) const { return std::find(m_Ids.begin(), m_Ids.end(), id) != m_Ids.end(); }
    void release() {
        if (m_Released) return;
        m_Released = true;
        for (uint16_t id : m_Ids) (void)oswrap_SigSem(id);
    }

private:
    std::vector<uint16_t> m_Ids;
    bool m_Covered = true;
    bool m_Released = false;
};

// Runs `body` in a thread of its own: true when it returns within `ms`. A
// body still blocked then (on a held lock) is let go by releasing `held`,
// so that the case fails instead of hanging.
inline bool endsWithin(const std::function<void()>& body, int ms, HeldSlots& held) {
    struct State {
        std::mutex mutex;
        std::condition_variable cond;
        bool done = false;
    };
    std::shared_ptr<State> state = std::make_shared<State>();
    std::thread runner([&body, state] {
        body();
        std::lock_guard<std::mutex> lock(state->mutex);
        state->done = true;
        state->cond.notify_all();
    });
    bool done = false;
    {
        std::unique_lock<std::mutex> lock(state->mutex);
        done = state->cond.wait_for(lock, std::chrono::milliseconds(ms), [&] { return state->done; });
    }
    if (!done) held.release();
    runner.join();
    return done;
}

// For a case about a lock made in one life of the wrapper and used in the
// next: ends the wrapper and starts it again (the case's owner ends the new
// life), with the slot the named semaphore's old id names held as another
// object's lock, then runs body. True when the restart went and body returned
// within 5 s, that is without taking the old life's lock.
inline bool newLifeOverTheOldLock(const char* name, const std::function<void()>& body) {
    uint16_t old = 0;
    if (oswrap_VinqSem(&old, name) != OSWRAP_E_OK || oswrap_exit() != OSWRAP_E_OK || oswrap_init() != OSWRAP_E_OK)
        return false;
    HeldSlots held({old});
    return held.holds(old) && endsWithin(body, 5000, held);
}

}  // namespace oswraptest

#endif
