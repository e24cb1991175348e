/*
 * Turns the user's OK or Cancel into a boolean answer for the view that asked. eventOpen picks the
 * warning by the stated reason and keeps the return address; both button handlers run the base
 * class handler first and then post to that address through sendResult.
 */
#include "OrvaneGUI/Confirm/View_ConfirmDisconnectNetwork.h"

namespace ORVANE {

View_ConfirmDisconnectNetwork::View_ConfirmDisconnectNetwork(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractConfirmation(info, parent) {}

kerr_t View_ConfirmDisconnectNetwork::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractConfirmation::eventOpen(rect, options);
    // Leaving here keeps the return names of an earlier opening, as they are read further down.
    if (r < 0) return r;
    const QString type = options.value(QStringLiteral("_ConfirmType")).toString();
    // A reason other than the two below leaves the text empty, still with OK and Cancel.
    QString message;
    if (type == QLatin1String("_Load"))
        message = QStringLiteral("Editor and Mirelo will be disconnected\nduring loading.\nContinue?");
    else if (type == QLatin1String("_SaveLog"))
        message = QStringLiteral("Editor and Mirelo will be disconnected\nduring saving log.\nContinue?");
    m_ReturnLayerName = options.value(QStringLiteral("_ReturnLayerName")).toString();
    m_ReturnViewName = options.value(QStringLiteral("_ReturnViewName")).toString();
    (void)setMessage(message);
    (void)setConfirmationLevel(LEVEL_WARNING);
    (void)setType(TYPE_OK_CANCEL);
    return r;
}

kerr_t View_ConfirmDisconnectNetwork::onDone() {
    (void)View_AbstractConfirmation::onDone();
    return sendResult(true);
}

kerr_t View_ConfirmDisconnectNetwork::onCancel() {
    (void)View_AbstractConfirmation::onCancel();
    return sendResult(false);
}

// Returns 0 whatever the post gives, so the status of onDone and onCancel says nothing about
// delivery.
kerr_t View_ConfirmDisconnectNetwork::sendResult(bool result) {
    UIWidgets::ViewOptions answer;
    answer.insert(QStringLiteral("_NotificationType"), QStringLiteral("_ConfirmResult"));
    answer.insert(QStringLiteral("_Result"), result);
    (void)getGUISystem().sendNotificationEvent(answer, m_ReturnLayerName, m_ReturnViewName, true);
    return 0;
}

}  // namespace ORVANE
