/*
 * Works out the factory value of model parameters and writes such values when data is initialised.
 * Two rule tables, one for this platform and one for the older family, tie a field and path to a
 * callback; a map built on first use finds the rule for an address, and an address without a rule
 * falls back to its field's descriptor. Initialisation first writes descriptor defaults over whole
 * fields and then lets the rules overwrite single parameters, so that order matters. Effect rules
 * go through a strategy that can be switched at run time, which means the mode must be set before
 * those rules are applied.
 */
#include "OrvaneCore/OrvaneDefaultData.h"

#include <stdio.h>
#include <string.h>

#include <atomic>
#include <string>

#include "MMS/IField.h"
#include "MMSFunc/FieldCollection.h"
#include "MMSFunc/IFxAddressTable.h"
#include "MMSFunc/MMSFunction.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneCoreShared_p.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/PatchValue.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

using MMSFUNC::MMSAddress;

namespace {

// Callbacks that fail with this code still write a value, so a caller that ignores the status gets
// a placeholder and not an old value.
constexpr kerr_t E_GENERAL = (kerr_t)0x80000000;

// These numbers index the field collection and are compared with fieldIndex in the rules, so they
// must follow the collection's own order.
enum : unsigned int {
    F_MIXING = 0,
    F_PROCESSING = 1,
    F_FX = 2,
    F_SETUP = 3,
    F_STATIC_SETUP = 4,
    F_SECURITY = 5,
    F_VOLATILE = 6,
    F_CALIBRATION = 8,
    F_CONSOLE_SETUP = 15,
};

// The helpers text, word and noText set the value and return the status together, which lets a
// callback finish with one return statement.
kerr_t text(KVariant& value, const char* s) {
    value = KVariant(s, 1023);
    return 0;
}

kerr_t noText(KVariant& value) {
    value = KVariant("???", 4);
    return E_GENERAL;
}

kerr_t word(KVariant& value, unsigned int w) {
    value = KVariant(w);
    return 0;
}

// Packs a source category and channel into the word the patch parameters hold; the other parts of
// the PatchValue are 0.
unsigned int patch(unsigned int category, unsigned int channel) {
    return PatchValue(0, category, 0, 0, channel).toData();
}

// Packs a channel identity. This is another encoding than patch(), so a rule has to use the one
// its parameter holds.
unsigned int chInfo(int category, int id) { return OrvaneChInfo(category, id, true).toData(); }

// The level counts path elements from 0. In "FaderBank/CustomBank/ChStrip/Source" level 1 is the
// bank and level 2 the strip.
unsigned int ch(const MMSAddress& a, unsigned int level) { return a.getCh(level); }

kerr_t fromDescriptor(KVariant& value, const MMSAddress& a) {
    return OrvaneDefaultData::getDefaultValueFromDescriptor(value, a);
}

// Frequencies are stored in the parameter's own scale: with a scale of 10, a default of 80 is
// stored as 800.
kerr_t scaled(KVariant& value, const MMSAddress& a, unsigned int frequency) {
    value = KVariant(frequency * a.getScale());
    return 0;
}

// ------------------------------------------------------------ names
kerr_t inputName(KVariant& v, const MMSAddress& a) {
    // Channels are zero-based and names one-based, with the number padded to two places: index 0
    // gives "ch 1" with a space, index 15 gives "ch16".
    const unsigned int i = ch(a, 0);
    if (i >= 16) return noText(v);
    char name[8];
    snprintf(name, sizeof name, "ch%2u", i + 1);
    return text(v, name);
}

// Both channels of the stereo pair carry the same name.
kerr_t stInName(KVariant& v, const MMSAddress& a) { return ch(a, 0) < 2 ? text(v, "Playback") : noText(v); }

kerr_t fxRtnName(KVariant& v, const MMSAddress& a) {
    // Two neighbouring channels belong to one effect return, so each name appears twice.
    static const char* const kNames[4] = {"FX1 RTN", "FX1 RTN", "FX2 RTN", "FX2 RTN"};
    const unsigned int i = ch(a, 0);
    return i < 4 ? text(v, kNames[i]) : noText(v);
}

// "<prefix><n>" for the one-based index n below count.
kerr_t numbered(KVariant& v, const MMSAddress& a, const char* prefix, unsigned int count) {
    const unsigned int i = ch(a, 0);
    if (i >= count) return noText(v);
    return text(v, (std::string(prefix) + std::to_string(i + 1)).c_str());
}

kerr_t mixName(KVariant& v, const MMSAddress& a) { return numbered(v, a, "Mix ", 6); }
kerr_t matrixName(KVariant& v, const MMSAddress& a) { return numbered(v, a, "Matrix ", 2); }
kerr_t fxBusName(KVariant& v, const MMSAddress& a) { return numbered(v, a, "FX", 2); }
kerr_t stereoName(KVariant& v, const MMSAddress& a) { return ch(a, 0) < 2 ? text(v, "Stereo") : noText(v); }
kerr_t stInIcon(KVariant& v, const MMSAddress& a) { return ch(a, 0) < 2 ? text(v, "Media3") : noText(v); }

// ------------------------------------------------------------ patches
kerr_t inputPatch(KVariant& v, const MMSAddress& a) {
    const unsigned int i = ch(a, 0);
    // The comma runs word() for its effect on the value and returns the failure: the caller gets 0
    // and E_GENERAL. The other patch rules use the same form.
    if (i >= 16) return word(v, 0), E_GENERAL;
    return word(v, patch(PATCH_CAT_INPUT, i));
}

kerr_t stInPatch(KVariant& v, const MMSAddress& a) {
    const unsigned int i = ch(a, 0);
    if (i >= 2) return word(v, 0), E_GENERAL;
    return word(v, patch(PATCH_CAT_PLAYBACK, i));
}

kerr_t fxRtnPatch(KVariant& v, const MMSAddress& a) {
    // The second effect's channels start at 16, so return channels 2 and 3 map to effect channels
    // 16 and 17.
    static const unsigned int kChannels[4] = {0, 1, 16, 17};
    const unsigned int i = ch(a, 0);
    if (i >= 4) return word(v, 0), E_GENERAL;
    return word(v, patch(PATCH_CAT_EFFECT, kChannels[i]));
}

kerr_t omniOutPatch(KVariant& v, const MMSAddress& a) {
    // The port is the second path element, hence level 1. Ports 0 to 5 carry the mixes and ports 6
    // and 7 the stereo pair, so port 7 gets stereo channel 1.
    const unsigned int i = ch(a, 1);
    if (i < 6) return word(v, patch(PATCH_CAT_MIX, i));
    if (i < 8) return word(v, patch(PATCH_CAT_STEREO, i - 6));
    return word(v, 0), E_GENERAL;
}

kerr_t usbOutPatch(KVariant& v, const MMSAddress& a) {
    const unsigned int i = ch(a, 1);
    // The first 16 ports take the inputs one to one, then ports 16 and 17 take stereo channels 0
    // and 1.
    if (i < 16) return word(v, patch(PATCH_CAT_INPUT, i));
    if (i < 18) return word(v, patch(PATCH_CAT_STEREO, i - 16));
    return word(v, 0), E_GENERAL;
}

kerr_t danteOutPatch(KVariant& v, const MMSAddress& a) {
    const unsigned int i = ch(a, 1);
    if (i < 6) return word(v, patch(PATCH_CAT_MIX, i));
    if (i < 8) return word(v, patch(PATCH_CAT_STEREO, i - 6));
    if (i < 10) return word(v, patch(PATCH_CAT_MATRIX, i - 8));
    if (i < 12) return word(v, patch(PATCH_CAT_MONITOR, i - 10));
    // Ports 12 to 15 exist but start unpatched, so their 0 comes with success. From port 16 on the
    // same 0 comes with a failure.
    if (i < 16) return word(v, 0);
    return word(v, 0), E_GENERAL;
}

kerr_t recorderPatch(KVariant& v, const MMSAddress& a) {
    // The port stands one element deeper in the recorder's path than in the other output paths,
    // hence level 2.
    const unsigned int i = ch(a, 2);
    if (i >= 2) return word(v, 0), E_GENERAL;
    return word(v, patch(PATCH_CAT_STEREO, i));
}

// ------------------------------------------------------------ equaliser
kerr_t zero(KVariant& v, const MMSAddress&) { return word(v, 0); }
// Mode and depth split at the same channel: below 32 it is "Vocal" with depth 0, from 32 on
// "Intensity" with depth 50. Move the limit in both rules together.
kerr_t oneKnobMode(KVariant& v, const MMSAddress& a) { return text(v, ch(a, 0) < 32 ? "Vocal" : "Intensity"); }
kerr_t oneKnobDepth(KVariant& v, const MMSAddress& a) { return word(v, ch(a, 0) < 32 ? 0 : 50); }
kerr_t hpfFrequency(KVariant& v, const MMSAddress& a) { return scaled(v, a, 80); }
kerr_t bandLFrequency(KVariant& v, const MMSAddress& a) { return scaled(v, a, 125); }
kerr_t bandHFrequency(KVariant& v, const MMSAddress& a) { return scaled(v, a, 10000); }
// Level 3 is the band: band 0 starts at 1000 and the other bands at 4000, before scaling.
kerr_t bandFrequency(KVariant& v, const MMSAddress& a) { return scaled(v, a, ch(a, 3) == 0 ? 1000 : 4000); }
kerr_t inputBandFrequency(KVariant& v, const MMSAddress& a) {
    // Input channels from 32 on get 0 for these bands instead of a frequency.
    if (ch(a, 0) >= 32) return word(v, 0);
    return bandFrequency(v, a);
}

// ------------------------------------------------------------ links
kerr_t relationLink(KVariant& v, const MMSAddress& a, const char* relation) {
    MMSFUNC::FieldCollectionForKR collection;
    // The default depends on live data: it reads the Relation parameter of the same channel and
    // gives 1 when that is not zero. Relation must therefore hold its intended value before this
    // rule runs. A failed read gives 0.
    MMSAddress other(&collection, F_MIXING, nullptr, relation);
    (void)other.setCh(0, ch(a, 0));
    kerr_t status = 0;
    const KVariant current = other.getValue(&status);
    return word(v, status >= 0 && current.toInt32() != 0 ? 1 : 0);
}
kerr_t mixPanLink(KVariant& v, const MMSAddress& a) { return relationLink(v, a, "Mix/Signal/Relation"); }
kerr_t matrixPanLink(KVariant& v, const MMSAddress& a) { return relationLink(v, a, "Matrix/Signal/Relation"); }

// ------------------------------------------------------------ effects
kerr_t fxBypass(KVariant& v, const MMSAddress& a) {
    // The effect rules leave the answer to the strategy in force at the time of the call, so the
    // same address can have different defaults in the two modes.
    return OrvaneDefaultData::currentFxStrategy().getBypassDefault(v, a);
}
kerr_t fxMixBalance(KVariant& v, const MMSAddress& a) {
    return OrvaneDefaultData::currentFxStrategy().getMixBalanceDefault(v, a);
}
kerr_t fxPluginName(KVariant& v, const MMSAddress& a) {
    return OrvaneDefaultData::currentFxStrategy().getPluginNameDefault(v, a);
}
kerr_t fxLibraryName(KVariant& v, const MMSAddress& a) {
    return OrvaneDefaultData::currentFxStrategy().getLibraryNameDefault(v, a);
}
kerr_t fxParam(KVariant& v, const MMSAddress& a) {
    return OrvaneDefaultData::currentFxStrategy().getParamDefault(v, a);
}

// ------------------------------------------------------------ console setup
kerr_t selectedCh(KVariant& v, const MMSAddress&) { return word(v, chInfo(OrvaneChInfo::CH_CAT_INPUT, 0)); }
kerr_t sceneA00(KVariant& v, const MMSAddress&) { return text(v, "A00"); }
kerr_t muteMasterName(KVariant& v, const MMSAddress& a) {
    const unsigned int i = ch(a, 0);
    // Masters from index 6 on get an empty name with success, unlike the channel names, which
    // report a failure.
    if (i >= 6) return text(v, "");
    char name[8];
    snprintf(name, sizeof name, "MUTE %u", i + 1);
    return text(v, name);
}

// Only the keys of bank 0 have factory functions on this platform.
bool userKey(const MMSAddress& a, KVariant& v, unsigned int& key) {
    // On a refusal the value has already been set to an empty KVariant, so the callers just return
    // the failure.
    key = ch(a, 2);
    if (ch(a, 1) == 0 && key < 6) return true;
    v = KVariant();
    return false;
}
kerr_t keyFunction(KVariant& v, const MMSAddress& a) {
    unsigned int key = 0;
    if (!userKey(a, v, key)) return E_GENERAL;
    // Keys 0 to 4 change the page and key 5 taps the tempo. keyParameter1 splits at the same key,
    // because "BOOKMARK" belongs to the page change.
    return text(v, key < 5 ? "PAGE CHANGE" : "TAP TEMPO");
}
kerr_t keyParameter1(KVariant& v, const MMSAddress& a) {
    unsigned int key = 0;
    if (!userKey(a, v, key)) return E_GENERAL;
    return text(v, key < 5 ? "BOOKMARK" : "");
}
kerr_t keyEmpty(KVariant& v, const MMSAddress& a) {
    unsigned int key = 0;
    if (!userKey(a, v, key)) return E_GENERAL;
    return text(v, "");
}
kerr_t keyHash(KVariant& v, const MMSAddress& a) {
    unsigned int key = 0;
    if (!userKey(a, v, key)) return E_GENERAL;
    return word(v, 0);
}

kerr_t masterStripSource(KVariant& v, const MMSAddress& a) {
    const unsigned int strip = ch(a, 1);
    if (strip < 3) return word(v, 0x04000000u);  // category 1, id -1: no channel
    // Strip 3 is the last one with a default source; higher strips fail with 0.
    if (strip == 3) return word(v, chInfo(OrvaneChInfo::CH_CAT_STEREO, 0));
    return word(v, 0), E_GENERAL;
}

kerr_t customStripSource(KVariant& v, const MMSAddress& a) {
    // Two banks of eight strips run through the inputs in order: bank 1, strip 7 gives 1 * 8 + 7,
    // input index 15.
    const unsigned int bank = ch(a, 1), strip = ch(a, 2);
    if (bank >= 2 || strip >= 8) return word(v, 0), E_GENERAL;
    return word(v, chInfo(OrvaneChInfo::CH_CAT_INPUT, (int)(bank * 8 + strip)));
}

// Null means that no layouts are known, and bankSelectedCh then gives the invalid channel. The
// object is not owned here.
std::atomic<IFaderBankLayouts*> g_Layouts{nullptr};

// Picks the first strip of the bank that holds a valid channel with a category above
// CH_CAT_ROLLOUT. Without layouts, without strips or without such a channel the value is
// INVALID_DATA, still with success.
kerr_t bankSelectedCh(KVariant& v, const MMSAddress& a) {
    IFaderBankLayouts* layouts = g_Layouts.load(std::memory_order_acquire);
    std::vector<unsigned int> strips;
    if (layouts != nullptr && layouts->getStrips(ch(a, 1), strips)) {
        for (unsigned int packed : strips) {
            OrvaneChInfo info(packed);
            if (info.isValid() && info.getCategory() > OrvaneChInfo::CH_CAT_ROLLOUT) return word(v, info.toData());
        }
    }
    return word(v, OrvaneChInfo::INVALID_DATA);
}

// ------------------------------------------------------------ accounts
kerr_t accountName(KVariant& v, const MMSAddress& a) {
    // The rules for the user name and the user type share this callback, so each default account's
    // name is also its type.
    static const char* const kNames[2] = {"Administrator", "Guest"};
    const unsigned int i = ch(a, 2);
    return i < 2 ? text(v, kNames[i]) : noText(v);
}

// ------------------------------------------------------------ MIDI
bool programOf(const MMSAddress& a, KVariant& v, unsigned int& bank, unsigned int& program) {
    // The bank is not limited here; the callers decide what banks above 1 mean. A program above
    // 127 leaves an empty value.
    bank = ch(a, 2);
    program = ch(a, 3);
    if (program <= 127) return true;
    v = KVariant();
    return false;
}
kerr_t programAssignedType(KVariant& v, const MMSAddress& a) {
    unsigned int bank = 0, program = 0;
    if (!programOf(a, v, bank, program)) return E_GENERAL;
    // Type 1 goes with the programs that programAssignedNumber gives a scene name: banks 0 and 1,
    // programs 0 to 99. The two conditions have to stay in step.
    return word(v, bank <= 1 && program < 100 ? 1 : 0);
}
kerr_t programAssignedNumber(KVariant& v, const MMSAddress& a) {
    unsigned int bank = 0, program = 0;
    if (!programOf(a, v, bank, program)) return E_GENERAL;
    if (bank > 1 || program >= 100) return text(v, "");
    char scene[8];
    // Programs are one ahead of the scene numbers and the last one wraps to 00: program 0 in bank
    // 0 gives "A01", program 98 gives "A99", program 99 gives "A00", and program 4 in bank 1 gives
    // "B05".
    snprintf(scene, sizeof scene, "%c%02u", bank == 0 ? 'A' : 'B', program == 99 ? 0 : program + 1);
    return text(v, scene);
}
kerr_t controlChangeParam(KVariant& v, const MMSAddress& a) {
    // Events 0 to 119 with items 0 to 2 are accepted. The items of one event are the function, the
    // channel kind and the channel name.
    const unsigned int event = ch(a, 2), item = ch(a, 3);
    if (event > 119 || item > 2) {
        v = KVariant();
        return E_GENERAL;
    }
    const char* kind = nullptr;
    unsigned int channel = 0;
    // Three ranges of 16 events map to channels 1 to 16. The "Fader L" range lies 32 above "Fader
    // H", the spacing MIDI uses between coarse and fine controllers, so events 8 and 40 both mean
    // channel 8.
    if (event >= 1 && event <= 16) {
        kind = "Fader H";
        channel = event;
    } else if (event >= 33 && event <= 48) {
        kind = "Fader L";
        channel = event - 32;
    } else if (event >= 64 && event <= 79) {
        // This range starts at 64, so subtracting 63 makes event 64 channel 1 and event 79 channel
        // 16.
        kind = "CH ON";
        channel = event - 63;
    } else {
        // Events outside the three ranges are valid but unassigned: empty text with success.
        return text(v, "");
    }
    if (item == 0) return text(v, kind);
    if (item == 1) return text(v, "Input");
    char name[8];
    snprintf(name, sizeof name, "CH %u", channel);
    return text(v, name);
}

// ------------------------------------------------------------ product rules
kerr_t homeKeyMode(KVariant& v, const MMSAddress& a) {
    // One product has its own value here; the others take what the field's descriptor says.
    if (productType() == PRODUCT_DA_VAVE) return word(v, 2);
    return fromDescriptor(v, a);
}
kerr_t screenBrightness(KVariant& v, const MMSAddress& a) {
    if (productType() == PRODUCT_DA_VAVE) return word(v, 13);
    return fromDescriptor(v, a);
}

// ------------------------------------------------------------ the older family
kerr_t fromList(KVariant& v, unsigned int i, const char* const* names, unsigned int count) {
    // The count must match the length of the array, since it is the one bound checked before the
    // read.
    return i < count ? text(v, names[i]) : noText(v);
}

kerr_t krInputName(KVariant& v, const MMSAddress& a) {
    const unsigned int i = ch(a, 0);
    if (i >= 40) return noText(v);
    char name[8];
    snprintf(name, sizeof name, "ch%2u", i + 1);
    return text(v, name);
}
kerr_t krStInName(KVariant& v, const MMSAddress& a) {
    static const char* const kNames[4] = {"StIn 1", "StIn 1", "StIn 2", "StIn 2"};
    return fromList(v, ch(a, 0), kNames, 4);
}
kerr_t krFxRtnName(KVariant& v, const MMSAddress& a) {
    static const char* const kNames[4] = {"Rev", "Rev", "Delay", "Delay"};
    return fromList(v, ch(a, 0), kNames, 4);
}
kerr_t krGroupName(KVariant& v, const MMSAddress& a) {
    const unsigned int i = ch(a, 0);
    if (i >= 16) return noText(v);
    // Groups come in pairs of channels: indexes 0 and 1 give "Group 1", 14 and 15 give "Group 8".
    return text(v, ("Group " + std::to_string(i / 2 + 1)).c_str());
}
kerr_t krMixName(KVariant& v, const MMSAddress& a) { return numbered(v, a, "Aux ", 8); }
kerr_t krStMixName(KVariant& v, const MMSAddress& a) {
    // Each name covers two channels, so the twelve indexes are halved before the lookup: index 3
    // gives "Aux11/12". The numbers go on from the eight names of krMixName.
    static const char* const kNames[6] = {"Aux 9/10", "Aux11/12", "Aux13/14", "Aux15/16", "Aux17/18", "Aux19/20"};
    const unsigned int i = ch(a, 0);
    return i < 12 ? text(v, kNames[i / 2]) : noText(v);
}
kerr_t krMatrixName(KVariant& v, const MMSAddress& a) { return numbered(v, a, "Matrix ", 4); }
kerr_t krMonoName(KVariant& v, const MMSAddress& a) { return ch(a, 0) == 0 ? text(v, "Sub") : noText(v); }
kerr_t krDcaName(KVariant& v, const MMSAddress& a) { return numbered(v, a, "DCA ", 8); }
kerr_t krStInIcon(KVariant& v, const MMSAddress& a) {
    static const char* const kIcons[4] = {"Media3", "Media3", "Media2", "Media2"};
    return fromList(v, ch(a, 0), kIcons, 4);
}
// Inputs from index 32 on start with selection 1, the ones below with 0.
kerr_t krInputSelect(KVariant& v, const MMSAddress& a) { return word(v, ch(a, 0) >= 32 ? 1 : 0); }
kerr_t krStInSelect(KVariant& v, const MMSAddress& a) {
    return word(v, productType() == PRODUCT_DA_VAVE && ch(a, 0) < 2 ? 1 : 0);
}
kerr_t krPan(KVariant& v, const MMSAddress& a) {
    // Even channels go to -63 and odd ones to 63, which puts the two halves of a pair on opposite
    // sides.
    v = KVariant(ch(a, 0) % 2 == 1 ? 63 : -63);
    return 0;
}

// Channel identities, as (category, id) pairs.
struct Ch {
    int category;
    int id;
};

// Turns an entry of a channel table into the packed identity; an index past the end gives 0 and a
// failure.
kerr_t fromChList(KVariant& v, unsigned int i, const Ch* list, unsigned int count) {
    if (i >= count) return word(v, 0), E_GENERAL;
    return word(v, chInfo(list[i].category, list[i].id));
}

// These numbers reach OrvaneChInfo unchanged through fromChList, so they have to be its category
// values.
enum : int { C_CH = 3, C_STIN = 5, C_FXRTN = 6, C_AUX = 9, C_AUXEXT = 10, C_MON = 11, C_SUB = 12, C_ST = 13 };

// The value is a packed channel identity, not a PatchValue as in the output rules of this
// platform.
kerr_t krBuiltInOutPatch(KVariant& v, const MMSAddress& a) {
    // Both tables need 16 entries, the count passed below. The products differ in order: output 6
    // carries stereo channel 0 in this table and aux 6 in the other.
    static const Ch kDaVave[16] = {{C_AUX, 0},    {C_AUX, 1},    {C_AUX, 2},    {C_AUX, 3},    {C_AUX, 4},
                                   {C_AUX, 5},    {C_ST, 0},     {C_ST, 1},     {C_AUXEXT, 0}, {C_AUXEXT, 1},
                                   {C_AUXEXT, 2}, {C_AUXEXT, 3}, {C_AUXEXT, 4}, {C_AUXEXT, 5}, {C_MON, 0},
                                   {C_MON, 1}};
    static const Ch kOthers[16] = {{C_AUX, 0},    {C_AUX, 1},    {C_AUX, 2},    {C_AUX, 3},    {C_AUX, 4},
                                   {C_AUX, 5},    {C_AUX, 6},    {C_AUX, 7},    {C_AUXEXT, 0}, {C_AUXEXT, 1},
                                   {C_AUXEXT, 2}, {C_AUXEXT, 3}, {C_MON, 0},    {C_MON, 1},    {C_ST, 0},
                                   {C_ST, 1}};
    return fromChList(v, ch(a, 1), productType() == PRODUCT_DA_VAVE ? kDaVave : kOthers, 16);
}

kerr_t insFxBypass(KVariant& v, const MMSAddress& a) {
    // Insert effects have a strategy of their own, which is switched separately from that of the
    // other effects.
    return OrvaneDefaultData::currentInsFxStrategy().getBypassDefault(v, a);
}
kerr_t insFxMixBalance(KVariant& v, const MMSAddress& a) {
    return OrvaneDefaultData::currentInsFxStrategy().getMixBalanceDefault(v, a);
}
kerr_t insFxPluginName(KVariant& v, const MMSAddress& a) {
    return OrvaneDefaultData::currentInsFxStrategy().getPluginNameDefault(v, a);
}
kerr_t insFxLibraryName(KVariant& v, const MMSAddress& a) {
    return OrvaneDefaultData::currentInsFxStrategy().getLibraryNameDefault(v, a);
}
kerr_t insFxParam(KVariant& v, const MMSAddress& a) {
    return OrvaneDefaultData::currentInsFxStrategy().getParamDefault(v, a);
}

// Keys, knobs and foot switches: the element index at level 2 below count.
bool krItem(const MMSAddress& a, KVariant& v, unsigned int count, unsigned int& item) {
    // The bank at level 1 is not looked at, so the defaults are the same in each bank. On a
    // refusal the value is left empty.
    item = ch(a, 2);
    if (item < count) return true;
    v = KVariant();
    return false;
}
kerr_t krKeyFunction(KVariant& v, const MMSAddress& a) {
    unsigned int key = 0;
    // On the failing side krItem has already emptied the value, so the status is all that is left
    // to return.
    return krItem(a, v, 6, key) ? text(v, "SCENE") : E_GENERAL;
}
kerr_t krKeyParameter1(KVariant& v, const MMSAddress& a) {
    unsigned int key = 0;
    return krItem(a, v, 6, key) ? text(v, "D RECALL STORE") : E_GENERAL;
}
kerr_t krKeyParameter2(KVariant& v, const MMSAddress& a) {
    unsigned int key = 0;
    if (!krItem(a, v, 6, key)) return E_GENERAL;
    char scene[8];
    // Keys 0 to 4 recall scenes A01 to A05 and key 5 gets A00.
    snprintf(scene, sizeof scene, "A%02u", key < 5 ? key + 1 : 0);
    return text(v, scene);
}
kerr_t krKeyEmpty(KVariant& v, const MMSAddress& a) {
    unsigned int key = 0;
    return krItem(a, v, 6, key) ? text(v, "") : E_GENERAL;
}
kerr_t krKeyHash(KVariant& v, const MMSAddress& a) {
    unsigned int key = 0;
    return krItem(a, v, 6, key) ? word(v, 0) : E_GENERAL;
}
kerr_t krKnobFunction(KVariant& v, const MMSAddress& a) {
    unsigned int knob = 0;
    return krItem(a, v, 4, knob) ? text(v, "SELECTED CH") : E_GENERAL;
}
kerr_t krKnobParameter1(KVariant& v, const MMSAddress& a) {
    // One entry per knob, in knob order; its length must equal the count of 4 given to krItem.
    static const char* const kNames[4] = {"INPUT GAIN", "EQ 1-KNOB/GAIN", "GATE THRESHOLD", "COMP 1-KNOB/THR"};
    unsigned int knob = 0;
    return krItem(a, v, 4, knob) ? text(v, kNames[knob]) : E_GENERAL;
}
kerr_t krKnobEmpty(KVariant& v, const MMSAddress& a) {
    unsigned int knob = 0;
    return krItem(a, v, 4, knob) ? text(v, "") : E_GENERAL;
}
kerr_t krFootFunction(KVariant& v, const MMSAddress& a) {
    unsigned int port = 0;
    // A count of 1 accepts port 0 alone.
    return krItem(a, v, 1, port) ? text(v, "MUTE MASTER") : E_GENERAL;
}
kerr_t krFootParameter1(KVariant& v, const MMSAddress& a) {
    unsigned int port = 0;
    return krItem(a, v, 1, port) ? text(v, "FX") : E_GENERAL;
}
kerr_t krFootEmpty(KVariant& v, const MMSAddress& a) {
    unsigned int port = 0;
    return krItem(a, v, 1, port) ? text(v, "") : E_GENERAL;
}
kerr_t krFootHash(KVariant& v, const MMSAddress& a) {
    unsigned int port = 0;
    return krItem(a, v, 1, port) ? word(v, 0) : E_GENERAL;
}

// The custom fader banks of the four older products, strip by strip.
std::vector<Ch> customBank(unsigned int inputs, bool stinAndFx, unsigned int auxes) {
    // The order of the pushes is the order of the strips. Stereo inputs and effect returns are
    // listed by their even ids, so a pair takes one strip: ids 0 and 2 stand for channels 0/1 and
    // 2/3.
    std::vector<Ch> strips;
    for (unsigned int i = 0; i < inputs; ++i) strips.push_back({C_CH, (int)i});
    if (stinAndFx) strips.insert(strips.end(), {{C_STIN, 0}, {C_STIN, 2}, {C_FXRTN, 0}, {C_FXRTN, 2}});
    for (unsigned int i = 0; i < auxes; ++i) strips.push_back({C_AUX, (int)i});
    return strips;
}
kerr_t krCustomZO5(KVariant& v, const MMSAddress& a) {
    // The list is built on the first call and then reused; C++ makes that first initialisation of
    // a local static thread-safe. It has 24 + 4 + 4 = 32 strips.
    static const std::vector<Ch> kStrips = customBank(24, true, 4);
    return fromChList(v, ch(a, 2), kStrips.data(), (unsigned int)kStrips.size());
}
kerr_t krCustomRO3(KVariant& v, const MMSAddress& a) {
    // 20 inputs and the four stereo strips make 24.
    static const std::vector<Ch> kStrips = customBank(20, true, 0);
    return fromChList(v, ch(a, 2), kStrips.data(), (unsigned int)kStrips.size());
}
kerr_t krCustomZA1(KVariant& v, const MMSAddress& a) {
    // 12 inputs and the four stereo strips make 16.
    static const std::vector<Ch> kStrips = customBank(12, true, 0);
    return fromChList(v, ch(a, 2), kStrips.data(), (unsigned int)kStrips.size());
}
kerr_t krCustomDaVave(KVariant& v, const MMSAddress& a) {
    // The base gives 16 inputs and 8 auxes without stereo inputs. Six even ids from 0 to 10, one
    // monitor strip and one sub strip are added, which makes 32 again.
    static const std::vector<Ch> kStrips = [] {
        std::vector<Ch> strips = customBank(16, false, 8);
        for (int id = 0; id <= 10; id += 2) strips.push_back({C_AUXEXT, id});
        strips.push_back({C_MON, 0});
        strips.push_back({C_SUB, 0});
        return strips;
    }();
    return fromChList(v, ch(a, 2), kStrips.data(), (unsigned int)kStrips.size());
}

kerr_t krAccountName(KVariant& v, const MMSAddress& a) {
    // These names and the types in krAccountType are matched by index, so both arrays have to keep
    // the same order.
    static const char* const kNames[5] = {"Administrator", "Guest", "User1", "User2", "User3"};
    return fromList(v, ch(a, 2), kNames, 5);
}
kerr_t krAccountType(KVariant& v, const MMSAddress& a) {
    static const char* const kTypes[5] = {"Administrator", "Guest", "User", "User", "User"};
    return fromList(v, ch(a, 2), kTypes, 5);
}
kerr_t krAccountComment(KVariant& v, const MMSAddress& a) {
    const unsigned int i = ch(a, 2);
    // An account past the fifth gets an empty comment and a failure, while accounts 1 to 4 get an
    // empty comment with success.
    if (i >= 5) return text(v, ""), E_GENERAL;
    return text(v, i == 0 ? "All Operations are Permitted." : "");
}

// ------------------------------------------------------------ effect strategies
const char* const kFactoryFx[2] = {"RevHDHall", "MonoDelay"};
const char* const kFactoryInsFx[8] = {"ReverbStage", "ReverbStage", "StereoDelay", "StereoDelay",
                                      "StereoDelay", "StereoDelay", "StereoDelay", "StereoDelay"};

// Offers the stored value as its own default, so resetting such a parameter writes back what it
// already holds.
kerr_t currentValue(KVariant& v, const MMSAddress& a) {
    kerr_t status = 0;
    v = a.getValue(&status);
    return status < 0 ? E_GENERAL : 0;
}

const MMSFUNC::FxAddressInfo* fxInfo(const char* type, unsigned int param) {
    // A missing table or a null type gives null, which paramOf then turns into a default of 0.
    MMSFUNC::IFxAddressTable* table = MMSFUNC::getFxAddressTable();
    return table != nullptr && type != nullptr ? table->getFxAddressInfo(type, param) : nullptr;
}

kerr_t paramOf(KVariant& v, const char* type, unsigned int param, bool insert) {
    const MMSFUNC::FxAddressInfo* info = fxInfo(type, param);
    // As an insert, the ReverbStage type gets 78 for its "Density" parameter in place of the
    // table's default. The name is checked for null before it is compared.
    if (insert && info != nullptr && strcmp(type, "ReverbStage") == 0 && info->name != nullptr &&
        strcmp(info->name, "Density") == 0) {
        v = KVariant(78);
        return 0;
    }
    // An unknown type or parameter gives 0 with success, so callers cannot tell it from a real
    // default of 0.
    v = info != nullptr ? info->defValue : KVariant(0);
    return 0;
}

// The type stored at the same effect index of field "FX".
kerr_t storedTypeParam(KVariant& v, const MMSAddress& a, const char* path, bool insert) {
    // The address is bound to the same effect index as the parameter asked for, so the plug-in
    // name must be stored before its parameter defaults are read.
    MMSFUNC::FieldCollectionForKR collection;
    MMSAddress name(&collection, F_FX, nullptr, path);
    (void)name.setCh(0, ch(a, 0));
    kerr_t status = 0;
    // This variant stays in scope until paramOf returns, which keeps the string taken from it
    // usable during the lookup.
    const KVariant type = name.getValue(&status);
    return paramOf(v, status >= 0 && type.isValid() ? type.toString() : nullptr, ch(a, 3), insert);
}

kerr_t descriptorOr(KVariant& v, const MMSAddress& a, int fallback) {
    // The fallback serves addresses that have no field and hence no descriptor to ask.
    if (a.field() == nullptr) {
        v = KVariant(fallback);
        return 0;
    }
    return fromDescriptor(v, a);
}

// The strategy objects live as long as the program. The two atomic pointers below refer to them
// and own nothing, so switching a mode is a plain pointer store.
FxStrategyForFxDefault g_FxForFx;
FxStrategyForChDefault g_FxForCh;
InsFxStrategyForFxDefault g_InsFxForFx;
InsFxStrategyForChDefault g_InsFxForCh;
// Both kinds start with the factory effects, the same state that initializeUserData restores.
std::atomic<IFxDefaultStrategy*> g_FxStrategy{&g_FxForCh};
std::atomic<IInsFxDefaultStrategy*> g_InsFxStrategy{&g_InsFxForCh};

// Adapter that lets the MMSFUNC library ask for defaults without knowing this class;
// registerDefaultSource installs and removes it.
class DefaultSource : public MMSFUNC::IDefaultValueSource {
public:
    kerr_t getDefaultValue(KVariant& value, const MMSAddress& address) override {
        return OrvaneDefaultData::getDefaultValue(value, address);
    }
};
DefaultSource g_Source;

// Settings that a full initialisation resets without a rule. Screen brightness and the home key
// are missing on purpose, as they have rows of their own below.
const char* const kStaticSetupPaths[19] = {
    "Brightness/Select",
    "Brightness/Bank/PowerSavingSecond",
    "Brightness/Bank/PanelBrightness",
    "Brightness/Bank/ScreenAppearance",
    "Fan/Mode",
    "Fan/Temperature/On",
    "Fan/Temperature/Off",
    "Preference/Help/Language",
    "Preference/Help/ShowAtStartup",
    "Preference/TouchPanel/EyesightLevel",
    "UserAccount/CurrentUserIndex",
    "Dante/Config/DeviceID",
    "Dante/Config/SoundNetworkMode",
    "Dante/DDM/DomainInfo/AddressType",
    "Dante/DDM/DomainInfo/ServerName",
    "Dante/DDM/DomainInfo/IPv4Address",
    "Dante/DDM/DomainInfo/LoginName",
    "Dante/DDM/DomainInfo/Password",
    "Dante/DDM/DomainInfo/KeepMeLoggedIn",
};

// The two rows stand apart from the tables because initializeUserData applies them by name. This
// platform's table does not contain them, and the final pass over the rules skips their field.
const OrvaneDefaultData::DefaultValueInfo kHomeKeyRow = {F_STATIC_SETUP, "Preference/HomeKey/Mode", homeKeyMode};
const OrvaneDefaultData::DefaultValueInfo kScreenBrightnessRow = {F_STATIC_SETUP, "Brightness/Bank/ScreenBrightness",
                                                                  screenBrightness};

}  // namespace

