// The number pages and the delay page: what they show, what a confirmed
// text writes through the parameter's expression, what they refuse, and
// when they close without writing.
#include "Expression/DelayTimeExpressions.h"
#include "ModelFramework/IModelData.h"
#include "OrvaneGUI/Common/EffectType.h"
#include "OrvaneGUI/Keyboard/View_KeyboardDelayTime.h"
#include "OrvaneGUI/Keyboard/View_KeyboardNumeric.h"
#include "entry_values_fixture.h"

using ORVANE::OrvaneChInfo;
using ORVANE::View_KeyboardDelayTime;
using ORVANE::View_KeyboardNumeric;

namespace {

// The recorder's form of a warning: the id, a bar, then the message text. Both parts are compared,
// so a changed text fails these tests too.
const char kInvalid[] = "WMID_INVALID_VALUE|Invalid Value!";
const char kPflTrim[] = "/Setup/Cue:0/Input:0/Trim:0";
const char kDelay[] = "/Mixing/InputChannel:0/Delay:0/Time:0";
const char kWeight[] = "/Mixing/InputChannel:0/AutoMixer:0/Weight:0";

// Gives the address under which the tests read and write the store directly, so a page's write is
// checked without going through the page.
QString gainOf(int id) { return entryvalues::channelAddress(OrvaneChInfo::CH_CAT_INPUT, id) + "/Input:0/Gain:0"; }

UIWidgets::ViewOptions channelOption(int id) {
    return {{QStringLiteral("_ChInfo"), entryvalues::packed(OrvaneChInfo::CH_CAT_INPUT, id)}};
}

using NumericPagesTest = entryvalues::EntryValuesTest;

// The pages are opened without options, so this covers only the parts that do not depend on a
// channel or an address.
TEST_F(NumericPagesTest, EachPageHasItsTitleFieldAndPad) {
    // The titles are Qt resource paths of pictures, so the test compares which picture is named
    // and not a visible text.
    const struct {
        const char* name;
        const char* title;
    } pages[] = {
        {"View_KeyboardInputGain", ":/Input/inp_key_ttl_dgain"},
        {"View_KeyboardOutGain", ":/Output/opy_key_ttl_outgain"},
        {"View_KeyboardPFLTrim", ":/Service/Monitor/mon_key_ttl_pfltrim"},
        {"View_KeyboardRTAOffset", ":/Setting/Preference/preference_ttl_rta_offset_keyboard"},
        {"View_KeyboardAutoMixerWeight", ":/Service/AutoMixer/automixer_ttl_weight_keyboard"},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.name);
        View_KeyboardNumeric* v = open<View_KeyboardNumeric>(p.name, {});
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->objectName().toStdString(), p.name);
        EXPECT_EQ(title(*v).toStdString(), p.title);
        EXPECT_EQ(v->size(), QSize(800, 434));
        ASSERT_NE(v->lineEdit(), nullptr);
        EXPECT_EQ(v->lineEdit()->geometry(), QRect(250, 80, 300, 50));
        ASSERT_NE(v->keyboard(), nullptr);
        EXPECT_EQ(v->keyboard()->keyboardType(), ORVANE::Widget_SoftKeyboard::Numeric);
        EXPECT_EQ(v->keyboard()->geometry(), QRect(0, 178, 800, 256));
        EXPECT_TRUE(v->okButton()->isVisible());
        EXPECT_TRUE(v->cancelButton()->isVisible());
        closeAll();
    }
}

