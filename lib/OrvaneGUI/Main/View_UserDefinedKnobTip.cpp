/*
 * Shows four knob panels in a strip that slides up into the layer's rectangle and back below it.
 * The watched parameter addresses hold a bank placeholder, so a bank change re-resolves them and
 * rebuilds the panels. Opening builds the panels and starts the slide; when the slide finishes,
 * the view is reported opened and the close timer starts. A timeout or touch only asks the GUI
 * system to close; eventClose then runs the same animation backwards, so that shared animation
 * must hold one finished connection at a time.
 */
#include "OrvaneGUI/Main/View_UserDefinedKnobTip.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTimerEvent>

#include "OrvaneGUI/Common/Widget_KnobTipItem.h"
#include "OrvaneGUI/Common/Widget_KnobTipItemFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_Events.h"

namespace ORVANE {

namespace {

// Panel elements of kind 12 are the user-defined knobs.
constexpr unsigned int kUdktKnobElement = 12;
// The panel types whose turn shows the tip: all but channel select (16).
constexpr unsigned int kUdktPopupTypes = 0x2FFFF;
constexpr int kUdktPanelGap = 8;
constexpr int kUdktPanelLeft = 31;
constexpr int kUdktPanelTop = 19;
const char kUdktBankSelect[] = "/ConsoleSetup/UserDefinedKnobs:0/BankSelect:0";
const char* const kUdktKnobTexts[] = {"Function", "Parameter1", "Parameter2"};

}  // namespace

const char View_UserDefinedKnobTip::kLayerName[] = "LayerKnobTip";

// The knob slots are registered once with the #UDKNOB placeholder, and evaluateParameterAddress
// fills in the bank, so a bank change needs no new registration. Knob 2 takes slots 7, 8 and 9.
View_UserDefinedKnobTip::View_UserDefinedKnobTip(UIWidgets::ViewInfo& info, QWidget* parent)
    : UIWidgets::View(info, parent), m_Slide(this, "pos") {
    setObjectName(QStringLiteral("View_UserDefinedKnobTip"));
    (void)setOpaquePaint(false);
    setFixedSize(getGUISystem().viewLayer(QLatin1String(kLayerName)).rect().size());
    m_Slide.setDuration(kSlideMs);
    m_Slide.setDirection(QAbstractAnimation::Forward);
    m_Slide.setStartValue(hiddenPoint());
    // Both ends are the hidden point until setPopup moves the end, so a tip opened by channel
    // select stays out of sight.
    m_Slide.setEndValue(hiddenPoint());
    setParameterName(QString::fromLatin1(kUdktBankSelect), SLOT_BANK_SELECT, true);
    for (unsigned int k = 0; k < kKnobNum; ++k)
        for (unsigned int t = 0; t < 3; ++t)
            setParameterName(QStringLiteral("#UDKNOB/Knob:%1/%2:0").arg(k).arg(QLatin1String(kUdktKnobTexts[t])),
                             functionSlot(k) + t, true);
}

// Just below the layer, where the tip starts and ends.
QPoint View_UserDefinedKnobTip::hiddenPoint() const {
    const QRect layer = getGUISystem().viewLayer(QLatin1String(kLayerName)).rect();
    return QPoint(layer.left(), layer.top() + layer.height());
}

QPoint View_UserDefinedKnobTip::shownPoint() const {
    return getGUISystem().viewLayer(QLatin1String(kLayerName)).rect().topLeft();
}

bool View_UserDefinedKnobTip::evaluateParameterAddress(const UIWidgets::PAWidget&, QString& address) const {
    if (address.contains(QLatin1String("#UDKNOB"))) {
        // Bank 0 stands in until the bank slot has data. With bank 2, "#UDKNOB/Knob:1/Function:0"
        // becomes "/ConsoleSetup/UserDefinedKnobs:0/Bank:2/Knob:1/Function:0".
        const unsigned int bank = modelData(SLOT_BANK_SELECT) != nullptr ? modelValueUInt(SLOT_BANK_SELECT) : 0u;
        address.replace(QStringLiteral("#UDKNOB"), QStringLiteral("/ConsoleSetup/UserDefinedKnobs:0/Bank:%1").arg(bank));
    }
    // Nothing above the tip expands its addresses further.
    return true;
}

QString View_UserDefinedKnobTip::slotText(unsigned int slot) const {
    return modelData(slot) != nullptr ? modelValueText(slot) : QString();
}

// Replaces the knob's panel with one made from its three current texts. The entry stays null when
// the factory makes no item, which the users of m_Panels must check for.
kerr_t View_UserDefinedKnobTip::constructKnobTipItem(unsigned int knob) {
    if (knob >= kKnobNum) return (kerr_t)0x80000000;
    const unsigned int slot = functionSlot(knob);
    const QString function = slotText(slot), parameter1 = slotText(slot + 1), parameter2 = slotText(slot + 2);
    delete m_Panels[knob];
    m_Panels[knob] = nullptr;
    Widget_KnobTipItemFactory factory;
    Widget_KnobTipItem* item = factory.create(this, knob, function, parameter1, parameter2);
    if (item != nullptr) {
        (void)item->initialize();
        item->move((int)knob * (item->width() + kUdktPanelGap) + kUdktPanelLeft, kUdktPanelTop);
        item->show();
    }
    m_Panels[knob] = item;
    return 0;
}

bool View_UserDefinedKnobTip::isPopupKnob(unsigned int knob) const {
    if (knob >= kKnobNum) return false;
    const unsigned int slot = functionSlot(knob);
    const unsigned int type = Widget_KnobTipItemFactory().getItemType(slotText(slot), slotText(slot + 1), QString());
    // The range test comes before the shift, which is defined only for small types. Type 16 shifts
    // the mask to 0x2, whose low bit is clear: no popup. Type 17 gives 0x1: popup.
    return type < Widget_KnobTipItemFactory::kTypeNum && ((kUdktPopupTypes >> type) & 1u) != 0;
}

bool View_UserDefinedKnobTip::isPopupKnob(const UIWidgets::ViewOptions& options) const {
    const unsigned int type = options.value(QStringLiteral("_EncoderEvtType")).toUInt();
    // A tick depends on which knob turned; a press pops the tip up for all knobs, and any other
    // event type opens it hidden.
    if (type == (unsigned int)UIWidgets::HUIEncoderEvent::EncoderTick)
        return isPopupKnob(options.value(QStringLiteral("_EncoderIndex")).toUInt());
    return type == (unsigned int)UIWidgets::HUIButtonEvent::ButtonPress;
}

kerr_t View_UserDefinedKnobTip::eventOpen(const QRect&, const UIWidgets::ViewOptions& options) {
    for (unsigned int k = 0; k < kKnobNum; ++k) (void)constructKnobTipItem(k);
    m_PoppedUp = isPopupKnob(options);
    startOpenAnimation(m_PoppedUp);
    // Only the channel selector acts on the turn that opened the tip.
    if (Widget_KnobTipItem* item = panel(options.value(QStringLiteral("_EncoderIndex")).toUInt()))
        (void)item->specificJobWhenOpen(options);
    // Pending, because the open completes only when the finished slide calls opened(); a hidden
    // open runs the 200 ms as well.
    return UIWidgets::RES_PENDING;
}

// Moves just the end value. The start stays the hidden point, so running the slide backwards ends
// out of sight.
void View_UserDefinedKnobTip::setPopup(bool popped) { m_Slide.setEndValue(popped ? shownPoint() : hiddenPoint()); }

void View_UserDefinedKnobTip::startOpenAnimation(bool popped) {
    m_Slide.setDirection(QAbstractAnimation::Forward);
    switch (m_Slide.state()) {
    case QAbstractAnimation::Stopped:
        setPopup(popped);
        m_Slide.start();
        break;
    case QAbstractAnimation::Paused:
        setPopup(popped);
        m_Slide.resume();
        break;
    case QAbstractAnimation::Running:
        // A slide under way, perhaps a closing one, goes on from its current time towards the new
        // end. Its old finished connection is dropped so that it cannot report closed().
        m_Slide.pause();
        disconnect(&m_Slide, nullptr, this, nullptr);
        setPopup(popped);
        m_Slide.resume();
        break;
    }
    // Clears earlier connections, so a second call before the slide ends, from a turn or press,
    // does not make opened() run twice.
    disconnect(&m_Slide, nullptr, this, nullptr);
    connect(&m_Slide, &QAbstractAnimation::finished, this, &UIWidgets::View::opened);
}

kerr_t View_UserDefinedKnobTip::eventOpened() {
    disconnect(&m_Slide, nullptr, this, nullptr);
    restartCloseTimer();
    return UIWidgets::RES_NONE;
}

void View_UserDefinedKnobTip::stopCloseTimer() {
    if (m_CloseTimer != 0) killTimer(m_CloseTimer);
    m_CloseTimer = 0;
}

void View_UserDefinedKnobTip::restartCloseTimer() {
    stopCloseTimer();
    m_CloseTimer = startTimer(kCloseMs, Qt::CoarseTimer);
}

void View_UserDefinedKnobTip::closeTip() {
    (void)getGUISystem().sendCloseViewEvent(QLatin1String(kLayerName), QString(), true);
}

void View_UserDefinedKnobTip::timerEvent(QTimerEvent* e) {
    if (e == nullptr || m_CloseTimer == 0 || e->timerId() != m_CloseTimer) return;
    // Qt timers repeat: left alive, this one would ask for the close again every 3000 ms.
    stopCloseTimer();
    closeTip();
}

// A touch anywhere on the tip closes it.
void View_UserDefinedKnobTip::mouseReleaseEvent(QMouseEvent*) {
    stopCloseTimer();
    closeTip();
}

kerr_t View_UserDefinedKnobTip::eventClose() {
    stopCloseTimer();
    // Slides back from wherever it stands.
    m_Slide.setDirection(QAbstractAnimation::Backward);
    // The slide runs back from its current time: closed 80 ms into the opening, the tip takes
    // about 80 ms to go down again.
    switch (m_Slide.state()) {
    case QAbstractAnimation::Stopped: m_Slide.start(); break;
    case QAbstractAnimation::Paused: m_Slide.resume(); break;
    case QAbstractAnimation::Running:
        m_Slide.pause();
        disconnect(&m_Slide, nullptr, this, nullptr);
        m_Slide.resume();
        break;
    }
    disconnect(&m_Slide, nullptr, this, nullptr);
    connect(&m_Slide, &QAbstractAnimation::finished, this, &UIWidgets::View::closed);
    return UIWidgets::RES_PENDING;
}

kerr_t View_UserDefinedKnobTip::eventClosed() {
    disconnect(&m_Slide, nullptr, this, nullptr);
    return UIWidgets::RES_NONE;
}

void View_UserDefinedKnobTip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    UIWidgets::DrawHelper::drawImage(painter, QPoint(0, 0), QStringLiteral(":/UDKnobTip/udkt_bg"));
}

