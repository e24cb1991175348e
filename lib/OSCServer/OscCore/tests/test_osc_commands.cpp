// The 31 commands run through the request handler as the server runs them:
// reply kinds, reply values, and which clients are answered at all.
#include <gtest/gtest.h>

#include "OSCServer/OscCore/OscRequestHandler.h"
#include "osc_test_fakes.h"
#include "oswrap/oswrap.h"

using namespace KOSC;
using namespace osctest;

namespace {

// Must equal the address FakeParameter knows as index 0; the tests append the wire indices, which
// count from 1.
const char* const kLevel = "MIXER:Current/InCh/Fader/Level";

// A std::string must not be built from a null pointer, so a value without text becomes a marker
// that shows up in the failure message.
std::string textOf(const KVariant& v) { return v.toString() != nullptr ? v.toString() : "<not a text>"; }

// Wires one session and the fake providers into an accessor and sends requests through the real
// handler. The accessor holds pointers to the fixture's own members. gtest builds a new fixture
// for each test, so every test starts with fresh fakes and without keep-alive.
class OscCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the session is set up; TearDown passes 0 to the same call, and gtest runs
        // TearDown even when an ASSERT in SetUp or in the test fails.
        oswrap_test_Freeze1ms(1);
        registry.registerAll();
        // Two meters, the same number as FakeMeter offers.
        ASSERT_EQ(0, session.initialize(2));
        accessor.deviceController = &device;
        accessor.parameter = &parameter;
        accessor.meter = &meter;
        accessor.session = &session;
    }
    void TearDown() override { oswrap_test_Freeze1ms(0); }

    // Runs one request; false when the client is owed nothing.
    bool send(const std::string& address, OscArgs args = OscArgs()) {
        OscMessageData request;
        request.address = address;
        request.args = std::move(args);
        // The 3 is the client's factor, which the tests look for in lastFactor. reply and rc are
        // members that the next call reuses, so check them before sending again; rc can be read
        // even when no reply is owed.
        return oscHandleRequest(registry, 3, request, accessor, NETWORK_ORIGIN_1, reply, rc);
    }
    // A failed ASSERT leaves only this helper, not the calling test. 3000 lies within the period
    // limits and is stored uncut.
    void keepAlive() { ASSERT_TRUE(send("/kosc:req/keepalive", {KVariant(3000)})); }

    OscCommandRegistry registry;
    OscSessionData session;
    FakeParameter parameter;
    FakeMeter meter;
    FakeDevice device;
    OscInfoAccessor accessor;
    OscMessageData reply;
    int32_t rc = 0;
};

// Each word must lead back to the very same command object, which would fail if two commands
// shared a name. The lookup is case-sensitive, so "GET" finds nothing.
TEST_F(OscCommandTest, RegistryHoldsTheThirtyOneWords) {
    EXPECT_EQ(31u, registry.size());
    size_t count = 0;
    OscServerCommand* const* commands = oscServerCommands(count);
    for (size_t i = 0; i < count; ++i)
        EXPECT_EQ(commands[i], registry.getServerCommand(commands[i]->getCommandName()));
    EXPECT_EQ(nullptr, registry.getServerCommand("GET"));
}

// The rows share one session and run in order. Periods below 2000, negative ones included, are
// raised to 2000 and answered "okm". A port keeps its low 16 bits, so 0x12345 is stored as 0x2345,
// and the reply still says "ok".
TEST_F(OscCommandTest, KeepAliveStoresTheIntervalAndPort) {
    const struct {
        OscArgs args;
        const char* kind;
        int interval;
        int port;  // -1: no port in the reply
    } cases[] = {
        {{KVariant(3000)}, "ok", 3000, -1},
        {{KVariant(500)}, "okm", 2000, -1},
        {{KVariant(-7)}, "okm", 2000, -1},
        {{KVariant(3000), KVariant(9000)}, "ok", 3000, 9000},
        {{KVariant(3000), KVariant(0x12345)}, "ok", 3000, 0x2345},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(send("/kosc:req/keepalive", c.args));
        EXPECT_EQ(std::string("/kosc:") + c.kind + "/keepalive", reply.address);
        // The port is sent back only when the request carried one.
        ASSERT_EQ(c.port < 0 ? 1u : 2u, reply.args.size());
        EXPECT_EQ(c.interval, reply.args[0].toInt32());
        if (c.port >= 0) {
            EXPECT_EQ(1, reply.args[1].getType());  // unsigned: "h" on the wire
            EXPECT_EQ((unsigned)c.port, reply.args[1].toUInt32());
            EXPECT_EQ(c.port, session.getTxPort());
        }
    }
    ASSERT_TRUE(send("/kosc:req/keepalive"));  // keep-alive is on by now: the error is answered
    EXPECT_EQ("/kosc:error/keepalive", reply.address);
    EXPECT_EQ("InvalidArgument", textOf(reply.args.at(0)));
}

