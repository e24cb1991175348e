// Definitions that several sources of the module share: one definition
// here, so that the sources can also be compiled together.
#ifndef VSOCK_VSOCKSHARED_P_H
#define VSOCK_VSOCKSHARED_P_H

#include "klib/klib_status.h"

namespace OSSUPPORT {

constexpr kerr_t kFail = (kerr_t)0x80000000;

}  // namespace OSSUPPORT

#endif
