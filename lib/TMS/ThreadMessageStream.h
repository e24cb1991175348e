// A thread's message queue: a bounded FIFO of whole messages.
//
// Senders in any thread copy their message into a free slot; the owning
// thread's loop takes the oldest out, one per pass. Slots are allocated once;
// a full queue is refused at once (waiting is the sender's choice).
#ifndef TMS_THREADMESSAGESTREAM_H
#define TMS_THREADMESSAGESTREAM_H

#include "TMS/AbstractMessage.h"
#include "TMS/KDataStream.h"
#include "TMS/TMSMutex.h"

namespace TMS {

class ThreadMessageStream {
public:
    enum : kerr_t {
        MORE_MESSAGES = 10,                // pop: messages remain
        E_FULL = (kerr_t)0x80000008,
        E_EMPTY = (kerr_t)0x80000007,
        E_MUTEX = (kerr_t)0x80000004,
    };

    ThreadMessageStream();
    virtual ~ThreadMessageStream();

    // The mutex guards every later call and must outlive the queue. 0;
    // 0x80000004 for an invalid mutex; 0x80000000 for 0 slots, more than
    // 0xFFFFFF or no memory (the queue then has no slots and refuses pushes).
    kerr_t initialize(const TMSMutex& mutex, KLIB::HeapId heap, unsigned int count);
    // 0, or 0x80000008 when full. With `wasEmpty`, whether the queue was empty
    // before this message went in.
    kerr_t push(const AbstractMessage& message, bool* wasEmpty = nullptr);
    // 0 when the queue is now empty, 10 when messages remain, 0x80000007 when
    // there was none.
    kerr_t pop(AbstractMessage& message);
    bool isEmpty() const;
    bool isFull() const;
    // Empties the queue; the slots stay.
    kerr_t clear();
    kerr_t release();

private:
    bool usable() const { return m_Mutex != nullptr && m_Mutex->isValid(); }

    KLIB::KDataStream<AbstractMessage> m_Stream;
    const TMSMutex* m_Mutex;
};

}  // namespace TMS

#endif
