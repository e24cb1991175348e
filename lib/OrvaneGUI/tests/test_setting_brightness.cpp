// The Brightness page: its layout, the bank its controls follow, the
// power-saving time's text and the pull-down that chooses it.
#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "OrvaneGUI/Setting/View_SettingBrightness.h"
#include "setting_fixture.h"

namespace {

using ORVANE::View_SettingBrightness;

// Holds the number of the bank the page's controls follow; SetUp writes 0, so a test starts on
// bank 0.
const char kBrightTestSelect[] = "/StaticSetup/Brightness:0/Select:0";

// Puts the bank number in as the element index: bank 1 with "PowerSavingSecond" gives
// "/StaticSetup/Brightness:0/Bank:1/PowerSavingSecond:0". The string is a temporary at the call,
// so its c_str() must not be kept past that statement.
std::string brightTestBank(unsigned bank, const char* item) {
    return "/StaticSetup/Brightness:0/Bank:" + std::to_string(bank) + "/" + item + ":0";
}

class BrightnessTest : public settingtest::SettingTest {
protected:
    void SetUp() override {
        SettingTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // checked here before root is used.
        if (HasFatalFailure()) return;
        holder.reset(new settingtest::SettingHolder<View_SettingBrightness>(nullptr, "LayerService",
                                                                            "View_SettingBrightness", true));
        ASSERT_EQ(root->addViewHolder(*holder), 0);
        // Bank 0 selected and 65535 in both banks, which the page shows as "Never", give every
        // test the same start whatever the store held.
        write(kBrightTestSelect, KVariant(0u));
        for (unsigned bank : {0u, 1u}) write(brightTestBank(bank, "PowerSavingSecond").c_str(), KVariant(65535u));
    }
    void TearDown() override {
        // The root was given the holder by reference, so the holder is destroyed after the base
        // teardown, not before it.
        SettingTest::TearDown();
        holder.reset();
    }
    View_SettingBrightness* openPage() { return open<View_SettingBrightness>("View_SettingBrightness"); }
    // Address of the data bound to slot 0, or an empty string for a null or unbound widget. An
    // unbound control therefore fails the prefix check instead of crashing the test.
    static QString boundTo(const UIWidgets::PAWidget* w) {
        ModelFramework::IModelData* d = w != nullptr ? w->modelData(0) : nullptr;
        return d != nullptr ? QString::fromLatin1(d->address()) : QString();
    }
    std::unique_ptr<UIWidgets::ViewHolder> holder;
};

TEST_F(BrightnessTest, SelectingABankRebindsEveryControl) {
    View_SettingBrightness* page = openPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->findChild<QWidget*>("brightness_slider_screen")->geometry(), QRect(456, 158, 238, 46));
    EXPECT_EQ(page->findChild<QWidget*>("brightness_slider_panel")->geometry(), QRect(456, 317, 238, 46));
    ASSERT_NE(page->powerSavingButton(), nullptr);
    EXPECT_EQ(page->powerSavingButton()->geometry(), QRect(477, 79, 196, 42));
    // The two banks get different times, so the button's title tells which bank it reads: 300 s is
    // 5 minutes, 7200 s is 2 hours.
    write(brightTestBank(0, "PowerSavingSecond").c_str(), KVariant(300u));
    write(brightTestBank(1, "PowerSavingSecond").c_str(), KVariant(7200u));
    EXPECT_EQ(page->powerSavingButton()->title(), QStringLiteral("5 Minutes"));
    (void)rig::grabWidget(*page, rig::outputDir(), "setting_brightness");

    // Sliders, value labels and the Light and Dark buttons carry "#SEL_BANK".
    std::vector<UIWidgets::PAWidget*> bound;
    // The selection goes by the parameter name with its placeholder, not by the resolved address,
    // and is made once, so the same widgets are checked after each switch.
    for (UIWidgets::PAWidget* w : page->findChildren<UIWidgets::PAWidget*>())
        if (w->parameterName(0).startsWith(QLatin1String("#SEL_BANK"))) bound.push_back(w);
    // Without the count, the loops below would pass on an empty list.
    EXPECT_EQ(bound.size(), 6u);
    // The page stands on bank 0, so going to 1 first makes both passes a real change.
    for (unsigned bank : {1u, 0u}) {
        write(kBrightTestSelect, KVariant(bank));
        const QString node = QStringLiteral("/StaticSetup/Brightness:0/Bank:%1/").arg(bank);
        for (UIWidgets::PAWidget* w : bound) EXPECT_TRUE(boundTo(w).startsWith(node)) << boundTo(w).toStdString();
        EXPECT_EQ(page->powerSavingButton()->title(), bank == 1 ? QStringLiteral("2 Hours") : QStringLiteral("5 Minutes"));
    }
}