// In this mode a reset keeps the effect that is loaded: bypass, balance and plug-in name give back
// their stored values, and the parameters take the defaults of the stored type.
kerr_t FxStrategyForFxDefault::getBypassDefault(KVariant& v, const MMSAddress& a) { return currentValue(v, a); }
kerr_t FxStrategyForFxDefault::getMixBalanceDefault(KVariant& v, const MMSAddress& a) { return currentValue(v, a); }
kerr_t FxStrategyForFxDefault::getPluginNameDefault(KVariant& v, const MMSAddress& a) { return currentValue(v, a); }
kerr_t FxStrategyForFxDefault::getParamDefault(KVariant& v, const MMSAddress& a) {
    return storedTypeParam(v, a, "FX/Param/PluginName", false);
}

// In this mode the effect itself returns to its factory type. Bypass and balance come from the
// descriptor, with 0 and 100 as the values for an address without a field.
kerr_t FxStrategyForChDefault::getBypassDefault(KVariant& v, const MMSAddress& a) { return descriptorOr(v, a, 0); }
kerr_t FxStrategyForChDefault::getMixBalanceDefault(KVariant& v, const MMSAddress& a) {
    return descriptorOr(v, a, 100);
}
kerr_t FxStrategyForChDefault::getPluginNameDefault(KVariant& v, const MMSAddress& a) {
    const unsigned int i = ch(a, 0);
    return i < 2 ? text(v, kFactoryFx[i]) : noText(v);
}
kerr_t FxStrategyForChDefault::getParamDefault(KVariant& v, const MMSAddress& a) {
    // Level 0 selects the effect and level 3 the parameter. Two factory effects exist, so a higher
    // index gives 0 and a failure.
    const unsigned int i = ch(a, 0);
    if (i >= 2) return word(v, 0), E_GENERAL;
    return paramOf(v, kFactoryFx[i], ch(a, 3), false);
}

