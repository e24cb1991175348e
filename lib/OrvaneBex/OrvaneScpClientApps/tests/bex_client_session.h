// The console end of one device session for the family tests: a real SCP
// client on a thread of its own, connected over loopback to a simulator,
// working through a family's sequences and models.
#ifndef ORVANEBEX_TESTS_BEX_CLIENT_SESSION_H
#define ORVANEBEX_TESTS_BEX_CLIENT_SESSION_H

#include <chrono>
#include <string>
#include <thread>

#include "SCP/ScpClient.h"
#include "bex_device_simulator.h"
#include "vsock/VComTcpClientSocket.h"

namespace bexsim {

// Owns the thread, the socket and the client, while the observer, the sequence and the models
// belong to the caller. The client is created, driven and destroyed on m_thread; other threads
// reach it through call().
class ClientSession {
public:
    ClientSession() : m_thread("bexClient") {}
    ~ClientSession() { stop(); }

    // True means the connect was accepted or is under way, not that the session has associated;
    // waitAssociated tells that. After a failure, stop() still cleans up what was made.
    bool start(const std::string& address, SCP::IScpSynchronizeObserver* observer,
               const SCP::IScpConnectSequence* negotiate, SCP::ScpDeviceReporter& device,
               SCP::ScpParameter& parameter, SCP::ScpMeterReporter& meter) {
        if (!m_thread.begin()) return false;
        bool ok = false;
        const bool ran = m_thread.call([&] {
            m_client = SCP::createScpClient(0);
            if (!m_client) return;
            if (m_client->initialize(nullptr, m_socket, observer, device, parameter, meter) != 0) return;
            if (m_socket.start(5, m_thread) < 0) return;
            if (m_client->start(negotiate) != 0) return;
            const VCOM::VComSocketAddress local(4, "127.0.0.1");
            const VCOM::VComSocketAddress remote(4, address.c_str());
            ok = m_socket.connect(local, remote, SCP_PORT) >= 0;
            // Installed last, so the ticks that begin() has already started find no handler until
            // the client and socket are set up.
            m_thread.onEvent = [this] {
                (void)m_socket.runCallback(*m_client);
                (void)m_client->onTimer();
            };
        });
        return ran && ok;
    }

    // Waits (at most ms) until the client has associated.
    bool waitAssociated(int ms = 10000) {
        // The state is tested before the deadline, so even ms = 0 gets one look. The 5 ms pause
        // keeps the polling from flooding the thread.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            bool done = false;
            (void)m_thread.call([&] { done = m_client && m_client->isAssociated(); });
            if (done) return true;
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // Returns false when the body hasn't finished within the 5 seconds ServiceThread allows.
    bool call(std::function<void()> body) { return m_thread.call(std::move(body)); }

    void stop() {
        if (m_client) {
            (void)m_thread.call([this] {
                // The handler goes first, then the socket, then the client, so that no tick can
                // use what has been taken down.
                m_thread.onEvent = nullptr;
                (void)m_socket.stop();
                (void)SCP::destroyScpClient(m_client);
            });
            // Lets stop() run again from the destructor without destroying twice.
            m_client = nullptr;
        }
        m_thread.end();
    }

    SCP::IScpClient* client() const { return m_client; }

private:
    ServiceThread m_thread;
    VCOM::VComTcpClientSocket m_socket;
    SCP::IScpClient* m_client = nullptr;
};

}  // namespace bexsim

#endif
