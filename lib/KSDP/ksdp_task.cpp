// Start and end of the discovery manager, and its task "KSDPSVC".
#include <string.h>

#include <atomic>
#include <mutex>

#include "KSDP/ksdp.h"
#include "oswrap/oswrap.h"

namespace {

// The seven highest bits of the task's flag word, from the top.
enum : uint32_t {
    BIT_INTERVAL = 0x80000000u,
    BIT_SETUP = 0x40000000u,
    BIT_NOTIFY = 0x20000000u,
    BIT_SPARE = 0x10000000u,
    BIT_SOCKET = 0x08000000u,
    BIT_RECEIVE = 0x04000000u,
    BIT_SEND = 0x02000000u,
    BITS_ALL = 0xFE000000u,
};

const uint32_t kIdleMs = 100;

std::mutex g_startLock;  // use count, task and semaphores
uint32_t g_users = 0;
std::atomic<uint16_t> g_task{0};
std::atomic<bool> g_handedOver{false};
const uint32_t kHandOverWaitMs = 1000;
uint16_t g_mainSem = 0;
uint16_t g_socketSem = 0;

void setTaskEvent(uint32_t code) {
    const uint16_t task = g_task.load();
    if (task == 0) return;
    const uint32_t bit = code == 0 ? BIT_NOTIFY : code == 1 ? BIT_SETUP : code == 2 ? BIT_SOCKET : BIT_SPARE;
    (void)oswrap_VsetTfl(task, bit);
}

kerr_t takeSem(uint16_t id) { return oswrap_WaiSem(id); }
kerr_t giveSem(uint16_t id) { return oswrap_SigSem(id); }

void taskMain(void*) {
    uint16_t self = 0;
    (void)oswrap_GetTskId(&self);
    g_task.store(self);
    _T_KSDP_LOCAL_SETUP setup;
    memset(&setup, 0, sizeof setup);
    setup.setEvent = &setTaskEvent;
    setup.lock = &takeSem;
    setup.unlock = &giveSem;
    setup.mainSemaphore = g_mainSem;
    setup.socketSemaphore = g_socketSem;
    const bool handed = ksdp_initializeForController(&setup) == 0;
    g_handedOver.store(true);
    uint32_t lastInterval = 0;
    (void)oswrap_Get1msCount(&lastInterval);
    // Moved only by a test's hook (0 in the program).
    uint32_t offset = oswrap_test_Get1msOffset();
    for (;;) {
        uint32_t bits = 0;
        uint32_t waitFrom = 0;
        (void)oswrap_Get1msCount(&waitFrom);
        // A test that moved the counter during the pass made the interval
        // due as the move would have woken the wait for it: on a held
        // counter nothing else brings that pass.
        uint32_t idle = kIdleMs;
        if (oswrap_test_Get1msOffset() != offset)
            idle = waitFrom - lastInterval >= kIdleMs ? 0 : kIdleMs - (waitFrom - lastInterval);
        const kerr_t w = oswrap_VtwaiTflSince(&bits, BITS_ALL, (int32_t)idle, waitFrom);
        offset = oswrap_test_Get1msOffset();
        if (w == OSWRAP_E_TERM) break;
        if (w == OSWRAP_E_TMOUT) bits = BIT_INTERVAL;
        else if (w != 0) break;
        if (!handed) continue;
        // A pass at least every idle period, also while datagrams keep
        // coming: a flood would otherwise stop the periodic sending and the
        // expiry of hosts.
        uint32_t now = 0;
        (void)oswrap_Get1msCount(&now);
        if (now - lastInterval >= kIdleMs) bits |= BIT_INTERVAL;
        if (bits & BIT_INTERVAL) lastInterval = now;
        uint32_t again = 0;
        uint32_t ev = 0;
        if (bits & BIT_SETUP) {
            uint32_t wantInterval = 0;
            (void)ksdp_manageProcessSetup(&wantInterval);
            if (wantInterval) bits |= BIT_INTERVAL;
        }
        if (bits & BIT_INTERVAL) {
            (void)ksdp_manageProcessInterval(&ev);
            if (ev & KSDP_EV_SOCKET_CREATED) bits |= BIT_RECEIVE;
            if (ev & KSDP_EV_PACKET_QUEUED) bits |= BIT_SEND;
            if (ev & KSDP_EV_HOST_EXPIRED) bits |= BIT_NOTIFY;
        }
        if (bits & BIT_SOCKET) {
            (void)ksdp_processSocketCallbackForController(&ev);
            if (ev & KSDP_EV_RX_ARRIVED) bits |= BIT_RECEIVE;
            if (ev & KSDP_EV_TX_DONE) bits |= BIT_SEND;
        }
        if (bits & BIT_RECEIVE) {
            (void)ksdp_manageProcessRx(&ev);
            if (ev & KSDP_EV_REPLY_QUEUED) bits |= BIT_SEND;
            if (ev & KSDP_EV_HOSTS_CHANGED) bits |= BIT_NOTIFY;
            if (ev & KSDP_EV_MORE) again |= BIT_RECEIVE;
        }
        if (bits & BIT_SEND) {
            (void)ksdp_manageProcessTx(&ev);
            if (ev & KSDP_EV_MORE) again |= BIT_SEND;
        }
        if (bits & BIT_NOTIFY) (void)ksdp_notifyUpdateHostInfoForController();
        // What is left goes at the next turn, without yielding first: under a
        // flood a task that yields at every turn goes behind a busy neighbour
        // of its processor for a whole slice each time.
        if (again != 0) (void)oswrap_VsetTfl(self, again);
    }
    g_task.store(0);
}

kerr_t makeSem(const char* name, uint16_t* id) {
    T_CSEM c;
    memset(&c, 0, sizeof c);
    c.isemcnt = 1;
    c.name = name;
    return oswrap_AcreSem(id, &c);
}

void stopAll(uint16_t task) {
    if (task != 0) {
        (void)oswrap_TerTsk(task);
        (void)oswrap_DelTsk(task);
    }
    (void)ksdp_finalize();
    if (g_mainSem != 0) (void)oswrap_DelSem(g_mainSem);
    if (g_socketSem != 0) (void)oswrap_DelSem(g_socketSem);
    g_mainSem = 0;
    g_socketSem = 0;
}

}  // namespace

