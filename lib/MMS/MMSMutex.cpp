#include "MMS/MMSMutex.h"

#include <new>

#include "MMS/MMSStatus.h"
#include "MMS/PrmSemaphore.h"

namespace DeviceControl {

MMSMutex::MMSMutex() : m_Semaphore(new (std::nothrow) PrmSemaphore) {}

MMSMutex::~MMSMutex() { delete m_Semaphore; }

kerr_t MMSMutex::getPrmLock() { return m_Semaphore ? m_Semaphore->getPrmLock() : MMS::MMS_E_GENERAL; }
kerr_t MMSMutex::getPrmUnlock() { return m_Semaphore ? m_Semaphore->getPrmUnlock() : MMS::MMS_E_GENERAL; }
kerr_t MMSMutex::getPrmTryLock() { return m_Semaphore ? m_Semaphore->getPrmTryLock() : MMS::MMS_E_GENERAL; }
kerr_t MMSMutex::setPrmLock() { return m_Semaphore ? m_Semaphore->setPrmLock() : MMS::MMS_E_GENERAL; }
kerr_t MMSMutex::setPrmUnlock() { return m_Semaphore ? m_Semaphore->setPrmUnlock() : MMS::MMS_E_GENERAL; }
kerr_t MMSMutex::setPrmTryLock() { return m_Semaphore ? m_Semaphore->setPrmTryLock() : MMS::MMS_E_GENERAL; }
kerr_t MMSMutex::ctrlLock() { return m_Semaphore ? m_Semaphore->ctrlLock() : MMS::MMS_E_GENERAL; }
kerr_t MMSMutex::ctrlUnlock() { return m_Semaphore ? m_Semaphore->ctrlUnlock() : MMS::MMS_E_GENERAL; }
kerr_t MMSMutex::ctrlTryLock() { return m_Semaphore ? m_Semaphore->ctrlTryLock() : MMS::MMS_E_GENERAL; }

}  // namespace DeviceControl
