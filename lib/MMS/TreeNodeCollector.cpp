/*
 * Hands out tree nodes from one zeroed block by moving a fill mark forward, or from the heap while
 * there is no block. createMemoryArea sizes and allocates the block, both create methods go
 * through place, and removeLastItem moves the mark back by one node. The block is either owned,
 * after allocMemoryPool or restore, or borrowed through joint; a borrowed one takes no new nodes
 * and is not freed here.
 */
#include "MMS/TreeNodeCollector.h"

#include <string.h>

#include <new>

#include "MMS/Collection.h"
#include "MMS/MMSStatus.h"
#include "MMS/Parameter.h"

namespace MMS {

TreeNodeCollector::TreeNodeCollector()
    : m_Owner(0),
      m_Pool(nullptr),
      m_MaxCollections(0),
      m_MaxParameters(0),
      m_Collections(0),
      m_Parameters(0),
      m_Last(nullptr),
      m_LastKind(0),
      m_JointSize(0),
      m_PoolSize(0),
      m_Used(0) {}

kerr_t TreeNodeCollector::createMemoryArea(bool* pooled, SharedMemWrapper* memory, unsigned int collections,
                                           unsigned int parameters) {
    if (pooled) *pooled = false;
    // Without a pool, place builds nodes on the heap, so a descriptor with no counts still works.
    if (collections == 0 && parameters == 0) return 0;
    if (m_Pool && m_Owner) return MMS_E_EXISTS;
    if (m_Pool) return MMS_E_ARG;
    // The sum is formed in 64 bits, so that large counts cannot wrap to a small size and pass the
    // limit check below.
    unsigned long long size =
        (unsigned long long)collections * sizeof(Collection) + (unsigned long long)parameters * sizeof(Parameter);
    if (size > 0xFFFFFFFFull) return MMS_E_NOMEM;
    kerr_t rc = allocMemoryPool(memory, (unsigned int)size);
    if (rc < 0) return rc;
    m_MaxCollections = collections;
    m_MaxParameters = parameters;
    if (pooled) *pooled = true;
    return 0;
}

kerr_t TreeNodeCollector::allocMemoryPool(SharedMemWrapper* memory, unsigned int size) {
    if (!memory) return MMS_E_INTERNAL;
    if (m_Pool) return m_Owner ? MMS_E_EXISTS : MMS_E_ARG;
    // A size of 0 still takes one byte, so m_Pool is non-null and hasPool tells the truth.
    unsigned char* pool = static_cast<unsigned char*>(memory->malloc(size ? size : 1));
    if (!pool) return MMS_E_NOMEM;
    memset(pool, 0, size ? size : 1);
    m_Pool = pool;
    m_PoolSize = size;
    m_Owner = 1;
    m_Used = 0;
    return 0;
}

void* TreeNodeCollector::nextPlace(unsigned int size) {
    // The sum is widened to 64 bits, because m_Used + size could wrap in 32. The mark itself is
    // moved by place, once the node has been built.
    if ((unsigned long long)m_Used + size > m_PoolSize) return nullptr;
    return m_Pool + m_Used;
}

template <typename Node, typename... Args>
Node* TreeNodeCollector::place(unsigned int* count, unsigned int maximum, unsigned char kind, const Args&... args) {
    kerr_t status = MMS_E_INTERNAL;
    if (!m_Pool) {
        if (m_JointSize) return nullptr;  // a joined collector creates nothing
        Node* node = new (std::nothrow) Node(&status, args...);
        if (!node) return nullptr;
        if (status < 0) {
            node->release();
            return nullptr;
        }
        m_Last = node;
        m_LastKind = 3;
        return node;
    }
    // The count limit holds for each node kind separately: unused room for parameters is not given
    // to further collections.
    if (!m_Owner || *count >= maximum) return nullptr;
    void* at = nextPlace(sizeof(Node));
    if (!at) return nullptr;
    Node* node = new (at) Node(&status, args...);
    // The fill mark has not moved yet, so clearing the bytes is enough to let the next create use
    // the same place.
    if (status < 0) {
        node->~Node();
        memset(at, 0, sizeof(Node));
        return nullptr;
    }
    m_Used += sizeof(Node);
    ++*count;
    m_Last = node;
    m_LastKind = kind;
    return node;
}

Collection* TreeNodeCollector::create(const char* name, unsigned int arraySize) {
    return place<Collection>(&m_Collections, m_MaxCollections, 1, name, arraySize);
}

Parameter* TreeNodeCollector::create(const char* name, unsigned int arraySize, unsigned int type,
                                     const KVariant* minimum, const KVariant* maximum, const KVariant* def,
                                     const KVariant* step, const KVariant* nominal, unsigned int unitOffset,
                                     unsigned int unitSize, unsigned int scaling, unsigned int kind) {
    return place<Parameter>(&m_Parameters, m_MaxParameters, 2, name, arraySize, type, minimum, maximum, def, step,
                            nominal, unitOffset, unitSize, scaling, kind);
}

// Goes back one step only: m_Last is cleared, and a second call without a create in between
// returns MMS_E_INTERNAL. A create that fails leaves m_Last on the earlier node, so call this only
// after one that succeeded.
kerr_t TreeNodeCollector::removeLastItem(SharedMemWrapper* memory) {
    if (!m_Last) return MMS_E_INTERNAL;
    kerr_t rc = 0;
    switch (m_LastKind) {
    case 1: {
        Collection* c = static_cast<Collection*>(m_Last);
        c->releaseItems(memory);
        c->~Collection();
        memset(static_cast<void*>(c), 0, sizeof(Collection));
        // Lowering the mark by one node is right only because the last node lies at the very end
        // of the used part.
        m_Used -= sizeof(Collection);
        --m_Collections;
        break;
    }
    case 2: {
        Parameter* p = static_cast<Parameter*>(m_Last);
        p->~Parameter();
        memset(static_cast<void*>(p), 0, sizeof(Parameter));
        m_Used -= sizeof(Parameter);
        --m_Parameters;
        break;
    }
    default:
        rc = MMS_FOUND;  // a heap node: the caller releases it
        break;
    }
    m_Last = nullptr;
    m_LastKind = 0;
    return rc;
}

kerr_t TreeNodeCollector::restore(SharedMemWrapper* memory, const unsigned char* data, unsigned int size) {
    if (!data || size == 0) return MMS_E_ARG;
    kerr_t rc = allocMemoryPool(memory, size);
    if (rc < 0) return rc;
    memcpy(m_Pool, data, size);
    m_Used = size;
    // The whole block counts as used and both maxima are 0, so create returns null on a restored
    // pool.
    m_MaxCollections = m_Collections = 0;
    m_MaxParameters = m_Parameters = 0;
    return 0;
}

kerr_t TreeNodeCollector::joint(unsigned char* data, unsigned int size) {
    if (!data || size == 0) return MMS_E_ARG;
    if (m_Pool && m_Owner) return MMS_E_EXISTS;
    m_Pool = data;
    m_Owner = 0;
    m_JointSize = size;
    m_Used = size;
    return 0;
}

kerr_t TreeNodeCollector::releaseMemoryArea(SharedMemWrapper* memory) {
    if (m_Pool && m_Owner) {
        if (!memory) return MMS_E_INTERNAL;
        memory->free(m_Pool);
    }
    *this = TreeNodeCollector();
    return 0;
}

kerr_t TreeNodeCollector::destroy(SharedMemWrapper* memory) {
    if (m_Pool && m_Owner && !memory) {
        *this = TreeNodeCollector();
        return 0;
    }
    return releaseMemoryArea(memory);
}

}  // namespace MMS
