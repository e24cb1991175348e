// File operations, time stamps and attributes of the file-system wrapper.
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <string>

#include "fsw/file_uuid.h"
#include "fsw/fsw.h"
#include "fsw/fsw_internal.h"
#include "klib/klib_cfg.h"

namespace {

// A null slot is the default hook: it leaves the flag at 0 and returns 0.
// Zero-initialised, so it holds before any constructor runs. Each slot is an
// atomic pointer: a table may be set while other threads work with files (a
// test observing a running thread), and a thread then sees a slot's old hook
// or its new one, never a torn one. Slots are set one by one, not as a whole.
struct HookTable {
    // One pointer per hook number. The largest before-hook number is FSW_HOOK_FORMAT, 61, and its
    // after-hook takes 62, the last index of an array of 63, so a new pair needs a larger
    // FSW_HOOK_COUNT.
    std::atomic<fsw_Hook> slot[FSW_HOOK_COUNT];
};
HookTable g_hooks;

// Turns a caller's handle back into its stream, or null when there is none. The test for 0 also
// catches a variable that was zeroed and never opened. A closed handle can't be told from an open
// one, because fsw_close leaves the value in place, so callers must stop using it themselves.
FILE* streamOf(const fsw_FileHandle* handle) {
    if (handle == nullptr || *handle == FSW_NO_FILE || *handle == 0) return nullptr;
    return reinterpret_cast<FILE*>(*handle);
}

}  // namespace

// Clears the caller's flag first, so with a null slot the after-hook is skipped as well. The slot
// is loaded once into h: testing and calling the same copy means that a table set in between can't
// turn the call into one through null.
int32_t fsw_hookBefore(int slot, int* callAfter, const void* arg1, const void* arg2) {
    *callAfter = 0;
    fsw_Hook h = g_hooks.slot[slot].load(std::memory_order_acquire);
    return h ? h(callAfter, arg1, arg2) : 0;
}

// The after-hook sits one slot above its before-hook, for example 7 and 8 for open. Its slot is
// loaded anew here, so when the table changes during an operation, the old before-hook can be
// followed by the new after-hook.
void fsw_hookAfter(int slot, int callAfter, const void* arg1) {
    if (!callAfter) return;
    fsw_Hook h = g_hooks.slot[slot + 1].load(std::memory_order_acquire);
    if (h) (void)h(nullptr, arg1, nullptr);
}

// Several errno values share a status, so a caller can't get the errno back from it. Anything not
// listed, such as EACCES or ENOSPC, ends as FSW_E_FAIL.
kerr_t fsw_errnoToStatus(int err) {
    switch (err) {
    case 0: return FSW_OK;
    case ENOENT: return FSW_E_NOENT;
    case EIO: return FSW_E_IO;
    case ENOMEM: return FSW_E_NOMEM;
    case EEXIST: return FSW_E_EXIST;
    case ENOTDIR:
    case EISDIR:
    case ELOOP:
    case ESTALE: return FSW_E_NOTDIR;
    case EINVAL: return FSW_E_ARG;
    case EMFILE: return FSW_E_MFILE;
    case ETXTBSY: return FSW_E_TXTBSY;
    case EFBIG: return FSW_E_FBIG;
    case ENOTSUP: return FSW_E_NOTSUP;
    case ENAMETOOLONG: return FSW_E_NAMETOOLONG;
    case ENOTEMPTY: return FSW_E_NOTEMPTY;
    case EDQUOT: return FSW_E_DQUOT;
    default: return FSW_E_FAIL;
    }
}

// For use once a call is known to have failed. C stream functions need not set errno, and a 0
// passed through fsw_errnoToStatus would come out as FSW_OK; here it becomes FSW_E_FAIL. That is
// why callers set errno to 0 before stream calls: a stale value would name the wrong cause.
kerr_t fsw_failStatus(int err) { return err == 0 ? FSW_E_FAIL : fsw_errnoToStatus(err); }

// ---- time records ----

