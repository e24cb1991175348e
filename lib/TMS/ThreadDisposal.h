// The end of a thread object made with new, for every owner: release, then
// delete. A thread whose loop does not end within the release's limit is
// inside a hook that will come back to its object and to everything it
// reaches (a root: its members, the children left behind among them); such a
// thread is kept instead, reachable for the rest of the process, and deleted
// once its loop has ended: at the next call of either function here, or when
// the thread system ends (TMSystem). A kept thread whose release request
// could not be queued (its queue was full) is asked again until it is: at
// each call here, and once a second from the timer task.
#ifndef TMS_THREADDISPOSAL_H
#define TMS_THREADDISPOSAL_H

#include <memory>

#include "TMS/AbstractThread.h"

namespace TMS {

// 0 when the thread is gone (also for null); 0x8000000C when it is kept,
// which the device log says once.
kerr_t releaseAndDelete(AbstractThread* thread);

template <class Thread>
kerr_t releaseAndDelete(std::unique_ptr<Thread>& thread) {
    return releaseAndDelete(thread.release());
}

// Deletes the kept threads whose loops have ended; the number still kept.
unsigned int freeEndedThreads();

}  // namespace TMS

#endif
