/*
 * Drives two thumbnails that follow one pattern: the constructor builds child widgets, setChInfo
 * binds model addresses for a channel, and a changed model value runs the same refresh as a
 * channel change. The delay one leaves drawing to its labels, so its refresh hands them a unit
 * expression, an enabled state and a title picture. The automixer one paints its body from model
 * slots and keeps two meters apart from it, so a moving level repaints just their region. Its
 * rectangles derive from an offset chosen by thumbnail type, which has to be set before a
 * rectangle is asked for.
 */
#include "OrvaneGUI/Common/Widget_ModuleThumbDelay.h"

#include <new>

#include <QPainter>

#include "Expression/DelayTimeExpressions.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbDynamics_p.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbShared_p.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_Events.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

using UIWidgets::DrawHelper;

namespace {

using CF = OrvaneWidgetFactory;

const char kDelayTime[] = "#SEL_CH/Delay:0/Time:0";
const char kDelayOnImage[] = ":/ModuleThumb/Delay/Delay_On";
const char kDelayOffImage[] = ":/ModuleThumb/Delay/Delay_Off";
// Tested in the channel's module parameter; when set, the channel is shown as two legs instead of
// one value.
const unsigned kDelayStereoBit = 0x80000;
const UIWidgets::PALabelData kDelayTitle = {false, 2, "#bebebe", 0x84, nullptr, {KVariant(0), 2, kDelayOffImage}};
const UIWidgets::PALabelData kDelayScale = {false, 2, "#bebebe", 0x82, "ms", {KVariant(0), 0, nullptr}};
const UIWidgets::PALabelData kDelayValue = {true, 7, "white", 0x84, nullptr, {KVariant(0), 0, nullptr}};
const UIWidgets::PALabelData kDelayLeg = {true, 3, "white", 0x84, nullptr, {KVariant(0), 0, nullptr}};
// The three time labels share one spot: the single value starts at y 27, while the legs start at
// 22 and 35, each 13 high, so they stack without a gap. They overlap the single value, which is
// why setChInfo shows either it or the pair. The constructor looks the labels up by these names,
// so a renamed row leaves its pointer null.
const CF::WidgetData kDelayWidgets[] = {
    {CF::WT_CONSOLE_LABEL, "LabelTitle", 0, 11, 4, 48, 16, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kDelayTitle, nullptr},
    {CF::WT_CONSOLE_LABEL, "LabelDelayTimeScale", 0, 40, 46, 40, 12, nullptr, nullptr, nullptr, false, false, false,
     nullptr, nullptr, &kDelayScale, nullptr},
    {CF::WT_CONSOLE_LABEL, "LabelDelayTimeValue", 0, 8, 27, 82, 16, kDelayTime, nullptr, nullptr, false, false, false,
     nullptr, nullptr, &kDelayValue, nullptr},
    {CF::WT_CONSOLE_LABEL, "LabelDelayTimeValue_L", 0, 8, 22, 82, 13, kDelayTime, nullptr, nullptr, false, false, false,
     nullptr, nullptr, &kDelayLeg, nullptr},
    {CF::WT_CONSOLE_LABEL, "LabelDelayTimeValue_R", 0, 8, 35, 82, 13, kDelayTime, nullptr, nullptr, false, false, false,
     nullptr, nullptr, &kDelayLeg, nullptr},
    {},
};

// Keeps the conversion and its caption in one row, so the number and the unit text beside it come
// from the same choice.
struct DelayUnit {
    const Expression::IExpression* expression;
    const char* text;
};
// The expressions are function statics, built on the first call and kept until the program ends,
// so the pointers handed to the labels stay valid. The order of the rows is the numbering of the
// scale preference.
const DelayUnit& delayUnit(unsigned unit) {
    static const Expression::DelayTimeMeterExpression kMeter;
    static const Expression::DelayTimeFeetExpression kFeet;
    static const Expression::DelayTimeExpression kMs;
    static const Expression::DelayTimeFrameExpression kFrame;
    static const Expression::DelayTimeSampleExpression kSample;
    static const DelayUnit kUnits[5] = {
        {&kMeter, "meter"}, {&kFeet, "feet"}, {&kMs, "ms"}, {&kFrame, "frame"}, {&kSample, "sample"}};
    // An out-of-range unit falls back to row 3: 7 gives "frame", just as 3 does.
    return kUnits[unit < 5 ? unit : 3];
}

const char kAutoMixerLogo[] = ":/ModuleThumb/AutoMixer/automixer_logo";
const char kAutoMixerGainOn[] = ":/ModuleThumb/AutoMixer/automixer_gain_lvlmtr_value";
const char kAutoMixerGainOff[] = ":/ModuleThumb/AutoMixer/automixer_gain_lvlmtr_value_dis";
// Indexed by Part and given before the offset. A QRect made from two points includes both corners,
// so the gain part from (31, 6) to (42, 74) is 12 wide and 69 high, the size the constructor also
// passes to setKind.
const QRect kAutoMixerParts[5] = {QRect(QPoint(5, 41), QPoint(18, 48)), QRect(QPoint(1, 60), QPoint(22, 72)),
                                  QRect(QPoint(31, 6), QPoint(42, 74)), QRect(QPoint(55, 19), QPoint(58, 73)),
                                  QRect(QPoint(0, 6), QPoint(24, 30))};

}  // namespace

