// The socket table: elements, request functions, readiness processing, close
// and the datagram queue.
//
// Request states (see vsock_sock.h):
//   send      0 idle, 2 bytes remain, 3 all sent (completion not yet reported),
//             4 finished with the result stored (no callback)
//   accept    0 idle, 1 waiting for a connection, 2 accepted, result stored
//   TCP recv  0 idle, 2 armed, 3 result stored
//   UDP recv  0 off, 2 armed, 3 result stored
//   connect   0 idle, 2 in progress, 3 connected, 4 failed, result stored
// With a callback, every request returns to idle as soon as its completion
// is reported; without one the result waits for the next call with the same
// token.
#include "vsock/vsock_sock.h"

#include <stdio.h>
#include <string.h>

#include "klib/klib_cfg.h"
#include "klib/klib_loglimit.h"
#include "vsock/vsock_wrap.h"

namespace {

bool validIndex(const vsock_sock_manage* table, int32_t index) {
    return table != nullptr && index >= 0 && (uint32_t)index < table->count && index < VSOCK_SOCKET_COUNT;
}

bool hasCallback(const vsock_sock_element* e) {
    return (e->option.flags & NETC_CB_OPTION) != 0 && e->option.callback != nullptr;
}

int32_t callBack(int32_t index, const vsock_sock_element* e, uint32_t event, int32_t result) {
    netc_sock_cb_prm prm;
    prm.event = event;
    prm.result = result;
    return e->option.callback(index, &prm);
}

void wakeTask() { vsock_socketTsk_wake(); }

void startTimer(int32_t timeoutMs, T_TIMER_MS* timer, uint8_t* running) {
    *running = 0;
    (void)_sock_setTimerMs(timeoutMs, timer, running);
}

// Reports a finished request: through the callback, with the request idle
// again first (the callback may start the next one), or kept in `stored`
// with the request in `doneState` until the caller polls for it.
void complete(int32_t index, const vsock_sock_element* e, uint32_t* state, int32_t* stored, uint32_t doneState,
              uint32_t event, int32_t result) {
    if (hasCallback(e)) {
        *state = VSOCK_REQ_IDLE;
        (void)callBack(index, e, event, result);
    } else {
        *stored = result;
        *state = doneState;
    }
}

// A request under way, asked for again: its own caller may find it timed out
// (it is dropped then); anyone else is told to wait.
kerr_t pollPending(const void* token, const void* owner, int32_t timeoutMs, T_TIMER_MS* timer, uint8_t* running,
                   uint32_t* state) {
    if (token != owner) return VSOCK_E_WBLK;
    if (_sock_chkTimerMs(timeoutMs, timer, running) != 0) {
        *state = VSOCK_REQ_IDLE;
        return VSOCK_E_TIMEOUT;
    }
    return VSOCK_E_WBLK;
}

void clearTx(vsock_tx_request* tx) {
    memset(tx, 0, sizeof *tx);
    tx->acceptedSlot = -1;
}

void freeElement(vsock_sock_element* e) {
    e->state = VSOCK_ELEM_FREE;
    e->slot = -1;
    e->mode = VSOCK_MODE_NONE;
}

// ---- operations table ----------------------------------------------------------

vsock_sock_element* opGetElement(vsock_sock_manage* table, int32_t index) {
    if (table == nullptr || index < 0 || index >= VSOCK_SOCKET_COUNT) return nullptr;
    return &table->elements[index];
}

// Completes a pending TCP send and an armed TCP receive with `result`.
void abortTcpRequests(int32_t index, vsock_sock_element* e, int32_t result) {
    if (e->tx.state >= 1 && e->tx.state <= VSOCK_SEND_SENT)
        complete(index, e, &e->tx.state, &e->tx.done, VSOCK_SEND_DONE, NETC_CB_SEND_TCP, result);
    vsock_rx_request& rx = e->u.tcp.rx;
    if (rx.state == VSOCK_RECV_ARMED) complete(index, e, &rx.state, &rx.length, VSOCK_RECV_DONE, NETC_CB_RECV_TCP, result);
}

kerr_t opClose(vsock_sock_manage* table, int32_t index, vsock_sock_element* e) {
    (void)table;
    if (e == nullptr) return VSOCK_E_PAR;
    kerr_t r = 0;
    switch (e->mode) {
    case VSOCK_MODE_UDP:
        r = _sock_core_close(e);
        if (e->tx.state >= 1 && e->tx.state <= VSOCK_SEND_SENT)
            complete(index, e, &e->tx.state, &e->tx.done, VSOCK_SEND_DONE, NETC_CB_SEND_UDP, VSOCK_E_NOEXS);
        if (e->u.udp.rxState == VSOCK_RECV_ARMED)
            complete(index, e, &e->u.udp.rxState, &e->u.udp.rxResult, VSOCK_RECV_DONE, NETC_CB_RECV_UDP,
                     VSOCK_E_NOEXS);
        break;
    case VSOCK_MODE_TCP_CLIENT:
        r = _sock_core_close(e);
        if (e->u.tcp.connectState == VSOCK_CONN_PROGRESS) {
            complete(index, e, &e->u.tcp.connectState, &e->u.tcp.connectResult, VSOCK_CONN_FAILED, NETC_CB_CONNECT,
                     VSOCK_E_NOEXS);
        } else if (e->u.tcp.connectState == VSOCK_CONN_CONNECTED) {
            abortTcpRequests(index, e, VSOCK_E_NOEXS);
        }
        break;
    case VSOCK_MODE_TCP_LISTENER:
        if (e->tx.openAccepted > 0) return VSOCK_E_OBJ;
        r = _sock_core_close(e);
        break;
    case VSOCK_MODE_TCP_ACCEPTED:
        r = _sock_core_close(e);
        if (e->u.tcp.parent != nullptr && e->u.tcp.parent->tx.openAccepted > 0) --e->u.tcp.parent->tx.openAccepted;
        e->u.tcp.parent = nullptr;
        abortTcpRequests(index, e, VSOCK_E_NOEXS);
        break;
    default:
        return VSOCK_E_OBJ;
    }
    // The descriptor slot is released whatever close answered (Linux frees the
    // descriptor even then), so the element is released too: keeping it active
    // on a freed slot would let it reach the next socket placed in that slot.
    freeElement(e);
    return r;
}

kerr_t opUdpReadable(vsock_sock_manage* table, int32_t index, vsock_sock_element* e) {
    (void)table;
    if (e->u.udp.rxState != VSOCK_RECV_ARMED) return 0;
    netc_endpoint sender;
    int32_t n = 0;
    const kerr_t r = vsock_wrapRecvUdp(e->slot, e->u.udp.scratch, VSOCK_RX_SCRATCH, &sender, &n);
    // Readiness without a datagram (a datagram dropped by the stack): stay armed.
    if (r == VSOCK_E_WBLK) return 0;
    if (r == 0 && n == 0) return 0;
    // Longer than any reader takes: only its first bytes were read.
    if (r == 0 && n > VSOCK_RX_SCRATCH) {
        vsock_logDroppedDatagram(sender, VSOCK_RX_SCRATCH);
        return 0;
    }
    int32_t result = r;
    if (r == 0) {
        result = vsock_rxUdpConditionSetRxPacket(&e->u.udp.queue, &sender, e->u.udp.scratch, (uint32_t)n) == 0
                     ? n
                     : VSOCK_E_NOMEM;
    }
    if (hasCallback(e)) {
        (void)callBack(index, e, NETC_CB_RECV_UDP, result);
        e->u.udp.rxState = VSOCK_RECV_ARMED;
    } else {
        e->u.udp.rxResult = result;
        e->u.udp.rxState = VSOCK_RECV_DONE;
    }
    return 0;
}

kerr_t opUdpWritable(vsock_sock_manage* table, int32_t index, vsock_sock_element* e) {
    (void)table;
    vsock_tx_request& tx = e->tx;
    if (tx.state == VSOCK_SEND_SENT) {
        complete(index, e, &tx.state, &tx.done, VSOCK_SEND_DONE, NETC_CB_SEND_UDP, tx.done);
        return 0;
    }
    if (tx.state != VSOCK_SEND_REQUESTED) return 0;
    const kerr_t r = vsock_wrapSendUdp(e->slot, tx.data + tx.done, tx.length - (uint32_t)tx.done, &tx.destination);
    if (r == VSOCK_E_WBLK) return 0;
    if (r >= 0) {
        tx.done += r;
        tx.state = VSOCK_SEND_SENT;
        return 0;
    }
    complete(index, e, &tx.state, &tx.done, VSOCK_SEND_DONE, NETC_CB_SEND_UDP, r);
    return 0;
}

// Places an accepted descriptor in the highest free element: its index, or an
// error with the descriptor closed.
int32_t registerAccepted(vsock_sock_manage* table, int32_t listenerIndex, vsock_sock_element* listener,
                         int32_t newSlot, const netc_endpoint& peer) {
    int32_t ni = -1;
    const kerr_t r = vsock_sockManageGetFreeAccept(table, &ni);
    if (r != 0) {
        (void)vsock_wrapDeleteSock(newSlot);
        if (listener->tx.openAccepted > 0) --listener->tx.openAccepted;
        return r;
    }
    // The element is active and of the accepted kind already.
    (void)vsock_sock_createAccept(table, ni, &peer, newSlot, listenerIndex);
    table->elements[ni].userValue = 0;
    (void)vsock_wrapSetOwnerSocketInfo(newSlot, table, ni);
    if (listener->tx.acceptOut != nullptr) *listener->tx.acceptOut = peer;
    return ni;
}

kerr_t opListenerReadable(vsock_sock_manage* table, int32_t index, vsock_sock_element* e) {
    vsock_tx_request& tx = e->tx;
    if (tx.state != VSOCK_ACC_WAITING) return 0;
    netc_endpoint peer;
    memset(&peer, 0, sizeof peer);
    int32_t newSlot = -1;
    const kerr_t r = vsock_wrapAccept(e->slot, &peer, &newSlot);
    // The connection went away before it was taken (or readiness was stale):
    // keep waiting for the next one.
    if (r == VSOCK_E_WBLK) return 0;
    tx.state = VSOCK_ACC_DONE;
    if (!hasCallback(e)) {
        // Registered when the caller collects the result.
        if (r == 0) ++tx.openAccepted;
        tx.acceptedSlot = r == 0 ? newSlot : -1;
        tx.acceptedPeer = peer;
        tx.done = r;
        return 0;
    }
    int32_t result = r;
    if (r == 0) {
        ++tx.openAccepted;
        result = registerAccepted(table, index, e, newSlot, peer);
    }
    tx.state = VSOCK_REQ_IDLE;
    const int32_t answer = callBack(index, e, NETC_CB_ACCEPT, result);
    // Nobody but the callback knows the new id: when it refuses the connection
    // (its owner has gone), close it here rather than leave it open for good,
    // which would also keep the listener from ever closing.
    if (result >= 0 && answer < 0) (void)opClose(table, result, &table->elements[result]);
    return 0;
}

kerr_t opTcpReadable(vsock_sock_manage* table, int32_t index, vsock_sock_element* e) {
    (void)table;
    vsock_rx_request& rx = e->u.tcp.rx;
    if (rx.state != VSOCK_RECV_ARMED) return 0;
    int32_t n = 0;
    const kerr_t r = vsock_wrapRecvTcp(e->slot, rx.buffer, rx.size, &n);
    if (r == VSOCK_E_WBLK) return 0;
    complete(index, e, &rx.state, &rx.length, VSOCK_RECV_DONE, NETC_CB_RECV_TCP, r == 0 ? n : r);
    return 0;
}

kerr_t tcpSendStep(int32_t index, vsock_sock_element* e) {
    vsock_tx_request& tx = e->tx;
    if (tx.state == VSOCK_SEND_SENT) {
        complete(index, e, &tx.state, &tx.done, VSOCK_SEND_DONE, NETC_CB_SEND_TCP, tx.done);
        return 0;
    }
    if (tx.state != VSOCK_SEND_REQUESTED) return 0;
    int32_t n = 0;
    const kerr_t r = vsock_wrapSendTcp(e->slot, tx.data + tx.done, tx.length - (uint32_t)tx.done, &n);
    if (r == VSOCK_E_WBLK) return 0;
    if (r == 0) {
        tx.done += n;
        if ((uint32_t)tx.done >= tx.length) tx.state = VSOCK_SEND_SENT;
        return 0;
    }
    complete(index, e, &tx.state, &tx.done, VSOCK_SEND_DONE, NETC_CB_SEND_TCP, r);
    return 0;
}

kerr_t opAcceptedWritable(vsock_sock_manage* table, int32_t index, vsock_sock_element* e) {
    (void)table;
    return tcpSendStep(index, e);
}

void finishConnect(int32_t index, vsock_sock_element* e, kerr_t result) {
    e->u.tcp.connectResult = result;
    e->u.tcp.connectState = result == 0 ? VSOCK_CONN_CONNECTED : VSOCK_CONN_FAILED;
    if (hasCallback(e)) {
        if (result != 0) e->u.tcp.connectState = VSOCK_REQ_IDLE;
        (void)callBack(index, e, NETC_CB_CONNECT, result);
    }
}

kerr_t opClientWritable(vsock_sock_manage* table, int32_t index, vsock_sock_element* e) {
    (void)table;
    if (e->u.tcp.connectState == VSOCK_CONN_PROGRESS) {
        finishConnect(index, e, vsock_wrapGetConnectResult(e->slot));
        return 0;
    }
    if (e->u.tcp.connectState == VSOCK_CONN_CONNECTED) return tcpSendStep(index, e);
    return 0;
}

kerr_t opClientExceptional(vsock_sock_manage* table, int32_t index, vsock_sock_element* e) {
    (void)table;
    if (e->u.tcp.connectState != VSOCK_CONN_PROGRESS) return 0;
    const kerr_t r = vsock_wrapGetConnectResult(e->slot);
    // An exceptional condition without a pending error decides nothing: the
    // connect goes on and the writable side reports it.
    if (r == 0 || r == VSOCK_E_WBLK) return 0;
    finishConnect(index, e, r);
    return 0;
}

const vsock_sock_ops g_ops = {
    opGetElement,     opClose,           opUdpReadable,      opUdpWritable,   opListenerReadable,
    opTcpReadable,    opAcceptedWritable, opTcpReadable,     opClientWritable, opClientExceptional,
};

// The checks every request makes, in order: element, active, descriptor, mode.
kerr_t checkRequest(vsock_sock_manage* table, int32_t index, uint32_t mode, uint32_t mode2,
                    vsock_sock_element** out) {
    vsock_sock_element* e = _socketManageGetElement(table, index);
    if (e == nullptr) return VSOCK_E_PAR;
    if (e->state != VSOCK_ELEM_ACTIVE) return VSOCK_E_NOEXS;
    if (e->slot < 0) return VSOCK_E_NOEXS;
    if (e->mode != mode && e->mode != mode2) return VSOCK_E_OBJ;
    *out = e;
    return 0;
}

// A send asked for again while it is under way or finished.
kerr_t pollSend(vsock_tx_request& tx, const void* token, int32_t timeoutMs) {
    switch (tx.state) {
    case VSOCK_SEND_REQUESTED:
    case VSOCK_SEND_SENT:
        return pollPending(token, tx.token, timeoutMs, &tx.timer, &tx.timerRunning, &tx.state);
    case VSOCK_SEND_DONE:
        if (token != tx.token) return VSOCK_E_WBLK;
        tx.state = VSOCK_REQ_IDLE;
        return tx.done;
    default:
        return VSOCK_E_WBLK;
    }
}

// Hands a datagram to the task, which sends it and reports the outcome.
kerr_t startUdpSend(vsock_sock_element* e, const void* data, uint32_t length, const netc_endpoint* destination,
                    const void* token, int32_t timeoutMs) {
    vsock_tx_request& tx = e->tx;
    tx.destination = *destination;
    tx.data = static_cast<const uint8_t*>(data);
    tx.length = length;
    tx.done = 0;
    tx.token = token;
    tx.state = VSOCK_SEND_REQUESTED;
    wakeTask();
    startTimer(timeoutMs, &tx.timer, &tx.timerRunning);
    return VSOCK_E_WBLK;
}

}  // namespace

