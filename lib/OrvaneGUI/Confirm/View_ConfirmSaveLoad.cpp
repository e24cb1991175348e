/*
 * Asks or informs the user about one storage operation and carries it out when confirmed.
 * eventOpen finds the type for the mode, setUpMode stores its arguments and words the message, and
 * onDone switches on the same type to do the work. Saves and loads are queued behind a separate
 * progress dialog. A format opens this view again in its progress mode, where a timer turns the
 * circle until onStorageOperateFinished closes the layer. The type and its arguments are members
 * shared by all these steps, so a new mode needs an entry in the table and in the switches.
 */
#include "OrvaneGUI/Confirm/View_ConfirmSaveLoad.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include <functional>

#include <QTimerEvent>

#include "MMSFunc/config/SelectedItemLoaderForKR.h"
#include "OrvaneCore/OrvaneCopyBuffer.h"
#include "OrvaneGUI/Common/LibraryItemCacheList.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "OrvaneGUI/Service/RecorderItemCacheList.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "WMSG/WarningManager.h"
#include "fsw/fsw.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

using UIWidgets::RES_IGNORED;
using UIWidgets::RES_NONE;

const kerr_t kSaveLoadFail = (kerr_t)0x80000000;
const char kSaveLoadProgressView[] = "View_ConfirmProgressBarSaveLoad";

// Sized by kFrameCount, which timerEvent also uses to wrap its index. Too many names would not
// compile, and too few would leave null pointers at the end, so the list and the constant must
// change together.
const char* const kSaveLoadCircleFrames[View_ConfirmSaveLoad::kFrameCount] = {
    ":/Common/Confirmation/cfm_progress_circle01", ":/Common/Confirmation/cfm_progress_circle02",
    ":/Common/Confirmation/cfm_progress_circle03", ":/Common/Confirmation/cfm_progress_circle04",
    ":/Common/Confirmation/cfm_progress_circle05", ":/Common/Confirmation/cfm_progress_circle06",
    ":/Common/Confirmation/cfm_progress_circle07", ":/Common/Confirmation/cfm_progress_circle08",
    ":/Common/Confirmation/cfm_progress_circle09", ":/Common/Confirmation/cfm_progress_circle10",
    ":/Common/Confirmation/cfm_progress_circle11", ":/Common/Confirmation/cfm_progress_circle12",
};

// The modes in the order they are compared.
const struct {
    // Compared with "_Mode" by exact spelling, upper and lower case included.
    const char* mode;
    View_ConfirmSaveLoad::SaveLoadType type;
} kSaveLoadModes[] = {
    {"save", View_ConfirmSaveLoad::type_save},
    {"dontsave", View_ConfirmSaveLoad::type_dontsave},
    {"paste", View_ConfirmSaveLoad::type_paste},
    {"dontpaste", View_ConfirmSaveLoad::type_dontpaste},
    {"delete", View_ConfirmSaveLoad::type_delete},
    {"dontdeletedir", View_ConfirmSaveLoad::type_dontdeletedir},
    {"dontdeletefile", View_ConfirmSaveLoad::type_dontdeletefile},
    {"donteditfile", View_ConfirmSaveLoad::type_donteditfile},
    {"donteditdir", View_ConfirmSaveLoad::type_donteditdir},
    {"dontmakedir", View_ConfirmSaveLoad::type_dontmakedir},
    {"confirmformat", View_ConfirmSaveLoad::type_confirmformat},
    {"confirmRename", View_ConfirmSaveLoad::type_confirmRename},
    {"formatprogress", View_ConfirmSaveLoad::type_formatprogress},
    {"load", View_ConfirmSaveLoad::type_load},
    {"loadOverflow", View_ConfirmSaveLoad::type_loadOverflow},
    {"clear_lockimage", View_ConfirmSaveLoad::type_clear_lockimage},
};

