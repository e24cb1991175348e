// The process-wide list of each DCA's member channels, computed from the
// DCA-assign parameters of the input, stereo-input and effect-return
// channels; the hub through which fader banks hear that their strips'
// contents changed; and the mailbox through which views hear of a bank
// change, always in the thread that registered them.
//
// The GUI binds the list to the model when the parameter store is ready and
// runs update() on its timer; a thread that registered callbacks runs
// update() itself to receive them.
#ifndef ORVANECORE_FADERBANK_DCACHLIST_H
#define ORVANECORE_FADERBANK_DCACHLIST_H

#include <stdint.h>

#include <atomic>
#include <map>
#include <vector>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/RecursiveMutex.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "ModelFramework/IModelData.h"
#include "OrvaneCore/FaderBank/KindOfFaderBank.h"
#include "OrvaneCore/OrvaneChInfo.h"

namespace FaderBank {

class DCAChList : public ModelFramework::IModelNodeObserver {
public:
    class IDataChangeCallback {
    public:
        // The status is not looked at.
        virtual kerr_t notifyDataChange() = 0;
    };
    class IFaderBankChangedCallback {
    public:
        virtual void faderBankChanged(KindOfFaderBank bank) = 0;
    };

    static DCAChList* getInstance();

    // A separate list (tests); the program uses getInstance(). Binds the
    // assign addresses through the family's field collection, so the fields
    // must be registered by then.
    DCAChList();
    ~DCAChList() override;
    DCAChList(const DCAChList&) = delete;
    DCAChList& operator=(const DCAChList&) = delete;

    // Creates the mutex again after finalize; 0.
    kerr_t initialize();
    // Lets go of the bound model collection (a later store binds afresh) and
    // deletes the mutex; everything after runs unlocked. 0.
    kerr_t finalize();
    // For a test program whose cases stand for programs of other product
    // types: the member lists sized again by the product type, empty, as a
    // list made now would be. Call it while nothing uses the list.
    void test_SizeForProduct();
    // 0x80000000 without a mutex.
    kerr_t beginMutex() const;
    kerr_t endMutex() const;

    // 0x80000000 for null or a callback already registered.
    kerr_t registerDataChangeCallBack(IDataChangeCallback* callback);
    kerr_t unregisterDataChangeCallBack(IDataChangeCallback* callback);
    // Registered for the calling thread; 0x80000000 for null, a callback
    // registered already (by any thread) or a thread without a task id.
    kerr_t registerFaderBankChangedCallBack(IFaderBankChangedCallback* callback);
    kerr_t unregisterFaderBankChangedCallBack(IFaderBankChangedCallback* callback);

    // Observes the assignments and the custom- and master-strip sources,
    // then updates; 0x80000000 for null or a second binding.
    kerr_t setModelDataCollection(ModelFramework::IModelDataCollection* collection);
    kerr_t requestUpdate();
    void dataChanged(const ModelFramework::IModelDataCollection& collection, const unsigned int* address,
                     unsigned long size, unsigned int factor) override;
    // After a change or request: recomputes the member lists and tells the
    // data-change callbacks; then delivers the pending bank changes of the
    // calling thread. 0x80000000 (after the first part) without a task id.
    kerr_t update();
    kerr_t requestFaderBankChanged(unsigned short task);
    kerr_t requestFaderBankChanged();

    // 0x80000000 for a DCA beyond the list.
    kerr_t updateDCAStripChList(unsigned int dca);
    // Empty for a DCA beyond the list (0xFFFFFFFF: none selected).
    std::vector<ORVANE::OrvaneChInfo> getDCAStripChList(unsigned int dca) const;
    unsigned int getDCANum() const { return (unsigned int)m_Members.size(); }

    // 1 to 6 kept, anything else 0.
    static unsigned int exchangeBankSelect(unsigned int value);

private:
    struct Entry {
        bool pending;
        IFaderBankChangedCallback* callback;
    };
    typedef std::multimap<uint16_t, Entry> EntryMap;

    class Locker;
    // The mutex of the OS wrapper's present life, made again when the one
    // kept is of an earlier life; null after finalize.
    MMSFUNC::RecursiveMutex* currentMutex() const;
    // The family's field table follows the store: an address whose field the
    // table no longer holds (the store went, or was built again since it was
    // bound) is bound to the table's field now, or left unbound. Under the
    // lock, before the addresses are read.
    void followFields();
    bool isRegistered(IFaderBankChangedCallback* callback) const;
    bool isRegistered(IDataChangeCallback* callback) const;

    std::vector<IDataChangeCallback*> m_DataCallbacks;
    EntryMap m_BankCallbacks;
    // Set without the lock by any thread; read and cleared under it.
    std::atomic<bool> m_UpdateRequested;
    ModelFramework::IModelDataCollection* m_Collection;
    mutable std::atomic<MMSFUNC::RecursiveMutex*> m_Mutex;
    MMSFUNC::FieldCollectionForKR m_Fields;
    MMSFUNC::MMSAddress m_InputAssign;
    MMSFUNC::MMSAddress m_StInAssign;
    MMSFUNC::MMSAddress m_FxRtnAssign;
    MMSFUNC::MMSAddress m_SelectedBank;
    std::vector<std::vector<ORVANE::OrvaneChInfo>> m_Members;
};

}  // namespace FaderBank

#endif
