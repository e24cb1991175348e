// File-system wrapper: the C interface through which the console code touches
// files and directories, over the C library's streams and the POSIX calls.
//
// Every call returns a 32-bit status: 0 on success, a code with the top bit set
// on failure (FSW_E_*; failing system calls are translated from errno), and for
// the two reads a positive value of its own. Every operation can be observed
// through a table of hooks (fsw_setCallback); the default hooks do nothing.
//
// Names that come from outside the program (files, peers, project and scene
// files) are joined to their base folder with fsw_joinPath before any other
// call sees them, so the confinement to that folder lives in one place.
#ifndef FSW_FSW_H
#define FSW_FSW_H

#include <dirent.h>
#include <stdint.h>

#include "klib/klib_status.h"

enum : kerr_t {
    FSW_OK = 0,
    FSW_R_EOF = 1,                              // a read cut short by the end of the file
    FSW_E_NOENT = (kerr_t)0x80000001,           // also: copy cannot open, end of a listing
    FSW_E_EXIST = (kerr_t)0x80000002,
    FSW_E_NOTDIR = (kerr_t)0x80000003,          // also: directory handle without stream
    FSW_E_TREE = (kerr_t)0x80000004,            // directory creation, tree copy or removal failed
    FSW_E_NOTEMPTY = (kerr_t)0x80000005,
    FSW_E_TXTBSY = (kerr_t)0x80000006,
    FSW_E_NAMETOOLONG = (kerr_t)0x80000010,
    FSW_E_FBIG = (kerr_t)0x80000012,
    FSW_E_MFILE = (kerr_t)0x80000013,
    FSW_E_DQUOT = (kerr_t)0x80000014,
    FSW_E_NOTSUP = (kerr_t)0x80000100,
    FSW_E_IO = (kerr_t)0x80001000,
    FSW_E_NOMEM = (kerr_t)0x80001001,
    FSW_E_ARG = (kerr_t)0x8000f000,             // missing pointer, handle -1, bad argument
    FSW_E_FAIL = (kerr_t)0x8000ffff,            // any other errno, failed copy, format
};

// Open flags.
enum : uint32_t {
    FSW_O_READ = 0x01,
    FSW_O_WRITE = 0x02,
    FSW_O_EXISTING = 0x10,
    FSW_O_APPEND = 0x20,
    FSW_O_CREATE = 0x40,    // create or truncate
    // With FSW_O_CREATE: the file is the owner's only (0600) whatever the
    // umask, from its creation on (for files that hold a secret's stored form).
    FSW_O_OWNER = 0x80,
};

// Attribute word.
enum : uint32_t {
    FSW_A_REGULAR = 0x00000001,
    FSW_A_READONLY = 0x00000002,
    FSW_A_HIDDEN = 0x00000008,    // passed along by callers, never reported or used here
    FSW_A_EXECUTABLE = 0x00000040,
    FSW_A_DIRECTORY = 0x00000080,
    FSW_A_OTHER_X = 0x00010000,
    FSW_A_OTHER_W = 0x00020000,
    FSW_A_OTHER_R = 0x00040000,
    FSW_A_GROUP_X = 0x00100000,
    FSW_A_GROUP_W = 0x00200000,
    FSW_A_GROUP_R = 0x00400000,
    FSW_A_OWNER_X = 0x01000000,
    FSW_A_OWNER_W = 0x02000000,
    FSW_A_OWNER_R = 0x04000000,
    FSW_A_PERMISSIONS = 0x07770000,
};

// Date and time; the wrapper reports times in UTC and reads set times as local
// time (oswrap_UTCtoLocalTime / oswrap_LocalTimetoUTC convert).
typedef struct fsw_DateTime {
    uint16_t year;
    uint8_t month;    // 1..12
    uint8_t day;
    uint8_t hour;
    uint8_t minute;
    uint8_t second;
} fsw_DateTime;

// An open stream; FSW_NO_FILE marks a handle without a file. The caller owns
// the variable and passes its address; fsw_close does not reset it.
typedef uintptr_t fsw_FileHandle;
#define FSW_NO_FILE ((fsw_FileHandle)-1)

// A directory listing opened by fsw_openDir and freed by fsw_closeDir.
typedef struct fsw_DirCell* fsw_DirHandle;

// The directory stream of fsw_findFirst; null once closed.
typedef DIR* fsw_FindHandle;

