/*
 * Shows the warning manager's current message in a box that slides up from the bottom of its layer
 * while fading in, and slides back down when no message is left. Signals from the GUI root only
 * start the movement and request a repaint; the text and level are fetched in paintEvent().
 * Position and opacity run as a pair with the same duration and direction, and the position
 * animation alone is asked for the state of both. A click cancels the message at the manager
 * rather than moving the box.
 */
#include "OrvaneGUI/View_SystemMessage.h"

#include <math.h>
#include <string.h>

#include <QMouseEvent>
#include <QPainter>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/OrvaneGUIBridgeThread.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

namespace {

const char kBackground[] = ":/Common/Warning/wrg_bg";
const char* const kIcons[3] = {":/Common/Warning/wrg_icon_info", ":/Common/Warning/wrg_icon_warn",
                               ":/Common/Warning/wrg_icon_error"};
const unsigned int kTextFont = 12;
const int kIconLeft = 17;

}  // namespace

View_SystemMessage::View_SystemMessage(UIWidgets::ViewInfo& info, QWidget* parent)
    : View(info, parent), m_PositionAnimation(), m_OpacityAnimation() {
    setObjectName(QStringLiteral("View_SystemMessage"));
    (void)setOpaquePaint(false);
    const UIWidgets::ViewLayer& layer = getGUISystem().viewLayer(info.layerName());
    // The size must be fixed before m_X is worked out, since centring uses width(): a box of 800
    // in a layer of 1000 starts at x = 100.
    setFixedSize(kWidth, kHeight);
    const QRect r = layer.rect();
    m_X = (r.width() - width()) / 2;
    m_Bottom = r.bottom();

    m_PositionAnimation.setTargetObject(this);
    m_PositionAnimation.setPropertyName("pos");
    m_PositionAnimation.setDuration(kAnimationMs);
    m_PositionAnimation.setEasingCurve(QEasingCurve::InOutQuad);
    m_PositionAnimation.setDirection(QAbstractAnimation::Forward);
    // Time 0 is the hidden end at the layer's bottom and kAnimationMs the shown end at its top.
    // Running forward brings the box in, running backward takes it out, and the opacity below
    // follows the same scale.
    m_PositionAnimation.setStartValue(QPoint(m_X, r.bottom()));
    m_PositionAnimation.setEndValue(QPoint(m_X, r.top()));

    m_OpacityAnimation.setTargetObject(this);
    m_OpacityAnimation.setPropertyName("opacity");
    m_OpacityAnimation.setDuration(kAnimationMs);
    m_OpacityAnimation.setEasingCurve(QEasingCurve::Linear);
    m_OpacityAnimation.setDirection(QAbstractAnimation::Forward);
    m_OpacityAnimation.setStartValue(0.0);
    m_OpacityAnimation.setEndValue(1.0);

    if (OrvaneGUISystem* root = findOrvaneGUISystem()) {
        connect(root, &OrvaneGUISystem::notifyWarningMessage, this, &View_SystemMessage::notifiedMessage);
        connect(root, &OrvaneGUISystem::emptiedWarningMessage, this, &View_SystemMessage::closeMessage);
    }
    // A paint can come before the first message, and it then draws this empty text.
    memset(m_MessageText, 0, sizeof m_MessageText);
    m_NoticesPassClicks = OrvaneProductInfo::getInstance()->applicationType() == APPLICATION_EDITOR;
}

View_SystemMessage::~View_SystemMessage() {
    m_PositionAnimation.stop();
    m_OpacityAnimation.stop();
}

kerr_t View_SystemMessage::eventOpen(const QRect&, const UIWidgets::ViewOptions&) {
    // Parks the box at the start value of the position animation, so the first slide begins
    // without a jump.
    move(m_X, m_Bottom);
    return UIWidgets::RES_NONE;
}

kerr_t View_SystemMessage::eventClose() { return UIWidgets::RES_NONE; }

void View_SystemMessage::setOpacity(double value) {
    if (value == m_Opacity) return;  // a NaN on either side compares unequal
    m_Opacity = value;
    update();
    emit opacityChanged();
}

void View_SystemMessage::startBoth() {
    // KeepWhenStopped matters because the animations are members: Qt must not delete them when
    // they finish, and they are started again for later messages.
    m_PositionAnimation.start(QAbstractAnimation::KeepWhenStopped);
    m_OpacityAnimation.start(QAbstractAnimation::KeepWhenStopped);
}

void View_SystemMessage::setDirections(QAbstractAnimation::Direction direction) {
    m_PositionAnimation.setDirection(direction);
    m_OpacityAnimation.setDirection(direction);
}

// Expects the new direction to be set already. A stopped pair starts from the end that belongs to
// that direction; a running one keeps its current time, so a box turned back after 100 ms needs
// 100 ms to return.
void View_SystemMessage::turnAround() {
    switch (m_PositionAnimation.state()) {
    case QAbstractAnimation::Stopped: startBoth(); break;
    case QAbstractAnimation::Paused: m_PositionAnimation.resume(); break;
    case QAbstractAnimation::Running:
        // Goes on from where it is, now the other way.
        m_PositionAnimation.pause();
        m_PositionAnimation.resume();
        break;
    }
}

