#include "SCP/ScpFile.h"

#include "SCP/ScpHeap.h"
#include "SCP/ScpUtil.h"

namespace SCP {

bool scpStringEquals(const ScpString& a, const ScpString& b) {
    if (a.size() != b.size()) return false;
    for (uint32_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i])) return false;
    return true;
}

ScpFile::ScpFile() : m_path(121, "UnicodeString", getScpHeapId()) {}

int32_t ScpFile::initialize(uint8_t session, const ScpString& path, uint32_t permissions, IScpFileCallback* callback) {
    m_session = session;
    m_path = path;
    m_permissions = permissions;
    m_pCallback = callback;
    m_initialized = 1;
    return 0;
}

int32_t ScpFile::openRead() {
    uint32_t size = 0;
    uint16_t checksum = 0;
    const int32_t r = openFileRead(size, checksum);
    if (r >= 0) {
        m_openState = STATE_READ;
        m_size = size;
        m_checksum = checksum;
    }
    return r;
}

int32_t ScpFile::openWrite(uint32_t size, uint16_t checksum) {
    const int32_t r = openFileWrite(size);
    if (r >= 0) {
        m_openState = STATE_WRITE;
        m_size = size;
        m_checksum = checksum;
    }
    return r;
}

int32_t ScpFile::close() {
    const int32_t r = closeFile();
    if (r >= 0) {
        m_openState = STATE_CLOSED;
        m_size = 0;
        m_checksum = 0;
    }
    return r;
}

int32_t ScpFile::abort(bool discard) {
    const int32_t r = abortFile(discard);
    m_openState = STATE_CLOSED;
    m_size = 0;
    m_checksum = 0;
    return r;
}

ScpFileControllerDefault::~ScpFileControllerDefault() {
    if (m_pFiles) {
        for (uint32_t i = 0; i < m_sessionCount; ++i) release((uint8_t)i);
    }
    (void)scpDelete(m_pFiles);
}

int32_t ScpFileControllerDefault::initialize(IScpFileCallback* callback, uint8_t sessionCount) {
    if (callback == nullptr || sessionCount == 0) return SCP_E_INTERNAL;
    ScpFile** table = scpNewArray<ScpFile*>(sessionCount, "ScpFile Pointer Table");
    if (table == nullptr) return SCP_E_INTERNAL;
    for (uint32_t i = 0; i < sessionCount; ++i) table[i] = nullptr;
    if (m_pFiles) {
        for (uint32_t i = 0; i < m_sessionCount; ++i) release((uint8_t)i);
        (void)scpDelete(m_pFiles);
    }
    m_pFiles = table;
    m_pCallback = callback;
    m_sessionCount = sessionCount;
    return 0;
}

void ScpFileControllerDefault::release(uint8_t session) {
    if (m_pFiles == nullptr || session >= m_sessionCount || m_pFiles[session] == nullptr) return;
    if (m_pFactory) m_pFactory->destroy(m_pFiles[session]);
    m_pFiles[session] = nullptr;
}

ScpFile* ScpFileControllerDefault::openFile(uint8_t session, const ScpString& path) const {
    if (m_pFiles == nullptr || session >= m_sessionCount) return nullptr;
    ScpFile* file = m_pFiles[session];
    if (file == nullptr || !scpStringEquals(file->getFilePath(), path)) return nullptr;
    return file;
}

bool ScpFileControllerDefault::fileExists(const ScpString& path) {
    if (m_pFactory == nullptr) return false;
    ScpFile* file = m_pFactory->createTemp(path);
    if (file == nullptr) return false;
    const bool exists = file->fileExists();
    m_pFactory->destroy(file);
    return exists;
}

int32_t ScpFileControllerDefault::getFileSize(const ScpString& path, uint32_t& size) {
    size = 0;
    if (m_pFactory == nullptr) return 0;
    ScpFile* file = m_pFactory->createTemp(path);
    if (file == nullptr) return 0;
    (void)file->getFileSize(size);
    m_pFactory->destroy(file);
    return 0;
}

