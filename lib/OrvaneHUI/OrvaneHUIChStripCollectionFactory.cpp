/*
 * Picks the fader-bank layouts of the top panel by product type and hands them over in one new
 * collection. The type is read once per call from the product information singleton and decides
 * between two fixed sets: seven banks or five.
 */
#include "OrvaneHUI/OrvaneHUIChStripCollectionFactory.h"

#include <new>

#include "OrvaneCore/OrvaneHUI/OrvaneHUIFaderBank.h"
#include "OrvaneCore/OrvaneProductInfo.h"

namespace ORVANE {

OrvaneChStripCollection* OrvaneHUIChStripCollectionFactory::create() {
    OrvaneChStripCollection* collection = new (std::nothrow) OrvaneChStripCollection();
    // The nothrow new reports a lack of memory as null, so this check has to come before the first
    // addFaderBank call through the pointer.
    if (!collection) return nullptr;
    const int type = (int)OrvaneProductInfo::getInstance()->productType();
    // Types 0, 5 and 6 share the larger set. STIN, CUSTOM2 and REMOTE are added only here, GROUP
    // only in the else branch. Type 3, for example, gets the five banks below, as does a new type
    // until it is listed here.
    if (type == 0 || type == 5 || type == 6) {
        (void)collection->addFaderBank(FaderBank::FADERBANK_INPUT1, new (std::nothrow) OrvaneHUIFaderBankInput1());
        (void)collection->addFaderBank(FaderBank::FADERBANK_INPUT2, new (std::nothrow) OrvaneHUIFaderBankInput2());
        (void)collection->addFaderBank(FaderBank::FADERBANK_STIN, new (std::nothrow) OrvaneHUIFaderBankStIn());
        (void)collection->addFaderBank(FaderBank::FADERBANK_OUTPUT, new (std::nothrow) OrvaneHUIFaderBankOutput());
        (void)collection->addFaderBank(FaderBank::FADERBANK_CUSTOM, new (std::nothrow) OrvaneHUIFaderBankCustom());
        (void)collection->addFaderBank(FaderBank::FADERBANK_CUSTOM2, new (std::nothrow) OrvaneHUIFaderBankCustom2());
        (void)collection->addFaderBank(FaderBank::FADERBANK_REMOTE, new (std::nothrow) OrvaneHUIFaderBankRemote());
    } else {
        (void)collection->addFaderBank(FaderBank::FADERBANK_INPUT1, new (std::nothrow) OrvaneHUIFaderBankInput1());
        (void)collection->addFaderBank(FaderBank::FADERBANK_INPUT2, new (std::nothrow) OrvaneHUIFaderBankInput2());
        (void)collection->addFaderBank(FaderBank::FADERBANK_OUTPUT, new (std::nothrow) OrvaneHUIFaderBankOutput());
        (void)collection->addFaderBank(FaderBank::FADERBANK_GROUP, new (std::nothrow) OrvaneHUIFaderBankGroup());
        (void)collection->addFaderBank(FaderBank::FADERBANK_CUSTOM, new (std::nothrow) OrvaneHUIFaderBankCustom());
    }
    return collection;
}

}  // namespace ORVANE
