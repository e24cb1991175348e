// The handle through which an attached link plug-in reaches its collection.
// The store makes one per attachment and deletes it on removal or refusal.
//
// Addresses are relative to the wrapped collection; the element index picks
// the element of that collection whose bases the run's context gives. Writes
// are tracked like the write that started the run (dirty holder, writer
// mark, set checker), and the plug-in's own slot is not consulted again, so
// a plug-in never runs itself from its partner writes. The wrapper takes no
// lock: it is used only inside a run, under the field's write lock.
#ifndef MMS_COLLECTIONWRAPPER_H
#define MMS_COLLECTIONWRAPPER_H

#include "MMS/MMSSystem.h"
#include "klib/KVariant.h"
#include "klib/KVariantArray.h"
#include "klib/klib_status.h"

namespace MMS {

class Collection;
struct MMS_PLUGIN_STRUCT;

class CollectionWrapper {
public:
    CollectionWrapper(Collection* collection, const unsigned char* stringPool)
        : m_Collection(collection), m_StringPool(stringPool) {}
    virtual ~CollectionWrapper() {}

    // Partner writes: clamped, never refused; non-negative results are ORed
    // into the context's status.
    virtual kerr_t setPrm(const KVariant& value, unsigned int element, const unsigned int* nodeIndices,
                          const unsigned int* arrayIndices, unsigned int levels, MMS_PLUGIN_STRUCT* context);
    // Repeat non-zero: the first value goes to every element of the range.
    virtual kerr_t setPrmArray(const KVariantArray& values, unsigned int element, const unsigned int* nodeIndices,
                               const unsigned int* first, const unsigned int* last, unsigned int levels,
                               unsigned char repeat, MMS_PLUGIN_STRUCT* context);
    virtual kerr_t getPrm(KVariant* out, unsigned int element, const unsigned int* nodeIndices,
                          const unsigned int* arrayIndices, unsigned int levels, const MMS_PLUGIN_STRUCT* context);
    virtual kerr_t getPrmArray(KVariantArray* out, unsigned int element, const unsigned int* nodeIndices,
                               const unsigned int* first, const unsigned int* last, unsigned int levels,
                               const MMS_PLUGIN_STRUCT* context);
    virtual kerr_t cnvStrToFastAddr(unsigned int* nodeIndices, unsigned int* levels, unsigned int maxLevels,
                                    const char* text, unsigned int length) const;
    // Appends the relative path; with 0 levels the collection's own name
    // (nothing for the root collection).
    virtual kerr_t cnvFastToStrAddr(char* buffer, unsigned int size, const unsigned int* nodeIndices,
                                    unsigned int levels, const MMS_PLUGIN_STRUCT* context) const;
    virtual kerr_t getNodeName(char* name, const unsigned int* nodeIndices, unsigned int levels,
                               const MMS_PLUGIN_STRUCT* context) const;
    virtual kerr_t getNodeArraySize(unsigned int* out, const unsigned int* nodeIndices, unsigned int levels,
                                    const MMS_PLUGIN_STRUCT* context) const;
    // A default belongs to the parameter: array indices are not needed.
    virtual kerr_t getPrmDef(KVariant* out, const unsigned int* nodeIndices, const unsigned int* arrayIndices,
                             unsigned int levels, const MMS_PLUGIN_STRUCT* context) const;
    // The attribute reads from here on do not use the context.
    virtual kerr_t getPrmNominal(KVariant* out, const unsigned int* nodeIndices, unsigned int levels,
                                 const MMS_PLUGIN_STRUCT* context) const;
    virtual kerr_t getPrmMin(KVariant* out, const unsigned int* nodeIndices, unsigned int levels,
                             const MMS_PLUGIN_STRUCT* context) const;
    virtual kerr_t getPrmMax(KVariant* out, const unsigned int* nodeIndices, unsigned int levels,
                             const MMS_PLUGIN_STRUCT* context) const;
    virtual kerr_t getPrmStep(KVariant* out, const unsigned int* nodeIndices, unsigned int levels,
                              const MMS_PLUGIN_STRUCT* context) const;
    virtual kerr_t getPrmScaling(unsigned int* out, const unsigned int* nodeIndices, unsigned int levels,
                                 const MMS_PLUGIN_STRUCT* context) const;
    virtual kerr_t getPrmKind(unsigned int* out, const unsigned int* nodeIndices, unsigned int levels,
                              const MMS_PLUGIN_STRUCT* context) const;

    Collection* getCollection() const { return m_Collection; }
    const unsigned char* getStringPool() const { return m_StringPool; }

    MMS_DECLARE_ALLOCATORS()

private:
    struct Element;
    kerr_t locate(Element* out, unsigned int element, const MMS_PLUGIN_STRUCT* context) const;

    Collection* m_Collection;
    const unsigned char* m_StringPool;
};

}  // namespace MMS

#endif
