// The guard for outside names: whatever it accepts stays inside the base.
// The base holds "in" (a link to the base itself) and "out" (a link to /).
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>

#include "fsw/fsw.h"

namespace {

std::string g_base;

void removeBase() {
    unlink((g_base + "/in").c_str());
    unlink((g_base + "/out").c_str());
    rmdir(g_base.c_str());
}

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// Would the name, walked from the base, pass through "out"?
bool reachesOut(const std::string& name) {
    size_t i = 0;
    while (i <= name.size()) {
        size_t end = name.find('/', i);
        if (end == std::string::npos) end = name.size();
        const std::string comp = name.substr(i, end - i);
        if (comp == "out") return true;
        if (comp != "in" && comp != ".") return false;    // nothing else exists
        i = end + 1;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char tmpl[] = "/tmp/fsw-fuzz-XXXXXX";
    if (mkdtemp(tmpl) == nullptr) abort();
    g_base = tmpl;
    if (symlink(".", (g_base + "/in").c_str()) != 0) abort();
    if (symlink("/", (g_base + "/out").c_str()) != 0) abort();
    atexit(removeBase);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (g_base.empty()) LLVMFuzzerInitialize(nullptr, nullptr);    // replay driver
    const std::string name(reinterpret_cast<const char*>(data), strnlen((const char*)data, size));
    char out[512];
    if (fsw_joinPath(out, sizeof out, g_base.c_str(), name.c_str()) != FSW_OK) return 0;

    if (std::string(out) != g_base + "/" + name) abort();
    if (name.empty() || isSeparator(name[0])) abort();
    size_t i = 0;
    for (;;) {
        size_t end = i;
        while (end < name.size() && !isSeparator(name[end])) ++end;
        const std::string comp = name.substr(i, end - i);
        if (comp.empty() || comp == "..") abort();
        if (end == name.size()) break;
        i = end + 1;
    }
    if (reachesOut(name)) abort();
    return 0;
}
