/*
 * Turns an error code into its wire name through a table kept in the order of OscErrorId.
 */
#include "OSCServer/OscCore/OscTypes.h"

namespace KOSC {

const char* oscErrorName(int32_t code) {
    static const char* const kNames[] = {
        "InternalError", "UnknownCommand", "UnsupportedCommand", "WrongFormat", "InvalidArgument",
        "UnknownAddress", "UnknownEventID", "TooLongCommand", "AccessDenied", "ReadOnly",
        "NoPermission", "Overload", "Overflow", "Clipped",
    };
    // 0x80000004 becomes 4, "InvalidArgument"; 0 also gives "InternalError".
    const uint32_t index = (uint32_t)code & 0x7FFFFFFFu;
    return index < sizeof(kNames) / sizeof(kNames[0]) ? kNames[index] : kNames[0];
}

}  // namespace KOSC
