// One open file and the static operations on paths, all through the
// file-system wrapper, whose result codes are passed on unchanged.
#ifndef FILECACHE_FILEACCESSOR_H
#define FILECACHE_FILEACCESSOR_H

#include <stdint.h>

#include <string>
#include <vector>

#include "fsw/fsw.h"
#include "klib/klib_status.h"

namespace FILECACHE {

class FileAccessor {
public:
    enum OpenMode : unsigned {
        OPEN_WRITE = 0,        // created or truncated, read and write
        OPEN_APPEND = 1,       // created or appended to, read and write
        OPEN_READWRITE = 2,    // must exist, read and write
        OPEN_READ = 3,         // must exist, read only
        OPEN_WRITE_OWNER = 4,  // as OPEN_WRITE, the file the owner's only (0600) whatever the umask
    };
    enum SeekOrigin : unsigned { ORIGIN_BEGIN = 0, ORIGIN_CURRENT = 1, ORIGIN_END = 2 };
    enum DateTimeType : unsigned { DATETIME_CHANGED = 0, DATETIME_ACCESSED = 1, DATETIME_MODIFIED = 2 };

    struct DateTime {
        uint16_t year;     // full year
        uint8_t month;     // 1..12
        uint8_t day;       // 1..31
        uint8_t hour;      // 0..23
        uint8_t minute;    // 0..59
        uint8_t second;    // 0..61
    };

    FileAccessor() = default;
    virtual ~FileAccessor();
    FileAccessor(const FileAccessor&) = delete;
    FileAccessor& operator=(const FileAccessor&) = delete;

    kerr_t open(const char* path, OpenMode mode);
    // The accessor is closed afterwards whatever the wrapper reports.
    kerr_t close();
    // 0 all read, 1 cut short by the end of the file (got holds the count).
    kerr_t read(void* buffer, unsigned n, unsigned* got) const;
    kerr_t write(const void* bytes, unsigned n, unsigned* put) const;
    kerr_t seek(SeekOrigin origin, int offset) const;
    unsigned tell() const;
    bool isOpened() const { return m_handle != FSW_NO_FILE; }
    // Flushes this file's data to storage.
    kerr_t flush() const;

    static bool isExist(const char* path);
    // The size as an unsigned 32-bit number; 0 when it cannot be had, also
    // for a file of 4 GiB or more, whose low bits would read as a valid size.
    static unsigned size(const char* path);
    // The whole size, with the wrapper's result code.
    static kerr_t size64(const char* path, uint64_t& size);
    // size64 for a file that is to be read through the 32-bit interfaces:
    // one of 4 GiB or more gives the wrapper's FSW_E_FBIG and a log line.
    static kerr_t size32(const char* path, unsigned& size, const char* who);
    static bool isDir(const char* path);
    static bool isReadOnly(const char* path);
    static bool isHidden(const char* path);
    static bool isExecutable(const char* path);
    static kerr_t getAttribute(const char* path, bool& readOnly, bool& hidden, bool& executable,
                               bool& isDir);
    static kerr_t setAttribute(const char* path, bool readOnly, bool hidden, bool executable);
    static kerr_t dateTime(const char* path, DateTimeType type, DateTime& result, bool local);
    static kerr_t setDateTime(const char* path, DateTimeType type, const DateTime& value);
    static kerr_t rename(const char* from, const char* to);
    static kerr_t copy(const char* from, const char* to);
    static kerr_t remove(const char* path, bool recursive);
    static kerr_t makeDir(const char* path);
    static bool isFileNameValid(const char* name);
    static kerr_t fsync(const char* path);
    static kerr_t sync();

private:
    mutable fsw_FileHandle m_handle = FSW_NO_FILE;
};

// Appends the pieces of text between the occurrences of delimiter (which must
// not be empty); "a//b" at "/" gives a, "" and b. 0.
kerr_t splitString(std::vector<std::string>& pieces, const std::string& text,
                   const std::string& delimiter);

}  // namespace FILECACHE

#endif
