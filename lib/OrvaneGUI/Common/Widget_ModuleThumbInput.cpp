/*
 * Draws the input block: a gain arc with its value, the phase and 48V icons, a status icon and a
 * level meter. The base class holds the drawing, the layout for both thumbnail types and the knob
 * handling, and asks its subclasses which gain applies. A channel change, a model change or a show
 * leads to re-binding, which points the slots at the current source and then the meter. paintBody
 * reads those slots afresh, choosing the analog or the digital gain each time it runs. The
 * subclasses differ in how they find the head amp and in where the digital gain arc starts.
 */
#include "OrvaneGUI/Common/Widget_ModuleThumbShared_p.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbInput.h"

#include <QPainter>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Common/Widget_InputSource_p.h"
#include "OrvaneGUI/Common/Widget_Meter.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory ThumbInputFactory;

// Entry 0 serves the older family and entry 1 the other one; they differ in the third value, 30
// against 60.
const ThumbInputFactory::MeterData kThumbInputMeter[2] = {
    {Qt::Vertical, false, 30, 0, 0, 0, 0, UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
     ":/ModuleThumb/Input/input_meter_fg", UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
     ":/ModuleThumb/Input/input_meter_bg", Widget_Meter::KIND_HA_INPUT},
    {Qt::Vertical, false, 60, 0, 0, 0, 0, UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
     ":/ModuleThumb/Input/input_meter_fg", UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
     ":/ModuleThumb/Input/input_meter_bg", Widget_Meter::KIND_HA_INPUT},
};
// The first index is the family, as in kThumbInputMeter, and an empty entry closes each list. The
// name HA must stay as it is, because the constructor looks the meter up by it.
const ThumbInputFactory::WidgetData kThumbInputRows[2][2] = {
    {{ThumbInputFactory::WT_METER, "HA", 0, 75, 21, 5, 44, nullptr, nullptr, nullptr, false, false, true, nullptr,
      nullptr, &kThumbInputMeter[0], nullptr},
     {}},
    {{ThumbInputFactory::WT_METER, "HA", 0, 75, 21, 5, 44, nullptr, nullptr, nullptr, false, false, true, nullptr,
      nullptr, &kThumbInputMeter[1], nullptr},
     {}},
};

const char kThumbInputWarning[] = ":/ModuleThumb/Input/input_ind_warning";
const char kThumbInputError[] = ":/ModuleThumb/Input/input_ind_error";

}  // namespace

Widget_ModuleThumbInputBase::Widget_ModuleThumbInputBase(QWidget* parent, THUMBNAIL_TYPE type, bool older)
    : Widget_AbstractModuleThumb(parent, 0), m_Older(older) {
    setObjectName(QStringLiteral("Input"));
    resize(97, 108);
    m_ViewName = QStringLiteral("View_SelChInput");
    (void)setEnableCache(true);
    // The channel-view type gets no meter: m_Meter stays null and the region empty, which is why
    // the meter methods test for null.
    if (type == THUMBNAIL_TYPE_CH_VIEW) return;
    ThumbInputFactory factory;
    (void)factory.create(this, kThumbInputRows[older ? 0 : 1]);
    m_Meter = findChild<Widget_Meter*>(QStringLiteral("HA"));
    if (m_Meter == nullptr) return;
    // mapTo gives the position in this widget's coordinates even if the meter has another parent
    // in between. paintMeter needs that, since it draws with this widget's painter.
    m_MeterRect = QRect(m_Meter->mapTo(this, QPoint(0, 0)), m_Meter->size());
    m_MeterRegion = QRegion(m_MeterRect);
}

// Having no meter is a normal state here and not an error, so the result is 0.
kerr_t Widget_ModuleThumbInputBase::setMeter() {
    if (m_Meter == nullptr || m_ThumbType == THUMBNAIL_TYPE_CH_VIEW) return 0;
    return inputsrc::bindInputMeter(*m_Meter, m_Channel, m_Older);
}

