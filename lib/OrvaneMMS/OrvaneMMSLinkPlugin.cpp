/*
 * Passes each parameter change of one root to the registered nodes in turn and folds their results
 * into one status. Nodes are registered first, then initialize gives them the collection wrapper,
 * and after that execute can run them on changes.
 */
#include "OrvaneMMS/OrvaneMMSLinkPlugin.h"

namespace ORVANE {

OrvaneMMSLinkPlugin::OrvaneMMSLinkPlugin() : m_RootAddr{"", {0, 0, 0, 0, 0}, 0, 0}, m_Initialized(false) { m_Nodes.reserve(7); }

OrvaneMMSLinkPlugin::~OrvaneMMSLinkPlugin() {}

kerr_t OrvaneMMSLinkPlugin::registNode(OrvaneMMSPluginNode* node) {
    if (node == nullptr) return MMSLINK_E_GENERAL;
    m_Nodes.push_back(node);
    return 0;
}

kerr_t OrvaneMMSLinkPlugin::initialize() {
    // A second call does nothing, so a node registered after the first call gets neither the
    // wrapper nor its initialize from here.
    if (m_Initialized) return 0;
    for (OrvaneMMSPluginNode* node : m_Nodes) {
        if (node == nullptr) continue;
        (void)node->setCollectionWrapper(getCollWrapper());
        (void)node->initialize();
    }
    m_Initialized = true;
    return 0;
}

kerr_t OrvaneMMSLinkPlugin::execute(const KVariant& newValue, const KVariant* previousValue,
                                    unsigned int elementIndex, const unsigned int* nodeIndices,
                                    const unsigned int* arrayIndices, unsigned int levels, MMS::ILinkReason&,
                                    MMS::MMS_PLUGIN_STRUCT* context) {
    if (previousValue == nullptr || nodeIndices == nullptr || arrayIndices == nullptr) return 0;
    const MMS_FAST_ADDR address = {nodeIndices, arrayIndices, levels};
    uint32_t result = 0;
    for (OrvaneMMSPluginNode* node : m_Nodes) {
        if (node == nullptr) continue;
        // A negative result does not stop the loop: results 2, -1 and 3 give 0x80000005.
        const kerr_t r = node->execute(newValue, *previousValue, elementIndex, address, context);
        if (r < 0)
            result |= 0x80000000u;
        else
            result += (uint32_t)r;
    }
    return (kerr_t)result;
}

kerr_t OrvaneMMSLinkPlugin::getAddrTable(MMS::PLUGIN_ADDR_INFO** table, unsigned int* count) {
    // The table handed out is the member itself, not a copy, so it is valid only while the plug-in
    // lives.
    if (table == nullptr || count == nullptr) return MMSLINK_E_GENERAL;
    *table = &m_RootAddr;
    *count = 1;
    return 0;
}

}  // namespace ORVANE
