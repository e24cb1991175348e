// The event port of a unit: sends one event at a time and hands every
// received event to one registered executor, answering it. An event that
// finds no room on the port waits (as a copy) and is offered again at the
// next period; a received event whose answer would not fit is held by the
// stream and executed only once the answer fits, so it never runs twice.
// No lock: everything runs in the thread that owns the unit.
#ifndef COMCTRL_CORE_EVENTMESSENGER_H
#define COMCTRL_CORE_EVENTMESSENGER_H

#include <stdint.h>

#include "comctrl/Core/EventMessengerProtocol.h"
#include "comctrl/Core/UnitComponent.h"

namespace ComControl {

class EventMessenger : public UnitComponent {
public:
    struct T_SENDOBJ {
        uint8_t owned;    // name and text are copies freed with the record
        uint32_t tag;
        const char* name;
        const char* text;
        uint32_t result;
    };
    typedef kerr_t (*Action)(uint8_t* buffer, uint32_t capacity, uint32_t* length, const T_SENDOBJ* record);

    EventMessenger();
    ~EventMessenger() override;
    EventMessenger(const EventMessenger&) = delete;
    EventMessenger& operator=(const EventMessenger&) = delete;

    kerr_t initialize(bool server, IUnitComponentObserver* observer);
    kerr_t setExecutor(const char* name, IEventExecutor* executor, uint32_t id);
    IEventExecutor* getExecutor() const { return m_Executor; }
    const char* executorName() const { return m_Name; }

    kerr_t send(uint32_t value, const char* name, const char* text);
    // Offers a waiting event to the port again.
    kerr_t periodicHandle(uint32_t elapsedMs);
    kerr_t changeAction(Action action);
    bool isSendPending() const { return m_Action != nullptr; }

    static kerr_t sendEvent(uint8_t* buffer, uint32_t capacity, uint32_t* length, const T_SENDOBJ* record);
    static kerr_t sendEventAnswer(uint8_t* buffer, uint32_t capacity, uint32_t* length, const T_SENDOBJ* record);

    kerr_t eventReset() override;
    kerr_t eventSend(uint8_t* out, uint32_t outCapacity, uint32_t* outLength, bool* more) override;
    kerr_t eventReceived(uint8_t* out, uint32_t outCapacity, uint32_t* outLength, const uint8_t* in,
                         uint32_t inLength, uint8_t* flags) override;

private:
    void clearRecord();
    kerr_t keepCopies();

    IUnitComponentObserver* m_Observer;
    IEventExecutor* m_Executor;
    char m_Name[EventMessengerProtocol::kMaxName + 1];
    uint32_t m_ExecutorId;
    uint8_t m_Server;
    Action m_Action;
    T_SENDOBJ m_Record;
};

}  // namespace ComControl

#endif
