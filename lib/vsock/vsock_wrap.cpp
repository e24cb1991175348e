// The wrap over the BSD socket calls: descriptor slots, OS error mapping, the
// poll records and the wake-up channel of the socket task.
//
// The slot records are read and written with the table lock held (every
// caller in this layer holds it); the poll records belong to the socket task.
#include "vsock/vsock_wrap.h"

#include <errno.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <initializer_list>

namespace {

// A slot number is the index of a record here and of the poll record with the same index in
// g_poll. `inUse` says the slot is taken; `fd` stays -1 until an OS socket is attached, so the two
// are tested separately. `generation` tells successive users of one slot apart.
vsock_wrap_entry g_slots[VSOCK_SLOT_COUNT];
// Static storage starts as zeros, and 0 is a valid descriptor number, so the records must get
// their -1 before the first lookup. Set by whichever of startSlotsOnce and vsock_wrap_startup runs
// first.
bool g_slotsStarted = false;
// One record per slot, the last for the wake-up channel.
struct pollfd g_poll[VSOCK_SLOT_COUNT + 1];
// Wake-up channel: [0] is polled by the task, [1] is written to wake it.
std::atomic<int> g_wakeRead{-1};
// Atomic because vsock_socketApiWrapperSetEvent reads it without taking a lock. It is -1 until
// start-up has made the pair.
std::atomic<int> g_wakeWrite{-1};

// Replacement for the system's address query. It takes effect when both pointers are set; with
// either one null, vsock_wrapGetLocalAddr uses getifaddrs and freeifaddrs.
std::atomic<vsock_getifaddrs_fn> g_getIfAddrs{nullptr};
std::atomic<vsock_freeifaddrs_fn> g_freeIfAddrs{nullptr};

// ---- OS error mapping ----------------------------------------------------------

enum class Call { Socket, Fcntl, SockOpt, Bind, Listen, Accept, Connect, Send, Recv, Close, Shutdown };

bool in(int e, std::initializer_list<int> list) {
    for (int v : list)
        if (v == e) return true;
    return false;
}

// The same errno means different things to different calls, hence one table per call: EINVAL is
// VSOCK_E_PAR from socket() but VSOCK_E_OBJ from bind(), and EAGAIN is VSOCK_E_WBLK from recv()
// but VSOCK_E_NOMEM from connect(). A code that its call does not list leaves the switch and
// becomes VSOCK_E_SYS.
kerr_t mapErrno(Call call, int e) {
    switch (call) {
    case Call::Socket:
        if (in(e, {EINVAL, EPROTONOSUPPORT, EAFNOSUPPORT})) return VSOCK_E_PAR;
        if (e == EACCES) return VSOCK_E_OBJ;
        if (in(e, {ENOMEM, ENFILE, EMFILE, ENOBUFS})) return VSOCK_E_NOMEM;
        break;
    case Call::Fcntl:
        if (in(e, {EPERM, EBADF, EFAULT, EINVAL})) return VSOCK_E_PAR;
        if (in(e, {EINTR, EDEADLK, EACCES, EAGAIN})) return VSOCK_E_OBJ;
        if (in(e, {EMFILE, ENOLCK})) return VSOCK_E_NOMEM;
        break;
    case Call::SockOpt:
        if (in(e, {EBADF, EFAULT, EINVAL, ENOTSOCK, ENOPROTOOPT})) return VSOCK_E_PAR;
        break;
    case Call::Bind:
        if (in(e, {ENOENT, EBADF, EFAULT, ENOTDIR, ENOTSOCK, EADDRNOTAVAIL, ENAMETOOLONG}))
            return VSOCK_E_PAR;
        if (in(e, {EACCES, EINVAL, EROFS, EADDRINUSE, ELOOP})) return VSOCK_E_OBJ;
        if (e == ENOMEM) return VSOCK_E_NOMEM;
        break;
    case Call::Listen:
        if (in(e, {EBADF, ENOTSOCK})) return VSOCK_E_PAR;
        if (in(e, {EADDRINUSE, EOPNOTSUPP})) return VSOCK_E_OBJ;
        break;
    case Call::Accept:
        if (in(e, {EBADF, EFAULT, ENOTSOCK})) return VSOCK_E_PAR;
        if (in(e, {EPERM, EINTR, EINVAL, ECONNABORTED, EPROTO, EOPNOTSUPP})) return VSOCK_E_OBJ;
        if (in(e, {ENOMEM, ENFILE, EMFILE, ENOBUFS})) return VSOCK_E_NOMEM;
        if (e == EAGAIN || e == EWOULDBLOCK) return VSOCK_E_WBLK;
        break;
    case Call::Connect:
        // vsock_wrapGetConnectResult passes SO_ERROR here, and 0 there means that no error is
        // pending.
        if (e == 0) return 0;
        if (in(e, {EBADF, EFAULT, ENOTSOCK, EAFNOSUPPORT, ENETUNREACH})) return VSOCK_E_PAR;
        if (in(e, {EPERM, EACCES, EALREADY, EADDRINUSE, EISCONN, ECONNREFUSED})) return VSOCK_E_OBJ;
        // A connection under way is reported as EINPROGRESS, so EAGAIN counts as a shortage here
        // and not as "try again when ready".
        if (e == EAGAIN) return VSOCK_E_NOMEM;
        if (e == EINPROGRESS) return VSOCK_E_WBLK;
        if (e == ETIMEDOUT) return VSOCK_E_TIMEOUT;
        break;
    case Call::Send:
        if (in(e, {EBADF, EINVAL, ENOTSOCK, EMSGSIZE, EOPNOTSUPP})) return VSOCK_E_PAR;
        if (in(e, {EINTR, EACCES, EFAULT, EPIPE, ECONNRESET, EISCONN, ENOTCONN})) return VSOCK_E_OBJ;
        if (in(e, {ENOMEM, ENOBUFS})) return VSOCK_E_NOMEM;
        if (e == EAGAIN || e == EWOULDBLOCK) return VSOCK_E_WBLK;
        break;
    case Call::Recv:
        if (in(e, {EBADF, EINVAL, ENOTSOCK})) return VSOCK_E_PAR;
        if (in(e, {EINTR, EFAULT, ENOTCONN, ECONNREFUSED})) return VSOCK_E_OBJ;
        if (e == ENOMEM) return VSOCK_E_NOMEM;
        if (e == EAGAIN || e == EWOULDBLOCK) return VSOCK_E_WBLK;
        break;
    case Call::Close:
        if (e == EBADF) return VSOCK_E_PAR;
        if (in(e, {EINTR, EIO})) return VSOCK_E_OBJ;
        break;
    case Call::Shutdown:
        if (in(e, {EBADF, ENOTSOCK})) return VSOCK_E_PAR;
        if (e == ENOTCONN) return VSOCK_E_OBJ;
        break;
    }
    return VSOCK_E_SYS;
}

// Checks the range and nothing else: a free slot gives its record too. Callers therefore test `fd`
// or `inUse` themselves before they use the socket.
vsock_wrap_entry* entryOf(int32_t slot) {
    if (slot < 0 || slot >= VSOCK_SLOT_COUNT) return nullptr;
    return &g_slots[slot];
}

// Does not close the descriptor; that has to happen first, as the number is lost here.
// `generation` is left alone on purpose: if it were reset, a later user of the slot could get a
// number that the socket task still holds for the earlier one.
void clearEntry(vsock_wrap_entry* e) {
    e->inUse = 0;
    e->fd = -1;
    e->ownerTable = nullptr;
    e->ownerIndex = -1;
    memset(&e->local, 0, sizeof e->local);
}

// Lets the table be used before the socket task has run vsock_wrap_startup. Does nothing once
// either of them has prepared the records.
void startSlotsOnce() {
    if (g_slotsStarted) return;
    for (auto& e : g_slots) {
        clearEntry(&e);
        e.generation = 0;
    }
    g_slotsStarted = true;
}

// Takes the lowest free slot and marks it used with no descriptor, so calls that test `fd` refuse
// it until the caller fills it in. A caller that fails afterwards must give it back with
// clearEntry.
int32_t takeFreeSlot() {
    startSlotsOnce();
    for (int32_t i = 0; i < VSOCK_SLOT_COUNT; ++i) {
        if (!g_slots[i].inUse) {
            g_slots[i].inUse = 1;
            g_slots[i].fd = -1;
            g_slots[i].ownerTable = nullptr;
            g_slots[i].ownerIndex = -1;
            // The socket task compares this number after poll. If slot 3 was armed at generation
            // 7, then deleted and taken again, it is now at 8 and the readiness reported for the
            // old socket is not applied to the new one.
            ++g_slots[i].generation;
            return i;
        }
    }
    return -1;
}

// The current flags are read first so that O_NONBLOCK is added to them instead of replacing them.
// If the read fails the write is not tried, so errno belongs to the call that failed.
kerr_t setNonBlocking(int fd) {
    const int flags = fcntl(fd, F_GETFL, 0);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) return mapErrno(Call::Fcntl, errno);
    return 0;
}

