/*
 * Keeps the info parameters of one library item in a field instance that the object creates and
 * destroys itself. All instances come from one shared factory, and a mutex covers the calls made
 * on it here: create, destroy and copy defaults. Single values go through get and set, which build
 * an address from a path and indices; text, isProtected and dateTime rest on get, setText and
 * writeStoreInfo on set. These accesses take no lock, so the owner has to keep one object to one
 * thread at a time.
 */
#include "MMSFunc/config/mmsf_LibraryInfoField.h"

#include <string.h>

#include <mutex>

#include "MMS/IField.h"
#include "MMSFunc/FieldFactory.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "MMSFunc/ProductIdentity.h"
#include "MMSFunc/config/OrvaneModuleInfo.h"
#include "MMSFunc/mmsf_InfoField_p.h"
#include "MMSFunc/mmsf_LibraryItemImplCommon.h"
#include "MMSFunc/mmsf_Shared_p.h"
#include "fsw/oswrap_localtime.h"

namespace MMSFUNC {

namespace {

using C = LibraryItemImplCommon;

// A function-local static is built at its first use, so the lock is there even for an object
// constructed during static initialization.
std::mutex& infoFieldFactoryLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace

FieldFactory& LibraryInfoField::factory() {
    static FieldFactory factory("PresetInfo", "mms_PresetInfo.xml", nullptr);
    return factory;
}

// Null is answered with false before strcmp could see it.
bool isLibraryProtectAddress(const char* address) {
    return address != nullptr && strcmp(address, C::ADDR_PROTECT) == 0;
}

// The instance may come back null. The object then stays usable: get and set return kNoInfo,
// arraySize returns 0 and isProtected false.
LibraryInfoField::LibraryInfoField() {
    std::lock_guard<std::mutex> hold(infoFieldFactoryLock());
    m_Info = factory().createInstance("Root", nullptr, true);
}

LibraryInfoField::~LibraryInfoField() {
    if (m_Info == nullptr) return;
    std::lock_guard<std::mutex> hold(infoFieldFactoryLock());
    (void)factory().destroyInstance(m_Info);
}

// For a plain parameter pass null indices and a count of 0. value is overwritten even when the
// read itself fails, so look at the result before using it.
kerr_t LibraryInfoField::get(const char* address, const unsigned int* indices, unsigned int count, KVariant& value,
                             unsigned int) const {
    if (m_Info == nullptr) return kNoInfo;
    if (address == nullptr) return MMSFUNC_E_GENERAL;
    MMSAddress at(m_Info, nullptr, address);
    if (!at.isResolved() || at.setChVector(indices, count) < 0) return MMSFUNC_E_GENERAL;
    kerr_t status = 0;
    value = at.getValue(&status);
    return status < 0 ? MMSFUNC_E_GENERAL : 0;
}

kerr_t LibraryInfoField::set(const char* address, const unsigned int* indices, unsigned int count,
                             const KVariant& value, unsigned int tag) {
    if (m_Info == nullptr) return kNoInfo;
    if (address == nullptr) return MMSFUNC_E_GENERAL;
    MMSAddress at(m_Info, nullptr, address);
    if (!at.isResolved() || at.setChVector(indices, count) < 0) return MMSFUNC_E_GENERAL;
    return at.setValue(value, 0, 1, 0, 0, tag) < 0 ? MMSFUNC_E_GENERAL : 0;
}

// Null text is stored as an empty string. The size includes the terminator: "DNTP" is passed with
// 5.
kerr_t LibraryInfoField::setText(const char* address, const unsigned int* indices, unsigned int count,
                                 const char* text, unsigned int tag) {
    if (text == nullptr) text = "";
    KVariant value;
    (void)value.setString(text, (unsigned int)strlen(text) + 1);
    return set(address, indices, count, value, tag);
}

// A failed read, a null string and an empty parameter all give an empty result; use get to tell
// them apart.
std::string LibraryInfoField::text(const char* address, const unsigned int* indices, unsigned int count) const {
    KVariant value;
    if (get(address, indices, count, value, 0) < 0 || value.toString() == nullptr) return std::string();
    return value.toString();
}

// A value that cannot be read counts as not protected.
bool LibraryInfoField::isProtected() const {
    KVariant value;
    return get(C::ADDR_PROTECT, nullptr, 0, value, 0) >= 0 && value.toInt32() != 0;
}

// Takes the lock because the defaults are copied by the shared factory, not by the instance.
kerr_t LibraryInfoField::reset() {
    if (m_Info == nullptr) return kNoInfo;
    std::lock_guard<std::mutex> hold(infoFieldFactoryLock());
    return factory().copyDefPrm(m_Info, nullptr, nullptr) < 0 ? MMSFUNC_E_GENERAL : 0;
}

// Needs an address with at least two levels, otherwise 0. Both limits count, so 0 to 7 gives 8.
unsigned int LibraryInfoField::arraySize(const char* address) const {
    if (m_Info == nullptr) return 0;
    MMSAddress at(m_Info, nullptr, address);
    if (!at.isResolved() || at.levelNum() < 2) return 0;
    return at.getChMax(1) - at.getChMin(1) + 1;
}

kerr_t LibraryInfoField::importImage(unsigned char* data, unsigned int size) {
    if (m_Info == nullptr) return kNoInfo;
    if (data == nullptr || size == 0) return MMSFUNC_E_GENERAL;
    return m_Info->importData(data, size, nullptr, 0, nullptr, nullptr, 0, nullptr, 0, 0, 1, 0, 0, nullptr) < 0
               ? MMSFUNC_E_GENERAL
               : 0;
}

// Once a field exists the result is 0, so stamp parts that could not be read do not show in it.
kerr_t LibraryInfoField::dateTime(FILECACHE::FileAccessor::DateTime& out, bool local) const {
    if (m_Info == nullptr) return kNoInfo;
    const char* const paths[6] = {C::ADDR_TIMESTAMP_YEAR, C::ADDR_TIMESTAMP_MONTH,  C::ADDR_TIMESTAMP_DAY,
                                  C::ADDR_TIMESTAMP_HOUR, C::ADDR_TIMESTAMP_MINUTE, C::ADDR_TIMESTAMP_SECOND};
    infofield::readStamp(
        paths, [this](const char* path, KVariant& value) { return get(path, nullptr, 0, value, 0); }, local, out);
    return 0;
}

// A failed write is only noted and the rest are still tried, so an error means that some values
// may be missing, not that nothing was written.
kerr_t LibraryInfoField::writeStoreInfo(const std::vector<OrvaneModuleInfo>& table, const char* title,
                                        const char* comment, const char* ownerName, const Label& label,
                                        unsigned int tag) {
    // The time is taken once before the writes, so all six stamp parts belong to the same moment.
    unsigned int t[6] = {0, 0, 0, 0, 0, 0};
    bool bad = getUtcDateTime(&t[0], &t[1], &t[2], &t[3], &t[4], &t[5]) < 0;
    if (setText(C::ADDR_PRODUCTSERIESNAME, nullptr, 0, productSeriesName(), tag) < 0) bad = true;
    if (setText(C::ADDR_PRODUCTSUBNAME, nullptr, 0, productName(), tag) < 0) bad = true;
    if (set(C::ADDR_INCLUDED_CHNUM, nullptr, 0, KVariant((unsigned int)table.size()), tag) < 0) bad = true;
    const unsigned int slotCount = arraySize(C::ADDR_CHTYPE);
    // Walks every slot, not just the used ones, so entries of an earlier store cannot remain. With
    // 8 slots and 3 modules, slots 0 to 2 get type tag and id, and 3 to 7 get an empty tag and id
    // 0.
    for (unsigned int i = 0; i < slotCount; ++i) {
        const unsigned int at[2] = {0, i};
        const bool used = i < table.size();
        const char* tagText = used ? OrvaneModuleInfo::getTypeTag(table[i].getType()) : "";
        if (setText(C::ADDR_CHTYPE, at, 2, tagText != nullptr ? tagText : "", tag) < 0) bad = true;
        if (set(C::ADDR_CH, at, 2, KVariant(used ? table[i].getId() : 0u), tag) < 0) bad = true;
    }
    // Each store leaves the item unprotected. set does not look at the old flag, so a caller that
    // honours protection has to ask isProtected beforehand.
    if (set(C::ADDR_PROTECT, nullptr, 0, KVariant(0), tag) < 0) bad = true;
    if (setText(C::ADDR_TITLE, nullptr, 0, title, tag) < 0) bad = true;
    if (setText(C::ADDR_COMMENT, nullptr, 0, comment, tag) < 0) bad = true;
    if (setText(C::ADDR_OWNERNAME, nullptr, 0, ownerName, tag) < 0) bad = true;
    if (setText(C::ADDR_CATEGORY, nullptr, 0, label.category.c_str(), tag) < 0) bad = true;
    if (setText(C::ADDR_NAME, nullptr, 0, label.name.c_str(), tag) < 0) bad = true;
    if (setText(C::ADDR_COLOR, nullptr, 0, label.color.c_str(), tag) < 0) bad = true;
    if (setText(C::ADDR_ICON, nullptr, 0, label.icon.c_str(), tag) < 0) bad = true;
    if (set(C::ADDR_RATING, nullptr, 0, KVariant(0u), tag) < 0) bad = true;
    // The paths have to stand in the order in which getUtcDateTime fills t, because both are
    // paired by index.
    const char* const stamp[6] = {C::ADDR_TIMESTAMP_YEAR, C::ADDR_TIMESTAMP_MONTH,  C::ADDR_TIMESTAMP_DAY,
                                  C::ADDR_TIMESTAMP_HOUR, C::ADDR_TIMESTAMP_MINUTE, C::ADDR_TIMESTAMP_SECOND};
    for (unsigned int i = 0; i < 6; ++i)
        if (set(stamp[i], nullptr, 0, KVariant(t[i]), tag) < 0) bad = true;
    return bad ? MMSFUNC_E_GENERAL : 0;
}

}  // namespace MMSFUNC
