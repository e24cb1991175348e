// The "DeviceControl" thread: owns the parameter store of the process. At its
// first start it builds the 19 fields from their descriptor files, registers
// them with the field broker, fills the data folders from the factory
// presets once, restores the four backups and announces the store through
// "MMSState"; while it runs it rewrites changed backups, turns parameter
// changes and list actions into memory events and executes the command
// messages of the other threads; when it ends it writes the backups and
// releases the store.
//
// One class over several files, one job each: OrvaneDeviceControlThread.cpp
// (building, start and end of the store), ...Backups.cpp, ...Housekeeping.cpp
// (timers, memory events, the change walk), ...Lists.cpp (list observers),
// ...Sync.cpp (a synchronisation's preparation) and ...Commands.cpp (command
// messages, projects, scenes); what they share is in
// OrvaneDeviceControlThread_p.h. The fields' wake-up is
// OrvaneMMSWakeupFunction.h.
#ifndef ORVANECORE_ORVANEDEVICECONTROLTHREAD_H
#define ORVANECORE_ORVANEDEVICECONTROLTHREAD_H

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "FileCache/MBDF.h"
#include "MMS/MMSMutex.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "MMSFunc/mmsf_LibraryObserver.h"
#include "OrvaneCore/OrvaneAppThread.h"
#include "OrvaneCore/OrvaneBackupFunc.h"
#include "OrvaneCore/OrvaneEditJournal.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneSyncRecord.h"
#include "devctrl/IBrokerNotifier.h"

namespace MMS {
class Field;
}
namespace DeviceControl {
class IFacade;
class MMSInstanceBroker;
}
namespace MMSFUNC {
class ChannelLinkManager;
}

