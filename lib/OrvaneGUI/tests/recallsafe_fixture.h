// The recall safe page registered under its name beside the SETUP pages,
// with the addresses of its channel parameters.
#ifndef ORVANEGUI_TESTS_RECALLSAFE_FIXTURE_H
#define ORVANEGUI_TESTS_RECALLSAFE_FIXTURE_H

#include <memory>

#include "OrvaneGUI/Setting/View_SettingRecallSafe.h"
#include "OrvaneGUI/Setting/WidgetButtonForMultiBits.h"
#include "OrvaneGUI/Setting/Widget_SettingPatchScrollArea.h"
#include "setting_fixture.h"

namespace recallsafetest {

// Puts the recall safe page on the root that the base fixture sets up, so a test can open it by
// name as its concrete class and tap its buttons. Parameters are reached through address strings
// built per input channel. The page can be opened only after SetUp has registered its holder.
class RecallSafeTest : public settingtest::SettingTest {
protected:
    void SetUp() override {
        SettingTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so this check keeps
        // the registration below from running on a half-built fixture.
        if (HasFatalFailure()) return;
        safeHolder.reset(new settingtest::SettingHolder<ORVANE::View_SettingRecallSafe>(
            nullptr, "LayerService", "View_SettingRecallSafe", true));
        ASSERT_EQ(root->addViewHolder(*safeHolder), 0);
    }
    void TearDown() override {
        // The root was given the holder by reference, so the base teardown runs first and the
        // holder is released after it.
        SettingTest::TearDown();
        safeHolder.reset();
    }
    // The plain setting page, as a host of loose widgets.
    settingtest::PlainSettingPage* openPlain() { return open<settingtest::PlainSettingPage>("View_SettingPlain"); }
    ORVANE::View_SettingRecallSafe* openSafe(const UIWidgets::ViewOptions& options = UIWidgets::ViewOptions()) {
        return open<ORVANE::View_SettingRecallSafe>("View_SettingRecallSafe", options);
    }
    void tap(UIWidgets::PAButton* b) {
        // A null button ends only this helper; the calling test carries on with the failure
        // recorded.
        ASSERT_NE(b, nullptr);
        (void)b->press();
        (void)b->release();
        settle();
    }
    static std::string targetOf(unsigned channel) {
        // The channel number goes in unchanged: 3 gives
        // "/Setup/RecallSafe:0/KR:0/InputChannel:3/Target:0".
        return "/Setup/RecallSafe:0/KR:0/InputChannel:" + std::to_string(channel) + "/Target:0";
    }
    static std::string safeOnOf(unsigned channel) {
        return "/Setup/RecallSafe:0/KR:0/InputChannel:" + std::to_string(channel) + "/SafeOn:0";
    }

    std::unique_ptr<UIWidgets::ViewHolder> safeHolder;
};

}  // namespace recallsafetest

#endif
