// The effect parameter table of the effect engine, which lives above this
// module: the description of parameter p of an effect type. The effect layer
// registers its table at start-up (setFxAddressTable in MMSFunction.h);
// without one no effect parameter is known.
#ifndef MMSFUNC_IFXADDRESSTABLE_H
#define MMSFUNC_IFXADDRESSTABLE_H

#include "klib/KVariant.h"

namespace MMSFUNC {

struct FxAddressInfo {
    const char* name;    // the parameter's name, e.g. "Density"
    KVariant defValue;   // its default
};

class IFxAddressTable {
public:
    virtual ~IFxAddressTable() {}
    // The description of parameter `param` of the effect type named by its
    // plug-in name, or null when the type or the parameter is unknown.
    virtual const FxAddressInfo* getFxAddressInfo(const char* effectType, unsigned int param) = 0;
};

}  // namespace MMSFUNC

#endif
