// The "DeviceControl" thread's housekeeping: its timers, the memory events
// it sends the other threads, the walk of the watched addresses after a
// change and the system information.
#include "OrvaneCore/OrvaneDeviceControlThread.h"
#include "OrvaneCore/OrvaneDeviceControlThread_p.h"

namespace ORVANE {

// Does the thread's periodic work and its reaction to changed parameters. List observers only set
// bits in m_ListChanged; timer 1 later takes those bits, reloads a bank where asked and sends the
// memory events. A parameter change takes another path: onChangeMMSParam drains the changed
// addresses field by field, onChangeMMSParamSub turns the watched ones into m_WalkFlags, and the
// flags are acted on once after the last field. sendMemoryEvent runs this thread's own handler
// before it passes the event to the other threads. The editor state decides when edits count as
// linked or apart and when memories kept aside are put back.
kerr_t OrvaneDeviceControlThread::deferredListEvents() {
    (void)cyclicCheckSceneLists();
    (void)cyclicCheckLibraryLists();
    (void)cyclicCheckFileLists();
    const OrvaneSceneListFacade scenes;
    const OrvaneLibraryListFacade libraries;
    for (unsigned int list : {LIST_SCENE_A, LIST_SCENE_B}) {
        // The exchange reads and clears in one step, so a bit that an observer sets just
        // afterwards waits for the next tick instead of being lost. Bit 1 means changed, bit 2
        // means reload; a byte of 3 gives one refresh and one event.
        const unsigned char bits = m_ListChanged[list].exchange(0);
        if (bits == 0) continue;
        MMSFUNC::ISceneList* bank = scenes.sceneList(list - LIST_SCENE_A);
        // The refresh comes before the event, so that the threads told of the change find the
        // reloaded list. A missing bank skips only the refresh; the event still goes out.
        if ((bits & 2) != 0 && bank != nullptr) (void)bank->refresh();
        (void)sendMemoryEvent(EVENT_SCENE_LIST_CHANGED);
    }
    sceneEditNotice();
    // Index 0 is bank A, 1 is bank B and 2 is the Dante bank, the same mapping
    // onLibraryListOperated uses to choose the byte. A change in any of the three sends both
    // library events.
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
// An id without a case here, such as 2, goes to the base class. Timer 1 returns only the result of
// the list events; its other steps report nothing.
kerr_t OrvaneDeviceControlThread::onTimer(unsigned int timerId, unsigned int count) {
    switch (timerId) {
    case 0: return rewriteDirtyBackups();
    case 1: {
        const unsigned int now = get1msCount();
        putBackOwedMemories();
        // Runs before the ageing, so scenes stored since the last tick are already in
        // m_LinkedEdits when ageLinkedEdits looks at them.
        countStoredScenes();
        ageLinkedEdits(now);
        const kerr_t r = deferredListEvents();
        // Stored last and with release order: a thread that loads the new time with acquire order
        // also sees the work of this tick. The value is the time the tick began, not when it
        // ended.
        m_LastTickMs.store(now, std::memory_order_release);
        return r;
    }
    case 3: {
        // RunMode is read again at each fan tick, so a changed mode takes effect without a restart
        // of the timer.
        KVariant mode;
        (void)getSysParam(mode, "RunMode", 0);
        return m_Services->housekeeping.onFanTimer(mode.toUInt32());
    }
    case 4: return m_Services->log.onTimer();
    default: return OrvaneAppThread::onTimer(timerId, count);
    }
}

// The local handler runs first, so backup marks and channel links are up to date when the other
// threads get the event. Handler results are dropped and the return is always 0.
// EVENT_MEMORY_INITIALIZED goes through sendEvent instead of calling its handler directly.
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
// The link manager takes in the recalled values before the notice goes out, so a listener that
// reads the links finds the new state. Without a link manager the result is 0, and the backup mark
// and notice still happen.
kerr_t OrvaneDeviceControlThread::onRecalled() {
    m_CurrentBackup.setBackupNeeded(true);
    const kerr_t r = m_LinkManager != nullptr ? m_LinkManager->onRecalled() : 0;
    notifyChannelLink(MMSFUNC::ChannelLinkManager::NOTIFY_RECALLED);
    return r;
}
// Only marks the list backup as needed; nothing is written here, so a burst of list changes costs
// no more than setting the mark again.
kerr_t OrvaneDeviceControlThread::onSceneListChanged() {
    m_ListBackup.setBackupNeeded(true);
    return 0;
}
kerr_t OrvaneDeviceControlThread::onLibraryListChanged() { return 0; }
kerr_t OrvaneDeviceControlThread::onDanteLibraryListChanged() { return 0; }
kerr_t OrvaneDeviceControlThread::onFileListChanged() { return 0; }
// Same order as for a recall, manager first and notice second, but as a synchronisation and
// without marking a backup.
kerr_t OrvaneDeviceControlThread::onProjectChanged() {
    const kerr_t r = m_LinkManager != nullptr ? m_LinkManager->onSynchronized() : 0;
    notifyChannelLink(MMSFUNC::ChannelLinkManager::NOTIFY_SYNCHRONIZED);
    return r;
}
// Freshly initialised memories hold no edits, so the edit flag goes back to 0. The result is kFail
// while the flag's address is unresolved.
kerr_t OrvaneDeviceControlThread::onMemoryInitialized() { return writeSetup(W_SETUP_EDIT_FLAG, KVariant(0u)); }
kerr_t OrvaneDeviceControlThread::onUserLevelChanged() {
    IExclusiveUserLevelFilter* filter = OrvaneUserLevelFacade().filter();
    return filter != nullptr ? filter->refresh() : 0;
}
// Event 16 enters the current directory again and returns that result. Event 17 flushes the two
// scene banks and three library banks, skipping absent ones, and returns 0 whatever the flushes
// report, as does a number not listed here.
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
// Despite its name it writes any watched address, not just those of the setup field. An unresolved
// address gives kFail and nothing is written; most callers ignore that.
kerr_t OrvaneDeviceControlThread::writeSetup(Watched watched, const KVariant& value) {
    if (!m_Watched[watched].isResolved()) return kFail;
    return m_Watched[watched].setValue(value, 0, 1, 0, 0, 0);
}

bool OrvaneDeviceControlThread::matches(Watched watched, unsigned int fieldIndex, const unsigned int* fast,
                                        unsigned int levels) const {
    // matchesFast is not told which field the numbers came from, so this comparison keeps equal
    // numbers in two different fields apart.
    return kWatched[watched].field == fieldIndex && m_Watched[watched].matchesFast(fast, levels);
}
bool OrvaneDeviceControlThread::selectedIsLastScene() const {
    if (!m_Watched[W_CSETUP_SELECTED_SCENE].isResolved() || !m_Watched[W_SETUP_LAST_SCENE].isResolved()) return false;
    // Both variants are held in locals because the text pointers taken from them must stay valid
    // until strcmp has run.
    const KVariant selected = m_Watched[W_CSETUP_SELECTED_SCENE].getValue();
    const KVariant last = m_Watched[W_SETUP_LAST_SCENE].getValue();
    const char* s = selected.toString();
    const char* l = last.toString();
    return s != nullptr && l != nullptr && strcmp(s, l) == 0;
}
// Moves the scene numbers stored since the last call into the change bookkeeping. It is called
// from timer 1 and at the start of each change walk.
void OrvaneDeviceControlThread::countStoredScenes() {
    std::vector<std::string> stored;
    {
        std::lock_guard<std::mutex> lock(m_StoredScenesMutex);
        // Swapping keeps the lock short: a store running in another thread waits only for this
        // exchange, not for the counting below.
        stored.swap(m_StoredScenes);
    }
    // The list has been emptied by now, so stores made while tracking is off or memories are kept
    // aside are dropped, not counted later.
    if (!m_TrackLocalChanges || m_AsideKept) return;
    if (isApart()) {
        for (const std::string& number : stored) (void)m_SyncRecord.noteChange(SYNC_KIND_SCENE, number);
        return;
    }
    // Stored while linked: counted should the link end before the peer has
    // it (its file may not even have been queued yet).
    const unsigned int now = get1msCount();
    // Running out of memory costs only the remaining numbers; entries made before the exception
    // stay. The same scene stored twice leaves one entry, with the newer time and the higher mark.
    try {
        for (const std::string& number : stored)
            m_LinkedEdits[number] = LinkedEdit{SYNC_KIND_SCENE, now, ++m_EditMark, true};
    } catch (...) {
    }
}
kerr_t OrvaneDeviceControlThread::onChangeMMSParam() {
    countStoredScenes();
    // Flags belong to one walk. Left over from the last one, they would repeat its refreshes and
    // backups.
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
        // Looks for a local edit only in fields that synchronise both ways, while tracking is on,
        // no memories are kept aside and the field is not the one under upkeep.
        bool lookForLocal = config != nullptr && config->syncKind == MMS_SYNC_BOTH && m_TrackLocalChanges &&
                            !m_AsideKept && index != m_UpkeepField;
        // The names and levels edited are counted one by one.
        const bool countItems = index == kFieldMixing && m_TrackLocalChanges && !m_AsideKept;
        const bool apart = isApart();
        // While a put-back may come (the memories are kept aside) or is owed,
        // the user's edits of what it restores are kept to be made again
        // after it.
        const bool journal = (m_AsideKept || m_PutBackTries > 0) && isPutBackField(index);
        for (unsigned int r = 0; r < roots; ++r) {
            char root[kRootNameSize] = {};
            if (KLIB_FAILED(facade->getRootIdentifier(root, r))) continue;
            const unsigned int start[kLevels] = {}, startCh[kLevels] = {};
            // Each call gets the same zero start, and the loop ends on a failure, on zero levels
            // or at kDrainMax. That limit stops a steady stream of changes under one root from
            // holding the thread here.
            for (unsigned int count = 0; count < kDrainMax; ++count) {
                unsigned int fast[kLevels] = {}, ch[kLevels] = {}, levels = 0;
                const kerr_t got =
                    facade->getChangedPrmAddrFast(fast, ch, &levels, kLevels, root, start, startCh, 0, 1);
                if (KLIB_FAILED(got) || levels == 0) break;
                // Remembers that the field changed at all, so onChangeMMSField runs once per
                // field, however many addresses came out.
                drained = true;
                if (journal) journalEdit(*facade, index, root, fast, ch, levels);
                // The edit flag follows a scene field's edit here, on either
                // side, and the selected scene the last one (the toolbar
                // follows each recall and store, also one the link brought):
                // no edits of their own.
                const bool derived = matches(W_SETUP_EDIT_FLAG, index, fast, levels) ||
                                     (matches(W_CSETUP_SELECTED_SCENE, index, fast, levels) && selectedIsLastScene());
                if (!derived && (lookForLocal || countItems)) {
                    // The value itself is not used; the read is made for the writer number.
                    // Writers from kLinkWriterMin up are the link's and do not count as local
                    // edits.
                    KVariant value;
                    unsigned char writer = 0;
                    if (KLIB_SUCCEEDED(facade->getPrmFast(&value, &writer, root, fast, ch, levels, 0)) &&
                        writer < kLinkWriterMin) {
                        if (lookForLocal) noteLocalChange(*facade, index, root, fast, levels);
                        // One noted edit is enough for the field, so the search stops here.
                        // countItems stays set, so in the mixing field each further local edit is
                        // still counted.
                        lookForLocal = false;
                        if (countItems) noteEditedItem(*facade, root, fast, ch, levels, apart);
                    }
                }
                // Reached for derived addresses and for the link's writes too, since the caches
                // and backups must follow a change whoever made it.
                onChangeMMSParamSub(index, fast, ch, levels);
            }
        }
        if (drained) onChangeMMSField(index);
    }
    notifyChannelLink(MMSFUNC::ChannelLinkManager::NOTIFY_CHANGED);
    // Acting on flags after the drain merges the work: 40 changed input sources lead to one filter
    // refresh per scene bank, not 40.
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
    // These two backups are run within the walk instead of only being marked. The field loop is
    // over, so marks set by onChangeMMSField are already in place.
    if (m_WalkFlags[WALK_UNLOADABLE_BACKUP]) (void)m_UnloadableBackup.backupMMS();
    if (m_WalkFlags[WALK_CURRENT_BACKUP]) (void)m_CurrentBackup.backupMMS();
    noteUnsaved();
    // Cleared only at the end, so the flag covers the whole walk and the titles and comments it
    // drains raise no edit notice.
    m_SceneOwnWrites = false;
    return 0;
}
// Called once per drained address, so it mostly sets flags and leaves the costly work to the end
// of the walk.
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
        // W_SETUP_DANTE_WITH_RECALL stands in both conditions because it affects both caches; the
        // recall safe address touches only the scene filter and the library address only the
        // library cache.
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
        // Passes both thresholds even if just one changed; the other keeps its last known value.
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
            // The limit of 32 keeps the shift within the mask. If client 3 leaves a mask of 0x9,
            // bit 0x8 is cleared and 0x1 remains, so the edit flag stays held back for client 0.
            if (KLIB_SUCCEEDED(type.setChVector(channel, levels)) && type.getValue() == type.getDefault() &&
                client < 32) {
                m_SyncingUnitMask &= ~(1u << client);
                clientLeft(client);
            }
        }
        break;
    case kFieldSceneList:
        // The level check comes first because channel[0], the bank, and channel[1], the item, may
        // be read only if the address is deep enough.
        if (levels > 2 && matches(W_SCENELIST_INFO, fieldIndex, fast, levels) && channel[0] < 2) {
            if (MMSFUNC::ISceneList* bank = OrvaneSceneListFacade().sceneList(channel[0]))
                (void)bank->compensateSceneItem(channel[1]);
        }
        break;
    case kFieldSceneStatus:
        if (!isClient() && !m_SceneOwnWrites && levels >= 2 &&
            (matches(W_SCENESTATUS_TITLE, fieldIndex, fast, levels) ||
             matches(W_SCENESTATUS_COMMENT, fieldIndex, fast, levels))) {
            // Builds the scene number from bank and index: channels 1 and 5 give "B05", 0 and 123
            // give "A123". The remainders keep the text to four characters at most.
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
            // The thresholds are read back because housekeeping may have changed them; otherwise
            // the next static setup change would pass the old ones on again.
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
    // While a unit is still synchronising, arriving values are not the user's edits, so the flag
    // stays as it is until the mask is 0.
    if (info->inScene && m_SyncingUnitMask.load() == 0) (void)writeSetup(W_SETUP_EDIT_FLAG, KVariant(1u));
}

