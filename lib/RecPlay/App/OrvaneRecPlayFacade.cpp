#include "RecPlay/App/OrvaneRecPlayFacade.h"

#include <atomic>
#include <new>

#include "RecPlay/Core/RecPlayMutex.h"

namespace ORVANE {

namespace {

// Written by the recorder thread, read by every thread that asks the facade.
std::atomic<bool> g_RecPlayReady{false};
std::atomic<RecPlay::RecPlayMutex*> g_RecPlayMutex{nullptr};
std::atomic<RecPlayCommPortMaker> g_RecPlayPortMaker{nullptr};
std::atomic<RecPlay::IRecPlayCallback*> g_RecPlayStorageObserver{nullptr};

RecPlay::ExclusiveRecPlayHost& recPlayHost() { return OrvaneRecPlayFacade::builtInHost(); }

std::atomic<RecPlay::ExclusiveRecPlayHost*>& currentRecPlayHost() {
    static std::atomic<RecPlay::ExclusiveRecPlayHost*> host{&OrvaneRecPlayFacade::builtInHost()};
    return host;
}

}  // namespace

uint32_t initializeRecPlay(COMM::ICommPort& port, unsigned songFileLimit) {
    if (g_RecPlayReady.load(std::memory_order_acquire)) return RecPlay::RECPLAY_NG;
    RecPlay::RecPlayMutex* mutex = new (std::nothrow) RecPlay::RecPlayMutex();
    if (!mutex) return RecPlay::RECPLAY_NG;
    if (!mutex->isValid() || RecPlay::RECPLAY_FAILED(recPlayHost().initialize(port, mutex, songFileLimit))) {
        (void)recPlayHost().release();
        delete mutex;
        return RecPlay::RECPLAY_NG;
    }
    g_RecPlayMutex.store(mutex, std::memory_order_release);
    g_RecPlayReady.store(true, std::memory_order_release);
    return RecPlay::RECPLAY_OK;
}

uint32_t finalizeRecPlay() {
    if (g_RecPlayReady.exchange(false, std::memory_order_acq_rel)) (void)recPlayHost().release();
    delete g_RecPlayMutex.exchange(nullptr, std::memory_order_acq_rel);
    return RecPlay::RECPLAY_OK;
}

bool isRecPlayReady() { return g_RecPlayReady.load(std::memory_order_acquire); }

#define RECPLAY_GLUE(call) return isRecPlayReady() ? recPlayHost().call : RecPlay::RECPLAY_NG
uint32_t onReceiveRecPlay() { RECPLAY_GLUE(run()); }
uint32_t onTimerRecPlay() { RECPLAY_GLUE(onTimer()); }
uint32_t onRunModeChangeRecPlay(unsigned mode) { RECPLAY_GLUE(onRunModeChange(mode)); }
uint32_t onDspStateChangeRecPlay(unsigned state) { RECPLAY_GLUE(onDspStateChange(state)); }
uint32_t onLockFsChangeRecPlay(unsigned value) { RECPLAY_GLUE(onLockFsChange(value)); }
uint32_t onRecFormatStateChangeRecPlay(unsigned state) { RECPLAY_GLUE(onRecFormatStateChange(state)); }
uint32_t requestDiagRecPlay(int id, unsigned sequenceNo) { RECPLAY_GLUE(requestDiag(id, sequenceNo)); }
uint32_t replyDiagRecPlay(int id, unsigned sequenceNo, int32_t result) {
    RECPLAY_GLUE(replyDiag(id, sequenceNo, result));
}
#undef RECPLAY_GLUE

RecPlay::ExclusiveRecPlayHost& OrvaneRecPlayFacade::builtInHost() {
    static RecPlay::ExclusiveRecPlayHost host;
    return host;
}

RecPlay::ExclusiveRecPlayHost* OrvaneRecPlayFacade::getHost() const { return currentRecPlayHost().load(); }

RecPlay::IRecPlayData* OrvaneRecPlayFacade::getData() const {
    RecPlay::ExclusiveRecPlayHost* host = getHost();
    return host ? host->getData() : nullptr;
}

RecPlay::ExclusiveRecPlayHost* OrvaneRecPlayFacade::setHost(RecPlay::ExclusiveRecPlayHost* host) {
    return currentRecPlayHost().exchange(host);
}

RecPlayCommPortMaker setRecPlayCommPortMaker(RecPlayCommPortMaker maker) { return g_RecPlayPortMaker.exchange(maker); }
RecPlayCommPortMaker getRecPlayCommPortMaker() { return g_RecPlayPortMaker.load(); }

RecPlay::IRecPlayCallback* setRecPlayStorageObserver(RecPlay::IRecPlayCallback* observer) {
    return g_RecPlayStorageObserver.exchange(observer);
}
RecPlay::IRecPlayCallback* getRecPlayStorageObserver() { return g_RecPlayStorageObserver.load(); }

}  // namespace ORVANE
