/*
 * Hosts a QLineEdit and watches its events through an event filter, which reports them as signals
 * before the edit handles them. A press starts a timer, a move marks a drag, and the release reads
 * both marks to choose its signal. Text travels both ways with the model in use: setText and
 * Return write it to the parameter, and modelValueChanged brings changes back while the edit has
 * no focus. editStart remembers the widget that asked for an edit until the focus leaves, so that
 * Return can hand the focus back.
 */
#include "UI/GUIWidget/gui_PALineEdit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPalette>
#include <QTimerEvent>

#include "UI/GUISystem/gui_Events.h"

namespace UIWidgets {

PALineEdit::PALineEdit(QWidget* parent) : PAWidget(parent) {
    m_Edit = new QLineEdit(nullptr);
    // setParent hides a widget, which is why show() is called explicitly at the end of the set-up.
    m_Edit->setParent(this);
    m_Edit->installEventFilter(this);
    m_Edit->setFrame(false);
    m_Edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_Edit->setAttribute(Qt::WA_AcceptTouchEvents, true);
    m_Edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    QPalette palette = m_Edit->palette();
    // A transparent base lets whatever is painted beneath the edit show through.
    palette.setColor(QPalette::All, QPalette::Base, Qt::transparent);
    m_Edit->setPalette(palette);
    m_Edit->resize(size());
    m_Edit->show();
    connect(m_Edit, SIGNAL(textChanged(QString)), this, SLOT(textChangedEvent(QString)));
    connect(m_Edit, SIGNAL(selectionChanged()), this, SLOT(selectionChangedEvent()));
}

PALineEdit::~PALineEdit() {
    // The filter goes first, so that events sent while the edit is destroyed do not reach this
    // half-destroyed object.
    m_Edit->removeEventFilter(this);
    deleteTimer(m_HoldTimer);
    delete m_Edit;
}

void PALineEdit::setAlignment(Qt::Alignment alignment) { m_Edit->setAlignment(alignment); }
Qt::Alignment PALineEdit::alignment() const { return m_Edit->alignment(); }
void PALineEdit::setInputMask(const QString& mask) { m_Edit->setInputMask(mask); }
kerr_t PALineEdit::setReadOnly(bool readOnly) {
    m_Edit->setReadOnly(readOnly);
    return RES_NONE;
}
void PALineEdit::setMaxLength(int length) { m_Edit->setMaxLength(length); }
kerr_t PALineEdit::setSelection(int start, int length) {
    m_Edit->setSelection(start, length);
    return RES_NONE;
}
QString PALineEdit::text() const { return m_Edit->text(); }
void PALineEdit::setValidator(const QValidator* validator) { m_Edit->setValidator(validator); }
void PALineEdit::setEchoMode(QLineEdit::EchoMode mode) { m_Edit->setEchoMode(mode); }
QLineEdit::EchoMode PALineEdit::echoMode() const { return m_Edit->echoMode(); }

kerr_t PALineEdit::setIMEEnabled(bool on) {
    m_Edit->setAttribute(Qt::WA_InputMethodEnabled, on);
    return RES_NONE;
}

kerr_t PALineEdit::setFocus() {
    m_Edit->setFocus(Qt::OtherFocusReason);
    return RES_NONE;
}

void PALineEdit::onFocusInSelect() { m_Edit->selectAll(); }

int PALineEdit::getCaretPos() const {
    return QFontMetrics(m_Edit->font()).horizontalAdvance(m_Edit->text().left(m_Edit->cursorPosition()));
}

kerr_t PALineEdit::startTimerHold() {
    // Stops a timer still running from an earlier press, so at most one hold timer exists and its
    // id is not lost.
    deleteTimer(m_HoldTimer);
    m_HoldTimer = startTimer(HoldTime, Qt::CoarseTimer);
    return m_HoldTimer != 0 ? RES_NONE : ERR;
}

// Zero stands for no timer. The id is cleared through the reference, so a second call for the same
// timer does nothing.
void PALineEdit::deleteTimer(int& id) {
    if (id != 0) killTimer(id);
    id = 0;
}

void PALineEdit::timerEvent(QTimerEvent* e) {
    if (m_HoldTimer == 0 || e->timerId() != m_HoldTimer) {
        PAWidget::timerEvent(e);
        return;
    }
    // Qt timers repeat, so the first firing ends this one. Only the mark is set here; the hold is
    // reported at the release.
    deleteTimer(m_HoldTimer);
    m_Held = true;
}

void PALineEdit::resizeEvent(QResizeEvent* e) {
    PAWidget::resizeEvent(e);
    m_Edit->resize(size());
}

void PALineEdit::writeText(const QString& text) {
    if (m_UseModel) (void)m_Accessor.setText(modelData(0), expression(0), text);
}

void PALineEdit::setText(QString text) {
    // Changes the edit first and then the parameter. The text stays as given, whereas Return reads
    // it back from the parameter.
    m_Edit->setText(text);
    writeText(text);
}

void PALineEdit::editStart(PAWidget& widget) {
    // An edit already under way keeps its origin; a second request is ignored until FocusOut
    // clears it.
    if (!m_EditOrigin.isNull()) return;
    m_Edit->setFocus(Qt::OtherFocusReason);
    // With everything selected, the first typed character replaces the old text.
    m_Edit->selectAll();
    m_EditOrigin = &widget;
}

// QLineEdit reports changes made by code as well as typing, so setText and modelValueChanged also
// lead to this signal.
void PALineEdit::textChangedEvent(QString text) { emit textChanged(text); }

void PALineEdit::selectionChangedEvent() {
    // A drag that ends up selecting nothing stops counting as a drag, so its release is reported
    // as a hold or a plain release.
    if (!m_Edit->hasSelectedText()) m_Dragging = false;
}

kerr_t PALineEdit::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    if (index != 0 || !m_UseModel) return ERR_NOT_SUPPORTED;
    // What the user is typing stays.
    if (!m_Edit->hasFocus()) {
        const KVariant value = m_Accessor.getValue(&data);
        // A value that is no text shows as Return shows it, not as nothing.
        const char* text = value.toString();
        m_Edit->setText(text != nullptr ? QString::fromUtf8(text) : m_Accessor.text(&data, expression(0), 1));
        update();
    }
    return RES_NONE;
}

