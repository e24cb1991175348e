/*
 * Builds one meter pool for each row of a category table and keeps the nine key-in categories
 * filled by copying other meters into them. The constructor creates the pools and a copy map, in
 * which each key-in channel names a source category and index; update() copies the current source
 * values along that map. The patcher redirects the map: it reads the key-in settings from the
 * Mixing root, turns them into a source meter and stores it through setCopyInfo(). Its
 * initialize() must run before refreshKeyInMeter(), because it binds the addresses and records the
 * thread id used to ask for changes.
 */
#include "OrvaneCore/OrvaneMeterPool.h"

#include <string.h>

#include "MMS/IField.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneCoreShared_p.h"
#include "OrvaneCore/PatchValue.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

// Kinds 10 to 25 have one category whatever the point.
const unsigned char kSingleKind[16] = {58, 59, 60, 61, 62, 63, 64, 65, 69, 70, 72, 73, 74, 90, 91, 92};

// One default copy: channel i of the destination category takes its value from channel i of the
// source category, for as many channels as chCategory has.
struct MirrorRow {
    unsigned int destination;
    unsigned int source;
    int chCategory;
};
// The destinations are the categories the patcher's rows give for their key-in points: 3, 14 and
// 25 at point 11, and 6, 17, 28, 36, 43 and 53 at point 16. The two sets must stay equal, because
// setCopyInfo() refuses a destination that has no entry from here. The sources equal what the
// patcher picks for SELF POST EQ, so that is where each channel starts before its setting is read.
const MirrorRow kMirrors[9] = {
    {3, 2, OrvaneChInfo::CH_CAT_INPUT},   {14, 13, OrvaneChInfo::CH_CAT_STIN},  {25, 24, OrvaneChInfo::CH_CAT_FX_RTN},
    {6, 5, OrvaneChInfo::CH_CAT_INPUT},   {17, 16, OrvaneChInfo::CH_CAT_STIN},  {28, 27, OrvaneChInfo::CH_CAT_FX_RTN},
    {36, 35, OrvaneChInfo::CH_CAT_AUX},   {43, 42, OrvaneChInfo::CH_CAT_MATRIX}, {53, 52, OrvaneChInfo::CH_CAT_STEREO},
};

// A channel category without a case counts as 0 channels, so loops over it do nothing.
unsigned int channelCount(int chCategory) {
    int n = 0;
    switch (chCategory) {
        case OrvaneChInfo::CH_CAT_INPUT: n = OrvaneChInfo::getInputAllChNum(); break;
        case OrvaneChInfo::CH_CAT_STIN: n = OrvaneChInfo::getStInChNum(); break;
        case OrvaneChInfo::CH_CAT_FX_RTN: n = OrvaneChInfo::getFXRtnChNum(); break;
        case OrvaneChInfo::CH_CAT_AUX: n = OrvaneChInfo::getAUXChNum(); break;
        case OrvaneChInfo::CH_CAT_STEREO: n = OrvaneChInfo::getStereoChNum(); break;
        case OrvaneChInfo::CH_CAT_MATRIX: n = OrvaneChInfo::getMatrixChNum(); break;
        default: break;
    }
    // A negative count becomes 0; converted directly, -1 would turn into 4294967295 and the
    // channel loops would run far past the end.
    return n > 0 ? (unsigned int)n : 0;
}

}  // namespace

