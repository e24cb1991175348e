// The console end of an SCP connection to an external device: the core sends
// command lines, applies the device's answers and notifications to the owner's
// models through the command classes, and keeps the connection alive; the
// client object around it works through the owner's negotiate and associate
// sequences one answered item at a time. No thread and no lock: every entry
// point runs in the owner's thread.
#ifndef SCP_SCPCLIENT_H
#define SCP_SCPCLIENT_H

#include <stdint.h>

#include "SCP/ScpClientCommand.h"
#include "SCP/ScpClientCommandTable.h"
#include "SCP/ScpServer.h"
#include "SCP/ScpSessionData.h"
#include "klib/klib_heap.h"
#include "vsock/IVCom.h"

namespace SCP {

// Declared ahead because the observer's callbacks take an IScpClient reference, while
// IScpClient::initialize in turn takes an observer pointer.
class IScpClient;

// Explicit values in a fixed 32-bit type: a new entry put in the middle without reusing a number
// leaves the existing numbers as they are. SCP_SEQ_PARAMETER is the one entry for parameters; the
// separate GET and SET forms of the senders have no entries here.
enum ScpSequenceCommand : uint32_t {
    SCP_SEQ_DEVSTATUS = 0,
    SCP_SEQ_DEVMODE = 1,
    SCP_SEQ_SCPMODE = 2,
    SCP_SEQ_PARAMETER = 3,
    SCP_SEQ_MTRSTART = 4,
    SCP_SEQ_MTRSTOP = 5,
    SCP_SEQ_CURRENT_SNAPSHOT = 6,
    SCP_SEQ_DEVINFO = 7,
    SCP_SEQ_PRMNUM = 8,
    SCP_SEQ_PRMINFO = 9,
    SCP_SEQ_MTRNUM = 10,
    SCP_SEQ_MTRINFO = 11,
    SCP_SEQ_SSNUM_EX = 12,
    SCP_SEQ_SSINFO_EX = 13,
    SCP_SEQ_SSUPDATE_EX = 14,
    SCP_SEQ_EVENT = 15,
    SCP_SEQ_LISTITEMNUM = 16,
    SCP_SEQ_LISTITEM = 17,
};

// One item of a sequence. Device commands take their texts as char
// pointers, the snapshot, event and list commands as strings.
struct ScpSequenceItem {
    // Zero is a real command, so a default item reads as SCP_SEQ_DEVSTATUS and not as empty. A
    // sequence that cannot fill an item has to say so through a negative result from getCommand.
    ScpSequenceCommand command = SCP_SEQ_DEVSTATUS;
    // The item only borrows its texts and strings: copying it copies the pointers, and nothing
    // here frees them. Whoever fills the item must keep the characters alive while it is in use.
    const char* firstText = nullptr;
    const ScpString* firstString = nullptr;
    // Numbers a sequence leaves unset stay 0, which cannot be told from a real index or coordinate
    // 0.
    uint32_t firstNumber = 0;
    uint32_t secondNumber = 0;
    const char* secondText = nullptr;
    const ScpString* secondString = nullptr;
    uint32_t thirdNumber = 0;
};

// Items are fetched by index through const methods, so the client can ask for the same one again
// when a phase restarts. An implementation should therefore answer the same way each time and not
// hand out items like a queue.
class IScpConnectSequence {
public:
    virtual uint32_t getCommandNum() const = 0;
    // 0, or negative when the item cannot be filled.
    virtual int32_t getCommand(ScpSequenceItem& item, uint32_t index) const = 0;
    virtual ~IScpConnectSequence() = default;
};

// The client passes itself to both callbacks, so one observer can serve several clients and can
// call back into the one that reached the phase.
class IScpSynchronizeObserver {
public:
    virtual ~IScpSynchronizeObserver() = default;
    virtual void onNegotiated(IScpClient& client) = 0;
    virtual void onAssociated(IScpClient& client) = 0;
};

// Asked for every complete incoming message before dispatch; true drops it.
class ScpReceiveFilter {
public:
    virtual ~ScpReceiveFilter() = default;
    // The tokens come by non-const reference, so a filter can alter what the dispatch after it
    // sees. A dropped message still counts as handled: the core's run returns 0 for it, not 11.
    virtual bool isFiltered(uint8_t origin, const ScpUnicodeStringTable& keys, ScpDataTable& tokens) = 0;
};

// One object serves as both the socket's callback and the parameter model's callback, so network
// events and local model changes meet in the same client.
class IScpClient : public VCOM::IVComCallback, public IScpParameterCallback {
public:
    ~IScpClient() override = default;
    // The socket, device, parameter and meter objects are references and so required, but the core
    // has only pointer members for them: they must outlive the client. The observer is a plain
    // pointer, with a member in ScpClient but none in the core.
    virtual int32_t initialize(ScpChangeCallback callback, VCOM::IVCom& socket, IScpSynchronizeObserver* observer,
                               ScpDeviceReporter& device, ScpParameter& parameter, ScpMeterReporter& meter) = 0;
    // Takes the items of the negotiate phase; those of the associate phase come separately through
    // associate.
    virtual int32_t start(const IScpConnectSequence* sequence) = 0;
    virtual int32_t stop() = 0;
    virtual int32_t associate(bool direction, const IScpConnectSequence* sequence) = 0;
    virtual bool isNegotiating() = 0;
    virtual bool isNegotiated() = 0;
    virtual bool isAssociating() = 0;
    virtual bool isAssociated() = 0;
    virtual uint32_t getVComUserId() = 0;
    virtual int32_t onTimer() = 0;
    virtual int32_t sendDEVSTATUS(const char* tag) = 0;
    virtual int32_t sendDEVMODE(const char* mode) = 0;
    virtual int32_t sendSCPMODE(const char* tag, const char* value) = 0;
    virtual int32_t sendGET(uint32_t address, uint32_t x, uint32_t y) = 0;
    virtual int32_t sendGETN(uint32_t address, uint32_t x, uint32_t y) = 0;
    virtual int32_t sendGETT(uint32_t address, uint32_t x, uint32_t y) = 0;
    virtual int32_t sendSET(uint32_t address, uint32_t x, uint32_t y, const KVariant& value) = 0;
    virtual int32_t sendSETN(uint32_t address, uint32_t x, uint32_t y, uint32_t ratio) = 0;
    virtual int32_t sendSETT(uint32_t address, uint32_t x, uint32_t y, const ScpString& text) = 0;
    // The step is signed, unlike the numbers the other SET forms take, so it can carry a change in
    // either direction.
    virtual int32_t sendSETR(uint32_t address, uint32_t x, uint32_t y, int32_t step) = 0;
    virtual int32_t sendMTRSTART(uint32_t meter, uint32_t interval) = 0;
    virtual int32_t sendMTRSTOP(uint32_t meter) = 0;
    virtual int32_t sendSSCURRENT_EX(const ScpString& category) = 0;
    virtual int32_t sendSSRECALL_EX(const ScpString& category, uint32_t index) = 0;
    virtual int32_t sendDEVINFO(const char* tag) = 0;
    virtual int32_t sendPRMNUM() = 0;
    virtual int32_t sendPRMINFO(uint32_t index) = 0;
    virtual int32_t sendMTRNUM() = 0;
    virtual int32_t sendMTRINFO(uint32_t index) = 0;
    virtual int32_t sendSSNUM_EX(const ScpString& category) = 0;
    virtual int32_t sendSSINFO_EX(const ScpString& category, uint32_t index) = 0;
    virtual int32_t sendSSUPDATE_EX(const ScpString& category) = 0;
    virtual int32_t sendEVENT(const ScpString& eventId, const ScpString& data) = 0;
    virtual int32_t sendLISTITEMNUM(const ScpString& category) = 0;
    virtual int32_t sendLISTITEM(const ScpString& category, uint32_t index) = 0;
    // Unlike sendSET, sendSETN and sendSETT, the three sendCurrent forms for parameters take an
    // origin in place of a value: the caller picks which parameter goes out, not what it holds.
    virtual int32_t sendCurrentSET(uint32_t address, uint32_t x, uint32_t y, uint8_t origin) = 0;
    virtual int32_t sendCurrentSETN(uint32_t address, uint32_t x, uint32_t y, uint8_t origin) = 0;
    virtual int32_t sendCurrentSETT(uint32_t address, uint32_t x, uint32_t y, uint8_t origin) = 0;
    virtual int32_t sendCurrentSSRECALL() = 0;
};

// The senders the client core and the client over it both declare (their
// other declarations stay in place beside it).
#define SCP_CLIENT_SEND_OVERRIDES()                                                              \
    int32_t sendDEVSTATUS(const char* tag) override;                                             \
    int32_t sendDEVMODE(const char* mode) override;                                              \
    int32_t sendSCPMODE(const char* tag, const char* value) override;                            \
    int32_t sendGET(uint32_t address, uint32_t x, uint32_t y) override;                          \
    int32_t sendGETN(uint32_t address, uint32_t x, uint32_t y) override;                         \
    int32_t sendGETT(uint32_t address, uint32_t x, uint32_t y) override;                         \
    int32_t sendSET(uint32_t address, uint32_t x, uint32_t y, const KVariant& value) override;   \
    int32_t sendSETN(uint32_t address, uint32_t x, uint32_t y, uint32_t ratio) override;         \
    int32_t sendSETT(uint32_t address, uint32_t x, uint32_t y, const ScpString& text) override;  \
    int32_t sendSETR(uint32_t address, uint32_t x, uint32_t y, int32_t step) override;           \
    int32_t sendMTRSTART(uint32_t meter, uint32_t interval) override;                            \
    int32_t sendMTRSTOP(uint32_t meter) override;                                                \
    int32_t sendSSCURRENT_EX(const ScpString& category) override;                                \
    int32_t sendSSRECALL_EX(const ScpString& category, uint32_t index) override;                 \
    int32_t sendDEVINFO(const char* tag) override;                                               \
    int32_t sendPRMNUM() override;                                                               \
    int32_t sendPRMINFO(uint32_t index) override;                                                \
    int32_t sendMTRNUM() override;                                                               \
    int32_t sendMTRINFO(uint32_t index) override;                                                \
    int32_t sendSSNUM_EX(const ScpString& category) override;                                    \
    int32_t sendSSINFO_EX(const ScpString& category, uint32_t index) override;                   \
    int32_t sendSSUPDATE_EX(const ScpString& category) override;                                 \
    int32_t sendEVENT(const ScpString& eventId, const ScpString& data) override;                 \
    int32_t sendLISTITEMNUM(const ScpString& category) override;                                 \
    int32_t sendLISTITEM(const ScpString& category, uint32_t index) override;                    \
    int32_t sendCurrentSET(uint32_t address, uint32_t x, uint32_t y, uint8_t origin) override;   \
    int32_t sendCurrentSETN(uint32_t address, uint32_t x, uint32_t y, uint8_t origin) override;  \
    int32_t sendCurrentSETT(uint32_t address, uint32_t x, uint32_t y, uint8_t origin) override;  \
    int32_t sendCurrentSSRECALL() override;

// Makes a client on the recorded SCP heap (the argument plays no part);
// null when that heap has no manager or refuses.
IScpClient* createScpClient(KLIB::HeapId heapId);
// 0; 0x80000000 for null or a heap without manager.
int32_t destroyScpClient(IScpClient* client);

// The core knows nothing of sequences: it never reports a phase in progress, and it treats
// associated as the same thing as negotiated. Step-by-step phases exist only in ScpClient, which
// holds one of these.
class ScpBaseClient : public IScpClient {
public:
    // These results are positive, while the error codes have the top bit set and turn negative as
    // int32_t: 0x80000005 becomes -2147483643. A caller testing for less than 0 thus does not
    // mistake 11 or 13 for an error.
    enum : int32_t { R_NOT_STARTED = 2, R_NO_MESSAGE = 11, R_NOTHING_TO_DO = 13 };

