// What a synchroniser sees of the virtual-port stream that carries it, and
// what the stream calls on every synchroniser registered on a port.
#ifndef COMCTRL_CORE_IPORT_H
#define COMCTRL_CORE_IPORT_H

#include <stdint.h>

#include "klib/klib_status.h"

namespace ComControl {

class IPort {
public:
    // Grows the stream's buffers to carry messages of size bytes.
    virtual kerr_t expandBufferSize(uint32_t size) = 0;
    // The observer of portName has something to send.
    virtual kerr_t writeRequest(const char* portName) = 0;
    // The largest message the stream can ever take from a port (0: no
    // bound known): one larger will never find room, however long it waits.
    virtual uint32_t largestMessage() const { return 0; }
    virtual ~IPort() = default;
};

enum : uint8_t { PORT_FLAG_MORE = 0x01, PORT_FLAG_HOLD = 0x02 };

class IPortObserver {
public:
    // in null: asked for the next outgoing message; else a received payload,
    // to which an answer may be written. out may be null (capacity 0).
    // 0x80000001: no room now, offer again later; other negatives are fatal.
    virtual kerr_t event(uint8_t* out, uint32_t outCapacity, uint32_t* outLength, const uint8_t* in,
                         uint32_t inLength, uint8_t* flags) = 0;
    virtual ~IPortObserver() = default;
};

}  // namespace ComControl

#endif