// The store holds hundredths: -1200 is shown as a text containing 12, and a typed 6 is written as
// 600. Channel 1 gets a value of its own beforehand so that a write to the wrong channel would be
// noticed.
TEST_F(NumericPagesTest, InputGainShowsTheNamedChannelAndWritesTheTypedValue) {
    select(OrvaneChInfo::CH_CAT_INPUT, 2);
    set(gainOf(2), KVariant(-1200));
    set(gainOf(1), KVariant(300));
    View_KeyboardNumeric* v = open<View_KeyboardNumeric>("View_KeyboardInputGain", channelOption(2));
    ASSERT_NE(v, nullptr);
    // On the channel page the edited parameter sits in slot 1, whereas the address pages further
    // down have theirs in slot 0.
    ASSERT_NE(v->modelData(1), nullptr);
    EXPECT_EQ(v->modelData(1)->address(), gainOf(2).toStdString());
    const QString shown = v->lineEdit()->text();
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.contains(QLatin1String("12"))) << shown.toStdString();
    (void)grab(*v, "input_gain_page.png");

    // Digits on the pad and its Enter.
    focusField(v->lineEdit());
    // The shown text has to be selected first so that the typed 6 replaces it; otherwise the digit
    // would be added to the number already there.
    v->lineEdit()->lineEdit()->lineEdit()->selectAll();
    keyboardtest::type(*v->keyboard(), "6");
    keyboardtest::touch(v->keyboard()->key(Qt::Key_Enter));
    rig::pumpPosted();
    EXPECT_TRUE(closed());
    EXPECT_EQ(signedNumber(gainOf(2)), 600);
    EXPECT_EQ(signedNumber(gainOf(1)), 300) << "the other channel is untouched";
    EXPECT_EQ(warnings.take(), std::vector<std::string>{});

    // Beyond the range: the expression's limit is written.
    v = open<View_KeyboardNumeric>("View_KeyboardInputGain", channelOption(2));
    ASSERT_NE(v, nullptr);
    // The limit is asked from the parameter and not written down here, and it is read before the
    // page closes. 9999 would be 999900 in the store, so the limit is what arrives instead.
    const int maximum = v->modelData(1)->maximumValue().toInt32();
    retype(v->lineEdit(), "9999");
    pressKey(v->lineEdit(), Qt::Key_Return);
    EXPECT_TRUE(closed());
    EXPECT_EQ(signedNumber(gainOf(2)), maximum);
}

// The text "dB" holds no number, so there is nothing to write. The page must then keep both the
// text and the old value, so that the user can correct the entry.
TEST_F(NumericPagesTest, ARefusedTextStaysWithAWarningAndCancellingWritesNothing) {
    select(OrvaneChInfo::CH_CAT_INPUT, 2);
    set(gainOf(2), KVariant(0));
    View_KeyboardNumeric* v = open<View_KeyboardNumeric>("View_KeyboardInputGain", channelOption(2));
    ASSERT_NE(v, nullptr);
    retype(v->lineEdit(), "dB");
    pressKey(v->lineEdit(), Qt::Key_Enter);
    EXPECT_EQ(warnings.take(), std::vector<std::string>{kInvalid});
    EXPECT_TRUE(isOpen("View_KeyboardInputGain"));
    EXPECT_EQ(v->lineEdit()->text().toStdString(), "dB");
    EXPECT_EQ(signedNumber(gainOf(2)), 0);

    // The first pass begins with the page that the refusal left open. Each pass ends by opening a
    // new one, so the next pass again has a page to type into.
    for (bool close : {false, true}) {
        SCOPED_TRACE(close ? "Close" : "Cancel");
        retype(v->lineEdit(), "5");
        // The header's buttons are switched by setting the type and then calling
        // updateHeaderButton, which must happen before the close button is touched. The type is
        // put back after the closing, because the view outlives it and the next pass needs Cancel
        // again.
        if (close) {
            (void)v->setHeaderButtonType(ORVANE::View_AbstractIncoming::HEADER_BUTTON_CLOSE);
            (void)v->updateHeaderButton();
        }
        keyboardtest::touch(close ? v->closeButton() : v->cancelButton());
        rig::pumpPosted();
        EXPECT_TRUE(closed());
        // The typed 5 would have been stored as 500, so a 0 here shows that neither button
        // confirmed it.
        EXPECT_EQ(signedNumber(gainOf(2)), 0);
        (void)v->setHeaderButtonType(ORVANE::View_AbstractIncoming::HEADER_BUTTON_CANCEL_OK);
        v = open<View_KeyboardNumeric>("View_KeyboardInputGain", channelOption(2));
        ASSERT_NE(v, nullptr);
    }
}

