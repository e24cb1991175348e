/*
 * Keeps the layers of a drawing surface, works out where a view sits in its layer, and manages the
 * view instance behind each holder. Courses only point at their widget and layers, while a holder
 * deletes the view it points to. A layer lookup that finds nothing returns a shared null object,
 * so callers test isNull() instead of a pointer. A holder first needs its GUI system from
 * initialize(), then a view from getViewInstance(); without a view its open, refresh, close and
 * notification calls return ERR.
 */
#include "UI/GUISystem/gui_ViewCourse.h"

#include "UI/GUISystem/gui_GUISystem.h"
#include "UI/GUISystem/gui_View.h"
#include "klib/klib_cfg.h"

namespace UIWidgets {

namespace {
const char kViewCourseSource[] = "lib/UI/GUISystem/gui_ViewCourse";
}

kerr_t ViewCourse::initialize(const QString& name, QWidget* widget) {
    if (!widget) return ERR;
    m_Name = name;
    m_Widget = widget;
    // Drops the pointers only; the layers are not deleted.
    m_Layers.clear();
    return RES_NONE;
}

kerr_t ViewCourse::addLayer(ViewLayer& layer) {
    if (!m_Widget) {
        (void)klib_cfg_dbgbrk(kViewCourseSource, __LINE__);
        return ERR;
    }
    m_Layers.append(&layer);
    return RES_NONE;
}

ViewLayer& ViewCourse::layer(const QString& layerName) const {
    if (!m_Widget) {
        (void)klib_cfg_dbgbrk(kViewCourseSource, __LINE__);
        return NullViewLayer::getInstance();
    }
    // The first match wins, so a second layer added under the same name is not found here.
    for (ViewLayer* l : m_Layers) {
        if (l->name() == layerName) return *l;
    }
    return NullViewLayer::getInstance();
}

bool ViewCourse::contains(const QString& layerName) const { return !layer(layerName).isNull(); }

kerr_t ViewCourse::childLayers(QStringList& out, const QString& layerName) const {
    if (!m_Widget) {
        (void)klib_cfg_dbgbrk(kViewCourseSource, __LINE__);
        return ERR;
    }
    int at = -1;
    for (int i = 0; i < m_Layers.size(); ++i) {
        if (m_Layers[i]->name() == layerName) {
            at = i;
            break;
        }
    }
    if (at < 0) return ERR;
    // The search starts after the parent, so a child added before its parent is missed. Only
    // direct children count, and out keeps what it already held.
    for (int i = at + 1; i < m_Layers.size(); ++i) {
        if (m_Layers[i]->parentName() == layerName) out.append(m_Layers[i]->name());
    }
    return RES_NONE;
}

kerr_t ViewLayer::initialize(const QString& name, const QString& parentName, int x, int y, int width, int height) {
    m_Name = name;
    m_ParentName = parentName;
    // Corners are inclusive: y 46 with height 434 gives bottom 479.
    m_Rect = QRect(QPoint(x, y), QPoint(x + width - 1, y + height - 1));
    return RES_NONE;
}

kerr_t ViewLayer::setViewName(const QString& viewName) {
    m_ViewName = viewName;
    return RES_NONE;
}

kerr_t ViewLayer::clearViewName() {
    m_ViewName.clear();
    return RES_NONE;
}

kerr_t ViewLayer::calcViewGeometry(QRect& out, const QSize& size) {
    const int x1 = m_Rect.left(), y1 = m_Rect.top(), x2 = m_Rect.right(), y2 = m_Rect.bottom();
    // Centres the view: in a layer at 0,46 of 800x434, a 400x200 view gets left (799 - 0 + 1 -
    // 400) / 2 = 200 and top 46 + 234 / 2 = 163. A view 900 wide gets left -50 and sticks out on
    // both sides.
    const int left = x1 + (x2 - x1 + 1 - size.width()) / 2;
    const int top = y1 + (y2 - y1 + 1 - size.height()) / 2;
    out = QRect(QPoint(left, top), QPoint(left + size.width() - 1, top + size.height() - 1));
    return RES_NONE;
}

NullViewCourse& NullViewCourse::getInstance() {
    static NullViewCourse course;
    return course;
}

NullViewLayer& NullViewLayer::getInstance() {
    static NullViewLayer layer;
    return layer;
}

ViewInfo::ViewInfo(const char* layerName, const char* viewName)
    : m_LayerName(layerName ? QString::fromUtf8(layerName) : QString()),
      m_ViewName(viewName ? QString::fromUtf8(viewName) : QString()) {}

ViewHolder::ViewHolder(QObject* parent, const char* layerName, const char* viewName, bool keepInstance)
    : QObject(parent), m_Info(layerName, viewName), m_Keep(keepInstance) {}

ViewHolder::~ViewHolder() { (void)destroy(); }

bool ViewHolder::canOpen(const ViewOptions&) const { return true; }
bool ViewHolder::canClose() const { return true; }
View* ViewHolder::createInstance(QWidget*) { return nullptr; }

kerr_t ViewHolder::initialize(IGUISystem& guiSystem) {
    m_GUISystem = &guiSystem;
    return RES_NONE;
}

IGUISystem& ViewHolder::getGUISystem() const {
    return m_GUISystem ? *m_GUISystem : static_cast<IGUISystem&>(NullGUISystem::getInstance());
}

kerr_t ViewHolder::getViewInstance() {
    if (!m_GUISystem) return ERR;
    // Only a kept instance is reused; otherwise a new view is made even while an older one still
    // waits for its deletion.
    if (m_Instance && m_Keep) return RES_NONE;
    ViewCourse& course = m_GUISystem->viewToCourse(m_Info.viewName());
    if (course.isNull()) return ERR;
    View* view = createInstance(course.widget());
    if (!view) return ERR;
    m_Instance = view;
    connect(view, &QObject::destroyed, this, &ViewHolder::instanceDestroyed);
    // The size the constructor gave the view, read before an open can change its geometry.
    m_Info.setViewOriginalSize(view->size());
    view->setAttribute(Qt::WA_DeleteOnClose, !m_Keep);
    return RES_NONE;
}

kerr_t ViewHolder::openView(const QRect& rect, const ViewOptions& options) {
    return m_Instance ? m_Instance->openView(rect, options) : ERR;
}

kerr_t ViewHolder::refreshView() { return m_Instance ? m_Instance->refreshView() : ERR; }
kerr_t ViewHolder::closeView() { return m_Instance ? m_Instance->closeView() : ERR; }
kerr_t ViewHolder::notification(const ViewOptions& options) {
    return m_Instance ? m_Instance->notification(options) : ERR;
}

kerr_t ViewHolder::destroy() {
    if (m_Instance) {
        View* v = m_Instance;
        // Cleared before the delete, so the destroyed signal it triggers finds no match in
        // instanceDestroyed.
        m_Instance = nullptr;
        delete v;
    }
    return RES_NONE;
}

void ViewHolder::instanceDestroyed(QObject* object) {
    // A replaced view may die after its successor was made; the comparison keeps that from
    // clearing the new pointer.
    if (object == m_Instance) m_Instance = nullptr;
}

}  // namespace UIWidgets
