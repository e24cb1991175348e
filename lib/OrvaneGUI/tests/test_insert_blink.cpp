// The common insert-indicator blink follows "/Setup/InsertActive/On".
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "OrvaneGUI/OrvaneInsertActiveOnBlinkTimer.h"
#include "RigApp.h"
#include "RigModels.h"

using ORVANE::OrvaneInsertActiveOnBlinkTimer;

// Takes the shared blink timer from refusal without a collection through steady at 1, blinking at
// 0 and steady again. Each new value is set on the scripted node and passed on by models.notify()
// before the timer is checked.
TEST(InsertActiveBlink, BlinksWhileTheNodeIsZeroAndStopsAtPhaseZero) {
    (void)rig::app();
    OrvaneInsertActiveOnBlinkTimer* timer = OrvaneInsertActiveOnBlinkTimer::getInstance();
    EXPECT_EQ(timer->initialize(nullptr), KERR_FAIL);
    EXPECT_EQ(timer->stop(), KERR_FAIL) << "not blinking";

    rig::ScriptedCollection models("/Setup");
    rig::ScriptedModelData& on = models.add("/Setup/InsertActive/On", KVariant(1u));
    // Connected before initialize(), so a blink sent while binding would be counted too.
    QSignalSpy blinks(timer, &OrvaneInsertActiveOnBlinkTimer::blink);
    ASSERT_EQ(timer->initialize(&models), 0);
    EXPECT_FALSE(timer->isBlink());
    EXPECT_EQ(blinks.count(), 0);

    // 1 to 0: the blink starts, its first step half a second later.
    ASSERT_EQ(on.setValue(KVariant(0u), 0), 0);
    models.notify();
    EXPECT_TRUE(timer->isBlink());
    EXPECT_EQ(blinks.count(), 0);
    ASSERT_TRUE(rig::pumpUntil([&] { return blinks.count() >= 1; }, 10000));
    EXPECT_EQ(timer->blinkPhase(), 1);

    // 0 to 1 while blinking: one blink() at phase 0, then steady.
    const int before = blinks.count();
    ASSERT_EQ(on.setValue(KVariant(1u), 0), 0);
    models.notify();
    EXPECT_FALSE(timer->isBlink());
    EXPECT_EQ(timer->blinkPhase(), 0);
    // Compared with the count taken just before the change, since the number of earlier steps
    // depends on timing.
    EXPECT_EQ(blinks.count(), before + 1);
    EXPECT_EQ(timer->stop(), KERR_FAIL);
    // The refused stop() must not send a further blink().
    EXPECT_EQ(blinks.count(), before + 1);
}