// Shortens a name to 320 pixels, measured in font 12, so that it fits on one line of the message.
QString saveLoadElided(const QString& text) {
    return UIWidgets::DrawHelper::elidedText(text, 12, 320, QStringLiteral(".."));
}

// Returns the option if it holds exactly the type T. A missing option or one of another type gives
// a default T, with no conversion tried, so a caller that cannot work with a default has to test
// for it, as the save and rename modes do with isValid.
template <class T>
T saveLoadOption(const UIWidgets::ViewOptions& options, const char* key) {
    const QVariant v = options.value(QLatin1String(key));
    return v.userType() == qMetaTypeId<T>() ? v.value<T>() : T();
}

void saveLoadWarn(const char* id) { (void)WMSG::requestWarningMessage(id); }

}  // namespace

View_ConfirmSaveLoad::View_ConfirmSaveLoad(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractConfirmation(info, parent), m_ItemCache(nullptr) {
    (void)registerListMetaTypes();
    if (base() != nullptr) {
        // The panel is the parent, so Qt deletes the circle together with it.
        m_ProgressCircle = new UIWidgets::PABase(base());
        m_ProgressCircle->setObjectName(QStringLiteral("ProgressCircle"));
        m_ProgressCircle->setGeometry(194, 81, 44, 48);
        (void)m_ProgressCircle->addState(KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                         kSaveLoadCircleFrames[0]);
        m_ProgressCircle->setClickable(false);
        m_ProgressCircle->setDebuggable(false);
        // Tells Qt that the widget paints its whole area, so the background is not erased before a
        // frame is drawn.
        m_ProgressCircle->setAttribute(Qt::WA_OpaquePaintEvent, true);
        // Stays hidden until startFormat has a format running.
        m_ProgressCircle->hide();
    }
}

// Stops the timer and cuts the connection to the storage operator; the operator itself is not
// deleted.
View_ConfirmSaveLoad::~View_ConfirmSaveLoad() { stopFormatWatch(); }

kerr_t View_ConfirmSaveLoad::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractConfirmation::eventOpen(rect, options);
    if (r < 0) return r;
    const QString mode = options.value(QStringLiteral("_Mode")).toString();
    // Both flags are read before setUpMode, because the wording of a delete question depends on
    // m_ChangeRootDir.
    m_UpdateRecDir = options.value(QStringLiteral("_UpdateRecDir")).toBool();
    m_ChangeRootDir = options.value(QStringLiteral("_ChangeRootDir")).toBool();
    if (setUpMode(mode, options) < 0) return kSaveLoadFail;
    // Comes after setUpMode, which fills in the name and the storage that the format needs.
    if (m_Type == type_formatprogress && startFormat() < 0) return kSaveLoadFail;
    m_RequestCloseView = options.value(QStringLiteral("_RequestCloseView")).toString();
    m_RequestCloseLayer.clear();
    if (!m_RequestCloseView.isEmpty()) {
        m_RequestCloseLayer = options.value(QStringLiteral("_RequestCloseLayer")).toString();
        // Closing a view takes its layer as well, so a view named without one is dropped and
        // finish then does nothing.
        if (m_RequestCloseLayer.isEmpty()) m_RequestCloseView.clear();
    }
    (void)setTitle(QStringLiteral("Save/Load"));
    (void)setConfirmationLevel(m_Type == type_formatprogress ? LEVEL_INFORMATION : LEVEL_WARNING);
    // Follows setUpMode and startFormat, as the titles depend on the type found there.
    changeButtonText();
    return r;
}

