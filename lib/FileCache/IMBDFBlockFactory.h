// Factories that make an empty block of one class; the container's reader
// finds them by the block's tag.
#ifndef FILECACHE_IMBDFBLOCKFACTORY_H
#define FILECACHE_IMBDFBLOCKFACTORY_H

#include <new>

namespace FILECACHE {

class MBDFAbstractBlock;

class IMBDFBlockFactory {
public:
    // A new empty block, or null when memory is short.
    virtual MBDFAbstractBlock* create() = 0;
    virtual ~IMBDFBlockFactory() = default;
};

template <typename T>
class MBDFBlockFactory : public IMBDFBlockFactory {
public:
    MBDFAbstractBlock* create() override { return new (std::nothrow) T(); }
};

}  // namespace FILECACHE

#endif