    ScpBaseClient();
    ~ScpBaseClient() override;
    // A copy would share the socket and model pointers while having its own session data and
    // buffers. ScpClient holds a core by value, so it cannot be copied either.
    ScpBaseClient(const ScpBaseClient&) = delete;
    ScpBaseClient& operator=(const ScpBaseClient&) = delete;

    int32_t initialize(ScpChangeCallback callback, VCOM::IVCom& socket, IScpSynchronizeObserver* observer,
                       ScpDeviceReporter& device, ScpParameter& parameter, ScpMeterReporter& meter) override;
    int32_t start(const IScpConnectSequence* sequence) override;
    int32_t stop() override;
    int32_t associate(bool direction, const IScpConnectSequence* sequence) override;
    bool isNegotiating() override { return false; }
    bool isNegotiated() override;
    bool isAssociating() override { return false; }
    bool isAssociated() override { return isNegotiated(); }
    uint32_t getVComUserId() override;
    int32_t onTimer() override;

    // VCOM::IVComCallback; the status forms return the codes the client's own callers check.
    void onConnected(uint32_t userId, int8_t session) override { (void)connected(userId, session); }
    // A failed attempt takes the same path as a lost connection, so disconnected must cope with a
    // session that never got as far as connected. The error kind is not passed on.
    void onConnectionFailed(uint32_t userId, int8_t session, VCOM::ConnectionError) override {
        (void)disconnected(userId, session);
    }
    void onDisconnected(uint32_t userId, int8_t session) override { (void)disconnected(userId, session); }
    void onAccepted(uint32_t, int8_t, int8_t) override {}
    void onReceived(uint32_t userId, int8_t session) override { (void)received(userId, session); }
    void onSent(uint32_t, int8_t) override {}
    void onCommunicationFailed(uint32_t, int8_t, VCOM::CommError) override {}
    int32_t connected(uint32_t userId, int8_t session);
    int32_t disconnected(uint32_t userId, int8_t session);
    // 0; 13 not started; 0x8000000A not initialised; 0x80000002 no session
    // socket; 0x8000000C a read error (bytes already handled stay handled).
    int32_t received(uint32_t userId, int8_t session);
    // One message from the bytes: 0 handled or dropped, 11 none complete.
    int32_t run(uint8_t origin, const uint8_t* bytes, uint32_t length, uint32_t& consumed);

