// The file factory of the health server: paths under "V2I:/firmware/" are
// firmware uploads into "./velmor/updater", every other path a history CSV
// file. An upload is received into "updater.tmp" there and installed under
// its own name (renamed over the old file after fsync) only when its length
// and checksum match what the client announced; a mismatch is answered
// "ChecksumError" and the received bytes dropped. There is one temporary
// file, so a second upload is refused while one is open. Names that are
// empty, "." or "..", or hold "\" or control characters are refused
// ("AccessDenied"), as is the receiving file's own; the name is joined to
// the folder with fsw_joinPath. An upload must fit the folder's limits (file
// size, number of files, their sum) and leave the volume's reserve free
// (FSW_FREE_SPACE_RESERVE); one that does not is refused at its opening
// ("AccessDenied"), and bytes beyond the announced size are refused.
#ifndef ORVANEV2I_MODELFILECONTROLLER_H
#define ORVANEV2I_MODELFILECONTROLLER_H

#include <stdint.h>

#include "FileCache/FileAccessor.h"
#include "OrvaneV2I/ModelFileAccess.h"
#include "SCP/ScpFile.h"

namespace V2I {

class ModelBinaryFile : public SCP::ScpFile {
public:
    static constexpr const char* kUpdaterDir = "./velmor/updater";
    static constexpr const char* kTempFile = "./velmor/updater/updater.tmp";
    static constexpr uint32_t kCacheSize = 4096;
    static constexpr uint32_t kTargetSize = 120;
    // The updater folder's limits.
    static constexpr uint32_t kMaxUploadBytes = 256u << 20;
    static constexpr uint32_t kMaxFolderFiles = 4;
    static constexpr uint64_t kMaxFolderBytes = 512ull << 20;

    // busy: the flag of the one upload at a time (null: none kept).
    static ModelBinaryFile* createInstance(uint8_t session, const SCP::ScpString& path, uint32_t rights,
                                           SCP::IScpFileCallback* callback, bool* busy = nullptr);
    ~ModelBinaryFile() override;

    int32_t initialize(uint8_t session, const SCP::ScpString& path, uint32_t rights,
                       SCP::IScpFileCallback* callback) override;
    int32_t read(uint32_t offset, uint32_t size) override;
    int32_t write(uint32_t offset, uint32_t size, const uint8_t* data) override;
    bool fileExists() override { return false; }
    int32_t getFileSize(uint32_t& size) override {
        size = 0;
        return SCP::SCP_E_NO_PERMISSION;
    }

    const char* targetPath() const { return m_targetPath; }

protected:
    int32_t openFileRead(uint32_t& size, uint16_t& checksum) override;
    int32_t openFileWrite(uint32_t size) override;
    int32_t closeFile() override;
    int32_t abortFile(bool notify) override;

private:
    explicit ModelBinaryFile(bool* busy) : m_busy(busy) {}
    // 0 or an SCP error; installs only with commit and a matching upload.
    int32_t closeFileCoreWrite(bool commit);
    // Null when an upload of size bytes as m_targetPath fits the folder and
    // the volume, else why not.
    const char* roomRefusal(uint32_t size) const;
    void release();

    FileCache m_cache;
    FILECACHE::FileAccessor m_tempFile;
    char m_targetPath[kTargetSize] = {};
    uint32_t m_written = 0;
    // The SCP sum of the bytes so far, kept word by word as the whole
    // file's sum is formed, so that any chunking gives the same sum.
    uint32_t m_runningSum = 0;
    uint32_t m_nextOffset = 0;
    bool* m_busy;
    bool m_holdsBusy = false;
};

class ModelFileController : public SCP::ScpFileController, public SCP::IScpFileFactory {
public:
    static constexpr const char* kFirmwarePrefix = "V2I:/firmware/";

    ModelFileController() = default;
    SCP::ScpFile* create(uint8_t session, const SCP::ScpString& path, SCP::IScpFileCallback* callback) override;
    SCP::ScpFile* createTemp(const SCP::ScpString& path) override { return create(0, path, nullptr); }
    void destroy(SCP::ScpFile* file) override { delete file; }
    // 0 for a firmware path, else 1.
    uint32_t findFilePath(const SCP::ScpString& path) const;

private:
    bool m_uploadOpen = false;
};

}  // namespace V2I

#endif
