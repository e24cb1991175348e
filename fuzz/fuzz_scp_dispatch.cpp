// Bytes of one connection (first byte: bit 0 switches the session to JSON
// first, the rest sets the send space) through the server's receive path,
// once whole with room to spare and once split at every point (at 40 points of
// an input above 160 bytes) with little send space, the session released by
// sent events. The answers are the same bytes in the same order: nothing
// lost, doubled or reordered by holding back. A raw session answers every
// line end exactly once, whatever word it carries: the models answer from
// small tables, and no file controller is given, so no answer comes later.
// Fed line by line, a line answered with an error leaves the model's values
// as they were, and the next line still gets its answer.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>

#include "SCP/ScpServer.h"

namespace {

void check(bool ok) {
    if (!ok) abort();
}

class DispatchChild : public VCOM::IVCom {
public:
    kerr_t start(uint32_t, VCOM::IVComWakeupFunction&) override { return 0; }
    kerr_t stop() override { return 0; }
    uint32_t getUserId() override { return 0; }
    int32_t numOfConnection() override { return 1; }
    int32_t capacityOfConnection() override { return 1; }
    IVCom* getSession(int8_t id) override { return id == 1 ? this : nullptr; }
    uint32_t getRemainSendBuff() override { return space; }
    bool isConnected() override { return true; }
    kerr_t receive(void* buffer, uint32_t size, uint32_t& length) override {
        length = (uint32_t)std::min<size_t>(size, incoming.size());
        memcpy(buffer, incoming.data(), length);
        incoming.erase(0, length);
        return incoming.empty() ? 0 : VCOM::VCOM_MORE;
    }
    kerr_t send(const void* data, uint32_t length, uint32_t& taken) override {
        check(length <= space);  // the server never sends what does not fit
        taken = length;
        sent.append(static_cast<const char*>(data), length);
        space -= length;
        return 0;
    }
    kerr_t disconnect() override { return 0; }
    kerr_t runCallback(VCOM::IVComCallback&) override { return 0; }
    std::string incoming;
    std::string sent;
    uint32_t space = 0;
};

class DispatchMeters : public SCP::ScpMeter {
public:
    uint32_t getAddressNum() override { return 1; }
    int32_t getIndexFromAddress(uint32_t& index, const SCP::ScpString& address) override {
        index = 0;
        return address.compare(0, "M:A", 1) ? 0 : (int32_t)0x80000005;
    }
    int32_t getAddress(SCP::ScpString& address, uint32_t) override { return address.assignLatin1("M:A"); }
    int32_t getAttrib(SCP::ScpMeterAttrib& attrib, uint32_t index) override {
        if (index != 0) return (int32_t)0x80000005;
        attrib.address = L"M:A";
        attrib.num = 4;
        return 0;
    }
};

// "P:Four" (4 x 1 integers) and "P:Name" (a text); writes are kept so a
// later read sees them, clamped to the range as a console model would.
class DispatchParameters : public SCP::ScpParameter {
public:
    int32_t getIndexFromAddress(uint32_t& index, const SCP::ScpString& address) override {
        if (address.compare(0, "P:Four", 1)) index = 0;
        else if (address.compare(0, "P:Name", 1)) index = 1;
        else return (int32_t)0x80000005;
        return 0;
    }
    int32_t getAddress(SCP::ScpString& address, uint32_t index) override {
        return address.assignLatin1(index == 0 ? "P:Four" : "P:Name");
    }
    uint32_t getAddressNum() override { return 2; }
    int32_t getAttrib(SCP::ScpAddressAttrib& attrib, uint32_t index) override {
        attrib.clear();
        if (index > 1) return (int32_t)0x80000005;
        (void)attrib.address.assignLatin1(index == 0 ? "P:Four" : "P:Name");
        attrib.xnum = index == 0 ? 4 : 1;
        attrib.ynum = 1;
        attrib.max = 100;
        attrib.unit = "dB";
        attrib.type = index == 0 ? SCP::ScpAddressAttrib::TYPE_INTEGER : SCP::ScpAddressAttrib::TYPE_STRING;
        return 0;
    }
    bool inRange(uint32_t index, uint32_t x, uint32_t y) const { return y == 0 && x < (index == 0 ? 4u : 1u); }
    int32_t getValue(KVariant& value, uint8_t, uint32_t index, uint32_t x, uint32_t y) override {
        if (!inRange(index, x, y)) return (int32_t)0x80000004;
        if (index == 1) return value.setString("ch", 3) < 0 ? (int32_t)0x80000000 : 0;
        value = values[x];
        return 0;
    }
    int32_t getRatio(uint32_t& ratio, uint32_t, uint8_t, uint32_t index, uint32_t x, uint32_t y) override {
        if (!inRange(index, x, y)) return (int32_t)0x80000004;
        ratio = (uint32_t)values[index == 0 ? x : 0];
        return 0;
    }
    int32_t getText(SCP::ScpString& text, uint8_t, uint32_t index, uint32_t x, uint32_t y) override {
        if (!inRange(index, x, y)) return (int32_t)0x80000004;
        return text.assignLatin1(index == 0 ? "v" : "ch");
    }
    int32_t setValue(uint8_t, uint32_t index, uint32_t x, uint32_t y, const KVariant& value) override {
        if (!inRange(index, x, y) || index != 0) return (int32_t)0x80000009;
        const int v = value.toInt32();
        values[x] = v < 0 ? 0 : v > 100 ? 100 : v;
        return values[x] == v ? 0 : 1;
    }
    int32_t setRatio(uint8_t, uint32_t index, uint32_t x, uint32_t y, uint32_t ratio, uint32_t) override {
        if (!inRange(index, x, y) || index != 0) return (int32_t)0x80000009;
        values[x] = (int)(ratio % 101);
        return 0;
    }
    int32_t incDec(uint8_t, uint32_t index, uint32_t x, uint32_t y, int32_t steps, uint32_t, uint32_t) override {
        if (!inRange(index, x, y) || index != 0) return (int32_t)0x80000009;
        const int64_t v = (int64_t)values[x] + steps;
        values[x] = v < 0 ? 0 : v > 100 ? 100 : (int)v;
        return 0;
    }
    uint32_t getSnapshotNum(const SCP::ScpString&) override { return 2; }
    int values[4] = {};
};

// Feeds the pieces; releases a held-back session with growing space.
std::string dispatchRun(const std::string& prefix, const std::string& bytes, size_t split, uint32_t space) {
    SCP::ScpServer server;
    DispatchChild socket;
    SCP::ScpDeviceController device;
    DispatchParameters parameter;
    DispatchMeters meters;
    check(server.initialize(nullptr, &socket, &device, &parameter, &meters) == 0);
    server.onAccepted(0, 0, 1);
    std::string out;
    const std::string pieces[3] = {prefix, bytes.substr(0, split), bytes.substr(split)};
    for (const std::string& piece : pieces) {
        if (piece.empty()) continue;
        socket.incoming += piece;
        socket.space = space;
        server.onReceived(0, 1);
        out += socket.sent;
        socket.sent.clear();
        for (uint32_t round = 1; server.getPendingInfo(1)->pending || !socket.incoming.empty(); ++round) {
            check(round < 100000);
            socket.space = space + round * 16;
            server.onSent(0, 1);
            if (!server.getPendingInfo(1)->pending && !socket.incoming.empty()) server.onReceived(0, 1);
            out += socket.sent;
            socket.sent.clear();
        }
    }
    return out;
}

// Raw session, one complete line at a time with room to spare.
void lineByLine(const std::string& bytes) {
    SCP::ScpServer server;
    DispatchChild socket;
    SCP::ScpDeviceController device;
    DispatchParameters parameter;
    DispatchMeters meters;
    check(server.initialize(nullptr, &socket, &device, &parameter, &meters) == 0);
    server.onAccepted(0, 0, 1);
    size_t begin = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\n' && c != '\r' && c != '\0') continue;
        int before[4];
        memcpy(before, parameter.values, sizeof before);
        socket.incoming = bytes.substr(begin, i + 1 - begin);
        socket.space = 100000;
        server.onReceived(0, 1);
        check(!server.getPendingInfo(1)->pending);
        check(std::count(socket.sent.begin(), socket.sent.end(), '\n') == 1);
        if (socket.sent.compare(0, 6, "ERROR ") == 0) check(memcmp(before, parameter.values, sizeof before) == 0);
        socket.sent.clear();
        begin = i + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2 || size > 2000) return 0;
    const bool json = (data[0] & 1) != 0;
    const uint32_t space = data[0] >> 1;  // 0 to 127 bytes
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string prefix = json ? "scpmode format json\n" : "";

    const std::string whole = dispatchRun(prefix, bytes, bytes.size(), 100000);
    if (!json && bytes.find("format") == std::string::npos) {
        size_t ends = 0;
        for (char c : bytes) ends += c == '\n' || c == '\r' || c == '\0';
        check((size_t)std::count(whole.begin(), whole.end(), '\n') == ends);
        lineByLine(bytes);
    }
    const size_t step = bytes.size() > 160 ? bytes.size() / 40 : 1;
    for (size_t split = 0; split <= bytes.size(); split += step) check(dispatchRun(prefix, bytes, split, space) == whole);
    return 0;
}