kerr_t setIntOption(int fd, int level, int name, int value) {
    if (setsockopt(fd, level, name, &value, sizeof value) < 0) return mapErrno(Call::SockOpt, errno);
    return 0;
}

// A network gone for a few seconds leaves a stream's peer silent for those
// seconds, not for TCP's doubled retransmission waits (9 s away would be
// about 13 s silent, past a link's 10 s limit): a stream's retransmissions
// wait at most a second where the kernel takes the option (Linux 6.15 on);
// elsewhere its own back-off stays.
#ifndef TCP_RTO_MAX_MS
#define TCP_RTO_MAX_MS 44
#endif
constexpr int kRetransmitWaitMaxMs = 1000;
// The result is dropped so that a kernel without the option does not make the creation fail.
// Client sockets get it here and accepted ones in vsock_wrapAccept; a listener carries no data and
// is left out.
void capRetransmitWait(int fd) {
    (void)setsockopt(fd, IPPROTO_TCP, TCP_RTO_MAX_MS, &kRetransmitWaitMaxMs, sizeof kRetransmitWaitMaxMs);
}

// The address bytes are already in network order and are copied as they are; only the port is
// converted. The family in `a` is not looked at, so the caller decides that it is IPv4.
void toSockaddrV4(const netc_addr& a, uint16_t port, sockaddr_in* out) {
    memset(out, 0, sizeof *out);
    out->sin_family = AF_INET;
    out->sin_port = htons(port);
    memcpy(&out->sin_addr.s_addr, a.addr, 4);
}

