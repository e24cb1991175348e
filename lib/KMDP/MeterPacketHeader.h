// The 20-byte packet header and the 8-byte block header of a meter packet.
#ifndef KMDP_METERPACKETHEADER_H
#define KMDP_METERPACKETHEADER_H

#include "KMDP/KMDPTypes.h"

namespace KMDP {

class MeterPacketHeader {
public:
    MeterPacketHeader() { memset(m_bytes, 0, sizeof m_bytes); }
    // Magic, product id and kind text (at most four characters).
    kerr_t initialize(const SendProductId& id, const char* kind);
    kerr_t setBinary(const uint8_t* bytes, uint32_t length, uint32_t* used);
    void setSentTime(uint32_t t) { writeBe32(m_bytes + 16, t); }
    uint32_t sentTime() const { return readBe32(m_bytes + 16); }
    // Magic, all eight id bytes, and the kind field holding the text's
    // characters (at most four) followed only by zero bytes.
    bool isValid(const SendProductId& id, const char* kind) const;
    const uint8_t* bytes() const { return m_bytes; }

private:
    uint8_t m_bytes[KMDP_HEADER_SIZE];
};

class MeterDataBlockHeader {
public:
    MeterDataBlockHeader() { memset(m_bytes, 0, sizeof m_bytes); }
    kerr_t makeHeader(MeterFormat format, MeterId id, uint16_t start, uint16_t count);
    kerr_t setBinary(const uint8_t* bytes, uint32_t length, uint32_t* used);
    // Bits 4..0 of the control byte when below 10, else -1.
    MeterFormat getDataFormat() const;
    static uint32_t getDataSize(MeterFormat format) { return KMDP::getDataSize(format); }

    uint8_t control() const { return m_bytes[0]; }
    void setControl(uint8_t c) { m_bytes[0] = c; }
    uint8_t meterKind() const { return m_bytes[1]; }
    uint8_t selector() const { return m_bytes[2]; }
    MeterId meterId() const { return ((uint32_t)m_bytes[1] << 16) | ((uint32_t)m_bytes[2] << 8) | m_bytes[3]; }
    uint16_t start() const { return readBe16(m_bytes + 4); }
    uint16_t count() const { return readBe16(m_bytes + 6); }
    bool hasNext() const { return (m_bytes[0] & KMDP_CTRL_NEXT) != 0; }
    bool isExtended() const { return (m_bytes[0] & KMDP_CTRL_EXTENDED) != 0; }
    const uint8_t* bytes() const { return m_bytes; }

protected:
    uint8_t m_bytes[KMDP_BLOCK_HEADER_SIZE];
};

class MeterDataBlockHeaderEx : public MeterDataBlockHeader {
public:
    // The 8 header bytes with the extension bit and the area's length; the
    // area itself is written by writeExtension.
    kerr_t makeHeaderEx(MeterFormat format, MeterId id, uint16_t start, uint16_t count, const ExtendedArea& area);
    // A plain header (used 8) or, with the extension bit, header and
    // extension (used 8 + c): c at most 1024 and 8 + c below the length.
    kerr_t setBinaryEx(const uint8_t* bytes, uint32_t length, uint32_t* used);
    const ExtendedArea& extendedArea() const { return m_area; }
    // Bytes of header and extension.
    uint32_t headerLength() const { return KMDP_BLOCK_HEADER_SIZE + (isExtended() ? m_area.length : 0); }

private:
    ExtendedArea m_area;
};

}  // namespace KMDP

#endif
