/*
 * Saves the parameter fields to a backup file and restores them, keeping the preceding file beside
 * it with ".old" added. The file object comes from the installed factory, and until initialize has
 * succeeded m_Fields is null and backup and restore return kFail. A restore notes in m_Owed how
 * many writes bring both files up to date; writeOwedBackups makes them, at once or when called
 * later. Each successful backupMMS, whoever asked for it, pays off one.
 */
#include "OrvaneCore/OrvaneBackupFunc.h"

#include <atomic>
#include <new>

#include "FileCache/FileAccessor.h"
#include "MMSFunc/BackupFile.h"
#include "OrvaneCore/OrvaneCoreShared_p.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

// How many kept-aside copies of one file may pile up.
const unsigned int kAsideMax = 100;

std::atomic<IBackupFileFactory*> g_BackupFactory{nullptr};

using FILECACHE::FileAccessor;

// The modes of both layers have the same numbers.
class ContainerBackupFile : public IBackupFile {
public:
    kerr_t initialize(BackupMode mode, MMSFUNC::FieldCollection& fields, const char* folder) override {
        return m_File.initialize((MMSFUNC::BackupMode)mode, fields, folder);
    }
    kerr_t exportToFile(const char* name) override { return m_File.exportToFile(name); }
    kerr_t importFromFile(const char* name) override { return m_File.importFromFile(name); }
    void setExportAdjuster(MMSFUNC::IBackupExportAdjuster* adjuster) override { m_File.setExportAdjuster(adjuster); }

private:
    MMSFUNC::BackupFile m_File;
};

}  // namespace

IBackupFileFactory* setBackupFileFactory(IBackupFileFactory* factory) {
    return g_BackupFactory.exchange(factory, std::memory_order_acq_rel);
}

BackupFileFactory& BackupFileFactory::getInstance() {
    static BackupFileFactory factory;
    return factory;
}

// Gives null when memory runs out, which initialize turns into kFail.
IBackupFile* BackupFileFactory::createBackupFile() { return new (std::nothrow) ContainerBackupFile(); }

OrvaneBackupFunc::OrvaneBackupFunc() : m_Fields(nullptr), m_BackupFile(nullptr), m_BackupNeeded(false) {}

OrvaneBackupFunc::~OrvaneBackupFunc() { delete m_BackupFile; }

kerr_t OrvaneBackupFunc::initialize(BackupMode mode, MMSFUNC::FieldCollection& fields, const char* folder,
                                    const char* fileName) {
    // Refused before anything is touched, so an earlier binding stays usable.
    if (fileName == nullptr) return kFail;
    delete m_BackupFile;
    m_BackupFile = nullptr;
    // Cleared before the new file is tried: if that fails, the object is left unbound instead of
    // pointing at the deleted file.
    m_Fields = nullptr;
    m_Folder = folder != nullptr ? folder : "";
    m_FileName = fileName;
    m_Owed = 0;
    IBackupFileFactory* factory = g_BackupFactory.load(std::memory_order_acquire);
    IBackupFile* file = factory != nullptr ? factory->createBackupFile() : nullptr;
    if (file == nullptr || KLIB_FAILED(file->initialize(mode, fields, m_Folder.c_str()))) {
        delete file;
        return kFail;
    }
    m_BackupFile = file;
    // An adjuster set before initialize was only remembered; it reaches the file here.
    m_BackupFile->setExportAdjuster(m_Adjuster);
    // Set last, since a non-null m_Fields is what the other methods take as proof that
    // m_BackupFile exists.
    m_Fields = &fields;
    return 0;
}

void OrvaneBackupFunc::setExportAdjuster(MMSFUNC::IBackupExportAdjuster* adjuster) {
    m_Adjuster = adjuster;
    if (m_BackupFile != nullptr) m_BackupFile->setExportAdjuster(adjuster);
}

// Folder "/a" and name "b" give "/a/b", and "/a/b.old" for the older copy.
std::string OrvaneBackupFunc::currentFilePath() const { return m_Folder + "/" + m_FileName; }

std::string OrvaneBackupFunc::oldFilePath() const { return currentFilePath() + ".old"; }

