// Shared types of the SCP line protocol: per-session choices, result codes and
// the names the ERROR message carries.
#ifndef SCP_SCPTYPES_H
#define SCP_SCPTYPES_H

#include <stdint.h>
#include <wchar.h>

#include "klib/klib_cfg.h"

namespace SCP {

enum ScpFormat : uint32_t { SCP_FORMAT_RAW = 0, SCP_FORMAT_JSON = 1, SCP_FORMAT_NONE = 2 };
enum ScpEncoding : uint32_t { SCP_ENCODING_ASCII = 0, SCP_ENCODING_UTF8 = 1 };
enum ScpOriginMode : uint32_t { SCP_ORIGIN_ZERO = 0, SCP_ORIGIN_ONE = 1 };
enum ScpValueType : uint32_t { SCP_VALUE_RAW = 0, SCP_VALUE_NORMALIZED = 1 };
enum ScpSsNotifyType : uint32_t { SCP_SSNOTIFY_INDEX = 0, SCP_SSNOTIFY_TEXT = 1 };

// 0, 1 and 2 are success (1 and 2 answer "OKm"); an error is 0x80000000 plus
// the index of its name.
typedef int32_t ScpErrorId;

enum : int32_t {
    SCP_OK = 0,
    SCP_E_INTERNAL = (int32_t)0x80000000,
    SCP_E_UNKNOWN_COMMAND = (int32_t)0x80000001,
    SCP_E_UNSUPPORTED_COMMAND = (int32_t)0x80000002,
    SCP_E_WRONG_FORMAT = (int32_t)0x80000003,
    SCP_E_INVALID_ARGUMENT = (int32_t)0x80000004,
    SCP_E_UNKNOWN_ADDRESS = (int32_t)0x80000005,
    SCP_E_UNKNOWN_EVENT_ID = (int32_t)0x80000006,
    SCP_E_TOO_LONG_COMMAND = (int32_t)0x80000007,
    SCP_E_ACCESS_DENIED = (int32_t)0x80000008,
    SCP_E_READ_ONLY = (int32_t)0x80000009,
    SCP_E_NO_PERMISSION = (int32_t)0x8000000A,
    SCP_E_OVERLOAD = (int32_t)0x8000000B,
    SCP_E_OVERFLOW = (int32_t)0x8000000C,
    SCP_E_CLIPPED = (int32_t)0x8000000D,
    SCP_E_BUSY = (int32_t)0x8000000E,
    SCP_E_STORAGE_FULL = (int32_t)0x8000000F,
    SCP_E_CHECKSUM_ERROR = (int32_t)0x80000010,
    SCP_E_WRONG_SEQUENCE = (int32_t)0x80000011,
};

// What a model answers for work it has started and reports the end of later
// (a store that another thread carries out): the server holds the command's
// answer, and the session's later lines, until the report comes.
enum : int32_t { SCP_R_ANSWER_LATER = 0x00010000 };

inline bool scpFailed(int32_t r) { return r < 0; }

// The name of an error id ("InternalError" for an index above 17); null for a
// success code.
const char* scpErrorName(int32_t id);

// Fixed limits of a session.
enum : uint32_t {
    SCP_MAX_TOKENS = 63,
    // A client's mtr line: answer word, command, address, type, 150 values.
    SCP_MAX_CLIENT_TOKENS = 160,
    SCP_MAX_MESSAGE_CHARS = 1564,
    SCP_MAX_JSON_KEYS = 64,
    SCP_MAX_JSON_KEY_CHARS = 20,
    SCP_MAX_JSON_TEXT_CHARS = 684,
    SCP_MAX_ELEMENTS = 64,
    SCP_FILE_BLOCK_SIZE = 512,
    SCP_MAX_OUTPUT_BYTES = 1000,
    SCP_MAX_READ_BYTES = 1500,
};

// Debug report hooks: they write nothing and return 0. A test may install a
// recorder that receives every formatted line.
int ScpDebugOutput(const char* format, ...) KLIB_FORMAT(format, 1, 2);
int ScpWDebugOutput(const wchar_t* format, ...);
typedef void (*ScpDebugRecorder)(const char* line);
void setScpDebugRecorder(ScpDebugRecorder recorder);

}  // namespace SCP

#endif
