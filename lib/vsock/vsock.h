// Socket layer: the only code of the program that touches BSD sockets.
//
// Sockets live in one process-wide table of 64 elements over 32 OS
// descriptors. Every OS socket is non-blocking, and one task, "VSOCK", waits on
// all of them with a single poll and performs the accept, connect, send and
// receive calls. A request function records the operation, wakes the task and
// answers VSOCK_E_WBLK; the task completes it and reports the result through
// the socket's callback, which runs in the socket task with the table lock
// held: a callback must only record the event and wake its owner, never call
// back into this layer. (The at-once TCP forms answer in the caller's thread
// what the OS does at once and leave only the rest to the task.)
//
// This header is the public face (the vsock_wrappedSocket functions, the
// records they take and the address text conversions). The table and the wrap
// over the BSD calls are in vsock_sock.h and vsock_wrap.h.
#ifndef VSOCK_VSOCK_H
#define VSOCK_VSOCK_H

#include <stdint.h>

#include "klib/klib_status.h"

#ifdef __cplusplus
extern "C" {
#endif

// ---- status codes -----------------------------------------------------------

enum : kerr_t {
    VSOCK_E_SYS = (kerr_t)0xface0000,      // system error without a closer mapping
    VSOCK_E_PAR = (kerr_t)0xface0001,      // bad argument, handle or index
    VSOCK_E_NOEXS = (kerr_t)0xface0002,    // socket not active; request aborted by a close
    VSOCK_E_OBJ = (kerr_t)0xface0003,      // wrong state or kind; module not running; refused
    VSOCK_E_NOMEM = (kerr_t)0xface0004,    // no free slot or element, datagram queue full
    VSOCK_E_WBLK = (kerr_t)0xface0005,     // accepted and pending; the result comes later
    VSOCK_E_TIMEOUT = (kerr_t)0xface0006,  // the request's time-out expired
    VSOCK_E_BOVR = (kerr_t)0xface0007,     // caller's buffer smaller than the datagram
    VSOCK_E_NODATA = (kerr_t)0xface0008,   // no datagram queued
    VSOCK_E_FAIL = (kerr_t)0x80000000,     // general failure (interfaces, text, unsupported)
};

// ---- records ----------------------------------------------------------------

// Address family; every other value is refused where the family is tested.
enum _E_NETC_AF : int32_t {
    NETC_AF_INET = 4,
    NETC_AF_INET6 = 6,
};

// An IPv4 address uses the first four bytes (network order), the rest zero.
// The scope id is kept byte-swapped relative to the OS socket address.
typedef struct netc_addr {
    _E_NETC_AF family;
    uint8_t addr[16];
    uint32_t scope_id;
} netc_addr;

typedef struct netc_endpoint {
    uint16_t port;  // host order
    netc_addr addr;
} netc_endpoint;

enum : int32_t {
    NETC_SOCK_UDP = 0,
    NETC_SOCK_TCP_SERVER = 1,
    NETC_SOCK_TCP_CLIENT = 2,
};

// A UDP socket with a port is bound to the wildcard address unless the flag
// asks for its own address: the address then also decides which datagrams
// arrive (a socket that joins groups keeps the wildcard, or it would hear
// none of them).
#define NETC_SOCK_BIND_ADDR 0x1u

typedef struct netc_sock_param {
    int32_t kind;    // NETC_SOCK_*
    uint16_t port;   // local port; a UDP socket with port 0 is not bound
    netc_addr addr;  // local address: the source of sent datagrams
    uint32_t flags;  // NETC_SOCK_BIND_ADDR, else 0
} netc_sock_param;

// Completion events and what their result carries.
enum : uint32_t {
    NETC_CB_ACCEPT = 0,    // socket id of the new connection, or a status
    NETC_CB_CONNECT = 1,   // 0 when connected, or a status
    NETC_CB_SEND_TCP = 2,  // bytes sent for the request, or a status
    NETC_CB_RECV_TCP = 3,  // bytes received (0: the peer closed), or a status
    NETC_CB_SEND_UDP = 4,  // bytes sent, or a status
    NETC_CB_RECV_UDP = 5,  // length of the datagram now queued, or a status
};

typedef struct netc_sock_cb_prm {
    uint32_t event;
    int32_t result;
} netc_sock_cb_prm;

// The return value is ignored.
typedef int32_t (*netc_sock_callback)(int32_t socketId, netc_sock_cb_prm* prm);

#define NETC_CB_OPTION 0x40u  // option flag: the callback is valid

typedef struct netc_sock_option {
    uint32_t flags;
    uint64_t reserved;  // callers pass 0
    netc_sock_callback callback;
} netc_sock_option;

// Filled by the local-address query.
typedef struct netc_if_addr {
    _E_NETC_AF family;
    uint8_t addr[16];
    uint32_t scope_id;  // link-local IPv6 only, else 0
    uint32_t mask;      // IPv4: netmask bytes in network order; IPv6: prefix length
} netc_if_addr;

// ---- module -------------------------------------------------------------------

// Starts the socket task. 0 also when already started; 0x80000000 when the
// table lock, the module lock or the task cannot be made, or the task does not
// report ready within its bound (the state then stays stopped).
kerr_t vsock_wrappedSocketInitModule(void);
// Stops the socket task. Sockets are not closed: delete them first.
// 0x80000000 when the task does not end within its bound.
kerr_t vsock_wrappedSocketEndModule(void);
kerr_t vsock_wrappedSocketSetStateCallback(void (*callback)(int32_t state));

struct vsock_sock_manage;
kerr_t vsock_wrappedSocketGetSocketManage(struct vsock_sock_manage** table);

// ---- sockets (every function below: VSOCK_E_OBJ unless the module runs) -------

// The new socket id (0..63) or an error.
kerr_t vsock_wrappedSocketCreateSock(const netc_sock_param* param, const netc_sock_option* option);
kerr_t vsock_wrappedSocketDeleteSock(int32_t id);
kerr_t vsock_wrappedSocketSetSockOption(int32_t id, const netc_sock_option* option);
kerr_t vsock_wrappedSocketGetSockOption(int32_t id, netc_sock_option* option);
kerr_t vsock_wrappedSocketGetSockStatus(int32_t id);
// Time-outs in milliseconds: 0 expires at the next poll of the request, -1 never.
kerr_t vsock_wrappedSocketAccept(int32_t id, netc_endpoint* peer, int32_t timeoutMs);
kerr_t vsock_wrappedSocketConnect(int32_t id, const netc_endpoint* remote, int32_t timeoutMs);
kerr_t vsock_wrappedSocketShutdown(int32_t id);
kerr_t vsock_wrappedSocketAbort(int32_t id);
kerr_t vsock_wrappedSocketSendTcp(int32_t id, const void* data, uint32_t length, int32_t timeoutMs);
kerr_t vsock_wrappedSocketRecvTcp(int32_t id, void* buffer, uint32_t size, int32_t timeoutMs);
// The same two requests for a caller that takes a result at once (the VCOM
// TCP sockets): what the OS completes in the caller's thread is answered
// there, with no callback and no hand-over to the socket task; the rest goes
// on as above. The send answers the byte count when the OS took every byte,
// else VSOCK_E_WBLK (the task sends the rest and reports the whole count) or
// an error. The receive answers 0 with the completion in *result (the bytes
// received, 0 when the peer closed, or the OS error) when the OS had data or
// an answer, else VSOCK_E_WBLK (armed; the callback reports it) or an error
// of the request.
kerr_t vsock_wrappedSocketSendTcpAtOnce(int32_t id, const void* data, uint32_t length, int32_t timeoutMs);
kerr_t vsock_wrappedSocketRecvTcpAtOnce(int32_t id, void* buffer, uint32_t size, int32_t timeoutMs,
                                        int32_t* result);
kerr_t vsock_wrappedSocketSendUdp(int32_t id, const void* data, uint32_t length,
                                  const netc_endpoint* destination, int32_t timeoutMs);
// Takes one queued datagram; never waits. Its length, VSOCK_E_NODATA,
// VSOCK_E_BOVR (a datagram longer than size, dropped unread: the next call
// takes the next one) or an error.
kerr_t vsock_wrappedSocketRecvUdp(int32_t id, void* buffer, uint32_t size, netc_endpoint* sender);
kerr_t vsock_wrappedSocketRecvUdpWithBuf(int32_t id);
// The local address and port of a socket (for an accepted connection the
// address its peer reached); 0 or an error.
kerr_t vsock_wrappedSocketGetLocalEndpoint(int32_t id, netc_endpoint* local);

// Interface 0 is the loopback interface, 1.. the distinct names of the other
// interfaces that are up; family 0 (both), 4 or 6. The number of records written.
kerr_t vsock_wrappedSocketGetLocalAddr(int32_t interfaceNumber, int32_t family, netc_if_addr* out,
                                       uint32_t count);
// Address management belongs to the system here: these succeed without effect.
kerr_t vsock_wrappedSocketSetLocalAddr(void);
kerr_t vsock_wrappedSocketGetDnsServAddr(void);
kerr_t vsock_wrappedSocketSetDnsServAddr(void);
kerr_t vsock_wrappedSocketGetDefaultGwAddr(void);
kerr_t vsock_wrappedSocketSetDefaultGwAddr(void);
kerr_t vsock_wrappedSocketRslvHostAddr(void);

// Joins (leaves) the group on every active UDP socket; the id is not used.
kerr_t vsock_wrappedSocketAddMulticastAddr(int32_t id, const netc_addr* group);
kerr_t vsock_wrappedSocketDelMulticastAddr(int32_t id, const netc_addr* group);
// 1 when multicast can be sent from this layer, else 0. No state check.
kerr_t vsock_wrappedSocketCanSendMulticast(void);
// Always 0x80000000: gratuitous ARP is not supported. No state check.
kerr_t vsock_wrappedSocketSendGARP(void);

// ---- address text -------------------------------------------------------------

// Family 4 or 6. 0 with the output written (scope 0); VSOCK_E_PAR for null
// arguments or another family; 0x80000000 (or VSOCK_E_SYS for a character
// after a last octet written "0") for text that does not parse.
kerr_t vsock_pton(int32_t family, const char* text, netc_addr* out);
// 0 with NUL-terminated text; VSOCK_E_PAR for null arguments, size 0 or another
// family; 0x80000000 when the text and its terminator do not fit (nothing written).
kerr_t vsock_ntop(const netc_addr* address, char* text, uint32_t size);

#ifdef __cplusplus
}
#endif

#endif
