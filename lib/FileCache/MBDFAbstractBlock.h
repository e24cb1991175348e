// One block of a container file: a 36-byte fixed header naming the block's
// kind and the sizes of its two payloads, then the option and the data, each
// padded with zeros to a multiple of 4. Every block kind derives from this
// class; an unregistered kind is held by it unchanged.
//
//   offset 0   24  tag field: the tag in its first blockTagLength() bytes, the
//                  sub-tag in the rest; zero-padded, no terminator when full
//   offset 24   4  option size, big-endian
//   offset 28   4  data size, big-endian
//   offset 32   4  reserved: kept as read, never interpreted
#ifndef FILECACHE_MBDFABSTRACTBLOCK_H
#define FILECACHE_MBDFABSTRACTBLOCK_H

#include <string>

#include "FileCache/FileAccessor.h"
#include "klib/klib_status.h"

namespace FILECACHE {

class MBDFAbstractBlock {
public:
    enum : unsigned {
        FIXED_HEADER_SIZE = 36,
        TAG_FIELD_SIZE = 24,
        OPTION_SIZE_OFFSET = 24,
        DATA_SIZE_OFFSET = 28,
        RESERVED_OFFSET = 32,
        // One block's option, or option plus data when its data is read into
        // memory, may not exceed this.
        BLOCK_SIZE_LIMIT = 0xA00000,
    };

    struct FixedHeader {
        FixedHeader() { clear(); }
        void clear();
        unsigned char bytes[FIXED_HEADER_SIZE];
    };

    MBDFAbstractBlock();
    MBDFAbstractBlock(const MBDFAbstractBlock& other);
    MBDFAbstractBlock& operator=(const MBDFAbstractBlock& other);
    virtual ~MBDFAbstractBlock();

    // deep: own copies of the buffers; otherwise both blocks share them (the
    // buffers are counted and freed with the last block that holds them).
    virtual kerr_t initialize(const MBDFAbstractBlock& other, bool deep);
    // Parses one block from memory; consumed tells how many bytes it took.
    virtual kerr_t initialize(const void* bytes, unsigned length, unsigned& consumed);
    virtual kerr_t setOption(const void* bytes, unsigned n);
    virtual kerr_t setData(const void* bytes, unsigned n);
    virtual kerr_t clear();
    virtual bool isNull() const { return false; }
    virtual bool isValid() const;
    virtual unsigned blockTagLength() const { return TAG_FIELD_SIZE; }
    // Drops the data; the header keeps its size.
    virtual kerr_t uncache();
    // Reads the block at the accessor's position; without cacheData the data
    // is skipped and stays on disk.
    virtual kerr_t readFromFile(const FileAccessor& accessor, bool cacheData);
    virtual kerr_t writeToFile(const FileAccessor& accessor);

    std::string blockTag() const;
    std::string blockSubTag() const;
    kerr_t setBlockTag(const char* tag);
    kerr_t setBlockSubTag(const char* subTag);

    unsigned optionSize(bool padded) const;
    unsigned dataSize(bool padded) const;
    const unsigned char* option() const { return m_option; }
    unsigned char* option() { return m_option; }
    const unsigned char* data() const { return m_data; }
    unsigned char* data() { return m_data; }
    unsigned size() const;
    const FixedHeader& fixedHeader() const { return m_header; }
    static unsigned fixedHeaderSize(bool padded) {
        (void)padded;
        return FIXED_HEADER_SIZE;
    }
    bool isDataCached() const;

    // A zeroed buffer of n rounded up to 4 bytes, or null (with a debug
    // break). Such buffers are counted: releaseAlignedBuffer frees them.
    static unsigned char* makeAlignedBuffer(unsigned n);
    static unsigned char* makeAlignedBufferAndDeepCopy(const void* bytes, unsigned n);
    static void releaseAlignedBuffer(unsigned char* buffer);
    // Reads n bytes, zeroes the buffer's padding and skips the padding in the
    // file.
    static kerr_t readFileToAlignedBuffer(const FileAccessor& accessor, void* buffer, unsigned n);

protected:
    // Payload changes for derived classes that own their data rules.
    kerr_t setPayload(unsigned char*& slot, unsigned sizeOffset, const void* bytes, unsigned n);
    kerr_t setDataPayload(const void* bytes, unsigned n) {
        return setPayload(m_data, DATA_SIZE_OFFSET, bytes, n);
    }
    // Takes over a buffer from makeAlignedBuffer as the data.
    void adoptData(unsigned char* buffer, unsigned n);
    void setDataSizeField(unsigned n);
    unsigned headerWord(unsigned offset) const;
    // Copies the base part of other (deep); false when memory ran out.
    bool copyFrom(const MBDFAbstractBlock& other);
    void releaseBuffers();

    FixedHeader m_header;
    unsigned char* m_option = nullptr;
    unsigned char* m_data = nullptr;
};

// Skips n bytes forward; sizes from a file may not fit a signed 32-bit seek,
// and no container file reaches that far, so such a skip is bad data.
kerr_t fcache_skipForward(const FileAccessor& accessor, unsigned long long n);

}  // namespace FILECACHE

#endif
