// The start-up help prompt: a notice with a check box "Don't Show the Help
// at Startup."; touching the text works the box as well. Its Close keeps
// the choice in the preferences and closes the help pages. The tutorial
// opens it when it closes. GUI thread only.
#ifndef ORVANEGUI_CONFIRM_VIEW_CONFIRMSTARTUPHELP_H
#define ORVANEGUI_CONFIRM_VIEW_CONFIRMSTARTUPHELP_H

#include "OrvaneGUI/Confirm/View_AbstractConfirmation.h"

class QMouseEvent;

namespace UIWidgets {
class PAWidget;
}

namespace ORVANE {

class View_ConfirmStartupHelp : public View_AbstractConfirmation {
    Q_OBJECT
public:
    View_ConfirmStartupHelp(UIWidgets::ViewInfo& info, QWidget* parent);
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    // Ticked: the help no longer shows at start-up (0 is written), else 1.
    kerr_t onDone() override;
    UIWidgets::PAButton* checkBox() const { return m_pCheckBox; }

public slots:
    // Presses on the text press the box, releases release it.
    void mouseMessage(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& consumed);

private:
    UIWidgets::PAButton* m_pCheckBox = nullptr;
};

}  // namespace ORVANE

#endif
