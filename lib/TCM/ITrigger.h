// How the command repository wakes the worker and the requesters. Both are
// called with the repository's mutex held, so they must only signal.
#ifndef TCM_ITRIGGER_H
#define TCM_ITRIGGER_H

#include "klib/klib_status.h"

namespace TCM {

class ITrigger {
public:
    virtual ~ITrigger() {}
    // A request of this owner was queued or queued again.
    virtual kerr_t wakeCommunication(unsigned int ownerId) = 0;
    // A command of this owner completed or failed.
    virtual kerr_t wakeTask(unsigned int ownerId) = 0;
};

}  // namespace TCM

#endif
