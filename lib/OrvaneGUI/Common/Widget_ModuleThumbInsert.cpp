/*
 * Two channel thumbnails built on one base class. The insert thumbnail creates its switch, port
 * labels and meters from a static table chosen by thumbnail type, and binds parameter slots for
 * the switch, the return source and the output patches. A slot change rewrites the labels and
 * rebuilds the meter accessors it affects, and the accessors are then copied into the meter
 * widgets, so that copy has to come last. A common blink timer lends the switch a second look, and
 * the phase last painted is kept so the thumbnail can tell whether its picture still holds. The
 * input patch thumbnail has no children here and paints an icon and a port text derived from the
 * channel and its patch selection.
 */
#include "OrvaneGUI/Common/Widget_ModuleThumbInsert.h"

#include <new>

#include <QPainter>

#include "OrvaneCore/OrvanePortInfo.h"
#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Common/InputPortTable.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbShared_p.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneInsertActiveOnBlinkTimer.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

using UIWidgets::DrawHelper;

namespace {

using CF = OrvaneWidgetFactory;

// The order of the two states matters beyond the button itself: the blink painting indexes them by
// timer phase, so phase 0 shows the first look and phase 1 the second.
const UIWidgets::PAButtonData kInsKeyBar = {
    0, true, "", 0x84, 2,
    {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, 2, ":/ModuleThumb/Insert/insert_off", nullptr},
     {KVariant(1), 13, "#FFFFFF", nullptr, nullptr, 2, ":/ModuleThumb/Insert/insert_on", nullptr}},
    0};
const UIWidgets::PAButtonData kInsKeyLarge = {
    0, true, "INS", 0x84, 2,
    {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, 2, ":/Common/Button/bt_off_pop", ":/Common/Button/bt_off_pop_handled"},
     {KVariant(1), 13, "#FFFFFF", nullptr, nullptr, 2, ":/Common/Button/bt_green", ":/Common/Button/bt_green_handled"}},
    0};
const UIWidgets::PALabelData kInsPortLabel = {false, 1, "#dadada", 0x81, nullptr,
                                              {KVariant(0), 0, nullptr}};
const CF::MeterData kInsSendMeter = {Qt::Vertical, false, 60, 0, 0, 21, 0, 2, ":/ModuleThumb/Insert/mini_meter_mono_fg",
                                     2, ":/ModuleThumb/Insert/mini_meter_mono_off", 26};
const CF::MeterData kInsReturnMeter = {Qt::Vertical, false, 60, 0, 20, 23, 0, 2,
                                       ":/ModuleThumb/Insert/mini_meter_mono_fg", 2,
                                       ":/ModuleThumb/Insert/mini_meter_mono_off", 26};
// The switch and SLOT_ON share this address, so pressing the switch also reaches
// updateLabelEnabled through the model.
const char kInsOn[] = "#SEL_CH/Insert:0/On:0";

// One layout serves three sizes. Both labels share SX and both meters share MY, so a size gives
// only the coordinates that differ. The factory receives a bare pointer without a count, so the
// empty last row has to stay as the end of the table.
#define INS_ROWS(KEY, KX, KY, KW, KH, CLICK, SX, SY, RY, MX, MY, RX)                                                 \
    {{CF::WT_BUTTON, "INS", 1, KX, KY, KW, KH, kInsOn, nullptr, nullptr, CLICK, false, false, nullptr, nullptr, &KEY,  \
      nullptr},                                                                                                         \
     {CF::WT_LABEL, "InsSend", 2, SX, SY, 57, 19, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,     \
      &kInsPortLabel, nullptr},                                                                                         \
     {CF::WT_LABEL, "InsReturn", 4, SX, RY, 57, 19, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,   \
      &kInsPortLabel, nullptr},                                                                                         \
     {CF::WT_METER, "InsSendMeter", 3, MX, MY, 5, 32, nullptr, nullptr, nullptr, false, false, true, nullptr, nullptr,  \
      &kInsSendMeter, nullptr},                                                                                         \
     {CF::WT_METER, "InsReturnMeter", 5, RX, MY, 5, 32, nullptr, nullptr, nullptr, false, false, true, nullptr,         \
      nullptr, &kInsReturnMeter, nullptr},                                                                              \
     {}}
