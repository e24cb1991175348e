/*
 * Captures the settings of a channel and of the channels stored alongside it, and later lays them
 * onto a target, whole or as one library part such as EQ. store fills m_Blocks with one block per
 * channel and one cache per field part; recall picks the blocks whose type fits and passes them
 * through recallCh to recallMMSField. There the capture is merged into a scratch field, exempted
 * parameters are put back from the live one, and the result is imported. initialize must come
 * first, and recall fails while no stored block fits.
 */
#include "MMSFunc/config/mmsf_ChLibraryContentsImplForKR.h"

#include <string.h>

#include <memory>
#include <new>
#include <string>

#include "MMS/IField.h"
#include "MMSFunc/AbstractFilter.h"
#include "MMSFunc/FieldCollection.h"
#include "MMSFunc/FieldFactory.h"
#include "MMSFunc/IConsoleIdentity.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "MMSFunc/MMSFunction.h"
#include "MMSFunc/ProductIdentity.h"
#include "MMSFunc/RecallSafe.h"
#include "MMSFunc/config/OrvaneAddressSupport.h"
#include "MMSFunc/mmsf_Shared_p.h"

namespace MMSFUNC {

const char* const CHTYPE_CH = "CH";
const char* const CHTYPE_STIN = "STIN";
const char* const CHTYPE_FXRTN = "FXRN";
const char* const CHTYPE_GROUP = "GRP";
const char* const CHTYPE_MIX = "MX";
const char* const CHTYPE_STMIX = "MXst";
const char* const CHTYPE_STEREO = "ST";
const char* const CHTYPE_MONO = "MONO";
const char* const CHTYPE_DCA = "DCA";
const char* const CHTYPE_FX = "FX";
const char* const CHTYPE_INSFX = "InFX";
const char* const CHTYPE_MATRIX = "MTX";
const char* const CHTYPE_FXBUS = "FXBS";

const char* const LIBTYPE_CHALL = "ALL";
const char* const LIBTYPE_EQ = "EQ";
const char* const LIBTYPE_GATE = "GATE";
const char* const LIBTYPE_COMP = "COMP";
const char* const LIBTYPE_LEVELER = "LEVELER";
const char* const LIBTYPE_DUCKER = "DUCKER";
const char* const LIBTYPE_GEQ = "GEQ";
const char* const LIBTYPE_FX = "FX";
const char* const LIBTYPE_DELAY = "DELAY";

namespace {

// These values are compared with OrvaneModuleInfo::getType() and stored in the channel type table,
// so they must stay equal to the module types used there. The numbers have gaps and are not an
// index into the table.
enum : unsigned int {
    T_CH = 1, T_STIN = 2, T_FXRN = 3, T_GRP = 4, T_MX = 5, T_MXST = 6, T_ST = 7, T_MONO = 8, T_DCA = 9, T_FX = 10,
    T_INFX = 11, T_OUTP = 12, T_SLTI = 13, T_MTX = 14, T_FXBS = 15, T_DNTP = 21,
};
constexpr unsigned int kNameLength = 24;
// Marks a successful result for which some target parameters were exempted. The value is positive,
// so tests for rc < 0 still see success, and it survives being joined with OR.
constexpr kerr_t kKeptRemark = 13;

bool thisPlatform() { return isThisPlatform(currentProductType()); }

bool inList(const char* libType, std::initializer_list<const char*> types) {
    for (const char* t : types)
        if (is(libType, t)) return true;
    return false;
}

// Counterpart of inList for module types; an empty list gives false.
bool typeIn(unsigned int type, std::initializer_list<unsigned int> types) {
    for (unsigned int t : types)
        if (t == type) return true;
    return false;
}

// Binds root node + suffix in the field with the channel at level 0; the
// address is cleared when it does not resolve.
bool bindChannelPath(MMSAddress& address, MMS::IField* field, const char* root, const std::string& path,
                     unsigned int ch) {
    address.clear();
    if (field == nullptr) return false;
    // Binding to level 0 is part of success: a channel number outside the node's range leaves the
    // address cleared, just like an unknown path.
    if (address.setAddress(field, root, path.c_str()) < 0 || !address.isResolved() || address.setCh(0, ch) < 0) {
        address.clear();
        return false;
    }
    return true;
}

// Every leaf below the address, the channel at level 0 and every index below.
void appendLeaves(std::vector<MMSAddress>& excepts, const MMSAddress& address) {
    // A node without children is itself a leaf and is recorded with the indices set so far.
    // Otherwise the walk descends depth first, so one call for "/PEQ" can add many addresses.
    const unsigned int children = address.getChildNodeNum();
    if (children == 0) {
        excepts.push_back(address);
        return;
    }
    for (unsigned int n = 0; n < children; ++n) {
        MMSAddress child = address.getChildAddress(n);
        if (!child.isResolved()) continue;
        // The child's own level gets the wildcard because its index would otherwise stay at a
        // single element. The channel at level 0 comes from the parent address and is left fixed.
        child.setAnyCh(child.levelNum() - 1);
        appendLeaves(excepts, child);
    }
}

void appendExceptAddress(std::vector<MMSAddress>& excepts, MMS::IField* field, const char* root,
                         const std::string& path, unsigned int ch) {
    MMSAddress address;
    if (!bindChannelPath(address, field, root, path, ch)) return;
    // Starting at level 1 keeps the channel bound at level 0. The loop runs to the maximum depth
    // without asking how deep this address is, and results for levels it lacks are ignored.
    for (unsigned int level = 1; level < MMSAddress::MAX_LEVELS; ++level) address.setAnyCh(level);
    appendLeaves(excepts, address);
}

}  // namespace

// Maps a stored channel tag and a module type to the root node in the mixing field. The null row
// ends both lookups and must stay last. Types 12, 13 and 21 have no row, so a lookup for them
// gives null and callers treat them as having no channel node.
const ChLibraryContentsImplForKR::ChTypeTable ChLibraryContentsImplForKR::m_ChTypeToAddressTable[CHTYPE_ROWS + 1] = {
    {"CH", T_CH, "InputChannel"}, {"STIN", T_STIN, "StInChannel"}, {"FXRN", T_FXRN, "FxRtnChannel"},
    {"GRP", T_GRP, "Group"},      {"MX", T_MX, "Mix"},             {"MXst", T_MXST, "StMix"},
    {"ST", T_ST, "Stereo"},       {"MONO", T_MONO, "Mono"},        {"DCA", T_DCA, "DCA"},
    {"FX", T_FX, "FX"},           {"InFX", T_INFX, "InsFX"},       {"MTX", T_MTX, "Matrix"},
    {"FXBS", T_FXBS, "FxBus"},    {nullptr, 0, nullptr},
};

// Resets the block for reuse. The caches and the captured flags are cleared together, since the
// flag tells whether the cache beside it holds data.
void ChLibraryContentsImplForKR::FieldCacheBlock::clear() {
    (void)module.clear();
    for (unsigned int i = 0; i < PART_NUM; ++i) {
        cache[i].uncache();
        captured[i] = false;
    }
}

// Tags are compared exactly, case included: "MXst" finds the StMix row, while "MXST" finds none.
// The returned row is static and is not owned by the caller.
const ChLibraryContentsImplForKR::ChTypeTable* ChLibraryContentsImplForKR::getChTypeTable(const char* chType) {
    if (chType == nullptr) return nullptr;
    for (const ChTypeTable* row = m_ChTypeToAddressTable; row->tag != nullptr; ++row)
        if (strcmp(row->tag, chType) == 0) return row;
    return nullptr;
}

const ChLibraryContentsImplForKR::ChTypeTable* ChLibraryContentsImplForKR::getChTypeTable(
    const OrvaneModuleInfo& module) {
    for (const ChTypeTable* row = m_ChTypeToAddressTable; row->tag != nullptr; ++row)
        if (row->moduleType == module.getType()) return row;
    return nullptr;
}

// An unknown tag gives a default-constructed module, so callers need to test it before using its
// id.
OrvaneModuleInfo ChLibraryContentsImplForKR::makeModuleInfo(const char* chType, unsigned int ch) {
    const ChTypeTable* row = getChTypeTable(chType);
    return row != nullptr ? OrvaneModuleInfo(row->moduleType, ch) : OrvaneModuleInfo();
}

// Accepts 1 to 11, 14 and 15, which are the types with a row in the channel type table. A new row
// there needs a matching change here.
bool ChLibraryContentsImplForKR::isChannelKind(unsigned int type) {
    return (type >= 1 && type <= 11) || type == T_MTX || type == T_FXBS;
}

// Stores the address of the collection without taking ownership, so the collection has to outlive
// this object.
kerr_t ChLibraryContentsImplForKR::initialize(FieldCollection& fields) {
    m_Fields = &fields;
    return 0;
}

kerr_t ChLibraryContentsImplForKR::clear() {
    m_Blocks.clear();
    return 0;
}

// Finds where an effect's library name is kept for a module. Two neighbouring channels can share
// one effect unit, so groups, for example, use ch / 2: groups 4 and 5 both give index 2. On false,
// path and index are left untouched and must not be used.
bool ChLibraryContentsImplForKR::libraryNameOf(const OrvaneModuleInfo& module, const char*& path,
                                               unsigned int& index) {
    const bool drav = thisPlatform();
    const unsigned int ch = module.getId();
    switch (module.getType()) {
        case T_FXRN:
            // Effect returns own a library name on the other platform only; on this one the effect
            // bus carries it, and T_FXBS is refused there in turn.
            if (drav) return false;
            path = "FX/Param/LibraryName";
            index = ch / 2;
            return true;
        case T_GRP:
        case T_MXST:
            path = "InsFX/Param/LibraryName";
            index = ch / 2;
            return true;
        case T_FX:
            path = "FX/Param/LibraryName";
            index = ch;
            return true;
        case T_INFX:
            path = "InsFX/Param/LibraryName";
            index = ch;
            return true;
        case T_FXBS:
            if (!drav) return false;
            path = "FX/Param/LibraryName";
            index = ch;
            return true;
        default: return false;
    }
}

// Writes the title beside the effect it was recalled into. A null title, a module without a
// library name or a path that does not resolve is success with nothing written. The field may be
// the live one, as in store, or a scratch one, as in adjustParameter.
kerr_t ChLibraryContentsImplForKR::writeLibraryName(MMS::IField* field, const OrvaneModuleInfo& module,
                                                    const char* title) {
    const char* path = nullptr;
    unsigned int index = 0;
    if (title == nullptr || !libraryNameOf(module, path, index)) return 0;
    MMSAddress address;
    if (!bindChannelPath(address, field, nullptr, path, index)) return 0;
    // At most 24 bytes are read from title, so a longer one is cut, and it need not be terminated
    // within that length. The cut counts bytes, not characters.
    const std::string name(title, strnlen(title, kNameLength));
    KVariant value;
    (void)value.setString(name.c_str(), (unsigned int)name.size() + 1);
    return failed(address.setValue(value, 0, 1, 0, 0, 0));
}

// ---- addresses ----

kerr_t ChLibraryContentsImplForKR::getMixingAddress(MMS::IField* field, const char* root, const FieldCache& cache,
                                                    MMSAddress& address, std::vector<MMSAddress>& excepts,
                                                    const OrvaneModuleInfo& target, const OrvaneModuleInfo& source,
                                                    const char* libType, AddressOption option) {
    address.clear();
    const char* suffix = nullptr;
    if (is(libType, LIBTYPE_CHALL)) suffix = "";
    else if (is(libType, LIBTYPE_EQ)) suffix = "/PEQ";
    else if (is(libType, LIBTYPE_GATE)) suffix = "/Gate";
    else if (is(libType, LIBTYPE_COMP)) suffix = "/Comp";
    else if (is(libType, LIBTYPE_LEVELER)) suffix = "/Leveler";
    else if (is(libType, LIBTYPE_DUCKER)) suffix = "/Ducker";
    else if (is(libType, LIBTYPE_GEQ)) suffix = "/GEQ";
    else if (is(libType, LIBTYPE_FX)) return 0;
    else return MMSFUNC_E_GENERAL;
    const ChTypeTable* row = getChTypeTable(target);
    if (row == nullptr) return 0;
    const unsigned int ch = target.getId();
    const std::string base = row->root;
    if (!bindChannelPath(address, field, root, base + suffix, ch)) return 0;

    const bool drav = thisPlatform();
    // Exempts one subtree of the target channel. Paths the channel type does not have are silently
    // skipped by appendExceptAddress, which is why the calls below need no check of the type for
    // common names.
    auto keep = [&](const char* path) { appendExceptAddress(excepts, field, root, base + path, ch); };
    if (drav) {
        // When a single gate or compressor is recalled here, its key-in selection stays with the
        // target. A recall of the whole channel does not exempt these and takes them from the
        // capture.
        if (is(libType, LIBTYPE_GATE)) {
            keep("/Gate/KeyIn/SourceSelect");
            keep("/Gate/KeyIn/Source");
        } else if (is(libType, LIBTYPE_COMP)) {
            keep("/Comp/KeyIn/SourceSelect");
        }
    } else {
        // Pair relation and bus setup describe the target's place in the console, so they are kept
        // from the live field; correctPair sets the relation afterwards where a whole recall
        // requires it.
        keep("/Signal/Relation");
        if (target.getType() == T_MONO) {
            keep("/Fader/LevelLinkWithSt");
            keep("/Fader/LevelOffset");
        }
        keep("/SendPoint/Pre");
        if (target.getType() == T_MX) keep("/BusType");
    }
    // This range test depends on the order of the AddressOption enumerators: a value inserted
    // between these two would be exempted as well.
    if (option >= OPTION_SINGLE && option <= OPTION_FIRST_OF_TWO) {
        keep("/GEQ/LRLink");
        keep("/Delay/LRLink");
    }
    // OPTION_PLAIN is used for capturing and for laying the whole capture onto the scratch field,
    // neither of which needs the rules that depend on the source channel.
    if (option != OPTION_PLAIN) {
        const bool all = is(libType, LIBTYPE_CHALL);
        if (drav) {
            // Target channels from index 8 up keep their own auto mixer settings when a whole
            // channel is recalled here.
            if (all && source.isValid() && target.getType() == T_CH && ch > 7) keep("/AutoMixer");
        } else {
            if ((all || is(libType, LIBTYPE_EQ)) && target.getType() == T_CH && ch > 31) {
                MMSAddress mode;
                if (bindChannelPath(mode, field, root, "InputChannel/PEQ/Bank/OneKnob/Mode", ch)) {
                    kerr_t status = 0;
                    // The mode is read from the capture, not from the live field, because the
                    // incoming mode decides. A captured "Vocal" on a target above index 31 leaves
                    // the target's entire PEQ as it was.
                    const KVariant held = cache.getValue(mode, &status);
                    if (status >= 0 && held.toString() != nullptr && strcmp(held.toString(), "Vocal") == 0)
                        keep("/PEQ");
                }
            }
            if (all && source.isValid()) {
                // The patch selection is kept when the recall crosses between stereo inputs 0 to 1
                // and 2 and up. From 1 to 2 the tests give true and false, so it is kept; from 2
                // to 3 they agree and it is recalled.
                if (target.getType() == T_STIN && source.getType() == T_STIN &&
                    ((ch < 2) != (source.getId() < 2)))
                    keep("/Patch/Select");
                // Here either side being above index 7 is enough, so channel 3 recalled from
                // channel 12 keeps its own auto mixer settings too.
                if (target.getType() == T_CH && (ch > 7 || source.getId() > 7)) keep("/AutoMixer");
            }
        }
    }
    return 0;
}

// Finds the input port that feeds the target, so that a whole-channel recall also reaches the
// port's settings. Libraries for one part of the channel succeed without an address. The patch is
// looked up in the live collection even if field is a scratch instance, which makes the live and
// the scratch address name the same port.
kerr_t ChLibraryContentsImplForKR::getProcessingAddress(MMS::IField* field, const char* root, MMSAddress& address,
                                                        const OrvaneModuleInfo& target, const char* libType) {
    address.clear();
    if (inList(libType, {LIBTYPE_EQ, LIBTYPE_GATE, LIBTYPE_COMP, LIBTYPE_LEVELER, LIBTYPE_DUCKER, LIBTYPE_GEQ,
                         LIBTYPE_FX}))
        return 0;
    if (!is(libType, LIBTYPE_CHALL)) return MMSFUNC_E_GENERAL;
    if (!target.isValid() || !isChannelKind(target.getType()) || m_Fields == nullptr) return 0;
    OrvaneInputPortData port;
    (void)OrvaneAddressSupport::getPatchedInputPort(*m_Fields, port, target);
    const char* path = nullptr;
    switch (port.m_Kind) {
        case OrvaneInputPortData::PORT_INPUT: path = "BuiltIn/InputPort"; break;
        case OrvaneInputPortData::PORT_DANTE: path = "Dante/InputPort"; break;
        case OrvaneInputPortData::PORT_SLOT: path = "Slot/InputPort"; break;
        default: return 0;
    }
    // The port index belongs to level 1 of the port node; level 0 stays at the address's initial
    // index. A port outside the node's range clears the address, and the recall then leaves this
    // field out.
    if (field == nullptr || address.setAddress(field, root, path) < 0 || !address.isResolved() ||
        address.setCh(1, port.m_Index) < 0)
        address.clear();
    return 0;
}

// Reading does not follow the patch: it resolves the built-in port node without setting an index,
// so it works without the field collection and for a channel with no port patched.
kerr_t ChLibraryContentsImplForKR::getProcessingAddressToRead(MMS::IField* field, const char* root,
                                                              MMSAddress& address, const OrvaneModuleInfo& target,
                                                              const char* libType) {
    address.clear();
    if (inList(libType, {LIBTYPE_EQ, LIBTYPE_GATE, LIBTYPE_COMP, LIBTYPE_LEVELER, LIBTYPE_DUCKER, LIBTYPE_GEQ,
                         LIBTYPE_FX}))
        return 0;
    if (!is(libType, LIBTYPE_CHALL)) return MMSFUNC_E_GENERAL;
    if (!target.isValid() || !isChannelKind(target.getType())) return 0;
    if (field == nullptr || address.setAddress(field, root, "BuiltIn/InputPort") < 0 || !address.isResolved())
        address.clear();
    return 0;
}

// Gives the effect unit belonging to the target, as a whole node without exemptions. Library types
// for other channel parts are success with no address, and so are targets without an effect; an
// unknown library type is an error.
kerr_t ChLibraryContentsImplForKR::getFXAddress(MMS::IField* field, const char* root, MMSAddress& address,
                                                const OrvaneModuleInfo& target, const char* libType) {
    address.clear();
    if (!is(libType, LIBTYPE_CHALL) && !is(libType, LIBTYPE_FX)) {
        if (inList(libType, {LIBTYPE_EQ, LIBTYPE_GATE, LIBTYPE_COMP, LIBTYPE_LEVELER, LIBTYPE_DUCKER, LIBTYPE_GEQ}))
            return 0;
        return MMSFUNC_E_GENERAL;
    }
    const bool drav = thisPlatform();
    const unsigned int ch = target.getId();
    const char* path = nullptr;
    unsigned int index = 0;
    switch (target.getType()) {
        case T_FXRN:
            if (drav) return 0;
            path = "FX";
            // Effect returns come in twos per unit, so returns 2 and 3 both lead to unit 1.
            index = ch / 2;
            break;
        case T_GRP:
        case T_MXST:
        case T_INFX:
            path = "InsFX";
            index = ch / 2;
            break;
        case T_FX:
            path = "FX";
            index = drav ? ch : ch / 2;
            break;
        case T_FXBS:
            if (!drav) return 0;
            path = "FX";
            index = ch;
            break;
        default: return 0;
    }
    (void)bindChannelPath(address, field, root, path, index);
    return 0;
}

// Entry point that picks the rule for a field part. address and excepts are emptied first, so
// results of an earlier call cannot leak into this one, and a field index without a rule of its
// own succeeds with both empty. The caller must test address.isResolved() as well as the status.
kerr_t ChLibraryContentsImplForKR::getTargetAddress(unsigned int fieldIndex, MMS::IField* field, const char* root,
                                                    const FieldCache& cache, MMSAddress& address,
                                                    std::vector<MMSAddress>& excepts, const OrvaneModuleInfo& target,
                                                    const OrvaneModuleInfo& source, const char* libType,
                                                    AddressOption option) {
    if (m_Fields == nullptr || fieldIndex >= m_Fields->fieldNum()) return MMSFUNC_E_GENERAL;
    address.clear();
    excepts.clear();
    kerr_t rc = 0;
    switch (fieldIndex) {
        case kMixing:
            rc = getMixingAddress(field, root, cache, address, excepts, target, source, libType, option);
            break;
        case kProcessing: rc = getProcessingAddress(field, root, address, target, libType); break;
        case kFx: rc = getFXAddress(field, root, address, target, libType); break;
        default: return 0;
    }
    // Exempted leaves turn a plain 0 into 13; a failure is left as it is.
    if (rc >= 0 && !excepts.empty()) rc |= kKeptRemark;
    return rc;
}

// Differs from getTargetAddress for the processing field alone, where the port is resolved without
// following the patch.
kerr_t ChLibraryContentsImplForKR::getTargetAddressToRead(unsigned int fieldIndex, MMS::IField* field,
                                                          const char* root, const FieldCache& cache,
                                                          MMSAddress& address, std::vector<MMSAddress>& excepts,
                                                          const OrvaneModuleInfo& target,
                                                          const OrvaneModuleInfo& source, const char* libType,
                                                          AddressOption option) {
    if (fieldIndex != kProcessing)
        return getTargetAddress(fieldIndex, field, root, cache, address, excepts, target, source, libType, option);
    if (m_Fields == nullptr || fieldIndex >= m_Fields->fieldNum()) return MMSFUNC_E_GENERAL;
    excepts.clear();
    return getProcessingAddressToRead(field, root, address, target, libType);
}

// ---- store ----

kerr_t ChLibraryContentsImplForKR::store(const char* title, const char* chType, unsigned int ch, bool makeDefault) {
    const ChTypeTable* row = getChTypeTable(chType);
    if (m_Fields == nullptr || row == nullptr) return MMSFUNC_E_GENERAL;
    const OrvaneModuleInfo target(row->moduleType, ch);
    if (!target.isValid() || !isChannelKind(target.getType())) return MMSFUNC_E_GENERAL;
    std::vector<OrvaneModuleInfo> table;
    if (OrvaneAddressSupport::getStoreChTable(*m_Fields, table, target) < 0 || table.empty()) return MMSFUNC_E_GENERAL;
    m_ChTable = table;
    m_Blocks.assign(table.size(), FieldCacheBlock());
    const bool drav = thisPlatform();
    for (size_t b = 0; b < m_Blocks.size(); ++b) {
        FieldCacheBlock& block = m_Blocks[b];
        block.module = table[b];
        for (unsigned int i = 0; i < PART_NUM; ++i) {
            if (m_Fields->fieldNum() <= i) return MMSFUNC_E_GENERAL;
            MMS::IField* field = m_Fields->field(i);
            MMSAddress address;
            std::vector<MMSAddress> excepts;
            kerr_t rc = 0;
            if (i == kMixing) {
                // The cache passed here is still empty. That does no harm, because OPTION_PLAIN
                // skips the rule that reads it, and excepts is ignored since a capture takes the
                // channel in full.
                rc = getMixingAddress(field, nullptr, block.cache[i], address, excepts, block.module,
                                      OrvaneModuleInfo(), LIBTYPE_CHALL, OPTION_PLAIN);
            } else if (i == kProcessing && makeDefault) {
                address.clear();
                const unsigned int type = block.module.getType();
                if (drav) {
                    const char* patch = type == T_CH     ? "InputChannel/Patch/Source"
                                        : type == T_STIN ? "StInChannel/Patch/Source"
                                        : type == T_FXRN ? "FxRtnChannel/Patch/Source"
                                                         : nullptr;
                    MMSAddress source;
                    IConsoleIdentity* identity = getConsoleIdentity();
                    unsigned int category = 0, channel = 0;
                    if (patch != nullptr && identity != nullptr &&
                        bindChannelPath(source, m_Fields->field(kMixing), nullptr, patch, block.module.getId()) &&
                        identity->decodePatchSource(source.getValue().toUInt32(), category, channel)) {
                        // Patch categories other than 10 and 12 have no port node here; address
                        // stays cleared and the processing part is not captured.
                        const char* port = category == 10 ? "BuiltIn/InputPort" : category == 12 ? "Dante/InputPort"
                                                                                                  : nullptr;
                        if (port != nullptr && (address.setAddress(field, nullptr, port) < 0 ||
                                                !address.isResolved() || address.setCh(1, channel) < 0))
                            address.clear();
                    }
                } else if (type == T_CH || type == T_STIN) {
                    // A default channel belongs to the port its default patch selects, so the
                    // default of the select parameter is converted and not its present value.
                    MMSAddress select;
                    const char* path = type == T_CH ? "InputChannel/Patch/Select" : "StInChannel/Patch/Select";
                    if (bindChannelPath(select, m_Fields->field(kMixing), nullptr, path, block.module.getId())) {
                        const OrvaneInputPortData port = OrvaneAddressSupport::patchSelectToInputPort(
                            select.getDefault().toUInt32(), block.module);
                        const char* node = port.m_Kind == OrvaneInputPortData::PORT_INPUT  ? "BuiltIn/InputPort"
                                           : port.m_Kind == OrvaneInputPortData::PORT_SLOT ? "Slot/InputPort"
                                                                                           : nullptr;
                        if (node != nullptr && (address.setAddress(field, nullptr, node) < 0 ||
                                                !address.isResolved() || address.setCh(1, port.m_Index) < 0))
                            address.clear();
                    }
                }
            } else if (i == kProcessing) {
                rc = getProcessingAddress(field, nullptr, address, block.module, LIBTYPE_CHALL);
            } else {
                rc = getFXAddress(field, nullptr, address, block.module, LIBTYPE_CHALL);
            }
            if (rc < 0) return MMSFUNC_E_GENERAL;
            // A part without an address is normal, for example a channel with no effect unit. Its
            // cache is emptied, and recallMMSField later passes over it because it is not cached.
            block.captured[i] = address.isResolved();
            if (!block.captured[i]) {
                block.cache[i].uncache();
                continue;
            }
            // Both calls fill the cache for the same address; makeDefaultField takes the field's
            // defaults in place of its present values.
            rc = makeDefault ? block.cache[i].makeDefaultField(field, nullptr, address, 0)
                             : block.cache[i].storeFromField(field, nullptr, address, 0);
            if (rc < 0) return MMSFUNC_E_GENERAL;
        }
    }
    // Defaults are not a stored library entry, so title is not used and the live effect name stays
    // as it is.
    if (makeDefault) return 0;
    (void)writeLibraryName(m_Fields->field(kFx), target, title);
    return 0;
}

// ---- block selection ----

bool ChLibraryContentsImplForKR::canLibraryRecall(const OrvaneModuleInfo& target, const OrvaneModuleInfo& source,
                                                  const char* libType) const {
    return thisPlatform() ? canLibraryRecall_DRAV(target, source, libType)
                          : canLibraryRecall_KR(target, source, libType);
}

// Lists which parts of a source type fit a target type on this platform. The rules are tuned to
// the sections both channels share: an input takes "ALL" from an input but just "GATE" and "COMP"
// from a stereo input. recall applies this to each stored block, and the number of blocks accepted
// steers the rest.
bool ChLibraryContentsImplForKR::canLibraryRecall_DRAV(const OrvaneModuleInfo& target,
                                                       const OrvaneModuleInfo& source, const char* libType) {
    if (libType == nullptr) return false;
    const unsigned int t = target.getType(), s = source.getType();
    const std::initializer_list<const char*> allEqGateComp = {"ALL", "EQ", "GATE", "COMP"};
    switch (t) {
        case T_CH:
            if (s == T_CH) return inList(libType, allEqGateComp);
            if (s == T_STIN || s == T_FXRN) return inList(libType, {"GATE", "COMP"});
            return false;
        case T_STIN:
        case T_FXRN:
            if (s == T_CH) return inList(libType, {"GATE", "COMP"});
            if (s == T_STIN || s == T_FXRN) return inList(libType, allEqGateComp);
            return false;
        case T_MX:
            // Buses of one type exchange everything listed, GEQ included. Between mix and stereo
            // "ALL" drops out, and matrix sources give EQ and COMP, since GEQ is not offered to or
            // from a matrix.
            if (s == T_MX) return inList(libType, {"ALL", "EQ", "GEQ", "COMP"});
            if (s == T_ST) return inList(libType, {"EQ", "GEQ", "COMP"});
            if (s == T_MTX) return inList(libType, {"EQ", "COMP"});
            return false;
        case T_ST:
            if (s == T_ST) return inList(libType, {"ALL", "EQ", "GEQ", "COMP"});
            if (s == T_MX) return inList(libType, {"EQ", "GEQ", "COMP"});
            if (s == T_MTX) return inList(libType, {"EQ", "COMP"});
            return false;
        case T_MTX:
            if (s == T_MTX) return inList(libType, {"ALL", "EQ", "COMP"});
            if (s == T_MX || s == T_ST) return inList(libType, {"EQ", "COMP"});
            return false;
        case T_FXBS: return s == T_FXBS && inList(libType, {"ALL", "FX"});
        case T_MXST:
        case T_MONO: return false;
        default:
            // Groups, DCAs, effects, ports and unknown types: the same type only.
            if (typeIn(t, {T_GRP, T_DCA, T_FX, T_INFX, T_OUTP, T_SLTI, 0}) || t > T_FXBS) return s == t;
            return false;
    }
}

// The same decision for the other platform, where input channels fall into two ranges and mono and
// stereo mix buses take part. The null check also matters for the default branch, which does not
// look at libType again.
bool ChLibraryContentsImplForKR::canLibraryRecall_KR(const OrvaneModuleInfo& target, const OrvaneModuleInfo& source,
                                                     const char* libType) {
    if (libType == nullptr) return false;
    const unsigned int t = target.getType(), s = source.getType();
    switch (t) {
        case T_CH: {
            if (s != T_CH) return false;
            const unsigned int a = target.getId(), b = source.getId();
            // Channels 0 to 31 and 32 to 39 do not mix: 5 from 10 is accepted, 5 from 35 is
            // refused for each library type, and the upper range has no gate or compressor
            // library.
            if (a < 32 && b < 32) return inList(libType, {"ALL", "EQ", "GATE", "COMP"});
            if (a >= 32 && a <= 39 && b >= 32 && b <= 39) return inList(libType, {"ALL", "EQ"});
            return false;
        }
        case T_STIN:
            if (s == T_STIN) return inList(libType, {"ALL", "EQ"});
            if (s == T_FXRN) return inList(libType, {"EQ"});
            return false;
        case T_FXRN:
            if (s == T_FXRN) return inList(libType, {"ALL", "EQ", "FX"});
            if (s == T_STIN) return inList(libType, {"EQ"});
            if (s == T_MXST) return inList(libType, {"FX"});
            return false;
        case T_MX:
        case T_ST:
            if (s == t) return inList(libType, {"ALL", "EQ", "GEQ", "COMP"});
            // Mix and stereo share one branch, so the other type is worked out from t: a mix
            // target accepts stereo here and a stereo target accepts mix.
            if (s == (t == T_MX ? T_ST : T_MX)) return inList(libType, {"EQ", "GEQ", "COMP"});
            if (s == T_MXST) return inList(libType, {"EQ", "COMP"});
            if (s == T_MONO) return inList(libType, {"COMP"});
            if (s == T_MTX) return inList(libType, {"EQ"});
            return false;
        case T_MXST:
            if (s == T_MXST) return inList(libType, {"ALL", "EQ", "COMP", "FX"});
            if (s == T_MX || s == T_ST) return inList(libType, {"EQ", "COMP"});
            if (s == T_FXRN) return inList(libType, {"FX"});
            if (s == T_MONO) return inList(libType, {"COMP"});
            if (s == T_MTX) return inList(libType, {"EQ"});
            return false;
        case T_MONO:
            if (s == T_MONO) return inList(libType, {"ALL", "EQ", "COMP"});
            if (s == T_MX || s == T_MXST || s == T_ST) return inList(libType, {"COMP"});
            return false;
        case T_MTX:
            if (s == T_MTX) return inList(libType, {"ALL", "EQ", "DELAY"});
            if (s == T_MX || s == T_MXST || s == T_ST) return inList(libType, {"EQ"});
            return false;
        case T_DNTP: return false;
        default:
            // For these types the library type is not looked at; a block fits when its module type
            // equals the target's.
            if (typeIn(t, {T_GRP, T_DCA, T_FX, T_INFX, T_FXBS, T_OUTP, T_SLTI, 16, 17, 18, 19, 20, 0}) || t > T_DNTP)
                return s == t;
            return false;
    }
}

// ---- recall ----

kerr_t ChLibraryContentsImplForKR::recall(const char* title, const char* chType, unsigned int ch, const char* libType,
                                          const RecallSafe* recallSafe, unsigned int optionByte) {
    const ChTypeTable* row = getChTypeTable(chType);
    if (m_Fields == nullptr || row == nullptr) return MMSFUNC_E_GENERAL;
    const OrvaneModuleInfo target(row->moduleType, ch);
    if (!target.isValid()) return MMSFUNC_E_GENERAL;
    const bool all = is(libType, LIBTYPE_CHALL);
    // Recall safe protects a whole-channel recall; a single library part is applied without the
    // filter.
    const RecallSafe* safe = all ? recallSafe : nullptr;
    std::vector<size_t> chosen;
    for (size_t b = 0; b < m_Blocks.size(); ++b)
        if (canLibraryRecall(target, m_Blocks[b].module, libType)) chosen.push_back(b);
    OrvaneModuleInfo partner;
    (void)OrvaneAddressSupport::getPairCh(*m_Fields, partner, target);
    const bool paired = partner.isValid();
    kerr_t joined = 0;
    if (!paired) {
        if (chosen.size() == 1) {
            joined |= recallCh(title, target, libType, OPTION_SINGLE, m_Blocks[chosen[0]], safe, optionByte);
        } else if (chosen.size() == 2) {
            // A stored pair recalled onto an unpaired channel gives just its first block. A whole
            // recall then has to undo what belonged to the pair, so pan is centred and the
            // relation set to 0.
            joined |= recallCh(title, target, libType, OPTION_FIRST_OF_TWO, m_Blocks[chosen[0]], safe, optionByte);
            if (all) {
                (void)correctPan(target, OrvaneModuleInfo());
                (void)correctPair(target, OrvaneModuleInfo());
            }
        } else {
            return MMSFUNC_E_GENERAL;
        }
    } else {
        // Pan and relation need the pair in channel order, whichever of the two was named as
        // target. With target 5 and partner 4, lower is 4 and higher is 5.
        const bool targetLower = target.getId() < partner.getId();
        const OrvaneModuleInfo& lower = targetLower ? target : partner;
        const OrvaneModuleInfo& higher = targetLower ? partner : target;
        if (chosen.size() == 1) {
            bool alone = false;
            // With the GEQ link read as 0, the two sides of a pair are separate, so a GEQ library
            // goes to the named channel alone. An unreadable link counts as linked, and both sides
            // are written.
            if (is(libType, LIBTYPE_GEQ)) {
                MMSAddress link;
                kerr_t status = 0;
                if (bindChannelPath(link, m_Fields->field(kMixing), nullptr, std::string(row->root) + "/GEQ/LRLink",
                                    ch)) {
                    const KVariant value = link.getValue(&status);
                    alone = status >= 0 && value.isValid() && value.toUInt32() == 0;
                }
            }
            const FieldCacheBlock& block = m_Blocks[chosen[0]];
            if (alone) {
                joined |= recallCh(title, target, libType, OPTION_SINGLE, block, safe, optionByte);
            } else {
                const AddressOption partnerOption = targetLower ? OPTION_PAIR_HIGHER : OPTION_PAIR_LOWER;
                const AddressOption targetOption = targetLower ? OPTION_PAIR_LOWER : OPTION_PAIR_HIGHER;
                // Both channels get the same block, and the target comes second in either layout.
                // The option tells getMixingAddress which side is being written.
                joined |= recallCh(title, partner, libType, partnerOption, block, safe, optionByte);
                joined |= recallCh(title, target, libType, targetOption, block, safe, optionByte);
                // One block went to both sides, so they now have equal pan and delay offset. The
                // corrections spread the pan, set leader and follower, and zero the offsets; they
                // must follow the recalls or be overwritten by them.
                if (all) {
                    (void)correctPan(lower, higher);
                    (void)correctPair(lower, higher);
                    (void)correctDelayTime(target, partner);
                } else if (is(libType, LIBTYPE_DELAY)) {
                    (void)correctDelayTime(target, partner);
                }
            }
        } else if (chosen.size() == 2) {
            const FieldCacheBlock& a = m_Blocks[chosen[0]];
            const FieldCacheBlock& b = m_Blocks[chosen[1]];
            // Blocks are ordered by their stored channel number, so the lower stored channel lands
            // on the lower channel of the present pair: blocks 8 and 9 recalled onto 2 and 3 give
            // 8 to 2 and 9 to 3.
            const bool firstLower = a.module.getId() < b.module.getId();
            const FieldCacheBlock& lowBlock = firstLower ? a : b;
            const FieldCacheBlock& highBlock = firstLower ? b : a;
            // The two branches differ just in order: the channel named by the caller is written
            // last in both.
            if (targetLower) {
                joined |= recallCh(title, higher, libType, OPTION_TWO_HIGHER, highBlock, safe, optionByte);
                joined |= recallCh(title, lower, libType, OPTION_TWO_LOWER, lowBlock, safe, optionByte);
            } else {
                joined |= recallCh(title, lower, libType, OPTION_TWO_LOWER, lowBlock, safe, optionByte);
                joined |= recallCh(title, higher, libType, OPTION_TWO_HIGHER, highBlock, safe, optionByte);
            }
        } else {
            return MMSFUNC_E_GENERAL;
        }
    }
    // A group's capture can hold its member channels too. They are handed out by position, the
    // first stored channel to the first channel assigned to the target group, and so on in rising
    // order.
    if (joined >= 0 && target.getType() == T_GRP) {
        std::vector<OrvaneModuleInfo> assigned;
        MMSAddress assign(m_Fields, kMixing, nullptr, "InputChannel/SubGroup/Assign");
        if (assign.isResolved()) {
            const unsigned int last = assign.getChMax(0);
            for (unsigned int i = 0; i <= last; ++i) {
                // Level 0 is the input channel and level 1 the group, so this walks down the
                // group's column of the assign matrix.
                if (assign.setCh(0, i) < 0 || assign.setCh(1, target.getId()) < 0) break;
                kerr_t status = 0;
                const KVariant value = assign.getValue(&status);
                if (status >= 0 && value.toUInt32() != 0) assigned.push_back(OrvaneModuleInfo(T_CH, i));
            }
        }
        std::vector<size_t> stored;
        for (size_t b = 0; b < m_Blocks.size(); ++b)
            if (m_Blocks[b].module.getType() == T_CH) stored.push_back(b);
        // Pairing by position needs equal counts: 3 assigned channels against 4 stored ones fails.
        // The group's own settings have been recalled by then and are not rolled back.
        if (assigned.size() != stored.size()) return MMSFUNC_E_GENERAL;
        for (size_t k = 0; k < stored.size(); ++k)
            joined |= recallCh(title, assigned[k], libType, OPTION_GROUP_MEMBER, m_Blocks[stored[k]], safe, optionByte);
    }
    // A single negative status sets the sign bit of the joined value, so one failed step makes the
    // recall fail, though the other steps have still been carried out.
    return joined < 0 ? MMSFUNC_E_GENERAL : joined;
}

// Runs through the three field parts of one block without stopping at a failure, so a failed part
// does not keep the others from being recalled.
kerr_t ChLibraryContentsImplForKR::recallCh(const char* title, const OrvaneModuleInfo& target, const char* libType,
                                            AddressOption option, const FieldCacheBlock& block,
                                            const RecallSafe* recallSafe, unsigned int optionByte) {
    kerr_t joined = 0;
    for (unsigned int i = 0; i < PART_NUM; ++i)
        joined |= recallMMSField(title, target, block.module, libType, option, block.cache[i], i, recallSafe,
                                 optionByte);
    return joined;
}

// Recalls one field part by building the result in a scratch field: the whole captured channel is
// laid in, the exempted leaves are overwritten with live values, names and patch are adjusted, and
// then the section asked for is exported and imported into the live field. Errors before the
// import leave the live field as it was.
kerr_t ChLibraryContentsImplForKR::recallMMSField(const char* title, const OrvaneModuleInfo& target,
                                                  const OrvaneModuleInfo& source, const char* libType,
                                                  AddressOption option, const FieldCache& cache,
                                                  unsigned int fieldIndex, const RecallSafe* recallSafe,
                                                  unsigned int optionByte) {
    if (!cache.isCached()) return 0;
    if (m_Fields == nullptr) return MMSFUNC_E_GENERAL;
    // A null filter means an unrestricted import; this is the case without a recall-safe object or
    // with one not in use.
    const AbstractFilter* filter =
        recallSafe != nullptr && recallSafe->isUsed() ? &recallSafe->filter(fieldIndex) : nullptr;
    MMS::IField* live = m_Fields->field(fieldIndex);
    MMSAddress target_;
    std::vector<MMSAddress> excepts;
    kerr_t rc = getTargetAddress(fieldIndex, live, nullptr, cache, target_, excepts, target, source, libType, option);
    if (rc < 0) return MMSFUNC_E_GENERAL;
    // The part does not take part in this library type, for example the processing field in an EQ
    // recall, so the status is returned with nothing done.
    if (!target_.isResolved()) return rc;
    FieldFactory factory(live);
    MMS::IField* scratch = factory.createInstance("Root", nullptr, false);
    if (scratch == nullptr) return MMSFUNC_E_GENERAL;
    bool bad = false;
    MMSAddress whole;
    std::vector<MMSAddress> dropped;
    // The capture was made with LIBTYPE_CHALL, so it has to be unpacked with the same extent, even
    // for an EQ recall. target_ keeps the narrower address that is exported later, and the
    // exemptions found here are discarded in favour of excepts.
    if (getTargetAddress(fieldIndex, scratch, nullptr, cache, whole, dropped, target, source, LIBTYPE_CHALL,
                         OPTION_PLAIN) < 0)
        bad = true;
    // The captured channel is laid onto the target's node, whatever channel it came from.
    if (!bad && whole.isResolved()) {
        // Recalling from a copy leaves the stored block unchanged, since one block may be used
        // again, such as for the partner of a pair.
        FieldCache copy(cache);
        if (!copy.isCached() ||
            copy.recallToField(scratch, nullptr, whole, nullptr, (unsigned char)(optionByte & 0xFF), false, false,
                               true) < 0)
            bad = true;
    }
    // This must come after the capture is laid in and before the export, or the captured values of
    // exempted leaves would reach the live field.
    if (!bad && restoreCurrentData(scratch, excepts) < 0) bad = true;
    if (!bad) (void)adjustParameter(title, fieldIndex, scratch, target);
    if (!bad) {
        unsigned int size = 0;
        // The address passed is that of the live target; scratch was created from the same field,
        // so the node has the same position and size in both.
        if (scratch->getExportDataSizeFast(&size, nullptr, target_.fastAddress(), target_.levelNum(), 0) < 0 ||
            size == 0) {
            bad = true;
        } else {
            // The non-throwing form is used so that a failed allocation ends in the common exit
            // below, where scratch is destroyed.
            std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[size]);
            unsigned int written = 0;
            if (!buffer ||
                scratch->exportDataFast(buffer.get(), &written, size, nullptr, target_.fastAddress(),
                                        target_.chVector(), target_.levelNum(), 0, 0, 0, 0, 0, nullptr) < 0 ||
                written == 0 ||
                live->importDataFast(buffer.get(), written, filter != nullptr ? filter->filter() : nullptr,
                                     filter != nullptr ? filter->filterSize() : 0, nullptr, target_.fastAddress(),
                                     target_.chVector(), target_.levelNum(), (unsigned char)(optionByte & 0xFF), 1,
                                     kImportNotify, 0, nullptr) < 0)
                bad = true;
        }
    }
    (void)factory.destroyInstance(scratch);
    // On success rc may be 13, which tells the caller that some parameters of the target were
    // kept.
    return bad ? MMSFUNC_E_GENERAL : rc;
}

