// Parameter roots as observable models.
//
// A model core stands for one root of one field: it binds model address
// texts such as "/Preference:0/HomeKey:0/Mode:0" (relative to the root; an
// element without ":index" means every index of its level), keeps observers
// on parameter nodes in an address tree, and on notify walks the parameters
// that changed for one subscribing task and calls their observers. A model
// core collection gathers named cores and dispatches by the first element of
// the text ("/StaticSetup/Preference:0/...").
//
// None of these lock: notify runs in the thread that dispatches model
// changes and calls the observers synchronously there; the field calls take
// the field's own locks.
#ifndef MMSFUNC_MODELCORE_H
#define MMSFUNC_MODELCORE_H

#include <map>
#include <string>

#include "MMSFunc/IModelCore.h"
#include "MMSFunc/MMSAddressTree.h"

namespace MMS {
class IField;
}

namespace MMSFUNC {

class FieldCollection;

class ModelCore : public IModelCore {
public:
    ModelCore() : m_Field(nullptr), m_Root(nullptr), m_ChangeOption(false) {}
    ~ModelCore() override {}
    ModelCore(const ModelCore&) = delete;
    ModelCore& operator=(const ModelCore&) = delete;

    // The root name text is kept by pointer: observers are accepted only for
    // addresses holding this very pointer. With changeOption set, notify
    // clears the change mark of every parameter it reports. 0x80000000 when
    // the collection has no field at the index.
    kerr_t initialize(const char* name, FieldCollection* collection, unsigned int fieldIndex, const char* root,
                      bool changeOption);
    kerr_t finalize();

    const char* name() const override { return m_Name.c_str(); }
    kerr_t getModelAddress(MMSAddress& address, const char* text) override;
    kerr_t registerObserver(IModelObserver* observer, const MMSAddress& address) override;
    kerr_t unregisterObserver(IModelObserver* observer, const MMSAddress& address) override;
    // 0, or 0x80000000 when the core has no field.
    kerr_t notify(unsigned int subscriber) override;

    MMS::IField* field() const { return m_Field; }
    const char* root() const { return m_Root; }
    MMSAddressTree& addressTree() { return m_Tree; }

private:
    std::string m_Name;
    MMS::IField* m_Field;
    const char* m_Root;
    bool m_ChangeOption;
    MMSAddressTree m_Tree;
};

class ModelCoreCollection : public IModelCore {
public:
    ModelCoreCollection() {}
    ~ModelCoreCollection() override {}
    ModelCoreCollection(const ModelCoreCollection&) = delete;
    ModelCoreCollection& operator=(const ModelCoreCollection&) = delete;

    kerr_t initialize(const char* name);
    // The cores are not owned and must outlive their entries. A name already
    // present is refused (0x80000000).
    kerr_t addModelCore(const char* name, ModelCore* core);
    kerr_t removeModelCore(const char* name);

    const char* name() const override { return m_Name.c_str(); }
    kerr_t getModelAddress(MMSAddress& address, const char* text) override;
    // Offered to the cores in name order; 0 at the first that accepts.
    kerr_t registerObserver(IModelObserver* observer, const MMSAddress& address) override;
    kerr_t unregisterObserver(IModelObserver* observer, const MMSAddress& address) override;
    // Every core; 0x80000000 when any failed.
    kerr_t notify(unsigned int subscriber) override;

private:
    std::string m_Name;
    std::map<std::string, ModelCore*> m_Cores;  // ascending byte order
};

}  // namespace MMSFUNC

#endif
