// Room on a volume and in a folder, for writes a peer asks for: what it may
// add is bounded by what the console itself must keep free.
#include <dirent.h>
#include <errno.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <string>

#include "fsw/fsw.h"
#include "fsw/fsw_internal.h"

kerr_t fsw_getFreeSpace(uint64_t* bytes, const char* path) {
    if (bytes == nullptr || path == nullptr) return FSW_E_ARG;
    *bytes = 0;
    struct statvfs v;
    if (statvfs(path, &v) != 0) return fsw_failStatus(errno);
    // What a writer without the superuser's share may still use.
    *bytes = (uint64_t)v.f_bavail * (uint64_t)v.f_frsize;
    return FSW_OK;
}

kerr_t fsw_getDirUsage(uint32_t* files, uint64_t* bytes, const char* path, bool (*skip)(const char* name)) {
    if (files == nullptr || bytes == nullptr || path == nullptr) return FSW_E_ARG;
    *files = 0;
    *bytes = 0;
    DIR* dir = opendir(path);
    if (dir == nullptr) return fsw_failStatus(errno);
    const std::string base = std::string(path) + "/";
    while (const dirent* e = readdir(dir)) {
        if (skip != nullptr && skip(e->d_name)) continue;
        struct stat st;
        if (lstat((base + e->d_name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        ++*files;
        *bytes += (uint64_t)st.st_size;
    }
    closedir(dir);
    return FSW_OK;
}

kerr_t fsw_checkRoom(const char* path, uint64_t bytes) {
    uint64_t free = 0;
    const kerr_t r = fsw_getFreeSpace(&free, path);
    if (r < 0) return r;
    return free >= bytes && free - bytes >= FSW_FREE_SPACE_RESERVE ? FSW_OK : FSW_E_DQUOT;
}
