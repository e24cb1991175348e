#include "FileCache/ReplacingFileWriter.h"

#include <stdlib.h>

#include "FileCache/fcache_status.h"
#include "fsw/file_uuid.h"
#include "fsw/fsw.h"
#include "klib/klib_cfg.h"

namespace FILECACHE {

namespace {

// A symbolic link is written through, as opening it for writing would: the
// new file replaces the link's target, not the link.
std::string finalTarget(const char* path) {
    bool isLink = false;
    if (KLIB_SUCCEEDED(fsw_isSymLink(path, &isLink)) && isLink) {
        if (char* real = realpath(path, nullptr)) {
            std::string target(real);
            free(real);
            return target;
        }
    }
    return path;
}

// A fresh name in the folder of target, so the finished file can be renamed
// over target on the same file system.
bool makeTempName(const std::string& target, std::string& temp) {
    const std::string::size_type slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string(".") : target.substr(0, slash);
    static const char hex[] = "0123456789abcdef";
    for (int attempt = 0; attempt < 8; ++attempt) {
        unsigned char id[8];
        (void)file_getUuid(id, sizeof id);
        std::string name = dir + "/.mbdf-";
        for (unsigned char b : id) {
            name += hex[b >> 4];
            name += hex[b & 15];
        }
        name += ".tmp";
        if (!FileAccessor::isExist(name.c_str())) {
            temp = name;
            return true;
        }
    }
    return false;
}

}  // namespace

ReplacingFileWriter::~ReplacingFileWriter() { discard(); }

kerr_t ReplacingFileWriter::begin(const char* path) {
    discard();
    if (path == nullptr) return FCACHE_E_GENERAL;
    m_target = finalTarget(path);
    m_existed = KLIB_SUCCEEDED(fsw_getAttribute(&m_oldAttributes, m_target.c_str()));
    if (m_existed) {
        FileAccessor probe;
        if ((m_oldAttributes & FSW_A_DIRECTORY) ||
            KLIB_FAILED(probe.open(m_target.c_str(), FileAccessor::OPEN_READWRITE))) {
            K_LOG("[E] ReplacingFileWriter::begin - cannot write [%s]\n", path);
            return FCACHE_E_ACCESS;
        }
        (void)probe.close();
    }
    std::string temp;
    const FileAccessor::OpenMode mode = m_OwnerOnly ? FileAccessor::OPEN_WRITE_OWNER : FileAccessor::OPEN_WRITE;
    if (!makeTempName(m_target, temp) || KLIB_FAILED(m_file.open(temp.c_str(), mode))) {
        K_LOG("[E] ReplacingFileWriter::begin - cannot create a file beside [%s]\n", path);
        return FCACHE_E_ACCESS;
    }
    m_temp = temp;
    return FCACHE_OK;
}

kerr_t ReplacingFileWriter::commit(bool toStorage) {
    if (m_temp.empty() || !m_file.isOpened()) return FCACHE_E_GENERAL;
    // Nothing counts as written until it is complete (and on storage) and in place.
    if ((toStorage && KLIB_FAILED(m_file.flush())) || KLIB_FAILED(m_file.close())) {
        K_LOG("[E] ReplacingFileWriter::commit - cannot complete [%s]\n", m_target.c_str());
        discard();
        return FCACHE_E_ACCESS;
    }
    if (m_existed && !m_OwnerOnly) (void)fsw_setAttribute(m_oldAttributes, m_temp.c_str());
    if (KLIB_FAILED(fsw_rename(m_temp.c_str(), m_target.c_str()))) {
        K_LOG("[E] ReplacingFileWriter::commit - cannot replace [%s]\n", m_target.c_str());
        discard();
        return FCACHE_E_ACCESS;
    }
    m_temp.clear();
    return FCACHE_OK;
}

void ReplacingFileWriter::discard() {
    if (m_file.isOpened()) (void)m_file.close();
    if (!m_temp.empty()) {
        (void)fsw_removeFile(m_temp.c_str());
        m_temp.clear();
    }
}

}  // namespace FILECACHE
