// The console's thread "Sync": the server end of the console link. It
// listens on TCP 50368 with fifteen client units (unit ids 240 to 254, one
// per connected editor), each with its own "Sync" facades on the 18
// synchronised fields and the five data folders; it runs the editors'
// events through the event executor, answers their registration with
// "onSetClientType" once device control is ready, lets a client write into
// the folders and end its synchronisation only as far as its record of the
// clients allows (OrvaneLinkClients), clears a leaving peer's client type,
// announces itself as "_kpax-rv" and serves unicast meters.
// Everything runs in this thread: the sockets only raise its event 16.
#ifndef APP_CONSOLE_ORVANECONSOLESYNCTHREAD_H
#define APP_CONSOLE_ORVANECONSOLESYNCTHREAD_H

#include <memory>
#include <string>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneAppThread.h"
#include "OrvaneCore/OrvaneKMDPUnicastServer.h"
#include "OrvaneCore/OrvaneKSDP.h"
#include "OrvaneCore/OrvaneLinkClients.h"
#include "OrvaneCore/SyncStatusInfo.h"
#include "comctrl/Core/ClientUnit.h"
#include "comctrl/Core/FileAccessor.h"
#include "comctrl/Core/ServerService.h"
#include "klib/klib_loglimit.h"
#include "vsock/IVCom.h"
#include "vsock/PeerFilter.h"

namespace ORVANE {

class OrvaneFacadeCollection;

class OrvaneConsoleSyncThread : public OrvaneAppThread,
                                public ComControl::IUnitConnectObserver,
                                public ComControl::IEventExecutor,
                                public VCOM::IVComWakeupFunction,
                                public IOrvaneKSDPCallback {
public:
    static constexpr unsigned int kUnits = 15;
    static constexpr unsigned int kFirstUnitId = 240;
    static constexpr unsigned int kFields = 18;
    static constexpr unsigned int kDirs = 5;
    static constexpr uint16_t kPort = 50368;
    enum : unsigned int { EVENT_SOCKET = 16, EVENT_METER = 18 };

    OrvaneConsoleSyncThread();
    ~OrvaneConsoleSyncThread() override;

    kerr_t onTimer(unsigned int timerId, unsigned int count) override;

    // ComControl::IUnitConnectObserver
    void connected(int unitId) override;
    void connectFailed(int unitId) override;
    void disconnected(int unitId) override;
    void unitStateChanged(int unitId) override;
    // ComControl::IEventExecutor: unit is the peer's unit id (240 + slot).
    kerr_t execute(uint32_t unit, const char* name, const char* fields) override;
    // VCOM::IVComWakeupFunction: from the socket task.
    kerr_t wakeup(uint16_t taskId, VCOM::IVCom& socket) override;
    // IOrvaneKSDPCallback
    void onKSDPHostEvent(const _KSDP_HOST_INFO& host, uint8_t event) override;

protected:
    kerr_t onReceiveMessage(const TMS::AbstractMessage& message) override;
    kerr_t onFinalize() override;
    kerr_t onChangeMMSStatus(MMSSTAT state) override;
    kerr_t onChangeMMSParam() override;
    kerr_t onReceiveLocalEvent(unsigned int event) override;

private:
    struct Peer;

    kerr_t startServer();
    void stopServer();
    kerr_t setupUnit(unsigned int slot);
    void publishIdentity();
    kerr_t startResponder();
    void stopResponder();
    kerr_t sendTo(unsigned int slot, const std::string& name, const std::string& fields);
    kerr_t requestMeter(unsigned int slot, const char* fields);
    void clearClientType(unsigned int slot);
    kerr_t registerClient(unsigned int slot, const char* fields);
    kerr_t endOfFirstPass(unsigned int slot);
    void observeScenes(unsigned int slot);
    void observeFolders(unsigned int slot);
    // Refused clients lose their units, once their events have run.
    void dropRefused();
    // A client told why it is not prepared for loses its unit once the
    // warning has had kToldDropMs to go out.
    void dropWhenTold(unsigned int slot);
    void dropTold();
    static constexpr uint32_t kToldDropMs = 200;
    // A value that changes with anything the slot's synchronisation brings
    // or takes: its fields, folders, files and the bytes of those under way.
    uint64_t progressOf(unsigned int slot) const;
    // A registered client's link dropped for what its synchronisation did
    // not do (why: the log's reason).
    void dropClient(unsigned int slot, const char* why);
    // "a.b.c.d" of the slot's client, or "?" before it is known.
    const char* addressOf(unsigned int slot) const;
    // What each client's folders show; a client that should have started
    // its synchronisation by now and has not is dropped.
    void watchClients();
    // Console to editor: device control hears of each completed push.
    void checkInitialPasses();
    // Each registered client hears the files the console's folders still
    // have to send it ("NotifySyncStatus"), as the editor tells its own.
    void reportSyncStatus();
    // True once the slot's client has been told the counts as they are now.
    bool reportSyncStatus(unsigned int slot);
    void synchronized(unsigned int slot);
    // The slot's client hears the counts as they are now, then its
    // completion ("onSynchronized") when one is due: once the counts before
    // it have gone out, and as soon as its link takes it.
    void tellSynchronized(unsigned int slot);
    // Has device control take in what was raised before a connection, and
    // gives its count of the record's marks then; false without it.
    bool marksAsConnected(unsigned int& marks);
    // How long a new client waits for that at most, in real time.
    static constexpr unsigned int kTakeInLimitMs = 1000;
    // The client's pushes and removals are taken once they may change the
    // console's memories.
    void openFolders(unsigned int slot);

    MMSFUNC::FieldCollectionForKR m_FieldCollection;
    std::unique_ptr<Peer[]> m_Peers;
    // Before the service, which points at it.
    OSSUPPORT::PeerFilter m_PeerFilter;
    std::unique_ptr<ComControl::ServerService> m_Service;
    std::unique_ptr<OrvaneKMDPUnicastServer> m_Meter;
    unsigned int m_MeterSlot = 0;
    bool m_Listening = false;
    bool m_Responding = false;
    std::string m_Interface;
    std::string m_Address;
    // What each slot's client registered and has shown of its
    // synchronisation.
    OrvaneLinkClients m_Clients;
    // Per slot: its registration was refused; the unit is dropped next.
    bool m_Refused[kUnits] = {};
    // Per slot: told why it is not prepared for, and when; dropped next.
    bool m_Told[kUnits] = {};
    uint32_t m_ToldMs[kUnits] = {};
    // Per slot: its link is being dropped (the socket has yet to report it).
    bool m_Dropping[kUnits] = {};
    // Per slot: the client's address, kept until the next client's: the
    // lines that change the console's memories name it, also once the slot
    // is free.
    std::string m_PeerAddress[kUnits];
    // Per slot: device control's count of the record's marks as the
    // client's connection found it, once known.
    unsigned int m_MarksSeen[kUnits] = {};
    bool m_MarksKnown[kUnits] = {};
    // The last "TakeIn" waited its limit out and was not answered yet.
    bool m_TakeInLate = false;
    unsigned int m_LateAsk = 0;
    // Per slot: the file counts last reported to its client.
    SyncStatusInfo m_Reported[kUnits];
    // Per slot: the completion its client has yet to hear, with its mark.
    bool m_SyncNoticeDue[kUnits] = {};
    std::string m_SyncNoticeMark[kUnits];
    KLIB::LogLimiter m_EndRefusedLog{10000};
};

}  // namespace ORVANE

#endif
