// How the GUI root follows the rest of the system: command answers and status
// messages, the system information, the parameter store coming and going,
// the event-flag handlers and direct parameter access by text address.
#include <string.h>

#include <new>

#include <QFileInfo>
#include <QResource>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/FaderBank/DCAChList.h"
#include "OrvaneCore/OrvaneChStripCollection.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneStorage.h"
#include "OrvaneDIO/OrvaneDeviceResetControlDriver.h"
#include "OrvaneGUI/OrvaneGUIServices.h"
#include "OrvaneGUI/OrvaneInsertActiveOnBlinkTimer.h"
#include "OrvaneGUI/OrvaneSceneFacade.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "TMS/AbstractThread.h"
#include "TMS/ThreadRepository.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "WMSG/WarningManager.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

const char kBridgeName[] = "GUIBridge";
// The highest tone CalibrateColor accepts; 0 to 9 are valid.
const unsigned int kMaxColorTone = 9;

// A value without text matches nothing. The null test has to come first, since strcmp must not be
// given a null pointer.
bool is(const KVariant& v, const char* text) {
    const char* s = v.toString();
    return s != nullptr && strcmp(s, text) == 0;
}

UIWidgets::ViewOptions viewEvent(const char* event) {
    UIWidgets::ViewOptions options;
    options[QStringLiteral("_View_Event")] = QString::fromLatin1(event);
    return options;
}

// The bridge thread, or null when there is none (the repository answers a
// shared null thread for an unknown name).
TMS::AbstractThread* bridgeThread() {
    TMS::AbstractThread* t = TMS::getThreadByName(kBridgeName);
    const char* name = t ? t->getName() : nullptr;
    return name != nullptr && strcmp(name, kBridgeName) == 0 ? t : nullptr;
}

// A failed read also gives 0, so the caller cannot tell it from a parameter that really is 0.
unsigned int readUnsigned(const TMS::AbstractThread& thread, const char* name) {
    KVariant value;
    if (thread.getSysParam(value, name, 0) != 0) return 0;
    return value.toUInt32();
}

}  // namespace

// Only messages with id 0 are handled. The command name picks the branch and the target or reason
// narrows it down; a combination not listed here is dropped silently.
void OrvaneGUISystem::onReceiveMessage(TMS::AbstractMessage message) {
    if (message.messageId() != 0) return;
    const KVariant& command = message.data("CommandName");
    const KVariant& target = message.data("Target");
    const QString upper = QStringLiteral("LayerDiagUpper");
    const QString diagLayer = QStringLiteral("LayerDiag");
    const QString confirm = QStringLiteral("View_ConfirmInitializeMemory");
    if (is(command, "Re:Initialize")) {
        // The worker's status goes along, so a failure is not shown as done.
        const KVariant& result = message.data("Result");
        // The _Result option is set only when the message carries a result, so a view must be
        // ready for the key to be missing. The lambda holds a reference to a local and must not
        // outlive this call.
        auto withResult = [&result](const char* event) {
            UIWidgets::ViewOptions o = viewEvent(event);
            if (result.isValid()) o[QStringLiteral("_Result")] = result.toUInt32();
            return o;
        };
        // Initializing everything can be started with either view waiting, so both are told. The
        // other two targets report to the confirmation view alone.
        if (is(target, "All")) {
            const UIWidgets::ViewOptions o = withResult("InitializeAllMemories");
            (void)sendNotificationEvent(o, upper, confirm, true);
            (void)sendNotificationEvent(o, diagLayer, QStringLiteral("View_Diag"), true);
        } else if (is(target, "Current")) {
            (void)sendNotificationEvent(withResult("InitializeCurrentMemories"), upper, confirm, true);
        } else if (is(target, "Dante")) {
            (void)sendNotificationEvent(withResult("InitializeDante"), upper, confirm, true);
        }
    } else if (is(command, "Re:Backup")) {
        const KVariant& reason = message.data("Reason");
        if (is(target, "System") && is(reason, "FaderCalib")) {
            const UIWidgets::ViewOptions o = viewEvent("BackupFaderCalib");
            (void)sendNotificationEvent(o, diagLayer, QStringLiteral("View_Maintenance"), true);
            (void)sendNotificationEvent(o, diagLayer, QStringLiteral("View_Diag"), true);
        } else if (is(target, "All") && is(reason, "Reboot")) {
            // The restart hangs on the answer to the backup, not on the request, so it does not
            // begin while the backup is still being worked on. On a computer there is no device to
            // reset, and the window closes instead.
            if (OrvaneProductInfo::getInstance()->applicationType() == APPLICATION_FIRMWARE)
                (void)OrvaneDeviceResetControlDriver::getInstance().rebootSystem();
            else
                (void)closeWindow();
        }
    } else if (is(command, "SaveProject") || is(command, "LoadProject")) {
        // A status other than Start or End leaves the flag as it is. The signal goes out for each
        // of these messages even so, and a receiver has to read the flag itself.
        const KVariant& status = message.data("Status");
        if (is(status, "Start"))
            m_ExecutingSaveLoad = true;
        else if (is(status, "End"))
            m_ExecutingSaveLoad = false;
        emit executingSaveLoadChanged();
    }
}

