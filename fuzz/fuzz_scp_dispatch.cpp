// Bytes of one connection (first byte: bit 0 switches the session to JSON
// first, the rest sets the send space) through the server's receive path,
// once whole with room to spare and once split at every point (at 40 points of
// an input above 160 bytes) with little send space, the session released by
// sent events. The answers are the same bytes in the same order: nothing
// lost, doubled or reordered by holding back. A raw session answers every
// line end exactly once.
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
};

// Feeds the pieces; releases a held-back session with growing space.
std::string dispatchRun(const std::string& prefix, const std::string& bytes, size_t split, uint32_t space) {
    SCP::ScpServer server;
    DispatchChild socket;
    SCP::ScpParameter parameter;
    DispatchMeters meters;
    check(server.initialize(nullptr, &socket, nullptr, &parameter, &meters) == 0);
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
    }
    const size_t step = bytes.size() > 160 ? bytes.size() / 40 : 1;
    for (size_t split = 0; split <= bytes.size(); split += step) check(dispatchRun(prefix, bytes, split, space) == whole);
    return 0;
}
