// A detached image of one root of a parameter field, or of the part of a
// root below an address, in the field's export format: filled from a live
// field or from file data, read and written value by value, and written back
// into a live field through an optional filter (a recall).
//
// Scenes, libraries, backups and user-level data keep their parameter data in
// caches. A cache is not locked; it belongs to one owner, and the live-field
// calls it makes take the field's own locks. Storing the same root again
// reuses the buffer when the image keeps its size.
#ifndef MMSFUNC_FIELDCACHE_H
#define MMSFUNC_FIELDCACHE_H

#include <string>

#include "MMSFunc/MMSAddress.h"
#include "klib/KVariant.h"
#include "klib/klib_status.h"

namespace MMS {
class IField;
}

namespace MMSFUNC {

class AbstractFilter;

class FieldCache {
public:
    FieldCache();
    ~FieldCache();
    // Deep copies; a copy whose buffer cannot be allocated is left empty.
    FieldCache(const FieldCache& other);
    FieldCache& operator=(const FieldCache& other);

    // Every operation answers 0 or 0x80000000. A root name of null means the
    // field's first root.
    // The whole root (export option 1); the base address becomes empty.
    kerr_t storeFromField(MMS::IField* field, const char* root);
    // The part of the root below an address of at least one level.
    kerr_t storeFromField(MMS::IField* field, const char* root, const MMSAddress& address, unsigned char option);
    // As the previous, then every parameter of the image set to its default
    // as the address's getDefault answers it (special defaults included).
    kerr_t makeDefaultField(MMS::IField* field, const char* root, const MMSAddress& address, unsigned char option);
    // File data as the image; null data or size 0 succeed and keep the image.
    kerr_t importData(MMS::IField* field, const char* root, const void* data, unsigned int size);
    kerr_t importData(MMS::IField* field, const char* root, const MMSAddress& address, const void* data,
                      unsigned int size);

    // Imports the image into the live field. o1: link plug-ins follow the
    // imported values; o2 false: the field raises no change event; o3: the
    // field's option bit 0. The common recall is (setType, false, false, true).
    kerr_t recallToField(MMS::IField* field, const char* root, const AbstractFilter* filter, unsigned char setType,
                         bool o1, bool o2, bool o3);
    kerr_t recallToField(MMS::IField* field, const char* root, const MMSAddress& address,
                         const AbstractFilter* filter, unsigned char setType, bool o1, bool o2, bool o3);

    // One value of the image by its absolute address; the address must lie
    // below the base address. An invalid value on failure.
    KVariant getValue(const MMSAddress& address, kerr_t* status = nullptr) const;
    kerr_t setValue(const MMSAddress& address, const KVariant& value);

    const unsigned char* exportData() const { return m_Data; }
    unsigned int exportDataSize() const { return m_Size; }
    bool isCached() const { return m_Data != nullptr && m_Size > 0; }
    void uncache();

    const std::string& rootName() const { return m_Root; }
    // Only its levels are the cache's own: the field and root text it names
    // are the storing caller's and may be gone.
    const MMSAddress& baseAddress() const { return m_Base; }

private:
    struct Relative {
        unsigned int fast[MMSAddress::MAX_LEVELS];
        unsigned int ch[MMSAddress::MAX_LEVELS];
        unsigned int levels;
    };

    kerr_t fill(MMS::IField* field, const char* root, const MMSAddress* address, unsigned char option);
    kerr_t take(MMS::IField* field, const char* root, const MMSAddress* address, const void* data,
                unsigned int size);
    // Makes the buffer hold exactly size bytes, reusing it when it has them.
    bool reserve(unsigned int size);
    kerr_t relative(const MMSAddress& address, Relative& out) const;
    void writeDefaults(const MMSAddress& address);
    const char* rootOrNull() const { return m_Root.empty() ? nullptr : m_Root.c_str(); }
    static unsigned char importOption(bool o1, bool o2, bool o3);

    std::string m_Root;
    MMSAddress m_Base;
    unsigned char* m_Data;
    unsigned int m_Size;
};

}  // namespace MMSFUNC

#endif
