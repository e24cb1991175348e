// The tip that slides up over the bottom of the console screen when a
// user-defined knob (A to D) is turned or pressed: one panel per knob of the
// current knob bank, telling what the knob does and its value, and the
// knobs' later turns and presses handed to the panels while it is open. A
// channel-select turn opens it out of sight; any other turn or a press
// slides it up. It closes 3000 ms after the last event a panel got, or when
// touched. It lives alone in "LayerKnobTip", which only the console screen
// has. GUI thread only.
#ifndef ORVANEGUI_MAIN_VIEW_USERDEFINEDKNOBTIP_H
#define ORVANEGUI_MAIN_VIEW_USERDEFINEDKNOBTIP_H

#include <QPoint>
#include <QPropertyAnimation>

#include "UI/GUISystem/gui_View.h"

namespace ORVANE {

class Widget_KnobTipItem;

class View_UserDefinedKnobTip : public UIWidgets::View {
    Q_OBJECT
public:
    static constexpr unsigned int kKnobNum = 4;
    static constexpr int kSlideMs = 200;
    static constexpr int kCloseMs = 3000;
    static const char kLayerName[];
    enum Slot : unsigned int { SLOT_BANK_SELECT = 0 };
    // Knob k's Function, Parameter1 and Parameter2 slots.
    static unsigned int functionSlot(unsigned int knob) { return 1 + 3 * knob; }

    View_UserDefinedKnobTip(UIWidgets::ViewInfo& info, QWidget* parent);

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventOpened() override;
    kerr_t eventClose() override;
    kerr_t eventClosed() override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    bool panelEncoderTick(UIWidgets::HUIEncoderEvent* e) override;
    bool panelButtonPress(UIWidgets::HUIButtonEvent* e) override;
    bool panelButtonHold(UIWidgets::HUIButtonEvent* e) override;
    bool panelButtonRepeat(UIWidgets::HUIButtonEvent* e) override;
    bool panelButtonRelease(UIWidgets::HUIButtonEvent* e) override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;

    kerr_t constructKnobTipItem(unsigned int knob);
    bool isPopupKnob(unsigned int knob) const;
    bool isPopupKnob(const UIWidgets::ViewOptions& options) const;
    void setPopup(bool popped);
    void startOpenAnimation(bool popped);

    Widget_KnobTipItem* panel(unsigned int knob) const { return knob < kKnobNum ? m_Panels[knob] : nullptr; }
    bool isPoppedUp() const { return m_PoppedUp; }
    int closeTimerId() const { return m_CloseTimer; }
    QPropertyAnimation& slideAnimation() { return m_Slide; }

protected:
    void timerEvent(QTimerEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool panelEvent(QEvent* e);
    QString slotText(unsigned int slot) const;
    void stopCloseTimer();
    void restartCloseTimer();
    void closeTip();
    QPoint hiddenPoint() const;
    QPoint shownPoint() const;

    int m_CloseTimer = 0;
    QPropertyAnimation m_Slide;
    Widget_KnobTipItem* m_Panels[kKnobNum] = {nullptr, nullptr, nullptr, nullptr};
    bool m_PoppedUp = false;
};

}  // namespace ORVANE

#endif
