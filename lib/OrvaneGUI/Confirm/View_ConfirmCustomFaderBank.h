// The fader bank page's questions and the fader calibration's, which act
// themselves on OK:
// - View_ConfirmCustomFaderBank assigns the rollout identity to a range of
//   strips of a custom bank ("_ConfirmMode" 1 with "_FaderTop", "_FaderEnd",
//   "_BankNo"), clears a bank (2) or resets it to its defaults (3); other
//   modes ask nothing and do nothing;
// - View_ConfirmFaderCalibration asks before the calibration starts
//   ("_ConfirmType" "CalibStart": OK writes progress 3) or reports faders
//   that still need it ("CalibError", Close only); it lives in
//   "LayerDiagUpper".
// GUI thread only.
#ifndef ORVANEGUI_CONFIRM_VIEW_CONFIRMCUSTOMFADERBANK_H
#define ORVANEGUI_CONFIRM_VIEW_CONFIRMCUSTOMFADERBANK_H

#include <stdint.h>

#include "OrvaneGUI/Confirm/View_AbstractConfirmation.h"

namespace MMSFUNC {
class MMSAddress;
}

namespace ORVANE {

class View_ConfirmCustomFaderBank : public View_AbstractConfirmation {
    Q_OBJECT
public:
    enum ConfirmMode : uint32_t { MODE_OVERWRITE = 1, MODE_CLEAR = 2, MODE_DEFAULT = 3 };

    View_ConfirmCustomFaderBank(UIWidgets::ViewInfo& info, QWidget* parent);

    // 0x80000000 (the dialog is not shown) for a missing or non-numeric
    // option or a range whose end lies before its top.
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t onDone() override;

    // Binds the address to the strip sources of the product's custom banks.
    static kerr_t getMmsAddressCustomFaderSource(MMSFUNC::MMSAddress& address);

    kerr_t doOverwrite();
    kerr_t doAllClear();
    kerr_t doDefault();

    uint32_t confirmMode() const { return m_ConfirmMode; }

private:
    // Clear (0) or default: the bank's custom strips and its master strip.
    kerr_t resetBank(bool toDefault);
    uint32_t customBankIndex() const;

    uint32_t m_ConfirmMode = 0;
    uint32_t m_FaderTop = 0;
    uint32_t m_FaderEnd = 0;
    uint32_t m_BankNo = 0;
    uint32_t m_InputChNum = 0;
};

class View_ConfirmFaderCalibration : public View_AbstractConfirmation {
    Q_OBJECT
public:
    enum ConfirmType : int32_t { CONFIRM_NONE = 0, CONFIRM_CALIB_START = 1, CONFIRM_CALIB_ERROR = 2 };

    View_ConfirmFaderCalibration(UIWidgets::ViewInfo& info, QWidget* parent);

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t onCancel() override;
    kerr_t onDone() override;

private:
    int32_t m_ConfirmType = CONFIRM_NONE;
};

}  // namespace ORVANE

#endif
