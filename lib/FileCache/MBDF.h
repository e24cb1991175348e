// The block container file: one top block (file type, product, version,
// UUID), data blocks in a fixed order, and one end block. Project, scene,
// library, user-account, backup, archive and firmware files are all such
// containers. All numbers in the file are big-endian, every block starts at a
// multiple of 4, and there is no index or checksum besides the blocks.
//
// Data block kinds are made by factories registered by tag; a kind without a
// factory is kept as a base block, byte for byte.
#ifndef FILECACHE_MBDF_H
#define FILECACHE_MBDF_H

#include <list>
#include <map>
#include <new>
#include <string>

#include "FileCache/FileAccessor.h"
#include "FileCache/IMBDFBlockFactory.h"
#include "FileCache/MBDFAbstractBlock.h"
#include "FileCache/MBDFTopBlock.h"
#include "FileCache/fcache_status.h"
#include "klib/klib_cfg.h"
#include "klib/klib_status.h"

namespace FILECACHE {

class MBDFFileBlock;
class MBDFFirmwareBlock;

// Progress and error callbacks of reads and writes, called synchronously on
// the reading or writing thread. Reads report byte positions against the file
// size, writes block indexes against the block count plus 2.
class IMBDFObserver {
public:
    enum ProgressType : unsigned { PROGRESS_READ = 0, PROGRESS_WRITE = 1 };
    virtual ~IMBDFObserver() = default;
    virtual void onMBDFProgressChanged(ProgressType type, unsigned current, unsigned total,
                                       const char* path, const char* message, bool finished) = 0;
    virtual void onMBDFErrorOccurred(ProgressType type, const char* path, unsigned code) = 0;
};

class DummyMBDFObserver : public IMBDFObserver {
public:
    void onMBDFProgressChanged(ProgressType, unsigned, unsigned, const char*, const char*,
                               bool) override {}
    void onMBDFErrorOccurred(ProgressType, const char*, unsigned) override {}
};

class MBDF {
public:
    typedef std::list<MBDFAbstractBlock*> BlockList;
    typedef BlockList::iterator iterator;
    typedef BlockList::const_iterator const_iterator;
    static const unsigned BLOCKINDEX_TAIL = 0xFFFFFFFF;

    MBDF();
    virtual ~MBDF();
    MBDF(const MBDF&) = delete;
    MBDF& operator=(const MBDF&) = delete;

    kerr_t initialize(const char* fileType, const char* productName, unsigned productVersion,
                      const unsigned char* uuid, unsigned uuidSize);
    kerr_t clear();

    // Inserts a copy of block before the index-th data block (at or past the
    // end: appended); the caller keeps its own block.
    template <typename T>
    kerr_t insertBlock(unsigned index, const T& block);
    // Takes the entry out without destroying the block: the caller owns it.
    kerr_t removeBlock(iterator it);

    iterator begin() { return m_blocks.begin(); }
    iterator end() { return m_blocks.end(); }
    const_iterator begin() const { return m_blocks.begin(); }
    const_iterator end() const { return m_blocks.end(); }
    unsigned blockNum() const { return (unsigned)m_blocks.size(); }
    iterator blockIt(unsigned n);
    const_iterator blockIt(unsigned n) const;
    // Never null: the null block stands for end() and empty entries.
    MBDFAbstractBlock* block(const_iterator it) const;
    // The block at it when it is a T, by tag and by class; otherwise null.
    template <typename T>
    T* typedBlockPtr(const_iterator it) const;
    MBDFFileBlock* fileBlockPtr(const_iterator it) const;
    MBDFFirmwareBlock* firmwareBlockPtr(const_iterator it) const;
    MBDFTopBlock& topBlock() { return m_top; }
    const MBDFTopBlock& topBlock() const { return m_top; }
    MBDFEndBlock& endBlock() { return m_end; }
    const MBDFEndBlock& endBlock() const { return m_end; }

    std::string fileType() const { return m_top.blockSubTag(); }
    std::string productName() const { return m_top.productName(); }
    unsigned productVersion() const { return m_top.productVersion(); }
    const unsigned char* uuid() const { return m_top.uuid(); }
    static unsigned uuidSize() { return MBDFTopBlock::uuidSize(); }
    kerr_t setOption(const void* bytes, unsigned n) { return m_top.setOption(bytes, n); }
    const unsigned char* option() const { return m_top.option(); }
    unsigned optionSize() const { return m_top.optionSize(false); }

