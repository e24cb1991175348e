#include "OrvaneGUI/Common/Widget_ModuleThumbFader.h"

#include <new>

#include <QFocusEvent>
#include <QPainter>
#include <QVector>

#include "OrvaneGUI/Common/Widget_FaderOnButton.h"
#include "OrvaneGUI/Common/Widget_Label.h"
#include "OrvaneGUI/Common/Widget_Meter.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbShared_p.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

namespace {

using CF = OrvaneWidgetFactory;

const char kFaderMonitorLevel[] = "/Setup/Monitor:0/Level:0/Level:0";
const UIWidgets::PABaseData kFaderOnBase = {{KVariant(0), 0, nullptr}};
const UIWidgets::PABaseData kFaderScale = {{KVariant(0), 2, ":/Common/Slider/fader_text_scale"}};
const UIWidgets::PALabelData kFaderLevelText = {true, 10, "white", 0x84, nullptr, {KVariant(0), 0, nullptr}};
const UIWidgets::PAButtonData kFaderCueKey = {
    0, true, "CUE", 0x84, 2,
    {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, 2, ":/Common/Button/bt_off", ":/Common/Button/bt_on_handled"},
     {KVariant(1), 13, "#181818", nullptr, nullptr, 2, ":/Common/Button/bt_on", ":/Common/Button/bt_on_handled"}},
    300};
const CF::SliderData kFaderSlider = {
    {Qt::Vertical, {KVariant(0), 2, ":/Common/Slider/fader_bar_v_bg"}, {KVariant(0), 2, ":/Common/Slider/fader_bar_v_bg"},
     44, 46, 300, false, 1.0f,
     {KVariant(0), 0, nullptr, nullptr, nullptr, 2, ":/Common/Slider/fader_knob", ":/Common/Slider/fader_knob_handled"},
     true, nullptr, 0, true, 0},
    0, false};
const CF::MeterData kFaderMeter = {Qt::Vertical, false, 30, 0, 0, 20, 0, 2, ":/Common/Meter/meter_fader_fg", 2,
                                   ":/Common/Meter/meter_fader_bg", 21};
const CF::WidgetData kFaderWidgets[] = {
    {CF::WT_BASE, "BaseFaderOn", 0, 15, 7, 66, 42, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kFaderOnBase, nullptr},
    {CF::WT_CONSOLE_LABEL, "LabelFader", 0, 15, 52, 66, 18, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kFaderLevelText, nullptr},
    {CF::WT_BASE, nullptr, 0, 59, 60, 26, 210, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kFaderScale, nullptr},
    {CF::WT_BUTTON, "ButtonCue", 0, 15, 267, 66, 42, "/Volatile/Cue:0/#SEL_ELEMENT/On:0", nullptr, nullptr, true, false,
     false, nullptr, nullptr, &kFaderCueKey, nullptr},
    {CF::WT_SLIDER, "SliderFader", 0, 33, 60, 44, 210, nullptr, nullptr, nullptr, true, true, true, nullptr, nullptr,
     &kFaderSlider, nullptr},
    {CF::WT_METER, "FaderMeterL", 0, 14, 115, 6, 132, nullptr, nullptr, nullptr, false, false, true, nullptr, nullptr,
     &kFaderMeter, nullptr},
    {CF::WT_METER, "FaderMeterR", 0, 24, 115, 6, 132, nullptr, nullptr, nullptr, false, false, true, nullptr, nullptr,
     &kFaderMeter, nullptr},
    {},
};

// Built once, shared by every fader thumbnail's ON key.
const QVector<UIWidgets::PaintStateInfo>& faderOnLooks() {
    static const QVector<UIWidgets::PaintStateInfo> looks = [] {
        QVector<UIWidgets::PaintStateInfo> v(2);
        const char* const images[2][2] = {{":/Common/Button/bt_off", ":/Common/Button/bt_off_handled"},
                                          {":/Common/Button/bt_on", ":/Common/Button/bt_on_handled"}};
        const char* const text[2] = {"#a6a6a6", "#181818"};
        for (int i = 0; i < 2; ++i) {
            v[i].fontId = 13;
            v[i].textColor = QColor(QString::fromLatin1(text[i]));
            v[i].imageType = UIWidgets::PaintStateInfo::IMAGE_TYPE_9PARTS;
            v[i].background = images[i][0];
            v[i].handledBackground = images[i][1];
        }
        return v;
    }();
    return looks;
}

// Pool meter kinds of the metered categories.
struct FaderMeterKindRow {
    int category;
    int kind;
};
const FaderMeterKindRow kFaderMeterKinds[] = {{3, 0}, {4, 0}, {5, 1}, {6, 2}, {9, 3}, {11, 7}, {13, 6}, {14, 4}, {15, 5}};

bool isOutputCategory(const OrvaneChInfo& channel) { return channel.IsOutputChannel(); }

}  // namespace

