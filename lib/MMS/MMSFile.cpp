/*
 * Opens, reads and closes a file through a small heap record that carries the wrapper's handle,
 * and folds each wrapper error into one code. A record from a successful open stays with the
 * caller until mmsFileClose frees it.
 */
#include "MMS/MMSFile.h"

#include "MMS/MMSStatus.h"
#include "MMS/MMSSystem.h"
#include "fsw/fsw.h"

namespace MMS {

struct T_MMS_FILE {
    fsw_FileHandle handle;
};

kerr_t mmsFileOpen(T_MMS_FILE** file, const char* path, unsigned int mode) {
    if (!file || !path || !(mode & 0x01)) return MMS_E_GENERAL;
    *file = nullptr;
    T_MMS_FILE* record = static_cast<T_MMS_FILE*>(mmsMalloc(sizeof(T_MMS_FILE)));
    if (!record) return MMS_E_GENERAL;
    record->handle = FSW_NO_FILE;
    if (fsw_open(&record->handle, path, FSW_O_READ | FSW_O_EXISTING) < 0) {
        mmsFree(record);
        return MMS_E_GENERAL;
    }
    *file = record;
    return 0;
}

kerr_t mmsFileRead(void* buffer, unsigned int* bytesRead, unsigned int size, T_MMS_FILE* file) {
    if (!buffer || !bytesRead || !file) return MMS_E_GENERAL;
    uint32_t count = 0;
    kerr_t rc = fsw_read(buffer, &count, size, &file->handle);
    *bytesRead = count;
    return rc < 0 ? MMS_E_GENERAL : 0;
}

kerr_t mmsFileClose(T_MMS_FILE* file) {
    if (!file) return MMS_E_GENERAL;
    kerr_t rc = fsw_close(&file->handle);
    // Freed whatever fsw_close answered, so the record must not be used again after a failed
    // close.
    mmsFree(file);
    return rc < 0 ? MMS_E_GENERAL : 0;
}

}  // namespace MMS
