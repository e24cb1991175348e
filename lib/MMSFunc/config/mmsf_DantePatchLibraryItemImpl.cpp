/*
 * Captures the Dante patch from the status field, keeps it as cached blocks, and recalls it into
 * the volatile field. The contents part does the capture and recall; the item part wraps it with
 * info parameters and a container file that holds one info block and a status block per valid
 * channel. Channel data may be dropped from memory and read back from the file when a recall needs
 * them. The item must be initialized with a field collection first, and m_Loaded records whether
 * the blocks match the file, which a flush requires. Replacing a file follows one order
 * throughout: the new one is written or read first, then the former one is deleted.
 */
#include "MMSFunc/config/mmsf_DantePatchLibraryItemImpl.h"

#include <string.h>

#include <memory>
#include <new>

#include "FileCache/FileAccessor.h"
#include "FileCache/MBDF.h"
#include "MMS/IField.h"
#include "MMSFunc/AbstractFilter.h"
#include "MMSFunc/FieldCollection.h"
#include "MMSFunc/FieldFactory.h"
#include "MMSFunc/MBDFMMSFieldBlock.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "MMSFunc/ProductIdentity.h"
#include "MMSFunc/RecallSafe.h"
#include "MMSFunc/config/OrvaneAddressSupport.h"
#include "MMSFunc/mmsf_InfoField_p.h"
#include "MMSFunc/mmsf_LibraryItemImplCommon.h"
#include "MMSFunc/mmsf_Shared_p.h"
#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"