// ---- delay ----------------------------------------------------------------

Widget_ModuleThumbDelay::Widget_ModuleThumbDelay(QWidget* parent, THUMBNAIL_TYPE type)
    : Widget_AbstractModuleThumb(parent, 0) {
    setObjectName(QStringLiteral("Delay"));
    (void)setThumbnailType(type);
    // The selected-channel type keeps its present size and moves its labels down instead; other
    // types take the fixed size with no shift.
    if (type == THUMBNAIL_TYPE_SEL_CH)
        m_Shift = 13;
    else
        resize(kWidth, 62);
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kDelayWidgets);
    // These three addresses do not depend on the channel, so they are bound once here.
    // modelValueChanged does not look at the slot number, so a change reported for one of them
    // reapplies the unit.
    setParameterName(QStringLiteral("/ConsoleSetup/Preference:0/Delay:0/Scale:0"), SLOT_SCALE, true);
    setParameterName(QStringLiteral("/ConsoleSetup/Preference:0/Delay:0/Frame:0"), SLOT_FRAME, true);
    setParameterName(QStringLiteral("/Setup/WordClock:0/Source:0"), SLOT_WORD_CLOCK, true);
    m_Title = findChild<UIWidgets::PALabel*>(QStringLiteral("LabelTitle"));
    m_Value = findChild<UIWidgets::PALabel*>(QStringLiteral("LabelDelayTimeValue"));
    m_Left = findChild<UIWidgets::PALabel*>(QStringLiteral("LabelDelayTimeValue_L"));
    m_Right = findChild<UIWidgets::PALabel*>(QStringLiteral("LabelDelayTimeValue_R"));
    m_Scale = findChild<UIWidgets::PALabel*>(QStringLiteral("LabelDelayTimeScale"));
    if (m_Title != nullptr && type == THUMBNAIL_TYPE_CH_VIEW) m_Title->hide();
    // Runs after the factory has placed the labels at their table positions: with a shift of 13
    // the single value goes from y 27 to 40. A second run would shift them again.
    for (UIWidgets::PALabel* l : findChildren<UIWidgets::PALabel*>(QString(), Qt::FindDirectChildrenOnly))
        l->move(l->x(), l->y() + m_Shift);
    m_ViewName = QStringLiteral("View_SelChDelay");
    (void)setEnableCache(true);
}

