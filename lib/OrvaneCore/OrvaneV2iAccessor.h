// The device-health report as the console services use it: one accessor that
// stores health parameters and fault-history entries. The health service
// installs its model's accessor (which derives from this interface); nothing
// installs one in the editor, so the calls have no effect there.
#ifndef ORVANECORE_ORVANEV2IACCESSOR_H
#define ORVANECORE_ORVANEV2IACCESSOR_H

#include <stdint.h>

#include <atomic>

#include "klib/klib_status.h"

namespace V2I {

class IV2iDataAccessor {
public:
    virtual ~IV2iDataAccessor() = default;
    virtual kerr_t setV2iParameter(unsigned int unit, unsigned int index, unsigned int a, unsigned int b,
                                   int32_t value) = 0;
    // A health parameter's current value. An accessor without a store
    // reads nothing: value stays as it was, and the result is 0.
    virtual kerr_t getV2iParameter(unsigned int unit, unsigned int index, unsigned int a, unsigned int b,
                                   int32_t& value) const {
        (void)unit, (void)index, (void)a, (void)b, (void)value;
        return 0;
    }
    // One fault-history entry stamped with the given local time.
    virtual kerr_t addFaultStatusHistory(unsigned int index, unsigned int a, unsigned int b, int32_t value,
                                         const unsigned int dateTime[6]) = 0;
};

namespace detail {
// The installed accessor (null for none) and the one that does nothing.
extern std::atomic<IV2iDataAccessor*> v2iInstalledAccessor;
extern IV2iDataAccessor& v2iNullAccessor;
}  // namespace detail

// The installed accessor, or one that does nothing. Inline: every health
// write of the console services passes here, in the editor to the null one.
inline IV2iDataAccessor& getV2iDataAccessor() {
    IV2iDataAccessor* a = detail::v2iInstalledAccessor.load(std::memory_order_acquire);
    return a != nullptr ? *a : detail::v2iNullAccessor;
}
// The installed accessor; null when none is.
IV2iDataAccessor* getInstalledV2iDataAccessor();
// Null removes it. Returns the previous one (null for none).
IV2iDataAccessor* setV2iDataAccessor(IV2iDataAccessor* accessor);
// Removes the accessor only while it is the installed one, so that an owner
// going away never takes out an accessor installed after it; true when it did.
bool withdrawV2iDataAccessor(IV2iDataAccessor* accessor);

}  // namespace V2I

namespace V2I {
namespace detail {
// The entry stamped with the local time, handed to that accessor.
kerr_t addStampedV2iFaultStatusHistory(IV2iDataAccessor& accessor, unsigned int index, unsigned int a,
                                       unsigned int b, int32_t value);
}  // namespace detail
}  // namespace V2I

// Appends a fault-history entry with the current local time; 0x80000000 when
// the time cannot be read. Without an installed accessor (the editor) there
// is nothing to stamp, and the clock is not read.
inline kerr_t addV2iFaultStatusHistory(unsigned int index, unsigned int a, unsigned int b, int32_t value) {
    V2I::IV2iDataAccessor* accessor = V2I::detail::v2iInstalledAccessor.load(std::memory_order_acquire);
    return accessor != nullptr ? V2I::detail::addStampedV2iFaultStatusHistory(*accessor, index, a, b, value) : 0;
}

#endif
