// SEL-key gestures of the channel-strip section on the running panel:
// stereo links of mix buses, channel links held off or made from the
// panel, the channel-link settings view and the guard against a second
// selection within 150 ms.
#include <string.h>

#include <string>

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneMMSLinkControl.h"
#include "OrvaneHUI/HUIViewSection/OrvaneHUIViewSectionChStrip.h"
#include "view_fixture.h"

using namespace huitest;
using ORVANE::OrvaneChInfo;

namespace {

const char kSelMode[] = "/Volatile/HUI:0/SelKey:0/Mode:0";
const char kSelected[] = "/ConsoleSetup/Common:0/SelectedCH:0";

// Inputs count from 0 here while the SEL keys count from 1, so groupOf(0) is the input under
// sel(1, ...).
std::string groupOf(int input) { return "/Mixing/InputChannel:" + std::to_string(input) + "/ChannelLink:0/GroupId:0"; }
// Indexed by the group's id, not by an input: with inputs 0 and 1 in group 3, the flag to read is
// tempOff(3).
std::string tempOff(int group) { return "/Volatile/ChannelLink:0/Input:" + std::to_string(group) + "/TemporaryOff:0"; }
OrvaneChInfo mix(int id) { return OrvaneChInfo(9, id, false); }

}  // namespace

class SelGestureTest : public PanelViewTest {
protected:
    void SetUp() override {
        PanelViewTest::SetUp();
        // A fatal failure in the base SetUp() returns from that function alone, so it has to be
        // checked here before the panel is started.
        if (HasFatalFailure()) return;
        ASSERT_NO_FATAL_FAILURE(startPanel());
        section = layer()->chStripSection(FaderBank::FADERBANK_INPUT1);
        ASSERT_NE(section, nullptr);
        ASSERT_TRUE(section->isShown());
        // The test asks this separate link control about stereo links instead of relying on the
        // section's own state.
        ASSERT_EQ(links.initialize(fields), 0);
    }
    // The SEL key of strip n (1 to 8), showing input n-1 on the first bank.
    void sel(unsigned int n, bool down) {
        // Key numbers lie 8 apart per strip: strip 1 is 0, strip 2 is 8, strip 3 is 16.
        ASSERT_NO_FATAL_FAILURE(key(("PNFD/Sel" + std::to_string(n)).c_str(), (unsigned char)(8 * (n - 1)), down));
    }
    // A SEL event of a strip showing a bus, as the strip reports it.
    void busSel(const OrvaneChInfo& ch, unsigned int strip, bool pressed) {
        // Goes straight to the section without a board key. Strips count from 0 in these calls,
        // unlike in sel().
        ASSERT_EQ(section->selSWStateChanged(ch, strip, pressed), 0);
    }
    ORVANE::OrvaneHUIViewSectionChStrip* section = nullptr;
    MMSFUNC::FieldCollectionForKR fields;
    ORVANE::OrvaneMMSLinkControl links;
};

TEST_F(SelGestureTest, HoldingAMixBusThenItsPartnerTogglesTheirStereoLink) {
    // An ASSERT inside the lambda leaves the lambda only, which is why each call of it is wrapped
    // in ASSERT_NO_FATAL_FAILURE.
    auto gesture = [&] {
        ASSERT_NO_FATAL_FAILURE(busSel(mix(0), 0, true));
        // The first key has to be down this long before the second counts as its partner; the next
        // test shows that 170 ms is too short.
        run(180);
        ASSERT_NO_FATAL_FAILURE(busSel(mix(1), 1, true));
        run(300);
        ASSERT_NO_FATAL_FAILURE(busSel(mix(1), 1, false));
        ASSERT_NO_FATAL_FAILURE(busSel(mix(0), 0, false));
        // Back at 0 once both keys are up, so the same gesture can be run again below.
        EXPECT_EQ(section->stereoLinkState(), 0u);
    };
    ASSERT_NO_FATAL_FAILURE(gesture());
    EXPECT_TRUE(links.isStereoLink(mix(0)));
    OrvaneChInfo partner;
    ASSERT_EQ(links.getStereoLinkPair(mix(0), partner), 0);
    EXPECT_EQ(partner, mix(1));
    // The console's link plug-in marks the partner too; the rig has none:
    // both halves get their relation as a link made from either side gives.
    const unsigned int first = read("/Mixing/Mix:0/Signal:0/Relation:0");
    // Gives mix 1 its half of the relation. Mix 0's value, saved above, is written back
    // afterwards, so each half holds what a link made from its own side gives.
    ASSERT_EQ(links.makeStereoLink(mix(1), mix(0)), 0);
    set("/Mixing/Mix:0/Signal:0/Relation:0", KVariant(first));
    ASSERT_TRUE(links.isStereoLink(mix(0)));
    ASSERT_TRUE(links.isStereoLink(mix(1)));
    ASSERT_NO_FATAL_FAILURE(gesture());
    EXPECT_FALSE(links.isStereoLink(mix(0))) << "the linked pair is unlinked";
    EXPECT_FALSE(links.isStereoLink(mix(1)));
}