// The position of a row must equal its id, because needToSendData() and needToSendHoldData() index
// the table by category while the constructor passes the id to makePool(). The last two values of
// a row are the answers of those two methods: row 1 gives true for both, row 0 true and then
// false, row 58 false for both.
const OrvaneMeterPool::ConstructInfo OrvaneMeterPool::m_ConstructInfo_DRAV[CATEGORY_NUM] = {
    {0, "METERCAT_IN_PRE_DG", 1, 16, 6, 1000, true, false},
    {1, "METERCAT_IN_PRE_HPF", 1, 16, 6, 1000, true, true},
    {2, "METERCAT_IN_EQ_OUT", 1, 16, 6, 1000, true, false},
    {3, "METERCAT_IN_GATE_KEYIN", 1, 16, 6, 1000, true, false},
    {4, "METERCAT_IN_GATE_GR", 3, 16, 127, 0, true, false},
    {5, "METERCAT_IN_GATE_OUT", 1, 16, 6, 1000, true, false},
    {6, "METERCAT_IN_COMP_KEYIN", 1, 16, 6, 1000, true, false},
    {7, "METERCAT_IN_COMP_GR", 3, 16, 127, 0, true, false},
    {8, "METERCAT_IN_COMP_OUT", 1, 16, 6, 1000, true, false},
    {9, "METERCAT_IN_PRE_FADER", 1, 16, 6, 1000, true, true},
    {10, "METERCAT_IN_POST_ON", 1, 16, 6, 1000, true, true},
    {11, "METERCAT_STIN_PRE_DG", 1, 2, 6, 1000, true, false},
    {12, "METERCAT_STIN_PRE_EQ", 1, 2, 6, 1000, true, true},
    {13, "METERCAT_STIN_EQ_OUT", 1, 2, 6, 1000, true, false},
    {14, "METERCAT_STIN_GATE_KEYIN", 1, 2, 6, 1000, true, false},
    {15, "METERCAT_STIN_GATE_GR", 3, 2, 127, 0, true, false},
    {16, "METERCAT_STIN_GATE_OUT", 1, 2, 6, 1000, true, false},
    {17, "METERCAT_STIN_COMP_KEYIN", 1, 2, 6, 1000, true, false},
    {18, "METERCAT_STIN_COMP_GR", 3, 2, 127, 0, true, false},
    {19, "METERCAT_STIN_COMP_OUT", 1, 2, 6, 1000, true, false},
    {20, "METERCAT_STIN_PRE_FADER", 1, 2, 6, 1000, true, true},
    {21, "METERCAT_STIN_POST_ON", 1, 2, 6, 1000, true, true},
    {22, "METERCAT_FXRTN_PRE_DG", 1, 4, 6, 1000, true, false},
    {23, "METERCAT_FXRTN_PRE_EQ", 1, 4, 6, 1000, true, true},
    {24, "METERCAT_FXRTN_EQ_OUT", 1, 4, 6, 1000, true, false},
    {25, "METERCAT_FXRTN_GATE_KEYIN", 1, 4, 6, 1000, true, false},
    {26, "METERCAT_FXRTN_GATE_GR", 3, 4, 127, 0, true, false},
    {27, "METERCAT_FXRTN_GATE_OUT", 1, 4, 6, 1000, true, false},
    {28, "METERCAT_FXRTN_COMP_KEYIN", 1, 4, 6, 1000, true, false},
    {29, "METERCAT_FXRTN_COMP_GR", 3, 4, 127, 0, true, false},
    {30, "METERCAT_FXRTN_COMP_OUT", 1, 4, 6, 1000, true, false},
    {31, "METERCAT_FXRTN_PRE_FADER", 1, 4, 6, 1000, true, true},
    {32, "METERCAT_FXRTN_POST_ON", 1, 4, 6, 1000, true, true},
    {33, "METERCAT_MIX_PRE_EQ", 1, 6, 6, 1000, true, true},
    {34, "METERCAT_MIX_EQ_OUT", 1, 6, 6, 1000, true, false},
    {35, "METERCAT_MIX_GEQ_OUT", 1, 6, 6, 1000, true, false},
    {36, "METERCAT_MIX_COMP_KEYIN", 1, 6, 6, 1000, true, false},
    {37, "METERCAT_MIX_COMP_GR", 3, 6, 127, 0, true, false},
    {38, "METERCAT_MIX_COMP_OUT", 1, 6, 6, 1000, true, false},
    {39, "METERCAT_MIX_PRE_FADER", 1, 6, 6, 1000, true, true},
    {40, "METERCAT_MIX_POST_ON", 1, 6, 6, 1000, true, true},
    {41, "METERCAT_MTRX_PRE_EQ", 1, 2, 6, 1000, true, true},
    {42, "METERCAT_MTRX_EQ_OUT", 1, 2, 6, 1000, true, false},
    {43, "METERCAT_MTRX_COMP_KEYIN", 1, 2, 6, 1000, true, false},
    {44, "METERCAT_MTRX_COMP_GR", 3, 2, 127, 0, true, false},
    {45, "METERCAT_MTRX_COMP_OUT", 1, 2, 6, 1000, true, false},
    {46, "METERCAT_MTRX_PRE_FADER", 1, 2, 6, 1000, true, true},
    {47, "METERCAT_MTRX_POST_ON", 1, 2, 6, 1000, true, true},
    {48, "METERCAT_FXBUS_PRE_FADER", 1, 2, 6, 1000, true, true},
    {49, "METERCAT_FXBUS_POST_ON", 1, 2, 6, 1000, true, true},
    {50, "METERCAT_STEREO_PRE_EQ", 1, 2, 6, 1000, true, true},
    {51, "METERCAT_STEREO_EQ_OUT", 1, 2, 6, 1000, true, false},
    {52, "METERCAT_STEREO_GEQ_OUT", 1, 2, 6, 1000, true, false},
    {53, "METERCAT_STEREO_COMP_KEYIN", 1, 2, 6, 1000, true, false},
    {54, "METERCAT_STEREO_COMP_GR", 3, 2, 127, 0, true, false},
    {55, "METERCAT_STEREO_COMP_OUT", 1, 2, 6, 1000, true, false},
    {56, "METERCAT_STEREO_PRE_FADER", 1, 2, 6, 1000, true, true},
    {57, "METERCAT_STEREO_POST_ON", 1, 2, 6, 1000, true, true},
    {58, "METERCAT_RACK_METER1", 3, 2, 6, 1000, false, false},
    {59, "METERCAT_RACK_METER2", 3, 2, 6, 1000, false, false},
    {60, "METERCAT_RACK_METER3", 3, 2, 6, 1000, false, false},
    {61, "METERCAT_RACK_METER4", 3, 2, 6, 1000, false, false},
    {62, "METERCAT_RACK_INPUT_L", 1, 2, 6, 1000, true, false},
    {63, "METERCAT_RACK_INPUT_R", 1, 2, 6, 1000, true, false},
    {64, "METERCAT_RACK_OUTPUT_L", 1, 2, 6, 1000, true, false},
    {65, "METERCAT_RACK_OUTPUT_R", 1, 2, 6, 1000, true, false},
    {66, "METERCAT_MONITOR_PRE_FADER", 1, 2, 6, 1000, true, false},
    {67, "METERCAT_CUE", 1, 2, 6, 1000, true, false},
    {68, "METERCAT_OSCILLATOR", 1, 1, 6, 0, true, false},
    {69, "METERCAT_RECIN_POST_PB_LEVEL", 1, 2, 6, 1000, true, false},
    {70, "METERCAT_RECOUT_POST_REC_LEVEL", 1, 2, 6, 1000, true, false},
    {71, "METERCAT_RTA", 1, 31, 3, 1000, true, false},
    {72, "METERCAT_LOCAL_INPUT", 1, 16, 6, 1000, true, false},
    {73, "METERCAT_USB_INPUT", 1, 18, 6, 1000, true, false},
    {74, "METERCAT_DANTE_INPUT", 1, 16, 6, 1000, true, false},
    {75, "METERCAT_IN_GAINFINDER_PRE_DG", 1, 16, 1, 1000, true, false},
    {76, "METERCAT_IN_GAINFINDER_PRE_HPF", 1, 16, 1, 1000, true, false},
    {77, "METERCAT_STIN_GAINFINDER_PRE_DG", 1, 2, 1, 1000, true, false},
    {78, "METERCAT_STIN_GAINFINDER_PRE_EQ", 1, 2, 1, 1000, true, false},
    {79, "METERCAT_FXRTN_GAINFINDER_PRE_DG", 1, 4, 1, 1000, true, false},
    {80, "METERCAT_FXRTN_GAINFINDER_PRE_EQ", 1, 4, 1, 1000, true, false},
    {81, "METERCAT_IN_EQ_OUT_M18dB", 2, 16, 6, 1000, true, false},
    {82, "METERCAT_IN_GATE_OUT_M18dB", 2, 16, 6, 1000, true, false},
    {83, "METERCAT_STIN_EQ_OUT_M18dB", 2, 2, 6, 1000, true, false},
    {84, "METERCAT_STIN_GATE_OUT_M18dB", 2, 2, 6, 1000, true, false},
    {85, "METERCAT_FXRTN_EQ_OUT_M18dB", 2, 4, 6, 1000, true, false},
    {86, "METERCAT_FXRTN_GATE_OUT_M18dB", 2, 4, 6, 1000, true, false},
    {87, "METERCAT_MIX_GEQ_OUT_M18dB", 2, 6, 6, 1000, true, false},
    {88, "METERCAT_MTRX_EQ_OUT_M18dB", 2, 2, 6, 1000, true, false},
    {89, "METERCAT_STEREO_GEQ_OUT_M18dB", 2, 2, 6, 1000, true, false},
    {90, "METERCAT_DAW", 4, 16, 127, 1000, false, false},
    {91, "METERCAT_AUTOMIX_LEVEL", 1, 8, 6, 1000, true, false},
    {92, "METERCAT_AUTOMIX_GAIN", 1, 8, 6, 1000, true, false},
    {93, "METERCAT_IN_INS_OUT", 1, 16, 6, 1000, true, false},
    {94, "METERCAT_MIX_INS_OUT", 1, 6, 6, 1000, true, false},
    {95, "METERCAT_MTRX_INS_OUT", 1, 2, 6, 1000, true, false},
    {96, "METERCAT_STEREO_INS_OUT", 1, 2, 6, 1000, true, false},
};

