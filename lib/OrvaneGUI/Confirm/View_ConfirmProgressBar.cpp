/*
 * Builds the confirmation panel's bar and turns a percentage into a slider position. The
 * constructor creates the slider from the two static tables and finds it again by object name, and
 * the resulting pointer is what setProgress works on. Opening applies the close-only layout over
 * the base's setup and puts the bar back to zero; after that the bar moves when setProgress is
 * called.
 */
#include "OrvaneGUI/Confirm/View_ConfirmProgressBar.h"

#include "OrvaneGUI/Common/Widget_Slider.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PASlider2.h"

namespace ORVANE {

namespace {

using ProgressFactory = OrvaneWidgetFactory;

// A bar without a knob: it only shows, it cannot be dragged.
const ProgressFactory::SliderData kProgressBarSlider = {
    {Qt::Horizontal,
     {KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Confirmation/cfm_progressbar_fg"},
     {KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Confirmation/cfm_progressbar_bg"},
     0,
     0,
     0,
     false,
     1.0f,
     {KVariant(0), 0, nullptr, nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_NONE, nullptr, nullptr},
     false,
     "",
     0,
     false,
     0},
    Widget_Slider::focus_knob,
    false};

// Inside the 432 x 211 panel, between the message and the buttons.
const ProgressFactory::WidgetData kProgressBarTable[] = {
    {ProgressFactory::WT_SLIDER, "ProgressBar", 0, 59, 110, 320, 16, nullptr, nullptr, nullptr, false, false, false,
     nullptr, nullptr, &kProgressBarSlider, nullptr},
    {},
};

}  // namespace

View_ConfirmProgressBar::View_ConfirmProgressBar(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractConfirmation(info, parent) {
    if (base() != nullptr) {
        (void)OrvaneWidgetFactory().create(base(), kProgressBarTable);
        // The name has to match the one in kProgressBarTable. If nothing is found the pointer
        // stays null and setProgress answers with its failure code.
        m_ProgressBar = base()->findChild<UIWidgets::PASlider2*>(QStringLiteral("ProgressBar"));
    }
}

kerr_t View_ConfirmProgressBar::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractConfirmation::eventOpen(rect, options);
    (void)setType(TYPE_CLOSE);
    (void)setConfirmationLevel(LEVEL_INFORMATION);
    // Tests for the key, not for text, so that a message given as empty stays empty.
    if (!options.contains(QStringLiteral("_Message"))) (void)setMessage(QStringLiteral("Progressing..."));
    (void)setProgress(0);
    // The base's result goes back to the caller; the setup above runs whatever it was.
    return r;
}

kerr_t View_ConfirmProgressBar::onDone() { return View_AbstractConfirmation::onDone(); }

kerr_t View_ConfirmProgressBar::setProgress(unsigned int percent) {
    if (m_ProgressBar == nullptr) return (kerr_t)0x80000000;
    if (percent > 100) percent = 100;
    // Multiplies before dividing, since percent / 100 alone is 0 for anything below 100. With a
    // resolution of 256, 50 percent gives 50 * 256 / 100 = 128.
    m_ProgressBar->setPosition(percent * m_ProgressBar->resolution() / 100u);
    m_ProgressBar->update();
    return 0;
}

}  // namespace ORVANE
