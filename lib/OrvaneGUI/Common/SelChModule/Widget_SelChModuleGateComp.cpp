/*
 * Supplies the layout, threshold handle, meters and mouse handling of a dynamics panel, leaving
 * the curve and the parameter write to overrides of createGraph and setHandlePosition. A derived
 * constructor calls buildChildren, which creates the widgets, finds them again by name and
 * connects them. setChInfo then points the meters at a channel, and updateMeter repaints the GR
 * meter and passes input and output levels to the curve. A press on the graph grabs the handle
 * after a short timer, and later moves become threshold values. m_Curve, m_Handle and m_GRMeter
 * stay null when their creation fails.
 */
#include "OrvaneGUI/Common/SelChModule/Widget_SelChModuleGateComp.h"

#include <new>

#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Common/Widget_AbstractCurve.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbDynamics_p.h"
#include "OrvaneGUI/Common/Widget_ParameterLabel.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

using UIWidgets::DrawHelper;

namespace {
// The gate panel's meter table names the lit image alone, so the constructor adds this one to the
// style collection for updateGRMeterColor to swap in.
const char kGcGROff[] = ":/SelChView/GateComp/meter_selch_gr_fg_off";
const char kGcGROn[] = ":/SelChView/GateComp/meter_selch_gr_fg";
const char kGcHandle[] = ":/SelChView/GateComp/gatecomp_handle_thres";
const char kGcHandleHandled[] = ":/SelChView/GateComp/gatecomp_handle_thres_handled";
const char kGcHandleFocus[] = ":/SelChView/GateComp/gatecomp_handle_focus_thres";
const char kGcPanelColour[] = "#2b2b2b";
const kerr_t kGcFail = (kerr_t)0x80000000;

// Indexes into m_Accessors. The partner entries stay null unless createIOMeterAccessor finds a bus
// metered as two sides.
enum { IN = 0, IN_PARTNER = 1, OUT = 2, OUT_PARTNER = 3 };

// A missing accessor reads as -126, which still fits the int8_t range of -128 to 127 that levels
// are narrowed to.
int8_t meterDb(const Widget_Meter::OrvaneMeterAccessor* a) { return a != nullptr ? (int8_t)a->levelDb() : (int8_t)-126; }
int8_t louder(int8_t a, int8_t b) { return a > b ? a : b; }
}  // namespace

// Children are not built here: createGraph is virtual, and during this constructor the call would
// reach the empty base version.
Widget_SelChModuleGateComp::Widget_SelChModuleGateComp(QWidget* parent)
    : Widget_SelChModuleAbstract(parent), m_TimeLine(2000, this) {
    setObjectName(QStringLiteral("widget_ModuleSelChGateComp"));
    m_TimeLine.setUpdateInterval(100);
    // Zero means loop without end. With the sine curve the value rises from 0 to 1 and returns to
    // 0 within 2000 ms, so the pulse repeats without a jump, in about 20 updates of 100 ms.
    m_TimeLine.setLoopCount(0);
    m_TimeLine.setEasingCurve(QEasingCurve::SineCurve);
    connect(&m_TimeLine, &QTimeLine::valueChanged, this, &Widget_SelChModuleGateComp::updateFocusHandle);
    (void)UIWidgets::StyleCollection::getInstance().addImage(QString::fromLatin1(kGcGROff), true);
}

// The accessors have no Qt parent to delete them, so they are released by hand.
Widget_SelChModuleGateComp::~Widget_SelChModuleGateComp() {
    (void)deleteMeterAccessor();
    (void)deleteTimer(m_PressTimer);
}

