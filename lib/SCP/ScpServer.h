// The console end of SCP: one object serves every connection of one listening
// socket. It keeps a session record per connection slot, turns socket events
// into session starts and stops, reads and dispatches requests, holds back an
// answer that does not fit a connection's send space until the socket reports
// sent data, holds a session's lines while its model ends a command it
// answers later, and pushes NOTIFY messages to the sessions. No thread and no lock:
// every entry point runs in the hosting thread.
#ifndef SCP_SCPSERVER_H
#define SCP_SCPSERVER_H

#include <stdint.h>

#include "SCP/ScpFile.h"
#include "SCP/ScpInterfaces.h"
#include "SCP/ScpServerNotifications.h"
#include "SCP/ScpSessionData.h"
#include "klib/klib_heap.h"
#include "vsock/IVCom.h"

namespace SCP {

// Wakes the hosting thread after a session changed a parameter.
typedef uint32_t (*ScpChangeCallback)(uint16_t taskId, uint8_t session, uint32_t index, uint32_t x, uint32_t y);

// Decides whether a new connection may start a session (the host reads the
// peer's address from its socket): a refused connection is closed
// unanswered; and whether a session's peer may run a command that changes
// the device itself (reboot, initialise, update, the clock, file uploads),
// refused with AccessDenied otherwise.
class IScpPeerFilter {
public:
    virtual ~IScpPeerFilter() = default;
    virtual bool acceptSession(VCOM::IVCom& socket, int8_t id) = 0;
    virtual bool acceptMaintenance(VCOM::IVCom& socket, int8_t id, const char* command) = 0;
    // Whether a newcomer from the address would be accepted: asked before a
    // session is given up for it when every session is taken (none is for
    // a filter that cannot tell).
    virtual bool acceptPeer(const VCOM::VComSocketAddress&) { return false; }
};

// The commands a peer filter's acceptMaintenance decides on.
bool isScpMaintenanceCommand(const char* word);

class IScpServer : public VCOM::IVComCallback,
                   public IScpParameterCallback,
                   public IScpDeviceCallback,
                   public IScpFileCallback {
public:
    ~IScpServer() override = default;
    virtual int32_t initialize(ScpChangeCallback callback, VCOM::IVCom* socket, ScpDeviceController* device,
                               ScpParameter* parameter, ScpMeter* meter) = 0;
    virtual int32_t initialize(ScpChangeCallback callback, VCOM::IVCom* socket, ScpDeviceController* device,
                               ScpParameter* parameter, ScpMeter* meter, IScpFileFactory* fileFactory) = 0;
    // Session ids count from 1 to the capacity; 0x80000000 otherwise.
    virtual int32_t setZeroOriginMode(int8_t id) = 0;
    virtual int32_t setOneOriginMode(int8_t id) = 0;
    virtual int32_t setSsNotifyType_Index(int8_t id) = 0;
    virtual int32_t setSsNotifyType_Text(int8_t id) = 0;
    virtual int32_t onTimer() = 0;
    virtual void setPeerFilter(IScpPeerFilter* filter) = 0;
    // The end of the work a command's model answered SCP_R_ANSWER_LATER for
    // (session 0-based): the command is answered with status (an error, or
    // its success reply), then the session's held lines run. Nothing when
    // the session owes no such answer (it closed meanwhile).
    virtual void onAnswerLaterCompleted(uint8_t session, int32_t status) = 0;
};

// Records heapId as the SCP heap and makes a server on it; null when the heap
// has no manager or refuses.
IScpServer* createScpServer(KLIB::HeapId heapId);
// 0; 0x80000000 for null or a heap without manager.
int32_t destroyScpServer(IScpServer* server);

class ScpServer : public IScpServer {
public:
    enum : int32_t {
        R_NO_SESSION = 4,
        R_NO_SPACE = 5,
        R_SEND_FAILED = 6,
        E_HELD_BACK = (int32_t)0x80000007,
        E_SEND = (int32_t)0x80000008,
        E_NOTIFY = (int32_t)0x80000009,
    };
    // A model's later answer not reported within this is given up: the
    // command is answered "Busy" and the session goes on.
    static constexpr uint32_t ANSWER_LATER_LIMIT_MS = 60000;
    // A session without a keep-alive may stay silent for ever; its silence is
    // counted up to this (the counter's signed half) at each timer pass, so
    // that one silent longer than the counter's wrap does not read as fresh
    // when a newcomer needs its session.
    static constexpr uint32_t SILENCE_KEPT_MS = 0x80000000u;

