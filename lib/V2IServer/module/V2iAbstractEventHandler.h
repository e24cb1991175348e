// What the device controller hands on: mode changes, identify, list, time
// sync, reboot, initialise and update requests. Every operation of the base
// does nothing and returns 0; the history lists' handler overrides them.
#ifndef V2ISERVER_MODULE_V2IABSTRACTEVENTHANDLER_H
#define V2ISERVER_MODULE_V2IABSTRACTEVENTHANDLER_H

#include <stdint.h>

#include "SCP/ScpAttrib.h"
#include "klib/KVariant.h"

namespace V2I {

class V2iAbstractEventHandler {
public:
    virtual ~V2iAbstractEventHandler() {}
    virtual int32_t onDevModeChange(const SCP::ScpString& /*mode*/) { return 0; }
    virtual int32_t onIdentifyEvent(unsigned char, unsigned char) { return 0; }
    virtual int32_t onListItemNumEvent(const SCP::ScpString& /*list*/, unsigned& /*count*/, unsigned& /*first*/,
                                       unsigned& /*last*/) {
        return 0;
    }
    virtual int32_t onListItemEvent(const SCP::ScpString& /*list*/, unsigned /*index*/, KVariant& /*value*/,
                                    bool& /*changed*/) {
        return 0;
    }
    virtual int32_t onTimeSyncEvent(unsigned, unsigned, unsigned, unsigned, unsigned, unsigned) { return 0; }
    virtual int32_t onRebootEvent(unsigned /*delay*/) { return 0; }
    virtual int32_t onInitializeEvent(const SCP::ScpString& /*target*/, unsigned /*delay*/) { return 0; }
    virtual int32_t onIdentifyEvent(unsigned) { return 0; }
    virtual int32_t onApplyUpdateEvent(const SCP::ScpString& /*target*/, unsigned /*delay*/) { return 0; }
};

}  // namespace V2I

#endif