bool View_UserDefinedKnobTip::panelEvent(QEvent* e) {
    if (e == nullptr || !UIWidgets::isPanelEventType(e->type())) return true;
    const UIWidgets::PanelId& id = static_cast<UIWidgets::HUIEvent*>(e)->panelId();
    if (id.function() != kUdktKnobElement || id.number() >= kKnobNum) return true;
    Widget_KnobTipItem* item = m_Panels[id.number()];
    if (item == nullptr) return true;
    (void)QCoreApplication::sendEvent(item, e);
    // Only an event handed to a panel restarts the countdown; those filtered out above leave it
    // alone.
    restartCloseTimer();
    return true;
}

bool View_UserDefinedKnobTip::panelEncoderTick(UIWidgets::HUIEncoderEvent* e) {
    // A tip opened out of sight comes up at the first tick of a popup knob; later ticks do not
    // start the slide again.
    if (e != nullptr && !m_PoppedUp && isPopupKnob(e->panelId().number())) {
        m_PoppedUp = true;
        startOpenAnimation(true);
    }
    return panelEvent(e);
}

bool View_UserDefinedKnobTip::panelButtonPress(UIWidgets::HUIButtonEvent* e) {
    if (!m_PoppedUp) {
        m_PoppedUp = true;
        startOpenAnimation(true);
    }
    return panelEvent(e);
}

