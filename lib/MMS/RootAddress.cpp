// Root: address conversion, node and attribute queries, plug-in slots and
// whole-root queries.
#include <string.h>

#include <algorithm>

#include "MMS/Collection.h"
#include "MMS/ILinkPlugin.h"
#include "MMS/MMSStatus.h"
#include "MMS/Parameter.h"
#include "MMS/Root.h"
#include "MMS/StringConverter.h"

namespace MMS {

kerr_t Root::rootAddressChecker(const char** path, unsigned int* pathSize, const char* string,
                                unsigned int stringSize) const {
    if (!path || !pathSize) return MMS_E_ARG;
    const char* rootName = nullptr;
    unsigned int rootLength = 0;
    kerr_t rc = StringConverter::getRootName(&rootName, &rootLength, path, pathSize, string, stringSize);
    if (rc < 0) return rc;
    if (rootName) {
        rc = isSameRootName(rootName, rootLength);
        if (rc < 0) return rc;
    }
    if (!*path) *pathSize = 0;
    return 0;
}

kerr_t Root::isSameRootName(const char* name, unsigned int size) const {
    if (!m_Top) return MMS_E_INTERNAL;
    const char* own = m_Top->name();
    if (!name || size != mmsStrnlen(own, MMS_NAME_SIZE) || memcmp(own, name, size) != 0) return MMS_E_NOT_FOUND;
    return 0;
}

kerr_t Root::convertAddress(unsigned int* fast, unsigned int* levels, const char* string, unsigned int stringSize) const {
    if (!levels) return MMS_E_ARG;
    if (!m_Top) return MMS_E_STATE;
    const char* path = nullptr;
    unsigned int pathSize = 0;
    kerr_t rc = rootAddressChecker(&path, &pathSize, string, stringSize);
    if (rc < 0) return rc;
    *levels = 0;
    if (pathSize == 0) return 0;
    if (!fast) return MMS_E_ARG;
    return m_Top->cnvStrToFastAddr(fast, levels, MMS_MAX_LEVELS, path, pathSize);
}

kerr_t Root::readyPath(unsigned int* fast, unsigned int* levels, const char* path, unsigned int pathSize,
                       unsigned int channelCount) const {
    if (!isReady() || !m_Top) return MMS_E_STATE;
    kerr_t rc = convertAddress(fast, levels, path, pathSize);
    if (rc < 0) return rc;
    return channelCount < *levels ? MMS_E_NOT_FOUND : 0;
}

kerr_t Root::readyFast(const unsigned int* fast, unsigned int levels) const {
    if (!fast && levels) return MMS_E_ARG;
    if (!isReady() || !m_Top) return MMS_E_STATE;
    if (levels > MMS_MAX_LEVELS) return MMS_E_ARG;
    return 0;
}

// ---------------------------------------------------------------- conversions

kerr_t Root::cnvStrToFastAddr(unsigned int* fast, unsigned int* levels, unsigned int maxLevels, const char* string,
                              unsigned int stringSize) const {
    if (!isReady() || !m_Top) return MMS_E_STATE;
    if ((!fast && maxLevels) || !levels || (!string && stringSize)) return MMS_E_ARG;
    const char* path = nullptr;
    unsigned int pathSize = 0;
    kerr_t rc = rootAddressChecker(&path, &pathSize, string, stringSize);
    if (rc < 0) return rc;
    *levels = 0;
    if (pathSize == 0) return 0;
    unsigned int capacity = std::min(maxLevels, MMS_MAX_LEVELS);
    return m_Top->cnvStrToFastAddr(fast, levels, capacity, path, pathSize);
}

kerr_t Root::cnvFastToStrAddr(char* buffer, unsigned int bufferSize, const unsigned int* fast, unsigned int levels,
                              bool withTop) const {
    kerr_t rc = readyFast(fast, levels);
    if (rc < 0) return rc;
    if (!buffer || bufferSize == 0) return MMS_E_ARG;
    memset(buffer, 0, bufferSize);
    return m_Top->cnvFastToStrAddr(buffer, bufferSize, fast, levels, 0, withTop);
}

kerr_t Root::cnvFastToScalarAddr(unsigned int* scalar, const unsigned int* fast, unsigned int levels) const {
    if (!scalar) return MMS_E_ARG;
    *scalar = 0;
    kerr_t rc = readyFast(fast, levels);
    if (rc < 0) return rc;
    unsigned int n = 0;
    rc = m_Top->cnvFastToScalarAddr(&n, 0, fast, levels, 0);
    if (rc >= 0) *scalar = n;
    return rc;
}

kerr_t Root::cnvScalarToFastAddr(unsigned int* fast, unsigned int* levels, unsigned int maxLevels,
                                 unsigned int scalar) const {
    if (!isReady() || !m_Top) return MMS_E_STATE;
    if (!levels) return MMS_E_ARG;
    unsigned int capacity = std::min(maxLevels, MMS_MAX_LEVELS);
    return m_Top->cnvScalarToFastAddr(fast, levels, capacity, scalar, 0);
}

kerr_t Root::cnvPrmIndexToFastAddr(unsigned int* fast, unsigned int* channel, unsigned int* levels,
                                   unsigned int maxLevels, unsigned int prmIndex) const {
    if (!isReady() || !m_Top) return MMS_E_STATE;
    unsigned int capacity = std::min(maxLevels, MMS_MAX_LEVELS);
    return m_Top->cnvPrmIndexToFastAddr(fast, channel, levels, capacity, prmIndex, 0);
}

kerr_t Root::cnvPrmIndexToStrAddr(char* buffer, unsigned int bufferSize, unsigned int* channel, unsigned int* levels,
                                  unsigned int maxLevels, unsigned int prmIndex, bool withTop) const {
    unsigned int fast[MMS_MAX_LEVELS] = {};
    kerr_t rc = cnvPrmIndexToFastAddr(fast, channel, levels, maxLevels, prmIndex);
    if (rc < 0) return rc;
    return cnvFastToStrAddr(buffer, bufferSize, fast, *levels, withTop);
}

// ---------------------------------------------------------- whole-root queries

kerr_t Root::getNodeAddrNum(unsigned int* collections, unsigned int* parameters) const {
    if (!isReady()) return MMS_E_STATE;
    const unsigned char* tags = m_TagInfo.getTagInfoPointer();
    unsigned int size = m_TagInfo.getTagInfoSize();
    unsigned int c = 0, p = 0;
    for (unsigned int at = 0; at < size;) {
        unsigned int step;
        if (size - at >= 4 && memcmp(tags + at, "COL", 3) == 0) {
            step = tags[at + 3];
            ++c;
        } else if (size - at >= 3 && memcmp(tags + at, "PR", 2) == 0) {
            step = tags[at + 2];
            ++p;
        } else {
            return MMS_E_NOT_FOUND;
        }
        if (step == 0 || step > size - at) return MMS_E_NOT_FOUND;
        at += step;
    }
    if (collections) *collections = c;
    if (parameters) *parameters = p;
    return 0;
}

kerr_t Root::getDepth(unsigned int* depth) const {
    if (!depth) return MMS_E_ARG;
    if (!isReady()) return MMS_E_STATE;
    *depth = m_Depth;
    return 0;
}

kerr_t Root::getUuid(char* text) const {
    if (!isReady()) return MMS_E_STATE;
    return m_TagInfo.getUuid(text);
}

kerr_t Root::getPrmNum(unsigned int* count) const {
    if (!count) return MMS_E_ARG;
    if (!isReady() || !m_Top) return MMS_E_STATE;
    *count = m_Top->arraySize() * m_Top->prmIndexInfo().size;
    return 0;
}

kerr_t Root::getTaskList(T_TASK_LIST* list) const {
    if (!list) return MMS_E_ARG;
    *list = taskList();
    return 0;
}

kerr_t Root::getStrAddrMaxSize(unsigned int* size, bool withTop) const {
    if (!size) return MMS_E_ARG;
    if (!isReady()) return MMS_E_STATE;
    *size = m_Depth * MMS_NAME_SIZE + (withTop ? MMS_NAME_SIZE + 1 : 0);
    return 0;
}

kerr_t Root::getStrAddrSize(unsigned int* size, const unsigned int* fast, unsigned int levels, bool withTop) const {
    if (!size) return MMS_E_ARG;
    kerr_t rc = readyFast(fast, levels);
    if (rc < 0) return rc;
    unsigned int length = 0;
    rc = m_Top->getStrAddrSize(&length, fast, levels, 0, withTop);
    if (rc < 0) return rc;
    *size = length + 1;
    return 0;
}

kerr_t Root::getTransactionDirty(unsigned int* dirty, unsigned int subscriberId) const {
    return m_Subscribers.getTransactionDirty(dirty, subscriberId);
}

kerr_t Root::exchangeSettingDirtyArea(unsigned int subscriberId) {
    return m_Subscribers.exchangeSettingDirtyArea(subscriberId);
}

kerr_t Root::exchangeGettingDirtyArea(unsigned int subscriberId) {
    return m_Subscribers.exchangeGettingDirtyArea(subscriberId);
}

kerr_t Root::raiseDirtyFlag(unsigned int subscriberId) { return m_Subscribers.setDirtyFlag(subscriberId); }

kerr_t Root::clearDirtyFlag(unsigned int subscriberId) { return m_Subscribers.resetDirtyFlag(subscriberId); }

// --------------------------------------------------------------- node queries

#define MMS_FAST_QUERY(call)                   \
    kerr_t rc = readyFast(fast, levels);       \
    if (rc < 0) return rc;                     \
    return m_Top->call;

#define MMS_CONVERTED(call)                                    \
    unsigned int fast[MMS_MAX_LEVELS] = {}, levels = 0;         \
    kerr_t rc = convertAddress(fast, &levels, path, pathSize); \
    if (rc < 0) return rc;                                     \
    return call;

#define MMS_STRING_QUERY(call)                            \
    unsigned int fast[MMS_MAX_LEVELS] = {}, levels = 0;    \
    kerr_t rc = readyPath(fast, &levels, path, pathSize); \
    if (rc < 0) return rc;                                \
    return call;

kerr_t Root::getNumOfChildNodesFast(unsigned int* count, const unsigned int* fast, unsigned int levels) const {
    MMS_FAST_QUERY(getNumOfChildNodes(count, fast, levels, 0))
}
kerr_t Root::getNumOfChildNodes(unsigned int* count, const char* path, unsigned int pathSize) const {
    MMS_STRING_QUERY(getNumOfChildNodesFast(count, fast, levels))
}
kerr_t Root::getNodeNameFast(char* name, const unsigned int* fast, unsigned int levels) const {
    MMS_FAST_QUERY(getNodeNameFast(name, fast, levels, 0))
}
kerr_t Root::getChildNodeNameFast(char* name, const unsigned int* fast, unsigned int levels,
                                  unsigned int position) const {
    MMS_FAST_QUERY(getChildNodeName(name, fast, levels, 0, position))
}
kerr_t Root::getChildNodeName(char* name, const char* path, unsigned int pathSize, unsigned int position) const {
    MMS_STRING_QUERY(getChildNodeNameFast(name, fast, levels, position))
}
kerr_t Root::getNodeArraySizeFast(unsigned int* size, const unsigned int* fast, unsigned int levels) const {
    MMS_FAST_QUERY(getNodeArraySize(size, fast, levels, 0))
}
kerr_t Root::getNodeArraySize(unsigned int* size, const char* path, unsigned int pathSize) const {
    MMS_STRING_QUERY(getNodeArraySizeFast(size, fast, levels))
}
kerr_t Root::getNodeCategoryFast(unsigned char* category, const unsigned int* fast, unsigned int levels) const {
    MMS_FAST_QUERY(getNodeCategory(category, fast, levels, 0))
}
kerr_t Root::getNodeCategory(unsigned char* category, const char* path, unsigned int pathSize) const {
    MMS_STRING_QUERY(getNodeCategoryFast(category, fast, levels))
}
kerr_t Root::getNodePrmNumFast(unsigned int* count, const unsigned int* fast, unsigned int levels) const {
    MMS_FAST_QUERY(getNodePrmNum(count, fast, levels, 0))
}
kerr_t Root::getNodePrmNum(unsigned int* count, const char* path, unsigned int pathSize) const {
    MMS_STRING_QUERY(getNodePrmNumFast(count, fast, levels))
}
kerr_t Root::getNodeDirtyBitNumFast(unsigned int* count, const unsigned int* fast, unsigned int levels) const {
    MMS_FAST_QUERY(getNodeDirtyBitNum(count, fast, levels, 0))
}
kerr_t Root::getNodeDirtyBitNum(unsigned int* count, const char* path, unsigned int pathSize) const {
    MMS_STRING_QUERY(getNodeDirtyBitNumFast(count, fast, levels))
}
kerr_t Root::getNodeDataSizeFast(unsigned int* size, const unsigned int* fast, unsigned int levels) const {
    MMS_FAST_QUERY(getNodeDataSize(size, fast, levels, 0))
}
kerr_t Root::getNodeDataSize(unsigned int* size, const char* path, unsigned int pathSize) const {
    MMS_STRING_QUERY(getNodeDataSizeFast(size, fast, levels))
}
kerr_t Root::getPrmAttribFast(T_PRM_ATTRIB* attributes, const unsigned int* fast, unsigned int levels) const {
    MMS_FAST_QUERY(getPrmAttrib(attributes, fast, levels, 0, m_StringPool.getPoolPointer()))
}
kerr_t Root::getPrmAttrib(T_PRM_ATTRIB* attributes, const char* path, unsigned int pathSize) const {
    MMS_STRING_QUERY(getPrmAttribFast(attributes, fast, levels))
}
kerr_t Root::getPrmTypeFast(unsigned int* type, const unsigned int* fast, unsigned int levels) const {
    MMS_FAST_QUERY(getPrmType(type, fast, levels, 0))
}
kerr_t Root::getPrmType(unsigned int* type, const char* path, unsigned int pathSize) const {
    MMS_STRING_QUERY(getPrmTypeFast(type, fast, levels))
}
kerr_t Root::getPrmMinFast(KVariant* value, const unsigned int* fast, unsigned int levels) const {
    MMS_FAST_QUERY(getPrmMin(value, fast, levels, 0))
}
kerr_t Root::getPrmMin(KVariant* value, const char* path, unsigned int pathSize) const {
    MMS_STRING_QUERY(getPrmMinFast(value, fast, levels))
}
kerr_t Root::getPrmMaxFast(KVariant* value, const unsigned int* fast, unsigned int levels) const {
    MMS_FAST_QUERY(getPrmMax(value, fast, levels, 0))
}
kerr_t Root::getPrmMax(KVariant* value, const char* path, unsigned int pathSize) const {
    MMS_STRING_QUERY(getPrmMaxFast(value, fast, levels))
}
kerr_t Root::getPrmDefFast(KVariant* value, const unsigned int* fast, const unsigned int* channel,
                           unsigned int levels) const {
    (void)channel;  // a default belongs to the parameter, not to an element
    MMS_FAST_QUERY(getPrmDef(value, fast, levels, 0, m_StringPool.getPoolPointer()))
}
kerr_t Root::getPrmDef(KVariant* value, const char* path, unsigned int pathSize, const unsigned int* channel,
                       unsigned int channelCount) const {
    unsigned int fast[MMS_MAX_LEVELS] = {}, levels = 0;
    kerr_t rc = readyPath(fast, &levels, path, pathSize, channelCount);
    if (rc < 0) return rc;
    return getPrmDefFast(value, fast, channel, levels);
}
kerr_t Root::getPrmStepFast(KVariant* value, const unsigned int* fast, unsigned int levels) const {
    MMS_FAST_QUERY(getPrmStep(value, fast, levels, 0))
}
kerr_t Root::getPrmStep(KVariant* value, const char* path, unsigned int pathSize) const {
    MMS_STRING_QUERY(getPrmStepFast(value, fast, levels))
}
kerr_t Root::getPrmNominalFast(KVariant* value, const unsigned int* fast, unsigned int levels) const {
    MMS_FAST_QUERY(getPrmNominal(value, fast, levels, 0, m_StringPool.getPoolPointer()))
}
kerr_t Root::getPrmNominal(KVariant* value, const char* path, unsigned int pathSize) const {
    MMS_STRING_QUERY(getPrmNominalFast(value, fast, levels))
}
kerr_t Root::getPrmUnitSizeFast(unsigned int* size, const unsigned int* fast, unsigned int levels) const {
    MMS_FAST_QUERY(getPrmUnitSize(size, fast, levels, 0))
}
kerr_t Root::getPrmUnitSize(unsigned int* size, const char* path, unsigned int pathSize) const {
    MMS_STRING_QUERY(getPrmUnitSizeFast(size, fast, levels))
}
kerr_t Root::getPrmUnitFast(char* unit, const unsigned int* fast, unsigned int levels) const {
    MMS_FAST_QUERY(getPrmUnit(unit, fast, levels, 0, m_StringPool.getPoolPointer()))
}
kerr_t Root::getPrmUnit(char* unit, const char* path, unsigned int pathSize) const {
    MMS_STRING_QUERY(getPrmUnitFast(unit, fast, levels))
}
kerr_t Root::getPrmScalingFast(unsigned int* scaling, const unsigned int* fast, unsigned int levels) const {
    MMS_FAST_QUERY(getPrmScaling(scaling, fast, levels, 0))
}
kerr_t Root::getPrmScaling(unsigned int* scaling, const char* path, unsigned int pathSize) const {
    MMS_STRING_QUERY(getPrmScalingFast(scaling, fast, levels))
}
kerr_t Root::getPrmKindFast(unsigned int* kind, const unsigned int* fast, unsigned int levels) const {
    MMS_FAST_QUERY(getPrmKind(kind, fast, levels, 0))
}
kerr_t Root::getPrmKind(unsigned int* kind, const char* path, unsigned int pathSize) const {
    MMS_STRING_QUERY(getPrmKindFast(kind, fast, levels))
}
kerr_t Root::checkPrmFast(KVariant* value, const unsigned int* fast, unsigned int levels,
                          unsigned short checkMode) const {
    T_FAST_ADDRESS a = {fast, nullptr, levels};
    MMS_FAST_QUERY(checkPrm(value, a, 0, checkMode))
}
kerr_t Root::checkPrm(KVariant* value, const char* path, unsigned int pathSize, unsigned short checkMode) const {
    MMS_STRING_QUERY(checkPrmFast(value, fast, levels, checkMode))
}

// ------------------------------------------------------------------- plug-ins

kerr_t Root::appendPluginFast(ILinkPlugin* plugin, const unsigned int* fast, unsigned int levels) {
    if (!isLinkMode()) return MMS_E_STATE;
    if (!fast && levels) return MMS_E_ARG;
    if (!m_Top) return MMS_E_INTERNAL;
    kerr_t rc = m_Top->appendPlugin(plugin, fast, levels, 0, m_Plugins, m_StringPool.getPoolPointer());
    if (rc >= 0) ++m_PluginCount;
    return rc;
}

kerr_t Root::appendPlugin(ILinkPlugin* plugin, const char* path, unsigned int pathSize) {
    MMS_CONVERTED(appendPluginFast(plugin, fast, levels))
}

kerr_t Root::removePluginFast(const unsigned int* fast, unsigned int levels) {
    if (!isLinkMode()) return MMS_E_STATE;
    if (!fast && levels) return MMS_E_ARG;
    if (!m_Top) return MMS_E_INTERNAL;
    ILinkPlugin* present = nullptr;
    kerr_t rc = m_Top->getPlugin(&present, fast, levels, 0, m_Plugins);
    if (rc < 0) return rc;
    rc = m_Top->removePlugin(fast, levels, 0, m_Plugins);
    if (rc >= 0 && present && m_PluginCount > 0) --m_PluginCount;
    return rc;
}

kerr_t Root::removePlugin(const char* path, unsigned int pathSize) {
    MMS_CONVERTED(removePluginFast(fast, levels))
}

kerr_t Root::getPluginFast(ILinkPlugin** plugin, const unsigned int* fast, unsigned int levels) const {
    if (!isLinkMode() && !isReady()) return MMS_E_STATE;
    if (!fast && levels) return MMS_E_ARG;
    if (!m_Top) return MMS_E_INTERNAL;
    return m_Top->getPlugin(plugin, fast, levels, 0, m_Plugins);
}

kerr_t Root::getPlugin(ILinkPlugin** plugin, const char* path, unsigned int pathSize) const {
    MMS_CONVERTED(getPluginFast(plugin, fast, levels))
}

#undef MMS_FAST_QUERY
#undef MMS_STRING_QUERY
#undef MMS_CONVERTED

}  // namespace MMS