// Meant to run from the derived constructor, so that virtual calls reach the derived class.
// Failures are gathered in rc while the remaining parts are still built.
kerr_t Widget_SelChModuleGateComp::buildChildren(const OrvaneWidgetFactory::WidgetData* widgetTable,
                                                 const PARAMETER_INFO* labels, unsigned int labelCount) {
    OrvaneWidgetFactory factory;
    // Must come first, since the steps below look these widgets up by name.
    kerr_t rc = factory.create(this, widgetTable);
    if (createOpenButton(QRect(137, 13, 40, 38), QRect(128, 0, 58, 51)) != 0) rc |= kGcFail;
    // Names absent from the widget table are skipped, which lets one list serve different panels.
    for (const char* name : {"Dyn1On", "Dyn2On", "ButtonOneKnob"})
        if (UIWidgets::PAButton* key = findChild<UIWidgets::PAButton*>(QLatin1String(name)))
            connect(key, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_SelChModuleAbstract::paintPanelBG);
    for (const char* name : {"GRScale", "GraphBase"})
        if (UIWidgets::PABase* base = findChild<UIWidgets::PABase*>(QLatin1String(name)))
            connect(base, &UIWidgets::PAWidget::delegatePaintEvent, this,
                    &Widget_SelChModuleGateComp::paintGraphAreaBG);
    if (setGraph() != 0) rc |= kGcFail;
    if (setGRMeter() != 0) rc |= kGcFail;
    if (createParamterLabels(labels, labelCount, QPoint(190, 8), QSize(54, 39)) != 0) rc |= kGcFail;
    connectFocusEventChildren();
    // Tags the key's own writes with kKeyFactor, which onKeyChanged compares to tell them from
    // changes made elsewhere.
    if (UIWidgets::PAButton* key = onKey()) key->setWriteOption(kKeyFactor);
    if (rc != 0) K_DBGBRK();
    return rc;
}

UIWidgets::PAButton* Widget_SelChModuleGateComp::onKey() const {
    for (const char* name : {"Dyn1On", "Dyn2On"})
        if (UIWidgets::PAButton* key = findChild<UIWidgets::PAButton*>(QLatin1String(name))) return key;
    return nullptr;
}

// Takes a curve already parented to the graph base, and binds each address to the slot equal to
// its array position. Null means the caller's allocation failed.
kerr_t Widget_SelChModuleGateComp::installCurve(Widget_AbstractCurve* curve, const char* const* slotNames,
                                                 unsigned int slotCount) {
    if (curve == nullptr) {
        K_DBGBRK();
        return kGcFail;
    }
    curve->setObjectName(QStringLiteral("GraphCurve"));
    curve->setGeometry(0, kCurveTop, 150, 149);
    (void)curve->setOpaquePaint(true);
    (void)curve->setEnableGraphCache(true);
    for (unsigned slot = 0; slot < slotCount; ++slot)
        curve->setParameterName(QString::fromLatin1(slotNames[slot]), slot, false);
    m_Curve = curve;
    return 0;
}

// A change to on from another source recolours the meter but leaves the focus where it is.
kerr_t Widget_SelChModuleGateComp::onKeyChanged(const ModelFramework::IModelData& data) {
    unsigned char factor = 0;
    const bool on = data.value(false, &factor, nullptr).toUInt32() == 1;
    (void)updateGRMeterColor(on);
    // Only the panel's own ON key selects the handle.
    if (on && factor == kKeyFactor) (void)setSelectedHandle(m_Handle);
    update();
    return 0;
}

kerr_t Widget_SelChModuleGateComp::followCurve() {
    if (m_Handle != nullptr) (void)updateHandlePosition(*m_Handle);
    update();
    return 0;
}

// The centre is in graph base coordinates and the curve begins kCurveTop lower, so that offset
// comes off first; handlePosition adds it back. The curve yields whole dB, then scaled to model
// units: -20 dB with a scaling of 10 gives -200. Without a curve the result is 0.
int Widget_SelChModuleGateComp::thresholdValueAt(const QPoint& centre,
                                                 const ModelFramework::IModelData& threshold) const {
    const int db = m_Curve != nullptr ? m_Curve->getThresholdVal(QPoint(centre.x(), centre.y() - kCurveTop)) : 0;
    return db * (int)threshold.scalingValue(nullptr);
}

kerr_t Widget_SelChModuleGateComp::stepSlot(unsigned int slot, const UIWidgets::HUIEncoderEvent& event) {
    return m_Accessor.incDec(modelData(slot), expression(slot), event.ticks(), event.speed(),
                             Expression::FINENESS_NORMAL, 0);
}

// Succeeds without a curve, so a panel that does not override it still builds, with m_Curve left
// null.
kerr_t Widget_SelChModuleGateComp::createGraph(UIWidgets::PABase*) { return 0; }

