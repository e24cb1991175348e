// The computer's keyboard and mouse standing in for the panel, the
// touch-and-turn encoder beside the screen, and the key LEDs.
//
// The filter sees every event of the program, so it decides by the event
// type before anything else and does no work for the other types.
#include <QApplication>
#include <QWindow>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Common/Widget_Picker.h"
#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "OrvaneGUI/OrvaneView.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"

namespace ORVANE {

using UIWidgets::HUIButtonEvent;
using UIWidgets::HUIEncoderEvent;

namespace {

// These three ids reach the rest of the program only inside a PanelId, in sendKeyEvent and
// sendTouchAndTurnEvent, so the computer's keys arrive as the same event classes the panel uses.
constexpr uint32_t kTouchAndTurnId = 0x20080000u;
constexpr uint32_t kHomeKeyId = 0x00040000u;
constexpr uint32_t kLibraryKeyId = 0x00050000u;

// These six types must match the cases of invokeShortcut. A type added only there would not get
// past eventFilter, and one added only here would end in its default and return false.
bool isShortcutType(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel: return true;
    default: return false;
    }
}

// A menu or list popped up over the program, or a dialog (a file dialog, a
// message box), takes its keys, clicks and wheel itself, as in any Qt
// program: Escape closes it instead of pressing HOME. While a popup is open
// the keys still arrive at the window below it first.
bool isDialogOrPopup(Qt::WindowFlags flags) {
    // The window type is a value of several bits, not a set of flags, so it is masked out and
    // compared whole. Qt::Tool contains the bits of both Popup and Dialog, and a bit test would
    // wrongly match it.
    const Qt::WindowFlags type = flags & Qt::WindowType_Mask;
    return type == Qt::Popup || type == Qt::Dialog;
}

bool takesItsOwnInput(QObject* object) {
    // An open popup settles the question for the whole program, whichever object the event is
    // addressed to.
    if (QApplication::activePopupWidget() != nullptr) return true;
    if (object == nullptr) return false;
    // Qt hands input to the QWindow first and then to the widget inside it, and the application
    // filter sees both. Both kinds are therefore tested, a child widget through its top-level
    // window.
    if (object->isWidgetType()) return isDialogOrPopup(static_cast<QWidget*>(object)->window()->windowFlags());
    if (object->isWindowType()) return isDialogOrPopup(static_cast<QWindow*>(object)->flags());
    return false;
}

}  // namespace

bool OrvaneGUISystem::event(QEvent* e) {
    if (e == nullptr) return false;
    // The type is compared first, because the cast to HUIEncoderEvent is valid only for that type.
    if (e->type() == HUIEncoderEvent::EncoderTick && static_cast<HUIEncoderEvent*>(e)->panelId().target() == 2) {
        if (OrvaneView* focus = currentFocusView()) {
            QWidget* focused = getFocusedWidget();
            const bool inside = focused != nullptr && focus->isAncestorOf(focused);
            // An open pull-down takes nothing from the encoder while the
            // focus is in its screen.
            if (inside) {
                // findChildren also returns menus that are closed but still exist, hence the
                // visibility test. The early return skips the base class too, so the tick moves
                // nothing.
                for (Widget_PopupMenu* popup : focus->findChildren<Widget_PopupMenu*>()) {
                    if (popup->isVisible()) return false;
                }
            }
            const QString& name = focus->viewInfo().viewName();
            // These three views get the tick as a whole, and it counts as handled whatever they
            // answer. With another view, or with the focus outside the view, the base class deals
            // with it.
            if (inside && (name == QLatin1String("View_Overview") || name == QLatin1String("View_SelChView") ||
                           name == QLatin1String("View_DAWRemote"))) {
                (void)QCoreApplication::sendEvent(focus, e);
                return true;
            }
        }
    }
    return UIWidgets::GUISystem::event(e);
}

bool OrvaneGUISystem::isDebugConsoleObject(QObject* object) const {
    QWidget* console = m_DebugConsoleWindow.data();
    if (console == nullptr || object == nullptr) return false;
    if (object->isWidgetType()) return static_cast<QWidget*>(object)->window() == console;
    // windowHandle() is null until the console has a native window. The object is known to be
    // non-null here, so that case compares as false.
    if (object->isWindowType()) return console->windowHandle() == static_cast<QWindow*>(object);
    return false;
}

