// The console role's root thread "System": "DebugConsole", "DeviceControl",
// "GUIBridge" and the console's "Sync", started in that order, as the
// editor's root starts its own, and the console's remote-control server
// "SCPServer" and its health-report server "V2IServer" after them;
// "ProductState" becomes 1 once the store is built and the GUI root reports
// its opening done. "Bex" (external devices, on the "RV8" only) starts with
// "Sync". The service threads of the hardware start when their switches say
// so (OrvaneConsoleServices.h): "Diag" beside "GUIBridge", "FPGA" (with
// the stand-in "DSP") and "Dante" after "Sync", then "MIDI" and "RecPlay",
// and the panel's "HUI" last. Every 100 ms the root hands the update service's queued messages
// on (to "GUIBridge" and "Dante").
#ifndef APP_CONSOLE_ORVANECONSOLESYSTEMTHREAD_H
#define APP_CONSOLE_ORVANECONSOLESYSTEMTHREAD_H

#include <memory>

#include "OrvaneBex/OrvaneBexThread.h"
#include "OrvaneConsoleDspThread.h"
#include "OrvaneConsoleServices.h"
#include "OrvaneConsoleSyncThread.h"
#include "OrvaneCore/fpga/OrvaneFpgaThread.h"
#include "OrvaneDIO/dante/OrvaneDanteThread.h"
#include "OrvaneMIDI/OrvaneMIDIThread/OrvaneMidiThread.h"
#include "OrvaneOSC/OrvaneOscServerThread.h"
#include "OrvaneRootThread.h"
#include "OrvaneSCP/OrvaneSCPServerThread.h"
#include "OrvaneV2I/OrvaneV2iServerThread.h"
#include "RecPlay/App/OrvaneRecPlayThread.h"
#include "dbgc/config/OrvaneDiagThread.h"

namespace ORVANE {

class OrvaneConsoleSystemThread : public OrvaneRootThread<OrvaneConsoleSyncThread> {
public:
    // The children stop before the server members go.
    ~OrvaneConsoleSystemThread() override { (void)release(); }

    // The update service's queued messages go out on this timer.
    kerr_t onTimer(unsigned int timerId, unsigned int count) override;

protected:
    kerr_t onInitialize(const TMS::MessageDataMap& arguments) override;

private:
    // Made, started under this root and kept when the switch is on.
    template <class T>
    void startService(bool on, std::unique_ptr<T>& thread, const char* name, unsigned int stage,
                      unsigned int timerPeriodMs);

    OrvaneSCPServerThread m_ScpServer;
    OrvaneV2iServerThread m_V2iServer;
    OrvaneBexThread m_Bex;
    // "OSCServer", last.
    OrvaneOscServerThread m_OscServer;
    std::unique_ptr<OrvaneDiagThread> m_Diag;
    std::unique_ptr<OrvaneFpgaThread> m_Fpga;
    // The audio board's DSP stands in beside the FPGA it is fed by.
    std::unique_ptr<OrvaneConsoleDspThread> m_Dsp;
    std::unique_ptr<OrvaneDanteThread> m_Dante;
    std::unique_ptr<OrvaneMidiThread> m_Midi;
    std::unique_ptr<OrvaneRecPlayThread> m_RecPlay;
};

}  // namespace ORVANE

#endif
