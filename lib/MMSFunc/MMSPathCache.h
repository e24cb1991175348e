// Paths resolved into node indices once, for callers that bind the same few
// addresses by name on every key press or lamp change. Each bind takes the
// field afresh from its collection (a restarted store has new fields) and
// resolves the path again whenever that field is another object than the
// one the indices came from, so no field is ever reached through the cache.
#ifndef MMSFUNC_MMSPATHCACHE_H
#define MMSFUNC_MMSPATHCACHE_H

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "MMSFunc/MMSAddress.h"

namespace MMSFUNC {

class FieldCollection;

class MMSPathCache {
public:
    // As MMSAddress::setAddress(collection, fieldIndex, root, path); root
    // must outlive the cache (a literal, as the callers pass). A hit
    // allocates nothing.
    kerr_t bind(MMSAddress& address, FieldCollection* collection, unsigned int fieldIndex, const char* root,
                const char* path);

private:
    struct Entry {
        std::string path;  // the map's key views it
        unsigned int fieldIndex = 0;
        const char* root = nullptr;
        const void* field = nullptr;  // compared only, never followed
        std::vector<unsigned int> fast;
    };
    std::mutex m_Mutex;
    std::unordered_map<std::string_view, std::unique_ptr<Entry>> m_Entries;
};

}  // namespace MMSFUNC

#endif
