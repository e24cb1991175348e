#include "vsock/VComCollection.h"

#include <algorithm>

#include "klib/klib_cfg.h"
#include "vsock/VComOS.h"

namespace VCOM {

VComCollection::VComCollection() : m_Sem(0), m_pWakeup(nullptr) {
    m_ObjectList.reserve(kCapacity);
    (void)VComACreSem(&m_Sem, "SEM_VCC");
    if (m_Sem == 0) K_LOG("[E] VComCollection::VComCollection - no semaphore SEM_VCC\n");
}

VComCollection::~VComCollection() {
    std::vector<Entry> members;
    if (enterCriticalSection() == 0) {
        members = m_ObjectList;
        (void)leaveCriticalSection();
    }
    for (const Entry& e : members) (void)e.member->stop();
    m_ObjectList.clear();
    m_Members.clear();
    // The lock goes back with the collection: the semaphores are few, and a
    // collection made once they are all held would refuse every call.
    (void)VComDelSem(m_Sem);
    m_Sem = 0;
}

kerr_t VComCollection::enterCriticalSection() {
    // Without its lock the collection refuses to work rather than run unlocked.
    if (m_Sem == 0) return VCOM_E_FAIL;
    return VComWaiSem(m_Sem);
}

kerr_t VComCollection::leaveCriticalSection() {
    if (m_Sem == 0) return VCOM_E_FAIL;
    return VComSigSem(m_Sem);
}

kerr_t VComCollection::start(IVComWakeupFunction& wakeup) {
    if (enterCriticalSection() != 0) return VCOM_E_FAIL;
    m_pWakeup = &wakeup;
    (void)leaveCriticalSection();
    return 0;
}

kerr_t VComCollection::stop() {
    if (enterCriticalSection() != 0) return VCOM_E_FAIL;
    m_pWakeup = nullptr;
    (void)leaveCriticalSection();
    return 0;
}

kerr_t VComCollection::addInstance(uint32_t userId, IVCom& member) {
    if (enterCriticalSection() != 0) return VCOM_E_FAIL;
    if (m_ObjectList.size() >= kCapacity || m_Members.count(&member) != 0) {
        (void)leaveCriticalSection();
        return VCOM_E_FAIL;
    }
    m_ObjectList.push_back(Entry{&member, userId});
    m_Members[&member] = false;
    (void)leaveCriticalSection();
    // Started outside the collection's lock: a member's notification takes
    // the socket lock first and this lock second, never the other way round.
    (void)member.start(userId, *this);
    return 0;
}

kerr_t VComCollection::removeInstance(IVCom& member) {
    if (enterCriticalSection() != 0) return VCOM_E_FAIL;
    m_ObjectList.erase(std::remove_if(m_ObjectList.begin(), m_ObjectList.end(),
                                      [&member](const Entry& e) { return e.member == &member; }),
                       m_ObjectList.end());
    const bool was = m_Members.erase(&member) != 0;
    (void)leaveCriticalSection();
    if (!was) return VCOM_E_FAIL;
    (void)member.stop();
    return 0;
}

uint32_t VComCollection::getInstanceCountByUserId(uint32_t userId) {
    if (enterCriticalSection() != 0) return 0;
    const uint32_t n = (uint32_t)std::count_if(m_ObjectList.begin(), m_ObjectList.end(),
                                               [userId](const Entry& e) { return e.userId == userId; });
    (void)leaveCriticalSection();
    return n;
}

IVCom* VComCollection::getInstanceByUserId(uint32_t userId, uint32_t n) {
    if (enterCriticalSection() != 0) return nullptr;
    IVCom* found = nullptr;
    for (const Entry& e : m_ObjectList) {
        if (e.userId != userId) continue;
        if (n-- == 0) {
            found = e.member;
            break;
        }
    }
    (void)leaveCriticalSection();
    return found;
}

IVCom* VComCollection::getInstance(uint32_t index) {
    return index < m_ObjectList.size() ? m_ObjectList[index].member : nullptr;
}

uint32_t VComCollection::size() { return (uint32_t)m_ObjectList.size(); }

kerr_t VComCollection::wakeup(uint16_t taskId, IVCom& member) {
    if (enterCriticalSection() != 0) return VCOM_E_FAIL;
    auto it = m_Members.find(&member);
    kerr_t r = VCOM_E_FAIL;
    if (it != m_Members.end()) {
        it->second = true;
        if (m_pWakeup != nullptr) (void)m_pWakeup->wakeup(taskId, member);
        r = 0;
    }
    (void)leaveCriticalSection();
    return r;
}

kerr_t VComCollection::runCallback(IVComCallback& callback) {
    // Walked by address, one member at a time: the set may change during a
    // member's callbacks, so the position is found again after each.
    IVCom* last = nullptr;
    bool first = true;
    for (;;) {
        if (enterCriticalSection() != 0) return VCOM_E_FAIL;
        auto it = first ? m_Members.begin() : m_Members.upper_bound(last);
        if (it == m_Members.end()) {
            (void)leaveCriticalSection();
            break;
        }
        IVCom* member = it->first;
        const bool marked = it->second;
        it->second = false;
        (void)leaveCriticalSection();
        if (marked) (void)member->runCallback(callback);
        last = member;
        first = false;
    }
    return 0;
}

}  // namespace VCOM