// Hooks. A before-hook gets a flag (cleared to 0) that it sets to have the
// after-hook called, and the operation's arguments: arg1 the path, the
// handle's address for calls on an open file and for fsw_closeFindEntry, or
// the listing or find handle itself; arg2 the second path (rename, copy), for open the
// flags' address, else null. The after-hook is called with a null flag, the
// same arg1 (for open: the handle's address, or null when the open failed)
// and a null arg2. Only the open before-hook's result counts: a negative
// result cancels the open and is returned. A null slot does nothing.
typedef int32_t (*fsw_Hook)(int* callAfter, const void* arg1, const void* arg2);

#define FSW_HOOK_COUNT 63
enum {
    FSW_HOOK_OPEN = 7,    // before-hook slot; its after-hook is the next slot
    FSW_HOOK_CLOSE = 9,
    FSW_HOOK_READ = 11,
    FSW_HOOK_WRITE = 13,
    FSW_HOOK_SEEK = 15,
    FSW_HOOK_TELL = 17,
    FSW_HOOK_SIZE = 19,
    FSW_HOOK_GET_TIMESTAMP = 21,
    FSW_HOOK_SET_TIMESTAMP = 23,
    FSW_HOOK_GET_DATETIME = 25,
    FSW_HOOK_SET_DATETIME = 27,
    FSW_HOOK_GET_ATTRIBUTE = 29,
    FSW_HOOK_SET_ATTRIBUTE = 31,
    FSW_HOOK_REMOVE_FILE = 35,
    FSW_HOOK_RENAME = 37,
    FSW_HOOK_COPY = 39,
    FSW_HOOK_MAKE_DIR = 41,
    FSW_HOOK_COPY_DIR = 43,
    FSW_HOOK_REMOVE_DIR = 45,
    FSW_HOOK_FIND_FIRST = 47,
    FSW_HOOK_FIND_NEXT = 49,
    FSW_HOOK_CLOSE_FIND = 51,
    FSW_HOOK_OPEN_DIR = 53,
    FSW_HOOK_READ_DIR = 57,
    FSW_HOOK_CLOSE_DIR = 59,
    FSW_HOOK_FORMAT = 61,
};

// Files.
kerr_t fsw_open(fsw_FileHandle* handle, const char* path, uint32_t flags);
kerr_t fsw_close(fsw_FileHandle* handle);
// 0 all read; FSW_R_EOF fewer because of the end of the file (count written).
kerr_t fsw_read(void* buffer, uint32_t* count, uint32_t length, fsw_FileHandle* handle);
kerr_t fsw_write(const void* data, uint32_t* count, uint32_t length, fsw_FileHandle* handle);
// origin 0 start, 1 current position, 2 end.
kerr_t fsw_seek(int32_t offset, int origin, fsw_FileHandle* handle);
// A position past the 32-bit range gives FSW_E_FBIG (0 written), never a cut one.
kerr_t fsw_tell(uint32_t* position, fsw_FileHandle* handle);
kerr_t fsw_fsync(fsw_FileHandle* handle);
// A file of 4 GiB or more gives FSW_E_FBIG with 0 written, never a cut size;
// callers that must handle such files ask fsw_getSize64.
kerr_t fsw_getSize(uint32_t* size, const char* path);
kerr_t fsw_getSize64(uint64_t* size, const char* path);
kerr_t fsw_makeFile(const char* path);
kerr_t fsw_removeFile(const char* path);
kerr_t fsw_rename(const char* from, const char* to);
// The copy goes to a temporary file beside destination and replaces it only
// when complete, so a failed copy leaves the previous destination as it was.
// It keeps the permissions of the destination it replaces; a new one grants
// group and others nothing its source does not (a copy of an owner-only file
// is owner-only).
kerr_t fsw_copy(const char* source, const char* destination);

// Time stamps and attributes.
kerr_t fsw_getTimeStamp(fsw_DateTime* modification, const char* path);
kerr_t fsw_setTimeStamp(const fsw_DateTime* local, const char* path);
kerr_t fsw_getDateTime(fsw_DateTime* statusChange, fsw_DateTime* access,
                       fsw_DateTime* modification, const char* path);
// The creation record is ignored; a missing record sets that time to the epoch.
kerr_t fsw_setDateTime(const fsw_DateTime* creation, const fsw_DateTime* access,
                       const fsw_DateTime* modification, const char* path);
