/*
 * Lays out a channel's input tile, with a head-amp gain thumbnail at the top and the 48V and phase
 * indicators at its lower edge. The common base owns the layout and the channel; the two
 * subclasses decide which thumbnail is made, which parameters are bound and how a source is judged
 * analog. Each subclass constructor calls build first and binds its parameters only if that
 * succeeds, and setChInfo later moves thumbnail and addresses to a channel. A change of the
 * patched source comes in through modelValueChanged, which derives the dependent addresses again
 * and repaints.
 */
#include "OrvaneGUI/Common/Widget_InputBase.h"
#include "OrvaneGUI/Common/AddressMacro.h"

#include <new>

#include <QPainter>

#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Common/Widget_InputSource_p.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbHAGain.h"
#include "UI/GUISystem/gui_DrawHelper.h"

namespace ORVANE {

Widget_InputBaseCommon::Widget_InputBaseCommon(QWidget* parent, unsigned int index)
    : PABase(parent), m_Index(index), m_Channel(-1, -1, false) {}

// Runs from the subclass constructors and not from the base one, because makeThumbnail is virtual
// and a call during base construction would not reach the subclass. An index above 1 returns false
// before a thumbnail is made.
bool Widget_InputBaseCommon::build(bool opaque) {
    if (m_Index > 1) return false;
    setObjectName(QStringLiteral("Widget_InputBase%1").arg(m_Index));
    resize(80, 92);
    (void)setOpaquePaint(opaque);
    // The subclasses allocate with nothrow, so this can be null when memory runs out. The tile
    // then works without a thumbnail, which is why the methods below test m_Thumb before they use
    // it.
    m_Thumb = makeThumbnail();
    if (m_Thumb != nullptr) {
        m_Thumb->move(0, 0);
        m_Thumb->setTag(m_Index);
        connect(m_Thumb, &Widget_AbstractModuleThumb::paintBackground, this,
                &Widget_InputBaseCommon::paintHAGainBackground);
    }
    m_48VAt = QPoint(m_Index == 0 ? 6 : 8, 69);
    m_PhaseAt = QPoint(m_Index == 0 ? 50 : 52, 69);
    return true;
}

// The order matters. The channel is stored first because evaluateParameterAddress reads it while
// the addresses are refreshed, and the thumbnail renews its conditions and cache only after the
// addresses have moved, so that it does not draw from the previous channel.
kerr_t Widget_InputBaseCommon::setChInfo(const OrvaneChInfo& channel) {
    m_Channel = channel;
    if (m_Thumb != nullptr) (void)m_Thumb->setChInfo(channel);
    (void)refreshAddress(true);
    rebind();
    if (m_Thumb != nullptr) {
        (void)m_Thumb->refreshConditions();
        (void)m_Thumb->refreshCache();
    }
    afterChannel();
    return 0;
}

kerr_t Widget_InputBaseCommon::setSelected(bool on, bool takeFocus) {
    if (m_Thumb == nullptr) return (kerr_t)0x80000000;
    (void)m_Thumb->setSelected(on);
    // Focus is taken only by a selection that asks for it. Any other call clears it, even one that
    // selects the thumbnail.
    if (on && takeFocus) (void)m_Thumb->setFocus();
    else m_Thumb->clearFocus();
    return 0;
}

bool Widget_InputBaseCommon::isSelected() const { return m_Thumb != nullptr && m_Thumb->isSelected(); }

kerr_t Widget_InputBaseCommon::updateMeter() {
    if (m_Thumb != nullptr) (void)m_Thumb->updateMeter();
    return 0;
}

void Widget_InputBaseCommon::paintHAGainBackground(Widget_AbstractModuleThumb&, QPainter& painter) {
    UIWidgets::DrawHelper::drawImage(painter, QPoint(0, 0), QStringLiteral(":/SelChView/Input/ipt_bg"));
}

// Draws with the painter's opacity as it stands, so a caller can dim a single indicator.
void Widget_InputBaseCommon::drawIndicator(QPainter& painter, bool phase, bool on) {
    const QString path = phase ? QStringLiteral(":/SelChView/Input/input_phase_") + (on ? "on_orange" : "off")
                               : QStringLiteral(":/SelChView/Input/input_48V_") + (on ? "on" : "off");
    UIWidgets::DrawHelper::drawImage(painter, phase ? m_PhaseAt : m_48VAt, path);
}

// ------------------------------------------------------------- older

Widget_InputBase::Widget_InputBase(QWidget* parent, unsigned int index) : Widget_InputBaseCommon(parent, index) {
    if (!build(false)) return;
    setParameterName(QStringLiteral("#SEL_CH/Patch:0/Select:0"), SLOT_SELECT, true);
    setParameterName(QStringLiteral("#SEL_CH/Signal:0/Relation:0"), SLOT_RELATION, true);
    setParameterName(QStringLiteral("/Setup/HAControl:0/On:0"), SLOT_HA_CONTROL, true);
    setParameterName(QStringLiteral("/Status/Slot:0/#INPUTPORT/HeadAmp:0/Enable:0"), SLOT_SLOT_HEADAMP, true);
}

Widget_ModuleThumbHAGainBase* Widget_InputBase::makeThumbnail() {
    return new (std::nothrow) Widget_ModuleThumbHAGain(this, m_Index);
}

unsigned Widget_InputBase::patchSelect() const { return inputsrc::patchSelect(*this, SLOT_SELECT); }

QString Widget_InputBase::getPortString(const OrvaneChInfo& channel) const {
    return inputsrc::olderPortAddress(channel, patchSelect());
}

// Select values 0 and 1, and the inputs isStereoInput01 accepts, do not depend on the HA control
// parameter; for the rest it must be non-zero. paintEvent repeats this test when it dims the 48V
// indicator, so a change here has to be made there too.
bool Widget_InputBase::isEnabled48V_AGain() const {
    if (modelValueUInt(SLOT_SELECT) < 2 || inputsrc::isStereoInput01(m_Channel)) return true;
    return modelValueUInt(SLOT_HA_CONTROL) != 0;
}

bool Widget_InputBase::isAnalogSrc() const {
    return inputsrc::isOlderAnalog(*this, m_Channel, SLOT_SELECT, SLOT_SLOT_HEADAMP, false);
}

kerr_t Widget_InputBase::updateParameterAddress() {
    if (!m_Channel.isValid()) return (kerr_t)0x80000000;
    const QString port = getPortString(m_Channel);
    // An empty port string skips the binding, so the 48V slot keeps the address it had.
    if (!port.isEmpty()) inputsrc::bindSlot(*this, SLOT_48V, port + QStringLiteral("/HeadAmp:0/48V:0"));
    const QString ch = QString::fromStdString(m_Channel.toString(0));
    if (!ch.isEmpty()) inputsrc::bindSlot(*this, SLOT_PHASE, ch + QStringLiteral("/Input:0/Phase:0"));
    int number = m_Channel.getId();
    // Stereo inputs are counted from 60 and extension inputs after the main ones, so a stereo
    // input with id 2 asks for InputPort:62.
    if (m_Channel.getCategory() == OrvaneChInfo::CH_CAT_STIN) number += 60;
    else if (m_Channel.getCategory() == OrvaneChInfo::CH_CAT_INPUT_EXT) number += OrvaneChInfo::getInputChNum();
    inputsrc::bindSlot(*this, SLOT_SLOT_HEADAMP,
                       QStringLiteral("/Status/Slot:0/InputPort:%1/HeadAmp:0/Enable:0").arg(number));
    return 0;
}

bool Widget_InputBase::evaluateParameterAddress(const UIWidgets::PAWidget&, QString& address) const {
    inputsrc::expandInputPort(m_Channel, address);
    // False leaves the address open, so an ancestor can go on resolving it.
    return false;
}

kerr_t Widget_InputBase::modelValueChanged(unsigned int slot, const ModelFramework::IModelData&) {
    // Both comparisons rely on the order of the slot enum: slots up to SLOT_SLOT_HEADAMP lead to
    // new addresses, and slots up to SLOT_PHASE to a repaint. A new slot has to be placed with
    // this in mind.
    if (slot <= SLOT_SLOT_HEADAMP) (void)updateParameterAddress();
    if (slot <= SLOT_PHASE) update();
    return 0;
}

void Widget_InputBase::paintEvent(QPaintEvent*) {
    if (!m_Channel.isValid()) return;
    QPainter painter(this);
    painter.save();
    // Phase is drawn before the opacity may drop to 0.3, so the dimming reaches only the 48V
    // indicator. With select 2, HA control 0 and no stereo input, 48V appears dimmed and phase at
    // full strength.
    drawIndicator(painter, true, modelValueUInt(SLOT_PHASE) != 0);
    if (isAnalogSrc()) {
        if (modelValueUInt(SLOT_SELECT) > 1 && !inputsrc::isStereoInput01(m_Channel) &&
            modelValueUInt(SLOT_HA_CONTROL) == 0)
            painter.setOpacity(0.3);
        drawIndicator(painter, false, modelValueUInt(SLOT_48V) != 0);
    }
    painter.restore();
}

// ------------------------------------------------------- this platform

Widget_InputBase_DRAV::Widget_InputBase_DRAV(QWidget* parent, unsigned int index)
    : Widget_InputBaseCommon(parent, index) {
    if (!build(true)) return;
    // The panel hears of releases; another parent has no such slot.
    if (m_Thumb != nullptr && parent != nullptr &&
        parent->metaObject()->indexOfSlot("onHAGainMouse(UIWidgets::PAButton*)") >= 0)
        connect(m_Thumb, SIGNAL(released(UIWidgets::PAButton*)), parent, SLOT(onHAGainMouse(UIWidgets::PAButton*)));
    setParameterName(QStringLiteral("#SEL_CH/Patch:0/Source:0"), SLOT_SOURCE, true);
    setParameterName(QStringLiteral("/Setup/HAControl:0/On:0"), SLOT_HA_CONTROL, true);
    setParameterName(QStringLiteral("#SEL_CH/Input:0/Phase:0"), SLOT_PHASE, true);
}

Widget_ModuleThumbHAGainBase* Widget_InputBase_DRAV::makeThumbnail() {
    return new (std::nothrow) Widget_ModuleThumbHAGain_DRAV(this, m_Index);
}

bool Widget_InputBase_DRAV::isAnalogSrc() const {
    return inputsrc::isDanteAnalog(*this, SLOT_SOURCE, SLOT_HEADAMP_ENABLE, SLOT_HA_AVAILABLE);
}

// A built-in source is enabled whatever the other parameters say. A Dante source also needs a
// non-zero 48V master value, and any other category gives false.
bool Widget_InputBase_DRAV::isEnabled48V() const {
    const unsigned c = inputsrc::patchCategory(*this, SLOT_SOURCE);
    if (c == inputsrc::kPatchCatBuiltIn) return true;
    return c == inputsrc::kPatchCatDante && modelValueUInt(SLOT_48V_MASTER) != 0;
}

kerr_t Widget_InputBase_DRAV::updateHaParamAddress() {
    // The initializer is positional, so its order must follow the fields of HeadAmpSlots; a swap
    // of two slots would still compile and bind the wrong parameters.
    const inputsrc::HeadAmpSlots ha = {-1, SLOT_48V, SLOT_HEADAMP_ENABLE, SLOT_PATCH_STATUS, SLOT_48V_MASTER,
                                      SLOT_HA_AVAILABLE};
    inputsrc::bindHeadAmp(*this, SLOT_SOURCE, ha);
    return 0;
}

// Addresses are refreshed first because the head-amp slots are bound from the value of
// SLOT_SOURCE, which has to belong to the current channel by then.
kerr_t Widget_InputBase_DRAV::patchSourceChanged() {
    (void)refreshAddress(true);
    return updateHaParamAddress();
}

bool Widget_InputBase_DRAV::evaluateParameterAddress(const UIWidgets::PAWidget&, QString& address) const {
    // Without a channel the address stays unresolved: no ancestor may put
    // another channel in.
    if (!m_Channel.isValid()) return true;
    if (addressmacro::has(address, QLatin1String("#SEL_CH")))
        addressmacro::replace(address, QLatin1String("#SEL_CH"), QString::fromStdString(m_Channel.toString(0)));
    return false;
}

kerr_t Widget_InputBase_DRAV::modelValueChanged(unsigned int slot, const ModelFramework::IModelData&) {
    // The head-amp addresses are derived from the source, so a change in another slot needs only
    // the repaint.
    if (slot == SLOT_SOURCE) (void)patchSourceChanged();
    update();
    return 0;
}

void Widget_InputBase_DRAV::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // This variant asks build for opaque painting and therefore covers its whole area itself. The
    // fill comes before the channel check, so that without a channel old indicators are still
    // painted over.
    UIWidgets::DrawHelper::fillRect(painter, rect(), QColor(43, 43, 43));
    if (!m_Channel.isValid()) return;
    drawIndicator(painter, true, modelValueBool(SLOT_PHASE));
    if (isAnalogSrc()) {
        painter.save();
        drawIndicator(painter, false, modelValueBool(SLOT_48V));
        painter.restore();
    }
}

}  // namespace ORVANE
