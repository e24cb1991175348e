// The OSC address form of the server:
//   "/kosc:" kind ["/" command ["/" address] ["/" x ["/" y]]]
// With network origin 1 the indices count from 1 on the wire and from 0 in
// OscCommandData.
#ifndef OSCCORE_OSCADDRESS_H
#define OSCCORE_OSCADDRESS_H

#include <stdint.h>

#include <string>

#include "OSCServer/OscCore/OscTypes.h"

namespace KOSC {

extern const char* const OSC_ADDRESS_PREFIX;  // "/kosc:"

// 0, or 0x80000000 with `error` set to UnknownCommand (no prefix),
// UnknownAddress (a number before the last two parts, or "//") or
// InvalidArgument (an index that is not a positive number); `data` holds
// what was read.
int32_t addressPatternToCommand(const std::string& pattern, OscCommandData& data, int32_t& error,
                                NetworkOrigin origin = NETWORK_ORIGIN_1);

// The address of `data`; an "error" kind carries neither address nor indices.
void commandToMessage(const OscCommandData& data, std::string& message, NetworkOrigin origin = NETWORK_ORIGIN_1);

// A decimal text read as unsigned 32-bit; false for anything else.
bool oscReadDecimal(const std::string& text, uint32_t& value);

}  // namespace KOSC

#endif
