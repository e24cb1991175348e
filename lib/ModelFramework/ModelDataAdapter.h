// One parameter address of the address layer presented as a model data
// object, for views that read a few attributes of an address they hold
// (the caller keeps the address alive and may change it between calls).
//
// Usable (state 3) while it points at an address with at least one level;
// otherwise every reading answers 0x8000000c with the integer 0 (scale 1,
// kind 0, value type 0x100). Observers, holds and release do nothing.
#ifndef MODELFRAMEWORK_MODELDATAADAPTER_H
#define MODELFRAMEWORK_MODELDATAADAPTER_H

#include <string>

#include "ModelFramework/IModelData.h"

namespace MMSFUNC {

class MMSAddress;

class ModelDataAdapter : public ModelFramework::IModelData {
public:
    ModelDataAdapter() : m_Address(nullptr) {}
    explicit ModelDataAdapter(MMSAddress* address) : m_Address(address) {}
    ~ModelDataAdapter() override {}

    kerr_t setMMSAddress(MMSAddress* address);

    unsigned int state() const override;
    bool isUserLevelPermitted(unsigned char operation) const override;
    unsigned int valueType(unsigned int* result = nullptr) const override;
    // The address's path text, kept in the adapter.
    const char* address(unsigned int* result = nullptr) const override;
    unsigned int addressSize(unsigned int* result = nullptr) const override;
    // 0x80000000 without usable address.
    kerr_t chVector(std::vector<unsigned int>& indices) const override;
    // 0x8000000c on any failure, a refusal by the user level included.
    kerr_t setValue(const KVariant& value, unsigned char operation) override;
    KVariant value(bool clearChange = false, unsigned char* setType = nullptr,
                   unsigned int* result = nullptr) const override;
    KVariant defaultValue(unsigned int* result = nullptr) const override;
    KVariant nominalValue(unsigned int* result = nullptr) const override;
    KVariant minimumValue(unsigned int* result = nullptr) const override;
    KVariant maximumValue(unsigned int* result = nullptr) const override;
    unsigned int scalingValue(unsigned int* result = nullptr) const override;
    KVariant stepValue(unsigned int* result = nullptr) const override;
    unsigned int kind(unsigned int* result = nullptr) const override;
    kerr_t registerObserver(ModelFramework::IModelDataObserver&) override { return 0; }
    kerr_t unregisterObserver(ModelFramework::IModelDataObserver&) override { return 0; }
    kerr_t release() override { return 0; }
    kerr_t lock() override { return 0; }
    kerr_t unlock() override { return 0; }

private:
    bool usable() const;

    MMSAddress* m_Address;
    mutable std::string m_Text;
};

}  // namespace MMSFUNC

#endif
