#include "UI/GUISystem/gui_GUISystem.h"

#include <QCoreApplication>

#include "UI/GUISystem/gui_View.h"
#include "klib/klib_cfg.h"

namespace UIWidgets {

namespace {
const char kGUISystemSource[] = "lib/UI/GUISystem/gui_GUISystem";
}

NullGUISystem& NullGUISystem::getInstance() {
    static NullGUISystem system;
    return system;
}

GUISystem::GUISystem(ModelFramework::IModelDataCollection& models,
                     const Expression::IExpressionCollection& expressions)
    : QObject(QCoreApplication::instance()), m_Models(models), m_Expressions(expressions) {
    registerEventTypes();
    setObjectName(QStringLiteral("GUISystem"));
}

GUISystem::~GUISystem() {}

kerr_t GUISystem::addCourse(ViewCourse& course) {
    for (ViewCourse* c : m_Courses) {
        if (c == &course) return ERR;
    }
    m_Courses.push_back(&course);
    return RES_NONE;
}

kerr_t GUISystem::addViewHolder(ViewHolder& holder) {
    m_Holders[holder.viewInfo().viewName()] = &holder;
    return holder.initialize(*this);
}

kerr_t GUISystem::addViewHolder(ViewHolder* holder) { return holder ? addViewHolder(*holder) : ERR; }

kerr_t GUISystem::registComponent(UIComponents::IUIComponent& component, const QString& name) {
    if (m_Components.count(name)) return ERR;
    m_Components[name] = &component;
    return RES_NONE;
}

kerr_t GUISystem::getComponent(UIComponents::IUIComponent*& out, const QString& name) const {
    auto it = m_Components.find(name);
    if (it == m_Components.end()) {
        out = nullptr;
        return ERR;
    }
    out = it->second;
    return RES_NONE;
}

QVariant GUISystem::getCondition(const QString&, bool*) const { return QVariant(); }

kerr_t GUISystem::installProbe(Performance::IProbe* probe) {
    m_Probe = probe;
    return RES_NONE;
}

kerr_t GUISystem::finalize() {
    m_Finalized = true;
    return RES_NONE;
}

ViewCourse& GUISystem::viewCourse(unsigned index) const {
    if (index >= m_Courses.size() || !m_Courses[index]) return NullViewCourse::getInstance();
    return *m_Courses[index];
}

ViewCourse& GUISystem::viewCourse(const QString& courseName) const {
    for (ViewCourse* c : m_Courses) {
        if (c && c->name() == courseName) return *c;
    }
    return NullViewCourse::getInstance();
}

ViewLayer& GUISystem::viewLayer(const QString& layerName) const {
    for (ViewCourse* c : m_Courses) {
        if (!c) continue;
        ViewLayer& l = c->layer(layerName);
        if (!l.isNull()) return l;
    }
    return NullViewLayer::getInstance();
}

ViewCourse& GUISystem::layerToCourse(const QString& layerName) const {
    for (ViewCourse* c : m_Courses) {
        if (c && c->contains(layerName)) return *c;
    }
    return NullViewCourse::getInstance();
}

ViewHolder* GUISystem::viewHolder(const QString& viewName) const {
    auto it = m_Holders.find(viewName);
    return it == m_Holders.end() ? nullptr : it->second;
}

ViewCourse& GUISystem::viewToCourse(const QString& viewName) const {
    ViewHolder* h = viewHolder(viewName);
    return h ? layerToCourse(h->viewInfo().layerName()) : NullViewCourse::getInstance();
}

ViewLayer& GUISystem::viewToLayer(const QString& viewName) const {
    ViewHolder* h = viewHolder(viewName);
    return h ? viewLayer(h->viewInfo().layerName()) : NullViewLayer::getInstance();
}

ViewHolder* GUISystem::viewOnLayer(const QString& layerName) const {
    const ViewLayer& l = viewLayer(layerName);
    if (l.isNull() || l.viewName().isEmpty()) return nullptr;
    return viewHolder(l.viewName());
}

kerr_t GUISystem::openView(const QString& viewName, const ViewOptions& options) {
    ViewOptions copy = options;
    ViewCourse& course = viewToCourse(viewName);
    if (course.isNull()) return ERR;
    ViewLayer& layer = viewToLayer(viewName);
    if (layer.isNull()) return ERR;
    ViewHolder* holder = viewHolder(viewName);
    if (!holder) return ERR;
    if (!layer.viewName().isEmpty()) {
        copy[QStringLiteral("_OldViewName")] = layer.viewName();
        if (closeView(layer.name(), QString()) < 0) return ERR;
    }
    if (!holder->canOpen(copy)) return ERR;
    if (holder->getViewInstance() < 0) {
        (void)klib_cfg_dbgbrk(kGUISystemSource, __LINE__);
        return ERR;
    }
    (void)layer.setViewName(viewName);
    QRect rect;
    (void)layer.calcViewGeometry(rect, holder->viewInfo().viewOriginalSize());
    (void)sortAllViewOrder(course);
    if (holder->openView(rect, copy) < 0) {
        // The layer must not name a view that is not open; an instance that
        // nothing will close is dropped rather than left behind.
        (void)layer.clearViewName();
        if (!holder->keepInstance()) (void)holder->destroy();
        return ERR;
    }
    (void)viewOpened(layer.name(), viewName);
    return RES_NONE;
}

kerr_t GUISystem::closeView(const QString& layerName, const QString& viewName) {
    ViewLayer& layer = viewLayer(layerName);
    if (layer.isNull()) return ERR;
    if (layer.viewName().isEmpty()) return RES_NONE;
    if (!viewName.isEmpty() && viewName != layer.viewName()) return ERR;
    ViewHolder* holder = viewHolder(layer.viewName());
    if (!holder) return ERR;
    ViewCourse& course = layerToCourse(layerName);
    if (course.isNull()) return ERR;
    if (!holder->canClose()) return ERR;
    QStringList children;
    (void)course.childLayers(children, layer.name());
    if (getCloseLayerList(children, layer.name()) >= 0) {
        kerr_t combined = RES_NONE;
        for (const QString& child : children) combined |= closeView(child, QString());
        if (combined < 0) {
            (void)klib_cfg_dbgbrk(kGUISystemSource, __LINE__);
            return ERR;
        }
    }
    if (holder->closeView() < 0) return ERR;
    const QString closed = layer.viewName();
    (void)layer.clearViewName();
    (void)viewClosed(layer.name(), closed);
    return RES_NONE;
}

kerr_t GUISystem::refreshView(const QString& viewName) {
    if (viewName.isNull()) {
        bool failed = false;
        for (ViewCourse* c : m_Courses) {
            if (!c) continue;
            for (ViewLayer* l : c->layers()) {
                if (l->viewName().isEmpty()) continue;
                ViewHolder* h = viewHolder(l->viewName());
                if (h && h->refreshView() < 0) failed = true;
            }
        }
        return failed ? ERR : RES_NONE;
    }
    ViewLayer& layer = viewToLayer(viewName);
    if (layer.isNull()) return ERR;
    if (layer.viewName() != viewName) return RES_NONE;
    ViewHolder* h = viewHolder(viewName);
    return (h && h->refreshView() >= 0) ? RES_NONE : ERR;
}

kerr_t GUISystem::notification(const ViewOptions& options, const QString& layerName, const QString& viewName) {
    ViewLayer& layer = viewLayer(layerName);
    if (layer.isNull()) {
        kerr_t combined = RES_NONE;
        for (ViewCourse* c : m_Courses) {
            if (!c) continue;
            for (ViewLayer* l : c->layers()) {
                if (l->viewName().isEmpty()) continue;
                if (ViewHolder* h = viewHolder(l->viewName())) combined |= h->notification(options);
            }
        }
        return combined;
    }
    if (layer.viewName().isEmpty()) return ERR;
    if (!viewName.isEmpty() && viewName != layer.viewName()) return ERR;
    ViewHolder* h = viewHolder(layer.viewName());
    if (!h) return ERR;
    if (layerToCourse(layerName).isNull()) return ERR;
    (void)h->notification(options);
    return RES_NONE;
}

kerr_t GUISystem::sendOpenViewEvent(const QString& viewName, const ViewOptions& options, bool post) {
    if (post) {
        postEventFromAnyThread(this, new GUIOpenViewEvent(viewName, options));
    } else {
        GUIOpenViewEvent e(viewName, options);
        QCoreApplication::sendEvent(this, &e);
    }
    return RES_NONE;
}

kerr_t GUISystem::sendRefreshViewEvent(const QString& viewName, bool post) {
    if (post) {
        postEventFromAnyThread(this, new GUIRefreshViewEvent(viewName));
    } else {
        GUIRefreshViewEvent e(viewName);
        QCoreApplication::sendEvent(this, &e);
    }
    return RES_NONE;
}

kerr_t GUISystem::sendCloseViewEvent(const QString& layerName, const QString& viewName, bool post) {
    if (post) {
        postEventFromAnyThread(this, new GUICloseViewEvent(layerName, viewName));
    } else {
        GUICloseViewEvent e(layerName, viewName);
        QCoreApplication::sendEvent(this, &e);
    }
    return RES_NONE;
}

kerr_t GUISystem::sendNotificationEvent(const ViewOptions& options, const QString& layerName,
                                        const QString& viewName, bool post) {
    if (post) {
        postEventFromAnyThread(this, new GUINotificationEvent(options, layerName, viewName));
    } else {
        GUINotificationEvent e(options, layerName, viewName);
        QCoreApplication::sendEvent(this, &e);
    }
    return RES_NONE;
}

bool GUISystem::dispatchPanelEvent(QEvent* e) {
    const QEvent::Type t = e->type();
    HUIEvent* he = static_cast<HUIEvent*>(e);
    const PanelId& id = he->panelId();
    ViewCourse* course = id.course() < m_Courses.size() ? m_Courses[id.course()] : nullptr;
    switch (id.target()) {
    case 0:
        if (t == HUIEncoderEvent::EncoderTick) return panelEncoderTick(static_cast<HUIEncoderEvent*>(e));
        if (t == HUIPotentiometerEvent::PotentiometerEvent)
            return panelPotentiometerChange(static_cast<HUIPotentiometerEvent*>(e));
        if (t == HUITouchSenseEvent::TouchSenseEvent) return panelTouchSense(static_cast<HUITouchSenseEvent*>(e));
        if (t == HUITouchSenseEvent::TouchSenseTimeOutEvent)
            return panelTouchSenseTimeout(static_cast<HUITouchSenseEvent*>(e));
        if (t == HUIButtonEvent::ButtonPress) return panelButtonPress(static_cast<HUIButtonEvent*>(e));
        if (t == HUIButtonEvent::ButtonHold) return panelButtonHold(static_cast<HUIButtonEvent*>(e));
        if (t == HUIButtonEvent::ButtonRepeat) return panelButtonRepeat(static_cast<HUIButtonEvent*>(e));
        return panelButtonRelease(static_cast<HUIButtonEvent*>(e));
    case 1:
        if (course) {
            const QList<ViewLayer*>& layers = course->layers();
            for (int i = layers.size() - 1; i >= 0; --i) {
                if (layers[i]->viewName().isEmpty()) continue;
                ViewHolder* h = viewHolder(layers[i]->viewName());
                if (h && h->instance() && QCoreApplication::sendEvent(h->instance(), e)) return true;
            }
        }
        return QObject::event(e);
    case 2:
        if (course && course->widget() && course->widget()->focusWidget())
            return QCoreApplication::sendEvent(course->widget()->focusWidget(), e);
        return QObject::event(e);
    default:
        return QObject::event(e);
    }
}

bool GUISystem::event(QEvent* e) {
    if (!e) return false;
    acceptPostedEvents();
    if (m_Finalized) return QObject::event(e);
    const QEvent::Type t = e->type();
    if (t == HUITouchPanelEvent::PATouchPanel) return true;
    if (isPanelEventType(t)) return dispatchPanelEvent(e);
    if (t == GUIOpenViewEvent::EventTypeOpenView) {
        auto* ev = static_cast<GUIOpenViewEvent*>(e);
        (void)openView(ev->viewName(), ev->options());
        return true;
    }
    if (t == GUIRefreshViewEvent::EventTypeRefreshView) {
        (void)refreshView(static_cast<GUIRefreshViewEvent*>(e)->viewName());
        return true;
    }
    if (t == GUICloseViewEvent::EventTypeCloseView) {
        auto* ev = static_cast<GUICloseViewEvent*>(e);
        (void)closeView(ev->layerName(), ev->viewName());
        return true;
    }
    if (t == GUINotificationEvent::EventTypeNotification) {
        auto* ev = static_cast<GUINotificationEvent*>(e);
        (void)notification(ev->options(), ev->layerName(), ev->viewName());
        return true;
    }
    return QObject::event(e);
}

kerr_t GUISystem::addProgress(ProgressItem&) { return ERR; }
kerr_t GUISystem::runProgress() { return ERR; }
kerr_t GUISystem::viewOpened(const QString&, const QString&) { return RES_NONE; }
kerr_t GUISystem::viewClosed(const QString&, const QString&) { return RES_NONE; }
bool GUISystem::panelEncoderTick(HUIEncoderEvent*) { return false; }
bool GUISystem::panelPotentiometerChange(HUIPotentiometerEvent*) { return false; }
bool GUISystem::panelTouchSense(HUITouchSenseEvent*) { return false; }
bool GUISystem::panelTouchSenseTimeout(HUITouchSenseEvent*) { return false; }
bool GUISystem::panelButtonPress(HUIButtonEvent*) { return false; }
bool GUISystem::panelButtonHold(HUIButtonEvent*) { return false; }
bool GUISystem::panelButtonRepeat(HUIButtonEvent*) { return false; }
bool GUISystem::panelButtonRelease(HUIButtonEvent*) { return false; }

kerr_t GUISystem::sortAllViewOrder(ViewCourse& course) {
    if (course.isNull() || !course.widget()) {
        (void)klib_cfg_dbgbrk(kGUISystemSource, __LINE__);
        return ERR;
    }
    QWidget* w = course.widget();
    w->setUpdatesEnabled(false);
    for (ViewLayer* l : course.layers()) {
        if (l->viewName().isEmpty()) continue;
        ViewHolder* h = viewHolder(l->viewName());
        if (h && h->instance()) h->instance()->raise();
    }
    w->setUpdatesEnabled(true);
    return RES_NONE;
}

kerr_t GUISystem::getCloseLayerList(QStringList&, const QString&) { return RES_NONE; }

}  // namespace UIWidgets