// Asks for the meter's rectangle alone, so a moving level does not repaint the gain arc and the
// icons.
kerr_t Widget_ModuleThumbInputBase::updateMeter() {
    if (stripthumb::metersChanged({m_Meter})) update(m_MeterRegion);
    return 0;
}

kerr_t Widget_ModuleThumbInputBase::paintMeter(QPainter& painter) {
    if (m_Meter == nullptr) return 0;
    painter.save();
    (void)m_Meter->paintContents(painter, m_MeterRect);
    painter.restore();
    return 0;
}

kerr_t Widget_ModuleThumbInputBase::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t base = Widget_AbstractModuleThumb::modelValueChanged(slot, data);
    // What a hide and show would re-bind, without taking the focus away.
    (void)slot;
    rebind();
    return base;
}

// Values may have changed while the thumbnail was hidden, so the bindings are renewed on each
// show, after the base class has done its part.
void Widget_ModuleThumbInputBase::showEvent(QShowEvent* e) {
    Widget_AbstractModuleThumb::showEvent(e);
    rebind();
}

// Names the slot the knob turns. An override may return a negative number to say that there is
// nothing to turn.
int Widget_ModuleThumbInputBase::encoderSlot() const { return isAnalogSrc() ? (int)SLOT_AGAIN : (int)SLOT_DGAIN; }

bool Widget_ModuleThumbInputBase::panelEncoderTick(UIWidgets::HUIEncoderEvent* e) {
    if (e == nullptr || e->panelId().function() != inputsrc::kKnob) return false;
    const int slot = encoderSlot();
    // Without this test, -1 cast to unsigned would become a huge slot number. Returning false
    // leaves the tick unused.
    if (slot < 0) return false;
    (void)m_Accessor.incDec(modelData((unsigned)slot), expression((unsigned)slot), e->ticks(),
                            e->speed() == 0 ? 1u : e->speed(),
                            e->pressed() ? Expression::FINENESS_FINE : Expression::FINENESS_NORMAL, 0);
    return true;
}

// The corners are inclusive: 44 by 48 for the older family, 44 by 44 for the other. Channel view
// moves the arc by +5, -6, so (20, 19) becomes (25, 13). The background image in drawGainArc, from
// (15, 12) to (20, 6), and the text in gainTextRect, from (27, 34) to (32, 28), move by the same
// amount; change all three together.
QRect Widget_ModuleThumbInputBase::arcRect() const {
    const bool view = m_ThumbType == THUMBNAIL_TYPE_CH_VIEW;
    const int dx = view ? 5 : 0, dy = view ? -6 : 0;
    const QRect r = m_Older ? QRect(QPoint(20, 18), QPoint(63, 65)) : QRect(QPoint(20, 19), QPoint(63, 62));
    return r.translated(dx, dy);
}

QRect Widget_ModuleThumbInputBase::gainTextRect() const {
    return m_ThumbType == THUMBNAIL_TYPE_CH_VIEW ? QRect(QPoint(32, 28), QPoint(61, 41))
                                                 : QRect(QPoint(27, 34), QPoint(56, 47));
}

QPoint Widget_ModuleThumbInputBase::iconPosition() const {
    return m_ThumbType == THUMBNAIL_TYPE_CH_VIEW ? QPoint(6, 0) : QPoint(5, 7);
}

