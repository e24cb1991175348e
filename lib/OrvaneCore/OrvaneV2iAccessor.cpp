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
std::atomic<IV2iDataAccessor*> g_Installed{nullptr};

}  // namespace

IV2iDataAccessor& getV2iDataAccessor() {
    IV2iDataAccessor* a = g_Installed.load();
    return a != nullptr ? *a : g_Null;
}

IV2iDataAccessor* setV2iDataAccessor(IV2iDataAccessor* accessor) { return g_Installed.exchange(accessor); }

bool withdrawV2iDataAccessor(IV2iDataAccessor* accessor) {
    IV2iDataAccessor* expected = accessor;
    return accessor != nullptr && g_Installed.compare_exchange_strong(expected, nullptr);
}

}  // namespace V2I

kerr_t addV2iFaultStatusHistory(unsigned int index, unsigned int a, unsigned int b, int32_t value) {
    unsigned int t[6];
    if (OSSUPPORT::GetLocalDateTime(&t[0], &t[1], &t[2], nullptr, &t[3], &t[4], &t[5]) != 0) return KERR_FAIL;
    return V2I::getV2iDataAccessor().addFaultStatusHistory(index, a, b, value, t);
}