kerr_t View_SystemMessage::startIncoming() {
    if (m_PositionAnimation.direction() == QAbstractAnimation::Backward) {
        setDirections(QAbstractAnimation::Forward);
        turnAround();
        return UIWidgets::RES_NONE;
    }
    // Already heading in: a box that is fully shown stays where it is, so a further message only
    // changes the text. On first use the time is 0 and the state stopped, which starts the pair.
    const bool fullyIn = m_PositionAnimation.currentTime() == kAnimationMs;
    if (m_PositionAnimation.state() == QAbstractAnimation::Stopped && !fullyIn)
        startBoth();
    else if (m_PositionAnimation.state() == QAbstractAnimation::Paused && !fullyIn)
        m_PositionAnimation.resume();
    return UIWidgets::RES_NONE;
}

kerr_t View_SystemMessage::startOutgoing() {
    if (m_PositionAnimation.direction() == QAbstractAnimation::Forward) {
        setDirections(QAbstractAnimation::Backward);
        turnAround();
        return UIWidgets::RES_NONE;
    }
    // The mirror case: time 0 means the box is already out, so a repeated close does not play the
    // slide again.
    const bool fullyOut = m_PositionAnimation.currentTime() == 0;
    if (m_PositionAnimation.state() == QAbstractAnimation::Stopped && !fullyOut)
        startBoth();
    else if (m_PositionAnimation.state() == QAbstractAnimation::Paused && !fullyOut)
        m_PositionAnimation.resume();
    return UIWidgets::RES_NONE;
}

void View_SystemMessage::notifiedMessage() {
    (void)startIncoming();
    update();
}

void View_SystemMessage::closeMessage() {
    (void)startOutgoing();
    update();
}

// The box stays until closeMessage() is signalled, so if another message is waiting it can take
// this one's place.
void View_SystemMessage::mouseReleaseEvent(QMouseEvent* e) {
    (void)WMSG::WarningManager::getInstance()->cancelPriorMessage();
    e->accept();
}

// Copies as much text as fits with its terminator and returns the byte count without it. Null text
// gives an empty string; a null or zero-sized buffer is left untouched.
unsigned int View_SystemMessage::copyUtf8Prefix(char* out, unsigned int size, const char* text) {
    if (!out || size == 0) return 0;
    unsigned int n = 0;
    if (text) {
        n = (unsigned int)strnlen(text, size - 1);
        if (n < strlen(text)) {
            // Cut inside a sequence: drop its lead byte and continuations.
            unsigned int lead = n;
            while (lead > 0 && ((unsigned char)text[lead] & 0xC0) == 0x80) --lead;
            // With size 4 and "ab" followed by a two-byte character, n is 3 and text[3] is a
            // continuation byte; lead steps back to 2 and only "ab" is copied. If text[n] starts a
            // character, the cut is already clean and nothing more is dropped.
            n = lead;
        }
        memcpy(out, text, n);
    }
    out[n] = '\0';
    return n;
}

void View_SystemMessage::paintEvent(QPaintEvent*) {
    WMSG::WarningManager* manager = WMSG::WarningManager::getInstance();
    char id[40];
    // When no message is left, the last text and level are kept, so the box does not go blank
    // while it slides out.
    if (manager->getPriorMessageId(id, sizeof id) >= 0) {
        unsigned int level = 0;
        unsigned int duration = 0;
        char text[256];
        if (manager->getMessage(level, duration, text, sizeof text, id) < 0) {
            level = 0;
            text[0] = '\0';
        }
        m_MessageLevel = level;
        (void)copyUtf8Prefix(m_MessageText, sizeof m_MessageText, text);
    }
    QPainter p(this);
    p.setOpacity(m_Opacity);
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), QString::fromLatin1(kBackground));
    const unsigned int type = manager->level2type(m_MessageLevel);
    setAttribute(Qt::WA_TransparentForMouseEvents,
                 m_NoticesPassClicks && m_MessageLevel < WMSG::WARNING_POPUP_LEVEL && type == 0);
    QRect textArea(QPoint(47, 7), QPoint(741, 46));
    // Guards the three-entry icon table; other types are drawn without an icon and their text
    // starts at 47 instead of 57.
    if (type <= 2) {
        const QString icon = QString::fromLatin1(kIcons[type]);
        const QSize size = UIWidgets::DrawHelper::imageSize(icon);
        // Centres the icon in a band 40 high, then lifts it by one pixel: a height of 30 gives y =
        // 6 + 5 - 1 = 10.
        UIWidgets::DrawHelper::drawImage(p, QPoint(kIconLeft, 6 + (40 - size.height()) / 2 - 1), icon);
        textArea = QRect(QPoint(57, 7), QPoint(741, 46));
    }
    (void)UIWidgets::DrawHelper::drawText(p, textArea, QString::fromUtf8(m_MessageText), kTextFont,
                                          QColor(QStringLiteral("#dddddd")), Qt::AlignLeft | Qt::AlignVCenter);
}

}  // namespace ORVANE
