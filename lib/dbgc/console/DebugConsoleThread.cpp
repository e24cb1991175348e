#include "dbgc/console/DebugConsoleThread.h"

#include <atomic>

#include "dbgc/DataLogger.h"
#include "dbgc/dbgc_output.h"

namespace DBGC {

namespace {

const DBG_MODULE_INFO kTopOnly[] = {{"Top", dbgTopModule, "基本コマンド"}};
std::atomic<const DBG_MODULE_INFO*> gTable{kTopOnly};
std::atomic<unsigned int> gTableSize{1};

}  // namespace

void setDebugModuleTable(const DBG_MODULE_INFO* table, unsigned int count) {
    if (!table || count == 0) {
        table = kTopOnly;
        count = 1;
    }
    gTable = table;
    gTableSize = count;
}

DebugConsoleThread::DebugConsoleThread(unsigned short port) : TMS::AbstractThread(1), m_etherChannel(port) {
    (void)DataLogger::getInstance()->initialize(0, 300, 1000);
    (void)dbgAddLowIO(m_windowChannel);
    (void)dbgAddLowIO(m_etherChannel);
}

DebugConsoleThread::~DebugConsoleThread() {
    // Only for an owner that did not release (a second release would only
    // wait): a derived class's hooks are already gone here.
    if (getName()) (void)release();
    (void)dbgFinalize();
    (void)DataLogger::getInstance()->finalize();
    (void)m_etherConsole.finalize();
    (void)m_windowConsole.finalize();
}

kerr_t DebugConsoleThread::release() {
    const kerr_t r = TMS::AbstractThread::release();
    if (KLIB_FAILED(r)) return r;
    // The loop has ended, so the consoles are no longer run: stopping the TCP
    // channel joins its socket task, whose wake-ups call onDebugConsoleWakeup.
    (void)m_etherConsole.finalize();
    (void)m_windowConsole.finalize();
    return r;
}

kerr_t DebugConsoleThread::initialize(const char* name, uint16_t priority, uint8_t id, unsigned int stack,
                                      unsigned int heap, unsigned int logLines, unsigned int timerPeriod,
                                      const TMS::MessageDataMap& options) {
    const kerr_t r = TMS::AbstractThread::initialize(name, priority, id, stack, heap, logLines, timerPeriod, options);
    if (r < 0) return r;
    if (m_windowConsole.initialize(*this, m_windowChannel, gTable.load(), gTableSize.load()) < 0) {
        (void)outputLog("[E] DebugConsoleThread::initialize - Cannot initialize 'DebugConsole for Qt GUI'!\n");
        return (kerr_t)0x80000000;
    }
    return 0;
}

kerr_t DebugConsoleThread::onDebugConsoleWakeup(DebugConsole& console) {
    if (&console == &m_windowConsole) return sendEvent(DEBUG_CONSOLE_EVENT_WINDOW);
    if (&console == &m_etherConsole) return sendEvent(DEBUG_CONSOLE_EVENT_TCP);
    return 0;
}

kerr_t DebugConsoleThread::onReceiveEvent(unsigned int event) {
    if (event == DEBUG_CONSOLE_EVENT_WINDOW) (void)m_windowConsole.run();
    if (event == DEBUG_CONSOLE_EVENT_TCP) (void)m_etherConsole.run();
    return 0;
}

kerr_t DebugConsoleThread::startEtherConsole() {
    if (m_etherConsole.initialize(*this, m_etherChannel, gTable.load(), gTableSize.load()) < 0) {
        (void)outputLog("[E] DebugConsoleThread::startEtherConsole - Cannot initialize 'DebugConsole for TCP Server'!\n");
        return (kerr_t)0x80000000;
    }
    return 0;
}

kerr_t DebugConsoleThread::stopEtherConsole() {
    if (m_etherConsole.finalize() < 0) {
        (void)outputLog("[E] DebugConsoleThread::stopEtherConsole - Cannot finalize 'DebugConsole for TCP Server'!\n");
        return (kerr_t)0x80000000;
    }
    return 0;
}

}  // namespace DBGC
