/*
 * Moves MIDI messages between a serial port and one registered receiver. Incoming bytes go from
 * execMidiRxPackets to onReceiveCallback, which gathers them in a buffer per port, or in
 * m_SystemBuffer for short system messages, and passes complete messages to deliver. Outgoing
 * commands are converted and queued by setMidiTxPacketData, and execMidiTxPackets later writes
 * them one at a time. The serial port's callbacks post events to the task that called
 * onInitialize, where the reading and parsing are then done; the parser's buffers therefore have
 * no lock, while the queues and loss counters share m_QueueMutex. onInitialize has to run before
 * reading or queueing can succeed.
 */
#include "OrvaneMIDI/OrvaneMIDIProtocol/OrvaneMidiProtocolHandler.h"

#include <string.h>

#include "TMS/AbstractThread.h"
#include "TMS/ThreadRepository.h"
#include "UI/PLIO/ComPort/CommPortMac.h"
#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"

namespace ORVANE {

namespace {

// The general refusal here. A transmit queue without storage gets 0x80000003 instead, so a caller
// can tell the two apart.
const kerr_t kMidiHandlerFail = (kerr_t)0x80000000;

// Real-time messages are one status byte with no data. 0xF9 is left out because the parser expects
// a data byte after it, and 0xFD takes the ordinary status path.
bool isRealTimeStatus(unsigned char b) {
    return b == 0xF8 || b == 0xFA || b == 0xFB || b == 0xFC || b == 0xFE || b == 0xFF;
}

}  // namespace

OrvaneMidiProtocolHandler::OrvaneMidiProtocolHandler() : m_QueueMutex("MIDIQueue") {
    memset(&m_RxBuffer0, 0, sizeof m_RxBuffer0);
    memset(&m_RxBuffer1, 0, sizeof m_RxBuffer1);
    memset(&m_SystemBuffer, 0, sizeof m_SystemBuffer);
}

// The port goes first, outside the mutex; the queues are released under it because
// setMidiTxPacketData uses them from other threads.
OrvaneMidiProtocolHandler::~OrvaneMidiProtocolHandler() {
    if (m_Port) {
        (void)m_Port->close();
        delete m_Port;
        m_Port = nullptr;
    }
    TMS::TMSMutexLocker lock(m_QueueMutex);
    m_TxQueue0.release();
    m_TxQueue1.release();
}

void OrvaneMidiProtocolHandler::clearBuffer(OrvaneMidiBuffer& buffer) {
    // No byte beyond count is ever read, so the 1,024 data bytes stay as
    // they are: zeroing them after every message would be most of the
    // parser's work.
    buffer.count = 0;
    // Status 0 means no message is being collected: data bytes that follow are stored but not
    // delivered, and the next ordinary status byte discards them.
    buffer.statusByte = 0;
}

kerr_t OrvaneMidiProtocolHandler::onInitialize() {
    uint16_t task = 0;
    (void)oswrap_GetTskId(&task);
    // Stored before the port is opened, because its callbacks look this task up to post their
    // events.
    m_OwnerTask.store(task);
    kerr_t result = 0;
    m_Port = COMM::makeCommPort(MIDI_COMM_PORT);
    if (!m_Port) {
        K_LOG("[E] OrvaneMidiProtocolHandler m_pCommPort->create failed\n");
    } else if (KLIB_FAILED(result = m_Port->setObserver(*this))) {
        K_LOG("[E] OrvaneMidiProtocolHandler m_pCommPort->setObserver failed\n");
        // A null m_Port is what the read and send methods test for, so a port that could not be
        // set up must not stay in the member.
        delete m_Port;
        m_Port = nullptr;
    } else if (KLIB_FAILED(result = m_Port->open(MIDI_COMM_PORT, MIDI_BAUD_RATE))) {
        K_LOG("[E] OrvaneMidiProtocolHandler m_pCommPort->open failed\n");
        delete m_Port;
        m_Port = nullptr;
    }
    {
        TMS::TMSMutexLocker lock(m_QueueMutex);
        (void)m_TxQueue1.initialize(0, MIDI_TX_QUEUE_PACKETS, "MIDI Tx1");
        (void)m_TxQueue0.initialize(0, MIDI_TX_QUEUE_PACKETS, "MIDI Tx0");
        m_Lost[0] = m_Lost[1] = 0;
        m_Losing[0] = m_Losing[1] = false;
    }
    // Replaces MIDI_NO_PORT, with which execMidiRxPackets and execMidiTxPackets refuse to work.
    m_RxPort = 0;
    m_TxPort = 0;
    return result;
}

kerr_t OrvaneMidiProtocolHandler::onFinalize() {
    // The port is closed but not deleted; m_Port stays set until the destructor.
    if (m_Port) (void)m_Port->close();
    TMS::TMSMutexLocker lock(m_QueueMutex);
    m_TxQueue0.release();
    m_TxQueue1.release();
    return 0;
}

// Makes one read of at most 1,024 bytes. The local buffer holds raw line data, while unfinished
// messages stay in the member buffers, so a message may be split between two reads.
kerr_t OrvaneMidiProtocolHandler::execMidiRxPackets() {
    if (m_RxPort == MIDI_NO_PORT || !m_Port) return kMidiHandlerFail;
    OrvaneMidiBuffer buffer;
    memset(&buffer, 0, sizeof buffer);
    unsigned int got = 0;
    const kerr_t read = m_Port->receiveRaw(buffer.data, MIDI_BUFFER_SIZE, got);
    if (KLIB_FAILED(read)) {
        K_LOG("[E] m_pCommPort->receiveRaw (port:%d)(data:0x%x)(size:%d)\n", m_RxPort,
              (unsigned int)(uintptr_t)buffer.data, (int)got);
        return kMidiHandlerFail;
    }
    buffer.count = got;
    return got > 0 ? onReceiveCallback(buffer) : read;
}

// Only a result of MIDI_CONVERT_DONE reaches the receiver; any other is returned as it is. The
// receiver gets a reference to m_RxCommand, which the next message overwrites, so it must copy
// what it wants to keep.
kerr_t OrvaneMidiProtocolHandler::deliver(const OrvaneMidiBuffer& buffer, unsigned int length, int port) {
    kerr_t result = m_Convert.convertPacketToCommand(m_RxCommand, buffer.statusByte, buffer.data, length);
    if (result != MIDI_CONVERT_DONE || !m_Callback) return result;
    m_RxCommand.port = port;
    return m_Callback->onRecvCallback(m_RxCommand);
}

// Takes the bytes one by one and keeps its state in the member buffers. The result is that of the
// last message handled: a later success replaces an earlier failure, and a failed conversion does
// not stop the loop.
kerr_t OrvaneMidiProtocolHandler::onReceiveCallback(const OrvaneMidiBuffer& buffer) {
    kerr_t result = 0;
    const unsigned int n = buffer.count < MIDI_BUFFER_SIZE ? buffer.count : MIDI_BUFFER_SIZE;
    for (unsigned int i = 0; i < n; ++i) {
        // Looked up again for each byte: the receiver of a delivered command may call
        // changeMidiRxPortNo, and the remaining bytes of the same read then belong to the other
        // port.
        OrvaneMidiBuffer* port = m_RxPort == 0 ? &m_RxBuffer0 : m_RxPort == 1 ? &m_RxBuffer1 : nullptr;
        if (!port) return kMidiHandlerFail;
        const unsigned char b = buffer.data[i];
        unsigned int need = 0;
        if (b < 0x80) {
            // No room is left for this byte, so it is dropped together with everything collected;
            // the port then waits for a new status byte.
            if (port->count >= MIDI_BUFFER_SIZE) {
                K_LOG("[E] MIDI_RECV_PACKET_SIZE port(%d) status(%d) size(%d)\n", m_RxPort, port->statusByte,
                      (int)port->count);
                clearBuffer(*port);
                clearBuffer(m_SystemBuffer);
                continue;
            }
            // This byte belongs to a waiting 0xF5 or 0xF9, not to the port's message. After 0x90
            // 0x3C 0xF5 0x01 the port's buffer still holds status 0x90 and one data byte, and the
            // message can go on.
            if (m_SystemBuffer.statusByte == 0xF9 || m_SystemBuffer.statusByte == 0xF5) {
                m_SystemBuffer.data[0] = b;
                m_SystemBuffer.count = 1;
                result = deliver(m_SystemBuffer, 1, m_RxPort);
                if (result != MIDI_CONVERT_DONE && KLIB_FAILED(result))
                    K_LOG("[E] MIDI_RECV_CONVERT VLM port(%d) status(%d) size(%d)\n", m_RxPort,
                          m_SystemBuffer.statusByte, (int)m_SystemBuffer.count);
                clearBuffer(m_SystemBuffer);
                continue;
            }
            port->data[port->count++] = b;
            // The converter says how many data bytes the status needs. If it asks for two after
            // 0x90, then 0x3C leaves count at 1 and nothing happens; 0x64 makes it 2 and the
            // message is delivered.
            if (port->statusByte != 0 && m_Convert.checkPacketStatusDataSize(port->statusByte, need) == 0 &&
                port->count >= need) {
                result = deliver(*port, need, m_RxPort);
                clearBuffer(*port);
            }
            continue;
        }
        // Real-time bytes may arrive in the middle of another message, so they are delivered
        // through m_SystemBuffer and the port's own buffer is left as it is.
        if (isRealTimeStatus(b)) {
            clearBuffer(m_SystemBuffer);
            m_SystemBuffer.statusByte = b;
            result = deliver(m_SystemBuffer, 0, m_RxPort);
            if (KLIB_FAILED(result))
                K_LOG("[E] MIDI_RECV_CONVERT RT port(%d) status(%d) size(%d)\n", m_RxPort, b,
                      (int)m_SystemBuffer.count);
            clearBuffer(m_SystemBuffer);
            continue;
        }
        // Nothing is delivered yet: the status is remembered and the next data byte completes the
        // message.
        if (b == 0xF5 || b == 0xF9) {
            clearBuffer(m_SystemBuffer);
            m_SystemBuffer.statusByte = b;
            continue;
        }
        if (b == 0xF7) {
            if (port->count >= MIDI_BUFFER_SIZE) {
                K_LOG("[E] MIDI_RECV_PACKET_SIZE port(%d) status(%d) size(%d)\n", m_RxPort, port->statusByte,
                      (int)port->count);
                clearBuffer(*port);
                continue;
            }
            // The end mark has to be stored, because clearBuffer leaves old data in place and
            // bytes of an earlier message may follow. For 0xF0 0x43 0x10 0xF7 the data begins 0x43
            // 0x10 0xF7, and the converter is given a length of 254.
            port->data[port->count++] = 0xF7;
            // The converter finds the message's end by its first 0xF7.
            port->count = 254;
            if (port->statusByte != 0 && m_Convert.checkPacketStatusDataSize(port->statusByte, need) == 0) {
                result = deliver(*port, 254, m_RxPort);
                clearBuffer(*port);
            }
            continue;
        }
        // Any other status byte starts a new message and discards an unfinished one on the same
        // port.
        clearBuffer(*port);
        port->statusByte = b;
        // The converter does not know this status. With the buffer cleared, its data bytes are not
        // delivered as part of a message, and parsing goes on with the next byte.
        if (m_Convert.checkPacketStatusDataSize(b, need) != 0) {
            K_LOG("[E] MIDI_RECV_CONVERT MIDI port(%d) status(%d) size(%d)\n", m_RxPort, b, (int)port->count);
            clearBuffer(*port);
            result = kMidiHandlerFail;
            continue;
        }
        // A message without data is complete already; no data byte will come to trigger its
        // delivery.
        if (need == 0) {
            result = deliver(*port, 0, m_RxPort);
            if (KLIB_FAILED(result))
                K_LOG("[E] MIDI_RECV_CONVERT MIDI port(%d) status(%d) size(%d)\n", m_RxPort, b, (int)port->count);
            clearBuffer(*port);
        }
    }
    return result;
}

// Works on the caller's buffer and stamps the given port, not m_RxPort. An incomplete buffer is
// left untouched and gives 0, so the caller can add bytes and call again.
kerr_t OrvaneMidiProtocolHandler::onReceiveCallbackSub(unsigned int port, OrvaneMidiBuffer* buffer) {
    if (port > 1 || !buffer) return kMidiHandlerFail;
    kerr_t result = 0;
    unsigned int need = 0;
    if (buffer->statusByte != 0 && m_Convert.checkPacketStatusDataSize(buffer->statusByte, need) == 0 &&
        buffer->count >= need) {
        result = deliver(*buffer, need, (int)port);
        clearBuffer(*buffer);
    }
    return result;
}

kerr_t OrvaneMidiProtocolHandler::changeMidiRxPortNo(unsigned int n) {
    if (n == 0 || n == 127) m_RxPort = 0;
    if (n == 1 || n == 2) m_RxPort = (int)n - 1;
    return 0;
}

// Only records the number; the bridge must have been told of the change beforehand, as
// pumpTransmit does. There is no range check: MIDI_NO_PORT makes execMidiTxPackets refuse, and
// queueOf takes anything but 1 as port 0.
kerr_t OrvaneMidiProtocolHandler::changeMidiTxPortNo(unsigned int n) {
    m_TxPort = (int)n;
    return 0;
}

kerr_t OrvaneMidiProtocolHandler::setMidiTxPacketData(OrvaneMidiCtrlCommand& command) {
    if (command.port < 0 || command.port > 1 || command.kind < 0 || command.kind > 1) return kMidiHandlerFail;
    OrvaneMidiBuffer packet;
    memset(&packet, 0, sizeof packet);
    unsigned int length = 0;
    // Converted before the mutex is taken, so other threads wait only for the queue work.
    const kerr_t converted = m_Convert.convertCommandToPacket(command, packet.data, MIDI_BUFFER_SIZE, length);
    if (KLIB_FAILED(converted)) return converted;
    packet.count = length;
    bool wasEmpty = false;
    {
        TMS::TMSMutexLocker lock(m_QueueMutex);
        KLIB::KRingBuffer<OrvaneMidiBuffer>& queue = queueOf(command.port);
        if (!queue.hasStorage()) return (kerr_t)0x80000003;
        // Has to be read before the push, which makes the queue non-empty.
        wasEmpty = queue.size() == 0;
        const int port = command.port;
        if (queue.size() == queue.capacity()) {
            // The oldest packet goes: counted, and logged once per run of losses.
            ++m_Lost[port];
            if (!m_Losing[port])
                K_LOG("[W] OrvaneMidiProtocolHandler - transmit queue of port %d full, oldest packet dropped (%u "
                      "lost)\n",
                      port, m_Lost[port]);
            // Marks a run of losses, which ends with the first push that finds room. Two pushes
            // into a full queue raise m_Lost from 0 to 2 but log once, with a count of 1.
            m_Losing[port] = true;
        } else {
            m_Losing[port] = false;
        }
        (void)queue.push(packet);
    }
    // Starts the pump. Once packets are waiting, the sent event that follows each write keeps it
    // going, so later pushes need not post one. Done after the mutex is released.
    if (wasEmpty) (void)onCommPortSent(0);
    return 0;
}

// Takes the packet out under the mutex but writes it after releasing it, so a slow line does not
// hold up threads that queue. A packet whose write fails is not put back. An empty queue gives 0,
// like a success.
kerr_t OrvaneMidiProtocolHandler::execMidiTxPackets() {
    if (m_TxPort == MIDI_NO_PORT || !m_Port) return kMidiHandlerFail;
    OrvaneMidiBuffer packet;
    bool have = false;
    {
        TMS::TMSMutexLocker lock(m_QueueMutex);
        have = queueOf(m_TxPort).pop(packet);
    }
    if (!have) return 0;
    unsigned int sent = 0;
    const kerr_t result = m_Port->sendRaw(packet.data, packet.count, sent);
    if (KLIB_FAILED(result))
        K_LOG("[E] m_pCommPort->sendRaw (port:%d)(data:0x%x)(size:%d)\n", m_TxPort, packet.data[0],
              (int)packet.count);
    return result;
}

// Writes at once on the caller's thread, ahead of whatever is queued. The command's port is
// checked and logged but selects nothing here: m_TxPort stays as it is.
kerr_t OrvaneMidiProtocolHandler::sendDirectMidiTxPacket(OrvaneMidiCtrlCommand& command) {
    if (command.port < 0 || command.port > 1 || command.kind < 0 || command.kind > 1 || !m_Port)
        return kMidiHandlerFail;
    unsigned char packet[MIDI_BUFFER_SIZE];
    memset(packet, 0, sizeof packet);
    unsigned int length = 0;
    const kerr_t converted = m_Convert.convertCommandToPacket(command, packet, sizeof packet, length);
    if (KLIB_FAILED(converted)) return converted;
    unsigned int sent = 0;
    const kerr_t result = m_Port->sendRaw(packet, length, sent);
    if (KLIB_FAILED(result))
        K_LOG("[E] m_pCommPort->sendRaw (port:%d)(data:0x%x)(size:%d)\n", command.port, packet[0], (int)length);
    return result;
}

unsigned int OrvaneMidiProtocolHandler::getMidiTxRequestSize(unsigned int port) const {
    if (port > 1) return 0;
    TMS::TMSMutexLocker lock(m_QueueMutex);
    return port == 1 ? m_TxQueue1.size() : m_TxQueue0.size();
}

unsigned int OrvaneMidiProtocolHandler::getMidiTxLostCount(unsigned int port) const {
    if (port > 1) return 0;
    TMS::TMSMutexLocker lock(m_QueueMutex);
    return m_Lost[port];
}

// Holds one receiver by pointer, and a second call replaces the first. The receiver must call
// clearCallback before it is destroyed.
kerr_t OrvaneMidiProtocolHandler::entryCallback(IOrvaneMidiRecvCallback& callback) {
    m_Callback = &callback;
    return 0;
}

// Only the receiver now registered can remove itself, so one already replaced cannot cut off its
// successor.
kerr_t OrvaneMidiProtocolHandler::clearCallback(IOrvaneMidiRecvCallback& callback) {
    if (m_Callback != &callback) return kMidiHandlerFail;
    m_Callback = nullptr;
    return 0;
}

// Runs on whatever thread calls it, which is why m_OwnerTask is atomic. If no thread is found for
// the task, the event is dropped.
void OrvaneMidiProtocolHandler::postEvent(unsigned int event) const {
    if (TMS::AbstractThread* thread = TMS::getThreadByTaskId(m_OwnerTask.load())) (void)thread->sendEvent(event);
}

kerr_t OrvaneMidiProtocolHandler::onCommPortSent(unsigned int) {
    postEvent(MIDI_EVENT_SENT);
    return 0;
}

// The bytes are not read here but in execMidiRxPackets, once the owning thread handles the event.
kerr_t OrvaneMidiProtocolHandler::onCommPortReceived(unsigned int) {
    postEvent(MIDI_EVENT_RECEIVED);
    return 0;
}

kerr_t OrvaneMidiProtocolHandler::onCommPortTriggered(unsigned int, unsigned int) {
    postEvent(MIDI_EVENT_TRIGGERED);
    return 0;
}

kerr_t OrvaneMidiProtocolHandler::onCommPortError(unsigned int, ErrorCode) {
    postEvent(MIDI_EVENT_ERROR);
    return 0;
}

}  // namespace ORVANE
