#include "dbgc/dbgc_output.h"

#include <pthread.h>
#include <stdio.h>

#include <atomic>
#include <mutex>
#include <new>

#include "dbgc/LogBackend.h"
#include "klib/KVector.h"
#include "klib/klib_printf.h"
#include "klib/klib_string.h"
#include "oswrap/oswrap.h"
#include "oswrap/oswrap_life.h"

namespace {

const uint16_t NO_SEMAPHORE = 0xFFFF;

struct OutputState {
    // Of the OS wrapper's present life only: a new thread system hands its
    // ids out afresh, so the semaphore is made again in each life.
    OSWRAP::LifeId semId;
    // The OS wrapper's life dbgFinalize ended the output in, 0 before.
    std::atomic<uint32_t> finalisedIn{0};
    std::atomic<unsigned int> mode{1};
    std::mutex createGuard;  // one creator or deleter of the semaphore at a time
    std::mutex standIn;      // the log section while no semaphore exists
    KLIB::KVector<DBGC::IDebugConsoleLowIO*> lowIOList{0, "DBGC::gLowIOList"};
    char buffer[DBGC_PRINT_BUFFER_SIZE] = {};

    OutputState() { (void)lowIOList.reserve(DBGC_MAX_LOWIO); }
};

// Finalised for the rest of that life and past its end; a new start of the
// OS wrapper (a new thread system, whose debug console registers again)
// opens the output again.
bool Finalised(const OutputState& s) {
    const uint32_t finalisedIn = s.finalisedIn.load(std::memory_order_acquire);
    if (finalisedIn == 0) return false;
    const uint32_t life = oswrap_GetLife();
    return life == 0 || life == finalisedIn;
}

uint16_t Semaphore(const OutputState& s) {
    const uint16_t id = s.semId.get();
    return id != 0 ? id : NO_SEMAPHORE;
}

// Never destroyed: static objects may still print while the process ends.
OutputState& State() {
    alignas(OutputState) static unsigned char storage[sizeof(OutputState)];
    static OutputState* state = [] {
        OutputState* s = new (storage) OutputState();
        DBGC::autoInstallLogBackend();
        return s;
    }();
    return *state;
}

// The output list exists from program start, and with it the log backend.
[[maybe_unused]] const bool g_startUp = (State(), true);

enum Held : uint8_t { HELD_NONE, HELD_SEMAPHORE, HELD_STAND_IN };
thread_local Held t_held = HELD_NONE;
thread_local uint16_t t_heldSemId = 0;

// Log lines of several threads queue here before the semaphore: a short
// spinning lock hands a line on cheaply, where the semaphore's wait and wake
// would make every line of a busy moment pay for a sleep. The semaphore is
// then met by one line at a time and still keeps lines apart from the
// locked prints and from holders of the critical section.
class LineQueue {
public:
    LineQueue() {
        pthread_mutexattr_t a;
        pthread_mutexattr_init(&a);
        pthread_mutexattr_settype(&a, PTHREAD_MUTEX_ADAPTIVE_NP);
        pthread_mutex_init(&m_lock, &a);
        pthread_mutexattr_destroy(&a);
    }
    void lock() { pthread_mutex_lock(&m_lock); }
    void unlock() { pthread_mutex_unlock(&m_lock); }

private:
    pthread_mutex_t m_lock;
};

// Never destroyed, as the output state.
LineQueue& Lines() {
    alignas(LineQueue) static unsigned char storage[sizeof(LineQueue)];
    static LineQueue* queue = new (storage) LineQueue();
    return *queue;
}
thread_local bool t_inLineQueue = false;
// Set while this thread reports a semaphore that cannot be created: the debug
// break prints through dbgPrintf, which would try again and report again.
thread_local bool t_reportingCreation = false;

bool CreateSemaphore(OutputState& s) {
    if (Semaphore(s) != NO_SEMAPHORE) return true;
    std::lock_guard<std::mutex> guard(s.createGuard);
    if (Semaphore(s) != NO_SEMAPHORE) return true;
    if (Finalised(s)) return false;
    T_CSEM c{};
    c.isemcnt = 1;
    c.name = "DBGC";
    uint16_t id = 0;
    if (oswrap_AcreSem(&id, &c) != OSWRAP_E_OK) return false;
    s.semId.keep(id);
    return true;
}

// The semaphore exists afterwards, or a debug break reported that it cannot.
bool EnsureSemaphore(OutputState& s) {
    if (CreateSemaphore(s)) return true;
    if (!t_reportingCreation) {
        t_reportingCreation = true;
        K_DBGBRK();
        t_reportingCreation = false;
    }
    return false;
}

int WriteOut(OutputState& s, const char* text, uint32_t length) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    for (DBGC::IDebugConsoleLowIO* io : s.lowIOList) {
        uint32_t done = 0;
        while (done < length) {
            unsigned int taken = 0;
            if (KLIB_FAILED(io->send(bytes + done, length - done, &taken))) break;
            if (KLIB_FAILED(io->flush())) break;
            if (taken == 0 || taken >= length - done) break;
            done += taken;
        }
    }
    if (length) fwrite(text, 1, length, stdout);
    return (int)length;
}

