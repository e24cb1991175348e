// The sending side of the meter data protocol: a table of requested meters,
// filled at each meter's interval through the data accessor into a ring of 32
// packet buffers, which are sent in order through the transport.
//
// Every operation runs in the owner's thread. The owner calls run(2) on a timer;
// when the accessor is told a packet went out (issueEvent(0), possibly from the
// socket task) it posts an event to its own thread and there calls run(1),
// which frees the sent buffer so the next one can go.
#ifndef KMDP_KMDPSERVER_H
#define KMDP_KMDPSERVER_H

#include <map>

#include "KMDP/MeterBuffer.h"
#include "vsock/vsock.h"

namespace KMDP {

typedef uint32_t ISSUE_EVENT_TYPE;
enum : ISSUE_EVENT_TYPE { ISSUE_EVENT_SENT = 0 };

class IServerMeterDataAccessor {
public:
    // Fills the buffer with the values of one meter: negative on failure; a
    // block that does not fit shows as the buffer's overflow flag.
    virtual kerr_t encodeMeterPacket(IMeterBuffer& buffer, const MeterId& id, uint32_t start, uint32_t count) = 0;
    // A packet was sent (type 0). May run in the socket task: hand it on only.
    virtual void issueEvent(ISSUE_EVENT_TYPE type) = 0;
    virtual ~IServerMeterDataAccessor() = default;
};

class IComInterfaceServer {
public:
    virtual ~IComInterfaceServer() = default;
    virtual kerr_t initialize(IServerMeterDataAccessor* accessor, const char* localAddress,
                              const char* destinationAddress, uint16_t localPort, uint16_t destinationPort) = 0;
    virtual kerr_t finalize() = 0;
    // 0 sent; 1 the send is in progress (its completion reaches issueEvent);
    // 0x80000000 failed (the buffer is marked failed).
    virtual kerr_t sendMeter(MeterBuffer& buffer) = 0;
};

class KMDPVsockServer : public IComInterfaceServer {
public:
    KMDPVsockServer() = default;
    ~KMDPVsockServer() override;
    kerr_t initialize(IServerMeterDataAccessor* accessor, const char* localAddress, const char* destinationAddress,
                      uint16_t localPort, uint16_t destinationPort) override;
    kerr_t finalize() override;
    kerr_t sendMeter(MeterBuffer& buffer) override;

private:
    static int32_t socketCallback(int32_t socketId, netc_sock_cb_prm* prm);

    IServerMeterDataAccessor* m_accessor = nullptr;
    netc_addr m_destination{};
    uint16_t m_port = 0;
    int32_t m_socket = -1;
};

IComInterfaceServer* makeServerComInterface(int32_t kind);

class KMDPServer {
public:
    enum : uint32_t {
        RUN_RELEASE = 0x1,
        RUN_FILL = 0x2,
        BUFFER_COUNT = 32,
        COUNT_ALL = 0xFFFFFFFFu,
    };

    struct MeterInfo {
        MeterId id = 0;
        uint32_t start = 0;
        uint32_t count = 0;
        uint32_t startTime = 0;
        uint32_t lastFillTime = 0;
        uint32_t interval = 0;
        uint8_t pending = 0;
        uint8_t active = 0;
        // lastFillTime holds a fill: a stamp that reads 0 is a real one.
        uint8_t filled = 0;
    };

    KMDPServer();
    KMDPServer(const KMDPServer&) = delete;
    KMDPServer& operator=(const KMDPServer&) = delete;
    ~KMDPServer();

    kerr_t initialize(IServerMeterDataAccessor* accessor, const char* localAddress, const SendProductId& id,
                      const char* kind, const char* destinationAddress, uint16_t localPort, uint16_t destinationPort,
                      uint32_t durationSeconds, int32_t transportKind);
    kerr_t startMeter(MeterId id, uint32_t intervalMs, uint32_t start, uint32_t count);
    kerr_t stopMeter(MeterId id);
    kerr_t stopMeter();
    kerr_t run(uint32_t flags);
    kerr_t sendMeter(uint32_t now);
    kerr_t addMeter(const MeterInfo& info);
    kerr_t incWritePointer(bool check);
    kerr_t finalize();

    // Inspection for the owner's diagnostics.
    uint32_t timeoutMs() const { return m_timeout; }
    uint32_t writeIndex() const { return m_write; }
    uint32_t readIndex() const { return m_read; }
    bool isSendingBlocked() const { return m_blocked; }
    const MeterBuffer& buffer(uint32_t i) const { return m_buffers[i % BUFFER_COUNT]; }
    const MeterInfo* meter(MeterId id) const;

private:
    enum FillResult { FILL_OK, FILL_FAILED };
    FillResult tryFill(const MeterInfo& info);
    void fillMeter(MeterInfo& info, uint32_t now);
    kerr_t sendStage(uint32_t now);

    bool m_initialized = false;
    IServerMeterDataAccessor* m_accessor = nullptr;
    int32_t m_transportKind = 0;
    IComInterfaceServer* m_transport = nullptr;
    uint32_t m_timeout = 0;
    std::map<MeterId, MeterInfo> m_meters;
    MeterBuffer* m_buffers;
    uint32_t m_write = 0;
    uint32_t m_read = 0;
    bool m_blocked = true;
};

}  // namespace KMDP

#endif