// Rows are metering points and columns are channel kinds. 98 lies past the last category, 96, and
// marks a point the kind has no meter for. Several points may share a category: for kind 0, points
// 2 and 4 both give 1.
const unsigned char OrvaneMeterPool::m_ConvertInfo_DRAV[POINT_NUM][CHANNEL_KIND_NUM] = {
    {0, 11, 22, 33, 41, 48, 50, 66, 67, 68},  // point 0
    {75, 77, 79, 98, 98, 98, 98, 98, 98, 98},  // point 1
    {1, 12, 23, 33, 41, 48, 50, 66, 67, 68},  // point 2
    {76, 78, 80, 98, 98, 98, 98, 98, 98, 98},  // point 3
    {1, 12, 23, 33, 41, 48, 50, 66, 67, 68},  // point 4
    {98, 78, 80, 98, 98, 98, 98, 98, 98, 98},  // point 5
    {2, 13, 24, 34, 42, 48, 51, 66, 67, 68},  // point 6
    {2, 13, 24, 34, 42, 48, 51, 66, 67, 68},  // point 7
    {2, 13, 24, 35, 42, 48, 52, 66, 67, 68},  // point 8
    {2, 13, 24, 35, 42, 48, 52, 66, 67, 68},  // point 9
    {81, 83, 85, 98, 98, 98, 98, 98, 98, 98},  // point 10
    {3, 14, 25, 35, 42, 48, 52, 66, 67, 68},  // point 11
    {4, 15, 26, 98, 98, 98, 98, 98, 98, 98},  // point 12
    {5, 16, 27, 35, 42, 48, 52, 66, 67, 68},  // point 13
    {5, 16, 27, 35, 42, 48, 52, 66, 67, 68},  // point 14
    {82, 84, 86, 87, 88, 98, 89, 98, 98, 98},  // point 15
    {6, 17, 28, 36, 43, 48, 53, 66, 67, 68},  // point 16
    {7, 18, 29, 37, 44, 98, 54, 98, 98, 98},  // point 17
    {8, 19, 30, 38, 45, 48, 55, 66, 67, 68},  // point 18
    {9, 20, 31, 39, 46, 48, 56, 66, 67, 68},  // point 19
    {10, 21, 32, 40, 47, 49, 57, 98, 67, 68},  // point 20
    {93, 98, 98, 94, 95, 98, 96, 98, 98, 98},  // point 21
};

