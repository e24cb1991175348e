// The wake-up a parameter field calls once per root that a call changed,
// in the calling thread and with the field's lock held.
#ifndef MMS_IEVENTFLAGTRIGGER_H
#define MMS_IEVENTFLAGTRIGGER_H

#include "MMS/TaskItemList.h"
#include "klib/klib_status.h"

namespace MMS {

class IEventFlagTrigger {
public:
    // tasks: a cursor over every subscriber of the changed root (walk it with
    // getTaskItem); which of them got change flags is in the flags. includeSelf
    // and writerId are those of the call that changed something.
    virtual kerr_t trigger(unsigned char includeSelf, unsigned int writerId, T_TASK_LIST* tasks) = 0;
    virtual ~IEventFlagTrigger() {}
};

}  // namespace MMS

#endif
