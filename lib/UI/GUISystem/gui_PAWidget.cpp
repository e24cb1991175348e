#include "UI/GUISystem/gui_PAWidget.h"

#include <algorithm>

#include <math.h>

#include <QApplication>
#include <QMetaMethod>
#include <QPaintEngine>
#include <QPainter>

#include "UI/GUISystem/gui_DrawHelper.h"
#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"

namespace UIWidgets {

namespace {
const char kPAWidgetSource[] = "lib/UI/GUISystem/gui_PAWidget";

uint32_t nowMs() {
    uint32_t now = 0;
    (void)oswrap_Get1msCount(&now);
    return now;
}

// Qt paints nothing beneath a widget that paints opaque: what the widget
// leaves unpainted would keep whatever lay there before, on the screen a
// closed page or a mark since moved, in a render the pixmap's memory. It is
// black instead, on the screen and in a render alike, as the editor's
// surface shows it. Untoned: the ground is no colour of the widget's. Only
// a surface of pixels keeps anything; a recording or printing device gets
// the widget's own drawing alone.
// Rectangle by rectangle, each its own clip: a fill clipped to a region of
// several rectangles (a meter tick's) leaves the raster engine's plain path
// and cost more than the widget's own drawing.
void clearBeneath(QWidget& w, const QPaintEvent& e) {
    QPainter p(&w);
    if (p.paintEngine() == nullptr || p.paintEngine()->type() != QPaintEngine::Raster) return;
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& r : e.region()) {
        p.setClipRect(r);
        p.fillRect(r, Qt::black);
    }
}
}  // namespace

PAWidget::PAWidget(QWidget* parent) : QWidget(nullptr) {
    setAttribute(Qt::WA_AcceptTouchEvents, true);
    setAttribute(Qt::WA_TouchPadAcceptSingleTouchEvents, true);
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    if (PAWidget* p = qobject_cast<PAWidget*>(parent)) (void)setCollections(p->m_Models, p->m_Expressions);
    if (parent) QWidget::setParent(parent);
}

PAWidget::~PAWidget() {
    for (auto& c : m_Caches) {
        c.unbind(*this);
        c.name.clear();
    }
}

kerr_t PAWidget::setParent(QWidget* parent) {
    if (PAWidget* p = qobject_cast<PAWidget*>(parent)) (void)setCollections(p->m_Models, p->m_Expressions);
    QWidget::setParent(parent);
    return RES_NONE;
}

void PAWidget::reapplyNames() {
    for (unsigned i = 0; i < m_Caches.size(); ++i) setParameterName(m_ParameterList[(int)i], i, false);
}

kerr_t PAWidget::setCollections(ModelFramework::IModelDataCollection* models,
                                const Expression::IExpressionCollection* expressions) {
    if (models == m_Models && expressions == m_Expressions) return RES_NONE;
    m_Models = models;
    m_Expressions = expressions;
    for (QObject* child : children()) {
        if (PAWidget* w = qobject_cast<PAWidget*>(child)) (void)w->setCollections(models, expressions);
    }
    reapplyNames();
    update();
    return RES_NONE;
}

kerr_t PAWidget::setLocalCollections(ModelFramework::IModelDataCollection* models,
                                     const Expression::IExpressionCollection* expressions) {
    m_LocalModels = models;
    m_LocalExpressions = expressions;
    reapplyNames();
    update();
    return RES_NONE;
}

PAWidget* PAWidget::parentPAWidget() const { return qobject_cast<PAWidget*>(parentWidget()); }

ModelFramework::IModelDataCollection* PAWidget::localModelDataCollection() const {
    for (const PAWidget* w = this; w; w = w->parentPAWidget()) {
        if (w->m_LocalModels) return w->m_LocalModels;
    }
    return nullptr;
}

const Expression::IExpressionCollection* PAWidget::localExpressionCollection() const {
    const PAWidget* outermost = this;
    for (const PAWidget* w = this; w; w = w->parentPAWidget()) {
        if (w->m_LocalExpressions) return w->m_LocalExpressions;
        outermost = w;
    }
    return outermost->m_Expressions;
}

