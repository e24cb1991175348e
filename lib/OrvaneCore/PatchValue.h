// The source that feeds a patch point, as patch parameters hold it in one
// 32-bit word: format (bits 31..30, 0 for the only form with a source),
// category (28..21), slot (19..15), sub (14..12) and channel (11..0). The
// word 0 means no assignment. PatchInfo adds the row of the product's
// category table, for the address, names and label of the source.
#ifndef ORVANECORE_PATCHVALUE_H
#define ORVANECORE_PATCHVALUE_H

#include <string>

#include "klib/klib_status.h"

namespace ORVANE {

enum PatchCategory : unsigned int {
    PATCH_CAT_NONE = 0,
    PATCH_CAT_INPUT = 10,
    PATCH_CAT_USB = 11,
    PATCH_CAT_DANTE = 12,
    PATCH_CAT_CH = 30,
    PATCH_CAT_STIN = 31,
    PATCH_CAT_FX_RTN = 32,
    PATCH_CAT_MIX = 33,
    PATCH_CAT_MATRIX = 34,
    PATCH_CAT_STEREO = 35,
    PATCH_CAT_CUE = 40,
    PATCH_CAT_MONITOR = 41,
    PATCH_CAT_OSC = 42,
    PATCH_CAT_EFFECT = 50,
    PATCH_CAT_PLAYBACK = 60,
    PATCH_CAT_INS_CH = 158,
    PATCH_CAT_INS_MIX = 161,
    PATCH_CAT_INS_MATRIX = 162,
    PATCH_CAT_INS_STEREO = 163,
};

class PatchValue {
public:
    PatchValue();
    explicit PatchValue(unsigned int packed);
    // With format 0 the other four are kept as given (not cut to their
    // widths); otherwise they are 0.
    PatchValue(unsigned int format, unsigned int category, unsigned int slot, unsigned int sub, unsigned int channel);
    virtual ~PatchValue();

    // 0, or 0x80000000 for a word whose format is not 0.
    kerr_t fromData(unsigned int packed);
    // 0 when the format is not 0; the fields cut to their widths otherwise.
    unsigned int toData() const;
    bool isNoAssign() const;
    kerr_t getPatch(unsigned int& format, unsigned int& category, unsigned int& slot, unsigned int& sub,
                    unsigned int& channel) const;
    unsigned int getFormat() const { return m_Format; }
    unsigned int getCategory() const { return m_Format == 0 ? m_Category : 0; }
    unsigned int getSlotNo() const { return m_Format == 0 ? m_Slot : 0; }
    unsigned int getSubNo() const { return m_Format == 0 ? m_Sub : 0; }
    unsigned int getChannelNo() const { return m_Format == 0 ? m_Channel : 0; }
    // Each returns the packed form (setFormat: 0 for a format other than 0).
    unsigned int setFormat(unsigned int format);
    unsigned int setCategory(unsigned int category);
    unsigned int setSlotNo(unsigned int slot);
    unsigned int setSubNo(unsigned int sub);
    unsigned int setChannelNo(unsigned int channel);

    // The same on a packed word; the setters take the new value first and
    // return the new word.
    static kerr_t getPatch(unsigned int& format, unsigned int& category, unsigned int& slot, unsigned int& sub,
                           unsigned int& channel, unsigned int packed);
    static bool isNoAssign(unsigned int packed) { return packed == 0; }
    static unsigned int getFormat(unsigned int packed) { return packed >> 30; }
    static unsigned int getCategory(unsigned int packed);
    static unsigned int getSlotNo(unsigned int packed);
    static unsigned int getSubNo(unsigned int packed);
    static unsigned int getChannelNo(unsigned int packed);
    static unsigned int setFormat(unsigned int format, unsigned int packed);
    static unsigned int setCategory(unsigned int category, unsigned int packed);
    static unsigned int setSlotNo(unsigned int slot, unsigned int packed);
    static unsigned int setSubNo(unsigned int sub, unsigned int packed);
    static unsigned int setChannelNo(unsigned int channel, unsigned int packed);

private:
    unsigned int m_Format;
    unsigned int m_Category;
    unsigned int m_Slot;
    unsigned int m_Sub;
    unsigned int m_Channel;
};

struct PatchCategoryRow;

class PatchInfo {
public:
    PatchInfo();
    explicit PatchInfo(unsigned int packed);
    PatchInfo(unsigned int format, unsigned int category, unsigned int slot, unsigned int sub, unsigned int channel);
    virtual ~PatchInfo();

    unsigned int toData() const { return m_Value.toData(); }
    // 0x80000000 (row left as it was) for a word whose format is not 0.
    kerr_t fromData(unsigned int packed);
    const PatchValue& getPatchValue() const { return m_Value; }
    kerr_t setPatchValue(const PatchValue& value);
    kerr_t updateElemInfo();
    bool IsInputChannel() const;
    bool IsOutputChannel() const;

    // 0 address with the root, 1 without, 2 long and 3 short name, 4 label;
    // "??" for another kind.
    std::string toString(unsigned int kind) const;
    kerr_t toChAddressString(std::string& out, bool withRoot) const;
    kerr_t toNameIDString(std::string& out) const;
    const std::string& getCategoryString(bool shortForm) const;
    kerr_t getStringAddressAndCh(std::string& node, unsigned int& channel) const;

private:
    PatchValue m_Value;
    const PatchCategoryRow* m_Row;
};

}  // namespace ORVANE

#endif