kerr_t fsw_getAttribute(uint32_t* attribute, const char* path);
// Whether path itself is a symbolic link (not followed); *isLink is false on
// failure.
kerr_t fsw_isSymLink(const char* path, bool* isLink);
// The modification time of path (links followed) in seconds and nanoseconds
// since the epoch, finer than the date-time records; both 0 on failure.
kerr_t fsw_getModifiedTime(const char* path, int64_t* seconds, uint32_t* nanoseconds);
kerr_t fsw_setAttribute(uint32_t attribute, const char* path);

// Directories. Recursive copy and removal never follow a symbolic link inside
// the tree: a link is copied or removed as a link.
kerr_t fsw_makeDir(const char* path);
// fsw_makeDir, then the folder itself (not its parents) the owner's only
// (0700), also when it was there, and every entry directly in it narrowed as
// fsw_narrowToOwner does: for folders that hold a secret's stored form.
kerr_t fsw_makeOwnerDir(const char* path);
// Takes from an existing file or folder every permission of group and others
// (0644 becomes 0600, 0755 0700); 0 when path does not exist. A link is
// followed.
kerr_t fsw_narrowToOwner(const char* path);
kerr_t fsw_copyDir(const char* source, const char* destination);
kerr_t fsw_removeDir(const char* path, bool recursive);
kerr_t fsw_openDir(fsw_DirHandle* handle, const char* path);
kerr_t fsw_readDirSize(fsw_DirHandle handle, uint32_t* size);
// FSW_E_NOENT at the end of the listing (the buffer is then "").
kerr_t fsw_readDir(fsw_DirHandle handle, char* name, uint32_t size);
kerr_t fsw_closeDir(fsw_DirHandle handle);
// directory must end in a separator: entry names are appended to it.
kerr_t fsw_findFirst(fsw_FindHandle* find, char* path, uint32_t size, const char* directory);
// Replaces the name after the buffer's last separator with the next entry's.
kerr_t fsw_findNext(fsw_FindHandle find, char* path, uint32_t size);
kerr_t fsw_closeFindEntry(fsw_FindHandle* find);

// Whole file system and module.
kerr_t fsw_sync(void);
kerr_t fsw_format(const char* volume);    // not offered: FSW_E_FAIL
kerr_t fsw_setSemId(uint16_t semId);      // not offered: FSW_E_NOTSUP
kerr_t fsw_setCallback(const fsw_Hook table[FSW_HOOK_COUNT]);

// Joins base + "/" + name into path (size bytes) for a name from outside.
// Refuses (FSW_E_ARG, logged) an empty or absolute name, a ".." component, an
// empty component ("a//b", "a/"), control characters (no file of the console
// holds them, and they forge listings and log lines), and a name whose
// existing part leaves the
// base through a symbolic link (a link that cannot be resolved counts as
// leaving). Both '/' and '\\' separate components for the check, as
// fsw_makeDir cuts at both. A joined path that does not fit gives
// FSW_E_NAMETOOLONG. path is written only on success. The check cannot hold
// against links that are changed after it returns.
kerr_t fsw_joinPath(char* path, uint32_t size, const char* base, const char* name);

// Room for writes a peer asks for (uploads, received files): they must leave
// this much free on their volume, for the console's own backups and logs.
enum : uint64_t { FSW_FREE_SPACE_RESERVE = 16ull << 20 };
// The bytes an unprivileged writer may still use on the volume of path.
kerr_t fsw_getFreeSpace(uint64_t* bytes, const char* path);
// The regular files directly in path (links and folders not counted) and
// the sum of their sizes; skip, when given, leaves out the names it accepts.
kerr_t fsw_getDirUsage(uint32_t* files, uint64_t* bytes, const char* path, bool (*skip)(const char* name));
// FSW_OK when bytes more can be written on the volume of path and leave the
// reserve free; FSW_E_DQUOT when not.
kerr_t fsw_checkRoom(const char* path, uint64_t bytes);

// A folder that keeps files aside for the user (a bank's scene files that no
// number names, or that a link peer removed) holds at most maxFiles regular
// files of at most maxBytes together, and never leaves its volume less than
// the reserve free while it holds any: a file bigger than maxBytes, then
// the files kept longest ago (by their status change time, which taking a
// file in by a rename sets) are removed until it does, each with a log line
// naming it. The number removed.
uint32_t fsw_boundKeptFolder(const char* path, uint32_t maxFiles, uint64_t maxBytes);

// errno to status, as every call translates a failing system call.
kerr_t fsw_errnoToStatus(int err);

#endif
