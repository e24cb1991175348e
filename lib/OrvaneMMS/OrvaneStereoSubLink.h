// The older family's mono bus following the stereo bus: while
// "Mono/Fader/LevelLinkWithSt" is on, either fader moves the other at the
// kept level offset (or, with "Mono/LevelUnlink" set, only the offset moves)
// and the two on switches follow each other.
#ifndef ORVANEMMS_ORVANESTEREOSUBLINK_H
#define ORVANEMMS_ORVANESTEREOSUBLINK_H

#include "MMSFunc/MMSAddress.h"
#include "OrvaneMMS/OrvaneMMSPluginNode.h"
#include "OrvaneMMS/OrvaneMMSTableAddressSet.h"

namespace MMSFUNC {
class FieldCollection;
}

namespace ORVANE {

enum STEREOSUB_ADDR : int {
    STEREOSUB_ADDR_STEREO = 0,
    STEREOSUB_ADDR_MONO = 1,
    STEREOSUB_ADDR_ST_LEVEL = 2,
    STEREOSUB_ADDR_ST_ON = 3,
    STEREOSUB_ADDR_LINK = 4,
    STEREOSUB_ADDR_MONO_LEVEL = 5,
    STEREOSUB_ADDR_MONO_ON = 6,
    STEREOSUB_ADDR_OFFSET = 7,
    STEREOSUB_ADDR_NUM = 8,
};

class OrvaneStereoSubLinkAddressSet : public OrvaneMMSTableAddressSet {
public:
    OrvaneStereoSubLinkAddressSet();
};

class OrvaneStereoSubLink : public OrvaneMMSPluginNode {
public:
    explicit OrvaneStereoSubLink(MMSFUNC::FieldCollection* fields);
    ~OrvaneStereoSubLink() override;

    kerr_t initialize() override;
    kerr_t execute(const KVariant& value, const KVariant& previous, unsigned int level, const MMS_FAST_ADDR& address,
                   MMS::MMS_PLUGIN_STRUCT* call) override;
    // 1 when the mono on switch was written from the stereo one.
    kerr_t syncStToMono(MMS::MMS_PLUGIN_STRUCT* call);
    // 1 when the offset (mono minus stereo) was written.
    kerr_t updateLevelOffset(MMS::MMS_PLUGIN_STRUCT* call);

private:
    bool read(int slot, unsigned int index, MMS::MMS_PLUGIN_STRUCT* call, KVariant* out);
    bool write(int slot, unsigned int index, MMS::MMS_PLUGIN_STRUCT* call, const KVariant& value);

    MMSFUNC::FieldCollection* m_Fields;
    OrvaneStereoSubLinkAddressSet* m_Set;
    MMSFUNC::MMSAddress m_LevelUnlink;
};

}  // namespace ORVANE

#endif
