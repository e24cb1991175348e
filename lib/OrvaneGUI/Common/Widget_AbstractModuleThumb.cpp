#include "OrvaneGUI/Common/Widget_AbstractModuleThumb.h"

#include <QPainter>

#include "OrvaneGUI/Common/Widget_ChNamePlate.h"

namespace ORVANE {

int Widget_AbstractModuleThumb::standInHeight(unsigned moduleType) {
    switch (moduleType) {
    case 0: return 108;  // input
    case 20: return Widget_ModuleThumbFader::thumbnailHeight;
    case 17: return 88;  // name plate
    default: return 62;
    }
}

Widget_AbstractModuleThumb::Widget_AbstractModuleThumb(QWidget* parent, unsigned int type)
    : PAButton(parent, Push, QString(), 0), m_Channel(-1, -1, false), m_ThumbType(type) {
    resize(kWidth, 62);
}

kerr_t Widget_AbstractModuleThumb::setChInfo(const OrvaneChInfo& channel) {
    m_Channel = channel;
    update();
    return 0;
}

kerr_t Widget_AbstractModuleThumb::refreshCache() {
    update();
    return 0;
}

kerr_t Widget_AbstractModuleThumb::refreshConditions() { return 0; }

kerr_t Widget_AbstractModuleThumb::setSelected(bool on) {
    if (on != m_Selected) {
        m_Selected = on;
        update();
    }
    return 0;
}

kerr_t Widget_AbstractModuleThumb::setFocus() {
    if (!canFocus()) return KERR_FAIL;
    m_Focused = true;
    update();
    return 0;
}

kerr_t Widget_AbstractModuleThumb::clearFocusWithChildren() {
    m_Focused = false;
    update();
    return 0;
}

kerr_t Widget_AbstractModuleThumb::updateMeter() { return 0; }

kerr_t Widget_AbstractModuleThumb::openView() {
    ++m_Opens;
    return 0;
}

kerr_t Widget_AbstractModuleThumb::setRoundedCorner(unsigned int corners) {
    m_RoundedCorner = corners;
    update();
    return 0;
}

kerr_t Widget_AbstractModuleThumb::setEnableBlink(bool on) {
    m_Blink = on;
    update();
    return 0;
}

void Widget_AbstractModuleThumb::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    emit paintBackground(*this, painter);
}

Widget_ModuleThumbFader::Widget_ModuleThumbFader(QWidget* parent) : Widget_AbstractModuleThumb(parent, 0) {
    resize(kWidth, thumbnailHeight);
}

Widget_ModuleThumbChNamePlate::Widget_ModuleThumbChNamePlate(QWidget* parent)
    : Widget_AbstractModuleThumb(parent, 0) {
    setObjectName(QStringLiteral("ChNamePlate"));
    resize(95, 88);
    m_Plate = new Widget_ChNamePlate(this, OrvaneChInfo(-1, -1, false), Widget_ChNamePlate::TYPE_2, 0,
                                     Widget_ChNamePlate::BACKGROUND_MAIN, false, ":/Common/ChNamePlate/cnp_withpan",
                                     0);
    // Presses on the plate are the thumbnail's.
    connect(m_Plate, &UIWidgets::PAButton::pressed, this, [this](UIWidgets::PAButton*) { emit pressed(this); });
}

kerr_t Widget_ModuleThumbChNamePlate::setChInfo(const OrvaneChInfo& channel) {
    (void)Widget_AbstractModuleThumb::setChInfo(channel);
    return m_Plate->setChInfo(channel);
}

kerr_t Widget_ModuleThumbChNamePlate::refreshCache() { return m_Plate->refreshCache(); }

kerr_t Widget_ModuleThumbChNamePlate::refreshConditions() { return m_Plate->refreshConditions(); }

}  // namespace ORVANE