namespace ORVANE {

class OrvaneMMSLinkPluginManager;
class OrvaneSceneFileKeeper;
class OrvaneSyncAside;

class OrvaneDeviceControlThread : public OrvaneAppThread,
                                  public DeviceControl::IBrokerNotifier,
                                  public MMSFUNC::ILibraryListObserver,
                                  public FILECACHE::IMBDFObserver {
public:
    static constexpr unsigned int FIELD_NUM = 19;

    OrvaneDeviceControlThread();
    ~OrvaneDeviceControlThread() override;
    OrvaneDeviceControlThread(const OrvaneDeviceControlThread&) = delete;
    OrvaneDeviceControlThread& operator=(const OrvaneDeviceControlThread&) = delete;

    kerr_t onTimer(unsigned int timerId, unsigned int count) override;

    // DeviceControl::IBrokerNotifier
    void wakeup(unsigned short owner, CATEGORY_WAKEUP_EVENT event) override;

    // MMSFUNC::ILibraryListObserver
    kerr_t onSceneListOperated(MMSFUNC::ISceneList* list, const MMSFUNC::ListItemHandle& handle,
                               MMSFUNC::LIBRARY_ACTION action, unsigned int factor) override;
    kerr_t onLibraryListOperated(MMSFUNC::ILibraryList* list, const MMSFUNC::ListItemHandle& handle,
                                 MMSFUNC::LIBRARY_ACTION action, unsigned int factor) override;
    kerr_t onFileListOperated(MMSFUNC::IFileList* list, const MMSFUNC::ListItemHandle& handle,
                              MMSFUNC::LIBRARY_ACTION action, unsigned int factor) override;

    // Storage events 0 to 4 of the mount checker.
    kerr_t onStorageStatusChanged(unsigned int event);

    // FILECACHE::IMBDFObserver: called from the thread that saves or loads.
    void onMBDFProgressChanged(ProgressType type, unsigned current, unsigned total, const char* name1,
                               const char* name2, bool finished) override;
    void onMBDFErrorOccurred(ProgressType type, const char* name, unsigned status) override;

    // Empties the user folder of the kind (and sub-folder) and copies the
    // factory preset of the same kind into it; the OR of the statuses.
    kerr_t initializeDataDir(DataDirId kind, const char* subFolder = nullptr);
    // Every folder of the memories from its factory preset.
    kerr_t initializeEveryDataDir();
    bool isClient() const;
    bool isOnlineClient() const;

    // Runs the own handler of memory event n (1 to 9), then wakes the
    // application threads with it.
    kerr_t sendMemoryEvent(unsigned int n);

    // Null only when it could not be allocated.
    OrvaneMMSLinkPluginManager* linkPluginManager() const { return m_LinkManager; }
    // The field of a row (0 to 18), null before the start-up.
    MMS::IField* field(unsigned int index) const;
    OrvaneBackupFunc& backup(BackupMode mode);
    // Made at start-up for this platform's product types (0, 5, 6) only.
    MMSFUNC::ChannelLinkManager* channelLinkManager() const { return m_ChannelLinkManager; }
    unsigned int syncingUnitMask() const { return m_SyncingUnitMask.load(); }
    // "Backup" commands handled so far and the result of the last, for a
    // sender that must answer only once its backup is on the disk.
    unsigned int backupsHandled() const { return m_BackupsHandled.load(std::memory_order_acquire); }
    kerr_t lastBackupResult() const { return m_LastBackupResult.load(std::memory_order_acquire); }
    // The same for "Scene" "Store" commands: whether the last one stored.
    unsigned int storesHandled() const { return m_StoresHandled.load(std::memory_order_acquire); }
    kerr_t lastStoreResult() const { return m_LastStoreResult.load(std::memory_order_acquire); }
    // The millisecond count at which the one-second tick (the put-backs
    // owed, the deferred list events) was last served, for a caller that
    // moves a held clock and must know that the tick it made is done.
    unsigned int lastTickMs() const { return m_LastTickMs.load(std::memory_order_acquire); }
    // The link state ("EditorState") this thread has acted on last (a drop
    // counted, the memories put back), for a caller that reads what came
    // of it.
    unsigned int editorStateHandled() const { return m_EditorStateHandled.load(std::memory_order_acquire); }
    // Console: the marks of newer edits the record has gained (edited apart,
    // a link ended with edits the peer may lack), counted once each is in
    // the published record. A client's preparation compares the count its
    // connection saw with this one: only an equal count says the client
    // judged the record as it stands.
    unsigned int recordMarks() const { return m_RecordMarks.load(std::memory_order_acquire); }
    // Console: a connection's "TakeIn" asks this thread to take in every
    // change and link end raised before it (the record then holds their
    // marks); it is answered once takenIn() has reached its number.
    unsigned int nextTakeInAsk() { return m_TakeInAsked.fetch_add(1, std::memory_order_relaxed) + 1; }
    bool tookIn(unsigned int ask) const {
        return (int)(m_TakenIn.load(std::memory_order_acquire) - ask) >= 0;
    }

protected:
    kerr_t onInitialize(const TMS::MessageDataMap& arguments) override;
    kerr_t onChangeStatus(TMS::ThreadStatus status, const TMS::MessageDataMap& arguments) override;
    kerr_t onChangeSystemInfo() override;
    kerr_t onReceiveMessage(const TMS::AbstractMessage& message) override;
    kerr_t onFinalize() override;
    kerr_t onChangeMMSParam() override;
    kerr_t onRecalled() override;
    kerr_t onSceneListChanged() override;
    kerr_t onLibraryListChanged() override;
    kerr_t onDanteLibraryListChanged() override;
    kerr_t onFileListChanged() override;
    kerr_t onProjectChanged() override;
    kerr_t onMemoryInitialized() override;
    kerr_t onUserLevelChanged() override;
    kerr_t onReceiveLocalEvent(unsigned int event) override;

private:
    enum ListByte : unsigned int {
        LIST_SCENE_A = 0,
        LIST_SCENE_B = 1,
        LIST_LIBRARY_A = 2,
        LIST_LIBRARY_B = 3,
        LIST_LIBRARY_DANTE = 4,
        LIST_FILE = 5,
        LIST_NUM = 6,
    };
    enum WalkFlag : unsigned int {
        WALK_SCENE_FILTER = 0,
        WALK_LIBRARY_SAFE = 1,
        WALK_RECALL_END = 2,
        WALK_UNLOADABLE_BACKUP = 3,
        WALK_USER_LEVEL = 4,
        WALK_CURRENT_BACKUP = 5,
        WALK_NUM = 6,
    };
    enum Watched : unsigned int {
        W_SETUP_EDIT_FLAG, W_SETUP_RECALL_SAFE, W_SETUP_DANTE_WITH_RECALL, W_SETUP_LIBRARY, W_SETUP_LAST_SCENE,
        W_STATUS_USB, W_SCENELIST_INFO, W_SCENESTATUS_TITLE, W_SCENESTATUS_COMMENT, W_STATIC_USER_ACCOUNT,
        W_STATIC_FAN_ON, W_STATIC_FAN_OFF, W_SECURITY_USER_LEVEL, W_SECURITY_PASSWORD, W_MIXING_INPUT_SOURCE,
        W_MIXING_STIN_SOURCE, W_MIXING_FXRTN_SOURCE, W_PROPERTY_CLIENT_TYPE, W_CSTATUS_RECALL_STATUS,
        W_CSTATUS_RECALL_COUNT, W_CSTATUS_SHEET_TYPE, W_CSTATUS_TEMPERATURE, W_CSTATUS_LOG_PROGRESS,
        W_VOLATILE_OSCILLATOR, W_CSETUP_SELECTED_SCENE, W_NUM
    };

    kerr_t startup();
    kerr_t buildFields();
    kerr_t prepareDataFolders();
    kerr_t restoreBackups();
    // The local event that writes what the start's restores owe.
    static constexpr unsigned int kEventWriteOwedBackups = 19;
    kerr_t writeOwedBackups();
    void setWatchedAddresses(bool first);
    void clearWatchedAddresses();
    void deleteFields(bool onlyReleased);
    kerr_t rewriteDirtyBackups();
    kerr_t deferredListEvents();

    void onChangeMMSParamSub(unsigned int fieldIndex, const unsigned int* fast, const unsigned int* channel,
                             unsigned int levels);
    void onChangeMMSField(unsigned int fieldIndex);
    bool matches(Watched watched, unsigned int fieldIndex, const unsigned int* fast, unsigned int levels) const;
    // The selected scene is the last one recalled or stored (what the
    // toolbar makes it after each).
    bool selectedIsLastScene() const;

    kerr_t executeCommand(const TMS::AbstractMessage& message);
    kerr_t initializeMemories(const char* target);
    kerr_t backupMemories(const char* target);
    kerr_t prepareToSync(const TMS::AbstractMessage& message);
    void takeIn(const TMS::AbstractMessage& message);
    // The one-second tick: edits and the last local change older than
    // kUndeliveredMs are no longer recent.
    void ageLinkedEdits(unsigned int now);
    kerr_t synchronize(const TMS::AbstractMessage& message);
    kerr_t saveProjectFile(const TMS::AbstractMessage& message);
    kerr_t loadProjectFile(const TMS::AbstractMessage& message);
    kerr_t sceneCommand(const TMS::AbstractMessage& message);
    void sendLastSceneNotice();
    // "Scene" with Operation, Status, Factor and NumberString to each running
    // thread of the list (null ends it).
    TMS::AbstractMessage sceneNotice(const char* operation, const char* status, unsigned int factor,
                                     const char* number);
    // The notices for the remote controls kept back during a store (while
    // the list holds its lock) or an answered recall (until its asker has
    // been answered).
    void sendRemoteNotices();
    // Tells the thread a store or recall message names its end (see
    // OrvaneSceneList::storeAnswered and recallAnswered).
    static void answerScene(const TMS::AbstractMessage& message, kerr_t result);
    void sendSceneNotice(const char* operation, const char* status, unsigned int factor, const char* number,
                         const char* const* threads);
    void sceneEditNotice();
    // A scene recall has ended: "Sync" hears of it; one that succeeded is
    // the last scene, and the remote controls hear it is current.
    void recalled(unsigned int factor, const std::string& number, bool succeeded);
    // After any recall's end: not edited since, its writes the recall's own.
    void recallDone();
    void ownSceneWrites();
    void notifyChannelLink(unsigned int mode);
    void createChannelLinkManager();
    void deleteChannelLinkManager();
    // The memories a synchronisation overwrites here wait outside the
    // synchronised folders until it completes: put back whole when it ends
    // unfinished, dropped once it has completed.
    void stopListChecks();
    void restartListChecks(bool start);
    void makeSyncAside();
    void makeSceneFileKeeper();
    // peer: the address the link's thread names the peer by (may be empty).
    kerr_t keepMemoriesAside(unsigned int unit, unsigned int link, const char* peer);
    // The peer the memories are being prepared for has gone (its link
    // ended, or on the console its slot was cleared).
    bool peerGone(unsigned int unit, unsigned int link) const;
    // Waits kPrepareSettleMs; false as soon as the peer is seen gone.
    bool peerStaysLinked(unsigned int unit, unsigned int link);
    static constexpr unsigned int kPrepareSettleMs = 1000;
    static constexpr unsigned int kPrepareSettleStepMs = 50;
    // A copy kept for a peer that went before anything was cleared: dropped.
    void abandonMemoriesAside(unsigned int unit);
    // The banks' operations are refused while memories are kept aside or a
    // put-back is owed.
    void holdListOperations();
    // A copy kept aside that no synchronisation under way stands on, as a
    // request from `unit` finds it.
    bool putBackOwedTo(unsigned int unit) const;
    void putBackOwedMemories();
    void putMemoriesBack();
    // The fields a put-back restores (the current backup's).
    bool isPutBackField(unsigned int index) const;
    void journalEdit(DeviceControl::IFacade& facade, unsigned int index, const char* root, const unsigned int* fast,
                     const unsigned int* channel, unsigned int levels);
    bool isUsersWrite(unsigned int writer) const;
    void journalPendingEdits();
    void replayEdits();
    void completeSync(unsigned int unit, const std::string& mark, const std::string& peer);
    // What changed here since the last completed synchronisation.
    void noteLocalChange(DeviceControl::IFacade& facade, unsigned int index, const char* root,
                         const unsigned int* fast, unsigned int levels);
    // A channel name or fader level of Mixing edited, counted for the box
    // that refuses a link: at once while apart, else should the link end
    // before the peer has it.
    void noteEditedItem(DeviceControl::IFacade& facade, const char* root, const unsigned int* fast,
                        const unsigned int* ch, unsigned int levels, bool apart);
    void noteLinkDropped();
    // The record's addChanges, noting when it gained a flag.
    bool addRecordChanges(unsigned int bits);
    // The scenes whose files the link's end owed the peer, counted.
    bool noteOwedScenes();
    // The scenes stored since the last walk, counted while apart.
    void countStoredScenes();
    // "MarkEdits": the number of the last edit taken in, once every change
    // made before the ask is.
    void markEdits(const TMS::AbstractMessage& message);
    void noteUnsaved();
    bool isApart() const;
    bool clientPresent(unsigned int unit) const;
    void clientLeft(unsigned int unit);
    void sendToRunning(const char* thread, const TMS::AbstractMessage& message);
    kerr_t writeSetup(Watched watched, const KVariant& value);

    struct Store;

    // The store's mutex, the broker and what relays the broker's calls to
    // this thread; left in place (with the fields) when another thread never
    // hands its facades back.
    Store* m_Store;
    DeviceControl::MMSInstanceBroker* m_Broker;
    // Left in place with the fields when they stay held.
    OrvaneMMSLinkPluginManager* m_LinkManager;
    MMSFUNC::ChannelLinkManager* m_ChannelLinkManager;
    MMS::Field* m_Fields[FIELD_NUM];
    MMSFUNC::FieldCollectionForKR m_FieldCollection;
    OrvaneBackupFunc m_CurrentBackup;
    OrvaneBackupFunc m_ListBackup;
    OrvaneBackupFunc m_UnloadableBackup;
    OrvaneBackupFunc m_SystemBackup;
    MMSFUNC::MMSAddress m_Watched[W_NUM];
    // Written by list observers in other threads, read by the timer.
    std::atomic<unsigned char> m_ListChanged[LIST_NUM];
    unsigned char m_WalkFlags[WALK_NUM];
    // Console only: [0] an edit of the last scene's title or comment is
    // pending, [1] its notice goes out at the next list tick.
    unsigned char m_SceneEditNotice[2];
    // Console only: a store or recall has ended; what the next change walk
    // finds of the scenes' titles and comments is the operation's own
    // writing (the list rewrites them right after), not an edit.
    bool m_SceneOwnWrites;
    std::vector<TMS::AbstractMessage> m_RemoteNotices;
    // A recall of a "Scene" command runs: its scene becomes the last one,
    // and is told to the remote controls (after its asker's answer), only
    // once it has succeeded. What its end reported meanwhile:
    bool m_HoldRecallEnd = false;
    bool m_RecallEnded = false;
    unsigned int m_HeldRecallFactor = 0;
    std::string m_HeldRecallNumber;
    std::atomic<unsigned int> m_SyncingUnitMask;
    unsigned int m_LastEditorState;
    std::atomic<unsigned int> m_EditorStateHandled{0};
    unsigned short m_FanOnThreshold;
    unsigned short m_FanOffThreshold;
    unsigned int m_SheetVersion;
    // The console services the thread drives: log collection, diagnostic
    // answers, fan and battery.
    struct Services;
    std::unique_ptr<Services> m_Services;
    bool m_Started;
    bool m_StoreBuilt;
    // Set by the broker when the last facade of a released field went back.
    std::atomic<bool> m_FieldReleased;
    std::atomic<kerr_t> m_LastBackupResult{0};
    std::atomic<unsigned int> m_BackupsHandled{0};
    std::atomic<kerr_t> m_LastStoreResult{0};
    std::atomic<unsigned int> m_StoresHandled{0};
    std::atomic<unsigned int> m_LastTickMs{0};
    std::unique_ptr<OrvaneSyncAside> m_Aside;
    // Keeps the scene files and the list backup's names of them in step.
    std::unique_ptr<OrvaneSceneFileKeeper> m_SceneFiles;
    // A copy of the memories is aside: this side is being overwritten.
    bool m_AsideKept;
    // The editor's link it was kept for (0: unnumbered), the unit, and the
    // peer's address as the link's thread gave it (for the log).
    unsigned int m_AsideLink;
    unsigned int m_AsideUnit;
    std::string m_AsidePeer;
    // Put-backs that failed in a row. The copy stays until one succeeds:
    // tried again on every tick while the user's edits are held, then, once
    // kPutBackTries have failed and the edits go on, every
    // kLaterPutBackTicks ticks.
    unsigned int m_PutBackTries;
    unsigned int m_PutBackTicks;
    static constexpr unsigned int kPutBackTries = 5;
    static constexpr unsigned int kLaterPutBackTicks = 10;
    // The user's edits since the memories were kept aside (or the first
    // put-back failed), made again once a put-back succeeds.
    OrvaneEditJournal m_Edits;
    OrvaneSyncRecord m_SyncRecord;
    OrvaneUnsavedMarker m_Unsaved;
    // Console: the link units whose synchronisation completed, still there.
    unsigned int m_LinkedUnits;
    // The millisecond count of the last local edit of a synchronised memory,
    // and whether it was younger than kUndeliveredMs at the last tick.
    unsigned int m_LastLocalChangeMs;
    bool m_RecentLocalChange = false;
    bool m_AnyLocalChange;
    // Console: the record's marks of newer edits (recordMarks) and the
    // connections' asks to take everything in first (nextTakeInAsk).
    std::atomic<unsigned int> m_RecordMarks{0};
    // The count of marks as the last one that was no link's end was counted
    // (this thread only): a client that found at least that many was turned
    // away only by ends counted after its connection read the record.
    unsigned int m_LastEditMarks = 0;
    std::atomic<unsigned int> m_TakeInAsked{0};
    std::atomic<unsigned int> m_TakenIn{0};
    // Scenes stored, from whichever thread stored them; counted for the
    // record in this thread's next change walk.
    std::mutex m_StoredScenesMutex;
    std::vector<std::string> m_StoredScenes;
    // Off while the store takes back what was kept aside.
    bool m_TrackLocalChanges;
    // A field whose changes the next change walk takes for this thread's own
    // upkeep rather than edits (the scene lists following their banks).
    unsigned int m_UpkeepField = ~0u;
    // Names, levels and scenes edited while linked, by key, with their kind,
    // the millisecond count of the walk that saw them and their number in
    // the order this thread took them in (the link's delivered mark says
    // which of them the console held).
    struct LinkedEdit {
        SyncChangeKind kind;
        unsigned int ms;
        unsigned int mark;
        // Younger than kUndeliveredMs when last looked at: the one-second
        // tick clears it, so that an age is never read a whole number of
        // the counter's wraps late.
        bool recent;
    };
    std::map<std::string, LinkedEdit> m_LinkedEdits;
    // The number given to the last edit taken in while linked; "MarkEdits"
    // answers it.
    unsigned int m_EditMark = 0;
};

}  // namespace ORVANE

#endif
