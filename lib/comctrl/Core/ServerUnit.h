// The editor's unit: the console it talks to. Connects a TCP client socket
// to the console, binds the synchronisers to the stream once the connection
// is up and unbinds them when it goes; every socket event runs inside
// runCallback in the owner thread.
#ifndef COMCTRL_CORE_SERVERUNIT_H
#define COMCTRL_CORE_SERVERUNIT_H

#include <stdint.h>

#include "comctrl/Core/AbstractUnit.h"
#include "vsock/IVCom.h"
#include "vsock/VComSocketAddress.h"

namespace VCOM {
class VComTcpClientSocket;
}

namespace ComControl {

class ServerUnit : public AbstractUnit, public VCOM::IVComCallback {
public:
    ServerUnit();
    ~ServerUnit() override;

    using AbstractUnit::initialize;
    kerr_t initialize(int unitId, uint32_t events, uint32_t mms, uint32_t files, uint32_t directories,
                      const VCOM::VComSocketAddress& localAddress, VCOM::IVComWakeupFunction& wakeup,
                      IUnitConnectObserver& observer, uint32_t bufferSize);
    bool isServerUnit() const override { return true; }
    kerr_t disconnect() override;

    kerr_t connect(const VCOM::VComSocketAddress& address, uint16_t port);
    bool isConnected() const;
    kerr_t runCallback();
    static int makeClientUserId(int id) { return id; }

    void onConnectionFailed(uint32_t portId, int8_t sessionId, VCOM::ConnectionError error) override;
    void onConnected(uint32_t portId, int8_t sessionId) override;
    void onDisconnected(uint32_t portId, int8_t sessionId) override;
    void onAccepted(uint32_t portId, int8_t sessionId, int8_t newSessionId) override;
    void onReceived(uint32_t portId, int8_t sessionId) override;
    void onSent(uint32_t portId, int8_t sessionId) override;
    void onCommunicationFailed(uint32_t portId, int8_t sessionId, VCOM::CommError error) override;

    // The outcome of the last socket callback (they return nothing to the
    // socket layer).
    kerr_t lastCallbackResult() const { return m_LastCallback; }

private:
    // Initialised with a socket (not through the base's initialize alone).
    bool ready() const { return m_Initialized && m_Socket != nullptr; }
    kerr_t handleDisconnected();

    VCOM::VComSocketAddress m_LocalAddress;
    VCOM::VComTcpClientSocket* m_Socket;
    kerr_t m_LastCallback;
    // The end of the current connection was reported to the observer.
    bool m_EndReported;
};

}  // namespace ComControl

#endif