namespace {

void recordFromTm(const struct tm& tm, fsw_DateTime* out) {
    out->year = (uint16_t)(tm.tm_year + 1900);
    out->month = (uint8_t)(tm.tm_mon + 1);
    out->day = (uint8_t)tm.tm_mday;
    out->hour = (uint8_t)tm.tm_hour;
    out->minute = (uint8_t)tm.tm_min;
    out->second = (uint8_t)tm.tm_sec;
}

// Undoes the offsets of struct tm: year 2024 becomes 124 and month 1 becomes 0. Nothing is
// range-checked here. The fields stay as given until mktime or timegm normalises them, so 31 April
// turns into 1 May.
struct tm tmFromRecord(const fsw_DateTime* in) {
    struct tm tm;
    memset(&tm, 0, sizeof tm);
    tm.tm_year = (int)in->year - 1900;
    tm.tm_mon = (int)in->month - 1;
    tm.tm_mday = in->day;
    tm.tm_hour = in->hour;
    tm.tm_min = in->minute;
    tm.tm_sec = in->second;
    return tm;
}

// A record to be set: year from 1900, hour, minute and second in range; month
// and day are normalised by the conversion.
bool validForSetting(const fsw_DateTime* r) {
    // The lower bound keeps tm_year from going negative. Seconds of 60 and 61 pass and are carried
    // into the next minute by the conversion.
    return r->year >= 1900 && r->hour <= 23 && r->minute <= 59 && r->second <= 61;
}

// Gives a record a defined value, 2000-01-01 00:00:00, before a conversion that may fail, so a
// caller that ignores the status doesn't read uninitialised fields.
void presetRecord(fsw_DateTime* r) {
    r->year = 2000;
    r->month = 1;
    r->day = 1;
    r->hour = 0;
    r->minute = 0;
    r->second = 0;
}

}  // namespace

bool fsw_timeToUtcRecord(time_t t, fsw_DateTime* out) {
    struct tm tm;
    if (gmtime_r(&t, &tm) == nullptr) return false;
    recordFromTm(tm, out);
    return true;
}

bool fsw_timeToLocalRecord(time_t t, fsw_DateTime* out) {
    struct tm tm;
    if (localtime_r(&t, &tm) == nullptr) return false;
    recordFromTm(tm, out);
    return true;
}

bool fsw_localRecordToTime(const fsw_DateTime* in, time_t* out) {
    struct tm tm = tmFromRecord(in);
    // -1: the C library decides whether summer time is in force at that
    // moment; a fixed 0 would put every summer time an hour off.
    tm.tm_isdst = -1;
    tm.tm_wday = -1;    // left alone by a failing mktime, so -1 as a time stays usable
    time_t t = mktime(&tm);
    // The result -1 alone doesn't prove failure, since it is also the second before the epoch. A
    // successful mktime fills in tm_wday with 0 to 6, so only -1 in both places means that the
    // record can't be expressed; out is then not written.
    if (t == (time_t)-1 && tm.tm_wday == -1) return false;
    *out = t;
    return true;
}

// Counterpart of fsw_localRecordToTime without a time zone. For 1969-12-31 23:59:59, timegm
// returns -1 but sets tm_wday to 3 (Wednesday), so the time is accepted as valid.
bool fsw_utcRecordToTime(const fsw_DateTime* in, time_t* out) {
    struct tm tm = tmFromRecord(in);
    tm.tm_wday = -1;
    time_t t = timegm(&tm);
    if (t == (time_t)-1 && tm.tm_wday == -1) return false;
    *out = t;
    return true;
}

// ---- files ----

