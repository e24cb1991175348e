// The EQ page's editing: the band handles (select, drag, tap, pinch,
// double-click), the knob assignment that the touch-and-turn knob and its
// push switch follow, SHIFT with its LED, and the focus rules.
#include <cmath>
#include <new>

#include <QPainter>
#include <QTouchEvent>

#include "OrvaneCore/OrvaneHUI/OrvaneHUILEDAccessor.h"
#include "OrvaneGUI/Common/SelChModule/EqGraphCommon.h"
#include "OrvaneGUI/Main/view_SelChEQ.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

namespace {

// Function codes matched against panelId().function(). Code 7 is accepted by panelButtonPress and
// panelButtonRelease, code 8 by encoderHandle and panelHandle.
const unsigned kEqPageShiftKey = 7;
const unsigned kEqPageTouchTurnKey = 8;
// Manhattan distance, so 6 pixels across and 5 down make 11 and start a drag, while 5 and 5 still
// count as a tap.
const int kEqPageDeadZone = 11;
const int kEqPagePinchStep = 5;

// Plain and focused look by tag - 3.
const char* const kEqPageHandleImages[6][2] = {
    {":/EQ/EQ_handle_HPF", ":/EQ/EQ_handle_HPF_handled"}, {":/EQ/EQ_handle_LPF", ":/EQ/EQ_handle_LPF_handled"},
    {":/EQ/EQ_handle_L", ":/EQ/EQ_handle_L_handled"},     {":/EQ/EQ_handle_LM", ":/EQ/EQ_handle_LM_handled"},
    {":/EQ/EQ_handle_HM", ":/EQ/EQ_handle_HM_handled"},   {":/EQ/EQ_handle_H", ":/EQ/EQ_handle_H_handled"},
};
const char* const kEqPageHandleTitles[6] = {"HP", "LP", "L", "LM", "HM", "H"};

// Type, frequency, gain and Q slots by tag - 3.
const unsigned kEqPageHandleSlots[6][4] = {
    {View_SelChEQ::SLOT_NONE, View_SelChEQ::SLOT_HPF_FREQ, View_SelChEQ::SLOT_NONE, View_SelChEQ::SLOT_NONE},
    {View_SelChEQ::SLOT_NONE, View_SelChEQ::SLOT_LPF_FREQ, View_SelChEQ::SLOT_NONE, View_SelChEQ::SLOT_NONE},
    {11, 12, 13, 14},
    {16, 17, 18, 19},
    {20, 21, 22, 23},
    {24, 25, 26, 27},
};

// The range test comes first because the tag is used as a table index. A null widget or a foreign
// tag gives SLOT_NONE instead of reading outside the six rows. The column must be 0 to 3.
unsigned handleSlot(const UIWidgets::PAWidget* handle, unsigned column) {
    if (!View_SelChEQ::isHandleWidget(handle)) return View_SelChEQ::SLOT_NONE;
    return kEqPageHandleSlots[handle->tag() - View_SelChEQ::TAG_HP][column];
}

}  // namespace

