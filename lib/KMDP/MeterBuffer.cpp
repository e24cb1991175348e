/*
 * Builds one packet in place: the header is written once at initialization and blocks are appended
 * behind it until one does not fit. Both public add methods check their arguments, make a block
 * header and share one append routine, which keeps the length, the block count and the chain of
 * "next" bits consistent. Clearing drops the blocks but keeps the header, so a buffer is reused
 * without a new allocation.
 */
#include "KMDP/MeterBuffer.h"

#include <new>

namespace KMDP {

MeterBuffer::~MeterBuffer() { finalize(); }

kerr_t MeterBuffer::initialize(const SendProductId& id, const char* kind, uint32_t capacity) {
    MeterPacketHeader header;
    if (header.initialize(id, kind) != 0 || capacity <= KMDP_HEADER_SIZE + KMDP_BLOCK_HEADER_SIZE)
        return KMDP_E_FAIL;
    // Runs only after the arguments have passed, so a rejected call leaves the old packet intact;
    // a failed allocation leaves the object empty.
    finalize();
    m_buffer = new (std::nothrow) uint8_t[capacity];
    if (m_buffer == nullptr) return KMDP_E_FAIL;
    m_capacity = capacity;
    memcpy(m_buffer, header.bytes(), KMDP_HEADER_SIZE);
    clearAllBlocks(true);
    return 0;
}

void MeterBuffer::finalize() {
    delete[] m_buffer;
    m_buffer = nullptr;
    m_capacity = 0;
    m_length = 0;
    m_blocks = 0;
    m_overflow = false;
    m_status = BUFF_FREE;
}

void MeterBuffer::clearAllBlocks(bool resetStatus) {
    // The length goes back to 20, not 0, because the packet header stays in the buffer.
    m_length = m_buffer != nullptr ? (uint32_t)KMDP_HEADER_SIZE : 0u;
    m_blocks = 0;
    m_lastBlock = 0;
    m_overflow = false;
    if (resetStatus) m_status = BUFF_FREE;
}

void MeterBuffer::setCurrentTime(uint32_t t) {
    if (m_buffer != nullptr) writeBe32(m_buffer + 16, t);
}

kerr_t MeterBuffer::setStatus(uint32_t status) {
    if (status > BUFF_FAILED) return KMDP_E_FAIL;
    m_status = status;
    return 0;
}

kerr_t MeterBuffer::addBlock(MeterFormat format, MeterId id, const void* values, uint16_t start, uint16_t count,
                             bool flag) {
    if (format < 0 || format >= METER_FORMAT_COUNT || count == 0 || values == nullptr || m_buffer == nullptr)
        return KMDP_E_FAIL;
    MeterDataBlockHeaderEx header;
    (void)header.makeHeader(format, id, start, count);
    return add(header, nullptr, values, (uint32_t)count * getDataSize(format), flag);
}

kerr_t MeterBuffer::addBlockEx(MeterFormat format, MeterId id, const void* values, uint16_t start, uint16_t count,
                               const ExtendedArea& area, bool flag) {
    if (format < 0 || format >= METER_FORMAT_COUNT || count == 0 || values == nullptr || m_buffer == nullptr)
        return KMDP_E_FAIL;
    MeterDataBlockHeaderEx header;
    if (header.makeHeaderEx(format, id, start, count, area) != 0) return KMDP_E_FAIL;
    return add(header, &area, values, (uint32_t)count * getDataSize(format), flag);
}

kerr_t MeterBuffer::add(const MeterDataBlockHeaderEx& header, const ExtendedArea* area, const void* values,
                        uint32_t bytes, bool flag) {
    const uint32_t need = header.headerLength() + bytes;
    // A fresh 1400-byte buffer has 1380 bytes left, so a plain block fits up to 1372 value bytes.
    // On overflow nothing is written, and the blocks already there stay valid.
    if (need > m_capacity - m_length) {
        m_overflow = true;
        return KMDP_E_FAIL;
    }
    m_overflow = false;
    uint8_t* at = m_buffer + m_length;
    memcpy(at, header.bytes(), KMDP_BLOCK_HEADER_SIZE);
    if (flag) at[0] |= KMDP_CTRL_FLAG;
    uint32_t pos = KMDP_BLOCK_HEADER_SIZE;
    if (area != nullptr) {
        writeBe16(at + pos, area->length);
        at[pos + 2] = area->info[0];
        at[pos + 3] = area->info[1];
        if (area->length > 4) memcpy(at + pos + 4, area->contents, area->length - 4u);
        pos += area->length;
    }
    memcpy(at + pos, values, bytes);
    // The previous block learns of its successor only now, so the last block never carries the
    // bit. With a first block of 18 bytes at offset 20, the second starts at 38 and sets the bit
    // in byte 20.
    if (m_blocks != 0) m_buffer[m_lastBlock] |= KMDP_CTRL_NEXT;
    m_lastBlock = m_length;
    ++m_blocks;
    m_length += need;
    return 0;
}

}  // namespace KMDP
