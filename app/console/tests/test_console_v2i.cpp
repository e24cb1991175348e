// The console role's health-report server "V2IServer" on TCP port 49312, in
// a network namespace of its own, with Python socket clients on 127.0.0.1:
// two sessions and no third, a firmware upload installed byte-equal in the
// updater folder beside the console's working folder, a name leaving that
// folder refused, and a peer outside the accepted networks closed unanswered.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "KSDP/tests/netns_util.h"
#include "console_process.h"

using namespace onlinetest;

namespace {

const char kV2iConsoleInside[] = "RV8_CONSOLE_V2I_INSIDE";
constexpr unsigned int kV2iConsolePort = 49312;

void inV2iNetwork(const char* test, void (*side)()) {
    if (getenv(kV2iConsoleInside) != nullptr) return side();
    const char* unshare = netnstest::namespaceCommand();
    if (unshare == nullptr) GTEST_SKIP() << "the health server's test needs a network namespace of its own";
    EXPECT_EQ(netnstest::runInside(unshare, kV2iConsoleInside, test, "ip link set lo up"), 0)
        << "the run inside the namespace failed (its output is above)";
}

bool v2iListening(ConsoleProcess& console) {
    return waitUntil([&] { return !console.running() || tcpListening(kV2iConsolePort, console.pid()); }, 60000) &&
           console.running();
}

int v2iClients(const std::string& arguments) {
    return system((std::string(RV8_PYTHON) + " " + RV8_V2I_CLIENTS + " " + arguments).c_str());
}

void servedSide() {
    ConsoleProcess console;
    // Uploads change the console: only a maintenance peer may.
    console.addSetting("MaintenancePeers = 127.0.0.1");
    ASSERT_TRUE(console.start("RV8"));
    ASSERT_TRUE(console.waitReady()) << console.log();
    ASSERT_TRUE(v2iListening(console)) << console.log();
    EXPECT_NE(console.log().find("health reports on 0.0.0.0:49312"), std::string::npos) << console.log();
    EXPECT_EQ(v2iClients("sessions"), 0) << console.log();

    std::string bytes;
    for (int i = 0; i < 1300; ++i) bytes.push_back((char)(i * 7 + 3));
    std::ofstream(console.root() + "/big.bin", std::ios::binary) << bytes;
    EXPECT_EQ(v2iClients("upload big.bin " + console.root() + "/big.bin"), 0) << console.log();
    // The report files live beside the console's working folder "run".
    std::ifstream installed(console.root() + "/run/velmor/updater/big.bin", std::ios::binary);
    const std::string got((std::istreambuf_iterator<char>(installed)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, got);
    EXPECT_EQ(console.stop(), 0) << console.log();
}

TEST(ConsoleV2i, TwoSessionsAreServedAndAnUploadIsInstalledWhole) {
    inV2iNetwork("ConsoleV2i.TwoSessionsAreServedAndAnUploadIsInstalledWhole", servedSide);
}

// SCP has no login: the health server admits the link's peers.
void outsideSide() {
    ConsoleProcess console;
    console.addSetting("LinkAcceptedPeers = 127.0.0.1");
    ASSERT_TRUE(console.start("RV8"));
    ASSERT_TRUE(console.waitReady()) << console.log();
    ASSERT_TRUE(v2iListening(console)) << console.log();
    EXPECT_EQ(v2iClients("outside"), 0) << console.log();
    EXPECT_NE(console.log().find("a session from 127.0.0.2 is refused"), std::string::npos) << console.log();
    EXPECT_EQ(console.stop(), 0) << console.log();
}

TEST(ConsoleV2i, PeersOutsideTheAcceptedNetworksAreClosedUnanswered) {
    inV2iNetwork("ConsoleV2i.PeersOutsideTheAcceptedNetworksAreClosedUnanswered", outsideSide);
}

}  // namespace
