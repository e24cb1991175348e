#include "MMS/BasedPlugin.h"

#include "MMS/CollectionWrapper.h"
#include "MMS/MMSSystem.h"

namespace MMS {

namespace {
// Address texts are read up to this many characters.
const unsigned int kMaxAddressText = 120;
}  // namespace

kerr_t BasedPlugin::execute(const KVariant&, const KVariant*, unsigned int, const unsigned int*, const unsigned int*,
                            unsigned int, ILinkReason&, MMS_PLUGIN_STRUCT*) {
    return MMS_E_INTERNAL;
}

kerr_t BasedPlugin::getDefault(KVariant*, unsigned int, const unsigned int*, const unsigned int*, unsigned int,
                               MMS_PLUGIN_STRUCT*) const {
    return MMS_E_INTERNAL;
}

kerr_t BasedPlugin::getAddrTable(PLUGIN_ADDR_INFO**, unsigned int*) { return MMS_E_INTERNAL; }

kerr_t BasedPlugin::attached(CollectionWrapper* wrapper) {
    if (!wrapper) return MMS_E_ARG;
    if (m_Wrapper) return MMS_E_STATE;  // one slot at a time; the old handle stays
    m_Wrapper = wrapper;
    kerr_t rc = cnvStringToFastAddr();
    if (rc < 0) detached();
    return rc;
}

kerr_t BasedPlugin::detached() {
    m_Wrapper = nullptr;
    return 0;
}

kerr_t BasedPlugin::cnvStringToFastAddr() {
    PLUGIN_ADDR_INFO* table = nullptr;
    unsigned int count = 0;
    if (getAddrTable(&table, &count) < 0 || !table || count == 0 || !m_Wrapper) return MMS_E_NOMEM;
    bool converted = false;
    kerr_t last = 0;
    for (unsigned int i = 0; i < count; ++i) {
        PLUGIN_ADDR_INFO& entry = table[i];
        entry.levels = 0;
        kerr_t rc = MMS_E_ARG;
        if (entry.address) {
            rc = m_Wrapper->cnvStrToFastAddr(entry.nodeIndices, &entry.levels, MMS_MAX_LEVELS, entry.address,
                                             mmsStrnlen(entry.address, kMaxAddressText));
        }
        entry.valid = rc >= 0 ? 1 : 0;
        if (rc >= 0) converted = true;
        last = rc;
    }
    if (!converted) return MMS_E_NOMEM;
    return last >= 0 ? last : 0;
}

}  // namespace MMS
