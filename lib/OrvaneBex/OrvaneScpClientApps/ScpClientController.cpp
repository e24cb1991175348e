/*
 * Finds SCP devices on the network and keeps the registered sessions connected to them. Discovery
 * callbacks fill a table of hosts under m_tableMutex; a timer cycle matches sessions to that table
 * by identity, connects their sockets, starts negotiation for one session at a time and drops
 * sessions whose device has gone. Socket and address callbacks just post events to the
 * controller's thread, where onReceiveLocalEvent does the work. onInitialize must run before that,
 * since it records the task id the events are sent to. startClient and stopClient put the
 * discovery service up and down when the run mode, address or device id changes.
 */
#include "OrvaneBex/OrvaneScpClientApps/ScpClientController.h"

#include <stdio.h>
#include <string.h>

#include <new>

#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneCore/OrvaneNetworkSettings.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "TMS/AbstractThread.h"
#include "TMS/ThreadRepository.h"
#include "devctrl/IFacade.h"
#include "klib/klib_cfg.h"
#include "vsock/VComSocketAddress.h"

namespace ORVANE {

namespace {

const char kMaker[] = "Velmor";
const char kService[] = "_kpa-scp";
// Must equal the length of kService. onKSDPCallback compares this many characters, so a longer
// name that begins with the service name also matches.
const uint32_t kServiceLength = 8;

// The first octet in the lowest byte.
uint32_t wordOf(const uint8_t* bytes) {
    // Octets 1, 2, 3, 4 give 0x04030201. An address and a mask built this way can be combined with
    // a plain AND. The casts come before the shifts so that the top octet is not shifted into an
    // int's sign bit.
    return (uint32_t)bytes[0] | ((uint32_t)bytes[1] << 8) | ((uint32_t)bytes[2] << 16) | ((uint32_t)bytes[3] << 24);
}

uint32_t wordOf(const OSSUPPORT::IPv4Address& address) {
    // Starts at zero, the value isOnDanteSubnet takes for an address that is not set.
    uint8_t b[4] = {};
    address.get(b[0], b[1], b[2], b[3]);
    return wordOf(b);
}

// The IPv4 word is read in the byte order of wordOf, lowest byte first. An IPv6 address is written
// as eight full groups, 39 characters and the end mark, which fits the 48. Any family other than 6
// is printed as IPv4, and v6 is then not read.
void formatAddress(char (&out)[48], uint32_t family, uint32_t v4, const uint8_t* v6) {
    if (family == 6) {
        snprintf(out, sizeof out,
                 "%02x%02x:%02x%02x:%02x%02x:%02x%02x:%02x%02x:%02x%02x:%02x%02x:%02x%02x", v6[0], v6[1], v6[2],
                 v6[3], v6[4], v6[5], v6[6], v6[7], v6[8], v6[9], v6[10], v6[11], v6[12], v6[13], v6[14], v6[15]);
        return;
    }
    snprintf(out, sizeof out, "%d.%d.%d.%d", (int)(v4 & 0xFF), (int)((v4 >> 8) & 0xFF), (int)((v4 >> 16) & 0xFF),
             (int)(v4 >> 24));
}

// The client's change callback: the device reported a parameter change.
uint32_t onDeviceParameterChanged(uint16_t taskId, uint8_t, uint32_t, uint32_t, uint32_t) {
    // Does no more than post an event; the values are taken later by updateParameterFromDevices on
    // the thread that receives it.
    TMS::AbstractThread* thread = TMS::getThreadByTaskId(taskId);
    if (!thread) return 0x80000000u;
    return thread->sendEvent(ScpClientController::EVENT_TAKE_DEVICE_VALUES) < 0 ? 0x80000000u : 0;
}

// Empties a discovery record, including its ignored mark, so a device that signs off and returns
// is considered for connection again. The caller holds m_tableMutex.
void clearRecord(ScpSessionInfo& r) {
    r.clearNetwork();
    r.extraInfo.clear();
    r.ignored = 0;
    r.missCount = 0;
    r.negotiateTicks = 0;
    r.wakeupCount = 0;
}

}  // namespace

// The cache may be null when memory is short; EVENT_MMS_CHANGED checks for that before using it.
ScpClientController::ScpClientController(IOrvaneFacadeCollection* facades)
    : m_pFacades(facades), m_pAddressCache(new (std::nothrow) FastAddress[MMS_PARAMETER_ITEM_NUM]()) {}

ScpClientController::~ScpClientController() {
    // The watcher is a static that outlives this object, so it must forget the observer first.
    if (m_pWatcher) (void)m_pWatcher->setObserver(nullptr);
    for (uint32_t i = 0; i < SESSION_NUM; ++i) {
        ScpSessionInfo* s = m_manager.session(i);
        // Each client is stopped before the socket it may be using is deleted. Sockets given
        // through useSockets belong to the caller and are not deleted here.
        if (s->client) (void)s->client->stop();
        delete m_sockets[i];
    }
    delete[] m_pAddressCache;
}

// Replaces the session sockets, or with null goes back to the controller's own. Called before
// onInitialize, it keeps that method from creating sockets for the slots it fills.
void ScpClientController::useSockets(VCOM::IVCom* const* sockets) {
    for (uint32_t i = 0; i < SESSION_NUM; ++i) {
        m_pSessionSockets[i] = sockets ? sockets[i] : m_sockets[i];
        m_manager.setSocket(i, m_pSessionSockets[i]);
    }
}

void ScpClientController::sendOwnEvent(unsigned int event) {
    // Before onInitialize the task id is 0 and the event is dropped.
    TMS::AbstractThread* thread = m_taskId ? TMS::getThreadByTaskId(m_taskId) : nullptr;
    if (thread) (void)thread->sendEvent(event);
}

void ScpClientController::sendEventToBex(unsigned int event) {
    TMS::AbstractThread* thread = TMS::getThreadByName("Bex");
    if (thread) (void)thread->sendEvent(event);
}

// ---- start and end -----------------------------------------------------------------

int32_t ScpClientController::onInitialize() {
    // The events of this controller go to the thread that runs this method, so it has to be the
    // controller's own.
    TMS::AbstractThread* self = TMS::getCurrentThread();
    m_taskId = self ? self->getTaskId() : 0;
    for (uint32_t i = 0; i < SESSION_NUM; ++i) {
        if (!m_pSessionSockets[i]) {
            // Made only for slots that useSockets has not filled, and kept in m_sockets so that
            // the destructor can delete it.
            if (!m_sockets[i]) m_sockets[i] = new (std::nothrow) VCOM::VComTcpClientSocket();
            m_pSessionSockets[i] = m_sockets[i];
        }
        // A failed allocation leaves this slot without a socket and the other slots go on;
        // connectToServer refuses a session that has none.
        if (!m_pSessionSockets[i]) continue;
        (void)m_pSessionSockets[i]->start(i, *this);
        m_manager.setSocket(i, m_pSessionSockets[i]);
    }
    // One watcher for the process. It stays alive after the controller, which is why onFinalize
    // and the destructor both take the observer off it.
    static OSSUPPORT::IPAddressWatcher watcher;
    m_pWatcher = &watcher;
    (void)m_pWatcher->setObserver(this);
    OrvaneProductInfo* info = OrvaneProductInfo::getInstance();
    m_interfaceName = info ? info->etherPort(ETHER_PORT_DANTE) : std::string();
    const std::string product = info ? info->productName() : std::string();
    (void)OrvaneKSDPListener::getInstance().initialize(kMaker, product.c_str(), this);
    (void)OrvaneKSDPResponder::getInstance().initialize(kMaker, product.c_str(), nullptr);
    return 0;
}

int32_t ScpClientController::onFinalize() {
    // For each session the socket stops before the objects made for its model are destroyed.
    for (uint32_t i = 0; i < SESSION_NUM; ++i) {
        if (m_pSessionSockets[i]) (void)m_pSessionSockets[i]->stop();
        ScpSessionInfo* s = m_manager.session(i);
        (void)m_manager.destroyModelReporterInstance(ScpClientManager::getScpClientModelGroup(&s->extraInfo), s,
                                                     &s->extraInfo);
        // A family made for an explicit group goes too.
        (void)m_manager.destroyModelReporterInstance(s->modelGroup, s, &s->extraInfo);
    }
    // Its services leave the shared wrappers; the console's own stay.
    (void)stopClient();
    (void)OrvaneKSDPListener::getInstance().finalize(this);
    (void)OrvaneKSDPResponder::getInstance().finalize();
    if (m_pWatcher) (void)m_pWatcher->setObserver(nullptr);
    return 0;
}

int32_t ScpClientController::onChangeSystemInfo(unsigned int runMode, unsigned int) {
    // Repeated reports of the same mode must not restart discovery.
    if (runMode == m_runMode) return 0;
    m_runMode = runMode;
    (void)stopClient();
    // Run mode 0 is the one in which discovery runs; in any other mode it stays stopped after the
    // call above.
    if (runMode == 0) (void)startClient();
    return 0;
}

// Registers and starts the discovery service in the listener and the responder, using the
// interface's current address. Callers that restart run stopClient first, so that the service is
// not added twice.
int32_t ScpClientController::startClient() {
    uint8_t mac[6] = {};
    (void)OSSUPPORT::GetMacAddress(m_interfaceName.c_str(), mac, sizeof mac);
    bool dhcp = false;
    OSSUPPORT::IPv4Address address, mask, gateway;
    const int32_t r = OSSUPPORT::GetIPSettings(m_interfaceName.c_str(), dhcp, address, mask, gateway, true);
    // Without an address there is nothing to announce. If the settings were read without error
    // this returns 0, so 0 does not prove that discovery is running.
    if (r != 0 || !address.isSet()) return r;
    const std::string addressText = address.get();
    const std::string maskText = mask.get();
    K_LOG("[i] ScpClientController::startClient - new address = %s\n", addressText.c_str());
    // Stays 0 when the id cannot be read, which gives the host name K000.
    uint32_t id = 0;
    (void)readDeviceId(id);
    char host[8];
    // The name is K and the low twelve bits of the device id in hex: 0x12A5 gives K2A5. Ids that
    // differ above those bits share a name.
    snprintf(host, sizeof host, "K%03X", id & 0xFFF);
    host[4] = 0;

    // The address, host name and service are set in one critical section, because the wrapper is
    // shared with the console's other services. The address and name go in before the service is
    // added and started.
    OrvaneKSDPListener& listener = OrvaneKSDPListener::getInstance();
    (void)listener.enterCriticalSection();
    // The result codes are ORed together, so later calls still run after one fails and a single
    // test covers them.
    kerr_t lr = listener.setMACAddress(mac, sizeof mac);
    lr |= listener.setIPAddress(addressText.c_str(), maskText.c_str());
    lr |= listener.setHostName(host);
    lr |= listener.addService(kService, m_interfaceName.c_str(), "LISTENER");
    lr |= listener.start(kService, m_interfaceName.c_str(), "LISTENER");
    (void)listener.leaveCriticalSection();
    if (KLIB_FAILED(lr)) {
        K_LOG("[E] ScpClientController::startClient - cannot start KSDP listener!");
        (void)stopClient();
    }
    OrvaneKSDPResponder& responder = OrvaneKSDPResponder::getInstance();
    (void)responder.enterCriticalSection();
    kerr_t rr = responder.setMACAddress(mac, sizeof mac);
    rr |= responder.setIPAddress(addressText.c_str(), maskText.c_str());
    rr |= responder.setHostName(host);
    rr |= responder.addService(kService, m_interfaceName.c_str(), "RESPONDER");
    rr |= responder.start(kService, m_interfaceName.c_str(), "RESPONDER");
    (void)responder.leaveCriticalSection();
    if (KLIB_FAILED(rr)) {
        K_LOG("[E] ScpClientController::startClient - cannot start KSDP responder!\n");
        (void)stopClient();
    }
    return rr;
}

// Takes the service down in the reverse order of startClient, stop before remove, and leaves other
// services in the shared wrappers alone. Service, interface and role text must be the same as
// those used to start it.
int32_t ScpClientController::stopClient() {
    OrvaneKSDPListener& listener = OrvaneKSDPListener::getInstance();
    (void)listener.enterCriticalSection();
    kerr_t r = listener.stop(kService, m_interfaceName.c_str(), "LISTENER");
    r |= listener.removeService(kService, m_interfaceName.c_str(), "LISTENER");
    (void)listener.leaveCriticalSection();
    OrvaneKSDPResponder& responder = OrvaneKSDPResponder::getInstance();
    (void)responder.enterCriticalSection();
    r |= responder.stop(kService, m_interfaceName.c_str(), "RESPONDER");
    r |= responder.removeService(kService, m_interfaceName.c_str(), "RESPONDER");
    (void)responder.leaveCriticalSection();
    return r;
}

// ---- discovery table ---------------------------------------------------------------

bool ScpClientController::isOnDanteSubnet(const _KSDP_HOST_INFO& host) const {
    if (host.family != 4) return true;  // IPv6 hosts are kept but never connected
    bool dhcp = false;
    OSSUPPORT::IPv4Address address, mask, gateway;
    if (OrvaneNetworkSettings::getInstance(OrvaneNetworkSettings::NETWORK_DANTE)
            .GetIPSettings(m_interfaceName.c_str(), dhcp, address, mask, gateway) != 0)
        return false;
    const uint32_t own = wordOf(address);
    const uint32_t net = wordOf(mask);
    // A zero mask would make any two addresses agree in the test below, so missing settings mean
    // no match.
    if (own == 0 || net == 0) return false;
    const uint32_t heardOn = wordOf(host.localAddr.addr);
    const uint32_t source = wordOf(host.sourceAddr.addr);
    const uint32_t announced = wordOf(host.addr.addr);
    // The packet must have come in on our own address, and both its sender and the address it
    // announces must lie in our subnet. A host that announces an address from another network is
    // turned down even if its packet reached us.
    return heardOn == own && (source & net) == (own & net) && (announced & net) == (own & net);
}

int32_t ScpClientController::onKSDPCallback(const _KSDP_HOST_INFO* host, uint8_t present) {
    // Null is the one input reported as a failure; packets that do not qualify are ignored with 0.
    if (!host) return MGR_E_FAILED;
    const _KSDP_HOST_INFO& h = *host;
    if (memcmp(h.magic, "KSDP", 4) != 0 || (h.family != 4 && h.family != 6) || (h.flags != 0x80 && h.flags != 0x81))
        return 0;
    if (h.nameLength < kServiceLength || h.nameLength > KSDP_MAX_NAME || memcmp(h.name, kService, kServiceLength) != 0)
        return 0;
    // Three length-prefixed texts, all inside the declared length.
    const uint32_t length = h.dataLength;
    if (length > KSDP_MAX_DATA || length < 1) return 0;
    const uint8_t* d = h.data;
    const uint32_t l1 = d[0];
    // The second length byte sits at 1 + l1 and must lie inside the data before it is read.
    if (1 + l1 >= length) return 0;
    const uint32_t l2 = d[1 + l1];
    // Index of the third length byte. With l1 = 3, l2 = 2 and l3 = 4 the second length is at 4,
    // the third at 7, its text at 8 to 11, and the data must be at least 12 bytes long.
    const uint32_t p3 = 2 + l1 + l2;
    if (p3 >= length) return 0;
    const uint32_t l3 = d[p3];
    if (p3 + 1 + l3 > length) return 0;
    if (!isOnDanteSubnet(h)) return 0;

    // Guards the table and also m_scratch, which is a shared member.
    std::lock_guard<std::mutex> lock(m_tableMutex);
    m_scratch.set((const char*)d + 1, l1, (const char*)d + 2 + l1, l2, (const char*)d + p3 + 1, l3);
    ScpSessionInfo* record = nullptr;
    // Records are keyed by MAC address, so a repeated announcement updates its record in place,
    // even if the device's address has changed.
    for (ScpSessionInfo& r : m_table)
        if (r.state != 0 && memcmp(r.macAddress, h.mac, 6) == 0) {
            record = &r;
            break;
        }
    // A new device takes the first free record.
    if (!record)
        for (ScpSessionInfo& r : m_table)
            if (r.state == 0) {
                record = &r;
                break;
            }
    // With the table full, further devices are ignored until a record is freed.
    if (!record) return 0;
    if (present) {
        // An existing record's ignored mark is not touched here, so an ignored device stays
        // ignored while it keeps announcing itself.
        record->addressFamily = h.family;
        if (h.family == 4) {
            record->localAddressV4 = wordOf(h.localAddr.addr);
            record->deviceAddressV4 = wordOf(h.addr.addr);
            // The fields of the other address family are cleared, so that a device that changes
            // family leaves no old address behind.
            memset(record->localAddressV6, 0, 16);
            memset(record->deviceAddressV6, 0, 16);
        } else {
            record->localAddressV4 = 0;
            record->deviceAddressV4 = 0;
            memcpy(record->localAddressV6, h.localAddr.addr, 16);
            memcpy(record->deviceAddressV6, h.addr.addr, 16);
        }
        memcpy(record->macAddress, h.mac, 6);
        record->extraInfo = m_scratch;
        record->state = h.flags == 0x81 ? SCP_STATE_TAKEN : SCP_STATE_KNOWN;
    } else if (record->state != 0) {
        // A sign-off frees the record. For a device that was not in the table the search above
        // gave a free record, and nothing happens.
        clearRecord(*record);
    }
    return 0;
}

// Copies one record under the lock, so the caller holds a consistent view that later announcements
// do not change. An empty record also returns true, with state 0.
bool ScpClientController::discovered(uint32_t index, DiscoveredDevice& out) {
    if (index >= TABLE_NUM) return false;
    std::lock_guard<std::mutex> lock(m_tableMutex);
    const ScpSessionInfo& r = m_table[index];
    out.state = r.state;
    out.family = r.addressFamily;
    out.deviceAddressV4 = r.deviceAddressV4;
    out.localAddressV4 = r.localAddressV4;
    memcpy(out.mac, r.macAddress, 6);
    out.ignored = r.ignored;
    out.identity = r.extraInfo;
    return true;
}

// Looks for the session's device by its identity texts rather than its MAC address, and takes the
// first match. With copy false it just tells whether the device is there, which is how
// checkDisconnectScpServerDevice uses it.
int32_t ScpClientController::findMatchingItemKsdpAndEntry(ScpSessionInfo* session, bool copy) {
    if (!session) return MGR_E_FAILED;
    std::lock_guard<std::mutex> lock(m_tableMutex);
    for (const ScpSessionInfo& r : m_table) {
        // An ignored device counts as not found, so it is not connected, and a session still open
        // to it collects misses.
        if (r.ignored || (r.state != SCP_STATE_KNOWN && r.state != SCP_STATE_TAKEN)) continue;
        // IPv6 devices are kept in the table but not connected.
        if (r.addressFamily != 4 || !r.extraInfo.sameAs(session->extraInfo)) continue;
        if (copy) {
            session->port = r.port;
            session->addressFamily = 4;
            session->localAddressV4 = r.localAddressV4;
            session->deviceAddressV4 = r.deviceAddressV4;
            memcpy(session->localAddressV6, r.localAddressV6, 16);
            memcpy(session->deviceAddressV6, r.deviceAddressV6, 16);
            memcpy(session->macAddress, r.macAddress, 6);
            // Overwrites the session's state with the table's, KNOWN or TAKEN. connectToServer
            // relies on this, so copying into a session that is already connecting would lose its
            // progress.
            session->state = r.state;
        }
        return 0;
    }
    return MGR_E_FAILED;
}

// The device is marked before the session is disconnected; otherwise a cycle in between could
// connect it again.
int32_t ScpClientController::setIngnoredScpDevice(uint32_t sessionIndex) {
    ScpSessionInfo* s = m_manager.session(sessionIndex);
    if (!s) return MGR_E_FAILED;
    (void)setIgnoredScpServiceRecvDecice(s->macAddress);
    return m_manager.execDisconnectSequence(s, DISCONNECT_IGNORED);
}

// Marks the first record with this MAC address. The mark lasts until the device signs off, and an
// address not in the table still returns 0.
int32_t ScpClientController::setIgnoredScpServiceRecvDecice(const uint8_t* mac) {
    if (!mac) return MGR_E_FAILED;
    std::lock_guard<std::mutex> lock(m_tableMutex);
    for (ScpSessionInfo& r : m_table)
        if (memcmp(r.macAddress, mac, 6) == 0) {
            r.ignored = 1;
            break;
        }
    return 0;
}

int32_t ScpClientController::getScpSessionState(uint8_t* out, uint32_t sessionIndex) {
    if (!out || sessionIndex >= SESSION_NUM) return MGR_E_FAILED;
    *out = (uint8_t)m_manager.session(sessionIndex)->state;
    return 0;
}

// ---- sessions ----------------------------------------------------------------------

void ScpClientController::closeSession(ScpSessionInfo& s) {
    // Back in KNOWN the session can be connected again by a later cycle. The client, its reporters
    // and the registration stay in place.
    if (s.socket) (void)s.socket->disconnect();
    if (s.client) (void)s.client->stop();
    s.state = SCP_STATE_KNOWN;
}

int32_t ScpClientController::connectToServer(ScpSessionInfo* session) {
    if (!session) return MGR_E_FAILED;
    ScpSessionInfo& s = *session;
    // Has its own code because execConnectScpServerDevice must tell it from a failure and leave
    // the session as it is.
    if (s.state == SCP_STATE_TAKEN) return MGR_E_RANGE;
    if (s.state != SCP_STATE_KNOWN) return MGR_E_FAILED;
    if (!s.client || !s.socket || !s.observer || !s.deviceReporter || !s.parameter || !s.meterReporter)
        return MGR_E_FAILED;
    (void)s.deviceReporter->initialize();
    (void)s.parameter->initialize(s.client);
    (void)s.meterReporter->initialize();
    // A client keeps the binding of its first connect and refuses another;
    // a reconnect goes on with that one (a client that never bound refuses
    // to start, which closes the session again).
    (void)s.client->initialize(onDeviceParameterChanged, *s.socket, s.observer, *s.deviceReporter, *s.parameter,
                               *s.meterReporter);
    char local[48], remote[48];
    formatAddress(local, s.addressFamily, s.localAddressV4, s.localAddressV6);
    formatAddress(remote, s.addressFamily, s.deviceAddressV4, s.deviceAddressV6);
    // Makes sure the session is one of the manager's own; the index serves no other purpose.
    uint32_t index = 0;
    while (index < SESSION_NUM && m_manager.session(index) != &s) ++index;
    if (index >= SESSION_NUM) return MGR_E_FAILED;
    // Only a real TCP socket can be told to connect; other kinds of socket are just asked whether
    // they are connected.
    VCOM::VComTcpClientSocket* tcp = dynamic_cast<VCOM::VComTcpClientSocket*>(s.socket);
    kerr_t r = (kerr_t)0x80000001;
    if (tcp) {
        const VCOM::VComSocketAddress from((int)s.addressFamily, local);
        const VCOM::VComSocketAddress to((int)s.addressFamily, remote);
        r = tcp->connect(from, to, SCP_PORT);
    } else if (s.socket->isConnected()) {
        r = 0;  // a stand-in socket the test connected
    } else {
        r = 1;
    }
    // 1 is taken like 0: the session waits in CONNECTING, and startCommunicationSequence asks the
    // socket whether it is connected before it negotiates.
    if (r == 0 || r == 1) {
        s.state = SCP_STATE_CONNECTING;
        // The negotiation time limit counts from zero for each new connection.
        s.negotiateTicks = 0;
        return 0;
    }
    return MGR_E_NOT_SENT;
}

// Closes the connection but keeps the session registered, so the next cycle may connect it again
// while its device is still in the table.
int32_t ScpClientController::disconnectSession(ScpSessionInfo* session) {
    if (!session || !session->client || !session->socket) return MGR_E_FAILED;
    closeSession(*session);
    return 0;
}

int32_t ScpClientController::execDisconnectDuplicateSession() {
    for (uint32_t j = 0; j < SESSION_NUM; ++j) {
        ScpSessionInfo* t = m_manager.session(j);
        if (t->registered != 1 || t->state == SCP_STATE_NO_ADDRESS) continue;
        // Kept only when it is the lowest-numbered session of its device.
        if (m_manager.getFirstSessionInfo(&t->extraInfo) == t) continue;
        // The higher-numbered duplicate stays registered. It is not reconnected, because
        // execConnectScpServerDevice also passes over sessions that are not the first of their
        // device.
        closeSession(*t);
    }
    return 0;
}

int32_t ScpClientController::execConnectScpServerDevice() {
    for (uint32_t i = 0; i < SESSION_NUM; ++i) {
        ScpSessionInfo* s = m_manager.session(i);
        if (s->registered != 1 || m_manager.getFirstSessionInfo(&s->extraInfo) != s) continue;
        // States above TAKEN belong to sessions that are already connecting or further on. They
        // must be skipped before the match below, which would overwrite their state.
        if (s->state > SCP_STATE_TAKEN) continue;
        if (findMatchingItemKsdpAndEntry(s, true) != 0) continue;
        const int32_t r = connectToServer(s);
        // MGR_E_RANGE means the device is in state TAKEN; that state is kept, while other errors
        // put the session back to KNOWN for another try.
        if (r < 0 && r != MGR_E_RANGE) closeSession(*s);
    }
    return 0;
}

// Searches slots from from up to but not including to, with to cut to SESSION_NUM. Returns 255
// when there is no such session, and out is then left unwritten.
uint32_t ScpClientController::findSessionByControlStatus(ScpSessionInfo** out, uint32_t state, uint32_t from,
                                                         uint32_t to) {
    const uint32_t end = to < SESSION_NUM ? to : (uint32_t)SESSION_NUM;
    for (uint32_t i = from; i < end; ++i) {
        ScpSessionInfo* s = m_manager.session(i);
        if (s->registered == 1 && s->state == state) {
            if (out) *out = s;
            return i;
        }
    }
    return 255;
}

// At most one session is meant to be in either phase, since startCommunicationSequence starts no
// other while this finds one.
uint32_t ScpClientController::findSessionInCommunicationSequence(ScpSessionInfo** out) {
    const uint32_t i = findSessionByControlStatus(out, SCP_STATE_NEGOTIATING, 0, SESSION_NUM);
    if (i != 255) return i;
    return findSessionByControlStatus(out, SCP_STATE_ASSOCIATING, 0, SESSION_NUM);
}

// Moves negotiation on by one step per call. While a session is negotiating or associating, the
// call just counts its time; otherwise it starts the next connected session.
int32_t ScpClientController::startCommunicationSequence() {
    ScpSessionInfo* busy = nullptr;
    const uint32_t busyIndex = findSessionInCommunicationSequence(&busy);
    if (busyIndex != 255) {
        if (busy->negotiateTicks < 255) ++busy->negotiateTicks;
        if (busy->negotiateTicks >= NEGOTIATE_LIMIT) {
            closeSession(*busy);
            // The next search begins behind the session that ran out of time, so that it is not
            // picked first again. After the last slot this wraps to 0.
            m_negotiateCursor = (uint8_t)((busyIndex + 1) % SESSION_NUM);
        }
        return 0;
    }
    ScpSessionInfo* s = nullptr;
    if (findSessionByControlStatus(&s, SCP_STATE_CONNECTING, m_negotiateCursor, SESSION_NUM) == 255) return 0;
    if (s->client && s->socket) {
        if (!s->socket->isConnected()) return 0;
        if (s->client->start(s->negotiateSequence) == 0)
            s->state = SCP_STATE_NEGOTIATING;
        else
            closeSession(*s);
    } else {
        // Without a client or socket it cannot negotiate, so it goes back to KNOWN instead of
        // waiting in CONNECTING.
        s->state = SCP_STATE_KNOWN;
    }
    m_negotiateCursor = 0;
    return 0;
}

// Starts one given session at once, without looking at the cursor or at other busy sessions.
// Returns 2 when negotiation has started and 4 while the socket is still connecting.
int32_t ScpClientController::startScpCommunicationSequence(ScpSessionInfo* session) {
    if (!session || session->state != SCP_STATE_CONNECTING || !session->client || !session->socket)
        return MGR_E_FAILED;
    if (!session->socket->isConnected()) return 4;
    if (session->client->start(session->negotiateSequence) != 0) return MGR_E_INCOMPLETE;
    session->state = SCP_STATE_NEGOTIATING;
    return 2;
}

// Reports the time limit but does not close the session; that is left to the caller. It raises the
// same counter as startCommunicationSequence, so using both on one session makes the limit come
// sooner.
int32_t ScpClientController::checkCommunicationTimeout(ScpSessionInfo* session) {
    if (!session) return MGR_E_FAILED;
    if (session->registered != 1 ||
        (session->state != SCP_STATE_NEGOTIATING && session->state != SCP_STATE_ASSOCIATING))
        return 0;
    if (session->negotiateTicks < 255) ++session->negotiateTicks;
    return session->negotiateTicks > NEGOTIATE_LIMIT - 1 ? MGR_E_UNSUPPORTED : 0;
}

int32_t ScpClientController::checkDisconnectScpServerDevice() {
    for (uint32_t i = 0; i < SESSION_NUM; ++i) {
        ScpSessionInfo* s = m_manager.session(i);
        // States below KNOWN have no device to lose.
        if (s->registered != 1 || s->state < SCP_STATE_KNOWN) continue;
        if (findMatchingItemKsdpAndEntry(s, false) == 0) {
            s->missCount = 0;
            continue;
        }
        // Counts misses in a row, since a single match above sets the count back to 0. A device
        // may thus be absent from the table for a few checks before its session is dropped at
        // MISS_LIMIT.
        if (s->missCount < 255) ++s->missCount;
        if (s->missCount >= MISS_LIMIT) {
            (void)m_manager.execDisconnectSequence(s, DISCONNECT_NOT_DISCOVERED);
            s->missCount = 0;
        }
    }
    return 0;
}

kerr_t ScpClientController::wakeup(uint16_t, VCOM::IVCom& socket) {
    // The session is the socket's user id.
    const uint32_t userId = socket.getUserId();
    if (userId >= SESSION_NUM) return MGR_E_FAILED;
    // Before onInitialize there is no thread to wake, which is not treated as an error.
    if (m_taskId == 0) return 0;
    std::atomic<uint8_t>& count = m_manager.session(userId)->wakeupCount;
    uint8_t seen = count.load();
    // Adds one but stops at 255, where a plain increment would wrap to 0. A failed exchange
    // reloads seen, so wakeups counted by other threads in the meantime are not lost.
    while (seen < 255 && !count.compare_exchange_weak(seen, (uint8_t)(seen + 1))) {
    }
    // The count is raised before the event is sent, so the receiving thread finds it when it runs.
    TMS::AbstractThread* thread = TMS::getThreadByTaskId(m_taskId);
    return thread ? thread->sendEvent(EVENT_SOCKET) : MGR_E_FAILED;
}

int32_t ScpClientController::changeIPAddress(const char* name, uint32_t flags) {
    if (!name) return MGR_E_FAILED;
    // Changes on other interfaces do not concern the SCP sessions.
    if (m_interfaceName != name) return 0;
    // The bits are independent: flags 3 posts the link event and then the address event.
    if (flags & 2) sendOwnEvent(EVENT_LINK_CHANGED);
    if (flags & 1) sendOwnEvent(EVENT_IP_CHANGED);
    if (flags & 4) sendOwnEvent(EVENT_GATEWAY_CHANGED);
    return 0;
}

// ---- the cycle ---------------------------------------------------------------------

int32_t ScpClientController::onTimer(unsigned int id, unsigned int) {
    // Runs the update that EVENT_TOO_RECENT put off.
    if (id == TIMER_DEVICE_VALUES) return updateParameterFromDevices();
    if (id != TIMER_CYCLE) return 0;
    return cycle();
}

// Runs the periodic jobs, each on its own tick counter; the keepalive check runs on every tick.
// The return value is that of the last job that ran, so an earlier error shows in the log alone.
int32_t ScpClientController::cycle() {
    ++m_presenceTicks;
    ++m_syncTicks;
    ++m_snapshotTicks;
    ++m_meterTicks;
    int32_t result = m_manager.checkKeepaliveTimer();
    if (result < 0) K_LOG("ScpClientController - Keepalve Timer Error\n");
    // The order matters: duplicates are closed first so that the connect step deals with one
    // session per device, and connecting comes before the step that starts negotiation.
    if (m_presenceTicks >= CYCLE_TICKS) {
        m_presenceTicks = 0;
        (void)execDisconnectDuplicateSession();
        (void)execConnectScpServerDevice();
        (void)startCommunicationSequence();
        result = checkDisconnectScpServerDevice();
    }
    if (m_syncTicks >= CYCLE_TICKS) {
        m_syncTicks = 0;
        result = m_manager.checkSyncSequenceDone();
        if (result < 0) K_LOG("ScpClientController - Check Sync Sequence Done Error\n");
        result = syncParameterMmsAndDevices();
        if (result < 0) K_LOG("ScpClientController - SyncParameter Mms And Devices Error\n");
    }
    if (m_snapshotTicks >= SNAPSHOT_TICKS) {
        m_snapshotTicks = 0;
        // Posted as an event, so the snapshot check runs in a later turn of the thread and not
        // inside this tick.
        sendOwnEvent(EVENT_SNAPSHOT_CHECK);
        result = 0;
    }
    if (m_meterTicks >= CYCLE_TICKS) {
        m_meterTicks = 0;
        result = m_manager.checkMeterRequestStart(1000);
        if (result < 0) K_LOG("ScpClientController - Check Meter Request Start Error\n");
    }
    return result;
}

// ---- messages and local events -------------------------------------------------------

int32_t ScpClientController::handleConfigNetwork(const TMS::AbstractMessage& message) {
    const char* name = message.data("Interface").toString();
    // The message names its interface; settings for another one are left to others.
    if (!name || m_interfaceName != name) return 0;
    OrvaneNetworkSettings& settings = OrvaneNetworkSettings::getInstance(OrvaneNetworkSettings::NETWORK_DANTE);
    const bool linkUp = m_pWatcher ? m_pWatcher->isLinkUp(name) : false;
    if (message.data("isDHCP").toUInt32() != 0) {
        (void)OSSUPPORT::SetDHCPConfig(name, linkUp);
    } else {
        // A missing text becomes an empty address string below, so the IPv4Address constructor is
        // not given null.
        const char* a = message.data("IPAddress").toString();
        const char* m = message.data("Netmask").toString();
        const char* g = message.data("Gateway").toString();
        (void)OSSUPPORT::SetStaticIPConfig(name, OSSUPPORT::IPv4Address(a ? a : ""), OSSUPPORT::IPv4Address(m ? m : ""),
                                           OSSUPPORT::IPv4Address(g ? g : ""), linkUp, false);
    }
    K_LOG("Network Settings command completed (%s)!\n", name);
    return settings.completedSettings();
}

int32_t ScpClientController::onReceiveMessage(const TMS::AbstractMessage& message) {
    if (message.messageId() == USER_MESSAGE_DEBUG) return 0;  // debug-console patch commands: read, not acted on
    if (message.messageId() != 0) return 0;
    const char* command = message.data("CommandName").toString();
    if (!command) return 0;
    // The limit of 20 is longer than each of the command names, so the end mark is compared too
    // and the match is exact: "Connect" does not match a longer word.
    if (strncmp(command, "ConfigNetwork", 20) == 0) {
        (void)handleConfigNetwork(message);
    } else if (strncmp(command, "Disconnect", 20) == 0) {
        (void)stopClient();
    } else if (strncmp(command, "Connect", 20) == 0) {
        (void)stopClient();
        (void)startClient();
    }
    return 0;
}

void ScpClientController::recordLinkState() {
    // Without a watcher the link is recorded as down.
    const bool up = m_pWatcher ? m_pWatcher->isLinkUp(m_interfaceName.c_str()) : false;
    (void)OrvaneNetworkSettings::getInstance(OrvaneNetworkSettings::NETWORK_DANTE)
        .SetIsLinkUp(m_interfaceName.c_str(), up);
}

int32_t ScpClientController::onReceiveLocalEvent(unsigned int event) {
    OrvaneNetworkSettings& settings = OrvaneNetworkSettings::getInstance(OrvaneNetworkSettings::NETWORK_DANTE);
    switch (event) {
    case EVENT_MMS_CHANGED: {
        if (!m_pFacades || !m_pAddressCache) return MGR_E_FAILED;
        uint32_t id = 0;
        if (readDeviceId(id) == 0) {
            // The first id read is merely remembered; a restart needs a known id that differs. The
            // host name is made from this id, so the service has to be announced anew.
            const bool changed = m_deviceIdKnown && id != m_deviceId;
            m_deviceId = id;
            m_deviceIdKnown = true;
            if (changed) {
                // A new host name to announce.
                (void)stopClient();
                (void)startClient();
                return 0;
            }
        }
        return checkMmsDirty();
    }
    case EVENT_SNAPSHOT_CHECK:
        if (m_manager.checkSnapshotChange() < 0) K_LOG("ScpClientController- Snapshot Change Error\n");
        return 0;
    case EVENT_SOCKET:
        if (m_manager.execSessionRunEvent() < 0) K_LOG("ScpClientController - Run Event Error\n");
        return 0;
    case EVENT_TAKE_DEVICE_VALUES: (void)updateParameterFromDevices(); return 0;
    case EVENT_LINK_CHANGED:
    case EVENT_GATEWAY_CHANGED:
        K_LOG(event == EVENT_LINK_CHANGED ? "BEX::EVENTID_LINK_CHANGED\n" : "BEX::EVENTID_GATEWAY_CHANGED\n");
        // A link or gateway change leaves the address as it was, so the settings are refreshed and
        // discovery is not restarted.
        recordLinkState();
        (void)settings.update(m_interfaceName.c_str());
        return 0;
    case EVENT_IP_CHANGED:
        K_LOG("BEX::EVENTID_IP_CHANGED\n");
        // The listener and responder were given the old address as text, so they are stopped and
        // started again with the new one before the settings are refreshed.
        recordLinkState();
        (void)stopClient();
        (void)startClient();
        (void)settings.update(m_interfaceName.c_str());
        return 0;
    case EVENT_DEVICE_SNAPSHOT:
        if (m_manager.checkSnapshotChange() < 0) K_LOG("OrvaneScpClientController- Snapshot Change Error\n");
        return 0;
    case EVENT_ASSOCIATE:
        if (m_manager.checkAssociateTable() < 0) K_LOG("OrvaneScpClientController- Check Associate Table Error.\n");
        return 0;
    case EVENT_SEND_MARKED: (void)m_manager.checkMemoryChangeAll(); return 0;
    case EVENT_TOO_RECENT: {
        TMS::AbstractThread* thread = TMS::getCurrentThread();
        if (thread) {
            TMS::IObjectTimer& timer = thread->getTimerManager().getTimer(TIMER_DEVICE_VALUES);
            // A timer that is already running is left alone, so a stream of these events cannot
            // keep pushing the update back. When it fires, onTimer calls
            // updateParameterFromDevices.
            if (!timer.isRunning()) (void)timer.start();
        }
        return 0;
    }
    default: return 0;
    }
}

}  // namespace ORVANE
