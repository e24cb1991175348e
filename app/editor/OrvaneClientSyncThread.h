// The thread "Sync": the editor's one link to a console. Opens a network
// interface, connects to the console's TCP port, runs the handshake that
// decides whether the editor may stay (product, protocol version, another
// editor, password), then synchronises the parameter fields and the five data
// folders in the direction the user chose, relays the selected channel, scene
// and recorder events, keeps the link alive, receives the console's meters and
// listens for consoles on the network. Every step runs in this thread: other
// threads send commands ("Connect", "Disconnect", ...) and socket, meter and
// discovery activity only raise thread events. Progress is the system
// information "EditorState" (EDITORSTAT).
#ifndef APP_EDITOR_ORVANECLIENTSYNCTHREAD_H
#define APP_EDITOR_ORVANECLIENTSYNCTHREAD_H

#include <stdint.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "KMDP/KMDPClient.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneAppThread.h"
#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneCore/OrvaneKSDP.h"
#include "OrvaneCore/OrvaneSyncRecord.h"
#include "OrvaneCore/SyncStatusInfo.h"
#include "TMS/AbstractThread.h"
#include "comctrl/Core/FileAccessor.h"
#include "comctrl/Core/ServerUnit.h"
#include "klib/KVariant.h"
#include "vsock/OSSupportNetwork.h"

