// The maintenance pages' question before every port trim of one side goes
// back to its default: the input ports' trims ("_PortType" "Input") or the
// OMNI outputs' trims and then their phases ("Output"), "_PortNum" ports
// each. It sits above the diagnosis screens in "LayerDiagUpper". A pass
// stops at the first port that does not exist and tells the user so; the
// ports before it are reset. Without a known port type the dialog only
// offers Close, which resets nothing.
#ifndef ORVANEGUI_CONFIRM_VIEW_CONFIRMRESETALLPORTTRIM_H
#define ORVANEGUI_CONFIRM_VIEW_CONFIRMRESETALLPORTTRIM_H

#include "OrvaneGUI/Confirm/View_AbstractConfirmation.h"

namespace ORVANE {

class View_ConfirmResetAllPortTrim : public View_AbstractConfirmation {
    Q_OBJECT
public:
    enum PortKind : uint32_t { PORT_NONE = 0, PORT_INPUT = 1, PORT_OMNI_OUT = 2 };

    View_ConfirmResetAllPortTrim(UIWidgets::ViewInfo& info, QWidget* parent);
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t onDone() override;
    kerr_t onCancel() override;

    // Ports 0..count-1 of the template ("%0" the port) to their defaults;
    // 0x80000000 at the first port without a parameter.
    kerr_t resetAllPortTrim(const QString& addressTemplate, unsigned int count);

private:
    uint32_t m_PortKind = PORT_NONE;
    uint32_t m_PortCount = 0;
};

}  // namespace ORVANE

#endif
