/*
 * Asks before a recorder operation and carries it out on OK. eventOpen turns the options into a
 * dialog kind, an edit mode and their arguments, which stay in members until onDone reads them to
 * delete a file, start a recording or open the keyboard view. A successful opening also connects
 * to the recorder's item list and eventClose disconnects again; in between, a signal from that
 * list or a lost USB storage can cancel the question.
 */
#include "OrvaneGUI/Confirm/View_ConfirmRecorder.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include "OrvaneGUI/Service/RecorderItemCacheList.h"
#include "RecPlay/App/OrvaneRecPlayFacade.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "WMSG/WarningManager.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

using UIWidgets::RES_IGNORED;
using UIWidgets::RES_NONE;

namespace {

const unsigned int kNotReadyFontId = 10;
// The storage-not-ready notice is longer: 10 pixels more on either side.
const int kNotReadyWiden = 10;

// Warns the user and makes sure the caller sees a failure. A negative status passes through
// unchanged, while any other becomes kFail, so a status of 1 is not taken for success.
kerr_t operationFailed(kerr_t status) {
    (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
    return status < 0 ? status : kFail;
}

}  // namespace

View_ConfirmRecorder::View_ConfirmRecorder(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractConfirmation(info, parent) {
    // Keeps the label's place and font as the base built them. An opening starts from these
    // values, so the wider rectangle of the not-ready notice neither adds up nor carries over to a
    // delete question.
    if (UIWidgets::PALabel* label = messageLabel()) {
        m_LabelRect = label->geometry();
        m_LabelFontId = label->titleFontId();
    }
}

kerr_t View_ConfirmRecorder::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractConfirmation::eventOpen(rect, options);
    if (r < 0) return r;
    (void)setConfirmationLevel(LEVEL_WARNING);
    (void)setType(TYPE_OK_CANCEL);
    QString message;
    QRect labelRect = m_LabelRect;
    unsigned int fontId = m_LabelFontId;
    const QString mode = options.value(QStringLiteral("_Mode")).toString();
    if (mode == QLatin1String("confirmDeleteFile")) {
        // For a delete, onDone looks at the kind alone, so an edit mode left from an earlier
        // opening has no say.
        m_DialogKind = KIND_DELETE;
        if (!options.contains(QStringLiteral("_FileName"))) {
            K_LOG("[W] View_ConfirmRecorder::eventOpen - no file to delete\n");
            // ORing kFail into the base's non-negative result makes it negative, which tells the
            // caller that the opening failed.
            return r | kFail;
        }
        message = QStringLiteral("Delete?");
        // The full name is kept for the deletion; the shortened one below is for display.
        m_FileName = options.value(QStringLiteral("_FileName")).toString();
        const QString shown =
            UIWidgets::DrawHelper::elidedText(m_FileName, fontId, labelRect.width(), QStringLiteral(".."));
        // If nothing is left to show, the question stays on one line.
        if (!shown.isEmpty()) message += QLatin1Char('\n') + shown;
    } else if (mode == QLatin1String("warningEditMakingList")) {
        m_DialogKind = KIND_EDIT_WARNING;
        const QString edit = options.value(QStringLiteral("_EditMode")).toString();
        if (edit == QLatin1String("rename")) {
            m_EditMode = EDIT_RENAME;
            m_FileName = options.value(QStringLiteral("_FileName")).toString();
        } else if (edit == QLatin1String("makeDir")) {
            m_EditMode = EDIT_MAKE_DIR;
        } else if (edit == QLatin1String("recording")) {
            m_EditMode = EDIT_RECORDING;
            bool ok = false;
            const QVariant command = options.value(QStringLiteral("_RecCommand"));
            // A value that is no number clears ok. Without the test below, a missing or unreadable
            // command would come out as 0 and be sent to the recorder as if it had been chosen.
            m_RecCommand = command.toUInt(&ok);
            if (!command.isValid() || !ok) {
                K_LOG("[W] View_ConfirmRecorder::eventOpen - no recording command\n");
                return r | kFail;
            }
        } else {
            K_LOG("[W] View_ConfirmRecorder::eventOpen - unknown edit '%s'\n", qUtf8Printable(edit));
            return r | kFail;
        }
        message = QStringLiteral("File System is Not Ready. This Operation can Overwrite Existing Files or Directories.");
        // Moves the left edge left and the right edge right: a label at x 60 that is 300 wide
        // becomes one at x 50 that is 320 wide.
        labelRect.adjust(-kNotReadyWiden, 0, kNotReadyWiden, 0);
        fontId = kNotReadyFontId;
    } else {
        K_LOG("[W] View_ConfirmRecorder::eventOpen - unknown mode '%s'\n", qUtf8Printable(mode));
        return r | kFail;
    }
    // Runs for both modes, so a delete question gets the remembered rectangle and font back after
    // a not-ready notice.
    if (UIWidgets::PALabel* label = messageLabel()) {
        label->setGeometry(labelRect);
        (void)label->setTitleFontId(fontId);
    }
    (void)setMessage(message);
    // Comes after the last check, so a refused opening makes no connection.
    connectRecorder();
    return r;
}

// Disconnects even when the base reports a failure, so a closed dialog does not go on reacting to
// the recorder.
kerr_t View_ConfirmRecorder::eventClose() {
    const kerr_t r = View_AbstractConfirmation::eventClose();
    disconnectRecorder();
    return r;
}

void View_ConfirmRecorder::connectRecorder() {
    RecorderItemCacheList* list = RecorderItemCacheList::getInstancePtr();
    if (list == nullptr) return;
    // Qt keeps duplicate connections. Without this, opening twice with no close in between would
    // run a slot twice for one signal.
    disconnectRecorder();
    connect(list, &RecorderItemCacheList::blinkRecPrepare, this, &View_ConfirmRecorder::recPrepareEvent);
    connect(list, &RecorderItemCacheList::notifyRecPlay, this, &View_ConfirmRecorder::notifyRecPlay);
}

void View_ConfirmRecorder::disconnectRecorder() {
    RecorderItemCacheList* list = RecorderItemCacheList::getInstancePtr();
    if (list == nullptr) return;
    disconnect(list, &RecorderItemCacheList::blinkRecPrepare, this, &View_ConfirmRecorder::recPrepareEvent);
    disconnect(list, &RecorderItemCacheList::notifyRecPlay, this, &View_ConfirmRecorder::notifyRecPlay);
}

// Cancels when the recorder's own storage is disconnected. A missing option reads as an empty
// string and fails its comparison, so an incomplete notification is ignored.
kerr_t View_ConfirmRecorder::eventNotification(const UIWidgets::ViewOptions& options) {
    if (!isVisible()) return RES_IGNORED;
    if (options.value(QStringLiteral("_NotificationType")).toString() == QLatin1String("_USBConnectionStatus") &&
        options.value(QStringLiteral("_USBConnectorName")).toString() == QLatin1String("_RecPlay") &&
        options.value(QStringLiteral("_Status")).toString() == QLatin1String("_Disconnect")) {
        (void)onCancel();
        return RES_NONE;
    }
    return RES_IGNORED;
}

// Runs the operation that eventOpen stored. The kind is tested before the edit mode, because the
// edit mode has a meaning for the edit warning alone. Without a recorder list, a delete or a
// recording counts as failed.
kerr_t View_ConfirmRecorder::onDone() {
    RecorderItemCacheList* list = RecorderItemCacheList::getInstancePtr();
    kerr_t status = 0;
    if (m_DialogKind == KIND_DELETE) {
        // A named local, so that the pointer from constData stays valid during the call.
        const QByteArray name = m_FileName.toUtf8();
        const kerr_t r = list != nullptr ? list->deleteFile(name.constData()) : kFail;
        // Any non-zero answer counts as a failure and is reported as kFail, whereas the recording
        // below passes a negative code on.
        if (r != 0) status = operationFailed(kFail);
    } else if (m_EditMode == EDIT_RECORDING) {
        const kerr_t r = list != nullptr
                             ? list->startRecording((RecorderItemCacheList::TRANSPORT_COMMAND)m_RecCommand)
                             : kFail;
        if (r != 0) status = operationFailed(r);
    } else if (m_EditMode == EDIT_MAKE_DIR) {
        (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_KeyboardRecorder"),
                                               {{QStringLiteral("_EditMode"), QStringLiteral("makeDir")}}, true);
    } else if (m_EditMode == EDIT_RENAME) {
        (void)getGUISystem().sendOpenViewEvent(
            QStringLiteral("View_KeyboardRecorder"),
            {{QStringLiteral("_EditMode"), QStringLiteral("rename")}, {QStringLiteral("_FileName"), m_FileName}}, true);
    } else {
        status = operationFailed(kFail);
    }
    // The base's onDone runs after a failure as well, and the OR keeps the failure visible in the
    // result.
    return status | View_AbstractConfirmation::onDone();
}

void View_ConfirmRecorder::recPrepareEvent(bool recPrepare) {
    if (recPrepare) (void)onCancel();
}

void View_ConfirmRecorder::notifyRecPlay(int type) {
    // Returns early for other types and for a hidden dialog, before the recorder's data is asked
    // for.
    if ((type != 2 && type != 3) || !isVisible()) return;
    RecPlay::IRecPlayData* data = OrvaneRecPlayFacade().getData();
    if (data == nullptr) return;
    const unsigned int transport = (unsigned int)data->getTransport();
    // State, mode and transport are read at this moment, as the signal carries just a type. All
    // three tests must hold: with state 2 and mode 2, a transport of 3 cancels, while 0 or 4
    // leaves the question open.
    if ((unsigned int)data->getState() == 2 && (unsigned int)data->getMode() == 2 && transport >= 1 && transport <= 3)
        (void)onCancel();
}

}  // namespace ORVANE
