// Result codes of the panel layers: the values of the GUI framework's result
// names, so that a panel result reads the same wherever it is reported.
#ifndef UI_HUISYSTEM_HUIRESULT_H
#define UI_HUISYSTEM_HUIRESULT_H

#include "klib/klib_status.h"

namespace HUISYSTEM {

enum : kerr_t {
    RES_NONE = 0,
    RES_IGNORED = 8,
    RES_PENDING = 10,
    ERR = (kerr_t)0x80000000,
    ERR_OUT_OF_RANGE = (kerr_t)0x80000001,
    ERR_FATAL = (kerr_t)0x80000002,
    ERR_UNEXPECTED = (kerr_t)0x80000003,
    ERR_NOT_SUPPORTED = (kerr_t)0x80000004,
    ERR_MEMORY_SHORTAGE = (kerr_t)0x80000005,
    ERR_CORRUPTED_DATA = (kerr_t)0x80000006,
    ERR_NOT_FOUND = (kerr_t)0x80000007,
    ERR_IGNORED = (kerr_t)0x80000008,
    ERR_UNINITIALIZED = (kerr_t)0x80000009,
    ERR_NULLPOINTER = (kerr_t)0x8000000B,
};

}  // namespace HUISYSTEM

#endif
