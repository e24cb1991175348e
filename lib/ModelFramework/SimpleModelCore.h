// A model data collection over the numbered parameters of an access object
// instead of a parameter field. Addresses are one word, the parameter
// number; the objects are the same Private_ModelData the model cores hand
// out (number address [n, 0, 0]). Changes come from the access's callback.
// Node observers are not supported. GUI thread only; no locks.
#ifndef MODELFRAMEWORK_SIMPLEMODELCORE_H
#define MODELFRAMEWORK_SIMPLEMODELCORE_H

#include <string>
#include <vector>

#include "ModelFramework/IModelData.h"
#include "ModelFramework/ISimpleModelAccess.h"

namespace ModelFramework {

class Private_ModelData;

class SimpleModelCore : public IModelDataCollection,
                        public IPrivate_ModelDataInterface,
                        public ISimpleModelAccessCallback {
public:
    SimpleModelCore();
    // Frees the name and the cache only: finalize() first.
    ~SimpleModelCore() override {}
    SimpleModelCore(const SimpleModelCore&) = delete;
    SimpleModelCore& operator=(const SimpleModelCore&) = delete;

    kerr_t initialize(ISimpleModelAccess& access);
    // Detaches every object (observers get 0x10) and drops the access.
    kerr_t finalize();
    unsigned int findAddress(const char* text, unsigned int* result) const;
    unsigned int findAddress(const unsigned int* address, unsigned long length, unsigned int* result) const;
    kerr_t notify(unsigned int number) { return onSimpleModelDataChanged(number); }

    // IModelDataCollection
    const char* name() const override { return m_Name.c_str(); }
    bool isNodeAddress(const char*, unsigned long) const override { return false; }
    // An object that cannot be made answers 0x8000000a.
    kerr_t getModelData(IModelData*& out, const char* text, unsigned long length) override;
    kerr_t getModelData(IModelData*& out, const unsigned int* address, unsigned long length) override;
    kerr_t setValue(const unsigned int* address, unsigned long length, const KVariant& value,
                    unsigned char tag) override;
    KVariant value(const unsigned int* address, unsigned long length, bool clearChange, unsigned char* tag,
                   unsigned int* result) const override;
    unsigned int depthOfNumberAddress(const unsigned int* address, unsigned long length) const override;
    unsigned int sizeOfAddressNumber(const unsigned int* address, unsigned long length, unsigned int level,
                                     unsigned int* result) const override;
    kerr_t setAddressNumber(unsigned int* address, unsigned long length, unsigned int level,
                            unsigned int number) const override;
    unsigned int addressNumber(const unsigned int* address, unsigned long length, unsigned int level,
                               unsigned int* result) const override;
    unsigned int numberAddressSize(unsigned int* result = nullptr) const override;
    kerr_t stringToNumber(unsigned int* address, unsigned long capacity, const char* text,
                          unsigned long length) override;
    unsigned int sizeOfChildNodes(const char* path, unsigned long length, unsigned int* result) override;
    const char* childNodeName(const char* path, unsigned long length, unsigned int index, unsigned long* nameSize,
                              unsigned int* result) override;
    unsigned int childNodeNumberSize(const char* path, unsigned long length, unsigned int index,
                                     unsigned int* result) override;
    bool isEqualNode(const unsigned int* a, const unsigned int* b) const override;
    kerr_t registerNodeObserver(IModelNodeObserver& observer, const unsigned int* address,
                                unsigned long length) override;
    kerr_t unregisterNodeObserver(IModelNodeObserver& observer, const unsigned int* address,
                                  unsigned long length) override;

    // IPrivate_ModelDataInterface
    unsigned int valueType(const unsigned int* address, unsigned long length, unsigned int* result) const override;
    KVariant defaultValue(const unsigned int* address, unsigned long length, unsigned int* result) const override;
    KVariant nominalValue(const unsigned int* address, unsigned long length, unsigned int* result) const override;
    KVariant minimumValue(const unsigned int* address, unsigned long length, unsigned int* result) const override;
    KVariant maximumValue(const unsigned int* address, unsigned long length, unsigned int* result) const override;
    unsigned int scalingValue(const unsigned int* address, unsigned long length, unsigned int* result) const override;
    KVariant stepValue(const unsigned int* address, unsigned long length, unsigned int* result) const override;
    unsigned int kind(const unsigned int* address, unsigned long length, unsigned int* result) const override;
    kerr_t release(const unsigned int* address, unsigned long length, IModelData* data) override;

    // ISimpleModelAccessCallback
    kerr_t onSimpleModelDataChanged(unsigned int number) override;

private:
    // 0 with the number, or the status why the address names none.
    unsigned int numberOf(const unsigned int* address, unsigned long length, unsigned int* number) const;
    kerr_t objectOf(IModelData*& out, unsigned int number);
    // The child-node checks: 0 when index 0 of a known path.
    unsigned int childCheck(const char* path, unsigned long length, unsigned int index) const;

    ISimpleModelAccess* m_Access;
    std::string m_Name;
    std::vector<Private_ModelData*> m_Cache;
};

}  // namespace ModelFramework

#endif
