/*
 * Builds the parameter store when the thread first goes to RUN and takes it apart when the thread
 * ends. The start runs in a fixed order: broker, fields, descriptors, defaults, the backups over
 * those defaults, links, timers and lists, and last "MMSState" 1, which announces the store.
 * m_StoreBuilt records that the fields exist, and the teardown steps test it. Other threads reach
 * the fields through the broker, so onFinalize() unregisters them, waits a bounded time and
 * deletes those the broker no longer knows. A field slot that is not null afterwards makes the
 * destructor leave the store allocated.
 */
#include "OrvaneCore/OrvaneDeviceControlThread.h"
#include "OrvaneCore/OrvaneDeviceControlThread_p.h"
#include "OrvaneCore/OrvaneMMSWakeupFunction.h"

namespace ORVANE {

// Nothing of the store is built here; startup() does that. The store and the link manager are
// allocated without throwing, so both can be null and are tested before use. The fan thresholds
// 490 and 450 hold until startup() reads the housekeeping's values.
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
      m_AsideUnit(0),
      m_PutBackTries(0),
      m_PutBackTicks(0),
      m_LinkedUnits(0),
      m_LastLocalChangeMs(0),
      m_AnyLocalChange(false),
      m_TrackLocalChanges(true) {
    // A null slot means "no field" to deleteFields(), field(), the finalisation and the
    // destructor, so the slots must be null before any of these can run.
    for (unsigned int i = 0; i < FIELD_NUM; ++i) m_Fields[i] = nullptr;
    for (unsigned int i = 0; i < LIST_NUM; ++i) m_ListChanged[i] = 0;
    for (unsigned int i = 0; i < WALK_NUM; ++i) m_WalkFlags[i] = 0;
    m_SceneEditNotice[0] = m_SceneEditNotice[1] = 0;
    m_SceneOwnWrites = false;
}

OrvaneDeviceControlThread::~OrvaneDeviceControlThread() {
    (void)release();
    // The store can outlive this object when fields are still held, so its link back to this
    // thread is cut before the early return below.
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
        // Leaves the channel link manager, the link plug-ins, the fields, the broker and its mutex
        // allocated, as the held fields may still use them.
        return;
    }
    // Ends before the fields, because it was initialised on the collection that refers to them.
    deleteChannelLinkManager();
    deleteFields(false);
    // After the fields: their roots hold the plug-ins until then.
    delete m_LinkManager;
    // Each global broker pointer is cleared while it still names this object's broker, so one set
    // by somebody else since stays. This has to precede the deletion of m_Store, which contains
    // the broker.
    if (getMMSInstanceBroker() == m_Broker) (void)setMMSInstanceBroker(nullptr);
    if (MMSFUNC::getFieldBroker() == m_Broker) (void)MMSFUNC::setFieldBroker(nullptr);
    delete m_Store;
}

MMS::IField* OrvaneDeviceControlThread::field(unsigned int index) const {
    // An index of 19 or more gives null, and so does a slot whose field has been deleted.
    return index < FIELD_NUM ? m_Fields[index] : nullptr;
}

bool OrvaneDeviceControlThread::isClient() const {
    return OrvaneProductInfo::getInstance()->applicationType() == APPLICATION_EDITOR;
}

bool OrvaneDeviceControlThread::isOnlineClient() const {
    // Asked first, so that a program other than the editor does not look up the "Sync" thread.
    // After that, a status other than exactly 0 or a state other than 6 counts as offline.
    if (!isClient()) return false;
    KVariant state;
    return TMS::getThreadByName("Sync")->getSysParam(state, "EditorState", 0) == 0 && state.toUInt32() == 6;
}

kerr_t OrvaneDeviceControlThread::onInitialize(const TMS::MessageDataMap& arguments) {
    (void)m_Services->housekeeping.onInitializeBattery();
    // The store is not built at this point, although the start-up's log lines name onInitialize:
    // that waits for the change to RUN.
    return OrvaneAppThread::onInitialize(arguments);
}

