// One socket-layer address (family, 16 bytes, scope) as a value.
#ifndef VSOCK_VCOMSOCKETADDRESS_H
#define VSOCK_VCOMSOCKETADDRESS_H

#include <stdint.h>

#include <string>

#include "vsock/vsock.h"

namespace VCOM {

class VComSocketAddress {
public:
    VComSocketAddress();
    // An unparsable text leaves the address all zero.
    VComSocketAddress(int32_t family, const char* text);
    explicit VComSocketAddress(const netc_addr& address);
    virtual ~VComSocketAddress() = default;
    VComSocketAddress(const VComSocketAddress&) = default;
    VComSocketAddress& operator=(const VComSocketAddress&) = default;
    VComSocketAddress& operator=(const netc_addr& address);

    kerr_t initialize();
    // 0, or 0x80000000 with the address unchanged.
    kerr_t set(int32_t family, const char* text);
    kerr_t set(const netc_addr& address);
    kerr_t get(netc_addr& address) const;
    // The text and the family; 0x80000000 when the text does not fit.
    kerr_t get(int32_t& family, char* text, uint32_t size) const;
    // The text alone ("a.b.c.d"), "" when it cannot be written.
    std::string text() const;
    // Zeroes size bytes, then copies the 16 bytes of an IPv6 address (size at
    // least 16) or the 4 of an IPv4 one (size at least 4); else 0x80000000.
    kerr_t get(uint8_t* bytes, uint32_t size) const;

private:
    netc_addr m_Address;
};

}  // namespace VCOM

#endif
