// Conversion of parameter data written by older data versions of this
// console's own setup field. The front owns the family implementation it
// creates in initialize; every conversion is forwarded to it.
//
// Runs in the calling thread on the fields it is handed.
#ifndef MMSFUNC_DATACONVERTER_H
#define MMSFUNC_DATACONVERTER_H

#include "klib/klib_status.h"

namespace MMS {
class IField;
}

namespace MMSFUNC {

class IDataContainer;

// Selector bit of the conversion of recall-safe targets written before V4.00.
constexpr unsigned int DATACONVERT_RECALLSAFE_PREV_V400 = 0x100000;
// Packed version code of V4.00a: older data (and not 0) is converted.
constexpr unsigned int DATACONVERT_VERSION_V400 = 0x56040000;

class IDataConverterImpl {
public:
    virtual ~IDataConverterImpl() {}
    virtual kerr_t initialize() = 0;
    virtual kerr_t convert(unsigned int flags, IDataContainer* container, unsigned int version, const char* name,
                           IDataContainer* source) const = 0;
    virtual kerr_t convert(unsigned int flags, unsigned int fieldIndex, MMS::IField* field, unsigned int version,
                           const char* name, IDataContainer* source) const = 0;
};

class DataConverter {
public:
    DataConverter();
    virtual ~DataConverter();
    DataConverter(const DataConverter&) = delete;
    DataConverter& operator=(const DataConverter&) = delete;

    // 0x80000003 when the implementation cannot be made, else its
    // initialize result.
    kerr_t initialize();
    // 0x80000002 before initialize; else the implementation's answer (1
    // converted, 0 nothing to do, or a failure).
    kerr_t convert(unsigned int flags, IDataContainer* container, unsigned int version, const char* name,
                   IDataContainer* source) const;
    kerr_t convert(unsigned int flags, unsigned int fieldIndex, MMS::IField* field, unsigned int version,
                   const char* name, IDataContainer* source) const;

private:
    IDataConverterImpl* m_pImpl;
};

}  // namespace MMSFUNC

#endif
