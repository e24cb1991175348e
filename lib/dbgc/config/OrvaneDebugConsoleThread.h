// The editor's thread "DebugConsole": the window console on the GUI's debug
// console window, and the TCP console while the system parameter "DebugState"
// is non-zero.
//
// The TCP console listens on 127.0.0.1 only; the switch
// "DebugPortsOnAllAddresses" of "SystemSetting.ini" opens it to every IPv4
// address. Beyond loopback it serves only the maintenance peers.
#ifndef DBGC_CONFIG_ORVANEDEBUGCONSOLETHREAD_H
#define DBGC_CONFIG_ORVANEDEBUGCONSOLETHREAD_H

#include "dbgc/console/DebugConsoleThread.h"
#include "vsock/PeerFilter.h"

namespace ORVANE {

// The switch of "SystemSetting.ini" that opens the debug and diagnostics
// consoles to every IPv4 address.
extern const char kDebugPortsOnAllAddresses[];
bool debugPortsOnAllAddresses();
// "MaintenancePeers" of "SystemSetting.ini": the only peers beyond loopback
// the service consoles (debug, diagnostics, provisioning) serve. Empty,
// absent or with an entry that is no network (logged): none.
OSSUPPORT::PeerFilter serviceConsolePeers();

// Banner texts from the product information of the process.
void installDebugBannerInfo();

class OrvaneDebugConsoleThread : public DBGC::DebugConsoleThread {
public:
    explicit OrvaneDebugConsoleThread(unsigned short port = DBGC::DEBUG_CONSOLE_TCP_PORT);
    ~OrvaneDebugConsoleThread() override;
    // The TCP console was started and not stopped since; whether it listens,
    // its channel tells (a port another program holds fails the start).
    bool etherConsoleRunning() const { return m_etherRunning; }

protected:
    kerr_t onChangeSystemInfo() override;

private:
    std::atomic<bool> m_etherRunning{false};
};

}  // namespace ORVANE

#endif