namespace MMSFUNC {

namespace {

// Written by writeFile and compared by both read paths, so a changed text makes existing files
// come back as kOtherFile.
const char kDantePresetFileType[] = "PresetDante";
const char kStatusBlock[] = "Status";
// The same subtree path is used in the status field, where the patch is captured, and in the
// volatile field, where it is recalled.
const char kDantePath[] = "Dante";
using C = LibraryItemImplCommon;

}  // namespace

// The row of nulls ends the table; lookups return the address of the first row or null.
const DantePatchLibraryContentsImpl::ChTypeTable DantePatchLibraryContentsImpl::m_ChTypeToAddressTable[2] = {
    {"DNTP", MODULE_TYPE, ""},
    {nullptr, 0, nullptr},
};

// Returns the block to the state of an unused one, so that readFile can reuse a single block while
// it moves from channel to channel.
void DantePatchLibraryContentsImpl::FieldCacheBlock::clear() {
    type = 0;
    ch = 0;
    cache.uncache();
    valid = false;
}

const DantePatchLibraryContentsImpl::ChTypeTable* DantePatchLibraryContentsImpl::getChTypeTable(const char* chType) {
    return is(chType, CHTYPE_DANTEPATCH) ? &m_ChTypeToAddressTable[0] : nullptr;
}

// Null stands for a module that is invalid or of another type; targetChToBlockOption relies on
// this to refuse such modules.
const DantePatchLibraryContentsImpl::ChTypeTable* DantePatchLibraryContentsImpl::getChTypeTable(
    const OrvaneModuleInfo& module) {
    return module.isValid() && module.getType() == MODULE_TYPE ? &m_ChTypeToAddressTable[0] : nullptr;
}

OrvaneModuleInfo DantePatchLibraryContentsImpl::makeModuleInfo(const char* chType, unsigned int ch) {
    return is(chType, CHTYPE_DANTEPATCH) ? OrvaneModuleInfo(MODULE_TYPE, ch) : OrvaneModuleInfo();
}

bool DantePatchLibraryContentsImpl::canLibraryRecall(const OrvaneModuleInfo& target, const OrvaneModuleInfo& source,
                                                     const char* libType) {
    return is(libType, LIBTYPE_DANTEPATCH) && target.getType() == MODULE_TYPE && source.getType() == MODULE_TYPE;
}

kerr_t DantePatchLibraryContentsImpl::initialize(FieldCollection& fields) {
    m_Fields = &fields;
    return 0;
}

kerr_t DantePatchLibraryContentsImpl::clear() {
    m_Blocks.clear();
    return 0;
}

// Resolves the Dante subtree in the given field. Success does not mean there is something to copy:
// for other field indexes, or when the subtree is not found, it returns 0 with a cleared address,
// so callers must test isResolved(). The channel modules have no influence on the result.
kerr_t DantePatchLibraryContentsImpl::getTargetAddress(unsigned int fieldIndex, MMS::IField* field,
                                                       const char* root, const FieldCache&, MMSAddress& address,
                                                       std::vector<MMSAddress>& keepAddresses,
                                                       const OrvaneModuleInfo&, const OrvaneModuleInfo&,
                                                       const char* libType, AddressOption option) {
    if (m_Fields == nullptr || fieldIndex >= m_Fields->fieldNum()) return MMSFUNC_E_GENERAL;
    address.clear();
    keepAddresses.clear();
    if (fieldIndex != STATUS_FIELD && fieldIndex != VOLATILE_FIELD) return 0;
    // The option must agree with the field: status data go with OPTION_STATUS, volatile data with
    // OPTION_VOLATILE. A mixed pair is an error, not an empty address.
    const AddressOption wanted = fieldIndex == STATUS_FIELD ? OPTION_STATUS : OPTION_VOLATILE;
    if (option != wanted || !is(libType, LIBTYPE_DANTEPATCH)) return MMSFUNC_E_GENERAL;
    if (field == nullptr || address.setAddress(field, root, kDantePath) < 0 || !address.isResolved()) address.clear();
    return 0;
}

// Copies the values at the keep addresses, read from the fields those addresses belong to, to the
// same paths and channels in the given field. An address that cannot be read or resolved is
// skipped; a null field is the one case reported as an error.
kerr_t DantePatchLibraryContentsImpl::restoreCurrentData(MMS::IField* field,
                                                         const std::vector<MMSAddress>& keepAddresses) {
    if (field == nullptr) return MMSFUNC_E_GENERAL;
    for (const MMSAddress& keep : keepAddresses) {
        const unsigned int size = keep.getAddressBuffSize();
        if (size == 0) continue;
        std::unique_ptr<char[]> path(new (std::nothrow) char[size]);
        if (!path || keep.getAddress(path.get(), size) < 0 || path[0] == '\0') continue;
        MMSAddress into(field, keep.root(), path.get());
        std::vector<KVariant> values;
        if (!into.isResolved() || into.setChVector(keep.chVector(), keep.levelNum()) < 0 ||
            keep.getValues(MMSAddress::OPE_VALUE, values) < 0)
            continue;
        (void)into.setValues(values, 0, 1, 0, 0, 0);
    }
    return 0;
}

// Fills one block per entry of the store table with the status subtree, or with its defaults when
// makeDefault is set. The previous blocks are gone once the table has been obtained, so a later
// failure leaves a partial set; storeCore then reloads the former state.
kerr_t DantePatchLibraryContentsImpl::store(const char*, const char* chType, unsigned int ch, bool makeDefault) {
    const OrvaneModuleInfo target = makeModuleInfo(chType, ch);
    if (m_Fields == nullptr || !target.isValid() || target.getType() != MODULE_TYPE) return MMSFUNC_E_GENERAL;
    std::vector<OrvaneModuleInfo> table;
    if (OrvaneAddressSupport::getStoreChTable(*m_Fields, table, target) < 0) return MMSFUNC_E_GENERAL;
    // Kept beyond this call because storeCore passes it to writeStoreInfo.
    m_ChTable = table;
    m_Blocks.assign(table.size(), FieldCacheBlock());
    for (size_t i = 0; i < table.size(); ++i) {
        FieldCacheBlock& block = m_Blocks[i];
        block.type = table[i].getType();
        block.ch = table[i].getId();
        if (m_Fields->fieldNum() <= STATUS_FIELD) return MMSFUNC_E_GENERAL;
        MMS::IField* status = m_Fields->field(STATUS_FIELD);
        MMSAddress address;
        if (status == nullptr || address.setAddress(status, nullptr, kDantePath) < 0) address.clear();
        // A missing subtree is not a failure: the block stays in the list as invalid, and
        // writeFile leaves it out of the file.
        block.valid = address.isResolved();
        if (!block.valid) {
            block.cache.uncache();
            continue;
        }
        const kerr_t rc = makeDefault ? block.cache.makeDefaultField(status, nullptr, address, 0)
                                      : block.cache.storeFromField(status, nullptr, address, 0);
        if (rc < 0) return MMSFUNC_E_GENERAL;
    }
    return 0;
}

// Takes the single stored Dante block and hands it to recallMMSField for the volatile field,
// although the data were captured from the status field. The channel number must form a valid
// module but does not select an address.
kerr_t DantePatchLibraryContentsImpl::recall(const char* title, const char* chType, unsigned int ch,
                                             const char* libType, const RecallSafe*, unsigned int tag) {
    if (m_Fields == nullptr || !is(chType, CHTYPE_DANTEPATCH)) return MMSFUNC_E_GENERAL;
    const OrvaneModuleInfo target(MODULE_TYPE, ch);
    if (!target.isValid() || m_Blocks.empty() || libType == nullptr) return MMSFUNC_E_GENERAL;
    std::vector<size_t> chosen;
    if (is(libType, LIBTYPE_DANTEPATCH))
        for (size_t i = 0; i < m_Blocks.size(); ++i)
            if (m_Blocks[i].type == MODULE_TYPE) chosen.push_back(i);
    // The source must be unambiguous: no matching block, a second one or another library type ends
    // the recall before the live field is touched.
    if (chosen.size() != 1) return MMSFUNC_E_GENERAL;
    FieldCacheBlock& block = m_Blocks[chosen[0]];
    const OrvaneModuleInfo source(block.type, block.ch);
    const kerr_t rc =
        recallMMSField(title, target, source, libType, OPTION_VOLATILE, block.cache, VOLATILE_FIELD, nullptr, tag);
    return rc < 0 ? MMSFUNC_E_GENERAL : rc;
}

// Builds the result in a scratch instance of the field, exports the subtree from there and imports
// it into the live field. Errors before that import therefore leave the live values as they were.
// An empty cache returns 0 without doing anything.
kerr_t DantePatchLibraryContentsImpl::recallMMSField(const char*, const OrvaneModuleInfo& target,
                                                     const OrvaneModuleInfo& source, const char* libType,
                                                     AddressOption option, FieldCache& cache,
                                                     unsigned int fieldIndex, const RecallSafe* recallSafe,
                                                     unsigned int tag) {
    if (!cache.isCached()) return 0;
    if (m_Fields == nullptr) return MMSFUNC_E_GENERAL;
    // With no recall safe in use the filter stays null and the import below gets a null filter of
    // size 0, as happens for calls from recall().
    const AbstractFilter* filter =
        recallSafe != nullptr && recallSafe->isUsed() ? &recallSafe->filter(fieldIndex) : nullptr;
    MMS::IField* live = m_Fields->field(fieldIndex);
    MMSAddress address;
    std::vector<MMSAddress> keep;
    kerr_t rc = getTargetAddress(fieldIndex, live, nullptr, cache, address, keep, target, source, libType, option);
    if (rc < 0) return MMSFUNC_E_GENERAL;
    // Nothing to write to in this field, which counts as success and saves creating the scratch
    // instance.
    if (!address.isResolved()) return rc;
    FieldFactory factory(live);
    MMS::IField* scratch = factory.createInstance("Root", nullptr, false);
    if (scratch == nullptr) return MMSFUNC_E_GENERAL;
    // From here on errors are collected in this flag instead of returned, so that each path
    // reaches destroyInstance below.
    bool bad = false;
    MMSAddress inScratch;
    std::vector<MMSAddress> dropped;
    // The address has to be resolved a second time because an MMSAddress is bound to a field; the
    // first one points into the live field.
    if (getTargetAddress(fieldIndex, scratch, nullptr, cache, inScratch, dropped, target, source, LIBTYPE_DANTEPATCH,
                         OPTION_VOLATILE) < 0)
        bad = true;
    if (!bad && inScratch.isResolved() &&
        cache.recallToField(scratch, nullptr, inScratch, nullptr, (unsigned char)(tag & 0xFF), false, false, true) < 0)
        bad = true;
    if (!bad && restoreCurrentData(scratch, keep) < 0) bad = true;
    if (!bad) {
        unsigned int size = 0;
        // This first call obtains the size for the buffer. Zero counts as a failure, since there
        // would be nothing to import.
        if (scratch->getExportDataSizeFast(&size, nullptr, address.fastAddress(), address.levelNum(), 0) < 0 ||
            size == 0) {
            bad = true;
        } else {
            std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[size]);
            unsigned int written = 0;
            // The live field changes in one import.
            if (!buffer ||
                scratch->exportDataFast(buffer.get(), &written, size, nullptr, address.fastAddress(),
                                        address.chVector(), address.levelNum(), 0, 0, 0, 0, 0, nullptr) < 0 ||
                written == 0 ||
                live->importDataFast(buffer.get(), written, filter != nullptr ? filter->filter() : nullptr,
                                     filter != nullptr ? filter->filterSize() : 0, nullptr, address.fastAddress(),
                                     address.chVector(), address.levelNum(), (unsigned char)(tag & 0xFF), 1,
                                     kImportNotify, 0, nullptr) < 0)
                bad = true;
        }
    }
    (void)factory.destroyInstance(scratch);
    return bad ? MMSFUNC_E_GENERAL : rc;
}