    // IScpParameterCallback
    int32_t onParameterChanged(uint8_t origin, uint32_t address, uint32_t x, uint32_t y) override;
    int32_t onFoundDirty(uint8_t origin, uint32_t address, uint32_t x, uint32_t y) override;
    // Goes through the virtual onFoundDirty, so both notifications have the same effect and the
    // distinction between them ends here.
    int32_t onFoundDirtyWithTarget(uint8_t origin, uint32_t address, uint32_t x, uint32_t y) override {
        return onFoundDirty(origin, address, x, y);
    }
    int32_t onSnapshotChanged(uint8_t origin, const ScpString& list, uint32_t number, const ScpString& title,
                              SSChangeReason reason) override;

    // A new pure virtual sender in IScpClient must also be added to the macro and defined for both
    // classes; otherwise they stay abstract and the m_core member no longer compiles.
    SCP_CLIENT_SEND_OVERRIDES()

    int32_t setReceiveFilter(ScpReceiveFilter* filter) {
        // There is one slot, so a new filter replaces the previous one, and the pointer is not
        // owned. ScpClient is itself a filter: putting another on its core would leave its own
        // isFiltered uncalled and its sequence without answers.
        m_pFilter = filter;
        return 0;
    }
    // The parameter model's index of the address text; 0x80000005 without one.
    int32_t getIndexFromAddress(uint32_t& index, const ScpString& address);
    // The meter reporter's index of the meter address text; 0x80000005
    // without one.
    int32_t getMeterIndexFromAddress(uint32_t& index, const ScpString& address);
    // Raw bytes to the device: 0; 0x80000005 no send space; 0x80000000.
    int32_t sendToServer(uint8_t origin, const uint8_t* bytes, uint32_t length);

