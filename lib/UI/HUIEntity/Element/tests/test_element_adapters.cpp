// The adapters' shared protocol (interfaces by exact name, first and second
// observers) and the fader, key and mini-display adapters.
#include <gtest/gtest.h>

#include "UI/HUIEntity/Element/AppEncoderElement.h"
#include "UI/HUIEntity/Element/AppFaderElement.h"
#include "UI/HUIEntity/Element/AppMiniLcdElement.h"
#include "UI/HUIEntity/Element/AppSwitchElement.h"
#include "adapter_fakes.h"

using namespace HUISYSTEM;
using adaptertest::CountingObserver;

// The wrong names cover different letter case, a shorter name, a longer name and another
// interface, so a comparison by prefix or without regard to case would fail here.
TEST(ElementAdapters, InterfacesAnswerTheirExactNameOnly) {
    adaptertest::FakeFader app;
    AppFaderElement fader(3, &app);
    IHUIElement* out = nullptr;
    EXPECT_EQ(fader.queryInterface("IFaderElement", out), 0);
    // Casts along the same path as the adapter. With several base classes the interface part may
    // lie at another address than the object, so comparing with the plain object address would not
    // do.
    EXPECT_EQ(out, static_cast<IHUIElement*>(static_cast<IFaderElement*>(&fader)));
    for (const char* other : {"ifaderelement", "IFader", "IFaderElementX", "ISwitchElement"}) {
        // Preset to a non-null pointer, so that the null found afterwards proves the refusal
        // cleared it.
        out = reinterpret_cast<IHUIElement*>(&app);
        EXPECT_EQ(fader.queryInterface(other, out), (kerr_t)0x80000002) << other;
        EXPECT_EQ(out, nullptr) << other;
    }
    EXPECT_EQ(fader.queryInterface(nullptr, out), (kerr_t)0x80000002);
    AppSwitchElement key;
    EXPECT_EQ(key.queryInterface("ISwitchElement", out), 0);
    EXPECT_NE(out, nullptr);
}

// Sends four positions while the clients come and go: 100 reaches the entity, 200 the newer
// client, 300 the older one after the newer has left, and 400 the entity again.
TEST(ElementAdapters, SecondObserversNestAndHandTheReportsBack) {
    adaptertest::FakeFader app;
    AppFaderElement fader(0, &app);
    CountingObserver entity, first, second, stranger;
    ASSERT_EQ(fader.registerObserver(entity), 0);
    EXPECT_EQ(fader.registerObserver(entity), 0) << "the same one again";
    EXPECT_EQ(fader.registerObserver(stranger), (kerr_t)0x80000002);

    fader.notify(100, 0, 0);
    EXPECT_EQ(fader.position(nullptr), 100u) << "without a client the target follows";
    ASSERT_EQ(fader.registerSecondObserver(first), 0);
    ASSERT_EQ(fader.registerSecondObserver(second), 0);
    fader.notify(200, 0, 0);
    EXPECT_EQ(second.changed, 1);
    EXPECT_EQ(first.changed, 0);
    // The target still holds 100 although the fader now stands at 200, so the two positions are
    // kept apart while a client is registered.
    EXPECT_EQ(fader.position(nullptr), 100u) << "a client's reports leave the target";
    EXPECT_EQ(fader.currentPosition(nullptr), 200u);

    EXPECT_EQ(fader.unregisterSecondObserver(stranger), (kerr_t)0x80000002);
    ASSERT_EQ(fader.unregisterSecondObserver(second), 0);
    fader.notify(300, 0, 0);
    EXPECT_EQ(first.changed, 1) << "the older client has them back";
    ASSERT_EQ(fader.unregisterSecondObserver(first), 0);
    fader.notify(400, 0, 0);
    EXPECT_EQ(entity.changed, 2);
    // One report each, from 200 and 300; a sum of 3 would mean that a client which had left still
    // received 400.
    EXPECT_EQ(second.changed + first.changed, 2);
    fader.requestLogging(IFaderElement::REASON_MOTOR, 77);
    EXPECT_EQ(entity.logged, 1);
    IFaderElement::FADER_MOVED_REASON reason = IFaderElement::REASON_NONE;
    unsigned int travel = 0;
    EXPECT_EQ(fader.getLoggingInfo(reason, travel), 0);
    EXPECT_EQ(reason, IFaderElement::REASON_MOTOR);
    EXPECT_EQ(travel, 77u);
}

