// File transfer over SCP: the file object a device-side factory makes, the
// controller that keeps at most one open file per session, and the callback
// through which file objects report each operation's outcome. What a file is
// (a real file, a memory image, a virtual path) is the factory's business.
#ifndef SCP_SCPFILE_H
#define SCP_SCPFILE_H

#include <stdint.h>

#include "SCP/ScpAttrib.h"
#include "SCP/ScpTypes.h"

namespace SCP {

class IScpFileCallback {
public:
    virtual ~IScpFileCallback() = default;
    virtual void onOpenRCompleted(int32_t status, uint8_t session, const ScpString& path, uint32_t size,
                                  uint16_t checksum) = 0;
    virtual void onOpenWCompleted(int32_t status, uint8_t session, const ScpString& path) = 0;
    virtual void onCloseCompleted(int32_t status, uint8_t session, const ScpString& path) = 0;
    virtual void onAbortCompleted(int32_t status, uint8_t session, const ScpString& path) = 0;
    virtual void onReadCompleted(int32_t status, uint8_t session, const ScpString& path, uint32_t offset,
                                 uint32_t requested, uint32_t length, const uint8_t* data) = 0;
    virtual void onWriteCompleted(int32_t status, uint8_t session, const ScpString& path, uint32_t offset,
                                  uint32_t length) = 0;
};

class ScpFile {
public:
    enum : uint32_t { PERMISSION_READ = 1, PERMISSION_WRITE = 2 };
    enum : uint32_t { STATE_CLOSED = 0, STATE_READ = 1, STATE_WRITE = 2 };

    ScpFile();
    virtual ~ScpFile() = default;
    ScpFile(const ScpFile&) = delete;
    ScpFile& operator=(const ScpFile&) = delete;

    virtual int32_t openRead();
    virtual int32_t openWrite(uint32_t size, uint16_t checksum);
    virtual int32_t close();
    virtual int32_t abort(bool discard);
    // The implementation reports the outcome through the callback; the result
    // says only whether the request was accepted.
    virtual int32_t read(uint32_t offset, uint32_t count) = 0;
    virtual int32_t write(uint32_t offset, uint32_t count, const uint8_t* data) = 0;
    virtual bool fileExists() = 0;
    virtual int32_t getFileSize(uint32_t& size) = 0;
    // Stores the four values (the path cut to 121 characters); 0.
    virtual int32_t initialize(uint8_t session, const ScpString& path, uint32_t permissions,
                               IScpFileCallback* callback);

    const ScpString& getFilePath() const { return m_path; }
    uint32_t permissions() const { return m_permissions; }
    uint32_t openState() const { return m_openState; }
    uint32_t size() const { return m_size; }
    uint16_t checksum() const { return m_checksum; }

protected:
    virtual int32_t openFileRead(uint32_t& size, uint16_t& checksum) = 0;
    virtual int32_t openFileWrite(uint32_t size) = 0;
    virtual int32_t closeFile() = 0;
    virtual int32_t abortFile(bool discard) = 0;

    IScpFileCallback* m_pCallback = nullptr;
    uint8_t m_initialized = 0;
    ScpString m_path;
    uint8_t m_session = 0;
    uint32_t m_permissions = 0;
    uint32_t m_openState = STATE_CLOSED;
    uint32_t m_size = 0;
    uint16_t m_checksum = 0;
};

class IScpFileFactory {
public:
    virtual ~IScpFileFactory() = default;
    virtual ScpFile* create(uint8_t session, const ScpString& path, IScpFileCallback* callback) = 0;
    // Only to ask whether a path exists and how large it is.
    virtual ScpFile* createTemp(const ScpString& path) = 0;
    virtual void destroy(ScpFile* file) = 0;
};

// The do-nothing controller of a server without a file factory.
class ScpFileController {
public:
    virtual ~ScpFileController() = default;
    virtual int32_t initialize(IScpFileCallback* /*callback*/, uint8_t /*sessionCount*/) { return 0; }
    virtual bool fileExists(const ScpString& /*path*/) { return false; }
    virtual int32_t getFileSize(const ScpString& /*path*/, uint32_t& size) {
        size = 0;
        return 0;
    }
    virtual int32_t fileopenr(uint8_t, const ScpString&) { return SCP_E_UNSUPPORTED_COMMAND; }
    virtual int32_t fileopenw(uint8_t, const ScpString&, uint32_t /*size*/, uint16_t /*checksum*/) {
        return SCP_E_UNSUPPORTED_COMMAND;
    }
    virtual int32_t fileclose(uint8_t, const ScpString&) { return SCP_E_UNSUPPORTED_COMMAND; }
    virtual int32_t abort(uint8_t, const ScpString&) { return SCP_E_UNSUPPORTED_COMMAND; }
    virtual int32_t readfile(uint8_t, const ScpString&, uint32_t /*offset*/, uint32_t /*count*/) {
        return SCP_E_UNSUPPORTED_COMMAND;
    }
    virtual int32_t writefile(uint8_t, const ScpString&, uint32_t /*offset*/, uint32_t /*count*/,
                              uint16_t /*checksum*/, const uint8_t* /*data*/) {
        return SCP_E_UNSUPPORTED_COMMAND;
    }
    virtual int32_t abortSession(uint8_t /*session*/) { return 0; }
};

class ScpFileControllerDefault : public ScpFileController {
public:
    explicit ScpFileControllerDefault(IScpFileFactory* factory) : m_pFactory(factory) {}
    ~ScpFileControllerDefault() override;

    // 0x80000000 for a null callback, a count of 0 or a refused table.
    int32_t initialize(IScpFileCallback* callback, uint8_t sessionCount) override;
    bool fileExists(const ScpString& path) override;
    int32_t getFileSize(const ScpString& path, uint32_t& size) override;
    int32_t fileopenr(uint8_t session, const ScpString& path) override;
    int32_t fileopenw(uint8_t session, const ScpString& path, uint32_t size, uint16_t checksum) override;
    int32_t fileclose(uint8_t session, const ScpString& path) override;
    int32_t abort(uint8_t session, const ScpString& path) override;
    int32_t readfile(uint8_t session, const ScpString& path, uint32_t offset, uint32_t count) override;
    int32_t writefile(uint8_t session, const ScpString& path, uint32_t offset, uint32_t count, uint16_t checksum,
                      const uint8_t* data) override;
    int32_t abortSession(uint8_t session) override;

private:
    // The session's open file when it has this path, else null.
    ScpFile* openFile(uint8_t session, const ScpString& path) const;
    void release(uint8_t session);

    IScpFileCallback* m_pCallback = nullptr;
    uint8_t m_sessionCount = 0;
    ScpFile** m_pFiles = nullptr;
    IScpFileFactory* m_pFactory;
};

struct ScpFileControllerFactoryNULL {
    static ScpFileController* create(IScpFileFactory* factory);
};

struct ScpFileControllerFactoryDefault {
    static ScpFileController* create(IScpFileFactory* factory);
};

// Exact, case-sensitive comparison of two texts.
bool scpStringEquals(const ScpString& a, const ScpString& b);

}  // namespace SCP

#endif