// Copies the live values of the exempted leaves into the scratch field. The addresses in excepts
// are bound to the live field, so each is turned into its path text and resolved again in scratch.
// A leaf that cannot be transferred is skipped and then keeps the captured value.
kerr_t ChLibraryContentsImplForKR::restoreCurrentData(MMS::IField* scratch, const std::vector<MMSAddress>& excepts) {
    if (scratch == nullptr) return MMSFUNC_E_GENERAL;
    for (const MMSAddress& except : excepts) {
        const unsigned int size = except.getAddressBuffSize();
        if (size == 0) continue;
        std::unique_ptr<char[]> path(new (std::nothrow) char[size]);
        if (!path || except.getAddress(path.get(), size) < 0 || path[0] == '\0') continue;
        MMSAddress into(scratch, nullptr, path.get());
        // The index vector carries the fixed channel and the wildcards, so one address moves a
        // leaf's values for every index at once.
        if (!into.isResolved() || into.setChVector(except.chVector(), except.levelNum()) < 0) continue;
        std::vector<KVariant> values;
        if (except.getValues(MMSAddress::OPE_VALUE, values) < 0) continue;
        // Scratch is an internal copy, so the user's restrictions are lifted for this address.
        into.ignoreUserLevelRestriction();
        (void)into.setValues(values, 0, 1, 0, 0, 0);
    }
    return 0;
}

