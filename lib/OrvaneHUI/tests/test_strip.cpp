// The panel channel strip: SEL selection lighting and gestures, DAW remote
// events, the ON key's mute logic and the fader's bindings.
#include "TMS/ThreadRepository.h"
#include "TMS/tests/tms_test_util.h"
#include "strip_fixture.h"

using namespace huitest;
using ORVANE::OrvaneChInfo;
using ORVANE::OrvaneHUIChStrip;

namespace {

// Puts single strips on channels, works them by key gestures, parameter writes and direct calls,
// and reads back key lighting, bindings and stored values. The first argument of OrvaneChInfo is
// the channel's category, such as 3 for inputs, 9 for mixes, 14 for matrices, 8 for DAW tracks and
// 7 for DCAs; the second is its index from 0. Looks are written "L" for lit, "D" for dark and "B3"
// for blinking. What a key wrote is passed on to the strips by onChangeMMSParam, or by notify() in
// the DCA tests, which use a scripted store. The DAW tests add a thread that collects the events
// sent to "MIDI".
const char kStripTestRecallSafe3[] = "/Volatile/TemporaryRecallSafe:0/InputChannel:3/On:0";

}  // namespace

// Inputs 2, 5 and 7 share link group 4 and the strip shows input 2. Its SEL key is lit when input
// 2 itself is selected and blinks when 5 or 7 is. It stays dark for the unlinked input 9 and for a
// channel of another category.
TEST_F(StripTest, SelLightsOwnLinkedAndOtherChannels) {
    for (int id : {2, 5, 7})
        set("/Mixing/InputChannel:" + std::to_string(id) + "/ChannelLink:0/GroupId:0", KVariant(4u));
    OrvaneHUIChStrip& s = strip(2, OrvaneChInfo(3, 2, false));
    EXPECT_EQ(s.getChLinkId(), 4);
    const struct {
        OrvaneChInfo selected;
        const char* look;
    } rows[] = {{OrvaneChInfo(3, 5, false), "B3"},
                {OrvaneChInfo(3, 7, false), "B3"},
                {OrvaneChInfo(3, 2, false), "L"},
                {OrvaneChInfo(3, 9, false), "D"},
                {OrvaneChInfo(9, 0, false), "D"}};
    for (const auto& r : rows) {
        ASSERT_NO_FATAL_FAILURE(select(r.selected));
        EXPECT_EQ(selLook(s), r.look) << r.selected.toString(1);
    }
    // Leaving the group: input 5 no longer blinks the key.
    set("/Mixing/InputChannel:5/ChannelLink:0/GroupId:0", KVariant(0u));
    // Input 5 made the key blink in the first row, so the dark key here shows that the strip
    // follows changes of other channels' groups and not just its own.
    ASSERT_NO_FATAL_FAILURE(select(OrvaneChInfo(3, 5, false)));
    EXPECT_EQ(selLook(s), "D");
}

TEST_F(StripTest, SelOfASelectedStereoHalfMovesToTheOtherHalf) {
    ASSERT_NO_FATAL_FAILURE(select(OrvaneChInfo(6, 0, false)));
    OrvaneHUIChStrip& s = strip(0, OrvaneChInfo(6, 0, false));
    EXPECT_EQ(selLook(s), "L");
    // The press changes the strip's own channel from half 0 to half 1, and the listener is given
    // the new half. A caller must not assume that a strip still shows the channel it was given
    // before the press.
    ASSERT_NO_FATAL_FAILURE(key(s, SEL, true));
    EXPECT_EQ(s.channel(), OrvaneChInfo(6, 1, false));
    ASSERT_FALSE(listener.calls.empty());
    EXPECT_EQ(listener.calls.back().packed, OrvaneChInfo(6, 1, false).toData());
    EXPECT_EQ(listener.calls.back().pressed, 1);
    EXPECT_EQ(selLook(s), "L") << "FX return 0 is the other half";
    ASSERT_NO_FATAL_FAILURE(key(s, SEL, false));
    // The release is reported as well, with pressed 0, so one tap makes at least two listener
    // calls.
    EXPECT_EQ(listener.calls.back().pressed, 0);
}

// The flag is set for as long as the key is down and taken back at the release. The strip must
// remember which channel it set the flag for, because its channel can change in between.
TEST_F(StripTest, AHeldSelKeepsItsChannelRecallSafe) {
    OrvaneHUIChStrip& s = strip(1, OrvaneChInfo(3, 3, false));
    ASSERT_NO_FATAL_FAILURE(key(s, SEL, true));
    EXPECT_EQ(read(kStripTestRecallSafe3), 1u);
    ASSERT_NO_FATAL_FAILURE(key(s, SEL, false));
    EXPECT_EQ(read(kStripTestRecallSafe3), 0u);
    // Moved to another channel while held: written back at once.
    ASSERT_NO_FATAL_FAILURE(key(s, SEL, true));
    ASSERT_EQ(read(kStripTestRecallSafe3), 1u);
    // The flag of input 3 has to be cleared during this call: the release that follows finds the
    // strip on input 4 and would leave input 3 set for good.
    ASSERT_EQ(s.setChInfo(OrvaneChInfo(3, 4, false), false, false), 0);
    EXPECT_EQ(read(kStripTestRecallSafe3), 0u);
    ASSERT_NO_FATAL_FAILURE(key(s, SEL, false));
    // The release after the move must leave nothing behind on the new channel either.
    EXPECT_EQ(read("/Volatile/TemporaryRecallSafe:0/InputChannel:4/On:0"), 0u);
}

