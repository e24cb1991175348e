// The over-current notice of a USB connector: the console cut the bus
// power of the connector "_USBConnectorName" ("_SaveLoad", the storage
// connector, or "_RecPlay", the recorder's) because its device drew too
// much current. Every close switches that bus power back on, so the user
// may try the device again. GUI thread only.
#ifndef ORVANEGUI_CONFIRM_VIEW_CONFIRMVBUSONOFF_H
#define ORVANEGUI_CONFIRM_VIEW_CONFIRMVBUSONOFF_H

#include "OrvaneGUI/Confirm/View_AbstractConfirmation.h"

namespace ORVANE {

class View_ConfirmVBusOnOff : public View_AbstractConfirmation {
    Q_OBJECT
public:
    View_ConfirmVBusOnOff(UIWidgets::ViewInfo& info, QWidget* parent);
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventClose() override;

    // Bus power of the named connector; 0, or 0x80000000 with the warning
    // "WMID_OPERATION_FAILED" when the hardware or the recorder refuses.
    // Another name does nothing.
    kerr_t setVBusSwitch(bool on);
    const QString& connectorName() const { return m_ConnectorName; }

private:
    QString m_ConnectorName;
};

}  // namespace ORVANE

#endif
