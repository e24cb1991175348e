/*
 * Forwards conversions to an implementation object that it creates on the first initialize and
 * deletes in its destructor.
 */
#include "MMSFunc/DataConverter.h"

#include <new>

#include "MMSFunc/config/DataConverterImplForKR.h"

namespace MMSFUNC {

DataConverter::DataConverter() : m_pImpl(nullptr) {}

DataConverter::~DataConverter() { delete m_pImpl; }

kerr_t DataConverter::initialize() {
    // A repeated call keeps the existing object and only runs its initialize again.
    if (m_pImpl == nullptr) m_pImpl = new (std::nothrow) DataConverterImplForKR();
    if (m_pImpl == nullptr) return (kerr_t)0x80000003;
    return m_pImpl->initialize();
}

kerr_t DataConverter::convert(unsigned int flags, IDataContainer* container, unsigned int version, const char* name,
                              IDataContainer* source) const {
    // The implementation exists only after initialize; the distinct code tells a missing
    // initialize from a failed conversion.
    if (m_pImpl == nullptr) return (kerr_t)0x80000002;
    return m_pImpl->convert(flags, container, version, name, source);
}

kerr_t DataConverter::convert(unsigned int flags, unsigned int fieldIndex, MMS::IField* field, unsigned int version,
                              const char* name, IDataContainer* source) const {
    if (m_pImpl == nullptr) return (kerr_t)0x80000002;
    return m_pImpl->convert(flags, fieldIndex, field, version, name, source);
}

}  // namespace MMSFUNC
