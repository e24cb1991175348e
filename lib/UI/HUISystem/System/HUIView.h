// Panel views and the holders that create them. A view is a named layer of
// panel behaviour: it owns entities, hears their events and is opened,
// refreshed, notified and closed by name through the panel system. Each
// view class is registered through a holder, which creates its view on the
// first open and either keeps it or deletes it on close; the holder's
// ViewInfo (the name and the view memory) outlives the view.
//
// Threads: the panel thread only.
#ifndef UI_HUISYSTEM_SYSTEM_HUIVIEW_H
#define UI_HUISYSTEM_SYSTEM_HUIVIEW_H

#include <map>
#include <new>

#include "UI/HUISystem/System/HUIListeners.h"
#include "UI/HUISystem/System/HUIObject.h"
#include "UI/HUISystem/System/HUISystem.h"
#include "klib/KVariant.h"

namespace HUISYSTEM {

// The identity and the memory of a view: values that survive while the
// view is closed or deleted.
class ViewInfo {
public:
    explicit ViewInfo(const char* name) : m_Name(name) {}
    virtual ~ViewInfo() {}

    const HUIString& name() const { return m_Name; }
    kerr_t setViewMemory(const HUIString& key, const KVariant& value);
    // A key not stored yet is added with an invalid value.
    KVariant& getViewMemory(const HUIString& key);

private:
    HUIString m_Name;
    std::map<HUIString, KVariant> m_Memory;
};

// Abstract: a derived view answers faderMoved. A view hangs below the
// system or another view and starts hidden.
class HUIView : public HUIObject,
                public IHUISwitchEventListener,
                public IHUIFaderEventListener,
                public IHUIEncoderEventListener {
public:
    HUIView(ViewInfo& info, HUIObject* parent);
    ~HUIView() override {}

    unsigned int objectKind() const override { return KIND_VIEW; }
    kerr_t modelValueChanged(unsigned int, const ModelFramework::IModelData&) override { return RES_NONE; }

    virtual kerr_t eventOpen(const HUIOptions&) { return RES_NONE; }
    virtual kerr_t eventRefresh() { return RES_NONE; }
    virtual kerr_t eventOpened() { return RES_NONE; }
    virtual kerr_t eventClose() { return RES_NONE; }
    virtual kerr_t eventClosed() { return RES_NONE; }
    virtual kerr_t eventNotification(const HUIOptions&) { return RES_NONE; }
    kerr_t entityChanged(const HUISwitch&, IHUISwitchEventListener::SwitchReason) override { return RES_NONE; }
    kerr_t entityChanged(const HUIFader&, IHUIFaderEventListener::FaderReason) override { return RES_NONE; }
    kerr_t entityChanged(const HUIEncoder&, IHUIEncoderEventListener::EncoderReason) override { return RES_NONE; }

    ViewInfo& viewInfo() const { return m_Info; }
    // Open: eventOpen, a refresh, show, eventOpened; ERR_FATAL when a step fails.
    kerr_t openView(const HUIOptions& options);
    // "_Reason" "Recall" refreshes every binding below with factor 1.
    kerr_t refreshView(const HUIOptions& options);
    // Close: eventClose, hide, eventClosed; a failing eventClose keeps it shown.
    kerr_t closeView();
    kerr_t notification(const HUIOptions& options) { return eventNotification(options); }
    KVariant getCondition(const HUIString& name, bool* found) const;
    kerr_t getComponent(UIComponents::IUIComponent*& out, const HUIString& name) const;

private:
    ViewInfo& m_Info;
};

class ViewHolder {
public:
    ViewHolder(const char* name, bool keepInstance) : m_Info(name), m_Keep(keepInstance) {}
    virtual ~ViewHolder() { (void)destroy(); }
    ViewHolder(const ViewHolder&) = delete;
    ViewHolder& operator=(const ViewHolder&) = delete;

    virtual bool canOpen(const HUIOptions&) const { return true; }
    virtual bool canClose() const { return true; }
    virtual HUIView* createInstance(HUIObject*) { return nullptr; }

    kerr_t initialize(HUIObject& parent) {
        m_Parent = &parent;
        return RES_NONE;
    }
    ViewInfo& viewInfo() { return m_Info; }
    const ViewInfo& viewInfo() const { return m_Info; }
    const HUIString& name() const { return m_Info.name(); }
    // Creates the view when there is none; ERR without a parent or a view.
    kerr_t getViewInstance();
    virtual kerr_t openView(const HUIOptions& options);
    virtual kerr_t refreshView(const HUIOptions& options);
    // Without keep-instance the view is deleted after its close.
    virtual kerr_t closeView();
    virtual kerr_t notification(const HUIOptions& options);
    kerr_t destroy();
    HUIView* view() const { return m_View; }
    bool keepsInstance() const { return m_Keep; }

private:
    ViewInfo m_Info;
    HUIObject* m_Parent = nullptr;
    bool m_Keep;
    HUIView* m_View = nullptr;
};

// The holder of one view class, constructed as View(ViewInfo&, HUIObject*).
template <class View>
class DefaultViewHolder : public ViewHolder {
public:
    DefaultViewHolder(const char* name, bool keepInstance) : ViewHolder(name, keepInstance) {}
    HUIView* createInstance(HUIObject* parent) override { return new (std::nothrow) View(viewInfo(), parent); }
};

}  // namespace HUISYSTEM

#endif