// ---- table --------------------------------------------------------------------

kerr_t vsock_sockManageInitialize(vsock_sock_manage* table) {
    if (table == nullptr) return VSOCK_E_PAR;
    if (table->initialised) return 0;
    table->count = VSOCK_SOCKET_COUNT;
    for (auto& e : table->elements) {
        memset(&e, 0, sizeof e);
        e.state = VSOCK_ELEM_FREE;
        e.slot = -1;
        e.mode = VSOCK_MODE_NONE;
        clearTx(&e.tx);
    }
    table->ops = &g_ops;
    table->initialised = 1;
    return 0;
}

kerr_t vsock_sockManageLock(vsock_sock_manage* table, int32_t operation, int32_t take) {
    if (table == nullptr) return VSOCK_E_PAR;
    if (table->lock == nullptr) return 0;
    return table->lock(operation, take);
}

kerr_t vsock_sockManageGetFree(vsock_sock_manage* table, int32_t* index) {
    if (table == nullptr || index == nullptr) return VSOCK_E_PAR;
    *index = -1;
    if (!table->initialised) return VSOCK_E_OBJ;
    for (int32_t i = 0; i < (int32_t)table->count; ++i) {
        if (table->elements[i].state == VSOCK_ELEM_FREE) {
            table->elements[i].state = VSOCK_ELEM_RESERVED;
            *index = i;
            return 0;
        }
    }
    return VSOCK_E_NOMEM;
}

