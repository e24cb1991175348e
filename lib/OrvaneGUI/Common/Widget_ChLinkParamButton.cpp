/*
 * Implements buttons that show and toggle the flags of a channel-link group, one per linked
 * parameter or per send. The base class registers the artwork, builds the flag's model address and
 * maps its value to the button state. Each derived class has its own setupModel, which setGroupId
 * uses to bind SLOT_FLAG. A mouse release passes the inverted flag to ChannelLinkAPI, and a change
 * of the bound value arrives through modelValueChanged, which updates the picture. Group 0 stands
 * for no group: the button is disabled and shows state 0.
 */
#include "OrvaneGUI/Common/Widget_ChLinkParamButton.h"

#include <QPainter>
#include <QStringList>

#include "MMSFunc/mmsf_ChannelLinkAPI.h"
#include "UI/GUISystem/gui_DrawHelper.h"

namespace ORVANE {

using UIWidgets::DrawHelper;

namespace {

// Indexed by ButtonShape, so the order has to follow that enum.
const char* const kShapeNames[5] = {"lt", "rt", "c", "lb", "rb"};
// Input-channel link groups.
const unsigned kInputGroups = 0;

// Indexed by ParamType. The target is the path below the link group in the model, and a newline in
// a title makes paintEvent draw two lines. The last entry, with a null target, belongs to the
// blank type.
const struct {
    const char* target;
    const char* title;
} kLinkParams[19] = {
    {"HeadAmp/Gain", "HA"},    {"Filters", "HPF"},         {"EQ", "EQ"},
    {"Gate", "DYN 1"},         {"Comp", "DYN 2"},          {"FXSend", "FX\nSEND"},
    {"MixSend", "MIX\nSEND"},  {"MatrixSend", "MTRX\nSEND"}, {"Fader", "FADER"},
    {"ChannelOn", "CH ON"},    {"PanRouting", "TO ST"},    {"ChannelGain", "D.GAIN"},
    {"FXOn", "FX\nON"},        {"MixOn", "MIX\nON"},       {"MatrixOn", "MTRX\nON"},
    {"MuteAssignment", "MUTE\nGROUP"}, {"Delay", "DELAY"}, {"Insert", "INSERT"},
    {nullptr, ""},
};
// Indexed by the send button's ParamType, again with a null target last for the blank type.
const char* const kSendTargets[4] = {"ToMix/On", "ToMatrix/On", "ToFX/On", nullptr};

// An out-of-range type becomes the blank one, so the table lookups need no check of their own.
Widget_ChLinkParamButton::ParamType clampParam(Widget_ChLinkParamButton::ParamType type) {
    return (type < 0 || type > Widget_ChLinkParamButton::PARAM_BLANK) ? Widget_ChLinkParamButton::PARAM_BLANK : type;
}
Widget_ChLinkSendButton::ParamType clampSend(Widget_ChLinkSendButton::ParamType type) {
    return (type < 0 || type > Widget_ChLinkSendButton::PARAM_BLANK) ? Widget_ChLinkSendButton::PARAM_BLANK : type;
}

}  // namespace

// ------------------------------------------------------------ base

Widget_ChLinkParamButtonBase::Widget_ChLinkParamButtonBase(QWidget* parent)
    : PAButton(parent, Push, QString(), 0) {
    (void)setUseModel(false);
    (void)setOpaquePaint(false);
}

// Builds the image names from family and shape: "bt_linkparam" with SHAPE_LT gives
// ":/Setting/ChLink/bt_linkparam_lt_off" for state 0 and the same with "_on" for state 1. An
// unknown shape uses the "c" artwork.
void Widget_ChLinkParamButtonBase::addShapeStates(const char* family, ButtonShape shape, bool blank) {
    const char* s = kShapeNames[(shape >= SHAPE_LT && shape <= SHAPE_RB) ? shape : SHAPE_C];
    const QByteArray prefix = QByteArray(":/Setting/ChLink/") + family + "_" + s;
    const QByteArray off = prefix + "_off", on = prefix + "_on";
    // The artwork's one misspelt name.
    const QByteArray onPressed = (shape == SHAPE_LT && qstrcmp(family, "bt_linkparam") == 0)
                                     ? on + "_hanlded"
                                     : on + "_handled";
    (void)addState(KVariant(0), 0, nullptr, nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                   off.constData(), (off + "_handled").constData());
    // A blank button has no "on" picture, so state 1 is not registered for it.
    if (!blank)
        (void)addState(KVariant(1), 0, nullptr, nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                       on.constData(), onPressed.constData());
}

QString Widget_ChLinkParamButtonBase::flagAddress(unsigned int groupId, const char* target, unsigned int firstIndex) {
    QString out = QStringLiteral("/Mixing/ChannelLink:0/Input:%1").arg(groupId);
    const QStringList levels = QString::fromLatin1(target).split(QLatin1Char('/'));
    // Only the first level takes firstIndex; deeper ones get 0. Group 3 with "ToMix/On" and index
    // 5 gives "/Mixing/ChannelLink:0/Input:3/ToMix:5/On:0".
    for (int i = 0; i < levels.size(); ++i) out += QStringLiteral("/%1:%2").arg(levels[i]).arg(i == 0 ? firstIndex : 0);
    return out;
}

kerr_t Widget_ChLinkParamButtonBase::setGroupId(unsigned int groupId) {
    // Groups run from 1 to 9; a larger id such as 12 is treated as no group. The member must be
    // set before setupModel, which reads it to build the address.
    m_GroupId = groupId > 9 ? 0 : groupId;
    if (m_GroupId != 0) {
        (void)setupModel();
        setEnabled(true);
    } else {
        // The blank name replaces the address of the group shown before.
        setParameterName(QStringLiteral(" "), SLOT_FLAG, true);
        setEnabled(false);
        (void)changeState(0, true);
    }
    return updateButtonState();
}

// In group 0 the slot's value is not read at all, so nothing left from an earlier group can light
// the button.
kerr_t Widget_ChLinkParamButtonBase::updateButtonState() {
    (void)changeState(m_GroupId != 0 ? modelValueInt(SLOT_FLAG) : 0, false);
    update();
    return 0;
}

kerr_t Widget_ChLinkParamButtonBase::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    (void)PAButton::modelValueChanged(slot, data);
    // Other slots don't affect the state; the send button handles its name slot itself.
    if (slot == SLOT_FLAG) (void)updateButtonState();
    return 0;
}

