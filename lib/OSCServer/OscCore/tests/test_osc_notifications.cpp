// The notification objects: what each "notify" message carries, and what a
// failing provider read leaves in it.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "OSCServer/OscCore/OscAddress.h"
#include "OSCServer/OscCore/OscServerNotification.h"
#include "osc_test_fakes.h"

using namespace KOSC;
using namespace osctest;

namespace {

// Fills the notification objects from fake providers and reads back what each would send: first
// single set, setn, meter, device status and snapshot objects, then oscQueueChange, which puts one
// change on several clients' queues. The two fakes at the top override only addresses and meter
// bytes and leave the rest to their bases. In each test set fills data, the parts of the address,
// and args, the payload; commandToMessage then joins data into the address string. The failure
// cases check what set leaves behind as well as its return code.
class NamedParameter : public FakeParameter {
public:
    int32_t getAddress(std::string& out, uint32_t index) override {
        if (index > 1) return OSC_E_UNKNOWN_ADDRESS;
        out = index == 0 ? "MIXER:Current/InCh/Fader/Level" : "MIXER:Current/InCh/Label/Name";
        return 0;
    }
};

class BytesMeter : public FakeMeter {
public:
    int32_t getAddress(std::string& out, uint32_t index) override {
        out = index == 0 ? "MIXER:Current/InCh/PreFader" : "MIXER:Current/Mix/PostOn";
        return 0;
    }
    int32_t getMeters(const uint8_t*& data, uint32_t& length, uint32_t index) override {
        // Index 1 has an address but no meters, so the failure comes from the meter read alone
        // while the address lookup succeeds.
        if (index == 1) return OSC_E_INTERNAL;
        // Hands out a pointer into this object, not a copy, so the meter has to outlive every use
        // of data.
        data = bytes;
        length = sizeof bytes;
        return 0;
    }
    uint8_t bytes[3] = {10, 20, 30};
};

TEST(OscNotificationTest, SetCarriesValueAndTextAndIndicesFromOne) {
    NamedParameter parameter;
    parameter.value = -1000;
    OscServerNotificationSET set;
    // Positions go in counted from zero and come out counted from one: x 0 and y 0 end the address
    // with /1/1.
    ASSERT_EQ(0, set.set(255, &parameter, 0, 0, 0));
    std::string address;
    commandToMessage(set.data, address);
    EXPECT_EQ("/kosc:notify/set/MIXER:Current/InCh/Fader/Level/1/1", address);
    ASSERT_EQ(2u, set.args.size());
    EXPECT_EQ(-1000, set.args[0].toInt32());
    EXPECT_STREQ("-10.00", set.args[1].toString());

    OscServerNotificationSET unknown;
    // Index 9 is past the fake's two addresses. Kind and args must both stay empty, so that
    // nothing half filled is left to send.
    EXPECT_EQ(OSC_E_UNKNOWN_ADDRESS, unknown.set(255, &parameter, 9, 0, 0));
    EXPECT_TRUE(unknown.data.kind.empty());
    EXPECT_TRUE(unknown.args.empty());
}

TEST(OscNotificationTest, SetnUsesTheRecipientsResolution) {
    NamedParameter parameter;
    parameter.ratio = 500;
    parameter.ratioScale = 1000;
    OscSessionData session;
    session.initialize(1);
    session.setResolution(100);
    OscServerNotificationSETN setn;
    // A ratio of 500 on a scale of 1000 is one half, which this session's resolution of 100 turns
    // into 50. data.x is still the zero-based 2 passed in.
    ASSERT_EQ(0, setn.set(1, &parameter, session, 0, 2, 0));
    EXPECT_EQ("setn", setn.data.command);
    EXPECT_EQ("2", setn.data.x);
    ASSERT_EQ(2u, setn.args.size());
    EXPECT_EQ(1, setn.args[0].getType());
    EXPECT_EQ(50u, setn.args[0].toUInt32());
}

TEST(OscNotificationTest, MeterAndDeviceStatus) {
    BytesMeter meter;
    OscServerNotificationMTR mtr;
    ASSERT_EQ(0, mtr.set(&meter, 0));
    ASSERT_EQ(2u, mtr.args.size());
    EXPECT_STREQ("level", mtr.args[0].toString());
    EXPECT_EQ(3u, mtr.args[1].getBinaryLength());
    OscServerNotificationMTR failing;  // address kept, no arguments
    EXPECT_EQ(OSC_E_INTERNAL, failing.set(&meter, 1));
    EXPECT_EQ("MIXER:Current/Mix/PostOn", failing.data.address);
    EXPECT_TRUE(failing.args.empty());

    OscServerNotificationDEVSTATUS status;
    EXPECT_EQ(OSC_E_INVALID_ARGUMENT, status.set(nullptr, "x"));
    EXPECT_TRUE(status.data.command.empty());
    // An overlong tag is cut, not refused: 40 characters go in, 32 come out, and set still returns
    // 0.
    const std::string tag(40, 't');
    ASSERT_EQ(0, status.set(tag.c_str(), "normal"));
    EXPECT_EQ(32u, std::string(status.args.at(0).toString()).size());
    std::string address;
    commandToMessage(status.data, address);
    EXPECT_EQ("/kosc:notify/devstatus", address);
}

TEST(OscNotificationTest, SnapshotGroupsSetAndAdd) {
    const KVariant category("scene_a", 1023);
    OscServerNotificationSSCURRENT_EX current;
    // Each entry is three arguments, with the number second and the state third. After add, the
    // second entry starts at index 3, which puts its number 4 at index 4.
    current.set(category, 3);
    current.add(category, 4);
    ASSERT_EQ(6u, current.args.size());
    EXPECT_STREQ("unmodified", current.args[2].toString());
    EXPECT_EQ(4, current.args[4].toInt32());
    // set starts over where add appends: the six arguments of the two earlier entries are replaced
    // by three.
    current.set(category, 5);
    EXPECT_EQ(3u, current.args.size());
    OscServerNotificationSSRECALLT_EX byName;
    byName.set(category, KVariant("A12", 1023));
    EXPECT_EQ("ssrecallt_ex", byName.data.command);
    ASSERT_EQ(2u, byName.args.size());
    EXPECT_STREQ("A12", byName.args[1].toString());
    byName.clear();
    EXPECT_TRUE(byName.data.command.empty());
    EXPECT_TRUE(byName.args.empty());
}

// One change for five clients: the raw ones share "set", the normalized ones
// each get "setn" on their own resolution, built once per resolution.
TEST(OscNotificationTest, AChangeReachesEachClientInItsForm) {
    // Answers with n - 1, so the value in a message tells which resolution it was read for: 99 for
    // 100, 999 for 1000. reads counts how often the provider was asked.
    class RatioParameter : public NamedParameter {
    public:
        int32_t getRatio(OscArgs& values, uint32_t n, uint8_t, uint32_t, uint32_t, uint32_t) override {
            ++reads;
            values.push_back(KVariant((unsigned)(n - 1)));
            return 0;
        }
        int reads = 0;
    } parameter;
    parameter.value = -700;
    struct Client {
        bool raw;
        uint32_t resolution;
        const char* form;
        const char* ratio;
    };
    // The normalized clients come in the order 100, 1000, 100. Remembering only the latest
    // resolution would cost a third read, so the expected two reads need a reuse that reaches past
    // the client in between.
    const Client clients[] = {{true, 1000, "set", nullptr},
                              {false, 100, "setn", "99"},
                              {true, 1000, "set", nullptr},
                              {false, 1000, "setn", "999"},
                              {false, 100, "setn", "99"}};
    OscSessionData sessions[5];
    std::deque<OscMessageData> queues[5];
    OscChangeTarget targets[5];
    for (int i = 0; i < 5; ++i) {
        sessions[i].initialize(1);
        sessions[i].setResolution(clients[i].resolution);
        // A target only points at its session and queue, so both arrays must stay in place until
        // oscQueueChange returns.
        targets[i] = {&sessions[i], &queues[i], clients[i].raw};
    }
    oscQueueChange(3, &parameter, 0, 4, 0, NETWORK_ORIGIN_1, targets, 5);
    EXPECT_EQ(parameter.reads, 2) << "once per resolution";
    for (int i = 0; i < 5; ++i) {
        // Stops the test on an empty queue, since front() below is undefined there.
        ASSERT_EQ(queues[i].size(), 1u) << i;
        const OscMessageData& m = queues[i].front();
        EXPECT_EQ(m.address, std::string("/kosc:notify/") + clients[i].form + "/MIXER:Current/InCh/Fader/Level/5/1")
            << i;
        ASSERT_EQ(m.args.size(), 2u) << i;
        // ratio is null for the raw clients and must not be compared with a string, hence the
        // branch.
        if (clients[i].raw)
            EXPECT_EQ(m.args[0].toInt32(), -700) << i;
        else
            EXPECT_EQ(std::to_string(m.args[0].toUInt32()), clients[i].ratio) << i;
        EXPECT_STREQ(m.args[1].toString(), "-10.00") << i;
    }
}

}  // namespace