kerr_t Widget_ModuleThumbDelay::setChInfo(const OrvaneChInfo& channel) {
    (void)Widget_AbstractModuleThumb::setChInfo(channel);
    // When the owner rebinds, the bindings and the expression below are set without asking for a
    // repaint of their own.
    const bool repaint = !ownerRebinds();
    dynthumb::bindSlot(*this, SLOT_ON, stripthumb::fullAddress(channel) + QStringLiteral("/Delay:0/On:0"), repaint);
    QString left = QString::fromLatin1(kDelayTime), right = left;
    const int mask = channel.getModuleParam();
    // A parameter of -1 has all bits set and would pass the bit test as stereo, so it is ruled out
    // first.
    const bool stereo = channel.isValid() && mask != -1 && ((unsigned)mask & kDelayStereoBit) != 0;
    if (stereo) {
        // Integer division finds the even leg from either one: ids 4 and 5 both give 4, so the
        // left label shows 4 and the right one 5.
        const int first = (channel.getId() / 2) * 2;
        left = stripthumb::fullAddress(OrvaneChInfo(channel.getCategory(), first, false)) + QStringLiteral("/Delay:0/Time:0");
        right = stripthumb::fullAddress(OrvaneChInfo(channel.getCategory(), first + 1, false)) +
                QStringLiteral("/Delay:0/Time:0");
    }
    // The single value keeps its table address, the selected channel's time, and is merely hidden
    // for stereo; panelEncoderTick still steps through it.
    if (m_Value != nullptr) m_Value->setVisible(!stereo);
    if (m_Left != nullptr) {
        m_Left->setVisible(stereo);
        dynthumb::bindSlot(*m_Left, 0, left, repaint);
    }
    if (m_Right != nullptr) {
        m_Right->setVisible(stereo);
        dynthumb::bindSlot(*m_Right, 0, right, repaint);
    }
    return setExpression();
}

const Expression::IExpression* Widget_ModuleThumbDelay::unitExpression(unsigned unit) {
    return delayUnit(unit).expression;
}

QString Widget_ModuleThumbDelay::unitText(unsigned unit) { return QString::fromLatin1(delayUnit(unit).text); }

// Applies the same fallback as delayUnit, so a caller reading the number gets the row that is
// really shown.
unsigned Widget_ModuleThumbDelay::getScaleUnit() const {
    const unsigned unit = modelValueUInt(SLOT_SCALE);
    return unit >= 5 ? 3 : unit;
}

kerr_t Widget_ModuleThumbDelay::setExpression() {
    // Set before a paint, the labels' looks repaint with it: set by the
    // paint, they would ask for another.
    applyLook();
    const Expression::IExpression* unit = unitExpression(getScaleUnit());
    // Hidden labels get the expression too, so whichever of them setChInfo shows is already in the
    // current unit.
    for (UIWidgets::PALabel* l : {m_Value, m_Left, m_Right})
        if (l != nullptr) (void)l->setExpression(unit, 0, !ownerRebinds());
    return 0;
}

void Widget_ModuleThumbDelay::applyLook() {
    const bool on = modelValueBool(SLOT_ON);
    // Sets the picture under key 0, the state the table first filled with the off picture.
    if (m_Title != nullptr) (void)m_Title->addState(KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, on ? kDelayOnImage : kDelayOffImage);
    if (m_Scale != nullptr) {
        m_Scale->setEnabled(on);
        (void)m_Scale->setTitle(unitText(getScaleUnit()));
    }
    for (UIWidgets::PALabel* l : {m_Value, m_Left, m_Right})
        if (l != nullptr) l->setEnabled(on);
}

// Covers the on state, the unit and the other bound slots alike, since the whole look is worked
// out again whatever changed.
kerr_t Widget_ModuleThumbDelay::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    (void)Widget_AbstractModuleThumb::modelValueChanged(slot, data);
    (void)setExpression();
    // What a hide and show would repaint, without taking the focus away.
    for (UIWidgets::PALabel* l : findChildren<UIWidgets::PALabel*>()) l->update();
    return 0;
}

kerr_t Widget_ModuleThumbDelay::paintBody(QPainter&) {
    // Nothing is painted here; the look is brought up to date and the child labels do the drawing.
    applyLook();
    return 0;
}

// Both the slots and the child labels have to give their state; if either fails, the result is
// false.
bool Widget_ModuleThumbDelay::drawnState(DrawnState& state) const {
    // The labels draw the time and its unit over the body.
    return slotsDrawnState(state) && childrenDrawnState(state);
}

