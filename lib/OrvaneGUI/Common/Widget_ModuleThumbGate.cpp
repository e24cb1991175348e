#include "OrvaneGUI/Common/Widget_ModuleThumbGate.h"

#include <new>

#include <QPainter>

#include "OrvaneGUI/Common/Widget_ModuleThumbDynamics_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

using GF = OrvaneWidgetFactory;

const char* const kGateMeterImages[2][4] = {
    {":/ModuleThumb/Gate/Gate_meter_off", ":/ModuleThumb/Gate/Gate_meter_low", ":/ModuleThumb/Gate/Gate_meter_mid",
     ":/ModuleThumb/Gate/Gate_meter_high"},
    {":/ChView/Gate/Gate_meter_off", ":/ChView/Gate/Gate_meter_low", ":/ChView/Gate/Gate_meter_mid",
     ":/ChView/Gate/Gate_meter_high"},
};
const int kGateLowestRange = -327;  // the range parameter's lowest setting
const float kGateSilence = -126.0f;

const UIWidgets::PALabelData kGateThreshold = {true, 10, "white", 2, nullptr, {KVariant(0), 0, nullptr}};
const GF::WidgetData kGateThumbWidgets[] = {
    {GF::WT_LABEL, "TextThreshold", 0, 36, 3, 50, 24, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kGateThreshold, nullptr},
    {},
};

}  // namespace

Widget_ModuleThumbGate::GateGrMeter::GateGrMeter(QWidget* parent, unsigned int index, bool chViewLook)
    : Widget_Meter(parent, 0, 12, index), m_ChView(chViewLook) {
    setOrientation(Qt::Horizontal);
    (void)setStateBar(UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, "#FFFF00");
    (void)setBackground(UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, "#000000");
    setShowPeak(false);
}

Widget_ModuleThumbGate::GateGrMeter::ImageEnum Widget_ModuleThumbGate::GateGrMeter::currentImage() const {
    if (!isRunning()) return IMAGE_OFF;
    const float r = meterAccessor().levelDb();
    if (r >= 0.0f) return IMAGE_LOW;
    if (r != kGateSilence) return (float)m_Range < r ? IMAGE_MID : IMAGE_HIGH;
    return (m_Range == kGateLowestRange || m_Range >= -126) ? IMAGE_HIGH : IMAGE_MID;
}

QString Widget_ModuleThumbGate::GateGrMeter::imagePath(ImageEnum image) const {
    return QString::fromLatin1(kGateMeterImages[m_ChView ? 1 : 0][image]);
}

kerr_t Widget_ModuleThumbGate::GateGrMeter::paintContents(QPainter& p, const QRect& rect) {
    if (!isEnabled()) p.setOpacity(0.3);
    const QByteArray path = imagePath(currentImage()).toLatin1();
    UIWidgets::DrawHelper::drawBackground(p, rect, UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, path.constData());
    return 0;
}

Widget_ModuleThumbGate::Widget_ModuleThumbGate(QWidget* parent, THUMBNAIL_TYPE type)
    : Widget_ModuleThumbDynamics(parent, 6) {
    (void)setThumbnailType(type);
    for (const char* path : kGateMeterImages[0])
        (void)UIWidgets::StyleCollection::getInstance().addImage(QString::fromLatin1(path), true);
    setObjectName(QStringLiteral("Gate"));
    resize(kWidth, 62);
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kGateThumbWidgets);
    m_Label = findChild<UIWidgets::PALabel*>(QStringLiteral("TextThreshold"));
    m_Meter = new (std::nothrow) GateGrMeter(this, 0, isChViewMode());
    if (m_Meter != nullptr) {
        m_Meter->setGeometry(QRect(QPoint(20, 33), QPoint(74, 46)));
        (void)m_Meter->setInterval(60);
        m_MeterRegion += m_Meter->geometry();
    }
    m_ViewName = QStringLiteral("View_SelChGate");
}

kerr_t Widget_ModuleThumbGate::setChInfo(const OrvaneChInfo& channel) {
    (void)Widget_ModuleThumbDynamics::setChInfo(channel);
    dynthumb::bindMeters(*this, channel);
    const QString ch = QString::fromStdString(channel.toString(0));
    dynthumb::bindSlot(*this, SLOT_ON, ch + "/Gate:0/On:0");
    dynthumb::bindSlot(*this, SLOT_RANGE, ch + "/Gate:0/Bank:0/Gate:0/Range:0");
    if (m_Label != nullptr) dynthumb::bindSlot(*m_Label, 0, ch + "/Gate:0/Bank:0/Gate:0/Threshold:0");
    (void)refreshConditions();
    return 0;
}

kerr_t Widget_ModuleThumbGate::refreshConditions() {
    const bool on = modelValueBool(SLOT_ON);
    if (m_Meter != nullptr) {
        if (ModelFramework::IModelData* range = modelData(SLOT_RANGE)) {
            const unsigned scaling = range->scalingValue(nullptr);
            if (scaling != 0)
                m_Meter->setRange(range->value(false, nullptr, nullptr).toInt32() / (int)scaling);
            else
                // A range without scaling would divide by zero: keep the last range.
                K_LOG("[E] Widget_ModuleThumbGate - parameter %s has scaling 0\n", range->address(nullptr));
        }
        (void)(on ? m_Meter->startMeter() : m_Meter->stopMeter());
    }
    if (m_Label != nullptr) m_Label->setEnabled(on);
    update();
    return 0;
}

kerr_t Widget_ModuleThumbGate::paintMeter(QPainter& painter) {
    if (m_Meter == nullptr) return 0;
    painter.save();
    (void)m_Meter->paintContents(painter, m_Meter->geometry());
    painter.restore();
    return 0;
}

}  // namespace ORVANE
