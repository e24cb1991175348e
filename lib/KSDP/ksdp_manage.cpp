// The discovery manager: configuration of services, the task's steps and the
// API functions that run under the main lock.
#include <string.h>

#include "KSDP/KsdpManage.h"

using namespace KSDP;

namespace {

// Announces local services over UDP, answers matching packets and keeps a table of the hosts
// heard, with all state in this one record. API functions change it under the main lock and raise
// an event; the task's steps then open sockets, queue and send packets, read datagrams into the
// host table and tell the subscribers. The socket layer's callback takes just the socket lock and
// leaves its news in the channel's pair, which a later step collects. ksdp_initialize must run
// first, since it supplies the lock functions, and setups are refused until
// ksdp_initializeForController has set the event function.
T_KSDP_MANAGE g_m;

// ---- locks -------------------------------------------------------------------------------

class MainLock {
public:
    // Before ksdp_initialize and after ksdp_finalize there is no lock function, so ok() is false
    // and callers that test it return an error instead of touching the record.
    MainLock() : m_ok(g_m.lock != nullptr && g_m.lock(g_m.mainSemaphore) == 0) {}
    ~MainLock() {
        // A lock that was refused is not given back. The unlock function is read here, so it must
        // still be set when the guard goes out of scope.
        if (m_ok) (void)g_m.unlock(g_m.mainSemaphore);
    }
    bool ok() const { return m_ok; }

private:
    bool m_ok;
};

// Guards the callback pairs shared with the socket task. The steps take it while holding the main
// lock and the callback takes it alone; nothing here asks for the main lock while holding this
// one, and that order must stay or the two tasks could block each other.
class SocketLock {
public:
    SocketLock() : m_ok(g_m.lock != nullptr && g_m.lock(g_m.socketSemaphore) == 0) {}
    ~SocketLock() {
        if (m_ok) (void)g_m.unlock(g_m.socketSemaphore);
    }
    bool ok() const { return m_ok; }

private:
    bool m_ok;
};

// ---- helpers -----------------------------------------------------------------------------

uint8_t normalRole(uint8_t role) {
    // Values other than 2 and 3 become a responder: 0 and 7 both give 1.
    return (role == KSDP_ROLE_LISTENER || role == KSDP_ROLE_BOTH) ? role : (uint8_t)KSDP_ROLE_RESPONDER;
}

// Tests bit 1 of the role, so listener (2) and both (3) pass and responder (1) does not.
bool sendsOnItsOwn(uint8_t role) { return (role & KSDP_ROLE_LISTENER) != 0; }

// An address counts as unset only when its family is 0 too; zero bytes with a family set are a
// real value here.
bool isZeroAddr(const netc_addr& a) {
    static const uint8_t zero[16] = {0};
    return a.family == 0 && memcmp(a.addr, zero, 16) == 0;
}

bool sameNetworkAddr(const netc_addr& a, const netc_addr& b) {
    return a.family == b.family && memcmp(a.addr, b.addr, 16) == 0;
}

bool timerDue(T_TIMER_MS* t) {
    // A negative result counts as due, so a service whose first packet could not be queued, and
    // whose timer was therefore never started, is tried again by the next pass.
    const kerr_t r = oswrap_svcCheckOneshotTimerMs(t);
    return r == OSWRAP_R_EXPIRED || r < 0;  // expired, or never started
}

void raiseEvent(uint32_t code) {
    if (g_m.setEvent != nullptr) g_m.setEvent(code);
}

// The next element is read after f returns, so f must not release the network it is given: giving
// it back to the pool relinks its element into the free list and would cut the walk short.
template <typename F>
void forEachNetwork(F f) {
    for (auto* e = g_m.networks.used().head(); e != nullptr; e = e->next) f(*e->item);
}

// Ids are positions in the service pool, fixed at initialisation, and a service is found only
// while it is attached to a network in use. The id of a cleared service therefore yields null
// until the same place is taken again.
KsdpService* findService(int32_t id) {
    if (id < 0) return nullptr;
    KsdpService* found = nullptr;
    forEachNetwork([&](KsdpNetwork& n) {
        for (auto* e = n.services.head(); e != nullptr; e = e->next)
            if (e->item->id == id && found == nullptr) found = e->item;
    });
    return found;
}

uint32_t servicesInUse() { return g_m.services.used().count(); }

// Queues a send request unless it is busy or the queue is full.
bool queueTx(KsdpComm& c, KsdpTxData& tx) {
    // The queue stores a pointer, so the request must stay where it is until busy is cleared. Busy
    // also keeps a request from being queued twice: the 38 places cover one request for each of
    // the 6 services and one reply for each of the 32 hosts.
    if (tx.busy || c.socketState != 1) return false;
    if (!c.tx.queue.append(&tx)) return false;
    tx.busy = true;
    return true;
}

// Takes queued requests carrying that packet off the queue, except one that
// the socket layer is sending now.
void dropQueued(KsdpComm& c, const uint8_t* packet) {
    KsdpTxData* inFlight = (c.tx.state == 1 || c.tx.state == 2 || c.tx.state == 3) ? c.tx.queue.front() : nullptr;
    for (auto* e = c.tx.queue.head(); e != nullptr;) {
        // Read before the removal, because remove() puts the element on the free list and
        // overwrites its next pointer.
        auto* next = e->next;
        KsdpTxData* t = e->item;
        if (t->packet != packet) {
        } else if (t != inFlight) {
            // Cleared so that the owner, for example a host whose reply pointed at this packet,
            // can queue a request again.
            t->busy = false;
            c.tx.queue.remove(t);
        } else {
            e->item = &c.tx.sending;  // the send goes on from the channel's copy
        }
        e = next;
    }
}

// Takes the channel back to having no socket and no work. It stays with its network, so if the
// network is still in use the next interval step finds socketState 0 and opens a new socket.
void resetChannel(KsdpComm& c) {
    if (c.socket >= 0) {
        // Deleting may report the aborted send through the callback, which
        // takes the socket lock: it is not held here.
        (void)vsock_wrappedSocketDeleteSock(c.socket);
        // From here a late callback for the deleted socket matches no pair, and news already left
        // by it is wiped so that a later socket on this channel does not inherit it.
        SocketLock lock;
        KsdpCallbackPair& p = g_m.pairs[c.pair];
        p.socket = -1;
        memset(&p.events, 0, sizeof p.events);
        memset(&p.work, 0, sizeof p.work);
    }
    c.socket = -1;
    c.rx.pending = 0;
    c.rx.length = 0;
    // Every queued request is released along with the line state; one left busy would be refused
    // by queueTx on the next socket.
    c.tx.state = 0;
    c.tx.result = 0;
    while (KsdpTxData* t = c.tx.queue.popFront()) t->busy = false;
    c.socketState = 0;
}

// The id survives the wipe because it names the pool place, not the service in it. The zeroed
// statusPosition marks the packet as not built, and the zeroed started flag makes the next user of
// the place announce at once.
void resetService(KsdpService& s) {
    const int32_t id = s.id;
    memset(&s, 0, sizeof s);
    s.id = id;
    (void)oswrap_svcInitTimerMs(&s.timer);
}

// Returns a network without services, and its channel, to their pools.
void releaseNetworkIfEmpty(KsdpNetwork* n) {
    // A network still shared by another service is left alone, so callers may use this after each
    // removal or refusal without checking first.
    if (n == nullptr || n->services.count() != 0) return;
    // The channel is reset before it returns to the pool, so its socket is closed and its queue
    // holds no pointers to requests of the old network.
    if (n->comm != nullptr) {
        resetChannel(*n->comm);
        g_m.channels.give(n->comm);
        n->comm = nullptr;
    }
    g_m.networks.give(n);
}

kerr_t clearService(KsdpService* s) {
    if (s == nullptr) return KSDP_E_PARAM;
    // Kept in a local because resetService wipes s->network, and the network is needed afterwards.
    KsdpNetwork* n = s->network;
    if (n != nullptr) {
        n->services.remove(s);
        // Must come before the service is wiped and handed back: queued requests, the service's
        // own and the replies to hosts, point at its packet buffer, which the next service in this
        // place will overwrite.
        if (n->comm != nullptr) dropQueued(*n->comm, s->packet);
    }
    resetService(*s);
    g_m.services.give(s);
    releaseNetworkIfEmpty(n);
    return 0;
}

// Builds the service's packet and its destination.
kerr_t buildService(KsdpService& s, const _T_KSDP_NETWORK_SETUP_PROPERTY& p) {
    s.role = normalRole(p.role);
    s.reserved = 0;
    s.status = 0;
    s.nameLength = p.nameLength;
    if (p.nameLength > 0) memcpy(s.name, p.name, p.nameLength);
    s.dataLength = p.dataLength;
    if (p.dataLength > 0) memcpy(s.data, p.data, p.dataLength);
    memcpy(s.mac, p.mac, 6);
    s.port = p.port;
    s.interval = p.interval;
    if (!isZeroAddr(p.multicastAddr)) {
        s.destination = p.multicastAddr;
        s.multicast = true;
    } else {
        // The directed broadcast of the local subnet.
        s.destination = p.localAddr;
        // Host bits are set to one and network bits kept, on the first four address bytes: a byte
        // 20 under mask 0 becomes 255, a byte 1 under mask 255 stays 1. The cast drops the high
        // bits that ~ produces when the byte is widened to int.
        for (int i = 0; i < 4; ++i) s.destination.addr[i] = (uint8_t)(p.localAddr.addr[i] | ~p.netmask.addr[i]);
        s.multicast = false;
    }
    const kerr_t n = ksdp_buildPacket(s.packet, sizeof s.packet, s.role, s.reserved, s.status, &p.localAddr, s.mac,
                                      s.name, s.nameLength, s.data, s.dataLength);
    // A negative result is the builder's error and is passed on; otherwise it is the packet's
    // length.
    if (n < 0) return n;
    s.packetLength = (uint32_t)n;
    s.statusPosition = KSDP_STATUS_POSITION;
    s.tx.busy = false;
    s.tx.destination.port = s.port;
    s.tx.destination.addr = s.destination;
    // The request points into the service itself, so a status written into the packet later is
    // carried by sends that have not started yet.
    s.tx.packet = s.packet;
    s.tx.length = s.packetLength;
    return 0;
}

kerr_t setupOne(const _T_KSDP_NETWORK_SETUP_PROPERTY& p, int32_t* id) {
    *id = -1;
    // Arguments are checked before a network is taken, so these early returns have nothing to
    // undo.
    if (p.dataLength > KSDP_MAX_DATA || isZeroAddr(p.localAddr)) return KSDP_E_PARAM;
    if ((p.name == nullptr && p.nameLength > 0) || (p.data == nullptr && p.dataLength > 0)) return KSDP_E_PARAM;
    const uint8_t role = normalRole(p.role);

    KsdpNetwork* network = nullptr;
    // Services with the same local address and port share one network, and so one socket. A
    // different port on the same address uses up another of the two networks.
    forEachNetwork([&](KsdpNetwork& n) {
        if (network == nullptr && sameNetworkAddr(n.local, p.localAddr) && n.port == p.port) network = &n;
    });
    if (network == nullptr) {
        network = g_m.networks.take();
        if (network == nullptr) return KSDP_E_FULL;
        KsdpComm* c = g_m.channels.take();
        if (c == nullptr) {
            // The network was just taken and has no channel yet, so it goes straight back to the
            // pool.
            g_m.networks.give(network);
            return KSDP_E_FULL;
        }
        network->local = p.localAddr;
        network->port = p.port;
        network->services.clear();
        network->comm = c;
        c->local = p.localAddr;
        c->port = p.port;
        c->socket = -1;
        c->socketState = 0;
        // The channel's place in its pool is also the number of its callback pair, which ties the
        // socket task's news to this channel.
        c->pair = g_m.channels.indexOf(c);
    }
    // A refused service does not keep a network it took.
    const auto refuse = [network](kerr_t r) {
        // The release acts only when the network is empty, so one that already carries other
        // services survives the refusal.
        releaseNetworkIfEmpty(network);
        return r;
    };
    uint32_t sameName = 0;
    for (auto* e = network->services.head(); e != nullptr; e = e->next) {
        const KsdpService& s = *e->item;
        if (s.nameLength != p.nameLength || memcmp(s.name, p.name, p.nameLength) != 0) continue;
        ++sameName;
        // A name may occur twice on a network. With a responder in place, a listener of that name
        // is accepted and a second responder refused; a service with role 3 refuses every further
        // one of its name, and so does a pair that already exists.
        if (sameName >= 2 || s.role == role || s.role == KSDP_ROLE_BOTH) return refuse(KSDP_E_EXIST);
    }
    // Without an interval the announcement timer would have no period to run for. A plain
    // responder may leave it at 0, since it only answers.
    if (sendsOnItsOwn(role) && p.interval == 0) return refuse(KSDP_E_PARAM);
    KsdpService* s = g_m.services.take();
    if (s == nullptr) return refuse(KSDP_E_FULL);
    // Clears what the previous user of the place left, and makes the timer count as never started.
    resetService(*s);
    const kerr_t r = buildService(*s, p);
    if (r != 0) {
        resetService(*s);
        g_m.services.give(s);
        return refuse(r);
    }
    // Attaching comes last, when the service is complete: from now on findService and the task's
    // steps see it.
    s->network = network;
    network->services.append(s);
    *id = s->id;
    return 0;
}

// After a refused setup: running while any service still runs.
void stateAfterFailure() {
    // A refused addition does not stop what was already set up: with one service in use the state
    // goes back to running, with none to set up.
    g_m.state = servicesInUse() > 0 ? STATE_RUNNING : STATE_SET_UP;
    g_m.indexMode = 0;
}

// ---- receiving -----------------------------------------------------------------------------

bool sameName(const _KSDP_HOST_INFO& a, const uint8_t* name, uint8_t n) {
    return a.nameLength == n && memcmp(a.name, name, n) == 0;
}

// Decides which table entry a packet belongs to. Role, name and the three addresses must match, so
// a sender that changes its address gets a new entry, while one that changes its status, MAC or
// data updates the old one.
bool sameIdentity(const _KSDP_HOST_INFO& a, const _KSDP_HOST_INFO& b) {
    return a.role == b.role && ksdp_addrEqual(&a.addr, &b.addr) && ksdp_addrEqual(&a.localAddr, &b.localAddr) &&
           ksdp_addrEqual(&a.sourceAddr, &b.sourceAddr) && sameName(a, b.name, b.nameLength);
}

// Decides whether subscribers need to hear of a known host again. The data lengths are compared
// before the bytes, so memcmp reads within the valid part of both.
bool sameContent(const _KSDP_HOST_INFO& a, const _KSDP_HOST_INFO& b) {
    return a.role == b.role && a.reserved == b.reserved && a.status == b.status && ksdp_addrEqual(&a.addr, &b.addr) &&
           memcmp(a.mac, b.mac, 6) == 0 && sameName(a, b.name, b.nameLength) && a.dataLength == b.dataLength &&
           memcmp(a.data, b.data, a.dataLength) == 0 && ksdp_addrEqual(&a.localAddr, &b.localAddr) &&
           ksdp_addrEqual(&a.sourceAddr, &b.sourceAddr);
}

bool isKept(const _KSDP_HOST_INFO& h) {
    for (uint32_t i = 0; i < g_m.keptCount; ++i)
        if (ksdp_addrEqual(&h.sourceAddr, &g_m.kept[i])) return true;
    return false;
}

// A host heard within its announcement period, or of a source this unit
// linked to, keeps its place. Of the others (without a reply in flight) a
// new host of a full table takes the place of the one heard longest ago,
// whose end the subscribers hear of at once; with none, the new one waits:
// a flood of made-up hosts can hold back a new console, never push out one
// that is heard.
KsdpLocalHost* takeOverHost() {
    KsdpLocalHost* oldest = nullptr;
    for (auto* e = g_m.hosts.used().head(); e != nullptr; e = e->next) {
        KsdpLocalHost* h = e->item;
        // A busy reply rules a host out because the send queue still points into its entry.
        if (h->reply.busy || isKept(h->info) || !timerDue(&h->recent)) continue;
        // Ages are unsigned differences, so they stay right when the counter wraps: with the count
        // at 2 and a host last heard at 0xFFFFFFFE, its age is 4.
        if (oldest == nullptr || g_m.heardCount - h->heard > g_m.heardCount - oldest->heard) oldest = h;
    }
    if (oldest == nullptr) return nullptr;
    // The subscribers are told here and not by the later notification, because the caller
    // overwrites the entry's info at once. A host they never heard of goes without a call.
    if (oldest->announced)
        for (auto* s = g_m.subscribers.used().head(); s != nullptr; s = s->next) (void)s->item->callback(&oldest->info, 0);
    oldest->announced = false;
    return oldest;
}

// The period within which a host answers again: the interval of the local
// service it answered (a listener's), else the usual one, and what its
// answer may be late by (a fifth, at least a second).
uint32_t announcementPeriod(const KsdpService& s) {
    const uint32_t period = s.interval != 0 ? s.interval : 5000;
    // For 5000 ms a fifth is 1000, giving 6000; for 10000 ms it is 2000, giving 12000; for 1000 ms
    // the one-second minimum applies, giving 2000.
    return period + (period / 5 > 1000 ? period / 5 : 1000);
}

void processDatagram(KsdpNetwork& n, const uint8_t* d, uint32_t length, const netc_endpoint& from, uint32_t* ev) {
    // The socket can hear the unit's own broadcasts, and without this test the unit could list
    // itself as a host.
    if (ksdp_addrEqual(&from.addr, &n.local)) return;  // our own packet
    if (ksdp_checkDatagram(d, length) != 0) return;
    _KSDP_HOST_INFO& h = g_m.rxHost;
    ksdp_decodeDatagram(d, &n.local, &from.addr, &h);
    g_m.rxSource = from;
    g_m.rxFlags = h.flags;
    // The top bit of the flags tells the sender's side. A responder's packet needs a local service
    // that listens, a listener's packet one that responds.
    const bool fromResponder = (h.flags & 0x80) != 0;

    KsdpService* match = nullptr;
    uint32_t seen = 0;
    // The walk may stop after two services of the name, since setupOne admits no third on one
    // network.
    for (auto* e = n.services.head(); e != nullptr && seen < 2; e = e->next) {
        KsdpService& s = *e->item;
        if (!sameName(h, s.name, s.nameLength)) continue;
        ++seen;
        const bool fits = fromResponder ? sendsOnItsOwn(s.role) : (s.role == KSDP_ROLE_RESPONDER || s.role == KSDP_ROLE_BOTH);
        if (fits && match == nullptr) match = &s;
    }
    if (match == nullptr) return;

    KsdpLocalHost* entry = nullptr;
    for (auto* e = g_m.hosts.used().head(); e != nullptr; e = e->next)
        if (sameIdentity(e->item->info, h)) {
            entry = e->item;
            break;
        }
    if (entry != nullptr) {
        if (!sameContent(entry->info, h)) {
            entry->info = h;
            entry->changed = true;
        }
        // An expired host stays in the table until the notification step. Heard again before that,
        // it is revived in place and the subscribers get one call saying it is there.
        if (!entry->enabled) {
            entry->enabled = true;
            entry->changed = true;
        }
    } else {
        entry = g_m.hosts.take();
        // Tried only when the pool is empty. The entry it returns is still in the used list and is
        // simply refilled.
        if (entry == nullptr) entry = takeOverHost();
        if (entry == nullptr) return;  // every host keeps its place
        entry->info = h;
        entry->enabled = true;
        entry->changed = true;
        entry->times = 0;
        // The notification step can return a host's place while its reply is still queued. Wiping
        // such a request would take away the packet pointer the send line is about to read.
        if (!entry->reply.busy) memset(&entry->reply, 0, sizeof entry->reply);
    }
    // A host that answers again and again is a real one: a loaded network or
    // system may delay an answer or two, and the flood of made-up hosts that
    // fills the table meanwhile (each heard once) must not take its place.
    if (entry->times < 2) ++entry->times;
    (void)oswrap_svcStartOneshotTimerMs(&entry->expiry, KSDP_HOST_EXPIRY_MS);
    (void)oswrap_svcStartOneshotTimerMs(&entry->recent, announcementPeriod(*match) * (entry->times >= 2 ? 3 : 1));
    // Each accepted datagram gets the next number, which orders the hosts by when they were last
    // heard for takeOverHost.
    entry->heard = ++g_m.heardCount;
    if (entry->changed) *ev |= KSDP_EV_HOSTS_CHANGED;

    // Only a plain responder answers directly; a service with role 3 already sends its packet at
    // its own interval. While a reply is queued, further packets from the same host do not add
    // another.
    if (!fromResponder && match->role == KSDP_ROLE_RESPONDER && !entry->reply.busy && n.comm != nullptr) {
        // The answer goes to the address and port the packet came from, which also reaches a
        // listener that had to take a port of its own.
        entry->reply.destination = from;
        entry->reply.packet = match->packet;
        entry->reply.length = match->packetLength;
        if (queueTx(*n.comm, entry->reply)) *ev |= KSDP_EV_REPLY_QUEUED;
    }
}

// ---- socket callback (socket task) ------------------------------------------------------------

int32_t socketCallback(int32_t socketId, netc_sock_cb_prm* prm) {
    if (prm == nullptr) return 0;
    {
        SocketLock lock;
        if (!lock.ok()) return 0;
        for (KsdpCallbackPair& p : g_m.pairs) {
            // Unused pairs hold -1, so a negative id must be turned away explicitly or it would
            // match them.
            if (p.socket != socketId || socketId < 0) continue;
            if (prm->event == NETC_CB_SEND_UDP) {
                p.events.flags |= 2u;
                // One result is enough, because a channel has one send under way at a time.
                p.events.sendResult = prm->result;
            } else if (prm->event == NETC_CB_RECV_UDP) {
                if (prm->result >= 0) {
                    p.events.flags |= 1u;
                    // Counts arrivals without reading them; the receive step fetches the datagrams
                    // later in the discovery task.
                    ++p.events.receiveCount;
                } else {
                    p.events.receiveError = prm->result;
                }
            }
        }
    }
    // Raised after the socket lock is released, so the woken task does not have to wait for this
    // one to let go of it.
    raiseEvent(2);
    return 0;
}

// Whether every service of the channel's network is a listener: it hears
// only the answers sent back to where its packets came from.
bool listensOnly(const KsdpComm& c) {
    bool listener = false, other = false;
    forEachNetwork([&](KsdpNetwork& n) {
        if (n.comm != &c) return;
        // The conditional picks which flag to set. A network without services sets neither and so
        // does not count as listening only.
        for (auto* e = n.services.head(); e != nullptr; e = e->next)
            (e->item->role == KSDP_ROLE_LISTENER ? listener : other) = true;
    });
    return listener && !other;
}

bool createSocket(KsdpComm& c) {
    netc_sock_param p;
    memset(&p, 0, sizeof p);
    p.kind = NETC_SOCK_UDP;
    p.port = c.port;
    p.addr = c.local;
    netc_sock_option o;
    memset(&o, 0, sizeof o);
    o.flags = NETC_CB_OPTION;
    o.callback = &socketCallback;
    kerr_t id = vsock_wrappedSocketCreateSock(&p, &o);
    // The port held by another program (a second editor on this computer):
    // a listener takes a port of its own, since responders answer where its
    // packets come from. Sharing the port would not do: the system hands
    // each answer sent to it to one of the programs only.
    if (id == VSOCK_E_OBJ && listensOnly(c)) {
        p.port = 0;
        id = vsock_wrappedSocketCreateSock(&p, &o);
    }
    if (id < 0) {
        // The interval step opens sockets for state 0 only, so a failed channel is not retried at
        // every pass; it stays like this until it is reset.
        c.socketState = 2;
        return false;
    }
    {
        SocketLock lock;
        // The callback matches sockets by this field, so events reported before this point are not
        // recorded. The one pending read set below makes up for datagrams among them.
        g_m.pairs[c.pair].socket = id;
    }
    c.socket = id;
    c.socketState = 1;
    // A datagram that arrived before the pair knew the socket is read too.
    c.rx.pending = 1;
    return true;
}

// The interface whose addresses include the network's address; 0 when none.
int32_t interfaceOf(const netc_addr& local) {
    for (int32_t i = 0; i < 64; ++i) {
        netc_if_addr list[8];
        const kerr_t n = vsock_wrappedSocketGetLocalAddr(i, 0, list, 8);
        // A negative result ends the search, so interfaces are taken to be numbered without gaps
        // from 0.
        if (n < 0) break;
        // The reported count may exceed the room in the list, so the walk is also held to its 8
        // entries.
        for (kerr_t k = 0; k < n && k < 8; ++k)
            if (list[k].family == local.family && memcmp(list[k].addr, local.addr, 16) == 0) return i;
    }
    return 0;
}

void startAndAnnounce(KsdpNetwork& n, uint32_t* ev) {
    KsdpComm& c = *n.comm;
    for (auto* e = n.services.head(); e != nullptr; e = e->next) {
        KsdpService& s = *e->item;
        // The first pass handles services new to the network: join the group if needed, announce
        // at once, start the timer. The second pass handles announcements whose timer has run out.
        if (s.started) continue;
        // The layer joins every UDP socket it has, so the socket must exist first.
        if (s.role != KSDP_ROLE_LISTENER && s.multicast)
            (void)vsock_wrappedSocketAddMulticastAddr(interfaceOf(n.local), &s.destination);
        if (sendsOnItsOwn(s.role) && queueTx(c, s.tx)) {
            *ev |= KSDP_EV_PACKET_QUEUED;
            (void)oswrap_svcStartOneshotTimerMs(&s.timer, s.interval);
        }
        // Set even when the first packet could not be queued. The timer was not started in that
        // case, so the second pass sees it as due and tries again.
        s.started = true;
    }
    for (auto* e = n.services.head(); e != nullptr; e = e->next) {
        KsdpService& s = *e->item;
        // A packet still waiting or being sent is not queued again; its timer stays due, so it
        // goes out at the first pass after the send has finished.
        if (!sendsOnItsOwn(s.role) || !s.started || s.tx.busy || !timerDue(&s.timer)) continue;
        if (queueTx(c, s.tx)) {
            *ev |= KSDP_EV_PACKET_QUEUED;
            (void)oswrap_svcStartOneshotTimerMs(&s.timer, s.interval);
        }
    }
}

bool isBadSocket(kerr_t r) { return r == VSOCK_E_PAR || r == VSOCK_E_NOEXS; }

// Advances the send line; KSDP_E_SOCKET when the socket went bad.
kerr_t runTxLine(KsdpComm& c, uint32_t* ev) {
    for (uint32_t changes = 0;; ++changes) {
        // Bounds the work done under the main lock. A send that completes at once takes three
        // changes (0 to 1, 1 to 3, 3 to 0), so 33 sends use 99 and the hundredth picks up the next
        // request; the rest follows in another pass.
        if (changes >= KSDP_TX_STEP_LIMIT) {
            *ev |= KSDP_EV_MORE;
            return 0;
        }
        const uint8_t before = c.tx.state;
        switch (c.tx.state) {
        case 0:
            if (c.tx.queue.count() > 0) c.tx.state = 1;
            break;
        case 1: {
            c.tx.state = 2;
            const KsdpTxData* t = c.tx.queue.front();
            c.tx.sending = *t;
            // The length is capped at the size of the channel's buffer, so the copy below cannot
            // run past it.
            c.tx.sending.length = t->length < sizeof c.tx.bytes ? t->length : (uint32_t)sizeof c.tx.bytes;
            memcpy(c.tx.bytes, t->packet, c.tx.sending.length);
            c.tx.sending.packet = c.tx.bytes;
            const kerr_t r = vsock_wrappedSocketSendUdp(c.socket, c.tx.bytes, c.tx.sending.length,
                                                        &c.tx.sending.destination, -1);
            // Would-block means the send is still under way, and the line waits in state 2 for the
            // callback. Every other result, good or bad, counts as complete now.
            if (r != VSOCK_E_WBLK) {
                c.tx.result = r;
                c.tx.state = 3;
            }
            break;
        }
        case 2: break;  // the completion event moves it on
        default:
            // A bad socket resets the whole channel, which also releases the queued requests. Any
            // other failed send is dropped without a retry, and an announcement goes out again
            // when its timer is next due.
            if (isBadSocket(c.tx.result)) {
                resetChannel(c);
                return KSDP_E_SOCKET;
            }
            // The request stays at the head until its send is over, which keeps it busy and so
            // keeps its owner from queueing it again.
            if (KsdpTxData* t = c.tx.queue.popFront()) t->busy = false;
            c.tx.state = 0;
            break;
        }
        // No change means the line is idle with an empty queue or waiting for a completion, so
        // there is nothing more to do in this step.
        if (c.tx.state == before) return 0;
    }
}

void resetAll() {
    for (auto* e = g_m.channels.used().head(); e != nullptr; e = e->next) resetChannel(*e->item);
}

void emptyHostTable() {
    // Takes the front each time instead of walking, because giving a host back relinks its
    // element.
    while (KsdpLocalHost* h = g_m.hosts.used().front()) {
        h->enabled = false;
        h->changed = false;
        h->announced = false;
        memset(&h->info, 0, sizeof h->info);
        g_m.hosts.give(h);
    }
}

uint32_t enabledHosts() {
    uint32_t n = 0;
    for (auto* e = g_m.hosts.used().head(); e != nullptr; e = e->next)
        if (e->item->enabled) ++n;
    return n;
}

kerr_t checkRunning(bool wantIndexMode) {
    // The mode is checked before the state, so using the index functions on services made with
    // ksdp2_setup gives KSDP_E_STATE, not KSDP_E_NOTREADY. Callers hold the main lock.
    if ((g_m.indexMode != 0) != wantIndexMode) return KSDP_E_STATE;
    if (g_m.state != STATE_RUNNING) return KSDP_E_NOTREADY;
    return 0;
}

// Patches the built packet instead of rebuilding it. The low four bits of the status byte change
// and the high four stay: 0x90 with status 1 becomes 0x91. Packets queued but not yet started
// carry the new status, while the one being sent keeps its copied bytes.
kerr_t changeStatusLocked(int32_t id, uint8_t status) {
    KsdpService* s = findService(id);
    if (s == nullptr) return KSDP_E_PARAM;
    s->status = status;
    if (s->statusPosition != 0)
        s->packet[s->statusPosition] = (uint8_t)((s->packet[s->statusPosition] & 0xF0u) | (status & 0x0Fu));
    return 0;
}

kerr_t getStatusLocked(int32_t id) {
    KsdpService* s = findService(id);
    if (s == nullptr || s->statusPosition == 0) return KSDP_E_PARAM;
    // The status is returned as the result itself, so zero and above are values and a negative
    // number is an error.
    return s->status;
}

bool validInterval(uint32_t ms, uint32_t limitSeconds) {
    // The product is taken in 64 bits because 4294968 seconds times 1000 no longer fits in 32. A
    // limit of 10 allows 100 to 10000 ms; a limit of 0 allows nothing, as the minimum is 100.
    return ms >= 100 && ms <= 268435456u && (uint64_t)ms <= (uint64_t)limitSeconds * 1000u;
}

kerr_t changeTimeLocked(int32_t id, uint32_t ms) {
    KsdpService* s = findService(id);
    if (s == nullptr) return KSDP_E_PARAM;
    // For a plain responder the call succeeds and changes nothing, since it has no timer.
    if (sendsOnItsOwn(s->role)) s->interval = ms;  // from the next restart of its timer
    return 0;
}

kerr_t indexId(uint32_t index, int32_t* id) {
    // Entries of -1 are unused, so an index within the table can still be refused.
    if (index >= KSDP_MAX_SERVICES || g_m.indexTable[index] < 0) return KSDP_E_PARAM;
    *id = g_m.indexTable[index];
    return 0;
}

void addrText(const netc_addr& a, char* out, uint32_t size) {
    // On failure a dash is written instead, so the caller can print the buffer either way. It
    // needs room for two characters.
    if (vsock_ntop(&a, out, size) != 0) {
        out[0] = '-';
        out[1] = '\0';
    }
}

}  // namespace