int32_t ScpFileControllerDefault::fileopenr(uint8_t session, const ScpString& path) {
    if (m_pFiles == nullptr || session >= m_sessionCount || m_pFactory == nullptr) return SCP_E_INTERNAL;
    if (m_pFiles[session] != nullptr) return SCP_E_ACCESS_DENIED;
    ScpFile* file = m_pFactory->create(session, path, m_pCallback);
    if (file == nullptr) return SCP_E_INTERNAL;
    int32_t r = 0;
    if (!file->fileExists()) r = SCP_E_UNKNOWN_ADDRESS;
    else if ((file->permissions() & ScpFile::PERMISSION_READ) == 0) r = SCP_E_NO_PERMISSION;
    else r = file->openRead();
    if (r < 0) {
        m_pFactory->destroy(file);
        return r;
    }
    m_pFiles[session] = file;
    return r;
}

int32_t ScpFileControllerDefault::fileopenw(uint8_t session, const ScpString& path, uint32_t size,
                                            uint16_t checksum) {
    if (m_pFiles == nullptr || session >= m_sessionCount || m_pFactory == nullptr) return SCP_E_INTERNAL;
    if (m_pFiles[session] != nullptr) return SCP_E_ACCESS_DENIED;
    ScpFile* file = m_pFactory->create(session, path, m_pCallback);
    if (file == nullptr) return SCP_E_INTERNAL;
    int32_t r = 0;
    if ((file->permissions() & ScpFile::PERMISSION_WRITE) == 0) r = SCP_E_READ_ONLY;
    else r = file->openWrite(size, checksum);
    if (r < 0) {
        m_pFactory->destroy(file);
        return r;
    }
    m_pFiles[session] = file;
    return r;
}

int32_t ScpFileControllerDefault::fileclose(uint8_t session, const ScpString& path) {
    ScpFile* file = openFile(session, path);
    if (file == nullptr) return SCP_E_ACCESS_DENIED;
    const int32_t r = file->close();
    if (r >= 0) release(session);
    return r;
}

int32_t ScpFileControllerDefault::abort(uint8_t session, const ScpString& path) {
    ScpFile* file = openFile(session, path);
    if (file == nullptr) return SCP_E_ACCESS_DENIED;
    const int32_t r = file->abort(true);
    if (r >= 0) release(session);
    return r;
}

int32_t ScpFileControllerDefault::readfile(uint8_t session, const ScpString& path, uint32_t offset,
                                           uint32_t count) {
    ScpFile* file = openFile(session, path);
    if (file == nullptr) return SCP_E_ACCESS_DENIED;
    return file->read(offset, count);
}

int32_t ScpFileControllerDefault::writefile(uint8_t session, const ScpString& path, uint32_t offset, uint32_t count,
                                            uint16_t checksum, const uint8_t* data) {
    ScpFile* file = openFile(session, path);
    if (file == nullptr) return SCP_E_ACCESS_DENIED;
    if (data == nullptr || scp_calcChecksum(data, count) != checksum) return SCP_E_CHECKSUM_ERROR;
    return file->write(offset, count, data);
}

int32_t ScpFileControllerDefault::abortSession(uint8_t session) {
    if (m_pFiles == nullptr || session >= m_sessionCount || m_pFiles[session] == nullptr) return 0;
    const int32_t r = m_pFiles[session]->abort(false);
    release(session);
    return r;
}

ScpFileController* ScpFileControllerFactoryNULL::create(IScpFileFactory*) {
    return scpNew<ScpFileController>("ScpFileController");
}

ScpFileController* ScpFileControllerFactoryDefault::create(IScpFileFactory* factory) {
    return scpNew<ScpFileControllerDefault>("ScpFileControllerDefault", factory);
}

}  // namespace SCP
