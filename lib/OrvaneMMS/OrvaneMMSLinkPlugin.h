// The link plug-in of one root: runs its nodes, in registration order, for
// every changed parameter of the root, inside the writing field's lock.
#ifndef ORVANEMMS_ORVANEMMSLINKPLUGIN_H
#define ORVANEMMS_ORVANEMMSLINKPLUGIN_H

#include <vector>

#include "MMS/BasedPlugin.h"
#include "OrvaneMMS/OrvaneMMSPluginNode.h"

namespace ORVANE {

class OrvaneMMSLinkPlugin : public MMS::BasedPlugin {
public:
    OrvaneMMSLinkPlugin();
    ~OrvaneMMSLinkPlugin() override;

    // Not owned; the same node may be registered twice and then runs twice.
    kerr_t registNode(OrvaneMMSPluginNode* node);
    // Once, after the attachment: hands every node the wrapper and runs its
    // initialize (a node's failure is not reported).
    kerr_t initialize();
    // Negative node results set bit 31 of the sum of the others.
    kerr_t execute(const KVariant& newValue, const KVariant* previousValue, unsigned int elementIndex,
                   const unsigned int* nodeIndices, const unsigned int* arrayIndices, unsigned int levels,
                   MMS::ILinkReason& reason, MMS::MMS_PLUGIN_STRUCT* context) override;

    const std::vector<OrvaneMMSPluginNode*>& nodes() const { return m_Nodes; }
    bool isInitialized() const { return m_Initialized; }

protected:
    kerr_t getAddrTable(MMS::PLUGIN_ADDR_INFO** table, unsigned int* count) override;

private:
    // One entry, "": the root itself. Per plug-in, as the store converts it
    // in place at each attachment.
    MMS::PLUGIN_ADDR_INFO m_RootAddr;
    std::vector<OrvaneMMSPluginNode*> m_Nodes;
    bool m_Initialized;
};

}  // namespace ORVANE

#endif
