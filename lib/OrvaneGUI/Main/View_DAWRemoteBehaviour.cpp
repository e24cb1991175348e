// The DAW-remote screen at work: the status on its keys, the automation keys
// of each DAW mode, giving way to the home view, the time display's focus
// and the captions it paints.
#include "OrvaneGUI/Main/View_DAWRemote.h"

#include <QEvent>
#include <QPainter>
#include <QTimeLine>

#include "OrvaneCore/OrvaneChStripCollection.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "UI/GUISystem/gui_Events.h"
#include "UI/GUISystem/gui_Result.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

namespace {

// The panel function number that panelButtonPress answers by leaving for the last home view.
const unsigned kDawHomeKey = 4;
// The share of the painter's opacity that the focus underline keeps at the faint end of its fade,
// so it dims without vanishing.
const float kDawUnderLineFloor = 0.3f;

}  // namespace

// The base view opens first. Sends on fader is then cleared, because a nonzero value in that slot
// makes modelValueChanged leave for the home view, and the navigation layer is asked to close.
kerr_t View_DAWRemote::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractMain::eventOpen(rect, options);
    (void)setModelValue(KVariant(0u), SLOT_SENDS_ON_FADER);
    (void)getGUISystem().sendCloseViewEvent(QStringLiteral("LayerNavigation"), QString(), true);
    bool ok = false;
    // The opener passes the bank in use before this screen, and eventClose puts it back. A missing
    // or unreadable option leaves ok false, and bank 0 is remembered instead.
    const unsigned bank = options.value(QStringLiteral("_PreFaderBankNo")).toUInt(&ok);
    m_preFaderBankNo = ok ? bank : 0;
    return r;
}

// Key i shows the status in slot firstSlot + i, so each key array must run in the order of its
// slots. A key without model data keeps its present state rather than falling to state 0.
void View_DAWRemote::showStates(unsigned firstSlot, UIWidgets::PAButton* const* keys, unsigned count) {
    for (unsigned i = 0; i < count; ++i)
        if (keys[i] != nullptr && modelData(firstSlot + i) != nullptr)
            (void)keys[i]->changeState((int)modelValueUInt(firstSlot + i), true);
}

// Brings the whole screen in line with the model in one pass; modelValueChanged afterwards handles
// one slot at a time.
kerr_t View_DAWRemote::eventRefresh() {
    const kerr_t r = View_AbstractMain::eventRefresh();
    (void)updateAutoModeButtons();
    showStates(SLOT_TRANSPORT, m_transportButtons, kTransportNum);
    showStates(SLOT_SWITCH, m_switchButtons, kSwitchNum);
    showStates(SLOT_ENCODER, m_encoderButtons, kEncoderNum);
    if (m_timeCodeLabel != nullptr) m_timeCodeLabel->setFocus(Qt::OtherFocusReason);
    return r;
}

// DAW mode 0 shows the first automation key group together with the eighth transport key and its
// caption; every other mode hides those and shows the second group. It runs on refresh and again
// whenever the mode or the selected function changes.
kerr_t View_DAWRemote::updateAutoModeButtons() {
    const bool first = modelValueUInt(SLOT_DAW_MODE) == 0;
    if (m_autoModeBase != nullptr) m_autoModeBase->setVisible(first);
    if (m_autoModeBase2 != nullptr) m_autoModeBase2->setVisible(!first);
    if (m_transportButtons[7] != nullptr) m_transportButtons[7]->setVisible(first);
    if (QWidget* caption = findChildByTag(TAG_REC_RDY, 0xFFFFFFFFu)) caption->setVisible(first);
    // While the second group is shown, just the functions 0, 1, 2 and 5 may stay selected.
    // Function 3, for example, is set back to 0. If that write comes back through
    // modelValueChanged, the second pass finds 0 and writes nothing, so the calls end there.
    if (!first && modelData(SLOT_SELECTED_FUNCTION) != nullptr) {
        const uint32_t function = modelValueUInt(SLOT_SELECTED_FUNCTION);
        if (function != 0 && function != 1 && function != 2 && function != 5)
            (void)setModelValue(KVariant(0u), SLOT_SELECTED_FUNCTION);
    }
    return 0;
}

