// Room on a volume and in a folder, for writes a peer asks for: what it may
// add is bounded by what the console itself must keep free; and the bound on
// the folders that keep files aside for the user.
#include <dirent.h>
#include <errno.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fsw/fsw.h"
#include "fsw/fsw_internal.h"
#include "klib/klib_cfg.h"

// Once the arguments pass, the result is zeroed before the volume is asked, so a failed query
// leaves 0 there and not an old figure.
kerr_t fsw_getFreeSpace(uint64_t* bytes, const char* path) {
    if (bytes == nullptr || path == nullptr) return FSW_E_ARG;
    *bytes = 0;
    struct statvfs v;
    if (statvfs(path, &v) != 0) return fsw_failStatus(errno);
    // What a writer without the superuser's share may still use.
    *bytes = (uint64_t)v.f_bavail * (uint64_t)v.f_frsize;
    return FSW_OK;
}

// Counts the regular files lying directly in the folder; subfolders are not entered. Since lstat
// does not follow links, a symbolic link is left out whatever it points to. An entry that vanishes
// between readdir and lstat is passed over, not reported as an error.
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
    // The first test must come before the subtraction, which is unsigned: with 5 bytes free and 8
    // wanted it would wrap to a huge number and pass. Leaving exactly the reserve is accepted.
    return free >= bytes && free - bytes >= FSW_FREE_SPACE_RESERVE ? FSW_OK : FSW_E_DQUOT;
}

// Removes files from the front of a sorted list until count, total size and the volume's free
// space are all within bounds. With limits of 2 files and 100 bytes and files of 30, 40, 20 and
// 150 bytes, oldest first, the 150 goes, then the 30, leaving 60 bytes in 2 files. The result is
// the number removed, also 0 when the folder cannot be opened.
uint32_t fsw_boundKeptFolder(const char* path, uint32_t maxFiles, uint64_t maxBytes) {
    if (path == nullptr) return 0;
    struct Kept {
        std::string name;
        struct timespec since;
        uint64_t bytes;
    };
    std::vector<Kept> kept;
    uint64_t total = 0;
    DIR* dir = opendir(path);
    if (dir == nullptr) return 0;
    const std::string base = std::string(path) + "/";
    while (const dirent* e = readdir(dir)) {
        struct stat st;
        if (lstat((base + e->d_name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        kept.push_back(Kept{e->d_name, st.st_ctim, (uint64_t)st.st_size});
        total += (uint64_t)st.st_size;
    }
    closedir(dir);
    // A file the folder cannot hold at all goes first, whatever its age.
    std::sort(kept.begin(), kept.end(), [maxBytes](const Kept& a, const Kept& b) {
        // By age alone, an old 10-byte file would be lost before a newer one of 150 under a limit
        // of 100, though removing the larger is enough.
        if ((a.bytes > maxBytes) != (b.bytes > maxBytes)) return a.bytes > maxBytes;
        if (a.since.tv_sec != b.since.tv_sec) return a.since.tv_sec < b.since.tv_sec;
        if (a.since.tv_nsec != b.since.tv_nsec) return a.since.tv_nsec < b.since.tv_nsec;
        // Equal times fall back to the name, so the order never depends on how readdir lists the
        // folder.
        return a.name < b.name;
    });
    uint32_t removed = 0;
    size_t left = kept.size();
    for (const Kept& k : kept) {
        uint64_t free = 0;
        // Asked anew each round, as a removal may have freed enough. A failed query counts as not
        // low, so it causes no removal by itself.
        const bool low = fsw_getFreeSpace(&free, path) >= 0 && free < FSW_FREE_SPACE_RESERVE;
        if (left <= maxFiles && total <= maxBytes && !low) break;
        const std::string file = base + k.name;
        // A file already gone counts as removed, so the count and total stay in step with the
        // folder.
        if (remove(file.c_str()) != 0 && errno != ENOENT) {
            K_LOG("[E] fsw_boundKeptFolder - %s cannot be removed (errno %d)\n", KLIB::LogText(file.c_str()).c_str(),
                  errno);
            // The file still counts in left and total, so later ones may be removed in its place.
            continue;
        }
        --left;
        total -= k.bytes;
        ++removed;
        K_LOG("[W] fsw_boundKeptFolder - %s (%s bytes) removed, %s: the folder keeps at most %u files, %s bytes%s\n",
              KLIB::LogText(file.c_str()).c_str(), std::to_string(k.bytes).c_str(),
              k.bytes > maxBytes ? "more than it holds" : "the one kept longest", maxFiles,
              std::to_string(maxBytes).c_str(), low ? ", and its volume its reserve free" : "");
    }
    return removed;
}
