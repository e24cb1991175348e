#include "TMS/TMSTask.h"

#include "oswrap/oswrap.h"

namespace TMS {

namespace {

struct CallerCache {
    uint16_t taskId = 0;        // 0: not known
    AbstractThread* thread = nullptr;
    uint32_t generation = 0;
};

thread_local CallerCache t_caller;

}  // namespace

kerr_t getCallerTaskId(uint16_t* id) {
    if (t_caller.taskId != 0) {
        *id = t_caller.taskId;
        return 0;
    }
    uint16_t got = 0;
    const kerr_t r = oswrap_GetTskId(&got);
    if (KLIB_FAILED(r)) return r;
    if (r == OSWRAP_R_NO_PSEUDO_ID || got == 0) {
        *id = got;
        return r == OSWRAP_R_NO_PSEUDO_ID ? (kerr_t)0x80000000 : 0;
    }
    // Pseudo ids never change; task ids are only trusted while the loop says so.
    if (got >= OSWRAP_PSEUDO_ID_BASE) t_caller.taskId = got;
    *id = got;
    return 0;
}

namespace detail {

void enterTaskLoop(uint16_t taskId, AbstractThread* thread, uint32_t repositoryGeneration) {
    t_caller.taskId = taskId;
    t_caller.thread = thread;
    t_caller.generation = repositoryGeneration;
}

void leaveTaskLoop() {
    t_caller.taskId = 0;
    t_caller.thread = nullptr;
    t_caller.generation = 0;
}

AbstractThread* loopThreadOfCaller(uint32_t repositoryGeneration) {
    if (t_caller.thread == nullptr || t_caller.generation != repositoryGeneration) return nullptr;
    return t_caller.thread;
}

}  // namespace detail

}  // namespace TMS
