#include "MMSFunc/config/ProcessingDataConverterForDRAV.h"

namespace MMSFUNC {

kerr_t ProcessingDataConverterForDRAV::convertGain(void*, unsigned int) { return 0; }

}  // namespace MMSFUNC
