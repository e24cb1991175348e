// The network side of OSSUPPORT: usable interfaces, the IPv4 settings and
// hardware address of one, the IP-address watcher, and the operations that
// would change the system, which do nothing here and report success (the
// host's own network settings govern).
#ifndef VSOCK_OSSUPPORTNETWORK_H
#define VSOCK_OSSUPPORTNETWORK_H

#include <stdint.h>

#include <string>
#include <vector>

#include "vsock/IPv4Address.h"

namespace OSSUPPORT {

struct NetworkInterface {
    std::string name;         // as the system knows it (UTF-8)
    std::string displayName;  // for people (UTF-8)
};

// The facts of one interface, as the platform's interface query gives them.
struct NetworkInterfaceInfo {
    std::string name;
    std::string humanReadableName;
    std::string hardwareAddress;  // "01:23:45:67:89:AB"
    bool up = false;
    bool running = false;
    bool canMulticast = false;
    bool loopback = false;
    struct AddressEntry {
        IPv4Address address;
        IPv4Address netmask;
    };
    std::vector<AddressEntry> ipv4;  // in the order of the address entries
};

// The platform's interface query (Qt's network-interface classes unless a
// test installs its own).
class INetworkInterfaceQuery {
public:
    virtual ~INetworkInterfaceQuery() = default;
    virtual std::vector<NetworkInterfaceInfo> allInterfaces() = 0;
};

// Null restores the platform's query. The query must outlive its use.
void SetNetworkInterfaceQuery(INetworkInterfaceQuery* query);

// Appends every interface that is up, running, multicast-capable, not the
// loopback interface and has an IPv4 address, in the system's order. 0.
int32_t GetNetworkInterfaces(std::vector<NetworkInterface>& interfaces);

// Whether the named interface is up and running (its link carries). 0, or
// 0x80000000 with up false when the system has no interface of that name.
int32_t GetLinkState(const char* interfaceName, bool& up);

// The IPv4 subnets of every interface that is up, loopback included; an
// interface without an address, or with no mask, adds none. 0.
struct OwnSubnet {
    IPv4Address address;
    IPv4Address mask;
};
int32_t GetOwnSubnets(std::vector<OwnSubnet>& subnets);

// Clears the outputs, then reads the interface's first IPv4 address and
// netmask. With a known application type the interface is looked up by
// name (0 also when there is none); without one it must be one of the first
// two usable interfaces, read through the socket layer's local-address
// query. The gateway stays 0. 0, or 0x80000000 (null name, no match, or the
// local-address query gave nothing).
int32_t GetIPSettings(const char* interfaceName, bool& dhcp, IPv4Address& address, IPv4Address& mask,
                      IPv4Address& gateway, bool flag);

// True for the wildcard address and for an address of this host, as the
// system reports it (the socket layer binds datagram sockets to the wildcard
// address, so a listen on an address the host lacks does not fail by itself).
bool IsOwnAddress(const IPv4Address& address);

// The hardware address as exactly `size` bytes (missing parts 0). 0, or
// 0x80000000 for null arguments, size 0 or no interface of that name.
int32_t GetMacAddress(const char* interfaceName, uint8_t* bytes, uint32_t size);

int32_t SetStaticIPTemporarily(const char* interfaceName, const IPv4Address& address, const IPv4Address& mask,
                               const IPv4Address& gateway);
int32_t RestoreIPConfig(const char* interfaceName);
int32_t SetStaticIPConfig(const char* interfaceName, const IPv4Address& address, const IPv4Address& mask,
                          const IPv4Address& gateway, bool flag1, bool flag2);
int32_t SetDHCPConfig(const char* interfaceName, bool flag);
// Does nothing here and reports success; an installed spy is told the call.
int32_t SetMacAddressTemporarily(const char* interfaceName, const uint8_t* bytes, uint32_t size);
// Tests: sees every SetMacAddressTemporarily call.
class IMacAddressSpy {
public:
    virtual ~IMacAddressSpy() = default;
    virtual void macAddressSet(const char* interfaceName, const uint8_t* bytes, uint32_t size) = 0;
};
// Null removes the spy; the spy must outlive its installation.
void SetMacAddressSpy(IMacAddressSpy* spy);
// Runs nothing: the result text is left as it is.
int32_t ExecuteSystemCommand(std::string& result, const char* command);
int32_t Reboot();

class IIPAddressWatcherObserver {
public:
    virtual void onChangeIPAddress(const char* interfaceName, uint32_t address) = 0;
    virtual ~IIPAddressWatcherObserver() = default;
};

// Never reports a change here: the observer is not kept.
class IPAddressWatcher {
public:
    IPAddressWatcher() = default;
    virtual ~IPAddressWatcher() = default;
    int32_t setObserver(IIPAddressWatcherObserver* observer);
    int32_t start();
    int32_t stop();
    bool isLinkUp(const char* interfaceName);
};

}  // namespace OSSUPPORT

#endif
