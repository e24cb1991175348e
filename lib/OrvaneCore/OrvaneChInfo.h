// The identity of one mixing channel or bus: a category (input channel,
// stereo input, effect return, mix bus, stereo bus, matrix ...), a zero-based
// id within it and the module mask of that kind of channel. A small value
// passed everywhere; it checks itself against the category table and the
// channel counts of the current product, packs into one 32-bit word (the
// form parameters and messages hold), steps through the product's channels
// and formats itself as an address, a label and a debug text.
//
// Product types 0, 5 and 6 use this platform's tables, 1 to 4 (and any other
// value) the older family's.
#ifndef ORVANECORE_ORVANECHINFO_H
#define ORVANECORE_ORVANECHINFO_H

#include <string>

#include "klib/klib_status.h"

namespace ORVANE {

class OrvaneChInfo {
public:
    enum ChCategory : int {
        CH_CAT_NONE = 0,
        CH_CAT_UNDEFINED = 1,
        CH_CAT_ROLLOUT = 2,
        CH_CAT_INPUT = 3,
        CH_CAT_INPUT_EXT = 4,
        CH_CAT_STIN = 5,
        CH_CAT_FX_RTN = 6,
        CH_CAT_DCA = 7,
        CH_CAT_DAW = 8,
        CH_CAT_AUX = 9,
        CH_CAT_AUX_EXT = 10,
        CH_CAT_MONITOR = 11,
        CH_CAT_SUB = 12,
        CH_CAT_STEREO = 13,
        CH_CAT_MATRIX = 14,
        CH_CAT_FX_BUS = 15,
        CH_CAT_NUM = 16,
    };

    // The L/R bundle flag of a stereo channel's mask.
    static const int LR_BUNDLE_BIT = 0x80000;
    // The packed form of an invalid identity.
    static const unsigned int INVALID_DATA = 0x44000000u;

    // Each first makes the identity unset (-1, -1, -1), then applies its
    // arguments when they pass the validity rule. The bool is not used.
    // Unset (-1, -1, -1); what a value holder such as a QVariant needs.
    OrvaneChInfo() : m_Category(-1), m_Id(-1), m_Param(-1) {}
    OrvaneChInfo(int category, int id, bool);
    OrvaneChInfo(int category, int id, int param);
    explicit OrvaneChInfo(unsigned int packed);
    virtual ~OrvaneChInfo();
    OrvaneChInfo(const OrvaneChInfo&) = default;
    OrvaneChInfo& operator=(const OrvaneChInfo&) = default;

    // 0, or 0x80000001 (nothing changed) unless said otherwise.
    virtual kerr_t clear();
    virtual kerr_t set(int category, int id, int param);
    virtual kerr_t setCategory(int category);
    virtual kerr_t setId(int id);
    // 1 for categories 0 to 2; a failure sets the mask to -1.
    virtual kerr_t setParam(int param);
    // 0x80000002 (left unset) for a word with bit 31 or 30 set.
    virtual kerr_t fromData(unsigned int packed);

    int getCategory() const { return m_Category; }
    int getId() const { return m_Id; }
    int getParam() const { return m_Param; }
    // This platform's mask of the category, else the stored one.
    int getModuleParam() const;
    static int getHaveModuleParam(int category, int);
    static bool isForceLRBundle(int category);
    kerr_t setLRBundleBit(int category);
    int getIdNum() const;
    bool IsInputChannel() const;
    bool IsOutputChannel() const;
    bool hasAutoMixer() const;

    static bool isValid(int category, int id, int param);
    bool isValid() const;
    bool isValidForProduct() const;
    static bool isValid(unsigned int packed);

    unsigned int toData() const;

    // Each returns the new id (incId, decId) or category.
    int incId();
    int decId();
    int incCategory();
    int decCategory();

    bool operator==(const OrvaneChInfo& other) const;
    bool operator!=(const OrvaneChInfo& other) const { return !(*this == other); }
    bool operator<(const OrvaneChInfo& other) const;
    bool operator>(const OrvaneChInfo& other) const { return other < *this; }
    bool operator<=(const OrvaneChInfo& other) const { return *this < other || *this == other; }
    bool operator>=(const OrvaneChInfo& other) const { return other < *this || *this == other; }

    // 0 address with the root, 1 without, 2 long and 3 short category name,
    // 4 debug text, 5 label with L/R, 6 without; "??" for another kind.
    std::string toString(int kind) const;
    kerr_t toChAddressString(std::string& out, bool withRoot) const;
    kerr_t toDumpString(std::string& out) const;
    kerr_t toNameIDString(std::string& out, bool withLR) const;
    kerr_t getStringAddressAndCh(std::string& node, unsigned int& channel) const;
    static const std::string& getCategoryString(int category, bool shortForm);
    void dump() const;

    // Channel counts of the current product; a true argument gives the
    // stereo categories' pairs.
    static int getInputChNum(bool pairs = false);
    static int getInputExtChNum(bool pairs = false);
    static int getStInChNum(bool pairs = false);
    static int getFXRtnChNum(bool pairs = false);
    static int getDCAChNum(bool pairs = false);
    static int getDAWChNum(bool pairs = false);
    static int getGRPChNum(bool pairs = false);
    static int getAUXChNum(bool pairs = false);
    static int getAUXExtChNum(bool pairs = false);
    static int getMonitorChNum(bool pairs = false);
    static int getSUBChNum(bool pairs = false);
    static int getStereoChNum(bool pairs = false);
    static int getMatrixChNum(bool pairs = false);
    static int getFXBusChNum(bool pairs = false);
    static int getInputAllChNum(bool pairs = false);
    static int getOmniOutNum();
    static int getSlotInNum();
    // Fetched from the product information on first use and kept.
    static int getProductType();
    static int getProductTableIndex();

    // Tests: forget the kept product type and text table.
    static void test_ResetProductType();

protected:
    int m_Category;
    int m_Id;
    int m_Param;

private:
    void unset();
    void applyDefault();
};

// The absence of a channel ("----"), read-only: its mutators return 1.
class NullChInfo : public OrvaneChInfo {
public:
    static NullChInfo& getInstance();
    static NullChInfo* getInstancePtr();

    kerr_t clear() override { return 1; }
    kerr_t set(int, int, int) override { return 1; }
    kerr_t setCategory(int) override { return 1; }
    kerr_t setId(int) override { return 1; }
    kerr_t setParam(int) override { return 1; }
    kerr_t fromData(unsigned int) override { return 1; }

private:
    NullChInfo();
};

}  // namespace ORVANE

#endif