kerr_t PAWidget::resizeParameterList(unsigned int index) {
    if (index >= kMaxSlots) {
        (void)klib_cfg_dbgbrk(kPAWidgetSource, __LINE__);
        return ERR_OUT_OF_RANGE;
    }
    while (m_Caches.size() < index + 1) {
        m_Caches.emplace_back();
        m_ParameterList.append(QString(""));
    }
    return RES_NONE;
}

void PAWidget::setParameterName(const QString& name, unsigned int index, bool update) {
    if (name.isNull()) return;
    if (resizeParameterList(index) < 0) {
        (void)klib_cfg_dbgbrk(kPAWidgetSource, __LINE__);
        return;
    }
    (void)m_Caches[index].set(*this, name);
    m_ParameterList[(int)index] = name;
    if (update) this->update();
}

void PAWidget::setParameterList(const QStringList& list) {
    for (int i = 0; i < list.size(); ++i) setParameterName(list[i], (unsigned)i, false);
    update();
}

const QString& PAWidget::parameterName(unsigned int index) const {
    static const QString kNull;
    if (index >= m_Caches.size()) {
        (void)klib_cfg_dbgbrk(kPAWidgetSource, __LINE__);
        return kNull;
    }
    return m_ParameterList[(int)index];
}

kerr_t PAWidget::setExpression(const Expression::IExpression* e, unsigned int index, bool update) {
    if (index >= m_Caches.size()) {
        (void)klib_cfg_dbgbrk(kPAWidgetSource, __LINE__);
        return ERR_OUT_OF_RANGE;
    }
    m_Caches[index].expression = e;
    if (update) this->update();
    return RES_NONE;
}

const Expression::IExpression* PAWidget::expression(unsigned int index) const {
    if (index >= m_Caches.size()) {
        (void)klib_cfg_dbgbrk(kPAWidgetSource, __LINE__);
        return nullptr;
    }
    return m_Caches[index].expression;
}

ModelFramework::IModelData* PAWidget::modelData(unsigned int index) const {
    return index < m_Caches.size() ? m_Caches[index].modelData : nullptr;
}

kerr_t PAWidget::modelData(ModelFramework::TempModelData& out, const QString& address) const {
    return ParameterAddressCache::tempModelData(out, *this, address) < 0 ? ERR : 0;
}

kerr_t PAWidget::modelData(ModelFramework::TempModelData& out, const unsigned int* numberAddress,
                           size_t length) const {
    if (!numberAddress || length == 0) return ERR;
    ModelFramework::IModelData* data = nullptr;
    if (m_Models && m_Models->getModelData(data, numberAddress, length) < 0) data = nullptr;
    (void)out.initialize(data);
    return 0;
}

kerr_t PAWidget::refreshAddress(bool update) {
    for (auto& c : m_Caches) (void)c.refresh(*this);
    for (QObject* child : children()) {
        if (PAWidget* w = qobject_cast<PAWidget*>(child)) (void)w->refreshAddress(update);
    }
    if (update) this->update();
    return RES_NONE;
}

kerr_t PAWidget::refreshAddressRepaintingChanges() {
    bool showsOther = false;
    for (auto& c : m_Caches) (void)c.refresh(*this, &showsOther);
    for (QObject* child : children()) {
        if (PAWidget* w = qobject_cast<PAWidget*>(child)) (void)w->refreshAddressRepaintingChanges();
    }
    if (showsOther) repaintOtherValues();
    return RES_NONE;
}

bool PAWidget::evaluateParameterAddress(const PAWidget&, QString&) const { return false; }

KVariant PAWidget::modelValue(unsigned int index) const {
    ModelFramework::IModelData* d = modelData(index);
    return d ? d->value(false, nullptr, nullptr) : KVariant();
}

uint32_t PAWidget::modelValueUInt(unsigned int index) const {
    const KVariant v = modelValue(index);
    return v.isValid() ? v.toUInt32() : 0;
}

