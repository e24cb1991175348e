/*
 * Builds a grid of buttons from a static layout and turns each touch into a synthetic key press
 * and release for the focused widget. A button's tag is its unshifted key code, and that code
 * finds the row in the key table that holds its codes, captions and typed text. A press sends the
 * key at once and starts a timer that repeats it; release, cancel and hiding all end the repeat.
 * The state of the Shift button is the single source for the shift level, read again for every key
 * sent and every caption pass.
 */
#include "OrvaneGUI/Keyboard/Widget_SoftKeyboard.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QRegExpValidator>
#include <QTimerEvent>

#include "OrvaneGUI/OrvaneGUISystem.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

namespace softkeyboard_p {

using Factory = OrvaneWidgetFactory;
using KeyInfo = Widget_SoftKeyboard::KeyInfo;

// Letters have the same code in both columns, since Qt gives a letter one key code and the case
// travels in the text and the Shift modifier. Symbols change code as well: 0x31 types 1 and
// becomes 0x21 with Shift, typing an exclamation mark. Lookups go by the first column, so its
// codes must be unique.
const KeyInfo kKeys[] = {
    {Qt::Key_A, Qt::Key_A, "a", "A", 0}, {Qt::Key_B, Qt::Key_B, "b", "B", 0}, {Qt::Key_C, Qt::Key_C, "c", "C", 0},
    {Qt::Key_D, Qt::Key_D, "d", "D", 0}, {Qt::Key_E, Qt::Key_E, "e", "E", 0}, {Qt::Key_F, Qt::Key_F, "f", "F", 0},
    {Qt::Key_G, Qt::Key_G, "g", "G", 0}, {Qt::Key_H, Qt::Key_H, "h", "H", 0}, {Qt::Key_I, Qt::Key_I, "i", "I", 0},
    {Qt::Key_J, Qt::Key_J, "j", "J", 0}, {Qt::Key_K, Qt::Key_K, "k", "K", 0}, {Qt::Key_L, Qt::Key_L, "l", "L", 0},
    {Qt::Key_M, Qt::Key_M, "m", "M", 0}, {Qt::Key_N, Qt::Key_N, "n", "N", 0}, {Qt::Key_O, Qt::Key_O, "o", "O", 0},
    {Qt::Key_P, Qt::Key_P, "p", "P", 0}, {Qt::Key_Q, Qt::Key_Q, "q", "Q", 0}, {Qt::Key_R, Qt::Key_R, "r", "R", 0},
    {Qt::Key_S, Qt::Key_S, "s", "S", 0}, {Qt::Key_T, Qt::Key_T, "t", "T", 0}, {Qt::Key_U, Qt::Key_U, "u", "U", 0},
    {Qt::Key_V, Qt::Key_V, "v", "V", 0}, {Qt::Key_W, Qt::Key_W, "w", "W", 0}, {Qt::Key_X, Qt::Key_X, "x", "X", 0},
    {Qt::Key_Y, Qt::Key_Y, "y", "Y", 0}, {Qt::Key_Z, Qt::Key_Z, "z", "Z", 0},
    {0x60, 0x7E, "`", "~", 0},           {0x31, 0x21, "1", "!", 0},           {0x32, 0x40, "2", "@", 0},
    {0x33, 0x23, "3", "#", 0},           {0x34, 0x24, "4", "$", 0},           {0x35, 0x25, "5", "%", 0},
    {0x36, 0x5E, "6", "^", 0},           {0x37, 0x26, "7", "&", 0},           {0x38, 0x2A, "8", "*", 0},
    {0x39, 0x28, "9", "(", 0},           {0x30, 0x29, "0", ")", 0},           {0x2D, 0x5F, "-", "_", 0},
    {0x3D, 0x2B, "=", "+", 0},           {0x5B, 0x7B, "[", "{", 0},           {0x5D, 0x7D, "]", "}", 0},
    {0x5C, 0x7C, "\\", "|", 0},          {0x3B, 0x3A, ";", ":", 0},           {0x27, 0x22, "'", "\"", 0},
    {0x2C, 0x3C, ",", "<", 0},           {0x2E, 0x3E, ".", ">", 0},           {0x2F, 0x3F, "/", "?", 0},
    {0x20, 0x20, "Space", "Space", 0},
    {Qt::Key_Shift, Qt::Key_Shift, "Shift", "Shift", 1},
    {Qt::Key_Left, Qt::Key_Left, "\xE2\x86\x90", "\xE2\x86\x90", 1},
    {Qt::Key_Right, Qt::Key_Right, "\xE2\x86\x92", "\xE2\x86\x92", 1},
    {Qt::Key_Tab, Qt::Key_Tab, "Tab", "Tab", 1},
    {Qt::Key_Backspace, Qt::Key_Backspace, "BS", "BS", 1},
    {Qt::Key_Enter, Qt::Key_Enter, "Enter", "Enter", 1},
};
// The full layout has one button for each of these rows, so a key added here also needs a place in
// kFull.
static_assert(sizeof kKeys / sizeof kKeys[0] == 54, "one row per key");

// Captions come from the key table right after the build.
const UIWidgets::PAButtonData kKey = {
    UIWidgets::PAButton::Push,
    false,
    "ON",
    Qt::AlignCenter,
    1,
    {{KVariant(0), 13, "#dadada", nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, "#0e0e0e",
      "#1e1e1e"},
     {}},
    0};
// A toggle with two states, matching the 0 and 1 that setShifted passes. State 1 swaps the two
// colours so that a locked Shift stands out.
const UIWidgets::PAButtonData kShiftKey = {
    UIWidgets::PAButton::Toggle,
    false,
    "ON",
    Qt::AlignCenter,
    2,
    {{KVariant(0), 13, "#dadada", nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, "#0e0e0e",
      "#1e1e1e"},
     {KVariant(1), 13, "#dadada", nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, "#1e1e1e",
      "#0e0e0e"}},
    0};

// The code becomes the button's tag. A code without a row in kKeys would keep the placeholder
// caption and send nothing.
#define KB_KEY(name, code, x, y, w)                                                                              \
    {Factory::WT_BUTTON, name, (uint32_t)(code), x, y, w, 61, nullptr, nullptr, nullptr, true, false, true, nullptr, \
     nullptr, &kKey, nullptr}
// shiftKey looks the button up by the name Shift, so the name is part of the contract and not just
// a label.
#define KB_SHIFT(x, y, w)                                                                                           \
    {Factory::WT_BUTTON, "Shift", (uint32_t)Qt::Key_Shift, x, y, w, 61, nullptr, nullptr, nullptr, true, false, true, \
     nullptr, nullptr, &kShiftKey, nullptr}

// Rows are 61 high at a pitch of 62, and keys sit one pixel apart: the first spans 20 to 66 and
// the next starts at 68. Each row ends at 780, which leaves a margin of 20 on both sides of the
// 800 wide keyboard.
const Factory::WidgetData kFull[] = {
    KB_KEY(nullptr, 0x60, 20, 1, 47), KB_KEY(nullptr, 0x31, 68, 1, 49), KB_KEY(nullptr, 0x32, 118, 1, 49),
    KB_KEY(nullptr, 0x33, 168, 1, 49), KB_KEY(nullptr, 0x34, 218, 1, 49), KB_KEY(nullptr, 0x35, 268, 1, 49),
    KB_KEY(nullptr, 0x36, 318, 1, 49), KB_KEY(nullptr, 0x37, 368, 1, 49), KB_KEY(nullptr, 0x38, 418, 1, 49),
    KB_KEY(nullptr, 0x39, 468, 1, 49), KB_KEY(nullptr, 0x30, 518, 1, 49), KB_KEY(nullptr, 0x2D, 568, 1, 49),
    KB_KEY(nullptr, 0x3D, 618, 1, 49), KB_KEY(nullptr, Qt::Key_Backspace, 668, 1, 112),

    KB_KEY(nullptr, Qt::Key_Tab, 20, 63, 69), KB_KEY(nullptr, Qt::Key_Q, 90, 63, 49),
    KB_KEY(nullptr, Qt::Key_W, 140, 63, 49), KB_KEY(nullptr, Qt::Key_E, 190, 63, 49),
    KB_KEY(nullptr, Qt::Key_R, 240, 63, 49), KB_KEY(nullptr, Qt::Key_T, 290, 63, 49),
    KB_KEY(nullptr, Qt::Key_Y, 340, 63, 49), KB_KEY(nullptr, Qt::Key_U, 390, 63, 49),
    KB_KEY(nullptr, Qt::Key_I, 440, 63, 49), KB_KEY(nullptr, Qt::Key_O, 490, 63, 49),
    KB_KEY(nullptr, Qt::Key_P, 540, 63, 49), KB_KEY(nullptr, 0x5B, 590, 63, 49), KB_KEY(nullptr, 0x5D, 640, 63, 49),
    KB_KEY(nullptr, 0x5C, 690, 63, 90),

    KB_SHIFT(20, 125, 87), KB_KEY(nullptr, Qt::Key_A, 108, 125, 49), KB_KEY(nullptr, Qt::Key_S, 158, 125, 49),
    KB_KEY(nullptr, Qt::Key_D, 208, 125, 49), KB_KEY(nullptr, Qt::Key_F, 258, 125, 49),
    KB_KEY(nullptr, Qt::Key_G, 308, 125, 49), KB_KEY(nullptr, Qt::Key_H, 358, 125, 49),
    KB_KEY(nullptr, Qt::Key_J, 408, 125, 49), KB_KEY(nullptr, Qt::Key_K, 458, 125, 49),
    KB_KEY(nullptr, Qt::Key_L, 508, 125, 49), KB_KEY(nullptr, 0x3B, 558, 125, 49), KB_KEY(nullptr, 0x27, 608, 125, 49),
    KB_KEY(nullptr, Qt::Key_Enter, 658, 125, 122),

    KB_KEY(nullptr, 0x20, 20, 187, 110), KB_KEY(nullptr, Qt::Key_Z, 131, 187, 49),
    KB_KEY(nullptr, Qt::Key_X, 181, 187, 49), KB_KEY(nullptr, Qt::Key_C, 231, 187, 49),
    KB_KEY(nullptr, Qt::Key_V, 281, 187, 49), KB_KEY(nullptr, Qt::Key_B, 331, 187, 49),
    KB_KEY(nullptr, Qt::Key_N, 381, 187, 49), KB_KEY(nullptr, Qt::Key_M, 431, 187, 49),
    KB_KEY(nullptr, 0x2C, 481, 187, 49), KB_KEY(nullptr, 0x2E, 531, 187, 49), KB_KEY(nullptr, 0x2F, 581, 187, 49),
    KB_KEY("Left", Qt::Key_Left, 631, 187, 74), KB_KEY("Right", Qt::Key_Right, 706, 187, 74),
    {},
};

const Factory::WidgetData kNumeric[] = {
    KB_KEY(nullptr, 0x37, 368, 1, 49), KB_KEY(nullptr, 0x38, 418, 1, 49), KB_KEY(nullptr, 0x39, 468, 1, 49),
    KB_KEY(nullptr, Qt::Key_Backspace, 668, 1, 112),
    KB_KEY(nullptr, 0x34, 390, 63, 49), KB_KEY(nullptr, 0x35, 440, 63, 49), KB_KEY(nullptr, 0x36, 490, 63, 49),
    KB_KEY(nullptr, 0x31, 408, 125, 49), KB_KEY(nullptr, 0x32, 458, 125, 49), KB_KEY(nullptr, 0x33, 508, 125, 49),
    KB_KEY(nullptr, 0x2D, 558, 125, 49), KB_KEY(nullptr, Qt::Key_Enter, 658, 125, 122),
    KB_KEY(nullptr, 0x30, 431, 187, 49), KB_KEY(nullptr, 0x2E, 531, 187, 49),
    KB_KEY("Left", Qt::Key_Left, 631, 187, 74), KB_KEY("Right", Qt::Key_Right, 706, 187, 74),
    {},
};
#undef KB_KEY
#undef KB_SHIFT

// Searched anew for each key, so no pointer to the root is held that could outlive it. The cast
// passes over other objects that share the name.
OrvaneGUISystem* guiRoot() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return nullptr;
    for (QObject* o : app->findChildren<QObject*>(QStringLiteral("GUISystem")))
        if (OrvaneGUISystem* root = qobject_cast<OrvaneGUISystem*>(o)) return root;
    return nullptr;
}

}  // namespace softkeyboard_p