int WriteOut(OutputState& s, const char* text) {
    uint32_t length = 0;
    (void)klib_strnlen_s(text, 0xFFFFFFFFu, &length);
    return WriteOut(s, text, length);
}

KLIB_PRINTF_LIKE(2, 0) int FormatAndWrite(OutputState& s, const char* format, va_list args) {
    s.buffer[0] = '\0';
    if (KLIB_FAILED(klib_vsnprintf(s.buffer, sizeof s.buffer, nullptr, format, args))) return 0;
    return WriteOut(s, s.buffer);
}

// Runs `print` holding the semaphore, unless this thread holds the section
// already (taking it again would never return).
template <typename Print>
int LockedPrint(Print print) {
    OutputState& s = State();
    if (Finalised(s)) return 0;
    if (!EnsureSemaphore(s)) return 0;
    if (s.mode.load(std::memory_order_relaxed) == 0) return 0;
    if (t_held != HELD_NONE) return print(s);
    const uint16_t id = Semaphore(s);
    if (id == NO_SEMAPHORE || oswrap_WaiSem(id) != OSWRAP_E_OK) return 0;
    t_held = HELD_SEMAPHORE;
    t_heldSemId = id;
    const int n = print(s);
    t_held = HELD_NONE;
    (void)oswrap_SigSem(id);
    return n;
}

kerr_t ConvertNumber(uint32_t* value, const char* text, int base, uint32_t limit) {
    return klib_strntoul(value, text, nullptr, base, limit);
}

kerr_t ConvertCase(char* text, int (*convert)(int)) {
    if (text) {
        for (char* p = text; *p; ++p) *p = (char)convert((unsigned char)*p);
    }
    return KERR_OK;
}

}  // namespace

namespace DBGC {

void enterLogSection() {
    if (t_held != HELD_NONE) return;
    Lines().lock();
    t_inLineQueue = true;
    OutputState& s = State();
    if (!Finalised(s)) (void)CreateSemaphore(s);
    const uint16_t id = Semaphore(s);
    if (id != NO_SEMAPHORE && oswrap_WaiSem(id) == OSWRAP_E_OK) {
        t_held = HELD_SEMAPHORE;
        t_heldSemId = id;
        return;
    }
    s.standIn.lock();
    t_held = HELD_STAND_IN;
}

int writeLogText(const char* text, uint32_t length) {
    OutputState& s = State();
    if (!text || s.mode.load(std::memory_order_relaxed) == 0) return 0;
    return WriteOut(s, text, length);
}

void leaveLogSection() {
    const Held held = t_held;
    t_held = HELD_NONE;
    if (held == HELD_SEMAPHORE) {
        (void)oswrap_SigSem(t_heldSemId);
    } else if (held == HELD_STAND_IN) {
        State().standIn.unlock();
    }
    if (t_inLineQueue) {
        t_inLineQueue = false;
        Lines().unlock();
    }
}

}  // namespace DBGC

