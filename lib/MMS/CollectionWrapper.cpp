#include "MMS/CollectionWrapper.h"

#include "MMS/Collection.h"
#include "MMS/ILinkPlugin.h"
#include "MMS/MMSStatus.h"
#include "MMS/StringConverter.h"

namespace MMS {

// The positions of one element of the wrapped collection in the root's areas.
struct CollectionWrapper::Element {
    unsigned char* data;
    unsigned char* writerMarks;
    unsigned int dirtyBase;
    unsigned int prmIndexBase;
};

kerr_t CollectionWrapper::locate(Element* out, unsigned int element, const MMS_PLUGIN_STRUCT* context) const {
    if (!context) return MMS_E_ARG;
    if (!m_Collection) return MMS_E_STATE;
    return m_Collection->getOffsetPlugin(&out->data, &out->writerMarks, &out->dirtyBase, &out->prmIndexBase, element,
                                         context);
}

kerr_t CollectionWrapper::setPrm(const KVariant& value, unsigned int element, const unsigned int* nodeIndices,
                                 const unsigned int* arrayIndices, unsigned int levels, MMS_PLUGIN_STRUCT* context) {
    Element at;
    kerr_t rc = locate(&at, element, context);
    if (rc < 0) return rc;
    // The local write below this element: the collection's own slot is not
    // looked at again, deeper plug-ins on the path run without a previous value.
    T_FAST_ADDRESS address = {nodeIndices, arrayIndices, levels};
    rc = m_Collection->setPrmLocal(nullptr, nullptr, value, address, 0, context->writerMark, 0, context->setChecker,
                                   at.data, context->dirtyHolder, at.dirtyBase, at.writerMarks,
                                   context->orderNotifier, context->pluginSlot, at.prmIndexBase);
    if (rc >= 0) context->status |= (unsigned int)rc;
    return rc;
}

kerr_t CollectionWrapper::setPrmArray(const KVariantArray& values, unsigned int element,
                                      const unsigned int* nodeIndices, const unsigned int* first,
                                      const unsigned int* last, unsigned int levels, unsigned char repeat,
                                      MMS_PLUGIN_STRUCT* context) {
    Element at;
    kerr_t rc = locate(&at, element, context);
    if (rc < 0) return rc;
    T_FAST_ADDRESS address = {nodeIndices, first, levels};
    unsigned int position = 0;
    rc = m_Collection->setPrmArray(nullptr, &position, nullptr, values, address, last, 0, context->writerMark, repeat,
                                   0, context->setChecker, at.data, context->dirtyHolder, at.dirtyBase,
                                   at.writerMarks, context->orderNotifier, context->pluginSlot, at.prmIndexBase);
    if (rc >= 0) context->status |= (unsigned int)rc;
    return rc;
}

kerr_t CollectionWrapper::getPrm(KVariant* out, unsigned int element, const unsigned int* nodeIndices,
                                 const unsigned int* arrayIndices, unsigned int levels,
                                 const MMS_PLUGIN_STRUCT* context) {
    Element at;
    kerr_t rc = locate(&at, element, context);
    if (rc < 0) return rc;
    T_FAST_ADDRESS address = {nodeIndices, arrayIndices, levels};
    return m_Collection->getPrm(out, nullptr, address, 0, false, at.data, nullptr, at.dirtyBase, at.writerMarks);
}

kerr_t CollectionWrapper::getPrmArray(KVariantArray* out, unsigned int element, const unsigned int* nodeIndices,
                                      const unsigned int* first, const unsigned int* last, unsigned int levels,
                                      const MMS_PLUGIN_STRUCT* context) {
    Element at;
    kerr_t rc = locate(&at, element, context);
    if (rc < 0) return rc;
    T_FAST_ADDRESS address = {nodeIndices, first, levels};
    unsigned int position = 0;
    return m_Collection->getPrmArray(&position, out, nullptr, address, last, 0, false, at.data, nullptr, at.dirtyBase,
                                     at.writerMarks);
}

kerr_t CollectionWrapper::cnvStrToFastAddr(unsigned int* nodeIndices, unsigned int* levels, unsigned int maxLevels,
                                           const char* text, unsigned int length) const {
    if (!m_Collection) return MMS_E_STATE;
    if (!levels) return MMS_E_ARG;
    *levels = 0;
    return m_Collection->cnvStrToFastAddr(nodeIndices, levels, maxLevels < MMS_MAX_LEVELS ? maxLevels : MMS_MAX_LEVELS,
                                          text, length);
}

kerr_t CollectionWrapper::cnvFastToStrAddr(char* buffer, unsigned int size, const unsigned int* nodeIndices,
                                           unsigned int levels, const MMS_PLUGIN_STRUCT* context) const {
    if (!context) return MMS_E_ARG;
    if (!m_Collection) return MMS_E_STATE;
    if (levels == 0) {
        // The root collection's name is the root's, which paths never carry.
        if (context->level == 0) return 0;
        return StringConverter::appendStringAddress(buffer, size, m_Collection->name(), false);
    }
    return m_Collection->cnvFastToStrAddr(buffer, size, nodeIndices, levels, 0, false);
}

kerr_t CollectionWrapper::getNodeName(char* name, const unsigned int* nodeIndices, unsigned int levels,
                                      const MMS_PLUGIN_STRUCT* context) const {
    if (!context) return MMS_E_ARG;
    if (!m_Collection) return MMS_E_STATE;
    if (!name) return MMS_E_ARG;
    return m_Collection->getNodeNameFast(name, nodeIndices, levels, 0);
}

kerr_t CollectionWrapper::getNodeArraySize(unsigned int* out, const unsigned int* nodeIndices, unsigned int levels,
                                           const MMS_PLUGIN_STRUCT* context) const {
    if (!context) return MMS_E_ARG;
    if (!m_Collection) return MMS_E_STATE;
    if (!out) return MMS_E_ARG;
    if (levels == 0) {
        *out = m_Collection->arraySize();
        return 0;
    }
    return m_Collection->getNodeArraySize(out, nodeIndices, levels, 0);
}

kerr_t CollectionWrapper::getPrmDef(KVariant* out, const unsigned int* nodeIndices, const unsigned int* arrayIndices,
                                    unsigned int levels, const MMS_PLUGIN_STRUCT* context) const {
    (void)arrayIndices;
    if (!context || !m_Collection) return MMS_E_STATE;
    return m_Collection->getPrmDef(out, nodeIndices, levels, 0, m_StringPool);
}

kerr_t CollectionWrapper::getPrmNominal(KVariant* out, const unsigned int* nodeIndices, unsigned int levels,
                                        const MMS_PLUGIN_STRUCT*) const {
    if (!m_Collection) return MMS_E_STATE;
    return m_Collection->getPrmNominal(out, nodeIndices, levels, 0, m_StringPool);
}

kerr_t CollectionWrapper::getPrmMin(KVariant* out, const unsigned int* nodeIndices, unsigned int levels,
                                    const MMS_PLUGIN_STRUCT*) const {
    if (!m_Collection) return MMS_E_STATE;
    return m_Collection->getPrmMin(out, nodeIndices, levels, 0);
}

kerr_t CollectionWrapper::getPrmMax(KVariant* out, const unsigned int* nodeIndices, unsigned int levels,
                                    const MMS_PLUGIN_STRUCT*) const {
    if (!m_Collection) return MMS_E_STATE;
    return m_Collection->getPrmMax(out, nodeIndices, levels, 0);
}

kerr_t CollectionWrapper::getPrmStep(KVariant* out, const unsigned int* nodeIndices, unsigned int levels,
                                     const MMS_PLUGIN_STRUCT*) const {
    if (!m_Collection) return MMS_E_STATE;
    return m_Collection->getPrmStep(out, nodeIndices, levels, 0);
}

kerr_t CollectionWrapper::getPrmScaling(unsigned int* out, const unsigned int* nodeIndices, unsigned int levels,
                                        const MMS_PLUGIN_STRUCT*) const {
    if (!m_Collection) return MMS_E_STATE;
    return m_Collection->getPrmScaling(out, nodeIndices, levels, 0);
}

kerr_t CollectionWrapper::getPrmKind(unsigned int* out, const unsigned int* nodeIndices, unsigned int levels,
                                     const MMS_PLUGIN_STRUCT*) const {
    if (!m_Collection) return MMS_E_STATE;
    return m_Collection->getPrmKind(out, nodeIndices, levels, 0);
}

}  // namespace MMS
