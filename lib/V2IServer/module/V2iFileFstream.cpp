/*
 * Carries one history file through open, transfer and close. The file access holds the active
 * text, while m_cache holds the copy that read and write work on. An open fills or zeroes the
 * cache, read and write refuse without one, and close or abort gives the text back and frees it.
 * The open state, size and checksum tested at close are not set in these methods but come from the
 * base class.
 */
#include "V2IServer/module/V2iFileFstream.h"

#include <string.h>

#include <new>

#include "SCP/ScpTypes.h"
#include "SCP/ScpUtil.h"

namespace V2I {

V2iFileFstream* V2iFileFstream::createInstance(uint8_t session, const SCP::ScpString& path, uint32_t rights,
                                               SCP::IScpFileCallback* callback, IV2iCsvFileAccess* access) {
    if (access == nullptr) return nullptr;
    V2iFileFstream* file = new (std::nothrow) V2iFileFstream(access);
    if (file == nullptr) {
        // Ownership passed to this function with the call, so the access is deleted here when no
        // object exists to hold it.
        delete access;
        return nullptr;
    }
    (void)file->initialize(session, path, rights, callback);
    return file;
}

// The members are destroyed after this body, so m_access can still be called here; the cache frees
// itself.
V2iFileFstream::~V2iFileFstream() {
    // A file the SCP layer drops while open gives its text back.
    if (m_openState != STATE_CLOSED) (void)m_access->destroyActiveCsvFile();
}

void V2iFileFstream::convertPath(char (&out)[kPathLength + 1], const SCP::ScpString& path) {
    uint32_t n = 0;
    // Stops at 119 characters or at the first null, whichever comes first, so a longer path is cut
    // and still terminated.
    for (uint32_t i = 0; i < path.size() && n < kPathLength; ++i) {
        if (path[i].get() == 0) break;
        char c = ' ';
        if (path[i].toAscii(c, ' ') < 0) c = ' ';
        out[n++] = c;
    }
    out[n] = '\0';
}

bool V2iFileFstream::allocateCache(uint32_t size) {
    freeCache();
    // An empty file still gets one byte, so that a non-null pointer means an open cache while its
    // size stays 0. Zeroing gives bytes that are never uploaded a defined value for the checksum.
    uint8_t* data = new (std::nothrow) uint8_t[size == 0 ? 1 : size];
    if (data == nullptr) return false;
    memset(data, 0, size == 0 ? 1 : size);
    m_cache.data = data;
    m_cache.size = size;
    return true;
}

void V2iFileFstream::freeCache() {
    delete[] m_cache.data;
    // The null pointer keeps a second call, or the cache's destructor, from freeing the block
    // twice.
    m_cache.data = nullptr;
    m_cache.size = 0;
}

bool V2iFileFstream::fileExists() {
    char path[kPathLength + 1];
    convertPath(path, m_path);
    return m_access->isVerifyCsvFilePath(path);
}

int32_t V2iFileFstream::getFileSize(uint32_t& size) {
    // The size is that of the active text, not of a text looked up by this object's path.
    const char* text = nullptr;
    uint32_t length = 0;
    bool valid = false;
    if (m_access->getActiveCsvFileInfo(text, length, valid) < 0) return SCP::SCP_E_ACCESS_DENIED;
    size = length;
    return 0;
}

int32_t V2iFileFstream::openFileRead(uint32_t& size, uint16_t& checksum) {
    size = 0;
    checksum = 0;
    char path[kPathLength + 1];
    convertPath(path, m_path);
    uint32_t built = 0;
    if (m_access->createCsvFile(path, built, true) < 0) {
        // What was built stays referenced until it is given back.
        (void)m_access->destroyCsvFile(path);
        return SCP::SCP_E_UNKNOWN_ADDRESS;
    }
    const char* text = nullptr;
    uint32_t length = 0;
    bool valid = false;
    if (m_access->getActiveCsvFileInfo(text, length, valid) < 0 || !valid) {
        (void)m_access->destroyCsvFile(path);
        return SCP::SCP_E_ACCESS_DENIED;
    }
    if (text == nullptr || !allocateCache(length)) {
        (void)m_access->destroyCsvFile(path);
        return SCP::SCP_E_INTERNAL;
    }
    // The checksum and all later chunks come from this one copy, so they agree with each other.
    memcpy(m_cache.data, text, length);
    size = length;
    checksum = SCP::scp_calcChecksum(m_cache.data, length);
    if (m_pCallback != nullptr) m_pCallback->onOpenRCompleted(0, m_session, m_path, size, checksum);
    return 0;
}

int32_t V2iFileFstream::read(uint32_t offset, uint32_t size) {
    // The offset is tested first, as the subtraction below would wrap for an offset past the end.
    if (m_cache.data == nullptr || offset >= m_cache.size) return SCP::SCP_E_INTERNAL;
    // For a file of 1200 bytes, a read of 512 at 1024 gives 176 bytes and result 1, a read of 1024
    // at 0 gives 512 and result 1, and a read of 512 at 0 gives result 0.
    uint32_t length = size < kChunkSize ? size : kChunkSize;
    if (length > m_cache.size - offset) length = m_cache.size - offset;
    // A chunk shorter than asked takes the reply's alternative form.
    const int32_t result = length != size ? 1 : 0;
    if (m_pCallback != nullptr)
        m_pCallback->onReadCompleted(result, m_session, m_path, offset, size, length, m_cache.data + offset);
    return result;
}

int32_t V2iFileFstream::openFileWrite(uint32_t size) {
    char path[kPathLength + 1];
    convertPath(path, m_path);
    // The file access may change the size; the cache follows the adjusted size, not the requested
    // one.
    uint32_t adjusted = size;
    if (m_access->createCsvFile(path, adjusted, false) < 0) return SCP::SCP_E_UNKNOWN_ADDRESS;
    if (!allocateCache(adjusted)) {
        (void)m_access->destroyCsvFile(path);
        return SCP::SCP_E_INTERNAL;
    }
    if (m_pCallback != nullptr) m_pCallback->onOpenWCompleted(0, m_session, m_path);
    return 0;
}

int32_t V2iFileFstream::write(uint32_t offset, uint32_t size, const uint8_t* data) {
    if (m_cache.data == nullptr || offset >= m_cache.size) return SCP::SCP_E_INTERNAL;
    // Comparing with the room left avoids an overflow of offset + size. With 1000 bytes, 100 at
    // offset 900 fit, while 101 are refused whole and nothing is copied.
    if (size > m_cache.size - offset) return SCP::SCP_E_CLIPPED;
    if (size > 0) memcpy(m_cache.data + offset, data, size);
    if (m_pCallback != nullptr) m_pCallback->onWriteCompleted(0, m_session, m_path, offset, size);
    return 0;
}

bool V2iFileFstream::validateWritingData() const {
    // The size is compared before the checksum runs, which would otherwise read past the cache.
    return m_openState == STATE_WRITE && m_cache.data != nullptr && m_size <= m_cache.size &&
           SCP::scp_calcChecksum(m_cache.data, m_size) == m_checksum;
}

int32_t V2iFileFstream::closeFile() {
    int32_t result = 0;
    if (m_openState == STATE_WRITE) {
        if (validateWritingData()) {
            uint32_t written = m_cache.size;
            // The whole cache is handed over, so when m_size is smaller the zeroed or uploaded
            // bytes behind it go along.
            if (m_access->setActiveCsvFileData(reinterpret_cast<const char*>(m_cache.data), m_cache.size,
                                               written) < 0)
                result = SCP::SCP_E_NO_PERMISSION;
            else
                (void)m_access->saveActiveCsvFile();
        } else {
            result = SCP::SCP_E_CHECKSUM_ERROR;
        }
    }
    if (m_openState != STATE_CLOSED) {
        (void)m_access->destroyActiveCsvFile();
        freeCache();
    }
    // The close is taken either way (the SCP layer lets go of the file); a
    // dropped upload is answered with its error.
    if (m_pCallback != nullptr) m_pCallback->onCloseCompleted(result, m_session, m_path);
    return 0;
}

// An upload is dropped without being validated or handed over; with notify false the callback
// hears nothing.
int32_t V2iFileFstream::abortFile(bool notify) {
    if (m_openState != STATE_CLOSED) {
        (void)m_access->destroyActiveCsvFile();
        freeCache();
    }
    if (notify && m_pCallback != nullptr) m_pCallback->onAbortCompleted(0, m_session, m_path);
    return 0;
}

SCP::ScpFile* V2iFileController::create(uint8_t session, const SCP::ScpString& path,
                                        SCP::IScpFileCallback* callback) {
    // Each file object gets an access of its own. Without a maker, or when the maker gives null,
    // the result is null.
    return V2iFileFstream::createInstance(session, path, 7, callback, m_maker != nullptr ? m_maker() : nullptr);
}

}  // namespace V2I
