/*
 * Serves GUI tests with model data in two ways. A scripted collection owns its parameters and
 * finds them by text or by a {node index, parameter index} pair, where the second number is the
 * place in its parameter list. Writes that change a value queue the parameter, and observers hear
 * nothing until the test calls notify. The other way parses real fields from descriptor files and
 * installs a model core over each in one collection; there the cores are built on the fields and
 * the fields on one shared mutex, which fixes the order of setup and teardown.
 */
#include "RigModels.h"

#include <string.h>

#include "MMS/Field.h"
#include "MMS/XmlParser.h"
#include "ModelFramework/ModelCore.h"
#include "ModelFramework/ModelCoreCollection.h"
#include "MMS/MMSMutex.h"
#include "oswrap/oswrap.h"

namespace rig {

namespace {
// Second number of a node address, which names no parameter: stringToNumber writes it and
// getModelData refuses it.
const unsigned kNoIndex = 0xFFFFFFFFu;
const unsigned kGuiSubscriber = 0x80000000u;

// Result may be null. The return value is 0 in both cases, so it says nothing about ok.
unsigned status(unsigned* result, bool ok) {
    if (result) *result = ok ? 0 : 1;
    return 0;
}
}  // namespace

ScriptedModelData::ScriptedModelData(ScriptedCollection& owner, const std::string& address, unsigned node,
                                     unsigned index)
    : nodeIndex(node), paramIndex(index), m_Owner(owner), m_Address(address) {}

unsigned int ScriptedModelData::valueType(unsigned int* result) const {
    (void)status(result, true);
    return (unsigned)current.getType();
}
const char* ScriptedModelData::address(unsigned int* result) const {
    (void)status(result, true);
    return m_Address.c_str();
}
unsigned int ScriptedModelData::addressSize(unsigned int* result) const {
    (void)status(result, true);
    return (unsigned)m_Address.size() + 1;
}
kerr_t ScriptedModelData::chVector(std::vector<unsigned int>& indices) const {
    indices.clear();
    return 0;
}
// The refusal comes first, so it applies even to the value already held. An equal value succeeds
// without being queued, and two different values before one notify queue the parameter twice.
// Assigning current directly skips both the refusal and the queue.
kerr_t ScriptedModelData::setValue(const KVariant& value, unsigned char) {
    if (refuseWrites) return (kerr_t)0x80000000;
    if (current != value) {
        current = value;
        m_Owner.markChanged(*this);
    }
    return 0;
}
KVariant ScriptedModelData::value(bool, unsigned char*, unsigned int* result) const {
    (void)status(result, true);
    return current;
}
KVariant ScriptedModelData::defaultValue(unsigned int* result) const {
    (void)status(result, true);
    return defaultV;
}
// Reports 1 through result while nominal is invalid; the other attributes report 0.
KVariant ScriptedModelData::nominalValue(unsigned int* result) const {
    (void)status(result, nominal.isValid());
    return nominal;
}
KVariant ScriptedModelData::minimumValue(unsigned int* result) const {
    (void)status(result, true);
    return minimum;
}
KVariant ScriptedModelData::maximumValue(unsigned int* result) const {
    (void)status(result, true);
    return maximum;
}
unsigned int ScriptedModelData::scalingValue(unsigned int* result) const {
    (void)status(result, true);
    return scale;
}
KVariant ScriptedModelData::stepValue(unsigned int* result) const {
    (void)status(result, true);
    return step;
}
unsigned int ScriptedModelData::kind(unsigned int* result) const {
    (void)status(result, true);
    return kindId;
}
// A repeated registration returns 1 but is still stored, so notify calls the observer once per
// registration and as many unregister calls are needed.
kerr_t ScriptedModelData::registerObserver(ModelFramework::IModelDataObserver& observer) {
    const bool known = observers.count(&observer) != 0;
    observers.insert(&observer);
    return known ? 1 : 0;
}
kerr_t ScriptedModelData::unregisterObserver(ModelFramework::IModelDataObserver& observer) {
    auto it = observers.find(&observer);
    if (it == observers.end()) return (kerr_t)0x80000000;
    observers.erase(it);
    return 0;
}
// Only the count goes down: the collection keeps ownership, so the object outlives its last
// release.
kerr_t ScriptedModelData::release() {
    --uses;
    return 0;
}
kerr_t ScriptedModelData::lock() {
    ++locks;
    return 0;
}
kerr_t ScriptedModelData::unlock() {
    --locks;
    return 0;
}

ScriptedCollection::ScriptedCollection(const char* name) : m_Name(name) {}
ScriptedCollection::~ScriptedCollection() {}

// Entries are only appended, so an index once handed out keeps naming the same node.
unsigned ScriptedCollection::nodeIndexOf(const std::string& node) {
    for (unsigned i = 0; i < m_Nodes.size(); ++i) {
        if (m_Nodes[i] == node) return i;
    }
    m_Nodes.push_back(node);
    return (unsigned)m_Nodes.size() - 1;
}

// The returned reference survives later calls, because each parameter has its own heap object.
// "/Field/Node:2/Param:0" is filed under node "/Field/Node", so parameters below Node:0 and Node:2
// share one node index and its observers. Adding an address again makes text lookups find the
// newer parameter.
ScriptedModelData& ScriptedCollection::add(const std::string& address, const KVariant& value, unsigned kind) {
    const size_t slash = address.rfind('/');
    std::string node = slash == std::string::npos ? address : address.substr(0, slash);
    // A node address names nodes only: drop the indices.
    std::string bare;
    for (size_t i = 0; i < node.size(); ++i) {
        // Skips from the colon to the next slash and adds that slash here, since the loop's own
        // step then passes it.
        if (node[i] == ':') {
            while (i < node.size() && node[i] != '/') ++i;
            if (i < node.size()) bare += '/';
        } else {
            bare += node[i];
        }
    }
    const unsigned n = nodeIndexOf(bare);
    m_Params.emplace_back(new ScriptedModelData(*this, address, n, (unsigned)m_Params.size()));
    ScriptedModelData& d = *m_Params.back();
    d.current = value;
    d.kindId = kind;
    m_ByAddress[address] = &d;
    return d;
}

ScriptedModelData* ScriptedCollection::find(const std::string& address) {
    auto it = m_ByAddress.find(address);
    return it == m_ByAddress.end() ? nullptr : it->second;
}

void ScriptedCollection::notify(unsigned reason) {
    std::vector<ScriptedModelData*> changed;
    // Emptying the queue first leaves changes made by observers during this round for the next
    // notify.
    changed.swap(m_Changed);
    for (ScriptedModelData* d : changed) {
        // A copy, because an observer that registers or unregisters while being called would
        // disturb a walk over the set itself.
        const std::vector<ModelFramework::IModelDataObserver*> obs(d->observers.begin(), d->observers.end());
        for (auto* o : obs) o->dataChanged(*d, reason);
        const unsigned address[2] = {d->nodeIndex, d->paramIndex};
        auto range = m_NodeObservers.equal_range(d->nodeIndex);
        std::vector<ModelFramework::IModelNodeObserver*> nodes;
        for (auto it = range.first; it != range.second; ++it) nodes.push_back(it->second);
        for (auto* o : nodes) o->dataChanged(*this, address, 2, reason);
    }
}

bool ScriptedCollection::isNodeAddress(const char* text, unsigned long length) const {
    return memchr(text, ':', length) == nullptr;
}

// Failed lookups count too. On success the caller holds one use, to be given back with release; on
// failure out keeps its former value.
kerr_t ScriptedCollection::getModelData(ModelFramework::IModelData*& out, const char* text, unsigned long length) {
    ++textLookups;
    ScriptedModelData* d = find(std::string(text, length));
    if (!d) return (kerr_t)0x80000000;
    ++d->uses;
    out = d;
    return 0;
}

kerr_t ScriptedCollection::getModelData(ModelFramework::IModelData*& out, const unsigned int* address,
                                        unsigned long length) {
    ++numberLookups;
    if (!address || length < 2 || address[1] == kNoIndex || address[1] >= m_Params.size())
        return (kerr_t)0x80000000;
    ScriptedModelData& d = *m_Params[address[1]];
    ++d.uses;
    out = &d;
    return 0;
}

// Goes through getModelData, so it adds to numberLookups, while the release after the write brings
// uses back to its former count.
kerr_t ScriptedCollection::setValue(const unsigned int* address, unsigned long length, const KVariant& value,
                                    unsigned char tag) {
    ModelFramework::IModelData* d = nullptr;
    if (getModelData(d, address, length) < 0) return (kerr_t)0x80000000;
    const kerr_t r = d->setValue(value, tag);
    (void)d->release();
    return r;
}

// Reads straight from the list, so neither numberLookups nor uses changes. A bad address gives a
// default KVariant and result 1.
KVariant ScriptedCollection::value(const unsigned int* address, unsigned long length, bool, unsigned char*,
                                   unsigned int* result) const {
    if (!address || length < 2 || address[1] >= m_Params.size()) {
        if (result) *result = 1;
        return KVariant();
    }
    if (result) *result = 0;
    return m_Params[address[1]]->current;
}

unsigned int ScriptedCollection::numberAddressSize(unsigned int* result) const {
    if (result) *result = 0;
    return 2;
}

// Parameter addresses are tried first and must match exactly; node names match without indices.
// With "/Field/Node:0/Param:0" as the sole parameter, that text gives {0, 0}, "/Field/Node" gives
// {0, 0xFFFFFFFF} and "/Field/Node:0" fails.
kerr_t ScriptedCollection::stringToNumber(unsigned int* address, unsigned long capacity, const char* text,
                                          unsigned long length) {
    if (!address || capacity < 2) return (kerr_t)0x80000000;
    const std::string t(text, length);
    if (ScriptedModelData* d = find(t)) {
        address[0] = d->nodeIndex;
        address[1] = d->paramIndex;
        return 0;
    }
    for (unsigned i = 0; i < m_Nodes.size(); ++i) {
        if (m_Nodes[i] == t) {
            address[0] = i;
            address[1] = kNoIndex;
            return 0;
        }
    }
    return (kerr_t)0x80000000;
}

bool ScriptedCollection::isEqualNode(const unsigned int* a, const unsigned int* b) const {
    return a && b && a[0] == b[0];
}

// Files the observer under the node index alone, so a parameter address registers for its whole
// node.
kerr_t ScriptedCollection::registerNodeObserver(ModelFramework::IModelNodeObserver& observer,
                                                const unsigned int* address, unsigned long length) {
    if (!address || length < 2) return (kerr_t)0x80000000;
    m_NodeObservers.emplace(address[0], &observer);
    return 0;
}

kerr_t ScriptedCollection::unregisterNodeObserver(ModelFramework::IModelNodeObserver& observer,
                                                  const unsigned int* address, unsigned long length) {
    if (!address || length < 2) return (kerr_t)0x80000000;
    auto range = m_NodeObservers.equal_range(address[0]);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second == &observer) {
            m_NodeObservers.erase(it);
            return 0;
        }
    }
    return (kerr_t)0x80000000;
}

