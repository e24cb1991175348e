// Version codes: a product, firmware or data version packed into 32 bits,
// most significant byte first:
//   bits 31-24  'V' (0x56) or 'R' (0x52)
//   bits 23-16  major, 0 to 255
//   bits 15-8   minor * 10 + sub, each 0 to 9
//   bits 7-0    letter index, 0 to 25 for 'a' to 'z'
// Codes of the same leading letter compare like the versions they encode.
// Shown as "V1.23b"; letter 'a' (index 0) is not shown.
#ifndef KLIB_KLIB_VERSION_H
#define KLIB_KLIB_VERSION_H

#include "klib/klib_status.h"

// letterFlag 1 gives 'V', 0 gives 'R'; the letter is taken in lower case.
// 0; 0x80000000 with *code = 0 when a field is out of range; a null code is a
// debug break and 0x80000000.
kerr_t klib_encodeVersion(unsigned int* code, unsigned int letterFlag, unsigned int major,
                          unsigned int minor, unsigned int sub, int letter);
// Every out may be null. 0; 0x80000000 for a malformed code (nothing written).
kerr_t klib_decodeVersion(unsigned int* letterFlag, unsigned int* major, unsigned int* minor,
                          unsigned int* sub, char* letter, unsigned int code);
// 0; 0x80000000 for a malformed code, which prints "V?.???", or for no buffer.
kerr_t klib_makeVersionString(char* text, unsigned int size, unsigned int code);

#endif