kerr_t vsock_sockManageGetFreeAccept(vsock_sock_manage* table, int32_t* index) {
    if (table == nullptr || index == nullptr) return VSOCK_E_PAR;
    *index = -1;
    if (!table->initialised) return VSOCK_E_OBJ;
    for (int32_t i = (int32_t)table->count - 1; i >= 0; --i) {
        if (table->elements[i].state == VSOCK_ELEM_FREE) {
            table->elements[i].state = VSOCK_ELEM_ACTIVE;
            table->elements[i].mode = VSOCK_MODE_TCP_ACCEPTED;
            *index = i;
            return 0;
        }
    }
    return VSOCK_E_NOMEM;
}

kerr_t vsock_sock_core_create(vsock_sock_manage* table, int32_t index, const netc_sock_param* param,
                              const netc_sock_option* option, uint64_t userValue) {
    if (param == nullptr || option == nullptr) return VSOCK_E_PAR;
    vsock_sock_element* e = _socketManageGetElement(table, index);
    if (e == nullptr) return VSOCK_E_PAR;
    if (_sock_isFreeForCreate(e) != 0) return VSOCK_E_OBJ;
    e->state = VSOCK_ELEM_RESERVED;
    (void)vsock_sock_setConfig(e, param, option);
    int32_t slot = -1;
    kerr_t r = vsock_wrapCreateSock(&slot, param, option);
    if (r == 0) r = vsock_wrapSetOwnerSocketInfo(slot, table, index);
    if (r != 0) {
        if (slot >= 0) (void)vsock_wrapDeleteSock(slot);
        freeElement(e);
        return r;
    }
    e->slot = slot;
    clearTx(&e->tx);
    memset(&e->u, 0, sizeof e->u);
    if (e->mode == VSOCK_MODE_UDP) e->u.udp.rxState = VSOCK_RECV_ARMED;
    e->userValue = userValue;
    e->state = VSOCK_ELEM_ACTIVE;
    // A new UDP socket waits for datagrams at once: the task must poll it.
    if (e->mode == VSOCK_MODE_UDP) wakeTask();
    return 0;
}