bool Widget_ModuleThumbDelay::panelEncoderTick(UIWidgets::HUIEncoderEvent* e) {
    // A null event or another function number is left unhandled.
    if (e == nullptr || e->panelId().function() != 8) return false;
    // Steps the time through the label's own slot 0. The tick counts as handled even without a
    // label.
    if (m_Value != nullptr) (void)dynthumb::stepSlot(m_Value, 0, e->ticks(), e->speed(), e->pressed());
    return true;
}

// ---- automixer ----------------------------------------------------------------

kerr_t Widget_ModuleThumbAutoMixer::LevelMeter::paintContents(QPainter& painter, const QRect& rect) {
    painter.save();
    // Dims a disabled LED; the restore below keeps the opacity from reaching whatever is painted
    // next.
    if (!isEnabled()) painter.setOpacity(0.3);
    // The named array owns the bytes that constData points at for the length of the draw.
    const QByteArray image = ledImage().toLatin1();
    DrawHelper::drawBackground(painter, rect, UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, image.constData());
    painter.restore();
    return 0;
}

uint32_t Widget_ModuleThumbAutoMixer::LevelMeter::ledState() const {
    // A stopped meter shows the dark LED whatever level its accessor still holds.
    if (!isRunning()) return 0;
    const float db = meterAccessor().levelDb();
    return db >= 0.0f ? 2 : db >= -90.0f ? 1 : 0;
}

QString Widget_ModuleThumbAutoMixer::LevelMeter::ledImage() const {
    switch (ledState()) {
    case 2: return QStringLiteral(":/ModuleThumb/AutoMixer/automixer_led_level_red");
    case 1: return QStringLiteral(":/ModuleThumb/AutoMixer/automixer_led_level_green");
    default: return QStringLiteral(":/ModuleThumb/AutoMixer/automixer_led_level_base");
    }
}

uint32_t Widget_ModuleThumbAutoMixer::LevelMeter::readingKey() const {
    // Packs what the LED picture depends on into one number: the state in the low two bits and
    // enabled in bit 2. Green and enabled gives 1 | 4 = 5; red and disabled gives 2. Levels of -40
    // and -20 dB share a key, because they look the same.
    return ledState() | (isEnabled() ? 1u : 0u) << 2;
}

Widget_ModuleThumbAutoMixer::Widget_ModuleThumbAutoMixer(QWidget* parent, THUMBNAIL_TYPE type)
    : Widget_AbstractModuleThumb(parent, 0) {
    setObjectName(QStringLiteral("AutoMixer"));
    (void)setThumbnailType(type);
    // The offset set here moves the parts as a block: the gain meter starts at (48, 6) in the
    // channel bar and at (38, 10) elsewhere. The vertical offset stays 0 for the bar.
    if (type == THUMBNAIL_TYPE_CH_BAR) {
        resize(kWidth, 84);
        m_Ox = 17;
        m_Background = QStringLiteral(":/ModuleThumb/AutoMixer/automixer_bg");
    } else {
        if (type == THUMBNAIL_TYPE_CH_VIEW) resize(77, 89);
        m_Ox = 7;
        m_Oy = 4;
        m_Background = QStringLiteral(":/SelChView/Automixer/automixer_bg");
    }
    (void)setEnableCache(true);
    // If the allocation fails, the pointer stays null, the rectangle stays empty and the meter
    // adds nothing to the region.
    m_Level = new (std::nothrow) LevelMeter(this, (OrvaneMeterPool::METER_KIND)24, (OrvaneMeterPool::METERING_POINT)23, 0);
    if (m_Level != nullptr) {
        m_Level->setOrientation(Qt::Vertical);
        (void)m_Level->setOpaquePaint(false);
        m_Level->setShowPeak(false);
        m_LevelRect = getRect(PART_LEVEL);
        m_Level->setGeometry(m_LevelRect);
        // The region has to be exactly the union of the meter rectangles, since isExactMatchMeter
        // compares a region with it for equality.
        m_MeterRegion += m_LevelRect;
    }
    m_Gain = new (std::nothrow) Widget_Meter(this, (OrvaneMeterPool::METER_KIND)25, (OrvaneMeterPool::METERING_POINT)23, 0);
    if (m_Gain != nullptr) {
        // Kept as a member because paintMeter draws with the same rectangle that places the
        // widget.
        m_GainRect = getRect(PART_GAIN);
        m_Gain->setGeometry(m_GainRect);
        m_Gain->setOrientation(Qt::Vertical);
        (void)m_Gain->setBackground(UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                    ":/ModuleThumb/AutoMixer/automixer_gain_lvlmtr_base");
        (void)updateGainMeterState();
        (void)m_Gain->setKind(Widget_Meter::KIND_AUTOMIX_GAIN, m_Ox + 31, m_Oy + 6, 12, 69);
        m_Gain->setShowPeak(false);
        (void)m_Gain->setOpaquePaint(false);
        m_MeterRegion += m_GainRect;
    }
    // Both logo pictures are added under the paths that paintBody builds, with and without the
    // suffix.
    UIWidgets::StyleCollection& styles = UIWidgets::StyleCollection::getInstance();
    (void)styles.addImage(QString::fromLatin1(kAutoMixerLogo), true);
    (void)styles.addImage(QString::fromLatin1(kAutoMixerLogo) + QStringLiteral("_gray"), true);
    m_ViewName = QStringLiteral("View_ServiceAutoMixerDrav");
}

