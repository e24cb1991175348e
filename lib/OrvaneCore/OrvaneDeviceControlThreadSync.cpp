// The "DeviceControl" thread's part in a synchronisation with a console
// link: the memories kept aside and put back, the edits journalled meanwhile
// and the changes made while apart.
#include "OrvaneCore/OrvaneDeviceControlThread.h"
#include "OrvaneCore/OrvaneDeviceControlThread_p.h"

#include <algorithm>

#include "OrvaneCore/OrvaneSyncRefusal.h"
#include "OrvaneCore/SyncStatusInfo.h"

namespace ORVANE {

kerr_t OrvaneDeviceControlThread::prepareToSync(const TMS::AbstractMessage& message) {
    KLIB::holdPoint("prepare");
    const char* direction = textOf(message, "SyncDirection");
    const unsigned int unit = message.data("UnitId").toUInt32();
    // The editor's link this is for (0 when unnumbered).
    const unsigned int link = message.data("Link").toUInt32();
    const bool receiving = isClient() ? strcmp(direction, "ServerToClient") == 0
                                      : strcmp(direction, "ClientToServer") == 0;
    kerr_t result = 0;
    if (!isClient() && unit < 32 && (m_LinkedUnits & (1u << unit)) != 0) {
        // The slot's last link ended unseen: it was taken again before the
        // change walk came to its free value. Its end is counted before
        // anything of the next link.
        m_SyncingUnitMask &= ~(1u << unit);
        clientLeft(unit);
    }
    // The client judged the console's record as its connection found it:
    // a mark of newer edits gained since (an edit made meanwhile, the end of
    // the link before counted late) is not in what it judged. Nothing is
    // overwritten unasked; the client hears why, and its next link sees the
    // mark. The marks are counted, not timed: a console up for weeks turns
    // no client away that judged the record as it stands.
    const KVariant& seen = message.data("Marks");
    const char* reason = nullptr;
    if (receiving && !isClient() && seen.isValid() && seen.toUInt32() != recordMarks()) {
        // Only a link's end counted since (device control was busy past the
        // connection's wait for it) is told as such: no edit came.
        const bool endsOnly = (int)(seen.toUInt32() - m_LastEditMarks) >= 0;
        K_LOG("[W] OrvaneDeviceControlThread - %s after unit %u connected; its memories are not overwritten "
              "unasked\n",
              endsOnly ? "the end of the console's last link was counted" : "the console's edits gained a mark", unit);
        result = kFail;
        reason = endsOnly ? kRefusedLinkEndLate : kRefusedConsoleChanged;
    } else if (receiving && !isClient() && !clientPresent(unit)) {
        // The client left before its turn came: nothing would end its
        // synchronisation, so nothing is cleared for it.
        result = kFail;
    } else if (receiving) {
        // Nothing is cleared that is not kept aside first, nor for a peer
        // that has gone by the time the copy is whole.
        result = keepMemoriesAside(unit, link, textOf(message, "Peer"));
        if (KLIB_SUCCEEDED(result)) KLIB::holdPoint("aside");
        if (KLIB_SUCCEEDED(result) && !peerStaysLinked(unit, link)) {
            abandonMemoriesAside(unit);
            result = kFail;
        }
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
            // The folders' synchronisers need not see the clearing first:
            // each watches afresh when its synchronisation begins, so none
            // sends it to the peer as removals.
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
    if (reason != nullptr) (void)reply.addData("Reason", reason);
    sendToRunning(message.fromWhere(), reply);
    return result;
}
// The loop takes the store's changes in before each message: those raised
// before the ask (a client's end, an edit) have been walked by now, and
// their marks are in the record. The scenes stored elsewhere meanwhile are
// taken in here.
void OrvaneDeviceControlThread::takeIn(const TMS::AbstractMessage& message) {
    countStoredScenes();
    m_TakenIn.store(message.data("Ask").toUInt32(), std::memory_order_release);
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
        completeSync(unit, textOf(message, "Mark"), textOf(message, "Peer"));
        // The link announces the completion once the memories are this
        // side's again: a store made then is taken.
        const KVariant& link = message.data("Link");
        if (link.isValid()) {
            TMS::AbstractMessage taken = command("Re:Synchronize");
            (void)taken.addData("Link", link.toUInt32());
            sendToRunning(message.fromWhere(), taken);
        }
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
    completeSync(unit, mark, textOf(message, "Peer"));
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
    m_SyncRecord.setChangeListPath(OrvaneSyncRecord::changeListPath(root));
}
// The link's thread records a peer's end (and engages the hold armed for
// it) before anything may take the link for gone; on the console it clears
// the client's type right after.
bool OrvaneDeviceControlThread::peerGone(unsigned int unit, unsigned int link) const {
    if (isClient()) return link != 0 ? MMS::WriteHold::ended(link) : MMS::WriteHold::engaged();
    return MMS::WriteHold::engaged() || !clientPresent(unit);
}
// The second the preparation leaves the link before the banks are cleared:
// a peer killed or cut while its copy was being made is seen to be gone
// within it (its socket closes), and then nothing is cleared at all.
bool OrvaneDeviceControlThread::peerStaysLinked(unsigned int unit, unsigned int link) {
    const unsigned int began = get1msCount();
    for (;;) {
        if (peerGone(unit, link)) return false;
        const unsigned int waited = TMS::diffTime(get1msCount(), began);
        if (waited >= kPrepareSettleMs) return true;
        const unsigned int left = kPrepareSettleMs - waited;
        (void)waitMs(left < kPrepareSettleStepMs ? left : kPrepareSettleStepMs);
    }
}
void OrvaneDeviceControlThread::abandonMemoriesAside(unsigned int unit) {
    m_AsideKept = false;
    if (m_Aside) (void)m_Aside->drop();
    m_Edits.clear();
    holdListOperations();
    // Whatever the peer's end held goes on: nothing comes back, nothing went.
    MMS::WriteHold::release();
    K_LOG("[i] OrvaneDeviceControlThread - the peer of unit %u%s left while its memories were set aside; nothing is "
          "cleared\n",
          unit, peerText(m_AsidePeer).c_str());
}
kerr_t OrvaneDeviceControlThread::keepMemoriesAside(unsigned int unit, unsigned int link, const char* peer) {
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
    m_AsideUnit = unit;
    m_AsidePeer = peer != nullptr ? peer : "";
    m_Edits.clear();
    // A bank operation meanwhile would be cleared, or put back over.
    holdListOperations();
    noteUnsaved();
    K_LOG("[i] OrvaneDeviceControlThread - memories kept aside for unit %u%s in %u ms\n", unit,
          peerText(m_AsidePeer).c_str(), TMS::diffTime(get1msCount(), began));
    return 0;
}
void OrvaneDeviceControlThread::holdListOperations() { setListOperationsHeld(m_AsideKept || m_PutBackTries > 0); }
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
    m_EditorStateHandled.store(0, std::memory_order_release);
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
    if (KLIB_SUCCEEDED(facade.getPrmFast(&value, &writer, root, fast, channel, levels, 0)) && isUsersWrite(writer))
        m_Edits.record(index, root, fast, channel, levels, value, writer);
}
// A write of the synchronising link's is the synchronisation's own; on the
// console another client's (a tablet's) is an edit like the screen's, and so
// are the SCP sessions' and OSC clients' (their writers below the units').
bool OrvaneDeviceControlThread::isUsersWrite(unsigned int writer) const {
    if (writer < kLinkFirstUnitWriter) return true;
    return !isClient() && writer != kLinkFirstUnitWriter + m_AsideUnit;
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
        K_LOG("[W] OrvaneDeviceControlThread - the synchronisation of unit %u%s ended unfinished; the memories kept "
              "aside are put back.\n",
              m_AsideUnit, peerText(m_AsidePeer).c_str());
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
        holdListOperations();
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
    holdListOperations();
    // Edits held since the link ended go on once the memories are back.
    MMS::WriteHold::release();
    (void)m_Aside->drop();
    K_LOG("[i] OrvaneDeviceControlThread - the memories kept aside are back, in %u ms, for unit %u%s\n",
          TMS::diffTime(get1msCount(), began), m_AsideUnit, peerText(m_AsidePeer).c_str());
}
void OrvaneDeviceControlThread::completeSync(unsigned int unit, const std::string& mark, const std::string& peer) {
    const unsigned int began = get1msCount();
    if (m_AsideKept && m_Aside && (isClient() || m_Aside->unit() == unit)) {
        // The peer's memories are this side's now, in the backups too: no
        // later start may put the old ones back.
        kerr_t r = m_CurrentBackup.backupMMS();
        r |= m_ListBackup.backupMMS();
        if (KLIB_FAILED(r)) K_LOG("[E] OrvaneDeviceControlThread - the synchronised memories were not all backed up.\n");
        (void)m_Aside->drop();
        m_AsideKept = false;
        // What was edited meanwhile is on the memories that stay.
        m_Edits.clear();
        holdListOperations();
        MMS::WriteHold::release();
        // The lists show what arrived, before anything is done with them.
        restartListChecks(false);
        for (unsigned int i = 0; i < LIST_NUM - 1; ++i) m_ListChanged[i] |= 1;
    }
    m_SyncRecord.complete(mark);
    // What the synchronisation wrote itself (the record, the lists read
    // again, the channel links) is no edit, and goes into the backups written
    // now: a stop right after leaves nothing unsaved.
    m_TrackLocalChanges = false;
    (void)onChangeMMSParam();
    m_TrackLocalChanges = true;
    // What was edited before has gone with this synchronisation.
    m_AnyLocalChange = false;
    m_LinkedEdits.clear();
    m_UnloadableBackup.setBackupNeeded(true);
    (void)rewriteDirtyBackups();
    K_LOG("[i] OrvaneDeviceControlThread - synchronisation of unit %u completed%s, its memories kept in %u ms\n", unit,
          peerText(peer).c_str(), TMS::diffTime(get1msCount(), began));
    KLIB::stopPoint("completed");
}

void OrvaneDeviceControlThread::noteEditedItem(DeviceControl::IFacade& facade, const char* root,
                                                const unsigned int* fast, const unsigned int* ch, unsigned int levels,
                                                bool apart) {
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
    SyncChangeKind kind;
    if (endsWith("Label/Name"))
        kind = SYNC_KIND_NAME;
    else if (endsWith("Fader/Level"))
        kind = SYNC_KIND_LEVEL;
    else
        return;
    if (apart) {
        (void)m_SyncRecord.noteChange(kind, key);
        return;
    }
    // One entry a channel's name or level: the keys bound the map.
    try {
        m_LinkedEdits[key] = LinkedEdit{kind, get1msCount(), ++m_EditMark, true};
    } catch (...) {
    }
}
bool OrvaneDeviceControlThread::isApart() const { return isClient() ? m_LastEditorState != 6 : m_LinkedUnits == 0; }
void OrvaneDeviceControlThread::noteLocalChange(DeviceControl::IFacade& facade, unsigned int index, const char* root,
                                                const unsigned int* fast, unsigned int levels) {
    m_LastLocalChangeMs = get1msCount();
    m_RecentLocalChange = true;
    const bool first = !m_AnyLocalChange;
    m_AnyLocalChange = true;
    const char* how = nullptr;
    if (!isApart()) {
        // The first of a link: a drop soon after counts it as one the peer
        // may lack, so the record's reason is named once.
        if (!first) return;
        how = "edited while linked";
    } else {
        if (!addRecordChanges(SYNC_CHANGED_APART)) return;
        (void)m_UnloadableBackup.backupMMS();
        how = "edited apart: the memories differ from the last synchronisation";
    }
    char path[128] = {};
    (void)facade.cnvFastToStrAddr(path, sizeof path, root, fast, levels);
    const MMSFUNC::FieldInfo* info = m_FieldCollection.fieldInfo(index);
    K_LOG("[i] OrvaneDeviceControlThread - %s %s %s\n", info != nullptr && info->name != nullptr ? info->name : "?",
          path, how);
}
void OrvaneDeviceControlThread::noteLinkDropped() {
    // The editor's link knows what reached the console: an edit the console
    // echoed is no change it lacks, one it did not is, however old. The
    // console knows nothing of what the editor took: what it edited shortly
    // before may be lost on the way.
    const LinkDelivery delivery = isClient() ? linkDelivery() : LINK_DELIVERY_UNKNOWN;
    const unsigned int now = get1msCount();
    bool lacks = noteOwedScenes();
    // Counted as edits made apart are, by item. The editor's link knows the
    // last mark of this thread's after which the console held every edit:
    // what this thread took in after it (a store finishing as the link went,
    // an edit right after "Disconnect") is lacking even at an end that found
    // everything delivered, and what it took in before is not, however late
    // it came to it. Without that mark, the names and levels edited shortly
    // before are; the console's scenes are known by their files owed.
    const bool known = delivery != LINK_DELIVERY_UNKNOWN;
    const unsigned int delivered = linkDeliveredMark();
    for (const auto& edit : m_LinkedEdits) {
        const bool young = edit.second.recent && TMS::diffTime(now, edit.second.ms) < kUndeliveredMs;
        if (known ? linkEditAfter(edit.second.mark, delivered) : edit.second.kind != SYNC_KIND_SCENE && young) {
            (void)m_SyncRecord.noteChange(edit.second.kind, edit.first);
            lacks = true;
        }
    }
    if (delivery != LINK_DELIVERED && m_AnyLocalChange &&
        (delivery == LINK_UNDELIVERED ||
         (m_RecentLocalChange && TMS::diffTime(now, m_LastLocalChangeMs) < kUndeliveredMs)))
        lacks = true;
    m_LinkedEdits.clear();
    if (!lacks || !addRecordChanges(SYNC_CHANGED_UNDELIVERED)) return;
    (void)m_UnloadableBackup.backupMMS();
    K_LOG("[i] OrvaneDeviceControlThread - the link ended with edits the peer may lack (%s)\n",
          delivery == LINK_UNDELIVERED ? "not confirmed"
          : delivery == LINK_DELIVERED ? "files owed or edits as it ended" : "made shortly before");
}
void OrvaneDeviceControlThread::markEdits(const TMS::AbstractMessage& message) {
    // The loop has walked the store's changes raised before the ask; the
    // scenes stored elsewhere meanwhile are taken in here. An edit this
    // thread comes to later numbers above the mark: counted, never lost.
    countStoredScenes();
    TMS::AbstractMessage reply = command("Re:MarkEdits");
    (void)reply.addData("Link", message.data("Link").toUInt32());
    (void)reply.addData("Ask", message.data("Ask").toUInt32());
    (void)reply.addData("Mark", m_EditMark);
    sendToRunning(message.fromWhere(), reply);
}
bool OrvaneDeviceControlThread::noteOwedScenes() {
    bool any = false;
    const OrvaneSceneListFacade scenes;
    for (unsigned int bank = 0; bank < SyncStatusInfo::SCENE_BANK_NUM; ++bank) {
        const std::vector<std::string> owed = takeLinkOwedScenes(bank);
        MMSFUNC::ISceneList* list = scenes.sceneList(bank);
        if (owed.empty() || list == nullptr) continue;
        for (unsigned int i = 0; i < list->size(); ++i) {
            const MMSFUNC::ListItemHandle handle = list->item(i);
            if (!list->isValid(handle) ||
                std::find(owed.begin(), owed.end(), list->fileName(handle)) == owed.end())
                continue;
            (void)m_SyncRecord.noteChange(SYNC_KIND_SCENE, list->numberString(handle));
            any = true;
        }
    }
    return any;
}
bool OrvaneDeviceControlThread::addRecordChanges(unsigned int bits) {
    if (!m_SyncRecord.addChanges(bits)) return false;
    // Only a mark of newer edits keeps a client from overwriting; one of
    // memories that may have lost their last edits asks for it.
    if ((bits & (SYNC_CHANGED_APART | SYNC_CHANGED_UNDELIVERED)) != 0) {
        const unsigned int marks = m_RecordMarks.fetch_add(1, std::memory_order_acq_rel) + 1;
        // A link's end marks memories the peer may lack; anything else is an
        // edit of this side's.
        if ((bits & SYNC_CHANGED_APART) != 0) m_LastEditMarks = marks;
    }
    return true;
}
// Ages are read on the counter modulo its wrap: an edit looked at once a
// second is known to be old long before its age could read young again. The
// walk is short: one entry a channel's name or level or a scene, kept while
// linked.
void OrvaneDeviceControlThread::ageLinkedEdits(unsigned int now) {
    if (m_RecentLocalChange && TMS::diffTime(now, m_LastLocalChangeMs) >= kUndeliveredMs)
        m_RecentLocalChange = false;
    for (auto& edit : m_LinkedEdits)
        if (edit.second.recent && TMS::diffTime(now, edit.second.ms) >= kUndeliveredMs) edit.second.recent = false;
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
        KLIB::holdPoint("leave");
        noteLinkDropped();
    }
}

}  // namespace ORVANE