// IPv4 endpoints become 16-byte addresses, IPv6 ones 28-byte addresses.
socklen_t toSockaddr(const netc_endpoint& ep, sockaddr_storage* out) {
    memset(out, 0, sizeof *out);
    // Every family value other than NETC_AF_INET6 is treated as IPv4, also one that was left
    // unset.
    if (ep.addr.family == NETC_AF_INET6) {
        auto* s6 = reinterpret_cast<sockaddr_in6*>(out);
        s6->sin6_family = AF_INET6;
        s6->sin6_port = htons(ep.port);
        memcpy(s6->sin6_addr.s6_addr, ep.addr.addr, 16);
        // An endpoint holds the scope with its bytes reversed against sin6_scope_id: interface
        // index 2 is kept as 0x02000000. fromSockaddr and vsock_wrapGetLocalAddr swap the same
        // way, so a scope taken from them can be used here unchanged.
        s6->sin6_scope_id = __builtin_bswap32(ep.addr.scope_id);
        return sizeof(sockaddr_in6);
    }
    toSockaddrV4(ep.addr, ep.port, reinterpret_cast<sockaddr_in*>(out));
    return sizeof(sockaddr_in);
}

// The output is zeroed first, so an address that is neither IPv4 nor IPv6 gives an all-zero
// endpoint and not old contents.
void fromSockaddr(const sockaddr_storage& s, netc_endpoint* out) {
    memset(out, 0, sizeof *out);
    if (s.ss_family == AF_INET) {
        const auto* s4 = reinterpret_cast<const sockaddr_in*>(&s);
        out->port = ntohs(s4->sin_port);
        out->addr.family = NETC_AF_INET;
        memcpy(out->addr.addr, &s4->sin_addr.s_addr, 4);
    } else if (s.ss_family == AF_INET6) {
        const auto* s6 = reinterpret_cast<const sockaddr_in6*>(&s);
        out->port = ntohs(s6->sin6_port);
        out->addr.family = NETC_AF_INET6;
        memcpy(out->addr.addr, s6->sin6_addr.s6_addr, 16);
        out->addr.scope_id = __builtin_bswap32(s6->sin6_scope_id);
    }
}

// Every wake-up is one small datagram; taking them all lets the next wait
// sleep until something new happens.
void drainWakeups(int fd) {
    // The size is not critical: the content is thrown away, and a datagram longer than the buffer
    // would be cut. The loop ends when recv has nothing left, which needs a non-blocking
    // descriptor; on a blocking one it would hang the socket task.
    char drain[1500];
    while (recv(fd, drain, sizeof drain, 0) > 0) {
    }
}

// Joins (IP_ADD_MEMBERSHIP) or leaves (IP_DROP_MEMBERSHIP) an IPv4 group.
kerr_t setMembership(int32_t slot, const netc_addr* local, const netc_addr* group, int option) {
    // IPv4 only: four bytes are taken from each address without looking at its family. `local`
    // selects the interface on which the group is joined or left.
    vsock_wrap_entry* e = entryOf(slot);
    if (e == nullptr || e->fd < 0 || local == nullptr || group == nullptr) return VSOCK_E_PAR;
    ip_mreq m;
    memset(&m, 0, sizeof m);
    memcpy(&m.imr_multiaddr.s_addr, group->addr, 4);
    memcpy(&m.imr_interface.s_addr, local->addr, 4);
    if (setsockopt(e->fd, IPPROTO_IP, option, &m, sizeof m) < 0) return mapErrno(Call::SockOpt, errno);
    return 0;
}

// The status is an argument, so mapErrno has read errno before close() runs and can overwrite it.
kerr_t failCreate(int fd, kerr_t r) {
    if (fd >= 0) close(fd);
    return r;
}

// Creates the OS socket of a creation record; the descriptor or a status.
kerr_t createOsSocket(const netc_sock_param& p, int* fdOut) {
    *fdOut = -1;
    // From here on each failure after socket() goes through failCreate, and `*fdOut` is written
    // only at the very end. The caller therefore has no descriptor to close when the status is not
    // 0.
    kerr_t r = 0;
    int fd = -1;
    switch (p.kind) {
    case NETC_SOCK_TCP_CLIENT:
        // The address and port of the record are not used for a client: there is no bind, so the
        // kernel picks the local end when it connects.
        fd = socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0) return mapErrno(Call::Socket, errno);
        if ((r = setNonBlocking(fd)) != 0) return failCreate(fd, r);
        // Small writes go out at once instead of waiting for the acknowledgement of earlier data.
        if ((r = setIntOption(fd, IPPROTO_TCP, TCP_NODELAY, 1)) != 0) return failCreate(fd, r);
        capRetransmitWait(fd);
        // No SO_NOSIGPIPE here: sends pass MSG_NOSIGNAL instead.
        break;
    case NETC_SOCK_TCP_SERVER: {
        // Tested before socket(), so there is nothing to close yet.
        if (p.addr.family != NETC_AF_INET) return VSOCK_E_PAR;
        fd = socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0) return mapErrno(Call::Socket, errno);
        if ((r = setNonBlocking(fd)) != 0) return failCreate(fd, r);
        // Has to come before bind to have an effect on it. Without it a restarted server can be
        // refused its port while old connections of that port are still in TIME_WAIT.
        if ((r = setIntOption(fd, SOL_SOCKET, SO_REUSEADDR, 1)) != 0) return failCreate(fd, r);
        sockaddr_in sa;
        toSockaddrV4(p.addr, p.port, &sa);
        if (bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) < 0)
            return failCreate(fd, mapErrno(Call::Bind, errno));
        // A backlog of 0 asks for the shortest queue the kernel offers, so waiting connections
        // depend on a prompt accept.
        if (listen(fd, 0) < 0) return failCreate(fd, mapErrno(Call::Listen, errno));
        break;
    }
    case NETC_SOCK_UDP: {
        // Refuses IPv6 only, whereas the TCP server demands NETC_AF_INET: a record with no family
        // set still makes an IPv4 datagram socket.
        if (p.addr.family == NETC_AF_INET6) return VSOCK_E_PAR;
        fd = socket(AF_INET, SOCK_DGRAM, 0);
        if (fd < 0) return mapErrno(Call::Socket, errno);
        if ((r = setNonBlocking(fd)) != 0) return failCreate(fd, r);
        // Port 0 leaves the socket unbound; the kernel assigns a port when the first datagram is
        // sent.
        if (p.port != 0) {
            // The wildcard address unless the record asks for its own: without
            // the flag the record's address only selects the source of sent
            // datagrams and the multicast interface.
            sockaddr_in sa;
            memset(&sa, 0, sizeof sa);
            sa.sin_family = AF_INET;
            sa.sin_port = htons(p.port);
            if ((p.flags & NETC_SOCK_BIND_ADDR) != 0)
                memcpy(&sa.sin_addr.s_addr, p.addr.addr, 4);
            else
                sa.sin_addr.s_addr = htonl(INADDR_ANY);
            if (bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) < 0)
                return failCreate(fd, mapErrno(Call::Bind, errno));
        }
        // Without this option a send to a broadcast address fails with EACCES, which callers would
        // see as VSOCK_E_OBJ.
        if ((r = setIntOption(fd, SOL_SOCKET, SO_BROADCAST, 1)) != 0) return failCreate(fd, r);
        if ((r = setIntOption(fd, IPPROTO_IP, IP_PKTINFO, 1)) != 0) return failCreate(fd, r);
        break;
    }
    default:
        return VSOCK_E_PAR;
    }
    *fdOut = fd;
    return 0;
}

}  // namespace