// The current file becomes the old one before the export starts, so a write that fails or is cut
// short leaves the previous contents under ".old". Trouble with removing or renaming is logged and
// the export still goes ahead; only a failed export returns kFail, and then the needed flag, the
// owed count and the written count stay as they were.
kerr_t OrvaneBackupFunc::backupMMS() {
    if (m_Fields == nullptr) return kFail;
    const std::string current = currentFilePath(), old = oldFilePath();
    if (FileAccessor::isExist(old.c_str()) && KLIB_FAILED(FileAccessor::remove(old.c_str(), false)))
        K_LOG("[E] OrvaneBackupFunc::backupMMS - Cannot remove old backup file!\n");
    if (FileAccessor::isExist(current.c_str()) && KLIB_FAILED(FileAccessor::rename(current.c_str(), old.c_str())))
        K_LOG("[E] OrvaneBackupFunc::backupMMS - Cannot rename previous backup file!\n");
    // The older copy is flushed before the new file is begun, so that it is on the disk while the
    // new one is still incomplete.
    if (FileAccessor::isExist(old.c_str())) (void)FileAccessor::fsync(old.c_str());
    if (KLIB_FAILED(m_BackupFile->exportToFile(m_FileName.c_str()))) {
        K_LOG("[E] OrvaneBackupFunc::backupMMS - Cannot backup memories!\n");
        return kFail;
    }
    if (FileAccessor::isExist(current.c_str())) (void)FileAccessor::fsync(current.c_str());
    m_BackupNeeded = false;
    if (m_Adjuster != nullptr) m_Adjuster->written();
    if (m_Owed > 0) --m_Owed;
    // The release order lets a thread that reads the new count with acquire see what was done
    // before it.
    m_Written.fetch_add(1, std::memory_order_release);
    return 0;
}

kerr_t OrvaneBackupFunc::writeOwedBackups() {
    // Ends because a successful backupMMS lowers m_Owed and a failed one sets it to 0.
    while (m_Owed > 0)
        if (KLIB_FAILED(backupMMS())) {
            // As a failed write at the restore itself: not tried again.
            m_Owed = 0;
            return kFail;
        }
    return 0;
}

// The first write leaves the earlier file under ".old"; the second moves the first one's result
// there, so both files then hold the present fields. The result 0 says only that a file was bound,
// not that the writes succeeded.
kerr_t OrvaneBackupFunc::backupMMSForcely() {
    if (m_Fields == nullptr) return kFail;
    (void)backupMMS();
    (void)backupMMS();
    return 0;
}

// Renames an unreadable backup to the first free "<path>.unreadable[N]", so
// that writing fresh backups cannot destroy what may be the user's only copy.
kerr_t OrvaneBackupFunc::keepAside(const std::string& path) {
    // A missing file needs no keeping and counts as success.
    if (!FileAccessor::isExist(path.c_str())) return 0;
    for (unsigned int n = 0; n < kAsideMax; ++n) {
        // The first try is "b.unreadable", then "b.unreadable1" up to "b.unreadable99"; when all
        // are taken, or a rename fails, the result is kFail.
        const std::string aside = path + ".unreadable" + (n == 0 ? std::string() : std::to_string(n));
        if (FileAccessor::isExist(aside.c_str())) continue;
        if (KLIB_FAILED(FileAccessor::rename(path.c_str(), aside.c_str()))) break;
        (void)FileAccessor::sync();
        K_LOG("[W] OrvaneBackupFunc::restoreMMS - Unreadable backup file kept as \"%s\".\n", aside.c_str());
        return 0;
    }
    K_LOG("[E] OrvaneBackupFunc::restoreMMS - Cannot keep unreadable backup file \"%s\" aside.\n", path.c_str());
    return kFail;
}

kerr_t OrvaneBackupFunc::restoreMMS(bool writeNow) {
    if (m_Fields == nullptr) return kFail;
    const kerr_t fromCurrent = m_BackupFile->importFromFile(m_FileName.c_str());
    if (KLIB_SUCCEEDED(fromCurrent)) {
        K_LOG("[i] OrvaneBackupFunc::restoreMMS - Memories were restored from backup file.\n");
        // One write is enough: it moves the readable current file to ".old" and puts a fresh one
        // in its place.
        m_Owed = 1;
        if (writeNow) (void)writeOwedBackups();
        return 0;
    }
    // A bare name, as the file object was given the folder at initialize; the FileAccessor calls
    // take the full path.
    const std::string oldName = m_FileName + ".old";
    const kerr_t fromOld = m_BackupFile->importFromFile(oldName.c_str());
    if (KLIB_SUCCEEDED(fromOld)) {
        K_LOG("[i] OrvaneBackupFunc::restoreMMS - Backup file was corruped when previous power-off. Memories were "
              "restored from old backup file.\n");
    } else {
        K_LOG("[E] OrvaneBackupFunc::restoreMMS - Cannot restore memories from backup file(%s)(err:0x%x).\n",
              m_FileName.c_str(), (unsigned int)fromOld);
        // The fields hold defaults now: set the files aside before the
        // defaults are written over them.
        if (KLIB_FAILED(keepAside(currentFilePath())) || KLIB_FAILED(keepAside(oldFilePath()))) return kFail;
    }
    // Two writes, because the current file was not readable: after one, ".old" would hold that
    // file or be missing; the second replaces it with a good copy. The result is 0 even when
    // neither file could be read and the fields hold defaults.
    m_Owed = 2;
    if (writeNow) (void)writeOwedBackups();
    return 0;
}

}  // namespace ORVANE
