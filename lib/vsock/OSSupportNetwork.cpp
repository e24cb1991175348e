/*
 * Answers questions about the host's network interfaces by walking a fresh list from the current
 * interface query, which is either an installed one or the platform's. Lookups match the system
 * name exactly, and the usable interfaces keep the query's order, because GetIPSettings turns a
 * position in that list into a socket-layer number. The query, the application type reader and the
 * spy sit in atomic pointers that can be swapped at run time. The functions that would change the
 * system return 0 without touching it.
 */
#include "vsock/OSSupportNetwork.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>

#include "klib/klib_string.h"
#include "vsock/OSSupportProductHook.h"
#include "vsock/VsockShared_p.h"
#include "vsock/vsock.h"

namespace OSSUPPORT {

// The platform's query, in OSSupportQtQuery.cpp.
INetworkInterfaceQuery& PlatformNetworkInterfaceQuery();

namespace {

std::atomic<INetworkInterfaceQuery*> g_query{nullptr};
std::atomic<ApplicationTypeReader> g_applicationType{nullptr};

INetworkInterfaceQuery& query() {
    // Loaded once, so the null test and the use see the same pointer even if another thread
    // installs a different query in between.
    INetworkInterfaceQuery* q = g_query.load();
    return q != nullptr ? *q : PlatformNetworkInterfaceQuery();
}

// This test also decides the numbering in GetIPSettings: an interface rejected here takes no
// number, so changing a condition shifts the ones after it.
bool usable(const NetworkInterfaceInfo& i) {
    return i.up && i.running && i.canMulticast && !i.loopback && !i.ipv4.empty();
}

// Takes the bytes in memory order, first octet first, so the result is the same on little-endian
// and big-endian hosts.
IPv4Address fromNetworkOrder(uint32_t raw) {
    uint8_t b[4];
    memcpy(b, &raw, 4);
    return IPv4Address(b[0], b[1], b[2], b[3]);
}

}  // namespace

void SetNetworkInterfaceQuery(INetworkInterfaceQuery* q) { g_query.store(q); }

void SetApplicationTypeReader(ApplicationTypeReader reader) { g_applicationType.store(reader); }

int32_t GetApplicationType() {
    const ApplicationTypeReader reader = g_applicationType.load();
    return reader != nullptr ? reader() : APPLICATION_NONE;
}

int32_t GetNetworkInterfaces(std::vector<NetworkInterface>& interfaces) {
    // Nothing is cleared first: entries already in the vector stay in front of the new ones.
    for (const NetworkInterfaceInfo& i : query().allInterfaces())
        if (usable(i)) interfaces.push_back(NetworkInterface{i.name, i.humanReadableName});
    return 0;
}

int32_t GetLinkState(const char* interfaceName, bool& up) {
    up = false;
    if (interfaceName == nullptr) return (int32_t)0x80000000;
    for (const NetworkInterfaceInfo& i : query().allInterfaces()) {
        if (i.name != interfaceName) continue;
        up = i.up && i.running;
        return 0;
    }
    return (int32_t)0x80000000;
}

// Unlike GetNetworkInterfaces this replaces the vector's contents, and it asks neither for a
// running link nor for multicast. PeerFilter::accepts relies on it for its "own" entry.
int32_t GetOwnSubnets(std::vector<OwnSubnet>& subnets) {
    subnets.clear();
    for (const NetworkInterfaceInfo& i : query().allInterfaces()) {
        if (!i.up) continue;
        for (const NetworkInterfaceInfo::AddressEntry& e : i.ipv4)
            if (e.address.isSet() && e.netmask.isSet()) subnets.push_back({e.address, e.netmask});
    }
    return 0;
}

int32_t GetIPSettings(const char* interfaceName, bool& dhcp, IPv4Address& address, IPv4Address& mask,
                      IPv4Address& gateway, bool flag) {
    (void)flag;
    dhcp = false;
    address.clear();
    mask.clear();
    gateway.clear();
    if (interfaceName == nullptr) return kFail;
    const int32_t type = GetApplicationType();
    // These types take the settings straight from the query, so an interface beyond the first two,
    // or one that usable() rejects, can still be read.
    if (type == APPLICATION_FIRMWARE || type == APPLICATION_FADER_IQC || type == APPLICATION_EDITOR) {
        for (const NetworkInterfaceInfo& i : query().allInterfaces()) {
            if (i.name != interfaceName) continue;
            if (!i.ipv4.empty()) {
                address = i.ipv4.front().address;
                mask = i.ipv4.front().netmask;
            }
            break;
        }
        // Reached with or without a match; a caller tells the cases apart by whether address is
        // set.
        return 0;
    }
    // Without a product type the socket layer's numbering is used, which
    // counts only the first two usable interfaces.
    std::vector<NetworkInterface> list;
    (void)GetNetworkInterfaces(list);
    for (size_t n = 0; n < list.size() && n < 2; ++n) {
        if (list[n].name != interfaceName) continue;
        netc_if_addr record;
        memset(&record, 0, sizeof record);
        // Reported as a failure when the query gives nothing, rather than as
        // success with an empty address.
        if (vsock_wrappedSocketGetLocalAddr((int32_t)n + 1, 4, &record, 1) < 1) return kFail;
        uint32_t raw = 0;
        memcpy(&raw, record.addr, 4);
        address = fromNetworkOrder(raw);
        mask = fromNetworkOrder(record.mask);
        return 0;
    }
    return kFail;
}

// Lets the system decide by binding a temporary datagram socket to the address: the bind result is
// the answer. When no socket can be created the answer is false, although the address may belong
// to the host.
bool IsOwnAddress(const IPv4Address& address) {
    if (!address.isSet()) return true;
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) return false;
    sockaddr_in sa;
    memset(&sa, 0, sizeof sa);
    sa.sin_family = AF_INET;
    // rawData holds the first octet in the top byte, which is host order for the socket API, hence
    // htonl.
    sa.sin_addr.s_addr = htonl(address.rawData());
    // Port 0: the probe takes no port from anyone.
    const bool own = bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0;
    close(fd);
    return own;
}

