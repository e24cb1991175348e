/*
 * Asks whether the help should stay away at startup and saves the answer when the dialog is closed
 * through onDone. The constructor adds a check box to the base dialog and makes the message label
 * clickable, so mouseMessage can pass clicks on the text to the box. The box holds the answer
 * until onDone writes it to the preference.
 */
#include "OrvaneGUI/Confirm/View_ConfirmStartupHelp.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include <QMouseEvent>

#include "ModelFramework/TempModelData.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

namespace {

using UIWidgets::PaintStateInfo;

// Holds the opposite of the box: 1 shows the help, 0 keeps it away.
const char kShowHelpAtStartup[] = "/StaticSetup/Preference:0/Help:0/ShowAtStartup:0";

// State 0 is the empty box and state 1 the ticked one; the constructor and onDone rely on these
// numbers.
const UIWidgets::PAButtonData kStartupHelpCheckBox = {
    UIWidgets::PAButton::ToggleOnRelease,
    false,
    "",
    kCentred,
    2,
    {{KVariant(0), 13, "#dadada", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP,
      ":/Common/Button/bt_checkbox_off", ":/Common/Button/bt_checkbox_off_handled"},
     {KVariant(1), 13, "#dadada", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP,
      ":/Common/Button/bt_checkbox_on", ":/Common/Button/bt_checkbox_on_handled"}},
    0};

// The constructor finds the button by the name "CheckBox", so both must change together. The empty
// last row ends the table, as create() is passed no count.
const OrvaneWidgetFactory::WidgetData kStartupHelpWidgets[] = {
    {OrvaneWidgetFactory::WT_BUTTON, "CheckBox", 0, 56, 69, 40, 40, nullptr, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kStartupHelpCheckBox, nullptr},
    {},
};

}  // namespace

View_ConfirmStartupHelp::View_ConfirmStartupHelp(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractConfirmation(info, parent) {
    if (base() == nullptr) return;
    OrvaneWidgetFactory factory;
    (void)factory.create(base(), kStartupHelpWidgets);
    m_pCheckBox = base()->findChild<UIWidgets::PAButton*>(QStringLiteral("CheckBox"));
    // Starts unticked whatever the stored preference says.
    if (m_pCheckBox) (void)m_pCheckBox->changeState(0, false);
    if (UIWidgets::PALabel* label = messageLabel()) {
        label->setClickable(true);
        connect(label, &UIWidgets::PAWidget::delegateMouseEvent, this, &View_ConfirmStartupHelp::mouseMessage);
    }
}

// The label shift is relative to its current position, so it has to follow the base class's
// eventOpen: a label at 60, 70 moves to 110, 77.
kerr_t View_ConfirmStartupHelp::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractConfirmation::eventOpen(rect, options);
    if (r < 0) return r;
    (void)setConfirmationLevel(LEVEL_INFORMATION);
    (void)setType(TYPE_CLOSE);
    (void)setMessage(QStringLiteral("Don't Show the Help at Startup."));
    // Beside the box.
    if (UIWidgets::PALabel* label = messageLabel()) label->move(label->x() + 50, label->y() + 7);
    return r;
}

kerr_t View_ConfirmStartupHelp::onDone() {
    if (m_pCheckBox) {
        ModelFramework::TempModelData show;
        (void)modelData(show, QLatin1String(kShowHelpAtStartup));
        // A ticked box (state 1) writes 0, an unticked one writes 1. If the preference can't be
        // found in the model, nothing is written and closing goes on.
        if (show.isValid()) (void)show.setValue(KVariant(m_pCheckBox->currentState() == 1 ? 0u : 1u), 0);
    }
    (void)getGUISystem().sendCloseViewEvent(QStringLiteral("LayerHelp"), QString(), true);
    return View_AbstractConfirmation::onDone();
}

void View_ConfirmStartupHelp::mouseMessage(UIWidgets::PAWidget*, QMouseEvent& event, bool& consumed) {
    if (m_pCheckBox == nullptr) return;
    // Qt sends a double-click event in place of the second press, so it must press the box too, or
    // the second release would come without one. The box toggles on release. Other events are left
    // unconsumed.
    switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            (void)m_pCheckBox->press();
            consumed = true;
            break;
        case QEvent::MouseButtonRelease:
            (void)m_pCheckBox->release();
            consumed = true;
            break;
        default: break;
    }
}

}  // namespace ORVANE