TEST_F(NumericPagesTest, AChannelPageFollowsOnlyItsOwnChannel) {
    select(OrvaneChInfo::CH_CAT_INPUT, 2);
    set(gainOf(2), KVariant(100));
    View_KeyboardNumeric* v = open<View_KeyboardNumeric>("View_KeyboardInputGain", channelOption(2));
    ASSERT_NE(v, nullptr);
    select(OrvaneChInfo::CH_CAT_INPUT, 2);
    EXPECT_TRUE(staysOpen("View_KeyboardInputGain")) << "the same channel again changes nothing";
    // Leaves an unconfirmed 7 in the field. Had the closing written it, the store would hold 700
    // and not the 100 checked below.
    retype(v->lineEdit(), "7");
    select(OrvaneChInfo::CH_CAT_INPUT, 4);
    EXPECT_TRUE(closed());
    EXPECT_EQ(signedNumber(gainOf(2)), 100) << "closed without writing";

    // An invalid channel keeps the previous one.
    select(OrvaneChInfo::CH_CAT_INPUT, 2);
    // The plus sign turns the constant into a plain number for the option. The page is expected to
    // stay with channel 2 from its previous opening, both in chInfo() and in the bound address.
    v = open<View_KeyboardNumeric>("View_KeyboardInputGain",
                                   {{QStringLiteral("_ChInfo"), +OrvaneChInfo::INVALID_DATA}});
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->chInfo().toData(), entryvalues::packed(OrvaneChInfo::CH_CAT_INPUT, 2));
    ASSERT_NE(v->modelData(1), nullptr);
    EXPECT_EQ(v->modelData(1)->address(), gainOf(2).toStdString());
}

// Three cases are told apart: an address given, the option missing, and the option present but
// empty. A missing option keeps the last parameter; an empty one removes it.
TEST_F(NumericPagesTest, AnAddressPageKeepsOrDropsItsParameter) {
    set(QLatin1String(kPflTrim), KVariant(-300));
    View_KeyboardNumeric* v =
        open<View_KeyboardNumeric>("View_KeyboardPFLTrim", {{QStringLiteral("_MMSAddress"), QLatin1String(kPflTrim)}});
    ASSERT_NE(v, nullptr);
    const QString shown = v->lineEdit()->text();
    EXPECT_FALSE(shown.isEmpty());
    closeAll();

    v = open<View_KeyboardNumeric>("View_KeyboardPFLTrim", {});
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->modelData(0), nullptr) << "no address: the last parameter";
    // The same text as in the first opening shows that the page is still bound to the trim and
    // reads its stored value again.
    EXPECT_EQ(v->lineEdit()->text(), shown);
    retype(v->lineEdit(), "5");
    ok(*v);
    EXPECT_TRUE(closed());
    EXPECT_EQ(signedNumber(QLatin1String(kPflTrim)), 500);

    v = open<View_KeyboardNumeric>("View_KeyboardPFLTrim", {{QStringLiteral("_MMSAddress"), QString("")}});
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->modelData(0), nullptr) << "an empty address edits nothing";
    EXPECT_TRUE(v->lineEdit()->text().isEmpty());
    // With no parameter bound, confirming still closes the page, but the 3 goes nowhere: the trim
    // stays at 500 and does not become 300.
    retype(v->lineEdit(), "3");
    ok(*v);
    EXPECT_TRUE(closed());
    EXPECT_EQ(signedNumber(QLatin1String(kPflTrim)), 500);
}

TEST_F(NumericPagesTest, TheWeightPageClosesItsOwnLayer) {
    set(QLatin1String(kWeight), KVariant(0));
    View_KeyboardNumeric* v = open<View_KeyboardNumeric>("View_KeyboardAutoMixerWeight",
                                                         {{QStringLiteral("_MMSAddress"), QLatin1String(kWeight)}});
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(isOpen("View_KeyboardAutoMixerWeight"));
    retype(v->lineEdit(), "-3");
    keyboardtest::touch(v->keyboard()->key(Qt::Key_Enter));
    rig::pumpPosted();
    // This page lives on a layer of its own, so the layer has to be named here; the other tests
    // rely on the default argument of closed().
    EXPECT_TRUE(closed("LayerLibrarySub"));
    // The weight started at 0, so any other value proves that Enter wrote the entry before the
    // page closed. The exact stored number is left open.
    EXPECT_NE(signedNumber(QLatin1String(kWeight)), 0);
}