kerr_t InsFxStrategyForFxDefault::getBypassDefault(KVariant& v, const MMSAddress& a) { return currentValue(v, a); }
kerr_t InsFxStrategyForFxDefault::getMixBalanceDefault(KVariant& v, const MMSAddress& a) {
    return currentValue(v, a);
}
kerr_t InsFxStrategyForFxDefault::getPluginNameDefault(KVariant& v, const MMSAddress& a) {
    return currentValue(v, a);
}
// The final argument marks the effect as an insert, which switches on the special density value in
// paramOf.
kerr_t InsFxStrategyForFxDefault::getParamDefault(KVariant& v, const MMSAddress& a) {
    return storedTypeParam(v, a, "InsFX/Param/PluginName", true);
}

// The fallback is 1 here, where the other effects use 0.
kerr_t InsFxStrategyForChDefault::getBypassDefault(KVariant& v, const MMSAddress& a) { return descriptorOr(v, a, 1); }
kerr_t InsFxStrategyForChDefault::getMixBalanceDefault(KVariant& v, const MMSAddress& a) {
    const unsigned int i = ch(a, 0);
    if (i >= 8) return word(v, 0), E_GENERAL;
    // The balance follows the factory type: inserts 0 and 1 hold the reverb and get 28, inserts 2
    // to 7 hold the delay and get 100.
    v = KVariant(strcmp(kFactoryInsFx[i], "ReverbStage") == 0 ? 28 : 100);
    return 0;
}
kerr_t InsFxStrategyForChDefault::getPluginNameDefault(KVariant& v, const MMSAddress& a) {
    const unsigned int i = ch(a, 0);
    return i < 8 ? text(v, kFactoryInsFx[i]) : noText(v);
}
kerr_t InsFxStrategyForChDefault::getParamDefault(KVariant& v, const MMSAddress& a) {
    const unsigned int i = ch(a, 0);
    if (i >= 8) return word(v, 0), E_GENERAL;
    return paramOf(v, kFactoryInsFx[i], ch(a, 3), true);
}

