// The thread "Diag": the diagnostics console on its TCP channel (port 50001,
// loopback only unless "DebugPortsOnAllAddresses" is set), and the
// provisioning server while the console is in diagnosis mode. Both serve
// only the maintenance peers beyond loopback.
#ifndef DBGC_CONFIG_ORVANEDIAGTHREAD_H
#define DBGC_CONFIG_ORVANEDIAGTHREAD_H

#include <atomic>

#include "DiagFramework/DiagConsole.h"
#include "MacBarServer/MacBarServerThread.h"
#include "TMS/AbstractThread.h"
#include "dbgc/console/LowIOEtherServer.h"

namespace ORVANE {

enum : unsigned short { DIAG_CONSOLE_TCP_PORT = 50001, MACBAR_SERVER_PORT = 50003 };

class OrvaneDiagThread : public TMS::AbstractThread, public DiagFramework::IDiagConsoleCallback {
public:
    explicit OrvaneDiagThread(unsigned short port = DIAG_CONSOLE_TCP_PORT,
                              unsigned short macBarPort = MACBAR_SERVER_PORT);
    ~OrvaneDiagThread() override;

    kerr_t onDiagConsoleWakeup(DiagFramework::DiagConsole& console) override;
    DiagFramework::DiagConsole& console() { return m_Console; }
    DBGC::LowIOEtherServer& channel() { return m_Channel; }
    bool macBarServerRunning() const { return m_MacBarRunning; }
    // The provisioning server's port from its next start (tests take one of
    // their own).
    void setMacBarPort(unsigned short port) { m_MacBarPort = port; }

protected:
    kerr_t onInitialize(const TMS::MessageDataMap& arguments) override;
    kerr_t onReceiveEvent(unsigned int event) override;
    kerr_t onReceiveMessage(const TMS::AbstractMessage& message) override;
    kerr_t onChangeSystemInfo() override;

private:
    DiagFramework::DiagConsole m_Console;
    DBGC::LowIOEtherServer m_Channel;
    MACBAR::MacBarServerThread* m_MacBar = nullptr;
    std::atomic<bool> m_MacBarRunning{false};
    int m_LastRunMode = -1;
    std::atomic<unsigned short> m_MacBarPort;
    OSSUPPORT::PeerFilter m_ServicePeers;
};

}  // namespace ORVANE

#endif