// An index past the last part gives an empty rectangle instead of reading beyond the table.
QRect Widget_ModuleThumbAutoMixer::getRect(unsigned index) const {
    return index < 5 ? kAutoMixerParts[index].translated(m_Ox, m_Oy) : QRect();
}

kerr_t Widget_ModuleThumbAutoMixer::setChInfo(const OrvaneChInfo& channel) {
    (void)Widget_AbstractModuleThumb::setChInfo(channel);
    const bool repaint = !ownerRebinds();
    setParameterName(QStringLiteral("#SEL_CH/AutoMixer:0/On:0"), SLOT_ON, repaint);
    setParameterName(QStringLiteral("#SEL_CH/AutoMixer:0/Group:0"), SLOT_GROUP, repaint);
    setParameterName(QStringLiteral("#SEL_CH/AutoMixer:0/Weight:0"), SLOT_WEIGHT, repaint);
    // The cast gives the list a single element type, which a braced list in a range for needs.
    for (Widget_Meter* m : {static_cast<Widget_Meter*>(m_Level), m_Gain}) {
        if (m == nullptr) continue;
        Widget_Meter::OrvaneMeterAccessor& a = m->meterAccessor();
        // Kind and metering point stay as constructed; just the channel index changes. The meter's
        // own accessor is then handed back to it through setMeterAccessor.
        a.set(a.kind(), a.point(), (unsigned)channel.getId());
        (void)m->setMeterAccessor(&a);
    }
    return refreshConditions();
}

// The common end of a channel change, a model change and a show: the gain bar picture is chosen
// from the on slot, then the cache is refreshed.
kerr_t Widget_ModuleThumbAutoMixer::refreshConditions() {
    (void)updateGainMeterState();
    (void)refreshCache();
    return 0;
}

kerr_t Widget_ModuleThumbAutoMixer::updateGainMeterState() {
    if (m_Gain == nullptr) return kFail;
    (void)m_Gain->setStateBar(UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                              modelValueBool(SLOT_ON) ? kAutoMixerGainOn : kAutoMixerGainOff);
    return 0;
}

kerr_t Widget_ModuleThumbAutoMixer::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    (void)Widget_AbstractModuleThumb::modelValueChanged(slot, data);
    // What a hide and show would run, without hiding the thumbnail.
    return refreshConditions();
}

void Widget_ModuleThumbAutoMixer::showEvent(QShowEvent* e) {
    Widget_AbstractModuleThumb::showEvent(e);
    (void)refreshConditions();
}

int Widget_ModuleThumbAutoMixer::autoMixerWeight() const {
    const KVariant v = modelValue(SLOT_WEIGHT);
    return v.isValid() ? v.toInt32() : -10000;
}

