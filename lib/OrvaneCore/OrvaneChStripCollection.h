// The fader banks one surface offers, at most one per kind, and the single
// entry point through which views ask what a strip of any bank shows and
// which bank is active. Each surface fills its collection through its own
// factory; the base factory makes the eight panel layouts.
//
// Also the change factors that name a strip: a view writing on behalf of
// strip n writes with getChStripFactor(n), and observers turn the factor
// back into the strip with getChStripNo.
//
// Used by the thread that owns the surface; no lock.
#ifndef ORVANECORE_ORVANECHSTRIPCOLLECTION_H
#define ORVANECORE_ORVANECHSTRIPCOLLECTION_H

#include <map>
#include <vector>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/FaderBank/IChStripCollection.h"
#include "OrvaneCore/OrvaneMMSFactor.h"

namespace ORVANE {

class OrvaneChStripCollection : public FaderBank::AbstractChStripCollection {
public:
    OrvaneChStripCollection();
    // Deletes every bank it holds.
    ~OrvaneChStripCollection() override;
    OrvaneChStripCollection(const OrvaneChStripCollection&) = delete;
    OrvaneChStripCollection& operator=(const OrvaneChStripCollection&) = delete;

    // Replaces the bank of kind; the bank replaced is not deleted. 0.
    kerr_t addFaderBank(FaderBank::KindOfFaderBank kind, FaderBank::IChStripCollection* bank);

    using FaderBank::AbstractChStripCollection::getChInfo;
    using FaderBank::AbstractChStripCollection::getChStripNum;
    using FaderBank::AbstractChStripCollection::isRollOut;

    // 9 without a bank of kind (the panel's eight strips and the master).
    unsigned int getChStripNum(FaderBank::KindOfFaderBank kind) const;
    // "----" without a bank of kind.
    OrvaneChInfo getChInfo(FaderBank::KindOfFaderBank kind, unsigned int strip) override;
    // rollOut is left alone without a bank of kind.
    OrvaneChInfo getChInfo(FaderBank::KindOfFaderBank kind, unsigned int strip, bool& rollOut);
    bool isRollOut(FaderBank::KindOfFaderBank kind, unsigned int strip);

    // The selected-bank parameter, through the range rule.
    kerr_t setFaderBankMode(FaderBank::KindOfFaderBank kind) override;
    FaderBank::KindOfFaderBank getFaderBankMode() override;
    // Every bank, in ascending kind. 0.
    kerr_t setModelDataCollection(ModelFramework::IModelDataCollection* collection) override;
    // Rebuilds the active bank.
    kerr_t constractStripChList() override;
    kerr_t update(bool) { return 0; }

    // Empty for a DCA the product does not have. 0.
    kerr_t getDCAStripChList(unsigned int dca, std::vector<OrvaneChInfo>& out);
    kerr_t getDCAStripChList(OrvaneChInfo dca, std::vector<OrvaneChInfo>& out);

    // 0x61 + strip for strips 0 to 47, else 0.
    static MMS_FACTOR getChStripFactor(int strip);
    // The strip of a factor 0x61 to 0x90, else -1.
    static int getChStripNo(unsigned char factor);
    // Factors that name no plain strip (the master strip writes 0x95) are
    // not mapped yet: -1.
    int getChStripNoExceptedStrip(FaderBank::KindOfFaderBank kind, unsigned char factor) const;

private:
    FaderBank::IChStripCollection* bank(FaderBank::KindOfFaderBank kind) const;

    std::map<FaderBank::KindOfFaderBank, FaderBank::IChStripCollection*> m_Banks;
    MMSFUNC::FieldCollectionForKR m_Fields;
    MMSFUNC::MMSAddress m_SelectedBank;
};

class OrvaneChStripCollectionFactory {
public:
    virtual ~OrvaneChStripCollectionFactory() {}
    // A new collection owned by the caller, null when it cannot be made. The
    // base makes the eight panel layouts.
    virtual OrvaneChStripCollection* create();
};

}  // namespace ORVANE

#endif