// The handles become children of the graph when there is one, so a mouse event that a handle
// ignores travels up to the graph. updateHandlePosition places them in the same parent's
// coordinates. If an allocation fails, the handles made so far stay in m_Handles, owned by their
// Qt parent.
kerr_t View_SelChEQ::createHandles() {
    QWidget* parent = m_Graph != nullptr ? static_cast<QWidget*>(m_Graph) : static_cast<QWidget*>(this);
    m_Blink.setDuration(2000);
    m_Blink.setUpdateInterval(100);
    // A loop count of 0 repeats without end. The sine curve runs from 0 up to 1 and back to 0 in
    // one period, so the blink has no jump where a loop restarts.
    m_Blink.setLoopCount(0);
    m_Blink.setEasingCurve(QEasingCurve::SineCurve);
    connect(&m_Blink, &QTimeLine::valueChanged, this, &View_SelChEQ::updateFocusHandle);
    for (unsigned tag = TAG_HP; tag <= TAG_H; ++tag) {
        const QString name = QString::fromLatin1(kEqPageHandleTitles[tag - TAG_HP]);
        auto* h = new (std::nothrow) UIWidgets::PAButton(parent, UIWidgets::PAButton::ToggleOnRelease, name, 0);
        if (h == nullptr) return kFail;
        h->setGeometry(0, 0, kHandleWidth, kHandleHeight);
        h->setObjectName(name);
        h->setTag(tag);
        (void)h->setOpaquePaint(false);
        h->setClickable(true);
        // Keeps Qt from giving focus by click or Tab. Focus comes from the explicit setFocus calls
        // below, and selection follows it through focusHandle.
        h->setFocusPolicy(Qt::NoFocus);
        // Qt sends touch events to a widget only with this attribute set; without it a pinch that
        // starts on a handle would not reach touchGraph as touch.
        h->setAttribute(Qt::WA_AcceptTouchEvents, true);
        connect(h, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SelChEQ::paintHandle);
        connect(h, &UIWidgets::PAWidget::delegatePanelEncoderEvent, this, &View_SelChEQ::encoderHandle);
        connect(h, &UIWidgets::PAWidget::delegatePanelButtonEvent, this, &View_SelChEQ::panelHandle);
        connect(h, &UIWidgets::PAWidget::delegateTouchEvent, this, &View_SelChEQ::touchGraph);
        connect(h, &UIWidgets::PAWidget::delegateFocusEvent, this, &View_SelChEQ::focusHandle);
        connect(h, &UIWidgets::PAWidget::delegateMouseEvent, this, &View_SelChEQ::mouseHandle);
        m_Handles.append(h);
    }
    return 0;
}

bool View_SelChEQ::isHandleWidget(const UIWidgets::PAWidget* widget) {
    return widget != nullptr && widget->tag() >= TAG_HP && widget->tag() <= TAG_H;
}

unsigned View_SelChEQ::typeSlot(const UIWidgets::PAWidget* h) { return handleSlot(h, 0); }
unsigned View_SelChEQ::frequencySlot(const UIWidgets::PAWidget* h) { return handleSlot(h, 1); }
unsigned View_SelChEQ::gainSlot(const UIWidgets::PAWidget* h) { return handleSlot(h, 2); }
unsigned View_SelChEQ::qSlot(const UIWidgets::PAWidget* h) { return handleSlot(h, 3); }

// Returns null for an unknown tag and also before createHandles has run, so callers must check the
// result.
UIWidgets::PAButton* View_SelChEQ::handle(unsigned tag) const {
    for (UIWidgets::PAButton* h : m_Handles)
        if (h->tag() == tag) return h;
    return nullptr;
}

bool View_SelChEQ::isPassHandle(const UIWidgets::PAWidget* h) const {
    return h != nullptr && (h->tag() == TAG_HP || h->tag() == TAG_LP);
}

// True for handles without a type slot, which are HP and LP, and for a band whose type value is 2.
// Placement and dragging then leave gain alone. A null widget also has no type slot and gives
// true.
bool View_SelChEQ::inPassMode(const UIWidgets::PAWidget* h) const {
    const unsigned t = typeSlot(h);
    return t == SLOT_NONE || (modelData(t) != nullptr && modelValueUInt(t) == 2);
}

// HP and LP count their frequency positions in their own resolutions, the other bands in plot
// pixels. Reading and writing a position must use the same resolution, or a dragged handle would
// land somewhere else when it is placed again.
unsigned View_SelChEQ::frequencyResolution(const UIWidgets::PAWidget* h) const {
    if (h != nullptr && h->tag() == TAG_HP) return m_HPFResolution;
    if (h != nullptr && h->tag() == TAG_LP) return m_LPFResolution;
    return kPlotWidth;
}

