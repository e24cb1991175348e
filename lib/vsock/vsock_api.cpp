// The wrapped socket API: module start and stop, argument and state checks,
// and the table lock around every request of the socket table.
#include <string.h>

#include <atomic>

#include "klib/klib_cfg.h"
#include "oswrap/oswrap_life.h"
#include "vsock/vsock_sock.h"
#include "vsock/vsock_wrap.h"

void _vsock_socketTsk_forget(void);

namespace {

enum : int32_t { kStopped = 0, kStarting = 1, kRunning = 2 };

// Bounds of the module's start and end, on the millisecond counter.
constexpr uint32_t kStartLimitMs = 5000;
constexpr uint32_t kEndLimitMs = 5000;

vsock_sock_manage g_table;
// Made on first use in each life of the OS wrapper: the module may be started
// again under a new thread system, whose ids are handed out afresh.
OSWRAP::LifeSemaphore g_tableSem("VSWSINT");
OSWRAP::LifeSemaphore g_moduleSem("VSWSIF");
// Read without the module semaphore by every call; changed under it.
std::atomic<int32_t> g_state{kStopped};
std::atomic<int32_t> g_stopped{0};

kerr_t tableLock(int32_t operation, int32_t take) {
    if (operation != 0) return VSOCK_E_PAR;
    const uint16_t sem = g_tableSem.get();
    // Never run unlocked: without the semaphore the caller gets an error.
    if (sem == 0) return VSOCK_E_OBJ;
    const kerr_t r = take ? oswrap_WaiSem(sem) : oswrap_SigSem(sem);
    return r == 0 ? 0 : VSOCK_E_OBJ;
}

bool running() { return g_state.load() == kRunning; }

struct TableLock {
    TableLock() : ok(vsock_sockManageLock(&g_table, 0, 1) == 0) {}
    ~TableLock() {
        if (ok) (void)vsock_sockManageLock(&g_table, 0, 0);
    }
    TableLock(const TableLock&) = delete;
    TableLock& operator=(const TableLock&) = delete;
    bool ok;
};

// Runs a request on an active socket of the running module, under the table
// lock.
template <typename Request>
kerr_t onActiveSocket(int32_t id, Request request) {
    if (!running()) return VSOCK_E_OBJ;
    TableLock lock;
    if (!lock.ok) return VSOCK_E_OBJ;
    const kerr_t a = vsock_sockManageSocketIsActive(&g_table, id);
    if (a != 0) return a;
    return request();
}

kerr_t noRequest() { return 0; }

bool validOption(const netc_sock_option* option) {
    return option != nullptr && (option->flags & NETC_CB_OPTION) != 0 && option->callback != nullptr;
}

void markStopped(void) { g_stopped.store(1); }

uint32_t now() {
    uint32_t c = 0;
    (void)oswrap_Get1msCount(&c);
    return c;
}

// Waits for a task that has ended its body to be dormant, then deletes it, so
// that a restarted module does not keep a dead task's id.
void deleteEndedTask(uint16_t id) {
    if (id == 0) return;
    const uint32_t start = now();
    T_RTSK r;
    for (;;) {
        memset(&r, 0, sizeof r);
        if (oswrap_RefTsk(&r, id) != 0 || r.tskstat == TTS_DMT) break;
        if (now() - start >= kEndLimitMs) return;
        (void)oswrap_WaiTsk(1);
    }
    (void)oswrap_DelTsk(id);
    _vsock_socketTsk_forget();
}

}  // namespace

// ---- module ---------------------------------------------------------------------

kerr_t vsock_wrappedSocketGetSocketManage(struct vsock_sock_manage** table) {
    if (table == nullptr) return VSOCK_E_PAR;
    (void)g_tableSem.ensure();
    // Set once, before the socket task starts (the module start asks first):
    // the task's own call must not write what request callers read unlocked.
    if (g_table.lock != &tableLock) g_table.lock = &tableLock;
    *table = &g_table;
    return 0;
}