Widget_ModuleThumbFader::Widget_ModuleThumbFader(QWidget* parent) : Widget_AbstractModuleThumb(parent, 0) {
    setObjectName(QStringLiteral("Fader"));
    resize(kWidth, thumbnailHeight);
    (void)m_LinkControl.initialize(m_Fields);
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kFaderWidgets);
    if (UIWidgets::PABase* base = findChild<UIWidgets::PABase*>(QStringLiteral("BaseFaderOn"))) {
        m_OnKey = new (std::nothrow) Widget_FaderOnButton(this, OrvaneChInfo(-1, -1, false), faderOnLooks(),
                                                          Widget_FaderOnButton::BEHAVIOR_MUTE_DCA, 300);
        if (m_OnKey != nullptr) {
            m_OnKey->setGeometry(base->geometry());
            delete base;
        }
    }
    m_Fader = findChild<Widget_Slider*>(QStringLiteral("SliderFader"));
    m_Label = findChild<Widget_Label*>(QStringLiteral("LabelFader"));
    m_Cue = findChild<UIWidgets::PAButton*>(QStringLiteral("ButtonCue"));
    if (m_Fader != nullptr) {
        connect(m_Fader, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_ModuleThumbFader::delegatePaintEvent);
        connect(m_Fader, &UIWidgets::PASlider2::positionChanged, this, &Widget_ModuleThumbFader::delegatePositionChanged);
    }
    if (m_Label != nullptr)
        connect(m_Label, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_ModuleThumbFader::delegatePaintEvent);
    connect(this, &UIWidgets::PAWidget::delegateFocusEvent, this, &Widget_ModuleThumbFader::focusEvent);
    setParameterName(QStringLiteral("/Mixing/#SEL_ELEMENT/Signal:0/Relation:0"), SLOT_RELATION, true);
}

kerr_t Widget_ModuleThumbFader::setChInfo(const OrvaneChInfo& channel) {
    (void)Widget_AbstractModuleThumb::setChInfo(channel);
    if (m_OnKey != nullptr) (void)m_OnKey->setChInfo(channel);
    (void)setMeters();
    if (m_Cue != nullptr) m_Cue->setVisible(channel.getCategory() != OrvaneChInfo::CH_CAT_MONITOR);
    setParameterName(QStringLiteral("/ConsoleStatus/Fading:0/%0/On:0").arg(stripthumb::shortAddress(channel)), SLOT_FADING,
                     true);
    (void)refreshAddress(true);
    (void)updateFaderLevelAddress();
    return refreshFaderLevelAddress();
}

kerr_t Widget_ModuleThumbFader::updateFaderLevelAddress() {
    if (m_Channel.getCategory() == OrvaneChInfo::CH_CAT_MONITOR) {
        m_LevelAddress = QString::fromLatin1(kFaderMonitorLevel);
        m_FadingAddress.clear();
        return 0;
    }
    m_LevelAddress = stripthumb::fullAddress(m_Channel) + QStringLiteral("/Fader:0/Level:0");
    m_FadingAddress = QStringLiteral("/ConsoleStatus/Fading:0/") + stripthumb::shortAddress(m_Channel) +
                      QStringLiteral("/Level:0");
    return 0;
}

kerr_t Widget_ModuleThumbFader::refreshFaderLevelAddress() {
    m_Fading = false;
    QString address = m_LevelAddress;
    if (m_Channel.getCategory() != OrvaneChInfo::CH_CAT_MONITOR && modelValueBool(SLOT_FADING)) {
        address = m_FadingAddress;
        m_Fading = true;
    }
    for (UIWidgets::PAWidget* w : {static_cast<UIWidgets::PAWidget*>(m_Fader), static_cast<UIWidgets::PAWidget*>(m_Label)})
        if (w != nullptr && (w->slotCount() == 0 || w->parameterName(0) != address)) w->setParameterName(address, 0, true);
    return 0;
}

kerr_t Widget_ModuleThumbFader::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    (void)Widget_AbstractModuleThumb::modelValueChanged(slot, data);
    return slot == SLOT_FADING ? refreshFaderLevelAddress() : setMeters();
}

kerr_t Widget_ModuleThumbFader::refreshConditions() {
    if (m_OnKey != nullptr) (void)m_OnKey->refreshEvent();
    (void)refreshFaderLevelAddress();
    return setMeters();
}

bool Widget_ModuleThumbFader::evaluateParameterAddress(const UIWidgets::PAWidget&, QString& address) const {
    address.replace(QStringLiteral("#SEL_ELEMENT"), stripthumb::shortAddress(m_Channel));
    return false;
}

