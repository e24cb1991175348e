// The IPv4 configuration of the console network (0) and the Dante network
// (1): the checked static setting, the current addresses, DHCP and link
// state; a change is handed to the thread that applies it ("Sync" or "Bex")
// as a "ConfigNetwork" command and the object stays busy until that thread
// calls completedSettings.
#ifndef ORVANECORE_ORVANENETWORKSETTINGS_H
#define ORVANECORE_ORVANENETWORKSETTINGS_H

#include <atomic>
#include <string>

#include "klib/klib_status.h"
#include "vsock/IPv4Address.h"

namespace ORVANE {

class IOrvaneNetworkSettingsObserver {
public:
    virtual ~IOrvaneNetworkSettingsObserver() = default;
    virtual void onChangeIPAddress(const char* interfaceName) = 0;
};

class OrvaneNetworkSettings {
public:
    enum NetworkId : int { NETWORK_CONSOLE = 0, NETWORK_DANTE = 1 };
    typedef OSSUPPORT::IPv4Address IPv4Address;

    static OrvaneNetworkSettings& getInstance(NetworkId id);

    // Why a static setting is refused: the code SetStaticIPConfig answers
    // and the warning an entry page shows for it. One table for both, since
    // code 3 stands for a link-local and for a broadcast address alike.
    struct StaticRefusal {
        kerr_t code;
        const char* warning;
    };
    // The first check the setting fails, or null when it passes them all.
    static const StaticRefusal* checkStaticSetting(const IPv4Address& address, const IPv4Address& mask);

    kerr_t SetStaticIPConfig(const char* interfaceName, const IPv4Address& address, const IPv4Address& mask,
                             const IPv4Address& gateway);
    kerr_t SetDHCPConfig(const char* interfaceName);
    bool isUserLevelPermitted() const;
    bool isBusy() const { return m_Busy; }
    kerr_t completedSettings();

    kerr_t GetIPSettings(const char* interfaceName, bool& linkUp, bool& dhcp, bool& differs, IPv4Address& address,
                         IPv4Address& mask, IPv4Address& gateway) const;
    kerr_t GetIPSettings(const char* interfaceName, bool& linkUp, bool& dhcp, IPv4Address& address,
                         IPv4Address& mask, IPv4Address& gateway) const;
    kerr_t GetIPSettings(const char* interfaceName, bool& dhcp, IPv4Address& address, IPv4Address& mask,
                         IPv4Address& gateway) const;
    kerr_t GetIfName(std::string& name) const;
    kerr_t SetIsLinkUp(const char* interfaceName, bool up);
    kerr_t setObserver(IOrvaneNetworkSettingsObserver& observer);
    // Only that observer is removed: it is going away.
    void clearObserver(IOrvaneNetworkSettingsObserver& observer);
    kerr_t update(const char* interfaceName);

    // Built for one network; processes use getInstance.
    explicit OrvaneNetworkSettings(NetworkId id);

private:
    void tellObserver(const char* interfaceName);

    std::string m_IfName;
    const char* m_Handler;
    // Set here and cleared by the handler thread through completedSettings.
    std::atomic<bool> m_Busy{false};
    bool m_LinkUp = false;
    bool m_Dhcp = true;
    IPv4Address m_StaticAddress, m_StaticMask, m_StaticGateway;
    IPv4Address m_Address, m_Mask, m_Gateway;
    IOrvaneNetworkSettingsObserver* m_Observer = nullptr;
};

// What the initialise-all command does to the networks: network 0 back to
// its static default through its settings object, the Dante interface to
// DHCP through the system setter, then both completed.
kerr_t initializeNetworkSettingsToDefault();

}  // namespace ORVANE

#endif
