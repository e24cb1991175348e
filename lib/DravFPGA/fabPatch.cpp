/*
 * Turns patch parameters into routing calls on fabCtrl, with one constant Family row describing
 * each kind of destination. The public handlers only pick a row: changed() walks the facade's
 * change records and recalled() reads every destination index of the row, and both hand the value
 * to apply(). There convInPatch or convOutPatch splits the value into source kind and channel, and
 * the row's member pointer makes the call. A Dante input value (category 12) with channel 5 on
 * input channel 3 thus ends as setInPatchInput(3, FAB_INPATCH_DANTE_IN, 5). The state kept between
 * calls is the fast-path cache of each row.
 */
#include "DravFPGA/fabPatch.h"

#include <new>

#include "OrvaneCore/PatchValue.h"
#include "devctrl/IFacade.h"
#include "klib/KVariant.h"

namespace ORVANE {

// One row per destination kind, read by changed(), recalled() and apply(). Exactly one of the two
// member pointers is set and the output flag must agree with it, because apply() calls through the
// chosen pointer without a null check.
struct fabPatch::Family {
    const char* address;
    // For "InputChannel/Patch/Source" this is 25 characters plus 1, so 26. It must be adjusted by
    // hand whenever the address text changes.
    unsigned int size;  // the text's length and its terminator
    // The number of names between the slashes, 3 for "InputChannel/Patch/Source". An index vector
    // carries one entry per name.
    unsigned int nodes;
    unsigned int channelNode;  // the level whose index is the destination
    unsigned int recallCount;
    bool output;
    int32_t (fabCtrl::*inPoint)(uint32_t, FAB_INPATCH, uint32_t);
    int32_t (fabCtrl::*outPoint)(uint32_t, FAB_OUTPATCH, uint32_t);
    // When set, changed() skips a record with fewer than two indices, even where the destination
    // index itself is present.
    bool needsTwoIndices;
    // Must be unique per row and below the size of m_FastPaths. The cache compares only facade and
    // root, not the address, so two rows sharing a slot would use each other's resolved path.
    unsigned int slot;  // its fast-path cache
};

namespace {

// Family is a public nested type so that these file-local tables can name it.
typedef fabPatch::Family PatchFamily;

const PatchFamily kPatchInput = {"InputChannel/Patch/Source", 26, 3, 0, 16, false, &fabCtrl::setInPatchInput,
                                 nullptr, true, 0};
const PatchFamily kPatchStIn = {"StInChannel/Patch/Source", 25, 3, 0, 2, false, &fabCtrl::setInPatchStIn,
                                nullptr, true, 1};
const PatchFamily kPatchFxRtn = {"FxRtnChannel/Patch/Source", 26, 3, 0, 4, false, &fabCtrl::setInPatchFxRtn,
                                 nullptr, true, 2};
// The four insert rows take the destination from the first level and accept a record that holds
// only that one index.
const PatchFamily kPatchInsInInput = {"InputChannel/Insert/Module/Patch/Source", 40, 5, 0, 16, false,
                                      &fabCtrl::setInsInPatchInput, nullptr, false, 3};
const PatchFamily kPatchInsInMix = {"Mix/Insert/Module/Patch/Source", 31, 5, 0, 6, false,
                                    &fabCtrl::setInsInPatchMix, nullptr, false, 4};
const PatchFamily kPatchInsInMatrix = {"Matrix/Insert/Module/Patch/Source", 34, 5, 0, 2, false,
                                       &fabCtrl::setInsInPatchMatrix, nullptr, false, 5};
const PatchFamily kPatchInsInStereo = {"Stereo/Insert/Module/Patch/Source", 34, 5, 0, 2, false,
                                       &fabCtrl::setInsInPatchStereo, nullptr, false, 6};
// For the output ports the index sits on "OutputPort", the second level, so a record needs at
// least two indices before a destination can be read from it.
const PatchFamily kPatchOmniOut = {"Omni/OutputPort/Patch/Source", 29, 4, 1, 8, true, nullptr,
                                   &fabCtrl::setOutPatchOmni, true, 7};
const PatchFamily kPatchDanteOut = {"Dante/OutputPort/Patch/Source", 30, 4, 1, 16, true, nullptr,
                                    &fabCtrl::setOutPatchDante, true, 8};
const PatchFamily kPatchUSBOut = {"USBToHost/OutputPort/Patch/Source", 34, 4, 1, 18, true, nullptr,
                                  &fabCtrl::setOutPatchUsb, true, 9};
// Here "OutputPort" is the third level. Recalling the second recorder channel therefore reads with
// the indices {0, 0, 1, 0, 0}.
const PatchFamily kPatchRecOut = {"Recorder/Record/OutputPort/Patch/Source", 40, 5, 2, 2, true, nullptr,
                                  &fabCtrl::setOutPatchRecorder, true, 10};

// Equals the deepest address in the rows above, five levels. A deeper family needs this raised, as
// well as the limit of 5 that fabFastPathFor passes when it resolves a path.
const unsigned int kPatchVectorMax = 5;
// Far above any family's channel count: a change record that keeps
// answering cannot turn the scan into an endless loop.
const unsigned int kPatchScanMax = 1024;

// Patch category: input-side kind, output-side kind.
struct FabPatchSourceRow {
    unsigned int category;
    FAB_INPATCH in;
    FAB_OUTPATCH out;
};

// A category may be a source on one side only: 33 routes a mix to an output port but gives
// FAB_INPATCH_NONE on the input side. Both converters search this same table.
const FabPatchSourceRow kFabPatchSources[] = {
    {10, FAB_INPATCH_ANALOG_IN, FAB_OUTPATCH_ANALOG_IN}, {11, FAB_INPATCH_USB_IN, FAB_OUTPATCH_USB_IN},
    {12, FAB_INPATCH_DANTE_IN, FAB_OUTPATCH_DANTE_IN},   {33, FAB_INPATCH_NONE, FAB_OUTPATCH_MIX},
    {34, FAB_INPATCH_NONE, FAB_OUTPATCH_MATRIX},         {35, FAB_INPATCH_NONE, FAB_OUTPATCH_STEREO},
    {40, FAB_INPATCH_NONE, FAB_OUTPATCH_CUE},            {41, FAB_INPATCH_NONE, FAB_OUTPATCH_MONITOR},
    {42, FAB_INPATCH_NONE, FAB_OUTPATCH_OSCILLATOR},     {50, FAB_INPATCH_FX_OUT, FAB_OUTPATCH_FX_OUT},
    {60, FAB_INPATCH_REC_PLAY, FAB_OUTPATCH_REC_PLAY},   {158, FAB_INPATCH_NONE, FAB_OUTPATCH_INS_INPUT},
    {161, FAB_INPATCH_NONE, FAB_OUTPATCH_INS_MIX},       {162, FAB_INPATCH_NONE, FAB_OUTPATCH_INS_MATRIX},
    {163, FAB_INPATCH_NONE, FAB_OUTPATCH_INS_STEREO},
};

// Null for a category without a row; the converters turn that into the NONE kind, so an unknown
// value silences the destination instead of leaving its old route.
const FabPatchSourceRow* fabPatchSourceOf(uint32_t value) {
    const unsigned int category = PatchValue::getCategory(value);
    for (const FabPatchSourceRow& row : kFabPatchSources)
        if (row.category == category) return &row;
    return nullptr;
}

// Effect outputs are 0, 1 (first unit) and 0x10, 0x11 (second); the FPGA
// numbers them 0 to 3.
uint32_t fabPatchChannelOf(uint32_t value) {
    // Only category 50 is renumbered: 0x11 becomes 2 + 1 = 3, and 0x01 stays 1. In other
    // categories bit 0x10 is part of a plain channel number, so channel 16 stays 16.
    const uint32_t channel = PatchValue::getChannelNo(value);
    if (PatchValue::getCategory(value) == 50 && (channel & 0x10u) != 0) return 2u + (channel & 1u);
    return channel;
}

}  // namespace

// A failed allocation leaves m_Ctrl null instead of throwing; initialize(), the handlers and the
// bench set-up then answer KERR_FAIL.
fabPatch::fabPatch() : m_Ctrl(new (std::nothrow) fabCtrl()) {}

fabPatch::fabPatch(fabCtrl* ctrl) : m_Ctrl(ctrl) {}

fabPatch::~fabPatch() { delete m_Ctrl; }

kerr_t fabPatch::initialize() {
    if (m_Ctrl == nullptr) return KERR_FAIL;
    // The single | makes all four calls even if one fails, where || would stop early. Their order
    // is not fixed by the language, so none may depend on another. The result is a blend of the
    // codes, good for a zero test but not for telling which call failed.
    return m_Ctrl->setTestOutData(0, 0) | m_Ctrl->setInPatchHAMeter() | m_Ctrl->setInPatchDanteMeter() |
           m_Ctrl->setOutPatchPhones();
}

kerr_t fabPatch::convInPatch(uint32_t value, FAB_INPATCH& kind, uint32_t& channel) {
    const FabPatchSourceRow* row = fabPatchSourceOf(value);
    kind = row != nullptr ? row->in : FAB_INPATCH_NONE;
    channel = fabPatchChannelOf(value);
    return 0;
}

kerr_t fabPatch::convOutPatch(uint32_t value, FAB_OUTPATCH& kind, uint32_t& channel) {
    const FabPatchSourceRow* row = fabPatchSourceOf(value);
    kind = row != nullptr ? row->out : FAB_OUTPATCH_NONE;
    channel = fabPatchChannelOf(value);
    return 0;
}

// Callers must have checked m_Ctrl. The result of the routing call is dropped, so one refused
// destination does not stop a scan or a recall.
void fabPatch::apply(const Family& family, uint32_t destination, uint32_t value) {
    uint32_t channel = 0;
    if (family.output) {
        FAB_OUTPATCH kind = FAB_OUTPATCH_NONE;
        (void)convOutPatch(value, kind, channel);
        (void)(m_Ctrl->*family.outPoint)(destination, kind, channel);
    } else {
        FAB_INPATCH kind = FAB_INPATCH_NONE;
        (void)convInPatch(value, kind, channel);
        (void)(m_Ctrl->*family.inPoint)(destination, kind, channel);
    }
}

kerr_t fabPatch::changed(const Family& family, DeviceControl::IFacade* facade, const char* root) {
    if (facade == nullptr || m_Ctrl == nullptr) return KERR_FAIL;
    // Two buffers take turns: one receives the next record while the other holds the record just
    // handled, which the facade needs as the position to continue from.
    unsigned int first[kPatchVectorMax] = {}, second[kPatchVectorMax] = {};
    unsigned int* found = first;
    unsigned int* previous = second;
    unsigned int count = 0;
    fabFastPath& path = m_FastPaths[family.slot];
    // Must precede the scan, since fabNextChanged and fabReadFound trust the cache to match this
    // facade and root.
    fabFastPathFor(path, facade, root, family.address, family.size);
    kerr_t r = fabNextChanged(path, facade, root, family.address, family.size, found, &count, kPatchVectorMax,
                              nullptr, 0);
    for (unsigned int scanned = 0; KLIB_SUCCEEDED(r) && scanned < kPatchScanMax; ++scanned) {
        // The second test keeps found[channelNode] within the indices actually delivered: the
        // recorder, with channelNode 2, needs a count of at least 3.
        if (!(family.needsTwoIndices && count < 2) && count > family.channelNode) {
            KVariant value;
            if (KLIB_SUCCEEDED(fabReadFound(path, facade, family.address, family.size, found, count, value)))
                apply(family, found[family.channelNode], value.toUInt32());
        }
        unsigned int* swap = previous;
        previous = found;
        found = swap;
        // Copied first because the next call overwrites count while it still needs the length of
        // the previous record.
        const unsigned int previousCount = count;
        r = fabNextChanged(path, facade, root, family.address, family.size, found, &count, kPatchVectorMax, previous,
                           previousCount);
    }
    // A failing status from the scan only ends the loop, and a failed read only skips its channel;
    // neither reaches the caller.
    return 0;
}

kerr_t fabPatch::recalled(const Family& family, DeviceControl::IFacade* facade) {
    if (facade == nullptr || m_Ctrl == nullptr) return KERR_FAIL;
    kerr_t last = 0;
    for (unsigned int i = 0; i < family.recallCount; ++i) {
        // Cleared for each channel, so every level except the destination's is read at index 0.
        unsigned int channels[kPatchVectorMax] = {};
        channels[family.channelNode] = i;
        KVariant value;
        last = facade->getPrm(&value, nullptr, nullptr, family.address, family.size, channels, family.nodes, 1);
        // A channel that cannot be read keeps its present route and the loop goes on; an earlier
        // failure is hidden if the last read succeeds.
        if (KLIB_SUCCEEDED(last)) apply(family, i, value.toUInt32());
    }
    return last;
}

kerr_t fabPatch::doChangedPatchInput(DeviceControl::IFacade* f, const char* r) { return changed(kPatchInput, f, r); }
kerr_t fabPatch::doChangedPatchStIn(DeviceControl::IFacade* f, const char* r) { return changed(kPatchStIn, f, r); }
kerr_t fabPatch::doChangedPatchFxRtn(DeviceControl::IFacade* f, const char* r) { return changed(kPatchFxRtn, f, r); }
kerr_t fabPatch::doChangedPatchInsInInput(DeviceControl::IFacade* f, const char* r) {
    return changed(kPatchInsInInput, f, r);
}
kerr_t fabPatch::doChangedPatchInsInMix(DeviceControl::IFacade* f, const char* r) {
    return changed(kPatchInsInMix, f, r);
}
kerr_t fabPatch::doChangedPatchInsInMatrix(DeviceControl::IFacade* f, const char* r) {
    return changed(kPatchInsInMatrix, f, r);
}
kerr_t fabPatch::doChangedPatchInsInStereo(DeviceControl::IFacade* f, const char* r) {
    return changed(kPatchInsInStereo, f, r);
}
kerr_t fabPatch::doChangedPatchOmniOut(DeviceControl::IFacade* f, const char* r) {
    return changed(kPatchOmniOut, f, r);
}
kerr_t fabPatch::doChangedPatchDanteOut(DeviceControl::IFacade* f, const char* r) {
    return changed(kPatchDanteOut, f, r);
}
kerr_t fabPatch::doChangedPatchUSBOut(DeviceControl::IFacade* f, const char* r) { return changed(kPatchUSBOut, f, r); }
kerr_t fabPatch::doChangedPatchRecOut(DeviceControl::IFacade* f, const char* r) { return changed(kPatchRecOut, f, r); }

kerr_t fabPatch::doRecalledPatchInput(DeviceControl::IFacade* f) { return recalled(kPatchInput, f); }
kerr_t fabPatch::doRecalledPatchStIn(DeviceControl::IFacade* f) { return recalled(kPatchStIn, f); }
kerr_t fabPatch::doRecalledPatchFxRtn(DeviceControl::IFacade* f) { return recalled(kPatchFxRtn, f); }
kerr_t fabPatch::doRecalledPatchInsInInput(DeviceControl::IFacade* f) { return recalled(kPatchInsInInput, f); }
kerr_t fabPatch::doRecalledPatchInsInMix(DeviceControl::IFacade* f) { return recalled(kPatchInsInMix, f); }
kerr_t fabPatch::doRecalledPatchInsInMatrix(DeviceControl::IFacade* f) { return recalled(kPatchInsInMatrix, f); }
kerr_t fabPatch::doRecalledPatchInsInStereo(DeviceControl::IFacade* f) { return recalled(kPatchInsInStereo, f); }
kerr_t fabPatch::doRecalledPatchOmniOut(DeviceControl::IFacade* f) { return recalled(kPatchOmniOut, f); }
kerr_t fabPatch::doRecalledPatchDanteOut(DeviceControl::IFacade* f) { return recalled(kPatchDanteOut, f); }
kerr_t fabPatch::doRecalledPatchUSBOut(DeviceControl::IFacade* f) { return recalled(kPatchUSBOut, f); }
kerr_t fabPatch::doRecalledPatchRecOut(DeviceControl::IFacade* f) { return recalled(kPatchRecOut, f); }

kerr_t fabPatch::testInitialize1() {
    if (m_Ctrl == nullptr) return KERR_FAIL;
    // Omni outputs 0 to 3 carry analogue inputs 0 to 3, and outputs 4 to 7 carry inputs 8 to 11.
    static const uint32_t omniSources[8] = {0, 1, 2, 3, 8, 9, 10, 11};
    kerr_t r = 0;
    for (uint32_t i = 0; i < 8; ++i) r |= m_Ctrl->setOutPatchOmni(i, FAB_OUTPATCH_ANALOG_IN, omniSources[i]);
    r |= m_Ctrl->setOutPatchPhonesDiag1();
    // Covers 16 of the 18 USB outputs that a recall handles; 16 and 17 keep their routes.
    for (uint32_t i = 0; i < 16; ++i) r |= m_Ctrl->setOutPatchUsb(i, FAB_OUTPATCH_ANALOG_IN, i);
    for (uint32_t i = 0; i < 16; ++i) r |= m_Ctrl->setOutPatchDante(i, FAB_OUTPATCH_DANTE_IN, i);
    return r;
}

}  // namespace ORVANE
