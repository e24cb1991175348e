/*
 * Keeps a private byte image of a field, or of the part below one address, that can be read,
 * edited and written back without touching the live field in between. The image comes from an
 * export (fill) or from foreign bytes (take); both note the root and the base address it was taken
 * at. getValue and setValue need that base to turn a full address into one relative to the image.
 * recallToField imports the image into the field, optionally through a filter.
 */
#include "MMSFunc/FieldCache.h"

#include <string.h>

#include <new>

#include "MMS/DataAccessor.h"
#include "MMS/IField.h"
#include "MMSFunc/AbstractFilter.h"
#include "MMSFunc/MMSFuncStatus.h"

namespace MMSFUNC {

namespace {

constexpr unsigned char kMarkOwn = 1;

}  // namespace

FieldCache::FieldCache() : m_Data(nullptr), m_Size(0) {}

FieldCache::~FieldCache() { delete[] m_Data; }

// The members are set to null first because the assignment frees the old buffer before it copies.
FieldCache::FieldCache(const FieldCache& other) : m_Data(nullptr), m_Size(0) { *this = other; }

FieldCache& FieldCache::operator=(const FieldCache& other) {
    if (this == &other) return *this;
    uncache();
    if (!other.isCached()) return *this;
    m_Data = new (std::nothrow) unsigned char[other.m_Size];
    // On a failed allocation the cache stays in the empty state that uncache left, without root or
    // base.
    if (m_Data == nullptr) return *this;
    memcpy(m_Data, other.m_Data, other.m_Size);
    m_Size = other.m_Size;
    m_Root = other.m_Root;
    m_Base = other.m_Base;
    return *this;
}

void FieldCache::uncache() {
    delete[] m_Data;
    m_Data = nullptr;
    m_Size = 0;
    m_Root.clear();
    m_Base = MMSAddress();
}

bool FieldCache::reserve(unsigned int size) {
    // A buffer of the same size is kept with its old bytes; otherwise everything is dropped, root
    // and base included. Callers therefore set root and base after this call, not before.
    if (m_Data != nullptr && size == m_Size) return true;
    uncache();
    m_Data = new (std::nothrow) unsigned char[size];
    if (m_Data == nullptr) return false;
    m_Size = size;
    return true;
}

// A null address captures the whole field, any other only the part below it. The size query and
// the export must get the same root, address and option, or the buffer would not fit.
kerr_t FieldCache::fill(MMS::IField* field, const char* root, const MMSAddress* address, unsigned char option) {
    if (field == nullptr) return MMSFUNC_E_GENERAL;
    if (address != nullptr && address->levelNum() == 0) return MMSFUNC_E_GENERAL;
    unsigned int size = 0;
    kerr_t rc = address == nullptr
                    ? field->getExportDataSize(&size, root, nullptr, 0, option)
                    : field->getExportDataSizeFast(&size, root, address->fastAddress(), address->levelNum(), option);
    if (rc < 0 || size == 0) return MMSFUNC_E_GENERAL;
    if (!reserve(size)) return MMSFUNC_E_GENERAL;
    unsigned int length = 0;
    rc = address == nullptr
             ? field->exportData(m_Data, &length, size, root, nullptr, 0, nullptr, 0, option, 1, 0, 0, 1, nullptr)
             : field->exportDataFast(m_Data, &length, size, root, address->fastAddress(), address->chVector(),
                                     address->levelNum(), option, 1, 0, 0, 1, nullptr);
    // A failed export may have written part of the buffer, so the image is dropped rather than
    // left half filled.
    if (rc < 0 || length == 0 || length > size) {
        uncache();
        return MMSFUNC_E_GENERAL;
    }
    // The export may write less than the query announced. With 120 announced and 100 written
    // m_Size becomes 100, and the next request for 120 allocates anew.
    m_Size = length;
    m_Root = root != nullptr ? root : "";
    m_Base = address != nullptr ? *address : MMSAddress();
    return 0;
}

kerr_t FieldCache::storeFromField(MMS::IField* field, const char* root) { return fill(field, root, nullptr, 1); }

kerr_t FieldCache::storeFromField(MMS::IField* field, const char* root, const MMSAddress& address,
                                  unsigned char option) {
    return fill(field, root, &address, option);
}

kerr_t FieldCache::makeDefaultField(MMS::IField* field, const char* root, const MMSAddress& address,
                                    unsigned char option) {
    // The export supplies the layout that setValue needs. Elements whose default cannot be read or
    // set keep the captured live value.
    kerr_t rc = fill(field, root, &address, option);
    if (rc < 0) return rc;
    writeDefaults(address);
    return 0;
}

// Walks the tree depth first; a node without children is an element and gets its default.
void FieldCache::writeDefaults(const MMSAddress& address) {
    const unsigned int children = address.getChildNodeNum();
    if (children == 0) {
        kerr_t status = 0;
        const KVariant value = address.getDefault(&status);
        if (status >= 0) (void)setValue(address, value);
        return;
    }
    for (unsigned int n = 0; n < children; ++n) {
        MMSAddress child = address.getChildAddress(n);
        if (!child.isResolved()) continue;
        // The child's own index is its deepest level, so that is the one to count through.
        const unsigned int level = child.levelNum() - 1;
        const unsigned int last = child.getChMax(level);
        // The maximum is inclusive: 3 gives four passes. Indices rise, so the first one refused
        // ends this level.
        for (unsigned int i = 0; i <= last; ++i) {
            if (child.setCh(level, i) < 0) break;
            writeDefaults(child);
        }
    }
}

kerr_t FieldCache::take(MMS::IField* field, const char* root, const MMSAddress* address, const void* data,
                        unsigned int size) {
    if (field == nullptr) return MMSFUNC_E_GENERAL;
    // No data counts as success and leaves the present image, root and base alone.
    if (data == nullptr || size == 0) return 0;
    if (address != nullptr && address->levelNum() == 0) return MMSFUNC_E_GENERAL;
    if (!reserve(size)) return MMSFUNC_E_GENERAL;
    // The bytes are copied, so the caller may free or change its own afterwards.
    memcpy(m_Data, data, size);
    m_Root = root != nullptr ? root : "";
    m_Base = address != nullptr ? *address : MMSAddress();
    return 0;
}

kerr_t FieldCache::importData(MMS::IField* field, const char* root, const void* data, unsigned int size) {
    return take(field, root, nullptr, data, size);
}

kerr_t FieldCache::importData(MMS::IField* field, const char* root, const MMSAddress& address, const void* data,
                              unsigned int size) {
    return take(field, root, &address, data, size);
}

unsigned char FieldCache::importOption(bool o1, bool o2, bool o3) {
    unsigned char option = 0;
    if (o1) option |= 0x10;
    // The second flag works inverted: its bit is set when the flag is false. (false, false, true)
    // gives 0x02 | 0x01 = 0x03, and (true, true, false) gives 0x10.
    if (!o2) option |= 0x02;
    if (o3) option |= 0x01;
    return option;
}

kerr_t FieldCache::recallToField(MMS::IField* field, const char* root, const AbstractFilter* filter,
                                 unsigned char setType, bool o1, bool o2, bool o3) {
    if (field == nullptr || !isCached()) return MMSFUNC_E_GENERAL;
    // The import converts the byte order in place; the image stays ours.
    kerr_t rc = field->importData(m_Data, m_Size, filter != nullptr ? filter->filter() : nullptr,
                                  filter != nullptr ? filter->filterSize() : 0, root, nullptr, 0, nullptr, 0, setType,
                                  kMarkOwn, importOption(o1, o2, o3), 0, nullptr);
    return rc < 0 ? MMSFUNC_E_GENERAL : 0;
}

kerr_t FieldCache::recallToField(MMS::IField* field, const char* root, const MMSAddress& address,
                                 const AbstractFilter* filter, unsigned char setType, bool o1, bool o2, bool o3) {
    if (field == nullptr || !isCached() || address.levelNum() == 0) return MMSFUNC_E_GENERAL;
    // The address goes in with all its levels because it names a place in the live field; only
    // access to the image itself uses relative addresses.
    kerr_t rc = field->importDataFast(m_Data, m_Size, filter != nullptr ? filter->filter() : nullptr,
                                      filter != nullptr ? filter->filterSize() : 0, root, address.fastAddress(),
                                      address.chVector(), address.levelNum(), setType, kMarkOwn,
                                      importOption(o1, o2, o3), 0, nullptr);
    return rc < 0 ? MMSFUNC_E_GENERAL : 0;
}

kerr_t FieldCache::relative(const MMSAddress& address, Relative& out) const {
    // The leading levels are the base's own; they are not compared.
    const unsigned int skip = m_Base.levelNum();
    // An address must reach below the base. This also keeps the unsigned subtraction from
    // wrapping.
    if (address.levelNum() <= skip) return MMSFUNC_E_GENERAL;
    out.levels = address.levelNum() - skip;
    // With a base of 2 levels and an address of 5, entries 2 to 4 move to positions 0 to 2 and
    // levels is 3.
    for (unsigned int i = 0; i < out.levels; ++i) {
        out.fast[i] = address.fastAddress()[skip + i];
        out.ch[i] = address.chVector()[skip + i];
    }
    return 0;
}

KVariant FieldCache::getValue(const MMSAddress& address, kerr_t* status) const {
    KVariant value;
    Relative rel;
    kerr_t rc = MMSFUNC_E_GENERAL;
    if (isCached() && relative(address, rel) >= 0) {
        rc = MMS::DataAccessor::getPrmFast(&value, m_Data, m_Size, rootOrNull(), rel.fast, rel.ch, rel.levels);
        if (rc < 0) {
            // A failed read may have left something in value, so the caller gets an empty one.
            value = KVariant();
            rc = MMSFUNC_E_GENERAL;
        } else {
            rc = 0;
        }
    }
    if (status != nullptr) *status = rc;
    return value;
}

kerr_t FieldCache::setValue(const MMSAddress& address, const KVariant& value) {
    Relative rel;
    if (!isCached() || relative(address, rel) < 0) return MMSFUNC_E_GENERAL;
    // Only the image changes; the live field sees the new value after a recallToField.
    kerr_t rc = MMS::DataAccessor::setPrmFast(value, m_Data, m_Size, rootOrNull(), rel.fast, rel.ch, rel.levels,
                                              MMS::CATEGORY_SETTYPE_VALUE);
    return rc < 0 ? MMSFUNC_E_GENERAL : 0;
}

}  // namespace MMSFUNC
