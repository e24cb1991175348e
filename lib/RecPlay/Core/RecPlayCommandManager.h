// The protocol engine of the recorder board link: one command object per id,
// one request on the line at a time, a first-in first-out queue of background
// requests (one per id) sent by the timer when the line is free, and the
// handling of everything the board sends: acknowledgements, refusals, replies
// and notifications, decoded into the data model and reported to observers.
// It also follows the board as a device: its start-up, the firmware version
// check and image transfer, and its part in the console's self-diagnosis.
//
// Not locked and not reentrant: the host's lock serialises every call.
#ifndef RECPLAY_CORE_RECPLAYCOMMANDMANAGER_H
#define RECPLAY_CORE_RECPLAYCOMMANDMANAGER_H

#include <stdint.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "OrvaneCore/OrvaneFirmwareHolder.h"
#include "RecPlay/Core/IRecPlayCommand.h"
#include "RecPlay/Core/IRecPlayHost.h"
#include "RecPlay/Core/RecPlayTypes.h"
#include "RecPlay/Core/rpp_packet.h"

namespace COMM {
class ICommPort;
}

namespace RecPlay {

class RecPlayData;
typedef std::vector<IRecPlayCallback*> RecPlayCallbackList;

// One command object per id of the board link.
class RecPlayCommandHolder {
public:
    RecPlayCommandHolder();
    virtual ~RecPlayCommandHolder();
    RecPlayCommandHolder(const RecPlayCommandHolder&) = delete;
    RecPlayCommandHolder& operator=(const RecPlayCommandHolder&) = delete;

    // 0x80000000 for an id without command class; an id already held stays.
    uint32_t registCommand(unsigned char id);
    // A new object of the id's class, null for other ids or without memory.
    static IRecPlayCommand* create(unsigned char id);
    IRecPlayCommand* get(unsigned char id) const;
    uint32_t unregistCommandAll();

private:
    std::map<uint8_t, std::unique_ptr<IRecPlayCommand>> m_Commands;
};

// Where the firmware update and the device warnings are told. The update
// members are the points a user interface would follow; here they do nothing.
class RecPlayMessage {
public:
    virtual ~RecPlayMessage() {}
    virtual uint32_t onUpdateChecked(bool offered, unsigned size) const;
    virtual uint32_t onUpdateStart() const;
    virtual uint32_t onUpdateProgress(unsigned sent, unsigned size) const;
    virtual uint32_t onUpdateFinished(bool success) const;
    // Raises "WMID_RECORDER_UNSUPORTED_DEVICE".
    virtual uint32_t onConnectUnsupported() const;
};

struct BackgroundRequest {
    uint8_t command;
    std::vector<DataElem> elements;
    unsigned char* ownedBuffer;  // the elements' bytes when copied, else null
};

class RecPlayCommandManager {
public:
    enum MngState : uint32_t {
        MNG_WAIT_SUB = 0,
        MNG_MAIN = 1,
        MNG_FIRM_UPDATE = 2,
        MNG_DIAG = 3,
        MNG_UPDATE_READY = 4,
    };
    enum LinkState : uint32_t {
        LINK_IDLE = 0,
        LINK_SENT = 1,
        LINK_ACKED = 2,  // a reply is awaited (start-up, update and diagnosis)
    };
    enum : uint32_t {
        SENT_TIMEOUT_MS = 10000,
        SETTLE_MS = 2000,
        FIRM_BLOCK_SIZE = 512,
        RUN_MODE_FIRM_UPDATE = 3,
        DSP_SETTLING = 0x8000,
    };

    // `message` receives the update and device notices (null: the built-in
    // one); it must outlive the manager.
    explicit RecPlayCommandManager(const RecPlayMessage* message = nullptr);
    virtual ~RecPlayCommandManager();
    RecPlayCommandManager(const RecPlayCommandManager&) = delete;
    RecPlayCommandManager& operator=(const RecPlayCommandManager&) = delete;

    // Attaches the port and loads the board's image file "KRREC_*.bin" from
    // the product's firmware folder; 0 whether or not one is found.
    uint32_t initialize(COMM::ICommPort& port);
    // Detaches the port and returns to the state of construction.
    uint32_t release();

    bool canRequest() const;
    bool canRequestByCmd(unsigned char id) const;
    uint32_t request(unsigned char id, const std::vector<DataElem>& elements);
    uint32_t requestReal(unsigned char id, const std::vector<DataElem>& elements);
    // Takes ownership of ownedBuffer, also when refused.
    uint32_t requestBackground(unsigned char id, const std::vector<DataElem>& elements, unsigned char* ownedBuffer);
    bool requestRestructure(unsigned char id, const std::vector<DataElem>& elements);
    bool tryDelayRequest(unsigned char id, const std::vector<DataElem>& elements);

    uint32_t onReceive(RecPlayData& data, const RecPlayCallbackList& callbacks, const unsigned char* frame,
                       unsigned length);
    RECPLAY_HOST_STATE convertState(MngState state) const;
    uint32_t runCallback(const RecPlayCallbackList& callbacks, RECPLAY_CALLBACK_TYPE type) const;
    uint32_t updateCache(RecPlayData& data, RECPLAY_CALLBACK_TYPE& type, const T_RPP_HEADER& header,
                         unsigned char result, const unsigned char* payload, unsigned length);

