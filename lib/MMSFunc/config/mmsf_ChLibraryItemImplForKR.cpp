#include "MMSFunc/config/mmsf_ChLibraryItemImplForKR.h"

#include <string.h>

#include <memory>
#include <new>

#include "FileCache/FileAccessor.h"
#include "MMS/IField.h"
#include "MMSFunc/FieldCollection.h"
#include "MMSFunc/FieldFactory.h"
#include "MMSFunc/MBDFMMSFieldBlock.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "MMSFunc/ProductIdentity.h"
#include "MMSFunc/mmsf_InfoField_p.h"
#include "MMSFunc/mmsf_LibraryItemImplCommon.h"
#include "MMSFunc/mmsf_Shared_p.h"
#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"

namespace MMSFUNC {

namespace {

const char kPresetFileType[] = "Preset";
const char kNameFilter[] = "Library/KR/Filter/Name";
const char kPresetHeadAmpGain[] = "BuiltIn/InputPort/HeadAmp/Gain";
using C = LibraryItemImplCommon;

// Block names of the parts and of the info: fixed by the file format.
const char* const kPartBlock[3] = {"Mixing", "Process", "FX"};
const char* const kPresetLabelParts[4] = {"/Label/Category", "/Label/Name", "/Label/Color", "/Label/Icon"};
const char* const kLabelInfo[4] = {C::ADDR_CATEGORY, C::ADDR_NAME, C::ADDR_COLOR, C::ADDR_ICON};

std::string rootIdOf(MMS::IField* field) {
    char name[32] = {0};
    if (field == nullptr || field->getRootIdentifier(name, 24) < 0) return std::string();
    return std::string(name, strnlen(name, 24));
}

}  // namespace

ChLibraryItemImplForKR::ChLibraryItemImplForKR() { (void)MBDFMMSFieldBlock::useThisBlock(); }

ChLibraryItemImplForKR::~ChLibraryItemImplForKR() { dropData(); }

std::string ChLibraryItemImplForKR::fullPath(const char* name) const {
    return FILECACHE::MBDF::makeFullPath(m_Directory.c_str(), name);
}

void ChLibraryItemImplForKR::dropData() {
    for (FieldCacheBlock& block : m_Blocks)
        for (unsigned int i = 0; i < PART_NUM; ++i) block.cache[i].uncache();
    m_Loaded = false;
}

kerr_t ChLibraryItemImplForKR::initialize(FieldCollection& fields, const char* directory) {
    if (isInitialized()) return kArgument;
    (void)ChLibraryContentsImplForKR::initialize(fields);
    m_Directory = directory != nullptr ? directory : "";
    m_FileName.clear();
    m_Dirty = false;
    m_ConvertPending = false;
    return 0;
}

// ---- block options ----

kerr_t ChLibraryItemImplForKR::targetChToBlockOption(void* buffer, unsigned int size, const OrvaneModuleInfo& module) {
    const ChTypeTable* row = getChTypeTable(module);
    if (buffer == nullptr || size < OPTION_SIZE || row == nullptr) return MMSFUNC_E_GENERAL;
    unsigned char* out = static_cast<unsigned char*>(buffer);
    memset(out, 0, size);
    memcpy(out, row->tag, strnlen(row->tag, 4));
    const unsigned int ch = module.getId();
    out[4] = (unsigned char)(ch >> 24);
    out[5] = (unsigned char)(ch >> 16);
    out[6] = (unsigned char)(ch >> 8);
    out[7] = (unsigned char)ch;
    return 0;
}

kerr_t ChLibraryItemImplForKR::blockOptionToTargetCh(unsigned int& type, unsigned int& ch, const void* option,
                                                     unsigned int size) {
    if (option == nullptr || size < OPTION_SIZE) return MMSFUNC_E_GENERAL;
    const unsigned char* in = static_cast<const unsigned char*>(option);
    const std::string tag(reinterpret_cast<const char*>(in), strnlen(reinterpret_cast<const char*>(in), 4));
    const unsigned int found = chTypeTagToModuleType(tag.c_str());
    if (found == 0) return MMSFUNC_E_GENERAL;
    type = found;
    ch = ((unsigned int)in[4] << 24) | ((unsigned int)in[5] << 16) | ((unsigned int)in[6] << 8) | in[7];
    return 0;
}

kerr_t ChLibraryItemImplForKR::blockOptionToTargetCh(OrvaneModuleInfo& module, const void* option,
                                                     unsigned int size) {
    unsigned int type = 0, ch = 0;
    if (blockOptionToTargetCh(type, ch, option, size) < 0) return MMSFUNC_E_GENERAL;
    return failed(module.set(type, ch));
}

unsigned int ChLibraryItemImplForKR::chTypeTagToModuleType(const char* tag) {
    const ChTypeTable* row = getChTypeTable(tag);
    return row != nullptr ? row->moduleType : 0;
}

unsigned int ChLibraryItemImplForKR::getMaxDataNumForConvertKR(unsigned int type) {
    switch (type) {
        case 1: return 1;
        case 2:
        case 5:
        case 6:
        case 7:
        case 14: return 2;
        default: return 0;
    }
}

bool ChLibraryItemImplForKR::needConvert(unsigned int version) { return needConvertVersion(version); }

// ---- info ----

kerr_t ChLibraryItemImplForKR::getInfoPrm(const char* address, const unsigned int* indices, unsigned int indexCount,
                                          KVariant& value, unsigned int infoTag) const {
    if (m_Info.field() == nullptr) return kNoInfo;
    return failed(m_Info.get(address, indices, indexCount, value, infoTag));
}

kerr_t ChLibraryItemImplForKR::setInfoPrm(const char* address, const unsigned int* indices, unsigned int indexCount,
                                          const KVariant& value, unsigned int infoTag) {
    if (m_Info.field() == nullptr) return kNoInfo;
    if (address == nullptr) return kArgument;
    if (isProtected() && !isProtectAddress(address)) return kProtected;
    if (m_Info.set(address, indices, indexCount, value, infoTag) < 0) return MMSFUNC_E_GENERAL;
    m_Dirty = true;
    return 0;
}

kerr_t ChLibraryItemImplForKR::setInfoStringPrm(const char* address, const unsigned int* indices,
                                                unsigned int indexCount, const char* text, unsigned int infoTag) {
    return setInfoPrm(address, indices, indexCount, infofield::stringValue(text), infoTag);
}

kerr_t ChLibraryItemImplForKR::dateTime(FILECACHE::FileAccessor::DateTime& result, bool local) const {
    return m_Info.dateTime(result, local);
}

kerr_t ChLibraryItemImplForKR::copyInfoToMMS(unsigned int fieldIndex, const char* path, const unsigned int* indices,
                                             unsigned int indexCount, const char* infoAddress,
                                             const unsigned int* infoIndices, unsigned int infoIndexCount) {
    if (path == nullptr || infoAddress == nullptr || m_Fields == nullptr) return MMSFUNC_E_GENERAL;
    KVariant value;
    if (m_Info.get(infoAddress, infoIndices, infoIndexCount, value, 0) < 0) return MMSFUNC_E_GENERAL;
    MMSAddress to(m_Fields, fieldIndex, nullptr, path);
    if (!to.isResolved() || to.setChVector(indices, indexCount) < 0) return MMSFUNC_E_GENERAL;
    return failed(to.setValue(value, 0, 1, 0, 0, 0));
}

kerr_t ChLibraryItemImplForKR::copyInfoToCache(FieldCache& cache, unsigned int fieldIndex, const char* path,
                                               const unsigned int* indices, unsigned int indexCount,
                                               const char* infoAddress, const unsigned int* infoIndices,
                                               unsigned int infoIndexCount) {
    if (path == nullptr || infoAddress == nullptr || m_Fields == nullptr) return MMSFUNC_E_GENERAL;
    KVariant value;
    if (m_Info.get(infoAddress, infoIndices, infoIndexCount, value, 0) < 0) return MMSFUNC_E_GENERAL;
    MMSAddress to(m_Fields, fieldIndex, nullptr, path);
    if (!to.isResolved() || to.setChVector(indices, indexCount) < 0) return MMSFUNC_E_GENERAL;
    return failed(cache.setValue(to, value));
}

// ---- store ----

kerr_t ChLibraryItemImplForKR::store(const char* chType, unsigned int ch, const char* fileName, const char* title,
                                     const char* comment, const char* category, const char* ownerName,
                                     unsigned int infoTag, unsigned int) {
    if (fileName == nullptr || title == nullptr || !isInitialized()) return kArgument;
    if (isProtected()) return kProtected;
    if (storeCore(chType, ch, fileName, title, comment, category, ownerName, infoTag) < 0) return MMSFUNC_E_GENERAL;
    return setLastRecallLibraryTitle(chType, ch);
}

kerr_t ChLibraryItemImplForKR::storeCore(const char* chType, unsigned int ch, const char* fileName,
                                         const char* title, const char* comment, const char* category,
                                         const char* ownerName, unsigned int infoTag) {
    const ChTypeTable* row = getChTypeTable(chType);
    if (row == nullptr) return MMSFUNC_E_GENERAL;
    const std::string previous = m_FileName;
    auto restore = [&]() {
        // The item shows its previous file again, or nothing.
        if (!previous.empty()) {
            (void)readFile(previous.c_str());
        } else {
            (void)clear();
            m_ChTable.clear();
            (void)m_Info.reset();
            m_Loaded = false;
        }
    };
    const kerr_t captured = ChLibraryContentsImplForKR::store(title, chType, ch, false);
    if (captured < 0) {
        restore();
        return captured;
    }
    bool bad = m_Info.reset() < 0;
    LibraryInfoField::Label label;
    std::string* parts[4] = {&label.category, &label.name, &label.color, &label.icon};
    const unsigned int at[3] = {ch, 0, 0};
    for (unsigned int i = 0; i < 4; ++i) {
        if (i == 0 && category != nullptr) {
            label.category = category;
            continue;
        }
        MMSAddress from(m_Fields, kMixing, nullptr, (std::string(row->root) + kPresetLabelParts[i]).c_str());
        if (!from.isResolved() || from.setChVector(at, 3) < 0) continue;
        kerr_t status = 0;
        const KVariant value = from.getValue(&status);
        if (status >= 0 && value.toString() != nullptr) *parts[i] = value.toString();
    }
    if (m_Info.writeStoreInfo(m_ChTable, title, comment, ownerName, label, infoTag) < 0) bad = true;
    if (!bad && writeFile(fileName) < 0) bad = true;
    if (bad) {
        if (previous != fileName) (void)removeFile(fileName);
        restore();
        return MMSFUNC_E_GENERAL;
    }
    if (!previous.empty() && previous != fileName) (void)removeFile(previous.c_str());
    m_FileName = fileName;
    m_Dirty = false;
    m_ConvertPending = false;
    m_Loaded = true;
    return 0;
}

kerr_t ChLibraryItemImplForKR::setLastRecallLibraryTitle(const char* chType, unsigned int ch) {
    const ChTypeTable* row = getChTypeTable(chType);
    if (row == nullptr || m_Fields == nullptr) return MMSFUNC_E_GENERAL;
    KVariant title;
    if (m_Info.get(C::ADDR_TITLE, nullptr, 0, title, 0) < 0) return MMSFUNC_E_GENERAL;
    MMSAddress to(m_Fields, kMixing, nullptr, (std::string(row->root) + "/Library/LastRecallPreset/Title").c_str());
    const unsigned int at[4] = {ch, 0, 0, 0};
    if (!to.isResolved() || to.setChVector(at, 4) < 0) return MMSFUNC_E_GENERAL;
    return failed(to.setValue(title, 0, 1, 0, 0, 0));
}

// ---- recall ----

kerr_t ChLibraryItemImplForKR::recall(const char* chType, unsigned int ch, const char* libType,
                                      const RecallSafe* recallSafe, unsigned int tag) {
    if (!isInitialized()) return kArgument;
    if (!isCurrentDataCached() && cacheCurrentData() < 0) {
        // Part of a library is no library: nothing is written.
        K_LOG("[E] ChLibraryItemImplForKR::recall - cannot load [%s]\n", m_FileName.c_str());
        return MMSFUNC_E_GENERAL;
    }
    if (libType != nullptr && strcmp(libType, LIBTYPE_CHALL) == 0) (void)setLastRecallLibraryTitle(chType, ch);
    return recallCore(chType, ch, libType, recallSafe, tag);
}

kerr_t ChLibraryItemImplForKR::recallCore(const char* chType, unsigned int ch, const char* libType,
                                          const RecallSafe* recallSafe, unsigned int tag) {
    const ChTypeTable* row = getChTypeTable(chType);
    if (row == nullptr) return MMSFUNC_E_GENERAL;
    const std::string title = m_Info.text(C::ADDR_TITLE);
    const kerr_t rc = ChLibraryContentsImplForKR::recall(title.c_str(), chType, ch, libType, recallSafe, tag);
    if (rc < 0) return rc;
    if (libType != nullptr && strcmp(libType, LIBTYPE_CHALL) == 0) {
        MMSAddress filter(m_Fields, kSetup, nullptr, kNameFilter);
        kerr_t status = 0;
        const KVariant keepName = filter.isResolved() ? filter.getValue(&status) : KVariant(0u);
        if (status >= 0 && keepName.toUInt32() == 0) {
            const unsigned int at[3] = {ch, 0, 0};
            for (unsigned int i = 0; i < 4; ++i)
                (void)copyInfoToMMS(kMixing, (std::string(row->root) + kPresetLabelParts[i]).c_str(), at, 3, kLabelInfo[i],
                                    nullptr, 0);
        }
    }
    return rc;
}

// ---- files ----

kerr_t ChLibraryItemImplForKR::writeFile(const char* fileName) {
    if (fileName == nullptr || !isInitialized()) return kArgument;
    if (m_Info.field() == nullptr) return kNoInfo;
    for (FieldCacheBlock& block : m_Blocks) {
        const ChTypeTable* row = getChTypeTable(block.module);
        if (!block.captured[kMixing] || row == nullptr) continue;
        const unsigned int at[3] = {block.module.getId(), 0, 0};
        for (unsigned int i = 0; i < 4; ++i)
            (void)copyInfoToCache(block.cache[kMixing], kMixing, (std::string(row->root) + kPresetLabelParts[i]).c_str(), at,
                                  3, kLabelInfo[i], nullptr, 0);
    }
    unsigned char uuid[16];
    makeUuid(uuid, sizeof uuid);
    FILECACHE::MBDF container;
    if (container.initialize(kPresetFileType, productSeriesName(), productVersion(), uuid, sizeof uuid) < 0)
        return MMSFUNC_E_GENERAL;
    const int tail = (int)FILECACHE::MBDF::BLOCKINDEX_TAIL;
    const char* infoName = kInfoBlock;
    {
        MBDFMMSFieldBlock block;
        if (block.initialize(infoName, m_Info.field(), nullptr) < 0 || insertMMSFieldBlock(container, tail, block) < 0) {
            K_LOG("[E] ChLibraryItemImplForKR::writeFile - cannot add [%s] block!\n", infoName);
            return MMSFUNC_E_GENERAL;
        }
    }
    static const char* const kPartText[PART_NUM] = {"mixing", "processing", "fx"};
    bool bad = false;
    for (const FieldCacheBlock& block : m_Blocks) {
        unsigned char option[OPTION_SIZE];
        const bool optionMade = targetChToBlockOption(option, sizeof option, block.module) >= 0;
        for (unsigned int i = 0; i < PART_NUM; ++i) {
            if (!block.captured[i]) continue;
            const char* name = kPartBlock[i];
            MBDFMMSFieldBlock part;
            if (!optionMade || part.initialize(name, block.cache[i]) < 0 || !part.isValid() ||
                part.setOption(option, sizeof option) < 0 || insertMMSFieldBlock(container, tail, part) < 0) {
                K_LOG("[E] ChLibraryItemImplForKR::writeFile - cannot add [%s] %s block!\n", name, kPartText[i]);
                bad = true;
            }
        }
    }
    // A library that lacks a part is not written over the file: a flush
    // would leave the file without that channel data.
    if (bad) return MMSFUNC_E_GENERAL;
    const std::string path = fullPath(fileName);
    if (container.writeAll(path.c_str(), nullptr, nullptr) < 0) {
        K_LOG("[E] ChLibraryItemImplForKR::writeFile - cannot write [%s]\n", path.c_str());
        return MMSFUNC_E_GENERAL;
    }
    (void)m_Hash.initialize(uuid, sizeof uuid);
    return 0;
}

kerr_t ChLibraryItemImplForKR::walkBlocks(FILECACHE::MBDF& container, Walk walk, bool& converted) {
    (void)m_Info.reset();
    bool bad = false;
    FieldCacheBlock current;
    bool started = false;
    bool anyPart = false;
    for (FILECACHE::MBDF::iterator it = container.begin(); it != container.end(); ++it) {
        MBDFMMSFieldBlock* block = findMMSFieldBlock(container, it);
        if (block == nullptr) continue;
        const std::string subTag = block->blockSubTag();
        if (subTag == kInfoBlock) {
            if (m_Info.importImage(block->data(), block->dataSize(false)) < 0) bad = true;
            continue;
        }
        OrvaneModuleInfo module;
        if (blockOptionToTargetCh(module, block->option(), block->optionSize(false)) < 0) bad = true;
        if (!started || module != current.module) {
            if (started && current.module.isValid() && anyPart) m_Blocks.push_back(current);
            current.clear();
            current.module = module;
            started = true;
            anyPart = false;
        }
        for (unsigned int i = 0; i < PART_NUM; ++i) {
            if (subTag != kPartBlock[i]) continue;
            if (!module.isValid()) break;
            MMSAddress address;
            std::vector<MMSAddress> excepts;
            MMS::IField* field = m_Fields->field(i);
            if (getTargetAddressToRead(i, field, nullptr, current.cache[i], address, excepts, module,
                                       OrvaneModuleInfo(), LIBTYPE_CHALL, OPTION_PLAIN) < 0) {
                bad = true;
                break;
            }
            if (!address.isResolved()) break;
            kerr_t rc = 0;
            if (walk == Walk::ConvertVersion && i == kMixing) {
                rc = convertMixingPart(current, address, block->data(), block->dataSize(false));
                if (rc >= 0) converted = true;
            } else {
                rc = current.cache[i].importData(field, nullptr, address, block->data(), block->dataSize(false));
            }
            if (rc < 0 || !current.cache[i].isCached()) {
                bad = true;
                break;
            }
            current.captured[i] = true;
            anyPart = true;
            break;
        }
    }
    if (started && anyPart) m_Blocks.push_back(current);
    return bad ? MMSFUNC_E_GENERAL : 0;
}

kerr_t ChLibraryItemImplForKR::convertMixingPart(FieldCacheBlock& block, const MMSAddress& address,
                                                 unsigned char* data, unsigned int size) {
    MMS::IField* live = m_Fields->field(kMixing);
    if (live == nullptr || data == nullptr || size == 0) return MMSFUNC_E_GENERAL;
    FieldFactory factory(live);
    const std::string root = rootIdOf(live);
    MMS::IField* scratch = factory.createInstance(root.empty() ? "Root" : root.c_str(), nullptr, false);
    if (scratch == nullptr) return MMSFUNC_E_GENERAL;
    // Parameters the older image lacks keep this platform's defaults.
    kerr_t rc = initializeFieldDefaults(kMixing, scratch);
    if (rc >= 0 && scratch->importDataFast(data, size, nullptr, 0, nullptr, address.fastAddress(), address.chVector(),
                                           address.levelNum(), 0, 1, 0, 0, nullptr) < 0)
        rc = MMSFUNC_E_GENERAL;
    MMSAddress at(scratch, nullptr, address.fastAddress(), address.levelNum());
    if (rc >= 0 && at.setChVector(address.chVector(), address.levelNum()) < 0) rc = MMSFUNC_E_GENERAL;
    if (rc >= 0) rc = block.cache[kMixing].storeFromField(scratch, nullptr, at, 0);
    (void)factory.destroyInstance(scratch);
    return failed(rc);
}

kerr_t ChLibraryItemImplForKR::readFile(const char* fileName) {
    if (fileName == nullptr || !isInitialized()) return kArgument;
    if (m_Info.field() == nullptr) return kNoInfo;
    (void)clear();
    m_Loaded = false;
    FILECACHE::MBDF container;
    if (container.readAll(fullPath(fileName).c_str(), true, nullptr, nullptr) < 0) return MMSFUNC_E_GENERAL;
    if (!container.isSameFileType(kPresetFileType) || !container.isSameProductName(productSeriesName())) return kOtherFile;
    if (!container.isValid()) return kInvalidContainer;
    bool converted = false;
    kerr_t rc = 0;
    if (needConvert(container.productVersion())) {
        rc = readFileForConvertCore(container, converted);
        if (rc >= 0 && converted) m_ConvertPending = true;
    } else {
        rc = walkBlocks(container, Walk::Plain, converted);
    }
    m_Loaded = rc >= 0;
    return rc;
}

kerr_t ChLibraryItemImplForKR::readFileForConvertCore(FILECACHE::MBDF& container, bool& converted) {
    if (!container.isDataCached()) {
        K_DBGBRK();
        return kInvalidContainer;
    }
    if (!isInitialized()) return kArgument;
    if (m_Info.field() == nullptr) return kNoInfo;
    (void)clear();
    if (!container.isSameFileType(kPresetFileType) || !container.isSameProductName(productSeriesName())) return kOtherFile;
    if (!container.isValid()) return kInvalidContainer;
    return walkBlocks(container, Walk::ConvertVersion, converted);
}

kerr_t ChLibraryItemImplForKR::readFileForConvertCore(const char* fileName, bool& converted) {
    if (fileName == nullptr || !isInitialized()) return kArgument;
    FILECACHE::MBDF container;
    if (container.readAll(fullPath(fileName).c_str(), true, nullptr, nullptr) < 0) return MMSFUNC_E_GENERAL;
    return readFileForConvertCore(container, converted);
}

kerr_t ChLibraryItemImplForKR::readFileForConvertKR(const char* fileName) {
    if (fileName == nullptr || !isInitialized()) return kArgument;
    if (m_Info.field() == nullptr) return kNoInfo;
    (void)clear();
    m_Loaded = false;
    FILECACHE::MBDF container;
    if (container.readAll(fullPath(fileName).c_str(), true, nullptr, nullptr) < 0) return MMSFUNC_E_GENERAL;
    if (!container.isSameFileType(kPresetFileType) || !container.isSameProductName(kOlderFamily)) return kOtherFile;
    if (!container.isValid()) return kInvalidContainer;
    (void)m_Info.reset();

    struct Pair {
        unsigned int type;
        unsigned int ch;
    };
    std::vector<Pair> stored;
    bool bad = false;
    bool infoSeen = false;
    unsigned int libraryType = 0;
    bool swapped = false;
    FieldCacheBlock current;
    bool started = false;
    bool anyPart = false;
    unsigned int previousFileCh = 0;
    std::vector<unsigned int> fileChannels;  // in order of appearance
    bool stop = false;
    for (FILECACHE::MBDF::iterator it = container.begin(); it != container.end() && !stop; ++it) {
        MBDFMMSFieldBlock* block = findMMSFieldBlock(container, it);
        if (block == nullptr) continue;
        const std::string subTag = block->blockSubTag();
        if (subTag == kInfoBlock) {
            if (infoSeen || m_Info.importImage(block->data(), block->dataSize(false)) < 0) return MMSFUNC_E_GENERAL;
            infoSeen = true;
            const unsigned int slotCount = m_Info.arraySize(C::ADDR_CHTYPE);
            for (unsigned int i = 0; i < slotCount; ++i) {
                const unsigned int at[2] = {0, i};
                KVariant ch;
                (void)m_Info.get(C::ADDR_CH, at, 2, ch, 0);
                stored.push_back({chTypeTagToModuleType(m_Info.text(C::ADDR_CHTYPE, at, 2).c_str()), ch.toUInt32()});
            }
            libraryType = stored.empty() ? 0 : stored[0].type;
            stored.resize(getMaxDataNumForConvertKR(libraryType), Pair{0, 0});
            for (size_t i = 0; i < stored.size(); ++i)
                if (stored[i].type != libraryType) {
                    stored.resize(i);
                    break;
                }
            if (stored.empty()) return MMSFUNC_E_GENERAL;
            swapped = stored.size() >= 2 && stored[1].ch < stored[0].ch;
            continue;
        }
        if (!infoSeen) return MMSFUNC_E_GENERAL;
        unsigned int type = 0, fileCh = 0;
        if (blockOptionToTargetCh(type, fileCh, block->option(), block->optionSize(false)) < 0) {
            type = 0;
            bad = true;
        }
        if (type != libraryType) break;
        // The first channel of the file becomes 0 (1 when swapped), the next one 1 (0).
        size_t order = 0;
        while (order < fileChannels.size() && fileChannels[order] != fileCh) ++order;
        if (order == fileChannels.size()) fileChannels.push_back(fileCh);
        const unsigned int newCh = (unsigned int)(swapped ? (order == 0 ? 1 : 0) : order);
        const unsigned int newType = libraryType == 6 ? 5 : libraryType;
        if (!started || fileCh != previousFileCh) {
            if (started && anyPart) {
                m_Blocks.push_back(current);
                if (m_Blocks.size() >= stored.size()) {
                    stop = true;
                    started = false;
                    break;
                }
            }
            current.clear();
            (void)current.module.set(newType, newCh);
            started = true;
            anyPart = false;
            previousFileCh = fileCh;
        }
        if (!current.module.isValid()) {
            bad = true;
            continue;
        }
        MMSAddress address;
        std::vector<MMSAddress> excepts;
        if (subTag == kPartBlock[kMixing]) {
            if (getTargetAddressToRead(kMixing, m_Fields->field(kMixing), nullptr, current.cache[kMixing], address,
                                       excepts, current.module, OrvaneModuleInfo(), LIBTYPE_CHALL, OPTION_PLAIN) < 0 ||
                !address.isResolved())
                continue;
            if (convertMixingPart(current, address, block->data(), block->dataSize(false)) < 0) {
                bad = true;
                continue;
            }
            current.captured[kMixing] = true;
            anyPart = true;
        } else if (subTag == kPartBlock[kProcessing]) {
            MMS::IField* field = m_Fields->field(kProcessing);
            if (getTargetAddressToRead(kProcessing, field, nullptr, current.cache[kProcessing], address, excepts,
                                       current.module, OrvaneModuleInfo(), LIBTYPE_CHALL, OPTION_PLAIN) < 0 ||
                !address.isResolved())
                continue;
            if (current.cache[kProcessing].importData(field, nullptr, address, block->data(),
                                                      block->dataSize(false)) < 0) {
                bad = true;
                continue;
            }
            current.captured[kProcessing] = true;
            anyPart = true;
            // Head-amp gains of the older family may lie beyond this platform's range.
            MMSAddress gain(field, nullptr, kPresetHeadAmpGain);
            kerr_t status = 0;
            const KVariant held = gain.isResolved() ? current.cache[kProcessing].getValue(gain, &status) : KVariant();
            if (gain.isResolved() && status >= 0 && held.isValid()) {
                const int low = gain.getMinimum().toInt32(), high = gain.getMaximum().toInt32();
                const int v = held.toInt32();
                const int clamped = v < low ? low : v > high ? high : v;
                if (clamped != v) (void)current.cache[kProcessing].setValue(gain, KVariant(clamped));
            }
        }
    }
    if (started && anyPart && m_Blocks.size() < stored.size()) m_Blocks.push_back(current);
    if (bad || m_Blocks.empty()) return MMSFUNC_E_GENERAL;

    if (m_Info.set(C::ADDR_INCLUDED_CHNUM, nullptr, 0, KVariant((unsigned int)m_Blocks.size()), 0) < 0) bad = true;
    const unsigned int slotCount = m_Info.arraySize(C::ADDR_CHTYPE);
    for (unsigned int i = 0; i < slotCount; ++i) {
        const unsigned int at[2] = {0, i};
        if (i < m_Blocks.size()) {
            const char* tag = OrvaneModuleInfo::getTypeTag(m_Blocks[i].module.getType());
            if (m_Info.setText(C::ADDR_CHTYPE, at, 2, tag != nullptr ? tag : "", 0) < 0) bad = true;
            if (m_Info.set(C::ADDR_CH, at, 2, KVariant(m_Blocks[i].module.getId()), 0) < 0) bad = true;
        } else {
            MMSAddress type(m_Info.field(), nullptr, C::ADDR_CHTYPE), ch(m_Info.field(), nullptr, C::ADDR_CH);
            if (type.setChVector(at, 2) < 0 || type.setValue(type.getDefault(), 0, 1, 0, 0, 0) < 0) bad = true;
            if (ch.setChVector(at, 2) < 0 || ch.setValue(ch.getDefault(), 0, 1, 0, 0, 0) < 0) bad = true;
        }
    }
    if (m_Info.setText(C::ADDR_PRODUCTSERIESNAME, nullptr, 0, productSeriesName(), 0) < 0) bad = true;
    if (m_Info.setText(C::ADDR_PRODUCTSUBNAME, nullptr, 0, productName(), 0) < 0) bad = true;
    m_ChTable.clear();
    for (const FieldCacheBlock& b : m_Blocks) m_ChTable.push_back(b.module);
    m_Loaded = !bad;
    return bad ? MMSFUNC_E_GENERAL : 0;
}

kerr_t ChLibraryItemImplForKR::readFileForConvert(const char* fileName, bool& converted, const char* newFileName) {
    converted = false;
    if (fileName == nullptr || !isInitialized()) return kArgument;
    if (m_Info.field() == nullptr) return kNoInfo;
    (void)clear();
    m_Loaded = false;
    FILECACHE::MBDF container;
    if (container.readAll(fullPath(fileName).c_str(), false, nullptr, nullptr) < 0) return MMSFUNC_E_GENERAL;
    if (!container.isValid()) return kInvalidContainer;
    if (!container.isSameFileType(kPresetFileType)) return kOtherFile;
    if (container.isSameProductName(productSeriesName())) {
        m_FileName = fileName;
        if (needConvert(container.productVersion())) {
            bool changed = false;
            if (readFileForConvertCore(fileName, changed) >= 0) {
                m_Loaded = true;
                if (changed) (void)writeFile(fileName);
            }
        }
        // The list shows the info: it is read in any case.
        if (!m_Loaded) (void)readFile(fileName);
        return 0;
    }
    if (!container.isSameProductName(kOlderFamily)) return kOtherFile;
    kerr_t rc = readFileForConvertKR(fileName);
    if (rc < 0) {
        // What cannot be converted does not stay in a bank of this platform.
        (void)removeFile(fileName);
        return rc;
    }
    if (newFileName == nullptr) {
        rc = writeFile(fileName);
        if (rc >= 0) {
            m_FileName = fileName;
            converted = true;
        }
        return rc;
    }
    rc = writeFile(newFileName);
    if (rc < 0) return rc;
    if (strcmp(newFileName, fileName) != 0) (void)removeFile(fileName);
    m_FileName = newFileName;
    converted = true;
    return 0;
}

kerr_t ChLibraryItemImplForKR::importFromFile(const char* fileName, bool keepCache) {
    if (fileName == nullptr || !isInitialized()) return kArgument;
    const kerr_t rc = readFile(fileName);
    if (rc < 0) return MMSFUNC_E_GENERAL;
    if (!m_FileName.empty() && m_FileName != fileName) (void)removeFile(m_FileName.c_str());
    m_FileName = fileName;
    if (!keepCache) dropData();
    return rc;
}

kerr_t ChLibraryItemImplForKR::importFromFileForConvert(const char* fileName, bool& converted,
                                                        const char* newFileName, bool keepCache) {
    converted = false;
    if (fileName == nullptr || !isInitialized()) return kArgument;
    const std::string old = m_FileName;
    const kerr_t rc = readFileForConvert(fileName, converted, newFileName);
    if (rc < 0) return MMSFUNC_E_GENERAL;
    // The old file goes only once the new one was read.
    if (!old.empty() && old != fileName && old != m_FileName) (void)removeFile(old.c_str());
    if (!keepCache) dropData();
    return rc;
}

kerr_t ChLibraryItemImplForKR::flushOnce() { return writeFile(m_FileName.c_str()); }

kerr_t ChLibraryItemImplForKR::flushToFile(unsigned int) {
    if (!isInitialized() || m_FileName.empty()) return kArgument;
    if (!m_Loaded) {
        // The file would lose its channel data.
        K_LOG("[E] ChLibraryItemImplForKR::flushToFile - data of [%s] not loaded\n", m_FileName.c_str());
        return MMSFUNC_E_GENERAL;
    }
    kerr_t rc = MMSFUNC_E_GENERAL;
    for (unsigned int attempt = 0; attempt < kFlushWrites; ++attempt) {
        rc = flushOnce();
        if (rc >= 0) break;
        (void)oswrap_WaiTsk(kFlushPauseMs);
    }
    if (rc < 0) return rc;
    m_Dirty = false;
    m_ConvertPending = false;
    return rc;
}

kerr_t ChLibraryItemImplForKR::flushToFileForConvert(unsigned int tag) {
    if (!m_ConvertPending) return 0;
    const bool wasLoaded = m_Loaded;
    if (!wasLoaded && cacheCurrentData() < 0) return MMSFUNC_E_GENERAL;
    const kerr_t rc = flushToFile(tag);
    if (!wasLoaded) dropData();
    return rc;
}

kerr_t ChLibraryItemImplForKR::removeFile(const char* fileName) {
    if (fileName == nullptr || fileName[0] == '\0' || !isInitialized()) return kArgument;
    return failed(FILECACHE::FileAccessor::remove(fullPath(fileName).c_str(), false));
}

kerr_t ChLibraryItemImplForKR::removeFile() {
    const kerr_t rc = removeFile(m_FileName.c_str());
    m_Dirty = false;
    m_ConvertPending = false;
    m_FileName.clear();
    return rc;
}

bool ChLibraryItemImplForKR::isDirty(unsigned int, bool clearFlag) {
    const bool dirty = m_Dirty;
    if (clearFlag) m_Dirty = false;
    return dirty;
}

bool ChLibraryItemImplForKR::isCurrentDataCached() const {
    if (!isInitialized()) return false;
    for (const FieldCacheBlock& block : m_Blocks)
        for (unsigned int i = 0; i < PART_NUM; ++i)
            if (!block.cache[i].isCached()) return false;
    return true;
}

kerr_t ChLibraryItemImplForKR::cacheCurrentData() { return readFile(m_FileName.c_str()); }

kerr_t ChLibraryItemImplForKR::uncacheCurrentData() {
    if (!isInitialized()) return kArgument;
    dropData();
    return 0;
}

}  // namespace MMSFUNC
