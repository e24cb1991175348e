// The socket table on its own: element allocation, the datagram queue and the
// time-out rule. No socket task is involved.
#include <gtest/gtest.h>

#include <string.h>

#include <memory>
#include <vector>

#include "oswrap/oswrap.h"
#include "vsock/vsock_sock.h"

namespace {

// Calls the socket table and the datagram queue directly, on objects the case itself owns. The
// table cases initialise a table, take elements from it and check which error a request gets when
// the index, the element's state or its slot does not suit. The queue cases put datagrams in and
// take them out in the same order, comparing length, bytes and sender. The last case moves the
// millisecond counter by hand instead of waiting, and sets its offset back to 0 at the end.
std::unique_ptr<vsock_sock_manage> newTable() {
    std::unique_ptr<vsock_sock_manage> t(new vsock_sock_manage());
    // EXPECT and not ASSERT, because a GoogleTest ASSERT returns without a value and would not
    // compile in a function that returns the table.
    EXPECT_EQ(vsock_sockManageInitialize(t.get()), 0);
    return t;
}

TEST(VsockTable, CreatedSocketsTakeElementsUpwardAndAcceptedOnesDownward) {
    std::unique_ptr<vsock_sock_manage> t(new vsock_sock_manage());
    // Starts at a value other than -1, so the check below proves that a failed request overwrites
    // the index.
    int32_t index = 5;
    EXPECT_EQ(vsock_sockManageGetFree(t.get(), &index), VSOCK_E_OBJ) << "not initialised";
    EXPECT_EQ(index, -1);
    ASSERT_EQ(vsock_sockManageInitialize(t.get()), 0);
    EXPECT_EQ(vsock_sockManageInitialize(t.get()), 0) << "a second call changes nothing";

    ASSERT_EQ(vsock_sockManageGetFreeAccept(t.get(), &index), 0);
    EXPECT_EQ(index, 63);
    EXPECT_EQ(t->elements[63].state, VSOCK_ELEM_ACTIVE);
    EXPECT_EQ(t->elements[63].mode, VSOCK_MODE_TCP_ACCEPTED);
    ASSERT_EQ(vsock_sockManageGetFreeAccept(t.get(), &index), 0);
    EXPECT_EQ(index, 62);

    // Two of the 64 elements went from the top, so indexes 0 to 61 are left. They are handed out
    // upward until they meet the accepted ones at 62.
    for (int32_t i = 0; i < 62; ++i) {
        ASSERT_EQ(vsock_sockManageGetFree(t.get(), &index), 0);
        EXPECT_EQ(index, i);
        EXPECT_EQ(t->elements[i].state, VSOCK_ELEM_RESERVED);
    }
    // Sixty-four elements are in use: the 65th request fails.
    EXPECT_EQ(vsock_sockManageGetFree(t.get(), &index), VSOCK_E_NOMEM);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(vsock_sockManageGetFreeAccept(t.get(), &index), VSOCK_E_NOMEM);

    EXPECT_EQ(vsock_sockManageSocketIsActive(t.get(), 63), 0);
    // A reserved element does not count as active yet, whereas 63 became active as soon as it was
    // taken for an accepted connection. Indexes outside 0 to 63 are a parameter error, not a
    // missing socket.
    EXPECT_EQ(vsock_sockManageSocketIsActive(t.get(), 0), VSOCK_E_NOEXS);
    EXPECT_EQ(vsock_sockManageSocketIsActive(t.get(), 64), VSOCK_E_PAR);
    EXPECT_EQ(vsock_sockManageSocketIsActive(t.get(), -1), VSOCK_E_PAR);
    EXPECT_EQ(vsock_sock_isFree(t.get(), 0), VSOCK_E_OBJ);
}

TEST(VsockTable, RequestsCheckElementStateDescriptorAndKind) {
    auto t = newTable();
    netc_endpoint ep;
    memset(&ep, 0, sizeof ep);
    uint8_t buf[4];
    // 70 lies outside the table, while 3 is a valid index whose element nobody has taken; the two
    // get different errors.
    EXPECT_EQ(vsock_sock_core_recvTcp(t.get(), 70, buf, 4, buf, -1), VSOCK_E_PAR);
    EXPECT_EQ(vsock_sock_core_recvTcp(t.get(), 3, buf, 4, buf, -1), VSOCK_E_NOEXS);
    // Active without a descriptor.
    int32_t index = -1;
    ASSERT_EQ(vsock_sockManageGetFreeAccept(t.get(), &index), 0);
    EXPECT_EQ(vsock_sock_core_recvTcp(t.get(), index, buf, 4, buf, -1), VSOCK_E_NOEXS);
    // A descriptor slot of the wrong kind of socket.
    t->elements[index].slot = 0;
    // With a slot set, the element passes the descriptor check that gave VSOCK_E_NOEXS above, and
    // the kind of socket in the slot now decides.
    EXPECT_EQ(vsock_sock_core_accept(t.get(), index, &ep, &ep, -1), VSOCK_E_OBJ);
    EXPECT_EQ(vsock_sock_core_sendUdp(t.get(), index, buf, 4, &ep, buf, -1), VSOCK_E_OBJ);
    EXPECT_EQ(vsock_sock_core_connect(t.get(), index, &ep, &ep, -1), VSOCK_E_OBJ);
    netc_endpoint sender;
    EXPECT_EQ(vsock_socketManageGetUdpRxPacket(t.get(), index, buf, 4, &sender), VSOCK_E_OBJ);
    // Element 0 was never taken, so there is no buffer for it and the null size pointer does no
    // harm. The active element gets a buffer, and its size replaces the 1 stored beforehand.
    EXPECT_EQ(vsock_sock_core_getRxBuf(t.get(), 0, nullptr), nullptr);
    uint32_t size = 1;
    EXPECT_NE(vsock_sock_core_getRxBuf(t.get(), index, &size), nullptr);
    EXPECT_EQ(size, (uint32_t)VSOCK_RX_SCRATCH);
}

netc_endpoint sender(uint16_t port, uint8_t last) {
    netc_endpoint e;
    // Clears the whole record, so that fields not set here have known bytes when the split-record
    // case compares senders with memcmp.
    memset(&e, 0, sizeof e);
    e.port = port;
    e.addr.family = NETC_AF_INET;
    e.addr.addr[0] = 127;
    e.addr.addr[3] = last;
    return e;
}

TEST(VsockUdpQueue, ThirtyOneFullDatagramsFillIt) {
    std::unique_ptr<vsock_rx_udp_condition> q(new vsock_rx_udp_condition());
    std::vector<uint8_t> data(2048);
    for (int i = 0; i < 31; ++i) {
        data[0] = (uint8_t)i;
        const netc_endpoint s = sender((uint16_t)(1000 + i), 1);
        ASSERT_EQ(vsock_rxUdpConditionSetRxPacket(q.get(), &s, data.data(), 2048), 0) << i;
    }
    // Each record takes 512 data words and 8 words of sender and length.
    const uint32_t before = q->writeIndex;
    const netc_endpoint s1 = sender(1, 1);
    // The 31 records take 31 * 520 = 16120 words. Another 2048 bytes would need 520 more and are
    // refused, while 100 bytes need only 25 + 8 = 33 words and still fit.
    EXPECT_EQ(vsock_rxUdpConditionSetRxPacket(q.get(), &s1, data.data(), 2048), VSOCK_E_NOMEM);
    EXPECT_EQ(q->writeIndex, before) << "nothing is written";
    // A smaller one still fits in the rest.
    EXPECT_EQ(vsock_rxUdpConditionSetRxPacket(q.get(), &s1, data.data(), 100), 0);

    std::vector<uint8_t> out(2048);
    netc_endpoint from;
    for (int i = 0; i < 31; ++i) {
        ASSERT_EQ(vsock_rxUdpConditionGetRxPacket(q.get(), out.data(), 2048, &from), 2048) << i;
        EXPECT_EQ(out[0], (uint8_t)i);
        EXPECT_EQ(from.port, 1000 + i);
    }
    EXPECT_EQ(vsock_rxUdpConditionGetRxPacket(q.get(), out.data(), 2048, &from), 100);
    EXPECT_EQ(vsock_rxUdpConditionGetRxPacket(q.get(), out.data(), 2048, &from), VSOCK_E_NODATA);
}

TEST(VsockUdpQueue, RecordsSplitAcrossTheRingEndComeBackWhole) {
    std::unique_ptr<vsock_rx_udp_condition> q(new vsock_rx_udp_condition());
    // Odd lengths move the record boundaries across the end of the ring many
    // times; every datagram and its sender must come back unchanged.
    uint32_t next = 0;
    for (int round = 0; round < 400; ++round) {
        // Lengths run from 1 to 2047 and do not repeat within the 400 rounds: round 0 gives 1,
        // round 55 gives 2036, and round 56 wraps to 26. The queue is emptied in each round, so
        // only the position in the ring varies, not how full it is.
        const uint32_t len = 1 + (uint32_t)(round * 37) % 2047;
        std::vector<uint8_t> in(len);
        for (uint32_t i = 0; i < len; ++i) in[i] = (uint8_t)(next + i);
        netc_endpoint s = sender((uint16_t)round, (uint8_t)round);
        // Gives the sender a different scope in each round, so a record read from a wrong or stale
        // position shows up in the comparison below.
        s.addr.scope_id = 0xA0B0C0D0u + (uint32_t)round;
        ASSERT_EQ(vsock_rxUdpConditionSetRxPacket(q.get(), &s, in.data(), len), 0) << round;
        std::vector<uint8_t> out(len);
        netc_endpoint from;
        ASSERT_EQ(vsock_rxUdpConditionGetRxPacket(q.get(), out.data(), len, &from), (kerr_t)len);
        EXPECT_EQ(in, out);
        EXPECT_EQ(memcmp(&from, &s, sizeof s), 0);
        next += len;
    }
}

// A record of 101 bytes meets a reader with room for 100. The reader gets VSOCK_E_BOVR and the
// sender but no data, and the record is gone, so the next read returns the following datagram
// instead of failing on the same one again.
TEST(VsockUdpQueue, ADatagramLongerThanTheBufferIsTakenOffUnread) {
    std::unique_ptr<vsock_rx_udp_condition> q(new vsock_rx_udp_condition());
    uint8_t data[101] = {1, 2, 3};
    uint8_t out[101] = {};
    netc_endpoint from;
    EXPECT_EQ(vsock_rxUdpConditionGetRxPacket(q.get(), out, 100, &from), VSOCK_E_NODATA);
    const netc_endpoint s7 = sender(7, 1), s8 = sender(8, 2);
    ASSERT_EQ(vsock_rxUdpConditionSetRxPacket(q.get(), &s7, data, 101), 0);
    data[2] = 33;
    ASSERT_EQ(vsock_rxUdpConditionSetRxPacket(q.get(), &s8, data, 5), 0);
    EXPECT_EQ(vsock_rxUdpConditionGetRxPacket(q.get(), out, 100, &from), VSOCK_E_BOVR);
    EXPECT_EQ(from.port, 7);
    EXPECT_EQ(out[2], 0) << "nothing of it is read";
    EXPECT_EQ(vsock_rxUdpConditionGetRxPacket(q.get(), out, 100, &from), 5);
    EXPECT_EQ(out[2], 33);
    EXPECT_EQ(from.port, 8);
    EXPECT_EQ(vsock_rxUdpConditionGetRxPacket(q.get(), out, 100, &from), VSOCK_E_NODATA);
}

TEST(VsockTimeout, ZeroExpiresAtOnceMinusOneNeverOthersOnTheCounter) {
    ASSERT_EQ(oswrap_init(), 0);
    oswrap_test_Set1msOffset(0);
    T_TIMER_MS timer{};
    uint8_t running = 0;

    EXPECT_EQ(_sock_setTimerMs(0, &timer, &running), 0);
    EXPECT_EQ(_sock_chkTimerMs(0, &timer, &running), VSOCK_E_TIMEOUT);

    EXPECT_EQ(_sock_setTimerMs(-1, &timer, &running), 0);
    // Even the largest positive 32-bit step does not expire a time-out of -1.
    oswrap_test_Advance1ms(0x7FFFFFFF);
    EXPECT_EQ(_sock_chkTimerMs(-1, &timer, &running), 0);

    // Margins far above any real time the test itself takes.
    running = 0;
    // The running flag was cleared just before, so this call takes a new start time and sets the
    // flag.
    EXPECT_EQ(_sock_setTimerMs(60000, &timer, &running), 0);
    EXPECT_EQ(running, 1);
    oswrap_test_Advance1ms(20000);
    // A second start does not restart the running timer.
    EXPECT_EQ(_sock_setTimerMs(60000, &timer, &running), 0);
    oswrap_test_Advance1ms(20000);
    EXPECT_EQ(_sock_chkTimerMs(60000, &timer, &running), 0);
    oswrap_test_Advance1ms(20000);
    // At least 60000 ms have now passed since the first start. Had the second start, made at
    // 20000, restarted the timer, only about 40000 would count and the answer would still be 0.
    EXPECT_EQ(_sock_chkTimerMs(60000, &timer, &running), VSOCK_E_TIMEOUT);
    oswrap_test_Set1msOffset(0);
    EXPECT_EQ(oswrap_exit(), 0);
}

}  // namespace
