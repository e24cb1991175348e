// The console's SCP client sessions to external devices: one per Dante input
// port whose patch names a device, each with its socket, SCP client and the
// family objects that interpret the device; and what is exchanged over
// them: console values into the device caches and out as SET, device values
// read back, keep-alive, negotiation progress, meters, snapshots and the
// associate walk that re-reads a device after a new current snapshot. Runs
// on the external-device thread; only the wake-up counts are raised
// elsewhere.
#ifndef ORVANEBEX_SCPCLIENTMANAGER_H
#define ORVANEBEX_SCPCLIENTMANAGER_H

#include <stdint.h>

#include "OrvaneBex/OrvaneScpClientApps/ScpSessionInfo.h"
#include "klib/KVariant.h"
#include "vsock/IVCom.h"

namespace ORVANE {

struct ScpProductInfo {
    uint32_t group;
    uint32_t product;
    const char* maker;
    const char* model;
};
enum : uint32_t { SCP_PRODUCT_INFO_NUM = 11, SCP_PRODUCT_NONE = 33 };
extern const ScpProductInfo scp_product_info[SCP_PRODUCT_INFO_NUM];

enum EDisconnectPattern : uint32_t {
    DISCONNECT_NOT_DISCOVERED = 0,
    DISCONNECT_RECONNECT = 1,
    DISCONNECT_IGNORED = 4,
};

enum : int32_t {
    MGR_TAKEN = 0x20,
    MGR_E_FAILED = (int32_t)0x80000000,
    MGR_E_NOT_SENT = (int32_t)0x80000001,
    MGR_E_INCOMPLETE = (int32_t)0x80000002,
    MGR_E_UNSUPPORTED = (int32_t)0x80000004,
    MGR_E_RANGE = (int32_t)0x80000008,
    MGR_E_REFUSED = (int32_t)0x80000010,
};

class ScpClientManager : public VCOM::IVComCallback {
public:
    enum : uint32_t {
        SESSION_NUM = 16,
        NO_CHANNEL = 0xFFFF,
        METER_PERIOD_MS = 9000,
        EVENT_ASSOCIATE = 24,
        // Port patch ids (the console rows' scpIndex).
        ID_DEVICE_LABEL = 1002,
        ID_UNIT_ID = 1003,
        ID_MODEL_NAME = 1004,
        ID_CHANNEL_ID = 1005,
        ID_STATUS = 1006,
        GROUP_PORT_PATCH = 8,
    };

    struct PortPatch {
        uint32_t unitId = 0;
        uint32_t channelId = NO_CHANNEL;
        KVariant modelName{"", 1};
        KVariant deviceLabel{"", 1};
        uint32_t status = 0;
    };
    struct AssociateEntry {
        uint32_t cursor = 0;
        uint32_t total = 0;
    };

    // How sessions get their SCP clients; tests hand in their own.
    typedef SCP::IScpClient* (*CreateClientFn)();
    typedef int32_t (*DestroyClientFn)(SCP::IScpClient*);

    ScpClientManager();
    ~ScpClientManager() override;
    ScpClientManager(const ScpClientManager&) = delete;
    ScpClientManager& operator=(const ScpClientManager&) = delete;

    void setClientFactory(CreateClientFn create, DestroyClientFn destroy);
    // Session i's socket (not owned).
    void setSocket(uint32_t session, VCOM::IVCom* socket);

    // VCOM::IVComCallback: the user id is the session index.
    void onConnected(uint32_t userId, int8_t sub) override { (void)connected(userId, sub); }
    void onConnectionFailed(uint32_t userId, int8_t sub, VCOM::ConnectionError error) override {
        (void)connectionFailed(userId, sub, error);
    }
    void onDisconnected(uint32_t userId, int8_t sub) override { (void)disconnected(userId, sub); }
    void onAccepted(uint32_t userId, int8_t sub, int8_t child) override { (void)accepted(userId, sub, child); }
    void onReceived(uint32_t userId, int8_t sub) override { (void)received(userId, sub); }
    void onSent(uint32_t userId, int8_t sub) override { (void)sent(userId, sub); }
    void onCommunicationFailed(uint32_t userId, int8_t sub, VCOM::CommError error) override {
        (void)communicationFailed(userId, sub, error);
    }
    int32_t connected(uint32_t userId, int8_t sub);
    int32_t connectionFailed(uint32_t userId, int8_t sub, VCOM::ConnectionError error);
    int32_t disconnected(uint32_t userId, int8_t sub);
    int32_t accepted(uint32_t userId, int8_t sub, int8_t child);
    int32_t received(uint32_t userId, int8_t sub);
    int32_t sent(uint32_t userId, int8_t sub);
    int32_t communicationFailed(uint32_t userId, int8_t sub, VCOM::CommError error);