kerr_t vsock_sock_core_accept(vsock_sock_manage* table, int32_t index, netc_endpoint* peer,
                              const void* token, int32_t timeoutMs) {
    vsock_sock_element* e = nullptr;
    const kerr_t c = checkRequest(table, index, VSOCK_MODE_TCP_LISTENER, VSOCK_MODE_TCP_LISTENER, &e);
    if (c != 0) return c;
    vsock_tx_request& tx = e->tx;
    switch (tx.state) {
    case VSOCK_REQ_IDLE:
        tx.acceptOut = peer;
        tx.acceptToken = token;
        startTimer(timeoutMs, &tx.timer, &tx.timerRunning);
        tx.state = VSOCK_ACC_WAITING;
        wakeTask();
        return VSOCK_E_WBLK;
    case VSOCK_ACC_WAITING:
        return pollPending(token, tx.acceptToken, timeoutMs, &tx.timer, &tx.timerRunning, &tx.state);
    case VSOCK_ACC_DONE: {
        if (token != tx.acceptToken) return VSOCK_E_WBLK;
        tx.state = VSOCK_REQ_IDLE;
        if (tx.acceptedSlot < 0) return tx.done;
        const int32_t slot = tx.acceptedSlot;
        tx.acceptedSlot = -1;
        return registerAccepted(table, index, e, slot, tx.acceptedPeer);
    }
    default:
        return VSOCK_E_WBLK;
    }
}

kerr_t vsock_sock_core_connect(vsock_sock_manage* table, int32_t index, const netc_endpoint* remote,
                               const void* token, int32_t timeoutMs) {
    vsock_sock_element* e = nullptr;
    const kerr_t c = checkRequest(table, index, VSOCK_MODE_TCP_CLIENT, VSOCK_MODE_TCP_CLIENT, &e);
    if (c != 0) return c;
    if (remote == nullptr) return VSOCK_E_PAR;
    vsock_tcp_part& t = e->u.tcp;
    switch (t.connectState) {
    case VSOCK_REQ_IDLE: {
        t.connectToken = token;
        const kerr_t r = vsock_wrapConnect(e->slot, remote);
        if (r == 0) {
            t.connectResult = 0;
            t.connectState = VSOCK_CONN_CONNECTED;
            return 0;
        }
        if (r == VSOCK_E_WBLK) {
            t.connectState = VSOCK_CONN_PROGRESS;
            wakeTask();
            startTimer(timeoutMs, &t.connectTimer, &t.connectTimerRunning);
            return VSOCK_E_WBLK;
        }
        t.connectState = VSOCK_REQ_IDLE;
        return r;
    }
    case VSOCK_CONN_PROGRESS:
        return pollPending(token, t.connectToken, timeoutMs, &t.connectTimer, &t.connectTimerRunning,
                           &t.connectState);
    case VSOCK_CONN_CONNECTED:
        return t.connectResult;
    case VSOCK_CONN_FAILED:
        if (token != t.connectToken) return VSOCK_E_WBLK;
        t.connectState = VSOCK_REQ_IDLE;
        return t.connectResult;
    default:
        return VSOCK_E_WBLK;
    }
}