// Finds the type for the mode, then stores the arguments that onDone will need and sets the
// buttons and the text. It fails for an unknown mode, for a save without a valid handle or a name,
// and for a rename without a valid handle; eventOpen then fails too.
kerr_t View_ConfirmSaveLoad::setUpMode(const QString& mode, const UIWidgets::ViewOptions& options) {
    bool known = false;
    for (const auto& m : kSaveLoadModes) {
        if (mode == QLatin1String(m.mode)) {
            m_Type = m.type;
            known = true;
            break;
        }
    }
    if (!known) {
        K_LOG("[W] View_ConfirmSaveLoad::eventOpen - unknown mode '%s'\n", qUtf8Printable(mode));
        return kSaveLoadFail;
    }
    // A missing option reads as an empty string.
    auto text = [&](const char* key) { return options.value(QLatin1String(key)).toString(); };
    // Used where OK starts an operation in onDone.
    auto question = [&](const QString& message) {
        (void)setType(TYPE_OK_CANCEL);
        (void)setMessage(message);
    };
    // Used where there is nothing to decide; these types fall into the default case of onDone,
    // which does no work.
    auto notice = [&](const QString& message) {
        (void)setType(TYPE_CLOSE);
        (void)setMessage(message);
    };
    switch (m_Type) {
        case type_save:
            m_Handle = saveLoadOption<MMSFUNC::ListItemHandle>(options, "_Handle");
            // The handle is what update is given to say which entry gets replaced, so the question
            // makes no sense without a valid one.
            if (!m_Handle.isValid()) {
                K_LOG("[W] View_ConfirmSaveLoad::eventOpen - save without a valid handle\n");
                return kSaveLoadFail;
            }
            m_Name = text("_Name");
            if (m_Name.isEmpty()) {
                K_LOG("[W] View_ConfirmSaveLoad::eventOpen - save without a name\n");
                return kSaveLoadFail;
            }
            // May be empty: unlike the name, a comment is not required.
            m_Comment = text("_Comment");
            question(QStringLiteral("File Already Exists. Replace it?"));
            break;
        case type_dontsave: notice(QStringLiteral("Save Failed.\nThis File is Set to Read-only.")); break;
        case type_paste: question(QStringLiteral("File Already Exists. Replace it?")); break;
        case type_dontpaste: notice(QStringLiteral("Paste Failed.\nThis File is Set to Read-only.")); break;
        case type_dontdeletefile: notice(QStringLiteral("Delete Failed.\nThis File is Set to Read-only.")); break;
        case type_dontdeletedir: notice(QStringLiteral("Delete Failed.\nThis Directory is Set to Read-only.")); break;
        case type_delete: {
            m_ItemCache = saveLoadOption<FileItemCache>(options, "_ItemCache");
            // Shortened for the message alone; the removal works on the stored item.
            const QString name = saveLoadElided(QString::fromUtf8(m_ItemCache.fileName.toString()));
            // The longer warning needs both a directory and the flag. A file gets the short
            // question even when "_ChangeRootDir" is set.
            if (m_ItemCache.type == FileItemCache::type_directory && m_ChangeRootDir)
                question(QStringLiteral("Delete?\n%0 is Used in Recorder.\nRecorder will change to root directory.")
                             .arg(name));
            else
                question(QStringLiteral("Delete?\n%0").arg(name));
            break;
        }
        case type_donteditfile: notice(QStringLiteral("This File is Set to Read-only")); break;
        case type_donteditdir: notice(QStringLiteral("This Directory is Set to Read-only")); break;
        case type_dontmakedir: notice(QStringLiteral("Make Dir Failed.\nThis Directory Name is existed.")); break;
        case type_confirmformat:
            // Nothing is formatted yet. onDone hands the name and the storage on to the
            // "formatprogress" opening.
            m_Name = text("_Name");
            m_TargetStorage = saveLoadOption<StorageInfo>(options, "_TargetStorage");
            question(QStringLiteral("Do you want to format?\nIt may take a few minutes."));
            break;
        case type_confirmRename:
            m_Handle = saveLoadOption<MMSFUNC::ListItemHandle>(options, "_Handle");
            if (!m_Handle.isValid()) {
                K_LOG("[W] View_ConfirmSaveLoad::eventOpen - rename without a valid handle\n");
                return kSaveLoadFail;
            }
            // m_Name is what the question shows, and m_Rename is the new name that onDone passes
            // to rename.
            m_Name = text("_Name");
            m_Rename = text("_Rename");
            question(QStringLiteral("Rename?\n%0 is Used in Recorder.\nRecorder will change to root directory.")
                         .arg(saveLoadElided(m_Name)));
            break;
        // Sets no message or buttons, since startFormat does that right after this method returns.
        case type_formatprogress:
            m_Name = text("_Name");
            m_TargetStorage = saveLoadOption<StorageInfo>(options, "_TargetStorage");
            break;
        case type_load:
            m_ItemCache = saveLoadOption<FileItemCache>(options, "_ItemCache");
            // Without a selector from the caller both settings are made anew, because the member
            // may still hold the selector of an earlier load.
            if (options.contains(QStringLiteral("_LoadSelector"))) {
                m_LoadSelector = saveLoadOption<MMSFUNC::LoadItemSelectorForKR>(options, "_LoadSelector");
            } else {
                (void)m_LoadSelector.setAll(false);
                (void)m_LoadSelector.setOverwriteProtectedItems(true);
            }
            question(QStringLiteral("Load File?\n%0")
                         .arg(saveLoadElided(QString::fromUtf8(m_ItemCache.fileName.toString()))));
            break;
        case type_loadOverflow:
            notice(QStringLiteral("Exceed Maximum Number\n") + overflowText(options));
            break;
        case type_clear_lockimage:
            if (options.contains(QStringLiteral("_RefreshView"))) m_RefreshView = text("_RefreshView");
            question(QStringLiteral("Clear Console/Screen Lock Image?"));
            break;
    }
    return 0;
}

