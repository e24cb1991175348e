/*
 * Binds a panel object to the parameter or node that its address text currently means. An address
 * passes through the owner and its ancestors, which may rewrite it, and the result is looked up in
 * a model collection where the owner is registered as observer. Setting a new address drops the
 * old binding first. Nothing unbinds when the cache is destroyed, so clear has to be called with
 * the same owner while both still exist.
 */
#include "UI/HUISystem/System/ParameterAddressCache.h"

#include "UI/HUISystem/HUIResult.h"
#include "UI/HUISystem/System/HUIObject.h"
#include "klib/klib_cfg.h"

namespace HUISYSTEM {

// Asks the owner first and then each parent; the nearest object that answers true decides. The
// original owner is passed at every level, so an ancestor knows for whom it evaluates.
bool ParameterAddressCache::evaluateParameterAddress(const HUIObject& owner, HUIString& address) {
    for (const HUIObject* o = &owner; o; o = o->parent())
        if (o->evaluateParameterAddress(owner, address)) return true;
    return false;
}

bool ParameterAddressCache::hasParameterAddressEvaluator(const HUIObject& owner) {
    for (const HUIObject* o = &owner; o; o = o->parent())
        if (o->hasParameterAddressEvaluator(owner)) return true;
    return false;
}

// The text is stored before anything can fail, so a later refresh can try again. RES_NONE does not
// mean that a parameter was found: an unresolved address also returns it, with modelData null.
kerr_t ParameterAddressCache::set(HUIObject& owner, const HUIString& address) {
    m_Address = address;
    HUIString evaluated(address);
    (void)evaluateParameterAddress(owner, evaluated);
    // An unchanged address is skipped only while something is bound; an earlier lookup that found
    // nothing is repeated.
    if (evaluated == m_Evaluated && (m_Data || !m_Node.empty())) return RES_NONE;
    if (refreshCache(owner, evaluated) < 0) return ERR;
    // Has to follow refreshCache, which empties this field while clearing.
    m_Evaluated = evaluated;
    return RES_NONE;
}

kerr_t ParameterAddressCache::refresh(HUIObject& owner) {
    if (!hasParameterAddressEvaluator(owner)) return RES_NONE;
    // Passes a copy because set assigns m_Address from its argument.
    return set(owner, HUIString(m_Address));
}

// The registrations are undone before the fields that identify them are reset, and the data is
// released only after the owner has stopped observing it.
void ParameterAddressCache::clearCache(HUIObject& owner, bool keepText) {
    if (m_Collection && !m_Node.empty())
        (void)m_Collection->unregisterNodeObserver(owner, m_Node.data(), m_Node.size());
    if (m_Data) {
        (void)m_Data->unregisterObserver(owner);
        (void)m_Data->release();
    }
    m_Collection = nullptr;
    m_Node.clear();
    m_Data = nullptr;
    m_Expression = nullptr;
    m_Evaluated.clear();
    if (!keepText) m_Address.clear();
}

// The address must not refer to m_Evaluated, which is emptied before the text is read.
kerr_t ParameterAddressCache::refreshCache(HUIObject& owner, const HUIString& address) {
    clearCache(owner, true);
    if (address.isEmpty()) return ERR;
    // A leading $ selects the owner's local collections and is not part of the lookup: "$abc"
    // searches for "abc" with length 3.
    const bool local = address[0] == '$';
    const char* text = address.c_str() + (local ? 1 : 0);
    const unsigned long length = address.size() - (local ? 1 : 0);
    ModelFramework::IModelDataCollection* models =
        local ? owner.localModelDataCollection() : owner.modelDataCollection();
    Expression::IExpressionCollection* expressions =
        local ? owner.localExpressionCollection() : owner.expressionCollection();
    if (!models) return ERR;
    m_Collection = models;
    unsigned int kind = 0;
    if (models->isNodeAddress(text, length)) {
        const unsigned int size = models->numberAddressSize();
        std::vector<unsigned int> number(size ? size : 1, 0);
        if (size && models->stringToNumber(number.data(), number.size(), text, length) >= 0) {
            m_Node = number;
            (void)models->registerNodeObserver(owner, m_Node.data(), m_Node.size());
            // Fetched just to learn the node's kind and released at once; changes arrive through
            // the node observer.
            ModelFramework::IModelData* node = nullptr;
            if (models->getModelData(node, m_Node.data(), m_Node.size()) >= 0 && node) {
                kind = node->kind();
                (void)node->release();
            }
        }
    } else {
        ModelFramework::IModelData* data = nullptr;
        if (models->getModelData(data, text, length) >= 0 && data) {
            kind = data->kind();
            (void)data->registerObserver(owner);
            // Keeps the reference from getModelData until clearCache releases it.
            m_Data = data;
        }
    }
    // An address that resolved to nothing asks for kind 0. This also replaces an expression given
    // through setExpression.
    m_Expression = expressions ? expressions->get(kind) : nullptr;
    return RES_NONE;
}

// A one-off lookup that leaves the slot's binding alone and takes the address as given, without
// evaluation. A node address yields an empty holder with RES_NONE, so the caller must check the
// holder as well as the status.
kerr_t ParameterAddressCache::tempModelData(ModelFramework::TempModelData& holder, HUIObject& owner,
                                            const HUIString& address) const {
    if (address.isEmpty() || !owner.modelDataCollection()) return ERR;
    ModelFramework::IModelDataCollection* models = owner.modelDataCollection();
    if (models->isNodeAddress(address.c_str(), address.size())) {
        K_DBGBRK();
        (void)holder.initialize(nullptr);
        return RES_NONE;
    }
    ModelFramework::IModelData* data = nullptr;
    (void)models->getModelData(data, address.c_str(), address.size());
    (void)holder.initialize(data);
    return RES_NONE;
}

}  // namespace HUISYSTEM
