// Result codes of the GUI framework. Negative values are errors; ERR is the
// general failure that most requests answer.
#ifndef UI_GUISYSTEM_GUI_RESULT_H
#define UI_GUISYSTEM_GUI_RESULT_H

#include <stdint.h>

#include "klib/klib_status.h"

// A 32-bit count or index, as the widgets' signals and slots carry them.
typedef uint32_t ksize32_t;

namespace UIWidgets {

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

}  // namespace UIWidgets

#endif
