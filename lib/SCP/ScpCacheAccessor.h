// What an SCP client's owner reads of the device state that the client's
// reporters keep: the device information cache and the parameter cache with
// the direction of each element's last exchange.
#ifndef SCP_SCPCACHEACCESSOR_H
#define SCP_SCPCACHEACCESSOR_H

#include <stdint.h>

#include "klib/KVariant.h"

namespace SCP {

// Direction of a cached parameter element's last exchange.
enum Direction : uint32_t {
    DIRECTION_NONE = 0,         // nothing exchanged yet
    DIRECTION_TO_DEVICE = 1,    // written by the console, to be sent
    DIRECTION_FROM_DEVICE = 2,  // last received from the device
};

// Why the cached current snapshot changed.
enum SnapshotReason : uint32_t {
    SNAPSHOT_REASON_RECALL = 0,
    SNAPSHOT_REASON_STORE = 1,
    SNAPSHOT_REASON_NONE = 2,
};

// Origin of a value in the top three bits of the session byte the client
// passes to `ScpParameter::setValue`.
enum : uint8_t {
    SCP_ORIGIN_MASK = 0xE0,
    SCP_ORIGIN_OK = 0x00,      // the device's OK to the console's own SET
    SCP_ORIGIN_GET = 0x20,     // a GET reply
    SCP_ORIGIN_OKM = 0x40,     // the device's OKm (value adapted) to a SET
    SCP_ORIGIN_NOTIFY = 0x80,  // a notification
};

class IScpDeviceCacheAccessor {
public:
    virtual ~IScpDeviceCacheAccessor() = default;
    virtual int32_t getCacheValue(KVariant& value, bool& changed, uint32_t index, bool clear) = 0;
    virtual uint32_t getCacheNum() = 0;
    virtual bool isCacheChanged(uint32_t index) = 0;
};

class IScpParamCacheAccessor {
public:
    virtual ~IScpParamCacheAccessor() = default;
    virtual int32_t setCacheValue(uint8_t session, uint32_t index, uint32_t x, uint32_t y, const KVariant& value,
                                  bool flag) = 0;
    virtual int32_t getCacheValue(KVariant& value, Direction& direction, bool& changed, uint8_t session,
                                  uint32_t index, uint32_t x, uint32_t y, bool clear) = 0;
    virtual int32_t getRecvTime(uint32_t& time, uint8_t session, uint32_t index, uint32_t x, uint32_t y) = 0;
    virtual int32_t getParameterNum(uint32_t index, uint32_t& xnum, uint32_t& ynum) = 0;
    virtual bool isSupportAction(uint32_t index, uint32_t actions) = 0;
    virtual bool isCacheChanged(uint8_t session, uint32_t index, uint32_t x, uint32_t y, Direction direction) = 0;
    virtual uint32_t getSnapshotCacheNum() = 0;
    virtual int32_t getSnapshotCache(uint32_t& index, SnapshotReason& reason, const KVariant& name) = 0;
    virtual bool isSnapshotChanged(uint32_t& index, SnapshotReason& reason, KVariant& name, bool clear) = 0;
};

}  // namespace SCP

#endif
