// The "Sync" module: drives the editor's console link from the console by
// command messages to the thread "Sync"; lists interfaces and consoles.
#include <string.h>
#include <strings.h>

#include <string>
#include <vector>

#include "OrvaneCore/OrvaneKSDP.h"
#include "OrvaneCore/OrvaneSecrets.h"
#include "TMS/AbstractMessage.h"
#include "dbgc/config/dbgc_modules.h"
#include "dbgc/dbgc_Shared_p.h"
#include "vsock/OSSupportNetwork.h"

namespace DBGC {

namespace {

// The discovery type of this platform's consoles (the older family announces
// "_kpax-kr", which the link of this platform cannot connect to).
const char* const kServiceType = "_kpax-rv";

bool is(const StringElement& word, const char* text) { return word.isEqual(text, false); }

// The link takes a password as the Base64 text of its MD5 digest, empty for
// none; the typed text itself never goes into the message.
std::string passwordDigest(const char* password) {
    return password == nullptr ? std::string() : ORVANE::passwordDigestText(password, strlen(password));
}

kerr_t send(TMS::AbstractMessage& m) { return m.sendWithWaiting("Sync"); }

kerr_t message(TMS::AbstractMessage& m, const char* command) {
    kerr_t r = m.initialize(TMS::MSG_TYPE_USER, 0);
    r |= m.addData("CommandName", command);
    return r;
}

}  // namespace

kerr_t dbgSyncModule(DebugConsole& console, unsigned int argc, const StringElement* argv) {
    if (argc == 0 || argv == nullptr) return E_FAIL;
    const StringElement& command = argv[0];
    if (is(command, "help") || is(command, "?")) {
        (void)console.startOutput();
        (void)console.output("help | ?                 : This help\n");
        (void)console.output("interface                : List-up all ethernet interfaces.\n");
        (void)console.output(
            "setinterface [nnn]       : Decide a interface to discover consoles. [nnn]=Interface number\n");
        (void)console.output("discover                 : Discover consoles.\n");
        (void)console.output(
            "connect [dev] [to/from]  : Connect to [dev]. [dev]=DeviceName, [to/from]=Sync Direction\n");
        (void)console.output("disconnect               : Disconnect\n");
        (void)console.output("libsync [sw]             : Synchronize library. [sw]=\"on\" or \"off\"\n");
        (void)console.output("\n");
        (void)console.endOutput();
        return 0;
    }
    if (is(command, "interface")) {
        std::vector<OSSUPPORT::NetworkInterface> interfaces;
        const kerr_t r = OSSUPPORT::GetNetworkInterfaces(interfaces);
        (void)console.startOutput();
        for (size_t i = 0; i < interfaces.size(); ++i)
            (void)console.output("  [%2d]: %-30s = %s\n", (int)(i + 1), interfaces[i].displayName.c_str(),
                                 interfaces[i].name.c_str());
        (void)console.endOutput();
        return r;
    }
    if (is(command, "setinterface")) {
        if (argc < 2) return E_FAIL;
        std::vector<OSSUPPORT::NetworkInterface> interfaces;
        kerr_t r = OSSUPPORT::GetNetworkInterfaces(interfaces);
        const unsigned int number = argv[1].dec2UInt();
        if (number < 1 || number > interfaces.size()) return r;
        TMS::AbstractMessage m;
        r |= message(m, "SetInterface");
        r |= m.addData("Interface", interfaces[number - 1].name.c_str());
        return r | send(m);
    }
    if (is(command, "discover")) {
        std::vector<ORVANE::OrvaneKSDPListener::ServiceRecord> services;
        const kerr_t r = ORVANE::OrvaneKSDPListener::getInstance().getServices(services, kServiceType);
        (void)console.startOutput();
        for (const auto& s : services)
            (void)console.output("  [%-32s]: %-15s [%02X:%02X:%02X:%02X:%02X:%02X] = %s (%s)\n", s.hostName.c_str(),
                                 s.address.c_str(), s.mac[0], s.mac[1], s.mac[2], s.mac[3], s.mac[4], s.mac[5],
                                 s.productName.c_str(), s.makerName.c_str());
        (void)console.endOutput();
        return r;
    }
    if (is(command, "connect")) {
        if (argc < 3) return E_FAIL;
        std::vector<ORVANE::OrvaneKSDPListener::ServiceRecord> services;
        kerr_t r = ORVANE::OrvaneKSDPListener::getInstance().getServices(services, kServiceType);
        const char* direction = is(argv[2], "to") ? "ClientToServer" : is(argv[2], "from") ? "ServerToClient" : nullptr;
        if (direction == nullptr) return E_FAIL;
        const ORVANE::OrvaneKSDPListener::ServiceRecord* found = nullptr;
        for (const auto& s : services)
            if (found == nullptr && s.hostName == argv[1].c_str()) found = &s;
        if (found == nullptr || r < 0) return r;
        TMS::AbstractMessage m;
        r |= message(m, "Connect");
        r |= m.addData("TargetIP", found->address.c_str());
        r |= m.addData("Direction", direction);
        // The link checks the console's password: an optional fourth word,
        // none for a console without one.
        r |= m.addData("Password", passwordDigest(argc >= 4 ? argv[3].c_str() : nullptr).c_str());
        return r | send(m);
    }
    if (is(command, "disconnect")) {
        TMS::AbstractMessage m;
        const kerr_t r = message(m, "Disconnect");
        return r | send(m);
    }
    if (is(command, "libsync")) {
        if (argc < 2) return E_FAIL;
        TMS::AbstractMessage m;
        kerr_t r = message(m, "LibSync");
        r |= m.addData("Switch", is(argv[1], "on") ? "On" : "Off");
        return r | send(m);
    }
    return E_FAIL;
}

}  // namespace DBGC
