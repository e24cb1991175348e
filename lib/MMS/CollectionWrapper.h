// The handle through which an attached link plug-in reaches its collection.
// The store makes one per attachment and deletes it on removal or refusal.
#ifndef MMS_COLLECTIONWRAPPER_H
#define MMS_COLLECTIONWRAPPER_H

#include "MMS/MMSSystem.h"

namespace MMS {

class Collection;

class CollectionWrapper {
public:
    CollectionWrapper(Collection* collection, const unsigned char* stringPool)
        : m_Collection(collection), m_StringPool(stringPool) {}
    virtual ~CollectionWrapper() {}

    Collection* getCollection() const { return m_Collection; }
    const unsigned char* getStringPool() const { return m_StringPool; }

    MMS_DECLARE_ALLOCATORS()

private:
    Collection* m_Collection;
    const unsigned char* m_StringPool;
};

}  // namespace MMS

#endif