// Asks the GUI system by event to open the home view it last recorded, with empty options; it
// fails when there is no GUI system.
kerr_t View_DAWRemote::openLastHomeView() {
    OrvaneGUISystem* root = orvaneGUISystem();
    if (root == nullptr) return kFail;
    return root->sendOpenViewEvent(root->lastHomeViewName(), UIWidgets::ViewOptions(), true);
}

// One slot's new value goes to the part of the screen that shows it, after the base class has
// accepted it. The slot number alone picks the branch, so the ranges in the Slot enum must not
// overlap.
kerr_t View_DAWRemote::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t r = View_AbstractMain::modelValueChanged(slot, data);
    if (r < 0) return kFail;
    const KVariant value = data.value(false, nullptr, nullptr);
    if (slot == SLOT_SENDS_ON_FADER) {
        // An invalid value is no reason to leave; only a valid, nonzero one gives the faders to
        // the sends.
        if (value.isValid() && value.toUInt32() != 0) (void)openLastHomeView();
    } else if (slot == SLOT_SELECTED_FUNCTION || slot == SLOT_DAW_MODE) {
        (void)updateAutoModeButtons();
    } else if (slot == SLOT_SELECTED_BANK) {
        // Any bank but the remote one means that the faders now belong to something else.
        if (value.isValid() && value.toUInt32() != kRemoteBank) (void)openLastHomeView();
    } else if (slot >= SLOT_TRANSPORT && slot < SLOT_TRANSPORT + kTransportNum) {
        // The slot's distance from the first of its group is the key's index: slot 6 less
        // SLOT_TRANSPORT (4) gives key 2, the one that sends "FF".
        if (value.isValid() && m_transportButtons[slot - SLOT_TRANSPORT] != nullptr)
            (void)m_transportButtons[slot - SLOT_TRANSPORT]->changeState((int)value.toUInt32(), true);
    } else if (slot >= SLOT_SWITCH && slot < SLOT_SWITCH + kSwitchNum) {
        if (value.isValid() && m_switchButtons[slot - SLOT_SWITCH] != nullptr)
            (void)m_switchButtons[slot - SLOT_SWITCH]->changeState((int)value.toUInt32(), true);
    } else if (slot >= SLOT_ENCODER && slot < SLOT_ENCODER + kEncoderNum) {
        if (value.isValid() && m_encoderButtons[slot - SLOT_ENCODER] != nullptr)
            (void)m_encoderButtons[slot - SLOT_ENCODER]->changeState((int)value.toUInt32(), true);
    } else if (slot == SLOT_KEY_MODE) {
        // The label stores no text. A repaint is enough, since paintMode asks modeText for the
        // caption each time.
        if (m_modeLabel != nullptr) m_modeLabel->update();
    }
    return r;
}

// Puts the remembered fader bank back before the widget closes. Without a GUI system the bank is
// left alone and the widget still closes.
kerr_t View_DAWRemote::eventClose() {
    if (OrvaneGUISystem* root = orvaneGUISystem()) {
        OrvaneChStripCollection* strips = root->getChStripCollection();
        if (strips == nullptr) return kFail;
        // The bank is restored only while the remote bank is still selected. If the view closes
        // because another bank was chosen, that choice must stand and not be overwritten by the
        // older one.
        if ((unsigned)strips->getFaderBankMode() == kRemoteBank)
            (void)strips->setFaderBankMode((FaderBank::KindOfFaderBank)m_preFaderBankNo);
    }
    (void)QWidget::close();
    return UIWidgets::RES_NONE;
}

kerr_t View_DAWRemote::getBookmarkTitle(QString& title) const {
    title = QStringLiteral("DAW REMOTE");
    return 0;
}