    // File completions that may come in while an answer is owed.
    enum : uint32_t { OWED_ANSWERS = 4 };
    // Per slot: input not yet fed and the encoded answers still owed, in the
    // order they are to leave.
    struct PendingInfo {
        uint8_t buffer[SCP_MAX_READ_BYTES];
        uint32_t length;
        uint8_t pending;
        uint8_t answer[OWED_ANSWERS * SCP_MAX_OUTPUT_BYTES];
        uint32_t answerLength;
        uint32_t heardAt;  // millisecond count of the last bytes received or command answered
        // The peer's IPv4 address, when its socket tells it: what counts
        // for its address when every session is taken.
        bool peerKnown;
        uint32_t peer;
        // A command whose model answers later: its success reply, made when
        // it ran, and its word for an error answer.
        uint8_t awaiting;
        uint32_t awaitingSince;
        const char* awaitingWord;
        uint8_t awaitingReply[SCP_MAX_OUTPUT_BYTES];
        uint32_t awaitingReplyLength;
    };

    ScpServer();
    ~ScpServer() override;

    int32_t initialize(ScpChangeCallback callback, VCOM::IVCom* socket, ScpDeviceController* device,
                       ScpParameter* parameter, ScpMeter* meter) override;
    int32_t initialize(ScpChangeCallback callback, VCOM::IVCom* socket, ScpDeviceController* device,
                       ScpParameter* parameter, ScpMeter* meter, IScpFileFactory* fileFactory) override;
    int32_t setZeroOriginMode(int8_t id) override;
    int32_t setOneOriginMode(int8_t id) override;
    int32_t setSsNotifyType_Index(int8_t id) override;
    int32_t setSsNotifyType_Text(int8_t id) override;
    int32_t onTimer() override;
    void setPeerFilter(IScpPeerFilter* filter) override { m_pPeerFilter = filter; }
    void onAnswerLaterCompleted(uint8_t session, int32_t status) override;

    // VCOM::IVComCallback
    void onConnected(uint32_t, int8_t) override {}
    void onConnectionFailed(uint32_t userId, int8_t id, VCOM::ConnectionError error) override;
    void onDisconnected(uint32_t userId, int8_t id) override;
    void onAccepted(uint32_t userId, int8_t serverId, int8_t id) override;
    void onReceived(uint32_t userId, int8_t id) override;
    void onSent(uint32_t userId, int8_t id) override;
    void onCommunicationFailed(uint32_t, int8_t, VCOM::CommError) override {}
    // A store's answer that waits for its end keeps a half-closed peer.
    bool isAnswerOwed(uint32_t, int8_t id) override { return validId(id) && m_pPendingInfo[id - 1].awaiting != 0; }
    // Every session taken: the one a newcomer from peer is given (see
    // VCOM::peerSlotToFree), when the peer filter would accept it; 0 refuses it.
    int8_t sessionToFree(uint32_t userId, const VCOM::VComSocketAddress& peer) override;

    // IScpParameterCallback
    int32_t onParameterChanged(uint8_t session, uint32_t index, uint32_t x, uint32_t y) override;
    // 5 when a session lacked send space (its change is still owed), else
    // the other sessions' results ORed.
    int32_t onFoundDirty(uint8_t originSession, uint32_t index, uint32_t x, uint32_t y) override;
    int32_t onFoundDirtyWithTarget(uint8_t session, uint32_t index, uint32_t x, uint32_t y) override;
    int32_t onSnapshotChanged(uint8_t originSession, const ScpString& list, uint32_t number, const ScpString& title,
                              SSChangeReason reason) override;
    // IScpDeviceCallback
    int32_t onDeviceStatusChanged(const wchar_t* name, const wchar_t* status) override;
    // IScpFileCallback
    void onOpenRCompleted(int32_t status, uint8_t session, const ScpString& path, uint32_t size,
                          uint16_t checksum) override;
    void onOpenWCompleted(int32_t status, uint8_t session, const ScpString& path) override;
    void onCloseCompleted(int32_t status, uint8_t session, const ScpString& path) override;
    void onAbortCompleted(int32_t status, uint8_t session, const ScpString& path) override;
    void onReadCompleted(int32_t status, uint8_t session, const ScpString& path, uint32_t offset, uint32_t requested,
                         uint32_t length, const uint8_t* data) override;
    void onWriteCompleted(int32_t status, uint8_t session, const ScpString& path, uint32_t offset,
                          uint32_t length) override;