// HP and LP have no gain slot and get kFail, with nothing written.
kerr_t View_SelChEQ::resetGain(const UIWidgets::PAWidget* h) {
    const unsigned g = gainSlot(h);
    if (g == SLOT_NONE) return kFail;
    return m_Accessor.setDefault(modelData(g), expression(g));
}

// ------------------------------------------------------- knob assignment

unsigned View_SelChEQ::getKnobAssign() const {
    // The index of isVisibleQFG is 0 for Q, 1 for F and 2 for G. With gain hidden the knob reads
    // as F whatever the model holds, and a missing model reads as 0.
    if (!isVisibleQFG(2)) return KNOB_F;
    return modelData(SLOT_KNOB_ASSIGN) != nullptr ? modelValueUInt(SLOT_KNOB_ASSIGN) : 0;
}

kerr_t View_SelChEQ::setKnobAssign(unsigned value) {
    if (modelData(SLOT_KNOB_ASSIGN) == nullptr) return kFail;
    // Reports success without writing, so the assignment held in the model survives while a band
    // without visible gain is selected.
    if (!isVisibleQFG(2)) return 0;
    return writeSlot(SLOT_KNOB_ASSIGN, KVariant((uint32_t)value));
}

// Fits the stored assignment to what the selected band shows. The fallback runs from Q to G to F
// to NONE, and since each test can feed the next, their order matters.
kerr_t View_SelChEQ::updateKnobAssign() {
    if (m_SelectedHandle == nullptr) return 0;
    const bool pass = isPassHandle(m_SelectedHandle);
    unsigned a = getKnobAssign();
    // With Q stored, Q hidden and gain shown, the value becomes G here, passes the later tests
    // unchanged and is written back as G.
    if (a == KNOB_Q && !isVisibleQFG(0)) a = KNOB_G;
    if (a == KNOB_G && !isVisibleQFG(2)) a = KNOB_F;
    // The condition groups as "frequency shown, or a pass handle": either keeps F, and neither
    // gives NONE.
    if (a == KNOB_F) a = isVisibleQFG(1) || pass ? KNOB_F : KNOB_NONE;
    else if (a == KNOB_DEPTH && pass) a = KNOB_F;
    return setKnobAssign(a);
}

// F changes to G if gain is shown. G and the other assignments, Q included, go back to F.
kerr_t View_SelChEQ::toggleFG() {
    const unsigned a = getKnobAssign();
    return setKnobAssign(a == KNOB_F ? (isVisibleQFG(2) ? KNOB_G : KNOB_F) : KNOB_F);
}

// ------------------------------------------------------------- placement

kerr_t View_SelChEQ::updateHandlePosition(UIWidgets::PAWidget& h) {
    if (!isHandleWidget(&h)) return kFail;
    const unsigned f = frequencySlot(&h);
    const unsigned column = m_Accessor.position(modelData(f), expression(f), frequencyResolution(&h));
    // Pass mode has no gain to show, so the handle sits on the middle line of the plot.
    unsigned row = kPlotHeight / 2;
    if (!inPassMode(&h)) {
        const unsigned g = gainSlot(&h);
        // Widget rows grow downwards while gain grows upwards: position 0 is drawn on row
        // kPlotHeight at the bottom, and the full position on row 0 at the top.
        row = kPlotHeight - m_Accessor.position(modelData(g), expression(g), kPlotHeight);
    }
    // The column and row name the centre of the handle; half its size is taken off because move()
    // wants the top left corner.
    h.move(kPlotLeft + (int)column - kHandleWidth / 2, kPlotTop + (int)row - kHandleHeight / 2);
    return 0;
}

kerr_t View_SelChEQ::updateHandlePositionAll() {
    for (UIWidgets::PAButton* h : m_Handles) (void)updateHandlePosition(*h);
    return 0;
}

