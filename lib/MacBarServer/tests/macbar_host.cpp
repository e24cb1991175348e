// The provisioning server thread on the loopback interface, for the end-to-end
// test: an "RV8" or "RV8S" with the given sheet version, the static data in
// the given folder, the port-0 interface "ethhost0".
//
// Usage: macbar_host FOLDER PRODUCT SHEET PORT IDLE_MS [held]
// Prints "ready" once it listens, "mac <interface> <12 digits>" for each
// address given to the interface; ends at "quit" or the end of input.
// With "held" the millisecond counter stands still from "ready" on, so the
// idle limit runs out only as the test moves it: "tick" moves it on by the
// idle check's period and prints "tick <count>" once the server has checked
// at that moment ("tick lost" when it did not within 20 s). "read N" prints
// "read N" once the server has read N bytes of the station now connected, so
// that a test moves the clock only after the server has seen what it sent
// ("read lost" when it did not within 20 s).
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <string>
#include <thread>

#include "MacBarServer/MacBarServerThread.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "TMS/SystemThread.h"
#include "oswrap/oswrap.h"
#include "vsock/OSSupportNetwork.h"
#include "vsock/vsock.h"

namespace {

class HostSpy : public OSSUPPORT::IMacAddressSpy {
public:
    void macAddressSet(const char* name, const uint8_t* bytes, uint32_t size) override {
        printf("mac %s ", name ? name : "");
        for (uint32_t i = 0; i < size; ++i) printf("%02X", bytes[i]);
        printf("\n");
        fflush(stdout);
    }
};

// The server, noting the moment of each idle check for "tick" and the bytes
// it has read for "read".
class HostServer : public MACBAR::MacBarServerThread {
public:
    using MacBarServerThread::MacBarServerThread;
    kerr_t onReceiveEvent(unsigned int event) override {
        const kerr_t r = MacBarServerThread::onReceiveEvent(event);
        m_Read.store(server().test_BytesRead(), std::memory_order_release);
        return r;
    }
    uint32_t bytesRead() const { return m_Read.load(std::memory_order_acquire); }
    kerr_t onTimer(unsigned int timerId, unsigned int count) override {
        const kerr_t r = MacBarServerThread::onTimer(timerId, count);
        if (timerId == kIdleTimerId) {
            uint32_t now = 0;
            (void)oswrap_Get1msCount(&now);
            m_CheckedAt.store(now, std::memory_order_release);
            m_Checked.store(true, std::memory_order_release);
        }
        return r;
    }
    bool checkedAt(uint32_t now) const {
        return m_Checked.load(std::memory_order_acquire) && m_CheckedAt.load(std::memory_order_acquire) == now;
    }

private:
    std::atomic<uint32_t> m_Read{0};
    std::atomic<bool> m_Checked{false};
    std::atomic<uint32_t> m_CheckedAt{0};
};

// Moves the held counter one idle-check period on; the count once the server
// has checked at it, or "lost".
std::string tick(const HostServer& server) {
    oswrap_test_Advance1ms(MACBAR::MacBarServerThread::kIdleCheckMs);
    uint32_t now = 0;
    (void)oswrap_Get1msCount(&now);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!server.checkedAt(now)) {
        if (std::chrono::steady_clock::now() > until) return "lost";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::to_string(now);
}

// Waits until the server has read `count` bytes of the connection; the count
// or "lost".
std::string awaitRead(const HostServer& server, uint32_t count) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (server.bytesRead() < count) {
        if (std::chrono::steady_clock::now() > until) return "lost";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::to_string(count);
}

}  // namespace

int main(int argc, char** argv) {
    const bool held = argc == 7 && strcmp(argv[6], "held") == 0;
    if (argc != 6 && !held) {
        fprintf(stderr, "usage: macbar_host FOLDER PRODUCT SHEET PORT IDLE_MS [held]\n");
        return 2;
    }
    ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
    (void)info->initialize();
    info->test_SetStaticDataPath(argv[1]);
    info->test_SetProductType(strcmp(argv[2], "RV8S") == 0 ? ORVANE::PRODUCT_RV8S : ORVANE::PRODUCT_RV8);
    info->test_SetSheetVersion(argv[3]);
    info->test_SetEtherPort(ORVANE::ETHER_PORT_CONSOLE, "ethhost0");
    HostSpy spy;
    OSSUPPORT::SetMacAddressSpy(&spy);
    int rc = 0;
    {
        TMS::TMSystem system;
        if (vsock_wrappedSocketInitModule() != 0) return 1;
        HostServer server((unsigned short)atoi(argv[4]));
        server.setIdleLimitMs((unsigned)atoi(argv[5]));
        if (server.initialize("MacBarServer", 0, 0, 20000, 20000, 100, 100, TMS::AbstractMessage::getNullDataMap()) <
                0 ||
            server.start(TMS::AbstractMessage::getNullDataMap()) < 0) {
            fprintf(stderr, "server did not start\n");
            rc = 1;
        } else {
            if (held) oswrap_test_Freeze1ms(1);
            printf("ready\n");
            fflush(stdout);
            std::string line;
            while (std::getline(std::cin, line) && line != "quit") {
                if (held && line == "tick") {
                    printf("tick %s\n", tick(server).c_str());
                    fflush(stdout);
                } else if (line.compare(0, 5, "read ") == 0) {
                    printf("read %s\n", awaitRead(server, (uint32_t)strtoul(line.c_str() + 5, nullptr, 10)).c_str());
                    fflush(stdout);
                }
            }
            if (held) oswrap_test_Freeze1ms(0);
        }
        (void)server.release();
        (void)vsock_wrappedSocketEndModule();
    }
    OSSUPPORT::SetMacAddressSpy(nullptr);
    return rc;
}
