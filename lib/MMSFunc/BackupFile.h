// The backup file of one backup class: the live parameter fields of that
// backup mode saved into a "Backup" container and restored from it, and the
// small services around stored memories: the undo file names of the scene
// banks, the backup-area hooks and the request that makes the device-control
// thread flush its storage.
//
// Used by the device-control thread only; every capture and restore takes
// the live field's own lock for that one export or import.
#ifndef MMSFUNC_BACKUPFILE_H
#define MMSFUNC_BACKUPFILE_H

#include <string>
#include <vector>

#include "MMSFunc/FieldCache.h"
#include "klib/klib_status.h"

namespace MMSFUNC {

class FieldCollection;

// Every field of the collection carries one in its field info.
enum BackupMode : unsigned int {
    BACKUP_MODE_NONE = 0,        // never backed up
    BACKUP_MODE_CURRENT = 1,
    BACKUP_MODE_CURRENT_LIST = 2,
    BACKUP_MODE_CURRENT_UNLOADABLE = 3,
    BACKUP_MODE_SYSTEM = 4,
};

// The undo categories of the scene banks.
enum CATEGORY_OF_FILEOPERATION : unsigned int {
    CATEGORY_STORE = 1,
    CATEGORY_REMOVE = 2,
    CATEGORY_COPY = 3,
    CATEGORY_OUTSIDE = 4,  // a change made outside the list
};

// Adjusts what a backup keeps of a field before it is written: the image
// is the live field as captured, and what the adjuster leaves in it is what
// the file holds.
class IBackupExportAdjuster {
public:
    virtual ~IBackupExportAdjuster() = default;
    virtual void adjust(unsigned int fieldIndex, FieldCache& image) = 0;
    // The file holding the adjusted images is written and on disk.
    virtual void written() {}
};

class BackupFile {
public:
    BackupFile();
    virtual ~BackupFile();
    BackupFile(const BackupFile&) = delete;
    BackupFile& operator=(const BackupFile&) = delete;

    // Mode 0 answers 0x80000000 and binds nothing. Creates the directory
    // when one is given (its result does not count).
    kerr_t initialize(BackupMode mode, FieldCollection& collection, const char* directory);
    // Writes the fields of the mode into the directory joined with name. The
    // previous file stays when any field could not be captured or added.
    // 0 or 0x80000000.
    kerr_t exportToFile(const char* name);
    // 0; 0x80000000 (a field failed, no name, not initialised); 0x8000000b
    // the file cannot be read; 0x80000009 not a backup of this product;
    // 0x80000005 the container is not valid. Fields already restored stay.
    kerr_t importFromFile(const char* name);
    // Deletes the directory joined with name; 0 or 0x80000000.
    kerr_t removeFile(const char* name);
    // Null before initialize or out of range.
    MMS::IField* field(unsigned int index) const;
    // Null: the live fields as they are (not owned).
    void setExportAdjuster(IBackupExportAdjuster* adjuster) { m_Adjuster = adjuster; }

private:
    BackupMode m_Mode;
    FieldCollection* m_Collection;
    std::string m_Directory;
    std::vector<FieldCache> m_Caches;
    IBackupExportAdjuster* m_Adjuster = nullptr;
};

// "../storeUndo", "../removeUndo", "../copyUndo"; "" for any other category.
const char* getBackupFilename(CATEGORY_OF_FILEOPERATION category);
// Hooks of the backup area; nothing to do on this platform: 0.
kerr_t removeBackupFile(const char* directory, const char* name);
kerr_t copyToBackupFile(const char* directory, const char* name);
kerr_t makeBackupFolder(const char* directory);
// "" on this platform.
std::string getBackupSceneFilePath(const char* directory, const char* name);
// Asks "DeviceControl" to write all buffered file data to the storage
// medium ("FlushStorage"); the send's result. From that thread itself the
// message is handled at once instead of queued.
kerr_t flushStorage();

}  // namespace MMSFUNC

#endif
