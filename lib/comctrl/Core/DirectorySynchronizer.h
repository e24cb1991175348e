// Keeps one folder in step between the two ends of a console link. The
// pushing end first sends every file of its folder; from then on both ends
// watch their folders, send every file added or changed and ask the peer to
// delete every file deleted, while the changes their own receptions cause
// are recognised as echoes and not sent back. Files travel on the
// synchroniser's file transferers; the synchroniser's own port carries the
// start and finish handshake. No lock: everything, the folder's change
// reports included, runs in the thread that owns the unit.
#ifndef COMCTRL_CORE_DIRECTORYSYNCHRONIZER_H
#define COMCTRL_CORE_DIRECTORYSYNCHRONIZER_H

#include <stdint.h>

#include <deque>
#include <list>
#include <map>
#include <set>
#include <string>

#include "FileCache/FileAccessor.h"
#include "FileCache/VDir.h"
#include "comctrl/Core/DirectorySynchronizeProtocol.h"
#include "comctrl/Core/FileTransferer.h"
#include "comctrl/Core/UnitComponent.h"

namespace ComControl {

enum DirSyncStatus : uint32_t {
    DIR_SYNC_IDLE = 0,
    DIR_SYNC_STARTING = 1,
    DIR_SYNC_SYNCHRONIZED = 2,
    DIR_SYNC_STOPPING = 3,
    DIR_SYNC_INVALID = 4,
};

// The owner's send filter.
class IDirSyncStrategy {
public:
    virtual ~IDirSyncStrategy() = default;
    // True when the named file must not be sent.
    virtual bool isSendFiltered(const char* name) = 0;
    // True when a file of that name must not be taken from the peer: by
    // default what the folder would not send, it does not hold either.
    virtual bool isReceiveRefused(const char* name) { return isSendFiltered(name); }
};

// The memory of what was just received, so that the change reports of a
// reception are not sent back.
class IReceivedItemStrategy {
public:
    virtual ~IReceivedItemStrategy() = default;
    virtual kerr_t append(const char* name) = 0;
    virtual bool isReceivedItem(const char* name) = 0;
    virtual bool isForgettable() = 0;
    virtual void clear() = 0;
};

// Names until the end of the period.
class ReceivedListStrategy : public IReceivedItemStrategy {
public:
    kerr_t append(const char* name) override;
    bool isReceivedItem(const char* name) override;
    bool isForgettable() override { return true; }
    void clear() override { m_Names.clear(); }

private:
    std::list<std::string> m_Names;
};

// Names with the file's time stamp at reception (seconds): a change is an
// echo until the file carries a later stamp.
class ReceivedMapStrategy : public IReceivedItemStrategy {
public:
    typedef FILECACHE::FileAccessor::DateTime Stamp;
    explicit ReceivedMapStrategy(const FILECACHE::VDir& folder) : m_Folder(folder) {}
    kerr_t append(const char* name) override;
    bool isReceivedItem(const char* name) override;
    bool isForgettable() override { return false; }
    void clear() override { m_Stamps.clear(); }

private:
    Stamp stampOf(const char* name) const;

