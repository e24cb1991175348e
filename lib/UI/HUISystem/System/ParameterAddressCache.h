// One parameter slot of a panel object: the address text set for it, the
// address it evaluated to and the binding made for that address (a
// parameter observed by the owner, or a node observed as a whole), and the
// expression of the parameter's kind. A re-evaluation to the same address
// does no lookup.
#ifndef UI_HUISYSTEM_SYSTEM_PARAMETERADDRESSCACHE_H
#define UI_HUISYSTEM_SYSTEM_PARAMETERADDRESSCACHE_H

#include <vector>

#include "Expression/IExpression.h"
#include "ModelFramework/IModelData.h"
#include "ModelFramework/TempModelData.h"
#include "UI/HUISystem/System/HUIString.h"
#include "klib/klib_status.h"

namespace HUISYSTEM {

class HUIObject;

class ParameterAddressCache {
public:
    ParameterAddressCache() {}

    kerr_t set(HUIObject& owner, const HUIString& address);
    // Again from the stored address, when some object may rewrite it.
    kerr_t refresh(HUIObject& owner);
    kerr_t tempModelData(ModelFramework::TempModelData& holder, HUIObject& owner, const HUIString& address) const;
    void clear(HUIObject& owner) { clearCache(owner, false); }
    void clearCache(HUIObject& owner, bool keepText);
    static bool evaluateParameterAddress(const HUIObject& owner, HUIString& address);
    static bool hasParameterAddressEvaluator(const HUIObject& owner);

    const HUIString& address() const { return m_Address; }
    const HUIString& evaluated() const { return m_Evaluated; }
    ModelFramework::IModelData* modelData() const { return m_Data; }
    const std::vector<unsigned int>& nodeAddress() const { return m_Node; }
    ModelFramework::IModelDataCollection* collection() const { return m_Collection; }
    const Expression::IExpression* expression() const { return m_Expression; }
    void setExpression(const Expression::IExpression* expression) { m_Expression = expression; }

private:
    kerr_t refreshCache(HUIObject& owner, const HUIString& address);

    HUIString m_Address;
    HUIString m_Evaluated;
    ModelFramework::IModelDataCollection* m_Collection = nullptr;
    std::vector<unsigned int> m_Node;
    ModelFramework::IModelData* m_Data = nullptr;
    const Expression::IExpression* m_Expression = nullptr;
};

}  // namespace HUISYSTEM

#endif
