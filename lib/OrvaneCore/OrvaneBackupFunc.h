// One crash-safe backup of the current memories (the parameter fields of one
// backup mode): a current file and an ".old" copy of the one before it. The
// device-control thread restores each backup at start, rewrites those marked
// as needing it periodically, and forces fresh copies on command.
//
// The container file itself is written and read by the backup file of the
// scene and backup functions, which install its factory.
#ifndef ORVANECORE_ORVANEBACKUPFUNC_H
#define ORVANECORE_ORVANEBACKUPFUNC_H

#include <atomic>
#include <string>

#include "klib/klib_status.h"

namespace MMSFUNC {
class FieldCollection;
class IBackupExportAdjuster;
}

namespace ORVANE {

// 0 none, 1 current memory, 2 list memory, 3 unloadable memory, 4 system memory.
enum BackupMode : unsigned int {
    BACKUP_MODE_NONE = 0,
    BACKUP_MODE_CURRENT = 1,
    BACKUP_MODE_LIST = 2,
    BACKUP_MODE_UNLOADABLE = 3,
    BACKUP_MODE_SYSTEM = 4,
};

// The backup container file of the fields of one backup mode.
class IBackupFile {
public:
    virtual ~IBackupFile() {}
    // 0 or a negative status.
    virtual kerr_t initialize(BackupMode mode, MMSFUNC::FieldCollection& fields, const char* folder) = 0;
    // Writes the fields of the mode into the file of that name in the folder.
    virtual kerr_t exportToFile(const char* name) = 0;
    // Reads such a file back into the fields; fails for a file that is
    // missing, damaged or not of this kind.
    virtual kerr_t importFromFile(const char* name) = 0;
    // What the file keeps of the fields, adjusted before it is written (null:
    // as they are; not owned).
    virtual void setExportAdjuster(MMSFUNC::IBackupExportAdjuster*) {}
};

class IBackupFileFactory {
public:
    virtual ~IBackupFileFactory() {}
    // A new backup file, owned by the caller; null when it cannot be made.
    virtual IBackupFile* createBackupFile() = 0;
};

// Returns the previous factory; null removes it.
IBackupFileFactory* setBackupFileFactory(IBackupFileFactory* factory);

// Makes the parameter functions' backup container file (MMSFUNC::BackupFile,
// file type "Backup"); OrvaneConsoleIdentity::install registers it.
class BackupFileFactory : public IBackupFileFactory {
public:
    static BackupFileFactory& getInstance();
    IBackupFile* createBackupFile() override;
};

class OrvaneBackupFunc {
public:
    OrvaneBackupFunc();
    ~OrvaneBackupFunc();
    OrvaneBackupFunc(const OrvaneBackupFunc&) = delete;
    OrvaneBackupFunc& operator=(const OrvaneBackupFunc&) = delete;

    // 0; 0x80000000 for no file name or a backup file that cannot be made.
    kerr_t initialize(BackupMode mode, MMSFUNC::FieldCollection& fields, const char* folder, const char* fileName);

    // Each 0x80000000 (no file touched) before a successful initialize.
    // At start: from the current file, else from the old copy; then both
    // files hold the memories. Unreadable files are kept aside, never
    // overwritten. Without writeNow the backups that make both files hold
    // them are owed, for writeOwedBackups: a start then reads every backup
    // before it writes any, and writes them once its first screen is up.
    kerr_t restoreMMS(bool writeNow = true);
    // The backups a restore owes; 0, also when none are owed.
    kerr_t writeOwedBackups();
    unsigned int owedBackups() const { return m_Owed; }
    // Moves the current file to the old copy and writes a new current file.
    kerr_t backupMMS();
    // Two backups in a row; 0.
    kerr_t backupMMSForcely();

    // What the files keep, adjusted before each is written; told once each
    // is on disk (null: the fields as they are; not owned).
    void setExportAdjuster(MMSFUNC::IBackupExportAdjuster* adjuster);

    // Backups written whole so far, for a caller on another thread that must
    // know the one it caused is on the disk.
    unsigned int written() const { return m_Written.load(std::memory_order_acquire); }

    bool isBackupNeeded() const { return m_BackupNeeded; }
    void setBackupNeeded(bool needed) { m_BackupNeeded = needed; }

    std::string currentFilePath() const;
    std::string oldFilePath() const;

private:
    kerr_t keepAside(const std::string& path);

    MMSFUNC::FieldCollection* m_Fields;
    IBackupFile* m_BackupFile;
    std::string m_Folder;
    std::string m_FileName;
    bool m_BackupNeeded;
    unsigned int m_Owed = 0;  // each backup written pays one
    std::atomic<unsigned int> m_Written{0};
    MMSFUNC::IBackupExportAdjuster* m_Adjuster = nullptr;
};

}  // namespace ORVANE

#endif