int Widget_ModuleThumbAutoMixer::autoMixerGroupId() const {
    const KVariant v = modelValue(SLOT_GROUP);
    return v.isValid() ? v.toInt32() : -1;
}

QString Widget_ModuleThumbAutoMixer::autoMixerGroup() const {
    switch (autoMixerGroupId()) {
    case 0: return QStringLiteral("a");
    case 1: return QStringLiteral("b");
    default: return QStringLiteral("?");
    }
}

// Maps -3000 to 1500 linearly onto 0 to 54, with lower weights held at -3000. A weight of 0 gives
// 162000 / 4500 = 36, and -750 gives 121500 / 4500 = 27.
int Widget_ModuleThumbAutoMixer::weightBarHeight(int weight) { return (qMax(weight, -3000) * 54 + 162000) / 4500; }

QString Widget_ModuleThumbAutoMixer::backgroundImage() const {
    // Green stands for group 1 alone; group 0 and an unknown group share the gray picture. The on
    // state plays no part here.
    return m_Background + (autoMixerGroupId() == 1 ? QStringLiteral("_green") : QStringLiteral("_gray"));
}

kerr_t Widget_ModuleThumbAutoMixer::paintBody(QPainter& painter) {
    const int ox = m_Ox, oy = m_Oy;
    // Goes first because the rest is drawn over it. Its position ignores the part offset.
    DrawHelper::drawImage(painter, QPoint(1, 0), backgroundImage());
    DrawHelper::drawImage(painter, QPoint(ox - 3, oy + 4),
                          QString::fromLatin1(kAutoMixerLogo) + (isAutoMixerOn() ? QString() : QStringLiteral("_gray")));
    // Limits antialiasing and the box colours to the group box, so the weight bar below is drawn
    // with the earlier settings.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QColor box(QStringLiteral("#585858"));
    painter.setPen(box);
    painter.setBrush(box);
    const QRect group = getRect(PART_GROUP);
    DrawHelper::drawRoundedRect(painter, group, 4, 4);
    (void)DrawHelper::drawText(painter, group, autoMixerGroup(), 1, QColor(QStringLiteral("#dfdfdf")), Qt::AlignCenter);
    painter.restore();
    DrawHelper::drawImage(painter, QPoint(ox + 50, oy + 19), QStringLiteral(":/ModuleThumb/AutoMixer/automixer_weight_base"));
    const KVariant weight = modelValue(SLOT_WEIGHT);
    const int h = weight.isValid() ? weightBarHeight(weight.toInt32()) : 0;
    // Grows upwards from a fixed bottom row. Both corners are included, so height 54 reaches from
    // oy + 19 to oy + 73, the full weight part, and height 0 still leaves one row.
    DrawHelper::fillRect(painter, QRect(QPoint(ox + 55, oy + 73 - h), QPoint(ox + 58, oy + 73)), QColor(0x6e, 0x6e, 0x6e));
    painter.setPen(QColor(0x80, 0x80, 0x80));
    // A lighter line marks the top edge of the bar, which keeps an empty one visible.
    DrawHelper::drawLine(painter, ox + 55, oy + 73 - h, ox + 58, oy + 73 - h);
    if (isChViewMode()) (void)paintThumbnailFrame(painter);
    return 0;
}

bool Widget_ModuleThumbAutoMixer::drawnState(DrawnState& state) const {
    // The meters draw live readings, repainted alone as they change.
    return slotsDrawnState(state) && childrenDrawnState(state);
}

kerr_t Widget_ModuleThumbAutoMixer::updateMeter() {
    // Asks for the meter region alone, and just when a reading has changed, so an idle meter costs
    // no repaint.
    if (stripthumb::metersChanged({m_Gain, m_Level})) update(m_MeterRegion);
    return 0;
}

kerr_t Widget_ModuleThumbAutoMixer::paintMeter(QPainter& painter) {
    stripthumb::paintMeterPair(painter, m_Gain, m_GainRect, m_Level, m_LevelRect);
    return 0;
}

}  // namespace ORVANE
