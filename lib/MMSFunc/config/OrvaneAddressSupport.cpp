/*
 * Answers questions about a module from the Mixing field and the console identity. For a patched
 * port the product type picks the way: one reads a patch source word and has the identity decode
 * it, the other reads a select word and looks the port up in two constant tables. The store list
 * starts with the module, adds the partner found by getPairCh and, for type 4, scans the group
 * assignments. Results go to reference parameters that are emptied first, so a failed call leaves
 * no stale value behind.
 */
#include "MMSFunc/config/OrvaneAddressSupport.h"

#include "MMSFunc/FieldCollection.h"
#include "MMSFunc/IConsoleIdentity.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "MMSFunc/MMSFunction.h"
#include "MMSFunc/ProductIdentity.h"
#include "MMSFunc/mmsf_Shared_p.h"

namespace MMSFUNC {

namespace {

constexpr unsigned int kMixingField = 0;

unsigned int productType() {
    // Without an identity the type is 0, which selects the patch source way in getPatchedInputPort
    // and column 0 in patchSelectToInputPort.
    IConsoleIdentity* identity = getConsoleIdentity();
    return identity != nullptr ? identity->getProductType() : 0;
}

// Reads level-0 element `index` of the path in the Mixing field as a word.
kerr_t readMixingWord(FieldCollection& collection, const char* path, unsigned int index, uint32_t& word) {
    MMSAddress address;
    if (address.setAddress(&collection, kMixingField, nullptr, path) < 0) return MMSFUNC_E_GENERAL;
    if (address.setCh(0, index) < 0) return MMSFUNC_E_GENERAL;
    kerr_t status = 0;
    const KVariant value = address.getValue(&status);
    if (status < 0) return MMSFUNC_E_GENERAL;
    // Assigned after every check has passed, so a failed read leaves the caller's word untouched.
    word = value.toUInt32();
    return 0;
}

}  // namespace

// Each row is an input channel, each cell a port kind and port index. The index starts again from
// 0 at a row that depends on the column: row 32 in columns 0 and 4, row 24 in column 1, row 16 in
// columns 2 and 3. So input 24 is {1, 24} in column 0 but {1, 0} in column 1. A cell of {0, 0}
// means the channel has no port there.
const ConstOrvaneInputPortData OrvaneAddressSupport::m_InputChPortTable[INPUT_CH_ROWS][COLUMNS] = {
    {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {3, 0}, {5, 0}},  // input 0
    {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {3, 1}, {5, 1}},  // input 1
    {{1, 2}, {1, 2}, {1, 2}, {1, 2}, {3, 2}, {5, 2}},  // input 2
    {{1, 3}, {1, 3}, {1, 3}, {1, 3}, {3, 3}, {5, 3}},  // input 3
    {{1, 4}, {1, 4}, {1, 4}, {1, 4}, {3, 4}, {5, 4}},  // input 4
    {{1, 5}, {1, 5}, {1, 5}, {1, 5}, {3, 5}, {5, 5}},  // input 5
    {{1, 6}, {1, 6}, {1, 6}, {1, 6}, {3, 6}, {5, 6}},  // input 6
    {{1, 7}, {1, 7}, {1, 7}, {1, 7}, {3, 7}, {5, 7}},  // input 7
    {{1, 8}, {1, 8}, {1, 8}, {1, 8}, {3, 8}, {5, 8}},  // input 8
    {{1, 9}, {1, 9}, {1, 9}, {1, 9}, {3, 9}, {5, 9}},  // input 9
    {{1, 10}, {1, 10}, {1, 10}, {1, 10}, {3, 10}, {5, 10}},  // input 10
    {{1, 11}, {1, 11}, {1, 11}, {1, 11}, {3, 11}, {5, 11}},  // input 11
    {{1, 12}, {1, 12}, {1, 12}, {1, 12}, {3, 12}, {5, 12}},  // input 12
    {{1, 13}, {1, 13}, {1, 13}, {1, 13}, {3, 13}, {5, 13}},  // input 13
    {{1, 14}, {1, 14}, {1, 14}, {1, 14}, {3, 14}, {5, 14}},  // input 14
    {{1, 15}, {1, 15}, {1, 15}, {1, 15}, {3, 15}, {5, 15}},  // input 15
    {{1, 16}, {1, 16}, {1, 0}, {1, 0}, {3, 16}, {5, 16}},  // input 16
    {{1, 17}, {1, 17}, {1, 1}, {1, 1}, {3, 17}, {5, 17}},  // input 17
    {{1, 18}, {1, 18}, {1, 2}, {1, 2}, {3, 18}, {5, 18}},  // input 18
    {{1, 19}, {1, 19}, {1, 3}, {1, 3}, {3, 19}, {5, 19}},  // input 19
    {{1, 20}, {1, 20}, {1, 4}, {1, 4}, {3, 20}, {5, 20}},  // input 20
    {{1, 21}, {1, 21}, {1, 5}, {1, 5}, {3, 21}, {5, 21}},  // input 21
    {{1, 22}, {1, 22}, {1, 6}, {1, 6}, {3, 22}, {5, 22}},  // input 22
    {{1, 23}, {1, 23}, {1, 7}, {1, 7}, {3, 23}, {5, 23}},  // input 23
    {{1, 24}, {1, 0}, {1, 8}, {1, 8}, {3, 24}, {5, 24}},  // input 24
    {{1, 25}, {1, 1}, {1, 9}, {1, 9}, {3, 25}, {5, 25}},  // input 25
    {{1, 26}, {1, 2}, {1, 10}, {1, 10}, {3, 26}, {5, 26}},  // input 26
    {{1, 27}, {1, 3}, {1, 11}, {1, 11}, {3, 27}, {5, 27}},  // input 27
    {{1, 28}, {1, 4}, {1, 12}, {1, 12}, {3, 28}, {5, 28}},  // input 28
    {{1, 29}, {1, 5}, {1, 13}, {1, 13}, {3, 29}, {5, 29}},  // input 29
    {{1, 30}, {1, 6}, {1, 14}, {1, 14}, {3, 30}, {5, 30}},  // input 30
    {{1, 31}, {1, 7}, {1, 15}, {1, 15}, {3, 31}, {5, 31}},  // input 31
    {{1, 0}, {1, 8}, {0, 0}, {0, 0}, {3, 0}, {5, 32}},  // input 32
    {{1, 1}, {1, 9}, {0, 0}, {0, 0}, {3, 1}, {5, 33}},  // input 33
    {{1, 2}, {1, 10}, {0, 0}, {0, 0}, {3, 2}, {5, 34}},  // input 34
    {{1, 3}, {1, 11}, {0, 0}, {0, 0}, {3, 3}, {5, 35}},  // input 35
    {{1, 4}, {1, 12}, {0, 0}, {0, 0}, {3, 4}, {5, 36}},  // input 36
    {{1, 5}, {1, 13}, {0, 0}, {0, 0}, {3, 5}, {5, 37}},  // input 37
    {{1, 6}, {1, 14}, {0, 0}, {0, 0}, {3, 6}, {5, 38}},  // input 38
    {{1, 7}, {1, 15}, {0, 0}, {0, 0}, {3, 7}, {5, 39}},  // input 39
};

// Same columns as the input table, one row for each index of module type 2. The kind can change
// within a column: in column 4 the first two rows give playback ports 0 and 1, the last two USB
// ports 32 and 33, which follow the 0 to 31 used by the input table.
const ConstOrvaneInputPortData OrvaneAddressSupport::m_StInPortTable[STIN_ROWS][COLUMNS] = {
    {{2, 0}, {2, 0}, {2, 0}, {2, 0}, {4, 0}, {0, 0}},
    {{2, 1}, {2, 1}, {2, 1}, {2, 1}, {4, 1}, {0, 0}},
    {{2, 2}, {2, 2}, {2, 2}, {2, 0}, {3, 32}, {5, 62}},
    {{2, 3}, {2, 3}, {2, 3}, {2, 1}, {3, 33}, {5, 63}},
};

// The module is packed into channel info, the identity answers with the partner in the same form,
// and setChInfo turns that back into type and index. A missing identity or partner is still a
// success, so callers must look at the pair and not at the status alone.
kerr_t OrvaneAddressSupport::getPairCh(FieldCollection& collection, OrvaneModuleInfo& pair,
                                       const OrvaneModuleInfo& module) {
    (void)pair.clear();
    if (!module.isValid()) return MMSFUNC_E_GENERAL;
    IConsoleIdentity* identity = getConsoleIdentity();
    if (identity == nullptr) return 0;
    uint32_t partner = 0;
    if (!identity->getStereoPair(collection, module.getChInfo(), partner)) return 0;
    int category = 0, id = 0;
    // A partner that does not unpack leaves the pair empty. So does a category that setChInfo does
    // not map, since its status is dropped and it clears the pair first.
    if (identity->unpackChInfo(partner, category, id)) (void)pair.setChInfo(partner);
    return 0;
}

kerr_t OrvaneAddressSupport::getPatchedInputPort(FieldCollection& collection, OrvaneInputPortData& port,
                                                 const OrvaneModuleInfo& module) {
    if (isThisPlatform(productType())) return getPatchedInputPort_DRAV(collection, port, module);
    return getPatchedInputPort_KR(collection, port, module);
}

kerr_t OrvaneAddressSupport::getPatchedInputPort_DRAV(FieldCollection& collection, OrvaneInputPortData& port,
                                                      const OrvaneModuleInfo& module) {
    port = OrvaneInputPortData();
    if (!module.isValid()) return MMSFUNC_E_GENERAL;
    const char* path = nullptr;
    // Effect returns (type 3) have a patch source here, while the select way refuses them.
    switch (module.getType()) {
        case 1: path = "InputChannel/Patch/Source"; break;
        case 2: path = "StInChannel/Patch/Source"; break;
        case 3: path = "FxRtnChannel/Patch/Source"; break;
        default: return MMSFUNC_E_GENERAL;
    }
    uint32_t word = 0;
    if (readMixingWord(collection, path, module.getId(), word) < 0) return MMSFUNC_E_GENERAL;
    // A word that names no port still ends in 0 with the port at kind 0, so callers have to check
    // the port as well as the status.
    port = patchSourceToInputPort(word, module);
    return 0;
}

kerr_t OrvaneAddressSupport::getPatchedInputPort_KR(FieldCollection& collection, OrvaneInputPortData& port,
                                                    const OrvaneModuleInfo& module) {
    port = OrvaneInputPortData();
    if (!module.isValid()) return MMSFUNC_E_GENERAL;
    const char* path = nullptr;
    switch (module.getType()) {
        case 1: path = "InputChannel/Patch/Select"; break;
        case 2: path = "StInChannel/Patch/Select"; break;
        default: return MMSFUNC_E_GENERAL;
    }
    uint32_t word = 0;
    if (readMixingWord(collection, path, module.getId(), word) < 0) return MMSFUNC_E_GENERAL;
    // A select value above 2, or an index past the table, also gives the empty port together with
    // a success status.
    port = patchSelectToInputPort(word, module);
    return 0;
}

OrvaneInputPortData OrvaneAddressSupport::patchSourceToInputPort(uint32_t value, const OrvaneModuleInfo& module) {
    IConsoleIdentity* identity = getConsoleIdentity();
    unsigned int category = 0, channel = 0;
    // The identity test has to stand before the decodePatchSource call, which goes through that
    // pointer.
    if (!module.isValid() || identity == nullptr || !identity->decodePatchSource(value, category, channel))
        return OrvaneInputPortData();
    // Maps the decoded category to a port kind and passes the channel on unchanged as the port
    // index.
    switch (category) {
        case PATCH_CAT_INPUT: return OrvaneInputPortData(OrvaneInputPortData::PORT_INPUT, channel);
        case PATCH_CAT_USB: return OrvaneInputPortData(OrvaneInputPortData::PORT_USB, channel);
        case PATCH_CAT_DANTE: return OrvaneInputPortData(OrvaneInputPortData::PORT_DANTE, channel);
        case PATCH_CAT_PLAYBACK: return OrvaneInputPortData(OrvaneInputPortData::PORT_PLAYBACK, channel);
        default: return OrvaneInputPortData();
    }
}

OrvaneInputPortData OrvaneAddressSupport::patchSelectToInputPort(uint32_t value, const OrvaneModuleInfo& module) {
    if (!module.isValid()) return OrvaneInputPortData();
    unsigned int column = 0;
    switch (value) {
        case 0: {
            const unsigned int type = productType();
            // Product type 3 reads column 2. A type outside 1 to 4 falls back to column 0, which
            // also keeps type 0 from wrapping below zero in the subtraction.
            column = (type >= 1 && type <= 4) ? type - 1 : 0;
            break;
        }
        case 1: column = 4; break;
        case 2: column = 5; break;
        default: return OrvaneInputPortData();
    }
    const unsigned int index = module.getId();
    // The row check is needed even for a valid module, because validity rests on the identity's
    // channel counts and not on the table sizes: input 40 has no row and gets the empty port.
    if (module.getType() == 1 && index < INPUT_CH_ROWS) return m_InputChPortTable[index][column];
    if (module.getType() == 2 && index < STIN_ROWS) return m_StInPortTable[index][column];
    return OrvaneInputPortData();
}

kerr_t OrvaneAddressSupport::getStoreChTable(FieldCollection& collection, std::vector<OrvaneModuleInfo>& modules,
                                             const OrvaneModuleInfo& module) {
    modules.clear();
    if (!module.isValid()) return MMSFUNC_E_GENERAL;
    // The requested module goes in first, so the list for a valid module is never empty.
    modules.push_back(module);
    OrvaneModuleInfo pair;
    // getPairCh also succeeds when there is no partner, so the pair is compared with the empty
    // module before it is added.
    if (getPairCh(collection, pair, module) >= 0 && pair != OrvaneModuleInfo()) modules.push_back(pair);
    if (module.getType() != 4) return 0;

    MMSAddress assign;
    // If the assignments cannot be addressed, the entries gathered so far are still returned as a
    // success.
    if (assign.setAddress(&collection, kMixingField, nullptr, "InputChannel/SubGroup/Assign") < 0) return 0;
    IConsoleIdentity* identity = getConsoleIdentity();
    const unsigned int inputs =
        identity != nullptr ? identity->getChNum(IConsoleIdentity::COUNT_INPUT_ALL, false) : 0;
    const unsigned int last = assign.getChMax(0);
    // The bound is inclusive because getChMax gives the last index, not a count. Level 0 takes the
    // input channel and level 1 the group, so each pass reads one assignment.
    for (unsigned int i = 0; i <= last; ++i) {
        // Once the indices cannot be set, no further channel is read.
        if (assign.setCh(0, i) < 0 || assign.setCh(1, module.getId()) < 0) break;
        kerr_t status = 0;
        const KVariant value = assign.getValue(&status);
        // A channel that cannot be read is treated like an unassigned one, and the scan goes on.
        if (status < 0 || value.toUInt32() == 0) continue;
        // An assigned index at or past the input count is added as an empty module, so users of
        // the list must be ready for one.
        modules.push_back(i < inputs ? OrvaneModuleInfo(1, i) : OrvaneModuleInfo());
    }
    return 0;
}

}  // namespace MMSFUNC