// ---- the item ----

DantePatchLibraryItemImpl::DantePatchLibraryItemImpl() { (void)MBDFMMSFieldBlock::useThisBlock(); }

// Releases the cached data of the blocks before the members are destroyed.
DantePatchLibraryItemImpl::~DantePatchLibraryItemImpl() {
    for (FieldCacheBlock& block : m_Blocks) block.cache.uncache();
}

// File names passed to the item are relative to m_Directory; this is where they become paths.
std::string DantePatchLibraryItemImpl::fullPath(const char* name) const {
    return FILECACHE::MBDF::makeFullPath(m_Directory.c_str(), name);
}

// Works once per item: a second call is refused, so the directory and the field collection cannot
// change under a loaded file. A null directory is stored as an empty string.
kerr_t DantePatchLibraryItemImpl::initialize(FieldCollection& fields, const char* directory) {
    if (m_Fields != nullptr) return kArgument;
    (void)DantePatchLibraryContentsImpl::initialize(fields);
    m_Directory = directory != nullptr ? directory : "";
    m_FileName.clear();
    m_Dirty = false;
    return 0;
}

// Packs the 4-byte type tag and the channel index, high byte first, so the file does not depend on
// the machine's byte order. Channel 258 (0x102) gives the index bytes 00 00 01 02.
kerr_t DantePatchLibraryItemImpl::targetChToBlockOption(void* option, unsigned int size,
                                                        const OrvaneModuleInfo& module) {
    if (option == nullptr || size < OPTION_SIZE || getChTypeTable(module) == nullptr) return MMSFUNC_E_GENERAL;
    unsigned char* out = static_cast<unsigned char*>(option);
    // Clears the full size given, so bytes beyond OPTION_SIZE in a larger buffer are defined too.
    memset(out, 0, size);
    memcpy(out, CHTYPE_DANTEPATCH, 4);
    const unsigned int ch = module.getId();
    out[4] = (unsigned char)(ch >> 24);
    out[5] = (unsigned char)(ch >> 16);
    out[6] = (unsigned char)(ch >> 8);
    out[7] = (unsigned char)ch;
    return 0;
}

