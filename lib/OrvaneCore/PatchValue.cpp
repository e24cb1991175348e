/*
 * Packs and unpacks the 32-bit patch word and turns its category into names, labels and addresses.
 * PatchValue keeps the word split into fields; a format other than 0 makes its field getters and
 * its packed form answer 0. PatchInfo pairs such a value with a pointer to a row in one of two
 * constant tables, chosen by the product type at the time of the lookup. The row has to follow the
 * value, so it is looked up again after each accepted change, and the string functions then read
 * both together.
 */
#include "OrvaneCore/PatchValue.h"

#include <stdio.h>

#include "OrvaneCore/OrvaneCoreShared_p.h"
#include "OrvaneCore/OrvaneProductInfo.h"

namespace ORVANE {

namespace {

// Bits 20 and 29 belong to no field, so a word passed through fromData and toData loses them.
// Category 30 with channel 5 packs to 0x3C00005.
const unsigned int kCategoryMask = 0xFFu << 21;
const unsigned int kSlotMask = 0x1Fu << 15;
const unsigned int kSubMask = 0x7u << 12;
const unsigned int kChannelMask = 0xFFFu;
const unsigned int kFormatMask = 0xC0000000u;

}  // namespace

// The static tables own the rows, so a PatchInfo can keep a plain pointer. A row with a node needs
// a prefix too, because toChAddressString tests only node before copying prefix into a string.
struct PatchCategoryRow {
    unsigned int category;
    const char* prefix;    // null: no address
    const char* slotNode;  // null: no slot level
    const char* node;
    std::string longName;
    std::string shortName;
};

namespace {

// The INS rows reuse the nodes of the plain channel rows: CH and INS CH on one channel give the
// same address and differ only in their names.
const PatchCategoryRow kPlatformRows[] = {
    {PATCH_CAT_NONE, nullptr, nullptr, nullptr, "---", "---"},
    {PATCH_CAT_INPUT, "/Processing/", "BuiltIn", "InputPort", "INPUT", "IN"},
    {PATCH_CAT_USB, "/Processing/", "USBToHost", "InputPort", "USB", "USB"},
    {PATCH_CAT_DANTE, "/Processing/", "Dante", "InputPort", "DANTE", "DANTE"},
    {PATCH_CAT_CH, "/Mixing/", nullptr, "InputChannel", "CH", "CH"},
    {PATCH_CAT_STIN, "/Mixing/", nullptr, "StInChannel", "STIN", "STIN"},
    {PATCH_CAT_FX_RTN, "/Mixing/", nullptr, "FxRtnChannel", "FX RTN", "FXRTN"},
    {PATCH_CAT_MIX, "/Mixing/", nullptr, "Mix", "MIX", "MIX"},
    {PATCH_CAT_MATRIX, "/Mixing/", nullptr, "Matrix", "MATRIX", "MTRX"},
    {PATCH_CAT_STEREO, "/Mixing/", nullptr, "Stereo", "STEREO", "ST"},
    {PATCH_CAT_CUE, nullptr, nullptr, nullptr, "CUE", "CUE"},
    {PATCH_CAT_MONITOR, nullptr, nullptr, nullptr, "MONITOR", "MONI"},
    {PATCH_CAT_OSC, nullptr, nullptr, nullptr, "OSCILLATOR", "OSC"},
    {PATCH_CAT_EFFECT, nullptr, nullptr, nullptr, "EFFECT", "FX"},
    {PATCH_CAT_PLAYBACK, nullptr, nullptr, nullptr, "PLYABACK", "PB"},
    {PATCH_CAT_INS_CH, "/Mixing/", nullptr, "InputChannel", "INS CH", "Ins CH"},
    {PATCH_CAT_INS_MIX, "/Mixing/", nullptr, "Mix", "INS MIX", "Ins MX"},
    {PATCH_CAT_INS_MATRIX, "/Mixing/", nullptr, "Matrix", "INS MATRIX", "Ins MT"},
    {PATCH_CAT_INS_STEREO, "/Mixing/", nullptr, "Stereo", "INS STEREO", "Ins ST"},
};

// Categories absent here, such as 10 (input), find no row on these products: their names become
// kUnknown and their addresses fail.
const PatchCategoryRow kOlderRows[] = {
    {PATCH_CAT_NONE, nullptr, nullptr, nullptr, "---", "---"},
    {PATCH_CAT_CH, "/Mixing/", nullptr, "InputChannel", "CH", "CH"},
    {PATCH_CAT_STIN, "/Mixing/", nullptr, "StInChannel", "STIN", "STIN"},
    {PATCH_CAT_FX_RTN, "/Mixing/", nullptr, "FxRtnChannel", "FX RTN", "FX"},
    {PATCH_CAT_MIX, "/Mixing/", nullptr, "Mix", "AUX", "AUX"},
    {PATCH_CAT_MATRIX, "/Mixing/", nullptr, "Matrix", "MATRIX", "MTRX"},
    {PATCH_CAT_STEREO, "/Mixing/", nullptr, "Stereo", "STEREO", "ST"},
};

// Asks for the product type on every call. Null means the table has no such category, which
// callers must test before using the row.
const PatchCategoryRow* findPatchRow(unsigned int category) {
    const bool platform = isThisPlatform(OrvaneProductInfo::getInstance()->productType());
    const PatchCategoryRow* rows = platform ? kPlatformRows : kOlderRows;
    const size_t n = platform ? sizeof kPlatformRows / sizeof kPlatformRows[0] : sizeof kOlderRows / sizeof kOlderRows[0];
    for (size_t i = 0; i < n; ++i)
        if (rows[i].category == category) return &rows[i];
    return nullptr;
}

// Pads to two places and never cuts: 5 gives " 5", 12 gives "12", 100 gives "100".
std::string padded2u(unsigned int value) {
    char text[16];
    snprintf(text, sizeof text, "%2u", value);
    return text;
}

}  // namespace

// ---- PatchValue -----------------------------------------------------------------

PatchValue::PatchValue() : m_Format(0), m_Category(0), m_Slot(0), m_Sub(0), m_Channel(0) {}

PatchValue::PatchValue(unsigned int packed) : PatchValue() { (void)fromData(packed); }

PatchValue::PatchValue(unsigned int format, unsigned int category, unsigned int slot, unsigned int sub,
                       unsigned int channel)
    : m_Format(format), m_Category(0), m_Slot(0), m_Sub(0), m_Channel(0) {
    if (format == 0) {
        m_Category = category;
        m_Slot = slot;
        m_Sub = sub;
        m_Channel = channel;
    }
}

PatchValue::~PatchValue() {}

// The static overload writes straight into the members, so a refused word still replaces the old
// value: its format is kept and the other fields become 0.
kerr_t PatchValue::fromData(unsigned int packed) {
    return getPatch(m_Format, m_Category, m_Slot, m_Sub, m_Channel, packed);
}

// The cut happens here, not when a field is set: channel 0x1005 reads back whole from getChannelNo
// but is packed as 0x005.
unsigned int PatchValue::toData() const {
    if (m_Format != 0) return 0;
    return ((m_Category & 0xFFu) << 21) | ((m_Slot & 0x1Fu) << 15) | ((m_Sub & 0x7u) << 12) | (m_Channel & kChannelMask);
}

// Tests the packed form, so a category of 256 with all else 0 counts as no assignment, since its
// low 8 bits are 0.
bool PatchValue::isNoAssign() const { return m_Format != 0 || toData() == 0; }

kerr_t PatchValue::getPatch(unsigned int& format, unsigned int& category, unsigned int& slot, unsigned int& sub,
                            unsigned int& channel) const {
    format = m_Format;
    category = getCategory();
    slot = getSlotNo();
    sub = getSubNo();
    channel = getChannelNo();
    return m_Format == 0 ? 0 : kFail;
}

// The other fields are only hidden by a format other than 0, not cleared; setting format 0 again,
// or any other field, brings them back.
unsigned int PatchValue::setFormat(unsigned int format) {
    m_Format = format;
    return format != 0 ? 0 : toData();
}

// Category 0 leaves slot, sub and channel standing here, while the static setter returns 0 for the
// whole word.
unsigned int PatchValue::setCategory(unsigned int category) {
    m_Format = 0;
    m_Category = category;
    return toData();
}

unsigned int PatchValue::setSlotNo(unsigned int slot) {
    m_Format = 0;
    m_Slot = slot;
    return toData();
}

unsigned int PatchValue::setSubNo(unsigned int sub) {
    m_Format = 0;
    m_Sub = sub;
    return toData();
}

unsigned int PatchValue::setChannelNo(unsigned int channel) {
    m_Format = 0;
    m_Channel = channel;
    return toData();
}

kerr_t PatchValue::getPatch(unsigned int& format, unsigned int& category, unsigned int& slot, unsigned int& sub,
                            unsigned int& channel, unsigned int packed) {
    format = packed >> 30;
    // The outputs are zeroed before the failure is returned, so a caller that ignores the result
    // reads no stale fields.
    if (format != 0) {
        category = slot = sub = channel = 0;
        return kFail;
    }
    category = (packed & kCategoryMask) >> 21;
    slot = (packed & kSlotMask) >> 15;
    sub = (packed & kSubMask) >> 12;
    channel = packed & kChannelMask;
    return 0;
}

// 0x40000000 is the lowest word with a format other than 0, so this one comparison replaces a
// separate format test.
unsigned int PatchValue::getCategory(unsigned int packed) {
    return packed >= 0x40000000u ? 0 : (packed & kCategoryMask) >> 21;
}
unsigned int PatchValue::getSlotNo(unsigned int packed) { return packed >= 0x40000000u ? 0 : (packed & kSlotMask) >> 15; }
unsigned int PatchValue::getSubNo(unsigned int packed) { return packed >= 0x40000000u ? 0 : (packed & kSubMask) >> 12; }
unsigned int PatchValue::getChannelNo(unsigned int packed) { return packed >= 0x40000000u ? 0 : packed & kChannelMask; }

unsigned int PatchValue::setFormat(unsigned int format, unsigned int packed) {
    return ((format & 0x3u) << 30) | (packed & ~kFormatMask);
}

// No category means no assignment, so the slot, sub and channel bits go as well. Otherwise, as in
// the setters below, the format bits are cleared and the result has format 0.
unsigned int PatchValue::setCategory(unsigned int category, unsigned int packed) {
    if (category == 0) return 0;
    return ((category & 0xFFu) << 21) | (packed & ~(kFormatMask | kCategoryMask));
}

unsigned int PatchValue::setSlotNo(unsigned int slot, unsigned int packed) {
    return ((slot & 0x1Fu) << 15) | (packed & ~(kFormatMask | kSlotMask));
}

unsigned int PatchValue::setSubNo(unsigned int sub, unsigned int packed) {
    return ((sub & 0x7u) << 12) | (packed & ~(kFormatMask | kSubMask));
}

unsigned int PatchValue::setChannelNo(unsigned int channel, unsigned int packed) {
    return (channel & kChannelMask) | (packed & ~(kFormatMask | kChannelMask));
}

// ---- PatchInfo ------------------------------------------------------------------

PatchInfo::PatchInfo() : m_Row(nullptr) { (void)updateElemInfo(); }

PatchInfo::PatchInfo(unsigned int packed) : m_Value(packed), m_Row(nullptr) { (void)updateElemInfo(); }

PatchInfo::PatchInfo(unsigned int format, unsigned int category, unsigned int slot, unsigned int sub,
                     unsigned int channel)
    : m_Value(format, category, slot, sub, channel), m_Row(nullptr) {
    (void)updateElemInfo();
}

PatchInfo::~PatchInfo() {}

// On failure m_Value already holds the refused format while m_Row is still the old row. The string
// functions test the format before the row, so the old row is not shown.
kerr_t PatchInfo::fromData(unsigned int packed) {
    if (m_Value.fromData(packed) != 0) return kFail;
    return updateElemInfo();
}

kerr_t PatchInfo::setPatchValue(const PatchValue& value) {
    m_Value = value;
    return updateElemInfo();
}

// The row stays as found until the next call, so a change of product type after this shows only
// once the lookup runs again.
kerr_t PatchInfo::updateElemInfo() {
    m_Row = findPatchRow(m_Value.getCategory());
    return 0;
}

// Relies on the categories 30 to 32 being consecutive, as IsOutputChannel does on 33 to 35. The
// INS categories belong to neither.
bool PatchInfo::IsInputChannel() const {
    const unsigned int c = m_Value.getCategory();
    return c >= PATCH_CAT_CH && c <= PATCH_CAT_FX_RTN;
}

bool PatchInfo::IsOutputChannel() const {
    const unsigned int c = m_Value.getCategory();
    return c >= PATCH_CAT_MIX && c <= PATCH_CAT_STEREO;
}

kerr_t PatchInfo::getStringAddressAndCh(std::string& node, unsigned int& channel) const {
    node.clear();
    channel = 0;
    if (m_Value.getFormat() != 0 || m_Row == nullptr || m_Row->node == nullptr) return kFail;
    node = m_Row->node;
    channel = m_Value.getChannelNo();
    return 0;
}

// Category 12, slot 1, channel 3 gives "/Processing/Dante:1/InputPort:3", or "Dante:1/InputPort:3"
// without the root. Numbers stay zero-based and sub is left out. On failure out is empty.
kerr_t PatchInfo::toChAddressString(std::string& out, bool withRoot) const {
    out.clear();
    if (m_Value.getFormat() != 0 || m_Row == nullptr || m_Row->node == nullptr) return kFail;
    if (withRoot) out = m_Row->prefix;
    if (m_Row->slotNode != nullptr) out += std::string(m_Row->slotNode) + ":" + std::to_string(m_Value.getSlotNo()) + "/";
    out += std::string(m_Row->node) + ":" + std::to_string(m_Value.getChannelNo());
    return 0;
}

// Appends a one-based number, a side or both to the short name. Category 30 with channel 4 gives
// "CH 5"; a category without a case, such as 42, keeps the bare name.
kerr_t PatchInfo::toNameIDString(std::string& out) const {
    out = getCategoryString(true);
    const unsigned int channel = m_Value.getChannelNo();
    const char* side = (channel % 2) == 0 ? "L" : "R";
    switch (m_Value.getCategory()) {
    case 10:
    case 11:
    case 12:
    case 20:
    case 30:
    case 33:
    case 34:
    case 158:
    case 161:
    case 162: out += padded2u(channel + 1); break;
    case 31:
    case 159:
        // Channel 3 is labelled "STIN R" on the platform products and "STIN2R" on the others,
        // where two channels make one numbered pair.
        if (isThisPlatform(OrvaneProductInfo::getInstance()->productType())) {
            out += std::string(" ") + side;
        } else {
            out += std::to_string(channel / 2 + 1) + side;
        }
        break;
    case 32:
    case 160: out += std::to_string(channel / 2 + 1) + side; break;
    case 35:
    case 40:
    case 41:
    case 60:
    case 163: out += std::string(" ") + side; break;
    // Sixteen channels make one unit, of which the first two are L and R: channel 17 gives "2R",
    // channel 2 gives "1*". The literal needs 16 characters to cover each remainder.
    case 50: out += std::to_string(channel / 16 + 1) + "LR**************"[channel % 16]; break;
    default: break;
    }
    return 0;
}

const std::string& PatchInfo::getCategoryString(bool shortForm) const {
    if (m_Value.getFormat() != 0 || m_Row == nullptr) return kUnknown;
    return shortForm ? m_Row->shortName : m_Row->longName;
}

// Results of the address functions are dropped because they clear out first, so a source without
// an address yields an empty string.
std::string PatchInfo::toString(unsigned int kind) const {
    std::string out;
    switch (kind) {
    case 0: (void)toChAddressString(out, true); return out;
    case 1: (void)toChAddressString(out, false); return out;
    case 2: return getCategoryString(false);
    case 3: return getCategoryString(true);
    case 4: (void)toNameIDString(out); return out;
    default: return kUnknown;
    }
}

}  // namespace ORVANE
