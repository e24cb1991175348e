// The parametric-EQ panel's editing: the band handles (select, drag, tap,
// pinch, double-click), the knob assignment the touch-and-turn knob and
// its push switch follow, SHIFT with its LED, and the focus rules.
#include <stdlib.h>

#include <new>

#include <QPainter>
#include <QTouchEvent>

#include "OrvaneCore/OrvaneHUI/OrvaneHUILEDAccessor.h"
#include "OrvaneGUI/Common/SelChModule/EqGraphCommon.h"
#include "OrvaneGUI/Common/SelChModule/Widget_SelChModuleEQ.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

// Functions of the panel element ids (bits 23..16): the SHIFT key and the
// touch-and-turn knob.
const unsigned kPeqPanelShift = 7;
const unsigned kPeqPanelKnob = 8;
// Compared with the sum of the horizontal and vertical distance: 6 across and 5 down starts a
// drag, 6 and 4 is still a tap.
const int kPeqDragThreshold = 11;

// Normal and focused look by tag - 3.
const char* const kPeqHandleImages[6][2] = {
    {":/SelChView/EQ/EQ_handle_HPF", ":/SelChView/EQ/EQ_handle_HPF_handled"},
    {":/SelChView/EQ/EQ_handle_LPF", ":/SelChView/EQ/EQ_handle_LPF_handled"},
    {":/SelChView/EQ/EQ_handle_L", ":/SelChView/EQ/EQ_handle_L_handled"},
    {":/SelChView/EQ/EQ_handle_LM", ":/SelChView/EQ/EQ_handle_LM_handled"},
    {":/SelChView/EQ/EQ_handle_HM", ":/SelChView/EQ/EQ_handle_HM_handled"},
    {":/SelChView/EQ/EQ_handle_H", ":/SelChView/EQ/EQ_handle_H_handled"},
};
const char* const kPeqHandleNames[6] = {"HP", "LP", "L", "LM", "HM", "H"};

}  // namespace

// Call after createGraph: the handles become children of the graph, and the placement code and the
// mouse events they pass on count on its coordinates. Without a graph they become children of the
// panel. If an allocation fails, the handles made before it stay in the list and handle() returns
// null for the rest.
kerr_t Widget_SelChModuleEQ::createEQHandles() {
    QWidget* parent = m_Graph != nullptr ? static_cast<QWidget*>(m_Graph) : static_cast<QWidget*>(this);
    m_FocusPulse.setDuration(2000);
    m_FocusPulse.setUpdateInterval(100);
    // Zero makes the timeline loop until it is stopped; updateSelectedHandle and deselectAll start
    // and stop it with the selection.
    m_FocusPulse.setLoopCount(0);
    m_FocusPulse.setEasingCurve(QEasingCurve::SineCurve);
    connect(&m_FocusPulse, &QTimeLine::valueChanged, this, &Widget_SelChModuleEQ::updateFocusHandle);
    for (unsigned tag = TAG_HP; tag <= TAG_H; ++tag) {
        const QString name = QString::fromLatin1(kPeqHandleNames[tag - TAG_HP]);
        auto* h = new (std::nothrow) UIWidgets::PAButton(parent, UIWidgets::PAButton::ToggleOnRelease, name, 0);
        if (h == nullptr) {
            K_DBGBRK();
            return (kerr_t)0x80000000u;
        }
        h->setGeometry(0, 0, kHandleWidth, kHandleHeight);
        h->setObjectName(name);
        // The tag is the handle's identity from here on: isHandleWidget, the slot lookups and the
        // image table all go by it.
        h->setTag(tag);
        (void)h->setOpaquePaint(false);
        h->setClickable(true);
        // Keeps Qt from moving the focus on a click by itself. setFocus still works, so the press
        // logic decides when a handle is focused, and with that selected.
        h->setFocusPolicy(Qt::NoFocus);
        h->setAttribute(Qt::WA_AcceptTouchEvents, true);
        connect(h, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_SelChModuleEQ::paintHandle);
        connect(h, &UIWidgets::PAWidget::delegatePanelEncoderEvent, this, &Widget_SelChModuleEQ::encoderHandle);
        connect(h, &UIWidgets::PAWidget::delegatePanelButtonEvent, this, &Widget_SelChModuleEQ::panelHandle);
        // Handles and graph share one touch handler, so a pinch counts whether it begins on a
        // handle or beside it.
        connect(h, &UIWidgets::PAWidget::delegateTouchEvent, this, &Widget_SelChModuleEQ::touchGraph);
        connect(h, &UIWidgets::PAWidget::delegateFocusEvent, this, &Widget_SelChModuleEQ::focusHandle);
        connect(h, &UIWidgets::PAWidget::delegateMouseEvent, this, &Widget_SelChModuleEQ::mouseHandle);
        m_Handles.append(h);
    }
    return 0;
}