    // Hands out the live session data, not a copy, so changes made through it act on the running
    // connection.
    ScpSessionData& sessionData() { return m_session; }

private:
    // 0 when a line may go out, else 0x80000000 or 0x80000008.
    int32_t checkSend();
    // The encoded output stream, whole: 0; `noSpace` when it does not fit.
    int32_t writeOutput(int32_t noSpace);
    // The command is taken by non-const reference, so a temporary does not bind: a sender needs a
    // named command object to pass.
    template <class C>
    int32_t sendCommand(C& command);
    // The parameter model's address text as UTF-8.
    int32_t parameterAddress(char* text, uint32_t size, uint32_t address);

    bool m_started = false;
    ScpChangeCallback m_callback = nullptr;
    uint16_t m_taskId = 0;
    // This and the model pointers below are null until initialize has supplied the objects, which
    // is why received has a separate code for a client not initialised.
    VCOM::IVCom* m_pSocket = nullptr;
    ScpReceiveFilter* m_pFilter = nullptr;
    ScpDeviceReporter* m_pDevice = nullptr;
    ScpParameter* m_pParameter = nullptr;
    ScpMeterReporter* m_pMeter = nullptr;
    ScpSessionData m_session;
    // Bounds what one read can take in. A read can hold several messages or end inside one; run
    // deals with one message per call and reports through `consumed` how far the caller may move
    // on.
    uint8_t m_receiveBuff[SCP_MAX_READ_BYTES];
    // One stream serves every sender, so a line must be encoded and written out before the next is
    // begun. With a single calling thread this needs no lock, but a sender must not be entered
    // while another is still filling it.
    ScpOutputStream m_output;
    ScpClientNotificationSET m_notifySET;
    ScpClientNotificationSETN m_notifySETN;
};

// Wraps the core with the two phases. Socket events and model callbacks go down to the core, and
// incoming messages come back up through the filter interface, where they can be compared with the
// item at the current step before the next item is sent.
class ScpClient : public IScpClient, public ScpReceiveFilter {
public:
    // The order matters, since the queries below compare with greater-than. In state 3,
    // isNegotiated is true (3 > 1), isAssociating is true and isAssociated is false (3 > 3 fails).
    // A new state has to fit into this order.
    enum : int32_t { STATE_IDLE = 0, STATE_NEGOTIATING = 1, STATE_NEGOTIATED = 2, STATE_ASSOCIATING = 3,
                     STATE_ASSOCIATED = 4 };

