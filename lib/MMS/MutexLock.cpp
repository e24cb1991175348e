#include "MMS/MutexLock.h"

namespace MMS {

MutexLock::MutexLock(IMutex* mutex, unsigned char mode) : m_Mutex(mutex), m_Mode(mode) {
    if (!m_Mutex) return;
    if (m_Mode & MODE_CTRL) m_Mutex->ctrlLock();
    if (m_Mode & MODE_SET) m_Mutex->setPrmLock();
    if (m_Mode & MODE_GET) m_Mutex->getPrmLock();
}

MutexLock::~MutexLock() {
    if (!m_Mutex) return;
    if (m_Mode & MODE_GET) m_Mutex->getPrmUnlock();
    if (m_Mode & MODE_SET) m_Mutex->setPrmUnlock();
    if (m_Mode & MODE_CTRL) m_Mutex->ctrlUnlock();
}

}  // namespace MMS