namespace {

// The TCP send request; `atOnce` answers a send the OS took whole with its
// count, with the request idle again and nothing left for the task.
kerr_t sendTcpRequest(vsock_sock_manage* table, int32_t index, const void* data, uint32_t length, const void* token,
                      int32_t timeoutMs, bool atOnce) {
    vsock_sock_element* e = nullptr;
    const kerr_t c = checkRequest(table, index, VSOCK_MODE_TCP_CLIENT, VSOCK_MODE_TCP_ACCEPTED, &e);
    if (c != 0) return c;
    vsock_tx_request& tx = e->tx;
    if (tx.state != VSOCK_REQ_IDLE) return pollSend(tx, token, timeoutMs);
    if (data == nullptr && length > 0) return VSOCK_E_PAR;
    int32_t n = 0;
    const kerr_t r = vsock_wrapSendTcp(e->slot, data, length, &n);
    if (atOnce && r == 0 && (uint32_t)n >= length) return n;
    tx.token = token;
    tx.data = static_cast<const uint8_t*>(data);
    tx.length = length;
    tx.done = 0;
    if (r == 0) {
        tx.done = n;
        tx.state = (uint32_t)n >= length ? VSOCK_SEND_SENT : VSOCK_SEND_REQUESTED;
    } else if (r == VSOCK_E_WBLK) {
        tx.state = VSOCK_SEND_REQUESTED;
    } else {
        // The caller has the error now. With a callback that is the
        // completion, so the request is idle again; without one the result
        // is also kept for the caller's next poll.
        startTimer(timeoutMs, &tx.timer, &tx.timerRunning);
        tx.done = r;
        tx.state = hasCallback(e) ? VSOCK_REQ_IDLE : VSOCK_SEND_DONE;
        return r;
    }
    // Otherwise even a send that went out whole completes through the task.
    wakeTask();
    startTimer(timeoutMs, &tx.timer, &tx.timerRunning);
    return VSOCK_E_WBLK;
}

// The TCP receive request; `result` (the at-once form) takes what the OS
// answers at once, leaving the request idle.
kerr_t recvTcpRequest(vsock_sock_manage* table, int32_t index, void* buffer, uint32_t size, const void* token,
                      int32_t timeoutMs, int32_t* result) {
    vsock_sock_element* e = nullptr;
    const kerr_t c = checkRequest(table, index, VSOCK_MODE_TCP_CLIENT, VSOCK_MODE_TCP_ACCEPTED, &e);
    if (c != 0) return c;
    vsock_rx_request& rx = e->u.tcp.rx;
    switch (rx.state) {
    case VSOCK_REQ_IDLE:
        if (buffer == nullptr) return VSOCK_E_PAR;
        if (result != nullptr) {
            int32_t n = 0;
            const kerr_t r = vsock_wrapRecvTcp(e->slot, buffer, size, &n);
            if (r != VSOCK_E_WBLK) {
                *result = r == 0 ? n : r;
                return 0;
            }
        }
        rx.token = token;
        rx.buffer = static_cast<uint8_t*>(buffer);
        rx.size = size;
        rx.length = 0;
        rx.state = VSOCK_RECV_ARMED;
        wakeTask();
        startTimer(timeoutMs, &rx.timer, &rx.timerRunning);
        return VSOCK_E_WBLK;
    case VSOCK_RECV_ARMED:
        return pollPending(token, rx.token, timeoutMs, &rx.timer, &rx.timerRunning, &rx.state);
    case VSOCK_RECV_DONE: {
        if (token != rx.token) return VSOCK_E_WBLK;
        rx.state = VSOCK_REQ_IDLE;
        // The task received into the recorded buffer; a caller collecting into
        // another one gets a copy.
        if (rx.length > 0 && buffer != nullptr && buffer != rx.buffer) {
            const uint32_t n = (uint32_t)rx.length < size ? (uint32_t)rx.length : size;
            memmove(buffer, rx.buffer, n);
        }
        if (result == nullptr) return rx.length;
        *result = rx.length;
        return 0;
    }
    default:
        return VSOCK_E_WBLK;
    }
}

}  // namespace

kerr_t vsock_sock_core_sendTcp(vsock_sock_manage* table, int32_t index, const void* data, uint32_t length,
                               const void* token, int32_t timeoutMs) {
    return sendTcpRequest(table, index, data, length, token, timeoutMs, false);
}

kerr_t vsock_sock_core_sendTcpAtOnce(vsock_sock_manage* table, int32_t index, const void* data, uint32_t length,
                                     const void* token, int32_t timeoutMs) {
    return sendTcpRequest(table, index, data, length, token, timeoutMs, true);
}

kerr_t vsock_sock_core_recvTcp(vsock_sock_manage* table, int32_t index, void* buffer, uint32_t size,
                               const void* token, int32_t timeoutMs) {
    return recvTcpRequest(table, index, buffer, size, token, timeoutMs, nullptr);
}

kerr_t vsock_sock_core_recvTcpAtOnce(vsock_sock_manage* table, int32_t index, void* buffer, uint32_t size,
                                     const void* token, int32_t timeoutMs, int32_t* result) {
    return recvTcpRequest(table, index, buffer, size, token, timeoutMs, result);
}

kerr_t vsock_sock_core_sendUdp(vsock_sock_manage* table, int32_t index, const void* data, uint32_t length,
                               const netc_endpoint* destination, const void* token, int32_t timeoutMs) {
    vsock_sock_element* e = nullptr;
    const kerr_t c = checkRequest(table, index, VSOCK_MODE_UDP, VSOCK_MODE_UDP, &e);
    if (c != 0) return c;
    if (e->tx.state != VSOCK_REQ_IDLE) return pollSend(e->tx, token, timeoutMs);
    if (destination == nullptr || (data == nullptr && length > 0)) return VSOCK_E_PAR;
    return startUdpSend(e, data, length, destination, token, timeoutMs);
}

kerr_t vsock_wrappedSocketSocketSendUdp(vsock_sock_manage* table, int32_t index, const void* data,
                                        uint32_t length, const netc_endpoint* destination, int32_t timeoutMs) {
    vsock_sock_element* e = nullptr;
    const kerr_t c = checkRequest(table, index, VSOCK_MODE_UDP, VSOCK_MODE_UDP, &e);
    if (c != 0) return c;
    if (e->tx.state != VSOCK_REQ_IDLE) return VSOCK_E_OBJ;
    if (destination == nullptr || (data == nullptr && length > 0)) return VSOCK_E_PAR;
    return startUdpSend(e, data, length, destination, nullptr, timeoutMs);
}

uint8_t* vsock_sock_core_getRxBuf(vsock_sock_manage* table, int32_t index, uint32_t* size) {
    vsock_sock_element* e = _socketManageGetElement(table, index);
    if (e != nullptr && e->state == VSOCK_ELEM_ACTIVE &&
        (e->mode == VSOCK_MODE_TCP_CLIENT || e->mode == VSOCK_MODE_TCP_ACCEPTED)) {
        if (size != nullptr) *size = VSOCK_RX_SCRATCH;
        return e->u.tcp.scratch;
    }
    if (size != nullptr) *size = 0;
    return nullptr;
}

kerr_t vsock_socketManageSocketClose(vsock_sock_manage* table, int32_t index, int32_t flag) {
    (void)flag;
    vsock_sock_element* e = _socketManageGetElement(table, index);
    if (e == nullptr) return VSOCK_E_PAR;
    if (vsock_sockManageLock(table, 0, 1) != 0) return VSOCK_E_OBJ;
    const kerr_t r = table->ops->close(table, index, e);
    (void)vsock_sockManageLock(table, 0, 0);
    return r;
}