// Reverse of targetChToBlockOption: index bytes 00 00 01 02 give (1 << 8) | 2 = 258. On an error,
// type and ch are left untouched.
kerr_t DantePatchLibraryItemImpl::blockOptionToTargetCh(unsigned int& type, unsigned int& ch, const void* option,
                                                        unsigned int size) {
    if (option == nullptr || size < OPTION_SIZE) return MMSFUNC_E_GENERAL;
    const unsigned char* in = static_cast<const unsigned char*>(option);
    if (memcmp(in, CHTYPE_DANTEPATCH, 4) != 0) return MMSFUNC_E_GENERAL;
    type = MODULE_TYPE;
    // The casts come before the shifts because an unsigned char would be promoted to int, and a
    // first byte of 0x80 or more shifted by 24 would not fit.
    ch = ((unsigned int)in[4] << 24) | ((unsigned int)in[5] << 16) | ((unsigned int)in[6] << 8) | in[7];
    return 0;
}

kerr_t DantePatchLibraryItemImpl::getInfoPrm(const char* address, const unsigned int* indices,
                                             unsigned int indexCount, KVariant& value, unsigned int infoTag) const {
    if (m_Info.field() == nullptr) return kNoInfo;
    return failed(m_Info.get(address, indices, indexCount, value, infoTag));
}

