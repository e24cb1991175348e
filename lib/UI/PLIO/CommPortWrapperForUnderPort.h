// The serial port's observer for the panel: splits the received U2S
// payloads into PLIO frames, routes each by sub-CPU address to its
// sub-port, and moves the sub-ports' outgoing frames to the port. A frame
// refused by a busy sub-port is kept, with everything behind it, and
// offered again through trigger 2; meanwhile the port is not read.
//
// Threads: every callback runs on the port's reader thread, holding the
// wrapper's guard; other threads reach the wrapper only through the port's
// triggers (requestUpdatePanel, dummyPacketReceiveEvent). The panel system
// holds the guard (SetupLock) while it makes sub-ports and wires their frame
// layers, since the port is open by then and frames may already arrive.
// Lock order: the guard before the app-stack mutex.
#ifndef UI_PLIO_COMMPORTWRAPPERFORUNDERPORT_H
#define UI_PLIO_COMMPORTWRAPPERFORUNDERPORT_H

#include <stdint.h>

#include <atomic>
#include <map>
#include <mutex>

#include "UI/PLIO/ComPort/ICommPort.h"
#include "UI/PLIO/PLIOInterfaces.h"

namespace PLIO {

class UnderPort;

class CommPortWrapperForUnderPort : public IU2SPort_PrivateInterface, public COMM::ICommPortObserver {
public:
    enum : unsigned int { RECEIVE_BUFFER_SIZE = 4096, DUMMY_BUFFER_SIZE = 256 };
    enum Trigger : unsigned int {
        TRIGGER_UPDATE_PANEL = 0,
        TRIGGER_WRITE = 1,
        TRIGGER_READ = 2,
        TRIGGER_DUMMY = 3,
        TRIGGER_DISPLAY = 4,
    };

    // Keeps the reader thread out of the wrapper and its frame layers.
    class SetupLock {
    public:
        explicit SetupLock(CommPortWrapperForUnderPort& wrapper) : m_Lock(wrapper.m_Guard) {}

    private:
        std::lock_guard<std::recursive_mutex> m_Lock;
    };

    CommPortWrapperForUnderPort(COMM::ICommPort& port, ICommPortWrapperObserver& observer);
    ~CommPortWrapperForUnderPort() override;
    CommPortWrapperForUnderPort(const CommPortWrapperForUnderPort&) = delete;
    CommPortWrapperForUnderPort& operator=(const CommPortWrapperForUnderPort&) = delete;

    // The sub-port of that key, made when missing (null when memory is
    // short). The first one made in the process first sends the bridge's
    // start-up frames.
    IUnderPort* makeSubPort(unsigned char prefix, unsigned char bridgePort, unsigned char subCpuAddress);
    kerr_t open(unsigned int port, unsigned int baudRate);
    kerr_t close();
    kerr_t requestUpdatePanel();
    bool readRequest() override;
    bool writeRequest() override;
    kerr_t dummyPacketReceiveEvent();
    kerr_t setDummyPacketIssuer(IDummyPLIOEvent* issuer);
    kerr_t displayPacketOnOff();
    // The display flag as the last toggle left it (false at start).
    bool isPacketDisplayOn() const { return m_Display.load(); }
    kerr_t pauseCommPort();
    kerr_t resumeCommPort();

    kerr_t onCommPortSent(unsigned int port) override;
    kerr_t onCommPortReceived(unsigned int port) override;
    kerr_t onCommPortTriggered(unsigned int port, unsigned int trigger) override;
    kerr_t onCommPortError(unsigned int port, ErrorCode code) override;

    // Split-and-route of size bytes of PLIO frames; 0, or 0x80000000 when
    // a sub-port refused a frame (kept as pending data).
    kerr_t onRceivePacketManage(const unsigned char* data, unsigned int size);

    // A refused frame waits for the retry of trigger 2.
    bool hasPendingData() const { return m_PendingData != nullptr; }

    // Lets a test send the bridge start-up frames again.
    static void test_ResetBridgeStartup();

private:
    static uint32_t subPortKey(unsigned char prefix, unsigned char bridgePort, unsigned char address) {
        return (uint32_t)prefix << 24 | (uint32_t)bridgePort << 16 | (uint32_t)address << 8;
    }
    void sendBridgeStartup();

    std::recursive_mutex m_Guard;
    COMM::ICommPort* m_Port;
    ICommPortWrapperObserver* m_Observer;
    bool m_Pending = false;
    unsigned char m_Buffer[RECEIVE_BUFFER_SIZE];
    const unsigned char* m_PendingData = nullptr;
    unsigned int m_PendingLength = 0;
    std::map<uint32_t, UnderPort*> m_SubPorts;
    // Toggled by the reader thread, read by others.
    std::atomic<bool> m_Display{false};
    IDummyPLIOEvent* m_Dummy = nullptr;
    // Synthetic frames live here until routed, also while pending.
    unsigned char m_DummyBuffer[DUMMY_BUFFER_SIZE];
};

}  // namespace PLIO

#endif
