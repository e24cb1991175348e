// Shared types of the OSC server: the parsed address of one message, the
// status codes the server answers with and their names on the wire.
#ifndef OSCCORE_OSCTYPES_H
#define OSCCORE_OSCTYPES_H

#include <stdint.h>

#include <string>
#include <vector>

#include "klib/KVariant.h"

namespace KOSC {

enum OscErrorId : int32_t {
    OSC_OK = 0,
    OSC_OK_MODIFIED = 1,
    OSC_E_INTERNAL = (int32_t)0x80000000,
    OSC_E_UNKNOWN_COMMAND = (int32_t)0x80000001,
    OSC_E_UNSUPPORTED_COMMAND = (int32_t)0x80000002,
    OSC_E_WRONG_FORMAT = (int32_t)0x80000003,
    OSC_E_INVALID_ARGUMENT = (int32_t)0x80000004,
    OSC_E_UNKNOWN_ADDRESS = (int32_t)0x80000005,
    OSC_E_UNKNOWN_EVENT_ID = (int32_t)0x80000006,
    OSC_E_TOO_LONG_COMMAND = (int32_t)0x80000007,
    OSC_E_ACCESS_DENIED = (int32_t)0x80000008,
    OSC_E_READ_ONLY = (int32_t)0x80000009,
    OSC_E_NO_PERMISSION = (int32_t)0x8000000A,
    OSC_E_OVERLOAD = (int32_t)0x8000000B,
    OSC_E_OVERFLOW = (int32_t)0x8000000C,
    OSC_E_CLIPPED = (int32_t)0x8000000D,
};

// What a provider answers for work it has started and reports the end of
// later (a store or recall another thread carries out): the reply waits,
// and so do the client's later requests, until the server is told the end
// (IOscServer::onAnswerLaterCompleted). The SCP models' own code.
enum : int32_t { OSC_R_ANSWER_LATER = 0x00010000 };

// The name of an error code by its low 31 bits; an index above 13 names
// "InternalError".
const char* oscErrorName(int32_t code);

enum OscFormat : uint32_t { OSC_FORMAT_DEFAULT = 2 };
enum OscEncoding : uint32_t { OSC_ENCODING_0 = 0, OSC_ENCODING_1 = 1 };
enum OscValueType : uint32_t { OSC_VALUE_RAW = 0, OSC_VALUE_NORMALIZED = 1 };
enum OscSnapshotType : uint32_t { OSC_SNAPSHOT_NUMBER = 0, OSC_SNAPSHOT_NAME = 1 };
// 1: indices on the wire count from 1, inside from 0.
enum NetworkOrigin : int32_t { NETWORK_ORIGIN_0 = 0, NETWORK_ORIGIN_1 = 1 };

// One OSC address taken apart; x and y are decimal index texts counting from
// 0 inside the server, empty when absent.
struct OscCommandData {
    std::string kind;
    std::string command;
    std::string address;
    std::string x;
    std::string y;
};

typedef std::vector<KVariant> OscArgs;

// KVariant kinds as the OSC layer reads them.
enum : int { OSC_KIND_INT32 = 0, OSC_KIND_UINT32 = 1, OSC_KIND_STRING = 2, OSC_KIND_FLOAT = 3, OSC_KIND_BINARY = 4 };

inline bool oscIsString(const KVariant& v) { return v.getType() == OSC_KIND_STRING; }
inline bool oscIsInteger(const KVariant& v) {
    return v.getType() == OSC_KIND_INT32 || v.getType() == OSC_KIND_UINT32;
}
// The longest text a KVariant holds.
enum : unsigned { OSC_TEXT_MAX = 1023 };
inline KVariant oscText(const std::string& s, unsigned maxChars = OSC_TEXT_MAX) {
    return KVariant(s.c_str(), maxChars < OSC_TEXT_MAX ? maxChars : (unsigned)OSC_TEXT_MAX);
}
inline std::string oscTextOf(const KVariant& v) {
    const char* s = v.toString();
    return s != nullptr ? std::string(s) : std::string();
}

}  // namespace KOSC

#endif
