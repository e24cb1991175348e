/*
 * Takes a view through opening, refreshing and closing, and lets a ViewHolder create and destroy
 * it on demand. The holder makes the instance in getViewInstance, which must succeed before the
 * other calls can reach a view. The view wraps its own event hooks around the show, refresh and
 * hide steps and turns a failing hook into ERR_FATAL.
 */
#include "UI/HUISystem/System/HUIView.h"

#include <string.h>

#include "klib/klib_cfg.h"

namespace HUISYSTEM {

kerr_t ViewInfo::setViewMemory(const HUIString& key, const KVariant& value) {
    m_Memory[key] = value;
    return RES_NONE;
}

KVariant& ViewInfo::getViewMemory(const HUIString& key) { return m_Memory[key]; }

HUIView::HUIView(ViewInfo& info, HUIObject* parent) : HUIObject(parent), m_Info(info) {
    setShownFlag(false);
    // The base constructor has already attached the view, so a parent of another kind is undone by
    // detaching.
    if (parent && parent->objectKind() != KIND_VIEW && parent->objectKind() != KIND_SYSTEM) {
        K_DBGBRK();
        (void)setParent(nullptr);
    }
}

kerr_t HUIView::openView(const HUIOptions& options) {
    // Refreshes before show, so the view appears with current values; if eventOpen fails, neither
    // happens.
    bool ok = eventOpen(options) >= 0 && refreshView(HUIOptions()) >= 0;
    if (ok) {
        (void)show();
        ok = eventOpened() >= 0;
    }
    if (ok) return RES_NONE;
    K_DBGBRK();
    return ERR_FATAL;
}

kerr_t HUIView::refreshView(const HUIOptions& options) {
    UpdateFactor factor = 0;
    auto it = options.find(HUIString("_Reason"));
    const char* reason = it != options.end() && it->second.getType() == 2 ? it->second.toString() : nullptr;
    // The match is exact: "Recall" gives factor 1, while "recall" or a missing reason gives 0.
    if (reason && strcmp(reason, "Recall") == 0) factor = 1;
    (void)refreshAddress(true, factor);
    if (eventRefresh() >= 0) return RES_NONE;
    K_DBGBRK();
    return ERR_FATAL;
}

kerr_t HUIView::closeView() {
    // A failing eventClose leaves the view shown.
    bool ok = eventClose() >= 0;
    if (ok) {
        (void)hide();
        ok = eventClosed() >= 0;
    }
    if (ok) return RES_NONE;
    K_DBGBRK();
    return ERR_FATAL;
}

KVariant HUIView::getCondition(const HUIString& name, bool* found) const {
    return getHUISystem()->getCondition(name, found);
}

kerr_t HUIView::getComponent(UIComponents::IUIComponent*& out, const HUIString& name) const {
    return getHUISystem()->getComponent(out, name);
}

kerr_t ViewHolder::getViewInstance() {
    if (!m_Parent) return ERR;
    // One instance is reused until destroy.
    if (m_View) return RES_NONE;
    m_View = createInstance(m_Parent);
    return m_View ? RES_NONE : ERR;
}

kerr_t ViewHolder::openView(const HUIOptions& options) { return m_View ? m_View->openView(options) : ERR; }
kerr_t ViewHolder::refreshView(const HUIOptions& options) { return m_View ? m_View->refreshView(options) : ERR; }
kerr_t ViewHolder::notification(const HUIOptions& options) { return m_View ? m_View->notification(options) : ERR; }

kerr_t ViewHolder::closeView() {
    if (!m_View) return ERR;
    const kerr_t r = m_View->closeView();
    // Unless kept, the view is deleted even if closing failed, so pointers to it are dead
    // afterwards.
    if (!m_Keep) (void)destroy();
    return r;
}

kerr_t ViewHolder::destroy() {
    delete m_View;
    m_View = nullptr;
    return RES_NONE;
}

}  // namespace HUISYSTEM
