#include "MMSFunc/config/FxDataConverterForDRAV.h"

namespace MMSFUNC {

kerr_t FxDataConverterForDRAV::convertFx(MMS::IField*) { return 0; }

}  // namespace MMSFUNC
