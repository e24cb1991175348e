/*
 * Speeds up repeated parameter access by resolving an address text once per facade and root.
 * fabFastPathFor must run first; the other two then use the resolved address, or the text when it
 * does not fit.
 */
#include "DravFPGA/fab_FastPath.h"

#include "devctrl/IFacade.h"
#include "klib/klib_string.h"

namespace ORVANE {

void fabFastPathFor(fabFastPath& cache, DeviceControl::IFacade* facade, const char* root, const char* path,
                    unsigned int size) {
    const char* name = root != nullptr ? root : "";
    // The address is not compared, so a cache must serve one address only.
    if (cache.facade == facade && strncmp(cache.root, name, sizeof cache.root) == 0) return;
    cache.facade = facade;
    (void)klib_strcpy(cache.root, sizeof cache.root, name);
    // Zero levels marks an unresolved path. A failure is remembered as well and not retried until
    // facade or root changes.
    cache.levels = 0;
    unsigned int levels = 0;
    if (facade != nullptr && facade->cnvStrToFastAddr(cache.fast, &levels, 5, nullptr, path, size) >= 0)
        cache.levels = levels;
}

kerr_t fabNextChanged(const fabFastPath& cache, DeviceControl::IFacade* facade, const char* root, const char* path,
                      unsigned int size, unsigned int* found, unsigned int* count, unsigned int capacity,
                      const unsigned int* previous, unsigned int previousCount) {
    // The fast call takes a single level count, so a previous record of another length must go by
    // text.
    if (cache.levels == 0 || (previous != nullptr && previousCount != cache.levels))
        return facade->getChangedPrmCh(found, count, capacity, root, path, size, previous, previousCount, 1);
    return facade->getChangedPrmChFast(found, count, capacity, root, cache.fast, previous, cache.levels, 1);
}

kerr_t fabReadFound(const fabFastPath& cache, DeviceControl::IFacade* facade, const char* path, unsigned int size,
                    const unsigned int* found, unsigned int count, KVariant& value) {
    // Likewise, a record shorter or longer than the resolved path is read by text.
    if (cache.levels == 0 || count != cache.levels)
        return facade->getPrm(&value, nullptr, nullptr, path, size, found, count, 1);
    return facade->getPrmFast(&value, nullptr, nullptr, cache.fast, found, cache.levels, 1);
}

}  // namespace ORVANE
