// Building and checking discovery datagrams, and the ex-info texts.
#include <gtest/gtest.h>

#include <functional>

#include "ksdp_test_util.h"

using namespace ksdptest;

namespace {

// The expected bytes are written out by hand, so a layout change shared by the builder and the
// checker still fails here. Multi-byte numbers are big-endian, and the length at bytes 4 and 5
// leaves out the first six bytes: 54 bytes in total give 48, or 0x30. The name length is at byte
// 30, the 8-byte name follows, then the two-byte info length 13.
TEST(KsdpPacket, BuildsTheEditorsListenerAnnouncement) {
    const std::vector<uint8_t> info = exInfo("Velmor", "RV8", "", "");
    const std::vector<uint8_t> expected = {
        0x4B, 0x53, 0x44, 0x50, 0x00, 0x30, 0x00, 0x04, 0xC0, 0xA8, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x5F, 0x6B, 0x70, 0x61, 0x78,
        0x2D, 0x72, 0x76, 0x00, 0x0D, 0x06, 0x56, 0x65, 0x6C, 0x6D, 0x6F, 0x72, 0x03, 0x52, 0x56, 0x38, 0x00, 0x00};
    EXPECT_EQ(packet(0x00, ipv4(192, 168, 0, 2), "_kpax-rv", info), expected);
    EXPECT_EQ(ksdp_checkDatagram(expected.data(), (uint32_t)expected.size()), 0);
}

TEST(KsdpPacket, ChecksEveryFieldOfAReceivedDatagram) {
    // 34 bytes: n = 1, m = 0, L = 28.
    const std::vector<uint8_t> smallest = packet(0x80, ipv4(10, 0, 0, 1), "x");
    ASSERT_EQ(smallest.size(), 34u);
    EXPECT_EQ(ksdp_checkDatagram(smallest.data(), 34), 0);

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        kerr_t result;
    };
    std::vector<Case> cases;
    // Each case edits a fresh copy of the smallest datagram, so no change carries over into the
    // next one.
    auto mended = [&](const char* what, std::function<void(std::vector<uint8_t>&)> f, kerr_t r) {
        std::vector<uint8_t> b = smallest;
        f(b);
        cases.push_back(Case{what, b, r});
    };
    mended("33 bytes", [](std::vector<uint8_t>& b) { b.pop_back(); }, KSDP_E_PARAM);
    mended("foreign magic", [](std::vector<uint8_t>& b) { b[0] = 'X'; }, KSDP_E_PARAM);
    mended("length one larger", [](std::vector<uint8_t>& b) { b[5] = 29; }, KSDP_E_PARAM);
    // The extra byte makes the buffer longer than the 33 bytes this length declares, yet it is
    // still refused: the length must equal 27 + n + m, here 28.
    mended("length one smaller", [](std::vector<uint8_t>& b) { b[5] = 27; b.push_back(0); }, KSDP_E_PARAM);
    mended("n = 0", [](std::vector<uint8_t>& b) { b[30] = 0; b.push_back(0); }, KSDP_E_PARAM);
    mended("m above 1024", [](std::vector<uint8_t>& b) { b[32] = 0x01; b[31] = 0x04; }, KSDP_E_PARAM);
    // Bytes after the declared end are tolerated, so the received size may exceed length + 6.
    mended("trailing bytes", [](std::vector<uint8_t>& b) { b.insert(b.end(), 5, 0xEE); }, 0);
    for (const Case& c : cases)
        EXPECT_EQ(ksdp_checkDatagram(c.bytes.data(), (uint32_t)c.bytes.size()), c.result) << c.what;

    _KSDP_HOST_INFO h;
    std::vector<uint8_t> v6 = packet(0x81, ipv4(10, 0, 0, 1), "x");
    // The address falls back to IPv4, while h.family keeps the raw 5.
    v6[7] = 5;  // neither 4 nor 6: IPv4
    const netc_addr local = ipv4(10, 0, 0, 2), source = ipv4(10, 0, 0, 3);
    ksdp_decodeDatagram(v6.data(), &local, &source, &h);
    EXPECT_EQ(h.addr.family, NETC_AF_INET);
    EXPECT_EQ(h.role, KSDP_ROLE_RESPONDER);
    EXPECT_EQ(h.status, 1);
    EXPECT_EQ(h.family, 5);
    v6[7] = 6;
    ksdp_decodeDatagram(v6.data(), &local, &source, &h);
    EXPECT_EQ(h.addr.family, NETC_AF_INET6);
}

TEST(KsdpPacket, RefusesOversizedServices) {
    uint8_t out[KSDP_PACKET_MAX];
    const uint8_t mac[6] = {0};
    const netc_addr local = ipv4(10, 0, 0, 1);
    std::vector<uint8_t> data(1024, 1);
    std::string name(255, 'n');
    // This is the largest packet, 33 fixed bytes + 255 + 1024 = 1312, and it fills the buffer
    // exactly. On success the result is the size written.
    const kerr_t n = ksdp_buildPacket(out, sizeof out, 2, 0, 0, &local, mac, (const uint8_t*)name.data(), 255,
                                      data.data(), 1024);
    EXPECT_EQ(n, (kerr_t)KSDP_PACKET_MAX);
    // The refusal has to come before any copying, because data holds only 1024 bytes.
    EXPECT_EQ(ksdp_buildPacket(out, sizeof out, 2, 0, 0, &local, mac, (const uint8_t*)name.data(), 255, data.data(),
                               1025),
              KSDP_E_PARAM);
}

TEST(KsdpExInfo, ReadsWholeTextsUpToTheEnd) {
    const std::vector<uint8_t> info = exInfo("Velmor", "RV8", "Stage", "");
    // A one-byte length allows 255 characters, and the last place is for the terminator.
    char texts[4][256];
    EXPECT_EQ(ksdp_parseExInfo(info.data(), (uint32_t)info.size(), texts), 4u);
    EXPECT_STREQ(texts[0], "Velmor");
    EXPECT_STREQ(texts[2], "Stage");
    EXPECT_STREQ(texts[3], "");
    // Cut inside the third text: two texts.
    EXPECT_EQ(ksdp_parseExInfo(info.data(), 13, texts), 2u);
    EXPECT_STREQ(texts[2], "");
    std::string longText(300, 'a');
    const std::vector<uint8_t> cut = exInfo(longText.c_str(), "", "", "");
    EXPECT_EQ(cut[0], 255);
    // The cut text takes 1 + 255 bytes, and the three empty ones add a zero length byte each.
    EXPECT_EQ(cut.size(), 259u);
}

}  // namespace
