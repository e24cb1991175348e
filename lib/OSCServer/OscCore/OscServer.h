// The OSC service: one UDP socket taking requests, a fixed number of client
// slots (each a sending socket aimed at its client, the client's session and
// a queue of replies and notifications), the command registry, and the
// notifications pushed to keep-alive clients. A client is its address and
// port; a free slot goes to any sender of a request that can run, and once
// every slot is taken a newcomer gets the longest-silent slot of an address
// that holds more than its share (vsock/PeerShare.h), whose client is
// answered "Overload" to its next request. Owned and driven by one thread:
// it calls runSocketCallback when a socket woke it and onTimer every 30 ms;
// the providers' callbacks come from inside calls that thread makes.
#ifndef OSCCORE_OSCSERVER_H
#define OSCCORE_OSCSERVER_H

#include <stdint.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "OSCServer/OscCore/OscPacket.h"
#include "OSCServer/OscCore/OscProviders.h"
#include "OSCServer/OscCore/OscRequestHandler.h"
#include "OSCServer/OscCore/OscServerNotification.h"
#include "OSCServer/OscCore/OscSessionData.h"
#include "klib/klib_heap.h"
#include "klib/klib_loglimit.h"
#include "vsock/IVCom.h"
#include "vsock/VComSocketAddress.h"
#include "vsock/VComUdpSocket.h"

namespace KOSC {

// Called when a provider reports a change: the owning thread is to check for
// changed parameters (task id, factor, index, x, y).
typedef uint32_t (*OscWakeupFunction)(uint16_t taskId, uint8_t factor, uint32_t index, uint32_t x, uint32_t y);

// Which senders get a slot. OSC has no login: without a filter every sender
// is served.
class IOscPeerFilter {
public:
    virtual ~IOscPeerFilter() = default;
    virtual bool acceptPeer(const VCOM::VComSocketAddress& address, uint16_t port) = 0;
};

class IOscServer : public VCOM::IVComCallback, public IOscParameterCallback, public IOscDeviceCallback {
public:
    ~IOscServer() override = default;
    virtual int32_t initialize(uint8_t slotCount, const char* address, uint16_t replyPort, uint16_t receivePort,
                               VCOM::IVComWakeupFunction* wakeup, OscWakeupFunction function,
                               OscDeviceController* controller, OscParameter* parameter, OscMeter* meter,
                               NetworkOrigin origin) = 0;
    virtual int32_t onTimer() = 0;
    virtual int32_t runSocketCallback() = 0;
    virtual void setPeerFilter(IOscPeerFilter* filter) = 0;
    // No client's slot is in use: the timer has nothing to watch.
    virtual bool isIdle() const = 0;
    // The end of the work a command's provider answered OSC_R_ANSWER_LATER
    // for, on the slot of the user id: the command is answered with status
    // (an error, or its success reply), then the requests that came
    // meanwhile run. Nothing when the slot owes no such answer.
    virtual void onAnswerLaterCompleted(uint8_t userId, int32_t status) = 0;
};

// The heap id is remembered for the module's allocations.
IOscServer* createOscServer(KLIB::HeapId heap);
int32_t destroyOscServer(IOscServer* server);

// The task id of the caller.
int32_t OscGetTaskId(uint16_t* id);

class OscServer : public IOscServer {
public:
    // A provider's later answer not reported within this is given up: the
    // command is answered "InternalError" and the client goes on.
    static constexpr uint32_t ANSWER_LATER_LIMIT_MS = 60000;
    // Requests a slot keeps while it waits for a later answer; more are
    // dropped.
    static constexpr size_t HELD_REQUESTS_MAX = 64;

    struct SendSocketData {
        VCOM::VComUdpSocket socket;
        VCOM::VComSocketAddress address;
        uint16_t clientPort = 0;
        uint16_t txPort = 0;
        uint8_t userId = 0;  // slot number + 1
        OscSessionData session;
        std::deque<OscMessageData> queue;
        uint32_t heardAt = 0;  // millisecond count of the client's last datagram
        // A command that answers later, and the requests that came after it.
        bool awaiting = false;
        uint32_t awaitingSince = 0;
        OscLaterAnswer later;
        std::deque<OscMessageData> held;
    };

    OscServer();
    ~OscServer() override;
    OscServer(const OscServer&) = delete;
    OscServer& operator=(const OscServer&) = delete;

    // Socket callbacks.
    void onConnected(uint32_t, int8_t) override {}
    void onConnectionFailed(uint32_t, int8_t, VCOM::ConnectionError) override {}
    void onDisconnected(uint32_t, int8_t) override {}
    void onAccepted(uint32_t, int8_t, int8_t) override {}
    void onReceived(uint32_t userId, int8_t session) override;
    void onSent(uint32_t userId, int8_t session) override;
    void onCommunicationFailed(uint32_t, int8_t, VCOM::CommError) override {}

    // 0x80000000 for no slots, no wake-up, an address or port that cannot be
    // bound, or slots that cannot be made; existing clients are dropped.
    int32_t initialize(uint8_t slotCount, const char* address, uint16_t replyPort, uint16_t receivePort,
                       VCOM::IVComWakeupFunction* wakeup, OscWakeupFunction function, OscDeviceController* controller,
                       OscParameter* parameter, OscMeter* meter, NetworkOrigin origin) override;
    // Keep-alive expiry, meters, slot release.
    int32_t onTimer() override;
    int32_t runSocketCallback() override;
    void setPeerFilter(IOscPeerFilter* filter) override { m_pPeerFilter = filter; }
    void onAnswerLaterCompleted(uint8_t userId, int32_t status) override;

