// The console role on the "RV8" beside a listener across a veth pair: "Bex"
// runs and announces "_kpa-scp" with the host name of its Dante device id,
// while "Sync" still announces "_kpax-rv" with the console's own, both
// through the one responder of the process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "KSDP/tests/netns_util.h"
#include "OrvaneCore/OrvaneKSDP.h"
#include "TMS/SystemThread.h"
#include "console_process.h"
#include "vsock/vsock.h"

using namespace onlinetest;

namespace {

const char kBexInside[] = "RV8_CONSOLE_BEX_INSIDE";

// The records found for a type, empty until one came.
std::vector<ORVANE::OrvaneKSDPListener::ServiceRecord> found(ORVANE::OrvaneKSDPListener& listener, const char* type) {
    std::vector<ORVANE::OrvaneKSDPListener::ServiceRecord> records;
    if (listener.enterCriticalSection() != 0) return records;
    (void)listener.getServices(records, type);
    (void)listener.leaveCriticalSection();
    return records;
}

void announcingSide() {
    // The console in a namespace of its own at 192.168.0.3 (its console and
    // Dante interface one), the listener here at 192.168.0.2.
    ConsoleProcess console;
    console.addSetting("EtherPortEmu = veth1");
    console.addSetting("EtherPortDanteEmu = veth1");
    ASSERT_TRUE(startConsoleAcrossVeth(console, "RV8"));
    ASSERT_TRUE(console.waitReady()) << console.log();

    TMS::TMSystem tms;
    ASSERT_EQ(vsock_wrappedSocketInitModule(), 0);
    {
        ORVANE::OrvaneKSDPListener listener;
        ASSERT_EQ(listener.initialize("Velmor", "RV8", nullptr), 0);
        (void)listener.setIPAddress("192.168.0.2", "255.255.255.0");
        ASSERT_EQ(listener.addService("_kpax-rv", "veth0", "LISTENER"), 0);
        ASSERT_EQ(listener.addService("_kpa-scp", "veth0", "LISTENER"), 0);
        ASSERT_EQ(listener.start(), 0);
        // Announced every 5 s: both within two rounds.
        EXPECT_TRUE(waitUntil([&] { return !found(listener, "_kpax-rv").empty() && !found(listener, "_kpa-scp").empty(); },
                              15000))
            << console.log();
        const auto sync = found(listener, "_kpax-rv");
        const auto bex = found(listener, "_kpa-scp");
        ASSERT_EQ(sync.size(), 1u) << console.log();
        ASSERT_EQ(bex.size(), 1u) << console.log();
        EXPECT_EQ(sync[0].address, "192.168.0.3");
        EXPECT_EQ(sync[0].productName, "RV8");
        // The console's "Network/DeviceName", empty by default: not "Bex"'s.
        EXPECT_EQ(sync[0].hostName, "");
        EXPECT_EQ(bex[0].address, "192.168.0.3");
        EXPECT_EQ(bex[0].productName, "RV8");
        ASSERT_EQ(bex[0].hostName.size(), 4u) << bex[0].hostName;
        EXPECT_EQ(bex[0].hostName[0], 'K');
        EXPECT_EQ(bex[0].hostName.find_first_not_of("0123456789ABCDEF", 1), std::string::npos) << bex[0].hostName;
        EXPECT_EQ(memcmp(sync[0].mac, bex[0].mac, 6), 0) << "one interface, one MAC";
        EXPECT_NE(console.log().find("ScpClientController::startClient - new address = 192.168.0.3"),
                  std::string::npos)
            << console.log();
        EXPECT_EQ(listener.stop(), 0);
        EXPECT_EQ(listener.finalize(), 0);
    }
    EXPECT_EQ(vsock_wrappedSocketEndModule(), 0);
    EXPECT_EQ(console.stop(), 0) << console.log();
}

TEST(ConsoleBex, BexAndSyncBothAnnounceOnTheRV8) {
    if (getenv(kBexInside) != nullptr) return announcingSide();
    const char* unshare = netnstest::namespaceCommand();
    if (unshare == nullptr) GTEST_SKIP() << "the console's discovery test needs a network namespace of its own";
    if (system((std::string(unshare) + " sh -c 'ip link add veth0 type veth peer name veth1 && ip link del veth0' "
                                       ">/dev/null 2>&1")
                   .c_str()) != 0 ||
        system("command -v nsenter >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no veth pair (or no nsenter) inside a network namespace";
    EXPECT_EQ(netnstest::runInside(unshare, kBexInside, "ConsoleBex.BexAndSyncBothAnnounceOnTheRV8", "ip link set lo up"),
              0)
        << "the run inside the namespace failed (its output is above)";
}

}  // namespace
