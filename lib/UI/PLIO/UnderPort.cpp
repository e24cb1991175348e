/*
 * Passes frames between the serial port wrapper and the frame layer by pointer, one in each
 * direction at a time. A received frame can be copied out only while setRecvBuffer runs: its
 * EVENT_INPUT lets the observer call readBuf, and a null m_Input afterwards means the frame was
 * used up. For sending, writeBuf parks a frame, getSendBuffer shows it to the wrapper and
 * sendComplete frees the place.
 */
#include "UI/PLIO/UnderPort.h"

#include <string.h>

namespace PLIO {

kerr_t UnderPort::setObserver(IUnderPortObserver* observer) {
    m_Observer = observer;
    m_Input = nullptr;
    m_InputLeft = 0;
    m_ReadDst = nullptr;
    m_ReadLeft = 0;
    m_ReadPending = false;
    return 0;
}

kerr_t UnderPort::readBuf(unsigned char* dst, unsigned long length) {
    if (!m_Wrapper) return (kerr_t)0x80000000;
    m_ReadDst = dst;
    m_ReadLeft = length;
    m_ReadPending = true;
    if (!m_Input) {
        (void)m_Wrapper->readRequest();
        return 1;
    }
    // A 10-byte frame read as 3 and then 7 bytes gives 0 both times; the second read nulls
    // m_Input, which setRecvBuffer takes as consumed.
    const unsigned long n = m_InputLeft < m_ReadLeft ? m_InputLeft : m_ReadLeft;
    if (n > 0) memcpy(m_ReadDst, m_Input, n);
    m_Input += n;
    m_InputLeft -= n;
    m_ReadDst += n;
    m_ReadLeft -= n;
    if (m_InputLeft == 0) {
        m_Input = nullptr;
        (void)m_Wrapper->readRequest();
    }
    if (m_ReadLeft == 0) {
        m_ReadDst = nullptr;
        m_ReadPending = false;
        return 0;
    }
    return 1;
}

// Only the pointer is kept, so the buffer must stay valid until sendComplete or reset; a second
// frame before then is refused.
kerr_t UnderPort::writeBuf(const unsigned char* frame, unsigned long length) {
    if (m_SendFrame || !m_Wrapper) return (kerr_t)0x80000000;
    (void)m_Wrapper->writeRequest();
    m_SendFrame = frame;
    m_SendLength = length;
    return 1;
}

bool UnderPort::getSendBuffer(const unsigned char** frame, unsigned long* length) {
    if (!frame || !length) return false;
    *frame = m_SendFrame;
    *length = m_SendFrame ? m_SendLength : 0;
    return true;
}

bool UnderPort::sendComplete() {
    // Cleared before the event, so the observer can queue its next frame with writeBuf from inside
    // it.
    m_SendFrame = nullptr;
    m_SendLength = 0;
    if (m_Observer) (void)m_Observer->event(IUnderPortObserver::EVENT_SENT);
    return true;
}

bool UnderPort::setRecvBuffer(const unsigned char* frame, unsigned long length) {
    if (!m_Observer) return true;
    // With no read waiting, the frame is only announced; a readBuf made from this event becomes
    // pending, and the next offer can serve it.
    if (!m_ReadPending) {
        (void)m_Observer->event(IUnderPortObserver::EVENT_INPUT);
        return false;
    }
    m_Input = frame;
    m_InputLeft = length;
    (void)m_Observer->event(IUnderPortObserver::EVENT_INPUT);
    if (m_Input == nullptr) return true;
    // Not consumed: the wrapper keeps the frame and offers it again.
    m_Input = nullptr;
    m_InputLeft = 0;
    return false;
}

bool UnderPort::reset() {
    m_SendFrame = nullptr;
    m_SendLength = 0;
    m_Input = nullptr;
    m_InputLeft = 0;
    m_ReadDst = nullptr;
    m_ReadLeft = 0;
    m_ReadPending = false;
    if (m_Observer) (void)m_Observer->event(IUnderPortObserver::EVENT_RESET);
    return true;
}

}  // namespace PLIO