TEST_F(StripTest, AMonitorStripIsDarkAndIgnoresSel) {
    // The monitor channel is itself the selected one, so a dark key cannot be explained by another
    // channel being selected.
    ASSERT_NO_FATAL_FAILURE(select(OrvaneChInfo(11, 0, false)));
    OrvaneHUIChStrip& s = strip(0, OrvaneChInfo(11, 0, false));
    EXPECT_EQ(selLook(s), "D");
    // Emptied so that calls made while the strip was set up are not taken for effects of the tap.
    listener.calls.clear();
    ASSERT_NO_FATAL_FAILURE(tap(s, SEL));
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_EQ(s.channel(), OrvaneChInfo(11, 0, false));
}

TEST_F(StripTest, TheFaderFollowsModeCategoryAndFading) {
    set("/Mixing/Mix:2/BusType:0", KVariant("FIXED", 8));
    set("/ConsoleStatus/Fading:0/InputChannel:5/On:0", KVariant(1u));
    set("/ConsoleStatus/Fading:0/Matrix:0/On:0", KVariant(1u));
    // Mode 0 is the channel's own fader, and modes from 1 on choose the bus on faders: mode 1
    // gives ToMix:0 and mode 3 would give ToMix:2, but that mix is FIXED and the fader gets a
    // dummy address. A channel that cannot send to the bus keeps its own fader, as mix 2 does in
    // mode 3. Fading replaces only the channel's own fader and guards it, so input 5 is guarded in
    // mode 0 and free in mode 1.
    const struct {
        OrvaneChInfo channel;
        unsigned int mode;
        const char* fader;
        bool guarded;
    } rows[] = {
        {OrvaneChInfo(3, 5, false), 0, "/ConsoleStatus/Fading:0/InputChannel:5/Level:0", true},
        {OrvaneChInfo(3, 5, false), 1, "/Mixing/InputChannel:5/ToMix:0/Level:0", false},
        {OrvaneChInfo(3, 5, false), 3, "/Mixing/InputChannel:5/dummy:0", false},  // mix 3 is FIXED
        {OrvaneChInfo(3, 5, false), 10, "/Mixing/InputChannel:5/ToStMix:2/Level:0", false},
        {OrvaneChInfo(3, 5, false), 15, "/Mixing/InputChannel:5/ToFX:0/Level:0", false},
        {OrvaneChInfo(3, 6, false), 0, "/Mixing/InputChannel:6/Fader:0/Level:0", false},
        {OrvaneChInfo(9, 2, false), 17, "/Mixing/Mix:2/ToMatrix:0/Level:0", false},
        {OrvaneChInfo(9, 2, false), 3, "/Mixing/Mix:2/Fader:0/Level:0", false},
        {OrvaneChInfo(14, 0, false), 17, "/ConsoleStatus/Fading:0/Matrix:0/Level:0", true},
        {OrvaneChInfo(14, 1, false), 17, "/Mixing/Matrix:1/Fader:0/Level:0", false},
    };
    OrvaneHUIChStrip& s = strip(0, OrvaneChInfo(3, 0, false));
    for (const auto& r : rows) {
        ASSERT_EQ(s.setSendsOnFaderMode(r.mode), 0);
        ASSERT_EQ(s.setChInfo(r.channel, false, true), 0);
        // The name is compared, not the bound data, since a strip keeps the address even where the
        // store has no such parameter, as in the mode 10 row.
        EXPECT_STREQ(s.fader().parameterName(0).c_str(), r.fader) << r.channel.toString(1) << " mode " << r.mode;
        EXPECT_EQ(s.isFaderGuarded(), r.guarded) << r.channel.toString(1) << " mode " << r.mode;
    }
    // Stereo mixes are not authored: the send address binds nothing.
    ASSERT_EQ(s.setSendsOnFaderMode(10), 0);
    ASSERT_EQ(s.setChInfo(OrvaneChInfo(3, 5, false), false, true), 0);
    EXPECT_EQ(s.fader().modelData(0), nullptr);
    // The FIXED mix: held at its default position.
    ASSERT_EQ(s.setSendsOnFaderMode(3), 0);
    // Input 5 is still on the strip here, so changing the mode is enough to make it fixed and to
    // free it again.
    EXPECT_TRUE(s.isFixed());
    ASSERT_EQ(s.setSendsOnFaderMode(0), 0);
    EXPECT_FALSE(s.isFixed());
    // A bus-type change of the mix on faders rebinds at once.
    ASSERT_EQ(s.setSendsOnFaderMode(3), 0);
    ASSERT_EQ(s.setChInfo(OrvaneChInfo(3, 6, false), false, true), 0);
    EXPECT_STREQ(s.fader().parameterName(0).c_str(), "/Mixing/InputChannel:6/dummy:0");
    set("/Mixing/Mix:2/BusType:0", KVariant("VARI", 8));
    // Neither the mode nor the channel was set again: the strip itself watches the bus type of the
    // mix on faders and moves from the dummy address to the real send.
    EXPECT_STREQ(s.fader().parameterName(0).c_str(), "/Mixing/InputChannel:6/ToMix:2/Level:0");
}

