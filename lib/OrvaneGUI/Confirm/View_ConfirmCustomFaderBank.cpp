/*
 * Asks about and then changes the channel assignment of fader banks, and confirms or reports on a
 * fader calibration. For banks, eventOpen() checks the options and stores mode, range and bank,
 * and onDone() hands them to doOverwrite() or resetBank(), which write strip sources through an
 * MMSAddress. Bank numbers run over main and custom banks together, while the custom strips have
 * an index of their own that starts at 0, so the code converts between the two. The calibration
 * dialog keeps only its type and closes itself in a named layer.
 */
#include "OrvaneGUI/Confirm/View_ConfirmCustomFaderBank.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "WMSG/WarningManager.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

constexpr unsigned int kFieldConsoleSetup = 15;
// Only banks 1 and 2 have custom strips; 0 and 3 have just a master strip in resetBank(). The
// numbers index the master strips directly.
enum : uint32_t { BANK_MIXER_MAIN = 0, BANK_CUSTOM_1 = 1, BANK_CUSTOM_2 = 2, BANK_REMOTE_MAIN = 3 };
// Address levels of a custom strip source: the bank is chosen first, then the strip within it.
enum : unsigned int { LEVEL_CUSTOM_BANK = 1, LEVEL_STRIP = 2 };
const char kCalibProgress[] = "/Volatile/FaderCalib:0/Progress:0";

// An unsigned option; false when it is missing or not a number.
bool readUInt(const UIWidgets::ViewOptions& options, const char* key, uint32_t& out) {
    const QVariant v = options.value(QLatin1String(key));
    bool ok = false;
    const uint32_t value = v.toUInt(&ok);
    // On failure the output keeps its old value. The ok flag is what tells a real 0 from text that
    // does not convert.
    if (!v.isValid() || !ok) {
        K_LOG("[W] View_ConfirmCustomFaderBank::eventOpen - option %s missing or not a number\n", key);
        return false;
    }
    out = value;
    return true;
}

// Each listed product has a custom bank node of its own; any other product uses the plain
// "CustomBank".
const char* customBankNode() {
    switch (OrvaneProductInfo::getInstance()->productType(PRODUCT_TYPE_CURRENT)) {
        case PRODUCT_ZO5: return "CustomBankZO5";
        case PRODUCT_RO3: return "CustomBankRO3";
        case PRODUCT_ZA1: return "CustomBankZA1";
        case PRODUCT_DA_VAVE: return "CustomBankDA-VAVE";
        default: return "CustomBank";
    }
}

// Clearing means source 0; the address must already point at the strip.
kerr_t writeStrip(MMSFUNC::MMSAddress& a, bool toDefault) {
    return a.setValue(toDefault ? a.getDefault() : KVariant(0u), 0, 1, 0, 0, 0);
}

}  // namespace

