/*
 * Draws a channel's link mark from one bound value, the group id in slot 0, and a selected flag. A
 * change of the id repaints the widget, while setSelectedCh repaints only when the flag flips.
 * Painting goes from the background through icon and letter to the frame.
 */
#include "OrvaneGUI/Common/Widget_ChLinkIndicator.h"

#include <QPainter>

#include "UI/GUISystem/gui_DrawHelper.h"

namespace ORVANE {

using UIWidgets::DrawHelper;

namespace {
// Indexed by group id, so the order matters; entry 0 also serves ids outside the table.
const char* const kFaderIcons[10] = {
    ":/Setting/ChLink/fdr_icon_off",    ":/Setting/ChLink/fdr_icon_orange", ":/Setting/ChLink/fdr_icon_green",
    ":/Setting/ChLink/fdr_icon_sky",    ":/Setting/ChLink/fdr_icon_yellow", ":/Setting/ChLink/fdr_icon_gray",
    ":/Setting/ChLink/fdr_icon_red",    ":/Setting/ChLink/fdr_icon_blue",   ":/Setting/ChLink/fdr_icon_pink",
    ":/Setting/ChLink/fdr_icon_orange2",
};
const unsigned kPairBit = 0x80000;

// Both channels of a pair count as one: their ids halved.
int pairedId(const OrvaneChInfo& ch) {
    const int mask = ch.isValid() ? ch.getModuleParam() : -1;
    // Minus one has every bit set and would pass the bit test, so it is ruled out first. With the
    // bit set, ids 6 and 7 both give 3; without it the id is returned as it is.
    return (mask != -1 && ((unsigned)mask & kPairBit) != 0) ? ch.getId() / 2 : ch.getId();
}
}  // namespace

Widget_ChLinkIndicator::Widget_ChLinkIndicator(QWidget* parent, const OrvaneChInfo& channel)
    : PAWidget(parent), m_Channel(-1, -1, false) {
    resize(kWidth, kHeight);
    (void)setChInfo(channel);
}

kerr_t Widget_ChLinkIndicator::setChInfo(const OrvaneChInfo& channel) {
    m_Channel = channel;
    if (m_Channel.isValid())
        setParameterName(QString::fromStdString(m_Channel.toString(0)) + QLatin1String("/ChannelLink:0/GroupId:0"), 0,
                         true);
    return 0;
}

kerr_t Widget_ChLinkIndicator::setSelectedCh(unsigned int packedChannel) {
    const OrvaneChInfo other(packedChannel);
    // Ids are compared only within one category, since the same number in another category is a
    // different channel.
    const bool selected =
        other.getCategory() == m_Channel.getCategory() && pairedId(other) == pairedId(m_Channel);
    if (selected != m_Selected) {
        m_Selected = selected;
        update();
    }
    return 0;
}

QString Widget_ChLinkIndicator::getChLinkFaderImagePath(unsigned int groupId) {
    return QString::fromLatin1(kFaderIcons[groupId < 10 ? groupId : 0]);
}

QString Widget_ChLinkIndicator::groupLetter(unsigned int groupId) {
    // 64 + 1 is 65, the code of "A"; group 9 gives 73, "I".
    return groupId >= 1 && groupId <= 9 ? QString(QChar((ushort)(64 + groupId))) : QString();
}

kerr_t Widget_ChLinkIndicator::modelValueChanged(unsigned int slot, const ModelFramework::IModelData&) {
    if (slot == 0) update();
    return 0;
}

void Widget_ChLinkIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int w = width(), h = height();
    // The two-pixel inset leaves room for the frame: at 14 x 59 the fill is 10 x 55.
    DrawHelper::fillRect(painter, QRect(2, 2, w - 4, h - 4), QColor("#141414"));
    const unsigned g = groupId();
    if (g <= 9) DrawHelper::drawImage(painter, QPoint(4, 4), getChLinkFaderImagePath(g));
    const QString letter = groupLetter(g);
    if (!letter.isEmpty())
        (void)DrawHelper::drawText(painter, QRect(2, 44, 10, 13), letter, 1, QColor("#dfdfdf"),
                                   Qt::AlignHCenter | Qt::AlignBottom);
    // The side strips start at y 2 and are h - 4 high, 55 for a height of 59, so they meet the top
    // and bottom strips without overlapping them.
    if (m_Selected) {
        const QColor ring("#ccddff");
        DrawHelper::fillRect(painter, QRect(0, 0, w, 2), ring);
        DrawHelper::fillRect(painter, QRect(0, h - 2, w, 2), ring);
        DrawHelper::fillRect(painter, QRect(0, 2, 2, h - 4), ring);
        DrawHelper::fillRect(painter, QRect(w - 2, 2, 2, h - 4), ring);
    }
}

}  // namespace ORVANE
