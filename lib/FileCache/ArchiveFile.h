// The archive of file blocks ("#FILE").
#ifndef FILECACHE_ARCHIVEFILE_H
#define FILECACHE_ARCHIVEFILE_H

#include "FileCache/AbstractArchiveFile.h"

namespace FILECACHE {

class ArchiveFile : public AbstractArchiveFile {
public:
    ArchiveFile();
    ~ArchiveFile() override;

    class FileBlockBridge : public IBlockBridge {
    public:
        MBDFFileBlock* createBlock() const override;
        void destroyBlock(MBDFFileBlock* block) const override;
        kerr_t addBlock(MBDF& container, const MBDFFileBlock& block) const override;
        MBDFFileBlock* blockPtr(MBDF& container, MBDF::const_iterator position) const override;
        const MBDFFileBlock* blockPtr(const MBDF& container,
                                      MBDF::const_iterator position) const override;
        // File blocks keep no options.
        void* createOptions(const MBDFFileBlock*) const override { return nullptr; }
        void* copyOptions(const void*) const override { return nullptr; }
        void destroyOptions(void*) const override {}
    };
};

}  // namespace FILECACHE

#endif
