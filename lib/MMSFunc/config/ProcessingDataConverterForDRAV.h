// Head-amp gains of older exported Processing data, limited to this
// platform's range before the data is imported.
#ifndef MMSFUNC_CONFIG_PROCESSINGDATACONVERTERFORDRAV_H
#define MMSFUNC_CONFIG_PROCESSINGDATACONVERTERFORDRAV_H

#include "klib/klib_status.h"

namespace MMSFUNC {

class ProcessingDataConverterForDRAV {
public:
    ProcessingDataConverterForDRAV() {}
    virtual ~ProcessingDataConverterForDRAV() {}

    static kerr_t initialize() { return 0; }
    // The 16 built-in head-amp gains of the export limited to 0 ... 6400;
    // 0x80000000 without data or when they cannot be read, else the write's
    // status.
    static kerr_t convertGain(void* data, unsigned int size);

private:
    static bool m_initialized;
};

}  // namespace MMSFUNC

#endif
