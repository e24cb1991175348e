// What a view asks of the strips of a surface: which channel a strip shows,
// whether it is a roll-out strip, and which bank is active.
#ifndef ORVANECORE_FADERBANK_ICHSTRIPCOLLECTION_H
#define ORVANECORE_FADERBANK_ICHSTRIPCOLLECTION_H

#include "ModelFramework/IModelData.h"
#include "OrvaneCore/FaderBank/KindOfFaderBank.h"
#include "OrvaneCore/OrvaneChInfo.h"

namespace FaderBank {

class IChStripCollection {
public:
    virtual ORVANE::OrvaneChInfo getChInfo(unsigned int strip) = 0;
    virtual bool isRollOut(unsigned int strip) = 0;
    virtual unsigned int getChStripNum() const = 0;
    virtual kerr_t setFaderBankMode(KindOfFaderBank kind) = 0;
    virtual KindOfFaderBank getFaderBankMode() = 0;
    virtual kerr_t setModelDataCollection(ModelFramework::IModelDataCollection* collection) = 0;
    virtual kerr_t constractStripChList() = 0;
    virtual ~IChStripCollection() {}
};

// A collection that shows nothing: every strip "----".
class AbstractChStripCollection : public IChStripCollection {
public:
    ORVANE::OrvaneChInfo getChInfo(unsigned int strip) override;
    bool isRollOut(unsigned int) override { return false; }
    unsigned int getChStripNum() const override { return 0; }
    kerr_t setFaderBankMode(KindOfFaderBank) override { return 0; }
    KindOfFaderBank getFaderBankMode() override { return FADERBANK_INPUT1; }
    kerr_t setModelDataCollection(ModelFramework::IModelDataCollection*) override { return 0; }
    virtual ORVANE::OrvaneChInfo getChInfo(KindOfFaderBank kind, unsigned int strip);

    // The identity of an empty strip ("----").
    static ORVANE::OrvaneChInfo noneChInfo() {
        return ORVANE::OrvaneChInfo(ORVANE::OrvaneChInfo::CH_CAT_NONE, -1, false);
    }
};

}  // namespace FaderBank

#endif