// The first call runs the constructor, which reads the channel counts of OrvaneChInfo once, so
// they must be right by then; later calls don't resize the copy map.
OrvaneMeterPool& OrvaneMeterPool::getInstance() {
    static OrvaneMeterPool pool;
    return pool;
}

OrvaneMeterPool::OrvaneMeterPool() {
    for (const ConstructInfo& row : m_ConstructInfo_DRAV)
        if (makePool(row.id, row.name, row.type, row.count, row.fallStep, row.holdTime) != 0) K_DBGBRK();
    for (const MirrorRow& m : kMirrors) {
        // The entry is created even when the channel count is 0. Its list then stays empty and
        // setCopyInfo() fails on the index.
        std::vector<std::pair<unsigned int, unsigned int>>& sources = m_CopyInfo[m.destination];
        const unsigned int n = channelCount(m.chCategory);
        // With 16 inputs, destination 3 gets the pairs (2, 0) to (2, 15). The list length set here
        // is the limit for destinationIndex from then on.
        for (unsigned int i = 0; i < n; ++i) sources.emplace_back(m.source, i);
    }
}

OrvaneMeterPool::~OrvaneMeterPool() = default;

// Kinds below CHANNEL_KIND_NUM go through the point table; the others take their category from
// kSingleKind, and their point isn't even range-checked. Kind 0 at point 11 gives 3, and kind 12
// gives kSingleKind[2], which is 60. The result can stand for no meter, so a caller must check it
// before using it as an index.
unsigned int OrvaneMeterPool::getCategory(METER_KIND kind, METERING_POINT point) {
    if (kind >= KIND_NUM) return CATEGORY_NONE;
    if (kind >= CHANNEL_KIND_NUM) return kSingleKind[kind - CHANNEL_KIND_NUM];
    if (point >= POINT_NUM) return CATEGORY_NONE;
    return m_ConvertInfo_DRAV[point][kind];
}

