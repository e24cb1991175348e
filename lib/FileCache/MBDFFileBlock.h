// A file or directory of a folder tree inside a container file.
//
// Header: tag "#FILE" (12 bytes), a free sub-tag, option size 8 + n. Option:
//   offset 0  2  n, the length of the relative name, big-endian
//   offset 2  1  zero
//   offset 3  1  scramble mask
//   offset 4  4  attributes, big-endian: 0x01 read-only, 0x02 hidden,
//                0x04 executable (always for a directory), 0x08 compressed,
//                0x80 directory
//   offset 8  n  the relative name, each byte XORed with the mask
// Data: the file's bytes XORed with the mask, and when compressed, those
// bytes as one zlib-format stream. A directory or an empty file has no data.
#ifndef FILECACHE_MBDFFILEBLOCK_H
#define FILECACHE_MBDFFILEBLOCK_H

#include <string>

#include "FileCache/MBDFAbstractBlock.h"

namespace FILECACHE {

// The state of one streamed read of a block's stored file.
struct StreamHandle;

class MBDFFileBlock : public MBDFAbstractBlock {
public:
    // 0 stores the bytes as they are; 1 to 10 are deflate levels, 10 the
    // strongest (zlib's 9).
    typedef int CompressionLevel;
    enum : int { LEVEL_NONE = 0, LEVEL_DEFAULT = 6, LEVEL_MAX = 10 };
    enum : unsigned {
        TAG_LENGTH = 12,
        OPTION_HEAD_SIZE = 8,
        MAX_NAME_LENGTH = 65535,
        ATTR_READONLY = 0x01,
        ATTR_HIDDEN = 0x02,
        ATTR_EXECUTABLE = 0x04,
        ATTR_COMPRESSED = 0x08,
        ATTR_DIRECTORY = 0x80,
        STREAM_CHUNK = 1024,
    };
    static const char* const TAG;    // "#FILE"

    MBDFFileBlock() = default;
    MBDFFileBlock(const MBDFFileBlock& other);
    MBDFFileBlock& operator=(const MBDFFileBlock& other);
    ~MBDFFileBlock() override;

    // Parsing from memory is the base block's: its clear() resets the file state.
    using MBDFAbstractBlock::initialize;
    kerr_t initialize(const MBDFAbstractBlock& other, bool deep) override;
    // File data is set only by importing a file.
    kerr_t setData(const void* bytes, unsigned n) override;
    kerr_t clear() override;
    bool isValid() const override;
    unsigned blockTagLength() const override { return TAG_LENGTH; }
    kerr_t writeToFile(const FileAccessor& accessor) override;
    // Makes the block for baseFolder/relativeName; without readNow the data
    // stays on disk and is copied in when the container is written.
    virtual kerr_t initialize(const char* subTag, bool isDir, const char* baseFolder,
                              const char* relativeName, bool readNow, CompressionLevel level,
                              unsigned char mask, const void* options);

    kerr_t importFile(const char* baseFolder, const char* relativeName, CompressionLevel level,
                      unsigned char mask);
    // The exports write a file entry beside its target, which is replaced only
    // by the complete entry: a damaged or refused entry leaves the previous
    // file as it was and nothing else behind. No entry may give more than
    // MAX_ENTRY_OUTPUT bytes (no file that large can be packed), and, when
    // budget is given, more than *budget; *budget is reduced by what was
    // written.
    static constexpr unsigned long long MAX_ENTRY_OUTPUT = 0xFFFFFFFFull;
    // Writes the entry below folder from the data in memory.
    kerr_t exportFile(const char* folder, unsigned long long* budget = nullptr);
    // Writes the entry below folder straight from the container file, the
    // accessor standing at the block's header.
    kerr_t streamExportFile(const char* folder, const FileAccessor& container,
                            unsigned long long* budget = nullptr);

    kerr_t streamOpenFile(StreamHandle** handle, const FileAccessor& container);
    kerr_t streamReadFile(void* buffer, unsigned* got, unsigned length,
                          const FileAccessor& container, StreamHandle* handle);
    kerr_t streamCloseFile(StreamHandle* handle, const FileAccessor& container);

    std::string fileName() const;
    bool isDir() const { return (attribute() & ATTR_DIRECTORY) != 0; }
    bool isCompressed() const { return (attribute() & ATTR_COMPRESSED) != 0; }
    bool isReadOnly() const { return (attribute() & ATTR_READONLY) != 0; }
    bool isHidden() const { return (attribute() & ATTR_HIDDEN) != 0; }
    bool isExecutable() const { return (attribute() & ATTR_EXECUTABLE) != 0; }
    unsigned attribute() const;
    unsigned char scrambleMask() const;
    kerr_t setAttribute(bool readOnly, bool hidden, bool executable);
    const std::string& baseFolder() const { return m_baseFolder; }
    CompressionLevel compressionLevel() const { return m_level; }

    static std::string makeFullPath(const char* folder, const char* name);
    static kerr_t createSubDirectories(const std::string& relativePath);
    static kerr_t useThisBlock();

protected:
    static unsigned attributeWord(bool readOnly, bool hidden, bool executable, bool compressed,
                                  bool directory);
    unsigned nameLength() const;
    // Makes a block of tag for baseFolder/relativeName: the option is the
    // head and the scrambled name followed by extra as given; the data is
    // read now or left on disk.
    kerr_t initializeEntry(const char* tag, const char* subTag, bool isDirectory,
                           const char* baseFolder, const char* relativeName, bool readNow,
                           CompressionLevel level, unsigned char mask, const std::string& extra);
    // Joins the stored name to folder for writing (refusing names that could
    // leave it) and makes folder.
    kerr_t outputPath(const char* folder, std::string& path) const;
    void applyAttributes(const std::string& path) const;
    void copyFileState(const MBDFFileBlock& other);

    std::string m_baseFolder;
    CompressionLevel m_level = LEVEL_DEFAULT;
    // The data is still in the file baseFolder/fileName() (made without
    // readNow). A block read from a container never is: its data that is not
    // in memory can only come from that container.
    bool m_sourceOnDisk = false;
};

// Whether a "/"-separated name has a ".." component.
bool fcache_hasParentComponent(const std::string& name);

}  // namespace FILECACHE

#endif
