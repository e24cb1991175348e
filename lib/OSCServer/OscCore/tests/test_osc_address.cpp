// The OSC address form: requests taken apart and replies built, with wire
// indices counting from 1.
#include <gtest/gtest.h>

#include "OSCServer/OscCore/OscAddress.h"

using namespace KOSC;

namespace {

// Each row gives a pattern, the expected error and the parts expected even after a failure.
// Indices come out one lower, "3" as "2". An index that is 0, negative or too large leaves its own
// text empty while the other is still converted: "-2/1" gives x "" and y "0".
TEST(OscAddressTest, PatternsTakenApart) {
    const struct {
        const char* pattern;
        int32_t error;
        const char* kind;
        const char* command;
        const char* address;
        const char* x;
        const char* y;
    } cases[] = {
        {"/kosc:req/get/MIXER:Current/InCh/Fader/Level/3", 0, "req", "get", "MIXER:Current/InCh/Fader/Level", "2", ""},
        {"/kosc:req/get/MIXER:Current/InCh/Fader/Level/3/1", 0, "req", "get", "MIXER:Current/InCh/Fader/Level", "2", "0"},
        {"/kosc:req/prmnum", 0, "req", "prmnum", "", "", ""},
        {"/kosc:req/prmnum/", 0, "req", "prmnum", "", "", ""},
        {"/kosc:req", 0, "req", "", "", "", ""},
        {"/kosc:req/get/A/3/B/C", OSC_E_UNKNOWN_ADDRESS, "req", "get", "A", "", ""},
        {"/kosc:req/get/A/0", OSC_E_INVALID_ARGUMENT, "req", "get", "A", "", ""},
        {"/kosc:req/get/A/-2/1", OSC_E_INVALID_ARGUMENT, "req", "get", "A", "", "0"},
        {"/kosc:req/get/A/99999999999", OSC_E_INVALID_ARGUMENT, "req", "get", "A", "", ""},
        {"/kosc:req/get/A//B", OSC_E_UNKNOWN_ADDRESS, "req", "get", "A//B", "", ""},
        {"/kosc:req/get//A/1", OSC_E_UNKNOWN_ADDRESS, "req", "get", "A", "0", ""},
        {"//", OSC_E_UNKNOWN_COMMAND, "", "", "", "", ""},
        {"/kosc", OSC_E_UNKNOWN_COMMAND, "", "", "", "", ""},
        {"/other:req/get", OSC_E_UNKNOWN_COMMAND, "", "", "", "", ""},
    };
    for (const auto& c : cases) {
        OscCommandData d;
        // Starts at 1, which no row expects, so a success that fails to write 0 is caught.
        int32_t error = 1;
        const int32_t rc = addressPatternToCommand(c.pattern, d, error);
        EXPECT_EQ(c.error, error) << c.pattern;
        // The return value only tells success from failure; the exact code comes through error.
        EXPECT_EQ(c.error == 0 ? 0 : (int32_t)0x80000000, rc) << c.pattern;
        EXPECT_EQ(c.kind, d.kind) << c.pattern;
        EXPECT_EQ(c.command, d.command) << c.pattern;
        EXPECT_EQ(c.address, d.address) << c.pattern;
        EXPECT_EQ(c.x, d.x) << c.pattern;
        EXPECT_EQ(c.y, d.y) << c.pattern;
    }
}

// One command object is changed step by step and one string reused, so the steps depend on their
// order and each call must replace the old text.
TEST(OscAddressTest, MessagesBuiltWithIndicesFromOne) {
    OscCommandData d;
    d.kind = "ok";
    d.command = "get";
    d.address = "MIXER:Current/InCh/Fader/Level";
    d.x = "0";
    d.y = "0";
    std::string m;
    commandToMessage(d, m);
    EXPECT_EQ("/kosc:ok/get/MIXER:Current/InCh/Fader/Level/1/1", m);
    // With origin 0 the index texts go out unchanged.
    commandToMessage(d, m, NETWORK_ORIGIN_0);
    EXPECT_EQ("/kosc:ok/get/MIXER:Current/InCh/Fader/Level/0/0", m);
    d.kind = "error";
    commandToMessage(d, m);
    // An error reply drops the address and indices although they are still set.
    EXPECT_EQ("/kosc:error/get", m);
    OscCommandData bare;
    bare.kind = "error";
    bare.command = "unknown";
    commandToMessage(bare, m);
    EXPECT_EQ("/kosc:error/unknown", m);
    d.kind = "ok";
    // An unreadable x drops y as well, although y still holds "0", since a lone y would be read as
    // x.
    d.x = "junk";
    commandToMessage(d, m);
    EXPECT_EQ("/kosc:ok/get/MIXER:Current/InCh/Fader/Level", m);
}

}  // namespace
