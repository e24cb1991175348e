/*
 * Paints one stored image or fill over the whole widget; addState swaps that single state and
 * schedules the repaint that shows it.
 */
#include "UI/GUIWidget/gui_PABase.h"

#include <QPainter>

#include "UI/GUISystem/gui_DrawHelper.h"

namespace UIWidgets {

PABase::PABase(QWidget* parent) : PAWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    // Until the first addState the state is a pixmap type with no path.
    m_State.setImage(PaintStateInfo::IMAGE_TYPE_PIXMAP, nullptr);
}

kerr_t PABase::addState(const KVariant& value, PaintStateInfo::ImageType imageType, const char* imagePath) {
    m_Value = value;
    m_State.setImage(imageType, imagePath);
    update();
    return RES_NONE;
}

void PABase::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!isEnabled()) p.setOpacity(0.3);
    DrawHelper::drawBackground(p, p.viewport(), m_State.info().imageType, m_State.info().background);
}

}  // namespace UIWidgets