// Looks at the tag alone, so another kind of widget with a tag from 3 to 8 would pass too. Callers
// that need a button cast it as well.
bool Widget_SelChModuleEQ::isHandleWidget(const UIWidgets::PAWidget* widget) {
    return widget != nullptr && widget->tag() >= TAG_HP && widget->tag() <= TAG_H;
}

UIWidgets::PAButton* Widget_SelChModuleEQ::handle(unsigned tag) const {
    for (UIWidgets::PAButton* h : m_Handles)
        if (h->tag() == tag) return h;
    return nullptr;
}

// Returns the first of a band's four slots, and the lookups below add 1 for frequency, 2 for gain
// and 3 for Q. LM gives 16, 17, 18 and 19. HP and LP have no such block and yield SLOT_NONE.
unsigned Widget_SelChModuleEQ::getModelNoBandType(const UIWidgets::PAWidget* h) const {
    if (!isHandleWidget(h) || h->tag() < TAG_L) return SLOT_NONE;
    const unsigned bases[4] = {SLOT_BAND_L, SLOT_BAND_LM, SLOT_BAND_HM, SLOT_BAND_H};
    return bases[h->tag() - TAG_L];
}

unsigned Widget_SelChModuleEQ::getModelNoBandFreq(const UIWidgets::PAWidget* h) const {
    if (!isHandleWidget(h)) return SLOT_NONE;
    if (h->tag() == TAG_HP) return SLOT_HPF_FREQ;
    if (h->tag() == TAG_LP) return SLOT_LPF_FREQ;
    // Only band handles get this far, so the lookup cannot return SLOT_NONE and the added 1 stays
    // inside the band's block.
    return getModelNoBandType(h) + 1;
}

unsigned Widget_SelChModuleEQ::getModelNoBandGain(const UIWidgets::PAWidget* h) const {
    const unsigned t = getModelNoBandType(h);
    // SLOT_NONE must be passed on untouched: 32 + 2 would no longer be recognised by callers that
    // test for it.
    return t == SLOT_NONE ? SLOT_NONE : t + 2;
}

unsigned Widget_SelChModuleEQ::getModelNoBandQ(const UIWidgets::PAWidget* h) const {
    const unsigned t = getModelNoBandType(h);
    return t == SLOT_NONE ? SLOT_NONE : t + 3;
}

// True when the band's type value is 2. Such a band is placed and dragged like HP and LP, by
// frequency alone. An unbound type slot counts as false.
bool Widget_SelChModuleEQ::inPassMode(const UIWidgets::PAWidget* h) const {
    const unsigned t = getModelNoBandType(h);
    return t != SLOT_NONE && modelData(t) != nullptr && modelValueUInt(t) == 2;
}

// Reading and writing a frequency must both use this width, or a dragged handle would not land
// where it was dropped.
unsigned Widget_SelChModuleEQ::frequencyWidth(const UIWidgets::PAWidget* h) const {
    if (h != nullptr && h->tag() == TAG_HP) return m_HPFResolution;
    if (h != nullptr && h->tag() == TAG_LP) return m_LPFResolution;
    return kGraphWidth;
}

// ------------------------------------------------------- knob assignment

unsigned Widget_SelChModuleEQ::getKnobAssign() const {
    // While the G key is hidden the knob edits the frequency, whatever is stored. setKnobAssign
    // ignores writes in the same state, so the stored choice is still there when the key comes
    // back.
    if (!isVisibleQFG(2)) return KNOB_F;
    return modelValueUInt(SLOT_KNOB_ASSIGN);
}

kerr_t Widget_SelChModuleEQ::setKnobAssign(unsigned value) {
    if (!isVisibleQFG(2)) return 0;
    if (modelData(SLOT_KNOB_ASSIGN) == nullptr) return (kerr_t)0x80000000u;
    return setModelValue(KVariant((uint32_t)value), SLOT_KNOB_ASSIGN);
}