// setPosition() answers 1 when it sent a move and 0 when the target was unchanged, so both the
// result and the number of recorded moves are checked.
TEST(ElementAdapters, FaderSendsAChangedTargetOnceAndAgainOnlyWhenForced) {
    adaptertest::FakeFader app;
    AppFaderElement fader(5, &app);
    EXPECT_EQ(fader.setPosition(0, 2, false, false), 0);
    EXPECT_TRUE(app.moves.empty()) << "a new adapter's target is 0";
    EXPECT_EQ(fader.setPosition(100, 2, false, false), 1);
    // Emptied so that the counts below start from zero, with 100 as the target last set.
    app.moves.clear();

    // A negative target is a change from 100 and reaches the application as 0. The same -5 again
    // counts as unchanged, and only the last argument, the force flag, gets it sent once more.
    EXPECT_EQ(fader.setPosition(-5, 2, false, false), 1);
    ASSERT_EQ(app.moves.size(), 1u);
    EXPECT_EQ(app.moves[0].position, 0u);
    EXPECT_EQ(app.moves[0].mode, 2);
    EXPECT_EQ(fader.setPosition(-5, 2, false, false), 0);
    EXPECT_EQ(app.moves.size(), 1u);
    EXPECT_EQ(fader.setPosition(-5, 2, false, true), 1);
    EXPECT_EQ(app.moves.size(), 2u);

    CountingObserver entity;
    ASSERT_EQ(fader.registerObserver(entity), 0);
    ASSERT_EQ(fader.unregisterObserver(entity), 0);
    // Two moves from the calls above and one from the entity leaving.
    ASSERT_EQ(app.moves.size(), 3u);
    EXPECT_EQ(app.moves[2].mode, -1) << "leaving the entity sends the target raw";

    // Without an application the getters report the error through status, the setter through its
    // result, and reset() answers false.
    AppFaderElement orphan(1, nullptr);
    unsigned int status = 0;
    EXPECT_EQ(orphan.resolution(&status), 0u);
    EXPECT_EQ(status, 0x80000002u);
    EXPECT_EQ(orphan.setPosition(10, 0, false, false), (kerr_t)0x80000002);
    EXPECT_FALSE(orphan.reset());
}

// The adapter keeps a block of 23 bytes and overlays as many as the caller gives. The first call
// fills it with 1 to 23; the second replaces the first four with 9.
TEST(ElementAdapters, FaderParameterBlockTakesNoMoreThanItsCount) {
    adaptertest::FakeFader app;
    AppFaderElement fader(0, &app);
    unsigned char full[23];
    for (unsigned char i = 0; i < 23; ++i) full[i] = (unsigned char)(i + 1);
    EXPECT_EQ(fader.setIndivParameter(full, 23), 1);
    EXPECT_EQ(app.params[22], 23);
    // Heap-allocated so that a read past four bytes shows under the sanitizer.
    unsigned char* four = new unsigned char[4]{9, 9, 9, 9};
    EXPECT_EQ(fader.setIndivParameter(four, 4), 1);
    EXPECT_EQ(app.paramCount, 4);
    EXPECT_EQ(app.params[0], 9);
    // Index 4 is the first byte past the four new ones and still holds 5 from the first call.
    EXPECT_EQ(app.params[4], 5) << "the rest of the block stays as it was";
    delete[] four;
}