    // Feeds bytes to the session's decoder and answers each complete message:
    // 0; 0x80000007 when an answer is held back with the rest of the bytes.
    int32_t execute(const uint8_t* bytes, uint32_t length, int8_t id);
    // Sends what a held-back session owes, then feeds its held bytes: 0 when
    // nothing is owed any more, 0x80000007 while still blocked.
    int32_t retryToSend(int8_t id);
    // Meter notifications due for one session (0-based).
    int32_t checkMeter(uint32_t index);

    ScpSessionData* getChildSessionData(int8_t id);
    const PendingInfo* getPendingInfo(int8_t id) const;
    uint32_t capacity() const { return m_capacity; }

private:
    int32_t commonInitialize(ScpChangeCallback callback, VCOM::IVCom* socket, ScpDeviceController* device,
                             ScpParameter* parameter, ScpMeter* meter);
    bool validId(int8_t id) const { return m_pSessions != nullptr && id >= 1 && (uint32_t)id <= m_capacity; }
    // Answers the message the session's decoder holds (see execute).
    int32_t run(uint32_t index, int32_t decodeResult);
    // Sends the output stream as the session's answer, or keeps it owed.
    int32_t sendAnswer(uint32_t index);
    // Sends the output stream whole when it fits: 0, 4, 5 or 6.
    int32_t sendNotification(uint32_t index);
    // What one change's notifications were filled with, kept across the
    // sessions it goes to: the model is read once per form, not per session.
    struct ParameterNotice {
        uint32_t address;
        uint32_t x;
        uint32_t y;
        int8_t normalizedKnown = 0;  // 0 not asked, 1 integer, -1 binary or string
        bool setFilled = false;
        int32_t setResult = 0;
        uint32_t setnResolution = 0;  // 0: not filled
        int32_t setnResult = 0;
        // The message the output stream holds, by what shaped it.
        bool encoded = false;
        bool encodedNormalized = false;
        uint32_t encodedResolution = 0;
        uint32_t encodedFormat = 0;
        uint32_t encodedEncoding = 0;
        uint32_t encodedOrigin = 0;
        int32_t encodedResult = 0;
    };
    // Encodes the notice for the session into the output stream (or keeps the
    // bytes already there); negative when it cannot be built.
    int32_t encodeParameterNotification(uint32_t index, ParameterNotice& notice);
    int32_t sendParameterNotification(uint32_t index, ParameterNotice& notice);
    void answerFile(int32_t status, uint8_t session, ScpServerCommand& command, const char* word);
    // Sends the output stream as an answer that comes after the ones owed.
    void queueAnswer(uint32_t index);
    // Keeps the command's success reply until its model reports the end.
    void awaitAnswer(uint32_t index, ScpServerCommand& command, const char* word);
    void disconnectSession(int8_t id, bool clearPending);
    // Closes the session when its own keep-alive has run out.
    void checkKeepAlive(uint32_t index);
    // The peer's IPv4 address of a connection; false when its socket cannot tell.
    bool sessionPeer(int8_t id, uint32_t& address);

    ScpChangeCallback m_callback = nullptr;
    uint16_t m_taskId = 0;
    VCOM::IVCom* m_pSocket = nullptr;
    ScpDeviceController* m_pDevice = nullptr;
    ScpParameter* m_pParameter = nullptr;
    ScpMeter* m_pMeter = nullptr;
    ScpFileController* m_pFileController = nullptr;
    IScpPeerFilter* m_pPeerFilter = nullptr;
    ScpSessionData* m_pSessions = nullptr;
    uint32_t m_capacity = 0;
    uint8_t* m_pReceiveBuff = nullptr;
    ScpOutputStream m_output;
    ScpServerNotificationMTR m_notifyMTR;
    ScpServerNotificationSET m_notifySET;
    ScpServerNotificationSETN m_notifySETN;
    ScpServerNotificationDEVSTATUS m_notifyDEVSTATUS;
    ScpServerNotificationSSRECALL_EX m_notifySSRECALL_EX;
    ScpServerNotificationSSCURRENT_EX m_notifySSCURRENT_EX;
    ScpServerNotificationSSUPDATE_EX m_notifySSUPDATE_EX;
    ScpServerNotificationSSRECALLT_EX m_notifySSRECALLT_EX;
    ScpServerNotificationSSCURRENTT_EX m_notifySSCURRENTT_EX;
    ScpServerNotificationSSUPDATET_EX m_notifySSUPDATET_EX;
    ScpServerNotificationSSNUM_EX m_notifySSNUM_EX;
    PendingInfo* m_pPendingInfo = nullptr;
};

}  // namespace SCP

#endif
