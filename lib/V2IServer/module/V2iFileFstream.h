// The SCP file object of the health history paths: at open for reading it
// has its file access build the CSV text of the history, keeps a copy and
// serves chunks of at most 512 bytes from it; a file opened for writing is
// collected and, when its size and checksum match at close, handed back to
// be parsed (which changes no history). A refused open, read or write is
// returned to the SCP layer, which answers it; what is accepted is reported
// through the file callback, so that no request gets two answers. A close is
// always taken: a dropped upload is reported with its error.
#ifndef V2ISERVER_MODULE_V2IFILEFSTREAM_H
#define V2ISERVER_MODULE_V2IFILEFSTREAM_H

#include <stdint.h>

#include <memory>

#include "SCP/ScpFile.h"

namespace V2I {

// What the file object needs of the history CSV texts (the history file
// access of the application side implements it).
class IV2iCsvFileAccess {
public:
    virtual ~IV2iCsvFileAccess() = default;
    virtual bool isVerifyCsvFilePath(const char* path) const = 0;
    virtual kerr_t createCsvFile(const char* path, uint32_t& size, bool forReading) = 0;
    virtual kerr_t destroyCsvFile(const char* path) = 0;
    virtual kerr_t destroyActiveCsvFile() = 0;
    virtual kerr_t getActiveCsvFileInfo(const char*& text, uint32_t& size, bool& valid) = 0;
    virtual kerr_t setActiveCsvFileData(const char* data, uint32_t size, uint32_t& written) = 0;
    virtual kerr_t saveActiveCsvFile() = 0;
};

// Makes the file access of one file object; null when it cannot.
typedef IV2iCsvFileAccess* (*V2iCsvFileAccessMaker)();

class V2iFileFstream : public SCP::ScpFile {
public:
    static constexpr uint32_t kChunkSize = 512;
    static constexpr uint32_t kPathLength = 119;

    // The bytes of an open file.
    struct FileCache {
        ~FileCache() { delete[] data; }
        uint8_t* data = nullptr;
        uint32_t size = 0;
    };

    // Takes the file access (deleted with the object, or at once when the
    // object cannot be made); null for a null access or no memory.
    static V2iFileFstream* createInstance(uint8_t session, const SCP::ScpString& path, uint32_t rights,
                                          SCP::IScpFileCallback* callback, IV2iCsvFileAccess* access);
    ~V2iFileFstream() override;

    int32_t read(uint32_t offset, uint32_t size) override;
    int32_t write(uint32_t offset, uint32_t size, const uint8_t* data) override;
    bool fileExists() override;
    int32_t getFileSize(uint32_t& size) override;

    // The SCP path as 8-bit text (at most 119 characters, a blank for a
    // character without ASCII form); what the file access compares.
    static void convertPath(char (&out)[kPathLength + 1], const SCP::ScpString& path);

protected:
    int32_t openFileRead(uint32_t& size, uint16_t& checksum) override;
    int32_t openFileWrite(uint32_t size) override;
    int32_t closeFile() override;
    int32_t abortFile(bool notify) override;

private:
    explicit V2iFileFstream(IV2iCsvFileAccess* access) : m_access(access) {}
    bool allocateCache(uint32_t size);
    void freeCache();
    bool validateWritingData() const;

    FileCache m_cache;
    std::unique_ptr<IV2iCsvFileAccess> m_access;
};

// A file factory of the same kind as the server task's, without firmware
// paths: every path gets a history file object with rights 7.
class V2iFileController : public SCP::ScpFileController, public SCP::IScpFileFactory {
public:
    explicit V2iFileController(V2iCsvFileAccessMaker maker) : m_maker(maker) {}
    SCP::ScpFile* create(uint8_t session, const SCP::ScpString& path, SCP::IScpFileCallback* callback) override;
    SCP::ScpFile* createTemp(const SCP::ScpString& path) override { return create(0, path, nullptr); }
    void destroy(SCP::ScpFile* file) override { delete file; }

private:
    V2iCsvFileAccessMaker m_maker;
};

}  // namespace V2I

#endif
