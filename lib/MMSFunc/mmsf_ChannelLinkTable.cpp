// The console family's link configuration: which parameters each link flag
// governs, which arrays the manager watches, and which parameters re-read the
// relative references when they change.
#include "MMSFunc/mmsf_ChannelLinkManager.h"

namespace MMSFUNC {

namespace {

// As a subLevel, NONE says there is no second index below the channel or group. Its value,
// 0xFFFFFFFF, cannot collide with a real level, because an address has at most CHLINK_LEVELS (5)
// of them.
constexpr unsigned int NONE = CHLINK_NO_LEVEL;

// One item named for the three input-side categories, or for some of them.
#define CHLINK_ALL3(type, field, suffix, ch, sub)                                     \
    {                                                                                 \
        type, field, nullptr,                                                         \
            {{"InputChannel/" suffix, ch, sub}, {"StInChannel/" suffix, ch, sub},     \
             {"FxRtnChannel/" suffix, ch, sub}}                                       \
    }
// Fills member 0 only. The null paths in members 1 and 2 say that StInChannel and FxRtnChannel
// have no such parameter. Members are told apart by position alone, so their order must stay that
// of E_ADDR_FAMILY_MEMBER.
#define CHLINK_INPUT(type, field, suffix, ch, sub) \
    { type, field, nullptr, {{"InputChannel/" suffix, ch, sub}, {nullptr, 0, NONE}, {nullptr, 0, NONE}} }

const T_CHANNEL_LINK_PRM_ITEM kChannelGain[] = {
    CHLINK_ALL3(LINK_RELATIVE, 0, "Input/Gain", 0, 1),
};
// The high-pass entries have no sub index, unlike the band entries of kEq. Only InputChannel has
// paths here, so this flag governs nothing for the other two categories; their whole PEQ node
// hangs on the EQ flag.
const T_CHANNEL_LINK_PRM_ITEM kFilters[] = {
    CHLINK_INPUT(LINK_ABSOLUTE, 0, "PEQ/Bank/HPF", 0, NONE),
    CHLINK_INPUT(LINK_ABSOLUTE, 0, "PEQ/OneKnobBackup/HPF", 0, NONE),
};
// InputChannel is listed piece by piece because its PEQ node is shared between two flags: HPF
// belongs to kFilters, and naming the whole node here would pull it under EQ as well. The last
// item is the reverse case, with no input path and the complete PEQ node for the other two
// categories. A new input PEQ parameter is not linked until it gets its own line here or in
// kFilters.
const T_CHANNEL_LINK_PRM_ITEM kEq[] = {
    CHLINK_INPUT(LINK_ABSOLUTE, 0, "PEQ/On", 0, 1),
    CHLINK_INPUT(LINK_ABSOLUTE, 0, "PEQ/Bank/Type", 0, 1),
    CHLINK_INPUT(LINK_ABSOLUTE, 0, "PEQ/Bank/OneKnob", 0, 1),
    CHLINK_INPUT(LINK_ABSOLUTE, 0, "PEQ/Bank/BandL", 0, 1),
    CHLINK_INPUT(LINK_ABSOLUTE, 0, "PEQ/Bank/Band", 0, 1),
    CHLINK_INPUT(LINK_ABSOLUTE, 0, "PEQ/Bank/BandH", 0, 1),
    CHLINK_INPUT(LINK_ABSOLUTE, 0, "PEQ/OneKnobBackup/BandL", 0, 1),
    CHLINK_INPUT(LINK_ABSOLUTE, 0, "PEQ/OneKnobBackup/Band", 0, 1),
    CHLINK_INPUT(LINK_ABSOLUTE, 0, "PEQ/OneKnobBackup/BandH", 0, 1),
    {LINK_ABSOLUTE, 0, nullptr, {{nullptr, 0, NONE}, {"StInChannel/PEQ", 0, 1}, {"FxRtnChannel/PEQ", 0, 1}}},
};
// The whole Gate node is linked as absolute, with KeyIn taken out of it by a LINK_EXCLUDE item. In
// the tables that mix a node with its own children, the narrower paths stand before the node; keep
// that order when adding exceptions.
const T_CHANNEL_LINK_PRM_ITEM kGate[] = {
    CHLINK_ALL3(LINK_EXCLUDE, 0, "Gate/KeyIn", 0, 1),
    CHLINK_ALL3(LINK_ABSOLUTE, 0, "Gate", 0, 1),
};
const T_CHANNEL_LINK_PRM_ITEM kComp[] = {
    CHLINK_ALL3(LINK_EXCLUDE, 0, "Comp/KeyIn", 0, 1),
    CHLINK_ALL3(LINK_ABSOLUTE, 0, "Comp", 0, 1),
};
// No item names the Delay node as a whole, so each child has to be listed to be linked: Time is
// relative, On is absolute and LRLink is excluded.
const T_CHANNEL_LINK_PRM_ITEM kDelay[] = {
    CHLINK_ALL3(LINK_EXCLUDE, 0, "Delay/LRLink", 0, 1),
    CHLINK_ALL3(LINK_RELATIVE, 0, "Delay/Time", 0, 1),
    CHLINK_ALL3(LINK_ABSOLUTE, 0, "Delay/On", 0, 1),
};
const T_CHANNEL_LINK_PRM_ITEM kInsert[] = {
    CHLINK_INPUT(LINK_ABSOLUTE, 0, "Insert/On", 0, 1),
    CHLINK_INPUT(LINK_ABSOLUTE, 0, "Insert/Point", 0, 1),
};
const T_CHANNEL_LINK_PRM_ITEM kMuteAssignment[] = {
    CHLINK_ALL3(LINK_ABSOLUTE, 0, "MuteGroup", 0, NONE),
};
// The flag reaches two fields. In field 0 the channel is index level 0 and the sub index level 1;
// under MuteTemporaryOff in field 6 the same pair sits one level deeper, at 1 and 2.
const T_CHANNEL_LINK_PRM_ITEM kChannelOn[] = {
    CHLINK_ALL3(LINK_ABSOLUTE, 0, "Fader/On", 0, 1),
    {LINK_ABSOLUTE, 6, nullptr,
     {{"MuteTemporaryOff/InputChannel/On", 1, 2},
      {"MuteTemporaryOff/StInChannel/On", 1, 2},
      {"MuteTemporaryOff/FxRtnChannel/On", 1, 2}}},
};
const T_CHANNEL_LINK_PRM_ITEM kFader[] = {
    CHLINK_ALL3(LINK_RELATIVE_LEVEL, 0, "Fader/Level", 0, 1),
};
const T_CHANNEL_LINK_PRM_ITEM kPanRouting[] = {
    CHLINK_ALL3(LINK_EXCLUDE, 0, "ToStereo/Pan", 0, 1),
    CHLINK_ALL3(LINK_ABSOLUTE, 0, "ToStereo", 0, 1),
};
// On is excluded here because it has a table of its own, kMixOn, under a separate flag. Without
// that exclusion the absolute ToMix item would cover On too, and a group linking only its sends
// would also link their switches.
const T_CHANNEL_LINK_PRM_ITEM kMixSend[] = {
    CHLINK_ALL3(LINK_EXCLUDE, 0, "ToMix/Pan", 0, 1),
    CHLINK_ALL3(LINK_EXCLUDE, 0, "ToMix/On", 0, 1),
    CHLINK_ALL3(LINK_RELATIVE_LEVEL, 0, "ToMix/Level", 0, 1),
    CHLINK_ALL3(LINK_ABSOLUTE, 0, "ToMix", 0, 1),
};
// The counterpart of the On exclusion in kMixSend: it links the switch and leaves level and pan
// alone.
const T_CHANNEL_LINK_PRM_ITEM kMixOn[] = {
    CHLINK_ALL3(LINK_ABSOLUTE, 0, "ToMix/On", 0, 1),
};
const T_CHANNEL_LINK_PRM_ITEM kMatrixSend[] = {
    CHLINK_ALL3(LINK_EXCLUDE, 0, "ToMatrix/Pan", 0, 1),
    CHLINK_ALL3(LINK_EXCLUDE, 0, "ToMatrix/On", 0, 1),
    CHLINK_ALL3(LINK_RELATIVE_LEVEL, 0, "ToMatrix/Level", 0, 1),
    CHLINK_ALL3(LINK_ABSOLUTE, 0, "ToMatrix", 0, 1),
};
const T_CHANNEL_LINK_PRM_ITEM kMatrixOn[] = {
    CHLINK_ALL3(LINK_ABSOLUTE, 0, "ToMatrix/On", 0, 1),
};
// Built like kMixSend but without a Pan item, so everything under ToFX other than On and Level
// falls to the absolute item.
const T_CHANNEL_LINK_PRM_ITEM kFxSend[] = {
    CHLINK_ALL3(LINK_EXCLUDE, 0, "ToFX/On", 0, 1),
    CHLINK_ALL3(LINK_RELATIVE_LEVEL, 0, "ToFX/Level", 0, 1),
    CHLINK_ALL3(LINK_ABSOLUTE, 0, "ToFX", 0, 1),
};
const T_CHANNEL_LINK_PRM_ITEM kFxOn[] = {
    CHLINK_ALL3(LINK_ABSOLUTE, 0, "ToFX/On", 0, 1),
};
// Both items hold one value per channel, hence NONE for the sub level. The channel index is level
// 2 under RecallSafe/KR in field 3, but level 1 under TemporaryRecallSafe in field 6.
const T_CHANNEL_LINK_PRM_ITEM kRecallSafe[] = {
    {LINK_ABSOLUTE, 3, nullptr,
     {{"RecallSafe/KR/InputChannel", 2, NONE},
      {"RecallSafe/KR/StInChannel", 2, NONE},
      {"RecallSafe/KR/FxRtnChannel", 2, NONE}}},
    {LINK_ABSOLUTE, 6, nullptr,
     {{"TemporaryRecallSafe/InputChannel/On", 1, NONE},
      {"TemporaryRecallSafe/StInChannel/On", 1, NONE},
      {"TemporaryRecallSafe/FxRtnChannel/On", 1, NONE}}},
};

#undef CHLINK_ALL3
#undef CHLINK_INPUT

// The items argument must be the array itself: sizeof on a pointer would give a wrong itemCount.
// The null root selects the field's first root, and the 1 is the level of the group index in the
// flag's address.
#define CHLINK_ROW(path, sub, items) \
    { {nullptr, path, 1, sub}, items, (unsigned int)(sizeof items / sizeof items[0]) }

// The send tables appear twice each: once under a flag with NONE, a single switch for the group,
// and once under a flag with sub level 2, which adds an index below the group. ToMix/On, for
// example, governs both kMixSend and kMixOn, so one flag path can stand in several rows. If
// LINK_ROW_NUM exceeds the rows written here, the rest are zero-filled, and a null flag path means
// always on.
const T_CHANNEL_LINK_ITEM kLinkRows[ChannelLinkManager::LINK_ROW_NUM] = {
    CHLINK_ROW("ChannelLink/Input/ChannelGain", 2, kChannelGain),
    CHLINK_ROW("ChannelLink/Input/Filters", 2, kFilters),
    CHLINK_ROW("ChannelLink/Input/EQ", 2, kEq),
    CHLINK_ROW("ChannelLink/Input/Gate", 2, kGate),
    CHLINK_ROW("ChannelLink/Input/Comp", 2, kComp),
    CHLINK_ROW("ChannelLink/Input/Delay", 2, kDelay),
    CHLINK_ROW("ChannelLink/Input/Insert", 2, kInsert),
    CHLINK_ROW("ChannelLink/Input/MuteAssignment", 2, kMuteAssignment),
    CHLINK_ROW("ChannelLink/Input/ChannelOn", 2, kChannelOn),
    CHLINK_ROW("ChannelLink/Input/Fader", 2, kFader),
    CHLINK_ROW("ChannelLink/Input/PanRouting", 2, kPanRouting),
    {{nullptr, "ChannelLink/Input/HeadAmp/Gain", 1, 2}, nullptr, 0},  // the head-amp gain linker's
    CHLINK_ROW("ChannelLink/Input/MixSend", NONE, kMixSend),
    CHLINK_ROW("ChannelLink/Input/ToMix/On", 2, kMixSend),
    CHLINK_ROW("ChannelLink/Input/MixOn", NONE, kMixOn),
    CHLINK_ROW("ChannelLink/Input/ToMix/On", 2, kMixOn),
    CHLINK_ROW("ChannelLink/Input/MatrixSend", NONE, kMatrixSend),
    CHLINK_ROW("ChannelLink/Input/ToMatrix/On", 2, kMatrixSend),
    CHLINK_ROW("ChannelLink/Input/MatrixOn", NONE, kMatrixOn),
    CHLINK_ROW("ChannelLink/Input/ToMatrix/On", 2, kMatrixOn),
    CHLINK_ROW("ChannelLink/Input/FXSend", NONE, kFxSend),
    CHLINK_ROW("ChannelLink/Input/ToFX/On", 2, kFxSend),
    CHLINK_ROW("ChannelLink/Input/FXOn", NONE, kFxOn),
    CHLINK_ROW("ChannelLink/Input/ToFX/On", 2, kFxOn),
    {{nullptr, nullptr, 0, NONE}, kRecallSafe, 2},  // always on
};

#undef CHLINK_ROW

// One row per category, since the group id is stored with the channel; level 0 is therefore the
// channel index. getGroupIdUpdateInfo passes the row count as a literal 3, which must follow any
// change here.
const T_UPDATE_INFO kGroupIdRows[] = {
    {nullptr, "InputChannel/ChannelLink/GroupId", 0, CHANNEL_CATEGORY_INPUT},
    {nullptr, "StInChannel/ChannelLink/GroupId", 0, CHANNEL_CATEGORY_STIN},
    {nullptr, "FxRtnChannel/ChannelLink/GroupId", 0, CHANNEL_CATEGORY_FXRTN},
};
// Unlike the group ids, this array is stored per group: level 1 is the group index, as in the link
// flags.
const T_UPDATE_INFO kTemporaryOffRows[] = {
    {nullptr, "ChannelLink/Input/TemporaryOff", 1, CHANNEL_CATEGORY_INPUT},
};

const T_UPDATE_INFO kRelationSources[] = {{nullptr, "InputChannel/Signal/Relation", 0, CHANNEL_CATEGORY_INPUT}};
const T_UPDATE_INFO kBusTypeSources[] = {{nullptr, "Mix/BusType", 0, CHANNEL_CATEGORY_MIX}};
const T_UPDATE_INFO kInPatchSources[] = {{nullptr, "InputChannel/Patch/Source", 0, CHANNEL_CATEGORY_INPUT}};
const T_UPDATE_INFO kStPatchSources[] = {{nullptr, "StInChannel/Patch/Source", 0, CHANNEL_CATEGORY_STIN}};
const T_UPDATE_INFO kFxPatchSources[] = {{nullptr, "FxRtnChannel/Patch/Source", 0, CHANNEL_CATEGORY_FXRTN}};
const T_UPDATE_INFO kInUnlinkSources[] = {{nullptr, "InputChannel/GainUnlink", 0, CHANNEL_CATEGORY_INPUT}};
const T_UPDATE_INFO kStUnlinkSources[] = {{nullptr, "StInChannel/GainUnlink", 0, CHANNEL_CATEGORY_STIN}};
const T_UPDATE_INFO kFxUnlinkSources[] = {{nullptr, "FxRtnChannel/GainUnlink", 0, CHANNEL_CATEGORY_FXRTN}};
// The index that counts is at level 1 here, not at level 0 as in the other trigger sources.
const T_UPDATE_INFO kRemoteHaSources[] = {
    {nullptr, "Dante/RemoteDevice/HeadAmp/Enable", 1, CHANNEL_CATEGORY_INPUT}};

// These two paths repeat the flag paths of the matching kLinkRows entries letter for letter.
// Change both places together, or a trigger will name a flag that the link table does not have.
const char kHeadAmpLinkFlag[] = "ChannelLink/Input/HeadAmp/Gain";
const char kChannelGainFlag[] = "ChannelLink/Input/ChannelGain";
// The bus type belongs to a Mix channel, yet the sends it affects belong to the input side, so one
// source row needs a target for each of the three input categories.
const T_UPDATE_TARGET kToMixTargets[] = {
    {CHANNEL_CATEGORY_INPUT, "ChannelLink/Input/ToMix/On"},
    {CHANNEL_CATEGORY_STIN, "ChannelLink/Input/ToMix/On"},
    {CHANNEL_CATEGORY_FXRTN, "ChannelLink/Input/ToMix/On"},
};
const T_UPDATE_TARGET kInHaTargets[] = {{CHANNEL_CATEGORY_INPUT, kHeadAmpLinkFlag}};
const T_UPDATE_TARGET kStHaTargets[] = {{CHANNEL_CATEGORY_STIN, kHeadAmpLinkFlag}};
const T_UPDATE_TARGET kFxHaTargets[] = {{CHANNEL_CATEGORY_FXRTN, kHeadAmpLinkFlag}};
// GainUnlink concerns both gain flags, while a patch change names the head-amp flag alone.
const T_UPDATE_TARGET kInUnlinkTargets[] = {{CHANNEL_CATEGORY_INPUT, kHeadAmpLinkFlag},
                                            {CHANNEL_CATEGORY_INPUT, kChannelGainFlag}};
const T_UPDATE_TARGET kStUnlinkTargets[] = {{CHANNEL_CATEGORY_STIN, kHeadAmpLinkFlag},
                                            {CHANNEL_CATEGORY_STIN, kChannelGainFlag}};
const T_UPDATE_TARGET kFxUnlinkTargets[] = {{CHANNEL_CATEGORY_FXRTN, kHeadAmpLinkFlag},
                                            {CHANNEL_CATEGORY_FXRTN, kChannelGainFlag}};

// Each row holds its own field index, then sources with their count and targets with theirs; the
// counts are literals and must match the arrays. For example, a change of StInChannel/GainUnlink
// in field 6 names category STIN with the head-amp and channel-gain flags. The Relation row has no
// targets, so a reader must accept a null pointer with count 0.
const T_UPDATES_INFO kTriggerRows[ChannelLinkManager::TRIGGER_ROW_NUM] = {
    {0, kRelationSources, 1, nullptr, 0},
    {0, kBusTypeSources, 1, kToMixTargets, 3},
    {0, kInPatchSources, 1, kInHaTargets, 1},
    {0, kStPatchSources, 1, kStHaTargets, 1},
    {0, kFxPatchSources, 1, kFxHaTargets, 1},
    {6, kInUnlinkSources, 1, kInUnlinkTargets, 2},
    {6, kStUnlinkSources, 1, kStUnlinkTargets, 2},
    {6, kFxUnlinkSources, 1, kFxUnlinkTargets, 2},
    {7, kRemoteHaSources, 1, kInHaTargets, 1},
};

// Two flags, because the input PEQ node is divided between the Filters and EQ rows.
const char* const kPeqFlags[] = {"ChannelLink/Input/Filters", "ChannelLink/Input/EQ"};
const char* const kDelayFlags[] = {"ChannelLink/Input/Delay"};
const T_CORRECT_INFO kCorrectRows[] = {
    {0, nullptr, "InputChannel/PEQ", 0, CHANNEL_CATEGORY_INPUT, kPeqFlags, 2},
    {0, nullptr, "InputChannel/Delay", 0, CHANNEL_CATEGORY_INPUT, kDelayFlags, 1},
    {0, nullptr, "StInChannel/Delay", 0, CHANNEL_CATEGORY_STIN, kDelayFlags, 1},
    {0, nullptr, "FxRtnChannel/Delay", 0, CHANNEL_CATEGORY_FXRTN, kDelayFlags, 1},
};

// Each output pointer may be null and is then skipped. The rows handed out are the static tables
// themselves, so callers must not free them. T is deduced from both row arguments, which is why a
// bare nullptr for rows needs a cast.
template <typename T>
kerr_t handOut(unsigned int* fieldIndexOut, unsigned int fieldIndex, const T** rowsOut, const T* rows,
               unsigned int* countOut, unsigned int count) {
    if (fieldIndexOut) *fieldIndexOut = fieldIndex;
    if (rowsOut) *rowsOut = rows;
    if (countOut) *countOut = count;
    return 0;
}

}  // namespace

const unsigned int ChannelLinkManager::ICacheKeyCollection::sZeroVector[CHLINK_LEVELS] = {};

// pathSize counts the terminating zero: "ChannelLink/Input" has 17 characters, so 18. It must be
// corrected by hand whenever the path changes.
const T_TABLE_INFO ChannelLinkManager::sTableInfo = {
    0, nullptr, "ChannelLink/Input", 18, 2, 1, kLinkRows, LINK_ROW_NUM};
const T_TABLE_INFO ChannelLinkManager::sPrmFlagInfo = {0, nullptr, "ChannelLink", 12, 1, NONE, nullptr, 0};
// Stands for a group type without links: null path, no rows, and the same field index 18 that
// getIsolateUpdateInfo gives with its empty list.
const T_TABLE_INFO ChannelLinkManager::m_nullTableInfo = {18, nullptr, nullptr, 0, 0, 0, nullptr, 0};

kerr_t ChannelLinkManager::getGroupIdUpdateInfo(unsigned int* fieldIndex, const T_UPDATE_INFO** rows,
                                                unsigned int* count) {
    return handOut(fieldIndex, 0u, rows, kGroupIdRows, count, 3u);
}

kerr_t ChannelLinkManager::getTemporaryOffUpdateInfo(unsigned int* fieldIndex, const T_UPDATE_INFO** rows,
                                                     unsigned int* count) {
    return handOut(fieldIndex, 6u, rows, kTemporaryOffRows, count, 1u);
}

// This family has no isolate parameter.
kerr_t ChannelLinkManager::getIsolateUpdateInfo(unsigned int* fieldIndex, const T_UPDATE_INFO** rows,
                                                unsigned int* count) {
    (void)handOut(fieldIndex, 18u, rows, (const T_UPDATE_INFO*)nullptr, count, 0u);
    // The outputs are already set to an empty list, so a caller that ignores this code still loops
    // over zero rows.
    return (kerr_t)0x80000000;
}

// There is no field index output, because each trigger row carries its own.
kerr_t ChannelLinkManager::getTriggerUpdatesInfo(const T_UPDATES_INFO** rows, unsigned int* count) {
    if (rows) *rows = kTriggerRows;
    if (count) *count = TRIGGER_ROW_NUM;
    return 0;
}

kerr_t ChannelLinkManager::getImportCorrectInfo(const T_CORRECT_INFO** rows, unsigned int* count) {
    if (rows) *rows = kCorrectRows;
    if (count) *count = (unsigned int)(sizeof kCorrectRows / sizeof kCorrectRows[0]);
    return 0;
}

// The size 26 is the 25 characters of the path plus the terminating zero.
kerr_t ChannelLinkManager::getPublicAddrInfo(unsigned int* fieldIndex, const char** path, unsigned int* pathSize,
                                             unsigned int* levels) {
    if (fieldIndex) *fieldIndex = 6;
    if (path) *path = "ChannelLink/RelativeValue";
    if (pathSize) *pathSize = 26;
    if (levels) *levels = 2;
    return 0;
}

// Any group type but 0 (GROUP_TYPE_INPUT) gets the null table and still returns 0. Callers have to
// test the path, not the result: type 1 yields field 18, a null path and size 0.
kerr_t ChannelLinkManager::getFlagTopAddr(unsigned int* fieldIndex, const char** root, const char** path,
                                          unsigned int* pathSize, unsigned int* levels, unsigned int* groupLevel,
                                          unsigned int groupType) {
    const T_TABLE_INFO& t = groupType == 0 ? sTableInfo : m_nullTableInfo;
    if (fieldIndex) *fieldIndex = t.fieldIndex;
    if (root) *root = t.root;
    if (path) *path = t.path;
    if (pathSize) *pathSize = t.pathSize;
    if (levels) *levels = t.levels;
    if (groupLevel) *groupLevel = t.groupLevel;
    return 0;
}

}  // namespace MMSFUNC
