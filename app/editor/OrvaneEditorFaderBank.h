// The editor surface's fader banks: the same kinds as the console's panel,
// but each bank shows a whole page of strips (16 or 8 on this platform, a
// bank of the older family in full) followed by the eight strips of the
// master section, and both custom banks of the console one after the other.
// The channel-strip and master-strip views read them through the collection
// the factory builds.
//
// GUI thread only, as the views that use them.
#ifndef APP_EDITOR_ORVANEEDITORFADERBANK_H
#define APP_EDITOR_ORVANEEDITORFADERBANK_H

#include "MMSFunc/MMSAddress.h"
#include "OrvaneCore/FaderBank/AbstractFaderBank.h"
#include "OrvaneCore/OrvaneChStripCollection.h"

namespace ORVANE {

// Input1, Input2 and StIn: the input channels of the product.
class OrvaneEditorFaderBankInput : public FaderBank::AbstractFaderBank {
public:
    explicit OrvaneEditorFaderBankInput(FaderBank::KindOfFaderBank kind);
    ~OrvaneEditorFaderBankInput() override {}
    kerr_t constractStripChList() override;
};

class OrvaneEditorFaderBankOutput : public FaderBank::AbstractFaderBank {
public:
    OrvaneEditorFaderBankOutput();
    ~OrvaneEditorFaderBankOutput() override {}
    kerr_t constractStripChList() override;
};

// Custom and Custom2: the strips the console's custom banks assign, read
// from their parameters; a roll-out marker takes the next member of the DCA
// last selected on the bank.
class OrvaneEditorFaderBankCustom : public FaderBank::AbstractFaderBank {
public:
    explicit OrvaneEditorFaderBankCustom(FaderBank::KindOfFaderBank kind);
    ~OrvaneEditorFaderBankCustom() override;
    kerr_t constractStripChList() override;
    // 1 on the older family, 2 here, 0 for another product.
    unsigned int getCustomBankNum() const;

private:
    int m_DCAIndex;
    MMSFUNC::MMSAddress m_CustomSource;
};

// Every strip empty, the master section too: the sends-on-fader target
// never takes its last strip, neither when the model is bound nor when the
// target changes.
class OrvaneEditorFaderBankRemote : public FaderBank::AbstractFaderBank {
public:
    OrvaneEditorFaderBankRemote();
    ~OrvaneEditorFaderBankRemote() override {}
    kerr_t setSendsOnFaderTargetBus(int) override { return 0; }
};

// The members of the DCA last selected on the bank, then the DCA strips of
// the product and the master section.
class OrvaneEditorFaderBankGroup : public FaderBank::AbstractFaderBank {
public:
    OrvaneEditorFaderBankGroup();
    ~OrvaneEditorFaderBankGroup() override;
    kerr_t constractStripChList() override;
    ORVANE::OrvaneChInfo getChStripInfo(unsigned int strip) const override;

private:
    int m_DCAIndex;
};

class OrvaneEditorChStripCollectionFactory : public OrvaneChStripCollectionFactory {
public:
    ~OrvaneEditorChStripCollectionFactory() override {}
    // The eight editor banks in a new collection owned by the caller; a bank
    // that cannot be made is left out. Null without the collection.
    OrvaneChStripCollection* create() override;
};

}  // namespace ORVANE

#endif
