/*
 * Holds one constant parameter table per effect type and answers lookups over them by name or
 * index. Small helper functions build the records, the tables list them in id order, and kTypes
 * ties each table to a plug-in name whose position is the type index. The free functions start
 * from a type name or a full "Type/Name" address, while FxAddressConverter keeps one type index,
 * set by changeFxType, and resolves later lookups against it. A failed search yields kFxNone,
 * which lies above every valid index, so passing it on to an index lookup gives null.
 */
#include "FxAPI/fxapi_FxParamInfo.h"

#include "FxAPI/fxapi_TempoLink.h"
#include "klib/klib_cfg.h"
#include "klib/klib_string.h"

namespace FXAPI {

namespace {

// ------------------------------------------------------ parameter definitions
// One helper per definition; where a name has two definitions the helper
// names the types it belongs to.

constexpr FxAddressInfo prm(uint32_t id, const char* name, uint32_t type, int32_t min, int32_t max, int32_t def,
                            const char* unit, uint32_t kind, bool hasNominal = false, int32_t nominal = 0,
                            FxChangeHandler handler = nullptr) {
    // The record is filled by position, so this order must follow the fields of FxAddressInfo. The
    // 1 after def is the step and the 1 after nominal is the scale, both the same for every
    // parameter.
    return FxAddressInfo{id, name, type, min, max, def, 1, hasNominal, nominal, 1, unit, kind, handler};
}

// A helper without a name argument fixes everything but id and default, so changing a range here
// changes it in each table that uses the helper.
constexpr FxAddressInfo ReverbTime(uint32_t id, int32_t def) { return prm(id, "ReverbTime", FX_UINT8, 0, 69, def, "s", 5); }
constexpr FxAddressInfo RoomSizeHD(uint32_t id, int32_t def) { return prm(id, "RoomSize", FX_UINT8, 0, 4, def, nullptr, 0); }
// Shares the name "RoomSize" with RoomSizeHD but runs to 127 instead of 4, so a range can only be
// looked up together with the effect type.
constexpr FxAddressInfo RoomSizeER(uint32_t id, int32_t def) { return prm(id, "RoomSize", FX_UINT8, 0, 127, def, "m", 10); }
constexpr FxAddressInfo PlateType(uint32_t id, int32_t def) { return prm(id, "PlateType", FX_UINT8, 0, 2, def, nullptr, 0); }
constexpr FxAddressInfo InitialDelay(uint32_t id, int32_t def) { return prm(id, "InitialDelay", FX_UINT8, 0, 127, def, "ms", 13); }
constexpr FxAddressInfo ReverbDelay(uint32_t id, int32_t def) { return prm(id, "ReverbDelay", FX_UINT8, 0, 127, def, "ms", 13); }
// The range starts at 34, not 0, so a zeroed value is below the minimum of this parameter.
constexpr FxAddressInfo HighDampFreq(uint32_t id, int32_t def) { return prm(id, "HighDampFreq", FX_UINT8, 34, 60, def, "Hz", 15); }
constexpr FxAddressInfo HighRatio(uint32_t id, int32_t def) { return prm(id, "HighRatio", FX_UINT8, 1, 10, def, nullptr, 1); }
constexpr FxAddressInfo HPF(uint32_t id, int32_t def) { return prm(id, "HPF", FX_UINT8, 0, 104, def, "Hz", 6); }
constexpr FxAddressInfo LPF(uint32_t id, int32_t def) { return prm(id, "LPF", FX_UINT8, 16, 117, def, "Hz", 6); }
constexpr FxAddressInfo Diffusion(uint32_t id, int32_t def) { return prm(id, "Diffusion", FX_UINT8, 0, 10, def, nullptr, 0); }
constexpr FxAddressInfo Liveness(uint32_t id, int32_t def) { return prm(id, "Liveness", FX_UINT8, 0, 10, def, nullptr, 0); }
constexpr FxAddressInfo DensityQ5(uint32_t id, int32_t def) { return prm(id, "Density", FX_UINT8, 0, 4, def, nullptr, 0); }
constexpr FxAddressInfo DensityER(uint32_t id, int32_t def) { return prm(id, "Density", FX_UINT8, 0, 3, def, nullptr, 0); }
constexpr FxAddressInfo ERRevBalance(uint32_t id, int32_t def) { return prm(id, "ERRevBalance", FX_UINT8, 0, 126, def, nullptr, 19); }
constexpr FxAddressInfo TypeER(uint32_t id, int32_t def) { return prm(id, "Type", FX_UINT8, 0, 5, def, nullptr, 7); }
constexpr FxAddressInfo TypeGate(uint32_t id, int32_t def) { return prm(id, "Type", FX_UINT8, 0, 1, def, nullptr, 8); }
// The value type is signed because the range goes below zero; -99 to 99 fits into 8 bits. The
// nominal value is 0, the middle of the range.
constexpr FxAddressInfo Feedback(uint32_t id, const char* name, int32_t def) {
    return prm(id, name, FX_INT8, -99, 99, def, "%", 0, true, 0);
}
// The maximum is twice that of Delay13500. Both need the 16-bit type, as even the
// minimum-to-maximum span is far above 255.
constexpr FxAddressInfo DelayMono(uint32_t id, int32_t def) { return prm(id, "Delay", FX_UINT16, 10, 27000, def, "ms", 20); }
constexpr FxAddressInfo Delay13500(uint32_t id, const char* name, int32_t def) {
    return prm(id, name, FX_UINT16, 10, 13500, def, "ms", 20);
}
constexpr FxAddressInfo Delay16383(uint32_t id, const char* name, int32_t def) {
    return prm(id, name, FX_UINT16, 10, 16383, def, "ms", 20);
}
// Has the same 0 to 100 range as LevelN, but a signed value type and a "%" unit, so the two
// helpers are not interchangeable.
constexpr FxAddressInfo LevelLCR(uint32_t id, const char* name, int32_t def) {
    return prm(id, name, FX_INT8, 0, 100, def, "%", 0);
}
constexpr FxAddressInfo SyncOn(uint32_t id, int32_t def) { return prm(id, "SyncOn", FX_UINT8, 0, 1, def, nullptr, 16); }
// Note and Tempo records are the ones that carry a change handler; it is passed in because each
// effect type has its own. The delay times and SyncOn have none, so writing those runs no handler.
constexpr FxAddressInfo NoteDelay(uint32_t id, const char* name, int32_t def, FxChangeHandler handler) {
    return prm(id, name, FX_UINT8, 0, 14, def, nullptr, 9, false, 0, handler);
}
// Unlike NoteDelay, which allows 0 and 1, the modulation effects accept notes from 2 upwards.
constexpr FxAddressInfo NoteMod(uint32_t id, int32_t def, FxChangeHandler handler) {
    return prm(id, "Note", FX_UINT8, 2, 14, def, nullptr, 9, false, 0, handler);
}
constexpr FxAddressInfo Tempo(uint32_t id, int32_t def, FxChangeHandler handler) {
    return prm(id, "Tempo", FX_UINT16, 100, 2000, def, "ms", 0, false, 0, handler);
}
// Differs from FrequencyMod only in the value type. storeTypeOf turns this one into 0x102 and the
// other into 0x101, so merging the two would change the store type of one of them.
constexpr FxAddressInfo FrequencyChorus(uint32_t id, int32_t def) { return prm(id, "Frequency", FX_UINT16, 0, 127, def, "Hz", 11); }
constexpr FxAddressInfo FrequencyMod(uint32_t id, int32_t def) { return prm(id, "Frequency", FX_UINT8, 0, 127, def, "Hz", 11); }
constexpr FxAddressInfo Depth(uint32_t id, const char* name, int32_t def) {
    return prm(id, name, FX_UINT8, 0, 100, def, "%", 0);
}
constexpr FxAddressInfo ModDelay(uint32_t id, int32_t def) { return prm(id, "ModDelay", FX_UINT8, 0, 127, def, "ms", 12); }
constexpr FxAddressInfo Stage(uint32_t id, int32_t def) { return prm(id, "Stage", FX_UINT8, 3, 11, def, nullptr, 0); }
constexpr FxAddressInfo Pitch(uint32_t id, const char* name, int32_t def) {
    return prm(id, name, FX_INT8, -24, 24, def, nullptr, 0, true, 0);
}
constexpr FxAddressInfo Fine(uint32_t id, const char* name, int32_t def) {
    return prm(id, name, FX_INT8, -50, 50, def, nullptr, 0, true, 0);
}
constexpr FxAddressInfo LevelN(uint32_t id, const char* name, int32_t def) {
    return prm(id, name, FX_UINT8, 0, 100, def, nullptr, 0);
}
// The nominal value 63 is the exact middle of 0 to 126, with 63 steps to either side. The maximum
// of 126 still fits the signed 8-bit type, which ends at 127.
constexpr FxAddressInfo Pan(uint32_t id, const char* name, int32_t def) {
    return prm(id, name, FX_INT8, 0, 126, def, nullptr, 18, true, 63);
}
// InitialDelay, ReverbDelay and ModDelay have the same range and unit but another kind, and the
// kind selects the expression, so these helpers must stay apart.
constexpr FxAddressInfo DelayN(uint32_t id, const char* name, int32_t def) {
    return prm(id, name, FX_UINT8, 0, 127, def, "ms", 14);
}

// ------------------------------------------------------------ type tables

const FxAddressInfo kRevHDHall[] = {ReverbTime(0, 19), RoomSizeHD(1, 3), InitialDelay(2, 32), HighDampFreq(3, 55),
                                    HighRatio(4, 8),   HPF(5, 35),       LPF(6, 117)};
// Uses the same parameters at the same ids as kRevHDHall; only the defaults differ.
const FxAddressInfo kRevHDRoom[] = {ReverbTime(0, 9), RoomSizeHD(1, 3), InitialDelay(2, 3), HighDampFreq(3, 50),
                                    HighRatio(4, 5),  HPF(5, 19),       LPF(6, 99)};
// Id 1 is PlateType with range 0 to 2 here, while the hall and room tables have RoomSize with 0 to
// 4 there. A value 4 kept at id 1 would be out of range after a change to this type.
const FxAddressInfo kRevHDPlate[] = {ReverbTime(0, 21), PlateType(1, 0), InitialDelay(2, 13), HighDampFreq(3, 47),
                                     HighRatio(4, 7),   HPF(5, 16),      LPF(6, 96)};
// InitialDelay is id 1 here but id 2 in the RevHD tables. Ids have a meaning only within their own
// table, so values cannot be carried from one effect type to another by id.
const FxAddressInfo kQ5Hall[] = {ReverbTime(0, 15), InitialDelay(1, 25),  HighRatio(2, 7),     Diffusion(3, 7),
                                 DensityQ5(4, 3),   HPF(5, 24),           LPF(6, 94),          ReverbDelay(7, 1),
                                 ERRevBalance(8, 55), Feedback(9, "FeedbackGain", 0)};
const FxAddressInfo kQ5Room[] = {ReverbTime(0, 13), InitialDelay(1, 2),   HighRatio(2, 4),     Diffusion(3, 7),
                                 DensityQ5(4, 1),   HPF(5, 34),           LPF(6, 106),         ReverbDelay(7, 2),
                                 ERRevBalance(8, 48), Feedback(9, "FeedbackGain", 0)};
const FxAddressInfo kQ5Plate[] = {ReverbTime(0, 17), InitialDelay(1, 12),  HighRatio(2, 9),     Diffusion(3, 6),
                                  DensityQ5(4, 2),   HPF(5, 36),           LPF(6, 106),         ReverbDelay(7, 0),
                                  ERRevBalance(8, 126), Feedback(9, "FeedbackGain", 0)};
// The first number in each entry must count up from 0 without gaps, since findByName rejects a
// record whose id is not its position. Insert a parameter in the middle and the later ids have to
// move with it.
const FxAddressInfo kEarlyRef[] = {TypeER(0, 5),    RoomSizeER(1, 44),  Liveness(2, 9), InitialDelay(3, 7),
                                   Diffusion(4, 7), DensityER(5, 3),    Feedback(6, "FeedbackGain", 8),
                                   HighRatio(7, 10), HPF(8, 26),        LPF(9, 99)};
// Matches the layout of kEarlyRef, but Type allows only 0 and 1 instead of 0 to 5, so the same
// Type number may be valid in one table and not in the other.
const FxAddressInfo kGateReverb[] = {TypeGate(0, 0),  RoomSizeER(1, 9),  Liveness(2, 8), InitialDelay(3, 0),
                                     Diffusion(4, 7), DensityER(5, 1),   Feedback(6, "FeedbackGain", 0),
                                     HighRatio(7, 4), HPF(8, 19),        LPF(9, 108)};
// The defaults of the linked parameters agree: Delay 5000 is ten times Tempo 500.
const FxAddressInfo kMonoDelay[] = {DelayMono(0, 5000), Feedback(1, "FeedbackGain", 20), HighRatio(2, 6), HPF(3, 35),
                                    LPF(4, 105),        SyncOn(5, 1), NoteDelay(6, "Note", 9, onTempoLink_MonoDelay),
                                    Tempo(7, 500, onTempoLink_MonoDelay)};
const FxAddressInfo kStereoDelay[] = {Delay13500(0, "DelayL", 2700),
                                      Delay13500(1, "DelayR", 3750),
                                      Feedback(2, "FeedbackGainL", 40),
                                      Feedback(3, "FeedbackGainR", 25),
                                      HighRatio(4, 5),
                                      HPF(5, 0),
                                      LPF(6, 115),
                                      SyncOn(7, 1),
                                      NoteDelay(8, "NoteL", 6, onTempoLink_StereoDelay),
                                      NoteDelay(9, "NoteR", 8, onTempoLink_StereoDelay),
                                      Tempo(10, 500, onTempoLink_StereoDelay)};
// The defaults are tied to each other. Ten times Tempo 378 is 3780, the default of DelayC; DelayL
// 1890 is half of that and DelayR 2520 is two thirds. Changing the Tempo default alone would break
// these ratios.
const FxAddressInfo kDelayLCR[] = {Delay16383(0, "DelayL", 1890),
                                   Delay16383(1, "DelayC", 3780),
                                   Delay16383(2, "DelayR", 2520),
                                   Delay16383(3, "DelayFeedback", 3770),
                                   Feedback(4, "FeedbackGain", 11),
                                   HighRatio(5, 4),
                                   HPF(6, 31),
                                   LPF(7, 102),
                                   LevelLCR(8, "LevelL", 50),
                                   LevelLCR(9, "LevelC", 95),
                                   LevelLCR(10, "LevelR", 50),
                                   SyncOn(11, 1),
                                   NoteDelay(12, "NoteL", 6, onTempoLink_DelayLCR),
                                   NoteDelay(13, "NoteC", 9, onTempoLink_DelayLCR),
                                   NoteDelay(14, "NoteR", 7, onTempoLink_DelayLCR),
                                   NoteDelay(15, "NoteFeedback", 9, onTempoLink_DelayLCR),
                                   Tempo(16, 378, onTempoLink_DelayLCR)};
// Ten times Tempo 358 is 3580; the 1790 defaults are half of it and DelayR 1193 is a third,
// rounded down. The note defaults follow the same split: 6 for the halves and 4 for the third.
const FxAddressInfo kEcho[] = {Delay13500(0, "DelayL", 1790),
                               Delay13500(1, "DelayR", 1193),
                               Delay13500(2, "DelayFeedbackL", 1790),
                               Delay13500(3, "DelayFeedbackR", 1790),
                               Feedback(4, "FeedbackGainL", 30),
                               Feedback(5, "FeedbackGainR", -30),
                               Feedback(6, "CrossFeedbackGain", 25),
                               HighRatio(7, 7),
                               HPF(8, 7),
                               LPF(9, 111),
                               SyncOn(10, 1),
                               NoteDelay(11, "NoteL", 6, onTempoLink_Echo),
                               NoteDelay(12, "NoteR", 4, onTempoLink_Echo),
                               NoteDelay(13, "NoteFeedbackL", 6, onTempoLink_Echo),
                               NoteDelay(14, "NoteFeedbackR", 6, onTempoLink_Echo),
                               Tempo(15, 358, onTempoLink_Echo)};
// SyncOn defaults to 0 in the modulation and pitch types, but to 1 in the delay types.
const FxAddressInfo kChorus[] = {FrequencyChorus(0, 14), Depth(1, "AMDepth", 30), Depth(2, "PMDepth", 60),
                                 ModDelay(3, 70),        SyncOn(4, 0),            NoteMod(5, 9, onTempoLink_Chorus),
                                 Tempo(6, 500, onTempoLink_Chorus)};
const FxAddressInfo kFlange[] = {FrequencyMod(0, 6), Depth(1, "Depth", 62),           ModDelay(2, 75),
                                 Feedback(3, "FeedbackGain", -70), SyncOn(4, 0),      NoteMod(5, 9, onTempoLink_Flange),
                                 Tempo(6, 500, onTempoLink_Flange)};
// There is no feedback parameter, so SyncOn, Note and Tempo sit at 3, 4 and 5, one lower than in
// kChorus and kFlange. A handler receives such an id, which is therefore tied to its own table.
const FxAddressInfo kSymphonic[] = {FrequencyMod(0, 16), Depth(1, "Depth", 70), ModDelay(2, 50), SyncOn(3, 0),
                                    NoteMod(4, 9, onTempoLink_Symphonic), Tempo(5, 500, onTempoLink_Symphonic)};
const FxAddressInfo kPhaser[] = {FrequencyMod(0, 19), Depth(1, "Depth", 30), Feedback(2, "FeedbackGain", 55),
                                 Stage(3, 9),         HPF(4, 16),            LPF(5, 117),
                                 SyncOn(6, 0),        NoteMod(7, 9, onTempoLink_Phaser),
                                 Tempo(8, 500, onTempoLink_Phaser)};
// Each parameter of the two voices comes as a neighbouring pair, the first voice at the even id up
// to Delay2 at 9. Pan1 and Pan2 default to 0 and 126, the two ends of the range.
const FxAddressInfo kDualPitch[] = {Pitch(0, "Pitch1", 0),
                                    Pitch(1, "Pitch2", 0),
                                    Fine(2, "Fine1", 6),
                                    Fine(3, "Fine2", -5),
                                    LevelN(4, "Level1", 100),
                                    LevelN(5, "Level2", 100),
                                    Pan(6, "Pan1", 0),
                                    Pan(7, "Pan2", 126),
                                    DelayN(8, "Delay1", 1),
                                    DelayN(9, "Delay2", 2),
                                    Feedback(10, "FeedbackGain1", 0),
                                    Feedback(11, "FeedbackGain2", 0),
                                    SyncOn(12, 0),
                                    NoteDelay(13, "Note1", 6, onTempoLink_DualPitch),
                                    NoteDelay(14, "Note2", 6, onTempoLink_DualPitch),
                                    Tempo(15, 500, onTempoLink_DualPitch)};
// Has the same ids and ranges as kMonoDelay, but its own handler and partly other defaults.
const FxAddressInfo kPingPongDelay[] = {DelayMono(0, 5000), Feedback(1, "FeedbackGain", 14), HighRatio(2, 4), HPF(3, 0),
                                        LPF(4, 115),        SyncOn(5, 1), NoteDelay(6, "Note", 9, onTempoLink_PingPongDelay),
                                        Tempo(7, 500, onTempoLink_PingPongDelay)};

// The argument must be the array itself: the count comes from sizeof, which would be wrong for a
// pointer. The name fills both name and typeName, and the meter table is null with count 0, so
// meter lookups on these types find nothing.
#define FX_TYPE(name, table) \
    { name, name, table, (uint32_t)(sizeof table / sizeof table[0]), nullptr, 0 }

// The position of a row is the type index that callers receive, so reordering rows renumbers the
// types. A new type needs a larger kFxTypeCount as well; a count above the number of rows would
// leave trailing entries with null names, which the name searches would then compare.
const FxTypeInfo kTypes[kFxTypeCount] = {
    FX_TYPE("RevHDHall", kRevHDHall),     FX_TYPE("RevHDRoom", kRevHDRoom),     FX_TYPE("RevHDPlate", kRevHDPlate),
    FX_TYPE("Q5Hall", kQ5Hall),           FX_TYPE("Q5Room", kQ5Room),           FX_TYPE("Q5Plate", kQ5Plate),
    FX_TYPE("EarlyRef", kEarlyRef),       FX_TYPE("GateReverb", kGateReverb),   FX_TYPE("MonoDelay", kMonoDelay),
    FX_TYPE("StereoDelay", kStereoDelay), FX_TYPE("DelayLCR", kDelayLCR),       FX_TYPE("Echo", kEcho),
    FX_TYPE("Chorus", kChorus),           FX_TYPE("Flange", kFlange),           FX_TYPE("Symphonic", kSymphonic),
    FX_TYPE("Phaser", kPhaser),           FX_TYPE("DualPitch", kDualPitch),     FX_TYPE("PingPongDelay", kPingPongDelay),
};

#undef FX_TYPE

bool sameName(const char* a, const char* b) { return klib_strncmp(a, b, kFxNameLength) == 0; }

// The position of the first "/" within the name length, or kFxNone.
uint32_t slashOf(const char* text) {
    // The length is tested before the character is read, so at most 32 characters are touched and
    // the result is at most 31.
    for (uint32_t i = 0; i < kFxNameLength && text[i] != '\0'; ++i)
        if (text[i] == '/') return i;
    return kFxNone;
}

// Whether the first n characters of text name the type (compared as a
// whole name, so "Echo" does not match "EchoX").
bool prefixNames(const char* text, uint32_t n, const char* type) {
    // The copy gives the prefix its own terminator, as the text itself goes on with "/". The
    // buffer holds n characters plus that terminator, so n must not exceed 32; the callers pass a
    // slash position, which is at most 31.
    char prefix[kFxNameLength + 1];
    for (uint32_t i = 0; i < n; ++i) prefix[i] = text[i];
    prefix[n] = '\0';
    return sameName(prefix, type);
}

// Serves both parameter and meter tables, which only need the members name and id. The search is
// linear and the first matching name wins.
template <class Info>
uint32_t findByName(const Info* table, uint32_t count, const char* name) {
    // This is the normal path for meters, since the built-in types have no meter table.
    if (table == nullptr) return kFxNone;
    for (uint32_t i = 0; i < count; ++i) {
        if (!sameName(table[i].name, name)) continue;
        // Callers use the result as an index into the table, so a record whose id differs from its
        // position is reported with a debug break and treated as not found, instead of returning
        // one of two conflicting numbers.
        if (table[i].id != i) {
            (void)klib_cfg_dbgbrk("lib/FxAPI/fxapi_FxParamInfo", __LINE__);
            return kFxNone;
        }
        return i;
    }
    return kFxNone;
}

}  // namespace

uint32_t storeTypeOf(uint32_t valueType) {
    // Indexed by FxValueType, so the order must follow that enum. FX_INT8, for example, is 3 and
    // gives 0x001.
    static const uint32_t kCodes[6] = {0x101, 0x102, 0x104, 0x001, 0x002, 0x004};
    return valueType < 6 ? kCodes[valueType] : 0;
}

uint32_t getFxTypeIndex(const char* pluginName) {
    if (pluginName == nullptr) return kFxNone;
    for (uint32_t i = 0; i < kFxTypeCount; ++i)
        if (sameName(pluginName, kTypes[i].name)) return i;
    return kFxNone;
}

// The inner call may return kFxNone; the index overload turns that into null, so no check is
// needed here.
const FxTypeInfo* getFxTypeInfo(const char* pluginName) { return getFxTypeInfo(getFxTypeIndex(pluginName)); }

const FxTypeInfo* getFxTypeInfo(uint32_t index) { return index < kFxTypeCount ? &kTypes[index] : nullptr; }

const FxAddressInfo* getFxAddressInfo(const char* pluginName, uint32_t index) {
    const FxTypeInfo* type = getFxTypeInfo(pluginName);
    // The type is tested first because the other two conditions read through it.
    if (type == nullptr || type->parameters == nullptr || index >= type->parameterCount) return nullptr;
    return &type->parameters[index];
}

// Splits at the first slash and searches the types, then that type's parameters. For "Echo/Tempo"
// the slash is at 4, "Echo" selects type 11 and "Tempo" gives 15. A text without a slash fails
// here, whereas the converter accepts a bare name.
uint32_t getFxAddressInfo(const char* address) {
    if (address == nullptr) return kFxNone;
    const uint32_t slash = slashOf(address);
    if (slash == kFxNone) return kFxNone;
    const FxTypeInfo* type = nullptr;
    // The loop stops at the first match because type is then no longer null.
    for (uint32_t i = 0; i < kFxTypeCount && type == nullptr; ++i)
        if (prefixNames(address, slash, kTypes[i].name)) type = &kTypes[i];
    // An unknown type name just fails, without the debug break that namePart raises for a wrong
    // prefix.
    if (type == nullptr) return kFxNone;
    return findByName(type->parameters, type->parameterCount, address + slash + 1);
}

// ------------------------------------------------------------ the converter

const FxTypeInfo* FxAddressConverter::current() const { return getFxTypeInfo(m_Type); }

kerr_t FxAddressConverter::changeFxType(const char* pluginName) {
    // The index is stored even when the search fails, so a failed change drops the former type
    // instead of keeping it. Lookups by name or index then fail until a later change succeeds.
    m_Type = getFxTypeIndex(pluginName);
    return m_Type == kFxNone ? KERR_FAIL : 0;
}

const char* FxAddressConverter::fxType() const {
    const FxTypeInfo* type = current();
    return type != nullptr ? type->typeName : nullptr;
}

uint32_t FxAddressConverter::paramNum() const {
    const FxTypeInfo* type = current();
    return type != nullptr ? type->parameterCount : 0;
}

namespace {

// The name part of a "Name" or "Type/Name" text of the current type, or null.
const char* namePart(const char* address, const FxTypeInfo* type) {
    // A missing type is caught here, so that paramId and meterId may read through type whenever
    // they get a name back.
    if (address == nullptr || type == nullptr) return nullptr;
    const uint32_t slash = slashOf(address);
    // Without a slash in the first 32 characters the whole text counts as the name.
    if (slash == kFxNone) return address;
    // The prefix must be the current type: with "Echo" selected, "Echo/DelayL" yields "DelayL",
    // while "Chorus/Tempo" breaks and yields null. The converter does not switch types by itself.
    if (!prefixNames(address, slash, type->name)) {
        (void)klib_cfg_dbgbrk("lib/FxAPI/fxapi_FxParamInfo", __LINE__);
        return nullptr;
    }
    // Points into the caller's text, so it is valid only as long as that text is.
    return address + slash + 1;
}

}  // namespace

uint32_t FxAddressConverter::paramId(const char* address) const {
    const FxTypeInfo* type = current();
    const char* name = namePart(address, type);
    // The null test on name also covers type, since namePart gives no name without a type.
    return name != nullptr ? findByName(type->parameters, type->parameterCount, name) : kFxNone;
}

const FxAddressInfo* FxAddressConverter::addressInfo(uint32_t index) const {
    const FxTypeInfo* type = current();
    if (type == nullptr || type->parameters == nullptr || index >= type->parameterCount) return nullptr;
    return &type->parameters[index];
}

// An unknown name arrives as kFxNone, which fails the index check of the other overload and gives
// null.
const FxAddressInfo* FxAddressConverter::addressInfo(const char* address) const { return addressInfo(paramId(address)); }

uint32_t FxAddressConverter::meterNum() const {
    const FxTypeInfo* type = current();
    return type != nullptr ? type->meterCount : 0;
}

uint32_t FxAddressConverter::meterId(const char* address) const {
    const FxTypeInfo* type = current();
    const char* name = namePart(address, type);
    // With a null meter table findByName returns kFxNone at once, so even a well-formed address
    // has no meter id.
    return name != nullptr ? findByName(type->meters, type->meterCount, name) : kFxNone;
}

const FxMeterInfo* FxAddressConverter::meterInfo(uint32_t index) const {
    const FxTypeInfo* type = current();
    // Besides a missing type this refuses a type without meters, which is the case for each row of
    // kTypes.
    if (type == nullptr || type->meters == nullptr || index >= type->meterCount) return nullptr;
    return &type->meters[index];
}

const FxMeterInfo* FxAddressConverter::meterInfo(const char* address) const { return meterInfo(meterId(address)); }

}  // namespace FXAPI
