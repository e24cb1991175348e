#include "OrvaneV2I/V2iHealthTasks.h"

#include <stdio.h>

#include <atomic>

#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"

namespace V2I {

namespace {

constexpr kerr_t kV2iTaskFail = (kerr_t)0x80000000;

uint32_t v2iTaskNow() {
    uint32_t now = 0;
    (void)oswrap_Get1msCount(&now);
    return now;
}

// The SCP server's change callback has no context: the wake-up of the one
// report task (there is one "V2IServer") is kept here.
std::atomic<V2iWakeupFunction> g_v2iWakeup{nullptr};

uint32_t v2iServerChanged(uint16_t taskId, uint8_t session, uint32_t index, uint32_t x, uint32_t y) {
    const V2iWakeupFunction wakeup = g_v2iWakeup.load();
    return wakeup != nullptr ? (uint32_t)wakeup(taskId, session, index, x, y) : 0;
}

}  // namespace

V2iTaskLog& V2iTaskLog::getInstance() {
    static V2iTaskLog log;
    return log;
}

void V2iTaskLog::record(const std::string& call) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Calls.push_back(call);
}

std::vector<std::string> V2iTaskLog::take() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<std::string> out;
    out.swap(m_Calls);
    return out;
}

std::vector<std::string> V2iTaskLog::calls() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Calls;
}

void V2iTaskLog::script(const std::string& hook, kerr_t status) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Answers[hook] = status;
}

kerr_t V2iTaskLog::answer(const std::string& hook) const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto it = m_Answers.find(hook);
    return it == m_Answers.end() ? 0 : it->second;
}

void V2iTaskLog::reset() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Calls.clear();
    m_Answers.clear();
}

// ------------------------------------------------------------ collect task

kerr_t V2iCollectTask::hook(const char* name, const std::string& arguments) {
    V2iTaskLog& log = V2iTaskLog::getInstance();
    log.record(std::string(name) + "(" + arguments + ")");
    return log.answer(name);
}

kerr_t V2iCollectTask::onInitializeV2iCollect() { return hook("onInitializeV2iCollect"); }
kerr_t V2iCollectTask::onChangeStatusV2iCollect() { return hook("onChangeStatusV2iCollect"); }
kerr_t V2iCollectTask::onCyclicEventV2iCollect() { return hook("onCyclicEventV2iCollect"); }
kerr_t V2iCollectTask::onChangeRunModeV2iCollect(uint32_t mode) {
    return hook("onChangeRunModeV2iCollect", std::to_string(mode));
}
// Says whether the thread's facades are there when the store's state is told.
kerr_t V2iCollectTask::onChangeMMSStatusV2iCollect() {
    const ORVANE::OrvaneFacadeCollection* collection = dynamic_cast<ORVANE::OrvaneFacadeCollection*>(m_pFacades);
    bool held = false;
    for (unsigned int i = 0; collection != nullptr && i < ORVANE::OrvaneFacadeCollection::FACADE_NUM; ++i)
        held = held || collection->getFacade(i) != nullptr;
    return hook("onChangeMMSStatusV2iCollect", held ? "facades" : "no facades");
}
kerr_t V2iCollectTask::onChangeMMSParamV2iCollect() { return hook("onChangeMMSParamV2iCollect"); }
kerr_t V2iCollectTask::onChangeIPAddressV2iCollect() { return hook("onChangeIPAddressV2iCollect"); }

// ------------------------------------------------------------- report task

kerr_t V2iServerTask::onInitializeV2iServer(SCP::IScpServer* server, VCOM::IVCom* socket,
                                            V2iWakeupFunction wakeup) {
    V2iTaskLog& log = V2iTaskLog::getInstance();
    char arguments[96];
    (void)snprintf(arguments, sizeof arguments, "%s,%s,%s", server != nullptr ? "server" : "null",
                   socket != nullptr ? "socket" : "null", wakeup != nullptr ? "wakeup" : "null");
    log.record(std::string("onInitializeV2iServer(") + arguments + ")");
    if (server == nullptr || socket == nullptr || wakeup == nullptr) return kV2iTaskFail;
    if (!m_Files.prepare()) return kV2iTaskFail;
    K_LOG("[i] V2iServerTask - report files in %s\n", m_Files.folder().c_str());
    g_v2iWakeup.store(wakeup);
    const int32_t r = server->initialize(v2iServerChanged, socket, &m_Device, &m_Parameter, &m_Meter, &m_Files);
    if (r < 0) return r;
    m_Wakeup = wakeup;
    m_Initialized = true;
    return log.answer("onInitializeV2iServer");
}

kerr_t V2iServerTask::onCyclicEventV2iServer() {
    V2iTaskLog& log = V2iTaskLog::getInstance();
    log.record("onCyclicEventV2iServer()");
    return log.answer("onCyclicEventV2iServer");
}

kerr_t V2iServerTask::onPendingEventV2iServer() {
    if (!m_WindowOpen || v2iTaskNow() - m_WindowStart < CHECK_WINDOW_MS) return 0;
    m_WindowOpen = false;
    V2iTaskLog& log = V2iTaskLog::getInstance();
    log.record("onPendingEventV2iServer()");
    return log.answer("onPendingEventV2iServer");
}

kerr_t V2iServerTask::onMemChangeV2iServer() {
    V2iTaskLog& log = V2iTaskLog::getInstance();
    log.record("onMemChangeV2iServer()");
    if (!m_WindowOpen) {
        m_WindowOpen = true;
        m_WindowStart = v2iTaskNow();
    }
    return log.answer("onMemChangeV2iServer");
}

}  // namespace V2I