kerr_t vsock_socketManageGetUdpRxPacket(vsock_sock_manage* table, int32_t index, void* buffer, uint32_t size,
                                        netc_endpoint* sender) {
    vsock_sock_element* e = nullptr;
    const kerr_t c = checkRequest(table, index, VSOCK_MODE_UDP, VSOCK_MODE_UDP, &e);
    if (c != 0) return c;
    netc_endpoint from;
    memset(&from, 0, sizeof from);
    const kerr_t r = vsock_rxUdpConditionGetRxPacket(&e->u.udp.queue, buffer, size, &from);
    if (sender != nullptr) *sender = from;
    if (r == VSOCK_E_BOVR) vsock_logDroppedDatagram(from, size);
    // Without a callback a stored receive result stops the receive; taking a
    // datagram starts it again.
    if ((r >= 0 || r == VSOCK_E_BOVR) && e->u.udp.rxState == VSOCK_RECV_DONE) {
        e->u.udp.rxState = VSOCK_RECV_ARMED;
        wakeTask();
    }
    return r;
}

kerr_t vsock_sock_setConfig(vsock_sock_element* element, const netc_sock_param* param,
                            const netc_sock_option* option) {
    if (element == nullptr || param == nullptr || option == nullptr) return VSOCK_E_PAR;
    if (element->state == VSOCK_ELEM_FREE) return VSOCK_E_OBJ;
    element->kind = param->kind;
    element->endpoint.port = param->port;
    element->endpoint.addr = param->addr;
    element->flags = param->flags;
    element->option = *option;
    switch (param->kind) {
    case NETC_SOCK_UDP: element->mode = VSOCK_MODE_UDP; break;
    case NETC_SOCK_TCP_SERVER: element->mode = VSOCK_MODE_TCP_LISTENER; break;
    case NETC_SOCK_TCP_CLIENT: element->mode = VSOCK_MODE_TCP_CLIENT; break;
    default: element->mode = VSOCK_MODE_NONE; break;
    }
    return 0;
}

kerr_t vsock_sock_setOption(vsock_sock_manage* table, int32_t index, const netc_sock_option* option) {
    vsock_sock_element* e = _socketManageGetElement(table, index);
    if (e == nullptr || option == nullptr) return VSOCK_E_PAR;
    if (e->state != VSOCK_ELEM_ACTIVE) return VSOCK_E_NOEXS;
    e->option = *option;
    return 0;
}

// ---- queries ------------------------------------------------------------------

vsock_sock_element* _socketManageGetElement(vsock_sock_manage* table, int32_t index) {
    if (table == nullptr || table->ops == nullptr) return nullptr;
    return table->ops->getElement(table, index);
}

vsock_sock_element* vsock_sockManageGetSocket(vsock_sock_manage* table, int32_t index) {
    if (!validIndex(table, index)) return nullptr;
    return _socketManageGetElement(table, index);
}

kerr_t _isActive(vsock_sock_manage* table, int32_t index) {
    if (table == nullptr || !table->initialised) return VSOCK_E_OBJ;
    vsock_sock_element* e = vsock_sockManageGetSocket(table, index);
    if (e == nullptr) return VSOCK_E_PAR;
    return _sock_isActive(e);
}

kerr_t _sock_isActive(const vsock_sock_element* element) {
    return element != nullptr && element->state == VSOCK_ELEM_ACTIVE ? 0 : VSOCK_E_NOEXS;
}

kerr_t vsock_sockManageSocketIsActive(vsock_sock_manage* table, int32_t index) {
    vsock_sock_element* e = vsock_sockManageGetSocket(table, index);
    if (e == nullptr) return VSOCK_E_PAR;
    return _sock_isActive(e);
}

kerr_t _sock_isFree(const vsock_sock_element* element) {
    return element != nullptr && element->state == VSOCK_ELEM_FREE ? 0 : VSOCK_E_OBJ;
}

kerr_t vsock_sock_isFree(vsock_sock_manage* table, int32_t index) {
    return _sock_isFree(vsock_sockManageGetSocket(table, index));
}

kerr_t _sock_isFreeForCreate(const vsock_sock_element* element) {
    return element != nullptr && (element->state == VSOCK_ELEM_FREE || element->state == VSOCK_ELEM_RESERVED)
               ? 0
               : VSOCK_E_OBJ;
}

int32_t vsock_sockManageToSelfId(vsock_sock_manage* table, int32_t slot) {
    if (table == nullptr || slot < 0) return -1;
    for (int32_t i = 0; i < (int32_t)table->count; ++i)
        if (table->elements[i].state != VSOCK_ELEM_FREE && table->elements[i].slot == slot) return i;
    return -1;
}

netc_sock_callback vsock_sock_getCallback(vsock_sock_manage* table, int32_t index) {
    vsock_sock_element* e = vsock_sockManageGetSocket(table, index);
    if (e == nullptr || e->state == VSOCK_ELEM_FREE || (e->option.flags & NETC_CB_OPTION) == 0) return nullptr;
    return e->option.callback;
}

kerr_t vsock_sock_create(vsock_sock_manage* table, int32_t index, int32_t slot) {
    vsock_sock_element* e = vsock_sockManageGetSocket(table, index);
    if (e == nullptr) return VSOCK_E_PAR;
    if (e->state == VSOCK_ELEM_FREE) return VSOCK_E_OBJ;
    e->slot = slot;
    e->state = VSOCK_ELEM_ACTIVE;
    return 0;
}

kerr_t vsock_sock_createAccept(vsock_sock_manage* table, int32_t index, const netc_endpoint* peer, int32_t slot,
                               int32_t listenerIndex) {
    vsock_sock_element* e = vsock_sockManageGetSocket(table, index);
    vsock_sock_element* l = vsock_sockManageGetSocket(table, listenerIndex);
    if (e == nullptr || l == nullptr || peer == nullptr) return VSOCK_E_PAR;
    if (e->state != VSOCK_ELEM_ACTIVE || e->mode != VSOCK_MODE_TCP_ACCEPTED) return VSOCK_E_OBJ;
    e->slot = slot;
    e->endpoint = *peer;
    e->option = l->option;
    clearTx(&e->tx);
    memset(&e->u.tcp, 0, sizeof e->u.tcp);
    e->u.tcp.parent = l;
    return 0;
}

