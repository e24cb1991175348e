/*
 * Follows a running project save or load through notifications. eventNotification sorts them by
 * type and passes them to a handler, and a handler's answer tells the sender whether the
 * notification was taken. Aborting takes two steps: requestAbort asks the job to stop and disables
 * the button, and the dialog then stays up until a report marked as stopped reaches
 * notifiedProgress.
 */
#include "OrvaneGUI/Confirm/View_ConfirmProgressBarSaveLoad.h"

#include <QTimer>

#include "OrvaneCore/OrvaneSceneList.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

using UIWidgets::RES_IGNORED;
using UIWidgets::RES_NONE;

View_ConfirmProgressBarSaveLoad::View_ConfirmProgressBarSaveLoad(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_ConfirmProgressBar(info, parent) {}

kerr_t View_ConfirmProgressBarSaveLoad::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_ConfirmProgressBar::eventOpen(rect, options);
    // An earlier job may have left the button disabled, by an abort or by its last report, so it
    // is enabled again for the new one.
    if (closeButton() != nullptr) {
        closeButton()->setEnabled(true);
        closeButton()->setTitle(QStringLiteral("Abort"));
    }
    return r;
}

kerr_t View_ConfirmProgressBarSaveLoad::eventNotification(const UIWidgets::ViewOptions& options) {
    if (!isVisible()) return RES_IGNORED;
    const QString type = options.value(QStringLiteral("_NotificationType")).toString();
    if (type == QLatin1String("_ProgressSaveLoad")) return notifiedProgress(options);
    if (type == QLatin1String("_USBConnectionStatus")) return notifiedUSBConnection(options);
    if (type == QLatin1String("_NotifyLoadPreCheck")) return notifiedLoadPreCheck(options);
    if (type == QLatin1String("_Recalled")) return View_AbstractConfirmation::onCancel();
    return RES_IGNORED;
}

kerr_t View_ConfirmProgressBarSaveLoad::notifiedProgress(const UIWidgets::ViewOptions& options) {
    // Checked before anything changes, so an incomplete report moves neither the bar nor the
    // button.
    for (const char* key : {"_Type", "_FileName", "_Result", "_IsStopped"})
        if (!options.contains(QLatin1String(key))) return RES_IGNORED;
    const uint32_t result = options.value(QStringLiteral("_Result")).toUInt();
    const bool stopped = options.value(QStringLiteral("_IsStopped")).toBool();
    // The top bit marks a failure: 0x80000000 is negative once read as signed. The dialog closes
    // if the job has also stopped; otherwise the report is taken and the bar stays where it is.
    if ((int32_t)result < 0) {
        if (stopped) (void)onCancel();
        return RES_NONE;
    }
    // Needed from here on; a failed report has already returned without its counts being looked
    // at.
    if (!options.contains(QStringLiteral("_Current")) || !options.contains(QStringLiteral("_Max"))) return RES_IGNORED;
    const uint64_t current = options.value(QStringLiteral("_Current")).toUInt();
    const uint64_t max = options.value(QStringLiteral("_Max")).toUInt();
    // No total yet: nothing to show. 64 bits, so that a large job's product
    // cannot wrap and a finished job read as aborted.
    if (max == 0) return RES_NONE;
    // Rounds down, so 100 is reached when current reaches max: 999 of 1000 gives 99900 / 1000 =
    // 99, and a stop there counts as ended early.
    const uint64_t percent = current * 100u / max;
    (void)setProgress(percent > 100u ? 100u : (unsigned int)percent);
    if (stopped) {
        // The job has ended, so there is nothing left to abort while the dialog is still up.
        if (closeButton() != nullptr) closeButton()->setEnabled(false);
        if (percent < 100u) {
            (void)onCancel();
        } else {
            // The timer is bound to this object, so the lambda does not run once the dialog is
            // destroyed.
            QTimer::singleShot(kDoneCloseMs, this, [this] { cancel(); });
            // Reads the text shown now and adds to it: "Saving..." becomes "Saving... Done."
            const QString text = messageLabel() != nullptr ? messageLabel()->title() : QString();
            (void)setMessage(text + QStringLiteral(" Done."));
        }
    }
    return RES_NONE;
}

kerr_t View_ConfirmProgressBarSaveLoad::notifiedUSBConnection(const UIWidgets::ViewOptions& options) {
    // Another connector's storage does not concern this job. For the right one, a status other
    // than a disconnect is taken without effect.
    if (options.value(QStringLiteral("_USBConnectorName")) != QVariant(QStringLiteral("_SaveLoad"))) return RES_IGNORED;
    if (options.value(QStringLiteral("_Status")) == QVariant(QStringLiteral("_Disconnect"))) requestAbort();
    return RES_NONE;
}

kerr_t View_ConfirmProgressBarSaveLoad::notifiedLoadPreCheck(const UIWidgets::ViewOptions& options) {
    // Stays RES_IGNORED when there is no estimate or the question cannot be opened, but the
    // progress dialog is closed in those cases too.
    kerr_t answer = RES_IGNORED;
    if (options.contains(QStringLiteral("_EstimatedLoadResult"))) {
        UIWidgets::ViewOptions open;
        open[QStringLiteral("_Mode")] = QStringLiteral("loadOverflow");
        open[QStringLiteral("_EstimatedLoadResult")] = options.value(QStringLiteral("_EstimatedLoadResult"));
        answer = getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmSaveLoad"), open, true) < 0 ? RES_IGNORED
                                                                                                         : RES_NONE;
    }
    (void)View_AbstractConfirmation::onCancel();
    return answer;
}

// Shared by the button and by a removed storage. Disabling the button keeps the user from asking
// twice; the next eventOpen enables it again.
void View_ConfirmProgressBarSaveLoad::requestAbort() {
    (void)OrvaneFileListFacade().abortToSaveLoadProjectFile();
    if (closeButton() != nullptr) closeButton()->setEnabled(false);
}

// Leaves out the base's onDone on purpose of the waiting: the dialog has to remain open to receive
// the job's last report.
kerr_t View_ConfirmProgressBarSaveLoad::onDone() {
    requestAbort();
    return 0;
}

kerr_t View_ConfirmProgressBarSaveLoad::abort() { return onDone(); }

}  // namespace ORVANE
