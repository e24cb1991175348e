// Private codes and helpers of the health store's sources.
#ifndef V2ISERVER_MODULE_V2IPARAMETERINFOSHARED_P_H
#define V2ISERVER_MODULE_V2IPARAMETERINFOSHARED_P_H

#include "klib/klib_status.h"

namespace V2I {

constexpr kerr_t kV2iFail = (kerr_t)0x80000000;
constexpr kerr_t kV2iNotAllocated = (kerr_t)0x80000001;

// Results of V2iParameterInfo::compare.
enum : uint32_t { V2I_CMP_EQUAL = 0, V2I_CMP_GREATER = 1, V2I_CMP_LESS = 2, V2I_CMP_NONE = 3 };

}  // namespace V2I

#endif
