// Channel and module copy, paste, compare and defaults of the copy buffer.
#include <string.h>

#include <memory>
#include <new>
#include <string>

#include "MMS/IField.h"
#include "MMSFunc/FieldFactory.h"
#include "MMSFunc/RecallSafe.h"
#include "MMSFunc/config/CopyPasteFilterImplForKR.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "MMSFunc/config/OrvaneAddressSupport.h"
#include "OrvaneCore/OrvaneCopyBuffer.h"
#include "OrvaneCore/OrvaneCopyBuffer_p.h"
#include "OrvaneCore/OrvaneCoreShared_p.h"
#include "OrvaneCore/OrvaneDefaultData.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace copybuffer {
extern const OrvaneCopyBuffer::CopyTypeTable* g_Table;
// Null except between initialize() and finalize(). The public channel operations below test it
// before they touch a field and return KERR_FAIL on null.
extern OrvaneCopyBufferRecord* g_Record;
extern OrvaneCopyBuffer::FaderLevelRounding g_Rounding;
extern OrvaneCopyBuffer::ChannelWritten g_ChannelWritten;
bool onThisPlatform();
const OrvaneCopyBuffer::CopyTypeTable* row(unsigned int type);
bool copyCheck(unsigned int type, const OrvaneChInfo& ch);
bool pasteCheck(unsigned int type, const OrvaneChInfo& source, const OrvaneChInfo& target);
bool userLevelCheck(unsigned int type, const OrvaneChInfo& ch);
}  // namespace copybuffer

using namespace copybuffer;
using MMSFUNC::MMSAddress;