// While a channel fades, its fader follows the fading level and is guarded, and the channel's own
// level is left alone. Holding SEL while pushing the fader takes the level over from where the
// fader stands.
TEST_F(StripTest, FadingEndsWhenSelIsHeldAndTheFaderPushed) {
    set("/ConsoleStatus/Fading:0/InputChannel:2/On:0", KVariant(1u));
    OrvaneHUIChStrip& s = strip(2, OrvaneChInfo(3, 2, false));
    ASSERT_TRUE(s.isFaderGuarded());
    EXPECT_TRUE(s.isFading());
    set("/Mixing/InputChannel:2/Fader:0/Level:0", KVariant(-1000));
    KVariant position;
    ASSERT_GE(s.fader().getCurrentValue(position), 0);
    // If the fader already stood at -1000, the write expected further down could not be told from
    // no write at all.
    ASSERT_NE(position.toInt32(), -1000);
    // A guarded push without SEL leaves the level.
    ASSERT_EQ(s.entityChanged(s.fader(), HUISYSTEM::IHUIFaderEventListener::REASON_GUARD), 0);
    EXPECT_EQ((int)read("/Mixing/InputChannel:2/Fader:0/Level:0"), -1000);
    ASSERT_NO_FATAL_FAILURE(key(s, SEL, true));
    // The same event as before, now with SEL held, so the key is the only difference between the
    // two outcomes.
    ASSERT_EQ(s.entityChanged(s.fader(), HUISYSTEM::IHUIFaderEventListener::REASON_GUARD), 0);
    EXPECT_EQ((int)read("/Mixing/InputChannel:2/Fader:0/Level:0"), position.toInt32()) << "where the fader stands";
    ASSERT_NO_FATAL_FAILURE(key(s, SEL, false));
    // The fade over: the fader is the channel's again.
    set("/ConsoleStatus/Fading:0/InputChannel:2/On:0", KVariant(0u));
    EXPECT_STREQ(s.fader().parameterName(0).c_str(), "/Mixing/InputChannel:2/Fader:0/Level:0");
    EXPECT_FALSE(s.isFaderGuarded());
}

TEST_F(StripTest, ModeChangesRebindOnlyWhenTheModeDiffers) {
    OrvaneHUIChStrip& s = strip(0, OrvaneChInfo(3, 0, false));
    // Mode 0 again: no rebinding (a binding moved by hand stays).
    ASSERT_EQ(s.fader().setParameterName("/Mixing/InputChannel:0/Fader:0/On:0", 0, false), 0);
    // The fader was bound by hand to an ON parameter as a marker. Rebinding would put the level
    // address back, so finding the marker still there proves that an unchanged mode does no work.
    ASSERT_EQ(s.setSendsOnFaderMode(0), 0);
    EXPECT_STREQ(s.fader().parameterName(0).c_str(), "/Mixing/InputChannel:0/Fader:0/On:0");
    // A differing mode rebinds the fader and the ON key together, and the marker is overwritten.
    ASSERT_EQ(s.setSendsOnFaderMode(1), 0);
    EXPECT_STREQ(s.fader().parameterName(0).c_str(), "/Mixing/InputChannel:0/ToMix:0/Level:0");
    EXPECT_STREQ(s.onKey().parameterName(1).c_str(), "/Mixing/InputChannel:0/ToMix:0/On:0");
    // AUX 2 with matrix 1 on faders: fader and ON work the matrix send.
    ASSERT_EQ(s.setSendsOnFaderMode(17), 0);
    // The mode was set while the strip still showed an input; the change of channel then works out
    // the mix's send to matrix 0 from the mode already in force.
    ASSERT_EQ(s.setChInfo(OrvaneChInfo(9, 2, false), false, false), 0);
    EXPECT_STREQ(s.onKey().parameterName(1).c_str(), "/Mixing/Mix:2/ToMatrix:0/On:0");
}

TEST_F(StripTest, MovesWriteWithTheStripFactor) {
    OrvaneHUIChStrip& s = strip(3, OrvaneChInfo(3, 1, false));
    EXPECT_EQ(s.changeFactor(), 100);
    // Moving the fader writes to the store with the strip's change factor, and that factor is read
    // back from the parameter below.
    ASSERT_EQ(s.fader().setPosition(700), 0);
    ModelFramework::IModelData* d = nullptr;
    const char* level = "/Mixing/InputChannel:1/Fader:0/Level:0";
    // The data obtained here is released again after the factor has been read and must not be used
    // after that.
    ASSERT_GE(system->modelDataCollection()->getModelData(d, level, strlen(level)), 0);
    unsigned char factor = 0;
    (void)d->value(false, &factor, nullptr);
    (void)d->release();
    EXPECT_EQ(factor, 100);
    // Built by hand and not by the fixture, so it needs its parent before it is given a kind and
    // number.
    OrvaneHUIChStrip master;
    (void)master.setParent(system.get());
    EXPECT_EQ(master.setChStripNo(OrvaneHUIChStrip::KIND_MASTER_STRIP, 8), 0);
    EXPECT_EQ(master.changeFactor(), 149);
    EXPECT_EQ(master.fader().origin(), 149);
}

