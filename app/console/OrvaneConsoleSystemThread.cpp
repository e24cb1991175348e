#include "OrvaneConsoleSystemThread.h"

namespace ORVANE {

namespace {
// After "DebugConsole" (1), "DeviceControl" (2), "GUIBridge" (3) and "Sync" (4).
constexpr unsigned int kScpServerStage = 5;
// Fine enough for the server's 30 ms and 50 ms timers.
constexpr unsigned int kScpServerTimerPeriodMs = 10;
constexpr unsigned int kV2iServerStage = 6;
// Fine enough for its two 100 ms timers.
constexpr unsigned int kV2iServerTimerPeriodMs = 20;
// Beside "Sync"; fine enough for its 100 ms cycle and 50 ms follow-ups.
constexpr unsigned int kBexStage = 4;
constexpr unsigned int kBexTimerPeriodMs = 10;
constexpr unsigned int kOscServerStage = 7;
// Fine enough for the server's 30 ms and 50 ms timers.
constexpr unsigned int kOscServerTimerPeriodMs = 10;
}  // namespace

kerr_t OrvaneConsoleSystemThread::onInitialize(const TMS::MessageDataMap& arguments) {
    const kerr_t r = OrvaneRootThread<OrvaneConsoleSyncThread>::onInitialize(arguments);
    if (r < 0) return r;
    (void)m_ScpServer.initialize("SCPServer", 0, kScpServerStage, 20000, 20000, 100, kScpServerTimerPeriodMs,
                                 TMS::AbstractMessage::getNullDataMap());
    (void)addThread(m_ScpServer);
    (void)m_V2iServer.initialize("V2IServer", 0, kV2iServerStage, 20000, 20000, 100, kV2iServerTimerPeriodMs,
                                 TMS::AbstractMessage::getNullDataMap());
    (void)addThread(m_V2iServer);
    (void)m_Bex.initialize("Bex", 0, kBexStage, 20000, 20000, 100, kBexTimerPeriodMs,
                           TMS::AbstractMessage::getNullDataMap());
    (void)addThread(m_Bex);
    (void)m_OscServer.initialize("OSCServer", 0, kOscServerStage, 20000, 20000, 100, kOscServerTimerPeriodMs,
                                 TMS::AbstractMessage::getNullDataMap());
    (void)addThread(m_OscServer);
    return r;
}

// Apart from the GUI root's headers, which cannot meet the device control's.
TMS::SystemThread* createConsoleSystemThread() { return new OrvaneConsoleSystemThread(); }

}  // namespace ORVANE