// The reverse of updateHandlePosition: turns a centre point into frequency and gain and writes
// them to the model. It does not move the widget, so mouseGraph calls updateHandlePosition right
// after it.
kerr_t View_SelChEQ::setHandlePosition(const UIWidgets::PAWidget& h, const QPoint& centre) {
    if (!isHandleWidget(&h)) return kFail;
    // A centre outside the plot is held at its edge, so dragging past the border sets the end
    // position instead of a negative one that would wrap when cast to unsigned.
    const int column = qBound(0, centre.x() - kPlotLeft, (int)kPlotWidth);
    const int row = qBound(0, centre.y() - kPlotTop, (int)kPlotHeight);
    const unsigned f = frequencySlot(&h);
    kerr_t rc = m_Accessor.setPosition(modelData(f), expression(f), (unsigned)column, frequencyResolution(&h));
    if (!inPassMode(&h)) {
        const unsigned g = gainSlot(&h);
        const kerr_t r =
            m_Accessor.setPosition(modelData(g), expression(g), kPlotHeight - (unsigned)row, kPlotHeight);
        // A failed gain write replaces the frequency result, while a good one leaves it, so
        // failure of either write is reported.
        if (r < 0) rc = r;
    }
    return rc;
}

UIWidgets::PAButton* View_SelChEQ::findNearbyHandle(const QPoint& point, bool enabledOnly) const {
    return EqGraphCommon::findNearbyHandle(m_Handles, *this, point, enabledOnly);
}

// ------------------------------------------------------ selection, focus

kerr_t View_SelChEQ::updateSelectedHandle(UIWidgets::PAWidget* h, bool keepPrevious) {
    // Must be read before m_SelectedHandle is overwritten. mouseGraphPress passes true for a
    // handle that already has focus, which makes both pointers equal; the release in mouseGraph
    // takes that as a second tap and toggles F and G.
    m_PreviousHandle = keepPrevious ? m_SelectedHandle : nullptr;
    m_SelectedHandle = h;
    (void)updateQFG();
    (void)updateKnobAssign();
    (void)updateBandType();
    if (h != nullptr) {
        // The model counts bands from 0 for HP to 5 for H. It is written only if the number
        // differs, and the echo is noted only when that write succeeds.
        const uint32_t band = h->tag() - TAG_HP;
        const ModelFramework::IModelData* d = modelData(SLOT_BAND_SELECT);
        if (d != nullptr && d->value().toUInt32() != band && writeSlot(SLOT_BAND_SELECT, KVariant(band)) >= 0)
            m_BandSelectEcho = (int)band;
        // A running blink is left alone, so changing from one band to another does not restart its
        // phase.
        if (m_Blink.state() != QTimeLine::Running) m_Blink.start();
    } else if (m_Blink.state() == QTimeLine::Running) {
        m_Blink.stop();
    }
    (void)updateShiftLedStatus(h == nullptr);
    m_GraphDirty = true;
    (void)refreshGraphCache();
    update();
    return 0;
}

// Gives focus to the target if it is visible and enabled. A null or unusable target falls back to
// the OneKnob slider while OneKnob is on, otherwise to the remembered band. For handles the
// selection is not set here but by the FocusIn that setFocus causes, through focusHandle.
kerr_t View_SelChEQ::updateFocusTarget(UIWidgets::PAWidget* target) {
    if (!isCurrentFocusedView()) return kFail;
    if (target != nullptr && target->isVisibleTo(this) && target->isEnabled()) {
        if (!isHandleWidget(target)) {
            (void)updateSelectedHandle(nullptr, false);
            target->setFocus(Qt::OtherFocusReason);
            return 0;
        }
        // A widget that already has focus gets no new FocusIn, so the selection must be refreshed
        // by hand. The kFail here tells the caller that focus did not move.
        if (target->hasFocus()) {
            (void)updateSelectedHandle(target, false);
            return kFail;
        }
        target->setFocus(Qt::OtherFocusReason);
        target->raise();
        return 0;
    }
    if (isOneKnobOn()) {
        UIWidgets::PAWidget* slider = namedWidget("OneKnobSlider");
        if (slider == nullptr) return kFail;
        slider->setFocus(Qt::OtherFocusReason);
        // OneKnob edits no single band, so the selection is dropped, which also stops the blink
        // and turns the SHIFT LED off.
        return updateSelectedHandle(nullptr, false);
    }
    return restoreCurrentBankSelect((unsigned)m_chInfo.getCategory());
}