QString PAWidget::modelValueText(unsigned int index) const {
    const KVariant v = modelValue(index);
    const char* text = v.isValid() ? v.toString() : nullptr;
    return QString::fromUtf8(text != nullptr ? text : "");
}

int32_t PAWidget::modelValueInt(unsigned int index) const {
    const KVariant v = modelValue(index);
    return v.isValid() ? v.toInt32() : 0;
}

kerr_t PAWidget::setModelValue(const KVariant& value, unsigned int index) {
    ModelFramework::IModelData* d = modelData(index);
    if (!d) return ERR;
    return d->setValue(value, 0);
}

KVariant PAWidget::modelValue(const QString& address) const {
    if (!m_Models) return KVariant();
    const QByteArray text = address.toUtf8();
    ModelFramework::IModelData* data = nullptr;
    if (m_Models->getModelData(data, text.constData(), (unsigned long)text.size()) < 0 || !data) return KVariant();
    ModelFramework::TempModelData held(data);
    return held.value(false, nullptr, nullptr);
}

kerr_t PAWidget::setModelValue(const QString& address, const KVariant& value) {
    if (!m_Models) return ERR;
    const QByteArray text = address.toUtf8();
    ModelFramework::IModelData* data = nullptr;
    if (m_Models->getModelData(data, text.constData(), (unsigned long)text.size()) < 0 || !data) return ERR;
    ModelFramework::TempModelData held(data);
    return held.setValue(value, 0);
}

kerr_t PAWidget::modelValueChanged(unsigned int, const ModelFramework::IModelData&) {
    update();
    return RES_NONE;
}

void PAWidget::setTag(unsigned int tag) {
    m_Tag = tag;
    update();
}

void PAWidget::setTypeable(bool v) {
    m_Typeable = v;
    update();
}

void PAWidget::setEditable(bool v) {
    m_Editable = v;
    update();
}

void PAWidget::setDebuggable(bool v) {
    m_Debuggable = v;
    for (QObject* child : children()) {
        if (PAWidget* w = qobject_cast<PAWidget*>(child)) w->setDebuggable(v);
    }
    update();
}

void PAWidget::setHandled(bool v) {
    if (v == m_Handled) return;
    m_Handled = v;
    update();
}

kerr_t PAWidget::setOpaquePaint(bool v) {
    setAttribute(Qt::WA_OpaquePaintEvent, v);
    return RES_NONE;
}

bool PAWidget::opaquePaint() const { return testAttribute(Qt::WA_OpaquePaintEvent); }

PAWidget* PAWidget::findChildByTag(unsigned int value, unsigned int mask) const {
    for (QObject* child : children()) {
        PAWidget* w = qobject_cast<PAWidget*>(child);
        if (w && (w->m_Tag & mask) == value) return w;
    }
    return nullptr;
}

void PAWidget::setQuietBelow(QObject& parent, bool on, std::vector<QPointer<PAWidget>>& missed) {
    for (QObject* child : parent.children()) {
        if (!child->isWidgetType() || static_cast<QWidget*>(child)->isWindow()) continue;
        PAWidget* w = qobject_cast<PAWidget*>(child);
        if (w == nullptr) {
            setQuietBelow(*child, on, missed);
            continue;
        }
        w->m_Quiet = on;
        if (!on && w->hasMissed()) missed.push_back(w);
        setQuietBelow(*w, on, missed);
    }
}

bool PAWidget::setQuiet(bool on) {
    std::vector<QPointer<PAWidget>> missed;
    m_Quiet = on;
    if (!on && hasMissed()) missed.push_back(this);
    setQuietBelow(*this, on, missed);
    // Told once all are awake: what one does about a change may reach the
    // others (or take them away).
    for (const QPointer<PAWidget>& w : missed)
        if (w != nullptr) w->replayMissed();
    return !missed.empty();
}

