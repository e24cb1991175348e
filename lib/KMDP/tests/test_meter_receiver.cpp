// The receiver: datagrams read off its socket and decoded into the editor's
// meter pool, and the blocks the editor's decode refuses.
#include <unistd.h>

#include <gtest/gtest.h>

#include <vector>

#include "KMDP/KMDPClient.h"
#include "KMDP/MeterBuffer.h"
#include "meter_accessors.h"
#include "vsock/tests/loopback_sockets.h"
#include "vsock/tests/vsock_test_util.h"

using namespace KMDP;
using kmdptest::kId;

namespace {

class NoCallback : public IKMDPClientCallback {
public:
    void onReceivedMeterPacket(KMDPClient&) override {}
};

std::vector<uint8_t> onePacket(MeterFormat format, uint32_t kind, uint32_t selector, uint8_t value,
                               uint16_t start = 0, uint16_t count = 4) {
    MeterBuffer b;
    EXPECT_EQ(b.initialize(kId, "RV8", KMDP_PACKET_SIZE), 0);
    std::vector<uint8_t> values(count, value);
    EXPECT_EQ(b.addBlock(format, makeMeterId(kind, selector), values.data(), start, count, false), 0);
    return std::vector<uint8_t>(b.data(), b.data() + b.length());
}

// A receiver on a free loopback port over a pool of one level meter.
struct Receiver {
    Receiver() : decoder(pool), port(vsocktest::freePort(SOCK_DGRAM)) {
        EXPECT_EQ(pool.makePool(0, "Ch", METERPOOL::METER_TYPE_LEVEL, 4, 127, 0), 0);
    }
    kerr_t start() { return client.initialize(&decoder, &callback, "127.0.0.1", kId, "RV8", "", port, 0); }
    // Reads until the meter shows the value, for at most ms.
    bool shows(uint8_t value, int ms = 5000) {
        return vsocktest::waitFor([&] {
            (void)client.receive();
            return pool.getMeterInfo(0)->getData(3) == value;
        }, ms);
    }
    METERPOOL::MeterPool pool;
    kmdptest::PoolDecoder decoder;
    NoCallback callback;
    KMDPClient client;
    const uint16_t port;
};

TEST(MeterReceiver, AnOversizedDatagramDoesNotHoldBackLaterPackets) {
    Receiver r;
    KMDPClient& client = r.client;
    const uint16_t port = r.port;
    ASSERT_EQ(r.start(), 0);
    EXPECT_EQ(client.initialize(&r.decoder, &r.callback, "127.0.0.1", kId, "RV8SX", "", port, 0), KMDP_E_FAIL);
    uint16_t from = 0;
    const int fd = vsocktest::plainUdp(&from);
    const std::vector<uint8_t> junk(1500, 0x4B);
    ASSERT_TRUE(vsocktest::sendTo(fd, port, junk.data(), junk.size()));
    const std::vector<uint8_t> good = onePacket(METER_FORMAT_LEVEL, 0, 0, 100);
    ASSERT_TRUE(vsocktest::sendTo(fd, port, good.data(), good.size()));
    ASSERT_TRUE(r.shows(100));
    close(fd);
    EXPECT_EQ(client.finalize(), 0);
    EXPECT_EQ(client.receive(), KMDP_E_FAIL) << "no transport";
}

// Meters come from the connected console only: a packet from another
// address is not read, whatever product id it carries.
TEST(MeterReceiver, PacketsFromAnotherSourceAreNotRead) {
    Receiver r;
    ASSERT_EQ(r.client.setSource("10.1.2.3"), 0);
    ASSERT_EQ(r.start(), 0);
    uint16_t from = 0;
    const int fd = vsocktest::plainUdp(&from);
    const std::vector<uint8_t> forged = onePacket(METER_FORMAT_LEVEL, 0, 0, 66);
    ASSERT_TRUE(vsocktest::sendTo(fd, r.port, forged.data(), forged.size()));
    EXPECT_FALSE(r.shows(66, 500));
    EXPECT_EQ(r.client.setSource("not an address"), KMDP_E_FAIL);
    ASSERT_EQ(r.client.setSource("127.0.0.1"), 0);
    const std::vector<uint8_t> good = onePacket(METER_FORMAT_LEVEL, 0, 0, 100);
    ASSERT_TRUE(vsocktest::sendTo(fd, r.port, good.data(), good.size()));
    EXPECT_TRUE(r.shows(100));
    close(fd);
    EXPECT_EQ(r.client.finalize(), 0);
}

TEST(MeterReceiver, EditorDecodeWritesOnlyMatchingSlots) {
    METERPOOL::MeterPool pool;
    ASSERT_EQ(pool.makePool(0, "Level", METERPOOL::METER_TYPE_LEVEL, 4, 127, 1000), 0);
    ASSERT_EQ(pool.makePool(1, "NoHold", METERPOOL::METER_TYPE_LEVEL_M18, 4, 127, 0), 0);
    ASSERT_EQ(pool.makePool(2, "GR", METERPOOL::METER_TYPE_GR, 4, 127, 0), 0);
    ASSERT_EQ(pool.makePool(97, "Beyond", METERPOOL::METER_TYPE_LEVEL, 4, 127, 0), 0);
    kmdptest::PoolDecoder decoder(pool);
    const struct {
        MeterFormat format;
        uint32_t kind, selector;
        bool written;
    } cases[] = {
        {METER_FORMAT_LEVEL, 0, 0, true}, {METER_FORMAT_HOLD, 0, 1, true},  {METER_FORMAT_GR, 2, 0, true},
        {METER_FORMAT_LEVEL, 1, 0, true}, {METER_FORMAT_HOLD, 1, 1, false}, {METER_FORMAT_GR, 0, 0, false},
        {METER_FORMAT_LEVEL, 2, 0, false}, {METER_FORMAT_RAW, 0, 0, false}, {METER_FORMAT_LEVEL, 97, 0, false},
        {METER_FORMAT_LEVEL, 3, 0, false},
    };
    for (const auto& c : cases) {
        (void)pool.clearAllData();
        const std::vector<uint8_t> p = onePacket(c.format, c.kind, c.selector, 50);
        ASSERT_EQ(parseMeterPacket(p.data(), (uint32_t)p.size(), kId, "RV8", decoder), 0);
        const METERPOOL::MeterPool::MeterInfo* s = pool.getMeterInfo(c.kind);
        const uint8_t seen = s == nullptr ? 0 : (c.format == METER_FORMAT_HOLD ? s->getHoldData(1) : s->getData(1));
        EXPECT_EQ(seen == 50, c.written) << "format " << c.format << " kind " << c.kind;
    }
}

}  // namespace