// Hold, repeat and release reach the panel and restart the countdown, but do not raise a hidden
// tip.
bool View_UserDefinedKnobTip::panelButtonHold(UIWidgets::HUIButtonEvent* e) { return panelEvent(e); }
bool View_UserDefinedKnobTip::panelButtonRepeat(UIWidgets::HUIButtonEvent* e) { return panelEvent(e); }
bool View_UserDefinedKnobTip::panelButtonRelease(UIWidgets::HUIButtonEvent* e) { return panelEvent(e); }

kerr_t View_UserDefinedKnobTip::modelValueChanged(unsigned int slot, const ModelFramework::IModelData&) {
    if (slot == SLOT_BANK_SELECT) {
        (void)refreshAddress(true);
        // Each knob may do something else in the new bank, so all four panels are rebuilt, after
        // the address refresh.
        for (unsigned int k = 0; k < kKnobNum; ++k) (void)constructKnobTipItem(k);
        return 0;
    }
    // A knob's Function or Parameter1 rebuilds its panel; Parameter2 does not.
    const unsigned int knob = (slot - 1) / 3;
    // Slot 9 gives knob (9 - 1) / 3 = 2 and is its Parameter2, so it is skipped; slot 8 rebuilds
    // panel 2.
    if (knob < kKnobNum && slot != functionSlot(knob) + 2) (void)constructKnobTipItem(knob);
    return 0;
}

}  // namespace ORVANE