// ---- start-up -------------------------------------------------------------------

kerr_t vsock_wrap_startup(void) {
    // Generations are not reset here, so they keep counting over a restart of the module.
    for (auto& e : g_slots) {
        clearEntry(&e);
    }
    // Keeps a later startSlotsOnce from clearing the slots again and setting the generations back
    // to 0.
    g_slotsStarted = true;
    for (auto& p : g_poll) {
        // poll skips records with a negative descriptor; a 0 left here would make it watch
        // standard input.
        p.fd = -1;
        p.events = 0;
        p.revents = 0;
    }
    // The channel outlives the task, so a restarted module uses the same pair.
    if (g_wakeRead.load() < 0) {
        int pair[2];
        // Datagrams, so that each wake-up is one message. On failure both ends stay -1, and the
        // task reports that it could not start.
        if (socketpair(AF_UNIX, SOCK_DGRAM, 0, pair) < 0) return mapErrno(Call::Socket, errno);
        // Both ends non-blocking: a full channel already means "wake up", so a
        // waker never blocks, and the task drains without blocking.
        if (setNonBlocking(pair[0]) != 0 || setNonBlocking(pair[1]) != 0) {
            close(pair[0]);
            close(pair[1]);
            return VSOCK_E_SYS;
        }
        // Published only when both ends are ready, so a waker finds either -1 or a usable
        // non-blocking descriptor.
        g_wakeRead.store(pair[0]);
        g_wakeWrite.store(pair[1]);
    }
    // Drops wake-ups left from an earlier run. No request is lost by it, because the task looks at
    // the stop request and the wait flags after this and before its first poll.
    drainWakeups(g_wakeRead.load());
    // Armed once for the whole run: vsock_socketApiWrapperResetWaitEvent stops one record short of
    // this one.
    g_poll[VSOCK_SLOT_COUNT].fd = g_wakeRead.load();
    g_poll[VSOCK_SLOT_COUNT].events = POLLIN;
    return 0;
}

// Nothing is released: the wake-up pair stays open, and the next start-up finds it through
// g_wakeRead.
kerr_t vsock_wrap_cleanup(void) { return 0; }

// ---- sockets --------------------------------------------------------------------

kerr_t vsock_wrapCreateSock(int32_t* slot, const netc_sock_param* param, const netc_sock_option* option) {
    (void)option;
    if (slot == nullptr || param == nullptr) return VSOCK_E_PAR;
    *slot = -1;
    // The slot is taken before the OS socket is made, so a full table is answered without creating
    // a socket.
    const int32_t s = takeFreeSlot();
    if (s < 0) return VSOCK_E_NOMEM;
    int fd = -1;
    const kerr_t r = createOsSocket(*param, &fd);
    if (r != 0) {
        // createOsSocket has already closed its descriptor; only the slot has to be given back.
        clearEntry(&g_slots[s]);
        return r;
    }
    g_slots[s].fd = fd;
    // Kept for vsock_wrapSendUdp, which uses it as the source address, and for vsock_wrapAccept,
    // which hands it on to accepted sockets.
    g_slots[s].local = param->addr;
    *slot = s;
    // The slot has no owner yet. The socket task passes over it until vsock_wrapSetOwnerSocketInfo
    // has been called.
    return 0;
}

kerr_t vsock_wrapDeleteSock(int32_t slot) {
    vsock_wrap_entry* e = entryOf(slot);
    if (e == nullptr || !e->inUse) return VSOCK_E_PAR;
    kerr_t r = 0;
    // Only the status of close is kept for the return value; the steps below run in either case.
    if (e->fd >= 0 && close(e->fd) < 0) r = mapErrno(Call::Close, errno);
    // The slot is free whatever close answered: Linux releases the descriptor
    // even when close reports an error.
    clearEntry(e);
    // The socket task may be inside poll with this descriptor: until poll
    // returns it holds the socket open (a listener keeps its port, a peer sees
    // no end of the connection). Wake it so that it lets go.
    (void)vsock_socketApiWrapperSetEvent(nullptr);
    return r;
}

