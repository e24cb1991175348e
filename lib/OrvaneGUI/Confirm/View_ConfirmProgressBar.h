// A long operation's progress: the confirmation panel with a horizontal bar
// under its message, the information icon and the single Close button. It
// knows nothing of the operation; a subclass feeds it percentages. Every
// opening empties the bar. GUI thread only.
#ifndef ORVANEGUI_CONFIRM_VIEW_CONFIRMPROGRESSBAR_H
#define ORVANEGUI_CONFIRM_VIEW_CONFIRMPROGRESSBAR_H

#include "OrvaneGUI/Confirm/View_AbstractConfirmation.h"

namespace UIWidgets {
class PASlider2;
}

namespace ORVANE {

class View_ConfirmProgressBar : public View_AbstractConfirmation {
    Q_OBJECT
public:
    View_ConfirmProgressBar(UIWidgets::ViewInfo& info, QWidget* parent);

    // Without "_Message" the text reads "Progressing..."; an empty one shows nothing.
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t onDone() override;

    // Percentages above 100 fill the bar. 0, or 0x80000000 without a bar.
    kerr_t setProgress(unsigned int percent);
    UIWidgets::PASlider2* progressBar() const { return m_ProgressBar; }

private:
    UIWidgets::PASlider2* m_ProgressBar = nullptr;
};

}  // namespace ORVANE

#endif
