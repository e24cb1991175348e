#include "OSCServer/OscCore/OscPacket.h"

#include <string.h>

#include "osc/OscOutboundPacketStream.h"
#include "osc/OscReceivedElements.h"

namespace KOSC {

namespace {

// Bundle header: "#bundle\0" and the time tag; each element has a size word.
const size_t kOscBundleHeader = 16;
const size_t kOscElementSize = 4;

// oscpack checks neither a blob's length against the message's end nor its
// rounding: a blob that runs past the message is a fault of the packet.
bool oscReadArguments(const osc::ReceivedMessage& m, const char* begin, const char* end, OscArgs& args) {
    for (osc::ReceivedMessage::const_iterator a = m.ArgumentsBegin(); a != m.ArgumentsEnd(); ++a) {
        switch (a->TypeTag()) {
            case osc::INT32_TYPE_TAG:
                args.push_back(KVariant((int)a->AsInt32Unchecked()));
                break;
            case osc::FLOAT_TYPE_TAG:
                args.push_back(KVariant(a->AsFloatUnchecked()));
                break;
            case osc::DOUBLE_TYPE_TAG:
                args.push_back(KVariant((float)a->AsDoubleUnchecked()));
                break;
            case osc::STRING_TYPE_TAG:
                args.push_back(oscText(a->AsStringUnchecked()));
                break;
            case osc::BLOB_TYPE_TAG: {
                const void* bytes = nullptr;
                osc::osc_bundle_element_size_t length = 0;
                a->AsBlobUnchecked(bytes, length);
                const char* p = static_cast<const char*>(bytes);
                if (p < begin || p > end || (size_t)length > (size_t)(end - p)) return false;
                if (length > 0) args.push_back(KVariant(static_cast<const unsigned char*>(bytes), (unsigned)length));
                break;
            }
            default:
                break;  // tags the server does not read
        }
    }
    return true;
}

uint32_t oscBigEndian32(const char* p) {
    const unsigned char* b = reinterpret_cast<const unsigned char*>(p);
    return ((uint32_t)b[0] << 24) | ((uint32_t)b[1] << 16) | ((uint32_t)b[2] << 8) | b[3];
}

// Length of a text with its padding as oscpack measures it: up to the first
// NUL in the last byte of a 4-byte group (a NUL earlier in the group does not
// end it), 4 for a text starting with NUL; 0 when there is none within
// `room` bytes.
size_t oscPaddedText(const char* p, size_t room) {
    if (room == 0) return 0;
    if (p[0] == '\0') return room >= 4 ? 4 : 0;
    for (size_t i = 3; i < room; i += 4) {
        if (p[i] == '\0') return i + 1;
    }
    return 0;
}

// oscpack's own check of a message trusts the length words (a blob's length
// near 2^32 moves its pointer past the end and it reads on), so every length
// of a message is checked against the datagram before oscpack sees it. What
// this check lets through oscpack still checks itself.
bool oscMessageFits(const char* p, size_t size) {
    const size_t address = oscPaddedText(p, size);
    if (address == 0) return false;
    size_t at = address;
    if (at == size || p[at] != ',') return true;
    const size_t tags = oscPaddedText(p + at, size - at);
    if (tags == 0) return false;
    const char* tag = p + at + 1;
    at += tags;
    for (; *tag != '\0'; ++tag) {
        const size_t room = size - at;
        size_t need = 0;
        switch (*tag) {
            case 'i': case 'f': case 'c': case 'r': case 'm':
                need = 4;
                break;
            case 'h': case 't': case 'd':
                need = 8;
                break;
            case 's': case 'S':
                need = oscPaddedText(p + at, room);
                if (need == 0) return false;
                break;
            case 'b': {
                if (room < 4) return false;
                const uint64_t length = oscBigEndian32(p + at);
                need = (size_t)(4 + ((length + 3) & ~(uint64_t)3));
                if ((uint64_t)need > room) return false;
                break;
            }
            default:
                break;  // no data, or a tag oscpack refuses itself
        }
        if (need > room) return false;
        at += need;
    }
    return true;
}

bool oscIsBundle(const char* p, size_t size) { return size >= 8 && memcmp(p, "#bundle", 8) == 0; }

// The framing of a bundle and its nested bundles: every element's length
// word (signed to oscpack) within what is left. Messages are checked when
// they are reached, so that those before a fault are still handled.
bool oscBundleFits(const char* p, size_t size, int depth) {
    if (size < 16 || (size & 3) != 0 || depth > 64) return false;
    for (size_t at = 16; at < size;) {
        if (size - at < 4) return false;
        const uint32_t length = oscBigEndian32(p + at);
        at += 4;
        if (length > size - at || (length & 3) != 0) return false;
        if (oscIsBundle(p + at, length) && !oscBundleFits(p + at, length, depth + 1)) return false;
        at += length;
    }
    return true;
}

int32_t oscWalk(const osc::ReceivedPacket& packet, IOscMessageSink& sink);

int32_t oscWalkBundle(const osc::ReceivedBundle& bundle, IOscMessageSink& sink) {
    for (osc::ReceivedBundle::const_iterator e = bundle.ElementsBegin(); e != bundle.ElementsEnd(); ++e) {
        const int32_t rc = e->IsBundle() ? oscWalkBundle(osc::ReceivedBundle(*e), sink)
                                         : oscWalk(osc::ReceivedPacket(e->Contents(), e->Size()), sink);
        if (rc != 0) return rc;
    }
    return 0;
}

int32_t oscWalk(const osc::ReceivedPacket& packet, IOscMessageSink& sink) {
    if (packet.IsBundle()) return oscWalkBundle(osc::ReceivedBundle(packet), sink);
    if (!oscMessageFits(packet.Contents(), (size_t)packet.Size())) return OSC_E_WRONG_FORMAT;
    osc::ReceivedMessage m(packet);
    OscMessageData message;
    message.address = m.AddressPattern() != nullptr ? m.AddressPattern() : "";
    if (!oscReadArguments(m, packet.Contents(), packet.Contents() + packet.Size(), message.args))
        return OSC_E_WRONG_FORMAT;
    if (!message.address.empty()) sink.onOscMessage(message);
    return 0;
}

void oscWrite(osc::OutboundPacketStream& s, const OscMessageData& message) {
    s << osc::BeginMessage(message.address.c_str());
    for (const KVariant& v : message.args) {
        switch (v.getType()) {
            case OSC_KIND_INT32:
                s << (osc::int32)v.toInt32();
                break;
            case OSC_KIND_UINT32:
                s << (osc::int64)v.toUInt32();
                break;
            case OSC_KIND_STRING:
                s << v.toString();
                break;
            case OSC_KIND_FLOAT:
                s << v.toFloat();
                break;
            case OSC_KIND_BINARY:
                s << osc::Blob(v.toBinary(), (osc::osc_bundle_element_size_t)v.getBinaryLength());
                break;
            default:
                break;  // an invalid value has no OSC form
        }
    }
    s << osc::EndMessage;
}

}  // namespace

int32_t oscDecodePacket(const void* data, size_t size, IOscMessageSink& sink) {
    if (data == nullptr || size == 0) return OSC_E_WRONG_FORMAT;
    if (oscIsBundle(static_cast<const char*>(data), size) &&
        !oscBundleFits(static_cast<const char*>(data), size, 0))
        return OSC_E_WRONG_FORMAT;
    // oscpack reports a malformed packet by exception; it ends here.
    try {
        return oscWalk(osc::ReceivedPacket(static_cast<const char*>(data), (osc::osc_bundle_element_size_t)size),
                       sink);
    } catch (const osc::Exception&) {
        return OSC_E_WRONG_FORMAT;
    }
}

size_t oscEncodedSize(const OscMessageData& message, size_t capacity) {
    // Counted as oscpack lays it out, so that packing a queue encodes each
    // message once: address and type tags padded to 4, then the arguments.
    const auto padded = [](size_t n) { return (n + 3) & ~(size_t)3; };
    size_t size = padded(message.address.size() + 1);
    size_t tags = 1;
    for (const KVariant& v : message.args) {
        switch (v.getType()) {
            case OSC_KIND_INT32:
            case OSC_KIND_FLOAT:
                size += 4;
                break;
            case OSC_KIND_UINT32:
                size += 8;
                break;
            case OSC_KIND_STRING:
                size += padded(v.getStringLength());  // the terminator included
                break;
            case OSC_KIND_BINARY:
                size += 4 + padded(v.getBinaryLength());
                break;
            default:
                continue;  // not written
        }
        ++tags;
    }
    size += padded(tags + 1);
    return size <= capacity ? size : 0;
}

size_t oscPackQueue(std::deque<OscMessageData>& queue, char* buffer, size_t capacity, uint32_t& dropped) {
    dropped = 0;
    while (!queue.empty() && oscEncodedSize(queue.front(), capacity) == 0) {
        queue.pop_front();
        ++dropped;
    }
    if (queue.empty()) return 0;
    try {
        osc::OutboundPacketStream s(buffer, capacity);
        const size_t first = oscEncodedSize(queue.front(), capacity);
        // One message alone, also when the first would not fit in a bundle.
        if (queue.size() == 1 || kOscBundleHeader + kOscElementSize + first > capacity) {
            oscWrite(s, queue.front());
            queue.pop_front();
            return s.Size();
        }
        s << osc::BeginBundleImmediate;
        while (!queue.empty()) {
            const size_t next = oscEncodedSize(queue.front(), capacity);
            if (next == 0 || capacity - s.Size() < next + kOscElementSize) break;
            oscWrite(s, queue.front());
            queue.pop_front();
        }
        s << osc::EndBundle;
        return s.Size();
    } catch (const osc::Exception&) {
        return 0;
    }
}

}  // namespace KOSC
