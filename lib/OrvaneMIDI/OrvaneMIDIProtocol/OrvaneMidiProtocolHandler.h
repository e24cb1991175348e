// The serial line to the console's USB-to-host MIDI bridge, which carries
// two MIDI ports: 0 for MIDI control, 1 for DAW remote control. 0xF5 and a
// data byte mark which port the following bytes belong to; 0xF9 and a data
// byte report whether a USB host is connected. The handler splits received
// bytes into messages, converts each and hands it, stamped with the current
// receive port, to its receive callback; outgoing commands are converted
// and queued per port, and pumped one packet at a time.
//
// Threads: the handler has none. Everything runs on the MIDI thread except
// the serial port's callbacks, which only post events 17 (sent), 18
// (received), 19 (triggered) and 21 (error) to the thread that initialised
// it, and setMidiTxPacketData, which any thread may call: the transmit
// queues are guarded by the mutex "MIDIQueue" (take the controllers' "MIDI"
// mutex before it where both are held).
#ifndef ORVANEMIDI_ORVANEMIDIPROTOCOL_ORVANEMIDIPROTOCOLHANDLER_H
#define ORVANEMIDI_ORVANEMIDIPROTOCOL_ORVANEMIDIPROTOCOLHANDLER_H

#include <stdint.h>

#include <atomic>

#include "OrvaneMIDI/OrvaneMIDIProtocol/OrvaneMidiProtocolConvert_MIDI.h"
#include "TMS/TMSMutex.h"
#include "UI/PLIO/ComPort/ICommPort.h"
#include "klib/KRingBuffer.h"

namespace ORVANE {

enum : unsigned int {
    MIDI_BUFFER_SIZE = 1024,
    MIDI_TX_QUEUE_PACKETS = 256,
    MIDI_COMM_PORT = 3,
    MIDI_BAUD_RATE = 921600,
    MIDI_EVENT_SENT = 17,
    MIDI_EVENT_RECEIVED = 18,
    MIDI_EVENT_TRIGGERED = 19,
    MIDI_EVENT_ERROR = 21,
    MIDI_NO_PORT = 2,
};

struct OrvaneMidiBuffer {
    uint8_t data[MIDI_BUFFER_SIZE];
    uint32_t count;
    // The status of the message being collected (0 none); 0 in a queue.
    uint8_t statusByte;
};

class IOrvaneMidiRecvCallback {
public:
    virtual ~IOrvaneMidiRecvCallback() {}
    virtual kerr_t onRecvCallback(const OrvaneMidiCtrlCommand& command) = 0;
};

class IOrvaneMidiHandleApi {
public:
    virtual kerr_t onInitialize() = 0;
    virtual kerr_t onFinalize() = 0;
    virtual kerr_t execMidiRxPackets() = 0;
    virtual kerr_t execMidiTxPackets() = 0;
    virtual kerr_t changeMidiRxPortNo(unsigned int n) = 0;
    virtual kerr_t changeMidiTxPortNo(unsigned int n) = 0;
    virtual kerr_t setMidiTxPacketData(OrvaneMidiCtrlCommand& command) = 0;
    virtual kerr_t sendDirectMidiTxPacket(OrvaneMidiCtrlCommand& command) = 0;
    virtual ~IOrvaneMidiHandleApi() {}
};

class IOrvaneMidiCallbackAccessor {
public:
    virtual kerr_t entryCallback(IOrvaneMidiRecvCallback& callback) = 0;
    virtual kerr_t clearCallback(IOrvaneMidiRecvCallback& callback) = 0;

protected:
    ~IOrvaneMidiCallbackAccessor() {}
};

class OrvaneMidiProtocolHandler : public IOrvaneMidiHandleApi,
                                  public IOrvaneMidiCallbackAccessor,
                                  public COMM::ICommPortObserver {
public:
    OrvaneMidiProtocolHandler();
    ~OrvaneMidiProtocolHandler() override;
    OrvaneMidiProtocolHandler(const OrvaneMidiProtocolHandler&) = delete;
    OrvaneMidiProtocolHandler& operator=(const OrvaneMidiProtocolHandler&) = delete;

    // Opens serial port 3 at 921600 baud; the queues are set up and the
    // ports set to 0 even when no port could be had (result 0 then).
    kerr_t onInitialize() override;
    kerr_t onFinalize() override;
    // Reads and parses what the line holds.
    kerr_t execMidiRxPackets() override;
    // Sends the oldest packet of the transmit port's queue.
    kerr_t execMidiTxPackets() override;
    // 0 or 127: port 0; 1 or 2: port n - 1; others change nothing.
    kerr_t changeMidiRxPortNo(unsigned int n) override;
    kerr_t changeMidiTxPortNo(unsigned int n) override;
    // Queues a command on its port; a full queue drops its oldest packet
    // (counted and logged). Queueing into an empty queue posts event 17.
    kerr_t setMidiTxPacketData(OrvaneMidiCtrlCommand& command) override;
    kerr_t sendDirectMidiTxPacket(OrvaneMidiCtrlCommand& command) override;
    unsigned int getMidiTxRequestSize(unsigned int port) const;
    // Packets a full queue of that port dropped since initialisation.
    unsigned int getMidiTxLostCount(unsigned int port) const;
    int rxPort() const { return m_RxPort; }
    int txPort() const { return m_TxPort; }

    kerr_t entryCallback(IOrvaneMidiRecvCallback& callback) override;
    kerr_t clearCallback(IOrvaneMidiRecvCallback& callback) override;

    // The byte-stream parser, over at most 1024 bytes of buffer.
    kerr_t onReceiveCallback(const OrvaneMidiBuffer& buffer);
    // Converts one collected buffer for port 0 or 1 once it is complete.
    kerr_t onReceiveCallbackSub(unsigned int port, OrvaneMidiBuffer* buffer);

    kerr_t onCommPortSent(unsigned int port) override;
    kerr_t onCommPortReceived(unsigned int port) override;
    kerr_t onCommPortTriggered(unsigned int port, unsigned int trigger) override;
    kerr_t onCommPortError(unsigned int port, ErrorCode code) override;

private:
    static void clearBuffer(OrvaneMidiBuffer& buffer);
    // Converts buffer (length data bytes) and hands it to the callback with
    // port; 10 or the callback's result, or the converter's refusal.
    kerr_t deliver(const OrvaneMidiBuffer& buffer, unsigned int length, int port);
    KLIB::KRingBuffer<OrvaneMidiBuffer>& queueOf(int port) { return port == 1 ? m_TxQueue1 : m_TxQueue0; }
    void postEvent(unsigned int event) const;

    IOrvaneMidiRecvCallback* m_Callback = nullptr;
    COMM::ICommPort* m_Port = nullptr;
    OrvaneMidiProtocolConvert_MIDI m_Convert;
    KLIB::KRingBuffer<OrvaneMidiBuffer> m_TxQueue1;
    KLIB::KRingBuffer<OrvaneMidiBuffer> m_TxQueue0;
    OrvaneMidiCtrlCommand m_RxCommand;
    OrvaneMidiBuffer m_RxBuffer0;
    OrvaneMidiBuffer m_RxBuffer1;
    OrvaneMidiBuffer m_SystemBuffer;
    int m_RxPort = MIDI_NO_PORT;
    int m_TxPort = MIDI_NO_PORT;
    std::atomic<uint16_t> m_OwnerTask{0};
    TMS::TMSMutex m_QueueMutex;
    unsigned int m_Lost[2] = {0, 0};
    bool m_Losing[2] = {false, false};
};

}  // namespace ORVANE

#endif
