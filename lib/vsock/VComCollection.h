// Several VCOM objects of one owner behind one wake-up target and one
// dispatch call: members wake the collection, which marks them and wakes the
// owner; the owner's runCallback dispatches each marked member once.
#ifndef VSOCK_VCOMCOLLECTION_H
#define VSOCK_VCOMCOLLECTION_H

#include <stddef.h>
#include <stdint.h>

#include <map>
#include <vector>

#include "vsock/IVCom.h"

namespace VCOM {

class VComCollection : public IVComWakeupFunction {
public:
    static constexpr size_t kCapacity = 64;

    VComCollection();
    // Stops every member and gives the collection's lock back.
    ~VComCollection() override;
    VComCollection(const VComCollection&) = delete;
    VComCollection& operator=(const VComCollection&) = delete;

    kerr_t start(IVComWakeupFunction& wakeup);
    kerr_t stop();

    // Starts the member with this collection as its wake-up target.
    // 0x80000000 when 64 members are present, the member is already in, or
    // the lock is missing.
    kerr_t addInstance(uint32_t userId, IVCom& member);
    // Stops the member; 0x80000000 when it was not in the collection.
    kerr_t removeInstance(IVCom& member);
    uint32_t getInstanceCountByUserId(uint32_t userId);
    // The n-th member (from 0, in order of addition) with that user id.
    IVCom* getInstanceByUserId(uint32_t userId, uint32_t n);
    IVCom* getInstance(uint32_t index);
    uint32_t size();

    // From a member's notification (socket task): marks it and wakes the
    // owner. 0, or 0x80000000 for a stranger.
    kerr_t wakeup(uint16_t taskId, IVCom& member) override;
    // In the owner's thread: each marked member's runCallback, once.
    kerr_t runCallback(IVComCallback& callback);

    kerr_t enterCriticalSection();
    kerr_t leaveCriticalSection();

private:
    struct Entry {
        IVCom* member;
        uint32_t userId;
    };

    std::vector<Entry> m_ObjectList;   // in order of addition
    std::map<IVCom*, bool> m_Members;  // ordered by address; the woken mark
    uint16_t m_Sem;
    IVComWakeupFunction* m_pWakeup;
};

}  // namespace VCOM

#endif
