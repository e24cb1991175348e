#include "OrvaneGUI/Common/Widget_FaderOnButton.h"

#include <QPainter>
#include <QTimerEvent>

#include "UI/GUISystem/gui_DrawHelper.h"

namespace ORVANE {

using UIWidgets::DrawHelper;

// ---- the shared blink -----------------------------------------------------------

OrvaneChOnBlinkTimer* OrvaneChOnBlinkTimer::getInstance() {
    static OrvaneChOnBlinkTimer* timer = new OrvaneChOnBlinkTimer;
    return timer;
}

void OrvaneChOnBlinkTimer::registerKey() {
    if (m_TimerId == 0) m_TimerId = startTimer(kIntervalMs, Qt::CoarseTimer);
    ++m_Count;
}

void OrvaneChOnBlinkTimer::unregisterKey() {
    if (m_Count > 0) --m_Count;
    if (m_Count == 0 && m_TimerId != 0) {
        killTimer(m_TimerId);
        m_TimerId = 0;
    }
}

void OrvaneChOnBlinkTimer::timerEvent(QTimerEvent* e) {
    if (e->timerId() != m_TimerId) return;
    m_Phase = !m_Phase;
    emit blink();
}

// ---- the key --------------------------------------------------------------------

Widget_FaderOnButton::Widget_FaderOnButton(UIWidgets::PAWidget* parent, const OrvaneChInfo& channel,
                                           const QVector<UIWidgets::PaintStateInfo>& states, Behavior behaviour,
                                           int scrollWaitTime)
    : PAButton(parent, ToggleOnRelease, QString(), scrollWaitTime),
      m_Channel(channel),
      m_States(states),
      m_Behaviour(behaviour) {
    setObjectName(QStringLiteral("Widget_FaderOnButton"));
    for (int i = 0; i < m_States.size(); ++i) {
        const UIWidgets::PaintStateInfo& s = m_States[i];
        const QByteArray colour = s.textColor.isValid() ? s.textColor.name().toLatin1() : QByteArray();
        (void)addState(KVariant(i), s.fontId, s.textColor.isValid() ? colour.constData() : nullptr, s.icon,
                       s.handledIcon, s.imageType, s.background, s.handledBackground);
    }
    setParameterName(QStringLiteral("/ConsoleSetup/Common:0/SendsOnFader:0/TargetBus:0"), SLOT_SOF_TARGET, false);
    setParameterName(QStringLiteral("/Mixing/DCA/Fader/On"), SLOT_DCA_ON, false);
    connect(OrvaneChOnBlinkTimer::getInstance(), &OrvaneChOnBlinkTimer::blink, this,
            static_cast<void (QWidget::*)()>(&QWidget::update));
    (void)setOpaquePaint(false);
    // Bound to its channel from the start; setChInfo rebinds.
    (void)refreshEvent();
}

Widget_FaderOnButton::~Widget_FaderOnButton() {
    if (m_BlinkRegistered) OrvaneChOnBlinkTimer::getInstance()->unregisterKey();
}

int Widget_FaderOnButton::getMuteGroup(int category) {
    switch (category) {
    case OrvaneChInfo::CH_CAT_INPUT:
    case OrvaneChInfo::CH_CAT_INPUT_EXT:
    case OrvaneChInfo::CH_CAT_STIN: return 0;
    case OrvaneChInfo::CH_CAT_FX_RTN: return 1;
    default: return 2;
    }
}

QString Widget_FaderOnButton::rootName() const {
    switch (m_Channel.getCategory()) {
    case OrvaneChInfo::CH_CAT_INPUT:
    case OrvaneChInfo::CH_CAT_INPUT_EXT: return QStringLiteral("InputChannel");
    case OrvaneChInfo::CH_CAT_STIN: return QStringLiteral("StInChannel");
    case OrvaneChInfo::CH_CAT_FX_RTN: return QStringLiteral("FxRtnChannel");
    default: return QString();
    }
}

int Widget_FaderOnButton::channelIndex() const {
    int index = m_Channel.getId();
    if (m_Channel.getCategory() == OrvaneChInfo::CH_CAT_INPUT_EXT) index += OrvaneChInfo::getInputChNum();
    return index;
}

bool Widget_FaderOnButton::validTarget(unsigned target) const {
    switch (m_Channel.getCategory()) {
    case OrvaneChInfo::CH_CAT_INPUT:
    case OrvaneChInfo::CH_CAT_STIN:
    case OrvaneChInfo::CH_CAT_FX_RTN: return target >= 1 && target <= 18;
    case OrvaneChInfo::CH_CAT_AUX:
    case OrvaneChInfo::CH_CAT_STEREO: return target == 17 || target == 18;
    default: return false;
    }
}

kerr_t Widget_FaderOnButton::setChInfo(const OrvaneChInfo& channel) {
    m_Channel = channel;
    return refreshEvent();
}

kerr_t Widget_FaderOnButton::refreshEvent() {
    m_Flags = 0;
    (void)updateSendsOnFaderMode();
    const QString ch = QString::fromStdString(m_Channel.toString(1));
    const int cat = m_Channel.getCategory();
    QString on;
    if (cat == OrvaneChInfo::CH_CAT_MONITOR) {
        on = QStringLiteral("/Setup/Monitor:0/Out:0/On:0");
    } else {
        QString suffix = QStringLiteral("/Fader:0/On:0");
        const unsigned t = getSendsOnFaderTarget();
        if (m_Behaviour == BEHAVIOR_SENDS_ON_FADER && validTarget(t)) {
            if (t <= 8)
                suffix = QStringLiteral("/ToMix:%1/On:0").arg(t - 1);
            else if (t <= 14)
                suffix = QStringLiteral("/ToStMix:%1/On:0").arg(2 * t - 18);
            else if (t <= 16)
                suffix = QStringLiteral("/ToFX:%1/On:0").arg(t - 15);
            else
                suffix = QStringLiteral("/ToMatrix:%1/On:0").arg(t - 17);
        }
        on = QStringLiteral("/Mixing/") + ch + suffix;
    }
    setParameterName(on, SLOT_ON, false);
    m_MuteKind = getMuteGroup(cat);
    if (cat >= OrvaneChInfo::CH_CAT_INPUT && cat <= OrvaneChInfo::CH_CAT_FX_RTN) {
        const QString root = rootName();
        setParameterName(QStringLiteral("/Mixing/") + root + QStringLiteral("/DCAGroup/Assign"), SLOT_DCA_ASSIGN, false);
        setParameterName(QStringLiteral("/Mixing/") + root + QStringLiteral("/MuteGroup/Assign"), SLOT_MUTE_ASSIGN,
                         false);
        setParameterName(QStringLiteral("/Setup/MuteMaster/On"), SLOT_MUTE_MASTER, false);
        setParameterName(QStringLiteral("/Setup/MuteSafe:0/") + ch + QStringLiteral("/On:0"), SLOT_MUTE_SAFE, false);
        setParameterName(QStringLiteral("/Volatile/MuteTemporaryOff:0/") + ch + QStringLiteral("/On:0"),
                         SLOT_TEMPORARY_ON, false);
        (void)setStateCache(isDCAChOff(), FLAG_DCA_OFF);
        (void)setStateCache(isMuteOn(), FLAG_MUTED);
    } else {
        // Other channels have no groups: nothing of an earlier channel stays bound.
        for (unsigned slot : {SLOT_MUTE_MASTER, SLOT_MUTE_SAFE, SLOT_TEMPORARY_ON, SLOT_DCA_ASSIGN, SLOT_MUTE_ASSIGN})
            if (slot < slotCount()) setParameterName(QString(""), slot, false);
    }
    (void)updateBlinkTimer();
    update();
    return 0;
}

bool Widget_FaderOnButton::isChOn() const { return modelValueUInt(SLOT_ON) != 0; }
bool Widget_FaderOnButton::isMuteSafe() const { return slotCount() > SLOT_MUTE_SAFE && modelValueUInt(SLOT_MUTE_SAFE) != 0; }
bool Widget_FaderOnButton::isTemporaryChOn() const {
    return slotCount() > SLOT_TEMPORARY_ON && modelValueUInt(SLOT_TEMPORARY_ON) != 0;
}

unsigned Widget_FaderOnButton::getSendsOnFaderTarget() const {
    const unsigned t = modelValueUInt(SLOT_SOF_TARGET);
    return t > kMaxTarget ? kMaxTarget : t;
}

bool Widget_FaderOnButton::isDisplayCategory() const {
    return m_Channel.IsInputChannel() || m_Channel.IsOutputChannel();
}

bool Widget_FaderOnButton::isDCAChOff() const {
    const int dcas = OrvaneChInfo::getDCAChNum();
    const QString root = rootName();
    if (dcas <= 0 || root.isEmpty()) return false;
    const int index = channelIndex();
    for (int d = 0; d < dcas; ++d) {
        const QString assign = QStringLiteral("/Mixing/%1:%2/DCAGroup:%3/Assign:0").arg(root).arg(index).arg(d);
        if (modelValue(assign).toUInt32() == 0) continue;
        if (modelValue(QStringLiteral("/Mixing/DCA:%1/Fader:0/On:0").arg(d)).toUInt32() == 0) return true;
    }
    return false;
}

bool Widget_FaderOnButton::isMuteOn() const {
    if (isMuteSafe() || m_MuteKind == 2) return false;
    const QString root = rootName();
    const int index = channelIndex();
    for (int g = 0; g < kMuteGroups; ++g) {
        if (modelValue(QStringLiteral("/Setup/MuteMaster:%1/On:0").arg(g)).toUInt32() == 0) continue;
        if (modelValue(QStringLiteral("/Mixing/%1:%2/MuteGroup:%3/Assign:0").arg(root).arg(index).arg(g)).toUInt32() !=
            0)
            return true;
    }
    return false;
}

bool Widget_FaderOnButton::isBlink() const {
    if (!isChOn()) return false;
    return (m_Flags & FLAG_DCA_OFF) != 0 || ((m_Flags & FLAG_MUTED) != 0 && !isTemporaryChOn());
}

kerr_t Widget_FaderOnButton::setTemporaryChOn(bool on) { return setModelValue(KVariant(on ? 1u : 0u), SLOT_TEMPORARY_ON); }

kerr_t Widget_FaderOnButton::setStateCache(bool set, unsigned char mask) {
    if (set)
        m_Flags |= mask;
    else
        m_Flags &= (uint8_t)~mask;
    return 0;
}

kerr_t Widget_FaderOnButton::updateSendsOnFaderMode() {
    if (m_Behaviour != BEHAVIOR_SENDS_ON_FADER) return 0;
    m_SendDisabled = false;
    const unsigned t = getSendsOnFaderTarget();
    const int product = OrvaneChInfo::getProductType();
    const bool platform = product == 0 || product == 5 || product == 6;
    if (!platform && (t == 15 || t == 16) && m_Channel.getCategory() == OrvaneChInfo::CH_CAT_FX_RTN)
        m_SendDisabled = true;
    setEnabled(!m_SendDisabled);
    return 0;
}

kerr_t Widget_FaderOnButton::updateBlinkTimer() {
    const bool blink = isBlink();
    if (blink == m_BlinkRegistered) return 0;
    m_BlinkRegistered = blink;
    if (blink)
        OrvaneChOnBlinkTimer::getInstance()->registerKey();
    else
        OrvaneChOnBlinkTimer::getInstance()->unregisterKey();
    return 0;
}

kerr_t Widget_FaderOnButton::changeState(int index, bool confirm) {
    kerr_t rc = 0;
    if (m_Behaviour == BEHAVIOR_PLAIN) return PAButton::changeState(index, confirm);
    if (m_Behaviour == BEHAVIOR_SENDS_ON_FADER && getSendsOnFaderTarget() != 0) {
        if (m_SendDisabled) return 0;
        rc = PAButton::changeState(index, confirm);
    } else if ((m_Flags & FLAG_DCA_OFF) != 0) {
        return 0;
    } else if ((m_Flags & FLAG_MUTED) != 0) {
        rc = setTemporaryChOn(!isTemporaryChOn());
    } else {
        rc = PAButton::changeState(index, confirm);
    }
    (void)updateBlinkTimer();
    update();
    return rc;
}

kerr_t Widget_FaderOnButton::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    (void)PAButton::modelValueChanged(slot, data);
    if (slot == SLOT_MUTE_MASTER || slot == SLOT_MUTE_SAFE || slot == SLOT_MUTE_ASSIGN)
        (void)setStateCache(isMuteOn(), FLAG_MUTED);
    else if (slot == SLOT_DCA_ON || slot == SLOT_DCA_ASSIGN)
        (void)setStateCache(isDCAChOff(), FLAG_DCA_OFF);
    else if (slot == SLOT_SOF_TARGET)
        (void)refreshEvent();
    return updateBlinkTimer();
}

int Widget_FaderOnButton::lookIndex() const {
    if (!isDisplayCategory()) return -1;
    if (m_Behaviour == BEHAVIOR_SENDS_ON_FADER && getSendsOnFaderTarget() != 0)
        return m_SendDisabled ? 1 : currentState();
    if (isBlink()) return OrvaneChOnBlinkTimer::getInstance()->phase() ? 1 : 0;
    if ((m_Flags & FLAG_MUTED) != 0) return isTemporaryChOn() ? 1 : 0;
    return isChOn() ? 1 : 0;
}

void Widget_FaderOnButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect vp = painter.viewport();
    const int look = lookIndex();
    if (look < 0) {
        if (!m_States.isEmpty()) DrawHelper::drawBackground(painter, vp, m_States[0].imageType, m_States[0].background);
        return;
    }
    if (!isEnabled()) {
        DrawHelper::fillRect(painter, vp, QColor("#444444"));
        painter.setOpacity(0.3);
    }
    if (look < m_States.size())
        (void)DrawHelper::drawButton(painter, vp, Qt::AlignCenter, QStringLiteral("ON"), m_States[look], isHandled());
}

}  // namespace ORVANE
