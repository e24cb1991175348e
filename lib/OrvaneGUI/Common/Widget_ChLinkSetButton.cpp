/*
 * Shows one channel as a selectable button and keeps two things apart: the selection, which is the
 * button's own toggle state, and the link group, which is read through a model slot. setChInfo
 * binds the name and group slots; a change of either reaches modelValueChanged, which only asks
 * for a repaint, and paintEvent then reads the values afresh. linkChannel changes no member, so
 * the letter and strip follow only when the group slot reports the new id.
 */
#include "OrvaneGUI/Common/Widget_ChLinkSetButton.h"

#include <QPainter>

#include "MMSFunc/mmsf_ChannelLinkAPI.h"
#include "OrvaneGUI/Common/LinkGroupColor.h"
#include "OrvaneGUI/Common/Widget_ChLinkIndicator.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

using UIWidgets::DrawHelper;

namespace {
const char* const kSetImages[3] = {":/Setting/ChLink/linkset_bt_l_", ":/Setting/ChLink/linkset_bt_c_",
                                   ":/Setting/ChLink/linkset_bt_r_"};
// Lies on the bottom edge: 44 + 5 gives kHeight (49) and the width equals kWidth, so a new button
// size needs a new strip.
const QRect kSetStrip(0, 44, 78, 5);
}  // namespace

// m_Channel starts as a placeholder because setChInfo sets the channel, its link category and the
// slot names together, and these must agree.
Widget_ChLinkSetButton::Widget_ChLinkSetButton(LinkBtnType type, QWidget* parent, const OrvaneChInfo& channel)
    : PAButton(parent, ToggleOnRelease, QString(), 0), m_Channel(-1, -1, false) {
    (void)setUseModel(false);
    (void)setChInfo(channel);
    resize(kWidth, kHeight);
    // A type outside the three falls back to the centre picture, which keeps the array index in
    // range.
    const QByteArray base(kSetImages[(type >= LINK_BTN_LEFT && type <= LINK_BTN_RIGHT) ? type : LINK_BTN_CENTER]);
    for (int state = 0; state < 2; ++state) {
        const QByteArray image = base + (state == 0 ? "off" : "on");
        (void)addState(KVariant(state), 0, nullptr, nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                       image.constData(), (image + "_handled").constData());
    }
}

kerr_t Widget_ChLinkSetButton::setChInfo(const OrvaneChInfo& channel) {
    m_Channel = channel;
    // Only these three can be linked; another channel must not keep the
    // previous one's category, or linkChannel would group a wrong channel.
    switch (m_Channel.getCategory()) {
    case OrvaneChInfo::CH_CAT_INPUT: m_LinkCategory = MMSFUNC::CHANNEL_CATEGORY_INPUT; break;
    case OrvaneChInfo::CH_CAT_STIN: m_LinkCategory = MMSFUNC::CHANNEL_CATEGORY_STIN; break;
    case OrvaneChInfo::CH_CAT_FX_RTN: m_LinkCategory = MMSFUNC::CHANNEL_CATEGORY_FXRTN; break;
    default: m_LinkCategory = kNoLinkCategory; break;
    }
    const QString c = QString::fromStdString(m_Channel.toString(0));
    setParameterName(c + QLatin1String("/Label:0/Name:0"), SLOT_NAME, false);
    setParameterName(c + QLatin1String("/ChannelLink:0/GroupId:0"), SLOT_GROUP, true);
    return 0;
}

kerr_t Widget_ChLinkSetButton::setSelected(bool selected) {
    const kerr_t status = changeState(selected ? 1 : 0, true);
    update();
    return status;
}

QString Widget_ChLinkSetButton::getChId() const { return QString::fromStdString(m_Channel.toString(6)); }

QString Widget_ChLinkSetButton::getChName() const { return modelValueText(SLOT_NAME); }

kerr_t Widget_ChLinkSetButton::linkChannel(unsigned int groupId) {
    if (groupId > 9) return KERR_FAIL;
    // Must come before the call below: kNoLinkCategory is -1 and would turn into a huge number in
    // the cast to unsigned.
    if (m_LinkCategory == kNoLinkCategory) {
        K_LOG("[W] Widget_ChLinkSetButton::linkChannel - channel category %d cannot be linked\n",
              m_Channel.getCategory());
        return KERR_FAIL;
    }
    return MMSFUNC::ChannelLinkAPI::getInstance().setChannelLinkGroupId((unsigned)m_LinkCategory,
                                                                        (unsigned)m_Channel.getId(), groupId);
}

void Widget_ChLinkSetButton::mouseReleaseEvent(QMouseEvent* e) {
    // The base class goes first because it handles the toggle; the signal then carries the
    // resulting state. It is emitted on each release, whether or not the state changed.
    PAButton::mouseReleaseEvent(e);
    emit selectedChanged(this, currentState() != 0);
}

kerr_t Widget_ChLinkSetButton::modelValueChanged(unsigned int slot, const ModelFramework::IModelData&) {
    if (slot == SLOT_NAME || slot == SLOT_GROUP) update();
    return 0;
}

void Widget_ChLinkSetButton::paintEvent(QPaintEvent* e) {
    PAButton::paintEvent(e);
    // Opened only after the base class has painted, since a widget takes one active painter at a
    // time and the texts must lie over the state image.
    QPainter painter(this);
    const QColor white("#FFFFFF");
    (void)DrawHelper::drawText(painter, QRect(4, 3, 58, 19), getChId(), 4, white, Qt::AlignLeft | Qt::AlignVCenter);
    const QString name = DrawHelper::elidedText(getChName(), 11, 71, QStringLiteral(".."));
    (void)DrawHelper::drawText(painter, QRect(4, 18, 71, 21), name, 11, white, Qt::AlignLeft | Qt::AlignVCenter);
    const unsigned group = getGroupId();
    const QString letter = Widget_ChLinkIndicator::groupLetter(group);
    if (!letter.isEmpty())
        (void)DrawHelper::drawText(painter, QRect(60, 3, 16, 22), letter, 13, QColor("#ff6500"),
                                   Qt::AlignRight | Qt::AlignVCenter);
    const QColor strip = linkGroupColor(group);
    if (strip.isValid()) DrawHelper::fillRect(painter, kSetStrip, strip);
}

}  // namespace ORVANE