using namespace softkeyboard_p;

Widget_SoftKeyboard::Widget_SoftKeyboard(QWidget* parent, KeyboardType type)
    : PAWidget(parent), m_Type(type == Numeric ? Numeric : Full) {
    setObjectName(QStringLiteral("Widget_SoftKeyboard"));
    setFixedSize(kWidth, kHeight);
    Factory factory;
    (void)factory.create(this, m_Type == Numeric ? kNumeric : kFull);
    for (UIWidgets::PAButton* b : findChildren<UIWidgets::PAButton*>()) {
        // A button that took the focus on a touch would draw it away from the field that is meant
        // to receive the key.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &UIWidgets::PAButton::pressed, this, &Widget_SoftKeyboard::pressButton);
        connect(b, &UIWidgets::PAButton::released, this, &Widget_SoftKeyboard::releaseButton);
        // A touch that is cancelled must stop the repeat just as a release does, or the key would
        // go on typing.
        connect(b, &UIWidgets::PAButton::cancelled, this, &Widget_SoftKeyboard::releaseButton);
        // shiftStateChanged is both a signal taking a bool and a slot taking a button, so the
        // connection needs the cast to pick the slot.
        if (b->tag() == (unsigned int)Qt::Key_Shift)
            connect(b, &UIWidgets::PAButton::stateChanged, this,
                    static_cast<void (Widget_SoftKeyboard::*)(UIWidgets::PAButton*)>(
                        &Widget_SoftKeyboard::shiftStateChanged));
    }
    (void)setKeyTitle();
}

