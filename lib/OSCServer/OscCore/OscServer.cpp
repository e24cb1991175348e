/*
 * Serves OSC clients over UDP: one receiving socket hears everybody, and each client is answered
 * from a slot with its own socket, session and queue. Datagrams come in through runSocketCallback
 * and onReceived and are matched to a slot or earn one. Their messages run through messageHandler,
 * and replies wait in the slot's queue until sendToClient packs them; changes reported by the
 * providers join the same queues. m_Active lists the slots in use and points into m_Slots.
 * initialize must succeed first, and runSocketCallback and onTimer must keep being called for
 * slots to come free.
 */
#include "OSCServer/OscCore/OscServer.h"

#include <new>

#include "OSCServer/OscCore/OscAddress.h"
#include "OSCServer/OscCore/OscHeap.h"
#include "klib/klib_cfg.h"
#include "klib/klib_loglimit.h"
#include "oswrap/oswrap.h"
#include "vsock/IPv4Address.h"
#include "vsock/PeerShare.h"

namespace KOSC {

namespace {

// Up to a second: a busy socket task may take that long to let a port go.
constexpr int kOscRelistenTries = 200;
// Slept before each further try: 200 waits of 5 ms make 1000 ms, during which the calling task is
// blocked.
constexpr uint32_t kOscRelistenWaitMs = 5;

// Compares the four address bytes only; the callers compare the port. An address that cannot be
// read equals nothing, not even itself, so it matches no slot.
bool oscSameAddress(const VCOM::VComSocketAddress& a, const VCOM::VComSocketAddress& b) {
    uint8_t x[4] = {}, y[4] = {};
    return a.get(x, sizeof x) >= 0 && b.get(y, sizeof y) >= 0 && x[0] == y[0] && x[1] == y[1] && x[2] == y[2] &&
           x[3] == y[3];
}

std::string oscAddressText(const VCOM::VComSocketAddress& a) {
    int32_t family = 0;
    // Zeroed so that a get that fails without writing leaves an empty text and not stack contents.
    char text[64] = {};
    (void)a.get(family, text, sizeof text);
    return text;
}

// Milliseconds in 32 bits, which wrap after about 49.7 days. Elapsed time is therefore taken as an
// unsigned difference, which stays right across the wrap: from 0xFFFFFF00 to 0x00000100 gives
// 0x200, or 512 ms. Comparing two readings with "<" would not.
uint32_t oscNow() {
    uint32_t now = 0;
    (void)oswrap_Get1msCount(&now);
    return now;
}

}  // namespace

// Hands each message of a datagram to the server for one slot.
class OscServer::PacketSink : public IOscMessageSink {
public:
    // Keeps references only, so it must not outlive the slot or the server; onReceived makes one
    // on the stack for a single decode.
    PacketSink(OscServer& server, SendSocketData& slot) : m_Server(server), m_Slot(slot) {}
    void onOscMessage(const OscMessageData& message) override { m_Server.messageHandler(m_Slot, message); }

private:
    OscServer& m_Server;
    SendSocketData& m_Slot;
};

// The messages of a datagram, for a sender that holds no slot yet.
class OscServer::MessageList : public IOscMessageSink {
public:
    // Copies the message, so that the whole datagram can be judged first and run afterwards, once
    // a slot has been found.
    void onOscMessage(const OscMessageData& message) override { list.push_back(message); }
    std::vector<OscMessageData> list;
};

int32_t OscGetTaskId(uint16_t* id) { return oswrap_GetTskId(id) < 0 ? OSC_E_INTERNAL : 0; }

// The heap is set first because the constructor already allocates its two buffers. Null means the
// object itself found no memory; a buffer that could not be had does not show here, but makes
// initialize return OSC_E_INTERNAL.
IOscServer* createOscServer(KLIB::HeapId heap) {
    setOscHeapId(heap);
    OscServer* server = new (std::nothrow) OscServer();
    return server;
}

int32_t destroyOscServer(IOscServer* server) {
    delete server;
    return 0;
}

OscServer::OscServer() {
    (void)OscGetTaskId(&m_TaskId);
    // One buffer for each direction, the size of a full datagram and shared by all slots: what is
    // packed for one client overwrites what was packed for the one before.
    m_pReceiveBuffer = static_cast<char*>(oscAllocateBlock(OSC_DATAGRAM_MAX, 1, "KOSC::OscServer"));
    m_pSendBuffer = static_cast<char*>(oscAllocateBlock(OSC_DATAGRAM_MAX, 1, "KOSC::OscServer"));
}

// The receiving socket is stopped and the slots are destroyed before the buffers go, since both
// work on them.
OscServer::~OscServer() {
    (void)m_ReceiveSocket.stop();
    destroySlots();
    (void)oscFreeBlock(m_pReceiveBuffer);
    (void)oscFreeBlock(m_pSendBuffer);
}

void OscServer::destroySlots() {
    // The lists go before the array: m_Active holds raw pointers into m_Slots, which would dangle
    // once it is freed. A slot pointer kept anywhere else is void after this.
    m_Active.clear();
    m_Displaced.clear();
    m_Slots.reset();
    m_SlotCount = 0;
}

// May be called again to move the server to another address. The arguments are checked before
// anything is touched, so a bad call leaves a running server as it was; a failure after that
// leaves it serving nobody. The controller, parameter and meter may be null, but without a
// parameter provider no request is read.
int32_t OscServer::initialize(uint8_t slotCount, const char* address, uint16_t replyPort, uint16_t receivePort,
                              VCOM::IVComWakeupFunction* wakeup, OscWakeupFunction function,
                              OscDeviceController* controller, OscParameter* parameter, OscMeter* meter,
                              NetworkOrigin origin) {
    if (slotCount == 0 || wakeup == nullptr || function == nullptr || address == nullptr) return OSC_E_INTERNAL;
    if (m_pReceiveBuffer == nullptr || m_pSendBuffer == nullptr) return OSC_E_INTERNAL;
    m_Registry.registerAll();
    // Until bound again nothing is served: requests need the providers.
    m_pParameter = nullptr;
    (void)m_ReceiveSocket.stop();
    // Bound to the address itself: the server hears only what is sent to it
    // (every interface for "0.0.0.0"), and an address the host lacks is
    // refused by the bind.
    OSSUPPORT::IPv4Address parsed;
    const VCOM::VComSocketAddress bound(4, address);
    // The order counts: the text has to parse before a socket is started for it, and the socket is
    // started, as user 0, before it listens.
    if (parsed.set(address) != 0 || m_ReceiveSocket.start(0, *wakeup) < 0 || listenAgain(bound, receivePort) < 0) {
        (void)m_ReceiveSocket.stop();
        destroySlots();
        return OSC_E_INTERNAL;
    }
    destroySlots();
    m_Slots.reset(new (std::nothrow) SendSocketData[slotCount]);
    if (!m_Slots) return OSC_E_INTERNAL;
    m_SlotCount = slotCount;
    if (controller != nullptr) (void)controller->initialize(this);
    if (parameter != nullptr) (void)parameter->initialize(this);
    uint32_t meters = 0;
    if (meter != nullptr) {
        (void)meter->initialize();
        meters = meter->getAddressNum();
    }
    for (uint8_t i = 0; i < slotCount; ++i) {
        // Ids run from 1 to slotCount because 0 is the receiving socket's. With 255 slots the last
        // id is 255, which still fits the byte.
        m_Slots[i].userId = (uint8_t)(i + 1);
        (void)m_Slots[i].session.initialize(meters);
    }
    m_Active.reserve(slotCount);
    m_BoundAddress = bound;
    m_ReplyPort = replyPort;
    m_ReceivePort = receivePort;
    m_pWakeup = wakeup;
    m_pFunction = function;
    m_Origin = origin;
    m_pDeviceController = controller;
    // Set only now that slots and sessions are ready: a non-null parameter is what lets
    // onReceived, onFoundDirty and the snapshot notifications do their work.
    m_pParameter = parameter;
    m_pMeter = meter;
    return 0;
}

int32_t OscServer::listenAgain(const VCOM::VComSocketAddress& address, uint16_t port) {
    // The socket task lets a closed socket go when its poll returns, so the
    // port the server itself gave up a moment ago may still be held.
    const VCOM::VComUdpSocket::Bind bind = VCOM::VComUdpSocket::BIND_LOCAL;
    kerr_t r = m_ReceiveSocket.listen(address, port, bind);
    // Only VCOM_E_OBJECT is worth waiting for. Success or another error ends the loop at once, so
    // an address the host lacks fails without the delay.
    for (int i = 0; i < kOscRelistenTries && r == VCOM::VCOM_E_OBJECT; ++i) {
        (void)oswrap_WaiTsk(kOscRelistenWaitMs);
        r = m_ReceiveSocket.listen(address, port, bind);
    }
    return r < 0 ? OSC_E_INTERNAL : 0;
}

// ----------------------------------------------------------------- requests

void OscServer::onReceived(uint32_t userId, int8_t) {
    if (m_pParameter == nullptr || userId != 0) return;
    // One wakeup may stand for several datagrams, so the socket is read until it has no more to
    // give.
    for (;;) {
        uint32_t length = 0;
        if (m_ReceiveSocket.receive(m_pReceiveBuffer, OSC_DATAGRAM_MAX, length) < 0 || length == 0) return;
        VCOM::VComSocketAddress from;
        uint16_t port = 0;
        (void)m_ReceiveSocket.receiveFrom(from, port);
        // This port is also half of the key that finds the slot. With a fixed reply port of 9001,
        // datagrams from source ports 50000 and 50001 of one host share a slot; without one they
        // get a slot each.
        const uint16_t replyPort = m_ReplyPort != 0 ? m_ReplyPort : port;
        // A sender outside the accepted peers gets neither a slot nor an
        // answer: a forged source must not have replies or meters streamed
        // to it.
        if (m_pPeerFilter != nullptr && !m_pPeerFilter->acceptPeer(from, port)) {
            ++m_Refused;
            continue;
        }
        SendSocketData* slot = getSendSocketData(from, replyPort);
        if (slot != nullptr) {
            slot->heardAt = oscNow();
            PacketSink sink(*this, *slot);
            (void)oscDecodePacket(m_pReceiveBuffer, length, sink);
        } else {
            // The datagram is still in m_pReceiveBuffer and newcomer decodes it from there, so
            // nothing may be received in between.
            slot = newcomer(from, replyPort, length);
            if (slot == nullptr) continue;
        }
        (void)sendToClient(*slot);
    }
}

OscServer::SendSocketData* OscServer::newcomer(const VCOM::VComSocketAddress& from, uint16_t port, uint32_t length) {
    // Only a request that can run takes a slot: a stray or malformed
    // datagram (a forged one above all) changes nobody's.
    MessageList messages;
    (void)oscDecodePacket(m_pReceiveBuffer, length, messages);
    // One message that can run is enough for the whole datagram: the others then go through
    // messageHandler as well.
    bool runnable = false;
    for (const OscMessageData& m : messages.list) runnable = runnable || oscIsRunnableRequest(m_Registry, m, m_Origin);
    if (!runnable) return nullptr;
    // A client whose slot went to another hears it from this answer, before
    // anything of it runs on a session that has lost its settings.
    if (forgetDisplaced(from, port)) {
        answerOverload(from, port, messages.list);
        return nullptr;
    }
    // Refused unanswered when no slot can be had.
    SendSocketData* slot = registerSendSocketData(from, port);
    if (slot == nullptr) return nullptr;
    slot->heardAt = oscNow();
    for (const OscMessageData& m : messages.list) messageHandler(*slot, m);
    return slot;
}

// Removes the entry as it reports it, so that a displaced client is told once. Its next request is
// treated like any newcomer's and may win a slot again.
bool OscServer::forgetDisplaced(const VCOM::VComSocketAddress& address, uint16_t port) {
    for (auto it = m_Displaced.begin(); it != m_Displaced.end(); ++it)
        if (it->port == port && oscSameAddress(it->address, address)) {
            m_Displaced.erase(it);
            return true;
        }
    return false;
}

void OscServer::answerOverload(const VCOM::VComSocketAddress& address, uint16_t port,
                               const std::vector<OscMessageData>& requests) {
    std::deque<OscMessageData> replies;
    for (const OscMessageData& m : requests) {
        std::string command;
        // Checked again one by one, since the datagram may mix messages; only those that could
        // have run get an overload reply. The call also supplies the command the reply names.
        if (!oscIsRunnableRequest(m_Registry, m, m_Origin, &command)) continue;
        replies.emplace_back();
        oscErrorReply(command, OSC_E_OVERLOAD, m_Origin, replies.back());
    }
    // From the receiving socket: the client has no slot to answer it from.
    while (!replies.empty() && m_ReceiveSocket.getRemainSendBuff() > 0) {
        uint32_t dropped = 0;
        const size_t n = oscPackQueue(replies, m_pSendBuffer, OSC_DATAGRAM_MAX, dropped);
        uint32_t taken = 0;
        // An empty pack ends the loop too, as a queue that yields nothing would otherwise be tried
        // over and over.
        if (n == 0 || m_ReceiveSocket.sendTo(address, port) < 0 ||
            m_ReceiveSocket.send(m_pSendBuffer, (uint32_t)n, taken) < 0)
            break;
    }
}

OscServer::SendSocketData* OscServer::registerSendSocketData(const VCOM::VComSocketAddress& address, uint16_t port) {
    if (!m_Slots || m_pWakeup == nullptr) return nullptr;
    SendSocketData* slot = nullptr;
    // A slot is free while its socket is not connected. Only when none is free does slotToFree
    // look for a client that has to give way.
    for (uint8_t i = 0; i < m_SlotCount && slot == nullptr; ++i)
        if (!m_Slots[i].socket.isConnected()) slot = &m_Slots[i];
    if (slot == nullptr) slot = slotToFree(address, port);
    if (slot == nullptr) return nullptr;
    // Replies leave from the address the server is bound to.
    if (slot->socket.start(slot->userId, *m_pWakeup) < 0 || slot->socket.listen(m_BoundAddress, 0) < 0 ||
        slot->socket.sendTo(address, port) < 0 || !slot->socket.isConnected()) {
        (void)slot->socket.stop();
        return nullptr;
    }
    slot->address = address;
    // clientPort stays as it is and identifies the client, while txPort says where replies go.
    // They start equal and part when a request changes the session's port.
    slot->clientPort = port;
    slot->txPort = port;
    (void)slot->session.start();
    (void)slot->session.setTxPort(port);
    // Listed last, after everything that can fail, so that m_Active holds only slots whose socket
    // is up.
    m_Active.push_back(slot);
    return slot;
}

OscServer::SendSocketData* OscServer::slotToFree(const VCOM::VComSocketAddress& address, uint16_t port) {
    uint32_t peer = 0;
    // With fewer clients than slots the lack has another cause, and taking a slot from somebody
    // would not be justified.
    if (!VCOM::peerAddressOf(address, peer) || m_Active.size() != m_SlotCount) return nullptr;
    const uint32_t now = oscNow();
    std::vector<VCOM::PeerSlot> table(m_Active.size());
    for (size_t i = 0; i < m_Active.size(); ++i) {
        const SendSocketData& s = *m_Active[i];
        table[i].held = true;
        table[i].known = VCOM::peerAddressOf(s.address, table[i].address);
        // A client waiting for a later answer is not silent.
        table[i].heardAt = s.awaiting ? now : s.heardAt;
    }
    // The table has one row for each entry of m_Active in the same order, so the index returned
    // serves for both. A negative one means that nobody has to give way.
    const int32_t i = VCOM::peerSlotToFree(table.data(), (uint32_t)table.size(), peer, now);
    uint32_t more = 0;
    if (i < 0) {
        if (m_RefusedLog.allow(more))
            K_LOG("[W] OSC Server - every slot is taken and no address holds more than %u: a client at %s:%u gets "
                  "none (%u more since)\n",
                  (unsigned)VCOM::peerShare(m_SlotCount), oscAddressText(address).c_str(), (unsigned)port,
                  (unsigned)more);
        return nullptr;
    }
    // Points into m_Slots, so it stays good when the entry in m_Active is erased below.
    SendSocketData* slot = m_Active[(size_t)i];
    if (m_FreedLog.allow(more))
        K_LOG("[i] OSC Server - every slot is taken: the one of %s:%u, silent for %u ms, gives way to a client at %s "
              "(%u more since)\n",
              oscAddressText(slot->address).c_str(), (unsigned)slot->clientPort,
              (unsigned)(now - table[(size_t)i].heardAt), oscAddressText(address).c_str(), (unsigned)more);
    // Its client hears of it from the answer to its next request.
    if (m_Displaced.size() >= m_SlotCount) m_Displaced.pop_front();
    // Noted before releaseSlot wipes the address and port. The list is held to one note a slot and
    // the oldest goes first; a client whose note is gone is simply taken for a newcomer.
    m_Displaced.push_back({slot->address, slot->clientPort});
    releaseSlot(*slot);
    m_Active.erase(m_Active.begin() + i);
    return slot;
}

// Runs one request and leaves its reply in the queue. Sending is left to the caller, so that the
// replies to one bundle can share a datagram.
void OscServer::messageHandler(SendSocketData& slot, const OscMessageData& message) {
    if (message.address.empty()) return;
    // The requests after one that answers later wait for its answer.
    if (slot.awaiting) {
        if (slot.held.size() < HELD_REQUESTS_MAX) {
            slot.held.push_back(message);
        } else {
            // Static, so the limit on log lines is shared by all clients and does not start anew
            // with each.
            static KLIB::LogLimiter heldLog(10000);
            uint32_t more = 0;
            if (heldLog.allow(more))
                K_LOG("[W] OSC Server - a request of %s:%u is dropped: %u wait for an answer already (%u more "
                      "since)\n",
                      oscAddressText(slot.address).c_str(), (unsigned)slot.clientPort, (unsigned)HELD_REQUESTS_MAX,
                      (unsigned)more);
        }
        return;
    }
    OscInfoAccessor accessor;
    accessor.deviceController = m_pDeviceController;
    accessor.parameter = m_pParameter;
    accessor.meter = m_pMeter;
    accessor.session = &slot.session;
    OscMessageData reply;
    int32_t rc = 0;
    // Two results come back: whether a reply is owed now, and in rc whether the answer comes
    // later. In the second case slot.later is what oscLaterReply needs to build it.
    const bool owed = oscHandleRequest(m_Registry, slot.userId, message, accessor, m_Origin, reply, rc, &slot.later);
    if (rc == OSC_R_ANSWER_LATER) {
        slot.awaiting = true;
        // Starts the limit that onTimer enforces, so that a completion that never comes cannot
        // block the client's requests for good.
        slot.awaitingSince = oscNow();
    }
    // Only the port may change: replies never leave the sender's address.
    const uint16_t tx = slot.session.getTxPort();
    // The request just run may have changed the port. The socket is redirected before anything is
    // sent, so this reply and any still queued go to the new one.
    if (tx != slot.txPort) {
        slot.txPort = tx;
        (void)slot.socket.sendTo(slot.address, tx);
    }
    if (owed) slot.queue.push_back(reply);
}

int32_t OscServer::sendToClient(SendSocketData& slot) {
    // A send that completes at once leaves room for the next packet; one
    // still pending sends the rest from onSent.
    while (!slot.queue.empty() && slot.socket.getRemainSendBuff() > 0) {
        uint32_t dropped = 0;
        const size_t length = oscPackQueue(slot.queue, m_pSendBuffer, OSC_DATAGRAM_MAX, dropped);
        if (dropped > 0) {
            m_Dropped += dropped;
            K_LOG("[W] OSC Server - %u message(s) for %s:%u too large for one datagram dropped\n", (unsigned)dropped,
                  oscAddressText(slot.address).c_str(), (unsigned)slot.txPort);
        }
        // Nothing was packed, and going round again with the same queue would not end.
        if (length == 0) break;
        uint32_t taken = 0;
        (void)slot.socket.send(m_pSendBuffer, (uint32_t)length, taken);
    }
    return 0;
}

// Ends a wait, either on a reported completion or on the limit in onTimer. A user id without an
// active slot, or one that waits for nothing, is ignored.
void OscServer::onAnswerLaterCompleted(uint8_t userId, int32_t status) {
    SendSocketData* slot = getSendSocketDataByUserId(userId);
    if (slot == nullptr || !slot->awaiting) return;
    // Cleared before the held requests run, or messageHandler would put them straight back into
    // the list they came from.
    slot->awaiting = false;
    OscMessageData reply;
    if (oscLaterReply(slot->later, status, slot->session, m_Origin, reply)) slot->queue.push_back(reply);
    // Emptied before the loop and not after it, since a held request that answers later fills it
    // anew.
    slot->later = OscLaterAnswer();
    // Stops as soon as a held request has to wait itself: with A, B and C held and B answering
    // later, A and B run and C stays until B is answered. This keeps the client's order.
    while (!slot->awaiting && !slot->held.empty()) {
        // A copy, because the next line destroys the element.
        const OscMessageData next = slot->held.front();
        slot->held.pop_front();
        messageHandler(*slot, next);
    }
    (void)sendToClient(*slot);
}

void OscServer::onSent(uint32_t userId, int8_t) {
    if (SendSocketData* slot = getSendSocketDataByUserId((uint8_t)userId)) (void)sendToClient(*slot);
}

int32_t OscServer::runSocketCallback() {
    (void)m_ReceiveSocket.runCallback(*this);
    // A copy: sending may not change the list, but the release below does.
    const std::vector<SendSocketData*> active = m_Active;
    for (SendSocketData* slot : active) (void)slot->socket.runCallback(*this);
    releaseSlots();
    return 0;
}

// -------------------------------------------------------------------- slots

OscServer::SendSocketData* OscServer::getSendSocketData(const VCOM::VComSocketAddress& address, uint16_t port) {
    for (SendSocketData* slot : m_Active)
        if (slot->clientPort == port && oscSameAddress(slot->address, address)) return slot;
    return nullptr;
}

OscServer::SendSocketData* OscServer::getSendSocketDataByUserId(uint8_t userId) {
    for (SendSocketData* slot : m_Active)
        if (slot->userId == userId) return slot;
    return nullptr;
}

// A client without keep-alive or meters keeps its slot only until its replies have gone, so a
// single query occupies one briefly.
bool OscServer::canReleaseSendSocketData(SendSocketData& slot) {
    // A slot that owes a later answer stays: its user id names it to the
    // answer, and the client's held requests are still to run.
    return slot.queue.empty() && slot.socket.getRemainSendBuff() > 0 && !slot.session.isKeepAliveActive() &&
           !slot.session.isMeterEnable() && !slot.awaiting;
}

// Leaves m_Active alone, so the caller has to take the entry out: slotToFree erases it,
// releaseSlots leaves it off the new list. The user id stays, as it belongs to the slot and not to
// the client.
void OscServer::releaseSlot(SendSocketData& slot) {
    (void)slot.socket.stop();
    (void)slot.address.initialize();
    slot.clientPort = 0;
    (void)slot.session.stop();
    // A slot given up for another client ends what it held for its own.
    slot.session.stopMeters();
    slot.queue.clear();
    slot.awaiting = false;
    slot.later = OscLaterAnswer();
    slot.held.clear();
}

void OscServer::releaseSlots() {
    std::vector<SendSocketData*> kept;
    // Reserved in full because the swap makes this vector m_Active, which would otherwise lose the
    // room initialize gave it.
    kept.reserve(m_SlotCount);
    for (SendSocketData* slot : m_Active) {
        if (canReleaseSendSocketData(*slot))
            releaseSlot(*slot);
        else
            kept.push_back(slot);
    }
    m_Active.swap(kept);
}

// ------------------------------------------------------------ notifications

void OscServer::findSocketsToNotify(uint8_t factor, std::vector<SendSocketData*>& targets) {
    targets.clear();
    // A client is not told of a change that carries its own id. As ids start at 1, a factor of 0
    // leaves nobody out.
    for (SendSocketData* slot : m_Active)
        if (slot->session.isKeepAliveActive() && slot->userId != factor) targets.push_back(slot);
}

// Tells the clients nothing: it passes the change on to the function given to initialize, together
// with the task id read in the constructor. Clients hear of changes through onFoundDirty.
int32_t OscServer::onParameterChanged(uint8_t factor, uint32_t index, uint32_t x, uint32_t y) {
    if (m_pFunction != nullptr) (void)m_pFunction(m_TaskId, factor, index, x, y);
    return 0;
}

// A session on normalized values still gets the raw one when the parameter has a binary or string
// attribute; a single such attribute decides it.
bool OscServer::shouldNotifyRaw(const SendSocketData& slot, OscParameter* parameter, uint32_t index) {
    if (slot.session.getValueType() != OSC_VALUE_NORMALIZED) return true;
    if (parameter == nullptr) return false;
    std::vector<OscAddressAttrib> attribs;
    (void)parameter->getAttrib(attribs, index);
    for (const OscAddressAttrib& a : attribs)
        if (a.type == OscAddressAttrib::TYPE_BINARY || a.type == OscAddressAttrib::TYPE_STRING) return true;
    return false;
}

int32_t OscServer::onFoundDirty(uint8_t factor, uint32_t index, uint32_t x, uint32_t y) {
    if (m_pParameter == nullptr) return OSC_E_INTERNAL;
    std::vector<SendSocketData*> targets;
    findSocketsToNotify(factor, targets);
    if (targets.empty()) return 0;
    std::vector<OscChangeTarget> change;
    change.reserve(targets.size());
    // The parameter's own kinds are read once, for the first normalized target.
    int parameterRaw = -1;
    for (SendSocketData* slot : targets) {
        bool raw = slot->session.getValueType() != OSC_VALUE_NORMALIZED;
        if (!raw) {
            if (parameterRaw < 0) parameterRaw = shouldNotifyRaw(*slot, m_pParameter, index) ? 1 : 0;
            raw = parameterRaw == 1;
        }
        change.push_back({&slot->session, &slot->queue, raw});
    }
    // Queues for all targets in one call, through the pointers gathered above. Sending starts only
    // afterwards, and the slots must stay put until it is done.
    oscQueueChange(factor, m_pParameter, index, x, y, m_Origin, change.data(), change.size());
    for (SendSocketData* slot : targets) (void)sendToClient(*slot);
    return 0;
}

int32_t OscServer::onSnapshotChanged(uint8_t factor, const std::string& category, uint32_t number,
                                     SSChangeReason reason) {
    if (m_pParameter == nullptr) return OSC_E_INTERNAL;
    OscSnapshotAttrib attrib;
    if (m_pParameter->getSnapshotAttrib(attrib, category, number) < 0) return OSC_E_INTERNAL;
    (void)onSnapshotChangedCore(factor, category, number, attrib.numberText, reason);
    return 0;
}

int32_t OscServer::onSnapshotChanged(uint8_t factor, const std::string& category, const std::string& name,
                                     SSChangeReason reason) {
    if (m_pParameter == nullptr) return OSC_E_INTERNAL;
    const uint32_t count = m_pParameter->getSnapshotNum(category);
    // The name is looked up by walking the numbers, and where two snapshots share a name the
    // lowest number wins. An entry that cannot be read is passed over and does not end the search.
    for (uint32_t number = 0; number < count; ++number) {
        OscSnapshotAttrib attrib;
        if (m_pParameter->getSnapshotAttrib(attrib, category, number) < 0 || attrib.numberText != name) continue;
        (void)onSnapshotChangedCore(factor, category, number, name, reason);
        return 0;
    }
    return OSC_E_INTERNAL;
}

int32_t OscServer::onSnapshotChangedCore(uint8_t factor, const std::string& category, uint32_t number,
                                         const std::string& name, SSChangeReason reason) {
    std::vector<SendSocketData*> targets;
    findSocketsToNotify(factor, targets);
    OscServerNotification* byNumber = nullptr;
    OscServerNotification* byName = nullptr;
    const KVariant categoryText = oscText(category);
    const KVariant nameText = oscText(name);
    switch (reason) {
    case SS_RECALL_START:
        (void)m_SsRecall.set(categoryText, number);
        (void)m_SsRecallName.set(categoryText, nameText);
        byNumber = &m_SsRecall;
        byName = &m_SsRecallName;
        break;
    case SS_RECALL_END:
        (void)m_SsCurrent.set(categoryText, number);
        (void)m_SsCurrentName.set(categoryText, nameText);
        byNumber = &m_SsCurrent;
        byName = &m_SsCurrentName;
        break;
    // Storing and editing give the same message, so a client cannot tell one from the other.
    case SS_STORED:
    case SS_EDITED:
        (void)m_SsUpdate.set(categoryText, number);
        (void)m_SsUpdateName.set(categoryText, nameText);
        byNumber = &m_SsUpdate;
        byName = &m_SsUpdateName;
        break;
    // Has to return here, since byNumber and byName are still null and are followed just below.
    default: return 0;  // a project load is nobody's news
    }
    OscMessageData numberForm, nameForm;
    commandToMessage(byNumber->data, numberForm.address, m_Origin);
    numberForm.args = byNumber->args;
    commandToMessage(byName->data, nameForm.address, m_Origin);
    nameForm.args = byName->args;
    // Both forms were built once above, and each session picks one. A session set to neither gets
    // nothing queued.
    for (SendSocketData* slot : targets) {
        const OscSnapshotType type = slot->session.getSnapshotType();
        if (type == OSC_SNAPSHOT_NUMBER)
            slot->queue.push_back(numberForm);
        else if (type == OSC_SNAPSHOT_NAME)
            slot->queue.push_back(nameForm);
        (void)sendToClient(*slot);
    }
    return 0;
}

// Unlike a parameter change this has no factor to leave anyone out by: each client with keep-alive
// active is told. A text that set refuses is dropped without an error.
int32_t OscServer::onDeviceStatusChanged(const char* key, const char* value) {
    if (m_Active.empty()) return 0;
    OscServerNotificationDEVSTATUS status;
    if (status.set(key, value) < 0) return 0;
    OscMessageData message;
    commandToMessage(status.data, message.address, m_Origin);
    message.args = status.args;
    for (SendSocketData* slot : m_Active) {
        if (!slot->session.isKeepAliveActive()) continue;
        slot->queue.push_back(message);
        (void)sendToClient(*slot);
    }
    return 0;
}

// ----------------------------------------------------------- periodic work

int32_t OscServer::checkMeter(SendSocketData* slot) {
    if (slot == nullptr) return OSC_E_INTERNAL;
    (void)slot->session.resetMeterStatusIterator();
    bool queued = false;
    unsigned int meterIndex = 0, interval = 0;
    bool due = false;
    // A negative result marks the end of the walk. A meter that is not due or cannot be read is
    // skipped without holding up the rest.
    while (slot->session.popMeterStatus(meterIndex, interval, due) >= 0) {
        if (!due) continue;
        OscServerNotificationMTR mtr;
        if (mtr.set(m_pMeter, meterIndex) < 0) continue;
        OscMessageData message;
        commandToMessage(mtr.data, message.address, m_Origin);
        message.args = mtr.args;
        slot->queue.push_back(message);
        queued = true;
    }
    // Sent once after the walk, so that meters due together can share datagrams.
    if (queued) (void)sendToClient(*slot);
    return 0;
}

int32_t OscServer::onTimer() {
    const uint32_t now = oscNow();
    // The loop must not take entries out of m_Active while it runs over it, so slots that become
    // free here wait for releaseSlots.
    for (SendSocketData* slot : m_Active) {
        if (slot->awaiting && now - slot->awaitingSince >= ANSWER_LATER_LIMIT_MS) {
            K_LOG("[E] OSC Server - no end reported within %u ms for \"%s\" of %s:%u: answered InternalError\n",
                  (unsigned)ANSWER_LATER_LIMIT_MS, slot->later.command.c_str(), oscAddressText(slot->address).c_str(),
                  (unsigned)slot->clientPort);
            // Takes the same path as a reported completion, so the requests held behind the
            // overdue one run as well.
            onAnswerLaterCompleted(slot->userId, OSC_E_INTERNAL);
        }
        if (slot->session.isKeepAliveActive() && slot->session.isKeepAliveTimeout()) (void)slot->session.stopKeepAlive();
        (void)checkMeter(slot);
    }
    // A client whose keep-alive has just timed out loses its slot in this same tick, unless
    // meters, queued messages, a pending send or a later answer still hold it.
    releaseSlots();
    return 0;
}

}  // namespace KOSC
