/*
 * Copies a written send point to the other bus of its pair. During setup the mix address is bound,
 * plus either the matrix or the stereo mix address depending on the product type. A write to one
 * of these goes again through the collection wrapper with only the bus index swapped; other
 * addresses return 0.
 */
#include "OrvaneMMS/OrvaneSendPointLink.h"

#include "MMS/CollectionWrapper.h"
#include "MMSFunc/ProductIdentity.h"

namespace ORVANE {

namespace {

bool matches(const MMSFUNC::MMSAddress& bound, const MMS_FAST_ADDR& address) {
    // The address that initialize leaves unset for this product has no levels and must match
    // nothing.
    if (bound.levelNum() == 0 || bound.levelNum() != address.levels) return false;
    const unsigned int* fast = bound.fastAddress();
    for (unsigned int i = 0; i < address.levels; ++i)
        if (fast[i] != address.ids[i]) return false;
    return true;
}

}  // namespace

kerr_t OrvaneSendPointLink::initialize() {
    if (m_Fields == nullptr) return MMSLINK_E_GENERAL;
    if (KLIB_FAILED(m_Mix.setAddress(m_Fields, 0, "Mixing", "Mix/SendPoint/Pre"))) return MMSLINK_E_GENERAL;
    if (MMSFUNC::isThisPlatform(MMSFUNC::currentProductType()))
        return KLIB_FAILED(m_Matrix.setAddress(m_Fields, 0, "Mixing", "Matrix/SendPoint/Pre")) ? MMSLINK_E_GENERAL : 0;
    return KLIB_FAILED(m_StMix.setAddress(m_Fields, 0, "Mixing", "StMix/SendPoint/Pre")) ? MMSLINK_E_GENERAL : 0;
}

kerr_t OrvaneSendPointLink::execute(const KVariant& value, const KVariant&, unsigned int level,
                                    const MMS_FAST_ADDR& address, MMS::MMS_PLUGIN_STRUCT* call) {
    if (level != 0 || address.ids == nullptr || address.indices == nullptr || call == nullptr)
        return MMSLINK_E_GENERAL;
    if (!matches(m_Mix, address) && !matches(m_StMix, address) && !matches(m_Matrix, address)) return 0;
    MMS::CollectionWrapper* wrapper = getCollectionWrapper();
    // The index array below holds five levels, so a deeper address is ignored instead of
    // overrunning it.
    if (wrapper == nullptr || address.levels > 5) return 0;
    unsigned int at[5] = {0, 0, 0, 0, 0};
    for (unsigned int l = 1; l < address.levels; ++l) at[l] = address.indices[l];
    at[0] = getFixedPairId(address.indices[0]);
    return KLIB_SUCCEEDED(wrapper->setPrm(value, 0, address.ids, at, address.levels, call)) ? 1 : 0;
}

}  // namespace ORVANE
