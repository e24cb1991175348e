// A value field: a label laid exactly over a placeholder widget that takes
// the focus by a tap, pulses its frame while focused, steps its parameter
// with the panel encoder and reports a second tap (the owner then opens an
// entry keyboard).
#ifndef ORVANEGUI_COMMON_WIDGET_FOCUSABLELABEL_H
#define ORVANEGUI_COMMON_WIDGET_FOCUSABLELABEL_H

#include <QTimeLine>

#include "UI/GUISystem/gui_ParameterAccessor.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

class Widget_FocusableLabel : public UIWidgets::PALabel {
    Q_OBJECT
public:
    // 0 framed (background 0 and the focus frame), 1 backgrounds of entry 1
    // and no frame, 2 nothing behind the text; 1 and 2 inset the text 20 px.
    enum FRAME_STATE : int32_t { FRAME_STATE_FRAMED = 0, FRAME_STATE_PLAIN = 1, FRAME_STATE_NONE = 2 };
    struct BG_IMAGE_INFO {
        QString background;
        QString handledBackground;
        UIWidgets::PaintStateInfo::ImageType backgroundType = UIWidgets::PaintStateInfo::IMAGE_TYPE_NONE;
        QString frame;
        QString handledFrame;
        UIWidgets::PaintStateInfo::ImageType frameType = UIWidgets::PaintStateInfo::IMAGE_TYPE_NONE;
    };
    static constexpr int kTextInset = 20;

    explicit Widget_FocusableLabel(UIWidgets::PAWidget* placeholder);

    kerr_t setFrameBgImage(FRAME_STATE state, const BG_IMAGE_INFO& info);
    const BG_IMAGE_INFO& frameBgImage(FRAME_STATE state) const { return m_Images[state > 2 ? 0 : state]; }
    kerr_t changeFrameState(FRAME_STATE state);
    FRAME_STATE frameState() const { return m_FrameState; }
    QString title() const override;
    bool pressedOnFocus() const { return m_PressedOnFocus; }
    QTimeLine& timeLine() { return m_TimeLine; }
    // The focus frame's opacity factor at a value of the pulse (0 to 1).
    static double frameOpacity(double value) { return (1.0 - value) * 0.7 + 0.3; }

signals:
    void releasedOnFocus(ORVANE::Widget_FocusableLabel* pLabel);
    void focusChanged(bool focused);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool panelEncoderTick(UIWidgets::HUIEncoderEvent* e) override;

private:
    QTimeLine m_TimeLine;
    bool m_PressedOnFocus = false;
    FRAME_STATE m_FrameState = FRAME_STATE_FRAMED;
    BG_IMAGE_INFO m_Images[3];
    UIWidgets::ParameterAccessor m_Accessor;
};

}  // namespace ORVANE

#endif
