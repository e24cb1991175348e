// The first block of every container file: tag "#VELMOR MBDF", the file type
// as sub-tag, and a 36-byte option:
//   offset 0   16  product name, zero-padded, no terminator when full
//   offset 16   4  product version code, big-endian
//   offset 20  16  UUID
#ifndef FILECACHE_MBDFTOPBLOCK_H
#define FILECACHE_MBDFTOPBLOCK_H

#include <string>

#include "FileCache/MBDFAbstractBlock.h"

namespace FILECACHE {

class MBDFTopBlock : public MBDFAbstractBlock {
public:
    enum : unsigned {
        TAG_LENGTH = 12,
        OPTION_LENGTH = 36,
        PRODUCT_NAME_OFFSET = 0,
        PRODUCT_NAME_LENGTH = 16,
        PRODUCT_VERSION_OFFSET = 16,
        UUID_OFFSET = 20,
        UUID_LENGTH = 16,
    };
    static const char* const TAG;    // "#VELMOR MBDF"

    ~MBDFTopBlock() override = default;
    using MBDFAbstractBlock::initialize;
    kerr_t initialize(const char* fileType, const char* productName, unsigned productVersion,
                      const unsigned char* uuid, unsigned uuidSize);
    bool isValid() const override;
    unsigned blockTagLength() const override { return TAG_LENGTH; }

    std::string productName() const;
    unsigned productVersion() const;
    const unsigned char* uuid() const;
    static unsigned uuidSize() { return UUID_LENGTH; }

    static kerr_t useThisBlock();
};

// The last block: tag "#END", no option, no data.
class MBDFEndBlock : public MBDFAbstractBlock {
public:
    static const char* const TAG;    // "#END"

    ~MBDFEndBlock() override = default;
    using MBDFAbstractBlock::initialize;
    kerr_t initialize();
    bool isValid() const override;

    static kerr_t useThisBlock();
};

// Stands for the list end and for empty entries of a container: one shared
// instance with a zeroed header that no operation changes.
class MBDFNullBlock : public MBDFAbstractBlock {
public:
    static MBDFNullBlock& getInstance();

    ~MBDFNullBlock() override = default;
    kerr_t initialize(const MBDFAbstractBlock&, bool) override { return 0; }
    kerr_t initialize(const void*, unsigned, unsigned& consumed) override {
        consumed = 0;
        return 0;
    }
    kerr_t setOption(const void*, unsigned) override { return 0; }
    kerr_t setData(const void*, unsigned) override { return 0; }
    kerr_t clear() override { return 0; }
    bool isNull() const override { return true; }
    kerr_t uncache() override { return 0; }
    kerr_t readFromFile(const FileAccessor&, bool) override { return 0; }
    kerr_t writeToFile(const FileAccessor&) override { return 0; }

private:
    MBDFNullBlock() = default;
};

}  // namespace FILECACHE

#endif
