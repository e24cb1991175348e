// Plain types of the base library.
#ifndef KLIB_KLIB_TYPES_H
#define KLIB_KLIB_TYPES_H

#include <stdint.h>

// Sizes and indices, 32 bits on every platform.
typedef uint32_t ksize32_t;

#endif
