// The touch button of the console screens: a list of paint states, one per
// value of the parameter in slot 0, switched by the button type at press and
// release; the state matching the parameter's value is drawn. With a scroll
// wait a touch becomes a press only when the finger stays put for the wait,
// so a button can sit inside a scrolling list.
#ifndef UI_GUIWIDGET_GUI_PABUTTON_H
#define UI_GUIWIDGET_GUI_PABUTTON_H

#include <stdint.h>

#include <vector>

#include <QPoint>
#include <QString>

#include "UI/GUISystem/gui_PAWidget.h"
#include "UI/GUISystem/gui_PaintStateCopy.h"
#include "klib/KVariant.h"

namespace UIWidgets {

class PAButton : public PAWidget {
    Q_OBJECT
public:
    enum ButtonType { ToggleOnRelease = 0, Toggle = 1, Push = 2, Select = 3, Cycle = 4 };
    enum PressSource : unsigned { SourceTouch = 0x1, SourceProgram = 0x10000 };

    PAButton(QWidget* parent, ButtonType type, const QString& title, int scrollWaitTime);
    ~PAButton() override;

    // 0, or 0x80000000 for a type above 4 (the type stays).
    virtual kerr_t setButtonType(ButtonType type);
    ButtonType buttonType() const { return m_Type; }
    virtual kerr_t setUseModel(bool use);
    bool useModel() const { return m_UseModel; }

    // Appends a state; the colour by name (null: invalid), strings copied.
    kerr_t addState(const KVariant& value, unsigned fontId, const char* textColour, const char* icon,
                    const char* handledIcon, PaintStateInfo::ImageType imageType, const char* background,
                    const char* handledBackground);
    // Appends a state looking like the named entry of the paint-state collection.
    kerr_t addState(const KVariant& value, const QString& stateName);
    kerr_t clearStates();
    // 0x80000000 for an index naming no state.
    kerr_t setStateValue(unsigned index, const KVariant& value);
    unsigned stateCount() const { return (unsigned)m_States.size(); }
    // The look of a state; null for an index naming no state.
    const PaintStateInfo* paintState(int index) const {
        return index >= 0 && (size_t)index < m_States.size() ? &m_States[(size_t)index].info.info() : nullptr;
    }

    // The state index: the own one without useModel; -1 without a model in
    // slot 0; the first state equal to the parameter's value, else 0.
    virtual int currentState() const;
    virtual bool isOnState() const { return currentState() >= 1; }
    // 0x80000000 for an index out of range or a refused confirmation.
    virtual kerr_t changeState(int index, bool confirm);

    bool isPressed() const { return m_PressSources != 0; }
    uint32_t pressedState() const { return m_PressSources; }
    kerr_t press() { return pressedEvent(SourceProgram); }
    kerr_t release() { return releasedEvent(SourceProgram); }
    kerr_t cancel();
    // The strip around the button took the touch as a drag: a press still
    // waiting for its scroll-wait time is given up, so its release taps
    // nothing. Any other phase stays as it is.
    kerr_t giveUpTouch();

    kerr_t setScrollWaitTime(unsigned ms);
    unsigned scrollWaitTime() const { return m_ScrollWaitTime; }
    void setTitle(const QString& title);
    const QString& title() const { return m_Title; }
    void setTextAlignment(unsigned flags);
    unsigned textAlignment() const { return m_TextAlignment; }
    void setLinePitch(int pitch);
    int linePitch() const { return m_LinePitch; }
    void setWriteOption(uint8_t option) { m_WriteOption = option; }
    uint8_t writeOption() const { return m_WriteOption; }

signals:
    void pressed(UIWidgets::PAButton* pButton);
    void released(UIWidgets::PAButton* pButton);
    void cancelled(UIWidgets::PAButton* pButton);
    void stateChanged(UIWidgets::PAButton* pButton);
    void confirmStateChange(UIWidgets::PAButton* pButton, bool& returnConsumed);

protected:
    struct State {
        KVariant value;
        PaintStateCopy info;
    };

    virtual kerr_t pressedEvent(unsigned source);
    virtual kerr_t releasedEvent(unsigned source);
    virtual kerr_t movedEvent(unsigned source);
    virtual kerr_t cancelledEvent();

    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent*) override {}
    void keyReleaseEvent(QKeyEvent*) override {}
    bool panelButtonPress(HUIButtonEvent* e) override { return e != nullptr; }
    bool panelButtonRelease(HUIButtonEvent* e) override { return e != nullptr; }

    const std::vector<State>& states() const { return m_States; }
    // What changeState marks: the state changed during the current press.
    void markChangedByPress() { m_ChangedByPress = true; }
    uint8_t m_WriteOption = 0;

private:
    enum TouchPhase { TouchIdle = 0, TouchWaiting = 1, TouchScrolling = 2, TouchPressed = 3 };
    void stopWaitTimer();

    std::vector<State> m_States;
    ButtonType m_Type = Push;
    uint32_t m_PressSources = 0;
    bool m_UseModel = true;
    int m_LocalState = 0;
    bool m_ChangedByPress = false;
    bool m_MoveCancelled = false;
    bool m_Dragging = false;
    unsigned m_ScrollWaitTime = 0;
    int m_WaitTimer = 0;
    TouchPhase m_TouchPhase = TouchIdle;
    QPoint m_PressPosition;
    QPoint m_PressScreenPosition;
    QString m_Title;
    unsigned m_TextAlignment = Qt::AlignCenter;
    int m_LinePitch = -1;
};

}  // namespace UIWidgets

#endif
