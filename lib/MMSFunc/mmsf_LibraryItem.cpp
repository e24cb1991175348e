/*
 * Passes each library file operation on to one implementation object, which initialize() makes and
 * the destructor deletes. Until initialize() has made it, a call returns MMSFUNC_E_GENERAL, an
 * empty string or false, depending on its return type, so callers need no null check. Apart from
 * initialize(), which cuts the status down, results come back from the implementation unchanged.
 */
#include "MMSFunc/mmsf_LibraryItem.h"

#include <new>

#include "MMSFunc/MMSFuncStatus.h"
#include "MMSFunc/config/mmsf_LibraryItemImplForKR.h"

namespace MMSFUNC {

// Deleting the null pointer of an item that was never initialized does nothing.
LibraryItem::~LibraryItem() { delete m_Impl; }

// A second call keeps the existing implementation and initializes it again. When the
// implementation reports an error it stays in place, so later calls still reach it.
kerr_t LibraryItem::initialize(FieldCollection& fields, const char* directory) {
    if (m_Impl == nullptr) {
        // The nothrow form gives null when memory runs out, which becomes a status here instead of
        // an exception.
        m_Impl = new (std::nothrow) LibraryItemImplForKR();
        if (m_Impl == nullptr) return MMSFUNC_E_GENERAL;
    }
    // Only the sign bit survives: a 32-bit 0x80000005 comes back as 0x80000000 and a positive 5 as
    // 0. Callers can test for < 0 but cannot tell one error from another.
    return m_Impl->initialize(fields, directory) & (kerr_t)0x80000000;
}

kerr_t LibraryItem::store(const char* chType, unsigned int ch, const char* fileName, const char* title,
                          const char* comment, const char* category, const char* ownerName,
                          unsigned int infoTag, unsigned int tag) {
    if (m_Impl == nullptr) return MMSFUNC_E_GENERAL;
    return m_Impl->store(chType, ch, fileName, title, comment, category, ownerName, infoTag, tag);
}

kerr_t LibraryItem::recall(const char* chType, unsigned int ch, const char* libType,
                           const RecallSafe* recallSafe, unsigned int tag) {
    if (m_Impl == nullptr) return MMSFUNC_E_GENERAL;
    return m_Impl->recall(chType, ch, libType, recallSafe, tag);
}

kerr_t LibraryItem::importFromFile(const char* fileName, bool keepCache) {
    return m_Impl ? m_Impl->importFromFile(fileName, keepCache) : MMSFUNC_E_GENERAL;
}

// converted keeps the caller's value when there is no implementation.
kerr_t LibraryItem::importFromFileForConvert(const char* fileName, bool& converted,
                                             const char* newFileName, bool keepCache) {
    return m_Impl ? m_Impl->importFromFileForConvert(fileName, converted, newFileName, keepCache)
                  : MMSFUNC_E_GENERAL;
}

std::string LibraryItem::fileName() const { return m_Impl ? m_Impl->fileName() : std::string(); }

// Without an implementation result is left untouched, so check the status before reading it.
kerr_t LibraryItem::dateTime(FILECACHE::FileAccessor::DateTime& result, bool local) const {
    return m_Impl ? m_Impl->dateTime(result, local) : MMSFUNC_E_GENERAL;
}

kerr_t LibraryItem::getInfoPrm(const char* address, const unsigned int* indices, unsigned int indexCount,
                               KVariant& value, unsigned int infoTag) const {
    return m_Impl ? m_Impl->getInfoPrm(address, indices, indexCount, value, infoTag) : MMSFUNC_E_GENERAL;
}

kerr_t LibraryItem::setInfoPrm(const char* address, const unsigned int* indices, unsigned int indexCount,
                               const KVariant& value, unsigned int infoTag) {
    return m_Impl ? m_Impl->setInfoPrm(address, indices, indexCount, value, infoTag) : MMSFUNC_E_GENERAL;
}

kerr_t LibraryItem::setInfoStringPrm(const char* address, const unsigned int* indices,
                                     unsigned int indexCount, const char* text, unsigned int infoTag) {
    return m_Impl ? m_Impl->setInfoStringPrm(address, indices, indexCount, text, infoTag)
                  : MMSFUNC_E_GENERAL;
}

kerr_t LibraryItem::flushToFile(unsigned int option) {
    return m_Impl ? m_Impl->flushToFile(option) : MMSFUNC_E_GENERAL;
}

kerr_t LibraryItem::flushToFileForConvert(unsigned int option) {
    return m_Impl ? m_Impl->flushToFileForConvert(option) : MMSFUNC_E_GENERAL;
}

kerr_t LibraryItem::removeFile() { return m_Impl ? m_Impl->removeFile() : MMSFUNC_E_GENERAL; }

// The null test comes first, so without an implementation nothing counts as dirty and clear has no
// effect.
bool LibraryItem::isDirty(unsigned int option, bool clear) {
    return m_Impl != nullptr && m_Impl->isDirty(option, clear);
}

bool LibraryItem::isValid() const { return m_Impl != nullptr && m_Impl->isValid(); }

bool LibraryItem::isCurrentDataCached() const { return m_Impl != nullptr && m_Impl->isCurrentDataCached(); }

kerr_t LibraryItem::cacheCurrentData() { return m_Impl ? m_Impl->cacheCurrentData() : MMSFUNC_E_GENERAL; }

kerr_t LibraryItem::uncacheCurrentData() {
    return m_Impl ? m_Impl->uncacheCurrentData() : MMSFUNC_E_GENERAL;
}

}  // namespace MMSFUNC
