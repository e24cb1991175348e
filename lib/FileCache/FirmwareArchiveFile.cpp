#include "FileCache/FirmwareArchiveFile.h"

#include <new>

#include "FileCache/fcache_status.h"

namespace FILECACHE {

FirmwareArchiveFile::FirmwareArchiveFile() {
    (void)MBDFTopBlock::useThisBlock();
    (void)MBDFEndBlock::useThisBlock();
    (void)MBDFFirmwareBlock::useThisBlock();
    setBridge(new (std::nothrow) FirmwareBlockBridge());
}

FirmwareArchiveFile::~FirmwareArchiveFile() {
    // The entries' options go back through the bridge before it is gone.
    (void)clear();
    delete bridge();
    setBridge(nullptr);
}

MBDFFileBlock* FirmwareArchiveFile::FirmwareBlockBridge::createBlock() const {
    return new (std::nothrow) MBDFFirmwareBlock();
}

void FirmwareArchiveFile::FirmwareBlockBridge::destroyBlock(MBDFFileBlock* block) const {
    delete block;
}

kerr_t FirmwareArchiveFile::FirmwareBlockBridge::addBlock(MBDF& container,
                                                          const MBDFFileBlock& block) const {
    // The copy must keep the firmware block's kind, not only its file part.
    if (const MBDFFirmwareBlock* firmware = dynamic_cast<const MBDFFirmwareBlock*>(&block))
        return container.insertBlock(MBDF::BLOCKINDEX_TAIL, *firmware);
    return container.insertBlock(MBDF::BLOCKINDEX_TAIL, block);
}

MBDFFileBlock* FirmwareArchiveFile::FirmwareBlockBridge::blockPtr(
    MBDF& container, MBDF::const_iterator position) const {
    return container.firmwareBlockPtr(position);
}

const MBDFFileBlock* FirmwareArchiveFile::FirmwareBlockBridge::blockPtr(
    const MBDF& container, MBDF::const_iterator position) const {
    return container.firmwareBlockPtr(position);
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
