// The network page's question before the console network (0) or the Dante
// network (1) is switched to DHCP, since the console's address changes with
// it. OK hands the switch to the network's settings object, refreshes the
// page that asked ("_ViewName") at once and closes. Only "_ConfirmMode"
// "ChangeDHCP" is asked; anything else is not shown. Console only.
#ifndef ORVANEGUI_CONFIRM_VIEW_CONFIRMNETWORK_H
#define ORVANEGUI_CONFIRM_VIEW_CONFIRMNETWORK_H

#include "OrvaneGUI/Confirm/View_AbstractConfirmation.h"

namespace ORVANE {

class View_ConfirmNetwork : public View_AbstractConfirmation {
    Q_OBJECT
public:
    enum ConfirmMode : int32_t { CONFIRM_NONE = 0, CONFIRM_CHANGE_DHCP = 1 };
    enum NETWORK_MODE : uint32_t { NETWORK_MODE_STATIC = 0, NETWORK_MODE_DHCP = 1 };

    View_ConfirmNetwork(UIWidgets::ViewInfo& info, QWidget* parent);
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t onDone() override;

    // 0, or 0x80000000 for a mode above 1 (nothing done).
    kerr_t setNetworkMode(NETWORK_MODE mode);

private:
    int32_t m_ConfirmMode = CONFIRM_NONE;
    QString m_ViewName;
    uint32_t m_NetworkId = 0;
};

}  // namespace ORVANE

#endif
