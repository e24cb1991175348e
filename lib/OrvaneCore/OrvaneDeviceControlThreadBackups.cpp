// The "DeviceControl" thread's backups: the data folders, the backups
// restored at start and rewritten when dirty, the memories' initialisation
// and backup on request.
#include "OrvaneCore/OrvaneDeviceControlThread.h"
#include "OrvaneCore/OrvaneDeviceControlThread_p.h"

namespace ORVANE {

OrvaneBackupFunc& OrvaneDeviceControlThread::backup(BackupMode mode) {
    switch (mode) {
    case BACKUP_MODE_LIST: return m_ListBackup;
    case BACKUP_MODE_UNLOADABLE: return m_UnloadableBackup;
    case BACKUP_MODE_SYSTEM: return m_SystemBackup;
    default: return m_CurrentBackup;
    }
}
kerr_t OrvaneDeviceControlThread::initializeEveryDataDir() {
    kerr_t result = 0;
    result |= initializeDataDir(DATA_DIR_CURRENT);
    result |= initializeDataDir(DATA_DIR_CURRENT_LIST);
    result |= initializeDataDir(DATA_DIR_CURRENT_UNLOADABLE);
    result |= initializeDataDir(DATA_DIR_SCENE_LIST, "BankA");
    result |= initializeDataDir(DATA_DIR_SCENE_LIST, "BankB");
    result |= initializeDataDir(DATA_DIR_LIBRARY, "BankA");
    result |= initializeDataDir(DATA_DIR_LIBRARY, "BankB");
    result |= initializeDataDir(DATA_DIR_LIBRARY, "Dante");
    return result;
}

kerr_t OrvaneDeviceControlThread::initializeDataDir(DataDirId kind, const char* subFolder) {
    OrvaneProductInfo* info = OrvaneProductInfo::getInstance();
    const std::string target = joined(info->dataPath(kind, false), subFolder);
    const std::string source = joined(info->dataPath(kind, true), subFolder);
    if (target.empty() || source.empty()) return kFail;
    kerr_t result = makeDirs(target);
    fsw_DirHandle dir;
    if (KLIB_SUCCEEDED(fsw_openDir(&dir, target.c_str()))) {
        std::vector<std::string> names;
        char name[1024];
        for (;;) {
            const kerr_t r = fsw_readDir(dir, name, sizeof name);
            if (r == FSW_E_NOENT) break;
            if (KLIB_FAILED(r)) {
                result |= r;
                break;
            }
            if (strcmp(name, ".") != 0 && strcmp(name, "..") != 0) names.push_back(name);
        }
        (void)fsw_closeDir(dir);
        for (const std::string& entry : names) {
            const std::string path = target + "/" + entry;
            uint32_t attribute = 0;
            (void)fsw_getAttribute(&attribute, path.c_str());
            result |= (attribute & 0x80) != 0 ? fsw_removeDir(path.c_str(), true) : fsw_removeFile(path.c_str());
        }
    } else {
        result |= kFail;
    }
    result |= fsw_copyDir(source.c_str(), target.c_str());
    return result;
}
kerr_t OrvaneDeviceControlThread::prepareDataFolders() {
    if (!userDataKnown()) return kFail;
    OrvaneProductInfo* info = OrvaneProductInfo::getInstance();
    const std::string marker = info->dataPath(DATA_DIR_ROOT, false) + "/preset_copied";
    if (FILECACHE::FileAccessor::isExist(marker.c_str())) return 0;
    kerr_t result = 0;
    result |= initializeEveryDataDir();
    if (KLIB_FAILED(result)) K_LOG("[W] OrvaneDeviceControlThread::onInitialize - factory presets were not all copied.\n");
    fsw_FileHandle file;
    if (KLIB_SUCCEEDED(fsw_open(&file, marker.c_str(), 0x02 | 0x40))) (void)fsw_close(&file);
    (void)fsw_sync();
    return result;
}
kerr_t OrvaneDeviceControlThread::restoreBackups() {
    if (!userDataKnown()) return kFail;
    OrvaneProductInfo* info = OrvaneProductInfo::getInstance();
    const struct {
        OrvaneBackupFunc* backup;
        BackupMode mode;
        DataDirId folder;
        const char* file;
    } rows[] = {
        {&m_CurrentBackup, BACKUP_MODE_CURRENT, DATA_DIR_CURRENT, "CurrentBackupFile.bup"},
        {&m_ListBackup, BACKUP_MODE_LIST, DATA_DIR_CURRENT_LIST, "CurrentListBackupFile.bup"},
        {&m_UnloadableBackup, BACKUP_MODE_UNLOADABLE, DATA_DIR_CURRENT_UNLOADABLE, "CurrentUnloadableBackupFile.bup"},
        {&m_SystemBackup, BACKUP_MODE_SYSTEM, DATA_DIR_SYSTEM, "SystemBackupFile.bup"},
    };
    kerr_t result = 0;
    for (const auto& row : rows) {
        const std::string folder = info->dataPath(row.folder, false);
        (void)makeDirs(folder);
        kerr_t r = row.backup->initialize(row.mode, m_FieldCollection, folder.c_str(), row.file);
        // The writes a restore owes are made at once: left until the
        // memories are published, they raced the first edits, and the
        // record of what changed while apart lost some of them.
        if (KLIB_SUCCEEDED(r)) r = row.backup->restoreMMS(true);
        if (KLIB_FAILED(r))
            K_LOG("[E] OrvaneDeviceControlThread::onInitialize - Cannot restore '%s'!\n", row.file);
        result |= r;
    }
    return result;
}
kerr_t OrvaneDeviceControlThread::writeOwedBackups() {
    kerr_t result = 0;
    for (OrvaneBackupFunc* backup : {&m_CurrentBackup, &m_ListBackup, &m_UnloadableBackup, &m_SystemBackup})
        if (backup->owedBackups() != 0) result |= backup->writeOwedBackups();
    return result;
}

kerr_t OrvaneDeviceControlThread::rewriteDirtyBackups() {
    kerr_t result = 0;
    if (m_CurrentBackup.isBackupNeeded()) {
        // Where a test holds this thread in its hook, as storage that
        // blocks would.
        KLIB::holdPoint("rewrite");
        result |= m_CurrentBackup.backupMMS();
    }
    if (m_ListBackup.isBackupNeeded()) result |= m_ListBackup.backupMMS();
    if (m_UnloadableBackup.isBackupNeeded()) result |= m_UnloadableBackup.backupMMS();
    noteUnsaved();
    return result;
}
// The marker beside the memories says whether the store holds edits that the
// backups do not: a restart that finds it knows it may lack the last ones.
void OrvaneDeviceControlThread::noteUnsaved() {
    m_Unsaved.set(m_CurrentBackup.isBackupNeeded() || m_ListBackup.isBackupNeeded() ||
                  m_UnloadableBackup.isBackupNeeded());
}
kerr_t OrvaneDeviceControlThread::initializeMemories(const char* target) {
    kerr_t result = 0;
    if (strcmp(target, "All") == 0) {
        result |= initializeEveryDataDir();
        result |= OrvaneDefaultData::initializeUserData(true);
        result |= m_CurrentBackup.backupMMSForcely();
        result |= m_UnloadableBackup.backupMMSForcely();
        result |= m_ListBackup.restoreMMS();
        (void)sendMemoryEvent(EVENT_RECALLED);
        (void)sendMemoryEvent(EVENT_PROJECT_CHANGED);
        (void)sendMemoryEvent(EVENT_USER_LEVEL_CHANGED);
        (void)fsw_sync();
        for (unsigned int i = 0; i < LIST_NUM; ++i) m_ListChanged[i] = 0;
        (void)sendMemoryEvent(EVENT_SCENE_LIST_CHANGED);
        (void)sendMemoryEvent(EVENT_LIBRARY_LIST_CHANGED);
        (void)sendMemoryEvent(EVENT_DANTE_LIBRARY_LIST_CHANGED);
        (void)initializeNetworkSettingsToDefault();
        (void)sendMemoryEvent(EVENT_MEMORY_INITIALIZED);
    } else if (strcmp(target, "Current") == 0) {
        result |= initializeDataDir(DATA_DIR_CURRENT);
        result |= initializeDataDir(DATA_DIR_CURRENT_UNLOADABLE);
        result |= OrvaneDefaultData::initializeUserData(false);
        result |= m_CurrentBackup.backupMMSForcely();
        result |= m_UnloadableBackup.backupMMSForcely();
        (void)sendMemoryEvent(EVENT_RECALLED);
        (void)sendMemoryEvent(EVENT_USER_LEVEL_CHANGED);
        (void)fsw_sync();
        (void)sendMemoryEvent(EVENT_MEMORY_INITIALIZED);
    } else if (strcmp(target, "System") == 0) {
        result |= initializeDataDir(DATA_DIR_SYSTEM);
        result |= OrvaneDefaultData::initializeSystemData();
        result |= m_SystemBackup.backupMMSForcely();
        (void)sendMemoryEvent(EVENT_RECALLED);
        (void)fsw_sync();
        (void)sendMemoryEvent(EVENT_MEMORY_INITIALIZED);
    } else {
        result = kFail;
    }
    return result;
}
kerr_t OrvaneDeviceControlThread::backupMemories(const char* target) {
    kerr_t result = 0;
    if (strcmp(target, "System") == 0) {
        result = m_SystemBackup.backupMMS();
    } else if (strcmp(target, "All") == 0) {
        result |= m_CurrentBackup.backupMMS();
        result |= m_ListBackup.backupMMS();
        result |= m_UnloadableBackup.backupMMS();
        result |= m_SystemBackup.backupMMS();
    } else {
        return kFail;
    }
    (void)fsw_sync();
    noteUnsaved();
    return result;
}

}  // namespace ORVANE
