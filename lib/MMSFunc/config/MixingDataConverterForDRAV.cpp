#include "MMSFunc/config/MixingDataConverterForDRAV.h"

namespace MMSFUNC {

kerr_t MixingDataConverterForDRAV::convertMixing(MMS::IField*) { return 0; }

}  // namespace MMSFUNC