namespace {

// These patterns are also the keys under which captured values sit in a CopyBufferValueMap. Lookup
// and erase go by exact text, so a spelling that differs from the copy-type table's address
// matches nothing, and no error is raised.
const char kGateType[] = "/Mixing/#TYPE:#CH/Gate:0/Bank:0/Type:0";
const char kDelayOn[] = "/Mixing/#TYPE:#CH/Delay:0/On:0";
const char kDelayTime[] = "/Mixing/#TYPE:#CH/Delay:0/Time:0";
const char kGeqOn[] = "/Mixing/#TYPE:#CH/GEQ:0/On:0";
const char kGeqGain[] = "/Mixing/#TYPE:#CH/GEQ:0/Band:*/Gain:0";
// The closing slash keeps the prefix match to addresses below the PEQ node.
const char kPeqPrefix[] = "/Mixing/#TYPE:#CH/PEQ:0/";
// What a send-from paste leaves alone on a mix whose bus type is fixed.
const char* const kFixedMixKept[] = {
    "/Mixing/InputChannel:*/To#SEND:#SNDCH/Level:0", "/Mixing/InputChannel:*/To#SEND:#SNDCH/Pan:0",
    "/Mixing/InputChannel:*/To#SEND:#SNDCH/Pre:0",   "/Mixing/StInChannel:*/To#SEND:#SNDCH/Level:0",
    "/Mixing/StInChannel:*/To#SEND:#SNDCH/Pan:0",    "/Mixing/StInChannel:*/To#SEND:#SNDCH/Pre:0",
    "/Mixing/FxRtnChannel:*/To#SEND:#SNDCH/Level:0", "/Mixing/FxRtnChannel:*/To#SEND:#SNDCH/Pan:0",
    "/Mixing/FxRtnChannel:*/To#SEND:#SNDCH/Pre:0",
};

// Tells the two modes that fill a record from the two that write a record to the fields. Both
// branches of the transfers below hang on it.
bool isCopyMode(OrvaneCopyBuffer::TransferMode mode) {
    return mode == OrvaneCopyBuffer::MODE_COPY || mode == OrvaneCopyBuffer::MODE_COPY_DEFAULT;
}

std::string decimal(unsigned int n) { return std::to_string(n); }

// ------------------------------------------------------------------ macros

const char* nodeNameOf(int category) {
    // Inputs and extension inputs share one node name; nodeIndexOf keeps them apart by number. A
    // category without a node gives null, which typeMacros turns into a failure.
    switch (category) {
        case OrvaneChInfo::CH_CAT_INPUT:
        case OrvaneChInfo::CH_CAT_INPUT_EXT: return "InputChannel";
        case OrvaneChInfo::CH_CAT_STIN: return "StInChannel";
        case OrvaneChInfo::CH_CAT_FX_RTN: return "FxRtnChannel";
        case OrvaneChInfo::CH_CAT_DCA: return "DCA";
        case OrvaneChInfo::CH_CAT_DAW: return "DAW";
        case OrvaneChInfo::CH_CAT_AUX: return "Mix";
        case OrvaneChInfo::CH_CAT_AUX_EXT: return "StMix";
        case OrvaneChInfo::CH_CAT_SUB: return "Mono";
        case OrvaneChInfo::CH_CAT_STEREO: return "Stereo";
        case OrvaneChInfo::CH_CAT_MATRIX: return "Matrix";
        case OrvaneChInfo::CH_CAT_FX_BUS: return "FxBus";
        default: return nullptr;
    }
}

// The channel's number among its kind's nodes: an extension input follows
// the inputs.
unsigned int nodeIndexOf(const OrvaneChInfo& ch) {
    // If getInputChNum(false) gives 40, extension input 3 becomes node 43, while plain input 3
    // stays node 3.
    unsigned int id = (unsigned int)ch.getId();
    if (ch.getCategory() == OrvaneChInfo::CH_CAT_INPUT_EXT) id += (unsigned int)OrvaneChInfo::getInputChNum(false);
    return id;
}

// Fills the two macros that most module patterns use. On failure the map is left as it was, and
// the caller merges the status into the result of the transfer.
kerr_t typeMacros(const OrvaneChInfo& ch, CopyBufferMacroMap& macros) {
    const char* node = nodeNameOf(ch.getCategory());
    if (node == nullptr) return KERR_FAIL;
    macros["#TYPE"] = node;
    macros["#CH"] = decimal(nodeIndexOf(ch));
    return 0;
}

kerr_t portMacros(MMSFUNC::FieldCollection& fields, const OrvaneChInfo& ch, CopyBufferMacroMap& macros) {
    MMSFUNC::OrvaneInputPortData port;
    const kerr_t status =
        MMSFUNC::OrvaneAddressSupport::getPatchedInputPort(fields, port, MMSFUNC::OrvaneModuleInfo(ch.toData()));
    // Kinds without a node of their own name nothing in "Processing".
    static const char* const kDest[] = {"!!!!", "BuiltIn", "!!!!", "!!!!", "!!!!", "Slot", "Dante"};
    // Kinds from 7 up would read past the table, so they get the same placeholder as the nameless
    // kinds. Kind 6 with index 4 gives "Dante" and 4. Both macros are set even when the port
    // lookup failed; the returned status reports that.
    macros["#DEST"] = port.m_Kind < 7 ? kDest[port.m_Kind] : "!!!!";
    macros["#PORT"] = decimal(port.m_Index);
    return status < 0 ? KERR_FAIL : 0;
}

// Only channels tied to an effect get these macros. An effect bus qualifies on this platform only
// and an effect return only off it, so the same copy type accepts different channels in the two
// cases. The caller skips the transfer when this fails.
kerr_t fxMacros(const OrvaneChInfo& ch, CopyBufferMacroMap& macros) {
    const unsigned int id = (unsigned int)ch.getId();
    switch (ch.getCategory()) {
        case OrvaneChInfo::CH_CAT_FX_BUS:
            if (!onThisPlatform()) return KERR_FAIL;
            macros["#FXCAT"] = "FX";
            macros["#FXID"] = decimal(id);
            return 0;
        case OrvaneChInfo::CH_CAT_AUX_EXT:
            macros["#FXCAT"] = "InsFX";
            // Two neighbouring ids share one insert effect: ids 4 and 5 both give 2.
            macros["#FXID"] = decimal(id / 2);
            return 0;
        case OrvaneChInfo::CH_CAT_FX_RTN:
            if (onThisPlatform()) return KERR_FAIL;
            macros["#FXCAT"] = "FX";
            macros["#FXID"] = decimal(id / 2);
            return 0;
        default: return KERR_FAIL;
    }
}

// Names the bus that send addresses point to, with the channel itself as the destination. Off this
// platform, effect returns 4 and 5 both become "FX" number 2. There is no status to return, so
// turning away an unsuitable channel is left to the checks in moduleTransfer.
void sendMacros(const OrvaneChInfo& ch, CopyBufferMacroMap& macros) {
    const unsigned int id = (unsigned int)ch.getId();
    const char* name = "";
    unsigned int index = id;
    switch (ch.getCategory()) {
        case OrvaneChInfo::CH_CAT_FX_RTN:
            if (!onThisPlatform()) {
                name = "FX";
                index = id / 2;
            } else {
                index = 0;
            }
            break;
        case OrvaneChInfo::CH_CAT_AUX: name = "Mix"; break;
        case OrvaneChInfo::CH_CAT_AUX_EXT: name = "StMix"; break;
        case OrvaneChInfo::CH_CAT_SUB: name = "Mono"; break;
        case OrvaneChInfo::CH_CAT_STEREO: name = "Stereo"; break;
        case OrvaneChInfo::CH_CAT_MATRIX: name = "Matrix"; break;
        case OrvaneChInfo::CH_CAT_FX_BUS:
            if (onThisPlatform())
                name = "FX";
            else
                index = 0;
            break;
        default: index = 0; break;
    }
    macros["#SEND"] = name;
    macros["#SNDCH"] = decimal(index);
}

// ------------------------------------------------------- scratch of Mixing

// A detached copy of the live "Mixing" field: values are written into it and
// whole nodes moved back, so each node lands on the live field in one import.
class MixingScratch {
public:
    explicit MixingScratch(MMSFUNC::FieldCollection& fields)
        : m_Live(fields.field(kMixing)), m_Factory(m_Live), m_Scratch(nullptr) {
        // Without a live field the scratch stays null: isValid() is false, and set() and
        // exportNode() fail instead of reaching through the pointer.
        if (m_Live != nullptr) m_Scratch = m_Factory.createInstance("Mixing", nullptr, false);
    }
    ~MixingScratch() {
        if (m_Scratch != nullptr) (void)m_Factory.destroyInstance(m_Scratch);
    }
    bool isValid() const { return m_Scratch != nullptr; }

