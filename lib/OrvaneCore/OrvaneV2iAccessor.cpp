/*
 * Holds the one process-wide health accessor and an object that does nothing to stand in for it,
 * and stamps fault-history entries with the local time. Installing, replacing and withdrawing are
 * single atomic operations on one pointer, which is not owned here.
 */
#include "OrvaneCore/OrvaneV2iAccessor.h"

#include <atomic>

#include "klib/OSSupportTime.h"

namespace V2I {

namespace {

class NullAccessor : public IV2iDataAccessor {
public:
    kerr_t setV2iParameter(unsigned int, unsigned int, unsigned int, unsigned int, int32_t) override { return 0; }
    kerr_t addFaultStatusHistory(unsigned int, unsigned int, unsigned int, int32_t, const unsigned int*) override {
        return 0;
    }
};

NullAccessor g_Null;

}  // namespace

namespace detail {
std::atomic<IV2iDataAccessor*> v2iInstalledAccessor{nullptr};
IV2iDataAccessor& v2iNullAccessor = g_Null;
}  // namespace detail

IV2iDataAccessor* getInstalledV2iDataAccessor() { return detail::v2iInstalledAccessor.load(); }

IV2iDataAccessor* setV2iDataAccessor(IV2iDataAccessor* accessor) {
    return detail::v2iInstalledAccessor.exchange(accessor);
}

bool withdrawV2iDataAccessor(IV2iDataAccessor* accessor) {
    IV2iDataAccessor* expected = accessor;
    // compare_exchange_strong overwrites expected on failure, hence the local copy. Without the
    // null test, withdrawing null while nothing is installed would match and report true.
    return accessor != nullptr && detail::v2iInstalledAccessor.compare_exchange_strong(expected, nullptr);
}

namespace detail {

kerr_t addStampedV2iFaultStatusHistory(IV2iDataAccessor& accessor, unsigned int index, unsigned int a,
                                       unsigned int b, int32_t value) {
    unsigned int t[6];
    // The fourth output is not wanted, so t receives the other six in order. If the clock fails,
    // no entry is added.
    if (OSSUPPORT::GetLocalDateTime(&t[0], &t[1], &t[2], nullptr, &t[3], &t[4], &t[5]) != 0) return KERR_FAIL;
    return accessor.addFaultStatusHistory(index, a, b, value, t);
}

}  // namespace detail
}  // namespace V2I
