// The I/O rack family's device reporter: keeps what the rack reports of its
// status and information, one entry per row of the device table, and passes
// the product name and parameter-set versions on to the observer.
#ifndef ORVANEBEX_BEX_SCPDEVICEREPORTER_BEX_H
#define ORVANEBEX_BEX_SCPDEVICEREPORTER_BEX_H

#include <stdint.h>
#include <wchar.h>

#include "OrvaneBex/OrvaneScpClientApps/Bex/ScpSynchronizeObserver_Bex.h"
#include "SCP/ScpCacheAccessor.h"
#include "SCP/ScpClientCommand.h"

namespace ORVANE {

class ScpDeviceReporter_Bex : public SCP::ScpDeviceReporter, public SCP::IScpDeviceCacheAccessor {
public:
    enum : uint32_t {
        CACHE_NUM = 9,
        INFO_CHARS = 63,
        STATUS_CHARS = 199,
        ID_RUNMODE = 0,
        ID_ERROR = 1,
        ID_PROTOCOLVER = 2,
        ID_PARAMSETVER = 3,
        ID_VERSION = 4,
        ID_PRODUCTNAME = 5,
        ID_DEVICENAME = 6,
        ID_INPUTPORT = 7,
        ID_OUTPUTPORT = 8,
    };
    struct DeviceRow {
        const wchar_t* key;
        uint32_t id;
    };
    static const DeviceRow SCP_CLT_DEV_TABLE_BEX[CACHE_NUM];

    explicit ScpDeviceReporter_Bex(ScpSynchronizeObserver_Bex* observer);
    ~ScpDeviceReporter_Bex() override;
    ScpDeviceReporter_Bex(const ScpDeviceReporter_Bex&) = delete;
    ScpDeviceReporter_Bex& operator=(const ScpDeviceReporter_Bex&) = delete;

    int32_t initialize() override { return SCP::ScpDeviceReporter::initialize(); }
    int32_t reportDeviceInfo(uint8_t origin, const SCP::ScpString& data, const SCP::ScpString& tag) const override;
    int32_t reportDeviceStatus(uint8_t origin, const SCP::ScpString& data, const SCP::ScpString& tag) const override;
    int32_t changeDeviceMode(uint8_t, const SCP::ScpString&) const override { return (int32_t)0x80000002; }
    // "transport" with "play" or "stop"; the client passes both in lower case.
    int32_t runEvent(uint8_t origin, const SCP::ScpString& eventId, const SCP::ScpString& data) const override;

    // SCP::IScpDeviceCacheAccessor
    int32_t getCacheValue(KVariant& value, bool& changed, uint32_t index, bool clear) override;
    uint32_t getCacheNum() override { return CACHE_NUM; }
    bool isCacheChanged(uint32_t index) override;

private:
    struct Entry {
        KVariant value;
        bool changed = false;
    };
    // The report's device-table rows get the tag's value; status rows only
    // from a status report.
    int32_t report(const SCP::ScpString& tag, const SCP::ScpString& data, bool status) const;

    ScpSynchronizeObserver_Bex* m_pObserver;
    // The client reports through const calls: the cache is what they fill.
    mutable Entry* m_pCache = nullptr;
};

}  // namespace ORVANE

#endif
