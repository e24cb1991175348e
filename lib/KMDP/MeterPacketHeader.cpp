/*
 * Packs and parses the two fixed headers of a packet as raw bytes, so the stored form is the wire
 * form. The sender fills them from checked arguments; a receiver copies them in with the setBinary
 * methods, which check only for enough bytes, and then judges the contents through isValid,
 * getDataFormat or the extension parser.
 */
#include "KMDP/MeterPacketHeader.h"

namespace KMDP {

namespace {
const uint8_t kMagic[4] = {'K', 'M', 'D', 'P'};
}

uint32_t getDataSize(MeterFormat format) {
    static const uint8_t kSizes[METER_FORMAT_COUNT] = {1, 1, 1, 1, 2, 1, 2, 2, 1, 1};
    // The range is tested before the table is read, so codes such as -1 or 10 give 0.
    return (format >= 0 && format < METER_FORMAT_COUNT) ? kSizes[format] : 0;
}

kerr_t MeterPacketHeader::initialize(const SendProductId& id, const char* kind) {
    if (kind == nullptr) return KMDP_E_FAIL;
    // Looks at one character more than allowed, which is enough to detect a text that is too long.
    // "RV8" gives 3 and leaves byte 15 zero.
    const size_t n = strnlen(kind, KMDP_KIND_LENGTH + 1);
    if (n > KMDP_KIND_LENGTH) return KMDP_E_FAIL;
    memset(m_bytes, 0, sizeof m_bytes);
    memcpy(m_bytes, kMagic, 4);
    memcpy(m_bytes + 4, id.bytes(), 8);
    memcpy(m_bytes + 12, kind, n);
    return 0;
}

kerr_t MeterPacketHeader::setBinary(const uint8_t* bytes, uint32_t length, uint32_t* used) {
    if (bytes == nullptr || length < KMDP_HEADER_SIZE) return KMDP_E_FAIL;
    memcpy(m_bytes, bytes, KMDP_HEADER_SIZE);
    if (used != nullptr) *used = KMDP_HEADER_SIZE;
    return 0;
}

bool MeterPacketHeader::isValid(const SendProductId& id, const char* kind) const {
    if (kind == nullptr || memcmp(m_bytes, kMagic, 4) != 0 || memcmp(m_bytes + 4, id.bytes(), 8) != 0) return false;
    const size_t n = strnlen(kind, KMDP_KIND_LENGTH);
    if (memcmp(m_bytes + 12, kind, n) != 0) return false;
    // Without this a shorter text would match as a prefix: "RV" must not accept a field holding
    // "RV8".
    for (size_t i = n; i < KMDP_KIND_LENGTH; ++i)
        if (m_bytes[12 + i] != 0) return false;
    return true;
}

// Overwrites the whole control byte, so flags have to be added afterwards. Only the low 24 bits of
// the id are stored: 0x00610100 becomes 61 01 00.
kerr_t MeterDataBlockHeader::makeHeader(MeterFormat format, MeterId id, uint16_t start, uint16_t count) {
    if (format < 0 || format >= METER_FORMAT_COUNT) return KMDP_E_FAIL;
    m_bytes[0] = (uint8_t)format;
    m_bytes[1] = (uint8_t)(id >> 16);
    m_bytes[2] = (uint8_t)(id >> 8);
    m_bytes[3] = (uint8_t)id;
    writeBe16(m_bytes + 4, start);
    writeBe16(m_bytes + 6, count);
    return 0;
}

kerr_t MeterDataBlockHeader::setBinary(const uint8_t* bytes, uint32_t length, uint32_t* used) {
    if (bytes == nullptr || length < KMDP_BLOCK_HEADER_SIZE) return KMDP_E_FAIL;
    memcpy(m_bytes, bytes, KMDP_BLOCK_HEADER_SIZE);
    if (used != nullptr) *used = KMDP_BLOCK_HEADER_SIZE;
    return 0;
}

MeterFormat MeterDataBlockHeader::getDataFormat() const {
    // Masks off the flags: 0xC5 gives format 5, while 0x1F gives -1.
    const MeterFormat f = m_bytes[0] & KMDP_CTRL_FORMAT;
    return f < METER_FORMAT_COUNT ? f : -1;
}

kerr_t MeterDataBlockHeaderEx::makeHeaderEx(MeterFormat format, MeterId id, uint16_t start, uint16_t count,
                                            const ExtendedArea& area) {
    if (area.length < 4 || area.length > KMDP_MAX_EXTENSION + 3) return KMDP_E_FAIL;
    if (area.length > 4 && area.contents == nullptr) return KMDP_E_FAIL;
    const kerr_t r = makeHeader(format, id, start, count);
    if (r != 0) return r;
    m_bytes[0] |= KMDP_CTRL_EXTENDED;
    // Copies the pointer, not the contents, which must stay valid until the block is added.
    m_area = area;
    return 0;
}

kerr_t MeterDataBlockHeaderEx::setBinaryEx(const uint8_t* bytes, uint32_t length, uint32_t* used) {
    uint32_t n = 0;
    const kerr_t r = setBinary(bytes, length, &n);
    if (r != 0) return r;
    // Drops the area of an earlier parse, so a plain header does not keep a stale one.
    m_area = ExtendedArea();
    if (isExtended()) {
        if (length < KMDP_BLOCK_HEADER_SIZE + 4) return KMDP_E_FAIL;
        const uint32_t c = readBe16(bytes + 8) & 0x7FFFu;
        // At least one byte must follow the extension. With c = 12 the length has to be 21 or
        // more, and used becomes 20.
        if (c < 4 || c > KMDP_MAX_EXTENSION || KMDP_BLOCK_HEADER_SIZE + c >= length) return KMDP_E_FAIL;
        m_area.length = (uint16_t)c;
        m_area.info[0] = bytes[10];
        m_area.info[1] = bytes[11];
        // Points into the caller's bytes, so the area is valid only as long as they are.
        m_area.contents = bytes + 12;
        n += c;
    }
    if (used != nullptr) *used = n;
    return 0;
}

}  // namespace KMDP
