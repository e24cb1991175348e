// Definitions that several sources of the module share: one definition
// here, so that the sources can also be compiled together.
#ifndef DEVCTRL_DEVCTRLSHARED_P_H
#define DEVCTRL_DEVCTRLSHARED_P_H

#include "klib/klib_status.h"

namespace DeviceControl {

constexpr kerr_t kArg = (kerr_t)0x80000002;
constexpr kerr_t kNoMem = (kerr_t)0x80000003;
constexpr kerr_t kState = (kerr_t)0x80000004;
constexpr kerr_t kNotFound = (kerr_t)0x80000006;

}  // namespace DeviceControl

#endif
