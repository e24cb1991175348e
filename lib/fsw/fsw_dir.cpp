// Directories of the file-system wrapper: making, copying and removing trees,
// and listing.
#include <dirent.h>
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fsw/fsw.h"
#include "fsw/fsw_internal.h"
#include "klib/klib_cfg.h"
#include "klib/klib_string.h"

struct fsw_DirCell {
    DIR* stream;
};

namespace {

const uint32_t kEntryNameSize = 256;    // holds any entry name (NAME_MAX 255)
const size_t kMakeDirMax = 1024;

bool isDotEntry(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// dir + "/" + name in its own heap buffer; null when memory is short.
char* joinEntry(const char* dir, const char* name) {
    size_t a = strlen(dir), b = strlen(name);
    char* p = static_cast<char*>(malloc(a + 1 + b + 1));
    if (p == nullptr) return nullptr;
    memcpy(p, dir, a);
    p[a] = '/';
    memcpy(p + a + 1, name, b + 1);
    return p;
}

// mkdir that accepts an existing directory (also one reached through a link),
// but not an existing file in its place.
bool makeOneDir(const char* path) {
    if (mkdir(path, 0775) == 0) return true;
    if (errno != EEXIST) return false;
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// The entry walk shared by tree copy and removal: opens the listing and hands
// each entry other than "." and ".." to visit(name); the first failing entry
// ends the walk. who names the caller in the log texts.
template <typename Visit>
kerr_t walkEntries(const char* who, const char* dir, Visit visit) {
    fsw_DirHandle h = nullptr;
    if (fsw_openDir(&h, dir) < 0) return FSW_E_NOENT;
    kerr_t rc = FSW_OK;
    uint32_t size = 0;
    char* name = nullptr;
    if (fsw_readDirSize(h, &size) < 0) {
        K_LOG("[E] %s - cannot get a directory entry size!\n", who);
        rc = FSW_E_TREE;
    } else if ((name = static_cast<char*>(malloc(size))) == nullptr) {
        K_LOG("[E] %s - cannot allocate buffer memory!\n", who);
        rc = FSW_E_TREE;
    } else {
        for (;;) {
            kerr_t r = fsw_readDir(h, name, size);
            if (r == FSW_E_NOENT) break;
            if (r < 0) {
                K_LOG("[E] %s - cannot read a directory entry!\n", who);
                rc = FSW_E_TREE;
                break;
            }
            if (isDotEntry(name)) continue;
            if (!visit(name)) {
                rc = FSW_E_TREE;
                break;
            }
        }
    }
    free(name);
    if (fsw_closeDir(h) < 0) rc = FSW_E_TREE;
    return rc;
}

// A symbolic link is copied as the link itself, whatever it points to.
bool copyLink(const char* source, const char* destination) {
    char target[PATH_MAX];
    ssize_t n = readlink(source, target, sizeof target);
    if (n < 0 || n >= (ssize_t)sizeof target) return false;
    target[n] = '\0';
    struct stat st;
    if (lstat(destination, &st) == 0) {
        if (S_ISDIR(st.st_mode)) return false;
        if (unlink(destination) != 0) return false;
    }
    return symlink(target, destination) == 0;
}

// A link in the destination is replaced, not written through: it may point
// out of the tree.
bool dropDestinationLink(const char* destination) {
    struct stat st;
    if (lstat(destination, &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    return unlink(destination) == 0;
}

kerr_t copyTree(const char* source, const char* destination);

bool copyEntry(const char* source, const char* destination, const char* name) {
    char* from = joinEntry(source, name);
    char* to = joinEntry(destination, name);
    bool ok = false;
    struct stat st;
    // lstat: a link is never followed out of the tree.
    if (from == nullptr || to == nullptr) {
        K_LOG("[E] fsw_copyDir - cannot allocate buffer memory!\n");
    } else if (lstat(from, &st) != 0) {
        ok = false;
    } else if (S_ISLNK(st.st_mode)) {
        ok = copyLink(from, to);
    } else if (S_ISDIR(st.st_mode)) {
        ok = dropDestinationLink(to) && copyTree(from, to) == FSW_OK;
    } else if (S_ISREG(st.st_mode)) {
        ok = dropDestinationLink(to) && fsw_copy(from, to) == FSW_OK;
    } else {
        // Opening a FIFO would wait for a writer for ever; devices and
        // sockets have no contents to copy.
        K_LOG("[W] fsw_copyDir - skipped a special file: %s\n", from);
        ok = true;
    }
    free(from);
    free(to);
    return ok;
}

// Copies the entries of source into the existing folder destination.
kerr_t copyEntries(const char* source, const char* destination) {
    return walkEntries("fsw_copyDir", source, [&](const char* name) {
        return copyEntry(source, destination, name);
    });
}

kerr_t copyTree(const char* source, const char* destination) {
    if (fsw_makeDir(destination) != FSW_OK) return FSW_E_NOENT;
    return copyEntries(source, destination);
}

// A destination inside the source would be copied into itself until the
// paths grow too long.
bool destinationInsideSource(const char* source, const char* destination) {
    char* s = realpath(source, nullptr);
    char* d = realpath(destination, nullptr);
    bool inside = false;
    if (s && d) {
        size_t n = strlen(s);
        inside = strncmp(s, d, n) == 0 && (d[n] == '\0' || d[n] == '/' || n == 1);
    }
    free(s);
    free(d);
    return inside;
}

kerr_t removeTree(const char* path);

bool removeEntry(const char* dir, const char* name) {
    char* p = joinEntry(dir, name);
    if (p == nullptr) {
        K_LOG("[E] fsw_removeDir - cannot allocate buffer memory!\n");
        return false;
    }
    struct stat st;
    bool ok;
    // lstat: a link to a directory is removed as a link, its target is kept.
    if (lstat(p, &st) != 0) ok = false;
    else if (S_ISDIR(st.st_mode)) ok = removeTree(p) == FSW_OK;
    else ok = fsw_removeFile(p) == FSW_OK;
    free(p);
    return ok;
}

kerr_t removeTree(const char* path) {
    kerr_t rc = walkEntries("fsw_removeDir", path, [&](const char* name) {
        return removeEntry(path, name);
    });
    if (rc == FSW_E_NOENT) return rc;    // could not be opened
    if (rc != FSW_OK) return FSW_E_TREE;
    return remove(path) == 0 ? FSW_OK : FSW_E_TREE;
}

}  // namespace

kerr_t fsw_makeDir(const char* path) {
    if (path == nullptr) return FSW_E_ARG;
    int after = 0;
    (void)fsw_hookBefore(FSW_HOOK_MAKE_DIR, &after, path, nullptr);
    char buf[kMakeDirMax + 1];
    kerr_t rc = FSW_OK;
    size_t i = 0;
    for (; path[i] != '\0'; ++i) {
        if (i >= kMakeDirMax) {
            K_DBGBRK();
            rc = FSW_E_TREE;
            break;
        }
        if ((path[i] == '/' || path[i] == '\\') && i > 0) {
            buf[i] = '\0';
            if (!makeOneDir(buf)) {
                rc = FSW_E_TREE;
                break;
            }
        }
        buf[i] = path[i];
    }
    if (rc == FSW_OK) {
        buf[i] = '\0';
        if (!makeOneDir(buf)) rc = FSW_E_TREE;
    }
    fsw_hookAfter(FSW_HOOK_MAKE_DIR, after, path);
    return rc;
}

kerr_t fsw_makeOwnerDir(const char* path) {
    kerr_t rc = fsw_makeDir(path);
    if (rc != FSW_OK) return rc;
    if (chmod(path, 0700) != 0) return fsw_failStatus(errno);
    DIR* d = opendir(path);
    if (d == nullptr) return fsw_failStatus(errno);
    while (const dirent* e = readdir(d)) {
        if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0) continue;
        char* entry = joinEntry(path, e->d_name);
        if (entry == nullptr) {
            rc = FSW_E_NOMEM;
            continue;
        }
        // A link inside is left alone: what it points to is not this folder's.
        struct stat st;
        if (lstat(entry, &st) == 0 && !S_ISLNK(st.st_mode) && fsw_narrowToOwner(entry) != FSW_OK) rc = FSW_E_FAIL;
        free(entry);
    }
    closedir(d);
    return rc;
}

kerr_t fsw_narrowToOwner(const char* path) {
    if (path == nullptr) return FSW_E_ARG;
    struct stat st;
    if (stat(path, &st) != 0) return errno == ENOENT ? FSW_OK : fsw_failStatus(errno);
    const mode_t narrowed = st.st_mode & 07700;
    if ((st.st_mode & 07777) == narrowed) return FSW_OK;
    return chmod(path, narrowed) == 0 ? FSW_OK : fsw_failStatus(errno);
}

kerr_t fsw_copyDir(const char* source, const char* destination) {
    if (source == nullptr || destination == nullptr) return FSW_E_ARG;
    int after = 0;
    (void)fsw_hookBefore(FSW_HOOK_COPY_DIR, &after, source, destination);
    kerr_t rc;
    if (fsw_makeDir(destination) != FSW_OK) {
        rc = FSW_E_NOENT;
    } else if (destinationInsideSource(source, destination)) {
        K_LOG("[E] fsw_copyDir - the destination lies inside the source: %s\n", destination);
        rc = FSW_E_TREE;
    } else {
        rc = copyEntries(source, destination);
        if (rc != FSW_OK && rc != FSW_E_NOENT) rc = FSW_E_TREE;
    }
    fsw_hookAfter(FSW_HOOK_COPY_DIR, after, source);
    return rc;
}

kerr_t fsw_removeDir(const char* path, bool recursive) {
    if (path == nullptr) return FSW_E_ARG;
    int after = 0;
    (void)fsw_hookBefore(FSW_HOOK_REMOVE_DIR, &after, path, nullptr);
    kerr_t rc;
    struct stat st;
    if (!recursive || (lstat(path, &st) == 0 && S_ISLNK(st.st_mode))) {
        // A link named here is removed as a link too, never emptied through.
        rc = remove(path) == 0 ? FSW_OK : fsw_failStatus(errno);
    } else {
        rc = removeTree(path);
    }
    fsw_hookAfter(FSW_HOOK_REMOVE_DIR, after, path);
    return rc;
}

kerr_t fsw_openDir(fsw_DirHandle* handle, const char* path) {
    if (handle == nullptr) return FSW_E_ARG;
    *handle = nullptr;
    if (path == nullptr) return FSW_E_ARG;
    int after = 0;
    (void)fsw_hookBefore(FSW_HOOK_OPEN_DIR, &after, path, nullptr);
    kerr_t rc = FSW_OK;
    fsw_DirCell* cell = static_cast<fsw_DirCell*>(malloc(sizeof(fsw_DirCell)));
    if (cell == nullptr) {
        rc = FSW_E_NOMEM;
    } else if ((cell->stream = opendir(path)) == nullptr) {
        rc = fsw_failStatus(errno);
        free(cell);
    } else {
        *handle = cell;
    }
    fsw_hookAfter(FSW_HOOK_OPEN_DIR, after, path);
    return rc;
}

kerr_t fsw_readDirSize(fsw_DirHandle handle, uint32_t* size) {
    if (handle == nullptr || handle->stream == nullptr) return FSW_E_NOTDIR;
    if (size == nullptr) return FSW_E_ARG;
    *size = kEntryNameSize;
    return FSW_OK;
}

kerr_t fsw_readDir(fsw_DirHandle handle, char* name, uint32_t size) {
    if (handle == nullptr || handle->stream == nullptr) return FSW_E_NOTDIR;
    if (name == nullptr || size == 0) return FSW_E_ARG;
    int after = 0;
    (void)fsw_hookBefore(FSW_HOOK_READ_DIR, &after, handle, nullptr);
    errno = 0;
    struct dirent* e = readdir(handle->stream);
    kerr_t rc = FSW_OK;
    if (e != nullptr) {
        (void)klib_strcpy(name, size, e->d_name);    // cut to the caller's room
    } else {
        name[0] = '\0';
        rc = errno == 0 ? FSW_E_NOENT : fsw_failStatus(errno);
    }
    fsw_hookAfter(FSW_HOOK_READ_DIR, after, handle);
    return rc;
}

kerr_t fsw_closeDir(fsw_DirHandle handle) {
    if (handle == nullptr || handle->stream == nullptr) return FSW_E_NOTDIR;
    int after = 0;
    (void)fsw_hookBefore(FSW_HOOK_CLOSE_DIR, &after, handle, nullptr);
    errno = 0;
    kerr_t rc = closedir(handle->stream) == 0 ? FSW_OK : fsw_failStatus(errno);
    handle->stream = nullptr;
    fsw_hookAfter(FSW_HOOK_CLOSE_DIR, after, handle);
    free(handle);
    return rc;
}

namespace {

// Appends the next entry's name at position at of the buffer. The end of the
// listing is FSW_E_NOENT, as for fsw_readDir, so that a caller's loop ends.
kerr_t appendNextName(DIR* d, char* path, uint32_t size, size_t at) {
    errno = 0;
    struct dirent* e = readdir(d);
    if (e == nullptr) return errno == 0 ? FSW_E_NOENT : fsw_failStatus(errno);
    size_t n = strlen(e->d_name);
    if (at + n >= size) return FSW_E_NAMETOOLONG;
    memcpy(path + at, e->d_name, n + 1);
    return FSW_OK;
}

}  // namespace

kerr_t fsw_findFirst(fsw_FindHandle* find, char* path, uint32_t size, const char* directory) {
    if (find == nullptr || path == nullptr || size == 0 || directory == nullptr) return FSW_E_ARG;
    *find = nullptr;
    size_t at = strlen(directory);
    if (at >= size) return FSW_E_NAMETOOLONG;
    int after = 0;
    (void)fsw_hookBefore(FSW_HOOK_FIND_FIRST, &after, directory, nullptr);
    memcpy(path, directory, at + 1);
    kerr_t rc;
    DIR* d = opendir(directory);
    if (d == nullptr) {
        rc = fsw_failStatus(errno);
    } else if ((rc = appendNextName(d, path, size, at)) != FSW_OK) {
        closedir(d);
    } else {
        *find = d;
    }
    fsw_hookAfter(FSW_HOOK_FIND_FIRST, after, directory);
    return rc;
}

kerr_t fsw_findNext(fsw_FindHandle find, char* path, uint32_t size) {
    if (find == nullptr || path == nullptr || size == 0) return FSW_E_ARG;
    size_t len = strnlen(path, size);
    if (len == size) return FSW_E_ARG;
    // Keep the directory prefix: the previous name follows the last separator.
    size_t at = len;
    while (at > 0 && path[at - 1] != '/' && path[at - 1] != '\\') --at;
    int after = 0;
    (void)fsw_hookBefore(FSW_HOOK_FIND_NEXT, &after, find, nullptr);
    kerr_t rc = appendNextName(find, path, size, at);
    fsw_hookAfter(FSW_HOOK_FIND_NEXT, after, find);
    return rc;
}

kerr_t fsw_closeFindEntry(fsw_FindHandle* find) {
    if (find == nullptr) return FSW_E_ARG;
    if (*find == nullptr) return FSW_E_NOTDIR;
    int after = 0;
    (void)fsw_hookBefore(FSW_HOOK_CLOSE_FIND, &after, find, nullptr);
    errno = 0;
    kerr_t rc = closedir(*find) == 0 ? FSW_OK : fsw_failStatus(errno);
    *find = nullptr;
    fsw_hookAfter(FSW_HOOK_CLOSE_FIND, after, find);
    return rc;
}