kerr_t DantePatchLibraryItemImpl::setInfoPrm(const char* address, const unsigned int* indices,
                                             unsigned int indexCount, const KVariant& value, unsigned int infoTag) {
    if (m_Info.field() == nullptr) return kNoInfo;
    if (address == nullptr) return kArgument;
    // A protected item still accepts the protect address itself; otherwise its protection could
    // never be lifted through this method.
    if (isProtected() && !isLibraryProtectAddress(address)) return kProtected;
    if (m_Info.set(address, indices, indexCount, value, infoTag) < 0) return MMSFUNC_E_GENERAL;
    // Set after a successful change only. The file is not written here; that is left to
    // flushToFile.
    m_Dirty = true;
    return 0;
}

kerr_t DantePatchLibraryItemImpl::setInfoStringPrm(const char* address, const unsigned int* indices,
                                                   unsigned int indexCount, const char* text, unsigned int infoTag) {
    // Goes through setInfoPrm so that the protection check and the dirty flag apply to texts as
    // well.
    return setInfoPrm(address, indices, indexCount, infofield::stringValue(text), infoTag);
}

kerr_t DantePatchLibraryItemImpl::dateTime(FILECACHE::FileAccessor::DateTime& result, bool local) const {
    return m_Info.dateTime(result, local);
}

kerr_t DantePatchLibraryItemImpl::store(const char* chType, unsigned int ch, const char* fileName, const char* title,
                                        const char* comment, const char* category, const char* ownerName,
                                        unsigned int infoTag, unsigned int) {
    if (fileName == nullptr || title == nullptr || m_Fields == nullptr) return kArgument;
    if (isProtected()) return kProtected;
    if (!is(chType, CHTYPE_DANTEPATCH)) return MMSFUNC_E_GENERAL;
    return storeCore(chType, ch, fileName, title, comment, category, ownerName, infoTag);
}

// Captures the patch, builds the info, writes the new file and only then deletes the former one
// and takes over the new name. A failure at any step brings the former state back through
// restore().
kerr_t DantePatchLibraryItemImpl::storeCore(const char* chType, unsigned int ch, const char* fileName,
                                            const char* title, const char* comment, const char* category,
                                            const char* ownerName, unsigned int infoTag) {
    const std::string previous = m_FileName;
    // By the time this runs the blocks, and possibly the info, have been overwritten, so they are
    // read again from the former file. An item that had no file ends up empty and not loaded.
    auto restore = [&]() {
        if (!previous.empty()) {
            (void)readFile(previous.c_str());
        } else {
            (void)clear();
            (void)m_Info.reset();
            m_Loaded = false;
        }
    };
    const kerr_t captured = DantePatchLibraryContentsImpl::store(title, chType, ch, false);
    if (captured < 0) {
        restore();
        return captured;
    }
    // Starts from blank info so that parameters of the former library do not carry over into the
    // new one.
    bool bad = m_Info.reset() < 0;
    LibraryInfoField::Label label;
    std::string* parts[4] = {&label.category, &label.name, &label.color, &label.icon};
    static const char* const suffix[4] = {"/Label/Category", "/Label/Name", "/Label/Color", "/Label/Icon"};
    // parts and suffix are paired by index and must keep the same order. A label that cannot be
    // resolved or read stays empty and does not make the store fail.
    for (unsigned int i = 0; i < 4; ++i) {
        MMSAddress from(m_Fields, kMixing, nullptr, (std::string(m_ChTypeToAddressTable[0].root) + suffix[i]).c_str());
        if (!from.isResolved() || from.setCh(0, ch) < 0) continue;
        kerr_t status = 0;
        const KVariant value = from.getValue(&status);
        if (status >= 0 && value.toString() != nullptr) *parts[i] = value.toString();
    }
    // A category from the caller replaces the one read from the channel label; null keeps the
    // label's, while an empty string clears it.
    if (category != nullptr) label.category = category;
    if (m_Info.writeStoreInfo(m_ChTable, title, comment, ownerName, label, infoTag) < 0) bad = true;
    if (!bad && writeFile(fileName) < 0) bad = true;
    if (bad) {
        // When the item is stored under its present name, that file must stay, because restore()
        // reads it next.
        if (previous != fileName) (void)removeFile(fileName);
        restore();
        return MMSFUNC_E_GENERAL;
    }
    // With previous "a" and new name "b", "a" is deleted now that "b" exists; when both are "a",
    // the file just written must not be removed.
    if (!previous.empty() && previous != fileName) (void)removeFile(previous.c_str());
    m_FileName = fileName;
    m_Dirty = false;
    // The blocks now hold what the file holds, so a later flush may write without reading first.
    m_Loaded = true;
    return 0;
}