// The input channel count is the upper limit of the strips that resetBank() visits in a custom
// bank.
View_ConfirmCustomFaderBank::View_ConfirmCustomFaderBank(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractConfirmation(info, parent), m_InputChNum((uint32_t)OrvaneChInfo::getInputChNum(false)) {}

// Reads only the options its mode needs, so "_FaderTop" and "_FaderEnd" may be missing when a bank
// is cleared or reset. Each failure returns before the question is set.
kerr_t View_ConfirmCustomFaderBank::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractConfirmation::eventOpen(rect, options);
    if (r < 0) return r;
    (void)setTitle(QStringLiteral("Custom Fader Bank"));
    (void)setConfirmationLevel(LEVEL_WARNING);
    (void)setType(TYPE_OK_CANCEL);
    if (!readUInt(options, "_ConfirmMode", m_ConfirmMode)) return kFail;
    QString question;
    switch (m_ConfirmMode) {
        case MODE_OVERWRITE:
            if (!readUInt(options, "_FaderTop", m_FaderTop) || !readUInt(options, "_FaderEnd", m_FaderEnd) ||
                !readUInt(options, "_BankNo", m_BankNo))
                return kFail;
            // Top and end are both part of the range, so equal values are valid and mean one
            // fader.
            if (m_FaderEnd < m_FaderTop) {
                K_LOG("[W] View_ConfirmCustomFaderBank::eventOpen - fader range %u to %u\n", m_FaderTop, m_FaderEnd);
                return kFail;
            }
            // Strips count from 0 but are shown from 1: top 0 and end 3 read "Fader 1 ~ Fader 4",
            // and top 0 with end 0 reads just "Fader 1".
            question = QStringLiteral("Change Assignment to Rollout?\nFader %0").arg(m_FaderTop + 1);
            if (m_FaderEnd != m_FaderTop) question += QStringLiteral(" ~ Fader %1").arg(m_FaderEnd + 1);
            break;
        case MODE_CLEAR:
            if (!readUInt(options, "_BankNo", m_BankNo)) return kFail;
            question = m_BankNo == BANK_MIXER_MAIN    ? QStringLiteral("Clear Mixer Main?")
                       : m_BankNo == BANK_REMOTE_MAIN ? QStringLiteral("Clear Remote Main?")
                                                      : QStringLiteral("Clear Custom Fader Bank?");
            break;
        case MODE_DEFAULT:
            if (!readUInt(options, "_BankNo", m_BankNo)) return kFail;
            question = m_BankNo == BANK_MIXER_MAIN    ? QStringLiteral("Reset Mixer Main to Default?")
                       : m_BankNo == BANK_REMOTE_MAIN ? QStringLiteral("Reset Remote Main to Default?")
                                                      : QStringLiteral("Reset Custom Fader to Default?");
            break;
        default: break;
    }
    (void)setMessage(question);
    return r;
}

// The results are dropped: the dialog closes whether or not the bank could be written, and a
// failure shows only in the log.
kerr_t View_ConfirmCustomFaderBank::onDone() {
    switch (m_ConfirmMode) {
        case MODE_OVERWRITE: (void)doOverwrite(); break;
        case MODE_DEFAULT: (void)doDefault(); break;
        case MODE_CLEAR: (void)doAllClear(); break;
        default: break;
    }
    return View_AbstractConfirmation::onDone();
}

// For a product without its own node the path becomes "FaderBank/CustomBank/ChStrip/Source". An
// address that is accepted but does not resolve counts as a failure too, so callers need only one
// test.
kerr_t View_ConfirmCustomFaderBank::getMmsAddressCustomFaderSource(MMSFUNC::MMSAddress& address) {
    MMSFUNC::FieldCollectionForKR fields;
    const QByteArray path = QStringLiteral("FaderBank/%0/ChStrip/Source").arg(QLatin1String(customBankNode())).toLatin1();
    const kerr_t r = address.setAddress(&fields, kFieldConsoleSetup, nullptr, path.constData());
    return r < 0 || !address.isResolved() ? kFail : 0;
}

// The page reads its custom strips at this index too.
uint32_t View_ConfirmCustomFaderBank::customBankIndex() const {
    // Bank 1 gives 0 and bank 2 gives 1. Banks 0 and 3 also give 0, so an overwrite for them goes
    // to the strips of the first custom bank.
    return m_BankNo == BANK_CUSTOM_1 || m_BankNo == BANK_CUSTOM_2 ? m_BankNo - 1 : 0;
}

// Sets the bank level once and then moves only the strip level, writing the same rollout identity
// to each strip from top to end.
kerr_t View_ConfirmCustomFaderBank::doOverwrite() {
    MMSFUNC::MMSAddress a;
    if (getMmsAddressCustomFaderSource(a) < 0 || a.setCh(LEVEL_CUSTOM_BANK, customBankIndex()) < 0) {
        K_LOG("[W] View_ConfirmCustomFaderBank::doOverwrite - no custom bank %u\n", customBankIndex());
        return kFail;
    }
    const KVariant rollout(OrvaneChInfo(OrvaneChInfo::CH_CAT_ROLLOUT, -1, false).toData());
    for (uint32_t strip = m_FaderTop; strip <= m_FaderEnd; ++strip) {
        // A range reaching past the bank's last strip ends here; the strips already written keep
        // the new source.
        if (a.setCh(LEVEL_STRIP, strip) < 0) break;
        (void)a.setValue(rollout, 0, 1, 0, 0, 0);
    }
    (void)WMSG::requestWarningMessage("WMID_MENU_GENERIC_DONE");
    return 0;
}

