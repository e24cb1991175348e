// A file block that also records the target and the version of a firmware
// image. Header tag "#FIRMWARE"; option:
//   offset 0       2  n, name length, big-endian
//   offset 2       1  zero
//   offset 3       1  scramble mask
//   offset 4       4  attributes (never a directory)
//   offset 8       n  name, XORed with the mask
//   then 1 zero, the target text (t bytes), 1 zero, the version text (v
//   bytes), 1 zero; each text XORed with the mask, and with a mask other than
//   0 its terminator is stored too (so it ends at a byte equal to the mask).
// A directory entry stays a "#FILE" block.
#ifndef FILECACHE_MBDFFIRMWAREBLOCK_H
#define FILECACHE_MBDFFIRMWAREBLOCK_H

#include <string>

#include "FileCache/MBDFFileBlock.h"

namespace FILECACHE {

// The last argument of the firmware block's initialize.
struct FirmwareBlockOptions {
    std::string target;
    std::string version;
};

class MBDFFirmwareBlock : public MBDFFileBlock {
public:
    static const char* const TAG;    // "#FIRMWARE"

    ~MBDFFirmwareBlock() override = default;
    using MBDFFileBlock::initialize;
    // options: a FirmwareBlockOptions.
    kerr_t initialize(const char* subTag, bool isDir, const char* baseFolder,
                      const char* relativeName, bool readNow, CompressionLevel level,
                      unsigned char mask, const void* options) override;
    bool isValid() const override;

    std::string target() const;
    std::string version() const;

    static kerr_t useThisBlock();

private:
    // The text at from up to the byte equal to the mask (or the option's
    // end), unscrambled; end is where that byte lies.
    std::string textAt(unsigned from, unsigned* end) const;
};

}  // namespace FILECACHE

#endif