// No keep-alive is sent here on purpose. Reads such as prmnum and get are answered when they
// succeed, while failures and commands such as set stay silent.
TEST_F(OscCommandTest, ClientsWithoutKeepAliveGetOnlyAlwaysAnsweredSuccesses) {
    EXPECT_TRUE(send("/kosc:req/prmnum"));
    EXPECT_EQ("/kosc:ok/prmnum", reply.address);
    EXPECT_EQ(2, reply.args.at(0).toInt32());
    EXPECT_TRUE(send("/kosc:req/mtrnum"));
    EXPECT_EQ(2, reply.args.at(0).toInt32());
    EXPECT_TRUE(send(std::string("/kosc:req/get/") + kLevel + "/1/1"));
    EXPECT_EQ(std::string("/kosc:ok/get/") + kLevel + "/1/1", reply.address);
    EXPECT_FALSE(send(std::string("/kosc:req/set/") + kLevel + "/1/1", {KVariant(-1000)}));
    // The write was carried out although the client got no reply.
    EXPECT_EQ(-1000, parameter.value);
    EXPECT_FALSE(send("/kosc:req/get/MIXER:Nowhere/1/1"));
    EXPECT_FALSE(send("/kosc:req"));
    // 90 seconds would be cut to 60 and answered "okm" with keep-alive on; here even that success
    // is silent.
    EXPECT_FALSE(send("/kosc:req/identify", {KVariant(90)}));
}

