// The worker side of the command repository: take the oldest request, report
// its progress, complete, fail or drop it.
#ifndef TCM_IREPOSITORY_H
#define TCM_IREPOSITORY_H

#include <stdint.h>

#include "TCM/TCMTypes.h"

namespace TCM {

class IRepository {
public:
    virtual ~IRepository() {}

    virtual kerr_t refer(const T_COMMAND_INFO** info, unsigned int slot) const = 0;
    // Takes the oldest request off the queue and marks its slot running.
    // 0x80000007 when nothing is queued; 0x80000005 for a notice whose slot is
    // no longer requested (the notice is gone all the same: call again).
    virtual kerr_t next(unsigned int* slot) = 0;
    // Sets the total of a running slot, once.
    virtual kerr_t start(unsigned int slot, uint32_t total) = 0;
    // Adds to the progress of a running slot; with finish set and the total
    // reached the command completes, its owner is woken and the answer is 1.
    virtual kerr_t update(unsigned int slot, uint32_t amount, bool finish) = 0;
    // Marks a reserved, requested, running or failed slot failed and wakes its owner.
    virtual kerr_t fail(unsigned int slot) = 0;
    // Frees a running slot without waking its owner.
    virtual kerr_t release(unsigned int slot) = 0;
};

}  // namespace TCM

#endif
