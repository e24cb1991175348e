/*
 * Spreads one address space over several model cores: the leading name of a text address, or the
 * first word of a number address, picks a slot, and the slot's core gets what is left. Text goes
 * through slotOf and rest, numbers through route, so a core sees addresses in its own form. A name
 * has to be added before a core can be installed under it. For node observers the collection
 * registers itself with the core, receives the notice in dataChanged and passes it on through
 * relay with the slot index put back in front.
 */
#include "ModelFramework/ModelCoreCollection.h"

#include <string.h>

#include "ModelFramework/ModelCore.h"
#include "ModelFramework/ModelShared_p.h"

namespace ModelFramework {

namespace {

constexpr unsigned int kRootOnly = 0x80000004;
constexpr unsigned int kNoModel = 0x8000000d;

// Lets the core list its root's children: a core refuses a path of length 0.
const char kCoreRoot[] = "";

}  // namespace

// Two words hold the shortest address, a slot index and a core address of length 0.
ModelCoreCollection::ModelCoreCollection() : m_AddressSize(2) {}

kerr_t ModelCoreCollection::addModelName(const char* name) {
    if (name == nullptr) return (kerr_t)kNull;
    for (const Slot& slot : m_Slots)
        if (slot.name == name) return (kerr_t)kArg;
    // Slots are only appended, so a slot index inside a number address handed out earlier keeps
    // its meaning.
    m_Slots.push_back(Slot{nullptr, name});
    return 0;
}

kerr_t ModelCoreCollection::installModel(ModelCore& core, const char* name) {
    if (name == nullptr) return (kerr_t)kNull;
    for (unsigned int u = 0; u < m_Slots.size(); ++u) {
        if (m_Slots[u].name != name) continue;
        if (m_Slots[u].core != nullptr) return (kerr_t)kArg;
        m_Slots[u].core = &core;
        // One word more than the core needs, for the slot index. The maximum only grows;
        // uninstalling a core does not shrink it.
        const unsigned int size = core.numberAddressSize() + 1;
        if (size > m_AddressSize) m_AddressSize = size;
        const unsigned int root[1] = {0};
        relay(u, root, 1, REASON_DETACHED);
        return 0;
    }
    return (kerr_t)kArg;
}

kerr_t ModelCoreCollection::uninstallModel(ModelCore& core) {
    for (unsigned int u = 0; u < m_Slots.size(); ++u) {
        if (m_Slots[u].core != &core) continue;
        const unsigned int root[1] = {0};
        // Sent while the slot still holds the core, so that an observer can still read through the
        // collection during the notice. The address {0} matches only observers of the model's root
        // node, key [u, 0].
        relay(u, root, 1, REASON_DETACHED);
        m_Slots[u].core = nullptr;
        // The core must stop calling the collection for these nodes before the entries go. The key
        // without its slot word is the address the core knows, and it lives in the entry, so the
        // erase comes last.
        for (auto it = m_NodeObservers.begin(); it != m_NodeObservers.end();) {
            if (it->first[0] != u) {
                ++it;
                continue;
            }
            (void)core.unregisterNodeObserver(*this, it->first.data() + 1, it->first.size() - 1);
            it = m_NodeObservers.erase(it);
        }
        return 0;
    }
    return (kerr_t)kEmpty;
}

// Gives RootIndex for empty text or "/", and the slot count for null or an unknown name. RootIndex
// is also larger than the slot count, so callers that treat the root differently have to test for
// it first.
unsigned int ModelCoreCollection::slotOf(const char* text, size_t n) const {
    if (text == nullptr) return (unsigned int)m_Slots.size();
    if (n == 0 || (n == 1 && text[0] == '/')) return RootIndex;
    for (unsigned int u = 0; u < m_Slots.size(); ++u) {
        const std::string& name = m_Slots[u].name;
        // The size test keeps memcmp within the text. The name must end where the text ends or at
        // a slash, so "/Mixing" matches "/Mixing/Gain" but not "/Mixing2".
        if (name.size() <= n && memcmp(text, name.data(), name.size()) == 0 &&
            (name.size() == n || text[name.size()] == '/'))
            return u;
    }
    return (unsigned int)m_Slots.size();
}

unsigned int ModelCoreCollection::indexOfModels(const char* text) const {
    return slotOf(text, text != nullptr ? strlen(text) : 0);
}

// Expects a slot that slotOf matched to this text. For "/Mixing/Gain" n is 12 and the name takes
// 7, so the result points 8 characters in, with length 4. It points into the caller's text and
// lives no longer than that.
const char* ModelCoreCollection::rest(const char* text, size_t n, unsigned int slot, unsigned long* length) const {
    const size_t taken = m_Slots[slot].name.size();
    if (n <= taken) {
        *length = sizeof kCoreRoot;
        // The length here is 1, the terminator, since the core would refuse 0.
        return kCoreRoot;
    }
    *length = (unsigned long)strnlen(text + taken + 1, n - taken - 1);
    return text + taken + 1;
}

// Fills core only when the address is long enough and its slot exists; an existing slot without a
// core gives kEmpty. The two words required are the slot index and the core's own count word.
unsigned int ModelCoreCollection::route(const unsigned int* address, unsigned long length, ModelCore** core) const {
    if (address == nullptr) return kNull;
    if (length < 2) return kEmpty;
    if (address[0] == RootIndex || address[0] >= m_Slots.size()) return kNoModel;
    *core = m_Slots[address[0]].core;
    return *core == nullptr ? kEmpty : 0;
}

// A colon marks an index, so text without one names a node. The length is ignored, which means the
// text must be null-terminated.
bool ModelCoreCollection::isNodeAddress(const char* text, unsigned long) const {
    return text != nullptr && strchr(text, ':') == nullptr;
}

kerr_t ModelCoreCollection::getModelData(IModelData*& out, const char* text, unsigned long length) {
    const size_t n = text != nullptr ? strnlen(text, length) : 0;
    const unsigned int u = slotOf(text, n);
    if (u == RootIndex || u >= m_Slots.size()) return (kerr_t)kNoModel;
    // A bare model name has no data object. This is tested before the core, so the answer is the
    // same for a slot that has none.
    if (n == m_Slots[u].name.size()) return (kerr_t)kRootOnly;
    if (m_Slots[u].core == nullptr) return (kerr_t)kEmpty;
    unsigned long restLength = 0;
    const char* coreText = rest(text, n, u, &restLength);
    return m_Slots[u].core->getModelData(out, coreText, restLength);
}

kerr_t ModelCoreCollection::getModelData(IModelData*& out, const unsigned int* address, unsigned long length) {
    if (address == nullptr) return (kerr_t)kNull;
    if (length < 2) return (kerr_t)kEmpty;
    // Answered before route, which would report the collection root as kNoModel.
    if (address[0] == RootIndex) return (kerr_t)kRootOnly;
    ModelCore* core = nullptr;
    const unsigned int rc = route(address, length, &core);
    if (rc != 0) return (kerr_t)rc;
    return core->getModelData(out, address + 1, length - 1);
}

kerr_t ModelCoreCollection::setValue(const unsigned int* address, unsigned long length, const KVariant& value,
                                     unsigned char tag) {
    ModelCore* core = nullptr;
    const unsigned int rc = route(address, length, &core);
    if (rc != 0) return (kerr_t)rc;
    return core->setValue(address + 1, length - 1, value, tag);
}

KVariant ModelCoreCollection::value(const unsigned int* address, unsigned long length, bool clearChange,
                                    unsigned char* tag, unsigned int* result) const {
    ModelCore* core = nullptr;
    unsigned int rc = route(address, length, &core);
    // The reading calls report an unknown model as kEmpty, while setValue passes kNoModel on.
    if (rc == kNoModel) rc = kEmpty;
    if (rc != 0) {
        put(result, rc);
        return ModelCore::NullValue;
    }
    return core->value(address + 1, length - 1, clearChange, tag, result);
}

// An address that cannot be routed gives 0, the same as a depth of 0.
unsigned int ModelCoreCollection::depthOfNumberAddress(const unsigned int* address, unsigned long length) const {
    ModelCore* core = nullptr;
    if (route(address, length, &core) != 0) return 0;
    return core->depthOfNumberAddress(address + 1, length - 1);
}

unsigned int ModelCoreCollection::sizeOfAddressNumber(const unsigned int* address, unsigned long length,
                                                      unsigned int level, unsigned int* result) const {
    ModelCore* core = nullptr;
    unsigned int rc = route(address, length, &core);
    if (rc == kNoModel) rc = kEmpty;
    if (rc != 0) {
        put(result, rc);
        return 0;
    }
    return core->sizeOfAddressNumber(address + 1, length - 1, level, result);
}

kerr_t ModelCoreCollection::setAddressNumber(unsigned int* address, unsigned long length, unsigned int level,
                                             unsigned int index) const {
    if (address == nullptr) return (kerr_t)kNull;
    if (length < 2) return (kerr_t)kEmpty;
    // A model's root has no level to set. Coming before route, this also answers [RootIndex, 0]
    // with kRootOnly.
    if (address[1] == 0) return (kerr_t)kRootOnly;
    ModelCore* core = nullptr;
    const unsigned int rc = route(address, length, &core);
    if (rc != 0) return (kerr_t)rc;
    return core->setAddressNumber(address + 1, length - 1, level, index);
}

unsigned int ModelCoreCollection::addressNumber(const unsigned int* address, unsigned long length, unsigned int level,
                                                unsigned int* result) const {
    ModelCore* core = nullptr;
    unsigned int rc = route(address, length, &core);
    if (rc == kNoModel) rc = kEmpty;
    if (rc != 0) {
        put(result, rc);
        return 0;
    }
    return core->addressNumber(address + 1, length - 1, level, result);
}

// The largest size needed by the cores installed so far, and at least 2.
unsigned int ModelCoreCollection::numberAddressSize(unsigned int* result) const {
    put(result, 0);
    return m_AddressSize;
}

kerr_t ModelCoreCollection::stringToNumber(unsigned int* address, unsigned long capacity, const char* text,
                                           unsigned long length) {
    if (address == nullptr) return (kerr_t)kNull;
    if (capacity < 2) return (kerr_t)kCapacity;
    if (text == nullptr) return (kerr_t)kNull;
    const size_t n = strnlen(text, length);
    const unsigned int u = slotOf(text, n);
    // Both words are written before the name is judged, hence the capacity check above. With
    // "/Mixing" in the second slot the text "/Mixing" gives [1, 0]; after an unknown name the
    // first word holds the slot count.
    address[0] = u;
    address[1] = 0;
    if (u == RootIndex) return 0;
    if (u >= m_Slots.size()) return (kerr_t)kNoModel;
    // The name alone is complete as [u, 0], even while the slot has no core.
    if (n == m_Slots[u].name.size()) return 0;
    if (m_Slots[u].core == nullptr) return (kerr_t)kEmpty;
    unsigned long restLength = 0;
    const char* coreText = rest(text, n, u, &restLength);
    return m_Slots[u].core->stringToNumber(address + 1, capacity - 1, coreText, restLength);
}

unsigned int ModelCoreCollection::sizeOfChildNodes(const char* path, unsigned long length, unsigned int* result) {
    if (path == nullptr) {
        put(result, kNull);
        return 0;
    }
    const size_t n = strnlen(path, length);
    // Without this test a zero length would leave n at 0 and slotOf would take it for the root. An
    // empty string passed with length 1 does reach the root.
    if (length == 0) {
        put(result, kNoModel);
        return 0;
    }
    const unsigned int u = slotOf(path, n);
    if (u == RootIndex) {
        put(result, 0);
        return (unsigned int)m_Slots.size();
    }
    if (u >= m_Slots.size() || m_Slots[u].core == nullptr) {
        put(result, u >= m_Slots.size() ? kNoModel : kEmpty);
        return 0;
    }
    unsigned long restLength = 0;
    const char* corePath = rest(path, n, u, &restLength);
    return m_Slots[u].core->sizeOfChildNodes(corePath, restLength, result);
}

// The size reported for a model name includes the terminator. The pointer refers to the slot's own
// string, which a later addModelName may move.
const char* ModelCoreCollection::childNodeName(const char* path, unsigned long length, unsigned int index,
                                               unsigned long* nameSize, unsigned int* result) {
    unsigned int rc = 0;
    const size_t n = path != nullptr ? strnlen(path, length) : 0;
    // The 0 is only a filler for unusable paths; the chain below turns those away before u is
    // used.
    const unsigned int u = path != nullptr && length != 0 ? slotOf(path, n) : 0;
    if (path == nullptr)
        rc = kNull;
    else if (length == 0)
        rc = kNoModel;
    else if (u == RootIndex) {
        if (index >= m_Slots.size()) {
            rc = kNoModel;
        } else {
            if (nameSize != nullptr) *nameSize = m_Slots[index].name.size() + 1;
            put(result, 0);
            return m_Slots[index].name.c_str();
        }
    } else if (u >= m_Slots.size())
        rc = kNoModel;
    else if (m_Slots[u].core == nullptr)
        rc = kEmpty;
    if (rc != 0) {
        // A failure gives an empty string, whose size with terminator is 1.
        if (nameSize != nullptr) *nameSize = 1;
        put(result, rc);
        return "";
    }
    unsigned long restLength = 0;
    const char* corePath = rest(path, n, u, &restLength);
    return m_Slots[u].core->childNodeName(corePath, restLength, index, nameSize, result);
}

// Children of the collection root are models, not nodes of a core, so there they give 0 with
// kEmpty.
unsigned int ModelCoreCollection::childNodeNumberSize(const char* path, unsigned long length, unsigned int index,
                                                      unsigned int* result) {
    unsigned int rc = 0;
    const size_t n = path != nullptr ? strnlen(path, length) : 0;
    const unsigned int u = path != nullptr && length != 0 ? slotOf(path, n) : 0;
    if (path == nullptr)
        rc = kNull;
    else if (length == 0)
        rc = kNoModel;
    else if (u == RootIndex)
        rc = kEmpty;
    else if (u >= m_Slots.size())
        rc = kNoModel;
    else if (m_Slots[u].core == nullptr)
        rc = kEmpty;
    if (rc != 0) {
        put(result, rc);
        return 0;
    }
    unsigned long restLength = 0;
    const char* corePath = rest(path, n, u, &restLength);
    return m_Slots[u].core->childNodeNumberSize(corePath, restLength, index, result);
}

// No lengths are passed, so both addresses must be complete. Slots without a core compare unequal
// even for identical addresses, and so do two collection roots.
bool ModelCoreCollection::isEqualNode(const unsigned int* a, const unsigned int* b) const {
    if (a == nullptr || b == nullptr || a[0] >= m_Slots.size() || b[0] >= m_Slots.size() || a[0] != b[0]) return false;
    const ModelCore* core = m_Slots[a[0]].core;
    return core != nullptr && core->isEqualNode(a + 1, b + 1);
}

kerr_t ModelCoreCollection::registerNodeObserver(IModelNodeObserver& observer, const unsigned int* address,
                                                 unsigned long length) {
    if (address == nullptr) return (kerr_t)kNull;
    if (length < 2) return (kerr_t)kEmpty;
    Key key;
    if (address[0] == RootIndex) {
        if (address[1] != 0) return (kerr_t)kNoModel;
        key = Key{RootIndex, 0};
    } else {
        ModelCore* core = nullptr;
        const unsigned int rc = route(address, length, &core);
        if (rc != 0) return (kerr_t)rc;
        // The collection registers itself, not the observer, so the core's notice comes back
        // through dataChanged. This precedes the table entry, so a refusal leaves no entry behind.
        const kerr_t registered = core->registerNodeObserver(*this, address + 1, length - 1);
        if (registered < 0) return registered;
        // The second word counts the node words after it: [1, 2, 5, 7] is a key of 2 + 2 words,
        // and anything beyond is left out.
        key = Key(address, address + address[1] + 2);
    }
    (void)m_NodeObservers[key].observers.add(&observer, false);
    return 0;
}

kerr_t ModelCoreCollection::unregisterNodeObserver(IModelNodeObserver& observer, const unsigned int* address,
                                                   unsigned long length) {
    if (address == nullptr) return (kerr_t)kNull;
    if (length < 2) return (kerr_t)kEmpty;
    if (address[0] == RootIndex || address[0] >= m_Slots.size()) return (kerr_t)kNoModel;
    // Too short to hold the words its count promises, so the key below is not built from it. Like
    // an unknown node, this counts as nothing to remove.
    if (length < address[1] + 2ul) return 0;
    auto it = m_NodeObservers.find(Key(address, address + address[1] + 2));
    if (it == m_NodeObservers.end()) return 0;
    (void)it->second.observers.remove(&observer, false);
    // While relay is passing a notice through this entry it must not be erased; relay does the
    // clean-up once its pass is over.
    if (it->second.notifying || !it->second.observers.empty()) return 0;
    m_NodeObservers.erase(it);
    if (m_Slots[address[0]].core != nullptr)
        (void)m_Slots[address[0]].core->unregisterNodeObserver(*this, address + 1, length - 1);
    return 0;
}

// The notice carries only the core's address, so the slot index is found by comparing the source
// with the installed cores.
void ModelCoreCollection::dataChanged(const IModelDataCollection& source, const unsigned int* address,
                                      unsigned long length, unsigned int reason) {
    if (address == nullptr || length == 0) return;
    for (unsigned int u = 0; u < m_Slots.size(); ++u)
        if (m_Slots[u].core == &source) relay(u, address, length, reason);
}

void ModelCoreCollection::relay(unsigned int u, const unsigned int* address, unsigned long length,
                                unsigned int reason) {
    if (length < address[0] + 1ul) return;
    // The key stops after the node words, while full keeps the whole address for the observers.
    // For slot 1 and the core address {2, 5, 7, 9} the key is [1, 2, 5, 7] and full is [1, 2, 5,
    // 7, 9].
    Key key(1, u);
    key.insert(key.end(), address, address + address[0] + 1);
    auto it = m_NodeObservers.find(key);
    if (it == m_NodeObservers.end()) return;
    Key full(1, u);
    full.insert(full.end(), address, address + length);
    // Map entries do not move, so this reference survives observers registering for other nodes
    // during the pass.
    NodeKey& entry = it->second;
    // An observer may cause another notice for the same node. Only the outermost call clears the
    // flag and cleans up, as the calls around a nested one are still using the entry.
    const bool outer = !entry.notifying;
    entry.notifying = true;
    entry.observers.pass(
        [&](IModelNodeObserver& observer) { observer.dataChanged(*this, full.data(), full.size(), reason); });
    if (!outer) return;
    entry.notifying = false;
    if (!entry.observers.empty()) return;
    // Completes the removal that unregisterNodeObserver put off. key is a local copy, so it can
    // still name the node to the core after the entry is gone.
    m_NodeObservers.erase(it);
    if (u < m_Slots.size() && m_Slots[u].core != nullptr)
        (void)m_Slots[u].core->unregisterNodeObserver(*this, key.data() + 1, key.size() - 1);
}

}  // namespace ModelFramework