// ------------------------------------------------------------------ ON key

TEST_F(StripTest, OnLEDAndStatusOfEveryFlagRow) {
    OrvaneHUIChStrip& s = strip(0, OrvaneChInfo(3, 0, false));
    // LED 0 dark, 1 lit, 2 blinking; ON status, sends on fader off.
    const unsigned int led[16] = {0, 1, 0, 2, 0, 1, 0, 1, 0, 1, 1, 1, 0, 1, 0, 1};
    // The index is the sum of the flags: 1 the channel's own ON, 2 muted by a group, 4 mute safe,
    // 8 released temporarily. Status is 1 for on and 2 for off. Flags 3, on but muted, blink and
    // count as off; 7 and 11 are lit because mute safe or the release lifts the mute. Flags 10,
    // released while its own ON is off, are lit too, but 14 is dark as mute safe leaves the own ON
    // to decide.
    const unsigned int status[16] = {2, 1, 2, 2, 2, 1, 2, 1, 2, 1, 1, 1, 2, 1, 2, 1};
    // Mode 2 puts a send on the key. The group flags then have no say and flag 1 alone decides, so
    // nothing blinks: flags 3 are lit where mode 0 blinks.
    for (unsigned int mode : {0u, 2u}) {
        ASSERT_EQ(s.setSendsOnFaderMode(mode), 0);
        for (unsigned int flags = 0; flags < 16; ++flags) {
            // The call with true only adds flags, so all four are cleared first. Without this,
            // flags of the previous round would stay set.
            ASSERT_EQ(s.updateOnLEDStatus(0xF, false), 0);
            ASSERT_EQ(s.updateOnLEDStatus(flags, true), 0);
            const bool on = (flags & 1) != 0;
            EXPECT_EQ(s.determineOnLEDLightStatus(), mode ? (on ? 1u : 0u) : led[flags]) << "flags " << flags;
            EXPECT_EQ(s.getONSwitchStatus(flags), mode ? (on ? 1u : 2u) : status[flags]) << "flags " << flags;
            ASSERT_EQ(s.updateOnLED(), 0);
            const std::string shown = s.determineOnLEDLightStatus() == 2 ? "B3"
                                      : s.determineOnLEDLightStatus()    ? "L"
                                                                         : "D";
            EXPECT_EQ(onLook(s), shown) << "flags " << flags;
        }
    }
}

TEST_F(StripTest, GroupMutedChannelIsReleasedTemporarily) {
    const std::string on = "/Mixing/InputChannel:0/Fader:0/On:0";
    const std::string tempOff = "/Volatile/MuteTemporaryOff:0/InputChannel:0/On:0";
    set(on, KVariant(1u));
    set("/Mixing/InputChannel:0/MuteGroup:2/Assign:0", KVariant(1u));
    OrvaneHUIChStrip& s = strip(0, OrvaneChInfo(3, 0, false));
    // The masters are a bit mask with bit n for group n, so 1 << 2 turns on group 2, the one the
    // channel is assigned to.
    ASSERT_EQ(s.setMuteGroupMaster(1u << 2), 0);
    // Own ON 1 plus group mute 2.
    EXPECT_EQ(s.onFlags(), 3u);
    EXPECT_EQ(onLook(s), "B3");
    ASSERT_NO_FATAL_FAILURE(tap(s, ON));
    (void)system->onChangeMMSParam();
    // On a group-muted channel the tap writes the temporary release and leaves the channel's own
    // ON as it is.
    EXPECT_EQ(read(tempOff.c_str()), 1u);
    // The release adds 8 to the 3 from before, and the blinking key becomes lit.
    EXPECT_EQ(s.onFlags(), 11u);
    EXPECT_EQ(onLook(s), "L");
    // The second tap takes the release back, so the mute counts again.
    ASSERT_NO_FATAL_FAILURE(tap(s, ON));
    (void)system->onChangeMMSParam();
    EXPECT_EQ(read(tempOff.c_str()), 0u);
    EXPECT_EQ(read(on.c_str()), 1u) << "the channel's own ON stays";
    EXPECT_EQ(onLook(s), "B3");

    // Off in group 1 with its master on: the release lights the key.
    set("/Mixing/InputChannel:1/MuteGroup:1/Assign:0", KVariant(1u));
    set("/Mixing/InputChannel:1/Fader:0/On:0", KVariant(0u));
    OrvaneHUIChStrip& off = strip(1, OrvaneChInfo(3, 1, false));
    ASSERT_EQ(off.setMuteGroupMaster(1u << 1), 0);
    EXPECT_EQ(onLook(off), "D");
    ASSERT_NO_FATAL_FAILURE(tap(off, ON));
    (void)system->onChangeMMSParam();
    // Group mute 2 plus release 8, with flag 1 missing because the channel's own ON is off.
    EXPECT_EQ(off.onFlags(), 10u);
    EXPECT_EQ(onLook(off), "L");
    EXPECT_EQ(read("/Mixing/InputChannel:1/Fader:0/On:0"), 0u);
    // The strip reports on although the stored ON is 0. Code that needs the channel's own switch
    // must read the parameter and not this status.
    EXPECT_EQ(off.onStatus(), 1u);

    // Mute safe: the key switches the channel itself.
    set("/Setup/MuteSafe:0/InputChannel:2/On:0", KVariant(1u));
    set("/Mixing/InputChannel:2/MuteGroup:1/Assign:0", KVariant(1u));
    set("/Mixing/InputChannel:2/Fader:0/On:0", KVariant(0u));
    OrvaneHUIChStrip& safe = strip(2, OrvaneChInfo(3, 2, false));
    ASSERT_EQ(safe.setMuteGroupMaster(1u << 1), 0);
    ASSERT_NO_FATAL_FAILURE(tap(safe, ON));
    (void)system->onChangeMMSParam();
    EXPECT_EQ(read("/Mixing/InputChannel:2/Fader:0/On:0"), 1u);
    // Own ON 1, group mute 2 and mute safe 4: the tap wrote the channel's ON, since a mute-safe
    // channel has nothing to release.
    EXPECT_EQ(safe.onFlags(), 7u);
    EXPECT_EQ(onLook(safe), "L");
    // Without the group mute, flags 5: lit as well; a tap switches it off.
    ASSERT_EQ(safe.setMuteGroupMaster(0), 0);
    // Clearing the masters takes away the 2 and leaves 1 and 4.
    EXPECT_EQ(safe.onFlags(), 5u);
    EXPECT_EQ(onLook(safe), "L");
    ASSERT_NO_FATAL_FAILURE(tap(safe, ON));
    (void)system->onChangeMMSParam();
    EXPECT_EQ(read("/Mixing/InputChannel:2/Fader:0/On:0"), 0u);
    EXPECT_EQ(onLook(safe), "D");
}

