// Entities: the panel objects that drive physical elements. The elements
// of one key ("PNFD/Home": sub-CPU group, "/", element name) are shared by
// every entity that claims them through that key's entity stack; the stack
// connects its first visible entity in priority order (highest first, the
// later of equal priorities first) and disconnects the others, so that
// showing or hiding views hands the elements over.
//
// The stack registry is process-wide and unlocked: registration happens on
// the panel thread while the sub-CPUs are set up and taken down.
#ifndef UI_HUISYSTEM_SYSTEM_HUIENTITY_H
#define UI_HUISYSTEM_SYSTEM_HUIENTITY_H

#include <string>
#include <vector>

#include "UI/HUISystem/HUIElement.h"
#include "UI/HUISystem/System/HUIObject.h"

namespace HUISYSTEM {

class HUIEntity;
class HUIView;

class HUIEntityStack {
public:
    HUIEntityStack() {}
    HUIEntityStack(const HUIEntityStack& other) = default;
    HUIEntityStack& operator=(const HUIEntityStack& other) = default;
    // Disconnects every entity and detaches it from this stack.
    virtual ~HUIEntityStack();

    kerr_t registEntity(HUIEntity& entity);
    kerr_t unregistEntity(HUIEntity& entity);
    kerr_t refresh();
    kerr_t initialize(const std::vector<IUnknownElement*>& elements);
    kerr_t initialize(IUnknownElement* first, unsigned int count);

    const std::vector<HUIEntity*>& entities() const { return m_Entities; }
    const std::vector<IUnknownElement*>& elements() const { return m_Elements; }

private:
    std::vector<HUIEntity*> m_Entities;
    std::vector<IUnknownElement*> m_Elements;
};

kerr_t _registElements(const HUIString& group, const HUIString& element, const std::vector<IUnknownElement*>& elements);
kerr_t _unregistElements(const HUIString& group);
HUIEntityStack* _getEntityStack(const HUIString& key);

class HUIEntity : public HUIObject, public IHUIElementObserver {
public:
    explicit HUIEntity(HUIView* view);
    ~HUIEntity() override;

    unsigned int objectKind() const override { return KIND_ENTITY; }
    kerr_t checkVisibleState() override;
    kerr_t onModelDataChanged(const ModelFramework::IModelData& data, unsigned int reason) override;
    kerr_t onModelNodeChanged(const ModelFramework::IModelDataCollection& collection, const unsigned int* address,
                              unsigned long size, unsigned int reason) override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;

    kerr_t elementStateChanged(IHUIElement& element) override { return updateElement(element); }
    kerr_t elementRequestLogging(IHUIElement& element) override { return requestLogging(element); }

    virtual kerr_t reset() { return RES_NONE; }
    virtual kerr_t elementsMoved(const std::vector<IUnknownElement*>&) { return RES_NONE; }
    virtual kerr_t updateElement(IHUIElement&) { return RES_NONE; }
    virtual kerr_t requestLogging(IHUIElement&) { return RES_NONE; }

    kerr_t initialize(const char* key, unsigned int priority);
    kerr_t regist();
    kerr_t unregist();
    kerr_t connectElements();
    kerr_t disconnectElements();
    static kerr_t incOdoMeter(unsigned int& counter, unsigned int amount);

    const std::string& elementKey() const { return m_Key; }
    unsigned int priority() const { return m_Priority; }
    bool isConnected() const { return m_Connected; }
    HUIEntityStack* entityStack() const { return m_Stack; }
    const std::vector<IUnknownElement*>& elements() const { return m_Elements; }

private:
    friend class HUIEntityStack;

    std::string m_Key;
    HUIEntityStack* m_Stack = nullptr;
    std::vector<IUnknownElement*> m_Elements;
    unsigned int m_Priority = 0;
    bool m_Connected = false;
};

}  // namespace HUISYSTEM

#endif