// Focuses the handle named by the band-select model; the category argument is not used.
kerr_t View_SelChEQ::restoreCurrentBankSelect(unsigned) {
    const ModelFramework::IModelData* d = modelData(SLOT_BAND_SELECT);
    if (d == nullptr) return kFail;
    const KVariant v = d->value();
    if (!v.isValid()) return kFail;
    // A value outside 0 to 5 (never written here) names the L handle.
    const uint32_t remembered = v.toUInt32();
    // With TAG_HP at 3, a remembered 3 gives tag 6, the LM handle.
    UIWidgets::PAButton* h = handle(remembered <= 5 ? remembered + TAG_HP : (unsigned)TAG_L);
    // A remembered handle that is hidden gives way to L. If L cannot be shown either, the
    // selection is cleared and the call fails.
    if (h == nullptr || !h->isVisibleTo(this)) h = handle(TAG_L);
    if (h == nullptr || !h->isVisibleTo(this)) {
        (void)updateSelectedHandle(nullptr, false);
        return kFail;
    }
    if (h->hasFocus()) {
        (void)updateSelectedHandle(h, false);
        return kFail;
    }
    h->setFocus(Qt::OtherFocusReason);
    h->raise();
    return 0;
}

// A null target asks updateFocusTarget for its fallback, the slider or the remembered band.
kerr_t View_SelChEQ::setDefaultFocus() { return updateFocusTarget(nullptr); }

kerr_t View_SelChEQ::updateFocus(QWidget&) { return updateFocusTarget(nullptr); }

// Keeps the selection in step with keyboard focus, whichever code moved it.
void View_SelChEQ::focusHandle(UIWidgets::PAWidget* widget, QFocusEvent& event, bool& returnConsumed) {
    returnConsumed = false;
    if (!isHandleWidget(widget)) return;
    if (event.type() == QEvent::FocusIn) {
        (void)updateSelectedHandle(widget, false);
        return;
    }
    if (event.type() != QEvent::FocusOut) return;
    // When focus goes from one handle to another, Qt has already named the new focus widget by the
    // time the old one gets FocusOut. Clearing the selection here would stop the blink and the LED
    // just before the FocusIn sets them again.
    for (UIWidgets::PAButton* other : m_Handles)
        if (other->hasFocus()) return;
    (void)updateSelectedHandle(nullptr, false);
}

// Runs on each blink step and repaints just the selected handle, not the whole page.
void View_SelChEQ::updateFocusHandle() {
    if (m_SelectedHandle != nullptr) m_SelectedHandle->update();
}

void View_SelChEQ::paintHandle(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (!isHandleWidget(widget)) return;
    QPainter painter(widget);
    const char* const* images = kEqPageHandleImages[widget->tag() - TAG_HP];
    if (!widget->isEnabled()) {
        UIWidgets::DrawHelper::drawImage(painter, QPoint(0, 0), QStringLiteral(":/EQ/EQ_handle_static"));
        return;
    }
    // Without focus the plain image is enough; the ring and the handled image below belong to the
    // focused handle.
    if (!widget->hasFocus()) {
        UIWidgets::DrawHelper::drawImage(painter, QPoint(0, 0), QString::fromLatin1(images[0]));
        return;
    }
    // The ring without a letter is used while the handle is held and for assignments other than F,
    // G and Q.
    const char* ring = ":/EQ/EQ_handle_focus";
    if (!widget->isHandled()) {
        switch (getKnobAssign()) {
        case KNOB_F: ring = ":/EQ/EQ_handle_focus_f"; break;
        case KNOB_G: ring = ":/EQ/EQ_handle_focus_g"; break;
        case KNOB_Q: ring = ":/EQ/EQ_handle_focus_q"; break;
        default: break;
        }
    }
    painter.save();
    // Blink value 0 gives opacity 1.0, 0.5 gives 0.65 and 1 gives 0.3, so the ring fades but does
    // not vanish. The save and restore around it keep the handle image, drawn on top, at full
    // opacity.
    painter.setOpacity((1.0 - m_Blink.currentValue()) * 0.7 + 0.3);
    UIWidgets::DrawHelper::drawImage(painter, QPoint(0, 0), QString::fromLatin1(ring));
    painter.restore();
    UIWidgets::DrawHelper::drawImage(painter, QPoint(0, 0), QString::fromLatin1(images[1]));
}

