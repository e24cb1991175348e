// An OSC client of the tests, on oscpack alone: requests built with
// osc::OutboundPacketStream and sent from a UdpSocket bound on a loopback
// address, the datagrams coming back taken apart with osc::ReceivedPacket
// into messages written as text ("i:3000", "h:9000", "s:ok", "f:0.5",
// "b:<length>"), each with the size of the datagram it came in.
#ifndef OSCCORE_TESTS_OSC_TEST_CLIENT_H
#define OSCCORE_TESTS_OSC_TEST_CLIENT_H

#include <chrono>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include "ip/PacketListener.h"
#include "ip/TimerListener.h"
#include "ip/UdpSocket.h"
#include "osc/OscOutboundPacketStream.h"
#include "osc/OscReceivedElements.h"
#include "vsock/tests/test_ports.h"

namespace osctest {

struct OscSeen {
    std::string address;
    std::vector<std::string> args;
    size_t datagram = 0;
    bool inBundle = false;
    std::string from;  // the sender's address
};

inline void oscFlatten(const osc::ReceivedPacket& packet, size_t size, bool inBundle, std::vector<OscSeen>& out) {
    if (packet.IsBundle()) {
        osc::ReceivedBundle bundle(packet);
        for (osc::ReceivedBundle::const_iterator i = bundle.ElementsBegin(); i != bundle.ElementsEnd(); ++i)
            oscFlatten(osc::ReceivedPacket(i->Contents(), i->Size()), size, true, out);
        return;
    }
    osc::ReceivedMessage m(packet);
    OscSeen seen;
    seen.address = m.AddressPattern();
    seen.datagram = size;
    seen.inBundle = inBundle;
    for (osc::ReceivedMessage::const_iterator a = m.ArgumentsBegin(); a != m.ArgumentsEnd(); ++a) {
        switch (a->TypeTag()) {
        case 'i': seen.args.push_back("i:" + std::to_string(a->AsInt32())); break;
        case 'h': seen.args.push_back("h:" + std::to_string((long long)a->AsInt64())); break;
        case 's': seen.args.push_back(std::string("s:") + a->AsString()); break;
        case 'f': seen.args.push_back("f:" + std::to_string(a->AsFloat())); break;
        case 'b': {
            const void* data = nullptr;
            osc::osc_bundle_element_size_t length = 0;
            a->AsBlob(data, length);
            seen.args.push_back("b:" + std::to_string(length));
            break;
        }
        default: seen.args.push_back(std::string(1, a->TypeTag())); break;
        }
    }
    out.push_back(seen);
}

class OscTestClient : public PacketListener, public TimerListener {
public:
    // Bound on `local` at a free port of the tests' range, never a server's
    // fixed port: a socket bound to port 0 would lose its port to oscpack's
    // LocalEndpointFor.
    explicit OscTestClient(const char* local = "127.0.0.1") {
        m_port = vsocktest::takeTestPort([&](uint16_t candidate) {
            try {
                m_socket.Bind(IpEndpointName(local, candidate));
                return true;
            } catch (const std::runtime_error&) {
                return false;
            }
        });
        m_mux.AttachSocketListener(&m_socket, this);
        m_mux.AttachPeriodicTimerListener(5, this);
    }
    ~OscTestClient() override {
        m_mux.DetachPeriodicTimerListener(this);
        m_mux.DetachSocketListener(&m_socket, this);
    }
    int port() const { return m_port; }

    void setServer(int port, const char* host = "127.0.0.1") {
        m_server = port;
        m_host = host;
    }
    void sendRaw(const void* data, size_t size) {
        m_socket.SendTo(IpEndpointName(m_host.c_str(), m_server), static_cast<const char*>(data), size);
    }
    // One message; each argument as "i:N", "s:TEXT", "f:X", "h:N" or "T".
    void send(const std::string& address, const std::vector<std::string>& args = {}) {
        char buffer[1472];
        osc::OutboundPacketStream s(buffer, sizeof buffer);
        s << osc::BeginMessage(address.c_str());
        for (const std::string& a : args) {
            const std::string v = a.size() > 2 ? a.substr(2) : std::string();
            if (a[0] == 'i') s << (osc::int32)std::stoi(v);
            else if (a[0] == 'h') s << (osc::int64)std::stoll(v);
            else if (a[0] == 'f') s << std::stof(v);
            else if (a[0] == 's') s << v.c_str();
            else if (a[0] == 'T') s << true;
        }
        s << osc::EndMessage;
        sendRaw(s.Data(), s.Size());
    }
    // Waits at most ms for the next message; false when none came.
    bool next(OscSeen& out, int ms = 3000) {
        if (m_messages.empty()) receive(ms, 1);
        if (m_messages.empty()) return false;
        out = m_messages.front();
        m_messages.erase(m_messages.begin());
        return true;
    }
    // The next message with that address, those before it dropped.
    bool waitFor(const std::string& address, OscSeen& out, int ms = 3000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            while (!m_messages.empty()) {
                out = m_messages.front();
                m_messages.erase(m_messages.begin());
                if (out.address == address) return true;
            }
            const int left = (int)std::chrono::duration_cast<std::chrono::milliseconds>(
                                 until - std::chrono::steady_clock::now())
                                 .count();
            if (left <= 0) return false;
            receive(left, 1);
        }
    }
    // Everything arriving within ms.
    std::vector<OscSeen> drain(int ms) {
        receive(ms, 0);
        std::vector<OscSeen> all;
        all.swap(m_messages);
        return all;
    }
    size_t datagrams() const { return m_datagrams; }

    void ProcessPacket(const char* data, int size, const IpEndpointName& sender) override {
        ++m_datagrams;
        const size_t first = m_messages.size();
        try {
            oscFlatten(osc::ReceivedPacket(data, size), (size_t)size, false, m_messages);
        } catch (const osc::Exception&) {
            m_messages.push_back({"<malformed>", {}, (size_t)size, false, {}});
        }
        char from[IpEndpointName::ADDRESS_STRING_LENGTH] = {};
        sender.AddressAsString(from);
        for (size_t i = first; i < m_messages.size(); ++i) m_messages[i].from = from;
        if (m_stopOnPacket) m_mux.Break();
    }
    void TimerExpired() override {
        if (std::chrono::steady_clock::now() >= m_until) m_mux.Break();
    }

private:
    void receive(int ms, bool stopOnPacket) {
        m_until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        m_stopOnPacket = stopOnPacket;
        m_mux.Run();
    }

    UdpSocket m_socket;
    SocketReceiveMultiplexer m_mux;
    int m_port = 0;
    int m_server = 0;
    std::string m_host = "127.0.0.1";
    std::vector<OscSeen> m_messages;
    size_t m_datagrams = 0;
    bool m_stopOnPacket = false;
    std::chrono::steady_clock::time_point m_until;
};

}  // namespace osctest

#endif
