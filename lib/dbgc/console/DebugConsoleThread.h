// The thread "DebugConsole": one console on the GUI's console window for the
// whole life of the thread, and one on TCP between startEtherConsole and
// stopEtherConsole. Channel wake-ups become user events (16 window, 17 TCP)
// and every console runs on this thread.
#ifndef DBGC_CONSOLE_DEBUGCONSOLETHREAD_H
#define DBGC_CONSOLE_DEBUGCONSOLETHREAD_H

#include "TMS/AbstractThread.h"
#include "dbgc/console/DebugConsole.h"
#include "dbgc/console/LowIOEtherServer.h"
#include "dbgc/console/LowIOQtGUI.h"

namespace DBGC {

enum : unsigned int {
    DEBUG_CONSOLE_EVENT_WINDOW = 16,
    DEBUG_CONSOLE_EVENT_TCP = 17,
    DEBUG_CONSOLE_TCP_PORT = 50002,
};

// The module table the thread's consoles use; the application's module
// library sets it before initialize (a table of only the top module stands in).
void setDebugModuleTable(const DBG_MODULE_INFO* table, unsigned int count);

class DebugConsoleThread : public TMS::AbstractThread, public IDebugConsoleCallback {
public:
    // port: the TCP console's port (tests pass their own).
    explicit DebugConsoleThread(unsigned short port = DEBUG_CONSOLE_TCP_PORT);
    // Ends the debug output of the process for good. The owner releases the
    // thread first (a derived part is gone once this runs).
    ~DebugConsoleThread() override;

    kerr_t initialize(const char* name, uint16_t priority, uint8_t id, unsigned int stack, unsigned int heap,
                      unsigned int logLines, unsigned int timerPeriod, const TMS::MessageDataMap& options) override;
    // Ends the loop, then both consoles: once it returns 0 no task (the loop,
    // the TCP channel's socket task) calls into this object any more.
    kerr_t release() override;
    kerr_t onDebugConsoleWakeup(DebugConsole& console) override;
    kerr_t startEtherConsole();
    kerr_t stopEtherConsole();

    LowIOQtGUI& windowChannel() { return m_windowChannel; }
    LowIOEtherServer& etherChannel() { return m_etherChannel; }
    DebugConsole& windowConsole() { return m_windowConsole; }
    DebugConsole& etherConsole() { return m_etherConsole; }

protected:
    kerr_t onReceiveEvent(unsigned int event) override;

private:
    DebugConsole m_windowConsole;
    DebugConsole m_etherConsole;
    LowIOQtGUI m_windowChannel;
    LowIOEtherServer m_etherChannel;
};

}  // namespace DBGC

#endif