// Worked through for the bar: the labels start at x 20 and are 57 wide, so they cover 20 to 76,
// between the send meter at 12 to 16 and the return meter at 80 to 84. The meters end at y 60,
// inside the 67 high thumbnail.
const CF::WidgetData kInsBarWidgets[] = INS_ROWS(kInsKeyBar, 11, 4, 53, 16, false, 20, 23, 42, 12, 29, 80);
const CF::WidgetData kInsViewWidgets[] = INS_ROWS(kInsKeyLarge, 4, 1, 75, 42, true, 13, 47, 66, 5, 53, 73);
const CF::WidgetData kInsSelChWidgets[] = INS_ROWS(kInsKeyLarge, 8, 1, 66, 42, true, 13, 45, 64, 5, 51, 73);
#undef INS_ROWS

// Has to agree with the key each table above hands to INS_ROWS; otherwise the switch would change
// its shape while blinking.
const UIWidgets::PAButtonData& insKeyData(Widget_AbstractModuleThumb::THUMBNAIL_TYPE type) {
    return type == Widget_AbstractModuleThumb::THUMBNAIL_TYPE_CH_BAR ? kInsKeyBar : kInsKeyLarge;
}

UIWidgets::PaintStateInfo insLook(const UIWidgets::ButtonStateData& d) {
    UIWidgets::PaintStateInfo s;
    s.fontId = d.fontId;
    s.textColor = QColor(QString::fromLatin1(d.textColor));
    s.imageType = (UIWidgets::PaintStateInfo::ImageType)d.imageType;
    s.background = d.background;
    s.handledBackground = d.handledBackground;
    return s;
}

// Categories not listed, CH_CAT_STIN among them, get METER_KIND_NONE; an accessor is still built
// for them.
OrvaneMeterPool::METER_KIND insSendKind(int category) {
    switch (category) {
    case OrvaneChInfo::CH_CAT_INPUT: return (OrvaneMeterPool::METER_KIND)0;
    case OrvaneChInfo::CH_CAT_AUX: return (OrvaneMeterPool::METER_KIND)3;
    case OrvaneChInfo::CH_CAT_STEREO: return (OrvaneMeterPool::METER_KIND)6;
    case OrvaneChInfo::CH_CAT_MATRIX: return (OrvaneMeterPool::METER_KIND)4;
    default: return OrvaneMeterPool::METER_KIND_NONE;
    }
}

// An invalid port turns gray and struck out. Whether the label is enabled is a separate matter,
// set by updateLabelEnabled from the insert switch.
void setPortLabel(UIWidgets::PALabel& label, const QString& text, bool valid) {
    (void)label.setTitle(text);
    // The same colour again would repaint the label for nothing.
    const QColor colour = valid ? QColor(QStringLiteral("#dadada")) : QColor(QStringLiteral("gray"));
    if (label.titleColor() != colour) (void)label.setTitleColor(colour);
    label.setStrikeOut(!valid);
}

}  // namespace

// ---- Insert ----------------------------------------------------------------