void OrvaneGUISystem::onChangeSystemInfo() {
    // The bridge keeps the copy; its calls take the bridge's lock.
    TMS::AbstractThread* bridge = bridgeThread();
    if (!bridge) return;
    // The last argument clears the change mark as it is read. Since a mark can be set without a
    // new value, the value is also compared with the member before anything is done.
    if (bridge->isSysParamChanged("MMSState", 0, true)) {
        const unsigned int state = readUnsigned(*bridge, "MMSState");
        if (state != m_MMSState) {
            // Stored before the handler runs, so code called from onChangeMMSStatus already sees
            // the new state.
            m_MMSState = state;
            (void)onChangeMMSStatus((MMSSTAT)state);
        }
    }
    // Both flags are cleared, so a change of either is acted on once.
    const bool productChanged = bridge->isSysParamChanged("ProductState", 0, true);
    // Read into its own variable on purpose. Written straight into the || below, this call would
    // be skipped whenever ProductState had changed, and its mark would trigger a second pass
    // later.
    const bool runModeChanged = bridge->isSysParamChanged("RunMode", 0, true);
    if (productChanged || runModeChanged) {
        const unsigned int product = readUnsigned(*bridge, "ProductState");
        const unsigned int mode = readUnsigned(*bridge, "RunMode");
        if (product != m_ProductState || mode != m_RunMode) {
            m_ProductState = product;
            // The previous mode moves on only when the mode itself changes. A change of
            // ProductState alone must not overwrite it with the current mode.
            if (mode != m_RunMode) m_PreviousRunMode = m_RunMode;
            m_RunMode = mode;
            // GUIMode counts one higher than the run mode: run mode 0 becomes 1 and run mode 3
            // becomes 4. Outside product state 1, or above mode 3, the values are stored but the
            // screens stay.
            if (product == 1 && mode <= 3) (void)transitionViews((GUIMode)(mode + 1));
        }
    }
    if (bridge->isSysParamChanged("DebugState", 0, true)) {
        const bool enabled = readUnsigned(*bridge, "DebugState") != 0;
        // The warning appears only when the setting really flips. The refresh below is outside
        // this test and runs for each marked change, even with the same value.
        if (enabled != m_CaptureEnabled) {
            m_CaptureEnabled = enabled;
            (void)WMSG::requestWarningMessage(enabled ? "WMID_CAPTURE_ENABLED" : "WMID_CAPTURE_DISABLED");
        }
        (void)sendRefreshViewEvent(QString(), true);
    }
}

// Only RELEASING and READY do anything, and they mirror each other: one takes down what the other
// builds. The result is 0 even when building fails, so it says nothing about success.
kerr_t OrvaneGUISystem::onChangeMMSStatus(MMSSTAT state) {
    if (state == MMSSTAT_RELEASING) {
        // A recording or a playback would run on against the cores: it ends
        // (a recording written) before the windows close and the cores go.
        releaseDeveloperModels();
        if (m_Explorer) m_Explorer->close();
        if (m_Recorder) m_Recorder->close();
        (void)releaseModelCore();
        return 0;
    }
    if (state != MMSSTAT_READY) return 0;
    // Everything below needs the model core. CalibrateColor already reads a parameter through it,
    // so a failed build ends the start here.
    if (KLIB_FAILED(buildModelCore())) return 0;
    (void)CalibrateColor();
    (void)setHomeLED(true);
    if (m_Explorer) m_Explorer->show();
    if (m_Recorder) m_Recorder->show();
    ModelFramework::IModelDataCollection* models = modelDataCollection();
    // The collection object is made once and kept, but it is handed the model data again at each
    // READY, because releasing takes the model core away in between.
    if (!m_ChStripCollection) m_ChStripCollection = createChStripCollection();
    if (m_ChStripCollection) (void)m_ChStripCollection->setModelDataCollection(models);
    // A root made after an earlier one was finalized gets the list's lock back.
    (void)FaderBank::DCAChList::getInstance()->initialize();
    (void)FaderBank::DCAChList::getInstance()->setModelDataCollection(models);
    // Started only after the DCA list has its lock and its model data from the two calls above.
    startDCAListTimer();
    (void)sendOpenViewEvent(QStringLiteral("View_SystemMessage"), UIWidgets::ViewOptions(), true);
    startWarningTimer();
    // Without model data the key manager, scene facade, parameter watch and blink timer are left
    // out; the first two and the last take the collection by reference, so it must exist.
    if (models) {
        if (!m_UDKeyManager) m_UDKeyManager.reset(createUDKeyManager(*models));
        (void)initializeSceneFacade(*models);
        (void)watchParameters();
        (void)initializeInsertActiveBlink(*models);
    }
    return 0;
}