// Writes the second line of the overflow notice from the pre-check's counts. It gives the number
// of items beyond the limit, not the total: with a limit of 100, counts of 130 and 90 would give
// "Library A : 30 items". Without an estimate, or with neither bank over, the line is empty.
QString View_ConfirmSaveLoad::overflowText(const UIWidgets::ViewOptions& options) {
    if (!options.contains(QStringLiteral("_EstimatedLoadResult"))) return QString();
    const MMSFUNC::LoadPreCheckResult estimate =
        options.value(QStringLiteral("_EstimatedLoadResult")).value<MMSFUNC::LoadPreCheckResult>();
    const unsigned int limit = LibraryItemCacheList::LibraryMaxCount;
    // A bank filled exactly to the limit still fits. The strict comparison also keeps the
    // differences below at 1 or more.
    const bool overA = estimate.bankA > limit, overB = estimate.bankB > limit;
    if (overA && overB) {
        // Two lines of counts need the label's full width.
        if (messageLabel() != nullptr) messageLabel()->setGeometry(44, 69, 368, 54);
        return QStringLiteral("Library A :%1 items, Library B :%2 items")
            .arg(estimate.bankA - limit)
            .arg(estimate.bankB - limit);
    }
    if (overA) return QStringLiteral("Library A : %1 items").arg(estimate.bankA - limit);
    if (overB) return QStringLiteral("Library B : %1 items").arg(estimate.bankB - limit);
    return QString();
}

// Names the action on the button where that helps the user. Save, paste and delete rename OK,
// while the format and rename types keep the titles they have.
void View_ConfirmSaveLoad::changeButtonText() {
    switch (m_Type) {
        case type_save:
        case type_paste:
            if (okButton()) okButton()->setTitle(QStringLiteral("Replace"));
            break;
        case type_delete:
            if (okButton()) okButton()->setTitle(QStringLiteral("Delete"));
            break;
        case type_confirmformat:
        case type_confirmRename:
        case type_formatprogress: break;
        // The notices come here: their single button reads "OK".
        default:
            if (closeButton()) closeButton()->setTitle(QStringLiteral("OK"));
            break;
    }
}

