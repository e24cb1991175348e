/*
 * Puts one parameter of a whole row of ports back to its default once the user agrees. eventOpen
 * stores the kind of port and how many there are; onDone picks the address template for that kind
 * and lets resetAllPortTrim run through the ports. OK and Cancel both close the dialog with
 * closeNow on its own layer, in place of the base's handlers.
 */
#include "OrvaneGUI/Confirm/View_ConfirmResetAllPortTrim.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include "ModelFramework/TempModelData.h"
#include "WMSG/WarningManager.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

const char kPortTrimLayer[] = "LayerDiagUpper";
// In these templates "%0" is replaced by the port number, counted from 0.
const char kInputTrim[] = "/Calibration/PortTrim:0/InputPort:%0/Trim:0";
const char kOmniTrim[] = "/Calibration/PortTrim:0/OmniOut:%0/Trim:0";
const char kOmniPhase[] = "/Calibration/PortTrim:0/OmniOut:%0/Phase:0";

}  // namespace

View_ConfirmResetAllPortTrim::View_ConfirmResetAllPortTrim(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractConfirmation(info, parent) {}

kerr_t View_ConfirmResetAllPortTrim::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractConfirmation::eventOpen(rect, options);
    if (r < 0) return r;
    // Cleared before the options are read, so that an opening without a known type does not leave
    // the previous kind and count for onDone to act on.
    m_PortKind = PORT_NONE;
    m_PortCount = 0;
    // Missing options are not an error: the opening still answers with the base's result.
    if (!options.contains(QStringLiteral("_PortType")) || !options.contains(QStringLiteral("_PortNum"))) return r;
    const QString type = options.value(QStringLiteral("_PortType")).toString();
    if (type == QLatin1String("Input"))
        m_PortKind = PORT_INPUT;
    else if (type == QLatin1String("Output"))
        m_PortKind = PORT_OMNI_OUT;
    else
        return r;
    m_PortCount = options.value(QStringLiteral("_PortNum")).toUInt();
    (void)setType(TYPE_OK_CANCEL);
    (void)setConfirmationLevel(LEVEL_WARNING);
    (void)setMessage(m_PortKind == PORT_INPUT ? QStringLiteral("Rest All Input Port Trim?")
                                              : QStringLiteral("Rest All Output Port Trim?"));
    return r;
}

kerr_t View_ConfirmResetAllPortTrim::onDone() {
    kerr_t r = 0;
    if (m_PortKind == PORT_OMNI_OUT) {
        // The phases are reset even when a trim was missing.
        r = resetAllPortTrim(QLatin1String(kOmniTrim), m_PortCount);
        // The OR keeps a failure of the first pass, since 0x80000000 | 0 is still negative. One
        // warning then covers both passes.
        r |= resetAllPortTrim(QLatin1String(kOmniPhase), m_PortCount);
    } else if (m_PortKind == PORT_INPUT) {
        r = resetAllPortTrim(QLatin1String(kInputTrim), m_PortCount);
    }
    if (r < 0) (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
    (void)closeNow(kPortTrimLayer);
    // A failed reset is reported by the warning alone, not by the result.
    return 0;
}

kerr_t View_ConfirmResetAllPortTrim::onCancel() { return closeNow(kPortTrimLayer); }

kerr_t View_ConfirmResetAllPortTrim::resetAllPortTrim(const QString& addressTemplate, unsigned int count) {
    // A count of 0 skips the loop and succeeds.
    for (unsigned int i = 0; i < count; ++i) {
        // Replaces in a copy, so the template keeps its "%0" for the next port. Port 3 of
        // kInputTrim becomes "/Calibration/PortTrim:0/InputPort:3/Trim:0".
        const QString address = QString(addressTemplate).replace(QLatin1String("%0"), QString::number(i));
        ModelFramework::TempModelData port;
        (void)modelData(port, address);
        if (!port.isValid()) {
            K_LOG("[W] View_ConfirmResetAllPortTrim - no port %s\n", qUtf8Printable(address));
            return kFail;
        }
        // A write the user level refuses leaves that port as it is.
        (void)port.setValue(KVariant(port.defaultValue().toUInt32()), 0);
    }
    return 0;
}

}  // namespace ORVANE
