// The LED application: what each message carries, the order of messages,
// the blink patterns and the overall brightness.
#include <gtest/gtest.h>

#include <vector>

#include "UI/HUIEntity/Element/AppLedElement.h"
#include "UI/PLIO/App/AppLed.h"
#include "UI/PLIO/tests/plio_test_apps.h"
#include "UI/PLIO/tests/plio_test_util.h"

using PLIO::AppLed;
typedef std::vector<unsigned char> Bytes;

namespace {

// One exchange with a buffer of the given size; empty when nothing went.
Bytes exchange(AppLed& app, unsigned long capacity = 254) {
    std::vector<unsigned char> out(capacity);
    unsigned long length = 0;
    unsigned char status = 0;
    EXPECT_EQ(app.event(out.data(), capacity, length, nullptr, 0, status), 0);
    out.resize(length);
    return out;
}

// Collects messages until no send flag is left, at most 40 exchanges. The check after the loop
// makes a flag that never clears a failure and not just a short result.
std::vector<Bytes> drain(AppLed& app, unsigned long capacity = 254) {
    std::vector<Bytes> messages;
    for (int i = 0; i < 40 && app.sendFlags() != 0; ++i) {
        Bytes m = exchange(app, capacity);
        if (!m.empty()) messages.push_back(m);
    }
    EXPECT_EQ(app.sendFlags(), 0);
    return messages;
}

// Gives null for an id without a record, which the setters answer with an error code.
AppLed::Led* led(AppLed& app, unsigned short id) { return app.ledIdToObject(id); }

}  // namespace

TEST(AppLed, FunctionFirstThenOnOffBlocksOfChangedLeds) {
    AppLed app(16, 8, 2);
    // A new application has one thing marked, the LED function, so its message goes out before a
    // test has set anything.
    EXPECT_EQ(app.sendFlags(), 0x80);
    EXPECT_EQ(exchange(app), (Bytes{0x16, 0x03}));
    for (unsigned short id : {8, 9, 10, 15}) ASSERT_NE(app.getElement(1, id, 0xFFFF, 0xFFFF), nullptr);
    (void)drain(app);
    for (unsigned short id : {8, 9, 15, 10}) ASSERT_EQ(app.setLight(led(app, id), true), 0);
    (void)drain(app);
    ASSERT_EQ(app.setLight(led(app, 10), false), 0);
    // An on/off message carries a block number and one bit for each of its eight LEDs. Block 1
    // covers LEDs 8 to 15; with 10 switched off, LEDs 8, 9 and 15 leave bits 0, 1 and 7, which is
    // 0x83.
    EXPECT_EQ(drain(app), (std::vector<Bytes>{{0x14, 0x01, 0x83}}));
    ASSERT_EQ(app.setLight(led(app, 10), false), 0);
    EXPECT_EQ(app.sendFlags(), 0) << "no change, nothing marked";
}

TEST(AppLed, EachBrightnessRecordsAndTheirLimit) {
    AppLed app(4, 4, 1);
    ASSERT_NE(app.getElement(1, 0x2A5, 0xFFFF, 0xFFFF), nullptr);
    (void)drain(app);
    AppLed::Led* l = led(app, 0x2A5);
    ASSERT_EQ(app.setBrightness(l, 0x9AB), 0);
    // The LED number has ten bits: the low eight stand alone and the upper two share a byte with
    // the value. For 0x2A5 and 0x9AB that byte is 0x40 for the upper bits, 0x10 for the main
    // brightness and 0x9 for the value's top digit. The subbrightness below leaves the 0x10 out.
    EXPECT_EQ(drain(app), (std::vector<Bytes>{{0x10, 0xA5, 0x59, 0xAB}}));
    ASSERT_EQ(app.setSubbrightness(l, 5), 0);
    EXPECT_EQ(drain(app), (std::vector<Bytes>{{0x10, 0xA5, 0x40, 0x05}}));
    // 5000 does not fit the twelve bits of the record. The stored value stays 5000 for readers,
    // and just the message is limited to 0xFFF.
    ASSERT_EQ(app.setBrightness(l, 5000), 0);
    EXPECT_EQ(app.brightness(l), 5000);
    EXPECT_EQ(drain(app), (std::vector<Bytes>{{0x10, 0xA5, 0x5F, 0xFF}}));
}

