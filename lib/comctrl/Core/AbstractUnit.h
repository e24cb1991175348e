// One end of a console link with all the synchronisers that work over it:
// owns them, names their virtual ports, attaches them to the stream when the
// connection comes up and detaches them when it goes, forwards the owner's
// requests and reports connection changes and synchronisation progress.
// The editor keeps a server unit (the console it talks to); a console keeps
// one client unit per connected editor. No lock: a unit, its stream and its
// synchronisers belong to the owner thread, which runs every socket callback.
#ifndef COMCTRL_CORE_ABSTRACTUNIT_H
#define COMCTRL_CORE_ABSTRACTUNIT_H

#include <stdint.h>

#include <string>
#include <vector>

#include "comctrl/Core/DirectorySynchronizer.h"
#include "comctrl/Core/ESP.h"
#include "comctrl/Core/EventMessenger.h"
#include "comctrl/Core/FileTransferer.h"
#include "comctrl/Core/MmsSynchronizer.h"
#include "comctrl/Core/UnitComponent.h"
#include "vsock/VComSocketAddress.h"

namespace DeviceControl {
class IFacade;
}

namespace ComControl {

enum SyncDirection : uint32_t {
    SYNC_CLIENT_TO_SERVER = 1,
    SYNC_SERVER_TO_CLIENT = 2,
};

struct T_PROGRESS_VALUE {
    const char* name;
    SyncDirection direction;
    uint32_t total;
    uint32_t done;
};

struct T_DIRECTORY_INITIALIZE_OPTION {
    bool useTimeStamps;
    IDirSyncStrategy* strategy;
    // The largest file taken into the folder (0: the transferer's limit).
    uint32_t maxFileSize = 0;
};

class IUnitConnectObserver {
public:
    virtual void connected(int unitId) = 0;
    virtual void connectFailed(int unitId) = 0;
    virtual void disconnected(int unitId) = 0;
    virtual void unitStateChanged(int unitId) = 0;
    virtual ~IUnitConnectObserver() = default;
};

class AbstractUnit : public IUnitComponentObserver {
public:
    enum : kerr_t {
        UNIT_ALREADY = 1,
        UNIT_E_PARAM = (kerr_t)0x80000002,
        UNIT_E_NOTINIT = (kerr_t)0x80000003,
        UNIT_E_NOMEM = (kerr_t)0x80000005,
        UNIT_E_ATTACH = (kerr_t)0x80000006,
    };

    AbstractUnit();
    AbstractUnit(const AbstractUnit&) = delete;
    AbstractUnit& operator=(const AbstractUnit&) = delete;

    void notify(const UnitComponent& component) override;
    ~AbstractUnit() override;
    virtual kerr_t initialize(int unitId, uint32_t events, uint32_t mms, uint32_t files, uint32_t directories,
                              IUnitConnectObserver& observer, uint32_t bufferSize);
    virtual bool isServerUnit() const = 0;
    virtual kerr_t disconnect() = 0;
    virtual kerr_t notifyPrmChanged();
    virtual kerr_t periodicHandle(uint32_t elapsedMs);
    virtual const VCOM::VComSocketAddress& peerAddress() const { return m_PeerAddress; }

    virtual kerr_t setEventPortName(uint32_t index, const char* name);
    virtual kerr_t registEventExecutor(uint32_t index, const char* name, IEventExecutor* executor, uint32_t tag);
    virtual IEventExecutor* getEventExecutor(uint32_t index) const;
    virtual kerr_t sendEvent(uint32_t index, uint32_t value, const char* name, const char* text);

    virtual kerr_t setMmsPortName(uint32_t index, const char* name);
    virtual kerr_t registMms(uint32_t index, const char* name, DeviceControl::IFacade* facade, const uint8_t* filter,
                             uint32_t filterSize, uint32_t tag);
    virtual DeviceControl::IFacade* getMms(uint32_t index) const;
    virtual kerr_t synchronizeMms(uint32_t index, uint32_t direction);
    virtual kerr_t synchronizeMmsWithoutDump(uint32_t index);
    virtual kerr_t asynchronizeMms(uint32_t index);
    virtual kerr_t analyzeMms(uint32_t index);
    virtual kerr_t transferAllParamMms(uint32_t index);
    virtual bool isSynchronizedMms(uint32_t index) const;
    virtual kerr_t mmsSyncStatus(uint32_t index, uint32_t* status) const;
    virtual bool isMmsMatched(uint32_t index) const;

    virtual kerr_t setFilePortName(uint32_t index, const char* name);
    virtual kerr_t registFileAccessor(uint32_t index, const char* name, IFileAccessor* accessor, uint32_t tag);
    virtual IFileAccessor* getFileAccessor(uint32_t index) const;
    virtual kerr_t registFileMonitor(uint32_t index, IProgressMonitor* monitor);
    virtual kerr_t startFileTransfer(uint32_t index, const char* path, uint32_t direction);
    virtual kerr_t getFileStatus(uint32_t* status, uint32_t index) const;
    virtual kerr_t getFileProgress(T_PROGRESS_VALUE* progress, uint32_t index) const;
    virtual kerr_t cancelFileTransfer(uint32_t index);

