#include "FileCache/FirmwareArchiveFile.h"

#include <new>

namespace FILECACHE {

// The container registers its top and end blocks itself.
FirmwareArchiveFile::FirmwareArchiveFile() {
    (void)MBDFFirmwareBlock::useThisBlock();
    setBridge(new (std::nothrow) FirmwareBlockBridge());
}

void* FirmwareArchiveFile::FirmwareBlockBridge::createOptions(const MBDFFileBlock* block) const {
    const MBDFFirmwareBlock* firmware = dynamic_cast<const MBDFFirmwareBlock*>(block);
    if (firmware == nullptr) return nullptr;
    return new (std::nothrow) FirmwareBlockOptions{firmware->target(), firmware->version()};
}

void* FirmwareArchiveFile::FirmwareBlockBridge::copyOptions(const void* options) const {
    if (options == nullptr) return nullptr;
    return new (std::nothrow) FirmwareBlockOptions(*static_cast<const FirmwareBlockOptions*>(options));
}

void FirmwareArchiveFile::FirmwareBlockBridge::destroyOptions(void* options) const {
    delete static_cast<FirmwareBlockOptions*>(options);
}

}  // namespace FILECACHE
