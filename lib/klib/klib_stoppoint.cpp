/*
 * Environment variables pick one named place in the program, and arriving there stops the process,
 * blocks one thread or makes a caller leave work undone. Stops go through wanted and stopIfWanted;
 * both kinds of hold go through holdsAt and share g_Held, so a process gets one hold of either
 * kind until test_ResetHoldPoint. The hold file is the channel to the test: its appearance says
 * the place was reached, its removal ends the hold.
 */
#include "klib/klib_stoppoint.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>

namespace KLIB {

namespace {

const char* wanted() {
    // The static is filled once, so a later change of the variable has no effect, and
    // test_ResetHoldPoint does not renew it.
    static const char* const name = getenv("RV8_TEST_STOP_AT");
    return name;
}

std::atomic<bool> g_Stopped{false};

// RV8_TEST_HOLD_AT, read on the first call (again after a test's reset).
enum HoldSetting : int { HOLD_UNREAD, HOLD_NONE, HOLD_NAMED };
std::atomic<int> g_HoldSetting{HOLD_UNREAD};
std::mutex g_HoldLock;  // the name, and its reading
std::string g_HoldName;

std::atomic<bool> g_Held{false};

// The place named prefix followed by name (prefix may be empty).
bool holdsAt(const char* prefix, const char* name) {
    int setting = g_HoldSetting.load(std::memory_order_acquire);
    if (setting == HOLD_NONE) return false;
    std::lock_guard<std::mutex> guard(g_HoldLock);
    // Another thread may have read the variable while this one waited for the lock, so the setting
    // is loaded again before deciding to read it.
    setting = g_HoldSetting.load(std::memory_order_relaxed);
    if (setting == HOLD_UNREAD) {
        const char* w = getenv("RV8_TEST_HOLD_AT");
        g_HoldName = w != nullptr ? w : "";
        setting = w != nullptr ? HOLD_NAMED : HOLD_NONE;
        g_HoldSetting.store(setting, std::memory_order_release);
    }
    const size_t head = strlen(prefix);
    // Compares in two pieces without building a string: for "field:" and "Mixing", head is 6 and
    // the rest of g_HoldName must equal "Mixing" to its end.
    return setting == HOLD_NAMED && g_HoldName.size() >= head && g_HoldName.compare(0, head, prefix) == 0 &&
           g_HoldName.compare(head, std::string::npos, name) == 0;
}

// Of a hold that does not wait: its file's making, and its end.
std::chrono::steady_clock::time_point g_HoldingSince;  // under g_HoldLock
std::atomic<bool> g_HoldingOver{false};
constexpr std::chrono::seconds kHoldLimit{20};

bool makeHoldFile(const char* file) {
    const int fd = open(file, O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    (void)close(fd);
    return true;
}

void stopIfWanted(const std::string& name) {
    const char* w = wanted();
    // The exchange comes last, so a name that does not match leaves the single stop unused.
    if (w == nullptr || name != w || g_Stopped.exchange(true)) return;
    (void)raise(SIGSTOP);
}

}  // namespace

void stopPoint(const char* name) {
    if (wanted() == nullptr || name == nullptr) return;
    stopIfWanted(name);
}

void stopPoint(const char* prefix, const char* name) {
    if (wanted() == nullptr || prefix == nullptr || name == nullptr) return;
    stopIfWanted(std::string(prefix) + name);
}

void holdPoint(const char* name) {
    if (name == nullptr || !holdsAt("", name) || g_Held.exchange(true)) return;
    const char* file = getenv("RV8_TEST_HOLD_FILE");
    if (file == nullptr || *file == '\0' || !makeHoldFile(file)) return;
    const timespec step{0, 5 * 1000 * 1000};
    // 4000 steps of 5 ms give the 20 s limit.
    for (int i = 0; i < 4000 && access(file, F_OK) == 0; ++i) (void)nanosleep(&step, nullptr);
}

bool holding(const char* prefix, const char* name) {
    if (prefix == nullptr || name == nullptr || g_HoldingOver.load(std::memory_order_acquire) ||
        !holdsAt(prefix, name))
        return false;
    const char* file = getenv("RV8_TEST_HOLD_FILE");
    if (file == nullptr || *file == '\0') return false;
    // Taken only after holdsAt has returned, because holdsAt locks the same non-recursive mutex.
    std::lock_guard<std::mutex> guard(g_HoldLock);
    const auto now = std::chrono::steady_clock::now();
    if (!g_Held.exchange(true)) {
        if (!makeHoldFile(file)) {
            g_HoldingOver.store(true, std::memory_order_release);
            return false;
        }
        g_HoldingSince = now;
        return true;
    }
    if (!g_HoldingOver.load(std::memory_order_relaxed) && now - g_HoldingSince < kHoldLimit &&
        access(file, F_OK) == 0)
        return true;
    // Latches the end: a file that appears again later does not revive the hold.
    g_HoldingOver.store(true, std::memory_order_release);
    return false;
}

void test_ResetHoldPoint() {
    std::lock_guard<std::mutex> guard(g_HoldLock);
    g_HoldSetting.store(HOLD_UNREAD, std::memory_order_release);
    g_Held.store(false);
    g_HoldingOver.store(false, std::memory_order_release);
}

}  // namespace KLIB
