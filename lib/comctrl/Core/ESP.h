// The virtual-port stream: all synchronisers of one unit over one
// connection. Frames are a 4-byte port name (NUL padded), a big-endian
// payload length and one message. Outgoing frames queue in a ring and go to
// the socket as its send buffer allows; incoming frames are reassembled in
// place and handed to the port's observer, or held while it has no room.
// One thread only (the unit's owner); no allocation on the data path.
#ifndef COMCTRL_CORE_ESP_H
#define COMCTRL_CORE_ESP_H

#include <stdint.h>

#include "comctrl/Core/IPort.h"
#include "klib/klib_ringbuf.h"
#include "vsock/IVCom.h"

namespace ComControl {

class ESP : public IPort {
public:
    enum : kerr_t {
        ESP_HELD = 1,
        ESP_DROPPED = (kerr_t)0x80000000,
        ESP_E_NOPORT = (kerr_t)0x80000003,
    };

    ESP(uint32_t portCount, uint32_t bufferSize);
    ~ESP() override;
    ESP(const ESP&) = delete;
    ESP& operator=(const ESP&) = delete;

    kerr_t registerVPortObserver(uint32_t index, const char* name, IPortObserver* observer);
    kerr_t openPort(uint32_t index);
    kerr_t closePort(uint32_t index);
    bool isPortOpened(uint32_t index) const;
    kerr_t getPortName(uint32_t index, char* buffer, uint32_t capacity) const;
    kerr_t portNameToPortId(const char* name, uint32_t* index) const;

    void setCorePort(VCOM::IVCom* port);

    kerr_t onReceived();
    kerr_t onSent();
    kerr_t writeRequest(const char* portName) override;
    kerr_t sendEvent(const char* portName);
    kerr_t recvEvent();
    kerr_t writeToVcom();
    kerr_t expandBufferSize(uint32_t size) override;

    uint32_t bufferSize() const { return m_Size; }
    // A frame's header takes 8 bytes of the ring.
    uint32_t largestMessage() const override { return m_Size > 8 ? m_Size - 8 : 0; }
    uint32_t queuedBytes() const;
    // Frames put in the ring to be sent, and frames received and taken by
    // their port's observer, since the core port was last set: two ends
    // whose counts cross-match and that have nothing to send have settled.
    uint32_t framesQueued() const { return m_FramesQueued; }
    uint32_t framesTaken() const { return m_FramesTaken; }

private:
    struct Entry {
        char name[5];
        IPortObserver* observer;
        bool open;
    };
    enum : kerr_t { TURN_NOROOM = (kerr_t)0x80000006, TURN_FATAL = (kerr_t)0x80000008 };
    static constexpr uint32_t kStaging = 15000;

    Entry* find(const char* name, uint32_t length) const;
    kerr_t sendTurn(const char* portName, uint8_t* flags);
    kerr_t receiveTurn(uint8_t* flags);
    kerr_t observerCall(Entry* entry, const uint8_t* in, uint32_t inLength, uint8_t* flags);
    kerr_t drain(const char* portName);
    // Offers the held frame; *stop set when the caller returns the result.
    kerr_t offerFrame(const char* errorText, bool* stop);
    bool frameComplete() const { return m_HeaderCount == 8 && m_Cursor == m_End; }
    void resetReceive();
    kerr_t drop();

    Entry* m_Ports;
    uint32_t m_PortCount;
    VCOM::IVCom* m_Core;
    uint32_t m_Size;
    uint8_t* m_RingStore;
    uint8_t* m_Out;
    uint8_t* m_Recv;
    uint8_t* m_Staging;
    KLIB_RINGBUF m_Ring;
    uint32_t m_HeaderCount;
    uint32_t m_Cursor;
    uint32_t m_End;
    uint32_t m_FramesQueued;
    uint32_t m_FramesTaken;
};

}  // namespace ComControl

#endif
