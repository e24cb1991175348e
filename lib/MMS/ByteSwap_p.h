// Definitions that several sources of the module share: one definition
// here, so that the sources can also be compiled together.
#ifndef MMS_BYTESWAP_P_H
#define MMS_BYTESWAP_P_H

#include <stdint.h>

namespace MMS {

// Byte order reversed, for exports written on a machine of the other order.
inline uint32_t swap32(uint32_t v) { return __builtin_bswap32(v); }
inline uint16_t swap16(uint16_t v) { return (uint16_t)__builtin_bswap16(v); }

}  // namespace MMS

#endif