// Looks at the held values of the channel at each metering point, not at the current levels, so an
// over still counts after the level has dropped, for as long as the hold keeps it.
bool OrvaneMeterPool::isSigmaClipped(METER_KIND kind, unsigned int channel) const {
    if (kind >= CHANNEL_KIND_NUM) return false;
    for (unsigned int p = 0; p < POINT_NUM; ++p) {
        const unsigned int category = getCategory(kind, p);
        // Skips the points the kind has no meter for, such as point 12 for kind 3.
        if (category >= CATEGORY_NUM) continue;
        const MeterInfo* info = getMeterInfo(category);
        // Pools differ in length, 16 channels for category 1 but 2 for category 12, so the channel
        // is checked against each pool before its hold is read.
        if (info == nullptr || !info->keepsHolds() || channel >= info->count()) continue;
        if (info->getHoldData(channel) == METERPOOL::METER_DATA_OVER) return true;
    }
    return false;
}

// The category is signed, so the lower bound is tested as well: -1 answers false instead of
// reading in front of the table.
bool OrvaneMeterPool::needToSendData(int category) {
    return category >= 0 && category < (int)CATEGORY_NUM && m_ConstructInfo_DRAV[category].sent;
}

bool OrvaneMeterPool::needToSendHoldData(int category) {
    return category >= 0 && category < (int)CATEGORY_NUM && m_ConstructInfo_DRAV[category].holdSent;
}

// Redirects one channel of an existing destination, effective from the next update(). The source
// isn't checked here; update() copes with one that has no meter.
kerr_t OrvaneMeterPool::setCopyInfo(unsigned int sourceCategory, unsigned int sourceIndex,
                                    unsigned int destinationCategory, unsigned int destinationIndex) {
    auto it = m_CopyInfo.find(destinationCategory);
    if (it == m_CopyInfo.end() || destinationIndex >= it->second.size()) return kFail;
    it->second[destinationIndex] = std::make_pair(sourceCategory, sourceIndex);
    return 0;
}

// CATEGORY_NONE with index 0 is returned for an unknown destination or index. The patcher stores
// the same pair for a channel without a usable source, so a caller can't tell the two cases apart.
std::pair<unsigned int, unsigned int> OrvaneMeterPool::copyInfo(unsigned int destinationCategory,
                                                                unsigned int index) const {
    auto it = m_CopyInfo.find(destinationCategory);
    if (it == m_CopyInfo.end() || index >= it->second.size()) return std::make_pair((unsigned int)CATEGORY_NONE, 0u);
    return it->second[index];
}

// Should run after the source meters have received their new values, or the copies lag one round
// behind. No source set by kMirrors or by the patcher is itself a destination, so the order of the
// walk doesn't matter.
kerr_t OrvaneMeterPool::update() {
    for (const auto& entry : m_CopyInfo) {
        for (unsigned int i = 0; i < entry.second.size(); ++i) {
            const MeterInfo* source = getMeterInfo(entry.second[i].first);
            const unsigned int index = entry.second[i].second;
            // A source without a meter, or an index past its count, feeds 0 to the destination, so
            // the key-in meter doesn't go on showing the last copied level.
            const uint8_t value = source != nullptr && index < source->count() ? source->getData(index) : 0;
            (void)setData(entry.first, i, value, false);
        }
    }
    return 0;
}

// ------------------------------------------------------------------ patcher

