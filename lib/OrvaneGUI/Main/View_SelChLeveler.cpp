/*
 * Builds the page from a static widget table plus one curve widget, then keeps it bound to a
 * single channel's parameters. The addresses in the table start with a macro that
 * evaluateParameterAddress turns into the node of channel 0, so faders, key, value labels and
 * curve work on the same parameters. The table widgets must exist before ConstructWidget runs,
 * since it looks them up to attach the label painter. Each refresh asks a fixed probe channel for
 * its module mask, shows or hides the widgets by one bit of it and recalculates the curve.
 */
#include "OrvaneGUI/Main/View_SelChLeveler.h"

#include <new>

#include <QPainter>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/Common/Widget_CompCurve.h"
#include "OrvaneGUI/Common/Widget_Meter.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory LvlF;
typedef View_SelChLeveler LvlV;
using UIWidgets::PaintStateInfo;

const uint32_t kLvlImage = PaintStateInfo::IMAGE_TYPE_PIXMAP;
const uint32_t kLvlColour = PaintStateInfo::IMAGE_TYPE_COLOR;
// A placeholder, not a real node: an address that holds it resolves only after
// evaluateParameterAddress has replaced it.
const char kLvlMacro[] = "#SEL_STINCH";
// Every stereo input shares the first one's leveler.
const char kLvlNode[] = "/Mixing/StInChannel:%1";
// Resolves to "/Mixing/StInChannel:0/Leveler:0/Threshold:0". The fader, the value label and the
// curve share this constant, so they can't drift apart.
const char kLvlThreshold[] = "#SEL_STINCH/Leveler:0/Threshold:0";
const char kLvlGain[] = "#SEL_STINCH/Leveler:0/Gain:0";
const char kLvlOn[] = "#SEL_STINCH/Leveler:0/On:0";
// The fixed identity whose module mask tells whether the product has it.
constexpr int kLvlProbeCategory = OrvaneChInfo::CH_CAT_STIN;
constexpr int kLvlProbeId = 2;
constexpr int kLvlProbeMask = 0x77609;
// With kModuleLeveler at 13 this is 0x2000, the bit eventRefresh tests in the probe's module mask.
constexpr unsigned int kLvlModuleBit = 1u << View_SelChLeveler::kModuleLeveler;

const LvlF::SliderData kLvlThresholdFader = {
    {Qt::Vertical, {KVariant(0), kLvlImage, ":/Common/Slider/sld_bar_v_fg"},
     {KVariant(0), kLvlImage, ":/Common/Slider/sld_bar_v_bg"}, 30, 30, 0, true, 1.0f,
     {KVariant(0), 0, "white", nullptr, nullptr, kLvlImage, ":/Common/Slider/sld_knob_dot",
      ":/Common/Slider/sld_knob_dot_handled"},
     false, "", kCentred, true, 0},
    Widget_Slider::focus_knob, false};
const LvlF::SliderData kLvlGainFader = {
    {Qt::Horizontal, {KVariant(0), kLvlImage, ":/Common/Slider/sld_bar_h_fg"},
     {KVariant(0), kLvlImage, ":/Common/Slider/sld_bar_h_bg"}, 30, 30, 0, true, 1.0f,
     {KVariant(0), 0, "white", nullptr, nullptr, kLvlImage, ":/Common/Slider/sld_knob_dot",
      ":/Common/Slider/sld_knob_dot_handled"},
     false, "", kCentred, true, 0},
    Widget_Slider::focus_knob, false};
// Stereo input meters of channel 0, every 30 ms.
#define LVL_METER(orientation, reverse, point)                                                              \
    {(uint32_t)(orientation), reverse, 30, 0, 1, point, 0, kLvlImage, ":/SelChView/GateComp/meter_selch_gr_fg", \
     kLvlImage, ":/SelChView/GateComp/meter_selch_gr_bg", Widget_Meter::KIND_METER_PAGE}
const LvlF::MeterData kLvlMeter16 = LVL_METER(Qt::Vertical, false, 16);
const LvlF::MeterData kLvlMeter17 = LVL_METER(Qt::Horizontal, true, 17);
const LvlF::MeterData kLvlMeter14 = LVL_METER(Qt::Vertical, false, 14);
const LvlF::MeterData kLvlMeter18 = LVL_METER(Qt::Vertical, false, 18);
#undef LVL_METER
const UIWidgets::PAButtonData kLvlOnKey = {
    UIWidgets::PAButton::ToggleOnRelease, false, "OFF", kCentred, 2,
    {{KVariant(0), 13, "gray", nullptr, nullptr, kLvlColour, "darkBlue", "cyan"},
     {KVariant(1), 13, "white", nullptr, nullptr, kLvlColour, "blue", "cyan"}},
    0};