TEST_F(StripTest, SendsOnFaderOnKeySwitchesTheSendWhateverGroupsSay) {
    set("/Mixing/InputChannel:0/MuteGroup:0/Assign:0", KVariant(1u));
    OrvaneHUIChStrip& s = strip(0, OrvaneChInfo(3, 0, false));
    // Bit 0 mutes group 0, to which the channel was just assigned. In mode 0 a tap would therefore
    // write a temporary release.
    ASSERT_EQ(s.setMuteGroupMaster(1), 0);
    ASSERT_EQ(s.setSendsOnFaderMode(2), 0);
    const char* send = "/Mixing/InputChannel:0/ToMix:1/On:0";
    set(send, KVariant(0u));
    EXPECT_EQ(onLook(s), "D");
    ASSERT_NO_FATAL_FAILURE(tap(s, ON));
    (void)system->onChangeMMSParam();
    // The tap wrote the send's ON, and the release checked next stays 0 in spite of the group
    // mute.
    EXPECT_EQ(read(send), 1u);
    EXPECT_EQ(read("/Volatile/MuteTemporaryOff:0/InputChannel:0/On:0"), 0u);
    EXPECT_EQ(onLook(s), "L");
}

TEST_F(StripTest, AutoSelectAsksForTheChannelWhenSwitchedOnOrMoved) {
    const char* prefs = "/ConsoleSetup/Preference:0/AutoSelect:0/";
    set(std::string(prefs) + "Input:0", KVariant(1u));
    set(std::string(prefs) + "Cue:0", KVariant(1u));
    set("/Mixing/InputChannel:4/Fader:0/On:0", KVariant(0u));
    OrvaneHUIChStrip& s = strip(0, OrvaneChInfo(3, 4, false));
    // Counts the requests for input 4 alone. Pressed is -1 for an automatic selection, unlike the
    // 1 and 0 that a SEL press and release report, so key gestures are not counted.
    auto requests = [&] {
        int n = 0;
        for (const auto& c : listener.calls) n += c.pressed == -1 && c.packed == OrvaneChInfo(3, 4, false).toData();
        return n;
    };
    ASSERT_NO_FATAL_FAILURE(tap(s, CUE));
    EXPECT_EQ(requests(), 1) << "the cue switched on";
    (void)system->onChangeMMSParam();
    // The change made by the first tap has been passed on just before, so the strip knows that the
    // cue is on and this tap switches it off.
    ASSERT_NO_FATAL_FAILURE(tap(s, CUE));
    EXPECT_EQ(requests(), 1) << "switching the cue off selects nothing";
    ASSERT_NO_FATAL_FAILURE(tap(s, ON));
    EXPECT_EQ(requests(), 2) << "the channel switched on";
    (void)system->onChangeMMSParam();
    ASSERT_NO_FATAL_FAILURE(tap(s, ON));
    EXPECT_EQ(requests(), 2) << "switched off";
    // A reported value change stands in for a real move here. The request comes even though input
    // 4 has already been asked for.
    ASSERT_EQ(s.entityChanged(s.fader(), HUISYSTEM::IHUIFaderEventListener::REASON_VALUE), 0);
    EXPECT_EQ(requests(), 3) << "the fader moved";
    // Without the input flag an input channel is not selected by its fader.
    set(std::string(prefs) + "Input:0", KVariant(0u));
    ASSERT_EQ(s.entityChanged(s.fader(), HUISYSTEM::IHUIFaderEventListener::REASON_VALUE), 0);
    EXPECT_EQ(requests(), 3);
}

