// A panel view and the holder that creates it on first use, in the least
// form the element system needs: a view hangs below the system or another
// view and starts hidden; the holder forwards the system's requests. The
// view's listener operations accept every event.
#ifndef UI_HUISYSTEM_SYSTEM_HUIVIEW_H
#define UI_HUISYSTEM_SYSTEM_HUIVIEW_H

#include "UI/HUISystem/System/HUIListeners.h"
#include "UI/HUISystem/System/HUIObject.h"
#include "UI/HUISystem/System/HUISystem.h"

namespace HUISYSTEM {

class HUIView : public HUIObject, public IHUISwitchEventListener {
public:
    explicit HUIView(HUIObject* parent);
    ~HUIView() override {}

    unsigned int objectKind() const override { return KIND_VIEW; }
    kerr_t entityChanged(const HUISwitch&, SwitchReason) override { return RES_NONE; }

    virtual kerr_t openView(const HUIOptions& options);
    virtual kerr_t refreshView(const HUIOptions& options);
    virtual kerr_t closeView();
    virtual kerr_t notification(const HUIOptions& options);
};

class ViewHolder {
public:
    ViewHolder(const char* name, bool keepInstance) : m_Name(name), m_Keep(keepInstance) {}
    virtual ~ViewHolder() { (void)destroy(); }
    ViewHolder(const ViewHolder&) = delete;
    ViewHolder& operator=(const ViewHolder&) = delete;

    virtual bool canOpen(const HUIOptions&) const { return true; }
    virtual bool canClose() const { return true; }
    virtual HUIView* createInstance(HUIObject*) { return nullptr; }

    const HUIString& name() const { return m_Name; }
    kerr_t initialize(HUIObject& parent) {
        m_Parent = &parent;
        return RES_NONE;
    }
    kerr_t getViewInstance();
    virtual kerr_t openView(const HUIOptions& options);
    virtual kerr_t refreshView(const HUIOptions& options);
    virtual kerr_t closeView();
    virtual kerr_t notification(const HUIOptions& options);
    kerr_t destroy();
    HUIView* view() const { return m_View; }

private:
    HUIString m_Name;
    HUIObject* m_Parent = nullptr;
    bool m_Keep;
    HUIView* m_View = nullptr;
};

}  // namespace HUISYSTEM

#endif