TEST_F(SelGestureTest, StereoLinkGesturesThatAreRefusedOrCancelled) {
    struct Row {
        const char* what;
        int first, second;
        unsigned int firstHold;
        bool eventInTheWait;
    };
    const Row rows[] = {
        {"mixes 1 and 2: the lower id is odd", 1, 2, 180, false},
        {"released before 180 ms", 0, 1, 170, false},
        {"a SEL event in the 300 ms wait", 0, 1, 180, true},
    };
    // The rows share one running panel, so each must let go of its keys and end in state 0 before
    // the next begins.
    for (const Row& r : rows) {
        ASSERT_NO_FATAL_FAILURE(busSel(mix(r.first), 0, true));
        run(r.firstHold);
        // With 170 ms the first key is already up when the second goes down, so the two are never
        // held together.
        if (r.firstHold < 180) ASSERT_NO_FATAL_FAILURE(busSel(mix(r.first), 0, false));
        ASSERT_NO_FATAL_FAILURE(busSel(mix(r.second), 1, true));
        if (r.eventInTheWait) {
            run(100);
            // The interrupting event is the first key's own release, 100 ms into the 300 ms wait.
            ASSERT_NO_FATAL_FAILURE(busSel(mix(r.first), 0, false));
        }
        run(300);
        ASSERT_NO_FATAL_FAILURE(busSel(mix(r.second), 1, false));
        // Releases the first key only where neither branch above did, so every press gets exactly
        // one release: row 1 here, row 2 before the second press, row 3 during the wait.
        if (r.firstHold >= 180 && !r.eventInTheWait) ASSERT_NO_FATAL_FAILURE(busSel(mix(r.first), 0, false));
        // A link made late would still show up in the checks below.
        run(300);
        EXPECT_FALSE(links.isStereoLink(mix(r.first))) << r.what;
        EXPECT_FALSE(links.isStereoLink(mix(r.second))) << r.what;
        EXPECT_EQ(section->stereoLinkState(), 0u) << r.what;
    }
}

TEST_F(SelGestureTest, NormalModeHoldsTheGroupOffAndASecondKeyHeldOpensTheLinkSettings) {
    set(groupOf(0).c_str(), KVariant((unsigned char)3));
    set(groupOf(1).c_str(), KVariant((unsigned char)3));
    ASSERT_NO_FATAL_FAILURE(sel(1, true));
    EXPECT_EQ(read(tempOff(3).c_str()), 1u) << "held: the group is off";
    ASSERT_NO_FATAL_FAILURE(sel(2, true));
    run(300);
    // The view request is a posted Qt event and reaches gui.views only when it is delivered here.
    QCoreApplication::sendPostedEvents(&gui);
    EXPECT_EQ(gui.views, std::vector<std::string>{"View_SettingChLink"});
    ASSERT_NO_FATAL_FAILURE(sel(2, false));
    ASSERT_NO_FATAL_FAILURE(sel(1, false));
    EXPECT_EQ(read(tempOff(3).c_str()), 0u);
    EXPECT_EQ(section->chLinkState(), 0u);

    // The second key let go early opens nothing.
    gui.views.clear();
    ASSERT_NO_FATAL_FAILURE(sel(1, true));
    ASSERT_NO_FATAL_FAILURE(sel(2, true));
    // Well short of the 300 ms that opened the view above. The longer run after the release shows
    // that the wait was dropped and not merely delayed.
    run(100);
    ASSERT_NO_FATAL_FAILURE(sel(2, false));
    run(300);
    ASSERT_NO_FATAL_FAILURE(sel(1, false));
    QCoreApplication::sendPostedEvents(&gui);
    EXPECT_TRUE(gui.views.empty());
}