TEST_F(StripTest, OnKeysFollowTheirOwnAccountPermission) {
    set("/Mixing/InputChannel:0/Fader:0/On:0", KVariant(0u));
    OrvaneHUIChStrip& s = strip(0, OrvaneChInfo(3, 0, false));
    // The permission belongs to user level 1, so the current user is set to index 1 before it is
    // taken away.
    const char* permission = "/Security/UserAccount:0/RV8:0/UserLevel:1/PanelAccess:0/ONKeys:0";
    set("/StaticSetup/UserAccount:0/CurrentUserIndex:0", KVariant(1u));
    set(permission, KVariant(0u));
    // A locked key reports nothing, so the board's press never arrives.
    // Each frame is waited for, so none arrives late, after the unlock.
    for (const bool down : {true, false}) {
        // Sent as a raw frame: the strip's key shows no press while locked, so the test watches
        // the contact of "PNFD/On1" to learn that the frame has arrived.
        emulator.sendPlio(0x41, {0x10, 2, (unsigned char)(down ? 1 : 0)});
        ASSERT_TRUE(waitReal([&] {
            tick();
            return conducted("PNFD/On1") == down;
        }));
    }
    EXPECT_FALSE(s.onKey().isPressedPhisicaly());
    (void)system->onChangeMMSParam();
    EXPECT_EQ(read("/Mixing/InputChannel:0/Fader:0/On:0"), 0u);
    set(permission, KVariant(1u));
    // The same key works once the permission is back, which shows that the lock was the reason for
    // the ignored press.
    ASSERT_NO_FATAL_FAILURE(tap(s, ON));
    (void)system->onChangeMMSParam();
    EXPECT_EQ(read("/Mixing/InputChannel:0/Fader:0/On:0"), 1u);
}

// ------------------------------------------------------------------ DAW remote

class DAWStripTest : public StripTest {
protected:
    // The order matters: the base class brings up the OS wrapper, then the thread repository is
    // created, and the recording thread is made and started last. It takes the name "MIDI" before
    // any strip sends an event.
    void SetUp() override {
        StripTest::SetUp();
        // The store's console started the OS wrapper; only the threads' repository is missing.
        ASSERT_EQ(TMS::createThreadRepository(), 0);
        // Its mutexes need the OS wrapper.
        m_Midi.reset(new tmstest::RecordingThread());
        ASSERT_EQ(midi().initializeAs("MIDI"), 0);
        ASSERT_EQ(midi().start(TMS::AbstractMessage::getNullDataMap()), 0);
    }
    // The recording thread goes first, and the repository last, after the base class has torn
    // down. This also runs when SetUp stopped at a failed assertion, so the thread may not exist
    // yet.
    void TearDown() override {
        if (m_Midi) (void)m_Midi->release();
        m_Midi.reset();
        StripTest::TearDown();
        (void)TMS::destroyThreadRepository();
    }
    // Valid only once SetUp has created the thread, as the pointer is not checked.
    tmstest::RecordingThread& midi() { return *m_Midi; }

private:
    // Held by pointer so that it can be created in the middle of SetUp. A plain member would be
    // constructed before the OS wrapper is there.
    std::unique_ptr<tmstest::RecordingThread> m_Midi;
};

