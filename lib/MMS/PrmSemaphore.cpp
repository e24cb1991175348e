#include "MMS/PrmSemaphore.h"

#include <stdint.h>

#include "MMS/MMSStatus.h"
#include "klib/klib_cfg.h"

namespace DeviceControl {

namespace {

// The read holds of the calling thread, per semaphore: the fast lock counts
// readers but not who they are, and a release by a task that holds nothing
// would take away another reader's hold.
struct SemaphoreReadHolds {
    enum { kSlots = 8 };
    const PrmSemaphore* semaphore[kSlots];
    uint32_t depth[kSlots];
};
thread_local SemaphoreReadHolds t_Holds;

int findHold(const PrmSemaphore* s) {
    for (int i = 0; i < SemaphoreReadHolds::kSlots; ++i)
        if (t_Holds.semaphore[i] == s) return i;
    return -1;
}

unsigned long long currentTask() {
    unsigned long long task = 0;
    KLIB::KFastLock::getTaskId(&task);
    return task;
}

}  // namespace

PrmSemaphore::PrmSemaphore() : m_Prm(), m_Ctrl(nullptr, nullptr) {}

kerr_t PrmSemaphore::getPrmLock() {
    int slot = findHold(this);
    if (slot < 0) slot = findHold(nullptr);
    if (slot < 0) {
        K_LOG("[E] PrmSemaphore::getPrmLock - too many read locks held by one task on '%s'\n", prmName());
        return MMS::MMS_E_GENERAL;
    }
    if (m_Prm.readLock(currentTask()) < 0) return MMS::MMS_E_GENERAL;
    t_Holds.semaphore[slot] = this;
    ++t_Holds.depth[slot];
    return 0;
}

kerr_t PrmSemaphore::getPrmUnlock() {
    int slot = findHold(this);
    if (slot < 0 || t_Holds.depth[slot] == 0) return MMS::MMS_E_GENERAL;
    if (m_Prm.readUnlock() < 0) return MMS::MMS_E_GENERAL;
    if (--t_Holds.depth[slot] == 0) t_Holds.semaphore[slot] = nullptr;
    return 0;
}

kerr_t PrmSemaphore::ctrlLock() { return m_Ctrl.WriteLock(currentTask()); }

kerr_t PrmSemaphore::ctrlUnlock() { return m_Ctrl.WriteUnlock(currentTask()) < 0 ? MMS::MMS_E_GENERAL : 0; }

}  // namespace DeviceControl
