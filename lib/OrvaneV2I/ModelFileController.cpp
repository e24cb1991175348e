#include "OrvaneV2I/ModelFileController.h"

#include <string.h>

#include <new>

#include "OrvaneV2I/V2iRequestPeer.h"
#include "SCP/ScpTypes.h"
#include "V2IServer/module/V2iFileFstream.h"
#include "fsw/fsw.h"
#include "klib/klib_cfg.h"

namespace V2I {

namespace {

constexpr uint32_t kFirmwarePrefixLength = 14;

// The upload's own name: what follows the last "/"; false for one that
// names no plain file of the folder.
bool uploadName(const char* path, const char*& name) {
    const char* slash = strrchr(path, '/');
    if (slash == nullptr || slash == path) return false;
    name = slash + 1;
    // The receiving file is no upload's name.
    if (name[0] == '\0' || strcmp(name, ".") == 0 || strcmp(name, "..") == 0 || strcmp(name, "updater.tmp") == 0)
        return false;
    for (const char* p = name; *p != '\0'; ++p)
        if (*p == '\\' || (unsigned char)*p < 0x20 || *p == 0x7F) return false;
    return true;
}

bool v2iUploadTemporary(const char* name) { return strcmp(name, "updater.tmp") == 0; }

}  // namespace

// ----------------------------------------------------------- binary file

ModelBinaryFile* ModelBinaryFile::createInstance(uint8_t session, const SCP::ScpString& path, uint32_t rights,
                                                 SCP::IScpFileCallback* callback, bool* busy) {
    ModelBinaryFile* file = new (std::nothrow) ModelBinaryFile(busy);
    if (file != nullptr) (void)file->initialize(session, path, rights, callback);
    return file;
}

ModelBinaryFile::~ModelBinaryFile() {
    if (m_tempFile.isOpened()) (void)m_tempFile.close();
    release();
}

void ModelBinaryFile::release() {
    if (m_holdsBusy && m_busy != nullptr) *m_busy = false;
    m_holdsBusy = false;
}

int32_t ModelBinaryFile::initialize(uint8_t session, const SCP::ScpString& path, uint32_t rights,
                                    SCP::IScpFileCallback* callback) {
    const int32_t r = SCP::ScpFile::initialize(session, path, rights, callback);
    memset(m_targetPath, 0, sizeof m_targetPath);
    return r;
}

int32_t ModelBinaryFile::openFileRead(uint32_t& size, uint16_t& checksum) {
    size = 0;
    checksum = 0;
    return SCP::SCP_E_NO_PERMISSION;
}

int32_t ModelBinaryFile::read(uint32_t, uint32_t) { return SCP::SCP_E_NO_PERMISSION; }

int32_t ModelBinaryFile::openFileWrite(uint32_t size) {
    char path[V2iFileFstream::kPathLength + 1];
    V2iFileFstream::convertPath(path, m_path);
    if (path[0] == '\0') return SCP::SCP_E_INTERNAL;
    // The log shows the peer's text with its control characters masked.
    char shown[sizeof path];
    for (uint32_t i = 0; i < sizeof path; ++i)
        shown[i] = path[i] != '\0' && ((unsigned char)path[i] < 0x20 || path[i] == 0x7F) ? '?' : path[i];
    const char* name = nullptr;
    if (!uploadName(path, name) ||
        fsw_joinPath(m_targetPath, sizeof m_targetPath, kUpdaterDir, name) < 0) {
        memset(m_targetPath, 0, sizeof m_targetPath);
        K_LOG("[W] ModelBinaryFile - upload \"%s\" from %s refused: not a file name of %s\n", shown,
              getV2iRequestPeer(), kUpdaterDir);
        return SCP::SCP_E_ACCESS_DENIED;
    }
    if (m_busy != nullptr && *m_busy) {
        K_LOG("[W] ModelBinaryFile - upload \"%s\" from %s refused: another upload is open\n", shown,
              getV2iRequestPeer());
        return SCP::SCP_E_ACCESS_DENIED;
    }
    m_written = 0;
    m_runningSum = 0;
    m_nextOffset = 0;
    if (!FILECACHE::FileAccessor::isDir(kUpdaterDir) && FILECACHE::FileAccessor::makeDir(kUpdaterDir) < 0) {
        K_LOG("[E] %s access failed.\n", kUpdaterDir);
        return SCP::SCP_E_INTERNAL;
    }
    if (FILECACHE::FileAccessor::isDir(m_targetPath)) {
        K_LOG("[W] ModelBinaryFile - upload \"%s\" from %s refused: %s is a folder\n", shown, getV2iRequestPeer(),
              m_targetPath);
        return SCP::SCP_E_ACCESS_DENIED;
    }
    if (const char* why = roomRefusal(size)) {
        K_LOG("[W] ModelBinaryFile - upload \"%s\" of %u bytes from %s refused: %s\n", shown, size,
              getV2iRequestPeer(), why);
        return SCP::SCP_E_ACCESS_DENIED;
    }
    if (m_tempFile.open(kTempFile, FILECACHE::FileAccessor::OPEN_WRITE) < 0) return SCP::SCP_E_INTERNAL;
    if (m_cache.reserve(kCacheSize) != 0) {
        (void)m_tempFile.close();
        return SCP::SCP_E_INTERNAL;
    }
    if (m_busy != nullptr) {
        *m_busy = true;
        m_holdsBusy = true;
    }
    K_LOG("[i] ModelBinaryFile - %s uploads %u bytes as %s\n", getV2iRequestPeer(), size, m_targetPath);
    if (m_pCallback != nullptr) m_pCallback->onOpenWCompleted(0, m_session, m_path);
    return 0;
}

int32_t ModelBinaryFile::write(uint32_t offset, uint32_t size, const uint8_t* data) {
    if (!m_cache.isAvailable() || offset != m_nextOffset) return SCP::SCP_E_INTERNAL;
    // More than the cache holds is refused and counts nothing: the upload
    // then lacks it, and its length cannot match.
    if (size > kCacheSize || (size > 0 && data == nullptr)) return SCP::SCP_E_INTERNAL;
    // The room was granted for the announced size only.
    if (size > m_size - m_written) return SCP::SCP_E_INVALID_ARGUMENT;
    if (m_cache.isFull(size) && m_cache.getUsedSize() > 0) {
        unsigned put = 0;
        (void)m_tempFile.write(m_cache.getBuffer(), m_cache.getUsedSize(), &put);
        (void)m_cache.clear();
    }
    for (uint32_t i = 0; i < size; ++i) m_runningSum += (uint32_t)data[i] << (((offset + i) & 1) ? 8 : 0);
    if (m_cache.put(data, size) != 0) return SCP::SCP_E_INTERNAL;
    m_written += size;
    m_nextOffset = offset + size;
    if (m_pCallback != nullptr) m_pCallback->onWriteCompleted(0, m_session, m_path, offset, size);
    return 0;
}

const char* ModelBinaryFile::roomRefusal(uint32_t size) const {
    if (size > kMaxUploadBytes) return "larger than an upload may be";
    uint32_t files = 0;
    uint64_t bytes = 0;
    if (fsw_getDirUsage(&files, &bytes, kUpdaterDir, v2iUploadTemporary) < 0) return "the folder cannot be read";
    // A file of the same name is replaced: its room is given back.
    uint32_t replaced = 0;
    const bool replaces = fsw_getSize(&replaced, m_targetPath) >= 0 && files > 0 && bytes >= replaced;
    if (replaces) {
        --files;
        bytes -= replaced;
    }
    if (files + 1 > kMaxFolderFiles) return "the folder holds as many files as it may";
    if (bytes + size > kMaxFolderBytes) return "the folder would exceed its size";
    if (fsw_checkRoom(kUpdaterDir, size) < 0) return "the volume would keep less than its reserve free";
    return nullptr;
}

int32_t ModelBinaryFile::closeFileCoreWrite(bool commit) {
    int32_t result = 0;
    if (commit && m_cache.isAvailable() && m_cache.getUsedSize() > 0) {
        unsigned put = 0;
        if (m_tempFile.write(m_cache.getBuffer(), m_cache.getUsedSize(), &put) < 0 || put != m_cache.getUsedSize())
            result = SCP::SCP_E_INTERNAL;
    }
    if (commit && result == 0 && m_tempFile.isOpened() && m_tempFile.flush() < 0) result = SCP::SCP_E_INTERNAL;
    if (m_tempFile.isOpened() && m_tempFile.close() < 0) result = SCP::SCP_E_INTERNAL;
    (void)m_cache.purge();
    if (!commit) {
        // An abandoned upload keeps no disk.
        (void)FILECACHE::FileAccessor::remove(kTempFile, false);
        return result;
    }
    const uint16_t sum = (uint16_t)((m_runningSum + (m_runningSum >> 16)) & 0xFFFF);
    if (result == 0 && (m_written != m_size || sum != ScpFile::m_checksum)) result = SCP::SCP_E_CHECKSUM_ERROR;
    if (result == 0) {
        // The rename replaces the old file in one step: no removal before it.
        if (FILECACHE::FileAccessor::rename(kTempFile, m_targetPath) < 0) result = SCP::SCP_E_INTERNAL;
    }
    if (result != 0) {
        (void)FILECACHE::FileAccessor::remove(kTempFile, false);
        K_LOG("[W] ModelBinaryFile - upload of %s from %s dropped (%u of %u bytes, sum %04X of %04X)\n",
              m_targetPath, getV2iRequestPeer(), m_written, m_size, sum, ScpFile::m_checksum);
    } else {
        K_LOG("[i] ModelBinaryFile - %s installed %s (%u bytes)\n", getV2iRequestPeer(), m_targetPath, m_written);
    }
    return result;
}

int32_t ModelBinaryFile::closeFile() {
    int32_t result = 0;
    if (m_openState == STATE_WRITE) result = closeFileCoreWrite(true);
    else if (m_openState == STATE_READ) result = SCP::SCP_E_NO_PERMISSION;
    release();
    // The close is taken either way; a dropped upload is answered with its
    // error.
    if (m_pCallback != nullptr) m_pCallback->onCloseCompleted(result, m_session, m_path);
    return 0;
}

int32_t ModelBinaryFile::abortFile(bool notify) {
    int32_t result = 0;
    if (m_openState == STATE_WRITE) result = closeFileCoreWrite(false) & SCP::SCP_E_INTERNAL;
    else if (m_openState == STATE_READ) result = SCP::SCP_E_NO_PERMISSION;
    release();
    if (notify && m_pCallback != nullptr) m_pCallback->onAbortCompleted(result, m_session, m_path);
    return 0;
}

// ------------------------------------------------------- file controller

uint32_t ModelFileController::findFilePath(const SCP::ScpString& path) const {
    char text[V2iFileFstream::kPathLength + 1];
    V2iFileFstream::convertPath(text, path);
    return strncmp(text, kFirmwarePrefix, kFirmwarePrefixLength) == 0 ? 0 : 1;
}

SCP::ScpFile* ModelFileController::create(uint8_t session, const SCP::ScpString& path,
                                          SCP::IScpFileCallback* callback) {
    if (findFilePath(path) == 0) return ModelBinaryFile::createInstance(session, path, 6, callback, &m_uploadOpen);
    return V2iFileFstream::createInstance(session, path, 7, callback, ModelFileAccess::make());
}

}  // namespace V2I