    bool isSameProductName(const char* name) const;
    bool isSameFileType(const char* type) const;
    bool isSameUUID(const unsigned char* uuid, unsigned size) const;

    virtual bool isValid() const;
    bool isDataCached() const;
    unsigned size() const;
    unsigned offset(const_iterator it) const;
    const std::string& path() const { return m_path; }

    virtual kerr_t refresh();
    virtual kerr_t readAll(const char* path, bool cacheData, volatile bool* stop,
                           IMBDFObserver* observer);
    // A file whose blocks do not parse is refused (FCACHE_E_DATA) with a log
    // line naming it.
    kerr_t readFile(const char* path, bool cacheData, volatile bool* stop, IMBDFObserver* observer,
                    bool checkFirst);
    virtual kerr_t writeAll(const char* path, volatile bool* stop, IMBDFObserver* observer);
    // The file is written beside its final name and put in place only when
    // complete, so a failed or stopped write leaves the previous file as it was.
    kerr_t writeFile(const char* path, volatile bool* stop, IMBDFObserver* observer);
    // The files written from now on are the owner's only (for containers
    // that hold a secret's stored form); off by default.
    void setOwnerOnly(bool ownerOnly) { m_OwnerOnly = ownerOnly; }

    kerr_t cacheBlock(iterator it, FileAccessor* accessor);
    kerr_t uncacheBlock(iterator it);
    // Opens the remembered file read-only and places the accessor at the
    // block's header.
    kerr_t blockAccessor(FileAccessor* accessor, const_iterator it) const;

    static kerr_t addFactory(const char* tag, IMBDFBlockFactory& factory);
    // Registers a factory of T under T::TAG, once per process.
    template <typename T>
    static kerr_t addFactoryOf();
    static bool checkValidity(const char* path);
    static bool _checkValidity(FileAccessor& accessor, unsigned fileSize);
    static bool checkBlockValidity(std::string& tag, MBDFAbstractBlock::FixedHeader& header);
    // Another thread (a user's abort) raises the flag while a transfer
    // reads it, so both sides go through atomic loads and stores.
    static bool checkStopFlag(volatile bool* stop) { return stop != nullptr && __atomic_load_n(stop, __ATOMIC_ACQUIRE); }
    static void setStopFlag(volatile bool* stop, bool value) {
        if (stop != nullptr) __atomic_store_n(stop, value, __ATOMIC_RELEASE);
    }
    static std::string makeFullPath(const char* dir, const char* name);

private:
    void destroyBlocks();
    static IMBDFBlockFactory* findFactory(const std::string& tag);
    kerr_t readBlocks(const char* path, bool cacheData, volatile bool* stop, IMBDFObserver* observer,
                      bool checkFirst);

    BlockList m_blocks;
    MBDFTopBlock m_top;
    MBDFEndBlock m_end;
    std::string m_path;
    bool m_OwnerOnly = false;
};

template <typename T>
kerr_t MBDF::insertBlock(unsigned index, const T& block) {
    T* copy = new (std::nothrow) T();
    if (copy == nullptr) {
        K_DBGBRK();
        return FCACHE_E_GENERAL;
    }
    *copy = block;
    if (index >= m_blocks.size()) {
        m_blocks.push_back(copy);
    } else {
        iterator it = m_blocks.begin();
        for (unsigned i = 0; i < index; ++i) ++it;
        m_blocks.insert(it, copy);
    }
    return FCACHE_OK;
}

template <typename T>
T* MBDF::typedBlockPtr(const_iterator it) const {
    MBDFAbstractBlock* b = block(it);
    if (b->blockTag() != T::TAG) return nullptr;
    return dynamic_cast<T*>(b);
}

template <typename T>
kerr_t MBDF::addFactoryOf() {
    static MBDFBlockFactory<T> factory;
    static const kerr_t registered = addFactory(T::TAG, factory);
    (void)registered;
    return FCACHE_OK;
}

}  // namespace FILECACHE

#endif
