// Bytes from a device through the client's receive path while it negotiates
// one devinfo item, once whole and once split at a point the first byte
// chooses. Both deliveries must leave the same record of what reached the
// models and reporters, in the same order (nothing lost, doubled or
// reordered by block boundaries), the observer is told at most once, and the
// negotiation ends only with a devinfo answer or an ERROR.
#include <stdint.h>
#include <stdlib.h>
#include <ctype.h>
#include <string.h>

#include <algorithm>
#include <string>

#include "SCP/ScpClient.h"
#include "SCP/tests/scp_fake_vcom.h"

namespace {

// Aborts directly instead of using assert, so the checks also hold when NDEBUG is defined and a
// failure ends the process where the fuzzer sees it.
void check(bool ok) {
    if (!ok) abort();
}

class LinesModel : public SCP::ScpParameter {
public:
    int32_t getIndexFromAddress(uint32_t& index, const SCP::ScpString& address) override {
        // The one item has index 0; a nonzero result from compare counts as a match here.
        index = 0;
        return address.compare(0, "P:A") ? 0 : SCP::SCP_E_UNKNOWN_ADDRESS;
    }
    int32_t getAddress(SCP::ScpString& address, uint32_t) override { return address.assignLatin1("P:A"); }
    int32_t getAttrib(SCP::ScpAddressAttrib& attrib, uint32_t) override {
        // Declares four columns by two rows, which makes x 0 to 3 and y 0 to 1 the declared range.
        attrib.xnum = 4;
        attrib.ynum = 2;
        return 0;
    }
    int32_t setValue(uint8_t origin, uint32_t, uint32_t x, uint32_t y, const KVariant& v) override {
        // The leading letter keeps the kinds of call apart: value 5 from origin 1 at x 2, y 0 is
        // logged as "v1,2,0=5;", the same numbers as a ratio as "r1,2,0=5;".
        log += "v" + std::to_string(origin) + "," + std::to_string(x) + "," + std::to_string(y) + "=" +
               std::to_string(v.toInt32()) + ";";
        return 0;
    }
    int32_t setRatio(uint8_t origin, uint32_t, uint32_t x, uint32_t y, uint32_t ratio, uint32_t) override {
        log += "r" + std::to_string(origin) + "," + std::to_string(x) + "," + std::to_string(y) + "=" +
               std::to_string(ratio) + ";";
        return 0;
    }
    int32_t setText(uint8_t origin, uint32_t, uint32_t, uint32_t, const SCP::ScpString& t) override {
        log += "t" + std::to_string(origin) + ":" + std::to_string(t.size()) + ";";
        return 0;
    }
    std::string log;
};

class LinesMeters : public SCP::ScpMeterReporter {
public:
    int32_t getIndexFromAddress(uint32_t& index, const SCP::ScpString& address) override {
        index = 0;
        return address.compare(0, "M:A") ? 0 : SCP::SCP_E_UNKNOWN_ADDRESS;
    }
    int32_t reportMeters(uint8_t, const uint8_t* values, uint32_t count, uint32_t) const override {
        check(count <= 150);
        // Reading the last value touches the far end of the announced block, and an empty report
        // logs 0 instead of reading before the array. Three values ending in 9 give "m3:9;".
        log += "m" + std::to_string(count) + ":" + std::to_string(count ? values[count - 1] : 0) + ";";
        return 0;
    }
    // Mutable because the reporter interface makes reportMeters const.
    mutable std::string log;
};

class LinesDevice : public SCP::ScpDeviceReporter {
public:
    int32_t reportDeviceInfo(uint8_t, const SCP::ScpString& tag, const SCP::ScpString& data) const override {
        log += "i" + std::to_string(tag.size()) + "," + std::to_string(data.size()) + ";";
        return 0;
    }
    int32_t changeDeviceMode(uint8_t, const SCP::ScpString& mode) const override {
        log += "d" + std::to_string(mode.size()) + ";";
        return 0;
    }
    mutable std::string log;
};

class LinesSequence : public SCP::IScpConnectSequence {
public:
    uint32_t getCommandNum() const override { return 1; }
    int32_t getCommand(SCP::ScpSequenceItem& item, uint32_t index) const override {
        // The sequence holds a single devinfo request, so any index but 0 is refused.
        if (index != 0) return -1;
        item.command = SCP::SCP_SEQ_DEVINFO;
        item.firstText = "productname";
        return 0;
    }
};

class LinesObserver : public SCP::IScpSynchronizeObserver {
public:
    // Counts instead of setting a flag, so that linesRun can see a second notification.
    void onNegotiated(SCP::IScpClient&) override { ++negotiated; }
    void onAssociated(SCP::IScpClient&) override {}
    int negotiated = 0;
};

// Builds a new client and new models for each delivery, so two runs can differ only through the
// split. The result joins the three logs and the final state.
std::string linesRun(const std::string& bytes, size_t split) {
    scptest::FakeScpChild socket;
    socket.userId = 1;
    socket.capacity = 1;
    LinesModel model;
    LinesMeters meters;
    LinesDevice device;
    LinesObserver observer;
    LinesSequence sequence;
    SCP::ScpClient client;
    check(client.initialize(nullptr, socket, &observer, device, model, meters) == 0);
    check(client.start(&sequence) == 0);
    check(client.connected(1, 0) == 0);
    check(client.state() == SCP::ScpClient::STATE_NEGOTIATING);
    // A split of 0 or of the full length leaves one of the two deliveries empty, and onReceived is
    // still called for it.
    socket.incoming = bytes.substr(0, split);
    client.onReceived(1, 0);
    socket.incoming = bytes.substr(split);
    client.onReceived(1, 0);
    check(observer.negotiated <= 1);
    // Holds in both directions: no notification without the negotiated state, and no negotiated
    // state without the notification.
    check((observer.negotiated == 1) == (client.state() == SCP::ScpClient::STATE_NEGOTIATED));
    // Only a devinfo answer or an ERROR ends the wait.
    if (observer.negotiated == 1) {
        std::string lower(bytes);
        // The cast is needed because tolower is undefined for negative char values other than EOF.
        for (char& c : lower) c = (char)tolower((unsigned char)c);
        check(lower.find("devinfo") != std::string::npos || lower.find("error") != std::string::npos);
    }
    return model.log + "|" + meters.log + "|" + device.log + "|" + std::to_string(client.state());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 4096) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    // The modulus is one more than the length so that both ends can be chosen: with 10 bytes, a
    // first byte of 25 gives 25 % 11 = 3, so 3 bytes arrive and then 7.
    const size_t split = bytes.empty() ? 0 : data[0] % (bytes.size() + 1);
    check(linesRun(bytes, 0) == linesRun(bytes, split));
    return 0;
}
