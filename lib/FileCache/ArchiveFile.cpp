#include "FileCache/ArchiveFile.h"

#include <new>

namespace FILECACHE {

// The container registers its top and end blocks itself.
ArchiveFile::ArchiveFile() {
    (void)MBDFFileBlock::useThisBlock();
    setBridge(new (std::nothrow) FileBlockBridge());
}

}  // namespace FILECACHE
