// The receive buffer of the recorder link: two byte buffers of one size, the
// current one holding the bytes received so far. Taking a packet out carries
// the bytes behind it over to the other buffer, so the packet stays readable
// until the next carry-over. A receive step may as well take all packets of a
// read in place and carry over once behind the last, which hands on the same
// packets for one copy per read instead of one per packet. Used by one
// receive step on one thread.
#ifndef RECPLAY_CORE_RECVBUFFER_H
#define RECPLAY_CORE_RECVBUFFER_H

#include <stdint.h>

namespace RecPlay {

class RecvBuffer {
public:
    RecvBuffer() = default;
    ~RecvBuffer() { release(); }
    RecvBuffer(const RecvBuffer&) = delete;
    RecvBuffer& operator=(const RecvBuffer&) = delete;

    // Two buffers of n bytes; 0x80000000 with size 0 when either is refused.
    uint32_t init(uint32_t n);
    uint32_t release();

    // Byte `offset` of the current buffer, null past the size or without buffers.
    uint8_t* get(uint32_t offset) const;
    uint32_t size() const { return m_Size; }
    uint32_t pos() const { return m_Fill; }
    // Records n more bytes received behind the held ones; fails past the size.
    uint32_t add(uint32_t n);
    // Makes bytes offset .. offset + length the whole content (in the other buffer).
    uint32_t swap(uint32_t offset, uint32_t length);
    // For a full buffer that holds no complete packet, which could never take
    // another byte: keeps the bytes from the last start byte on, or drops them
    // all when that byte is the first (a frame longer than the buffer) or
    // there is none. 0; 0x80000000 without buffers.
    uint32_t recover();

private:
    uint8_t* m_Buffer[2] = {nullptr, nullptr};
    uint32_t m_Size = 0;
    uint32_t m_Current = 0;
    uint32_t m_Fill = 0;
};

}  // namespace RecPlay

#endif