// A missing or unknown word, or a kind other than "req", is answered under "unknown". Once the
// word is known the error carries it, but never the address. The last row has a valid address and
// fails for want of an argument.
TEST_F(OscCommandTest, ErrorsReachOnlyKeepAliveClients) {
    keepAlive();
    const struct {
        const char* address;
        const char* replyAddress;
        const char* name;
    } cases[] = {
        {"/kosc:req", "/kosc:error/unknown", "UnknownCommand"},
        {"/kosc:ok/get/MIXER:Current/InCh/Fader/Level/1/1", "/kosc:error/unknown", "UnknownCommand"},
        {"/kosc:req/nosuchword", "/kosc:error/unknown", "UnknownCommand"},
        {"/kosc:req/get//MIXER:Current/1", "/kosc:error/get", "UnknownAddress"},
        {"/kosc:req/get/MIXER:Current/InCh/Fader/Level/0", "/kosc:error/get", "InvalidArgument"},
        {"/kosc:req/get/MIXER:Nowhere/1/1", "/kosc:error/get", "UnknownAddress"},
        {"/kosc:req/set/MIXER:Current/InCh/Fader/Level/1/1", "/kosc:error/set", "InvalidArgument"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(send(c.address)) << c.address;
        EXPECT_EQ(c.replyAddress, reply.address) << c.address;
        ASSERT_EQ(1u, reply.args.size()) << c.address;
        EXPECT_EQ(c.name, textOf(reply.args[0])) << c.address;
    }
}

// Wire indices /3/2 reach the provider as x 2 and y 1, and the reply turns them back into /3/2.
TEST_F(OscCommandTest, ParameterReadsAndWritesWithIndicesAndFactor) {
    keepAlive();
    ASSERT_TRUE(send(std::string("/kosc:req/set/") + kLevel + "/3/2", {KVariant(-500)}));
    EXPECT_EQ(std::string("/kosc:ok/set/") + kLevel + "/3/2", reply.address);
    EXPECT_EQ(3, parameter.lastFactor);
    EXPECT_EQ(2u, parameter.lastX);
    EXPECT_EQ(1u, parameter.lastY);
    // set answers with the value and its text; the text is the fake's fixed one.
    ASSERT_EQ(2u, reply.args.size());
    EXPECT_EQ(-500, reply.args[0].toInt32());
    EXPECT_EQ("-10.00", textOf(reply.args[1]));

    ASSERT_TRUE(send(std::string("/kosc:req/getn/") + kLevel + "/1/1"));
    // Kind 1 is an unsigned integer. No ratio has been stored yet, so only the kind is checked.
    EXPECT_EQ(1, reply.args.at(0).getType());

    ASSERT_TRUE(send("/kosc:req/sett/MIXER:Current/InCh/Label/Name/1/1", {KVariant("Vox", 1023)}));
    EXPECT_EQ("Vox", parameter.text);
    // Unlike set, sett answers with the text alone.
    ASSERT_EQ(1u, reply.args.size());
    EXPECT_EQ("Vox", textOf(reply.args[0]));
}

// A resolution of 100 is the lowest accepted and allows ratios from 0 to 99. So -5 is stored as 0
// and 100 as 99, both answered "okm", while 99 passes unchanged with "ok".
TEST_F(OscCommandTest, SetnClipsIntoTheResolution) {
    keepAlive();
    ASSERT_TRUE(send("/kosc:req/scpmode", {KVariant("resolution", 1023), KVariant(100)}));
    EXPECT_EQ("/kosc:ok/scpmode", reply.address);
    const struct {
        int in;
        int stored;
        const char* kind;
    } cases[] = {{-5, 0, "okm"}, {100, 99, "okm"}, {99, 99, "ok"}, {0, 0, "ok"}, {50, 50, "ok"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(send(std::string("/kosc:req/setn/") + kLevel + "/1/1", {KVariant(c.in)}));
        EXPECT_EQ(std::string("/kosc:") + c.kind + "/setn/" + kLevel + "/1/1", reply.address) << c.in;
        EXPECT_EQ(c.stored, parameter.ratio) << c.in;
        // The session's resolution is handed to the provider as the scale of the ratio.
        EXPECT_EQ(100u, parameter.ratioScale);
    }
}

// A resolution below 100 is refused, not raised to the minimum, and one sent as text is refused
// too. Values match by case, and the tag itself must be text. An "ok" carries two values, an error
// only its name.
TEST_F(OscCommandTest, ScpModeTagsAndTheirArguments) {
    keepAlive();
    const struct {
        OscArgs args;
        const char* kind;
        size_t values;
    } cases[] = {
        {{KVariant("resolution", 1023), KVariant(99)}, "error", 1},
        {{KVariant("resolution", 1023), KVariant("1000", 1023)}, "error", 1},
        {{KVariant("valuetype", 1023), KVariant("normalized", 1023)}, "ok", 2},
        {{KVariant("valuetype", 1023), KVariant("Normalized", 1023)}, "error", 1},
        {{KVariant("format", 1023), KVariant("x", 1023)}, "error", 1},
        {{KVariant(1), KVariant(2)}, "error", 1},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(send("/kosc:req/scpmode", c.args));
        EXPECT_EQ(std::string("/kosc:") + c.kind + "/scpmode", reply.address);
        EXPECT_EQ(c.values, reply.args.size());
    }
    // The refused requests changed nothing: the one accepted value type is still set and the
    // resolution is still the default 1000.
    EXPECT_EQ(OSC_VALUE_NORMALIZED, session.getValueType());
    EXPECT_EQ(1000u, session.getResolution());
}

// The interval must be an integer, so 100.0f is refused even though it is a whole number. A
// successful start has no reply values.
TEST_F(OscCommandTest, MeterSubscriptionArguments) {
    keepAlive();
    ASSERT_TRUE(send("/kosc:req/mtrstart/MIXER:Current/InCh/PreFader", {KVariant(100.0f)}));
    EXPECT_EQ("InvalidArgument", textOf(reply.args.at(0)));
    ASSERT_TRUE(send("/kosc:req/mtrstart/MIXER:Current/Nowhere", {KVariant(100)}));
    EXPECT_EQ("UnknownAddress", textOf(reply.args.at(0)));
    ASSERT_TRUE(send("/kosc:req/mtrstart/MIXER:Current/InCh/PreFader", {KVariant(100)}));
    EXPECT_EQ("/kosc:ok/mtrstart/MIXER:Current/InCh/PreFader", reply.address);
    EXPECT_TRUE(reply.args.empty());
    EXPECT_TRUE(session.isMeterEnable());
    ASSERT_TRUE(send("/kosc:req/mtrstop/MIXER:Current/InCh/PreFader"));
    // The list is empty again, as this was the only subscription.
    EXPECT_FALSE(session.isMeterEnable());
    // The number is an argument and not part of the address, so it counts from 0 and 1 means the
    // second meter.
    ASSERT_TRUE(send("/kosc:req/mtrinfo", {KVariant(1)}));
    ASSERT_EQ(4u, reply.args.size());
    EXPECT_EQ("MIXER:Current/Mix/PostOn", textOf(reply.args[1]));
    EXPECT_EQ(24, reply.args[2].toInt32());
    EXPECT_EQ("?", textOf(reply.args[3]));
}

// Runs without keep-alive, so successes are answered while failures show only in rc. The positions
// are fixed because a client reads the values by place. The "?" stands where the fake's access
// code 7 has no name.
TEST_F(OscCommandTest, InfoRepliesInTheirOrder) {
    ASSERT_TRUE(send("/kosc:req/prminfo", {KVariant(0)}));
    ASSERT_EQ(12u, reply.args.size());
    EXPECT_EQ(kLevel, textOf(reply.args[1]));
    EXPECT_EQ(72, reply.args[2].toInt32());
    EXPECT_EQ(-32768, reply.args[6].toInt32());
    EXPECT_EQ("dB", textOf(reply.args[7]));
    EXPECT_EQ("integer", textOf(reply.args[8]));
    EXPECT_EQ("fader", textOf(reply.args[9]));
    EXPECT_EQ("?", textOf(reply.args[10]));
    EXPECT_EQ(100, reply.args[11].toInt32());

    // An unknown category is a success with count 0, not an error.
    ASSERT_TRUE(send("/kosc:req/ssnum_ex", {KVariant("unknown", 1023)}));
    EXPECT_EQ("/kosc:ok/ssnum_ex", reply.address);
    EXPECT_EQ(0, reply.args.at(1).toInt32());
    ASSERT_TRUE(send("/kosc:req/ssinfo_ex", {KVariant("scene_a", 1023), KVariant(7)}));
    ASSERT_EQ(6u, reply.args.size());
    EXPECT_EQ("7", textOf(reply.args[2]));
    EXPECT_EQ("user", textOf(reply.args[5]));
    // The category must be text, and further down a float snapshot number is refused as well.
    EXPECT_FALSE(send("/kosc:req/ssinfo_ex", {KVariant(1), KVariant(7)}));
    EXPECT_EQ(OSC_E_INVALID_ARGUMENT, rc);
    EXPECT_FALSE(send("/kosc:req/ssinfo_ex", {KVariant("scene_a", 1023), KVariant(7.0f)}));

    ASSERT_TRUE(send("/kosc:req/devinfo", {KVariant("productname", 1023)}));
    EXPECT_EQ("RV8", textOf(reply.args.at(1)));
    EXPECT_FALSE(send("/kosc:req/devinfo", {KVariant("serial", 1023)}));
    // The device answered OSC_E_UNKNOWN_ADDRESS; the command reports it as an invalid argument.
    EXPECT_EQ(OSC_E_INVALID_ARGUMENT, rc);
    ASSERT_TRUE(send("/kosc:req/listitem", {KVariant("inputs", 1023), KVariant(5)}));
    EXPECT_EQ("/kosc:okm/listitem", reply.address);  // modified wins over the failure
}

// The 90 seconds are cut to 60 before the device is called, so the reply and the device agree on
// 60 and the kind is "okm".
TEST_F(OscCommandTest, DeviceCommandsOfKeepAliveClients) {
    keepAlive();
    ASSERT_TRUE(send("/kosc:req/identify", {KVariant(90)}));
    EXPECT_EQ("/kosc:okm/identify", reply.address);
    EXPECT_EQ(60, reply.args.at(0).toInt32());
    EXPECT_EQ(60u, device.identified);
    ASSERT_TRUE(send("/kosc:req/devmode", {KVariant("other", 1023)}));
    // The device's plain 0x80000000 would be named "InternalError"; the command answers
    // "InvalidArgument" instead.
    EXPECT_EQ("InvalidArgument", textOf(reply.args.at(0)));
    ASSERT_TRUE(send("/kosc:req/ssrecall_ex", {KVariant("scene_a", 1023), KVariant(12)}));
    EXPECT_EQ("/kosc:ok/ssrecall_ex", reply.address);
    EXPECT_EQ(12u, parameter.recalled);
    // No other request in this test records a factor, so the 3 can only come from the recall.
    EXPECT_EQ(3, parameter.lastFactor);
}

}  // namespace
