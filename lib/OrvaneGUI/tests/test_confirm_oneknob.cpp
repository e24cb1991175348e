// The one-knob and graphic-EQ link questions: their texts, what OK writes,
// the channels the link question refuses, and what withdraws it.
#include "OrvaneGUI/Confirm/View_ConfirmOneKnob.h"
#include "confirm_fixture.h"

using confirmtest::ConfirmTest;
using confirmtest::MIXING;
using ORVANE::OrvaneChInfo;
using ORVANE::View_AbstractConfirmation;
using ORVANE::View_ConfirmGEQLinkOn;

namespace {

// The tests read it with the mix's index, counted from 0.
const char kLRLink[] = "Mix/GEQ/LRLink";

class ConfirmOneKnobTest : public ConfirmTest {
protected:
    // The channel travels as one packed value, which the dialog has to turn back into a category
    // and an id.
    UIWidgets::ViewOptions link(int category, int id) const {
        return {{"_ChInfoData", OrvaneChInfo(category, id, false).toData()}};
    }
};

}  // namespace

TEST_F(ConfirmOneKnobTest, TheOneKnobQuestionsWriteTheirMode) {
    // The 2 in the address is the channel index that read is given below. The "x" passed as
    // _Message is ignored, because this question has a fixed text.
    const QString comp = QStringLiteral("/Mixing/InputChannel:2/Comp:0/Bank:0/OneKnob:0/On:0");
    View_AbstractConfirmation* d = open("View_ConfirmCompOneKnob", {{"_ModelAdrs", comp}, {"_Message", QStringLiteral("x")}});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(message(*d), QStringLiteral("Set to 1-knob COMP Mode?"));
    click(d->okButton());
    EXPECT_EQ(read(MIXING, "InputChannel/Comp/Bank/OneKnob/On", 2), 1u);
    ASSERT_TRUE(gone("View_ConfirmCompOneKnob"));

    // This view takes its address under another option name, and _Value serves twice: as the word
    // in the question and as the text written to the model.
    const QString eq = QStringLiteral("/Mixing/InputChannel:1/PEQ:0/Bank:0/OneKnob:0/Mode:0");
    d = open("View_ConfirmEQOneKnob", {{"_MmsAddress", eq}, {"_Value", QStringLiteral("Vocal")}});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(message(*d), QStringLiteral("Set to 1-knob Vocal Mode?"));
    (void)rig::grabWidget(*d, rig::outputDir(), "confirm_eq_one_knob");
    click(d->okButton());
    const KVariant mode = at(MIXING, "InputChannel/PEQ/Bank/OneKnob/Mode", 1).getValue();
    // Checked first because a value that holds no text gives a null pointer, which must not reach
    // the string comparison.
    ASSERT_NE(mode.toString(), nullptr);
    EXPECT_STREQ(mode.toString(), "Vocal");
    ASSERT_TRUE(gone("View_ConfirmEQOneKnob"));

    // An address the model does not know: OK closes and writes nothing.
    d = open("View_ConfirmCompOneKnob", {{"_ModelAdrs", QStringLiteral("/Mixing/NoSuch:0")}});
    ASSERT_NE(d, nullptr);
    click(d->okButton());
    ASSERT_TRUE(gone("View_ConfirmCompOneKnob"));
}

TEST_F(ConfirmOneKnobTest, TheLinkQuestionNamesTheDirectionOfTheCopy) {
    // Ids count from 0 and pair up as even and odd, so aux 4 and 5 are MIX5 and MIX6. The lower
    // channel is always written first and only the arrow turns: from id 4 it points to MIX6, from
    // id 5 to MIX5. The longer mix names go with the wider label.
    struct Case {
        int category, id;
        const char* end;
        int labelWidth;
    } cases[] = {
        {OrvaneChInfo::CH_CAT_STEREO, 0, "L  ->  R", 320},
        {OrvaneChInfo::CH_CAT_STEREO, 1, "L  <-  R", 320},
        {OrvaneChInfo::CH_CAT_AUX, 4, "MIX5  ->  MIX6", 744},
        {OrvaneChInfo::CH_CAT_AUX, 5, "MIX5  <-  MIX6", 744},
    };
    for (const Case& c : cases) {
        View_ConfirmGEQLinkOn* d = open<View_ConfirmGEQLinkOn>("View_ConfirmGEQLinkOn", link(c.category, c.id));
        ASSERT_NE(d, nullptr) << c.end;
        EXPECT_EQ(message(*d), QStringLiteral("Link GEQ Parameters?\nParameters are copied ") + QLatin1String(c.end));
        EXPECT_EQ(d->messageLabel()->width(), c.labelWidth) << c.end;
        if (c.id == 4) (void)rig::grabWidget(*d, rig::outputDir(), "confirm_geq_link");
        click(d->cancelButton());
        ASSERT_TRUE(gone("View_ConfirmGEQLinkOn"));
    }
    EXPECT_EQ(read(MIXING, kLRLink, 4), 0u) << "Cancel links nothing";
    // Three refusals: an input channel, no channel at all, and channel data that is plain text.
    for (const UIWidgets::ViewOptions& o :
         {link(OrvaneChInfo::CH_CAT_INPUT, 0), UIWidgets::ViewOptions{}, UIWidgets::ViewOptions{{"_ChInfoData", "x"}}}) {
        EXPECT_EQ(root->openView(QStringLiteral("View_ConfirmGEQLinkOn"), o), UIWidgets::ERR);
        EXPECT_EQ(root->viewOnLayer("LayerConfirmation"), nullptr);
    }
}

TEST_F(ConfirmOneKnobTest, OKLinksThePairAndOnlyItsOwnChannelWithdrawsTheQuestion) {
    // Both mixes are paired and settled before the question opens, since a pairing change during
    // the question can withdraw it.
    write(MIXING, "Mix/Signal/Relation", KVariant((unsigned char)1), 4);
    write(MIXING, "Mix/Signal/Relation", KVariant((unsigned char)1), 5);
    settle();
    View_AbstractConfirmation* d = open("View_ConfirmGEQLinkOn", link(OrvaneChInfo::CH_CAT_AUX, 4));
    ASSERT_NE(d, nullptr);
    click(d->okButton());
    EXPECT_EQ(read(MIXING, kLRLink, 4), 1u);
    ASSERT_TRUE(gone("View_ConfirmGEQLinkOn"));

    // Another selected channel leaves it; its own pairing withdraws it.
    d = open("View_ConfirmGEQLinkOn", link(OrvaneChInfo::CH_CAT_AUX, 0));
    ASSERT_NE(d, nullptr);
    // This arrives as a change from the device, not from the GUI. The same instance and a forward
    // animation together show that the dialog has not begun to close.
    writeFromDeviceControl("ConsoleSetup", "Common/SelectedCH", KVariant(0x0C300000u));
    settle();
    EXPECT_EQ(dialog("View_ConfirmGEQLinkOn"), d);
    EXPECT_EQ(d->animation().direction(), QAbstractAnimation::Forward);
    // No index is given here, and the write withdraws the question that was opened for aux 0.
    writeFromDeviceControl("Mixing", "Mix/Signal/Relation", KVariant((unsigned char)1));
    ASSERT_TRUE(gone("View_ConfirmGEQLinkOn"));
}
