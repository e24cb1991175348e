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
    // No node addresses; an object that cannot be made answers 0x8000000a.
    MODELFRAMEWORK_COLLECTION_OVERRIDES()

    // IPrivate_ModelDataInterface
    MODELFRAMEWORK_PRIVATE_MODEL_DATA_OVERRIDES()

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
