// The frame layer of one sub-CPU: the registered applications, the queue of
// those waiting for a turn to send, the outgoing frame (one in flight at a
// time) and the delivery of received frames to their applications.
//
// Threads: no locks; everything runs on the serial port's reader thread,
// except registration and setPort, done once at start-up.
#ifndef UI_PLIO_CORESTACK_H
#define UI_PLIO_CORESTACK_H

#include "UI/PLIO/PLIOInterfaces.h"

namespace PLIO {

class CoreStack : public IUnderPortObserver {
public:
    // *result 0, or 0x80000003 when the slots cannot be had (the port is
    // then not attached).
    CoreStack(unsigned long slots, IUnderPort* port, unsigned int* result);
    ~CoreStack() override;
    CoreStack(const CoreStack&) = delete;
    CoreStack& operator=(const CoreStack&) = delete;

    kerr_t setPort(IUnderPort* port);
    void setSubCpuAddr(unsigned char address) { m_SubCpuAddress = address; }
    unsigned char getSubCpuAddr() const { return m_SubCpuAddress; }
    unsigned char protocolVersion() const { return m_ProtocolVersion; }

    kerr_t registerApplication(IAppStack& app);
    kerr_t unregisterApplication(IAppStack& app);
    // Asks for a turn to send for a registered application.
    kerr_t sendTrigger(const IAppStack& app);
    // While on, only app may send and only its frames are delivered.
    kerr_t setApplicationPending(IAppStack& app, bool on);
    // Only the control application (id 0x01) may store versions; a changed
    // version resets that application.
    bool setApplicationVersion(unsigned char id, unsigned char version, const IAppStack& caller);
    unsigned char applicationVersion(unsigned char id) const;
    bool isAvailableApplication(unsigned char id) const;
    bool isApplicationPending() const { return m_Exclusive != nullptr; }

    kerr_t event(unsigned int code) override;
    kerr_t eventSent() { return event(EVENT_SENT); }
    kerr_t eventReset() { return event(EVENT_RESET); }

private:
    struct Slot {
        IAppStack* app;
        Slot* next;
        unsigned char version;
    };

    Slot* findSlot(const IAppStack& app) const;
    Slot* findSlot(unsigned char id) const;
    void unlink(Slot* slot);
    bool isQueued(const Slot* slot) const;
    void resetAll();
    kerr_t receivePath();
    kerr_t doAppEvent();

    unsigned char m_ProtocolVersion = 0;
    Slot* m_Slots = nullptr;
    unsigned long m_SlotCount = 0;
    Slot* m_Head = nullptr;
    IAppStack* m_Exclusive = nullptr;
    IUnderPort* m_Port = nullptr;
    unsigned long m_RxCount = 0;
    unsigned char m_RxBuffer[2 + PLIO_MAX_PAYLOAD];
    int m_RxApp = -1;
    unsigned char m_TxBuffer[PLIO_HEADER_SIZE + PLIO_MAX_PAYLOAD];
    bool m_TxBusy = false;
    unsigned char m_SubCpuAddress = 0;
    // The scheduler runs: a turn asked for meanwhile only joins the queue.
    bool m_InScheduler = false;
};

}  // namespace PLIO

#endif
