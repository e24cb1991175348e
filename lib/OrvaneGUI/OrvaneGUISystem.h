// The console GUI root: the one object through which the touch-screen GUI
// meets the rest of the system. It owns one model core per parameter field,
// the expressions widgets convert values with, the facade collection through
// which the GUI subscribes to the parameter store, and the timers that drive
// the screens: above all the 30 ms event-flag dispatch that turns the
// store's wake-ups (thread events sent to "GUIBridge") into one notify() per
// core and tick on the GUI thread. That tick runs only while flags come in:
// a tick that finds none stops it, and the next trigger starts it again. It also binds the warning manager to the
// console's warning table and turns pending warnings into popups and the
// system-message bar's signals.
//
// Created once per process in the GUI thread, before the application's
// threads (the bridge looks it up as the application's child "GUISystem").
// Everything runs in the GUI thread except triggerEventFlag (any thread) and
// the warning callbacks (the raising thread).
#ifndef ORVANEGUI_ORVANEGUISYSTEM_H
#define ORVANEGUI_ORVANEGUISYSTEM_H

#include <atomic>
#include <memory>

#include <QKeyEvent>
#include <QMap>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QVariant>
#include <QString>
#include <QStringList>

#include "Expression/ExpressionCollection.h"
#include "MMSFunc/config/SelectedItemLoaderForKR.h"
#include "ModelFramework/IModelData.h"
#include "ModelFramework/ModelCoreCollection.h"
#include "OrvaneCore/OrvaneAppThread.h"
#include "OrvaneCore/OrvaneGUIRoot.h"
#include "TMS/AbstractMessage.h"
#include "UI/GUISystem/gui_GUISystem.h"
#include "WMSG/WarningMessage.h"

namespace TMS {
class SystemThread;
class ThreadLogger;
}  // namespace TMS
namespace ModelFramework {
class ModelCore;
}
namespace WMSG {
class WarningMessageTableStatic;
}

