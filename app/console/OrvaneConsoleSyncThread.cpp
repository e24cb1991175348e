#include "OrvaneConsoleSyncThread.h"

#include <string.h>
#include <unistd.h>

#include <chrono>
#include <new>
#include <thread>

#include "OrvaneCore/OrvaneDeviceControlThread.h"
#include "OrvaneCore/OrvaneEventExecutor.h"
#include "OrvaneCore/OrvaneEventMaker.h"
#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneCore/OrvaneSyncRefusal.h"
#include "OrvaneCore/OrvaneMMSConfig.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneSceneFileKeeper.h"
#include "MMS/IField.h"
#include "MMS/WriteHold.h"
#include "OrvaneCore/OrvaneUnitIdentity.h"
#include "klib/klib_cfg.h"
#include "klib/klib_loglimit.h"
#include "fsw/fsw.h"
#include "klib/klib_stoppoint.h"
#include "oswrap/oswrap.h"
#include "vsock/OSSupportNetwork.h"

namespace ORVANE {

namespace {

constexpr kerr_t kFail = (kerr_t)0x80000000u;
constexpr unsigned int kFieldStaticSetup = 4;
constexpr unsigned int kFieldSecurity = 5;
constexpr unsigned int kFieldProperty = 9;
constexpr unsigned int kFieldSceneList = 10;
constexpr unsigned int kServiceTimer = 0;
constexpr unsigned int kServicePeriodMs = 50;
constexpr uint32_t kFrameBuffer = 0x100000;

struct DirInfo {
    const char* name;
    const char* port;
    const char* folder;
    const char* extension;
    uint32_t limit;
    uint32_t maxFileSize;
};
const DirInfo kDirInfo[OrvaneConsoleSyncThread::kDirs] = {
    {"SceneA", "S_A", "SceneList/BankA", "rv8s", 101, kSceneFileMaxSize},
    {"SceneB", "S_B", "SceneList/BankB", "rv8s", 101, kSceneFileMaxSize},
    {"LibraryA", "L_A", "Library/BankA", "rv8p", 1000, kLibraryFileMaxSize},
    {"LibraryB", "L_B", "Library/BankB", "rv8p", 1000, kLibraryFileMaxSize},
    {"LibraryDante", "L_D", "Library/Dante", "rv8p", 20, kLibraryFileMaxSize},
};

KVariant text(const char* t) { return KVariant(t, (unsigned int)strlen(t) + 1); }

std::string textOf(const KVariant& v) { return v.toString() != nullptr ? v.toString() : std::string(); }

uint16_t ownTask() {
    uint16_t task = 0;
    (void)oswrap_GetTskId(&task);
    return task;
}

}  // namespace

// The unit last: it goes first, before what its synchronisers use.
struct OrvaneConsoleSyncThread::Peer {
    OrvaneFacadeCollection facades;
    OrvaneHeldRemovalAccessor accessors[kDirs];
    OrvaneDirSyncStrategy strategies[kDirs];
    std::string paths[kDirs];
    ComControl::ClientUnit unit;
};

OrvaneConsoleSyncThread::OrvaneConsoleSyncThread() : OrvaneAppThread(32) {}

OrvaneConsoleSyncThread::~OrvaneConsoleSyncThread() { (void)release(); }

// ----------------------------------------------------------------- lifecycle

kerr_t OrvaneConsoleSyncThread::onChangeMMSStatus(MMSSTAT state) {
    const kerr_t base = OrvaneAppThread::onChangeMMSStatus(state);
    if (state == 1) {
        publishIdentity();
        if (KLIB_FAILED(startServer())) K_LOG("[E] OrvaneConsoleSyncThread - the console link does not listen\n");
        if (KLIB_FAILED(startResponder()))
            K_LOG("[W] OrvaneConsoleSyncThread - no interface announces the console\n");
    } else if (state == 2) {
        stopResponder();
        stopServer();
    }
    return base;
}

kerr_t OrvaneConsoleSyncThread::onFinalize() {
    stopResponder();
    stopServer();
    return OrvaneAppThread::onFinalize();
}

// What an editor reads before anything else: who the console is and the
// password it must bring (the first account's, copied by the user-account
// link on every later change).
void OrvaneConsoleSyncThread::publishIdentity() {
    const std::string product = OrvaneProductInfo::getInstance()->productName();
    MMS::IField* property = m_FieldCollection.field(kFieldProperty);
    const std::string namePath = property ? unitIdentityPath(*property, "Property", "ProductName") : "";
    const std::string versionPath = property ? unitIdentityPath(*property, "Property", "ProtocolVersion") : "";
    MMSFUNC::MMSAddress name(&m_FieldCollection, kFieldProperty, nullptr, namePath.c_str());
    MMSFUNC::MMSAddress version(&m_FieldCollection, kFieldProperty, nullptr, versionPath.c_str());
    MMSFUNC::MMSAddress account(&m_FieldCollection, kFieldSecurity, nullptr, "UserAccount/RV8/Account/Password");
    MMSFUNC::MMSAddress unit(&m_FieldCollection, kFieldProperty, nullptr, "UserAccount/Unit/Password");
    kerr_t r = name.setValue(text(product.c_str()), 0, 1, 0, 0, 0);
    r |= version.setValue(text("1.0"), 0, 1, 0, 0, 0);
    const KVariant password = account.getValue();
    r |= unit.setValue(password.toString() != nullptr ? password : text(""), 0, 1, 0, 0, 0);
    for (unsigned int slot = 0; slot < kUnits; ++slot) clearClientType(slot);
    if (KLIB_FAILED(r)) K_LOG("[E] OrvaneConsoleSyncThread - the console's properties were not all set\n");
}

kerr_t OrvaneConsoleSyncThread::setupUnit(unsigned int slot) {
    Peer& peer = m_Peers[slot];
    const uint32_t tag = kFirstUnitId + slot;
    // Every unit's facades wake this thread.
    const unsigned int subscriber = linkSubscriberId(slot, ownTask());
    (void)peer.facades.initialize("Sync", &getLogger());
    kerr_t r = peer.facades.buildFacade(true, 1, subscriber, true);
    if (KLIB_FAILED(r)) return r;
    if ((r = peer.unit.initialize((int)tag, 1, kFields, 0, kDirs, *this, kFrameBuffer)) < 0) return r;
    if ((r = peer.unit.setEventPortName(0, "EVT")) < 0) return r;
    if ((r = peer.unit.registEventExecutor(0, "Event", this, tag)) < 0) return r;
    for (unsigned int i = 0; i < kFields; ++i) {
        const MMSConfig* row = getMMSConfig(i);
        if (row == nullptr || row->shortName == nullptr) return kFail;
        if ((r = peer.unit.setMmsPortName(i, row->shortName)) < 0) return r;
        const uint8_t* filter = static_cast<const uint8_t*>(peer.facades.getCommFilter(i));
        if ((r = peer.unit.registMms(i, row->name, peer.facades.getFacade(i), filter,
                                     peer.facades.getCommFilterSize(i), tag)) < 0)
            return r;
    }
    const std::string data = OrvaneProductInfo::getInstance()->dataPath(DATA_DIR_ROOT, false);
    for (unsigned int j = 0; j < kDirs; ++j) {
        const DirInfo& d = kDirInfo[j];
        peer.paths[j] = data + "/" + d.folder;
        if ((r = peer.accessors[j].initialize(1, peer.paths[j].c_str(), 256, '/')) < 0) return r;
        // A scene file the peer removes may still be named by the list
        // backup: it is held until a backup no longer names it.
        if (j < OrvaneSceneFileKeeper::kBanks) peer.accessors[j].setHeldFolder(OrvaneSceneFileKeeper::heldFolder(data, j));
        (void)peer.strategies[j].set(&peer.accessors[j], d.extension);
        if ((r = peer.unit.setDirectoryPortName(j, d.port)) < 0) return r;
        const ComControl::T_DIRECTORY_INITIALIZE_OPTION option{true, &peer.strategies[j], d.maxFileSize};
        if ((r = peer.unit.registDirectory(j, d.name, peer.paths[j].c_str(), d.limit, &peer.accessors[j], tag,
                                           &option)) < 0)
            return r;
    }
    return 0;
}

kerr_t OrvaneConsoleSyncThread::startServer() {
    if (m_Service) return 0;
    m_Peers.reset(new (std::nothrow) Peer[kUnits]);
    if (!m_Peers) return kFail;
    ComControl::ClientUnit* units[kUnits];
    // The link's limits, or the shorter ones the console's settings give.
    const OrvaneProductInfo* limits = OrvaneProductInfo::getInstance();
    const uint32_t handshakeMs =
        limits->linkLimitSetting("LinkHandshakeLimitMs", ComControl::ClientUnit::kHandshakeLimitMs);
    const uint32_t silenceMs = limits->linkLimitSetting("LinkSilenceLimitMs", ComControl::ClientUnit::kSilenceLimitMs);
    // A synchronisation that brings nothing is as good as silent.
    m_Clients.setProgressLimit(silenceMs);
    for (unsigned int slot = 0; slot < kUnits; ++slot) {
        const kerr_t r = setupUnit(slot);
        if (KLIB_FAILED(r)) {
            K_LOG("[E] OrvaneConsoleSyncThread - cannot set up unit %u: 0x%08X\n", slot, (unsigned int)r);
            stopServer();
            return kFail;
        }
        m_Peers[slot].unit.setLimits(handshakeMs, silenceMs);
        units[slot] = &m_Peers[slot].unit;
    }
    m_Service.reset(new (std::nothrow) ComControl::ServerService());
    if (!m_Service || KLIB_FAILED(m_Service->initialize(units, kUnits, *this))) {
        stopServer();
        return kFail;
    }
    OrvaneProductInfo* info = OrvaneProductInfo::getInstance();
    m_PeerFilter.configure(info->linkAcceptedPeers().c_str(), "LinkAcceptedPeers");
    m_Service->setPeerFilter(&m_PeerFilter);
    std::string listenAt = info->linkListenAddress();
    OSSUPPORT::IPv4Address parsed;
    if (listenAt != "0.0.0.0" && KLIB_FAILED(parsed.set(listenAt.c_str()))) {
        K_LOG("[E] OrvaneConsoleSyncThread - LinkListenAddress \"%s\" is no address; 0.0.0.0 is used\n",
              KLIB::LogText(listenAt.c_str()).c_str());
        listenAt = "0.0.0.0";
    }
    const kerr_t listened = m_Service->listen(listenAt.c_str(), kPort);
    if (KLIB_FAILED(listened)) {
        K_LOG("[E] OrvaneConsoleSyncThread - cannot listen on TCP %u: 0x%08X\n", (unsigned int)kPort,
              (unsigned int)listened);
        stopServer();
        return kFail;
    }
    m_Listening = true;
    K_LOG("[i] OrvaneConsoleSyncThread - listening on %s TCP %u for %s\n", listenAt.c_str(), (unsigned int)kPort,
          m_PeerFilter.describe().c_str());
    TMS::ThreadTimerManager& timers = getTimerManager();
    (void)timers.addTimer(kServiceTimer, kServicePeriodMs, false, *this);
    (void)timers.getTimer(kServiceTimer).start();
    return 0;
}

void OrvaneConsoleSyncThread::stopServer() {
    if (m_Listening) (void)getTimerManager().deleteTimer(kServiceTimer, false);
    m_Listening = false;
    if (m_Meter) (void)m_Meter->finalize();
    m_Meter.reset();
    // The service owns the units' connections: it goes first; each peer's
    // facades go back with it, in this thread.
    if (m_Service) (void)m_Service->disconnect();
    m_Service.reset();
    m_Peers.reset();
}

// --------------------------------------------------------------- discovery

kerr_t OrvaneConsoleSyncThread::startResponder() {
    if (m_Responding) return 0;
    OrvaneProductInfo* info = OrvaneProductInfo::getInstance();
    std::vector<OSSUPPORT::NetworkInterface> interfaces;
    (void)OSSUPPORT::GetNetworkInterfaces(interfaces);
    const std::string wanted = info->etherPort(ETHER_PORT_CONSOLE);
    m_Interface.clear();
    if (interfaces.size() == 1) m_Interface = interfaces[0].name;
    for (const OSSUPPORT::NetworkInterface& i : interfaces)
        if (i.name == wanted) m_Interface = i.name;
    if (m_Interface.empty()) return kFail;
    uint8_t mac[6] = {};
    bool dhcp = false;
    OSSUPPORT::IPv4Address address, mask, gateway;
    if (OSSUPPORT::GetMacAddress(m_Interface.c_str(), mac, sizeof mac) < 0 ||
        OSSUPPORT::GetIPSettings(m_Interface.c_str(), dhcp, address, mask, gateway, false) < 0)
        return kFail;
    m_Address = address.get();
    MMSFUNC::MMSAddress hostName(&m_FieldCollection, kFieldStaticSetup, nullptr, "Network/DeviceName");
    const std::string host = textOf(hostName.getValue());
    // "Bex" shares the responder with its own host name and address.
    OrvaneKSDPResponder& responder = OrvaneKSDPResponder::getInstance();
    if (KLIB_FAILED(responder.initialize("Velmor", info->productName().c_str(), this))) return kFail;
    (void)responder.enterCriticalSection();
    (void)responder.setMACAddress(mac, sizeof mac);
    (void)responder.setIPAddress(m_Address.c_str(), mask.get().c_str());
    (void)responder.setHostName(host.c_str());
    const bool started = !KLIB_FAILED(responder.addService("_kpax-rv", m_Interface.c_str(), "RESPONDER")) &&
                         !KLIB_FAILED(responder.start("_kpax-rv", m_Interface.c_str(), "RESPONDER"));
    if (!started) (void)responder.removeService("_kpax-rv", m_Interface.c_str(), "RESPONDER");
    (void)responder.leaveCriticalSection();
    if (!started) {
        (void)responder.finalize(this);
        return kFail;
    }
    m_Responding = true;
    K_LOG("[i] OrvaneConsoleSyncThread - \"_kpax-rv\" announced on %s (%s)\n", m_Interface.c_str(),
          m_Address.c_str());
    return 0;
}

void OrvaneConsoleSyncThread::stopResponder() {
    if (!m_Responding) return;
    m_Responding = false;
    OrvaneKSDPResponder& responder = OrvaneKSDPResponder::getInstance();
    (void)responder.enterCriticalSection();
    (void)responder.stop("_kpax-rv", m_Interface.c_str(), "RESPONDER");
    (void)responder.removeService("_kpax-rv", m_Interface.c_str(), "RESPONDER");
    (void)responder.leaveCriticalSection();
    (void)responder.finalize(this);
}

void OrvaneConsoleSyncThread::onKSDPHostEvent(const _KSDP_HOST_INFO&, uint8_t) {}

// ------------------------------------------------------------ socket events

kerr_t OrvaneConsoleSyncThread::wakeup(uint16_t, VCOM::IVCom&) { return sendEvent(EVENT_SOCKET); }

kerr_t OrvaneConsoleSyncThread::onReceiveLocalEvent(unsigned int event) {
    if (event == EVENT_SOCKET && m_Service) {
        (void)m_Service->runCallback();
        (void)m_Service->notifyPrmChanged();
        dropRefused();
    } else if (event == EVENT_METER && m_Meter) {
        (void)m_Meter->run(1);
    }
    return 0;
}

kerr_t OrvaneConsoleSyncThread::onChangeMMSParam() {
    return m_Service ? m_Service->notifyPrmChanged() : (kerr_t)0;
}

kerr_t OrvaneConsoleSyncThread::onTimer(unsigned int timerId, unsigned int count) {
    if (timerId != kServiceTimer) return OrvaneAppThread::onTimer(timerId, count);
    dropRefused();
    dropTold();
    // The counts of peer lines held through a period go out even when the
    // peer has stopped.
    KLIB::LogLimiter::reportHeld();
    if (m_Service) (void)m_Service->periodicHandle(kServicePeriodMs);
    if (m_Meter && m_Meter->isInitialized()) (void)m_Meter->run(KMDP::KMDPServer::RUN_FILL);
    watchClients();
    checkInitialPasses();
    reportSyncStatus();
    return 0;
}

void OrvaneConsoleSyncThread::reportSyncStatus() {
    if (!m_Peers) return;
    for (unsigned int slot = 0; slot < kUnits; ++slot) tellSynchronized(slot);
}

bool OrvaneConsoleSyncThread::reportSyncStatus(unsigned int slot) {
    ComControl::ClientUnit& unit = m_Peers[slot].unit;
    if (unit.isFree() || !m_Clients.isRegistered(slot)) {
        m_Reported[slot] = SyncStatusInfo();
        return false;
    }
    const SyncStatusInfo now = SyncStatusInfo::ofUnit(unit);
    if (now == m_Reported[slot]) return true;
    std::string name, fields;
    if (KLIB_FAILED(OrvaneEventMaker::notifySyncStatus(name, fields, now)) ||
        KLIB_FAILED(sendTo(slot, name, fields)))
        return false;
    m_Reported[slot] = now;
    return true;
}

// An editor that hears its completion takes the console's counts it holds
// for the last word: a count of files still to go that a busy link had not
// yet taken would refuse its scene and library operations once it shows
// the link complete. A notice the link cannot take now (the event before it
// still waiting) goes at the next tick, not never.
void OrvaneConsoleSyncThread::tellSynchronized(unsigned int slot) {
    if (!m_Peers || slot >= kUnits) return;
    const bool countsTold = reportSyncStatus(slot);
    if (!m_SyncNoticeDue[slot]) return;
    if (m_Peers[slot].unit.isFree()) {
        m_SyncNoticeDue[slot] = false;
        return;
    }
    if (!countsTold) return;
    std::string name, fields;
    if (KLIB_FAILED(OrvaneEventMaker::onSynchronized(name, fields, m_SyncNoticeMark[slot]))) {
        m_SyncNoticeDue[slot] = false;
        return;
    }
    if (KLIB_SUCCEEDED(sendTo(slot, name, fields))) m_SyncNoticeDue[slot] = false;
}

void OrvaneConsoleSyncThread::watchClients() {
    if (!m_Peers) return;
    const uint32_t now = get1msCount();
    for (unsigned int slot = 0; slot < kUnits; ++slot) {
        ComControl::ClientUnit& unit = m_Peers[slot].unit;
        if (unit.isFree() || !m_Clients.isRegistered(slot) || m_Dropping[slot]) continue;
        observeFolders(slot);
        m_Clients.observeProgress(slot, progressOf(slot), now);
        if (m_Clients.isEndDue(slot)) synchronized(slot);
        char why[160];
        if (m_Clients.isStartOverdue(slot, now)) {
            (void)snprintf(why, sizeof why, "has not started its synchronisation %u ms after its registration",
                           (unsigned int)OrvaneLinkClients::kSyncStartLimitMs);
            dropClient(slot, why);
        } else if (m_Clients.isStalled(slot, now)) {
            (void)snprintf(why, sizeof why,
                           "its synchronisation has brought nothing (no field, file or end) for %u ms",
                           (unsigned int)m_Clients.progressLimit());
            dropClient(slot, why);
        }
    }
}

void OrvaneConsoleSyncThread::dropClient(unsigned int slot, const char* why) {
    K_LOG("[W] OrvaneConsoleSyncThread - peer %u (%s) %s; its link is dropped\n", kFirstUnitId + slot, addressOf(slot),
          why);
    m_Dropping[slot] = true;
    (void)m_Peers[slot].unit.disconnect();
}

const char* OrvaneConsoleSyncThread::addressOf(unsigned int slot) const {
    return slot < kUnits && !m_PeerAddress[slot].empty() ? m_PeerAddress[slot].c_str() : "?";
}

// Only what the peer's part moves: fields it has associated, folders it has
// started or pushes, files it sent, files of the console's first pass it
// took, bytes of a file under way. The console's own later changes (an
// edit here, a file queued for it) are no progress of the peer's.
uint64_t OrvaneConsoleSyncThread::progressOf(unsigned int slot) const {
    const ComControl::ClientUnit& unit = m_Peers[slot].unit;
    uint64_t h = 14695981039346656037ull;  // FNV-1a
    const auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    uint64_t associated = 0;
    for (unsigned int i = 0; i < kFields; ++i) {
        uint32_t status = 0;
        associated += KLIB_SUCCEEDED(unit.mmsSyncStatus(i, &status)) && status == ComControl::MMS_SYNC_ASSOCIATED;
    }
    mix(associated);
    for (unsigned int d = 0; d < kDirs; ++d) {
        uint32_t status = ComControl::DIR_SYNC_IDLE, firstPass = 0, later = 0;
        (void)unit.getVDirSyncStatus(&status, d);
        (void)unit.getVDirSyncRequestedFileNum(&firstPass, &later, d);
        ComControl::T_PROGRESS_VALUE file{};
        (void)unit.getVDirSyncFileProgress(&file, d);
        mix(status != ComControl::DIR_SYNC_IDLE);
        mix(unit.isVDirSyncPeerPushing(d));
        mix(firstPass);
        mix(unit.getVDirSyncReceivedFileNum(d));
        mix(file.done);
    }
    return h;
}

// Every file of the five folders has gone out to an editor that takes the
// console's memories: its synchronisation is complete once it has read them.
void OrvaneConsoleSyncThread::checkInitialPasses() {
    if (!m_Peers) return;
    for (unsigned int slot = 0; slot < kUnits; ++slot) {
        ComControl::ClientUnit& unit = m_Peers[slot].unit;
        if (unit.isFree() || m_Clients.direction(slot) != 2 || m_Clients.isCompleted(slot)) continue;
        bool done = true;
        for (unsigned int d = 0; d < kDirs && done; ++d) done = unit.isVDirSyncInitialDone(d);
        if (done) synchronized(slot);
    }
}

void OrvaneConsoleSyncThread::synchronized(unsigned int slot) {
    m_Clients.completed(slot);
    // An online editor's link is not given up for a newcomer.
    if (m_Peers && m_Clients.type(slot) == "Editor") m_Peers[slot].unit.setOnline();
    openFolders(slot);
    TMS::AbstractMessage m;
    (void)m.initialize(TMS::MSG_TYPE_USER, 0);
    (void)m.addData("CommandName", "Synchronize");
    (void)m.addData("Status", "Synchronized");
    (void)m.addData("UnitId", slot);
    (void)m.addData("Peer", addressOf(slot));
    (void)m.sendWithWaiting("DeviceControl");
}

void OrvaneConsoleSyncThread::connected(int unitId) {
    K_LOG_PEER("[i] OrvaneConsoleSyncThread - peer %d connected\n", unitId);
    const unsigned int slot = (unsigned int)unitId - kFirstUnitId;
    if (unitId < (int)kFirstUnitId || slot >= kUnits || !m_Peers) return;
    // Nothing of a client's goes into the console's folders before it has
    // registered, and then only what its synchronisation may change.
    m_Clients.left(slot);
    m_Dropping[slot] = false;
    m_SyncNoticeDue[slot] = false;
    m_Peers[slot].unit.setFileReception(false);
    m_PeerAddress[slot] = m_Peers[slot].unit.peerAddress().text();
    m_MarksKnown[slot] = marksAsConnected(m_MarksSeen[slot]);
}

// Before the client can read a byte of the console's record, device control
// takes in what was raised before its connection: the end of the link that
// last held a slot (counted once it has walked the slot's client type back
// at its default, which no registration can have set again meanwhile), an
// edit made just before. The client then judges the record with their
// marks, and the count it found goes with its preparation. Device control
// answers within its loop's turn; should it stay busy longer (a put-back),
// the client is served anyway with the count as it stands then: a mark
// counted later turns its preparation down, and the client hears why.
bool OrvaneConsoleSyncThread::marksAsConnected(unsigned int& marks) {
    auto* control = dynamic_cast<OrvaneDeviceControlThread*>(TMS::getThreadByName("DeviceControl"));
    if (control == nullptr) return false;
    // Still busy with an ask that waited its limit out: connections that
    // come meanwhile are served at once, or each would hold every link up.
    if (m_TakeInLate && !control->tookIn(m_LateAsk)) {
        marks = control->recordMarks();
        return true;
    }
    m_TakeInLate = false;
    const unsigned int ask = control->nextTakeInAsk();
    TMS::AbstractMessage m;
    (void)m.initialize(TMS::MSG_TYPE_USER, 0);
    (void)m.addData("CommandName", "TakeIn");
    (void)m.addData("Ask", ask);
    // Posted: with device control's queue full a send that waits would hold
    // this thread, and every other link, for seconds. A full queue is a busy
    // device control: the client is served as when its answer is late, and
    // the next connection asks again.
    if (KLIB_FAILED(m.send(*control))) {
        K_LOG("[W] OrvaneConsoleSyncThread - device control takes no ask to take the console's last edits in (its "
              "queue is full); the new client judges the record as it stands\n");
        marks = control->recordMarks();
        return true;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTakeInLimitMs);
    while (!control->tookIn(ask) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    m_TakeInLate = !control->tookIn(ask);
    m_LateAsk = ask;
    if (m_TakeInLate)
        K_LOG("[W] OrvaneConsoleSyncThread - device control has not taken the console's last edits in after "
              "%u ms; the new client judges the record as it stands\n",
              (unsigned int)kTakeInLimitMs);
    marks = control->recordMarks();
    return true;
}

void OrvaneConsoleSyncThread::openFolders(unsigned int slot) {
    if (m_Peers && slot < kUnits && m_Clients.mayWrite(slot)) m_Peers[slot].unit.setFileReception(true);
}

void OrvaneConsoleSyncThread::connectFailed(int unitId) {
    K_LOG_PEER("[i] OrvaneConsoleSyncThread - peer %d failed\n", unitId);
}

void OrvaneConsoleSyncThread::disconnected(int unitId) {
    K_LOG_PEER("[i] OrvaneConsoleSyncThread - peer %d left\n", unitId);
    const unsigned int slot = (unsigned int)unitId - kFirstUnitId;
    if (unitId < (int)kFirstUnitId || slot >= kUnits) return;
    // A client that synchronised into the console and left unfinished gets
    // the console's memories put back: the console's own edits wait for
    // them from the moment its slot is seen to be free. Only when they were
    // set aside for this client: another's put-back is not this one's.
    // (Engaged only for memories kept aside for it: one line a preparation,
    // never folded, naming the peer.)
    if (!m_Clients.isCompleted(slot) && m_Clients.direction(slot) == 1 && MMS::WriteHold::engage(0, slot + 1))
        K_LOG("[i] OrvaneConsoleSyncThread - peer %d (%s) left unfinished; edits wait for the memories kept aside "
              "for it\n",
              unitId, addressOf(slot));
    const bool completed = m_Clients.isCompleted(slot);
    m_Clients.left(slot);
    m_Dropping[slot] = false;
    m_SyncNoticeDue[slot] = false;
    if (m_Peers) m_Peers[slot].unit.setFileReception(false);
    m_Refused[slot] = false;
    m_Told[slot] = false;
    // What the console had not got across is known before the slot's end
    // is seen.
    setLinkOwedScenes(m_Peers && completed ? &m_Peers[slot].unit : nullptr);
    clearClientType(slot);
    if (m_Meter && m_MeterSlot == slot) {
        (void)m_Meter->finalize();
        m_Meter.reset();
    }
}

void OrvaneConsoleSyncThread::unitStateChanged(int) {}

// A free slot holds no client: the next editor must not see one there.
void OrvaneConsoleSyncThread::clearClientType(unsigned int slot) {
    MMSFUNC::MMSAddress type(&m_FieldCollection, kFieldProperty, nullptr, "Status/CommSession/ClientType");
    MMSFUNC::MMSAddress direction(&m_FieldCollection, kFieldProperty, nullptr, "Status/CommSession/SyncDirection");
    (void)type.setCh(1, slot);
    (void)direction.setCh(1, slot);
    (void)type.setValue(text(""), 0, 1, 0, 0, 0);
    (void)direction.setValue(KVariant(0u), 0, 1, 0, 0, 0);
}

// One editor holds the console at a time, and one client at a time sends its
// memories into it: two writing at once leave its banks a mix of both, or
// cleared. An editor looks for another before it registers, but two whose
// handshakes cross both see none. Every registration runs here, in this one
// thread, and the record of the clients is the claim the next registration
// meets: check and claim are one step. A claim ends with its client's
// session (disconnected clears the slot), however that ends; a sending
// client's also with its completed synchronisation. A slot registers once.
kerr_t OrvaneConsoleSyncThread::registerClient(unsigned int slot, const char* fields) {
    const unsigned int unit = kFirstUnitId + slot;
    std::string type;
    unsigned int direction = 0;
    OrvaneEventExecutor::clientTypeOf(fields, type, direction);
    const char* refused = m_Peers ? m_Clients.registrationRefusal(slot, type, direction) : nullptr;
    if (refused != nullptr && m_Clients.isRegistered(slot)) {
        // Its first registration stands; nothing is set aside or cleared again.
        K_LOG_PEER_KIND(KLIB::logKindOf(refused), "[W] OrvaneConsoleSyncThread - peer %u refused: %s\n", unit, refused);
        return kFail;
    }
    if (refused != nullptr) {
        K_LOG_PEER_KIND(KLIB::logKindOf(refused),
                        "[W] OrvaneConsoleSyncThread - peer %u refused: %s; its link is dropped\n", unit, refused);
        m_Refused[slot] = true;
        return kFail;
    }
    const kerr_t r = OrvaneEventExecutor::setClientType(unit, fields, addressOf(slot),
                                                        m_MarksKnown[slot] ? &m_MarksSeen[slot] : nullptr);
    if (KLIB_SUCCEEDED(r) && m_Peers) {
        // One that sends its memories in has had them prepared for (a second
        // at least, one client at a time): a plain line, never folded. The
        // others change nothing here and can come as fast as a peer likes.
        const std::string safeType = KLIB::LogText(type.c_str()).c_str();
        if (direction == 1)
            K_LOG("[i] OrvaneConsoleSyncThread - peer %u (%s) registered as \"%s\", sending its memories to the "
                  "console\n",
                  unit, addressOf(slot), safeType.c_str());
        else
            K_LOG_PEER("[i] OrvaneConsoleSyncThread - peer %u (%s) registered as \"%s\", taking the console's "
                       "memories\n",
                       unit, addressOf(slot), safeType.c_str());
        m_Clients.registered(slot, type, direction);
        // A registered client has finished its handshake.
        m_Peers[slot].unit.setHandshakeDone();
    }
    return r;
}

// The client says it has sent everything of its memories, and it is on the
// stream before this: the console holds them all, once its folders show it.
kerr_t OrvaneConsoleSyncThread::endOfFirstPass(unsigned int slot) {
    if (m_Clients.isCompleted(slot)) return 0;
    // As the folders are now: what came before the event on the stream has
    // been taken up already.
    observeFolders(slot);
    observeScenes(slot);
    const char* why = nullptr;
    switch (m_Clients.claimEnd(slot, &why)) {
    case OrvaneLinkClients::END_NOW: synchronized(slot); return 0;
    case OrvaneLinkClients::END_WAITS:
        K_LOG_PEER("[i] OrvaneConsoleSyncThread - peer %u: \"onSynchronized\" waits, %s\n", kFirstUnitId + slot, why);
        return 0;
    default: break;
    }
    uint32_t held = 0;
    if (m_EndRefusedLog.allow(held))
        K_LOG("[W] OrvaneConsoleSyncThread - peer %u: \"onSynchronized\" refused, %s; nothing is completed, the "
              "memories kept aside stay (%u more refused lately)\n",
              kFirstUnitId + slot, why != nullptr ? why : "", (unsigned int)held);
    return kFail;
}

void OrvaneConsoleSyncThread::observeFolders(unsigned int slot) {
    if (!m_Peers || slot >= kUnits) return;
    const ComControl::ClientUnit& unit = m_Peers[slot].unit;
    OrvaneLinkClients::DirView dirs[kDirs];
    for (unsigned int d = 0; d < kDirs; ++d) {
        uint32_t status = ComControl::DIR_SYNC_IDLE;
        (void)unit.getVDirSyncStatus(&status, d);
        dirs[d].started = status != ComControl::DIR_SYNC_IDLE;
        dirs[d].peerPushing = unit.isVDirSyncPeerPushing(d);
        dirs[d].received = unit.getVDirSyncReceivedFileNum(d);
    }
    m_Clients.observe(slot, dirs);
}

// What the scene list the client's synchronisation brought names, and how
// much of it has come.
void OrvaneConsoleSyncThread::observeScenes(unsigned int slot) {
    const std::string data = OrvaneProductInfo::getInstance()->dataPath(DATA_DIR_ROOT, false);
    MMSFUNC::MMSAddress names(&m_FieldCollection, kFieldSceneList, nullptr, "Bank/Info/FileName");
    unsigned int named = 0, present = 0;
    for (unsigned int bank = 0; bank < 2 && names.isResolved(); ++bank) {
        if (KLIB_FAILED(names.setCh(0, bank))) continue;
        names.setAnyCh(1);
        std::vector<KVariant> values;
        (void)names.getValues(MMSFUNC::MMSAddress::OPE_VALUE, values);
        for (const KVariant& v : values) {
            const std::string name = textOf(v);
            if (name.empty()) continue;
            ++named;
            char path[1024];
            if (fsw_joinPath(path, sizeof path, (data + "/" + kDirInfo[bank].folder).c_str(), name.c_str()) >= 0 &&
                access(path, F_OK) == 0)
                ++present;
        }
    }
    m_Clients.observeScenes(slot, named, present);
}

// The warning goes out on the link's stream as the socket takes it: the
// link is dropped a moment later, not under it.
void OrvaneConsoleSyncThread::dropWhenTold(unsigned int slot) {
    if (!m_Peers || slot >= kUnits || m_Peers[slot].unit.isFree()) return;
    m_Told[slot] = true;
    m_ToldMs[slot] = get1msCount();
}

void OrvaneConsoleSyncThread::dropTold() {
    if (!m_Peers) return;
    const uint32_t now = get1msCount();
    for (unsigned int slot = 0; slot < kUnits; ++slot) {
        if (!m_Told[slot] || now - m_ToldMs[slot] < kToldDropMs) continue;
        m_Told[slot] = false;
        if (!m_Peers[slot].unit.isFree()) (void)m_Peers[slot].unit.disconnect();
    }
}

void OrvaneConsoleSyncThread::dropRefused() {
    if (!m_Peers) return;
    for (unsigned int slot = 0; slot < kUnits; ++slot) {
        if (!m_Refused[slot]) continue;
        m_Refused[slot] = false;
        if (!m_Peers[slot].unit.isFree()) (void)m_Peers[slot].unit.disconnect();
    }
}

// ------------------------------------------------------------ link events

kerr_t OrvaneConsoleSyncThread::sendTo(unsigned int slot, const std::string& name, const std::string& fields) {
    if (!m_Peers || slot >= kUnits || m_Peers[slot].unit.isFree()) return kFail;
    return m_Peers[slot].unit.sendEvent(0, 0, name.c_str(), fields.c_str());
}

kerr_t OrvaneConsoleSyncThread::execute(uint32_t unit, const char* name, const char* fields) {
    if (name == nullptr) return kFail;
    if (fields == nullptr) fields = "";
    typedef OrvaneEventExecutor E;
    if (strcmp(name, "KeepAlive") == 0) return E::keepAlive(unit, fields, true);
    const unsigned int slot = unit - kFirstUnitId;
    const bool known = unit >= kFirstUnitId && slot < kUnits;
    if (strcmp(name, "SetClientType") == 0) return known ? registerClient(slot, fields) : kFail;
    if (strcmp(name, "ChangeSelectedCH") == 0) return E::changeSelectedCh(unit, fields, false);
    if (strcmp(name, "RequestSelectedCH") == 0) return E::requestSelectedCh(unit, fields);
    if (strcmp(name, "NotifySyncStatus") == 0) {
        if (known) {
            SyncStatusInfo status;
            E::syncStatusOf(fields, status);
            m_Clients.reported(slot, status);
            observeFolders(slot);
            if (m_Clients.isEndDue(slot)) synchronized(slot);
        }
        return E::notifySyncStatus(unit, fields, true);
    }
    if (strcmp(name, "RecallScene") == 0) return E::recallScene(unit, fields);
    if (strcmp(name, "UpdateSelectedScene") == 0) return E::updateSelectedScene(unit, fields, false);
    if (strcmp(name, "Transport") == 0) return E::transport(unit, fields);
    if (strcmp(name, "PlayList") == 0) return E::playList(unit, fields);
    if (strcmp(name, "onSynchronized") == 0) return known ? endOfFirstPass(slot) : kFail;
    if (strcmp(name, "RequestMeter") == 0) return known ? requestMeter(slot, fields) : kFail;
    return kFail;
}

// Unicast meters to the asking editor only; a second editor's request
// moves them.
kerr_t OrvaneConsoleSyncThread::requestMeter(unsigned int slot, const char* fields) {
    std::string type, operation, target;
    unsigned int interval = 0, duration = 0;
    if (KLIB_FAILED(OrvaneEventExecutor::requestMeter(kFirstUnitId + slot, fields, type, operation, target, interval,
                                                      duration)))
        return kFail;
    if (type != "unicast") return 0;
    if (operation == "stop") {
        if (m_Meter) (void)m_Meter->stopMeterAll();
        return 0;
    }
    if (operation != "start" || !m_Peers) return 0;
    if (m_Meter && m_MeterSlot != slot) {
        (void)m_Meter->finalize();
        m_Meter.reset();
    }
    if (!m_Meter) {
        int32_t family = 0;
        char peer[64] = {};
        if (KLIB_FAILED(m_Peers[slot].unit.peerAddress().get(family, peer, sizeof peer))) return kFail;
        // From the address the editor connected to: it takes meters from
        // that source only, whichever address the console announces.
        VCOM::VComSocketAddress reached;
        char local[64] = {};
        if (KLIB_FAILED(m_Peers[slot].unit.localAddress(reached)) ||
            KLIB_FAILED(reached.get(family, local, sizeof local)))
            return kFail;
        OSSUPPORT::IPv4Address own(local);
        const uint32_t bits = own.rawData();
        const KMDP::SendProductId id((uint8_t)(bits >> 24), (uint8_t)(bits >> 16), (uint8_t)(bits >> 8),
                                     (uint8_t)bits, 0, 0, 0, 0);
        m_Meter.reset(new (std::nothrow) OrvaneKMDPUnicastServer());
        if (!m_Meter || KLIB_FAILED(m_Meter->initialize(EVENT_METER, local, id, "RV8", peer, duration))) {
            K_LOG("[E] OrvaneConsoleSyncThread - no meter server for peer %u\n", slot);
            m_Meter.reset();
            return kFail;
        }
        m_MeterSlot = slot;
        K_LOG("[i] OrvaneConsoleSyncThread - unicast meters for peer %u from %s\n", slot, local);
    }
    return m_Meter->startMeterAll(interval);
}

kerr_t OrvaneConsoleSyncThread::onReceiveMessage(const TMS::AbstractMessage& message) {
    const char* command = message.data("CommandName").toString();
    if (command == nullptr) return OrvaneAppThread::onReceiveMessage(message);
    std::string name, fields;
    if (strcmp(command, "Re:PrepareToSync") == 0) {
        const unsigned int slot = message.data("UnitId").toUInt32();
        const char* reason = message.data("Reason").toString();
        const char* told = syncRefusalText(reason);
        if (KLIB_FAILED((kerr_t)message.data("Result").toUInt32()) && told != nullptr) {
            // The client judged a record that has gained a mark since: it
            // hears why before its link goes, and its next link judges anew.
            K_LOG("[W] OrvaneConsoleSyncThread - the console's %s as peer %u (%s) connected; it is told so and its "
                  "link is dropped\n",
                  told == kLinkEndLateText ? "last link's end was counted" : "memories changed", kFirstUnitId + slot,
                  addressOf(slot));
            if (KLIB_SUCCEEDED(OrvaneEventMaker::onSetWarningMessage(name, fields, "WMID_SYNC_ERROR", told)))
                (void)sendTo(slot, name, fields);
            dropWhenTold(slot);
        } else if (KLIB_FAILED((kerr_t)message.data("Result").toUInt32())) {
            // Memories that could not be kept aside are not synchronised into.
            K_LOG("[E] OrvaneConsoleSyncThread - peer %u is not prepared for; its link is dropped\n", slot);
            if (m_Peers && slot < kUnits && !m_Peers[slot].unit.isFree()) (void)m_Peers[slot].unit.disconnect();
        } else if (KLIB_SUCCEEDED(OrvaneEventMaker::onSetClientType(name, fields)) &&
                   KLIB_SUCCEEDED(sendTo(slot, name, fields))) {
            m_Clients.answered(slot, get1msCount());
            openFolders(slot);
            KLIB::stopPoint("handshake");
        }
    } else if (strcmp(command, "SendSynchronized") == 0) {
        const unsigned int slot = message.data("UnitId").toUInt32();
        const char* mark = message.data("Mark").toString();
        if (slot < kUnits) {
            m_SyncNoticeDue[slot] = true;
            m_SyncNoticeMark[slot] = mark != nullptr ? mark : "";
            tellSynchronized(slot);
        }
    } else if (strcmp(command, "SendWarningMessage") == 0) {
        // The answer to a peer's own request goes back to that peer.
        const unsigned int unit = message.data("Factor").toUInt32();
        const char* id = message.data("Id").toString();
        const char* text = message.data("Message").toString();
        if (unit >= kFirstUnitId && id != nullptr && text != nullptr &&
            KLIB_SUCCEEDED(OrvaneEventMaker::onSetWarningMessage(name, fields, id, text)))
            (void)sendTo(unit - kFirstUnitId, name, fields);
    } else if (strcmp(command, "SendSelectedCH") == 0) {
        const unsigned int unit = message.data("Factor").toUInt32();
        if (unit >= kFirstUnitId && KLIB_SUCCEEDED(OrvaneEventMaker::changeSelectedChEvent(name, fields)))
            (void)sendTo(unit - kFirstUnitId, name, fields);
    }
    return 0;
}

}  // namespace ORVANE
