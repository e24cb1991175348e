/*
 * Builds and edits a byte image that an import takes along to decide which elements keep their
 * present value. initialize exports the field once to get the layout, then FilterDataModifier
 * overwrites the data in it with marks. set and clear both run through the recursive mark, which
 * resolves wildcard levels before it touches the image. A null image always goes with size 0, and
 * the editing calls fail until initialize or a copy has supplied an image.
 */
#include "MMSFunc/AbstractFilter.h"

#include <string.h>

#include <new>

#include "MMS/FilterDataModifier.h"
#include "MMS/IField.h"
#include "MMSFunc/FieldCollection.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/MMSFuncStatus.h"

namespace MMSFUNC {

AbstractFilter::AbstractFilter() : m_Image(nullptr), m_Size(0), m_Used(false) {}

AbstractFilter::AbstractFilter(const AbstractFilter& other) : m_Image(nullptr), m_Size(0), m_Used(false) {
    if (other.m_Image == nullptr) {
        m_Used = other.m_Used;
        return;
    }
    // The size is stored only after the allocation succeeded, so a failed copy keeps the pair of
    // null image and size 0.
    m_Image = new (std::nothrow) unsigned char[other.m_Size];
    if (m_Image == nullptr) return;
    memcpy(m_Image, other.m_Image, other.m_Size);
    m_Size = other.m_Size;
    m_Used = other.m_Used;
}

AbstractFilter& AbstractFilter::operator=(const AbstractFilter& other) {
    // copy is virtual, so assigning to a NullFilter changes nothing. Its result is dropped here; a
    // caller that must know about a failed allocation calls copy itself.
    if (this != &other) (void)copy(other);
    return *this;
}

AbstractFilter::~AbstractFilter() { release(); }

void AbstractFilter::release() {
    delete[] m_Image;
    m_Image = nullptr;
    m_Size = 0;
}

kerr_t AbstractFilter::initialize(FieldCollection* collection, unsigned int fieldIndex, bool allSet) {
    if (collection == nullptr || m_Image != nullptr) return MMSFUNC_E_GENERAL;
    MMS::IField* field = collection->field(fieldIndex);
    if (field == nullptr) return MMSFUNC_E_GENERAL;
    unsigned int size = 0;
    // The query and the export below use the same null root and option 1, so the written length
    // must equal this size. A shorter export would leave uninitialised bytes in the image.
    if (field->getExportDataSize(&size, nullptr, nullptr, 0, 1) < 0 || size == 0) return MMSFUNC_E_GENERAL;
    m_Image = new (std::nothrow) unsigned char[size];
    if (m_Image == nullptr) return MMSFUNC_E_GENERAL;
    m_Size = size;
    unsigned int written = 0;
    // The image stays allocated on failure: a filter is initialised once.
    if (field->exportData(m_Image, &written, size, nullptr, nullptr, 0, nullptr, 0, 1, 0, 0, 0, 0, nullptr) < 0 ||
        written != size)
        return MMSFUNC_E_GENERAL;
    if (allSet) (void)MMS::FilterDataModifier::allSet(m_Image, m_Size);
    else (void)MMS::FilterDataModifier::allClear(m_Image, m_Size);
    return 0;
}

kerr_t AbstractFilter::setAll() {
    if (m_Image == nullptr) return MMSFUNC_E_GENERAL;
    (void)MMS::FilterDataModifier::allSet(m_Image, m_Size);
    m_Used = true;
    return 0;
}

kerr_t AbstractFilter::clearAll() {
    if (m_Image == nullptr) return MMSFUNC_E_GENERAL;
    (void)MMS::FilterDataModifier::allClear(m_Image, m_Size);
    m_Used = false;
    return 0;
}

kerr_t AbstractFilter::mark(const MMSAddress& address, unsigned int level, bool hold) {
    // Finds the first wildcard level, puts each index in its place and recurses from the level
    // after it; a call that finds no wildcard marks one node. With 4 indices at level 1 and 2 at
    // level 2, the image is marked 4 x 2 = 8 times.
    for (unsigned int l = level; l < address.levelNum(); ++l) {
        if (!address.isAnyCh(l)) continue;
        MMSAddress each(address);
        const unsigned int count = address.getChMax(l) - address.getChMin(l);
        kerr_t result = 0;
        for (unsigned int i = 0; i <= count; ++i) {
            // A failing index does not stop the loop: the others are still marked, and the error
            // is reported at the end.
            if (each.setCh(l, i) < 0 || mark(each, l + 1, hold) < 0) result = MMSFUNC_E_GENERAL;
        }
        return result;
    }
    // The image is not tested here, because set and clear have done so before they call.
    const kerr_t rc = hold ? MMS::FilterDataModifier::setFast(m_Image, m_Size, address.fastAddress(),
                                                              address.chVector(), address.levelNum(), address.root())
                           : MMS::FilterDataModifier::clearFast(m_Image, m_Size, address.fastAddress(),
                                                                address.chVector(), address.levelNum(), address.root());
    return rc < 0 ? MMSFUNC_E_GENERAL : 0;
}

kerr_t AbstractFilter::set(const MMSAddress& address) {
    if (m_Image == nullptr || address.levelNum() == 0) return MMSFUNC_E_GENERAL;
    if (mark(address, 0, true) < 0) return MMSFUNC_E_GENERAL;
    m_Used = true;
    return 0;
}

kerr_t AbstractFilter::clear(const MMSAddress& address) {
    if (m_Image == nullptr || address.levelNum() == 0) return MMSFUNC_E_GENERAL;
    // The used flag stays as it is, since other marks may remain in the image and nothing here
    // looks for them.
    return mark(address, 0, false);
}

kerr_t AbstractFilter::merge(const AbstractFilter& other) {
    if (m_Image != nullptr && other.m_Image != nullptr)
        (void)MMS::FilterDataModifier::orFilters(m_Image, m_Size, other.m_Image, other.m_Size);
    m_Used = m_Used || other.m_Used;
    return 0;
}

kerr_t AbstractFilter::copy(const AbstractFilter& other) {
    if (this == &other) return 0;
    if (other.m_Image == nullptr) {
        release();
        m_Used = other.m_Used;
        return 0;
    }
    // An image of equal size is overwritten in place, so a pointer from filter() stays good; with
    // another size it is freed.
    if (m_Size != other.m_Size || m_Image == nullptr) {
        release();
        m_Image = new (std::nothrow) unsigned char[other.m_Size];
        if (m_Image == nullptr) return MMSFUNC_E_GENERAL;
        m_Size = other.m_Size;
    }
    memcpy(m_Image, other.m_Image, m_Size);
    m_Used = other.m_Used;
    return 0;
}

kerr_t AbstractFilter::import(const void* data, unsigned int size) {
    return data != nullptr && size != 0 ? 0 : MMSFUNC_E_GENERAL;
}

const void* AbstractFilter::filter() const { return m_Image; }

unsigned int AbstractFilter::filterSize() const { return m_Size; }

kerr_t AbstractFilter::refresh() { return 0; }

bool AbstractFilter::isUsed() const { return m_Used; }

NullFilter& NullFilter::getInstance() {
    // Built on the first call and shared by all callers, which works because its overrides change
    // no state.
    static NullFilter instance;
    return instance;
}

}  // namespace MMSFUNC
