/*
 * Shows the input gain as text beside a gain finder and a level meter, and re-binds all three when
 * the source changes. The base class owns the child widgets, the painting and the knob handling;
 * its subclasses decide whether the source counts as analog and build the gain address from that
 * answer. refreshConditions is where these meet: it binds the gain slot, the finder and the meter
 * for the stored channel. The subclasses must therefore have their channel and source slots up to
 * date before it runs.
 */
#include "OrvaneGUI/Common/Widget_ModuleThumbShared_p.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbHAGain.h"

#include <new>

#include <QPainter>

#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Common/Widget_GainFinder.h"
#include "OrvaneGUI/Common/Widget_InputSource_p.h"
#include "OrvaneGUI/Common/Widget_Meter.h"
#include "UI/GUISystem/gui_DrawHelper.h"

namespace ORVANE {

Widget_ModuleThumbHAGainBase::Widget_ModuleThumbHAGainBase(QWidget* parent, unsigned int block, bool older)
    : Widget_AbstractModuleThumb(parent, 0), m_Older(older) {
    setObjectName(QStringLiteral("Widget_ModuleThumbHAGain %1").arg(block));
    resize(80, 65);
    m_ThumbType = THUMBNAIL_TYPE_SEL_CH;
    m_ViewName = QStringLiteral("View_SelChInput");
    QMap<QString, QVariant> options;
    options.insert(QStringLiteral("_SelChLR"), QVariant((uint)block));
    (void)setViewOptions(options);
    m_GainFinder = new (std::nothrow) Widget_GainFinder(this, Widget_GainFinder::GAINFINDER_TYPE_THUMBNAIL);
    if (m_GainFinder != nullptr) {
        // The first index is the family, the second the block. Any block other than 0 uses the
        // second position, further right, because its meter stands on the left.
        static const QPoint kFinderAt[2][2] = {{QPoint(6, 4), QPoint(25, 4)}, {QPoint(2, 2), QPoint(29, 2)}};
        m_GainFinder->move(kFinderAt[older ? 1 : 0][block == 0 ? 0 : 1]);
    }
    // The corners are inclusive, so both rectangles are 5 wide and 44 high. They mirror each other
    // in the width of 80: columns 66 to 70 become 79 - 70 = 9 to 79 - 66 = 13.
    m_MeterRect = block == 0 ? QRect(QPoint(66, 12), QPoint(70, 55)) : QRect(QPoint(9, 12), QPoint(13, 55));
    m_Meter = new (std::nothrow) Widget_Meter(this, 0, 0, 0);
    if (m_Meter != nullptr) {
        m_Meter->setGeometry(m_MeterRect);
        m_Meter->setOrientation(Qt::Vertical);
        (void)m_Meter->setStateBar(UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/SelChView/Input/input_meter_fg");
        (void)m_Meter->setBackground(UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/SelChView/Input/input_meter_bg");
        (void)m_Meter->setKind(Widget_Meter::KIND_HA_INPUT, m_MeterRect.x(), m_MeterRect.y(), m_MeterRect.width(),
                               m_MeterRect.height());
        m_Meter->setShowPeak(false);
        if (!older) {
            (void)m_Meter->setOpaquePaint(true);
            (void)m_Meter->setInterval(60);
        }
        m_MeterRegion = QRegion(m_MeterRect);
    }
}

// The analog question is asked once and the answer used for both the gain slot and the finder, so
// the two cannot follow different sources within one refresh.
kerr_t Widget_ModuleThumbHAGainBase::refreshConditions() {
    const bool analog = isAnalogSrc();
    inputsrc::bindSlot(*this, SLOT_GAIN, gainAddress(analog));
    if (m_GainFinder != nullptr) (void)m_GainFinder->setGainMeterAccessor(m_Channel, analog);
    (void)updateMeterParameter();
    return 0;
}

// Fails without touching the meter when no valid channel has been stored yet; refreshConditions
// ignores that result, so the gain is still bound.
kerr_t Widget_ModuleThumbHAGainBase::updateMeterParameter() {
    if (!m_Channel.isValid() || m_Meter == nullptr) return (kerr_t)0x80000000;
    (void)inputsrc::bindInputMeter(*m_Meter, m_Channel, m_Older);
    return 0;
}

// Repaints just the meter's rectangle. isExactMatchMeter compares a region with this same
// m_MeterRegion, so a change to the region asked for here must be made there too.
kerr_t Widget_ModuleThumbHAGainBase::updateMeter() {
    if (stripthumb::metersChanged({m_Meter})) update(m_MeterRegion);
    return 0;
}

// The meter's contents are drawn with this thumbnail's painter, so the rectangle is given in this
// widget's coordinates and not in the meter's own.
kerr_t Widget_ModuleThumbHAGainBase::paintMeter(QPainter& painter) {
    if (m_Meter == nullptr) return 0;
    painter.save();
    (void)m_Meter->paintContents(painter, m_MeterRect);
    painter.restore();
    return 0;
}

kerr_t Widget_ModuleThumbHAGainBase::paintBody(QPainter& painter) {
    painter.save();
    if (isDisabledGain()) painter.setOpacity(0.3);
    // Without gain data or a finder there is no text to place. The painter is restored on this
    // path as well, otherwise the dimming could carry over into later drawing.
    if (modelData(SLOT_GAIN) == nullptr || m_GainFinder == nullptr) {
        painter.restore();
        return (kerr_t)0x80000000;
    }
    const QRect finder = m_GainFinder->geometry();
    // QRect::bottom is the finder's last pixel row, so an offset of 2 leaves one free row above
    // the text and the older family's 5 leaves four.
    const QRect text(finder.left(), finder.bottom() + (m_Older ? 5 : 2), finder.width(), 16);
    (void)UIWidgets::DrawHelper::drawText(painter, text, m_Accessor.text(modelData(SLOT_GAIN), expression(SLOT_GAIN), 1),
                                          10, QColor(Qt::white), Qt::AlignCenter);
    painter.restore();
    return 0;
}

// Returns false for a tick it does not take: another knob, or a gain that is disabled. A speed of
// 0 is raised to 1 so that it does not cancel the ticks, and turning while pressed selects the
// fine step.
bool Widget_ModuleThumbHAGainBase::panelEncoderTick(UIWidgets::HUIEncoderEvent* e) {
    if (e == nullptr || isDisabledGain() || e->panelId().function() != inputsrc::kKnob) return false;
    (void)m_Accessor.incDec(modelData(SLOT_GAIN), expression(SLOT_GAIN), e->ticks(), e->speed() == 0 ? 1u : e->speed(),
                            e->pressed() ? Expression::FINENESS_FINE : Expression::FINENESS_NORMAL, 0);
    return true;
}

// ------------------------------------------------------------- older

Widget_ModuleThumbHAGain::Widget_ModuleThumbHAGain(QWidget* parent, unsigned int block)
    : Widget_ModuleThumbHAGainBase(parent, block, true) {
    setParameterName(QStringLiteral("#SEL_CH/Patch:0/Select:0"), SLOT_SOURCE, true);
    setParameterName(QStringLiteral("#SEL_CH/Signal:0/Relation:0"), SLOT_RELATION, true);
    setParameterName(QStringLiteral("/Setup/HAControl:0/On:0"), SLOT_HA_CONTROL, true);
    // The #INPUTPORT part depends on the stored channel and is filled in by
    // evaluateParameterAddress.
    setParameterName(QStringLiteral("/Status/Slot:0/#INPUTPORT/HeadAmp:0/Enable:0"), SLOT_SLOT_HEADAMP, true);
}

kerr_t Widget_ModuleThumbHAGain::setChInfo(const OrvaneChInfo& channel) {
    m_Channel = channel;
    return 0;
}

unsigned Widget_ModuleThumbHAGain::patchSelect() const { return inputsrc::patchSelect(*this, SLOT_SOURCE); }

bool Widget_ModuleThumbHAGain::isAnalogSrc() const {
    return inputsrc::isOlderAnalog(*this, m_Channel, SLOT_SOURCE, SLOT_SLOT_HEADAMP, true);
}

bool Widget_ModuleThumbHAGain::isEnabled_AGain() const {
    return inputsrc::isOlderEnabled(*this, m_Channel, SLOT_SOURCE, SLOT_HA_CONTROL);
}

QString Widget_ModuleThumbHAGain::getPortString(const OrvaneChInfo& channel) const {
    return inputsrc::olderPortAddress(channel, patchSelect());
}

// An empty port or channel name is returned as it is, so that a bare suffix such as
// /HeadAmp:0/Gain:0 is not mistaken for an address. The analog gain belongs to the port the
// channel is patched to, the digital gain to the channel itself.
QString Widget_ModuleThumbHAGain::gainAddress(bool analog) const {
    if (analog) {
        const QString port = getPortString(m_Channel);
        return port.isEmpty() ? port : port + QStringLiteral("/HeadAmp:0/Gain:0");
    }
    const QString ch = QString::fromStdString(m_Channel.toString(0));
    return ch.isEmpty() ? ch : ch + QStringLiteral("/Input:0/Gain:0");
}

bool Widget_ModuleThumbHAGain::evaluateParameterAddress(const UIWidgets::PAWidget&, QString& address) const {
    inputsrc::expandInputPort(m_Channel, address);
    return false;
}

// The slot is not looked at: the source, the head-amp control and the slot's head-amp state can
// each change which gain applies or whether it is dimmed. The cache is refreshed last, after the
// slots are re-bound.
kerr_t Widget_ModuleThumbHAGain::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t base = Widget_AbstractModuleThumb::modelValueChanged(slot, data);
    (void)refreshConditions();
    (void)refreshCache();
    return base;
}

// ------------------------------------------------------- this platform

Widget_ModuleThumbHAGain_DRAV::Widget_ModuleThumbHAGain_DRAV(QWidget* parent, unsigned int block)
    : Widget_ModuleThumbHAGainBase(parent, block, false) {
    (void)setEnableCache(true);
    setParameterName(QStringLiteral("#SEL_CH/Patch:0/Source:0"), SLOT_SOURCE, true);
}

// The order matters. The source address is resolved for the new channel first, then
// updateHaParamAddress reads that source to find the head-amp slots, and refreshConditions uses
// them to choose the gain.
kerr_t Widget_ModuleThumbHAGain_DRAV::setChInfo(const OrvaneChInfo& channel) {
    m_Channel = channel;
    (void)refreshAddress(true);
    (void)updateHaParamAddress();
    return refreshConditions();
}

bool Widget_ModuleThumbHAGain_DRAV::isAnalogSrc() const {
    return inputsrc::isDanteAnalog(*this, SLOT_SOURCE, SLOT_HEADAMP_ENABLE, SLOT_HA_AVAILABLE);
}

// For a source that is not Dante this does nothing and leaves both slots bound as they were. For
// Dante the channel number inside the patch value selects the two addresses, so this has to run
// again after each source change.
kerr_t Widget_ModuleThumbHAGain_DRAV::updateHaParamAddress() {
    if (inputsrc::patchCategory(*this, SLOT_SOURCE) != inputsrc::kPatchCatDante) return 0;
    const unsigned n = PatchValue(modelValueUInt(SLOT_SOURCE)).getChannelNo();
    inputsrc::bindSlot(*this, SLOT_HEADAMP_ENABLE, inputsrc::danteAddress(inputsrc::DANTE_HEADAMP_ENABLE, n));
    inputsrc::bindSlot(*this, SLOT_HA_AVAILABLE, inputsrc::danteAddress(inputsrc::DANTE_HA_AVAILABILITY, n));
    return 0;
}

kerr_t Widget_ModuleThumbHAGain_DRAV::patchSourceChanged() {
    (void)refreshAddress(true);
    (void)updateHaParamAddress();
    return refreshConditions();
}

// The analog address starts from what the source slot holds, not from m_Channel, so it is right
// only while that slot is current.
QString Widget_ModuleThumbHAGain_DRAV::gainAddress(bool analog) const {
    if (analog) return inputsrc::headAmpSource(*this, SLOT_SOURCE) + QStringLiteral("/HeadAmp:0/Gain:0");
    const QString ch = QString::fromStdString(m_Channel.toString(0));
    return ch.isEmpty() ? ch : ch + QStringLiteral("/Input:0/Gain:0");
}

kerr_t Widget_ModuleThumbHAGain_DRAV::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t base = Widget_AbstractModuleThumb::modelValueChanged(slot, data);
    // A change in head-amp state alters only the choice of gain, so refreshing the conditions is
    // enough. A new source also moves the head-amp addresses and needs the longer path. For the
    // gain value itself just the cache is refreshed.
    if (slot == SLOT_HEADAMP_ENABLE || slot == SLOT_HA_AVAILABLE) (void)refreshConditions();
    else if (slot == SLOT_SOURCE) (void)patchSourceChanged();
    (void)refreshCache();
    return base;
}

}  // namespace ORVANE