TEST_F(DAWStripTest, KeysSendDawEventsAndLightFromTheTrack) {
    set("/ConsoleSetup/DAWRemote:0/SelectedFunction:0", KVariant(1u));
    // With selected function 1 the SEL key is lit from the track's "Touch" parameter, while ON and
    // fader use its "Mute" and "Fader".
    OrvaneHUIChStrip& s = strip(0, OrvaneChInfo(8, 2, false));
    EXPECT_STREQ(s.selKey().parameterName(0).c_str(), "/ConsoleStatus/DAWRemote:0/Track:2/Touch:0");
    EXPECT_STREQ(s.onKey().parameterName(1).c_str(), "/ConsoleStatus/DAWRemote:0/Track:2/Mute:0");
    EXPECT_STREQ(s.fader().parameterName(0).c_str(), "/ConsoleStatus/DAWRemote:0/Track:2/Fader:0");
    EXPECT_TRUE(s.fader().isEvenPositionMode());
    set("/ConsoleStatus/DAWRemote:0/Track:2/Touch:0", KVariant(1u));
    EXPECT_EQ(selLook(s), "L");
    set("/ConsoleStatus/DAWRemote:0/Track:2/Mute:0", KVariant(1u));
    EXPECT_EQ(onLook(s), "L");
    ASSERT_NO_FATAL_FAILURE(tap(s, SEL));
    ASSERT_NO_FATAL_FAILURE(tap(s, CUE));
    ASSERT_NO_FATAL_FAILURE(tap(s, ON));
    // The events arrive on another thread, so they are waited for. Three taps make six messages, a
    // press and a release each.
    ASSERT_TRUE(tmstest::waitFor([&] { return midi().messageCount() >= 6; }));
    const std::vector<TMS::AbstractMessage> got = midi().messages();
    const char* operations[] = {"SEL", "SEL", "SOLO", "SOLO", "MUTE", "MUTE"};
    // Even entries are presses with State 1, odd ones releases with State 0. CUE is sent as SOLO
    // and ON as MUTE, and the channel is the track index 2.
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_STREQ(got[i].data("CommandName").toString(), "DAW_EVENT");
        EXPECT_STREQ(got[i].data("Operation").toString(), operations[i]) << i;
        EXPECT_EQ(got[i].data("Channel").toInt32(), 2);
        EXPECT_EQ(got[i].data("State").toInt32(), i % 2 == 0 ? 1 : 0) << i;
    }
    EXPECT_TRUE(listener.calls.empty()) << "no selection from a DAW track";
    // Function 0 lights from "Selected", any other from "Auto".
    set("/ConsoleSetup/DAWRemote:0/SelectedFunction:0", KVariant(0u));
    // The strip rebinds its key as soon as the function changes, without being given its channel
    // again.
    EXPECT_STREQ(s.selKey().parameterName(0).c_str(), "/ConsoleStatus/DAWRemote:0/Track:2/Selected:0");
    set("/ConsoleSetup/DAWRemote:0/SelectedFunction:0", KVariant(2u));
    EXPECT_STREQ(s.selKey().parameterName(0).c_str(), "/ConsoleStatus/DAWRemote:0/Track:2/Auto:0");
}

// ------------------------------------------------------------------ DCAs (older family)

class DCAStripTest : public StripTest {
protected:
    // The family has to be switched before a strip is built, and the eight DCAs confirm that it
    // was. The store then describes input 0 as on and assigned to DCA 3 alone, with DCA 3 off and
    // the other seven on. Each test therefore starts with a muted parent unless it changes these
    // values before creating the strip.
    void SetUp() override {
        StripTest::SetUp();
        olderFamily();
        ASSERT_EQ(OrvaneChInfo::getDCAChNum(), 8);
        store.add("/ConsoleSetup/Common:0/SelectedCH:0", KVariant(0u));
        store.add("/Mixing/InputChannel:0/Fader:0/On:0", KVariant(1u));
        for (int d = 0; d < 8; ++d) {
            store.add("/Mixing/InputChannel:0/DCAGroup:" + std::to_string(d) + "/Assign:0", KVariant(d == 3 ? 1u : 0u));
            store.add("/Mixing/DCA:" + std::to_string(d) + "/Fader:0/On:0", KVariant(d == 3 ? 0u : 1u));
        }
    }
    // Changed values of the scripted store reach the strip with this call, so a test calls it
    // after a write and before it looks at the lighting.
    void notify() { store.notify(); }
    OlderFamilyStore store;
};

TEST_F(DCAStripTest, AnOffDCABlinksItsChannelAndLocksTheOnKey) {
    // The strip is given the scripted store in place of the console's own, and finds DCA 3 off as
    // soon as it is set up.
    OrvaneHUIChStrip& s = strip(0, OrvaneChInfo(3, 0, false), &store);
    EXPECT_TRUE(s.isParentDCAMuted());
    EXPECT_EQ(onLook(s), "B3");
    ASSERT_NO_FATAL_FAILURE(tap(s, ON));
    EXPECT_EQ(store.find("/Mixing/InputChannel:0/Fader:0/On:0")->current.toUInt32(), 1u) << "presses ignored";
    ASSERT_EQ(store.find("/Mixing/DCA:3/Fader:0/On:0")->setValue(KVariant(1u), 0), 0);
    notify();
    EXPECT_FALSE(s.isParentDCAMuted());
    EXPECT_EQ(onLook(s), "L");
    // The same tap that did nothing while the DCA was off now switches the channel, so the lock
    // ends with the mute.
    ASSERT_NO_FATAL_FAILURE(tap(s, ON));
    notify();
    EXPECT_EQ(store.find("/Mixing/InputChannel:0/Fader:0/On:0")->current.toUInt32(), 0u);
    EXPECT_EQ(onLook(s), "D");
}