// Moves the assignment to a key the selected band really shows. With Q stored and its key hidden
// it becomes G; F stays only if its key is shown or the handle is HP or LP, else nothing is
// assigned. It reads the keys' visibility, so updateQFG has to run before it. With no selection
// the stored value is left alone.
kerr_t Widget_SelChModuleEQ::updateKnobAssign() {
    if (m_SelectedHandle == nullptr) return 0;
    const bool pass = m_SelectedHandle->tag() == TAG_HP || m_SelectedHandle->tag() == TAG_LP;
    unsigned a = getKnobAssign();
    if (a == KNOB_Q && !isVisibleQFG(0)) a = KNOB_G;
    if (a == KNOB_G && !isVisibleQFG(2)) a = KNOB_F;
    if (a == KNOB_F) a = isVisibleQFG(1) || pass ? KNOB_F : KNOB_NONE;
    else if (a == KNOB_DEPTH && pass) a = KNOB_F;
    return setKnobAssign(a);
}

// Switches between F and G. Any other assignment, Q for instance, goes to F, and F stays F while
// the G key is hidden.
kerr_t Widget_SelChModuleEQ::toggleKnobAssign() {
    if (m_SelectedHandle == nullptr) return (kerr_t)0x80000000u;
    const unsigned a = getKnobAssign();
    return setKnobAssign(a == KNOB_F ? (isVisibleQFG(2) ? KNOB_G : KNOB_F) : KNOB_F);
}

// ------------------------------------------------------------- placement

kerr_t Widget_SelChModuleEQ::updateHandlePosition(UIWidgets::PAButton* h) {
    if (h == nullptr) return (kerr_t)0x80000000u;
    const unsigned f = getModelNoBandFreq(h);
    const unsigned fx = m_Accessor.position(modelData(f), expression(f), frequencyWidth(h));
    unsigned gy = kGraphHeight / 2;
    // HP, LP and a band of type 2 have no height to show, so they rest in the middle, on the
    // curves' zero line.
    if (h->tag() >= TAG_L && !inPassMode(h)) {
        const unsigned g = getModelNoBandGain(h);
        // Turned round because y grows downwards while a higher gain belongs further up.
        gy = kGraphHeight - m_Accessor.position(modelData(g), expression(g), kGraphHeight);
    }
    // Adds the graph's origin (8, 27) and takes off half the handle, so the centre marks the
    // value. Position 211 and height 107 move the corner to (178, 90), which puts the centre at
    // (219, 134).
    h->move((int)fx + 8 - kHandleWidth / 2, (int)gy + 27 - kHandleHeight / 2);
    return 0;
}

kerr_t Widget_SelChModuleEQ::updateHandlePositionAll() {
    for (UIWidgets::PAButton* h : m_Handles) (void)updateHandlePosition(h);
    return 0;
}

// The inverse of updateHandlePosition: it writes the parameters but does not move the handle. The
// caller runs updateHandlePosition afterwards, so the handle stands where the stored value is and
// not just where the finger is.
kerr_t Widget_SelChModuleEQ::setHandlePosition(UIWidgets::PAButton* h, const QPoint& centre) {
    if (h == nullptr) return (kerr_t)0x80000000u;
    const int x = qBound(0, centre.x() - 8, (int)kGraphWidth);
    // The limits also keep kGraphHeight - y below from wrapping round as an unsigned number.
    const int y = qBound(0, centre.y() - 27, (int)kGraphHeight);
    const unsigned f = getModelNoBandFreq(h);
    kerr_t rc = m_Accessor.setPosition(modelData(f), expression(f), (unsigned)x, frequencyWidth(h));
    if (h->tag() >= TAG_L && !inPassMode(h)) {
        const unsigned g = getModelNoBandGain(h);
        const kerr_t r = m_Accessor.setPosition(modelData(g), expression(g), kGraphHeight - (unsigned)y, kGraphHeight);
        // Both values are written even if one fails; a failed gain write replaces the frequency's
        // result.
        if (r < 0) rc = r;
    }
    return rc;
}

UIWidgets::PAButton* Widget_SelChModuleEQ::findNearbyHandle(const QPoint& point, bool enabledOnly) const {
    return EqGraphCommon::findNearbyHandle(m_Handles, *this, point, enabledOnly);
}

// ------------------------------------------------------ selection, focus

