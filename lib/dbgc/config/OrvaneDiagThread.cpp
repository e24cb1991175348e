/*
 * Runs the diagnostics console on a thread of its own and controls the provisioning server. A
 * console wakeup is turned into an event, so the console's work is done in this thread's event
 * handler; requests, output and replies arrive as messages and go to the same console. Changes of
 * "RunMode" create the server on entering mode 2 and release it on leaving, both acted on only
 * while "ProductState" is 1. Console channel and server share the peer list read in the
 * constructor.
 */
#include "dbgc/config/OrvaneDiagThread.h"

#include <string.h>

#include <new>

#include "TMS/ThreadDisposal.h"
#include "dbgc/config/OrvaneDebugConsoleThread.h"

namespace ORVANE {

namespace {
const unsigned int kConsoleEvent = 16;
}

OrvaneDiagThread::OrvaneDiagThread(unsigned short port, unsigned short macBarPort)
    : TMS::AbstractThread(16),
      m_Channel(port, debugPortsOnAllAddresses()),
      m_MacBarPort(macBarPort),
      m_ServicePeers(serviceConsolePeers()) {
    // The list is kept for servers created later, so a changed setting takes effect only with a
    // new thread object.
    m_Channel.setMaintenancePeers(m_ServicePeers);
    (void)DiagFramework::DiagLogger::getInstance().initialize();
}

OrvaneDiagThread::~OrvaneDiagThread() {
    // This thread goes first: its handlers use the server, the console and the channel that are
    // taken down below.
    if (getName()) (void)release();
    // A server whose hook does not come back is kept until it has ended.
    (void)TMS::releaseAndDelete(m_MacBar);
    m_MacBar = nullptr;
    (void)DiagFramework::DiagLogger::getInstance().finalize();
    (void)m_Channel.finalize();
}

kerr_t OrvaneDiagThread::onInitialize(const TMS::MessageDataMap& arguments) {
    kerr_t r = TMS::AbstractThread::onInitialize(arguments);
    const kerr_t c = m_Console.initialize(*this, m_Channel);
    if (c < 0) (void)outputLog("[E] DiagThread::initialize - Cannot initialize 'DiagConsole for TCP Server'!\n");
    // Error codes are negative, so the OR is negative when either step failed, though it need not
    // equal either code.
    return r | c;
}

kerr_t OrvaneDiagThread::onDiagConsoleWakeup(DiagFramework::DiagConsole&) { return sendEvent(kConsoleEvent); }

kerr_t OrvaneDiagThread::onReceiveEvent(unsigned int event) {
    if (event == kConsoleEvent) (void)m_Console.run();
    return 0;
}

kerr_t OrvaneDiagThread::onReceiveMessage(const TMS::AbstractMessage& m) {
    const char* sender = m.fromWhere();
    switch (m.messageId()) {
    case 0: {
        const KVariant& name = m.data("CommandName");
        // strcmp() must not get a null pointer, hence the first test; a command other than
        // "SaveDiagLog" is ignored and answered with 0.
        if (name.toString() && strcmp(name.toString(), "SaveDiagLog") == 0)
            return DiagFramework::DiagLogger::getInstance().exportToFile(m.data("Path").toString());
        return 0;
    }
    case DiagFramework::DIAG_MSG_REQUEST:
        return m_Console.onReceiveRequest(m.data("CommandName").toString(), m.data("SequenceNo").toUInt32(), sender);
    case DiagFramework::DIAG_MSG_OUTPUT:
        return m_Console.onReceiveOutputMessage(m.data("Message").toString());
    case DiagFramework::DIAG_MSG_RESULT:
        return m_Console.onReceiveReply(m.data("CommandName").toString(), m.data("SequenceNo").toUInt32(),
                                        m.data("Result").toInt32(), m.data("Message").toString());
    default:
        return TMS::AbstractThread::onReceiveMessage(m);
    }
}

kerr_t OrvaneDiagThread::onChangeSystemInfo() {
    const kerr_t r = TMS::AbstractThread::onChangeSystemInfo();
    const bool product = isSysParamChanged("ProductState", 0, true);
    const bool run = isSysParamChanged("RunMode", 0, true);
    // Both parameters are asked about before this test, so a change of one does not skip the query
    // for the other.
    if (!product && !run) return r;
    KVariant v;
    const unsigned int productState = getSysParam(v, "ProductState", 0) == 0 ? v.toUInt32() : 0;
    // An unreadable run mode becomes -1, which counts as having left mode 2.
    const int runMode = getSysParam(v, "RunMode", 0) == 0 ? (int)v.toUInt32() : -1;
    // m_LastRunMode stays untouched here, so the step is not lost: mode 2 entered while the state
    // is 0 starts the server once the state becomes 1.
    if (productState != 1) return r;
    if (runMode == 2 && m_LastRunMode != 2) {
        if (!m_MacBar) {
            const unsigned short port = m_MacBarPort;
            m_MacBar = new (std::nothrow) MACBAR::MacBarServerThread(port, debugPortsOnAllAddresses());
            if (m_MacBar != nullptr) m_MacBar->channel().setMaintenancePeers(m_ServicePeers);
            // A server that cannot listen (its port taken) is not started:
            // it would report running while no station can reach it. The
            // next entry into diagnosis tries again.
            if (m_MacBar != nullptr && m_MacBar->initialize("MacBarServer", 0, 0, 20000, 20000, 100, 100,
                                                            TMS::AbstractMessage::getNullDataMap()) < 0) {
                (void)outputLog("[E] OrvaneDiagThread - the provisioning server cannot listen on port %u\n",
                                (unsigned int)port);
                (void)TMS::releaseAndDelete(m_MacBar);
                m_MacBar = nullptr;
            }
            if (m_MacBar) (void)m_MacBar->start(TMS::AbstractMessage::getNullDataMap());
        }
    } else if (runMode != 2 && m_LastRunMode == 2) {
        // Leaving diagnosis: a server held in its hook (a station's command
        // on storage that blocks) is kept, not freed under it, and this
        // thread goes on.
        (void)TMS::releaseAndDelete(m_MacBar);
        m_MacBar = nullptr;
    }
    // Other threads read this atomic flag; the pointer itself belongs to this thread.
    m_MacBarRunning = m_MacBar != nullptr;
    m_LastRunMode = runMode;
    return r;
}

}  // namespace ORVANE
