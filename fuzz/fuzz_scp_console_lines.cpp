// Lines of one SCP session through the console's own models: the item and
// exception tables over the installed descriptors, the snapshot adaptor, the
// device controller and the meter map, as "SCPServer" builds them (without
// scene banks here, so no snapshot can be recalled or stored). Every line
// gets exactly one answer, whatever address, sub-address, value, snapshot
// text or event arguments it carries; a snapshot change is never answered
// OK, and a line answered with an error leaves the value it names unchanged.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneSCP/OrvaneSCPDeviceController.h"
#include "OrvaneSCP/OrvaneSCPMeter.h"
#include "OrvaneSCP/OrvaneSCPParameterItemTable.h"
#include "OrvaneSCP/OrvaneSCPPlugins.h"
#include "OrvaneSCP/OrvaneSCPSnapshotAdaptor.h"
#include "OrvaneSCP/tests/orvanescp_store.h"
#include "SCP/ScpServer.h"

namespace {

void linesCheck(bool ok, int line) {
    if (ok) return;
    fprintf(stderr, "check failed at line %d\n", line);
    abort();
}
// A macro, so that __LINE__ is the line of the failing check and not one inside linesCheck.
#define check(c) linesCheck((c), __LINE__)

class LinesSocket : public VCOM::IVCom {
public:
    kerr_t start(uint32_t, VCOM::IVComWakeupFunction&) override { return 0; }
    kerr_t stop() override { return 0; }
    uint32_t getUserId() override { return 0; }
    int32_t numOfConnection() override { return 1; }
    int32_t capacityOfConnection() override { return 10; }
    // The same object plays the listening socket and its only session, number 1.
    IVCom* getSession(int8_t id) override { return id == 1 ? this : nullptr; }
    // Reports 1 MiB free however much was sent, so send space never shrinks during a run.
    uint32_t getRemainSendBuff() override { return 1u << 20; }
    bool isConnected() override { return true; }
    kerr_t receive(void* buffer, uint32_t size, uint32_t& length) override {
        length = (uint32_t)std::min<size_t>(size, incoming.size());
        memcpy(buffer, incoming.data(), length);
        incoming.erase(0, length);
        // VCOM_MORE tells the reader to call again: 10 waiting bytes read 4 at a time come out as
        // 4, 4 and 2, with VCOM_MORE after the first two reads.
        return incoming.empty() ? 0 : VCOM::VCOM_MORE;
    }
    kerr_t send(const void* data, uint32_t length, uint32_t& taken) override {
        taken = length;
        sent.append(static_cast<const char*>(data), length);
        return 0;
    }
    kerr_t disconnect() override { return 0; }
    kerr_t runCallback(VCOM::IVComCallback&) override { return 0; }
    std::string incoming;
    std::string sent;
};

struct LinesMeters : ORVANE::IOrvaneSCPMeterRequester {
    int32_t requestMeter(uint8_t, const std::string&, uint32_t, uint32_t, uint32_t, uint32_t) override { return 0; }
};

struct LinesConsole {
    LinesConsole() {
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        ORVANE::OrvaneChInfo::test_ResetProductType();
        // The store must have opened properly before the model is given its address.
        check(store.ok);
        check(model.start(&store, &factors, &snapshots, ORVANE::getExpressionCollection(),
                          ORVANE::getOrvaneScpParameterItemTable(), ORVANE::getOrvaneScpParameterItemTableSize(),
                          ORVANE::getOrvaneScpParameterItemExceptionTable(),
                          ORVANE::getOrvaneScpParameterItemExceptionTableSize()) == 0);
        device.setMeterRequester(&requests);
        check(device.start() == 0);
    }
    // The model receives pointers to store, factors and snapshots. Members are destroyed in
    // reverse order, so keep these three declared ahead of it.
    orvanescptest::ConsoleStore store;
    ORVANE::OrvaneSCPFactorConverter factors;
    ORVANE::OrvaneSCPSnapshotAdaptor snapshots;
    SCPMMS::ScpParameterForMMS model;
    ORVANE::OrvaneSCPDeviceController device;
    ORVANE::OrvaneSCPMeter meter;
    LinesMeters requests;
};

// "set ADDRESS X Y ..." as the get line of the same value.
std::string getLineOf(const std::string& line) {
    if (line.compare(0, 4, "set ") != 0) return std::string();
    size_t at = 4;
    // Steps past the address, X and Y; a line with fewer than three spaces after "set " has no get
    // form and yields an empty string.
    for (int words = 0; words < 3; ++words) {
        at = line.find(' ', at);
        if (at == std::string::npos) return std::string();
        ++at;
    }
    // Takes off the four characters of "set " and the space before the value. For "set A 0 1 5",
    // at ends on 10, so 5 characters from position 4 give "get A 0 1".
    return "get " + line.substr(4, at - 5) + "\n";
}

std::string answer(SCP::ScpServer& server, LinesSocket& socket, const std::string& line) {
    socket.incoming = line;
    server.onReceived(0, 1);
    std::string out;
    // The swap also empties the socket's output, so the next call returns only its own reply.
    out.swap(socket.sent);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4000) return 0;
    // Built on the first input and kept for the whole process, so values set by one input are
    // still there for the next. The checks therefore compare with a reading taken just before each
    // line, not with fixed defaults.
    static LinesConsole console;
    SCP::ScpServer server;
    LinesSocket socket;
    check(server.initialize(nullptr, &socket, &console.device, &console.model, &console.meter) == 0);
    // The console outlives each server, so the model is given the current server on every input,
    // before the session is accepted.
    check(console.model.initialize(&server) == 0);
    server.onAccepted(0, 0, 1);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    size_t begin = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        // Any of the three characters ends a line, so "\r\n" makes two lines and the second, empty
        // one needs its answer too. Bytes after the last line end are not sent.
        if (c != '\n' && c != '\r' && c != '\0') continue;
        const std::string line = bytes.substr(begin, i + 1 - begin);
        begin = i + 1;
        const std::string get = getLineOf(line);
        // Read through the same session as the line itself, so both readings are formatted alike.
        // If the get itself is refused, the two refusals are compared instead.
        const std::string before = get.empty() ? std::string() : answer(server, socket, get);
        const std::string reply = answer(server, socket, line);
        check(std::count(reply.begin(), reply.end(), '\n') == 1);
        const bool error = reply.compare(0, 6, "ERROR ") == 0;
        // Compares prefixes, so an OK for these two commands fails whatever text follows it.
        for (const char* change : {"OK ssrecall", "OK ssupdate"}) check(reply.compare(0, strlen(change), change) != 0);
        if (error && !get.empty()) check(answer(server, socket, get) == before);
    }
    // Runs once after the last line; the result is ignored, so this only exercises the call on
    // whatever state the lines left.
    uint32_t count = 0;
    (void)console.model.checkDirty(count);
    return 0;
}