Widget_ModuleThumbInsert::Widget_ModuleThumbInsert(QWidget* parent, THUMBNAIL_TYPE type)
    : Widget_AbstractModuleThumb(parent, 0) {
    setObjectName(QStringLiteral("Widget_ModuleThumbInsert"));
    m_ViewName = QStringLiteral("View_SelChInsert");
    (void)setThumbnailType(type);
    // Stays null for a type outside the switch; no children are created then, which is why the
    // child pointers are tested before use.
    const CF::WidgetData* table = nullptr;
    switch (type) {
    case THUMBNAIL_TYPE_CH_BAR:
        table = kInsBarWidgets;
        resize(97, 67);
        break;
    case THUMBNAIL_TYPE_CH_VIEW:
        table = kInsViewWidgets;
        resize(83, 89);
        break;
    // No resize for this type: the widget keeps the size it has.
    case THUMBNAIL_TYPE_SEL_CH: table = kInsSelChWidgets; break;
    }
    if (table != nullptr) {
        OrvaneWidgetFactory factory;
        (void)factory.create(this, table);
    }
    m_Ins = qobject_cast<UIWidgets::PAButton*>(findChildByTag(TAG_INS, 0xFFFFFFFFu));
    if (m_Ins != nullptr)
        connect(m_Ins, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_ModuleThumbInsert::onInsOnDelegatePaintEvent);
    m_SendMeter = qobject_cast<Widget_Meter*>(findChildByTag(TAG_SEND_METER, 0xFFFFFFFFu));
    m_ReturnMeter = qobject_cast<Widget_Meter*>(findChildByTag(TAG_RETURN_METER, 0xFFFFFFFFu));
    if (m_SendMeter != nullptr) {
        // The meter's place in this widget's coordinates, which updateMeter and paintMeter work
        // in. It is taken once, after the factory has placed the child, so moving a meter later
        // would also require renewing the rectangle and the region.
        m_SendRect = QRect(m_SendMeter->mapTo(this, QPoint(0, 0)), m_SendMeter->size());
        m_MeterRegion += m_SendRect;
    }
    if (m_ReturnMeter != nullptr) {
        m_ReturnRect = QRect(m_ReturnMeter->mapTo(this, QPoint(0, 0)), m_ReturnMeter->size());
        m_MeterRegion += m_ReturnRect;
    }
    setParameterName(QStringLiteral("#SEL_CH/Insert:0/Module:0/Patch:0/Source:0"), SLOT_RETURN, true);
    setParameterName(QString::fromLatin1(kInsOn), SLOT_ON, true);
    // The three output patches are not tied to the selected channel: a change anywhere in them may
    // alter where this insert send goes, so each one triggers a fresh look-up of the send port.
    setParameterName(QStringLiteral("/Processing/Omni/OutputPort/Patch/Source"), SLOT_OMNI, true);
    setParameterName(QStringLiteral("/Processing/USBToHost/OutputPort/Patch/Source"), SLOT_USB, true);
    setParameterName(QStringLiteral("/Processing/Dante/OutputPort/Patch/Source"), SLOT_DANTE, true);
    // Passing this as the context object makes Qt drop the connection when the thumbnail is
    // destroyed, so the shared timer cannot call into a dead widget.
    connect(OrvaneInsertActiveOnBlinkTimer::getInstance(), &OrvaneInsertActiveOnBlinkTimer::blink, this,
            [this]() { update(); });
}

UIWidgets::PALabel* Widget_ModuleThumbInsert::sendLabel() const {
    return qobject_cast<UIWidgets::PALabel*>(findChildByTag(TAG_SEND_LABEL, 0xFFFFFFFFu));
}

UIWidgets::PALabel* Widget_ModuleThumbInsert::returnLabel() const {
    return qobject_cast<UIWidgets::PALabel*>(findChildByTag(TAG_RETURN_LABEL, 0xFFFFFFFFu));
}

// The addresses are refreshed before updateAll, because the labels and the return meter are worked
// out from slot values that belong to the channel. With an owner that rebinds, 0 is returned
// before any label or meter is touched, and refreshConditions does that work later.
kerr_t Widget_ModuleThumbInsert::setChInfo(const OrvaneChInfo& channel) {
    (void)Widget_AbstractModuleThumb::setChInfo(channel);
    // An owner that rebinds the tree reads the conditions after it.
    if (ownerRebinds()) return 0;
    (void)refreshAddress(true);
    return updateAll();
}

kerr_t Widget_ModuleThumbInsert::updateAll() {
    // The operands of | may run in any order, so these four must not depend on each other. Unlike
    // ||, it also runs all of them when one fails. The combined code tells that something failed,
    // not what.
    kerr_t rc = updateInsertOutLabel() | updateInsertInLabel() | updateInsertOutMeterAccessor() |
                updateInsertInMeterAccessor();
    // A separate statement, since updateMeterWidget copies the accessors made above.
    rc |= updateMeterWidget() | updateLabelEnabled();
    return rc;
}

kerr_t Widget_ModuleThumbInsert::updateInsertOutLabel() {
    UIWidgets::PALabel* label = sendLabel();
    if (label == nullptr) return kFail;
    OrvanePortInfo port(OrvanePortInfo::PORT_NONE, 0, 0);
    bool several = false, valid = true;
    (void)OrvaneGUIHelper::getInsOutPortInfo(m_Channel, 0, port, several);
    setPortLabel(*label, OrvaneGUIHelper::getOutputPortName(port, several, valid), valid);
    return 0;
}