kerr_t Widget_SelChModuleGateComp::createHandle(UIWidgets::PABase* base) {
    if (base == nullptr) return kGcFail;
    m_Handle = new (std::nothrow) UIWidgets::PAButton(base, UIWidgets::PAButton::ToggleOnRelease, QString(), 0);
    if (m_Handle == nullptr) return kGcFail;
    m_Handle->setObjectName(QStringLiteral("Thresh_") + objectName());
    // Only the size matters here; updateHandlePosition sets the real place from the curve.
    m_Handle->setGeometry(0, 0, 72, 45);
    m_Handle->setTag(0);
    (void)m_Handle->setOpaquePaint(false);
    // Presses fall through to the graph base, which moves the handle.
    m_Handle->setClickable(false);
    connect(m_Handle, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_SelChModuleGateComp::paintHandle);
    // encoderHandle is virtual, so this connection reaches the derived panel's override.
    connect(m_Handle, &UIWidgets::PAWidget::delegatePanelEncoderEvent, this,
            &Widget_SelChModuleGateComp::encoderHandle);
    connect(m_Handle, &UIWidgets::PAWidget::delegatePanelButtonEvent, this, &Widget_SelChModuleGateComp::panelHandle);
    connect(m_Handle, &UIWidgets::PAWidget::delegateFocusEvent, this, &Widget_SelChModuleGateComp::focusHandle);
    return 0;
}

kerr_t Widget_SelChModuleGateComp::recalcGraphData() {
    if (m_Curve == nullptr) return kGcFail;
    return m_Curve->recalcGraphData();
}

kerr_t Widget_SelChModuleGateComp::setHandlePosition(const UIWidgets::PAWidget&, const QPoint&) { return 0; }

// Returns the top left corner that centres the handle on the threshold point. For a 72 by 45
// handle and a point at 100,60 that is x = 100 - 36 = 64 and y = 60 + kCurveTop - 22. m_Curve must
// not be null; callers check it.
QPoint Widget_SelChModuleGateComp::handlePosition(const QWidget& handle) const {
    const QPointF p = m_Curve->getThresholdPos();
    return QPoint((int)(p.x() - handle.width() / 2), (int)(p.y() + kCurveTop - handle.height() / 2));
}

kerr_t Widget_SelChModuleGateComp::updateHandlePosition(UIWidgets::PAWidget& handle) {
    if (m_Curve == nullptr) return kGcFail;
    handle.move(handlePosition(handle));
    return 0;
}

bool Widget_SelChModuleGateComp::drawnFromCurrentValues() const {
    if (m_Curve == nullptr || !m_Curve->drawnFromCurrentValues()) return false;
    // Uses the same calculation as updateHandlePosition, so rounding cannot make a correctly
    // placed handle look stale.
    return m_Handle == nullptr || m_Handle->pos() == handlePosition(*m_Handle);
}

kerr_t Widget_SelChModuleGateComp::updateGRMeter() {
    if (m_GRMeter == nullptr) return kGcFail;
    if (m_GRMeter->isHidden()) m_GRMeter->show();
    m_GRMeter->update();
    return 0;
}

// The meter accessors are renewed after the base call because they read m_Channel. Dropping the
// press timer keeps a press begun on the old channel from grabbing the handle on the new one.
kerr_t Widget_SelChModuleGateComp::setChInfo(const OrvaneChInfo& channel) {
    // The labels are in the panel's tree: one rebinding of it serves them,
    // once they stand for the new channel.
    for (Widget_ParameterLabel* label : m_Labels) label->followChannel(channel);
    (void)Widget_SelChModuleAbstract::setChInfo(channel);
    (void)updateGRMeterAccessor();
    (void)createIOMeterAccessor();
    (void)deleteTimer(m_PressTimer);
    return 0;
}

kerr_t Widget_SelChModuleGateComp::updateMeter() {
    (void)updateGRMeter();
    if (m_Curve != nullptr && m_Accessors[IN] != nullptr && m_Accessors[OUT] != nullptr) (void)updateIOMeterLevel();
    return 0;
}

kerr_t Widget_SelChModuleGateComp::updateIOMeterLevel() {
    if (m_Curve == nullptr || m_Accessors[IN] == nullptr || m_Accessors[OUT] == nullptr) return kGcFail;
    int8_t in = meterDb(m_Accessors[IN]), out = meterDb(m_Accessors[OUT]);
    // A paired bus shows its louder side: -20 with a partner at -12 gives -12.
    if (m_Accessors[IN_PARTNER] != nullptr) in = louder(in, meterDb(m_Accessors[IN_PARTNER]));
    if (m_Accessors[OUT_PARTNER] != nullptr) out = louder(out, meterDb(m_Accessors[OUT_PARTNER]));
    m_Curve->setMeterLevel(in, out);
    return 0;
}