kerr_t OrvaneGUISystem::initializeInsertActiveBlink(ModelFramework::IModelDataCollection& collection) {
    return OrvaneInsertActiveOnBlinkTimer::getInstance()->initialize(&collection);
}

kerr_t OrvaneGUISystem::initializeSceneFacade(ModelFramework::IModelDataCollection& collection) {
    return OrvaneSceneFacade::getInstance()->initialize(collection);
}

kerr_t OrvaneGUISystem::refreshSceneFacade() { return OrvaneSceneFacade::getInstance()->onRefresh(); }

kerr_t OrvaneGUISystem::CalibrateColor() {
    // The editor runs on an ordinary screen, so it keeps tone 0 and does not read the calibration
    // parameter.
    if (OrvaneProductInfo::getInstance()->applicationType() == APPLICATION_EDITOR) {
        (void)UIWidgets::DrawHelper::setColorTone(UIWidgets::COLOR_TONE_0);
        return 0;
    }
    const KVariant value = getModelValue(QStringLiteral("/Calibration/ScreenCalib:0/ColorTone:0/Select:0"));
    const unsigned int tone = value.toUInt32();
    // Checked before anything is registered, so a value out of range leaves the present pictures
    // and tone untouched.
    if (tone > kMaxColorTone) return KERR_FAIL;
    const QString dir = QStringLiteral("./Image_rcc/");
    // Tone 3 gives ./Image_rcc/images_console_bright_3.rcc and the same for images_drav; tone 0
    // has no suffix. The path is relative, so it depends on the working directory.
    const QString suffix = tone == 0 ? QString() : QStringLiteral("_bright_%1").arg(tone);
    for (const char* base : {"images_console", "images_drav"}) {
        const QString file = dir + QLatin1String(base) + suffix + QStringLiteral(".rcc");
        // The program carries every tone's pictures itself: a file of a tone
        // is only taken where one is installed.
        if (!QFileInfo::exists(file)) continue;
        // A file that cannot be registered is only logged. The other file is still tried and the
        // tone is still set.
        if (!QResource::registerResource(file, QString()))
            K_LOG("[E] OrvaneGUISystem::CalibrateColor - cannot register %s\n", file.toLocal8Bit().constData());
    }
    // The tone's pictures replace the ones decoded so far.
    UIWidgets::StyleCollection::getInstance().forgetEmbeddedImages();
    (void)UIWidgets::DrawHelper::setColorTone((UIWidgets::COLOR_TONE)tone);
    // Decoded pictures are dropped only after the files are registered. Done earlier, a picture
    // drawn in between could be decoded again from the old tone.
    return 0;
}

kerr_t OrvaneGUISystem::onRecalled() {
    (void)refreshViews();
    (void)propagateRecalled();
    if (m_Explorer) (void)m_Explorer->refresh();
    return 0;
}

kerr_t OrvaneGUISystem::onProjectChanged() {
    // Only run mode 0 goes back to a home view; in the other modes a new project must not take the
    // user off the current screen. Home key modes 0 to 2 lead to the overview, mode 3 to
    // View_SelChView.
    if (m_RunMode == 0) {
        const unsigned int mode = getModelValue(QStringLiteral("/StaticSetup/Preference:0/HomeKey:0/Mode:0")).toUInt32();
        (void)sendOpenViewEvent(mode < 3 ? QStringLiteral("View_Overview") : QStringLiteral("View_SelChView"),
                                UIWidgets::ViewOptions(), true);
    }
    (void)updateFrameRate();
    (void)refreshViews();
    (void)propagateProjectChanged();
    if (m_Explorer) (void)m_Explorer->refresh();
    return 0;
}

// The facade is refreshed before the scene view is asked to redraw, so the view does not show the
// list from before the change.
kerr_t OrvaneGUISystem::onSceneListChanged() {
    (void)refreshSceneFacade();
    (void)sendRefreshViewEvent(QStringLiteral("View_ServiceScene"), false);
    return 0;
}

kerr_t OrvaneGUISystem::onLibraryListChanged() {
    (void)sendRefreshViewEvent(QStringLiteral("View_ServiceLibrary"), false);
    return 0;
}

