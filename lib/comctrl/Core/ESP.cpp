#include "comctrl/Core/ESP.h"

#include <new>
#include <string.h>

#include "dbgc/dbgc_output.h"

namespace ComControl {

namespace {
uint32_t be32(const uint8_t* p) {
    return ((uint32_t)p[0] << 24) | ((uint32_t)p[1] << 16) | ((uint32_t)p[2] << 8) | p[3];
}
void putBe32(uint8_t* p, uint32_t v) {
    p[0] = (uint8_t)(v >> 24);
    p[1] = (uint8_t)(v >> 16);
    p[2] = (uint8_t)(v >> 8);
    p[3] = (uint8_t)v;
}
}  // namespace

ESP::ESP(uint32_t portCount, uint32_t bufferSize)
    : m_Ports(nullptr), m_PortCount(0), m_Core(nullptr), m_Size(0), m_RingStore(nullptr), m_Out(nullptr),
      m_Recv(nullptr), m_Staging(nullptr), m_Ring(), m_HeaderCount(0), m_Cursor(0), m_End(8), m_FramesQueued(0),
      m_FramesTaken(0) {
    if (portCount != 0) {
        m_Ports = new (std::nothrow) Entry[portCount];
        if (m_Ports != nullptr) {
            m_PortCount = portCount;
            memset(m_Ports, 0, sizeof(Entry) * portCount);
        }
    }
    m_Staging = new (std::nothrow) uint8_t[kStaging];
    (void)expandBufferSize(bufferSize);
}

ESP::~ESP() {
    delete[] m_Ports;
    delete[] m_RingStore;
    delete[] m_Out;
    delete[] m_Recv;
    delete[] m_Staging;
}

kerr_t ESP::registerVPortObserver(uint32_t index, const char* name, IPortObserver* observer) {
    if (index >= m_PortCount || name == nullptr) return (kerr_t)0x80000002;
    memset(m_Ports[index].name, 0, sizeof m_Ports[index].name);
    strncpy(m_Ports[index].name, name, 4);
    m_Ports[index].observer = observer;
    return 0;
}

kerr_t ESP::openPort(uint32_t index) {
    if (index >= m_PortCount) return (kerr_t)0x80000002;
    m_Ports[index].open = true;
    return 0;
}

kerr_t ESP::closePort(uint32_t index) {
    if (index >= m_PortCount) return (kerr_t)0x80000002;
    m_Ports[index].open = false;
    return 0;
}

bool ESP::isPortOpened(uint32_t index) const { return index < m_PortCount && m_Ports[index].open; }

kerr_t ESP::getPortName(uint32_t index, char* buffer, uint32_t capacity) const {
    if (index >= m_PortCount || buffer == nullptr || capacity == 0) return (kerr_t)0x80000002;
    uint32_t n = (uint32_t)strnlen(m_Ports[index].name, 4);
    if (n > capacity - 1) n = capacity - 1;
    memcpy(buffer, m_Ports[index].name, n);
    buffer[n] = 0;
    return 0;
}

ESP::Entry* ESP::find(const char* name, uint32_t length) const {
    char key[5] = {};
    for (uint32_t i = 0; i < 4 && i < length && name[i] != 0; ++i) key[i] = name[i];
    for (uint32_t i = 0; i < m_PortCount; ++i)
        if (strncmp(m_Ports[i].name, key, 4) == 0) return &m_Ports[i];
    return nullptr;
}

kerr_t ESP::portNameToPortId(const char* name, uint32_t* index) const {
    if (index == nullptr || name == nullptr) return (kerr_t)0x80000002;
    Entry* e = find(name, 4);
    if (e == nullptr) return (kerr_t)0x80000004;
    *index = (uint32_t)(e - m_Ports);
    return 0;
}

void ESP::resetReceive() {
    m_HeaderCount = 0;
    m_Cursor = 0;
    m_End = 8;
}

void ESP::setCorePort(VCOM::IVCom* port) {
    m_Core = port;
    if (m_RingStore != nullptr) (void)klib_ringBufClear(&m_Ring);
    resetReceive();
    m_FramesQueued = 0;
    m_FramesTaken = 0;
    for (uint32_t i = 0; i < m_PortCount; ++i) m_Ports[i].open = false;
}

uint32_t ESP::queuedBytes() const {
    if (m_RingStore == nullptr) return 0;
    int32_t n = klib_ringBufGetDataSize(&m_Ring);
    return n > 0 ? (uint32_t)n : 0;
}

kerr_t ESP::drop() {
    if (m_Core != nullptr) (void)m_Core->disconnect();
    return ESP_DROPPED;
}

kerr_t ESP::writeToVcom() {
    if (m_Core == nullptr || m_RingStore == nullptr || m_Staging == nullptr) return ESP_E_NOPORT;
    uint32_t n = queuedBytes();
    uint32_t room = m_Core->getRemainSendBuff();
    if (room < n) n = room;
    if (n > kStaging) n = kStaging;
    if (n != 0) {
        uint32_t got = 0;
        (void)klib_ringBufGetData(n, m_Staging, &got, &m_Ring);
        uint32_t taken = 0;
        (void)m_Core->send(m_Staging, got, taken);
        if (taken < got) return TURN_FATAL;
    }
    return queuedBytes() == 0 ? 0 : 4;
}

kerr_t ESP::observerCall(Entry* entry, const uint8_t* in, uint32_t inLength, uint8_t* flags) {
    int32_t blank = klib_ringBufGetBlankSize(&m_Ring);
    uint32_t capacity = blank >= 9 ? (uint32_t)blank - 8 : 0;
    uint8_t* out = capacity != 0 ? m_Out + 8 : nullptr;
    uint32_t length = 0;
    kerr_t r = entry->observer->event(out, capacity, &length, in, inLength, flags);
    if (r < 0) return ((uint32_t)r & 0xFFFF) == 1 ? TURN_NOROOM : TURN_FATAL;
    if (in != nullptr && (*flags & PORT_FLAG_HOLD)) return 0;
    if (length == 0) return r;
    if (length > capacity) return TURN_FATAL;
    memset(m_Out, 0, 4);
    memcpy(m_Out, entry->name, strnlen(entry->name, 4));
    putBe32(m_Out + 4, length);
    (void)klib_ringBufSetData(length + 8, m_Out, nullptr, &m_Ring);
    ++m_FramesQueued;
    return writeToVcom();
}

kerr_t ESP::sendTurn(const char* portName, uint8_t* flags) {
    if (m_Core == nullptr || m_RingStore == nullptr || m_Out == nullptr || flags == nullptr) return ESP_E_NOPORT;
    *flags = 0;
    if (portName == nullptr) return 0;
    Entry* e = find(portName, 4);
    if (e == nullptr) return 0;
    if (!e->open) return TURN_FATAL;
    if (e->observer == nullptr) return ESP_E_NOPORT;
    return observerCall(e, nullptr, 0, flags);
}

kerr_t ESP::receiveTurn(uint8_t* flags) {
    if (m_Core == nullptr || m_RingStore == nullptr || m_Out == nullptr || m_Recv == nullptr) return ESP_E_NOPORT;
    if (flags == nullptr) return (kerr_t)0x80000002;
    *flags = 0;
    Entry* e = find((const char*)m_Recv, 4);
    if (e == nullptr) return 0;
    if (!e->open) return TURN_FATAL;
    if (e->observer == nullptr) return ESP_E_NOPORT;
    const bool complete = frameComplete();
    return observerCall(e, complete ? m_Recv + 8 : nullptr, complete ? m_End - 8 : 0, flags);
}

kerr_t ESP::drain(const char* portName) {
    kerr_t r;
    uint8_t flags = 0;
    do {
        r = sendTurn(portName, &flags);
    } while (r >= 0 && (flags & PORT_FLAG_MORE));
    return r;
}

kerr_t ESP::sendEvent(const char* portName) { return drain(portName); }

kerr_t ESP::writeRequest(const char* portName) {
    kerr_t r = drain(portName);
    if (r == TURN_NOROOM) return 2;
    if (r == TURN_FATAL) return drop();
    if (r == ESP_E_NOPORT) (void)dbgPrintf("ESP::writeRequest sendEvent Internal error\n");
    return r;
}

kerr_t ESP::recvEvent() {
    uint8_t flags = 0;
    kerr_t r = receiveTurn(&flags);
    return (flags & PORT_FLAG_HOLD) ? 6 : r;
}

kerr_t ESP::offerFrame(const char* errorText, bool* stop) {
    *stop = true;
    uint8_t flags = 0;
    kerr_t r = receiveTurn(&flags);
    if (flags & PORT_FLAG_HOLD) return ESP_HELD;
    if (r >= 0) {
        char name[5] = {};
        memcpy(name, m_Recv, 4);
        resetReceive();
        ++m_FramesTaken;
        if (flags & PORT_FLAG_MORE) {
            kerr_t w = writeRequest(name);
            if (w == 1) return ESP_HELD;
            if (w == ESP_DROPPED) return ESP_DROPPED;
            r = w;
        }
    }
    if (r == TURN_NOROOM) return ESP_HELD;
    if (r == TURN_FATAL) return drop();
    if (r == ESP_E_NOPORT) {
        // A turn without observer or buffers cannot be retried sensibly: the
        // frame would stay held for ever, so the link goes.
        (void)dbgPrintf("%s", errorText);
        return drop();
    }
    *stop = false;
    return r;
}

kerr_t ESP::onReceived() {
    if (m_Recv == nullptr || m_Core == nullptr) return ESP_E_NOPORT;
    if (frameComplete()) return ESP_HELD;
    for (;;) {
        if (m_HeaderCount < 8) {
            uint32_t got = 0;
            (void)m_Core->receive(m_Recv + m_HeaderCount, 8 - m_HeaderCount, got);
            if (got > 8 - m_HeaderCount) got = 8 - m_HeaderCount;
            m_HeaderCount += got;
            if (m_HeaderCount < 8) return 0;
            const uint32_t length = be32(m_Recv + 4);
            if (length > m_Size) return drop();
            m_Cursor = 8;
            m_End = 8 + length;
        }
        if (m_Cursor < m_End) {
            uint32_t got = 0;
            (void)m_Core->receive(m_Recv + m_Cursor, m_End - m_Cursor, got);
            if (got > m_End - m_Cursor) got = m_End - m_Cursor;
            m_Cursor += got;
            if (m_Cursor < m_End) return 0;
        }
        bool stop = false;
        kerr_t r = offerFrame("ESP::onReceived recvEvent Internal error\n", &stop);
        if (stop) return r;
    }
}

kerr_t ESP::onSent() {
    if (m_Recv == nullptr || m_Core == nullptr) return ESP_E_NOPORT;
    kerr_t flushed = 0;
    if (queuedBytes() != 0) {
        flushed = writeToVcom();
        if (flushed == TURN_FATAL) return drop();
    }
    if (frameComplete()) {
        bool stop = false;
        kerr_t r = offerFrame("ESP::onSent recvEvent Internal error\n", &stop);
        if (stop) return r;
        return onReceived();
    }
    return flushed;
}

kerr_t ESP::expandBufferSize(uint32_t size) {
    const uint64_t current = m_RingStore != nullptr ? (uint64_t)m_Size + 8 : 0;
    if (size == 0 || size < current || size > 0xFFFFFF00u) return 0;
    uint8_t* ring = new (std::nothrow) uint8_t[size + 8];
    uint8_t* out = new (std::nothrow) uint8_t[size + 8];
    uint8_t* recv = new (std::nothrow) uint8_t[size + 8];
    KLIB_RINGBUF newRing;
    if (ring == nullptr || out == nullptr || recv == nullptr ||
        klib_ringBufInit(1, size, ring, &newRing) != 0) {
        delete[] ring;
        delete[] out;
        delete[] recv;
        return (kerr_t)0x80000001;
    }
    if (m_RingStore != nullptr) {
        uint32_t n = queuedBytes();
        uint32_t got = 0;
        if (n != 0 && klib_ringBufGetData(n, out, &got, &m_Ring) >= 0)
            (void)klib_ringBufSetData(got, out, nullptr, &newRing);
    }
    if (m_Recv != nullptr) {
        const uint32_t held = m_HeaderCount < 8 ? m_HeaderCount : m_Cursor;
        memcpy(recv, m_Recv, held);
    }
    delete[] m_RingStore;
    delete[] m_Out;
    delete[] m_Recv;
    m_RingStore = ring;
    m_Out = out;
    m_Recv = recv;
    m_Ring = newRing;
    m_Size = size;
    return 0;
}

}  // namespace ComControl
