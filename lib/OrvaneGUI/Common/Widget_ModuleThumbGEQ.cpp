#include "OrvaneGUI/Common/Widget_ModuleThumbGEQ.h"

#include <QPainter>

#include "UI/GUISystem/gui_DrawHelper.h"

namespace ORVANE {

namespace {
const char kThumbGEQBackground[] = ":/ModuleThumb/GEQ/GEQ_bg";
const char kThumbGEQIndOn[] = ":/ModuleThumb/GEQ/GEQ_ind_on";
const char kThumbGEQIndOff[] = ":/ModuleThumb/GEQ/GEQ_ind_off";
}  // namespace

Widget_ModuleThumbGEQ::Widget_ModuleThumbGEQ(QWidget* parent, unsigned int moduleIndex)
    : Widget_AbstractModuleThumb(parent, moduleIndex) {
    setObjectName(QStringLiteral("GEQ"));
    resize(97, 62);
    m_ViewName = QStringLiteral("View_SelChGEQ");
}

kerr_t Widget_ModuleThumbGEQ::setChInfo(const OrvaneChInfo& channel) {
    (void)Widget_AbstractModuleThumb::setChInfo(channel);
    const QString pattern = QString::fromStdString(channel.toString(0)) + QStringLiteral("/GEQ:0%1%2%3");
    setParameterName(pattern.arg(QStringLiteral("/On:0"), QString(), QString()), SLOT_ON, true);
    for (unsigned i = 0; i < GEQBandCount; ++i)
        setParameterName(pattern.arg(QStringLiteral("/Band:"), QString::number(i), QStringLiteral("/Gain:0")),
                         SLOT_BAND0 + i, true);
    return 0;
}

int Widget_ModuleThumbGEQ::indicatorY(int value, int minimum, int maximum) {
    if (value > 0 && maximum != 0) return kMiddleY - kSwing * value / maximum;
    if (value < 0 && minimum != 0) return kMiddleY + kSwing * value / minimum;
    return kMiddleY;
}

kerr_t Widget_ModuleThumbGEQ::paintBody(QPainter& painter) {
    UIWidgets::DrawHelper::drawImage(painter, QPoint(0, 0), QString::fromLatin1(kThumbGEQBackground));
    const QString indicator = QString::fromLatin1(modelValueUInt(SLOT_ON) != 0 ? kThumbGEQIndOn : kThumbGEQIndOff);
    const ModelFramework::IModelData* band0 = modelData(SLOT_BAND0);
    if (band0 == nullptr) return (kerr_t)0x80000000;
    const int minimum = band0->minimumValue().toInt32();
    const int maximum = band0->maximumValue().toInt32();
    if (minimum == 0 || maximum == 0) return (kerr_t)0x80000000;
    for (unsigned i = 0; i < GEQBandCount; ++i) {
        const ModelFramework::IModelData* band = modelData(SLOT_BAND0 + i);
        if (band == nullptr) continue;
        const int y = indicatorY(band->value().toInt32(), minimum, maximum);
        UIWidgets::DrawHelper::drawImage(painter, QPoint(kFirstX + 2 * (int)i, y), indicator);
    }
    return 0;
}

}  // namespace ORVANE