kerr_t Widget_ModuleThumbInsert::updateInsertInLabel() {
    UIWidgets::PALabel* label = returnLabel();
    if (label == nullptr) return kFail;
    // The slot holds a packed patch value. A source of category 12 is struck out except on
    // PRODUCT_RV8, but its meter accessor is built regardless.
    const PatchInfo source(modelValueUInt(SLOT_RETURN));
    const bool struck = source.getPatchValue().getCategory() == 12 && OrvaneChInfo::getProductType() != PRODUCT_RV8;
    setPortLabel(*label, QString::fromStdString(source.toString(4)), !struck);
    return 0;
}

kerr_t Widget_ModuleThumbInsert::updateInsertOutMeterAccessor() {
    // The old accessor may be released here because the meter widget works on its own copy. If the
    // allocation fails, the pointer is null, kFail is returned and updateMeterWidget leaves the
    // widget's former accessor in place.
    m_SendAccessor.reset(new (std::nothrow) Widget_Meter::OrvaneMeterAccessor(
        insSendKind(m_Channel.getCategory()), (OrvaneMeterPool::METERING_POINT)21, (unsigned)m_Channel.getId()));
    return m_SendAccessor ? 0 : kFail;
}

kerr_t Widget_ModuleThumbInsert::updateInsertInMeterAccessor() {
    const PatchValue source(modelValueUInt(SLOT_RETURN));
    const unsigned category = source.getCategory();
    // Source categories 10 to 12 map onto meter kinds 20 to 22, so category 11 gives kind 21. Any
    // other category has no meter.
    const OrvaneMeterPool::METER_KIND kind = category >= 10 && category <= 12
                                                 ? (OrvaneMeterPool::METER_KIND)(category + 10)
                                                 : OrvaneMeterPool::METER_KIND_NONE;
    m_ReturnAccessor.reset(new (std::nothrow) Widget_Meter::OrvaneMeterAccessor(
        kind, (OrvaneMeterPool::METERING_POINT)23, source.getChannelNo()));
    return m_ReturnAccessor ? 0 : kFail;
}

kerr_t Widget_ModuleThumbInsert::updateMeterWidget() {
    const std::pair<Widget_Meter*, const Widget_Meter::OrvaneMeterAccessor*> pairs[2] = {
        {m_SendMeter, m_SendAccessor.get()}, {m_ReturnMeter, m_ReturnAccessor.get()}};
    for (const auto& p : pairs) {
        if (p.first == nullptr || p.second == nullptr) continue;
        // Copied by value, then the widget is pointed at its own copy. Handing it the address of
        // our accessor would leave it dangling at the next reset.
        p.first->meterAccessor() = *p.second;
        (void)p.first->setMeterAccessor(&p.first->meterAccessor());
    }
    return 0;
}

// Only the port labels follow the switch; the meters keep their accessors while the insert is off.
kerr_t Widget_ModuleThumbInsert::updateLabelEnabled() {
    const bool on = modelValueBool(SLOT_ON);
    for (UIWidgets::PALabel* label : {sendLabel(), returnLabel()})
        if (label != nullptr) label->setEnabled(on);
    return 0;
}

kerr_t Widget_ModuleThumbInsert::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    (void)Widget_AbstractModuleThumb::modelValueChanged(slot, data);
    kerr_t rc = 0;
    if (slot == SLOT_ON) rc |= updateLabelEnabled();
    if (slot == SLOT_RETURN) rc |= updateInsertInLabel() | updateInsertInMeterAccessor();
    // The range test relies on SLOT_USB lying between SLOT_OMNI and SLOT_DANTE, with no unrelated
    // slot among them.
    if (slot >= SLOT_OMNI && slot <= SLOT_DANTE) rc |= updateInsertOutLabel() | updateInsertOutMeterAccessor();
    // Must follow the two lines above, which replace the accessors it copies. For SLOT_ON nothing
    // is copied, as no accessor changed.
    if (slot == SLOT_RETURN || (slot >= SLOT_OMNI && slot <= SLOT_DANTE)) rc |= updateMeterWidget();
    return rc;
}

