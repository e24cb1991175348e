// The LCD back-light application: only LCD 0's brightness goes out, once
// per change and again after every reset.
#include <gtest/gtest.h>

#include <vector>

#include "UI/HUIEntity/Element/AppEncoderElement.h"
#include "UI/PLIO/App/AppLcd.h"
#include "UI/PLIO/tests/plio_test_apps.h"

using PLIO::AppLcd;
typedef std::vector<unsigned char> LcdBytes;

namespace {

// Runs one exchange without input and returns what was written. Bit 0 of the status asks the
// caller to call again; with a buffer present it is expected clear, even when the buffer is too
// small for the value.
LcdBytes lcdExchange(AppLcd& app, unsigned long capacity = 255) {
    LcdBytes out(capacity);
    unsigned long length = 0;
    unsigned char status = 0;
    EXPECT_EQ(app.event(out.data(), capacity, length, nullptr, 0, status), 0);
    EXPECT_EQ(status & 1, 0);
    out.resize(length);
    return out;
}

}  // namespace

TEST(AppLcd, OnlyLcdZeroIsSentOncePerChange) {
    AppLcd app(4);
    pliotest::CountingUpdater updater;
    ASSERT_TRUE(app.initialize(&updater, nullptr));
    HUISYSTEM::AppLcdElement* lcd2 = app.getElement(2);
    HUISYSTEM::AppLcdElement* lcd1 = app.getElement(1);
    ASSERT_NE(lcd2, nullptr);
    ASSERT_NE(lcd1, nullptr);
    EXPECT_EQ(lcd1->getLcdBrigntness(), 0xFF);
    EXPECT_EQ(lcd2->getLcdBrigntness(), 0xFF);
    // A second request for a registered LCD gives null, not the existing element, so the first
    // caller has to keep its pointer.
    EXPECT_EQ(app.getElement(1), nullptr) << "registered already";

    ASSERT_EQ(lcd1->setLcdBrightness(40), 0);
    EXPECT_EQ(updater.panel, 1) << "a send is asked for";
    EXPECT_EQ(lcdExchange(app), LcdBytes{}) << "without LCD 0 nothing goes";

    HUISYSTEM::AppLcdElement* lcd0 = app.getElement(0);
    ASSERT_NE(lcd0, nullptr);
    // A change on LCD 1 starts a send, but the message has no LCD number and carries LCD 0's
    // brightness, here still the initial 0xFF.
    ASSERT_EQ(lcd1->setLcdBrightness(41), 0);
    EXPECT_EQ(lcdExchange(app), (LcdBytes{0x10, 0xFF})) << "LCD 0's unchanged value";
    ASSERT_EQ(lcd0->setLcdBrightness(9), 0);
    ASSERT_EQ(lcd0->setLcdBrightness(9), 0);
    EXPECT_EQ(lcdExchange(app), (LcdBytes{0x10, 0x09}));
    EXPECT_EQ(lcdExchange(app), LcdBytes{}) << "the same value twice goes once";

    EXPECT_LT(app.setLcdBackLight(5ul, 10), 0) << "out of range";
    EXPECT_LT(app.setLcdBackLight(3ul, 10), 0) << "not registered";
    // The form with one argument sets LCD 0. Its result is false although the value 12 goes out in
    // the next exchange, so false does not mean that nothing happened.
    EXPECT_FALSE(app.setLcdBackLight((unsigned char)12));
    EXPECT_EQ(lcdExchange(app), (LcdBytes{0x10, 0x0C}));
    EXPECT_EQ(app.getElement(0xFFFF), nullptr);
}

TEST(AppLcd, AResetSendsTheBackLightAgainAndAFullBufferKeepsIt) {
    AppLcd app(1);
    ASSERT_NE(app.getElement(0), nullptr);
    ASSERT_EQ(app.setLcdBackLight(0ul, 30), 0);
    // The message needs two bytes, command and value. With one byte of room nothing is written and
    // the send stays pending for a larger buffer.
    EXPECT_EQ(lcdExchange(app, 1), LcdBytes{});
    EXPECT_TRUE(app.sendPending()) << "no room for the value";
    EXPECT_EQ(lcdExchange(app), (LcdBytes{0x10, 30}));
    // The brightness has not changed since it was sent, so the repeated message is due to the
    // reset alone.
    ASSERT_EQ(app.reset(), 0);
    EXPECT_EQ(lcdExchange(app), (LcdBytes{0x10, 30})) << "a reconnected sub-CPU gets it again";
    unsigned long length = 0;
    unsigned char status = 0;
    ASSERT_EQ(app.event(nullptr, 0, length, nullptr, 0, status), 0);
    EXPECT_EQ(status & 1, 1) << "no buffer: call again";
}
