// A fixed table of transfer commands shared by requesting tasks and one
// communication worker.
//
// A requester fills a slot with a command; the repository queues the slot in
// request order through an ordered notification (key table "TCM") and wakes
// the worker; the worker takes the oldest request, reports its progress, and
// completes or fails it, which wakes the requester; the requester finds its
// finished command, reads it and frees the slot. Requesters see the object as
// an ICommunicator, the worker as an IRepository.
//
// Every interface operation holds the mutex given to initialize for its whole
// duration, triggers included; the queue itself is unguarded because every use
// of it happens under that mutex. Argument errors are answered before the
// initialised state is looked at.
#ifndef TCM_COMMANDREPOSITORY_H
#define TCM_COMMANDREPOSITORY_H

#include <stdint.h>

#include "TCM/ICommunicator.h"
#include "TCM/IMutex.h"
#include "TCM/IRepository.h"
#include "TCM/ISearchCondition.h"
#include "TCM/ITrigger.h"
#include "TCM/TCMTypes.h"

namespace OrderedNotify {
class OrderedNotifyCore;
class ISetOrderedNotify;
}  // namespace OrderedNotify

namespace TCM {

class CommandRepository : public ICommunicator, public IRepository {
public:
    CommandRepository();
    ~CommandRepository() override;
    CommandRepository(const CommandRepository&) = delete;
    CommandRepository& operator=(const CommandRepository&) = delete;

    // count slots; trigger and mutex may be null (no wake-ups, no locking) and
    // must outlive the repository. 0x80000003 for a count of 0 or no memory;
    // 0x80000004 when already initialised.
    kerr_t initialize(unsigned int count, ITrigger* trigger, IMutex* mutex);

    // Both sides.
    kerr_t refer(const T_COMMAND_INFO** info, unsigned int slot) const override;

    // Requester side.
    kerr_t takeContents(unsigned int* slot, T_COMMAND_CONTENTS** contents, unsigned int ownerId) override;
    kerr_t drive(CATEGORY_TCM_ACTION action, unsigned int slot, unsigned int ownerId, uint8_t flag) override;
    kerr_t abort(unsigned int slot, unsigned int ownerId) override;
    kerr_t sendFile(unsigned int targetId, const char* path, unsigned int ownerId, unsigned int* slot) override;
    kerr_t sendHash(unsigned int targetId, const char* path, unsigned int ownerId, unsigned int* slot) override;
    kerr_t receiveFile(unsigned int targetId, const char* path, unsigned int ownerId, unsigned int* slot) override;
    kerr_t receiveHash(unsigned int targetId, const char* path, unsigned int ownerId, unsigned int* slot) override;
    kerr_t sendEvent(unsigned int targetId, const char* name, const char* text, unsigned int ownerId) override;
    kerr_t cancel(unsigned int slot, unsigned int ownerId) override;
    kerr_t search(unsigned int* slot, unsigned int ownerId) const override;
    kerr_t watch(const T_COMMAND_PROGRESS** progress, unsigned int slot) const override;
    kerr_t release(unsigned int slot, unsigned int ownerId) override;

    // Worker side.
    kerr_t next(unsigned int* slot) override;
    kerr_t start(unsigned int slot, uint32_t total) override;
    kerr_t update(unsigned int slot, uint32_t amount, bool finish) override;
    kerr_t fail(unsigned int slot) override;
    kerr_t release(unsigned int slot) override;

protected:
    // The unlocked cores; the caller holds the mutex.
    kerr_t _refer(const T_COMMAND_INFO** info, unsigned int slot) const;
    kerr_t _takeContents(unsigned int* slot, T_COMMAND_CONTENTS** contents, unsigned int ownerId);
    kerr_t _drive(CATEGORY_TCM_ACTION action, unsigned int slot, unsigned int ownerId, uint8_t flag);
    kerr_t _abort(unsigned int slot, unsigned int ownerId);
    kerr_t _cancel(unsigned int slot, unsigned int ownerId);
    kerr_t _search(unsigned int* slot, unsigned int ownerId) const;
    // The first slot meeting the condition, else 0x80000007.
    kerr_t _search(unsigned int* slot, const ISearchCondition& condition) const;
    kerr_t _watch(const T_COMMAND_PROGRESS** progress, unsigned int slot) const;
    kerr_t _release(unsigned int slot, unsigned int ownerId);
    kerr_t _next(unsigned int* slot);
    kerr_t _start(unsigned int slot, uint32_t total);
    kerr_t _update(unsigned int slot, uint32_t amount, bool finish);
    kerr_t _fail(unsigned int slot);
    kerr_t _release(unsigned int slot);

    // A request in one step on the first free slot, under the mutex.
    kerr_t add(CATEGORY_TCM_ACTION action, uint8_t flag, unsigned int targetId, const char* name, const char* text,
               unsigned int ownerId, unsigned int* slot);
    // Fills a free slot as a request (state 2) without queueing it.
    kerr_t write(unsigned int slot, CATEGORY_TCM_ACTION action, uint8_t flag, unsigned int targetId,
                 const char* name, const char* text, unsigned int ownerId);
    // A running slot whose done reached its total becomes completed and its
    // owner is woken: 1; otherwise 0x80000005.
    kerr_t complete(unsigned int slot);
    kerr_t clear(unsigned int slot);
    // Wake-ups, answered as 0 or 0x80000000; 0 without a trigger.
    kerr_t triggerCommunication(unsigned int ownerId);
    kerr_t triggerTask(unsigned int ownerId);

private:
    class Lock;

    bool m_Initialized;
    ITrigger* m_Trigger;
    IMutex* m_Mutex;
    unsigned int m_Count;
    T_REPOSITORY_ITEM* m_Items;
    OrderedNotify::OrderedNotifyCore* m_Core;
    OrderedNotify::ISetOrderedNotify* m_Notify;
};

}  // namespace TCM

#endif
