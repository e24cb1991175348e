#include "klib/klib_stoppoint.h"

#include <signal.h>
#include <stdlib.h>
#include <string.h>

#include <atomic>
#include <string>

namespace KLIB {

namespace {

const char* wanted() {
    static const char* const name = getenv("RV8_TEST_STOP_AT");
    return name;
}

std::atomic<bool> g_Stopped{false};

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

}  // namespace KLIB
