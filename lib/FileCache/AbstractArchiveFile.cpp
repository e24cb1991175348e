#include "FileCache/AbstractArchiveFile.h"

#include <stdlib.h>
#include <string.h>

#include <new>
#include <vector>

#include "FileCache/fcache_heap.h"
#include "FileCache/fcache_status.h"
#include "fsw/file_uuid.h"
#include "fsw/fsw.h"
#include "klib/klib_cfg.h"

namespace FILECACHE {

const char* const AbstractArchiveFile::FILE_TYPE = "Archive";

kerr_t fcache_getUuid(unsigned char* buffer, unsigned size) {
    if (buffer == nullptr || size == 0) return FCACHE_OK;
    return file_getUuid(buffer, (int)(size > 0x7FFFFFFF ? 0x7FFFFFFF : size));
}

AbstractArchiveFile::~AbstractArchiveFile() { destroyEntries(); }

void AbstractArchiveFile::destroyEntries() {
    for (Entry& e : m_entries)
        if (e.options && m_bridge) m_bridge->destroyOptions(e.options);
    m_entries.clear();
}

// ---- collecting entries ----

kerr_t AbstractArchiveFile::initialize(const char* baseFolder) {
    m_baseFolder = baseFolder ? baseFolder : "";
    destroyEntries();
    (void)m_container.clear();
    return FCACHE_OK;
}

kerr_t AbstractArchiveFile::clear() {
    destroyEntries();
    return FCACHE_OK;
}

kerr_t AbstractArchiveFile::addItem(const char* relativeName, const void* options) {
    if (relativeName == nullptr || relativeName[0] == '\0') return FCACHE_E_GENERAL;
    if (strcmp(relativeName, "..") == 0) return FCACHE_OK;
    const std::string path = MBDF::makeFullPath(m_baseFolder.c_str(), relativeName);
    bool readOnly, hidden, executable, dir;
    if (KLIB_FAILED(FileAccessor::getAttribute(path.c_str(), readOnly, hidden, executable, dir))) {
        K_LOG("[E] AbstractArchiveFile::addItem - cannot read a file attribution! [%s]\n",
              relativeName);
        return FCACHE_E_GENERAL;
    }
    bool isLink = false;
    if (dir && KLIB_SUCCEEDED(fsw_isSymLink(path.c_str(), &isLink)) && isLink) {
        // Following it could collect a parent folder again and again; a link
        // to a file is packed as that file's contents.
        K_LOG("[W] AbstractArchiveFile::addItem - a link to a folder is not followed! [%s]\n",
              relativeName);
        return FCACHE_OK;
    }
    if (dir) {
        if (strcmp(relativeName, ".") != 0) (void)_addItem(true, relativeName, options);
        (void)_addDirItems(relativeName);
    } else {
        (void)_addItem(false, relativeName, options);
    }
    return FCACHE_OK;
}

kerr_t AbstractArchiveFile::_addItem(bool isDirectory, const char* relativeName,
                                     const void* options) {
    if (relativeName == nullptr) return FCACHE_E_GENERAL;
    if (find(relativeName) != m_entries.end()) return FCACHE_OK;
    void* copy = (options && m_bridge) ? m_bridge->copyOptions(options) : nullptr;
    m_entries.push_back(Entry{isDirectory, relativeName, copy});
    return FCACHE_OK;
}

kerr_t AbstractArchiveFile::_addDirItems(const char* relativeName) {
    if (relativeName == nullptr || relativeName[0] == '\0') return FCACHE_E_GENERAL;
    if (strcmp(relativeName, "..") == 0) return FCACHE_OK;
    const std::string dirPath = MBDF::makeFullPath(m_baseFolder.c_str(), relativeName);
    fsw_DirHandle listing = nullptr;
    if (KLIB_FAILED(fsw_openDir(&listing, dirPath.c_str()))) {
        K_LOG("[E] AbstractArchiveFile::addItem - cannot open a directory! [%s]\n", relativeName);
        return FCACHE_E_GENERAL;
    }
    const bool top = strcmp(relativeName, ".") == 0;
    for (;;) {
        uint32_t size = 0;
        if (KLIB_FAILED(fsw_readDirSize(listing, &size)) || size == 0) {
            K_LOG("[E] AbstractArchiveFile::addItem - cannot get a directory entry size!\n");
            break;
        }
        char* name = static_cast<char*>(fcache_allocate(size, "ArchiveDirEntry"));
        if (name == nullptr) {
            K_LOG("[E] AbstractArchiveFile::addItem - cannot get a directory entry size!\n");
            break;
        }
        const kerr_t rc = fsw_readDir(listing, name, size);
        if (KLIB_FAILED(rc)) {
            if (rc != FSW_E_NOENT)
                K_LOG("[E] AbstractArchiveFile::addItem - cannot read a directory entry! [%s]\n",
                      relativeName);
            fcache_free(name);
            break;
        }
        if (strcmp(name, ".") != 0 && strcmp(name, "..") != 0) {
            const std::string child = top ? std::string(name) : std::string(relativeName) + "/" + name;
            if (find(child.c_str()) == m_entries.end()) (void)addItem(child.c_str(), nullptr);
        }
        fcache_free(name);
    }
    if (KLIB_FAILED(fsw_closeDir(listing))) {
        K_LOG("[E] AbstractArchiveFile::addItem - cannot close a directory! [%s]\n", relativeName);
        return FCACHE_E_GENERAL;
    }
    return FCACHE_OK;
}

kerr_t AbstractArchiveFile::removeItem(const char* name) {
    iterator it = find(name);
    if (it == m_entries.end()) return FCACHE_E_GENERAL;
    if (it->options && m_bridge) m_bridge->destroyOptions(it->options);
    m_entries.erase(it);
    return FCACHE_OK;
}

AbstractArchiveFile::iterator AbstractArchiveFile::find(const char* name) {
    if (name == nullptr) return m_entries.end();
    for (iterator it = m_entries.begin(); it != m_entries.end(); ++it)
        if (it->name == name) return it;
    return m_entries.end();
}

AbstractArchiveFile::const_iterator AbstractArchiveFile::find(const char* name) const {
    if (name == nullptr) return m_entries.end();
    for (const_iterator it = m_entries.begin(); it != m_entries.end(); ++it)
        if (it->name == name) return it;
    return m_entries.end();
}

// ---- packing and loading ----

kerr_t AbstractArchiveFile::pack(const char* folder, const char* fileName, const char* productName,
                                 unsigned productVersion,
                                 MBDFFileBlock::CompressionLevel compressionLevel,
                                 unsigned char scrambleMask, volatile bool* stop,
                                 IMBDFObserver* observer) {
    if (fileName == nullptr) return FCACHE_E_GENERAL;
    const unsigned idSize = MBDF::uuidSize();
    unsigned char* uuid = static_cast<unsigned char*>(fcache_allocate(idSize, "ArchiveUuid"));
    if (uuid) (void)fcache_getUuid(uuid, idSize);

    bool ok = KLIB_SUCCEEDED(m_container.initialize(FILE_TYPE, productName, productVersion, uuid,
                                                    uuid ? idSize : 0));
    for (const Entry& e : m_entries) {
        MBDFFileBlock* b = m_bridge ? m_bridge->createBlock() : nullptr;
        if (b == nullptr) continue;
        const kerr_t rc = b->initialize(nullptr, e.isDirectory, m_baseFolder.c_str(), e.name.c_str(),
                                        false, compressionLevel, scrambleMask, e.options);
        if (KLIB_FAILED(rc)) {
            if (e.isDirectory)
                K_LOG("[E] AbstractArchiveFile::save - cannot add [%s] directory!\n", e.name.c_str());
            else
                K_LOG("[E] AbstractArchiveFile::save - cannot add [%s] file!\n", e.name.c_str());
            ok = false;
        } else if (KLIB_FAILED(m_bridge->addBlock(m_container, *b))) {
            ok = false;
        }
        m_bridge->destroyBlock(b);
    }
    const std::string path = MBDF::makeFullPath(folder, fileName);
    if (KLIB_FAILED(m_container.writeAll(path.c_str(), stop, observer))) ok = false;
    fcache_free(uuid);
    if (!ok) {
        K_LOG("[E] AbstractArchiveFile::save - cannot write archive file [%s]!\n", fileName);
        K_DBGBRK();
        return FCACHE_E_GENERAL;
    }
    return FCACHE_OK;
}

kerr_t AbstractArchiveFile::load(const char* folder, const char* fileName, const char* productName,
                                 unsigned minimumVersion) {
    if (fileName == nullptr) return FCACHE_E_GENERAL;
    const std::string path = MBDF::makeFullPath(folder, fileName);
    if (KLIB_FAILED(m_container.readAll(path.c_str(), false, nullptr, nullptr)))
        return FCACHE_E_GENERAL;
    bool accepted = m_container.isSameFileType(FILE_TYPE) && m_container.isValid();
    if (productName != nullptr)
        accepted = accepted && m_container.isSameProductName(productName) &&
                   m_container.productVersion() >= minimumVersion;
    if (!accepted) {
        (void)m_container.clear();
        return FCACHE_E_GENERAL;
    }
    destroyEntries();
    for (MBDF::const_iterator it = m_container.begin(); it != m_container.end(); ++it) {
        const MBDFFileBlock* b = m_bridge ? m_bridge->blockPtr(m_container, it) : nullptr;
        if (b == nullptr) continue;
        m_entries.push_back(Entry{b->isDir(), b->fileName(), m_bridge->createOptions(b)});
    }
    return FCACHE_OK;
}

bool AbstractArchiveFile::checkValidity(const char* folder, const char* fileName) const {
    if (fileName == nullptr) return false;
    return MBDF::checkValidity(MBDF::makeFullPath(folder, fileName).c_str());
}

// ---- extracting ----

kerr_t AbstractArchiveFile::unpack(const char* targetFolder, volatile bool* stop,
                                   IMBDFObserver* observer) {
    if (!m_container.isValid()) return FCACHE_E_GENERAL;
    DummyMBDFObserver dummy;
    IMBDFObserver& obs = observer ? *observer : dummy;
    const IMBDFObserver::ProgressType kind = IMBDFObserver::PROGRESS_WRITE;
    const unsigned total = m_container.blockNum();

    // A read-only folder would refuse its own contents, which come after it:
    // such folders stay writable until the end and get their bit then.
    struct Deferred {
        std::string path;
        bool hidden;
        bool executable;
    };
    std::vector<Deferred> readOnlyDirs;
    auto finish = [&](kerr_t code) {
        for (auto it = readOnlyDirs.rbegin(); it != readOnlyDirs.rend(); ++it)
            (void)FileAccessor::setAttribute(it->path.c_str(), true, it->hidden, it->executable);
        return code;
    };

    unsigned long long budget = m_unpackLimit;
    unsigned i = 0;
    for (MBDF::const_iterator it = m_container.begin(); it != m_container.end(); ++it, ++i) {
        MBDFFileBlock* b = m_bridge ? m_bridge->blockPtr(m_container, it) : nullptr;
        if (b == nullptr) continue;
        const std::string name = b->fileName();
        const std::string path = MBDF::makeFullPath(m_baseFolder.c_str(), name.c_str());
        if (MBDF::checkStopFlag(stop)) {
            obs.onMBDFProgressChanged(kind, i, total, path.c_str(), "Aborted.", true);
            return finish(FCACHE_OK);
        }
        obs.onMBDFProgressChanged(kind, i, total, path.c_str(), "Extracting files...", false);
        FileAccessor accessor;
        if (KLIB_FAILED(m_container.blockAccessor(&accessor, it)) ||
            KLIB_FAILED(b->streamExportFile(targetFolder, accessor, &budget))) {
            K_LOG("[E] AbstractArchiveFile::unpack - cannot extract [%s]!\n", path.c_str());
            obs.onMBDFErrorOccurred(kind, path.c_str(), (unsigned)FCACHE_E_GENERAL);
            return finish(FCACHE_E_GENERAL);
        }
        if (b->isDir() && b->isReadOnly()) {
            // The export has checked the name against the folder.
            const std::string out = MBDF::makeFullPath(
                (targetFolder && targetFolder[0]) ? targetFolder : ".", b->fileName().c_str());
            (void)FileAccessor::setAttribute(out.c_str(), false, b->isHidden(), b->isExecutable());
            readOnlyDirs.push_back(Deferred{out, b->isHidden(), b->isExecutable()});
        }
    }
    obs.onMBDFProgressChanged(kind, total, total, nullptr, "Finshed.", true);
    return finish(FCACHE_OK);
}

MBDF::const_iterator AbstractArchiveFile::findBlock(const char* name) const {
    for (MBDF::const_iterator it = m_container.begin(); it != m_container.end(); ++it) {
        const MBDFFileBlock* b = m_bridge ? m_bridge->blockPtr(m_container, it) : nullptr;
        if (b && b->fileName() == name) return it;
    }
    return m_container.end();
}

kerr_t AbstractArchiveFile::extract(const char* targetFolder, const char* fileName,
                                    IMBDFObserver* observer) {
    if (fileName == nullptr) return FCACHE_E_ARGUMENT;
    if (!m_container.isValid()) return FCACHE_E_GENERAL;
    const MBDF::const_iterator it = findBlock(fileName);
    if (it == m_container.end()) return FCACHE_E_NOT_FOUND;
    MBDFFileBlock* b = m_bridge->blockPtr(m_container, it);
    FileAccessor accessor;
    unsigned long long budget = m_unpackLimit;
    if (KLIB_FAILED(m_container.blockAccessor(&accessor, it)) ||
        KLIB_FAILED(b->streamExportFile(targetFolder, accessor, &budget))) {
        DummyMBDFObserver dummy;
        IMBDFObserver& obs = observer ? *observer : dummy;
        const std::string path = MBDF::makeFullPath(m_baseFolder.c_str(), fileName);
        K_LOG("[E] AbstractArchiveFile::extract - cannot extract [%s]!\n", path.c_str());
        obs.onMBDFErrorOccurred(IMBDFObserver::PROGRESS_WRITE, path.c_str(),
                                (unsigned)FCACHE_E_GENERAL);
        return FCACHE_E_DATA;
    }
    return FCACHE_OK;
}

kerr_t AbstractArchiveFile::fopen(ArchiveReadHandle** handle, const char* name) {
    if (handle == nullptr || name == nullptr || *handle != nullptr) return FCACHE_E_ARGUMENT;
    if (!m_container.isValid()) return FCACHE_E_GENERAL;
    const MBDF::const_iterator it = findBlock(name);
    if (it == m_container.end()) return FCACHE_E_NOT_FOUND;

    ArchiveReadHandle* h = new (std::nothrow) ArchiveReadHandle{this, nullptr, nullptr, nullptr};
    if (h == nullptr) return FCACHE_E_MEMORY;
    h->accessor = new (std::nothrow) FileAccessor();
    if (h->accessor == nullptr) {
        delete h;
        return FCACHE_E_MEMORY;
    }
    h->block = m_bridge->blockPtr(m_container, it);
    if (KLIB_FAILED(m_container.blockAccessor(h->accessor, it)) ||
        KLIB_FAILED(h->block->streamOpenFile(&h->stream, *h->accessor))) {
        delete h->accessor;
        delete h;
        *handle = nullptr;
        return FCACHE_E_DATA;
    }
    *handle = h;
    return FCACHE_OK;
}

kerr_t AbstractArchiveFile::checkHandle(const ArchiveReadHandle* handle) const {
    if (handle == nullptr || handle->archive != this || handle->block == nullptr ||
        handle->accessor == nullptr || handle->stream == nullptr)
        return FCACHE_E_ARGUMENT;
    if (!m_container.isValid()) return FCACHE_E_GENERAL;
    return FCACHE_OK;
}

kerr_t AbstractArchiveFile::fread(void* buffer, unsigned* got, unsigned length,
                                  ArchiveReadHandle* handle) {
    const kerr_t rc = checkHandle(handle);
    if (KLIB_FAILED(rc)) return rc;
    return handle->block->streamReadFile(buffer, got, length, *handle->accessor, handle->stream);
}

kerr_t AbstractArchiveFile::fclose(ArchiveReadHandle* handle) {
    kerr_t rc = checkHandle(handle);
    if (KLIB_FAILED(rc)) return rc;
    rc = handle->block->streamCloseFile(handle->stream, *handle->accessor);
    delete handle->accessor;
    delete handle;
    return rc;
}

}  // namespace FILECACHE