    // Changes the scratch alone. The live field sees the value once a node holding it is imported,
    // so a caller can give up after a failed set() without having altered the console.
    kerr_t set(const MMSAddress& at, const KVariant& value) {
        if (m_Scratch == nullptr || !at.isResolved()) return KERR_FAIL;
        return m_Scratch->setPrmFast(value, nullptr, at.fastAddress(), at.chVector(), at.levelNum(), 0, 1, 0, 0, 0,
                                     nullptr);
    }
    // The node's image in the scratch.
    kerr_t exportNode(const MMSAddress& node, std::vector<unsigned char>& block) {
        // Asks for the size first, exports into a buffer of that size, then cuts the buffer to the
        // bytes really written. An export of nothing, or of more than the buffer holds, counts as
        // failure. Both statuses are non-negative at the end, so or-ing them cannot produce a
        // failure.
        block.clear();
        if (m_Scratch == nullptr || !node.isResolved()) return KERR_FAIL;
        unsigned int size = 0;
        kerr_t status = m_Scratch->getExportDataSizeFast(&size, nullptr, node.fastAddress(), node.levelNum(), 0);
        if (status < 0 || size == 0) return KERR_FAIL;
        block.resize(size);
        unsigned int written = 0;
        const kerr_t exported = m_Scratch->exportDataFast(block.data(), &written, size, nullptr, node.fastAddress(),
                                                          node.chVector(), node.levelNum(), 0, 0, 0, 0, 1, nullptr);
        if (exported < 0 || written == 0 || written > size) return KERR_FAIL;
        block.resize(written);
        return status | exported;
    }
    // Imports a node image into the live field at the node's place. The
    // import converts its data in place, so each import gets its own copy.
    kerr_t importNode(const MMSAddress& node, const std::vector<unsigned char>& block) {
        if (m_Live == nullptr || !node.isResolved() || block.empty()) return KERR_FAIL;
        std::vector<unsigned char> data(block);
        return m_Live->importDataFast(data.data(), (unsigned int)data.size(), nullptr, 0, nullptr, node.fastAddress(),
                                      node.chVector(), node.levelNum(), 0, 1, 0, 0, nullptr);
    }
    // Puts a node back at its own place. To send one image to two places, call exportNode() once
    // and importNode() twice, as geqWrite does.
    kerr_t moveNode(const MMSAddress& node) {
        std::vector<unsigned char> block;
        const kerr_t exported = exportNode(node, block);
        if (exported < 0) return KERR_FAIL;
        return exported | importNode(node, block);
    }

private:
    // The order of these members matters: m_Factory is built from m_Live, so m_Live must be
    // declared first. The destructor body hands the scratch back while the factory is still alive.
    MMS::IField* m_Live;
    MMSFUNC::FieldFactory m_Factory;
    MMS::IField* m_Scratch;
};

// A "Mixing" address with level 0 set to the index.
kerr_t mixingAt(MMSFUNC::FieldCollection& fields, const std::string& path, unsigned int index, MMSAddress& out) {
    // The path carries no indexes; only level 0 is set here. Deeper levels, such as a GEQ band,
    // are for the caller to set on a copy of the address.
    if (out.setAddress(&fields, kMixing, nullptr, path.c_str()) < 0 || !out.isResolved()) return KERR_FAIL;
    return out.setCh(0, index) < 0 ? KERR_FAIL : 0;
}

// The stereo partner's id, when the channel has one.
bool partnerOf(MMSFUNC::FieldCollection& fields, const OrvaneChInfo& ch, unsigned int& id) {
    MMSFUNC::OrvaneModuleInfo pair;
    // A failed lookup, an invalid result and one equal to an empty module all mean "no partner".
    // The id is then left unset, so callers may read it only after a true result.
    if (MMSFUNC::OrvaneAddressSupport::getPairCh(fields, pair, MMSFUNC::OrvaneModuleInfo(ch.toData())) < 0 ||
        !pair.isValid() || pair == MMSFUNC::OrvaneModuleInfo())
        return false;
    id = pair.getId();
    return true;
}

// The first captured value of a key: 0 (value untouched) when absent, a
// failure when present without values, 1 when found.
int firstValue(const CopyBufferValueMap& map, const char* key, KVariant& value) {
    auto it = map.find(key);
    if (it == map.end()) return 0;
    if (it->second.empty()) return -1;
    value = it->second.front();
    return 1;
}

// Writes the captured on state and time to the target's delay, and to its stereo partner while the
// two are linked. It builds addresses from the target itself instead of using macros. Stereo
// inputs and matrices are accepted everywhere, the other four categories on this platform only.
kerr_t delayWrite(MMSFUNC::FieldCollection& fields, const CopyBufferValueMap& map, const OrvaneChInfo& target) {
    const char* node = nullptr;
    switch (target.getCategory()) {
        case OrvaneChInfo::CH_CAT_INPUT: node = onThisPlatform() ? "InputChannel" : nullptr; break;
        case OrvaneChInfo::CH_CAT_FX_RTN: node = onThisPlatform() ? "FxRtnChannel" : nullptr; break;
        case OrvaneChInfo::CH_CAT_AUX: node = onThisPlatform() ? "Mix" : nullptr; break;
        case OrvaneChInfo::CH_CAT_STEREO: node = onThisPlatform() ? "Stereo" : nullptr; break;
        case OrvaneChInfo::CH_CAT_STIN: node = "StInChannel"; break;
        case OrvaneChInfo::CH_CAT_MATRIX: node = "Matrix"; break;
        default: break;
    }
    if (node == nullptr) return KERR_FAIL;
    const unsigned int id = (unsigned int)target.getId();
    const std::string base = std::string(node) + "/Delay";
    MMSAddress delay, on, time, link;
    if (mixingAt(fields, base, id, delay) < 0 || mixingAt(fields, base + "/On", id, on) < 0 ||
        mixingAt(fields, base + "/Time", id, time) < 0 || mixingAt(fields, base + "/LRLink", id, link) < 0)
        return KERR_FAIL;
    unsigned int partner = 0;
    bool paired = false;
    // The link setting is the target's own, read live, not one from the buffer. With the link off,
    // the partner keeps its delay even if the channels are a stereo pair.
    if (link.getValue().toInt32() != 0) paired = partnerOf(fields, target, partner);

    MixingScratch scratch(fields);
    if (!scratch.isValid()) return KERR_FAIL;
    kerr_t result = 0;
    bool failed = false;
    // A key that was not captured leaves the scratch value alone, so the later import writes back
    // what the channel already had. A key present without values is an error. With target 4 linked
    // to 5, each value goes to both nodes.
    auto put = [&](const char* key, MMSAddress& at) {
        KVariant value;
        const int found = firstValue(map, key, value);
        if (found < 0) failed = true;
        if (found <= 0) return;
        kerr_t s = scratch.set(at, value);
        if (paired) {
            MMSAddress other(at);
            if (other.setCh(0, partner) < 0) failed = true;
            s |= scratch.set(other, value);
        }
        if (s < 0) failed = true;
        result |= s;
    };
    put(kDelayOn, on);
    put(kDelayTime, time);
    // Last point at which giving up changes nothing: until here only the scratch was written.
    if (failed) return KERR_FAIL;
    if (paired) {
        MMSAddress other(delay);
        if (other.setCh(0, partner) < 0) return KERR_FAIL;
        result |= scratch.moveNode(other);
    }
    result |= scratch.moveNode(delay);
    return result;
}

// Works like delayWrite, but the node also holds a list of band gains, and the partner receives
// the target's finished GEQ node instead of separate values.
kerr_t geqWrite(MMSFUNC::FieldCollection& fields, const CopyBufferValueMap& map, const OrvaneChInfo& target) {
    const char* node = nullptr;
    if (target.getCategory() == OrvaneChInfo::CH_CAT_STEREO) node = "Stereo";
    if (target.getCategory() == OrvaneChInfo::CH_CAT_AUX) node = "Mix";
    if (node == nullptr) return KERR_FAIL;
    const unsigned int id = (unsigned int)target.getId();
    const std::string base = std::string(node) + "/GEQ";
    MMSAddress geq, on, link, gain;
    if (mixingAt(fields, base, id, geq) < 0 || mixingAt(fields, base + "/On", id, on) < 0 ||
        mixingAt(fields, base + "/LRLink", id, link) < 0 || mixingAt(fields, base + "/Band/Gain", id, gain) < 0)
        return KERR_FAIL;
    unsigned int partner = 0;
    bool paired = false;
    const KVariant linkValue = link.getValue();
    if (linkValue.toUInt32() != 0) paired = partnerOf(fields, target, partner);

    MixingScratch scratch(fields);
    if (!scratch.isValid()) return KERR_FAIL;
    kerr_t result = 0;
    bool failed = false;
    KVariant value;
    const int found = firstValue(map, kGeqOn, value);
    if (found < 0) failed = true;
    if (found > 0) result |= scratch.set(on, value);
    auto gains = map.find(kGeqGain);
    if (gains != map.end()) {
        // The position in the captured list is the band number: the third gain goes to band index
        // 2. The first band that cannot be addressed stops the loop and fails the whole paste
        // before any live write.
        for (unsigned int n = 0; n < gains->second.size(); ++n) {
            MMSAddress band(gain);
            // Levels: bus, "GEQ", "Band", "Gain".
            if (band.setCh(2, n) < 0) {
                failed = true;
                break;
            }
            const kerr_t s = scratch.set(band, gains->second[n]);
            if (s < 0) failed = true;
            result |= s;
        }
    }
    // The target keeps its own link setting, also on its partner.
    const kerr_t kept = scratch.set(link, linkValue);
    if (kept < 0) failed = true;
    if (failed || result < 0) return KERR_FAIL;
    result |= kept;

    // One image serves both channels, so linked partners end up with identical GEQ nodes,
    // including settings that were not part of the copy. The second import can reuse the block
    // because importNode() works on its own copy of it.
    std::vector<unsigned char> block;
    const kerr_t exported = scratch.exportNode(geq, block);
    if (exported < 0) return KERR_FAIL;
    result |= exported | scratch.importNode(geq, block);
    if (paired) {
        MMSAddress other(geq);
        if (other.setCh(0, partner) < 0) return KERR_FAIL;
        result |= scratch.importNode(other, block);
    }
    return result;
}

// ------------------------------------------------------------ transfers

const char* chTypeTagOf(int category) {
    // Differs from nodeNameOf in one case: a DAW channel has a node name but no tag here, so a
    // whole-channel transfer of it fails while module macros can still be made.
    switch (category) {
        case OrvaneChInfo::CH_CAT_INPUT:
        case OrvaneChInfo::CH_CAT_INPUT_EXT: return MMSFUNC::CHTYPE_CH;
        case OrvaneChInfo::CH_CAT_STIN: return MMSFUNC::CHTYPE_STIN;
        case OrvaneChInfo::CH_CAT_FX_RTN: return MMSFUNC::CHTYPE_FXRTN;
        case OrvaneChInfo::CH_CAT_DCA: return MMSFUNC::CHTYPE_DCA;
        case OrvaneChInfo::CH_CAT_AUX: return MMSFUNC::CHTYPE_MIX;
        case OrvaneChInfo::CH_CAT_AUX_EXT: return MMSFUNC::CHTYPE_STMIX;
        case OrvaneChInfo::CH_CAT_SUB: return MMSFUNC::CHTYPE_MONO;
        case OrvaneChInfo::CH_CAT_STEREO: return MMSFUNC::CHTYPE_STEREO;
        case OrvaneChInfo::CH_CAT_MATRIX: return MMSFUNC::CHTYPE_MATRIX;
        case OrvaneChInfo::CH_CAT_FX_BUS: return MMSFUNC::CHTYPE_FXBUS;
        default: return nullptr;
    }
}

// Moves all of a channel through the channel-library contents, with ch as the source in the copy
// modes and as the target in the paste modes. It returns either 0 or a negative code, which the
// send variant in transferCH relies on.
kerr_t wholeChannelTransfer(OrvaneCopyBuffer::TransferMode mode, OrvaneCopyBufferRecord& record,
                            MMSFUNC::FieldCollection& fields, const OrvaneChInfo& ch) {
    const char* tag = chTypeTagOf(ch.getCategory());
    if (tag == nullptr) return KERR_FAIL;
    const unsigned int number = nodeIndexOf(ch);
    if (isCopyMode(mode)) {
        const OrvaneCopyBuffer::CopyTypeTable* r = row(OrvaneCopyBuffer::COPYTYPE_CH);
        if (r == nullptr) return (kerr_t)0x80000001;
        if (!copyCheck(OrvaneCopyBuffer::COPYTYPE_CH, ch)) return (kerr_t)0x80000001;
        const kerr_t bound = record.m_ChContents.initialize(fields);
        const kerr_t stored =
            bound < 0 ? bound
                      : record.m_ChContents.store(nullptr, tag, number, mode == OrvaneCopyBuffer::MODE_COPY_DEFAULT);
        if (bound < 0 || stored < 0) {
            (void)record.m_ChInfo.clear();
            (void)record.m_ChContents.clear();
            return KERR_FAIL;
        }
        // Set only after the store succeeded, since the paste check later judges the target
        // against this source channel.
        record.m_ChInfo = ch;
        return 0;
    }
    if (!pasteCheck(OrvaneCopyBuffer::COPYTYPE_CH, record.m_ChInfo, ch)) return (kerr_t)0x80000002;
    // The filter knows whether this is a user's paste or a reset to defaults, and the recall
    // consults it through the RecallSafe wrapper. It is declared first so that it outlives the
    // wrapper that points to it.
    MMSFUNC::CopyPasteFilterImplForKR filter(mode == OrvaneCopyBuffer::MODE_PASTE_DEFAULT);
    const kerr_t filtered = filter.initialize(fields, nullptr, nullptr);
    MMSFUNC::RecallSafe safe;
    const kerr_t wrapped = filtered < 0 ? filtered : safe.initialize(&filter);
    if (filtered < 0 || wrapped < 0) return KERR_FAIL;
    // The contents must be bound again before a recall: copyCH and pasteCH each create a local
    // field collection, and the one used at copy time is gone by now.
    const kerr_t bound = record.m_ChContents.initialize(fields);
    if (bound < 0) return KERR_FAIL;
    const kerr_t recalled = record.m_ChContents.recall(nullptr, tag, number, MMSFUNC::LIBTYPE_CHALL, &safe, 0);
    if (recalled < 0) return KERR_FAIL;
    // The steps' own success codes, or-ed, could read as 3 ("pasted
    // partially"); a whole channel is pasted whole or fails.
    return 0;
}

// Captures or writes one module through its address patterns. Values stay keyed by pattern, and
// the macros always describe ch. A gate type read from InputChannel:3 keeps the key with #TYPE and
// #CH in it, and a paste with #CH set to 7 writes it to InputChannel:7.
kerr_t moduleTransfer(OrvaneCopyBuffer::TransferMode mode, unsigned int type, OrvaneCopyBufferRecord& record,
                      MMSFUNC::FieldCollection& fields, const OrvaneChInfo& ch, const CopyBufferMacroMap& macros) {
    const OrvaneCopyBuffer::CopyTypeTable* r = row(type);
    if (isCopyMode(mode)) {
        if (!copyCheck(type, ch)) {
            (void)record.m_ModuleChInfo.clear();
            record.m_ModuleValues.clear();
            return (kerr_t)0x80000001;
        }
        // A local object is enough, because what has to survive until the paste is the value map
        // in the record.
        MMSFUNC::LibraryItemContents contents;
        kerr_t status = contents.initialize(fields, nullptr, r->m_Addresses, r->m_AddressNum);
        if (status >= 0)
            status = mode == OrvaneCopyBuffer::MODE_COPY_DEFAULT ? contents.makeDefault(record.m_ModuleValues, macros)
                                                                 : contents.store(record.m_ModuleValues, macros);
        if (status < 0) {
            (void)record.m_ModuleChInfo.clear();
            record.m_ModuleValues.clear();
            return KERR_FAIL;
        }
        record.m_ModuleChInfo = ch;
        return 0;
    }

    if (!pasteCheck(type, record.m_ModuleChInfo, ch)) return (kerr_t)0x80000002;
    // The exclusions below erase from this copy, so the buffer keeps every captured value for a
    // later paste onto another channel.
    CopyBufferValueMap working(record.m_ModuleValues);
    bool partial = false;
    if (onThisPlatform()) {
        // A gate reset keeps the gate's type.
        if (mode == OrvaneCopyBuffer::MODE_PASTE_DEFAULT && type == OrvaneCopyBuffer::COPYTYPE_GATE)
            working.erase(kGateType);
        if (mode == OrvaneCopyBuffer::MODE_PASTE && type == OrvaneCopyBuffer::COPYTYPE_SEND_FROM &&
            ch.getCategory() == OrvaneChInfo::CH_CAT_AUX) {
            MMSAddress busType;
            // If the bus type cannot be read, or its value is not of type 2, nothing is held back
            // and the full send set is pasted.
            if (mixingAt(fields, "Mix/BusType", (unsigned int)ch.getId(), busType) >= 0) {
                const KVariant value = busType.getValue();
                const char* text = value.getType() == 2 ? value.toString() : nullptr;
                if (text != nullptr && strcmp(text, "FIXED") == 0)
                    for (const char* key : kFixedMixKept) working.erase(key);
            }
        }
    } else if (type == OrvaneCopyBuffer::COPYTYPE_EQ &&
               record.m_ModuleChInfo.getCategory() == OrvaneChInfo::CH_CAT_INPUT &&
               ch.getCategory() == OrvaneChInfo::CH_CAT_INPUT_EXT) {
        MMSAddress mode_;
        // Reads the source channel's mode as it is now, at paste time, not as it was when the copy
        // was made.
        if (mixingAt(fields, "InputChannel/PEQ/Bank/OneKnob/Mode", (unsigned int)record.m_ModuleChInfo.getId(),
                     mode_) >= 0) {
            // From here on this pairing reports 3 on success, whatever the mode is. Only the mode
            // "Vocal" also drops the PEQ values.
            partial = true;
            const KVariant value = mode_.getValue();
            const char* text = value.getType() == 2 ? value.toString() : nullptr;
            if (text != nullptr && strcmp(text, "Vocal") == 0) {
                for (auto it = working.begin(); it != working.end();) {
                    // The size minus one leaves out the terminating zero, which the map keys do
                    // not contain as text. The loop advances only past kept entries, because
                    // erase() already returns the next one.
                    if (it->first.compare(0, sizeof kPeqPrefix - 1, kPeqPrefix) == 0)
                        it = working.erase(it);
                    else
                        ++it;
                }
            }
        }
    }

    kerr_t written = 0;
    // Delay and GEQ have their own writers because a linked partner has to follow. They read the
    // record instead of the working copy, which is equivalent: the exclusions above concern gate,
    // send-from and EQ only.
    if (type == OrvaneCopyBuffer::COPYTYPE_DELAY) {
        written = delayWrite(fields, record.m_ModuleValues, ch);
    } else if (type == OrvaneCopyBuffer::COPYTYPE_GEQ) {
        written = geqWrite(fields, record.m_ModuleValues, ch);
    } else {
        MMSFUNC::LibraryItemContents contents;
        written = contents.initialize(fields, nullptr, r->m_Addresses, r->m_AddressNum);
        if (written >= 0) written = contents.recall(working, macros);
    }
    if (written < 0) return KERR_FAIL;
    // Nothing was captured, or the exclusions removed all of it. That is reported as nothing left
    // to paste, and it takes priority over the partial result.
    if (working.empty()) return (kerr_t)0x80000002;
    return partial ? 3 : 0;
}

// Serves both the send-from type and the second half of a channel copy with sends. It passes the
// send type explicitly, so the checks and addresses come from that row of the table even when the
// buffered type is the channel one.
kerr_t sendFromTransfer(OrvaneCopyBuffer::TransferMode mode, OrvaneCopyBufferRecord& record,
                        MMSFUNC::FieldCollection& fields, const OrvaneChInfo& ch) {
    CopyBufferMacroMap macros;
    sendMacros(ch, macros);
    return moduleTransfer(mode, OrvaneCopyBuffer::COPYTYPE_SEND_FROM, record, fields, ch, macros);
}

void tellWritten(const OrvaneChInfo& ch) {
    if (g_ChannelWritten != nullptr) g_ChannelWritten(ch);
}

bool isWholeChannel(unsigned int type) {
    return type == OrvaneCopyBuffer::COPYTYPE_CH || type == OrvaneCopyBuffer::COPYTYPE_CH_WITH_SEND;
}

// A linked mono level follows a channel pasted onto the stereo or mono bus.
void faderFollow(MMSFUNC::FieldCollection& fields, const OrvaneChInfo& target) {
    const int category = target.getCategory();
    if (category != OrvaneChInfo::CH_CAT_SUB && category != OrvaneChInfo::CH_CAT_STEREO) return;
    MMSAddress link;
    // An unreadable link setting counts as no link, so the other bus stays as it is.
    if (mixingAt(fields, "Mono/Fader/LevelLinkWithSt", 0, link) < 0 || link.getValue().toUInt32() == 0) return;
    if (g_Rounding == nullptr) {
        K_LOG("[W] OrvaneCopyBuffer::pasteCH - no fader-level rounding, the mono level does not follow\n");
        return;
    }
    MMSAddress offsetAt, monoAt, stereoAt;
    if (mixingAt(fields, "Mono/Fader/LevelOffset", 0, offsetAt) < 0 || mixingAt(fields, "Mono/Fader/Level", 0, monoAt) < 0 ||
        mixingAt(fields, "Stereo/Fader/Level", 0, stereoAt) < 0)
        return;
    MixingScratch scratch(fields);
    if (!scratch.isValid()) return;
    // These are read after the paste, so the level of the bus just pasted onto is already the new
    // one.
    const int offset = offsetAt.getValue().toInt32();
    const int mono = monoAt.getValue().toInt32();
    const int stereo = stereoAt.getValue().toInt32();
    // The offset is mono relative to stereo. With offset 5, a paste onto mono at 20 asks for
    // stereo at 20 - 5, and a paste onto stereo at 20 asks for mono at 20 + 5. The rounding
    // function then places the result on a fader step.
    if (category == OrvaneChInfo::CH_CAT_SUB) {
        if (scratch.set(stereoAt, KVariant(g_Rounding(mono, -offset))) < 0) return;
        MMSAddress node;
        if (mixingAt(fields, "Stereo/Fader", 0, node) < 0) return;
        std::vector<unsigned char> block;
        if (scratch.exportNode(node, block) < 0) return;
        (void)scratch.importNode(node, block);
        // Index 1 receives the whole fader node of index 0, not just its level, so both sides of
        // the stereo bus match.
        if (node.setCh(0, 1) >= 0) (void)scratch.importNode(node, block);
    } else {
        if (scratch.set(monoAt, KVariant(g_Rounding(stereo, offset))) < 0) return;
        MMSAddress node;
        if (mixingAt(fields, "Mono/Fader", 0, node) < 0) return;
        (void)scratch.moveNode(node);
    }
}

}  // namespace