// A new key starts as not conducted, so the first false is no change.
TEST(ElementAdapters, KeyReportsOnlyChangedStates) {
    AppSwitchElement key;
    CountingObserver entity, client;
    ASSERT_EQ(key.registerObserver(entity), 0);
    key.notify(false, 10);
    EXPECT_EQ(entity.changed, 0) << "unchanged";
    key.notify(true, 20);
    key.notify(true, 30);
    EXPECT_EQ(entity.changed, 1);
    // Preset to 1, so that the 0 below shows the status was really written.
    unsigned int status = 1;
    EXPECT_TRUE(key.isConducted(&status));
    EXPECT_EQ(status, 0u);
    // The repeated true at 30 was ignored as a whole, so the time stamp still belongs to the
    // change at 20.
    EXPECT_EQ(key.timestamp(nullptr), 20u);
    ASSERT_EQ(key.registerSecondObserver(client), 0);
    key.notify(false, 40);
    EXPECT_EQ(client.changed, 1);
    EXPECT_EQ(entity.changed, 1);
    EXPECT_EQ(key.requestLogging(), 0);
    EXPECT_EQ(entity.logged, 1) << "logging goes to the entity only";
}

TEST(ElementAdapters, MiniDisplayItems) {
    adaptertest::FakeMiniLcd app;
    // Items 0 to 3 stand for regions 10 to 13; 14 is one past the end.
    AppMiniLcdElement lcd(1, 2, 10, 14, &app);
    EXPECT_EQ(lcd.itemCount(), 4u);
    // Types 8 and 0 lie just outside the accepted range of 1 to 7.
    EXPECT_EQ(lcd.createItem(0, 8, 0, 0, 10, 10), (kerr_t)0x80000002);
    EXPECT_EQ(lcd.createItem(0, 0, 0, 0, 10, 10), (kerr_t)0x80000002);
    EXPECT_EQ(lcd.createItem(4, 1, 0, 0, 10, 10), (kerr_t)0x80000002) << "past the items";
    EXPECT_EQ(lcd.createItem(0, 7, 0, 0, 10, 10), 0);
    // The list holds the calls for this one item only, which also shows that the three refused
    // attempts above never reached the application.
    EXPECT_EQ(app.calls, (std::vector<std::string>{"create 10 2", "geometry", "profile 1", "bar 0 0"}));
    EXPECT_EQ(lcd.createItem(0, 3, 0, 0, 10, 10), (kerr_t)0x80000002) << "in use";
    EXPECT_EQ(lcd.drawBar(0, 5, 6), (kerr_t)0x80000002) << "kind 7 draws no bar";
    EXPECT_EQ(lcd.createItem(1, 5, 0, 0, 10, 10), 0);
    // Type 5 takes profile 0x41, which the fake prints in decimal.
    EXPECT_EQ(app.calls.back(), "profile 65");
    EXPECT_EQ(lcd.drawBar(1, 5, 6), 0);

    ASSERT_EQ(lcd.createItem(2, 1, 0, 0, 10, 10), 0);
    EXPECT_EQ(lcd.drawText(2, "A", 0, 5, 0x23), 0);
    EXPECT_EQ(app.lastCode, 6);
    EXPECT_EQ(app.lastStyle, 0xA0);
    EXPECT_EQ(lcd.drawText(2, "A", 0, 2, 0x32), 0);
    EXPECT_EQ(app.lastCode, 9);
    EXPECT_EQ(app.lastStyle, 0x40);
    EXPECT_EQ(lcd.drawText(1, "A", 0, 0, 0), (kerr_t)0x80000002) << "a bar takes no text";

    CountingObserver entity;
    ASSERT_EQ(lcd.registerObserver(entity), 0);
    app.calls.clear();
    ASSERT_EQ(lcd.unregisterObserver(entity), 0);
    // Item 3 was never created, so region 13 gets no destroy. The frame is hidden last, after the
    // regions are gone.
    EXPECT_EQ(app.calls, (std::vector<std::string>{"destroy 10", "destroy 11", "destroy 12", "frame off"}));

    AppMiniLcdElement orphan(0, 0, 0, 2, nullptr);
    // Item 0 and type 1 are both valid here, so the error can only come from the missing
    // application.
    EXPECT_EQ(orphan.createItem(0, 1, 0, 0, 1, 1), (kerr_t)0x80000010);
}

