// One meter packet under construction: the header and the blocks added so far
// in a buffer of fixed capacity. A block that does not fit sets the overflow
// flag, so that the sender can move on to another buffer.
#ifndef KMDP_METERBUFFER_H
#define KMDP_METERBUFFER_H

#include "KMDP/MeterPacketHeader.h"

namespace KMDP {

class IMeterBuffer {
public:
    virtual kerr_t addBlock(MeterFormat format, MeterId id, const void* values, uint16_t start, uint16_t count,
                            bool flag) = 0;
    virtual kerr_t addBlockEx(MeterFormat format, MeterId id, const void* values, uint16_t start, uint16_t count,
                              const ExtendedArea& area, bool flag) = 0;
    virtual ~IMeterBuffer() = default;
};

class MeterBuffer : public IMeterBuffer {
public:
    enum BuffStatus : uint32_t {
        BUFF_FREE = 0,
        BUFF_SENDING = 1,  // handed to the transport
        BUFF_FAILED = 2,   // the send failed
    };

    MeterBuffer() = default;
    MeterBuffer(const MeterBuffer&) = delete;
    MeterBuffer& operator=(const MeterBuffer&) = delete;
    ~MeterBuffer() override;

    // Capacity above 28 bytes (a header and one block of one value).
    kerr_t initialize(const SendProductId& id, const char* kind, uint32_t capacity);
    void finalize();

    kerr_t addBlock(MeterFormat format, MeterId id, const void* values, uint16_t start, uint16_t count,
                    bool flag) override;
    kerr_t addBlockEx(MeterFormat format, MeterId id, const void* values, uint16_t start, uint16_t count,
                      const ExtendedArea& area, bool flag) override;

    void clearAllBlocks(bool resetStatus);
    void setCurrentTime(uint32_t t);
    kerr_t setStatus(uint32_t status);

    uint32_t status() const { return m_status; }
    bool isOverflow() const { return m_overflow; }
    uint32_t blockCount() const { return m_blocks; }
    bool hasBlock() const { return m_blocks != 0; }
    const uint8_t* data() const { return m_buffer; }
    uint32_t length() const { return m_length; }
    uint32_t capacity() const { return m_capacity; }

private:
    kerr_t add(const MeterDataBlockHeaderEx& header, const ExtendedArea* area, const void* values, uint32_t bytes,
               bool flag);

    uint8_t* m_buffer = nullptr;
    uint32_t m_capacity = 0;
    uint32_t m_status = BUFF_FREE;
    bool m_overflow = false;
    uint32_t m_length = 0;
    uint32_t m_blocks = 0;
    uint32_t m_lastBlock = 0;  // offset of the last block, valid while m_blocks > 0
};

}  // namespace KMDP

#endif
