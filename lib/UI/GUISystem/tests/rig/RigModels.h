// Models for GUI tests: a scripted model-data collection whose parameters,
// refusals and notifications the test sets, and real model cores over
// fields parsed from the installed descriptor files.
#ifndef UI_GUISYSTEM_TESTS_RIG_RIGMODELS_H
#define UI_GUISYSTEM_TESTS_RIG_RIGMODELS_H

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Expression/ExpressionCollection.h"
#include "ModelFramework/IModelData.h"
#include "oswrap/tests/os_layer.h"

namespace MMS {
class Field;
}
namespace DeviceControl {
class MMSMutex;
}
namespace ModelFramework {
class ModelCore;
class ModelCoreCollection;
}  // namespace ModelFramework

namespace rig {

class ScriptedCollection;

// One scripted parameter. Its number address is {node index, parameter index}.
class ScriptedModelData : public ModelFramework::IModelData {
public:
    ScriptedModelData(ScriptedCollection& owner, const std::string& address, unsigned node, unsigned index);

    unsigned int state() const override { return ModelFramework::STATE_PARAMETER; }
    bool isUserLevelPermitted(unsigned char) const override { return !refuseWrites; }
    MODELFRAMEWORK_MODEL_DATA_OVERRIDES()
    kerr_t release() override;
    kerr_t lock() override;
    kerr_t unlock() override;

    KVariant current;
    KVariant minimum{0};
    KVariant maximum{100};
    KVariant defaultV{0};
    KVariant nominal;  // invalid: the parameter has no nominal value
    KVariant step{1};
    unsigned int scale = 1;  // texts show value / scale
    unsigned int kindId = 0;
    bool refuseWrites = false;
    int uses = 0;   // getModelData minus release
    int locks = 0;
    std::multiset<ModelFramework::IModelDataObserver*> observers;
    unsigned nodeIndex;
    unsigned paramIndex;

private:
    ScriptedCollection& m_Owner;
    std::string m_Address;
};

class ScriptedCollection : public ModelFramework::IModelDataCollection {
public:
    explicit ScriptedCollection(const char* name = "/Scripted");
    ~ScriptedCollection() override;

    // Adds a parameter ("/Field/Node:0/Param:0"); its node is the text before
    // the last "/" ("/Field/Node:0"), made a node address without indices.
    ScriptedModelData& add(const std::string& address, const KVariant& value, unsigned kind = 0);
    ScriptedModelData* find(const std::string& address);
    // Tells the observers of every parameter changed since the last call.
    void notify(unsigned reason = ModelFramework::REASON_CHANGED);
    void markChanged(ScriptedModelData& data) { m_Changed.push_back(&data); }

    size_t textLookups = 0;
    size_t numberLookups = 0;
    size_t nodeObserverCount() const { return m_NodeObservers.size(); }

    const char* name() const override { return m_Name.c_str(); }
    bool isNodeAddress(const char* text, unsigned long length) const override;
    kerr_t getModelData(ModelFramework::IModelData*& out, const char* text, unsigned long length) override;
    kerr_t getModelData(ModelFramework::IModelData*& out, const unsigned int* address, unsigned long length) override;
    kerr_t setValue(const unsigned int* address, unsigned long length, const KVariant& value,
                    unsigned char tag) override;
    KVariant value(const unsigned int* address, unsigned long length, bool clearChange, unsigned char* tag,
                   unsigned int* result) const override;
    unsigned int depthOfNumberAddress(const unsigned int*, unsigned long) const override { return 1; }
    unsigned int sizeOfAddressNumber(const unsigned int*, unsigned long, unsigned int, unsigned int*) const override {
        return 0;
    }
    kerr_t setAddressNumber(unsigned int*, unsigned long, unsigned int, unsigned int) const override { return KERR_FAIL; }
    unsigned int addressNumber(const unsigned int*, unsigned long, unsigned int, unsigned int*) const override {
        return 0;
    }
    unsigned int numberAddressSize(unsigned int* result = nullptr) const override;
    kerr_t stringToNumber(unsigned int* address, unsigned long capacity, const char* text,
                          unsigned long length) override;
    unsigned int sizeOfChildNodes(const char*, unsigned long, unsigned int*) override { return 0; }
    const char* childNodeName(const char*, unsigned long, unsigned int, unsigned long*, unsigned int*) override {
        return "";
    }
    unsigned int childNodeNumberSize(const char*, unsigned long, unsigned int, unsigned int*) override { return 0; }
    bool isEqualNode(const unsigned int* a, const unsigned int* b) const override;
    kerr_t registerNodeObserver(ModelFramework::IModelNodeObserver& observer, const unsigned int* address,
                                unsigned long length) override;
    kerr_t unregisterNodeObserver(ModelFramework::IModelNodeObserver& observer, const unsigned int* address,
                                  unsigned long length) override;

private:
    unsigned nodeIndexOf(const std::string& node);

    std::string m_Name;
    std::vector<std::string> m_Nodes;
    std::vector<std::unique_ptr<ScriptedModelData>> m_Params;
    std::map<std::string, ScriptedModelData*> m_ByAddress;
    std::vector<ScriptedModelData*> m_Changed;
    std::multimap<unsigned, ModelFramework::IModelNodeObserver*> m_NodeObservers;
};

// Real model cores ("/Mixing", "/ConsoleSetup", ...) over fields parsed from
// RV8_DESCRIPTOR_DIR, in one collection; the subscriber is the GUI's. Holds
// the OS wrapper for its life, or joins the case's owner that started it.
class DescriptorModels {
public:
    explicit DescriptorModels(const std::vector<std::string>& fields);
    ~DescriptorModels();
    bool ok() const { return m_Ok; }
    ModelFramework::ModelCoreCollection& collection() { return *m_Collection; }
    ModelFramework::ModelCore& core(const std::string& field) { return *m_Cores.at(field); }
    // The parsed field itself, for tests that write beside the GUI (null: not built).
    MMS::Field* field(const std::string& name) const {
        auto it = m_Fields.find(name);
        return it == m_Fields.end() ? nullptr : it->second.get();
    }
    Expression::ExpressionCollection expressions;

private:
    // First: the mutex makes its semaphores in this OS wrapper.
    oswraptest::CaseOsLayer m_OsWrapper;
    bool m_Ok = true;
    std::unique_ptr<DeviceControl::MMSMutex> m_Mutex;
    std::map<std::string, std::unique_ptr<MMS::Field>> m_Fields;
    std::map<std::string, std::unique_ptr<ModelFramework::ModelCore>> m_Cores;
    std::unique_ptr<ModelFramework::ModelCoreCollection> m_Collection;
};

}  // namespace rig

#endif