const UIWidgets::PALabelData kLvlValue = {false, 10, "white", kCentred, "", {KVariant(0), 0, nullptr}};

// p0 to p2 are the row's three parameter addresses. The threshold label repeats its address as p1
// and the gain label as p2, in step with slots 1 and 2 that paintLabel reads.
#define LVL_ROW(type, tag, x, y, w, h, p0, p1, p2, click, data) \
    {LvlF::type, nullptr, tag, x, y, w, h, p0, p1, p2, click, false, false, nullptr, nullptr, &data, nullptr}
// The empty last row ends the table, since create() is given no row count; add new rows above it.
// The meter rows carry no address, as their data comes from the channel and point in their
// MeterData.
const LvlF::WidgetData kLvlTable[] = {
    LVL_ROW(WT_SLIDER, LvlV::TAG_THRESHOLD, 30, 58, 30, 240, kLvlThreshold, nullptr, nullptr, true, kLvlThresholdFader),
    LVL_ROW(WT_LABEL, LvlV::TAG_THRESHOLD_VALUE, 25, 304, 40, 10, kLvlThreshold, kLvlThreshold, nullptr, false,
            kLvlValue),
    LVL_ROW(WT_METER, 1, 12, 58, 6, 240, nullptr, nullptr, nullptr, false, kLvlMeter16),
    LVL_ROW(WT_SLIDER, LvlV::TAG_GAIN, 353, 268, 240, 30, kLvlGain, nullptr, nullptr, true, kLvlGainFader),
    LVL_ROW(WT_METER, LvlV::TAG_GR_METER, 353, 57, 240, 6, nullptr, nullptr, nullptr, false, kLvlMeter17),
    LVL_ROW(WT_METER, 4, 623, 97, 6, 240, nullptr, nullptr, nullptr, false, kLvlMeter14),
    LVL_ROW(WT_METER, 5, 654, 97, 6, 240, nullptr, nullptr, nullptr, false, kLvlMeter18),
    LVL_ROW(WT_BUTTON, LvlV::TAG_ON, 618, 17, 60, 50, kLvlOn, nullptr, nullptr, true, kLvlOnKey),
    LVL_ROW(WT_LABEL, LvlV::TAG_GAIN_VALUE, 553, 255, 40, 10, kLvlGain, nullptr, kLvlGain, false, kLvlValue),
    LVL_ROW(WT_METER, 7, 634, 97, 6, 240, nullptr, nullptr, nullptr, false, kLvlMeter14),
    LVL_ROW(WT_METER, 8, 665, 97, 6, 240, nullptr, nullptr, nullptr, false, kLvlMeter18),
    {}};
#undef LVL_ROW

}  // namespace

// The order matters: the factory creates the table's widgets first, because ConstructWidget then
// searches this view's children for the labels and the reduction meter by tag.
View_SelChLeveler::View_SelChLeveler(UIWidgets::ViewInfo& info, QWidget* parent) : View_AbstractSelCh(info, parent) {
    setObjectName(QStringLiteral("View_SelChLeveler"));
    m_moduleType = kModuleLeveler;
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kLvlTable);
    (void)ConstructWidget();
}

kerr_t View_SelChLeveler::ConstructWidget() {
    m_Curve = new (std::nothrow) Widget_CompCurve(this, Widget_AbstractCurve::VIEWTYPE_PAGE,
                                                  Widget_CompCurve::type_compressor, QRectF(0, 3, 180, 180));
    // Without memory m_Curve stays null, which eventRefresh checks before it uses the curve.
    if (m_Curve == nullptr) return kFail;
    // The curve is constructed as a compressor and switched to the leveler type here, before its
    // parameters are bound.
    m_Curve->setType(Widget_CompCurve::type_leveler);
    m_Curve->setTag(TAG_CURVE);
    m_Curve->setGeometry(65, 65, 220, 220);
    m_Curve->setParameterName(QString::fromLatin1(kSelectedCh), Widget_CompCurve::SLOT_SELECTED_CH, true);
    m_Curve->setParameterName(QString::fromLatin1(kLvlThreshold), Widget_CompCurve::SLOT_THRESHOLD, true);
    m_Curve->setParameterName(QString::fromLatin1(kLvlGain), Widget_CompCurve::SLOT_GAIN, true);
    // Direct children only, so parts nested inside another widget can't match by a tag that
    // happens to be equal.
    for (UIWidgets::PAWidget* w : findChildren<UIWidgets::PAWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w->tag() == TAG_THRESHOLD_VALUE || w->tag() == TAG_GAIN_VALUE) {
            if (qobject_cast<UIWidgets::PALabel*>(w) == nullptr) continue;
            // The label's text comes from paintLabel and not from the label itself, because the
            // stored value in 1/100 dB has to be turned into whole dB first.
            connect(w, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SelChLeveler::paintLabel);
            if (w->tag() == TAG_GAIN_VALUE)
                w->setParameterName(QString::fromLatin1(kLvlGain), 2, true);
            else
                w->setParameterName(QString::fromLatin1(kLvlThreshold), 1, true);
        } else if (w->tag() == TAG_GR_METER) {
            if (auto* meter = qobject_cast<Widget_Meter*>(w)) meter->setShowPeak(false);
        }
    }
    return 0;
}

