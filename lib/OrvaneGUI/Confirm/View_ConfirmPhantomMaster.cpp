/*
 * A set of small dialogs that keep what the opener passed and carry out one console change on OK.
 * Most follow the same path: open the base, set level and buttons, keep the options, then act in
 * onDone and let the base close. The USB driver question departs from it by not calling the base's
 * onDone. Where another view has to appear afterwards, its opening is posted rather than run
 * inside onDone.
 */
#include "OrvaneGUI/Confirm/View_ConfirmPhantomMaster.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "ModelFramework/TempModelData.h"
#include "OrvaneCore/OrvaneFactoryPresetOperator.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

// Full model addresses with their indices filled in, so the dialogs need no channel or options to
// find these two parameters.
const char kPhantomMasterOn[] = "/Setup/PhantomMaster:0/On:0";
const char kUSBDriverMode[] = "/ConsoleSetup/Preference:0/USB:0/DriverMode:0";
// The word-clock source lives in the field "Setup".
const unsigned int kWordClockField = 3;

}  // namespace

View_ConfirmPhantomMaster::View_ConfirmPhantomMaster(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractConfirmation(info, parent) {}

kerr_t View_ConfirmPhantomMaster::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractConfirmation::eventOpen(rect, options);
    if (r < 0) return r;
    (void)setConfirmationLevel(LEVEL_WARNING);
    (void)setType(TYPE_OK_CANCEL);
    (void)showTitle(QStringLiteral("+48V Active"));
    (void)setMessage(QStringLiteral("Are you sure you want to change +48V Phantom Active?"));
    return r;
}

kerr_t View_ConfirmPhantomMaster::onDone() {
    ModelFramework::TempModelData on;
    (void)modelData(on, QLatin1String(kPhantomMasterOn));
    // The state is read at OK, not at opening, so a change made while the question stood is taken
    // into account. A value of 0 becomes 1 and any other value becomes 0. If the address gives no
    // valid data, nothing is written and the dialog still closes.
    if (on.isValid()) (void)on.setValue(KVariant(on.value().toUInt32() == 0 ? 1 : 0), 0);
    return View_AbstractConfirmation::onDone();
}

View_ConfirmWordClock::View_ConfirmWordClock(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractConfirmation(info, parent) {}

kerr_t View_ConfirmWordClock::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractConfirmation::eventOpen(rect, options);
    if (r < 0) return r;
    (void)setConfirmationLevel(LEVEL_WARNING);
    (void)setType(TYPE_OK_CANCEL);
    m_WordClock = options.value(QStringLiteral("_WordClock")).toString();
    return r;
}

kerr_t View_ConfirmWordClock::onDone() {
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress source;
    // Holds the UTF-8 bytes for as long as setValueStr needs the pointer.
    const QByteArray text = m_WordClock.toUtf8();
    // The source is written through an address built here, not through model data as in the
    // phantom dialog. Only a status of exactly 0 counts as found; any other one skips the write
    // and is logged.
    if (source.setAddress(&fields, kWordClockField, "Setup", "WordClock/Source") == 0)
        (void)source.setValueStr(text.constData(), 0, 1, 0, 0, 0);
    else
        K_LOG("[W] View_ConfirmWordClock::onDone - no word-clock source\n");
    return View_AbstractConfirmation::onDone();
}

View_ConfirmSwitchToGuest::View_ConfirmSwitchToGuest(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractConfirmation(info, parent) {}

kerr_t View_ConfirmSwitchToGuest::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractConfirmation::eventOpen(rect, options);
    if (r < 0) return r;
    (void)setConfirmationLevel(LEVEL_WARNING);
    (void)setType(TYPE_OK_CANCEL);
    (void)setMessage(QStringLiteral("Switch to Guest?"));
    const QVariant address = options.value(QStringLiteral("_MMSAddress"));
    const QVariant value = options.value(QStringLiteral("_Value"));
    // Tests for presence, not content: a missing option gives an invalid QVariant, while a
    // "_Value" of 0 is valid and gets written. The members are filled only after both have passed.
    if (!address.isValid() || !value.isValid()) {
        K_LOG("[W] View_ConfirmSwitchToGuest::eventOpen - no account address or value\n");
        return r | kFail;
    }
    m_Address = address.toString();
    m_Value = value.toUInt();
    return r;
}

kerr_t View_ConfirmSwitchToGuest::onDone() {
    // The write comes first and its status is kept, but it does not decide what follows: the
    // service layer is closed and the lock view opened even when the write failed.
    const kerr_t written = setModelValue(m_Address, KVariant(m_Value));
    // Posted: they follow this dialog's own close.
    (void)getGUISystem().sendCloseViewEvent(QStringLiteral("LayerService"), QString(), true);
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_Lock"),
                                           {{QStringLiteral("_LockMode"), QStringLiteral("ScreenLock")}}, true);
    // The single | runs the base's onDone whatever the write returned; a || would skip it after a
    // nonzero status. A failure on either side leaves the result negative.
    return written | View_AbstractConfirmation::onDone();
}

View_ConfirmUSBDriverMode::View_ConfirmUSBDriverMode(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractConfirmation(info, parent) {}

kerr_t View_ConfirmUSBDriverMode::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractConfirmation::eventOpen(rect, options);
    if (r < 0) return r;
    (void)setConfirmationLevel(LEVEL_WARNING);
    (void)setType(TYPE_OK_CANCEL);
    // A missing or non-numeric option reads as 0, which is then the mode written on OK.
    m_DriverMode = options.value(QStringLiteral("_DriverMode")).toUInt();
    return r;
}

kerr_t View_ConfirmUSBDriverMode::onDone() {
    (void)setModelValue(QLatin1String(kUSBDriverMode), KVariant(m_DriverMode));
    // The question stays until the console restarts; a backup that could
    // not be asked for leaves it to be confirmed again.
    const kerr_t r = OrvaneFactoryPresetOperator::backupAllMemories("Reboot");
    if (r < 0) K_LOG("[W] View_ConfirmUSBDriverMode::onDone - backup not sent (0x%08x)\n", (unsigned int)r);
    // Returns without the base's onDone, both on success and on failure; calling it would close
    // the dialog before the restart.
    return r;
}

View_ConfirmQuickConfig::View_ConfirmQuickConfig(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractConfirmation(info, parent) {}

kerr_t View_ConfirmQuickConfig::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractConfirmation::eventOpen(rect, options);
    if (r < 0) return r;
    (void)setConfirmationLevel(LEVEL_WARNING);
    (void)setType(TYPE_CLOSE);
    (void)setMessage(QStringLiteral(
        "Kem OUTPUT is in Use by Another KR. \"with OUTPUT\" in Quick Config is Turn off."));
    // The notice is longer than the others: a wider label, and the one
    // button acknowledges.
    if (UIWidgets::PALabel* label = messageLabel()) label->setGeometry(34, 69, 364, 54);
    // The button of a TYPE_CLOSE dialog is renamed because this is a notice with nothing to
    // cancel.
    if (UIWidgets::PAButton* close = closeButton()) close->setTitle(QStringLiteral("OK"));
    return r;
}

kerr_t View_ConfirmQuickConfig::onDone() {
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_SettingSlotSetup"),
                                           {{QStringLiteral("_RightButton"), QStringLiteral("View_SystemSettingMenu")}},
                                           true);
    // The slot setup page was only posted above, so the notice closes here before that page opens.
    return View_AbstractConfirmation::onDone();
}

}  // namespace ORVANE
