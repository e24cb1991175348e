/*
 * Shows a channel's compressor block as two meters, key-in and gain reduction, with either a
 * threshold label and marker or, in one-knob operation, an icon and a depth percentage. setChInfo
 * binds the slots, then refreshConditions reads type and one-knob state from them to choose the
 * visible children and the threshold address. Painting, the marker and the encoder test the same
 * two conditions, so they must change together to keep picture and control in step.
 */
#include "OrvaneGUI/Common/Widget_ModuleThumbComp.h"

#include <QPainter>

#include "OrvaneGUI/Common/Widget_Meter.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbDynamics_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

namespace {

using CF = OrvaneWidgetFactory;

const char kCompIconOn[] = ":/ModuleThumb/icon_1knob_on";
const char kCompIconOff[] = ":/ModuleThumb/icon_1knob_off";
// Equals the width of both meters in kCompThumbWidgets, so the marker's travel matches the bars;
// change them together.
const int kCompMarkerSteps = 69;

// Rows: key-in on, key-in off, key-in background, GR bar, GR background, GR
// off; columns: modes 0 to 2 and the channel view.
const char* const kCompImages[6][4] = {
    {":/ModuleThumb/Comp/Comp_1_In_fg", ":/ModuleThumb/Comp/Comp_2_In_fg", ":/ModuleThumb/Comp/Comp_3_In_fg",
     ":/ChView/Comp/COMP_in_fg"},
    {":/ModuleThumb/Comp/Comp_1_In_off", ":/ModuleThumb/Comp/Comp_2_In_off", ":/ModuleThumb/Comp/Comp_3_In_off",
     ":/ChView/Comp/COMP_in_off"},
    {":/ModuleThumb/Comp/Comp_1_In_bg", ":/ModuleThumb/Comp/Comp_2_In_bg", ":/ModuleThumb/Comp/Comp_3_In_bg",
     ":/ChView/Comp/COMP_in_bg"},
    {":/ModuleThumb/Comp/Comp_1_GR_fg", ":/ModuleThumb/Comp/Comp_2_GR_fg", ":/ModuleThumb/Comp/Comp_3_GR_fg",
     ":/ChView/Comp/COMP_gr_fg"},
    {":/ModuleThumb/Comp/Comp_1_GR_bg", ":/ModuleThumb/Comp/Comp_2_GR_bg", ":/ModuleThumb/Comp/Comp_3_GR_bg",
     ":/ChView/Comp/COMP_gr_bg"},
    {":/ModuleThumb/Comp/Comp_1_GR_off", ":/ModuleThumb/Comp/Comp_2_GR_off", ":/ModuleThumb/Comp/Comp_3_GR_off",
     ":/ChView/Comp/COMP_gr_off"},
};
// Row numbers of kCompImages; the order must follow the table.
enum { IN_FG = 0, IN_OFF = 1, IN_BG = 2, GR_FG = 3, GR_BG = 4, GR_OFF = 5 };

const UIWidgets::PABaseData kCompIcon = {{KVariant(0), 0, nullptr}};
const UIWidgets::PALabelData kCompThreshold = {true, 10, "white", 0x22, nullptr, {KVariant(0), 0, nullptr}};
const CF::MeterData kCompKeyIn = {Qt::Horizontal, false, 60, 0, 0, 16, 0, 2, nullptr, 2, nullptr, 4};
const CF::MeterData kThumbCompGR = {Qt::Horizontal, true, 60, 0, 0, 17, 0, 2, nullptr, 2, nullptr, 5};
const UIWidgets::PABaseData kCompMarker = {{KVariant(0), 1, "white"}};
// The threshold label starts with the compressor's address, but refreshConditions rebinds it to
// suit the current type. The marker's position here is provisional, as drawThreshold moves it.
const CF::WidgetData kCompThumbWidgets[] = {
    {CF::WT_BASE, "OneKnob", 0, 10, 6, 17, 18, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kCompIcon, nullptr},
    {CF::WT_LABEL, "TextThreshold", 0, 36, 3, 50, 24, "#SEL_CH/Comp:0/Bank:0/Compressor:0/Threshold:0", nullptr,
     nullptr, false, false, false, nullptr, nullptr, &kCompThreshold, nullptr},
    {CF::WT_METER, "MeterKeyIn", 0, 14, 33, 69, 8, nullptr, nullptr, nullptr, false, false, true, nullptr, nullptr,
     &kCompKeyIn, nullptr},
    {CF::WT_METER, "MeterGR", 0, 14, 43, 69, 8, nullptr, nullptr, nullptr, false, false, true, nullptr, nullptr,
     &kThumbCompGR, nullptr},
    {CF::WT_BASE, "BaseThreshold", 0, 14, 32, 1, 22, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kCompMarker, nullptr},
    {},
};

QString channelAddress(const OrvaneChInfo& channel) { return QString::fromStdString(channel.toString(0)); }

}  // namespace

