#include "OrvaneConsoleSystemThread.h"

#include <new>

#include "OrvaneCore/OrvaneUpdateAccessor.h"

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
// The service threads: each period fine enough for the thread's own timers
// (FPGA 100 ms, MIDI 10 ms, the recorder's 30 ms, the provisioning server's
// idle check 1000 ms).
constexpr unsigned int kDiagStage = 3;
constexpr unsigned int kDiagTimerPeriodMs = 100;
constexpr unsigned int kFpgaStage = 5;
constexpr unsigned int kFpgaTimerPeriodMs = 100;
constexpr unsigned int kDanteStage = 5;
constexpr unsigned int kDanteTimerPeriodMs = 100;
constexpr unsigned int kMidiStage = 6;
constexpr unsigned int kMidiTimerPeriodMs = 10;
constexpr unsigned int kRecPlayStage = 6;
constexpr unsigned int kRecPlayTimerPeriodMs = 10;
// Beside the root's own timers, which the base numbers from 0.
constexpr unsigned int kUpdateTimerId = 100;
constexpr unsigned int kUpdatePeriodMs = 100;
}  // namespace

template <class T>
void OrvaneConsoleSystemThread::startService(bool on, std::unique_ptr<T>& thread, const char* name,
                                             unsigned int stage, unsigned int timerPeriodMs) {
    if (!on) return;
    thread.reset(new (std::nothrow) T());
    if (!thread) return;
    (void)thread->initialize(name, 0, stage, 20000, 20000, 100, timerPeriodMs, TMS::AbstractMessage::getNullDataMap());
    (void)addThread(*thread);
}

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
    const OrvaneConsoleSwitches on = OrvaneConsoleSwitches::read();
    startService(on.diagnosis, m_Diag, "Diag", kDiagStage, kDiagTimerPeriodMs);
    startService(on.fpga, m_Dsp, "DSP", kFpgaStage, kFpgaTimerPeriodMs);
    startService(on.fpga, m_Fpga, "FPGA", kFpgaStage, kFpgaTimerPeriodMs);
    startService(on.dante, m_Dante, "Dante", kDanteStage, kDanteTimerPeriodMs);
    startService(on.midi, m_Midi, "MIDI", kMidiStage, kMidiTimerPeriodMs);
    startService(on.recorder, m_RecPlay, "RecPlay", kRecPlayStage, kRecPlayTimerPeriodMs);
    if (getTimerManager().addTimer(kUpdateTimerId, kUpdatePeriodMs, false, *this) == 0)
        (void)getTimerManager().getTimer(kUpdateTimerId).start();
    return r;
}

kerr_t OrvaneConsoleSystemThread::onTimer(unsigned int timerId, unsigned int count) {
    if (timerId == kUpdateTimerId) return cyclicProcessOrvaneUpdate();
    return OrvaneRootThread<OrvaneConsoleSyncThread>::onTimer(timerId, count);
}

// Apart from the GUI root's headers, which cannot meet the device control's.
TMS::SystemThread* createConsoleSystemThread() { return new OrvaneConsoleSystemThread(); }

}  // namespace ORVANE