// The knob angle a runs clockwise, with 180 at the top. QPainter::drawArc counts counterclockwise
// from three o'clock in sixteenths of a degree, hence 270 - a and the factor 16: a = 180 becomes
// 90, the top, and a = 270 becomes 0.
kerr_t Widget_ModuleThumbInputBase::drawGainArc(QPainter& painter, int a, bool analog) {
    const bool view = m_ThumbType == THUMBNAIL_TYPE_CH_VIEW;
    UIWidgets::DrawHelper::drawImage(painter, view ? QPoint(20, 6) : QPoint(15, 12),
                                     QStringLiteral(":/ModuleThumb/Input/input_arc_bg"));
    painter.save();
    // Flat caps make the arc end exactly at its angle; round or square ones would extend an 8
    // pixel wide line past the value.
    painter.setPen(QPen(QBrush(Qt::white), 8, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRect r = arcRect();
    const QPen tick(QBrush(Qt::gray), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    // For a = 180 the arc starts at 90 and spans 150 degrees to 240. At a = 30 the span is 0 and
    // no arc appears.
    if (analog) {
        // Always from the minimum (240 degrees, the knob's 30) clockwise.
        painter.drawArc(r, (270 - a) * 16, (a - 30) * 16);
    } else if (m_Older) {
        // The digital gain's reference is three o'clock (angle 270).
        if (a == 270) {
            // At the reference the span would be 0 and nothing would show, so a thin tick marks
            // the spot. With the rectangle at (20, 18) it runs from x 61 to 67 at y 43, across the
            // arc's path.
            painter.setPen(tick);
            painter.drawLine(QPoint(r.left() + 41, r.top() + 25), QPoint(r.left() + 47, r.top() + 25));
        } else {
            // A value below the reference gives a positive span: a = 180 draws 90 degrees
            // counterclockwise, from three o'clock to the top.
            painter.drawArc(r, 0, (270 - a) * 16);
        }
    } else if (a == 180) {
        // This platform's reference is the top (angle 180).
        painter.setPen(tick);
        // With the rectangle at (20, 19) and 44 wide, the tick stands at x 42 from y 15 to 23, the
        // same band that the 8 pixel arc covers.
        painter.drawLine(QPoint(r.left() + r.width() / 2, r.top() - 4), QPoint(r.left() + r.width() / 2, r.top() + 4));
    } else {
        // The sign of the span picks the side: a = 270 gives -90, clockwise to three o'clock, and
        // a = 90 gives +90, counterclockwise to nine o'clock.
        painter.drawArc(r, 90 * 16, (180 - a) * 16);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.restore();
    return 0;
}

// Without model data neither arc nor text is drawn and the error code is returned. The angle is
// passed on as an int, so the tests for 180 and 270 in drawGainArc compare whole degrees.
kerr_t Widget_ModuleThumbInputBase::drawGain(QPainter& painter, unsigned slot, bool analog) {
    const ModelFramework::IModelData* d = modelData(slot);
    if (d == nullptr) return (kerr_t)0x80000000;
    (void)drawGainArc(painter, (int)m_Accessor.degree(d, expression(slot)), analog);
    (void)UIWidgets::DrawHelper::drawText(painter, gainTextRect(), m_Accessor.text(d, expression(slot), 1), 4,
                                          QColor(Qt::white), Qt::AlignCenter);
    return 0;
}

kerr_t Widget_ModuleThumbInputBase::drawAGain(QPainter& painter) { return drawGain(painter, SLOT_AGAIN, true); }

kerr_t Widget_ModuleThumbInputBase::drawDGain(QPainter& painter) { return drawGain(painter, SLOT_DGAIN, false); }

// A slot without data draws no icon rather than an off icon, and that is not reported as an error.
// Any value other than 0 counts as on.
kerr_t Widget_ModuleThumbInputBase::drawPhase(QPainter& painter) {
    if (modelData(SLOT_PHASE) == nullptr) return 0;
    const bool view = m_ThumbType == THUMBNAIL_TYPE_CH_VIEW;
    UIWidgets::DrawHelper::drawImage(painter, view ? QPoint(57, 65) : QPoint(59, 75),
                                     modelValueUInt(SLOT_PHASE) != 0
                                         ? QStringLiteral(":/ModuleThumb/Input/input_phase_on_orange")
                                         : QStringLiteral(":/ModuleThumb/Input/input_phase_off"));
    return 0;
}

// Follows the same rule as drawPhase: no data means no icon, and the result is still 0.
kerr_t Widget_ModuleThumbInputBase::draw48V(QPainter& painter) {
    if (modelData(SLOT_48V) == nullptr) return 0;
    const bool view = m_ThumbType == THUMBNAIL_TYPE_CH_VIEW;
    UIWidgets::DrawHelper::drawImage(painter, view ? QPoint(14, 65) : QPoint(16, 75),
                                     modelValueUInt(SLOT_48V) != 0 ? QStringLiteral(":/ModuleThumb/Input/input_48V_on")
                                                                   : QStringLiteral(":/ModuleThumb/Input/input_48V_off"));
    return 0;
}

// ------------------------------------------------------------- older

Widget_ModuleThumbInput::Widget_ModuleThumbInput(QWidget* parent, THUMBNAIL_TYPE type)
    : Widget_ModuleThumbInputBase(parent, type, true) {
    setParameterName(QStringLiteral("#SEL_CH/Patch:0/Select:0"), SLOT_SOURCE, true);
    setParameterName(QStringLiteral("#SEL_CH/Signal:0/Relation:0"), SLOT_RELATION, true);
    setParameterName(QStringLiteral("/Setup/HAControl:0/On:0"), SLOT_HA_CONTROL, true);
    // The #INPUTPORT part here and in the next address is filled in by evaluateParameterAddress
    // from the stored channel.
    setParameterName(QStringLiteral("/Status/Slot:0/#INPUTPORT/Virtual:0"), SLOT_VIRTUAL, true);
    setParameterName(QStringLiteral("/Status/Slot:0/#INPUTPORT/HeadAmp:0/Enable:0"), SLOT_SLOT_HEADAMP, true);
}

// The channel is stored first because the port, the phase address and the digital gain address are
// all worked out from m_Channel.
kerr_t Widget_ModuleThumbInput::setChInfo(const OrvaneChInfo& channel) {
    m_Channel = channel;
    (void)refreshAddress(true);
    return refreshConditions();
}

void Widget_ModuleThumbInput::rebind() { (void)changedSelectPatch(); }

kerr_t Widget_ModuleThumbInput::changedSelectPatch() {
    (void)refreshAddress(true);
    return refreshConditions();
}

// The slots are re-bound before the meter, and the result is 0 whatever the two calls return.
kerr_t Widget_ModuleThumbInput::refreshConditions() {
    (void)changeParameterName();
    (void)setMeter();
    return 0;
}

unsigned Widget_ModuleThumbInput::patchSelect() const { return inputsrc::patchSelect(*this, SLOT_SOURCE); }

bool Widget_ModuleThumbInput::isAnalogSrc() const {
    return inputsrc::isOlderAnalog(*this, m_Channel, SLOT_SOURCE, SLOT_SLOT_HEADAMP, true);
}

bool Widget_ModuleThumbInput::isEnabled48V_AGain() const {
    return inputsrc::isOlderEnabled(*this, m_Channel, SLOT_SOURCE, SLOT_HA_CONTROL);
}

// Source values 0 and 1, a source without data and the channels isStereoInput01 accepts are never
// virtual, whatever SLOT_VIRTUAL holds. From 2 upward that slot decides.
bool Widget_ModuleThumbInput::isVirtual() const {
    if (modelData(SLOT_SOURCE) == nullptr || modelValueUInt(SLOT_SOURCE) < 2 || inputsrc::isStereoInput01(m_Channel))
        return false;
    return modelValueUInt(SLOT_VIRTUAL) != 0;
}

// A disabled head amp makes the thumbnail report no focus even while Qt has given it the focus.
// encoderSlot refuses the knob under the same condition, so the two should change together.
bool Widget_ModuleThumbInput::hasFocus() const {
    if (isAnalogSrc() && !isEnabled48V_AGain()) return false;
    return QWidget::hasFocus();
}

QString Widget_ModuleThumbInput::getPortString(const OrvaneChInfo& channel) const {
    return inputsrc::olderPortAddress(channel, patchSelect());
}

// Each half is skipped when its prefix is empty, so no slot is bound to a bare suffix. The slots
// of a skipped half keep their earlier binding.
kerr_t Widget_ModuleThumbInput::changeParameterName() {
    const QString port = getPortString(m_Channel);
    if (!port.isEmpty()) {
        inputsrc::bindSlot(*this, SLOT_AGAIN, port + QStringLiteral("/HeadAmp:0/Gain:0"));
        inputsrc::bindSlot(*this, SLOT_48V, port + QStringLiteral("/HeadAmp:0/48V:0"));
    }
    const QString ch = QString::fromStdString(m_Channel.toString(0));
    if (!ch.isEmpty()) {
        inputsrc::bindSlot(*this, SLOT_PHASE, ch + QStringLiteral("/Input:0/Phase:0"));
        inputsrc::bindSlot(*this, SLOT_DGAIN, ch + QStringLiteral("/Input:0/Gain:0"));
    }
    return 0;
}

// The digital gain can be turned whatever the head-amp control says. An analog gain that is
// disabled gives -1, which panelEncoderTick turns into an unused tick.
int Widget_ModuleThumbInput::encoderSlot() const {
    if (!isAnalogSrc()) return SLOT_DGAIN;
    return isEnabled48V_AGain() ? (int)SLOT_AGAIN : -1;
}

kerr_t Widget_ModuleThumbInput::drawVirtual(QPainter& painter) {
    UIWidgets::DrawHelper::drawImage(painter, iconPosition(), QString::fromLatin1(kThumbInputWarning));
    return 0;
}

// The phase icon is drawn before the opacity is lowered, so it keeps full strength when the head
// amp is disabled. The final restore ends the dimming.
kerr_t Widget_ModuleThumbInput::paintBody(QPainter& painter) {
    painter.save();
    (void)drawPhase(painter);
    if (isAnalogSrc()) {
        // Dimmed for the rest of the body, the warning icon included.
        if (!isEnabled48V_AGain()) painter.setOpacity(0.3);
        (void)drawAGain(painter);
        (void)draw48V(painter);
    } else {
        (void)drawDGain(painter);
    }
    if (isVirtual()) (void)drawVirtual(painter);
    painter.restore();
    return 0;
}

bool Widget_ModuleThumbInput::evaluateParameterAddress(const UIWidgets::PAWidget&, QString& address) const {
    inputsrc::expandInputPort(m_Channel, address);
    return false;
}

// ------------------------------------------------------- this platform

Widget_ModuleThumbInput_DRAV::Widget_ModuleThumbInput_DRAV(QWidget* parent, THUMBNAIL_TYPE type)
    : Widget_ModuleThumbInputBase(parent, type, false) {
    setParameterName(QStringLiteral("#SEL_CH/Patch:0/Source:0"), SLOT_SOURCE, true);
    setParameterName(QStringLiteral("/Setup/HAControl:0/On:0"), SLOT_HA_CONTROL, true);
    // Phase and digital gain are bound through #SEL_CH here, so unlike in the older class they
    // need no binding built from the channel's name.
    setParameterName(QStringLiteral("#SEL_CH/Input:0/Phase:0"), SLOT_PHASE, true);
    setParameterName(QStringLiteral("#SEL_CH/Input:0/Gain:0"), SLOT_DGAIN, true);
    setParameterName(QStringLiteral("/Status/Dante:0/DanteInformation:0/Sync:0"), SLOT_SYNC, true);
}

kerr_t Widget_ModuleThumbInput_DRAV::setChInfo(const OrvaneChInfo& channel) {
    m_Channel = channel;
    return patchSourceChanged();
}

kerr_t Widget_ModuleThumbInput_DRAV::patchSourceChanged() {
    (void)updateHaParamAddress();
    (void)refreshAddress(true);
    return refreshConditions();
}

bool Widget_ModuleThumbInput_DRAV::isAnalogSrc() const {
    return inputsrc::isDanteAnalog(*this, SLOT_SOURCE, SLOT_HEADAMP_ENABLE, SLOT_HA_AVAILABLE);
}

kerr_t Widget_ModuleThumbInput_DRAV::updateHaParamAddress() {
    // The initializer goes by position. Swapping two of the later entries would still compile but
    // would tie a slot to the wrong head-amp address.
    const inputsrc::HeadAmpSlots ha = {(int)SLOT_AGAIN, SLOT_48V, SLOT_HEADAMP_ENABLE, SLOT_PATCH_STATUS, SLOT_48V_MASTER,
                                      SLOT_HA_AVAILABLE};
    inputsrc::bindHeadAmp(*this, SLOT_SOURCE, ha);
    return 0;
}

unsigned Widget_ModuleThumbInput_DRAV::getDanteStatus() const {
    return inputsrc::danteStatus(inputsrc::patchCategory(*this, SLOT_SOURCE), modelValueUInt(SLOT_PATCH_STATUS),
                                 modelValueUInt(SLOT_SYNC));
}

bool Widget_ModuleThumbInput_DRAV::isEnabled48V() const {
    const unsigned c = inputsrc::patchCategory(*this, SLOT_SOURCE);
    if (c == inputsrc::kPatchCatBuiltIn) return true;
    return c == inputsrc::kPatchCatDante && modelValueUInt(SLOT_48V_MASTER) != 0;
}

// Status 0 draws nothing, 2 draws the error icon and any other value the warning icon.
kerr_t Widget_ModuleThumbInput_DRAV::drawDanteStatusIcon(QPainter& painter) {
    const unsigned status = getDanteStatus();
    if (status == 0) return 0;
    UIWidgets::DrawHelper::drawImage(painter, iconPosition(),
                                     QString::fromLatin1(status == 2 ? kThumbInputError : kThumbInputWarning));
    return 0;
}

kerr_t Widget_ModuleThumbInput_DRAV::drawInput(QPainter& painter) {
    if (modelData(SLOT_SOURCE) == nullptr) return (kerr_t)0x80000000;
    const uint32_t source = modelValueUInt(SLOT_SOURCE);
    // The category comes from the patch value itself. A Dante source on a product other than
    // PRODUCT_RV8 still shows its name, but in gray and with the last argument set.
    const bool unsupported = PatchValue(source).getCategory() == inputsrc::kPatchCatDante &&
                             OrvaneProductInfo::getInstance()->productType() != PRODUCT_RV8;
    (void)UIWidgets::DrawHelper::drawText(painter, QRect(QPoint(15, 0), QPoint(68, 13)),
                                          QString::fromStdString(PatchInfo(source).toString(4)), 2,
                                          unsupported ? QColor(Qt::gray) : QColor(Qt::white), Qt::AlignCenter, -1,
                                          nullptr, unsupported);
    return 0;
}

kerr_t Widget_ModuleThumbInput_DRAV::paintBody(QPainter& painter) {
    painter.save();
    // The source name is left out in channel view, where drawGainArc places its background at y 6,
    // inside the name's rows 0 to 13.
    if (m_ThumbType != THUMBNAIL_TYPE_CH_VIEW) (void)drawInput(painter);
    (void)drawPhase(painter);
    if (isAnalogSrc()) {
        // A remote head amp may come or go without a source change. The
        // addresses are re-resolved without a repaint: one asked for inside
        // a paint would never end on the uncached channel-view type.
        (void)updateHaParamAddress();
        (void)refreshAddress(false);
        (void)drawAGain(painter);
        (void)draw48V(painter);
    } else {
        (void)drawDGain(painter);
    }
    (void)drawDanteStatusIcon(painter);
    // The status icon has been drawn last and at full opacity, so it lies on top of the arc.
    painter.restore();
    return 0;
}

}  // namespace ORVANE
