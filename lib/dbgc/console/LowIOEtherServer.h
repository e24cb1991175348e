// The debug console's TCP channel: a server for one client at a time, raw
// bytes both ways. It listens on the loopback address unless the owner opens
// it to every IPv4 address, because what sits behind the console (factory
// reset, parameter writes, account loading) must not be reachable from the
// network by default. A peer from beyond loopback (127.0.0.0/8) is served
// only when the maintenance networks name it, else closed before a byte is
// read or sent.
#ifndef DBGC_CONSOLE_LOWIOETHERSERVER_H
#define DBGC_CONSOLE_LOWIOETHERSERVER_H

#include <stdint.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

#include "TMS/TMSMutex.h"
#include "dbgc/IDebugConsoleLowIO.h"
#include "klib/klib_loglimit.h"
#include "vsock/IVCom.h"
#include "vsock/PeerFilter.h"

namespace VCOM {
class VComTcpServerSocket;
}

namespace DBGC {

class LowIOEtherServer : public IDebugConsoleLowIO, public VCOM::IVComWakeupFunction, public VCOM::IVComCallback {
public:
    explicit LowIOEtherServer(unsigned short port, bool allAddresses = false);
    ~LowIOEtherServer() override;
    LowIOEtherServer(const LowIOEtherServer&) = delete;
    LowIOEtherServer& operator=(const LowIOEtherServer&) = delete;

    // Takes effect at the next initialize.
    void setListenOnAllAddresses(bool all) { m_allAddresses = all; }
    bool listensOnAllAddresses() const { return m_allAddresses; }
    unsigned short port() const { return m_port; }
    void setPort(unsigned short port) { m_port = port; }
    // The peers beyond loopback it serves (none until set). Before initialize.
    void setMaintenancePeers(const OSSUPPORT::PeerFilter& peers) { m_maintenance = peers; }
    bool isListening() const { return m_socket != nullptr; }

    kerr_t initialize(IDebugConsoleLowIOCallback& callback) override;
    kerr_t finalize() override;
    int pollChar() override { return 0; }
    kerr_t receive(unsigned char* buffer, unsigned int size, unsigned int* received) override;
    kerr_t send(const unsigned char* data, unsigned int size, unsigned int* sent) override;
    kerr_t flush() override { return 0; }
    kerr_t runCallback() override;
    // Owner thread only, as receive.
    kerr_t describePeer(char* text, unsigned int size) override;
    kerr_t disconnectPeer() override;

    kerr_t wakeup(uint16_t taskId, VCOM::IVCom& socket) override;
    void onConnected(uint32_t, int8_t) override {}
    void onConnectionFailed(uint32_t, int8_t, VCOM::ConnectionError) override {}
    void onDisconnected(uint32_t, int8_t) override {}
    void onAccepted(uint32_t userId, int8_t session, int8_t childSession) override;
    void onReceived(uint32_t userId, int8_t session) override;
    void onSent(uint32_t, int8_t) override {}
    void onCommunicationFailed(uint32_t, int8_t, VCOM::CommError) override {}

private:
    // The socket's streams belong to the owner thread (the one that
    // initialised the channel): other threads' texts wait here, in order,
    // until the owner's next callback run sends them.
    kerr_t sendOwned(const unsigned char* data, unsigned int size, unsigned int* sent);
    void flushPending();
    // A new connection from loopback or a maintenance peer; any other is
    // closed here.
    bool admit(int8_t session);

    unsigned short m_port;
    bool m_allAddresses;
    IDebugConsoleLowIOCallback* m_callback = nullptr;
    VCOM::VComTcpServerSocket* m_socket = nullptr;
    TMS::TMSMutex m_mutex;
    std::atomic<std::thread::id> m_owner{};
    std::mutex m_pendingLock;  // a leaf lock: nothing prints while holding it
    std::string m_pending;
    OSSUPPORT::PeerFilter m_maintenance;
    // The connection now was let in: nothing is read from or sent to one
    // that was refused while it closes.
    std::atomic<bool> m_admitted{false};
    KLIB::LogLimiter m_refusedLog{10000};
};

}  // namespace DBGC

#endif
