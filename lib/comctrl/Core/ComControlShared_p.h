// Definitions that several sources of the module share: one definition
// here, so that the sources can also be compiled together.
#ifndef COMCTRL_CORE_COMCONTROLSHARED_P_H
#define COMCTRL_CORE_COMCONTROLSHARED_P_H

#include "klib/klib_status.h"

namespace ComControl {

constexpr kerr_t kFail = (kerr_t)0x80000000;
constexpr kerr_t kArg = (kerr_t)0x80000001;
constexpr kerr_t kRoom = (kerr_t)0x80000003;
constexpr kerr_t kPending = (kerr_t)0x80000006;

// A failure for want of room (in a queue or a buffer), whatever its layer.
inline bool isRoom(kerr_t r) { return r < 0 && ((uint32_t)r & 0xFFFF) == 3; }

}  // namespace ComControl

#endif