    // Parameter callbacks.
    int32_t onParameterChanged(uint8_t factor, uint32_t index, uint32_t x, uint32_t y) override;
    int32_t onFoundDirty(uint8_t factor, uint32_t index, uint32_t x, uint32_t y) override;
    int32_t onFoundDirtyWithTarget(uint8_t, uint32_t, uint32_t, uint32_t) override { return OSC_E_INTERNAL; }
    int32_t onSnapshotChanged(uint8_t factor, const std::string& category, uint32_t number,
                              SSChangeReason reason) override;
    int32_t onSnapshotChanged(uint8_t factor, const std::string& category, const std::string& name,
                              SSChangeReason reason) override;
    // Device callback.
    int32_t onDeviceStatusChanged(const char* key, const char* value) override;

    OscServerCommand* getServerCommand(const std::string& word) const { return m_Registry.getServerCommand(word); }
    SendSocketData* getSendSocketData(const VCOM::VComSocketAddress& address, uint16_t port);
    SendSocketData* getSendSocketDataByUserId(uint8_t userId);
    bool canReleaseSendSocketData(SendSocketData& slot);
    int32_t checkMeter(SendSocketData* slot);
    bool shouldNotifyRaw(const SendSocketData& slot, OscParameter* parameter, uint32_t index);

    // What the tests look at.
    const std::vector<SendSocketData*>& activeSlots() const { return m_Active; }
    bool isIdle() const override { return m_Active.empty(); }
    uint32_t droppedMessages() const { return m_Dropped; }
    uint32_t refusedDatagrams() const { return m_Refused; }

private:
    class PacketSink;
    class MessageList;
    struct Endpoint {
        VCOM::VComSocketAddress address;
        uint16_t port;
    };

    int32_t listenAgain(const VCOM::VComSocketAddress& address, uint16_t port);
    SendSocketData* registerSendSocketData(const VCOM::VComSocketAddress& address, uint16_t port);
    // A sender without a slot: the datagram in the receive buffer run on a
    // slot of its own when it holds a request that can run and one can be
    // had (a client whose slot went to another is answered "Overload"
    // instead, once); null otherwise.
    SendSocketData* newcomer(const VCOM::VComSocketAddress& from, uint16_t port, uint32_t length);
    // A slot for a client of the address when none is free, by the share
    // rule: the one given up (released and out of the active list), or null.
    SendSocketData* slotToFree(const VCOM::VComSocketAddress& address, uint16_t port);
    // Whether the client had its slot given to another since it was last
    // heard; it is forgotten there.
    bool forgetDisplaced(const VCOM::VComSocketAddress& address, uint16_t port);
    // "Overload" for each request that can run, from the receiving socket.
    void answerOverload(const VCOM::VComSocketAddress& address, uint16_t port,
                        const std::vector<OscMessageData>& requests);
    void messageHandler(SendSocketData& slot, const OscMessageData& message);
    int32_t sendToClient(SendSocketData& slot);
    void releaseSlots();
    void releaseSlot(SendSocketData& slot);
    void destroySlots();
    // Keep-alive slots, the one whose user id is the factor left out.
    void findSocketsToNotify(uint8_t factor, std::vector<SendSocketData*>& targets);
    int32_t onSnapshotChangedCore(uint8_t factor, const std::string& category, uint32_t number,
                                  const std::string& name, SSChangeReason reason);

    uint16_t m_TaskId = 0;
    char* m_pReceiveBuffer = nullptr;
    char* m_pSendBuffer = nullptr;
    VCOM::VComUdpSocket m_ReceiveSocket;
    std::vector<SendSocketData*> m_Active;
    std::unique_ptr<SendSocketData[]> m_Slots;
    uint8_t m_SlotCount = 0;
    VCOM::VComSocketAddress m_BoundAddress;
    uint16_t m_ReplyPort = 0;
    uint16_t m_ReceivePort = 0;
    VCOM::IVComWakeupFunction* m_pWakeup = nullptr;
    OscWakeupFunction m_pFunction = nullptr;
    NetworkOrigin m_Origin = NETWORK_ORIGIN_1;
    OscDeviceController* m_pDeviceController = nullptr;
    OscParameter* m_pParameter = nullptr;
    OscMeter* m_pMeter = nullptr;
    IOscPeerFilter* m_pPeerFilter = nullptr;
    OscServerNotificationSSRECALL_EX m_SsRecall;
    OscServerNotificationSSCURRENT_EX m_SsCurrent;
    OscServerNotificationSSUPDATE_EX m_SsUpdate;
    OscServerNotificationSSRECALLT_EX m_SsRecallName;
    OscServerNotificationSSCURRENTT_EX m_SsCurrentName;
    OscServerNotificationSSUPDATET_EX m_SsUpdateName;
    OscCommandRegistry m_Registry;
    uint32_t m_Dropped = 0;
    uint32_t m_Refused = 0;
    // Clients whose slot went to a newcomer, the latest last.
    std::deque<Endpoint> m_Displaced;
    KLIB::LogLimiter m_FreedLog{10000};
    KLIB::LogLimiter m_RefusedLog{10000};
};

}  // namespace KOSC

#endif