// Builds the container in memory, info block first and then the valid status blocks, and writes it
// in one go at the end. Each write gets a new UUID. It does not look at m_Loaded; flushToFile
// makes that check before calling.
kerr_t DantePatchLibraryItemImpl::writeFile(const char* name) {
    if (name == nullptr || m_Fields == nullptr) return kArgument;
    if (m_Info.field() == nullptr) return kNoInfo;
    unsigned char uuid[16];
    makeUuid(uuid, sizeof uuid);
    FILECACHE::MBDF container;
    if (container.initialize(kDantePresetFileType, productSeriesName(), productVersion(), uuid, sizeof uuid) < 0)
        return MMSFUNC_E_GENERAL;
    const int tail = (int)FILECACHE::MBDF::BLOCKINDEX_TAIL;
    {
        MBDFMMSFieldBlock block;
        if (block.initialize(kInfoBlock, m_Info.field(), nullptr) < 0 || insertMMSFieldBlock(container, tail, block) < 0) {
            K_LOG("[E] DantePatchLibraryItemImpl::writeFile - cannot add [%s] block!\n", kInfoBlock);
            return MMSFUNC_E_GENERAL;
        }
    }
    bool bad = false;
    // A failing block does not end the loop, so each one that cannot be added is logged before the
    // write is refused.
    for (const FieldCacheBlock& b : m_Blocks) {
        if (!b.valid) continue;
        unsigned char option[OPTION_SIZE];
        MBDFMMSFieldBlock block;
        if (targetChToBlockOption(option, sizeof option, OrvaneModuleInfo(b.type, b.ch)) < 0 ||
            block.initialize(kStatusBlock, b.cache) < 0 || !block.isValid() ||
            block.setOption(option, sizeof option) < 0 || insertMMSFieldBlock(container, tail, block) < 0) {
            K_LOG("[E] DantePatchLibraryItemImpl::writeFile - cannot add [%s] block!\n", kStatusBlock);
            bad = true;
        }
    }
    // A patch that lacks its block is not written over the file.
    if (bad) return MMSFUNC_E_GENERAL;
    return container.writeAll(fullPath(name).c_str(), nullptr, nullptr) < 0 ? MMSFUNC_E_GENERAL : 0;
}

// Replaces the blocks and the info with the contents of the file. The blocks are dropped at once,
// while the info is reset only after the file type, product and container checks, so a foreign
// file leaves the info as it was. m_FileName is not changed; that is up to the caller.
kerr_t DantePatchLibraryItemImpl::readFile(const char* name) {
    if (name == nullptr || m_Fields == nullptr) return kArgument;
    if (m_Info.field() == nullptr) return kNoInfo;
    (void)clear();
    m_Loaded = false;
    FILECACHE::MBDF container;
    if (container.readAll(fullPath(name).c_str(), true, nullptr, nullptr) < 0) return MMSFUNC_E_GENERAL;
    if (!container.isSameFileType(kDantePresetFileType) || !container.isSameProductName(productSeriesName())) return kOtherFile;
    if (!container.isValid()) return kInvalidContainer;
    (void)m_Info.reset();
    bool bad = false;
    // Collects the blocks of one channel. It is pushed when the option names another channel: with
    // options for channels 0 and then 1, channel 0 is pushed on reaching the second, and channel 1
    // after the loop.
    FieldCacheBlock current;
    bool haveCurrent = false;
    for (FILECACHE::MBDF::iterator it = container.begin(); it != container.end(); ++it) {
        MBDFMMSFieldBlock* block = findMMSFieldBlock(container, it);
        if (block == nullptr) continue;
        const std::string subTag = block->blockSubTag();
        // Must come before the option is decoded: writeFile gives the info block no option, so
        // decoding it would mark the file as bad.
        if (subTag == kInfoBlock) {
            if (m_Info.importImage(block->data(), block->dataSize(false)) < 0) bad = true;
            continue;
        }
        unsigned int type = 0, ch = 0;
        if (blockOptionToTargetCh(type, ch, block->option(), block->optionSize(false)) < 0) {
            // One unreadable block does not stop the reading. The remaining ones are still taken
            // in, but the call reports an error and m_Loaded stays false.
            bad = true;
            continue;
        }
        if (!haveCurrent || type != current.type || ch != current.ch) {
            if (haveCurrent && current.valid) m_Blocks.push_back(current);
            current.clear();
            current.type = type;
            current.ch = ch;
            haveCurrent = true;
        }
        if (subTag != kStatusBlock) continue;
        MMSAddress address;
        std::vector<MMSAddress> keep;
        MMS::IField* status = m_Fields->field(STATUS_FIELD);
        // Empty module infos suffice here because getTargetAddress does not use them.
        if (getTargetAddress(STATUS_FIELD, status, nullptr, current.cache, address, keep, OrvaneModuleInfo(),
                             OrvaneModuleInfo(), LIBTYPE_DANTEPATCH, OPTION_STATUS) < 0) {
            bad = true;
            continue;
        }
        // The subtree is not found in the status field: the block is passed over without an error
        // and the channel stays invalid unless another block fills it.
        if (!address.isResolved()) continue;
        if (current.cache.importData(status, nullptr, address, block->data(), block->dataSize(false)) < 0 ||
            !current.cache.isCached()) {
            bad = true;
            continue;
        }
        current.valid = true;
    }
    // The loop pushes a channel only when the next one begins, so the last one is added here.
    if (haveCurrent && current.valid) m_Blocks.push_back(current);
    m_Loaded = !bad;
    return bad ? MMSFUNC_E_GENERAL : 0;
}