// Returning true keeps an event from the edit, false lets the edit handle it after the signals
// here have gone out.
bool PALineEdit::eventFilter(QObject* watched, QEvent* e) {
    if (watched != m_Edit) return PAWidget::eventFilter(watched, e);
    const QEvent::Type t = e->type();
    if (t == HUIEncoderEvent::EncoderTick) {
        const auto* ev = static_cast<HUIEncoderEvent*>(e);
        // One cursor step per turn, whatever its number of ticks.
        const int key = ev->ticks() >= 0 ? Qt::Key_Right : Qt::Key_Left;
        // With Shift the cursor keys extend the selection instead of just moving the cursor.
        const Qt::KeyboardModifiers mods = m_ShiftOnEncoder ? Qt::ShiftModifier : Qt::NoModifier;
        QKeyEvent down(QEvent::KeyPress, key, mods, QString(), false, 1);
        QKeyEvent up(QEvent::KeyRelease, key, mods, QString(), false, 1);
        // sendEvent delivers at once, so events on the stack are fine. They pass through this
        // filter again, and the keyPress signal is emitted for encoder turns too.
        QCoreApplication::sendEvent(m_Edit, &down);
        QCoreApplication::sendEvent(m_Edit, &up);
        return true;
    }
    switch (t) {
    case QEvent::FocusOut:
        m_EditOrigin = nullptr;
        emit focusOut(this);
        break;
    case QEvent::FocusIn:
        emit focusIn(this);
        m_Dragging = false;
        break;
    case QEvent::MouseButtonPress:
        emit pressed(this);
        m_Pressing = true;
        m_Held = false;
        // If text was selected, this triggers selectionChangedEvent, which clears m_Dragging.
        m_Edit->deselect();
        (void)startTimerHold();
        break;
    case QEvent::MouseMove:
        if (!m_Pressing) break;
        if (m_Edit->isReadOnly()) {
            // Offered to this widget's parent instead (a scrolling list).
            e->ignore();
            return true;
        }
        m_Dragging = true;
        break;
    case QEvent::MouseButtonRelease: {
        if (!m_Pressing) break;
        const auto* ev = static_cast<QMouseEvent*>(e);
        // Moves the point from the edit's coordinates into those of this widget.
        const QPoint point = ev->localPos().toPoint() + m_Edit->pos();
        // A drag outranks a hold: moving and releasing after 600 ms emits dragReleased, keeping
        // still for the same time holdReleased, and a still touch of 300 ms released.
        if (m_Dragging)
            emit dragReleased(this, point);
        else if (m_Held)
            emit holdReleased(this, point);
        else
            emit released(this);
        m_Pressing = false;
        m_Held = false;
        deleteTimer(m_HoldTimer);
        break;
    }
    case QEvent::KeyPress: {
        auto* ev = static_cast<QKeyEvent*>(e);
        // Emitted before Return is handled, so receivers still see the text as typed.
        emit keyPress(this, ev);
        if (ev->key() != Qt::Key_Return && ev->key() != Qt::Key_Enter) break;
        if (m_UseModel) {
            writeText(m_Edit->text());
            // Shows what the parameter made of it (limited, rounded).
            m_Edit->setText(m_Accessor.text(modelData(0), expression(0), 1));
        }
        // The origin is a QPointer and turns null if its widget is deleted during the edit. The
        // focus change also brings the FocusOut that clears it.
        if (!m_EditOrigin.isNull()) m_EditOrigin->setFocus(Qt::OtherFocusReason);
        // Return and Enter are consumed, so the edit does not see them and does not emit its own
        // returnPressed.
        return true;
    }
    default: break;
    }
    return false;
}

}  // namespace UIWidgets