    ScpClient() = default;
    ~ScpClient() override = default;

    int32_t initialize(ScpChangeCallback callback, VCOM::IVCom& socket, IScpSynchronizeObserver* observer,
                       ScpDeviceReporter& device, ScpParameter& parameter, ScpMeterReporter& meter) override;
    int32_t start(const IScpConnectSequence* sequence) override;
    int32_t stop() override;
    int32_t associate(bool direction, const IScpConnectSequence* sequence) override;
    bool isNegotiating() override { return m_state == STATE_NEGOTIATING; }
    // Stays true while associating and once associated, so it means negotiation is behind us, not
    // that the client is in state 2.
    bool isNegotiated() override { return m_state > STATE_NEGOTIATING; }
    bool isAssociating() override { return m_state == STATE_ASSOCIATING; }
    bool isAssociated() override { return m_state > STATE_ASSOCIATING; }
    uint32_t getVComUserId() override { return m_core.getVComUserId(); }
    // Passed on in every state, so the core gets its timer calls during the phases and when idle
    // too.
    int32_t onTimer() override { return m_core.onTimer(); }

    // Goes to this class's own connected and not straight to the core's callback, so the phase
    // logic learns of the connection as well.
    void onConnected(uint32_t userId, int8_t session) override { (void)connected(userId, session); }
    void onConnectionFailed(uint32_t userId, int8_t session, VCOM::ConnectionError) override {
        (void)disconnected(userId, session);
    }
    void onDisconnected(uint32_t userId, int8_t session) override { (void)disconnected(userId, session); }
    void onAccepted(uint32_t userId, int8_t session, int8_t child) override {
        m_core.onAccepted(userId, session, child);
    }
    // No phase work is done here: the core splits the bytes into messages and offers each complete
    // one to its filter before dispatch.
    void onReceived(uint32_t userId, int8_t session) override { (void)m_core.received(userId, session); }
    void onSent(uint32_t userId, int8_t session) override { m_core.onSent(userId, session); }
    void onCommunicationFailed(uint32_t userId, int8_t session, VCOM::CommError error) override {
        m_core.onCommunicationFailed(userId, session, error);
    }
    int32_t connected(uint32_t userId, int8_t session);
    int32_t disconnected(uint32_t userId, int8_t session);

