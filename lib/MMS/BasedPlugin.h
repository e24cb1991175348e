// The base of every link plug-in: keeps the plug-in's handle on its
// collection and, at each attachment, converts the plug-in's table of
// partner addresses into node indices relative to that collection.
#ifndef MMS_BASEDPLUGIN_H
#define MMS_BASEDPLUGIN_H

#include "MMS/ILinkPlugin.h"
#include "MMS/MMSStatus.h"

namespace MMS {

// One entry of a plug-in's address table; the table belongs to the plug-in
// (usually static). Node indices, levels and valid are written at attachment.
struct PLUGIN_ADDR_INFO {
    const char* address;  // relative path; "" names the collection itself
    unsigned int nodeIndices[MMS_MAX_LEVELS];
    unsigned int levels;
    unsigned char valid;  // 1 when the address converted
};

class BasedPlugin : public ILinkPlugin {
public:
    BasedPlugin() : m_Wrapper(nullptr) {}
    ~BasedPlugin() override {}

    // Base answers: 0x80000001.
    kerr_t execute(const KVariant& newValue, const KVariant* previousValue, unsigned int elementIndex,
                   const unsigned int* nodeIndices, const unsigned int* arrayIndices, unsigned int levels,
                   ILinkReason& reason, MMS_PLUGIN_STRUCT* context) override;
    kerr_t getDefault(KVariant* out, unsigned int elementIndex, const unsigned int* nodeIndices,
                      const unsigned int* arrayIndices, unsigned int levels,
                      MMS_PLUGIN_STRUCT* context) const override;
    // Keeps the wrapper and converts the address table; a plug-in that
    // cannot convert it ends detached.
    kerr_t attached(CollectionWrapper* wrapper) override;
    // Forgets the wrapper, which the store has deleted.
    kerr_t detached() override;
    CollectionWrapper* getCollWrapper() override { return m_Wrapper; }

protected:
    // The plug-in's address table; base: 0x80000001 (no table).
    virtual kerr_t getAddrTable(PLUGIN_ADDR_INFO** table, unsigned int* count);
    kerr_t cnvStringToFastAddr();

private:
    CollectionWrapper* m_Wrapper;
};

}  // namespace MMS

#endif
