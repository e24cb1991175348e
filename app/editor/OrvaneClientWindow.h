// The editor's one top-level window. It shows the editor surface (with the
// console's 800 x 480 screen inside) on a graphics scene that zooms to 100,
// 150 or 200 %, carries the File, Setup, Window and Help menus with the
// console preferences they edit, opens the file manager and channel-names
// windows, loads and saves project files through "DeviceControl", asks to
// save before it closes and ends the console link when it does.
//
// Everything runs on the GUI thread.
#ifndef APP_EDITOR_ORVANECLIENTWINDOW_H
#define APP_EDITOR_ORVANECLIENTWINDOW_H

#include <stdint.h>

#include <vector>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include "ModelFramework/IModelData.h"
#include "ChNames/OrvaneEditorChNamesWnd.h"
#include "FileManager/OrvaneEditorLibrarySceneManagerWnd.h"
#include "klib/KVariant.h"
#include "klib/klib_status.h"

class QAction;
class QActionGroup;
class QGraphicsProxyWidget;
class QGraphicsScene;
class QMenu;
class QMessageBox;

namespace UIWidgets {
class IGUISystem;
}

namespace ORVANE {

class OrvaneClientGUI;
class OrvaneEditorSetting;
class OrvaneEditorWindow;
class OrvaneGraphicsView;

enum WINDOW_SCALE_MODE : unsigned int { WINDOW_SCALE_100 = 0, WINDOW_SCALE_150 = 1, WINDOW_SCALE_200 = 2 };

class OrvaneClientWindow : public QMainWindow, public ModelFramework::IModelDataObserver {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 1280;
    static constexpr int kDesignHeight = 782;
    static constexpr int kMaxSurfaceHeight = 850;
    static constexpr int kChNamesWidth = 810;

    // The operation that asks to save first.
    enum CONFIRM_SAVE_TYPE : unsigned int {
        CONFIRM_SAVE_NONE = 0,
        CONFIRM_SAVE_EXIT = 1,
        CONFIRM_SAVE_LOAD = 2,
        CONFIRM_SAVE_FILE_OPEN = 3,
        CONFIRM_SAVE_INIT_ALL = 4,
        CONFIRM_SAVE_INIT_CURRENT = 5,
    };

    // The bound console preferences, by their place in the table.
    enum BoundParameter : unsigned int {
        PRM_SYNC_CONSOLE_TO_EDITOR = 0,
        PRM_SYNC_EDITOR_TO_CONSOLE,
        PRM_CONFIRM_STORE,
        PRM_CONFIRM_RECALL,
        PRM_CONFIRM_PATCH,
        PRM_ETHERNET_ADAPTER,
        PRM_DELAY_SCALE,
        PRM_DELAY_FRAME,
        PRM_HOME_KEY,
        PRM_COUNT
    };
    static const char* const kBoundAddresses[PRM_COUNT];

    explicit OrvaneClientWindow(UIWidgets::IGUISystem& guiSystem, QWidget* parent = nullptr);
    ~OrvaneClientWindow() override;

    QWidget* getEditorWidget() const { return m_EditorHost; }
    QWidget* getConsoleWidget() const { return m_ConsoleHost; }
    OrvaneEditorWindow* editorWindow() const { return m_EditorWindow; }
    OrvaneGraphicsView* graphicsView() const { return m_View; }
    QGraphicsScene* graphicsScene() const { return m_Scene; }

    // Binds the nine preferences; 0x80000000 without a model collection.
    kerr_t setModelDataCollection();
    KVariant getMMSValue(unsigned int index) const;
    kerr_t setMMSValue(unsigned int index, const KVariant& value);
    void dataChanged(const ModelFramework::IModelData& data, unsigned int reason) override;

    // The link state from the GUI root: true while connected and in sync.
    kerr_t connectStatusChanged(bool connected);
    bool isConnected() const { return m_Connected; }
    // The File, Setup and Help menus and what sits directly in them.
    kerr_t setMenuEnabled(bool enabled);
    bool isMenuEnabled() const { return m_MenuEnabled; }
    kerr_t notifyLibraryListChanged();
    kerr_t notifySceneListChanged();

    // Project files.
    void updateWindowTitle();
    void setCurrentProjectFile(const QString& path) { m_CurrentProjectFile = QFileInfo(path); }
    QString currentProjectFile() const { return m_CurrentProjectFile.filePath(); }
    bool confirmSave(CONFIRM_SAVE_TYPE type);
    bool confirmLoad();
    kerr_t loadProjectFile(const QString& path);
    kerr_t saveProjectFile(const QString& path, const QString& oldFileName);
    bool execLoadProc();
    bool execSaveProc();
    kerr_t execConfirmedSaveProc(CONFIRM_SAVE_TYPE type);
    const QString& fileOpenPath() const { return m_FileOpenPath; }
    // A resize or maximize asked for after a zoom or a limit change is still
    // to come (they run from short timers).
    bool isResizePending() const { return m_DelayedSteps > 0; }
    // The text of "Save to a File %1 ?" for the operation.
    static QString confirmSaveText(CONFIRM_SAVE_TYPE type);

    // Geometry and zoom.
    float zoomFactor() const { return m_ZoomFactor; }
    kerr_t changeWindowScale(WINDOW_SCALE_MODE mode);
    kerr_t setClientWindowLimitSize(bool fix);
    bool isEnableShowMaximumSize() const;
    kerr_t setWindowMaximizeButton(bool enable);
    kerr_t restorePreGeometory();
    kerr_t storeGeometory(OrvaneEditorSetting& setting);
    static float scaleFactor(unsigned int mode);

