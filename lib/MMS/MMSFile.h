// The parameter store's file reading over the file-system wrapper, used by
// the descriptor parser.
#ifndef MMS_MMSFILE_H
#define MMS_MMSFILE_H

#include "klib/klib_status.h"

namespace MMS {

struct T_MMS_FILE;

// Mode bit 0 asks for reading (required), bit 1 for an existing file; the file
// is opened for binary reading. Every failure is 0x80000000.
kerr_t mmsFileOpen(T_MMS_FILE** file, const char* path, unsigned int mode);
// Up to size bytes; fewer at the end of the file.
kerr_t mmsFileRead(void* buffer, unsigned int* bytesRead, unsigned int size, T_MMS_FILE* file);
kerr_t mmsFileClose(T_MMS_FILE* file);

}  // namespace MMS

#endif