    // Every 30 ms. A request left unanswered is reported to `callbacks` as
    // RECPLAY_CALLBACK_COMMAND_FAILED when its link is freed.
    uint32_t onTimer(const RecPlayCallbackList* callbacks = nullptr);
    uint32_t onDspStateChange(unsigned state);
    uint32_t onLockFsChange(unsigned value);
    uint32_t onRecFormatStateChange(unsigned state);
    uint32_t checkRecFormatToLockFs(RecPlayData* data);
    void debugPrintCommandInfo(const T_RPP_HEADER& header, const unsigned char* payload, unsigned length) const;

    // ---- board start-up, firmware update and diagnosis
    uint32_t onRunModeChange(unsigned runMode);
    uint32_t requestDiag(int id, unsigned sequence, RecPlayData& data, const RecPlayCallbackList& callbacks);
    uint32_t replyDiag(int id, unsigned sequence, int32_t result);
    uint32_t initFirmInfo(const unsigned char* bytes, unsigned size);
    uint32_t clearFirmInfo();
    bool IsStartFirmUpdate() const;
    bool IsFinishFirmUpdate() const;
    uint32_t sendFirmBlock();

    // ---- what tests and the host read
    MngState state() const { return m_State; }
    LinkState linkState() const { return m_LinkState; }
    size_t backgroundCount() const { return m_Background.size(); }
    bool isBackground(unsigned char id) const;
    const ORVANE::OrvaneFirmwareHolder& firmware() const { return m_FirmHolder; }
    ORVANE::OrvaneFirmwareHolder& firmware() { return m_FirmHolder; }

private:
    // The kinds of change one packet reports; the receive path allocates nothing.
    struct TypeList {
        RECPLAY_CALLBACK_TYPE items[4];
        unsigned count = 0;
        void push_back(RECPLAY_CALLBACK_TYPE t) {
            if (count < 4) items[count++] = t;
        }
        const RECPLAY_CALLBACK_TYPE* begin() const { return items; }
        const RECPLAY_CALLBACK_TYPE* end() const { return items + count; }
    };

    uint32_t onReceiveWaitSub(RecPlayData& data, TypeList& types, const T_RPP_HEADER& header,
                              const unsigned char* payload, unsigned length);
    uint32_t onReceiveMain(RecPlayData& data, TypeList& types, const T_RPP_HEADER& header,
                           const unsigned char* payload, unsigned length);
    uint32_t onReceiveFirmUpdate(RecPlayData& data, TypeList& types, const T_RPP_HEADER& header,
                                 const unsigned char* payload, unsigned length);
    uint32_t onReceiveDiag(RecPlayData& data, TypeList& types, const T_RPP_HEADER& header,
                           const unsigned char* payload, unsigned length);
    void onMainAgain();
    // Queues id with one element: a copy of `name`.
    void queueWithName(unsigned char id, const std::string& name);
    void queueStorageRefresh(RecPlayData& data, bool withFileList);
    void storeBoardVersion(RecPlayData& data);
    void answerDiag(int id, unsigned sequence, bool ok);
    void answerRecordedDiag(bool ok);
    void clearBackground();
    static uint32_t now();
    // now() moved off 0, which the stamps below keep for "none".
    static uint32_t stamp();

    COMM::ICommPort* m_pPort = nullptr;
    MngState m_State = MNG_MAIN;
    LinkState m_LinkState = LINK_IDLE;
    RecPlayCommandHolder m_Holder;
    std::vector<BackgroundRequest> m_Background;
    uint32_t m_SentTime = 0;
    uint32_t m_InitTime = 0;
    uint32_t m_DspChangeTime = 0;
    uint32_t m_DspState = 0;
    uint32_t m_RecFormatChangeTime = 0;
    uint32_t m_RecFormatState = 0;
    uint32_t m_LockFs = 0;
    bool m_IsUpdateChecked = true;
    ORVANE::OrvaneFirmwareHolder m_FirmHolder;
    const unsigned char* m_pFirmData = nullptr;
    uint32_t m_FirmSize = 0;
    uint32_t m_FirmSent = 0;
    uint16_t m_FirmBlockNo = 0;
    uint16_t m_FirmBlockNum = 0;
    uint8_t m_BootMode = 0;
    bool m_IsUpdateDone = false;
    // A transfer the board refused was reported already; the return to
    // normal operation does not report it again.
    bool m_IsUpdateFailReported = false;
    int32_t m_UpdateCount = 0;
    RecPlayMessage m_BuiltInMessage;
    const RecPlayMessage* m_Message;
    int32_t m_DiagId = 0;
    uint32_t m_DiagSeqNo = 0;

    // Work areas: header and payload of a request, its frame, an unframed packet.
    unsigned char m_SendArea[RPP_FRAME_MAX];
    unsigned char m_FrameArea[RPP_FRAME_MAX];
    unsigned char m_RecvArea[RPP_RECV_BUFFER_SIZE];
};

}  // namespace RecPlay

#endif