kerr_t Widget_ModuleThumbFader::setMeters() {
    m_MeterRegion = QRegion();
    const int category = m_Channel.getCategory();
    QString point;
    if (category == OrvaneChInfo::CH_CAT_MONITOR)
        point = QStringLiteral(" ");
    else if (m_Channel.IsInputChannel())
        point = QStringLiteral("/Setup/Meter:0/Input:0/Point:0");
    else if (isOutputCategory(m_Channel))
        point = QStringLiteral("/Setup/Meter:0/Output:0/Point:0");
    if (slotCount() <= SLOT_METER_POINT || parameterName(SLOT_METER_POINT) != point)
        setParameterName(point, SLOT_METER_POINT, true);
    if (m_Channel.isValid() && m_LinkControl.isStereoLink(m_Channel)) {
        OrvaneChInfo partner(-1, -1, false);
        if (category == OrvaneChInfo::CH_CAT_MONITOR) {
            const int id = m_Channel.getId();
            const OrvaneChInfo other(category, (id % 2) == 0 ? id + 1 : id - 1, false);
            if (other.isValid()) partner = other;
        } else {
            (void)m_LinkControl.getStereoLinkPair(m_Channel, partner);
        }
        const bool lowerIsOwn = !partner.isValid() || m_Channel.getId() < partner.getId();
        m_LeftMeter = setFaderMeterWidget(QStringLiteral("FaderMeterL"), true, m_LeftRect, lowerIsOwn ? m_Channel : partner);
        m_RightMeter = setFaderMeterWidget(QStringLiteral("FaderMeterR"), true, m_RightRect, lowerIsOwn ? partner : m_Channel);
        return 0;
    }
    m_LeftMeter = setFaderMeterWidget(QStringLiteral("FaderMeterL"), false, m_LeftRect, m_Channel);
    m_RightMeter = setFaderMeterWidget(QStringLiteral("FaderMeterR"), true, m_RightRect, m_Channel);
    return 0;
}

Widget_Meter* Widget_ModuleThumbFader::setFaderMeterWidget(const QString& name, bool bind, QRect& rect,
                                                           const OrvaneChInfo& channel) {
    Widget_Meter* meter = findChild<Widget_Meter*>(name);
    if (meter == nullptr) return nullptr;
    rect = QRect(meter->mapTo(this, QPoint(0, 0)), meter->size());
    if (!bind) return nullptr;
    int kind = -1;
    for (const FaderMeterKindRow& row : kFaderMeterKinds)
        if (row.category == channel.getCategory()) kind = row.kind;
    if (kind < 0) return nullptr;
    unsigned index = (unsigned)channel.getId();
    if (channel.getCategory() == OrvaneChInfo::CH_CAT_INPUT_EXT) index += (unsigned)OrvaneChInfo::getInputChNum();
    const OrvaneMeterPool::METER_KIND k = (OrvaneMeterPool::METER_KIND)kind;
    meter->meterAccessor().set(k, getMeteringPoint(channel, k), index);
    (void)meter->setMeterAccessor(&meter->meterAccessor());
    m_MeterRegion += rect;
    return meter;
}

OrvaneMeterPool::METERING_POINT Widget_ModuleThumbFader::getMeteringPoint(const OrvaneChInfo& channel,
                                                                           OrvaneMeterPool::METER_KIND kind) const {
    typedef OrvaneMeterPool::METERING_POINT Point;
    if (kind == (OrvaneMeterPool::METER_KIND)7) return (Point)19;
    if (slotCount() <= SLOT_METER_POINT || modelData(SLOT_METER_POINT) == nullptr) return (Point)23;
    const unsigned s = modelValueUInt(SLOT_METER_POINT);
    if (s > 2) return (Point)23;
    static const int kInputPoints[3] = {2, 19, 20};
    static const int kOutputPoints[3] = {4, 19, 20};
    if (channel.IsInputChannel()) return (Point)kInputPoints[s];
    if (isOutputCategory(channel)) return (Point)kOutputPoints[s];
    return (Point)23;
}

kerr_t Widget_ModuleThumbFader::setFocus() {
    if (m_Fader != nullptr) m_Fader->setFocus(Qt::OtherFocusReason);
    return 0;
}

bool Widget_ModuleThumbFader::hasFocus() const { return m_Fader != nullptr && m_Fader->hasFocus(); }

kerr_t Widget_ModuleThumbFader::updateMeter() {
    if (stripthumb::metersChanged({m_LeftMeter, m_RightMeter})) update(m_MeterRegion);
    return 0;
}

kerr_t Widget_ModuleThumbFader::paintMeter(QPainter& painter) {
    stripthumb::paintMeterPair(painter, m_LeftMeter, m_LeftRect, m_RightMeter, m_RightRect);
    return 0;
}

void Widget_ModuleThumbFader::focusEvent(UIWidgets::PAWidget*, QFocusEvent& event, bool&) {
    if (m_Fader == nullptr) return;
    if (event.type() == QEvent::FocusIn)
        m_Fader->setFocus(Qt::OtherFocusReason);
    else if (event.type() == QEvent::FocusOut)
        m_Fader->clearFocus();
}

void Widget_ModuleThumbFader::delegatePaintEvent(UIWidgets::PAWidget*, QPaintEvent&, bool& returnConsumed) {
    if (m_Fading != modelValueBool(SLOT_FADING)) (void)refreshFaderLevelAddress();
    returnConsumed = false;
}

void Widget_ModuleThumbFader::delegatePositionChanged() {
    if (!m_Fading || m_Fader == nullptr) return;
    (void)setModelValue(m_LevelAddress, m_Fader->modelValue(0));
}

}  // namespace ORVANE
