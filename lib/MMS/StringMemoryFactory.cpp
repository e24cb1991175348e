#include "MMS/StringMemoryFactory.h"

#include <string.h>

#include "MMS/MMSStatus.h"
#include "MMS/MMSSystem.h"

namespace MMS {

kerr_t StringMemoryFactory::createMemoryArea(SharedMemWrapper* memory, unsigned int size) {
    if (m_Pool) return MMS_E_ARG;
    if (!memory) return MMS_E_INTERNAL;
    if (size == 0) return 0;
    unsigned char* pool = static_cast<unsigned char*>(memory->malloc(size));
    if (!pool) return MMS_E_NOMEM;
    memset(pool, 0, size);
    m_Pool = pool;
    m_PoolSize = size;
    m_Used = 0;
    m_Owner = 1;
    return 0;
}

kerr_t StringMemoryFactory::restore(SharedMemWrapper* memory, const unsigned char* bytes, unsigned int size) {
    if (!bytes || size == 0) return 0;
    if (m_Pool) return MMS_E_ARG;
    if (!memory) return MMS_E_INTERNAL;
    unsigned char* pool = static_cast<unsigned char*>(memory->malloc(size));
    if (!pool) return MMS_E_NOMEM;
    memcpy(pool, bytes, size);
    m_Pool = pool;
    m_PoolSize = size;
    m_Used = size;
    m_Owner = 1;
    return 0;
}

kerr_t StringMemoryFactory::joint(unsigned char* bytes, unsigned int size) {
    if (!bytes || size == 0) return 0;
    if (m_Pool && m_Owner) return MMS_E_INTERNAL;
    m_Pool = bytes;
    m_PoolSize = size;
    m_Used = size;
    m_Owner = 0;
    return 0;
}

kerr_t StringMemoryFactory::createStringPool(unsigned int* offset, unsigned int* length, const char* text,
                                             unsigned int textLength, bool skipEmpty) {
    if (!offset || !length) return MMS_E_ARG;
    if (textLength == 0) {
        *offset = 0;
        *length = 0;
        return 0;
    }
    unsigned int take = textLength;
    if (text) {
        unsigned int n = mmsStrnlen(text, textLength);
        if (n == 0 && skipEmpty) {
            *offset = 0;
            *length = 0;
            return 0;
        }
        // The terminator is taken along when it lies within the length.
        take = n < textLength ? n + 1 : textLength;
    }
    if ((unsigned long long)m_Used + take > m_PoolSize) return MMS_E_ARG;
    if (text) memcpy(m_Pool + m_Used, text, take);
    *offset = m_Used;
    *length = take;
    m_Used += take;
    return 0;
}

kerr_t StringMemoryFactory::releaseMemoryPool(SharedMemWrapper* memory) {
    if (m_Pool && m_Owner) {
        if (!memory) return MMS_E_INTERNAL;
        memory->free(m_Pool);
    }
    m_Pool = nullptr;
    m_PoolSize = 0;
    m_Used = 0;
    m_Owner = 0;
    return 0;
}

kerr_t StringMemoryFactory::destroy(SharedMemWrapper* memory) {
    if (m_Pool && m_Owner && !memory) return 0;
    return releaseMemoryPool(memory);
}

}  // namespace MMS