    int32_t onParameterChanged(uint8_t origin, uint32_t address, uint32_t x, uint32_t y) override {
        return m_core.onParameterChanged(origin, address, x, y);
    }
    int32_t onFoundDirty(uint8_t origin, uint32_t address, uint32_t x, uint32_t y) override {
        return m_core.onFoundDirty(origin, address, x, y);
    }
    int32_t onFoundDirtyWithTarget(uint8_t origin, uint32_t address, uint32_t x, uint32_t y) override {
        return m_core.onFoundDirtyWithTarget(origin, address, x, y);
    }
    int32_t onSnapshotChanged(uint8_t origin, const ScpString& list, uint32_t number, const ScpString& title,
                              SSChangeReason reason) override {
        return m_core.onSnapshotChanged(origin, list, number, title, reason);
    }

    // Declares a second set of senders apart from the core's. A call through IScpClient lands here
    // first, where the phase is known.
    SCP_CLIENT_SEND_OVERRIDES()

    bool isFiltered(uint8_t origin, const ScpUnicodeStringTable& keys, ScpDataTable& tokens) override;

    // Restarts a phase from its first item: 0, or 13 in the wrong state.
    int32_t startCommunication(bool direction, bool associatePhase);
    // Continues a phase from the given step: 0.
    int32_t processCommunication(uint32_t step, bool direction, bool associatePhase);
    // 13 when idle; else idle (every line dropped) and 0.
    int32_t stopCommunication();
    // Decides whether a message is the answer the given item waits for. A wrong yes would move the
    // sequence on too early; a wrong no would leave it waiting on the same step.
    bool isWantedCommand(bool direction, const ScpSequenceItem& item, const ScpUnicodeStringTable& keys,
                         ScpDataTable& tokens);
    // Address, x and y each come as a token position, a key name and the expected number, so
    // commands with different layouts can share this check.
    bool isAddressMatch(const ScpUnicodeStringTable& keys, ScpDataTable& tokens, uint32_t addressPosition,
                        const char* addressName, uint32_t address, uint32_t xPosition, const char* xName,
                        uint32_t x, uint32_t yPosition, const char* yName, uint32_t y);
    bool isDataMatch(const ScpUnicodeStringTable& keys, ScpDataTable& tokens, uint32_t position, const char* name,
                     uint32_t value);

    int32_t state() const { return m_state; }
    uint32_t step() const { return m_step; }
    // Gives direct access to the core. Its senders do not go through the overrides of this class,
    // so mayPass has no say over lines sent this way.
    ScpBaseClient& core() { return m_core; }

private:
    // Sends the first sendable item from `from` on, or ends the phase.
    void advance(uint32_t from, bool direction, bool associatePhase);
    // Sends one item. An item that cannot be sent does not stop the phase: if advance starts at 2,
    // and item 2 fails but item 3 goes out, the phase waits at 3. If none from there on can be
    // sent, the phase ends.
    int32_t executeSequence(bool direction, const ScpSequenceItem& item);
    // False in states 0 and 1, true in 2, 3 and 4, so it stays true during association.
    bool mayPass() const { return m_state >= STATE_NEGOTIATED; }

    // Kept apart from m_connected because the owner's start and the socket's connection arrive as
    // separate calls.
    bool m_started = false;
    bool m_connected = false;
    int32_t m_state = STATE_IDLE;
    bool m_direction = false;
    // Both sequences are borrowed and read item by item as answers arrive, so they must stay alive
    // after start or associate has returned, and for as long as a phase may be restarted.
    const IScpConnectSequence* m_pNegotiate = nullptr;
    const IScpConnectSequence* m_pAssociate = nullptr;
    // Index into the sequence of the current phase. The two phases share it, so it means something
    // only together with m_state.
    uint32_t m_step = 0;
    // Null until initialize supplies one, and it may be given as null, so it needs a check before
    // each callback.
    IScpSynchronizeObserver* m_pObserver = nullptr;
    // Held by value, so the core lives and dies with this client, and references from core() must
    // not be kept beyond that.
    ScpBaseClient m_core;
};

}  // namespace SCP

#endif
