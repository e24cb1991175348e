/*
 * Holds the constant name tables of the text-table kinds and hands each one to the base class. A
 * constructor passes its array, the row count and the two travel angles; the base then works on
 * that pointer and count for text, knob and index conversions. Row order therefore matters: a
 * row's position is the index the base reports. The channel colour also has a second table, which
 * toColor searches by name rather than by position. The tables are constants with static storage,
 * so the expression objects can point at them for the whole run.
 */
#include "Expression/StringTableKinds.h"

#include <string.h>

namespace Expression {

namespace {

typedef StringTableExpression::TableForm Row;

// The bound is written out here and in the other name tables. An extra row does not compile, but a
// missing one would leave a last row whose longName is null, which breaks the rule that the long
// name is present.
const Row kABSelectRows[2] = {
    {"A", nullptr, nullptr},
    {"B", nullptr, nullptr},
};

const Row kBusTypeRows[2] = {
    {"VARI", nullptr, nullptr},
    {"FIXED", nullptr, nullptr},
};

// The two optional names are independent of each other. Row 1 has a shortest name but no short
// one, so the short form shows HIGH SHELF and the shortest form HSLF.
const Row kDynamicsDeEsserFilterTypeRows[2] = {
    {"BELL", nullptr, nullptr},
    {"HIGH SHELF", nullptr, "HSLF"},
};

// These names look like numbers but are matched as whole texts. Searching for 5 gives row 1, not
// row 0, because 5.1 is a different name.
const Row kDynamicsKeyinSurroundLinkRows[4] = {
    {"5.1", nullptr, nullptr},
    {"5", nullptr, nullptr},
    {"3+2", nullptr, nullptr},
    {"2+2", nullptr, nullptr},
};

// The long and short names differ in letter case alone, so the case-blind search finds the same
// row by either. Soft-2, SOFT-2 and S-2 lead to index 2.
const Row kDynamicsKneeRows[6] = {
    {"Hard", "HARD", "Hrd"},
    {"Soft-1", "SOFT-1", "S-1"},
    {"Soft-2", "SOFT-2", "S-2"},
    {"Soft-3", "SOFT-3", "S-3"},
    {"Soft-4", "SOFT-4", "S-4"},
    {"Soft-5", "SOFT-5", "S-5"},
};

const Row kDynamicsTypeRows[6] = {
    {"QX Comp", "QX COMP", nullptr},
    {"Classic Comp", "CLASSIC COMP", nullptr},
    {"EXPANDER", "EXPANDER", nullptr},
    {"GATE", "GATE", nullptr},
    {"DUCKING", "DUCKING", nullptr},
    {"DE-ESSER", "DE-ESSER", nullptr},
};

const Row kPEQTypeRows[3] = {
    {"Normal", "NORMAL", nullptr},
    {"Shelving EQ", "SHELF", nullptr},
    {"Untitled", "BOLD", nullptr},
};

const Row kPanModeRows[2] = {
    {"Stereo/Mono", "ST/M", "ST/M"},
    {"Mono", "LCR", "LCR"},
};

// LR Invert alone has its own short name; the other rows show the long name in every form.
const Row kSignalStereoInputTypeRows[5] = {
    {"Stereo", nullptr, nullptr},
    {"L Mono", nullptr, nullptr},
    {"R Mono", nullptr, nullptr},
    {"LR Mono", nullptr, nullptr},
    {"LR Invert", "LR Inv", nullptr},
};

const Row kSignalTypeRows[3] = {
    {"Mono", nullptr, nullptr},
    {"Stereo", nullptr, nullptr},
    {"5.1", nullptr, nullptr},
};

// Each name must be spelled exactly as in kColours, because toColor compares letter case. A name
// changed here alone would still be found by the table search but would no longer give its colour.
const Row kChannelColorRows[9] = {
    {"Blue", nullptr, nullptr},
    {"Green", nullptr, nullptr},
    {"Orange", nullptr, nullptr},
    {"Pink", nullptr, nullptr},
    {"Purple", nullptr, nullptr},
    {"Red", nullptr, nullptr},
    {"SkyBlue", nullptr, nullptr},
    {"Yellow", nullptr, nullptr},
    {"", nullptr, nullptr},
};

// The short names are more than capitals: Ch Pre Dynamics1 becomes CH PRE DYNA, dropping the
// number. Keep them distinct, because the search returns the first row that matches.
const Row kDynamicsKeyinSourceRows[14] = {
    {"Self Pre EQ", "SELF PRE EQ", nullptr},
    {"Self Post EQ", "SELF POST EQ", nullptr},
    {"Ch Pre EQ", "CH PRE EQ", nullptr},
    {"Ch Pre Dynamics1", "CH PRE DYNA", nullptr},
    {"Ch Post Dynamics2", "CH POST DYNA", nullptr},
    {"Mix Pre EQ", "MIX PRE EQ", nullptr},
    {"Mix Pre Dynamics1", "MIX PRE DYNA", nullptr},
    {"Mix Post Dynamics2", "MIX POST DYNA", nullptr},
    {"Matrix Pre EQ", "MTX PRE EQ", nullptr},
    {"Matrix Pre Dynamics1", "MTX PRE DYNA", nullptr},
    {"Matrix Post Dynamics2", "MT POST DYNA", nullptr},
    {"Stereo Pre EQ", "ST PRE EQ", nullptr},
    {"Stereo Pre Dynamics1", "ST PRE DYNA", nullptr},
    {"Stereo Post Dynamics2", "ST POST DYNA", nullptr},
};

// Inserting an effect in the middle shifts the index of those after it. With a new row before
// Echo, index 11 would name the new row and Echo would move to 12.
const Row kEffectTypeRows[18] = {
    {"RevHDHall", nullptr, nullptr},
    {"RevHDRoom", nullptr, nullptr},
    {"RevHDPlate", nullptr, nullptr},
    {"Q5Hall", nullptr, nullptr},
    {"Q5Room", nullptr, nullptr},
    {"Q5Plate", nullptr, nullptr},
    {"EarlyRef", nullptr, nullptr},
    {"GateReverb", nullptr, nullptr},
    {"MonoDelay", nullptr, nullptr},
    {"StereoDelay", nullptr, nullptr},
    {"DelayLCR", nullptr, nullptr},
    {"Echo", nullptr, nullptr},
    {"PingPongDelay", nullptr, nullptr},
    {"Chorus", nullptr, nullptr},
    {"Flange", nullptr, nullptr},
    {"Symphonic", nullptr, nullptr},
    {"Phaser", nullptr, nullptr},
    {"DualPitch", nullptr, nullptr},
};

// Punctuation belongs to the name, so Perc. is not found without its dot. Since an icon value is
// the name itself, renaming a row also stops values that hold the old name from being found.
const Row kIconNameRows[56] = {
    {"Kick", nullptr, nullptr},
    {"Snare", nullptr, nullptr},
    {"Hi-Hat", nullptr, nullptr},
    {"TomTom", nullptr, nullptr},
    {"FloorTom", nullptr, nullptr},
    {"Cymbal", nullptr, nullptr},
    {"Drumkit", nullptr, nullptr},
    {"Perc.", nullptr, nullptr},
    {"Mallets", nullptr, nullptr},
    {"A.Bass", nullptr, nullptr},
    {"E.Bass", nullptr, nullptr},
    {"BassAmp", nullptr, nullptr},
    {"A.Guitar", nullptr, nullptr},
    {"E.Guitar", nullptr, nullptr},
    {"GuitarAmp", nullptr, nullptr},
    {"Trumpet", nullptr, nullptr},
    {"Trombone", nullptr, nullptr},
    {"Saxophone", nullptr, nullptr},
    {"Flute", nullptr, nullptr},
    {"Strings", nullptr, nullptr},
    {"Piano", nullptr, nullptr},
    {"Organ", nullptr, nullptr},
    {"Keyboard", nullptr, nullptr},
    {"Male", nullptr, nullptr},
    {"Female", nullptr, nullptr},
    {"Choir", nullptr, nullptr},
    {"DynamicMic", nullptr, nullptr},
    {"CondenserMic", nullptr, nullptr},
    {"InstMic", nullptr, nullptr},
    {"WirelessMic", nullptr, nullptr},
    {"Headset", nullptr, nullptr},
    {"SpeechMic", nullptr, nullptr},
    {"DirectBox", nullptr, nullptr},
    {"Foh", nullptr, nullptr},
    {"Speaker", nullptr, nullptr},
    {"SubWoofer", nullptr, nullptr},
    {"Wedge", nullptr, nullptr},
    {"In-Ear", nullptr, nullptr},
    {"Monitor", nullptr, nullptr},
    {"Effect", nullptr, nullptr},
    {"Processor", nullptr, nullptr},
    {"Media1", nullptr, nullptr},
    {"Media2", nullptr, nullptr},
    {"Media3", nullptr, nullptr},
    {"Video", nullptr, nullptr},
    {"Mixer", nullptr, nullptr},
    {"PC", nullptr, nullptr},
    {"Audience", nullptr, nullptr},
    {"ArrowLeft", nullptr, nullptr},
    {"ArrowRight", nullptr, nullptr},
    {"Exclamation", nullptr, nullptr},
    {"Smile", nullptr, nullptr},
    {"Money", nullptr, nullptr},
    {"Star1", nullptr, nullptr},
    {"Star2", nullptr, nullptr},
    {"Blank", nullptr, nullptr},
};

// Pairs a channel colour name with the colour word that toColor returns for it.
struct ColourName {
    const char* name;
    ColorFormat colour;
};

// Order is free here because toColor looks up by name. A colour added to kChannelColorRows needs
// an entry here too, or toColor leaves the result at 0.
const ColourName kColours[] = {
    {"Blue", 0xFF000000u},   {"Green", 0x00FF0000u},   {"Orange", 0x007FFF00u}, {"Pink", 0xFF00FF00u},
    {"Purple", 0xFF003F00u}, {"Red", 0x0000FF00u},     {"SkyBlue", 0xFFFF0000u}, {"Yellow", 0x0FFFFF00u},
    {"", 0x00000000u},
};

}  // namespace

// The base receives a bare pointer, so the count must repeat the array bound by hand. Too large a
// count would read past the table, and too small a one would hide the last rows. The same holds
// for the constructors below.
ABSelectExpression::ABSelectExpression() : StringTableExpression(kABSelectRows, 2, 30, 330) {}

BusTypeExpression::BusTypeExpression() : StringTableExpression(kBusTypeRows, 2, 30, 330) {}

DynamicsDeEsserFilterTypeExpression::DynamicsDeEsserFilterTypeExpression() : StringTableExpression(kDynamicsDeEsserFilterTypeRows, 2, 30, 330) {}

DynamicsKeyinSurroundLinkExpression::DynamicsKeyinSurroundLinkExpression() : StringTableExpression(kDynamicsKeyinSurroundLinkRows, 4, 30, 330) {}

DynamicsKneeExpression::DynamicsKneeExpression() : StringTableExpression(kDynamicsKneeRows, 6, 30, 330) {}

DynamicsTypeExpression::DynamicsTypeExpression() : StringTableExpression(kDynamicsTypeRows, 6, 30, 330) {}

PEQTypeExpression::PEQTypeExpression() : StringTableExpression(kPEQTypeRows, 3, 30, 330) {}

PanModeExpression::PanModeExpression() : StringTableExpression(kPanModeRows, 2, 30, 330) {}

SignalStereoInputTypeExpression::SignalStereoInputTypeExpression() : StringTableExpression(kSignalStereoInputTypeRows, 5, 30, 330) {}

SignalTypeExpression::SignalTypeExpression() : StringTableExpression(kSignalTypeRows, 3, 30, 330) {}

ChannelColorExpression::ChannelColorExpression() : StringTableExpression(kChannelColorRows, 9, 30, 330) {}

DynamicsKeyinSourceExpression::DynamicsKeyinSourceExpression() : StringTableExpression(kDynamicsKeyinSourceRows, 14, 30, 330) {}

EffectTypeExpression::EffectTypeExpression() : StringTableExpression(kEffectTypeRows, 18, 30, 330) {}

IconNameExpression::IconNameExpression() : StringTableExpression(kIconNameRows, 56, 30, 330) {}

// Case-sensitive, unlike the name search: only the exact colour names colour.
kerr_t ChannelColorExpression::toColor(ColorFormat& colour, const KVariant& value) const {
    // Cleared first, so a name without an entry gives 0 and not the caller's old colour.
    colour = 0;
    // The value is read as text just for type 2. Any other type is treated as an empty name; a
    // number is not taken as a row index.
    const char* text = value.getType() == 2 ? value.toString(nullptr) : "";
    // strcmp must not be given a null pointer.
    if (text == nullptr) text = "";
    for (const ColourName& c : kColours) {
        // Red matches and gives 0x0000FF00, while red matches nothing and leaves 0.
        if (strcmp(c.name, text) == 0) {
            colour = c.colour;
            break;
        }
    }
    // An unknown name is not an error, so the status cannot be used to detect one.
    return EXPR_OK;
}

}  // namespace Expression
