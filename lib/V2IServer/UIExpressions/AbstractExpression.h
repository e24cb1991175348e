// The common base of the value expressions: interface lookup by name,
// observers, binding to model data and the expression's own lifetime.
//
// An expression made on the heap lives as long as it has observers: its
// creator calls release() when done, which deletes it at once when nobody
// observes it, otherwise it deletes itself at the end of the first
// notification that leaves no observer. Model data handed to setModel is
// owned from then on (one reference each). No locks: binding, registration
// and notification run on one thread at a time; an observer may register and
// unregister observers from inside expressionChanged.
#ifndef V2ISERVER_UIEXPRESSIONS_ABSTRACTEXPRESSION_H
#define V2ISERVER_UIEXPRESSIONS_ABSTRACTEXPRESSION_H

#include <map>
#include <vector>

#include "V2IServer/UIExpressions/UIExpressionInterfaces.h"

namespace UIExpressions {

class AbstractExpression : public IUnknownExpression,
                           public IDependModelExpression,
                           public UIComponents::IModelDataObserver {
public:
    explicit AbstractExpression(IExpressionDestroyObserver* observer);
    ~AbstractExpression() override;
    AbstractExpression(const AbstractExpression&) = delete;
    AbstractExpression& operator=(const AbstractExpression&) = delete;

    // 0x80000002 for a null name, 0x80000007 for a name not answered.
    kerr_t queryInterface(const char* name, IExpression*& out) override;
    kerr_t registerObserver(IExpressionObserver& observer) override;
    // 0x80000002 when not registered; during a notification only marked.
    kerr_t unregisterObserver(IExpressionObserver& observer) override;
    kerr_t release() override;
    kerr_t setModel(UIComponents::IModelData* const* models, unsigned long count) override;
    kerr_t getModelSize(unsigned long& count) const override;
    kerr_t getModelArry(UIComponents::IModelData** out, unsigned long capacity) const override;
    kerr_t dataChanged(const UIComponents::IModelData& model, unsigned kind) override;

    kerr_t clearDestroyObserver(IExpressionDestroyObserver& observer);
    // Tells every observer; may delete the expression as its last act.
    void notify(int event);

    // Readers of the bound data: -1, 0, 0x80000002 or an invalid value for an
    // index beyond the binding or a null entry.
    int32_t state(unsigned long index) const;
    int valueType(unsigned long index) const;
    kerr_t setValue(const KVariant& value, unsigned long index);
    const KVariant& value(unsigned long index) const;
    const KVariant& defaultValue(unsigned long index) const;
    const KVariant& nominalValue(unsigned long index) const;
    const KVariant& minimumValue(unsigned long index) const;
    const KVariant& maximumValue(unsigned long index) const;

protected:
    virtual IExpression* queryInterfaceEvent(const char* name);
    // Accepts (0) or refuses (negative) a new binding.
    virtual kerr_t dataAssignEvent(unsigned long count);
    virtual kerr_t dataChangedEvent(unsigned long index, unsigned kind);

    // What every concrete expression does with a binding and a change.
    kerr_t acceptBinding(unsigned long count) const;
    kerr_t forwardChange(unsigned long index, unsigned kind);

private:
    UIComponents::IModelData* entry(unsigned long index) const;
    void dropBinding();

    IExpressionDestroyObserver* m_DestroyObserver;
    std::vector<UIComponents::IModelData*> m_Models;
    bool m_Notifying = false;
    std::map<IExpressionObserver*, bool> m_Observers;  // observer -> removed
};

// The bound value of the common getHandle and setHandle: kinds 0 to 4 (value,
// default, minimum, maximum, nominal) read as unsigned 32-bit.
kerr_t readBoundHandle(const AbstractExpression& e, unsigned& handle, unsigned kind);
// Kind 0 writes the handle; kinds 1 to 4 write that bound attribute as the value.
kerr_t writeBoundHandle(AbstractExpression& e, unsigned handle, unsigned kind);

}  // namespace UIExpressions

#endif