namespace {

// Hands its ticks out once, as reading clears them. The count is mutable because the interface
// declares the reading call const.
struct FakeEncoder : PLIO::AppEncoder_PrivateInterface {
    mutable int ticks = 4;
    int lastticks(unsigned char, unsigned int* status) const override {
        if (status) *status = 0;
        const int t = ticks;
        ticks = 0;
        return t;
    }
    unsigned int lastspeed(unsigned char, unsigned int* status) const override {
        if (status) *status = 0;
        return 3;
    }
};

// Counts a call before deciding the answer, so refused calls are counted too.
struct FakeBackLight : PLIO::AppLcd_PrivateInterface {
    int calls = 0;
    bool answer = true;
    kerr_t setLcdBackLight(unsigned long, unsigned char) override {
        ++calls;
        return answer ? 0 : (kerr_t)0x80000000;
    }
};

}  // namespace

// Takes the small adapters in turn: encoder, back light, touch, volume and touch panel. The
// observer named entity is shared by touch and volume, so its count carries over from one to the
// other.
TEST(ElementAdapters, EncoderBackLightTouchAndVolume) {
    FakeEncoder encoderApp;
    AppEncoderElement encoder(2, 7, &encoderApp);
    unsigned int status = 1;
    EXPECT_EQ(encoder.round(&status), 7);
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(encoder.lastticks(&status), 4);
    EXPECT_EQ(encoder.lastticks(&status), 0) << "reading clears the ticks";
    EXPECT_EQ(encoder.lastspeed(nullptr), 3u);
    AppEncoderElement orphan(2, 7, nullptr);
    EXPECT_EQ(orphan.round(&status), 0);
    EXPECT_EQ(status, 0x80000002u);
    EXPECT_EQ(orphan.lastticks(&status), 0);
    EXPECT_EQ(status, 0x80000002u);

    FakeBackLight lcdApp;
    AppLcdElement lcd(1, &lcdApp);
    CountingObserver anyone;
    EXPECT_EQ(lcd.registerObserver(anyone), 0);
    // A new adapter holds brightness 0, so setting 0 succeeds without a call.
    EXPECT_EQ(lcd.setLcdBrightness(0), 0);
    EXPECT_EQ(lcdApp.calls, 0) << "unchanged";
    EXPECT_EQ(lcd.setBrightness(9), 0);
    EXPECT_EQ(lcd.getLcdBrigntness(), 9);
    lcdApp.answer = false;
    // The application's own code comes through unchanged, while a missing application gives
    // 0x80000002.
    EXPECT_EQ(lcd.setLcdBrightness(10), (kerr_t)0x80000000);
    EXPECT_EQ(AppLcdElement(1, nullptr).setLcdBrightness(3), (kerr_t)0x80000002);

    AppTouchElement touch;
    CountingObserver entity, client;
    ASSERT_EQ(touch.registerObserver(entity), 0);
    ASSERT_EQ(touch.registerSecondObserver(client), 0);
    touch.notify(true);
    touch.notify(true);
    EXPECT_EQ(entity.changed, 1) << "touch changes go to the entity only";
    EXPECT_EQ(client.changed, 0);

    AppVolumeElement volume;
    IHUIElement* out = reinterpret_cast<IHUIElement*>(&volume);
    EXPECT_EQ(volume.queryInterface("IVolumeElement", out), (kerr_t)0x80000002);
    // This adapter refuses the name without touching the output, whereas the fader sets it to
    // null.
    EXPECT_EQ(out, reinterpret_cast<IHUIElement*>(&volume)) << "left as it was";
    ASSERT_EQ(volume.registerObserver(entity), 0);
    volume.notify(5);
    volume.notify(5);
    // One report from the touch element and two from the volume: unlike a key or touch, the volume
    // reports an equal value again.
    EXPECT_EQ(entity.changed, 3);

    // The panel takes reports without an application. The first argument of notify() is read back
    // as the X coordinate and the fourth as the elapsed time.
    AppTouchPanelElement panel(0, nullptr);
    panel.notify(100, 200, 3, 40, 1);
    EXPECT_EQ(panel.getXCoordinate(), 100);
    EXPECT_EQ(panel.getElapsedTime(), 40u);
}
