// One SCP client session to an external device, and the identity a device
// announces (maker, model, unit texts). The controller's discovery table
// keeps the same record per device found.
#ifndef ORVANEBEX_SCPSESSIONINFO_H
#define ORVANEBEX_SCPSESSIONINFO_H

#include <stdint.h>

#include <atomic>

#include "SCP/ScpCacheAccessor.h"
#include "SCP/ScpClient.h"
#include "vsock/IVCom.h"

namespace ORVANE {

class ScpClientMeterList;

enum EScpClientModelGroup : uint32_t {
    SCP_GROUP_BEX = 0,
    SCP_GROUP_BEX64 = 1,
    SCP_GROUP_PROCESSOR = 2,
    SCP_GROUP_WYM = 3,
    SCP_GROUP_WYS = 4,
    SCP_GROUP_WIRELESS = 5,
    SCP_GROUP_AMP = 6,
    SCP_GROUP_NONE = 7,
};

enum EScpServerControlState : uint32_t {
    SCP_STATE_NO_ADDRESS = 0,
    SCP_STATE_KNOWN = 1,
    SCP_STATE_TAKEN = 2,
    SCP_STATE_CONNECTING = 3,
    SCP_STATE_NEGOTIATING = 4,
    SCP_STATE_ASSOCIATING = 5,
    SCP_STATE_ASSOCIATED = 6,
    SCP_STATE_RUNNING = 7,
};

// The texts fill their 255 bytes with no room for a terminator: they are
// compared by length and bytes, never as C strings.
struct ScpExtraInfo {
    enum : uint32_t { TEXT_BYTES = 255 };

    virtual ~ScpExtraInfo() = default;

    void clear();
    // Each text cut to 255 bytes, zero-filled after it.
    void set(const char* makerText, uint32_t makerLen, const char* modelText, uint32_t modelLen,
             const char* unitText, uint32_t unitLen);
    bool sameAs(const ScpExtraInfo& other) const;
    // Whether the model text is exactly the name.
    bool modelIs(const char* name) const;
    // The model as a terminated text (at most 255 characters).
    void modelText(char (&out)[TEXT_BYTES + 1]) const;

    uint8_t makerLength = 0;
    uint8_t modelLength = 0;
    uint8_t unitLength = 0;
    char maker[TEXT_BYTES] = {};
    char model[TEXT_BYTES] = {};
    char unit[TEXT_BYTES] = {};
};

struct ScpSessionInfo {
    enum : uint16_t { DEFAULT_PORT = 54330 };

    ScpSessionInfo() { clearNetwork(); }
    virtual ~ScpSessionInfo() = default;
    ScpSessionInfo(const ScpSessionInfo&) = delete;
    ScpSessionInfo& operator=(const ScpSessionInfo&) = delete;

    // State 0, family 4, addresses and MAC zero, port 54330, service type
    // "_kpa-scp", meter countdown 0.
    void clearNetwork();

    uint32_t state = SCP_STATE_NO_ADDRESS;
    uint32_t registered = 0;
    uint32_t addressFamily = 4;
    uint32_t localAddressV4 = 0;
    uint8_t localAddressV6[16] = {};
    uint32_t deviceAddressV4 = 0;
    uint8_t deviceAddressV6[16] = {};
    uint16_t port = DEFAULT_PORT;
    uint8_t macAddress[6] = {};
    char serviceType[9] = {};
    ScpExtraInfo extraInfo;
    uint8_t ignored = 0;
    uint16_t meterCountdown = 0;
    // Raised on the socket task, read and cleared on the device thread.
    std::atomic<uint8_t> wakeupCount{0};
    uint8_t missCount = 0;
    uint8_t negotiateTicks = 0;
    // The group the family objects were made for (7: none).
    uint32_t modelGroup = SCP_GROUP_NONE;
    VCOM::IVCom* socket = nullptr;
    SCP::IScpClient* client = nullptr;
    const SCP::IScpConnectSequence* negotiateSequence = nullptr;
    const SCP::IScpConnectSequence* associateSequence = nullptr;
    SCP::IScpSynchronizeObserver* observer = nullptr;
    SCP::ScpDeviceReporter* deviceReporter = nullptr;
    SCP::ScpParameter* parameter = nullptr;
    SCP::ScpMeterReporter* meterReporter = nullptr;
    ScpClientMeterList* meterList = nullptr;
    SCP::IScpParamCacheAccessor* paramCacheAccessor = nullptr;
    SCP::IScpDeviceCacheAccessor* deviceCacheAccessor = nullptr;
};

}  // namespace ORVANE

#endif
