// What the timer task does for the threads kept by a disposal.
#ifndef TMS_THREADDISPOSAL_P_H
#define TMS_THREADDISPOSAL_P_H

namespace TMS {

// At every tick of the timer task (now on the millisecond counter): once a
// period while threads are kept, asks those whose release request did not
// get through again, so that a loop back from its hook ends even when no
// further disposal comes.
void askKeptThreadsAgain(unsigned int now);

}  // namespace TMS

#endif
