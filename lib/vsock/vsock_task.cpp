// The socket task "VSOCK": one poll over every socket that has something to
// wait for, then the completions of the sockets that became ready.
#include <string.h>

#include <atomic>

#include "vsock/vsock_sock.h"
#include "vsock/vsock_wrap.h"

namespace {

std::atomic<int32_t> g_ready{0};
std::atomic<int32_t> g_startFailed{0};
std::atomic<int32_t> g_stopRequest{0};
std::atomic<void (*)(void)> g_done{nullptr};
std::atomic<uint16_t> g_taskId{0};
std::atomic<void (*)(int32_t)> g_stateCallback{nullptr};
// 1 while the task has taken its snapshot of the wait flags and may block in
// poll: a request made then must wake it. 0 while the task is going to look
// at the table again before it blocks, so a request needs no wake-up.
std::atomic<int32_t> g_mayBlock{0};

vsock_sock_manage* processTable() {
    vsock_sock_manage* table = nullptr;
    (void)vsock_wrappedSocketGetSocketManage(&table);
    return table;
}

// What one cycle armed for a slot, so that readiness reported for it is applied
// only to the socket that was armed.
struct Armed {
    vsock_sock_manage* table;
    int32_t index;
    uint32_t generation;
};

// One cycle, blocking in poll until a socket or a request is ready.
void runCycle(vsock_sock_manage* lockTable) {
    Armed armed[VSOCK_SLOT_COUNT];
    int32_t flag = 0;
    (void)vsock_socketApiWrapperResetWaitEvent(&flag);
    // The wait flags are read under the table lock: request functions change
    // the states they are computed from in other tasks.
    if (vsock_sockManageLock(lockTable, 0, 1) != 0) {
        (void)oswrap_WaiTsk(10);
        return;
    }
    for (int32_t slot = 0; slot < VSOCK_SLOT_COUNT; ++slot) {
        armed[slot].table = nullptr;
        const vsock_wrap_entry* entry = vsock_wrapGetEntry(slot);
        if (!entry->inUse || entry->ownerTable == nullptr || entry->ownerIndex < 0) continue;
        const vsock_sock_element* e = vsock_sockManageGetSocket(entry->ownerTable, entry->ownerIndex);
        vsock_wait_flags f;
        if (e == nullptr || e->slot != slot || vsock_socketGetWaitEvent(e, &f) != 0) continue;
        if (!f.readable && !f.writable && !f.exceptional) continue;
        (void)vsock_socketApiWrapperAddWaitEvent(slot, f.readable, f.writable, f.exceptional);
        armed[slot] = Armed{entry->ownerTable, entry->ownerIndex, entry->generation};
    }
    // Set under the lock the requests are made under: a request after the
    // snapshot sees it and wakes the task.
    g_mayBlock.store(1);
    (void)vsock_sockManageLock(lockTable, 0, 0);

    // The wake-up record is always armed: a request, a creation or the stop
    // request ends the wait.
    const kerr_t waited = vsock_socketApiWrapperWaitEvent(-1);
    // No lock needed: whatever a request finds here, the task looks at the
    // table again before it blocks.
    g_mayBlock.store(0);
    if (waited != 0) return;
    if (vsock_sockManageLock(lockTable, 0, 1) != 0) return;
    for (int32_t slot = 0; slot < VSOCK_SLOT_COUNT; ++slot) {
        if (armed[slot].table == nullptr) continue;
        const vsock_wrap_entry* entry = vsock_wrapGetEntry(slot);
        if (!entry->inUse || entry->generation != armed[slot].generation || entry->ownerTable != armed[slot].table ||
            entry->ownerIndex != armed[slot].index)
            continue;
        vsock_wait_flags f;
        (void)vsock_socketApiWrapperGetEvent(slot, &f.readable, &f.writable, &f.exceptional);
        if (!f.readable && !f.writable && !f.exceptional) continue;
        (void)_vsock_processElement(armed[slot].table, armed[slot].index, &f);
    }
    (void)vsock_sockManageLock(lockTable, 0, 0);
}

void taskBody(void* argument) {
    (void)argument;
    if (vsock_wrap_startup() != 0) {
        // Without its wake-up channel the task could never be reached.
        g_startFailed.store(1);
        (void)oswrap_ExtTsk();
        return;
    }
    g_ready.store(1);
    vsock_sock_manage* table = processTable();
    // Every cycle blocks in poll, also right after work: a task that polled
    // on without blocking and yielded between cycles went behind a busy
    // loop of its processor for a slice at each yield, and under a stream
    // of datagrams it got no processor for seconds, nor did the completions
    // it owed. A wake-up through the channel costs a bulk transfer a little
    // per chunk instead.
    while (!g_stopRequest.load()) runCycle(table);
    void (*done)(void) = g_done.exchange(nullptr);
    g_ready.store(0);
    if (done != nullptr) done();
    (void)vsock_wrap_cleanup();
    (void)oswrap_ExtTsk();
}

}  // namespace

kerr_t vsock_socketTsk_startup(void) {
    g_ready.store(0);
    g_startFailed.store(0);
    g_stopRequest.store(0);
    g_done.store(nullptr);
    T_CTSK c;
    memset(&c, 0, sizeof c);
    c.task = &taskBody;
    c.stksz = 4096;
    c.name = "VSOCK";
    uint16_t id = 0;
    if (oswrap_AcreTsk(&id, &c) != 0) return VSOCK_E_FAIL;
    if (oswrap_StaTsk(id, nullptr) != 0) {
        (void)oswrap_DelTsk(id);
        return VSOCK_E_FAIL;
    }
    g_taskId.store(id);
    return 0;
}

int32_t vsock_socketTsk_IsReady(void) { return g_ready.load(); }

int32_t vsock_socketTsk_StartFailed(void) { return g_startFailed.load(); }

kerr_t vsock_socketTsk_terminate(void (*done)(void)) {
    g_done.store(done);
    g_stopRequest.store(1);
    (void)vsock_socketApiWrapperSetEvent(nullptr);
    return 0;
}

uint16_t vsock_socketTsk_GetId(void) { return g_taskId.load(); }

void vsock_socketTsk_wake(void) {
    if (g_mayBlock.exchange(0) != 0) (void)vsock_socketApiWrapperSetEvent(nullptr);
}

void _vsock_socketTsk_forget(void) { g_taskId.store(0); }

void _module_setStateCallback(void (*callback)(int32_t state)) { g_stateCallback.store(callback); }

void (*_module_getStateCallback(void))(int32_t state) { return g_stateCallback.load(); }
