// Warns that a load or a log save disconnects the editor and the tablet app,
// and answers the view that asked with {"_NotificationType":
// "_ConfirmResult", "_Result": bool}, posted to the layer and view named by
// "_ReturnLayerName" and "_ReturnViewName". GUI thread only.
#ifndef ORVANEGUI_CONFIRM_VIEW_CONFIRMDISCONNECTNETWORK_H
#define ORVANEGUI_CONFIRM_VIEW_CONFIRMDISCONNECTNETWORK_H

#include "OrvaneGUI/Confirm/View_AbstractConfirmation.h"

namespace ORVANE {

class View_ConfirmDisconnectNetwork : public View_AbstractConfirmation {
    Q_OBJECT
public:
    View_ConfirmDisconnectNetwork(UIWidgets::ViewInfo& info, QWidget* parent);

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t onCancel() override;
    kerr_t onDone() override;
    kerr_t sendResult(bool result);

private:
    QString m_ReturnLayerName;
    QString m_ReturnViewName;
};

}  // namespace ORVANE

#endif