kerr_t DantePatchLibraryItemImpl::recall(const char* chType, unsigned int ch, const char* libType,
                                         const RecallSafe* recallSafe, unsigned int tag) {
    if (m_Fields == nullptr) return kArgument;
    // After uncacheCurrentData the blocks are empty, so the file is read again here. The data then
    // stay in memory until they are dropped explicitly.
    if (!isCurrentDataCached() && cacheCurrentData() < 0) {
        K_LOG("[E] DantePatchLibraryItemImpl::recall - cannot load [%s]\n", m_FileName.c_str());
        return MMSFUNC_E_GENERAL;
    }
    if (!is(chType, CHTYPE_DANTEPATCH)) return MMSFUNC_E_GENERAL;
    // The list's recall safe does not apply to the Dante patch.
    (void)recallSafe;
    return DantePatchLibraryContentsImpl::recall(m_Info.text(C::ADDR_TITLE).c_str(), chType, ch, libType, nullptr,
                                                 tag);
}

// Reads the new file before deleting the item's former one, so a failed read leaves the former
// file and m_FileName in place.
kerr_t DantePatchLibraryItemImpl::importFromFile(const char* fileName, bool keepCache) {
    if (fileName == nullptr || m_Fields == nullptr) return kArgument;
    const kerr_t rc = readFile(fileName);
    if (rc < 0) return MMSFUNC_E_GENERAL;
    if (!m_FileName.empty() && m_FileName != fileName) (void)removeFile(m_FileName.c_str());
    m_FileName = fileName;
    // Drops the patch but keeps the info. m_Loaded becomes false, so flushToFile refuses until the
    // file is read again.
    if (!keepCache) (void)uncacheCurrentData();
    return rc;
}

// Sorts a file by its product name: the own family is taken over, the older family is deleted from
// disk and reported as an error, and others are left alone as kOtherFile. No conversion takes
// place, so converted stays false.
kerr_t DantePatchLibraryItemImpl::readFileForConvert(const char* name, bool& converted, const char*) {
    converted = false;
    if (name == nullptr || m_Fields == nullptr) return kArgument;
    if (m_Info.field() == nullptr) return kNoInfo;
    (void)clear();
    m_Loaded = false;
    FILECACHE::MBDF container;
    if (container.readAll(fullPath(name).c_str(), false, nullptr, nullptr) < 0) return MMSFUNC_E_GENERAL;
    if (!container.isValid()) return kInvalidContainer;
    if (!container.isSameFileType(kDantePresetFileType)) return kOtherFile;
    if (container.isSameProductName(productSeriesName())) {
        // The name is taken and 0 returned whatever readFile reports. After a failed read m_Loaded
        // is false, which keeps flushToFile from writing over the file.
        m_FileName = name;
        // The info is what the list shows; the patch is read when needed.
        (void)readFile(name);
        return 0;
    }
    if (container.isSameProductName(kOlderFamily)) {
        // Dante patch libraries of the older family are not taken over.
        (void)removeFile(name);
        return MMSFUNC_E_GENERAL;
    }
    return kOtherFile;
}