kerr_t View_DAWRemote::setDefaultFocus() {
    // Focus is taken only while this is the currently focused view, so that it is not pulled away
    // from another one.
    if (!isCurrentFocusedView() || m_timeCodeLabel == nullptr) return kFail;
    m_timeCodeLabel->setFocus(Qt::OtherFocusReason);
    return 0;
}

// Every panel key is reported as handled, whether or not it does anything here; a null event is
// too.
bool View_DAWRemote::panelButtonPress(UIWidgets::HUIButtonEvent* event) {
    if (event != nullptr && event->panelId().function() == kDawHomeKey) (void)openLastHomeView();
    return true;
}

// Keeps the focus on the time display and ties the underline's fade to it. No branch looks at
// which object is watched, and each event still goes on to the base class.
bool View_DAWRemote::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        // A finished touch may have moved the focus to a key, so it goes back to the time display.
        if (m_timeCodeLabel != nullptr) m_timeCodeLabel->setFocus(Qt::OtherFocusReason);
        break;
    case QEvent::FocusIn:
        if (m_timeLine != nullptr) m_timeLine->start();
        break;
    case QEvent::FocusOut:
        if (m_timeLine != nullptr) m_timeLine->stop();
        // With the focus gone paintUnderLine draws nothing, so this repaint is what removes the
        // underline.
        update();
        break;
    default: break;
    }
    return View_AbstractMain::eventFilter(watched, event);
}

// Draws only while the time display has the focus, at the strength the time line has reached.
void View_DAWRemote::paintUnderLine(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr || m_timeCodeLabel == nullptr || !m_timeCodeLabel->hasFocus()) return;
    QPainter p(widget);
    const qreal v = m_timeLine != nullptr ? m_timeLine->currentValue() : 0.0;
    const qreal opacity = p.opacity();
    // The time line's value v fades the line from full to the floor: v = 0 gives 1.0, v = 0.5
    // gives 0.65 and v = 1 gives 0.3. The result scales the painter's own opacity, which is put
    // back after drawing.
    p.setOpacity(((1.0 - v) * (1.0 - kDawUnderLineFloor) + kDawUnderLineFloor) * opacity);
    p.drawPixmap(0, 0, QPixmap(QStringLiteral(":/DAWRemote/forcused_underline")));
    p.setOpacity(opacity);
}

QString View_DAWRemote::modeText() const {
    return modelValueUInt(SLOT_KEY_MODE) != 0 ? QStringLiteral("Channel") : QStringLiteral("Bank");
}

// The first nonzero status wins, in the order time code, feet, beats. With none set, the caption
// falls back to "Time Code".
QString View_DAWRemote::timeCodeModeText() const {
    if (modelValueUInt(SLOT_TIME_CODE) != 0) return QStringLiteral("Time Code");
    if (modelValueUInt(SLOT_FEET) != 0) return QStringLiteral("Feet");
    if (modelValueUInt(SLOT_BEATS) != 0) return QStringLiteral("Beats");
    return QStringLiteral("Time Code");
}

// Draws a computed text with the label's own font, colour and alignment, so the layout table still
// decides how it looks. A widget that is not a label is left unpainted.
void View_DAWRemote::paintCaption(UIWidgets::PAWidget* widget, const QString& text) {
    auto* label = qobject_cast<UIWidgets::PALabel*>(widget);
    if (label == nullptr) return;
    QPainter p(label);
    (void)UIWidgets::DrawHelper::drawText(p, QRect(0, 0, label->width(), label->height()), text,
                                          label->titleFontId(), label->titleColor(),
                                          label->alignment() | Qt::TextSingleLine);
}

void View_DAWRemote::paintMode(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) { paintCaption(widget, modeText()); }

void View_DAWRemote::paintTimeCodeMode(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    paintCaption(widget, timeCodeModeText());
}

}  // namespace ORVANE