void Widget_SelChModuleEQ::deselectAll() {
    m_SelectedHandle = nullptr;
    m_PreviousHandle = nullptr;
    (void)updateQFG();
    (void)updateKnobAssign();
    if (m_FocusPulse.state() == QTimeLine::Running) m_FocusPulse.stop();
    (void)updateShiftLedStatus(true);
    // Without a selected filter its own curve has to vanish, so the picture is checked again at
    // once.
    m_GraphDirty = true;
    (void)refreshGraphCache();
    update();
}

kerr_t Widget_SelChModuleEQ::updateSelectedHandle(UIWidgets::PAButton* h, bool keepPrevious) {
    // The same handle again (a refresh of the current module's focus, as
    // every selection of a channel does): the band keys show the new values
    // and the graph follows them, but nothing else of the panel changes.
    const bool again = h == m_SelectedHandle;
    // Must be read before the selection is overwritten. When a selected handle is pressed again
    // both pointers end up equal, and mouseGraph's release takes that as a tap on a selected
    // handle.
    m_PreviousHandle = keepPrevious ? m_SelectedHandle : nullptr;
    m_SelectedHandle = h;
    (void)updateQFG();
    (void)updateKnobAssign();
    if (h != nullptr) {
        (void)setModelValue(KVariant((uint32_t)(h->tag() - TAG_HP)), SLOT_BAND_SELECT);
        // A pulse that is already running is left alone, so moving from one band to another does
        // not make the ring jump.
        if (m_FocusPulse.state() != QTimeLine::Running) m_FocusPulse.start();
    } else if (m_FocusPulse.state() == QTimeLine::Running) {
        m_FocusPulse.stop();
    }
    (void)updateShiftLedStatus(h == nullptr);
    // The same handle leaves the graph's inputs as they stand: a rebinding
    // and every value heard mark the graph dirty themselves, and a selection
    // of a channel has just checked it in its rebinding's refresh.
    if (!again) m_GraphDirty = true;
    (void)refreshGraphCache(again);
    if (!again) update();
    return 0;
}

// Returns 0 when it only asked for the focus, in which case focusHandle does the selecting. It
// returns 0x80000000 when it changed the selection itself. On the focus route keepPrevious has no
// effect, as focusHandle passes false.
kerr_t Widget_SelChModuleEQ::setSelectedHandle(UIWidgets::PAButton* h, bool keepPrevious) {
    if (h != nullptr && !h->hasFocus()) {
        // Its focus-in selects it.
        h->setFocus(Qt::OtherFocusReason);
        h->raise();
        return 0;
    }
    if (h != nullptr) {
        (void)updateSelectedHandle(h, keepPrevious);
        return (kerr_t)0x80000000u;
    }
    // deselectAll clears both pointers, so the old selection is saved first and put back as the
    // previous one if asked.
    UIWidgets::PAButton* old = m_SelectedHandle;
    deselectAll();
    m_PreviousHandle = keepPrevious ? old : nullptr;
    return (kerr_t)0x80000000u;
}

// The slot holds 0 to 5 for HP to H, and adding 3 gives the tag. A missing, invalid or larger
// value falls back to L. The category is not used.
unsigned Widget_SelChModuleEQ::restoreCurrentBankSelect(unsigned) const {
    const ModelFramework::IModelData* d = modelData(SLOT_BAND_SELECT);
    if (d == nullptr) return TAG_L;
    const KVariant v = d->value();
    if (!v.isValid() || v.toUInt32() > 5) return TAG_L;
    return v.toUInt32() + TAG_HP;
}

kerr_t Widget_SelChModuleEQ::saveCurrentBankSelect(unsigned, unsigned tag) {
    if (modelData(SLOT_BAND_SELECT) == nullptr) return (kerr_t)0x80000000u;
    // Tag 8 is stored as 5. The tag must be at least 3, as a smaller one would wrap to a huge
    // number.
    return setModelValue(KVariant((uint32_t)(tag - TAG_HP)), SLOT_BAND_SELECT);
}