kerr_t OrvaneDeviceControlThread::onChangeSystemInfo() {
    const kerr_t result = OrvaneAppThread::onChangeSystemInfo();
    if (isSysParamChanged("DebugState", 0, true)) {
        KVariant value;
        // Logging is on only for a value of 2; another value or a failed read turns it off.
        m_Services->housekeeping.setTemperatureLog(getSysParam(value, "DebugState", 0) == 0 && value.toUInt32() == 2);
    }
    if (isSysParamChanged("EditorState", 0, true)) {
        KVariant value;
        const bool read = getSysParam(value, "EditorState", 0) == 0;
        // The state is 0 both now and at the last look, so the comparison in the next branch would
        // see no change and leave the memories aside.
        if (read && isClient() && value.toUInt32() == 0 && m_LastEditorState == 0 && m_AsideKept) {
            // A link that came and went between two looks: its memories come
            // back all the same (and the edits held for them go on).
            m_SyncingUnitMask = 0;
            putMemoriesBack();
        } else if (read && value.toUInt32() != m_LastEditorState) {
            // The old state is saved before it is overwritten. Going from 6 to 0 notes the dropped
            // link first, then clears the mask and puts back memories that are still kept aside.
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
                // Synchronisation is complete, so later scene edits may raise the edit flag again.
                m_SyncingUnitMask = 0;
            }
        }
        // Published after the handling, so a thread that sees the new state with acquire order can
        // rely on the steps above being done. A failed read leaves the old value.
        if (read) m_EditorStateHandled.store(value.toUInt32(), std::memory_order_release);
    }
    return result;
}

}  // namespace ORVANE
