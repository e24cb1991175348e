// The model data object that the model cores hand out: one per number
// address and core, shared by every user of that address.
//
// It lives while it has an observer, a hold or a running notification pass;
// release() deletes it otherwise and tells its core, which forgets it. A
// detached object (its core is gone) keeps its text address, answers reads
// and writes with 0x8000000c and has state 0xFFFFFFFF.
#ifndef MODELFRAMEWORK_PRIVATE_MODELDATA_H
#define MODELFRAMEWORK_PRIVATE_MODELDATA_H

#include <string>
#include <vector>

#include "ModelFramework/IModelData.h"
#include "ModelFramework/ObserverTable.h"

namespace MMS {
class IField;
}

namespace ModelFramework {

class Private_ModelData : public IModelData {
public:
    static const KVariant NullValue;

    // field: the store field behind the core, for the user-level check (null
    // for a model that is not over the store).
    Private_ModelData(IPrivate_ModelDataInterface& core, const char* textAddress,
                      std::vector<unsigned int> numberAddress, unsigned int state, MMS::IField* field = nullptr);
    ~Private_ModelData() override {}
    Private_ModelData(const Private_ModelData&) = delete;
    Private_ModelData& operator=(const Private_ModelData&) = delete;

    unsigned int state() const override { return m_State; }
    bool isUserLevelPermitted(unsigned char tag) const override;
    MODELFRAMEWORK_MODEL_DATA_OVERRIDES()
    kerr_t release() override;
    kerr_t lock() override;
    kerr_t unlock() override;

    // Detaches from the core: state 0xFFFFFFFF, observers told 0x10, the
    // core forgets the object, then release(). 0x80000002 without core.
    kerr_t clearInterface();
    // Tells every observer reason 1, then release().
    kerr_t notify();
    // Tells every observer the reason; no release().
    kerr_t notify(unsigned int reason);

    const std::vector<unsigned int>& numberAddress() const { return m_NumberAddress; }

private:
    // 0, 0x80000004 for a node, 0x8000000c when detached.
    unsigned int usable() const;
    void pass(unsigned int reason);

    unsigned int m_State;
    std::string m_Address;
    std::string m_Root;
    IPrivate_ModelDataInterface* m_Core;
    MMS::IField* m_Field;
    std::vector<unsigned int> m_NumberAddress;
    unsigned int m_Holds;
    bool m_Notifying;
    ObserverTable<IModelDataObserver> m_Observers;
};

}  // namespace ModelFramework

#endif
