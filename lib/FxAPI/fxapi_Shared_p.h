// Definitions that several sources of the module share: one definition
// here, so that the sources can also be compiled together.
#ifndef FXAPI_FXAPI_SHARED_P_H
#define FXAPI_FXAPI_SHARED_P_H

#include "klib/klib_status.h"

namespace FXAPI {

constexpr kerr_t kFail = (kerr_t)0x80000000;

}  // namespace FXAPI

#endif