kerr_t vsock_wrapAccept(int32_t slot, netc_endpoint* peer, int32_t* newSlot) {
    vsock_wrap_entry* e = entryOf(slot);
    if (e == nullptr || e->fd < 0 || peer == nullptr || newSlot == nullptr) return VSOCK_E_PAR;
    *newSlot = -1;
    sockaddr_storage ss;
    socklen_t len = sizeof ss;
    const int fd = accept(e->fd, reinterpret_cast<sockaddr*>(&ss), &len);
    if (fd < 0) return mapErrno(Call::Accept, errno);
    // The connection is accepted before a slot is looked for. With a full table it is closed at
    // once and the peer sees it end; left in the queue, it would keep the listener readable and
    // wake the task again and again.
    const int32_t s = takeFreeSlot();
    if (s < 0) {
        close(fd);
        return VSOCK_E_NOMEM;
    }
    // On Linux an accepted socket does not inherit O_NONBLOCK from its listener, so the options of
    // a client socket are set again here. The first failure skips the rest and is the status
    // returned.
    kerr_t r = setNonBlocking(fd);
    if (r == 0) r = setIntOption(fd, IPPROTO_TCP, TCP_NODELAY, 1);
    if (r == 0) capRetransmitWait(fd);
    if (r != 0) {
        close(fd);
        clearEntry(&g_slots[s]);
        return r;
    }
    g_slots[s].fd = fd;
    // This is the address configured for the listener, not the one the connection arrived on;
    // vsock_wrapGetLocalEndpoint asks the kernel for that.
    g_slots[s].local = e->local;
    fromSockaddr(ss, peer);
    *newSlot = s;
    return 0;
}

kerr_t vsock_wrapConnect(int32_t slot, const netc_endpoint* remote) {
    vsock_wrap_entry* e = entryOf(slot);
    if (e == nullptr || e->fd < 0 || remote == nullptr) return VSOCK_E_PAR;
    sockaddr_storage ss;
    const socklen_t len = toSockaddr(*remote, &ss);
    // The socket is non-blocking, so the usual answer is EINPROGRESS, returned as VSOCK_E_WBLK.
    // The outcome is then fetched with vsock_wrapGetConnectResult once the socket is writable.
    if (connect(e->fd, reinterpret_cast<sockaddr*>(&ss), len) == 0) return 0;
    return mapErrno(Call::Connect, errno);
}

kerr_t vsock_wrapSendTcp(int32_t slot, const void* data, uint32_t length, int32_t* sent) {
    vsock_wrap_entry* e = entryOf(slot);
    if (e == nullptr || e->fd < 0 || sent == nullptr || (data == nullptr && length > 0)) return VSOCK_E_PAR;
    *sent = 0;
    // May take only part of the data: with room for 4000 of 10000 bytes, `*sent` is 4000 and the
    // status is 0, and the caller has to send the rest. With MSG_NOSIGNAL a closed connection
    // gives EPIPE, hence VSOCK_E_OBJ, instead of a signal that would end the process.
    const ssize_t n = send(e->fd, data, length, MSG_NOSIGNAL);
    if (n < 0) return mapErrno(Call::Send, errno);
    *sent = (int32_t)n;
    return 0;
}

kerr_t vsock_wrapSendUdp(int32_t slot, const void* data, uint32_t length, const netc_endpoint* destination) {
    vsock_wrap_entry* e = entryOf(slot);
    if (e == nullptr || e->fd < 0 || destination == nullptr || (data == nullptr && length > 0))
        return VSOCK_E_PAR;
    sockaddr_storage ss;
    const socklen_t len = toSockaddr(*destination, &ss);
    iovec iov;
    // The cast is needed because iovec serves both directions; sendmsg only reads the data.
    iov.iov_base = const_cast<void*>(data);
    iov.iov_len = length;
    // One packet-info message: interface 0, source = the socket's configured
    // local IPv4 address, so that datagrams leave from that address.
    alignas(cmsghdr) unsigned char control[CMSG_SPACE(sizeof(in_pktinfo))];
    memset(control, 0, sizeof control);
    msghdr msg;
    memset(&msg, 0, sizeof msg);
    msg.msg_name = &ss;
    msg.msg_namelen = len;
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;
    // CMSG_FIRSTHDR works from msg_control and msg_controllen, so both must be set before it; with
    // a length of 0 it would give null.
    cmsghdr* c = CMSG_FIRSTHDR(&msg);
    c->cmsg_level = IPPROTO_IP;
    c->cmsg_type = IP_PKTINFO;
    c->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
    in_pktinfo info;
    memset(&info, 0, sizeof info);
    // With any other family the source stays zero and the kernel chooses it from the route.
    if (e->local.family == NETC_AF_INET) memcpy(&info.ipi_spec_dst.s_addr, e->local.addr, 4);
    memcpy(CMSG_DATA(c), &info, sizeof info);
    const ssize_t n = sendmsg(e->fd, &msg, MSG_NOSIGNAL);
    if (n < 0) return mapErrno(Call::Send, errno);
    // The byte count itself is the result, unlike vsock_wrapSendTcp, which returns 0 and reports
    // the count through `sent`. An empty datagram gives 0.
    return (kerr_t)n;
}