// A mode above BACKGROUND_MODE_2 falls back to mode 0, because image() uses the mode as a column
// index into kCompImages.
Widget_ModuleThumbComp::Widget_ModuleThumbComp(QWidget* parent, THUMBNAIL_TYPE type, BackgroundModeEnum mode)
    : Widget_ModuleThumbDynamics(parent, 7), m_Mode(mode > BACKGROUND_MODE_2 ? BACKGROUND_MODE_0 : mode) {
    (void)setThumbnailType(type);
    // All 24 meter images are registered whatever the mode, so the other column or the off images
    // can be used later without a further step.
    UIWidgets::StyleCollection& styles = UIWidgets::StyleCollection::getInstance();
    for (const auto& row : kCompImages)
        for (const char* path : row) (void)styles.addImage(QString::fromLatin1(path), true);
    (void)styles.addImage(QString::fromLatin1(kCompIconOn), true);
    setObjectName(QStringLiteral("Comp"));
    resize(kWidth, 62);
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kCompThumbWidgets);
    m_Icon = findChild<UIWidgets::PABase*>(QStringLiteral("OneKnob"));
    m_Label = findChild<UIWidgets::PALabel*>(QStringLiteral("TextThreshold"));
    m_KeyIn = findChild<Widget_Meter*>(QStringLiteral("MeterKeyIn"));
    m_GR = findChild<Widget_Meter*>(QStringLiteral("MeterGR"));
    m_Marker = findChild<UIWidgets::PABase*>(QStringLiteral("BaseThreshold"));
    // The image getters depend on the mode and on isChViewMode(), so both the mode and the
    // thumbnail type have to be set by now. The rectangles passed here are the ones paintMeter
    // uses later.
    dynthumb::setUpMeters(m_KeyIn, m_GR, getImgMeterInFg(), getImgMeterInBg(), getImgMeterGRFg(), getImgMeterGRBg(),
                          m_MeterRects, m_MeterRegion);
    m_ViewName = QStringLiteral("View_SelChComp");
}

// The limits belong to the lower mode: 185 gives mode 0, 186 and 232 give mode 1, 233 gives mode
// 2. Negative positions give mode 0.
Widget_ModuleThumbComp::BackgroundModeEnum Widget_ModuleThumbComp::calcBackgroundMode(int position) {
    if (position <= 185) return BACKGROUND_MODE_0;
    if (position <= 232) return BACKGROUND_MODE_1;
    return BACKGROUND_MODE_2;
}

// The channel view has a single set of images in column 3, so there the mode has no effect.
QString Widget_ModuleThumbComp::image(int row) const {
    return QString::fromLatin1(kCompImages[row][isChViewMode() ? 3 : (int)m_Mode]);
}

QString Widget_ModuleThumbComp::getImgMeterGRFg() const { return image(GR_FG); }
QString Widget_ModuleThumbComp::getImgMeterGRBg() const { return image(GR_BG); }
QString Widget_ModuleThumbComp::getImgMeterGROff() const { return image(GR_OFF); }
QString Widget_ModuleThumbComp::getImgMeterInFg() const { return image(IN_FG); }
QString Widget_ModuleThumbComp::getImgMeterInBg() const { return image(IN_BG); }
QString Widget_ModuleThumbComp::getImgMeterInOff() const { return image(IN_OFF); }

// Only the exact text "COMP" counts. An invalid value or a null string gives false, and
// refreshConditions then treats the block as a de-esser.
bool Widget_ModuleThumbComp::isCompressorMode() const {
    const KVariant v = modelValue(SLOT_TYPE);
    // The null check has to come before the comparison, as a null text would otherwise compare
    // like an empty string.
    const char* text = v.isValid() ? v.toString() : nullptr;
    return text != nullptr && QLatin1String(text) == QLatin1String("COMP");
}

bool Widget_ModuleThumbComp::isOneKnobOn() const { return modelValueBool(SLOT_ONE_KNOB); }

// The threshold slot is missing from this list because its address depends on the type;
// refreshConditions binds it, and must run after SLOT_TYPE and SLOT_ONE_KNOB point at the new
// channel.
kerr_t Widget_ModuleThumbComp::setChInfo(const OrvaneChInfo& channel) {
    (void)Widget_ModuleThumbDynamics::setChInfo(channel);
    dynthumb::bindMeters(*this, channel);
    const QString ch = channelAddress(channel);
    dynthumb::bindSlot(*this, SLOT_ON, ch + "/Comp:0/On:0");
    dynthumb::bindSlot(*this, SLOT_TYPE, ch + "/Comp:0/Bank:0/Type:0");
    dynthumb::bindSlot(*this, SLOT_ONE_KNOB, ch + "/Comp:0/Bank:0/OneKnob:0/On:0");
    dynthumb::bindSlot(*this, SLOT_DEPTH, ch + "/Comp:0/Bank:0/OneKnob:0/Depth:0");
    (void)refreshConditions();
    return 0;
}

