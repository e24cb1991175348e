// The send point of bus pairs: both mixes (and both matrices) of an odd/even
// pair share "SendPoint/Pre", whether or not they are stereo-linked.
#ifndef ORVANEMMS_ORVANESENDPOINTLINK_H
#define ORVANEMMS_ORVANESENDPOINTLINK_H

#include "MMSFunc/MMSAddress.h"
#include "OrvaneMMS/OrvaneMMSPluginNode.h"

namespace MMSFUNC {
class FieldCollection;
}

namespace ORVANE {

class OrvaneSendPointLink : public OrvaneMMSPluginNode {
public:
    explicit OrvaneSendPointLink(MMSFUNC::FieldCollection* fields) : m_Fields(fields) {}
    ~OrvaneSendPointLink() override {}

    kerr_t initialize() override;
    // 1 when the partner was written, else 0.
    kerr_t execute(const KVariant& value, const KVariant& previous, unsigned int level, const MMS_FAST_ADDR& address,
                   MMS::MMS_PLUGIN_STRUCT* call) override;

private:
    MMSFUNC::FieldCollection* m_Fields;
    MMSFUNC::MMSAddress m_Mix;
    MMSFUNC::MMSAddress m_StMix;   // older family
    MMSFUNC::MMSAddress m_Matrix;  // this platform
};

}  // namespace ORVANE

#endif
