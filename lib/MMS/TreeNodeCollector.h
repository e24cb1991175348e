// Places the nodes of a root's tree one after the other in a fixed pool sized
// by the descriptor's node counts, or without a pool on the heap.
#ifndef MMS_TREENODECOLLECTOR_H
#define MMS_TREENODECOLLECTOR_H

#include "klib/KVariant.h"
#include "klib/klib_status.h"

namespace MMS {

class Collection;
class Parameter;
class SharedMemWrapper;

class TreeNodeCollector {
public:
    TreeNodeCollector();
    virtual ~TreeNodeCollector() {}

    // Both counts 0: no pool (pooled false) and success.
    kerr_t createMemoryArea(bool* pooled, SharedMemWrapper* memory, unsigned int collections,
                            unsigned int parameters);
    kerr_t allocMemoryPool(SharedMemWrapper* memory, unsigned int size);
    // A node, or null when its construction failed or the pool has no place left.
    Collection* create(const char* name, unsigned int arraySize);
    Parameter* create(const char* name, unsigned int arraySize, unsigned int type, const KVariant* minimum,
                      const KVariant* maximum, const KVariant* def, const KVariant* step, const KVariant* nominal,
                      unsigned int unitOffset, unsigned int unitSize, unsigned int scaling, unsigned int kind);
    // Takes back the node created last; 0x8000 when it was a heap node, which
    // the caller releases itself.
    kerr_t removeLastItem(SharedMemWrapper* memory);
    kerr_t restore(SharedMemWrapper* memory, const unsigned char* data, unsigned int size);
    kerr_t joint(unsigned char* data, unsigned int size);
    // A joined pool becomes this collector's own, freed at its end.
    void adopt() {
        if (m_Pool && !m_Owner) {
            m_Owner = 1;
            m_PoolSize = m_JointSize;
        }
    }
    kerr_t destroy(SharedMemWrapper* memory);
    kerr_t releaseMemoryArea(SharedMemWrapper* memory);

    unsigned char* getNodeListPointer() const { return m_Pool; }
    unsigned int getNodeListSize() const { return m_Owner ? m_PoolSize : m_JointSize; }
    unsigned int getMaxCollNodeNum() const { return m_MaxCollections; }
    unsigned int getMaxPrmNodeNum() const { return m_MaxParameters; }
    bool hasPool() const { return m_Pool != nullptr; }

private:
    void* nextPlace(unsigned int size);
    // A node built on the heap without a pool, else in the pool's next place
    // while count is below maximum; kind is what removeLastItem takes back.
    template <typename Node, typename... Args>
    Node* place(unsigned int* count, unsigned int maximum, unsigned char kind, const Args&... args);

    unsigned char m_Owner;
    unsigned char* m_Pool;
    unsigned int m_MaxCollections;
    unsigned int m_MaxParameters;
    unsigned int m_Collections;
    unsigned int m_Parameters;
    void* m_Last;
    unsigned char m_LastKind;  // 0 none, 1 pooled collection, 2 pooled parameter, 3 heap node
    unsigned int m_JointSize;
    unsigned int m_PoolSize;
    unsigned int m_Used;
};

}  // namespace MMS

#endif
