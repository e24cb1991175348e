// An IPv4 address as one 32-bit value, the first octet of the dotted form in
// the top byte (10.1.2.3 is 0x0A010203); 0 means not set.
#ifndef VSOCK_IPV4ADDRESS_H
#define VSOCK_IPV4ADDRESS_H

#include <stdint.h>

#include <string>

namespace OSSUPPORT {

class IPv4Address {
public:
    IPv4Address() : m_Value(0) {}
    // As set(text); an unparsable text leaves 0.
    explicit IPv4Address(const char* text);
    IPv4Address(uint8_t a, uint8_t b, uint8_t c, uint8_t d) { set(a, b, c, d); }

    IPv4Address& operator=(uint32_t value) {
        m_Value = value;
        return *this;
    }

    // The dotted form, read number by number: each of the first three below
    // 256 and followed by ".", the fourth at most 255; what follows the
    // fourth is not looked at. 0, or 0x80000000 with the value left 0.
    int32_t set(const char* text);
    void set(uint8_t a, uint8_t b, uint8_t c, uint8_t d);
    void set(uint32_t value) { m_Value = value; }
    void clear() { m_Value = 0; }
    bool isSet() const { return m_Value != 0; }

    std::string get() const;
    void get(uint8_t& a, uint8_t& b, uint8_t& c, uint8_t& d) const;
    // Octet i (0 the first), or 0 outside 0..3.
    uint8_t operator[](int i) const;
    uint32_t rawData() const { return m_Value; }
    operator uint32_t() const { return m_Value; }

    // The top `prefix` bits set, for a prefix of 1 to 30; 0x80000000 (value
    // unchanged) for any other.
    int32_t makeNetworkMask(int prefix);
    int32_t makeNetworkAddress(const IPv4Address& address, const IPv4Address& mask);
    int32_t makeBroadcastAddress(const IPv4Address& address, const IPv4Address& mask);

private:
    uint32_t m_Value;
};

}  // namespace OSSUPPORT

#endif