// Initialisation applies the rows from top to bottom, while a lookup takes the first row for an
// address. An address listed twice would thus be looked up by its first row but initialised by its
// last. A new row also needs DRAV_ROWS raised to match.
const OrvaneDefaultData::DefaultValueInfo OrvaneDefaultData::m_DefaultValueInfo_DRAV[DRAV_ROWS] = {
    {F_MIXING, "InputChannel/Label/Name", inputName},
    {F_MIXING, "StInChannel/Label/Name", stInName},
    {F_MIXING, "FxRtnChannel/Label/Name", fxRtnName},
    {F_MIXING, "Mix/Label/Name", mixName},
    {F_MIXING, "Matrix/Label/Name", matrixName},
    {F_MIXING, "FxBus/Label/Name", fxBusName},
    {F_MIXING, "Stereo/Label/Name", stereoName},
    {F_MIXING, "StInChannel/Label/Icon", stInIcon},
    {F_MIXING, "InputChannel/Patch/Source", inputPatch},
    {F_MIXING, "StInChannel/Patch/Source", stInPatch},
    {F_MIXING, "FxRtnChannel/Patch/Source", fxRtnPatch},
    {F_MIXING, "InputChannel/PEQ/Bank/OneKnob/On", zero},
    {F_MIXING, "InputChannel/PEQ/Bank/OneKnob/Mode", oneKnobMode},
    {F_MIXING, "InputChannel/PEQ/Bank/OneKnob/Depth", oneKnobDepth},
    {F_MIXING, "InputChannel/PEQ/Bank/HPF/Frequency", hpfFrequency},
    {F_MIXING, "InputChannel/PEQ/Bank/BandL/Frequency", bandLFrequency},
    {F_MIXING, "InputChannel/PEQ/Bank/Band/Frequency", inputBandFrequency},
    {F_MIXING, "InputChannel/PEQ/Bank/BandH/Frequency", bandHFrequency},
    {F_MIXING, "InputChannel/PEQ/OneKnobBackup/HPF/Frequency", hpfFrequency},
    {F_MIXING, "InputChannel/PEQ/OneKnobBackup/BandL/Frequency", bandLFrequency},
    {F_MIXING, "InputChannel/PEQ/OneKnobBackup/Band/Frequency", inputBandFrequency},
    {F_MIXING, "InputChannel/PEQ/OneKnobBackup/BandH/Frequency", bandHFrequency},
    {F_MIXING, "StInChannel/PEQ/Bank/Band/Frequency", bandFrequency},
    {F_MIXING, "StInChannel/PEQ/OneKnobBackup/Band/Frequency", bandFrequency},
    {F_MIXING, "FxRtnChannel/PEQ/Bank/Band/Frequency", bandFrequency},
    {F_MIXING, "FxRtnChannel/PEQ/OneKnobBackup/Band/Frequency", bandFrequency},
    {F_MIXING, "Mix/PEQ/Bank/Band/Frequency", bandFrequency},
    {F_MIXING, "Mix/PEQ/OneKnobBackup/Band/Frequency", bandFrequency},
    {F_MIXING, "Matrix/PEQ/Bank/Band/Frequency", bandFrequency},
    {F_MIXING, "Matrix/PEQ/OneKnobBackup/Band/Frequency", bandFrequency},
    {F_MIXING, "Stereo/PEQ/Bank/Band/Frequency", bandFrequency},
    {F_MIXING, "Stereo/PEQ/OneKnobBackup/Band/Frequency", bandFrequency},
    {F_MIXING, "Mix/Signal/PanLink", mixPanLink},
    {F_MIXING, "Mix/GEQ/LRLink", mixPanLink},
    {F_MIXING, "Matrix/Signal/PanLink", matrixPanLink},
    {F_PROCESSING, "Omni/OutputPort/Patch/Source", omniOutPatch},
    {F_PROCESSING, "USBToHost/OutputPort/Patch/Source", usbOutPatch},
    {F_PROCESSING, "Dante/OutputPort/Patch/Source", danteOutPatch},
    {F_SETUP, "Recorder/Record/OutputPort/Patch/Source", recorderPatch},
    {F_FX, "FX/Bypass", fxBypass},
    {F_FX, "FX/MixBalance", fxMixBalance},
    {F_FX, "FX/Param/PluginName", fxPluginName},
    {F_FX, "FX/Param/LibraryName", fxLibraryName},
    {F_FX, "FX/Param/Bank/Value", fxParam},
    {F_CONSOLE_SETUP, "Common/SelectedCH", selectedCh},
    {F_SETUP, "Scene/LastScene", sceneA00},
    {F_CONSOLE_SETUP, "Scene/SelectedScene", sceneA00},
    {F_SETUP, "MuteMaster/Name", muteMasterName},
    {F_CONSOLE_SETUP, "UserDefinedKeys/Bank/Key/Function", keyFunction},
    {F_CONSOLE_SETUP, "UserDefinedKeys/Bank/Key/Parameter1", keyParameter1},
    {F_CONSOLE_SETUP, "UserDefinedKeys/Bank/Key/Parameter2", keyEmpty},
    {F_CONSOLE_SETUP, "UserDefinedKeys/Bank/Key/Option", keyEmpty},
    {F_CONSOLE_SETUP, "UserDefinedKeys/Bank/Key/FileName", keyEmpty},
    {F_CONSOLE_SETUP, "UserDefinedKeys/Bank/Key/FileHash", keyHash},
    {F_CONSOLE_SETUP, "FaderBank/MasterStrip/Source", masterStripSource},
    {F_CONSOLE_SETUP, "FaderBank/CustomBank/ChStrip/Source", customStripSource},
    {F_CONSOLE_SETUP, "FaderBank/Bank/SelectedCH", bankSelectedCh},
    {F_SECURITY, "UserAccount/RV8/Account/UserName", accountName},
    {F_SECURITY, "UserAccount/RV8/Account/UserType", accountName},
    {F_SETUP, "MIDI/ProgramChange/Bank/ProgramNumber/AssignedType", programAssignedType},
    {F_SETUP, "MIDI/ProgramChange/Bank/ProgramNumber/AssignedNumber", programAssignedNumber},
    {F_SETUP, "MIDI/ControlChange/Event/Param", controlChangeParam},
};

