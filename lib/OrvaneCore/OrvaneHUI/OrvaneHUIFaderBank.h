// The fader-bank layouts of the console panel: for each kind of bank, the
// channel on every panel strip per product, where user-assigned strips take
// their channels from, and what the master strip (the last one) shows.
//
// Each layout builds its list at once from the current parameter values,
// stays registered with the DCA list for its whole life and rebuilds when it
// becomes active or the DCA list reports a change.
#ifndef ORVANECORE_ORVANEHUI_ORVANEHUIFADERBANK_H
#define ORVANECORE_ORVANEHUI_ORVANEHUIFADERBANK_H

#include "MMSFunc/MMSAddress.h"
#include "OrvaneCore/FaderBank/AbstractFaderBank.h"

namespace ORVANE {

// The six-row strip tables, by product index.
const FaderBank::AbstractFaderBank::FaderBankChStripInfo* getHUIFaderBankTable(FaderBank::KindOfFaderBank kind);
constexpr unsigned int kHUIFaderBankTableRows = 6;

// A table layout whose master strip shows a master-strip source.
class OrvaneHUIFaderBankWithMaster : public FaderBank::AbstractFaderBank {
public:
    ~OrvaneHUIFaderBankWithMaster() override;
    kerr_t constractStripChList() override;

protected:
    OrvaneHUIFaderBankWithMaster(FaderBank::KindOfFaderBank kind, unsigned int masterIndex);

private:
    MMSFUNC::MMSAddress m_MasterStrip;
};

class OrvaneHUIFaderBankInput1 : public OrvaneHUIFaderBankWithMaster {
public:
    OrvaneHUIFaderBankInput1() : OrvaneHUIFaderBankWithMaster(FaderBank::FADERBANK_INPUT1, 0) {}
    ~OrvaneHUIFaderBankInput1() override {}
    kerr_t setSendsOnFaderTargetBus(int) override { return 0; }
};

class OrvaneHUIFaderBankInput2 : public OrvaneHUIFaderBankWithMaster {
public:
    OrvaneHUIFaderBankInput2() : OrvaneHUIFaderBankWithMaster(FaderBank::FADERBANK_INPUT2, 0) {}
    ~OrvaneHUIFaderBankInput2() override {}
    kerr_t setSendsOnFaderTargetBus(int) override { return 0; }
};

class OrvaneHUIFaderBankStIn : public OrvaneHUIFaderBankWithMaster {
public:
    OrvaneHUIFaderBankStIn() : OrvaneHUIFaderBankWithMaster(FaderBank::FADERBANK_STIN, 0) {}
    ~OrvaneHUIFaderBankStIn() override {}
    kerr_t setSendsOnFaderTargetBus(int) override { return 0; }
};

class OrvaneHUIFaderBankOutput : public OrvaneHUIFaderBankWithMaster {
public:
    OrvaneHUIFaderBankOutput() : OrvaneHUIFaderBankWithMaster(FaderBank::FADERBANK_OUTPUT, 0) {}
    ~OrvaneHUIFaderBankOutput() override {}
    kerr_t setSendsOnFaderTargetBus(int) override { return 0; }
};

// The only panel layout whose master strip follows the sends-on-fader bus.
class OrvaneHUIFaderBankRemote : public OrvaneHUIFaderBankWithMaster {
public:
    OrvaneHUIFaderBankRemote() : OrvaneHUIFaderBankWithMaster(FaderBank::FADERBANK_REMOTE, 3) {}
    ~OrvaneHUIFaderBankRemote() override {}
};

// A user-assigned bank: each strip shows its custom source; roll-out slots
// show the members of the DCA last selected on the bank, from the left.
class OrvaneHUIFaderBankCustomBase : public FaderBank::AbstractFaderBank {
public:
    ~OrvaneHUIFaderBankCustomBase() override;
    kerr_t constractStripChList() override;
    // Reads the source, not the built list.
    bool isRollOut(unsigned int strip) override;
    kerr_t setSendsOnFaderTargetBus(int) override { return 0; }

protected:
    OrvaneHUIFaderBankCustomBase(FaderBank::KindOfFaderBank kind, unsigned int customIndex, unsigned int masterIndex);

private:
    OrvaneChInfo readSource(unsigned int strip);

    int m_LastSelectedDCA;
    unsigned int m_CustomIndex;
    MMSFUNC::MMSAddress m_CustomSource;
    MMSFUNC::MMSAddress m_MasterStrip;
};

class OrvaneHUIFaderBankCustom : public OrvaneHUIFaderBankCustomBase {
public:
    OrvaneHUIFaderBankCustom() : OrvaneHUIFaderBankCustomBase(FaderBank::FADERBANK_CUSTOM, 0, 1) {}
    ~OrvaneHUIFaderBankCustom() override {}
};

class OrvaneHUIFaderBankCustom2 : public OrvaneHUIFaderBankCustomBase {
public:
    OrvaneHUIFaderBankCustom2() : OrvaneHUIFaderBankCustomBase(FaderBank::FADERBANK_CUSTOM2, 1, 2) {}
    ~OrvaneHUIFaderBankCustom2() override {}
};

// The DCA strips from the table; the strips left of them roll out the
// members of the DCA last selected on the bank.
class OrvaneHUIFaderBankGroup : public FaderBank::AbstractFaderBank {
public:
    OrvaneHUIFaderBankGroup();
    ~OrvaneHUIFaderBankGroup() override;
    kerr_t constractStripChList() override;
    bool isRollOut(unsigned int strip) override;
    OrvaneChInfo getChStripInfo(unsigned int strip) const override;
    kerr_t setSendsOnFaderTargetBus(int) override { return 0; }

private:
    // The roll-out strips: the strips left of the DCA strips and the master.
    int rollOutCount() const;

    int m_LastSelectedDCA;
};

}  // namespace ORVANE

#endif