Widget_SoftKeyboard::~Widget_SoftKeyboard() { (void)deleteTimer(m_RepeatTimer); }

// Expects the unshifted code: 0x31 finds the 1 key, while 0x21, its shifted code, finds none.
UIWidgets::PAButton* Widget_SoftKeyboard::key(unsigned int code) const {
    for (UIWidgets::PAButton* b : findChildren<UIWidgets::PAButton*>())
        if (b->tag() == code) return b;
    return nullptr;
}

UIWidgets::PAButton* Widget_SoftKeyboard::shiftKey() const {
    return findChild<UIWidgets::PAButton*>(QStringLiteral("Shift"));
}

// The expression is tested against one character at a time, so it must describe a single key and
// not the whole field. With [0-9]{4} a lone 5 is merely Intermediate, and even the digits would be
// disabled. An expression such as .* enables every character key again.
kerr_t Widget_SoftKeyboard::setKeyMask(const QRegExp& expression) {
    delete m_KeyMask;
    m_KeyMask = new (std::nothrow) QRegExpValidator(expression, this);
    return setKeyTitle();
}

kerr_t Widget_SoftKeyboard::setShifted(bool shift) {
    UIWidgets::PAButton* b = shiftKey();
    if (b == nullptr) return kFail;
    (void)b->changeState(shift ? 1 : 0, true);
    return 0;
}