const OrvaneMeterPoolPatcher::Row OrvaneMeterPoolPatcher::keyInSourceTable[9] = {
    {0, 11, 4, 6, "InputChannel/Gate/KeyIn/SourceSelect", "InputChannel/Gate/KeyIn/Source",
     OrvaneChInfo::CH_CAT_INPUT},
    {1, 11, 4, 6, "StInChannel/Gate/KeyIn/SourceSelect", "StInChannel/Gate/KeyIn/Source", OrvaneChInfo::CH_CAT_STIN},
    {2, 11, 4, 6, "FxRtnChannel/Gate/KeyIn/SourceSelect", "FxRtnChannel/Gate/KeyIn/Source",
     OrvaneChInfo::CH_CAT_FX_RTN},
    {0, 16, 4, 14, "InputChannel/Comp/KeyIn/SourceSelect", nullptr, OrvaneChInfo::CH_CAT_INPUT},
    {1, 16, 4, 14, "StInChannel/Comp/KeyIn/SourceSelect", nullptr, OrvaneChInfo::CH_CAT_STIN},
    {2, 16, 4, 14, "FxRtnChannel/Comp/KeyIn/SourceSelect", nullptr, OrvaneChInfo::CH_CAT_FX_RTN},
    {3, 16, 4, 14, "Mix/Comp/KeyIn/SourceSelect", nullptr, OrvaneChInfo::CH_CAT_AUX},
    {4, 16, 4, 14, "Matrix/Comp/KeyIn/SourceSelect", nullptr, OrvaneChInfo::CH_CAT_MATRIX},
    {6, 16, 4, 14, "Stereo/Comp/KeyIn/SourceSelect", nullptr, OrvaneChInfo::CH_CAT_STEREO},
};

OrvaneMeterPoolPatcher::OrvaneMeterPoolPatcher(OrvaneMeterPool& pool) : m_Pool(pool) {}

OrvaneMeterPoolPatcher::~OrvaneMeterPoolPatcher() = default;

// Binds the addresses of the nine rows, then fills the copy map from the settings as they stand.
kerr_t OrvaneMeterPoolPatcher::initialize(unsigned int threadId) {
    m_ThreadId = threadId;
    MMSFUNC::FieldCollectionForKR fields;
    MMS::IField* mixing = fields.field(kMixing);
    // Subscribing comes before the first full read, so a write that lands in between still wakes
    // the thread.
    if (mixing != nullptr) (void)mixing->subscribe(0, threadId, 1, false);
    for (unsigned int r = 0; r < 9; ++r) {
        const Row& row = keyInSourceTable[r];
        Resolved& resolved = m_Rows[r];
        if (resolved.select.setAddress(&fields, kMixing, "Mixing", row.selectPath) != 0) K_DBGBRK();
        // Only the three gate rows have a patch path. The comp rows leave their patch address
        // unbound, which refreshKeyInMeter() tests for.
        if (row.patchPath != nullptr && resolved.patch.setAddress(&fields, kMixing, "Mixing", row.patchPath) != 0)
            K_DBGBRK();
        resolved.channels = channelCount(row.chCategory);
    }
    // Settings made before the subscription are picked up here, as this pass doesn't ask whether
    // anything changed.
    return refreshAllKeyInMeter();
}

// Turns the settings of one channel into a copy map entry. In row 0 the points 11, 4 and 6 give
// key-in category 3, pre-EQ 1 and post-EQ 2, so SELF PRE EQ on channel 5 makes channel 5 of
// category 3 copy from (1, 5). In row 3 the points 16, 4 and 14 give 6, 1 and 5, so for a comp the
// post-EQ source is the gate output.
void OrvaneMeterPoolPatcher::updateChannel(unsigned int r, unsigned int channel) {
    const Row& row = keyInSourceTable[r];
    Resolved& resolved = m_Rows[r];
    KVariant select, patch;
    // The row has one address for all its channels, so setCh() must come before getValue(). A
    // failed read returns early and leaves the previous source in the map.
    if (resolved.select.setCh(0, channel) != 0 || resolved.select.getValue(select) != 0) return;
    if (row.patchPath != nullptr && (resolved.patch.setCh(0, channel) != 0 || resolved.patch.getValue(patch) != 0))
        return;
    (void)updateKeyInMeterSource(select, patch, OrvaneMeterPool::getCategory(row.kind, row.keyInPoint), channel,
                                 OrvaneMeterPool::getCategory(row.kind, row.preEqPoint),
                                 OrvaneMeterPool::getCategory(row.kind, row.postEqPoint));
}