// Chooses the focus in a fixed order: the given target if it can be used, the analyser offset if
// it was pressed last, the depth slider in one-knob mode, and else the band stored as selected. A
// handle becomes selected by getting the focus; any other choice drops the selection first.
kerr_t Widget_SelChModuleEQ::updateFocusTarget(UIWidgets::PAWidget* target) {
    if (target != nullptr && target->isVisibleTo(this) && target->isEnabled()) {
        auto* h = qobject_cast<UIWidgets::PAButton*>(target);
        if (isHandleWidget(target) && h != nullptr) {
            // A handle that already has the focus gets no new focus-in event, so it is selected
            // directly.
            if (h->hasFocus()) {
                (void)updateSelectedHandle(h, false);
                return (kerr_t)0x80000000u;
            }
            h->setFocus(Qt::OtherFocusReason);
            h->raise();
            return 0;
        }
        deselectAll();
        target->setFocus(Qt::OtherFocusReason);
        return 0;
    }
    // mouseRTAOffset sets the flag and the next press handled on the graph clears it. Until then a
    // refresh of the focus returns to the offset widget rather than to a band.
    if (m_RTAOffsetWidget != nullptr && m_RTAOffsetPressed) {
        m_RTAOffsetWidget->setFocus(Qt::OtherFocusReason);
        return 0;
    }
    if (isOneKnobOn()) {
        if (auto* slider = findChild<UIWidgets::PAWidget*>(QStringLiteral("OneKnobSlider"))) {
            deselectAll();
            slider->setFocus(Qt::OtherFocusReason);
            return 0;
        }
        return setSelectedHandle(nullptr, false);
    }
    UIWidgets::PAButton* h = handle(restoreCurrentBankSelect((unsigned)m_Channel.getCategory()));
    // The stored band may be hidden for the current channel. L is tried next, and if that is
    // hidden too nothing is selected.
    if (h != nullptr && !h->isVisibleTo(this)) {
        h = handle(TAG_L);
        if (h != nullptr && !h->isVisibleTo(this)) h = nullptr;
    }
    return setSelectedHandle(h, false);
}

kerr_t Widget_SelChModuleEQ::setDefaultFocus() {
    // A panel in a view that is not the focused one must not pull the focus to itself.
    if (!isMyParentCurrentFocusedView()) return 0;
    return updateFocusTarget(nullptr);
}

// Links focus and selection: a handle that gains the focus becomes the selected one.
void Widget_SelChModuleEQ::focusHandle(UIWidgets::PAWidget* widget, QFocusEvent& event, bool& returnConsumed) {
    returnConsumed = false;
    auto* h = qobject_cast<UIWidgets::PAButton*>(widget);
    if (h == nullptr) return;
    if (event.type() == QEvent::FocusIn) {
        (void)updateSelectedHandle(h, false);
        return;
    }
    // When the focus goes from one handle to another, the new one already reports it here and
    // selects itself through its own focus-in. Dropping the selection in between would make the
    // whole panel repaint.
    for (UIWidgets::PAButton* other : m_Handles)
        if (other->hasFocus()) return;
    (void)setSelectedHandle(nullptr, false);
}

// Runs on each step of the pulse and repaints only the selected handle, not the graph.
void Widget_SelChModuleEQ::updateFocusHandle() {
    if (m_SelectedHandle != nullptr) m_SelectedHandle->update();
}

void Widget_SelChModuleEQ::paintHandle(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    auto* h = qobject_cast<UIWidgets::PAButton*>(widget);
    if (h == nullptr || !isHandleWidget(h)) {
        K_DBGBRK();
        return;
    }
    QPainter painter(h);
    const char* const* images = kPeqHandleImages[h->tag() - TAG_HP];
    // Checked before the focus, so a disabled handle shows the same static image either way.
    if (!h->isEnabled()) {
        UIWidgets::DrawHelper::drawImage(painter, QPoint(0, 0), QStringLiteral(":/SelChView/EQ/EQ_handle_static"));
        return;
    }
    if (!h->hasFocus()) {
        UIWidgets::DrawHelper::drawImage(painter, QPoint(0, 0), QString::fromLatin1(images[0]));
        return;
    }
    const char* ring = ":/SelChView/EQ/EQ_handle_focus";
    // While the handle is held down the ring stays neutral; otherwise it shows what the knob
    // edits. With no assignment or the depth it is neutral as well.
    if (!h->isHandled()) {
        switch (modelValueUInt(SLOT_KNOB_ASSIGN)) {
            case KNOB_F: ring = ":/SelChView/EQ/EQ_handle_focus_f"; break;
            case KNOB_Q: ring = ":/SelChView/EQ/EQ_handle_focus_q"; break;
            case KNOB_G: ring = ":/SelChView/EQ/EQ_handle_focus_g"; break;
            default: break;
        }
    }
    painter.save();
    // Fades the ring between full and 0.3: a pulse value of 0 gives 1.0, 0.5 gives 0.65 and 1
    // gives 0.3. The restore below keeps the fade off the handle's own image.
    painter.setOpacity((1.0 - m_FocusPulse.currentValue()) * 0.7 + 0.3);
    UIWidgets::DrawHelper::drawImage(painter, QPoint(0, 0), QString::fromLatin1(ring));
    painter.restore();
    UIWidgets::DrawHelper::drawImage(painter, QPoint(0, 0), QString::fromLatin1(images[1]));
}

