#include "OrvaneCore/OrvaneDeviceControlThread.h"

#include "DiagFramework/DiagFramework.h"
#include "MMSFunc/mmsf_ProjectFile.h"
#include "OrvaneCore/OrvaneCoreShared_p.h"
#include "OrvaneCore/OrvaneDeviceHousekeeping.h"
#include "OrvaneCore/OrvaneLogFileExecuter.h"
#include "OrvaneCore/OrvaneNetworkSettings.h"
#include "OrvaneCore/OrvaneStorage.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <mutex>
#include <new>
#include <utility>
#include <vector>

#include "FileCache/FileAccessor.h"
#include "FxAPI/fxapi_FxAddressTable.h"
#include "MMS/Field.h"
#include "MMS/TaskItemList.h"
#include "MMS/WriteHold.h"
#include "MMS/XmlParser.h"
#include "MMSFunc/FieldBroker.h"
#include "MMSFunc/mmsf_ChannelLinkAPI.h"
#include "MMSFunc/mmsf_ChannelLinkManager.h"
#include "OrvaneCore/OrvaneConsoleIdentity.h"
#include "OrvaneCore/OrvaneDefaultData.h"
#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneCore/OrvaneFading.h"
#include "OrvaneCore/OrvaneGUIRoot.h"
#include "OrvaneCore/OrvaneMMSConfig.h"
#include "OrvaneCore/OrvaneMidiProgramChange.h"
#include "OrvaneCore/OrvaneSceneList.h"
#include "OrvaneCore/OrvaneSceneFileKeeper.h"
#include "OrvaneCore/OrvaneSyncAside.h"
#include "MMSFunc/LoadItemSelector.h"
#include "OrvaneCore/OrvaneTimeZone.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneMMS/OrvaneMMSLinkPluginManager.h"
#include "TMS/AbstractMessage.h"
#include "TMS/ThreadRepository.h"
#include "WMSG/WarningManager.h"
#include "devctrl/IFacade.h"
#include "devctrl/MMSInstanceBroker.h"
#include "fsw/fsw.h"
#include "klib/klib_cfg.h"
#include "klib/klib_stoppoint.h"