// Picks the macros and the route for a copy type, for all four modes. The caller supplies the
// record, so compareCH and recallCHDefault can work on a temporary one without disturbing the
// buffer. The copy modes empty the record first; the paste modes leave it in place.
kerr_t OrvaneCopyBuffer::transferCH(TransferMode mode, CopyType type, OrvaneCopyBufferRecord& record,
                                    MMSFUNC::FieldCollection& fields, const OrvaneChInfo& ch) {
    if (isCopyMode(mode)) record.clear();
    kerr_t result = 0;
    // Accepts types 1 to 17. An empty buffer (0) and the list types from 18 up end here, since
    // they have no channel to work on.
    if (type < COPYTYPE_CH || type > COPYTYPE_DELAY) {
        K_LOG("[E] OrvaneCopyBuffer::transferCH - copy type %u is no channel type\n", (unsigned int)type);
        result = KERR_FAIL;
    } else if (type == COPYTYPE_CH) {
        result = wholeChannelTransfer(mode, record, fields, ch);
    } else if (type == COPYTYPE_CH_WITH_SEND) {
        const CopyTypeTable* r = row(COPYTYPE_CH_WITH_SEND);
        const int column = groupColumn(ch);
        // The order of the tests matters: the column may be -1 and must be ruled out before it is
        // used as an index.
        if (r == nullptr || column < 0 || r->m_Group[column] == 0) {
            result = (kerr_t)0x80000001;
        } else {
            result = wholeChannelTransfer(mode, record, fields, ch);
            // Sends are handled only after the channel itself succeeded. Replacing the result
            // loses nothing, because the first transfer can only have returned 0 at this point.
            if (result >= 0) result = sendFromTransfer(mode, record, fields, ch);
        }
    } else if (type == COPYTYPE_SEND_FROM) {
        result = sendFromTransfer(mode, record, fields, ch);
    } else if (type == COPYTYPE_INPUT) {
        CopyBufferMacroMap macros;
        const kerr_t named = typeMacros(ch, macros);
        const kerr_t ported = portMacros(fields, ch, macros);
        // The macro statuses are or-ed in afterwards, so a missing name or port makes the result
        // negative even if the transfer succeeded. A more specific code such as 0x80000001
        // survives the or-ing with KERR_FAIL.
        result = moduleTransfer(mode, type, record, fields, ch, macros) | named | ported;
    } else if (type == COPYTYPE_FX) {
        CopyBufferMacroMap macros;
        result = fxMacros(ch, macros) < 0 ? KERR_FAIL : moduleTransfer(mode, type, record, fields, ch, macros);
    } else {
        CopyBufferMacroMap macros;
        const kerr_t named = typeMacros(ch, macros);
        result = moduleTransfer(mode, type, record, fields, ch, macros) | named;
    }
    if (isCopyMode(mode)) {
        // A copy is kept whole or not at all: if the sends fail after the channel was stored, the
        // channel part goes too. The type is set last, so a non-zero type stands for a complete
        // copy. A failed copy therefore also loses what was buffered before.
        if (result < 0)
            record.clear();
        else
            record.m_BufferedType = type;
    }
    return result;
}

