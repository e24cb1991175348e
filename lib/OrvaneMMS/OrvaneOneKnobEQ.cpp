/*
 * Turns the position of one knob into the settings of a channel's whole equaliser. The node's
 * execute reads the stored mode, picks one of the mode objects shared by all nodes and runs it for
 * the channel and then for its stereo partner, adding up the writes made. Intensity scales
 * backed-up gains, while Vocal and Loudness look every value up in tables indexed by knob
 * position. A single list of bank and backup slots drives all of these loops, and the slot numbers
 * in it rest on the path layout built at the top. The address sets are made in initialize, which
 * therefore has to run before execute.
 */
#include "OrvaneMMS/OrvaneOneKnobEQ.h"

#include <new>
#include <string>

#include "MMS/CollectionWrapper.h"
#include "MMSFunc/ProductIdentity.h"
#include "OrvaneMMS/OrvaneMMSLinkConstants.h"
#include "OrvaneMMS/OrvaneMMSLinkUtility.h"
#include "OrvaneMMS/OrvaneMMSShared_p.h"

namespace ORVANE {

using ONE_KNOB::Table;
using ONE_KNOB::TableElem;
using ONE_KNOB::TableKey;

namespace {

// Indexed by MMS_CATEGORY, so the order must follow that enumeration.
const char* const kEQCollections[] = {"InputChannel", "StInChannel", "FxRtnChannel", "Group",
                                    "Mix",          "StMix",       "Matrix",       "Stereo"};

// The suffixes of slots 7 to 22; the backup slots repeat them below
// "PEQ/OneKnobBackup/".
const char* const kBandSuffixes[] = {"HPF/On",       "HPF/Frequency",   "BandL/Type",      "BandL/HPFOn",
                                     "BandL/Frequency", "BandL/Gain",   "BandL/Q",         "Band/Type",
                                     "Band/Frequency",  "Band/Gain",    "Band/Q",          "BandH/Type",
                                     "BandH/LPFOn",     "BandH/Frequency", "BandH/Gain",   "BandH/Q"};

// The slot paths of each category, built once.
struct EQPaths {
    // Owns the characters that slots points into. A copied EQPaths would still point at the
    // strings of the original, so the one instance is built in place and not changed afterwards.
    std::string text[8][ONEKNOB_EQ_ADDR_NUM];
    // A null entry marks a slot the category does not have.
    const char* slots[8][ONEKNOB_EQ_ADDR_NUM];
    EQPaths() {
        for (unsigned int c = 0; c < 8; ++c) {
            const std::string base = kEQCollections[c];
            const bool input = c == MMS_CATEGORY_INPUT;
            // The other categories get an empty relation path here, which becomes a null slot
            // below.
            const bool relation = c == MMS_CATEGORY_INPUT || c == MMS_CATEGORY_MIX || c == MMS_CATEGORY_MATRIX;
            // Slots 0 to 6 are written by number, so these lines must keep the order of the slot
            // enumeration.
            text[c][0] = base;
            text[c][1] = relation ? base + "/Signal/Relation" : "";
            text[c][2] = base + "/PEQ/On";
            text[c][3] = base + "/PEQ/Bank/Type";
            text[c][4] = base + "/PEQ/Bank/OneKnob/On";
            text[c][5] = base + "/PEQ/Bank/OneKnob/Mode";
            text[c][6] = base + "/PEQ/Bank/OneKnob/Depth";
            for (unsigned int i = 0; i < 16; ++i) {
                // Bank slots start at 7 and each backup lies 16 higher. For example, i = 5 is
                // "BandL/Gain", which gives bank slot 12 and backup slot 28.
                const int slot = ONEKNOB_EQ_ADDR_HPF_ON + (int)i;
                // The HPF is the input's alone; the low band's HPF switch
                // every other category's.
                const bool present = (slot == ONEKNOB_EQ_ADDR_HPF_ON || slot == ONEKNOB_EQ_ADDR_HPF_FREQ)
                                         ? input
                                         : slot == ONEKNOB_EQ_ADDR_LOW_HPFON ? !input : true;
                text[c][slot] = present ? base + "/PEQ/Bank/" + kBandSuffixes[i] : "";
                text[c][slot + 16] = present ? base + "/PEQ/OneKnobBackup/" + kBandSuffixes[i] : "";
            }
            // Pointers are taken only when all strings of the category are final, because
            // assigning to a string can move its characters.
            for (unsigned int s = 0; s < ONEKNOB_EQ_ADDR_NUM; ++s)
                slots[c][s] = text[c][s].empty() ? nullptr : text[c][s].c_str();
        }
    }
};

const char* const* eqPaths(MMS_CATEGORY category) {
    // Never freed, so path pointers handed to the address sets stay valid until the process ends.
    static const EQPaths* paths = new EQPaths();
    return category <= MMS_CATEGORY_STEREO ? paths->slots[category] : nullptr;
}

// The maker passed to m_Sets.build. It returns null for a category that is refused or when memory
// runs out.
OrvaneMMSPluginAddressSet* createEQSet(MMS_CATEGORY category) {
    return OrvaneOneKnobEQAddressSetFactory::create(category);
}

// Channels each mode serves per category (0: none).
unsigned int eqServedChannels(int32_t mode, MMS_CATEGORY category) {
    // Vocal serves inputs alone, Loudness everything here except inputs, and Intensity both. Group
    // and StMix fall to the default and are served by no mode. isValid uses the count as an
    // exclusive limit, so 16 admits channels 0 to 15.
    switch (category) {
    case MMS_CATEGORY_INPUT: return mode == OrvaneOneKnobEQ::MODE_LOUDNESS ? 0 : 16;
    case MMS_CATEGORY_STIN: return mode == OrvaneOneKnobEQ::MODE_VOCAL ? 0 : 2;
    case MMS_CATEGORY_FXRTN: return mode == OrvaneOneKnobEQ::MODE_VOCAL ? 0 : 4;
    case MMS_CATEGORY_MIX: return mode == OrvaneOneKnobEQ::MODE_VOCAL ? 0 : 6;
    case MMS_CATEGORY_MATRIX:
    case MMS_CATEGORY_STEREO: return mode == OrvaneOneKnobEQ::MODE_VOCAL ? 0 : 2;
    default: return 0;
    }
}

// ---------------------------------------------------------------- tables
#define U8(p, v) ONE_KNOB::u8Elem(p, v)
// The macro must suit the key a table is registered under, since getValue reads u8 for types and
// switches, u32 for frequencies, s16 for gains and u16 for Q.
#define S16(p, v) ONE_KNOB::s16Elem(p, v)
#define U16(p, v) ONE_KNOB::u16Elem(p, v)
#define U32(p, v) ONE_KNOB::u32Elem(p, v)

// Each element pairs a knob position with a value, in ascending positions from 0 to 100. At knob
// 95 the result is interpolated between 1320 at 93 and 1400 at 97; from 97 on it stays at 1400.
const TableElem kVocalHpfFreq[] = {U32(0, 800),   U32(1, 800),   U32(4, 850),   U32(7, 900),  U32(10, 950),
                                   U32(13, 1000), U32(34, 1060), U32(37, 1120), U32(40, 1180), U32(43, 1250),
                                   U32(93, 1320), U32(97, 1400), U32(100, 1400)};
// Off at knob 0 and on from 1 upwards, because switches step at a position instead of being
// interpolated.
const TableElem kVocalHpfOn[] = {U8(0, 0), U8(1, 1), U8(100, 1)};
// A constant still needs two elements, since getValue reads both ends of a segment.
const TableElem kVocalType[] = {U8(0, 0), U8(100, 0)};
const TableElem kVocalLowFreq[] = {U32(0, 3350), U32(100, 3350)};
const TableElem kVocalLowGain[] = {S16(0, 0),     S16(16, -50),  S16(19, -100), S16(22, -150), S16(25, -200),
                                   S16(28, -250), S16(31, -300), S16(46, -350), S16(49, -400), S16(52, -450),
                                   S16(55, -500), S16(58, -550), S16(61, -600), S16(100, -600)};
const TableElem kVocalQ[] = {U16(0, 700), U16(100, 700)};
const TableElem kVocalMid1Freq[] = {U32(0, 10000), U32(100, 10000)};
const TableElem kVocalZeroGain[] = {S16(0, 0), S16(100, 0)};
const TableElem kVocalMid2Freq[] = {U32(0, 30000), U32(100, 30000)};
const TableElem kVocalMid2Gain[] = {S16(0, 0),    S16(81, 50),   S16(85, 100),
                                    S16(89, 150), S16(93, 200), S16(100, 200)};
const TableElem kVocalHighOn[] = {U8(0, 0), U8(100, 0)};
const TableElem kVocalHighFreq[] = {U32(0, 80000), U32(100, 80000)};
// From 81 to 93 this gain falls while kVocalMid2Gain rises, and at each breakpoint the two add up
// to 200: 150 + 50 at 81, 100 + 100 at 85, 50 + 150 at 89 and 0 + 200 at 93. Changing one table
// alone upsets that balance.
const TableElem kVocalHighGain[] = {S16(0, 0),    S16(65, 50),  S16(69, 100), S16(73, 150), S16(77, 200),
                                    S16(81, 150), S16(85, 100), S16(89, 50),  S16(93, 0),   S16(100, 0)};

// In the Loudness tables only the gains follow the knob; types, switches, frequencies and Q have
// the same value at both ends. All gains start at 0, so knob 0 gives a flat setting whatever the
// other parameters are.
const TableElem kLoudTypeBell[] = {U8(0, 0), U8(100, 0)};
const TableElem kLoudTypeShelf[] = {U8(0, 1), U8(100, 1)};
const TableElem kLoudSwitchOff[] = {U8(0, 0), U8(100, 0)};
const TableElem kLoudLowFreq[] = {U32(0, 900), U32(100, 900)};
const TableElem kLoudLowGain[] = {S16(0, 0), S16(100, 2000)};
const TableElem kLoudLowQ[] = {U16(0, 560), U16(100, 560)};
const TableElem kLoudMid1Freq[] = {U32(0, 4000), U32(100, 4000)};
const TableElem kLoudMid1Gain[] = {S16(0, 0), S16(100, -2000)};
const TableElem kLoudQ[] = {U16(0, 1000), U16(100, 1000)};
const TableElem kLoudMid2Freq[] = {U32(0, 20000), U32(100, 20000)};
const TableElem kLoudMid2Gain[] = {S16(0, 0), S16(100, 200)};
const TableElem kLoudHighFreq[] = {U32(0, 60000), U32(100, 60000)};
const TableElem kLoudHighGain[] = {S16(0, 0), S16(100, 1000)};

#undef U8
#undef S16
#undef U16
#undef U32

template <size_t N>
Table table(const TableElem (&elems)[N]) {
    // N is deduced from the array, so the element count cannot drift from the initialiser when
    // rows are added.
    return Table(elems, (uint32_t)N);
}

// Band key of a bank-list pair's element, 5 when none.
int32_t bandKey(const OrvaneOneKnobEQMode::BankAddrPair& pair, unsigned int element) {
    // The two elements of the middle band need separate tables, so they take keys 2 and 3 and push
    // the high band to 4, although BAND_HIGH itself is 3. No table is registered under 5.
    switch (pair.band) {
    case OrvaneOneKnobEQMode::BAND_HPF:
    case OrvaneOneKnobEQMode::BAND_LOW: return pair.band;
    case OrvaneOneKnobEQMode::BAND_MID: return 2 + (int32_t)element;
    case OrvaneOneKnobEQMode::BAND_HIGH: return 4;
    default: return 5;
    }
}

// Both switch parameters share KEY_SWITCH. They do not collide, because the bank list never gives
// one band both of them and the band is part of the table key.
int32_t parameterKey(const OrvaneOneKnobEQMode::BankAddrPair& pair) {
    switch (pair.parameter) {
    case OrvaneOneKnobEQMode::PRM_TYPE: return OrvaneOneKnobEQMorphing::KEY_TYPE;
    case OrvaneOneKnobEQMode::PRM_SWITCH:
    case OrvaneOneKnobEQMode::PRM_LPF_SWITCH: return OrvaneOneKnobEQMorphing::KEY_SWITCH;
    case OrvaneOneKnobEQMode::PRM_FREQ: return OrvaneOneKnobEQMorphing::KEY_FREQ;
    case OrvaneOneKnobEQMode::PRM_GAIN: return OrvaneOneKnobEQMorphing::KEY_GAIN;
    case OrvaneOneKnobEQMode::PRM_Q: return OrvaneOneKnobEQMorphing::KEY_Q;
    default: return 5;
    }
}

}  // namespace

// ------------------------------------------------------------ address set
OrvaneOneKnobEQAddressSet::OrvaneOneKnobEQAddressSet(MMS_CATEGORY category, const char* const* paths)
    : OrvaneMMSTableAddressSet(category, paths, ONEKNOB_EQ_ADDR_NUM, paths + ONEKNOB_EQ_ADDR_PEQ_ON,
                               ONEKNOB_EQ_ADDR_NUM - ONEKNOB_EQ_ADDR_PEQ_ON) {}

OrvaneMMSPluginAddressSet* OrvaneOneKnobEQAddressSetFactory::create(MMS_CATEGORY category) {
    // This check has to come first: eqPaths returns null beyond MMS_CATEGORY_STEREO, and the
    // constructor adds an offset to the pointer it is given.
    if (category > MMS_CATEGORY_STEREO) return nullptr;
    // Groups and StMix are refused only when the current product belongs to this platform; other
    // products still get a set for them.
    if ((category == MMS_CATEGORY_GROUP || category == MMS_CATEGORY_STMIX) &&
        MMSFUNC::isThisPlatform(MMSFUNC::currentProductType()))
        return nullptr;
    return new (std::nothrow) OrvaneOneKnobEQAddressSet(category, eqPaths(category));
}

// ---------------------------------------------------------------- strategy
KVariant OrvaneOneKnobEQCalcStrategy::calc(const KVariant&, const KVariant&) const { return KVariant(); }

KVariant OrvaneOneKnobEQCalcStrategyIntensity::calc(const KVariant& backupGain, const KVariant& knob) const {
    // Multiplying as unsigned makes an oversized product wrap, where signed overflow would be
    // undefined. Negative gains still come out right after the cast back.
    const int32_t product = (int32_t)((uint32_t)backupGain.toInt32() * (uint32_t)knob.toInt32());
    // Knob 50 is neutral: a backup of 600 gives 0 at knob 0, 600 at 50 and 1200 at 100. The
    // division truncates towards zero, so -55 at knob 33 is -1815 / 50 = -36.
    return KVariant((int32_t)(product / 50));
}

// ------------------------------------------------------------ EQ mode base
OrvaneOneKnobEQMode::OrvaneOneKnobEQMode() { (void)getBankAddressList(); }

// The constructor calls this as well, so the list already exists by the time any mode object is
// used.
const std::vector<OrvaneOneKnobEQMode::BankAddrPair>& OrvaneOneKnobEQMode::getBankAddressList() {
    // Filled once, on first use, safely against concurrent first calls.
    static const std::vector<BankAddrPair>* list = [] {
        auto* l = new std::vector<BankAddrPair>();
        // Columns are band, parameter, bank slot and backup slot. {2, 4, 16, 32} is the middle
        // band's gain, in bank slot 16 and backup slot 32. The slot numbers must match the layout
        // made by EQPaths.
        const int32_t rows[16][4] = {{0, 1, 7, 23},  {0, 3, 8, 24},  {1, 0, 9, 25},  {1, 1, 10, 26},
                                     {1, 3, 11, 27}, {1, 4, 12, 28}, {1, 5, 13, 29}, {2, 0, 14, 30},
                                     {2, 3, 15, 31}, {2, 4, 16, 32}, {2, 5, 17, 33}, {3, 0, 18, 34},
                                     {3, 2, 19, 35}, {3, 3, 20, 36}, {3, 4, 21, 37}, {3, 5, 22, 38}};
        // Only the middle band has two elements; the loops over pair.elements depend on this to
        // reach both.
        for (const auto& r : rows) l->push_back(BankAddrPair{r[0] == BAND_MID ? 2u : 1u, r[0], r[1], r[2], r[3]});
        return l;
    }();
    return *list;
}

kerr_t OrvaneOneKnobEQMode::getPrm(KVariant* out, int slot, const unsigned int* indices,
                                   const Arguments& arguments) const {
    return readSlot(out, slot, indices, arguments);
}

// Copies the current bank values into the backup slots. A value that cannot be read or written is
// passed over without stopping the rest, so a return of 0 does not mean that everything was
// copied; *changes tells how many writes took effect.
kerr_t OrvaneOneKnobEQMode::updateBackupAll(const Arguments& arguments, unsigned int* changes) {
    if (changes == nullptr || !arguments.isValid()) return MMSLINK_E_GENERAL;
    const unsigned int c = arguments.channel();
    for (const BankAddrPair& pair : getBankAddressList()) {
        // Slots the category lacks are unbound, such as the HPF pairs outside the inputs.
        if (!isBound(arguments, pair.bankSlot) || !isBound(arguments, pair.backupSlot)) continue;
        for (uint64_t e = 0; e < pair.elements; ++e) {
            // The indices follow the levels of the path: the channel belongs to the collection at
            // level 0 and the element to "Band" at level 3. For bands with one element it is
            // simply 0.
            const unsigned int at[kMaxLevels] = {c, 0, 0, (unsigned int)e, 0};
            KVariant v;
            if (KLIB_FAILED(getPrm(&v, pair.bankSlot, at, arguments))) continue;
            if (writeSlot(pair.backupSlot, at, v, arguments)) ++*changes;
        }
    }
    return 0;
}

// Tells Intensity that a reference value was edited and not the knob. It matches every backup
// slot, so editing a backup frequency also leads to a recalculation of the gains.
bool OrvaneOneKnobEQMode::isBackupAddr(const Arguments& arguments) const {
    for (const BankAddrPair& pair : getBankAddressList())
        if (arguments.isEqualAddress(pair.backupSlot)) return true;
    return false;
}

// ---------------------------------------------------------------- Intensity
OrvaneOneKnobEQModeIntensity::OrvaneOneKnobEQModeIntensity() {
    // One stateless strategy serves all instances and is never freed. m_Strategy does not own it
    // and must not delete it.
    static const OrvaneOneKnobEQCalcStrategyIntensity* strategy = new OrvaneOneKnobEQCalcStrategyIntensity();
    m_Strategy = strategy;
}

// The current bank becomes the new reference and the knob goes to its neutral 50. Since calc then
// yields backup * 50 / 50, the bank already holds the right gains and need not be rewritten. When
// the backup reports an error, the depth is left alone.
kerr_t OrvaneOneKnobEQModeIntensity::onOneKnobOn(const Arguments& arguments, unsigned int* changes) {
    const kerr_t r = updateBackupAll(arguments, changes);
    if (r < 0) return r;
    if (clearDepth(arguments, 50) == 0) ++*changes;
    return 0;
}

// Switching off keeps the gains the knob last produced: they become the new backup and the knob is
// centred again. The qualified call bypasses virtual dispatch, so an override in a derived class
// would not be used here.
kerr_t OrvaneOneKnobEQModeIntensity::onOneKnobOff(const Arguments& arguments, unsigned int* changes) {
    return OrvaneOneKnobEQModeIntensity::onOneKnobOn(arguments, changes);
}

kerr_t OrvaneOneKnobEQModeIntensity::onModeChange(const Arguments& arguments, unsigned int* changes) {
    // With the one-knob EQ off, a mode change touches neither the backup nor the depth.
    return isOneKnobEQOn(arguments) ? OrvaneOneKnobEQModeIntensity::onOneKnobOn(arguments, changes) : 0;
}

kerr_t OrvaneOneKnobEQModeIntensity::onExecute(const Arguments& arguments, unsigned int* changes) {
    if (changes == nullptr || !arguments.isValid()) return MMSLINK_E_GENERAL;
    if (!isOneKnobEQOn(arguments)) return 0;
    if (KLIB_SUCCEEDED(arguments.setPrm(0))) ++*changes;
    // A knob edit carries the new depth itself, so it is passed straight on. In the backup case
    // below the incoming value is an EQ setting, and the depth has to be read from its slot.
    if (arguments.isEqualAddress(ONEKNOB_EQ_ADDR_ONEKNOB_DEPTH))
        return updateCurrentAll(*arguments.value, arguments, changes);
    if (isBackupAddr(arguments)) {
        const unsigned int at[kMaxLevels] = {arguments.channel(), 0, 0, 0, 0};
        KVariant depth;
        if (KLIB_FAILED(getPrm(&depth, ONEKNOB_EQ_ADDR_ONEKNOB_DEPTH, at, arguments))) return MMSLINK_E_GENERAL;
        return updateCurrentAll(depth, arguments, changes);
    }
    return 0;
}

kerr_t OrvaneOneKnobEQModeIntensity::updateCurrentAll(const KVariant& knob, const Arguments& arguments,
                                                      unsigned int* changes) {
    if (m_Strategy == nullptr || changes == nullptr || !arguments.isValid()) return MMSLINK_E_GENERAL;
    const unsigned int c = arguments.channel();
    const unsigned int at0[kMaxLevels] = {c, 0, 0, 0, 0};
    KVariant lowType, highType;
    // Types are read once, at element 0, because both bands have a single element. If a type
    // cannot be read, the flag stays false and the band's gain is still scaled.
    const bool lowOff = KLIB_SUCCEEDED(getPrm(&lowType, ONEKNOB_EQ_ADDR_LOW_TYPE, at0, arguments)) &&
                        lowType == OrvaneMMSLinkConstants::get(LINK_OKEQ_LOW_OFF);
    const bool highOff = KLIB_SUCCEEDED(getPrm(&highType, ONEKNOB_EQ_ADDR_HIGH_TYPE, at0, arguments)) &&
                         highType == OrvaneMMSLinkConstants::get(LINK_OKEQ_HIGH_OFF);
    for (const BankAddrPair& pair : getBankAddressList()) {
        // Intensity moves gains only: one for the low band, two for the middle and one for the
        // high. Types, switches, frequencies and Q stay as the user set them.
        if (pair.parameter != PRM_GAIN) continue;
        if ((pair.band == BAND_LOW && lowOff) || (pair.band == BAND_HIGH && highOff)) continue;
        for (uint64_t e = 0; e < pair.elements; ++e) {
            const unsigned int at[kMaxLevels] = {c, 0, 0, (unsigned int)e, 0};
            KVariant backup;
            // A gain without a readable backup is skipped; scaling an empty value instead could
            // overwrite the user's setting.
            if (KLIB_FAILED(getPrm(&backup, pair.backupSlot, at, arguments))) continue;
            if (writeSlot(pair.bankSlot, at, m_Strategy->calc(backup, knob), arguments)) ++*changes;
        }
    }
    return 0;
}

// ---------------------------------------------------------------- morphing
kerr_t OrvaneOneKnobEQMorphing::getValue(KVariant* out, int32_t parameterKey, const Table& t, const KVariant& knob) {
    bool integer = false;
    // The flag reports whether the knob held an integer; anything else is turned away below before
    // a table is searched.
    const uint32_t k = knob.toUInt32(&integer);
    if (out == nullptr || !t.isValid() || parameterKey < KEY_TYPE || parameterKey > KEY_Q || !integer)
        return MMSLINK_E_GENERAL;
    uint32_t i = 0;
    if (!ONE_KNOB::findSegment(t, k, &i)) return MMSLINK_E_GENERAL;
    // i is the lower end of the segment containing k, so i + 1 must still be an element. That is
    // why even constant tables have two.
    const TableElem& lo = t.elems[i];
    const TableElem& hi = t.elems[i + 1];
    switch (parameterKey) {
    case KEY_TYPE:
    // Switches and types jump at the upper position. In kVocalHpfOn, knob 0 gives 0 and knob 1
    // gives 1, whether findSegment picks the segment ending at 1 or the one starting there.
    case KEY_SWITCH: return out->setUInt32(k < hi.position ? lo.value.u8 : hi.value.u8);
    case KEY_FREQ:
        return out->setUInt32(
            (uint32_t)ONE_KNOB::interpolate(lo.value.u32, hi.value.u32, lo.position, hi.position, k));
    case KEY_GAIN:
        // Gains leave as signed values so that cuts such as -600 survive; the other parameters are
        // stored unsigned.
        return out->setInt32(
            (int16_t)ONE_KNOB::interpolate(lo.value.s16, hi.value.s16, lo.position, hi.position, k));
    default:
        return out->setUInt32(
            (uint16_t)ONE_KNOB::interpolate(lo.value.u16, hi.value.u16, lo.position, hi.position, k));
    }
}

// Reached through onModeChange, since executeCore sends every switch-on to Intensity. The knob
// starts at 0 and the table values for 0 are written at once, replacing the bank without a backup
// being taken.
kerr_t OrvaneOneKnobEQModeMorphingBase::onOneKnobOn(const Arguments& arguments, unsigned int* changes) {
    if (changes == nullptr) return MMSLINK_E_GENERAL;
    if (clearDepth(arguments, 0) == 0) ++*changes;
    const kerr_t r = updateCurrentAll(KVariant((int32_t)0), arguments, changes);
    return r < 0 ? r : 0;
}

// Only the depth returns to 0; the bank keeps the values the knob last gave it.
kerr_t OrvaneOneKnobEQModeMorphingBase::onOneKnobOff(const Arguments& arguments, unsigned int* changes) {
    if (changes == nullptr) return MMSLINK_E_GENERAL;
    if (clearDepth(arguments, 0) == 0) ++*changes;
    return 0;
}

kerr_t OrvaneOneKnobEQModeMorphingBase::onModeChange(const Arguments& arguments, unsigned int* changes) {
    return isOneKnobEQOn(arguments) ? OrvaneOneKnobEQModeMorphingBase::onOneKnobOn(arguments, changes) : 0;
}

kerr_t OrvaneOneKnobEQModeMorphingBase::onExecute(const Arguments& arguments, unsigned int* changes) {
    if (changes == nullptr || !arguments.isValid()) return MMSLINK_E_GENERAL;
    if (!isOneKnobEQOn(arguments)) return 0;
    if (KLIB_SUCCEEDED(arguments.setPrm(0))) ++*changes;
    // Only a knob edit recalculates the bank. The result is dropped because the writes that
    // succeeded are already in *changes.
    if (arguments.isEqualAddress(ONEKNOB_EQ_ADDR_ONEKNOB_DEPTH))
        (void)updateCurrentAll(*arguments.value, arguments, changes);
    return 0;
}

kerr_t OrvaneOneKnobEQModeMorphingBase::updateCurrentAll(const KVariant& knob, const Arguments& arguments,
                                                         unsigned int* changes) {
    if (changes == nullptr || !arguments.isValid()) return MMSLINK_E_GENERAL;
    const unsigned int c = arguments.channel();
    for (const BankAddrPair& pair : getBankAddressList()) {
        if (!isBound(arguments, pair.bankSlot)) continue;
        for (uint64_t e = 0; e < pair.elements; ++e) {
            // Combinations without a table are left untouched. The middle pair is looked up under
            // key 2 for e = 0 and key 3 for e = 1.
            const Table t = m_Morphing.getTable(TableKey(bandKey(pair, (unsigned int)e), parameterKey(pair)));
            if (!t.isValid()) continue;
            KVariant v;
            // Without this skip, a failed lookup would write an empty value into the bank.
            if (m_Morphing.getValue(&v, parameterKey(pair), t, knob) < 0) continue;
            const unsigned int at[kMaxLevels] = {c, 0, 0, (unsigned int)e, 0};
            if (writeSlot(pair.bankSlot, at, v, arguments)) ++*changes;
        }
    }
    return 0;
}

OrvaneOneKnobEQModeVocal::OrvaneOneKnobEQModeVocal() {
    typedef OrvaneOneKnobEQMorphing M;
    // The first column is the key from bandKey, not the BAND_ number: 2 and 3 are the two middle
    // elements and 4 is the high band. Band 1 has no switch row because inputs, the only channels
    // Vocal serves, have no low-band HPF switch.
    const struct {
        int32_t band, key;
        Table table;
    } rows[] = {
        {0, M::KEY_FREQ, table(kVocalHpfFreq)},   {0, M::KEY_SWITCH, table(kVocalHpfOn)},
        {1, M::KEY_TYPE, table(kVocalType)},      {1, M::KEY_FREQ, table(kVocalLowFreq)},
        {1, M::KEY_GAIN, table(kVocalLowGain)},   {1, M::KEY_Q, table(kVocalQ)},
        {2, M::KEY_TYPE, table(kVocalType)},      {2, M::KEY_FREQ, table(kVocalMid1Freq)},
        {2, M::KEY_GAIN, table(kVocalZeroGain)},  {2, M::KEY_Q, table(kVocalQ)},
        {3, M::KEY_TYPE, table(kVocalType)},      {3, M::KEY_FREQ, table(kVocalMid2Freq)},
        {3, M::KEY_GAIN, table(kVocalMid2Gain)},  {3, M::KEY_Q, table(kVocalQ)},
        {4, M::KEY_TYPE, table(kVocalType)},      {4, M::KEY_SWITCH, table(kVocalHighOn)},
        {4, M::KEY_FREQ, table(kVocalHighFreq)},  {4, M::KEY_GAIN, table(kVocalHighGain)},
        {4, M::KEY_Q, table(kVocalQ)},
    };
    for (const auto& r : rows) (void)m_Morphing.registTable(TableKey(r.band, r.key), r.table);
}

// Adds one rule to the base: while the knob is above 0, the HPF switch copies "PEQ/On". It has to
// run after the base, whose table would otherwise turn the HPF on again. At knob 30 with the PEQ
// off, the table writes 1 and this step puts the switch back to off.
kerr_t OrvaneOneKnobEQModeVocal::onExecute(const Arguments& arguments, unsigned int* changes) {
    const kerr_t r = OrvaneOneKnobEQModeMorphingBase::onExecute(arguments, changes);
    if (r < 0) return r;
    // The base also returns 0 when the one-knob EQ is off, so the test is repeated to keep such a
    // channel's HPF unchanged.
    if (!isOneKnobEQOn(arguments)) return 0;
    const unsigned int at[kMaxLevels] = {arguments.channel(), 0, 0, 0, 0};
    KVariant depth;
    if (KLIB_FAILED(getPrm(&depth, ONEKNOB_EQ_ADDR_ONEKNOB_DEPTH, at, arguments))) return MMSLINK_E_GENERAL;
    // At knob 0 the table's own off value stands.
    if (depth.toUInt32() == 0) return 0;
    KVariant on;
    if (!isBound(arguments, ONEKNOB_EQ_ADDR_HPF_ON) || KLIB_FAILED(getPrm(&on, ONEKNOB_EQ_ADDR_PEQ_ON, at, arguments)))
        return MMSLINK_E_GENERAL;
    if (writeSlot(ONEKNOB_EQ_ADDR_HPF_ON, at, on, arguments)) ++*changes;
    return 0;
}

OrvaneOneKnobEQModeLoudness::OrvaneOneKnobEQModeLoudness() {
    typedef OrvaneOneKnobEQMorphing M;
    // There are no rows for band 0, because the categories Loudness serves have no HPF slots.
    // Their low-band HPF switch is held at 0 instead, and only the high band gets type 1.
    const struct {
        int32_t band, key;
        Table table;
    } rows[] = {
        {1, M::KEY_TYPE, table(kLoudTypeBell)},   {1, M::KEY_SWITCH, table(kLoudSwitchOff)},
        {1, M::KEY_FREQ, table(kLoudLowFreq)},    {1, M::KEY_GAIN, table(kLoudLowGain)},
        {1, M::KEY_Q, table(kLoudLowQ)},          {2, M::KEY_TYPE, table(kLoudTypeBell)},
        {2, M::KEY_FREQ, table(kLoudMid1Freq)},   {2, M::KEY_GAIN, table(kLoudMid1Gain)},
        {2, M::KEY_Q, table(kLoudQ)},             {3, M::KEY_TYPE, table(kLoudTypeBell)},
        {3, M::KEY_FREQ, table(kLoudMid2Freq)},   {3, M::KEY_GAIN, table(kLoudMid2Gain)},
        {3, M::KEY_Q, table(kLoudQ)},             {4, M::KEY_TYPE, table(kLoudTypeShelf)},
        {4, M::KEY_SWITCH, table(kLoudSwitchOff)}, {4, M::KEY_FREQ, table(kLoudHighFreq)},
        {4, M::KEY_GAIN, table(kLoudHighGain)},   {4, M::KEY_Q, table(kLoudQ)},
    };
    for (const auto& r : rows) (void)m_Morphing.registTable(TableKey(r.band, r.key), r.table);
}

// --------------------------------------------------------------------- node
OrvaneOneKnobEQ::OrvaneOneKnobEQ() : m_PairAddr{nullptr, nullptr, 0}, m_PairIndices{0, 0, 0, 0, 0} {}

// The objects are shared by all nodes, so they must not keep anything about a channel; whatever
// belongs to one call travels in Arguments. Unlisted numbers get the plain base object, so the
// result is never null.
OrvaneOneKnobEQMode* OrvaneOneKnobEQ::getModeInstance(int32_t mode) {
    // Created on first use (thread-safe statics), kept until exit.
    static OrvaneOneKnobEQModeIntensity intensity;
    static OrvaneOneKnobEQModeVocal vocal;
    static OrvaneOneKnobEQModeLoudness loudness;
    static OrvaneOneKnobEQMode none;
    switch (mode) {
    case MODE_INTENSITY: return &intensity;
    case MODE_VOCAL: return &vocal;
    case MODE_LOUDNESS: return &loudness;
    default: return &none;
    }
}

kerr_t OrvaneOneKnobEQ::initialize() {
    MMS::CollectionWrapper* wrapper = getCollectionWrapper();
    if (wrapper == nullptr) return MMSLINK_E_GENERAL;
    // Group and StMix are absent, in line with eqServedChannels, which gives them no channels.
    m_Sets.build(wrapper,
                 {MMS_CATEGORY_INPUT, MMS_CATEGORY_STIN, MMS_CATEGORY_FXRTN, MMS_CATEGORY_MIX, MMS_CATEGORY_MATRIX,
                  MMS_CATEGORY_STEREO},
                 createEQSet);
    return 0;
}

const OrvaneMMSPluginAddressSet* OrvaneOneKnobEQ::getAddressSet(const MMS_FAST_ADDR& address) const {
    return m_Sets.byCollection(address);
}

bool OrvaneOneKnobEQ::isValid(int32_t mode, MMS_CATEGORY category, unsigned int channel) {
    // The range is tested first because eqServedChannels compares only against Vocal or Loudness
    // and would give an unknown mode the full count. Vocal on StIn fails even for channel 0, since
    // 0 < 0 is false.
    if (mode < MODE_INTENSITY || mode > MODE_LOUDNESS) return false;
    return channel < eqServedChannels(mode, category);
}

// Compares ids and levels but not indices, so the answer is the same for every channel. Any value
// other than the switch-on constant counts as switching off. The set must not be null.
OrvaneOneKnobEQ::KIND OrvaneOneKnobEQ::isStateChange(const OrvaneMMSPluginAddressSet* set, const KVariant& value,
                                                     const MMS_FAST_ADDR& address) {
    if (set->isEqualAddress(ONEKNOB_EQ_ADDR_ONEKNOB_MODE, address.ids, address.levels)) return KIND_MODE_CHANGE;
    if (set->isEqualAddress(ONEKNOB_EQ_ADDR_ONEKNOB_ON, address.ids, address.levels))
        return value == OrvaneMMSLinkConstants::get(LINK_SWITCH_ON) ? KIND_ON : KIND_OFF;
    return KIND_EXECUTE;
}

kerr_t OrvaneOneKnobEQ::executeCore(OrvaneOneKnobEQMode* mode, KIND kind, const OrvaneOneKnobMode::Arguments& arguments,
                                    unsigned int* changes) {
    if (mode == nullptr || changes == nullptr || !arguments.isValid()) return MMSLINK_E_GENERAL;
    switch (kind) {
    case KIND_MODE_CHANGE: return mode->onModeChange(arguments, changes);
    case KIND_ON: {
        // Switching on always enters "Intensity", whatever mode was stored.
        if (KLIB_FAILED(OrvaneOneKnobMode::setOneKnobOnOff(arguments, ONEKNOB_EQ_ADDR_ONEKNOB_MODE,
                                                           OrvaneMMSLinkConstants::get(LINK_OKEQ_INTENSITY))))
            return MMSLINK_E_GENERAL;
        // The mode write is counted here because setOneKnobOnOff is not given the counter.
        ++*changes;
        return getModeInstance(MODE_INTENSITY)->onOneKnobOn(arguments, changes);
    }
    case KIND_OFF: return mode->onOneKnobOff(arguments, changes);
    default: return mode->onExecute(arguments, changes);
    }
}

bool OrvaneOneKnobEQ::isStereo(const OrvaneMMSPluginAddressSet* set, unsigned int ch, MMS::MMS_PLUGIN_STRUCT* call) {
    return OrvaneMMSLinkUtility::isStereo(set, ONEKNOB_EQ_ADDR_RELATION, ch, getCollectionWrapper(), call);
}

unsigned int OrvaneOneKnobEQ::getPairChannelId(const OrvaneMMSPluginAddressSet* set, unsigned int ch,
                                               MMS::MMS_PLUGIN_STRUCT* call) {
    return OrvaneMMSLinkUtility::getPairChannelId(set, ONEKNOB_EQ_ADDR_RELATION, ch, getCollectionWrapper(), call);
}

kerr_t OrvaneOneKnobEQ::execute(const KVariant& value, const KVariant&, unsigned int level,
                                const MMS_FAST_ADDR& address, MMS::MMS_PLUGIN_STRUCT* call) {
    if (!OrvaneOneKnobMode::isExecutable(level, address, call)) return MMSLINK_E_GENERAL;
    const OrvaneMMSPluginAddressSet* set = OrvaneOneKnobMode::handling(getAddressSet(address), address);
    if (set == nullptr) return 0;
    MMS::CollectionWrapper* wrapper = getCollectionWrapper();
    const unsigned int c = getChannelId(address);
    const MMS::PLUGIN_ADDR_INFO* modeSlot = set->getAddr(ONEKNOB_EQ_ADDR_ONEKNOB_MODE);
    // Without a mode slot there is no way to choose a behaviour, so the edit is left alone and 0
    // changes are reported.
    if (modeSlot == nullptr || modeSlot->levels == 0) return 0;
    const MMS_CATEGORY category = getCategory(set);
    const unsigned int at[kMaxLevels] = {c, 0, 0, 0, 0};
    KVariant modeValue;
    if (KLIB_FAILED(wrapper->getPrm(&modeValue, 0, modeSlot->nodeIndices, at, modeSlot->levels, call))) return 0;

    // The kind is settled before the mode, because switching on overrides the stored mode. An
    // input stored as Loudness, which inputs do not support, can therefore still be switched on.
    const KIND kind = isStateChange(set, value, address);
    int32_t mode = MODE_NONE;
    if (kind == KIND_ON)
        mode = MODE_INTENSITY;  // entered whatever the stored mode
    else if (modeValue == OrvaneMMSLinkConstants::get(LINK_OKEQ_INTENSITY))
        mode = MODE_INTENSITY;
    else if (modeValue == OrvaneMMSLinkConstants::get(LINK_OKEQ_VOCAL))
        mode = MODE_VOCAL;
    else if (modeValue == OrvaneMMSLinkConstants::get(LINK_OKEQ_LOUDNESS))
        mode = MODE_LOUDNESS;
    // A mode the channel does not support leaves its EQ alone: nothing is
    // written, so nothing is reported.
    if (!isValid(mode, category, c)) return 0;
    OrvaneOneKnobEQMode* modeObject = getModeInstance(mode);

    unsigned int changes = 0;
    // Arguments keeps pointers to the value and address of this call, so it must not outlive
    // execute.
    const OrvaneOneKnobMode::Arguments arguments{wrapper, set, &value, &address, call};
    (void)executeCore(modeObject, kind, arguments, &changes);

    // Fills the members with the partner's address, and the same value and mode are then applied
    // there. Since each call overwrites them, calls on one node must not overlap.
    if (OrvaneOneKnobMode::pairAddress(arguments, ONEKNOB_EQ_ADDR_RELATION, ONEKNOB_EQ_ADDR_COLLECTION,
                                       m_PairIndices, &m_PairAddr)) {
        const OrvaneOneKnobMode::Arguments pairArguments{wrapper, set, &value, &m_PairAddr, call};
        (void)executeCore(modeObject, kind, pairArguments, &changes);
    }
    // The total covers both channels. An Intensity knob move can count five per channel, the depth
    // and four gains, so a linked pair can return 10.
    return (kerr_t)changes;
}

}  // namespace ORVANE