// ------------------------------------------------------------ parameter button

Widget_ChLinkParamButton::Widget_ChLinkParamButton(ButtonShape shape, ParamType type, QWidget* parent,
                                                   unsigned int groupId)
    : Widget_ChLinkParamButtonBase(parent), m_Type(clampParam(type)) {
    resize(kWidth, kHeight);
    // The states have to be registered before setGroupId, which already changes the state.
    addShapeStates("bt_linkparam", shape, m_Type == PARAM_BLANK);
    (void)setGroupId(groupId);
    if (m_Type == PARAM_BLANK) setClickable(false);
}

const char* Widget_ChLinkParamButton::getTargetString(ParamType type) { return kLinkParams[clampParam(type)].target; }

QString Widget_ChLinkParamButton::getTitle() const {
    // The title depends on clickability, so setValid(false) also makes the text disappear.
    return clickable() ? QString::fromLatin1(kLinkParams[m_Type].title) : QString();
}

kerr_t Widget_ChLinkParamButton::setValid(bool valid) {
    setClickable(valid);
    if (valid) return updateButtonState();
    (void)changeState(0, false);
    update();
    return 0;
}

// Called through setGroupId, the first time during construction, so it may rely only on what is
// set by then: the type and the group id.
kerr_t Widget_ChLinkParamButton::setupModel() {
    const char* target = getTargetString(m_Type);
    setParameterName(target != nullptr ? flagAddress(groupId(), target, 0) : QStringLiteral(" "), SLOT_FLAG, true);
    return 0;
}

kerr_t Widget_ChLinkParamButton::setLinkState(bool on) {
    return MMSFUNC::ChannelLinkAPI::getInstance().setLinkParameterFlag(kInputGroups, groupId(),
                                                                       getTargetString(m_Type), 0, on);
}

void Widget_ChLinkParamButton::mouseReleaseEvent(QMouseEvent* e) {
    PAButton::mouseReleaseEvent(e);
    (void)setLinkState(!modelValueBool(SLOT_FLAG));
}

