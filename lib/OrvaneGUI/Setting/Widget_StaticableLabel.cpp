/*
 * Draws a parameter's text, or the title when no model is used, over a picture chosen by the frame
 * state and the pressed flag. The mouse handlers only set that flag and ask for a repaint;
 * paintEvent() then reads state, flag and picture record afresh. A release is reported outside in
 * the editable state alone.
 */
#include "OrvaneGUI/Setting/Widget_StaticableLabel.h"

#include <QMouseEvent>
#include <QPainter>

#include "UI/GUISystem/gui_DrawHelper.h"

namespace ORVANE {

Widget_StaticableLabel::Widget_StaticableLabel(UIWidgets::PAWidget* parent) : PALabel(parent) {
    setObjectName(QStringLiteral("Widget_StaticableLabel"));
    setClickable(true);
    setFocusPolicy(Qt::NoFocus);
    (void)setUseModel(true);
    // The plain state draws no ground: the page shows through.
    (void)setOpaquePaint(false);
    m_Images[FRAME_EDITABLE].bgImage = QStringLiteral(":/Common/TextBox/textbox_bg");
    m_Images[FRAME_EDITABLE].bgImageHandled = QStringLiteral(":/Common/TextBox/textbox_bg_handled");
    m_Images[FRAME_EDITABLE].bgImageType = UIWidgets::PaintStateInfo::IMAGE_TYPE_9PARTS;
    m_Images[FRAME_STATIC].bgImage = QStringLiteral(":/Common/TextBox/textbox_static");
    // No pressed picture is set here, so a press in the static state keeps showing this one.
    m_Images[FRAME_STATIC].bgImageType = UIWidgets::PaintStateInfo::IMAGE_TYPE_9PARTS;
}

Widget_StaticableLabel::~Widget_StaticableLabel() = default;

kerr_t Widget_StaticableLabel::setFrameBgImage(FRAME_STATE state, const BG_IMAGE_INFO& info) {
    if (state >= FRAME_STATE_COUNT) return (kerr_t)0x80000000;
    // Replaces the whole record: a picture left empty in info clears the earlier one.
    m_Images[state] = info;
    return 0;
}

kerr_t Widget_StaticableLabel::changeFrameState(FRAME_STATE state) {
    if (state >= FRAME_STATE_COUNT) return 0;
    m_State = state;
    update();
    return 0;
}

void Widget_StaticableLabel::mousePressEvent(QMouseEvent* e) {
    setHandled(true);
    update();
    e->accept();
}

void Widget_StaticableLabel::mouseReleaseEvent(QMouseEvent* e) {
    setHandled(false);
    update();
    e->accept();
    // Sent last, so a receiver finds the pressed flag already cleared. The state at the release
    // decides, not the one at the press.
    if (m_State == FRAME_EDITABLE) emit released(this);
}

QString Widget_StaticableLabel::text() const { return useModel() ? modelValueText(0) : title(); }

void Widget_StaticableLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (m_State != FRAME_PLAIN) {
        const BG_IMAGE_INFO& images = m_Images[m_State];
        // Without a pressed picture the normal one stays; if that is empty too, only the text is
        // drawn.
        const QString& background =
            isHandled() && !images.bgImageHandled.isEmpty() ? images.bgImageHandled : images.bgImage;
        if (!background.isEmpty())
            UIWidgets::DrawHelper::drawBackground(p, rect(), images.bgImageType, background.toLatin1().constData());
    }
    // Names and comments are texts of their own: no expression stands
    // between them and the screen.
    if (!isEnabled()) p.setOpacity(0.3);
    (void)UIWidgets::DrawHelper::drawText(p, rect().adjusted(20, 0, -20, 0), text(), titleFontId(), titleColor(),
                                          alignment());
}

}  // namespace ORVANE
