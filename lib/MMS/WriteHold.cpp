/*
 * Keeps one process-wide hold on writes, as a small state machine under g_Mutex: arm sets it up,
 * engage makes it effective, release ends it and wakes the waiters. s_Engaged is atomic as well,
 * so that writers can test it without the mutex. A writer enters through beforeWrite, which waits
 * a bounded time and then ends the hold for everyone.
 */
#include "MMS/WriteHold.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "klib/klib_cfg.h"

namespace MMS {

namespace {

std::mutex g_Mutex;
std::condition_variable g_Released;
bool g_Armed = false;
// Whom it is armed for (0: any).
unsigned int g_Owner = 0;
// The highest link number whose end was reported (links count up from 1).
unsigned int g_LastEndedLink = 0;
std::atomic<bool> g_WaitLogged{false};
std::atomic<unsigned int> g_Waiting{0};

}  // namespace

bool WriteHold::arm(unsigned int link, unsigned int owner) {
    std::lock_guard<std::mutex> lock(g_Mutex);
    if (link != 0 && link <= g_LastEndedLink) return false;
    g_Armed = true;
    g_Owner = owner;
    return true;
}

bool WriteHold::engage(unsigned int link, unsigned int owner) {
    std::lock_guard<std::mutex> lock(g_Mutex);
    // Recorded before the armed check, so that a later arm for this link is refused even if
    // nothing was engaged. Only the highest number is kept: after link 5 ends, links 1 to 5 count
    // as ended.
    if (link > g_LastEndedLink) g_LastEndedLink = link;
    if (!g_Armed || (owner != 0 && g_Owner != 0 && owner != g_Owner)) return false;
    s_Engaged.store(true, std::memory_order_release);
    return true;
}

bool WriteHold::ended(unsigned int link) {
    std::lock_guard<std::mutex> lock(g_Mutex);
    return link != 0 && link <= g_LastEndedLink;
}

void WriteHold::release() {
    {
        std::lock_guard<std::mutex> lock(g_Mutex);
        g_Armed = false;
        g_WaitLogged.store(false);
        s_Engaged.store(false, std::memory_order_release);
    }
    g_Released.notify_all();
}

bool WriteHold::waitReleased(unsigned int maxMs) {
    std::unique_lock<std::mutex> lock(g_Mutex);
    // The predicate covers spurious wake-ups and returns at once when nothing is engaged.
    return g_Released.wait_for(lock, std::chrono::milliseconds(maxMs),
                               [] { return !s_Engaged.load(std::memory_order_acquire); });
}

unsigned int WriteHold::waitingWrites() { return g_Waiting.load(); }

void WriteHold::beforeWrite() {
    if (!t_TakesPart || t_OuterLocks != 0 || !engaged()) return;
    // The exchange lets only the first waiter log; release resets the flag for the next hold.
    if (!g_WaitLogged.exchange(true)) K_LOG("[i] WriteHold - the user's writes wait for the memories being put back\n");
    g_Waiting.fetch_add(1);
    const bool released = waitReleased(kMaxWaitMs);
    g_Waiting.fetch_sub(1);
    if (released) return;
    // Whatever keeps the put-back, the user's edits go on.
    K_LOG("[E] WriteHold - the memories were not back within %u ms; writes go on\n", kMaxWaitMs);
    release();
}

}  // namespace MMS