// Runs when the view opens as "formatprogress". The finish signal is connected before the request
// goes out, so that a format ending at once is not missed, and the circle starts after the request
// has been accepted. A failure makes eventOpen fail as well.
kerr_t View_ConfirmSaveLoad::startFormat() {
    (void)setType(TYPE_CLOSE);
    (void)setMessage(QStringLiteral("Formatting..."));
    // Drops what an earlier format may have left. A second connection to the same operator would
    // run the finish handler twice.
    stopFormatWatch();
    // A format needs a real device: the default description names none.
    if (m_TargetStorage.device.empty()) {
        K_LOG("[W] View_ConfirmSaveLoad::startFormat - no storage device named\n");
        saveLoadWarn("WMID_OPERATION_FAILED");
        return kSaveLoadFail;
    }
    // The operator comes from OrvaneGUISystem, not from the general interface. With another kind
    // of GUI system the cast gives null and the format is not started.
    OrvaneGUISystem* root = dynamic_cast<OrvaneGUISystem*>(&getGUISystem());
    OrvaneStorageOperator* op = root != nullptr ? root->getStorageOperatorInstance() : nullptr;
    if (op == nullptr) return kSaveLoadFail;
    // Remembered before connecting, so that stopFormatWatch can find the connection and undo it.
    m_StorageOperator = op;
    connect(op, &OrvaneStorageOperator::onFinished, this, &View_ConfirmSaveLoad::onStorageOperateFinished);
    if (op->requestFormat(m_TargetStorage, m_Name) < 0) {
        saveLoadWarn("WMID_OPERATION_FAILED");
        // Undoes the connection, as this view has no format to wait for.
        stopFormatWatch();
        return kSaveLoadFail;
    }
    // A coarse timer may be a little off, which does not matter for an animation.
    m_TimerId = startTimer(kFrameMs, Qt::CoarseTimer);
    if (m_ProgressCircle) m_ProgressCircle->show();
    return 0;
}

// Ends the watching, not the format itself. It may be called with nothing running, because a timer
// id of 0 and a null operator are skipped; the destructor relies on that.
void View_ConfirmSaveLoad::stopFormatWatch() {
    if (m_TimerId != 0) {
        killTimer(m_TimerId);
        m_TimerId = 0;
    }
    // With no signal and no slot named, Qt removes all connections from the operator to this view.
    if (!m_StorageOperator.isNull()) disconnect(m_StorageOperator.data(), nullptr, this, nullptr);
    m_StorageOperator.clear();
}

// Hides the button after the base has refreshed, so that the base cannot bring it back in the same
// pass.
kerr_t View_ConfirmSaveLoad::eventRefresh() {
    const kerr_t r = View_AbstractConfirmation::eventRefresh();
    // A running format cannot be cancelled from here.
    if (m_Type == type_formatprogress && closeButton()) closeButton()->hide();
    return r;
}

kerr_t View_ConfirmSaveLoad::eventNotification(const UIWidgets::ViewOptions& options) {
    // A disconnect does not cancel a running format. That dialog waits for
    // onStorageOperateFinished, which also cleans up the timer and the connection.
    if (!isVisible() || m_Type == type_formatprogress) return RES_IGNORED;
    if (options.value(QStringLiteral("_NotificationType")).toString() == QLatin1String("_USBConnectionStatus") &&
        options.value(QStringLiteral("_USBConnectorName")).toString() == QLatin1String("_SaveLoad") &&
        options.value(QStringLiteral("_Status")).toString() == QLatin1String("_Disconnect")) {
        (void)View_AbstractConfirmation::onCancel();
        return RES_NONE;
    }
    return RES_IGNORED;
}

void View_ConfirmSaveLoad::timerEvent(QTimerEvent* e) {
    // Other timers belong to the base. An id of 0 means that no format timer is running.
    if (e->timerId() != m_TimerId || m_TimerId == 0 || m_ProgressCircle == nullptr) {
        View_AbstractConfirmation::timerEvent(e);
        return;
    }
    // Counts on without being reset, and the remainder picks the picture: with 12 frames, a count
    // of 13 shows index 1, the second one. A later format therefore continues from where the last
    // circle stopped.
    ++m_FrameCount;
    (void)m_ProgressCircle->addState(KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                     kSaveLoadCircleFrames[m_FrameCount % kFrameCount]);
    m_ProgressCircle->update();
}