// ------------------------------------------------------------ mouse, touch

void View_SelChEQ::mouseHandle(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& returnConsumed) {
    // A double-click resets the band's gain; on HP and LP it is swallowed without effect. With
    // OneKnob on it goes to the graph, which treats it like a press.
    if (event.type() == QEvent::MouseButtonDblClick && !isOneKnobOn()) {
        returnConsumed = true;
        if (!isPassHandle(widget)) (void)resetGain(widget);
        return;
    }
    // Ignored, Qt hands it on: the graph takes it in its own coordinates.
    event.ignore();
    returnConsumed = true;
}

// A press only stores the point and starts a 100 ms timer, which leaves time for a second finger
// to make it a pinch. No handle is picked until mouseGraphPress runs. Moves then drag the picked
// handle, and the release ends the drag or counts as a tap.
void View_SelChEQ::mouseGraph(UIWidgets::PAWidget*, QMouseEvent& event, bool& returnConsumed) {
    returnConsumed = true;
    event.accept();
    const QPoint pos((int)std::lround(event.localPos().x()), (int)std::lround(event.localPos().y()));
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A pinch is under way while the distance is not negative, and its presses must not pick a
        // handle.
        if (m_PinchDistance >= 0) return;
        m_PressPoint = pos;
        stopTimer(m_PressTimer);
        m_PressTimer = startTimer(100);
        return;
    case QEvent::MouseMove: {
        // While the timer runs no handle has been picked, so there is nothing to drag yet.
        if (m_PressTimer != 0) return;
        if (!m_DragMoved) {
            if ((pos - m_PressPoint).manhattanLength() < kEqPageDeadZone) return;
            m_DragMoved = true;
        }
        if (m_DragHandle == nullptr) return;
        // Travel is measured from the press point, not from the last event, so rounding in
        // setHandlePosition does not add up during a long drag.
        QPoint travel = pos - m_PressPoint;
        if (isPassHandle(m_DragHandle)) travel.setY(0);
        const QPoint at = m_DragStartPos + travel;
        // Middle of the left and right pixel, and of the top and bottom one. A handle 40 wide at x
        // 100 covers 100 to 139 and gives 119.
        const QPoint centre((at.x() + at.x() + kHandleWidth - 1) / 2, (at.y() + at.y() + kHandleHeight - 1) / 2);
        (void)setHandlePosition(*m_DragHandle, centre);
        (void)updateHandlePosition(*m_DragHandle);
        return;
    }
    case QEvent::MouseButtonRelease:
        // A tap shorter than the timer: the pick is made now, so that the code below finds
        // m_DragHandle set.
        if (m_PressTimer != 0) {
            stopTimer(m_PressTimer);
            mouseGraphPress();
        }
        if (m_DragHandle != nullptr) {
            // A tap on the handle that was already selected.
            if (!m_DragMoved && m_SelectedHandle != nullptr && m_SelectedHandle == m_PreviousHandle) (void)toggleFG();
            m_DragHandle->setHandled(false);
            m_DragHandle = nullptr;
        }
        m_DragMoved = false;
        return;
    default: return;
    }
}