kerr_t vsock_wrapRecvTcp(int32_t slot, void* buffer, uint32_t size, int32_t* received) {
    vsock_wrap_entry* e = entryOf(slot);
    if (e == nullptr || e->fd < 0 || received == nullptr || buffer == nullptr) return VSOCK_E_PAR;
    *received = 0;
    // A result of 0 bytes with status 0 means that the peer has ended its side, provided `size`
    // was not 0. "Nothing there yet" is a different answer, VSOCK_E_WBLK.
    const ssize_t n = recv(e->fd, buffer, size, 0);
    if (n < 0) return mapErrno(Call::Recv, errno);
    *received = (int32_t)n;
    return 0;
}

// `*received` can be larger than `size`, which is how a caller detects a cut datagram: 2000 bytes
// arriving for a 1500-byte buffer give 2000, but only the first 1500 are in the buffer. The rest
// is lost, so the caller must limit its reads to `size`.
kerr_t vsock_wrapRecvUdp(int32_t slot, void* buffer, uint32_t size, netc_endpoint* sender, int32_t* received) {
    vsock_wrap_entry* e = entryOf(slot);
    if (e == nullptr || e->fd < 0 || received == nullptr || buffer == nullptr || sender == nullptr)
        return VSOCK_E_PAR;
    *received = 0;
    sockaddr_storage ss;
    socklen_t len = sizeof ss;
    memset(&ss, 0, sizeof ss);
    // The datagram's own length, also when it is longer than the buffer.
    const ssize_t n = recvfrom(e->fd, buffer, size, MSG_TRUNC, reinterpret_cast<sockaddr*>(&ss), &len);
    if (n < 0) {
        // The sender is cleared on failure too, so it does not keep the address of an earlier
        // datagram.
        memset(sender, 0, sizeof *sender);
        return mapErrno(Call::Recv, errno);
    }
    fromSockaddr(ss, sender);
    *received = (int32_t)n;
    return 0;
}

kerr_t vsock_wrapGetLocalEndpoint(int32_t slot, netc_endpoint* local) {
    vsock_wrap_entry* e = entryOf(slot);
    if (e == nullptr || e->fd < 0 || local == nullptr) return VSOCK_E_PAR;
    sockaddr_storage ss;
    socklen_t len = sizeof ss;
    memset(&ss, 0, sizeof ss);
    // Asks the kernel instead of using `e->local`, so a port the kernel assigned is reported as
    // well.
    if (getsockname(e->fd, reinterpret_cast<sockaddr*>(&ss), &len) < 0) return mapErrno(Call::SockOpt, errno);
    fromSockaddr(ss, local);
    return 0;
}

// Reading SO_ERROR also clears it, so a result can be collected once; a second call would answer
// 0. It is 0 as well while the connection is still being set up, so the answer means "connected"
// only after the socket has become writable.
kerr_t vsock_wrapGetConnectResult(int32_t slot) {
    vsock_wrap_entry* e = entryOf(slot);
    if (e == nullptr || e->fd < 0) return VSOCK_E_PAR;
    int err = 0;
    socklen_t len = sizeof err;
    if (getsockopt(e->fd, SOL_SOCKET, SO_ERROR, &err, &len) < 0) return mapErrno(Call::SockOpt, errno);
    // A refused connection becomes VSOCK_E_OBJ here and one that timed out VSOCK_E_TIMEOUT, the
    // same codes a direct failure of connect gives.
    return mapErrno(Call::Connect, err);
}

kerr_t vsock_wrap_shutdown(int32_t slot, int32_t how) {
    vsock_wrap_entry* e = entryOf(slot);
    // 1 ends sending only, 2 ends both directions; ending only the receiving side is not offered.
    // The descriptor and the slot stay in use until vsock_wrapDeleteSock.
    if (e == nullptr || e->fd < 0 || (how != 1 && how != 2)) return VSOCK_E_PAR;
    if (shutdown(e->fd, how == 1 ? SHUT_WR : SHUT_RDWR) < 0) return mapErrno(Call::Shutdown, errno);
    return 0;
}

kerr_t vsock_wrapSetOwnerSocketInfo(int32_t slot, struct vsock_sock_manage* table, int32_t index) {
    vsock_wrap_entry* e = entryOf(slot);
    // -1 is refused because it marks a slot without an owner.
    if (e == nullptr || table == nullptr || index == -1) return VSOCK_E_PAR;
    e->ownerTable = table;
    e->ownerIndex = index;
    return 0;
}

// A slot without an owner is not an error: the status is 0 and `*table` is null.
kerr_t vsock_wrapGetOwnerSocketInfo(int32_t slot, struct vsock_sock_manage** table, int32_t* index) {
    vsock_wrap_entry* e = entryOf(slot);
    if (e == nullptr || table == nullptr || index == nullptr) return VSOCK_E_PAR;
    *table = e->ownerTable;
    *index = e->ownerIndex;
    return 0;
}

// The result points into the table and is no copy, so its fields may change as soon as the table
// lock is released. Null for a number out of range.
const vsock_wrap_entry* vsock_wrapGetEntry(int32_t slot) {
    startSlotsOnce();
    return entryOf(slot);
}

// ---- poll records -------------------------------------------------------------------

kerr_t vsock_socketApiWrapperResetWaitEvent(int32_t* flag) {
    if (flag == nullptr) return VSOCK_E_PAR;
    // Stops before the last record, so the wake-up channel stays armed from cycle to cycle.
    for (int i = 0; i < VSOCK_SLOT_COUNT; ++i) {
        g_poll[i].fd = -1;
        g_poll[i].events = 0;
        g_poll[i].revents = 0;
    }
    *flag = 1;
    return 0;
}