extern "C" {

// ---- task side -------------------------------------------------------------------------------------

kerr_t ksdp_initialize(kerr_t (*lock)(uint16_t), kerr_t (*unlock)(uint16_t), uint16_t mainSemaphore,
                       uint16_t socketSemaphore) {
    if (lock == nullptr || unlock == nullptr) return KSDP_E_PARAM;
    // No lock is taken here, as the lock functions are only being installed. The state stays
    // uninitialised until the tables are ready, which makes the setup functions refuse in the
    // meantime.
    g_m.state = STATE_UNINITIALISED;
    g_m.controllerTask = 0;
    g_m.indexMode = 0;
    g_m.setEvent = nullptr;
    g_m.lock = lock;
    g_m.unlock = unlock;
    g_m.mainSemaphore = mainSemaphore;
    g_m.keptCount = 0;
    g_m.socketSemaphore = socketSemaphore;
    // 0 is a valid service id, so an empty index is marked with -1.
    for (int32_t& i : g_m.indexTable) i = -1;
    g_m.networks.reset();
    g_m.services.reset();
    g_m.channels.reset();
    g_m.hosts.reset();
    g_m.subscribers.reset();
    for (uint32_t i = 0; i < KSDP_MAX_SERVICES; ++i) {
        KsdpService* s = g_m.services.at(i);
        // The id is set before the reset, which preserves it; this is the one place where ids are
        // given out.
        s->id = (int32_t)i;
        resetService(*s);
    }
    for (uint32_t i = 0; i < KSDP_CHANNELS; ++i) {
        KsdpComm* c = g_m.channels.at(i);
        c->socket = -1;
        c->socketState = 0;
        c->pair = i;
        c->rx.pending = 0;
        c->tx.state = 0;
        c->tx.queue.clear();
        g_m.pairs[i].socket = -1;
        memset(&g_m.pairs[i].events, 0, sizeof g_m.pairs[i].events);
        memset(&g_m.pairs[i].work, 0, sizeof g_m.pairs[i].work);
    }
    for (uint32_t i = 0; i < KSDP_MAX_HOSTS; ++i) {
        KsdpLocalHost* h = g_m.hosts.at(i);
        memset(h, 0, sizeof *h);
        (void)oswrap_svcInitTimerMs(&h->expiry);
    }
    g_m.state = STATE_INITIALISED;
    return 0;
}

kerr_t ksdp_initializeForController(const _T_KSDP_LOCAL_SETUP* setup) {
    if (setup == nullptr || setup->setEvent == nullptr) return KSDP_E_PARAM;
    // When the manager is already initialised, the lock functions and semaphores passed in are
    // ignored and the ones in use stay.
    if (g_m.state == STATE_UNINITIALISED) {
        if (setup->lock == nullptr || setup->unlock == nullptr) return KSDP_E_PARAM;
        (void)ksdp_initialize(setup->lock, setup->unlock, setup->mainSemaphore, setup->socketSemaphore);
    }
    // Can be taken only now, because the call above may just have installed the lock.
    MainLock lock;
    if (!lock.ok()) return KSDP_E_STATE;
    g_m.setEvent = setup->setEvent;
    uint16_t task = 0;
    (void)oswrap_GetTskId(&task);
    g_m.controllerTask = task;
    g_m.state = STATE_SET_UP;
    return 0;
}

kerr_t ksdp_manageProcessSetup(uint32_t* wantInterval) {
    if (wantInterval == nullptr) return KSDP_E_PARAM;
    MainLock lock;
    if (!lock.ok()) return KSDP_E_STATE;
    *wantInterval = 1;
    // Finishes what ksdp_clear began. Until this step has run, both setup functions refuse, so no
    // new service can appear while the old hosts are being removed.
    if (g_m.state == STATE_CLEARED) {
        // Channels go first: emptying their queues releases the requests that point into the
        // hosts' entries before those entries return to the pool.
        resetAll();
        emptyHostTable();
        g_m.state = STATE_SET_UP;
        *wantInterval = 0;
    }
    return 0;
}

kerr_t ksdp_manageProcessInterval(uint32_t* events) {
    if (events == nullptr) return KSDP_E_PARAM;
    *events = 0;
    MainLock lock;
    if (!lock.ok()) return KSDP_E_STATE;
    forEachNetwork([&](KsdpNetwork& n) {
        if (n.comm == nullptr) return;
        // A socket opened here is used in the same pass by the next line, so a new service's first
        // packet is queued without waiting for another interval step.
        if (n.comm->socketState == 0 && createSocket(*n.comm)) *events |= KSDP_EV_SOCKET_CREATED;
        if (n.comm->socketState == 1) startAndAnnounce(n, events);
    });
    for (auto* e = g_m.hosts.used().head(); e != nullptr; e = e->next) {
        KsdpLocalHost& h = *e->item;
        // The enabled test makes each expiry count once. The host is only marked here and keeps
        // its place until the notification step has told the subscribers.
        if (h.enabled && oswrap_svcCheckOneshotTimerMs(&h.expiry) == OSWRAP_R_EXPIRED) {
            h.enabled = false;
            h.changed = true;
            *events |= KSDP_EV_HOST_EXPIRED;
        }
    }
    return 0;
}

kerr_t ksdp_processSocketCallbackForController(uint32_t* events) {
    if (events == nullptr) return KSDP_E_PARAM;
    *events = 0;
    MainLock lock;
    if (!lock.ok()) return KSDP_E_STATE;
    {
        SocketLock slock;
        for (KsdpCallbackPair& p : g_m.pairs) {
            // Copying and clearing under one hold of the lock loses nothing: a callback that comes
            // in between has to wait and is recorded for the next pass. The copy is then read
            // without the socket lock.
            p.work = p.events;
            memset(&p.events, 0, sizeof p.events);
        }
    }
    for (auto* e = g_m.channels.used().head(); e != nullptr; e = e->next) {
        KsdpComm& c = *e->item;
        KsdpCallbackPair& p = g_m.pairs[c.pair];
        // Skips a channel that has no socket or whose pair belongs to another one, so old news is
        // not applied to it.
        if (c.socket < 0 || p.socket != c.socket) continue;
        if (p.work.receiveCount > 0) {
            c.rx.pending += p.work.receiveCount;
            *events |= KSDP_EV_RX_ARRIVED;
        }
        // A completion matters only to a line waiting for one. After a reset the line is in state
        // 0, and a late report is ignored.
        if ((p.work.flags & 2u) && c.tx.state == 2) {
            c.tx.result = p.work.sendResult;
            c.tx.state = 3;
            *events |= KSDP_EV_TX_DONE;
        }
    }
    return 0;
}

kerr_t ksdp_manageProcessRx(uint32_t* events) {
    if (events == nullptr) return KSDP_E_PARAM;
    *events = 0;
    MainLock lock;
    if (!lock.ok()) return KSDP_E_STATE;
    forEachNetwork([&](KsdpNetwork& n) {
        // A few at a time: one a pass, with the yield between passes, could
        // not keep up with a flood on a busy system, and the answers of a
        // real console would wait behind it, or be dropped, for longer than
        // its place in the table is kept.
        for (uint32_t taken = 0; taken < KSDP_RX_STEP_LIMIT; ++taken) {
            KsdpComm* c = n.comm;
            // Leaves the lambda for this network only, and the walk goes on with the next.
            if (c == nullptr || c->socketState != 1 || c->rx.pending == 0) return;
            --c->rx.pending;
            netc_endpoint from;
            memset(&from, 0, sizeof from);
            kerr_t r = vsock_wrappedSocketRecvUdp(c->socket, c->rx.buffer, sizeof c->rx.buffer, &from);
            // Longer than any discovery packet: the socket layer dropped it.
            if (r == VSOCK_E_BOVR) r = 0;
            if (r == VSOCK_E_NODATA) {
                // Drops the remaining count: it can be higher than what is left to read, because
                // the loop below also reads datagrams before they were counted.
                c->rx.pending = 0;
                return;
            }
            if (r < 0) {
                // Other errors give up the socket. The channel returns to state 0 and the next
                // interval step opens a new one.
                resetChannel(*c);
                return;
            }
            c->rx.length = (uint32_t)r;
            // An empty or dropped datagram still uses up one of the 32 reads but has nothing to
            // process.
            if (r > 0) processDatagram(n, c->rx.buffer, (uint32_t)r, from, events);
            c->rx.length = 0;
            // Read on until the socket layer has none left: a datagram that
            // came while the socket was being made was not counted.
            if (c->rx.pending == 0) c->rx.pending = 1;
            *events |= KSDP_EV_MORE;
        }
    });
    return 0;
}

kerr_t ksdp_manageProcessTx(uint32_t* events) {
    if (events == nullptr) return KSDP_E_PARAM;
    *events = 0;
    MainLock lock;
    if (!lock.ok()) return KSDP_E_STATE;
    kerr_t result = 0;
    for (auto* e = g_m.channels.used().head(); e != nullptr; e = e->next) {
        KsdpComm& c = *e->item;
        // Channels without a working socket are skipped, and a failure on one does not keep the
        // others from sending; the last error is returned.
        if (c.socketState != 1) continue;
        const kerr_t r = runTxLine(c, events);
        if (r != 0) result = r;
    }
    return result;
}

kerr_t ksdp_notifyUpdateHostInfoForController(void) {
    MainLock lock;
    if (!lock.ok()) return KSDP_E_STATE;
    for (auto* e = g_m.hosts.used().head(); e != nullptr;) {
        // Saved first, because giving the host back below moves its element to the free list.
        auto* next = e->next;
        KsdpLocalHost* h = e->item;
        // Changes since the last notification are merged into one call per subscriber that shows
        // the host's present state.
        if (h->changed) {
            for (auto* s = g_m.subscribers.used().head(); s != nullptr; s = s->next)
                (void)s->item->callback(&h->info, h->enabled ? 1 : 0);
            h->announced = h->enabled;
            h->changed = false;
            // Only after the subscribers have been called, since they are handed the entry's own
            // info.
            if (!h->enabled) g_m.hosts.give(h);
        }
        e = next;
    }
    return 0;
}

kerr_t ksdp_finalize(void) {
    // No lock function means not initialised or already finalised, so a repeated call returns
    // without doing anything.
    if (g_m.lock == nullptr) return 0;
    {
        MainLock lock;
        // The sockets must be deleted before the pools are reset, because resetting loses the list
        // of channels in use.
        for (auto* e = g_m.channels.used().head(); e != nullptr; e = e->next) resetChannel(*e->item);
        g_m.networks.reset();
        g_m.services.reset();
        g_m.channels.reset();
        g_m.hosts.reset();
        g_m.subscribers.reset();
        g_m.state = STATE_UNINITIALISED;
        g_m.setEvent = nullptr;
        g_m.indexMode = 0;
    }
    // Outside the block on purpose: the guard's destructor calls g_m.unlock, so the pointers may
    // be cleared only after it has run.
    g_m.lock = nullptr;
    g_m.unlock = nullptr;
    return 0;
}

// ---- API -----------------------------------------------------------------------------------------

kerr_t ksdp2_setup(int32_t* id, const _T_KSDP_NETWORK_SETUP_PROPERTY* setup) {
    if (id == nullptr || setup == nullptr) return KSDP_E_PARAM;
    *id = -1;
    MainLock lock;
    if (!lock.ok() || g_m.state == STATE_UNINITIALISED) return KSDP_E_NOTREADY;
    // Running is allowed, so services can be added one at a time, whereas ksdp_setup needs a
    // manager with nothing configured.
    if ((g_m.state != STATE_INITIALISED && g_m.state != STATE_SET_UP && g_m.state != STATE_RUNNING) ||
        g_m.setEvent == nullptr)
        return KSDP_E_STATE;
    g_m.state = STATE_CONFIGURING;
    const kerr_t r = setupOne(*setup, id);
    if (r != 0) {
        stateAfterFailure();
        return r;
    }
    g_m.state = STATE_RUNNING;
    // Wakes the discovery task; the socket is opened and the first packet queued by its steps, not
    // by this call.
    raiseEvent(1);
    return 0;
}

kerr_t ksdp2_clear(int32_t id) {
    MainLock lock;
    if (!lock.ok()) return KSDP_E_NOTREADY;
    return clearService(findService(id));
}

kerr_t ksdp2_changeStatus(int32_t id, uint8_t status) {
    // The status is limited to 0 and 1, although the packet has four bits for it.
    if (id < 0 || status > 1) return KSDP_E_PARAM;
    MainLock lock;
    if (!lock.ok()) return KSDP_E_NOTREADY;
    const kerr_t r = checkRunning(false);
    return r != 0 ? r : changeStatusLocked(id, status);
}

kerr_t ksdp2_getStatus(int32_t id) {
    if (id < 0) return KSDP_E_PARAM;
    MainLock lock;
    if (!lock.ok()) return KSDP_E_NOTREADY;
    const kerr_t r = checkRunning(false);
    return r != 0 ? r : getStatusLocked(id);
}

kerr_t ksdp2_changeTime(int32_t id, uint32_t intervalMs, uint32_t limitSeconds) {
    if (id < 0 || !validInterval(intervalMs, limitSeconds)) return KSDP_E_PARAM;
    MainLock lock;
    if (!lock.ok()) return KSDP_E_NOTREADY;
    const kerr_t r = checkRunning(false);
    return r != 0 ? r : changeTimeLocked(id, intervalMs);
}

kerr_t ksdp_setup(const _T_KSDP_NETWORK_SETUP_PROPERTY* setups, uint32_t count) {
    if (setups == nullptr || count > KSDP_MAX_SERVICES) return KSDP_E_PARAM;
    MainLock lock;
    if (!lock.ok() || g_m.state == STATE_UNINITIALISED) return KSDP_E_NOTREADY;
    // States from configuring up are refused, including a clear that the task has not finished
    // yet.
    if (g_m.state >= STATE_CONFIGURING) return KSDP_E_EXIST;
    if (g_m.setEvent == nullptr) return KSDP_E_STATE;
    g_m.state = STATE_CONFIGURING;
    g_m.indexMode = 1;
    for (uint32_t i = 0; i < count; ++i) {
        int32_t id = -1;
        const kerr_t r = setupOne(setups[i], &id);
        if (r != 0) {
            // Undoes the setups already made, newest first: if the one at index 2 fails, index 1
            // and then 0 are cleared. The test k-- > 0 lets the unsigned counter stop after 0.
            for (uint32_t k = i; k-- > 0;) {
                (void)clearService(findService(g_m.indexTable[k]));
                g_m.indexTable[k] = -1;
            }
            stateAfterFailure();
            return r;
        }
        g_m.indexTable[i] = id;
    }
    // A count of 0 also gets here and leaves the manager running without services.
    g_m.state = STATE_RUNNING;
    raiseEvent(1);
    return 0;
}

kerr_t ksdp_clear(void) {
    MainLock lock;
    if (!lock.ok() || g_m.state == STATE_UNINITIALISED) return KSDP_E_NOTREADY;
    if (g_m.state == STATE_SET_UP || g_m.state == STATE_CLEARED || !g_m.indexMode) return KSDP_E_STATE;
    kerr_t last = 0;
    for (int32_t& id : g_m.indexTable) {
        if (id < 0) continue;
        last = clearService(findService(id));
        // Freed at once, so the index cannot later lead to another service that takes the same
        // pool place.
        id = -1;
    }
    if (last != 0) return last;
    g_m.indexMode = 0;
    // The sockets and hosts are left to the task's setup step, which the event below wakes.
    g_m.state = STATE_CLEARED;
    raiseEvent(1);
    return 0;
}

kerr_t ksdp_changeStatus(uint32_t index, uint8_t status) {
    if (status > 1) return KSDP_E_PARAM;
    MainLock lock;
    if (!lock.ok()) return KSDP_E_NOTREADY;
    int32_t id = -1;
    kerr_t r = checkRunning(true);
    // Looked up only when the mode and state are right; otherwise the first error is the one
    // returned.
    if (r == 0) r = indexId(index, &id);
    return r != 0 ? r : changeStatusLocked(id, status);
}

kerr_t ksdp_getStatus(uint32_t index) {
    MainLock lock;
    if (!lock.ok()) return KSDP_E_NOTREADY;
    int32_t id = -1;
    kerr_t r = checkRunning(true);
    if (r == 0) r = indexId(index, &id);
    return r != 0 ? r : getStatusLocked(id);
}

kerr_t ksdp_changeTime(uint32_t index, uint32_t intervalMs, uint32_t limitSeconds) {
    if (!validInterval(intervalMs, limitSeconds)) return KSDP_E_PARAM;
    MainLock lock;
    if (!lock.ok()) return KSDP_E_NOTREADY;
    int32_t id = -1;
    kerr_t r = checkRunning(true);
    if (r == 0) r = indexId(index, &id);
    return r != 0 ? r : changeTimeLocked(id, intervalMs);
}

kerr_t ksdp_subscribe(ksdp_subscriber_fn callback) {
    uint16_t task = 0;
    // The subscriber is known by the calling task, so a task can hold one subscription and a
    // second attempt is refused even with another callback.
    const kerr_t t = oswrap_GetTskId(&task);
    if (t != 0 || task == 0) return KSDP_E_FAIL;
    if (callback == nullptr) return KSDP_E_PARAM;
    MainLock lock;
    if (!lock.ok() || g_m.state == STATE_UNINITIALISED) return KSDP_E_NOTREADY;
    for (auto* e = g_m.subscribers.used().head(); e != nullptr; e = e->next)
        if (e->item->task == task) return KSDP_E_EXIST;
    KsdpObserver* o = g_m.subscribers.take();
    if (o == nullptr) return KSDP_E_FULL;
    o->task = task;
    o->callback = callback;
    // A host with a change still to be told reaches the new subscriber with
    // the task's next notification, as it reaches the others: told here too,
    // it would be reported twice.
    for (auto* e = g_m.hosts.used().head(); e != nullptr; e = e->next)
        if (e->item->enabled && !e->item->changed) (void)callback(&e->item->info, 1);
    return 0;
}

kerr_t ksdp_keepHost(const netc_addr* source) {
    if (source == nullptr) return KSDP_E_PARAM;
    MainLock lock;
    if (!lock.ok() || g_m.state == STATE_UNINITIALISED) return KSDP_E_NOTREADY;
    // Named again: it moves to the end, the latest.
    uint32_t n = 0;
    // Closes the gap in place; n never passes i, so no entry is overwritten before it is read.
    // With A B C D kept, naming B gives A C D B, and naming E after that drops A and gives C D B
    // E.
    for (uint32_t i = 0; i < g_m.keptCount; ++i)
        if (!ksdp_addrEqual(&g_m.kept[i], source)) g_m.kept[n++] = g_m.kept[i];
    if (n == KSDP_KEPT_HOSTS) {
        memmove(&g_m.kept[0], &g_m.kept[1], sizeof g_m.kept[0] * (KSDP_KEPT_HOSTS - 1));
        --n;
    }
    g_m.kept[n++] = *source;
    g_m.keptCount = n;
    return 0;
}

kerr_t ksdp_getNumOfHost(uint32_t* count) {
    if (count == nullptr) return KSDP_E_PARAM;
    MainLock lock;
    if (!lock.ok() || g_m.state != STATE_RUNNING) {
        *count = 0;
        return KSDP_E_NOTREADY;
    }
    *count = enabledHosts();
    return 0;
}

kerr_t ksdp_getHostInfo(uint32_t index, _KSDP_HOST_INFO* host) {
    if (host == nullptr || index > 65535) return KSDP_E_PARAM;
    MainLock lock;
    if (!lock.ok() || g_m.state != STATE_RUNNING) return KSDP_E_NOTREADY;
    // Counts enabled hosts only: with an expired host at the front of the list, index 0 is the one
    // behind it. The lock is released between calls, so an index may mean another host the next
    // time.
    uint32_t i = 0;
    for (auto* e = g_m.hosts.used().head(); e != nullptr; e = e->next) {
        if (!e->item->enabled) continue;
        if (i++ == index) {
            *host = e->item->info;
            // Overwrites the field in the caller's copy with the entry's own counter, which is at
            // most 2 and fits the byte.
            host->heard = (uint8_t)e->item->times;
            return 0;
        }
    }
    return KSDP_E_PARAM;
}

kerr_t ksdp_debugPrintHostList(ksdp_print_fn print) {
    if (print == nullptr) return KSDP_E_PARAM;
    MainLock lock;
    if (!lock.ok()) return KSDP_E_NOTREADY;
    int position = 0;
    for (auto* e = g_m.hosts.used().head(); e != nullptr; e = e->next, ++position) {
        const KsdpLocalHost& h = *e->item;
        char name[KSDP_MAX_NAME + 1];
        // The stored name has no terminator. Its length is a byte, at most 255, so the name and
        // the final zero fit in the 256 characters.
        memcpy(name, h.info.name, h.info.nameLength);
        name[h.info.nameLength] = '\0';
        char announced[64], source[64];
        addrText(h.info.addr, announced, sizeof announced);
        addrText(h.info.sourceAddr, source, sizeof source);
        print("%2d:", position);
        // An X marks a host that has expired and waits for the notification step to remove it. The
        // print function runs under the main lock, so it must not call back into this API.
        print(h.enabled ? "(O) " : "(X) ");
        print("[ SERVICE:%-16s, ", name);
        print("CPU IP:%-20s, ", announced);
        print("COM IP:%-20s, ", source);
        print("]\n");
    }
    return 0;
}

kerr_t ksdp_debugPrintStatus(ksdp_print_fn print) {
    if (print == nullptr) return KSDP_E_PARAM;
    print("[\n");
    int position = 0;
    // Lists the local address of each network in use, in the order they were taken.
    for (auto* e = g_m.networks.used().head(); e != nullptr; e = e->next, ++position) {
        char text[64];
        addrText(e->item->local, text, sizeof text);
        print("<%2d:", position);
        print("IP:%s, ", text);
    }
    print("]\n");
    return 0;
}

}  // extern "C"