kerr_t Widget_ModuleThumbInsert::refreshConditions() { return updateAll(); }

void Widget_ModuleThumbInsert::showEvent(QShowEvent* e) {
    Widget_AbstractModuleThumb::showEvent(e);
    (void)updateAll();
}

kerr_t Widget_ModuleThumbInsert::paintMeter(QPainter& painter) {
    stripthumb::paintMeterPair(painter, m_SendMeter, m_SendRect, m_ReturnMeter, m_ReturnRect);
    return 0;
}

kerr_t Widget_ModuleThumbInsert::updateMeter() {
    // Repaints both meter rectangles even if one meter changed, but spares the rest of the
    // thumbnail.
    if (stripthumb::metersChanged({m_SendMeter, m_ReturnMeter})) update(m_MeterRegion);
    return 0;
}

kerr_t Widget_ModuleThumbInsert::paintBody(QPainter& painter) {
    if (isChViewMode()) (void)paintThumbnailFrame(painter);
    return 0;
}

bool Widget_ModuleThumbInsert::drawnState(DrawnState& state) const {
    // It draws nothing of its slots itself: the switch, the ports and their
    // enabling are the children's (the output port slots, nodes, feed only
    // the send label). The switch's blink look follows the common timer.
    geometryDrawnState(state);
    const OrvaneInsertActiveOnBlinkTimer* timer = OrvaneInsertActiveOnBlinkTimer::getInstance();
    // The 1 added keeps phase 0 apart from a timer at rest: at rest gives 0, phase 0 gives 1,
    // phase 1 gives 2.
    state.words.push_back((quintptr)(timer->isBlink() ? 1 + timer->blinkPhase() : 0));
    state.words.push_back(isPressed() ? 1u : 0u);
    return childrenDrawnState(state);
}

bool Widget_ModuleThumbInsert::standsAsPainted() const {
    if (!Widget_AbstractModuleThumb::standsAsPainted()) return false;
    const OrvaneInsertActiveOnBlinkTimer* timer = OrvaneInsertActiveOnBlinkTimer::getInstance();
    // Has to mirror the condition in onInsOnDelegatePaintEvent. If the switch was last painted in
    // phase 1 and the timer is now in phase 0, then 0 differs from 1 and the picture no longer
    // stands. When not blinking, -1 is expected, the value that painting records for the button's
    // own look.
    const bool blinking = m_Ins != nullptr && m_Ins->modelValueBool(0) && timer->isBlink() && timer->blinkPhase() <= 1;
    return (blinking ? timer->blinkPhase() : -1) == m_LastInsLook;
}

void Widget_ModuleThumbInsert::onInsOnDelegatePaintEvent(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    // Reset first, so that the early return below records the button's own look.
    m_LastInsLook = -1;
    OrvaneInsertActiveOnBlinkTimer* timer = OrvaneInsertActiveOnBlinkTimer::getInstance();
    // Phases above 1 are left to the button too, which also keeps the index into the two-entry
    // state table in range.
    if (widget == nullptr || widget != m_Ins || !m_Ins->modelValueBool(0) || !timer->isBlink() ||
        timer->blinkPhase() > 1) {
        returnConsumed = false;
        return;
    }
    const int phase = timer->blinkPhase();
    const UIWidgets::PAButtonData& data = insKeyData(m_ThumbType);
    // Qt allows painting on a widget only during its paint event, so this handler has to run
    // directly from the switch's own painting.
    QPainter p(m_Ins);
    (void)DrawHelper::drawButton(p, p.viewport(), Qt::AlignCenter,
                                 m_ThumbType == THUMBNAIL_TYPE_CH_BAR ? QString() : QStringLiteral("INS"),
                                 insLook(data.states[phase]), isPressed());
    m_LastInsLook = phase;
}

// ---- InputPatch ----------------------------------------------------------------

Widget_ModuleThumbInputPatch::Widget_ModuleThumbInputPatch(QWidget* parent) : Widget_AbstractModuleThumb(parent, 0) {
    setObjectName(QStringLiteral("Input"));
    resize(kWidth, 80);
    setParameterName(QStringLiteral("#SEL_CH/Patch:0/Select:0"), 1, true);
}