kerr_t Widget_SelChModuleGateComp::setDefaultFocus() {
    // The handle takes the focus when the base class returns non-zero. The view test comes first,
    // so the base is not even asked while another view has the focus.
    if (isMyParentCurrentFocusedView() && Widget_SelChModuleAbstract::setDefaultFocus() != 0 && m_Handle != nullptr)
        m_Handle->setFocus(Qt::OtherFocusReason);
    return 0;
}

kerr_t Widget_SelChModuleGateComp::prePaintEvent(QPainter& painter) {
    DrawHelper::fillRect(painter, rect(), QColor(QString::fromLatin1(kGcPanelColour)));
    // In the gate panel this strip begins where the graph base ends (5 + 150 = 155) and runs
    // behind the GR scale, joining both into one black area.
    DrawHelper::fillRect(painter, QRect(155, 51, 31, 160), QColor(Qt::black));
    return 0;
}

kerr_t Widget_SelChModuleGateComp::refreshContents() {
    (void)recalcGraphData();
    // The handle goes after the recalculation, because its place is read from the curve.
    if (m_Handle != nullptr) (void)updateHandlePosition(*m_Handle);
    return 0;
}

// Mouse events are taken from the graph base, not the handle, so a press anywhere on the graph can
// start a drag.
kerr_t Widget_SelChModuleGateComp::setGraph() {
    m_GraphBase = findChild<UIWidgets::PABase*>(QStringLiteral("GraphBase"));
    if (m_GraphBase == nullptr) return kGcFail;
    m_GraphBase->setClickable(true);
    connect(m_GraphBase, &UIWidgets::PAWidget::delegateMouseEvent, this, &Widget_SelChModuleGateComp::mouseGraph);
    kerr_t rc = createGraph(m_GraphBase);
    // Created after the curve under the same parent, so Qt stacks the handle above it.
    rc |= createHandle(m_GraphBase);
    return rc;
}

kerr_t Widget_SelChModuleGateComp::setGRMeter() {
    m_GRMeter = findChild<Widget_Meter*>(QStringLiteral("MeterGr"));
    if (m_GRMeter == nullptr) return kGcFail;
    m_GRMeter->setShowPeak(false);
    return 0;
}

kerr_t Widget_SelChModuleGateComp::createParamterLabels(const PARAMETER_INFO* info, unsigned int count,
                                                        const QPoint& origin, const QSize& size) {
    if (info == nullptr) return kGcFail;
    kerr_t rc = 0;
    for (unsigned int i = 0; i < count; ++i) {
        Widget_ParameterLabel* label = new (std::nothrow) Widget_ParameterLabel(this);
        if (label == nullptr) {
            rc = kGcFail;
            // A label that cannot be allocated leaves its row empty; the others keep their places,
            // as y comes from i.
            continue;
        }
        label->setParameterName(QString::fromLatin1(info[i].address), 0, true);
        (void)label->setTitle(QString::fromLatin1(info[i].title));
        (void)label->setOpaquePaint(true);
        connect(label, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_SelChModuleAbstract::paintPanelBG);
        label->setObjectName(objectName() + QLatin1Char('_') + QString::fromLatin1(info[i].title));
        // Rows are one height plus a gap of 2 apart. With origin 8 and height 39, five labels
        // start at 8, 49, 90, 131 and 172.
        label->setGeometry(origin.x(), origin.y() + (size.height() + 2) * (int)i, size.width(), size.height());
        m_Labels.append(label);
    }
    return rc;
}

kerr_t Widget_SelChModuleGateComp::updateGRMeterColor(bool on) {
    if (m_GRMeter == nullptr) return kGcFail;
    m_GRMeterOn = on ? 1 : 0;
    return m_GRMeter->setStateBar(UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, on ? kGcGROn : kGcGROff);
}

kerr_t Widget_SelChModuleGateComp::updateGRMeterAccessor() {
    if (m_GRMeter == nullptr) return kGcFail;
    const OrvaneMeterPool::METER_KIND kind = dynthumb::meterKind(m_Channel.getCategory(), dynthumb::USE_PANEL_GR);
    // Returning here leaves the meter on its earlier source.
    if (kind == OrvaneMeterPool::METER_KIND_NONE) return kGcFail;
    m_GRMeter->meterAccessor().set(kind, grMeteringPoint(), (unsigned)m_Channel.getId());
    return m_GRMeter->setMeterAccessor(&m_GRMeter->meterAccessor());
}