// Replaces the buffer's contents with this channel's settings. The user level is not asked here;
// it is checked by the operations that write to the channel.
kerr_t OrvaneCopyBuffer::copyCH(CopyType type, const OrvaneChInfo& ch) {
    if (g_Record == nullptr) return KERR_FAIL;
    MMSFUNC::FieldCollectionForKR fields;
    return transferCH(MODE_COPY, type, *g_Record, fields, ch);
}

kerr_t OrvaneCopyBuffer::pasteCH(const OrvaneChInfo& ch) {
    if (g_Record == nullptr) return KERR_FAIL;
    const CopyType type = (CopyType)g_Record->m_BufferedType;
    // Checked before any transfer, so a refusal leaves the channel untouched and notifies nobody.
    if (!userLevelCheck(type, ch)) return (kerr_t)0x80000006;
    MMSFUNC::FieldCollectionForKR fields;
    const kerr_t result = transferCH(MODE_PASTE, type, *g_Record, fields, ch);
    // Runs before the notice, so a listener that reads the levels already sees the bus that
    // followed.
    if (isWholeChannel(type)) faderFollow(fields, ch);
    // A failed paste may have written part of the channel.
    tellWritten(ch);
    return result;
}

// Two calls in a row on the same channel restore it: the first gives channel B the buffered
// settings and buffers B's own, the second swaps them back. After a success the buffer names ch as
// its source.
kerr_t OrvaneCopyBuffer::compareCH(const OrvaneChInfo& ch) {
    if (g_Record == nullptr) return KERR_FAIL;
    const CopyType type = (CopyType)g_Record->m_BufferedType;
    if (!userLevelCheck(type, ch)) return (kerr_t)0x80000006;
    MMSFUNC::FieldCollectionForKR fields;
    std::unique_ptr<OrvaneCopyBufferRecord> present(new (std::nothrow) OrvaneCopyBufferRecord());
    if (!present) return KERR_FAIL;
    // The present settings must be captured before the paste overwrites them. They go to a
    // temporary record, because a copy into g_Record would first clear the settings about to be
    // pasted.
    const kerr_t captured = transferCH(MODE_COPY, type, *present, fields, ch);
    if (captured < 0) return captured;
    const kerr_t pasted = transferCH(MODE_PASTE, type, *g_Record, fields, ch);
    tellWritten(ch);
    // After a failed paste the buffer keeps its old contents, so the user can try again.
    if (pasted < 0) return pasted;
    *g_Record = *present;
    return pasted;
}

