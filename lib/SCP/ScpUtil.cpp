/*
 * Collects independent helpers of the SCP library: error names, a debug recorder hook, the
 * transfer checksum, Base64 and a one-shot timer. The Base64 coders pull bytes from a source and
 * push them into a sink one at a time, so they need no buffer of their own and finish by calling
 * the sink's end. The timer methods translate the OS wrapper's status codes into the library's
 * results. The recorder pointer is the one piece of changeable state shared across calls.
 */
#include "SCP/ScpUtil.h"

#include <stdarg.h>

#include <atomic>

#include "SCP/ScpTypes.h"
#include "klib/klib_printf.h"

namespace SCP {

namespace {

// The position is the error id without its top bit, so the order must follow the SCP_E_ values:
// WrongSequence at 17 belongs to 0x80000011.
const char* const kScpErrorNames[18] = {
    "InternalError", "UnknownCommand", "UnsupportedCommand", "WrongFormat", "InvalidArgument", "UnknownAddress",
    "UnknownEventID", "TooLongCommand", "AccessDenied", "ReadOnly", "NoPermission", "Overload",
    "Overflow", "Clipped", "Busy", "StorageFull", "ChecksumError", "WrongSequence",
};

const char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::atomic<ScpDebugRecorder> g_scpDebugRecorder{nullptr};

}  // namespace

const char* scpErrorName(int32_t id) {
    if (id >= 0) return nullptr;
    // 0x80000005, for example, becomes 5 and gives "UnknownAddress".
    const uint32_t index = (uint32_t)id & 0x7FFFFFFFu;
    return index < 18 ? kScpErrorNames[index] : kScpErrorNames[0];
}

int ScpDebugOutput(const char* format, ...) {
    // Loaded once, so the pointer tested is the pointer called even if another thread replaces the
    // recorder in between.
    ScpDebugRecorder recorder = g_scpDebugRecorder.load();
    if (recorder == nullptr || format == nullptr) return 0;
    char line[256];
    va_list args;
    va_start(args, format);
    uint32_t n = 0;
    (void)klib_vsnprintf(line, sizeof line, &n, format, args);
    va_end(args);
    recorder(line);
    return 0;
}

int ScpWDebugOutput(const wchar_t*, ...) { return 0; }

void setScpDebugRecorder(ScpDebugRecorder recorder) { g_scpDebugRecorder.store(recorder); }

// The bytes 1, 2, 3 give 0x0201 + 0x03 = 0x0204.
uint16_t scp_calcChecksum(const uint8_t* data, uint32_t length) {
    if (data == nullptr) return 0;
    uint32_t sum = 0;
    uint32_t i = 0;
    for (; i + 1 < length; i += 2) sum += (uint32_t)data[i] | ((uint32_t)data[i + 1] << 8);
    if (i < length) sum += data[i];
    // The carry out of this single fold is dropped: a sum of 0x1FFFF yields 0, where folding again
    // would yield 1. Both ends of a transfer must agree on this.
    return (uint16_t)((sum + (sum >> 16)) & 0xFFFF);
}

char Base64Encoder::base64_encode_value(uint32_t value) { return value > 63 ? '=' : kBase64Alphabet[value]; }

// The caller has already shifted the leftover bits into place as a 6-bit value. For the single
// byte 0x4D, encode has put "T" and passes (0x4D & 3) << 4 = 16, which gives "Q" and so "TQ==".
// Step 0 adds no padding and just ends the sink.
void Base64Encoder::encode_end(uint32_t step, uint32_t pending, Base64DataSink& sink) {
    if (step == 1) {
        sink.put((uint8_t)base64_encode_value(pending));
        sink.put('=');
        sink.put('=');
    } else if (step == 2) {
        sink.put((uint8_t)base64_encode_value(pending));
        sink.put('=');
    }
    sink.end();
}

int32_t Base64Encoder::encode(Base64DataSource& source, Base64DataSink& sink) {
    uint8_t b = 0;
    for (;;) {
        if (!source.next(b)) {
            encode_end(0, 0, sink);
            return 0;
        }
        const uint32_t b0 = b;
        sink.put((uint8_t)base64_encode_value(b0 >> 2));
        if (!source.next(b)) {
            encode_end(1, (b0 & 0x03) << 4, sink);
            return 0;
        }
        const uint32_t b1 = b;
        sink.put((uint8_t)base64_encode_value(((b0 & 0x03) << 4) | (b1 >> 4)));
        if (!source.next(b)) {
            encode_end(2, (b1 & 0x0F) << 2, sink);
            return 0;
        }
        const uint32_t b2 = b;
        sink.put((uint8_t)base64_encode_value(((b1 & 0x0F) << 2) | (b2 >> 6)));
        sink.put((uint8_t)base64_encode_value(b2 & 0x3F));
    }
}

int32_t Base64Decoder::base64_decode_value(uint8_t c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    // Told apart from other foreign characters for direct callers; fetch_onebyte skips both
    // negative values.
    if (c == '=') return -2;
    return -1;
}

int32_t Base64Decoder::fetch_onebyte(Base64DataSource& source) {
    uint8_t c = 0;
    while (source.next(c)) {
        const int32_t v = base64_decode_value(c);
        if (v >= 0) return v;
    }
    return -1;
}

int32_t Base64Decoder::decode(Base64DataSource& source, Base64DataSink& sink) {
    for (;;) {
        const int32_t v0 = fetch_onebyte(source);
        if (v0 < 0) break;
        const int32_t v1 = fetch_onebyte(source);
        // A lone last character carries only 6 bits, too few for a byte, so nothing is written for
        // it.
        if (v1 < 0) break;
        // Each byte goes out as soon as its bits are complete, which is why a short last group
        // needs no padding. "TQ" gives 19 << 2 | 16 >> 4 = 77, or 0x4D.
        sink.put((uint8_t)((v0 << 2) | (v1 >> 4)));
        const int32_t v2 = fetch_onebyte(source);
        if (v2 < 0) break;
        sink.put((uint8_t)(((v1 & 0x0F) << 4) | (v2 >> 2)));
        const int32_t v3 = fetch_onebyte(source);
        if (v3 < 0) break;
        sink.put((uint8_t)(((v2 & 0x03) << 6) | v3));
    }
    sink.end();
    return 0;
}

int32_t ScpTimer::start(uint32_t ms) {
    (void)oswrap_svcStopTimerMs(&m_timer);
    // The stop before it makes this a restart from now, also for a timer that is still running or
    // has expired.
    return oswrap_svcStartOneshotTimerMs(&m_timer, ms) == 0 ? 0 : (int32_t)0x80000000;
}

int32_t ScpTimer::stop() {
    (void)oswrap_svcStopTimerMs(&m_timer);
    return 0;
}

// Any status other than expired reads as false, a stopped timer's included.
bool ScpTimer::isExpired() { return oswrap_svcCheckOneshotTimerMs(&m_timer) == OSWRAP_R_EXPIRED; }

bool ScpTimer::isActive() { return oswrap_svcIsActiveTimerMs(&m_timer) == 0; }

int32_t ScpGetTaskId(uint16_t* id) { return oswrap_GetTskId(id); }

}  // namespace SCP
