// OSC packets as the server reads and writes them, over oscpack: a datagram
// taken apart into messages (address pattern and KVariant arguments), and the
// send queue of a client packed into one message or one bundle.
#ifndef OSCCORE_OSCPACKET_H
#define OSCCORE_OSCPACKET_H

#include <stddef.h>
#include <stdint.h>

#include <deque>
#include <string>

#include "OSCServer/OscCore/OscTypes.h"

namespace KOSC {

// One UDP payload of an Ethernet frame.
enum : uint32_t { OSC_DATAGRAM_MAX = 1472 };

struct OscMessageData {
    std::string address;
    OscArgs args;
};

class IOscMessageSink {
public:
    virtual ~IOscMessageSink() = default;
    virtual void onOscMessage(const OscMessageData& message) = 0;
};

// Hands every message of the packet to the sink in order, bundles walked
// element by element (nested ones too). Arguments: "i" signed, "f" and "d"
// float, "s" string, a non-empty "b" byte block; other tags are skipped. A
// message without an address pattern is left out. 0, or 0x80000003
// (WrongFormat) at the first fault, the messages before it already handed on.
int32_t oscDecodePacket(const void* data, size_t size, IOscMessageSink& sink);

// The encoded size of one message alone; 0 when it cannot be encoded in
// `capacity` bytes.
size_t oscEncodedSize(const OscMessageData& message, size_t capacity = OSC_DATAGRAM_MAX);

// Packs the front of the queue into `buffer`: one message alone, or several
// in a bundle with the immediate time tag as long as each fits. Messages that
// cannot be encoded even alone are taken off and counted in `dropped`, so
// that one oversized reply never blocks or loses the others. Returns the
// packet's length, 0 when nothing was queued.
size_t oscPackQueue(std::deque<OscMessageData>& queue, char* buffer, size_t capacity, uint32_t& dropped);

}  // namespace KOSC

#endif
