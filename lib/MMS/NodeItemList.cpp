/*
 * Grows and frees a list's item array in shared memory; since the distances count from the list's
 * own address, a filled list must not be moved apart from its array and items.
 */
#include "MMS/NodeItemList.h"

#include "MMS/MMSStatus.h"
#include "MMS/MMSSystem.h"

namespace MMS {

kerr_t NodeItemList::append(SharedMemWrapper* memory, const void* item) {
    if (!memory) return MMS_E_INTERNAL;
    if (!item) return MMS_E_ARG;
    if (m_Count >= 0x1FFFFFFFu) return MMS_E_NOMEM;  // the array size stays within 32 bits
    void* old = m_ArrayOffset ? const_cast<char*>(base()) + m_ArrayOffset : nullptr;
    unsigned int oldSize = m_Count * 8u;
    void* grown = memory->realloc(old, oldSize, oldSize + 8u);
    // Offset and count are still untouched here, so a failed realloc leaves both as they were.
    if (!grown) return MMS_E_NOMEM;
    int64_t* entries = static_cast<int64_t*>(grown);
    entries[m_Count] = static_cast<const char*>(item) - base();
    m_ArrayOffset = static_cast<char*>(grown) - base();
    ++m_Count;
    return 0;
}

kerr_t NodeItemList::clear(SharedMemWrapper* memory) {
    if (!memory) return 0;
    if (m_ArrayOffset) memory->free(const_cast<char*>(base()) + m_ArrayOffset);
    m_Count = 0;
    m_ArrayOffset = 0;
    return 0;
}

}  // namespace MMS
