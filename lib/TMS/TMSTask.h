// The calling thread's OS-wrapper task id, as the thread system asks for it.
//
// The mutexes and the lookups of the thread system ask for the caller's id on
// every lock and every send. A thread of this system knows its id for the
// whole of its loop, and a thread that is no task keeps its pseudo id for the
// life of the process; both are remembered per thread, so only other tasks go
// to the OS wrapper each time.
#ifndef TMS_TMSTASK_H
#define TMS_TMSTASK_H

#include <stdint.h>

#include "klib/klib_status.h"

namespace TMS {

class AbstractThread;

// 0 and the id; a failure of the OS wrapper is passed on.
kerr_t getCallerTaskId(uint16_t* id);

namespace detail {

// Set by a thread's loop for its own task, cleared before the loop ends.
void enterTaskLoop(uint16_t taskId, AbstractThread* thread, uint32_t repositoryGeneration);
void leaveTaskLoop();
// The thread whose loop runs in the caller, when it was entered under the given
// repository generation; else null.
AbstractThread* loopThreadOfCaller(uint32_t repositoryGeneration);

}  // namespace detail

}  // namespace TMS

#endif