namespace ORVANE {

class IOrvaneFacadeCollection;
class IOrvaneUDKeyManager;
class OrvaneChStripCollection;
class OrvaneDebugConsoleWindow;
class OrvaneDeveloperWindow;
class OrvaneStorageOperator;
class OrvaneView;
struct SaveLoadStatus;
template <class T>
class GUIHandOver;

// The states of the parameter store (MMSSTAT, the application threads'
// type) as the system information "MMSState" gives them.
enum : MMSSTAT { MMSSTAT_NONE = 0, MMSSTAT_READY = 1, MMSSTAT_RELEASING = 2 };

class OrvaneGUISystem : public UIWidgets::GUISystem,
                        public ModelFramework::IModelDataObserver,
                        public WMSG::IWarningMessageCallback,
                        public IOrvaneGUIRoot {
    Q_OBJECT
public:
    // One per "RunMode" (0 to 3).
    enum GUIMode : unsigned int { GUI_MODE_NORMAL = 1, GUI_MODE_MAINTENANCE = 2, GUI_MODE_DIAG = 3, GUI_MODE_UPDATE = 4 };

    static constexpr unsigned int kFieldCount = 18;
    static constexpr unsigned int kChannelCategories = 16;
    static constexpr unsigned int kGUISubscriberId = 0x80000000;
    static constexpr int kEventFlagPeriodMs = 30;
    static constexpr int kWarningPeriodMs = 100;
    static constexpr int kDCAListPeriodMs = 200;
    static constexpr int kLEDPeriodMs = 500;
    static constexpr unsigned int kNoModule = 0x7FFFFFFF;
    static constexpr unsigned int kFirstLocalEvent = 16;

    OrvaneGUISystem();
    ~OrvaneGUISystem() override;

    // Any thread: marks the event for the next dispatch tick. 0x80000000 for
    // an id without flag (8, and 10 upward), nothing marked.
    kerr_t triggerEventFlag(unsigned int id);
    // Whether the event-flag dispatch is ticking (only while flags come in).
    bool eventFlagTimerRunning() const { return m_EventFlagTimer != 0; }
    // Nothing triggered is waiting for a dispatch and the dispatch has gone
    // quiet (GUI thread).
    bool eventFlagsQuiet() const { return m_EventFlagTimer == 0 && !m_EventFlagArmed.load(); }
    // Runs the handler of an event id; 0.
    kerr_t onReceiveEvent(unsigned int id);

    kerr_t refreshViews();
    kerr_t updateFocus();
    // out: the model data of the address (null when not found), observed by
    // the root when found.
    void observeAddress(const QString& address, ModelFramework::IModelData*& out);
    // Observes the selected channel, the delay frame rate, the word-clock
    // source and the power saving, and applies their values; 0, or
    // 0x80000000 when one is missing (the others are still watched).
    kerr_t watchParameters();
    kerr_t updateFrameRate();
    kerr_t updateSample();
    kerr_t updatePowerSavingMode();
    kerr_t openPowerSavingView();
    kerr_t UDKeyRefreshAllKeys();
    kerr_t UDKeyUpdateAllKeys();
    // Shows the change of the pending warnings (the warning timer's work); 0.
    kerr_t updateWarningMessage();

    // The view a layer shows: true when it shows a registered view; name the
    // view, or empty while it has no instance (Orvane: no console view).
    bool findCurrentView(const QString& layerName, QString& viewName) const;
    bool findCurrentOrvaneView(const QString& layerName, QString& viewName) const;
    // The first layer of the list that shows a registered view decides;
    // viewName is untouched when none does.
    bool findCurrentViewFromLayerList(const QStringList& layerNames, QString& viewName) const;
    bool findCurrentOrvaneViewFromLayerList(const QStringList& layerNames, QString& viewName) const;
    // Appends the console view of every listed layer; 0.
    kerr_t findCurrentOrvaneViewListFromLayerList(const QStringList& layerNames, QStringList& names) const;
    bool findCurrentBookmarkView(QString& viewName) const;
    bool findCurrentContextView(QString& viewName) const;
    bool findCurrentFocusView(QString& viewName) const;
    bool findActiveView(QString& viewName) const;
    bool findCurrentLibraryView(QString& viewName) const;
    bool findPreviousFxEDITView(QString& viewName) const;
    // The top-most console view above the main layer; 0x80000000 (name
    // cleared) when there is none.
    kerr_t currentTopViewName(QString& viewName) const;
    kerr_t currentTopViewNameList(QStringList& names) const;
    // Posts the close of what the view's layer shows; 0x80000000 for an
    // unknown name or a view that may not close.
    kerr_t closeViewByName(const QString& viewName);
    kerr_t closeOrvaneViewByName(const QString& viewName);
    kerr_t closeCurrentTopView();
    // The nearest console view among the widget's ancestors.
    static OrvaneView* findAncestorView(QWidget* widget);
    // Hides the pop-up menus of the layer and those below it; 0x80000000
    // for a layer that has no pop-ups to hide.
    kerr_t hidePopupMenuOnLowerLayers(const QString& layerName);
    // The home view hides while an upper layer shows a console view and
    // comes back (refreshed) once none does.
    kerr_t hideMainLayerViewTemporarily();
    kerr_t hideNavigationLayerViewTemporarily();
    kerr_t viewOpened(const QString& layerName, const QString& viewName) override;
    kerr_t viewClosed(const QString& layerName, const QString& viewName) override;
    kerr_t setLastHomeViewName(const QString& viewName);
    const QString& lastHomeViewName() const { return m_LastHomeViewName; }
    const QString& mainLayerViewName() const { return m_MainLayerViewName; }
    bool isLEDTimerRunning() const { return m_LEDTimer != 0; }
    kerr_t propagatePageChanged(const QString& openClose, const QString& layerName, const QString& viewName);

    // Panel keys aimed at the root (HOME, MENU, LIBRARY, SHIFT, FX EDIT).
    bool invokeHome(UIWidgets::HUIButtonEvent& e);
    bool invokeMenu(UIWidgets::HUIButtonEvent& e);
    bool isContextMenuAvailable() const;
    bool invokeLibrary(UIWidgets::HUIButtonEvent& e);
    // Fills options for the library request of the current screen.
    bool isLibraryAvailable(QMap<QString, QVariant>& options) const;
    // The library channel of the effect page; 0 or ERR.
    kerr_t exchangeChInfoToFx(QMap<QString, QVariant>& options) const;
    bool invokeShift(UIWidgets::HUIButtonEvent& e);
    bool invokeFxEDIT(UIWidgets::HUIButtonEvent& e);
    // 0 no effect edit screen up, 1 that of unit 1, 2 that of unit 2.
    unsigned int getFxEDITStatus() const;

    // Routing of panel events aimed at the root, by run mode and function.
    bool panelButtonPress(UIWidgets::HUIButtonEvent* e) override { return panelButtonEvent(e); }
    bool panelButtonHold(UIWidgets::HUIButtonEvent* e) override { return panelButtonEvent(e); }
    bool panelButtonRepeat(UIWidgets::HUIButtonEvent* e) override { return panelButtonEvent(e); }
    bool panelButtonRelease(UIWidgets::HUIButtonEvent* e) override { return panelButtonEvent(e); }
    bool panelButtonEvent(UIWidgets::HUIButtonEvent* e);
    bool panelEncoderTick(UIWidgets::HUIEncoderEvent* e) override;
    bool invokeUserDefinedKnob(UIWidgets::HUIEvent& e);
    bool invokeUserDefinedKey(UIWidgets::HUIEvent& e);
    bool invokeFootSwitch(UIWidgets::HUIEvent& e);
    bool invokeMaintenanceKnob(UIWidgets::HUIEvent& e);
    bool invokeDiagPanelEvent(UIWidgets::HUIEvent& e);
    // Steps the selected channel; ERR when it cannot be read.
    kerr_t incDecSelectedCh(bool next);
    virtual kerr_t setNextFaderBank() { return 0; }

    // Keyboard and mouse standing in for the panel, and the touch-and-turn
    // encoder beside the screen.
    bool event(QEvent* e) override;
    virtual bool invokeShortcut(QEvent* e);
    virtual bool invokeShortcutKey(QKeyEvent* e);
    virtual bool invokeShortcutMouse(QMouseEvent* e);
    virtual bool invokeShortcutWheel(QWheelEvent* e);
    kerr_t sendTouchAndTurnEvent(int ticks, unsigned int speed, bool pressed);
    bool isVerticalListWidget(QWidget* widget) const;
    kerr_t sendContextMenuCommand(const QString& command);
    // The LEDs of LIBRARY, MENU and the two FX EDIT keys; ends the delayed
    // refresh a close started.
    virtual kerr_t updateLED();
    kerr_t updateFxEDITLED();
    virtual kerr_t setLibraryLED(bool) { return 0; }
    virtual kerr_t setMenuLED(bool) { return 0; }
    // unit 0 or 1.
    virtual kerr_t setFxEDITLED(unsigned int, bool) { return 0; }

    // Saves the console screen to the storage as "screen_<time>.png" and
    // reports the outcome as a warning; 0 once the file was written to,
    // ERR without usable storage or picture, else the file layer's code.
    kerr_t captureCurrentScreen();

    // The bookmark text of the view (empty: the top-most bookmarkable one);
    // 0x80000000 (text untouched) when there is no such console view.
    kerr_t makeBookmark(QString& text, const QString& viewName, const QMap<QString, QVariant>& options) const;

    // The last module shown per channel category (0x7FFFFFFF none).
    kerr_t setLastModule(unsigned int category, unsigned int module);
    unsigned int getLastModule(unsigned int category) const;

    ModelFramework::ModelCore* modelCore(unsigned int field) const {
        return field < kFieldCount ? m_ModelCores[field] : nullptr;
    }
    ModelFramework::ModelCoreCollection& modelCoreCollection() { return m_ModelCoreCollection; }
    IOrvaneFacadeCollection& facadeCollection() { return *m_FacadeCollection; }
    OrvaneChStripCollection* getChStripCollection() const { return m_ChStripCollection; }
    // Tests: a strip collection without the store-ready step; the root owns it.
    void test_SetChStripCollection(OrvaneChStripCollection* strips);
    TMS::SystemThread* systemThread() const { return m_SystemThread; }
    // Takes the manager over (null: none); the store-ready step creates it.
    void setUDKeyManager(IOrvaneUDKeyManager* manager);
    IOrvaneUDKeyManager* udKeyManager() const { return m_UDKeyManager.get(); }
    OrvaneDeveloperWindow* explorerWindow() const { return m_Explorer; }
    OrvaneDeveloperWindow* recorderWindow() const { return m_Recorder; }

    // Starts the timers the store-ready step runs (each once).
    void startDCAListTimer();
    void startWarningTimer();
    bool isWarningTimerRunning() const { return m_WarningTimer != 0; }

    // IOrvaneGUIRoot: from any thread, queued to the GUI thread.
    void notifySaveLoadStatus(int kind, unsigned int current, unsigned int total, const char* name1,
                              const char* name2, bool finished, kerr_t status) override;
    QObject* getDebugConsoleWindow() override { return m_DebugConsoleWindow.data(); }

    // Application-wide: every event of the program passes here first; the
    // debug console's own window is left alone.
    bool eventFilter(QObject* watched, QEvent* e) override;

    virtual kerr_t initialize(TMS::SystemThread& thread, TMS::ThreadLogger* logger);
    virtual OrvaneView* currentFocusView() const { return m_CurrentFocusView; }
    virtual QWidget* getFocusedWidget() const;
    virtual kerr_t startDragEvent(const QString&, const QString&) { return 0; }
    virtual QString getOpenLogFilePath(const QString&) const { return QString(); }
    virtual void setOpenLogFilePath(const QString&) {}
    virtual kerr_t notifySaveLoadStatus(unsigned int type, unsigned int current, unsigned int max,
                                        const char* fileName, const char* message, bool isStopped,
                                        unsigned int result);
    // The estimate of a refused load, to the save/load progress view; 0.
    virtual kerr_t notifyLoadPreCheckResult(const MMSFUNC::LoadPreCheckResult& result);
    virtual kerr_t refreshContextMenu() { return 0; }
    virtual bool isExecutingSaveLoad() const { return m_ExecutingSaveLoad; }
    // The process's one runner of storage scripts, made on first use as a
    // child of the root; null without memory.
    OrvaneStorageOperator* getStorageOperatorInstance();

public slots:
    // Messages from other threads through the bridge: command answers and
    // status messages.
    virtual void onReceiveMessage(TMS::AbstractMessage message);
    virtual void onChangeSystemInfo();
    virtual void onCloseLastWindow();
    virtual void onCloseWindow();
    virtual void onZiraZuzIzevRecall();

public:
    virtual kerr_t onReceiveLocalEvent(unsigned int) { return 0; }
    virtual kerr_t onChangeMMSStatus(MMSSTAT state);
    virtual kerr_t onChangeMMSParam();
    virtual kerr_t onRecalled();
    virtual kerr_t onSceneListChanged();
    virtual kerr_t onLibraryListChanged();
    virtual kerr_t onDanteLibraryListChanged();
    virtual kerr_t onFileListChanged();
    virtual kerr_t onProjectChanged();
    virtual kerr_t onMemoryInitialized() { return 0; }
    virtual kerr_t onIPAddressChanged();
    // The screen colour tone: 0 in the editor, else the calibrated one with
    // its image resources; 0x80000000 for a tone above 9, nothing changed.
    virtual kerr_t CalibrateColor();
    virtual kerr_t propagateRecalled();
    virtual kerr_t propagateProjectChanged();
    // The value at a text address (invalid when none), and a write at the
    // current user level's permission (0x80000000 when no such parameter).
    KVariant getModelValue(const QString& address);
    kerr_t setModelValue(const QString& address, const KVariant& value);
    // A write the GUI makes whatever the logged-in user may edit; 0.
    kerr_t setModelValuePrivilege(unsigned int field, const char* root, const char* path, const KVariant& value);
    unsigned int productState() const { return m_ProductState; }
    // The store's state as this root last handled it (1: ready, models built).
    unsigned int mmsState() const { return m_MMSState; }
    unsigned int runMode() const { return m_RunMode; }
    unsigned int previousRunMode() const { return m_PreviousRunMode; }
    bool isCaptureEnabled() const { return m_CaptureEnabled; }
    bool isDCAListTimerRunning() const { return m_DCAListTimer != 0; }
    // WMSG::IWarningMessageCallback, in the raising thread.
    void onSetMessage(const char* id, unsigned int level, unsigned int displayTime, const char* text) override;
    void onTimeout(const char*, unsigned int, unsigned int, const char*) override {}
    virtual kerr_t buildGUIContents() { return 0; }
    virtual kerr_t transitionViews(GUIMode) { return 0; }
    // What every root shows on entering a run mode: in normal operation the
    // login layer closed, the main view and the services tab reset, the
    // toolbar and the home view the preference names; in maintenance and
    // self-diagnosis the login layer closed and the service screen opened.
    // Other modes open nothing. 0.
    kerr_t openRunModeScreens(GUIMode mode);
    virtual kerr_t buildModelCore();
    virtual kerr_t releaseModelCore();
    // ModelFramework::IModelDataObserver: the four watched parameters.
    void dataChanged(const ModelFramework::IModelData& data, unsigned int reason) override;
    virtual kerr_t closeWindow() { return 0; }
    virtual kerr_t setHomeLED(bool) { return 0; }
    virtual OrvaneChStripCollection* createChStripCollection() { return nullptr; }
    // The user-defined key manager over the store's models (none here: the
    // panel keys bring it).
    virtual IOrvaneUDKeyManager* createUDKeyManager(ModelFramework::IModelDataCollection&) { return nullptr; }
    // The scene facade's caches and the insert-active blink observer, bound
    // when the store is ready; the scene list is re-read on its event.
    virtual kerr_t initializeSceneFacade(ModelFramework::IModelDataCollection& collection);
    virtual kerr_t refreshSceneFacade();
    virtual kerr_t initializeInsertActiveBlink(ModelFramework::IModelDataCollection& collection);

signals:
    // A system message is pending and no popup is.
    void notifyWarningMessage();
    // No warning is pending any more.
    void emptiedWarningMessage();
    void executingSaveLoadChanged();

protected:
    void timerEvent(QTimerEvent* e) override;

private:
    struct EventFlag {
        unsigned int id;
        std::atomic<bool> pending;
    };
    enum Watch : unsigned int { WATCH_SELECTED_CH, WATCH_FRAME_RATE, WATCH_WORD_CLOCK, WATCH_POWER_SAVING, WATCH_COUNT };
    static const char* const kWatchAddress[WATCH_COUNT];

    EventFlag* findEventFlag(unsigned int id);
    void dispatchEventFlags();
    // Called by name through the event queue (see triggerEventFlag).
    Q_INVOKABLE void armEventFlagTimer();
    void releaseWatches();
    void releaseDeveloperModels();
    void deleteDeveloperWindows();
    void stopTimer(int& id);
    void setLastModuleDefaults();
    kerr_t hideLayerViewTemporarily(const char* layerName, const char* home1, const char* home2);
    bool isDebugConsoleObject(QObject* object) const;
    bool sendKeyEvent(uint32_t id, QEvent::Type type);
    // The flush after a capture, retried from a timer while the device
    // control's queue is full.
    kerr_t sendFlushStorage();
    void createDebugConsoleWindow();

    unsigned int m_ProductState = 0;
    unsigned int m_RunMode = 0;
    unsigned int m_PreviousRunMode = 0;
    unsigned int m_MMSState = 0;
    int m_LastModule[kChannelCategories];
    QString m_MainLayerViewName;
    TMS::SystemThread* m_SystemThread = nullptr;
    // Ascending ids; the set is fixed for the object's life, so a lookup
    // from the bridge thread needs no lock.
    EventFlag m_EventFlags[9];
    int m_EventFlagTimer = 0;
    // Set by the trigger that starts the dispatch, cleared by the tick that stops it.
    std::atomic<bool> m_EventFlagArmed{false};
    std::unique_ptr<IOrvaneFacadeCollection> m_FacadeCollection;
    ModelFramework::ModelCoreCollection m_ModelCoreCollection;
    ModelFramework::ModelCore* m_ModelCores[kFieldCount];
    Expression::ExpressionCollection m_ExpressionCollection;
    ModelFramework::IModelData* m_Watches[WATCH_COUNT] = {};
    std::unique_ptr<IOrvaneUDKeyManager> m_UDKeyManager;
    int m_LEDTimer = 0;
    int m_DCAListTimer = 0;
    OrvaneChStripCollection* m_ChStripCollection = nullptr;
    std::unique_ptr<WMSG::WarningMessageTableStatic> m_WarningTable;
    // Set once the warning manager is bound to the table and the root is
    // its callback; cleared when the table goes.
    bool m_WarningsBound = false;
    bool m_OwnsCopyBuffer = false;  // a second root leaves the first one's buffer alone
    int m_WarningTimer = 0;
    OrvaneView* m_CurrentFocusView = nullptr;
    QString m_FxEditReturnBookmark;
    bool m_ExecutingSaveLoad = false;
    unsigned int m_PowerSavingMode = 0;
    QPointer<QWidget> m_DebugConsoleWindow;
    OrvaneDeveloperWindow* m_Explorer = nullptr;
    OrvaneDeveloperWindow* m_Recorder = nullptr;
    bool m_CaptureEnabled = false;
    int m_FlushTimer = 0;
    int m_FlushRetries = 0;
    QString m_LastHomeViewName;
    // From any thread: the progress copied before it hops to this thread.
    GUIHandOver<SaveLoadStatus>* m_SaveLoadStatus = nullptr;
    QPointer<OrvaneStorageOperator> m_StorageOperator;
};

// The options a view needs when opened without a context: replaces options
// for the views that have some; 0x80000000 for a null view.
kerr_t getViewTypeOptions(const char* viewName, UIWidgets::View* view, QMap<QString, QVariant>& options);
// Whether the view may be closed again after use.
bool isCloseViewType(const char* viewName);

// The capture sequence's view for a step (empty from 78 on).
const char* getCaptureViewName(unsigned index);
// Saves the window that has the focus as "<folder>/Capture/NNN_<view>.png",
// the folder being the storage (storage true) or the data root; the write's
// status, or ERR without a focus window or picture.
kerr_t captureCurrentScreenToTestFolder(unsigned index, const QString& viewName, bool storage);

}  // namespace ORVANE

Q_DECLARE_METATYPE(TMS::AbstractMessage)
Q_DECLARE_METATYPE(MMSFUNC::LoadPreCheckResult)

#endif