TEST(AppLed, MessagesGoInPriorityOrderOnePerExchange) {
    AppLed app(4, 4, 1);
    ASSERT_NE(app.getElement(1, 3, 0xFFFF, 0xFFFF), nullptr);
    (void)drain(app);
    AppLed::Led* l = led(app, 3);
    // The setters are called in an order unlike that of the messages, so the result shows that the
    // command decides: 0x10 first and 0x16 last. An exchange that finds nothing to write is left
    // out by drain.
    ASSERT_EQ(app.setFadeInOut(l, 2, 9), 0);
    ASSERT_EQ(app.setLight(l, true), 0);
    ASSERT_EQ(app.setRate(l, 7), 0);
    ASSERT_EQ(app.setBrightness(l, 0x123), 0);
    ASSERT_EQ(app.setLEDFunction(1, 1), 0);
    const std::vector<Bytes> expected = {{0x10, 0x03, 0x11, 0x23}, {0x13, 0x00, 0x03, 0x07}, {0x14, 0x00, 0x08},
                                         {0x15, 0x08, 0x03, 0x09}, {0x16, 0x03}};
    EXPECT_EQ(drain(app), expected) << "the rate's group pass found no group in use";
}

TEST(AppLed, LedsAbove1023AreNeverSent) {
    AppLed app(4, 4, 1);
    ASSERT_NE(app.getElement(1, 1200, 0xFFFF, 0xFFFF), nullptr);
    ASSERT_NE(app.getElement(1, 4, 0xFFFF, 0xFFFF), nullptr);
    (void)drain(app);
    // A record has room for ten bits of LED number, so 1200 cannot be expressed. Its mark is still
    // cleared, or drain would not finish with the flags at zero.
    ASSERT_EQ(app.setBrightness(led(app, 1200), 100), 0);
    ASSERT_EQ(app.setBrightness(led(app, 4), 100), 0);
    EXPECT_EQ(drain(app), (std::vector<Bytes>{{0x10, 0x04, 0x10, 0x64}}));
}

TEST(AppLed, AGroupTableLargerThanOneMessageGoesOnInTheNext) {
    AppLed app(1, 1, 1);
    (void)drain(app);
    for (unsigned long g = 0; g < 100; ++g) ASSERT_EQ(app.setGroupValue(g, (unsigned short)(g * 10)), 0);
    const std::vector<Bytes> messages = drain(app);
    ASSERT_EQ(messages.size(), 2u);
    // A record takes three bytes, so a buffer of 254 holds the command and 84 records, 253 bytes
    // in total. The remaining 16 groups follow in a second message.
    EXPECT_EQ(messages[0].size(), 1u + 84 * 3);
    EXPECT_EQ(messages[1].size(), 1u + 16 * 3);
    EXPECT_EQ(messages[1][1], 84) << "resumed where the first stopped";
    // Group 10 was set to 100 and reads back as 6: the low four bits are dropped when the value is
    // stored.
    EXPECT_EQ(app.groupValue(10), 100 >> 4);
}

TEST(AppLed, RegistrationLimitsAndDuplicates) {
    pliotest::PlioLogCapture log;
    AppLed app(3, 2, 1);
    EXPECT_EQ(app.getElement(7, 0xFFFF, 0xFFFF, 0xFFFF), nullptr);
    // 0xFFFF marks an unused place, so this element takes LEDs 1 and 2. A call with no LED in it,
    // as above, is refused.
    ASSERT_NE(app.getElement(7, 1, 2, 0xFFFF), nullptr);
    EXPECT_EQ(app.getElement(1, 2, 0xFFFF, 0xFFFF), nullptr) << "LED 2 has a record";
    EXPECT_EQ(app.getElement(1, 3, 4, 0xFFFF), nullptr) << "beyond three LEDs";
    // LED 3 was part of the refused pair 3 and 4. That it can be registered now shows that a
    // refusal keeps no half of the request.
    ASSERT_NE(app.getElement(1, 3, 0xFFFF, 0xFFFF), nullptr);
    EXPECT_EQ(app.getElement(1, 5, 0xFFFF, 0xFFFF), nullptr) << "beyond two elements";
    EXPECT_EQ(app.ledIdToObject(9), nullptr);
    EXPECT_EQ(app.setLight(nullptr, true), (kerr_t)0x80000000);
}

TEST(AppLed, SupervisorModeRefusesTheElementSetters) {
    AppLed app(2, 2, 1);
    ASSERT_NE(app.getElement(1, 1, 0xFFFF, 0xFFFF), nullptr);
    (void)drain(app);
    ASSERT_EQ(app.setSupervisorMode(true), 1);
    // The refused call also leaves the LED's state alone. In this mode the separate setter for the
    // supervisor is the way to switch it.
    EXPECT_EQ(app.setLight(led(app, 1), true), (kerr_t)0x80000000);
    EXPECT_FALSE(app.light(led(app, 1)));
    EXPECT_TRUE(app.setLightForSupervisor(led(app, 1), true, 0));
    EXPECT_TRUE(app.light(led(app, 1)));
    EXPECT_EQ(app.setFadeInOut(led(app, 1), 1, 1), 0) << "fade is allowed";
}

