/*
 * Connects a synchroniser to its port and turns the stream's single event call into eventReceived
 * when input is present and eventSend when it is not. Derived classes override these; the defaults
 * do nothing and succeed.
 */
#include "comctrl/Core/UnitComponent.h"

#include <string.h>

namespace ComControl {

UnitComponent::UnitComponent() : m_Port(nullptr), m_PortName(), m_ReceiveBufferSize(0) {}

UnitComponent::~UnitComponent() {}

kerr_t UnitComponent::eventReset() { return 0; }

kerr_t UnitComponent::eventSend(uint8_t*, uint32_t, uint32_t*, bool*) { return 0; }

kerr_t UnitComponent::eventReceived(uint8_t*, uint32_t, uint32_t*, const uint8_t*, uint32_t, uint8_t*) { return 0; }

kerr_t UnitComponent::event(uint8_t* out, uint32_t outCapacity, uint32_t* outLength, const uint8_t* in,
                            uint32_t inLength, uint8_t* flags) {
    if (flags == nullptr) return (kerr_t)0x80000003;
    *flags = 0;
    uint32_t ignored = 0;
    if (outLength == nullptr) outLength = &ignored;
    *outLength = 0;
    kerr_t r;
    if (in != nullptr) {
        r = eventReceived(out, outCapacity, outLength, in, inLength, flags);
    } else {
        if (out == nullptr) return (kerr_t)0x80000001;
        bool more = false;
        r = eventSend(out, outCapacity, outLength, &more);
        if (more) *flags |= PORT_FLAG_MORE;
    }
    if (r >= 0) return 0;
    // Only the low 16 bits are compared: 0x80000003 becomes 0x80000001, while 0x80000005 becomes
    // 0x80000003.
    return ((uint32_t)r & 0xFFFF) == 3 ? (kerr_t)0x80000001 : (kerr_t)0x80000003;
}

kerr_t UnitComponent::setPortName(const char* name) {
    memset(m_PortName, 0, sizeof m_PortName);
    if (name == nullptr) return (kerr_t)0x80000001;
    // At most four characters are copied and the fifth byte stays zero, so "ABCDEF" is kept as
    // "ABCD".
    strncpy(m_PortName, name, 4);
    return 0;
}

kerr_t UnitComponent::setPort(IPort* port) {
    // With the port cleared first, a writeRequest made during eventReset fails and does not reach
    // the old port.
    m_Port = nullptr;
    (void)eventReset();
    m_Port = port;
    if (m_Port != nullptr) (void)m_Port->expandBufferSize(m_ReceiveBufferSize);
    return 0;
}

kerr_t UnitComponent::extendReceiveBufferSize(uint32_t size) {
    // Remembered even without a port, so that setPort can apply it later.
    m_ReceiveBufferSize = size;
    if (m_Port != nullptr && m_Port->expandBufferSize(size) < 0) return (kerr_t)0x80000002;
    return 0;
}

kerr_t UnitComponent::writeRequest() {
    if (m_Port == nullptr) return (kerr_t)0x80000000;
    (void)m_Port->writeRequest(m_PortName);
    return 0;
}

}  // namespace ComControl