// ------------------------------------------------------------ mouse, touch

void Widget_SelChModuleEQ::mouseHandle(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& returnConsumed) {
    // Sets the band's gain back to its default. HP and LP have no gain slot, so there the
    // double-click is used up without effect. In one-knob mode it goes on to the graph like a
    // normal press.
    if (event.type() == QEvent::MouseButtonDblClick && !isOneKnobOn()) {
        returnConsumed = true;
        const unsigned g = getModelNoBandGain(widget);
        if (g != SLOT_NONE) (void)m_Accessor.setDefault(modelData(g), expression(g));
        return;
    }
    // The graph takes it as its own press (Qt hands an ignored event on).
    event.ignore();
    returnConsumed = true;
}

void Widget_SelChModuleEQ::mouseGraph(UIWidgets::PAWidget*, QMouseEvent& event, bool& returnConsumed) {
    returnConsumed = true;
    event.accept();
    const QPoint pos((int)lround(event.localPos().x()), (int)lround(event.localPos().y()));
    switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // Two fingers are already changing the Q, so this press must not start a drag.
            if (m_PinchDistance >= 0) return;
            m_PressPoint = pos;
            (void)deleteTimer(m_PressTimer);
            // The press is not acted on at once. A second finger within the 100 ms lets touchGraph
            // cancel it, and a release that comes earlier carries it out itself.
            m_PressTimer = startTimer(100);
            return;
        case QEvent::MouseMove: {
            // Until the delayed press has been handled there is no dragged handle to move.
            if (m_PressTimer != 0) return;
            if (!m_DragMoved) {
                // Needed only to start the drag; after that each move counts, also back to within
                // the threshold.
                if ((pos - m_PressPoint).manhattanLength() < kPeqDragThreshold) return;
                m_DragMoved = true;
            }
            if (m_DraggedHandle == nullptr) return;
            QPoint delta = pos - m_PressPoint;
            // HP and LP move sideways only, as they have no gain.
            if (m_DraggedHandle->tag() == TAG_HP || m_DraggedHandle->tag() == TAG_LP) delta.setY(0);
            const QPoint at = m_DragStart + delta;
            // m_DragStart is the handle's top left corner, whereas setHandlePosition expects the
            // centre.
            const QPoint centre(at.x() + (m_DraggedHandle->width() - 1) / 2, at.y() + (m_DraggedHandle->height() - 1) / 2);
            (void)setHandlePosition(m_DraggedHandle, centre);
            (void)updateHandlePosition(m_DraggedHandle);
            return;
        }
        case QEvent::MouseButtonRelease:
            // A tap shorter than the delay has not selected anything yet, so the press is handled
            // now, before the release below looks at the dragged handle.
            if (m_PressTimer != 0) {
                (void)deleteTimer(m_PressTimer);
                mouseGraphPress();
            }
            // A handle that was just focused has a null previous handle, so its first tap selects
            // it and only a further tap switches the knob between F and G.
            if (m_DraggedHandle != nullptr) {
                // A tap on the handle that was already selected.
                if (!m_DragMoved && m_SelectedHandle == m_PreviousHandle) (void)toggleKnobAssign();
                m_DraggedHandle->setHandled(false);
                m_DraggedHandle = nullptr;
            }
            m_DragMoved = false;
            return;
        default: return;
    }
}

