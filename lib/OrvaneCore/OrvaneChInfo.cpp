/*
 * Represents a channel as a category, an id and a mask, and answers questions about it from
 * constant tables indexed by category or by product type. Constructors and mutators check their
 * arguments first and then take the mask from a table, so the mask follows from the category and
 * not from the caller's number. Counts, stepping and labels depend on the product type, which is
 * fetched on first need and kept in an atomic together with the text table chosen from it.
 * Stepping combines a fixed cyclic order, a per-family skip list and the channel counts, so it
 * lands on categories that have channels.
 */
#include "OrvaneCore/OrvaneChInfo.h"

#include <stdio.h>

#include <atomic>

#include "OrvaneCore/OrvaneCoreShared_p.h"
#include "OrvaneCore/OrvaneProductInfo.h"

namespace ORVANE {

namespace {

const kerr_t kBadIdentity = (kerr_t)0x80000001;
const kerr_t kBadData = (kerr_t)0x80000002;

// The order must match the columns of kChCounts, because count() indexes a row with these values.
// COL_DAW is shared: getDAWChNum reads it on this platform and getGRPChNum on the older family.
enum CountColumn {
    COL_INPUT, COL_INPUT_EXT, COL_STIN, COL_FX_RTN, COL_DCA, COL_DAW, COL_AUX, COL_AUX_EXT,
    COL_MONITOR, COL_SUB, COL_STEREO, COL_MATRIX, COL_OMNI_OUT, COL_SLOT_IN, COL_FX_BUS, COL_NUM,
};

// Rows: product types 1 to 6.
const int kChCounts[6][COL_NUM] = {
    {32, 8, 4, 4, 8, 12, 8, 12, 2, 1, 2, 4, 16, 64, 0},
    {32, 8, 4, 4, 8, 12, 8, 12, 2, 1, 2, 4, 16, 64, 0},
    {32, 0, 4, 4, 8, 12, 8, 12, 2, 1, 2, 4, 16, 64, 0},
    {32, 0, 4, 4, 8, 12, 8, 12, 2, 1, 2, 4, 16, 64, 0},
    {16, 0, 2, 4, 0, 8, 6, 0, 2, 0, 2, 2, 8, 0, 2},
    {16, 0, 2, 4, 0, 8, 6, 0, 2, 0, 2, 2, 8, 0, 2},
};

// By category 0 to 15.
const int kStoredDefault[16] = {-1,      -1,     -1,      0x316C9, 0x31609, 0xF7609, 0xB110C, 0x20002,
                                0,       0x280BC, 0xA888C, 0x80000, 0x280AC, 0xA80B8, 0x6800C, 0};
// The same masks as kStoredDefault with LR_BUNDLE_BIT cleared, for example 0xF7609 becomes 0x77609
// for STIN. A change to one table usually needs the same change in the other.
const int kHaveModule[16] = {-1,      -1,      -1,      0x316C9, 0x31609, 0x77609, 0x3110C, 0x20002,
                             0,       0x280BC, 0x2888C, 0,       0x280AC, 0x280B8, 0x6800C, 0};
// Several masks here need 21 bits, such as 0x1716C9, while the packed word has 20 bits for the
// mask. They are handed out by getModuleParam and not stored in m_Param. Categories 4, 7, 10 and
// 12 have no mask here and give -1.
const int kPlatformModule[16] = {-1,       -1, -1,      0x1716C9, -1, 0xF16C9, 0xF16C9,  -1,
                                 0,        0x1690BC,    -1,       0x80000, -1, 0x1E90B8, 0x16808C, 0x20104};
// Used for the debug text on each product family, so category 9 reads AUX here even where its
// label is MIX. The %s is a marker that toDumpString replaces itself, not a printf argument.
const char* const kDumpFormat[16] = {"----",   "????",  "****",       "CH %s",  "CH %s",     "STIN %s",
                                     "FX %s",  "DCA %s", "DAW %s",    "AUX %s", "AUX %s",    "MONITOR %s",
                                     "SUB %s", "STEREO %s", "MATRIX %s", "FXBUS %s"};

struct CategoryText {
    // Repeats the row's own index; isValid compares the two, so a row placed out of order makes
    // its category invalid.
    int category;
    const char* prefix;  // null: no address
    const char* node;
    // getCategoryString returns a reference to this string or to shortName, which holds because
    // both tables live as long as the program.
    std::string longName;
    std::string shortName;
};

// Also the table that isValid checks against, whatever the product type is.
const CategoryText kPlatformTexts[16] = {
    {0, nullptr, nullptr, "----", "----"},
    {1, nullptr, nullptr, "????", "????"},
    {2, nullptr, nullptr, "ROLL OUT", "ROLL OUT"},
    {3, "/Mixing/", "InputChannel", "CH", "CH"},
    {4, "/Mixing/", "InputChannel", "CH", "CH"},
    {5, "/Mixing/", "StInChannel", "ST IN", "STIN"},
    {6, "/Mixing/", "FxRtnChannel", "FX RTN", "FXRTN"},
    {7, "/Mixing/", "DCA", "DCA", "DCA"},
    {8, "/ConsoleStatus/", "DAWRemote", "DAW", "DAW"},
    {9, "/Mixing/", "Mix", "MIX", "MIX"},
    {10, "/Mixing/", "StMix", "MIX", "MIX"},
    {11, "/Setup/", "Monitor", "MONITOR", "MONI"},
    {12, "/Mixing/", "Mono", "SUB", "SUB"},
    {13, "/Mixing/", "Stereo", "STEREO", "ST"},
    {14, "/Mixing/", "Matrix", "MATRIX", "MTRX"},
    {15, "/Mixing/", "FxBus", "FX BUS", "FXBUS"},
};

// Differs from the table above in the short name of category 6 and in categories 8, 9 and 10:
// category 8 is a group under /Mixing/ here, and 9 and 10 are called AUX instead of MIX.
const CategoryText kOlderTexts[16] = {
    {0, nullptr, nullptr, "----", "----"},
    {1, nullptr, nullptr, "????", "????"},
    {2, nullptr, nullptr, "ROLL OUT", "ROLL OUT"},
    {3, "/Mixing/", "InputChannel", "CH", "CH"},
    {4, "/Mixing/", "InputChannel", "CH", "CH"},
    {5, "/Mixing/", "StInChannel", "ST IN", "STIN"},
    {6, "/Mixing/", "FxRtnChannel", "FX RTN", "FX"},
    {7, "/Mixing/", "DCA", "DCA", "DCA"},
    {8, "/Mixing/", "Group", "GROUP", "GRP"},
    {9, "/Mixing/", "Mix", "AUX", "AUX"},
    {10, "/Mixing/", "StMix", "AUX", "AUX"},
    {11, "/Setup/", "Monitor", "MONITOR", "MONI"},
    {12, "/Mixing/", "Mono", "SUB", "SUB"},
    {13, "/Mixing/", "Stereo", "STEREO", "ST"},
    {14, "/Mixing/", "Matrix", "MATRIX", "MTRX"},
    {15, "/Mixing/", "FxBus", "FX BUS", "FXBUS"},
};

// Cached product type (0 until known) and the text family chosen with it.
std::atomic<int> g_ProductType{0};
// Points at one of the two constant tables and owns nothing.
std::atomic<const CategoryText*> g_Texts{nullptr};

// Must hold before a category indexes any of the 16-entry tables; -1, the unset category, fails
// it.
bool inRange(int category) { return category >= 0 && category < OrvaneChInfo::CH_CAT_NUM; }
// Categories 3 to 15 carry a zero-based id. Categories 0 to 2 have no channels and take the id -1.
bool isChannelCategory(int category) { return category >= OrvaneChInfo::CH_CAT_INPUT && category < OrvaneChInfo::CH_CAT_NUM; }

// Chooses the table on the first call and keeps it until test_ResetProductType, so later calls
// cost one atomic load.
const CategoryText* texts() {
    const CategoryText* table = g_Texts.load(std::memory_order_acquire);
    if (table == nullptr) {
        table = isThisPlatform(OrvaneChInfo::getProductType()) ? kPlatformTexts : kOlderTexts;
        g_Texts.store(table, std::memory_order_release);
    }
    return table;
}

// The row index is already limited to the table, so an unknown product type still reads a real
// row.
int count(CountColumn column) { return kChCounts[OrvaneChInfo::getProductTableIndex()][column]; }
int halved(int n, bool pairs) { return pairs ? n / 2 : n; }

// The cyclic order of the category steps, STEREO before SUB.
const int kStepOrder[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 12, 14, 15};
const int kStepNum = sizeof kStepOrder / sizeof kStepOrder[0];

// Tells which categories stepping passes over. On this platform that includes DAW and MONITOR
// although they have channels, so the channel count alone could not replace this test.
bool skipped(int category, int productType) {
    if (isThisPlatform(productType))
        return category == 4 || category == 7 || category == 8 || category == 10 || category == 11 || category == 12;
    return category == 8 || category == 11;
}

// Finds the next category in the cyclic order that is not skipped; step is +1 or -1. With product
// type 5, a step of +1 from AUX (9) passes 10 and 11 and returns STEREO (13). The channel count is
// not looked at here; incCategory and decCategory do that.
int stepCategory(int category, int step) {
    int position = -1;
    for (int i = 0; i < kStepNum; ++i)
        if (kStepOrder[i] == category) position = i;
    // Categories 0 to 2 and the unset -1 are not in the order and come back unchanged, which the
    // callers' loops see as having returned to the start.
    if (position < 0) return category;
    const int productType = OrvaneProductInfo::getInstance()->productType();
    int found = category;
    for (int n = 0; n < kStepNum; ++n) {
        // Adding kStepNum keeps the index from going negative: from position 0 with step -1, (0 -
        // 1 + 13) % 13 is 12, the FX bus.
        position = (position + step + kStepNum) % kStepNum;
        found = kStepOrder[position];
        // Coming round to the starting category ends the search even if that category is itself a
        // skipped one.
        if (found == category || !skipped(found, productType)) break;
    }
    return found;
}

// Counts single channels, not pairs. Categories without channels, and DAW on the older family,
// give 0, which the stepping code takes as a reason to go on.
int idNumOf(int category) {
    switch (category) {
    case OrvaneChInfo::CH_CAT_INPUT: return OrvaneChInfo::getInputChNum();
    case OrvaneChInfo::CH_CAT_INPUT_EXT: return OrvaneChInfo::getInputExtChNum();
    case OrvaneChInfo::CH_CAT_STIN: return OrvaneChInfo::getStInChNum();
    case OrvaneChInfo::CH_CAT_FX_RTN: return OrvaneChInfo::getFXRtnChNum();
    case OrvaneChInfo::CH_CAT_DCA: return OrvaneChInfo::getDCAChNum();
    case OrvaneChInfo::CH_CAT_DAW: return OrvaneChInfo::getDAWChNum(false);
    case OrvaneChInfo::CH_CAT_AUX: return OrvaneChInfo::getAUXChNum();
    case OrvaneChInfo::CH_CAT_AUX_EXT: return OrvaneChInfo::getAUXExtChNum();
    case OrvaneChInfo::CH_CAT_MONITOR: return OrvaneChInfo::getMonitorChNum();
    case OrvaneChInfo::CH_CAT_SUB: return OrvaneChInfo::getSUBChNum();
    case OrvaneChInfo::CH_CAT_STEREO: return OrvaneChInfo::getStereoChNum();
    case OrvaneChInfo::CH_CAT_MATRIX: return OrvaneChInfo::getMatrixChNum();
    case OrvaneChInfo::CH_CAT_FX_BUS: return OrvaneChInfo::getFXBusChNum();
    default: return 0;
    }
}

// A number right-aligned in 2 characters.
std::string padded2(int value) {
    // 16 characters hold any int with its sign and terminator. The width keeps labels aligned: 5
    // gives "CH 5" and 12 gives "CH12".
    char text[16];
    snprintf(text, sizeof text, "%2d", value);
    return text;
}

}  // namespace

// ---- construction and mutators ----------------------------------------------

OrvaneChInfo::OrvaneChInfo(int category, int id, bool) : m_Category(-1), m_Id(-1), m_Param(-1) {
    // The id has no upper limit here; isValidForProduct is the test against the product's channel
    // count.
    const bool ok = inRange(category) && (isChannelCategory(category) ? id >= 0 : id == -1);
    if (ok) {
        m_Category = category;
        m_Id = id;
        applyDefault();
    }
}

OrvaneChInfo::OrvaneChInfo(int category, int id, int param) : m_Category(-1), m_Id(-1), m_Param(-1) {
    // The param takes part in the check only; the mask stored is the category's default.
    if (isValid(category, id, param)) {
        m_Category = category;
        m_Id = id;
        applyDefault();
    }
}

OrvaneChInfo::OrvaneChInfo(unsigned int packed) : m_Category(-1), m_Id(-1), m_Param(-1) {
    // Bits 30 and 31 must be clear. INVALID_DATA has bit 30 set, so a word packed from an invalid
    // identity leaves this one unset.
    if (packed <= 0x3FFFFFFFu) {
        // The category is in bits 26 to 29 and the id in bits 20 to 25. The low 20 bits are not
        // read, since applyDefault supplies the mask: 0x0C5316C9 gives category 3, id 5.
        m_Category = (int)((packed >> 26) & 0xF);
        m_Id = isChannelCategory(m_Category) ? (int)((packed >> 20) & 0x3F) : -1;
        applyDefault();
    }
}

OrvaneChInfo::~OrvaneChInfo() {}

// Category -1 makes the identity invalid, unlike clear(), whose result (0, -1, -1) is the valid
// "no channel".
void OrvaneChInfo::unset() {
    m_Category = -1;
    m_Id = -1;
    m_Param = -1;
}

// Overwrites the mask, so a bundle bit changed by setLRBundleBit lasts only until the next call
// that ends here.
void OrvaneChInfo::applyDefault() { m_Param = inRange(m_Category) ? kStoredDefault[m_Category] : -1; }

kerr_t OrvaneChInfo::clear() {
    m_Category = CH_CAT_NONE;
    m_Id = -1;
    m_Param = -1;
    return 0;
}

kerr_t OrvaneChInfo::set(int category, int id, int param) {
    // Checked before any field is written, so a refused call keeps the previous identity.
    if (!isValid(category, id, param)) return kBadIdentity;
    m_Category = category;
    m_Id = id;
    applyDefault();
    return 0;
}

// Drops the id, so a channel category stays invalid until setId is called. Call this one first,
// because setId judges the id by the current category.
kerr_t OrvaneChInfo::setCategory(int category) {
    if (!inRange(category)) return kBadIdentity;
    m_Category = category;
    m_Id = -1;
    applyDefault();
    return 0;
}

kerr_t OrvaneChInfo::setId(int id) {
    if (!inRange(m_Category) || (isChannelCategory(m_Category) ? id < 0 : id != -1)) return kBadIdentity;
    m_Id = id;
    applyDefault();
    return 0;
}

// Tests the number without storing it: an accepted value, -2 included, restores the category's
// default mask.
kerr_t OrvaneChInfo::setParam(int param) {
    if (!inRange(m_Category)) return kBadIdentity;
    if (!isChannelCategory(m_Category)) return 1;
    if (m_Id >= 0 && (param >= 0 || param == -2)) {
        applyDefault();
        return 0;
    }
    // For a channel category a mask of -1 fails isValid, so a refused value also invalidates the
    // identity.
    m_Param = -1;
    return kBadIdentity;
}

kerr_t OrvaneChInfo::fromData(unsigned int packed) {
    // Done before the check, so unlike set() a refused word does not leave the old identity in
    // place.
    unset();
    if (packed > 0x3FFFFFFFu) return kBadData;
    m_Category = (int)((packed >> 26) & 0xF);
    m_Id = isChannelCategory(m_Category) ? (int)((packed >> 20) & 0x3F) : -1;
    applyDefault();
    return 0;
}

// ---- readers ------------------------------------------------------------------

int OrvaneChInfo::getModuleParam() const {
    // The older family works with the stored mask, including any bundle bit set on it; this
    // platform reads the table and ignores m_Param.
    if (!isThisPlatform(getProductType())) return m_Param;
    return isChannelCategory(m_Category) ? kPlatformModule[m_Category] : -1;
}

int OrvaneChInfo::getHaveModuleParam(int category, int) {
    return isChannelCategory(category) ? kHaveModule[category] : -1;
}

// These are the same categories whose entry in kStoredDefault has LR_BUNDLE_BIT set.
bool OrvaneChInfo::isForceLRBundle(int category) {
    return category == CH_CAT_STIN || category == CH_CAT_FX_RTN || category == CH_CAT_AUX_EXT ||
           category == CH_CAT_MONITOR || category == CH_CAT_STEREO;
}

kerr_t OrvaneChInfo::setLRBundleBit(int category) {
    // The category passed in decides, not the identity's own: STEREO applied to an AUX mask of
    // 0x280BC gives 0xA80BC. A mask of -1 means none and is left alone, since clearing a bit would
    // turn it into another negative number.
    if (m_Param != -1) m_Param = isForceLRBundle(category) ? (m_Param | LR_BUNDLE_BIT) : (m_Param & ~LR_BUNDLE_BIT);
    return 0;
}

int OrvaneChInfo::getIdNum() const { return idNumOf(m_Category); }

// Relies on the numeric order of the categories. DAW (8) lies between the two ranges and is
// neither input nor output.
bool OrvaneChInfo::IsInputChannel() const { return m_Category >= CH_CAT_INPUT && m_Category <= CH_CAT_DCA; }

bool OrvaneChInfo::IsOutputChannel() const { return m_Category >= CH_CAT_AUX && m_Category <= CH_CAT_FX_BUS; }

// Ids 0 to 7, the first eight input channels; the extended inputs are a category of their own and
// do not count.
bool OrvaneChInfo::hasAutoMixer() const { return isValid() && m_Category == CH_CAT_INPUT && m_Id <= 7; }

// ---- validity and packing -------------------------------------------------------

bool OrvaneChInfo::isValid(int category, int id, int param) {
    if (!inRange(category) || kPlatformTexts[category].category != category) return false;
    // The default masks of categories 0 to 2 are -1, which is accepted here but not for a channel.
    if (!isChannelCategory(category)) return id == -1 && (param == -1 || param == -2);
    return id >= 0 && (param >= 0 || param == -2);
}

bool OrvaneChInfo::isValid() const { return isValid(m_Category, m_Id, m_Param); }

// Categories 0 to 2 pass as well, since their id -1 is below their count of 0.
bool OrvaneChInfo::isValidForProduct() const { return isValid() && m_Id < getIdNum(); }

// Looks at the two top bits only, not at whether the product has such a channel. The word 0 passes
// and means category NONE.
bool OrvaneChInfo::isValid(unsigned int packed) { return (packed & 0xC0000000u) == 0; }

// Packs what fromData reads. Input id 5 gives 3 << 26 | 5 << 20 | 0x316C9, which is 0x0C5316C9;
// ROLLOUT has neither id nor mask and gives 0x08000000.
unsigned int OrvaneChInfo::toData() const {
    if (!isValid()) return INVALID_DATA;
    unsigned int word = (unsigned int)m_Category << 26;
    if (isChannelCategory(m_Category)) {
        word |= ((unsigned int)m_Id & 0x3Fu) << 20;
        // A mask of -2 is valid but has no packed form, so the low 20 bits stay 0.
        if (m_Param >= 0) word |= (unsigned int)m_Param & 0xFFFFFu;
    }
    return word;
}

// ---- stepping -------------------------------------------------------------------

int OrvaneChInfo::incCategory() {
    // Kept so that the search ends after one round when no other category has channels. On product
    // type 3, INPUT moves to STIN because the extended inputs count 0 there.
    const int start = m_Category;
    int category = stepCategory(start, +1);
    while (idNumOf(category) == 0 && category != start) category = stepCategory(category, +1);
    m_Category = category;
    m_Id = 0;
    applyDefault();
    return m_Category;
}

int OrvaneChInfo::decCategory() {
    const int start = m_Category;
    int category = stepCategory(start, -1);
    // Going backwards lands on the last channel of the category, and -1 means it has none. On
    // product type 5, INPUT steps back to the FX bus with id 1.
    int id = idNumOf(category) - 1;
    while (id < 0) {
        category = stepCategory(category, -1);
        // One full round found nothing else, so the identity stays in its category at the first
        // channel.
        if (category == start) {
            id = 0;
            break;
        }
        id = idNumOf(category) - 1;
    }
    m_Category = category;
    m_Id = id;
    applyDefault();
    return m_Category;
}

int OrvaneChInfo::incId() {
    // The mask depends on the category alone, so it needs no update while the id moves within one.
    if (m_Id + 1 < getIdNum()) return ++m_Id;
    (void)incCategory();
    // The same 0 that incCategory has just stored as the id.
    return 0;
}

int OrvaneChInfo::decId() {
    // Id 0, and also -1, moves to the last channel of the category before it.
    if (m_Id > 0) return --m_Id;
    (void)decCategory();
    return m_Id;
}

// ---- comparison -----------------------------------------------------------------

bool OrvaneChInfo::operator==(const OrvaneChInfo& other) const {
    // Two identities that differ only in LR_BUNDLE_BIT are equal, so setLRBundleBit does not break
    // lookups.
    return m_Category == other.m_Category && m_Id == other.m_Id && ((m_Param ^ other.m_Param) & ~LR_BUNDLE_BIT) == 0;
}

// The mask plays no part in the order, so an ordered set or map treats identities that differ only
// in their mask as one key, even where == tells them apart.
bool OrvaneChInfo::operator<(const OrvaneChInfo& other) const {
    if (m_Category != other.m_Category) return m_Category < other.m_Category;
    return m_Id < other.m_Id;
}

// ---- texts ----------------------------------------------------------------------

kerr_t OrvaneChInfo::getStringAddressAndCh(std::string& node, unsigned int& channel) const {
    node.clear();
    channel = 0;
    // Also keeps the null node and prefix of categories 0 to 2 from being turned into strings,
    // here and in toChAddressString.
    if (!isValid() || !isChannelCategory(m_Category)) return kBadIdentity;
    node = texts()[m_Category].node;
    // Extended inputs share the node InputChannel and continue its numbering: with 32 inputs,
    // extended id 0 is channel 32.
    channel = (unsigned int)(m_Id + (m_Category == CH_CAT_INPUT_EXT ? getInputChNum() : 0));
    return 0;
}

kerr_t OrvaneChInfo::toChAddressString(std::string& out, bool withRoot) const {
    out.clear();
    std::string node;
    unsigned int channel = 0;
    if (getStringAddressAndCh(node, channel) != 0) return kBadIdentity;
    // Gives for example "/Mixing/InputChannel:4" for input id 4; the number stays zero-based,
    // while labels count from 1.
    if (withRoot) out = texts()[m_Category].prefix;
    out += node + ":" + std::to_string(channel);
    return 0;
}

kerr_t OrvaneChInfo::toNameIDString(std::string& out, bool withLR) const {
    if (!inRange(m_Category)) {
        out = kUnknown;
        return 0;
    }
    out = texts()[m_Category].shortName;
    // Stereo categories store left and right as neighbouring ids, the left one even.
    const char* side = (m_Id % 2) == 0 ? "L" : "R";
    switch (m_Category) {
    case CH_CAT_INPUT:
    case CH_CAT_DAW:
    case CH_CAT_AUX:
    case CH_CAT_FX_BUS: out += padded2(m_Id + 1); break;
    case CH_CAT_INPUT_EXT: out += std::to_string(m_Id + getInputChNum() + 1); break;
    case CH_CAT_STIN:
        // This platform has a single stereo input pair, so its label has no number: "STIN L". The
        // older family has two, and id 2 becomes "STIN2L".
        if (isThisPlatform(getProductType())) {
            if (withLR) out += std::string(" ") + side;
        } else {
            out += std::to_string(m_Id / 2 + 1);
            if (withLR) out += side;
        }
        break;
    case CH_CAT_FX_RTN:
        // Two ids share one number: ids 2 and 3 both give 2, and the side tells them apart.
        out += std::to_string(m_Id / 2 + 1);
        if (withLR) out += side;
        break;
    case CH_CAT_DCA:
    case CH_CAT_MATRIX: out += std::to_string(m_Id + 1); break;
    case CH_CAT_AUX_EXT: {
        if (withLR) {
            out += padded2(getAUXChNum() + m_Id + 1);
        } else {
            // Clearing the lowest bit finds the first channel of the pair. With 8 AUX channels, id
            // 3 gives 8 + 2 + 1, so the label is "AUX11/12"; with the side wanted it is "AUX12".
            const int first = getAUXChNum() + (m_Id & ~1) + 1;
            out += padded2(first) + "/" + padded2(first + 1);
        }
        break;
    }
    case CH_CAT_MONITOR:
    case CH_CAT_STEREO:
        if (withLR) out += std::string(" ") + side;
        break;
    default: break;
    }
    return 0;
}

kerr_t OrvaneChInfo::toDumpString(std::string& out) const {
    if (!inRange(m_Category)) {
        out = "(UnknownCategory)";
        return 0;
    }
    std::string id;
    switch (m_Category) {
    case CH_CAT_STIN:
    case CH_CAT_MONITOR:
    case CH_CAT_STEREO: id = m_Id == 0 ? "L" : m_Id == 1 ? "R" : "??"; break;
    // Names the pair only, so the left and right effect returns have the same debug text.
    case CH_CAT_FX_RTN: id = (m_Id == 0 || m_Id == 1) ? "1" : (m_Id == 2 || m_Id == 3) ? "2" : "??"; break;
    default: id = m_Id < 0 ? "??" : std::to_string(m_Id + 1); break;
    }
    out = kDumpFormat[m_Category];
    const size_t at = out.find("%s");
    // The formats of categories 0 to 2 have no marker, so their id is dropped.
    if (at != std::string::npos) out.replace(at, 2, id);
    // Cut before the suffix is added, so " [Invalid]" is never shortened.
    if (out.size() > 49) out.resize(49);
    if (!isValid()) out += " [Invalid]";
    return 0;
}

std::string OrvaneChInfo::toString(int kind) const {
    if (!inRange(m_Category)) return kUnknown;
    std::string out;
    switch (kind) {
    // The status can be ignored because the text is cleared on failure: an identity without an
    // address gives an empty string.
    case 0: (void)toChAddressString(out, true); return out;
    case 1: (void)toChAddressString(out, false); return out;
    case 2: return getCategoryString(m_Category, false);
    case 3: return getCategoryString(m_Category, true);
    case 4: (void)toDumpString(out); return out;
    case 5: (void)toNameIDString(out, true); return out;
    case 6: (void)toNameIDString(out, false); return out;
    default: return kUnknown;
    }
}

const std::string& OrvaneChInfo::getCategoryString(int category, bool shortForm) {
    if (!inRange(category)) return kUnknown;
    const CategoryText& row = texts()[category];
    return shortForm ? row.shortName : row.longName;
}

void OrvaneChInfo::dump() const {
    std::string text = kUnknown;
    if (inRange(m_Category)) (void)toDumpString(text);
    printf("%s\n", text.c_str());
    // Makes the line appear at once even when standard output is buffered.
    fflush(stdout);
}

// ---- counts ---------------------------------------------------------------------

int OrvaneChInfo::getProductType() {
    int type = g_ProductType.load(std::memory_order_acquire);
    // 0 stands for not yet known and is not kept in effect: as long as the product information
    // reports 0, each call asks again.
    if (type == 0) {
        type = OrvaneProductInfo::getInstance()->productType();
        g_ProductType.store(type, std::memory_order_release);
    }
    return type;
}

int OrvaneChInfo::getProductTableIndex() {
    const int type = getProductType();
    // Types 1 to 6 use rows 0 to 5. Any other value, 0 included, uses row 4, the row of type 5.
    return type >= 1 && type <= 6 ? type - 1 : 4;
}

void OrvaneChInfo::test_ResetProductType() {
    // Both are reset together because the text table was chosen from the product type.
    g_ProductType.store(0);
    g_Texts.store(nullptr);
}

// Here and in the other counts with an unnamed argument, asking for pairs changes nothing.
int OrvaneChInfo::getInputChNum(bool) { return count(COL_INPUT); }
int OrvaneChInfo::getInputExtChNum(bool) { return count(COL_INPUT_EXT); }
int OrvaneChInfo::getStInChNum(bool pairs) { return halved(count(COL_STIN), pairs); }
int OrvaneChInfo::getFXRtnChNum(bool pairs) { return halved(count(COL_FX_RTN), pairs); }
int OrvaneChInfo::getDCAChNum(bool) { return count(COL_DCA); }
// Product type 5 gives 8 DAW channels and 0 groups, type 1 gives 0 and 12, both from the same
// column.
int OrvaneChInfo::getDAWChNum(bool pairs) { return isThisPlatform(getProductType()) ? halved(count(COL_DAW), pairs) : 0; }
int OrvaneChInfo::getGRPChNum(bool pairs) { return isThisPlatform(getProductType()) ? 0 : halved(count(COL_DAW), pairs); }
int OrvaneChInfo::getAUXChNum(bool) { return count(COL_AUX); }
int OrvaneChInfo::getAUXExtChNum(bool pairs) { return halved(count(COL_AUX_EXT), pairs); }
int OrvaneChInfo::getMonitorChNum(bool pairs) { return halved(count(COL_MONITOR), pairs); }
int OrvaneChInfo::getSUBChNum(bool) { return count(COL_SUB); }
int OrvaneChInfo::getStereoChNum(bool pairs) { return halved(count(COL_STEREO), pairs); }
int OrvaneChInfo::getMatrixChNum(bool) { return count(COL_MATRIX); }
int OrvaneChInfo::getFXBusChNum(bool) { return count(COL_FX_BUS); }
int OrvaneChInfo::getInputAllChNum(bool) { return count(COL_INPUT) + count(COL_INPUT_EXT); }
int OrvaneChInfo::getOmniOutNum() { return count(COL_OMNI_OUT); }
int OrvaneChInfo::getSlotInNum() { return count(COL_SLOT_IN); }

// ---- the null identity ----------------------------------------------------------

NullChInfo::NullChInfo() : OrvaneChInfo(CH_CAT_NONE, -1, false) {}

// Built on the first call, which the language makes thread-safe; all callers share the one object.
// It passes isValid, so code must compare the category to recognise it.
NullChInfo& NullChInfo::getInstance() {
    static NullChInfo instance;
    return instance;
}

NullChInfo* NullChInfo::getInstancePtr() { return &getInstance(); }

}  // namespace ORVANE