extern "C" {

kerr_t ksdp_startup(void) {
    std::lock_guard<std::mutex> guard(g_startLock);
    if (g_users > 0) {
        ++g_users;
        return KSDP_E_EXIST;
    }
    if (makeSem("KSDPMAIN", &g_mainSem) != 0 || makeSem("KSDPVSOCK", &g_socketSem) != 0 ||
        ksdp_initialize(&takeSem, &giveSem, g_mainSem, g_socketSem) != 0) {
        stopAll(0);
        return KSDP_E_FAIL;
    }
    T_CTSK t;
    memset(&t, 0, sizeof t);
    t.task = &taskMain;
    t.name = "KSDPSVC";
    uint16_t task = 0;
    g_handedOver.store(false);
    if (oswrap_AcreTsk(&task, &t) != 0) {
        stopAll(0);
        return KSDP_E_FAIL;
    }
    if (oswrap_StaTsk(task, nullptr) != 0) {
        (void)oswrap_DelTsk(task);
        stopAll(0);
        return KSDP_E_FAIL;
    }
    g_task.store(task);
    ++g_users;
    // Setups are refused until the task has handed over its event setter;
    // a caller that sets up right after the start should not see that.
    for (uint32_t waited = 0; !g_handedOver.load() && waited < kHandOverWaitMs; ++waited) (void)oswrap_WaiTsk(1);
    return 0;
}

kerr_t ksdp_cleanup(void) {
    std::lock_guard<std::mutex> guard(g_startLock);
    if (g_users == 0) return KSDP_E_EXIST;
    if (--g_users > 0) return KSDP_R_USERS_LEFT;
    const uint16_t task = g_task.exchange(0);
    stopAll(task);
    return 0;
}

}  // extern "C"