// Shift counts while it is held down as well as when it is toggled on.
bool Widget_SoftKeyboard::isShifted() const {
    const UIWidgets::PAButton* b = shiftKey();
    return b != nullptr && (b->isPressed() || b->currentState() != 0);
}

// For character keys this lasts until the next setKeyTitle when a mask is set, because that pass,
// run on each shift change, enables them from the mask again. Special keys keep the setting.
kerr_t Widget_SoftKeyboard::setKeyEnabled(Qt::Key code, bool enabled) {
    for (UIWidgets::PAButton* b : findChildren<UIWidgets::PAButton*>()) {
        const KeyInfo* info = getKeyInfo(b->tag());
        if (info == nullptr || info->key != (uint32_t)code) continue;
        b->setEnabled(enabled);
        return 0;
    }
    return kFail;
}

const Widget_SoftKeyboard::KeyInfo* Widget_SoftKeyboard::getKeyInfo(unsigned int code) const {
    for (const KeyInfo& k : kKeys)
        if (k.key == code) return &k;
    return nullptr;
}

// Must run after anything that changes the shift level or the mask. The shifted caption is the one
// tested, so a mask of [a-z] disables the letters while Shift is on.
kerr_t Widget_SoftKeyboard::setKeyTitle() {
    const bool shifted = isShifted();
    for (UIWidgets::PAButton* b : findChildren<UIWidgets::PAButton*>()) {
        const KeyInfo* info = getKeyInfo(b->tag());
        if (info == nullptr) continue;
        const char* label = shifted ? info->shiftedLabel : info->label;
        const QString caption = label != nullptr ? QString::fromUtf8(label) : QString();
        b->setTitle(caption);
        if (info->special == 0 && m_KeyMask != nullptr) {
            // The space bar's caption is a word, so the mask is given the character it types
            // instead.
            QString test = info->key == 0x20 ? QStringLiteral(" ") : caption;
            int position = 0;
            b->setEnabled(m_KeyMask->validate(test, position) == QValidator::Acceptable);
        }
        b->update();
    }
    return 0;
}