// The base class resolves its own part first, then the macro is replaced:
// "#SEL_STINCH/Leveler:0/On:0" becomes "/Mixing/StInChannel:0/Leveler:0/On:0". The returned result
// is the base's alone; replacing the macro doesn't change it.
bool View_SelChLeveler::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    const bool rc = View_AbstractSelCh::evaluateParameterAddress(widget, address);
    if (address.contains(QLatin1String(kLvlMacro)))
        address.replace(QLatin1String(kLvlMacro), QString::fromLatin1(kLvlNode).arg(0), Qt::CaseSensitive);
    return rc;
}

kerr_t View_SelChLeveler::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    return View_AbstractSelCh::eventOpen(rect, options);
}

kerr_t View_SelChLeveler::eventClose() { return View_AbstractSelCh::eventClose(); }

kerr_t View_SelChLeveler::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    return View_AbstractSelCh::modelValueChanged(slot, data);
}

kerr_t View_SelChLeveler::eventRefresh() {
    const kerr_t rc = View_AbstractSelCh::eventRefresh();
    // The page's channel plays no part: the product decides.
    OrvaneChInfo probe = invalidChInfo();
    // Both checks are needed before the mask means anything: set() has to accept the identity and
    // the resulting channel has to be valid. If either fails, the widgets are hidden.
    const bool valid = probe.set(kLvlProbeCategory, kLvlProbeId, kLvlProbeMask) >= 0 && probe.isValid();
    // A mask of -1 has every bit set and would pass the bit test below, so it is ruled out
    // explicitly.
    const int mask = probe.getModuleParam();
    (void)ShowOrHideWidgetsOfAll(valid && mask != -1 && (((unsigned int)mask) & kLvlModuleBit) != 0);
    if (m_Curve != nullptr) m_Curve->recalcGraphData();
    return rc;
}

// Also used on each refresh, so visibility set on a direct child elsewhere lasts only until the
// next one.
kerr_t View_SelChLeveler::ShowOrHideWidgetsOfAll(bool show) {
    for (UIWidgets::PAWidget* w : findChildren<UIWidgets::PAWidget*>(QString(), Qt::FindDirectChildrenOnly))
        w->setVisible(show);
    return 0;
}

QString View_SelChLeveler::valueText(const KVariant& value) {
    if (!value.isValid()) return QString();
    // Integer division truncates towards zero: -99 and 99 both read 0dB.
    return QStringLiteral("%1dB").arg(value.toInt32() / 100);
}

// Runs as the paint delegate of both value labels. It fills the whole label before writing, so an
// old number never shows through a new one.
void View_SelChLeveler::paintLabel(UIWidgets::PAWidget* widget, QPaintEvent&, bool& consumed) {
    auto* label = qobject_cast<UIWidgets::PALabel*>(widget);
    if (label == nullptr) {
        consumed = false;
        return;
    }
    // A label with another tag is left alone, and consumed keeps the value the caller gave it.
    if (label->tag() != TAG_THRESHOLD_VALUE && label->tag() != TAG_GAIN_VALUE) return;
    // These slots must match the ones ConstructWidget binds: 1 for threshold, 2 for gain.
    const unsigned int slot = label->tag() == TAG_THRESHOLD_VALUE ? 1 : 2;
    // An unbound slot gives an empty text, so the label turns plain black instead of showing a
    // made-up 0dB.
    const QString text = label->modelData(slot) != nullptr ? valueText(label->modelValue(slot)) : QString();
    QPainter painter(label);
    painter.fillRect(label->rect(), Qt::black);
    painter.setPen(Qt::white);
    UIWidgets::DrawHelper::drawText(painter, label->rect(), Qt::AlignCenter, text);
}

// The page is opaque: its ground is painted, or it would keep what was drawn
// there before (and shows through the curve's margins).
void View_SelChLeveler::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    UIWidgets::DrawHelper::fillRect(painter, rect(), QColor(Qt::black));
}

}  // namespace ORVANE
