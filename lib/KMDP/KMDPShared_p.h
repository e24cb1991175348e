// Definitions that several sources of the module share: one definition
// here, so that the sources can also be compiled together.
#ifndef KMDP_KMDPSHARED_P_H
#define KMDP_KMDPSHARED_P_H

#include <stdint.h>

namespace KMDP {

const uint32_t kSocketIds = 64;  // socket ids of the layer: 0 to 63

}  // namespace KMDP

#endif
