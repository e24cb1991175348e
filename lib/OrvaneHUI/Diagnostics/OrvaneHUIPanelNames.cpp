// Generated once from the boards' name lists; edit as data.
#include "OrvaneHUI/Diagnostics/OrvaneHUIPanelNames.h"

namespace ORVANE {

// There is no closing null, so loops must stop at PNCOM_SWITCH_COUNT. Aux1 to Aux8 have a key
// each, while Aux9 to Aux20 share one key per pair, so an Aux number can't be turned into an index
// by a fixed offset.
const char* const OrvaneSwitchTable_PNCOM[PNCOM_SWITCH_COUNT] = {
    "SelStIn1", "CueStIn1", "OnStIn1", "SelStIn2", "CueStIn2", "OnStIn2", "SelMaster", "CueMaster",
    "OnMaster", "Library", "Home", "Shift", "Menu", "Input1", "Input2", "Output", "Aux1", "Aux2",
    "Aux3", "Aux4", "Aux5", "Aux6", "Aux7", "Aux8", "Aux9/10", "Aux11/12", "Aux13/14", "Aux15/16",
    "Aux17/18", "Aux19/20", "FX1", "FX2", "Tap", "UDefKeyA", "UDefKeyB", "UDefKeyC", "UDefKeyD",
    "UDefKeyE", "UDefKeyF", "MuteInput", "MuteFX", "FX1Edit", "FX1Cue", "FX1On", "FX2Edit",
    "FX2Cue", "FX2On", "CueClear"};

// This table has no closing null either, unlike the PNFD encoder table, so it must be walked by
// PNCOM_ENCODER_COUNT.
const char* const OrvaneEncoderTable_PNCOM[PNCOM_ENCODER_COUNT] = {
    "UDefKnobA", "UDefKnobB", "UDefKnobC", "UDefKnobD", "LevelStInKnob1", "LevelStInKnob2",
    "LevelFXKnob1", "LevelFXKnob2", "Touch&Turn"};

// A single name without a closing null; the bound is 1.
const char* const OrvaneFaderTable_PNCOM[1] = {"FaderMaster"};

// The 48 key names follow in the order of OrvaneSwitchTable_PNCOM after two LEDs that have no key,
// so switch i has its LED at i + 2: CueClear is 47 there and 49 here. Keep both tables in step
// when adding a key. The meter and level LEDs start at 50, and the null stands at PNCOM_LED_COUNT.
const char* const OrvaneLedTable_PNCOM[PNCOM_LED_COUNT + 1] = {
    "MasterCHColor", "MasterLabel", "SelStIn1", "CueStIn1", "OnStIn1", "SelStIn2", "CueStIn2",
    "OnStIn2", "SelMaster", "CueMaster", "OnMaster", "Library", "Home", "Shift", "Menu", "Input1",
    "Input2", "Output", "Aux1", "Aux2", "Aux3", "Aux4", "Aux5", "Aux6", "Aux7", "Aux8", "Aux9/10",
    "Aux11/12", "Aux13/14", "Aux15/16", "Aux17/18", "Aux19/20", "FX1", "FX2", "Tap", "UDefKeyA",
    "UDefKeyB", "UDefKeyC", "UDefKeyD", "UDefKeyE", "UDefKeyF", "MuteInput", "MuteFX", "FX1Edit",
    "FX1Cue", "FX1On", "FX2Edit", "FX2Cue", "FX2On", "CueClear", "MeterStIn1_1", "MeterStIn1_2",
    "MeterStIn1_3", "MeterStIn2_1", "MeterStIn2_2", "MeterStIn2_3", "LevelStIn1_1", "LevelStIn1_2",
    "LevelStIn1_3", "LevelStIn1_4", "LevelStIn1_5", "LevelStIn1_6", "LevelStIn1_7", "LevelStIn1_8",
    "LevelStIn1_9", "LevelStIn1_10", "LevelStIn1_11", "LevelStIn1_12", "LevelStIn1_13",
    "LevelStIn2_1", "LevelStIn2_2", "LevelStIn2_3", "LevelStIn2_4", "LevelStIn2_5", "LevelStIn2_6",
    "LevelStIn2_7", "LevelStIn2_8", "LevelStIn2_9", "LevelStIn2_10", "LevelStIn2_11",
    "LevelStIn2_12", "LevelStIn2_13", "MeterFX1_1", "MeterFX1_2", "MeterFX1_3", "MeterFX2_1",
    "MeterFX2_2", "MeterFX2_3", "LevelFX1_1", "LevelFX1_2", "LevelFX1_3", "LevelFX1_4",
    "LevelFX1_5", "LevelFX1_6", "LevelFX1_7", "LevelFX1_8", "LevelFX1_9", "LevelFX1_10",
    "LevelFX1_11", "LevelFX1_12", "LevelFX1_13", "LevelFX2_1", "LevelFX2_2", "LevelFX2_3",
    "LevelFX2_4", "LevelFX2_5", "LevelFX2_6", "LevelFX2_7", "LevelFX2_8", "LevelFX2_9",
    "LevelFX2_10", "LevelFX2_11", "LevelFX2_12", "LevelFX2_13", "MeterMaster_1", "MeterMaster_2",
    "MeterMaster_3", "MeterStereoL_1", "MeterStereoL_2", "MeterStereoL_3", "MeterStereoL_4",
    "MeterStereoL_5", "MeterStereoL_6", "MeterStereoL_7", "MeterStereoL_8", "MeterStereoL_9",
    "MeterStereoL_10", "MeterStereoL_11", "MeterStereoL_12", "MeterStereoR_1", "MeterStereoR_2",
    "MeterStereoR_3", "MeterStereoR_4", "MeterStereoR_5", "MeterStereoR_6", "MeterStereoR_7",
    "MeterStereoR_8", "MeterStereoR_9", "MeterStereoR_10", "MeterStereoR_11", "MeterStereoR_12",
    nullptr};

// The meter names of OrvaneLedTable_PNCOM in the same relative order, with the level LEDs between
// them left out. A renamed meter LED has to be changed in both tables.
const char* const OrvaneLedTable_MeterPNCOM[PNCOM_METER_LED_COUNT + 1] = {
    "MeterStIn1_1", "MeterStIn1_2", "MeterStIn1_3", "MeterStIn2_1", "MeterStIn2_2", "MeterStIn2_3",
    "MeterFX1_1", "MeterFX1_2", "MeterFX1_3", "MeterFX2_1", "MeterFX2_2", "MeterFX2_3",
    "MeterMaster_1", "MeterMaster_2", "MeterMaster_3", "MeterStereoL_1", "MeterStereoL_2",
    "MeterStereoL_3", "MeterStereoL_4", "MeterStereoL_5", "MeterStereoL_6", "MeterStereoL_7",
    "MeterStereoL_8", "MeterStereoL_9", "MeterStereoL_10", "MeterStereoL_11", "MeterStereoL_12",
    "MeterStereoR_1", "MeterStereoR_2", "MeterStereoR_3", "MeterStereoR_4", "MeterStereoR_5",
    "MeterStereoR_6", "MeterStereoR_7", "MeterStereoR_8", "MeterStereoR_9", "MeterStereoR_10",
    "MeterStereoR_11", "MeterStereoR_12", nullptr};

// Channel n has Sel at n - 1, Cue at n + 7 and On at n + 15, so channel 3 uses 2, 10 and 18. The
// table has no closing null.
const char* const OrvaneLedTable_PNFD[PNFD_LED_COUNT] = {
    "Sel1", "Sel2", "Sel3", "Sel4", "Sel5", "Sel6", "Sel7", "Sel8", "Cue1", "Cue2", "Cue3", "Cue4",
    "Cue5", "Cue6", "Cue7", "Cue8", "On1", "On2", "On3", "On4", "On5", "On6", "On7", "On8",
    "SelMaster", "CueMaster", "OnMaster", "Input1", "Input2", "StIn", "Output", "Custom1",
    "Custom2", "Home", "UDefKey1", "UDefKey2", "UDefKey3", "UDefKey4", "UDefKey5", "UDefKey6"};

// A reference to the LED array, not a copy, so an edit there changes the key names too. Keeping
// the array type preserves its bound for sizeof and range-based loops.
const char* const (&OrvaneSwitchTable_PNFD)[PNFD_LED_COUNT] = OrvaneLedTable_PNFD;

const char* const OrvaneEncoderTable_PNFD[2] = {"Touch&Turn", nullptr};

// Fader n stands at n - 1 and the master at 8, with no closing null.
const char* const OrvaneFaderTable_PNFD[PNFD_FADER_COUNT] = {
    "Fader1", "Fader2", "Fader3", "Fader4", "Fader5", "Fader6", "Fader7", "Fader8", "FaderMaster"};

// Not a slice of one board's table: Library, Shift and Menu appear only among the PNCOM keys,
// UDefKey1 to UDefKey6 only among the PNFD keys, and Home in both. UDefKey n stands at n + 3.
const char* const OrvaneSwitchTable_USERKEY[10] = {
    "Library", "Home", "Shift", "Menu", "UDefKey1", "UDefKey2", "UDefKey3", "UDefKey4", "UDefKey5",
    "UDefKey6"};

}  // namespace ORVANE