// Builds the defaults as a copy in a temporary record and pastes them onto the same channel.
// Source and target are therefore the same in the paste check.
kerr_t OrvaneCopyBuffer::recallCHDefault(CopyType type, const OrvaneChInfo& ch) {
    if (g_Record == nullptr) return KERR_FAIL;
    if (!userLevelCheck(type, ch)) return (kerr_t)0x80000006;
    MMSFUNC::FieldCollectionForKR fields;
    std::unique_ptr<OrvaneCopyBufferRecord> defaults(new (std::nothrow) OrvaneCopyBufferRecord());
    if (!defaults) return KERR_FAIL;
    // Must be chosen before the capture below, which is where the defaults are produced. A
    // whole-channel reset and a reset of a single module use different effect defaults.
    const OrvaneDefaultData::FxDefaultMode fxMode =
        isWholeChannel(type) ? OrvaneDefaultData::FX_DEFAULT_FOR_CH : OrvaneDefaultData::FX_DEFAULT_FOR_FX;
    (void)OrvaneDefaultData::setFxDefaultMode(fxMode);
    (void)OrvaneDefaultData::setInsFxDefaultMode(fxMode);
    const kerr_t captured = transferCH(MODE_COPY_DEFAULT, type, *defaults, fields, ch);
    if (captured < 0) return captured;
    if (isWholeChannel(type)) {
        const char* bus = ch.getCategory() == OrvaneChInfo::CH_CAT_SUB      ? "Mono"
                          : ch.getCategory() == OrvaneChInfo::CH_CAT_STEREO ? "Stereo"
                                                                            : nullptr;
        if (bus != nullptr) {
            // The bus master's level and on state are set directly, ahead of the paste. A leaf
            // that cannot be addressed is skipped, and its outcome does not enter the returned
            // result.
            for (const char* leaf : {"/Fader/Level", "/Fader/On"}) {
                MMSAddress at;
                if (mixingAt(fields, std::string(bus) + leaf, 0, at) < 0) continue;
                (void)at.setValue(at.getDefault(), 0, 1, 0, 0, 0);
            }
        }
    }
    const kerr_t result = transferCH(MODE_PASTE_DEFAULT, type, *defaults, fields, ch);
    tellWritten(ch);
    return result;
}

}  // namespace ORVANE
