/*
 * Turns touches and program presses into state changes and signals, and paints the state that
 * currentState picks. Mouse events drive a touch phase. With a scroll wait a press starts a timer;
 * the timer, or a release before it fires, calls pressedEvent, while enough travel or giveUpTouch
 * moves to scrolling, where the release taps nothing. Without a wait the press takes effect at
 * once. pressedEvent and releasedEvent share a mask of press sources, so overlapping touch and
 * program presses start only one press. changeState writes to the model in slot 0 or to the local
 * index.
 */
#include "UI/GUIWidget/gui_PAButton.h"

#include <stdlib.h>

#include <QPainter>
#include <QTimerEvent>

#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_DragGesture.h"
#include "klib/klib_cfg.h"

namespace UIWidgets {

namespace {
// A finger that travels this far (|dx| + |dy|) is scrolling or dragging.
const int kMoveSlop = DragGesture::kDragDistance;
}  // namespace

PAButton::PAButton(QWidget* parent, ButtonType type, const QString& title, int scrollWaitTime)
    : PAWidget(parent), m_ScrollWaitTime(scrollWaitTime > 0 ? (unsigned)scrollWaitTime : 0u), m_Title(title) {
    (void)setButtonType(type);
}

PAButton::~PAButton() { stopWaitTimer(); }

kerr_t PAButton::setButtonType(ButtonType type) {
    if ((unsigned)type > Cycle) return ERR;
    m_Type = type;
    return RES_NONE;
}

kerr_t PAButton::setUseModel(bool use) {
    m_UseModel = use;
    update();
    return RES_NONE;
}

kerr_t PAButton::addState(const KVariant& value, unsigned fontId, const char* textColour, const char* icon,
                          const char* handledIcon, PaintStateInfo::ImageType imageType, const char* background,
                          const char* handledBackground) {
    PaintStateInfo info;
    info.fontId = fontId;
    if (textColour != nullptr) info.textColor.setNamedColor(QString::fromUtf8(textColour));
    info.icon = icon;
    info.handledIcon = handledIcon;
    info.imageType = imageType;
    info.background = background;
    info.handledBackground = handledBackground;
    m_States.push_back(State{value, PaintStateCopy(info)});
    update();
    return RES_NONE;
}

kerr_t PAButton::addState(const KVariant& value, const QString& stateName) {
    m_States.push_back(State{value, PaintStateCopy(PaintStateCollection::getInstance().getState(stateName))});
    update();
    return RES_NONE;
}

kerr_t PAButton::clearStates() {
    m_States.clear();
    update();
    return RES_NONE;
}

kerr_t PAButton::setStateValue(unsigned index, const KVariant& value) {
    if (index >= m_States.size()) return ERR;
    m_States[index].value = value;
    update();
    return RES_NONE;
}

int PAButton::currentState() const {
    if (!m_UseModel) return m_LocalState;
    ModelFramework::IModelData* data = modelData(0);
    if (data == nullptr) return -1;
    const KVariant v = data->value(false, nullptr, nullptr);
    for (size_t i = 0; i < m_States.size(); ++i)
        if (m_States[i].value == v) return (int)i;
    return 0;
}

kerr_t PAButton::changeState(int index, bool confirm) {
    if (index < 0 || (size_t)index >= m_States.size()) return ERR;
    if (confirm) {
        // With no slot connected this stays true and the change goes ahead; a slot refuses by
        // setting it to false during the emit.
        bool consumed = true;
        emit confirmStateChange(this, consumed);
        if (!consumed) return ERR;
    }
    // Tells the release of a Toggle that this press switched it on, so that it isn't switched off
    // again at once.
    m_ChangedByPress = true;
    if (m_UseModel) {
        ModelFramework::IModelData* data = modelData(0);
        if (data != nullptr) (void)data->setValue(m_States[(size_t)index].value, m_WriteOption);
    } else {
        m_LocalState = index;
        update();
    }
    emit stateChanged(this);
    return RES_NONE;
}

kerr_t PAButton::pressedEvent(unsigned source) {
    const bool wasPressed = m_PressSources != 0;
    m_PressSources |= source;
    // Only the first source starts a press: with touch (0x1) held, a program press makes the mask
    // 0x10001 and returns here without a second state change or signal.
    if (wasPressed) return RES_NONE;
    setHandled(true);
    switch (m_Type) {
    case Toggle:
    case Select:
        // A press only switches these two types on; a Toggle that is already on is switched off by
        // its release, while a Select stays on.
        if (!isOnState()) (void)changeState(1, true);
        break;
    case Cycle: {
        int next = currentState() + 1;
        // Wraps after the last state: with three states, 2 leads to 3, which becomes 0. Without a
        // model currentState gives -1, so next is 0 already.
        if (next < 0 || (size_t)next >= m_States.size()) next = 0;
        (void)changeState(next, true);
        break;
    }
    default: break;
    }
    emit pressed(this);
    update();
    return RES_NONE;
}

kerr_t PAButton::releasedEvent(unsigned source) {
    m_PressSources &= ~source;
    switch (m_Type) {
    case ToggleOnRelease: (void)changeState(isOnState() ? 0 : 1, true); break;
    case Toggle:
        // Switches off only when no source still holds the button and this press didn't switch it
        // on. The first tap therefore goes from 0 to 1 and the second from 1 to 0.
        if (m_PressSources == 0 && !m_ChangedByPress && isOnState()) (void)changeState(0, true);
        break;
    default: break;
    }
    m_ChangedByPress = false;
    setHandled(false);
    update();
    // After movedEvent has withdrawn the press, cancelled was already sent, so released is held
    // back this once and the flag cleared for the next touch.
    if (!m_MoveCancelled) emit released(this);
    m_MoveCancelled = false;
    return RES_NONE;
}

kerr_t PAButton::movedEvent(unsigned) {
    if (m_Type != Push || !isHandled()) return RES_NONE;
    if (m_PressSources != 0) {
        // Clears the whole mask, so a program press held at the same time ends too.
        m_PressSources = 0;
        (void)cancelledEvent();
        setHandled(false);
        emit cancelled(this);
        update();
    }
    m_MoveCancelled = true;
    return RES_NONE;
}

kerr_t PAButton::cancelledEvent() {
    m_ChangedByPress = false;
    return RES_NONE;
}

kerr_t PAButton::cancel() {
    if (m_PressSources != 0) {
        m_PressSources = 0;
        (void)cancelledEvent();
        setHandled(false);
        emit cancelled(this);
        update();
    }
    return RES_NONE;
}

kerr_t PAButton::setScrollWaitTime(unsigned ms) {
    m_ScrollWaitTime = ms;
    return RES_NONE;
}

void PAButton::setTitle(const QString& title) {
    // QString treats null and empty as equal, so the extra null test lets a change between the two
    // through.
    if (title == m_Title && title.isNull() == m_Title.isNull()) return;
    m_Title = title;
    update();
}

void PAButton::setTextAlignment(unsigned flags) {
    m_TextAlignment = flags;
    update();
}

void PAButton::setLinePitch(int pitch) {
    m_LinePitch = pitch;
    update();
}

void PAButton::stopWaitTimer() {
    if (m_WaitTimer != 0) killTimer(m_WaitTimer);
    m_WaitTimer = 0;
}

void PAButton::mousePressEvent(QMouseEvent* e) {
    m_PressPosition = e->localPos().toPoint();
    m_PressScreenPosition = e->screenPos().toPoint();
    if (m_ScrollWaitTime > 0) {
        stopWaitTimer();
        m_WaitTimer = startTimer((int)m_ScrollWaitTime, Qt::CoarseTimer);
        if (m_WaitTimer != 0)
            m_TouchPhase = TouchWaiting;
        else
            K_LOG("<< PAButton::mousePressEvent - couldn't start timer");
        // The enclosing list sees the touch too and may take it.
        e->ignore();
        return;
    }
    (void)pressedEvent(SourceTouch);
    m_TouchPhase = TouchPressed;
}

kerr_t PAButton::giveUpTouch() {
    if (m_TouchPhase != TouchWaiting) return RES_NONE;
    stopWaitTimer();
    m_TouchPhase = TouchScrolling;
    return RES_NONE;
}

// Qt delivers the second press of a quick pair as a double click; treating it as a press makes
// fast tapping count each tap.
void PAButton::mouseDoubleClickEvent(QMouseEvent* e) { mousePressEvent(e); }

void PAButton::timerEvent(QTimerEvent* e) {
    if (e->timerId() != m_WaitTimer || m_WaitTimer == 0) {
        PAWidget::timerEvent(e);
        return;
    }
    // startTimer makes a repeating timer, so it is stopped at the first tick and one wait gives
    // one press.
    stopWaitTimer();
    (void)pressedEvent(SourceTouch);
    m_TouchPhase = TouchPressed;
}

void PAButton::mouseMoveEvent(QMouseEvent* e) {
    // Measured on the screen: inside a scrolling list the button moves with
    // the finger, so its own coordinates would hardly change.
    const QPoint d = e->screenPos().toPoint() - m_PressScreenPosition;
    const int distance = abs(d.x()) + abs(d.y());
    switch (m_TouchPhase) {
    case TouchWaiting:
        // 20 across and 11 down makes 31 and turns the touch into a scroll; 20 and 10 leaves it
        // waiting.
        if (distance >= kMoveSlop) {
            stopWaitTimer();
            m_TouchPhase = TouchScrolling;
        }
        e->ignore();
        break;
    case TouchScrolling: e->ignore(); break;
    case TouchPressed:
        // With a scroll wait the first move after the press takes effect without any slop.
        // Otherwise the slop has to be travelled once, and m_Dragging then lets the later moves of
        // this touch through.
        if (m_ScrollWaitTime > 0 || m_Dragging) {
            (void)movedEvent(SourceTouch);
        } else if (distance >= kMoveSlop) {
            m_Dragging = true;
            (void)movedEvent(SourceTouch);
        }
        break;
    default: break;
    }
}

void PAButton::mouseReleaseEvent(QMouseEvent* e) {
    m_Dragging = false;
    switch (m_TouchPhase) {
    case TouchWaiting:
        // Released before the wait ran out: a quick tap, so press and release run back to back.
        stopWaitTimer();
        (void)pressedEvent(SourceTouch);
        (void)releasedEvent(SourceTouch);
        e->ignore();
        break;
    case TouchPressed:
        (void)releasedEvent(SourceTouch);
        if (m_ScrollWaitTime > 0) e->ignore();
        break;
    case TouchScrolling: e->ignore(); break;
    default: break;
    }
    m_TouchPhase = TouchIdle;
}

void PAButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect vp = p.viewport();
    int state = currentState();
    // A missing model (-1) looks like a disabled button, dimmed to 30 percent. The black fill
    // comes before setOpacity, so it isn't dimmed itself.
    if (state < 0 || !isEnabled()) {
        if (opaquePaint()) DrawHelper::fillRect(p, vp, Qt::black);
        p.setOpacity(0.3);
    }
    if (state < 0) state = 0;
    if ((size_t)state < m_States.size())
        (void)DrawHelper::drawButton(p, vp, m_TextAlignment, m_Title, m_States[(size_t)state].info.info(),
                                     isHandled(), strikeOut(), m_LinePitch);
    else
        DrawHelper::drawDummyRect(p, vp);
}

void PAButton::focusOutEvent(QFocusEvent* e) {
    PAWidget::focusOutEvent(e);
    update();
}

}  // namespace UIWidgets
