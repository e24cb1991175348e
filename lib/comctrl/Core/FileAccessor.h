// File access of the link's file transferers and directory synchronisers,
// confined to one base folder: callers pass names relative to it, and every
// name is joined to the base through the file-system wrapper's name guard
// (no absolute name, no "..", no empty component, no link out of the base)
// before anything touches the disk. Open files are addressed by a small
// handle index chosen by the caller.
#ifndef COMCTRL_CORE_FILEACCESSOR_H
#define COMCTRL_CORE_FILEACCESSOR_H

#include <stdint.h>

#include "fsw/fsw.h"
#include "klib/klib_status.h"

namespace ComControl {

enum FILESEEK : uint32_t { FILESEEK_SET = 0, FILESEEK_CUR = 1, FILESEEK_END = 2 };

enum : kerr_t {
    FA_E_ARG = (kerr_t)0x80000002,
    FA_E_INIT = (kerr_t)0x80000003,
    FA_E_BUSY = (kerr_t)0x80000004,
    FA_E_NOTFOUND = (kerr_t)0x80000005,
    FA_E_EXISTS = (kerr_t)0x80000006,
    FA_E_TOOLONG = (kerr_t)0x80000007,
    FA_E_KIND = (kerr_t)0x80000008,
    FA_E_NOTEMPTY = (kerr_t)0x80000009,
    FA_E_STATUS17 = (kerr_t)0x8000000A,
    FA_E_TOOLARGE = (kerr_t)0x8000000B,
    FA_E_QUOTA = (kerr_t)0x8000000C,
    FA_E_NOMEM = (kerr_t)0x8000000D,
};

// Open mode bits (others are ignored): read 0x01, write 0x02, update 0x10,
// append 0x20, create (or truncate) 0x40.
class IFileAccessor {
public:
    virtual kerr_t open(uint32_t handle, const char* name, uint32_t mode) = 0;
    virtual kerr_t close(uint32_t handle) = 0;
    virtual kerr_t isOpen(uint32_t handle) = 0;
    // 1 when the end of the file cut the read short.
    virtual kerr_t read(uint32_t handle, void* buffer, uint32_t* count, uint32_t length) = 0;
    virtual kerr_t write(uint32_t handle, const void* data, uint32_t length, uint32_t* written) = 0;
    virtual kerr_t seek(uint32_t handle, int32_t offset, FILESEEK origin) = 0;
    virtual kerr_t tell(uint32_t handle, uint32_t* position) = 0;
    virtual kerr_t size(uint32_t handle, const char* name, uint32_t* size) = 0;
    virtual kerr_t remove(uint32_t handle, const char* name) = 0;
    virtual kerr_t copy(uint32_t handle, const char* from, const char* to) = 0;
    virtual kerr_t rename(uint32_t handle, const char* from, const char* to) = 0;
    // 0 when the name exists (isDirectory may be null); 0x80000005 when not.
    virtual kerr_t exists(uint32_t handle, const char* name, uint32_t* isDirectory) = 0;
    virtual kerr_t makeDir(uint32_t handle, const char* name) = 0;
    virtual ~IFileAccessor() = default;
};

class FileAccessor : public IFileAccessor {
public:
    // The base folder and the buffer every full path is formed in.
    struct FullPath {
        bool initialized = false;
        char* buffer = nullptr;
        uint32_t length = 0;
        uint32_t baseLength = 0;
        char separator = '/';
    };

    FileAccessor();
    ~FileAccessor() override;
    FileAccessor(const FileAccessor&) = delete;
    FileAccessor& operator=(const FileAccessor&) = delete;

    // Once; the base path must be shorter than bufferLength - 2.
    kerr_t initialize(uint32_t handleCount, const char* basePath, uint32_t bufferLength, char separator = '/');
    const char* basePath() const { return m_Path.buffer; }

    kerr_t open(uint32_t handle, const char* name, uint32_t mode) override;
    kerr_t close(uint32_t handle) override;
    kerr_t isOpen(uint32_t handle) override;
    kerr_t read(uint32_t handle, void* buffer, uint32_t* count, uint32_t length) override;
    kerr_t write(uint32_t handle, const void* data, uint32_t length, uint32_t* written) override;
    kerr_t seek(uint32_t handle, int32_t offset, FILESEEK origin) override;
    kerr_t tell(uint32_t handle, uint32_t* position) override;
    kerr_t size(uint32_t handle, const char* name, uint32_t* size) override;
    kerr_t remove(uint32_t handle, const char* name) override;
    kerr_t copy(uint32_t handle, const char* from, const char* to) override;
    kerr_t rename(uint32_t handle, const char* from, const char* to) override;
    kerr_t exists(uint32_t handle, const char* name, uint32_t* isDirectory) override;
    kerr_t makeDir(uint32_t handle, const char* name) override;

    // The wrapper's status in the accessor's codes.
    static kerr_t mapStatus(kerr_t fswStatus);

private:
    // The full path of a name in out (the buffer length); the accessor's
    // code on refusal.
    kerr_t formPath(const char* name, char* out) const;
    kerr_t checkNamed(uint32_t handle, const char* name) const;
    kerr_t checkHandle(uint32_t handle, bool mustBeOpen) const;
    template <typename F>
    kerr_t withPath(uint32_t handle, const char* name, F call);
    template <typename F>
    kerr_t withTwoPaths(uint32_t handle, const char* from, const char* to, F call);

    FullPath m_Path;
    char* m_Work;
    fsw_FileHandle* m_Handles;
    uint32_t m_HandleCount;
};

// A FileAccessor whose operations are serialised through a semaphore of the
// OS wrapper (id 0: none). A concrete accessor derived from it supplies
// isOpen, tell and rename.
class ExclusiveAccessor : public IFileAccessor {
public:
    ExclusiveAccessor() = default;
    kerr_t initialize(uint32_t handleCount, const char* basePath, uint32_t bufferLength, char separator,
                      uint16_t semaphoreId);
    kerr_t lock();
    kerr_t unlock();

    kerr_t open(uint32_t handle, const char* name, uint32_t mode) override;
    kerr_t close(uint32_t handle) override;
    kerr_t read(uint32_t handle, void* buffer, uint32_t* count, uint32_t length) override;
    kerr_t write(uint32_t handle, const void* data, uint32_t length, uint32_t* written) override;
    kerr_t seek(uint32_t handle, int32_t offset, FILESEEK origin) override;
    kerr_t size(uint32_t handle, const char* name, uint32_t* size) override;
    kerr_t remove(uint32_t handle, const char* name) override;
    kerr_t copy(uint32_t handle, const char* from, const char* to) override;
    kerr_t exists(uint32_t handle, const char* name, uint32_t* isDirectory) override;
    kerr_t makeDir(uint32_t handle, const char* name) override;

protected:
    FileAccessor& inner() { return m_Inner; }

private:
    template <typename F>
    kerr_t locked(F call);

    FileAccessor m_Inner;
    uint16_t m_Semaphore = 0;
};

}  // namespace ComControl

#endif