TEST_F(SelGestureTest, LinkMakingModeChoosesAGroupAndTogglesMembership) {
    set(kSelMode, KVariant(1u));
    ASSERT_NO_FATAL_FAILURE(sel(1, true));
    // Group ids are written as one byte, so only the low byte is compared.
    EXPECT_EQ(read(groupOf(0).c_str()) & 0xFF, 1u) << "an unlinked input creates the first free group";
    // Strip 1 stays down throughout: the held key chooses the group, and each press of another key
    // puts that input in or takes it out.
    ASSERT_NO_FATAL_FAILURE(sel(2, true));
    EXPECT_EQ(read(groupOf(1).c_str()) & 0xFF, 1u) << "joins";
    ASSERT_NO_FATAL_FAILURE(sel(2, false));
    ASSERT_NO_FATAL_FAILURE(sel(2, true));
    EXPECT_EQ(read(groupOf(1).c_str()) & 0xFF, 0u) << "leaves";
    ASSERT_NO_FATAL_FAILURE(sel(2, false));
    ASSERT_NO_FATAL_FAILURE(sel(1, false));
    EXPECT_EQ(read(groupOf(0).c_str()) & 0xFF, 0u) << "a group of one is given up";

    // Joining from a group that is left with one member clears that group.
    set(groupOf(2).c_str(), KVariant((unsigned char)5));
    set(groupOf(3).c_str(), KVariant((unsigned char)5));
    ASSERT_NO_FATAL_FAILURE(sel(1, true));
    // Input 2 moves from group 5 to the group chosen by input 0, which leaves input 3 alone in
    // group 5.
    ASSERT_NO_FATAL_FAILURE(sel(3, true));
    ASSERT_NO_FATAL_FAILURE(sel(3, false));
    ASSERT_NO_FATAL_FAILURE(sel(1, false));
    EXPECT_EQ(read(groupOf(2).c_str()) & 0xFF, 1u);
    EXPECT_EQ(read(groupOf(3).c_str()) & 0xFF, 0u) << "group 5 had one member left";

    // Every group in use: an unlinked input chooses none, so further keys unlink.
    for (int i = 0; i < 9; ++i) set(groupOf(6 + i).c_str(), KVariant((unsigned char)(i + 1)));
    set(groupOf(0).c_str(), KVariant((unsigned char)0));
    set(groupOf(1).c_str(), KVariant((unsigned char)0));
    set(groupOf(2).c_str(), KVariant((unsigned char)0));
    // Inputs 6 to 14 now occupy groups 1 to 9 and input 0 is unlinked, so there is no group left
    // to create.
    ASSERT_NO_FATAL_FAILURE(sel(1, true));
    EXPECT_EQ(read(groupOf(0).c_str()) & 0xFF, 0u);
    ASSERT_NO_FATAL_FAILURE(sel(2, true));
    EXPECT_EQ(read(groupOf(1).c_str()) & 0xFF, 0u);
    ASSERT_NO_FATAL_FAILURE(sel(2, false));
    ASSERT_NO_FATAL_FAILURE(sel(1, false));
}

TEST_F(SelGestureTest, ASecondSelectionWithin150msIsIgnored) {
    set(kSelected, KVariant(0u));
    const OrvaneChInfo a(3, 4, false), b(3, 5, false);
    ASSERT_EQ(section->selChMemoryChange(&a, 4), 0);
    run(100);
    // The ignored call also returns 0, so only the stored selection and its origin tell whether it
    // was taken.
    ASSERT_EQ(section->selChMemoryChange(&b, 5), 0);
    (void)system->onChangeMMSParam();
    EXPECT_EQ(read(kSelected), a.toData());
    // The origin is 97 plus the second argument: 101 for A's 4, where B's 5 would have left 102.
    EXPECT_EQ(originOf(kSelected), 97 + 4);
    // A again restarts the guard; after it B is taken.
    ASSERT_EQ(section->selChMemoryChange(&a, 4), 0);
    // B now comes 200 ms after the first A but 100 ms after the second, so the restarted guard is
    // what turns it away.
    run(100);
    ASSERT_EQ(section->selChMemoryChange(&b, 5), 0);
    EXPECT_EQ(read(kSelected), a.toData());
    // Past 150 ms even when counted from the refused B.
    run(160);
    ASSERT_EQ(section->selChMemoryChange(&b, 5), 0);
    EXPECT_EQ(read(kSelected), b.toData());
    EXPECT_EQ(originOf(kSelected), 97 + 5);
}
