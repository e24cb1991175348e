// A connection slot of a fake socket for the server tests: what the test
// puts into `incoming` is received (in as many reads as the server asks), and
// everything sent is kept in `sent`; the send buffer never fills. The fuzz
// targets of the client use it too, as the client's session 1.
#ifndef SCP_TESTS_SCP_FAKE_VCOM_H
#define SCP_TESTS_SCP_FAKE_VCOM_H

#include <algorithm>
#include <cstring>
#include <string>

#include "SCP/ScpServer.h"

namespace scptest {

class FakeScpChild : public VCOM::IVCom {
public:
    kerr_t start(uint32_t, VCOM::IVComWakeupFunction&) override { return 0; }
    kerr_t stop() override { return 0; }
    uint32_t getUserId() override { return userId; }
    int32_t numOfConnection() override { return 1; }
    int32_t capacityOfConnection() override { return capacity; }
    IVCom* getSession(int8_t) override { return this; }
    uint32_t getRemainSendBuff() override { return 1000000; }
    bool isConnected() override { return true; }
    kerr_t receive(void* buffer, uint32_t size, uint32_t& length) override {
        length = (uint32_t)std::min<size_t>(size, incoming.size());
        memcpy(buffer, incoming.data(), length);
        incoming.erase(0, length);
        return incoming.empty() ? 0 : VCOM::VCOM_MORE;
    }
    kerr_t send(const void* data, uint32_t length, uint32_t& taken) override {
        taken = length;
        sent.append(static_cast<const char*>(data), length);
        return 0;
    }
    kerr_t disconnect() override {
        ++disconnects;
        return 0;
    }
    kerr_t runCallback(VCOM::IVComCallback&) override { return 0; }
    std::string incoming;
    std::string sent;
    uint32_t userId = 0;
    int32_t capacity = 0;
    int disconnects = 0;
};

}  // namespace scptest

#endif