kerr_t _sock_core_close(vsock_sock_element* element) {
    if (element == nullptr) return VSOCK_E_PAR;
    if (element->slot < 0) return 0;
    return vsock_wrapDeleteSock(element->slot);
}

kerr_t vsock_sockManageReset(vsock_sock_manage* table) {
    if (table == nullptr) return VSOCK_E_PAR;
    for (int32_t i = (int32_t)table->count - 1; i >= 0; --i) {
        vsock_sock_element& e = table->elements[i];
        e.state = VSOCK_ELEM_FREE;
        if (e.slot >= 0) (void)_sock_core_close(&e);
        e.slot = -1;
        e.mode = VSOCK_MODE_NONE;
    }
    return 0;
}

// ---- multicast --------------------------------------------------------------------

kerr_t _sockMng_core_addMulticast(vsock_sock_manage* table, const netc_addr* group) {
    kerr_t result = 0;
    for (int32_t i = 0; i < (int32_t)table->count; ++i) {
        vsock_sock_element& e = table->elements[i];
        if (e.state != VSOCK_ELEM_ACTIVE || e.mode != VSOCK_MODE_UDP || e.slot < 0) continue;
        if (e.endpoint.addr.family != NETC_AF_INET || group->family != NETC_AF_INET) {
            result = 0;
            continue;
        }
        result = vsock_wrapAddMulticast(e.slot, &e.endpoint.addr, group);
    }
    return result;
}

kerr_t _sockMng_core_delMulticast(vsock_sock_manage* table, const netc_addr* group) {
    kerr_t result = VSOCK_E_OBJ;
    netc_addr any;
    memset(&any, 0, sizeof any);
    any.family = NETC_AF_INET;
    for (int32_t i = 0; i < (int32_t)table->count; ++i) {
        vsock_sock_element& e = table->elements[i];
        if (e.state != VSOCK_ELEM_ACTIVE || e.mode != VSOCK_MODE_UDP || e.slot < 0) continue;
        result = vsock_wrapDelMulticast(e.slot, &any, group);
    }
    return result;
}

kerr_t vsock_sockMng_addMulticast(vsock_sock_manage* table, int32_t id, const netc_addr* group) {
    (void)id;
    if (table == nullptr || group == nullptr) return VSOCK_E_PAR;
    return _sockMng_core_addMulticast(table, group);
}

kerr_t vsock_sockMng_delMulticast(vsock_sock_manage* table, int32_t id, const netc_addr* group) {
    (void)id;
    if (table == nullptr || group == nullptr) return VSOCK_E_PAR;
    return _sockMng_core_delMulticast(table, group);
}

// ---- the socket task's two steps ----------------------------------------------------

kerr_t vsock_socketGetWaitEvent(const vsock_sock_element* element, vsock_wait_flags* flags) {
    if (element == nullptr || flags == nullptr) return VSOCK_E_PAR;
    flags->readable = flags->writable = flags->exceptional = 0;
    if (element->state != VSOCK_ELEM_ACTIVE) return VSOCK_E_NOEXS;
    const bool sending = element->tx.state == VSOCK_SEND_REQUESTED || element->tx.state == VSOCK_SEND_SENT;
    switch (element->mode) {
    case VSOCK_MODE_UDP:
        flags->readable = element->u.udp.rxState == VSOCK_RECV_ARMED;
        flags->writable = sending;
        break;
    case VSOCK_MODE_TCP_CLIENT: {
        const bool connecting = element->u.tcp.connectState == VSOCK_CONN_PROGRESS;
        flags->readable = element->u.tcp.rx.state == VSOCK_RECV_ARMED;
        flags->writable = connecting || sending;
        flags->exceptional = connecting;
        break;
    }
    case VSOCK_MODE_TCP_LISTENER:
        flags->readable = element->tx.state == VSOCK_ACC_WAITING;
        break;
    case VSOCK_MODE_TCP_ACCEPTED:
        flags->readable = element->u.tcp.rx.state == VSOCK_RECV_ARMED;
        flags->writable = sending;
        break;
    default:
        break;
    }
    return 0;
}

kerr_t _vsock_processElement(vsock_sock_manage* table, int32_t index, const vsock_wait_flags* flags) {
    vsock_sock_element* e = _socketManageGetElement(table, index);
    if (e == nullptr || flags == nullptr) return VSOCK_E_PAR;
    if (e->state != VSOCK_ELEM_ACTIVE) return VSOCK_E_OBJ;
    const vsock_sock_ops* ops = table->ops;
    switch (e->mode) {
    case VSOCK_MODE_UDP:
        if (flags->readable) (void)ops->udpReadable(table, index, e);
        if (flags->writable && e->state == VSOCK_ELEM_ACTIVE) (void)ops->udpWritable(table, index, e);
        break;
    case VSOCK_MODE_TCP_LISTENER:
        if (flags->readable) (void)ops->listenerReadable(table, index, e);
        break;
    case VSOCK_MODE_TCP_ACCEPTED:
        if (flags->readable) (void)ops->acceptedReadable(table, index, e);
        if (flags->writable && e->state == VSOCK_ELEM_ACTIVE) (void)ops->acceptedWritable(table, index, e);
        break;
    case VSOCK_MODE_TCP_CLIENT:
        if (flags->readable) (void)ops->clientReadable(table, index, e);
        if (flags->writable && e->state == VSOCK_ELEM_ACTIVE) (void)ops->clientWritable(table, index, e);
        if (flags->exceptional && e->state == VSOCK_ELEM_ACTIVE) (void)ops->clientExceptional(table, index, e);
        break;
    default:
        break;
    }
    return 0;
}

kerr_t vsock_socketManageSocketProcess(vsock_sock_manage* table, int32_t index, const vsock_wait_flags* flags) {
    if (_socketManageGetElement(table, index) == nullptr || flags == nullptr) return VSOCK_E_PAR;
    if (vsock_sockManageLock(table, 0, 1) != 0) return VSOCK_E_OBJ;
    const kerr_t r = _vsock_processElement(table, index, flags);
    (void)vsock_sockManageLock(table, 0, 0);
    return r;
}

