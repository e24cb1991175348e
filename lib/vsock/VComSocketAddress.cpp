#include "vsock/VComSocketAddress.h"

#include <string.h>

#include "vsock/IVCom.h"

namespace VCOM {

VComSocketAddress::VComSocketAddress() { (void)initialize(); }

VComSocketAddress::VComSocketAddress(int32_t family, const char* text) {
    (void)initialize();
    (void)set(family, text);
}

VComSocketAddress::VComSocketAddress(const netc_addr& address) : m_Address(address) {}

VComSocketAddress& VComSocketAddress::operator=(const netc_addr& address) {
    m_Address = address;
    return *this;
}

kerr_t VComSocketAddress::initialize() {
    memset(&m_Address, 0, sizeof m_Address);
    return 0;
}

kerr_t VComSocketAddress::set(int32_t family, const char* text) {
    netc_addr parsed;
    if (vsock_pton(family, text, &parsed) != 0) return VCOM_E_FAIL;
    m_Address = parsed;
    return 0;
}

kerr_t VComSocketAddress::set(const netc_addr& address) {
    m_Address = address;
    return 0;
}

kerr_t VComSocketAddress::get(netc_addr& address) const {
    address = m_Address;
    return 0;
}

kerr_t VComSocketAddress::get(int32_t& family, char* text, uint32_t size) const {
    if (vsock_ntop(&m_Address, text, size) != 0) return VCOM_E_FAIL;
    family = m_Address.family;
    return 0;
}

std::string VComSocketAddress::text() const {
    char text[64] = {};
    return vsock_ntop(&m_Address, text, sizeof text) == 0 ? std::string(text) : std::string();
}

kerr_t VComSocketAddress::get(uint8_t* bytes, uint32_t size) const {
    if (bytes == nullptr) return VCOM_E_FAIL;
    if (m_Address.family == NETC_AF_INET6 && size >= 16) {
        memset(bytes, 0, size);
        memcpy(bytes, m_Address.addr, 16);
        return 0;
    }
    if (m_Address.family == NETC_AF_INET && size >= 4) {
        memset(bytes, 0, size);
        memcpy(bytes, m_Address.addr, 4);
        return 0;
    }
    return VCOM_E_FAIL;
}

}  // namespace VCOM