// Returning true ends the event's delivery. A shortcut caught at the QWindow is thus not seen a
// second time at the widget below it. The tests run from cheapest to dearest, and invokeShortcut
// comes last because it already acts.
bool OrvaneGUISystem::eventFilter(QObject* watched, QEvent* e) {
    // Every event of the program passes here first, posted ones too.
    UIWidgets::acceptPostedEvents();
    // The debug console's command line needs its keys (Up, Escape) itself.
    if (isShortcutType(e->type()) && !isDebugConsoleObject(watched) && !takesItsOwnInput(watched) &&
        invokeShortcut(e))
        return true;
    return QObject::eventFilter(watched, e);
}

// The casts rely on the type just matched. The result tells eventFilter whether to swallow the
// event, so a handler must return false for whatever it leaves to the widgets.
bool OrvaneGUISystem::invokeShortcut(QEvent* e) {
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: return invokeShortcutMouse(static_cast<QMouseEvent*>(e));
    case QEvent::KeyPress:
    case QEvent::KeyRelease: return invokeShortcutKey(static_cast<QKeyEvent*>(e));
    case QEvent::Wheel: return invokeShortcutWheel(static_cast<QWheelEvent*>(e));
    default: return false;
    }
}

// Only the double click of the right button is swallowed. Presses, releases and left double clicks
// pass on to the widgets.
bool OrvaneGUISystem::invokeShortcutMouse(QMouseEvent* e) {
    return e->type() == QEvent::MouseButtonDblClick && e->button() == Qt::RightButton;
}

bool OrvaneGUISystem::invokeShortcutWheel(QWheelEvent* e) {
    // A sideways wheel reports its movement in x, which is used when y is 0. Only the sign counts:
    // a delta of 120 and one of 15 both give one tick. Shift stands for turning the encoder while
    // it is pressed.
    const int delta = e->angleDelta().y() != 0 ? e->angleDelta().y() : e->angleDelta().x();
    (void)sendTouchAndTurnEvent(delta >= 0 ? 1 : -1, 1, (e->modifiers() & Qt::ShiftModifier) != 0);
    return true;
}

// The event lives on the stack, so it must be sent and not posted. The result is true whatever the
// receiver did, which lets invokeShortcutKey chain the call behind a key test with &&.
bool OrvaneGUISystem::sendKeyEvent(uint32_t id, QEvent::Type type) {
    HUIButtonEvent key{UIWidgets::PanelId(id), type};
    (void)QCoreApplication::sendEvent(this, &key);
    return true;
}

