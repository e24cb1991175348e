#include "RecPlay/Core/RecPlayHost.h"

#include <algorithm>
#include <atomic>

namespace RecPlay {

kerr_t ExclusiveRecPlayHost::registCallback(IRecPlayCallback& callback) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (std::find(m_Callbacks.begin(), m_Callbacks.end(), &callback) != m_Callbacks.end()) return (kerr_t)0x80000000;
    m_Callbacks.push_back(&callback);
    return 0;
}

kerr_t ExclusiveRecPlayHost::unregistCallback(IRecPlayCallback& callback) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    auto it = std::find(m_Callbacks.begin(), m_Callbacks.end(), &callback);
    if (it == m_Callbacks.end()) return (kerr_t)0x80000000;
    m_Callbacks.erase(it);
    return 0;
}

kerr_t ExclusiveRecPlayHost::notifyCallbacks(RECPLAY_CALLBACK_TYPE type) {
    // A callback may unregister itself while it is told: tell a copy.
    std::vector<IRecPlayCallback*> callbacks;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        callbacks = m_Callbacks;
    }
    for (IRecPlayCallback* c : callbacks) (void)c->notifyRecPlayHost(type);
    return 0;
}

size_t ExclusiveRecPlayHost::callbackCount() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Callbacks.size();
}

}  // namespace RecPlay

namespace ORVANE {

namespace {

std::atomic<RecPlay::ExclusiveRecPlayHost*>& currentHost() {
    static std::atomic<RecPlay::ExclusiveRecPlayHost*> host{&OrvaneRecPlayFacade::builtInHost()};
    return host;
}

}  // namespace

RecPlay::ExclusiveRecPlayHost& OrvaneRecPlayFacade::builtInHost() {
    static RecPlay::ExclusiveRecPlayHost host;
    return host;
}

RecPlay::ExclusiveRecPlayHost* OrvaneRecPlayFacade::getHost() const { return currentHost().load(); }

RecPlay::IRecPlayData* OrvaneRecPlayFacade::getData() const {
    RecPlay::ExclusiveRecPlayHost* host = getHost();
    return host != nullptr ? host->getData() : nullptr;
}

RecPlay::ExclusiveRecPlayHost* OrvaneRecPlayFacade::setHost(RecPlay::ExclusiveRecPlayHost* host) {
    return currentHost().exchange(host);
}

}  // namespace ORVANE
