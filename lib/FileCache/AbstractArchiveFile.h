// An archive packs a folder tree into one container file of type "Archive":
// one block per file or directory, in the order the entries were collected
// (a directory before its contents), each with the entry's relative name,
// attributes and optionally compressed bytes. The kind of block is left to a
// bridge: ArchiveFile uses file blocks, the firmware archive firmware blocks.
#ifndef FILECACHE_ABSTRACTARCHIVEFILE_H
#define FILECACHE_ABSTRACTARCHIVEFILE_H

#include <list>
#include <memory>
#include <new>
#include <string>

#include "FileCache/FileAccessor.h"
#include "FileCache/MBDF.h"
#include "FileCache/MBDFFileBlock.h"
#include "klib/klib_status.h"

namespace FILECACHE {

class AbstractArchiveFile;

// The state of one streamed read of an archive entry.
struct ArchiveReadHandle {
    const AbstractArchiveFile* archive;
    MBDFFileBlock* block;
    FileAccessor* accessor;
    StreamHandle* stream;
};

// Fills the first size bytes with a new random UUID in its 16-byte RFC 4122
// form (bytes beyond 16 are zero).
kerr_t fcache_getUuid(unsigned char* buffer, unsigned size);

class AbstractArchiveFile {
public:
    struct Entry {
        bool isDirectory;
        std::string name;    // "/"-separated, relative to the base folder
        void* options;       // owned through the bridge; may be null
    };
    typedef std::list<Entry> EntryList;
    typedef EntryList::iterator iterator;
    typedef EntryList::const_iterator const_iterator;

    class IBlockBridge {
    public:
        virtual MBDFFileBlock* createBlock() const = 0;
        virtual void destroyBlock(MBDFFileBlock* block) const = 0;
        virtual kerr_t addBlock(MBDF& container, const MBDFFileBlock& block) const = 0;
        virtual MBDFFileBlock* blockPtr(MBDF& container, MBDF::const_iterator position) const = 0;
        virtual const MBDFFileBlock* blockPtr(const MBDF& container,
                                              MBDF::const_iterator position) const = 0;
        virtual void* createOptions(const MBDFFileBlock* block) const = 0;
        virtual void* copyOptions(const void* options) const = 0;
        virtual void destroyOptions(void* options) const = 0;
        virtual ~IBlockBridge() = default;
    };

    // The block handling of a bridge whose archive makes and finds blocks of
    // class Block; the options are left to the archive's own bridge.
    template <typename Block>
    class TypedBlockBridge : public IBlockBridge {
    public:
        MBDFFileBlock* createBlock() const override { return new (std::nothrow) Block(); }
        void destroyBlock(MBDFFileBlock* block) const override { delete block; }
        kerr_t addBlock(MBDF& container, const MBDFFileBlock& block) const override {
            // The copy must keep the block's kind, not only its file part.
            if (const Block* typed = dynamic_cast<const Block*>(&block))
                return container.insertBlock(MBDF::BLOCKINDEX_TAIL, *typed);
            return container.insertBlock(MBDF::BLOCKINDEX_TAIL, block);
        }
        MBDFFileBlock* blockPtr(MBDF& container, MBDF::const_iterator position) const override {
            return container.typedBlockPtr<Block>(position);
        }
        const MBDFFileBlock* blockPtr(const MBDF& container,
                                      MBDF::const_iterator position) const override {
            return container.typedBlockPtr<Block>(position);
        }
    };

    AbstractArchiveFile() = default;
    virtual ~AbstractArchiveFile();
    AbstractArchiveFile(const AbstractArchiveFile&) = delete;
    AbstractArchiveFile& operator=(const AbstractArchiveFile&) = delete;

    // Collecting entries.
    kerr_t initialize(const char* baseFolder);
    kerr_t clear();
    kerr_t addItem(const char* relativeName, const void* options);
    kerr_t _addItem(bool isDirectory, const char* relativeName, const void* options);
    kerr_t _addDirItems(const char* relativeName);
    kerr_t addAllChildren() { return addItem(".", nullptr); }
    kerr_t removeItem(const char* name);
    iterator find(const char* name);
    const_iterator find(const char* name) const;
    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    unsigned fileNum() const { return (unsigned)m_entries.size(); }
    bool isValid() const { return !m_entries.empty(); }
    const std::string& baseFolder() const { return m_baseFolder; }

    // Packing and loading.
    kerr_t pack(const char* folder, const char* fileName, const char* productName,
                unsigned productVersion, MBDFFileBlock::CompressionLevel compressionLevel,
                unsigned char scrambleMask, volatile bool* stop, IMBDFObserver* observer);
    kerr_t load(const char* folder, const char* fileName, const char* productName,
                unsigned minimumVersion);
    bool checkValidity(const char* folder, const char* fileName) const;
    bool isSameProductName(const char* name) const { return m_container.isSameProductName(name); }
    bool isSameFileType(const char* name) const { return m_container.isSameFileType(name); }
    std::string fileType() const { return m_container.fileType(); }
    std::string productName() const { return m_container.productName(); }
    unsigned productVersion() const { return m_container.productVersion(); }
    const MBDF& container() const { return m_container; }

    // Extracting. Every file entry replaces its target only when complete.
    // One unpack or extract writes at most unpackLimit() bytes in all: an
    // archive from outside records only what it stores, and a small stream
    // can inflate to fill the disk. The entry that passes the limit fails and
    // leaves its target as it was.
    static constexpr unsigned long long DEFAULT_UNPACK_LIMIT = 4ull << 30;
    void setUnpackLimit(unsigned long long bytes) { m_unpackLimit = bytes; }
    unsigned long long unpackLimit() const { return m_unpackLimit; }
    kerr_t unpack(const char* targetFolder, volatile bool* stop, IMBDFObserver* observer);
    kerr_t extract(const char* targetFolder, const char* fileName, IMBDFObserver* observer);
    kerr_t fopen(ArchiveReadHandle** handle, const char* name);
    kerr_t fread(void* buffer, unsigned* got, unsigned length, ArchiveReadHandle* handle);
    kerr_t fclose(ArchiveReadHandle* handle);

    static const char* const FILE_TYPE;    // "Archive"

protected:
    // Takes the bridge over; it goes with the archive, after the entries'
    // options have gone back through it.
    void setBridge(IBlockBridge* bridge) { m_bridge.reset(bridge); }
    IBlockBridge* bridge() const { return m_bridge.get(); }

private:
    void destroyEntries();
    MBDF::const_iterator findBlock(const char* name) const;
    kerr_t checkHandle(const ArchiveReadHandle* handle) const;

    std::string m_baseFolder;
    EntryList m_entries;
    MBDF m_container;
    std::unique_ptr<IBlockBridge> m_bridge;
    unsigned long long m_unpackLimit = DEFAULT_UNPACK_LIMIT;
};

}  // namespace FILECACHE

#endif
