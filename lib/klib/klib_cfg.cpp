#include "klib/klib_cfg.h"

#include <string.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace {

// The backend and the calls that may be inside it. A call counts itself in
// the counter of the generation it read before it loads the backend, so a
// setter that swapped the backend can tell when every call that may hold the
// old one has left it. Every access is sequentially consistent: the waits
// rely on the order of a call's generation read, count and backend load
// against the setter's exchange, flip and counter reads. Each sits on its own
// cache line: the counters change on every call, the generation and the
// backend only when a setter runs. Each generation's count is spread over
// shards, a thread keeping to one, so threads that log at once do not pass
// one counter's line between them; a call leaves the shard it entered, so a
// shard read as empty holds no call that may have loaded the old backend.
struct alignas(64) LogBackendSlot {
    std::atomic<KLIB::ILogBackend*> backend{nullptr};
};
struct alignas(64) LogGeneration {
    std::atomic<unsigned int> value{0};
};
struct alignas(64) LogCallsInside {
    std::atomic<unsigned int> count{0};
};
constexpr unsigned int kLogCallShards = 16;
LogBackendSlot g_logBackend;
LogGeneration g_logGeneration;
LogCallsInside g_logCallsInside[2][kLogCallShards];
std::atomic<unsigned int> g_nextLogCallShard{0};
std::mutex g_logSetterLock;
// Backend calls this thread is inside: a setter called from one would wait
// for itself.
thread_local unsigned int t_logCallDepth = 0;
thread_local const unsigned int t_logCallShard =
    g_nextLogCallShard.fetch_add(1, std::memory_order_relaxed) % kLogCallShards;

// One call into the backend, counted while it lasts.
class LogBackendCall {
public:
    LogBackendCall()
        : m_Inside(g_logCallsInside[g_logGeneration.value.load() & 1u][t_logCallShard].count) {
        (void)m_Inside.fetch_add(1);
        ++t_logCallDepth;
        m_Backend = g_logBackend.backend.load();
    }
    ~LogBackendCall() {
        --t_logCallDepth;
        (void)m_Inside.fetch_sub(1);
    }
    LogBackendCall(const LogBackendCall&) = delete;
    LogBackendCall& operator=(const LogBackendCall&) = delete;

    KLIB::ILogBackend* backend() const { return m_Backend; }

private:
    std::atomic<unsigned int>& m_Inside;
    KLIB::ILogBackend* m_Backend;
};

void waitUntilNoCallInside(unsigned int generation) {
    for (LogCallsInside& shard : g_logCallsInside[generation])
        while (shard.count.load() != 0) std::this_thread::yield();
}

}  // namespace

namespace KLIB {

ILogBackend* SetLogBackend(ILogBackend* backend) {
    if (t_logCallDepth != 0) {
        K_DBGBRK();
        return nullptr;
    }
    std::lock_guard<std::mutex> hold(g_logSetterLock);
    ILogBackend* previous = g_logBackend.backend.exchange(backend);
    const unsigned int current = g_logGeneration.value.load();
    // A call counted in the other generation read it before the last setter
    // flipped it, so it may have loaded any backend up to the one just taken
    // out. Calls that start now read the current generation and do not hold
    // this wait up.
    waitUntilNoCallInside(current ^ 1u);
    // Calls that start after the flip count in the other generation and load
    // the new backend; those of the current one may hold the previous.
    g_logGeneration.value.store(current ^ 1u);
    waitUntilNoCallInside(current);
    return previous;
}

LogText::LogText(const char* text) {
    static const char kHex[] = "0123456789ABCDEF";
    const size_t room = sizeof m_Text - 4;  // "..." and the end
    size_t n = 0;
    for (const char* p = text != nullptr ? text : ""; *p != 0; ++p) {
        const unsigned char c = (unsigned char)*p;
        const bool plain = c >= 0x20 && c != 0x7F && c != '\\';
        if (n + (plain ? 1 : 4) > room) {
            memcpy(m_Text + n, "...", 3);
            n += 3;
            break;
        }
        if (plain) {
            m_Text[n++] = (char)c;
        } else {
            m_Text[n++] = '\\';
            m_Text[n++] = 'x';
            m_Text[n++] = kHex[c >> 4];
            m_Text[n++] = kHex[c & 15];
        }
    }
    m_Text[n] = 0;
}

LogNumber::LogNumber(unsigned long long value) {
    char digits[sizeof m_Text];
    size_t n = 0;
    do {
        digits[n++] = (char)('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (size_t i = 0; i < n; ++i) m_Text[i] = digits[n - 1 - i];
    m_Text[n] = 0;
}

ILogBackend* GetLogBackend() { return g_logBackend.backend.load(); }

}  // namespace KLIB

int klib_cfg_devicelog_head(const char* path, int line) {
    const LogBackendCall call;
    if (KLIB::ILogBackend* b = call.backend()) b->deviceLogHead(path ? path : "", line);
    return 0;
}

int klib_cfg_devicelog_msg(const char* format, ...) {
    const LogBackendCall call;
    if (KLIB::ILogBackend* b = call.backend()) {
        va_list args;
        va_start(args, format);
        b->deviceLogMsg(format ? format : "", args);
        va_end(args);
    }
    return 0;
}

int klib_cfg_harderror_head(const char* path, int line) {
    const LogBackendCall call;
    if (KLIB::ILogBackend* b = call.backend()) b->hardErrorHead(path ? path : "", line);
    return 0;
}

int klib_cfg_harderror_msg(const char* format, ...) {
    const LogBackendCall call;
    if (KLIB::ILogBackend* b = call.backend()) {
        va_list args;
        va_start(args, format);
        b->hardErrorMsg(format ? format : "", args);
        va_end(args);
    }
    return 0;
}

int klib_cfg_dbgbrk(const char* path, int line) {
    const LogBackendCall call;
    if (KLIB::ILogBackend* b = call.backend()) b->debugBreak(path ? path : "", line);
    return 0;
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Sanitizer builds only. The leak check at exit follows the thread storage of
// modules loaded at run time (Qt's image plug-ins load some) by guessing the C
// library's layout, and a wrong guess crashes its tracer after every case has
// passed; the threads' static storage and stacks are still scanned.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif
#endif
