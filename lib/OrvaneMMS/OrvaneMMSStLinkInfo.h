// The stereo role of every input, mix and matrix, shared by the link nodes
// of every root; the categories that are always (or never) paired are
// answered by rule.
#ifndef ORVANEMMS_ORVANEMMSSTLINKINFO_H
#define ORVANEMMS_ORVANEMMSSTLINKINFO_H

#include "OrvaneMMS/MMSLinkMutex.h"
#include "OrvaneMMS/OrvaneMMSLinkTypes.h"

namespace ORVANE {

class OrvaneMMSStLinkInfo {
public:
    static constexpr unsigned int INPUT_NUM = 16;
    static constexpr unsigned int MIX_NUM = 6;
    static constexpr unsigned int MATRIX_NUM = 2;

    OrvaneMMSStLinkInfo();
    virtual ~OrvaneMMSStLinkInfo() {}

    // 0x80000000 for a category that is not stored or an index out of range.
    kerr_t setType(STLINK_CHANNEL_CATEGORY category, unsigned int index, STLINK_TYPE type);
    STLINK_TYPE getType(STLINK_CHANNEL_CATEGORY category, unsigned int index);
    bool isLink(STLINK_CHANNEL_CATEGORY category, unsigned int index);
    unsigned int getPairId(STLINK_CHANNEL_CATEGORY category, unsigned int index);

    MMSLinkMutex& mutex() { return m_Mutex; }

private:
    // Null for a category answered by rule or an index out of range.
    STLINK_TYPE* slot(STLINK_CHANNEL_CATEGORY category, unsigned int index);
    static bool stored(STLINK_CHANNEL_CATEGORY category) {
        return category == STLINK_CH_INPUT || category == STLINK_CH_MIX || category == STLINK_CH_MATRIX;
    }
    static bool neverPaired(STLINK_CHANNEL_CATEGORY category) {
        return category == STLINK_CH_MONO || category == STLINK_CH_NONE;
    }

    MMSLinkMutex m_Mutex;
    STLINK_TYPE m_Input[INPUT_NUM];
    STLINK_TYPE m_Mix[MIX_NUM];
    STLINK_TYPE m_Matrix[MATRIX_NUM];
};

}  // namespace ORVANE

#endif
