/*
 * Turns recall-safe settings into filters naming the parameters a scene recall must leave alone.
 * Constant tables pair module types with setting paths and with the parameter paths behind each
 * sub-item; initialize() binds them to addresses, and what does not bind is skipped later.
 * refresh() reads the switches channel by channel, fills the working filters through
 * applySubItem() and copies them to the reference filters. For a recall, preRecall(0) restores the
 * working filters and adds temporary safes, then preRecall(1) adds head amps found through the
 * patch; this order matters because the first call overwrites the filters.
 */
#include "MMSFunc/config/RecallSafeImplForKR.h"

#include <string.h>

#include "MMSFunc/FieldCollection.h"
#include "MMSFunc/IConsoleIdentity.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "MMSFunc/MMSFunction.h"
#include "MMSFunc/ProductIdentity.h"
#include "MMSFunc/config/OrvaneAddressSupport.h"
#include "MMSFunc/config/OrvaneInputPortData.h"
#include "MMSFunc/config/OrvaneModuleInfo.h"
#include "MMSFunc/mmsf_Shared_p.h"
#include "klib/klib_cfg.h"

namespace MMSFUNC {

namespace {

// Handled apart in refresh(): its setting has the channel at another level and the opposite sense.
enum : unsigned int { kDanteModule = 22 };

struct Temporary {
    unsigned int type;
    const char* path;
    IConsoleIdentity::ChCount count;
};
// Row i belongs to m_Temporary[i]. Otherwise the order carries no meaning, as each row names its
// own module type; a new row needs TEMPORARY_NUM raised with it.
const Temporary kTemporary[RecallSafeImplForKR::TEMPORARY_NUM] = {
    {1, "TemporaryRecallSafe/InputChannel/On", IConsoleIdentity::COUNT_INPUT},
    {2, "TemporaryRecallSafe/StInChannel/On", IConsoleIdentity::COUNT_STIN},
    {3, "TemporaryRecallSafe/FxRtnChannel/On", IConsoleIdentity::COUNT_FXRTN},
    {5, "TemporaryRecallSafe/Mix/On", IConsoleIdentity::COUNT_AUX},
    {14, "TemporaryRecallSafe/Matrix/On", IConsoleIdentity::COUNT_MATRIX},
    {15, "TemporaryRecallSafe/FxBus/On", IConsoleIdentity::COUNT_FXBUS},
    {7, "TemporaryRecallSafe/Stereo/On", IConsoleIdentity::COUNT_STEREO},
};

// Indexed by module type minus 1, so the order must stay input, stereo input, effect return: type
// 3 uses entry 2.
const char* const kPatchSourcePaths[3] = {"InputChannel/Patch/Source", "StInChannel/Patch/Source",
                                          "FxRtnChannel/Patch/Source"};

unsigned int chCount(IConsoleIdentity::ChCount kind) {
    IConsoleIdentity* identity = getConsoleIdentity();
    return identity != nullptr ? identity->getChNum(kind, false) : 0;
}

}  // namespace

// Indexed by module type, then by position; both are repeated in the entry so that initialize()
// can leave a misplaced one unbound. A type with {} has no settings and refresh() passes over it.
// Types 16 to 20 have a safe-on switch alone: their target reads as 0, which selects sub-item 0,
// the only one they have.
const RecallSafeImplForKR::RecallSafeSetting
    RecallSafeImplForKR::m_RecallSafeSetting_DRAV[MODULE_NUM][SETTING_NUM] = {
    {},  // 0
    {{1, 0, "RecallSafe/KR/InputChannel/SafeOn"}, {1, 1, "RecallSafe/KR/InputChannel/Target"}},  // 1
    {{2, 0, "RecallSafe/KR/StInChannel/SafeOn"}, {2, 1, "RecallSafe/KR/StInChannel/Target"}},  // 2
    {{3, 0, "RecallSafe/KR/FxRtnChannel/SafeOn"}, {3, 1, "RecallSafe/KR/FxRtnChannel/Target"}},  // 3
    {},  // 4
    {{5, 0, "RecallSafe/KR/Mix/SafeOn"}, {5, 1, "RecallSafe/KR/Mix/Target"}, {5, 2, "RecallSafe/KR/Mix/WithSend"}},  // 5
    {},  // 6
    {{7, 0, "RecallSafe/KR/Stereo/SafeOn"}, {7, 1, "RecallSafe/KR/Stereo/Target"}},  // 7
    {},  // 8
    {},  // 9
    {},  // 10
    {},  // 11
    {},  // 12
    {},  // 13
    {{14, 0, "RecallSafe/KR/Matrix/SafeOn"}, {14, 1, "RecallSafe/KR/Matrix/Target"}, {14, 2, "RecallSafe/KR/Matrix/WithSend"}},  // 14
    {{15, 0, "RecallSafe/KR/FxBus/SafeOn"}, {15, 1, "RecallSafe/KR/FxBus/Target"}, {15, 2, "RecallSafe/KR/FxBus/WithSend"}},  // 15
    {{16, 0, "RecallSafe/KR/InputPatch/SafeOn"}},  // 16
    {{17, 0, "RecallSafe/KR/OutputPatch/SafeOn"}},  // 17
    {{18, 0, "RecallSafe/KR/ChannelLink/SafeOn"}},  // 18
    {{19, 0, "RecallSafe/KR/MixSetup/SafeOn"}},  // 19
    {{20, 0, "RecallSafe/KR/MatrixSetup/SafeOn"}},  // 20
    {},  // 21
    {{22, 0, "Dante/RemoteDevice/WithRecall"}},  // 22
};

// A sub-item is a group of parameters held together: 0 is the whole channel, 9 the sends into a
// bus from its sources, others are parts of a channel. Sub-item 0 names whole branches such as
// InputChannel/Fader, while 11 and 12 name its Level and On. Entries of one sub-item need not be
// adjacent, but a gap would end the row early, since the scans stop at the first null path.
const RecallSafeImplForKR::RecallSafeTarget RecallSafeImplForKR::m_RecallSafeTarget_DRAV[MODULE_NUM][TARGET_NUM] = {
    {},  // 0
    {  // 1
        {1, 0, 0, "InputChannel/Label", 1},
        {1, 0, 0, "InputChannel/Patch", 1},
        {1, 0, 0, "InputChannel/Signal", 1},
        {1, 0, 0, "InputChannel/Input", 1},
        {1, 0, 0, "InputChannel/Insert/On", 1},
        {1, 0, 0, "InputChannel/Insert/Point", 1},
        {1, 0, 0, "InputChannel/PEQ", 1},
        {1, 0, 0, "InputChannel/Gate", 1},
        {1, 0, 0, "InputChannel/Comp", 1},
        {1, 0, 0, "InputChannel/Delay", 1},
        {1, 0, 0, "InputChannel/AutoMixer", 1},
        {1, 0, 0, "InputChannel/ToMix", 3},
        {1, 0, 0, "InputChannel/ToMatrix", 3},
        {1, 0, 0, "InputChannel/ToFX", 3},
        {1, 0, 0, "InputChannel/ToStereo", 3},
        {1, 0, 0, "InputChannel/MuteGroup", 1},
        {1, 0, 0, "InputChannel/Fader", 1},
        {1, 1, 0, "InputChannel/Label", 1},
        {1, 2, 0, "InputChannel/Input", 1},
        {1, 3, 0, "InputChannel/Patch", 1},
        {1, 5, 0, "InputChannel/Insert/On", 1},
        {1, 5, 0, "InputChannel/Insert/Point", 1},
        {1, 5, 0, "InputChannel/PEQ", 1},
        {1, 5, 0, "InputChannel/Gate", 1},
        {1, 5, 0, "InputChannel/Comp", 1},
        {1, 5, 0, "InputChannel/Delay", 1},
        {1, 5, 0, "InputChannel/AutoMixer", 1},
        {1, 6, 0, "InputChannel/ToMix/Level", 3},
        {1, 6, 0, "InputChannel/ToMix/On", 3},
        {1, 6, 0, "InputChannel/ToMix/Pre", 3},
        {1, 6, 0, "InputChannel/ToMatrix/Level", 3},
        {1, 6, 0, "InputChannel/ToMatrix/On", 3},
        {1, 6, 0, "InputChannel/ToMatrix/Pre", 3},
        {1, 6, 0, "InputChannel/ToFX", 3},
        {1, 11, 0, "InputChannel/Fader/Level", 1},
        {1, 12, 0, "InputChannel/Fader/On", 1},
    },
    {  // 2
        {2, 0, 0, "StInChannel/Label", 1},
        {2, 0, 0, "StInChannel/Patch", 1},
        {2, 0, 0, "StInChannel/Input", 1},
        {2, 0, 0, "StInChannel/PEQ", 1},
        {2, 0, 0, "StInChannel/Gate", 1},
        {2, 0, 0, "StInChannel/Comp", 1},
        {2, 0, 0, "StInChannel/Delay", 1},
        {2, 0, 0, "StInChannel/ToMix", 3},
        {2, 0, 0, "StInChannel/ToMatrix", 3},
        {2, 0, 0, "StInChannel/ToFX", 3},
        {2, 0, 0, "StInChannel/ToStereo", 3},
        {2, 0, 0, "StInChannel/MuteGroup", 1},
        {2, 0, 0, "StInChannel/Fader", 1},
        {2, 1, 0, "StInChannel/Label", 1},
        {2, 2, 0, "StInChannel/Input", 1},
        {2, 3, 0, "StInChannel/Patch", 1},
        {2, 5, 0, "StInChannel/PEQ", 1},
        {2, 5, 0, "StInChannel/Gate", 1},
        {2, 5, 0, "StInChannel/Comp", 1},
        {2, 5, 0, "StInChannel/Delay", 1},
        {2, 6, 0, "StInChannel/ToMix/Level", 3},
        {2, 6, 0, "StInChannel/ToMix/On", 3},
        {2, 6, 0, "StInChannel/ToMix/Pre", 3},
        {2, 6, 0, "StInChannel/ToMatrix/Level", 3},
        {2, 6, 0, "StInChannel/ToMatrix/On", 3},
        {2, 6, 0, "StInChannel/ToMatrix/Pre", 3},
        {2, 6, 0, "StInChannel/ToFX", 3},
        {2, 11, 0, "StInChannel/Fader/Level", 1},
        {2, 12, 0, "StInChannel/Fader/On", 1},
    },
    {  // 3
        {3, 0, 0, "FxRtnChannel/Label", 1},
        {3, 0, 0, "FxRtnChannel/Patch", 1},
        {3, 0, 0, "FxRtnChannel/Input", 1},
        {3, 0, 0, "FxRtnChannel/PEQ", 1},
        {3, 0, 0, "FxRtnChannel/Gate", 1},
        {3, 0, 0, "FxRtnChannel/Comp", 1},
        {3, 0, 0, "FxRtnChannel/Delay", 1},
        {3, 0, 0, "FxRtnChannel/ToMix", 3},
        {3, 0, 0, "FxRtnChannel/ToMatrix", 3},
        {3, 0, 0, "FxRtnChannel/ToFX", 3},
        {3, 0, 0, "FxRtnChannel/ToStereo", 3},
        {3, 0, 0, "FxRtnChannel/MuteGroup", 1},
        {3, 0, 0, "FxRtnChannel/Fader", 1},
        {3, 1, 0, "FxRtnChannel/Label", 1},
        {3, 2, 0, "FxRtnChannel/Input", 1},
        {3, 3, 0, "FxRtnChannel/Patch", 1},
        {3, 5, 0, "FxRtnChannel/PEQ", 1},
        {3, 5, 0, "FxRtnChannel/Gate", 1},
        {3, 5, 0, "FxRtnChannel/Comp", 1},
        {3, 5, 0, "FxRtnChannel/Delay", 1},
        {3, 6, 0, "FxRtnChannel/ToMix/Level", 3},
        {3, 6, 0, "FxRtnChannel/ToMix/On", 3},
        {3, 6, 0, "FxRtnChannel/ToMix/Pre", 3},
        {3, 6, 0, "FxRtnChannel/ToMatrix/Level", 3},
        {3, 6, 0, "FxRtnChannel/ToMatrix/On", 3},
        {3, 6, 0, "FxRtnChannel/ToMatrix/Pre", 3},
        {3, 6, 0, "FxRtnChannel/ToFX", 3},
        {3, 11, 0, "FxRtnChannel/Fader/Level", 1},
        {3, 12, 0, "FxRtnChannel/Fader/On", 1},
    },
    {},  // 4
    {  // 5
        {5, 9, 0, "InputChannel/ToMix", 4},
        {5, 9, 0, "StInChannel/ToMix", 4},
        {5, 9, 0, "FxRtnChannel/ToMix", 4},
        {5, 0, 0, "Mix/Label", 1},
        {5, 0, 0, "Mix/Insert/On", 1},
        {5, 0, 0, "Mix/Insert/Point", 1},
        {5, 0, 0, "Mix/PEQ", 1},
        {5, 0, 0, "Mix/GEQ", 1},
        {5, 0, 0, "Mix/Comp", 1},
        {5, 0, 0, "Mix/Delay", 1},
        {5, 0, 0, "Mix/ToStereo", 3},
        {5, 0, 0, "Mix/Fader", 1},
        {5, 0, 0, "Mix/Output", 1},
        {5, 1, 0, "Mix/Label", 1},
        {5, 4, 0, "Mix/GEQ", 1},
        {5, 5, 0, "Mix/Insert/On", 1},
        {5, 5, 0, "Mix/Insert/Point", 1},
        {5, 5, 0, "Mix/PEQ", 1},
        {5, 5, 0, "Mix/Comp", 1},
        {5, 5, 0, "Mix/Delay", 1},
        {5, 8, 0, "Mix/Output/Phase", 1},
        {5, 8, 0, "Mix/Output/Gain", 1},
        {5, 11, 0, "Mix/Fader/Level", 1},
        {5, 12, 0, "Mix/Fader/On", 1},
    },
    {},  // 6
    {  // 7
        {7, 0, 0, "Stereo/Label", 1},
        {7, 0, 0, "Stereo/Insert/On", 1},
        {7, 0, 0, "Stereo/Insert/Point", 1},
        {7, 0, 0, "Stereo/PEQ", 1},
        {7, 0, 0, "Stereo/GEQ", 1},
        {7, 0, 0, "Stereo/Comp", 1},
        {7, 0, 0, "Stereo/Delay", 1},
        {7, 0, 0, "Stereo/Fader", 1},
        {7, 0, 0, "Stereo/Output", 1},
        {7, 1, 0, "Stereo/Label", 1},
        {7, 4, 0, "Stereo/GEQ", 1},
        {7, 5, 0, "Stereo/Insert/On", 1},
        {7, 5, 0, "Stereo/Insert/Point", 1},
        {7, 5, 0, "Stereo/PEQ", 1},
        {7, 5, 0, "Stereo/Comp", 1},
        {7, 5, 0, "Stereo/Delay", 1},
        {7, 8, 0, "Stereo/Output/Phase", 1},
        {7, 8, 0, "Stereo/Output/Gain", 1},
        {7, 11, 0, "Stereo/Fader/Level", 1},
        {7, 12, 0, "Stereo/Fader/On", 1},
    },
    {},  // 8
    {},  // 9
    {},  // 10
    {},  // 11
    {},  // 12
    {},  // 13
    {  // 14
        {14, 9, 0, "InputChannel/ToMatrix", 4},
        {14, 9, 0, "StInChannel/ToMatrix", 4},
        {14, 9, 0, "FxRtnChannel/ToMatrix", 4},
        {14, 9, 0, "Mix/ToMatrix", 4},
        {14, 9, 0, "Stereo/ToMatrix", 4},
        {14, 0, 0, "Matrix/Label", 1},
        {14, 0, 0, "Matrix/Insert/On", 1},
        {14, 0, 0, "Matrix/Insert/Point", 1},
        {14, 0, 0, "Matrix/PEQ", 1},
        {14, 0, 0, "Matrix/Comp", 1},
        {14, 0, 0, "Matrix/Delay", 1},
        {14, 0, 0, "Matrix/Fader", 1},
        {14, 0, 0, "Matrix/Output", 1},
        {14, 1, 0, "Matrix/Label", 1},
        {14, 5, 0, "Matrix/Insert/On", 1},
        {14, 5, 0, "Matrix/Insert/Point", 1},
        {14, 5, 0, "Matrix/PEQ", 1},
        {14, 5, 0, "Matrix/Comp", 1},
        {14, 5, 0, "Matrix/Delay", 1},
        {14, 8, 0, "Matrix/Output/Phase", 1},
        {14, 8, 0, "Matrix/Output/Gain", 1},
        {14, 11, 0, "Matrix/Fader/Level", 1},
        {14, 12, 0, "Matrix/Fader/On", 1},
    },
    {  // 15
        {15, 9, 0, "InputChannel/ToFX", 4},
        {15, 9, 0, "StInChannel/ToFX", 4},
        {15, 9, 0, "FxRtnChannel/ToFX", 4},
        {15, 0, 0, "FxBus/Label", 1},
        {15, 0, 0, "FxBus/Fader", 1},
        {15, 0, 2, "FX", 2},
        {15, 1, 0, "FxBus/Label", 1},
        {15, 4, 2, "FX", 2},
        {15, 11, 0, "FxBus/Fader/Level", 1},
        {15, 12, 0, "FxBus/Fader/On", 1},
    },
    {  // 16
        {16, 0, 0, "InputChannel/Patch", 6},
        {16, 0, 0, "StInChannel/Patch", 6},
        {16, 0, 0, "FxRtnChannel/Patch", 6},
    },
    {  // 17
        {17, 0, 1, "Omni/OutputPort", 7},
        {17, 0, 1, "USBToHost/OutputPort", 7},
        {17, 0, 1, "Dante/OutputPort", 7},
        {17, 0, 0, "InputChannel/Insert/Module/Patch/Source", 6},
        {17, 0, 0, "Mix/Insert/Module/Patch/Source", 6},
        {17, 0, 0, "Stereo/Insert/Module/Patch/Source", 6},
        {17, 0, 0, "Matrix/Insert/Module/Patch/Source", 6},
    },
    {  // 18
        {18, 0, 0, "InputChannel/ChannelLink", 6},
        {18, 0, 0, "StInChannel/ChannelLink", 6},
        {18, 0, 0, "FxRtnChannel/ChannelLink", 6},
        {18, 0, 0, "ChannelLink/Input", 8},
    },
    {  // 19
        {19, 0, 0, "Mix/BusType", 9},
        {19, 0, 0, "Mix/Signal", 9},
        {19, 0, 0, "Mix/SendPoint/Pre", 9},
    },
    {  // 20
        {20, 0, 0, "Matrix/Signal", 9},
        {20, 0, 0, "Matrix/SendPoint/Pre", 9},
    },
    {},  // 21
    {  // 22
        {22, 13, 1, "Dante/InputPort", 5},
    },
};

// Zero-initialised, so every path is null: initialize() binds nothing from these tables, refresh()
// finds no safe-on switch and applySubItem() no entries.
const RecallSafeImplForKR::RecallSafeSetting RecallSafeImplForKR::m_RecallSafeSetting_KR[MODULE_NUM][SETTING_NUM] = {};
const RecallSafeImplForKR::RecallSafeTarget RecallSafeImplForKR::m_RecallSafeTarget_KR[MODULE_NUM][TARGET_NUM] = {};

// The tables are chosen here, while initialize() asks for the product type again to pick the port
// addresses, so both must run under the same product type for tables and ports to match.
RecallSafeImplForKR::RecallSafeImplForKR()
    : m_Collection(nullptr), m_Settings(nullptr), m_Used(false), m_ReferenceUsed(false), m_HeadAmpFlag() {
    const bool drav = isThisPlatform(currentProductType());
    m_SettingTable = drav ? m_RecallSafeSetting_DRAV : m_RecallSafeSetting_KR;
    m_TargetTable = drav ? m_RecallSafeTarget_DRAV : m_RecallSafeTarget_KR;
}

// Works once per object: a second call is refused, even after a failed first one, because
// m_Collection is set before the checks. A table or port address that cannot be bound is cleared
// instead of failing the call, and later isResolved() tests skip it.
kerr_t RecallSafeImplForKR::initialize(FieldCollection& collection, MMS::IField*, MMS::IField* settings) {
    if (m_Collection != nullptr) return MMSFUNC_E_GENERAL;
    m_Collection = &collection;
    if (settings == nullptr) settings = collection.field(kSetup);
    if (settings == nullptr) return MMSFUNC_E_GENERAL;
    (void)m_DataFormat.setAddress(settings, nullptr, "RecallSafe/DataFormat");
    kerr_t status = 0;
    const KVariant format = m_DataFormat.getValue(&status);
    const char* text = status >= 0 ? format.toString() : nullptr;
    // The collection stays stored: a wrong format leaves the object unusable.
    if (text == nullptr || strcmp(text, "KR") != 0) return MMSFUNC_E_GENERAL;
    // Doubles as the ready mark: while it is null, refresh() fails and preRecall() does nothing.
    m_Settings = settings;

    for (unsigned int i = 0; i < MODULE_NUM; ++i) {
        for (unsigned int k = 0; k < SETTING_NUM - 1 && m_SettingTable[i][k].path != nullptr; ++k) {
            const RecallSafeSetting& row = m_SettingTable[i][k];
            // The array indices stand for type and position from here on, so an entry in the wrong
            // place would tie a switch to another module.
            if (row.moduleType != i || row.position != k) {
                K_DBGBRK();
                continue;
            }
            if (m_SettingAddress[i][k].setAddress(settings, nullptr, row.path) < 0) m_SettingAddress[i][k].clear();
        }
        for (unsigned int k = 0; k < TARGET_NUM - 1 && m_TargetTable[i][k].path != nullptr; ++k) {
            const RecallSafeTarget& row = m_TargetTable[i][k];
            if (row.moduleType != i) {
                K_DBGBRK();
                continue;
            }
            if (row.fieldIndex >= FILTER_NUM) continue;
            if (m_TargetAddress[i][k].setAddress(&collection, row.fieldIndex, nullptr, row.path) < 0)
                m_TargetAddress[i][k].clear();
        }
    }
    if (m_BuiltInPort.setAddress(&collection, kProcessing, nullptr, "BuiltIn/InputPort") < 0) m_BuiltInPort.clear();
    // Dante ports and patch sources are bound on this platform alone; elsewhere m_PatchSource
    // stays unresolved and addHeadAmpSafes() adds nothing.
    if (isThisPlatform(currentProductType())) {
        if (m_DantePort.setAddress(&collection, kProcessing, nullptr, "Dante/InputPort") < 0) m_DantePort.clear();
        for (unsigned int i = 0; i < 3; ++i)
            if (m_PatchSource[i].setAddress(&collection, kMixing, nullptr, kPatchSourcePaths[i]) < 0)
                m_PatchSource[i].clear();
    } else if (m_SlotPort.setAddress(&collection, kProcessing, nullptr, "Slot/InputPort") < 0) {
        m_SlotPort.clear();
    }
    for (unsigned int i = 0; i < TEMPORARY_NUM; ++i)
        if (m_Temporary[i].setAddress(&collection, kVolatile, nullptr, kTemporary[i].path) < 0) m_Temporary[i].clear();
    for (unsigned int i = 0; i < FILTER_NUM; ++i) {
        (void)m_Filter[i].initialize(&collection, i, false);
        (void)m_Reference[i].initialize(&collection, i, false);
    }
    return 0;
}

// Reads at the channel the address was last set to, so the caller must place the channel first.
// Unresolved addresses and failed reads give 0, which refresh() takes as the whole channel for a
// target mask and as no sends for with-send.
unsigned int RecallSafeImplForKR::readSetting(unsigned int type, unsigned int position) const {
    const MMSAddress& address = m_SettingAddress[type][position];
    if (!address.isResolved()) return 0;
    kerr_t status = 0;
    const KVariant value = address.getValue(&status);
    return status < 0 ? 0 : value.toUInt32();
}

// Rebuilds the filters from nothing, so a switch turned off since the last call releases its
// parameters. Temporary safes are left out here and join in preRecall(0).
kerr_t RecallSafeImplForKR::refresh(const ExternalInput*) {
    if (m_Settings == nullptr) return MMSFUNC_E_GENERAL;
    for (unsigned int i = 0; i < FILTER_NUM; ++i) {
        (void)m_Filter[i].clearAll();
        (void)m_Reference[i].clearAll();
    }
    m_Used = false;
    m_ReferenceUsed = false;

    for (unsigned int type = 0; type < MODULE_NUM; ++type) {
        const MMSAddress& first = m_SettingAddress[type][SETTING_SAFE_ON];
        if (!first.isResolved()) continue;
        // Level of the path that carries the channel, counted from 0: InputChannel is level 2 in
        // RecallSafe/KR/InputChannel/SafeOn, RemoteDevice level 1 in
        // Dante/RemoteDevice/WithRecall.
        const unsigned int level = type == kDanteModule ? 1 : 2;
        if (first.levelNum() <= level) continue;
        const unsigned int count = first.getChMax(level) - first.getChMin(level) + 1;
        // Head-amp marks exist for the input types 1 to 3 alone; zeroing the cache drops those of
        // the previous refresh.
        if (type >= 1 && type <= 3) {
            m_HeadAmpCache[type].assign(count, 0);
            m_HeadAmpFlag[type] = false;
        }
        for (unsigned int ch = 0; ch < count; ++ch) {
            // A channel the product does not have holds nothing back.
            if (!OrvaneModuleInfo::isValid(type, ch)) continue;
            // All settings of the type move together, so that the reads below concern the same
            // channel.
            for (MMSAddress& setting : m_SettingAddress[type])
                if (setting.isResolved()) (void)setting.setCh(level, ch);
            if (type == kDanteModule) {
                // The reverse of the safe-on switches: 0 adds the hold and any other value adds
                // nothing. A failed read counts as 0 and so holds as well.
                if (readSetting(type, SETTING_SAFE_ON) == 0) {
                    (void)applySubItem(type, ch, 13);
                    m_Used = true;
                }
                continue;
            }
            if (readSetting(type, SETTING_SAFE_ON) == 0) continue;
            const unsigned int mask = readSetting(type, SETTING_TARGET);
            const unsigned int withSend = readSetting(type, SETTING_WITH_SEND);
            // An empty mask stands for the whole channel, not for nothing.
            if (mask == 0) {
                (void)applySubItem(type, ch, 0);
            } else {
                // Each bit selects one sub-item: mask 0x101 on an input channel holds sub-items 1
                // and 11, its label and its fader level. A bit whose sub-item has no entries for
                // the type adds nothing, such as 0x8 (sub-item 4) on an input channel.
                if (mask & 0x1) (void)applySubItem(type, ch, 1);
                // The head amp is only marked here. Which port it is depends on the patch, which a
                // recall may change, so addHeadAmpSafes() looks it up in preRecall(1). For types
                // other than 1 to 3 the cache is empty and the size test drops the bit.
                if ((mask & 0x2) && ch < m_HeadAmpCache[type].size()) {
                    m_HeadAmpCache[type][ch] = 1;
                    m_HeadAmpFlag[type] = true;
                }
                if (mask & 0x4) (void)applySubItem(type, ch, 3);
                if (mask & 0x8) (void)applySubItem(type, ch, 4);
                if (mask & 0x10) (void)applySubItem(type, ch, 5);
                if (mask & 0x20) (void)applySubItem(type, ch, 6);
                if (mask & 0x80) (void)applySubItem(type, ch, 8);
                if (mask & 0x100) (void)applySubItem(type, ch, 11);
                if (mask & 0x200) (void)applySubItem(type, ch, 12);
            }
            // Independent of the mask: sub-item 0 of a bus does not include sub-item 9, so even a
            // bus held as a whole needs this switch to hold its incoming sends.
            if (withSend != 0) (void)applySubItem(type, ch, 9);
            m_Used = true;
        }
    }
    // A refreshed recall safe always reports itself in use.
    m_Used = true;
    for (unsigned int i = 0; i < FILTER_NUM; ++i) (void)m_Reference[i].copy(m_Filter[i]);
    m_ReferenceUsed = m_Used;
    return 0;
}

// Each matching entry has the channel placed in its address as its kind asks, and the result set
// in the filter of its scene field. Nothing is removed here, so calls for several sub-items add
// up; a sub-item without entries gives 0.
kerr_t RecallSafeImplForKR::applySubItem(unsigned int type, unsigned int ch, unsigned int subItem) {
    if (subItem > 13 || type >= MODULE_NUM) return MMSFUNC_E_GENERAL;
    kerr_t last = 0;
    for (unsigned int k = 0; k < TARGET_NUM - 1 && m_TargetTable[type][k].path != nullptr; ++k) {
        const RecallSafeTarget& row = m_TargetTable[type][k];
        if (row.subItem != subItem || !m_TargetAddress[type][k].isResolved()) continue;
        // A copy, because the bound address serves all channels and must not keep this one's
        // index.
        MMSAddress address(m_TargetAddress[type][k]);
        AbstractFilter& filter = m_Filter[row.fieldIndex];
        kerr_t rc = 0;
        switch (row.kind) {
            case 0: break;
            case 1:
                // Opens every level first and then narrows level 0, so the lower levels of the
                // channel stay open.
                address.setAnyChAll();
                rc = address.setCh(0, ch);
                break;
            case 2: rc = address.setCh(0, type == 15 ? ch : ch / 2); break;
            case 3:
                // One source to every destination: for channel 5, InputChannel/ToMix gets 5 at
                // level 0 and any bus at level 1.
                rc = address.setCh(0, ch);
                address.setAnyCh(1);
                break;
            case 4:
                // The other way round: for mix 2, InputChannel/ToMix gets any source at level 0
                // and 2 at level 1.
                address.setAnyCh(0);
                rc = address.setCh(1, type == 3 ? ch / 2 : ch);
                break;
            case 5: rc = address.setCh(1, ch); break;
            // For global blocks the channel argument is not used; every channel is held.
            case 6: address.setAnyCh(0); break;
            case 7:
            case 8: address.setAnyCh(1); break;
            case 9: {
                // One setup entry covers a pair: channel 3 stands for 6 and 7. The second address
                // is copied before the first is changed, and both indices must be accepted before
                // either goes into the filter.
                MMSAddress second(address);
                rc = address.setCh(0, 2 * ch);
                if (rc >= 0) rc = second.setCh(0, 2 * ch + 1);
                if (rc >= 0) (void)filter.set(second);
                break;
            }
            default: rc = MMSFUNC_E_GENERAL; break;
        }
        last = rc;
        if (rc >= 0) (void)filter.set(address);
    }
    // An input channel held as a whole keeps its head amp too. Sub-item 0 also holds the channel's
    // patch, so the port patched now can be added at once, without waiting for the Mixing recall.
    if ((subItem == 0 || subItem == 2) && last >= 0) holdPatchedPort(type, ch);
    if (subItem == 13) {
        for (unsigned int k = 0; k < TARGET_NUM - 1 && m_TargetTable[kDanteModule][k].path != nullptr; ++k) {
            if (!m_TargetAddress[kDanteModule][k].isResolved()) continue;
            MMSAddress address(m_TargetAddress[kDanteModule][k]);
            if (address.setCh(1, ch) >= 0) (void)m_Filter[kProcessing].set(address);
        }
    }
    return last < 0 ? MMSFUNC_E_GENERAL : 0;
}

// Adds the port patched to the channel at this moment to the Processing filter. Port kinds other
// than Dante and built-in, and ports whose address did not bind, are passed over.
void RecallSafeImplForKR::holdPatchedPort(unsigned int type, unsigned int ch) {
    if (type < 1 || type > 3) return;
    OrvaneInputPortData port;
    if (OrvaneAddressSupport::getPatchedInputPort(*m_Collection, port, OrvaneModuleInfo(type, ch)) < 0) return;
    if (!port.isValid()) return;
    MMSAddress* address = nullptr;
    if (port.m_Kind == OrvaneInputPortData::PORT_DANTE) address = &m_DantePort;
    else if (port.m_Kind == OrvaneInputPortData::PORT_INPUT) address = &m_BuiltInPort;
    if (address == nullptr || !address->isResolved()) return;
    MMSAddress at(*address);
    if (at.setCh(1, port.m_Index) >= 0) (void)m_Filter[kProcessing].set(at);
}

// Like holdPatchedPort(), but for a patch source already decoded to category and port; categories
// other than input and Dante are ignored.
void RecallSafeImplForKR::holdPort(unsigned int category, unsigned int port) {
    MMSAddress* address = category == PATCH_CAT_INPUT ? &m_BuiltInPort : category == PATCH_CAT_DANTE ? &m_DantePort
                                                                                                     : nullptr;
    if (address == nullptr || !address->isResolved()) return;
    MMSAddress at(*address);
    if (at.setCh(1, port) >= 0) (void)m_Filter[kProcessing].set(at);
}

// Treats a flagged channel as if its safe-on switch were set with an empty mask and no with-send.
// It must run after preRecall(0) has restored the working filters, or the copy would wipe what it
// adds; the reference never sees these flags.
void RecallSafeImplForKR::addTemporarySafes() {
    for (unsigned int i = 0; i < TEMPORARY_NUM; ++i) {
        const unsigned int count = chCount(kTemporary[i].count);
        if (count == 0 || !m_Temporary[i].isResolved()) continue;
        MMSAddress all(m_Temporary[i]);
        // One read with any channel at level 1 fetches the flags together; the loop stops at the
        // shorter of the product's count and what came back.
        all.setAnyCh(1);
        std::vector<KVariant> flags;
        if (all.getValues(MMSAddress::OPE_VALUE, flags) < 0) continue;
        for (unsigned int ch = 0; ch < count && ch < flags.size(); ++ch)
            if (flags[ch].toUInt32() != 0) (void)applySubItem(kTemporary[i].type, ch, 0);
    }
}

// Resolves the marks refresh() left for mask bit 0x2 against the current patch. If input channel 4
// is marked and its source decodes to the Dante category and port 10, Dante/InputPort 10 is held.
void RecallSafeImplForKR::addHeadAmpSafes() {
    IConsoleIdentity* identity = getConsoleIdentity();
    for (unsigned int type = 1; type <= 3; ++type) {
        const std::vector<unsigned char>& cache = m_HeadAmpCache[type];
        const MMSAddress& source = m_PatchSource[type - 1];
        if (!m_HeadAmpFlag[type] || cache.empty() || !source.isResolved() || identity == nullptr) continue;
        MMSAddress all(source);
        all.setAnyCh(0);
        std::vector<KVariant> values;
        if (all.getValues(MMSAddress::OPE_VALUE, values) < 0) continue;
        // Cache and values share the channel index; a source word that is 0 or cannot be decoded
        // gives no port to hold.
        for (unsigned int ch = 0; ch < cache.size() && ch < values.size(); ++ch) {
            const uint32_t word = values[ch].toUInt32();
            unsigned int category = 0, channel = 0;
            if (cache[ch] == 0 || word == 0 || !identity->decodePatchSource(word, category, channel)) continue;
            holdPort(category, channel);
        }
    }
}

// Index 0 overwrites all three working filters, not just its own, so calling it after index 1
// would drop the head amps just added. Other indices change nothing, and an object without
// settings reports success and adds no safes.
kerr_t RecallSafeImplForKR::preRecall(unsigned int fieldIndex) {
    if (m_Settings == nullptr) return 0;
    if (fieldIndex == 0) {
        for (unsigned int i = 0; i < FILTER_NUM; ++i) (void)m_Filter[i].copy(m_Reference[i]);
        m_Used = m_ReferenceUsed;
        addTemporarySafes();
    } else if (fieldIndex == 1) {
        // The patch sources the live Mixing field holds now, after its recall.
        addHeadAmpSafes();
    }
    return 0;
}

// Loads stored filter data into the reference filter of one field. The working filter is not
// touched, so the data takes effect with the next preRecall(0).
kerr_t RecallSafeImplForKR::import(unsigned int fieldIndex, const void* data, unsigned int size) {
    if (fieldIndex >= FILTER_NUM) {
        K_DBGBRK();
        return MMSFUNC_E_GENERAL;
    }
    const kerr_t rc = m_Reference[fieldIndex].import(data, size);
    m_ReferenceUsed = rc >= 0;
    return rc < 0 ? MMSFUNC_E_GENERAL : 0;
}

bool RecallSafeImplForKR::isUsedFor(unsigned int fieldIndex) const {
    return m_Used && filter(fieldIndex).isUsed();
}

// Returns a reference in every case: an index out of range gets the shared null filter, after a
// debug break.
const AbstractFilter& RecallSafeImplForKR::filter(unsigned int fieldIndex) const {
    if (fieldIndex >= FILTER_NUM) {
        K_DBGBRK();
        return NullFilter::getInstance();
    }
    return m_Filter[fieldIndex];
}

AbstractFilter& RecallSafeImplForKR::filter(unsigned int fieldIndex) {
    if (fieldIndex >= FILTER_NUM) {
        K_DBGBRK();
        return NullFilter::getInstance();
    }
    return m_Filter[fieldIndex];
}

// Empties both filter sets but keeps the bound addresses, so refresh() can rebuild them without a
// new initialize(). Until a refresh or an import, preRecall(0) copies the unused state back and
// isUsed() stays false.
kerr_t RecallSafeImplForKR::uncache() {
    for (unsigned int i = 0; i < FILTER_NUM; ++i) {
        (void)m_Filter[i].clearAll();
        (void)m_Reference[i].clearAll();
    }
    m_Used = false;
    m_ReferenceUsed = false;
    return 0;
}

}  // namespace MMSFUNC
