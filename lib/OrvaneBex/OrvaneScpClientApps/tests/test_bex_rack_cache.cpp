/*
 * Tests a rack's parameter cache alone, with no manager or client around it. setCacheValue plays
 * the console and setValue the device, the latter with an origin that decides how much it may
 * change; getCacheValue and getRecvTime then show the element's value, direction, change mark and
 * receipt time. A console write stays pending until it is read for sending, and meanwhile notify
 * and ok values leave it alone while get and okm values replace it.
 */
#include <gtest/gtest.h>

#include "OrvaneBex/OrvaneScpClientApps/Bex/ScpParameter_Bex.h"
#include "bex_test_util.h"

namespace {

using ORVANE::ScpParameter_Bex;
using ORVANE::ScpParameterList_Bex;

const uint8_t kOk = SCP::SCP_ORIGIN_OK, kGet = SCP::SCP_ORIGIN_GET, kOkm = SCP::SCP_ORIGIN_OKM,
              kNotify = SCP::SCP_ORIGIN_NOTIFY;
const uint32_t kHPFOn = 1, kHPFFreq = 2, kMute = 6, kHAAvail = 25;

// A rack's cache with its callback, the millisecond clock held still.
class BexRackCache : public bextest::BexTest {
protected:
    void SetUp() override {
        BexTest::SetUp();
        // With the clock frozen at 1000, receipt times can be compared exactly, and they stay
        // distinct from 0, which means never received.
        oswrap_test_Freeze1ms(1);
        oswrap_test_Set1msCount(1000);
        ASSERT_EQ(0, parameter.initialize(&callback));
    }
    void TearDown() override {
        oswrap_test_Freeze1ms(0);
        BexTest::TearDown();
    }

    struct Element {
        KVariant value;
        SCP::Direction direction = SCP::DIRECTION_NONE;
        bool changed = false;
        uint32_t time = 0;
    };
    // Reads with the last argument false, so looking at an element leaves its change mark in place
    // and can be repeated.
    Element element(uint32_t index, uint32_t x) {
        Element e;
        EXPECT_EQ(0, parameter.getCacheValue(e.value, e.direction, e.changed, 0, index, x, 0, false));
        EXPECT_EQ(0, parameter.getRecvTime(e.time, 0, index, x, 0));
        return e;
    }

