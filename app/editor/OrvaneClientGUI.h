// The editor's GUI root: the console GUI root plus the editor's shell. It
// owns the main window and the two view courses ("EditorCourse", course 0,
// the surface around the console screen; "MainCourse", course 1, the
// console's own 800 x 480 screen), registers the editor's views, moves from
// the opening splash to the working screens, follows the link state of
// "Sync" and the store's status, lays the surface views out on resize,
// handles the editor's shortcuts and chooses the network interface that
// "Sync" works on.
//
// Everything runs on the GUI thread.
#ifndef APP_EDITOR_ORVANECLIENTGUI_H
#define APP_EDITOR_ORVANECLIENTGUI_H

#include <stdint.h>

#include <memory>
#include <string>
#include <vector>

#include <QSize>
#include <QString>
#include <QStringList>

#include "OrvaneCore/OrvaneChStripCollection.h"
#include "OrvaneEditorFaderBank.h"
#include "OrvaneGUI/GUIHandOver.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "UI/GUISystem/gui_ViewCourse.h"
#include "vsock/OSSupportNetwork.h"

class QKeyEvent;
class QWheelEvent;

namespace DeviceControl {
class IFacade;
}

namespace ORVANE {

class OrvaneClientWindow;

// What takes the changed parameters of the editor's own facades on every
// parameter-change dispatch (the channel-names window's parameter facade).
// Initialised when the store is ready, finalised when it goes or the last
// window closes.
class IEditorParameterFacade {
public:
    virtual ~IEditorParameterFacade() = default;
    virtual kerr_t initialize() = 0;
    virtual kerr_t finalize() = 0;
    // One changed parameter: field index 0 to 17, its root, the fast address
    // and index vector of `levels` levels.
    virtual void onChangeMMSParam(unsigned int field, const char* root, const unsigned int* fast,
                                  const unsigned int* indexes, unsigned int levels) = 0;
};

class OrvaneClientGUI : public OrvaneGUISystem {
    Q_OBJECT
public:
    static constexpr int kEditorWidth = 1280;
    static constexpr int kEditorHeight = 782;
    static constexpr unsigned int kLayerCount = 11;
    static constexpr int kNetworkWatchMs = 1000;
    static constexpr unsigned int kEditorSubscriberId = 0x80000001;
    static constexpr unsigned int kAddressLevels = 5;
    // Link states of "Sync" ("EditorState"): above kBusyMax it is online.
    static constexpr unsigned int kLinkNone = 0;
    static constexpr unsigned int kBusyMax = 5;

    OrvaneClientGUI();
    ~OrvaneClientGUI() override;

    kerr_t initialize(TMS::SystemThread& root, TMS::ThreadLogger* logger) override;
    kerr_t buildGUIContents() override;
    kerr_t transitionViews(GUIMode mode) override;

    OrvaneClientWindow* window() const { return m_Window.get(); }
    UIWidgets::ViewCourse& editorCourse() { return m_EditorCourse; }
    UIWidgets::ViewCourse& mainCourse() { return m_MainCourse; }
    IOrvaneFacadeCollection& editorFacades() { return *m_Facades; }

    // The view instance a layer shows, or null.
    QWidget* getCurrentView(const QString& layerName) const;
    // Every registered view name, and those shown now (course 0 first,
    // layers bottom to top).
    QStringList registeredViewNames() const;
    QStringList shownViewNames() const;

    OrvaneChStripCollection* createChStripCollection() override;
    // The key executors keep the key LED states current; the editor never
    // sends them key events.
    IOrvaneUDKeyManager* createUDKeyManager(ModelFramework::IModelDataCollection& models) override;
    // The console surface takes input only while enabled; the menus stay on
    // while either flag is true. 0.
    kerr_t setOrvaneEnable(bool enable, bool menus);
    bool isOrvaneEnabled() const { return m_Enabled; }
    kerr_t getEditorSize(QSize& size) const;
    QWidget* getFocusedWidget() const override;
    // 0xFFFFFFFF: the next bank of the family's cycle; another mode that
    // mode when the family has it, else the cycle's first.
    kerr_t setFaderBank(unsigned int mode);
    kerr_t storeEditorSetting();
    // Marks every input port of the "Status" field virtual (link lost).
    kerr_t setAllInputportVirtual();
    QString getOpenLogFilePath(const QString& fileName) const override;
    void setOpenLogFilePath(const QString& path) override;
    kerr_t setLibraryLED(bool on) override;
    kerr_t setFxEDITLED(unsigned int status, bool flag) override;
    // The main window's channel-names window; 0x80000000 without a window.
    kerr_t openChNamesWindow();
    kerr_t notifySaveLoadStatus(unsigned int type, unsigned int current, unsigned int max, const char* fileName,
                                const char* message, bool finished, unsigned int result) override;
    using OrvaneGUISystem::notifySaveLoadStatus;
    kerr_t refreshContextMenu() override;
    kerr_t updateContextView();
    kerr_t viewOpened(const QString& layerName, const QString& viewName) override;
    kerr_t viewClosed(const QString& layerName, const QString& viewName) override;
    kerr_t startDragEvent(const QString& filePath, const QString& title) override;

