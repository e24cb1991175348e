// Address text conversion: the parsing rules of both families, and the
// written forms with the size limit.
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "vsock/vsock.h"

namespace {

struct PtonCase {
    int32_t family;
    const char* text;
    kerr_t result;
    std::vector<uint8_t> bytes;  // expected address bytes on success
};

std::vector<uint8_t> v6(std::initializer_list<uint16_t> groups) {
    std::vector<uint8_t> b;
    for (uint16_t g : groups) {
        b.push_back((uint8_t)(g >> 8));
        b.push_back((uint8_t)g);
    }
    return b;
}

TEST(VsockPton, ParsesAndRejectsAsTheLayerDoes) {
    const std::vector<PtonCase> cases = {
        {4, "192.168.0.1", 0, {0xC0, 0xA8, 0x00, 0x01}},
        {4, "1.2.3.4x", 0, {1, 2, 3, 4}},         // characters inside an octet are passed over
        {4, "1.2.3.4.5", 0, {1, 2, 3, 45}},       // a "." inside the last octet is passed over
        {4, "1.2.3.0", 0, {1, 2, 3, 0}},
        {4, "0.0.0.0", 0, {0, 0, 0, 0}},
        {4, "255.255.255.255", 0, {255, 255, 255, 255}},
        {4, "01.2.3.4", VSOCK_E_FAIL, {}},
        {4, "1.2.3", VSOCK_E_FAIL, {}},
        {4, "256.1.1.1", VSOCK_E_FAIL, {}},
        {4, "", VSOCK_E_FAIL, {}},
        {4, "1.2.3.", VSOCK_E_FAIL, {}},
        {4, "1..2.3", VSOCK_E_FAIL, {}},
        {4, "x.1.2.3", VSOCK_E_FAIL, {}},
        {4, "1.2.3.05", VSOCK_E_SYS, {}},        // a character after a last octet written "0"
        {6, "::", 0, v6({0, 0, 0, 0, 0, 0, 0, 0})},
        {6, "::1", 0, v6({0, 0, 0, 0, 0, 0, 0, 1})},
        {6, "1::", 0, v6({1, 0, 0, 0, 0, 0, 0, 0})},
        {6, "fe80::1:abCD", 0, v6({0xFE80, 0, 0, 0, 0, 0, 1, 0xABCD})},
        {6, "1:2:3:4:5:6:7:8", 0, v6({1, 2, 3, 4, 5, 6, 7, 8})},
        {6, "::FFFF:10.0.0.1", 0, v6({0, 0, 0, 0, 0, 0xFFFF, 0x0A00, 0x0001})},
        {6, "::10.0.0.1", 0, v6({0, 0, 0, 0, 0, 0, 0x0A00, 0x0001})},
        {6, "0:0:0:0:0:ffff:1.2.3.4", 0, v6({0, 0, 0, 0, 0, 0xFFFF, 0x0102, 0x0304})},
        {6, "1::10.0.0.1", VSOCK_E_FAIL, {}},
        {6, "::1:10.0.0.1", VSOCK_E_FAIL, {}},
        {6, "1:2:3:4:5:6:7", VSOCK_E_FAIL, {}},   // eight groups are needed without "::"
        {6, "1:2:3:4:5:6:7:8:9", VSOCK_E_FAIL, {}},
        {6, "1::2::3", VSOCK_E_FAIL, {}},
        {6, ":1::2", VSOCK_E_FAIL, {}},
        {6, "1:2:3:4:5:6:7:", VSOCK_E_FAIL, {}},
        {6, "12345::", VSOCK_E_FAIL, {}},
        {6, "1:2:3:4:5:6:7::8", VSOCK_E_FAIL, {}},  // "::" must stand for at least one group
        {6, "g::", VSOCK_E_FAIL, {}},
        {6, "", VSOCK_E_FAIL, {}},
    };
    for (const PtonCase& c : cases) {
        SCOPED_TRACE(c.text);
        netc_addr a;
        memset(&a, 0xEE, sizeof a);
        const kerr_t r = vsock_pton(c.family, c.text, &a);
        EXPECT_EQ(r, c.result);
        if (c.result == 0) {
            EXPECT_EQ(a.family, c.family);
            EXPECT_EQ(a.scope_id, 0u);
            std::vector<uint8_t> got(a.addr, a.addr + c.bytes.size());
            EXPECT_EQ(got, c.bytes);
            for (size_t i = c.bytes.size(); i < 16; ++i) {
                EXPECT_EQ(a.addr[i], 0) << i;
            }
        } else {
            EXPECT_EQ(a.addr[0], 0xEE) << "the output is written only on success";
        }
    }
}

TEST(VsockPton, RefusesBadArguments) {
    netc_addr a;
    EXPECT_EQ(vsock_pton(4, nullptr, &a), VSOCK_E_PAR);
    EXPECT_EQ(vsock_pton(4, "1.2.3.4", nullptr), VSOCK_E_PAR);
    EXPECT_EQ(vsock_pton(5, "1.2.3.4", &a), VSOCK_E_PAR);
}

netc_addr addr6(std::initializer_list<uint16_t> groups) {
    netc_addr a;
    memset(&a, 0, sizeof a);
    a.family = NETC_AF_INET6;
    const std::vector<uint8_t> b = v6(groups);
    memcpy(a.addr, b.data(), 16);
    return a;
}

netc_addr addr4(uint8_t a0, uint8_t a1, uint8_t a2, uint8_t a3) {
    netc_addr a;
    memset(&a, 0, sizeof a);
    a.family = NETC_AF_INET;
    a.addr[0] = a0;
    a.addr[1] = a1;
    a.addr[2] = a2;
    a.addr[3] = a3;
    return a;
}

TEST(VsockNtop, WritesTheShortForms) {
    struct Case {
        netc_addr addr;
        const char* text;
    };
    const std::vector<Case> cases = {
        {addr4(192, 168, 0, 1), "192.168.0.1"},
        {addr4(0, 0, 0, 0), "0.0.0.0"},
        {addr4(10, 200, 7, 255), "10.200.7.255"},
        {addr6({0, 0, 0, 0, 0, 0, 0, 1}), "::1"},
        {addr6({0, 0, 0, 0, 0, 0, 0, 0}), "::"},
        {addr6({1, 0, 2, 0, 0, 3, 0, 0}), "1:0:2::3:0:0"},  // the first of two equal runs
        {addr6({1, 0, 0, 2, 0, 0, 0, 3}), "1:0:0:2::3"},    // the longest run
        {addr6({1, 0, 2, 3, 4, 5, 6, 7}), "1:0:2:3:4:5:6:7"},  // a single zero group stays "0"
        {addr6({0xFE80, 0, 0, 0, 0xABC, 0, 0, 0}), "FE80::ABC:0:0:0"},
        {addr6({1, 2, 3, 4, 5, 6, 0, 0}), "1:2:3:4:5:6::"},
        {addr6({0, 0, 0, 0, 0, 0xFFFF, 0x0A00, 0x0001}), "::FFFF:10.0.0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char text[64];
        ASSERT_EQ(vsock_ntop(&c.addr, text, sizeof text), 0);
        EXPECT_STREQ(text, c.text);
        // What is written parses back to the same address.
        netc_addr back;
        ASSERT_EQ(vsock_pton(c.addr.family, text, &back), 0);
        EXPECT_EQ(memcmp(back.addr, c.addr.addr, 16), 0);
    }
}

TEST(VsockNtop, NeedsRoomForTheTerminator) {
    const netc_addr a = addr4(192, 168, 0, 1);
    char text[16];
    memset(text, 'z', sizeof text);
    EXPECT_EQ(vsock_ntop(&a, text, 11), VSOCK_E_FAIL);
    EXPECT_EQ(text[0], 'z') << "nothing is written when the text does not fit";
    EXPECT_EQ(vsock_ntop(&a, text, 12), 0);
    EXPECT_STREQ(text, "192.168.0.1");

    netc_addr bad = a;
    bad.family = (_E_NETC_AF)5;
    EXPECT_EQ(vsock_ntop(&bad, text, sizeof text), VSOCK_E_PAR);
    EXPECT_EQ(vsock_ntop(&a, text, 0), VSOCK_E_PAR);
    EXPECT_EQ(vsock_ntop(nullptr, text, sizeof text), VSOCK_E_PAR);
    EXPECT_EQ(vsock_ntop(&a, nullptr, sizeof text), VSOCK_E_PAR);
}

}  // namespace
