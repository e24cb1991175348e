#include "OrvaneGUI/Keyboard/ChAttributeTables.h"

#include <string.h>

#include "OrvaneCore/OrvaneChInfo.h"

namespace ORVANE {

namespace chattributetables_p {

const ChIconEntry kIconsNone[] = {{"Blank", "Blank", {}}};
const ChIconEntry kIconsVocal[] = {
    {"DynamicMic", "Dynamic", {"Vocal", "Vo", "Cho", "Dynamic", "MC"}},
    {"InstMic", "Dynamic", {"Dynamic", "Inst"}},
    {"WirelessMic", "Wireless", {"Wireless", "Radio", "Vocal", "MC"}},
    {"Choir", nullptr, {"Choir", "Chorus", "Cho", "Choir L", "Choir R"}},
    {"Female", "Female", {"Vocal", "Vo", "Vox", "FemaleVo", "Chorus"}},
    {"Male", "Male", {"Vocal", "Vo", "Vox", "MaleVo", "Chorus"}},
};
const ChIconEntry kIconsDrums[] = {
    {"Drumkit", "Drumkit", {"Top L", "Top R", "Drums", "DrumKit", "OverHead"}},
    {"Kick", "Kick", {"Kick", "BassDrum", "B.Dr", "SubKick", "Foot"}},
    {"Hi-Hat", "Hi-Hat", {"Hi-Hat", "HH", "Hat", "RemoteHH"}},
    {"Snare", "Snare", {"Snare", "SN", "S.Dr", "SN Top", "SN Btm"}},
    {"TomTom", "Tom", {"Tom-Tom", "Toms"}},
    {"FloorTom", "F.Tom", {"FloorTom", "LowTom", "F.Tom"}},
    {"Cymbal", "Cymbal", {"Cymb", "Crash", "Ride"}},
    {"Perc.", "Perc.", {"Perc.", "Conga", "Tamb", "Bongo", "Triangle"}},
    {"CondenserMic", "Condenser", {"Top L", "Top R", "Hat", "Pf.Lo", "Pf.Hi"}},
};
const ChIconEntry kIconsGuitars[] = {
    {"A.Guitar", "A.Guitar", {"Guitar", "A.Guitar", "A.Gt", "E.Aco", "12String"}},
    {"E.Guitar", "E.Guitar", {"Guitar", "E.Guitar", "E.Gt", "Lead Gt", "RhythmGt"}},
    {"E.Bass", "E.Bass", {"E.Bass", "E.B", "Bass", "Bs", "BassDI"}},
    {"GuitarAmp", "GuitarAmp", {"Guitar", "G.Amp", "Stack", "Combo"}},
    {"BassAmp", "BassAmp", {"Bass", "B.Amp", "B.AmpMic"}},
};
const ChIconEntry kIconsKeys[] = {
    {"Piano", "Piano", {"Pf.Lo", "Pf.Hi", "Pf.Hole", "Pf", "Piano"}},
    {"Keyboard", "Keyboard", {"Key L", "Key R", "Synth L", "Synth R", "Keyboard"}},
    {"Organ", "Organ", {"Organ", "Org", "Hammond", "Leslie", "Keyboard"}},
    {"Mallets", "Mallet", {"Xylo", "Marimba", "Vibes", "Glock", "Bells"}},
};
const ChIconEntry kIconsHorns[] = {
    {"Flute", "Flute", {"Piccolo", "Woodwind", "Flute"}},
    {"Saxophone", "Saxophone", {"Sax", "A.Sax", "T.Sax", "S.Sax", "B.Sax"}},
    {"Trombone", "Trombone", {"Trombone", "Tb", "Tb Mic", "Brass", "Horns"}},
    {"Trumpet", "Trumpet", {"Trumpet", "Tp", "Tp Mic", "Brass", "Horns"}},
};
const ChIconEntry kIconsStrings[] = {
    {"Strings", "Strings", {"Strings", "Violin", "Viola", "Cello", "Vn"}},
    {"A.Bass", "A.Bass", {"Bass", "Bs", "A.Bass", "WoodBass", "W.Bass"}},
};
const ChIconEntry kIconsSpoken[] = {
    {"Headset", "Headset", {"Head", "Intercom", "Comm"}},
    {"SpeechMic", "Podium", {"Speech", "Podium", "Pastor", "Priest", "Talk"}},
};
const ChIconEntry kIconsFx[] = {
    {"Effect", "FX", {"RevRtn", "DlyRtn", "Fx Rtn", "Effect", "Return"}},
    {"Processor", "Processor", {"RevRtn", "DlyRtn", "Fx Rtn", "Effect", "Return"}},
};
const ChIconEntry kIconsOutput[] = {
    {"Foh", "FoH", {"PA", "Main", "Front", "Array", "Fill"}},
    {"Speaker", "Speaker", {"PA", "Main", "FrntFill", "SideFill", "Fill"}},
    {"SubWoofer", "Sub", {"SubLow", "Subwoof"}},
    {"Wedge", "Wedge", {"Monitor", "Floor", "Foot", "Mon", "SideFill"}},
    {"In-Ear", "In-Ears", {"In-Ears", "Monitor", "Phones", "CueBox"}},
    {"Monitor", "Monitor", {"In-Ears", "P.Mon", "Phones"}},
};
const ChIconEntry kIconsOthers[] = {
    {"Audience", "Audience", {"Audience", "AirMic", "Hall", "Suspend"}},
    {"DirectBox", "DI", {"DI", "D.Box"}},
    {"Media1", "Media1", {"CD", "DVD", "BGM", "Playback", "BD"}},
    {"Media2", "Media2", {"CD", "DVD", "BGM", "Playback", "BD"}},
    {"Media3", "Media3", {"MP3", "BGM", "Playback", "SFX"}},
    {"Mixer", "Mixer", {"SubMix", "Drums", "Wireless", "Effect", "Playback"}},
    {"PC", "PC", {"Laptop", "Feluca", "Tarvio", "Sequence", "DAW"}},
    {"Video", "Video", {"CCTV", "Camcoder", "Camera", "Cam", "Videocam"}},
    {"Money", "Dollar", {"Money", "Popstar", "Vocal", "Main", "Solo"}},
    {"Exclamation", "Exclamation", {"Exclam", "Vocal", "Main", "Solo"}},
    {"ArrowLeft", "Left", {"Arrow L", "Left"}},
    {"ArrowRight", "Right", {"Arrow R", "Right"}},
    {"Smile", "Smile", {"Smile", "Vocal", "Main", "Solo"}},
    {"Star1", "Star1", {"Vocal", "Main", "Solo"}},
    {"Star2", "Star2", {"Vocal", "Main", "Solo"}},
};

struct IconCategoryRow {
    const ChIconEntry* icons;
    unsigned int count;
};
#define CH_ICON_ROW(table) {table, sizeof(table) / sizeof(table[0])}
const IconCategoryRow kIconCategories[CATEGORY_TYPE_NUM] = {
    CH_ICON_ROW(kIconsNone),    CH_ICON_ROW(kIconsVocal),   CH_ICON_ROW(kIconsDrums), CH_ICON_ROW(kIconsGuitars),
    CH_ICON_ROW(kIconsKeys),    CH_ICON_ROW(kIconsHorns),   CH_ICON_ROW(kIconsStrings), CH_ICON_ROW(kIconsSpoken),
    CH_ICON_ROW(kIconsFx),      CH_ICON_ROW(kIconsOutput),  CH_ICON_ROW(kIconsOthers),
};
#undef CH_ICON_ROW

// "FX RTN" for effect returns, then the nine rows of the other inputs.
const ChCategoryEntry kInputCategories[] = {
    {"FX RTN", CATEGORY_TYPE_FX},       {"----", CATEGORY_TYPE_NONE},      {"Vocal", CATEGORY_TYPE_VOCAL},
    {"Drums", CATEGORY_TYPE_DRUMS},     {"Guitars", CATEGORY_TYPE_GUITARS}, {"Keys", CATEGORY_TYPE_KEYS},
    {"Horns", CATEGORY_TYPE_HORNS},     {"Strings", CATEGORY_TYPE_STRINGS}, {"Spoken", CATEGORY_TYPE_SPOKEN},
    {"Others", CATEGORY_TYPE_OTHERS},
};
// The four rows of the effect buses, then the three of every other channel.
const ChCategoryEntry kOutputCategories[] = {
    {"----", CATEGORY_TYPE_NONE},     {"FX", CATEGORY_TYPE_FX},         {"Output", CATEGORY_TYPE_OUTPUT},
    {"Others", CATEGORY_TYPE_OTHERS}, {"----", CATEGORY_TYPE_NONE},     {"Output", CATEGORY_TYPE_OUTPUT},
    {"Others", CATEGORY_TYPE_OTHERS},
};

const ChColorImageEntry kColorImages[] = {
    {"Blue", ":/ChView/Attribute/chcolor_bt_icon_blue", ":/ChView/Attribute/chcolor_bt_icon_blue_focused"},
    {"Green", ":/ChView/Attribute/chcolor_bt_icon_green", ":/ChView/Attribute/chcolor_bt_icon_green_focused"},
    {"Orange", ":/ChView/Attribute/chcolor_bt_icon_orange", ":/ChView/Attribute/chcolor_bt_icon_orange_focused"},
    {"Pink", ":/ChView/Attribute/chcolor_bt_icon_pink", ":/ChView/Attribute/chcolor_bt_icon_pink_focused"},
    {"Purple", ":/ChView/Attribute/chcolor_bt_icon_purple", ":/ChView/Attribute/chcolor_bt_icon_purple_focused"},
    {"Red", ":/ChView/Attribute/chcolor_bt_icon_red", ":/ChView/Attribute/chcolor_bt_icon_red_focused"},
    {"SkyBlue", ":/ChView/Attribute/chcolor_bt_icon_cyan", ":/ChView/Attribute/chcolor_bt_icon_cyan_focused"},
    {"Yellow", ":/ChView/Attribute/chcolor_bt_icon_yellow", ":/ChView/Attribute/chcolor_bt_icon_yellow_focused"},
    {"", ":/ChView/Attribute/chcolor_bt_icon_off", ":/ChView/Attribute/chcolor_bt_icon_off_focused"},
    {nullptr, nullptr, nullptr},
};

}  // namespace chattributetables_p

using namespace chattributetables_p;

const ChIconEntry* chIconTable(int category, unsigned int& count) {
    if (category < 0 || category >= CATEGORY_TYPE_NUM) {
        count = 0;
        return nullptr;
    }
    count = kIconCategories[category].count;
    return kIconCategories[category].icons;
}

const ChCategoryEntry* chCategoryTable(const OrvaneChInfo& channel, unsigned int& count) {
    const int category = channel.getCategory();
    if (category == OrvaneChInfo::CH_CAT_FX_RTN) {
        count = 1;
        return &kInputCategories[0];
    }
    if (channel.IsInputChannel()) {
        count = 9;
        return &kInputCategories[1];
    }
    if (category == OrvaneChInfo::CH_CAT_FX_BUS) {
        count = 4;
        return &kOutputCategories[0];
    }
    count = 3;
    return &kOutputCategories[4];
}

const ChColorImageEntry* chColorImage(const char* color) {
    if (color == nullptr) return nullptr;
    for (const ChColorImageEntry* row = kColorImages; row->color != nullptr; ++row)
        if (strcmp(row->color, color) == 0) return row;
    return nullptr;
}

}  // namespace ORVANE