// The old accessors go first, so a category without a meter kind leaves the entries null and
// updateMeter skips the curve's levels.
kerr_t Widget_SelChModuleGateComp::createIOMeterAccessor() {
    (void)deleteMeterAccessor();
    const int category = m_Channel.getCategory();
    const OrvaneMeterPool::METER_KIND kind = dynthumb::meterKind(category, dynthumb::USE_PANEL_LEVEL);
    if (kind == OrvaneMeterPool::METER_KIND_NONE) return kGcFail;
    const unsigned id = (unsigned)m_Channel.getId();
    m_Accessors[IN] = new (std::nothrow) Widget_Meter::OrvaneMeterAccessor(kind, inputMeteringPoint(), id);
    m_Accessors[OUT] = new (std::nothrow) Widget_Meter::OrvaneMeterAccessor(kind, outputMeteringPoint(), id);
    const unsigned product = OrvaneProductInfo::getInstance()->productType((ProductTypeGetMode)0);
    // The older family's stereo bus meters its two sides apart.
    if (category == 13 && product != 0 && product != 5 && product != 6) {
        // Sides are paired even with the next odd id: 4 gives 5, and 5 gives 4.
        const unsigned partner = (id % 2 == 0) ? id + 1 : id - 1;
        m_Accessors[IN_PARTNER] =
            new (std::nothrow) Widget_Meter::OrvaneMeterAccessor(kind, inputMeteringPoint(), partner);
        m_Accessors[OUT_PARTNER] =
            new (std::nothrow) Widget_Meter::OrvaneMeterAccessor(kind, outputMeteringPoint(), partner);
    }
    return 0;
}

kerr_t Widget_SelChModuleGateComp::deleteMeterAccessor() {
    // The loop takes references so that the array entries themselves become null, which makes
    // repeated calls harmless.
    for (Widget_Meter::OrvaneMeterAccessor*& a : m_Accessors) {
        delete a;
        a = nullptr;
    }
    return 0;
}

// Runs when the press timer fires, or on release if that comes sooner. A handle already in focus
// gets no new FocusIn event, so its selection is updated directly; otherwise focusHandle does
// that.
kerr_t Widget_SelChModuleGateComp::mouseGraphPress() {
    if (m_Handle == nullptr) return kGcFail;
    if (m_Handle->hasFocus()) {
        (void)updateSelectedHandle(m_Handle);
        update();
    } else {
        m_Handle->setFocus(Qt::OtherFocusReason);
        m_Handle->raise();
    }
    m_Handle->setHandled(true);
    // Moves are measured from this position, so it must be taken before a drag is handled.
    m_GrabPosition = m_Handle->pos();
    return 0;
}

// Null clears the selection. For an unfocused widget the selection follows from the focus event,
// through focusHandle.
kerr_t Widget_SelChModuleGateComp::setSelectedHandle(UIWidgets::PAWidget* widget) {
    if (widget == nullptr) {
        (void)updateSelectedHandle(nullptr);
    } else if (!widget->hasFocus()) {
        widget->setFocus(Qt::OtherFocusReason);
        widget->raise();
    } else {
        (void)updateSelectedHandle(widget);
    }
    update();
    return 0;
}

kerr_t Widget_SelChModuleGateComp::updateSelectedHandle(UIWidgets::PAWidget* widget) {
    m_Selected = widget;
    if (widget != nullptr) {
        // The state test keeps a repeated selection from restarting a running pulse.
        if (m_TimeLine.state() != QTimeLine::Running) m_TimeLine.start();
    } else if (m_TimeLine.state() == QTimeLine::Running) {
        m_TimeLine.stop();
    }
    return 0;
}

// Qt timers repeat until killed, so the timer is deleted before the press is handled, making it
// fire once.
void Widget_SelChModuleGateComp::timerEvent(QTimerEvent* e) {
    if (e == nullptr || e->timerId() != m_PressTimer || m_PressTimer == 0) return;
    (void)deleteTimer(m_PressTimer);
    (void)mouseGraphPress();
}

