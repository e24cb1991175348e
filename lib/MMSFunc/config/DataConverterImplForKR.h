// This family's conversion of older data versions: recall-safe target masks
// of the setup field written before V4.00 (bit 6 set: bits 8 and 9 join it
// as the new target bits).
#ifndef MMSFUNC_CONFIG_DATACONVERTERIMPLFORKR_H
#define MMSFUNC_CONFIG_DATACONVERTERIMPLFORKR_H

#include "MMSFunc/DataConverter.h"

namespace MMSFUNC {

class DataConverterImplForKR : public IDataConverterImpl {
public:
    typedef kerr_t (DataConverterImplForKR::*FieldConversion)(unsigned int flags, unsigned int fieldIndex,
                                                              MMS::IField* field, IDataContainer* source) const;

    kerr_t initialize() override { return 0; }
    kerr_t convert(unsigned int flags, IDataContainer* container, unsigned int version, const char* name,
                   IDataContainer* source) const override;
    kerr_t convert(unsigned int flags, unsigned int fieldIndex, MMS::IField* field, unsigned int version,
                   const char* name, IDataContainer* source) const override;
    // The container route when a container is given, else the field route.
    kerr_t convert(unsigned int flags, IDataContainer* container, unsigned int fieldIndex, MMS::IField* field,
                   unsigned int version, const char* name, IDataContainer* source) const;

    kerr_t prevToV400(unsigned int flags, IDataContainer* container, IDataContainer* source) const;
    kerr_t prevToV400(unsigned int flags, unsigned int fieldIndex, MMS::IField* field, IDataContainer* source) const;
    kerr_t commonAllConverter(unsigned int flags, IDataContainer* container, IDataContainer* source,
                              const unsigned int* fieldIndices, unsigned int count, FieldConversion conversion) const;

    // The target-mask rule: (old & ~0x340) | 0x300 when bit 6 is set.
    static unsigned int convertRecallSafeTarget(unsigned int target) {
        return (target & 0x40u) != 0 ? ((target & ~0x340u) | 0x300u) : target;
    }
    // Applies the rule to every value of the node (every index of its
    // collection level); 1 when some value changed and the row was written
    // back, 0 unchanged or absent from the field, 0x80000000 when the read or
    // write failed.
    static kerr_t convertRecallSafeRow(MMS::IField* field, const char* path);

private:
    static bool isOlderVersion(unsigned int version) { return version == 0 || version < DATACONVERT_VERSION_V400; }
};

}  // namespace MMSFUNC

#endif
