// A change handler's parameter path as the fast address of the facade's
// field, converted on the first scan through that facade and root: parsing
// the text on every scan was most of a scan's time.
#ifndef DRAVFPGA_FAB_FASTPATH_H
#define DRAVFPGA_FAB_FASTPATH_H

#include <string.h>

#include "klib/KVariant.h"
#include "klib/klib_status.h"

namespace DeviceControl {
class IFacade;
}

namespace ORVANE {

struct fabFastPath {
    const DeviceControl::IFacade* facade = nullptr;
    char root[24] = {};
    unsigned int fast[5] = {};
    // 0: the facade converts none; its scans go by the text.
    unsigned int levels = 0;
};

// The cache for this facade and root (converted now when it was another's).
void fabFastPathFor(fabFastPath& cache, DeviceControl::IFacade* facade, const char* root, const char* path,
                    unsigned int size);

// One step of a change scan: the next changed index vector after `previous`
// (null for the first), and reading a found vector's value.
kerr_t fabNextChanged(const fabFastPath& cache, DeviceControl::IFacade* facade, const char* root, const char* path,
                      unsigned int size, unsigned int* found, unsigned int* count, unsigned int capacity,
                      const unsigned int* previous, unsigned int previousCount);
kerr_t fabReadFound(const fabFastPath& cache, DeviceControl::IFacade* facade, const char* path, unsigned int size,
                    const unsigned int* found, unsigned int count, KVariant& value);

}  // namespace ORVANE

#endif
