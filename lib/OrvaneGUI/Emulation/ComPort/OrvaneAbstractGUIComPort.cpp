/*
 * Queues a device's answers and hands them over in one signal. A derived device calls
 * pushOutgoing() under the ring mutex, releases it, then calls sendComPort(), which locks the same
 * mutex itself.
 */
#include "OrvaneGUI/Emulation/ComPort/OrvaneAbstractGUIComPort.h"

#include "OrvaneGUI/Emulation/ComPort/CommPortMacEmu.h"

namespace ORVANE {

OrvaneAbstractGUIComPort::OrvaneAbstractGUIComPort(QObject* parent) : QObject(parent) {
    COMM::CommPortMacEmu::registerVectorType();
    // Without memory the ring has no room and every push is refused.
    (void)m_Outgoing.initialize(0, OUTGOING_RING_SIZE);
}

OrvaneAbstractGUIComPort::~OrvaneAbstractGUIComPort() = default;

void OrvaneAbstractGUIComPort::setComPortObject(QObject* port) {
    if (port) m_ComPort = port;
}

bool OrvaneAbstractGUIComPort::pushOutgoing(const unsigned char* bytes, uint32_t n) {
    if (n == 0 || n > m_Outgoing.capacity() - m_Outgoing.count()) return false;
    return m_Outgoing.pushBlock(bytes, n) == n;
}

kerr_t OrvaneAbstractGUIComPort::sendComPort() {
    QVector<uint8_t> bytes;
    {
        // The lock covers only the copy; guiSend goes out after it, so directly connected slots do
        // not run with the ring locked.
        QMutexLocker lock(&m_RingMutex);
        const uint32_t n = m_Outgoing.count();
        if (n == 0) return 0;
        bytes.resize((int)n);
        (void)m_Outgoing.popBlock(bytes.data(), n);
    }
    emit guiSend(bytes);
    return 0;
}

}  // namespace ORVANE