    // The menus and side windows, for those that drive the window.
    QMenu* fileMenu() const { return m_FileMenu; }
    QMenu* setupMenu() const { return m_SetupMenu; }
    QMenu* windowMenu() const { return m_WindowMenu; }
    QMenu* helpMenu() const { return m_HelpMenu; }
    QMenu* networkMenu() const { return m_NetworkMenu; }
    QAction* maximizeAction() const { return m_MaximizeAction; }
    OrvaneEditorLibrarySceneManagerWnd* libSceneManager() const { return m_LibSceneManager; }
    OrvaneEditorChNamesWnd* chNamesWindow() const { return m_ChNames; }

    // The support page "&Help" opens.
    static QString supportAddress();
    // Started when a close of the window is confirmed (the save question
    // answered, or none asked): how long the program takes to end from there.
    static QElapsedTimer& closeClock();

signals:
    // The surface's size before and after, in unzoomed pixels.
    void resized(QSize oldSize, QSize newSize);
    void eventData(QString filename);
    void libraryListChanged();
    void sceneListChanged();

public slots:
    void onFileOpenEvent(QString path);
    void onSaveLoadFinished(uint32_t type, QString filename, uint32_t result);
    void onMenuChNames();
    void onMenuFileLoad();
    void onMenuFileSave();
    void onMenuFileSaveAs();
    void onMenuInitAllMemory();
    void onMenuInitCurrentMemory();
    void onMenuExit();
    void onMenuSceneLibManager();
    void onLibSceneManagerClosed();
    void onMenuNetworkIF(QAction* action);
    void onMenuWindowSize(QAction* action);
    void onMenuWindowShow();
    void onMenuWindowSizeMax(bool on);
    void onScreenChanged(int screen);
    void resizeWindowDelay();
    void showWindowMaximizedDelay();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // A dialog or box in front of the window has closed: the surface and the
    // menus take input again at once, not at the next activation of the
    // window (which a click would have to bring about, and be spent on).
    void endModal();
    // The save/load progress dialog around a queued project job.
    void openProgress(const QString& message);
    void closeProgress();
    kerr_t setEditorWindow(UIWidgets::IGUISystem& guiSystem);
    kerr_t createFileMenu();
    kerr_t createSetupMenu();
    kerr_t createWindowMenu();
    kerr_t createHelpMenu();
    QActionGroup* addChoiceMenu(QMenu* parent, const QString& title, const std::vector<const char*>& texts,
                                const std::vector<unsigned int>& values, unsigned int parameter, unsigned int limit);
    void onSetupMenuShow();
    void onNetworkMenuShow();
    void onFileMenuShow();
    void applyScale(float factor);
    int menuBarHeight() const;
    OrvaneClientGUI* guiRoot() const;
    QSize minimumForZoom() const;
    void runPendingFileOpen();

    UIWidgets::IGUISystem& m_GUISystem;
    OrvaneEditorWindow* m_EditorWindow = nullptr;
    OrvaneGraphicsView* m_View = nullptr;
    QGraphicsScene* m_Scene = nullptr;
    QGraphicsProxyWidget* m_Proxy = nullptr;
    QWidget* m_ConsoleHost = nullptr;
    QWidget* m_EditorHost = nullptr;
    QMenu* m_FileMenu = nullptr;
    QMenu* m_SetupMenu = nullptr;
    QMenu* m_WindowMenu = nullptr;
    QMenu* m_HelpMenu = nullptr;
    QMenu* m_NetworkMenu = nullptr;
    QActionGroup* m_NetworkGroup = nullptr;
    QActionGroup* m_ZoomGroup = nullptr;
    QMenu* m_InitMemoryMenu = nullptr;
    QAction* m_InitCurrentAction = nullptr;
    QAction* m_InitAllAction = nullptr;
    QAction* m_ChannelSelectLinkAction = nullptr;
    QAction* m_ConfirmActions[3] = {};
    QMenu* m_ZoomMenu = nullptr;
    QAction* m_MaximizeAction = nullptr;
    float m_ZoomFactor = 1.0f;
    float m_LastZoomFactor = 1.0f;
    int m_DelayedSteps = 0;
    bool m_Connected = false;
    bool m_MenuEnabled = true;
    QFileInfo m_CurrentProjectFile;
    QFileInfo m_PendingProjectFile;
    bool m_CloseConfirmed = false;
    CONFIRM_SAVE_TYPE m_DeferredAction = CONFIRM_SAVE_NONE;
    ModelFramework::IModelDataCollection* m_Models = nullptr;
    std::vector<ModelFramework::IModelData*> m_Params;
    QString m_FileOpenPath;
    // A file-open event that came while the console surface was held; run
    // once it is free again rather than lost.
    QString m_PendingFileOpen;
    QSize m_RecordedSurfaceSize;
    QRect m_RecordedNormalGeometry;
    QRect m_RecordedAvailable;
    int m_RecordedScreen = -1;
    QAction* m_ManagerAction = nullptr;
    QAction* m_ChNamesAction = nullptr;
    QPointer<OrvaneEditorLibrarySceneManagerWnd> m_LibSceneManager;
    QPointer<OrvaneEditorChNamesWnd> m_ChNames;
    QActionGroup* m_DelayScaleGroup = nullptr;
    QActionGroup* m_FrameRateGroup = nullptr;
    QActionGroup* m_HomeKeyGroup = nullptr;
};

}  // namespace ORVANE

#endif
