// One page of channel strips: the channels on a bank's strips, built from a
// constant table chosen by product, following the selected bank, the
// selected channel and the sends-on-fader target bus in the model.
//
// A strip that shows one half of a stereo pair shows whichever half was
// selected last. Each bank remembers its own selected channel and, with
// "memorise" on, recalls it when it becomes active. Bank changes are
// announced through the DCA channel list, to the thread that caused them.
//
// The strip list is rebuilt by whichever thread hears a change (the model's
// notifications, the DCA list's update on the panel thread) while the GUI
// reads it, so it is held by a lock of its own. The lock is only ever held
// over the list itself, never while the model is read.
#ifndef ORVANECORE_FADERBANK_ABSTRACTFADERBANK_H
#define ORVANECORE_FADERBANK_ABSTRACTFADERBANK_H

#include <stdint.h>

#include <mutex>
#include <vector>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "ModelFramework/IModelData.h"
#include "OrvaneCore/FaderBank/DCAChList.h"
#include "OrvaneCore/FaderBank/IChStripCollection.h"
#include "OrvaneCore/FaderBank/IStereoLinkControl.h"
#include "OrvaneCore/OrvaneChInfo.h"

namespace FaderBank {

class AbstractFaderBank : public ModelFramework::IModelDataObserver,
                          public IChStripCollection,
                          public DCAChList::IDataChangeCallback {
public:
    // One row per product index: the strips, leftmost first, the master
    // strip last.
    struct FaderBankChStripInfo {
        const ORVANE::OrvaneChInfo* strips;
        uint32_t count;
    };

    // The table is not owned. With deferBuild the derived constructor builds
    // the strip list itself.
    AbstractFaderBank(KindOfFaderBank kind, const FaderBankChStripInfo* table, unsigned int rows, bool deferBuild);
    ~AbstractFaderBank() override;
    AbstractFaderBank(const AbstractFaderBank&) = delete;
    AbstractFaderBank& operator=(const AbstractFaderBank&) = delete;

    void dataChanged(const ModelFramework::IModelData& data, unsigned int reason) override;

    // "----" beyond the list.
    ORVANE::OrvaneChInfo getChInfo(unsigned int strip) override;
    bool isRollOut(unsigned int strip) override;
    // 0 without a table row for the product.
    unsigned int getChStripNum() const override;
    kerr_t constractStripChList() override;
    // Whether a strip changed.
    virtual bool exchangeLRChannel(ORVANE::OrvaneChInfo channel);
    virtual kerr_t setSendsOnFaderTargetBus(int code);
    // Nothing done without a collection or the value.
    kerr_t setFaderBankMode(KindOfFaderBank kind) override;
    // 0 without a collection, the value or on a failed read.
    KindOfFaderBank getFaderBankMode() override;
    // Binds and observes the selected bank, the selected channel and the
    // target bus; a value not found is logged and left unbound. 0.
    kerr_t setModelDataCollection(ModelFramework::IModelDataCollection* collection) override;
    virtual kerr_t modelValueChanged(unsigned int reason, const ModelFramework::IModelData& data);
    // Rebuilds when this bank is active; 0x80000002 while unbound.
    kerr_t notifyDataChange() override;
    // Null without a row for the product.
    virtual const FaderBankChStripInfo* getFaderBankChStripInfo() const;
    // "----" beyond the row.
    virtual ORVANE::OrvaneChInfo getChStripInfo(unsigned int strip) const;

    unsigned int getProductTypeIndex() const;
    KindOfFaderBank kind() const { return m_Kind; }

    ORVANE::OrvaneChInfo getCurrentSelectedChOnFaderBank();
    ORVANE::OrvaneChInfo getCurrentSelectedCh();
    ORVANE::OrvaneChInfo getBankSelCh(KindOfFaderBank kind);
    kerr_t setBankSelCh(KVariant value, KindOfFaderBank kind);
    bool getMemorizeFaderSel();
    bool exchangeLRChLibrary(ORVANE::OrvaneChInfo channel, std::vector<ORVANE::OrvaneChInfo>& list);

    unsigned int getSendsOnFaderTargetBus();
    kerr_t setStereoChForOverView(int code, std::vector<ORVANE::OrvaneChInfo>& list);

    kerr_t beginMutex();
    kerr_t endMutex();

    // 1 to 8 kept, anything else 0.
    static unsigned int exchangeBankSelect(int value);
    static unsigned int exchangeFaderBank(int value) { return exchangeBankSelect(value); }

protected:
    // The strips from the product's table row.
    std::vector<ORVANE::OrvaneChInfo> tableStrips() const;
    // A copy of the strips as they stand.
    std::vector<ORVANE::OrvaneChInfo> strips() const;
    // Puts a list built outside the lock in place of the strips.
    void replaceStrips(std::vector<ORVANE::OrvaneChInfo> list);
    // The family's collection the bank's addresses are bound through.
    MMSFUNC::FieldCollection& fieldCollection() { return m_Fields; }

private:
    ModelFramework::IModelData* bind(const char* text, const char* message);
    // The bank slot of FaderBank/Bank: the kind for 1 to 6, else 0.
    static unsigned int bankIndex(KindOfFaderBank kind);
    void requestFaderBankChanged();
    bool isActive();
    // Writes back the strips that `edited` changed from `before`, each only
    // where nobody has changed it meanwhile. Whether any was written.
    bool publishEdits(const std::vector<ORVANE::OrvaneChInfo>& before,
                      const std::vector<ORVANE::OrvaneChInfo>& edited);

    mutable std::mutex m_StripsLock;
    std::vector<ORVANE::OrvaneChInfo> m_Strips;
    KindOfFaderBank m_Kind;
    MMSFUNC::FieldCollectionForKR m_Fields;
    IStereoLinkControl* m_LinkControl;
    ModelFramework::IModelDataCollection* m_Collection;
    ModelFramework::IModelData* m_SelectedBank;
    ModelFramework::IModelData* m_SelectedCh;
    ModelFramework::IModelData* m_TargetBus;
    MMSFUNC::MMSAddress m_BankSelCh;
    MMSFUNC::MMSAddress m_Memorize;
    const FaderBankChStripInfo* m_Table;
    unsigned int m_Rows;
};

}  // namespace FaderBank

#endif
