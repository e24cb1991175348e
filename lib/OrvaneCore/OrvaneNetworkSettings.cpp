/*
 * Checks, hands over and reports the IPv4 setup of two network ports, with one settings object for
 * each. A change first passes the permission and value checks, then goes as a command to the
 * thread named by m_Handler, and is stored here only once the send has succeeded;
 * completedSettings ends the busy state. The static set holds what was asked for and the other set
 * what the system last reported, so the two can differ, and GetIPSettings tells when they do.
 */
#include "OrvaneCore/OrvaneNetworkSettings.h"

#include <string.h>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneServiceHooks.h"
#include "TMS/AbstractMessage.h"
#include "klib/klib_cfg.h"
#include "vsock/OSSupportNetwork.h"

namespace ORVANE {

namespace {

const unsigned int kGeneralNetwork = 13;
const char kDefaultAddress[] = "192.168.0.2";
const char kDefaultMask[] = "255.255.255.0";
const char kDefaultGateway[] = "192.168.0.1";

// A contiguous mask of prefix length 1 to 30.
bool isValidMask(uint32_t mask) {
    const uint32_t host = ~mask;
    if ((host & (host + 1)) != 0) return false;  // ones not all at the top
    // A zero mask needs its own test: its host part is all ones, host + 1 wraps to 0 and the line
    // above lets it through. host >= 3 drops the prefixes 31 (host 1) and 32 (host 0).
    return mask != 0 && host >= 3;               // prefix 1..30
}

// The name comes from the product settings; the fixed names serve only while those hold none for
// the port.
std::string interfaceOf(OrvaneNetworkSettings::NetworkId id) {
    OrvaneProductInfo* info = OrvaneProductInfo::getInstance();
    const EtherPortId port = (EtherPortId)(id == OrvaneNetworkSettings::NETWORK_DANTE ? 1 : 0);
    const std::string name = info != nullptr ? info->etherPort(port) : std::string();
    if (!name.empty()) return name;
    return id == OrvaneNetworkSettings::NETWORK_DANTE ? "eth1" : "eth0";
}

}  // namespace

// The first call builds both objects, whichever id it asks for, and each takes its interface name
// then. A port name loaded into OrvaneProductInfo later does not reach them, so the product
// settings have to be loaded first.
OrvaneNetworkSettings& OrvaneNetworkSettings::getInstance(NetworkId id) {
    static OrvaneNetworkSettings console(NETWORK_CONSOLE);
    static OrvaneNetworkSettings dante(NETWORK_DANTE);
    if (id == NETWORK_CONSOLE) return console;
    if (id == NETWORK_DANTE) return dante;
    K_DBGBRK();
    static OrvaneNetworkSettings other(NETWORK_CONSOLE);
    return other;
}

// The same system read fills the current set and the static set, so a static address already in
// force at start is taken over as the wanted setting.
OrvaneNetworkSettings::OrvaneNetworkSettings(NetworkId id)
    : m_IfName(interfaceOf(id)),
      m_Handler(id == NETWORK_DANTE ? "Bex" : "Sync"),
      m_StaticAddress(kDefaultAddress),
      m_StaticMask(kDefaultMask),
      m_StaticGateway(kDefaultGateway) {
    (void)OSSUPPORT::GetIPSettings(m_IfName.c_str(), m_Dhcp, m_Address, m_Mask, m_Gateway, false);
    (void)OSSUPPORT::GetIPSettings(m_IfName.c_str(), m_Dhcp, m_StaticAddress, m_StaticMask, m_StaticGateway, false);
}

bool OrvaneNetworkSettings::isUserLevelPermitted() const { return isServicePermitted(kGeneralNetwork); }

void OrvaneNetworkSettings::tellObserver(const char* interfaceName) {
    if (m_Observer != nullptr) m_Observer->onChangeIPAddress(interfaceName);
}

// The mask is tested first because the host tests below mean nothing without a valid one. The
// gateway is not an argument and so is not checked.
const OrvaneNetworkSettings::StaticRefusal* OrvaneNetworkSettings::checkStaticSetting(const IPv4Address& address,
                                                                                       const IPv4Address& mask) {
    static const StaticRefusal kMask = {(kerr_t)0x80000004, "WMID_INVALID_SUBNETMASK_ERROR"};
    static const StaticRefusal kLinkLocal = {(kerr_t)0x80000003, "WMID_LINKKLOCALADDRESS_ERROR"};
    static const StaticRefusal kNetwork = {(kerr_t)0x80000005, "WMID_INVALID_IPADDRESS_ERROR"};
    static const StaticRefusal kBroadcast = {(kerr_t)0x80000003, "WMID_INVALID_IPADDRESS_ERROR"};
    const uint32_t a = address.rawData();
    const uint32_t m = mask.rawData();
    if (!isValidMask(m)) return &kMask;
    if ((a & 0xFFFF0000u) == 0xA9FE0000u) return &kLinkLocal;
    if ((a & ~m) == 0) return &kNetwork;
    if ((a & ~m) == ~m) return &kBroadcast;
    return nullptr;
}

kerr_t OrvaneNetworkSettings::SetStaticIPConfig(const char* interfaceName, const IPv4Address& address,
                                                const IPv4Address& mask, const IPv4Address& gateway) {
    if (!isUserLevelPermitted()) {
        (void)raiseServiceWarning("WMID_PERMISSION_DENIED");
        return KERR_FAIL;
    }
    if (const StaticRefusal* refusal = checkStaticSetting(address, mask)) return refusal->code;
    OrvaneProductInfo* info = OrvaneProductInfo::getInstance();
    // With file system type 1 the port handled by "Sync" takes no change; the one handled by "Bex"
    // still does.
    if (info != nullptr && info->fileSystemType() == 1 && strcmp(m_Handler, "Sync") == 0) return KERR_FAIL;

    // Set before the send, because the handler thread may call completedSettings before
    // sendWithWaiting returns. Setting it afterwards could leave the object busy for good.
    m_Busy = true;
    TMS::AbstractMessage command;
    kerr_t status = command.initialize(TMS::MSG_TYPE_USER, 0);
    // Failure codes have the top bit set, so OR-ing the results keeps the status negative once one
    // step has failed, and the command is then not sent.
    status |= command.addData("CommandName", "ConfigNetwork");
    status |= command.addData("Interface", interfaceName != nullptr ? interfaceName : "");
    status |= command.addData("isDHCP", 0);
    status |= command.addData("IPAddress", address.get().c_str());
    status |= command.addData("Netmask", mask.get().c_str());
    status |= command.addData("Gateway", gateway.get().c_str());
    if (status >= 0) status = command.sendWithWaiting(m_Handler);
    // No completion will follow a failed send, so the busy flag is taken back here; the stored
    // setting stays as it was.
    if (status < 0) {
        m_Busy = false;
        return KERR_INVALID_ARG;
    }
    // m_Address, m_Mask and m_Gateway keep the old values until update reads the system, so
    // GetIPSettings reports a difference until then.
    m_Dhcp = false;
    m_StaticAddress = address;
    m_StaticMask = mask;
    m_StaticGateway = gateway;
    tellObserver(interfaceName);
    return status;
}

kerr_t OrvaneNetworkSettings::SetDHCPConfig(const char* interfaceName) {
    if (!isUserLevelPermitted()) {
        (void)raiseServiceWarning("WMID_PERMISSION_DENIED");
        return KERR_FAIL;
    }
    OrvaneProductInfo* info = OrvaneProductInfo::getInstance();
    if (info != nullptr && info->fileSystemType() == 1 && strcmp(m_Handler, "Sync") == 0) return KERR_FAIL;
    m_Busy = true;
    TMS::AbstractMessage command;
    kerr_t status = command.initialize(TMS::MSG_TYPE_USER, 0);
    status |= command.addData("CommandName", "ConfigNetwork");
    status |= command.addData("Interface", interfaceName != nullptr ? interfaceName : "");
    status |= command.addData("isDHCP", 1);
    if (status >= 0) status = command.sendWithWaiting(m_Handler);
    if (status < 0) {
        m_Busy = false;
        return KERR_INVALID_ARG;
    }
    // Both sets are emptied, since the old addresses no longer hold under DHCP. Callers see
    // cleared addresses until update fetches the new ones.
    m_Dhcp = true;
    m_StaticAddress.clear();
    m_StaticMask.clear();
    m_StaticGateway.clear();
    m_Address.clear();
    m_Mask.clear();
    m_Gateway.clear();
    tellObserver(interfaceName);
    return 0;
}

// The exchange lets only the first call after a change tell the observer; a call while nothing is
// pending has no effect.
kerr_t OrvaneNetworkSettings::completedSettings() {
    if (m_Busy.exchange(false)) tellObserver(m_IfName.c_str());
    return 0;
}

// For a name other than the own interface the outputs still get defined values (link down, DHCP
// on, no address, a mask of all ones) along with the failure code. In DHCP mode differs stays
// false, because there is no wanted address to compare with.
kerr_t OrvaneNetworkSettings::GetIPSettings(const char* interfaceName, bool& linkUp, bool& dhcp, bool& differs,
                                            IPv4Address& address, IPv4Address& mask, IPv4Address& gateway) const {
    differs = false;
    if (interfaceName == nullptr || m_IfName != interfaceName) {
        linkUp = false;
        dhcp = true;
        address.clear();
        mask.set(0xFFFFFFFFu);
        gateway.clear();
        return KERR_FAIL;
    }
    linkUp = m_LinkUp;
    dhcp = m_Dhcp;
    if (m_Dhcp) {
        address = m_Address;
        mask = m_Mask;
        gateway = m_Gateway;
        return 0;
    }
    address = m_StaticAddress;
    mask = m_StaticMask;
    gateway = m_StaticGateway;
    differs = m_StaticAddress.rawData() != m_Address.rawData() || m_StaticMask.rawData() != m_Mask.rawData() ||
              m_StaticGateway.rawData() != m_Gateway.rawData();
    return 0;
}

kerr_t OrvaneNetworkSettings::GetIPSettings(const char* interfaceName, bool& linkUp, bool& dhcp,
                                            IPv4Address& address, IPv4Address& mask, IPv4Address& gateway) const {
    bool differs = false;
    return GetIPSettings(interfaceName, linkUp, dhcp, differs, address, mask, gateway);
}

kerr_t OrvaneNetworkSettings::GetIPSettings(const char* interfaceName, bool& dhcp, IPv4Address& address,
                                            IPv4Address& mask, IPv4Address& gateway) const {
    bool linkUp = false, differs = false;
    return GetIPSettings(interfaceName, linkUp, dhcp, differs, address, mask, gateway);
}

kerr_t OrvaneNetworkSettings::GetIfName(std::string& name) const {
    name = m_IfName;
    return 0;
}

// Stores the state without telling the observer; update does both.
kerr_t OrvaneNetworkSettings::SetIsLinkUp(const char* interfaceName, bool up) {
    if (interfaceName == nullptr || m_IfName != interfaceName) return KERR_FAIL;
    m_LinkUp = up;
    return 0;
}

// There is one place for an observer, and a second is refused until the first is cleared. The
// update calls the new observer before this method returns, so it must be ready by then.
kerr_t OrvaneNetworkSettings::setObserver(IOrvaneNetworkSettingsObserver& observer) {
    if (m_Observer != nullptr) return KERR_FAIL;
    m_Observer = &observer;
    return update(m_IfName.c_str());
}

void OrvaneNetworkSettings::clearObserver(IOrvaneNetworkSettingsObserver& observer) {
    if (m_Observer == &observer) m_Observer = nullptr;
}

// Refreshes the DHCP flag and the current set but not the static set, which keeps the wanted
// values for comparison.
kerr_t OrvaneNetworkSettings::update(const char* interfaceName) {
    (void)OSSUPPORT::GetIPSettings(interfaceName, m_Dhcp, m_Address, m_Mask, m_Gateway, false);
    // The link as the system has it now, for the own interface only.
    bool up = false;
    const bool exists = OSSUPPORT::GetLinkState(interfaceName, up) >= 0;
    if (interfaceName != nullptr && m_IfName == interfaceName) m_LinkUp = up;
    tellObserver(interfaceName);
    // A missing interface is logged but is no error, and the observer has been told by then.
    if (!exists) {
        K_LOG("[i] OrvaneNetworkSettings::update Interface:%s - no such interface here\n",
              interfaceName != nullptr ? interfaceName : "");
        return 0;
    }
    K_LOG("[i] OrvaneNetworkSettings::update Interface:%s UP:%d, isDHCP:%d IPv4Address:%s\n",
          interfaceName != nullptr ? interfaceName : "", up ? 1 : 0, m_Dhcp ? 1 : 0, m_Address.get().c_str());
    return 0;
}

// The result is that of the console setting alone, which passes the same permission check as a
// user's change. A refusal there does not stop the Dante interface from being set to DHCP.
kerr_t initializeNetworkSettingsToDefault() {
    OrvaneNetworkSettings& console = OrvaneNetworkSettings::getInstance(OrvaneNetworkSettings::NETWORK_CONSOLE);
    OrvaneNetworkSettings& dante = OrvaneNetworkSettings::getInstance(OrvaneNetworkSettings::NETWORK_DANTE);
    std::string name;
    (void)console.GetIfName(name);
    const kerr_t status = console.SetStaticIPConfig(name.c_str(), OSSUPPORT::IPv4Address(kDefaultAddress),
                                                    OSSUPPORT::IPv4Address(kDefaultMask),
                                                    OSSUPPORT::IPv4Address(kDefaultGateway));
    std::string danteName;
    (void)dante.GetIfName(danteName);
    (void)OSSUPPORT::SetDHCPConfig(danteName.c_str(), false);
    (void)console.completedSettings();
    (void)dante.completedSettings();
    return status;
}

}  // namespace ORVANE