kerr_t OrvaneGUISystem::onFileListChanged() {
    (void)sendRefreshViewEvent(QStringLiteral("View_SettingSaveLoad"), false);
    return 0;
}

kerr_t OrvaneGUISystem::onIPAddressChanged() {
    (void)sendRefreshViewEvent(QStringLiteral("View_SettingNetwork"), false);
    return 0;
}

kerr_t OrvaneGUISystem::onDanteLibraryListChanged() {
    (void)sendRefreshViewEvent(QStringLiteral("View_SettingDantePatchLibrary"), false);
    return 0;
}

// The empty layer and view names address no screen in particular, the same form
// propagatePageChanged uses for its notice to the shown views.
kerr_t OrvaneGUISystem::propagateRecalled() {
    UIWidgets::ViewOptions options;
    options[QStringLiteral("_NotificationType")] = QStringLiteral("_Recalled");
    (void)sendNotificationEvent(options, QString(), QString(), true);
    return 0;
}

kerr_t OrvaneGUISystem::propagateProjectChanged() {
    UIWidgets::ViewOptions options;
    options[QStringLiteral("_NotificationType")] = QStringLiteral("_ProjectChanged");
    (void)sendNotificationEvent(options, QString(), QString(), true);
    return 0;
}

OrvaneStorageOperator* OrvaneGUISystem::getStorageOperatorInstance() {
    // Made on first use, with the GUI root passed in. If memory runs out the result is null and
    // the next call tries again, so callers have to test the pointer.
    if (m_StorageOperator.isNull()) m_StorageOperator = new (std::nothrow) OrvaneStorageOperator(this);
    return m_StorageOperator.data();
}

kerr_t OrvaneGUISystem::notifyLoadPreCheckResult(const MMSFUNC::LoadPreCheckResult& result) {
    // Registering a type again is harmless and gives the same id, so it can stand here on each
    // call. The variant below holds its own copy, and the caller's result may go away afterwards.
    qRegisterMetaType<MMSFUNC::LoadPreCheckResult>("MMSFUNC::LoadPreCheckResult");
    UIWidgets::ViewOptions options;
    options[QStringLiteral("_NotificationType")] = QStringLiteral("_NotifyLoadPreCheck");
    options[QStringLiteral("_EstimatedLoadResult")] = QVariant::fromValue(result);
    (void)sendNotificationEvent(options, QStringLiteral("LayerConfirmation"),
                                QStringLiteral("View_ConfirmProgressBarSaveLoad"), true);
    return 0;
}

// An unknown address or a missing model gives an empty KVariant and no error, so a caller that
// converts it straight to a number cannot see the failure.
KVariant OrvaneGUISystem::getModelValue(const QString& address) {
    ModelFramework::IModelDataCollection* models = modelDataCollection();
    if (!models) return KVariant();
    const QByteArray text = address.toLatin1();
    ModelFramework::IModelData* data = nullptr;
    if (models->getModelData(data, text.constData(), (unsigned long)text.size()) < 0 || !data) return KVariant();
    // The value is copied out before the release, because the data object must not be touched
    // afterwards. Each successful getModelData here is paired with one release.
    const KVariant value = data->value();
    (void)data->release();
    return value;
}

kerr_t OrvaneGUISystem::setModelValue(const QString& address, const KVariant& value) {
    ModelFramework::IModelDataCollection* models = modelDataCollection();
    if (!models) return KERR_FAIL;
    const QByteArray text = address.toLatin1();
    ModelFramework::IModelData* data = nullptr;
    if (models->getModelData(data, text.constData(), (unsigned long)text.size()) < 0 || !data) return KERR_FAIL;
    // The result is kept in a variable so the object is released on failure as well as on success.
    const kerr_t result = data->setValue(value, 0);
    (void)data->release();
    return result;
}

kerr_t OrvaneGUISystem::setModelValuePrivilege(unsigned int field, const char* root, const char* path,
                                               const KVariant& value) {
    MMSFUNC::FieldCollectionForKR fields;
    // The address holds a pointer to the collection, so the collection is declared first and,
    // being destroyed in reverse order, outlives it.
    MMSFUNC::MMSAddress address(&fields, field, root, path);
    // Has to come before setValue, which would otherwise be held to the rights of the current user
    // level.
    address.ignoreUserLevelRestriction();
    const kerr_t result = address.setValue(value, 0, 1, 0, 0, 0);
    // A failure shows up only in the log, as the function returns 0 either way. Null parts of the
    // address are printed as empty text, because %s must not get a null pointer.
    if (KLIB_FAILED(result))
        K_LOG("[E] OrvaneGUISystem::setModelValuePrivilege - %s%s (0x%08x)\n", root ? root : "", path ? path : "",
              (unsigned int)result);
    return 0;
}

}  // namespace ORVANE
