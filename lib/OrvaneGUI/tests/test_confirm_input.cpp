// The input-source and insert-switch questions: their texts, the channels
// they write, the channels they skip, and when they close.
#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Confirm/View_ConfirmInput.h"
#include "confirm_fixture.h"

using confirmtest::ConfirmTest;
using confirmtest::MIXING;
using confirmtest::SETUP;
using ORVANE::View_AbstractConfirmation;

namespace {

const char kSelect[] = "InputChannel/Patch/Select";
const char kSource[] = "InputChannel/Patch/Source";
const char kInsertActive[] = "InsertActive/On";

class ConfirmInputTest : public ConfirmTest {};

}  // namespace

// Channels are counted from 0 in the options and from 1 in the text. Start 3 with 4 channels reads
// CH4-7 (3 + 1 to 3 + 4), and an empty block at 0 reads CH1-0.
TEST_F(ConfirmInputTest, TheSourceSelectionOfABlockSkipsTheChannelsTheUserMayNotChange) {
    View_AbstractConfirmation* d =
        open("View_ConfirmInput", {{"_StartCh", 0u}, {"_ChNumber", 0u}, {"_Select", 0u}});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(message(*d), QStringLiteral("Change Input Source?\nCH1-0 All INPUT"));
    click(d->okButton());
    // A block of no channels is still reported as done, without a single channel being checked for
    // rights.
    EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_GENERIC_DONE"});
    ASSERT_TRUE(gone("View_ConfirmInput"));
    EXPECT_TRUE(rights.asked.empty()) << "no channel";

    // Channel 5 lies inside the block 3 to 6. It alone is skipped, the ones after it are still
    // written, and one PERMISSION_DENIED takes the place of the done message.
    rights.forbidden = {5};
    d = open("View_ConfirmInput", {{"_StartCh", 3u}, {"_ChNumber", 4u}, {"_Select", 1u}});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(message(*d), QStringLiteral("Change Input Source?\nCH4-7 All USB"));
    (void)rig::grabWidget(*d, rig::outputDir(), "confirm_input");
    click(d->okButton());
    for (unsigned int ch : {3u, 4u, 6u}) EXPECT_EQ(read(MIXING, kSelect, ch), 1u) << ch;
    EXPECT_EQ(read(MIXING, kSelect, 5), 0u) << "forbidden";
    EXPECT_EQ(read(MIXING, kSelect, 7), 0u) << "outside the block";
    EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_PERMISSION_DENIED"});
    ASSERT_TRUE(gone("View_ConfirmInput"));

    // Past the input channels the block names the input extension.
    const int inputs = ORVANE::OrvaneChInfo::getInputChNum(false);
    rights.asked.clear();
    d = open("View_ConfirmInput", {{"_StartCh", (unsigned)inputs - 1}, {"_ChNumber", 2u}, {"_Select", 2u}});
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(message(*d).endsWith(QStringLiteral("All SLOT")));
    click(d->okButton());
    EXPECT_EQ(rights.asked.count(ORVANE::OrvaneChInfo(ORVANE::OrvaneChInfo::CH_CAT_INPUT_EXT, 0, false).toData()), 1u);
    ASSERT_TRUE(gone("View_ConfirmInput"));
}

TEST_F(ConfirmInputTest, APatchOfABlockTakesTheKindsFirstPorts) {
    View_AbstractConfirmation* d =
        open("View_ConfirmInputDrav", {{"_StartCh", 8u}, {"_ChNumber", 8u}, {"_Select", 1u}});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(message(*d), QStringLiteral("Change Input Source?\nCH9-16 All USB"));
    click(d->okButton());
    // Ports are handed out in order from the first one of the kind: channel 8 gets 0x1600000 and
    // channel 15 gets 0x1600007. Channel 7, just before the block, stays at 0.
    for (unsigned int k = 0; k < 8; ++k) EXPECT_EQ(read(MIXING, kSource, 8 + k), 0x1600000u + k) << k;
    EXPECT_EQ(read(MIXING, kSource, 7), 0u);
    EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_GENERIC_DONE"});
    ASSERT_TRUE(gone("View_ConfirmInputDrav"));

    // A kind without ports: named DANTE, refused, left open.
    d = open("View_ConfirmInputDrav", {{"_StartCh", 0u}, {"_ChNumber", 16u}, {"_Select", 3u}});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(message(*d), QStringLiteral("Change Input Source?\nCH1-16 All DANTE"));
    click(d->okButton());
    rig::pumpPosted();
    EXPECT_EQ(read(MIXING, kSource, 0), 0u);
    EXPECT_TRUE(warnings.take().empty());
    // The dialog has not begun to close: its animation still has the opening direction, and the
    // same object is found under its name.
    EXPECT_EQ(d->animation().direction(), QAbstractAnimation::Forward);
    EXPECT_EQ(dialog("View_ConfirmInputDrav"), d);
}

TEST_F(ConfirmInputTest, TheInsertSwitchTogglesByOKOrByTheKeyAndAnOutsideChangeWithdrawsIt) {
    // The cases depend on this start. The switch goes from 1 to 0, then to 1, then to 0, each case
    // beginning with what the one before it left.
    ASSERT_EQ(read(SETUP, kInsertActive), 1u) << "on by default";
    struct Case {
        bool byKey;
        unsigned int after;
    } cases[] = {{false, 0u}, {true, 1u}, {false, 0u}};
    for (const Case& c : cases) {
        View_AbstractConfirmation* d = open("View_ConfirmInsertActive", {});
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(message(*d), QStringLiteral("Are you sure you want to change Insert Active?"));
        confirmtest::expectTitleBesideIcon(*d, QStringLiteral("Insert Active"));
        EXPECT_TRUE(d->okButton()->isVisible());
        if (c.byKey) {
            // A command other than "pressOK" is not taken, and the switch still holds its old
            // value, which is 1 - c.after.
            EXPECT_EQ(d->eventNotification({{"Command", QStringLiteral("other")}}), UIWidgets::RES_NONE);
            EXPECT_EQ(read(SETUP, kInsertActive), 1 - c.after);
            // The key's way in: the root passes "pressOK" to the layer, and the effect is the same
            // as a press of OK.
            ASSERT_EQ(root->notification({{"Command", QStringLiteral("pressOK")}}, QStringLiteral("LayerConfirmation"),
                                         QString()),
                      0);
        } else {
            click(d->okButton());
        }
        EXPECT_EQ(read(SETUP, kInsertActive), c.after);
        ASSERT_TRUE(gone("View_ConfirmInsertActive"));
    }
    View_AbstractConfirmation* d = open("View_ConfirmInsertActive", {});
    ASSERT_NE(d, nullptr);
    // The last case left the switch at 0, so writing 1 is a real change. The dialog closes without
    // toggling: had it also acted as if confirmed, the value would be 0 again.
    writeFromDeviceControl("Setup", kInsertActive, KVariant((unsigned char)1));
    ASSERT_TRUE(gone("View_ConfirmInsertActive"));
    EXPECT_EQ(read(SETUP, kInsertActive), 1u);
}
