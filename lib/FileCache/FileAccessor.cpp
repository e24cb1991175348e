/*
 * Holds one open file handle and offers path operations beside it, both on top of the file-system
 * wrapper. A successful open stores the handle, the read, write, seek and flush calls refuse to
 * run without it, and close or the destructor gives it up. The static calls never touch that
 * handle. Those that ask about attributes share one lookup of the attribute word, and times are
 * clamped field by field both when read and when set. A helper that splits strings at a delimiter
 * stands apart from the rest.
 */
#include "FileCache/FileAccessor.h"

#include "FileCache/fcache_status.h"
#include "fsw/oswrap_localtime.h"
#include "klib/klib_cfg.h"

namespace FILECACHE {

namespace {

// Indexed by OpenMode, so the rows must stay in the enum's order, and a new mode needs a row here
// as well as a new upper bound in open.
const uint32_t kOpenFlags[] = {
    FSW_O_READ | FSW_O_WRITE | FSW_O_CREATE,      // OPEN_WRITE      "wb+"
    FSW_O_READ | FSW_O_WRITE | FSW_O_APPEND,      // OPEN_APPEND     "ab+"
    FSW_O_READ | FSW_O_WRITE | FSW_O_EXISTING,    // OPEN_READWRITE  "rb+"
    FSW_O_READ | FSW_O_EXISTING,                  // OPEN_READ       "rb"
    FSW_O_READ | FSW_O_WRITE | FSW_O_CREATE | FSW_O_OWNER,  // OPEN_WRITE_OWNER "wb+", 0600
};

// A failed lookup gives 0, which looks like a file with no attributes set; only rc tells the two
// apart.
uint32_t attributeWord(const char* path, kerr_t* rc) {
    uint32_t word = 0;
    *rc = fsw_getAttribute(&word, path);
    return KLIB_FAILED(*rc) ? 0 : word;
}

// True for a null path, false when the attributes cannot be read.
bool attributeBit(const char* path, uint32_t bit) {
    if (path == nullptr) return true;
    kerr_t rc;
    const uint32_t word = attributeWord(path, &rc);
    return KLIB_SUCCEEDED(rc) && (word & bit) != 0;
}

// Each field is judged alone, and one out of range drops to its lowest value, not to the nearest:
// month 13 becomes 1, hour 24 becomes 0, year 3001 becomes 2000. Seconds 60 and 61 pass.
void clampInto(FileAccessor::DateTime& out, const fsw_DateTime& in) {
    out.year = (in.year < 2000 || in.year > 3000) ? 2000 : in.year;
    out.month = (in.month < 1 || in.month > 12) ? 1 : in.month;
    out.day = (in.day < 1 || in.day > 31) ? 1 : in.day;
    out.hour = in.hour > 23 ? 0 : in.hour;
    out.minute = in.minute > 59 ? 0 : in.minute;
    out.second = in.second > 61 ? 0 : in.second;
}

fsw_DateTime toRecord(const FileAccessor::DateTime& v) {
    fsw_DateTime r;
    r.year = v.year;
    r.month = v.month;
    r.day = v.day;
    r.hour = v.hour;
    r.minute = v.minute;
    r.second = v.second;
    return r;
}

}  // namespace

FileAccessor::~FileAccessor() {
    // The result is lost here, so a writer that must know whether its last bytes were stored calls
    // close itself.
    if (isOpened()) (void)close();
}

kerr_t FileAccessor::open(const char* path, OpenMode mode) {
    // Opening over an open file would overwrite its handle, which could then no longer be closed.
    if (isOpened()) return FCACHE_E_STATE;
    // This check has to come before mode is used as an index into kOpenFlags.
    if (path == nullptr || (unsigned)mode > OPEN_WRITE_OWNER) return FCACHE_E_BAD_ARG;
    fsw_FileHandle h = FSW_NO_FILE;
    // The handle goes to a local first, so a failed open leaves the accessor closed whatever the
    // wrapper wrote there, and open can be tried again.
    const kerr_t rc = fsw_open(&h, path, kOpenFlags[mode]);
    if (KLIB_FAILED(rc)) return rc;
    m_handle = h;
    return rc;
}

kerr_t FileAccessor::close() {
    if (!isOpened()) return FCACHE_E_STATE;
    // The wrapper's catch-all code is passed on like any other: it is what a
    // failed flush of the last buffered bytes (a full disk) gives, and a
    // writer has to hear that its file is incomplete.
    const kerr_t rc = fsw_close(&m_handle);
    // Reset even when the close failed, or the destructor would close the same handle a second
    // time.
    m_handle = FSW_NO_FILE;
    return rc;
}

kerr_t FileAccessor::read(void* buffer, unsigned n, unsigned* got) const {
    if (!isOpened()) return FCACHE_E_STATE;
    return fsw_read(buffer, got, n, &m_handle);
}

kerr_t FileAccessor::write(const void* bytes, unsigned n, unsigned* put) const {
    if (!isOpened()) return FCACHE_E_STATE;
    return fsw_write(bytes, put, n, &m_handle);
}

kerr_t FileAccessor::seek(SeekOrigin origin, int offset) const {
    if (!isOpened()) return FCACHE_E_STATE;
    if ((unsigned)origin > ORIGIN_END) return FCACHE_E_BAD_ARG;
    // The enum's number is handed over as it is, so SeekOrigin has to agree with the wrapper's own
    // numbering.
    return fsw_seek(offset, (int)origin, &m_handle);
}

unsigned FileAccessor::tell() const {
    // A closed file also gives 0, so 0 alone does not prove that the position is the start.
    if (!isOpened()) return 0;
    uint32_t position = 0;
    (void)fsw_tell(&position, &m_handle);
    return position;
}

kerr_t FileAccessor::flush() const {
    if (!isOpened()) return FCACHE_E_STATE;
    return fsw_fsync(&m_handle);
}

bool FileAccessor::isExist(const char* path) {
    if (path == nullptr) return false;
    kerr_t rc;
    (void)attributeWord(path, &rc);
    // Existing means that the attributes can be read; an entry whose lookup fails for some other
    // reason counts as absent too.
    return KLIB_SUCCEEDED(rc);
}

unsigned FileAccessor::size(const char* path) {
    if (path == nullptr) return (unsigned)FCACHE_E_BAD_ARG;
    uint32_t n = 0;
    if (KLIB_FAILED(fsw_getSize(&n, path))) return 0;
    return n;
}

kerr_t FileAccessor::size64(const char* path, uint64_t& size) {
    size = 0;
    if (path == nullptr) return FCACHE_E_BAD_ARG;
    return fsw_getSize64(&size, path);
}

kerr_t FileAccessor::size32(const char* path, unsigned& size, const char* who) {
    size = 0;
    uint64_t full = 0;
    const kerr_t rc = size64(path, full);
    if (KLIB_FAILED(rc)) return rc;
    // The check needs the 64-bit value: a file of 4 GiB and 10 bytes would come out of the cast
    // below as 10. On this path size stays 0.
    if (full > 0xFFFFFFFFull) {
        K_LOG("[E] %s - file too large (%s bytes) [%s]\n", who ? who : "FileAccessor::size32",
              KLIB::LogNumber(full).c_str(), path);
        return FSW_E_FBIG;
    }
    size = (unsigned)full;
    return FCACHE_OK;
}

bool FileAccessor::isDir(const char* path) { return attributeBit(path, FSW_A_DIRECTORY); }
bool FileAccessor::isReadOnly(const char* path) { return attributeBit(path, FSW_A_READONLY); }
bool FileAccessor::isHidden(const char* path) { return attributeBit(path, FSW_A_HIDDEN); }
bool FileAccessor::isExecutable(const char* path) { return attributeBit(path, FSW_A_EXECUTABLE); }

kerr_t FileAccessor::getAttribute(const char* path, bool& readOnly, bool& hidden, bool& executable,
                                  bool& isDir) {
    readOnly = hidden = executable = isDir = false;
    if (path == nullptr) return FCACHE_E_BAD_ARG;
    kerr_t rc;
    // When the lookup fails the word is 0, so all four flags end up false and rc carries the
    // reason.
    const uint32_t word = attributeWord(path, &rc);
    readOnly = (word & FSW_A_READONLY) != 0;
    hidden = (word & FSW_A_HIDDEN) != 0;
    executable = (word & FSW_A_EXECUTABLE) != 0;
    isDir = (word & FSW_A_DIRECTORY) != 0;
    return rc;
}

kerr_t FileAccessor::setAttribute(const char* path, bool readOnly, bool hidden, bool executable) {
    if (path == nullptr) return FCACHE_E_BAD_ARG;
    // Built from nothing, not from the file's current attributes, so a false argument goes out as
    // a cleared bit.
    uint32_t word = 0;
    if (readOnly) word |= FSW_A_READONLY;
    if (hidden) word |= FSW_A_HIDDEN;
    if (executable) word |= FSW_A_EXECUTABLE;
    return fsw_setAttribute(word, path);
}

kerr_t FileAccessor::dateTime(const char* path, DateTimeType type, DateTime& result, bool local) {
    if (path == nullptr || (unsigned)type > DATETIME_MODIFIED) return FCACHE_E_BAD_ARG;
    fsw_DateTime utc = {};
    // The wrapper takes one pointer for each kind of time, in the enum's order. For
    // DATETIME_ACCESSED, which is 1, the call gets null, &utc, null.
    fsw_DateTime* slot[3] = {nullptr, nullptr, nullptr};
    slot[type] = &utc;
    const kerr_t rc = fsw_getDateTime(slot[0], slot[1], slot[2], path);
    // Clears whatever a failed call may have left. With local false, result then becomes
    // 2000-01-01 00:00:00 through the clamp, so it is filled even on failure.
    if (KLIB_FAILED(rc)) utc = fsw_DateTime{};
    // Starts as the UTC value, so shown is defined even if the conversion writes nothing.
    fsw_DateTime shown = utc;
    if (local) (void)oswrap_UTCtoLocalTime(&shown, &utc);
    clampInto(result, shown);
    return rc;
}

kerr_t FileAccessor::setDateTime(const char* path, DateTimeType type, const DateTime& value) {
    if (path == nullptr || (unsigned)type > DATETIME_MODIFIED) return FCACHE_E_BAD_ARG;
    DateTime clamped;
    clampInto(clamped, toRecord(value));
    const fsw_DateTime wanted = toRecord(clamped);
    if (type == DATETIME_CHANGED) return fsw_setDateTime(nullptr, nullptr, nullptr, path);

    // The wrapper sets a time it is not given to the epoch; the other stamp
    // is handed back as it stands, so that setting one keeps the other.
    fsw_DateTime utcAccess = {}, utcModified = {};
    fsw_DateTime access = {}, modified = {};
    // Stamps are read as UTC but handed back as local time. The caller's value goes in unconverted
    // beside them, so it has to be local time as well.
    const bool known = KLIB_SUCCEEDED(fsw_getDateTime(nullptr, &utcAccess, &utcModified, path)) &&
                       KLIB_SUCCEEDED(oswrap_UTCtoLocalTime(&access, &utcAccess)) &&
                       KLIB_SUCCEEDED(oswrap_UTCtoLocalTime(&modified, &utcModified));
    if (type == DATETIME_ACCESSED)
        return fsw_setDateTime(nullptr, &wanted, known ? &modified : nullptr, path);
    return fsw_setDateTime(nullptr, known ? &access : nullptr, &wanted, path);
}

kerr_t FileAccessor::rename(const char* from, const char* to) { return fsw_rename(from, to); }

kerr_t FileAccessor::copy(const char* from, const char* to) { return fsw_copy(from, to); }

kerr_t FileAccessor::remove(const char* path, bool recursive) {
    if (path == nullptr) return FCACHE_E_BAD_ARG;
    kerr_t rc;
    const uint32_t word = attributeWord(path, &rc);
    // recursive matters only for a directory. When the lookup fails, the path still goes to
    // removeFile, whose result code reaches the caller.
    if (KLIB_SUCCEEDED(rc) && (word & FSW_A_DIRECTORY)) return fsw_removeDir(path, recursive);
    return fsw_removeFile(path);
}

kerr_t FileAccessor::makeDir(const char* path) { return fsw_makeDir(path); }

bool FileAccessor::isFileNameValid(const char* name) {
    if (name == nullptr || name[0] == '\0') return false;
    // Read as unsigned bytes: where char is signed, the bytes of a UTF-8 name from 0x80 up would
    // be negative and fail the control character test.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p) {
        if (*p < 0x20) return false;
        switch (*p) {
        // The slash is not in this list, so "a/b" passes while "a:b" does not.
        case '"': case '*': case ':': case '<': case '>': case '?': case '|': return false;
        default: break;
        }
    }
    return true;
}

