// The node of the panel element model: the system root, views, entities
// and the console's own sections. An object lives in a parent/child tree
// (children not owned), is shown or hidden, binds up to 50 parameters by
// text address (inheriting its parent's model and expression collections),
// is told when their values change and owns object timers through the
// system's timer manager.
//
// Threads: the panel thread only.
#ifndef UI_HUISYSTEM_SYSTEM_HUIOBJECT_H
#define UI_HUISYSTEM_SYSTEM_HUIOBJECT_H

#include <list>
#include <vector>

#include "Expression/IExpressionCollection.h"
#include "ModelFramework/IModelData.h"
#include "ModelFramework/TempModelData.h"
#include "UI/HUISystem/HUIResult.h"
#include "UI/HUISystem/ObjectTimer.h"
#include "UI/HUISystem/System/HUIString.h"
#include "UI/HUISystem/System/ParameterAddressCache.h"

namespace HUISYSTEM {

class IHUISystem;

// Derived classes fit it to their role through the virtual methods: HUISystem, for one, names
// itself from getHUISystem and reports KIND_SYSTEM. Links to the parent, the children, the
// collections and the callback target are bare pointers, so the code that builds the tree must
// order the lifetimes.
class HUIObject : public ModelFramework::IModelDataObserver,
                  public ModelFramework::IModelNodeObserver,
                  public IObjectTimerObserver {
public:
    enum : unsigned int { MAX_PARAMETERS = 50 };
    // HUIView's constructor reads this value from its parent and stays attached only under
    // KIND_VIEW or KIND_SYSTEM; a parent answering KIND_ENTITY (1) is neither 2 nor 3, so the view
    // is detached.
    enum ObjectKind : unsigned int { KIND_OBJECT = 0, KIND_ENTITY = 1, KIND_VIEW = 2, KIND_SYSTEM = 3 };
    // 0 an ordinary refresh, 1 one caused by a recall.
    typedef unsigned int UpdateFactor;
    // A pointer to a member of HUIObject. A handler declared in a derived class has to be cast to
    // this type, and may then be called only on an object that really is of that class.
    typedef bool (HUIObject::*ModelValueChangedHandler)(HUIObject&, unsigned int, const ModelFramework::IModelData&);

    static const HUIString NullString;

    // A null parent makes a root, as HUISystem does.
    explicit HUIObject(HUIObject* parent);
    ~HUIObject() override;
    // A copy would list the same children under a second parent, so copying is ruled out.
    HUIObject(const HUIObject&) = delete;
    HUIObject& operator=(const HUIObject&) = delete;

    // Model notifications (the observers' operations); only reason 1 counts.
    void dataChanged(const ModelFramework::IModelData& data, unsigned int reason) override;
    void dataChanged(const ModelFramework::IModelDataCollection& collection, const unsigned int* address,
                     unsigned long size, unsigned int reason) override;
    virtual kerr_t onModelDataChanged(const ModelFramework::IModelData& data, unsigned int reason);
    virtual kerr_t onModelNodeChanged(const ModelFramework::IModelDataCollection& collection,
                                      const unsigned int* address, unsigned long size, unsigned int reason);

    // Virtual, so during construction it answers for the class being built and not for the final
    // one; ask it only of finished objects.
    virtual unsigned int objectKind() const { return KIND_OBJECT; }
    virtual kerr_t show();
    virtual kerr_t hide();
    virtual bool evaluateParameterAddress(const HUIObject& requester, HUIString& address) const;
    virtual bool hasParameterAddressEvaluator(const HUIObject& requester) const;
    virtual bool multiParameter() const { return true; }
    virtual kerr_t update(bool reload, bool whole, UpdateFactor factor);
    virtual bool modelValueChangedHandler(HUIObject& source, unsigned int slot, const ModelFramework::IModelData& data);
    virtual kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data);
    kerr_t onTimer(unsigned int id, unsigned int count) override;
    // HUISystem overrides this to return itself. HUIView calls through the result without a null
    // test, so an override must always return a real object.
    virtual IHUISystem* getHUISystem();
    virtual const IHUISystem* getHUISystem() const;
    virtual kerr_t checkVisibleState();

    // Null for the root and for a view whose parent was refused.
    HUIObject* parent() const { return m_Parent; }
    // The live list, not a copy: when a child is erased during a walk, the iterator to that child
    // becomes invalid.
    const std::list<HUIObject*>& children() const { return m_Children; }
    kerr_t setParent(HUIObject* parent);
    kerr_t addChild(HUIObject* child);
    kerr_t deleteChild(HUIObject* child);
    HUIObject* findChildByTag(unsigned int tag, unsigned int mask) const;

