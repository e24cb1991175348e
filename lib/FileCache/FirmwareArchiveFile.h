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

    class FirmwareBlockBridge : public TypedBlockBridge<MBDFFirmwareBlock> {
    public:
        void* createOptions(const MBDFFileBlock* block) const override;
        void* copyOptions(const void* options) const override;
        void destroyOptions(void* options) const override;
    };
};

}  // namespace FILECACHE

#endif