kerr_t View_ConfirmCustomFaderBank::doAllClear() { return resetBank(false); }

kerr_t View_ConfirmCustomFaderBank::doDefault() { return resetBank(true); }

// Clears or resets one bank. The main banks have only their master strip written; a custom bank
// has its strips written first and the master strip last.
kerr_t View_ConfirmCustomFaderBank::resetBank(bool toDefault) {
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress master;
    // A missing master node is no failure: the custom strips are then still written. Only a master
    // node that lacks this bank stops the operation.
    const bool haveMaster =
        master.setAddress(&fields, kFieldConsoleSetup, "ConsoleSetup", "FaderBank/MasterStrip/Source") >= 0 &&
        master.isResolved();
    // Checked before anything is written: a bank without a master strip
    // leaves its custom strips as they were.
    if (haveMaster && master.setChVector(0, m_BankNo, 0, 0, 0) < 0) {
        K_LOG("[W] View_ConfirmCustomFaderBank::resetBank - no master strip for bank %u\n", m_BankNo);
        return kFail;
    }
    if (m_BankNo == BANK_CUSTOM_1 || m_BankNo == BANK_CUSTOM_2) {
        MMSFUNC::MMSAddress strip;
        if (getMmsAddressCustomFaderSource(strip) >= 0) {
            for (uint32_t i = 0; i < m_InputChNum; ++i) {
                // The custom strips are addressed by bank - 1 where the master strip takes the
                // bank number itself: bank 2, strip 5 is (0, 1, 5) here and (0, 2) there. The loop
                // also ends early if the bank has fewer strips than there are input channels.
                if (strip.setChVector(0, m_BankNo - 1, i, 0, 0) < 0) break;
                (void)writeStrip(strip, toDefault);
            }
        }
    }
    if (haveMaster) (void)writeStrip(master, toDefault);
    (void)WMSG::requestWarningMessage(toDefault ? "WMID_MENU_GENERIC_DONE" : "WMID_MENU_GENERIC_CLEAR");
    return 0;
}

View_ConfirmFaderCalibration::View_ConfirmFaderCalibration(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractConfirmation(info, parent) {}

// Without "_ConfirmType", or with an unknown one, the title, level and message stay unset and the
// type is CONFIRM_NONE, so OK only closes the dialog.
kerr_t View_ConfirmFaderCalibration::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractConfirmation::eventOpen(rect, options);
    if (!options.contains(QStringLiteral("_ConfirmType"))) return r;
    const QString type = options.value(QStringLiteral("_ConfirmType")).toString();
    if (type == QLatin1String("CalibStart")) {
        m_ConfirmType = CONFIRM_CALIB_START;
        (void)setType(TYPE_OK_CANCEL);
        (void)setMessage(QStringLiteral("Are you sure?"));
    } else if (type == QLatin1String("CalibError")) {
        m_ConfirmType = CONFIRM_CALIB_ERROR;
        (void)setType(TYPE_CLOSE);
        (void)setMessage(QStringLiteral("Found faders requiring adjustment.\nPlease calibrate the faders again."));
    } else {
        m_ConfirmType = CONFIRM_NONE;
        return r;
    }
    (void)setTitle(QStringLiteral("Fader Calibration"));
    (void)setConfirmationLevel(LEVEL_WARNING);
    return r;
}

kerr_t View_ConfirmFaderCalibration::onDone() {
    // The calibration is skipped without its progress parameter.
    if (m_ConfirmType == CONFIRM_CALIB_START && setModelValue(QLatin1String(kCalibProgress), KVariant(3u)) < 0)
        K_LOG("[W] View_ConfirmFaderCalibration::onDone - cannot start the calibration\n");
    // Replaces the base's way of closing: this dialog lives in "LayerDiagUpper" and is closed
    // there by name before onDone() returns, even if the calibration could not be started.
    return closeNow("LayerDiagUpper");
}

kerr_t View_ConfirmFaderCalibration::onCancel() { return closeNow("LayerDiagUpper"); }

}  // namespace ORVANE
