// The device-health report as the console services use it: one accessor that
// stores health parameters and fault-history entries. The health service
// installs its model's accessor (which derives from this interface); nothing
// installs one in the editor, so the calls have no effect there.
#ifndef ORVANECORE_ORVANEV2IACCESSOR_H
#define ORVANECORE_ORVANEV2IACCESSOR_H

#include <stdint.h>

#include "klib/klib_status.h"

namespace V2I {

class IV2iDataAccessor {
public:
    virtual ~IV2iDataAccessor() = default;
    virtual kerr_t setV2iParameter(unsigned int unit, unsigned int index, unsigned int a, unsigned int b,
                                   int32_t value) = 0;
    // One fault-history entry stamped with the given local time.
    virtual kerr_t addFaultStatusHistory(unsigned int index, unsigned int a, unsigned int b, int32_t value,
                                         const unsigned int dateTime[6]) = 0;
};

// The installed accessor, or one that does nothing.
IV2iDataAccessor& getV2iDataAccessor();
// Null removes it. Returns the previous one (null for none).
IV2iDataAccessor* setV2iDataAccessor(IV2iDataAccessor* accessor);
// Removes the accessor only while it is the installed one, so that an owner
// going away never takes out an accessor installed after it; true when it did.
bool withdrawV2iDataAccessor(IV2iDataAccessor* accessor);

}  // namespace V2I

// Appends a fault-history entry with the current local time; 0x80000000 when
// the time cannot be read.
kerr_t addV2iFaultStatusHistory(unsigned int index, unsigned int a, unsigned int b, int32_t value);

#endif
