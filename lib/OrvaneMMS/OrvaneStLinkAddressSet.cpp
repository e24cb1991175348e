/*
 * Builds, for a channel category, the table of parameter paths that stereo linking works with, and
 * resolves it against a collection. The constant lists are combined into one table description per
 * category; the constructor expands that description into full path texts and unresolved records,
 * and initialize() resolves the records and files them as numbered slots, a keep map and a copy
 * map. A record's position decides its role, so the constructor and initialize() must agree on the
 * layout. The factory chooses the class from category and product, and the caller must still
 * initialize the set it gets.
 */
#include "OrvaneMMS/OrvaneStLinkAddressSet.h"

#include <new>

#include "MMSFunc/ProductIdentity.h"

namespace ORVANE {

namespace {

// The slot number is a STLINK_ADDR value and need not equal the entry's position in its array: the
// second entry of kMixSlots is slot 3. initialize() finds the record by position and registers it
// by number.
struct SlotDesc {
    int slot;
    const char* path;  // below the collection; null for the collection itself
    // When set, the slot is registered only if the set was built for this platform. The record is
    // laid out and resolved either way, so the positions of later records do not depend on the
    // product.
    bool thisPlatformOnly;
};

// A view that owns nothing; the array behind it must outlive it, as the namespace-level lists here
// do.
struct PathList {
    const char* const* paths;
    size_t count;
};

// Taking the array by reference lets N come from its type, so the count follows every edit of a
// list. A plain pointer would not compile.
template <size_t N>
constexpr PathList list(const char* const (&paths)[N]) {
    return {paths, N};
}
// Fills unused places in a table description; with count 0 the constructor's loops never read the
// null pointer.
constexpr PathList kNoPaths = {nullptr, 0};

}  // namespace

// Stands outside the unnamed namespaces because the header forward-declares it in ORVANE. A set
// stores only a reference to its description, so the description must live at least as long as the
// set.
struct OrvaneStLinkTableDesc {
    // Serves as the path prefix when fullPaths is false, and as the whole text of an entry whose
    // path is null.
    const char* collection;
    bool fullPaths;  // texts are below the root, not the collection
    const SlotDesc* slots;
    size_t slotNum;
    PathList keep;
    // A table with copy lists needs the terminator: initialize() files a map record under copy
    // only when it lies behind that position.
    bool terminator;
    // Laid out one after the other, the shared list before the category's own additions. A place
    // without a list holds kNoPaths.
    PathList copy[3];
};

namespace {

// ----------------------------------------------------------------- copy lists
const char* const kCommon[] = {
    "Label/Category", "Label/Color", "Label/Icon",
    "PEQ/On", "PEQ/Bank/Type", "PEQ/Bank/OneKnob/On", "PEQ/Bank/OneKnob/Mode", "PEQ/Bank/OneKnob/Depth",
    "PEQ/Bank/BandL/Type", "PEQ/Bank/BandL/Frequency", "PEQ/Bank/BandL/Gain", "PEQ/Bank/BandL/Q",
    "PEQ/Bank/Band/Type", "PEQ/Bank/Band/Frequency", "PEQ/Bank/Band/Gain", "PEQ/Bank/Band/Q",
    "PEQ/Bank/BandH/Type", "PEQ/Bank/BandH/LPFOn", "PEQ/Bank/BandH/Frequency", "PEQ/Bank/BandH/Gain",
    "PEQ/Bank/BandH/Q",
    "PEQ/OneKnobBackup/BandL/Type", "PEQ/OneKnobBackup/BandL/Frequency", "PEQ/OneKnobBackup/BandL/Gain",
    "PEQ/OneKnobBackup/BandL/Q", "PEQ/OneKnobBackup/Band/Type", "PEQ/OneKnobBackup/Band/Frequency",
    "PEQ/OneKnobBackup/Band/Gain", "PEQ/OneKnobBackup/Band/Q", "PEQ/OneKnobBackup/BandH/Type",
    "PEQ/OneKnobBackup/BandH/LPFOn", "PEQ/OneKnobBackup/BandH/Frequency", "PEQ/OneKnobBackup/BandH/Gain",
    "PEQ/OneKnobBackup/BandH/Q",
    "Comp/On", "Comp/Bank/Type", "Comp/Bank/OneKnob/On", "Comp/Bank/OneKnob/Depth",
    "Comp/Bank/Compressor/Threshold", "Comp/Bank/Compressor/Attack", "Comp/Bank/Compressor/Release",
    "Comp/Bank/Compressor/Ratio", "Comp/Bank/Compressor/Knee", "Comp/Bank/Compressor/Gain",
    "Fader/Level", "Fader/On",
};
// Adjacent string literals merge, so a forgotten comma would silently join two paths into one that
// names no parameter. The count catches that at compile time and has to be changed along with the
// list.
static_assert(sizeof kCommon / sizeof kCommon[0] == 46, "46 common parameters");

// Fourteen paths shared by the three input-side copy lists. The text ends without a comma, so each
// use supplies its own, like a single list element.
#define GATE_BLOCK                                                                                              \
    "Gate/On", "Gate/Bank/Type", "Gate/Bank/Gate/Threshold", "Gate/Bank/Gate/Attack", "Gate/Bank/Gate/Range",  \
        "Gate/Bank/Gate/Hold", "Gate/Bank/Gate/Decay", "Gate/Bank/Ducking/Threshold",                          \
        "Gate/Bank/Ducking/Attack", "Gate/Bank/Ducking/Range", "Gate/Bank/Ducking/Hold",                        \
        "Gate/Bank/Ducking/Decay", "Gate/KeyIn/SourceSelect", "Gate/KeyIn/Source"

// The Level, On and Pre values of the sends are copied to a new partner, while the matching Pan
// values stand in kInputKeep, so each side holds its own place in the panorama.
const char* const kInputCopy[] = {
    "Patch/Select", "Input/Gain", "Insert/On", "Insert/Point", "DirectOut/On", "DirectOut/Level",
    "DirectOut/Point", "PEQ/Bank/HPF/On", "PEQ/Bank/HPF/Frequency", "PEQ/Bank/HPF/Slope",
    "PEQ/OneKnobBackup/HPF/On", "PEQ/OneKnobBackup/HPF/Frequency", "PEQ/OneKnobBackup/HPF/Slope", GATE_BLOCK,
    "Comp/Bank/DeEsser/Threshold", "Comp/Bank/DeEsser/Frequency", "Comp/Bank/DeEsser/Q", "Comp/Bank/DeEsser/Type",
    "Comp/KeyIn/SourceSelect", "Delay/On", "ToMix/Level", "ToMix/On", "ToMix/Pre", "ToStMix/Level", "ToStMix/On",
    "ToStMix/Pre", "ToMatrix/Level", "ToMatrix/On", "ToMatrix/Pre", "ToFX/Level", "ToFX/On", "ToFX/Pre",
    "ToMono/On", "ToMono/Level", "ToStereo/Assign", "SubGroup/Assign", "DCAGroup/Assign", "MuteGroup/Assign",
    "ChannelLink/GroupId", "Library/LastRecallPreset/Title",
};
// The 53 are 39 paths written out in the list plus the 14 from GATE_BLOCK, so a change to the
// macro affects all three input-side counts.
static_assert(sizeof kInputCopy / sizeof kInputCopy[0] == 53, "53 input additions");

// Unlike input channels, stereo inputs copy Label/Name and ToStereo/Pan; both are therefore absent
// from kStInKeep. A path should stand in either the keep or the copy list of a category, not in
// both.
const char* const kStInCopy[] = {
    "Label/Name", "Patch/Select", "Input/Gain", "PEQ/Bank/BandL/HPFOn", "PEQ/OneKnobBackup/BandL/HPFOn",
    GATE_BLOCK, "Comp/KeyIn/SourceSelect", "Delay/On", "Leveler/On", "Leveler/Threshold", "Leveler/Gain",
    "Ducker/On", "Ducker/Threshold", "Ducker/Range", "Ducker/Release", "Ducker/KeyIn_KR/Source", "ToMix/Level",
    "ToMix/On", "ToMix/Pre", "ToStMix/Level", "ToStMix/On", "ToStMix/Pre", "ToMatrix/Level", "ToMatrix/On",
    "ToMatrix/Pre", "ToFX/Level", "ToFX/On", "ToFX/Pre", "ToStereo/Pan", "ToStereo/Assign", "DCAGroup/Assign",
    "MuteGroup/Assign", "ChannelLink/GroupId", "Library/LastRecallPreset/Title",
};
static_assert(sizeof kStInCopy / sizeof kStInCopy[0] == 47, "47 stereo-input additions");

// Equals the stereo-input list without Patch/Select, the three Leveler and the five Ducker paths:
// 47 - 9 = 38.
const char* const kFxRtnCopy[] = {
    "Label/Name", "Input/Gain", "PEQ/Bank/BandL/HPFOn", "PEQ/OneKnobBackup/BandL/HPFOn", GATE_BLOCK,
    "Comp/KeyIn/SourceSelect", "Delay/On", "ToMix/Level", "ToMix/On", "ToMix/Pre", "ToStMix/Level", "ToStMix/On",
    "ToStMix/Pre", "ToMatrix/Level", "ToMatrix/On", "ToMatrix/Pre", "ToFX/Level", "ToFX/On", "ToFX/Pre",
    "ToStereo/Pan", "ToStereo/Assign", "DCAGroup/Assign", "MuteGroup/Assign", "ChannelLink/GroupId",
    "Library/LastRecallPreset/Title",
};
static_assert(sizeof kFxRtnCopy / sizeof kFxRtnCopy[0] == 38, "38 effect-return additions");
#undef GATE_BLOCK

// The sends to the matrices are not copied here, in contrast to the input-side lists; kMixKeep
// holds them.
const char* const kMixCopy[] = {
    "Signal/PanLink", "Insert/On", "Insert/Point", "PEQ/Bank/BandL/HPFOn", "PEQ/OneKnobBackup/BandL/HPFOn",
    "Comp/KeyIn/SourceSelect", "Delay/On", "ToStereo/Assign", "Output/Balance", "Library/LastRecallPreset/Title",
};
// Same as the mix list except for ToStereo/Assign, which is left out.
const char* const kMatrixCopy[] = {
    "Signal/PanLink", "Insert/On", "Insert/Point", "PEQ/Bank/BandL/HPFOn", "PEQ/OneKnobBackup/BandL/HPFOn",
    "Comp/KeyIn/SourceSelect", "Delay/On", "Output/Balance", "Library/LastRecallPreset/Title",
};
// Copies Label/Name, which mix and matrix channels keep for themselves, and has no Signal/PanLink.
const char* const kStereoCopy[] = {
    "Label/Name", "Insert/On", "Insert/Point", "PEQ/Bank/BandL/HPFOn", "PEQ/OneKnobBackup/BandL/HPFOn",
    "Comp/KeyIn/SourceSelect", "Delay/On", "Output/Balance", "Library/LastRecallPreset/Title",
};
// ToStereo/Pan is copied for groups while ToMix/Pan is the one parameter they keep.
const char* const kGroupCopy[] = {
    "Label/Name", "PEQ/Bank/BandL/HPFOn", "PEQ/OneKnobBackup/BandL/HPFOn", "ToMix/Level", "ToMix/On", "ToMix/Pre",
    "ToFX/Level", "ToFX/On", "ToFX/Pre", "ToStereo/Pan", "ToStereo/Assign",
};
const char* const kStMixCopy[] = {
    "Signal/PanLink", "Label/Name", "PEQ/Bank/BandL/HPFOn", "PEQ/OneKnobBackup/BandL/HPFOn", "ToStereo/Assign",
    "Output/Balance", "Library/LastRecallPreset/Title",
};

// ----------------------------------------------------------------- keep lists
const char* const kInputKeep[] = {
    "Label/Name", "Signal/Relation", "Patch/Source", "Input/Phase", "Insert/Module/Patch/Source", "Delay/Time",
    "Delay/TimeOffset", "Delay/LRLink", "ToMix/Pan", "ToStMix/Pan", "ToMatrix/Pan", "ToStereo/Pan",
    "Input/GainOffset", "BuiltIn/InputPort/GainOffset", "Slot/InputPort/GainOffset", "AutoMixer/On",
    "AutoMixer/Group", "AutoMixer/Weight",
};
// Label/Name and ToStereo/Pan are missing on purpose of the layout: they are in kStInCopy.
// BuiltIn/InputPort/GainOffset appears only in the input table, both here and among the slots.
const char* const kStInKeep[] = {
    "Patch/Source", "Delay/Time", "Delay/TimeOffset", "Delay/LRLink", "ToMix/Pan", "ToStMix/Pan", "ToMatrix/Pan",
    "Input/Phase", "Input/GainOffset", "Slot/InputPort/GainOffset",
};
// The stereo-input keep list without Slot/InputPort/GainOffset, in step with kFxRtnSlots, which
// has no slot 20.
const char* const kFxRtnKeep[] = {
    "Patch/Source", "Delay/Time", "Delay/TimeOffset", "Delay/LRLink", "ToMix/Pan", "ToStMix/Pan", "ToMatrix/Pan",
    "Input/Phase", "Input/GainOffset",
};
// All four ToMatrix values are kept per bus, so making a pair leaves the matrix sends of both
// buses as they were.
const char* const kMixKeep[] = {
    "Label/Name", "Signal/Relation", "BusType", "SendPoint/Pre", "Insert/Module/Patch/Source", "GEQ/On",
    "GEQ/LRLink", "GEQ/Band/Gain", "Delay/Time", "Delay/TimeOffset", "Delay/LRLink", "ToMatrix/Level",
    "ToMatrix/Pan", "ToMatrix/On", "ToMatrix/Pre", "ToStereo/Pan", "Output/Phase", "Output/Gain",
};
const char* const kMatrixKeep[] = {
    "Label/Name", "Signal/Relation", "SendPoint/Pre", "Insert/Module/Patch/Source", "Delay/Time",
    "Delay/TimeOffset", "Delay/LRLink", "Output/Phase", "Output/Gain",
};
// Has neither Label/Name, which is copied for this category, nor Signal/Relation, for which
// kStereoSlots has no slot either.
const char* const kStereoKeep[] = {
    "Insert/Module/Patch/Source", "GEQ/On", "GEQ/LRLink", "GEQ/Band/Gain", "Delay/Time", "Delay/TimeOffset",
    "Delay/LRLink", "ToMatrix/Level", "ToMatrix/Pan", "ToMatrix/On", "ToMatrix/Pre", "Output/Phase", "Output/Gain",
};
const char* const kGroupKeep[] = {"ToMix/Pan"};
// Lists ToMatrix without Pre, matching kStMixSlots, which has no slot 16.
const char* const kStMixKeep[] = {
    "SendPoint/Pre", "ToMatrix/Level", "ToMatrix/Pan", "ToMatrix/On", "Output/Phase", "Output/Gain",
};
// Written as full paths because the first two entries lie in the Mix and Matrix collections,
// outside ChannelLink. Those two are also slots 23 and 24: a slot record does not enter a map, so
// a path needed in both roles is listed twice.
const char* const kChLinkKeep[] = {
    "Mix/Signal/Relation", "Matrix/Signal/Relation", "ChannelLink/Input/ChannelGain", "ChannelLink/Input/Filters",
    "ChannelLink/Input/EQ", "ChannelLink/Input/Gate", "ChannelLink/Input/Comp", "ChannelLink/Input/Delay",
    "ChannelLink/Input/MuteAssignment", "ChannelLink/Input/ChannelOn", "ChannelLink/Input/Fader",
    "ChannelLink/Input/PanRouting", "ChannelLink/Input/MixSend", "ChannelLink/Input/MixOn",
    "ChannelLink/Input/MatrixSend", "ChannelLink/Input/MatrixOn", "ChannelLink/Input/FXSend",
    "ChannelLink/Input/FXOn", "ChannelLink/Input/HeadAmp/Gain", "ChannelLink/Input/ToFX/On",
};

// ---------------------------------------------------------------------- slots
const SlotDesc kInputSlots[] = {
    {0, nullptr, false}, {1, "ToMix", false}, {2, "ToStMix", false}, {3, "ToMatrix", false},
    {4, "Signal/Relation", false}, {7, "ToMix/Level", false}, {8, "ToMix/Pan", false}, {9, "ToMix/On", false},
    {10, "ToMix/Pre", false}, {11, "ToStMix/Pan", false}, {12, "ToStereo/Pan", false},
    {13, "ToMatrix/Level", false}, {14, "ToMatrix/Pan", false}, {15, "ToMatrix/On", false},
    {16, "ToMatrix/Pre", false}, {17, "Input/Gain", false}, {18, "Input/GainOffset", false},
    {19, "BuiltIn/InputPort/GainOffset", false}, {20, "Slot/InputPort/GainOffset", false},
};
// No slot 4 or 19: the table names no Signal/Relation and no built-in port offset. Code that works
// across categories must expect such gaps in the numbering.
const SlotDesc kStInSlots[] = {
    {0, nullptr, false}, {1, "ToMix", false}, {2, "ToStMix", false}, {3, "ToMatrix", false},
    {7, "ToMix/Level", false}, {8, "ToMix/Pan", false}, {9, "ToMix/On", false}, {10, "ToMix/Pre", false},
    {11, "ToStMix/Pan", false}, {12, "ToStereo/Pan", false}, {13, "ToMatrix/Level", false},
    {14, "ToMatrix/Pan", false}, {15, "ToMatrix/On", false}, {16, "ToMatrix/Pre", false},
    {17, "Input/Gain", false}, {18, "Input/GainOffset", false}, {20, "Slot/InputPort/GainOffset", false},
};
const SlotDesc kFxRtnSlots[] = {
    {0, nullptr, false}, {1, "ToMix", false}, {2, "ToStMix", false}, {3, "ToMatrix", false},
    {7, "ToMix/Level", false}, {8, "ToMix/Pan", false}, {9, "ToMix/On", false}, {10, "ToMix/Pre", false},
    {11, "ToStMix/Pan", false}, {12, "ToStereo/Pan", false}, {13, "ToMatrix/Level", false},
    {14, "ToMatrix/Pan", false}, {15, "ToMatrix/On", false}, {16, "ToMatrix/Pre", false},
    {17, "Input/Gain", false}, {18, "Input/GainOffset", false},
};
// From here on the numbering has wide gaps, since buses have no ToMix or ToStMix slots. Slot
// numbers keep their meaning across categories: 13 is ToMatrix/Level in each table that lists it.
const SlotDesc kMixSlots[] = {
    {0, nullptr, false}, {3, "ToMatrix", false}, {4, "Signal/Relation", false}, {5, "Signal/PanLink", false},
    {6, "Output/Balance", false}, {12, "ToStereo/Pan", false}, {13, "ToMatrix/Level", false},
    {14, "ToMatrix/Pan", false}, {15, "ToMatrix/On", false}, {16, "ToMatrix/Pre", false},
};
// PanLink is the one slot tied to the platform. On other products slot 5 stays unregistered, yet
// Signal/PanLink is still in kMatrixCopy and so still reaches the copy map if it resolves.
const SlotDesc kMatrixSlots[] = {
    {0, nullptr, false}, {4, "Signal/Relation", false}, {5, "Signal/PanLink", true}, {6, "Output/Balance", false},
};
const SlotDesc kStereoSlots[] = {
    {0, nullptr, false}, {3, "ToMatrix", false}, {13, "ToMatrix/Level", false}, {14, "ToMatrix/Pan", false},
    {15, "ToMatrix/On", false}, {16, "ToMatrix/Pre", false},
};
// Groups have sends to the mixes but no ToMatrix slots, the reverse of the other bus tables.
const SlotDesc kGroupSlots[] = {
    {0, nullptr, false}, {1, "ToMix", false}, {7, "ToMix/Level", false}, {8, "ToMix/Pan", false},
    {9, "ToMix/On", false}, {10, "ToMix/Pre", false}, {12, "ToStereo/Pan", false},
};
const SlotDesc kStMixSlots[] = {
    {0, nullptr, false}, {3, "ToMatrix", false}, {5, "Signal/PanLink", false}, {13, "ToMatrix/Level", false},
    {14, "ToMatrix/Pan", false}, {15, "ToMatrix/On", false},
};
const SlotDesc kMonoSlots[] = {
    {0, nullptr, false}, {3, "ToMatrix", false}, {13, "ToMatrix/Level", false}, {14, "ToMatrix/Pan", false},
    {15, "ToMatrix/On", false},
};
// Entry 0 spells out the collection, since the table uses full paths; it must stay first because
// collectionName() returns the first text.
const SlotDesc kChLinkSlots[] = {
    {0, "ChannelLink", false}, {21, "ChannelLink/Input/ToMix/On", false},
    {22, "ChannelLink/Input/ToMatrix/On", false}, {23, "Mix/Signal/Relation", false},
    {24, "Matrix/Signal/Relation", false},
};

// Expands to two initializers, the slots and slotNum members, and is right only for a true array,
// not for a pointer.
#define SLOTS(a) a, sizeof a / sizeof a[0]
// The input table, counted through: 19 slots at 0 to 18, 18 keep records at 19 to 36, the
// terminator at 37, then 46 + 53 copy records at 38 to 136, which makes 137 records.
const OrvaneStLinkTableDesc kStLinkInput = {"InputChannel", false, SLOTS(kInputSlots), list(kInputKeep), true,
                                      {list(kCommon), list(kInputCopy), kNoPaths}};
const OrvaneStLinkTableDesc kStLinkStIn = {"StInChannel", false, SLOTS(kStInSlots), list(kStInKeep), true,
                                     {list(kCommon), list(kStInCopy), kNoPaths}};
const OrvaneStLinkTableDesc kStLinkFxRtn = {"FxRtnChannel", false, SLOTS(kFxRtnSlots), list(kFxRtnKeep), true,
                                      {list(kCommon), list(kFxRtnCopy), kNoPaths}};
const OrvaneStLinkTableDesc kGroup = {"Group", false, SLOTS(kGroupSlots), list(kGroupKeep), true,
                                      {list(kCommon), list(kGroupCopy), kNoPaths}};
const OrvaneStLinkTableDesc kStLinkMix = {"Mix", false, SLOTS(kMixSlots), list(kMixKeep), true,
                                    {list(kCommon), list(kMixCopy), kNoPaths}};
const OrvaneStLinkTableDesc kStLinkStMix = {"StMix", false, SLOTS(kStMixSlots), list(kStMixKeep), true,
                                      {list(kCommon), list(kStMixCopy), kNoPaths}};
const OrvaneStLinkTableDesc kStLinkMatrix = {"Matrix", false, SLOTS(kMatrixSlots), list(kMatrixKeep), true,
                                       {list(kCommon), list(kMatrixCopy), kNoPaths}};
const OrvaneStLinkTableDesc kStLinkStereo = {"Stereo", false, SLOTS(kStereoSlots), list(kStereoKeep), true,
                                       {list(kCommon), list(kStereoCopy), kNoPaths}};
// Slots only. With no map records there is nothing to separate, so the table goes without a
// terminator.
const OrvaneStLinkTableDesc kMono = {"Mono", false, SLOTS(kMonoSlots), kNoPaths, false, {kNoPaths, kNoPaths, kNoPaths}};
// Keeps parameters but copies none; the terminator is then the last record, at 5 + 20 = 25.
const OrvaneStLinkTableDesc kChLink = {"ChannelLink", true, SLOTS(kChLinkSlots), list(kChLinkKeep), true,
                                       {kNoPaths, kNoPaths, kNoPaths}};
#undef SLOTS

}  // namespace

OrvaneStLinkAddressSet::OrvaneStLinkAddressSet(MMS_CATEGORY category, const OrvaneStLinkTableDesc& desc,
                                               bool thisPlatform)
    : OrvaneMMSPluginAddressSet(category), m_Desc(desc), m_ThisPlatform(thisPlatform), m_Terminator(0) {
    // Slot numbers that the table lacks are never registered, so they need a defined null from the
    // start.
    for (MMS::PLUGIN_ADDR_INFO*& s : m_Slots) s = nullptr;
    // "InputChannel" and "ToMix/Level" give "InputChannel/ToMix/Level"; with fullPaths the prefix
    // is empty and "Mix/Signal/Relation" is taken as it stands.
    const std::string prefix = desc.fullPaths ? std::string() : std::string(desc.collection) + "/";
    // Appends to both vectors together, so index i means the same entry in each.
    auto add = [&](const char* path, int slot) {
        m_Paths.push_back(path == nullptr ? std::string(desc.collection) : prefix + path);
        m_SlotOfRecord.push_back(slot);
    };
    // Slots go first because initialize() pairs m_Records[i] with desc.slots[i], and because
    // collectionName() reads the first text.
    for (size_t i = 0; i < desc.slotNum; ++i) add(desc.slots[i].path, desc.slots[i].slot);
    for (size_t i = 0; i < desc.keep.count; ++i) add(desc.keep.paths[i], -1);
    // Noted before the copy lists are added, this is the index just behind the keep records,
    // whether or not a terminator follows.
    m_Terminator = m_Paths.size();
    if (desc.terminator) {
        // The placeholder text keeps the indexes of m_Paths and m_Records equal; the record built
        // for it below gets a null path instead.
        m_Paths.push_back(std::string());
        m_SlotOfRecord.push_back(-1);
    }
    for (const PathList& part : desc.copy)
        for (size_t i = 0; i < part.count; ++i) add(part.paths[i], -1);
    // Records are built only once all texts are in place. They point into the strings of m_Paths,
    // and a later push_back could move those strings and leave the pointers dangling. For the same
    // reason neither vector may grow after construction.
    m_Records.resize(m_Paths.size());
    for (size_t i = 0; i < m_Paths.size(); ++i) {
        MMS::PLUGIN_ADDR_INFO& r = m_Records[i];
        const bool none = desc.terminator && i == m_Terminator;
        r = MMS::PLUGIN_ADDR_INFO{none ? nullptr : m_Paths[i].c_str(), {0, 0, 0, 0, 0}, 0, 0};
    }
    // Without a terminator the index moves past the end, so the comparison in initialize() skips
    // no real record.
    if (!desc.terminator) m_Terminator = m_Records.size();
}

// Slot 0 is the collection itself.
const std::string& OrvaneStLinkAddressSet::collectionName() const { return m_Paths.front(); }

// Resolves the whole table in one call, then registers slots by number and sorts the remaining
// valid records into the two maps. A null wrapper is refused before anything is touched.
kerr_t OrvaneStLinkAddressSet::initialize(MMS::CollectionWrapper* wrapper) {
    if (wrapper == nullptr) return MMSLINK_E_GENERAL;
    (void)setAddrListResource(m_Slots, STLINK_ADDR_NUM);
    (void)setAddrMapListResource(m_Maps, STLINK_MAP_NUM);
    // The count includes the terminator, so the records keep the positions they were laid out
    // with. A failure is passed on unchanged, and no slot or map entry has been registered by
    // then.
    const kerr_t resolved = convertFastAddr(wrapper, m_Records.data(), (unsigned int)m_Records.size());
    if (KLIB_FAILED(resolved)) return resolved;
    // Slots are registered whether or not they resolved, so a registered slot can still have valid
    // at 0 and has to be checked before use.
    for (size_t i = 0; i < m_Desc.slotNum; ++i) {
        const SlotDesc& s = m_Desc.slots[i];
        if (s.thisPlatformOnly && !m_ThisPlatform) continue;
        (void)registAddr(s.slot, &m_Records[i]);
    }
    // A record that did not resolve keeps level count 0 and never matches.
    for (size_t i = m_Desc.slotNum; i < m_Records.size(); ++i) {
        // In the input table this skips index 37: records 19 to 36 go to the keep map and 38 to
        // 136 to the copy map.
        if (i == m_Terminator) continue;
        MMS::PLUGIN_ADDR_INFO* r = &m_Records[i];
        if (!r->valid) continue;
        (void)insertAddr(i < m_Terminator ? STLINK_MAP_KEEP : STLINK_MAP_COPY, r);
    }
    return 0;
}

// A concrete set consists of its constructor alone, which ties a category to a table; everything
// else comes from the base class. A new category needs a table, a line here, a class in the header
// and a case in createFor().
#define ORVANE_STLINK_SET_IMPL(NAME, CATEGORY, DESC) \
    NAME::NAME(bool thisPlatform) : OrvaneStLinkAddressSet(CATEGORY, DESC, thisPlatform) {}
ORVANE_STLINK_SET_IMPL(OrvaneStLinkAddressSetInput, MMS_CATEGORY_INPUT, kStLinkInput)
ORVANE_STLINK_SET_IMPL(OrvaneStLinkAddressSetStIn, MMS_CATEGORY_STIN, kStLinkStIn)
ORVANE_STLINK_SET_IMPL(OrvaneStLinkAddressSetFxRtn, MMS_CATEGORY_FXRTN, kStLinkFxRtn)
ORVANE_STLINK_SET_IMPL(OrvaneStLinkAddressSetGroup, MMS_CATEGORY_GROUP, kGroup)
ORVANE_STLINK_SET_IMPL(OrvaneStLinkAddressSetMix, MMS_CATEGORY_MIX, kStLinkMix)
ORVANE_STLINK_SET_IMPL(OrvaneStLinkAddressSetStMix, MMS_CATEGORY_STMIX, kStLinkStMix)
ORVANE_STLINK_SET_IMPL(OrvaneStLinkAddressSetMatrix, MMS_CATEGORY_MATRIX, kStLinkMatrix)
ORVANE_STLINK_SET_IMPL(OrvaneStLinkAddressSetStereo, MMS_CATEGORY_STEREO, kStLinkStereo)
ORVANE_STLINK_SET_IMPL(OrvaneStLinkAddressSetMono, MMS_CATEGORY_MONO, kMono)
ORVANE_STLINK_SET_IMPL(OrvaneStLinkAddressSetChLink, MMS_CATEGORY_CHANNELLINK, kChLink)
#undef ORVANE_STLINK_SET_IMPL

OrvaneMMSPluginAddressSet* OrvaneStLinkAddressSetFactory::create(MMS_CATEGORY category) {
    // The product type is asked for on every call, so the result follows whatever
    // currentProductType() reports at that moment.
    return createFor(category, MMSFUNC::currentProductType());
}

// The platform test decides two things: whether a category exists for the product at all, and,
// through the constructor argument, whether platform-only slots are registered.
OrvaneMMSPluginAddressSet* OrvaneStLinkAddressSetFactory::createFor(MMS_CATEGORY category, unsigned int productType) {
    const bool here = MMSFUNC::isThisPlatform(productType);
    switch (category) {
    case MMS_CATEGORY_INPUT: return new (std::nothrow) OrvaneStLinkAddressSetInput(here);
    case MMS_CATEGORY_STIN: return new (std::nothrow) OrvaneStLinkAddressSetStIn(here);
    case MMS_CATEGORY_FXRTN: return new (std::nothrow) OrvaneStLinkAddressSetFxRtn(here);
    // Group, StMix and Mono exist only on the other products, so callers on this platform must
    // expect null for them.
    case MMS_CATEGORY_GROUP: return here ? nullptr : new (std::nothrow) OrvaneStLinkAddressSetGroup(here);
    case MMS_CATEGORY_MIX: return new (std::nothrow) OrvaneStLinkAddressSetMix(here);
    case MMS_CATEGORY_STMIX: return here ? nullptr : new (std::nothrow) OrvaneStLinkAddressSetStMix(here);
    case MMS_CATEGORY_MATRIX: return new (std::nothrow) OrvaneStLinkAddressSetMatrix(here);
    case MMS_CATEGORY_STEREO: return new (std::nothrow) OrvaneStLinkAddressSetStereo(here);
    case MMS_CATEGORY_MONO: return here ? nullptr : new (std::nothrow) OrvaneStLinkAddressSetMono(here);
    // The reverse case: the channel-link set is made only on this platform.
    case MMS_CATEGORY_CHANNELLINK: return here ? new (std::nothrow) OrvaneStLinkAddressSetChLink(here) : nullptr;
    default: return nullptr;
    }
}

}  // namespace ORVANE
