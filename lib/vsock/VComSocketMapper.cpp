#include "vsock/VComSocketMapper.h"

#include "klib/klib_cfg.h"
#include "vsock/IVCom.h"
#include "vsock/VComAbstractSocket.h"
#include "vsock/VComOS.h"

namespace VCOM {

VComSocketMapper::VComSocketMapper() : m_Highest(-1), m_Sem("SEM_SMAP") {
    for (auto& s : m_Slots) s = nullptr;
    (void)m_Sem.ensure();
}

VComSocketMapper::~VComSocketMapper() {
    for (auto& s : m_Slots) s = nullptr;
    m_Highest = -1;
}

kerr_t VComSocketMapper::enterCriticalSection() {
    // A semaphore that could not be made at construction is tried again, as
    // is one of an earlier life of the OS wrapper, so that the mapper never
    // runs without its lock.
    const uint16_t sem = m_Sem.ensure();
    if (sem == 0) {
        K_LOG("[E] VComSocketMapper::enterCriticalSection - no semaphore SEM_SMAP\n");
        return VCOM_E_FAIL;
    }
    return VComWaiSem(sem);
}

kerr_t VComSocketMapper::leaveCriticalSection() {
    const uint16_t sem = m_Sem.get();
    if (sem == 0) return VCOM_E_FAIL;
    return VComSigSem(sem);
}

int32_t VComSocketMapper::findLocked(int32_t socketId) const {
    if (socketId < 0) return -1;
    for (int32_t i = 0; i <= m_Highest; ++i)
        if (m_Slots[i] != nullptr && m_Slots[i]->getSocketId() == socketId) return i;
    return -1;
}

int32_t VComSocketMapper::addSocket(VComAbstractSocket* socket) {
    if (socket == nullptr) return VCOM_E_FAIL;
    if (enterCriticalSection() != 0) return VCOM_E_FAIL;
    int32_t slot = VCOM_E_FAIL;
    for (int32_t i = 0; i < kSlots; ++i) {
        if (m_Slots[i] == nullptr) {
            m_Slots[i] = socket;
            if (i > m_Highest) m_Highest = i;
            slot = i;
            break;
        }
    }
    (void)leaveCriticalSection();
    return slot;
}

kerr_t VComSocketMapper::deleteSocket(int32_t socketId) {
    if (enterCriticalSection() != 0) return VCOM_E_FAIL;
    const int32_t i = findLocked(socketId);
    if (i >= 0) {
        m_Slots[i] = nullptr;
        while (m_Highest >= 0 && m_Slots[m_Highest] == nullptr) --m_Highest;
    }
    (void)leaveCriticalSection();
    return i >= 0 ? 0 : VCOM_E_FAIL;
}

int32_t VComSocketMapper::SocketIdToHandle(int32_t socketId) {
    // Under the lock as well: the slots change in other tasks.
    if (enterCriticalSection() != 0) return -1;
    const int32_t i = findLocked(socketId);
    (void)leaveCriticalSection();
    return i;
}

kerr_t VComSocketMapper::runCallback(int32_t socketId, const netc_sock_cb_prm* completion) {
    if (completion == nullptr) return VCOM_E_FAIL;
    if (enterCriticalSection() != 0) return VCOM_E_FAIL;
    const int32_t i = findLocked(socketId);
    if (i >= 0) {
        VComAbstractSocket* s = m_Slots[i];
        const int32_t r = completion->result;
        switch (completion->event) {
        case NETC_CB_ACCEPT: (void)s->onAccepted(r, r); break;
        case NETC_CB_CONNECT: (void)s->onConnected(r); break;
        case NETC_CB_SEND_TCP:
        case NETC_CB_SEND_UDP: (void)s->onSent(r); break;
        case NETC_CB_RECV_TCP:
        case NETC_CB_RECV_UDP: (void)s->onReceived(r); break;
        default: break;
        }
    }
    (void)leaveCriticalSection();
    return i >= 0 ? 0 : VCOM_E_FAIL;
}

VComSocketMapper& getSocketMapper() {
    static VComSocketMapper* mapper = new VComSocketMapper();
    return *mapper;
}

}  // namespace VCOM