TEST_F(BrightnessTest, StoredTimesReadAsTheirTextsAndOthersAsNever) {
    View_SettingBrightness* page = openPage();
    ASSERT_NE(page, nullptr);
    struct Case {
        unsigned stored;
        const char* shown;
    };
    // 45 has no text of its own and falls back to "Never", like 65535; 14400 s is 4 hours.
    for (const Case& c : {Case{45, "Never"}, Case{30, "30 Seconds"}, Case{14400, "4 Hours"}, Case{65535, "Never"}}) {
        write(brightTestBank(0, "PowerSavingSecond").c_str(), KVariant(c.stored));
        EXPECT_EQ(page->powerSavingButton()->title(), QLatin1String(c.shown)) << c.stored;
    }
    // Only the low 16 bits count (a wider parameter in the time's slot).
    page->setParameterName(QLatin1String(kModule), View_SettingBrightness::SLOT_POWER_SAVING, true);
    // 65536 + 30 is 0x1001E, whose low 16 bits are 30. The last case left the title at "Never", so
    // the new text must come from this write.
    write(kModule, KVariant(65536u + 30u));
    EXPECT_EQ(page->powerSavingButton()->title(), QStringLiteral("30 Seconds"));
}

TEST_F(BrightnessTest, ThePullDownListsTheTimesAndWritesTheChosenOne) {
    View_SettingBrightness* page = openPage();
    ASSERT_NE(page, nullptr);
    write(brightTestBank(0, "PowerSavingSecond").c_str(), KVariant(600u));
    click(page->powerSavingButton(), QPoint(20, 20));
    settle();
    ORVANE::Widget_PopupMenu* menu = page->powerSavingPopup();
    ASSERT_NE(menu, nullptr);
    // Hangs centred from the button at (477, 79, 196, 42): its top is 79 + 42 = 121, and it
    // reaches 10 pixels past either side.
    EXPECT_EQ(menu->frameRect(), QRect(467, 121, 216, 292));
    EXPECT_EQ(menu->titles(), page->powerSavingTexts());
    const QStringList expected = {"30 Seconds", "2 Minutes", "5 Minutes", "10 Minutes", "15 Minutes",
                                  "30 Minutes", "1 Hour",    "2 Hours",   "4 Hours",    "Never"};
    EXPECT_EQ(page->powerSavingTexts(), expected);
    EXPECT_EQ(menu->nozzleType(), ORVANE::Widget_PopupMenu::NOZZLE_TOP);
    (void)rig::grabWidget(*page, rig::outputDir(), "setting_brightness_pulldown");

    // A second opening leaves one pull-down.
    EXPECT_EQ(page->showPowerSavingTimePopup(), 0);
    // The search goes through all descendants, so a pull-down left over from the first opening
    // would be counted too.
    EXPECT_EQ(page->findChildren<ORVANE::Widget_PopupMenu*>().size(), 1);

    struct Case {
        int index;
        unsigned written;
    };
    // Indices follow the text list, 0 to 9. The out-of-range -1 and 10 come after 9 and must leave
    // 65535 in the store; index 0 at the end shows that a valid choice still gets through.
    for (const Case& c : {Case{8, 14400}, Case{9, 65535}, Case{-1, 65535}, Case{10, 65535}, Case{0, 30}}) {
        page->selectPowerSavingTimePopup(c.index);
        settle();
        EXPECT_EQ(read(brightTestBank(0, "PowerSavingSecond").c_str()).toUInt32(), c.written) << c.index;
    }
    EXPECT_EQ(page->powerSavingButton()->title(), QStringLiteral("30 Seconds"));
}

}  // namespace
