#include "klib/klib_stoppoint.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <string>

namespace KLIB {

namespace {

const char* wanted() {
    static const char* const name = getenv("RV8_TEST_STOP_AT");
    return name;
}

std::atomic<bool> g_Stopped{false};

const char* heldAt() {
    static const char* const name = getenv("RV8_TEST_HOLD_AT");
    return name;
}

std::atomic<bool> g_Held{false};

void stopIfWanted(const std::string& name) {
    const char* w = wanted();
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
    const char* w = heldAt();
    if (w == nullptr || name == nullptr || strcmp(name, w) != 0 || g_Held.exchange(true)) return;
    const char* file = getenv("RV8_TEST_HOLD_FILE");
    if (file == nullptr || *file == '\0') return;
    const int fd = open(file, O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0) return;
    (void)close(fd);
    const timespec step{0, 5 * 1000 * 1000};
    for (int i = 0; i < 4000 && access(file, F_OK) == 0; ++i) (void)nanosleep(&step, nullptr);
}

}  // namespace KLIB