// Last changes to the scratch field before export: the effects part gets the library title, and on
// the other platform the mixing part gets its patch selection checked. Working on scratch makes
// these changes arrive with the same import as the rest.
kerr_t ChLibraryContentsImplForKR::adjustParameter(const char* title, unsigned int fieldIndex, MMS::IField* scratch,
                                                   const OrvaneModuleInfo& target) {
    if (!target.isValid() || !isChannelKind(target.getType())) return 0;
    if (fieldIndex == kFx) {
        (void)writeLibraryName(scratch, target, title);
    } else if (fieldIndex == kMixing && !thisPlatform()) {
        const ChTypeTable* row = getChTypeTable(target);
        MMSAddress select;
        if (row != nullptr &&
            bindChannelPath(select, scratch, nullptr, std::string(row->root) + "/Patch/Select", target.getId())) {
            const OrvaneInputPortData port =
                OrvaneAddressSupport::patchSelectToInputPort(select.getValue().toUInt32(), target);
            // A captured selection may name a port that the target cannot use; the parameter's
            // default takes its place.
            if (!port.isValid()) (void)select.setValue(select.getDefault(), 0, 1, 0, 0, 0);
        }
    }
    return 0;
}

// ---- corrections ----

kerr_t ChLibraryContentsImplForKR::setPan(const OrvaneModuleInfo& module, const char* suffix, int value) {
    if (suffix == nullptr || !module.isValid() || m_Fields == nullptr) return MMSFUNC_E_GENERAL;
    const ChTypeTable* row = getChTypeTable(module);
    if (row == nullptr || !isChannelKind(module.getType())) return 0;
    MMSAddress address;
    if (!bindChannelPath(address, m_Fields->field(kMixing), nullptr, std::string(row->root) + suffix,
                         module.getId()))
        return 0;
    // Level 1 is needed for the loop below; a parameter with no such level is left unchanged.
    if (address.levelNum() < 2) return 0;
    const unsigned int count = address.getChMax(1) - address.getChMin(1) + 1;
    kerr_t rc = 0;
    for (unsigned int i = 0; i < count; ++i) {
        // One index that cannot be set marks the result as failed but does not stop the rest from
        // being written.
        if (address.setCh(1, i) < 0) {
            rc = MMSFUNC_E_GENERAL;
            continue;
        }
        (void)address.setValue(KVariant((int32_t)value), 0, 1, 0, 0, 0);
    }
    return rc;
}

