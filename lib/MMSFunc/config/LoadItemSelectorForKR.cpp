/*
 * Sets the selectors with a single memset, which works because each one is a single byte.
 */
#include "MMSFunc/config/LoadItemSelectorForKR.h"

#include <string.h>

#include "MMSFunc/MMSFuncStatus.h"

namespace MMSFUNC {

kerr_t LoadItemSelectorForKR::setAll(bool selected) {
    if (unsigned char* bytes = selectors()) memset(bytes, selected ? 1 : 0, selectorCount());
    return MMSFUNC_OK;
}

}  // namespace MMSFUNC