// Selection 0 is the channel's direct input, 1 the USB or host side, and anything higher counts as
// the slot. Other channel categories yield an empty path, which drawSelectPatchIcon turns into
// kFail.
QString Widget_ModuleThumbInputPatch::iconPath() const {
    const unsigned s = getCurSelPatch();
    const int category = m_Channel.getCategory(), id = m_Channel.getId();
    if (category == OrvaneChInfo::CH_CAT_INPUT || category == OrvaneChInfo::CH_CAT_INPUT_EXT)
        return s == 0 ? QStringLiteral(":/ChView/ChView_icon_input")
                      : s == 1 ? QStringLiteral(":/ChView/ChView_icon_host") : QStringLiteral(":/ChView/ChView_icon_slot");
    if (category == OrvaneChInfo::CH_CAT_STIN) {
        if (s == 0) return QStringLiteral(":/ChView/ChView_icon_RTA");
        if (s == 1)
            return id <= 1 ? QStringLiteral(":/ChView/ChView_icon_USBiPad") : QStringLiteral(":/ChView/ChView_icon_host");
        return QStringLiteral(":/ChView/ChView_icon_slot");
    }
    return QString();
}

QString Widget_ModuleThumbInputPatch::portText() const {
    const unsigned s = getCurSelPatch();
    const int category = m_Channel.getCategory(), id = m_Channel.getId();
    // The port tables count from 0, the display from 1.
    auto number = [](uint32_t port) { return QString::number(port + 1); };
    if (category == OrvaneChInfo::CH_CAT_INPUT || category == OrvaneChInfo::CH_CAT_INPUT_EXT)
        return number(s == 0 ? InputPortTable::inputPort(category, id)
                             : s == 1 ? InputPortTable::usbPort(category, id)
                                      : InputPortTable::slotPort(category, id));
    if (category != OrvaneChInfo::CH_CAT_STIN) return QString();
    // Stereo inputs come as id pairs, the even id being the left side.
    const QString side = (id % 2) == 0 ? QStringLiteral("L") : QStringLiteral("R");
    if (s == 1) return id <= 1 ? QStringLiteral("Playback ") + side : number(InputPortTable::usbPort(category, id));
    if (s != 0) return number(InputPortTable::slotPort(category, id));
    if (OrvaneChInfo::getProductType() == PRODUCT_DA_VAVE) return QStringLiteral("ST IN ") + side;
    // Both ids of a pair share one number: id 2 gives 2L and id 3 gives 2R.
    return QString::number(id / 2 + 1) + side;
}

kerr_t Widget_ModuleThumbInputPatch::drawSelectPatchIcon(QPainter& painter) {
    const QString path = iconPath();
    if (path.isEmpty()) return kFail;
    const QRect vp = painter.viewport();
    const QSize image = DrawHelper::imageSize(path);
    // Centres the image with inclusive edges. In a viewport from 0 to 79, an image 40 wide starts
    // at 39 - 19 = 20 and ends at 59.
    const int x = (vp.left() + vp.right()) / 2 - (image.width() - 1) / 2;
    DrawHelper::drawImage(painter, QPoint(x, vp.top()), path);
    return 0;
}

kerr_t Widget_ModuleThumbInputPatch::drawPortNumber(QPainter& painter) {
    // Built from two corner points, which QRect treats as inclusive: rows 59 to 78 make 20 rows,
    // one short of the bottom of the 80 high thumbnail.
    const QRect vp = painter.viewport();
    (void)DrawHelper::drawText(painter, QRect(QPoint(0, vp.top() + 59), QPoint(vp.width() - 1, vp.top() + 78)), portText(),
                               10, QColor(Qt::white), Qt::AlignCenter);
    return 0;
}

// The results are dropped on purpose of the flow: a category without an icon also has an empty
// port text, so it simply paints nothing and still returns 0.
kerr_t Widget_ModuleThumbInputPatch::paintBody(QPainter& painter) {
    painter.save();
    (void)drawSelectPatchIcon(painter);
    (void)drawPortNumber(painter);
    painter.restore();
    return 0;
}

}  // namespace ORVANE
