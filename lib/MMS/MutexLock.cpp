/*
 * Holds the store's locks for one scope: the constructor takes those the mode asks for, noting
 * successes in m_Held and the first failure in m_Status, and the destructor releases what m_Held
 * lists, in reverse order.
 */
#include "MMS/MutexLock.h"

namespace MMS {

MutexLock::MutexLock(IMutex* mutex, unsigned char mode) : m_Mutex(mutex), m_Held(0), m_Status(0) {
    if (!m_Mutex) return;
    if (mode & MODE_CTRL) take(MODE_CTRL, m_Mutex->ctrlLock());
    if (mode & MODE_SET) take(MODE_SET, m_Mutex->setPrmLock());
    if (mode & MODE_GET) take(MODE_GET, m_Mutex->getPrmLock());
}

void MutexLock::take(unsigned char mode, kerr_t rc) {
    if (rc >= 0)
        m_Held |= mode;
    else if (m_Status >= 0)
        m_Status = rc;
}

MutexLock::~MutexLock() {
    if (m_Held & MODE_GET) m_Mutex->getPrmUnlock();
    if (m_Held & MODE_SET) m_Mutex->setPrmUnlock();
    if (m_Held & MODE_CTRL) m_Mutex->ctrlUnlock();
}

}  // namespace MMS
