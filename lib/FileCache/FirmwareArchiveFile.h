// The archive of firmware blocks ("#FIRMWARE"): each entry carries a target
// and a version text (a FirmwareBlockOptions) besides its name and bytes.
#ifndef FILECACHE_FIRMWAREARCHIVEFILE_H
#define FILECACHE_FIRMWAREARCHIVEFILE_H

#include "FileCache/AbstractArchiveFile.h"
#include "FileCache/MBDFFirmwareBlock.h"

namespace FILECACHE {

class FirmwareArchiveFile : public AbstractArchiveFile {
public:
    FirmwareArchiveFile();
    ~FirmwareArchiveFile() override;

    class FirmwareBlockBridge : public IBlockBridge {
    public:
        MBDFFileBlock* createBlock() const override;
        void destroyBlock(MBDFFileBlock* block) const override;
        kerr_t addBlock(MBDF& container, const MBDFFileBlock& block) const override;
        MBDFFileBlock* blockPtr(MBDF& container, MBDF::const_iterator position) const override;
        const MBDFFileBlock* blockPtr(const MBDF& container,
                                      MBDF::const_iterator position) const override;
        void* createOptions(const MBDFFileBlock* block) const override;
        void* copyOptions(const void* options) const override;
        void destroyOptions(void* options) const override;
    };
};

}  // namespace FILECACHE

#endif
