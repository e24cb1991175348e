#include "OrvaneGUI/Emulation/ComPort/U2SPacketReader.h"

#include <stdio.h>
#include <string.h>

#include "UI/PLIO/ComPort/u2s_ComHandler.h"

namespace COMM {

namespace {

const kerr_t kU2SNoFrame = (kerr_t)0x80000000;
// Bridge commands on port 0 from this payload byte on are shown on the console.
const unsigned char kU2SShownBridgeCommand = 4;

}  // namespace

U2SPacketReader::U2SPacketReader() : m_Queue(0, 0) {
    memset(m_Scan, 0, sizeof m_Scan);
    memset(m_Packet, 0, sizeof m_Packet);
}

bool U2SPacketReader::append(const unsigned char* bytes, unsigned n) {
    return n <= (unsigned)CQueBuf::QUE_SIZE && m_Queue.Que(bytes, (int)n);
}

void U2SPacketReader::resetScan() {
    m_State = SCAN_SEARCHING;
    m_ScanIndex = 0;
    m_EndIndex = 0;
    m_Sum = 0;
}

int U2SPacketReader::headerSearchInBuffer(const unsigned char* bytes, unsigned short n) {
    return bytes && n >= 3 && bytes[0] == 'U' && bytes[1] == '2' && bytes[2] == 'S' ? 1 : 2;
}

kerr_t U2SPacketReader::checkU2SPacket(unsigned char* port) {
    if (m_State == SCAN_COMPLETE) resetScan();
    for (;;) {
        unsigned char b = 0;
        if (!m_Queue.DequeByte(b)) return kU2SNoFrame;
        switch (m_State) {
            case SCAN_SEARCHING:
                // Only the last two bytes can begin a header.
                if (m_ScanIndex == 3) {
                    m_Scan[0] = m_Scan[1];
                    m_Scan[1] = m_Scan[2];
                    m_ScanIndex = 2;
                }
                m_Scan[m_ScanIndex++] = b;
                if (m_ScanIndex == 3 && headerSearchInBuffer(m_Scan, 3) == 1) m_State = SCAN_HEADER_FOUND;
                break;
            case SCAN_HEADER_FOUND:
                m_Scan[m_ScanIndex++] = b;
                if (m_ScanIndex < u2s_ComHandler::U2S_HEADER_SIZE) break;
                m_PortByte = m_Scan[3];
                m_LengthField = (uint16_t)(m_Scan[4] << 8 | m_Scan[5]);
                // No checksum, or a frame longer than the scan buffer: look
                // for the next header.
                if (m_LengthField == 0 || u2s_ComHandler::U2S_HEADER_SIZE + (unsigned)m_LengthField > SCAN_BUFFER_SIZE) {
                    resetScan();
                    break;
                }
                m_EndIndex = (uint16_t)(u2s_ComHandler::U2S_HEADER_SIZE + m_LengthField - 1);
                m_Sum = 0;
                m_State = SCAN_COLLECTING;
                break;
            case SCAN_COLLECTING:
            default: {
                m_Scan[m_ScanIndex] = b;
                m_Sum = (uint8_t)(m_Sum + b);
                if (m_ScanIndex < m_EndIndex) {
                    ++m_ScanIndex;
                    break;
                }
                const bool valid = m_Sum == 0;
                m_FoundLength = m_LengthField;
                m_FoundPort = m_PortByte;
                m_State = SCAN_COMPLETE;
                resetScan();
                if (valid) {
                    if (port) *port = m_FoundPort;
                    return 0;
                }
                // A bad frame goes alone; the scan goes on behind it.
                m_FoundLength = 0;
                break;
            }
        }
    }
}

kerr_t U2SPacketReader::getU2SPayload(unsigned char* out, unsigned short* n) const {
    if (!out || !n) return (kerr_t)0x80000000;
    *n = m_FoundLength ? (unsigned short)(m_FoundLength - 1) : 0;
    out[0] = m_FoundPort;
    if (*n) memcpy(out + 1, m_Scan + u2s_ComHandler::U2S_HEADER_SIZE, *n);
    return 0;
}

unsigned U2SPacketReader::deliver(unsigned char* out, unsigned room, ICommPortPacketChecker* checker, bool display) {
    unsigned got = 0;
    if (!out || room == 0) return 0;
    if (m_HasPending) {
        if (m_PacketLength <= room) {
            memcpy(out, m_Packet, m_PacketLength);
            got = m_PacketLength;
            room -= m_PacketLength;
        }
        m_HasPending = false;
        m_PacketLength = 0;
        if (room == 0) return got;
    }
    while (room > 0) {
        unsigned char port = 0;
        if (checkU2SPacket(&port) < 0) break;
        const unsigned length = m_FoundLength;  // port byte and payload
        const unsigned char* payload = m_Scan + u2s_ComHandler::U2S_HEADER_SIZE;
        const unsigned n = length - 1;
        if (port == 0) {
            // Bridge commands are the bridge's own, not the panel's.
            if (n >= 3 && payload[2] >= kU2SShownBridgeCommand) {
                printf("P-U2S Command.[");
                for (unsigned i = 0; i < n; ++i) printf("  0x%02x", payload[i]);
                printf("]\n");
            }
            continue;
        }
        if (length > room) {
            m_Packet[0] = port;
            memcpy(m_Packet + 1, payload, n);
            m_PacketLength = (uint16_t)length;
            m_HasPending = true;
            break;
        }
        out[got] = port;
        memcpy(out + got + 1, payload, n);
        got += length;
        room -= length;
        if (checker) {
            char label[16];
            snprintf(label, sizeof label, "[RX %02x]", port);
            (void)checker->displayPacket(payload, n, display, false, label);
        }
    }
    return got;
}

}  // namespace COMM