    kerr_t onChangeMMSStatus(MMSSTAT status) override;
    kerr_t onChangeMMSParam() override;
    kerr_t onRecalled() override;
    kerr_t onProjectChanged() override;
    kerr_t onLibraryListChanged() override;
    kerr_t onSceneListChanged() override;

    // A new link state: the window, the input ports and the connect views
    // hear of it; an equal one does nothing.
    void applyEditorState(unsigned int state);
    unsigned int linkState() const { return m_LinkState; }
    const QString& connectedMixerName() const { return m_ConnectedMixerName; }
    void setConnectedMixerName(const QString& name) { m_ConnectedMixerName = name; }

    // Takes what gets the changed parameters (null: none); not owned.
    void setParameterFacade(IEditorParameterFacade* facade) { m_ParameterFacade = facade; }
    IEditorParameterFacade* parameterFacade() const { return m_ParameterFacade; }

    bool invokeShortcutKey(QKeyEvent* e) override;
    bool invokeShortcutWheel(QWheelEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

    // The network interface "Sync" works on.
    kerr_t startNetworkInterface();
    kerr_t checkNetworkInterfaces();
    kerr_t connectNetworkIF(const char* name);
    // The interface's name for people: the system's display name when it has
    // one of its own, else its kind and name ("Ethernet (eth0)"); empty for
    // an interface the system does not report.
    QString toHumanReadableInterfaceName(const QString& name) const;
    const QString& currentNetworkInterface() const { return m_CurrentInterface; }
    bool isNetworkWatchRunning() const { return m_NetworkTimer != 0; }

    // What reached the editor: warnings, messages from other threads and the
    // notifications posted to the connect views, oldest first.
    QStringList recentEvents() const { return m_Events; }

signals:
    void sceneRecalled();
    void projectChanged();
    void notifySaveLoadFinished(uint32_t type, QString path, uint32_t result);
    void startLibraryDrag(QString filePath, QString title);
    void changedNetworkInterfaces();

public slots:
    void resizedEditorWindow(QSize oldSize, QSize newSize);
    void onReceiveMessage(TMS::AbstractMessage message) override;
    void onChangeSystemInfo() override;
    void onCloseLastWindow() override;
    void onLibraryDrag(QString filePath, QString title);
    void onFileOpen(QString filePath);
    void onChangedNetworkInterfaces();

public:
    void onSetMessage(const char* id, unsigned int level, unsigned int displayTime, const char* text) override;

protected:
    void timerEvent(QTimerEvent* e) override;
    // The editor's facade of a field (null when not held).
    virtual DeviceControl::IFacade* editorFacade(unsigned int field) const;

private:
    void registerViews();
    void addMainLayers();
    void addEditorLayers();
    void postToConnectViews(const UIWidgets::ViewOptions& options);
    void recordEvent(const QString& text);
    void stopNetworkWatch();
    kerr_t sendToSync(const char* command, const char* interfaceName);
    const std::vector<unsigned int>& bankCycle() const;
    // The views the normal mode opens are built while the opening splash
    // waits (the store is whole by then), one a turn of the idle loop, so
    // that the first screen only opens them; what is still unbuilt when the
    // mode comes is built as it opens.
    void buildNormalScreensAhead();
    void buildNextScreenAhead();

    std::unique_ptr<OrvaneClientWindow> m_Window;
    UIWidgets::ViewCourse m_MainCourse;
    UIWidgets::ViewLayer m_MainLayers[kLayerCount];
    UIWidgets::ViewCourse m_EditorCourse;
    UIWidgets::ViewLayer m_EditorLayers[kLayerCount];
    std::unique_ptr<IOrvaneFacadeCollection> m_Facades;
    QString m_ConnectedMixerName;
    unsigned int m_LinkState = 0;
    bool m_Enabled = true;
    unsigned int m_StoreStatus = 0;
    int m_NetworkTimer = 0;
    // Once only, and never again once stopped.
    bool m_NetworkWatchStarted = false;
    // The interface list changed but could not be handed over: try again at
    // the next tick rather than waiting for another change.
    bool m_HandOverPending = false;
    std::vector<OSSUPPORT::NetworkInterface> m_KnownInterfaces;
    QString m_CurrentInterface;
    IEditorParameterFacade* m_ParameterFacade = nullptr;
    QStringList m_Events;
    // Warning lines raised on other threads, recorded on the GUI thread.
    GUIHandOver<QString>* m_WarningEvents = nullptr;
    QStringList m_RegisteredNames;
    QStringList m_ScreensAhead;  // still to be built ahead
};

}  // namespace ORVANE

#endif