// Ends the wait for a format. It chooses the user's message from how the process ended, then stops
// the watch, hides the circle and closes the layer, after a failure just as after a success.
void View_ConfirmSaveLoad::onStorageOperateFinished(int id, int exitCode, QProcess::ExitStatus exitStatus) {
    qDebug("** View_ConfirmSaveLoad::onStorageOperateFinished - ID %x(exitCode:%x, exitStatus:%x)", id, exitCode,
           (int)exitStatus);
    // The operator also reports other ids; they must leave the watch running, since the format is
    // not over.
    if (id != OrvaneStorageOperator::SCRIPT_FORMAT) {
        qDebug("** View_ConfirmSaveLoad::onStorageOperateFinished - Unknown ID %x(exitCode:%x, exitStatus:%x)", id,
               exitCode, (int)exitStatus);
        return;
    }
    // Tested first, because QProcess gives a meaningful exit code only after a normal exit.
    if (exitStatus != QProcess::NormalExit) {
        saveLoadWarn("WMID_STORAGE_FORMAT_ERROR");
    } else if (exitCode == -2) {
        // Picked out before the general negative case, which would report it as a format error.
        saveLoadWarn("WMID_FILE_BUSY");
    } else if (exitCode < 0) {
        saveLoadWarn("WMID_STORAGE_FORMAT_ERROR");
    } else {
        // Reached with 0 or a positive code, both of which count as success.
        saveLoadWarn("WMID_STORAGE_FORMAT_FINISH");
        (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmFormatComplete"), UIWidgets::ViewOptions(),
                                               true);
    }
    stopFormatWatch();
    if (m_ProgressCircle) m_ProgressCircle->hide();
    (void)getGUISystem().sendCloseViewEvent(QStringLiteral("LayerConfirmation"), QString(), false);
}

// Enters the recorder's current directory once more, for use after a paste or a delete may have
// changed what is in it.
void View_ConfirmSaveLoad::recorderReread() {
    RecorderItemCacheList& recorder = RecorderItemCacheList::getInstance();
    const QByteArray path = recorder.getCurrentDirPath().toUtf8();
    (void)recorder.changeDirectory(path.constData());
}

// For the cases where the directory the recorder is using may be gone or have a new name.
void View_ConfirmSaveLoad::recorderToRoot() { (void)RecorderItemCacheList::getInstance().changeDirectory("/"); }

// Closes the view named by "_RequestCloseView". eventOpen clears that name when no layer came with
// it, so one test covers both.
void View_ConfirmSaveLoad::finish() {
    if (!m_RequestCloseView.isEmpty())
        (void)getGUISystem().sendCloseViewEvent(m_RequestCloseLayer, m_RequestCloseView, true);
}

