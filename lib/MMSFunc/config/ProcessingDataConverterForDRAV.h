// Head-amp gains of older exported Processing data, converted before the data is imported.
// Until the conversion itself is built it changes nothing and answers 0.
#ifndef MMSFUNC_CONFIG_PROCESSINGDATACONVERTERFORDRAV_H
#define MMSFUNC_CONFIG_PROCESSINGDATACONVERTERFORDRAV_H

#include "klib/klib_status.h"

namespace MMS {
class IField;
}

namespace MMSFUNC {

class ProcessingDataConverterForDRAV {
public:
    static kerr_t convertGain(void* data, unsigned int size);
};

}  // namespace MMSFUNC

#endif
