// The one guard for names that come from outside: a name is joined to its
// base folder only when it cannot reach anything outside that folder.
#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include "fsw/fsw.h"
#include "fsw/fsw_internal.h"
#include "klib/klib_cfg.h"

namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// The first rule the name breaks, or null. Both separators count, as
// fsw_makeDir cuts at both.
const char* lexicalFault(const char* name) {
    if (name[0] == '\0') return "empty name";
    if (isSeparator(name[0])) return "absolute name";
    for (const char* c = name; *c != '\0'; ++c)
        if ((unsigned char)*c < 0x20 || *c == 0x7F) return "control character";
    const char* p = name;
    for (;;) {
        const char* end = p;
        while (*end != '\0' && !isSeparator(*end)) ++end;
        size_t n = (size_t)(end - p);
        if (n == 0) return "empty component";
        if (n == 2 && p[0] == '.' && p[1] == '.') return "\"..\" component";
        if (*end == '\0') return nullptr;
        p = end + 1;
    }
}

bool insideBase(const char* real, const char* realBase) {
    size_t n = strlen(realBase);
    if (n == 1 && realBase[0] == '/') return true;
    return strncmp(real, realBase, n) == 0 && (real[n] == '\0' || real[n] == '/');
}

enum LinkCheck { kInside, kOutside, kError };

// Walks the part of joined below the base (which starts at offset from) one
// component at a time. Only symbolic links can lead elsewhere, so each link
// met must resolve to a place inside the base; the walk ends where the path
// stops existing or stops being a directory.
LinkCheck checkLinks(char* joined, size_t from, const char* base, int* err) {
    char* realBase = realpath(base, nullptr);
    if (realBase == nullptr) {
        *err = errno;
        // A base that does not exist yet has nothing below it.
        return errno == ENOENT ? kInside : kError;
    }
    LinkCheck result = kInside;
    size_t i = from;
    for (;;) {
        while (joined[i] != '\0' && joined[i] != '/') ++i;
        const char saved = joined[i];
        joined[i] = '\0';
        struct stat st;
        bool more = false;
        if (lstat(joined, &st) != 0) {
            if (errno != ENOENT && errno != ENOTDIR) {
                *err = errno;
                result = kError;
            }
        } else if (S_ISLNK(st.st_mode)) {
            // An unresolvable link (dangling, looping) may still be written
            // through to wherever it points: treat it as leaving.
            char* real = realpath(joined, nullptr);
            if (real == nullptr || !insideBase(real, realBase)) result = kOutside;
            free(real);
            more = result == kInside && saved != '\0';
        } else {
            more = S_ISDIR(st.st_mode) && saved != '\0';
        }
        joined[i] = saved;
        if (!more) break;
        ++i;
    }
    free(realBase);
    return result;
}

}  // namespace

kerr_t fsw_joinPath(char* path, uint32_t size, const char* base, const char* name) {
    if (path == nullptr || size == 0 || base == nullptr || base[0] == '\0' || name == nullptr)
        return FSW_E_ARG;
    if (const char* fault = lexicalFault(name)) {
        K_LOG("[E] fsw_joinPath - refused name (%s): %s\n", fault, KLIB::LogText(name).c_str());
        return FSW_E_ARG;
    }
    const size_t baseLen = strlen(base);
    const bool addSeparator = base[baseLen - 1] != '/';
    const size_t total = baseLen + (addSeparator ? 1 : 0) + strlen(name);
    if (total >= size) return FSW_E_NAMETOOLONG;

    char* joined = static_cast<char*>(malloc(total + 1));
    if (joined == nullptr) return FSW_E_NOMEM;
    memcpy(joined, base, baseLen);
    size_t from = baseLen;
    if (addSeparator) joined[from++] = '/';
    memcpy(joined + from, name, total - from + 1);

    int err = 0;
    kerr_t rc = FSW_OK;
    switch (checkLinks(joined, from, base, &err)) {
    case kInside:
        memcpy(path, joined, total + 1);
        break;
    case kOutside:
        K_LOG("[E] fsw_joinPath - refused name (a link leads out of the base): %s\n", KLIB::LogText(name).c_str());
        rc = FSW_E_ARG;
        break;
    case kError:
        rc = fsw_failStatus(err);
        break;
    }
    free(joined);
    return rc;
}
