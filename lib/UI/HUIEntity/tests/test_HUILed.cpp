// The LED and LED-row entities over recording elements: what they show,
// when, and the disabled state.
#include <gtest/gtest.h>

#include <vector>

#include "UI/HUIEntity/HUILed.h"
#include "UI/HUISystem/System/tests/panel_models.h"
#include "UI/HUISystem/System/tests/system_fakes.h"

using namespace HUISYSTEM;

namespace {

const char kLedSetting[] = "/Mixing/InputChannel:0/Fader:0/On:0";
typedef std::vector<Expression::ColorFormat> Colours;

// Stands in for an LED element and keeps each colour in the order it arrived, so a test can check
// both the last colour and how many were sent. The setters that no test looks at just report
// success.
struct RecordingLed : paneltest::OneObserverElement, ILEDElement {
    Colours shown;
    std::vector<int> fades;
    kerr_t queryInterface(const char* name, IHUIElement*& out) override {
        return answerInterface(name, "ILEDElement", static_cast<ILEDElement*>(this), out);
    }
    kerr_t setColor(const Expression::ColorFormat& c) override {
        shown.push_back(c);
        return 0;
    }
    Expression::ColorFormat color(unsigned int*) const override { return shown.empty() ? 0 : shown.back(); }
    unsigned short getLedType() override { return 1; }
    kerr_t setFadeInOutSetting(unsigned char v, unsigned char s) override {
        // Both arguments are packed into one number: 100 and 1 give 1001, 100 and 0 give 1000.
        // Pairs stay distinct only while the second argument is below 10.
        fades.push_back(v * 10 + s);
        return 0;
    }
    kerr_t setLedBlink(LedBlinkType, bool) override { return 0; }
    kerr_t setLedBrightness(unsigned short, LED_ELEMENT_INDIV_COLOR) override { return 0; }
    kerr_t setLedOnOff(bool, LED_ELEMENT_INDIV_COLOR) override { return 0; }
    kerr_t setLedCtrlGoup(unsigned char) override { return 0; }
};

// A row of 15 LEDs that stores whole patterns. The entity takes its pattern length from
// staticSize(), so changing the 15 here also changes the lengths the indicator test expects.
struct RecordingRow : paneltest::OneObserverElement, ILEDsElement {
    std::vector<Colours> shown;
    kerr_t queryInterface(const char* name, IHUIElement*& out) override {
        return answerInterface(name, "ILEDsElement", static_cast<ILEDsElement*>(this), out);
    }
    unsigned long staticSize() const override { return 15; }
    kerr_t setColors(const Expression::ColorFormat* c, unsigned long n) override {
        // The range is copied, so a recorded pattern stays as it was sent even if the caller
        // reuses its buffer.
        shown.push_back(Colours(c, c + n));
        return 0;
    }
    kerr_t getColors(Expression::ColorFormat*, unsigned long) const override { return 0; }
    kerr_t setLedsCtrlGoup(unsigned char) override { return 0; }
};

// Both recording elements are registered, but each test creates only the entity it needs. The
// entities look their element up by name in initialize(), and then the model's notice or a direct
// call drives them.
class LedEntityTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(models.ok());
        ASSERT_EQ(system.initialize(mutex, 10, wake, models.collection, models.expressions), 0);
        (void)system.show();
        view.reset(new paneltest::PlainView(&system));
        (void)view->show();
        // The registry receives the addresses of fixture members, so the names must be removed in
        // TearDown, before led and row are destroyed.
        ASSERT_EQ(_registElements("PNFD", "Led", {&led}), 0);
        ASSERT_EQ(_registElements("PNFD", "Ring", {&row}), 0);
    }
    void TearDown() override {
        // Both entities hold the view's raw pointer and go first; reset() on the one a test never
        // made does nothing.
        ledEntity.reset();
        ring.reset();
        view.reset();
        (void)_unregistElements("PNFD");
    }
    // Sets the value with origin 0 and then announces it. Without notify() the entity would not
    // hear of the change within the test.
    void write(unsigned int v) {
        ModelFramework::IModelData* d = nullptr;
        ASSERT_GE(models.collection.getModelData(d, kLedSetting, strlen(kLedSetting)), 0);
        ASSERT_NE(d, nullptr);
        ASSERT_GE(d->setValue(KVariant(v), 0), 0);
        (void)d->release();
        models.notify();
    }

    paneltest::PanelModels models;
    PNLMutex mutex{"LedEntityTest"};
    paneltest::WakeCounter wake;
    paneltest::TestSystem system;
    std::unique_ptr<HUIView> view;
    RecordingLed led;
    RecordingRow row;
    std::unique_ptr<HUILed> ledEntity;
    std::unique_ptr<HUIIndicator> ring;
};

}  // namespace

