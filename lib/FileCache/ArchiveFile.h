// The archive of file blocks ("#FILE").
#ifndef FILECACHE_ARCHIVEFILE_H
#define FILECACHE_ARCHIVEFILE_H

#include "FileCache/AbstractArchiveFile.h"

namespace FILECACHE {

class ArchiveFile : public AbstractArchiveFile {
public:
    ArchiveFile();

    // File blocks keep no options.
    class FileBlockBridge : public TypedBlockBridge<MBDFFileBlock> {
    public:
        void* createOptions(const MBDFFileBlock*) const override { return nullptr; }
        void* copyOptions(const void*) const override { return nullptr; }
        void destroyOptions(void*) const override {}
    };
};

}  // namespace FILECACHE

#endif
