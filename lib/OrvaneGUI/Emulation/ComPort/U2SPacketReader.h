// The receive side of the panel-bus line discipline: bytes off the line wait
// in a scan queue, a frame scan finds the U2S bridge frames among them, and
// the panel packets they carry (port byte, then the payload) are handed out
// one behind the other. A packet that does not fit the caller's room waits
// for the next call. The scan keeps its place between calls, so a frame may
// arrive in pieces; a frame with a bad checksum is dropped alone.
//
// Not locked: one reader thread at a time.
#ifndef ORVANEGUI_EMULATION_COMPORT_U2SPACKETREADER_H
#define ORVANEGUI_EMULATION_COMPORT_U2SPACKETREADER_H

#include <stdint.h>

#include "UI/PLIO/ComPort/CQueBuf.h"
#include "UI/PLIO/ComPort/ICommPort.h"
#include "klib/klib_status.h"

namespace COMM {

class U2SPacketReader {
public:
    enum : unsigned {
        SCAN_BUFFER_SIZE = 1024,
        PACKET_BUFFER_SIZE = 1024,
    };
    enum ScanState : uint8_t {
        SCAN_SEARCHING = 0,
        SCAN_HEADER_FOUND = 1,
        SCAN_COLLECTING = 2,
        SCAN_COMPLETE = 3,
    };

    U2SPacketReader();
    U2SPacketReader(const U2SPacketReader&) = delete;
    U2SPacketReader& operator=(const U2SPacketReader&) = delete;

    // All or nothing: false (bytes dropped) when the scan queue is full.
    bool append(const unsigned char* bytes, unsigned n);
    // Delivers whole panel packets into out (room bytes); the number of bytes
    // delivered. The checker, when given, is shown each delivered payload.
    unsigned deliver(unsigned char* out, unsigned room, ICommPortPacketChecker* checker, bool display);

    // One step of the frame scan over the queued bytes: 0 and the frame's
    // port byte for a valid frame, 0x80000000 when no complete valid frame
    // is queued (the scan goes on from there next time).
    kerr_t checkU2SPacket(unsigned char* port);
    // 1 when the n bytes begin with the header "U2S", else 2.
    static int headerSearchInBuffer(const unsigned char* bytes, unsigned short n);
    // The port byte and the payload of the frame found last; n its payload
    // length (0 when the frame had none).
    kerr_t getU2SPayload(unsigned char* out, unsigned short* n) const;

    bool hasPending() const { return m_HasPending; }
    int queued() const { return m_Queue.count(); }

private:
    void resetScan();

    CQueBuf m_Queue;
    unsigned char m_Scan[SCAN_BUFFER_SIZE];
    uint8_t m_State = SCAN_SEARCHING;
    uint16_t m_ScanIndex = 0;
    uint16_t m_LengthField = 0;
    uint16_t m_EndIndex = 0;
    uint8_t m_PortByte = 0;
    uint8_t m_Sum = 0;
    // The frame found last.
    uint16_t m_FoundLength = 0;
    uint8_t m_FoundPort = 0;

    bool m_HasPending = false;
    unsigned char m_Packet[PACKET_BUFFER_SIZE];
    uint16_t m_PacketLength = 0;
};

}  // namespace COMM

#endif