kerr_t vsock_wrappedSocketInitModule(void) {
    if (g_state.load() != kStopped) return 0;
    const uint16_t sem = g_moduleSem.ensure();
    if (sem == 0) {
        K_LOG("[E] vsock_wrappedSocketInitModule - module semaphore not created\n");
        return VSOCK_E_FAIL;
    }
    vsock_sock_manage* table = nullptr;
    (void)vsock_wrappedSocketGetSocketManage(&table);
    if (g_tableSem.get() == 0) {
        K_LOG("[E] vsock_wrappedSocketInitModule - table lock not created\n");
        return VSOCK_E_FAIL;
    }
    (void)oswrap_WaiSem(sem);
    if (g_state.load() != kStopped) {
        (void)oswrap_SigSem(sem);
        return 0;
    }
    if (vsock_socketTsk_startup() != 0) {
        (void)oswrap_SigSem(sem);
        K_LOG("[E] vsock_wrappedSocketInitModule - socket task not started\n");
        return VSOCK_E_FAIL;
    }
    g_state.store(kStarting);
    (void)vsock_sockManageInitialize(table);
    // Bounded: a task that cannot set itself up reports it, and one that never
    // runs must not hang the start-up.
    const uint32_t start = now();
    while (!vsock_socketTsk_IsReady() && !vsock_socketTsk_StartFailed() && now() - start < kStartLimitMs)
        (void)oswrap_WaiTsk(10);
    if (!vsock_socketTsk_IsReady()) {
        (void)vsock_socketTsk_terminate(nullptr);
        if (vsock_socketTsk_StartFailed()) deleteEndedTask(vsock_socketTsk_GetId());
        g_state.store(kStopped);
        (void)oswrap_SigSem(sem);
        K_LOG("[E] vsock_wrappedSocketInitModule - socket task not ready\n");
        return VSOCK_E_FAIL;
    }
    g_state.store(kRunning);
    (void)oswrap_SigSem(sem);
    return 0;
}

kerr_t vsock_wrappedSocketEndModule(void) {
    if (g_state.load() != kRunning) return 0;
    const uint16_t sem = g_moduleSem.get();
    (void)oswrap_WaiSem(sem);
    if (g_state.load() != kRunning) {
        (void)oswrap_SigSem(sem);
        return 0;
    }
    g_stopped.store(0);
    (void)vsock_socketTsk_terminate(&markStopped);
    const uint32_t start = now();
    while (!g_stopped.load() && now() - start < kEndLimitMs) (void)oswrap_WaiTsk(1);
    if (!g_stopped.load()) {
        (void)oswrap_SigSem(sem);
        K_LOG("[E] vsock_wrappedSocketEndModule - socket task did not end\n");
        return VSOCK_E_FAIL;
    }
    deleteEndedTask(vsock_socketTsk_GetId());
    g_state.store(kStopped);
    (void)oswrap_SigSem(sem);
    return 0;
}

kerr_t vsock_wrappedSocketSetStateCallback(void (*callback)(int32_t state)) {
    _module_setStateCallback(callback);
    return 0;
}

// ---- sockets ----------------------------------------------------------------------

kerr_t vsock_wrappedSocketCreateSock(const netc_sock_param* param, const netc_sock_option* option) {
    if (!running()) return VSOCK_E_OBJ;
    if (param == nullptr || param->kind < NETC_SOCK_UDP || param->kind > NETC_SOCK_TCP_CLIENT ||
        (param->addr.family != NETC_AF_INET && param->addr.family != NETC_AF_INET6) || !validOption(option))
        return VSOCK_E_PAR;
    // Creation takes the table lock too: two tasks creating at once would
    // otherwise reserve the same element and the same descriptor slot.
    TableLock lock;
    if (!lock.ok) return VSOCK_E_OBJ;
    int32_t index = -1;
    kerr_t r = vsock_sockManageGetFree(&g_table, &index);
    if (r != 0) return r;
    r = vsock_sock_core_create(&g_table, index, param, option, 0);
    return r != 0 ? r : index;
}

kerr_t vsock_wrappedSocketDeleteSock(int32_t id) {
    return onActiveSocket(id, [id] { return g_table.ops->close(&g_table, id, &g_table.elements[id]); });
}

kerr_t vsock_wrappedSocketSetSockOption(int32_t id, const netc_sock_option* option) {
    if (!running()) return VSOCK_E_OBJ;
    if (!validOption(option)) return VSOCK_E_PAR;
    return onActiveSocket(id, [id, option] { return vsock_sock_setOption(&g_table, id, option); });
}

kerr_t vsock_wrappedSocketGetSockOption(int32_t id, netc_sock_option* option) {
    if (!running()) return VSOCK_E_OBJ;
    if (option == nullptr) return VSOCK_E_PAR;
    return onActiveSocket(id, noRequest);
}

kerr_t vsock_wrappedSocketGetSockStatus(int32_t id) { return onActiveSocket(id, noRequest); }

kerr_t vsock_wrappedSocketAccept(int32_t id, netc_endpoint* peer, int32_t timeoutMs) {
    return onActiveSocket(id, [=] { return vsock_sock_core_accept(&g_table, id, peer, peer, timeoutMs); });
}

kerr_t vsock_wrappedSocketConnect(int32_t id, const netc_endpoint* remote, int32_t timeoutMs) {
    return onActiveSocket(id, [=] { return vsock_sock_core_connect(&g_table, id, remote, remote, timeoutMs); });
}

