// The provisioning server thread on the loopback interface, for the end-to-end
// test: an "RV8" or "RV8S" with the given sheet version, the static data in
// the given folder, the port-0 interface "ethhost0".
//
// Usage: macbar_host FOLDER PRODUCT SHEET PORT IDLE_MS
// Prints "ready" once it listens, "mac <interface> <12 digits>" for each
// address given to the interface; ends at "quit" or the end of input.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <iostream>
#include <string>

#include "MacBarServer/MacBarServerThread.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "TMS/SystemThread.h"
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        fprintf(stderr, "usage: macbar_host FOLDER PRODUCT SHEET PORT IDLE_MS\n");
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
        MACBAR::MacBarServerThread server((unsigned short)atoi(argv[4]));
        server.setIdleLimitMs((unsigned)atoi(argv[5]));
        if (server.initialize("MacBarServer", 0, 0, 20000, 20000, 100, 100, TMS::AbstractMessage::getNullDataMap()) <
                0 ||
            server.start(TMS::AbstractMessage::getNullDataMap()) < 0) {
            fprintf(stderr, "server did not start\n");
            rc = 1;
        } else {
            printf("ready\n");
            fflush(stdout);
            std::string line;
            while (std::getline(std::cin, line) && line != "quit") {
            }
        }
        (void)server.release();
        (void)vsock_wrappedSocketEndModule();
    }
    OSSUPPORT::SetMacAddressSpy(nullptr);
    return rc;
}
