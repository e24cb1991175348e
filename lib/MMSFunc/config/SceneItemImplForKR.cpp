/*
 * Holds one scene as field images in m_Caches plus a parameter tree in m_Info, and moves it
 * between the live fields, memory and a file made of blocks. Storing captures the live fields,
 * fills in the info and writes the file. Reading walks the blocks back into the caches and
 * converts older images on the way. Recall loads the caches if needed, sends them through the
 * focus and recall filters into the live fields, then repairs channel pairs. Call initialize
 * first, because it supplies the collection and sizes the caches.
 */
#include "MMSFunc/config/SceneItemImplForKR.h"

#include <string.h>

#include <memory>
#include <mutex>
#include <new>

#include "FileCache/FileAccessor.h"
#include "MMS/IField.h"
#include "MMSFunc/AbstractFilter.h"
#include "MMSFunc/FieldCollection.h"
#include "MMSFunc/FieldFactory.h"
#include "MMSFunc/Isolate.h"
#include "MMSFunc/MBDFMMSFieldBlock.h"
#include "MMSFunc/MBDFMMSFilterBlock.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "MMSFunc/ProductIdentity.h"
#include "MMSFunc/RecallSafe.h"
#include "MMSFunc/config/FxDataConverterForDRAV.h"
#include "MMSFunc/config/MixingDataConverterForDRAV.h"
#include "MMSFunc/config/ProcessingDataConverterForDRAV.h"
#include "MMSFunc/mmsf_InfoField_p.h"
#include "MMSFunc/mmsf_Shared_p.h"
#include "fsw/oswrap_localtime.h"
#include "klib/klib_cfg.h"

