// Position-independent list of a collection's child records.
//
// Holds no pointers: the item array and every item are stored as distances
// from the list's own address, so a block of shared memory holding
// collections and their lists stays valid wherever it is mapped.
#ifndef MMS_NODEITEMLIST_H
#define MMS_NODEITEMLIST_H

#include <stdint.h>

#include "klib/klib_status.h"

namespace MMS {

class SharedMemWrapper;

class NodeItemList {
public:
    NodeItemList() : m_Count(0), m_ArrayOffset(0) {}
    // Releases nothing: the owner calls clear first.
    ~NodeItemList() {}

    kerr_t append(SharedMemWrapper* memory, const void* item);
    unsigned int getNum() const { return m_Count; }
    void* get(unsigned int n) const {
        if (n >= m_Count || m_ArrayOffset == 0) return nullptr;
        const int64_t* entries = array();
        return const_cast<char*>(base()) + entries[n];
    }
    kerr_t clear(SharedMemWrapper* memory);

private:
    const char* base() const { return reinterpret_cast<const char*>(this); }
    const int64_t* array() const { return reinterpret_cast<const int64_t*>(base() + m_ArrayOffset); }

    uint32_t m_Count;
    int64_t m_ArrayOffset;
};

}  // namespace MMS

#endif
