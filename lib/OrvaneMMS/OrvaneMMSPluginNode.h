// The base of every link node: one behaviour that a link plug-in runs for
// each changed parameter of its root, with the partner-copy helpers.
#ifndef ORVANEMMS_ORVANEMMSPLUGINNODE_H
#define ORVANEMMS_ORVANEMMSPLUGINNODE_H

#include "OrvaneMMS/OrvaneMMSLinkTypes.h"
#include "klib/KVariant.h"

namespace MMS {
class CollectionWrapper;
struct MMS_PLUGIN_STRUCT;
}  // namespace MMS

namespace ORVANE {

class OrvaneMMSPluginNode {
public:
    OrvaneMMSPluginNode() : m_Wrapper(nullptr) {}
    virtual ~OrvaneMMSPluginNode() {}
    OrvaneMMSPluginNode(const OrvaneMMSPluginNode&) = delete;
    OrvaneMMSPluginNode& operator=(const OrvaneMMSPluginNode&) = delete;

    // Builds the node's address sets; called once by its plug-in.
    virtual kerr_t initialize() = 0;
    // The number of parameters written (0: not the node's), or negative.
    virtual kerr_t execute(const KVariant& value, const KVariant& previous, unsigned int level,
                           const MMS_FAST_ADDR& address, MMS::MMS_PLUGIN_STRUCT* call) = 0;
    virtual kerr_t copyVector(unsigned int* dst, unsigned int count, const unsigned int* src);
    // Copies every element below the channel level from channel from to to.
    virtual kerr_t copyPrmAll(unsigned int from, unsigned int to, const unsigned int* ids, unsigned int levels,
                              MMS::MMS_PLUGIN_STRUCT* call, unsigned int* changes);
    virtual kerr_t copyPrm(unsigned int from, unsigned int to, const unsigned int* ids, const unsigned int* indices,
                           unsigned int levels, unsigned int level, MMS::MMS_PLUGIN_STRUCT* call,
                           unsigned int* changes);
    virtual unsigned int getFixedPairId(unsigned int ch);

    kerr_t setCollectionWrapper(MMS::CollectionWrapper* wrapper) {
        m_Wrapper = wrapper;
        return 0;
    }
    MMS::CollectionWrapper* getCollectionWrapper() const { return m_Wrapper; }

private:
    MMS::CollectionWrapper* m_Wrapper;
};

}  // namespace ORVANE

#endif