kerr_t dbgAddLowIO(DBGC::IDebugConsoleLowIO& io) {
    OutputState& s = State();
    if (Finalised(s)) return KERR_OK;
    if (!EnsureSemaphore(s)) return KERR_OK;
    if (s.lowIOList.size() >= DBGC_MAX_LOWIO) return KERR_FAIL;
    return KLIB_FAILED(s.lowIOList.push_back(&io)) ? KERR_FAIL : KERR_OK;
}

kerr_t dbgFinalize() {
    OutputState& s = State();
    const uint16_t id = Semaphore(s);
    if (id == NO_SEMAPHORE) return KERR_FAIL;
    if (oswrap_WaiSem(id) != OSWRAP_E_OK) return KERR_FAIL;
    s.lowIOList.clear();
    s.finalisedIn.store(oswrap_GetLife(), std::memory_order_release);
    (void)oswrap_SigSem(id);
    std::lock_guard<std::mutex> guard(s.createGuard);
    const kerr_t r = oswrap_DelSem(id);
    s.semId.keep(0);
    return r == OSWRAP_E_OK ? KERR_OK : KERR_FAIL;
}

kerr_t dbgEnterCriticalSection() {
    const uint16_t id = Semaphore(State());
    const kerr_t r = oswrap_WaiSem(id);
    if (r == OSWRAP_E_OK && t_held == HELD_NONE) {
        t_held = HELD_SEMAPHORE;
        t_heldSemId = id;
    }
    return r;
}

kerr_t dbgLeaveCriticalSection() {
    const uint16_t id = Semaphore(State());
    if (t_held == HELD_SEMAPHORE && t_heldSemId == id) t_held = HELD_NONE;
    return oswrap_SigSem(id);
}

kerr_t dbgSetDbgMode(unsigned int mode) {
    if (mode > 1) return KERR_FAIL;
    State().mode.store(mode, std::memory_order_relaxed);
    return KERR_OK;
}

unsigned int dbgGetDbgMode() { return State().mode.load(std::memory_order_relaxed); }

int dbgVPrintf(const char* format, va_list args) {
    if (!format) return 0;
    va_list copy;
    va_copy(copy, args);
    const int n = LockedPrint([&](OutputState& s) { return FormatAndWrite(s, format, copy); });
    va_end(copy);
    return n;
}

int dbgPrintf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = dbgVPrintf(format, args);
    va_end(args);
    return n;
}

int dbgPrintStr(const char* text) {
    if (!text) return 0;
    return LockedPrint([&](OutputState& s) { return WriteOut(s, text); });
}

int dbgVPrintfRaw(const char* format, va_list args) {
    OutputState& s = State();
    if (!format || s.mode.load(std::memory_order_relaxed) == 0) return 0;
    return FormatAndWrite(s, format, args);
}

int dbgPrintfRaw(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = dbgVPrintfRaw(format, args);
    va_end(args);
    return n;
}

kerr_t dbgCnvHex2Bin(uint32_t* value, const char* text) { return ConvertNumber(value, text, 16, 8); }
kerr_t dbgCnvDec2Bin(uint32_t* value, const char* text) { return ConvertNumber(value, text, 10, 10); }
kerr_t dbgCnvBit2Bin(uint32_t* value, const char* text) { return ConvertNumber(value, text, 2, 32); }

kerr_t dbgCnvChrBig2Small(char* text) { return ConvertCase(text, klib_tolower); }
kerr_t dbgCnvChrSmall2Big(char* text) { return ConvertCase(text, klib_toupper); }
