/*
 * Answers product questions by asking the registered console identity on each call, with a fixed
 * fallback while there is none. No answer is stored, so a newly registered identity takes effect
 * at the next call. UUIDs and UTC time instead go through two atomic function pointers kept here,
 * where null selects the system's own source.
 */
#include "MMSFunc/ProductIdentity.h"

#include <atomic>

#include "MMSFunc/IConsoleIdentity.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "MMSFunc/MMSFunction.h"
#include "fsw/file_uuid.h"
#include "klib/OSSupportTime.h"

namespace MMSFUNC {

namespace {
std::atomic<UuidSource> g_Uuid{nullptr};
std::atomic<UtcClock> g_Clock{nullptr};
}  // namespace

// Without an identity this is 0, which isThisPlatform accepts as the current platform.
unsigned int currentProductType() {
    IConsoleIdentity* identity = getConsoleIdentity();
    return identity != nullptr ? identity->getProductType() : 0;
}

bool isThisPlatform(unsigned int productType) { return productType == 0 || productType == 5 || productType == 6; }

const char* productSeriesName() {
    IConsoleIdentity* identity = getConsoleIdentity();
    // An identity that answers null is treated like a missing one, so callers get a string in
    // either case.
    const char* name = identity != nullptr ? identity->getProductSeriesName() : nullptr;
    return name != nullptr ? name : "RV8";
}

const char* productName() {
    IConsoleIdentity* identity = getConsoleIdentity();
    const char* name = identity != nullptr ? identity->getProductName() : nullptr;
    return name != nullptr ? name : "";
}

unsigned int productVersion() {
    IConsoleIdentity* identity = getConsoleIdentity();
    return identity != nullptr ? identity->getProductVersion() : 0;
}

bool needConvertVersion(unsigned int storedVersion) {
    IConsoleIdentity* identity = getConsoleIdentity();
    return identity != nullptr && identity->needConvert(storedVersion);
}

kerr_t initializeFieldDefaults(unsigned int fieldIndex, MMS::IField* field) {
    IConsoleIdentity* identity = getConsoleIdentity();
    if (identity == nullptr || field == nullptr) return MMSFUNC_E_GENERAL;
    return identity->initializeField(fieldIndex, field) < 0 ? MMSFUNC_E_GENERAL : 0;
}

std::string dataPath(DataDirId id) {
    IConsoleIdentity* identity = getConsoleIdentity();
    return identity != nullptr ? identity->getDataPath((unsigned int)id) : std::string();
}

// The exchange swaps the pointer and reads the old one in one step, so a caller can put back
// exactly what it replaced.
UuidSource setUuidSource(UuidSource source) { return g_Uuid.exchange(source, std::memory_order_acq_rel); }

UtcClock setUtcClock(UtcClock clock) { return g_Clock.exchange(clock, std::memory_order_acq_rel); }

void makeUuid(unsigned char* uuid, unsigned int size) {
    if (uuid == nullptr || size == 0) return;
    // Loaded once into a local, so that the pointer tested is the one called even if another
    // thread replaces it in between.
    UuidSource source = g_Uuid.load(std::memory_order_acquire);
    if (source != nullptr) {
        source(uuid, size);
        return;
    }
    (void)file_getUuid(uuid, (int)size);
}

int32_t getUtcDateTime(unsigned int* year, unsigned int* month, unsigned int* day, unsigned int* hour,
                       unsigned int* minute, unsigned int* second) {
    UtcClock clock = g_Clock.load(std::memory_order_acquire);
    // Both clocks also take a weekday, which is dropped here.
    unsigned int weekday = 0;
    if (clock != nullptr) return clock(year, month, day, &weekday, hour, minute, second);
    return OSSUPPORT::GetUTCDateTime(year, month, day, &weekday, hour, minute, second);
}

}  // namespace MMSFUNC
