// Definitions that several sources of the module share: one definition
// here, so that the sources can also be compiled together.
#ifndef DBGC_DBGC_SHARED_P_H
#define DBGC_DBGC_SHARED_P_H

#include "klib/klib_status.h"

namespace DBGC {

const kerr_t E_FAIL = (kerr_t)0x80000000;

}  // namespace DBGC

#endif