kerr_t FileAccessor::fsync(const char* path) {
    // A path whose attributes cannot be read gets past this test and is left to the open below.
    if (path == nullptr || isDir(path)) return FCACHE_E_BAD_ARG;
    fsw_FileHandle h = FSW_NO_FILE;
    kerr_t rc = fsw_open(&h, path, FSW_O_READ | FSW_O_WRITE | FSW_O_EXISTING);
    if (KLIB_FAILED(rc)) return rc;
    // A failed flush is the caller's lost data, so it is reported rather than
    // the whole-system flush, which always succeeds.
    const kerr_t flushed = fsw_fsync(&h);
    // Close and the system-wide flush run even after a failed flush, so the handle is not leaked.
    // The earliest failure is the one returned.
    const kerr_t closed = fsw_close(&h);
    rc = fsw_sync();
    if (KLIB_FAILED(flushed)) return flushed;
    if (KLIB_FAILED(closed)) return closed;
    return rc;
}

kerr_t FileAccessor::sync() { return fsw_sync(); }

kerr_t splitString(std::vector<std::string>& pieces, const std::string& text,
                   const std::string& delimiter) {
    // find matches an empty delimiter at start itself, so the loop below would never advance; the
    // whole text becomes one piece instead.
    if (delimiter.empty()) {
        pieces.push_back(text);
        return FCACHE_OK;
    }
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type p = text.find(delimiter, start);
        if (p == std::string::npos) break;
        pieces.push_back(text.substr(start, p - start));
        // Steps over the delimiter. For "a,,b" at "," start goes 0, 2, 3, which gives "a" and ""
        // here and leaves "b" for the tail.
        start = p + delimiter.size();
    }
    // The tail is added even when empty, so there is one piece more than there are delimiters:
    // "a," gives "a" and "", and an empty text gives one empty piece.
    pieces.push_back(text.substr(start));
    return FCACHE_OK;
}

}  // namespace FILECACHE