namespace ORVANE {

namespace {

const unsigned int kRootNameSize = 64;
// Writers of this number and above are console links: their values come from
// the peer, not from an edit here.
const unsigned int kLinkWriterMin = 224;
// Local edits this recent when a link drops may not have reached the peer
// (nor, if it stopped, its backups).
const unsigned int kUndeliveredMs = 15000;
// How long finalisation waits for other threads to hand their facades back.
const unsigned int kReleaseWaitMs = 10;
const unsigned int kReleaseWaitTries = 300;

const unsigned int kFieldMixing = 0, kFieldSetup = 3, kFieldStaticSetup = 4, kFieldSecurity = 5,
                   kFieldVolatile = 6, kFieldStatus = 7, kFieldProperty = 9, kFieldSceneList = 10,
                   kFieldSceneStatus = 11, kFieldSceneInfo = 12, kFieldConsoleSetup = 15, kFieldConsoleStatus = 17,
                   kFieldFading = 18;

// Receivers of the console's scene notices.
const char* const kToSync[] = {"Sync", nullptr};
const char* const kToRemote[] = {"SCPServer", "OSCServer", nullptr};
const char* const kToSyncAndRemote[] = {"Sync", "SCPServer", "OSCServer", nullptr};

const char* const kMemoryEventThreads[] = {"DSP",       "FPGA",      "HUI",  "GUIBridge", "Sync",     "SCPServer",
                                           "OSCServer", "Bex",       "MIDI", "Dante",     "V2IServer"};

struct WatchedRow {
    unsigned int field;
    const char* path;
    bool early;  // set with the sheet and fan state, before the lists
};

// In the order of the thread's Watched enumeration.
const WatchedRow kWatched[] = {
    {kFieldSetup, "Scene/EditFlag", false},
    {kFieldSetup, "RecallSafe", false},
    {kFieldSetup, "Dante/RemoteDevice/WithRecall", false},
    {kFieldSetup, "Library", false},
    {kFieldSetup, "Scene/LastScene", false},
    {kFieldStatus, "USBStorage/ConnectStatus", false},
    {kFieldSceneList, "Bank/Info", false},
    {kFieldSceneStatus, "Bank/Info/Title", false},
    {kFieldSceneStatus, "Bank/Info/Comment", false},
    {kFieldStaticSetup, "UserAccount", true},
    {kFieldStaticSetup, "Fan/Temperature/On", true},
    {kFieldStaticSetup, "Fan/Temperature/Off", true},
    {kFieldSecurity, "UserAccount/RV8/UserLevel", false},
    {kFieldSecurity, "UserAccount/RV8/Account/Password", false},
    {kFieldMixing, "InputChannel/Patch/Source", false},
    {kFieldMixing, "StInChannel/Patch/Source", false},
    {kFieldMixing, "FxRtnChannel/Patch/Source", false},
    {kFieldProperty, "Status/CommSession/ClientType", false},
    {kFieldConsoleStatus, "Scene/RecallStatus", true},
    {kFieldConsoleStatus, "Scene/RecallCount", true},
    {kFieldConsoleStatus, "AIO/Sheet/Type", true},
    {kFieldConsoleStatus, "Fan/Temperature/Current", true},
    {kFieldConsoleStatus, "Log/Progress", true},
    {kFieldVolatile, "Oscillator/On", false},
};
static_assert(sizeof kWatched / sizeof kWatched[0] == 24, "24 watched addresses");

// Installs the facade collections of this library for every application
// thread (this one included) unless a collection factory is installed
// already; gives the thread base its queue depth.
unsigned int queueDepthWithFacades(unsigned int depth) {
    IOrvaneFacadeCollectionFactory* previous = setFacadeCollectionFactory(nullptr);
    (void)setFacadeCollectionFactory(previous != nullptr ? previous : &OrvaneFacadeCollectionFactory::getInstance());
    return depth;
}

const char* textOf(const TMS::AbstractMessage& message, const char* name) {
    const char* text = message.data(name).toString();
    return text != nullptr ? text : "";
}

// "" when the path is unknown: a folder below "" would be one at the file
// system's root.
std::string joined(const std::string& path, const char* subFolder) {
    if (path.empty()) return path;
    return subFolder != nullptr && subFolder[0] != '\0' ? path + "/" + subFolder : path;
}

// Whether the user data folder is known. Without it (product information not
// loaded, or "UserDataPath" naming the root) every data folder would fall on
// the file system's root or the working directory, whose files the lists'
// clean-up would take for garbage: nothing is prepared, restored or listed.
bool userDataKnown() { return !OrvaneProductInfo::getInstance()->dataPath(DATA_DIR_ROOT, false).empty(); }

// Creates every missing folder of the path.
kerr_t makeDirs(const std::string& path) {
    for (size_t at = 1; at <= path.size(); ++at) {
        if (at != path.size() && path[at] != '/') continue;
        const std::string part = path.substr(0, at);
        if (!FILECACHE::FileAccessor::isDir(part.c_str()) && KLIB_FAILED(fsw_makeDir(part.c_str()))) return kFail;
    }
    return 0;
}

}  // namespace

// ------------------------------------------------------------------ wake-up

// The broker keeps its notifier for good; this relay lets the thread go
// away first (a facade returned later reaches no deleted thread).
struct OrvaneDeviceControlThread::Store : public DeviceControl::IBrokerNotifier {
    void wakeup(unsigned short owner, CATEGORY_WAKEUP_EVENT event) override {
        std::lock_guard<std::mutex> lock(mutex);
        if (thread != nullptr) thread->wakeup(owner, event);
    }
    void detach() {
        std::lock_guard<std::mutex> lock(mutex);
        thread = nullptr;
    }
    // Without names: its semaphores are "MMSPrm" and "MMSCtrl".
    DeviceControl::MMSMutex storeMutex;
    DeviceControl::MMSInstanceBroker broker;
    std::mutex mutex;
    OrvaneDeviceControlThread* thread = nullptr;
};

MMSWakeupFunction& MMSWakeupFunction::getInstance() {
    static MMSWakeupFunction function;
    return function;
}

kerr_t MMSWakeupFunction::trigger(unsigned char, unsigned int, MMS::T_TASK_LIST* tasks) {
    while (MMS::T_TASK_ITEM* item = MMS::getTaskItem(tasks)) {
        TMS::AbstractThread* thread = item->id == 0x80000000u ? TMS::getThreadByName("GUIBridge")
                                                               : TMS::getThreadByTaskId((uint16_t)item->id);
        if (thread != nullptr) (void)thread->sendEvent(EVENT_MMS_PARAM_CHANGED);
    }
    return 0;
}

// ------------------------------------------------------------- construction

// The console services as the thread's members see them: the log
// collection's host (its timer 4 and the project saved beside the logs),
// the housekeeping's host (diagnostic timer 2) and the network observer.
struct OrvaneDeviceControlThread::Services : OrvaneLogCollection::IHost,
                                             IHousekeepingHost,
                                             IOrvaneNetworkSettingsObserver {
    explicit Services(OrvaneDeviceControlThread& owner)
        : thread(owner), log(*this), housekeeping(platformHousekeepingHardware(), *this, &owner.m_FieldCollection) {}

    kerr_t saveProject(const std::string& folder, const char* name, const char* comment) override {
        MMSFUNC::ProjectFile project;
        kerr_t r = project.initialize(thread.m_FieldCollection, folder.c_str());
        if (r >= 0) r = project.pack(name, comment, "", nullptr, nullptr, 0, 0);
        return r;
    }
    void writeProgress(unsigned int percent) override {
        (void)thread.m_Watched[W_CSTATUS_LOG_PROGRESS].setValue(KVariant(percent), 0, 1, 0, 0, 0);
    }
    void startTimer() override {
        TMS::ThreadTimerManager& timers = thread.getTimerManager();
        (void)timers.addTimer(4, 100, false, thread);
        (void)timers.getTimer(4).start();
    }
    void stopTimer() override { (void)thread.getTimerManager().getTimer(4).stop(); }
    std::string storagePath() override { return OrvaneProductInfo::getInstance()->storagePath(); }

    void startDiagTimer() override {
        TMS::ThreadTimerManager& timers = thread.getTimerManager();
        (void)timers.addTimer(2, 1000, false, thread);
        (void)timers.getTimer(2).start();
    }
    void stopDiagTimer() override { (void)thread.getTimerManager().deleteTimer(2, false); }

    // A memory event: the servers follow the console's addresses.
    void onChangeIPAddress(const char*) override { (void)thread.sendMemoryEvent(EVENT_IP_ADDRESS_CHANGED); }

    OrvaneDeviceControlThread& thread;
    OrvaneLogCollection log;
    OrvaneDeviceHousekeeping housekeeping;
};

OrvaneDeviceControlThread::OrvaneDeviceControlThread()
    : OrvaneAppThread(queueDepthWithFacades(5)),
      m_Store(new (std::nothrow) Store()),
      m_Broker(nullptr),
      m_LinkManager(new (std::nothrow) OrvaneMMSLinkPluginManager()),
      m_ChannelLinkManager(nullptr),
      m_SyncingUnitMask(0),
      m_LastEditorState(0),
      m_FanOnThreshold(490),
      m_FanOffThreshold(450),
      m_SheetVersion(0),
      m_Services(new Services(*this)),
      m_Started(false),
      m_StoreBuilt(false),
      m_FieldReleased(false),
      m_AsideKept(false),
      m_AsideLink(0),
      m_PutBackTries(0),
      m_PutBackTicks(0),
      m_LinkedUnits(0),
      m_LastLocalChangeMs(0),
      m_AnyLocalChange(false),
      m_TrackLocalChanges(true) {
    for (unsigned int i = 0; i < FIELD_NUM; ++i) m_Fields[i] = nullptr;
    for (unsigned int i = 0; i < LIST_NUM; ++i) m_ListChanged[i] = 0;
    for (unsigned int i = 0; i < WALK_NUM; ++i) m_WalkFlags[i] = 0;
    m_SceneEditNotice[0] = m_SceneEditNotice[1] = 0;
    m_SceneOwnWrites = false;
}

OrvaneDeviceControlThread::~OrvaneDeviceControlThread() {
    (void)release();
    if (m_Store != nullptr) m_Store->detach();
    OrvaneNetworkSettings::getInstance(OrvaneNetworkSettings::NETWORK_CONSOLE).clearObserver(*m_Services);
    OrvaneNetworkSettings::getInstance(OrvaneNetworkSettings::NETWORK_DANTE).clearObserver(*m_Services);
    // Fields still held by another thread stay alive (and so does the
    // broker that counts them): deleting them would pull them from under
    // that thread.
    bool held = false;
    for (unsigned int i = 0; i < FIELD_NUM; ++i) held = held || m_Fields[i] != nullptr;
    if (held && m_StoreBuilt) {
        K_LOG("[E] OrvaneDeviceControlThread::~OrvaneDeviceControlThread - facades were never returned; the "
              "parameter store is left in place.\n");
        return;
    }
    deleteChannelLinkManager();
    deleteFields(false);
    // After the fields: their roots hold the plug-ins until then.
    delete m_LinkManager;
    if (getMMSInstanceBroker() == m_Broker) (void)setMMSInstanceBroker(nullptr);
    if (MMSFUNC::getFieldBroker() == m_Broker) (void)MMSFUNC::setFieldBroker(nullptr);
    delete m_Store;
}

MMS::IField* OrvaneDeviceControlThread::field(unsigned int index) const {
    return index < FIELD_NUM ? m_Fields[index] : nullptr;
}

OrvaneBackupFunc& OrvaneDeviceControlThread::backup(BackupMode mode) {
    switch (mode) {
    case BACKUP_MODE_LIST: return m_ListBackup;
    case BACKUP_MODE_UNLOADABLE: return m_UnloadableBackup;
    case BACKUP_MODE_SYSTEM: return m_SystemBackup;
    default: return m_CurrentBackup;
    }
}

bool OrvaneDeviceControlThread::isClient() const {
    return OrvaneProductInfo::getInstance()->applicationType() == APPLICATION_EDITOR;
}

bool OrvaneDeviceControlThread::isOnlineClient() const {
    if (!isClient()) return false;
    KVariant state;
    return TMS::getThreadByName("Sync")->getSysParam(state, "EditorState", 0) == 0 && state.toUInt32() == 6;
}

// ----------------------------------------------------------------- start-up

kerr_t OrvaneDeviceControlThread::onInitialize(const TMS::MessageDataMap& arguments) {
    (void)m_Services->housekeeping.onInitializeBattery();
    return OrvaneAppThread::onInitialize(arguments);
}

kerr_t OrvaneDeviceControlThread::onChangeStatus(TMS::ThreadStatus status, const TMS::MessageDataMap& arguments) {
    const kerr_t base = OrvaneAppThread::onChangeStatus(status, arguments);
    if (status != TMS::RUN || getStatus() != TMS::STOP || m_Started) return base;
    m_Started = true;
    return startup();
}

kerr_t OrvaneDeviceControlThread::buildFields() {
    const std::string folder = OrvaneProductInfo::getInstance()->descriptorPath();
    for (unsigned int i = 0; i < FIELD_NUM; ++i) {
        const MMSConfig* row = getMMSConfig(i);
        MMS::Field* field = m_Fields[i];
        if (row == nullptr || field == nullptr) continue;
        DeviceControl::MMSMutex& mutex = m_Store->storeMutex;
        (void)mutex.ctrlLock();
        (void)mutex.setPrmLock();
        for (unsigned int r = 0; r < row->rootNum; ++r) {
            const MMSRootConfig& root = row->roots[r];
            (void)field->startBuild();
            const kerr_t parsed = MMS::XmlParser::Parse(
                field, row->name, (unsigned int)strlen(row->name) + 1, root.rootName,
                (unsigned int)strlen(root.rootName) + 1, folder.c_str(), (unsigned int)folder.size() + 1,
                root.descriptorFile, (unsigned int)strlen(root.descriptorFile) + 1, MMS::BUILD_OPTION_NONE);
            if (KLIB_SUCCEEDED(parsed)) {
                (void)field->linkBuild(1);
                if (m_LinkManager == nullptr || KLIB_FAILED(m_LinkManager->appendPlugin(field, i)))
                    K_LOG("[E] OrvaneDeviceControlThread::onInitialize - no link plug-in for 'MMS Field[%s]'\n",
                          row->name);
            } else {
                K_LOG("[E] OrvaneDeviceControlThread::onInitialize - Cannot build 'MMS Field[%s]:[%s]' by [%s] !\n",
                      row->name, root.rootName, root.descriptorFile);
            }
            (void)field->finishBuild(1);
        }
        const kerr_t registered =
            m_Broker->registerMmsInstance(field, row->name, DeviceControl::MMSInstanceBroker::PERMISSION_ALL, 0);
        (void)mutex.setPrmUnlock();
        (void)mutex.ctrlUnlock();
        // Every row is judged alike: a field that is not registered cannot
        // be reached by any thread, so the store is not usable.
        if (KLIB_FAILED(registered)) {
            K_LOG("[E] OrvaneDeviceControlThread::onInitialize - Cannot regist 'MMS Field[%s]'!\n", row->name);
            return kFail;
        }
    }
    return 0;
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
    result |= initializeDataDir(DATA_DIR_CURRENT);
    result |= initializeDataDir(DATA_DIR_CURRENT_LIST);
    result |= initializeDataDir(DATA_DIR_CURRENT_UNLOADABLE);
    result |= initializeDataDir(DATA_DIR_SCENE_LIST, "BankA");
    result |= initializeDataDir(DATA_DIR_SCENE_LIST, "BankB");
    result |= initializeDataDir(DATA_DIR_LIBRARY, "BankA");
    result |= initializeDataDir(DATA_DIR_LIBRARY, "BankB");
    result |= initializeDataDir(DATA_DIR_LIBRARY, "Dante");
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

void OrvaneDeviceControlThread::setWatchedAddresses(bool early) {
    for (unsigned int i = 0; i < W_NUM; ++i) {
        if (kWatched[i].early != early) continue;
        (void)m_Watched[i].setAddress(&m_FieldCollection, kWatched[i].field, nullptr, kWatched[i].path);
    }
}

void OrvaneDeviceControlThread::clearWatchedAddresses() {
    for (unsigned int i = 0; i < W_NUM; ++i) m_Watched[i] = MMSFUNC::MMSAddress();
}

kerr_t OrvaneDeviceControlThread::startup() {
    OrvaneConsoleIdentity::install();
    FXAPI::FxAddressTable::install();

    if (m_Store != nullptr) m_Store->thread = this;
    if (m_Store == nullptr || KLIB_FAILED(m_Store->broker.initialize(m_Store->storeMutex, m_Store))) {
        K_LOG("[E] OrvaneDeviceControlThread::onInitialize - Cannot initialize 'MMS Broker'!\n");
        return kFail;
    }
    m_Broker = &m_Store->broker;
    for (unsigned int i = 0; i < FIELD_NUM; ++i) {
        m_Fields[i] = new (std::nothrow) MMS::Field(&MMSWakeupFunction::getInstance(), &m_Store->storeMutex, nullptr, nullptr,
                                                    nullptr);
        if (m_Fields[i] == nullptr) {
            K_LOG("[E] OrvaneDeviceControlThread::onInitialize - Cannot make 'MMS Field[%d]'!\n", (int)i);
            deleteFields(false);
            return kFail;
        }
    }
    (void)MMSFUNC::setFieldBroker(m_Broker);
    (void)setMMSInstanceBroker(m_Broker);
    m_StoreBuilt = true;
    if (KLIB_FAILED(buildFields())) return kFail;
    (void)MMSFUNC::FieldCollectionForKR::initialize();

    if (!userDataKnown())
        K_LOG("[E] OrvaneDeviceControlThread::onInitialize - no user data folder: no data folder, backup or list is "
              "opened.\n");
    (void)prepareDataFolders();
    (void)OrvaneDefaultData::initializeUserData(true);
    (void)OrvaneDefaultData::initializeSystemData();
    // A synchronisation that never completed (this program stopped during
    // it) left the memories before it aside: they come back before the
    // backups are read.
    makeSyncAside();
    bool putBack = false;
    if (m_Aside && m_Aside->isKept()) {
        K_LOG("[W] OrvaneDeviceControlThread - the synchronisation ended unfinished; the memories kept aside are put "
              "back.\n");
        putBack = KLIB_SUCCEEDED(m_Aside->putBackFiles());
        // The copy stays, and the ticks go on trying with it.
        if (!putBack) m_PutBackTries = kPutBackTries;
    }
    setListOperationsHeld(m_PutBackTries > 0);
    makeSceneFileKeeper();
    (void)restoreBackups();
    if (putBack) (void)m_Aside->drop();
    // Before the lists read the banks: a scene file a peer removed that the
    // list backup still names is that number's scene.
    if (m_SceneFiles) m_SceneFiles->recover();
    m_SyncRecord.bind(m_FieldCollection, !isClient());
    if (m_Unsaved.takeLeftOver() && m_SyncRecord.addChanges(SYNC_CHANGED_UNSAVED))
        (void)m_UnloadableBackup.backupMMS();

    {
        MMSFUNC::MMSAddress target(&m_FieldCollection, kFieldConsoleSetup, nullptr,
                                   "Common/SendsOnFader/TargetBus");
        (void)target.setValue(KVariant(0u), 0, 1, 0, 0, 0);
    }
    // The older family's Setup conversion belongs to product types this
    // build never runs.
    // The store works without its links; a failure is only reported.
    const kerr_t linked =
        m_LinkManager != nullptr ? m_LinkManager->initialize(m_FieldCollection) : (kerr_t)0x80000000u;
    if (KLIB_FAILED(linked))
        K_LOG("[E] OrvaneDeviceControlThread::onInitialize - link plug-ins not initialised: 0x%08X\n",
              (unsigned int)linked);
    createChannelLinkManager();

    TMS::ThreadTimerManager& timers = getTimerManager();
    (void)timers.addTimer(0, 10000, false, *this);
    (void)timers.getTimer(0).start();
    (void)timers.addTimer(1, 1000, false, *this);
    (void)timers.getTimer(1).start();

    const std::string sheet = "0x" + OrvaneProductInfo::getInstance()->sheetVersionString();
    m_SheetVersion = (unsigned int)strtoul(sheet.c_str(), nullptr, 16) & 0x0F;
    K_LOG("[i] OrvaneDeviceControlThread::SheetVersion=%d\n", (int)m_SheetVersion);
    setWatchedAddresses(true);
    m_Services->housekeeping.setSheetVersion(m_SheetVersion);
    (void)m_Services->housekeeping.onChangeAIOSheet();
    m_FanOnThreshold = (unsigned short)m_Services->housekeeping.fanOnThreshold();
    m_FanOffThreshold = (unsigned short)m_Services->housekeeping.fanOffThreshold();
    (void)m_Services->housekeeping.onStartupBattery();
    (void)OrvaneStorageMountChecker::getInstance().initialize(nullptr);
    (void)OrvaneNetworkSettings::getInstance(OrvaneNetworkSettings::NETWORK_CONSOLE).setObserver(*m_Services);
    (void)OrvaneNetworkSettings::getInstance(OrvaneNetworkSettings::NETWORK_DANTE).setObserver(*m_Services);
    (void)timers.addTimer(3, 1000, false, *this);
    (void)timers.getTimer(3).start();

    {
        MMSFUNC::MMSAddress city(&m_FieldCollection, kFieldStaticSetup, nullptr, "DateTime/CityName");
        MMSFUNC::MMSAddress summer(&m_FieldCollection, kFieldStaticSetup, nullptr, "DateTime/SummerTime");
        KVariant name = city.getValue();
        const char* text = name.toString();
        if (text == nullptr || OrvaneTimeZone::getTimeZoneIndex(text) == 0xFFFFFFFFu) {
            (void)city.setValue(KVariant("Tokyo", 6), 0, 1, 0, 0, 0);
            (void)summer.setValue(KVariant(0u), 0, 1, 0, 0, 0);
            name = city.getValue();
            text = name.toString();
        }
        (void)OrvaneTimeZone::setTimeZone(text != nullptr ? text : "Tokyo", summer.getValue().toUInt32() != 0);
    }

    (void)initializeUserLevel();
    {
        OrvaneProductInfo* info = OrvaneProductInfo::getInstance();
        const std::string scenesDir = info->dataPath(DATA_DIR_SCENE_LIST, false);
        const std::string librariesDir = info->dataPath(DATA_DIR_LIBRARY, false);
        const std::string storage = info->storagePath();
        if (userDataKnown()) {
            const std::string unlisted = info->dataPath(DATA_DIR_ROOT, false) + "/UnlistedScenes";
            (void)initializeSceneLists(scenesDir.c_str(), this, unlisted.c_str());
            (void)initializeLibraryLists(librariesDir.c_str(), this);
            if (m_SceneFiles) m_SceneFiles->setListsUp(true);
        }
        (void)initializeFileLists(storage.empty() ? nullptr : storage.c_str(), this);
    }
    setWatchedAddresses(false);
    (void)sendEvent(17);
    if (OrvaneProductInfo::getInstance()->applicationType() == APPLICATION_NONE) (void)onStorageStatusChanged(1);

    (void)setSysParam("MMSState", 0, KVariant(1u));
    (void)flushSysParam();
    // The restores' own writes, first thing once the start is over: the
    // screens build meanwhile.
    (void)sendEvent(kEventWriteOwedBackups);
    return 0;
}

kerr_t OrvaneDeviceControlThread::writeOwedBackups() {
    kerr_t result = 0;
    for (OrvaneBackupFunc* backup : {&m_CurrentBackup, &m_ListBackup, &m_UnloadableBackup, &m_SystemBackup})
        if (backup->owedBackups() != 0) result |= backup->writeOwedBackups();
    return result;
}

// ------------------------------------------------------------ channel link

void OrvaneDeviceControlThread::createChannelLinkManager() {
    const ProductType type = OrvaneProductInfo::getInstance()->productType();
    if (type == PRODUCT_NONE || type == PRODUCT_RV8S || type == PRODUCT_RV8) {
        MMSFUNC::ChannelLinkManager* manager = new (std::nothrow) MMSFUNC::ChannelLinkManager();
        const unsigned int task = getTaskId();
        const kerr_t r = manager != nullptr
                             ? manager->initialize(&m_FieldCollection, 0x10000u + task, 0x20000u + task, true, nullptr, 0)
                             : kFail;
        if (KLIB_FAILED(r)) {
            // Channels then stay unlinked; the store itself is usable.
            K_LOG("[E] OrvaneDeviceControlThread::onInitialize - channel link not initialised: 0x%08X\n",
                  (unsigned int)r);
            delete manager;
            manager = nullptr;
        }
        m_ChannelLinkManager = manager;
    }
    const kerr_t api =
        MMSFUNC::ChannelLinkAPI::getInstance().initialize(&m_FieldCollection, m_ChannelLinkManager, nullptr, nullptr);
    if (KLIB_FAILED(api))
        K_LOG("[E] OrvaneDeviceControlThread::onInitialize - channel link front not initialised: 0x%08X\n",
              (unsigned int)api);
}

// Idempotent: the broker's deferred release and the finalisation both end it.
void OrvaneDeviceControlThread::deleteChannelLinkManager() {
    if (!m_StoreBuilt) return;
    (void)MMSFUNC::ChannelLinkAPI::getInstance().finalize();
    if (m_ChannelLinkManager == nullptr) return;
    (void)m_ChannelLinkManager->finalize();
    delete m_ChannelLinkManager;
    m_ChannelLinkManager = nullptr;
}

void OrvaneDeviceControlThread::notifyChannelLink(unsigned int mode) {
    if (m_ChannelLinkManager != nullptr)
        (void)m_ChannelLinkManager->notify((MMSFUNC::ChannelLinkManager::E_NOTIFY_MODE)mode);
}

// ------------------------------------------------------------- finalisation

void OrvaneDeviceControlThread::deleteFields(bool onlyReleased) {
    for (unsigned int i = 0; i < FIELD_NUM; ++i) {
        if (m_Fields[i] == nullptr) continue;
        if (onlyReleased && m_Broker != nullptr) {
            DeviceControl::MMSInstanceBroker::CATEGORY_ITEM_TYPE type;
            const MMSConfig* row = getMMSConfig(i);
            // Still known to the broker: some thread holds a facade on it.
            if (row != nullptr && m_Broker->checkItem(&type, row->name) == 0) continue;
        }
        delete m_Fields[i];
        m_Fields[i] = nullptr;
    }
}

void OrvaneDeviceControlThread::wakeup(unsigned short, CATEGORY_WAKEUP_EVENT event) {
    if (event == WAKEUP_DEFERRED) {
        // Runs in this thread (it unregisters the fields): the other threads
        // give their facades back on state 2.
        (void)setSysParam("MMSState", 0, KVariant(2u));
        (void)flushSysParam();
        deleteChannelLinkManager();
    } else if (event == WAKEUP_RELEASED) {
        // Runs in the thread that returned the last facade, under the
        // broker's lock: the field itself is deleted by this thread's
        // finalisation, never while that thread may still be inside it.
        m_FieldReleased = true;
    }
}

kerr_t OrvaneDeviceControlThread::onFinalize() {
    const kerr_t base = OrvaneAppThread::onFinalize();
    // No put-back comes any more; a later start does it.
    MMS::WriteHold::release();
    setListOperationsHeld(false);
    if (!m_StoreBuilt) return base;
    TMS::ThreadTimerManager& timers = getTimerManager();
    (void)timers.deleteTimer(0, false);
    (void)timers.deleteTimer(1, false);
    (void)timers.deleteTimer(3, false);
    (void)timers.deleteTimer(4, false);
    (void)timers.deleteTimer(2, false);
    (void)finalizeUserLevel();
    // The scene names of the list memory name the scene files: a scene
    // stored in the last backup period would otherwise lose its name, and
    // its file would be taken for garbage at the next start.
    kerr_t saved = m_ListBackup.isBackupNeeded() ? m_ListBackup.backupMMS() : (kerr_t)0;
    if (m_SceneFiles) m_SceneFiles->setListsUp(false);
    (void)finalizeSceneLists();
    (void)finalizeLibraryLists();
    (void)finalizeFileLists();

    saved |= m_CurrentBackup.backupMMS();
    saved |= m_UnloadableBackup.backupMMS();
    (void)m_SystemBackup.backupMMS();
    if (KLIB_SUCCEEDED(saved)) m_Unsaved.set(false);
    m_SyncRecord.unbind();

    (void)OrvaneStorageMountChecker::getInstance().finalize();
    deleteChannelLinkManager();
    // The services die with this thread; a later one observes the networks.
    OrvaneNetworkSettings::getInstance(OrvaneNetworkSettings::NETWORK_CONSOLE).clearObserver(*m_Services);
    OrvaneNetworkSettings::getInstance(OrvaneNetworkSettings::NETWORK_DANTE).clearObserver(*m_Services);
    clearWatchedAddresses();
    (void)m_FieldCollection.releaseAll();
    (void)MMSFUNC::FieldCollectionForKR::finalize();

    bool waiting = false;
    for (unsigned int i = 0; i < FIELD_NUM; ++i) {
        const MMSConfig* row = getMMSConfig(i);
        if (row == nullptr || m_Fields[i] == nullptr) continue;
        MMS::IField* field = m_Fields[i];
        const kerr_t r = m_Broker->unregisterMmsInstance(&field, row->name);
        if (r != 0) {
            K_LOG("[i] OrvaneDeviceControlThread::onFinalize - Waiting all facade releasing for 'MMS Field[%s]'. "
                  "err = 0x%08X\n",
                  row->name, (unsigned int)r);
            waiting = true;
        }
    }
    deleteFields(true);
    for (unsigned int tries = 0; waiting && tries < kReleaseWaitTries; ++tries) {
        bool held = false;
        for (unsigned int i = 0; i < FIELD_NUM; ++i) held = held || m_Fields[i] != nullptr;
        if (!held) break;
        (void)waitMs(kReleaseWaitMs);
        // The broker's note of a last release only shortens the wait; the
        // broker itself tells which fields are gone.
        (void)m_FieldReleased.exchange(false);
        deleteFields(true);
    }
    bool held = false;
    for (unsigned int i = 0; i < FIELD_NUM; ++i) held = held || m_Fields[i] != nullptr;
    if (held)
        K_LOG("[E] OrvaneDeviceControlThread::onFinalize - facades were not returned within %u ms.\n",
              kReleaseWaitMs * kReleaseWaitTries);
    if (KLIB_SUCCEEDED(base)) {
        (void)setSysParam("MMSState", 0, KVariant(0u));
        (void)flushSysParam();
    }
    return base;
}

// -------------------------------------------------------------------- timers

kerr_t OrvaneDeviceControlThread::rewriteDirtyBackups() {
    kerr_t result = 0;
    if (m_CurrentBackup.isBackupNeeded()) result |= m_CurrentBackup.backupMMS();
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

kerr_t OrvaneDeviceControlThread::deferredListEvents() {
    (void)cyclicCheckSceneLists();
    (void)cyclicCheckLibraryLists();
    (void)cyclicCheckFileLists();
    const OrvaneSceneListFacade scenes;
    const OrvaneLibraryListFacade libraries;
    for (unsigned int list : {LIST_SCENE_A, LIST_SCENE_B}) {
        const unsigned char bits = m_ListChanged[list].exchange(0);
        if (bits == 0) continue;
        MMSFUNC::ISceneList* bank = scenes.sceneList(list - LIST_SCENE_A);
        if ((bits & 2) != 0 && bank != nullptr) (void)bank->refresh();
        (void)sendMemoryEvent(EVENT_SCENE_LIST_CHANGED);
    }
    sceneEditNotice();
    for (unsigned int list : {LIST_LIBRARY_A, LIST_LIBRARY_B, LIST_LIBRARY_DANTE}) {
        const unsigned char bits = m_ListChanged[list].exchange(0);
        if (bits == 0) continue;
        MMSFUNC::ILibraryList* bank = libraries.libraryList(list - LIST_LIBRARY_A);
        if ((bits & 2) != 0 && bank != nullptr) (void)bank->refresh();
        (void)sendMemoryEvent(EVENT_LIBRARY_LIST_CHANGED);
        (void)sendMemoryEvent(EVENT_DANTE_LIBRARY_LIST_CHANGED);
    }
    const unsigned char fileBits = m_ListChanged[LIST_FILE].exchange(0);
    if (fileBits != 0) {
        MMSFUNC::IFileList* list = OrvaneFileListFacade().fileList();
        if ((fileBits & 2) != 0 && list != nullptr) (void)list->refresh();
        (void)sendMemoryEvent(EVENT_FILE_LIST_CHANGED);
    }
    return 0;
}

kerr_t OrvaneDeviceControlThread::onTimer(unsigned int timerId, unsigned int count) {
    switch (timerId) {
    case 0: return rewriteDirtyBackups();
    case 1:
        putBackOwedMemories();
        countStoredScenes();
        return deferredListEvents();
    case 3: {
        KVariant mode;
        (void)getSysParam(mode, "RunMode", 0);
        return m_Services->housekeeping.onFanTimer(mode.toUInt32());
    }
    case 4: return m_Services->log.onTimer();
    default: return OrvaneAppThread::onTimer(timerId, count);
    }
}

// ------------------------------------------------------------ memory events

kerr_t OrvaneDeviceControlThread::sendMemoryEvent(unsigned int n) {
    switch (n) {
    case EVENT_RECALLED: (void)onRecalled(); break;
    case EVENT_SCENE_LIST_CHANGED: (void)onSceneListChanged(); break;
    case EVENT_LIBRARY_LIST_CHANGED: (void)onLibraryListChanged(); break;
    case EVENT_FILE_LIST_CHANGED: (void)onFileListChanged(); break;
    case EVENT_PROJECT_CHANGED: (void)onProjectChanged(); break;
    case EVENT_MEMORY_INITIALIZED: (void)sendEvent(EVENT_MEMORY_INITIALIZED); break;
    case EVENT_IP_ADDRESS_CHANGED: (void)onIPAddressChanged(); break;
    case EVENT_USER_LEVEL_CHANGED: (void)onUserLevelChanged(); break;
    case EVENT_DANTE_LIBRARY_LIST_CHANGED: (void)onLibraryListChanged(); break;
    default: K_DBGBRK(); break;
    }
    for (const char* name : kMemoryEventThreads) (void)TMS::getThreadByName(name)->sendEvent(n);
    return 0;
}

kerr_t OrvaneDeviceControlThread::onRecalled() {
    m_CurrentBackup.setBackupNeeded(true);
    const kerr_t r = m_LinkManager != nullptr ? m_LinkManager->onRecalled() : 0;
    notifyChannelLink(MMSFUNC::ChannelLinkManager::NOTIFY_RECALLED);
    return r;
}

kerr_t OrvaneDeviceControlThread::onSceneListChanged() {
    m_ListBackup.setBackupNeeded(true);
    return 0;
}

kerr_t OrvaneDeviceControlThread::onLibraryListChanged() { return 0; }
kerr_t OrvaneDeviceControlThread::onDanteLibraryListChanged() { return 0; }
kerr_t OrvaneDeviceControlThread::onFileListChanged() { return 0; }
kerr_t OrvaneDeviceControlThread::onProjectChanged() {
    const kerr_t r = m_LinkManager != nullptr ? m_LinkManager->onSynchronized() : 0;
    notifyChannelLink(MMSFUNC::ChannelLinkManager::NOTIFY_SYNCHRONIZED);
    return r;
}

kerr_t OrvaneDeviceControlThread::onMemoryInitialized() { return writeSetup(W_SETUP_EDIT_FLAG, KVariant(0u)); }

kerr_t OrvaneDeviceControlThread::onUserLevelChanged() {
    IExclusiveUserLevelFilter* filter = OrvaneUserLevelFacade().filter();
    return filter != nullptr ? filter->refresh() : 0;
}

kerr_t OrvaneDeviceControlThread::onReceiveLocalEvent(unsigned int event) {
    if (event == 16) {
        if (MMSFUNC::IFileList* list = OrvaneFileListFacade().fileList()) return list->chDir(".", true);
    } else if (event == kEventWriteOwedBackups) {
        return writeOwedBackups();
    } else if (event == 17) {
        const OrvaneSceneListFacade scenes;
        const OrvaneLibraryListFacade libraries;
        for (unsigned int i = 0; i < 2; ++i)
            if (MMSFUNC::ISceneList* bank = scenes.sceneList(i)) (void)bank->flushForConvert();
        for (unsigned int i = 0; i < 3; ++i)
            if (MMSFUNC::ILibraryList* bank = libraries.libraryList(i)) (void)bank->flushForConvert();
    }
    return 0;
}

kerr_t OrvaneDeviceControlThread::writeSetup(Watched watched, const KVariant& value) {
    if (!m_Watched[watched].isResolved()) return kFail;
    return m_Watched[watched].setValue(value, 0, 1, 0, 0, 0);
}

// -------------------------------------------------------------- change walk

bool OrvaneDeviceControlThread::matches(Watched watched, unsigned int fieldIndex, const unsigned int* fast,
                                        unsigned int levels) const {
    return kWatched[watched].field == fieldIndex && m_Watched[watched].matchesFast(fast, levels);
}

void OrvaneDeviceControlThread::countStoredScenes() {
    std::vector<std::string> stored;
    {
        std::lock_guard<std::mutex> lock(m_StoredScenesMutex);
        stored.swap(m_StoredScenes);
    }
    if (!m_TrackLocalChanges || m_AsideKept || !isApart()) return;
    for (const std::string& number : stored) (void)m_SyncRecord.noteChange(SYNC_KIND_SCENE, number);
}

kerr_t OrvaneDeviceControlThread::onChangeMMSParam() {
    countStoredScenes();
    for (unsigned int i = 0; i < WALK_NUM; ++i) m_WalkFlags[i] = 0;
    OrvaneFacadeCollection* collection = dynamic_cast<OrvaneFacadeCollection*>(&facades());
    if (collection == nullptr) return 0;
    for (unsigned int index = 0; index < OrvaneFacadeCollection::FACADE_NUM; ++index) {
        DeviceControl::IFacade* facade = collection->getFacade(index);
        unsigned int roots = 0;
        if (facade == nullptr || KLIB_FAILED(facade->getRootNum(&roots))) continue;
        bool drained = false;
        // One local edit of a synchronised memory is enough to know of.
        const MMSConfig* config = getMMSConfig(index);
        bool lookForLocal = config != nullptr && config->syncKind == MMS_SYNC_BOTH && m_TrackLocalChanges &&
                            !m_AsideKept;
        // The names and levels edited while apart are counted one by one.
        const bool countApart = index == kFieldMixing && m_TrackLocalChanges && !m_AsideKept && isApart();
        // While a put-back is owed, the user's edits of what it restores
        // are kept to be made again after it.
        const bool journal = m_PutBackTries > 0 && isPutBackField(index);
        for (unsigned int r = 0; r < roots; ++r) {
            char root[kRootNameSize] = {};
            if (KLIB_FAILED(facade->getRootIdentifier(root, r))) continue;
            const unsigned int start[kLevels] = {}, startCh[kLevels] = {};
            for (unsigned int count = 0; count < kDrainMax; ++count) {
                unsigned int fast[kLevels] = {}, ch[kLevels] = {}, levels = 0;
                const kerr_t got =
                    facade->getChangedPrmAddrFast(fast, ch, &levels, kLevels, root, start, startCh, 0, 1);
                if (KLIB_FAILED(got) || levels == 0) break;
                drained = true;
                if (journal) journalEdit(*facade, index, root, fast, ch, levels);
                // The edit flag follows a scene field's edit here, on either
                // side: no edit of its own.
                const bool derived = matches(W_SETUP_EDIT_FLAG, index, fast, levels);
                if (!derived && (lookForLocal || countApart)) {
                    KVariant value;
                    unsigned char writer = 0;
                    if (KLIB_SUCCEEDED(facade->getPrmFast(&value, &writer, root, fast, ch, levels, 0)) &&
                        writer < kLinkWriterMin) {
                        if (lookForLocal) noteLocalChange();
                        lookForLocal = false;
                        if (countApart) noteApartItem(*facade, root, fast, ch, levels);
                    }
                }
                onChangeMMSParamSub(index, fast, ch, levels);
            }
        }
        if (drained) onChangeMMSField(index);
    }
    notifyChannelLink(MMSFUNC::ChannelLinkManager::NOTIFY_CHANGED);
    if (m_WalkFlags[WALK_SCENE_FILTER]) {
        const OrvaneSceneListFacade scenes;
        for (unsigned int i = 0; i < 2; ++i)
            if (MMSFUNC::ISceneList* bank = scenes.sceneList(i)) (void)bank->refreshFilterCache(nullptr);
    }
    if (m_WalkFlags[WALK_LIBRARY_SAFE]) {
        const OrvaneLibraryListFacade libraries;
        for (unsigned int i = 0; i < 3; ++i)
            if (MMSFUNC::ILibraryList* bank = libraries.libraryList(i)) (void)bank->refreshRecallSafeCache();
    }
    if (m_WalkFlags[WALK_RECALL_END] && !isClient()) sendLastSceneNotice();
    if (m_WalkFlags[WALK_USER_LEVEL]) (void)sendMemoryEvent(EVENT_USER_LEVEL_CHANGED);
    if (m_WalkFlags[WALK_UNLOADABLE_BACKUP]) (void)m_UnloadableBackup.backupMMS();
    if (m_WalkFlags[WALK_CURRENT_BACKUP]) (void)m_CurrentBackup.backupMMS();
    noteUnsaved();
    m_SceneOwnWrites = false;
    return 0;
}

void OrvaneDeviceControlThread::onChangeMMSParamSub(unsigned int fieldIndex, const unsigned int* fast,
                                                    const unsigned int* channel, unsigned int levels) {
    switch (fieldIndex) {
    case kFieldMixing:
        if (matches(W_MIXING_INPUT_SOURCE, fieldIndex, fast, levels) ||
            matches(W_MIXING_STIN_SOURCE, fieldIndex, fast, levels) ||
            matches(W_MIXING_FXRTN_SOURCE, fieldIndex, fast, levels)) {
            m_WalkFlags[WALK_SCENE_FILTER] = 1;
            m_WalkFlags[WALK_USER_LEVEL] = 1;
        }
        break;
    case kFieldSetup:
        if (matches(W_SETUP_RECALL_SAFE, fieldIndex, fast, levels) ||
            matches(W_SETUP_DANTE_WITH_RECALL, fieldIndex, fast, levels))
            m_WalkFlags[WALK_SCENE_FILTER] = 1;
        if (matches(W_SETUP_LIBRARY, fieldIndex, fast, levels) ||
            matches(W_SETUP_DANTE_WITH_RECALL, fieldIndex, fast, levels))
            m_WalkFlags[WALK_LIBRARY_SAFE] = 1;
        if (matches(W_SETUP_LAST_SCENE, fieldIndex, fast, levels)) m_WalkFlags[WALK_RECALL_END] = 1;
        break;
    case kFieldStaticSetup:
        if (matches(W_STATIC_USER_ACCOUNT, fieldIndex, fast, levels)) {
            m_WalkFlags[WALK_UNLOADABLE_BACKUP] = 1;
            m_WalkFlags[WALK_USER_LEVEL] = 1;
        }
        if (matches(W_STATIC_FAN_ON, fieldIndex, fast, levels))
            m_FanOnThreshold = (unsigned short)m_Watched[W_STATIC_FAN_ON].getValue().toUInt32();
        if (matches(W_STATIC_FAN_OFF, fieldIndex, fast, levels))
            m_FanOffThreshold = (unsigned short)m_Watched[W_STATIC_FAN_OFF].getValue().toUInt32();
        m_Services->housekeeping.setFanThresholds(m_FanOnThreshold, m_FanOffThreshold);
        break;
    case kFieldSecurity:
        if (matches(W_SECURITY_USER_LEVEL, fieldIndex, fast, levels)) m_WalkFlags[WALK_USER_LEVEL] = 1;
        if (matches(W_SECURITY_PASSWORD, fieldIndex, fast, levels)) m_WalkFlags[WALK_CURRENT_BACKUP] = 1;
        break;
    case kFieldProperty:
        if (!isClient() && levels >= 2 && matches(W_PROPERTY_CLIENT_TYPE, fieldIndex, fast, levels)) {
            // A client slot back at its default has left: it no longer fills.
            MMSFUNC::MMSAddress type = m_Watched[W_PROPERTY_CLIENT_TYPE];
            const unsigned int client = channel[1];
            if (KLIB_SUCCEEDED(type.setChVector(channel, levels)) && type.getValue() == type.getDefault() &&
                client < 32) {
                m_SyncingUnitMask &= ~(1u << client);
                clientLeft(client);
            }
        }
        break;
    case kFieldSceneList:
        if (levels > 2 && matches(W_SCENELIST_INFO, fieldIndex, fast, levels) && channel[0] < 2) {
            if (MMSFUNC::ISceneList* bank = OrvaneSceneListFacade().sceneList(channel[0]))
                (void)bank->compensateSceneItem(channel[1]);
        }
        break;
    case kFieldSceneStatus:
        if (!isClient() && !m_SceneOwnWrites && levels >= 2 &&
            (matches(W_SCENESTATUS_TITLE, fieldIndex, fast, levels) ||
             matches(W_SCENESTATUS_COMMENT, fieldIndex, fast, levels))) {
            char number[16];
            (void)snprintf(number, sizeof number, "%c%02u", 'A' + (int)(channel[0] % 26), channel[1] % 1000u);
            const KVariant last =
                m_Watched[W_SETUP_LAST_SCENE].isResolved() ? m_Watched[W_SETUP_LAST_SCENE].getValue() : KVariant();
            const char* text = last.toString();
            if (text != nullptr && strcmp(text, number) == 0) m_SceneEditNotice[0] = 1;
        }
        break;
    case kFieldConsoleStatus:
        if (matches(W_CSTATUS_SHEET_TYPE, fieldIndex, fast, levels)) {
            (void)m_Services->housekeeping.onChangeAIOSheet();
            m_FanOnThreshold = (unsigned short)m_Services->housekeeping.fanOnThreshold();
            m_FanOffThreshold = (unsigned short)m_Services->housekeeping.fanOffThreshold();
        }
        break;
    default: break;
    }
}

void OrvaneDeviceControlThread::onChangeMMSField(unsigned int fieldIndex) {
    const MMSFUNC::FieldInfo* info = m_FieldCollection.fieldInfo(fieldIndex);
    switch (info->backupMode) {
    case BACKUP_MODE_CURRENT: m_CurrentBackup.setBackupNeeded(true); break;
    case BACKUP_MODE_LIST: m_ListBackup.setBackupNeeded(true); break;
    case BACKUP_MODE_UNLOADABLE: m_UnloadableBackup.setBackupNeeded(true); break;
    default: break;
    }
    if (info->inScene && m_SyncingUnitMask.load() == 0) (void)writeSetup(W_SETUP_EDIT_FLAG, KVariant(1u));
}

// ----------------------------------------------------- system information

kerr_t OrvaneDeviceControlThread::onChangeSystemInfo() {
    const kerr_t result = OrvaneAppThread::onChangeSystemInfo();
    if (isSysParamChanged("DebugState", 0, true)) {
        KVariant value;
        m_Services->housekeeping.setTemperatureLog(getSysParam(value, "DebugState", 0) == 0 && value.toUInt32() == 2);
    }
    if (isSysParamChanged("EditorState", 0, true)) {
        KVariant value;
        const bool read = getSysParam(value, "EditorState", 0) == 0;
        if (read && isClient() && value.toUInt32() == 0 && m_LastEditorState == 0 && m_AsideKept) {
            // A link that came and went between two looks: its memories come
            // back all the same (and the edits held for them go on).
            m_SyncingUnitMask = 0;
            putMemoriesBack();
        } else if (read && value.toUInt32() != m_LastEditorState) {
            const unsigned int before = m_LastEditorState;
            m_LastEditorState = value.toUInt32();
            if (before == 6) noteLinkDropped();
            if (m_LastEditorState == 0) {
                m_SyncingUnitMask = 0;
                // The link is gone before the console's copies had all
                // arrived: the memories before it come back.
                if (m_AsideKept) putMemoriesBack();
            }
            if (m_LastEditorState == 6) {
                if (m_LinkManager != nullptr) (void)m_LinkManager->onSynchronized();
                notifyChannelLink(MMSFUNC::ChannelLinkManager::NOTIFY_SYNCHRONIZED);
                m_SyncingUnitMask = 0;
            }
        }
    }
    return result;
}

// ---------------------------------------------------------- list observers

kerr_t OrvaneDeviceControlThread::onSceneListOperated(MMSFUNC::ISceneList* list, const MMSFUNC::ListItemHandle& handle,
                                                      MMSFUNC::LIBRARY_ACTION action, unsigned int factor) {
    if (list == nullptr) return kFail;
    const unsigned int byte = list == OrvaneSceneListFacade().sceneList(0) ? LIST_SCENE_A : LIST_SCENE_B;
    const std::string number = list->numberString(handle);
    switch (action) {
    case MMSFUNC::ACTION_MODIFIED:
    case MMSFUNC::ACTION_LIST_CHANGED: m_ListChanged[byte] |= 1; break;
    case MMSFUNC::ACTION_LIST_RELOADED: m_ListChanged[byte] |= 2; break;
    case MMSFUNC::ACTION_RECALL_BEGIN: {
        // The fade engine, the remote-control servers and MIDI belong to the
        // console; the editor announces nothing here.
        if (isClient()) break;
        (void)Fading::preRecallOperation(m_Fields[kFieldMixing], m_Fields[kFieldConsoleStatus], m_Fields[kFieldFading]);
        sendSceneNotice("Recall", "Start", factor, number.c_str(), kToSyncAndRemote);
        KVariant mode;
        if (getSysParam(mode, "RunMode", 0) == 0 && mode.toUInt32() == 0)
            (void)midiProgramChangeTx(number.c_str(), factor);
        break;
    }
    case MMSFUNC::ACTION_RECALL_END: {
        if (!isClient()) {
            (void)Fading::postRecallOperation(m_Fields[kFieldMixing], m_Fields[kFieldConsoleStatus],
                                              m_Fields[kFieldFading], m_Fields[kFieldSceneInfo]);
            if (m_Watched[W_CSTATUS_RECALL_COUNT].isResolved()) {
                const unsigned int count = m_Watched[W_CSTATUS_RECALL_COUNT].getValue().toUInt32();
                (void)m_Watched[W_CSTATUS_RECALL_COUNT].setValue(KVariant(count + 1), factor, 1, 0, 0, 0);
            }
            if (m_Watched[W_CSTATUS_RECALL_STATUS].isResolved())
                (void)m_Watched[W_CSTATUS_RECALL_STATUS].setValue(KVariant(2u), 0, 1, 0, 0, 0);
        }
        // A recall run for a "Scene" command makes its scene current only
        // once it has succeeded (sceneCommand); any other ends here.
        if (m_HoldRecallEnd) {
            m_HeldRecallFactor = factor;
            m_HeldRecallNumber = number;
            m_RecallEnded = true;
        } else {
            recalled(factor, number, true);
            recallDone();
        }
        break;
    }
    case MMSFUNC::ACTION_STORE_BEGIN:
        if (!isClient()) sendSceneNotice("Store", "Start", factor, number.c_str(), kToSync);
        break;
    case MMSFUNC::ACTION_STORE_END: {
        // The remote controls hear of the store as soon as the list lets go
        // of its lock (a server thread may be waiting for the list, unable
        // to take a notice meanwhile); the edit notice that the list's
        // rewrite would raise is not sent.
        if (!isClient()) {
            sendSceneNotice("Store", "End", factor, number.c_str(), kToSync);
            m_RemoteNotices.push_back(sceneNotice("Store", "End", factor, number.c_str()));
        }
        (void)writeSetup(W_SETUP_LAST_SCENE, KVariant(number.c_str(), (unsigned int)number.size() + 1));
        TMS::AbstractMessage m = command("Scene");
        (void)m.addData("Operation", "UpdateSelect");
        sendToRunning("Sync", m);
        (void)writeSetup(W_SETUP_EDIT_FLAG, KVariant(0u));
        m_ListChanged[byte] |= 1;
        ownSceneWrites();
        {
            // A store in the editor runs in the caller's thread.
            std::lock_guard<std::mutex> lock(m_StoredScenesMutex);
            if (m_StoredScenes.size() < 1000) m_StoredScenes.push_back(number);
        }
        break;
    }
    default: break;
    }
    return 0;
}

void OrvaneDeviceControlThread::recallDone() {
    (void)writeSetup(W_SETUP_EDIT_FLAG, KVariant(0u));
    (void)sendMemoryEvent(EVENT_RECALLED);
    ownSceneWrites();
}

void OrvaneDeviceControlThread::recalled(unsigned int factor, const std::string& number, bool succeeded) {
    bool lastChanged = false;
    if (succeeded && !isOnlineClient()) {
        const KVariant last =
            m_Watched[W_SETUP_LAST_SCENE].isResolved() ? m_Watched[W_SETUP_LAST_SCENE].getValue() : KVariant();
        const char* text = last.toString();
        lastChanged = text == nullptr || number != text;
        (void)writeSetup(W_SETUP_LAST_SCENE, KVariant(number.c_str(), (unsigned int)number.size() + 1));
        (void)WMSG::requestWarningMessage("WMID_RECALLED_SCENE", KVariant(number.c_str(), (unsigned int)number.size()));
        TMS::AbstractMessage m = command("Scene");
        (void)m.addData("Operation", "UpdateSelect");
        sendToRunning("Sync", m);
    }
    if (isClient()) return;
    sendSceneNotice("Recall", "End", factor, number.c_str(), kToSync);
    if (!succeeded) return;
    // A changed last scene is announced by the change walk (which comes
    // after an answered recall's answer too); a recall's own end waits for
    // its answer (sendRemoteNotices).
    if (!lastChanged && m_HoldRecallEnd)
        m_RemoteNotices.push_back(sceneNotice("Recall", "End", factor, number.c_str()));
    else if (!lastChanged)
        sendSceneNotice("Recall", "End", factor, number.c_str(), kToRemote);
}

kerr_t OrvaneDeviceControlThread::onLibraryListOperated(MMSFUNC::ILibraryList* list,
                                                        const MMSFUNC::ListItemHandle& handle,
                                                        MMSFUNC::LIBRARY_ACTION action, unsigned int) {
    if (list == nullptr) return kFail;
    const OrvaneLibraryListFacade libraries;
    const unsigned int byte = list == libraries.libraryList(0)   ? LIST_LIBRARY_A
                              : list == libraries.libraryList(2) ? LIST_LIBRARY_DANTE
                                                                 : LIST_LIBRARY_B;
    switch (action) {
    case MMSFUNC::ACTION_MODIFIED:
    case MMSFUNC::ACTION_LIST_CHANGED: m_ListChanged[byte] |= 1; break;
    case MMSFUNC::ACTION_LIST_RELOADED: m_ListChanged[byte] |= 2; break;
    case MMSFUNC::ACTION_RECALL_END:
    case MMSFUNC::ACTION_STORE_END: {
        MMSFUNC::MMSAddress last(&m_FieldCollection, kFieldConsoleSetup, nullptr, "Library/LastFileName");
        const std::string name = handle.fileName();
        (void)last.setValue(KVariant(name.c_str(), (unsigned int)name.size() + 1), 0, 1, 0, 0, 0);
        if (action == MMSFUNC::ACTION_RECALL_END)
            (void)sendMemoryEvent(EVENT_RECALLED);
        else
            m_ListChanged[byte] |= 1;
        break;
    }
    default: break;
    }
    return 0;
}

kerr_t OrvaneDeviceControlThread::onFileListOperated(MMSFUNC::IFileList* list, const MMSFUNC::ListItemHandle&,
                                                     MMSFUNC::LIBRARY_ACTION action, unsigned int) {
    if (list == nullptr) return kFail;
    if (action == MMSFUNC::ACTION_MODIFIED || action == MMSFUNC::ACTION_STORE_END ||
        action == MMSFUNC::ACTION_LIST_CHANGED)
        m_ListChanged[LIST_FILE] |= 1;
    else if (action == MMSFUNC::ACTION_LIST_RELOADED)
        m_ListChanged[LIST_FILE] |= 2;
    return 0;
}

kerr_t OrvaneDeviceControlThread::onStorageStatusChanged(unsigned int event) {
    static const unsigned int kStatus[] = {1, 2, 0, 3, 2};
    if (event > 4) return 0;
    MMSFUNC::MMSAddress& status = m_Watched[W_STATUS_USB];
    if (status.isResolved()) (void)status.setValue(KVariant(kStatus[event]), 0, 1, 0, 0, 0);
    if (event <= 2) m_ListChanged[LIST_FILE] |= 1;
    return 0;
}

// ------------------------------------------------- container-file observers

void OrvaneDeviceControlThread::onMBDFProgressChanged(ProgressType type, unsigned current, unsigned total,
                                                      const char* name1, const char* name2, bool finished) {
    const int kind = type == PROGRESS_READ ? 0 : 1;
    if (IOrvaneGUIRoot* root = orvaneGUIRoot())
        root->notifySaveLoadStatus(kind, current, total, name1, name2, finished, 0);
    if (!finished) return;
    if (kind == 0) {
        if (current == total) {
            (void)WMSG::requestWarningMessage("WMID_FILE_LOAD_FINISH");
        } else {
            K_LOG("[E] OrvaneDeviceControlThread::onMBDFProgressChanged - load project file failed!\n");
            (void)WMSG::requestWarningMessage("WMID_FILE_LOAD_ABORT");
        }
    } else if (current == total) {
        (void)WMSG::requestWarningMessage("WMID_FILE_SAVE_FINISH");
    } else {
        K_LOG("[E] OrvaneDeviceControlThread::onMBDFProgressChanged - save project file failed!\n");
        (void)WMSG::requestWarningMessage("WMID_FILE_SAVE_ABORT");
    }
}

void OrvaneDeviceControlThread::onMBDFErrorOccurred(ProgressType type, const char* name, unsigned status) {
    if ((status & 0x80000000u) == 0) return;
    if (IOrvaneGUIRoot* root = orvaneGUIRoot())
        root->notifySaveLoadStatus(type == PROGRESS_READ ? 0 : 1, 0, 0, name, nullptr, true, (kerr_t)status);
    switch (status & 0xFFFFu) {
    case 4: (void)WMSG::requestWarningMessage("WMID_FILE_ACCESS_ERROR"); break;
    case 3: (void)WMSG::requestWarningMessage("WMID_FILE_FORMAT_ERROR"); break;
    default: (void)WMSG::requestWarningMessage("WMID_FILE_OTHER_ERROR"); break;
    }
}

// ----------------------------------------------------------------- commands

void OrvaneDeviceControlThread::sendToRunning(const char* thread, const TMS::AbstractMessage& message) {
    TMS::AbstractThread* target = TMS::getThreadByName(thread);
    if (target != nullptr && target->getStatus() >= TMS::STOP) (void)target->sendMessageWithWaiting(message);
}

kerr_t OrvaneDeviceControlThread::onReceiveMessage(const TMS::AbstractMessage& message) {
    if (message.messageType() == TMS::MSG_TYPE_USER && message.messageId() == 0) return executeCommand(message);
    if (message.messageType() == TMS::MSG_TYPE_USER && message.messageId() == DiagFramework::DIAG_MSG_REQUEST)
        return m_Services->housekeeping.onDiagRequest(message);
    if (message.messageType() == TMS::MSG_TYPE_USER && message.messageId() == DiagFramework::DIAG_MSG_RESULT)
        return m_Services->housekeeping.onDiagResult(message);
    return OrvaneAppThread::onReceiveMessage(message);
}

kerr_t OrvaneDeviceControlThread::initializeMemories(const char* target) {
    kerr_t result = 0;
    if (strcmp(target, "All") == 0) {
        result |= initializeDataDir(DATA_DIR_CURRENT);
        result |= initializeDataDir(DATA_DIR_CURRENT_LIST);
        result |= initializeDataDir(DATA_DIR_CURRENT_UNLOADABLE);
        result |= initializeDataDir(DATA_DIR_SCENE_LIST, "BankA");
        result |= initializeDataDir(DATA_DIR_SCENE_LIST, "BankB");
        result |= initializeDataDir(DATA_DIR_LIBRARY, "BankA");
        result |= initializeDataDir(DATA_DIR_LIBRARY, "BankB");
        result |= initializeDataDir(DATA_DIR_LIBRARY, "Dante");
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

kerr_t OrvaneDeviceControlThread::prepareToSync(const TMS::AbstractMessage& message) {
    KLIB::holdPoint("prepare");
    const char* direction = textOf(message, "SyncDirection");
    const unsigned int unit = message.data("UnitId").toUInt32();
    // The editor's link this is for (0 when unnumbered).
    const unsigned int link = message.data("Link").toUInt32();
    const bool receiving = isClient() ? strcmp(direction, "ServerToClient") == 0
                                      : strcmp(direction, "ClientToServer") == 0;
    kerr_t result = 0;
    if (receiving && !isClient() && !clientPresent(unit)) {
        // The client left before its turn came: nothing would end its
        // synchronisation, so nothing is cleared for it.
        result = kFail;
    } else if (receiving) {
        // Nothing is cleared that is not kept aside first.
        result = keepMemoriesAside(unit, link);
        if (KLIB_SUCCEEDED(result)) {
            MMSFUNC::MMSAddress& oscillator = m_Watched[W_VOLATILE_OSCILLATOR];
            if (oscillator.isResolved()) (void)oscillator.setValue(KVariant(0u), 0, 1, 0, 0, 0);
            const OrvaneSceneListFacade scenes;
            const OrvaneLibraryListFacade libraries;
            for (unsigned int i = 0; i < 2; ++i)
                if (MMSFUNC::ISceneList* bank = scenes.sceneList(i)) (void)bank->clearAllItems(true);
            for (unsigned int i = 0; i < 3; ++i)
                if (MMSFUNC::ILibraryList* bank = libraries.libraryList(i)) (void)bank->clearAllItems();
            m_SyncingUnitMask |= 1u << (unit % 32);
            (void)waitMs(1000);
            (void)sendMemoryEvent(EVENT_SCENE_LIST_CHANGED);
            (void)sendMemoryEvent(EVENT_LIBRARY_LIST_CHANGED);
            (void)sendMemoryEvent(EVENT_DANTE_LIBRARY_LIST_CHANGED);
            K_LOG("[i] ------ request to delete [%d]ms\n", (int)get1msCount());
            KLIB::stopPoint("prepared");
        }
    } else if (putBackOwedTo(unit)) {
        // This side's memories are not its own until the copy is back: the
        // peer would take cleared banks for them.
        putMemoriesBack();
        if (m_Aside->isKept()) {
            K_LOG("[W] OrvaneDeviceControlThread - the memories kept aside are not back yet; nothing is sent for "
                  "unit %u\n",
                  unit);
            result = kFail;
        }
    }
    TMS::AbstractMessage reply = command("Re:PrepareToSync");
    (void)reply.addData("UnitId", unit);
    (void)reply.addData("Link", link);
    (void)reply.addData("Result", (unsigned int)result);
    sendToRunning(message.fromWhere(), reply);
    return result;
}

kerr_t OrvaneDeviceControlThread::synchronize(const TMS::AbstractMessage& message) {
    const char* status = textOf(message, "Status");
    const unsigned int unit = message.data("UnitId").toUInt32();
    TMS::AbstractMessage state = command("SyncState");
    if (strcmp(status, "Synchronizing") == 0) {
        (void)state.addData("Status", "Synchronizing");
        sendToRunning("SlotControl", state);
        return 0;
    }
    if (strcmp(status, "Synchronized") != 0) return 0;
    (void)state.addData("Status", "Synchronized");
    if (isClient()) {
        sendToRunning("SlotControl", state);
        // Everything of the console has arrived: its mark is this side's.
        completeSync(unit, textOf(message, "Mark"));
        return 0;
    }
    // A client gone before its completion came has had its memories put
    // back here already: its synchronisation did not complete.
    if (!clientPresent(unit)) return 0;
    MMSFUNC::MMSAddress direction(&m_FieldCollection, kFieldProperty, nullptr, "Status/CommSession/SyncDirection");
    const bool toConsole = KLIB_SUCCEEDED(direction.setCh(1, unit)) && direction.getValue().toUInt32() == 1;
    (void)state.addData("Direction", toConsole ? "ClientToServer" : "ServerToClient");
    sendToRunning("SlotControl", state);
    m_SyncingUnitMask &= ~(1u << (unit % 32));
    if (m_LinkManager != nullptr) (void)m_LinkManager->onSynchronized();
    notifyChannelLink(MMSFUNC::ChannelLinkManager::NOTIFY_SYNCHRONIZED);
    const std::string mark = OrvaneSyncRecord::newMark();
    completeSync(unit, mark);
    if (unit < 32) m_LinkedUnits |= 1u << unit;
    // The editor learns of the completion, and the mark both sides keep, in
    // either direction.
    TMS::AbstractMessage synchronized = command("SendSynchronized");
    (void)synchronized.addData("UnitId", unit);
    (void)synchronized.addData("Mark", mark.c_str());
    if (TMS::AbstractThread* sync = TMS::getThreadByName("Sync")) (void)synchronized.sendWithWaiting(*sync);
    if (toConsole) sendLastSceneNotice();
    return 0;
}

// ------------------------------------------------- memories kept for a sync

void OrvaneDeviceControlThread::stopListChecks() {
    const OrvaneSceneListFacade scenes;
    const OrvaneLibraryListFacade libraries;
    for (unsigned int i = 0; i < 2; ++i)
        if (MMSFUNC::ISceneList* bank = scenes.sceneList(i)) (void)bank->stopCheck();
    for (unsigned int i = 0; i < 3; ++i)
        if (MMSFUNC::ILibraryList* bank = libraries.libraryList(i)) (void)bank->stopCheck();
}

// Every bank re-read (its checks started again first when they were stopped).
void OrvaneDeviceControlThread::restartListChecks(bool start) {
    const OrvaneSceneListFacade scenes;
    const OrvaneLibraryListFacade libraries;
    for (unsigned int i = 0; i < 2; ++i)
        if (MMSFUNC::ISceneList* bank = scenes.sceneList(i)) {
            if (start) (void)bank->startCheck();
            (void)bank->refresh();
        }
    for (unsigned int i = 0; i < 3; ++i)
        if (MMSFUNC::ILibraryList* bank = libraries.libraryList(i)) {
            if (start) (void)bank->startCheck();
            (void)bank->refresh();
        }
}

void OrvaneDeviceControlThread::makeSceneFileKeeper() {
    if (!userDataKnown()) return;
    OrvaneProductInfo* info = OrvaneProductInfo::getInstance();
    const std::string root = info->dataPath(DATA_DIR_ROOT, false);
    const std::string scenes = info->dataPath(DATA_DIR_SCENE_LIST, false);
    const std::string banks[OrvaneSceneFileKeeper::kBanks] = {scenes + "/BankA", scenes + "/BankB"};
    const std::string held[OrvaneSceneFileKeeper::kBanks] = {OrvaneSceneFileKeeper::heldFolder(root, 0),
                                                             OrvaneSceneFileKeeper::heldFolder(root, 1)};
    m_SceneFiles.reset(new (std::nothrow) OrvaneSceneFileKeeper(m_FieldCollection, banks, held));
    m_ListBackup.setExportAdjuster(m_SceneFiles.get());
}

void OrvaneDeviceControlThread::makeSyncAside() {
    if (!userDataKnown()) return;
    OrvaneProductInfo* info = OrvaneProductInfo::getInstance();
    const std::string root = info->dataPath(DATA_DIR_ROOT, false);
    OrvaneSyncAside::Places places;
    places.aside = root + "/SyncAside";
    places.scenes = info->dataPath(DATA_DIR_SCENE_LIST, false);
    places.libraries = info->dataPath(DATA_DIR_LIBRARY, false);
    places.currentBackup = info->dataPath(DATA_DIR_CURRENT, false) + "/CurrentBackupFile.bup";
    places.currentBackupOld = places.currentBackup + ".old";
    places.listBackup = info->dataPath(DATA_DIR_CURRENT_LIST, false) + "/CurrentListBackupFile.bup";
    places.listBackupOld = places.listBackup + ".old";
    m_Aside.reset(new (std::nothrow) OrvaneSyncAside(places));
    if (m_Aside) m_Aside->removeLeftovers();
    m_Unsaved.setPath(root + "/Unsaved");
    m_SyncRecord.setChangeListPath(root + "/ChangedSinceSync");
}

kerr_t OrvaneDeviceControlThread::keepMemoriesAside(unsigned int unit, unsigned int link) {
    if (!m_Aside) return kFail;
    // A copy an older synchronisation left holds what is really here.
    if (m_Aside->isKept()) putMemoriesBack();
    // Armed before anything is set aside: should the link end unfinished
    // from now on, the user's edits wait for the put-back. A link that has
    // ended already (its end came while this request waited here) gets
    // nothing cleared: nothing would put the memories back. Armed for this
    // unit (its number + 1) alone: another client's end engages nothing.
    if (!MMS::WriteHold::arm(link, unit + 1)) {
        K_LOG("[W] OrvaneDeviceControlThread - link %u ended before its memories were set aside; nothing is "
              "cleared\n",
              link);
        return kFail;
    }
    const unsigned int began = get1msCount();
    kerr_t r = m_Aside->isKept() ? kFail : 0;
    if (KLIB_SUCCEEDED(r)) r = m_CurrentBackup.backupMMS();
    if (KLIB_SUCCEEDED(r)) r = m_ListBackup.backupMMS();
    if (KLIB_SUCCEEDED(r)) r = m_Aside->keep(unit);
    if (KLIB_FAILED(r)) {
        MMS::WriteHold::release();
        K_LOG("[E] OrvaneDeviceControlThread::prepareToSync - the memories cannot be kept aside: nothing is "
              "synchronised into them.\n");
        return kFail;
    }
    m_AsideKept = true;
    m_AsideLink = link;
    noteUnsaved();
    K_LOG("[i] OrvaneDeviceControlThread - memories kept aside for unit %u in %u ms\n", unit,
          TMS::diffTime(get1msCount(), began));
    return 0;
}

bool OrvaneDeviceControlThread::putBackOwedTo(unsigned int unit) const {
    if (!m_Aside || !m_Aside->isKept()) return false;
    // The editor links one console at a time, and a peer asks once a link:
    // a copy still kept for either is owed by an earlier link.
    return !m_AsideKept || isClient() || m_Aside->unit() == unit;
}

void OrvaneDeviceControlThread::putBackOwedMemories() {
    if (m_PutBackTries > 0) {
        // Each try re-reads every bank and tells every view: once the edits
        // go on, not on every tick.
        if (m_PutBackTries >= kPutBackTries && ++m_PutBackTicks < kLaterPutBackTicks) return;
        m_PutBackTicks = 0;
        putMemoriesBack();
        return;
    }
    if (!isClient() || !m_AsideKept) return;
    // "Sync" records the end of each link it numbers, engaging the hold, just
    // before it publishes "EditorState" 0: should that notice be missed here,
    // the memories still come back within a tick instead of staying cleared.
    // The record, not the hold, tells: a write that waited long enough while
    // the copy was being made gives the hold up.
    if (m_AsideLink != 0) {
        if (!MMS::WriteHold::ended(m_AsideLink)) return;
    } else {
        KVariant value;
        if (!MMS::WriteHold::engaged() || getSysParam(value, "EditorState", 0) != 0 || value.toUInt32() != 0) return;
    }
    K_LOG("[W] OrvaneDeviceControlThread - the end of the link was not heard; the memories kept aside are put back\n");
    m_LastEditorState = 0;
    m_SyncingUnitMask = 0;
    putMemoriesBack();
}

bool OrvaneDeviceControlThread::isPutBackField(unsigned int index) const {
    const MMSFUNC::FieldInfo* info = m_FieldCollection.fieldInfo(index);
    return info != nullptr && info->backupMode == BACKUP_MODE_CURRENT;
}

void OrvaneDeviceControlThread::journalEdit(DeviceControl::IFacade& facade, unsigned int index, const char* root,
                                            const unsigned int* fast, const unsigned int* channel,
                                            unsigned int levels) {
    KVariant value;
    unsigned char writer = 0;
    // A write of the link's is the synchronisation's own, not the user's.
    if (KLIB_SUCCEEDED(facade.getPrmFast(&value, &writer, root, fast, channel, levels, 0)) &&
        writer < kLinkWriterMin)
        m_Edits.record(index, root, fast, channel, levels, value, writer);
}

// The edits that came since the last change walk, kept (and nothing else
// of the walk done: the put-back re-reads everything after it).
void OrvaneDeviceControlThread::journalPendingEdits() {
    OrvaneFacadeCollection* collection = dynamic_cast<OrvaneFacadeCollection*>(&facades());
    if (collection == nullptr) return;
    for (unsigned int index = 0; index < OrvaneFacadeCollection::FACADE_NUM; ++index) {
        DeviceControl::IFacade* facade = collection->getFacade(index);
        unsigned int roots = 0;
        if (facade == nullptr || !isPutBackField(index) || KLIB_FAILED(facade->getRootNum(&roots))) continue;
        for (unsigned int r = 0; r < roots; ++r) {
            char root[kRootNameSize] = {};
            if (KLIB_FAILED(facade->getRootIdentifier(root, r))) continue;
            const unsigned int start[kLevels] = {}, startCh[kLevels] = {};
            for (unsigned int count = 0; count < kDrainMax; ++count) {
                unsigned int fast[kLevels] = {}, ch[kLevels] = {}, levels = 0;
                const kerr_t got =
                    facade->getChangedPrmAddrFast(fast, ch, &levels, kLevels, root, start, startCh, 0, 1);
                if (KLIB_FAILED(got) || levels == 0) break;
                journalEdit(*facade, index, root, fast, ch, levels);
            }
        }
    }
}

void OrvaneDeviceControlThread::replayEdits() {
    if (m_Edits.empty()) return;
    OrvaneFacadeCollection* collection = dynamic_cast<OrvaneFacadeCollection*>(&facades());
    const unsigned int edits = m_Edits.size();
    const unsigned int written = m_Edits.replay(
        [collection](unsigned int index) { return collection != nullptr ? collection->getFacade(index) : nullptr; });
    K_LOG("[i] OrvaneDeviceControlThread - %u of %u edits made while the memories were not back are made again\n",
          written, edits);
}

void OrvaneDeviceControlThread::putMemoriesBack() {
    m_AsideKept = false;
    if (!m_Aside || !m_Aside->isKept()) {
        m_PutBackTries = 0;
        MMS::WriteHold::release();
        return;
    }
    if (m_PutBackTries == 0)
        K_LOG("[W] OrvaneDeviceControlThread - the synchronisation ended unfinished; the memories kept aside are put "
          "back.\n");
    const unsigned int began = get1msCount();
    stopListChecks();
    kerr_t r = m_Aside->putBackFiles();
    if (KLIB_SUCCEEDED(r)) {
        KLIB::holdPoint("putback");
        // What the user edited while this ran (a write that did not wait,
        // or whose wait was given up) is made again on what comes back.
        journalPendingEdits();
        r |= m_CurrentBackup.restoreMMS();
        r |= m_ListBackup.restoreMMS();
        if (KLIB_SUCCEEDED(r)) replayEdits();
    }
    restartListChecks(true);
    // Taking the memories back is no edit here.
    m_TrackLocalChanges = false;
    (void)onChangeMMSParam();
    m_TrackLocalChanges = true;
    (void)sendMemoryEvent(EVENT_RECALLED);
    (void)sendMemoryEvent(EVENT_PROJECT_CHANGED);
    for (unsigned int i = 0; i < LIST_NUM - 1; ++i) m_ListChanged[i] = 0;
    (void)sendMemoryEvent(EVENT_SCENE_LIST_CHANGED);
    (void)sendMemoryEvent(EVENT_LIBRARY_LIST_CHANGED);
    (void)sendMemoryEvent(EVENT_DANTE_LIBRARY_LIST_CHANGED);
    if (KLIB_FAILED(r)) {
        // Tried again on the next ticks, the user's edits still held (the
        // hold gives up by itself should that take too long). The copy is
        // never given up: after the last quick try the edits go on, and it
        // is tried again now and then until the memories are back (or at
        // the next start, which tries first).
        ++m_PutBackTries;
        m_PutBackTicks = 0;
        // Nothing stored in a bank meanwhile could survive the next try.
        setListOperationsHeld(true);
        if (m_PutBackTries < kPutBackTries) {
            K_LOG("[W] OrvaneDeviceControlThread - the memories kept aside could not all be put back; trying again "
                  "(%u of %u)\n",
                  m_PutBackTries, kPutBackTries);
        } else if (m_PutBackTries == kPutBackTries) {
            MMS::WriteHold::release();
            K_LOG("[E] OrvaneDeviceControlThread - the memories kept aside could not all be put back; the edits go "
                  "on, and they are tried again every %u s until they are back.\n",
                  kLaterPutBackTicks);
        } else {
            K_LOG("[E] OrvaneDeviceControlThread - the memories kept aside are still not back (try %u); trying again "
                  "in %u s\n",
                  m_PutBackTries, kLaterPutBackTicks);
        }
        return;
    }
    m_PutBackTries = 0;
    m_PutBackTicks = 0;
    m_Edits.clear();
    setListOperationsHeld(false);
    // Edits held since the link ended go on once the memories are back.
    MMS::WriteHold::release();
    (void)m_Aside->drop();
    K_LOG("[i] OrvaneDeviceControlThread - the memories kept aside are back, in %u ms\n",
          TMS::diffTime(get1msCount(), began));
}

void OrvaneDeviceControlThread::completeSync(unsigned int unit, const std::string& mark) {
    const unsigned int began = get1msCount();
    if (m_AsideKept && m_Aside && (isClient() || m_Aside->unit() == unit)) {
        // The peer's memories are this side's now, in the backups too: no
        // later start may put the old ones back.
        kerr_t r = m_CurrentBackup.backupMMS();
        r |= m_ListBackup.backupMMS();
        if (KLIB_FAILED(r)) K_LOG("[E] OrvaneDeviceControlThread - the synchronised memories were not all backed up.\n");
        (void)m_Aside->drop();
        m_AsideKept = false;
        MMS::WriteHold::release();
        // The lists show what arrived, before anything is done with them.
        restartListChecks(false);
        for (unsigned int i = 0; i < LIST_NUM - 1; ++i) m_ListChanged[i] |= 1;
    }
    m_SyncRecord.complete(mark);
    // What was edited before has gone with this synchronisation.
    m_AnyLocalChange = false;
    m_UnloadableBackup.setBackupNeeded(true);
    (void)rewriteDirtyBackups();
    K_LOG("[i] OrvaneDeviceControlThread - synchronisation of unit %u completed, its memories kept in %u ms\n", unit,
          TMS::diffTime(get1msCount(), began));
    KLIB::stopPoint("completed");
}

// ---------------------------------------- changes since the last sync

void OrvaneDeviceControlThread::noteApartItem(DeviceControl::IFacade& facade, const char* root, const unsigned int* fast,
                                               const unsigned int* ch, unsigned int levels) {
    // A channel's name or fader level: "<channel>/Label/Name" or
    // "<channel>/Fader/Level", the channel by its index.
    if (levels != 3) return;
    char path[128] = {};
    if (KLIB_FAILED(facade.cnvFastToStrAddr(path, sizeof path, root, fast, levels))) return;
    const std::string text(path);
    const auto endsWith = [&](const char* tail) {
        const size_t n = strlen(tail);
        return text.size() > n && text.compare(text.size() - n, n, tail) == 0 && text[text.size() - n - 1] == '/';
    };
    const std::string key = text + ":" + std::to_string(ch[0]);
    if (endsWith("Label/Name")) (void)m_SyncRecord.noteChange(SYNC_KIND_NAME, key);
    else if (endsWith("Fader/Level")) (void)m_SyncRecord.noteChange(SYNC_KIND_LEVEL, key);
}

bool OrvaneDeviceControlThread::isApart() const { return isClient() ? m_LastEditorState != 6 : m_LinkedUnits == 0; }

void OrvaneDeviceControlThread::noteLocalChange() {
    m_LastLocalChangeMs = get1msCount();
    m_AnyLocalChange = true;
    if (isApart() && m_SyncRecord.addChanges(SYNC_CHANGED_APART)) (void)m_UnloadableBackup.backupMMS();
}

void OrvaneDeviceControlThread::noteLinkDropped() {
    // The editor's link knows what reached the console: an edit the console
    // echoed is no change it lacks, one it did not is, however old.
    const LinkDelivery delivery = isClient() ? linkDelivery() : LINK_DELIVERY_UNKNOWN;
    if (delivery == LINK_DELIVERED || !m_AnyLocalChange) return;
    if (delivery == LINK_DELIVERY_UNKNOWN && TMS::diffTime(get1msCount(), m_LastLocalChangeMs) >= kUndeliveredMs)
        return;
    if (m_SyncRecord.addChanges(SYNC_CHANGED_UNDELIVERED)) (void)m_UnloadableBackup.backupMMS();
}

bool OrvaneDeviceControlThread::clientPresent(unsigned int unit) const {
    MMSFUNC::MMSAddress type = m_Watched[W_PROPERTY_CLIENT_TYPE];
    if (!type.isResolved() || KLIB_FAILED(type.setCh(1, unit))) return false;
    return !(type.getValue() == type.getDefault());
}

void OrvaneDeviceControlThread::clientLeft(unsigned int unit) {
    if (m_AsideKept && m_Aside && m_Aside->unit() == unit) putMemoriesBack();
    if (unit < 32 && (m_LinkedUnits & (1u << unit)) != 0) {
        m_LinkedUnits &= ~(1u << unit);
        noteLinkDropped();
    }
}

// ------------------------------------------------------- project and scenes

kerr_t OrvaneDeviceControlThread::saveProjectFile(const TMS::AbstractMessage& message) {
    MMSFUNC::IFileList* list = OrvaneFileListFacade().fileList();
    if (list == nullptr) return kFail;
    const bool silent = strcmp(textOf(message, "Option"), "Silently") == 0;
    TMS::AbstractMessage start = command("SaveProject");
    (void)start.addData("Status", "Start");
    sendToRunning("GUIBridge", start);
    kerr_t result = m_CurrentBackup.backupMMS();
    result |= m_ListBackup.backupMMS();
    const char* name = textOf(message, "FileNameWithoutExtension");
    const char* comment = textOf(message, "Comment");
    FILECACHE::IMBDFObserver* progress = silent ? nullptr : this;
    if (message.data("Path").toString() != nullptr) {
        result |= list->saveProject(textOf(message, "Path"), name, comment, nullptr,
                                    &OrvaneFileListFacade::m_AbortToSaveLoad, progress, 0, 0);
    } else {
        MMSFUNC::ListItemHandle old;
        const char* oldName = textOf(message, "OldFileName");
        if (oldName[0] != '\0') old = list->item(oldName);
        MMSFUNC::ListItemHandle saved;
        result |= list->saveProject(&saved, old.isValid() ? &old : nullptr, name, comment, nullptr,
                                    &OrvaneFileListFacade::m_AbortToSaveLoad, progress, 0, 0);
    }
    TMS::AbstractMessage end = command("SaveProject");
    (void)end.addData("Status", "End");
    sendToRunning("GUIBridge", end);
    return result;
}

TMS::AbstractMessage OrvaneDeviceControlThread::sceneNotice(const char* operation, const char* status,
                                                            unsigned int factor, const char* number) {
    TMS::AbstractMessage m = command("Scene");
    (void)m.addData("Operation", operation);
    (void)m.addData("Status", status);
    (void)m.addData("Factor", factor);
    (void)m.addData("NumberString", number != nullptr ? number : "");
    return m;
}

void OrvaneDeviceControlThread::sendSceneNotice(const char* operation, const char* status, unsigned int factor,
                                                const char* number, const char* const* threads) {
    const TMS::AbstractMessage m = sceneNotice(operation, status, factor, number);
    for (; *threads != nullptr; ++threads) sendToRunning(*threads, m);
}

void OrvaneDeviceControlThread::sendRemoteNotices() {
    std::vector<TMS::AbstractMessage> notices;
    notices.swap(m_RemoteNotices);
    for (const TMS::AbstractMessage& m : notices)
        for (const char* const* t = kToRemote; *t != nullptr; ++t) sendToRunning(*t, m);
}

// After a store or a recall the scene is current and unmodified: an edit
// noticed before it is old news, and the titles and comments the list writes
// next are the operation's own.
void OrvaneDeviceControlThread::ownSceneWrites() {
    if (isClient()) return;
    m_SceneEditNotice[0] = m_SceneEditNotice[1] = 0;
    m_SceneOwnWrites = true;
}

// On the list tick: a pending notice becomes due, a due one goes out, so the
// remote controls hear of an edit once, a tick after the last one.
void OrvaneDeviceControlThread::sceneEditNotice() {
    if (isClient()) return;
    if (m_SceneEditNotice[1] != 0) {
        m_SceneEditNotice[1] = 0;
        const KVariant last =
            m_Watched[W_SETUP_LAST_SCENE].isResolved() ? m_Watched[W_SETUP_LAST_SCENE].getValue() : KVariant();
        TMS::AbstractMessage m = command("Scene");
        (void)m.addData("Operation", "Edit");
        (void)m.addData("Status", "End");
        (void)m.addData("Factor", (int)0);
        (void)m.addData("NumberString", last.toString() != nullptr ? last.toString() : "");
        for (const char* const* t = kToRemote; *t != nullptr; ++t) sendToRunning(*t, m);
    } else if (m_SceneEditNotice[0] != 0) {
        m_SceneEditNotice[0] = 0;
        m_SceneEditNotice[1] = 1;
    }
}

void OrvaneDeviceControlThread::sendLastSceneNotice() {
    KVariant last = m_Watched[W_SETUP_LAST_SCENE].isResolved() ? m_Watched[W_SETUP_LAST_SCENE].getValue() : KVariant();
    const char* number = last.toString();
    TMS::AbstractMessage m = command("Scene");
    (void)m.addData("Operation", "Recall");
    (void)m.addData("Status", "End");
    (void)m.addData("Factor", 0);
    (void)m.addData("NumberString", number != nullptr ? number : "");
    sendToRunning("SCPServer", m);
    sendToRunning("OSCServer", m);
}

kerr_t OrvaneDeviceControlThread::loadProjectFile(const TMS::AbstractMessage& message) {
    TMS::AbstractThread* sync = TMS::getThreadByName("Sync");
    (void)command("Disconnect").sendWithWaiting(*sync);
    TMS::AbstractMessage start = command("LoadProject");
    (void)start.addData("Status", "Start");
    sendToRunning("FPGA", start);
    sendToRunning("GUIBridge", start);
    if (m_Watched[W_VOLATILE_OSCILLATOR].isResolved())
        (void)m_Watched[W_VOLATILE_OSCILLATOR].setValue(KVariant(0u), 0, 1, 0, 0, 0);
    kerr_t result = m_CurrentBackup.backupMMS();
    result |= m_ListBackup.backupMMS();

    stopListChecks();

    const MMSFUNC::LoadItemSelector selector(message);
    const MMSFUNC::LoadItemSelector* selection = selector.isValid() ? &selector : nullptr;
    MMSFUNC::IFileList* list = OrvaneFileListFacade().fileList();
    kerr_t loaded = kFail;
    if (list != nullptr) {
        if (message.data("Path").toString() != nullptr) {
            loaded = list->load(textOf(message, "Path"), textOf(message, "FileName"),
                                &OrvaneFileListFacade::m_AbortToSaveLoad, selection, this, 0);
        } else {
            const MMSFUNC::ListItemHandle item = list->item(textOf(message, "FileName"));
            loaded = list->load(item, &OrvaneFileListFacade::m_AbortToSaveLoad, selection, this, 0);
        }
    }
    result |= loaded;

    const OrvaneSceneListFacade scenes;
    const OrvaneLibraryListFacade libraries;
    for (unsigned int i = 0; i < 2; ++i)
        if (MMSFUNC::ISceneList* bank = scenes.sceneList(i)) (void)bank->refreshFilterCache(nullptr);
    for (unsigned int i = 0; i < 3; ++i)
        if (MMSFUNC::ILibraryList* bank = libraries.libraryList(i)) (void)bank->refreshRecallSafeCache();
    // A full load replaced the backup files. A failed one may have replaced
    // only some, or half of one: then the copies written before the load are
    // put back instead of whatever the load left.
    if (selection == nullptr) {
        if (KLIB_FAILED(loaded)) {
            result |= m_CurrentBackup.backupMMSForcely();
            result |= m_ListBackup.backupMMSForcely();
        } else {
            result |= m_CurrentBackup.restoreMMS();
            result |= m_ListBackup.restoreMMS();
        }
    }
    (void)sendMemoryEvent(EVENT_RECALLED);
    (void)sendMemoryEvent(EVENT_PROJECT_CHANGED);
    (void)sendMemoryEvent(EVENT_USER_LEVEL_CHANGED);
    restartListChecks(true);
    (void)sendMemoryEvent(EVENT_SCENE_LIST_CHANGED);
    (void)sendMemoryEvent(EVENT_LIBRARY_LIST_CHANGED);
    (void)sendMemoryEvent(EVENT_DANTE_LIBRARY_LIST_CHANGED);
    if (KLIB_FAILED(result)) K_LOG("[E] OrvaneDeviceControlThread::onReceiveMessage - load project file failed!\n");
    sendLastSceneNotice();
    TMS::AbstractMessage end = command("LoadProject");
    (void)end.addData("Status", "End");
    sendToRunning("FPGA", end);
    sendToRunning("GUIBridge", end);
    (void)command("Connect").sendWithWaiting(*sync);
    return result;
}

namespace {

bool answerOwed(const TMS::AbstractMessage& message) {
    const char* to = message.data("AnswerTo").toString();
    return to != nullptr && to[0] != '\0';
}

}  // namespace

void OrvaneDeviceControlThread::answerScene(const TMS::AbstractMessage& message, kerr_t result) {
    if (!answerOwed(message)) return;
    const char* to = message.data("AnswerTo").toString();
    const char* operation = textOf(message, "Operation");
    TMS::AbstractMessage m = command("Re:Scene");
    (void)m.addData("Operation", operation);
    (void)m.addData("Ticket", message.data("Ticket").toUInt32());
    (void)m.addData("Factor", message.data("Factor").toUInt32());
    (void)m.addData("Result", (unsigned int)result);
    // Posted: the asking thread may be sending to this one with waiting.
    if (KLIB_FAILED(m.send(to)))
        K_LOG("[E] OrvaneDeviceControlThread::answerScene - the end of a %s could not reach \"%s\"\n", operation, to);
}

kerr_t OrvaneDeviceControlThread::sceneCommand(const TMS::AbstractMessage& message) {
    const char* operation = textOf(message, "Operation");
    const char* status = textOf(message, "Status");
    const bool store = strcmp(operation, "Store") == 0 && strcmp(status, "Do") == 0;
    const bool recall = strcmp(operation, "Recall") == 0 && strcmp(status, "Do") == 0;
    MMSFUNC::ISceneList* bank = OrvaneSceneListFacade().sceneList((unsigned int)message.data("Category").toInt32());
    if (bank == nullptr) {
        if (store || recall) answerScene(message, kFail);
        return 0;
    }
    const unsigned int factor = message.data("Factor").toUInt32();
    MMSFUNC::ListItemHandle item;
    (void)item.set(message.data("ListIndex").toUInt32(), textOf(message, "FileName"));
    MMSFUNC::MMSAddress& recallStatus = m_Watched[W_CSTATUS_RECALL_STATUS];
    if (store) {
        const kerr_t r = bank->store(textOf(message, "Number"), textOf(message, "Title"), textOf(message, "Comment"),
                                     textOf(message, "Owner"), message.data("SubscribedID").toUInt32(), factor,
                                     nullptr, nullptr);
        if (KLIB_FAILED(r)) (void)WMSG::requestWarningMessage("WMID_CANNOT_STORE");
        // The others hear of the store before its asker is answered.
        sendRemoteNotices();
        answerScene(message, r);
    } else if (strcmp(operation, "Recall") == 0) {
        if (recall) {
            // The asker is answered before it hears that the scene is
            // current, as when its answer came at the hand-over; a recall
            // that failed leaves the last scene and tells nobody it is
            // current.
            m_HoldRecallEnd = true;
            m_RecallEnded = false;
            if (recallStatus.isResolved()) (void)recallStatus.setValue(KVariant(1u), 0, 1, 0, 0, 0);
            const kerr_t r = bank->recall(item, factor, nullptr, nullptr);
            if (recallStatus.isResolved()) (void)recallStatus.setValue(KVariant(0u), 0, 1, 0, 0, 0);
            if (KLIB_FAILED(r)) (void)WMSG::requestWarningMessage("WMID_CANNOT_RECALL");
            if (m_RecallEnded) {
                recalled(m_HeldRecallFactor, m_HeldRecallNumber, KLIB_SUCCEEDED(r));
                recallDone();
            }
            m_HoldRecallEnd = false;
            m_RecallEnded = false;
            answerScene(message, r);
            sendRemoteNotices();
        } else if (strcmp(status, "Start") == 0) {
            (void)onSceneListOperated(bank, item, MMSFUNC::ACTION_RECALL_BEGIN, factor);
        } else if (strcmp(status, "End") == 0) {
            (void)onSceneListOperated(bank, item, MMSFUNC::ACTION_RECALL_END, factor);
        }
    } else if (strcmp(operation, "RecallUndo") == 0 && strcmp(status, "Do") == 0) {
        if (recallStatus.isResolved()) (void)recallStatus.setValue(KVariant(1u), 0, 1, 0, 0, 0);
        const kerr_t r = bank->undoForRecall(false, factor, message.data("SubscribeId").toUInt32());
        if (recallStatus.isResolved()) (void)recallStatus.setValue(KVariant(0u), 0, 1, 0, 0, 0);
        (void)WMSG::requestWarningMessage(KLIB_FAILED(r) ? "WMID_CANNOT_RECALLUNDO" : "WMID_UNDORECALLED_SCENE");
    } else if (strcmp(operation, "ListCompensation") == 0) {
        // The names follow what is on disk: the list may not have taken in
        // every file that arrived yet, and names it lacks would go.
        for (unsigned int i = 0; i < 2; ++i)
            if (MMSFUNC::ISceneList* bank = OrvaneSceneListFacade().sceneList(i)) {
                (void)bank->refresh();
                (void)bank->compensateMMS();
            }
    } else if (strcmp(operation, "ClearGarbageFiles") == 0) {
        for (unsigned int i = 0; i < 2; ++i)
            if (MMSFUNC::ISceneList* bank = OrvaneSceneListFacade().sceneList(i)) (void)bank->clearGarbageFiles();
    }
    return 0;
}

kerr_t OrvaneDeviceControlThread::executeCommand(const TMS::AbstractMessage& message) {
    const char* name = message.data("CommandName").toString();
    if (name == nullptr) return 0;
    if (strcmp(name, "Initialize") == 0) {
        const char* target = textOf(message, "Target");
        const kerr_t r = initializeMemories(target);
        if (KLIB_FAILED(r)) K_LOG("[E] OrvaneDeviceControlThread::onReceiveMessage - initialize failed!\n");
        TMS::AbstractMessage reply = command("Re:Initialize");
        (void)reply.addData("Target", target);
        (void)reply.addData("Result", (unsigned int)r);
        (void)reply.sendWithWaiting("GUIBridge");
    } else if (strcmp(name, "Backup") == 0) {
        const char* target = textOf(message, "Target");
        const kerr_t r = backupMemories(target);
        if (KLIB_FAILED(r)) K_LOG("[E] OrvaneDeviceControlThread::onReceiveMessage - backup failed!\n");
        m_LastBackupResult.store(r, std::memory_order_release);
        m_BackupsHandled.fetch_add(1, std::memory_order_acq_rel);
        TMS::AbstractMessage reply = command("Re:Backup");
        (void)reply.addData("Target", target);
        (void)reply.addData("Reason", textOf(message, "Reason"));
        (void)reply.addData("Result", (unsigned int)r);
        (void)reply.sendWithWaiting("GUIBridge");
    } else if (strcmp(name, "ChangeDir") == 0) {
        MMSFUNC::IFileList* list = OrvaneFileListFacade().fileList();
        if (list == nullptr || KLIB_FAILED(list->chDir(textOf(message, "Path"), false)))
            K_LOG("[E] OrvaneDeviceControlThread::onReceiveMessage - change directory failed!\n");
    } else if (strcmp(name, "SaveProject") == 0) {
        (void)saveProjectFile(message);
    } else if (strcmp(name, "LoadProject") == 0) {
        (void)loadProjectFile(message);
    } else if (strcmp(name, "Scene") == 0) {
        (void)sceneCommand(message);
    } else if (strcmp(name, "FlushStorage") == 0) {
        (void)fsw_sync();
    } else if (strcmp(name, "SaveLog") == 0) {
        const char* operation = textOf(message, "Operation");
        if (strcmp(operation, "Start") == 0)
            (void)m_Services->log.start();
        else if (strcmp(operation, "Stop") == 0)
            (void)m_Services->log.stop();
    } else if (strcmp(name, "PrepareToSync") == 0) {
        (void)prepareToSync(message);
    } else if (strcmp(name, "Synchronize") == 0) {
        (void)synchronize(message);
    }
    return 0;
}

}  // namespace ORVANE
