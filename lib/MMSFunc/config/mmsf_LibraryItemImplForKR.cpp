/*
 * Presents one library item and passes its work to a core object, which is either the Dante patch
 * core or the channel core. store picks the core by channel type, the imports by the type of the
 * file, and a core of the other kind is deleted and replaced. initialize only notes fields and
 * directory, so until a store, an import or a prepare call has made a core, the remaining methods
 * answer for an empty item. The item owns its core, and m_Core is either null or successfully
 * initialized.
 */
#include "MMSFunc/config/mmsf_LibraryItemImplForKR.h"

#include <string.h>

#include <new>

#include "FileCache/MBDF.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "MMSFunc/config/mmsf_ChLibraryItemImplForKR.h"
#include "MMSFunc/config/mmsf_DantePatchLibraryItemImpl.h"
#include "MMSFunc/mmsf_LibraryItemImplCommon.h"
#include "MMSFunc/mmsf_LibraryList.h"

namespace MMSFUNC {

const char* const CHTYPE_DANTEPATCH = "DNTP";
const char* const LIBTYPE_DANTEPATCH = "DANTEPATCH";

namespace {

// Uses the non-throwing new, so lack of memory arrives as null, which makeCore reports as
// LIST_E_NO_MEMORY. Any kind other than Dante gets the channel core.
ILibraryItemImpl* makeFamilyCore(LibraryItemImplForKR::CoreKind kind) {
    if (kind == LibraryItemImplForKR::CORE_DANTEPATCH) return new (std::nothrow) DantePatchLibraryItemImpl();
    return new (std::nothrow) ChLibraryItemImplForKR();
}

// One factory for all items of the process, without a lock. A change affects only cores made
// afterwards.
LibraryItemImplForKR::CoreFactory g_CoreFactory = makeFamilyCore;

const char* const kDanteFileType = "PresetDante";

}  // namespace

// Returns the previous factory so that the caller can put it back. With null, makeCore fails with
// LIST_E_NO_MEMORY.
LibraryItemImplForKR::CoreFactory LibraryItemImplForKR::setCoreFactory(CoreFactory factory) {
    CoreFactory previous = g_CoreFactory;
    g_CoreFactory = factory;
    return previous;
}

LibraryItemImplForKR::~LibraryItemImplForKR() { delete m_Core; }

kerr_t LibraryItemImplForKR::initialize(FieldCollection& fields, const char* directory) {
    if (isInitialized()) return LIST_E_REFUSED;
    m_Fields = &fields;
    m_Directory = directory;
    return MMSFUNC_OK;
}

// Needs initialize first, since m_Fields is dereferenced. The old core goes before the new one is
// made, so after a failure the item has no core and the data held in the old one are gone.
kerr_t LibraryItemImplForKR::makeCore(CoreKind kind) {
    delete m_Core;
    m_Core = g_CoreFactory != nullptr ? g_CoreFactory(kind) : nullptr;
    if (m_Core == nullptr) return LIST_E_NO_MEMORY;
    if (KLIB_FAILED(m_Core->initialize(*m_Fields, m_Directory))) {
        delete m_Core;
        m_Core = nullptr;
        return LIST_E_NO_OBJECT;
    }
    return MMSFUNC_OK;
}

// Judges the core by the first channel type in its info, not by its class. This is more than a
// query: a core whose type cannot be read is deleted. kind is set only when the result is true.
bool LibraryItemImplForKR::presentKind(CoreKind& kind) {
    if (m_Core == nullptr) return false;
    KVariant type;
    const unsigned int first = 0;
    const char* text = nullptr;
    if (KLIB_FAILED(m_Core->getInfoPrm(LibraryItemImplCommon::ADDR_CHTYPE, &first, 1, type, 0)) ||
        (text = type.toString()) == nullptr) {
        delete m_Core;
        m_Core = nullptr;
        return false;
    }
    kind = strcmp(text, CHTYPE_DANTEPATCH) == 0 ? CORE_DANTEPATCH : CORE_CHANNEL;
    return true;
}

// A core of the wanted kind is kept together with what it has loaded; otherwise a fresh one takes
// its place.
kerr_t LibraryItemImplForKR::useCore(CoreKind kind) {
    CoreKind present = CORE_CHANNEL;
    if (presentKind(present) && present == kind) return MMSFUNC_OK;
    return makeCore(kind);
}

kerr_t LibraryItemImplForKR::prepareCore(const char* chType) {
    if (chType == nullptr) return LIST_E_REFUSED;
    return useCore(strcmp(chType, CHTYPE_DANTEPATCH) == 0 ? CORE_DANTEPATCH : CORE_CHANNEL);
}

// Reads the file before touching the core's kind, so an unreadable file does not lead to a new
// core. The container serves only this choice; the core's own import is given the file name again.
kerr_t LibraryItemImplForKR::prepareCoreFromFile(const char* fileName) {
    if (fileName == nullptr) return MMSFUNC_E_GENERAL;
    CoreKind present = CORE_CHANNEL;
    (void)presentKind(present);
    // Only the file type is wanted: the block data stay on the disk.
    FILECACHE::MBDF container;
    if (KLIB_FAILED(container.readAll(FILECACHE::MBDF::makeFullPath(m_Directory, fileName).c_str(), false,
                                      nullptr, nullptr)))
        return MMSFUNC_E_GENERAL;
    // Every type other than "PresetDante" goes to the channel core.
    const CoreKind needed = container.isSameFileType(kDanteFileType) ? CORE_DANTEPATCH : CORE_CHANNEL;
    // The null test matters because present starts as CORE_CHANNEL: for a channel file on an empty
    // item the kinds already match, and without the test the import would go on with no core.
    if (m_Core != nullptr && present == needed) return MMSFUNC_OK;
    return makeCore(needed);
}

// Makes a new core even if one of this kind is present, unlike useCore, so loaded data are
// dropped. The same holds for prepareChLibrary.
kerr_t LibraryItemImplForKR::prepareDantePatchLibrary() {
    if (!isInitialized()) return LIST_E_REFUSED;
    return makeCore(CORE_DANTEPATCH);
}

kerr_t LibraryItemImplForKR::prepareChLibrary() {
    if (!isInitialized()) return LIST_E_REFUSED;
    return makeCore(CORE_CHANNEL);
}

// A null chType is refused in prepareCore. Once that succeeds m_Core is set, so it needs no test
// here.
kerr_t LibraryItemImplForKR::store(const char* chType, unsigned int ch, const char* fileName, const char* title,
                                   const char* comment, const char* category, const char* ownerName,
                                   unsigned int infoTag, unsigned int tag) {
    if (!isInitialized()) return LIST_E_REFUSED;
    const kerr_t rc = prepareCore(chType);
    if (KLIB_FAILED(rc)) return rc;
    return m_Core->store(chType, ch, fileName, title, comment, category, ownerName, infoTag, tag);
}

// Makes no core of its own, because a new one would have nothing stored to recall.
kerr_t LibraryItemImplForKR::recall(const char* chType, unsigned int ch, const char* libType,
                                    const RecallSafe* recallSafe, unsigned int tag) {
    if (!isInitialized()) return LIST_E_REFUSED;
    if (m_Core == nullptr) return LIST_E_NO_CORE;
    return m_Core->recall(chType, ch, libType, recallSafe, tag);
}

kerr_t LibraryItemImplForKR::importFromFile(const char* fileName, bool keepCache) {
    if (!isInitialized()) return LIST_E_REFUSED;
    const kerr_t rc = prepareCoreFromFile(fileName);
    if (KLIB_FAILED(rc)) return rc;
    return m_Core->importFromFile(fileName, keepCache);
}

// If the item is not initialized or no core can be prepared, converted is not written, so the
// caller has to preset it.
kerr_t LibraryItemImplForKR::importFromFileForConvert(const char* fileName, bool& converted,
                                                      const char* newFileName, bool keepCache) {
    if (!isInitialized()) return LIST_E_REFUSED;
    const kerr_t rc = prepareCoreFromFile(fileName);
    if (KLIB_FAILED(rc)) return rc;
    return m_Core->importFromFileForConvert(fileName, converted, newFileName, keepCache);
}

std::string LibraryItemImplForKR::fileName() const { return m_Core ? m_Core->fileName() : std::string(); }

// Without a core, result is left as it was; getInfoPrm treats value the same way.
kerr_t LibraryItemImplForKR::dateTime(FILECACHE::FileAccessor::DateTime& result, bool local) const {
    return m_Core ? m_Core->dateTime(result, local) : LIST_E_NO_CORE;
}

kerr_t LibraryItemImplForKR::getInfoPrm(const char* address, const unsigned int* indices,
                                        unsigned int indexCount, KVariant& value, unsigned int infoTag) const {
    return m_Core ? m_Core->getInfoPrm(address, indices, indexCount, value, infoTag) : LIST_E_NO_CORE;
}

kerr_t LibraryItemImplForKR::setInfoPrm(const char* address, const unsigned int* indices,
                                        unsigned int indexCount, const KVariant& value, unsigned int infoTag) {
    return m_Core ? m_Core->setInfoPrm(address, indices, indexCount, value, infoTag) : LIST_E_NO_CORE;
}

kerr_t LibraryItemImplForKR::setInfoStringPrm(const char* address, const unsigned int* indices,
                                              unsigned int indexCount, const char* text, unsigned int infoTag) {
    return m_Core ? m_Core->setInfoStringPrm(address, indices, indexCount, text, infoTag) : LIST_E_NO_CORE;
}

// An item without a core has nothing to write, which counts as success. The convert variant and
// removeFile follow the same rule, while the info accessors report LIST_E_NO_CORE.
kerr_t LibraryItemImplForKR::flushToFile(unsigned int option) {
    return m_Core ? m_Core->flushToFile(option) : MMSFUNC_OK;
}

kerr_t LibraryItemImplForKR::flushToFileForConvert(unsigned int option) {
    return m_Core ? m_Core->flushToFileForConvert(option) : MMSFUNC_OK;
}

kerr_t LibraryItemImplForKR::removeFile() { return m_Core ? m_Core->removeFile() : MMSFUNC_OK; }

// clear reaches the core, so asking with true can change its state; an item without a core is not
// dirty.
bool LibraryItemImplForKR::isDirty(unsigned int option, bool clear) {
    return m_Core != nullptr && m_Core->isDirty(option, clear);
}

bool LibraryItemImplForKR::isValid() const {
    return isInitialized() && m_Core != nullptr && m_Core->isValid();
}

bool LibraryItemImplForKR::isCurrentDataCached() const {
    return isInitialized() && m_Core != nullptr && m_Core->isCurrentDataCached();
}

// Caching needs a core and fails without one, whereas uncaching without a core succeeds because
// there is nothing to release.
kerr_t LibraryItemImplForKR::cacheCurrentData() {
    return m_Core ? m_Core->cacheCurrentData() : LIST_E_NO_CORE;
}

kerr_t LibraryItemImplForKR::uncacheCurrentData() {
    if (!isInitialized()) return LIST_E_REFUSED;
    return m_Core ? m_Core->uncacheCurrentData() : MMSFUNC_OK;
}

}  // namespace MMSFUNC