kerr_t OrvaneMeterPoolPatcher::refreshAllKeyInMeter() {
    for (unsigned int r = 0; r < 9; ++r) {
        // A row whose select address didn't bind keeps the sources set by the pool's constructor.
        if (!m_Rows[r].select.isResolved()) continue;
        for (unsigned int ch = 0; ch < m_Rows[r].channels; ++ch) updateChannel(r, ch);
    }
    return 0;
}

// The wake-up event doesn't say which channel changed, so each bound address is asked, channel by
// channel, whether it changed for this thread.
kerr_t OrvaneMeterPoolPatcher::refreshKeyInMeter() {
    for (unsigned int r = 0; r < 9; ++r) {
        Resolved& resolved = m_Rows[r];
        if (!resolved.select.isResolved()) continue;
        for (unsigned int ch = 0; ch < resolved.channels; ++ch) {
            bool changed = false;
            if (resolved.select.setCh(0, ch) == 0 && resolved.select.isChanged(1, m_ThreadId)) changed = true;
            if (resolved.patch.isResolved() && resolved.patch.setCh(0, ch) == 0 &&
                resolved.patch.isChanged(1, m_ThreadId))
                changed = true;
            // One call is enough when both settings changed, because updateChannel() reads both
            // again.
            if (changed) updateChannel(r, ch);
        }
    }
    return 0;
}

// Picks the source from the exact text of the select value. The two SELF choices stay on the same
// channel; OTHER POST EQ and MIX OUT take category and index from the patch value instead.
kerr_t OrvaneMeterPoolPatcher::updateKeyInMeterSource(const KVariant& select, const KVariant& source,
                                                      unsigned int keyInCategory, unsigned int channel,
                                                      unsigned int preEqCategory, unsigned int postEqCategory) {
    // A select value without text (type 2) changes nothing.
    if (select.getType() != 2) return kFail;
    const char* text = select.toString();
    if (text == nullptr) return kFail;
    unsigned int category = OrvaneMeterPool::CATEGORY_NONE, index = 0;
    if (strcmp(text, "SELF PRE EQ") == 0) {
        category = preEqCategory;
        index = channel;
    } else if (strcmp(text, "SELF POST EQ") == 0) {
        category = postEqCategory;
        index = channel;
    } else if (strcmp(text, "OTHER POST EQ") == 0 || strcmp(text, "MIX OUT") == 0) {
        (void)patchDataToMeterCategory(source.toUInt32(), category, index);
    } else {
        // An unknown text goes on with CATEGORY_NONE and index 0.
        K_DBGBRK();
    }
    // The entry is written even when no source was found, and the result of the patch lookup is
    // ignored for the same reason: otherwise the meter would keep following a source that is no
    // longer selected.
    return m_Pool.setCopyInfo(category, index, keyInCategory, channel);
}

kerr_t OrvaneMeterPoolPatcher::patchDataToMeterCategory(unsigned int patch, unsigned int& category,
                                                        unsigned int& index) {
    // Both outputs are reset before the first check, because the caller uses them even when this
    // method fails.
    category = OrvaneMeterPool::CATEGORY_NONE;
    index = 0;
    if (PatchValue::getFormat(patch) != 0) return kFail;
    const unsigned int patchCategory = PatchValue::getCategory(patch);
    const unsigned int slot = PatchValue::getSlotNo(patch);
    unsigned int kind = 0, point = 0;
    // Kind 3 at point 20 gives category 40.
    if (patchCategory == 33 && slot == 0) {
        kind = 3;
        point = 20;
    } else if ((patchCategory == 30 || patchCategory == 31) && slot == 3) {
        // At point 6, patch category 30 gives meter category 2 and 31 gives 13.
        kind = patchCategory == 30 ? 0 : 1;
        point = 6;
    } else {
        return kFail;
    }
    category = OrvaneMeterPool::getCategory(kind, point);
    // The channel number isn't checked against the pool here; update() does that and writes 0 for
    // one past the end.
    index = PatchValue::getChannelNo(patch);
    return 0;
}

}  // namespace ORVANE