void Widget_ChLinkParamButton::paintEvent(QPaintEvent* e) {
    PAButton::paintEvent(e);
    if (m_Type == PARAM_BLANK) return;
    QPainter painter(this);
    // PAButton has already painted the artwork, so this opacity fades only the text.
    if (!isEnabled()) painter.setOpacity(0.3);
    const QColor colour(currentState() == 1 ? "#FFFFFF" : "#bebebe");
    // Splitting an empty title still gives one empty line, so a button that isn't clickable takes
    // the single-line branch.
    const QStringList lines = getTitle().split(QLatin1Char('\n'));
    if (lines.size() == 1) {
        (void)DrawHelper::drawText(painter, rect(), lines[0], 8, colour, Qt::AlignCenter);
        return;
    }
    // Lines a fixed pitch apart, the block centred.
    const int top = (height() - kLinePitch * lines.size()) / 2;
    // With two lines, as in "MIX" over "SEND", the first row starts one pitch above the middle and
    // the second at the middle.
    for (int i = 0; i < lines.size(); ++i)
        (void)DrawHelper::drawText(painter, QRect(0, top + i * kLinePitch, width(), kLinePitch), lines[i], 8, colour,
                                   Qt::AlignCenter);
}

// ------------------------------------------------------------ send button

Widget_ChLinkSendButton::Widget_ChLinkSendButton(ButtonShape shape, ParamType type, unsigned int sendIndex,
                                                 const OrvaneChInfo& destination, QWidget* parent,
                                                 unsigned int groupId)
    : Widget_ChLinkParamButtonBase(parent), m_Type(clampSend(type)), m_SendIndex(sendIndex),
      m_Destination(destination) {
    resize(kWidth, kHeight);
    addShapeStates("bt_sendparam", shape, m_Type == PARAM_BLANK);
    (void)setGroupId(groupId);
    if (m_Type == PARAM_BLANK) setClickable(false);
    // The destination's name has its own slot. setGroupId rebinds only SLOT_FLAG, so the name
    // stays bound even in group 0.
    setParameterName(QString::fromStdString(m_Destination.toString(0)) + QLatin1String("/Label:0/Name:0"), SLOT_NAME,
                     true);
}

const char* Widget_ChLinkSendButton::getTargetString(ParamType type) { return kSendTargets[clampSend(type)]; }

QString Widget_ChLinkSendButton::getChName() const { return modelValueText(SLOT_NAME); }

kerr_t Widget_ChLinkSendButton::setupModel() {
    const char* target = getTargetString(m_Type);
    // The send index selects the destination within the group, so buttons of one type differ only
    // in the first level's index.
    setParameterName(target != nullptr ? flagAddress(groupId(), target, m_SendIndex) : QStringLiteral(" "), SLOT_FLAG,
                     true);
    return 0;
}

kerr_t Widget_ChLinkSendButton::setLinkState(bool on) {
    // The API takes the group, target and index separately, not the address from flagAddress; they
    // must be the same three that setupModel uses, or the button would show one flag and set
    // another.
    return MMSFUNC::ChannelLinkAPI::getInstance().setLinkParameterFlag(kInputGroups, groupId(),
                                                                       getTargetString(m_Type), m_SendIndex, on);
}

void Widget_ChLinkSendButton::mouseReleaseEvent(QMouseEvent* e) {
    PAButton::mouseReleaseEvent(e);
    (void)setLinkState(currentState() == 0);
}

kerr_t Widget_ChLinkSendButton::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    (void)Widget_ChLinkParamButtonBase::modelValueChanged(slot, data);
    // A new name changes only the text, so a repaint is enough and the state is left alone.
    if (slot == SLOT_NAME) update();
    return 0;
}

void Widget_ChLinkSendButton::paintEvent(QPaintEvent* e) {
    PAButton::paintEvent(e);
    if (m_Type == PARAM_BLANK) return;
    QPainter painter(this);
    if (!isEnabled()) painter.setOpacity(0.3);
    // The text sits in two boxes, the channel's own designation in rows 2 to 19 and its label name
    // in rows 17 to 36. They share three rows, so moving or enlarging either can make the texts
    // collide.
    const QColor colour(currentState() == 1 ? "#000000" : "#bababa");
    (void)DrawHelper::drawText(painter, QRect(4, 2, 62, 18), QString::fromStdString(m_Destination.toString(5)), 4,
                               colour, Qt::AlignLeft | Qt::AlignVCenter);
    (void)DrawHelper::drawText(painter, QRect(4, 17, 73, 20), getChName(), 11, colour, Qt::AlignLeft | Qt::AlignVCenter);
}

}  // namespace ORVANE