kerr_t vsock_socketApiWrapperAddWaitEvent(int32_t slot, uint8_t readable, uint8_t writable, uint8_t exceptional) {
    vsock_wrap_entry* e = entryOf(slot);
    if (e == nullptr) return VSOCK_E_PAR;
    // A slot without a descriptor is not an error; its record keeps the -1 from the reset and poll
    // skips it.
    if (e->fd < 0) return 0;
    short events = 0;
    if (readable) events |= POLLIN;
    if (writable) events |= POLLOUT;
    if (exceptional) events |= POLLPRI;
    // Without a flag the record is left out of the wait.
    g_poll[slot].fd = events != 0 ? e->fd : -1;
    // The record holds its own copy of descriptor and events. poll runs without the table lock, so
    // the slot may be cleared or taken again while these values are in use.
    g_poll[slot].events = events;
    g_poll[slot].revents = 0;
    return 0;
}

kerr_t vsock_socketApiWrapperWaitEvent(int32_t timeoutMs) {
    g_poll[VSOCK_SLOT_COUNT].revents = 0;
    // A negative timeout waits without limit. A wait broken off by a signal also counts as n < 0
    // and gives VSOCK_E_SYS, upon which the socket task starts its cycle over.
    const int n = poll(g_poll, VSOCK_SLOT_COUNT + 1, timeoutMs);
    if (n == 0) return VSOCK_E_TIMEOUT;
    if (n < 0) return VSOCK_E_SYS;
    // Emptied before the ready sockets are handled, so a wake-up that comes in during that work
    // stays queued and ends the next poll.
    if (g_poll[VSOCK_SLOT_COUNT].revents & POLLIN) drainWakeups(g_poll[VSOCK_SLOT_COUNT].fd);
    return 0;
}

kerr_t vsock_socketApiWrapperGetEvent(int32_t slot, uint8_t* readable, uint8_t* writable, uint8_t* exceptional) {
    vsock_wrap_entry* e = entryOf(slot);
    if (e == nullptr || readable == nullptr || writable == nullptr || exceptional == nullptr) return VSOCK_E_PAR;
    *readable = *writable = *exceptional = 0;
    // A slot deleted while poll was running has no descriptor any more and reports nothing, as
    // does one that was not armed.
    if (e->fd < 0 || g_poll[slot].fd < 0) return 0;
    const short rev = g_poll[slot].revents;
    const short armed = g_poll[slot].events;
    *readable = (rev & POLLIN) != 0;
    *writable = (rev & POLLOUT) != 0;
    *exceptional = (rev & POLLPRI) != 0;
    // An error or hang-up alone wakes poll on every request; hand it to the
    // armed handlers, whose next call collects the error. Dropping it would
    // leave the socket ready and the task spinning.
    if (rev & (POLLERR | POLLHUP | POLLNVAL)) {
        // For example, a refused connection that was armed for POLLOUT may report only POLLERR and
        // POLLHUP; it is passed on as writable, so that its handler can fetch the error.
        if (armed & POLLIN) *readable = 1;
        if (armed & POLLOUT) *writable = 1;
    }
    return 0;
}

kerr_t vsock_socketApiWrapperSetEvent(void* argument) {
    (void)argument;
    // Touches nothing but the atomic descriptor, so no lock is needed to call it. What is sent
    // carries no meaning; drainWakeups discards it.
    const int fd = g_wakeWrite.load();
    if (fd < 0) return VSOCK_E_OBJ;
    // A full channel already wakes the task: the failed write is not an error.
    (void)send(fd, "VSOC", 4, MSG_NOSIGNAL | MSG_DONTWAIT);
    return 0;
}

// ---- multicast, local addresses -------------------------------------------------

kerr_t vsock_wrapAddMulticast(int32_t slot, const netc_addr* local, const netc_addr* group) {
    // Joining the same group twice on one interface gives EADDRINUSE, which the option table does
    // not list, so the caller gets VSOCK_E_SYS.
    return setMembership(slot, local, group, IP_ADD_MEMBERSHIP);
}

kerr_t vsock_wrapDelMulticast(int32_t slot, const netc_addr* local, const netc_addr* group) {
    return setMembership(slot, local, group, IP_DROP_MEMBERSHIP);
}

// The two functions must belong together: the list made by `get` is handed to `release`. Null for
// either one brings the system's functions back.
void vsock_wrapSetIfAddrsQuery(vsock_getifaddrs_fn get, vsock_freeifaddrs_fn release) {
    g_getIfAddrs.store(get);
    g_freeIfAddrs.store(release);
}