// Zero means no timer, which matches Qt, where a started timer has a nonzero id. Clearing the
// caller's id makes a second call harmless.
kerr_t Widget_SoftKeyboard::deleteTimer(int& id) {
    if (id != 0) killTimer(id);
    id = 0;
    return 0;
}

// Fails for a button without a table row or when there is no GUI root; a root with no focused
// widget is a success that sends nothing. Example: the 1 key with Shift on sends code 0x21 with
// the Shift modifier and an exclamation mark as text.
kerr_t Widget_SoftKeyboard::sendKeyEvent(UIWidgets::PAButton* button) {
    const KeyInfo* info = button != nullptr ? getKeyInfo(button->tag()) : nullptr;
    if (info == nullptr) return kFail;
    const bool shifted = isShifted();
    const int code = (int)(shifted ? info->shiftedKey : info->key);
    Qt::KeyboardModifiers modifiers = shifted ? Qt::ShiftModifier : Qt::NoModifier;
    QString text;
    const unsigned int tag = button->tag();
    if (tag == 0x20) {
        text = QStringLiteral(" ");
    } else if (tag == (unsigned int)Qt::Key_Tab) {
        emit tab();
        modifiers = Qt::NoModifier;
    } else if (tag == (unsigned int)Qt::Key_Enter) {
        emit enter();
    } else if (tag >= 0x21 && tag <= 0x7E) {
        text = QString::fromUtf8(shifted ? info->shiftedLabel : info->label);
    }
    OrvaneGUISystem* root = guiRoot();
    if (root == nullptr) return kFail;
    if (QWidget* focused = root->getFocusedWidget()) {
        // Both halves are sent on the touch itself, not split between touch and release. Repeats
        // are sent the same way, without the auto-repeat flag.
        QKeyEvent press(QEvent::KeyPress, code, modifiers, text, false, 1);
        (void)QCoreApplication::sendEvent(focused, &press);
        QKeyEvent release(QEvent::KeyRelease, code, modifiers, text, false, 1);
        (void)QCoreApplication::sendEvent(focused, &release);
    }
    return 0;
}

// The first key goes out before any timer starts, and a key that cannot be sent starts no repeat.
// A second key pressed while one is held takes over the repeat and restarts the delay.
void Widget_SoftKeyboard::pressButton(UIWidgets::PAButton* pButton) {
    if (sendKeyEvent(pButton) < 0) return;
    (void)deleteTimer(m_RepeatTimer);
    m_RepeatKey = pButton;
    m_RepeatCount = 0;
    m_RepeatTimer = startTimer(kRepeatMs, Qt::CoarseTimer);
}

void Widget_SoftKeyboard::stopRepeat() {
    (void)deleteTimer(m_RepeatTimer);
    m_RepeatKey = nullptr;
    m_RepeatCount = 0;
}

// Ignores which button was released: there is one repeat at a time, and any release ends it.
void Widget_SoftKeyboard::releaseButton(UIWidgets::PAButton*) { stopRepeat(); }

void Widget_SoftKeyboard::shiftStateChanged(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr || pButton->tag() != (unsigned int)Qt::Key_Shift) return;
    (void)setKeyTitle();
    emit shiftStateChanged(isShifted());
}

void Widget_SoftKeyboard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), QStringLiteral(":/Common/Keyboard/key_bg"));
}

// Timers keep running on a hidden widget, so a key held while the screen changes would go on
// typing without this.
void Widget_SoftKeyboard::hideEvent(QHideEvent* e) {
    stopRepeat();
    PAWidget::hideEvent(e);
}

void Widget_SoftKeyboard::timerEvent(QTimerEvent* e) {
    if (e->timerId() != m_RepeatTimer || m_RepeatTimer == 0) {
        PAWidget::timerEvent(e);
        return;
    }
    if (m_RepeatKey == nullptr) return;
    // Ticks come every 150 ms and the first two are skipped, so repeats start after about 450 ms.
    // A key held for one second gets 6 ticks and 4 repeats, 5 characters with the first. The shift
    // level is read again at each repeat.
    if (++m_RepeatCount >= kRepeatDelayTicks) (void)sendKeyEvent(m_RepeatKey);
}

}  // namespace ORVANE