void View_SelChEQ::startShake() {
    // Stopping first makes the shake start over when a disabled handle is pressed again during a
    // running one.
    m_Shake.stop();
    m_Shake.start();
    (void)WMSG::requestWarningMessage("WMID_ONEKNOB_ENABLED");
}

void View_SelChEQ::mouseGraphPress() {
    // With OneKnob on, disabled handles are searched too, so that pressing one gets the shake and
    // the message instead of being taken for empty background.
    UIWidgets::PAButton* h = findNearbyHandle(m_PressPoint, !isOneKnobOn());
    if (h != nullptr && !h->isEnabled()) {
        startShake();
        return;
    }
    if (h == nullptr) {
        if (inBackgroundToggle(m_PressPoint)) (void)toggleBackgroundMode();
        return;
    }
    m_DragHandle = h;
    // A focused handle gets no FocusIn, so it is selected directly, keeping the previous handle
    // for the tap test. For another handle setFocus leads to the selection, with the previous one
    // cleared.
    if (h->hasFocus()) {
        (void)updateSelectedHandle(h, true);
    } else {
        h->setFocus(Qt::OtherFocusReason);
        h->raise();
    }
    h->setHandled(true);
    // mouseGraph adds the pointer's travel to this position, so the handle keeps its offset from
    // the finger.
    m_DragStartPos = h->pos();
    (void)updateKnobAssign();
}

void View_SelChEQ::touchGraph(UIWidgets::PAWidget*, QTouchEvent& event, bool& returnConsumed) {
    returnConsumed = false;
    // A pinch edits the Q of the selected band, so it needs one that shows Q, and it may not start
    // while a handle is being dragged.
    if (isOneKnobOn() || m_SelectedHandle == nullptr || isPassHandle(m_SelectedHandle) || m_DragHandle != nullptr ||
        !isVisibleQFG(0))
        return;
    QList<QTouchEvent::TouchPoint> down;
    for (const QTouchEvent::TouchPoint& p : event.touchPoints())
        if (p.state() & (Qt::TouchPointPressed | Qt::TouchPointMoved | Qt::TouchPointStationary)) down << p;
    // Lifting a finger or adding a third ends the pinch; -1 makes the next pair of fingers set a
    // new starting distance.
    if (down.size() != 2) {
        m_PinchDistance = -1;
        return;
    }
    returnConsumed = true;
    event.accept();
    // The first finger may have started the press timer; if it ran on, a handle would be picked in
    // the middle of the pinch.
    stopTimer(m_PressTimer);
    const double d = qAbs(down[0].pos().x() - down[1].pos().x());
    if (m_PinchDistance < 0) {
        m_PinchDistance = (int)d;
        return;
    }
    // Closer raises Q, one step per 5 pixels; a smaller change accumulates.
    const int steps = (int)((m_PinchDistance - d) / kEqPagePinchStep);
    if (steps == 0) return;
    const unsigned q = qSlot(m_SelectedHandle);
    (void)m_Accessor.incDec(modelData(q), expression(q), steps, 0, Expression::FINENESS_NORMAL, 0);
    // From 200 to 188 pixels is 12, so two steps, and the next measure starts at 188. Spreading
    // from 188 to 195 then gives one step down.
    m_PinchDistance = (int)d;
}

// ------------------------------------------------------------ panel keys

