// The string pool of a root: unit texts and the default and nominal texts of
// string parameters, each handed out as (offset, length).
#ifndef MMS_STRINGMEMORYFACTORY_H
#define MMS_STRINGMEMORYFACTORY_H

#include "klib/klib_status.h"

namespace MMS {

class SharedMemWrapper;

class StringMemoryFactory {
public:
    StringMemoryFactory() : m_Owner(0), m_Pool(nullptr), m_PoolSize(0), m_Used(0) {}
    // Does nothing: the pool is released explicitly.
    virtual ~StringMemoryFactory() {}

    kerr_t createMemoryArea(SharedMemWrapper* memory, unsigned int size);
    kerr_t allocMemoryPool(SharedMemWrapper* memory, unsigned int size) { return createMemoryArea(memory, size); }
    // An owned copy of bytes, all of them in use.
    kerr_t restore(SharedMemWrapper* memory, const unsigned char* bytes, unsigned int size);
    // Adopts a block another root owns.
    kerr_t joint(unsigned char* bytes, unsigned int size);
    // A joined pool becomes this object's own.
    void adopt() {
        if (m_Pool) m_Owner = 1;
    }
    kerr_t createStringPool(unsigned int* offset, unsigned int* length, const char* text, unsigned int textLength,
                            bool skipEmpty);
    kerr_t releaseMemoryPool(SharedMemWrapper* memory);
    kerr_t destroy(SharedMemWrapper* memory);

    unsigned char* getPoolPointer() const { return m_Pool; }
    unsigned int getPoolSize() const { return m_PoolSize; }
    unsigned int getUsedSize() const { return m_Used; }

private:
    unsigned char m_Owner;
    unsigned char* m_Pool;
    unsigned int m_PoolSize;
    unsigned int m_Used;
};

}  // namespace MMS

#endif
