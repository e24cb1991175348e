/*
 * Copies a parameter, with the array elements below its channel level, from one channel to
 * another. copyPrmAll starts the recursion at level 1, and copyPrm fans out level by level until
 * it can read and write a single element. Successful writes are added to changes, which the caller
 * must set beforehand.
 */
#include "OrvaneMMS/OrvaneMMSPluginNode.h"

#include <string.h>

#include "MMS/CollectionWrapper.h"
#include "OrvaneMMS/OrvaneMMSShared_p.h"

namespace ORVANE {

namespace {
}

kerr_t OrvaneMMSPluginNode::copyVector(unsigned int* dst, unsigned int count, const unsigned int* src) {
    if (dst == nullptr || src == nullptr) return MMSLINK_E_GENERAL;
    if (count != 0) memcpy(dst, src, count * sizeof(unsigned int));
    return 0;
}

kerr_t OrvaneMMSPluginNode::copyPrmAll(unsigned int from, unsigned int to, const unsigned int* ids,
                                       unsigned int levels, MMS::MMS_PLUGIN_STRUCT* call, unsigned int* changes) {
    if (ids == nullptr || call == nullptr || changes == nullptr) return MMSLINK_E_GENERAL;
    const unsigned int zero[kMaxLevels] = {0, 0, 0, 0, 0};
    return copyPrm(from, to, ids, zero, levels, 1, call, changes);
}

// With 3 levels and array sizes 4 and 2 below the channel, level 1 makes 4 nested calls and each
// of these makes 2, so 8 elements are copied. The channel index in indices is ignored: from and to
// replace it.
kerr_t OrvaneMMSPluginNode::copyPrm(unsigned int from, unsigned int to, const unsigned int* ids,
                                    const unsigned int* indices, unsigned int levels, unsigned int level,
                                    MMS::MMS_PLUGIN_STRUCT* call, unsigned int* changes) {
    if (ids == nullptr || indices == nullptr || call == nullptr || changes == nullptr || m_Wrapper == nullptr)
        return MMSLINK_E_GENERAL;
    if (level < levels) {
        // The index arrays have room for kMaxLevels entries, so a deeper address ends here with
        // nothing copied.
        if (level >= kMaxLevels) return 0;
        unsigned int size = 0;
        const kerr_t got = m_Wrapper->getNodeArraySize(&size, ids, level + 1, call);
        if (KLIB_FAILED(got)) return got;
        // Results of the nested calls are dropped, so an element that fails does not stop its
        // siblings.
        for (unsigned int i = 0; i < size; ++i) {
            unsigned int next[kMaxLevels] = {0, 0, 0, 0, 0};
            for (unsigned int l = 0; l < level; ++l) next[l] = indices[l];
            next[level] = i;
            (void)copyPrm(from, to, ids, next, levels, level + 1, call, changes);
        }
        return 0;
    }
    unsigned int at[kMaxLevels] = {0, 0, 0, 0, 0};
    const unsigned int n = levels < kMaxLevels ? levels : kMaxLevels;
    for (unsigned int l = 0; l < n; ++l) at[l] = indices[l];
    at[0] = from;
    KVariant value;
    const kerr_t read = m_Wrapper->getPrm(&value, 0, ids, at, n, call);
    if (KLIB_FAILED(read)) return read;
    at[0] = to;
    // A refused write still returns 0; only the unchanged counter shows it.
    if (KLIB_SUCCEEDED(m_Wrapper->setPrm(value, 0, ids, at, n, call))) ++*changes;
    return 0;
}

// Neighbours pair up from an even number: 6 gives 7, and 7 gives 6.
unsigned int OrvaneMMSPluginNode::getFixedPairId(unsigned int ch) { return (ch & 1u) == 0 ? ch + 1 : ch - 1; }

}  // namespace ORVANE
