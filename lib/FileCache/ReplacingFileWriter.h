// Writes a file so that the previous one is replaced only by a complete new
// one: the bytes go to a hidden temporary file in the target's folder, which is
// flushed to storage and renamed over the target on commit. Whatever ends
// without a commit removes the temporary file and leaves the target untouched.
#ifndef FILECACHE_REPLACINGFILEWRITER_H
#define FILECACHE_REPLACINGFILEWRITER_H

#include <stdint.h>

#include <string>

#include "FileCache/FileAccessor.h"
#include "klib/klib_status.h"

namespace FILECACHE {

class ReplacingFileWriter {
public:
    ReplacingFileWriter() = default;
    ~ReplacingFileWriter();
    ReplacingFileWriter(const ReplacingFileWriter&) = delete;
    ReplacingFileWriter& operator=(const ReplacingFileWriter&) = delete;

    // Opens the temporary file beside path. A target that exists must be a
    // writable file (FCACHE_E_ACCESS otherwise); a symbolic link is written
    // through, so the link stays and its target is replaced.
    kerr_t begin(const char* path);
    // Before begin: the new file is the owner's only (0600) from its
    // creation, whatever the old one's permissions and the umask.
    void setOwnerOnly(bool ownerOnly) { m_OwnerOnly = ownerOnly; }

    // The temporary file, open for writing after a successful begin.
    FileAccessor& file() { return m_file; }

    // Flushes, closes, passes the old file's permissions on (unless owner
    // only) and renames the
    // temporary file over the target. Without toStorage the bytes are not
    // forced to storage first: for copies whose source stays at hand (an
    // entry unpacked from an archive), where a flush per file would double
    // the time of an unpack.
    kerr_t commit(bool toStorage = true);

    // Closes and removes the temporary file; the target stays as it was.
    void discard();

private:
    FileAccessor m_file;
    std::string m_target;
    std::string m_temp;
    uint32_t m_oldAttributes = 0;
    bool m_existed = false;
    bool m_OwnerOnly = false;
};

}  // namespace FILECACHE

#endif