    // Model detection: the last matching row of the model table.
    static uint32_t getScpClientModelGroup(const ScpExtraInfo* info);
    static uint32_t getScpClientModelProduct(const ScpExtraInfo* info);

    int32_t createModelReporterInstance(uint32_t group, ScpSessionInfo* session, const ScpExtraInfo* info);
    int32_t destroyModelReporterInstance(uint32_t group, ScpSessionInfo* session, const ScpExtraInfo* info);

    int32_t addControlDeviceList(uint32_t port);
    int32_t removeControlDeviceList(uint32_t port);
    int32_t execDisconnectSequence(ScpSessionInfo* session, EDisconnectPattern pattern);
    int32_t checkDisconnectSequence(const ScpExtraInfo* info);

    ScpSessionInfo* getConnectedSessionInfo(uint32_t port);
    ScpSessionInfo* getFirstSessionInfo(const ScpExtraInfo* info);
    int32_t getEntryChannelValue(uint32_t port, uint32_t& x, uint32_t& y);
    bool isConfirmMatchingDevice(const ScpExtraInfo* info, uint32_t port);

    // Console to device.
    int32_t onUpdateMmsParameter(uint32_t group, uint32_t index, uint32_t kind, uint32_t port, const KVariant& value);
    int32_t onUpdateMmsDeviceParameter(uint32_t group, uint32_t id, uint32_t port, const KVariant& value);
    int32_t onUpdateMmsPortParameter(uint32_t group, uint32_t index, uint32_t kind, uint32_t port,
                                     const KVariant& value);
    // The device's value of an element, whether it changed since last read,
    // and its age in ms (0xFFFFFFFF for one never received).
    int32_t getLocalCacheValue(uint32_t index, uint32_t x, uint32_t y, ScpSessionInfo* session, KVariant& value,
                               bool& changed, uint32_t& age);

    // Device traffic.
    int32_t checkMemoryChange(ScpSessionInfo* session, bool& more);
    int32_t checkMemoryChangeAll();
    int32_t runDirtyCheck(SCP::ScpParameter& parameter, uint32_t& index);
    int32_t sendCommand_SET(ScpSessionInfo* session, uint32_t index, uint32_t x, uint32_t y, const KVariant& value);
    int32_t sendCommand_GET(ScpSessionInfo* session, uint32_t index, uint32_t x, uint32_t y);
    int32_t sendCommand_EVENT(ScpSessionInfo* session, uint32_t eventNumber, uint32_t a, uint32_t b,
                              const KVariant& value);
    uint32_t convertToScpAddressIndex(ScpSessionInfo* session, uint32_t index, uint32_t x, uint32_t y);
    int32_t checkKeepaliveTimer();
    int32_t checkSyncSequenceDone();
    int32_t execSessionRunEvent();
    int32_t checkMeterRequestStart(uint32_t elapsedMs);
    int32_t checkSnapshotChange();
    int32_t checkSnapshotChanged(uint32_t sessionIndex, ScpSessionInfo* session);
    int32_t requestSnapshotInfo(uint32_t sessionIndex, uint32_t number, const KVariant& name);
    int32_t requestSnapshotRecall(SCP::ScpParameter& parameter, uint32_t number);

    int32_t entryAssociateTable(uint32_t sessionIndex, uint32_t group);
    int32_t removeAssociateTable(uint32_t sessionIndex);
    int32_t getAssociateSequence(const SCP::IScpConnectSequence** out, ScpSessionInfo* session);
    int32_t requestAssociateParameter(uint32_t sessionIndex, ScpSessionInfo* session, bool& more);
    int32_t checkAssociateTable();
    int32_t checkEventExecute() { return 0; }

    ScpSessionInfo* session(uint32_t index) { return index < SESSION_NUM ? &m_sessions[index] : nullptr; }
    PortPatch* portPatch(uint32_t port) { return port < SESSION_NUM ? &m_ports[port] : nullptr; }
    const AssociateEntry* associateEntry(uint32_t index) const {
        return index < SESSION_NUM ? &m_associate[index] : nullptr;
    }
    uint8_t lastDeviceCount() const { return m_lastDeviceCount; }

private:
    // The identity a port's patch names: from the model table, or empty.
    void portIdentity(uint32_t port, ScpExtraInfo& out) const;
    // Socket disconnected when connected, client stopped, network cleared.
    void tearDown(ScpSessionInfo& s);
    void deleteFamily(ScpSessionInfo& s);
    int32_t closeForFailure(uint32_t userId, const char* message);

    PortPatch m_ports[SESSION_NUM];
    uint8_t m_lastDeviceCount = 0;
    ScpSessionInfo m_sessions[SESSION_NUM];
    AssociateEntry m_associate[SESSION_NUM];
    CreateClientFn m_create;
    DestroyClientFn m_destroy;
};

}  // namespace ORVANE

#endif
