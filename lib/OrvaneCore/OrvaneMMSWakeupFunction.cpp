/*
 * Walks the task list of one field change until getTaskItem() returns null and turns each entry
 * into an event for the thread looked up from its id.
 */
#include "OrvaneCore/OrvaneMMSWakeupFunction.h"

#include "MMS/TaskItemList.h"
#include "OrvaneCore/OrvaneAppThread.h"
#include "TMS/ThreadRepository.h"

namespace ORVANE {

MMSWakeupFunction& MMSWakeupFunction::getInstance() {
    static MMSWakeupFunction function;
    return function;
}

kerr_t MMSWakeupFunction::trigger(unsigned char, unsigned int, MMS::T_TASK_LIST* tasks) {
    while (MMS::T_TASK_ITEM* item = MMS::getTaskItem(tasks)) {
        TMS::AbstractThread* thread = item->id == 0x80000000u ? TMS::getThreadByName("GUIBridge")
                                                               : TMS::getThreadByTaskId((uint16_t)item->id);
        // An id without a thread is skipped and the result of sendEvent() is dropped, so one
        // failed wake-up doesn't stop the rest.
        if (thread != nullptr) (void)thread->sendEvent(EVENT_MMS_PARAM_CHANGED);
    }
    return 0;
}

}  // namespace ORVANE