void PAWidget::replayMissed() {
    // Woken hidden (a parked cell put away), it drops them as reports.
    if (!isVisible()) m_HeardWhileHidden = true;
    uint64_t bits = m_MissedSlots;
    std::vector<MissedNode> nodes;
    nodes.swap(m_MissedNodes);
    m_MissedSlots = 0;
    QPointer<PAWidget> self(this);
    for (unsigned i = 0; bits != 0 && i < m_Caches.size() && self != nullptr; ++i) {
        if ((bits & (1ull << i)) == 0) continue;
        bits &= ~(1ull << i);
        if (ModelFramework::IModelData* data = m_Caches[i].modelData)
            (void)handleModelDataChanged(*data, ModelFramework::REASON_CHANGED);
    }
    for (const MissedNode& n : nodes) {
        if (self == nullptr) return;
        (void)handleNodeChanged(*n.collection, n.address.data(), (unsigned long)n.address.size(),
                                ModelFramework::REASON_CHANGED);
    }
}

void PAWidget::dataChanged(const ModelFramework::IModelData& data, unsigned int reason) {
    ++m_ReportsHeard;
    if (m_Quiet) {
        // The others are dropped when handled too.
        if (reason != ModelFramework::REASON_CHANGED) return;
        for (unsigned i = 0; i < m_Caches.size(); ++i)
            if (m_Caches[i].modelData == &data) {
                m_MissedSlots |= 1ull << i;
                return;
            }
        return;
    }
    if (!isVisible()) m_HeardWhileHidden = true;
    (void)handleModelDataChanged(data, reason);
}

void PAWidget::dataChanged(const ModelFramework::IModelDataCollection& collection, const unsigned int* address,
                           unsigned long length, unsigned int reason) {
    ++m_ReportsHeard;
    if (m_Quiet) {
        if (address == nullptr || length == 0) return;
        for (const MissedNode& n : m_MissedNodes)
            if (n.collection == &collection && n.address.size() == length &&
                std::equal(n.address.begin(), n.address.end(), address))
                return;
        m_MissedNodes.push_back({&collection, std::vector<unsigned int>(address, address + length)});
        return;
    }
    if (!isVisible()) m_HeardWhileHidden = true;
    (void)handleNodeChanged(collection, address, length, reason);
}

kerr_t PAWidget::handleModelDataChanged(const ModelFramework::IModelData& data, unsigned int reason) {
    if (reason != ModelFramework::REASON_CHANGED || m_Quiet || !isVisible()) return RES_NONE;
    updateUseDelegateBitmap();
    for (unsigned i = 0; i < m_Caches.size(); ++i) {
        if (m_Caches[i].modelData != &data) continue;
        if (m_DelegateBits & DelegateModelValueChanged) {
            bool consumed = true;
            emit delegateModelValueChanged(this, i, data, consumed);
            if (consumed) return RES_NONE;
        }
        return modelValueChanged(i, data);
    }
    return RES_NONE;
}

kerr_t PAWidget::handleNodeChanged(const ModelFramework::IModelDataCollection& collection,
                                   const unsigned int* address, unsigned long length, unsigned int) {
    if (m_Quiet || !isVisible()) return RES_NONE;
    if (!address || length == 0) return ERR_OUT_OF_RANGE;
    updateUseDelegateBitmap();
    kerr_t result = RES_NONE;
    // The collection is only read here; the lookup needs a non-const one.
    auto& models = const_cast<ModelFramework::IModelDataCollection&>(collection);
    for (unsigned i = 0; i < m_Caches.size(); ++i) {
        const ParameterAddressCache& c = m_Caches[i];
        if (c.nodeAddress.empty() || !collection.isEqualNode(c.nodeAddress.data(), address)) continue;
        ModelFramework::IModelData* data = nullptr;
        result = models.getModelData(data, address, length);
        if (result < 0) continue;
        if (!data) return result;
        (void)data->lock();
        bool consumed = false;
        if (m_DelegateBits & DelegateModelValueChanged) {
            consumed = true;
            emit delegateModelValueChanged(this, i, *data, consumed);
        }
        if (!consumed) result = modelValueChanged(i, *data);
        (void)data->unlock();
        (void)data->release();
        return result;
    }
    return result;
}

void PAWidget::connectNotify(const QMetaMethod&) { m_DelegateBitsDirty = true; }
void PAWidget::disconnectNotify(const QMetaMethod&) { m_DelegateBitsDirty = true; }

