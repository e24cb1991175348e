#include "MacBarServer/MacBarServerThread.h"

#include "oswrap/oswrap.h"

namespace MACBAR {

MacBarServerThread::MacBarServerThread(unsigned short port, bool allAddresses)
    : TMS::AbstractThread(8), m_Channel(port, allAddresses), m_IdleLimitMs(kIdleLimitMs) {}

MacBarServerThread::~MacBarServerThread() {
    if (getName()) (void)release();
    (void)m_Channel.finalize();
}

kerr_t MacBarServerThread::initialize(const char* name, uint16_t priority, uint8_t stage, unsigned int stackSize,
                                      unsigned int heapSize, unsigned int logLines, unsigned int timerPeriodMs,
                                      const TMS::MessageDataMap& arguments) {
    const kerr_t thread = TMS::AbstractThread::initialize(name, priority, stage, stackSize, heapSize, logLines,
                                                          timerPeriodMs, arguments);
    // Without its thread nobody would run the server it opens.
    if (thread < 0) {
        K_LOG("[E] MacBarServerThread::initialize - Cannot initialize 'MACBAR Server Thread'!\n");
        return thread;
    }
    const kerr_t r = m_Server.initialize(*this, m_Channel);
    if (r < 0) (void)outputLog("[E] MacBarServerThread::initialize - Cannot initialize 'MACBAR Server for TCP'!\n");
    return r;
}

kerr_t MacBarServerThread::onInitialize(const TMS::MessageDataMap& arguments) {
    const kerr_t r = TMS::AbstractThread::onInitialize(arguments);
    if (m_IdleLimitMs != 0 && getTimerManager().addTimer(kIdleTimerId, kIdleCheckMs, false, *this) == 0)
        (void)getTimerManager().getTimer(kIdleTimerId).start();
    return r;
}

kerr_t MacBarServerThread::onMacBarServerWakeup(MacBarServer& server) {
    if (&server == &m_Server) (void)sendEvent(kServerEvent);
    return 0;
}

kerr_t MacBarServerThread::onReceiveEvent(unsigned int event) {
    if (event == kServerEvent) (void)m_Server.run();
    return 0;
}

kerr_t MacBarServerThread::onTimer(unsigned int timerId, unsigned int count) {
    if (timerId != kIdleTimerId || m_IdleLimitMs == 0) return TMS::AbstractThread::onTimer(timerId, count);
    uint32_t now = 0;
    (void)oswrap_Get1msCount(&now);
    if (now - m_Server.lastActivityMs() > m_IdleLimitMs && m_Channel.disconnectPeer() == 0)
        (void)outputLog("[W] MacBarServerThread: a station that completed no command for %u ms is closed\n",
                        m_IdleLimitMs);
    return 0;
}

}  // namespace MACBAR
