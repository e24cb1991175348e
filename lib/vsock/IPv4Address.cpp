/*
 * Converts IPv4 addresses between dotted text, four octets and one 32-bit number, and derives
 * masks, network and broadcast addresses from them. All forms meet in m_Value, so each reader is a
 * matter of shifting that number. Failures come back as kFail, and text that fails to parse leaves
 * the address unset.
 */
#include "vsock/IPv4Address.h"

#include "klib/klib_printf.h"
#include "klib/klib_string.h"
#include "vsock/VsockShared_p.h"

namespace OSSUPPORT {

namespace {
}

IPv4Address::IPv4Address(const char* text) : m_Value(0) { (void)set(text); }

int32_t IPv4Address::set(const char* text) {
    // Cleared before parsing, so each early return leaves 0 and no part of an older address.
    m_Value = 0;
    if (text == nullptr) return kFail;
    uint32_t value = 0;
    const char* p = text;
    for (int i = 0; i < 4; ++i) {
        uint32_t n = 0;
        char* end = nullptr;
        if (klib_strntoul(&n, p, &end, 10, 0xFFFFFFFFu) != 0 || end == nullptr) return kFail;
        if (i < 3) {
            if (n >= 256 || *end != '.') return kFail;
            p = end + 1;
        } else if (n > 255) {
            return kFail;
        }
        value = (value << 8) | n;
    }
    m_Value = value;
    return 0;
}

void IPv4Address::set(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    m_Value = ((uint32_t)a << 24) | ((uint32_t)b << 16) | ((uint32_t)c << 8) | d;
}

std::string IPv4Address::get() const {
    char text[20];
    (void)klib_snprintf(text, sizeof text, nullptr, "%d.%d.%d.%d", (int)(m_Value >> 24), (int)((m_Value >> 16) & 0xFF),
                        (int)((m_Value >> 8) & 0xFF), (int)(m_Value & 0xFF));
    return std::string(text);
}

void IPv4Address::get(uint8_t& a, uint8_t& b, uint8_t& c, uint8_t& d) const {
    a = (uint8_t)(m_Value >> 24);
    b = (uint8_t)(m_Value >> 16);
    c = (uint8_t)(m_Value >> 8);
    d = (uint8_t)m_Value;
}

uint8_t IPv4Address::operator[](int i) const {
    if (i < 0 || i > 3) return 0;
    return (uint8_t)(m_Value >> (24 - 8 * i));
}

int32_t IPv4Address::makeNetworkMask(int prefix) {
    if (prefix < 1 || prefix > 30) return kFail;
    // Prefix 24 shifts by 8 and gives 0xFFFFFF00.
    m_Value = 0xFFFFFFFFu << (32 - prefix);
    return 0;
}

int32_t IPv4Address::makeNetworkAddress(const IPv4Address& address, const IPv4Address& mask) {
    m_Value = address.m_Value & mask.m_Value;
    return 0;
}

int32_t IPv4Address::makeBroadcastAddress(const IPv4Address& address, const IPv4Address& mask) {
    m_Value = address.m_Value | ~mask.m_Value;
    return 0;
}

}  // namespace OSSUPPORT