// The order of calls matters here: the entity is checked before it has an element, then disabled,
// then enabled, and the count of recorded colours shows which steps sent something.
TEST_F(LedEntityTest, LedShowsItsParameterOnlyWhenEnabled) {
    write(1);
    ledEntity.reset(new HUILed(view.get()));
    ASSERT_EQ(ledEntity->setParameterName(kLedSetting, 0, false), 0);
    ASSERT_EQ(ledEntity->enableFadeOut(), ERR_NOT_FOUND) << "no element yet";
    ASSERT_EQ(ledEntity->initialize("PNFD/Led", 1), 0);
    EXPECT_EQ(led.shown, (Colours{0})) << "disabled: off";
    ASSERT_EQ(ledEntity->setColor(0x00FF0000u), 0);
    EXPECT_EQ(led.shown.back(), 0u) << "disabled: a colour shows off";
    ledEntity->setEnabled(true);
    // The two entries are the off colour from initialize() and the one from setColor() while
    // disabled. Enabling adds no third, so a caller has to set a colour or update to light the
    // LED.
    EXPECT_EQ(led.shown.size(), 2u) << "enabling alone shows nothing";
    (void)ledEntity->setColor(0x0000FF00u);
    EXPECT_EQ(led.shown.back(), 0x0000FF00u);
    // Without an expression the parameter has no colour: a change turns it off.
    write(0);
    EXPECT_EQ(led.shown.back(), 0u) << "the LED follows the parameter";
    EXPECT_EQ(ledEntity->color(), 0u);
    ASSERT_EQ(ledEntity->enableFadeOut(), 0);
    ASSERT_EQ(ledEntity->disableFadeOut(), 0);
    EXPECT_EQ(led.fades, (std::vector<int>{1001, 1000}));
}

TEST_F(LedEntityTest, IndicatorKeepsTheRowLengthAndSendsAShorterPatternAgain) {
    ring.reset(new HUIIndicator(view.get()));
    ASSERT_EQ(ring->initialize("PNFD/Ring", 1), 0);
    ASSERT_EQ(ring->pattern().size(), 15u);
    ASSERT_EQ(ring->setEnabled(true), 0);
    // Drops whatever initialize() and setEnabled() sent, so the counts below start at the first
    // setPattern().
    row.shown.clear();
    const Colours three = {0xFF000000u, 0x00FF0000u, 0x0000FF00u};
    ASSERT_EQ(ring->setPattern(three), 0);
    // The three colours fill the front of the row and the other 12 entries are 0, so no LED keeps
    // an older colour.
    Colours expected(15, 0u);
    std::copy(three.begin(), three.end(), expected.begin());
    ASSERT_EQ(row.shown.size(), 1u);
    EXPECT_EQ(row.shown.back(), expected);
    // The comparison is made between the given pattern and the stored, padded one. Three entries
    // never equal 15, so the same short pattern goes out twice, while the full 15-entry form is
    // recognised as equal and skipped.
    ASSERT_EQ(ring->setPattern(three), 0);
    EXPECT_EQ(row.shown.size(), 2u) << "15 stored entries differ from 3";
    ASSERT_EQ(ring->setPattern(expected), 0);
    EXPECT_EQ(row.shown.size(), 2u) << "an equal pattern changes nothing";
    // Disabling sends at once, without waiting for an update, and blanks the full length of the
    // row.
    ASSERT_EQ(ring->setEnabled(false), 0);
    EXPECT_EQ(row.shown.back(), Colours(15, 0u));
}
