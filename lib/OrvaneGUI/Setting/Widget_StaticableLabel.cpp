#include "OrvaneGUI/Setting/Widget_StaticableLabel.h"

#include <QMouseEvent>
#include <QPainter>

#include "UI/GUISystem/gui_DrawHelper.h"

namespace ORVANE {

Widget_StaticableLabel::Widget_StaticableLabel(UIWidgets::PAWidget* parent) : PALabel(parent) {
    setObjectName(QStringLiteral("Widget_StaticableLabel"));
    // The plain state draws no ground: the page shows through.
    (void)setOpaquePaint(false);
}

Widget_StaticableLabel::~Widget_StaticableLabel() = default;

kerr_t Widget_StaticableLabel::setFrameBgImage(FRAME_STATE state, const BG_IMAGE_INFO& info) {
    if (state >= FRAME_STATE_COUNT) return (kerr_t)0x80000000;
    m_Images[state] = info;
    update();
    return 0;
}

kerr_t Widget_StaticableLabel::changeFrameState(FRAME_STATE state) {
    if (state >= FRAME_STATE_COUNT) return (kerr_t)0x80000000;
    m_State = state;
    m_Pressed = false;
    update();
    return 0;
}

void Widget_StaticableLabel::mousePressEvent(QMouseEvent* e) {
    m_Pressed = m_State == FRAME_EDITABLE;
    update();
    e->accept();
}

void Widget_StaticableLabel::mouseReleaseEvent(QMouseEvent* e) {
    const bool pressed = m_Pressed;
    m_Pressed = false;
    update();
    e->accept();
    if (pressed && m_State == FRAME_EDITABLE && rect().contains(e->pos())) emit released(this);
}

QString Widget_StaticableLabel::text() const { return useModel() ? modelValueText(0) : title(); }

void Widget_StaticableLabel::paintEvent(QPaintEvent* e) {
    const BG_IMAGE_INFO& images = m_Images[m_State];
    {
        QPainter p(this);
        const char* background = m_Pressed && images.handledBackground ? images.handledBackground : images.background;
        if (m_State != FRAME_PLAIN && background != nullptr)
            (void)UIWidgets::DrawHelper::drawImage9Parts(p, rect(), QLatin1String(background), 8, 8, 8, 8);
        const char* frame = m_Pressed && images.handledFocusFrame ? images.handledFocusFrame : images.focusFrame;
        if (m_State == FRAME_EDITABLE && hasFocus() && frame != nullptr)
            (void)UIWidgets::DrawHelper::drawImage9Parts(p, rect(), QLatin1String(frame), 8, 8, 8, 8);
        if (useModel()) {
            // Names and comments are texts of their own: no expression
            // stands between them and the screen.
            if (!isEnabled()) p.setOpacity(0.3);
            (void)UIWidgets::DrawHelper::drawText(p, rect().adjusted(10, 0, -10, 0), text(), titleFontId(),
                                                  titleColor(), alignment());
            return;
        }
    }
    PALabel::paintEvent(e);
}

}  // namespace ORVANE