// Does the confirmed work for the current type, then closes the requested view and hands over to
// the base. Failures reach the user as warnings and do not change the result, which is the base's
// own.
kerr_t View_ConfirmSaveLoad::onDone() {
    UIWidgets::IGUISystem& gui = getGUISystem();
    // The progress dialog is posted before the job is queued: it takes no
    // report before it shows, so a job that ended first would leave it open.
    auto startJob = [&](const char* message, const std::function<kerr_t()>& queue) {
        UIWidgets::ViewOptions progress;
        progress[QStringLiteral("_Message")] = QString::fromLatin1(message);
        (void)gui.sendOpenViewEvent(QLatin1String(kSaveLoadProgressView), progress, true);
        // Called before startJob returns, which is why the lambdas may capture locals of onDone by
        // reference.
        const kerr_t r = queue();
        // A job that was not queued sends no report, so nothing else would close the progress
        // dialog.
        if (r < 0)
            (void)gui.sendCloseViewEvent(QStringLiteral("LayerConfirmation"), QLatin1String(kSaveLoadProgressView),
                                         true);
        return r;
    };
    switch (m_Type) {
        case type_save: {
            // Both arrays live to the end of the case, so the pointers handed to update stay valid
            // during the call.
            const QByteArray name = m_Name.toUtf8(), comment = m_Comment.toUtf8();
            if (startJob("Saving...", [&] {
                    return FileItemCacheList::update(m_Handle, name.constData(), comment.constData());
                }) < 0)
                saveLoadWarn("WMID_FILE_SAVE_ABORT");
            break;
        }
        case type_paste:
            // The warning channel carries the good news too: a paste that worked is also announced
            // there.
            saveLoadWarn(OrvaneCopyBuffer::pasteFile() < 0 ? "WMID_OPERATION_FAILED" : "WMID_MENU_GENERIC_PASTE");
            // Does not depend on whether the paste succeeded.
            if (m_UpdateRecDir) recorderReread();
            break;
        case type_delete: {
            const kerr_t r = FileItemCacheList::remove(m_ItemCache);
            saveLoadWarn(r < 0 ? "WMID_OPERATION_FAILED" : "WMID_MENU_GENERIC_DELETE");
            // After a file, the recorder rereads its directory whatever the removal answered.
            // After a directory, it moves only if the removal succeeded.
            if (m_ItemCache.type != FileItemCache::type_directory) {
                if (m_UpdateRecDir) recorderReread();
            } else if (r >= 0) {
                // With both flags set, the reread wins and the recorder is not sent to the root.
                if (m_UpdateRecDir)
                    recorderReread();
                else if (m_ChangeRootDir)
                    recorderToRoot();
            }
            break;
        }
        case type_confirmformat: {
            // Opens this same view in its progress mode; the format starts in that opening, not
            // here.
            UIWidgets::ViewOptions open;
            open[QStringLiteral("_Mode")] = QStringLiteral("formatprogress");
            open[QStringLiteral("_Name")] = m_Name;
            open[QStringLiteral("_TargetStorage")] = QVariant::fromValue(m_TargetStorage);
            if (gui.sendOpenViewEvent(QStringLiteral("View_ConfirmSaveLoad"), open, true) < 0)
                saveLoadWarn("WMID_OPERATION_FAILED");
            break;
        }
        case type_confirmRename: {
            const QByteArray name = m_Rename.toUtf8();
            if (FileItemCacheList::rename(m_Handle, name.constData()) < 0) saveLoadWarn("WMID_OPERATION_FAILED");
            (void)gui.sendCloseViewEvent(QStringLiteral("LayerConfirmation"), QString(), true);
            // Happens even when the rename failed, in line with what the question announced.
            recorderToRoot();
            break;
        }
        // The format is still running, so neither finish nor the base's onDone may run; the dialog
        // is closed by onStorageOperateFinished.
        case type_formatprogress: return RES_NONE;
        case type_load:
            // The selector is passed by address from a member, so it still exists after this
            // method has returned.
            if (startJob("Loading...", [&] { return FileItemCacheList::load(m_ItemCache, &m_LoadSelector); }) < 0)
                saveLoadWarn("WMID_OPERATION_FAILED");
            break;
        case type_clear_lockimage: {
            // The result of the removal is not looked at: a missing image raises no warning, and
            // the page is refreshed all the same.
            const QByteArray path = OrvaneGUIHelper::getUserLockScreen().toUtf8();
            (void)fsw_removeFile(path.constData());
            if (!m_RefreshView.isEmpty()) (void)gui.sendRefreshViewEvent(m_RefreshView, true);
            break;
        }
        // Notices have nothing to carry out and go straight on to the closing steps.
        default: break;
    }
    // Reached by every type except a running format, after a failure as well as after a success.
    finish();
    return View_AbstractConfirmation::onDone();
}

}  // namespace ORVANE