void PAWidget::updateUseDelegateBitmap() {
    if (!m_DelegateBitsDirty) return;
    m_DelegateBitsDirty = false;
    struct Entry {
        QMetaMethod method;
        uint32_t bit;
    };
    const Entry entries[] = {
        {QMetaMethod::fromSignal(&PAWidget::delegatePaintEvent), DelegatePaint},
        {QMetaMethod::fromSignal(&PAWidget::delegateMouseEvent), DelegateMouse},
        {QMetaMethod::fromSignal(&PAWidget::delegateTouchEvent), DelegateTouch},
        {QMetaMethod::fromSignal(&PAWidget::delegateKeyEvent), DelegateKey},
        {QMetaMethod::fromSignal(&PAWidget::delegateFocusEvent), DelegateFocus},
        {QMetaMethod::fromSignal(&PAWidget::delegatePanelEncoderEvent), DelegatePanelEncoder},
        {QMetaMethod::fromSignal(&PAWidget::delegatePanelPotentiometerEvent), DelegatePanelPotentiometer},
        {QMetaMethod::fromSignal(&PAWidget::delegatePanelTouchSenseEvent), DelegatePanelTouchSense},
        {QMetaMethod::fromSignal(&PAWidget::delegatePanelButtonEvent), DelegatePanelButton},
        {QMetaMethod::fromSignal(&PAWidget::delegateModelValueChanged), DelegateModelValueChanged},
    };
    uint32_t bits = 0;
    for (const Entry& e : entries) {
        if (isSignalConnected(e.method)) bits |= e.bit;
    }
    m_DelegateBits = bits;
}

bool PAWidget::throttled(uint32_t& last, bool& seen) {
    const uint32_t now = nowMs();
    if (seen && now - last <= 29) return true;
    last = now;
    seen = true;
    return false;
}

bool PAWidget::dispatchMouse(QMouseEvent* e, bool& handled) {
    handled = true;
    if (!m_Clickable) {
        e->ignore();
        return true;
    }
    if (e->type() == QEvent::MouseButtonPress && doubleClickEmulation) {
        const uint32_t now = nowMs();
        if (m_PressPending && now - m_LastPressTime < (uint32_t)QApplication::doubleClickInterval()) {
            const QPointF lp = e->localPos();
            const QPoint pos((int)lround(lp.x()), (int)lround(lp.y()));
            QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(pos), e->button(), e->buttons(), e->modifiers());
            QCoreApplication::sendEvent(this, &dbl);
            m_PressPending = false;
            return true;
        }
        m_LastPressTime = now;
        m_PressPending = true;
    } else if (e->type() == QEvent::MouseMove) {
        if (throttled(m_LastMoveTime, m_MoveSeen)) return true;
    }
    handled = false;
    return false;
}