// The rules for the products that table() does not count as this platform. Several callbacks serve
// both tables, so a change to one of those, such as bandFrequency, affects both families. KR_ROWS
// has to match the number of rows.
const OrvaneDefaultData::DefaultValueInfo OrvaneDefaultData::m_DefaultValueInfo[KR_ROWS] = {
    {F_MIXING, "InputChannel/Label/Name", krInputName},
    {F_MIXING, "StInChannel/Label/Name", krStInName},
    {F_MIXING, "FxRtnChannel/Label/Name", krFxRtnName},
    {F_MIXING, "Group/Label/Name", krGroupName},
    {F_MIXING, "Mix/Label/Name", krMixName},
    {F_MIXING, "StMix/Label/Name", krStMixName},
    {F_MIXING, "Matrix/Label/Name", krMatrixName},
    {F_MIXING, "Stereo/Label/Name", stereoName},
    {F_MIXING, "Mono/Label/Name", krMonoName},
    {F_MIXING, "DCA/Label/Name", krDcaName},
    {F_MIXING, "StInChannel/Label/Icon", krStInIcon},
    {F_MIXING, "InputChannel/Patch/Select", krInputSelect},
    {F_MIXING, "StInChannel/Patch/Select", krStInSelect},
    {F_MIXING, "InputChannel/PEQ/Bank/OneKnob/On", zero},
    {F_MIXING, "InputChannel/PEQ/Bank/OneKnob/Mode", oneKnobMode},
    {F_MIXING, "InputChannel/PEQ/Bank/OneKnob/Depth", oneKnobDepth},
    {F_MIXING, "InputChannel/PEQ/Bank/HPF/Frequency", hpfFrequency},
    {F_MIXING, "InputChannel/PEQ/Bank/BandL/Frequency", bandLFrequency},
    {F_MIXING, "InputChannel/PEQ/Bank/Band/Frequency", inputBandFrequency},
    {F_MIXING, "InputChannel/PEQ/Bank/BandH/Frequency", bandHFrequency},
    {F_MIXING, "InputChannel/PEQ/OneKnobBackup/HPF/Frequency", hpfFrequency},
    {F_MIXING, "InputChannel/PEQ/OneKnobBackup/BandL/Frequency", bandLFrequency},
    {F_MIXING, "InputChannel/PEQ/OneKnobBackup/Band/Frequency", inputBandFrequency},
    {F_MIXING, "InputChannel/PEQ/OneKnobBackup/BandH/Frequency", bandHFrequency},
    {F_MIXING, "Group/PEQ/Bank/Band/Frequency", bandFrequency},
    {F_MIXING, "Group/PEQ/OneKnobBackup/Band/Frequency", bandFrequency},
    {F_MIXING, "Mix/PEQ/Bank/Band/Frequency", bandFrequency},
    {F_MIXING, "Mix/PEQ/OneKnobBackup/Band/Frequency", bandFrequency},
    {F_MIXING, "StMix/PEQ/Bank/Band/Frequency", bandFrequency},
    {F_MIXING, "StMix/PEQ/OneKnobBackup/Band/Frequency", bandFrequency},
    {F_MIXING, "Matrix/PEQ/Bank/Band/Frequency", bandFrequency},
    {F_MIXING, "Matrix/PEQ/OneKnobBackup/Band/Frequency", bandFrequency},
    {F_MIXING, "Stereo/PEQ/Bank/Band/Frequency", bandFrequency},
    {F_MIXING, "Stereo/PEQ/OneKnobBackup/Band/Frequency", bandFrequency},
    {F_MIXING, "StInChannel/ToStMix/Pan", krPan},
    {F_MIXING, "FxRtnChannel/ToStMix/Pan", krPan},
    {F_MIXING, "Group/ToStereo/Pan", krPan},
    {F_MIXING, "Mix/Signal/PanLink", mixPanLink},
    {F_MIXING, "Mix/GEQ/LRLink", mixPanLink},
    {F_PROCESSING, "BuiltIn/OutputPort/Patch/Source", krBuiltInOutPatch},
    {F_FX, "FX/Bypass", fxBypass},
    {F_FX, "FX/MixBalance", fxMixBalance},
    {F_FX, "FX/Param/PluginName", fxPluginName},
    {F_FX, "FX/Param/LibraryName", fxLibraryName},
    {F_FX, "FX/Param/Bank/Value", fxParam},
    {F_FX, "InsFX/Bypass", insFxBypass},
    {F_FX, "InsFX/MixBalance", insFxMixBalance},
    {F_FX, "InsFX/Param/PluginName", insFxPluginName},
    {F_FX, "InsFX/Param/LibraryName", insFxLibraryName},
    {F_FX, "InsFX/Param/Bank/Value", insFxParam},
    {F_CONSOLE_SETUP, "Common/SelectedCH", selectedCh},
    {F_CONSOLE_SETUP, "FaderBank/Bank/SelectedCH", bankSelectedCh},
    {F_SETUP, "Scene/LastScene", sceneA00},
    {F_CONSOLE_SETUP, "Scene/SelectedScene", sceneA00},
    {F_SETUP, "MuteMaster/Name", muteMasterName},
    {F_CONSOLE_SETUP, "UserDefinedKeys/Bank/Key/Function", krKeyFunction},
    {F_CONSOLE_SETUP, "UserDefinedKeys/Bank/Key/Parameter1", krKeyParameter1},
    {F_CONSOLE_SETUP, "UserDefinedKeys/Bank/Key/Parameter2", krKeyParameter2},
    {F_CONSOLE_SETUP, "UserDefinedKeys/Bank/Key/Option", krKeyEmpty},
    {F_CONSOLE_SETUP, "UserDefinedKeys/Bank/Key/FileName", krKeyEmpty},
    {F_CONSOLE_SETUP, "UserDefinedKeys/Bank/Key/FileHash", krKeyHash},
    {F_CONSOLE_SETUP, "UserDefinedKnobs/Bank/Knob/Function", krKnobFunction},
    {F_CONSOLE_SETUP, "UserDefinedKnobs/Bank/Knob/Parameter1", krKnobParameter1},
    {F_CONSOLE_SETUP, "UserDefinedKnobs/Bank/Knob/Parameter2", krKnobEmpty},
    {F_CONSOLE_SETUP, "UserDefinedKnobs/Bank/Knob/Option", krKnobEmpty},
    {F_CONSOLE_SETUP, "FootSwitch/Bank/Port/Function", krFootFunction},
    {F_CONSOLE_SETUP, "FootSwitch/Bank/Port/Parameter1", krFootParameter1},
    {F_CONSOLE_SETUP, "FootSwitch/Bank/Port/Parameter2", krFootEmpty},
    {F_CONSOLE_SETUP, "FootSwitch/Bank/Port/Option", krFootEmpty},
    {F_CONSOLE_SETUP, "FootSwitch/Bank/Port/FileName", krFootEmpty},
    {F_CONSOLE_SETUP, "FootSwitch/Bank/Port/FileHash", krFootHash},
    {F_CONSOLE_SETUP, "FaderBank/CustomBankZO5/ChStrip/Source", krCustomZO5},
    {F_CONSOLE_SETUP, "FaderBank/CustomBankRO3/ChStrip/Source", krCustomRO3},
    {F_CONSOLE_SETUP, "FaderBank/CustomBankZA1/ChStrip/Source", krCustomZA1},
    {F_CONSOLE_SETUP, "FaderBank/CustomBankDA-VAVE/ChStrip/Source", krCustomDaVave},
    {F_SECURITY, "UserAccount/KR/Account/UserName", krAccountName},
    {F_SECURITY, "UserAccount/KR/Account/UserType", krAccountType},
    {F_SECURITY, "UserAccount/KR/Account/Comment", krAccountComment},
    {F_STATIC_SETUP, "Preference/HomeKey/Mode", homeKeyMode},
    {F_STATIC_SETUP, "Brightness/Bank/ScreenBrightness", screenBrightness},
};