// Brings the children in line with the on, type and one-knob slots. It has to run again whenever
// one of them changes, or the label and marker stay on the threshold of the former type.
kerr_t Widget_ModuleThumbComp::refreshConditions() {
    const bool on = modelValueBool(SLOT_ON);
    dynthumb::applyBlockState(on, m_KeyIn, m_GR, m_Label, m_Marker, getImgMeterInFg(), getImgMeterInOff());
    const QString ch = channelAddress(m_Channel);
    const bool comp = isCompressorMode();
    const QString threshold =
        ch + (comp ? "/Comp:0/Bank:0/Compressor:0/Threshold:0" : "/Comp:0/Bank:0/DeEsser:0/Threshold:0");
    // The one-knob switch counts only for the compressor type; if it is on while the type is
    // something else, the threshold is still shown.
    const bool knob = comp && isOneKnobOn();
    if (m_Label != nullptr) {
        m_Label->setVisible(!knob);
        // The label is rebound even while hidden, so it holds the right parameter as soon as it is
        // shown again.
        dynthumb::bindSlot(*m_Label, 0, threshold);
    }
    if (m_Marker != nullptr) m_Marker->setVisible(!knob);
    if (m_Icon != nullptr) {
        // The icon's image follows the block's on state, not the one-knob switch, which is already
        // on whenever the icon is visible.
        m_Icon->setVisible(knob);
        (void)m_Icon->addState(KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, on ? kCompIconOn : kCompIconOff);
    }
    // Same address as the label, so the marker's position and the printed value come from one
    // parameter.
    dynthumb::bindSlot(*this, SLOT_THRESHOLD, threshold);
    update();
    return 0;
}

// The encoder turns what is on show: the depth in one-knob operation, otherwise whatever the
// dynamics base class steps.
void Widget_ModuleThumbComp::encoderStep(UIWidgets::HUIEncoderEvent& e) {
    if (isCompressorMode() && isOneKnobOn())
        (void)dynthumb::stepSlot(this, SLOT_DEPTH, e.ticks(), e.speed(), e.pressed());
    else
        Widget_ModuleThumbDynamics::encoderStep(e);
}

kerr_t Widget_ModuleThumbComp::paintMeter(QPainter& painter) {
    dynthumb::paintMeters(painter, m_KeyIn, m_GR, m_MeterRects);
    return 0;
}

// Fails when the marker, the label or the threshold's model data is missing. In one-knob operation
// it returns 0 without moving the marker, which is hidden then.
kerr_t Widget_ModuleThumbComp::drawThreshold() {
    ModelFramework::IModelData* threshold = modelData(SLOT_THRESHOLD);
    if (m_Marker == nullptr || m_Label == nullptr || threshold == nullptr) return (kerr_t)0x80000000;
    if (isCompressorMode() && isOneKnobOn()) return 0;
    // The threshold is scaled to 69 steps from the meters' left edge at x 14: position 0 puts the
    // marker at x 14, position 34 at x 48. From y 31 its 22 rows reach down to y 52, across both
    // bars, which end at y 50.
    const unsigned p = m_Accessor.position(threshold, expression(SLOT_THRESHOLD), kCompMarkerSteps);
    m_Marker->move(14 + (int)p, 31);
    return 0;
}

// In one-knob operation the depth is painted as text here; otherwise the label child shows the
// value and only the marker needs placing. A failure to place it is ignored.
kerr_t Widget_ModuleThumbComp::paintBody(QPainter& painter) {
    if (isCompressorMode() && isOneKnobOn()) {
        // The text area is 50 pixels wide in both cases and starts 2 pixels further left in the
        // channel view.
        const QRect r = isChViewMode() ? QRect(QPoint(38, 3), QPoint(87, 26)) : QRect(QPoint(40, 3), QPoint(89, 26));
        // A block that is off is dimmed to 30 percent. The opacity is set back to 1.0 below
        // because the painter belongs to the caller and would carry the dimming into later
        // drawing.
        if (!modelValueBool(SLOT_ON)) painter.setOpacity(0.3);
        (void)UIWidgets::DrawHelper::drawText(painter, r, QStringLiteral("%1%").arg(modelValueUInt(SLOT_DEPTH)), 10,
                                              QColor(Qt::white), Qt::AlignRight | Qt::AlignTop);
        painter.setOpacity(1.0);
        return 0;
    }
    (void)drawThreshold();
    return 0;
}

}  // namespace ORVANE