TEST_F(DCAStripTest, AMutedParentDCABlinksEveryOnRowAndKeepsTheStatusTable) {
    OrvaneHUIChStrip& s = strip(0, OrvaneChInfo(3, 0, false), &store);
    ASSERT_TRUE(s.isParentDCAMuted());
    // The same status values as without a DCA: the muted parent changes the lighting, not the
    // status the strip reports.
    const unsigned int status[16] = {2, 1, 2, 2, 2, 1, 2, 1, 2, 1, 1, 1, 2, 1, 2, 1};
    for (unsigned int flags = 0; flags < 16; ++flags) {
        ASSERT_EQ(s.updateOnLEDStatus(0xF, false), 0);
        ASSERT_EQ(s.updateOnLEDStatus(flags, true), 0);
        // With the parent muted, the channel's own ON alone chooses between blinking and dark.
        // Flags 1 blink though their status is 1, and flags 10, otherwise lit by the release, are
        // dark.
        EXPECT_EQ(s.determineOnLEDLightStatus(), (flags & 1) ? 2u : 0u) << "flags " << flags;
        EXPECT_EQ(s.getONSwitchStatus(flags), status[flags]) << "flags " << flags;
    }
    // With sends on fader the DCA does not count.
    ASSERT_EQ(s.setSendsOnFaderMode(1), 0);
    ASSERT_EQ(s.updateOnLEDStatus(0xF, false), 0);
    ASSERT_EQ(s.updateOnLEDStatus(1, true), 0);
    // In mode 1 the key stands for the send, so flag 1 gives a steady light again although DCA 3
    // is still off.
    EXPECT_EQ(s.determineOnLEDLightStatus(), 1u);
}

TEST_F(DCAStripTest, AssignmentChangesWithinTheTimerCostOneRefresh) {
    OrvaneHUIChStrip& s = strip(0, OrvaneChInfo(3, 0, false), &store);
    ASSERT_TRUE(s.isParentDCAMuted());
    const unsigned int refreshes = s.dcaRefreshCount();
    // Writes 0, 1, 0, 1, 0 with 15 ms after each, so 75 ms pass in all and the assignment ends up
    // removed. No refresh may happen in that time; a single one follows within the next 100 ms and
    // works with the last value.
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(store.find("/Mixing/InputChannel:0/DCAGroup:3/Assign:0")->setValue(KVariant(i % 2 == 0 ? 0u : 1u), 0),
                  0);
        notify();
        tick(15);
    }
    EXPECT_EQ(s.dcaRefreshCount(), refreshes);
    tick(100);
    EXPECT_EQ(s.dcaRefreshCount(), refreshes + 1);
    EXPECT_FALSE(s.isParentDCAMuted()) << "the last change took the assignment away";
    EXPECT_EQ(onLook(s), "L");
    // More time without a change brings no further refresh, so the timer does not repeat.
    tick(200);
    EXPECT_EQ(s.dcaRefreshCount(), refreshes + 1);
}

TEST_F(DCAStripTest, ADCAStripWithSendsOnFaderBlinksOnlyForItself) {
    // The common set-up authors only the ON of each DCA, so the level for this strip's fader is
    // added before the strip is created.
    store.add("/Mixing/DCA:3/Fader:0/Level:0", KVariant(0u));
    OrvaneHUIChStrip& s = strip(0, OrvaneChInfo(7, 3, false), &store);
    ASSERT_EQ(s.setSendsOnFaderMode(1), 0);
    // With sends on fader the DCA's key blinks where an ordinary selection would light it
    // steadily. Another DCA or an input channel being selected leaves it dark.
    const struct {
        OrvaneChInfo selected;
        const char* look;
    } rows[] = {{OrvaneChInfo(7, 3, false), "B3"}, {OrvaneChInfo(7, 2, false), "D"}, {OrvaneChInfo(3, 0, false), "D"}};
    for (const auto& r : rows) {
        ASSERT_EQ(store.find("/ConsoleSetup/Common:0/SelectedCH:0")->setValue(KVariant(r.selected.toData()), 0), 0);
        notify();
        EXPECT_EQ(selLook(s), r.look) << r.selected.toString(1);
    }
    // A DCA's ON is its fader ON.
    EXPECT_EQ(onLook(s), "D");
    // DCA 3 starts switched off by the common set-up, which is why the key was dark before this
    // write.
    ASSERT_EQ(store.find("/Mixing/DCA:3/Fader:0/On:0")->setValue(KVariant(1u), 0), 0);
    notify();
    EXPECT_EQ(onLook(s), "L");
}

TEST_F(DCAStripTest, ARefusedWriteKeepsTheKeyOff) {
    // DCA 3 is switched on before the strip exists, so no notification is needed and the refused
    // write is the only thing that can keep the key off.
    store.find("/Mixing/DCA:3/Fader:0/On:0")->current = KVariant(1u);
    rig::ScriptedModelData* on = store.find("/Mixing/InputChannel:0/Fader:0/On:0");
    on->current = KVariant(0u);
    on->refuseWrites = true;
    OrvaneHUIChStrip& s = strip(0, OrvaneChInfo(3, 0, false), &store);
    ASSERT_FALSE(s.isParentDCAMuted());
    ASSERT_NO_FATAL_FAILURE(key(s, ON, true));
    // Status 2 is off: the strip does not take the requested state for granted when the store
    // turns the write down. The release must not change that either.
    EXPECT_EQ(s.onStatus(), 2u);
    ASSERT_NO_FATAL_FAILURE(key(s, ON, false));
    EXPECT_EQ(s.onStatus(), 2u);
    EXPECT_EQ(on->current.toUInt32(), 0u);
    EXPECT_EQ(onLook(s), "D");
}