// Holds the rules by resolved address. It is filled by the first lookup, not at start-up.
OrvaneDefaultData::DefaultValueInfoMap OrvaneDefaultData::m_DefaultValueInfoMap;

// The product type is read on each call, so the answer follows the current product; the map keeps
// the table it was built from until it is reset.
const OrvaneDefaultData::DefaultValueInfo* OrvaneDefaultData::table(unsigned int& rows) {
    const unsigned int type = productType();
    if (type == PRODUCT_NONE || type == PRODUCT_RV8S || type == PRODUCT_RV8) {
        rows = DRAV_ROWS;
        return m_DefaultValueInfo_DRAV;
    }
    rows = KR_ROWS;
    return m_DefaultValueInfo;
}

// Orders keys by field, then by depth, then element by element. Comparing the depth first means
// that the loop meets two addresses of equal length.
bool OrvaneDefaultData::DefaultValueInfoMap::Key::operator<(const Key& other) const {
    if (field != other.field) return field < other.field;
    if (levels != other.levels) return levels < other.levels;
    for (unsigned int i = 0; i < levels; ++i)
        if (fast[i] != other.fast[i]) return fast[i] < other.fast[i];
    return false;
}

// Channels are left out of the key, so one row serves all channels of a parameter: input 0 and
// input 15 find the same name rule. The key starts zeroed and the copy stops at MAX_LEVELS.
OrvaneDefaultData::DefaultValueInfoMap::Key OrvaneDefaultData::DefaultValueInfoMap::keyOf(const MMSAddress& a) {
    Key key{};
    key.field = a.field();
    key.levels = a.levelNum();
    for (unsigned int i = 0; i < key.levels && i < MMSAddress::MAX_LEVELS; ++i) key.fast[i] = a.fastAddress()[i];
    return key;
}

