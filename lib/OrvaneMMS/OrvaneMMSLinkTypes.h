// Types shared by the link plug-ins and their nodes.
#ifndef ORVANEMMS_ORVANEMMSLINKTYPES_H
#define ORVANEMMS_ORVANEMMSLINKTYPES_H

#include <stdint.h>

#include "klib/klib_status.h"

namespace ORVANE {

// The general failure of the link plug-ins.
constexpr kerr_t MMSLINK_E_GENERAL = (kerr_t)0x80000000u;

// Field index as numbered by the field collection.
typedef int32_t MMSFIELDID;

// A changed parameter relative to the root the plug-in sits on; the vectors
// belong to the caller and live only during the call.
struct MMS_FAST_ADDR {
    const unsigned int* ids;
    const unsigned int* indices;
    unsigned int levels;
};

// Channel category of an address set.
enum MMS_CATEGORY : uint32_t {
    MMS_CATEGORY_INPUT = 0,
    MMS_CATEGORY_STIN = 1,
    MMS_CATEGORY_FXRTN = 2,
    MMS_CATEGORY_GROUP = 3,
    MMS_CATEGORY_MIX = 4,
    MMS_CATEGORY_STMIX = 5,
    MMS_CATEGORY_MATRIX = 6,
    MMS_CATEGORY_STEREO = 7,
    MMS_CATEGORY_MONO = 8,
    MMS_CATEGORY_DCA = 9,
    MMS_CATEGORY_CUE_SETUP = 12,
    MMS_CATEGORY_STLINK_SETUP = 13,
    MMS_CATEGORY_CUE_VOLATILE = 14,
    MMS_CATEGORY_STLINK_VOLATILE = 15,
    MMS_CATEGORY_GAIN_PROCESSING = 16,
    MMS_CATEGORY_STEREO_SUB = 17,
    MMS_CATEGORY_STLINK_SECURITY = 18,
    MMS_CATEGORY_STLINK_SCENEINFO = 20,
    MMS_CATEGORY_MUTESAFE = 21,
    MMS_CATEGORY_MUTEMASTER = 22,
    MMS_CATEGORY_CHANNELLINK = 23,
};

// The stereo-link info's own channel numbering.
enum STLINK_CHANNEL_CATEGORY : uint32_t {
    STLINK_CH_INPUT = 0,
    STLINK_CH_STIN = 1,
    STLINK_CH_FXRTN = 2,
    STLINK_CH_GROUP = 3,
    STLINK_CH_MIX = 4,
    STLINK_CH_STMIX = 5,
    STLINK_CH_STEREO = 6,
    STLINK_CH_MONO = 7,
    STLINK_CH_MATRIX = 8,
    STLINK_CH_CHANNELLINK = 9,
    STLINK_CH_NONE = 10,
};

enum STLINK_TYPE : int32_t {
    STLINK_NONE = 0,
    STLINK_FIRST = 1,   // partner is the next channel
    STLINK_SECOND = 2,  // partner is the previous channel
};

// Index into the link constants.
enum LINK_MMSVAL : uint32_t {
    LINK_RELATION_FIRST = 0,
    LINK_RELATION_SECOND = 1,
    LINK_RELATION_NONE = 2,
    LINK_PAN_CENTER = 3,
    LINK_PAN_LEFT = 4,
    LINK_PAN_RIGHT = 5,
    LINK_PAN_CENTER2 = 6,
    LINK_SWITCH_ON = 7,
    LINK_SWITCH_OFF = 8,
    LINK_GEQ_FLAT = 9,
    LINK_OKEQ_INTENSITY = 10,
    LINK_OKEQ_VOCAL = 11,
    LINK_OKEQ_LOUDNESS = 12,
    LINK_OKEQ_LOW_OFF = 13,
    LINK_OKEQ_HIGH_OFF = 14,
    LINK_BUSTYPE_VARI = 15,
    LINK_BUSTYPE_FIXED = 16,
    LINK_MMSVAL_NUM = 17,
};

}  // namespace ORVANE

#endif
