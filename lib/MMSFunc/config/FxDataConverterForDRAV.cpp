/*
 * Converts the effect units of older KR data to the effects and value steps used here. convertFx()
 * reads each unit's plugin name and picks one of three routes: replaceFx() swaps the effect for a
 * default reverb, convertReverb() renames it and keeps two settings, and convertFxParam() keeps
 * the name and moves, converts or limits the values. The fromKRCnv functions turn older quantities
 * into step numbers 0 to 127 by searching value tables; the phaser stage is plain arithmetic.
 */
#include "MMSFunc/config/FxDataConverterForDRAV.h"

#include <math.h>
#include <string.h>

#include <string>

#include "MMSFunc/IFxTypeInfo.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "klib/klib_cfg.h"

namespace MMSFUNC {

bool FxDataConverterForDRAV::m_initialized = false;

namespace {

const unsigned int kUnits = 2;
// Size of a unit's value bank. writeDefaults() and the mapped route of convertFxParam() write up
// to its end, so that no value of the older layout is left behind.
const unsigned int kBankValues = 64;
const unsigned int kNameChars = 32;
// convertReverb() expects this kind at parameter position 2 and writes the converted delay only if
// it finds it there.
const unsigned int kKindInitialDelay = 13;

const char kPluginName[] = "FX/Param/PluginName";
const char kLibraryName[] = "FX/Param/LibraryName";
const char kBankValue[] = "FX/Param/Bank/Value";
const char kBypass[] = "FX/Bypass";

struct Renamed {
    const char* older;
    const char* newer;
    // Filled in by initialize(). While it is null, convertFx() passes the unit to
    // convertFxParam(), which leaves names outside kKept alone, so the unit keeps its older name
    // and values.
    const FxTypeInfo* type;
};

Renamed g_Replaced[] = {
    {"ReverbStage", "RevHDHall", nullptr},   {"ReverseGate", "RevHDHall", nullptr},
    {"Delay->Reverb", "RevHDHall", nullptr}, {"SingleDelay", "RevHDHall", nullptr},
    {"MultiBandComp", "RevHDHall", nullptr},
};

Renamed g_Reverbs[] = {
    {"ReverbHall", "RevHDHall", nullptr},
    {"ReverbRoom", "RevHDRoom", nullptr},
    {"ReverbPlate", "RevHDPlate", nullptr},
};

typedef int (*ValueConversion)(int);

// A row's position is the older value index. Within a map the new indices rise from 0 without
// gaps, and convertFxParam() relies on that when it clears the rest of the bank.
struct MapRow {
    int newIndex;  // -1: dropped
    ValueConversion conversion;
};

const int kDrop = -1;

// Position 6 is dropped, so the older values 7 to 10 move down to 6 to 9.
const MapRow kMapR[] = {{0, nullptr}, {1, &FxDataConverterForDRAV::fromKRCnvEarlyRefRoomSize}, {2, nullptr},
                        {3, &FxDataConverterForDRAV::fromKRCnvReverbInitialDelay}, {4, nullptr}, {5, nullptr},
                        {kDrop, nullptr}, {6, nullptr}, {7, nullptr}, {8, nullptr}, {9, nullptr}};
const MapRow kMapC[] = {{0, &FxDataConverterForDRAV::fromKRCnvChorusFrequency}, {1, nullptr}, {2, nullptr},
                        {3, &FxDataConverterForDRAV::fromKRCnvChorusModDelay}, {kDrop, nullptr}, {kDrop, nullptr},
                        {kDrop, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr}};
const MapRow kMapF[] = {{0, &FxDataConverterForDRAV::fromKRCnvChorusFrequency}, {1, nullptr},
                        {2, &FxDataConverterForDRAV::fromKRCnvChorusModDelay}, {3, nullptr}, {kDrop, nullptr},
                        {kDrop, nullptr}, {kDrop, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr}};
const MapRow kMapS[] = {{0, &FxDataConverterForDRAV::fromKRCnvChorusFrequency}, {1, nullptr},
                        {2, &FxDataConverterForDRAV::fromKRCnvChorusModDelay}, {kDrop, nullptr}, {kDrop, nullptr},
                        {kDrop, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}};
const MapRow kMapP[] = {{0, &FxDataConverterForDRAV::fromKRCnvChorusFrequency}, {1, nullptr}, {2, nullptr},
                        {kDrop, nullptr}, {kDrop, nullptr}, {3, &FxDataConverterForDRAV::fromKRCnvPhaserStage},
                        {4, nullptr}, {5, nullptr}, {6, nullptr}, {7, nullptr}, {8, nullptr}};
const MapRow kMapD[] = {{0, nullptr}, {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr},
                        {6, nullptr}, {7, nullptr}, {8, &FxDataConverterForDRAV::fromKRCnvDualPitchDelay},
                        {9, &FxDataConverterForDRAV::fromKRCnvDualPitchDelay}, {10, nullptr}, {11, nullptr},
                        {kDrop, nullptr}, {12, nullptr}, {13, nullptr}, {14, nullptr}, {15, nullptr}};

struct Kept {
    const char* name;
    const MapRow* map;  // null: the values are only limited
    unsigned int count;
};

// Expands to two initialisers, the map and its row count, so the count follows the table when rows
// are added.
#define MAP(m) m, (unsigned int)(sizeof m / sizeof m[0])
const Kept kKept[] = {
    {"EarlyRef", MAP(kMapR)},   {"GateReverb", MAP(kMapR)}, {"MonoDelay", nullptr, 0},
    {"StereoDelay", nullptr, 0}, {"DelayLCR", nullptr, 0},  {"Echo", nullptr, 0},
    {"PingPongDelay", nullptr, 0}, {"Chorus", MAP(kMapC)},  {"Flange", MAP(kMapF)},
    {"Symphonic", MAP(kMapS)},  {"Phaser", MAP(kMapP)},     {"DualPitch", MAP(kMapD)},
};
#undef MAP

// Step values in whole tenths (hundredths for the frequency), so that equal
// quantities meet exactly.
struct StepTable {
    int steps[128];
};

// The small addend lifts a half that floating-point arithmetic left just below .5. Step 116 of the
// modulation delay is 32.75 ms, or 327.5 tenths, and becomes 328.
int roundHalfUp(double v) { return (int)floor(v + 0.5 + 1e-9); }

// Spreads 128 steps evenly, with both ends included: first 0.1 and span 199.9 give 1 at step 0, 17
// at step 1 and 2000 at step 127.
StepTable linearTenths(double first, double span) {
    StepTable t;
    for (int i = 0; i < 128; ++i) t.steps[i] = roundHalfUp((first + i * span / 127.0) * 10.0);
    return t;
}

StepTable modDelayTenths() {
    StepTable t;
    for (int i = 0; i < 128; ++i) {
        double ms;
        // Three slopes that meet at their ends: 0.1 ms a step up to 10.0 ms at step 100, 1.1 ms a
        // step up to 15.5 ms at step 105, then even steps up to 50.0 ms at step 127.
        if (i <= 100) ms = i * 0.1;
        else if (i <= 105) ms = 10.0 + (i - 100) * 1.1;
        else ms = 15.5 + (i - 105) * 34.5 / 22.0;
        t.steps[i] = roundHalfUp(ms * 10.0);
    }
    return t;
}

// The modulation-frequency value table of this platform's effects, in hundredths of Hz.
const StepTable kFrequencyHundredths = {{
    0, 4, 8, 13, 17, 21, 25, 29, 34, 38, 42, 46, 51, 55, 59, 63,
    67, 72, 76, 80, 84, 88, 93, 97, 101, 105, 109, 114, 118, 122, 126, 130,
    135, 139, 143, 147, 151, 156, 160, 164, 168, 172, 177, 181, 185, 189, 194, 198,
    202, 206, 210, 215, 219, 223, 227, 231, 236, 240, 244, 248, 252, 257, 261, 265,
    269, 278, 286, 294, 303, 311, 320, 328, 337, 345, 353, 362, 370, 387, 404, 421,
    437, 454, 471, 488, 505, 522, 538, 555, 572, 606, 639, 673, 707, 740, 774, 808,
    841, 875, 908, 942, 976, 1010, 1080, 1140, 1210, 1280, 1350, 1410, 1480, 1550, 1620, 1680,
    1750, 1820, 1950, 2090, 2220, 2360, 2490, 2620, 2760, 2890, 3030, 3160, 3300, 3430, 3700, 3970,
}};

// Bisection over the steps; the last probe when no step is equal.
int lookUp(const StepTable& table, int quantity) {
    // The table has to rise throughout. Without an equal step the result is a neighbour of the
    // quantity, not necessarily the nearer one: 1000 in the reverb delay table lies between step
    // 63 (993) and step 64 (1008), and the last probe is 64.
    int low = 0;
    int high = 127;
    int middle = 0;
    while (low <= high) {
        middle = low + (high - low) / 2;
        if (quantity < table.steps[middle]) high = middle - 1;
        else if (quantity > table.steps[middle]) low = middle + 1;
        else break;
    }
    return middle;
}

int limit(int v, const FxParamTypeInfo& p) { return v < p.minimum ? p.minimum : (v > p.maximum ? p.maximum : v); }

MMSAddress unitAddress(MMS::IField* field, const char* path, unsigned int unit, bool& ok) {
    // Level 0 of these paths selects the unit. The address comes back even when it could not be
    // resolved, so callers have to test ok before they use it.
    MMSAddress a(field, nullptr, path);
    a.ignoreUserLevelRestriction();
    ok = a.isResolved() && a.setCh(0, unit) >= 0;
    return a;
}

kerr_t writeDefaults(MMS::IField* field, unsigned int unit, const FxTypeInfo* type) {
    bool ok = false;
    MMSAddress value = unitAddress(field, kBankValue, unit, ok);
    if (!ok) return MMSFUNC_E_GENERAL;
    kerr_t rc = 0;
    // Covers the whole bank: an index that no parameter of the type claims gets 0. A failed write
    // is remembered, but the remaining values are still written.
    for (unsigned int n = 0; n < kBankValues; ++n) {
        int def = 0;
        for (unsigned int p = 0; p < type->parameterCount; ++p)
            if (type->parameters[p].index == n) def = type->parameters[p].defaultValue;
        if (value.setCh(3, n) < 0 || value.setValue(KVariant(def), 0, 1, 0, 0, 0) < 0) rc = MMSFUNC_E_GENERAL;
    }
    return rc;
}

kerr_t writeName(MMS::IField* field, const char* path, unsigned int unit, const char* name) {
    bool ok = false;
    MMSAddress a = unitAddress(field, path, unit, ok);
    if (!ok) return MMSFUNC_E_GENERAL;
    return a.setValue(KVariant(name, kNameChars), 0, 1, 0, 0, 0) < 0 ? MMSFUNC_E_GENERAL : 0;
}

bool readValue(MMS::IField* field, unsigned int unit, unsigned int n, int& out) {
    bool ok = false;
    MMSAddress a = unitAddress(field, kBankValue, unit, ok);
    KVariant v;
    // out is left alone on failure, so the caller's initial value stands. Level 3 selects the
    // value within the bank.
    if (!ok || a.setCh(3, n) < 0 || a.getValue(v) < 0) return false;
    out = v.toInt32();
    return true;
}

bool writeValue(MMS::IField* field, unsigned int unit, unsigned int n, int value) {
    bool ok = false;
    MMSAddress a = unitAddress(field, kBankValue, unit, ok);
    return ok && a.setCh(3, n) >= 0 && a.setValue(KVariant(value), 0, 1, 0, 0, 0) >= 0;
}

const Renamed* findRenamed(const Renamed* rows, unsigned int count, const char* name) {
    for (unsigned int i = 0; i < count; ++i)
        if (strcmp(rows[i].older, name) == 0) return &rows[i];
    return nullptr;
}

}  // namespace

kerr_t FxDataConverterForDRAV::initialize() {
    for (Renamed& r : g_Replaced) r.type = getFxTypeInfo(r.newer);
    for (Renamed& r : g_Reverbs) r.type = getFxTypeInfo(r.newer);
    m_initialized = true;
    return 0;
}

// Run it once for given data. A kept effect does not change its name, so nothing marks it as
// converted, and a second run would map its values again. Failures within a unit are not reported;
// only a null field gives an error.
kerr_t FxDataConverterForDRAV::convertFx(MMS::IField* field) {
    if (field == nullptr) return MMSFUNC_E_GENERAL;
    // The table is resolved again on each call as well: the effect layer may
    // have registered its table after the first conversion.
    (void)initialize();
    for (unsigned int unit = 0; unit < kUnits; ++unit) {
        bool ok = false;
        MMSAddress plugin = unitAddress(field, kPluginName, unit, ok);
        if (!ok) {
            K_DBGBRK();
            break;
        }
        KVariant v;
        if (plugin.getValue(v) < 0) continue;
        const char* text = v.toString();
        if (text == nullptr || text[0] == '\0') continue;
        const std::string name(text);
        const Renamed* replaced = findRenamed(g_Replaced, sizeof g_Replaced / sizeof g_Replaced[0], name.c_str());
        const Renamed* reverb = findRenamed(g_Reverbs, sizeof g_Reverbs / sizeof g_Reverbs[0], name.c_str());
        if (replaced != nullptr && replaced->type != nullptr) (void)replaceFx(field, unit, replaced->type);
        else if (reverb != nullptr && reverb->type != nullptr) (void)convertReverb(field, unit, reverb->type);
        else (void)convertFxParam(field, unit, name.c_str());
    }
    return 0;
}

// Unlike the other two routes, this one also writes the library name and sets the bypass to 1.
// Each write is tried even after an earlier one failed, and the error is returned at the end.
kerr_t FxDataConverterForDRAV::replaceFx(MMS::IField* field, unsigned int unit, const FxTypeInfo* type) {
    if (field == nullptr || type == nullptr || type->name == nullptr) return MMSFUNC_E_GENERAL;
    kerr_t rc = writeName(field, kPluginName, unit, type->name);
    if (writeName(field, kLibraryName, unit, type->name) < 0) rc = MMSFUNC_E_GENERAL;
    if (writeDefaults(field, unit, type) < 0) rc = MMSFUNC_E_GENERAL;
    bool ok = false;
    MMSAddress bypass = unitAddress(field, kBypass, unit, ok);
    if (!ok || bypass.setValue(KVariant(1u), 0, 1, 0, 0, 0) < 0) rc = MMSFUNC_E_GENERAL;
    return rc;
}

kerr_t FxDataConverterForDRAV::convertReverb(MMS::IField* field, unsigned int unit, const FxTypeInfo* type) {
    if (field == nullptr || type == nullptr) return MMSFUNC_E_GENERAL;
    if (type->name == nullptr) {
        K_DBGBRK();
        return MMSFUNC_E_GENERAL;
    }
    kerr_t rc = writeName(field, kPluginName, unit, type->name);
    int reverbTime = 0;
    int initialDelay = 0;
    // Both values have to be read before writeDefaults(), which overwrites the whole bank.
    const bool haveTime = readValue(field, unit, 0, reverbTime);
    const bool haveDelay = readValue(field, unit, 1, initialDelay);
    if (writeDefaults(field, unit, type) < 0) rc = MMSFUNC_E_GENERAL;
    if (type->parameterCount > 0 && haveTime &&
        !writeValue(field, unit, type->parameters[0].index, limit(reverbTime, type->parameters[0])))
        rc = MMSFUNC_E_GENERAL;
    // The delay moves from older index 1 to parameter 2 and changes from tenths of a millisecond
    // to a step: 1000 (100.0 ms) becomes 64. If it could not be read, or the parameter is of
    // another kind, the default is written instead.
    if (type->parameterCount > 2) {
        const FxParamTypeInfo& p = type->parameters[2];
        int value = p.defaultValue;
        if (p.kind != kKindInitialDelay) K_DBGBRK();
        else if (haveDelay) value = fromKRCnvReverbInitialDelay(initialDelay);
        if (!writeValue(field, unit, p.index, value)) rc = MMSFUNC_E_GENERAL;
    }
    return rc;
}

kerr_t FxDataConverterForDRAV::convertFxParam(MMS::IField* field, unsigned int unit, const char* name) {
    if (field == nullptr || name == nullptr) return MMSFUNC_E_GENERAL;
    const Kept* kept = nullptr;
    for (const Kept& k : kKept)
        if (strcmp(k.name, name) == 0) kept = &k;
    // An effect that is neither renamed nor listed in kKept is left as it is and counts as
    // success.
    if (kept == nullptr) return 0;
    const FxTypeInfo* type = getFxTypeInfo(name);
    if (type == nullptr) return 0;
    if (type->parameters == nullptr) return MMSFUNC_E_GENERAL;
    // The delay effects keep their value layout, so each value is only brought into its
    // parameter's range; one that cannot be read is skipped.
    if (kept->map == nullptr) {
        for (unsigned int p = 0; p < type->parameterCount; ++p) {
            int v = 0;
            const unsigned int n = type->parameters[p].index;
            if (readValue(field, unit, n, v)) (void)writeValue(field, unit, n, limit(v, type->parameters[p]));
        }
        return 0;
    }
    // Read every older value first: a map may move a value down onto an
    // index that a later row still has to read.
    int older[kBankValues] = {};
    for (unsigned int j = 0; j < kept->count && j < kBankValues; ++j) (void)readValue(field, unit, j, older[j]);
    unsigned int written = 0;
    for (unsigned int j = 0; j < kept->count; ++j) {
        const MapRow& row = kept->map[j];
        if (row.newIndex < 0) continue;
        const unsigned int n = (unsigned int)row.newIndex;
        // For mapped effects the new index serves both as position in the parameter list and as
        // bank index, so it has to lie within the list.
        if (n >= type->parameterCount) {
            K_DBGBRK();
            continue;
        }
        // A phaser value of 2 at older index 5 becomes 6 and is written at index 3. The range
        // limit comes after the conversion, because it belongs to the new unit of the value.
        const int v = row.conversion != nullptr ? row.conversion(older[j]) : older[j];
        if (writeValue(field, unit, n, limit(v, type->parameters[n]))) ++written;
    }
    // As the new indices have no gaps, the number written is also the first index left over: a
    // chorus fills 0 to 6, and 7 to 63 become 0.
    for (unsigned int n = written; n < kBankValues; ++n) (void)writeValue(field, unit, n, 0);
    return 0;
}

// Takes tenths of a millisecond. The upper bound equals the last step, 200.0 ms. The table is
// built on the first call and kept.
int FxDataConverterForDRAV::fromKRCnvReverbInitialDelay(int value) {
    static const StepTable table = linearTenths(0.1, 199.9);
    if (value < 1) return 0;  // below 0.1 ms
    if (value > 2000) return 127;
    return lookUp(table, value);
}

int FxDataConverterForDRAV::fromKRCnvChorusFrequency(int value) {
    // The older value counts steps of 0.05 Hz starting at 0.05 Hz: 20 gives 105 hundredths, which
    // is exactly step 25, and 793 gives 3970, the last step.
    const int hundredths = value * 5 + 5;
    if (hundredths < 0) return 0;
    if (hundredths > 3970) return 127;
    return lookUp(kFrequencyHundredths, hundredths);
}

int FxDataConverterForDRAV::fromKRCnvChorusModDelay(int value) {
    // Takes tenths of a millisecond up to 500: 155 (15.5 ms) is found at step 105.
    static const StepTable table = modDelayTenths();
    if (value < 0) return 0;
    if (value > 500) return 127;
    return lookUp(table, value);
}

int FxDataConverterForDRAV::fromKRCnvDualPitchDelay(int value) {
    // The same search as for the reverb delay, over a range twice as long: 4000 (400.0 ms) is step
    // 127.
    static const StepTable table = linearTenths(0.1, 399.9);
    if (value < 1) return 0;
    if (value > 4000) return 127;
    return lookUp(table, value);
}

int FxDataConverterForDRAV::fromKRCnvEarlyRefRoomSize(int value) {
    // Takes tenths from 1 to 200; 3 is found at step 1 and 200 at step 127.
    static const StepTable table = linearTenths(0.1, 19.9);
    if (value < 1) return 0;
    if (value > 200) return 127;
    return lookUp(table, value);
}

// Gives 2, 4, 6 for 0, 1, 2. There is no bound here; convertFxParam() limits the result to the
// parameter's range.
int FxDataConverterForDRAV::fromKRCnvPhaserStage(int value) { return 2 * value + 2; }

}  // namespace MMSFUNC