void Widget_SelChModuleGateComp::mouseGraph(UIWidgets::PAWidget*, QMouseEvent& event, bool&) {
    const QPoint pos = event.localPos().toPoint();
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    // Qt sends a double click in place of the second press, so it has to start a grab as well.
    case QEvent::MouseButtonDblClick:
        m_PressPoint = pos;
        m_Dragging = false;
        (void)deleteTimer(m_PressTimer);
        m_PressTimer = startTimer(kPressMs, Qt::CoarseTimer);
        break;
    case QEvent::MouseMove: {
        // While the timer is pending the handle is not grabbed and m_GrabPosition is still the old
        // one, so moves are ignored.
        if (m_PressTimer != 0 || m_Handle == nullptr) break;
        const QPoint delta = pos - m_PressPoint;
        // Small jitter does not change the value. Once dragging has begun the distance no longer
        // counts, so the handle can be brought back close to its start.
        if (!m_Dragging && delta.manhattanLength() < kDragDistance) break;
        m_Dragging = true;
        // The drag is relative, so the handle does not jump to the pointer. Grabbed at 60,20 with
        // the press at 100,50, a move to 110,45 gives a delta of 10,-5, a corner of 70,15 and, for
        // a 72 by 45 handle, a centre of 105,37.
        const QPoint topLeft = m_GrabPosition + delta;
        const QPoint centre = topLeft + QPoint((m_Handle->width() - 1) / 2, (m_Handle->height() - 1) / 2);
        (void)setHandlePosition(*m_Handle, centre);
        (void)updateHandlePosition(*m_Handle);
        break;
    }
    case QEvent::MouseButtonRelease:
        // A tap shorter than kPressMs still has to focus the handle, so the press is completed
        // here.
        if (m_PressTimer != 0) {
            (void)deleteTimer(m_PressTimer);
            (void)mouseGraphPress();
        }
        if (m_Handle != nullptr) m_Handle->setHandled(false);
        m_Dragging = false;
        break;
    default: break;
    }
}

void Widget_SelChModuleGateComp::paintHandle(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    UIWidgets::PAButton* button = qobject_cast<UIWidgets::PAButton*>(widget);
    if (button == nullptr) {
        K_DBGBRK();
        return;
    }
    QPainter painter(button);
    if (button->hasFocus()) {
        const double o = painter.opacity();
        // Fades the focus image with the time line: value 0 gives opacity 1.0, 0.5 gives 0.65 and
        // 1 gives 0.3, so it never vanishes. The old opacity is restored before the handle itself
        // is drawn.
        painter.setOpacity((1.0 - m_TimeLine.currentValue()) * 0.7 + 0.3);
        DrawHelper::drawImage(painter, QPoint(0, 0), QString::fromLatin1(kGcHandleFocus));
        painter.setOpacity(o);
        DrawHelper::drawImage(painter, QPoint(0, 0), QString::fromLatin1(kGcHandleHandled));
    } else {
        DrawHelper::drawImage(painter, QPoint(0, 0), QString::fromLatin1(kGcHandle));
    }
}

void Widget_SelChModuleGateComp::focusHandle(UIWidgets::PAWidget* widget, QFocusEvent& event, bool&) {
    if (event.type() == QEvent::FocusIn) {
        (void)updateSelectedHandle(widget);
        update();
    } else if (event.type() == QEvent::FocusOut) {
        // If the handle has the focus again by the time this event is handled, the selection and
        // its pulse are kept.
        if (widget == nullptr || !widget->hasFocus()) {
            (void)updateSelectedHandle(nullptr);
            update();
        }
    }
    if (widget != nullptr) widget->update();
    update();
}

void Widget_SelChModuleGateComp::panelHandle(UIWidgets::PAWidget*, UIWidgets::HUIButtonEvent&, bool&) {}

void Widget_SelChModuleGateComp::encoderHandle(UIWidgets::PAWidget*, UIWidgets::HUIEncoderEvent&, bool&) {}

// Called on each time line step; repainting the handle is enough, as paintHandle reads the current
// value itself.
void Widget_SelChModuleGateComp::updateFocusHandle() {
    if (m_Handle != nullptr) m_Handle->update();
}

void Widget_SelChModuleGateComp::paintGraphAreaBG(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    returnConsumed = false;
    if (widget == nullptr) return;
    QPainter painter(widget);
    DrawHelper::fillRect(painter, widget->rect(), QColor(Qt::black));
}

}  // namespace ORVANE