DescriptorModels::DescriptorModels(const std::vector<std::string>& fields)
    : m_Mutex(new DeviceControl::MMSMutex), m_Collection(new ModelFramework::ModelCoreCollection) {
    if (!oswraptest::CaseOsLayer::running()) m_Ok = false;
    static const char kDir[] = RV8_DESCRIPTOR_DIR;
    for (const std::string& name : fields) {
        std::unique_ptr<MMS::Field> field(new MMS::Field(nullptr, m_Mutex.get(), nullptr, nullptr, nullptr));
        const std::string file = "mms_" + name + ".xml";
        // The chain stops at the first step that fails. The sizes of directory and file name
        // include the terminating zero, hence sizeof and the + 1.
        bool ok = field->startBuild() == 0 &&
                  MMS::XmlParser::Parse(field.get(), name.c_str(), 24, name.c_str(), 24, kDir, sizeof kDir,
                                        file.c_str(), (unsigned)file.size() + 1, MMS::BUILD_OPTION_NONE) == 0 &&
                  field->linkBuild(1) == 0 && field->finishBuild(1) == 0;
        ok = ok && field->subscribe(6, kGuiSubscriber, 1, false) >= 0;
        // A failed field is dropped and the others are still built, so ok() can be false while
        // some models exist.
        if (!ok) {
            m_Ok = false;
            continue;
        }
        std::unique_ptr<ModelFramework::ModelCore> core(
            new ModelFramework::ModelCore(*field, true, nullptr, kGuiSubscriber));
        const std::string model = "/" + name;
        if (m_Collection->addModelName(model.c_str()) < 0 || m_Collection->installModel(*core, model.c_str()) < 0)
            m_Ok = false;
        // Moving the unique_ptr leaves the field where it is, so the reference given to the core
        // stays valid.
        m_Fields[name] = std::move(field);
        m_Cores[name] = std::move(core);
    }
}

// Cores leave the collection before they are destroyed, and they are destroyed before the fields
// they were built on. The fields are still alive for unsubscribe; the members then go in reverse
// order of declaration, fields before the mutex and the mutex before the OS wrapper.
DescriptorModels::~DescriptorModels() {
    for (auto& c : m_Cores) (void)m_Collection->uninstallModel(*c.second);
    m_Cores.clear();
    for (auto& f : m_Fields) (void)f.second->unsubscribe(kGuiSubscriber);
}

}  // namespace rig