    kerr_t setCollections(ModelFramework::IModelDataCollection* models, Expression::IExpressionCollection* expressions);
    // Null on a HUISystem before initialize and after finalize; HUISystem::isInitialized tests
    // exactly this pointer.
    ModelFramework::IModelDataCollection* modelDataCollection() const { return m_Models; }
    Expression::IExpressionCollection* expressionCollection() const { return m_Expressions; }
    kerr_t setLocalCollections(ModelFramework::IModelDataCollection* models,
                               Expression::IExpressionCollection* expressions);
    ModelFramework::IModelDataCollection* localModelDataCollection() const;
    Expression::IExpressionCollection* localExpressionCollection() const;

    kerr_t setDebuggable(bool on);
    bool debuggable() const { return m_Debuggable; }
    // The object's own flag alone; it says nothing about the parents.
    bool isShown() const { return m_Shown; }
    bool isVisible() const;
    kerr_t setTag(unsigned int tag);
    unsigned int tag() const { return m_Tag; }
    void setHelpId(const HUIString& id) { m_HelpId = id; }
    const HUIString& helpId() const { return m_HelpId; }

    kerr_t setParameterList(const std::vector<HUIString>& names);
    kerr_t setParameterName(const HUIString& address, unsigned int index, bool update);
    kerr_t resizeParameterList(unsigned int index);
    const HUIString& parameterName(unsigned int index) const;
    // A reference into the object, so elements taken from it may dangle once the list is resized.
    const std::vector<HUIString>& parameterList() const { return m_Names; }
    // Counts cache slots, not names. The two are separate vectors, so do not use this as the
    // length of parameterList.
    unsigned long parameterCount() const { return m_Caches.size(); }
    ModelFramework::IModelData* modelData(unsigned int index) const;
    kerr_t modelData(ModelFramework::TempModelData& holder, const HUIString& address);
    kerr_t modelData(ModelFramework::TempModelData& holder, const unsigned int* address, unsigned long size) const;
    kerr_t setExpression(const Expression::IExpression* expression, unsigned int index, bool update);
    const Expression::IExpression* expression(unsigned int index) const;
    // HUIView::refreshView calls this with update set and factor 0 or 1 before its own
    // eventRefresh, so the view's refresh code runs after the addresses were refreshed.
    kerr_t refreshAddress(bool update, UpdateFactor factor);
    // Lets go of every bound datum (the names stay), before the models they
    // come from go away; setParameterName binds again.
    kerr_t unbindParameters();

    // Only the pointer is kept, so the target must outlive this object or be replaced first.
    void setCallbackTarget(HUIObject* target) { m_CallbackTarget = target; }
    void setModelValueChangedHandler(ModelValueChangedHandler handler) { m_Handler = handler; }

    // HUISystem has a timer manager only between initialize and finalize, and NullHUISystem has
    // none, so timers belong to the time between those two calls.
    kerr_t addTimer(unsigned int id, unsigned int periodMs, bool oneShot);
    kerr_t deleteTimer(unsigned int id, bool keepEntry);
    IObjectTimer* getTimer(unsigned int id);
    const IObjectTimer* getTimer(unsigned int id) const;

protected:
    // The system sets its own collections without passing them down.
    void setOwnCollections(ModelFramework::IModelDataCollection* models, Expression::IExpressionCollection* expressions) {
        // Touches just these two pointers and no child. HUISystem::finalize passes null for both,
        // which also ends its initialized state.
        m_Models = models;
        m_Expressions = expressions;
    }
    // Sets the flag without calling the virtual show or hide, so the HUISystem and HUIView
    // constructors can start hidden with no side effects.
    void setShownFlag(bool shown) { m_Shown = shown; }
    kerr_t offerChange(unsigned int slot, const ModelFramework::IModelData& data);

private:
    HUIObject* m_Parent = nullptr;
    std::list<HUIObject*> m_Children;
    ModelFramework::IModelDataCollection* m_Models = nullptr;
    Expression::IExpressionCollection* m_Expressions = nullptr;
    ModelFramework::IModelDataCollection* m_LocalModels = nullptr;
    Expression::IExpressionCollection* m_LocalExpressions = nullptr;
    std::vector<ParameterAddressCache> m_Caches;
    std::vector<HUIString> m_Names;
    unsigned int m_Tag = 0;
    // Plain objects start shown; systems and views switch this off in their constructors.
    bool m_Shown = true;
    bool m_Debuggable = true;
    HUIString m_HelpId;
    HUIObject* m_CallbackTarget = nullptr;
    ModelValueChangedHandler m_Handler = nullptr;
};

}  // namespace HUISYSTEM

#endif