void Widget_SelChModuleEQ::mouseGraphPress() {
    // In one-knob mode disabled handles are searched too, so that touching one can answer with a
    // shake.
    UIWidgets::PAButton* h = findNearbyHandle(m_PressPoint, !isOneKnobOn());
    m_RTAOffsetPressed = false;
    if (h != nullptr && !h->isEnabled()) {
        startShake();
        return;
    }
    if (h != nullptr) {
        m_DraggedHandle = h;
        // With the focus already there no focus-in would come. Passing true records the handle as
        // its own predecessor, which is how the release recognises a second tap.
        if (h->hasFocus()) {
            (void)updateSelectedHandle(h, true);
        } else {
            h->setFocus(Qt::OtherFocusReason);
            h->raise();
        }
        h->setHandled(true);
        // Together with m_PressPoint this is the fixed start of the drag: each move is measured
        // from here and not from the last move, so rounding does not add up.
        m_DragStart = h->pos();
        (void)updateKnobAssign();
        return;
    }
    // A press that hits no handle, at y 156 to 269, switches the background. Wherever it lands,
    // the focus is then chosen afresh, and the offset flag cleared above no longer holds it.
    if (QRect(QPoint(0, 156), QPoint(433, 269)).contains(m_PressPoint)) (void)toggleBackgroundMode();
    (void)setDefaultFocus();
}

// Turns a two-finger pinch into Q steps for the selected band. It stays out of the way in one-knob
// mode, during a drag, while the Q key is hidden and for HP and LP.
void Widget_SelChModuleEQ::touchGraph(UIWidgets::PAWidget*, QTouchEvent& event, bool& returnConsumed) {
    returnConsumed = false;
    if (isOneKnobOn() || m_SelectedHandle == nullptr || m_DraggedHandle != nullptr || !isVisibleQFG(0) ||
        m_SelectedHandle->tag() < TAG_L)
        return;
    QList<QTouchEvent::TouchPoint> down;
    for (const QTouchEvent::TouchPoint& p : event.touchPoints())
        if (p.state() & (Qt::TouchPointPressed | Qt::TouchPointMoved | Qt::TouchPointStationary)) down << p;
    if (down.size() != 2) {
        // Back to -1, which means no pinch: the next pair of fingers starts a new measurement and
        // mouseGraph accepts presses again.
        m_PinchDistance = -1;
        return;
    }
    returnConsumed = true;
    event.accept();
    (void)deleteTimer(m_PressTimer);
    // Only the horizontal distance counts, so two fingers one above the other measure about 0.
    const double d = qAbs(down[0].pos().x() - down[1].pos().x());
    if (m_PinchDistance < 0) {
        m_PinchDistance = (int)d;
        return;
    }
    // One step per 5 pixels, with the fraction cut off. Spreading from 100 to 112 gives -2 steps,
    // and closing the fingers gives positive ones.
    const int steps = (int)((m_PinchDistance - d) / 5.0);
    // The reference distance stays as it is here, so a slow pinch still adds up to a step.
    if (steps == 0) return;
    const unsigned q = getModelNoBandQ(m_SelectedHandle);
    (void)m_Accessor.incDec(modelData(q), expression(q), steps, 0, Expression::FINENESS_NORMAL, 0);
    m_PinchDistance = (int)d;
}

void Widget_SelChModuleEQ::mouseRTAOffset(UIWidgets::PAWidget*, QMouseEvent& event, bool& returnConsumed) {
    returnConsumed = false;
    if (event.type() != QEvent::MouseButtonPress) return;
    // Set before the write to slot 0, so that a focus update following from that write already
    // finds it and goes to the offset widget. The event is not consumed.
    m_RTAOffsetPressed = true;
    (void)setModelValue(KVariant((int32_t)m_ModuleType), 0);
}

// ------------------------------------------------------------ panel keys

