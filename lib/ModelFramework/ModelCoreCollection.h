// The model cores under one address space: a GUI address begins with a model
// name ("/ConsoleSetup", "/Mixing"), and the rest goes to that model's core.
// Collection number addresses are the model index followed by the core's
// number address; [RootIndex, 0] is the collection root.
//
// The collection is itself a node observer of its cores and relays their
// notices to the observers registered through it, with collection
// addresses. GUI thread only; no locks.
#ifndef MODELFRAMEWORK_MODELCORECOLLECTION_H
#define MODELFRAMEWORK_MODELCORECOLLECTION_H

#include <map>
#include <string>
#include <vector>

#include "ModelFramework/IModelData.h"
#include "ModelFramework/ObserverTable.h"

namespace ModelFramework {

class ModelCore;

class ModelCoreCollection : public IModelDataCollection, public IModelNodeObserver {
public:
    static constexpr unsigned int RootIndex = 0xFFFFFFFF;

    ModelCoreCollection();
    ~ModelCoreCollection() override {}
    ModelCoreCollection(const ModelCoreCollection&) = delete;
    ModelCoreCollection& operator=(const ModelCoreCollection&) = delete;

    // 0x80000002 for a name registered already.
    kerr_t addModelName(const char* name);
    // 0x80000002 for an unknown name or a filled slot.
    kerr_t installModel(ModelCore& core, const char* name);
    // The slot keeps its name; 0x8000000c when the core is not installed.
    kerr_t uninstallModel(ModelCore& core);
    // The first slot whose name is the text's first component(s); the slot
    // count when none, RootIndex for "" and "/".
    unsigned int indexOfModels(const char* text) const;

    // IModelDataCollection
    const char* name() const override { return "/"; }
    MODELFRAMEWORK_COLLECTION_OVERRIDES()

    // IModelNodeObserver: a core's notice, relayed.
    void dataChanged(const IModelDataCollection& collection, const unsigned int* address, unsigned long length,
                     unsigned int reason) override;

private:
    struct Slot {
        ModelCore* core;
        std::string name;
    };
    struct NodeKey {
        ObserverTable<IModelNodeObserver> observers;
        bool notifying = false;
    };
    typedef std::vector<unsigned int> Key;

    // The slot of a text of n characters, as indexOfModels.
    unsigned int slotOf(const char* text, size_t n) const;
    // The slot's core for a number address, or the status why there is none.
    unsigned int route(const unsigned int* address, unsigned long length, ModelCore** core) const;
    // The text after the model name for the core: empty for the name itself.
    const char* rest(const char* text, size_t n, unsigned int slot, unsigned long* length) const;
    void relay(unsigned int slot, const unsigned int* address, unsigned long length, unsigned int reason);

    std::vector<Slot> m_Slots;
    unsigned int m_AddressSize;
    std::map<Key, NodeKey> m_NodeObservers;
};

}  // namespace ModelFramework

#endif