namespace MMSFUNC {

namespace {

// These two codes are negative, so the usual "< 0" tests see them as failures. They tell a caller
// of the file operations which step failed: moving the undo or backup file, or handling the item's
// own file.
constexpr kerr_t kUndoMove = (kerr_t)0x8000000b;
constexpr kerr_t kOwnFile = (kerr_t)0x8000000c;
// Positive, unlike the codes above: a caller that only tests for "< 0" does not see a refused
// recall as an error and has to compare with this value.
constexpr kerr_t kRecallRefused = 6;

const char kSceneFileType[] = "Scene";
// Joined to the scene directory by fullPath, so the scratch file lies one level above the scene
// files.
const char kScratchFile[] = "../temp";
// Only fields with index 0 to 2 have focus filters. The loops that write, read or apply these
// filters stop at this bound as well as at the number of caches.
enum : unsigned int { kFocusFields = 3 };

// One lock for all items, because they share the factory below. It is a plain, non-recursive
// mutex, so resetInfo must not be called by code that already holds it.
std::mutex& sceneFactoryLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace

// These paths are resolved against m_Info by MMSAddress, so they have to match the parameter tree
// that the factory builds from mms_SceneInfo.xml.
const char* const SceneItemImplForKR::ADDR_PRODUCTSERIESNAME = "Info/ProductName";
const char* const SceneItemImplForKR::ADDR_PRODUCTSUBNAME = "Info/ProductSubName";
const char* const SceneItemImplForKR::ADDR_DATATYPE = "Info/DataType";
const char* const SceneItemImplForKR::ADDR_PROTECT = "Info/Protect";
const char* const SceneItemImplForKR::ADDR_TITLE = "Info/Title";
const char* const SceneItemImplForKR::ADDR_COMMENT = "Info/Comment";
const char* const SceneItemImplForKR::ADDR_OWNERNAME = "Info/OwnerName";
const char* const SceneItemImplForKR::ADDR_TIMESTAMP_YEAR = "Info/TimeStamp/Year";
const char* const SceneItemImplForKR::ADDR_TIMESTAMP_MONTH = "Info/TimeStamp/Month";
const char* const SceneItemImplForKR::ADDR_TIMESTAMP_DAY = "Info/TimeStamp/Day";
const char* const SceneItemImplForKR::ADDR_TIMESTAMP_HOUR = "Info/TimeStamp/Hour";
const char* const SceneItemImplForKR::ADDR_TIMESTAMP_MINUTE = "Info/TimeStamp/Minute";
const char* const SceneItemImplForKR::ADDR_TIMESTAMP_SECOND = "Info/TimeStamp/Second";
const char* const SceneItemImplForKR::ADDR_FOCUS_DATAFORMAT = "Focus/DataFormat";
const char* const SceneItemImplForKR::ADDR_FOCUS_TARGET = "Focus/KR/Target";
const char* const SceneItemImplForKR::ADDR_FADING_FADE_TIME = "Fading/FadeTime";
const char* const SceneItemImplForKR::ADDR_FADING_FADE_ON = "Fading/On";
const char* const SceneItemImplForKR::ADDR_FADING_INPUT_ON = "Fading/InputChannel/On";
const char* const SceneItemImplForKR::ADDR_FADING_STIN_ON = "Fading/StInChannel/On";
const char* const SceneItemImplForKR::ADDR_FADING_FXRTN_ON = "Fading/FxRtnChannel/On";
const char* const SceneItemImplForKR::ADDR_FADING_GROUP_ON = "Fading/Group/On";
const char* const SceneItemImplForKR::ADDR_FADING_MIX_ON = "Fading/Mix/On";
const char* const SceneItemImplForKR::ADDR_FADING_STMIX_ON = "Fading/StMix/On";
const char* const SceneItemImplForKR::ADDR_FADING_MATRIX_ON = "Fading/Matrix/On";
const char* const SceneItemImplForKR::ADDR_FADING_FXBUS_ON = "Fading/FxBus/On";
const char* const SceneItemImplForKR::ADDR_FADING_STEREO_ON = "Fading/Stereo/On";
const char* const SceneItemImplForKR::ADDR_FADING_MONO_ON = "Fading/Mono/On";
const char* const SceneItemImplForKR::ADDR_FADING_DCA_ON = "Fading/DCA/On";
// Sub tag of the info block. walkBlocks tests for it before it compares field short names, so a
// block of a field with this short name would be taken for the info.
const char* const SceneItemImplForKR::SCENE_INFO_BLOCK = "Scene";

// Built on first use and shared by every item. The constructor, the destructor and resetInfo take
// sceneFactoryLock before they call it; new users have to do the same.
FieldFactory& SceneItemImplForKR::m_SceneInfoFactory() {
    static FieldFactory factory("SceneInfo", "mms_SceneInfo.xml", nullptr);
    return factory;
}

SceneItemImplForKR::SceneItemImplForKR()
    : m_Collection(nullptr), m_Info(nullptr), m_InfoChanged(0), m_Converted(0) {
    (void)MBDFMMSFieldBlock::useThisBlock();
    (void)MBDFMMSFilterBlock::useThisBlock();
    // createInstance may give null. The item still exists then, which is why the methods that need
    // the info test m_Info and answer kNoInfo.
    std::lock_guard<std::mutex> hold(sceneFactoryLock());
    m_Info = m_SceneInfoFactory().createInstance("Root", nullptr, false);
}

// The info instance goes back to the factory that made it, under the same lock as its creation.
SceneItemImplForKR::~SceneItemImplForKR() {
    emptyCaches();
    if (m_Info != nullptr) {
        std::lock_guard<std::mutex> hold(sceneFactoryLock());
        (void)m_SceneInfoFactory().destroyInstance(m_Info);
    }
}

// ---- helpers ----

bool SceneItemImplForKR::inScene(unsigned int index) const {
    // The order of the tests matters: fieldInfo is reached only with a collection and an index
    // within the caches. Before initialize the answer is false for every index, so loops guarded
    // by this test do nothing.
    return m_Collection != nullptr && index < m_Caches.size() && m_Collection->fieldInfo(index)->inScene;
}

std::string SceneItemImplForKR::fullPath(const char* name) const {
    return FILECACHE::MBDF::makeFullPath(m_Directory.c_str(), name);
}

kerr_t SceneItemImplForKR::resetInfo() {
    if (m_Info == nullptr) return kNoInfo;
    std::lock_guard<std::mutex> hold(sceneFactoryLock());
    return failed(m_SceneInfoFactory().copyDefPrm(m_Info, nullptr, nullptr));
}

// Drops the field images only; m_Info, the focus and the file name stay, so the title and the
// other info can still be read afterwards.
void SceneItemImplForKR::emptyCaches() {
    for (unsigned int i = 0; i < m_Caches.size(); ++i)
        if (inScene(i)) m_Caches[i].uncache();
}

// Takes the path as given, without joining it to the scene directory. Files of the older family
// count as well, since readFileForConvert can bring them in.
bool SceneItemImplForKR::isWholeSceneFile(const char* path) {
    FILECACHE::MBDF container;
    if (path == nullptr || container.readAll(path, false, nullptr, nullptr) < 0 || !container.isValid() ||
        !container.isSameFileType(kSceneFileType))
        return false;
    return container.isSameProductName(productSeriesName()) || container.isSameProductName(kOlderFamily);
}

kerr_t SceneItemImplForKR::checkContainer(FILECACHE::MBDF& container, const char* product) const {
    // Type and product come before validity, so a foreign file gives kOtherFile even when its
    // container is also invalid.
    if (!container.isSameFileType(kSceneFileType) || !container.isSameProductName(product)) return kOtherFile;
    return container.isValid() ? 0 : kInvalidContainer;
}

// Gives an empty string when the field is missing or has no identifier; callers then create their
// instance with "Root".
std::string SceneItemImplForKR::getRootId(unsigned int index) const {
    MMS::IField* field = m_Collection != nullptr ? m_Collection->field(index) : nullptr;
    // The buffer is larger than the 24 bytes offered to the field, and strnlen stops at 24. An
    // identifier that fills all 24 bytes without a terminator is therefore still read within
    // bounds.
    char name[32] = {0};
    if (field == nullptr || field->getRootIdentifier(name, 24) < 0) return std::string();
    return std::string(name, strnlen(name, 24));
}

bool SceneItemImplForKR::isProtectAddress(const char* path) const {
    return path != nullptr && strcmp(path, ADDR_PROTECT) == 0;
}

bool SceneItemImplForKR::needConvert(unsigned int version) const { return needConvertVersion(version); }

// ---- life cycle ----

kerr_t SceneItemImplForKR::initialize(FieldCollection& collection, const char* directory) {
    // An item is bound to one collection for life; a second call is refused and changes nothing.
    if (m_Collection != nullptr) return kArgument;
    m_Collection = &collection;
    m_Directory = directory != nullptr ? directory : "";
    // One cache per field of the collection, including fields outside the scene, so that the same
    // index works for m_Caches, field() and fieldInfo().
    m_Caches.assign(collection.fieldNum(), FieldCache());
    m_FileName.clear();
    m_Number.clear();
    // The focus is tied to m_Info, from which refresh later works out the filters. Without an info
    // instance it is left unbound.
    if (m_Info != nullptr) (void)m_Focus.initialize(collection, nullptr, m_Info);
    m_InfoChanged = 0;
    m_Converted = 0;
    return 0;
}

kerr_t SceneItemImplForKR::changeNumber(const char* number) {
    m_Number = number != nullptr ? number : "";
    return 0;
}

// ---- info parameters ----

kerr_t SceneItemImplForKR::getInfoPrm(const char* path, const unsigned int* indices, unsigned int count,
                                      KVariant& value, unsigned int) const {
    if (m_Info == nullptr) return kNoInfo;
    if (path == nullptr) return kArgument;
    MMSAddress address(m_Info, nullptr, path);
    // The path has to resolve before channel indices can be put on it; a wrong path and wrong
    // indices give the same general error.
    if (!address.isResolved() || address.setChVector(indices, count) < 0) return MMSFUNC_E_GENERAL;
    kerr_t status = 0;
    value = address.getValue(&status);
    return failed(status);
}

// Writes one info parameter and marks the info as changed, which isDirty reports until it is
// cleared or the scene is written. A write that fails leaves the mark as it was.
kerr_t SceneItemImplForKR::setInfoPrm(const char* path, const unsigned int* indices, unsigned int count,
                                      const KVariant& value, unsigned int source) {
    if (m_Info == nullptr) return kNoInfo;
    if (path == nullptr) return kArgument;
    // The protect flag itself stays writable on a protected scene; otherwise the protection could
    // not be lifted again.
    if (isProtected() && !isProtectAddress(path)) return kProtected;
    MMSAddress address(m_Info, nullptr, path);
    if (!address.isResolved() || address.setChVector(indices, count) < 0) return MMSFUNC_E_GENERAL;
    if (address.setValue(value, 0, 1, 0, 0, source) < 0) return MMSFUNC_E_GENERAL;
    // These two parameters decide the focus filters, so the filters are worked out again at once.
    // A failure here does not fail the write; store calls refresh itself to get the result.
    if (strcmp(path, ADDR_FOCUS_DATAFORMAT) == 0 || strcmp(path, ADDR_FOCUS_TARGET) == 0) (void)m_Focus.refresh();
    m_InfoChanged = 1;
    return 0;
}

kerr_t SceneItemImplForKR::setInfoStringPrm(const char* path, const unsigned int* indices, unsigned int count,
                                            const char* text, unsigned int source) {
    return setInfoPrm(path, indices, count, infofield::stringValue(text), source);
}

// A protect flag that cannot be read counts as not protected, for example when there is no info
// instance.
bool SceneItemImplForKR::isProtected() const {
    KVariant value;
    return getInfoPrm(ADDR_PROTECT, nullptr, 0, value, 0) >= 0 && value.toUInt32() != 0;
}

kerr_t SceneItemImplForKR::dateTime(FILECACHE::FileAccessor::DateTime& out, bool local) const {
    if (m_Info == nullptr) return kNoInfo;
    // The order year, month, day, hour, minute, second is the one in which readStamp gets the
    // values; the lambda reads each through getInfoPrm.
    const char* const paths[6] = {ADDR_TIMESTAMP_YEAR, ADDR_TIMESTAMP_MONTH,  ADDR_TIMESTAMP_DAY,
                                  ADDR_TIMESTAMP_HOUR, ADDR_TIMESTAMP_MINUTE, ADDR_TIMESTAMP_SECOND};
    infofield::readStamp(
        paths, [this](const char* path, KVariant& value) { return getInfoPrm(path, nullptr, 0, value, 0); }, local, out);
    return 0;
}

kerr_t SceneItemImplForKR::exportSceneInfoData(FieldCache& cache) {
    if (m_Info == nullptr) return kNoInfo;
    return cache.storeFromField(m_Info, nullptr);
}

kerr_t SceneItemImplForKR::importSceneInfoData(const FieldCache& cache) {
    if (m_Info == nullptr) return kNoInfo;
    // The import converts the image in place; the caller's stays as it is.
    FieldCache copy(cache);
    return copy.recallToField(m_Info, nullptr, nullptr, 0, false, false, true);
}

// ---- store ----

kerr_t SceneItemImplForKR::store(const char* fileName, const char* number, const char* title, const char* comment,
                                 const char* owner, unsigned int source, unsigned int, ExternalOutput*,
                                 const ExternalInput*) {
    // Captures the live scene and writes it under fileName. Failures are collected in bad rather
    // than returned at once, because by then the caches and the info have been overwritten and
    // have to be restored at the end.
    if (fileName == nullptr || number == nullptr || title == nullptr || m_Collection == nullptr) return kArgument;
    if (m_Info == nullptr) return kNoInfo;
    // Tested before anything is captured, so a refused store leaves the caches, the info and the
    // file as they were.
    if (isProtected()) return kProtected;
    bool bad = false;
    for (unsigned int i = 0; i < m_Caches.size(); ++i) {
        if (!inScene(i)) {
            m_Caches[i].uncache();
            continue;
        }
        if (m_Caches[i].storeFromField(m_Collection->field(i), nullptr) < 0) bad = true;
    }
    // The live info, where the collection has such a field, is the base for the new scene's info;
    // otherwise the defaults are. The parameters set below then overwrite their part of it.
    MMS::IField* liveInfo = m_Collection->field(SCENE_INFO_FIELD);
    if (liveInfo != nullptr) {
        if (liveInfo->copyPrm(nullptr, m_Info, nullptr, 0, source) < 0) bad = true;
    } else if (resetInfo() < 0) {
        bad = true;
    }
    unsigned int t[6] = {0, 0, 0, 0, 0, 0};
    // The stamp is stored in UTC; dateTime has a flag for reading it as local time.
    if (getUtcDateTime(&t[0], &t[1], &t[2], &t[3], &t[4], &t[5]) < 0) bad = true;
    // Protect first: a protect flag copied from the live info would refuse
    // every later write.
    if (setInfoPrm(ADDR_PROTECT, nullptr, 0, KVariant(0u), source) < 0) bad = true;
    if (setInfoStringPrm(ADDR_PRODUCTSERIESNAME, nullptr, 0, productSeriesName(), source) < 0) bad = true;
    if (setInfoStringPrm(ADDR_PRODUCTSUBNAME, nullptr, 0, productName(), source) < 0) bad = true;
    if (setInfoPrm(ADDR_DATATYPE, nullptr, 0, KVariant(0u), source) < 0) bad = true;
    if (setInfoStringPrm(ADDR_TITLE, nullptr, 0, title, source) < 0) bad = true;
    if (setInfoStringPrm(ADDR_COMMENT, nullptr, 0, comment, source) < 0) bad = true;
    if (setInfoStringPrm(ADDR_OWNERNAME, nullptr, 0, owner, source) < 0) bad = true;
    const char* const stamp[6] = {ADDR_TIMESTAMP_YEAR, ADDR_TIMESTAMP_MONTH,  ADDR_TIMESTAMP_DAY,
                                  ADDR_TIMESTAMP_HOUR, ADDR_TIMESTAMP_MINUTE, ADDR_TIMESTAMP_SECOND};
    for (unsigned int i = 0; i < 6; ++i)
        if (setInfoPrm(stamp[i], nullptr, 0, KVariant(t[i]), source) < 0) bad = true;
    if (setInfoStringPrm(ADDR_FOCUS_DATAFORMAT, nullptr, 0, "KR", source) < 0) bad = true;
    // The writes above may already have refreshed the focus, but setInfoPrm drops that result.
    // Here it counts, because writeFile takes the filter blocks from the focus.
    if (m_Focus.refresh() < 0) bad = true;
    // Nothing is written once a step has failed, so an incomplete capture does not replace an
    // existing file.
    if (!bad && writeFile(fileName) < 0) bad = true;

    if (bad) {
        // The item's own file is never deleted here; the item shows it again.
        if (m_FileName != fileName) (void)removeFile(fileName);
        // Reading the previous file brings back its info, caches and focus together. An item
        // without a file returns to default info and empty caches, as there is nothing to go back
        // to.
        if (!m_FileName.empty()) {
            (void)readFile(m_FileName.c_str());
        } else {
            (void)resetInfo();
            emptyCaches();
            (void)m_Focus.refresh();
        }
        return MMSFUNC_E_GENERAL;
    }
    // The previous file is removed only after the new one is written. With an unchanged name the
    // write has already replaced it, and removing it would delete the new scene.
    if (!m_FileName.empty() && m_FileName != fileName) (void)removeFile(m_FileName.c_str());
    m_Number = number;
    m_FileName = fileName;
    m_InfoChanged = 0;
    m_Converted = 0;
    return 0;
}

// Builds the whole container in memory from m_Info, the caches and the focus filters, then writes
// it in one call. The field caches have to be loaded beforehand, because the live fields are not
// consulted for their data.
kerr_t SceneItemImplForKR::writeFile(const char* name) {
    if (name == nullptr || m_Collection == nullptr) return kArgument;
    if (m_Info == nullptr) return kNoInfo;
    unsigned char uuid[16];
    // Every write gets a new identifier, even if the content is unchanged. It becomes m_Hash after
    // a successful write, so a hash that a caller kept from an earlier write no longer matches in
    // recall.
    makeUuid(uuid, sizeof uuid);
    FILECACHE::MBDF container;
    if (container.initialize(kSceneFileType, productSeriesName(), productVersion(), uuid, sizeof uuid) < 0)
        return MMSFUNC_E_GENERAL;
    const int tail = (int)FILECACHE::MBDF::BLOCKINDEX_TAIL;
    {
        MBDFMMSFieldBlock block;
        if (block.initialize(SCENE_INFO_BLOCK, m_Info, nullptr) < 0 || insertMMSFieldBlock(container, tail, block) < 0) {
            K_LOG("[E] SceneItemImplForKR::writeFile - cannot add [%s] block!\n", SCENE_INFO_BLOCK);
            return MMSFUNC_E_GENERAL;
        }
    }
    // A failed field or filter block does not end the loop, so the log names each block that could
    // not be added before the method gives up.
    bool bad = false;
    for (unsigned int i = 0; i < m_Caches.size(); ++i) {
        if (!inScene(i)) continue;
        const char* blockName = m_Collection->fieldInfo(i)->shortName;
        MBDFMMSFieldBlock block;
        if (block.initialize(blockName, m_Caches[i]) < 0 || !block.isValid() ||
            insertMMSFieldBlock(container, tail, block) < 0) {
            K_LOG("[E] SceneItemImplForKR::writeFile - cannot add [%s] field block!\n", blockName);
            bad = true;
        }
    }
    // Filter blocks carry the same short name as the field they belong to. Fields with an empty
    // filter get none, and an unused focus writes none at all.
    if (m_Focus.isUsed()) {
        for (unsigned int i = 0; i < m_Caches.size() && i < kFocusFields; ++i) {
            if (!inScene(i) || m_Focus.filter(i).filterSize() == 0) continue;
            const char* blockName = m_Collection->fieldInfo(i)->shortName;
            MBDFMMSFilterBlock block;
            if (block.initialize(blockName, m_Focus.filter(i)) < 0 || insertMMSFilterBlock(container, tail, block) < 0) {
                K_LOG("[E] SceneItemImplForKR::writeFile - cannot add [%s] filter block!\n", blockName);
                bad = true;
            }
        }
    }
    // A scene that lacks a block is not written over the file.
    if (bad) return MMSFUNC_E_GENERAL;
    const std::string path = fullPath(name);
    if (container.writeAll(path.c_str(), nullptr, nullptr) < 0) {
        K_LOG("[E] SceneItemImplForKR::writeFile - cannot write [%s]\n", path.c_str());
        return MMSFUNC_E_GENERAL;
    }
    (void)m_Hash.initialize(uuid, sizeof uuid);
    return 0;
}

// ---- reading ----

kerr_t SceneItemImplForKR::walkBlocks(FILECACHE::MBDF& container, Walk walk, bool& converted) {
    (void)resetInfo();
    // The item is emptied before the blocks are walked. A field whose block is absent from the
    // file thus stays uncached instead of keeping the image of an earlier scene, and
    // isCurrentDataCached can notice it.
    emptyCaches();
    (void)m_Focus.uncache();
    // A bad block is remembered but does not stop the walk; the remaining blocks are still loaded
    // and the caller gets one error at the end.
    bool bad = false;
    for (FILECACHE::MBDF::iterator it = container.begin(); it != container.end(); ++it) {
        if (MBDFMMSFieldBlock* block = findMMSFieldBlock(container, it)) {
            const std::string subTag = block->blockSubTag();
            if (subTag == SCENE_INFO_BLOCK) {
                if (m_Info->importData(block->data(), block->dataSize(false), nullptr, 0, nullptr, nullptr, 0, nullptr,
                                       0, 0, 1, 0, 0, nullptr) < 0) {
                    // A failed import may have set some parameters already, so the info goes back
                    // to its defaults instead of staying half filled.
                    bad = true;
                    (void)resetInfo();
                } else if (walk == Walk::ConvertKR && writeInfoAfterKRImport() < 0) {
                    bad = true;
                }
                continue;
            }
            for (unsigned int i = 0; i < m_Caches.size(); ++i) {
                if (!inScene(i) || subTag != m_Collection->fieldInfo(i)->shortName) continue;
                // An image of the current version goes straight into the cache, with the live
                // field given only as the reference for the import. This continue belongs to the
                // field loop, so a further field with the same short name receives the block too,
                // whereas a converting walk stops at the first match.
                if (walk == Walk::Plain) {
                    if (m_Caches[i].importData(m_Collection->field(i), nullptr, block->data(),
                                               block->dataSize(false)) < 0)
                        bad = true;
                    continue;
                }
                // The converted flag means that at least one field block went through conversion;
                // a later failure does not take it back.
                if (convertFieldBlock(i, block->data(), block->dataSize(false), walk) < 0) bad = true;
                else converted = true;
                break;  // the first matching field only
            }
        } else if (MBDFMMSFilterBlock* filter = findMMSFilterBlock(container, it)) {
            const std::string subTag = filter->blockSubTag();
            for (unsigned int i = 0; i < m_Caches.size() && i < kFocusFields; ++i)
                if (inScene(i) && subTag == m_Collection->fieldInfo(i)->shortName)
                    (void)m_Focus.import(i, filter->data(), filter->dataSize(false));
        }
    }
    // The scene's own focus target decides what its recall lets through; a
    // filter block alone would mark the focus used with filters that pass
    // everything.
    (void)m_Focus.refresh();
    (void)m_Hash.initialize(container.uuid(), FILECACHE::MBDF::uuidSize());
    return bad ? MMSFUNC_E_GENERAL : 0;
}

// Converts one block through a temporary instance, so the live field is not written. The path is
// block bytes, then instance, then cache.
kerr_t SceneItemImplForKR::convertFieldBlock(unsigned int index, unsigned char* data, unsigned int size, Walk walk) {
    MMS::IField* live = m_Collection->field(index);
    if (live == nullptr) return MMSFUNC_E_GENERAL;
    // The gain conversion works on the raw bytes and changes them in place, so it has to run
    // before the import. The mixing and effect conversions below work on the instance and so have
    // to follow it.
    if (walk == Walk::ConvertKR && index == kProcessing &&
        ProcessingDataConverterForDRAV::convertGain(data, size) < 0)
        return MMSFUNC_E_GENERAL;
    // A factory made from the live field gives an instance of the same structure, which lets the
    // result be stored in that field's cache.
    FieldFactory factory(live);
    const std::string root = getRootId(index);
    MMS::IField* instance = factory.createInstance(root.empty() ? "Root" : root.c_str(), nullptr, false);
    if (instance == nullptr) return MMSFUNC_E_GENERAL;
    // Parameters the older image lacks keep the product's defaults.
    kerr_t rc = initializeFieldDefaults(index, instance);
    if (rc >= 0 && instance->importData(data, size, nullptr, 0, nullptr, nullptr, 0, nullptr, 0, 0, 1, 0, 0, nullptr) < 0)
        rc = MMSFUNC_E_GENERAL;
    if (rc >= 0 && walk == Walk::ConvertKR) {
        if (index == kMixing) rc = MixingDataConverterForDRAV::convertMixing(instance);
        else if (index == kFx) rc = FxDataConverterForDRAV::convertFx(instance);
    }
    // The cache is filled only if all steps succeeded. The instance is destroyed in either case,
    // so no early return may be added between its creation and that point.
    if (rc >= 0) rc = m_Caches[index].storeFromField(instance, nullptr);
    (void)factory.destroyInstance(instance);
    return failed(rc);
}

// Turns the info of an older-family scene into this product's. It writes through MMSAddress and
// not through setInfoPrm, because an imported protect flag would make setInfoPrm refuse;
// m_InfoChanged is left alone as well.
kerr_t SceneItemImplForKR::writeInfoAfterKRImport() {
    kerr_t rc = 0;
    MMSAddress series(m_Info, nullptr, ADDR_PRODUCTSERIESNAME);
    // The lengths passed below include the terminating zero: a name of 4 characters is given as 5.
    KVariant text;
    (void)text.setString(productSeriesName(), (unsigned int)strlen(productSeriesName()) + 1);
    if (series.setValue(text, 0, 1, 0, 0, 0) < 0) rc = MMSFUNC_E_GENERAL;
    const char* name = productName();
    // With an empty product name the sub name from the file is kept.
    if (name[0] != '\0') {
        MMSAddress sub(m_Info, nullptr, ADDR_PRODUCTSUBNAME);
        (void)text.setString(name, (unsigned int)strlen(name) + 1);
        if (sub.setValue(text, 0, 1, 0, 0, 0) < 0) rc = MMSFUNC_E_GENERAL;
    }
    MMSAddress format(m_Info, nullptr, ADDR_FOCUS_DATAFORMAT);
    kerr_t status = 0;
    // The data format goes back to its default instead of the value from the older file.
    // walkBlocks refreshes the focus afterwards, so the filters follow this value.
    const KVariant def = format.getDefault(&status);
    if (status < 0 || format.setValue(def, 0, 1, 0, 0, 0) < 0) rc = MMSFUNC_E_GENERAL;
    return rc;
}

kerr_t SceneItemImplForKR::readFile(const char* name) {
    if (name == nullptr || m_Collection == nullptr) return kArgument;
    if (m_Info == nullptr) return kNoInfo;
    FILECACHE::MBDF container;
    if (container.readAll(fullPath(name).c_str(), true, nullptr, nullptr) < 0) return MMSFUNC_E_GENERAL;
    const kerr_t checked = checkContainer(container, productSeriesName());
    if (checked < 0) return checked;
    bool converted = false;
    // The version in the container picks the path. An older image goes through conversion and sets
    // m_Converted, so that flushToFileForConvert later writes the converted scene; a current one
    // is loaded as it is.
    if (needConvert(container.productVersion())) {
        const kerr_t rc = readFileForConvertCore(container, converted);
        if (rc >= 0 && converted) m_Converted = 1;
        return rc;
    }
    return walkBlocks(container, Walk::Plain, converted);
}

kerr_t SceneItemImplForKR::readFileForConvertCore(FILECACHE::MBDF& container, bool& converted) {
    // The caller has to read the container with its block data, since walkBlocks uses the bytes
    // directly. A container read for its header alone is refused.
    if (!container.isDataCached()) return kInvalidContainer;
    if (m_Collection == nullptr) return kArgument;
    if (m_Info == nullptr) return kNoInfo;
    const kerr_t checked = checkContainer(container, productSeriesName());
    if (checked < 0) return checked;
    // Without blocks there is nothing to convert: only the hash is taken, and the info, the caches
    // and the converted flag stay as they were.
    if (container.blockNum() == 0) {
        (void)m_Hash.initialize(container.uuid(), FILECACHE::MBDF::uuidSize());
        return 0;
    }
    return walkBlocks(container, Walk::ConvertVersion, converted);
}

kerr_t SceneItemImplForKR::readFileForConvertCore(const char* name, bool& converted) {
    if (name == nullptr || m_Collection == nullptr) return kArgument;
    FILECACHE::MBDF container;
    if (container.readAll(fullPath(name).c_str(), true, nullptr, nullptr) < 0) return MMSFUNC_E_GENERAL;
    return readFileForConvertCore(container, converted);
}

kerr_t SceneItemImplForKR::readFileForConvertKR(const char* name) {
    if (name == nullptr || m_Collection == nullptr) return kArgument;
    if (m_Info == nullptr) return kNoInfo;
    FILECACHE::MBDF container;
    if (container.readAll(fullPath(name).c_str(), true, nullptr, nullptr) < 0) return MMSFUNC_E_GENERAL;
    // The only reader that asks for the older family's name; readFile would answer kOtherFile for
    // the same file.
    const kerr_t checked = checkContainer(container, kOlderFamily);
    if (checked < 0) return checked;
    bool converted = false;
    return walkBlocks(container, Walk::ConvertKR, converted);
}

// Identifies the file first and converts it on disk where needed. The output flag tells only of a
// scene taken over from the older family; a file of this product that is merely brought to the
// current version leaves it false.
kerr_t SceneItemImplForKR::readFileForConvert(const char* name, bool& converted, const char* newName) {
    converted = false;
    if (name == nullptr || m_Collection == nullptr) return kArgument;
    if (m_Info == nullptr) return kNoInfo;
    FILECACHE::MBDF container;
    // This first pass only identifies the file, so it reads without the block data. The methods
    // called below open the file again with the data when they need it.
    if (container.readAll(fullPath(name).c_str(), false, nullptr, nullptr) < 0) return MMSFUNC_E_GENERAL;
    if (!container.isValid()) return kInvalidContainer;
    if (!container.isSameFileType(kSceneFileType)) return kOtherFile;
    if (container.isSameProductName(productSeriesName())) {
        m_FileName = name;
        // For a file that needs no conversion only the name is taken; its blocks are not walked
        // here.
        if (!needConvert(container.productVersion())) return 0;
        bool changed = false;
        const kerr_t rc = readFileForConvertCore(name, changed);
        if (rc < 0) return rc;
        if (changed) (void)writeFile(name);
        return 0;
    }
    if (!container.isSameProductName(kOlderFamily)) return kOtherFile;
    kerr_t rc = readFileForConvertKR(name);
    if (rc < 0) return rc;
    if (newName != nullptr) {
        // The converted scene is on disk under the new name before the old file is removed, so a
        // failed write leaves the old file in place.
        rc = writeFile(newName);
        if (rc < 0) return rc;
        // The scene lives on under its new name even when the old file stays.
        if (strcmp(newName, name) != 0) (void)removeFile(name);
        m_FileName = newName;
        converted = true;
        return 0;
    }
    rc = writeFile(name);
    if (rc >= 0) {
        m_FileName = name;
        converted = true;
    }
    return rc;
}

kerr_t SceneItemImplForKR::importFromFile(const char* number, const char* name, bool keepCached) {
    if (name == nullptr || m_Collection == nullptr) return kArgument;
    // Reading comes first: if it fails, the item keeps its number and file name, and its previous
    // file is not removed.
    const kerr_t rc = readFile(name);
    if (rc < 0) return MMSFUNC_E_GENERAL;
    if (!m_FileName.empty() && m_FileName != name) (void)removeFile(m_FileName.c_str());
    m_Number = number != nullptr ? number : "";
    m_FileName = name;
    // The info and the focus stay loaded; the field images can be read again by recall when they
    // are needed.
    if (!keepCached) emptyCaches();
    return rc;
}

kerr_t SceneItemImplForKR::importFromFileForConvert(const char* number, const char* name, bool& converted,
                                                    const char* newName, bool keepCached) {
    converted = false;
    if (name == nullptr || m_Collection == nullptr) return kArgument;
    // Remembered here because readFileForConvert may already change m_FileName.
    const std::string old = m_FileName;
    const kerr_t rc = readFileForConvert(name, converted, newName);
    if (rc < 0) return MMSFUNC_E_GENERAL;
    // The old file goes only once the new one was read: a failed read keeps it.
    if (!old.empty() && old != name && old != m_FileName) (void)removeFile(old.c_str());
    m_Number = number != nullptr ? number : "";
    if (!keepCached) emptyCaches();
    return rc;
}

// ---- recall ----

kerr_t SceneItemImplForKR::recall(RecallSafe* recallSafe, const Isolate*, const DataHash* expected,
                                  unsigned int source, ExternalOutput*, const ExternalInput*) {
    if (m_Collection == nullptr) return kArgument;
    // The second test catches a file that was read without error but lacks the block of a scene
    // field; that field stays uncached after the walk.
    if (!isCurrentDataCached() && (cacheCurrentData() < 0 || !isCurrentDataCached())) {
        // Part of a scene is no scene: nothing is written.
        K_LOG("[E] SceneItemImplForKR::recall - cannot load [%s]\n", m_FileName.c_str());
        return MMSFUNC_E_GENERAL;
    }
    // Compared after loading, because reading the file is what sets m_Hash. A null expected value
    // skips the comparison.
    if (expected != nullptr && !expected->isMatch(m_Hash)) return kRecallRefused;
    return recallCore(recallSafe, source);
}

// Writes the caches into the live fields and then mends what a filtered recall can leave
// inconsistent. One failed field does not stop the others; it only makes the final result an
// error.
kerr_t SceneItemImplForKR::recallCore(RecallSafe* recallSafe, unsigned int source) {
    bool bad = false;
    const bool safeUsed = recallSafe != nullptr && recallSafe->isUsed();
    const bool focusUsed = m_Focus.isUsed();
    for (unsigned int i = 0; i < m_Caches.size(); ++i) {
        if (!inScene(i)) continue;
        const AbstractFilter* filter = nullptr;
        // Declared outside the branches because filter may point to it until recallToField has
        // finished.
        AbstractFilter merged;
        const bool focusHere = focusUsed && i < kFocusFields;
        // With both filters in use, field 1 gets the focus filter merged with the recall filter,
        // while field 3 lies beyond kFocusFields and gets the recall filter alone. With only the
        // focus, field 1 gets the focus filter and field 3 none. preRecall runs before the recall
        // filter of that field is read.
        if (safeUsed) {
            (void)recallSafe->preRecall(i);
            if (focusHere) {
                // Without a complete copy of the focus filter the field is skipped, rather than
                // recalled with a filter that lacks the focus.
                if (merged.copy(m_Focus.filter(i)) < 0) {
                    bad = true;
                    continue;
                }
                (void)merged.merge(recallSafe->filter(i));
                filter = &merged;
            } else {
                filter = &recallSafe->filter(i);
            }
        } else if (focusHere) {
            filter = &m_Focus.filter(i);
        }
        // Only the low byte of source is passed on: 0x102 arrives as 2. A null filter means that
        // none applies to the field.
        if (m_Caches[i].recallToField(m_Collection->field(i), nullptr, filter, (unsigned char)(source & 0xFF), false,
                                      false, true) < 0)
            bad = true;
    }
    // The info is copied after the fields. The corrections below read the live fields, so they
    // need the recall finished, and the pairs are mended before the monitor sources because the
    // latter depend on the same Relation values.
    MMS::IField* liveInfo = m_Collection->field(SCENE_INFO_FIELD);
    if (liveInfo != nullptr && m_Info != nullptr && m_Info->copyPrm(nullptr, liveInfo, nullptr, 1, source) < 0)
        bad = true;
    (void)correctPair("InputChannel/Signal");
    (void)correctPair("Mix/Signal");
    (void)correctPair("Matrix/Signal");
    (void)correctMonitorSource("Mix");
    (void)correctMonitorSource("Matrix");
    return bad ? MMSFUNC_E_GENERAL : 0;
}

// Releases channels whose pair partner is missing, as can happen when a filter lets only one half
// of a pair through. A pair is a leader directly followed by its follower.
kerr_t SceneItemImplForKR::correctPair(const char* base) {
    if (base == nullptr || m_Collection == nullptr) return kArgument;
    MMS::IField* mixing = m_Collection->field(kMixing);
    const std::string relationPath = std::string(base) + "/Relation";
    MMSAddress relation(mixing, nullptr, relationPath.c_str());
    if (!relation.isResolved()) return MMSFUNC_E_GENERAL;
    relation.setAnyCh(0);
    std::vector<KVariant> values;
    if (relation.getValues(MMSAddress::OPE_VALUE, values) < 0) return MMSFUNC_E_GENERAL;
    std::vector<unsigned int> broken;
    const size_t n = values.size();
    for (size_t c = 0; c < n; ++c) {
        const unsigned int v = values[c].toUInt32();
        // Take leader, follower, follower, leader. Channels 0 and 1 match each other; channel 2
        // has a follower to its left and channel 3 has no right neighbour, so broken becomes 2 and
        // 3. The tests of c come first and keep both ends of the list within range.
        if (v == kPairFollower && (c == 0 || values[c - 1].toUInt32() != kPairLeader)) broken.push_back((unsigned)c);
        if (v == kPairLeader && (c + 1 == n || values[c + 1].toUInt32() != kPairFollower))
            broken.push_back((unsigned)c);
    }
    if (broken.empty()) return 0;

    MMSAddress collection(mixing, nullptr, base);
    if (!collection.isResolved()) return MMSFUNC_E_GENERAL;
    // The size of the part below base is fetched once; the one buffer then serves each broken
    // channel in turn and its size limits every export.
    unsigned int size = 0;
    if (mixing->getExportDataSizeFast(&size, nullptr, collection.fastAddress(), collection.levelNum(), 0) < 0 ||
        size == 0)
        return MMSFUNC_E_GENERAL;
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[size]);
    if (!buffer) return MMSFUNC_E_GENERAL;
    // The copy has the structure of the live mixing field, so an image exported from it at an
    // address can be imported into the live field at the same address.
    FieldFactory factory(mixing);
    const std::string root = getRootId(kMixing);
    MMS::IField* copy = factory.createInstance(root.empty() ? "Root" : root.c_str(), nullptr, false);
    if (copy == nullptr) return MMSFUNC_E_GENERAL;
    const std::string panLinkPath = std::string(base) + "/PanLink";
    for (unsigned int ch : broken) {
        // The copy is written; the live field only takes imports.
        MMSAddress rel(copy, nullptr, relationPath.c_str());
        // Relation 0 releases the channel. If a step fails, only this channel is skipped and the
        // others are still handled; the method returns 0 all the same.
        if (rel.setCh(0, ch) < 0 || rel.setValue(KVariant(0u), 0, 1, 0, 0, 0) < 0) continue;
        MMSAddress panLink(copy, nullptr, panLinkPath.c_str());
        // PanLink is optional: where the path does not resolve, the relation is released alone.
        // Where it exists, it has to be cleared too before the channel is exported.
        if (panLink.isResolved() && (panLink.setCh(0, ch) < 0 || panLink.setValue(KVariant(0u), 0, 1, 0, 0, 0) < 0))
            continue;
        // Starts from the address of base and narrows it to this channel, so export and import
        // cover just that channel's part.
        MMSAddress at(collection);
        if (at.setCh(0, ch) < 0) continue;
        unsigned int written = 0;
        if (copy->exportDataFast(buffer.get(), &written, size, nullptr, at.fastAddress(), at.chVector(), at.levelNum(),
                                 0, 0, 0, 0, 0, nullptr) < 0 ||
            written == 0)
            continue;
        (void)mixing->importDataFast(buffer.get(), written, nullptr, 0, nullptr, at.fastAddress(), at.chVector(),
                                     at.levelNum(), 0, 1, kImportNotify, 0, nullptr);
    }
    (void)factory.destroyInstance(copy);
    return 0;
}

// Gives both halves of a pair the same monitor source switch, taking the leader's value.
kerr_t SceneItemImplForKR::correctMonitorSource(const char* name) {
    if (name == nullptr || m_Collection == nullptr) return kArgument;
    MMSAddress relation(m_Collection->field(kMixing), nullptr, (std::string(name) + "/Signal/Relation").c_str());
    MMSAddress monitor(m_Collection->field(kSetup), nullptr, (std::string("Monitor/Source/") + name + "/On").c_str());
    if (!relation.isResolved() || !monitor.isResolved()) return MMSFUNC_E_GENERAL;
    // The level differs because the paths do: in "Mix/Signal/Relation" the channel belongs to the
    // first part, level 0, and in "Monitor/Source/Mix/On" to the third, level 2. Both lists then
    // run over the channels of the same name.
    relation.setAnyCh(0);
    monitor.setAnyCh(2);
    std::vector<KVariant> relations, sources;
    if (relation.getValues(MMSAddress::OPE_VALUE, relations) < 0 ||
        monitor.getValues(MMSAddress::OPE_VALUE, sources) < 0)
        return MMSFUNC_E_GENERAL;
    bool copied = false;
    // With leader and follower in channels 0 and 1 and switches 1 and 0, the follower's switch
    // becomes 1. Writing c + 1 on the left side keeps an empty list from wrapping around, and the
    // test of relations.size() covers lists of different length.
    for (size_t c = 0; c + 1 < sources.size(); ++c) {
        if (c >= relations.size() || relations[c].toUInt32() != kPairLeader) continue;
        if (sources[c + 1].toUInt32() != sources[c].toUInt32()) {
            sources[c + 1] = sources[c];
            copied = true;
        }
    }
    // The live field is written only if a value changed, and then with the whole list in one call.
    if (!copied) return 0;
    return failed(monitor.setValues(sources, 0, 1, 0, 0, 0));
}

// ---- scene capture for undo and copy ----

kerr_t SceneItemImplForKR::exportScene(std::vector<FieldCache>& caches, unsigned int) {
    if (m_Collection == nullptr) return kArgument;
    // Sized like the collection, so the caller's vector can be handed back to importScene with
    // matching indices. The item's own caches are not touched.
    caches.resize(m_Collection->fieldNum());
    kerr_t rc = 0;
    for (unsigned int i = 0; i < caches.size(); ++i) {
        if (!inScene(i)) {
            caches[i].uncache();
            continue;
        }
        if (caches[i].storeFromField(m_Collection->field(i), nullptr) < 0) rc = MMSFUNC_E_GENERAL;
    }
    return rc;
}

kerr_t SceneItemImplForKR::importScene(const std::vector<FieldCache>& caches, const Isolate* isolate,
                                       unsigned int source, bool o1, bool o2) {
    if (m_Collection == nullptr) return kArgument;
    kerr_t rc = 0;
    // Bounded by both sizes, so a vector shorter than the collection restores only the fields it
    // has.
    for (unsigned int i = 0; i < caches.size() && i < m_Caches.size(); ++i) {
        if (!inScene(i)) continue;
        // The isolate filter is used for the fields it covers; the others are written unfiltered.
        const AbstractFilter* filter = isolate != nullptr && isolate->isUsedFor(i) ? &isolate->filter(i) : nullptr;
        // Recalling converts the image in place, so a copy is used and the caller can import the
        // same capture again.
        FieldCache copy(caches[i]);
        if (copy.recallToField(m_Collection->field(i), nullptr, filter, (unsigned char)(source & 0xFF), o1, o2,
                               true) < 0)
            rc = MMSFUNC_E_GENERAL;
    }
    return rc;
}

kerr_t SceneItemImplForKR::exportSceneFieldBlockData(unsigned int index, FieldCache& cache) {
    if (index >= m_Caches.size()) return kArgument;
    // The cache is used only when every scene field is loaded, not just this one. Otherwise the
    // block is read from the file, without loading the whole scene into the item.
    if (isCurrentDataCached()) {
        cache = m_Caches[index];
        return 0;
    }
    return exportSceneFieldBlockDataDirect(index, cache);
}

kerr_t SceneItemImplForKR::exportSceneFieldBlockDataDirect(unsigned int index, FieldCache& cache) {
    if (!inScene(index)) return kArgument;
    FILECACHE::MBDF container;
    if (container.readAll(fullPath(m_FileName.c_str()).c_str(), true, nullptr, nullptr) < 0)
        return MMSFUNC_E_GENERAL;
    const kerr_t checked = checkContainer(container, productSeriesName());
    if (checked < 0) return checked;
    const char* blockName = m_Collection->fieldInfo(index)->shortName;
    // The first block with the field's short name is used and its import result returned. Running
    // out of blocks is an error, so a caller can tell a missing block from an imported one.
    for (FILECACHE::MBDF::iterator it = container.begin(); it != container.end(); ++it) {
        MBDFMMSFieldBlock* block = findMMSFieldBlock(container, it);
        if (block == nullptr || block->blockSubTag() != blockName) continue;
        return cache.importData(m_Collection->field(index), nullptr, block->data(), block->dataSize(false));
    }
    return MMSFUNC_E_GENERAL;
}

// ---- files ----

kerr_t SceneItemImplForKR::flushToFile(unsigned int) {
    // Writes what the item holds now under its own name, so the caches have to be loaded. The
    // flags are cleared only after a successful write; otherwise the change is still pending.
    const kerr_t rc = writeFile(m_FileName.c_str());
    if (rc < 0) return rc;
    m_InfoChanged = 0;
    m_Converted = 0;
    return 0;
}

kerr_t SceneItemImplForKR::flushToFileForConvert(unsigned int source) {
    if (m_Converted == 0) return 0;
    // The load is temporary: if the caches were empty before, they are emptied again even when the
    // write fails. Loading reads the old file through the conversion, so the write that follows
    // saves the converted images.
    const bool wasLoaded = isCurrentDataCached();
    if (!wasLoaded && cacheCurrentData() < 0) return MMSFUNC_E_GENERAL;
    const kerr_t rc = flushToFile(source);
    if (!wasLoaded) emptyCaches();
    return rc;
}

kerr_t SceneItemImplForKR::removeFile(const char* name) {
    // An empty name is refused because fullPath would then not lead to a file in the directory.
    if (name == nullptr || name[0] == '\0') return kArgument;
    return FILECACHE::FileAccessor::remove(fullPath(name).c_str(), false);
}

// The item forgets its file, number and flags even if the removal fails; the returned code is then
// the only sign that the file may still exist.
kerr_t SceneItemImplForKR::removeFile() {
    kerr_t rc = 0;
    if (!m_FileName.empty() && removeFile(m_FileName.c_str()) < 0) rc = kOwnFile;
    m_FileName.clear();
    m_Number.clear();
    m_InfoChanged = 0;
    m_Converted = 0;
    return rc;
}

kerr_t SceneItemImplForKR::removeAndMakeBackup(CATEGORY_OF_FILEOPERATION category) {
    if (category == CATEGORY_OUTSIDE) return 0;
    const std::string scratch = fullPath(kScratchFile);
    const std::string undo = fullPath(getBackupFilename(category));
    (void)FILECACHE::FileAccessor::remove(scratch.c_str(), false);
    // The scene moves to the scratch file and from there to the undo file. kOwnFile means that the
    // first move failed; kUndoMove means that a later step did, after the file had left its own
    // name.
    if (FILECACHE::FileAccessor::rename(fullPath(m_FileName.c_str()).c_str(), scratch.c_str()) < 0) return kOwnFile;
    if (FILECACHE::FileAccessor::rename(scratch.c_str(), undo.c_str()) < 0) return kUndoMove;
    if (removeBackupFile(m_Directory.c_str(), m_FileName.c_str()) < 0) return kUndoMove;
    return 0;
}

kerr_t SceneItemImplForKR::swapWithBackup(const std::string& name, CATEGORY_OF_FILEOPERATION category) {
    // The undo file takes its new name before the item's own file goes: a
    // failed rename then leaves both scenes where they were, and a failed
    // removal puts the undo file back.
    const std::string undo = fullPath(getBackupFilename(category));
    const std::string target = fullPath(name.c_str());
    // With "a" as the item's file and "b" as the wanted name, the undo file becomes "b" and "a" is
    // then removed. If both names are equal there is no separate file to remove, since the rename
    // already targets it.
    const bool ownFile = !m_FileName.empty() && m_FileName != name;
    if (ownFile && !FILECACHE::FileAccessor::isExist(fullPath(m_FileName.c_str()).c_str())) return kOwnFile;
    if (FILECACHE::FileAccessor::rename(undo.c_str(), target.c_str()) < 0) return kUndoMove;
    if (ownFile) {
        if (removeFile(m_FileName.c_str()) < 0) {
            if (FILECACHE::FileAccessor::rename(target.c_str(), undo.c_str()) < 0)
                K_LOG("[E] SceneItemImplForKR::swapWithBackup - cannot put back [%s]\n", undo.c_str());
            return kOwnFile;
        }
        // The old name is kept because the backup of the old file has to be removed after
        // m_FileName has moved on. From here the item points to the restored scene, even if the
        // backup step fails.
        const std::string old = m_FileName;
        m_FileName = name;
        if (removeBackupFile(m_Directory.c_str(), old.c_str()) < 0) return kUndoMove;
    }
    m_FileName = name;
    if (copyToBackupFile(m_Directory.c_str(), name.c_str()) < 0) return kUndoMove;
    return 0;
}

kerr_t SceneItemImplForKR::clearUndoFile(CATEGORY_OF_FILEOPERATION category) {
    const std::string undo = fullPath(getBackupFilename(category));
    // No undo file counts as success, so the call can be repeated. kArgument from the removal is
    // treated the same way.
    if (!FILECACHE::FileAccessor::isExist(undo.c_str())) return 0;
    const kerr_t rc = FILECACHE::FileAccessor::remove(undo.c_str(), false);
    return rc == kArgument ? 0 : rc;
}

// ---- state ----

bool SceneItemImplForKR::isDirty(unsigned int, bool clear) {
    // The value is read before it is cleared, so one call can both report and acknowledge a
    // change. It covers the info parameters only, not the field images.
    const bool dirty = m_InfoChanged != 0;
    if (clear) m_InfoChanged = 0;
    return dirty;
}

bool SceneItemImplForKR::isCurrentDataCached() const {
    if (m_Collection == nullptr) return false;
    // Fields outside the scene do not count, since they stay uncached. A single missing scene
    // field makes the answer false.
    for (unsigned int i = 0; i < m_Caches.size(); ++i)
        if (inScene(i) && !m_Caches[i].isCached()) return false;
    return true;
}

// Loads the info along with the field images, so parameter changes that were not yet written are
// replaced by those from the file.
kerr_t SceneItemImplForKR::cacheCurrentData() { return readFile(m_FileName.c_str()); }

kerr_t SceneItemImplForKR::uncacheCurrentData() {
    if (m_Collection == nullptr) return kArgument;
    emptyCaches();
    return 0;
}

}  // namespace MMSFUNC
