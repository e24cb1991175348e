// The user's writes held while memories that a synchronisation set aside are
// put back into the store. The device-control thread arms the hold when it
// sets memories aside; the link's thread engages it when that link ends
// before the synchronisation completes, before anyone may take the link for
// gone; the device-control thread releases it once the memories are back.
// Meanwhile a write by a thread that takes part (the user's thread: see
// takePart) waits for the release, so that it lands on the memories put back
// instead of being overwritten by them.
//
// Where several peers may link at once (the console), the hold is armed for
// the one whose memories are set aside, and only that one's end engages it.
//
// A link's thread may number its links (from 1 on): engaging for a link
// records that it has ended, and arming for a link that has ended already is
// refused, so that memories are never cleared for a link whose end came
// before they were set aside (nothing would put them back).
//
// The threads that do the put-back or that it waits for (device control, the
// link, the folder watchers) do not take part, and neither does a thread
// while it holds a lock the put-back takes too: a store lock, or one of the
// lists' mutexes (the control lock and the lists count themselves). The
// wait is bounded (kMaxWaitMs): a put-back that takes longer has the hold
// given up, with a log line. One hold per process, as there is one store.
#ifndef MMS_WRITEHOLD_H
#define MMS_WRITEHOLD_H

#include <atomic>

namespace MMS {

class WriteHold {
public:
    static constexpr unsigned int kMaxWaitMs = 10000;

    // Arms the hold for `owner`, the peer whose memories are set aside (0:
    // any); false (and nothing armed) when `link` (0: none) has ended
    // already.
    static bool arm(unsigned int link = 0, unsigned int owner = 0);
    // Engages an armed hold; false (and nothing held) when it is not armed,
    // or armed for another owner (0 on either side matches any): one peer's
    // end holds nothing for another's memories. `link` (0: none) is
    // recorded as ended either way.
    static bool engage(unsigned int link = 0, unsigned int owner = 0);
    // Whether the end of `link` (not 0) was reported: what a put-back goes
    // by, since the hold itself may have been given up meanwhile.
    static bool ended(unsigned int link);
    // Disarms it and lets every waiting write go.
    static void release();
    static bool engaged() { return s_Engaged.load(std::memory_order_acquire); }
    // Waits for the release, at most maxMs; true once released.
    static bool waitReleased(unsigned int maxMs);
    // The writes waiting now.
    static unsigned int waitingWrites();

    // Whether the calling thread's writes are held (off for every thread
    // until it says otherwise).
    static void takePart(bool on) { t_TakesPart = on; }
    // Kept by the store's control lock and the list mutexes: a thread
    // inside one is not held.
    static void enterOuterLock() { ++t_OuterLocks; }
    static void leaveOuterLock() {
        if (t_OuterLocks > 0) --t_OuterLocks;
    }

    // What every write looks at first: a hold may stand (one relaxed load).
    static bool mayHold() { return s_Engaged.load(std::memory_order_relaxed); }
    // Called by the store before a write lock is taken (not by a task that
    // already holds it) once mayHold(): waits while the calling thread's
    // writes are held.
    __attribute__((cold, noinline)) static void beforeWrite();

private:

    static inline std::atomic<bool> s_Engaged{false};
    static inline thread_local bool t_TakesPart = false;
    static inline thread_local unsigned int t_OuterLocks = 0;
};

}  // namespace MMS

#endif
