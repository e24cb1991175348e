// Mixing data of the older console family taken over into this platform's parameters.
// Until the conversion itself is built it changes nothing and answers 0.
#ifndef MMSFUNC_CONFIG_MIXINGDATACONVERTERFORDRAV_H
#define MMSFUNC_CONFIG_MIXINGDATACONVERTERFORDRAV_H

#include "klib/klib_status.h"

namespace MMS {
class IField;
}

namespace MMSFUNC {

class MixingDataConverterForDRAV {
public:
    static kerr_t convertMixing(MMS::IField* field);
};

}  // namespace MMSFUNC

#endif