TEST(AppLed, OneShotOnADarkLedLightsForEightStepsThenRestores) {
    AppLed app(2, 2, 1);
    ASSERT_NE(app.getElement(1, 1, 0xFFFF, 0xFFFF), nullptr);
    AppLed::Led* l = led(app, 1);
    ASSERT_EQ(app.setLEDBlinkSequence(l, 3, true), 0);
    ASSERT_EQ(app.oneShotCount(), 1u);
    std::vector<bool> lit;
    // Each tick advances the pattern one step, and the state is read after it. The 17 ticks are
    // one whole cycle: lit for steps 0 to 7, dark for 8 to 16, after which the object removes
    // itself.
    for (int step = 0; step <= 16; ++step) {
        ASSERT_EQ(app.onSyncTimer(0), 0);
        lit.push_back(app.light(l));
    }
    for (int step = 0; step <= 16; ++step) EXPECT_EQ(lit[step], step <= 7) << step;
    EXPECT_EQ(app.oneShotCount(), 0u) << "the object is gone after its cycle";
    EXPECT_FALSE(app.light(l));
}

TEST(AppLed, APermanentBlinkWaitsForItsFirstDarkStep) {
    AppLed app(2, 2, 1);
    ASSERT_NE(app.getElement(1, 1, 0xFFFF, 0xFFFF), nullptr);
    AppLed::Led* l = led(app, 1);
    ASSERT_EQ(app.setLight(l, true), 0);
    ASSERT_EQ(app.setLEDBlinkSequence(l, 2, false), 0);
    // Pattern 2 lights steps 0-4 and 10-14 of 19; the object starts at step 0.
    std::vector<bool> lit;
    // Two cycles are recorded, because the first includes the wait. The LED was on before, so it
    // remains lit through steps 0 to 4 and the pattern takes over at its first dark step, 5.
    for (int tick = 0; tick < 19 * 2; ++tick) {
        ASSERT_EQ(app.onSyncTimer(0), 0);
        lit.push_back(app.light(l));
    }
    for (int s = 0; s <= 4; ++s) EXPECT_TRUE(lit[s]) << "still waiting at " << s;
    for (int s = 0; s < 19; ++s) {
        const bool expected = s <= 4 || (s >= 10 && s <= 14);
        // Index 19 + s skips the first cycle, so this compares the pattern once it is fully in
        // control.
        EXPECT_EQ(lit[19 + s], expected) << "second cycle step " << s;
    }
}

TEST(AppLed, OverallBrightnessAndCurrent) {
    AppLed app(1, 1, 1);
    (void)drain(app);
    ASSERT_TRUE(app.setOverallBrightness(0.5f, 200));
    EXPECT_EQ(app.sendFlags() & 0x32, 0x32);
    float factor = 0;
    unsigned char current = 0;
    ASSERT_TRUE(app.getOverallBrightness(&factor, &current));
    EXPECT_FLOAT_EQ(factor, 0.5f);
    // The current is not kept exactly: 200 is read back as 202. Code that compares the two to
    // detect a change would see one each time.
    EXPECT_EQ(current, 202);
    const std::vector<Bytes> messages = drain(app);
    // Three flags were marked but one message comes out, since no LED is registered and no group
    // is set that the other passes could send.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], (Bytes{0x11, 50}));
    ASSERT_TRUE(app.setOverallBrightness(7.0f, 200));
    ASSERT_TRUE(app.getOverallBrightness(&factor, nullptr));
    EXPECT_FLOAT_EQ(factor, 1.0f);
}

TEST(AppLed, ResetMarksEverythingAndAsksForATurn) {
    AppLed app(2, 2, 1);
    pliotest::CountingUpdater updater;
    ASSERT_TRUE(app.initialize(&updater, nullptr));
    HUISYSTEM::AppLedElement* e = app.getElement(1, 1, 0xFFFF, 0xFFFF);
    ASSERT_NE(e, nullptr);
    // The colour component 0x80 becomes brightness 0x800, shifted up by four bits. It is drained
    // first, so its second appearance below comes from the reset.
    ASSERT_EQ(e->setColor(HUISYSTEM::makeColor(0, 0x80, 0, 0)), 0);
    (void)drain(app);
    ASSERT_EQ(app.reset(), 0);
    EXPECT_EQ(app.sendFlags(), 0xFF);
    EXPECT_GE(updater.panel, 1);
    const std::vector<Bytes> messages = drain(app);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0], (Bytes{0x10, 0x01, 0x18, 0x00})) << "brightness 0x800 again";
}
