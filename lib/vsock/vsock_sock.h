// The socket table, its per-socket state machines, the socket task and the
// per-socket datagram queue.
//
// Request functions are called with the table lock held (the wrapped API takes
// it); the socket task holds it while it computes the wait flags and while it
// processes one ready socket. Callbacks run with the lock held.
#ifndef VSOCK_VSOCK_SOCK_H
#define VSOCK_VSOCK_SOCK_H

#include <stdint.h>

#include "oswrap/oswrap.h"
#include "vsock/vsock.h"

#ifdef __cplusplus
extern "C" {
#endif

#define VSOCK_SOCKET_COUNT 64
#define VSOCK_RX_SCRATCH 2048
#define VSOCK_UDP_QUEUE_WORDS 0x4000u

// Element states.
enum : uint32_t {
    VSOCK_ELEM_FREE = 0,
    VSOCK_ELEM_RESERVED = 1,
    VSOCK_ELEM_ACTIVE = 3,
};

// Element modes.
enum : uint32_t {
    VSOCK_MODE_NONE = 0,
    VSOCK_MODE_UDP = 1,
    VSOCK_MODE_TCP_CLIENT = 2,
    VSOCK_MODE_TCP_LISTENER = 3,
    VSOCK_MODE_TCP_ACCEPTED = 4,
};

// Request states (see the table beside vsock_sock.cpp's processing).
enum : uint32_t {
    VSOCK_REQ_IDLE = 0,
    VSOCK_ACC_WAITING = 1,
    VSOCK_ACC_DONE = 2,
    VSOCK_SEND_REQUESTED = 2,
    VSOCK_SEND_SENT = 3,
    VSOCK_SEND_DONE = 4,
    VSOCK_RECV_ARMED = 2,
    VSOCK_RECV_DONE = 3,
    VSOCK_CONN_PROGRESS = 2,
    VSOCK_CONN_CONNECTED = 3,
    VSOCK_CONN_FAILED = 4,
};

// The send request (UDP, client, accepted) or the accept request (listener).
typedef struct vsock_tx_request {
    uint32_t state;
    const uint8_t* data;
    uint32_t length;
    int32_t done;  // bytes done, or the stored result
    const void* token;
    uint8_t timerRunning;
    T_TIMER_MS timer;
    netc_endpoint destination;  // UDP
    // Listener.
    int32_t acceptedSlot;
    netc_endpoint acceptedPeer;
    netc_endpoint* acceptOut;
    const void* acceptToken;
    int32_t openAccepted;
} vsock_tx_request;

typedef struct vsock_rx_request {
    uint32_t state;
    uint8_t* buffer;
    uint32_t size;
    int32_t length;  // stored length or result
    const void* token;
    uint8_t timerRunning;
    T_TIMER_MS timer;
} vsock_rx_request;

// A ring of 32-bit words holding one record per datagram: the sender in 7
// words, the length in one, the data padded to whole words. Never completely
// full: free space is (read - write - 1) modulo the size.
typedef struct vsock_rx_udp_condition {
    uint32_t words[VSOCK_UDP_QUEUE_WORDS];
    uint32_t readIndex;
    uint32_t writeIndex;
} vsock_rx_udp_condition;

struct vsock_sock_element;

typedef struct vsock_tcp_part {
    vsock_rx_request rx;
    uint8_t scratch[VSOCK_RX_SCRATCH];
    uint32_t connectState;             // client
    int32_t connectResult;             // client
    const void* connectToken;          // client
    uint8_t connectTimerRunning;       // client
    T_TIMER_MS connectTimer;           // client
    struct vsock_sock_element* parent; // accepted connection: its listener
} vsock_tcp_part;

typedef struct vsock_udp_part {
    uint32_t rxState;
    int32_t rxResult;
    vsock_rx_udp_condition queue;
    uint8_t scratch[VSOCK_RX_SCRATCH];
} vsock_udp_part;

typedef struct vsock_sock_element {
    uint32_t state;
    int32_t kind;
    netc_endpoint endpoint;  // local, or the peer of an accepted connection
    uint32_t flags;  // of the creation record
    netc_sock_option option;
    int32_t slot;  // descriptor slot, -1 when none
    uint64_t userValue;
    uint32_t mode;
    vsock_tx_request tx;
    union {
        vsock_tcp_part tcp;
        vsock_udp_part udp;
    } u;
} vsock_sock_element;

struct vsock_sock_manage;

typedef struct vsock_sock_ops {
    vsock_sock_element* (*getElement)(struct vsock_sock_manage* table, int32_t index);
    kerr_t (*close)(struct vsock_sock_manage* table, int32_t index, vsock_sock_element* element);
    kerr_t (*udpReadable)(struct vsock_sock_manage*, int32_t, vsock_sock_element*);
    kerr_t (*udpWritable)(struct vsock_sock_manage*, int32_t, vsock_sock_element*);
    kerr_t (*listenerReadable)(struct vsock_sock_manage*, int32_t, vsock_sock_element*);
    kerr_t (*acceptedReadable)(struct vsock_sock_manage*, int32_t, vsock_sock_element*);
    kerr_t (*acceptedWritable)(struct vsock_sock_manage*, int32_t, vsock_sock_element*);
    kerr_t (*clientReadable)(struct vsock_sock_manage*, int32_t, vsock_sock_element*);
    kerr_t (*clientWritable)(struct vsock_sock_manage*, int32_t, vsock_sock_element*);
    kerr_t (*clientExceptional)(struct vsock_sock_manage*, int32_t, vsock_sock_element*);
} vsock_sock_ops;

typedef kerr_t (*vsock_lock_function)(int32_t operation, int32_t take);

typedef struct vsock_sock_manage {
    uint32_t initialised;
    uint32_t count;
    vsock_sock_element elements[VSOCK_SOCKET_COUNT];
    vsock_lock_function lock;
    const vsock_sock_ops* ops;
} vsock_sock_manage;

// Readiness flags of one socket: readable, writable, exceptional.
typedef struct vsock_wait_flags {
    uint8_t readable;
    uint8_t writable;
    uint8_t exceptional;
} vsock_wait_flags;

// ---- table --------------------------------------------------------------------

// Sets up a table with the standard operations (no lock function: the caller
// sets one). The process-wide table comes from vsock_wrappedSocketGetSocketManage.
kerr_t vsock_sockManageInitialize(vsock_sock_manage* table);
kerr_t vsock_sockManageLock(vsock_sock_manage* table, int32_t operation, int32_t take);
kerr_t vsock_sockManageGetFree(vsock_sock_manage* table, int32_t* index);
kerr_t vsock_sockManageGetFreeAccept(vsock_sock_manage* table, int32_t* index);
kerr_t vsock_sock_core_create(vsock_sock_manage* table, int32_t index, const netc_sock_param* param,
                              const netc_sock_option* option, uint64_t userValue);
kerr_t vsock_sock_core_accept(vsock_sock_manage* table, int32_t index, netc_endpoint* peer,
                              const void* token, int32_t timeoutMs);
kerr_t vsock_sock_core_connect(vsock_sock_manage* table, int32_t index, const netc_endpoint* remote,
                               const void* token, int32_t timeoutMs);
kerr_t vsock_sock_core_sendTcp(vsock_sock_manage* table, int32_t index, const void* data,
                               uint32_t length, const void* token, int32_t timeoutMs);
kerr_t vsock_sock_core_recvTcp(vsock_sock_manage* table, int32_t index, void* buffer, uint32_t size,
                               const void* token, int32_t timeoutMs);
// The forms that complete at once what the OS does at once (see
// vsock_wrappedSocketSendTcpAtOnce and vsock_wrappedSocketRecvTcpAtOnce).
kerr_t vsock_sock_core_sendTcpAtOnce(vsock_sock_manage* table, int32_t index, const void* data,
                                     uint32_t length, const void* token, int32_t timeoutMs);
kerr_t vsock_sock_core_recvTcpAtOnce(vsock_sock_manage* table, int32_t index, void* buffer, uint32_t size,
                                     const void* token, int32_t timeoutMs, int32_t* result);
kerr_t vsock_sock_core_sendUdp(vsock_sock_manage* table, int32_t index, const void* data,
                               uint32_t length, const netc_endpoint* destination, const void* token,
                               int32_t timeoutMs);
uint8_t* vsock_sock_core_getRxBuf(vsock_sock_manage* table, int32_t index, uint32_t* size);
// The UDP send behind vsock_wrappedSocketSendUdp: no token, completion only
// through the callback.
kerr_t vsock_wrappedSocketSocketSendUdp(vsock_sock_manage* table, int32_t index, const void* data,
                                        uint32_t length, const netc_endpoint* destination,
                                        int32_t timeoutMs);
kerr_t vsock_socketManageSocketClose(vsock_sock_manage* table, int32_t index, int32_t flag);
kerr_t vsock_socketManageGetUdpRxPacket(vsock_sock_manage* table, int32_t index, void* buffer,
                                        uint32_t size, netc_endpoint* sender);
kerr_t vsock_sock_setConfig(vsock_sock_element* element, const netc_sock_param* param,
                            const netc_sock_option* option);
kerr_t vsock_sock_setOption(vsock_sock_manage* table, int32_t index, const netc_sock_option* option);

vsock_sock_element* _socketManageGetElement(vsock_sock_manage* table, int32_t index);
vsock_sock_element* vsock_sockManageGetSocket(vsock_sock_manage* table, int32_t index);
kerr_t _isActive(vsock_sock_manage* table, int32_t index);
kerr_t _sock_isActive(const vsock_sock_element* element);
kerr_t vsock_sockManageSocketIsActive(vsock_sock_manage* table, int32_t index);
kerr_t _sock_isFree(const vsock_sock_element* element);
kerr_t vsock_sock_isFree(vsock_sock_manage* table, int32_t index);
kerr_t _sock_isFreeForCreate(const vsock_sock_element* element);
int32_t vsock_sockManageToSelfId(vsock_sock_manage* table, int32_t slot);
netc_sock_callback vsock_sock_getCallback(vsock_sock_manage* table, int32_t index);

kerr_t vsock_sock_create(vsock_sock_manage* table, int32_t index, int32_t slot);
kerr_t vsock_sock_createAccept(vsock_sock_manage* table, int32_t index, const netc_endpoint* peer,
                               int32_t slot, int32_t listenerIndex);
kerr_t _sock_core_close(vsock_sock_element* element);
kerr_t vsock_sockManageReset(vsock_sock_manage* table);

// Multicast membership on every active UDP socket of the table (the id is not
// used): join with each socket's own local address as the interface, leave
// with the wildcard interface.
kerr_t vsock_sockMng_addMulticast(vsock_sock_manage* table, int32_t id, const netc_addr* group);
kerr_t vsock_sockMng_delMulticast(vsock_sock_manage* table, int32_t id, const netc_addr* group);
kerr_t _sockMng_core_addMulticast(vsock_sock_manage* table, const netc_addr* group);
kerr_t _sockMng_core_delMulticast(vsock_sock_manage* table, const netc_addr* group);

// The socket task's two steps for one element.
kerr_t vsock_socketGetWaitEvent(const vsock_sock_element* element, vsock_wait_flags* flags);
kerr_t vsock_socketManageSocketProcess(vsock_sock_manage* table, int32_t index,
                                       const vsock_wait_flags* flags);
// The same with the table lock already held (the socket task's form).
kerr_t _vsock_processElement(vsock_sock_manage* table, int32_t index, const vsock_wait_flags* flags);

// ---- datagram queue -----------------------------------------------------------

// One rate-limited log line for a datagram dropped as longer than taken.
void vsock_logDroppedDatagram(const netc_endpoint& sender, uint32_t taken);

kerr_t vsock_rxUdpConditionSetRxPacket(vsock_rx_udp_condition* queue, const netc_endpoint* sender,
                                       const void* data, uint32_t length);
// The next datagram into buffer: its length, VSOCK_E_NODATA, or VSOCK_E_BOVR
// for one longer than size, which is taken off unread (its sender is given).
kerr_t vsock_rxUdpConditionGetRxPacket(vsock_rx_udp_condition* queue, void* buffer, uint32_t size,
                                       netc_endpoint* sender);

// ---- time-out rule ------------------------------------------------------------

kerr_t _sock_setTimerMs(int32_t timeoutMs, T_TIMER_MS* timer, uint8_t* running);
// 0 while the request may go on, VSOCK_E_TIMEOUT once it has expired.
kerr_t _sock_chkTimerMs(int32_t timeoutMs, T_TIMER_MS* timer, uint8_t* running);

// ---- socket task --------------------------------------------------------------

kerr_t vsock_socketTsk_startup(void);
// 1 once the task has set up the descriptor slots, else 0.
int32_t vsock_socketTsk_IsReady(void);
// 1 when the task ended without becoming ready (its wake-up channel could not
// be made), else 0.
int32_t vsock_socketTsk_StartFailed(void);
kerr_t vsock_socketTsk_terminate(void (*done)(void));
// The task's id while it exists, else 0.
uint16_t vsock_socketTsk_GetId(void);
// Wakes the task for a request just recorded (called with the table lock
// held): writes to the wake-up channel only when the task may be blocked in
// poll, not while it is about to look at the table again anyway.
void vsock_socketTsk_wake(void);

void _module_setStateCallback(void (*callback)(int32_t state));
void (*_module_getStateCallback(void))(int32_t state);

#ifdef __cplusplus
}
#endif

#endif
