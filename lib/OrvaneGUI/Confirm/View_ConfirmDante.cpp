/*
 * Confirms Dante actions and passes each one on when OK is pressed. eventOpen() copies what
 * onDone() will need out of the options, since onDone() receives none. The logout sends a message
 * to "Dante" and then calls back into the view that opened it, the notify dialogs send their
 * answer to a view in "LayerService", and the setup writes two parameters itself.
 */
#include "OrvaneGUI/Confirm/View_ConfirmDante.h"

#include <QMetaObject>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "TMS/AbstractMessage.h"
#include "UI/GUISystem/gui_ViewCourse.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

constexpr unsigned int kFieldStaticSetup = 4;

// A missing option reads as an empty string, so callers cannot tell it from an empty one.
QString text(const UIWidgets::ViewOptions& options, const char* key) {
    return options.value(QLatin1String(key)).toString();
}

// Logs a failed write together with its path, so the caller can go on to the next parameter.
kerr_t writeStaticSetup(MMSFUNC::FieldCollectionForKR& fields, const char* path, const KVariant& value) {
    MMSFUNC::MMSAddress a(&fields, kFieldStaticSetup, "StaticSetup", path);
    const kerr_t r = a.setValue(value, 0, 1, 0, 0, 0);
    if (r < 0) K_LOG("[W] View_ConfirmDanteSetup::onDone - %s not written (0x%x)\n", path, (unsigned int)r);
    return r;
}

}  // namespace

View_ConfirmDDMLogout::View_ConfirmDDMLogout(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractConfirmation(info, parent) {}

kerr_t View_ConfirmDDMLogout::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractConfirmation::eventOpen(rect, options);
    if (r < 0) return r;
    (void)setTitle(QStringLiteral("DDM Logout"));
    m_CallerViewName = text(options, "_CallerViewName");
    m_CloseMethod = text(options, "_CloseMethod");
    (void)setConfirmationLevel(LEVEL_WARNING);
    (void)setType(TYPE_OK_CANCEL);
    (void)setMessage(QStringLiteral("Logout Dante Domain Manager?"));
    return r;
}

// Runs the base's onDone() first, then sends the request and finally calls the caller's close
// method. A request that fails is logged but does not hold back that call; the result is negative
// if either the closing or the request failed.
kerr_t View_ConfirmDDMLogout::onDone() {
    const kerr_t r = View_AbstractConfirmation::onDone();
    TMS::AbstractMessage m;
    kerr_t sent = m.initialize(TMS::MSG_TYPE_USER, 0);
    if (sent == 0) {
        (void)m.addData("CommandName", "DDM");
        (void)m.addData("Operation", "Logout");
        // Not sendWithWaiting: the GUI thread must not stall on a full queue.
        sent = m.send("Dante");
    }
    if (sent < 0) K_LOG("[E] View_ConfirmDDMLogout::onDone - logout request not handed over (0x%x)\n", (unsigned int)sent);
    UIWidgets::ViewHolder* holder = getGUISystem().viewHolder(m_CallerViewName);
    // The caller is looked up by name only now, because its view may be gone since the dialog
    // opened. Without a holder, or with an instance that is not an OrvaneView, the call is
    // skipped.
    OrvaneView* caller = holder ? qobject_cast<OrvaneView*>(holder->instance()) : nullptr;
    if (caller != nullptr && !m_CloseMethod.isEmpty()) {
        // The method is found by name at run time, so it must be a slot or invokable method
        // without parameters, named without parentheses. The byte array is kept in a variable so
        // that its text outlives the call.
        const QByteArray method = m_CloseMethod.toLatin1();
        (void)QMetaObject::invokeMethod(caller, method.constData(), Qt::AutoConnection);
    }
    return r | sent;
}

// Shared by dialogs that differ only in their title and in the answer they send; both are read as
// Latin-1 text.
View_ConfirmNotifyService::View_ConfirmNotifyService(UIWidgets::ViewInfo& info, QWidget* parent, const char* title,
                                                     const char* answer)
    : View_AbstractConfirmation(info, parent), m_Title(title), m_Answer(answer) {}

kerr_t View_ConfirmNotifyService::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractConfirmation::eventOpen(rect, options);
    if (r < 0) return r;
    (void)setTitle(QLatin1String(m_Title));
    m_ViewName = text(options, "_ViewName");
    (void)setConfirmationLevel(LEVEL_WARNING);
    (void)setType(TYPE_OK_CANCEL);
    (void)setMessage(text(options, "_Message"));
    return r;
}

// Sends the answer before the dialog is closed. The receiver recognises it by "_NotificationType";
// the result of sending is dropped, so the dialog closes either way.
kerr_t View_ConfirmNotifyService::onDone() {
    UIWidgets::ViewOptions answer;
    answer[QStringLiteral("_NotificationType")] = QString::fromLatin1(m_Answer);
    (void)getGUISystem().sendNotificationEvent(answer, QStringLiteral("LayerService"), m_ViewName, true);
    return View_AbstractConfirmation::onDone();
}

View_ConfirmDantePatchRecall::View_ConfirmDantePatchRecall(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_ConfirmNotifyService(info, parent, "Dante Patch Library Recall", "recallExec") {}

View_ConfirmFsChange::View_ConfirmFsChange(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_ConfirmNotifyService(info, parent, "Fs Change?", "fsChange") {}

View_ConfirmDanteSetup::View_ConfirmDanteSetup(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractConfirmation(info, parent) {}

kerr_t View_ConfirmDanteSetup::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractConfirmation::eventOpen(rect, options);
    if (r < 0) return r;
    (void)setTitle(QStringLiteral("Dante Setup"));
    bool ok = false;
    // The keys of this dialog carry no leading underscore. A missing or non-numeric "UnitId"
    // becomes 0, and onDone() writes that 0 as the device ID.
    const uint32_t id = options.value(QStringLiteral("UnitId")).toUInt(&ok);
    m_UnitId = ok ? id : 0;
    m_SecondaryPort = text(options, "SecondaryPort");
    (void)setConfirmationLevel(LEVEL_WARNING);
    (void)setType(TYPE_OK_CANCEL);
    (void)setMessage(QStringLiteral("Change Dante Settings?\r\nAudio will mute for 40 seconds."));
    return r;
}

// The two writes are independent: if the first fails, the second is still tried and the dialog
// closes.
kerr_t View_ConfirmDanteSetup::onDone() {
    MMSFUNC::FieldCollectionForKR fields;
    (void)writeStaticSetup(fields, "Dante/Config/DeviceID", KVariant(m_UnitId));
    // The cut counts UTF-16 units and comes before the conversion, so the UTF-8 text can be longer
    // in bytes than kMaxPortText. The length passed on is the byte count: an accented letter such
    // as é counts as 2.
    const QByteArray port = m_SecondaryPort.left(kMaxPortText).toUtf8();
    (void)writeStaticSetup(fields, "Dante/Config/SoundNetworkMode", KVariant(port.constData(), (unsigned int)port.size()));
    return View_AbstractConfirmation::onDone();
}

}  // namespace ORVANE