namespace {

bool isUp(const ifaddrs* a) { return (a->ifa_flags & IFF_UP) != 0; }
bool isLoopback(const ifaddrs* a) { return (a->ifa_flags & IFF_LOOPBACK) != 0; }

// getifaddrs gives one entry per address, so several entries with the same name describe one
// interface. Entries without a name match nothing, not even each other.
bool sameName(const ifaddrs* a, const ifaddrs* b) {
    return a->ifa_name != nullptr && b->ifa_name != nullptr && strcmp(a->ifa_name, b->ifa_name) == 0;
}

// The entry that names interface `number`, or null.
const ifaddrs* chooseInterface(const ifaddrs* list, int32_t number) {
    // Number 0 stands for the loopback interface; the others count from 1. The result points into
    // `list`, so it is valid only until the list is released.
    if (number == 0) {
        for (const ifaddrs* a = list; a != nullptr; a = a->ifa_next)
            if (isUp(a) && isLoopback(a) && a->ifa_name != nullptr) return a;
        return nullptr;
    }
    // The n-th distinct name, in list order, among the entries that are up and
    // not loopback. Counted by looking back, so no list of names is needed.
    int32_t seen = 0;
    // With the entries lo, eth0, wlan0, eth0 all up, number 1 is eth0 and 2 is wlan0; the second
    // eth0 is not counted again, so 3 gives null.
    for (const ifaddrs* a = list; a != nullptr; a = a->ifa_next) {
        if (!isUp(a) || isLoopback(a) || a->ifa_name == nullptr) continue;
        bool earlier = false;
        for (const ifaddrs* b = list; b != a; b = b->ifa_next) {
            // Must apply the same conditions as the outer loop. If an entry that is down counted
            // as earlier, an interface whose first entry was skipped would never get a number.
            if (isUp(b) && !isLoopback(b) && sameName(a, b)) {
                earlier = true;
                break;
            }
        }
        if (!earlier && ++seen == number) return a;
    }
    return nullptr;
}

// Counts the leading one bits: ffff:ffff:ffff:fff0:: has seven full bytes, 56 bits, and four more
// from 0xF0, which gives 60.
uint32_t prefixLength(const sockaddr_in6* mask) {
    uint32_t bits = 0;
    for (int i = 0; i < 16; ++i) {
        uint8_t b = mask->sin6_addr.s6_addr[i];
        while (b & 0x80) {
            ++bits;
            b = (uint8_t)(b << 1);
        }
        // Tests the stored byte because `b` has been shifted. The first byte that is not full ends
        // the prefix.
        if (mask->sin6_addr.s6_addr[i] != 0xFF) break;
    }
    return bits;
}

}  // namespace

kerr_t vsock_wrapGetLocalAddr(int32_t interfaceNumber, int32_t family, netc_if_addr* out, uint32_t count) {
    // `family` is 4, 6 or 0 for both; these are plain numbers, not the NETC_ constants that are
    // written to the results.
    if (interfaceNumber < 0 || (family != 0 && family != 4 && family != 6) || out == nullptr || count == 0)
        return VSOCK_E_PAR;
    vsock_getifaddrs_fn get = g_getIfAddrs.load();
    vsock_freeifaddrs_fn release = g_freeIfAddrs.load();
    if (get == nullptr || release == nullptr) {
        get = &getifaddrs;
        release = &freeifaddrs;
    }
    ifaddrs* list = nullptr;
    if (get(&list) != 0) return VSOCK_E_FAIL;
    const ifaddrs* chosen = chooseInterface(list, interfaceNumber);
    if (chosen == nullptr) {
        release(list);
        return VSOCK_E_NOEXS;
    }
    uint32_t written = 0;
    // IPv4 addresses come first. With family 0 and a small `count` they can use up the space: two
    // IPv4 addresses and a count of 2 leave no room for an IPv6 one, and the result does not show
    // it.
    if (family != 6) {
        for (const ifaddrs* a = list; a != nullptr && written < count; a = a->ifa_next) {
            if (!sameName(a, chosen) || !isUp(a) || a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_INET)
                continue;
            netc_if_addr& r = out[written++];
            r.family = NETC_AF_INET;
            memset(r.addr, 0, sizeof r.addr);
            memcpy(r.addr, &reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr.s_addr, 4);
            // For IPv4 `mask` holds the netmask bytes in network order, for IPv6 the prefix length
            // as a number, so readers must look at the family first. Without a netmask it is 0 in
            // both cases.
            uint32_t mask = 0;
            if (a->ifa_netmask != nullptr && a->ifa_netmask->sa_family == AF_INET)
                memcpy(&mask, &reinterpret_cast<const sockaddr_in*>(a->ifa_netmask)->sin_addr.s_addr, 4);
            r.mask = mask;
        }
    }
    if (family != 4) {
        for (const ifaddrs* a = list; a != nullptr && written < count; a = a->ifa_next) {
            if (!sameName(a, chosen) || !isUp(a) || a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_INET6)
                continue;
            const auto* s6 = reinterpret_cast<const sockaddr_in6*>(a->ifa_addr);
            netc_if_addr& r = out[written++];
            r.family = NETC_AF_INET6;
            memcpy(r.addr, s6->sin6_addr.s6_addr, 16);
            // Link-local is fe80::/10, so only the upper two bits of the second byte count: fe9a
            // passes since 0x9A & 0xC0 is 0x80, fec0 does not.
            const bool linkLocal = s6->sin6_addr.s6_addr[0] == 0xFE && (s6->sin6_addr.s6_addr[1] & 0xC0) == 0x80;
            r.scope_id = linkLocal ? __builtin_bswap32(s6->sin6_scope_id) : 0;
            r.mask = a->ifa_netmask != nullptr ? prefixLength(reinterpret_cast<const sockaddr_in6*>(a->ifa_netmask)) : 0;
        }
    }
    // `chosen` and the addresses read above live in this list, so it is released after the last of
    // them has been copied.
    release(list);
    // 0 means that the interface exists but has no address of the wanted family; an interface that
    // does not exist gives VSOCK_E_NOEXS.
    return (kerr_t)written;
}

kerr_t vsock_wrapCanSendMulticast(void) {
    // The version test exists for one desktop release whose stack cannot send
    // multicast from this layer; Linux has no such release: always 1.
    return 1;
}

// Sends nothing; every call answers VSOCK_E_FAIL.
kerr_t vsock_wrapSendGARP(void) { return VSOCK_E_FAIL; }
