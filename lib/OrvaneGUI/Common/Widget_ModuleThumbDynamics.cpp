#include "OrvaneGUI/Common/Widget_ModuleThumbDynamics_p.h"

#include "UI/GUISystem/gui_ParameterAccessor.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {
namespace dynthumb {

OrvaneMeterPool::METER_KIND meterKind(int category) {
    switch (category) {
    case 3:
    case 4:
    case 15: return 0;
    case 5: return 1;
    case 6: return 2;
    case 9: return 3;
    case 13: return 6;
    case 14: return 4;
    default: return OrvaneMeterPool::METER_KIND_NONE;
    }
}

void bindMeters(UIWidgets::PAWidget& thumb, const OrvaneChInfo& channel) {
    const int category = channel.getCategory();
    for (Widget_Meter* meter : thumb.findChildren<Widget_Meter*>()) {
        if (category < 0 || category >= 16) {
            meter->hide();
            continue;
        }
        Widget_Meter::OrvaneMeterAccessor& a = meter->meterAccessor();
        a.set(meterKind(category), a.point(), (unsigned)channel.getId());
        (void)meter->setMeterAccessor(&a);
        meter->show();
    }
}

void applyBlockState(bool on, Widget_Meter* keyIn, Widget_Meter* gr, UIWidgets::PALabel* label,
                     UIWidgets::PABase* marker, const QString& keyInOn, const QString& keyInOff) {
    if (keyIn != nullptr)
        (void)keyIn->setStateBar(UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, (on ? keyInOn : keyInOff).toUtf8().constData());
    if (gr != nullptr) (void)(on ? gr->startMeter() : gr->stopMeter());
    if (label != nullptr) label->setEnabled(on);
    if (marker != nullptr)
        (void)marker->addState(KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, on ? "#FFFFFF" : "#979797");
}

void setUpMeters(Widget_Meter* keyIn, Widget_Meter* gr, const QString& keyInFg, const QString& keyInBg,
                 const QString& grFg, const QString& grBg, QRect rects[2], QRegion& region) {
    Widget_Meter* meters[2] = {keyIn, gr};
    const QString* images[2][2] = {{&keyInFg, &keyInBg}, {&grFg, &grBg}};
    for (int i = 0; i < 2; ++i) {
        if (meters[i] == nullptr) continue;
        meters[i]->setShowPeak(false);
        (void)meters[i]->setStateBar(UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, images[i][0]->toUtf8().constData());
        (void)meters[i]->setBackground(UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                       images[i][1]->toUtf8().constData());
        rects[i] = meters[i]->geometry();
        region += rects[i];
    }
}

void paintMeters(QPainter& painter, Widget_Meter* keyIn, Widget_Meter* gr, const QRect rects[2]) {
    Widget_Meter* meters[2] = {keyIn, gr};
    for (int i = 0; i < 2; ++i) {
        if (meters[i] == nullptr) continue;
        painter.save();
        (void)meters[i]->paintContents(painter, rects[i]);
        painter.restore();
    }
}

void bindSlot(UIWidgets::PAWidget& widget, unsigned int slot, const QString& address) {
    if (slot < widget.slotCount() && widget.parameterName(slot) == address) return;
    widget.setParameterName(address, slot, true);
}

kerr_t stepSlot(UIWidgets::PAWidget* widget, unsigned int slot, int ticks, unsigned speed, bool fine) {
    if (widget == nullptr) return (kerr_t)0x80000000;
    UIWidgets::ParameterAccessor accessor;
    return accessor.incDec(widget->modelData(slot), widget->expression(slot), ticks, speed == 0 ? 1u : speed,
                           fine ? Expression::FINENESS_FINE : Expression::FINENESS_NORMAL, 0);
}

}  // namespace dynthumb
}  // namespace ORVANE