// ---- delay

class DelayPageTest : public entryvalues::EntryValuesTest {
protected:
    // The frame rate and the sample rate are set through static functions and would carry over
    // into other tests, so both are put back here. The length 6 counts the five digits of "48000"
    // and the closing zero byte.
    void TearDown() override {
        (void)Expression::DelayTimeFrameExpression::setFrameRateType(KVariant(0u));
        (void)Expression::DelayTimeSampleExpression::setSampleType(KVariant("48000", 6));
        EntryValuesTest::TearDown();
    }
    View_KeyboardDelayTime* openDelay(const char* unit) {
        UIWidgets::ViewOptions options{{QStringLiteral("_Title"), QStringLiteral("DelayTime")},
                                       {QStringLiteral("_MMSAddress"), QLatin1String(kDelay)}};
        // A null unit leaves the option out, which is not the same as handing the page an empty
        // unit.
        if (unit != nullptr) options.insert(QStringLiteral("_Unit"), QLatin1String(unit));
        return open<View_KeyboardDelayTime>("View_KeyboardDelayTime", options);
    }
};

TEST_F(DelayPageTest, EveryUnitShowsAndWritesThroughItsExpression) {
    const struct Case {
        // The name has to match exactly. "Meter" with a capital letter is not the metre unit:
        // 12345 shows as 12.34 and a typed 2 becomes 2000, just as for ms, although the label
        // still says "Meter".
        const char* unit;
        // A stored 1000 is one millisecond. At 48000 samples per second that makes 48 samples, and
        // with the frame type set below, a stored 1000000 is one second, shown as 60.00 frames.
        unsigned int stored;
        // Digits beyond the shown ones are dropped and not rounded up, so 12345 reads 12.34. The
        // sample count is padded with blanks to five characters, which the comparison includes.
        const char* shown;
        // A blank inside the number is skipped, so "1 5" is 15 ms. One metre is stored as 2910,
        // and "12m" as 34920, twelve times that; a unit letter without a number is refused.
        const char* typed;  // null: confirm the shown text
        long long written;  // -1: refused, stays open
    } cases[] = {
        {"ms", 12345, "12.34", "1 5", 15000},
        {"ms", 0, "0.00", "1.5k", 1000000},
        {"ms", 5000, "5.00", "12ms", -1},
        {"meter", 10000, "3.4", "1", 2910},
        {"meter", 0, "0.0", "12m", 34920},  // the store keeps its step
        {"meter", 10000, "3.4", "m", -1},
        {"feet", 10000, "11.3", "x", -1},
        {"sample", 1000, "   48", nullptr, 1000},
        {"frame", 1000000, "60.00", nullptr, 1000000},
        {"frame", 1000000, "60.00", "f", -1},
        {"Meter", 12345, "12.34", "2", 2000},
    };
    (void)Expression::DelayTimeSampleExpression::setSampleType(KVariant("48000", 6));
    (void)Expression::DelayTimeFrameExpression::setFrameRateType(KVariant(6u));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + (c.typed != nullptr ? c.typed : "(unchanged)"));
        set(QLatin1String(kDelay), KVariant(c.stored));
        View_KeyboardDelayTime* v = openDelay(c.unit);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->lineEdit()->text().toStdString(), c.shown);
        ASSERT_NE(v->unitLabel(), nullptr);
        EXPECT_EQ(v->unitLabel()->title().toStdString(), c.unit);
        // Without a typed text the shown one is confirmed as it stands, and it has to come back as
        // the same stored value: 1000 shows as 48 samples and is written as 1000 again.
        if (c.typed != nullptr) retype(v->lineEdit(), c.typed);
        ok(*v);
        if (c.written < 0) {
            EXPECT_EQ(warnings.take(), std::vector<std::string>{kInvalid});
            EXPECT_TRUE(isOpen("View_KeyboardDelayTime"));
            // A row that expects a refusal must give a typed text, since it is compared here and a
            // null pointer could not be.
            EXPECT_EQ(v->lineEdit()->text().toStdString(), c.typed);
            EXPECT_EQ(number(QLatin1String(kDelay)), c.stored);
            closeAll();
        } else {
            EXPECT_TRUE(closed());
            EXPECT_EQ(warnings.take(), std::vector<std::string>{});
            // The expected value is signed because of its -1 marker, so the stored number is
            // widened to the same type before comparing.
            EXPECT_EQ((long long)number(QLatin1String(kDelay)), c.written);
        }
    }
}

