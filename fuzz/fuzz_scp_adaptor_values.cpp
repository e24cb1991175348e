// Values of every kind and texts of any bytes through the setters of every
// SCP value adaptor and exception handler, over the installed descriptors:
// each answers a status (0, 1 or an SCP error), a refused write leaves every
// element of the row's parameters as it was, and no element ever leaves its
// parameter's range.
//
// Input: [row] [operation] [x] [y] [value kind] [patch] then the value's
// bytes (a number's four bytes, or the text).
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "MMS/Parameter.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/PatchValue.h"
#include "OrvaneSCP/OrvaneSCPObjects.h"
#include "OrvaneSCP/OrvaneSCPPlugins.h"
#include "OrvaneSCP/tests/orvanescp_store.h"
#include "klib/klib_cfg.h"

namespace {

using namespace ORVANE::scpobjects;
using SCPMMS::ParameterItem;

// Prints the line before aborting, because all checks stop in this one function and the abort
// alone would not tell them apart.
void fuzzCheck(bool ok, int line) {
    if (ok) return;
    fprintf(stderr, "check failed at line %d\n", line);
    abort();
}
// A macro, so that __LINE__ is the line of the caller and not that of fuzzCheck.
#define check(c) fuzzCheck((c), __LINE__)

constexpr uint32_t kFuzzRv8 = (1u << 5) | (1u << 6);
constexpr uint32_t kFuzzNo = 5;

// The rig resolves each path when it is built and aborts if one is not found, so a new row needs a
// path its facade knows. Rows with a null address are still resolved, and their elements are
// compared and range-checked like the others.
const ParameterItem kFuzzRows[] = {
    {"MIXER:Current/InCh/Label/Color", "InputChannel/Label/Color", 0, kFuzzNo, 0, kFuzzRv8, &adaptor_LabelColor,
     &converter_InputChannel, nullptr},
    {"MIXER:Current/InCh/Label/Icon", "InputChannel/Label/Icon", 0, kFuzzNo, 0, kFuzzRv8, &adaptor_LabelIcon,
     &converter_InputChannel, nullptr},
    {"MIXER:Current/InCh/Label/Category", "InputChannel/Label/Category", 0, kFuzzNo, 0, kFuzzRv8,
     &adaptor_LabelCategory, &converter_InputChannel, nullptr},
    {"MIXER:Current/InCh/Label/Name", "InputChannel/Label/Name", 0, kFuzzNo, 0, kFuzzRv8, &adaptor_LabelName,
     &converter_InputChannel, nullptr},
    {"MIXER:Current/InCh/Role", "InputChannel/Signal/Relation", 0, kFuzzNo, 0, kFuzzRv8, &adaptor_RoleRelation,
     &converter_InputChannel, nullptr},
    {"MIXER:Current/Mix/Fader/Level", "Mix/Fader/Level", 0, kFuzzNo, 0, kFuzzRv8, &adaptor_MixChannelAttribute,
     &converter_MixChannel, nullptr},
    {"MIXER:Current/Mix/Label/Color", "Mix/Label/Color", 0, kFuzzNo, 0, kFuzzRv8,
     &adaptor_MixChannelAttributeLabelColor, &converter_MixChannel, nullptr},
    {"MIXER:Current/Mix/Label/Icon", "Mix/Label/Icon", 0, kFuzzNo, 0, kFuzzRv8, &adaptor_MixChannelAttributeLabelIcon,
     &converter_MixChannel, nullptr},
    {"MIXER:Current/Mix/Label/Category", "Mix/Label/Category", 0, kFuzzNo, 0, kFuzzRv8,
     &adaptor_MixChannelAttributeLabelCategory, &converter_MixChannel, nullptr},
    {"MIXER:Current/Mix/Label/Name", "Mix/Label/Name", 0, kFuzzNo, 0, kFuzzRv8, &adaptor_MixChannelAttributeLabelName,
     &converter_MixChannel, nullptr},
    {"MIXER:Current/Mix/PanMode", "Mix/Signal/Relation", 0, kFuzzNo, 0, kFuzzRv8, &adaptor_PanModeMixChannel,
     &converter_MixChannel, nullptr},
    {"MIXER:Current/Mix/Role", "Mix/Signal/Relation", 0, kFuzzNo, 0, kFuzzRv8, &adaptor_RoleMixChannel,
     &converter_MixChannel, nullptr},
    {"MIXER:Current/Mix/BusType", "Mix/BusType", 0, kFuzzNo, 0, kFuzzRv8, &adaptor_MixBusType, &converter_MixChannel,
     nullptr},
    {"MIXER:Current/InCh/ToMix/Level", "InputChannel/ToMix/Level", 0, 1, 0, kFuzzRv8, &adaptor_ToMixAttribute,
     &converter_InChToMix, nullptr},
    {"MIXER:Current/Mtrx/Label/Category", "Matrix/Label/Category", 0, kFuzzNo, 0, kFuzzRv8,
     &adaptor_LabelCategoryOutput, &converter_Matrix, nullptr},
    {"MIXER:Current/Mtrx/Role", "Matrix/Signal/Relation", 0, kFuzzNo, 0, kFuzzRv8, &adaptor_RoleMatrixChannel,
     &converter_Matrix, nullptr},
    {"MIXER:Current/Fx/Label/Category", "FxBus/Label/Category", 0, kFuzzNo, 0, kFuzzRv8,
     &adaptor_LabelCategoryOutputFxBus, &converter_StToFx, nullptr},
    {"IO:Current/PortToPort/HAAvailability", "Dante/OutputPort/Patch/Source", 1, kFuzzNo, 1, kFuzzRv8,
     &adaptor_PortToPort_HAAvailable, &converter_DantePort, &observer_PortToPort_HAAvailable},
    {"IO:Current/PortToPort/48VOn", "BuiltIn/InputPort/HeadAmp/48V", 1, kFuzzNo, 1, kFuzzRv8,
     &adaptor_PortToPort_48V, &converter_DantePort, nullptr},
    {"IO:Current/PortToPort/HAGain", "BuiltIn/InputPort/HeadAmp/Gain", 1, kFuzzNo, 1, kFuzzRv8,
     &adaptor_PortToPort_HAGain, &converter_DantePort, nullptr},
    {"IO:Current/InCh/HAGain", "BuiltIn/InputPort/HeadAmp/Gain", 1, kFuzzNo, 1, kFuzzRv8, &adaptor_HAGain,
     &converter_InputChannel, nullptr},
    {"IO:Current/Dev/48VActiveOn", "PhantomMaster/On", kFuzzNo, kFuzzNo, 3, kFuzzRv8, &adaptor_48VMaster,
     &converter_Default, nullptr},
    {"IO:Current/Dev/SyncStatus", "Dante/DanteInformation/Sync", kFuzzNo, kFuzzNo, 7, kFuzzRv8, &adaptor_SyncStatus,
     &converter_Default, nullptr},
    {"MIXER:Current/MuteGrpCtrl/On", "MuteMaster/On", 0, kFuzzNo, 3, kFuzzRv8, &adaptor_MuteMaster,
     &converter_Default, nullptr},
    {"MIXER:Current/MuteGrpCtrl/Label/Name", "MuteMaster/Name", 0, kFuzzNo, 3, kFuzzRv8, &adaptor_MuteMasterName,
     &converter_Default, nullptr},
    {"MIXER:Current/InputChLink/LinkParams/EQ", "ChannelLink/Input/EQ", 1, kFuzzNo, 0, kFuzzRv8, &adaptor_ChLink,
     &converter_InputChLink, nullptr},
    {"MIXER:Current/Mix/PEQ/Band/Type", "Mix/PEQ/Bank/BandL/Type", 0, 3, 0, kFuzzRv8, &adaptor_ChannelPEQBandTypeMix,
     &converter_PEQBandParamMix, nullptr},
    {nullptr, "Mix/PEQ/Bank/Band/Type", 0, 3, 0, kFuzzRv8, &adaptor_ChannelPEQBandTypeMix, &converter_PEQBandParamMix,
     nullptr},
    {"MIXER:Current/Mtrx/PEQ/On", "Matrix/PEQ/On", 0, kFuzzNo, 0, kFuzzRv8, &adaptor_ChannelPEQParamMatrix,
     &converter_Matrix, nullptr},
    {"MIXER:Current/Mtrx/PEQ/Band/Gain", "Matrix/PEQ/Bank/BandL/Gain", 0, 3, 0, kFuzzRv8,
     &adaptor_ChannelPEQBandParamMatrix, &converter_PEQBandParamMatrix, nullptr},
    {nullptr, "Matrix/PEQ/Bank/Band/Gain", 0, 3, 0, kFuzzRv8, &adaptor_ChannelPEQBandParamMatrix,
     &converter_PEQBandParamMatrix, nullptr},
    {"MIXER:Current/Cue/CueMode", "Cue/Mode", 0, kFuzzNo, 3, kFuzzRv8, &adaptor_CueMode, &converter_Default, nullptr},
    {"MIXER:Current/Cue/InCh/Point", "Cue/Input/Point", 0, kFuzzNo, 3, kFuzzRv8, &adaptor_CuePointInput,
     &converter_Default, nullptr},
    {"MIXER:Current/Cue/OutCh/Point", "Cue/Output/Point", 0, kFuzzNo, 3, kFuzzRv8, &adaptor_CuePointOutput,
     &converter_Default, nullptr},
    {"MIXER:Current/Cue/ActiveCue", "Cue/ActiveCategory", 0, kFuzzNo, 6, kFuzzRv8, &adaptor_ActiveCue,
     &converter_Default, nullptr},
};
constexpr uint32_t kFuzzRowNum = sizeof kFuzzRows / sizeof kFuzzRows[0];

// These entries hold an address and a handler but no path, so the rig keeps no FuzzParameter for
// them. What a handler writes is checked where it lands in a parameter of kFuzzRows.
const SCPMMS::ParameterItemException kFuzzExceptions[] = {
    {"MIXER:Current/InCh/PanMode", &handler_PanModeInputChannel},
    {"MIXER:Current/StInCh/PanMode", &handler_PanModeBalanceStIn},
    {"MIXER:Current/FxRtnCh/Role", &handler_RoleStereoChannelFxRtn},
    {"MIXER:Current/Fx/Role", &handler_RoleMonoChannel},
    {"MIXER:Current/FxRtnCh/Label/Category", &handler_CategoryFxRtnChannel},
    {"MIXER:Current/Mix/BusTypeVari", &handler_BusTypeVari},
};
constexpr uint32_t kFuzzExceptionNum = sizeof kFuzzExceptions / sizeof kFuzzExceptions[0];

// The empty hooks drop log output and debug breaks, so a refused value costs no output. fuzzCheck
// writes to stderr itself and is not silenced.
struct FuzzQuiet : KLIB::ILogBackend {
    void deviceLogHead(const char*, int) override {}
    void deviceLogMsg(const char*, va_list) override {}
    void hardErrorHead(const char*, int) override {}
    void hardErrorMsg(const char*, va_list) override {}
    void debugBreak(const char*, int) override {}
};

struct FuzzCallback : SCP::IScpParameterCallback {
    int32_t onParameterChanged(uint8_t, uint32_t, uint32_t, uint32_t) override { return 0; }
    int32_t onFoundDirty(uint8_t, uint32_t, uint32_t, uint32_t) override { return 0; }
    int32_t onFoundDirtyWithTarget(uint8_t, uint32_t, uint32_t, uint32_t) override { return 0; }
    int32_t onSnapshotChanged(uint8_t, const SCP::ScpString&, uint32_t, const SCP::ScpString&,
                              SSChangeReason) override {
        return 0;
    }
};

// One parameter of a row: every element, and its range.
struct FuzzParameter {
    DeviceControl::IFacade* facade = nullptr;
    // The path resolved once to its numeric address; levels says how many of the five entries are
    // in use, and sizes has one element count for each of those levels.
    unsigned int fast[5] = {};
    unsigned int levels = 0;
    unsigned int sizes[5] = {};
    MMS::T_PRM_ATTRIB attrib{};
};

// Builds the model over the store and both tables, then resolves each row to a FuzzParameter. Any
// failing step aborts, so inputs run only on a complete rig.
struct FuzzRig {
    FuzzRig() {
        (void)KLIB::SetLogBackend(&quiet);
        // The product is chosen before the model starts, so that start and initialize both run
        // with it in place.
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        ORVANE::OrvaneChInfo::test_ResetProductType();
        check(store.ok);
        check(model.start(&store, &factors, nullptr, ORVANE::getExpressionCollection(), kFuzzRows, kFuzzRowNum,
                          kFuzzExceptions, kFuzzExceptionNum) == 0);
        check(model.initialize(&callback) == 0);
        for (const ParameterItem& row : kFuzzRows) {
            FuzzParameter p;
            p.facade = store.consoleFacade(row.facadeIndex);
            check(p.facade != nullptr);
            check(p.facade->cnvStrToFastAddr(p.fast, &p.levels, 5, nullptr, row.path, (unsigned)strlen(row.path)) >=
                  0);
            // The facade counts levels from 1 and the array from 0: sizes[0] comes from level 1.
            for (unsigned int l = 0; l < p.levels; ++l)
                check(p.facade->getNodeArraySizeFast(&p.sizes[l], nullptr, p.fast, l + 1) >= 0);
            check(p.facade->getPrmAttribFast(&p.attrib, nullptr, p.fast, p.levels) >= 0);
            parameters.push_back(p);
        }
    }
    // Members are built in this order and destroyed in reverse. The model is handed pointers to
    // the store, the factors and the callback, so it stays last of these four and goes first.
    FuzzQuiet quiet;
    orvanescptest::ConsoleStore store;
    ORVANE::OrvaneSCPFactorConverter factors;
    FuzzCallback callback;
    SCPMMS::ScpParameterForMMS model;
    std::vector<FuzzParameter> parameters;
};

// One rig serves the whole process and its store is not reset between inputs. Values written by
// one input are still there for the next, so checks compare with a fresh snapshot, not with
// start-up values.
FuzzRig& fuzzRig() {
    static FuzzRig rig;
    return rig;
}

// Every element of the parameter, in index order.
std::vector<KVariant> fuzzElements(const FuzzParameter& p) {
    std::vector<KVariant> out;
    // Counts like an odometer with the last level fastest: sizes 2 and 3 give (0,0), (0,1), (0,2),
    // (1,0), (1,1), (1,2). The walk ends when level 0 wraps.
    unsigned int at[5] = {};
    for (;;) {
        KVariant v;
        unsigned char mark = 0;
        (void)p.facade->getPrmFast(&v, &mark, nullptr, p.fast, at, p.levels, 0);
        // Pushed even when the read fails, so that position e means the same element in every
        // snapshot of this parameter.
        out.push_back(v);
        unsigned int l = p.levels;
        while (l > 0) {
            --l;
            if (++at[l] < p.sizes[l]) break;
            at[l] = 0;
            if (l == 0) return out;
        }
        // A parameter with no array levels has a single element; the loop above did not run, so
        // the walk must end here.
        if (p.levels == 0) return out;
    }
}

bool fuzzInRange(const KVariant& v, const MMS::T_PRM_ATTRIB& a) {
    bool isText = false;
    const char* text = v.toString(&isText);
    // For a text the maximum is a length in bytes, not a value, and a maximum of 0 sets no limit.
    if (isText) return a.maximum.toUInt32() == 0 || strlen(text) <= a.maximum.toUInt32();
    bool isInt = false;
    (void)v.toInt32(&isInt);
    // A value that reads as neither text nor integer is not judged.
    if (!isInt) return true;
    // A parameter without a range takes any number.
    if (a.minimum.toUInt32() == 0 && a.maximum.toUInt32() == 0) return true;
    // Signed and unsigned parameters alike: compare as the store's type.
    const bool signedType = a.minimum.getType() == 0;
    // The type matters: with a range of -10 to 10, an unsigned comparison would turn the minimum
    // into 4294967286 and reject 5.
    if (signedType) return v.toInt32() >= a.minimum.toInt32() && v.toInt32() <= a.maximum.toInt32();
    return v.toUInt32() >= a.minimum.toUInt32() && v.toUInt32() <= a.maximum.toUInt32();
}

// Accepts 0, 1 and the codes 0x80000000 to 0x80000011. Other negatives fail: -1 is 0xFFFFFFFF as
// unsigned, above the limit.
bool fuzzIsStatus(int32_t r) { return r == 0 || r == 1 || (r < 0 && (uint32_t)r <= 0x80000011u); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The six header bytes are required, but the value's bytes may be missing.
    if (size < 6) return 0;
    FuzzRig& rig = fuzzRig();
    const uint32_t addressNum = rig.model.getAddressNum();
    const uint32_t index = data[0] % addressNum;
    const uint8_t op = data[1] % 4;
    // x covers 0 to 23 and y 0 to 9 whatever the address is, so the setters may also get positions
    // that the row does not have.
    const uint32_t x = data[2] % 24;
    const uint32_t y = data[3] % 10;
    const uint8_t kind = data[4] % 6;
    const uint8_t patch = data[5];
    const uint8_t* payload = data + 6;
    const size_t n = size - 6;

    // Some ports carry their own input, so that the port-to-port writes are
    // reached as well as refused.
    const unsigned int port = patch % 16;
    // Bits 0 to 3 of patch pick the port and bit 4 its source: 0x13 gives port 3 the input source
    // 3, while 0x03 gives it source 0.
    const unsigned int source =
        (patch & 0x10) ? ORVANE::PatchValue(0, ORVANE::PATCH_CAT_INPUT, 0, 0, port).toData() : 0u;
    const unsigned int at[5] = {0, port, 0, 0, 0};
    DeviceControl::IFacade* processing = rig.store.consoleFacade(1);
    unsigned int fast[5] = {}, levels = 0;
    // 29 is the length of the path text without its terminator.
    check(processing->cnvStrToFastAddr(fast, &levels, 5, nullptr, "Dante/OutputPort/Patch/Source", 29) >= 0);
    (void)processing->setPrmFast(KVariant(source), nullptr, fast, at, levels, 0, 1, 0, 0, nullptr);

    // Taken after the patch write above and before the setter, so that the patch is not mistaken
    // for a change made by a refused write.
    std::vector<std::vector<KVariant>> before;
    for (const FuzzParameter& p : rig.parameters) before.push_back(fuzzElements(p));

    // Stays 0 when fewer than four bytes follow. The copy avoids an unaligned read, and the bytes
    // count in the machine's own order.
    uint32_t number = 0;
    if (n >= 4) memcpy(&number, payload, 4);
    KVariant value;
    // Only setValue uses this value; the other operations take text or number directly. Kind 5
    // leaves the value as constructed.
    switch (kind) {
    case 0: value = (int)number; break;
    case 1: value = number; break;
    case 2: (void)value.setString((const char*)payload, (unsigned)n); break;
    // The length is passed because the payload has no terminator and may contain zero bytes.
    case 3: {
        float f = 0;
        // Copying the bits instead of converting the number also reaches infinities and NaN, such
        // as 0x7FC00000.
        memcpy(&f, &number, sizeof f);
        value = f;
        break;
    }
    case 4: (void)value.setBinary(payload, (unsigned)n); break;
    default: break;
    }
    SCP::ScpString text(2048, "fuzz");
    (void)text.assignLatin1((const char*)payload, (uint32_t)n);

    int32_t r = 0;
    switch (op) {
    case 0: r = rig.model.setValue(0, index, x, y, value); break;
    case 1: r = rig.model.setText(0, index, x, y, text); break;
    // The last argument is 0 to 333 in steps of 37, while number can be any 32-bit value.
    case 2: r = rig.model.setRatio(0, index, x, y, number, (uint32_t)y * 37u); break;
    // The low byte is taken as a signed step, so 0xFF means -1.
    default: r = rig.model.incDec(0, index, x, y, (int8_t)(number & 0xFF), x % 4, y); break;
    }
    check(fuzzIsStatus(r));
    // Every row's parameter is compared, not just the addressed one, since an adaptor or handler
    // may write to a parameter other than the one its address suggests.
    for (size_t i = 0; i < rig.parameters.size(); ++i) {
        const std::vector<KVariant> after = fuzzElements(rig.parameters[i]);
        // Must hold before the loop below indexes both lists with the same e.
        check(after.size() == before[i].size());
        for (size_t e = 0; e < after.size(); ++e) {
            // Only a negative status counts as a refusal; after 0 or 1 the elements may differ.
            if (r < 0) check(after[e] == before[i][e]);
            // Checked whatever the status, so an accepted write that stores a value outside the
            // range is caught too.
            check(fuzzInRange(after[e], rig.parameters[i].attrib));
        }
    }
    // Runs after the comparisons, so they see the setter's effect alone. Its status and count are
    // not checked; the call is there to run over whatever state the input left.
    uint32_t count = 0;
    (void)rig.model.checkDirty(count);
    return 0;
}

#undef check
