/*
 * Implements the ON key of an automixer channel, which blinks while the channel is on and the
 * master of its group is bypassed. The key listens to four parameters, and updateBlinkTimer()
 * turns their values into at most one registration with a timer shared by all keys. That timer
 * runs while at least one key is registered, and its single phase makes the blinking keys flip
 * together. Painting reads the phase and never changes the button's own state.
 */
#include "OrvaneGUI/Service/Widget_AutomixerOnButton.h"

#include <QPainter>
#include <QTimerEvent>

#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"

namespace ORVANE {

using UIWidgets::PaintStateInfo;

namespace {

const char* const kAutomixerOnImages[4] = {":/Common/Button/bt_small_off", ":/Common/Button/bt_small_off_handled",
                                           ":/Common/Button/bt_small_on", ":/Common/Button/bt_small_on_handled"};
// The position is the slot number given to setParameterName(), so the order must agree with the
// SLOT_ constants.
const char* const kAutomixerOnSlots[4] = {"#SEL_CH/AutoMixer:0/On:0", "#SEL_CH/AutoMixer:0/Group:0",
                                          "/Setup/Automixer:0/Master:0/Bypass:0",
                                          "/Setup/Automixer:0/Master:1/Bypass:0"};

PaintStateInfo automixerOnLook(unsigned int state) {
    PaintStateInfo look;
    look.fontId = 13;
    look.textColor = QColor(state == 0 ? "#dadada" : "#181818");
    look.imageType = PaintStateInfo::IMAGE_TYPE_9PARTS;
    look.background = kAutomixerOnImages[state == 0 ? 0 : 2];
    look.handledBackground = kAutomixerOnImages[state == 0 ? 1 : 3];
    return look;
}

// The key's two looks, one copy for every key's painting.
const PaintStateInfo& automixerOnLooks(unsigned int state) {
    static const PaintStateInfo looks[2] = {automixerOnLook(0), automixerOnLook(1)};
    return looks[state == 0 ? 0 : 1];
}

}  // namespace

// Replaces the placeholder wherever it occurs, so "#SEL_CH/AutoMixer:0/On:0" becomes the channel
// text followed by "/AutoMixer:0/On:0". Other addresses stay as they are, and the result is true
// either way.
bool expandOwnChannel(const OrvaneChInfo& channel, QString& address) {
    if (address.contains(QLatin1String("#SEL_CH")))
        address.replace(QLatin1String("#SEL_CH"), QString::fromStdString(channel.toString(0)));
    return true;
}

// ---- the blink timer --------------------------------------------------------------

OrvaneAutomixerChOnBlinkTimer* OrvaneAutomixerChOnBlinkTimer::getInstance() {
    // Created by the first call. Qt timers must be started and stopped in their object's thread,
    // so that call has to come from the GUI thread.
    static OrvaneAutomixerChOnBlinkTimer instance;
    return &instance;
}

OrvaneAutomixerChOnBlinkTimer::~OrvaneAutomixerChOnBlinkTimer() {
    if (m_timerId != 0) killTimer(m_timerId);
    m_timerId = 0;
}

// The first user starts the timer and later ones are just counted. Each call needs one matching
// removeUser().
void OrvaneAutomixerChOnBlinkTimer::addUser() {
    if (m_timerId == 0) m_timerId = startTimer(kBlinkPeriodMs, Qt::CoarseTimer);
    ++m_userCount;
}

void OrvaneAutomixerChOnBlinkTimer::removeUser() {
    if (m_timerId == 0 || m_userCount == 0) return;
    if (--m_userCount == 0) {
        killTimer(m_timerId);
        // 0 marks the timer as stopped, which lets the next addUser() start it again. The blink
        // phase keeps its last value.
        m_timerId = 0;
    }
}

void OrvaneAutomixerChOnBlinkTimer::timerEvent(QTimerEvent* e) {
    if (e == nullptr || e->timerId() != m_timerId || m_timerId == 0) return;
    // Flipped before the signal, so that the repaints it asks for see the new phase.
    m_blinkOn = !m_blinkOn;
    emit blink();
}

// ---- the key ----------------------------------------------------------------------

Widget_AutomixerOnButton::Widget_AutomixerOnButton(UIWidgets::PAWidget* parent, const OrvaneChInfo& channel)
    : PAButton(parent, ToggleOnRelease, QString(), 0), m_chInfo(channel) {
    setObjectName(QStringLiteral("Widget_AutomixerOnButton"));
    UIWidgets::StyleCollection& style = UIWidgets::StyleCollection::getInstance();
    for (const char* image : kAutomixerOnImages) (void)style.addImage(QLatin1String(image), true);
    for (unsigned int s = 0; s < 2; ++s) {
        // The text colours below repeat those in automixerOnLook(); change both together.
        const PaintStateInfo& look = automixerOnLooks(s);
        (void)addState(KVariant((int)s), look.fontId, s == 0 ? "#dadada" : "#181818", nullptr, nullptr,
                       look.imageType, look.background, look.handledBackground);
    }
    for (unsigned int i = 0; i < 4; ++i) setParameterName(QLatin1String(kAutomixerOnSlots[i]), i, true);
    // Each key stays connected for life, blinking or not; registration only decides whether the
    // timer runs.
    connect(OrvaneAutomixerChOnBlinkTimer::getInstance(), &OrvaneAutomixerChOnBlinkTimer::blink, this,
            QOverload<>::of(&QWidget::update));
    (void)setOpaquePaint(false);
}

Widget_AutomixerOnButton::~Widget_AutomixerOnButton() {
    // Without this the user count would never return to zero and the timer would keep running.
    if (m_blinkRegistered) OrvaneAutomixerChOnBlinkTimer::getInstance()->removeUser();
    m_blinkRegistered = false;
}

void Widget_AutomixerOnButton::setChInfo(const OrvaneChInfo& channel) {
    // The channel must be set before the addresses are resolved again, and the blink check comes
    // last to read the new values.
    m_chInfo = channel;
    (void)refreshAddress(true);
    (void)updateBlinkTimer();
    update();
}

kerr_t Widget_AutomixerOnButton::refresh() {
    (void)updateBlinkTimer();
    update();
    return 0;
}

bool Widget_AutomixerOnButton::getGroup() const {
    const KVariant group = modelValue(SLOT_GROUP);
    return group.isValid() && modelValueUInt(SLOT_GROUP) != 0;
}

// With On set and group 1, only the bypass of Master:1 makes the key blink. An invalid group
// counts as group 0 and looks at Master:0.
bool Widget_AutomixerOnButton::isBlink() const {
    if (!modelValueBool(SLOT_ON)) return false;
    const KVariant group = modelValue(SLOT_GROUP);
    const unsigned int bypass = group.isValid() && modelValueUInt(SLOT_GROUP) != 0 ? SLOT_BYPASS_B : SLOT_BYPASS_A;
    return modelValueBool(bypass);
}

kerr_t Widget_AutomixerOnButton::updateBlinkTimer() {
    OrvaneAutomixerChOnBlinkTimer* timer = OrvaneAutomixerChOnBlinkTimer::getInstance();
    if (isBlink()) {
        // The flag keeps repeated calls from registering the same key twice.
        if (!m_blinkRegistered) {
            timer->addUser();
            m_blinkRegistered = true;
        }
    } else if (m_blinkRegistered) {
        timer->removeUser();
        m_blinkRegistered = false;
    }
    return 0;
}

bool Widget_AutomixerOnButton::evaluateParameterAddress(const UIWidgets::PAWidget&, QString& address) const {
    return expandOwnChannel(m_chInfo, address);
}

kerr_t Widget_AutomixerOnButton::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t r = PAButton::modelValueChanged(slot, data);
    if (slot <= SLOT_BYPASS_B) (void)updateBlinkTimer();
    return r;
}

kerr_t Widget_AutomixerOnButton::changeState(int state, bool notify) {
    const kerr_t r = PAButton::changeState(state, notify);
    (void)updateBlinkTimer();
    return r;
}

void Widget_AutomixerOnButton::paintEvent(QPaintEvent*) {
    int state = currentState();
    // The shared phase stands in for the state during this painting only.
    if (isBlink()) state = OrvaneAutomixerChOnBlinkTimer::getInstance()->blinkOn() ? 1 : 0;
    QPainter p(this);
    if (!isEnabled()) {
        // Filled before the opacity drops, so the grey is solid and only the key on top is faint.
        UIWidgets::DrawHelper::fillRect(p, rect(), QColor("#444444"));
        p.setOpacity(0.3);
    }
    if (state != 0 && state != 1) return;
    (void)UIWidgets::DrawHelper::drawButton(p, rect(), 0x84, QStringLiteral("ON"), automixerOnLooks((unsigned)state),
                                            isHandled(), false, -1);
}

}  // namespace ORVANE