bool PAWidget::event(QEvent* e) {
    if (!e) return false;
    updateUseDelegateBitmap();
    bool consumed = false;
    const QEvent::Type t = e->type();
    auto delegate = [&](uint32_t bit, auto emitter) {
        if (!(m_DelegateBits & bit)) return false;
        consumed = true;
        emitter();
        return consumed;
    };

    if (t == HUIEncoderEvent::EncoderTick) {
        if (!isVisible()) return false;
        auto* ev = static_cast<HUIEncoderEvent*>(e);
        if (delegate(DelegatePanelEncoder, [&] { emit delegatePanelEncoderEvent(this, *ev, consumed); })) return true;
        return panelEncoderTick(ev);
    }
    if (t == HUIPotentiometerEvent::PotentiometerEvent) {
        auto* ev = static_cast<HUIPotentiometerEvent*>(e);
        if (delegate(DelegatePanelPotentiometer, [&] { emit delegatePanelPotentiometerEvent(this, *ev, consumed); }))
            return true;
        return panelPotentiometerChange(ev);
    }
    if (t == HUITouchSenseEvent::TouchSenseEvent || t == HUITouchSenseEvent::TouchSenseTimeOutEvent) {
        auto* ev = static_cast<HUITouchSenseEvent*>(e);
        if (delegate(DelegatePanelTouchSense, [&] { emit delegatePanelTouchSenseEvent(this, *ev, consumed); }))
            return true;
        return t == HUITouchSenseEvent::TouchSenseEvent ? panelTouchSense(ev) : panelTouchSenseTimeout(ev);
    }
    if (t == HUIButtonEvent::ButtonPress || t == HUIButtonEvent::ButtonHold || t == HUIButtonEvent::ButtonRepeat ||
        t == HUIButtonEvent::ButtonRelease) {
        auto* ev = static_cast<HUIButtonEvent*>(e);
        if (delegate(DelegatePanelButton, [&] { emit delegatePanelButtonEvent(this, *ev, consumed); })) return true;
        if (t == HUIButtonEvent::ButtonPress) return panelButtonPress(ev);
        if (t == HUIButtonEvent::ButtonHold) return panelButtonHold(ev);
        if (t == HUIButtonEvent::ButtonRepeat) return panelButtonRepeat(ev);
        return panelButtonRelease(ev);
    }
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        auto* ev = static_cast<QMouseEvent*>(e);
        bool handled = false;
        const bool r = dispatchMouse(ev, handled);
        if (handled) return r;
        if (delegate(DelegateMouse, [&] { emit delegateMouseEvent(this, *ev, consumed); })) return true;
        return QWidget::event(e);
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        if (!m_Typeable) {
            e->ignore();
            return true;
        }
        auto* ev = static_cast<QKeyEvent*>(e);
        if (delegate(DelegateKey, [&] { emit delegateKeyEvent(this, *ev, consumed); })) return true;
        return QWidget::event(e);
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        auto* ev = static_cast<QFocusEvent*>(e);
        if (delegate(DelegateFocus, [&] { emit delegateFocusEvent(this, *ev, consumed); })) return true;
        return QWidget::event(e);
    }
    case QEvent::Paint: {
        auto* ev = static_cast<QPaintEvent*>(e);
        if (testAttribute(Qt::WA_OpaquePaintEvent)) clearBeneath(*this, *ev);
        if (delegate(DelegatePaint, [&] { emit delegatePaintEvent(this, *ev, consumed); })) return true;
        paintEvent(ev);
        return true;
    }
    case QEvent::DynamicPropertyChange:
        update();
        return true;
    case QEvent::TouchUpdate: {
        if (throttled(m_LastTouchUpdateTime, m_TouchUpdateSeen)) return true;
    }
        // fall through
    case QEvent::TouchBegin:
    case QEvent::TouchEnd: {
        auto* ev = static_cast<QTouchEvent*>(e);
        if (delegate(DelegateTouch, [&] { emit delegateTouchEvent(this, *ev, consumed); })) return true;
        // A hook that takes the touch accepts it; otherwise Qt offers it to
        // the parent and, for an unclaimed touch, makes mouse events of it.
        e->ignore();
        if (t == QEvent::TouchBegin)
            touchBeginEvent(ev);
        else if (t == QEvent::TouchUpdate)
            touchUpdateEvent(ev);
        else
            touchEndEvent(ev);
        if (e->isAccepted()) return true;
        return QWidget::event(e);
    }
    default:
        return QWidget::event(e);
    }
}

void PAWidget::paintEvent(QPaintEvent*) {
    if (!m_Debuggable) return;
    QPainter p(this);
    const QRect vp = p.viewport();
    // A rectangle one pixel short, stroked and filled black, covers the
    // viewport: filled as one, it is a plain solid fill.
    if (vp.width() >= 2 && vp.height() >= 2) {
        DrawHelper::fillRect(p, vp, Qt::black);
    } else {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(QBrush(Qt::black, Qt::SolidPattern));
        DrawHelper::drawRect(p, QRect(vp.x(), vp.y(), vp.width() - 1, vp.height() - 1));
    }
    p.setPen(QPen(Qt::yellow, 1));
    DrawHelper::drawText(p, vp, Qt::AlignCenter, objectName());
}

}  // namespace UIWidgets