    virtual kerr_t setDirectoryPortName(uint32_t index, const char* name);
    virtual kerr_t registDirectory(uint32_t index, const char* name, const char* path, uint32_t limit,
                                   IFileAccessor* accessor, uint32_t tag,
                                   const T_DIRECTORY_INITIALIZE_OPTION* option);
    virtual kerr_t startVDirSync(uint32_t index, uint32_t direction);
    virtual kerr_t getVDirSyncStatus(uint32_t* status, uint32_t index) const;
    virtual kerr_t getVDirSyncRequestedFileNum(uint32_t* firstPass, uint32_t* later, uint32_t index) const;
    // This end pushes the directory and everything of its first pass has
    // gone out (DirectorySynchronizer::isInitialPassDone).
    bool isVDirSyncInitialDone(uint32_t index) const;
    // The peer pushes the directory, and what it has sent or removed in it
    // since (DirectorySynchronizer::isPeerPushing, receivedFileCount).
    bool isVDirSyncPeerPushing(uint32_t index) const;
    // What the two ends hold apart in the directory: names whose transfer
    // failed and has not come through since, and names this end owes the
    // peer (also once the link has ended, until the next synchronisation)
    // (DirectorySynchronizer::unsettledFileCount, owedFiles).
    uint32_t getVDirSyncUnsettledFileNum(uint32_t index) const;
    std::vector<std::string> getVDirSyncOwedFiles(uint32_t index) const;
    uint32_t getVDirSyncReceivedFileNum(uint32_t index) const;
    virtual kerr_t getVDirSyncFileProgress(T_PROGRESS_VALUE* progress, uint32_t index) const;
    virtual kerr_t stopVDirSync(uint32_t index);
    // Something this side changed has not reached the peer yet: a parameter
    // sent and not echoed (only the client side waits for echoes) or still
    // to go, or a changed file queued or on its way. The first pass of a
    // folder is no change.
    bool hasUndeliveredChanges() const;
    // Opens or closes every file and directory component to the peer's
    // pushes, pulls and removals (open by default): an end that has yet to
    // judge its peer keeps them closed.
    void setFileReception(bool open);

    UnitComponent* component(uint32_t index);
    const UnitComponent* component(uint32_t index) const;
    uint32_t portCount() const { return m_PortCount; }
    bool isInitialized() const { return m_Initialized; }
    int unitId() const { return m_UnitId; }
    uint32_t lastReceivedTime() const;
    uint32_t lastSentTime() const;
    // Milliseconds from the last frame received (sent) to `now`, 0 before the
    // first: reading the clock again here could give a later time than the
    // caller's `now`, and the unsigned difference would read as 49 days.
    uint32_t msSinceReceived(uint32_t now) const;
    uint32_t msSinceSent(uint32_t now) const;
    ESP* stream() const { return m_Stream; }

    // True when this side receives a transfer of that direction.
    bool getFromTarget(uint32_t direction) const;
    // The direction of a transfer in which this side receives (or sends).
    SyncDirection getDirection(bool receiving) const;

    static kerr_t fromUnitComponentErr(kerr_t code);
    static kerr_t fromVComErr(kerr_t code);

protected:
    // Components onto the stream's ports, and off again; the core port is
    // detached whatever the outcome of the walk.
    kerr_t connectedAction();
    kerr_t disconnectedAction();
    // The stream's turns after a socket event, then every send step that met
    // a full port offered again.
    void streamReceived();
    void streamSent();
    void offerPending();
    void markReceived();
    void markSent();
    void clearLastEvents();
    // The peer's IPv4 address (0 when none), the source the lines its input
    // causes are counted for (KLIB::LogSource).
    uint32_t logSource() const;

    bool m_Initialized;
    int m_UnitId;
    VCOM::VComSocketAddress m_PeerAddress;
    IUnitConnectObserver* m_Observer;
    ESP* m_Stream;

private:
    kerr_t setPortName(UnitComponent* target, char kind, const char* name);
    EventMessenger* event(uint32_t index) const;
    MmsSynchronizer* mms(uint32_t index) const;
    FileTransferer* file(uint32_t index) const;
    DirectorySynchronizer* directory(uint32_t index) const;

    bool m_LastReceivedSet;
    uint32_t m_LastReceived;
    bool m_LastSentSet;
    uint32_t m_LastSent;
    EventMessenger* m_Events;
    MmsSynchronizer* m_Mms;
    FileTransferer* m_Files;
    DirectorySynchronizer* m_Directories;
    uint32_t m_EventCount;
    uint32_t m_MmsCount;
    uint32_t m_FileCount;
    uint32_t m_DirectoryCount;
    uint32_t m_PortCount;
};

}  // namespace ComControl

#endif