void Widget_SelChModuleEQ::encoderHandle(UIWidgets::PAWidget* widget, UIWidgets::HUIEncoderEvent& event,
                                         bool& returnConsumed) {
    // Only the selected handle answers, and only to the touch-and-turn knob; other panel events
    // are passed on.
    if (widget != m_SelectedHandle || event.panelId().function() != kPeqPanelKnob) {
        returnConsumed = false;
        return;
    }
    if (!m_Keys.knobTurned()) return;
    unsigned slot = SLOT_NONE;
    int sign = 1;
    Expression::FinenessOption fineness = Expression::FINENESS_NORMAL;
    switch (getKnobAssign()) {
        case KNOB_F:
            slot = getModelNoBandFreq(widget);
            // Pushing and turning in F edits the Q instead. The assignment is changed as well, so
            // the ring follows, and panelHandle returns it to F when the knob is released.
            if (m_Keys.pushedAndTurned() && isVisibleQFG(0)) {
                (void)setKnobAssign(KNOB_Q);
                slot = getModelNoBandQ(widget);
                sign = -1;
            }
            break;
        case KNOB_Q:
            slot = getModelNoBandQ(widget);
            sign = -1;  // turning right narrows the band
            break;
        case KNOB_G:
            slot = getModelNoBandGain(widget);
            // For the gain, holding the knob down while turning means fine steps rather than a
            // change of parameter.
            fineness = m_Keys.pushedAndTurned() || event.pressed() ? Expression::FINENESS_FINE
                                                                    : Expression::FINENESS_NORMAL;
            break;
        // With no assignment, or with the depth, turning the knob on a handle changes nothing
        // here.
        default: return;
    }
    if (slot == SLOT_NONE) return;
    (void)m_Accessor.incDec(modelData(slot), expression(slot), sign * event.ticks(), event.speed(), fineness, 0);
}

void Widget_SelChModuleEQ::panelHandle(UIWidgets::PAWidget* widget, UIWidgets::HUIButtonEvent& event,
                                       bool& returnConsumed) {
    if (widget != m_SelectedHandle || event.panelId().function() != kPeqPanelKnob) {
        returnConsumed = false;
        return;
    }
    if (event.type() == UIWidgets::HUIButtonEvent::ButtonPress) {
        m_Keys.knobPressed();
        return;
    }
    if (event.type() != UIWidgets::HUIButtonEvent::ButtonRelease) return;
    if (m_Keys.knobReleased() && m_SelectedHandle != nullptr) (void)toggleKnobAssign();
    // Q lasts no longer than the push: whichever way it was assigned, the release ends in F.
    if (getKnobAssign() == KNOB_Q) (void)setKnobAssign(KNOB_F);
}

bool Widget_SelChModuleEQ::panelButtonPress(UIWidgets::HUIButtonEvent* e) {
    if (e == nullptr || e->panelId().function() != kPeqPanelShift) return true;
    // The handle is handed over only if it has a visible gain key. Otherwise null is passed, as
    // there is no gain for a long hold to reset.
    m_Keys.shiftPressed(m_SelectedHandle != nullptr && isVisibleQFG(2) ? m_SelectedHandle : nullptr);
    return true;
}

// Holding SHIFT sets the gain back to its default, for the handle that m_Keys names rather than by
// reading the selection here. The value is written straight to the model, and a handle without a
// gain slot is skipped.
void Widget_SelChModuleEQ::panelShiftHolded() {
    const UIWidgets::PAWidget* h = m_Keys.shiftHeld();
    if (h == nullptr) return;
    const unsigned g = getModelNoBandGain(h);
    if (ModelFramework::IModelData* d = g == SLOT_NONE ? nullptr : modelData(g)) (void)d->setValue(d->defaultValue(), 0);
}

bool Widget_SelChModuleEQ::panelButtonRelease(UIWidgets::HUIButtonEvent* e) {
    if (e == nullptr || e->panelId().function() != kPeqPanelShift) return true;
    // m_Keys decides whether the release counts as a plain press; if so, SHIFT switches the knob
    // between F and G just like the knob's own push.
    if (m_Keys.shiftReleased() && m_SelectedHandle != nullptr) (void)toggleKnobAssign();
    return true;
}

// Lights the LED while the selected band's gain differs from its default, which tells the user
// that holding SHIFT would change something. With off set, the LED is put out without further
// checks.
kerr_t Widget_SelChModuleEQ::updateShiftLedStatus(bool off) {
    panelLEDStatus status = 0;
    if (!off) {
        // The LED is shared by the whole panel, so a module that is not the current one in the
        // focused view leaves it as it is.
        if (!isMyParentCurrentFocusedView() || !isCurrentModuleType()) return 0;
        if (m_SelectedHandle != nullptr && isVisibleQFG(2)) {
            const unsigned g = getModelNoBandGain(m_SelectedHandle);
            const ModelFramework::IModelData* d = g == SLOT_NONE ? nullptr : modelData(g);
            // Compared as whole numbers: with a default of 0, a stored gain of 5 lights the LED.
            if (d != nullptr && d->value().toInt32() != d->defaultValue().toInt32()) status = 1;
        }
    }
    return OrvaneHUILEDAccessor::setLEDStatus("Shift", status, 0);
}

}  // namespace ORVANE
