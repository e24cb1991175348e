// The touch keyboard at the bottom of the entry screens: a full QWERTY
// layout or a numeric pad. It has no text of its own and never takes the
// focus: a touched key becomes a key press and release sent to whatever
// widget the GUI root reports as focused, so a screen only moves the focus
// between its fields. Shift, a key mask that disables the character keys a
// field cannot take, per-key enabling and auto-repeat while a key is held.
// GUI thread only.
#ifndef ORVANEGUI_KEYBOARD_WIDGET_SOFTKEYBOARD_H
#define ORVANEGUI_KEYBOARD_WIDGET_SOFTKEYBOARD_H

#include <stdint.h>

#include <QRegExp>

#include "UI/GUISystem/gui_PAWidget.h"

class QRegExpValidator;

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class Widget_SoftKeyboard : public UIWidgets::PAWidget {
    Q_OBJECT
public:
    enum KeyboardType : int { Full = 0, Numeric = 1 };

    struct KeyInfo {
        uint32_t key;         // sent when not shifted
        uint32_t shiftedKey;  // sent when shifted
        const char* label;    // title and typed text (UTF-8)
        const char* shiftedLabel;
        uint8_t special;      // 1: types no character, never masked
    };

    static constexpr int kWidth = 800;
    static constexpr int kHeight = 256;
    static constexpr int kRepeatMs = 150;
    // Ticks of the repeat timer before the first repetition.
    static constexpr int kRepeatDelayTicks = 3;

    // A type above Numeric builds the full keyboard.
    Widget_SoftKeyboard(QWidget* parent, KeyboardType type);
    ~Widget_SoftKeyboard() override;

    // Replaces the key mask by a validator of the expression; 0.
    kerr_t setKeyMask(const QRegExp& expression);
    // 0, or 0x80000000 without a Shift key (the numeric pad).
    kerr_t setShifted(bool shift);
    bool isShifted() const;
    // The first key whose unshifted code is key; 0x80000000 when none is.
    kerr_t setKeyEnabled(Qt::Key key, bool enabled);
    // The table row of a code, or null.
    const KeyInfo* getKeyInfo(unsigned int key) const;
    // Titles and mask enabling of every key; 0.
    kerr_t setKeyTitle();
    kerr_t deleteTimer(int& id);

    KeyboardType keyboardType() const { return m_Type; }
    // The key with that tag (its code), or null.
    UIWidgets::PAButton* key(unsigned int code) const;
    bool isRepeating() const { return m_RepeatKey != nullptr; }

signals:
    void enter();
    void tab();
    void shiftStateChanged(bool shift);

public slots:
    void pressButton(UIWidgets::PAButton* pButton);
    void releaseButton(UIWidgets::PAButton* pButton);
    void shiftStateChanged(UIWidgets::PAButton* pButton);

protected:
    void paintEvent(QPaintEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void timerEvent(QTimerEvent* e) override;

private:
    kerr_t sendKeyEvent(UIWidgets::PAButton* button);
    void stopRepeat();
    UIWidgets::PAButton* shiftKey() const;

    UIWidgets::PAButton* m_RepeatKey = nullptr;
    int m_RepeatTimer = 0;
    int m_RepeatCount = 0;
    QRegExpValidator* m_KeyMask = nullptr;
    KeyboardType m_Type = Full;
};

}  // namespace ORVANE

#endif