void View_SelChEQ::encoderHandle(UIWidgets::PAWidget* widget, UIWidgets::HUIEncoderEvent& event,
                                 bool& returnConsumed) {
    // Turns on another widget or another knob are handed back as not consumed.
    if (widget != m_SelectedHandle || event.panelId().function() != kEqPageTouchTurnKey) {
        returnConsumed = false;
        return;
    }
    if (!m_Keys.knobTurned()) return;
    unsigned slot = SLOT_NONE;
    int direction = 1;
    Expression::FinenessOption fineness = Expression::FINENESS_NORMAL;
    switch (getKnobAssign()) {
    case KNOB_F:
        slot = frequencySlot(widget);
        // Moving the assignment itself makes the following turns take the KNOB_Q case. panelHandle
        // puts F back when the knob is let go.
        if (m_Keys.pushedAndTurned() && isVisibleQFG(0)) {
            // Pushed and turned: the knob edits Q until it is let go.
            (void)setKnobAssign(KNOB_Q);
            slot = qSlot(widget);
        }
        break;
    case KNOB_Q:
        slot = qSlot(widget);
        direction = -1;  // turning right narrows the band
        break;
    case KNOB_G:
        slot = gainSlot(widget);
        // Turning gain with the knob pushed uses fine steps; the assignment stays G.
        fineness = m_Keys.pushedAndTurned() || event.pressed() ? Expression::FINENESS_FINE
                                                                : Expression::FINENESS_NORMAL;
        break;
    // DEPTH and NONE have nothing to edit on a band.
    default: return;
    }
    if (slot == SLOT_NONE) return;
    (void)m_Accessor.incDec(modelData(slot), expression(slot), direction * event.ticks(), event.speed(), fineness, 0);
}

void View_SelChEQ::panelHandle(UIWidgets::PAWidget* widget, UIWidgets::HUIButtonEvent& event, bool& returnConsumed) {
    if (widget != m_SelectedHandle || event.panelId().function() != kEqPageTouchTurnKey) {
        returnConsumed = false;
        return;
    }
    if (event.type() == UIWidgets::HUIButtonEvent::ButtonPress) {
        m_Keys.knobPressed();
        return;
    }
    if (event.type() != UIWidgets::HUIButtonEvent::ButtonRelease) return;
    // A release that m_Keys reports as a plain push toggles F and G. The next line then ends a Q
    // assignment, such as the one set by push and turn.
    if (m_Keys.knobReleased() && m_SelectedHandle != nullptr) (void)toggleFG();
    if (getKnobAssign() == KNOB_Q) (void)setKnobAssign(KNOB_F);
}

bool View_SelChEQ::panelButtonPress(UIWidgets::HUIButtonEvent* e) {
    if (e == nullptr || e->panelId().function() != kEqPageShiftKey) return true;
    // The handle is passed only if its gain is shown; otherwise m_Keys gets null.
    m_Keys.shiftPressed(m_SelectedHandle != nullptr && isVisibleQFG(2) ? m_SelectedHandle : nullptr);
    return true;
}

// Uses the handle that m_Keys returns, not the current selection, and writes the default gain
// straight to the model. Bands without a gain slot are skipped.
void View_SelChEQ::panelShiftHolded() {
    const UIWidgets::PAWidget* h = m_Keys.shiftHeld();
    if (h == nullptr) return;
    const unsigned g = gainSlot(h);
    if (ModelFramework::IModelData* d = g == SLOT_NONE ? nullptr : modelData(g)) (void)d->setValue(d->defaultValue(), 0);
}

bool View_SelChEQ::panelButtonRelease(UIWidgets::HUIButtonEvent* e) {
    if (e == nullptr || e->panelId().function() != kEqPageShiftKey) return true;
    if (m_Keys.shiftReleased() && m_SelectedHandle != nullptr) (void)toggleFG();
    return true;
}

// The LED is lit while the selected band's gain differs from its default, which shows that holding
// SHIFT has something to reset. The clear flag, a missing selection or hidden gain turns it off.
kerr_t View_SelChEQ::updateShiftLedStatus(bool clear) {
    panelLEDStatus status = 0;
    if (!clear && m_SelectedHandle != nullptr && isVisibleQFG(2)) {
        const unsigned g = gainSlot(m_SelectedHandle);
        const ModelFramework::IModelData* d = g == SLOT_NONE ? nullptr : modelData(g);
        if (d != nullptr && d->value().toInt32() != d->defaultValue().toInt32()) status = 1;
    }
    return OrvaneHUILEDAccessor::setLEDStatus("Shift", status, 0);
}

}  // namespace ORVANE
