// Result codes of the address layer and the parameter functions.
//
// A set top bit is an error; success is tested by sign (getKind answers the
// kind itself on success).
#ifndef MMSFUNC_MMSFUNCSTATUS_H
#define MMSFUNC_MMSFUNCSTATUS_H

#include "klib/klib_status.h"

namespace MMSFUNC {

enum : kerr_t {
    MMSFUNC_OK = 0,
    MMSFUNC_E_GENERAL = (kerr_t)0x80000000,
    MMSFUNC_E_NO_OBJECT = (kerr_t)0x80000002,     // the lock has no semaphore
    MMSFUNC_E_NOT_OWNER = (kerr_t)0x80000008,     // released by a task that does not hold it
    MMSFUNC_E_NO_MODEL = (kerr_t)0x8000000C,      // model value without a usable address
    MMSFUNC_E_USER_LEVEL = (kerr_t)0x8000000E,    // write refused by the current user level
};

}  // namespace MMSFUNC

#endif