void OrvaneDefaultData::DefaultValueInfoMap::build() const {
    // Marked as built whatever the outcome, so a table in which nothing resolves is not tried
    // again on each lookup.
    m_Built = true;
    unsigned int rows = 0;
    const DefaultValueInfo* rules = table(rows);
    MMSFUNC::FieldCollectionForKR collection;
    for (unsigned int i = 0; i < rows; ++i) {
        MMSAddress address(&collection, rules[i].fieldIndex, nullptr, rules[i].path);
        // A path that the current model does not know is skipped; its address then has no rule.
        if (!address.isResolved()) continue;
        // The map stores pointers into the static tables, which stay valid for the whole run.
        m_Rows.emplace(keyOf(address), &rules[i]);  // a present key stays
    }
}

// Forces the next lookup to build again, which is needed when the product type changes after the
// first one.
void OrvaneDefaultData::DefaultValueInfoMap::reset() const {
    m_Rows.clear();
    m_Built = false;
}

const OrvaneDefaultData::DefaultValueInfo* OrvaneDefaultData::DefaultValueInfoMap::find(
    const MMSAddress& address) const {
    if (!m_Built) build();
    // An address without levels has no path to match, so it has no rule.
    if (address.levelNum() == 0) return nullptr;
    auto it = m_Rows.find(keyOf(address));
    return it == m_Rows.end() ? nullptr : it->second;
}

kerr_t OrvaneDefaultData::expand(const MMSAddress& address, unsigned int level, const DefaultValueInfo* row,
                                 std::vector<KVariant>* values) {
    // Each call works on its own copy, so channels set further down do not change the address the
    // caller is still looping over.
    MMSAddress copy(address);
    if (level < copy.levelNum()) {
        // The range includes both ends and the channels are set from 0: a minimum of 0 and a
        // maximum of 15 give 16 rounds. The last level runs fastest, so two banks of eight strips
        // are visited as bank * 8 + strip.
        for (unsigned int i = 0; i < copy.getChMax(level) - copy.getChMin(level) + 1; ++i) {
            (void)copy.setCh(level, i);
            (void)expand(copy, level + 1, row, values);
        }
        return 0;
    }
    KVariant value;
    // The callback's status is dropped, so the placeholder of a failed callback is used like any
    // other value. Without a row the value stays a default-constructed KVariant.
    if (row != nullptr && row->callback != nullptr) (void)row->callback(value, copy);
    // One walk serves both purposes: with a vector the values are collected and the model is left
    // alone, without one they are written.
    if (values != nullptr) {
        values->push_back(value);
    } else {
        // Factory values have to be written even when the current user level may not change the
        // parameter.
        copy.ignoreUserLevelRestriction();
        (void)copy.setValue(value, 0, 1, 0, 0, 0);
    }
    return 0;
}