// ---- datagram queue -----------------------------------------------------------------

namespace {

constexpr uint32_t kQueueMask = VSOCK_UDP_QUEUE_WORDS - 1;
constexpr uint32_t kRecordHeaderWords = 8;  // sender (7) and length (1)

uint32_t freeWords(const vsock_rx_udp_condition* q) { return (q->readIndex - q->writeIndex - 1) & kQueueMask; }

void putWords(vsock_rx_udp_condition* q, uint32_t* at, const void* src, uint32_t bytes) {
    const uint8_t* s = static_cast<const uint8_t*>(src);
    while (bytes > 0) {
        uint32_t w = 0;
        const uint32_t n = bytes < 4 ? bytes : 4;
        memcpy(&w, s, n);
        q->words[*at] = w;
        *at = (*at + 1) & kQueueMask;
        s += n;
        bytes -= n;
    }
}

void getWords(const vsock_rx_udp_condition* q, uint32_t* at, void* dst, uint32_t bytes) {
    uint8_t* d = static_cast<uint8_t*>(dst);
    while (bytes > 0) {
        const uint32_t w = q->words[*at];
        const uint32_t n = bytes < 4 ? bytes : 4;
        memcpy(d, &w, n);
        *at = (*at + 1) & kQueueMask;
        d += n;
        bytes -= n;
    }
}

// The sender in 7 words: port in the low half of the first, family, 16 address
// bytes, scope.
void putSender(vsock_rx_udp_condition* q, uint32_t* at, const netc_endpoint& ep) {
    uint32_t w[7];
    w[0] = ep.port;
    w[1] = (uint32_t)ep.addr.family;
    memcpy(&w[2], ep.addr.addr, 16);
    w[6] = ep.addr.scope_id;
    putWords(q, at, w, sizeof w);
}

void getSender(const vsock_rx_udp_condition* q, uint32_t* at, netc_endpoint* ep) {
    uint32_t w[7];
    getWords(q, at, w, sizeof w);
    if (ep == nullptr) return;
    memset(ep, 0, sizeof *ep);
    ep->port = (uint16_t)(w[0] & 0xFFFF);
    ep->addr.family = (_E_NETC_AF)(int32_t)w[1];
    memcpy(ep->addr.addr, &w[2], 16);
    ep->addr.scope_id = w[6];
}

}  // namespace

void vsock_logDroppedDatagram(const netc_endpoint& sender, uint32_t taken) {
    // A peer can send these as fast as it likes: one line a period.
    static KLIB::LogLimiter limiter(10000);
    uint32_t held = 0;
    if (!limiter.allow(held)) return;
    char from[64] = "?";
    if (sender.addr.family == NETC_AF_INET)
        (void)snprintf(from, sizeof from, "%u.%u.%u.%u:%u", sender.addr.addr[0], sender.addr.addr[1],
                       sender.addr.addr[2], sender.addr.addr[3], (unsigned)sender.port);
    K_LOG("[W] vsock - a datagram from %s longer than the %u bytes its socket takes is dropped (%u more since the "
          "last such line)\n",
          from, (unsigned)taken, (unsigned)held);
}

kerr_t vsock_rxUdpConditionSetRxPacket(vsock_rx_udp_condition* queue, const netc_endpoint* sender, const void* data,
                                       uint32_t length) {
    if (queue == nullptr || sender == nullptr || (data == nullptr && length > 0)) return VSOCK_E_PAR;
    const uint32_t dataWords = (length + 3) / 4;
    if (length > VSOCK_UDP_QUEUE_WORDS * 4 || freeWords(queue) < dataWords + kRecordHeaderWords) return VSOCK_E_NOMEM;
    uint32_t at = queue->writeIndex;
    putSender(queue, &at, *sender);
    putWords(queue, &at, &length, 4);
    putWords(queue, &at, data, length);
    queue->writeIndex = at;
    return 0;
}

kerr_t vsock_rxUdpConditionGetRxPacket(vsock_rx_udp_condition* queue, void* buffer, uint32_t size,
                                       netc_endpoint* sender) {
    if (queue == nullptr) return VSOCK_E_PAR;
    if (queue->readIndex == queue->writeIndex) return VSOCK_E_NODATA;
    uint32_t at = (queue->readIndex + 7) & kQueueMask;
    uint32_t length = 0;
    getWords(queue, &at, &length, 4);
    if (buffer == nullptr && length > 0 && size >= length) return VSOCK_E_PAR;
    at = queue->readIndex;
    getSender(queue, &at, sender);
    at = (at + 1) & kQueueMask;
    if (size < length) {
        // Taken off unread: left at the head it would hold back every later
        // datagram, and its reader could never take it.
        queue->readIndex = (at + (length + 3) / 4) & kQueueMask;
        return VSOCK_E_BOVR;
    }
    getWords(queue, &at, buffer, length);
    queue->readIndex = at;
    return (kerr_t)length;
}

// ---- time-out rule -------------------------------------------------------------------

kerr_t _sock_setTimerMs(int32_t timeoutMs, T_TIMER_MS* timer, uint8_t* running) {
    if (timer == nullptr || running == nullptr) return VSOCK_E_PAR;
    if (timeoutMs == 0 || timeoutMs == -1 || *running) return 0;
    (void)oswrap_svcStartOneshotTimerMs(timer, (uint32_t)timeoutMs);
    *running = 1;
    return 0;
}

kerr_t _sock_chkTimerMs(int32_t timeoutMs, T_TIMER_MS* timer, uint8_t* running) {
    if (timer == nullptr || running == nullptr) return VSOCK_E_PAR;
    if (timeoutMs == -1) return 0;
    if (timeoutMs == 0) return VSOCK_E_TIMEOUT;
    if (!*running) {
        (void)_sock_setTimerMs(timeoutMs, timer, running);
        return 0;
    }
    if (oswrap_svcCheckOneshotTimerMs(timer) == OSWRAP_R_EXPIRED) {
        *running = 0;
        return VSOCK_E_TIMEOUT;
    }
    return 0;
}