kerr_t fsw_open(fsw_FileHandle* handle, const char* path, uint32_t flags) {
    if (handle == nullptr) return FSW_E_ARG;
    *handle = FSW_NO_FILE;
    if (path == nullptr) return FSW_E_ARG;

    const bool rd = (flags & FSW_O_READ) != 0;
    const bool wr = (flags & FSW_O_WRITE) != 0;
    const char* mode = nullptr;
    // When several write flags are given, create wins over append and append over existing. "rb+"
    // fails on a missing file instead of making one, and it allows reading even if only writing
    // was asked for. Writing with none of the three flags leaves mode null and is refused before
    // any hook runs.
    if (wr) {
        if (flags & FSW_O_CREATE) mode = rd ? "wb+" : "wb";
        else if (flags & FSW_O_APPEND) mode = rd ? "ab+" : "ab";
        else if (flags & FSW_O_EXISTING) mode = "rb+";
    } else if (rd) {
        mode = "rb";
    }
    if (mode == nullptr) return FSW_E_ARG;

    int after = 0;
    int32_t hook = fsw_hookBefore(FSW_HOOK_OPEN, &after, path, &flags);
    // A cancelled open touches no file and leaves the handle at FSW_NO_FILE. The after-hook still
    // runs if it was asked for, with null in place of the handle's address, so an observer sees
    // each before-hook matched.
    if (hook < 0) {
        fsw_hookAfter(FSW_HOOK_OPEN, after, nullptr);
        return hook;
    }
    errno = 0;
    FILE* f = nullptr;
    if (wr && (flags & FSW_O_CREATE) && (flags & FSW_O_OWNER)) {
        // Never readable by others, not even for the moment between its
        // creation and a change of its mode; a file that was there is
        // narrowed before anything is written into it.
        const int fd = open(path, (rd ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        // The mode given to open counts only when the file is created, and the umask can take bits
        // from it; fchmod sets exactly 0600 in both cases. fdopen doesn't truncate, so the
        // emptying that "wb" stands for has to come from O_TRUNC above.
        if (fd >= 0 && fchmod(fd, 0600) == 0) f = fdopen(fd, mode);
        if (f == nullptr && fd >= 0) {
            // close may overwrite errno, which is read further down to form the status, so the
            // cause of the failure is kept across it.
            const int e = errno;
            close(fd);
            errno = e;
        }
    } else {
        f = fopen(path, mode);
    }
    kerr_t rc = FSW_OK;
    if (f == nullptr) rc = fsw_failStatus(errno);
    else *handle = reinterpret_cast<fsw_FileHandle>(f);
    fsw_hookAfter(FSW_HOOK_OPEN, after, f ? handle : nullptr);
    return rc;
}

kerr_t fsw_close(fsw_FileHandle* handle) {
    FILE* f = streamOf(handle);
    if (f == nullptr) return FSW_E_ARG;
    int after = 0;
    (void)fsw_hookBefore(FSW_HOOK_CLOSE, &after, handle, nullptr);
    errno = 0;
    // fclose writes out what is still buffered, so a full volume may show up only here, even
    // though the earlier fsw_write calls returned FSW_OK. The stream is gone after a failure too,
    // so the close must not be tried again.
    kerr_t rc = fclose(f) == 0 ? FSW_OK : fsw_failStatus(errno);
    fsw_hookAfter(FSW_HOOK_CLOSE, after, handle);
    return rc;
}

kerr_t fsw_read(void* buffer, uint32_t* count, uint32_t length, fsw_FileHandle* handle) {
    FILE* f = streamOf(handle);
    if (f == nullptr || buffer == nullptr || count == nullptr) return FSW_E_ARG;
    int after = 0;
    (void)fsw_hookBefore(FSW_HOOK_READ, &after, handle, nullptr);
    errno = 0;
    size_t n = fread(buffer, 1, length, f);
    kerr_t rc;
    // A length of 0 also ends here, as a complete read of 0 bytes. For a file of 10 bytes and a
    // length of 16, n is 10 and the end-of-file branch below reports count 10 with FSW_R_EOF. On a
    // read error count is not written at all.
    if (n == length) {
        *count = (uint32_t)n;
        rc = FSW_OK;
    } else if (ferror(f)) {
        rc = fsw_failStatus(errno);
    } else {
        *count = (uint32_t)n;
        rc = FSW_R_EOF;
    }
    fsw_hookAfter(FSW_HOOK_READ, after, handle);
    return rc;
}

kerr_t fsw_write(const void* data, uint32_t* count, uint32_t length, fsw_FileHandle* handle) {
    FILE* f = streamOf(handle);
    if (f == nullptr || data == nullptr || count == nullptr) return FSW_E_ARG;
    int after = 0;
    (void)fsw_hookBefore(FSW_HOOK_WRITE, &after, handle, nullptr);
    errno = 0;
    size_t n = fwrite(data, 1, length, f);
    kerr_t rc = FSW_OK;
    // count is written only when everything was accepted. After a short write it keeps its old
    // value, though part of the data may already be in the file. Success means that the stream
    // took the bytes, not that they are on storage; that needs fsw_fsync.
    if (n == length) *count = (uint32_t)n;
    else rc = fsw_failStatus(errno);
    fsw_hookAfter(FSW_HOOK_WRITE, after, handle);
    return rc;
}

kerr_t fsw_seek(int32_t offset, int origin, fsw_FileHandle* handle) {
    FILE* f = streamOf(handle);
    if (f == nullptr) return FSW_E_ARG;
    static const int whence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (origin < 0 || origin > 2) return FSW_E_ARG;
    int after = 0;
    (void)fsw_hookBefore(FSW_HOOK_SEEK, &after, handle, nullptr);
    errno = 0;
    // The origin was checked against 0 to 2 above, so it can index whence directly. The offset is
    // signed: -4 with origin 2 stands four bytes before the end.
    kerr_t rc = fseek(f, (long)offset, whence[origin]) == 0 ? FSW_OK : fsw_failStatus(errno);
    fsw_hookAfter(FSW_HOOK_SEEK, after, handle);
    return rc;
}

kerr_t fsw_tell(uint32_t* position, fsw_FileHandle* handle) {
    if (position == nullptr) return FSW_E_ARG;
    FILE* f = streamOf(handle);
    if (f == nullptr) return FSW_E_ARG;
    int after = 0;
    (void)fsw_hookBefore(FSW_HOOK_TELL, &after, handle, nullptr);
    errno = 0;
    // ftello counts bytes still in the stream's buffer, so the position is right without a flush.
    // The highest position reported is 4294967295; one byte further gives FSW_E_FBIG.
    const off_t p = ftello(f);
    kerr_t rc = FSW_OK;
    if (p < 0) {
        *position = 0;
        rc = fsw_failStatus(errno);
    } else if ((uint64_t)p > 0xFFFFFFFFull) {
        *position = 0;
        rc = FSW_E_FBIG;
    } else {
        *position = (uint32_t)p;
    }
    fsw_hookAfter(FSW_HOOK_TELL, after, handle);
    return rc;
}

kerr_t fsw_fsync(fsw_FileHandle* handle) {
    FILE* f = streamOf(handle);
    if (f == nullptr) return FSW_E_ARG;
    // The stream's own buffer first, or fsync would miss what is still in it.
    errno = 0;
    if (fflush(f) != 0) return fsw_failStatus(errno);
    if (fsync(fileno(f)) != 0) return fsw_failStatus(errno);
    return FSW_OK;
}

kerr_t fsw_getSize64(uint64_t* size, const char* path) {
    if (size == nullptr) return FSW_E_ARG;
    *size = 0;
    if (path == nullptr) return FSW_E_ARG;
    int after = 0;
    (void)fsw_hookBefore(FSW_HOOK_SIZE, &after, path, nullptr);
    struct stat st;
    kerr_t rc = FSW_OK;
    if (stat(path, &st) != 0) rc = fsw_failStatus(errno);
    else *size = st.st_size < 0 ? 0 : (uint64_t)st.st_size;
    fsw_hookAfter(FSW_HOOK_SIZE, after, path);
    return rc;
}

kerr_t fsw_getSize(uint32_t* size, const char* path) {
    if (size == nullptr) return FSW_E_ARG;
    *size = 0;
    uint64_t full = 0;
    // Goes through fsw_getSize64, so the size hooks fire once for either call, and a missing path
    // is refused there. The local full keeps the caller's size at 0 on every failure.
    const kerr_t rc = fsw_getSize64(&full, path);
    if (rc != FSW_OK) return rc;
    // The low 32 bits of a larger file would read as a small, valid file.
    if (full > 0xFFFFFFFFull) return FSW_E_FBIG;
    *size = (uint32_t)full;
    return FSW_OK;
}

kerr_t fsw_makeFile(const char* path) {
    fsw_FileHandle h;
    // Append mode creates a missing file and leaves an existing one untouched, where FSW_O_CREATE
    // would empty it. There is no hook for this operation itself; observers see an open and a
    // close.
    const kerr_t rc = fsw_open(&h, path, FSW_O_WRITE | FSW_O_APPEND);    // contents kept
    return rc == FSW_OK ? fsw_close(&h) : rc;
}

kerr_t fsw_removeFile(const char* path) {
    if (path == nullptr) return FSW_E_ARG;
    int after = 0;
    (void)fsw_hookBefore(FSW_HOOK_REMOVE_FILE, &after, path, nullptr);
    // remove deletes a symbolic link itself, not its target, and also takes an empty directory.
    kerr_t rc = remove(path) == 0 ? FSW_OK : fsw_failStatus(errno);
    fsw_hookAfter(FSW_HOOK_REMOVE_FILE, after, path);
    return rc;
}

kerr_t fsw_rename(const char* from, const char* to) {
    if (from == nullptr || to == nullptr) return FSW_E_ARG;
    int after = 0;
    (void)fsw_hookBefore(FSW_HOOK_RENAME, &after, from, to);
    // An existing file at the new name is replaced in one step. A move to another file system
    // isn't done by copying: rename fails with EXDEV, which becomes FSW_E_FAIL.
    kerr_t rc = rename(from, to) == 0 ? FSW_OK : fsw_failStatus(errno);
    fsw_hookAfter(FSW_HOOK_RENAME, after, from);
    return rc;
}

namespace {

kerr_t copyStreams(FILE* in, FILE* out) {
    unsigned char block[256];
    for (;;) {
        // A file of 600 bytes arrives as 256, 256 and 88 bytes, then 0 ends the loop. That 0 means
        // either the end or a read error, so the stream's flags decide after the loop; otherwise a
        // half-read source would pass as a complete copy.
        size_t n = fread(block, 1, sizeof block, in);
        if (n == 0) break;
        if (fwrite(block, 1, n, out) != n) return FSW_E_FAIL;
    }
    return feof(in) && !ferror(in) ? FSW_OK : FSW_E_FAIL;
}

// The file a copy replaces: a link is written through, as opening it for
// writing would, so the link stays and its target gets the copy.
std::string copyTarget(const char* destination) {
    struct stat st;
    if (lstat(destination, &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = realpath(destination, nullptr)) {
            std::string target(real);
            free(real);
            return target;
        }
    }
    return destination;
}

// A new, empty file beside target (same folder, so it can be renamed over
// it), created with the process's usual permissions.
FILE* openBeside(const std::string& target, std::string& temp) {
    const std::string::size_type slash = target.rfind('/');
    // A target without a slash lies in the current folder. For a target directly under the root,
    // dir is empty and the name built below starts with "/", which is again the right folder.
    const std::string dir = slash == std::string::npos ? std::string(".") : target.substr(0, slash);
    static const char hex[] = "0123456789abcdef";
    for (int attempt = 0; attempt < 8; ++attempt) {
        unsigned char id[8];
        (void)file_getUuid(id, sizeof id);
        std::string name = dir + "/.fswcopy-";
        for (unsigned char b : id) {
            name += hex[b >> 4];
            name += hex[b & 15];
        }
        // O_EXCL makes the open fail if the name is already there, be it a file or a link, so
        // nothing existing is overwritten. Only that case draws a new name, at most eight times;
        // any other error would recur and ends the attempt.
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return nullptr;
        }
        FILE* f = fdopen(fd, "wb");
        if (f == nullptr) {
            close(fd);
            unlink(name.c_str());
            return nullptr;
        }
        temp = name;
        return f;
    }
    return nullptr;
}

kerr_t copyFile(const char* source, const char* destination) {
    FILE* in = fopen(source, "rb");
    if (in == nullptr) return FSW_E_NOENT;
    // Copying a file onto itself (same file under another name or a hard
    // link) would replace it by whatever was read of it.
    struct stat s, d;
    const bool existed = stat(destination, &d) == 0;
    const bool sourceKnown = fstat(fileno(in), &s) == 0;
    // Device and inode number together identify a file whatever name led to it. stat follows
    // links, so a destination that links to the source is caught as well.
    if (sourceKnown && existed && s.st_dev == d.st_dev && s.st_ino == d.st_ino) {
        fclose(in);
        K_LOG("[E] fsw_copy - source and destination are the same file: %s\n", destination);
        return FSW_E_ARG;
    }
    // What opening the destination for writing refused stays refused: a
    // folder, or a file without write permission.
    if (existed && (S_ISDIR(d.st_mode) || access(destination, W_OK) != 0)) {
        fclose(in);
        return FSW_E_NOENT;
    }
    const std::string target = copyTarget(destination);
    std::string temp;
    FILE* out = openBeside(target, temp);
    if (out == nullptr) {
        fclose(in);
        return FSW_E_NOENT;
    }
    kerr_t rc = copyStreams(in, out);
    fclose(in);
    // Nothing replaces the destination until it is complete and on storage.
    if (rc == FSW_OK && (fflush(out) != 0 || fsync(fileno(out)) != 0)) rc = FSW_E_FAIL;
    // The rename below brings a new file in, so the old one's mode has to be carried over by hand.
    // It is set while the file still has its temporary name, so the destination never appears with
    // other permissions.
    if (rc == FSW_OK && existed) (void)fchmod(fileno(out), d.st_mode & 07777);
    struct stat made;
    if (rc == FSW_OK && !existed && sourceKnown && fstat(fileno(out), &made) == 0) {
        // Keeps a permission for group or others only if the source has it too, and leaves the
        // owner's bits as created. A source of 0600 and a new file of 0644 give 0644 & 0700 =
        // 0600; a source of 0664 leaves 0644 unchanged.
        const mode_t narrowed = made.st_mode & 0777 & (s.st_mode | S_IRWXU);
        if ((made.st_mode & 0777) != narrowed) (void)fchmod(fileno(out), narrowed);
    }
    if (fclose(out) != 0) rc = FSW_E_FAIL;
    // Since both names are in the same folder, the rename swaps the files in one step: whoever
    // opens the destination gets the old contents or the complete new ones. It comes after fclose,
    // whose failure must still be able to stop it.
    if (rc == FSW_OK && rename(temp.c_str(), target.c_str()) != 0) rc = FSW_E_FAIL;
    if (rc != FSW_OK) {
        unlink(temp.c_str());
        K_LOG("[E] fsw_copy - cannot copy to %s, which is left as it was\n", destination);
    }
    return rc;
}

}  // namespace

kerr_t fsw_copy(const char* source, const char* destination) {
    if (source == nullptr || destination == nullptr) return FSW_E_ARG;
    int after = 0;
    (void)fsw_hookBefore(FSW_HOOK_COPY, &after, source, destination);
    kerr_t rc = copyFile(source, destination);
    fsw_hookAfter(FSW_HOOK_COPY, after, source);
    return rc;
}

// ---- time stamps ----

kerr_t fsw_getTimeStamp(fsw_DateTime* modification, const char* path) {
    if (modification == nullptr || path == nullptr) return FSW_E_ARG;
    int after = 0;
    (void)fsw_hookBefore(FSW_HOOK_GET_TIMESTAMP, &after, path, nullptr);
    struct stat st;
    kerr_t rc = FSW_OK;
    if (stat(path, &st) != 0) {
        rc = fsw_failStatus(errno);
    } else {
        presetRecord(modification);
        if (!fsw_timeToUtcRecord(st.st_mtime, modification)) rc = FSW_E_ARG;
    }
    fsw_hookAfter(FSW_HOOK_GET_TIMESTAMP, after, path);
    return rc;
}

namespace {

// Shared by both setters. Both records are checked and converted before the file is touched, so a
// bad one changes neither time. utimensat expects the access time first and the modification time
// second; a null record leaves its entry at 0, and the nanoseconds are 0 as well.
kerr_t setTimes(const fsw_DateTime* access, const fsw_DateTime* modification, const char* path) {
    if ((access && !validForSetting(access)) || (modification && !validForSetting(modification)))
        return FSW_E_ARG;
    struct timespec ts[2];
    memset(ts, 0, sizeof ts);
    time_t t;
    if (access) {
        if (!fsw_localRecordToTime(access, &t)) return FSW_E_ARG;
        ts[0].tv_sec = t;
    }
    if (modification) {
        if (!fsw_localRecordToTime(modification, &t)) return FSW_E_ARG;
        ts[1].tv_sec = t;
    }
    return utimensat(AT_FDCWD, path, ts, 0) == 0 ? FSW_OK : fsw_failStatus(errno);
}

}  // namespace

kerr_t fsw_setTimeStamp(const fsw_DateTime* local, const char* path) {
    if (local == nullptr || path == nullptr) return FSW_E_ARG;
    int after = 0;
    (void)fsw_hookBefore(FSW_HOOK_SET_TIMESTAMP, &after, path, nullptr);
    kerr_t rc = setTimes(local, local, path);
    fsw_hookAfter(FSW_HOOK_SET_TIMESTAMP, after, path);
    return rc;
}

kerr_t fsw_getDateTime(fsw_DateTime* statusChange, fsw_DateTime* access,
                       fsw_DateTime* modification, const char* path) {
    if (path == nullptr) return FSW_E_ARG;
    int after = 0;
    (void)fsw_hookBefore(FSW_HOOK_GET_DATETIME, &after, path, nullptr);
    struct stat st;
    kerr_t rc = FSW_OK;
    if (stat(path, &st) != 0) {
        rc = fsw_failStatus(errno);
    } else {
        const struct { fsw_DateTime* out; time_t t; } items[] = {
            {statusChange, st.st_ctime}, {access, st.st_atime}, {modification, st.st_mtime}};
        // A null record means that the caller doesn't want that time. If one conversion fails, the
        // status becomes FSW_E_ARG, but the remaining records are still filled and the failed one
        // keeps its preset.
        for (const auto& it : items) {
            if (it.out == nullptr) continue;
            presetRecord(it.out);
            if (!fsw_timeToUtcRecord(it.t, it.out)) rc = FSW_E_ARG;
        }
    }
    fsw_hookAfter(FSW_HOOK_GET_DATETIME, after, path);
    return rc;
}

kerr_t fsw_setDateTime(const fsw_DateTime* creation, const fsw_DateTime* access,
                       const fsw_DateTime* modification, const char* path) {
    (void)creation;    // a creation time cannot be set
    if (path == nullptr) return FSW_E_ARG;
    int after = 0;
    (void)fsw_hookBefore(FSW_HOOK_SET_DATETIME, &after, path, nullptr);
    kerr_t rc = setTimes(access, modification, path);
    fsw_hookAfter(FSW_HOOK_SET_DATETIME, after, path);
    return rc;
}

// ---- attributes ----

namespace {

struct PermBit { mode_t mode; uint32_t attr; };
// Pairs each permission bit with its attribute bit; both directions of the translation walk this
// table, so they can't drift apart.
const PermBit kPermBits[] = {
    {S_IRUSR, FSW_A_OWNER_R}, {S_IWUSR, FSW_A_OWNER_W}, {S_IXUSR, FSW_A_OWNER_X},
    {S_IRGRP, FSW_A_GROUP_R}, {S_IWGRP, FSW_A_GROUP_W}, {S_IXGRP, FSW_A_GROUP_X},
    {S_IROTH, FSW_A_OTHER_R}, {S_IWOTH, FSW_A_OTHER_W}, {S_IXOTH, FSW_A_OTHER_X},
};

}  // namespace

kerr_t fsw_getAttribute(uint32_t* attribute, const char* path) {
    if (attribute == nullptr) return FSW_E_ARG;
    *attribute = 0;
    if (path == nullptr) return FSW_E_ARG;
    int after = 0;
    (void)fsw_hookBefore(FSW_HOOK_GET_ATTRIBUTE, &after, path, nullptr);
    struct stat st;
    kerr_t rc = FSW_OK;
    if (stat(path, &st) != 0) {
        rc = fsw_failStatus(errno);
    } else {
        uint32_t a = 0;
        if (S_ISREG(st.st_mode)) a |= FSW_A_REGULAR;
        if (S_ISDIR(st.st_mode)) a |= FSW_A_DIRECTORY;
        // A regular file of mode 0644 gives 0x06440000 from the table, and with FSW_A_REGULAR
        // 0x06440001. Read-only and executable are then derived from the mode as a whole: no write
        // bit for anyone, or an execute bit for someone.
        for (const PermBit& b : kPermBits)
            if (st.st_mode & b.mode) a |= b.attr;
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) a |= FSW_A_READONLY;
        if (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) a |= FSW_A_EXECUTABLE;
        *attribute = a;
    }
    fsw_hookAfter(FSW_HOOK_GET_ATTRIBUTE, after, path);
    return rc;
}