kerr_t OrvaneDefaultData::setAllDefault(const MMSAddress& address, unsigned int level, const DefaultValueInfo* row) {
    return expand(address, level, row, nullptr);
}

kerr_t OrvaneDefaultData::getAllDefault(std::vector<KVariant>& values, const MMSAddress& address, unsigned int level,
                                        const DefaultValueInfo* row) {
    return expand(address, level, row, &values);
}

kerr_t OrvaneDefaultData::getDefaultValue(KVariant& value, const MMSAddress& address) {
    // A rule wins over the descriptor, and its status is returned as it is, failures included.
    const DefaultValueInfo* row = m_DefaultValueInfoMap.find(address);
    if (row != nullptr && row->callback != nullptr) return row->callback(value, address);
    return getDefaultValueFromDescriptor(value, address);
}

kerr_t OrvaneDefaultData::getDefaultValues(std::vector<KVariant>& values, const MMSAddress& address) {
    // Returns one value for each channel combination below the address, in the order in which
    // expand visits them.
    return getAllDefault(values, address, 0, m_DefaultValueInfoMap.find(address));
}

kerr_t OrvaneDefaultData::getDefaultValueFromDescriptor(KVariant& value, const MMSAddress& address) {
    // Without a field or a level there is no descriptor to read, so the value is emptied and the
    // call fails.
    if (address.field() == nullptr || address.levelNum() == 0) {
        value = KVariant();
        return E_GENERAL;
    }
    // Whatever negative status the field returns is reduced to E_GENERAL.
    return address.field()->getPrmDefFast(&value, address.root(), address.fastAddress(), address.chVector(),
                                          address.levelNum()) < 0
               ? E_GENERAL
               : 0;
}

kerr_t OrvaneDefaultData::setFxDefaultMode(FxDefaultMode mode) {
    // Each mode other than FX_DEFAULT_FOR_CH selects the strategy that keeps the loaded effect.
    // The cast gives both branches a common base pointer type, which the conditional operator
    // needs.
    g_FxStrategy.store(mode == FX_DEFAULT_FOR_CH ? static_cast<IFxDefaultStrategy*>(&g_FxForCh) : &g_FxForFx);
    return 0;
}

kerr_t OrvaneDefaultData::setInsFxDefaultMode(FxDefaultMode mode) {
    g_InsFxStrategy.store(mode == FX_DEFAULT_FOR_CH ? static_cast<IInsFxDefaultStrategy*>(&g_InsFxForCh)
                                                    : &g_InsFxForFx);
    return 0;
}

// The pointer starts at a static object and is replaced by the address of another one, so it can
// be dereferenced without a null check.
IFxDefaultStrategy& OrvaneDefaultData::currentFxStrategy() { return *g_FxStrategy.load(); }
IInsFxDefaultStrategy& OrvaneDefaultData::currentInsFxStrategy() { return *g_InsFxStrategy.load(); }

void OrvaneDefaultData::registerDefaultSource(bool on) {
    (void)MMSFUNC::setDefaultValueSource(on ? &g_Source : nullptr);
}

IFaderBankLayouts* OrvaneDefaultData::setFaderBankLayouts(IFaderBankLayouts* layouts) {
    // Hands back the previous object, so the caller can restore or release it; nothing is deleted
    // here. Null switches the layouts off.
    return g_Layouts.exchange(layouts, std::memory_order_acq_rel);
}

// The descriptor defaults go over the whole field first and the rules then overwrite single
// parameters. In the opposite order the rule values would be lost.
kerr_t OrvaneDefaultData::initializeField(unsigned int fieldIndex, MMS::IField* field) {
    if (field == nullptr) return E_GENERAL;
    (void)field->setDefaultPrms(nullptr, 0, 1, 0);
    unsigned int rows = 0;
    const DefaultValueInfo* rules = table(rows);
    for (unsigned int i = 0; i < rows; ++i) {
        if (rules[i].fieldIndex != fieldIndex) continue;
        // The address is bound to the given field itself and not looked up in a collection, so the
        // function also works on a field object held elsewhere.
        MMSAddress address(field, nullptr, rules[i].path);
        if (address.isResolved()) (void)setAllDefault(address, 0, &rules[i]);
    }
    return 0;
}

kerr_t OrvaneDefaultData::initializeSystemData() {
    MMSFUNC::FieldCollectionForKR collection;
    for (unsigned int i = 0; i < collection.fieldNum(); ++i) {
        const MMSFUNC::FieldInfo* info = collection.fieldInfo(i);
        MMS::IField* field = collection.field(i);
        // Mode 4 marks the fields treated here; modes 1 and 2 belong to initializeUserData, so the
        // two functions reset different fields.
        if (info != nullptr && info->backupMode == 4 && field != nullptr) (void)initializeField(i, field);
    }
    return 0;
}

kerr_t OrvaneDefaultData::initializeUserData(bool all) {
    MMSFUNC::FieldCollectionForKR collection;
    // 1. Descriptor defaults of the current data (and, for all, the lists).
    for (unsigned int i = 0; i < collection.fieldNum(); ++i) {
        MMS::IField* field = collection.field(i);
        const MMSFUNC::FieldInfo* info = collection.fieldInfo(i);
        if (field == nullptr || info == nullptr) continue;
        bool reset = false;
        if (all) {
            // A full initialisation takes modes 1 and 2. Otherwise mode 1 alone is reset, and the
            // field whose root is "Security" is spared.
            reset = info->backupMode == 1 || info->backupMode == 2;
        } else if (info->backupMode == 1) {
            // The buffer is zeroed before the call. A field whose root cannot be read is not
            // reset, because the name test needs a successful read.
            char root[25] = {};
            reset = field->getRootIdentifier(root, 0) >= 0 && strcmp(root, "Security") != 0;
        }
        if (reset) (void)field->setDefaultPrms(nullptr, 0, 1, 0);
    }
    // 2. The settings a full initialisation clears.
    if (all) {
        // These settings have no rule, so expand writes a default-constructed KVariant to each of
        // their elements.
        for (const char* path : kStaticSetupPaths) {
            MMSAddress address(&collection, F_STATIC_SETUP, nullptr, path);
            if (!address.isResolved()) {
                // A path in this fixed list is expected to resolve. One that does not is logged
                // and skipped, and the remaining settings are still reset.
                K_LOG("[E] OrvaneDefaultData - StaticSetup/%s does not bind\n", path);
                K_DBGBRK();
                continue;
            }
            (void)setAllDefault(address, 0, nullptr);
        }
        // Brightness needs its callback because its default depends on the product. It is reset in
        // a full initialisation only.
        MMSAddress brightness(&collection, F_STATIC_SETUP, nullptr, kScreenBrightnessRow.path);
        if (brightness.isResolved()) (void)setAllDefault(brightness, 0, &kScreenBrightnessRow);
    }
    // 3. The home key on every product.
    MMSAddress homeKey(&collection, F_STATIC_SETUP, nullptr, kHomeKeyRow.path);
    if (homeKey.isResolved()) (void)setAllDefault(homeKey, 0, &kHomeKeyRow);
    // 4. Cue and oscillator, as the user level permits.
    for (const char* path : {"Cue/ActiveCategory", "Oscillator/On"}) {
        // The write goes straight to setValue without lifting the user level restriction, unlike
        // the writes made through expand.
        MMSAddress address(&collection, F_VOLATILE, nullptr, path);
        KVariant value;
        if (address.isResolved()) (void)getDefaultValueFromDescriptor(value, address);
        (void)address.setValue(value, 0, 1, 0, 0, 0);
    }
    // 5. Effects return to the factory ones.
    (void)setFxDefaultMode(FX_DEFAULT_FOR_CH);
    (void)setInsFxDefaultMode(FX_DEFAULT_FOR_CH);
    // 6. The rules.
    unsigned int rows = 0;
    // The effect modes must be switched before this pass. With the strategies that keep the loaded
    // effect, the rules would write the stored plug-in names back instead of the factory ones.
    const DefaultValueInfo* rules = table(rows);
    for (unsigned int i = 0; i < rows; ++i) {
        const unsigned int f = rules[i].fieldIndex;
        // Static setup was dealt with above, where brightness depends on a full initialisation, so
        // repeating its rows here would reset brightness in the partial case too. Calibration is
        // left as it is, and accounts return to their defaults only in a full initialisation.
        if (f == F_STATIC_SETUP || f == F_CALIBRATION || (!all && f == F_SECURITY)) continue;
        MMSAddress address(&collection, f, nullptr, rules[i].path);
        if (address.isResolved()) (void)setAllDefault(address, 0, &rules[i]);
    }
    return 0;
}

}  // namespace ORVANE
