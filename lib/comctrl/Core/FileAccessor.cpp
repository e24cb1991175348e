#include "comctrl/Core/FileAccessor.h"

#include <new>
#include <string.h>

#include "oswrap/oswrap.h"

namespace ComControl {

FileAccessor::FileAccessor() : m_Path(), m_Work(nullptr), m_Handles(nullptr), m_HandleCount(0) {}

// Files still open are left as they are, as the owner may hand them on.
FileAccessor::~FileAccessor() {
    delete[] m_Path.buffer;
    delete[] m_Work;
    delete[] m_Handles;
}

kerr_t FileAccessor::mapStatus(kerr_t status) {
    const uint32_t low = (uint32_t)status & 0xFFFF;
    if (status >= 0) return low == 1 ? 1 : 0;
    switch (low) {
    case 1: return FA_E_NOTFOUND;
    case 2: return FA_E_EXISTS;
    case 3: case 4: return FA_E_KIND;
    case 5: return FA_E_NOTEMPTY;
    case 6: case 19: return FA_E_BUSY;
    case 16: return FA_E_TOOLONG;
    case 17: return FA_E_STATUS17;
    case 18: return FA_E_TOOLARGE;
    case 20: return FA_E_QUOTA;
    case 0x1001: return FA_E_NOMEM;
    case 0xF000: return FA_E_ARG;
    default: return (kerr_t)0x80000000;
    }
}

kerr_t FileAccessor::initialize(uint32_t handleCount, const char* basePath, uint32_t bufferLength,
                                char separator) {
    if (m_Path.initialized) return FA_E_INIT;
    if (basePath == nullptr || bufferLength == 0) return FA_E_ARG;
    const size_t baseLength = strnlen(basePath, bufferLength);
    if (baseLength + 2 >= bufferLength) return FA_E_ARG;
    char* buffer = new (std::nothrow) char[bufferLength]();
    char* work = new (std::nothrow) char[bufferLength]();
    fsw_FileHandle* handles = handleCount != 0 ? new (std::nothrow) fsw_FileHandle[handleCount] : nullptr;
    if (buffer == nullptr || work == nullptr || (handleCount != 0 && handles == nullptr)) {
        delete[] buffer;
        delete[] work;
        delete[] handles;
        return FA_E_NOMEM;
    }
    memcpy(buffer, basePath, baseLength);
    for (uint32_t i = 0; i < handleCount; ++i) handles[i] = FSW_NO_FILE;
    m_Path.buffer = buffer;
    m_Path.length = bufferLength;
    m_Path.baseLength = (uint32_t)baseLength;
    m_Path.separator = separator;
    m_Path.initialized = true;
    m_Work = work;
    m_Handles = handles;
    m_HandleCount = handleCount;
    return 0;
}

// The name guard joins with '/', the separator of this platform's wrapper.
kerr_t FileAccessor::formPath(const char* name, char* out) const {
    if (!m_Path.initialized) return FA_E_INIT;
    if (strnlen(m_Path.buffer, m_Path.length) > m_Path.baseLength) return FA_E_BUSY;
    return mapStatus(fsw_joinPath(out, m_Path.length, m_Path.buffer, name));
}

kerr_t FileAccessor::checkHandle(uint32_t handle, bool mustBeOpen) const {
    if (handle >= m_HandleCount) return FA_E_ARG;
    if (!m_Path.initialized) return FA_E_INIT;
    const bool open = m_Handles[handle] != FSW_NO_FILE;
    if (open != mustBeOpen) return FA_E_BUSY;
    return 0;
}

kerr_t FileAccessor::checkNamed(uint32_t handle, const char* name) const {
    if (name == nullptr) return FA_E_ARG;
    if (!m_Path.initialized) return FA_E_INIT;
    if (handle >= m_HandleCount) return FA_E_ARG;
    return 0;
}

template <typename F>
kerr_t FileAccessor::withPath(uint32_t handle, const char* name, F call) {
    kerr_t r = checkNamed(handle, name);
    if (r < 0) return r;
    r = formPath(name, m_Work);
    if (r < 0) return r;
    r = call(m_Work);
    m_Work[0] = 0;
    return r;
}

template <typename F>
kerr_t FileAccessor::withTwoPaths(uint32_t handle, const char* from, const char* to, F call) {
    if (to == nullptr) return FA_E_ARG;
    kerr_t r = checkNamed(handle, from);
    if (r < 0) return r;
    char* destination = new (std::nothrow) char[m_Path.length];
    if (destination == nullptr) return FA_E_ARG;
    r = formPath(from, m_Work);
    if (r >= 0) r = formPath(to, destination);
    if (r >= 0) r = call(m_Work, destination);
    m_Work[0] = 0;
    delete[] destination;
    return r;
}

kerr_t FileAccessor::open(uint32_t handle, const char* name, uint32_t mode) {
    if (name == nullptr) return FA_E_ARG;
    kerr_t r = checkHandle(handle, false);
    if (r < 0) return r;
    r = formPath(name, m_Work);
    if (r < 0) return r;
    fsw_FileHandle file = FSW_NO_FILE;
    r = mapStatus(fsw_open(&file, m_Work, mode & 0x73));
    m_Work[0] = 0;
    if (r >= 0) m_Handles[handle] = file;
    return r;
}

kerr_t FileAccessor::close(uint32_t handle) {
    kerr_t r = checkHandle(handle, true);
    if (r < 0) return r;
    // The stream is gone whatever fclose reports (a failed flush on a full
    // volume included): the handle is free either way, and the failure is
    // passed on so that a writer learns its file is incomplete.
    r = mapStatus(fsw_close(&m_Handles[handle]));
    m_Handles[handle] = FSW_NO_FILE;
    return r;
}

kerr_t FileAccessor::isOpen(uint32_t handle) {
    if (!m_Path.initialized) return FA_E_INIT;
    if (handle >= m_HandleCount) return FA_E_ARG;
    return m_Handles[handle] != FSW_NO_FILE ? 1 : 0;
}

kerr_t FileAccessor::read(uint32_t handle, void* buffer, uint32_t* count, uint32_t length) {
    if (buffer == nullptr || count == nullptr || length == 0) return FA_E_ARG;
    kerr_t r = checkHandle(handle, true);
    if (r < 0) return r;
    return mapStatus(fsw_read(buffer, count, length, &m_Handles[handle]));
}

kerr_t FileAccessor::write(uint32_t handle, const void* data, uint32_t length, uint32_t* written) {
    if (data == nullptr || written == nullptr || length == 0) return FA_E_ARG;
    kerr_t r = checkHandle(handle, true);
    if (r < 0) return r;
    const kerr_t w = fsw_write(data, written, length, &m_Handles[handle]);
    // A full volume has no status of its own in the wrapper: a write that
    // failed for no closer reason where the volume has no room left is
    // storage full.
    if (w == FSW_E_FAIL && fsw_checkRoom(m_Path.buffer, length) != FSW_OK) return FA_E_QUOTA;
    return mapStatus(w);
}

kerr_t FileAccessor::seek(uint32_t handle, int32_t offset, FILESEEK origin) {
    if ((uint32_t)origin > 2) return FA_E_ARG;
    kerr_t r = checkHandle(handle, true);
    if (r < 0) return r;
    return mapStatus(fsw_seek(offset, (int)origin, &m_Handles[handle]));
}

kerr_t FileAccessor::tell(uint32_t handle, uint32_t* position) {
    if (position == nullptr) return FA_E_ARG;
    kerr_t r = checkHandle(handle, true);
    if (r < 0) return r;
    return mapStatus(fsw_tell(position, &m_Handles[handle]));
}

kerr_t FileAccessor::size(uint32_t handle, const char* name, uint32_t* size) {
    if (size == nullptr) return FA_E_ARG;
    return withPath(handle, name, [size](const char* p) { return mapStatus(fsw_getSize(size, p)); });
}

kerr_t FileAccessor::remove(uint32_t handle, const char* name) {
    return withPath(handle, name, [](const char* p) { return mapStatus(fsw_removeFile(p)); });
}

kerr_t FileAccessor::copy(uint32_t handle, const char* from, const char* to) {
    return withTwoPaths(handle, from, to, [](const char* a, const char* b) { return mapStatus(fsw_copy(a, b)); });
}

kerr_t FileAccessor::rename(uint32_t handle, const char* from, const char* to) {
    return withTwoPaths(handle, from, to,
                        [](const char* a, const char* b) { return mapStatus(fsw_rename(a, b)); });
}

kerr_t FileAccessor::exists(uint32_t handle, const char* name, uint32_t* isDirectory) {
    return withPath(handle, name, [isDirectory](const char* p) {
        uint32_t attribute = 0;
        kerr_t r = mapStatus(fsw_getAttribute(&attribute, p));
        if (r >= 0 && isDirectory != nullptr) *isDirectory = (attribute & FSW_A_DIRECTORY) ? 1 : 0;
        return r;
    });
}

kerr_t FileAccessor::makeDir(uint32_t handle, const char* name) {
    return withPath(handle, name, [](const char* p) { return mapStatus(fsw_makeDir(p)); });
}

// ------------------------------------------------------------ ExclusiveAccessor

kerr_t ExclusiveAccessor::lock() {
    if (m_Semaphore != 0) (void)oswrap_WaiSem(m_Semaphore);
    return 0;
}

kerr_t ExclusiveAccessor::unlock() {
    if (m_Semaphore != 0) (void)oswrap_SigSem(m_Semaphore);
    return 0;
}

template <typename F>
kerr_t ExclusiveAccessor::locked(F call) {
    (void)lock();
    const kerr_t r = call();
    (void)unlock();
    return r;
}

kerr_t ExclusiveAccessor::initialize(uint32_t handleCount, const char* basePath, uint32_t bufferLength,
                                     char separator, uint16_t semaphoreId) {
    m_Semaphore = semaphoreId;
    return locked([&] { return m_Inner.initialize(handleCount, basePath, bufferLength, separator); });
}

kerr_t ExclusiveAccessor::open(uint32_t h, const char* name, uint32_t mode) {
    return locked([&] { return m_Inner.open(h, name, mode); });
}
kerr_t ExclusiveAccessor::close(uint32_t h) {
    return locked([&] { return m_Inner.close(h); });
}
kerr_t ExclusiveAccessor::read(uint32_t h, void* buffer, uint32_t* count, uint32_t length) {
    return locked([&] { return m_Inner.read(h, buffer, count, length); });
}
kerr_t ExclusiveAccessor::write(uint32_t h, const void* data, uint32_t length, uint32_t* written) {
    return locked([&] { return m_Inner.write(h, data, length, written); });
}
kerr_t ExclusiveAccessor::seek(uint32_t h, int32_t offset, FILESEEK origin) {
    return locked([&] { return m_Inner.seek(h, offset, origin); });
}
kerr_t ExclusiveAccessor::size(uint32_t h, const char* name, uint32_t* size) {
    return locked([&] { return m_Inner.size(h, name, size); });
}
kerr_t ExclusiveAccessor::remove(uint32_t h, const char* name) {
    return locked([&] { return m_Inner.remove(h, name); });
}
kerr_t ExclusiveAccessor::copy(uint32_t h, const char* from, const char* to) {
    return locked([&] { return m_Inner.copy(h, from, to); });
}
kerr_t ExclusiveAccessor::exists(uint32_t h, const char* name, uint32_t* isDirectory) {
    return locked([&] { return m_Inner.exists(h, name, isDirectory); });
}
kerr_t ExclusiveAccessor::makeDir(uint32_t h, const char* name) {
    return locked([&] { return m_Inner.makeDir(h, name); });
}

}  // namespace ComControl
