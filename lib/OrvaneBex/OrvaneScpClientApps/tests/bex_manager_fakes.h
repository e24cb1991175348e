// Stand-ins for a session's socket and SCP client in the client manager and
// controller tests: the socket reports a connection state the test sets;
// the client records what it was asked to send and answers the negotiation
// questions as the test says.
#ifndef ORVANEBEX_TESTS_BEX_MANAGER_FAKES_H
#define ORVANEBEX_TESTS_BEX_MANAGER_FAKES_H

#include <string>
#include <vector>

#include "SCP/ScpClient.h"
#include "bex_test_util.h"
#include "vsock/IVCom.h"

namespace bexfake {

// Holds a connection state and counters but moves no data, so code under test sees just what the
// test sets here. It acts as its own session, which is why getSession returns this for whatever
// number is asked.
class FakeSocket : public VCOM::IVCom {
public:
    // Keeps the user id, which runCallback later passes on, and ignores the wake-up function.
    // Starting does not set connected; the test does that itself.
    kerr_t start(uint32_t userId, VCOM::IVComWakeupFunction&) override {
        m_userId = userId;
        return 0;
    }
    kerr_t stop() override { return 0; }
    uint32_t getUserId() override { return m_userId; }
    int32_t numOfConnection() override { return connected ? 1 : 0; }
    int32_t capacityOfConnection() override { return 1; }
    VCOM::IVCom* getSession(int8_t) override { return this; }
    uint32_t getRemainSendBuff() override { return 4096; }
    bool isConnected() override { return connected; }
    kerr_t receive(void*, uint32_t, uint32_t& length) override {
        length = 0;
        return 0;
    }
    // Takes the full length at once and drops the bytes, so a caller never meets a partial send.
    kerr_t send(const void*, uint32_t length, uint32_t& taken) override {
        taken = length;
        return 0;
    }
    kerr_t disconnect() override {
        connected = false;
        ++disconnects;
        return 0;
    }
    // Calls back on the caller's own stack. receivedPending is not cleared here, so each further
    // run reports data again until the test resets it, while receive still yields zero bytes.
    kerr_t runCallback(VCOM::IVComCallback& callback) override {
        ++runs;
        if (receivedPending) callback.onReceived(m_userId, 0);
        return 0;
    }

    bool connected = false;
    bool receivedPending = false;
    int disconnects = 0;
    int runs = 0;

private:
    uint32_t m_userId = 0;
};

// Counts calls and returns preset answers. The negotiated and associated flags do not follow from
// start or stop; a test moves them by hand to step a session through its states.
class FakeClient : public SCP::ScpClient {
public:
    int32_t start(const SCP::IScpConnectSequence*) override {
        ++starts;
        return startResult;
    }
    int32_t stop() override {
        ++stops;
        return 0;
    }
    bool isNegotiated() override { return negotiated; }
    bool isAssociated() override { return associated; }
    int32_t onTimer() override {
        ++ticks;
        return 0;
    }
    void onReceived(uint32_t, int8_t) override { ++receives; }
    void onConnectionFailed(uint32_t, int8_t, VCOM::ConnectionError) override { ++failures; }
    void onDisconnected(uint32_t, int8_t) override { ++failures; }
    // The line is recorded before the refusal is decided, so a refused send still shows in sent.
    // The value is written as an integer: address 4, x 1, y 0 and value 500 give "set 4 1 0 500".
    int32_t sendSET(uint32_t address, uint32_t x, uint32_t y, const KVariant& value) override {
        sent.push_back("set " + std::to_string(address) + " " + std::to_string(x) + " " + std::to_string(y) + " " +
                       std::to_string(value.toInt32()));
        return refuseSend ? (int32_t)0x80000000 : 0;
    }
    int32_t sendGET(uint32_t address, uint32_t x, uint32_t y) override {
        sent.push_back("get " + std::to_string(address) + " " + std::to_string(x) + " " + std::to_string(y));
        return refuseSend ? (int32_t)0x80000000 : 0;
    }
    int32_t sendMTRSTART(uint32_t meter, uint32_t interval) override {
        sent.push_back("mtrstart " + std::to_string(meter) + " " + std::to_string(interval));
        return 0;
    }
    int32_t sendSSINFO_EX(const SCP::ScpString& category, uint32_t index) override {
        sent.push_back("ssinfo_ex " + bextest::narrow(category) + " " + std::to_string(index));
        return 0;
    }

    int32_t startResult = 0;
    bool negotiated = false;
    bool associated = false;
    bool refuseSend = false;
    int starts = 0;
    int stops = 0;
    int ticks = 0;
    int receives = 0;
    // Shared by failed connections and disconnections, so the count alone does not tell which
    // occurred.
    int failures = 0;
    std::vector<std::string> sent;
};

// The manager's client factory for the tests: every client made, in order.
inline std::vector<FakeClient*>& madeClients() {
    // One list for the whole test program. It holds plain pointers and does not own the clients;
    // destroyFakeClient removes an entry when its client goes.
    static std::vector<FakeClient*> made;
    return made;
}
inline SCP::IScpClient* createFakeClient() {
    FakeClient* c = new FakeClient();
    madeClients().push_back(c);
    return c;
}
inline int32_t destroyFakeClient(SCP::IScpClient* client) {
    auto& made = madeClients();
    for (auto it = made.begin(); it != made.end(); ++it)
        if (*it == client) {
            // The entry leaves the list before the delete, so madeClients never offers a dead
            // client. The break is needed because erase invalidates the iterator.
            made.erase(it);
            break;
        }
    delete client;
    return 0;
}

}  // namespace bexfake

#endif