kerr_t fsw_isSymLink(const char* path, bool* isLink) {
    if (isLink == nullptr) return FSW_E_ARG;
    *isLink = false;
    if (path == nullptr) return FSW_E_ARG;
    struct stat st;
    // lstat looks at the path itself; stat would follow the link and never report one.
    if (lstat(path, &st) != 0) return fsw_failStatus(errno);
    *isLink = S_ISLNK(st.st_mode);
    return FSW_OK;
}

kerr_t fsw_getModifiedTime(const char* path, int64_t* seconds, uint32_t* nanoseconds) {
    if (seconds == nullptr || nanoseconds == nullptr) return FSW_E_ARG;
    *seconds = 0;
    *nanoseconds = 0;
    if (path == nullptr) return FSW_E_ARG;
    struct stat st;
    if (stat(path, &st) != 0) return fsw_failStatus(errno);
    *seconds = (int64_t)st.st_mtim.tv_sec;
    *nanoseconds = (uint32_t)st.st_mtim.tv_nsec;
    return FSW_OK;
}

kerr_t fsw_setAttribute(uint32_t attribute, const char* path) {
    if (path == nullptr) return FSW_E_ARG;
    mode_t mode = 0;
    // Explicit permission bits win, and FSW_A_READONLY and FSW_A_EXECUTABLE are then ignored. A
    // directory still gets execute for all, without which it couldn't be entered: 0x06440080
    // becomes 0755. Without permission bits the mode comes from the defaults: read-only alone
    // gives 0444, read-only with directory 0555.
    if (attribute & FSW_A_PERMISSIONS) {
        for (const PermBit& b : kPermBits)
            if (attribute & b.attr) mode |= b.mode;
        if (attribute & FSW_A_DIRECTORY) mode |= S_IXUSR | S_IXGRP | S_IXOTH;
    } else {
        mode = (attribute & (FSW_A_EXECUTABLE | FSW_A_DIRECTORY)) ? 0755 : 0644;
        if (attribute & FSW_A_READONLY) mode &= ~(mode_t)(S_IWUSR | S_IWGRP | S_IWOTH);
    }
    int after = 0;
    (void)fsw_hookBefore(FSW_HOOK_SET_ATTRIBUTE, &after, path, nullptr);
    kerr_t rc = chmod(path, mode) == 0 ? FSW_OK : fsw_failStatus(errno);
    fsw_hookAfter(FSW_HOOK_SET_ATTRIBUTE, after, path);
    return rc;
}

// ---- whole file system and module ----

kerr_t fsw_sync(void) {
    sync();
    return FSW_OK;
}

kerr_t fsw_format(const char* volume) {
    int after = 0;
    (void)fsw_hookBefore(FSW_HOOK_FORMAT, &after, volume, nullptr);
    // The hooks run although nothing is formatted, so an observer can still see that the call was
    // made.
    fsw_hookAfter(FSW_HOOK_FORMAT, after, volume);
    return FSW_E_FAIL;
}

kerr_t fsw_setSemId(uint16_t semId) {
    (void)semId;
    return FSW_E_NOTSUP;
}

kerr_t fsw_setCallback(const fsw_Hook table[FSW_HOOK_COUNT]) {
    if (table == nullptr) return FSW_E_ARG;
    // The pointers are copied, so the caller's table may go away afterwards, but it must hold all
    // FSW_HOOK_COUNT entries. The release order pairs with the acquire loads of the hook calls: a
    // thread that sees a new hook also sees what was written before it was set. A table of nulls
    // switches observation off.
    for (int i = 0; i < FSW_HOOK_COUNT; ++i) g_hooks.slot[i].store(table[i], std::memory_order_release);
    return FSW_OK;
}
