// The receiving side of the meter data protocol.
//
// The socket task only tells the owner that datagrams arrived (through the
// client callback); the owner then calls KMDPClient::receive in its own thread,
// which reads every queued datagram and hands each block, by pointer into the
// receive buffer, to the data accessor.
#ifndef KMDP_KMDPCLIENT_H
#define KMDP_KMDPCLIENT_H

#include "KMDP/MeterPacketHeader.h"
#include "vsock/vsock.h"

namespace KMDP {

class KMDPClient;

class IClientMeterDataAccessor {
public:
    // One block: its header, its values and their length in bytes. The
    // result is ignored.
    virtual kerr_t decodeMeterPacket(const MeterDataBlockHeaderEx& header, const uint8_t* values,
                                     uint32_t length) = 0;
    virtual ~IClientMeterDataAccessor() = default;
};

class IKMDPClientCallback {
public:
    // Runs in the socket task: must only hand the work on to the owner.
    virtual void onReceivedMeterPacket(KMDPClient& client) = 0;
    virtual ~IKMDPClientCallback() = default;
};

// Checks the header and hands every block to the accessor: 0 when a block
// without the next bit ended the packet; 0x80000000 for a refused header or
// block (blocks handed over before it stay delivered).
kerr_t parseMeterPacket(const uint8_t* data, uint32_t length, const SendProductId& id, const char* kind,
                        IClientMeterDataAccessor& accessor);

class IComInterfaceClient {
public:
    virtual ~IComInterfaceClient() = default;
    virtual kerr_t initialize(IClientMeterDataAccessor* accessor, IKMDPClientCallback* callback, KMDPClient* client,
                              const char* localAddress, const char* groupAddress, uint16_t port) = 0;
    virtual kerr_t finalize() = 0;
    // One datagram into buffer: its length (0 when none is waiting) and the
    // parse result.
    virtual kerr_t receive(uint8_t* buffer, uint32_t size, uint32_t* length) = 0;
};

// The socket-layer transport: one UDP socket, joined to the group when the
// group address is multicast.
class KMDPVsockClient : public IComInterfaceClient {
public:
    KMDPVsockClient() = default;
    ~KMDPVsockClient() override;
    kerr_t initialize(IClientMeterDataAccessor* accessor, IKMDPClientCallback* callback, KMDPClient* client,
                      const char* localAddress, const char* groupAddress, uint16_t port) override;
    kerr_t finalize() override;
    kerr_t receive(uint8_t* buffer, uint32_t size, uint32_t* length) override;

    int32_t socketId() const { return m_socket; }
    int32_t joinedInterface() const { return m_interface; }

private:
    static int32_t socketCallback(int32_t socketId, netc_sock_cb_prm* prm);

    IClientMeterDataAccessor* m_accessor = nullptr;
    IKMDPClientCallback* m_callback = nullptr;
    KMDPClient* m_client = nullptr;
    int32_t m_interface = -1;
    netc_addr m_group{};
    uint16_t m_port = 0;
    int32_t m_socket = -1;
};

// A new transport of the kind (0: the socket layer), or null.
IComInterfaceClient* makeClientComInterface(int32_t kind);

class KMDPClient {
public:
    KMDPClient();
    KMDPClient(const KMDPClient&) = delete;
    KMDPClient& operator=(const KMDPClient&) = delete;
    ~KMDPClient();

    kerr_t initialize(IClientMeterDataAccessor* accessor, IKMDPClientCallback* callback, const char* localAddress,
                      const SendProductId& id, const char* kind, const char* groupAddress, uint16_t port,
                      int32_t transportKind);
    // Reads datagrams until none is left or one is refused; the last result.
    kerr_t receive();
    kerr_t finalize();

    // Only datagrams from this address (IPv4 text) are read as meters; the
    // product id inside a packet is no proof of its sender. Null or empty:
    // any source. 0, or KMDP_E_FAIL for an unreadable address (then none).
    kerr_t setSource(const char* address);
    // True when a datagram from the address may carry meters.
    bool acceptsSource(const netc_addr& from) const;

    const SendProductId& productId() const { return m_id; }
    const char* kind() const { return m_kind; }
    IComInterfaceClient* transport() const { return m_transport; }

private:
    bool m_initialized = false;
    IClientMeterDataAccessor* m_accessor = nullptr;
    int32_t m_transportKind = 0;
    IComInterfaceClient* m_transport = nullptr;
    SendProductId m_id;
    bool m_sourceSet = false;
    netc_addr m_source{};
    char m_kind[KMDP_KIND_LENGTH + 1] = {0};
    uint8_t* m_buffer;
};

}  // namespace KMDP

#endif
