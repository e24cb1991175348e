/*
 * Turns the focus mask of a scene into one filter per field index. initialize() checks the data
 * format and binds an address for each path it needs; refresh() reads the mask and rebuilds the
 * filters from those addresses; callers then ask isUsedFor() and filter(). In a filter, set means
 * held back and clear means let through. import() is the other way to fill a filter, and uncache()
 * empties them all.
 */
#include "MMSFunc/config/FocusRecallImplForKR.h"

#include <string.h>

#include "MMSFunc/FieldCollection.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "MMSFunc/mmsf_Shared_p.h"
#include "klib/klib_cfg.h"

namespace MMSFUNC {

namespace {

// Matched to m_Send by position: initialize() reads SEND_NUM entries, so the two counts have to
// stay equal.
const char* const kSendPaths[] = {
    "InputChannel/ToMix",   "StInChannel/ToMix",   "FxRtnChannel/ToMix", "Group/ToMix",
    "DCA/ToMix",            "InputChannel/ToStMix", "StInChannel/ToStMix", "FxRtnChannel/ToStMix",
    "DCA/ToStMix",          "InputChannel/ToFX",   "Group/ToFX",         "InputChannel/ToMono",
};

}  // namespace

FocusRecallImplForKR::FocusRecallImplForKR() : m_Collection(nullptr), m_Settings(nullptr), m_Used(false) {}

void FocusRecallImplForKR::bind(MMSAddress& address, unsigned int fieldIndex, const char* path) {
    // A path the field does not hold leaves the address unbound.
    if (address.setAddress(m_Collection, fieldIndex, nullptr, path) < 0) address.clear();
}

kerr_t FocusRecallImplForKR::initialize(FieldCollection& collection, MMS::IField*, MMS::IField* settings) {
    // A failed initialisation is not repeated: the collection stays stored.
    if (settings == nullptr || m_Collection != nullptr) return MMSFUNC_E_GENERAL;
    m_Collection = &collection;
    (void)m_DataFormat.setAddress(settings, nullptr, "Focus/DataFormat");
    kerr_t status = 0;
    const KVariant format = m_DataFormat.getValue(&status);
    const char* text = status >= 0 ? format.toString() : nullptr;
    // m_Settings is still null at this point, so refresh() keeps failing for settings in another
    // format.
    if (text == nullptr || strcmp(text, "KR") != 0) {
        K_DBGBRK();
        return MMSFUNC_E_GENERAL;
    }
    m_Settings = settings;
    (void)m_Target.setAddress(settings, nullptr, "Focus/KR/Target");
    for (MMSAddress& a : m_InputCh) bind(a, kMixing, "InputChannel");
    for (MMSAddress& a : m_StInCh) bind(a, kMixing, "StInChannel");
    for (MMSAddress& a : m_FxRtnCh) bind(a, kMixing, "FxRtnChannel");
    bind(m_Group, kMixing, "Group");
    bind(m_Dca, kMixing, "DCA");
    bind(m_Mix, kMixing, "Mix");
    bind(m_StMix, kMixing, "StMix");
    bind(m_Stereo, kMixing, "Stereo");
    bind(m_Mono, kMixing, "Mono");
    for (unsigned int i = 0; i < SEND_NUM; ++i) bind(m_Send[i], kMixing, kSendPaths[i]);
    bind(m_Fx, kFx, "FX");
    bind(m_InsFx, kFx, "InsFX");
    bind(m_BuiltInInputPort, kProcessing, "BuiltIn/InputPort");
    bind(m_BuiltInOutputPort, kProcessing, "BuiltIn/OutputPort");
    bind(m_SlotInputPort, kProcessing, "Slot/InputPort");
    for (unsigned int i = 0; i < FILTER_NUM; ++i) (void)m_Filter[i].initialize(&collection, i, true);
    return 0;
}

// The wildcard replaces the index the address had at that level and stays set in the address
// afterwards. Levels count from 0.
void FocusRecallImplForKR::pass(unsigned int fieldIndex, MMSAddress& address, unsigned int anyLevel) {
    if (!address.isResolved()) return;
    address.setAnyCh(anyLevel);
    (void)m_Filter[fieldIndex].clear(address);
}

void FocusRecallImplForKR::hold(unsigned int fieldIndex, MMSAddress& address, unsigned int anyLevel) {
    if (!address.isResolved()) return;
    address.setAnyCh(anyLevel);
    (void)m_Filter[fieldIndex].set(address);
}

// Starts from scratch on each call, so nothing of an earlier mask remains. With 0x21, everything
// is held first, then FX, InsFX, Mix, StMix, Stereo and Mono are let through; inputs, groups,
// patches and sends stay held.
kerr_t FocusRecallImplForKR::refresh(const ExternalInput*) {
    if (m_Settings == nullptr) return MMSFUNC_E_GENERAL;
    kerr_t status = 0;
    const unsigned int target = m_Target.getValue(&status).toUInt32();
    if (target == 0) {
        for (AbstractFilter& f : m_Filter) (void)f.clearAll();
        m_Used = false;
        return 0;
    }
    for (AbstractFilter& f : m_Filter) (void)f.setAll();
    m_Used = true;
    // Later steps may hold back again what an earlier one let through.
    if (target & FOCUS_FX) {
        pass(kFx, m_Fx);
        pass(kFx, m_InsFx);
    }
    if (target & FOCUS_INPUT_ALL) {
        pass(kMixing, m_InputCh[0]);
        pass(kMixing, m_StInCh[0]);
        pass(kMixing, m_FxRtnCh[0]);
        pass(kProcessing, m_BuiltInInputPort, 1);
        pass(kProcessing, m_SlotInputPort, 1);
    }
    if (target & FOCUS_INPUT) {
        pass(kMixing, m_InputCh[1]);
        pass(kMixing, m_StInCh[1]);
    }
    if (target & FOCUS_GROUP) {
        pass(kMixing, m_InputCh[2]);
        pass(kMixing, m_StInCh[2]);
        pass(kMixing, m_FxRtnCh[1]);
        pass(kMixing, m_Group);
        pass(kMixing, m_Dca);
        // The channel paths stay open only if both input bits are set too. Mask 0x10 leaves just
        // Group and DCA open. Mask 0x12 reopens FxRtnChannel but ends with InputChannel and
        // StInChannel held, although the FOCUS_INPUT_ALL step had passed them; 0x16 keeps all
        // three.
        if (!(target & FOCUS_INPUT_ALL)) {
            hold(kMixing, m_InputCh[2]);
            hold(kMixing, m_StInCh[2]);
            hold(kMixing, m_FxRtnCh[1]);
        }
        if (!(target & FOCUS_INPUT)) {
            hold(kMixing, m_InputCh[2]);
            hold(kMixing, m_StInCh[2]);
        }
    }
    if (target & FOCUS_OUTPUT) {
        pass(kMixing, m_Mix);
        pass(kMixing, m_StMix);
        pass(kMixing, m_Stereo);
        pass(kMixing, m_Mono);
    }
    if (target & FOCUS_OUTPUT_PATCH) pass(kProcessing, m_BuiltInOutputPort, 1);
    // Has to follow the group step, which may hold whole channels again: the send paths lie below
    // those channels and are let through here regardless.
    if (target & FOCUS_SEND) {
        for (MMSAddress& send : m_Send) {
            if (!send.isResolved()) continue;
            // A send has two index levels to open. pass() sets just one wildcard, so the second
            // level is set beforehand, and the address must be checked before that.
            send.setAnyCh(1);
            pass(kMixing, send, 0);
        }
    }
    return 0;
}

kerr_t FocusRecallImplForKR::import(unsigned int fieldIndex, const void* data, unsigned int size) {
    if (fieldIndex >= FILTER_NUM) {
        K_DBGBRK();
        fieldIndex = 0;
    }
    const kerr_t rc = m_Filter[fieldIndex].import(data, size);
    // The flag covers all three filters and follows the latest import: a failed one marks the
    // whole focus as unused, even if earlier imports succeeded.
    m_Used = rc >= 0;
    return rc < 0 ? MMSFUNC_E_GENERAL : 0;
}

bool FocusRecallImplForKR::isUsedFor(unsigned int fieldIndex) const {
    return m_Used && filter(fieldIndex).isUsed();
}

const AbstractFilter& FocusRecallImplForKR::filter(unsigned int fieldIndex) const {
    // A reference has to be returned, so a bad index falls back to filter 0 after the debug break.
    if (fieldIndex >= FILTER_NUM) {
        K_DBGBRK();
        return m_Filter[0];
    }
    return m_Filter[fieldIndex];
}

AbstractFilter& FocusRecallImplForKR::filter(unsigned int fieldIndex) {
    if (fieldIndex >= FILTER_NUM) {
        K_DBGBRK();
        return m_Filter[0];
    }
    return m_Filter[fieldIndex];
}

// Keeps the collection, the settings and the bound addresses, so refresh() can rebuild the filters
// without another initialize().
kerr_t FocusRecallImplForKR::uncache() {
    for (AbstractFilter& f : m_Filter) (void)f.clearAll();
    m_Used = false;
    return 0;
}

}  // namespace MMSFUNC
