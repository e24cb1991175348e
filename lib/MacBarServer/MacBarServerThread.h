// The thread "MacBarServer": the provisioning server on its TCP listener
// (port 50003 in diagnosis mode), one station at a time. The listener takes
// the loopback address unless the owner opens it to every address (the
// factory setting "DebugPortsOnAllAddresses"), and beyond loopback serves
// only the maintenance peers. A station that completes no command for longer
// than the idle limit is closed, so that one that went away (or sends only
// blank lines) cannot keep the next one out.
#ifndef MACBARSERVER_MACBARSERVERTHREAD_H
#define MACBARSERVER_MACBARSERVERTHREAD_H

#include "MacBarServer/MacBarServer.h"
#include "TMS/AbstractThread.h"
#include "dbgc/console/LowIOEtherServer.h"

namespace MACBAR {

class MacBarServerThread : public TMS::AbstractThread, public IMacBarServerCallback {
public:
    enum : unsigned int { kServerEvent = 16, kIdleTimerId = 0, kIdleCheckMs = 1000, kIdleLimitMs = 120000 };

    explicit MacBarServerThread(unsigned short port = 50003, bool allAddresses = false);
    ~MacBarServerThread() override;

    kerr_t initialize(const char* name, uint16_t priority, uint8_t stage, unsigned int stackSize,
                      unsigned int heapSize, unsigned int logLines, unsigned int timerPeriodMs,
                      const TMS::MessageDataMap& arguments) override;
    kerr_t onMacBarServerWakeup(MacBarServer& server) override;
    // The idle check.
    kerr_t onTimer(unsigned int timerId, unsigned int count) override;

    unsigned short port() const { return m_Channel.port(); }
    DBGC::LowIOEtherServer& channel() { return m_Channel; }
    // The server's state, for tests; read it on the thread itself.
    const MacBarServer& server() const { return m_Server; }
    // Before initialize; 0 keeps a silent connection open.
    void setIdleLimitMs(unsigned int ms) { m_IdleLimitMs = ms; }

protected:
    kerr_t onInitialize(const TMS::MessageDataMap& arguments) override;
    kerr_t onReceiveEvent(unsigned int event) override;

private:
    MacBarServer m_Server;
    DBGC::LowIOEtherServer m_Channel;
    unsigned int m_IdleLimitMs;
};

}  // namespace MACBAR

#endif
