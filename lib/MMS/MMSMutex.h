// The store mutex that the device-control thread gives to every parameter
// field: MMS::IMutex over one PrmSemaphore, which it owns.
#ifndef MMS_MMSMUTEX_H
#define MMS_MMSMUTEX_H

#include "MMS/MutexLock.h"
#include "klib/klib_status.h"

namespace DeviceControl {

class PrmSemaphore;

class MMSMutex : public MMS::IMutex {
public:
    MMSMutex();
    ~MMSMutex() override;
    MMSMutex(const MMSMutex&) = delete;
    MMSMutex& operator=(const MMSMutex&) = delete;

    // Each answers 0x80000000 when the lock could not be made.
    kerr_t getPrmLock() override;
    kerr_t getPrmUnlock() override;
    kerr_t getPrmTryLock() override;
    kerr_t setPrmLock() override;
    kerr_t setPrmUnlock() override;
    kerr_t setPrmTryLock() override;
    kerr_t ctrlLock() override;
    kerr_t ctrlUnlock() override;
    kerr_t ctrlTryLock() override;

private:
    PrmSemaphore* m_Semaphore;
};

}  // namespace DeviceControl

#endif