// Sets the pan of a channel or pair after a whole-channel recall. Without a second channel, first
// is centred. For a pair, first goes to -63 and second to 63, so first must be the lower channel;
// mix and stereo buses stay centred at 0. Balance is reset to 0 in each case.
kerr_t ChLibraryContentsImplForKR::correctPan(const OrvaneModuleInfo& first, const OrvaneModuleInfo& second) {
    if (!first.isValid()) return 0;
    static const char* const pans[4] = {"/ToMix/Pan", "/ToStMix/Pan", "/ToStereo/Pan", "/ToMatrix/Pan"};
    if (!second.isValid()) {
        for (const char* p : pans) (void)setPan(first, p, 0);
        (void)setPan(first, "/Output/Balance", 0);
        return 0;
    }
    const bool centre = second.getType() == T_MX || second.getType() == T_ST;
    for (const char* p : pans) {
        (void)setPan(first, p, centre ? 0 : -63);
        (void)setPan(second, p, centre ? 0 : 63);
    }
    (void)setPan(first, "/Output/Balance", 0);
    (void)setPan(second, "/Output/Balance", 0);
    return 0;
}

// Makes the relation parameter agree with the pairing in force after a recall: first becomes
// leader and second follower, or first is set to 0 when second is invalid. The order of the
// arguments decides the roles.
kerr_t ChLibraryContentsImplForKR::correctPair(const OrvaneModuleInfo& first, const OrvaneModuleInfo& second) {
    if (!first.isValid() || m_Fields == nullptr) return 0;
    const ChTypeTable* row = getChTypeTable(first);
    if (row == nullptr || !isChannelKind(first.getType())) return 0;
    const std::string path = std::string(row->root) + "/Signal/Relation";
    MMSAddress relation;
    // A channel type without this node is skipped. The address is bound again for the second
    // channel below, and bindChannelPath clears it first.
    if (bindChannelPath(relation, m_Fields->field(kMixing), nullptr, path, first.getId()))
        (void)relation.setValue(KVariant(second.isValid() ? (uint32_t)kPairLeader : 0u), 0, 1, 0, 0, 0);
    if (second.isValid()) {
        const ChTypeTable* other = getChTypeTable(second);
        if (other != nullptr &&
            bindChannelPath(relation, m_Fields->field(kMixing), nullptr, std::string(other->root) + "/Signal/Relation",
                            second.getId()))
            (void)relation.setValue(KVariant((uint32_t)kPairFollower), 0, 1, 0, 0, 0);
    }
    return 0;
}

// Sets the delay offset of both channels to 0 so that the sides of a pair run together after
// receiving one block. Unlike the pan and pair corrections, it needs two valid channels and
// returns an error otherwise.
kerr_t ChLibraryContentsImplForKR::correctDelayTime(const OrvaneModuleInfo& first, const OrvaneModuleInfo& second) {
    if (!first.isValid() || !second.isValid() || m_Fields == nullptr) return MMSFUNC_E_GENERAL;
    const ChTypeTable* row = getChTypeTable(first);
    if (row == nullptr || !isChannelKind(first.getType())) return 0;
    const std::string path = std::string(row->root) + "/Delay/TimeOffset";
    // The path comes from the type of first and serves both channels, so both must be of the same
    // type.
    for (unsigned int ch : {first.getId(), second.getId()}) {
        MMSAddress offset;
        if (bindChannelPath(offset, m_Fields->field(kMixing), nullptr, path, ch))
            (void)offset.setValue(KVariant((int32_t)0), 0, 1, 0, 0, 0);
    }
    return 0;
}

}  // namespace MMSFUNC
