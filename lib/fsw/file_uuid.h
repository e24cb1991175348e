// Fresh identities for container, scene and library files.
#ifndef FSW_FILE_UUID_H
#define FSW_FILE_UUID_H

#include "klib/klib_status.h"

// Writes the first length bytes of a new random (version 4) UUID in RFC 4122
// byte order; positions from 16 on are written as 0, a length of 0 or less
// writes nothing. 0.
kerr_t file_getUuid(void* buffer, int length);

// Builds a UUID from the first length bytes of each block (missing bytes 0,
// bytes from 16 on not part of it) and writes 1 into flag (when given) when
// the two are equal, else 0. 0; 0x80000000 for a missing block.
kerr_t file_compareData(const void* first, const void* second, int length, int* flag);

#endif