// Splits the text at the colons and reads each part as hexadecimal. With "01:23:45:67:89:AB" the
// first colon is at 2, so "01" becomes bytes[0] and the next part starts at 3. A size of 4 keeps
// the first four parts; a size of 8 leaves the last two bytes 0.
int32_t GetMacAddress(const char* interfaceName, uint8_t* bytes, uint32_t size) {
    if (interfaceName == nullptr || bytes == nullptr || size == 0) return kFail;
    for (const NetworkInterfaceInfo& i : query().allInterfaces()) {
        if (i.name != interfaceName) continue;
        // Cleared only once the interface is found, so after a failure the caller's buffer is
        // unchanged.
        memset(bytes, 0, size);
        const std::string& text = i.hardwareAddress;
        size_t start = 0;
        for (uint32_t n = 0; n < size && start <= text.size() && !text.empty(); ++n) {
            size_t colon = text.find(':', start);
            if (colon == std::string::npos) colon = text.size();
            const std::string part = text.substr(start, colon - start);
            uint32_t value = 0;
            (void)klib_strntoul(&value, part.c_str(), nullptr, 16, (uint32_t)part.size());
            bytes[n] = (uint8_t)value;
            // The last part has no colon after it; colon was set to the text's end above and ends
            // the loop here.
            if (colon == text.size()) break;
            start = colon + 1;
        }
        return 0;
    }
    return kFail;
}

int32_t SetStaticIPTemporarily(const char*, const IPv4Address&, const IPv4Address&, const IPv4Address&) { return 0; }
int32_t RestoreIPConfig(const char*) { return 0; }
int32_t SetStaticIPConfig(const char*, const IPv4Address&, const IPv4Address&, const IPv4Address&, bool, bool) {
    return 0;
}
int32_t SetDHCPConfig(const char*, bool) { return 0; }
namespace {
std::atomic<IMacAddressSpy*> g_macSpy{nullptr};
}

void SetMacAddressSpy(IMacAddressSpy* spy) { g_macSpy.store(spy); }

int32_t SetMacAddressTemporarily(const char* interfaceName, const uint8_t* bytes, uint32_t size) {
    // The spy runs in the caller's thread and gets the arguments unchecked, so it must cope with a
    // null name or null bytes itself.
    if (IMacAddressSpy* spy = g_macSpy.load()) spy->macAddressSet(interfaceName, bytes, size);
    return 0;
}
int32_t ExecuteSystemCommand(std::string&, const char*) { return 0; }
int32_t Reboot() { return 0; }

int32_t IPAddressWatcher::setObserver(IIPAddressWatcherObserver*) { return 0; }
int32_t IPAddressWatcher::start() { return 0; }
int32_t IPAddressWatcher::stop() { return 0; }
// True for any name, without asking the query; GetLinkState is the function that looks at the
// interface.
bool IPAddressWatcher::isLinkUp(const char*) { return true; }

}  // namespace OSSUPPORT
