// Any bytes as a statistics image, read by an allocated health store: a
// status of the store's table, nothing read outside the image (it is copied
// into a buffer of its exact size), a refused image changes no value, and an
// accepted one leaves exactly its parameter data in the store.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <memory>
#include <vector>

#include "V2IServer/module/V2iParameterInfo.h"

namespace {

std::vector<uint8_t> v2iFuzzExport(V2I::V2iParameterInfo& store) {
    std::vector<uint8_t> image(store.getExportDataSize());
    if (store.exportStatisticsData(image.data(), (uint32_t)image.size()) != 0) abort();
    return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    V2I::V2iParameterInfo store;
    if (store.allocateDataArea() != 0 || store.initializeCacheData() != 0) abort();
    // Values of their own in some exported rows, so that a change shows.
    (void)store.setV2iParameter(255, 121, 0, 0, KVariant(17u));
    (void)store.setV2iParameter(255, 151, 42, 0, KVariant(99u));
    (void)store.setV2iParameter(255, 154, 0, 8, KVariant(5u));
    const std::vector<uint8_t> before = v2iFuzzExport(store);

    std::unique_ptr<uint8_t[]> image(new uint8_t[size ? size : 1]);
    if (size) memcpy(image.get(), data, size);
    const kerr_t r = store.importStatisticsData(size ? image.get() : nullptr, (uint32_t)size);
    if (r != 0 && r != (kerr_t)0x80000000) abort();
    if (store.isStatisticsCollecting()) abort();

    const std::vector<uint8_t> after = v2iFuzzExport(store);
    if (r != 0) {
        if (after != before) abort();
    } else {
        // The parameter data of the section, as it was given.
        if (size < 48 + 356 || memcmp(after.data() + 48, data + 48, 356) != 0) abort();
    }
    return 0;
}
