/*
 * Binds addresses from remembered node indices, one entry per path text. A bind fetches the field,
 * looks the path up under the mutex and, on a match, hands the stored indices to the address;
 * otherwise the address resolves the path itself and the entry takes over the result.
 */
#include "MMSFunc/MMSPathCache.h"

#include "MMSFunc/FieldCollection.h"
#include "MMSFunc/MMSFuncStatus.h"

namespace MMSFUNC {

kerr_t MMSPathCache::bind(MMSAddress& address, FieldCollection* collection, unsigned int fieldIndex,
                          const char* root, const char* path) {
    if (collection == nullptr || path == nullptr) return MMSFUNC_E_GENERAL;
    MMS::IField* field = collection->field(fieldIndex);
    if (field == nullptr) return MMSFUNC_E_GENERAL;
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto it = m_Entries.find(std::string_view(path));
    if (it != m_Entries.end()) {
        const Entry& e = *it->second;
        // The root is compared by pointer, so equal text at another address resolves again and
        // replaces the entry.
        if (e.field == field && e.fieldIndex == fieldIndex && e.root == root)
            return address.setAddress(field, root, e.fast.data(), (unsigned int)e.fast.size());
    }
    const kerr_t status = address.setAddress(field, root, path);
    if (status < 0 || !address.isResolved()) return status < 0 ? status : MMSFUNC_E_GENERAL;
    if (it == m_Entries.end()) {
        std::unique_ptr<Entry> fresh(new Entry);
        fresh->path = path;
        // The key views the string inside the heap-held entry, which stays put when the map
        // rehashes; changing path later would break the lookup.
        const std::string_view key(fresh->path);
        it = m_Entries.emplace(key, std::move(fresh)).first;
    }
    Entry& e = *it->second;
    e.fieldIndex = fieldIndex;
    e.root = root;
    e.field = field;
    e.fast.assign(address.fastAddress(), address.fastAddress() + address.levelNum());
    return status;
}

}  // namespace MMSFUNC