// Slot 2 holds the name of the effect's plugin parameter. The openings follow each other on
// purpose, since each one shows what the page carries over from the one before.
TEST_F(DelayPageTest, AnEffectOpeningBindsThePluginNameUntilTheNextOpening) {
    View_KeyboardDelayTime* v = open<View_KeyboardDelayTime>(
        "View_KeyboardDelayTime",
        {{QStringLiteral("_Unit"), QStringLiteral("ms")},
         {QStringLiteral("_MMSAddress"), QLatin1String(kDelay)},
         {QStringLiteral("_FX_KIND"), QVariant::fromValue(ORVANE::EffectType::KIND_FX1)},
         {QStringLiteral("_FX_ID"), 3u}});
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->parameterName(2).toStdString(), "/FX/FX:1/Param:0/PluginName:0");
    closeAll();
    // Kind 5 matches no effect, so the address bound by the first opening has to remain, even
    // though a new id comes with it.
    v = open<View_KeyboardDelayTime>("View_KeyboardDelayTime", {{QStringLiteral("_FX_KIND"), 5u}, {QStringLiteral("_FX_ID"), 7u}});
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->parameterName(2).toStdString(), "/FX/FX:1/Param:0/PluginName:0") << "an unknown kind keeps it";
    closeAll();
    v = open<View_KeyboardDelayTime>("View_KeyboardDelayTime",
                                     {{QStringLiteral("_FX_KIND"), 2u}, {QStringLiteral("_FX_ID"), 7u}});
    ASSERT_NE(v, nullptr);
    // For kind 2 the id selects the unit in the address, but not one to one: id 7 leads to
    // InsFX:3.
    EXPECT_EQ(v->parameterName(2).toStdString(), "/FX/InsFX:3/Param:0/PluginName:0");
    closeAll();
    v = open<View_KeyboardDelayTime>("View_KeyboardDelayTime", {{QStringLiteral("_Unit"), QStringLiteral("ms")}});
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->parameterName(2).isEmpty()) << "no effect: unbound";
    EXPECT_EQ(v->modelData(2), nullptr);
}

// The page watches the selected channel only if its options name one. The same change from channel
// 0 to channel 5 therefore leaves the first opening alone and closes the second.
TEST_F(DelayPageTest, OnlyAChannelOpeningClosesOnAnotherSelection) {
    select(OrvaneChInfo::CH_CAT_INPUT, 0);
    set(QLatin1String(kDelay), KVariant(1000u));
    View_KeyboardDelayTime* v = openDelay("ms");
    ASSERT_NE(v, nullptr);
    select(OrvaneChInfo::CH_CAT_INPUT, 5);
    EXPECT_TRUE(staysOpen("View_KeyboardDelayTime")) << "no channel named";
    closeAll();

    select(OrvaneChInfo::CH_CAT_INPUT, 0);
    v = open<View_KeyboardDelayTime>("View_KeyboardDelayTime",
                                     {{QStringLiteral("_MMSAddress"), QLatin1String(kDelay)},
                                      {QStringLiteral("_ChInfo"), entryvalues::packed(OrvaneChInfo::CH_CAT_INPUT, 0)}});
    ASSERT_NE(v, nullptr);
    retype(v->lineEdit(), "9");
    select(OrvaneChInfo::CH_CAT_INPUT, 5);
    EXPECT_TRUE(closed());
    // The 9 was never confirmed, so the store must still hold the value set at the start.
    EXPECT_EQ(number(QLatin1String(kDelay)), 1000u);

}

}  // namespace
