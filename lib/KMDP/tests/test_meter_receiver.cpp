// The receiver: datagrams read off its socket and decoded into the editor's
// meter pool, and the blocks the editor's decode refuses.
#include <arpa/inet.h>
#include <sys/socket.h>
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

// Sends datagrams over loopback to a real KMDPClient and watches the values appear in a meter
// pool. Packets are built with MeterBuffer, read by client.receive(), and written through
// PoolDecoder into the pool. The tests call receive() themselves by polling, so the arrival
// callback has nothing to do. The last test leaves out the socket and gives packets straight to
// the parser, to check which formats each type of slot takes.
class NoCallback : public IKMDPClientCallback {
public:
    void onReceivedMeterPacket(KMDPClient&) override {}
};

// The defaults cover points 0 to 3, a whole meter of the pools used here; a smaller range lets a
// test tell two packets apart by the points they wrote.
std::vector<uint8_t> onePacket(MeterFormat format, uint32_t kind, uint32_t selector, uint8_t value,
                               uint16_t start = 0, uint16_t count = 4) {
    MeterBuffer b;
    EXPECT_EQ(b.initialize(kId, "RV8", KMDP_PACKET_SIZE), 0);
    std::vector<uint8_t> values(count, value);
    EXPECT_EQ(b.addBlock(format, makeMeterId(kind, selector), values.data(), start, count, false), 0);
    return std::vector<uint8_t>(b.data(), b.data() + b.length());
}

// A receiver on a loopback port of the tests' range over a pool of one level
// meter.
struct Receiver {
    Receiver() : decoder(pool) { EXPECT_EQ(pool.makePool(0, "Ch", METERPOOL::METER_TYPE_LEVEL, 4, 127, 0), 0); }
    // Its bind takes the port: where another program had one, the next.
    bool start() {
        // A successful initialize is itself the proof that the port was free, and the client keeps
        // it, so no other program can take it between a probe and the use.
        port = vsocktest::takeTestPort([&](uint16_t p) {
            return client.initialize(&decoder, &callback, "127.0.0.1", kId, "RV8", "", p, 0) == 0;
        });
        return port != 0;
    }
    // Reads until the meter shows the value, for at most ms.
    bool shows(uint8_t value, int ms = 5000) {
        // Point 3 is the last of the meter, so only a packet that reaches it counts. The result of
        // receive() is ignored, since a pass that reads nothing or refuses a datagram is no reason
        // to stop.
        return vsocktest::waitFor([&] {
            (void)client.receive();
            return pool.getMeterInfo(0)->getData(3) == value;
        }, ms);
    }
    // The order matters: the client is given pointers to the decoder and the callback, and the
    // decoder refers to the pool. Declared after them, the client is destroyed first.
    METERPOOL::MeterPool pool;
    kmdptest::PoolDecoder decoder;
    NoCallback callback;
    KMDPClient client;
    uint16_t port = 0;
};

TEST(MeterReceiver, AnOversizedDatagramDoesNotHoldBackLaterPackets) {
    Receiver r;
    KMDPClient& client = r.client;
    ASSERT_TRUE(r.start());
    const uint16_t port = r.port;
    // A refused second initialize must leave the running receiver as it was; the packet sent below
    // still has to arrive on the same port.
    EXPECT_EQ(client.initialize(&r.decoder, &r.callback, "127.0.0.1", kId, "RV8SX", "", port, 0), KMDP_E_FAIL);
    uint16_t from = 0;
    const int fd = vsocktest::plainUdp(&from);
    // 1500 bytes is more than the 1400 of a full packet. It is queued ahead of the good packet, so
    // the receiver has to get past it.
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
    // The source is set before initialize here and changed on the running client further down;
    // both have to take effect.
    ASSERT_EQ(r.client.setSource("127.0.0.2"), 0);
    ASSERT_TRUE(r.start());
    // From 127.0.0.1, to the first two meters; the console's packet, sent
    // after it to the last two, is read after it.
    const int other = vsocktest::plainUdp(nullptr);
    // Right product id, kind and format: only the sender's address differs. It writes 66 to points
    // 0 and 1.
    const std::vector<uint8_t> forged = onePacket(METER_FORMAT_LEVEL, 0, 0, 66, 0, 2);
    ASSERT_TRUE(vsocktest::sendTo(other, r.port, forged.data(), forged.size()));
    const int console = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in sa = vsocktest::loopbackAddress(0);
    sa.sin_addr.s_addr = htonl(0x7F000002u);
    ASSERT_EQ(bind(console, reinterpret_cast<const sockaddr*>(&sa), sizeof sa), 0);
    // Points 2 and 3 get 77, leaving 0 and 1 untouched. Once 77 shows at point 3, the earlier
    // datagram has had its turn, and point 0 tells whether it was let in.
    const std::vector<uint8_t> fromConsole = onePacket(METER_FORMAT_LEVEL, 0, 0, 77, 2, 2);
    ASSERT_TRUE(vsocktest::sendTo(console, r.port, fromConsole.data(), fromConsole.size()));
    ASSERT_TRUE(r.shows(77));
    EXPECT_NE(r.pool.getMeterInfo(0)->getData(0), 66) << "the packet from another address was read";
    close(console);

    EXPECT_EQ(r.client.setSource("not an address"), KMDP_E_FAIL);
    // The socket refused until now becomes the accepted source, so its next packet fills all four
    // points with 100.
    ASSERT_EQ(r.client.setSource("127.0.0.1"), 0);
    const std::vector<uint8_t> good = onePacket(METER_FORMAT_LEVEL, 0, 0, 100);
    ASSERT_TRUE(vsocktest::sendTo(other, r.port, good.data(), good.size()));
    EXPECT_TRUE(r.shows(100));
    close(other);
    EXPECT_EQ(r.client.finalize(), 0);
}

TEST(MeterReceiver, EditorDecodeWritesOnlyMatchingSlots) {
    METERPOOL::MeterPool pool;
    ASSERT_EQ(pool.makePool(0, "Level", METERPOOL::METER_TYPE_LEVEL, 4, 127, 1000), 0);
    ASSERT_EQ(pool.makePool(1, "NoHold", METERPOOL::METER_TYPE_LEVEL_M18, 4, 127, 0), 0);
    ASSERT_EQ(pool.makePool(2, "GR", METERPOOL::METER_TYPE_GR, 4, 127, 0), 0);
    // This slot exists, but its kind is above kMaxMeterKind (96), so the decoder refuses it before
    // looking it up. Kind 3 in the table has no slot at all.
    ASSERT_EQ(pool.makePool(97, "Beyond", METERPOOL::METER_TYPE_LEVEL, 4, 127, 0), 0);
    kmdptest::PoolDecoder decoder(pool);
    // The refused hold block goes to slot 1, whose hold time is 0; the other refusals are a format
    // that does not match the slot's type, a raw block, and the two kinds out of reach.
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
        // The parser answers 0 even where the decoder refuses the block, so only the pool can show
        // the difference.
        ASSERT_EQ(parseMeterPacket(p.data(), (uint32_t)p.size(), kId, "RV8", decoder), 0);
        const METERPOOL::MeterPool::MeterInfo* s = pool.getMeterInfo(c.kind);
        // A missing slot counts as 0, and holds are read from their own store. The pool is cleared
        // before each case, so a 50 left by an earlier one cannot pass for a write.
        const uint8_t seen = s == nullptr ? 0 : (c.format == METER_FORMAT_HOLD ? s->getHoldData(1) : s->getData(1));
        EXPECT_EQ(seen == 50, c.written) << "format " << c.format << " kind " << c.kind;
    }
}

}  // namespace