    ScpParameter_Bex parameter{new ScpParameterList_Bex()};
    bextest::RecordingCallback callback;
};

TEST_F(BexRackCache, StartsAtDefaultsWithHAAvailabilityReceived) {
    const Element freq = element(kHPFFreq, 31);
    EXPECT_EQ(800, freq.value.toInt32());
    EXPECT_EQ(SCP::DIRECTION_NONE, freq.direction);
    EXPECT_FALSE(freq.changed);
    const Element avail = element(kHAAvail, 0);
    EXPECT_EQ(1, avail.value.toInt32());
    EXPECT_EQ(SCP::DIRECTION_FROM_DEVICE, avail.direction);
    EXPECT_TRUE(avail.changed);
    EXPECT_TRUE(parameter.isHAAvailable(0));
}

TEST_F(BexRackCache, DeviceValuesByOrigin) {
    struct Case {
        const char* what;
        bool pending;  // a console write of 1 waits to be sent
        uint8_t origin;
        int value;
        int cached;
        SCP::Direction direction;
        bool changed;
        // 0 where the device's value was ignored or changed nothing, otherwise the frozen clock's
        // 1000.
        uint32_t time;
    };
    const Case cases[] = {
        {"notify equal keeps everything", false, kNotify, 0, 0, SCP::DIRECTION_NONE, false, 0},
        {"notify new value", false, kNotify, 1, 1, SCP::DIRECTION_FROM_DEVICE, true, 1000},
        {"ok equal sets direction and time", false, kOk, 0, 0, SCP::DIRECTION_FROM_DEVICE, false, 1000},
        {"ok new value", false, kOk, 1, 1, SCP::DIRECTION_FROM_DEVICE, true, 1000},
        {"get equal still stores", false, kGet, 0, 0, SCP::DIRECTION_FROM_DEVICE, true, 1000},
        {"origin 3 leaves the cache", false, 0x60, 1, 0, SCP::DIRECTION_NONE, false, 0},
        {"pending: notify ignored", true, kNotify, 0, 1, SCP::DIRECTION_TO_DEVICE, true, 0},
        {"pending: ok ignored", true, kOk, 0, 1, SCP::DIRECTION_TO_DEVICE, true, 0},
        {"pending: get overwrites", true, kGet, 0, 0, SCP::DIRECTION_FROM_DEVICE, true, 1000},
        {"pending: okm overwrites", true, kOkm, 0, 0, SCP::DIRECTION_FROM_DEVICE, true, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets a fresh cache in which mute is 0, so a value of 0 is the equal case and 1
        // the new one.
        ScpParameter_Bex p(new ScpParameterList_Bex());
        bextest::RecordingCallback cb;
        ASSERT_EQ(0, p.initialize(&cb));
        if (c.pending) ASSERT_EQ(0, p.setCacheValue(0, kMute, 0, 0, KVariant(1), false));
        EXPECT_EQ(0, p.setValue(c.origin, kMute, 0, 0, KVariant(c.value)));
        KVariant v;
        SCP::Direction d = SCP::DIRECTION_NONE;
        bool changed = false;
        uint32_t time = 0;
        ASSERT_EQ(0, p.getCacheValue(v, d, changed, 0, kMute, 0, 0, false));
        ASSERT_EQ(0, p.getRecvTime(time, 0, kMute, 0, 0));
        EXPECT_EQ(c.cached, v.toInt32());
        EXPECT_EQ(c.direction, d);
        EXPECT_EQ(c.changed, changed);
        EXPECT_EQ(c.time, time);
        ASSERT_EQ(1u, cb.changes.size());  // told with or without a change
        // The callback gets the origin in its session field.
        EXPECT_EQ(c.origin, cb.changes[0].session);
    }
}

TEST_F(BexRackCache, OkAfterTheWriteWasSentConfirmsIt) {
    ASSERT_EQ(0, parameter.setCacheValue(0, kMute, 0, 0, KVariant(1), false));
    KVariant v;
    SCP::Direction d;
    bool changed = false;
    // The last argument true takes the change mark away, so the write no longer counts as pending.
    // That is why the ok below is accepted here, though it is ignored while a write still waits.
    ASSERT_EQ(0, parameter.getCacheValue(v, d, changed, 0, kMute, 0, 0, true));  // read to send
    EXPECT_TRUE(changed);
    oswrap_test_Set1msCount(1500);
    EXPECT_EQ(0, parameter.setValue(kOk, kMute, 0, 0, KVariant(1)));
    const Element e = element(kMute, 0);
    EXPECT_EQ(SCP::DIRECTION_FROM_DEVICE, e.direction);
    // The confirmed value equals the cached one, so direction and time move on but nothing is
    // marked as changed.
    EXPECT_FALSE(e.changed);
    EXPECT_EQ(1500u, e.time);
}

TEST_F(BexRackCache, OutOfRangeAndClampedDeviceValues) {
    // With 32 channels and one row, x 40 and y 1 are outside the element range and give
    // 0x80000000. Index 26 is past the last parameter and gives a different code, 0x80000005.
    EXPECT_EQ((int32_t)0x80000000, parameter.setValue(kGet, kHPFOn, 40, 0, KVariant(1)));
    EXPECT_EQ((int32_t)0x80000000, parameter.setValue(kGet, kHPFOn, 0, 1, KVariant(1)));
    EXPECT_EQ((int32_t)0x80000005, parameter.setValue(kGet, 26, 0, 0, KVariant(1)));
    EXPECT_TRUE(callback.changes.empty());

    // A result of 1 means the value was stored after clamping: 7000 is cut to the maximum of 6000.
    EXPECT_EQ(1, parameter.setValue(kGet, kHPFFreq, 5, 0, KVariant(7000)));
    EXPECT_EQ(6000, element(kHPFFreq, 5).value.toInt32());
    EXPECT_EQ(1, parameter.setValue(kNotify, 3, 5, 0, KVariant(-20)));  // HA gain below -6
    EXPECT_EQ(-6, element(3, 5).value.toInt32());
    EXPECT_EQ(0, parameter.setValue(kNotify, 22, 0, 0, KVariant("overload", 8)));
    EXPECT_EQ("overload", bextest::textOf(element(22, 0).value));
    // An empty value is refused, even from the device.
    EXPECT_EQ((int32_t)0x80000000, parameter.setValue(kNotify, kMute, 0, 0, KVariant()));
}

TEST_F(BexRackCache, ConsoleWritesAndDirtyScan) {
    uint32_t dirty = 99;
    EXPECT_EQ((int32_t)0x80000000, parameter.checkDirty(dirty));
    // 800 is already the cached default, and a console write that changes nothing is refused
    // instead of being marked for sending.
    EXPECT_EQ((int32_t)0x80000000, parameter.setCacheValue(0, kHPFFreq, 3, 0, KVariant(800), false));
    ASSERT_EQ(0, parameter.setCacheValue(0, kHPFFreq, 3, 0, KVariant(1000), false));
    ASSERT_EQ(0, parameter.setCacheValue(0, 7, 0, 0, KVariant(2), false));
    EXPECT_EQ(0, parameter.checkDirty(dirty));
    // Indexes 2 and 7 are both marked at this point, and the scan reports 7.
    EXPECT_EQ(7u, dirty);
    EXPECT_TRUE(parameter.isCacheChanged(0, kHPFFreq, 3, 0, SCP::DIRECTION_TO_DEVICE));
    // The direction has to match too: a console write does not show up as a change from the
    // device.
    EXPECT_FALSE(parameter.isCacheChanged(0, kHPFFreq, 3, 0, SCP::DIRECTION_FROM_DEVICE));
    EXPECT_FALSE(parameter.isCacheChanged(0, kHPFFreq, 32, 0, SCP::DIRECTION_TO_DEVICE));

    // The head amp of channel 4 is not available: its input parameters refuse writes.
    ASSERT_EQ(0, parameter.setValue(kGet, kHAAvail, 4, 0, KVariant(0)));
    EXPECT_FALSE(parameter.isHAAvailable(4));
    EXPECT_EQ((int32_t)0x80000008, parameter.setCacheValue(0, kHPFOn, 4, 0, KVariant(1), false));
    // Availability is kept per channel, so channel 5 still takes writes while channel 4 refuses
    // them.
    EXPECT_EQ(0, parameter.setCacheValue(0, kHPFOn, 5, 0, KVariant(1), false));
    EXPECT_EQ(0, parameter.setCacheValue(0, kMute, 0, 0, KVariant(1), false));  // not an input parameter

    EXPECT_EQ((int32_t)0x80000000, parameter.setCacheValue(0, 26, 0, 0, KVariant(1), false));
    EXPECT_EQ((int32_t)0x80000000, parameter.setCacheValue(0, kMute, 1, 0, KVariant(1), false));
    uint32_t time = 5;
    EXPECT_EQ((int32_t)0x80000000, parameter.getRecvTime(time, 0, kMute, 1, 0));
    // A failed query sets the time to 0 and does not leave the caller's 5 in place.
    EXPECT_EQ(0u, time);
}

TEST_F(BexRackCache, AttributesAddressesAndActions) {
    SCP::ScpAddressAttrib attrib;
    ASSERT_EQ(0, parameter.getAttrib(attrib, kHPFFreq));
    EXPECT_EQ("IO:Current/InCh/HPFFreq", bextest::narrow(attrib.address));
    EXPECT_EQ(32, attrib.xnum);
    EXPECT_EQ(200, attrib.min);
    EXPECT_EQ(6000, attrib.max);
    EXPECT_EQ(SCP::ScpAddressAttrib::TYPE_FREQ, attrib.type);
    EXPECT_EQ(SCP::ScpAddressAttrib::UI_KNOB, attrib.uiType);
    EXPECT_EQ((int32_t)0x80000005, parameter.getAttrib(attrib, 26));
    uint32_t index = 0;
    // The lookup ignores case: the address is given in lower case here.
    EXPECT_EQ(0, parameter.getIndexFromAddress(index, bextest::Text("io:current/dev/muteon")));
    EXPECT_EQ(kMute, index);
    EXPECT_EQ((int32_t)0x80000005, parameter.getIndexFromAddress(index, bextest::Text("IO:None")));
    // When nothing is found the index becomes 26, one past the last valid index of 25, so it
    // cannot be mistaken for a parameter.
    EXPECT_EQ(26u, index);
    EXPECT_TRUE(parameter.isSupportAction(kMute, 1));
    EXPECT_FALSE(parameter.isSupportAction(12, 1));
    EXPECT_FALSE(parameter.isSupportAction(26, 3));
    uint32_t xnum = 0, ynum = 0;
    EXPECT_EQ(0, parameter.getParameterNum(21, xnum, ynum));
    EXPECT_EQ(24u, xnum);
    EXPECT_EQ(1u, ynum);

    // A cache built without a list answers its calls with errors or a count of 0.
    ScpParameter_Bex none(nullptr);
    EXPECT_EQ((int32_t)0x80000000, none.initialize(&callback));
    EXPECT_EQ(0u, none.getAddressNum());
    EXPECT_EQ((int32_t)0x80000005, none.getIndexFromAddress(index, bextest::Text("IO:Current/Dev/MuteOn")));
    EXPECT_EQ((int32_t)0x80000000, none.checkDirty(index));
}

TEST_F(BexRackCache, SnapshotCacheHoldsTheCurrentScene) {
    uint32_t index = 9;
    SCP::SnapshotReason reason = SCP::SNAPSHOT_REASON_RECALL;
    KVariant name;
    EXPECT_FALSE(parameter.isSnapshotChanged(index, reason, name, false));
    // The reason is reset to NONE when there is no change, overwriting the RECALL it was passed in
    // with.
    EXPECT_EQ(SCP::SNAPSHOT_REASON_NONE, reason);
    uint32_t number = 12;
    ASSERT_EQ(0, parameter.setCurrentSnapshot(number, false, 0, bextest::Text("scene")));
    // The current scene is looked up by name; an unknown name gives an error and index 0.
    EXPECT_EQ(0, parameter.getSnapshotCache(index, reason, KVariant("scene", 5)));
    EXPECT_EQ(12u, index);
    EXPECT_EQ(SCP::SNAPSHOT_REASON_RECALL, reason);
    EXPECT_EQ((int32_t)0x80000005, parameter.getSnapshotCache(index, reason, KVariant("other", 5)));
    EXPECT_EQ(0u, index);
    // The last argument true consumes the change, so the next query reports none, while the cache
    // still counts one snapshot.
    EXPECT_TRUE(parameter.isSnapshotChanged(index, reason, name, true));
    EXPECT_EQ("scene", bextest::textOf(name));
    EXPECT_FALSE(parameter.isSnapshotChanged(index, reason, name, false));
    EXPECT_EQ(1u, parameter.getSnapshotCacheNum());
}

// A 64-channel rack caches every input channel.
TEST_F(BexRackCache, SixtyFourChannelRackCachesAllInputs) {
    ScpParameter_Bex wide(new ScpParameterList_Bex(ScpParameterList_Bex::MODE_64));
    ASSERT_EQ(0, wide.initialize(&callback));
    EXPECT_EQ(0, wide.setValue(kGet, kHPFOn, 63, 0, KVariant(1)));
    EXPECT_EQ((int32_t)0x80000000, wide.setValue(kGet, kHPFOn, 64, 0, KVariant(1)));
    // Channel index 40 would be outside a 32-channel rack but is an ordinary element here.
    EXPECT_EQ(0, wide.setCacheValue(0, kHPFFreq, 40, 0, KVariant(900), false));
    uint32_t xnum = 0, ynum = 0;
    EXPECT_EQ(0, wide.getParameterNum(0, xnum, ynum));
    EXPECT_EQ(64u, xnum);
    // Only the per-channel parameters widen with the mode; mute belongs to the whole device and
    // keeps its single element.
    EXPECT_EQ(0, wide.getParameterNum(kMute, xnum, ynum));
    EXPECT_EQ(1u, xnum);
}

}  // namespace
