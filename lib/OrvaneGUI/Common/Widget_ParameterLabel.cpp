/*
 * Paints a caption with the current value of a parameter and keeps one channel's address text for
 * placeholder replacement. A channel comes in through followChannel, either straight from an owner
 * or by way of setChInfo, which then refreshes the addresses. evaluateParameterAddress only reads
 * the stored text, and painting fetches the value anew each time.
 */
#include "OrvaneGUI/Common/Widget_ParameterLabel.h"
#include "OrvaneGUI/Common/AddressMacro.h"

#include <QPainter>

#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"

namespace ORVANE {

namespace {
const char kLabelFocusFrame[] = ":/ModuleThumb/thumb_frame_focus";
const char kLabelTitleColour[] = "#bebebe";
const int kLabelTitleFont = 1;
const int kLabelValueFont = 7;
const int kLabelFrameEnds = 15;
const double kLabelDimmed = 0.3;
}  // namespace

Widget_ParameterLabel::Widget_ParameterLabel(UIWidgets::PAWidget* parent)
    : Widget_FocusableLabel(parent), m_Channel(-1, -1, false) {
    setObjectName(QStringLiteral("Widget_ParameterLabel"));
    (void)setUseModel(false);
    (void)UIWidgets::StyleCollection::getInstance().addImage(QString::fromLatin1(kLabelFocusFrame), true);
}

void Widget_ParameterLabel::followChannel(const OrvaneChInfo& channel) {
    // The text is rebuilt for a different channel, or when there is none yet: a first call with a
    // channel equal to the initial (-1, -1, false) would otherwise leave it null.
    if (m_ChannelAddress.isNull() || !(channel == m_Channel))
        m_ChannelAddress = QString::fromStdString(channel.toString(0));
    m_Channel = channel;
}

kerr_t Widget_ParameterLabel::setChInfo(const OrvaneChInfo& channel) {
    followChannel(channel);
    // Title and frame stay; the value repaints when its text may differ.
    (void)refreshAddressRepaintingChanges();
    return 0;
}

QString Widget_ParameterLabel::valueText() const { return m_Accessor.text(modelData(0), expression(0), textOption()); }

bool Widget_ParameterLabel::evaluateParameterAddress(const UIWidgets::PAWidget&, QString& address) const {
    if (m_Channel.isValid() && addressmacro::has(address, QLatin1String("#SEL_CH")))
        addressmacro::replace(address, QLatin1String("#SEL_CH"), m_ChannelAddress);
    // False even after a replacement, so the result doesn't tell the caller that the address was
    // changed.
    return false;
}

void Widget_ParameterLabel::paintEvent(QPaintEvent* e) {
    if (e == nullptr) return;
    QPainter painter(this);
    const double o = painter.opacity();
    if (!isEnabled() || modelData(0) == nullptr) painter.setOpacity(kLabelDimmed * o);
    (void)UIWidgets::DrawHelper::drawText(painter, titleRect(), title(), kLabelTitleFont,
                                          QColor(QString::fromLatin1(kLabelTitleColour)),
                                          Qt::AlignLeft | Qt::AlignVCenter);
    (void)UIWidgets::DrawHelper::drawText(painter, valueRect(), valueText(), kLabelValueFont, QColor(Qt::white),
                                          Qt::AlignRight | Qt::AlignVCenter);
    if (QWidget::hasFocus()) {
        // Set from o again, not from the dimmed value, so a label without model data shows its
        // focus frame without the 0.3 factor.
        painter.setOpacity(frameOpacity(timeLine().currentValue()) * o);
        (void)UIWidgets::DrawHelper::drawImageHorizontal3Parts(painter, rect(), QString::fromLatin1(kLabelFocusFrame),
                                                               kLabelFrameEnds, kLabelFrameEnds);
    }
    painter.setOpacity(o);
}

}  // namespace ORVANE
