/*
 * Serves the report clients' file transfers from a single folder on disk. The factory hands out
 * one file object per request, carrying a copy of the folder's name; the object joins the peer's
 * path to it on each open, existence test or size query, and keeps the stream open between blocks.
 * Outcomes of started operations go to the callback before the call returns, while refusals come
 * back as the return value. prepare() or setFolder() has to come before create(), as with an empty
 * folder name every join fails.
 */
#include "OrvaneV2I/V2iFolderFiles.h"

#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <new>
#include <vector>

#include "SCP/ScpTypes.h"
#include "SCP/ScpUtil.h"
#include "fsw/fsw.h"
#include "klib/klib_cfg.h"

namespace V2I {

namespace {

// One file of the folder, read and written as the blocks come.
class V2iFolderFile : public SCP::ScpFile {
public:
    // The name is copied, so a later setFolder() does not redirect files already handed out.
    explicit V2iFolderFile(const std::string& folder) : m_folder(folder) {}
    ~V2iFolderFile() override {
        // Closes the stream of a transfer that ended without a close or an abort.
        if (m_fd != nullptr) fclose(m_fd);
    }
    int32_t read(uint32_t offset, uint32_t count) override {
        if (m_fd == nullptr) return SCP::SCP_E_WRONG_SEQUENCE;
        uint8_t block[SCP::SCP_FILE_BLOCK_SIZE];
        // A larger request is cut to what the local buffer holds, and the callback is told the
        // reduced count.
        if (count > sizeof block) count = sizeof block;
        size_t n = 0;
        // At the end of the file n falls short of count: 100 bytes asked for at offset 950 of a
        // 1000-byte file give 50. A failed seek gives 0 bytes, still with status 0.
        if (fseek(m_fd, (long)offset, SEEK_SET) == 0) n = fread(block, 1, count, m_fd);
        m_pCallback->onReadCompleted(0, m_session, m_path, offset, count, (uint32_t)n, block);
        return 0;
    }
    int32_t write(uint32_t offset, uint32_t count, const uint8_t* data) override {
        if (m_fd == nullptr) return SCP::SCP_E_WRONG_SEQUENCE;
        // Each block is placed by its offset, so blocks need not come in order. A short write
        // counts as a failure; it is reported through the callback, and the return value stays 0.
        const bool ok = fseek(m_fd, (long)offset, SEEK_SET) == 0 && fwrite(data, 1, count, m_fd) == count;
        m_pCallback->onWriteCompleted(ok ? 0 : SCP::SCP_E_INTERNAL, m_session, m_path, offset, count);
        return 0;
    }
    // A name outside the folder is not reported missing: its open answers
    // AccessDenied.
    bool fileExists() override {
        struct stat st;
        return !join() || (stat(m_full, &st) == 0 && S_ISREG(st.st_mode));
    }
    int32_t getFileSize(uint32_t& size) override {
        struct stat st;
        // A folder or other non-regular file is refused like a missing one.
        if (!join() || stat(m_full, &st) != 0 || !S_ISREG(st.st_mode)) return SCP::SCP_E_ACCESS_DENIED;
        size = (uint32_t)st.st_size;
        return 0;
    }

protected:
    int32_t openFileRead(uint32_t& size, uint16_t& checksum) override {
        if (!join()) return refuse();
        m_fd = fopen(m_full, "rb");
        if (m_fd == nullptr) return SCP::SCP_E_ACCESS_DENIED;
        // The checksum has to be known when the open is answered, so the whole file is read into
        // memory first. That leaves the stream at its end, which does no harm because read() seeks
        // before each block.
        std::vector<uint8_t> bytes;
        uint8_t b[4096];
        size_t n;
        while ((n = fread(b, 1, sizeof b, m_fd)) > 0) bytes.insert(bytes.end(), b, b + n);
        size = (uint32_t)bytes.size();
        checksum = SCP::scp_calcChecksum(bytes.data(), size);
        m_pCallback->onOpenRCompleted(0, m_session, m_path, size, checksum);
        return 0;
    }
    int32_t openFileWrite(uint32_t) override {
        if (!join()) return refuse();
        // This mode empties an existing file at once, before the first block arrives. The
        // announced size is not used.
        m_fd = fopen(m_full, "wb");
        if (m_fd == nullptr) return SCP::SCP_E_ACCESS_DENIED;
        m_pCallback->onOpenWCompleted(0, m_session, m_path);
        return 0;
    }
    int32_t closeFile() override {
        if (m_fd != nullptr) fclose(m_fd);
        m_fd = nullptr;
        m_pCallback->onCloseCompleted(0, m_session, m_path);
        return 0;
    }
    int32_t abortFile(bool) override {
        // What was written so far stays in the folder.
        if (m_fd != nullptr) fclose(m_fd);
        m_fd = nullptr;
        // Tested because files from createTemp() have no callback.
        if (m_pCallback != nullptr) m_pCallback->onAbortCompleted(0, m_session, m_path);
        return 0;
    }

private:
    int32_t refuse() {
        K_LOG("[W] V2iFolderFiles - a file name outside \"%s\" is refused\n", m_folder.c_str());
        return SCP::SCP_E_ACCESS_DENIED;
    }
    // The peer's name inside the folder; false for one that leaves it or is
    // not plain ASCII.
    bool join() {
        char name[256];
        uint32_t n = 0;
        for (uint32_t i = 0; i < m_path.size(); ++i) {
            const unsigned int c = m_path[i].get();
            // Leaves room for the terminator: 255 characters pass, the 256th makes the name fail.
            // Refusing zero keeps the C string from ending before the peer's name does.
            if (c == 0 || c >= 0x80 || n + 1 >= sizeof name) return false;
            name[n++] = (char)c;
        }
        name[n] = '\0';
        return !m_folder.empty() && fsw_joinPath(m_full, sizeof m_full, m_folder.c_str(), name) >= 0;
    }