bool OrvaneGUISystem::invokeShortcutKey(QKeyEvent* e) {
    const Qt::KeyboardModifiers mods = e->modifiers();
    const bool shift = (mods & Qt::ShiftModifier) != 0;
    const bool control = (mods & Qt::ControlModifier) != 0;
    const int key = e->key();
    // Only L with Control and Escape without it have a release to report, since they stand for
    // panel keys that are pressed and let go. The other shortcuts are complete with the press.
    if (e->type() == QEvent::KeyRelease) {
        if (shift && control) return false;
        if (control) return key == Qt::Key_L && sendKeyEvent(kLibraryKeyId, HUIButtonEvent::ButtonRelease);
        return key == Qt::Key_Escape && sendKeyEvent(kHomeKeyId, HUIButtonEvent::ButtonRelease);
    }
    // This pair is tested before Control alone, so the next block can take it that Shift is up.
    // The commands count as handled even when no view is there to receive them.
    if (shift && control) {
        switch (key) {
        case Qt::Key_C: (void)sendContextMenuCommand(QStringLiteral("_Copy")); return true;
        case Qt::Key_V: (void)sendContextMenuCommand(QStringLiteral("_Paste")); return true;
        case Qt::Key_X: (void)sendContextMenuCommand(QStringLiteral("_Cut")); return true;
        default: return false;
        }
    }
    if (control) {
        switch (key) {
        case Qt::Key_5:
            (void)sendOpenViewEvent(QStringLiteral("View_ServiceScene"), UIWidgets::ViewOptions(), true);
            return true;
        case Qt::Key_6:
            (void)sendOpenViewEvent(QStringLiteral("View_ServiceMeter"), UIWidgets::ViewOptions(), true);
            return true;
        case Qt::Key_Right: (void)incDecSelectedCh(true); return true;
        case Qt::Key_Left: (void)incDecSelectedCh(false); return true;
        case Qt::Key_L: return sendKeyEvent(kLibraryKeyId, HUIButtonEvent::ButtonPress);
        default: return false;
        }
    }
    // Control is up from here on. Holding Up or Down keeps turning, because Qt repeats the key
    // press, and Shift turns the encoder pressed.
    switch (key) {
    case Qt::Key_Up: (void)sendTouchAndTurnEvent(1, 1, shift); return true;
    case Qt::Key_Down: (void)sendTouchAndTurnEvent(-1, 1, shift); return true;
    case Qt::Key_Escape: return sendKeyEvent(kHomeKeyId, HUIButtonEvent::ButtonPress);
    case Qt::Key_F2:
        if (shift) return false;
        (void)sendOpenViewEvent(QStringLiteral("View_KeyboardChAttribute"), UIWidgets::ViewOptions(), true);
        return true;
    default: return false;
    }
}

// Example: Up sends ticks 1. With a vertical list in focus it becomes -1, which moves to a lower
// row number, so the selection goes up on the screen as the key suggests.
kerr_t OrvaneGUISystem::sendTouchAndTurnEvent(int ticks, unsigned int speed, bool pressed) {
    // Lists and pickers count downwards: a turn to the right moves them up.
    if (isVerticalListWidget(getFocusedWidget())) ticks = -ticks;
    HUIEncoderEvent turn(UIWidgets::PanelId(kTouchAndTurnId), ticks, speed, pressed);
    (void)QCoreApplication::sendEvent(this, &turn);
    return UIWidgets::RES_NONE;
}

bool OrvaneGUISystem::isVerticalListWidget(QWidget* widget) const {
    if (widget == nullptr) return false;
    // A scroll area is judged by its own direction alone, so a horizontal one keeps the sign of
    // the turn. A picker counts as vertical without a further test.
    if (UIWidgets::PAScrollArea* area = qobject_cast<UIWidgets::PAScrollArea*>(widget))
        return area->scrollType() == Qt::Vertical;
    return qobject_cast<Widget_Picker*>(widget) != nullptr;
}

kerr_t OrvaneGUISystem::sendContextMenuCommand(const QString& command) {
    UIWidgets::ViewOptions options;
    options[QStringLiteral("_NotificationType")] = QStringLiteral("_MenuCommand");
    options[QStringLiteral("_CommandType")] = command;
    QString context;
    // The command is addressed to the layer of the context view, with the view name left empty.
    // Without such a view it is dropped, and the caller still gets RES_NONE.
    if (findCurrentContextView(context) && !context.isEmpty()) {
        if (UIWidgets::ViewHolder* holder = viewHolder(context))
            (void)sendNotificationEvent(options, holder->viewInfo().layerName(), QString(), true);
    }
    return UIWidgets::RES_NONE;
}

kerr_t OrvaneGUISystem::updateLED() {
    // A direct update makes the delayed one from viewClosed needless, so that timer is stopped
    // first.
    stopTimer(m_LEDTimer);
    QMap<QString, QVariant> scratch;
    (void)setLibraryLED(isLibraryAvailable(scratch));
    (void)setMenuLED(isContextMenuAvailable());
    return updateFxEDITLED();
}

kerr_t OrvaneGUISystem::updateFxEDITLED() {
    // Status 1 lights LED 0 and status 2 lights LED 1. Any other status puts both out, so the two
    // are not lit together.
    const unsigned int status = getFxEDITStatus();
    (void)setFxEDITLED(0, status == 1);
    (void)setFxEDITLED(1, status == 2);
    return UIWidgets::RES_NONE;
}

}  // namespace ORVANE
