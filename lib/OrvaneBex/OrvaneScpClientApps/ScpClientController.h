// The console's manager of SCP connections to the external devices on its
// Dante network: announces the console and listens for devices by
// discovery, keeps the table of devices heard, connects the sessions the
// console's patch names (one TCP connection per device, one negotiation at
// a time), watches for devices that go away, and keeps head-amp, phantom
// power and the remote-device status in step between the console's store
// and the devices. Lives in the external-device thread, which calls it
// through IOrvaneBexThreadApi; the discovery callback and the socket
// wake-up come from other tasks.
#ifndef ORVANEBEX_SCPCLIENTCONTROLLER_H
#define ORVANEBEX_SCPCLIENTCONTROLLER_H

#include <stdint.h>

#include <mutex>
#include <string>

#include "OrvaneBex/OrvaneScpClientApps/ScpClientManager.h"
#include "OrvaneCore/OrvaneAppThread.h"
#include "OrvaneCore/OrvaneKSDP.h"
#include "TMS/AbstractMessage.h"
#include "vsock/OSSupportNetwork.h"
#include "vsock/VComTcpClientSocket.h"

namespace DeviceControl {
class IFacade;
}

namespace ORVANE {

class IOrvaneFacadeCollection;

class IOrvaneBexThreadApi {
public:
    virtual int32_t onInitialize() = 0;
    virtual int32_t onChangeStatus() = 0;
    virtual int32_t onChangeSystemInfo(unsigned int runMode, unsigned int productState) = 0;
    virtual int32_t onReceiveMessage(const TMS::AbstractMessage& message) = 0;
    virtual int32_t onTimer(unsigned int id, unsigned int count) = 0;
    virtual int32_t onReceiveLocalEvent(unsigned int event) = 0;
    virtual int32_t onFinalize() = 0;
    virtual int32_t onChangeMMSStatus(MMSSTAT status) = 0;
    virtual int32_t onChangeMMSParam() = 0;
    virtual int32_t onRecalled() = 0;
    virtual int32_t onSceneListChanged() = 0;
    virtual int32_t onLibraryListChanged() = 0;
    virtual int32_t onFileListChanged() = 0;
    virtual int32_t onProjectChanged() = 0;
    virtual ~IOrvaneBexThreadApi() = default;
};

// One row of the console-device parameter table.
struct MmsParameterItem {
    const char* path;
    uint32_t facadeField;
    uint32_t group;
    uint32_t kind;
    uint32_t scpIndex;
    uint32_t factor;
};
enum : uint32_t { MMS_PARAMETER_ITEM_NUM = 16 };
extern const MmsParameterItem mmsParameterItem[MMS_PARAMETER_ITEM_NUM];

class ScpClientController : public IOrvaneBexThreadApi,
                            public VCOM::IVComWakeupFunction,
                            public IOrvaneKSDPCallback,
                            public OSSUPPORT::IIPAddressWatcherObserver {
public:
    enum : uint32_t {
        SESSION_NUM = ScpClientManager::SESSION_NUM,
        TABLE_NUM = 64,
        SCP_PORT = 49280,
        CYCLE_TICKS = 11,
        SNAPSHOT_TICKS = 51,
        NEGOTIATE_LIMIT = 91,
        MISS_LIMIT = 16,
        FRESH_MS = 99,
        ROW_NONE = 16,
        LEVELS = 5,
        WRITER_MARK = 160,
        // Local events of the thread.
        EVENT_MMS_CHANGED = 16,
        EVENT_SNAPSHOT_CHECK = 17,
        EVENT_SOCKET = 18,
        EVENT_TAKE_DEVICE_VALUES = 19,
        EVENT_LINK_CHANGED = 20,
        EVENT_GATEWAY_CHANGED = 21,
        EVENT_IP_CHANGED = 22,
        EVENT_DEVICE_SNAPSHOT = 23,
        EVENT_ASSOCIATE = 24,
        EVENT_SEND_MARKED = 25,
        EVENT_TOO_RECENT = 26,
        // Object timers of the thread.
        TIMER_CYCLE = 0,
        TIMER_CHANGES = 1,
        TIMER_DEVICE_VALUES = 2,
        USER_MESSAGE_DEBUG = 0x20000000,
    };

    // The facade collection is the thread's (not owned; may be null).
    explicit ScpClientController(IOrvaneFacadeCollection* facades);
    ~ScpClientController() override;
    ScpClientController(const ScpClientController&) = delete;
    ScpClientController& operator=(const ScpClientController&) = delete;

    // IOrvaneBexThreadApi
    int32_t onInitialize() override;
    int32_t onChangeStatus() override { return 0; }
    int32_t onChangeSystemInfo(unsigned int runMode, unsigned int productState) override;
    int32_t onReceiveMessage(const TMS::AbstractMessage& message) override;
    int32_t onTimer(unsigned int id, unsigned int count) override;
    int32_t onReceiveLocalEvent(unsigned int event) override;
    int32_t onFinalize() override;
    int32_t onChangeMMSStatus(MMSSTAT status) override;
    int32_t onChangeMMSParam() override { return 0; }
    int32_t onRecalled() override;
    int32_t onSceneListChanged() override { return 0; }
    int32_t onLibraryListChanged() override { return 0; }
    int32_t onFileListChanged() override { return 0; }
    int32_t onProjectChanged() override { return 0; }

    // OSSUPPORT::IIPAddressWatcherObserver
    void onChangeIPAddress(const char* name, uint32_t flags) override { (void)changeIPAddress(name, flags); }
    int32_t changeIPAddress(const char* name, uint32_t flags);
    // VCOM::IVComWakeupFunction: on the socket task.
    kerr_t wakeup(uint16_t taskId, VCOM::IVCom& socket) override;
    // IOrvaneKSDPCallback: on the discovery task.
    void onKSDPHostEvent(const _KSDP_HOST_INFO& host, uint8_t event) override { (void)onKSDPCallback(&host, event); }
    int32_t onKSDPCallback(const _KSDP_HOST_INFO* host, uint8_t present);

    int32_t startClient();
    int32_t stopClient();
    int32_t connectToServer(ScpSessionInfo* session);
    int32_t disconnectSession(ScpSessionInfo* session);
    int32_t startScpCommunicationSequence(ScpSessionInfo* session);
    int32_t checkCommunicationTimeout(ScpSessionInfo* session);
    uint32_t findSessionInCommunicationSequence(ScpSessionInfo** out);
    uint32_t findSessionByControlStatus(ScpSessionInfo** out, uint32_t state, uint32_t from, uint32_t to);
    int32_t findMatchingItemKsdpAndEntry(ScpSessionInfo* session, bool copy);
    int32_t execConnectScpServerDevice();
    int32_t execDisconnectDuplicateSession();
    int32_t startCommunicationSequence();
    int32_t checkDisconnectScpServerDevice();
    int32_t setIngnoredScpDevice(uint32_t sessionIndex);
    int32_t setIgnoredScpServiceRecvDecice(const uint8_t* mac);
    int32_t getScpSessionState(uint8_t* out, uint32_t sessionIndex);
    int32_t entryScpAssociateTable(uint32_t index, uint32_t group) { return m_manager.entryAssociateTable(index, group); }
    int32_t removeScpAssociateTable(uint32_t index) { return m_manager.removeAssociateTable(index); }
    int32_t testFunction() { return 0; }
    int32_t outputStatusLog() { return 0; }

    // Console-device synchronisation.
    int32_t getMmsParameter(uint32_t row, uint32_t index, KVariant& value);
    int32_t setMmsParameter(uint32_t row, uint32_t index, KVariant& value, bool notify);
    int32_t onCheckParameterChanged();
    int32_t syncParameterMmsAndDevices();
    int32_t execRecallSequence(ScpSessionInfo* session, uint32_t sessionIndex);
    int32_t updateParameterFromDevices();
    int32_t updateMmsParameter(ScpSessionInfo* session, uint32_t row, const MmsParameterItem& item,
                               const SCP::ScpAddressAttrib& attrib);
    int32_t updateMmsParameterCore(ScpSessionInfo* session, uint32_t row, const MmsParameterItem& item, uint32_t x,
                                   uint32_t y);
    int32_t sendBackParameter(uint32_t port, const MmsParameterItem& item, const KVariant& value);
    int32_t checkMmsDirty();
    int32_t resetHaEnableParameter();
    int32_t clearCurrentStatus();
    int32_t getSubAddressXY(uint32_t& x, uint32_t& y, uint32_t port, uint32_t kind);

    ScpClientManager& manager() { return m_manager; }
    // A copy of the discovery record i under the table's lock (false above 63).
    struct DiscoveredDevice {
        uint32_t state;
        uint32_t family;
        uint32_t deviceAddressV4;
        uint32_t localAddressV4;
        uint8_t mac[6];
        uint8_t ignored;
        ScpExtraInfo identity;
    };
    bool discovered(uint32_t index, DiscoveredDevice& out);
    const std::string& interfaceName() const { return m_interfaceName; }
    uint32_t runMode() const { return m_runMode; }
    uint16_t presenceTicks() const { return m_presenceTicks; }
    uint16_t taskId() const { return m_taskId; }
    // Sockets other than the controller's own for the sessions (tests),
    // before onInitialize.
    void useSockets(VCOM::IVCom* const* sockets);

private:
    struct FastAddress {
        unsigned int fast[LEVELS];
        unsigned int depth;
    };

    DeviceControl::IFacade* facadeOf(uint32_t field) const;
    // The row's channel vector for an index at the second level.
    void channelOf(unsigned int (&channel)[LEVELS], uint32_t index) const;
    bool isOnDanteSubnet(const _KSDP_HOST_INFO& host) const;
    void sendOwnEvent(unsigned int event);
    static void sendEventToBex(unsigned int event);
    void closeSession(ScpSessionInfo& s);
    int32_t cycle();
    int32_t readDeviceId(uint32_t& id);
    int32_t handleConfigNetwork(const TMS::AbstractMessage& message);
    void recordLinkState();
    uint32_t rowOf(uint32_t scpIndex) const;
    int32_t walkChangedRow(uint32_t row, bool& tookPatch, bool& tookAny);

    IOrvaneFacadeCollection* m_pFacades;
    FastAddress* m_pAddressCache;
    unsigned int m_runMode = 4;
    uint16_t m_taskId = 0;
    uint16_t m_presenceTicks = 0;
    uint16_t m_syncTicks = 0;
    uint16_t m_snapshotTicks = 0;
    uint16_t m_meterTicks = 0;
    ScpClientManager m_manager;
    // Made at initialisation unless a test handed in its own.
    VCOM::VComTcpClientSocket* m_sockets[SESSION_NUM] = {};
    VCOM::IVCom* m_pSessionSockets[SESSION_NUM] = {};
    ScpSessionInfo m_table[TABLE_NUM];
    uint8_t m_negotiateCursor = 0;
    ScpExtraInfo m_scratch;
    std::string m_interfaceName;
    OSSUPPORT::IPAddressWatcher* m_pWatcher = nullptr;
    mutable std::mutex m_tableMutex;
    // The console's Dante device id as last read, and whether its address resolved.
    FastAddress m_deviceIdAddress = {};
    bool m_deviceIdBound = false;
    uint32_t m_deviceId = 0;
    bool m_deviceIdKnown = false;
    // Rows of 1007, 1002, 1001, 11, 12, 13 and 1000 (16: not resolved).
    uint32_t m_rowConsoleLabel = ROW_NONE;
    uint32_t m_rowDeviceLabel = ROW_NONE;
    uint32_t m_rowHaEnable = ROW_NONE;
    uint32_t m_row48VMaster = ROW_NONE;
    uint32_t m_rowSystem = ROW_NONE;
    uint32_t m_rowSync = ROW_NONE;
    uint32_t m_rowWithRecall = ROW_NONE;
    bool m_resolved[MMS_PARAMETER_ITEM_NUM] = {};
};

}  // namespace ORVANE

#endif
