#include "FileCache/ArchiveFile.h"

#include <new>

namespace FILECACHE {

ArchiveFile::ArchiveFile() {
    (void)MBDFTopBlock::useThisBlock();
    (void)MBDFEndBlock::useThisBlock();
    (void)MBDFFileBlock::useThisBlock();
    setBridge(new (std::nothrow) FileBlockBridge());
}

ArchiveFile::~ArchiveFile() {
    // The entries' options go back through the bridge before it is gone.
    (void)clear();
    delete bridge();
    setBridge(nullptr);
}

MBDFFileBlock* ArchiveFile::FileBlockBridge::createBlock() const {
    return new (std::nothrow) MBDFFileBlock();
}

void ArchiveFile::FileBlockBridge::destroyBlock(MBDFFileBlock* block) const { delete block; }

kerr_t ArchiveFile::FileBlockBridge::addBlock(MBDF& container, const MBDFFileBlock& block) const {
    return container.insertBlock(MBDF::BLOCKINDEX_TAIL, block);
}

MBDFFileBlock* ArchiveFile::FileBlockBridge::blockPtr(MBDF& container,
                                                      MBDF::const_iterator position) const {
    return container.fileBlockPtr(position);
}

const MBDFFileBlock* ArchiveFile::FileBlockBridge::blockPtr(const MBDF& container,
                                                            MBDF::const_iterator position) const {
    return container.fileBlockPtr(position);
}

}  // namespace FILECACHE