namespace ORVANE {

// The link states ("EditorState"): 6 is online, 1 to 5 are busy.
enum EDITORSTAT : unsigned int {
    EDITORSTAT_NONE = 0,
    EDITORSTAT_DISCONNECTING = 1,
    EDITORSTAT_CONNECTING = 2,
    EDITORSTAT_TEMPORARY_SYNC = 3,
    EDITORSTAT_PREPARING = 4,
    EDITORSTAT_SYNCHRONIZING = 5,
    EDITORSTAT_SYNCHRONIZED = 6,
};

class OrvaneClientSyncThread : public TMS::AbstractThread,
                               public ComControl::IUnitConnectObserver,
                               public ComControl::IEventExecutor,
                               public VCOM::IVComWakeupFunction,
                               public OSSUPPORT::IIPAddressWatcherObserver,
                               public KMDP::IKMDPClientCallback,
                               public KMDP::IClientMeterDataAccessor,
                               public IOrvaneKSDPCallback {
public:
    // Thread events with a meaning of their own (event 0 is the store's
    // EVENT_MMS_PARAM_CHANGED, OrvaneAppThread.h).
    enum : unsigned int {
        EVENT_SOCKET = 16,
        EVENT_DISCOVERY = 18,
        EVENT_METER = 19,
        EVENT_UNIT_STATE = 20,
    };
    enum : unsigned int { TIMER_SERVICE = 0, TIMER_METER = 1 };
    enum : unsigned int { SERVICE_PERIOD_MS = 50, METER_PERIOD_MS = 8000 };
    enum : unsigned int { KEEP_ALIVE_MS = 1000, SILENCE_LIMIT_MS = 10000, REFUSAL_WAIT_MS = 500 };
    // The longest a user's "Disconnect" waits for the console to confirm the
    // last edits.
    enum : unsigned int { DELIVERY_WAIT_MS = 1000 };
    enum : uint16_t { CONSOLE_PORT = 50368, METER_PORT_MULTICAST = 50240, METER_PORT_UNICAST = 50272 };
    enum : unsigned int { WRITER_ID = 240, LINK_WRITER_MIN = 224, FIELD_NUM = 18, DIRECTORY_NUM = 5 };

    OrvaneClientSyncThread();
    ~OrvaneClientSyncThread() override;

    // ---- from any thread: what the connect popup, the hook commands and
    // the debug console use. Each sends the command to the thread with
    // waiting; the send status.
    // direction: "ClientToServer" (editor to console) or "ServerToClient";
    // password: the stored form (Base64 of the MD5), empty for none.
    kerr_t requestConnect(const char* targetIp, const char* direction, const char* password);
    kerr_t requestDisconnect();
    kerr_t requestSetInterface(const char* interfaceName);
    // The link state and the direction of the link (0 none, 1, 2).
    EDITORSTAT linkState() const { return (EDITORSTAT)m_PublishedState.load(std::memory_order_acquire); }
    uint32_t linkDirection() const { return m_PublishedDirection.load(std::memory_order_acquire); }
    bool isOnline() const { return linkState() == EDITORSTAT_SYNCHRONIZED; }
    // Whether a link unit exists (an interface is open).
    bool hasUnit() const { return m_PublishedUnit.load(std::memory_order_acquire); }
    // The name of the interface the link uses.
    std::string interfaceName() const;
    // The addresses of the consoles the discovery listener has found.
    static std::vector<std::string> discoveredConsoles();

    // What the console's properties (field "Property", read from the console
    // at the start of a link) say to a link with that password.
    enum HandshakeVerdict : unsigned int {
        HANDSHAKE_ACCEPTED = 0,
        HANDSHAKE_OTHER_EDITOR = 1,    // another editor holds the console
        HANDSHAKE_WRONG_PASSWORD = 2,  // also when the link has none
        HANDSHAKE_REFUSED = 3,         // another product or protocol version
    };
    static HandshakeVerdict judgeConsole(const KVariant& linkPassword);
    // The reason a link in that direction (1 editor to console, 2 console to
    // editor) is refused until the user confirms it, from this editor's
    // record and the console's: "NewerOnConsole" or "NewerOnPC" (that side
    // holds edits the direction would overwrite), "NewerOnBoth", or
    // "SyncedElsewhere" (the console has been synchronised with another
    // since); null when nothing newer is overwritten.
    static const char* newerEditsRefusal(const SyncRecordView& pc, const SyncRecordView& console,
                                         uint32_t direction);
    // The console holds every memory of the link's direction.
    bool isSyncComplete() const { return m_PublishedComplete.load(std::memory_order_acquire); }

    // ---- in the thread (the commands and callbacks run these).
    kerr_t startClient(const char* interfaceName);
    kerr_t stopClient(bool flag);
    kerr_t connect(const char* targetIp, ComControl::SyncDirection direction);
    kerr_t disconnect();
    // "a.b.c.d" of the console linked to, "" when there is none.
    std::string consoleAddress() const;
    // "Disconnect": online and synchronised, once the console has confirmed
    // the last edits (at most DELIVERY_WAIT_MS later); else at once.
    kerr_t disconnectWhenDelivered();
    // The synchronisation complete for the scene and library operations,
    // the connect panel and the user.
    void announceCompletion();
    kerr_t changeConnectStatus(EDITORSTAT state);
    kerr_t runSyncOperation();
    kerr_t refreshFileSyncStatus();
    // first: every field read first from the console is synchronised; else
    // every field of the kinds 2 to 4. False without a unit.
    bool isMMSSynchronized(bool first);
    kerr_t registMms();
    kerr_t onChangeMMSStatus(unsigned int state);
    kerr_t onChangeRunMode(unsigned int mode);

    // Tests: the console's TCP port (0 puts the standard one back), so that
    // a test console may listen on a free port.
    void test_SetConsolePort(uint16_t port) { m_ConsolePort.store(port != 0 ? port : (uint16_t)CONSOLE_PORT); }
    // Tests: runs body in the thread's own task and waits for it (at most
    // 20 s); false when it did not run.
    bool test_RunInThread(const std::function<void()>& body);
    // The command names received in run mode 0 so far, oldest first (the
    // first 1024); for tests.
    std::vector<std::string> receivedCommands() const;
    // The link unit (null while no interface is open); for tests.
    ComControl::ServerUnit* unit() const { return m_pUnit; }

    // ComControl::IUnitConnectObserver
    void connected(int unitId) override;
    void connectFailed(int unitId) override;
    void disconnected(int unitId) override;
    void unitStateChanged(int unitId) override;
    // ComControl::IEventExecutor: the console's events.
    kerr_t execute(uint32_t writerId, const char* name, const char* body) override;
    // VCOM::IVComWakeupFunction: socket activity, on the socket task.
    kerr_t wakeup(uint16_t taskId, VCOM::IVCom& socket) override;
    // IOrvaneKSDPCallback: discovery news, under the library's lock.
    void onKSDPHostEvent(const _KSDP_HOST_INFO& host, uint8_t event) override;
    // OSSUPPORT::IIPAddressWatcherObserver
    void onChangeIPAddress(const char* interfaceName, uint32_t flags) override;
    // KMDP::IKMDPClientCallback: a meter packet waits, on the client's task.
    void onReceivedMeterPacket(KMDP::KMDPClient& client) override;
    // KMDP::IClientMeterDataAccessor: one meter block into the meter pool.
    kerr_t decodeMeterPacket(const KMDP::MeterDataBlockHeaderEx& header, const uint8_t* data,
                             uint32_t length) override;

protected:
    kerr_t onTimer(unsigned int timerId, unsigned int count) override;
    kerr_t onInitialize(const TMS::MessageDataMap& arguments) override;
    kerr_t onChangeSystemInfo() override;
    kerr_t onReceiveEvent(unsigned int bit) override;
    kerr_t onReceiveMessage(const TMS::AbstractMessage& message) override;
    kerr_t onFinalize() override;

private:
    struct DirSyncObject {
        OrvaneDirSyncStrategy strategy;
        ComControl::FileAccessor accessor;
    };

    kerr_t handshake();
    kerr_t enterState(EDITORSTAT state);
    kerr_t serviceTick();
    // Tells device control, as the link ends, whether the console had taken
    // every edit of this side (setLinkDelivery) and which scene files it
    // still lacked (setLinkOwedScenes).
    // peerGone: the connection has ended (reported by the unit).
    void settleDelivery(bool peerGone);
    // A local edit the link has not taken up yet.
    bool hasUnsentEdits();
    // Asks device control for the mark of the edits it has taken in so far.
    void askEditMark();
    // Device control has taken in every edit made before the link's first
    // ask (or the delivery wait has run out): this side's record is current.
    bool editsTakenIn();
    // A take just found every edit echoed: the last mark answered before it
    // is delivered.
    void noteDelivered();
    kerr_t meterTick();
    kerr_t finishMMSSync();
    // Editor to console: tells the console once everything has gone out.
    void announceInitialPass();
    kerr_t sendLinkEvent(const std::string& name, const std::string& fields);
    kerr_t sendSelectedCh();
    void onParameterChanged();
    void receiveMeters();
    void startMeterClient();
    void stopMeterClient();
    kerr_t registDirectories();
    kerr_t sendToThread(const char* thread, const TMS::AbstractMessage& message);
    kerr_t sendCommand(const char* thread, const char* command, const char* key = nullptr,
                       const char* value = nullptr);
    void handleLinkCommand(const std::string& command, const TMS::AbstractMessage& message);
    void publish();
    bool readSwitch(const MMSFUNC::MMSAddress& address) const;

    unsigned int m_ProductState;
    unsigned int m_RunMode;
    unsigned int m_MMSState;
    ComControl::ServerUnit* m_pUnit;
    OrvaneFacadeCollection m_FacadeCollection;
    DirSyncObject* m_pDirSyncObjects;
    std::string m_InterfaceName;
    uint32_t m_SyncDirection;
    KMDP::SendProductId m_MeterSourceId;
    // The address the link went to: meters come from there only.
    std::string m_ConsoleAddress;
    uint32_t m_LinkState;
    // Each link started counts up from 1: device control's answer to
    // "PrepareToSync" and the write hold tell links apart by it.
    unsigned int m_LinkNumber = 0;
    SyncStatusInfo m_LastSyncStatus;
    // The password given with "Connect" (stored form); never logged.
    KVariant m_LinkPassword;
    // "Connect" said to overwrite newer edits all the same.
    bool m_OverwriteConfirmed;
    // This link has asked device control for its "PrepareToSync".
    bool m_PrepareRequested;
    // A "Disconnect" waits for the console to confirm the last edits.
    bool m_DisconnectWanted;
    unsigned int m_DisconnectWantedSince;
    // Online and synchronised: an edit sent has not come back yet.
    bool m_Undelivered;
    // Device control's marks of the edits it has taken in ("MarkEdits"),
    // asked after edits went out and on "Disconnect": an answer covers every
    // edit made before its ask, which the next take sends. The numbers of
    // this link's last ask and last answer (0: none yet), the mark answered
    // and the ask a "Disconnect" waits for.
    unsigned int m_MarkAsked = 0;
    unsigned int m_MarkAnswered = 0;
    // The link's ask before it reads this side's record, and when it went.
    unsigned int m_RecordAsk = 0;
    unsigned int m_RecordAskedMs = 0;
    unsigned int m_Mark = 0;
    unsigned int m_DisconnectAsk = 0;
    // Edits went out since the last ask.
    bool m_MarkWanted = false;
    bool m_InitialAnnounced;
    bool m_SyncCompleted;
    // Device control has taken the completion in (the memories set aside
    // let go, the banks read again): only then is it announced.
    bool m_CompletionTaken = false;
    OSSUPPORT::IPAddressWatcher* m_pIPAddressWatcher;
    KMDP::KMDPClient m_MeterClient;
    bool m_MeterClientOn;
    bool m_UnicastMeter;
    MMSFUNC::FieldCollectionForKR m_FieldCollection;
    MMSFUNC::MMSAddress m_SelectedChAddress;
    MMSFUNC::MMSAddress m_SyncSelectedChAddress;
    MMSFUNC::MMSAddress m_UnicastMeterAddress;
    bool m_ListenerStarted;

    // What other threads may read.
    std::atomic<unsigned int> m_PublishedState;
    std::atomic<uint32_t> m_PublishedDirection;
    std::atomic<bool> m_PublishedUnit;
    std::atomic<bool> m_PublishedComplete;
    std::atomic<uint16_t> m_ConsolePort;
    static constexpr size_t kMaxRecordedCommands = 1024;
    mutable std::mutex m_CommandsMutex;
    std::vector<std::string> m_Commands;
    mutable std::mutex m_NameMutex;
    std::string m_PublishedInterface;
};

}  // namespace ORVANE

#endif
