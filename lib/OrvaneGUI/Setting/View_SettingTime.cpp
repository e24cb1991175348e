#include "OrvaneGUI/Setting/View_SettingTime.h"

#include <math.h>

#include <QPainter>
#include <QPen>
#include <QTimerEvent>

#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "klib/OSSupportTime.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory TimeFactory;
using UIWidgets::PaintStateInfo;

const float kTimePi = 3.1415926f;
const float kTimeHalfPi = 1.5707963f;

const UIWidgets::PAButtonData kTimeSettingKey = {
    UIWidgets::PAButton::Push,
    false,
    "Setting",
    Qt::AlignCenter,
    2,
    {{KVariant(0), 13, "#d7d7d7", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Common/Button/bt_off",
      ":/Common/Button/bt_off_handled"},
     {KVariant(1), 13, "#151515", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Common/Button/bt_on",
      ":/Common/Button/bt_on_handled"}},
    0};
const UIWidgets::PABaseData kTimeClockFace = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "gray"}};

const TimeFactory::WidgetData kTimeWidgets[] = {
    {TimeFactory::WT_BUTTON, "Setting", 0, 350, 360, 100, 42, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kTimeSettingKey, nullptr},
    {TimeFactory::WT_BASE, "Clock", 0, 270, 70, 260, 260, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kTimeClockFace, nullptr},
    {}};

QPen timePen(const QColor& colour, int width, Qt::PenCapStyle cap) {
    return QPen(QBrush(colour), width, Qt::SolidLine, cap, Qt::BevelJoin);
}

}  // namespace

View_SettingTime::View_SettingTime(UIWidgets::ViewInfo& info, QWidget* parent) : View_AbstractSetting(info, parent) {
    setObjectName(QStringLiteral("View_SettingTime"));
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_time"));
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kTimeWidgets);
    if (UIWidgets::PAButton* b = findChild<UIWidgets::PAButton*>(QStringLiteral("Setting")))
        connect(b, &UIWidgets::PAButton::released, this, &View_SettingTime::releaseButton);
    m_Clock = findChild<UIWidgets::PAWidget*>(QStringLiteral("Clock"));
    if (m_Clock != nullptr)
        connect(m_Clock, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SettingTime::paintClock);
}

View_SettingTime::~View_SettingTime() = default;

QPoint View_SettingTime::handEnd(QPoint centre, int length, float turn) {
    const float angle = turn * 2.0f * kTimePi - kTimeHalfPi;
    return centre + QPoint((int)((float)length * cosf(angle)), (int)((float)length * sinf(angle)));
}

void View_SettingTime::releaseButton(UIWidgets::PAButton*) {
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_SettingDateTime"), UIWidgets::ViewOptions(), true);
}

void View_SettingTime::paintClock(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    unsigned int hour = 0, minute = 0, second = 0;
    (void)OSSUPPORT::GetLocalDateTime(nullptr, nullptr, nullptr, nullptr, &hour, &minute, &second);
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const int w = widget->width() - 1, h = widget->height() - 1;
    const QPoint centre(w / 2, h / 2);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(timePen(Qt::white, 18, Qt::SquareCap));
    painter.drawEllipse(QRect(QPoint(10, 10), QPoint(w - 10, h - 10)));
    painter.setPen(timePen(Qt::white, 6, Qt::RoundCap));
    painter.drawPoint(QPoint(centre.x(), 10 + 23));
    painter.drawPoint(QPoint(centre.x(), h - 10 - 23));
    painter.drawPoint(QPoint(10 + 23, centre.y()));
    painter.drawPoint(QPoint(w - 10 - 23, centre.y()));
    const QColor hand(255, 255, 255, 192);
    const float h12 = (float)(hour % 12), m = (float)minute, s = (float)second;
    painter.setPen(timePen(hand, 20, Qt::RoundCap));
    painter.drawLine(centre, handEnd(centre, 50, h12 / 12.0f + m / 60.0f / 12.0f));
    painter.drawLine(centre, handEnd(centre, 75, m / 60.0f + s / 60.0f / 60.0f));
    painter.setPen(timePen(Qt::green, 2, Qt::RoundCap));
    painter.drawLine(centre, handEnd(centre, 75, s / 60.0f));
    painter.setRenderHint(QPainter::Antialiasing, false);
}

void View_SettingTime::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_TimerId && m_TimerId != 0) {
        if (m_Clock != nullptr) m_Clock->update();
        return;
    }
    View_AbstractSetting::timerEvent(event);
}

void View_SettingTime::paintEvent(QPaintEvent* event) { View_AbstractSetting::paintEvent(event); }

kerr_t View_SettingTime::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    return View_AbstractSetting::modelValueChanged(index, data);
}

kerr_t View_SettingTime::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t result = View_AbstractSetting::eventOpen(rect, options);
    setGeometry(rect);
    if (m_TimerId == 0) m_TimerId = startTimer(kRedrawMs, Qt::CoarseTimer);
    return result;
}

kerr_t View_SettingTime::eventRefresh() { return View_AbstractSetting::eventRefresh(); }

kerr_t View_SettingTime::eventClose() {
    const kerr_t result = View_AbstractSetting::eventClose();
    if (m_TimerId != 0) killTimer(m_TimerId);
    m_TimerId = 0;
    return result;
}

}  // namespace ORVANE
