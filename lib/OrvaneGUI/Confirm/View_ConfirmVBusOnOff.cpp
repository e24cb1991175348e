/*
 * Reports an over-current on a USB connector and powers that connector again on closing. eventOpen
 * keeps the connector name from the options, and eventClose relies on it when setVBusSwitch
 * chooses between the system driver and the recorder's host.
 */
#include "OrvaneGUI/Confirm/View_ConfirmVBusOnOff.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include "OrvaneCore/OrvanePortInfo.h"
#include "RecPlay/App/OrvaneRecPlayFacade.h"
#include "RecPlay/Core/RecPlayHost.h"
#include "WMSG/WarningManager.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

// The system driver's commands for the storage connector's bus power.
const unsigned int kStorageVBusOn = 2;
const unsigned int kStorageVBusOff = 3;

}  // namespace

View_ConfirmVBusOnOff::View_ConfirmVBusOnOff(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractConfirmation(info, parent) {}

kerr_t View_ConfirmVBusOnOff::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractConfirmation::eventOpen(rect, options);
    if (r < 0) return r;
    (void)setConfirmationLevel(LEVEL_ERROR);
    (void)setType(TYPE_CLOSE);
    (void)setMessage(QStringLiteral("Over Current Error! This USB Device is Not Supported. Please Disconnect."));
    m_ConnectorName = options.value(QStringLiteral("_USBConnectorName")).toString();
    return r;
}

// The result of the switch is dropped: setVBusSwitch logs a refusal and requests a warning, but
// the close goes on.
kerr_t View_ConfirmVBusOnOff::eventClose() {
    (void)setVBusSwitch(true);
    return View_AbstractConfirmation::eventClose();
}

kerr_t View_ConfirmVBusOnOff::setVBusSwitch(bool on) {
    kerr_t r = 0;
    if (m_ConnectorName == QLatin1String("_SaveLoad")) {
        r = SystemDriverAPI::write((SystemDriverAPI::WriteCommandId)(on ? kStorageVBusOn : kStorageVBusOff));
    } else if (m_ConnectorName == QLatin1String("_RecPlay")) {
        OrvaneRecPlayFacade recorder;
        RecPlay::ExclusiveRecPlayHost* host = recorder.getHost();
        // A missing host counts as a refusal and ends in the log line and warning below.
        r = host != nullptr ? (kerr_t)host->requestSetVBUS(on) : kFail;
    } else {
        return 0;
    }
    // Any status of 0 or more becomes 0 and any negative one kFail, so the original error code is
    // seen only in the log.
    if (r >= 0) return 0;
    K_LOG("[W] View_ConfirmVBusOnOff::setVBusSwitch - %s bus power %s refused (0x%08x)\n",
          qUtf8Printable(m_ConnectorName), on ? "on" : "off", (unsigned int)r);
    (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
    return kFail;
}

}  // namespace ORVANE