    const FILECACHE::VDir& m_Folder;
    std::map<std::string, Stamp> m_Stamps;
};

class IFileObserver {
public:
    virtual ~IFileObserver() = default;
    virtual kerr_t notifyFileComplete(const char* name, FileTransStatus status) = 0;
    virtual kerr_t notifyFileFailure(const char* name, FileTransStatus status, kerr_t code) = 0;
    // A transfer that ended without an answer code (timed out, cancelled).
    virtual void notifyFileAbandoned(const char*, FileTransStatus) {}
    // A chunk of a file went out or came in; more are to follow.
    virtual void notifyFileProgress(const char*, FileTransStatus) {}
};

class DirectorySynchronizer : public UnitComponent,
                              public FILECACHE::IVDirTreeCallback,
                              public IFileObserver,
                              public IReceiveGate,
                              public ITransfererFeeder {
public:
    enum E_SYNCSTATUS : uint32_t { SS_IDLE = 0, SS_STARTING = 1, SS_SYNCHRONIZING = 2, SS_STOPPING = 3 };
    enum : kerr_t { KEPT_BACK = 0x4001 };
    // Requests and answers waiting for room on the port; a peer that does
    // not read and asks for more loses the link.
    static constexpr size_t kMaxPendingActions = 16;

    // The progress monitor of every transferer of the synchroniser.
    class FileMonitor : public IProgressMonitor {
    public:
        explicit FileMonitor(IFileObserver& observer) : m_Observer(observer) {}
        kerr_t start(const char*, FileTransStatus, uint32_t) override { return 0; }
        kerr_t update(const char* name, FileTransStatus status, uint32_t value, bool last) override;
        kerr_t cancel(const char* name, FileTransStatus status, kerr_t code) override;

    private:
        IFileObserver& m_Observer;
    };

    DirectorySynchronizer();
    ~DirectorySynchronizer() override;
    DirectorySynchronizer(const DirectorySynchronizer&) = delete;
    DirectorySynchronizer& operator=(const DirectorySynchronizer&) = delete;

    kerr_t initialize(bool ownedByClientUnit, IUnitComponentObserver& observer, int unitId, uint32_t count);
    bool isInitialized() const { return m_Transferers != nullptr; }
    // maxItems also bounds the files a peer may add; maxFileSize (0: the
    // transferer's own limit) the size of one received file.
    kerr_t registDirectory(const char* name, const char* basePath, uint32_t maxItems, uint32_t tag,
                           bool useTimeStamps, IDirSyncStrategy* filter, uint32_t maxFileSize = 0);
    FileTransferer* transferer(uint32_t index) const;
    const FILECACHE::VDir& directory() const { return m_Dir; }

    kerr_t start(bool request);
    kerr_t stop();
    DirSyncStatus getStatus() const;
    kerr_t periodicHandle(uint32_t ms);
    // firstPass: the files this end's first pass has still to send, the one
    // on its way included (all of them while the pass is announced); else
    // the send list.
    uint32_t getRequestedFileNum(bool firstPass) const;
    uint32_t getRequestedAllFileNum() const { return getRequestedFileNum(true) + getRequestedFileNum(false); }
    // This end pushes and every file of its first pass, and each one queued
    // since, has gone out whole: the peer holds them all once it has read
    // what is on the stream now. Never again true in this synchronisation
    // once a file of it was given up.
    bool isInitialPassDone() const;
    // The peer pushes this directory (it announced its first pass and this
    // end took it), and the files it has sent or removed here since.
    bool isPeerPushing() const { return m_State == SS_SYNCHRONIZING && !m_Pushing; }
    uint32_t receivedFileCount() const { return m_ReceivedFiles; }
    kerr_t getTransferringFileInfo(const char** name, bool* receiving, uint32_t* total, uint32_t* done) const;
    const std::list<std::string>& sendList() const { return m_SendList; }
    // A changed file waits to go or is on its way (not one of the first pass).
    bool hasChangesToSend() const;
    bool isSendPending() const { return !m_Actions.empty(); }
    // Names a transfer of which (either way) failed or was given up in this
    // synchronisation and that have not come or gone whole since: the two
    // ends hold different files under them.
    size_t unsettledFileCount() const { return m_Unsettled.size(); }
    // Names this end has queued for the peer since its first pass (files
    // and removals) that the peer has not confirmed; kept past the end of
    // the link, until the next synchronisation starts.
    const std::set<std::string>& owedFiles() const { return m_Owed; }
    size_t pendingActionCount() const { return m_Actions.size(); }

    kerr_t synchronizeFile(bool receive, const char* name);
    kerr_t reserveSending(const char* name, bool atFront);
    const char* getAssociationName(const char* after) const;
    FileTransferer* getFreeTransferer() const;
    kerr_t stopFiles();
    kerr_t stopDirectory();
    kerr_t changeSyncStatus(uint32_t state);
    kerr_t changeAction(uint32_t command, uint32_t tag, uint32_t answer);

    kerr_t eventReset() override;
    kerr_t eventSend(uint8_t* out, uint32_t outCapacity, uint32_t* outLength, bool* more) override;
    kerr_t eventReceived(uint8_t* out, uint32_t outCapacity, uint32_t* outLength, const uint8_t* in,
                         uint32_t inLength, uint8_t* flags) override;

    void onDirStatusChanged(ChangeReason reason, const char* name) override;
    // The result of the last change report (0, or 0x4001 when kept back).
    kerr_t lastChangeResult() const { return m_LastChange; }

    kerr_t notifyFileComplete(const char* name, FileTransStatus status) override;
    kerr_t notifyFileFailure(const char* name, FileTransStatus status, kerr_t code) override;
    void notifyFileAbandoned(const char* name, FileTransStatus status) override;
    void notifyFileProgress(const char* name, FileTransStatus status) override;

    // A transferer that has started no file in this period takes the next
    // one as soon as it is free.
    void transfererFree(FileTransferer& transferer) override;

    // A pushed file within the folder's names, file size, file count and
    // bytes, leaving the volume's reserve free (FSW_FREE_SPACE_RESERVE).
    kerr_t admit(const char* path, uint32_t size) override;
    // The sum of the folder's files a peer may fill it to.
    static constexpr uint64_t kMaxFolderBytes = 64ull << 20;
    void setMaxFolderBytes(uint64_t bytes) { m_MaxFolderBytes = bytes; }

private:
    struct PendingAction {
        uint32_t command;
        uint32_t tag;
        uint32_t answer;
    };

    bool isReady() const;
    bool isFile(const char* name) const;
    bool isKeptBack(const char* name);
    // The first file item after the named one; from the first file when
    // after is null or gone; empty past the last.
    std::string nextFile(const char* after) const;
    // Starts one file on the transferer: removal when it is gone here.
    kerr_t startFile(FileTransferer& t, const std::string& name);
    // The next file of the first pass, else of the send list, on transferer
    // i: 1 started, 0 nothing to start (or it has started one in this
    // period), negative when the file could not start.
    kerr_t feed(uint32_t i);
    kerr_t appendToList(const char* name, bool atFront);
    void memorizeReceiving(const char* name);
    kerr_t reply(uint32_t command, uint32_t tag, uint32_t answer, uint8_t* out, uint32_t capacity,
                 uint32_t* length);
    // A file the first pass sends: no temporary or filtered name.
    bool isPassFile(const FILECACHE::VDirTreeItem& item) const;
    // Transferer i still carries the first-pass file it started.
    bool carriesFirstPassFile(uint32_t i) const;
    // Transferer i carries a file (or removal) of the send list.
    bool carriesLaterFile(uint32_t i) const;
    void unsettle(const char* name);
    kerr_t admitFile(const char* path, uint32_t size);
    void startWatching();
    void notifyObserver();

    FILECACHE::VDir m_Dir;
    FileTransferer* m_Transferers;
    uint32_t m_Count;
    // One new file per transferer and period: the period each last started
    // one in, and the name of that file when it belongs to the first pass.
    struct Start {
        uint32_t period = 0;
        bool started = false;
        std::string firstPassFile;
    };
    Start* m_Starts;
    uint32_t m_Period;
    // This end is to push its folder: the first pass is announced.
    bool m_PushAnnounced;
    uint32_t m_Tag;
    uint32_t m_MaxFiles;
    uint32_t m_MaxFileSize;
    uint64_t m_MaxFolderBytes = kMaxFolderBytes;
    bool m_ClientUnit;
    IDirSyncStrategy* m_Filter;
    IUnitComponentObserver* m_Observer;
    FileMonitor m_Monitor;
    uint32_t m_State;
    // This end pushes: set with the first pass, cleared with the state.
    bool m_Pushing;
    bool m_FileGivenUp;
    uint32_t m_ReceivedFiles = 0;
    // The file of the send list now going out (not one of the first pass).
    std::string m_LaterPush;
    bool m_CancelTransfers;
    std::list<std::string> m_SendList;
    std::set<std::string> m_Unsettled;
    std::set<std::string> m_Owed;
    std::string m_Cursor;
    IReceivedItemStrategy* m_Received;
    // Actions wait in order; an answer never replaces another.
    std::deque<PendingAction> m_Actions;
    kerr_t m_LastChange;
};

}  // namespace ComControl

#endif