// Ends in an error for any file: the blocks are dropped and nothing is read.
kerr_t DantePatchLibraryItemImpl::readFileForConvertKR(const char* name) {
    if (name == nullptr || m_Fields == nullptr) return kArgument;
    if (m_Info.field() == nullptr) return kNoInfo;
    (void)clear();
    return MMSFUNC_E_GENERAL;
}

kerr_t DantePatchLibraryItemImpl::importFromFileForConvert(const char* fileName, bool& converted,
                                                           const char* newFileName, bool keepCache) {
    converted = false;
    if (fileName == nullptr || m_Fields == nullptr) return kArgument;
    if (m_Info.field() == nullptr) return kNoInfo;
    // Copied beforehand because readFileForConvert already sets m_FileName to the new file;
    // without the copy the former file could not be found for deletion.
    const std::string old = m_FileName;
    const kerr_t rc = readFileForConvert(fileName, converted, newFileName);
    if (rc < 0) return rc;
    if (!old.empty() && old != fileName) (void)removeFile(old.c_str());
    if (!keepCache) (void)uncacheCurrentData();
    return rc;
}

// Tries the write up to kFlushWrites times with a pause after each failure. The dirty flag is
// cleared on success only, so the change stays pending when every attempt fails.
kerr_t DantePatchLibraryItemImpl::flushToFile(unsigned int) {
    if (m_Fields == nullptr || m_FileName.empty()) return kArgument;
    // The info may have been edited while the patch was dropped from memory; writing then would
    // replace a complete file with one lacking its patch.
    if (!m_Loaded) {
        K_LOG("[E] DantePatchLibraryItemImpl::flushToFile - data of [%s] not loaded\n", m_FileName.c_str());
        return MMSFUNC_E_GENERAL;
    }
    kerr_t rc = MMSFUNC_E_GENERAL;
    for (unsigned int attempt = 0; attempt < kFlushWrites; ++attempt) {
        rc = writeFile(m_FileName.c_str());
        if (rc >= 0) break;
        (void)oswrap_WaiTsk(kFlushPauseMs);
    }
    if (rc >= 0) m_Dirty = false;
    return rc;
}

// An empty name is refused, so an item without a file gets kArgument and the file system is not
// touched.
kerr_t DantePatchLibraryItemImpl::removeFile(const char* name) {
    if (name == nullptr || name[0] == '\0' || m_Fields == nullptr) return kArgument;
    return failed(FILECACHE::FileAccessor::remove(fullPath(name).c_str(), false));
}

// Forgets the name and the pending change even when the deletion fails; a flush after this is
// refused because the name is empty.
kerr_t DantePatchLibraryItemImpl::removeFile() {
    const kerr_t rc = removeFile(m_FileName.c_str());
    m_Dirty = false;
    m_FileName.clear();
    return rc;
}

// Returns the state from before the clearing, so one call can both query and take over the pending
// change.
bool DantePatchLibraryItemImpl::isDirty(unsigned int, bool clearFlag) {
    const bool dirty = m_Dirty;
    if (clearFlag) m_Dirty = false;
    return dirty;
}

// Having no blocks counts as not cached, and a single empty block is enough for false; recall()
// then reads the file.
bool DantePatchLibraryItemImpl::isCurrentDataCached() const {
    if (m_Fields == nullptr || m_Blocks.empty()) return false;
    for (const FieldCacheBlock& block : m_Blocks)
        if (!block.cache.isCached()) return false;
    return true;
}

// Reads the whole file, info block included, not just the patch.
kerr_t DantePatchLibraryItemImpl::cacheCurrentData() { return readFile(m_FileName.c_str()); }

kerr_t DantePatchLibraryItemImpl::uncacheCurrentData() {
    if (m_Fields == nullptr) return kArgument;
    // The block entries stay in the list with empty caches; isCurrentDataCached sees this and
    // reports false.
    for (FieldCacheBlock& block : m_Blocks) block.cache.uncache();
    m_Loaded = false;
    return 0;
}

}  // namespace MMSFUNC