kerr_t OrvaneDeviceControlThread::onChangeStatus(TMS::ThreadStatus status, const TMS::MessageDataMap& arguments) {
    const kerr_t base = OrvaneAppThread::onChangeStatus(status, arguments);
    // The start-up runs on the first change to RUN for which getStatus() still reads STOP. From
    // then on its result replaces the base class's.
    if (status != TMS::RUN || getStatus() != TMS::STOP || m_Started) return base;
    // Set before startup() runs, so a start that fails is not repeated on a later change to RUN.
    m_Started = true;
    return startup();
}

// Fills the fields from their descriptor files and registers them with the broker. A root that
// cannot be parsed is logged and the field is registered with what it has; a failed registration
// ends the whole start.
kerr_t OrvaneDeviceControlThread::buildFields() {
    const std::string folder = OrvaneProductInfo::getInstance()->descriptorPath();
    for (unsigned int i = 0; i < FIELD_NUM; ++i) {
        const MMSConfig* row = getMMSConfig(i);
        MMS::Field* field = m_Fields[i];
        if (row == nullptr || field == nullptr) continue;
        // Both locks are held from the first root's parse until the field is registered, and are
        // released in reverse order. The registration result is judged after the release, so the
        // early return leaves no lock behind.
        DeviceControl::MMSMutex& mutex = m_Store->storeMutex;
        (void)mutex.ctrlLock();
        (void)mutex.setPrmLock();
        for (unsigned int r = 0; r < row->rootNum; ++r) {
            const MMSRootConfig& root = row->roots[r];
            (void)field->startBuild();
            // The lengths include the terminating zero: a name of 5 characters is passed with
            // length 6.
            const kerr_t parsed = MMS::XmlParser::Parse(
                field, row->name, (unsigned int)strlen(row->name) + 1, root.rootName,
                (unsigned int)strlen(root.rootName) + 1, folder.c_str(), (unsigned int)folder.size() + 1,
                root.descriptorFile, (unsigned int)strlen(root.descriptorFile) + 1, MMS::BUILD_OPTION_NONE);
            if (KLIB_SUCCEEDED(parsed)) {
                (void)field->linkBuild(1);
                // Runs once per parsed root with the same field index, so a field with two good
                // roots is appended twice. A failure here is logged and the build goes on.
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

// Resolves the watched addresses in two passes, chosen by the table's early flag: startup() calls
// it with true before the housekeeping starts and with false after the lists are open. Between the
// two, the late addresses are still empty.
void OrvaneDeviceControlThread::setWatchedAddresses(bool early) {
    for (unsigned int i = 0; i < W_NUM; ++i) {
        if (kWatched[i].early != early) continue;
        (void)m_Watched[i].setAddress(&m_FieldCollection, kWatched[i].field, nullptr, kWatched[i].path);
    }
}

void OrvaneDeviceControlThread::clearWatchedAddresses() {
    // Overwriting with an empty address drops the reference to the field collection, which
    // onFinalize() releases right afterwards.
    for (unsigned int i = 0; i < W_NUM; ++i) m_Watched[i] = MMSFUNC::MMSAddress();
}

// Ends with kFail if the broker cannot be initialised, a field cannot be allocated or
// buildFields() fails, and "MMSState" is then not set to 1. Later failures are logged or dropped
// and the store still comes up.
kerr_t OrvaneDeviceControlThread::startup() {
    OrvaneConsoleIdentity::install();
    FXAPI::FxAddressTable::install();

    // Set before the broker gets the store as its notifier, since calls from the broker are
    // relayed to this thread through it.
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
            // Failing at index 7 deletes fields 0 to 6. None is registered yet, so the broker need
            // not be asked, and m_StoreBuilt stays false, which makes onFinalize() return early.
            deleteFields(false);
            return kFail;
        }
    }
    (void)MMSFUNC::setFieldBroker(m_Broker);
    (void)setMMSInstanceBroker(m_Broker);
    // Set before the descriptors are read, so that a start failing in buildFields() is still taken
    // down by onFinalize().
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
        // Puts back files, not parameters; restoreBackups() loads them further down. A failure
        // sets the count straight to 5 failed tries, which means the slow pace: a new try every 10
        // ticks instead of on each one.
        putBack = KLIB_SUCCEEDED(m_Aside->putBackFiles());
        // The copy stays, and the ticks go on trying with it.
        if (!putBack) m_PutBackTries = kPutBackTries;
    }
    // Comes after m_PutBackTries has its value, because a put-back still owed has to keep the
    // banks' operations refused.
    holdListOperations();
    makeSceneFileKeeper();
    (void)restoreBackups();
    // The copy is dropped after the restore has run; a stop before this line leaves it for the
    // next start.
    if (putBack) (void)m_Aside->drop();
    // Before the lists read the banks: a scene file a peer removed that the
    // list backup still names is that number's scene.
    if (m_SceneFiles) m_SceneFiles->recover();
    m_SyncRecord.bind(m_FieldCollection, !isClient());
    // onFinalize() clears the marker once its backups have succeeded, so one left over tells of a
    // run that ended without them. The record has to be bound before the change can be entered.
    if (m_Unsaved.takeLeftOver() && addRecordChanges(SYNC_CHANGED_UNSAVED))
        (void)m_UnloadableBackup.backupMMS();

    {
        // Written after the restore, so the target bus starts at 0 whatever the backup held.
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
    // Reads the text as hexadecimal and keeps the lowest four bits: "1A" gives 0x1A and then 10.
    // Text that is not hexadecimal gives 0.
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
        // A missing city, or one the time zone table does not know (index 0xFFFFFFFF), is replaced
        // in the store itself by Tokyo without summer time. The length 6 counts the terminating
        // zero.
        if (text == nullptr || OrvaneTimeZone::getTimeZoneIndex(text) == 0xFFFFFFFFu) {
            (void)city.setValue(KVariant("Tokyo", 6), 0, 1, 0, 0, 0);
            (void)summer.setValue(KVariant(0u), 0, 1, 0, 0, 0);
            // Read again so that the zone is set from what the store now holds.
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
        // Scene and library lists need the user data folder and stay closed without it. The file
        // lists are opened either way, with null when there is no storage path.
        if (userDataKnown()) {
            const std::string unlisted = info->dataPath(DATA_DIR_ROOT, false) + "/UnlistedScenes";
            (void)initializeSceneLists(scenesDir.c_str(), this, unlisted.c_str());
            (void)initializeLibraryLists(librariesDir.c_str(), this);
            // Told once both kinds of list are open; onFinalize() takes it back before it closes
            // them.
            if (m_SceneFiles) m_SceneFiles->setListsUp(true);
        }
        (void)initializeFileLists(storage.empty() ? nullptr : storage.c_str(), this);
    }
    setWatchedAddresses(false);
    (void)sendEvent(17);
    if (OrvaneProductInfo::getInstance()->applicationType() == APPLICATION_NONE) (void)onStorageStatusChanged(1);

    // Watching this store's changes from the moment others may edit it.
    (void)buildFacadesBeforeStateOne();
    (void)setSysParam("MMSState", 0, KVariant(1u));
    (void)flushSysParam();
    // The restores' own writes, first thing once the start is over: the
    // screens build meanwhile.
    (void)sendEvent(kEventWriteOwedBackups);
    return 0;
}

void OrvaneDeviceControlThread::createChannelLinkManager() {
    const ProductType type = OrvaneProductInfo::getInstance()->productType();
    // For other product types the pointer stays null, and notifyChannelLink() then does nothing.
    if (type == PRODUCT_NONE || type == PRODUCT_RV8S || type == PRODUCT_RV8) {
        MMSFUNC::ChannelLinkManager* manager = new (std::nothrow) MMSFUNC::ChannelLinkManager();
        const unsigned int task = getTaskId();
        // Two different numbers are made from the task id: task 0x0C gives 0x1000C and 0x2000C. A
        // failed allocation counts as a failed initialisation, and deleting the null pointer below
        // does nothing.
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
    // Initialised for every product type, with a null manager where none was made or its
    // initialisation failed.
    const kerr_t api =
        MMSFUNC::ChannelLinkAPI::getInstance().initialize(&m_FieldCollection, m_ChannelLinkManager, nullptr, nullptr);
    if (KLIB_FAILED(api))
        K_LOG("[E] OrvaneDeviceControlThread::onInitialize - channel link front not initialised: 0x%08X\n",
              (unsigned int)api);
}

// Idempotent: the broker's deferred release and the finalisation both end it.
void OrvaneDeviceControlThread::deleteChannelLinkManager() {
    // createChannelLinkManager() runs after this flag is set, so without it there is nothing to
    // end.
    if (!m_StoreBuilt) return;
    (void)MMSFUNC::ChannelLinkAPI::getInstance().finalize();
    // The front was given the manager's pointer and is therefore finalised before the manager. On
    // a repeated call the null pointer ends the work here.
    if (m_ChannelLinkManager == nullptr) return;
    (void)m_ChannelLinkManager->finalize();
    delete m_ChannelLinkManager;
    m_ChannelLinkManager = nullptr;
}

void OrvaneDeviceControlThread::notifyChannelLink(unsigned int mode) {
    if (m_ChannelLinkManager != nullptr)
        (void)m_ChannelLinkManager->notify((MMSFUNC::ChannelLinkManager::E_NOTIFY_MODE)mode);
}

// With false, deletes all fields that are left; with true, just those the broker no longer lists.
// Setting the slot to null is what tells the waiting loop and the destructor that the field is
// gone.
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
        // The manager works on the fields, so it has to end before they go. When onFinalize() is
        // what unregisters them, it has already done this and the call finds no manager.
        deleteChannelLinkManager();
    } else if (event == WAKEUP_RELEASED) {
        // Runs in the thread that returned the last facade, under the
        // broker's lock: the field itself is deleted by this thread's
        // finalisation, never while that thread may still be inside it.
        m_FieldReleased = true;
    }
}

// The order matters: timers stop first, the backups are written while the fields are still
// registered, then addresses and collection let go of the fields, and finally the broker is asked
// to give them up.
kerr_t OrvaneDeviceControlThread::onFinalize() {
    const kerr_t base = OrvaneAppThread::onFinalize();
    // No put-back comes any more; a later start does it.
    MMS::WriteHold::release();
    setListOperationsHeld(false);
    // Without built fields there is nothing to save or release, and "MMSState" is left as it is.
    if (!m_StoreBuilt) return base;
    // Timers 2 and 4 are not added by startup() but are removed here along with its own 0, 1 and
    // 3.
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

    // The results of the list, current and unloadable backups are combined, so a failure of one
    // keeps the unsaved marker for the next start to find. The system backup's result does not
    // count.
    saved |= m_CurrentBackup.backupMMS();
    saved |= m_UnloadableBackup.backupMMS();
    (void)m_SystemBackup.backupMMS();
    if (KLIB_SUCCEEDED(saved)) m_Unsaved.set(false);
    // The record was bound to the field collection and has to let go before releaseAll().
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
        // The broker gets the address of a local copy, so whatever it does to its argument,
        // m_Fields[i] keeps the pointer deleteFields() needs.
        MMS::IField* field = m_Fields[i];
        const kerr_t r = m_Broker->unregisterMmsInstance(&field, row->name);
        // Any status other than 0 is taken as a field still in use, and starts the wait below.
        if (r != 0) {
            K_LOG("[i] OrvaneDeviceControlThread::onFinalize - Waiting all facade releasing for 'MMS Field[%s]'. "
                  "err = 0x%08X\n",
                  row->name, (unsigned int)r);
            waiting = true;
        }
    }
    deleteFields(true);
    // Sleeps kReleaseWaitMs at most kReleaseWaitTries times, deleting after each sleep what has
    // been returned, and stops early once no slot is set. Without a refused field the loop is
    // skipped.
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
    // The slots stay set in this case, from which the destructor learns that the store must be
    // left in place.
    if (held)
        K_LOG("[E] OrvaneDeviceControlThread::onFinalize - facades were not returned within %u ms.\n",
              kReleaseWaitMs * kReleaseWaitTries);
    // State 0 is announced even if fields are still held, but not when the base class failed to
    // finalise.
    if (KLIB_SUCCEEDED(base)) {
        (void)setSysParam("MMSState", 0, KVariant(0u));
        (void)flushSysParam();
    }
    // Failed backups and unreturned facades do not show in the result, which is the base class's
    // alone.
    return base;
}

namespace {

bool answerOwed(const TMS::AbstractMessage& message) {
    const char* to = message.data("AnswerTo").toString();
    return to != nullptr && to[0] != '\0';
}

}  // namespace

}  // namespace ORVANE
