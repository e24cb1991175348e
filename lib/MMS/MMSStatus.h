// Result codes of the parameter store.
//
// Any non-negative result is a success whose bits tell what happened; a set
// top bit is an error. Success is tested by sign, never by comparing with 0.
#ifndef MMS_MMSSTATUS_H
#define MMS_MMSSTATUS_H

#include "klib/klib_status.h"

namespace MMS {

enum : kerr_t {
    MMS_OK = 0,
    MMS_CHANGED = 0x100,          // a stored value or flag changed
    MMS_ADJUSTED = 0x200,         // a written value was clamped or rounded; import flags found
    MMS_PLUGIN_CHANGED = 0x400,   // the plug-in pass changed something
    MMS_PLUGIN_HANDLED = 0x800,   // a link plug-in took the write over
    MMS_FOUND = 0x8000,           // already finished, or an element found

    MMS_E_GENERAL = (kerr_t)0x80000000,
    MMS_E_INTERNAL = (kerr_t)0x80000001,     // missing list, root, node or area
    MMS_E_ARG = (kerr_t)0x80000002,          // bad argument, overflow, buffer too small
    MMS_E_NOMEM = (kerr_t)0x80000003,        // out of memory, node pool full
    MMS_E_STATE = (kerr_t)0x80000004,        // wrong build state
    MMS_E_NOT_SET = (kerr_t)0x80000005,      // defaults or attribute not set
    MMS_E_NOT_FOUND = (kerr_t)0x80000006,    // root, node or address not found
    MMS_E_NO_ITEM = (kerr_t)0x80000007,      // subscriber or item not found, nothing left
    MMS_E_REFUSED = (kerr_t)0x80000008,      // refused by the write options, too deep
    MMS_E_EXISTS = (kerr_t)0x80000009,       // already present
    MMS_E_UNSUPPORTED = (kerr_t)0x8000000A,  // not supported
};

inline bool mmsSucceeded(kerr_t code) { return code >= 0; }
inline bool mmsFailed(kerr_t code) { return code < 0; }

// At most this many levels below the top collection.
constexpr unsigned int MMS_MAX_LEVELS = 5;
// Node names are 1 to 23 characters, compared and stored on 24 bytes.
constexpr unsigned int MMS_NAME_SIZE = 24;

}  // namespace MMS

#endif
