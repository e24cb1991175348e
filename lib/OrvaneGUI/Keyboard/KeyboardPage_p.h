// Helpers the entry pages of this folder share: the keyboard on the page's
// bottom edge, the shift hand-over, parameter texts and the stored form of
// passwords. GUI thread only.
#ifndef ORVANEGUI_KEYBOARD_KEYBOARDPAGE_P_H
#define ORVANEGUI_KEYBOARD_KEYBOARDPAGE_P_H

#include <initializer_list>

#include <QMap>
#include <QString>
#include <QVariant>

#include "OrvaneGUI/Keyboard/Widget_SoftKeyboard.h"
#include "UI/GUIWidget/gui_PAWidgetFactory.h"
#include "klib/KVariant.h"

class QKeyEvent;
class QRegExpValidator;
class QObject;
class QWidget;

namespace UIWidgets {
class PAWidget;
}

namespace ORVANE {

class Widget_LineEdit;

namespace keyboardpage {

constexpr kerr_t kFail = (kerr_t)0x80000000;
// What a write refused by the user level answers (it raised its warning).
constexpr kerr_t kRefusedByUserLevel = (kerr_t)0x8000000e;

// A keyboard of the type on the page's bottom edge, or null.
Widget_SoftKeyboard* createBottomKeyboard(QWidget& page, Widget_SoftKeyboard::KeyboardType type);
// Hands the keyboard's shift to the text field of every line edit below page.
void handShift(QWidget& page, bool shift);
// A validator of the expression owned by owner, or null.
QRegExpValidator* createValidator(QObject* owner, const char* expression);
// Focuses the edit's text field; false without one.
bool focusEdit(Widget_LineEdit* edit);
// Whether the keyboard's Enter also reaches one of the edits as a key press
// (then that edit's handler acts on it, and the Enter signal must not act a
// second time).
bool enterReachesEdit(std::initializer_list<Widget_LineEdit*> edits);

// A slot's (or address's) value as text, decoded as UTF-8; empty for a
// missing model or another kind of value.
QString slotText(const UIWidgets::PAWidget& widget, unsigned int slot);
QString addressText(const UIWidgets::PAWidget& widget, const QString& address);
// The text as a string value of its UTF-8 bytes, cut at a character
// boundary to at most maxBytes.
KVariant utf8Value(const QString& text, int maxBytes = 1023);
// The stored form of a password or PIN (see OrvaneCore/OrvaneSecrets.h).
QString storedPassword(const QString& text);

// The account pages' "#ACCOUNT": "Account:" and the index in decimal.
void expandAccount(QString& address, unsigned int account);
// "_UserAccountIndex" when it is there and a number; else account stays.
void takeAccountIndex(const QMap<QString, QVariant>& options, unsigned int& account);
// Return or Enter: the keys that finish or move on.
bool isFinishKey(const QKeyEvent* event);

// The icons of the account pages (whole images).
extern const UIWidgets::PABaseData kUserNameIcon;
extern const UIWidgets::PABaseData kPasswordIcon;

}  // namespace keyboardpage

}  // namespace ORVANE

#endif
