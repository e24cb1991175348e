// The progress of a project save or load on the "DeviceControl" thread,
// driven only by notifications: progress reports move the bar, a stop
// closes the dialog (at once when the job ended early, a second after
// " Done." when it finished), a removed storage or Abort sets the
// process-wide abort flag that the job polls, and a load's pre-check result
// hands over to the save/load question ("loadOverflow"). A recall closes
// it. Hidden, it takes no notification. GUI thread only.
#ifndef ORVANEGUI_CONFIRM_VIEW_CONFIRMPROGRESSBARSAVELOAD_H
#define ORVANEGUI_CONFIRM_VIEW_CONFIRMPROGRESSBARSAVELOAD_H

#include "OrvaneGUI/Confirm/View_ConfirmProgressBar.h"

namespace ORVANE {

class View_ConfirmProgressBarSaveLoad : public View_ConfirmProgressBar {
    Q_OBJECT
public:
    static constexpr int kDoneCloseMs = 1000;

    View_ConfirmProgressBarSaveLoad(UIWidgets::ViewInfo& info, QWidget* parent);

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    // RES_NONE when taken, RES_IGNORED otherwise.
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
    kerr_t notifiedProgress(const UIWidgets::ViewOptions& options);
    kerr_t notifiedUSBConnection(const UIWidgets::ViewOptions& options);
    kerr_t notifiedLoadPreCheck(const UIWidgets::ViewOptions& options);
    // Abort: asks the job to stop and waits for its report. 0.
    kerr_t onDone() override;
    kerr_t abort();

private:
    void requestAbort();
};

}  // namespace ORVANE

#endif