    std::string m_folder;
    char m_full[512] = {};
    // Null means not open; read and write then answer SCP_E_WRONG_SEQUENCE.
    FILE* m_fd = nullptr;
};

}  // namespace

V2iFolderFiles::~V2iFolderFiles() { removeOwnFolder(); }

bool V2iFolderFiles::prepare() {
    // A folder already set or made is kept, so repeated calls are harmless.
    if (!m_Folder.empty()) return true;
    const char* tmp = getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    std::string pattern = std::string(tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp") + "/rv8-v2i-XXXXXX";
    // mkdtemp replaces the X's in place and needs a writable, terminated buffer; afterwards the
    // buffer holds the real name.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        K_LOG("[E] V2iFolderFiles - no folder for the report files under %s\n", pattern.c_str());
        return false;
    }
    m_Folder = buffer.data();
    // Marks the folder for removal; one given through setFolder() is never deleted.
    m_Own = true;
    return true;
}

void V2iFolderFiles::setFolder(const std::string& folder) {
    // Has to come before the assignment, because it also clears m_Folder.
    removeOwnFolder();
    m_Folder = folder;
}

SCP::ScpFile* V2iFolderFiles::create(uint8_t session, const SCP::ScpString& path, SCP::IScpFileCallback* callback) {
    V2iFolderFile* file = new (std::nothrow) V2iFolderFile(m_Folder);
    if (file != nullptr)
        (void)file->initialize(session, path, SCP::ScpFile::PERMISSION_READ | SCP::ScpFile::PERMISSION_WRITE,
                               callback);
    return file;
}

// For queries such as existence and size, which report by return value; opening, reading, writing
// and closing call the callback without a test.
SCP::ScpFile* V2iFolderFiles::createTemp(const SCP::ScpString& path) { return create(0, path, nullptr); }

void V2iFolderFiles::destroy(SCP::ScpFile* file) { delete file; }

void V2iFolderFiles::removeOwnFolder() {
    if (m_Own && !m_Folder.empty()) {
        // Only files land here: an open for writing makes no folders.
        if (DIR* dir = opendir(m_Folder.c_str())) {
            // The files go first because rmdir removes only an empty folder; the two dot entries
            // are the folder itself and its parent.
            while (dirent* entry = readdir(dir)) {
                const std::string name = entry->d_name;
                if (name != "." && name != "..") (void)unlink((m_Folder + "/" + name).c_str());
            }
            closedir(dir);
        }
        (void)rmdir(m_Folder.c_str());
    }
    // Reset in either case, so the next prepare() makes a new folder.
    m_Own = false;
    m_Folder.clear();
}

}  // namespace V2I