kerr_t vsock_wrappedSocketShutdown(int32_t id) { return vsock_wrappedSocketGetSockStatus(id); }

kerr_t vsock_wrappedSocketAbort(int32_t id) { return vsock_wrappedSocketGetSockStatus(id); }

kerr_t vsock_wrappedSocketSendTcp(int32_t id, const void* data, uint32_t length, int32_t timeoutMs) {
    return onActiveSocket(id, [=] { return vsock_sock_core_sendTcp(&g_table, id, data, length, data, timeoutMs); });
}

kerr_t vsock_wrappedSocketRecvTcp(int32_t id, void* buffer, uint32_t size, int32_t timeoutMs) {
    return onActiveSocket(id,
                          [=] { return vsock_sock_core_recvTcp(&g_table, id, buffer, size, buffer, timeoutMs); });
}

kerr_t vsock_wrappedSocketSendTcpAtOnce(int32_t id, const void* data, uint32_t length, int32_t timeoutMs) {
    return onActiveSocket(
        id, [=] { return vsock_sock_core_sendTcpAtOnce(&g_table, id, data, length, data, timeoutMs); });
}

kerr_t vsock_wrappedSocketRecvTcpAtOnce(int32_t id, void* buffer, uint32_t size, int32_t timeoutMs,
                                        int32_t* result) {
    if (result == nullptr) return VSOCK_E_PAR;
    return onActiveSocket(id, [=] {
        return vsock_sock_core_recvTcpAtOnce(&g_table, id, buffer, size, buffer, timeoutMs, result);
    });
}

kerr_t vsock_wrappedSocketSendUdp(int32_t id, const void* data, uint32_t length, const netc_endpoint* destination,
                                  int32_t timeoutMs) {
    if (data == nullptr || destination == nullptr) return VSOCK_E_PAR;
    if (!running()) return VSOCK_E_OBJ;
    TableLock lock;
    if (!lock.ok) return VSOCK_E_OBJ;
    return vsock_wrappedSocketSocketSendUdp(&g_table, id, data, length, destination, timeoutMs);
}

kerr_t vsock_wrappedSocketRecvUdp(int32_t id, void* buffer, uint32_t size, netc_endpoint* sender) {
    return onActiveSocket(id, [=] { return vsock_socketManageGetUdpRxPacket(&g_table, id, buffer, size, sender); });
}

kerr_t vsock_wrappedSocketRecvUdpWithBuf(int32_t id) { return vsock_wrappedSocketGetSockStatus(id); }

kerr_t vsock_wrappedSocketGetLocalEndpoint(int32_t id, netc_endpoint* local) {
    if (local == nullptr) return VSOCK_E_PAR;
    return onActiveSocket(id, [=] {
        const vsock_sock_element& e = g_table.elements[id];
        return e.slot < 0 ? VSOCK_E_NOEXS : vsock_wrapGetLocalEndpoint(e.slot, local);
    });
}

kerr_t vsock_wrappedSocketGetLocalAddr(int32_t interfaceNumber, int32_t family, netc_if_addr* out, uint32_t count) {
    if (!running()) return VSOCK_E_OBJ;
    return vsock_wrapGetLocalAddr(interfaceNumber, family, out, count);
}

kerr_t vsock_wrappedSocketSetLocalAddr(void) { return 0; }
kerr_t vsock_wrappedSocketGetDnsServAddr(void) { return 0; }
kerr_t vsock_wrappedSocketSetDnsServAddr(void) { return 0; }
kerr_t vsock_wrappedSocketGetDefaultGwAddr(void) { return 0; }
kerr_t vsock_wrappedSocketSetDefaultGwAddr(void) { return 0; }
kerr_t vsock_wrappedSocketRslvHostAddr(void) { return 0; }

kerr_t vsock_wrappedSocketAddMulticastAddr(int32_t id, const netc_addr* group) {
    if (!running()) return VSOCK_E_OBJ;
    TableLock lock;
    if (!lock.ok) return VSOCK_E_OBJ;
    return vsock_sockMng_addMulticast(&g_table, id, group);
}

kerr_t vsock_wrappedSocketDelMulticastAddr(int32_t id, const netc_addr* group) {
    if (!running()) return VSOCK_E_OBJ;
    TableLock lock;
    if (!lock.ok) return VSOCK_E_OBJ;
    return vsock_sockMng_delMulticast(&g_table, id, group);
}

kerr_t vsock_wrappedSocketCanSendMulticast(void) { return vsock_wrapCanSendMulticast(); }

kerr_t vsock_wrappedSocketSendGARP(void) { return vsock_wrapSendGARP(); }
