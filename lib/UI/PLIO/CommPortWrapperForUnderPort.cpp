#include "UI/PLIO/CommPortWrapperForUnderPort.h"

#include <string.h>

#include <atomic>
#include <new>

#include "UI/PLIO/UnderPort.h"
#include "klib/klib_cfg.h"

namespace PLIO {

namespace {

const kerr_t kWrapperFail = (kerr_t)0x80000000;
// The bridge's start-up frames go out once per process.
std::atomic<bool> g_BridgeStartupSent{false};

}  // namespace

CommPortWrapperForUnderPort::CommPortWrapperForUnderPort(COMM::ICommPort& port, ICommPortWrapperObserver& observer)
    : m_Port(&port), m_Observer(&observer) {
    memset(m_Buffer, 0, sizeof m_Buffer);
    memset(m_DummyBuffer, 0, sizeof m_DummyBuffer);
    (void)m_Port->setObserver(*this);
}

CommPortWrapperForUnderPort::~CommPortWrapperForUnderPort() {
    for (auto& entry : m_SubPorts) delete entry.second;
    m_SubPorts.clear();
}

void CommPortWrapperForUnderPort::test_ResetBridgeStartup() { g_BridgeStartupSent.store(false); }

void CommPortWrapperForUnderPort::sendBridgeStartup() {
    if (g_BridgeStartupSent.exchange(true)) return;
    static const unsigned char kBridgeStartup[] = {
        0x55, 0x32, 0x53, 0x00, 0x00, 0x02, 0x00, 0x00,        // [0x00]
        0x55, 0x32, 0x53, 0x00, 0x00, 0x03, 0x04, 0x03, 0xF9,  // reset port 3
        0x55, 0x32, 0x53, 0x00, 0x00, 0x03, 0x04, 0x02, 0xFA,  // reset port 2
        0x55, 0x32, 0x53, 0x00, 0x00, 0x03, 0x04, 0x01, 0xFB,  // reset port 1
    };
    static const unsigned int kBridgeFrameStarts[] = {0, 8, 17, 26, 35};
    for (int i = 0; i < 4; ++i) {
        unsigned int sent = 0;
        (void)m_Port->sendRaw(kBridgeStartup + kBridgeFrameStarts[i],
                              kBridgeFrameStarts[i + 1] - kBridgeFrameStarts[i], sent);
    }
}

IUnderPort* CommPortWrapperForUnderPort::makeSubPort(unsigned char prefix, unsigned char bridgePort,
                                                    unsigned char subCpuAddress) {
    std::lock_guard<std::recursive_mutex> guard(m_Guard);
    const uint32_t key = subPortKey(prefix, bridgePort, subCpuAddress);
    auto found = m_SubPorts.find(key);
    if (found != m_SubPorts.end()) return found->second;
    sendBridgeStartup();
    UnderPort* sub = new (std::nothrow) UnderPort(*this);
    if (!sub) return nullptr;
    try {
        m_SubPorts[key] = sub;
    } catch (...) {
        delete sub;
        return nullptr;
    }
    return sub;
}

kerr_t CommPortWrapperForUnderPort::open(unsigned int port, unsigned int baudRate) {
    return m_Port ? m_Port->open(port, baudRate) : kWrapperFail;
}

kerr_t CommPortWrapperForUnderPort::close() { return m_Port ? m_Port->close() : kWrapperFail; }

kerr_t CommPortWrapperForUnderPort::requestUpdatePanel() {
    (void)m_Port->userTrigger(TRIGGER_UPDATE_PANEL);
    return 0;
}

bool CommPortWrapperForUnderPort::readRequest() {
    (void)m_Port->userTrigger(TRIGGER_READ);
    return true;
}

bool CommPortWrapperForUnderPort::writeRequest() {
    (void)m_Port->userTrigger(TRIGGER_WRITE);
    return true;
}

kerr_t CommPortWrapperForUnderPort::dummyPacketReceiveEvent() {
    (void)m_Port->userTrigger(TRIGGER_DUMMY);
    return 0;
}

kerr_t CommPortWrapperForUnderPort::setDummyPacketIssuer(IDummyPLIOEvent* issuer) {
    m_Dummy = issuer;
    return 0;
}

kerr_t CommPortWrapperForUnderPort::displayPacketOnOff() {
    (void)m_Port->userTrigger(TRIGGER_DISPLAY);
    return 0;
}

kerr_t CommPortWrapperForUnderPort::pauseCommPort() { return m_Port->pauseDevice(); }

kerr_t CommPortWrapperForUnderPort::resumeCommPort() { return m_Port->resumeDevice(); }

kerr_t CommPortWrapperForUnderPort::onCommPortSent(unsigned int) { return 0; }

kerr_t CommPortWrapperForUnderPort::onCommPortError(unsigned int, ErrorCode) { return 0; }

kerr_t CommPortWrapperForUnderPort::onCommPortReceived(unsigned int) {
    std::lock_guard<std::recursive_mutex> guard(m_Guard);
    if (m_Pending && m_PendingData) {
        if (KLIB_FAILED(onRceivePacketManage(m_PendingData, m_PendingLength))) return kWrapperFail;
    }
    const unsigned char* input = m_PendingData;
    unsigned int length = m_PendingLength;
    if (!input) {
        if (KLIB_FAILED(m_Port->receive(m_Buffer, sizeof m_Buffer, length))) return kWrapperFail;
        input = m_Buffer;
    }
    (void)onRceivePacketManage(input, length);
    return 0;
}

kerr_t CommPortWrapperForUnderPort::onRceivePacketManage(const unsigned char* data, unsigned int size) {
    std::lock_guard<std::recursive_mutex> guard(m_Guard);
    unsigned int at = 0;
    while (at < size) {
        const unsigned int left = size - at;
        const unsigned int frameSize = left >= 2 ? (unsigned int)data[at + 1] + PLIO_HEADER_SIZE : (unsigned int)PLIO_HEADER_SIZE;
        if (left < PLIO_HEADER_SIZE || left < frameSize) {
            K_LOG("[E] CommPortWrapperForUnderPort::onCommPortReceived - Illegal PLIO Packet Received!(readSize %d "
                  "packetSize %d\n",
                  (int)left, (int)frameSize);
            m_PendingData = nullptr;
            m_PendingLength = 0;
            m_Pending = false;
            return 0;
        }
        auto found = m_SubPorts.find(subPortKey(0, 3, data[at]));
        if (found != m_SubPorts.end()) {
            if (!found->second->setRecvBuffer(data + at + 1, frameSize - 1)) {
                m_Pending = true;
                m_PendingData = data + at;
                m_PendingLength = left;
                (void)m_Port->userTrigger(TRIGGER_READ);
                return kWrapperFail;
            }
            m_Pending = false;
        }
        at += frameSize;
    }
    m_PendingData = nullptr;
    m_PendingLength = 0;
    return 0;
}

kerr_t CommPortWrapperForUnderPort::onCommPortTriggered(unsigned int, unsigned int trigger) {
    std::lock_guard<std::recursive_mutex> guard(m_Guard);
    switch (trigger) {
    case TRIGGER_UPDATE_PANEL:
        if (m_Observer) (void)m_Observer->onUpdatePanelRequested();
        break;
    case TRIGGER_WRITE:
        for (auto& entry : m_SubPorts) {
            const unsigned char* frame = nullptr;
            unsigned long length = 0;
            if (!entry.second->getSendBuffer(&frame, &length) || !frame || length == 0) continue;
            unsigned int sent = 0;
            if (KLIB_SUCCEEDED(m_Port->send(frame, (unsigned int)length, sent))) {
                (void)entry.second->sendComplete();
            } else {
                (void)m_Port->userTrigger(TRIGGER_WRITE);
            }
        }
        break;
    case TRIGGER_READ:
        if (m_Pending) {
            m_Pending = false;
            (void)onCommPortReceived(0);
        }
        break;
    case TRIGGER_DUMMY:
        // Synthetic frames still waiting to be delivered keep their buffer.
        if (m_Dummy && !m_PendingData) {
            unsigned int length = 0;
            if (KLIB_SUCCEEDED(m_Dummy->makePLIOPacket(m_DummyBuffer, sizeof m_DummyBuffer, length))) {
                if (length > sizeof m_DummyBuffer) length = sizeof m_DummyBuffer;
                (void)onRceivePacketManage(m_DummyBuffer, length);
            }
        } else if (m_Dummy) {
            (void)m_Port->userTrigger(TRIGGER_DUMMY);
        }
        break;
    case TRIGGER_DISPLAY:
        m_Display.store(!m_Display.load());
        (void)m_Port->displayPacket(m_Display.load());
        break;
    default:
        break;
    }
    return 0;
}

}  // namespace PLIO
