// The platform's interface query: Qt's network-interface classes.
#include <QtNetwork/QNetworkAddressEntry>
#include <QtNetwork/QNetworkInterface>

#include "vsock/OSSupportNetwork.h"

namespace OSSUPPORT {

namespace {

// Copies Qt's view of the interfaces into plain structures, so the rest of the module needs no Qt
// types. It keeps no state: each call takes a new snapshot.
class QtNetworkInterfaceQuery : public INetworkInterfaceQuery {
public:
    std::vector<NetworkInterfaceInfo> allInterfaces() override {
        std::vector<NetworkInterfaceInfo> out;
        for (const QNetworkInterface& qi : QNetworkInterface::allInterfaces()) {
            NetworkInterfaceInfo i;
            i.name = qi.name().toStdString();
            i.humanReadableName = qi.humanReadableName().toStdString();
            i.hardwareAddress = qi.hardwareAddress().toStdString();
            const QNetworkInterface::InterfaceFlags f = qi.flags();
            i.up = f.testFlag(QNetworkInterface::IsUp);
            i.running = f.testFlag(QNetworkInterface::IsRunning);
            i.canMulticast = f.testFlag(QNetworkInterface::CanMulticast);
            i.loopback = f.testFlag(QNetworkInterface::IsLoopBack);
            for (const QNetworkAddressEntry& e : qi.addressEntries()) {
                // Entries of other protocols are dropped, so an interface with IPv6 alone ends up
                // with an empty ipv4 list and does not count as usable.
                if (e.ip().protocol() != QAbstractSocket::IPv4Protocol) continue;
                NetworkInterfaceInfo::AddressEntry a;
                // toIPv4Address returns a host-order number with the first octet on top, the
                // layout IPv4Address stores, so no byte swap is needed.
                a.address = e.ip().toIPv4Address();
                a.netmask = e.netmask().toIPv4Address();
                i.ipv4.push_back(a);
            }
            out.push_back(std::move(i));
        }
        return out;
    }
};

}  // namespace

INetworkInterfaceQuery& PlatformNetworkInterfaceQuery() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static QtNetworkInterfaceQuery query;
    return query;
}

}  // namespace OSSUPPORT
